/*
 * Draws texts, lines, boxes, pictures and clips given in millimetres, split between a front that
 * keeps state and back ends that carry out the work. The public Canevas calls hold the pen, brush,
 * font and current position, pass coordinates through Mm unless told they are exact, then call a
 * Faire method. CanevasPeintre converts to device units and loads the painter from that state;
 * CanevasEnregistreur stores the call with a copy of the state. Style is read at the moment of
 * drawing, so setters must come before the drawing they affect. Both back ends measure text
 * through FontQt and MesureDevice.
 */
#include "drawing/canevas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

// Hinting is off so that glyph widths scale evenly with resolution, which keeps measures at 96 and
// 600 dpi close once they are back in millimetres. Qt refuses a point size of zero or less, hence
// the fallback to 1 point.
QFont FontQt(const Police& p) {
  QFont f(VersQt(p.nom));
  f.setPointSizeF(p.taille > 0 ? p.taille : 1);
  f.setBold(p.gras);
  f.setUnderline(p.souligne);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// TX_GAUCHE and TX_HAUT are 0, so they can't be tested and act as the defaults. When flags
// conflict, right wins over centre and middle wins over bottom.
int FlagsQt(unsigned format) {
  int f = Qt::TextDontClip;
  if (format & TX_DROITE)
    f |= Qt::AlignRight;
  else if (format & TX_CENTRE)
    f |= Qt::AlignHCenter;
  else
    f |= Qt::AlignLeft;
  if (format & TX_MILIEU)
    f |= Qt::AlignVCenter;
  else if (format & TX_BAS)
    f |= Qt::AlignBottom;
  else
    f |= Qt::AlignTop;
  // without word wrap a text stays on one line, broken only where it holds a line break
  if (format & TX_COUPURE_MOTS) f |= Qt::TextWordWrap;
  return f;
}

// Size in device units of the text laid out as the flags say.
QSizeF MesureDevice(const QFontMetricsF& fm, const QString& t, double largeurDev, unsigned format) {
  if (t.isEmpty()) return {0, 0};
  // A single unwrapped line needs no layout: its advance and the font's line height are enough,
  // and the width passed in plays no part.
  if (!(format & TX_COUPURE_MOTS) && !t.contains(QChar('\n'))) return {fm.horizontalAdvance(t), fm.height()};
  // Only the size matters here, so the text is laid out from the top of a box 1e7 units high that
  // it won't fill. The width is kept at 1 or more, as callers may pass 0.
  const int flags = (FlagsQt(format) & ~Qt::TextDontClip & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
  return fm.boundingRect(QRectF(0, 0, std::max(largeurDev, 1.0), 1e7), flags, t).size();
}

QString Elider(const QFontMetricsF& fm, const QString& t, double largeurDev, unsigned format) {
  // Wrapped text is never shortened: TX_COUPURE_MOTS overrides TX_ELLIPSE.
  if (!(format & TX_ELLIPSE) || (format & TX_COUPURE_MOTS)) return t;
  return fm.elidedText(t, Qt::ElideRight, largeurDev);
}

// Text as the painter lays it out: a carriage return is a line break.
QString Affichable(const std::string& texte) { return VersQt(texte).replace(QChar('\r'), QChar('\n')); }

}  // namespace

QString VersQt(const std::string& cp1252) { return QString::fromStdString(Cp1252VersUtf8(cp1252)); }

// The two axes number their cases differently: 1 is right but middle, 2 is centre but bottom. So
// (2, 1) gives TX_CENTRE | TX_MILIEU, and an unlisted number falls back to left or top.
unsigned FormatAlignement(int alignH, int alignV) {
  unsigned f = alignH == 1 ? TX_DROITE : alignH == 2 ? TX_CENTRE : TX_GAUCHE;
  f |= alignV == 1 ? TX_MILIEU : alignV == 2 ? TX_BAS : TX_HAUT;
  return f;
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Infinity and NaN become 0, so they
// never reach a back end that rounds.
double ArrondiPair(double mm) {
  if (!std::isfinite(mm)) return 0;
  return std::nearbyint(mm);  // default rounding mode: to nearest, ties to even
}

void Canevas::DefinirPlume(const Plume& p) { plume_ = p; }
void Canevas::DefinirStylePlume(StylePlume s) { plume_.style = s; }
void Canevas::DefinirLargeurPlume(int largeur) { plume_.largeur = largeur; }
void Canevas::DefinirCouleurPlume(QColor c) { plume_.couleur = c; }
void Canevas::DefinirBrosse(StyleBrosse s, QColor c) {
  brosse_ = s;
  couleurBrosse_ = c;
}
void Canevas::DefinirPolice(const Police& p) { police_ = p; }
void Canevas::DefinirNomPolice(const std::string& nom) { police_.nom = nom; }
void Canevas::DefinirTaille(double points) { police_.taille = points; }
void Canevas::DefinirGras(bool gras) { police_.gras = gras; }
void Canevas::DefinirCouleurTexte(QColor c) { police_.couleur = c; }

// The position is stored already rounded, so segments chained with TracerVers meet exactly at
// their shared point.
void Canevas::Deplacer(double x, double y) {
  px_ = Mm(x);
  py_ = Mm(y);
}

void Canevas::TracerVers(double x, double y) {
  const double nx = Mm(x), ny = Mm(y);
  // An empty pen draws nothing and the recorder gets no operation, yet the position still moves
  // below, so a path can go on from there.
  if (plume_.style != StylePlume::Vide) FaireLigne(px_, py_, nx, ny);
  px_ = nx;
  py_ = ny;
}

// Leaves the current position at (x2, y2), so a following TracerVers continues from the end of
// this line.
void Canevas::Ligne(double x1, double y1, double x2, double y2) {
  Deplacer(x1, y1);
  TracerVers(x2, y2);
}

void Canevas::Rectangle(double x1, double y1, double x2, double y2) {
  FaireRectangle(QRectF(QPointF(Mm(x1), Mm(y1)), QPointF(Mm(x2), Mm(y2))));
}

void Canevas::Texte(const std::string& texte, double x, double y) { FaireTexte(texte, Mm(x), Mm(y)); }

// The width comes from the current font, so the font must be set first. On a rounding canvas the
// left edge is rounded after centring: a text 11 mm wide centred on 50 starts at 44.5, drawn at
// 44.
void Canevas::TexteCentre(const std::string& texte, double x, double y) {
  Texte(texte, x - LargeurTexte(texte) / 2, y);
}

void Canevas::TexteCadre(const std::string& texte, double x1, double y1, double x2, double y2,
                         unsigned format, double marge) {
  double l = Mm(x1), t = Mm(y1), r = Mm(x2), b = Mm(y2);
  // The test is made on the rounded bottom, so 0.3 also counts as 0 on a rounding canvas. With top
  // 10, margin 1 and a text 4 mm high, the bottom becomes 16 and the text box runs from 11 to 15.
  if (b == 0) b = t + FaireMesure(texte, std::max(r - l - 2 * marge, 0.0), format).height() + 2 * marge;
  FaireTexteCadre(texte, QRectF(QPointF(l + marge, t + marge), QPointF(r - marge, b - marge)), format);
}

// Passes the box straight through: no Mm, no margin, and a bottom of 0 is taken literally instead
// of being fitted to the text.
void Canevas::TexteCadreExact(const std::string& texte, double x1, double y1, double x2, double y2,
                              unsigned format) {
  FaireTexteCadre(texte, QRectF(QPointF(x1, y1), QPointF(x2, y2)), format);
}

void Canevas::TexteTourne(const std::string& texte, double x, double y, double angle) {
  FaireTexteTourne(texte, Mm(x), Mm(y), angle);
}

void Canevas::Image(const QImage& image, double x1, double y1, double x2, double y2, const std::string& nom) {
  // A null picture is dropped here, before the back end, so a recorder holds no Image operation
  // for it.
  if (image.isNull()) return;
  FaireImage(image, QRectF(QPointF(Mm(x1), Mm(y1)), QPointF(Mm(x2), Mm(y2))), nom);
}

// The back end receives the address of a local rectangle, valid only during the call, so it must
// copy the values it wants to keep.
void Canevas::Decouper(double x1, double y1, double x2, double y2) {
  const QRectF r(QPointF(Mm(x1), Mm(y1)), QPointF(Mm(x2), Mm(y2)));
  FaireDecoupe(&r);
}

void Canevas::FinDecoupe() { FaireDecoupe(nullptr); }

// Format 0 asks for no wrapping, so the width of 0 doesn't narrow the text.
double Canevas::LargeurTexte(const std::string& texte) { return FaireMesure(texte, 0, 0).width(); }
double Canevas::HauteurTexte(const std::string& texte) { return FaireMesure(texte, 0, 0).height(); }
QSizeF Canevas::MesurerCadre(const std::string& texte, double largeur, unsigned format) {
  return FaireMesure(texte, largeur, format);
}

// ---- painter back end

CanevasPeintre::CanevasPeintre(QPainter& peintre, bool arrondi)
    : Canevas(arrondi),
      p_(peintre),
      dpiX_(peintre.device() ? peintre.device()->logicalDpiX() : 96),
      dpiY_(peintre.device() ? peintre.device()->logicalDpiY() : 96) {}

// Uses the horizontal resolution only: at 96 dpi a pixel is about 0.265 mm.
double CanevasPeintre::Pixel() const { return 25.4 / dpiX_; }

// Each axis is scaled by its own resolution, so devices with unequal dpi keep true lengths. At 600
// dpi, 25.4 mm becomes 600 units.
QRectF CanevasPeintre::Dev(const QRectF& mm) const {
  return QRectF(QPointF(mm.left() * dpiX_ / 25.4, mm.top() * dpiY_ / 25.4),
                QPointF(mm.right() * dpiX_ / 25.4, mm.bottom() * dpiY_ / 25.4));
}

// Reloads pen, brush and, for text, font from the canvas state before a drawing, so such settings
// made directly on Peintre() don't last.
void CanevasPeintre::Appliquer(bool texte) {
  const Plume& pl = PlumeCourante();
  if (texte || pl.style == StylePlume::Vide) {
    p_.setPen(Qt::NoPen);
  } else {
    // width 1 is the thin line (0.2 mm); heavier frames scale from it
    QPen pen(pl.couleur);
    // A width in millimetres takes precedence over the step number. Step 3 gives 0.6 mm, about
    // 14.2 units at 600 dpi, and steps below 1 count as 1.
    const double mm = pl.largeurMm > 0 ? pl.largeurMm : std::max(1, pl.largeur) * 0.2;
    pen.setWidthF(mm * dpiX_ / 25.4);
    // Square caps run half a width past the ends, so lines drawn separately still close the corner
    // where they meet.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (pl.style == StylePlume::TiretPointPoint) pen.setStyle(Qt::DashDotDotLine);
    p_.setPen(pen);
  }
  p_.setBrush(Brosse() == StyleBrosse::Plein ? QBrush(CouleurBrosse()) : QBrush(Qt::NoBrush));
  if (texte) {
    p_.setFont(FontQt(PoliceCourante()));
    // QPainter colours text with its pen, so this must follow the NoPen set above or the text
    // would not appear.
    p_.setPen(PoliceCourante().couleur);
  }
}

void CanevasPeintre::FaireLigne(double x1, double y1, double x2, double y2) {
  Appliquer(false);
  p_.drawLine(QPointF(x1 * dpiX_ / 25.4, y1 * dpiY_ / 25.4), QPointF(x2 * dpiX_ / 25.4, y2 * dpiY_ / 25.4));
}

void CanevasPeintre::FaireRectangle(const QRectF& r) {
  Appliquer(false);
  // Corners may come in either order, as normalized() swaps them when width or height is negative.
  p_.drawRect(Dev(r.normalized()));
}

void CanevasPeintre::FaireTexte(const std::string& texte, double x, double y) {
  Appliquer(true);
  QFontMetricsF fm(p_.font(), p_.device());
  // QPainter places text by its baseline, while the canvas gives the top-left corner; adding the
  // ascent bridges the two.
  p_.drawText(QPointF(x * dpiX_ / 25.4, y * dpiY_ / 25.4 + fm.ascent()), Affichable(texte));
}

void CanevasPeintre::FaireTexteCadre(const std::string& texte, const QRectF& r, unsigned format) {
  Appliquer(true);
  const QRectF d = Dev(r);
  QFontMetricsF fm(p_.font(), p_.device());
  const QString t = Elider(fm, Affichable(texte), d.width(), format);
  if (format & TX_DECOUPE) {
    p_.save();
    // An active clip is intersected, so text can't spill out of an area set by Decouper; the save
    // and restore bring that clip back afterwards.
    p_.setClipRect(d, p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  p_.drawText(d, FlagsQt(format), t);
  if (format & TX_DECOUPE) p_.restore();
}

void CanevasPeintre::FaireTexteTourne(const std::string& texte, double x, double y, double angle) {
  Appliquer(true);
  QFontMetricsF fm(p_.font(), p_.device());
  p_.save();
  p_.translate(x * dpiX_ / 25.4, y * dpiY_ / 25.4);
  // QPainter turns clockwise for positive angles and the canvas counter-clockwise, hence the sign.
  // The translation comes first so that the text turns about (x, y).
  p_.rotate(-angle);
  p_.drawText(QPointF(0, fm.ascent()), VersQt(texte));
  p_.restore();
}

void CanevasPeintre::FaireImage(const QImage& image, const QRectF& r, const std::string&) {
  p_.drawImage(Dev(r), image);
}

// A new clip replaces the previous one, so clips don't nest, and nullptr switches clipping off
// altogether.
void CanevasPeintre::FaireDecoupe(const QRectF* r) {
  if (r)
    p_.setClipRect(Dev(*r));
  else
    p_.setClipping(false);
}

// Builds its own font instead of calling Appliquer, so measuring leaves the painter's settings
// untouched.
QSizeF CanevasPeintre::FaireMesure(const std::string& texte, double largeur, unsigned format) {
  QFontMetricsF fm(FontQt(PoliceCourante()), p_.device());
  QSizeF s = MesureDevice(fm, Affichable(texte), largeur * dpiX_ / 25.4, format);
  return {s.width() * 25.4 / dpiX_, s.height() * 25.4 / dpiY_};
}

// ---- recorder

namespace {
QPaintDevice& Mesureur600() {
  // measuring device of the recorder: a 600 dpi image, made once
  static QImage img = [] {
    QImage i(1, 1, QImage::Format_Mono);
    // Qt derives the dpi from dots per metre: 600 / 0.0254 rounds to 23622, which reads back as
    // 600 dpi.
    i.setDotsPerMeterX(qRound(600 / 0.0254));
    i.setDotsPerMeterY(qRound(600 / 0.0254));
    return i;
  }();
  return img;
}
}  // namespace

// The style is copied by value, so later setter calls don't alter operations already recorded.
Operation CanevasEnregistreur::Nouvelle(Operation::Genre g) const {
  Operation o{g};
  o.police = PoliceCourante();
  o.plume = PlumeCourante();
  o.brosse = Brosse();
  o.couleurBrosse = CouleurBrosse();
  return o;
}

void CanevasEnregistreur::FaireLigne(double x1, double y1, double x2, double y2) {
  Operation o = Nouvelle(Operation::Ligne);
  o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
  ops.push_back(o);
}

void CanevasEnregistreur::FaireRectangle(const QRectF& r) {
  Operation o = Nouvelle(Operation::Rectangle);
  o.x1 = r.left(), o.y1 = r.top(), o.x2 = r.right(), o.y2 = r.bottom();
  ops.push_back(o);
}

void CanevasEnregistreur::FaireTexte(const std::string& texte, double x, double y) {
  Operation o = Nouvelle(Operation::Texte);
  // Keeps the code page 1252 bytes as given, neither converted nor shortened, so searches must use
  // the same encoding.
  o.texte = texte;
  o.x1 = o.x2 = x;
  o.y1 = o.y2 = y;
  ops.push_back(o);
}

void CanevasEnregistreur::FaireTexteCadre(const std::string& texte, const QRectF& r, unsigned format) {
  Operation o = Nouvelle(Operation::TexteCadre);
  o.texte = texte;
  o.format = format;
  o.x1 = r.left(), o.y1 = r.top(), o.x2 = r.right(), o.y2 = r.bottom();
  ops.push_back(o);
}

void CanevasEnregistreur::FaireTexteTourne(const std::string& texte, double x, double y, double angle) {
  Operation o = Nouvelle(Operation::TexteTourne);
  o.texte = texte;
  o.x1 = o.x2 = x;
  o.y1 = o.y2 = y;
  o.angle = angle;
  ops.push_back(o);
}

void CanevasEnregistreur::FaireImage(const QImage&, const QRectF& r, const std::string& nom) {
  Operation o = Nouvelle(Operation::Image);
  // The pixels are not kept; the name goes into the text field, which is why text searches filter
  // on the kind of operation.
  o.texte = nom;
  o.x1 = r.left(), o.y1 = r.top(), o.x2 = r.right(), o.y2 = r.bottom();
  ops.push_back(o);
}

void CanevasEnregistreur::FaireDecoupe(const QRectF* r) {
  Operation o = Nouvelle(r ? Operation::Decoupe : Operation::FinDecoupe);
  if (r) o.x1 = r->left(), o.y1 = r->top(), o.x2 = r->right(), o.y2 = r->bottom();
  ops.push_back(o);
}

QSizeF CanevasEnregistreur::FaireMesure(const std::string& texte, double largeur, unsigned format) {
  QPaintDevice& dev = Mesureur600();
  QFontMetricsF fm(FontQt(PoliceCourante()), &dev);
  QSizeF s = MesureDevice(fm, Affichable(texte), largeur * 600 / 25.4, format);
  return {s.width() * 25.4 / 600, s.height() * 25.4 / 600};
}

// The pointers lead into ops, so recording another operation or destroying the recorder can
// invalidate them.
std::vector<const Operation*> CanevasEnregistreur::Textes(const std::string& texte) const {
  std::vector<const Operation*> r;
  for (const Operation& o : ops)
    if ((o.genre == Operation::Texte || o.genre == Operation::TexteCadre ||
         o.genre == Operation::TexteTourne) &&
        o.texte == texte)
      r.push_back(&o);
  return r;
}

// An empty part matches every text operation. The results point into ops, as with Textes.
std::vector<const Operation*> CanevasEnregistreur::TextesContenant(const std::string& partie) const {
  std::vector<const Operation*> r;
  for (const Operation& o : ops)
    if ((o.genre == Operation::Texte || o.genre == Operation::TexteCadre ||
         o.genre == Operation::TexteTourne) &&
        o.texte.find(partie) != std::string::npos)
      r.push_back(&o);
  return r;
}

// A line counts in either direction: one drawn from (0, 0) to (10, 0) matches a query from (10, 0)
// to (0, 0). Sides of rectangles are not counted.
int CanevasEnregistreur::NombreLignes(double x1, double y1, double x2, double y2, double tol) const {
  int n = 0;
  for (const Operation& o : ops) {
    if (o.genre != Operation::Ligne) continue;
    auto eq = [tol](double a, double b) { return std::abs(a - b) <= tol; };
    if ((eq(o.x1, x1) && eq(o.y1, y1) && eq(o.x2, x2) && eq(o.y2, y2)) ||
        (eq(o.x1, x2) && eq(o.y1, y2) && eq(o.x2, x1) && eq(o.y2, y1)))
      ++n;
  }
  return n;
}

// Returns the first match in drawing order, or nullptr; an empty name finds the first picture
// drawn without one.
const Operation* CanevasEnregistreur::ImageNommee(const std::string& nom) const {
  for (const Operation& o : ops)
    if (o.genre == Operation::Image && o.texte == nom) return &o;
  return nullptr;
}

}  // namespace talvo::dessin
