/*
 * Shows a small fixed-size waiting box while a caller's function runs on the same thread. Pendant
 * centres the box on its parent, paints it, runs the work, fills the bar and hides the box; an
 * event filter on the whole application hides it earlier if another window is shown.
 */
#include "brackets/ui/BoitePatience.h"

#include <QApplication>
#include <QEvent>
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
  // Needs the fixed size set above: 300 * 8 / 10 gives 240 pixels.
  barre->setFixedWidth(width() * 8 / 10);
  v->addWidget(barre, 0, Qt::AlignHCenter);
}

namespace {

// Hides the box as soon as another window opens during the work (a question, a message, a dialog):
// nothing stays above what the user must read or answer.
class SousLesQuestions : public QObject {
 public:
  explicit SousLesQuestions(QWidget* boite) : boite_(boite) { qApp->installEventFilter(this); }
  ~SousLesQuestions() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o != boite_ && o->isWidgetType() &&
        static_cast<QWidget*>(o)->isWindow() && boite_->isVisible())
      boite_->hide();
    return false;
  }

 private:
  QWidget* boite_;
};

}  // namespace

void BoitePatience::Pendant(const std::function<void()>& travail) {
  // Lives until Pendant returns, so the filter is removed even when the work throws.
  const SousLesQuestions garde(this);
  barre->setValue(0);
  if (parentWidget()) {
    const QPoint centre = parentWidget()->mapToGlobal(parentWidget()->rect().center());
    move(centre - rect().center());
  }
  show();
  // The work holds up the event loop, so the box is painted now; clicks and keys stay queued
  // meanwhile.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  travail();
  barre->setValue(barre->maximum());
  hide();
}
