// The mail, conversion, publication and exchange commands of the main window: their refusals, and
// a conversion run through its window from the menu command, the active tab given back after.
#include "mainwindow/ui/commandes_messagerie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "editions/ui/TFconvertirEnregistrer.h"
#include "editions/ui/TFtransfertCleVersDisque.h"
#include "editions/ui/TFtransfertDisqueVersCle.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;

// Fixture on a window over a two-sheet binder. The window is declared last, so it is destroyed
// before the binder data and the screen it was opened with.
struct CommandesMessagerieFenetre : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  // Builds sheets 1 and 2, opens them as envoi.zvq and empties the message list, so that a test
  // counts only its own messages. An ASSERT failing in here returns from this helper alone, hence
  // the ASSERT_NO_FATAL_FAILURE around each call.
  void Ouvrir() {
    CreerTablesConfiguration(c.d);
    for (int F = 1; F <= 2; ++F) {
      talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1);
      // The lock goes into the current sheet's record, so it has to be set before
      // EnregistrerFeuille writes that sheet.
      c.d.FeuilleCourante.VERROU = 1;
      EnregistrerFeuille(c.d, F);
    }
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "envoi.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    c.messages.shown.clear();
  }
};

TEST_F(CommandesMessagerieFenetre, RefusSansClasseurNiProfil) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir());
  const std::string chemin = c.d.CheminClasseur;
  // An empty path is enough for the commands to see no binder. It is put back below so that
  // envoiFTPClick gets past this refusal and reaches the next one, the missing FTP server.
  c.d.CheminClasseur.clear();
  for (const char* commande : {"convertirClick", "envoiParMailClick", "envoiFTPClick"}) {
    c.messages.shown.clear();
    ASSERT_TRUE(w->Executer(commande)) << commande;
    ASSERT_EQ(c.messages.shown.size(), 1u) << commande;
    EXPECT_EQ(c.messages.shown[0].text, cp("Aucun classeur chargé.\rAbandon\r")) << commande;
  }
  c.d.CheminClasseur = chemin;
  c.messages.shown.clear();
  ASSERT_TRUE(w->Executer("envoiFTPClick"));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Vous devez commencer par configurer un serveur FTP par défaut\r"));
}

// Each exchange first closes the binder, then opens its window with its tag.
TEST_F(CommandesMessagerieFenetre, EchangesOuvrentLeurFenetre) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir());
  struct Cas {
    const char* commande;
    const char* titre;
  };
  for (const Cas& k : {Cas{"echange1Click", "  transfert du disque vers la clé USB"},
                       Cas{"echange3Click", "  transfert du disque vers la clé USB"},
                       Cas{"echange2Click", "Importer classeur et fichiers de configuration"},
                       Cas{"echange4Click", "Importer classeur et fichiers de configuration"}}) {
    QString titre;
    // Queued before Executer, because the command only returns once its modal window is closed;
    // the window's own event loop runs the timer. With no window open the title stays empty and
    // the comparison fails.
    QTimer::singleShot(0, [&] {
      if (QWidget* f = QApplication::activeModalWidget()) {
        titre = f->windowTitle();
        f->close();
      }
    });
    ASSERT_TRUE(w->Executer(k.commande)) << k.commande;
    EXPECT_EQ(titre, QString::fromUtf8(k.titre)) << k.commande;
    // The same main window serves the four cases: the first one closes the binder, and the later
    // ones start with the path already empty.
    EXPECT_TRUE(c.d.CheminClasseur.empty()) << k.commande;
  }
}

// A button size taken in from another computer shows on the tool bar as soon as the import ends.
TEST_F(CommandesMessagerieFenetre, TailleDesBoutonsImporteeAppliquee) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir());
  auto* barre = w->findChild<QToolBar*>("ToolBar1");
  ASSERT_NE(barre, nullptr);
  const int avant = barre->height();
  const std::filesystem::path dossier = c.d.Racine / "support" / "transfertTalvo0";
  std::filesystem::create_directories(dossier);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the import window lists the folder.
  std::ofstream(dossier / "tailleBoutonsMenu.kcfg") << "[TAILLE_BTN]\r\ntaille=0\r\n";
  bool vue = false;
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TFtransfertCleVersDisque*>(QApplication::activeModalWidget());
    // A failing ASSERT leaves only the lambda. `vue` is set after it, so the test body can tell
    // whether the expected window was reached.
    ASSERT_NE(f, nullptr);
    vue = true;
    // Replaces the folder picker, so that the click on BTNdossier gets the prepared folder without
    // opening a dialog.
    f->choisirDossier = [&](const std::filesystem::path&) { return std::optional(dossier); };
    f->BTNdossier->click();
    ASSERT_EQ(f->CLBfichiers->count(), 1);
    f->CLBfichiers->item(0)->setCheckState(Qt::Checked);
    f->BTNgo->click();
    f->BTNfermer->click();
  });
  ASSERT_TRUE(w->Executer("echange4Click"));
  ASSERT_TRUE(vue);
  EXPECT_EQ(c.messages.shown.back().text, cp("Transfert terminé."));
  // The size must be both saved in the settings file and applied to the bar already on screen.
  EXPECT_EQ(talvo::FichierReglages(c.d.Racine).LireEntier(talvo::kTailleBoutons), 0);
  EXPECT_GT(barre->height(), avant);  // large buttons
}

TEST_F(CommandesMessagerieFenetre, ConversionDepuisLeMenu) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir());
  // Tabs count from 0, so this is the second sheet, the one expected to be active again at the
  // end.
  w->TongletsTabClick(1);
  bool vue = false;
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TFconvertirEnregistrer*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    vue = true;
    f->CBpdf->setChecked(true);
    f->grilleDblClick(0);
    f->BTNsauvegardeClick();
    f->accept();
  });
  ASSERT_TRUE(w->Executer("convertirClick"));
  EXPECT_TRUE(vue);
  EXPECT_EQ(c.messages.shown.back().text, cp("Terminé"));
  // The name of the file does not matter, one .pdf is enough. A missing TALVOpdf folder makes
  // directory_iterator throw, which fails the test too.
  bool pdf = false;
  for (const auto& e : std::filesystem::directory_iterator(c.d.Racine / "TALVOpdf"))
    pdf |= e.path().extension() == ".pdf";
  EXPECT_TRUE(pdf);
  EXPECT_EQ(w->Bande().Actif(), 1);
}

}  // namespace
