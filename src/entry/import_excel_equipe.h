#pragma once
// The team window's Excel button: one workbook row fills the team being entered (club, entente and
// team numbers, captain, player licences completed from the licensee look-ups).
#include <filesystem>
#include <string>

#include "bases/bases_clubs.h"
#include "entry/compo_saisie.h"

class TDATA;

struct ParametresExcelEquipe {
  std::filesystem::path fichier;
  std::string feuille;  // compared without regard to case
  int ligne = -1;
};

// Reads the row into the window's boxes (as if typed, with the club and entente checks). False when
// nothing was read (missing file, unreadable workbook, no such worksheet: told, boxes unchanged).
bool ImporterEquipeExcel(TDATA& d, SaisieEquipe& s, const ParametresExcelEquipe& p,
                         const ContexteRecherche& c);
