// The doubles and general-case substitutes windows offscreen, driven by keys and clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "core/accesseurs.h"
#include "entry/ui/TFremplacantsCasGeneral.h"
#include "entry/ui/TFsaisieDoubles.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

struct FenetresDoubles : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    c.d.CheminClasseur = c.racine / "f.zvq";
  }
};

TEST_F(FenetresDoubles, EnregistrerEtImprimerEnA6) {
  TFsaisieDoubles f(c.d);
  int papier = -1;
  f.imprimer = [&](int p) { papier = p; };
  f.show();
  for (int cadre : {CADRE_A1, CADRE_X1})
    for (int k : {0, 1}) QTest::mouseClick(f.cadres[size_t(cadre)]->cac[size_t(k)], Qt::LeftButton);
  QTest::mouseClick(f.A6, Qt::LeftButton);
  QTest::mouseClick(f.BTNimprimer, Qt::LeftButton);
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(papier, 1);
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(1, 1)).DOUBLE2, "YZ");
  // abandon: Tag -1, nothing printed
  TFsaisieDoubles g(c.d);
  g.imprimer = [&](int p) { papier = p + 10; };
  g.show();
  QTest::mouseClick(g.BTNabandonJA, Qt::LeftButton);
  EXPECT_EQ(g.Tag, -1);
  EXPECT_EQ(papier, 1);
}

// The ticked letters of a frame as the window shows them.
std::string Cochees(const TFsaisieDoubles& f, int cadre) {
  std::string t;
  for (int k = 0; k < 6; ++k)
    if (f.cadres[size_t(cadre)]->cac[size_t(k)]->isChecked())
      t += f.Saisie().cadres[size_t(cadre)].lignes[size_t(k)].lettre;
  return t;
}

TEST_F(FenetresDoubles, UnClicDansLeDouble2CocheLaCaseMemeApresLeDouble1Complet) {
  talvo::test::FeuilleBuilder(c.d).Sur(1).Doubles(0, "AB", "CD").Doubles(1, "XY", "ZW").Affecter().Charger();
  TFsaisieDoubles f(c.d);
  f.show();
  ASSERT_EQ(Cochees(f, CADRE_A1), "AB");
  // B moves to double 2 at the first click, and leaves double 1
  QTest::mouseClick(f.cadres[CADRE_A2]->cac[1], Qt::LeftButton);
  EXPECT_EQ(Cochees(f, CADRE_A2), "BCD");
  EXPECT_EQ(Cochees(f, CADRE_A1), "A");
  // D unticked: two left in double 2, double 1 takes the two others
  QTest::mouseClick(f.cadres[CADRE_A2]->cac[3], Qt::LeftButton);
  EXPECT_EQ(Cochees(f, CADRE_A2), "BC");
  EXPECT_EQ(Cochees(f, CADRE_A1), "AD");
  QTest::mouseClick(f.BTNJAenregistrer, Qt::LeftButton);
  EXPECT_EQ(f.Tag, 1);
  EXPECT_TRUE(c.messages.shown.empty());
  talvo::test::ClasseurRelu r(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).DOUBLE1, "AD");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).DOUBLE2, "BC");
  // the pairs of X, untouched, as they were stored
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 1)).DOUBLE2, "ZW");
  EXPECT_EQ(LirePartie(r.d, ClePartie(1, 10)).LETTREX, "ZW");
}

// A one-double sheet of an older binder still holds a second pair: the window changes its double
// and leaves that pair as it was.
TEST_F(FenetresDoubles, UnSeulDoubleSeChangeMalgreUneSecondePaireStockee) {
  talvo::test::FeuilleBuilder(c.d)
      .Feuille(2, 3010)
      .Joueurs(0)
      .Joueurs(1)
      .Doubles(0, "AB", "CD")
      .Doubles(1, "XY", "ZW")
      .Affecter()
      .Charger();
  TFsaisieDoubles f(c.d);
  f.show();
  EXPECT_FALSE(f.boites[CADRE_A2]->isVisible());
  QTest::mouseClick(f.cadres[CADRE_A1]->cac[0], Qt::LeftButton);
  QTest::mouseClick(f.cadres[CADRE_A1]->cac[2], Qt::LeftButton);
  QTest::mouseClick(f.BTNJAenregistrer, Qt::LeftButton);
  EXPECT_EQ(f.Tag, 1);
  EXPECT_TRUE(c.messages.shown.empty()) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  talvo::test::ClasseurRelu r(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(2, 0)).DOUBLE1, "BC");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(2, 0)).DOUBLE2, "CD");
  EXPECT_EQ(LirePartie(r.d, ClePartie(2, PartieDouble(3010, 1))).LETTREA, "BC");
}

TEST_F(FenetresDoubles, RemplacantCasGeneralAuClavier) {
  TFremplacantsCasGeneral f(c.d);
  f.show();
  QTest::keyClicks(f.EnumeroPartie, "a3b");  // letters never reach the field
  EXPECT_EQ(f.EnumeroPartie->text(), "3");
  QTest::keyClick(f.EnumeroPartie, Qt::Key_Return);
  EXPECT_TRUE(f.PNAtitre->text().startsWith("C  -  NOMA3"));
  ASSERT_TRUE(f.cadres[1]->cac[1]->isVisible());
  QTest::mouseClick(f.cadres[1]->cac[1], Qt::LeftButton);
  QTest::mouseClick(f.BTNsauvegardeJoueurs, Qt::LeftButton);
  EXPECT_EQ(LirePartie(c.d, ClePartie(1, 3)).IDREMPLACANTX, CleJoueur(1, 1, 1));
  EXPECT_EQ(LirePartie(c.d, ClePartie(1, 3)).LETTREREMPLACANTX, "X");
  // Échap in the game number box abandons, as the button does
  TFremplacantsCasGeneral g(c.d);
  g.show();
  QTest::keyClicks(g.EnumeroPartie, "4");
  QTest::keyClick(g.EnumeroPartie, Qt::Key_Escape);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.result(), QDialog::Rejected);
}

}  // namespace
