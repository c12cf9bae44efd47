// The lock check list window, offscreen, on a sheet of a binder file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "core/classeur.h"
#include "core/dates.h"
#include "entry/ui/TFblocageFeuille.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::FeuilleBuilder;

struct FenetreBlocage : ::testing::Test {
  talvo::test::Classeur c;

  void SetUp() override {
    FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = (c.racine / "TALVOclasseur" / "essai.zvq").string();
    c.d.FeuilleCourante.DATERENCONTRE = "18/12/2026";
    // The clock counts days, with the time as a fraction: 7/24 + 59/1440 is 479 minutes, one short
    // of eight o'clock. The 2/1440 added later gives 481 minutes, 08:01, which crosses the limit.
    c.horloge.now = EncoderDate(2026, 12, 19) + 7.0 / 24 + 59.0 / 1440;  // 07:59
  }
  // Shows the window, runs `pendant` once it is up; the returned tag.
  int Montrer(TFblocageFeuille& f, const std::function<void()>& pendant) {
    // Queued before exec() so that it fires inside the modal loop; exec() blocks, so nothing
    // placed after it could drive the window.
    QTimer::singleShot(0, &f, [&] {
      pendant();
      // When `pendant` leaves the window open, done() ends the loop with the current Tag; without
      // it exec() would not return.
      if (f.isVisible()) f.done(f.Tag);
    });
    return f.exec();
  }
};

TEST_F(FenetreBlocage, MarquesEtDates) {
  TFblocageFeuille f(c.d);
  Montrer(f, [&] {
    EXPECT_FALSE(f.cocheVerteDate->isHidden());
    EXPECT_TRUE(f.cocheRougeDate->isHidden());
    EXPECT_EQ(f.LBaujourdhui->text(), "19/12/2026");
    EXPECT_EQ(f.LBdaterencontre->text(), "18/12/2026");
    EXPECT_EQ(f.LBsaisieComplete->text(), QString::fromUtf8("Saisie incomplète"));
    EXPECT_FALSE(f.cocheRsaisie->isHidden());
    EXPECT_TRUE(f.LBavertissementSA->isHidden());
    EXPECT_EQ(f.LBja->text(), QString::fromUtf8("Le cartouche JA n'est pas rempli."));
    EXPECT_FALSE(f.BTNja->isHidden());
    // a minute past eight, the sheet of yesterday is late
    c.horloge.now += 2.0 / 1440;
    f.ControlerBlocageFeuille();
    EXPECT_TRUE(f.cocheVerteDate->isHidden());
    EXPECT_FALSE(f.cocheRougeDate->isHidden());
    EXPECT_NE(f.LBaujourdhui->styleSheet().indexOf("red"), -1);
  });
}

// "modifier" of the referee block edits it, then the list is computed again (tag 4).
TEST_F(FenetreBlocage, ModifierLeCartoucheJA) {
  TFblocageFeuille f(c.d);
  // The callback changes only the sheet, so the new label and the hidden button checked below must
  // come from the list being computed again.
  f.ModifierJA = [&] { c.d.FeuilleCourante.NOMJA = "ARBITRE"; };
  const int tag = Montrer(f, [&] {
    f.BTNja->click();
    EXPECT_EQ(f.LBja->text(), "Cartouche JA saisi");
    EXPECT_TRUE(f.BTNja->isHidden());
  });
  EXPECT_EQ(tag, 4);
  EXPECT_EQ(c.d.FeuilleCourante.VERROU, 0);
}

TEST_F(FenetreBlocage, BoutonsDeRetourEtBlocage) {
  struct Cas {
    QPushButton* TFblocageFeuille::*bouton;
    int tag, verrou;
  };
  // The four windows share one sheet, so the case that sets VERROU to 1 runs last, after the three
  // that expect 0.
  for (const Cas& k :
       {Cas{&TFblocageFeuille::BTNabandon, 1, 0}, Cas{&TFblocageFeuille::BTNsaisie, 1, 0},
        Cas{&TFblocageFeuille::BTNsignatures, 1, 0}, Cas{&TFblocageFeuille::BTNbloquer, 6, 1}}) {
    TFblocageFeuille f(c.d);
    EXPECT_EQ(Montrer(f, [&] { (f.*k.bouton)->click(); }), k.tag);
    EXPECT_EQ(c.d.FeuilleCourante.VERROU, k.verrou);
  }
}

}  // namespace
