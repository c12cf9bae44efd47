#include "drawing/canevas_pdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

int MmVersPixels(int mm) {
  return static_cast<int>(static_cast<long long>(DocumentPDF::Resolution) * mm * 10 / 254);
}
int PixelsVersMm(int pixels) {
  return static_cast<int>(static_cast<long long>(pixels) * 254 / (10 * DocumentPDF::Resolution));
}

DocumentPDF::DocumentPDF(std::string titre) : titre_(std::move(titre)), tampon_(&octets_) {}

DocumentPDF::~DocumentPDF() {
  if (peintre_ && peintre_->isActive()) peintre_->end();
}

void DocumentPDF::NouvellePage(bool paysage) {
  const QPageLayout mise(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  if (!writer_) {
    tampon_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&tampon_);
    writer_->setResolution(Resolution);
    writer_->setTitle(VersQt(titre_));
    writer_->setCreator(QStringLiteral("TALVO"));
    writer_->setPageLayout(mise);
    peintre_ = std::make_unique<QPainter>(writer_.get());
    peintre_->setRenderHint(QPainter::Antialiasing);
    canevas_ = std::make_unique<CanevasPeintre>(*peintre_, true);
  } else {
    writer_->setPageLayout(mise);
    writer_->newPage();
    // a new page starts with the canvas state of a new page
    canevas_ = std::make_unique<CanevasPeintre>(*peintre_, true);
  }
  ++pages_;
}

Canevas& DocumentPDF::Page() {
  if (!canevas_) NouvellePage(true);
  return *canevas_;
}

Status DocumentPDF::Terminer(QByteArray& octets) {
  if (!peintre_) return Status::Fail(cp("Le document PDF n'a aucune page."));
  if (!fini_) {
    fini_ = true;
    canevas_.reset();
    if (!peintre_->end()) return Status::Fail(cp("Le document PDF n'a pas pu être produit."));
    writer_.reset();
    tampon_.close();
  }
  octets = octets_;
  return Status::Ok();
}

Status DocumentPDF::Enregistrer(const std::filesystem::path& chemin) {
  // an old file at the target must never be taken for this document
  std::error_code ec;
  if (std::filesystem::exists(chemin, ec) && !std::filesystem::remove(chemin, ec))
    return Status::Fail(cp("Impossible de remplacer le fichier ") + chemin.string() + " : " + ec.message());
  QByteArray octets;
  Status s = Terminer(octets);
  if (!s) return s;
  return EcrireFichierAtomique(chemin,
                               std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

}  // namespace talvo::dessin
