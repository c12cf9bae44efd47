#pragma once
// Locking a sheet: the check list shown before (games entered, signatures, referee block, umpires
// on the back, match date), the lock itself, and the lock command with its question when only one
// team is entered.
#include <functional>
#include <string>

class TDATA;

namespace talvo {

// One line of the check list: its text and its mark (green when satisfied, else red).
struct LigneBlocage {
  std::string texte;
  bool vert = false;
};

struct ControleBlocage {
  std::string rencontre;  // tab name of the sheet
  LigneBlocage saisie, signatures, ja, arbitres;
  std::string apresScoreAcquis;  // "n partie(s) après le score acquis"; empty: hidden
  std::string dateTheorique, dateRencontre, aujourdhui;
  bool dateConforme = false;  // the sheet is dated yesterday before 08:00, today after
};

// The check list of the current sheet (code page 1252 texts); "today" from the data store's clock.
ControleBlocage ControlerBlocageFeuille(TDATA& d);

// "Bloquer la feuille" of the check list: VERROU 1, the sheet and both team rows written (a forfeit
// or exemption chosen by the lock command is kept), the binder saved. False when the save failed.
bool BloquerFeuille(TDATA& d);

// The tag of the check list once the sheet was locked.
constexpr int TAG_FEUILLE_BLOQUEE = 6;

// The lock command: binder and lock checks, the question on a sheet with one team entered, then
// `controle` (the check list, shown modally; its tag). A forfeit or exemption chosen in the
// question is undone unless the sheet was locked. Returns the tag, -1 when refused.
int BloquerLaFeuille(TDATA& d, const std::function<int()>& controle);

}  // namespace talvo
