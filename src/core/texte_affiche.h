#pragma once
// Texts as pages, prints and screens show them (code page 1252 bytes), never for what is stored or
// compared: those go through the ASCII case changes of core/texte.h.
#include <string>

// Every letter that has a capital in the code page gets it ("Lefèvre" gives "LEFÈVRE", "œ" gives
// "Œ"); ß, µ and the other characters stay. For names drawn, printed or shown in capitals.
std::string MajusculesAccentuees(const std::string& s);
