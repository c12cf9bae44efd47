// The road of a player without a licence, as a user takes it from the main window: the base built
// from a workbook in "Gestion des non licenciés", then team A of a sheet outside the federation
// filled through the club button and the picker, and the binder file read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "bases/ui/TFbaseNL.h"
#include "bases/ui/TFsaisieJoueursExcelNL.h"
#include "core/accesseurs.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"

namespace {

struct RouteNonLicencies : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 307);
    c.d.FeuilleCourante.VORK = 1;  // a match outside the federation
    EnregistrerFeuille(c.d, 1);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "nl.zvq", ecrans, fichier, w));
  }
};

TEST_F(RouteNonLicencies, PlayerOfTheBaseBuiltFromAWorkbookReachesTheSavedBinder) {
  const auto classeur = c.racine / "TALVOexcel" / "inscrits.xlsx";
  talvo::test::FaireClasseur("feuilles", classeur,
                             {"Les Aigles=leroy|anne|A-1;moreau|luc", "Autre=x|y", "Les Ours=petit|paul"});
  QAction* gestion = w->Action("GestionNL");
  ASSERT_NE(gestion, nullptr);
  bool construite = false;
  QTimer::singleShot(0, [&] {
    TFsaisieJoueursExcelNL* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* x = qobject_cast<TFsaisieJoueursExcelNL*>(t); x && x->isVisible()) f = x;
    ASSERT_NE(f, nullptr);
    c.messages.RepondreFichier(classeur);
    f->BTNexcel->click();
    ASSERT_EQ(f->CLB->count(), 3);
    f->CLB->item(0)->setCheckState(Qt::Checked);
    f->CLB->item(2)->setCheckState(Qt::Checked);
    f->BTNvalider->click();
    construite = f->LBoxClubs->count() == 2;
    f->BTNfermer->click();
  });
  ASSERT_TRUE(w->CommandeExiste("GestionNLClick"));
  ASSERT_TRUE(gestion->isEnabled());
  gestion->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(construite);
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Base sauvegardée")));

  TFsaisieJoueurs& equipe = w->Equipes().Fenetre();
  int tag = -1;
  QTimer::singleShot(0, &equipe, [&] {
    if (!equipe.isVisible()) return;
    // the picker: the first club (LES AIGLES), then its first player (LEROY)
    equipe.montrerBaseNL = [](TFbaseNL& b) {
      b.show();
      b.Grille->setCurrentCell(0, 0);
      b.GrilleDblClick();
    };
    equipe.BTNclub->click();
    equipe.champNumeroEquipe->setText("1");
    equipe.BTNlancerRechercheZunoJAMouseDown(0, Qt::LeftButton);
    equipe.BTNzunoCapitaineMouseDown(Qt::LeftButton);  // the captain from the base too
    equipe.BTNsauvegardeJoueursClick();
    tag = equipe.Tag;
    if (equipe.isVisible()) equipe.done(0);
  });
  ASSERT_TRUE(w->Executer("CartouchequipeA1Click"));
  QCoreApplication::processEvents();
  ASSERT_EQ(tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  const int r = relu.d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{CleJoueur(1, 0, 0)}});
  ASSERT_GE(r, 0);
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSjoueurEquipe.Get(r, "NOM")), "LEROY");
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSjoueurEquipe.Get(r, "NUMEROLICENCE")), "A-1");
  const int e = relu.d.CDSequipes.FindRow("IDEQUIPE", talvo::Value{int32_t{CleEquipe(1, 0)}});
  ASSERT_GE(e, 0);
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSequipes.Get(e, "NOMCLUB")), "LES AIGLES");
}

}  // namespace
