#pragma once
// The referee card of a sheet's referee list: what it shows for an entry, the licence look-up of
// its licence box, the checks of "  enregistrer" and what a saved card writes into the list.
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/types.h"

class TDATA;

namespace talvo {

struct ChampsFiche {
  std::string nom, prenom, licence;
  int grade = 0;    // index in LibellesGrades(): 0 "sans"
  int gradeJA = 0;  // index in LibellesGradesJA(): 0 "sans"
  int verso = 0;    // 0 "non", 1 "oui", -1 no choice (a player)
};

int IndexGrade(const std::string& grade);      // 0 when empty or no grade
int IndexGradeJA(const std::string& gradeJA);  // 0 when empty or no grade
// A new card ("sans", "sans", "non") or the card of an entry.
ChampsFiche ChampsNouvelleFiche();
ChampsFiche ChampsDeLEntree(const typeArbitre& a);
// Choosing a grade or a JA grade: the back follows the referee grade.
void ChoisirGrade(ChampsFiche& c, int grade);
// Enter in the licence box: the binder's registered licensees, then the server when connected.
bool RechercherLicenceFiche(TDATA& d, ChampsFiche& c, const ContexteRecherche& r);
// The save checks in order; the first refusal is warned and false returned.
bool ControlerFiche(TDATA& d, const ChampsFiche& c);
// A saved card: appended (index < 0) or written into entry index.
void EnregistrerFiche(std::vector<typeArbitre>& liste, int index, const ChampsFiche& c);

}  // namespace talvo
