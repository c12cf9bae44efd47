#pragma once
// Sheets built from the central server's matches, without windows: the header of a sheet from a
// club's server match, the division's rule copied from the organism's rule file of the web site,
// the choice of the sheet's settings (rule, default sheet of the team, or the user), the header
// dialog, the saves and the tabs; then the licensee bases of the binder's clubs and the referee
// base. The windows and the other subsystems are reached through FenetresConstruction and the
// hooks of ServicesConstruction.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/onglets.h"
#include "entry/entete.h"
#include "refereeing/base_arbitres.h"  // OrganismeDuClub
#include "server/classeurs/rencontres_club.h"
#include "server/reponse.h"  // NumeroEquipeLibelle

class TDATA;

namespace talvo {

class ClientZuno;

// Downloads one club's licensee base; true with the file when it came.
using ChargementBaseClub =
    std::function<bool(TDATA&, ClientZuno&, const std::string& numeroClub, std::filesystem::path& fichier)>;
// Brings the referee base up to date from the binder's licensees.
using MiseAJourArbitres = std::function<void(TDATA&)>;

class FenetresConstruction {
 public:
  virtual ~FenetresConstruction() = default;
  // The match header dialog under this caption, its tag set to the server match id; its tag
  // afterwards (0: the sheet was not saved).
  virtual int SaisirEntete(const std::string& legende, int idRencontre,
                           const DernieresRencontres& dernieres) = 0;
  // The sheet-type picker showing this match text; the code chosen, 0 for none.
  virtual int ChoisirTypeFeuille(const std::string& rencontre) = 0;
  // The tab of a sheet just built, at the end of the strip.
  virtual void AjouterOnglet(const Onglet& onglet) = 0;
  // The help line and the progress of the run; Plage puts the progress back to 0 of maximum.
  virtual void Aide(const std::string& /*texte*/, int /*position*/) {}
  virtual void Plage(int /*maximum*/) {}
};

struct ServicesConstruction {
  ClientZuno& client;
  ContexteRecherche recherche;  // the club look-ups
  FenetresConstruction& fenetres;
  ChargementBaseClub chargerBaseClub;     // empty: no base is downloaded
  MiseAJourArbitres mettreAJourArbitres;  // empty: the referee base is left as it is
};

// ---- texts of the server's match fields
// "dd/mm/yy" or "dd/mm/yyyy" written "dd/mm/yyyy" (a two-character year gets "20").
std::string DateServeur(const std::string& date);
// The pool text without the word poule (any case), trimmed.
std::string PouleSansMot(const std::string& poule);
// "National", "Zone", "Régional" or "Départemental" by the first letter of an organism code.
std::string NiveauDeCode(const std::string& orgacd);
// The club numbers of an entente field: 8 characters one number, 17 two, otherwise three.
std::vector<std::string> NumerosEntente(const std::string& entente);

// A request asked again while its answer is refused (markup the reader rejects), three tries at
// most; the empty text after the last.
std::string RequeteRepetee(ClientZuno& client, const std::string& mode, const std::string& service,
                           const std::string& parametres);

// A club's correspondent (and its hall when lieu is given) from xml_club_detail; false (nothing
// changed) when the server gave none.
bool DetailClubServeur(ClientZuno& client, const std::string& numero, typeEquipe& e, std::string* lieu);
// A club's name and short name on the server; empty for an empty or unknown number.
void NomsClubServeur(TDATA& d, const ContexteRecherche& recherche, const std::string& numero,
                     std::string& nom, std::string& court);

// The header of the current sheet and its two teams from one club's server match (the sheet id
// set). False when a team number was asked and not given: the match is then left out.
bool RemplirEnteteRencontreClub(TDATA& d, ServicesConstruction& s, const typeRencontreXML& m);

// The tab name of the current sheet by the tab-label setting (1 to 4); empty when a side's text is.
std::string NomOngletServeur(TDATA& d, int cas, const std::string& separateurPoule);

// The division's rule from the organism's rule file of the web site into CDSregleCompo, unless the
// binder has a rule of that division already. A code that is not a plain organism code asks for
// nothing. The fetched file never stays. True when a row was added.
bool CopierRegleDivision(TDATA& d, ClientZuno& client, const std::string& codeOrganisme, int idDivision);

// One picked row of the club binder window: its grid row number (1..) and its match.
struct RencontreChoisie {
  int ligne = 0;
  typeRencontreXML m;
};

struct BilanConstruction {
  std::vector<int> feuilles;  // ids of the sheets built, in order
  std::string rapport;        // the bases summary shown at the end
};

// The club binder's run over the picked matches, in order; ends with the bases and the referee
// base and shows the summary.
BilanConstruction ConstruireClasseurClub(TDATA& d, ServicesConstruction& s,
                                         const std::vector<RencontreChoisie>& choisies);

// One sheet to build, whatever its source: what the settings, the questions and the header need.
struct DescriptionFeuille {
  int ligne = 0;  // grid row (tab colour)
  // the server match; one a sheet of the binder carries already is built again only when the user
  // wants it (0: not asked)
  int idRencontre = 0;
  std::string phase;
  int idOrganisme = 0;
  int idEquipeR = 0, idEquipeD = 0;                 // the teams' server ids (default sheets)
  std::string date;                                 // server date "dd/mm/yyyy"
  std::string legende;                              // caption of the header dialog
  std::string questionRencontre, questionDivision;  // lines of the "neither" question
  std::string rencontrePicker;                      // the sheet-type picker's match text
  std::string titre;                                // the title in the "neither" case
  // "neither": the previous sheet's date and time when the server dates both on the same day, else
  // this match's server date; no division parameters; the bases of the clubs of the built sheet's
  // teams
  bool poule = false;
  std::vector<std::string> clubs;  // the clubs whose bases the binder gets
  // Fills the header and both teams of the current sheet (its id set); false: left out.
  std::function<bool(TDATA&)> remplirEntete;
  // A multi-match plan current: its sheet code imposed (0: no plan) and its tab colour ($BBGGRR).
  int codePlan = 0;
  int couleurPlan = 0xFFFFFF;
};
// The run over described sheets, the first "neither" case proposing that code.
BilanConstruction ConstruireClasseurDescrit(TDATA& d, ServicesConstruction& s,
                                            const std::vector<DescriptionFeuille>& feuilles, int propose);

}  // namespace talvo
