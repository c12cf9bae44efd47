#include "editions/ui/ImprimanteQt.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/fichiers.h"
#include "core/texte.h"
#include "platform/paths.h"
#include "platform/ui/texte_ecran.h"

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

// The file the print dialog offers: the document's name in the folder (made if need be).
void ProposerFichier(QPrinter& p, const QString& dossier, const std::string& nom) {
  const std::string base = NomFichierValide(Rogner(nom));
  const std::filesystem::path d = CheminSaisi(dossier);
  std::error_code ec;
  std::filesystem::create_directories(d, ec);
  p.setDocName(TexteEcran(nom));
  p.setOutputFileName(
      CheminEcran(d / CheminSysteme(NomFichierSur((base.empty() ? "TALVO" : base) + ".pdf"))));
}

}  // namespace

std::unique_ptr<QPrinter> NouvelleImprimante(const ChoixImprimante& c) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!c.imprimante.isEmpty()) p->setPrinterName(c.imprimante);
  if (c.versFichier) {
    p->setOutputFormat(QPrinter::PdfFormat);
    if (!c.fichier.isEmpty()) p->setOutputFileName(c.fichier);
  }
  p->setColorMode(c.couleur);
  if (c.miseEnPage) p->setPageLayout(*c.miseEnPage);
  return p;
}

void RetenirChoix(const QPrinter& p, ChoixImprimante& c, bool miseEnPage) {
  c.versFichier = p.outputFormat() == QPrinter::PdfFormat;
  c.fichier = c.versFichier ? p.outputFileName() : QString();
  if (!c.versFichier) c.imprimante = p.printerName();
  c.couleur = p.colorMode();
  if (miseEnPage) c.miseEnPage = p.pageLayout();
}

bool DialogueImpression(QPrinter& p, QWidget* parent) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  QPrintDialog dialogue(&p, parent);
  const bool ok = dialogue.exec() == QDialog::Accepted;
  QApplication::restoreOverrideCursor();
  return ok;
}

ResultatImpression ImprimanteQt::Imprimer(const DocumentApercu& doc, int de, int a, int echelle,
                                          const std::function<void(int, int)>& progression) {
  ResultatImpression r;
  de = std::max(de, 1);
  a = std::min(a, doc.NombrePages());
  if (de > a) return r;
  const std::unique_ptr<QPrinter> imprimante = NouvelleImprimante(choix_);
  // the system's printer asked and none installed: a PDF file still to be named, asked in the print
  // dialog (a printer chosen by name that is gone refuses the job)
  const bool sansImprimante = choix_.imprimante.isEmpty() &&
                              imprimante->outputFormat() == QPrinter::PdfFormat &&
                              imprimante->outputFileName().isEmpty();
  if ((choix_.versFichier && choix_.fichier.isEmpty()) || (sansImprimante && demanderSortie_)) {
    if (!choix_.dossierPdf.isEmpty()) ProposerFichier(*imprimante, choix_.dossierPdf, doc.nom);
    if (!demanderSortie_ || !demanderSortie_(*imprimante)) {
      r.annule = true;
      return r;
    }
    RetenirChoix(*imprimante, choix_, false);
  }
  // a file is written once: the next job asks for its own rather than write over it
  if (imprimante->outputFormat() == QPrinter::PdfFormat) choix_.fichier.clear();
  const int total = a - de + 1;
  r.copies = std::max(doc.copies, 1);
  r.duplex = doc.duplex;
  imprimante->setCopyCount(r.copies);
  imprimante->setDuplex(doc.duplex ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
  // without a page set-up the drawing starts at the corner of the paper
  imprimante->setFullPage(!choix_.miseEnPage);
  auto mise = [&](int page) {
    QPageSize taille(TaillePapier(doc.PapierPage(page)));
    QMarginsF marges;
    if (choix_.miseEnPage) {
      // the paper chosen replaces the usual one; a page laid out for another paper keeps it
      if (doc.PapierPage(page) == Papier::A4) taille = choix_.miseEnPage->pageSize();
      marges = choix_.miseEnPage->margins(QPageLayout::Millimeter);
    }
    return QPageLayout(taille, doc.PaysagePage(page) ? QPageLayout::Landscape : QPageLayout::Portrait, marges,
                       QPageLayout::Millimeter);
  };
  imprimante->setPageLayout(mise(de));
  QPainter peintre;
  if (!peintre.begin(imprimante.get())) return r;
  const double facteur = (echelle > 0 ? echelle : 100) / 100.0;
  for (int page = de; page <= a; ++page) {
    if (page > de) {
      imprimante->setPageLayout(mise(page));
      if (!imprimante->newPage()) break;
    }
    peintre.save();
    peintre.scale(facteur, facteur);
    dessin::CanevasPeintre c(peintre);
    doc.Dessiner(page, c);
    peintre.restore();
    ++r.pages;
    if (progression) progression(r.pages, total);
  }
  // a job the printer does not take to its end sent nothing
  if (!peintre.end() || r.pages < total) r.pages = 0;
  return r;
}

}  // namespace talvo::editions
