#pragma once
// Small pieces shared by the windows of the server exchange.
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvo {

// The window's background, 0xRRGGBB.
void Fond(QWidget* w, uint32_t rgb);
// A bold banner on a colour (text in code page 1252 after cp()).
QLabel* Bandeau(QWidget* parent, const char* texteUtf8, uint32_t fond);
QLineEdit* Saisie(QWidget* parent, const char* nom, bool lecture = false);
// The busy cursor of the exchanges: on (true) or back to the one before.
void CurseurOccupe(bool oui);
QPushButton* BoutonServeur(QWidget* parent, const char* nom, const char* texteUtf8,
                           const char* bulleUtf8 = "");

}  // namespace talvo
