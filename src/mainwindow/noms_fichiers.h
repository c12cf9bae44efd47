#pragma once
// The file-name pattern of the exports (nomsFichiers.kcfg): its choices with their example values,
// the slots read from the file, saved and destroyed.
#include <array>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

constexpr int kNombreCasesNoms = 10;
constexpr int kNombreChoixNoms = 14;

// Caption of choice c (the item code, 0 to 13), code page 1252.
std::string ChoixNomFichier(int code);
// Example value of each item code; the last is the date and time given as "dd_mm_yyyy_hh_nn_ss".
std::array<std::string, kNombreChoixNoms> ExemplesNomsFichiers(double maintenant);

// A slot holds its item as code + 1 (1 to 14), 0 when empty.
using CasesNoms = std::array<int, kNombreCasesNoms>;

// The slots of the stored pattern (all empty without the file, or with a damaged one, reported).
CasesNoms LireCasesNoms(TDATA& d);
// "Exemple : " and the examples of the slots that hold an item, joined by "_"; empty when none.
std::string ExempleNoms(const CasesNoms& cases, const std::array<std::string, kNombreChoixNoms>& exemples);
// Saves the filled slots, closed up, and their count; with none, the refusal and the file kept.
bool EnregistrerCasesNoms(TDATA& d, const CasesNoms& cases);
// Deletes the file (names are then built without a pattern) and says so.
void DetruireCasesNoms(TDATA& d);

}  // namespace talvo
