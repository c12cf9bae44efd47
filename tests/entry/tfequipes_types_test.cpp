// The typical-team editor offscreen: leaving the detail page with a row being edited.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>

#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFconfigurationEquipe.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

namespace {

using talvo::MsgButton;

TEST(TFconfigurationEquipe, QuitterLeDetailEnCoursDEdition) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  std::filesystem::create_directories(talvo::DossierConfig(c.d));
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFconfigurationEquipe f(c.d, horsLigne);
  f.Tag = 0;
  f.show();
  EXPECT_TRUE(std::filesystem::exists(talvo::DossierConfig(c.d) / "equipesTypes.kcfg"));
  EXPECT_TRUE(f.DBGrid->isColumnHidden(0));  // editing only: no SEL column
  f.BTNajouterClick();
  ASSERT_EQ(f.PC->currentIndex(), 1);
  // Yes with a failing check: the page stays, the row still in edit
  c.messages.Repondre(MsgButton::Yes);
  f.PC->setCurrentIndex(0);
  EXPECT_EQ(f.PC->currentIndex(), 1);
  EXPECT_TRUE(f.EnEdition());
  EXPECT_EQ(c.messages.shown.back().text, "Champ description vide\rRecommencez\r");
  // No: the changes are dropped and the list shows
  f.DBdescription->setText("Equipe");
  c.messages.Repondre(MsgButton::No);
  f.PC->setCurrentIndex(0);
  EXPECT_EQ(f.PC->currentIndex(), 0);
  EXPECT_FALSE(f.EnEdition());
  EXPECT_EQ(f.DBdescription->text(), "");
  EXPECT_EQ(c.d.CDScfgEquipe.RowCount(), 0);
  // several clubs: the name typed gives way to MULTICLUBS
  f.BTNajouterClick();
  f.DBdescription->setText("Mixte");
  f.CBclubsMultiples->setChecked(true);
  f.DBnomClub->setText("peu importe");
  f.DBRGtypeRencontre[2]->setChecked(true);
  ASSERT_TRUE(f.BTNsauverFicheClick());
  EXPECT_EQ(f.PC->currentIndex(), 0);
  ASSERT_EQ(f.DBGrid->rowCount(), 1);
  EXPECT_EQ(f.DBGrid->item(0, 2)->text(), "MULTICLUBS");
  // the list names its columns and the match kind in French, as the detail page does
  QStringList titres;
  for (int col = 0; col < f.DBGrid->columnCount(); ++col)
    titres << f.DBGrid->horizontalHeaderItem(col)->text();
  EXPECT_EQ(titres, (QStringList{QString::fromUtf8("Sél."), "Description", "Club",
                                 QString::fromUtf8("N° club"), "Type de rencontre"}));
  EXPECT_EQ(f.DBGrid->item(0, 4)->text(), "autre");
}

}  // namespace
