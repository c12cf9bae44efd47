/*
 * Finds, checks and destroys the signatures of the current sheet, which are rows of CDSsignatures
 * identified by sheet id and code. Codes 1 to 3 are the JA, captain A and captain X on the recto,
 * 4 to 6 the same on the verso, and 7 to 14 the captains' signatures under the four reserves. The
 * unlocking functions ask through d.Messages before they delete. The completeness checks add a
 * line to d.SignaturesManquantes for each gap, and EtatSignatures clears that text before running
 * them.
 */
#include "core/signatures_feuille.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/accesseurs.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;
using talvo::Message;
using talvo::MsgButton;

namespace {

int Courante(const TDATA& d) { return d.FeuilleCourante.IDFEUILLE; }

// Without both columns LigneSignature answers -1, so the sheet counts as unsigned and a deletion
// does nothing.
bool Colonnes(const talvo::Table& t) { return t.FieldIndex("IDfeuille") >= 0 && t.FieldIndex("CODE") >= 0; }

int LigneSignature(const talvo::Table& t, int idFeuille, int code) {
  if (!Colonnes(t)) return -1;
  return t.FindRow({"IDfeuille", "CODE"},
                   {talvo::Value(static_cast<int32_t>(idFeuille)), talvo::Value(static_cast<int32_t>(code))});
}

// Red, white bold text, hand cursor on the buttons, centred.
Message Deblocage(std::string caption, std::string texte, std::vector<MsgButton> boutons,
                  std::vector<std::string> libelles = {}) {
  Message m;
  m.kind = talvo::MsgKind::Warning;
  m.caption = std::move(caption);
  m.text = std::move(texte);
  m.buttons = std::move(boutons);
  m.style.background = 0xFF0000;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  m.style.centred = true;
  m.style.buttonCaptions = std::move(libelles);
  return m;
}

// The code's missing signature appended as a line; false then.
bool Verifier(TDATA& d, int code, const char* ligne) {
  if (SignatureExiste(d, Courante(d), code)) return true;
  d.SignaturesManquantes += cp(ligne) + "\r";
  return false;
}

// The codes follow each other from premierCode: JA, captain A, captain X. The JA is required only
// when FeuilleAvecJA says so.
bool SignaturesCompletes(TDATA& d, int premierCode, const char* ja, const char* capA, const char* capX) {
  bool complet = true;
  // Verifier stands to the left of && so that it runs even after a failure. The other way round,
  // the first gap would hide the later ones from the list of missing signatures.
  if (FeuilleAvecJA(d)) complet = Verifier(d, premierCode, ja) && complet;
  complet = Verifier(d, premierCode + 1, capA) && complet;
  complet = Verifier(d, premierCode + 2, capX) && complet;
  return complet;
}

// Both captains' signatures from codeA (A, then X) destroyed once the user confirms.
bool DebloquerCapitaines(TDATA& d, const Message& m, int codeA) {
  if (d.Messages.Show(m) != MsgButton::Yes) return false;
  SupprimerSignature(d, Courante(d), codeA);
  SupprimerSignature(d, Courante(d), codeA + 1);
  return true;
}

}  // namespace

bool SignatureExiste(TDATA& d, int idFeuille, int code) {
  return LigneSignature(d.CDSsignatures, idFeuille, code) >= 0;
}

void SupprimerSignature(TDATA& d, int idFeuille, int code) {
  // Searches again after each deletion, since row numbers may have shifted, and goes on until no
  // row is left, so duplicates go too.
  for (int r; (r = LigneSignature(d.CDSsignatures, idFeuille, code)) >= 0;) d.CDSsignatures.DeleteRow(r);
}

// One captain's signature is enough, as in the verso version.
bool CapitainesOntSigneRecto(TDATA& d) {
  return SignatureExiste(d, Courante(d), SIGNATURE_CAPITAINE_A_RECTO) ||
         SignatureExiste(d, Courante(d), SIGNATURE_CAPITAINE_X_RECTO);
}

bool CapitainesOntSigneVerso(TDATA& d) {
  return SignatureExiste(d, Courante(d), SIGNATURE_CAPITAINE_A_VERSO) ||
         SignatureExiste(d, Courante(d), SIGNATURE_CAPITAINE_X_VERSO);
}

Message MessageDeblocageSignaturesJA(TDATA& d) {
  std::string faces;
  if (SignatureExiste(d, Courante(d), SIGNATURE_JA_RECTO)) faces += "recto";
  if (SignatureExiste(d, Courante(d), SIGNATURE_JA_VERSO)) faces += "verso";
  return Deblocage(cp("Déblocage signature "),
                   cp("ATTENTION !\r\rle JA a signé (") + faces +
                       cp("), voulez-vous \r1 - détruire la signature et abandonner\r"
                          "2 - détruire la signature et ouvrir la saisie du cartouche JA\r3 - abandonner\r"),
                   {MsgButton::Yes, MsgButton::No, MsgButton::Cancel}, {"1", "2", "3"});
}

// Yes and No both destroy the two JA signatures; only No, the button labelled 2, returns true, to
// open the JA entry. False therefore does not tell whether the signatures are still there.
bool DebloquerSignaturesJA(TDATA& d) {
  const MsgButton choix = d.Messages.Show(MessageDeblocageSignaturesJA(d));
  if (choix != MsgButton::Yes && choix != MsgButton::No) return false;
  SupprimerSignature(d, Courante(d), SIGNATURE_JA_RECTO);
  SupprimerSignature(d, Courante(d), SIGNATURE_JA_VERSO);
  return choix == MsgButton::No;
}

Message MessageDeblocageSignature(int code) {
  static constexpr const char* kLignes[] = {
      "le JA a signé (recto), voulez-vous détruire ou modifier  cette signature",
      "le capitaine A a signé (recto), voulez-vous détruire ou modifier cette signature",
      "le capitaine X a signé (recto), voulez-vous détruire ou modifier  cette signature",
      "le JA a signé (verso), voulez-vous détruire ou modifier  cette signature",
      "le capitaine A a signé (verso), voulez-vous détruire ou modifier  cette signature",
      "le capitaine X a signé (verso), voulez-vous détruire ou modifier  cette signature",
  };
  std::string texte = "ATTENTION !\r\r";
  // Codes start at 1 and the array at 0: code 5 takes kLignes[4], captain A on the verso. A code
  // outside 1 to 6 adds no line.
  if (code >= 1 && code <= 6) texte += cp(kLignes[code - 1]);
  if (code < 4) texte += cp("\r\rSi la signature figure au verso, la même action y sera appliquée\r");
  return Deblocage(cp("Déblocage signature "), texte, {MsgButton::Yes, MsgButton::No, MsgButton::Cancel},
                   {cp("Détruire"), cp("Modifier"), cp("Abandonner")});
}

// True means the user chose Modifier, so a new signature is to follow; the old one is deleted in
// that case too.
bool DebloquerSignature(TDATA& d, int code) {
  if (code < 1 || code > 6) return false;
  const MsgButton choix = d.Messages.Show(MessageDeblocageSignature(code));
  if (choix != MsgButton::Yes && choix != MsgButton::No) return false;
  SupprimerSignature(d, Courante(d), code);
  // A recto signature takes its verso twin with it: code 2 also removes 5. A verso code removes
  // only itself.
  if (code < 4) SupprimerSignature(d, Courante(d), code + 3);
  return choix == MsgButton::No;
}

Message MessageDeblocageRecto() {
  return Deblocage(cp("Déblocage recto "),
                   cp("ATTENTION !\r\rAu moins un capitaine a signé, vous pouvez débloquer le recto\r"
                      "mais vous  perdrez alors la ou les signatures des capitaines.\r\r"
                      "Confirmez-vous vouloir débloquer le recto?\r"),
                   {MsgButton::Yes, MsgButton::No});
}

Message MessageDeblocageVerso() {
  return Deblocage(cp("Déblocage verso "),
                   cp("ATTENTION !\r\rAu moins un capitaine a signé, vous pouvez débloquer le verso\r"
                      "mais vous  perdrez alors la ou les signatures des capitaines du verso.\r\r"
                      "Confirmez-vous vouloir débloquer le verso?\r"),
                   {MsgButton::Yes, MsgButton::No});
}

// True once the user has confirmed; the JA's signature is not touched.
bool DebloquerRecto(TDATA& d) {
  return DebloquerCapitaines(d, MessageDeblocageRecto(), SIGNATURE_CAPITAINE_A_RECTO);
}

bool DebloquerVerso(TDATA& d) {
  return DebloquerCapitaines(d, MessageDeblocageVerso(), SIGNATURE_CAPITAINE_A_VERSO);
}

bool SignaturesRectoCompletes(TDATA& d) {
  return SignaturesCompletes(d, SIGNATURE_JA_RECTO, "recto Juge Arbitre", "recto Capitaine A",
                             "recto Capitaine X");
}

bool SignaturesVersoCompletes(TDATA& d) {
  return SignaturesCompletes(d, SIGNATURE_JA_VERSO, "verso Juge Arbitre", "verso Capitaine A",
                             "verso Capitaine X");
}

// Reserves are numbered 1 to 4 here but 0 to 3 in CleReserve. One whose note is empty after Rogner
// does not exist, so it needs no signatures.
bool ReserveExiste(TDATA& d, int n) {
  const int F = Courante(d);
  if (n < 1 || n > 4 || !IdFeuilleValide(F)) return false;
  return !Rogner(LireReserve(d, CleReserve(F, n - 1)).NOTERESERVE).empty();
}

bool SignaturesReservesCompletes(TDATA& d) {
  bool complet = true;
  for (int n = 1; n <= 4; ++n) {
    if (!ReserveExiste(d, n)) continue;
    const std::string reserve = cp("réserve / réclamation ") + std::to_string(n);
    for (int cote = 0; cote < 2; ++cote) {
      // Reserve 1 gives codes 7 and 8, reserve 4 gives 13 and 14; the first of each pair is
      // captain A.
      if (SignatureExiste(d, Courante(d), 5 + 2 * n + cote)) continue;
      d.SignaturesManquantes += reserve + (cote == 0 ? " Capitaine A\r" : " Capitaine X\r");
      complet = false;
    }
  }
  return complet;
}

// Returns 1 when nothing is signed, 2 when something is missing and 3 when complete. With 1 the
// list of missing signatures stays empty, because the checks are not run.
int EtatSignatures(TDATA& d) {
  d.SignaturesManquantes.clear();
  int n = 0;
  for (int code = 1; code <= 14; ++code) n += SignatureExiste(d, Courante(d), code) ? 1 : 0;
  if (n == 0) return 1;
  // The three results are stored first so that each check adds its missing lines; calls joined by
  // && would stop at the first failure.
  const bool recto = SignaturesRectoCompletes(d);
  const bool verso = SignaturesVersoCompletes(d);
  const bool reserves = SignaturesReservesCompletes(d);
  return recto && verso && reserves ? 3 : 2;
}

// The largest scale at which the whole image fits the frame with its proportions kept. A frame 100
// high and 200 wide with an image 50 high and 400 wide gives min(200 / 400, 100 / 50) = 0.5.
double RapportAjustement(double hauteurCadre, double largeurCadre, double hauteurImage, double largeurImage) {
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes; the
  // scale is then 1.
  if (!(largeurImage > 0) || !(hauteurImage > 0)) return 1;
  return std::min(largeurCadre / largeurImage, hauteurCadre / hauteurImage);
}
