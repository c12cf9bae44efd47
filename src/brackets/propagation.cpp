// Results read back from the sheets and moved along the bracket; erasing of played games.
#include <algorithm>
#include <set>

#include "brackets/codes_tableau.h"
#include "brackets/organigramme.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo::tableaux {

int FeuilleDesEquipes(TDATA& d, int e1, int e2);  // feuilles_tableau.cpp

namespace {

int Champ(const talvo::Table& t, int r, const char* c) { return EntierDe(t.Get(r, c)); }
void Mettre(talvo::Table& t, int r, const char* c, int v) { t.Set(r, c, Value{v}); }

// The game rows in ID_PARTIE order, the first row of each id only.
std::vector<int> LignesParId(const talvo::Table& t) {
  // The sort is stable and rows start in stored order, so among equal ids the row stored first
  // survives the erase.
  std::vector<int> l;
  for (int r = 0; r < t.RowCount(); ++r) l.push_back(r);
  std::stable_sort(l.begin(), l.end(),
                   [&](int a, int b) { return Champ(t, a, "ID_PARTIE") < Champ(t, b, "ID_PARTIE"); });
  std::set<int> vus;
  std::erase_if(l, [&](int r) { return !vus.insert(Champ(t, r, "ID_PARTIE")).second; });
  return l;
}

// A game code noted once.
void Noter(std::vector<std::string>& codes, const std::string& code) {
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

// "a, b, c".
std::string Liste(const std::vector<std::string>& codes) {
  std::string liste;
  for (const std::string& c : codes) liste += (liste.empty() ? "" : ", ") + c;
  return liste;
}

// A team counts as absent when its NUMERO_EQUIPE is 0; an id with no row in the team table does
// not.
bool EquipeAbsente(TDATA& d, int id) {
  const int r = d.CDStableauEquipes.FindRow("ID_EQUIPE", Value{id});
  return r >= 0 && EntierDe(d.CDStableauEquipes.Get(r, "NUMERO_EQUIPE")) == 0;
}

// A team sent from game row `depuis` into the game or box of that code. In a box of kinds 1 and 9
// (no side) it fills both sides and decides the box; on a side, a winner on R sets OKV and on D
// OKP, a loser the other flag. Only a winner carries its scores.
void Arriver(talvo::Table& t, int depuis, const std::string& code, const std::string& cote, int equipe,
             bool vainqueur, const std::string* scores) {
  if (code.empty()) return;
  const int l = t.FindRow("NOM_PARTIE", Value{code});
  if (l < 0 || l == depuis) return;
  if (cote.empty()) {
    // State 2 with both sides filled makes the box a finished game, so the update does not try to
    // create a sheet for it.
    Mettre(t, l, "ID_EQUIPE_R", equipe);
    Mettre(t, l, "ID_EQUIPE_D", equipe);
    Mettre(t, l, "ETAT_PARTIE", 2);
    Mettre(t, l, "OKV", 1);
    Mettre(t, l, "OKP", 1);
    if (scores) t.Set(l, "RESULTAT_R", Value{*scores});
    return;
  }
  const bool r = cote == "R";
  Mettre(t, l, r ? "ID_EQUIPE_R" : "ID_EQUIPE_D", equipe);
  // The update opens a game once OKV and OKP are both 1. Two winners arriving on R and D set one
  // each, and so do two losers, so the flags count arrivals rather than tell who won.
  Mettre(t, l, r == vainqueur ? "OKV" : "OKP", 1);
  if (scores) t.Set(l, r ? "RESULTAT_R" : "RESULTAT_D", Value{*scores});
}

}  // namespace

// Brings the table up to date in passes. Each pass reads the rows in id order: a game in state 1
// is judged from its sheet and becomes 2, a game in state 0 with both flags becomes 3 when a team
// is absent or is queued for a sheet. The queued results and sheets are handled after the scan,
// and passes repeat until one changes nothing, so a chain of absences can run through several
// rounds in one call. Returns the number of games judged from sheets, without those settled by
// absence.
int Tableau::MettreAJourResultatsTableau() {
  if (p.PLACEMENT_EQUIPES_OK != 1) return 0;
  int decidees = 0;
  introuvables_.clear();
  indecises_.clear();
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  d_.CDStableauEquipes.SetFiltered(false);
  // each pass moves at least one game forward; a damaged table cannot keep it going
  const int passesMax = t.RowCount() + 1;
  std::vector<std::string> sansFeuille;  // games in play whose sheet no sheet of the binder is
  for (int passe = 0; passe < passesMax; ++passe) {
    // Queued as texts and run after the scan, so no game receives a team while rows are still
    // being read. The order is that of texts: "10" runs before "2".
    std::set<std::string> propagation, creation;
    bool change = false;
    for (int r : LignesParId(t)) {
      const int id = Champ(t, r, "ID_PARTIE");
      const int etat = Champ(t, r, "ETAT_PARTIE");
      const int idR = Champ(t, r, "ID_EQUIPE_R"), idD = Champ(t, r, "ID_EQUIPE_D");
      if (etat == 1) {
        const int F = FeuilleDeLaPartie(r);
        if (F == 0) {
          Noter(sansFeuille, TexteDe(t.Get(r, "NOM_PARTIE")));
          continue;
        }
        porte_.ActiverFeuille(d_, F);
        if (d_.FeuilleCourante.SCOREACQUIS == 1) CalculerScoreRencontre(d_);
        if (EtatRencontre(d_) != 3) continue;
        const std::optional<int> coteR = CoteRDeLaPartie(r, F);
        if (!coteR) {
          Noter(indecises_, TexteDe(t.Get(r, "NOM_PARTIE")));
          continue;
        }
        const typeEquipe& a = d_.EquipesCourantes[0];
        const typeEquipe& x = d_.EquipesCourantes[1];
        bool gagneA;
        // FORFAIT 2 on a side gives it the win whatever the score, with A looked at first. After
        // that points, then sets, then detail points decide, each only on a tie of the one before:
        // 10-10 in points and 32-30 in sets makes A the winner.
        if (a.FORFAIT == 2) {
          gagneA = true;
        } else if (x.FORFAIT == 2) {
          gagneA = false;
        } else if (a.TOTALPOINTS != x.TOTALPOINTS) {
          gagneA = a.TOTALPOINTS > x.TOTALPOINTS;
        } else if (a.SETS != x.SETS) {
          gagneA = a.SETS > x.SETS;
        } else if (a.DETAILPOINTS != x.DETAILPOINTS) {
          gagneA = a.DETAILPOINTS > x.DETAILPOINTS;
        } else {
          gagneA = true;
          if (a.DETAILPOINTS != 0)
            d_.Messages.Avertir(
                cp("Egalité parfaite.\rVous devez tricher sur un point dans un set\rpour départager les 2 "
                   "équipes"));
        }
        // coteR is the sheet side that holds team R, 0 for A. With R on X and X winning, gagneA
        // and rSurA are both false, so gagneR is true.
        const bool rSurA = *coteR == 0;
        const bool gagneR = gagneA == rSurA;
        Mettre(t, r, "ETAT_PARTIE", 2);
        Mettre(t, r, "ID_VAINQUEUR", gagneR ? idR : idD);
        Mettre(t, r, "ID_PERDANT", gagneR ? idD : idR);
        const typeEquipe& equipeR = rSurA ? a : x;
        const typeEquipe& equipeD = rSurA ? x : a;
        // Scores go R first whichever side R has on the sheet: game 12 with A at 8, X at 10 and R
        // on X gives "12*10  8".
        propagation.insert(std::to_string(id) + "*" + std::to_string(equipeR.TOTALPOINTS) + "  " +
                           std::to_string(equipeD.TOTALPOINTS));
        ++decidees;
        change = true;
      } else if (etat == 0 && Champ(t, r, "OKV") == 1 && Champ(t, r, "OKP") == 1) {
        if (idR == 0 || idD == 0) continue;  // a side not known (a damaged file): nothing to play
        const bool absR = EquipeAbsente(d_, idR), absD = EquipeAbsente(d_, idD);
        if (absR || absD) {
          // R goes through when only D is absent and also when both are; D goes through only when
          // R alone is absent.
          const bool gagneR = !absR || absD;
          Mettre(t, r, "ETAT_PARTIE", 3);
          Mettre(t, r, "ID_VAINQUEUR", gagneR ? idR : idD);
          Mettre(t, r, "ID_PERDANT", gagneR ? idD : idR);
          // No "*" here, so ReporterResultatPartie passes an empty score on.
          propagation.insert(std::to_string(id));
        } else {
          creation.insert(std::to_string(id));
        }
        change = true;
      }
    }
    // Results go first. A game they complete was not in this pass's creation list and gets its
    // sheet in the next pass.
    for (const std::string& e : propagation) ReporterResultatPartie(e);
    if (!creation.empty()) {
      // The entrants are rebuilt once for the whole batch; inscritsPrets_ is up here only while
      // the batch's sheets are created.
      ReconstruireInscrits();
      inscritsPrets_ = true;
      for (const std::string& e : creation) CreerFeuillePartieTableau(ExtraireEntierSur(e, 1, 0));
      inscritsPrets_ = false;
    }
    if (!change) break;
  }
  // Tabs will follow the order of game ids; state 3 is passed over, and a sheet found for two
  // games is listed once.
  std::vector<int> ordre;
  for (int r : LignesParId(t)) {
    const int etat = Champ(t, r, "ETAT_PARTIE");
    if (etat != 1 && etat != 2) continue;
    if (const int F = FeuilleDeLaPartie(r); F != 0 && std::find(ordre.begin(), ordre.end(), F) == ordre.end())
      ordre.push_back(F);
  }
  if (!ordre.empty()) OrdonnerOnglets(d_, ordre);
  EnregistrerTableau();
  if (!d_.CheminClasseur.empty()) {
    // Saved before reopening, because RouvrirClasseur opens the binder again from its path and
    // would otherwise miss the new sheets and their order.
    EnregistrerClasseur(d_, 0);
    porte_.RouvrirClasseur(d_);
  }
  if (!introuvables_.empty()) {
    // one notice for the whole update, not one per licence
    const std::string liste = Liste(introuvables_);
    d_.Messages.Avertir(cp("Licences introuvables dans les bases des clubs et parmi les joueurs saisis pour "
                           "le tableau :\r") +
                        liste + cp("\rLes lignes de ces joueurs restent vides sur les nouvelles feuilles."));
    introuvables_.clear();
  }
  if (!indecises_.empty()) {
    const std::string liste = Liste(indecises_);
    d_.Messages.Avertir(cp("Parties ") + liste +
                        cp(" : les équipes de la feuille ne se reconnaissent pas parmi celles de la partie "
                           "(club, numéro, joueurs), son vainqueur n'est pas reporté.\rCorrigez les équipes "
                           "de la feuille puis refaites la mise à jour du tableau."));
    indecises_.clear();
  }
  if (!sansFeuille.empty()) {
    const std::string liste = Liste(sansFeuille);
    d_.Messages.Avertir(
        cp("Parties ") + liste +
        cp(" : la feuille de la partie n'est plus dans le classeur (supprimée, ou liée à une rencontre "
           "ZUNO sans être couplée à la partie), son vainqueur n'est pas reporté.\rCouplez une feuille liée "
           "à sa partie par \"Coupler une feuille ZUNO à une partie tableau\", puis refaites la mise à jour "
           "du tableau."));
  }
  if (p.NRO_TABLEAU == 7) d_.Messages.Informer(cp("Terminé"));
  return decidees;
}

// Moves one finished game on, from an entry "id" or "id*scores". "12*10  8" finds game 12, sends
// its winner with "10  8" to the place the organigramme names, and its loser to its own place
// without scores. Arriver skips a place whose code is empty.
void Tableau::ReporterResultatPartie(const std::string& entree) {
  talvo::Table& t = d_.CDStableauParties;
  const int id = ExtraireEntierSur(entree, 1, 0);
  const std::string scores = Contient("*", entree) ? TexteApres("*", entree) : std::string();
  const int r = t.FindRow("ID_PARTIE", Value{id});
  if (r < 0) return;
  const typeOrganigrammePartie o = OrganigrammePartie(p.NRO_TABLEAU, TexteDe(t.Get(r, "NOM_PARTIE")));
  Arriver(t, r, o.PARTIE_VAINQUEUR, o.COTE_VAINQUEUR, Champ(t, r, "ID_VAINQUEUR"), true, &scores);
  Arriver(t, r, o.PARTIE_PERDANT, o.COTE_PERDANT, Champ(t, r, "ID_PERDANT"), false, nullptr);
}

std::vector<std::string> Tableau::PartiesEffacables() {
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  std::vector<std::string> codes;
  for (int r : LignesParId(t))
    if (Champ(t, r, "ETAT_PARTIE") == 2) codes.push_back(TexteDe(t.Get(r, "NOM_PARTIE")));
  if (codes.empty()) d_.Messages.Avertir(cp("Aucune partie n'a été jouée.\rAbandon"));
  ModeCouplage = 0;
  return codes;
}

// Resets a game with all that depends on it, then has the update rebuild what can still be known.
// The games outside the set that feed it are reopened, so that their teams are sent in again.
bool Tableau::EffacerPartie(const std::string& code) {
  if (!d_.Messages.Confirmer(cp("Confirmez-vous vouloir détruire la partie ") + code + "\r")) return false;
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  // the game and everything downstream of it
  std::set<std::string> ensemble{code}, lus;
  for (bool nouveau = true; nouveau;) {
    nouveau = false;
    // The loop runs over a copy because ensemble grows inside it. lus lets each code be looked up
    // once, so the search ends when no new code appears.
    for (const std::string& c : std::set<std::string>(ensemble)) {
      if (!lus.insert(c).second) continue;
      const typeOrganigrammePartie o = OrganigrammePartie(p.NRO_TABLEAU, c);
      nouveau |= ensemble.insert(o.PARTIE_VAINQUEUR).second;
      nouveau |= ensemble.insert(o.PARTIE_PERDANT).second;
    }
  }
  // An empty code or "0" can enter ensemble as the next place of a game that has none; unless shut
  // out here, other games without a next place would pass for feeders.
  auto dansEnsemble = [&](const std::string& c) { return c != "0" && !c.empty() && ensemble.count(c) != 0; };
  std::vector<int> feeding;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string c = TexteDe(t.Get(r, "NOM_PARTIE"));
    if (ensemble.count(c)) continue;
    const typeOrganigrammePartie o = OrganigrammePartie(p.NRO_TABLEAU, c);
    if (dansEnsemble(o.PARTIE_VAINQUEUR) || dansEnsemble(o.PARTIE_PERDANT)) feeding.push_back(r);
  }
  std::vector<int> feuilles;
  for (int r = 0; r < t.RowCount(); ++r)
    if (ensemble.count(TexteDe(t.Get(r, "NOM_PARTIE")))) EffacerLigne(r, feuilles);
  SupprimerFeuilles(feuilles);
  for (int r : feeding) {
    const int etat = Champ(t, r, "ETAT_PARTIE");
    // One step back with teams and flags kept: the update judges a 1 from its sheet again, and a 0
    // by absence again.
    if (etat == 2) Mettre(t, r, "ETAT_PARTIE", 1);
    if (etat == 3) Mettre(t, r, "ETAT_PARTIE", 0);
  }
  EnregistrerTableau();
  MettreAJourResultatsTableau();
  return true;
}

void Tableau::EffacerLigne(int r, std::vector<int>& feuilles) {
  talvo::Table& t = d_.CDStableauParties;
  const int etat = Champ(t, r, "ETAT_PARTIE");
  const int F = etat > 0 ? FeuilleDeLaPartie(r) : 0;
  const bool premier = Champ(t, r, "NUMERO_TOUR") == 1;
  if (!premier) {
    Mettre(t, r, "ID_EQUIPE_R", 0);
    Mettre(t, r, "ID_EQUIPE_D", 0);
  }
  Mettre(t, r, "ID_VAINQUEUR", 0);
  Mettre(t, r, "ID_PERDANT", 0);
  Mettre(t, r, "ETAT_PARTIE", 0);
  // Round 1 keeps its teams and both flags, because no earlier game could send them again; later
  // rounds wait for new arrivals.
  Mettre(t, r, "OKV", premier ? 1 : 0);
  Mettre(t, r, "OKP", premier ? 1 : 0);
  t.Set(r, "RESULTAT_R", Value{std::string()});
  t.Set(r, "RESULTAT_D", Value{std::string()});
  if (F != 0) feuilles.push_back(F);
}

void Tableau::SupprimerFeuilles(const std::vector<int>& feuilles) {
  if (feuilles.empty()) return;
  for (int F : feuilles) SupprimerFeuille(d_, F);
  if (NombreFeuilles(d_) > 0) {
    RenumeroterClasseur(d_);
    if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
    porte_.RouvrirClasseur(d_);
    if (const int F = IdFeuilleOnglet(d_, 1); F > 0) porte_.ActiverFeuille(d_, F);
    return;
  }
  // the table needs its binder: the last sheet gone, the binder is written empty and stays open
  InitialiserFeuilleCourante(d_);
  d_.CheminClasseur = FichierClasseur();
  EnregistrerClasseur(d_, 0);
}

bool MettreAJourTableauDuClasseur(TDATA& d, PorteClasseur& porte) {
  const fs::path fichier = FichierTableauDuClasseur(d);
  std::error_code ec;
  if (fichier.empty() || !fs::exists(fichier, ec)) {
    d.Messages.Avertir(cp("Il n'y a pas de tableau correspondant"));
    return false;
  }
  // Noted before the update, which makes other sheets current one after another; the sheet is
  // selected again at the end if its id is above 0 and still valid.
  const int actif = d.FeuilleCourante.IDFEUILLE;
  for (talvo::Table* t : {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties}) t->EmptyDataSet();
  Tableau t(d, porte);
  if (!t.ChargerTableau(fichier, false)) return false;
  talvo::Table& parties = d.CDStableauParties;
  bool enAttente = false;
  // Taken before the update moves the states. The notice needs both: games that were waiting and
  // none decided.
  for (int r = 0; r < parties.RowCount(); ++r) enAttente |= EntierDe(parties.Get(r, "ETAT_PARTIE")) == 1;
  if (t.MettreAJourResultatsTableau() == 0 && enAttente)
    d.Messages.Informer(
        cp("Aucune partie du tour en cours n'est encore terminée sur sa feuille.\rLe tableau "
           "reste tel quel."));
  t.FermerTableau();
  if (actif > 0 && IdFeuilleValide(actif)) porte.ActiverFeuille(d, actif);
  return true;
}

}  // namespace talvo::tableaux
