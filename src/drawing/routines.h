#pragma once
// Shared drawing routines of the sheet pages, for the print canvas and for the PDF canvas.
#include <QColor>
#include <string>

#include "drawing/canevas.h"

namespace talvo::dessin {

// Title line printed at the top of every sheet and document.
inline constexpr const char* kTitreFederation = "FEDERATION VORK DE TENNIS DE TABLE";

// ---- print canvas
// Text in a frame whose overflow is cut: one line, aligned 0 left, 1 right, 2 centre;
// vertical 0 top, 1 middle, 2 bottom.
void EcrireDansCadre(Canevas& c, const std::string& texte, int alignH, double x1, double y1, double x2,
                     double y2, int alignV);
// Outline as four lines; nothing filled.
void DessinerRectangle(Canevas& c, double x1, double y1, double x2, double y2);
// Largest size from taille + 1 down to 4 at which the text (rounded to the millimetre) is narrower
// than largeur - 1; the size stays set on the canvas.
int AjusterPoliceLargeur(Canevas& c, int largeur, int taille, const std::string& texte);
int AjusterPoliceCadre(Canevas& c, int largeur, int hauteur, int taille, const std::string& texte);

// ---- PDF canvas (coordinates rounded by the canvas)
void DeplacerPDF(Canevas& c, double x, double y);
void TracerVersPDF(Canevas& c, double x, double y);
void TracerLignePDF(Canevas& c, double x1, double y1, double x2, double y2);
void DessinerRectanglePDF(Canevas& c, double x1, double y1, double x2, double y2);
void DessinerRectanglePleinPDF(Canevas& c, QColor couleur, double x1, double y1, double x2, double y2);
// Text in the rectangle with the layout flags, no padding, cut at the rectangle.
void EcrireDansCadrePDF(Canevas& c, const std::string& texte, unsigned format, double x1, double y1,
                        double x2, double y2);
// Draws the rectangle, then measures the text wrapped to its width less one pixel each side.
int HauteurTexteCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte);
int LargeurTexteCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte);
// Draws the rectangle and the text wrapped, centred and moved down to the middle; the number of
// characters drawn.
int EcrireCentreCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte);
int AjusterPoliceLargeurPDF(Canevas& c, int largeur, int taille, const std::string& texte);

}  // namespace talvo::dessin
