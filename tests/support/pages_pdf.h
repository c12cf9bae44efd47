#pragma once
// Documents printed on a PDF printer and read back page by page.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "editions/document.h"
#include "editions/ui/ImprimanteQt.h"
#include "support/lecture_pdf.h"

namespace talvo::test {

// A printer writing a PDF file in a temporary folder.
struct ImprimantePDF {
  QTemporaryDir dossier;
  QPrinter imprimante{QPrinter::HighResolution};
  editions::ImprimanteQt sortie{imprimante};  // what a print job is given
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
  p.sortie.Imprimer(doc, 1, doc.NombrePages(), 100, {});
  return p.Pages();
}

inline bool Paysage(const PagePDF& p) { return p.largeur > p.hauteur; }

}  // namespace talvo::test
