#pragma once
// The binder file (.zvq): the 15 binder tables as one container, loading into the main set or the
// second set, saving with the read-only refusal and the double-backup copy, emptying the sets,
// and renumbering the sheets in tab order.
#include <filesystem>
#include <string_view>

#include "platform/status.h"

class TDATA;

namespace talvo {

// Decodes a binder's bytes into the 15 tables of the main set (bis: the second set).
// Nothing changes unless every block decodes.
Status LireOctetsClasseur(TDATA& d, std::string_view octets, bool bis = false);
// The bytes of the binder file of the main set (bis: the second set).
std::string OctetsClasseur(const TDATA& d, bool bis = false);

// The binder path and the double-backup folder as file-system paths.
std::filesystem::path CheminFichierClasseur(const TDATA& d);

}  // namespace talvo

// Loads the file CheminClasseur into the main set. Refused (false, no message) while a tab is
// being removed; a missing file is reported and changes nothing; a damaged file is reported,
// keeps the tables as they were and closes the binder (CheminClasseur emptied).
bool ChargerClasseur(TDATA& d);
// Loads a binder file into the second set; a missing or damaged file is reported, the second set
// keeps its content, and the result is false.
bool ChargerClasseurBis(TDATA& d, const std::filesystem::path& chemin);

// Writes the main set to CheminClasseur; mode below 3 also writes the double-backup copy when its
// folder exists. False (reported) when the file is read-only or the system refuses the write.
bool EnregistrerClasseur(TDATA& d, int mode = 0);
// The same under another path, CheminClasseur untouched (binder split and other save-as tools).
bool EnregistrerClasseurSous(TDATA& d, const std::filesystem::path& chemin, int mode = 0);
// Writes the second set as a binder file; no read-only test, no copy.
bool EnregistrerClasseurBis(TDATA& d, const std::filesystem::path& chemin);

// Reads the double-backup folder from TALVOconfig/TALVO.kcfg (empty by default).
void LireDossierDoubleSauvegarde(TDATA& d);

void ViderTablesClasseur(TDATA& d);      // the main binder tables and CDSjoueurs
void ViderTablesClasseurBis(TDATA& d);   // the second set
void SupprimerFeuillesSansId(TDATA& d);  // CDSfeuilles rows whose IDFEUILLE is 0
// Renumbers the sheets 1..n in tab order; rows of no sheet, or outside the key ranges, are dropped.
void RenumeroterClasseur(TDATA& d);
// Appends every sheet of the second set to the main set, in the order the file stores them: ids
// from IdFeuilleMax + 1 and tab places from NombreFeuilles + 1, every row under its key rebuilt on
// the new id (a row already at such a key is replaced, never doubled; game players follow). The
// registered licensees not yet present and the second set's first composition rule, when it has
// one, join too. Returns the number of sheets added.
int InsererClasseurBis(TDATA& d);
// Copies sheet f with all its rows into the second set as sheet n.
void CopierFeuilleRenumerotee(TDATA& d, int f, int n);
