#pragma once
// The monitors of the machine and what the public screens ask of the system beside them: a copy
// of one monitor's desktop, the default beep and a key press posted to the application. Real
// implementations live in platform/ui; tests give their own.
#include <cstdint>
#include <vector>

namespace talvo {

// A monitor, in screen pixels.
struct Ecran {
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

// The monitors of the machine (the real screens, or a test's).
class Ecrans {
 public:
  virtual ~Ecrans() = default;
  virtual std::vector<Ecran> Liste() const = 0;
};

// The default beep of the system.
class Sonnerie {
 public:
  virtual ~Sonnerie() = default;
  virtual void Bip() = 0;
};

// Function keys posted to the application (key down only), as if pressed.
enum class ToucheFonction { F5, F7 };
class PosteTouches {
 public:
  virtual ~PosteTouches() = default;
  virtual void Poster(ToucheFonction t) = 0;
};

}  // namespace talvo
