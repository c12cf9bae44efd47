#pragma once
// The referee base (CDSarbitresJA, kept in TALVOarbitres/baseArbitres.cds): referees and JA of the
// installation, built from the central server (a committee's clubs, one licence), from a workbook
// of licence numbers, refreshed from the server, filtered and exported.
#include <filesystem>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/types.h"

class TDATA;

namespace talvo {

class ClientZuno;

inline constexpr const char* kFichierBaseArbitres = "baseArbitres.cds";

// One row of the base, fields in table order.
struct LigneBaseArbitre {
  int ID_ARB_JA = 0;
  std::string ORGANISME, NUMEROLICENCE, NOM, PRENOM, ARB, JA, CLUBCOURT, NUMEROCLUB;
};

std::filesystem::path CheminBaseArbitres(const TDATA& d);
// The file into CDSarbitresJA, its filter removed (a missing file is an empty base; a damaged one
// is reported and the base left empty). False only for a damaged file.
bool ChargerBaseArbitres(TDATA& d);
// The rows of the table under its current filter.
std::vector<LigneBaseArbitre> LignesBaseArbitres(TDATA& d);
// The table rebuilt from the rows (identifiers given anew) and the file written; the message of
// the save unless silencieux. An empty list writes nothing unless vider is set.
bool EnregistrerBaseArbitres(TDATA& d, const std::vector<LigneBaseArbitre>& lignes, bool silencieux = false,
                             bool vider = false);

// "D" and the third and fourth characters of a club number.
std::string OrganismeDuClub(const std::string& numeroClub);
// A licensee as a row of the base (name and first name quotes doubled).
LigneBaseArbitre LigneDuLicencie(const typeJoueur& j, const std::string& organisme);

// The graded licensees merged into the base by licence (edited, else added) and the file saved
// without a message; licensees with neither grade are left out. What the binder builders call
// once a binder's registrations are known. False when the file cannot be read or written.
bool IntegrerLicenciesBaseArbitres(TDATA& d, const std::vector<typeJoueur>& licencies);
// The same over the binder's registered licensees (CDSinscrits).
bool IntegrerInscritsBaseArbitres(TDATA& d);

// The committee build over the server client: code checks, clubs of the department, their graded
// licensees appended to the whole base, saved. False when stopped (after the code checks; offline,
// with the "not connected" warning).
bool ConstruireBaseComite(TDATA& d, const ContexteRecherche& r, const std::string& code);
// The graded licensees of one club (8-character number) appended to lignes.
void AjouterArbitresClub(ClientZuno& client, const std::string& numero, const std::string& nomCourt,
                         const std::string& code, std::vector<LigneBaseArbitre>& lignes);
// One licence typed: looked up (the server when it can be asked, then or else the binder and the
// club bases) and added; not found, the message says why.
bool AjouterLicenceBaseArbitres(TDATA& d, const std::string& licence, const ContexteRecherche& r);
// Column A of a workbook's first sheet from row 2 (licences looked up as above, or "NL" rows taken
// as they are); the end box names each row left out and why.
bool ConstruireBaseExcel(TDATA& d, const std::filesystem::path& classeur, const ContexteRecherche& r);

// The refresh from the server: every row with a licence asked again. A licence the server does
// not know, or a licensee without grade, is deleted; a request that fails leaves the row; rows
// without licence stay. False without connection (warned).
bool MettreAJourBaseArbitres(TDATA& d, ClientZuno& client, const ContexteRecherche& r);

// Selection items 0..7 of the window ("Arbitres" ... "Toutes les fiches").
const std::vector<std::string>& LibellesSelectionBase();
// The clubs a selection compares with: the receiving and visiting clubs of the current sheet
// (empty without a binder) and the favourite club (empty when none).
struct ClubsSelection {
  std::string recevant, visiteur, favori;
};
ClubsSelection ClubsSelectionBase(TDATA& d, const std::string& favori);
bool DansSelectionBase(const LigneBaseArbitre& l, int item, const ClubsSelection& c);
// The rows written as a workbook (.xlsx): widths, header fill and font; "Terminé" on success.
bool ExporterBaseArbitres(TDATA& d, const std::vector<LigneBaseArbitre>& lignes,
                          const std::filesystem::path& fichier);

}  // namespace talvo
