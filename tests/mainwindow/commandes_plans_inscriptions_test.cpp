// The three constructions from a workbook of registrations open the registration window in their
// mode; the one-base construction first saves and closes the open binder.
#include "mainwindow/ui/commandes_plans_inscriptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include "fenetre_fixture.h"
#include "refereeing/ui/TFpapmrInscriptions.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// The registration window seen: its mode and caption, then closed by its button.
struct FermeurInscriptions {
  std::vector<int> modes;
  QString titre;
  QTimer minuterie;
  FermeurInscriptions() {
    QObject::connect(&minuterie, &QTimer::timeout, [this] {
      auto* f = qobject_cast<TFpapmrInscriptions*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible()) return;
      modes.push_back(f->Tag);
      titre = f->windowTitle();
      f->BTNfermer->click();
    });
    minuterie.start(5);
  }
};

TEST(CommandesPlansInscriptions, ChaqueConstructionOuvreLaFenetreDansSonMode) {
  struct Cas {
    const char* commande;
    int mode;
    bool classeurFerme;
  };
  const Cas cas[] = {{"PAPMRinscriptionsClick", 1, false},
                     {"ConstructionpartirdunfichierdinscriptionsExcellicencisVORK1Click", 0, false},
                     {"constructionExcelBaseUniqueClick", 2, true}};
  for (const Cas& k : cas) {
    talvo::test::Classeur c;
    talvo::test::UnEcran ecrans;
    std::unique_ptr<TFprincipale> w;
    fs::path fichier;
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "jour.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    FermeurInscriptions fermeur;
    EXPECT_TRUE(w->Executer(k.commande));
    fermeur.minuterie.stop();
    EXPECT_EQ(fermeur.modes, std::vector<int>{k.mode}) << k.commande;
    EXPECT_EQ(fermeur.titre, QString::fromUtf8("PAPMR - construction à partir d'un fichier d'inscriptions"));
    EXPECT_EQ(c.d.CheminClasseur.empty(), k.classeurFerme) << k.commande;
    EXPECT_TRUE(fs::exists(fichier));
  }
}

}  // namespace
