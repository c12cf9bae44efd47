#pragma once
// The monitors, the beep, posted keys and the desktop copy of the real system.
#include <QPixmap>
#include <initializer_list>

#include "platform/ecrans.h"

class QWidget;

namespace talvo {

// The screens of QGuiApplication, in their order.
class EcransQt : public Ecrans {
 public:
  std::vector<Ecran> Liste() const override;
};

class SonnerieQt : public Sonnerie {
 public:
  void Bip() override;
};

// A key press (down only) sent to the window that has the focus, else to the active one.
class PosteTouchesQt : public PosteTouches {
 public:
  void Poster(ToucheFonction t) override;
};

// Function keys (Qt key codes) that a window other than the main window answers with the main
// window's command, because it offers them itself (its panel posts them).
void TouchesDeLaFenetre(QWidget& fenetre, std::initializer_list<int> touches);
bool FenetrePrendTouche(const QWidget& fenetre, int touche);

// The whole area of a monitor copied from the desktop; an empty picture when it cannot be read.
QPixmap CopieEcran(const Ecran& e);

}  // namespace talvo
