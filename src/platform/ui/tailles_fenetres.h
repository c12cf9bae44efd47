#pragma once
// Sizes that let a window be read whole: its caption in the title bar, its content on the screen.
#include <QSize>

class QWidget;

namespace talvo {

// Width a window needs so that the title bar shows its whole caption beside the frame's buttons.
int LargeurLegende(const QWidget& fenetre);

// `voulue` made no larger than the screen room of the window (of the primary screen when it has none).
QSize TailleDansEcran(QSize voulue, const QWidget& fenetre);

// The window over the whole screen room of its screen, with or without a window manager.
void Maximiser(QWidget& fenetre);

}  // namespace talvo
