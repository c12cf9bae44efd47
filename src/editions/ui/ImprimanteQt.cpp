#include "editions/ui/ImprimanteQt.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace talvo::editions {

namespace {

QPageSize::PageSizeId TaillePapier(Papier p) {
  switch (p) {
    case Papier::A5:
      return QPageSize::A5;
    case Papier::A6:
      return QPageSize::A6;
    case Papier::A3:
      return QPageSize::A3;
    case Papier::A4:
      break;
  }
  return QPageSize::A4;
}

}  // namespace

ResultatImpression ImprimanteQt::Imprimer(const DocumentApercu& doc, int de, int a, int echelle,
                                          const std::function<void(int, int)>& progression) {
  // the next job asks for its own copies
  struct UneCopie {
    QPrinter& p;
    ~UneCopie() { p.setCopyCount(1); }
  } apres{imprimante_};
  ResultatImpression r;
  de = std::max(de, 1);
  a = std::min(a, doc.NombrePages());
  if (de > a) return r;
  const int total = a - de + 1;
  r.copies = std::max(doc.copies, 1);
  r.duplex = doc.duplex;
  imprimante_.setCopyCount(r.copies);
  imprimante_.setDuplex(doc.duplex ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
  imprimante_.setFullPage(true);
  auto mise = [&](int page) {
    return QPageLayout(QPageSize(TaillePapier(doc.PapierPage(page))),
                       doc.PaysagePage(page) ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  };
  imprimante_.setPageLayout(mise(de));
  QPainter peintre;
  if (!peintre.begin(&imprimante_)) return r;
  const double facteur = (echelle > 0 ? echelle : 100) / 100.0;
  for (int page = de; page <= a; ++page) {
    if (page > de) {
      imprimante_.setPageLayout(mise(page));
      imprimante_.newPage();
    }
    peintre.save();
    peintre.scale(facteur, facteur);
    dessin::CanevasPeintre c(peintre);
    doc.Dessiner(page, c);
    peintre.restore();
    ++r.pages;
    if (progression) progression(r.pages, total);
  }
  peintre.end();
  return r;
}

}  // namespace talvo::editions
