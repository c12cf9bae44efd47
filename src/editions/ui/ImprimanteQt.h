#pragma once
// The system's printer (or a PDF file) behind a document: each page goes out with its own paper and
// orientation, with no margin, through the same drawing as the preview.
#include "editions/document.h"

class QPrinter;

namespace talvo::editions {

class ImprimanteQt : public Imprimante {
 public:
  explicit ImprimanteQt(QPrinter& imprimante) : imprimante_(imprimante) {}
  ResultatImpression Imprimer(const DocumentApercu& doc, int de, int a, int echelle,
                              const std::function<void(int, int)>& progression) override;

 private:
  QPrinter& imprimante_;
};

}  // namespace talvo::editions
