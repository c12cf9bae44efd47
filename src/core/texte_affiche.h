#pragma once
// Texts as pages, prints and screens show them (code page 1252 bytes), never for what is stored:
// that goes through the ASCII case changes of core/texte.h. A typed text compared with stored
// names is brought to the shown form on both sides.
#include <string>

// Every letter that has a capital in the code page gets it ("Lefèvre" gives "LEFÈVRE", "œ" gives
// "Œ"); ß, µ and the other characters stay. For names drawn, printed or shown in capitals.
std::string MajusculesAccentuees(const std::string& s);
// The reverse: every capital of the code page in lower case ("ÉLODIE" gives "élodie").
std::string MinusculesAccentuees(const std::string& s);

// A person's surname as it is shown, printed or exported to a person: the stored doubled quotes
// made single and every letter in capitals, accented ones too ("LEFèVRE" gives "LEFÈVRE",
// "D''ARTAGNAN" gives "D'ARTAGNAN"). A typed name compared with stored names goes through it on
// both sides.
std::string NomPersonneAffiche(const std::string& nom);
// A first name as it is shown: doubled quotes made single, the first letter of each word and of
// each part of a hyphenated name a capital, the others lower case, accented letters too
// ("élodie" gives "Élodie", "JEAN-PAUL" gives "Jean-Paul").
std::string PrenomAffiche(const std::string& prenom);
// "NOM Prénom" of the two above, trimmed (empty when both are).
std::string NomPrenomAffiches(const std::string& nom, const std::string& prenom);
