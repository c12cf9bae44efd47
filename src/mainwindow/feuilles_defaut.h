#pragma once
// The default sheets per team (feuillesDefaut.kcfg, table CDSconfig) as the default-sheets window
// shows them: one grid row of 23 texts per stored team or per team found by a club search, a team
// configured through the sheet configuration dialog, and the destruction of every row.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/config_feuille.h"
#include "mainwindow/reponses_clubs.h"

class TDATA;

namespace talvo {

constexpr int kColonnesGrilleDefaut = 23;
using LigneDefaut = std::array<std::string, kColonnesGrilleDefaut>;

// Column titles and widths.
const std::array<const char*, kColonnesGrilleDefaut>& TitresGrilleDefaut();
const std::array<int, kColonnesGrilleDefaut>& LargeursGrilleDefaut();

// A stored club number as it is shown and used: 8 characters; an all-digit value of 7, as an
// earlier version stored a number beginning with 0, is given its leading 0 back.
std::string NumeroClubStocke(const std::string& stocke);

// One row per stored team, in table order.
std::vector<LigneDefaut> GrilleFeuillesDefaut(TDATA& d);

// The dialog filled from a grid row (step of a double click).
SaisieConfig SaisieDeLigne(const LigneDefaut& l);
// The dialog's answer stored for the row's team (edited when the team has a row, appended
// otherwise), the file rewritten, the grid row rewritten from the stored row, and "Enregistrement
// effectué.". False when the row holds no team id or the file could not be written.
bool EnregistrerConfigEquipe(TDATA& d, const SaisieConfig& s, LigneDefaut& l);

// After the confirmation, every stored row of a team listed in the grid deleted, the file
// rewritten and the grid refilled; "Terminé.". False when not confirmed.
bool DetruireConfigsEquipes(TDATA& d, std::vector<LigneDefaut>& grille);

// The teams of one answer merged into the grid: a team already listed (column 22) is rewritten
// in place, another is appended. With typeA the caption is cut before "- Phase"; the ids of the
// teams handled are added to vus, and teams already in vus are skipped when typeA is false.
void FusionnerEquipes(std::vector<LigneDefaut>& grille, const std::string& numeroClub,
                      const std::vector<EquipeTrouvee>& equipes, bool typeA, std::vector<int>& vus);

// A request to the central server's mobile services: the service name and its parameters; the
// answer, or nothing when the request failed (it has said why).
using RequeteServeur =
    std::function<std::optional<std::string>(const std::string& service, const std::string& params)>;

}  // namespace talvo

namespace talvo {
class ClientZuno;
class EtatReseau;

// The requests of the central server's mobile services through its client ("M" mode). The answer
// "erreur2" (too many clubs match a name) comes back as it is; any other answer must be XML.
// Nothing, its reason shown, when the request failed.
RequeteServeur RequeteMobile(TDATA& d, ClientZuno& client);

// The settings windows that reach the server: "Vous n'êtes pas connecté au Web.\rAbandon\r"
// without a connection (false).
bool ConnecteAuWeb(TDATA& d, const EtatReseau& reseau);

// The club search: the club number checked (8 characters), the club confirmed, then the teams of
// type A and the others merged into the grid.
void RechercherEquipesClub(TDATA& d, std::vector<LigneDefaut>& grille, const std::string& numero,
                           const RequeteServeur& requete);

}  // namespace talvo
