#pragma once
// What goes to the companion application: the game sheets of the current sheet as an XML document
// (TALVObluetooth/FichesDeParties.XML), and the text frame that carries such a file.
#include <filesystem>
#include <string>
#include <string_view>

class TDATA;

namespace talvo::bt {

// The document of the current sheet: every game (partie 0) or game `partie` alone. ISO-8859-1,
// no attribute, values as element texts (code page 1252 bytes).
std::string DocumentFichesDeParties(TDATA& d, int partie);
std::filesystem::path CheminDocumentFiches(const TDATA& d);
// The document written to its file (atomic); false when refused (reported).
bool EnregistrerDocumentFiches(TDATA& d, int partie);

// The match id with at least 5 digits (a "-" first when negative), of which the last 4.
std::string MatchTrame(int idRencontre);
// "<kind>-<length, 5 digits>-<match>-<game label>-<text>".
std::string TrameExport(int genre, int idRencontre, const std::string& etiquette, std::string_view texte);
// A text file's lines each followed by CR LF; false when it cannot be read.
bool LireFichierTexte(const std::filesystem::path& chemin, std::string& texte);

}  // namespace talvo::bt
