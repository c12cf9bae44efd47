#pragma once
// The monitors, the beep, posted keys and the desktop copy of the real system.
#include <QPixmap>

#include "platform/ecrans.h"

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

// The whole area of a monitor copied from the desktop; an empty picture when it cannot be read.
QPixmap CopieEcran(const Ecran& e);

}  // namespace talvo
