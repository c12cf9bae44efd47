#pragma once
// The signature pad's logic: the ink found on the pad's surface, framed and fitted into a box of
// 50 x 40 mm at the pad's fixed 96 dpi, then stored as the picture of a sheet's signer (an empty
// pad deletes it); the pad's caption and title; the checks of the main window's signature commands.
#include <QImage>
#include <QRect>
#include <string>

#include "platform/messages.h"

class TDATA;

namespace talvo {

// The pad's resolution: millimetres become pixels at 96 dpi on every screen.
constexpr int kPointsParPouceSignature = 96;
// Margins of the frame around the ink, in pixels.
constexpr int kMargeSignature = 6, kMargeBasSignature = 61;

// Bounding box of the ink (dark pixels) found on a grid of every fifth row and column: the top
// on rows 0, 5, 10..., the bottom on rows H, H - 5..., the left on columns 0, 5..., the right on
// columns W, W - 5... (over the rows from 4 above the top to 4 below the bottom). An empty
// rectangle when no row of the top's grid holds ink.
QRect CadreEncre(const QImage& surface);
// The ink's frame (6 pixels around it, 61 below) copied onto white; null for an empty pad.
QImage RecadrerSignature(const QImage& surface);
// A framed signature stretched to fit 50 x 40 mm (189 x 151 pixels), proportions kept, in black
// and white.
QImage AjusterSignature(const QImage& recadree);

// What closing the pad stores for sheet idFeuille and signer code: the fitted picture, or, for an
// empty surface, the deletion of the signer's picture. The binder is saved both times.
// 0: a signature was stored; -1: the pad was empty.
int EnregistrerSignature(TDATA& d, int idFeuille, int code, const QImage& surface);

// Caption of the pad for a signer code, and its title line before confirmation (code page 1252).
std::string LegendeSignature(int code);
std::string TitreSignature(TDATA& d, int idFeuille, int code);

// The checks of the main window's signature command for code 1 to 6 on the current sheet, in
// order: a binder, the lock, the referee block for the referee's codes, then the unlock question
// when the signature exists. true when the pad is to open. A signature destroyed on the way is
// saved at once.
bool ControlerSignature(TDATA& d, int code);

// The JA report window's signature, the front JA signature (code 1) of the current sheet, after the
// same checks: without one the pad opens; with one, "La signature existe déjà" ("Modifier": the pad,
// the old signature kept until the pad stores another; "Supprimer": that signature alone deleted and
// the binder written; "Abandon"). No other signer's signature is touched.
enum class SignatureRapport { Signer, Supprimee, Abandon };
Message MessageSignatureRapportJA();
SignatureRapport ControlerSignatureRapportJA(TDATA& d);

}  // namespace talvo
