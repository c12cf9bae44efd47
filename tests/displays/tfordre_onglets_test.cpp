// The tab order window: panels of the sheets in tab order, drops written to the binder, saved
// when it closes.
#include <gtest/gtest.h>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "displays/ecrans_fixture.h"
#include "displays/ui/TFordreOnglets.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"

namespace talvo {
namespace {

TEST(TFordreOnglets, PanneauxDepotsEtEnregistrement) {
  test::ClasseurEcrans c;
  c.Feuilles(3, false);
  for (auto [F, legende, couleur] : std::vector<std::tuple<int, const char*, int>>{
           {1, "quatre", 0x0000FF}, {2, "deux é", 0x00FF00}, {3, "sept", 0}}) {
    ChargerFeuille(c.d, F);
    c.d.FeuilleCourante.ONGLET = cp(legende);
    c.d.FeuilleCourante.COULEURonglet = couleur;
    EnregistrerFeuille(c.d, F);
  }
  std::filesystem::create_directories(c.d.CheminClasseur.parent_path());
  TFordreOnglets f(c.d);
  EXPECT_TRUE(std::filesystem::exists(c.d.CheminClasseur));  // saved at opening
  EXPECT_EQ(f.Legendes(), (QStringList{"quatre 1", QString::fromUtf8("deux é 2"), "sept 3"}));
  auto* premier = f.findChild<QLabel*>("onglet_1");
  ASSERT_TRUE(premier);
  EXPECT_EQ(premier->palette().color(QPalette::Window), QColor(255, 0, 0));
  f.Deposer(3, 1);  // what a drag to the top does
  EXPECT_EQ(f.Legendes(), (QStringList{"sept 3", "quatre 1", QString::fromUtf8("deux é 2")}));
  EXPECT_EQ(f.findChild<QLabel*>("onglet_1")->text(), "sept 3");
  EXPECT_EQ(IdFeuilleOnglet(c.d, 1), 3);
  f.Deposer(2, 2);
  EXPECT_EQ(IdFeuilleOnglet(c.d, 2), 1);
  f.BTNfermerClick();
  // the new places are in the file
  test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(IdFeuilleOnglet(relu.d, 1), 3);
  EXPECT_EQ(IdFeuilleOnglet(relu.d, 3), 2);
}

TEST(TFordreOnglets, OngletsDeClasseurs) {
  test::ClasseurEcrans c;
  TFordreOnglets f(c.d, {{"A", "a.zvq", 0xFF}, {"B", "b.zvq", 0xFF00}, {"C", "c.zvq", 0}});
  f.Deposer(1, 3);
  f.BTNfermerClick();
  const auto v = f.Classeurs();
  EXPECT_EQ(v[0].fichier, "b.zvq");
  EXPECT_EQ(v[2].legende, "A");
  EXPECT_EQ(f.Legendes().front(), "B // b.zvq");
}

}  // namespace
}  // namespace talvo
