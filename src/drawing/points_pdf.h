#pragma once
// Tables of the ranking points won and lost by the players of a sheet, as PDF pages.
#include <filesystem>
#include <string>
#include <vector>

#include "core/grille.h"
#include "drawing/canevas_pdf.h"
#include "drawing/etat_dessin.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// Geometry of the table for n players a side (landscape A4, mm).
struct GeometriePoints {
  double taille;   // points of the cell font
  double haut;     // top of row 0
  double hauteur;  // of a row
  double largeur;  // of the columns from 4 on
  double droite;   // right edge of the table
};
GeometriePoints GeometrieTablePoints(int n);

// Real as the application writes it: shortest form, decimal comma ("1,5").
std::string TexteReel(double v);
// Title line of a table: the coefficient appended when it is not 0.
std::string TitreTablePoints(const std::string& titre, double coefficient);

// One table on the current page of the document (grid of 2n + 6 columns and 2n + 1 rows;
// cells missing from the grid print empty).
void DessinerGrillePointsGagnesPerdus(DocumentPDF& doc, const std::string& titre, int n, double coefficient,
                                      const Grille& grille, const EtatDessin& e);
// One table; n from the current sheet's code. A stale file at the path is removed first.
Status CreerPDFPointsGagnesPerdus(TDATA& d, const std::filesystem::path& chemin, const std::string& titre,
                                  double coefficient, const Grille& grille, const EtatDessin& e);
// One table a page, each grid read from its grid file, n the first number of its count text.
// A grid file that cannot be read stops with its reason and leaves no file.
Status CreerPDFPointsGagnesPerdusListe(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& fichiers,
                                       const std::vector<std::string>& titres,
                                       const std::vector<std::string>& nombres, const EtatDessin& e);

}  // namespace talvo::dessin
