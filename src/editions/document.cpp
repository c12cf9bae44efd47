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

}  // namespace

double LargeurPapier(Papier p, bool paysage) {
  const QSizeF s = Dimensions(p);
  return paysage ? s.height() : s.width();
}

double HauteurPapier(Papier p, bool paysage) {
  const QSizeF s = Dimensions(p);
  return paysage ? s.width() : s.height();
}

void CanevasPage::FaireImage(const QImage& image, const QRectF& r, const std::string& nom) {
  images.push_back(image);
  CanevasEnregistreur::FaireImage(image, r, nom);
}

DocumentApercu::DocumentApercu() = default;

void DocumentApercu::Effacer() {
  pages_.clear();
  courante_ = 0;
}

void DocumentApercu::FinMiseAJour() {
  if (miseAJour_ > 0) --miseAJour_;
  if (miseAJour_ == 0 && SurMiseAJour) SurMiseAJour();
}

void DocumentApercu::DefinirPapier(Papier p) {
  papier_ = p;
  if (!pages_.empty()) pages_.back().papier = p;
}

void DocumentApercu::DefinirOrientation(bool paysage) {
  paysage_ = paysage;
  if (!pages_.empty()) pages_.back().paysage = paysage;
}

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
  static const std::vector<dessin::Operation> aucune;
  if (page < 1 || page > NombrePages()) return aucune;
  return pages_[static_cast<size_t>(page - 1)].canevas->ops;
}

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
}

void DocumentApercu::AllerPage(int page) {
  if (pages_.empty()) {
    courante_ = 0;
    return;
  }
  courante_ = std::clamp(page, 1, NombrePages());
}

void DocumentApercu::ZoomPlus() { zoom_ = std::min(kZoomMax, zoom_ + kPasZoom); }
void DocumentApercu::ZoomMoins() { zoom_ = std::max(kZoomMin, zoom_ - kPasZoom); }

double LigneSuivante(DocumentApercu& doc, double y) {
  if (y + 6 > doc.HauteurPageMm()) {
    doc.NouvellePage();
    return 30;
  }
  return y + 6;
}

}  // namespace talvo::editions
