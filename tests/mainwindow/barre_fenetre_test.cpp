// The main window's tool bar at the button size of the settings, with no binder open: at start-up
// and when the size command changes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "support/feuille_builder.h"

namespace {

struct Taille {
  int reglage;
  int hauteur, image;  // of the bar, of a button's picture
};
constexpr Taille kGrande{0, 42, 32}, kPetite{1, 34, 24};

void Verifier(TFprincipale& w, const Taille& t) {
  QApplication::processEvents();
  auto* barre = w.findChild<QToolBar*>("ToolBar1");
  ASSERT_NE(barre, nullptr);
  EXPECT_EQ(barre->height(), t.hauteur) << t.reglage;
  EXPECT_EQ(barre->iconSize(), QSize(t.image, t.image)) << t.reglage;
  auto* bouton = w.findChild<QToolButton*>("BTNclasseur");
  ASSERT_NE(bouton, nullptr);
  EXPECT_EQ(bouton->iconSize(), QSize(t.image, t.image)) << t.reglage;
  EXPECT_GE(bouton->height(), t.image) << t.reglage;
}

TEST(BarreFenetre, LaTailleDesBoutonsSAppliqueSansClasseur) {
  for (const auto& [depart, ensuite] : {std::pair{kGrande, kPetite}, std::pair{kPetite, kGrande}}) {
    SCOPED_TRACE(depart.reglage);
    talvo::test::Classeur c;
    CreerTablesConfiguration(c.d);
    std::filesystem::create_directories(c.d.Racine / "TALVOconfig");
    ASSERT_TRUE(talvo::FichierReglages(c.d.Racine).Ecrire(talvo::kTailleBoutons, depart.reglage));
    talvo::test::UnEcran ecrans;
    std::unique_ptr<TFprincipale> w;
    ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, {}, w));
    ASSERT_TRUE(c.d.CheminClasseur.empty());
    ASSERT_NO_FATAL_FAILURE(Verifier(*w, depart));
    // "Petite taille" is the first button, "Grande taille" the second
    c.messages.Repondre(ensuite.reglage == 1 ? talvo::MsgButton::Yes : talvo::MsgButton::No);
    ASSERT_TRUE(w->Executer("configBarreMenuClick"));
    EXPECT_EQ(talvo::FichierReglages(c.d.Racine).LireEntier(talvo::kTailleBoutons), ensuite.reglage);
    ASSERT_NO_FATAL_FAILURE(Verifier(*w, ensuite));
  }
}

}  // namespace
