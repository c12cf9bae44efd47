#pragma once
// The current sheet, front and back, as one XML file (declared ISO-8859-1, no indentation).
#include <filesystem>
#include <optional>
#include <string>

#include "core/types.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// Bytes of the XML document of the current sheet. Text is code page 1252: characters ISO-8859-1
// cannot hold are written as numeric references, control characters other than tab, LF and CR are
// dropped.
std::string TexteFeuilleXML(TDATA& d);
// Writes that document to the file, replacing it; the sheet id is the current sheet's. Fails with
// the reason when the file cannot be written.
Status ExporterFeuilleXML(TDATA& d, int id, const std::filesystem::path& chemin);

// File of the sheet named nom in the TALVOxml folder of the data root, with ".xml"; nothing when
// the name would lead out of the folder.
std::optional<std::filesystem::path> CheminFeuilleXML(TDATA& d, const std::string& nom);

// Player text of one side of a game (side 0 A, 1 X) with its forfeit or retirement mark.
std::string TexteJoueurPartieXML(TDATA& d, const typePartie& p, int cote, int etat);

}  // namespace talvo::dessin
