/*
 * Places text in frames, draws outlines and searches for font sizes, on top of the Canevas
 * primitives. The fitting functions leave the size they return set on the canvas, so the text can
 * be written straight afterwards. Functions that change the pen or brush put the former one back
 * before returning. The PDF measuring functions also draw the rectangle they measure in, which
 * their callers must reckon with.
 */
#include "drawing/routines.h"

#include <cmath>

namespace talvo::dessin {

namespace {
double Arrondi(double v) { return std::nearbyint(v); }
}  // namespace

void EcrireDansCadre(Canevas& c, const std::string& texte, int alignH, double x1, double y1, double x2,
                     double y2, int alignV) {
  const StylePlume avant = c.PlumeCourante().style;
  c.DefinirStylePlume(StylePlume::Vide);
  c.Decouper(x1, y1, x2, y2);
  double l = x1, r = x2;
  // The box grows on the side the text may overflow, and on both sides when centred, so the
  // alignment edge stays put. Right aligned in 50 to 80, the box runs from 20 to 80 and the clip
  // cuts what lies left of 50.
  if (alignH == 0) r = x2 + 30;
  if (alignH == 1) l = x1 - 30;
  if (alignH == 2) l = x1 - 30, r = x2 + 30;
  // a wider box keeps the text on one line; the clip cuts what overflows the frame
  c.TexteCadre(texte, l, y1, r, y2, FormatAlignement(alignH, alignV), 1);
  c.FinDecoupe();
  c.DefinirStylePlume(avant);
}

void DessinerRectangle(Canevas& c, double x1, double y1, double x2, double y2) {
  c.Deplacer(x1, y1);
  c.TracerVers(x2, y1);
  c.TracerVers(x2, y2);
  c.TracerVers(x1, y2);
  c.TracerVers(x1, y1);
}

int AjusterPoliceLargeur(Canevas& c, int largeur, int taille, const std::string& texte) {
  // from taille + 1, lowered one point before each test: the first size tried is taille
  int t = taille + 1;
  // With largeur 50 the loop stops once the rounded width is 48 or less. At 4 points it stops even
  // if the text is still too wide, so the caller gets no sign of failure.
  do c.DefinirTaille(--t);
  while (t > 4 && Arrondi(c.LargeurTexte(texte)) >= largeur - 1);
  return t;
}

int AjusterPoliceCadre(Canevas& c, int largeur, int hauteur, int taille, const std::string& texte) {
  auto tient = [&] {
    return Arrondi(c.LargeurTexte(texte)) < largeur - 1 && Arrondi(c.HauteurTexte(texte)) < hauteur - 1;
  };
  int t = taille + 1;
  do c.DefinirTaille(--t);
  while (t > 4 && !tient());
  return t;
}

void DeplacerPDF(Canevas& c, double x, double y) { c.Deplacer(x, y); }
void TracerVersPDF(Canevas& c, double x, double y) { c.TracerVers(x, y); }
void TracerLignePDF(Canevas& c, double x1, double y1, double x2, double y2) {
  c.Deplacer(x1, y1);
  c.TracerVers(x2, y2);
}

void DessinerRectanglePDF(Canevas& c, double x1, double y1, double x2, double y2) {
  c.Deplacer(x1, y1);
  c.TracerVers(x1, y2);
  c.TracerVers(x2, y2);
  c.TracerVers(x2, y1);
  c.TracerVers(x1, y1);
}

void DessinerRectanglePleinPDF(Canevas& c, QColor couleur, double x1, double y1, double x2, double y2) {
  const StyleBrosse b = c.Brosse();
  const QColor cb = c.CouleurBrosse();
  const Plume avant = c.PlumeCourante();
  // the outline follows the font: 0.25 mm per 8 points, one pixel more in bold
  Plume p = avant;
  // Bold 16-point text gives 0.25 * 16 / 8 = 0.5 mm plus one pixel.
  p.largeurMm = 0.25 * c.PoliceCourante().taille / 8 + (c.PoliceCourante().gras ? c.Pixel() : 0);
  c.DefinirPlume(p);
  c.DefinirBrosse(StyleBrosse::Plein, couleur);
  c.Rectangle(x1, y1, x2, y2);
  c.DefinirBrosse(b, cb);
  c.DefinirPlume(avant);
}

void EcrireDansCadrePDF(Canevas& c, const std::string& texte, unsigned format, double x1, double y1,
                        double x2, double y2) {
  c.TexteCadre(texte, x1, y1, x2, y2, format | TX_DECOUPE, 0);
}

namespace {
QSizeF MesurePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte) {
  c.Rectangle(x1, y1, x2, y2);
  // One pixel is left free on each side; a rectangle narrower than two pixels gives width 0 rather
  // than a negative one.
  const double largeur = c.Mm(x2) - c.Mm(x1) - 2 * c.Pixel();
  return c.MesurerCadre(texte, std::max(largeur, 0.0), TX_CENTRE | TX_COUPURE_MOTS);
}
}  // namespace

int HauteurTexteCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte) {
  return static_cast<int>(MesurePDF(c, x1, y1, x2, y2, texte).height());
}

int LargeurTexteCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte) {
  return static_cast<int>(MesurePDF(c, x1, y1, x2, y2, texte).width());
}

int EcrireCentreCadrePDF(Canevas& c, double x1, double y1, double x2, double y2, const std::string& texte) {
  const QSizeF s = MesurePDF(c, x1, y1, x2, y2, texte);
  const double px = c.Pixel();
  double haut = c.Mm(y1) + px, bas = c.Mm(y2) - px;
  const double libre = (bas - haut) - s.height();
  // The shift is a whole number of pixels: with 5.5 pixels free, half is 2.75 and the text moves
  // down 2. Text taller than the frame stays at the top and is cut at the bottom.
  if (libre > 0) haut += std::floor(libre / 2 / px) * px;
  c.TexteCadreExact(texte, c.Mm(x1) + px, haut, c.Mm(x2) - px, bas, TX_CENTRE | TX_COUPURE_MOTS | TX_DECOUPE);
  return static_cast<int>(texte.size());
}

int AjusterPoliceLargeurPDF(Canevas& c, int largeur, int taille, const std::string& texte) {
  const StylePlume avant = c.PlumeCourante().style;
  // Each size tried is measured by drawing a rectangle, so the pen is emptied first; otherwise the
  // trial outlines would show on the page.
  c.DefinirStylePlume(StylePlume::Vide);
  int t = taille + 1;
  do c.DefinirTaille(--t);
  while (t > 4 && LargeurTexteCadrePDF(c, 0, 0, 210, 30, texte) >= largeur - 1);
  c.DefinirStylePlume(avant);
  return t;
}

}  // namespace talvo::dessin
