// The refereeing window offscreen, as a user works in it: a referee dragged onto a game and
// erased, the "+" sources through the card, the custom plans dialog, the administrator's window.
#include "refereeing/ui/TFarbitrage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "bases/ui/TFsaisieZuno.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "editions/document.h"
#include "platform/cp1252.h"
#include "refereeing/base_arbitres.h"
#include "refereeing/ui/TFarbitrageAdmin.h"
#include "refereeing/ui/TFbaseARB.h"
#include "refereeing/ui/TFcaracteristiquesArbitre.h"
#include "refereeing/ui/TFcfgArbitrage.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/journee_plan.h"
#include "support/recherche_hors_ligne.h"
#include "support/services_central.h"

namespace {

using talvo::cp;

// Acts on the next modal window of type W once it shows.
template <class W>
void QuandModal(std::function<void(W&)> faire) {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [t, faire] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      t->stop();
      t->deleteLater();
      faire(*w);
    }
  });
  t->start(10);
}

struct Fenetre : ::testing::Test {
  talvo::test::Classeur c;
  std::unique_ptr<talvo::test::ServicesHorsLigne> serveur;
  std::unique_ptr<TFarbitrage> f;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = (c.racine / "TALVOclasseur" / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
    serveur = std::make_unique<talvo::test::ServicesHorsLigne>(c.d);
    f = std::make_unique<TFarbitrage>(c.d, **serveur);
    f->show();
  }
  QString Cellule(QTableView* g, int r, int col) { return g->model()->index(r, col).data().toString(); }
  typePAP Ligne(int g) { return LirePAP(c.d, CleFeuille(1, g - 1)); }
};

TEST_F(Fenetre, GlisserDeposerPuisEffacer) {
  EXPECT_EQ(f->CBtype->currentIndex(), 0);
  EXPECT_EQ(f->grillePlan->model()->rowCount(), 14);
  EXPECT_EQ(f->grilleArbitres->model()->rowCount(), 8);
  EXPECT_EQ(f->grillePlan->rowHeight(8), 50);
  EXPECT_EQ(f->grillePlan->rowHeight(0), 25);
  // the drag from the name column and its drop on the referee column of game 2
  auto* arbitres = f->grilleArbitres->model();
  EXPECT_TRUE(arbitres->flags(arbitres->index(7, 0)) & Qt::ItemIsDragEnabled);
  EXPECT_FALSE(arbitres->flags(arbitres->index(7, 1)) & Qt::ItemIsDragEnabled);
  std::unique_ptr<QMimeData> m(arbitres->mimeData({arbitres->index(7, 0)}));
  auto* plan = f->grillePlan->model();
  EXPECT_FALSE(plan->canDropMimeData(m.get(), Qt::CopyAction, -1, -1, plan->index(1, 1)));
  plan->dropMimeData(m.get(), Qt::CopyAction, -1, -1, plan->index(1, 3));
  EXPECT_EQ(Cellule(f->grillePlan, 1, 3).trimmed(), "NOMX4 Prenom X4");
  EXPECT_EQ(Ligne(2).VERSO, -1);
  // the erase column
  f->GrillePlanClic(1, 4);
  EXPECT_EQ(Cellule(f->grillePlan, 1, 3).trimmed(), "");
  // the table prompt: cancel closes it, a number stays in the window only
  c.messages.RepondreTexte(std::string("99"));
  c.messages.RepondreTexte(std::string("12"));
  f->GrillePlanDoubleClic(0, 4);
  EXPECT_EQ(c.messages.textesDemandes.size(), 2u);
  EXPECT_EQ(Cellule(f->grillePlan, 0, 4), "12");
  c.messages.RepondreTexte(std::nullopt);
  f->GrillePlanDoubleClic(1, 4);
  EXPECT_EQ(c.messages.textesDemandes.size(), 3u);
  // the plan type from the box, the letters shown
  f->CBtypeChange(2);
  EXPECT_EQ(Cellule(f->grillePlan, 0, 3).trimmed(), "D");
  f->RGjoueursClick(1);
  EXPECT_EQ(Cellule(f->grillePlan, 0, 1).trimmed(), "A");
  f->close();
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  typeFeuille lu;
  LireFeuille(relu.d, 1, lu);
  EXPECT_EQ(lu.PAP, 12);
}

// "Saisie manuelle": the card filled and saved; the verso referee is then placed by item 5.
TEST_F(Fenetre, SaisieManuelleParLaFiche) {
  QuandModal<TFcaracteristiquesArbitre>([](TFcaracteristiquesArbitre& fiche) {
    EXPECT_EQ(fiche.RGgrade->checkedId(), 0);
    EXPECT_EQ(fiche.RGverso->checkedId(), 0);
    fiche.Enom->setText("arbitre");
    fiche.Eprenom->setText("paul");
    fiche.RGgrade->button(2)->click();  // "AR": the back follows
    fiche.BTNenregistrer->click();      // no licence: refused, the card stays
    EXPECT_TRUE(fiche.isVisible());
    fiche.Elicence->setText("1234567");
    fiche.BTNenregistrer->click();
  });
  f->MenuPlus(5);
  EXPECT_TRUE(c.messages.Contient(cp("Un arbitre du verso doit avoir une licence.\rAbandon")));
  ASSERT_EQ(f->grilleArbitres->model()->rowCount(), 9);
  EXPECT_EQ(Cellule(f->grilleArbitres, 0, 0), "ARBITRE Paul");
  EXPECT_EQ(Cellule(f->grilleArbitres, 0, 3), "V");
  f->CBtypeChange(5);
  EXPECT_EQ(Cellule(f->grillePlan, 3, 3).trimmed(), "ARBITRE Paul");
  EXPECT_EQ(Ligne(4).VERSO, 1);
  // the name search is the window's own: abandoned, it adds nobody
  bool recherche = false;
  QuandModal<TFsaisieZuno>([&](TFsaisieZuno& z) {
    recherche = true;
    z.BTNabandonClick();
  });
  f->MenuPlus(0);
  EXPECT_TRUE(recherche);
  EXPECT_EQ(f->grilleArbitres->model()->rowCount(), 9);
  EXPECT_FALSE(c.messages.Contient(cp("Cette fonction n'est pas encore disponible.")));
}

// The printed plan: its title and a row of the grid on one A4 page.
TEST_F(Fenetre, ImpressionDuPlan) {
  int pages = 0;
  f->services.imprimer = [&](talvo::editions::DocumentApercu& doc) { pages = doc.NombrePages(); };
  f->ImprimerPlan();
  EXPECT_EQ(pages, 1);
}

// The custom plans dialog: first use empty, a plan added and saved, chosen, applied.
TEST_F(Fenetre, PlansPersonnalises) {
  std::filesystem::create_directories(c.racine / "TALVOconfig");
  f->services.plansPersonnalises = [this] {
    TFcfgArbitrage cfg(c.d, f.get());
    cfg.choisirTypeFeuille = [](int) { return 4014; };
    QTimer::singleShot(0, &cfg, [&] {
      cfg.ListeClic(0);
      EXPECT_TRUE(c.messages.Contient("Il n'existe aucune fiche !"));
      cfg.AjouterFicheClick();
      cfg.Edescription->setText("maison");
      cfg.ChoisirCode(0);
      EXPECT_TRUE(cfg.parties[13]->isVisibleTo(&cfg));
      EXPECT_FALSE(cfg.parties[14]->isVisibleTo(&cfg));
      cfg.parties[0]->setText("b");
      cfg.SauvegarderFicheClick();
      cfg.ListeClic(0);
      cfg.BTNfermer->click();
    });
    cfg.exec();
  };
  f->CBtypeChange(6);
  EXPECT_EQ(Ligne(1).Arbitre, "NOMA2 Prenom A2");
  EXPECT_TRUE(std::filesystem::exists(c.racine / "TALVOconfig" / "planArbitrage.kcfg"));
}

// The administrator's window: the stored rows only, a fifth back referee kept off the back.
TEST_F(Fenetre, AdministrationDuVerso) {
  f->close();
  EcrireArbitresFeuille(c.d, 1, {});
  std::vector<typeArbitre> quatre;
  for (int k = 0; k < 4; ++k) {
    typeArbitre a;
    a.NOM = "V" + std::to_string(k);
    a.PRENOM = "Jo";
    a.NUMLICENCE = std::to_string(100 + k);
    a.GRADE = "AR";
    a.VERSO = 1;
    quatre.push_back(a);
  }
  EcrireArbitresFeuille(c.d, 1, quatre);
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFcaracteristiquesArbitre fiche(c.d, horsLigne);
  TFarbitrageAdmin admin(c.d, fiche);
  admin.show();
  EXPECT_EQ(admin.grille->model()->rowCount(), 4);
  QuandModal<TFcaracteristiquesArbitre>([](TFcaracteristiquesArbitre& card) {
    card.Enom->setText("cinq");
    card.Eprenom->setText("eve");
    card.Elicence->setText("555");
    card.RGgrade->button(1)->click();
    card.BTNenregistrer->click();
  });
  admin.BTNplusClick();
  EXPECT_TRUE(c.messages.Contient(cp("Il ne peut pas y avoir plus de 4 arbitres au verso de la feuille.")));
  const auto l = LireArbitresFeuille(c.d, 1);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].NOM, "CINQ");
  EXPECT_EQ(l[0].VERSO, 0);
}

// The administrator's window, shown modally as the menus show it, closes by Échap and by its
// window's cross as by "Fermeture de la fenêtre", the stored referees kept.
TEST_F(Fenetre, AdministrationSeFermeParEchapEtParLaCroix) {
  typeArbitre a;
  a.NOM = "GARDE";
  a.PRENOM = "Jo";
  a.NUMLICENCE = "100";
  a.GRADE = "AR";
  a.VERSO = 1;
  EcrireArbitresFeuille(c.d, 1, {a});
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFcaracteristiquesArbitre fiche(c.d, horsLigne);
  TFarbitrageAdmin admin(c.d, fiche);
  EXPECT_TRUE(admin.windowFlags() & Qt::WindowCloseButtonHint);
  const std::pair<const char*, std::function<void(TFarbitrageAdmin&)>> facons[] = {
      {"Fermeture de la fenêtre",
       [](TFarbitrageAdmin& w) { QTest::mouseClick(w.BTNfermer, Qt::LeftButton); }},
      {"Échap", [](TFarbitrageAdmin& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"croix", [](TFarbitrageAdmin& w) { w.close(); }},
  };
  for (const auto& facon : facons) {
    SCOPED_TRACE(facon.first);
    bool vue = false;
    const std::function<void(TFarbitrageAdmin&)>& fermer = facon.second;
    QuandModal<TFarbitrageAdmin>([&vue, &fermer](TFarbitrageAdmin& w) {
      vue = w.grille->model()->rowCount() == 1;
      fermer(w);
      if (w.isVisible()) w.done(1);  // left open: the test fails instead of waiting
    });
    EXPECT_EQ(admin.exec(), 0);
    EXPECT_TRUE(vue);
    EXPECT_FALSE(admin.isVisible());
    const auto l = LireArbitresFeuille(c.d, 1);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].NOM, "GARDE");
  }
}

// The referee base's "Définir un club favori": the selection of the favourite's licensees uses the
// new club at once, without reopening the window.
TEST_F(Fenetre, BaseArbitresClubFavoriUtiliseAussitot) {
  std::filesystem::create_directories(c.racine / "TALVOconfig");
  ASSERT_TRUE(talvo::test::EcrireBaseClubPlan(c.d, "01000001", "CLUB ALPHA", "ALPHA"));
  ConstruireListeBases(c.d);
  std::vector<talvo::LigneBaseArbitre> lignes(2);
  const char* clubs[] = {"01000001", "09990001"};
  for (size_t k = 0; k < 2; ++k) {
    lignes[k].NUMEROLICENCE = std::to_string(100 + k);
    lignes[k].NOM = "ARB" + std::to_string(k);
    lignes[k].PRENOM = "Jo";
    lignes[k].ARB = "AR";
    lignes[k].NUMEROCLUB = clubs[k];
  }
  ASSERT_TRUE(talvo::EnregistrerBaseArbitres(c.d, lignes, true));
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFbaseARB b(c.d, horsLigne);
  b.show();
  b.RGselection->button(5)->click();              // the favourite club's licensees
  EXPECT_EQ(b.ListeARB->model()->rowCount(), 2);  // no favourite yet: everyone
  c.messages.RepondreTexte(std::string("01000001"));
  b.DefinirClubFavori();
  EXPECT_EQ(c.messages.shown.back().text, cp("Enregistrement terminé."));
  ASSERT_EQ(b.ListeARB->model()->rowCount(), 1);
  EXPECT_EQ(b.ListeARB->model()->index(0, 3).data().toString(), "ARB0");
  b.close();
}

}  // namespace
