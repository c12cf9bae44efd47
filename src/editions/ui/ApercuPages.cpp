/*
 * Draws the document's current page into an image sized from the paper and the zoom, then shows it
 * in a label inside the scroll area. The document is held by reference and must outlive the
 * widget, which draws nothing until Rafraichir is called.
 */
#include "editions/ui/ApercuPages.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "drawing/canevas.h"
#include "editions/document.h"

ApercuPages::ApercuPages(talvo::editions::DocumentApercu& doc, QWidget* parent)
    : QScrollArea(parent), doc_(doc), page_(new QLabel) {
  setBackgroundRole(QPalette::Dark);
  setAlignment(Qt::AlignCenter);
  page_->setAlignment(Qt::AlignCenter);
  // The scroll area takes ownership of the label. As it does not resize it, Rafraichir has to give
  // it the image's size for the scroll bars to follow.
  setWidget(page_);
  setWidgetResizable(false);
}

void ApercuPages::Rafraichir() {
  const int n = doc_.PageCourante();
  if (n == 0) {
    image_ = QImage();
    page_->setPixmap(QPixmap());
    page_->resize(1, 1);
    return;
  }
  const bool paysage = doc_.PaysagePage(n);
  const auto papier = doc_.PapierPage(n);
  // At 100 %, paper 210 mm wide gives 210 / 25.4 * 96 = 794 pixels. The minimum of 1 avoids a null
  // image, which cannot be painted.
  const double dpi = 96.0 * doc_.Zoom() / 100.0;
  const int l = std::max(
      1, static_cast<int>(std::lround(talvo::editions::LargeurPapier(papier, paysage) / 25.4 * dpi)));
  const int h = std::max(
      1, static_cast<int>(std::lround(talvo::editions::HauteurPapier(papier, paysage) / 25.4 * dpi)));
  image_ = QImage(l, h, QImage::Format_RGB32);
  // The resolution follows the zoom, so fonts sized in points grow with the page.
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image_.fill(Qt::white);
  {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    talvo::dessin::CanevasPeintre c(p);
    doc_.Dessiner(n, c);
  }
  page_->setPixmap(QPixmap::fromImage(image_));
  page_->resize(image_.size());
}
