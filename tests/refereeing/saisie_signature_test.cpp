// The signature pad's framing, fitting and storage, without its window.
#include "refereeing/saisie_signature.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "core/classeur.h"
#include "core/signatures_feuille.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

QImage Surface(int w, int h) {
  QImage s(w, h, QImage::Format_RGB32);
  s.fill(Qt::white);
  return s;
}
// Black rectangle from (x1, y1) to (x2, y2), both included.
void Encre(QImage& s, int x1, int y1, int x2, int y2) {
  // The temporary painter ends with the statement, so the image is no longer being painted on when
  // the caller reads it.
  QPainter(&s).fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), Qt::black);
}
// The threshold at mid-grey matters after scaling, where smoothed edges can be neither black nor
// white.
bool Noir(const QImage& i, int x, int y) { return qGray(i.pixel(x, y)) < 128; }
int PixelsNoirs(const QImage& i) {
  int n = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x) n += Noir(i, x, y);
  return n;
}

TEST(CadrageSignature, MargesDeSixPixelsEtSoixanteEtUnEnBas) {
  QImage s = Surface(800, 600);
  Encre(s, 100, 200, 150, 250);
  EXPECT_EQ(talvo::CadreEncre(s), QRect(QPoint(100, 200), QPoint(150, 250)));
  const QImage r = talvo::RecadrerSignature(s);
  // The ink spans 51 x 51 pixels and the result is 62 x 117. Its last pixel lands on column and
  // row 56, which is width - 6 and height - 61.
  ASSERT_EQ(r.size(), QSize(150 - 100 + 12, 250 - 200 + 67));
  // the frame runs from 6 pixels left of and above the ink to 6 right of it and 61 below it, its
  // far edges outside as in any rectangle
  EXPECT_TRUE(Noir(r, 6, 6));
  EXPECT_FALSE(Noir(r, 5, 6));
  EXPECT_FALSE(Noir(r, 6, 5));
  EXPECT_TRUE(Noir(r, r.width() - 6, r.height() - 61));
  EXPECT_FALSE(Noir(r, r.width() - 5, r.height() - 61));
  EXPECT_FALSE(Noir(r, r.width() - 6, r.height() - 60));
}

TEST(CadrageSignature, AjusteeDansCinquanteSurQuaranteMillimetres) {
  // The expected sizes follow from the framed size, margins included, scaled by the tighter limit.
  // The first case is 62 x 117, and 62 x 151 / 117 gives 80. The second is 712 x 72, and 72 x 189
  // / 712 gives 19. The third is 17 x 72, enlarged to 36 x 151.
  struct Cas {
    const char* nom;
    QRect encre;
    QSize attendu;
  };
  // 50 x 40 mm at 96 dpi: 189 x 151 pixels
  for (const Cas& k :
       {Cas{"small and tall: fills the height", QRect(QPoint(100, 200), QPoint(150, 250)), {80, 151}},
        Cas{"wide: fills the width", QRect(QPoint(0, 300), QPoint(700, 305)), {189, 19}},
        Cas{"tiny stroke enlarged", QRect(QPoint(400, 100), QPoint(405, 105)), {36, 151}}}) {
    QImage s = Surface(800, 600);
    Encre(s, k.encre.left(), k.encre.top(), k.encre.right(), k.encre.bottom());
    const QImage a = talvo::AjusterSignature(talvo::RecadrerSignature(s));
    EXPECT_EQ(a.size(), k.attendu) << k.nom;
    // A thin line shrunk to about a quarter must still leave dark pixels, or the signature would
    // vanish.
    EXPECT_GT(PixelsNoirs(a), 0) << k.nom;
  }
}

// The ink is searched on every fifth row and column only.
TEST(CadrageSignature, GrilleDeRecherche) {
  // A pixel is missed only when neither its row nor its column is a multiple of 5: (12, 12) is
  // missed, while (12, 10) is found through row 10. On a pad 598 high, row 595 is still scanned.
  struct Cas {
    const char* nom;
    QSize surface;
    QRect encre;
    bool vide;
  };
  for (const Cas& k :
       {Cas{"a dot between the scanned rows", {800, 600}, QRect(12, 12, 1, 1), true},
        Cas{"a dot on a scanned row, between the columns", {800, 600}, QRect(12, 10, 1, 1), false},
        Cas{"ink only in the last scanned rows", {800, 600}, QRect(300, 595, 20, 5), false},
        Cas{"the last scanned row above a bottom off the grid", {800, 598}, QRect(300, 595, 20, 3), false},
        Cas{"white pad", {800, 600}, QRect(), true}}) {
    QImage s = Surface(k.surface.width(), k.surface.height());
    // A null rectangle stands for no ink, so nothing is drawn for the white pad.
    if (!k.encre.isNull()) Encre(s, k.encre.left(), k.encre.top(), k.encre.right(), k.encre.bottom());
    const QImage r = talvo::RecadrerSignature(s);
    EXPECT_EQ(r.isNull(), k.vide) << k.nom;
    if (!k.vide) {
      EXPECT_GT(PixelsNoirs(r), 0) << k.nom;
    }
  }
}

// Works on a binder already saved to disk with two sheets, so a test can check both the tables in
// memory and the file, and see that one sheet's signature leaves the other's alone.
struct Stockage : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Feuille(2, 4014).Charger();
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = (c.racine / "TALVOclasseur" / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  }
  // The signature of the file on disk.
  QImage Relue(int F, int code) {
    talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
    EXPECT_TRUE(relu.lu);
    // LireSignature receives only the code and takes the sheet from the current one, so it must be
    // set before the call.
    relu.d.FeuilleCourante.IDFEUILLE = F;
    return talvo::dessin::LireSignature(relu.d, code);
  }
  // Counts rows in memory, which reveals a duplicate that reading back a single picture would
  // hide.
  int Lignes(int F, int code) {
    int n = 0;
    for (int r = 0; r < c.d.CDSsignatures.RowCount(); ++r)
      n += std::get<int32_t>(c.d.CDSsignatures.Get(r, "IDfeuille")) == F &&
           std::get<int32_t>(c.d.CDSsignatures.Get(r, "CODE")) == code;
    return n;
  }
};

TEST_F(Stockage, UnTraitEstEnregistreRemplaceEtUnPadVideLeSupprime) {
  QImage s = Surface(1000, 700);
  {
    // The painter lives in its own block so that it is finished before the image is handed over
    // for storage.
    QPainter p(&s);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(100, 100, 600, 300);
  }
  EXPECT_EQ(talvo::EnregistrerSignature(c.d, 2, 7, s), 0);
  EXPECT_EQ(Lignes(2, 7), 1);
  const QImage lue = Relue(2, 7);
  ASSERT_FALSE(lue.isNull());
  // The stroke with its margins is roughly 512 x 267, so the width is the limit and the height
  // comes out near 99.
  EXPECT_EQ(lue.width(), 189);
  EXPECT_LE(lue.height(), 151);
  EXPECT_GT(PixelsNoirs(lue), 100);

  // signed again: one row, the new picture
  QImage petite = Surface(400, 300);
  Encre(petite, 100, 100, 110, 200);
  EXPECT_EQ(talvo::EnregistrerSignature(c.d, 2, 7, petite), 0);
  EXPECT_EQ(Lignes(2, 7), 1);
  // This ink frames to 22 x 167, limited by height. The full 151 therefore tells the new picture
  // from the first one, which was about 99 high.
  EXPECT_EQ(Relue(2, 7).height(), 151);

  // an empty pad deletes it, in the file too; other sheets and codes stay
  EXPECT_EQ(talvo::EnregistrerSignature(c.d, 1, 7, s), 0);
  // -1 reports an empty pad, whether a stored signature was removed, as here, or there was none,
  // as with code 8 below.
  EXPECT_EQ(talvo::EnregistrerSignature(c.d, 2, 7, Surface(400, 300)), -1);
  EXPECT_EQ(Lignes(2, 7), 0);
  EXPECT_TRUE(Relue(2, 7).isNull());
  EXPECT_FALSE(Relue(1, 7).isNull());
  EXPECT_EQ(talvo::EnregistrerSignature(c.d, 2, 8, Surface(400, 300)), -1);
}

TEST_F(Stockage, LegendeEtTitreSelonLeSignataire) {
  typeEquipe& x = c.d.EquipesCourantes[1];
  x.NOMCAPITAINE = "dupont";
  x.PRENOMCAPITAINE = talvo::cp("jean-éric");
  // Writes the captain to the team table as well, not just to the record in memory.
  EcrireEquipeCourante(c.d, x.IDEQUIPE, 1);
  // Expected when no captain's name is available: for the referee, for unknown codes, and for
  // captain A, whose name this test leaves unset.
  const std::string sansNom = "Vérifiez la saisie et \rcliquez sur le bouton pour confirmer avoir vérifié";
  const std::string nomX = "DUPONT Jean-Éric\rcliquez sur le bouton pour confirmer avoir vérifié";
  // Several codes share a signatory: 1 and 4 are the referee, 2 and 13 captain A, and 3, 6 and 14
  // captain X. Codes outside these, 0 and -1 included, get the bare legend and the prompt without
  // a name.
  struct Cas {
    int code;
    const char* legende;
    std::string titre;
  };
  for (const Cas& k :
       {Cas{1, "  Signature du Juge Arbitre", sansNom}, Cas{4, "  Signature du Juge Arbitre", sansNom},
        Cas{2, "  Signature du Capitaine A", sansNom}, Cas{3, "  Signature du Capitaine X", nomX},
        Cas{6, "  Signature du Capitaine X", nomX}, Cas{13, "  Signature du Capitaine A", sansNom},
        Cas{14, "  Signature du Capitaine X", nomX}, Cas{15, "  Signature", sansNom},
        Cas{0, "  Signature", sansNom}, Cas{-1, "  Signature", sansNom}}) {
    EXPECT_EQ(talvo::LegendeSignature(k.code), k.legende) << k.code;
    // The literals are UTF-8 and the title is in code page 1252, so the expected text is converted
    // before comparing. The accented "É" after the hyphen also checks the capitalisation of
    // compound first names.
    EXPECT_EQ(talvo::TitreSignature(c.d, 2, k.code), talvo::cp(k.titre)) << k.code;
  }
}

}  // namespace
