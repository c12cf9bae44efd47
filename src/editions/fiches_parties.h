#pragma once
// Umpires' game sheets: the 92 x 130 mm form of one game drawn at one of the four slots of a page,
// the planner that decides which game goes to which slot and page (four to an A4 page in cutting
// order, or one to an A6 page), the selection text of the options dialog, and the jobs over the
// current sheet and over the cells of a multi-match plan.
#include <string>
#include <vector>

#include "drawing/canevas.h"
#include "editions/document.h"

class TDATA;

namespace talvo::editions {

// Drawing modes of one game sheet.
enum ModeFiche : int {
  FICHE_ORDINAIRE = 0,  // 0, 2, 3, 4 and 5 draw alike
  FICHE_VIERGE = 6,     // 6 and 7: the players replaced by their letters
  FICHE_PLAN = 8,       // 8 and 9: the game of a multi-match plan cell
};

// Job modes over the current sheet.
enum ModeFiches : int {
  FICHES_INVERSE = 2,
  FICHES_ORDRE = 3,
  FICHES_INVERSE_SANS_DOUBLES = 4,
  FICHES_ORDRE_SANS_DOUBLES = 5,
  FICHES_VIERGES_INVERSE = 6,
  FICHES_VIERGES_ORDRE = 7,
};

// ---- planner

struct FicheAPlacer {
  int emplacement = 1;  // slot 1 to 4 (always 1 on A6)
  int numero = 0;       // game, or plan cell
  bool operator==(const FicheAPlacer&) const = default;
};
// The pages in print order, each with the sheets it holds (a page may stay empty).
using PlanFiches = std::vector<std::vector<FicheAPlacer>>;

// Game numbers of the doubles of a code (0 or below: none).
struct DoublesCode {
  int g1 = 0, g2 = 0, g3 = 0;
  int Nombre() const { return g3 > 0 ? 3 : g2 > 0 ? 2 : g1 > 0 ? 1 : 0; }
};

// Every game of a sheet of `parties` games in a job mode (2 to 7).
PlanFiches PlanFichesFeuille(int parties, DoublesCode doubles, int mode, bool a6);
// The numbers of a selection (sorted), walked forwards or backwards; numbers outside 1..maximum
// take no slot (A4) or leave their page empty (A6).
PlanFiches PlanFichesSelection(const std::vector<int>& numeros, int maximum, bool inverse, bool a6);
// Cells 1 to `cellules` of a plan, four to a page in cutting order or one per page.
PlanFiches PlanCellules(int cellules, bool inverse, bool a6);

// ---- selection text ("3; 5-8; 12")

// The characters the selection edit accepts (backspace, "-", ".", digits, ";").
bool CaractereSelection(char c);
// Trimmed, leading and trailing ";" and "-" removed as the dialog does before splitting.
std::string NettoyerSelection(const std::string& texte);
enum class ErreurSelection { Aucune, Vide, Piece };
struct Selection {
  ErreurSelection erreur = ErreurSelection::Aucune;
  std::vector<int> numeros;  // sorted increasingly
};
// Splits the cleaned text: "Vide" when no piece is left, "Piece" for an empty piece or one with
// two "-"; a piece "a-b" stands for a to b (nothing when b < a), another for its first digits.
Selection AnalyserSelection(const std::string& texte);

// ---- one game sheet

// Header texts of the game sheets of the current sheet.
struct EnteteFiches {
  std::string titre, division, poule, date, equipes;
};
EnteteFiches EnteteFichesCourantes(TDATA& d);

// What a drawn sheet takes from outside the current sheet.
struct ContexteFiche {
  int classeurHyper = 0;  // index + 1 of the active binder of an open hyper-binder; 0 none
  int partiePlan = 0;     // game within its match of the plan cell being printed (plan modes)
};

// Slot origins: 1 (9, 15), 2 (107, 15), 3 (9, 150), 4 (107, 150); another slot (0, 0).
QPointF OrigineEmplacement(int emplacement);
// Left edge of set column p (1 to r, counted from the right) of a sheet at x0.
double BordColonneManche(double x0, int p, int r);

// Writes the text fitted into the box (the font lowered from its size, never below 4 pt).
void EcrireTexteAjuste(dessin::Canevas& c, const std::string& texte, double x, double y, double largeur,
                       double hauteur, int alignH, int alignV);

// One game sheet of the current sheet at the slot (table 0: the game's own table).
void ImprimerFichesParties(TDATA& d, dessin::Canevas& c, const ContexteFiche& k, int table, int emplacement,
                           int partie, int mode, const std::string& titre, const std::string& division,
                           const std::string& poule, const std::string& date, const std::string& equipes,
                           const std::string& arbitre);

// ---- jobs (the document is cleared and set up; copies are the caller's)

// Umpire of game g of the current sheet (its refereeing-plan row).
std::string ArbitrePartie(TDATA& d, int g);
// Every game of the current sheet in the job mode.
void EditerFichesPartiesFeuille(TDATA& d, DocumentApercu& doc, const ContexteFiche& k, int mode, bool a6);
// The games of a selection, in sheet or reverse order.
void EditerFichesPartiesSelection(TDATA& d, DocumentApercu& doc, const ContexteFiche& k,
                                  const std::vector<int>& numeros, bool inverse, bool a6);
// The doubles' sheets of the current sheet; false (nothing drawn) when its code has no double.
bool EditerFichesPartiesDoubles(TDATA& d, DocumentApercu& doc, const ContexteFiche& k, bool a6);

// Choices of the options dialog as the plan job reads them.
struct ChoixFichesPlan {
  int selection = 0;  // 0 every sheet, 1 a selection, 2 blank sheets
  bool inverse = false;
  bool a6 = false;
  std::vector<int> numeros;  // of a selection
};
// The cells of the current multi-match plan (CDSpapmrElem as filtered by the caller); the sheet
// current before the job is made current again.
void EditerFichesPartiesPAPMR(TDATA& d, DocumentApercu& doc, const ContexteFiche& k,
                              const ChoixFichesPlan& c);

}  // namespace talvo::editions
