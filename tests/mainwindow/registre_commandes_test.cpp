// The table of commands: a name is registered once, and every road into the window (menu item,
// toolbar button, zone of the sheet, function key) finds its command.
#include <gtest/gtest.h>

#include <QAction>
#include <Qt>

#include "core/tdata.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_touches.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/zones_clic.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/services_essai.h"
#include "support/temp_root.h"

namespace {

class UnEcran : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
};

// The main window made over offline doubles, not shown.
struct FenetreRegistre : ::testing::Test {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  UnEcran ecran;
  talvo::test::SourcesEssai sources;
  TFprincipale w{d, "1.0", sources.reseau, sources.coffre, &ecran};
};

}  // namespace

TEST(RegistreCommandes, UnNomEnregistreDeuxFoisEstRefuse) {
  talvo::RecordingMessageService messages;
  RegistreCommandes r(messages);
  std::vector<int> lances;
  r.Ajouter("Commande1", [&] { lances.push_back(1); });
  r.Ajouter("Commande1", [&] { lances.push_back(2); });
  r.Ajouter("Commande2", [&] { lances.push_back(3); });
  EXPECT_TRUE(r.Executer("Commande1"));
  EXPECT_TRUE(r.Executer("Commande2"));
  EXPECT_FALSE(r.Executer("Commande3"));
  EXPECT_EQ(lances, (std::vector<int>{1, 3}));  // the first registration stays
  EXPECT_EQ(r.Doublons(), std::vector<std::string>{"Commande1"});
#ifndef NDEBUG
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, talvo::MsgKind::Error);
  EXPECT_EQ(messages.shown[0].text, talvo::cp("Commande enregistrée deux fois : Commande1"));
#endif
}

// The real window: no family registers a name another one has, and every road has its command.
TEST_F(FenetreRegistre, ChaqueRouteTrouveSaCommande) {
  EXPECT_TRUE(w.Commandes().Doublons().empty()) << w.Commandes().Doublons().front();
  EXPECT_TRUE(messages.shown.empty());
  for (const talvo::ElementMenu& e : talvo::ElementsMenus()) {
    if (e.genre != talvo::ElementMenu::Commande) continue;
    EXPECT_TRUE(w.CommandeExiste(e.commande)) << e.nom << " " << e.commande;
    ASSERT_NE(w.Action(e.nom), nullptr) << e.nom;
    EXPECT_EQ(w.Action(e.nom)->property("commande").toString().toStdString(), e.commande);
  }
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre == talvo::BoutonBarre::Commande) {
      EXPECT_TRUE(w.CommandeExiste(b.cible)) << b.nom;
    }
  }
  for (int zone = ZONE_SIGNATURE_JA_RECTO; zone <= ZONE_ARBITRAGE; ++zone) {
    if (const char* c = CommandeDeLaZone(zone)) {
      EXPECT_TRUE(w.CommandeExiste(c)) << zone;
    }
  }
  EXPECT_TRUE(w.CommandeExiste("ZoneArbitrage"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(w.CommandeExiste("OuvrirSaisieDoubles" + std::to_string(n))) << n;
  for (int touche = Qt::Key_F1; touche <= Qt::Key_F12; ++touche)
    for (const auto& [shift, ctrl] : {std::pair{false, false}, {true, false}, {false, true}}) {
      bool connexion = false;
      const std::string c = CommandesTouches::CommandeDeLaTouche(touche, shift, ctrl, connexion);
      if (!c.empty()) {
        EXPECT_TRUE(w.CommandeExiste(c)) << c;
      }
    }
}

// "Montrer / Cacher la barre des taches" puts the window full screen over the desktop's panel and
// back as it was; "les fiches de parties des doubles (F4)" runs "Saisir les doubles".
TEST_F(FenetreRegistre, BarreDesTachesEtFichesDesDoubles) {
  w.show();
  w.showMaximized();
  ASSERT_TRUE(w.Executer("MontrerCacherlabarredestaches1Click"));
  EXPECT_TRUE(w.isFullScreen());
  ASSERT_TRUE(w.Executer("MontrerCacherlabarredestaches1Click"));
  EXPECT_FALSE(w.isFullScreen());
  EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));

  // without a binder both say the same
  ASSERT_TRUE(w.Executer("Saisiedesdoubles1Click"));
  ASSERT_TRUE(w.Executer("lesfichesdepartiesdesdoublesF41Click"));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_FALSE(messages.shown[0].text.empty());
  EXPECT_EQ(messages.shown[1].text, messages.shown[0].text);
}
