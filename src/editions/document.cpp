/*
 * Keeps a document as a list of recorded pages and replays them on another canvas for display or
 * printing. Drawing goes to the last page through Canevas(), which adds a first page if there is
 * none; Dessiner later repeats the recorded operations and adds the header and footer as they
 * stand at that moment. Documents are built between DebutDocument and FinDocument, with
 * LigneSuivante or ImprimerGrille adding pages as the content runs down.
 */
#include "editions/document.h"

#include <QSizeF>
#include <algorithm>

namespace talvo::editions {

namespace {

QSizeF Dimensions(Papier p) {
  switch (p) {
    case Papier::A5:
      return {148, 210};
    case Papier::A6:
      return {105, 148};
    case Papier::A3:
      return {297, 420};
    case Papier::A4:
      break;
  }
  return {210, 297};
}

constexpr double kMarge = kMargePageMm;

// The three captions share one frame across the page between the margins and differ only in
// alignment, so long ones can run into each other.
void DessinerLegendes(const Legendes& l, dessin::Canevas& c, double largeur, double y1, double y2) {
  if (!l.visible) return;
  dessin::Police p;
  p.taille = l.taille;
  c.DefinirPolice(p);
  c.DefinirPlume({dessin::StylePlume::Vide});
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  const double x1 = kMarge, x2 = largeur - kMarge;
  c.TexteCadre(l.gauche, x1, y1, x2, y2, dessin::TX_GAUCHE | dessin::TX_MILIEU);
  c.TexteCadre(l.centre, x1, y1, x2, y2, dessin::TX_CENTRE | dessin::TX_MILIEU);
  c.TexteCadre(l.droite, x1, y1, x2, y2, dessin::TX_DROITE | dessin::TX_MILIEU);
}

}  // namespace

double LargeurPapier(Papier p, bool paysage) {
  const QSizeF s = Dimensions(p);
  return paysage ? s.height() : s.width();
}

double HauteurPapier(Papier p, bool paysage) {
  const QSizeF s = Dimensions(p);
  return paysage ? s.width() : s.height();
}

// Dessiner takes the pictures in the order of the Image operations, so each must be stored exactly
// once, in drawing order.
void CanevasPage::FaireImage(const QImage& image, const QRectF& r, const std::string& nom) {
  images.push_back(image);
  CanevasEnregistreur::FaireImage(image, r, nom);
}

DocumentApercu::DocumentApercu() = default;

void DocumentApercu::Effacer() {
  pages_.clear();
  courante_ = 0;
  entete = pied = Legendes{};
}

// Updates nest: the callback waits for the outermost end. A call with no update open leaves the
// count at 0 and still runs the callback.
void DocumentApercu::FinMiseAJour() {
  if (miseAJour_ > 0) --miseAJour_;
  if (miseAJour_ == 0 && SurMiseAJour) SurMiseAJour();
}

// Also changes the last page already begun, unlike PapierSuivant.
void DocumentApercu::DefinirPapier(Papier p) {
  papier_ = p;
  if (!pages_.empty()) pages_.back().papier = p;
}

void DocumentApercu::DefinirOrientation(bool paysage) {
  paysage_ = paysage;
  if (!pages_.empty()) pages_.back().paysage = paysage;
}

// The page shown moves to 1 with the first page only; later additions leave the reader where he
// is.
void DocumentApercu::NouvellePage() {
  auto c = std::make_unique<CanevasPage>();
  if (!pages_.empty()) {
    // the pen, brush and font carry over to the new page
    const dessin::Canevas& avant = *pages_.back().canevas;
    c->DefinirPlume(avant.PlumeCourante());
    c->DefinirBrosse(avant.Brosse(), avant.CouleurBrosse());
    c->DefinirPolice(avant.PoliceCourante());
  }
  pages_.push_back({papier_, paysage_, std::move(c)});
  if (courante_ == 0) courante_ = 1;
}

// The reference stays valid when pages are added, since each canvas is allocated on its own, but
// it keeps drawing on its old page. Ask again after NouvellePage.
dessin::Canevas& DocumentApercu::Canevas() {
  if (pages_.empty()) NouvellePage();
  return *pages_.back().canevas;
}

Papier DocumentApercu::PapierPage(int page) const {
  return page >= 1 && page <= NombrePages() ? pages_[static_cast<size_t>(page - 1)].papier : papier_;
}

bool DocumentApercu::PaysagePage(int page) const {
  return page >= 1 && page <= NombrePages() ? pages_[static_cast<size_t>(page - 1)].paysage : paysage_;
}

const std::vector<dessin::Operation>& DocumentApercu::OperationsPage(int page) const {
  // Static, so that the reference returned for a page out of range stays valid.
  static const std::vector<dessin::Operation> aucune;
  if (page < 1 || page > NombrePages()) return aucune;
  return pages_[static_cast<size_t>(page - 1)].canevas->ops;
}

// Each operation carries its own pen, brush and font, set again before it is drawn, so the replay
// does not depend on the state in which the target canvas arrives.
void DocumentApercu::Dessiner(int page, dessin::Canevas& c) const {
  if (page < 1 || page > NombrePages()) return;
  const CanevasPage& p = *pages_[static_cast<size_t>(page - 1)].canevas;
  size_t image = 0;
  for (const dessin::Operation& o : p.ops) {
    c.DefinirPlume(o.plume);
    c.DefinirBrosse(o.brosse, o.couleurBrosse);
    c.DefinirPolice(o.police);
    switch (o.genre) {
      case dessin::Operation::Ligne:
        c.Ligne(o.x1, o.y1, o.x2, o.y2);
        break;
      case dessin::Operation::Rectangle:
        c.Rectangle(o.x1, o.y1, o.x2, o.y2);
        break;
      case dessin::Operation::Texte:
        c.Texte(o.texte, o.x1, o.y1);
        break;
      case dessin::Operation::TexteCadre:
        c.TexteCadreExact(o.texte, o.x1, o.y1, o.x2, o.y2, o.format);
        break;
      case dessin::Operation::TexteTourne:
        c.TexteTourne(o.texte, o.x1, o.y1, o.angle);
        break;
      case dessin::Operation::Image:
        if (image < p.images.size()) c.Image(p.images[image++], o.x1, o.y1, o.x2, o.y2, o.texte);
        break;
      case dessin::Operation::Decoupe:
        c.Decouper(o.x1, o.y1, o.x2, o.y2);
        break;
      case dessin::Operation::FinDecoupe:
        c.FinDecoupe();
        break;
    }
  }
  // Uses this page's own size, as pages may differ. On A4 portrait the header lies between 3 and
  // 12.7 mm and the footer between 284.3 and 294.
  const double largeur = LargeurPapier(PapierPage(page), PaysagePage(page));
  const double hauteur = HauteurPapier(PapierPage(page), PaysagePage(page));
  DessinerLegendes(entete, c, largeur, 3, kMarge);
  DessinerLegendes(pied, c, largeur, hauteur - kMarge, hauteur - 3);
}

double DocumentApercu::ImprimerGrille(const GrilleTextes& grille, double x, double y, double largeur,
                                      double taille) {
  if (grille.empty()) return y;
  size_t colonnes = 0;
  for (const auto& l : grille) colonnes = std::max(colonnes, l.size());
  if (colonnes == 0) return y;
  // The font must be set before the widths and the row height are measured; both depend on it.
  dessin::Canevas& c0 = Canevas();
  dessin::Police police;
  police.taille = taille;
  c0.DefinirPolice(police);
  // each column as wide as its widest text plus a little air, then all scaled to the width
  std::vector<double> l(colonnes, 1.0);
  for (const auto& ligne : grille)
    for (size_t j = 0; j < ligne.size(); ++j) l[j] = std::max(l[j], c0.LargeurTexte(ligne[j]) + 2);
  double total = 0;
  for (double v : l) total += v;
  // Widths of 30 and 10 for a grid of 80 become 60 and 20. The total cannot be zero because every
  // column starts at 1.
  for (double& v : l) v = v * largeur / total;
  const double h = c0.HauteurTexte("Xg") + 1.5;
  const double haut = y;
  // Draws one row on the current last page, which is why the canvas is fetched here and not taken
  // from c0. A row shorter than the widest one still gets its empty cells.
  const auto rang = [&](const std::vector<std::string>& ligne, double yy, bool titre) {
    dessin::Canevas& c = Canevas();
    police.gras = titre;
    c.DefinirPolice(police);
    c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 1});
    c.DefinirBrosse(dessin::StyleBrosse::Vide);
    double xx = x;
    for (size_t j = 0; j < colonnes; ++j) {
      c.Rectangle(xx, yy, xx + l[j], yy + h);
      if (j < ligne.size())
        c.TexteCadre(ligne[j], xx, yy, xx + l[j], yy + h,
                     dessin::TX_GAUCHE | dessin::TX_MILIEU | dessin::TX_ELLIPSE | dessin::TX_DECOUPE, 0.7);
      xx += l[j];
    }
  };
  rang(grille[0], y, true);
  y += h;
  for (size_t i = 1; i < grille.size(); ++i) {
    // With rows of 5 mm on A4, a row at y = 280 would end at 285, past 284.3, and opens a new
    // page.
    if (y + h > HauteurPageMm() - kMarge) {
      NouvellePage();
      y = haut;
      rang(grille[0], y, true);
      y += h;
    }
    rang(grille[i], y, false);
    y += h;
  }
  return y;
}

void DocumentApercu::AllerPage(int page) {
  if (pages_.empty()) {
    courante_ = 0;
    return;
  }
  courante_ = std::clamp(page, 1, NombrePages());
}

// The limits can shift the steps: from 80 down come 60, 40, 20, then 10 instead of 0, and from
// there up 30, 50.
void DocumentApercu::ZoomPlus() { zoom_ = std::min(kZoomMax, zoom_ + kPasZoom); }
void DocumentApercu::ZoomMoins() { zoom_ = std::max(kZoomMin, zoom_ - kPasZoom); }

// Clearing comes first, so that the paper and orientation apply to the pages to come and alter
// none of the old ones.
void DebutDocument(DocumentApercu& doc, Papier p, bool paysage) {
  doc.Effacer();
  doc.DebutMiseAJour();
  doc.DefinirPapier(p);
  doc.DefinirOrientation(paysage);
}

void FinDocument(DocumentApercu& doc) {
  doc.FinMiseAJour();
  doc.PremierePage();
}

// 0xFF8000 gives red 0, green 128, blue 255; bits above the third byte are ignored.
QColor CouleurStockee(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Tests the bottom of the whole block: one line down to reach its start, then its own lines. On A4
// portrait with one line, y = 272 ends at 284 and returns 278, while y = 273 would end at 285 and
// returns 30 on a new page.
double LigneSuivante(DocumentApercu& doc, double y, int ensemble) {
  constexpr double kLigne = 6;
  if (y + (std::max(ensemble, 1) + 1) * kLigne > doc.HauteurPageMm() - kMarge) {
    doc.NouvellePage();
    return 30;
  }
  return y + kLigne;
}

}  // namespace talvo::editions
