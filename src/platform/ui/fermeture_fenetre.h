#pragma once
// How a window is left: Échap and the title bar's close button do what its abandon or "Fermer"
// button does, and nothing more (no save). The window gets the frame's close button.
#include <functional>

class QAbstractButton;
class QWidget;

namespace talvo {

// Échap and the close request of `fenetre` click `bouton` (nothing happens while it is disabled).
void FermerCommeBouton(QWidget& fenetre, QAbstractButton& bouton);
// The same with the window's own abandon. The window is left when the abandon hid it; when it is
// still shown afterwards (the abandon asked and the user stayed), the close request is refused.
// `echapSeulement`: the close request is left to the window (one that closes itself through it).
void FermerPar(QWidget& fenetre, std::function<void()> abandon, bool echapSeulement = false);

}  // namespace talvo
