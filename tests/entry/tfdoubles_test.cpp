// The doubles and general-case substitutes windows offscreen, driven by keys and clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/accesseurs.h"
#include "entry/ui/TFremplacantsCasGeneral.h"
#include "entry/ui/TFsaisieDoubles.h"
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
