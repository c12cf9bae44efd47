/*
 * Answers the platform's requests for monitors, beep, function keys and screen copies through Qt's
 * application objects. The function keys a window takes travel as a dynamic property, written by
 * one function and read back by another, so no window subclass is needed.
 */
#include "platform/ui/ecrans_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace talvo {

std::vector<Ecran> EcransQt::Liste() const {
  std::vector<Ecran> v;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect g = s->geometry();
    v.push_back({g.left(), g.top(), g.width(), g.height()});
  }
  return v;
}

void SonnerieQt::Bip() { QApplication::beep(); }

void PosteTouchesQt::Poster(ToucheFonction t) {
  QObject* cible = QApplication::focusWidget();
  if (!cible) cible = QApplication::activeWindow();
  if (!cible) cible = qApp;
  const int touche = t == ToucheFonction::F5 ? Qt::Key_F5 : Qt::Key_F7;
  // The event queue takes ownership of the event, hence the new; the key is handled after this
  // call returns.
  QCoreApplication::postEvent(cible, new QKeyEvent(QEvent::KeyPress, touche, Qt::NoModifier));
}

void TouchesDeLaFenetre(QWidget& fenetre, std::initializer_list<int> touches) {
  QVariantList l;
  for (int t : touches) l << t;
  fenetre.setProperty("touchesFonction", l);
}

// A window without the property gives an empty list, hence false.
bool FenetrePrendTouche(const QWidget& fenetre, int touche) {
  return fenetre.property("touchesFonction").toList().contains(QVariant(touche));
}

// grabWindow counts from the screen's own corner: on a screen starting at x = 1920, gauche 1920
// becomes 0.
QPixmap CopieEcran(const Ecran& e) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().contains(QPoint(e.gauche, e.haut)))
      return s->grabWindow(0, e.gauche - s->geometry().left(), e.haut - s->geometry().top(), e.largeur,
                           e.hauteur);
  return {};
}

}  // namespace talvo
