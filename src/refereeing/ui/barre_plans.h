#pragma once
// A tool button of the plan windows' bars: its name, hint and theme icon (a style icon when the
// theme has none).
#include <QStyle>

class QToolBar;
class QToolButton;

QToolButton* BoutonPlans(QToolBar* barre, const char* nom, const char* bulleUtf8, const char* icone,
                         QStyle::StandardPixmap secours);
