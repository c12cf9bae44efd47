#pragma once
// The plans of a loaded plan base as the plan choice lists them: rows, the three filters, the
// column order and the printable list.
#include <string>
#include <vector>

class TDATA;

namespace talvo {

struct LignePAPMR {
  int id = 0;
  int idRef = 0;  // colour mark, 0 to 10
  int equipes = 0;
  std::string note;
  int code = 0;
  std::string description;
  int journees = 0, journee = 0, tables = 0, tours = 0;
  int joueursArbitrent = 0;  // 0 "oui", 1 "non"
  int pasArbitreExterieur = -1;
  std::string aide;
};

// The list's columns after the colour mark, as shown.
std::vector<std::string> CellulesPlan(const LignePAPMR& l);
constexpr int kColonnesChoixPlan = 15;  // the colour mark, then the cells above

// Every plan of the base, by team count, day count and day number.
std::vector<LignePAPMR> PlansDeLaBase(TDATA& d);

struct FiltresPlans {
  std::vector<std::string> feuilles;  // "<game order> | code <code>"
  std::vector<std::string> equipes, tables;
};
// Sorted as text, without duplicates.
FiltresPlans FiltresDe(const std::vector<LignePAPMR>& plans);
// The first whole number after " | " of a sheet item, the first of the others; 0 for none.
int CodeDuFiltre(const std::string& itemFeuille);
int NombreDuFiltre(const std::string& item);
// The plans that pass the three filters (0 passes all).
std::vector<LignePAPMR> Filtrer(const std::vector<LignePAPMR>& plans, int code, int equipes, int tables);

// Sorts on column k of the list (0 the colour mark); some columns compare as text, the others by
// their first whole number.
void TrierPlans(std::vector<LignePAPMR>& plans, int colonne, bool descendant);

// The printable list of those plans: a header row, then one row per plan in their order.
std::vector<std::vector<std::string>> GrillePlans(const std::vector<LignePAPMR>& plans);

}  // namespace talvo
