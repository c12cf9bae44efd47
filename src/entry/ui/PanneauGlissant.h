#pragma once
// A panel the user drags with the mouse (the automatic drag of the placement windows): it follows
// the pointer inside its window while the left button is held, and tells where it was let go.
#include <QLabel>
#include <QPoint>

class PanneauGlissant : public QLabel {
  Q_OBJECT
 public:
  explicit PanneauGlissant(QWidget* parent = nullptr);
  int Tag = -1;

 signals:
  // Let go at this point of the window (the panel's parent); the window decides where it lands.
  void depose(QPoint dansFenetre);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool glisse_ = false;
  QPoint prise_;   // where the panel was taken, in its own coordinates
  QPoint depart_;  // its place before the drag
};

// A panel that takes drops: the placement windows test their targets with Contient.
bool Contient(const QWidget* cible, const QWidget* fenetre, QPoint dansFenetre);
