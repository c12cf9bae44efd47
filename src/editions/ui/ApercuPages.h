#pragma once
// Preview of a document's pages: the page shown, drawn at the document's zoom (percent of its size
// at 96 dpi) on a grey background, with scroll bars.
#include <QImage>
#include <QScrollArea>

class QLabel;

namespace talvo::editions {
class DocumentApercu;
}

class ApercuPages : public QScrollArea {
  Q_OBJECT

 public:
  explicit ApercuPages(talvo::editions::DocumentApercu& doc, QWidget* parent = nullptr);
  // Draws the document's current page again (after a change of page, zoom or content).
  void Rafraichir();
  const QImage& Image() const { return image_; }

 private:
  talvo::editions::DocumentApercu& doc_;
  QLabel* page_;
  QImage image_;
};
