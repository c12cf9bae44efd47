#pragma once
// Documents of a multi-match day and of its plans: the road sheet and the refereeing recaps (grids
// prepared by the plan print window), the list of plans, the construction table, the plan orders
// and cells, the composition sheets of the day's teams and the pool sheet to keep.
#include <filesystem>
#include <string>

#include "editions/compo_imprimee.h"
#include "editions/document.h"
#include "platform/table.h"

class TDATA;

namespace talvo::editions {

// Landscape, the grid at (10, 22) over 277 mm, under the match header of the current sheet;
// copies of edition 21.
void EditerFeuilleDeRoutePAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille);
// Copies: NB_EQUIPES + 1 of the plan of the first cell (1 when it is missing); captions: the day
// file's and the binder's names.
void EditerRecapitulatifArbitragesPAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille,
                                        const std::filesystem::path& fichierJournee);
// The grid of the plan picker, "Liste des PAPMR"; copies of edition 26.
void EditerListePAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille);
// CDSconstructionPAPMR as a data grid (every column, its name as title), portrait, one copy.
void EditerConstructionPAPMR(TDATA& d, DocumentApercu& doc);
// The match orders then, on a new page, the cells of every plan in the tables.
void EditerOrdresEtCadresPAPMR(TDATA& d, DocumentApercu& doc);
// Every column of the table as a grid, rows sorted on the integer column `ordre`.
GrilleTextes GrilleDeTablePAPMR(const Table& t, const char* ordre);

// One form per team of the day's sheets (ids sorted as text, looked up among those sheets), two a
// page; the current sheet comes back. Copies of edition 20.
void EditerFichesCompoPAPMR(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc);

// TALVOtemporaire/poulePAPMR.btmp, written for the next days of a pool.
std::filesystem::path FichierPoulePAPMR(TDATA& d);
// "POULE PAPMR à conserver" and, when the pool file exists, its day, file, plan and teams; the
// file is then deleted.
void EditerPoulePAPMR(TDATA& d, DocumentApercu& doc, int copies);

}  // namespace talvo::editions
