#pragma once
// The page preview: one page drawn through the millimetre canvas at a zoom in percent of its size
// at 96 dpi, on a background colour, with scroll bars.
#include <QImage>
#include <QScrollArea>
#include <functional>

namespace talvo::dessin {
class Canevas;
}

class PageApercu;
class QPainter;

class Apercu : public QScrollArea {
  Q_OBJECT

 public:
  using Dessin = std::function<void(talvo::dessin::Canevas&)>;
  explicit Apercu(QWidget* parent = nullptr);

  // A new page of that size (mm) drawn by the function; redrawn at each zoom.
  void DefinirPage(double largeurMm, double hauteurMm, Dessin dessin);
  void Vider();  // no page
  bool APage() const { return static_cast<bool>(dessin_); }
  double LargeurPageMm() const { return largeurMm_; }
  double HauteurPageMm() const { return hauteurMm_; }

  int Zoom() const { return zoom_; }
  void DefinirZoom(int zoom);
  // The page to the preview's width, kept at its width while the preview is resized (the window
  // maximised after the page is shown) until the next zoom is set.
  void AjusterALaLargeur();
  int AjustementLargeur() const;
  int AjustementHauteur() const;
  void DefinirFond(const QColor& c);
  // The page at the zoom as a picture (empty when none); the widget itself draws only what is seen.
  QImage Image() const;
  QSize TaillePage() const;  // in pixels at the zoom
  void Dessiner(QPainter& p) const;
  // One step of the vertical scroll bar (the mouse wheel over the preview).
  void Defiler(int sens);

 protected:
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Rendre();

  PageApercu* page_;
  Dessin dessin_;
  double largeurMm_ = 297, hauteurMm_ = 210;
  int zoom_ = 100;
  bool suitLargeur_ = false;
};
