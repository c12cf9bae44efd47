#pragma once
// Binder tools of the organisers: several binders merged into one, one binder split by a code per
// sheet, the teams or the header fields of a sheet copied onto other sheets, and the sheets that a
// batch lock offers. Each is a function of the user's choices; questions and refusals go through
// the data store's messages.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

namespace talvo::editions {

// A binder holds at most this many sheets.
constexpr int kFeuillesParClasseur = 50;

// ---------------------------------------------------------------- merge

struct ResultatRecomposition {
  bool ecrit = false;                            // the target was written and reads back whole
  int feuilles = 0;                              // sheets of the target
  std::vector<std::filesystem::path> supprimes;  // source files deleted at the user's word
};

// Builds `cible` from the binders of the binder folder given by their relative paths, in that
// order: the first renumbered in tab order, the others appended with new ids and places. Nothing
// is written when the target name is empty, its overwrite refused, nothing ticked, a binder
// unreadable or the sheets too many; the sources are offered for deletion only once the target
// is written and reads back with every sheet, and the target itself is never deleted. The main
// set is left empty and CheminClasseur untouched.
ResultatRecomposition RecomposerClasseurs(TDATA& d, const std::vector<std::string>& relatifs,
                                          const std::filesystem::path& cible);

// ---------------------------------------------------------------- split

struct CodeFeuilleClasseur {
  int idFeuille = 0;
  std::string code;  // as typed (code page 1252)
};

// A binder code: letters, digits, "_" and ".", neither "." nor "..".
bool CodeClasseurValide(const std::string& code);
// The split file of a code: the source path without its extension, "_", the code, ".zvq".
std::filesystem::path FichierDecoupe(const std::filesystem::path& source, const std::string& code);

struct ResultatDecomposition {
  bool complet = false;                       // every split file was written
  std::vector<std::filesystem::path> ecrits;  // the files written
};

// Splits the open binder: for each distinct code (letter case aside, the first met naming it, in
// sorted order) a binder of its sheets only, beside the source. Refused before anything is
// written on an empty or unsafe code, or when the user keeps existing split files. The open
// binder's tables and file are as they were afterwards.
ResultatDecomposition DecomposerClasseur(TDATA& d, const std::vector<CodeFeuilleClasseur>& codes);

// ---------------------------------------------------------------- teams

// One target frame of the team copy; -1 for a radio group with nothing chosen.
struct CibleEquipes {
  int idFeuille = 0;
  std::string onglet;
  bool coche = false;
  int selection = -1;  // 0 "équ A", 1 "équ X", 2 "les 2"
  int position = -1;   // 0 "même position", 1 "inverser position"
  int recoit = -1;     // 0 "A reçoit", 1 "X reçoit"
};

// Other sheets of the source's code, in table order.
std::vector<CibleEquipes> CiblesEquipes(TDATA& d, int source);
// Copies the teams of `source` onto the ticked targets; locked targets are left out and named.
// The binder is saved once. False when refused (nothing copied).
bool DupliquerEquipes(TDATA& d, int source, const std::vector<CibleEquipes>& cibles);

// ---------------------------------------------------------------- header blocks

struct CibleCartouches {
  int idFeuille = 0;
  std::string onglet;
  bool coche = false;
};

// The boxes of the header copy: caption and the sheet fields each writes ("cartouche JA" first).
struct CaseCartouche {
  const char* legende;  // UTF-8
  std::vector<const char*> champs;
};
const std::array<CaseCartouche, 14>& CasesCartouches();

// Every other sheet of the binder, in table order.
std::vector<CibleCartouches> CiblesCartouches(TDATA& d, int source);
// Copies the fields of the ticked boxes (index as in CasesCartouches) of `source` onto the ticked
// targets; locked targets are left out and named. The binder is saved once. False when refused.
bool DupliquerCartouches(TDATA& d, int source, const std::vector<CibleCartouches>& cibles,
                         const std::array<bool, 14>& cases);

// ---------------------------------------------------------------- batch lock

struct FeuilleABloquer {
  int idFeuille = 0;
  std::string onglet;
};
// The sheets not locked yet, in tab order.
std::vector<FeuilleABloquer> FeuillesNonBloquees(TDATA& d);

}  // namespace talvo::editions
