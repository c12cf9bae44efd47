#pragma once
// Documents printed on a PDF printer and read back page by page.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "drawing/lecture_pdf.h"
#include "editions/document.h"

namespace talvo::test {

// A printer writing a PDF file in a temporary folder.
struct ImprimantePDF {
  QTemporaryDir dossier;
  QPrinter imprimante{QPrinter::HighResolution};
  ImprimantePDF() {
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath("sortie.pdf"));
  }
  std::vector<PagePDF> Pages() const {
    QFile f(dossier.filePath("sortie.pdf"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return LirePDF(f.readAll());
  }
};

inline std::vector<PagePDF> PagesDocument(const editions::DocumentApercu& doc) {
  ImprimantePDF p;
  doc.Imprimer(p.imprimante, 1, doc.NombrePages());
  return p.Pages();
}

inline bool Paysage(const PagePDF& p) { return p.largeur > p.hauteur; }

}  // namespace talvo::test
