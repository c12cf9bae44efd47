#pragma once
// The plan windows' shared pieces: the colour marks of the plans, and a tool button of their bars
// (its name, hint and theme icon; a style icon when the theme has none).
#include <QColor>
#include <QStyle>

class QToolBar;
class QToolButton;

// The colour mark k (0 to 10) of a plan.
QColor CouleurMarquePAPMR(int k);

QToolButton* BoutonPlans(QToolBar* barre, const char* nom, const char* bulleUtf8, const char* icone,
                         QStyle::StandardPixmap secours);
// The button shows its caption beside its icon.
void AvecLegende(QToolButton* b, const char* legendeUtf8);
