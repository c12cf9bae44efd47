/*
 * Turns Escape, and the window's close request unless echapSeulement is set, into one abandon
 * action. A filter owned by the window catches both events and runs the action, which may hide,
 * close or delete the window. Whether the window is still visible afterwards decides the fate of
 * the close request.
 */
#include "platform/ui/fermeture_fenetre.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace talvo {

namespace {

class FiltreFermeture : public QObject {
 public:
  FiltreFermeture(QWidget& fenetre, std::function<void()> abandon, bool echapSeulement)
      : QObject(&fenetre), fenetre_(fenetre), abandon_(std::move(abandon)), echapSeulement_(echapSeulement) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // While the action runs, events pass untouched, so a close() it calls does not start the
    // action again.
    if (o != &fenetre_ || enCours_) return false;
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
      Abandonner();
      return true;
    }
    if (e->type() == QEvent::Close && !echapSeulement_) {
      if (!fenetre_.isVisible()) return false;
      QPointer<QWidget> garde(&fenetre_);
      Abandonner();
      // Still visible means the action kept the window open, so the close is refused; garde is
      // tested first because the window may be gone.
      if (garde && fenetre_.isVisible())
        e->ignore();
      else
        e->accept();
      return true;
    }
    return false;
  }

 private:
  void Abandonner() {
    // The filter dies with its window, so enCours_ is reset only if both outlived the action.
    QPointer<QObject> garde(this);
    enCours_ = true;
    abandon_();
    if (garde) enCours_ = false;
  }

  QWidget& fenetre_;
  std::function<void()> abandon_;
  bool echapSeulement_;
  bool enCours_ = false;  // the abandon may close the window itself
};

}  // namespace

void FermerPar(QWidget& fenetre, std::function<void()> abandon, bool echapSeulement) {
  if (fenetre.isWindow() || fenetre.windowFlags().testFlag(Qt::Window)) {
    Qt::WindowFlags f = fenetre.windowFlags();
    if (f.testFlag(Qt::CustomizeWindowHint))
      f |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    // setWindowFlags hides the window, so its visibility is read beforehand.
    const bool visible = fenetre.isVisible();
    fenetre.setWindowFlags(f);
    if (visible) fenetre.show();
  }
  fenetre.installEventFilter(new FiltreFermeture(fenetre, std::move(abandon), echapSeulement));
}

void FermerCommeBouton(QWidget& fenetre, QAbstractButton& bouton) {
  QPointer<QAbstractButton> b(&bouton);
  FermerPar(fenetre, [b] {
    // With the button disabled or deleted nothing happens, and the window stays open.
    if (b && b->isEnabled()) b->click();
  });
}

}  // namespace talvo
