// Points won and lost tables as PDF pages read back with poppler.
#include "drawing/points_pdf.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/grille.h"
#include "export_commun.h"
#include "platform/cp1252.h"
#include "support/lecture_pdf.h"

using namespace talvo;
using namespace talvo::test;
using namespace talvo::dessin;

namespace {

// The grid of the points window for n players a side.
GrilleMemoire GrillePoints(int n) {
  // Columns are 5 for the player, 2n for the opponents and 1 for the total; rows are 1 of headings
  // and 2n of players. With n = 4 that makes 14 by 9, and the total sits in column 2n + 5 = 13.
  GrilleMemoire g(2 * n + 6, 2 * n + 1);
  const char* titres[] = {"Nom", "n° licence", "Pts licence", "Pts mensuels", "Lettre"};
  for (int c = 0; c < 5; ++c) g.FixerCellule(c, 0, cp(titres[c]));
  for (int c = 5; c < 2 * n + 5; ++c) g.FixerCellule(c, 0, std::string(1, static_cast<char>('A' + c - 5)));
  g.FixerCellule(2 * n + 5, 0, "Total");
  for (int r = 1; r <= 2 * n; ++r) {
    g.FixerCellule(0, r, "JOUEUR" + std::to_string(r));
    g.FixerCellule(1, r, "7.123");
    g.FixerCellule(2, r, "1.5");
    g.FixerCellule(4, r, std::string(1, static_cast<char>('A' + r - 1)));
  }
  // Row 1 alone gets results: one with three decimals to force rounding, one whole negative number
  // and one total with a single decimal.
  g.FixerCellule(5, 1, "3.456");
  g.FixerCellule(6, 1, "-12");
  g.FixerCellule(2 * n + 5, 1, "8.5");
  return g;
}

std::vector<PagePDF> Lire(const std::filesystem::path& p) {
  // EXPECT is used because ASSERT needs a function returning void; a damaged file is reported and
  // the read still goes on.
  EXPECT_NE(SortieCommande("qpdf --check '" + p.string() + "'").find("No syntax or stream encoding errors"),
            std::string::npos);
  QFile f(QString::fromStdString(p.string()));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return LirePDF(f.readAll());
}

TEST(PointsPDF, GeometryByPlayersPerTeam) {
  // Sizes change between 6 and 7 players. The right edge follows from 2n + 1 narrow columns: 132 +
  // 9 * 12 = 240 for n = 4, and 128 + 19 * 8 = 280 for n = 9.
  struct Cas {
    int n;
    double taille, haut, hauteur, largeur, droite;
  } cas[] = {
      {4, 11, 40, 10, 12, 240}, {6, 11, 40, 10, 12, 288}, {7, 8, 30, 8, 8, 248}, {9, 8, 30, 8, 8, 280}};
  for (const Cas& k : cas) {
    const GeometriePoints g = GeometrieTablePoints(k.n);
    EXPECT_EQ(g.taille, k.taille) << k.n;
    EXPECT_EQ(g.haut, k.haut) << k.n;
    EXPECT_EQ(g.hauteur, k.hauteur) << k.n;
    EXPECT_EQ(g.largeur, k.largeur) << k.n;
    EXPECT_EQ(g.droite, k.droite) << k.n;
  }
  EXPECT_EQ(TitreTablePoints("Feuille 3", 1.5), "Feuille 3  (coef : 1,5)");
  EXPECT_EQ(TitreTablePoints("Feuille 3", 0), "Feuille 3");
  EXPECT_EQ(TexteReel(0.1), "0,1");
  EXPECT_EQ(TexteReel(2), "2");
  EXPECT_EQ(TexteReel(10), "10");
  EXPECT_EQ(TexteReel(-12.5), "-12,5");
}

TEST(PointsPDF, OneTableWithCellsHeaderAndFooter) {
  Classeur c;
  FeuilleBuilder(c.d).Feuille(3, 4018);
  EtatDessin e = EtatDessinParDefaut();
  // The clock is fixed so that the printed date and time can be compared exactly.
  e.Maintenant = QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5));
  const auto chemin = c.racine.path() / "points.pdf";
  ASSERT_TRUE(CreerPDFPointsGagnesPerdus(c.d, chemin, "Feuille 3", 1.5, GrillePoints(4), e));
  GarderFichier(chemin, "points.pdf");
  const auto pages = Lire(chemin);
  ASSERT_EQ(pages.size(), 1u);
  const PagePDF& p = pages[0];
  EXPECT_NEAR(p.largeur, 297, 1);
  EXPECT_TRUE(p.Contient("Feuille 3 (coef : 1,5)"));
  EXPECT_TRUE(p.Contient("Tableau des points gagnés / perdus"));
  EXPECT_TRUE(p.Contient("14/03/2026 15:04:05"));
  // headings of columns 2 and 3 replaced; cell of column 5 rounded, columns 0 to 4 as they are
  const auto lic = p.Phrase("pts lic.");
  ASSERT_TRUE(lic);
  EXPECT_NEAR((lic->x1 + lic->x2) / 2, 90, 1);
  EXPECT_TRUE(lic->y1 > 40 && lic->y2 < 50);
  EXPECT_TRUE(p.Contient("pts mens."));
  EXPECT_FALSE(p.Contient("Pts licence"));
  const auto arrondi = p.Mot("3,46");
  ASSERT_TRUE(arrondi);
  EXPECT_NEAR((arrondi->x1 + arrondi->x2) / 2, 138, 1);  // column 5: 132 to 144
  // Row r starts at 40 + 10r, so row 1 lies between 50 and 60.
  EXPECT_TRUE(arrondi->y1 > 50 && arrondi->y2 < 60);
  EXPECT_TRUE(p.Mot("-12"));
  EXPECT_TRUE(p.Mot("8,50"));
  // Columns 1 and 2 keep their decimal point and all their digits, once for each of the 8 players.
  EXPECT_EQ(p.Compte("7.123"), 8);
  EXPECT_EQ(p.Compte("1.5"), 8);
  const auto total = p.Mot("Total");
  ASSERT_TRUE(total);
  // Column 13 runs from 132 + 8 * 12 = 228 to 240, hence the centre at 234.
  EXPECT_NEAR((total->x1 + total->x2) / 2, 234, 1.5);
  const auto dernier = p.Mot("JOUEUR8");
  ASSERT_TRUE(dernier);
  EXPECT_TRUE(dernier->y1 > 120 && dernier->y2 < 130);
}

TEST(PointsPDF, ListOfGridsOnePageEach) {
  Classeur c;
  std::vector<std::string> fichiers, titres, nombres;
  // Mixed team sizes show that the geometry is chosen again for each page and not kept from the
  // first grid.
  const int ns[] = {4, 9, 3};
  for (int i = 0; i < 3; ++i) {
    const auto f = c.racine.path() / ("grille" + std::to_string(i) + ".txt");
    // Grids are passed by file, so each one must be saved first. The three lists go together by
    // index.
    EnregistrerGrille(GrillePoints(ns[i]), f.string());
    fichiers.push_back(f.string());
    titres.push_back("Feuille " + std::to_string(i + 1));
    nombres.push_back(std::to_string(ns[i]) + " joueurs");
  }
  const auto chemin = c.racine.path() / "liste.pdf";
  ASSERT_TRUE(CreerPDFPointsGagnesPerdusListe(chemin, fichiers, titres, nombres, EtatDessinParDefaut()));
  const auto pages = Lire(chemin);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(pages[i].Contient("Tableau des points gagnés / perdus")) << i;
    EXPECT_TRUE(pages[i].Contient(titres[i])) << i;
    EXPECT_FALSE(pages[i].Contient("coef")) << i;
  }
  const auto j18 = pages[1].Mot("JOUEUR18");  // 9 a side: rows of 8 mm from 30
  ASSERT_TRUE(j18);
  // Row 18 spans 30 + 18 * 8 = 174 to 182.
  EXPECT_TRUE(j18->y1 > 174 && j18->y2 < 182);
  // a grid file that cannot be read stops the list with its reason
  fichiers[1] = (c.racine.path() / "absent.txt").string();
  // The path is the one just written with success, so the last check also proves that a failed
  // list leaves no earlier PDF behind.
  const Status s = CreerPDFPointsGagnesPerdusListe(chemin, fichiers, titres, nombres, EtatDessinParDefaut());
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.message.empty());
  EXPECT_FALSE(std::filesystem::exists(chemin));
}

}  // namespace
