#pragma once
// "ZIV - poule de 3 - Excel vers TALVO": the active sheet filled from the workbook of a youth pool
// of three teams (worksheet "Feuille de rencontre"): referee, players and captains of both teams,
// doubles pairs, the seven games' sets and points.
#include <filesystem>
#include <functional>
#include <string>

#include "bases/bases_clubs.h"

class TDATA;

// The set code of one set cell; poolA and poolX are the pool numbers of teams A and X.
std::string NormaliserScoreExcel(const std::string& texte, int pouleA, int pouleX);
// "A et B" -> "AB" for side 0, "XY" for side 1; any other text gives "".
std::string PaireExcel(const std::string& texte, int cote);

// Fills the current sheet from the workbook. inverser: the main window's team swap ("Inverser les
// 2 équipes"), true when it took place; it is asked at most once. The binder file is not written.
// False when nothing was filled (the reason told).
bool ImporterPouleExcel(TDATA& d, const std::filesystem::path& fichier, const std::function<bool()>& inverser,
                        const ContexteRecherche& c);
