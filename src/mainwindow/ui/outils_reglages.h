#pragma once
// Small pieces the settings windows share: a tool button named and captioned as the window's
// tool bar shows it (and, through choix_saisies.h, the number box filter).
#include <QLineEdit>
#include <QString>
#include <QToolButton>

#include "platform/ui/choix_saisies.h"

class QLayout;

namespace talvo {

// A tool button with its picture, its text under it and the same text as hint.
QToolButton* BoutonOutilReglage(QWidget* parent, const char* nom, const char* icone, const char* texteUtf8);

}  // namespace talvo
