/*
 * Turns the ticked lines of a sheet picker into two text tables, one of player places and one of
 * singles games. CalculerStats walks the lines in order, loads a binder when its first ticked
 * sheet comes up, and makes each ticked sheet the current one in TDATA before LignesEquipes and
 * PartiesSimples read it. Headings go in front at the end, and a table without rows stays wholly
 * empty.
 */
#include "editions/export_stats.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "editions/classeur_mis_de_cote.h"
#include "editions/export_resultats.h"
#include "platform/cp1252.h"

namespace talvo::editions {

// Position i means the same column here, in TitresCompos, in the compos ticks and in the v array
// of LignesEquipes, so a column can be moved only in all four together.
const std::array<std::string, 13>& ElementsCompos() {
  static const std::array<std::string, 13> e{cp("numéro de licence joueur "),
                                             "nom du joueur",
                                             cp("équipe (A ou X)"),
                                             cp("numéro du club"),
                                             "nom du club",
                                             "date",
                                             "division",
                                             "poule",
                                             "phase",
                                             cp("numéro de journée"),
                                             "heure",
                                             "onglet rencontre",
                                             "classeur"};
  return e;
}

const std::array<std::string, 13>& TitresCompos() {
  static const std::array<std::string, 13> t{"licence", "Nom",      "A / X",   cp("N° club"), "Club",
                                             "Date",    "Division", "Poule",   "Phase",       cp("journée"),
                                             "Heure",   "onglet",   "Classeur"};
  return t;
}

namespace {

void LignesEquipes(TDATA& d, const std::array<bool, 13>& compos, const std::string& classeur,
                   GrilleTextes& g) {
  const typeFeuille& f = d.FeuilleCourante;
  // JoueursCourants holds side A from index 0 and side X from index 10, so j = 2 of X is element
  // 12; the clamp to 10 keeps A's loop out of X's half.
  const int n = std::clamp(JoueursParEquipe(f.GENREFEUILLE), 0, 10);
  for (int s = 0; s < 2; ++s) {
    for (int j = 0; j < n; ++j) {
      const typeJoueur& p = d.JoueursCourants[static_cast<size_t>(10 * s + j)];
      const std::string v[13] = {
          p.NUMEROLICENCE, p.NOM + " " + p.PRENOM, s == 0 ? "A" : "X",  p.NUMEROCLUB,
          p.NOMCLUB,       f.DATERENCONTRE,        f.DIVISIONRENCONTRE, f.POULERENCONTRE,
          f.PHASE,         f.NUMEROJOURNEE,        f.HEURERENCONTRE,    f.ONGLET,
          classeur};
      std::vector<std::string> ligne;
      for (size_t i = 0; i < 13; ++i)
        if (compos[i]) ligne.push_back(v[i]);
      g.push_back(std::move(ligne));
    }
  }
}

}  // namespace

FeuillesStats CalculerStats(TDATA& d, const DemandeStats& demande) {
  FeuillesStats r;
  PartiesSimples parties(demande.parties);
  GrilleTextes equipes;
  {
    const ClasseurMisDeCote mis(d);
    std::string courant;
    bool charge = false, illisible = false;
    for (size_t i = 0; i < demande.lignes.size(); ++i) {
      const LigneSelection& l = demande.lignes[i];
      if (l.classeur) {
        courant = l.relatif;
        charge = illisible = false;
        continue;
      }
      // Ticks missing because coches is shorter than lignes count as off. Once a binder has failed
      // to load, its sheets are passed over until the next binder line clears illisible.
      if (i >= demande.coches.size() || !demande.coches[i] || illisible) continue;
      // Waiting for the first ticked sheet means that a binder with none ticked is never loaded,
      // and that one with several is loaded once.
      if (!charge) {
        d.CheminClasseur = CheminClasseurRelatif(d, courant);
        charge = true;
        illisible = d.CheminClasseur.empty() || !ChargerClasseur(d);
        if (illisible) continue;
      }
      ChargerFeuille(d, l.idFeuille);
      if (d.FeuilleCourante.IDFEUILLE <= 0) continue;
      LignesEquipes(d, demande.compos, courant, equipes);
      parties.AjouterFeuille(d);
    }
  }
  if (!equipes.empty()) {
    std::vector<std::string> titres;
    for (size_t i = 0; i < 13; ++i)
      if (demande.compos[i]) titres.push_back(TitresCompos()[i]);
    r.equipes.push_back(titres);
    r.equipes.insert(r.equipes.end(), equipes.begin(), equipes.end());
  }
  if (!parties.Lignes().empty()) {
    std::vector<std::string> titres{"LICV", "LICD", "Date"};
    // These headings and the options of each row follow the same ticks in the same order, which
    // keeps the columns aligned.
    for (const std::string& t : parties.TitresOptions()) titres.push_back(t);
    r.parties.push_back(titres);
    for (const auto& l : parties.Lignes()) {
      std::vector<std::string> ligne{l.licV, l.licD, l.date};
      ligne.insert(ligne.end(), l.options.begin(), l.options.end());
      r.parties.push_back(std::move(ligne));
    }
  }
  r.sansVainqueur = parties.SansVainqueur();
  return r;
}

}  // namespace talvo::editions
