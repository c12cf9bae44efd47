/*
 * Lays out the won and lost points of a sheet as a table on landscape pages, either one table from
 * a grid in memory or one page for each grid file. Both entry points remove the old file, set
 * margins, header and footer, open a page, hand it to the common table routine and save at the
 * end. The number of players a side drives everything: font, row height, column count and right
 * edge.
 */
#include "drawing/points_pdf.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/catalogue.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

constexpr int kJoueursMax = 10;

std::string Virgule(std::string s) {
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// "##0.00" of a cell text holding a number; the text as it is otherwise.
std::string DeuxDecimales(const std::string& t) {
  std::string s = Rogner(t);
  std::replace(s.begin(), s.end(), ',', '.');
  double v = 0;
  const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(v)) return t;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return Virgule(buf);
}

// Must run before the first NouvellePage, as both callers do. The footer shows e.Maintenant when
// it is set, otherwise the clock.
void CadreEnTete(DocumentPDF& doc, const EtatDessin& e) {
  doc.Marges(10, 10, 10, 10);
  doc.PoliceRapport(e.PoliceFeuille, 10);
  doc.EnTete(cp("Tableau des points gagnés / perdus"));
  const QDateTime t = e.Maintenant.isNull() ? QDateTime::currentDateTime() : e.Maintenant;
  doc.PiedDePage(t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString());
}

}  // namespace

GeometriePoints GeometrieTablePoints(int n) {
  // Up to 6 players use the larger layout. The page is 297 x 210 mm: n = 6 gives a right edge of
  // 120 + 14 * 12 = 288, and n = 10 gives 120 + 22 * 8 = 296, with the last row ending at 30 + 21
  // * 8 = 198. A wider column or an eleventh player would leave the paper.
  const bool petit = n < 7;
  GeometriePoints g{petit ? 11.0 : 8.0, petit ? 40.0 : 30.0, petit ? 10.0 : 8.0, petit ? 12.0 : 8.0, 0};
  g.droite = 120 + (2 * n + 2) * g.largeur;
  return g;
}

std::string TexteReel(double v) {
  // the shortest text that reads back as v, never in exponent form (10 is "10", not "1e+01")
  char buf[400];
  // The buffer holds the longest fixed form of a double, which can exceed 300 characters; on an
  // error the result is an empty string.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return Virgule(std::string(buf, r.ec == std::errc() ? r.ptr : buf));
}

std::string TitreTablePoints(const std::string& titre, double coefficient) {
  return coefficient != 0 ? titre + "  (coef : " + TexteReel(coefficient) + ")" : titre;
}

void DessinerGrillePointsGagnesPerdus(DocumentPDF& doc, const std::string& titre, int n, double coefficient,
                                      const Grille& grille, const EtatDessin& e) {
  // Counts come from sheet codes or text files; the clamp keeps the table on the paper. With 0 the
  // heading row alone remains.
  n = std::clamp(n, 0, kJoueursMax);
  doc.Titre(TitreTablePoints(titre, coefficient));
  Canevas& c = doc.Page();
  const GeometriePoints g = GeometrieTablePoints(n);
  c.DefinirPlume({StylePlume::Plein, Qt::black, 1});
  Police police;
  police.nom = e.PoliceFeuille;
  police.taille = g.taille;
  c.DefinirPolice(police);
  c.DefinirBrosse(StyleBrosse::Vide);
  // One heading row, then n rows for each side.
  const int lignes = 2 * n + 1, colonnes = 2 * n + 6;
  auto haut = [&](int k) { return g.haut + k * g.hauteur; };
  for (int k = 0; k < lignes; ++k) {
    QColor couleur(212, 212, 212);
    // Row 0 is grey, rows 1 to n are blue and the next n green. Each side starts with its stronger
    // shade, because the second side counts again from n.
    if (k >= 1 && k <= n)
      couleur = k % 2 ? QColor(128, 255, 255) : QColor(198, 255, 255);
    else if (k > n)
      couleur = (k - n) % 2 ? QColor(164, 255, 164) : QColor(206, 255, 206);
    // Fills come first, then lines, then texts, so that nothing drawn later is hidden.
    DessinerRectanglePleinPDF(c, couleur, 10, haut(k), g.droite, haut(k + 1));
  }
  c.DefinirBrosse(StyleBrosse::Vide);
  // Left edges of the columns plus the final right edge, colonnes + 1 values in all, which makes
  // the col + 1 lookup below valid for the last column. For n = 2 there are 10 columns and 11
  // edges.
  std::vector<double> bords{10, 60, 80, 100, 120};
  for (int k = 5; k <= colonnes; ++k) bords.push_back(120 + (k - 4) * g.largeur);
  bords.back() = g.droite;
  for (double x : bords) TracerLignePDF(c, x, g.haut, x, haut(lignes));
  for (int k = 0; k <= lignes; ++k) TracerLignePDF(c, 10, haut(k), g.droite, haut(k));
  for (int k = 0; k < lignes; ++k)
    for (int col = 0; col < colonnes; ++col) {
      std::string t =
          col < grille.NombreColonnes() && k < grille.NombreLignes() ? grille.Cellule(col, k) : "";
      // These two headings replace whatever the grid holds there.
      if (k == 0 && col == 2) t = "pts lic.";
      if (k == 0 && col == 3) t = "pts mens.";
      // Only texts with a point are reformatted: "7" stays "7", and a text already written with a
      // comma is left alone. The heading row and the first five columns are never touched.
      if (k > 0 && col >= 5 && Contient(".", t)) t = DeuxDecimales(t);
      EcrireDansCadrePDF(c, t, TX_CENTRE | TX_MILIEU, bords[static_cast<size_t>(col)], haut(k),
                         bords[static_cast<size_t>(col) + 1], haut(k + 1));
    }
}

Status CreerPDFPointsGagnesPerdus(TDATA& d, const std::filesystem::path& chemin, const std::string& titre,
                                  double coefficient, const Grille& grille, const EtatDessin& e) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(chemin, ec)) std::filesystem::remove(chemin, ec);
  DocumentPDF doc("");
  CadreEnTete(doc, e);
  doc.NouvellePage(true);
  DessinerGrillePointsGagnesPerdus(doc, titre, JoueursParEquipe(d.FeuilleCourante.GENREFEUILLE), coefficient,
                                   grille, e);
  return doc.Enregistrer(chemin);
}

Status CreerPDFPointsGagnesPerdusListe(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& fichiers,
                                       const std::vector<std::string>& titres,
                                       const std::vector<std::string>& nombres, const EtatDessin& e) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(chemin, ec)) std::filesystem::remove(chemin, ec);
  // The three lists run in parallel; entries beyond the shortest are ignored.
  const size_t n = std::min({fichiers.size(), titres.size(), nombres.size()});
  if (n == 0) return Status::Fail(cp("Aucun tableau de points à imprimer."));
  DocumentPDF doc("");
  CadreEnTete(doc, e);
  for (size_t i = 0; i < n; ++i) {
    GrilleMemoire grille;
    try {
      ChargerGrille(grille, fichiers[i]);
    } catch (const ErreurEntreeSortie& x) {
      // Leaves before the save, so the pages already drawn are not written.
      return Status::Fail(x.what());
    }
    doc.NouvellePage(true);
    // The coefficient 0 keeps the "(coef : ...)" part out of the title.
    DessinerGrillePointsGagnesPerdus(doc, titres[i], ExtraireEntierSur(nombres[i], 1, 0), 0, grille, e);
  }
  return doc.Enregistrer(chemin);
}

}  // namespace talvo::dessin
