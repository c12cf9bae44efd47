#pragma once
// The preparation of a table as the table window leads it: the parameter checks and their
// validation, the questions of a new table and of the prints, the shades of the round colours,
// the pages a table may show, and a team saved on one of the table's sheets written back into
// the table.
#include <array>
#include <optional>
#include <string>

class TDATA;

namespace talvo::tableaux {

class PorteClasseur;
class Tableau;
struct ParametresTableau;

// What the window knows besides the table: the JA and match blocks entered in this preparation.
struct CadresPreparation {
  bool JA = false;
  bool rencontre = false;
};

// The checks of the parameters in their order; the last one that fails gives the result, 0 when
// none fails: 1 a character other than a letter, a digit or "_" (a pasted name), 3 digits only,
// 2 empty, 4 a binder or hyper-binder of that name, 5 a table of that name, 6 no sheet code, 7 no
// JA block, 8 no match block (7 and 8 not once the parameters were validated before).
int VerifierParametrage(const TDATA& d, const Tableau& t, const CadresPreparation& cadres);

// "Validation du paramétrage": the open binder emptied, the checks, the kind from the two radio
// groups (rgIntegral turned to "oui" for the 24-team kind), the overwrite question, then the
// table saved with PARAMETRAGE_OK and the first-time notice. False (told) when refused.
bool ValiderParametrage(TDATA& d, Tableau& t, PorteClasseur& porte, int rgType, int& rgIntegral,
                        const CadresPreparation& cadres);

// A new table while one is open: the close confirmation, then what to keep (0 to 3); nothing when
// the user stopped. Without an open table: 0, nothing asked.
std::optional<int> DemanderNouveauTableau(TDATA& d, const Tableau& t);

// "Edition du tableau": the copies to print, 0 to 9 (Cancel 0), asked again outside that range.
int DemanderExemplairesTableau(TDATA& d);

// The round colours after a colour chosen for round 1: that colour for round 5 and four shades
// of it for rounds 1 to 4 (red + 256 green + 65536 blue).
std::array<int, 5> NuancesCouleurTour(int couleur);

// The page shown after asking for `demandee`: page 0 until the parameters are validated, at most
// page 1 until the teams are validated.
int PageAutorisee(const ParametresTableau& p, int demandee);

// After a team of side `cote` (0 A, 1 X) of the current sheet was saved: when the open binder has
// a table file, the table is loaded without touching the binder and, once its placement is
// confirmed, the team's captain and players are written into the grid's row of the table team that
// side holds in the game whose sheet it is (a coupled or linked sheet too), then the table is saved.
// False when the binder has no table or the table was not loaded.
bool ReporterEquipeDansTableau(TDATA& d, Tableau& t, int cote);

}  // namespace talvo::tableaux
