#pragma once
// The system's printer (or a PDF file) behind a document: each page goes out with its own paper and
// orientation through the same drawing as the preview. Every job gets a printer of its own, set up
// from the choices the user made in the printer dialogs, so that a failed job leaves nothing behind.
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "editions/document.h"

class QWidget;

namespace talvo::editions {

// What the user chose in the printer dialogs, kept for the whole run.
struct ChoixImprimante {
  QString imprimante;        // printer name; empty: the system's default printer
  bool versFichier = false;  // print to a PDF file
  QString fichier;           // that file; empty: the print dialog asks for it at the next job
  QString dossierPdf;        // the folder the print dialog offers that file in, under the document's name
  QPrinter::ColorMode couleur = QPrinter::Color;
  // Paper, orientation and margins of the page set-up; nothing: each page's own, no margin.
  std::optional<QPageLayout> miseEnPage;
};

// A printer in a clean state set up from the choices.
std::unique_ptr<QPrinter> NouvelleImprimante(const ChoixImprimante& c);
// The choices read back from a printer a dialog has set (the page set-up only with miseEnPage).
void RetenirChoix(const QPrinter& p, ChoixImprimante& c, bool miseEnPage);

// The system's print dialog on the printer (normal cursor while it is open); false when cancelled.
bool DialogueImpression(QPrinter& p, QWidget* parent);

class ImprimanteQt : public Imprimante {
 public:
  // `demanderSortie` is the print dialog shown on the job's printer when the output file must be
  // asked again, or when no printer is installed (it offers printing to a file); false when
  // cancelled (nothing: cancelled).
  explicit ImprimanteQt(ChoixImprimante& choix, std::function<bool(QPrinter&)> demanderSortie = {})
      : choix_(choix), demanderSortie_(std::move(demanderSortie)) {}
  ResultatImpression Imprimer(const DocumentApercu& doc, int de, int a, int echelle,
                              const std::function<void(int, int)>& progression) override;

 private:
  ChoixImprimante& choix_;
  std::function<bool(QPrinter&)> demanderSortie_;
};

}  // namespace talvo::editions
