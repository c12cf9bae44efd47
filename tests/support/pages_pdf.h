#pragma once
// Documents printed on a PDF printer and read back page by page.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "editions/document.h"
#include "editions/ui/ImprimanteQt.h"
#include "support/lecture_pdf.h"

namespace talvo::test {

// A printer writing a PDF file in a temporary folder; each job's print dialog names that file again.
struct ImprimantePDF {
  QTemporaryDir dossier;
  editions::ChoixImprimante choix;
  int demandes = 0;  // print dialogs shown for the output file
  editions::ImprimanteQt sortie{choix, [this](QPrinter& p) {
                                  ++demandes;
                                  p.setOutputFileName(dossier.filePath("sortie.pdf"));
                                  return true;
                                }};  // what a print job is given
  ImprimantePDF() {
    choix.versFichier = true;
    choix.fichier = dossier.filePath("sortie.pdf");
  }
  // The printer the next job starts from.
  std::unique_ptr<QPrinter> Prochaine() const { return editions::NouvelleImprimante(choix); }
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

// The file is a sound PDF for qpdf (no error, no warning).
inline bool PdfValide(const QString& chemin) {
  return QFile::exists(chemin) &&
         std::system(("qpdf --check '" + chemin.toStdString() + "' >/dev/null 2>&1").c_str()) == 0;
}

inline bool Paysage(const PagePDF& p) { return p.largeur > p.hauteur; }

}  // namespace talvo::test
