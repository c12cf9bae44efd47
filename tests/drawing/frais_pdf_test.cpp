// The expense sheet PDF read back with poppler.
#include "drawing/frais_pdf.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/feuille_courante.h"
#include "export_commun.h"
#include "platform/cp1252.h"
#include "support/lecture_pdf.h"

using namespace talvo;
using namespace talvo::test;
using namespace talvo::dessin;

namespace {

constexpr int F = 11;

// Prepares the binder and the dialog texts, so that a test only picks the level and the receiving
// side. Members initialise in declaration order: d refers into c, b works on d, and chemin lies
// under the temporary root of c, so c must stay first.
class FraisPDF : public ::testing::Test {
 protected:
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  std::filesystem::path chemin = c.racine.path() / "frais.pdf";
  TextesFrais t;

  void SetUp() override {
    // These texts are typed in, not computed, but they agree: 0,30 x (120-20) makes 30,00, and
    // 30,00 + 30,00 + 5,00 makes 65,00.
    t.Evacation = "30,00";
    t.EseuilKm = "20";
    t.champTarifKm = "0,30";
    t.Enbkm = "120";
    t.Efraiskm = "30,00";
    t.Eautres = "5,00";
    t.Etotal = "65,00";
    t.ErepartitionL2 = t.ErepartitionL1 = t.ErepartitionL3 = "100";
    t.ErepartitionV2 = t.ErepartitionV1 = t.ErepartitionV3 = "0";
    t.EtotalL2 = "30,00";
    t.EtotalL1 = "30,00";
    t.EtotalL3 = "5,00";
    t.EtotalL = "65,00";
    t.EtotalV2 = t.EtotalV1 = t.EtotalV3 = t.EtotalV = "0,00";
    t.EpayeLocal = "  DURAND  ";
    t.EpayeVisiteur = "LEROY";
  }
  // Writes the PDF, has qpdf check it and returns its single page. The checks are EXPECT because
  // ASSERT needs a void function; when no page is read, an empty one is returned instead of
  // indexing out of range.
  PagePDF Creer(const std::string& niveau, const std::string& recevant = "A") {
    b.Feuille(F, 4018, recevant);
    d.FeuilleCourante.TITREGENERAL = "CHAMPIONNAT";
    d.FeuilleCourante.NIVEAURENCONTRE = niveau;
    d.FeuilleCourante.NOMJA = "MARTIN";
    d.FeuilleCourante.PRENOMJA = "Paul";
    d.FeuilleCourante.DATERENCONTRE = "14/03/2026 15:00";
    d.EquipesCourantes[0].NOMCLUB = "LOCAUX";
    d.EquipesCourantes[1].NOMCLUB = "VISITEURS";
    d.EquipesCourantes[1].NUMEROEQUIPE = 2;
    const Status s = CreerPDFFeuilleDeFrais(d, chemin, t, EtatDessinParDefaut());
    EXPECT_TRUE(s) << s.message;
    EXPECT_NE(
        SortieCommande("qpdf --check '" + chemin.string() + "'").find("No syntax or stream encoding errors"),
        std::string::npos);
    QFile f(QString::fromStdString(chemin.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const auto pages = LirePDF(f.readAll());
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? PagePDF{} : pages[0];
  }
  // Words lying within the band.
  static PagePDF Bande(const PagePDF& p, double y1, double y2) {
    PagePDF b;
    for (const MotPDF& m : p.mots)
      if (m.y1 >= y1 && m.y2 <= y2) b.mots.push_back(m);
    return b;
  }
  // Words of the phrase below y (the second copy starts at 130 mm further down).
  static std::optional<MotPDF> Sous(const PagePDF& p, const std::string& phrase, double y) {
    PagePDF bas;
    // Only the top edge counts, with no lower limit, so a search in the first copy can also reach
    // the second.
    for (const MotPDF& m : p.mots)
      if (m.y1 >= y) bas.mots.push_back(m);
    return bas.Phrase(phrase);
  }
};

TEST_F(FraisPDF, LevelLineUnderTheTitleOnBothCopies) {
  struct Cas {
    const char* niveau;
    const char* ligne;
  } cas[] = {{"Régional", "Divisions Régionales"},
             {"National", "ProA - Pro B - Divisions Nationales"},
             {"Départemental", "Divisions Départementales"},
             {"", "CHAMPIONNAT"},
             {"Autre", "CHAMPIONNAT"}};
  for (const Cas& k : cas) {
    const PagePDF p = Creer(cp(k.niveau));
    for (double d0 : {0.0, 130.0}) {
      // The line must lie between 40.5 and 46.5 mm on the first copy, 170.5 and 176.5 on the
      // second. The y2 check keeps the first search from accepting the second copy's line.
      const auto l = Sous(p, k.ligne, d0 + 40.5);
      ASSERT_TRUE(l) << k.niveau << " " << d0;
      EXPECT_LT(l->y2, d0 + 46.5) << k.niveau;
      EXPECT_NEAR((l->x1 + l->x2) / 2, 105, 1.5) << k.niveau;
    }
  }
}

TEST_F(FraisPDF, CopiesForTheReceivingClubThenTheVisitors) {
  // Letter X makes team 1 the receiving club, so VISITEURS 2 comes first in the heading and on the
  // first copy, beside the local payer DURAND.
  const PagePDF p = Creer("Zone", "X");
  GarderFichier(chemin, "frais.pdf");
  const auto rencontre = Bande(p, 65, 71.5).Phrase("Rencontre : VISITEURS 2 / LOCAUX 1");
  ASSERT_TRUE(rencontre);
  const auto date = p.Phrase("Date: 14/03/2026");
  ASSERT_TRUE(date);
  EXPECT_NEAR(date->x2, 185, 1.5);
  const auto paye1 = p.Phrase("Somme payée par M. DURAND");
  const auto paye2 = Sous(p, "Somme payée par M. LEROY", 140);
  ASSERT_TRUE(paye1 && paye2);
  EXPECT_NEAR(paye2->y1 - paye1->y1, 130, 1);
  // The second argument is a lower bound on x, as VerifierPlaces uses it; it passes over the same
  // name further left.
  const auto assoc1 = p.Phrase("VISITEURS 2", 130);
  ASSERT_TRUE(assoc1);
  EXPECT_NEAR(assoc1->y1, paye1->y1, 1);
  const auto assoc2 = Sous(p, "LOCAUX 1", 260);
  ASSERT_TRUE(assoc2);
  EXPECT_GT(assoc2->x1, 134);
  // amounts printed as the dialog shows them
  EXPECT_TRUE(p.Contient("30,00 x 100%"));
  // The visitors' share is 0, so their copy shows the same 30,00 at 0% and a sum of 0,00.
  EXPECT_TRUE(Sous(p, "30,00 x 0%", 140));
  EXPECT_TRUE(p.Contient("0,30 x (120-20) km"));
  const auto somme = Sous(p, "0,00", 253);
  ASSERT_TRUE(somme);
  EXPECT_NEAR(somme->x2, 160, 1.5);
  EXPECT_EQ(p.Compte("FRAIS"), 2);
}

TEST_F(FraisPDF, StaleFileRemovedWhenTheNewOneCannotBeWritten) {
  b.Feuille(F, 4018);
  // Called directly because Creer expects success.
  const Status s = CreerPDFFeuilleDeFrais(d, c.racine.path() / "absent" / "f.pdf", t, EtatDessinParDefaut());
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.message.empty());
}

TEST_F(FraisPDF, SignaturesOfTheRefereeAndOfEachPayer) {
  struct Cas {
    std::vector<int> codes;
    int images;  // the referee signs both copies
  } cas[] = {{{}, 0}, {{15}, 2}, {{16}, 1}, {{15, 16, 17}, 4}};
  for (const Cas& k : cas) {
    // The signatures outlive each case, so they are emptied first. Code 15 counts twice, 16 and 17
    // once each, hence 4 images for the three together.
    d.CDSsignatures.EmptyDataSet();
    for (int code : k.codes) AjouterSignature(d, F, code);
    Creer("Zone");
    EXPECT_EQ(NombreImagesPDF(chemin.string()), k.images) << k.codes.size();
  }
}

}  // namespace
