#pragma once
// The referee-in-chief's complementary report of the current sheet: the JA's identity taken from
// and written back to the sheet's header (phones completed from the contact book), the report's
// rich text stored in the binder, and the names of its PDF files.
#include <filesystem>
#include <string>

class TDATA;

namespace talvo {

// The seven identity fields, code page 1252, in the order of the window.
struct IdentiteRapportJA {
  std::string nom, prenom, licence, association, email, telDomicile, telPortable;
};

// The identity of the current sheet; an empty phone is taken from the contact book by the JA's
// licence and set in the sheet's header too.
IdentiteRapportJA OuvrirIdentiteRapportJA(TDATA& d);
// The stored report of sheet F ("" when none).
std::string RapportStocke(TDATA& d, int F);

// Stores the report's text in the sheet's row (added when absent). With messages, missing fields
// are listed then "Sauvegarde impossible", and a missing JA signature is said; the identity reaches
// the sheet and the binder file unless fields were missing with messages. true when the identity
// was written.
bool EnregistrerRapportJA(TDATA& d, const IdentiteRapportJA& id, const std::string& rtf, bool avecMessages);

// The PDF name without folder nor extension: "J" right after the phase for the file kept, "_J" for
// the one mailed.
std::string NomPDFRapportJA(TDATA& d, bool pourMail);
// TALVOpdf of the data root + that name + ".pdf".
std::filesystem::path CheminPDFRapportJA(TDATA& d, bool pourMail);

}  // namespace talvo
