// The hyper-binder in the main window: created, binders added by the plus tab, tabs switched,
// removed, renamed, ordered and dissolved; packed when the window closes and unpacked at the next
// start; and another binder inserted into the open one.
#include "mainwindow/ui/commandes_hyperclasseur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../examples/classeur_exemple.h"
#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/hyperclasseur.h"
#include "core/onglets.h"
#include "displays/ui/TFordreOnglets.h"
#include "fenetre_hyper.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

// Drives the two rows of tabs, binders above and sheets below, by clicks and menu commands, and
// compares the window with the data and the files on disk. The start needs both binders already in
// the folder; a.zvq has two sheets and b.zvq three, so the number of sheet tabs tells which one is
// open. Dialog answers wait in queues on c.messages and must be set before the click or command
// that asks. Closing the window packs an open hyper-binder, which is why files are checked after
// close().
struct FenetreHyper : talvo::test::FenetreHyperClasseur {
  void SetUp() override {
    PreparerDossiers();
    BinderExemple("a.zvq", 2);
    BinderExemple("b.zvq", 3);
    ASSERT_NO_FATAL_FAILURE(Demarrer());
  }
  // The hyper-binder jour.zvqH made with a.zvq, then b.zvq added by the plus tab.
  void Creer() { CreerHyper({"a.zvq", "b.zvq"}); }
  std::string Legende(int i) { return talvo::Stocke(Bande().At(i).legende); }
};

TEST_F(FenetreHyper, CreateAddSwitchQuitThenReopenTheContainer) {
  ASSERT_NO_FATAL_FAILURE(Creer());
  // One request names the hyper-binder, then one picks each of the two binders.
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 3u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].caption, cp("Donnez un nom à l'hyperclasseur"));
  EXPECT_EQ(c.messages.fichiersDemandes[0].filtre, "Fichier classeur |*.zvqH");
  EXPECT_EQ(c.messages.fichiersDemandes[1].caption, cp(" Recherche d'un classeur."));
  EXPECT_EQ(c.messages.shown.at(0).caption, cp("Ajouter un classeur : "));
  // The tests answer these three buttons as Yes, No and Cancel: "1" takes an existing file, "2"
  // makes a new binder, "abandon" gives up.
  EXPECT_EQ(c.messages.shown.at(0).style.buttonCaptions, (std::vector<std::string>{"1", "2", "abandon"}));
  EXPECT_TRUE(Bande().isVisibleTo(w.get()));
  ASSERT_EQ(Bande().Nombre(), 2);
  EXPECT_EQ(Legende(0), "a.zvq");
  EXPECT_EQ(Bande().Actif(), 1);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "b.zvq");
  EXPECT_EQ(w->Onglets()->Nombre(), 3);
  // the tab of a binder added from the folder takes its opened sheet's colour
  EXPECT_EQ(c.d.ListeOngletsClasseurs[1].couleur,
            talvo::EntierDe(
                c.d.CDSfeuilles.Get(c.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(1)), "COULEURonglet")));
  // One hyper-binder at a time: the action stays disabled until the open one is closed.
  EXPECT_FALSE(w->Action("Crerunhyperclasseur1")->isEnabled());

  // the same file twice
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::Yes);
  c.messages.RepondreFichier(dossier / "a.zvq");
  Cliquer(Bande().RectPlus());
  EXPECT_TRUE(c.messages.Contient(cp("cet onglet existe déjà")));
  EXPECT_EQ(Bande().Nombre(), 2);

  // a change in binder a, kept by the switch
  Cliquer(Bande().RectOnglet(0));
  EXPECT_EQ(c.d.CheminClasseur, dossier / "a.zvq");
  EXPECT_EQ(w->Onglets()->Nombre(), 2);
  // The new name is not saved here by the test. Leaving for tab 1 has to store it, since coming
  // back to tab 0 loads binder a again.
  talvo::RenommerOnglet(c.d, "retenu");
  Cliquer(Bande().RectOnglet(1));
  Cliquer(Bande().RectOnglet(0));
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, "retenu");

  // Closing puts both binders in the container and removes the loose files, so the edit to binder
  // a now lives only in jour.zvqH.
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fs::exists(dossier / "jour.zvqH"));
  EXPECT_FALSE(fs::exists(dossier / "a.zvq"));
  EXPECT_FALSE(fs::exists(dossier / "b.zvq"));
  w.reset();

  c.messages.shown.clear();
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, dossier / "jour.zvqH", w));
  ASSERT_EQ(Bande().Nombre(), 2);
  EXPECT_TRUE(Bande().isVisibleTo(w.get()));
  EXPECT_EQ(Legende(1), "b.zvq");
  // Tab 0 was the active one at closing, and its binder is the one opened again.
  EXPECT_EQ(Bande().Actif(), 0);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "a.zvq");
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, "retenu");
  // Once unpacked, the container is gone from the folder; the next close has to write it anew.
  EXPECT_FALSE(fs::exists(dossier / "jour.zvqH"));
}

TEST_F(FenetreHyper, RemovingTabsKeepsTheirFilesAndTheLastOneClosesTheHyperBinder) {
  ASSERT_NO_FATAL_FAILURE(Creer());
  // The bytes are read before the removal, so the comparison below also catches a file that was
  // rewritten and not just one that was deleted.
  std::string b;
  talvo::LireFichier(dossier / "b.zvq", b);
  c.messages.Repondre(MsgButton::Yes);
  // Creer leaves b.zvq active, so b is the tab removed and a.zvq takes its place.
  ASSERT_TRUE(w->Executer("supprimerOngletActifClick"));
  EXPECT_TRUE(c.messages.Contient(cp("supprimer l'onglet b.zvq")));
  ASSERT_EQ(Bande().Nombre(), 1);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "a.zvq");
  std::string apres;
  talvo::LireFichier(dossier / "b.zvq", apres);
  EXPECT_EQ(apres, b);

  // ordering a single tab does nothing
  int ordres = 0;
  // The hook stands in for the order window and counts its openings; with one tab left the count
  // must stay 0.
  for (auto* f : w->findChildren<CommandesHyperClasseur*>()) f->ordonner = [&](TFordreOnglets&) { ++ordres; };
  ASSERT_TRUE(w->Executer("ordonnerOngletsClasseursClick"));
  EXPECT_EQ(ordres, 0);

  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(w->Executer("supprimerOngletActifClick"));
  EXPECT_FALSE(Bande().isVisibleTo(w.get()));
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  EXPECT_TRUE(c.d.CheminHyperClasseur.empty());
  EXPECT_EQ(w->Onglets()->Nombre(), 0);
  EXPECT_TRUE(fs::exists(dossier / "a.zvq"));
  EXPECT_TRUE(w->Action("Crerunhyperclasseur1")->isEnabled());
}

TEST_F(FenetreHyper, AnEmptyBinderTabIsNamedByItsFileAndCannotBeRenamedBefore) {
  ASSERT_NO_FATAL_FAILURE(Creer());
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::No);         // "2"
  // The names are given without extension. "a" clashes with the a.zvq tab, so the command
  // complains and asks again, and the second queued name, "neuf", becomes neuf.zvq.
  c.messages.RepondreFichier(dossier / "a");  // taken in a hyper-binder of several tabs
  c.messages.RepondreFichier(dossier / "neuf");
  Cliquer(Bande().RectPlus());
  ASSERT_EQ(Bande().Nombre(), 3);
  EXPECT_EQ(Legende(2), talvo::kClasseurVide);
  EXPECT_TRUE(c.messages.Contient(
      cp("Dans un hyper classeur, tous les classeurs doivent porter des noms différents\rRecommencez")));
  EXPECT_TRUE(c.messages.Contient(cp("Vous devez ajouter une feuille dans ce classeur")));
  EXPECT_EQ(c.d.CheminClasseur, dossier / "neuf.zvq");
  EXPECT_EQ(w->Onglets()->Nombre(), 0);
  ASSERT_TRUE(w->Executer("RenommerOngletClasseurClick"));
  EXPECT_TRUE(c.messages.Contient(
      cp("Il est impossible de renommer un classeur vide \ril faut au moins une feuille dans ce classeur")));

  // its first sheet written: the tab takes the file's name, and it can be renamed
  talvo::exemple::ConstruireClasseurExemple(c.d, 1);
  ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  // The tab caption follows at this refresh, after the binder has a sheet and is saved; until then
  // it shows kClasseurVide.
  w->MettreAJourBarreOutils();
  EXPECT_EQ(Legende(2), "neuf.zvq");
  c.messages.Repondre(MsgButton::Yes);
  c.messages.RepondreTexte(std::string("Poule B // R2"));
  ASSERT_TRUE(w->Executer("RenommerOngletClasseurClick"));
  EXPECT_EQ(Legende(2), "Poule B // R2");
  // Renaming touches the caption alone. The file name must stay, as the caption may hold
  // characters such as "/" that a file name cannot.
  EXPECT_EQ(c.d.ListeOngletsClasseurs[2].fichier, "neuf.zvq");
}

TEST_F(FenetreHyper, AbandonOrDissolveLeavesNoHyperBinderAndTheFiles) {
  c.messages.RepondreFichier(dossier / "jour");
  // The hyper-binder is named first, then the question about adding a binder is cancelled: the
  // name already given must not leave a half-made hyper-binder behind.
  c.messages.Repondre(MsgButton::Cancel);
  ASSERT_TRUE(w->Executer("creerOngletsClasseurClick"));
  EXPECT_TRUE(c.d.CheminHyperClasseur.empty());
  EXPECT_FALSE(Bande().isVisibleTo(w.get()));

  ASSERT_NO_FATAL_FAILURE(Creer());
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(w->Executer("decomposerHyperClasseurClick"));
  EXPECT_FALSE(Bande().isVisibleTo(w.get()));
  EXPECT_TRUE(c.d.CheminHyperClasseur.empty());
  EXPECT_EQ(c.d.CheminClasseur, dossier / "b.zvq");  // the open binder stays open
  w->close();
  // After dissolving, closing has nothing to pack, so the binders stay as separate files.
  EXPECT_FALSE(fs::exists(dossier / "jour.zvqH"));
  EXPECT_TRUE(fs::exists(dossier / "a.zvq"));
  EXPECT_TRUE(fs::exists(dossier / "b.zvq"));

  c.messages.shown.clear();
  // The window is closed but not destroyed, so it still runs commands; this one now finds no
  // hyper-binder.
  ASSERT_TRUE(w->Executer("decomposerHyperClasseurClick"));
  EXPECT_TRUE(c.messages.Contient(cp("Ceci n'est pas un hyperclasseur\rabandon")));
}

TEST_F(FenetreHyper, AnUnreadableContainerOpensNothingAndStays) {
  // The length 10 is passed because the text holds zero bytes: built from the literal alone, the
  // string would end after its first byte.
  ASSERT_TRUE(
      talvo::EcrireFichierAtomique(dossier / "abime.zvqH", std::string("\x02\0\0\0\x05\0\0\0ab", 10)));
  // SetUp has already started a window; it is destroyed before another starts on the same data.
  w.reset();
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, dossier / "abime.zvqH", w));
  EXPECT_TRUE(c.messages.Contient(cp(" n'est pas un hyperclasseur lisible.\r")));
  EXPECT_TRUE(fs::exists(dossier / "abime.zvqH"));
  EXPECT_FALSE(Bande().isVisibleTo(w.get()));
  EXPECT_TRUE(c.d.CheminClasseur.empty());
}

TEST_F(FenetreHyper, InsertingABinderAddsItsSheetsAsTabs) {
  c.d.CheminClasseur = dossier / "a.zvq";
  w->OuvrirClasseur();
  ASSERT_EQ(w->Onglets()->Nombre(), 2);
  // The second sheet is selected first, to show that the insertion leaves the active tab where it
  // was.
  w->TongletsTabClick(1);
  c.messages.RepondreFichier(dossier / "b.zvq");
  w->Action("Insrerunautreclasseur1")->trigger();
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, cp(" Ouverture d'un classeur."));
  EXPECT_EQ(w->Onglets()->Nombre(), 5);
  EXPECT_EQ(w->Onglets()->Actif(), 1);
  // The file is read into separate tables, which shows that the insertion was saved without a save
  // command.
  talvo::test::ClasseurRelu relu(c.racine.path(), dossier / "a.zvq");
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(NombreFeuilles(relu.d), 5);
  // Two sheets plus three make five, and a highest number of 5 shows that the inserted sheets were
  // numbered on from those of a.zvq instead of keeping numbers that clash.
  EXPECT_EQ(IdFeuilleMax(relu.d), 5);
}

}  // namespace
