#pragma once
// Small input pieces the settings windows share: a titled group of radio choices, and a number
// box that takes only the keys its window accepts.
#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace talvo {

// A box titled titreUtf8 holding one radio button per text, ids from 0, named nom_0, nom_1...;
// the box is given back in boite.
QButtonGroup* GroupeChoix(QWidget* parent, const char* nom, const char* titreUtf8,
                          std::initializer_list<const char*> textesUtf8, QGroupBox*& boite);
// Button i checked, or none when i is below 0.
void CocherChoix(QButtonGroup* g, int i);

// Keys a number box accepts: backspace, "-" and the digits (from "1" when zero is refused), select
// all, copy, cut, undo, and the keys that type nothing (moves, Suppr, Tab, Échap); a paste is refused.
void FiltrerChiffres(QLineEdit* e, bool sansZero = false);

}  // namespace talvo
