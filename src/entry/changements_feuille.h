#pragma once
// Changes of the current sheet as a whole: swapping team A and team X, and changing the sheet type.
// Both refuse a locked sheet and ask before they touch a signed front.
class TDATA;

namespace talvo {

// What the main window provides to these changes.
class FenetreChangements {
 public:
  virtual ~FenetreChangements() = default;
  virtual void DessinerRectoCourant() = 0;
  // The match header checked and the binder file saved.
  virtual void VerifierCartoucheRencontre() = 0;
  // The sheet-type picker under "Changement de type de feuille"; the chosen code, 0 for none.
  virtual int ChoisirTypeFeuille() = 0;
};

// "Inverser les 2 équipes": team rows and player lines trade places, totals, doubles and every
// score of the sheet are cleared, the returned game sheets become pending, the receiving letter
// flips, the binder is saved. False when refused or abandoned (nothing changed).
bool InverserEquipes(TDATA& d, FenetreChangements& f);

// "Changer de type de feuille": refused on a locked sheet or once points are scored; the players,
// captains, doubles, the refereeing plan's referees, the games and their scores are cleared, the
// clubs and team numbers stay. False when refused or abandoned (nothing changed).
bool ChangerTypeFeuille(TDATA& d, FenetreChangements& f);

}  // namespace talvo
