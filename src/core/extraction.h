#pragma once
// One whole sheet and every row under its id: written out as a one-sheet binder, or deleted.
// Every look-up sees every row, whatever filter a window left on a table. None saves the binder.
#include <filesystem>
#include <optional>
#include <set>

class TDATA;

// Writes sheet F as sheet 1 of a binder file (with every registered licensee and every
// composition rule), through the second set. The file name is made safe inside its folder; the
// result is the file written, nothing when the sheet is absent, the path empty or the write
// refused (reported).
std::optional<std::filesystem::path> ExtraireFeuille(TDATA& d, int F, const std::filesystem::path& chemin);
// Deletes the sheet row and every row under its id; its composition rule goes too when no other
// sheet uses it.
void SupprimerFeuilleEtAnnexes(TDATA& d, int F);
// The same, keeping every composition rule.
void SupprimerFeuille(TDATA& d, int F);
// Deletes every sheet whose id is not in `gardees` as SupprimerFeuilleEtAnnexes does (every row
// keyed to it, F x 100 to F x 100 + 99 included), in one pass per table.
void GarderFeuilles(TDATA& d, const std::set<int>& gardees);
