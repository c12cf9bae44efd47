// The composition rules editor window offscreen, the file server's transfers played by the test:
// the load, the pages changed only by the buttons, the detail page's switches, counting and
// checks, add, modify, duplicate, delete, the print after the merge, and the binder's rules at
// close. The right click on the team window's rule button opens it, then frees the player boxes.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "code_de_parties.h"
#include "core/catalogue.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFcfgReglesCompoEquipes.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"
#include "support/saisie_clavier.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;

namespace {

using talvo::test::CodeDeParties;

struct FenetreRegles : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  fs::path serveur = c.racine / "serveur";
  int envois = 0;

  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(c.racine / "TALVOconfig");
    fs::create_directories(serveur / "reglesCompo");
    // the server's file of L08: one row; the binder holds a row of L10
    talvo::Table t = d.CDSregleCompo;
    t.EmptyDataSet();
    Ligne(t, 501, "L08", "Championnat - R1");
    ASSERT_TRUE(t.SaveToFile(serveur / "reglesCompo" / "L08.Rcfg"));
    Ligne(d.CDSregleCompo, 901, "L10", "Coupe - D1");
  }
  static void Ligne(talvo::Table& t, int id, const char* orga, const char* description) {
    const int r = t.AppendRow();
    t.Set(r, "IDREGLECOMPO", Value(id));
    t.Set(r, "IDDIVISION", Value(id));
    t.Set(r, "CODEORGA", Value(std::string(orga)));
    t.Set(r, "DESCRIPTIONREGLE", Value(std::string(description)));
    t.Set(r, "EMETTEUR", Value(std::string("DUPONT J")));
    t.Set(r, "GENREFEUILLE", Value(CodeDeParties(14)));
    t.Set(r, "RGNOMBREMUTES", Value(1));
    t.Set(r, "NOMBREMUTES", Value(3));
  }
  talvo::TransfertsRegles Transferts() {
    talvo::TransfertsRegles t;
    t.telecharger = [this](const std::string& distant, const fs::path& local) {
      std::error_code ec;
      return fs::copy_file(serveur / distant.substr(1), local, ec);
    };
    t.envoyer = [this](const fs::path& local, const std::string& dossier) {
      ++envois;
      fs::copy_file(local, serveur / dossier / local.filename(), fs::copy_options::overwrite_existing);
      return 1;
    };
    t.detruire = [this](const std::string& distant) { return fs::remove(serveur / distant) ? 1 : 10; };
    return t;
  }
  std::unique_ptr<TFcfgReglesCompoEquipes> Ouvrir() {
    auto f = std::make_unique<TFcfgReglesCompoEquipes>(d, "L08", "MARTIN A", Transferts());
    f->choisirDivision = [] { return TFcfgReglesCompoEquipes::DivisionChoisie{502, "Championnat", "R2"}; };
    f->Timer1Timer();
    return f;
  }
  static void Cocher(TFcfgReglesCompoEquipes& f, const char* nom) {
    auto* b = f.findChild<QRadioButton*>(nom);
    ASSERT_NE(b, nullptr) << nom;
    b->click();
  }
  static void Taper(QLineEdit* e, const char* t) { e->setText(QString::fromUtf8(t)); }
  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
  }
  int LignesServeur() {
    talvo::Table t = d.CDSregleCompo;
    EXPECT_TRUE(t.LoadFromFile(serveur / "reglesCompo" / "L08.Rcfg"));
    return t.RowCount();
  }
};

TEST_F(FenetreRegles, LoadListsTheOrganismAndTheTabsRefuseClicks) {
  auto f = Ouvrir();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Configuration des règles de compositions des équipes"));
  ASSERT_EQ(f->DBGrid->rowCount(), 1);
  EXPECT_EQ(f->DBGrid->columnCount(), d.CDSregleCompo.FieldCount());
  EXPECT_FALSE(fs::exists(c.racine / "TALVOconfig" / "L08.Rcfg"));  // the fetched copy is removed
  f->show();
  for (QToolButton* b : {f->BTNfermer, f->BTNajouterFiche, f->BTNimprimer, f->BTNdetruireReglesServeur,
                         f->BTNmodifierFiche, f->BTNdupliquerFiche, f->BTNsupprimerFiche})
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
  EXPECT_FALSE(f->BTNsauverFiche->isVisible());
  // a click on the detail tab changes nothing
  QTabBar* tabs = f->PC->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(f->PC->currentIndex(), 0);
  f->BTNmodifierFiche->click();
  EXPECT_EQ(f->PC->currentIndex(), 1);
  EXPECT_TRUE(f->BTNsauverFiche->isVisible());
  EXPECT_FALSE(f->BTNfermer->isVisible());
  // Escape does not leave the detail page
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->isVisible());
  // the row's switch at "oui" is yellow, its limit shown
  EXPECT_TRUE(f->BoiteInterrupteur("RGNOMBREMUTES")->styleSheet().contains("yellow"));
  EXPECT_EQ(f->Limite("NOMBREMUTES")->text(), "3");
  EXPECT_FALSE(f->LBgenreFeuille->text().isEmpty());
  f->BTNcancel->click();
  EXPECT_EQ(f->PC->currentIndex(), 0);
}

TEST_F(FenetreRegles, AddFillSaveDuplicateDeleteThenMergeAtClose) {
  auto f = Ouvrir();
  // a division that has a row is refused
  f->choisirDivision = [] { return TFcfgReglesCompoEquipes::DivisionChoisie{501, "Championnat", "R1"}; };
  f->BTNajouterFiche->click();
  EXPECT_EQ(Dernier(), cp("Attention cette fiche existe déjà, abandon"));
  EXPECT_EQ(f->PC->currentIndex(), 0);
  f->choisirDivision = [] { return TFcfgReglesCompoEquipes::DivisionChoisie{502, "Championnat", "R2"}; };
  f->BTNajouterFiche->click();
  ASSERT_EQ(f->PC->currentIndex(), 1);
  EXPECT_EQ(f->DBdescription->text(), "Championnat - R2");
  EXPECT_EQ(f->DBemetteur->text(), "MARTIN A");
  EXPECT_EQ(f->DBtitreCompetition->text(), "Championnat par Equipes");
  // a counting before any sheet type is refused and cleared
  Cocher(*f, "DBcomptage_1");
  EXPECT_EQ(Dernier(), cp("Le type de feuille n'a pas été choisi "));
  EXPECT_EQ(f->DBcomptage->checkedId(), -1);
  // the sheet type of 14 games, then "V = 2; D = 1; F = 0": 42, locked
  f->choisirFeuille = [](bool) { return CodeDeParties(14); };
  f->ChoisirTypeFeuille(true);
  Cocher(*f, "DBcomptage_1");
  EXPECT_EQ(f->DBpointsRencontre->text(), "42");
  EXPECT_TRUE(f->DBpointsRencontre->isReadOnly());
  // a switch at "oui" turns yellow; back at "non" its limits are reset
  Cocher(*f, "DBRGclassementMaximum_1");
  EXPECT_TRUE(f->BoiteInterrupteur("RGCLASSEMENTMAXIMUM")->styleSheet().contains("yellow"));
  Taper(f->Limite("CLASSEMENTMAXIMUM"), "1800");
  Cocher(*f, "DBRGclassementMaximum_0");
  EXPECT_EQ(f->Limite("CLASSEMENTMAXIMUM")->text(), "5000");
  // the phase-2 transfers cannot be set
  EXPECT_TRUE(f->BoiteInterrupteur("RGNOMBREMUTESPHASE2")->isHidden());
  Cocher(*f, "DBRGnombreMutesPhase2_1");
  EXPECT_EQ(f->Interrupteur("RGNOMBREMUTESPHASE2")->checkedId(), 0);
  // a failed check keeps the page
  // typed beyond what the rules keep: the box stops there
  f->DBdivisionRencontre->clear();
  talvo::test::Taper(f->DBdivisionRencontre, QString::fromUtf8("Régionale Élite Hommes Poule"));
  EXPECT_EQ(f->DBdivisionRencontre->text(), QString::fromUtf8("Régionale Élite Homm"));
  Taper(f->DBheure, "25");
  Taper(f->DBminutes, "0");
  Cocher(*f, "DBgenre_0");
  Cocher(*f, "DBsets_2");
  f->BTNsauverFiche->click();
  EXPECT_EQ(Dernier(), cp("Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."));
  EXPECT_EQ(f->PC->currentIndex(), 1);
  EXPECT_EQ(envois, 0);
  Taper(f->DBheure, "24");
  f->BTNsauverFiche->click();
  EXPECT_EQ(Dernier(), cp("Fichier sauvegardé sur le serveur "));
  EXPECT_EQ(f->PC->currentIndex(), 0);
  EXPECT_EQ(f->DBGrid->rowCount(), 2);
  EXPECT_EQ(LignesServeur(), 2);
  // duplicate the first row (description order: R1) for 503
  f->choisirDivision = [] { return TFcfgReglesCompoEquipes::DivisionChoisie{503, "Coupe", "R3"}; };
  f->DBGrid->selectRow(0);
  f->BTNdupliquerFiche->click();
  EXPECT_EQ(Dernier(), cp("La fiche a été dupliquée et sauvegardée.\r"));
  EXPECT_EQ(LignesServeur(), 3);
  // a delete cancelled still sends the file
  const int avant = envois;
  c.messages.Repondre(talvo::MsgButton::Cancel);
  f->BTNsupprimerFiche->click();
  EXPECT_EQ(envois, avant + 1);
  EXPECT_EQ(f->DBGrid->rowCount(), 3);
  // the print sees the binder's rules merged; closing merges too, the other organism's row kept
  int lignesVues = -1;
  f->imprimer = [&] { lignesVues = d.CDSregleCompo.RowCount(); };
  f->BTNimprimer->click();
  EXPECT_EQ(lignesVues, 4);
  f->BTNfermer->click();
  ASSERT_EQ(d.CDSregleCompo.RowCount(), 4);
  EXPECT_GE(d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(901)), 0);
  const int dup = d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(503));
  ASSERT_GE(dup, 0);
  EXPECT_EQ(talvo::EntierDe(d.CDSregleCompo.Get(dup, "NOMBREMUTES")), 3);
  EXPECT_EQ(talvo::TexteDe(d.CDSregleCompo.Get(dup, "EMETTEUR")), "MARTIN A");
  const int neuve = d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(502));
  ASSERT_GE(neuve, 0);
  EXPECT_EQ(talvo::EntierDe(d.CDSregleCompo.Get(neuve, "POINTSRENCONTRE")), 42);
  EXPECT_EQ(talvo::EntierDe(d.CDSregleCompo.Get(neuve, "NOMBREMINIMUMJOUEURS")), -1);
  EXPECT_EQ(talvo::EntierDe(d.CDSregleCompo.Get(neuve, "HEURERENCONTRE")), 24);
  EXPECT_EQ(talvo::TexteDe(d.CDSregleCompo.Get(neuve, "DIVISIONRENCONTRE")), cp("Régionale Élite Homm"));
}

TEST_F(FenetreRegles, AnUnreadFileLeavesTheBinderRulesAsTheyWere) {
  fs::remove(serveur / "reglesCompo" / "L08.Rcfg");
  Ligne(d.CDSregleCompo, 501, "L08", "Championnat - R1");
  auto f = Ouvrir();
  EXPECT_EQ(f->DBGrid->rowCount(), 0);
  EXPECT_FALSE(f->BTNmodifierFiche->isVisibleTo(f.get()));
  f->BTNfermer->click();
  EXPECT_EQ(d.CDSregleCompo.RowCount(), 2);
  // destroying the server file: nothing there, said
  auto g = Ouvrir();
  c.messages.Repondre(talvo::MsgButton::Yes);
  g->BTNdetruireReglesServeur->click();
  EXPECT_EQ(Dernier(), cp("Le fichier n'existe pas sur le serveur "));
}

TEST(FenetreEquipeRegle, RightClickOpensTheEditorThenFreesThePlayerBoxes) {
  talvo::test::Classeur c;
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFsaisieJoueurs f(c.d, horsLigne);
  f.PreparerSaisieJoueurs(0);
  f.show();
  int ouvert = 0;
  bool accepte = false;
  f.ouvrirEditeurRegles = [&] {
    ++ouvert;
    return accepte;
  };
  auto* nom = f.lignes[0].Champ("champCategJ");
  ASSERT_NE(nom, nullptr);
  EXPECT_TRUE(nom->isReadOnly());
  // refused (no Internet, login cancelled): the boxes keep their state
  QTest::mousePress(f.BTNlireRegle, Qt::RightButton);
  EXPECT_EQ(ouvert, 1);
  EXPECT_TRUE(nom->isReadOnly());
  accepte = true;
  QTest::mousePress(f.BTNlireRegle, Qt::RightButton);
  EXPECT_EQ(ouvert, 2);
  const int n = JoueursParEquipe(4014);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(f.lignes[static_cast<size_t>(k)].Champ("champCategJ")->isReadOnly(), k >= n) << k;
  // the left button shows the rule as before, without the editor
  QTest::mousePress(f.BTNlireRegle, Qt::LeftButton);
  EXPECT_EQ(ouvert, 2);
}

}  // namespace
