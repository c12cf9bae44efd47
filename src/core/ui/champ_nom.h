#pragma once
// A box that shows a stored surname or first name as a person reads it (core/texte_affiche.h) and
// gives back the stored text while it still shows that, so that a window never rewrites a name it
// only showed ("MüLLER" shown "MÜLLER" stays "MüLLER"); a name typed or changed is read as typed.
#include <string>

class QLineEdit;

void MontrerNom(QLineEdit* e, const std::string& stocke);
void MontrerPrenom(QLineEdit* e, const std::string& stocke);
// The stored text while the box shows it unchanged, else what the box holds.
std::string NomLu(const QLineEdit* e);
