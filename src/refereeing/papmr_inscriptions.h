#pragma once
// Multi-match days from a workbook of team registrations: the rows read from the workbook, the
// teams they make (CDSinscriptions), the pools and their plans, the team order of each pool, the
// shared match settings, then the binders (one per division, or one for every pool), the day file
// of each pool, the tab settings and the team-order file.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "platform/status.h"

class TDATA;
struct ChampsEntete;
struct ChampsJA;

namespace talvo::excel {
class Classeur;
}

namespace talvo::inscriptions_papmr {

// The club number of a team without one: it is known by its short club name.
inline constexpr const char* kClubSansNumero = "99999999";
// Division and pool texts are stored in 10 characters.
inline constexpr size_t kLongueurNiveauPoule = 10;
// Sheets one binder may hold.
inline constexpr int kFeuillesParClasseur = 50;

// One row taken from the workbook (columns A to I), code page 1252.
struct LigneInscription {
  std::string club, entente, equipe, division, licence, clubCourt, ententeCourt, poule;
};

// Mode 1: licensees of the federation; 0: players without a licence; 2: one workbook sheet by name
// and a range of rows (licensees), one binder for every pool.
struct LectureInscriptions {
  int mode = 1;
  std::string feuille;  // mode 2
  int debut = 0, fin = 0;
};

// The rows taken: modes 0 and 1 from row 2 of the first sheet up to the first row without club,
// team or division; mode 2 the rows debut..fin of the sheet of that name (case aside, the last of
// them). A row is taken when its mark (F) is ticked (1, VRAI, oui, x). Refused, nothing taken: the sheet
// missing, the rows out of range, a division or pool longer than 10 characters.
Status LireLignesInscriptions(const excel::Classeur& c, const LectureInscriptions& l,
                              std::vector<LigneInscription>& lignes);

// The mode-2 range as typed: the messages of a bad first or last row, or of a first row not below
// the last one; true when they are sound.
Status ControlerPlageInscriptions(int debut, int fin);

// The key of a row: club, team number, division, short club name and pool joined by "|".
std::string CleInscription(const LigneInscription& l);

// A team as the rows make it.
struct EquipeInscrite {
  std::string club, entente, nomClub, nomEntente, niveau, poule;
  int equipe = 0;
  int joueurs = 0;
  std::vector<int> lignes;  // its rows, in workbook order
};
// The teams of the rows, by key in text order without regard to case; rows whose keys differ only
// by case make one team (the first spelling kept). nomCourt gives a club's short name from the
// licensee bases ("" when none).
std::vector<EquipeInscrite> GrouperInscriptions(
    const std::vector<LigneInscription>& lignes,
    const std::function<std::string(const std::string&)>& nomCourt);

// Text comparison without regard to case, and the team number of a cell (its first integer).
bool EgalSansCasseInscriptions(const std::string& a, const std::string& b);
int NumeroEquipeInscription(const std::string& s);

// The club numbers (A) and entente numbers (B) that no licensee base holds, sorted, once each.
std::vector<std::string> ClubsSansBaseInscriptions(TDATA& d, const std::vector<LigneInscription>& lignes);
// Mode 0: a row names no club of the base of players without a licence.
bool ClubsNonLicenciesManquants(TDATA& d, const std::vector<LigneInscription>& lignes);

// One pool of the registrations and what pages 2 and 3 give it.
struct PouleInscriptions {
  std::string niveau, poule;
  int equipes = 0;
  int idPapmr = 0, equipesPlan = 0;
  std::optional<int> couleur;  // stored colour value
  bool ordonnee = false;
};

// The window's work from the import to the creation.
struct SessionInscriptions {
  int mode = 1;
  std::string nomFichier;  // the workbook's name, file-safe: prefix of every file written
  std::vector<LigneInscription> lignes;
  std::map<int, std::vector<int>> lignesEquipe;  // ID_INSCRIPTIONS -> its rows
  std::vector<PouleInscriptions> poules;
  bool LicenciesFederation() const { return mode != 0; }
};

// CDSinscriptions made again from the session's rows: one row per team, ids from the counter of
// tournament-table teams (c - 1 - i, never one already used by the open binder's sheets or the
// day file's teams), the counter written back; ordered by idxInscriptionsNiveau.
void ConstruireInscriptions(TDATA& d, SessionInscriptions& s);

// Page 1: every pool trimmed and in upper case; false (warned) when one is empty.
bool ValiderPoulesInscriptions(TDATA& d);

// The pools of the registrations, division and pool in text order without regard to case, with
// their number of teams counted the same way.
std::vector<PouleInscriptions> PoulesDesInscriptions(TDATA& d);

// The plan chosen for a pool: refused (warned) for a pool of fewer than 3 teams, or a plan of
// another number of teams; the pool keeps its former plan.
bool PoulePeutAvoirPlan(TDATA& d, const PouleInscriptions& p);
bool AffecterPlanPoule(TDATA& d, PouleInscriptions& p, int idPapmr);

// Page 2: every pool has a plan (warned otherwise); the registrations of each pool take it.
bool ValiderPlansInscriptions(TDATA& d, SessionInscriptions& s);

// The registration ids of a pool in the order of idxInscriptionsNiveau (its team panels).
std::vector<int> EquipesDeLaPoule(TDATA& d, const PouleInscriptions& p);
// A panel's caption and the registration id read back from one.
std::string LegendeEquipeInscrite(TDATA& d, int id);
int IdDeLaLegende(const std::string& legende);
// The plan's matches for the registrations in the order of the panels: an empty line, then
// "receiving / visiting" per match.
std::vector<std::string> RencontresOrdre(TDATA& d, int idPapmr, const std::vector<int>& ordre);
// Position n (from 1) of `ordre` gives its registration PLACE_POULE n.
void AppliquerOrdrePoule(TDATA& d, PouleInscriptions& p, const std::vector<int>& ordre);

// The shared settings of page 4, as its read-only fields hold them.
struct ReglagesRencontreInscriptions {
  std::string lieu, ligue, date, heure, division, poule, niveau, genre, journee, phase, comptage, manches,
      points, organisme, idOrganisme, scoreAcquis, titre;
  std::string jaClub, jaNumeroClub, jaNom, jaPrenom, jaLicence, jaEmail;
};
// The current sheet made ready for the match-header dialog: a blank sheet with the plan's sheet
// code, the page's fields, the last pool's division and pool.
void PreparerFeuilleRencontreInscriptions(TDATA& d, const ReglagesRencontreInscriptions& r, int code,
                                          const std::string& division, const std::string& poule, int mode);
// The page's match fields from the dialog's.
void ReglagesDeLEntete(TDATA& d, const ChampsEntete& c, ReglagesRencontreInscriptions& r);
void ReglagesDuJA(const ChampsJA& c, ReglagesRencontreInscriptions& r);

// What the creation needs of the main window.
struct HoteCreationInscriptions {
  std::function<void(const std::string&)> progres;  // a line of the progress memo
  std::function<bool()> fermerClasseur;             // the open binder saved under its own path and closed
  std::function<void()> ouvrirClasseur;             // d.CheminClasseur opened and shown
  std::function<void()> ouvrirHyperClasseur;        // d.ListeOngletsClasseurs shown, its first tab opened
  std::function<void(const std::string& licence, typeJoueur& j)> chercherLicencie;  // modes 1, 2
};

// The file names, checked: inside their folders, not empty.
std::filesystem::path CheminClasseurDivision(TDATA& d, const SessionInscriptions& s,
                                             const std::string& niveau);
std::filesystem::path CheminJourneePoule(TDATA& d, const SessionInscriptions& s, const PouleInscriptions& p);
std::filesystem::path CheminOrdreEquipes(TDATA& d, const SessionInscriptions& s);

// The binders, day files, tab settings and team-order file; false when refused or abandoned
// before anything was written.
bool CreerClasseursInscriptions(TDATA& d, SessionInscriptions& s, const ReglagesRencontreInscriptions& r,
                                const HoteCreationInscriptions& h);

}  // namespace talvo::inscriptions_papmr
