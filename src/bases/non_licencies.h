#pragma once
// The base of players without a licence (CDSclubNL, CDSnonLicencies, TALVObasesClubs/baseNL.knl):
// its construction from a workbook of one worksheet per club, the rows its picker lists, a
// worksheet's preview, the deletion of a club and the emptying of the base.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

// The worksheet names of the workbook, in order; nothing after the reader's warning.
std::optional<std::vector<std::string>> FeuillesDuClasseur(TDATA& d, const std::filesystem::path& chemin);

// "Inclure les données des feuilles sélectionnées dans la base": each named worksheet adds or
// updates its club and players; dates found invalid go to the error file; players without a
// licence number get their id; the base is saved. A worksheet the workbook no longer holds is
// named in a warning and skipped. False when the file is missing or unreadable (nothing changed).
bool ConstruireBaseNonLicencies(TDATA& d, const std::filesystem::path& chemin,
                                const std::vector<std::string>& feuilles);
std::filesystem::path FichierErreursNL(const TDATA& d);

// One row of the picker's grid: "ID", "Club", "Nom", "Prénom", "Licence", "Date lic", "Date nais".
struct LigneNL {
  std::string id, club, nom, prenom, licence, dateLicence, dateNaissance;
};
std::vector<LigneNL> ClubsNonLicencies(TDATA& d);
// The club's players whose name begins with the prefix (trimmed, matched as typed), in name order.
std::vector<LigneNL> JoueursNonLicencies(TDATA& d, int idClub, const std::string& prefixe);
// Rows 1.. of the last worksheet of that name (trimmed, case ignored) until an empty A; empty for
// a missing file or worksheet.
std::vector<LigneNL> ApercuFeuilleNonLicencies(TDATA& d, const std::filesystem::path& chemin,
                                               const std::string& feuille);
// The club list of the construction window: "CLUB  (id = 3)", in name order.
std::vector<std::string> LignesClubsNonLicencies(TDATA& d);
// The id after "id = ", 0 when none.
int IdClubDeLigne(const std::string& ligne);
// Asked, then the club and its players deleted and the base saved.
bool SupprimerClubNonLicencie(TDATA& d, int idClub);
// Asked, then both tables emptied and the base saved.
bool ViderBaseNonLicencies(TDATA& d);
// The player row of that id, -1 when none.
int LigneNonLicencie(TDATA& d, int idNonLicencie);
