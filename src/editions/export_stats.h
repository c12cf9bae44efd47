#pragma once
// The statistics workbook over sheets chosen in any number of binders: a worksheet "Equipes" with
// one row per player place of each chosen sheet and a worksheet "Parties" with one row per singles
// game played, each with the columns ticked. Every cell is a text.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "editions/document.h"
#include "editions/selection_feuilles.h"
#include "platform/status.h"

class TDATA;

namespace talvo::editions {

// The 13 columns of "Equipes" as the list shows them, and their headings.
const std::array<std::string, 13>& ElementsCompos();
const std::array<std::string, 13>& TitresCompos();

struct DemandeStats {
  std::vector<LigneSelection> lignes;  // of the sheet picker over chosen binders
  std::vector<bool> coches;
  std::array<bool, 13> compos{};
  std::array<bool, 14> parties{};
};

struct FeuillesStats {
  GrilleTextes equipes, parties;  // headings first when a row follows
  int sansVainqueur = 0;          // played games left out for want of a winner
};

// Walks the ticked sheet lines binder by binder (the open binder set aside and brought back whole).
FeuillesStats CalculerStats(TDATA& d, const DemandeStats& demande);

// The workbook "Feuil1" (empty), "Equipes", "Parties", written through a temporary file and renamed.
Status EcrireClasseurStats(const std::filesystem::path& chemin, const FeuillesStats& s);

}  // namespace talvo::editions
