#pragma once
// Small pieces the settings windows share: a tool button named and captioned as the window's
// tool bar shows it, and a number box that takes only what its window accepts.
#include <QLineEdit>
#include <QString>
#include <QToolButton>

class QLayout;

namespace talvo {

// A tool button with its picture, its text under it and the same text as hint.
QToolButton* BoutonOutil(QWidget* parent, const char* nom, const char* icone, const char* texteUtf8);

// Keys a number box accepts: backspace, "-" and the digits (from "1" when zero is refused).
void FiltrerChiffres(QLineEdit* e, bool sansZero = false);

}  // namespace talvo
