#pragma once
// Drawing or measuring the text of a rich-text control on any painter.
#include <QRect>

class QPainter;
class QTextEdit;

// Drawing: lays the characters premier to dernier (dernier excluded, -1 for the end) of the control's
// text out at the width of rect and paints the lines that fit in its height into rect.
// Measuring (dessiner false): rect becomes (0, 0, control width, control height), the whole text is
// laid out and rect.bottom() - rect.top() becomes the height of the lines that fit.
// Either way the result is the index of the first character that did not fit (the end of the range
// when everything fits). Nothing is changed in the control.
int DessinerRichEdit(QPainter* canevas, int premier, int dernier, bool dessiner, QRect& rect,
                     const QTextEdit& controle);
