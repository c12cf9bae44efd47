#pragma once
// Copy of each team's line-up of a multi-match day from the sheet of its first match onto its
// later sheets (doubles translated on a side change, totals emptied), and of the day's first sheet
// header, referee block and back-of-sheet referees onto the others. Locked or signed sheets are
// left alone and listed.
#include <string>
#include <vector>

class TDATA;

namespace talvo {

struct DuplicationPAPMR {
  bool faite = false;                 // false: refused, said through the messages
  std::vector<int> feuilles;          // the day's sheets, in match order
  std::vector<std::string> laissees;  // tab captions of the locked or signed sheets skipped
  int equipesCopiees = 0;             // teams copied onto at least one sheet
};

// Over the plan in use (IdPAPMRCourant, the day file loaded). The binder is saved when done; the
// current sheet is the caller's again.
DuplicationPAPMR DupliquerEquipesPAPMR(TDATA& d);

// A pair of letters of side `de` turned into the letters of the same ranks on side `vers`; a
// letter without rank becomes a blank. A value of another length is kept.
std::string TraduireDoublePAPMR(const std::string& valeur, int de, int vers, int joueurs, int code);

// A sheet that the day's copies must not change: locked, or with any signature.
bool FeuilleProtegeePAPMR(TDATA& d, int F);

}  // namespace talvo
