/*
 * Builds a match day from a pool of teams typed by hand, without ids from a server.
 * ConstruireJourneeHorsZuno checks the teams, reserves a block of negative ids, rewrites the
 * plan's team list, then gives each match a sheet and writes the ids into both the sheet and the
 * order row, so that the two can be matched later. The current sheet becomes the first match and
 * the others are cloned from it, so the plan must be loaded and that sheet filled in beforehand.
 * The binder is saved before the day file, and the pool is written apart when more days follow.
 */
#include "refereeing/papmr_hors_zuno.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/onglets.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/papmr_documents.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "refereeing/papmr_impressions.h"

namespace talvo {

namespace {

constexpr int kFeuillesMaxHorsZuno = 50;

// Text without a number gives 0, which matches no rank since ranks start at 1.
int Rang(const EquipeHorsZuno& e) { return ExtraireEntierSur(e.rangPoule, 1, 0); }

// The frame of rank r (1 to n).
const EquipeHorsZuno* EquipeDeRang(const std::vector<EquipeHorsZuno>& equipes, int r) {
  for (const EquipeHorsZuno& e : equipes)
    if (Rang(e) == r) return &e;
  return nullptr;
}

std::string Horodatage(const Horloge& h) {
  const double t = h.Maintenant();
  int a = 0, m = 0, j = 0;
  DecoderDate(t, a, m, j);
  // The fraction of the day becomes seconds, so 0.5 gives 43200 and prints as 120000. The modulo
  // keeps a value rounded up to 86400 from printing hour 24.
  const long secondes = std::lround((t - std::floor(t)) * 86400.0) % 86400;
  char s[32];
  std::snprintf(s, sizeof s, "%02d%02d%02d%02ld%02ld%02ld", j, m, a % 100, secondes / 3600,
                secondes / 60 % 60, secondes % 60);
  return s;
}

}  // namespace

int RencontresPlanHorsZuno(TDATA& d) { return static_cast<int>(RencontresJourneePAPMR(d).size()); }

bool PlaceHorsZuno(TDATA& d, int sheetsToAdd) {
  // The limit applies to the highest sheet id, not to the number of sheets, so ids left unused by
  // gaps still count. With 45 as the highest id, 5 more sheets pass and 6 are refused.
  if (IdFeuilleMax(d) + sheetsToAdd <= kFeuillesMaxHorsZuno) return true;
  d.Messages.Avertir(cp("Le classeur ne peut pas recevoir les ") + std::to_string(sheetsToAdd) +
                     cp(" feuilles de ce plan (50 feuilles au plus)\rAbandon"));
  return false;
}

// Returns the text of the first fault found, or an empty string when the pool is accepted.
std::string VerifierEquipesHorsZuno(const std::vector<EquipeHorsZuno>& equipes) {
  const int n = static_cast<int>(equipes.size());
  // With n teams, finding every rank from 1 to n also proves that no rank is used twice.
  for (int r = 1; r <= n; ++r)
    if (!EquipeDeRang(equipes, r)) return "Erreur dans ordre poule\rAbandon";
  for (const EquipeHorsZuno& e : equipes)
    if (Rogner(e.numeroClub).empty() || Rogner(e.numeroEquipe).empty())
      return cp("Les équipes n' ont pas été saisies\rAbandon");
  // a team number is a number from 1 ("a" would make team 0)
  for (const EquipeHorsZuno& e : equipes) {
    const std::string n = Rogner(e.numeroEquipe);
    if (!std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        ExtraireEntierSur(n, 1, 0) <= 0)
      return cp("Le numéro d'équipe doit être un nombre à partir de 1 : ") + n + cp("\rAbandon");
  }
  std::set<std::pair<std::string, std::string>> vues;
  // Club and team number are compared together, so one club may enter several teams.
  for (const EquipeHorsZuno& e : equipes)
    if (!vues.insert({e.numeroClub, e.numeroEquipe}).second) return cp("2 équipes sont identiques\rAbandon");
  return {};
}

// Counter c reserves match ids c - 1, c - 2 and so on, and team ids from 100 * c - 101 downwards.
// With c = 0, three matches take -1 to -3 and four teams -101 to -104. The block is shifted down
// until none of its ids is in use.
int CompteurLibreHorsZuno(TDATA& d, int compteur, int rencontres, int equipes, int feuilleExclue) {
  std::set<int> matchs, teams;
  const Table& f = d.CDSfeuilles;
  for (int r = 0; r < f.RowCount(); ++r) {
    // The excluded sheet is the one about to become the first match, and its present ids will be
    // replaced.
    if (EntierDe(f.Get(r, "IDFEUILLE")) == feuilleExclue) continue;
    matchs.insert(EntierDe(f.Get(r, "IDrencontre")));
    teams.insert(EntierDe(f.Get(r, "IDequipe1")));
    teams.insert(EntierDe(f.Get(r, "IDequipe2")));
  }
  const Table& o = d.CDSpapmrOrdre;
  for (int r = 0; r < o.RowCount(); ++r)
    if (EntierDe(o.Get(r, "ID_PAPMR")) != d.IdPAPMRCourant)
      matchs.insert(EntierDe(o.Get(r, "ID_RENCONTRE_ZUNO")));
  const auto libre = [&](int c) {
    for (int k = 1; k <= rencontres; ++k)
      if (matchs.count(c - k)) return false;
    for (int k = 1; k <= equipes; ++k)
      if (teams.count(100 * c - 100 - k)) return false;
    return true;
  };
  // ids are negative and run downwards; a bounded walk keeps clear of the integer range
  int c = std::min(compteur, 0);
  for (int essais = 0; essais < 100000 && !libre(c); ++essais) --c;
  return c;
}

JourneeHorsZuno ConstruireJourneeHorsZuno(TDATA& d, const std::vector<EquipeHorsZuno>& equipes, int couleur,
                                          const std::filesystem::path& fichierJournee) {
  JourneeHorsZuno res;
  if (const std::string refus = VerifierEquipesHorsZuno(equipes); !refus.empty()) {
    d.Messages.Avertir(refus);
    return res;
  }
  const std::vector<int> ordre = RencontresJourneePAPMR(d);
  const int premiere = d.FeuilleCourante.IDFEUILLE;
  // One sheet fewer than the matches is needed, since the current sheet takes the first one.
  if (premiere <= 0 || ordre.empty() || !PlaceHorsZuno(d, static_cast<int>(ordre.size()) - 1)) return res;
  const int code = d.CodeFeuillePAPMR;
  const int n = static_cast<int>(equipes.size());

  // Colour is set and the sheet stored before the model is taken, so the clones start from the
  // same state.
  d.FeuilleCourante.COULEURonglet = couleur;
  EnregistrerFeuille(d, premiere);
  const int c = CompteurLibreHorsZuno(d, LireCompteurPAPMR(d), static_cast<int>(ordre.size()), n, premiere);
  const int e = NombreFeuilles(d);
  // A copy is needed because the loop replaces the current sheet for each new match.
  const typeFeuille modele = d.FeuilleCourante;
  const std::string stamp = Horodatage(d.Horloge);
  int prochainId = IdFeuilleMax(d) + 1;

  // the day's teams, replacing the plan's
  Table& te = d.CDSpapmrEquipes;
  // Rows are deleted from the end so that the indexes still to visit do not shift.
  for (int r = te.RowCount() - 1; r >= 0; --r) te.DeleteRow(r);
  // Must stay the same formula as in CompteurLibreHorsZuno, which tested these very ids.
  const auto idEquipe = [c](int k) { return 100 * c - 100 - k; };
  for (int k = 1; k <= n; ++k) {
    const int r = te.AppendRow();
    te.Set(r, "ID_PAPMR", Value(d.IdPAPMRCourant));
    te.Set(r, "NRO_EQUIPE", Value(k));
    te.Set(r, "ID_EQUIPE", Value(idEquipe(k)));
    te.Set(r, "DATE_CREATION", Value(stamp));
  }

  Table& o = d.CDSpapmrOrdre;
  int dernierMatch = c;
  for (size_t i = 0; i < ordre.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    const int row = ordre[i];
    const int er = EntierDe(o.Get(row, "EQUIPE_R")), ed = EntierDe(o.Get(row, "EQUIPE_D"));
    int F = premiere;
    if (k > 1) {
      F = prochainId++;
      InitialiserFeuilleCourante(d);
      // The clone keeps the typed header but drops the lock and the ids tied to the model's own
      // meeting.
      typeFeuille f = modele;
      f.VERROU = 0;
      f.IDFEUILLE = F;
      f.GENREFEUILLE = code;
      f.ECRANSECONDAIREG = 1;
      f.ECRANSECONDAIRED = 0;
      f.IDrencontre = f.IDorganisme = f.IDepreuve = f.IDdivision = 0;
      f.IDpoule.clear();
      f.LETTRECLUBRECEVANT = "A";
      f.VORK = 0;
      d.FeuilleCourante = f;
      EnregistrerFeuille(d, F);
      CreerParties(d, code);
    }
    // This is a reference to the current sheet, so the assignments below change it directly, and
    // after ChargerFeuille it reads the reloaded sheet.
    typeFeuille& f = d.FeuilleCourante;
    const EquipeHorsZuno* r = EquipeDeRang(equipes, er);
    const EquipeHorsZuno* v = EquipeDeRang(equipes, ed);
    dernierMatch = c - k;
    f.IDrencontre = dernierMatch;
    f.IDequipe1 = idEquipe(er);
    f.IDequipe2 = idEquipe(ed);
    f.VORK = 0;
    f.GENREFEUILLE = code;
    // Tabs of the day are placed after the existing ones: with 3 sheets in the binder, matches 1
    // and 2 get places 4 and 5 until the tabs are renumbered.
    f.PLACEonglet = k + e;
    f.COULEURonglet = couleur;
    const auto libelle = [](const EquipeHorsZuno* x) {
      return x ? x->clubCourt + " " + std::to_string(ExtraireEntierSur(x->numeroEquipe, 1, 0))
               : std::string();
    };
    // The caption is cut at 30 characters; a rank without a team contributes an empty name.
    f.ONGLET = (libelle(r) + " / " + libelle(v)).substr(0, 30);
    f.LETTRECLUBRECEVANT = "A";
    EnregistrerFeuille(d, F);
    for (int cote = 0; cote < 2; ++cote) {
      const EquipeHorsZuno* x = cote == 0 ? r : v;
      // The stored team is read first so that the fields not set here keep their values. Without a
      // team for the rank, only the letter is written.
      typeEquipe eq = LireEquipe(d, CleEquipe(F, cote));
      eq.LETTRE = cote == 0 ? "A" : "X";
      if (x) {
        eq.NUMEROCLUB = x->numeroClub;
        eq.NOMCLUB = x->nomClub;
        eq.NUMEROEQUIPE = ExtraireEntierSur(x->numeroEquipe, 1, 0);
        eq.CLUBCOURT = x->clubCourt;
      }
      EcrireEquipe(d, eq, CleEquipe(F, cote));
    }
    // The teams were written through their keys, so the sheet is loaded again to bring the current
    // one in line with them.
    ChargerFeuille(d, F);
    o.Set(row, "NRO_RENCONTRE", Value(k));
    o.Set(row, "ID_RENCONTRE_ZUNO", Value(f.IDrencontre));
    o.Set(row, "ID_EQUIPER_ZUNO", Value(f.IDequipe1));
    o.Set(row, "ID_EQUIPED_ZUNO", Value(f.IDequipe2));
    o.Set(row, "ID_RECOIT_ZUNO", Value(f.IDequipe1));
    res.feuilles.push_back(F);
  }
  // The last match id becomes the next starting counter: after matches -1 to -3 the counter is -3,
  // and the next day begins at -4.
  EcrireCompteurPAPMR(d, dernierMatch);
  // tabs in their order, numbered 1..n
  OrdonnerOnglets(d, {});
  if (!d.CheminClasseur.empty()) EnregistrerClasseur(d);
  ChargerFeuille(d, premiere);
  std::error_code ec;
  std::filesystem::create_directories(fichierJournee.parent_path(), ec);
  // A failed write returns with faite false although the sheets already exist in the binder. The
  // current day file is changed only once the new one is written.
  if (!EnregistrerFichierPAPMR(d, fichierJournee)) return res;
  d.FichierPAPMRCourant = fichierJournee;

  const int rp = d.CDSpapmr.FindRow("ID_PAPMR", Value(d.IdPAPMRCourant));
  const int journees = rp < 0 ? 0 : EntierDe(d.CDSpapmr.Get(rp, "NB_JOURNEES"));
  const int journee = rp < 0 ? 0 : EntierDe(d.CDSpapmr.Get(rp, "NRO_JOURNEE"));
  // Only a plan of several days that is not on its last one needs the pool kept: day 1 of 3 does,
  // day 3 of 3 does not. A failure to write the pool shows in pouleEcrite alone.
  if (journees > 1 && journees != journee) {
    d.Messages.Informer(cp(
        "Il est très important pour la (les) journée(s) suivante(s)\rde conserver l'ordre des équipes dans "
        "la poule que vous venez de construire.\r\rIl est conseillé de garder une trace écrite de cette "
        "poule"));
    res.pouleEcrite = EcrirePouleHorsZuno(d, equipes, fichierJournee);
  }
  res.faite = true;
  return res;
}

bool EcrirePouleHorsZuno(TDATA& d, const std::vector<EquipeHorsZuno>& equipes,
                         const std::filesystem::path& fichierJournee) {
  const std::filesystem::path chemin = editions::FichierPoulePAPMR(d);
  std::error_code ec;
  std::filesystem::create_directories(chemin.parent_path(), ec);
  // The old file is removed first; otherwise a smaller pool would leave the extra EQUIPE sections
  // of a larger one behind.
  std::filesystem::remove(chemin, ec);
  IniFile ini(chemin);
  bool ok = ini.WriteString("PAPMR", "date", DateEnTexte(d.Horloge.Maintenant())) &&
            ini.WriteString("PAPMR", "fichier", TexteChemin(fichierJournee)) &&
            ini.WriteInteger("PAPMR", "id", d.IdPAPMRCourant) &&
            ini.WriteInteger("PAPMR", "nbEquipes", static_cast<int>(equipes.size()));
  // Sections follow the order of the list, not the rank, which is stored as a value. The first
  // failed write ends the loop and gives false.
  for (size_t k = 0; ok && k < equipes.size(); ++k) {
    const std::string s = "EQUIPE" + std::to_string(k + 1);
    const EquipeHorsZuno& e = equipes[k];
    ok = ini.WriteString(s, "nom", e.nomClub) && ini.WriteString(s, "numero", e.numeroEquipe) &&
         ini.WriteString(s, "rang_poule", e.rangPoule) && ini.WriteString(s, "nro_club", e.numeroClub);
  }
  return ok;
}

}  // namespace talvo
