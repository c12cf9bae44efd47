#pragma once
// The drawing surface of the signature pad: a white picture the size of the widget on which the
// mouse, or a pen tablet, draws in black with a 6-pixel pen while a button is held.
#include <QImage>
#include <QPoint>
#include <QWidget>

class SurfaceSignature : public QWidget {
  Q_OBJECT

 public:
  explicit SurfaceSignature(QWidget* parent = nullptr);

  const QImage& Image() const { return image_; }
  // All white again, the pen back at (0, 0).
  void Effacer();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void tabletEvent(QTabletEvent* e) override;

 private:
  void Poser(QPoint p);
  void Tracer(QPoint p);
  void Lever(QPoint p);

  QImage image_;
  QPoint plume_;
  bool dessin_ = false;
};
