// A typical team created from a club base in "Configurer Equipe type", then loaded with the team
// dialog's typical-team button: two players and the captain dragged with the mouse, the team saved,
// the binder file and the typical-team file read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "entry/equipes_types.h"
#include "entry/ui/PanneauGlissant.h"
#include "entry/ui/TFconfigurationEquipe.h"
#include "entry/ui/TFequipeType.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// Drags a panel with the mouse onto the middle of a target widget of the same window.
void Glisser(PanneauGlissant* p, QWidget* cible) {
  // The drag is sent as three events to the panel itself: press at its centre, one move, release.
  // Nothing is sent to the target; its position only sets where the last two happen.
  QTest::mousePress(p, Qt::LeftButton, {}, p->rect().center());
  const QPoint global = cible->mapToGlobal(cible->rect().center());
  const QPointF local(p->mapFromGlobal(global));
  // The move is built by hand so that it says the left button is held, with NoButton as the button
  // that changed, as Qt's own move events do.
  QMouseEvent deplace(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
  QApplication::sendEvent(p, &deplace);
  // The local point is worked out again from the same global one, because a panel that followed
  // the move no longer has its old origin and the earlier local point would then miss the target.
  QTest::mouseRelease(p, Qt::LeftButton, {}, p->mapFromGlobal(global));
}

// The window is declared last so that it is destroyed first, while the binder data and the screens
// it was made over still exist.
struct EquipeTypeFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::Table t = c.d.CDSinscrits;
    t.EmptyDataSet();
    for (const auto& [id, licence, nom] :
         {std::tuple{11, "751", "DURAND"}, std::tuple{12, "752", "LEROY"}, std::tuple{13, "753", "MOREL"}}) {
      const int r = t.AppendRow();
      t.Set(r, "IDLICENCIE", int32_t{id});
      t.Set(r, "NUMEROLICENCE", std::string(licence));
      t.Set(r, "NOM", std::string(nom));
      t.Set(r, "PRENOM", std::string("Paul"));
      // The three players share one club number and club name, so a single base file holds them
      // and a search limited to 01750001 covers them.
      t.Set(r, "NUMEROCLUB", std::string("01750001"));
      t.Set(r, "NOMCLUB", std::string("PPC NORD"));
      t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
      t.Set(r, "DATEVALIDATIONLICENCE", std::string("01/09/2025"));
      t.Set(r, "CERTIFICAT", std::string("C"));
      t.Set(r, "POINTSCLASSEMENTS", std::string("1011"));
    }
    // The folder has to exist before the base is written into it.
    fs::create_directories(DossierBasesClubs(c.d));
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(c.d, "PPC NORD")).ok);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
    // The date is set on the current sheet before the sheet is stored, and the binder file is
    // written only after that, so the window opens on a dated sheet.
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    EnregistrerFeuille(c.d, 1);
    // An ASSERT in a helper only leaves the helper; this wrapper makes its failure end SetUp too.
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "types.zvq", ecrans, fichier, w));
    w->ReglagesCourants().SansValidationDate = 1;
    // With the start-up warnings removed, the last recorded message, printed when an assertion
    // below fails, comes from the command under test.
    talvo::test::RetirerAvertissementBases(c.messages);
  }
};

TEST_F(EquipeTypeFenetre, CreeePuisChargeeDansLaSaisieDEquipe) {
  // "Configurer Equipe type": one team of the club base with two players
  bool creee = false;
  // The timer is queued before the command because Executer stays in the modal window's loop until
  // it is closed; the steps run inside that loop.
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TFconfigurationEquipe*>(QApplication::activeModalWidget());
    ASSERT_TRUE(f);
    ConstruireListeBases(c.d);
    // Stands in for the user's choice of club. The position is searched by number, since the order
    // of the list is not fixed here; -1 means no such club.
    f->choisirClub = [&] {
      for (size_t i = 0; i < c.d.ListeBases.size(); ++i)
        if (c.d.ListeBases[i].NUMEROCLUB == "01750001") return int(i);
      return -1;
    };
    int suivant = 0;
    const char* licences[] = {"751", "752", "753"};
    // Each search hands out the next licence: the clicks on rows 0, 1 and 2 get 751, 752 and 753.
    // The counter and the array are captured by reference, so the searches must happen before this
    // function ends.
    f->rechercher = [&](const std::string& clubs, bool) {
      EXPECT_EQ(clubs, "01750001");
      return std::string(licences[suivant++]);
    };
    f->BTNajouterClick();
    f->DBdescription->setText("Equipe type 1");
    f->BTNclubLocalClick(false);
    for (int k = 0; k < 3; ++k) QTest::mouseClick(f->BTNrechercheJ[size_t(k)], Qt::LeftButton);
    EXPECT_EQ(f->DBnom[2]->text(), "MOREL");
    f->DBRGtypeRencontre[0]->setChecked(true);
    creee = f->BTNsauverFicheClick();
    f->BTNfermerClick();
  });
  w->Executer("quipetype1Click");
  ASSERT_TRUE(creee) << c.messages.shown.back().text;

  // "Cartouche équipe A": the typical-team button, the placement, the save
  int tag = -1;
  TFsaisieJoueurs& joueurs = w->Equipes().Fenetre();
  // Polls every 5 ms for two windows in turn. The list of teams is answered first and polling goes
  // on; once the placement window is saved, the return ends the chain. It is a named std::function
  // because it passes itself to the timer.
  std::function<void()> placer = [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* choix = qobject_cast<TFconfigurationEquipe*>(m)) {
      choix->DBGridCellClick(0);
      choix->BTNfermerClick();
    } else if (auto* type = qobject_cast<TFequipeType*>(m)) {
      Glisser(type->sources[0], type->buts[0]);  // DURAND on A
      Glisser(type->sources[1], type->buts[1]);  // LEROY on B ...
      Glisser(type->sources[1], type->buts[2]);  // ... moved to C
      // The third player goes to the captain's panel only, so 753 must later appear as captain and
      // in none of the player rows checked.
      Glisser(type->sources[2], type->PNcapitaine);
      QTest::mouseClick(type->BTNsauvegardeJoueurs, Qt::LeftButton);
      return;
    }
    QTimer::singleShot(5, placer);
  };
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(joueurs.isVisible());
    // Queued before the click, which does not return until the windows answered by placer are
    // closed.
    QTimer::singleShot(0, placer);
    joueurs.BTNequipeTypeClick();
    EXPECT_EQ(joueurs.champNumeroClub->text(), "01750001");
    EXPECT_EQ(joueurs.lignes[0].licence->text(), "751");
    // Row 1 is empty because LEROY's second drag moved the player from B to C: a copy would leave
    // 752 here as well as in row 2.
    EXPECT_EQ(joueurs.lignes[1].licence->text(), "");
    EXPECT_EQ(joueurs.lignes[2].licence->text(), "752");
    EXPECT_EQ(joueurs.champNumeroLicenceCapitaine->text(), "753");
    joueurs.champNomClub->setText("PPC NORD");
    joueurs.champNumeroEquipe->setText("1");
    joueurs.rbOui->setChecked(true);
    joueurs.BTNsauvegardeJoueursClick();
    tag = joueurs.Tag;
    // A window still open after the save, as when it is refused, is closed by hand; otherwise
    // Executer below would not return.
    if (joueurs.isVisible()) joueurs.done(0);
  });
  w->Executer("CartouchequipeA1Click");
  ASSERT_EQ(tag, 1) << c.messages.shown.back().text;

  // what a restart reads
  w.reset();
  // The file is read into a separate set of tables, so the checks see what reached the disk and
  // not what the window left in c.d.
  talvo::test::ClasseurRelu r(c.racine.path(), fichier);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireJoueur(r.d, CleJoueur(1, 0, 0)).NUMEROLICENCE, "751");
  EXPECT_EQ(LireJoueur(r.d, CleJoueur(1, 0, 2)).NUMEROLICENCE, "752");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).NUMEROLICENCECAPITAINE, "753");
  // The configuration tables must exist before the typical teams are loaded into them.
  CreerTablesConfiguration(r.d);
  ASSERT_TRUE(ChargerEquipesTypes(r.d));
  ASSERT_EQ(r.d.CDScfgEquipe.RowCount(), 1);
  EXPECT_EQ(LireFicheEquipeType(r.d, 0).DESCRIPTION, "Equipe type 1");
}

}  // namespace
