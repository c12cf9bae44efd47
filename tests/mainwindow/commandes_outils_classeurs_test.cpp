// The binder tools from the main window, offscreen: the lock by batch with the real lock dialog,
// the split of the open binder with the question on its file, the merge back, and the openers of
// the copies of teams and header blocks.
#include "mainwindow/ui/commandes_outils_classeurs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "editions/ui/TFblocageParLot.h"
#include "editions/ui/TFdecomposerClasseur.h"
#include "editions/ui/TFduplicationCartouches.h"
#include "editions/ui/TFrecomposerClasseur.h"
#include "entry/ui/TFblocageFeuille.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

// Runs `action` on every modal window of type T that opens until `fin` is set, each once. Its
// timers go with it.
template <class T>
struct Repondeur {
  std::function<void(T&)> action;
  int vues = 0;
  // Set by the test once the command has returned; the next Voir then stops without queuing
  // another.
  bool fin = false;
  // Context object of the timers: Qt drops a pending call when its context is destroyed, so no
  // lambda runs with a dangling `this`.
  QObject garde;
  // Must come before the command that opens the window, since that command blocks until the window
  // is closed.
  void Armer() {
    QTimer::singleShot(0, &garde, [this] { Voir(); });
  }
  // Looks at the active modal window and queues itself again 5 ms later, whether or not it found a
  // T, until `fin` is set.
  void Voir() {
    if (fin) return;
    auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
    // The mark is kept on the window itself: a window polled twice is answered once, while a new
    // window of the same type has no such property and is answered in its turn.
    if (f && !f->property("vu").toBool()) {
      f->setProperty("vu", true);
      ++vues;
      // the next one may open from inside this action
      QTimer::singleShot(5, &garde, [this] { Voir(); });
      if (action) action(*f);
      return;
    }
    QTimer::singleShot(5, &garde, [this] { Voir(); });
  }
};

struct OutilsFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  // Opens club.zvq with n sheets of code 4014, match 1 of each scored with one point to A. `plus`
  // alters the tables after the sheets are built and before the window opens on them.
  void Ouvrir(int n, const std::function<void(TDATA&)>& plus = {}) {
    talvo::test::FeuilleBuilder b(c.d);
    for (int F = 1; F <= n; ++F)
      b.Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter().Score(1, {"5", "5", "5"}, 1, 0);
    if (plus) plus(c.d);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "club.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
  }
  // Reads into a local record, leaving the current sheet of `d` as it is.
  int Verrou(TDATA& d, int F) {
    typeFeuille f;
    LireFeuille(d, F, f);
    return f.VERROU;
  }
};

// Two responders are nested: the one for the batch window clicks BTNbloquer, and while that click
// runs the other answers the lock dialogs it opens.
TEST_F(OutilsFenetre, LeBlocageParLotMontreLeDialogueDeChaqueFeuilleCochee) {
  Ouvrir(4);
  std::vector<std::string> vues;
  Repondeur<TFblocageFeuille> blocage;
  blocage.action = [&](TFblocageFeuille& f) {
    // The name is pushed first, so the size counts this dialog too: sheet 1 gives 1 and is locked,
    // sheet 3 gives 2 and is abandoned, sheet 4 gives 3 and is locked.
    vues.push_back(c.d.FeuilleCourante.ONGLET);
    (vues.size() == 2 ? f.BTNabandon : f.BTNbloquer)->click();
  };
  std::vector<QString> liste, apres;
  Repondeur<TFblocageParLot> lot;
  lot.action = [&](TFblocageParLot& f) {
    for (int i = 0; i < f.CLB->count(); ++i) liste.push_back(f.CLB->item(i)->text());
    f.BTNtoutCocher->click();
    f.CLB->item(1)->setCheckState(Qt::Unchecked);  // sheets 1, 3 and 4
    // Armed before the click, which returns only after the last lock dialog; `fin` can therefore
    // be set right after it.
    blocage.Armer();
    f.BTNbloquer->click();
    blocage.fin = true;
    f.BTNfermer->click();
  };
  lot.Armer();
  ASSERT_TRUE(w->Executer("blocageParLotClick"));
  lot.fin = true;
  EXPECT_EQ(liste.size(), 4u);
  EXPECT_EQ(vues, (std::vector<std::string>{"Feuille 1", "Feuille 3", "Feuille 4"}));
  // The binder is read again from the disk, so the locks checked are the saved ones and not those
  // in memory.
  talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
  EXPECT_EQ(Verrou(lu.d, 1), 1);
  EXPECT_EQ(Verrou(lu.d, 2), 0);
  EXPECT_EQ(Verrou(lu.d, 3), 0);  // skipped in its lock dialog
  EXPECT_EQ(Verrou(lu.d, 4), 1);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);  // the tab active before

  // shown again: the sheets still to lock
  Repondeur<TFblocageParLot> encore;
  encore.action = [&](TFblocageParLot& f) {
    for (int i = 0; i < f.CLB->count(); ++i) apres.push_back(f.CLB->item(i)->text());
    f.BTNfermer->click();
  };
  encore.Armer();
  w->Executer("blocageParLotClick");
  encore.fin = true;
  EXPECT_EQ(apres, (std::vector<QString>{"Feuille 2", "Feuille 3"}));
}

TEST_F(OutilsFenetre, UnClasseurToutBloqueDonneUneListeVide) {
  // Both sheets are locked straight in the table, before the window opens on the binder.
  Ouvrir(2, [](TDATA& d) {
    for (int F = 1; F <= 2; ++F)
      d.CDSfeuilles.Set(d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(int32_t{F})), "VERROU",
                        talvo::Value(int32_t{1}));
  });
  // Starts at -1 so that a window never shown is not mistaken for an empty list, which gives 0.
  int lignes = -1;
  Repondeur<TFblocageParLot> lot;
  lot.action = [&](TFblocageParLot& f) {
    lignes = f.CLB->count();
    f.BTNfermer->click();
  };
  lot.Armer();
  w->Executer("blocageParLotClick");
  lot.fin = true;
  EXPECT_EQ(lignes, 0);
}

TEST_F(OutilsFenetre, DecomposerPuisRecomposerRendLeClasseur) {
  Ouvrir(3);
  const fs::path dossier = fichier.parent_path();
  Repondeur<TFdecomposerClasseur> decoupe;
  decoupe.action = [&](TFdecomposerClasseur& f) {
    // Three frames with two distinct codes give two binders, club_A.zvq and club_B.zvq.
    f.Cadre(1)->EcodeClasseur->setText("A");
    f.Cadre(2)->EcodeClasseur->setText("B");
    f.Cadre(3)->EcodeClasseur->setText("A");
    // The answers are queued in the order the messages come, and before the click that raises
    // them.
    c.messages.Repondre(MsgButton::Ok);  // "Terminé"
    c.messages.Repondre(MsgButton::No);  // do not keep club.zvq
    f.BTNgo->click();
  };
  decoupe.Armer();
  ASSERT_TRUE(w->Executer("DecomposerClasseurClick"));
  decoupe.fin = true;
  EXPECT_TRUE(c.messages.Contient(cp("Voulez-vous conserver le fichier :\rclub.zvq")));
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  ASSERT_TRUE(fs::exists(dossier / "club_A.zvq"));
  ASSERT_TRUE(fs::exists(dossier / "club_B.zvq"));

  Repondeur<TFrecomposerClasseur> fusion;
  fusion.action = [&](TFrecomposerClasseur& f) {
    // The name is given without extension; the merged binder is expected at club.zvq, the path
    // removed by the split.
    c.messages.RepondreFichier(dossier / "club");
    f.BTNchoixFichier->click();
    f.Cocher("club_A.zvq");
    f.Cocher("club_B.zvq");
    c.messages.Repondre(MsgButton::No);  // the split binders go
    f.BTNgo->click();
  };
  fusion.Armer();
  ASSERT_TRUE(w->Executer("RecomposerClasseurClick"));
  fusion.fin = true;
  EXPECT_EQ(c.d.CheminClasseur, fichier);
  EXPECT_EQ(w->Onglets()->Nombre(), 3);
  EXPECT_FALSE(fs::exists(dossier / "club_A.zvq"));
  talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
  EXPECT_EQ(NombreFeuilles(lu.d), 3);
  // The point is the one Ouvrir gave to match 1 of each sheet, so the scores have come through
  // both the split and the merge.
  for (int F = 1; F <= 3; ++F) EXPECT_EQ(lu.Score(ClePartie(F, 1)).POINTSA, 1) << F;
}

// Three states follow one another on the same window: another sheet of the same code, a sheet
// alone of its type, then no binder.
TEST_F(OutilsFenetre, LesOuvreursDesCopiesRefusentOuMontrentLeurFenetre) {
  Ouvrir(2);
  // team copy: the other sheet is of the same code, the dialog opens and is abandoned
  int cadres = -1;
  Repondeur<TFduplicationCartouches> cartouches;
  cartouches.action = [&](TFduplicationCartouches& f) {
    cadres = f.NombreCadres();
    f.BTNabandon->click();
  };
  cartouches.Armer();
  ASSERT_TRUE(w->Executer("DupliquerCartouchesJArencontreClick"));
  cartouches.fin = true;
  // Two sheets of code 4014 leave one other sheet, hence one frame.
  EXPECT_EQ(cadres, 1);
  // a single sheet of the type: the team copy says so
  talvo::test::FeuilleBuilder(c.d).Feuille(3, 59);
  // Sheet 3 is added behind the window's back: the binder is saved, emptied, then opened again
  // from its path so that the tabs include it.
  EnregistrerClasseur(c.d, 3);
  w->Executer("viderClasseurClick");
  c.d.CheminClasseur = fichier;
  auto* hote = dynamic_cast<HoteCommandes*>(w.get());
  ASSERT_NE(hote, nullptr);
  hote->OuvrirClasseur();
  talvo::test::RetirerAvertissementBases(c.messages);
  // Tab 2, counted from 0, is sheet 3, the only one of code 59.
  hote->TongletsTabClick(2);
  ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 3);
  w->Executer("DupliquerEquipesClick");
  EXPECT_TRUE(c.messages.Contient(cp("Il n'y a pas d'autre feuille du même type\rabandon")));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 3);
  // no binder: refused
  w->Executer("viderClasseurClick");
  // Cleared so that the refusal found below can only come from the command that follows.
  c.messages.shown.clear();
  w->Executer("DupliquerCartouchesJArencontreClick");
  EXPECT_TRUE(c.messages.Contient(cp("Aucune feuille chargée.\rAbandon\r")));
}

}  // namespace

TEST_F(OutilsFenetre, DecomposerRefuseUnHyperclasseur) {
  Ouvrir(3);
  // Only the path is set, no such file is written: the path alone brings the refusal. No responder
  // is armed, as no window is expected to open.
  c.d.CheminHyperClasseur = fichier.parent_path() / "jour.zvqH";
  ASSERT_TRUE(w->Executer("DecomposerClasseurClick"));
  EXPECT_TRUE(c.messages.Contient(cp("Fonction non disponible pour les hyperclasseurs.")));
  EXPECT_TRUE(fs::exists(fichier));
}
