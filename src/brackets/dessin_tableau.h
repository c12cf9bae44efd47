#pragma once
// Drawing of a tournament table on the millimetre canvas: one routine per kind, chosen by the
// table's NRO_TABLEAU. The same call serves the window's preview, the printer, PDF files, images
// and the recording canvas of the tests.
#include <functional>
#include <string>

#include "drawing/canevas.h"
#include "platform/status.h"

class TDATA;

namespace talvo::tableaux {

class Tableau;
struct ParametresTableau;

// Paper of a drawing, in millimetres.
struct PageTableau {
  double largeurMm = 210, hauteurMm = 297;
  bool paysage = false;
};

// The page a kind is drawn on in the window (and on an image): A4 portrait, A4 landscape for
// kinds 5 and 6, A3 portrait for kind 7.
PageTableau PageEcranTableau(int kind);
// Printed pages of a kind (kind 7 prints on two A4 landscape pages, the others on one).
int NombrePagesImpression(int kind);
PageTableau PageImpressionTableau(int kind, int page);
// The vertical shift of a printed page (kind 7's second page shows the drawing from y 200).
int DecalageVerticalPage(int kind, int page);

// Progress of a drawing over its games: (position, maximum); (0, 0) when the drawing ends.
using ProgressionTableau = std::function<void(int position, int maximum)>;

// Draws the open table on `c`: page 0 is the whole drawing (window, image), pages 1.. the printed
// pages of NombrePagesImpression. What it shows follows the step flags of `t.p`; it changes no
// stored value.
void DessinerTableau(dessin::Canevas& c, TDATA& d, const Tableau& t, int page = 0);
void DessinerTableau(dessin::Canevas& c, TDATA& d, const ParametresTableau& p, int page,
                     const ProgressionTableau& progression);

// Every printed page of the table in one PDF document (its bytes).
Status TableauEnPDF(TDATA& d, const ParametresTableau& p, std::string& octets);

// The routines of the nine kinds; the caller has set the page of the kind.
void DessinerTableau4Integral(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
void DessinerTableau4Elimination(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
void DessinerTableau8Integral(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
void DessinerTableau8Elimination(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
void DessinerTableau16Integral(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
void DessinerTableau16Elimination(dessin::Canevas& c, TDATA& d, const ParametresTableau& p);
// Every vertical coordinate, anchors included, moved by DecalageVertical millimetres.
void DessinerTableau32Integral(dessin::Canevas& c, TDATA& d, const ParametresTableau& p, int DecalageVertical,
                               const ProgressionTableau& progression = {});
void DessinerTableau32Elimination(dessin::Canevas& c, TDATA& d, const ParametresTableau& p,
                                  const ProgressionTableau& progression = {});
void DessinerTableau24Groupes(dessin::Canevas& c, TDATA& d, const ParametresTableau& p,
                              const ProgressionTableau& progression = {});

// The title box: its outline, then the date, the title and the division in three bands, each
// fitted to its band.
void DessinerCartouche(dessin::Canevas& c, int gauche, int haut, int droite, int bas, const std::string& date,
                       const std::string& titre, const std::string& division);

// Pieces shared by the drawings.
// Start time of a round: "9h05" from the first game of that round (ID_PARTIE order) when its
// HH is not 0, else empty; `blanc` appends one blank to a time.
std::string HeureTourTableau(TDATA& d, int tour, bool blanc);
// The text a team is written with: its name (club, or the base's name of its club number, short
// with nomCourt), " - " and the entente when there is one, "absent" when still empty, then a
// blank and its number. An unknown id gives "absent 0".
std::string TexteEquipeTableau(TDATA& d, int idEquipe, bool nomCourt);
// The longest of the teams' measuring texts (club, " - ", entente, blank, number), the first on a tie.
std::string TexteMesureEquipesTableau(TDATA& d, bool nomCourt);

}  // namespace talvo::tableaux
