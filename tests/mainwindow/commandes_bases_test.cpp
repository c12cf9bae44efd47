// The bases window from the main window's command and from the team window's button.
#include "mainwindow/ui/commandes_bases.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "bases/bases_clubs.h"
#include "bases/ui/TFbases.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "core/accesseurs.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/TFconsignesBases.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

namespace fs = std::filesystem;

namespace {

// The modal windows opened, by class name, each closed as soon as it is seen; the bases window's
// rows are noted.
// (the timer goes with the object, so nothing fires after a test)
struct Fermeur {
  // Filled in order of opening, so a test can check the sequence of windows as well as their
  // names.
  std::vector<std::string> ouvertes;
  std::vector<std::string> lignes;
  QTimer minuterie;
  // Build this before running the command: a modal window blocks the caller, and only its own
  // event loop lets the timer fire and close it.
  Fermeur() {
    QObject::connect(&minuterie, &QTimer::timeout, [this] { Voir(); });
    minuterie.start(5);
  }
  void Voir() {
    auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A window that is no dialog or is not yet visible is left for a later tick, 5 ms on.
    if (!f || !f->isVisible()) return;
    ouvertes.push_back(f->metaObject()->className());
    // The rows are read before done() ends the dialog, while its frames still exist.
    if (auto* b = qobject_cast<TFbases*>(f))
      for (TFcadreBaseLicencies* c : b->Cadres()) lignes.push_back(talvo::Stocke(c->nomClub->text()));
    f->done(0);
  }
};

// Writes a base of one player, licence 1, at the path CheminBaseClub gives for the club name. The
// ASSERT leaves only this helper on failure; the calling test goes on.
void EcrireBaseDisque(TDATA& d, const std::string& nom) {
  talvo::Table t = d.CDSjoueurs;
  t.EmptyDataSet();
  typeJoueur j = JoueurVide();
  j.IDLICENCIE = 1;
  j.NUMEROCLUB = "01750009";
  j.NOMCLUB = nom;
  j.MAJ = "01/09/2025 10:00:00";
  EcrireJoueurBase(t, t.AppendRow(), j);
  const fs::path p = CheminBaseClub(d, nom);
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(t.SaveToFile(p).ok);
}

}  // namespace

TEST(CommandesBases, LesBasesDeLicenciesAfterTheInstructionsThenTheSheetReloaded) {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 1).Joueurs(0).Joueurs(1).Affecter();
  ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "bases.zvq", ecrans, fichier, w));
  talvo::test::RetirerAvertissementBases(c.messages);
  // Written once the main window is already open, so the row noted later cannot come from its
  // start-up.
  EcrireBaseDisque(c.d, "PPC ESSAI");
  Fermeur fermeur;
  EXPECT_TRUE(w->Executer("BTNbasesClick"));
  fermeur.minuterie.stop();
  // The whole list is compared: a third window, or the two in reverse order, fails the test.
  EXPECT_EQ(fermeur.ouvertes, (std::vector<std::string>{"TFconsignesBases", "TFbases"}));
  EXPECT_EQ(fermeur.lignes, std::vector<std::string>{"PPC ESSAI"});
  // Sheet 1 must be the current one again after the bases window has closed.
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
  EXPECT_TRUE(c.messages.shown.empty());
}

// Here the team window is built directly, without a main window. click() returns only once the
// modal bases window has been closed by the timer.
TEST(CommandesBases, TheTeamWindowsButtonOpensTheBasesWindow) {
  talvo::test::Classeur c;
  EcrireBaseDisque(c.d, "PPC ESSAI");
  // Declared before the window that receives it, so it is destroyed after it.
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFsaisieJoueurs f(c.d, horsLigne);
  Fermeur fermeur;
  f.BTNbases->click();
  fermeur.minuterie.stop();
  EXPECT_EQ(fermeur.ouvertes, std::vector<std::string>{"TFbases"});
  // Stops the test on an empty list, before its first element is read.
  ASSERT_EQ(c.d.ListeBases.size(), 1u);
  EXPECT_EQ(c.d.ListeBases[0].NOMCLUB, "PPC ESSAI");
}
