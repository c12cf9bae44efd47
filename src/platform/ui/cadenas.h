#pragma once
// The padlock of a locked sheet (and the open one of an unlocked sheet) in the sheet lists, drawn
// rather than written: the desktop's fonts seldom hold the padlock characters.
#include <QPixmap>

namespace talvo {

const QPixmap& CadenasFerme();
const QPixmap& CadenasOuvert();

}  // namespace talvo
