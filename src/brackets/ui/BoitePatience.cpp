#include "brackets/ui/BoitePatience.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

BoitePatience::BoitePatience(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("BoitePatience");
  setFrameShape(QFrame::Box);
  setFixedSize(300, 90);
  auto* v = new QVBoxLayout(this);
  auto* texte = new QLabel("SVP Patience!", this);
  texte->setAlignment(Qt::AlignCenter);
  v->addWidget(texte);
  barre = new QProgressBar(this);
  barre->setRange(0, 200);
  barre->setTextVisible(false);
  barre->setFixedWidth(width() * 8 / 10);
  v->addWidget(barre, 0, Qt::AlignHCenter);
}

void BoitePatience::Pendant(const std::function<void()>& travail) {
  barre->setValue(0);
  if (parentWidget()) {
    const QPoint centre = parentWidget()->mapToGlobal(parentWidget()->rect().center());
    move(centre - rect().center());
  }
  show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  travail();
  barre->setValue(barre->maximum());
  hide();
}
