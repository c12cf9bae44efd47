#pragma once
// Stored signatures: decoding the picture blob and drawing it fitted into its box.
#include <QImage>
#include <string>

#include "drawing/canevas.h"

class TDATA;

namespace talvo::dessin {

// Picture of a SIGNATURE blob: a bitmap, else a JPEG, either raw or behind the 8-byte graphic
// header of the class library. A null image when it is neither.
QImage DecoderSignature(const std::string& blob);
// What the signature pad stores: a one-bit bitmap.
std::string EncoderSignature(const QImage& image);
// Stored picture of the current sheet's signer, null when none.
QImage LireSignature(TDATA& d, int code);

// Scale that fits a picture into a box with its proportions kept; 1 for an empty picture.
double RapportAjustement(double hauteurCadre, double largeurCadre, double hauteurImage, double largeurImage);

// Print canvas: top-left at (gauche, haut), fitted into largeur by largeur * 4 / 5 (whole mm).
void DessinerSignature(TDATA& d, int code, double gauche, double haut, int largeur, Canevas& c);
// PDF canvas: fitted into 25 x 14 mm times the factor, sides rounded to whole millimetres.
void DessinerSignaturePDF(TDATA& d, Canevas& c, int code, double x, double y, double facteur);
// Box of the PDF drawing for a picture of w x h pixels (width, height in mm); empty when w or h is 0.
QSizeF CadreSignaturePDF(int w, int h, double facteur);

}  // namespace talvo::dessin
