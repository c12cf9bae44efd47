#pragma once
// Documents of the print window that list rather than draw a sheet: the sheet codes of the
// catalogue, the blank list of non-playing referees, the recapitulation of team compositions over
// chosen sheets, the composition rules of an organism and the referee's expense sheet. Each clears
// the document and sets it up; the copies are the caller's.
#include <string>
#include <vector>

#include "drawing/frais_pdf.h"
#include "editions/document.h"

class TDATA;

namespace talvo::editions {

void EditerListeCodesFeuilles(TDATA& d, DocumentApercu& doc);
void EditerListeArbitresNonJoueurs(TDATA& d, DocumentApercu& doc);

// Rows of the recapitulation (titles first) for the keys "club sheet", in club, team, division and
// pool order. The current sheet changes: the caller makes its own current again.
GrilleTextes GrilleRecapitulatifCompositions(TDATA& d, const std::vector<std::string>& cles);
// Landscape grid with its captions: the binder's name and today at the left, the page count at the right.
void EditerRecapitulatifCompositions(TDATA& d, DocumentApercu& doc, const std::vector<std::string>& cles);

// The printed lines of the rules of an organism, in rule order (the title excluded).
struct LigneRegle {
  std::string texte;  // empty: the blank line between two rules
  bool gras = false;
};
std::vector<LigneRegle> LignesReglesComposition(TDATA& d, const std::string& codeOrga);
void EditerReglesComposition(TDATA& d, DocumentApercu& doc, const std::string& codeOrga);

// Level line of the expense sheet under its title.
std::string NiveauFeuilleDeFrais(const std::string& niveau, const std::string& titre);
// Two copies of the expense sheet of the current sheet on one portrait page.
void EditerFeuilleDeFrais(TDATA& d, DocumentApercu& doc, const dessin::TextesFrais& t);

}  // namespace talvo::editions
