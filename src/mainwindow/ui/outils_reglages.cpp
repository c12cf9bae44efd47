#include "mainwindow/ui/outils_reglages.h"

#include <QKeyEvent>

#include "mainwindow/ui/icones_theme.h"

namespace talvo {

namespace {

class FiltreChiffres : public QObject {
 public:
  FiltreChiffres(QObject* parent, bool sansZero) : QObject(parent), sansZero_(sansZero) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return ||
        k->key() == Qt::Key_Enter)
      return false;
    if (t == "-") return false;
    if (t.size() == 1 && t[0] >= QChar(sansZero_ ? '1' : '0') && t[0] <= QChar('9')) return false;
    return true;  // dropped
  }

 private:
  bool sansZero_;
};

}  // namespace

QToolButton* BoutonOutil(QWidget* parent, const char* nom, const char* icone, const char* texteUtf8) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texteUtf8));
  b->setToolTip(b->text());
  if (icone && *icone) b->setIcon(Icone(icone, FondIcone::Clair));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

void FiltrerChiffres(QLineEdit* e, bool sansZero) { e->installEventFilter(new FiltreChiffres(e, sansZero)); }

}  // namespace talvo
