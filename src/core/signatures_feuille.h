#pragma once
// Signatures of a sheet (CDSsignatures: IDfeuille, CODE, SIGNATURE): codes, existence, deletion,
// the unlock dialogs shown before a signed part changes, completeness and the overall state.
//   1-3  referee-in-chief, captain A, captain X on the front; 4-6 the same on the back;
//   7-14 captains A and X of reserves 1 to 4 (5 + 2n, 6 + 2n); 15-17 the expense sheet.
#include "platform/messages.h"

class TDATA;

enum CodeSignature : int {
  SIGNATURE_JA_RECTO = 1,
  SIGNATURE_CAPITAINE_A_RECTO = 2,
  SIGNATURE_CAPITAINE_X_RECTO = 3,
  SIGNATURE_JA_VERSO = 4,
  SIGNATURE_CAPITAINE_A_VERSO = 5,
  SIGNATURE_CAPITAINE_X_VERSO = 6,
};

bool SignatureExiste(TDATA& d, int idFeuille, int code);
void SupprimerSignature(TDATA& d, int idFeuille, int code);
bool CapitainesOntSigneRecto(TDATA& d);
bool CapitainesOntSigneVerso(TDATA& d);

// The unlock dialogs of the current sheet. Closing a dialog counts as its last choice.
// true: the referee's block may be entered (its front and back signatures destroyed).
bool DebloquerSignaturesJA(TDATA& d);
// Code 1 to 6. true: the signature is to be signed again. Front codes take the back one along.
bool DebloquerSignature(TDATA& d, int code);
bool DebloquerRecto(TDATA& d);  // true: the captains' front signatures were destroyed
bool DebloquerVerso(TDATA& d);  // true: the captains' back signatures were destroyed

// The messages of those dialogs, as shown.
talvo::Message MessageDeblocageSignaturesJA(TDATA& d);
talvo::Message MessageDeblocageSignature(int code);
talvo::Message MessageDeblocageRecto();
talvo::Message MessageDeblocageVerso();

// Completeness of the current sheet; each missing signature appends a line ending in "\r" to
// SignaturesManquantes (never cleared here).
bool SignaturesRectoCompletes(TDATA& d);
bool SignaturesVersoCompletes(TDATA& d);
bool ReserveExiste(TDATA& d, int n);  // reserve 1 to 4 has a text
bool SignaturesReservesCompletes(TDATA& d);
// 1 no signature, 2 incomplete, 3 complete; SignaturesManquantes rebuilt.
int EtatSignatures(TDATA& d);

// Scale that fits a picture into a box with its proportions kept; 1 for an empty picture.
double RapportAjustement(double hauteurCadre, double largeurCadre, double hauteurImage, double largeurImage);
