// The three constructions from a workbook of registrations open the registration window in their
// mode; the one-base construction first saves and closes the open binder. The clubs' bases that
// cannot be fetched are told in one message.
#include "mainwindow/ui/commandes_plans_inscriptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "fenetre_fixture.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "refereeing/ui/TFpapmrInscriptions.h"
#include "support/feuille_builder.h"
#include "support/plans_inscriptions.h"
#include "support/services_essai.h"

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

// The registrations of eight clubs without a base on the disk, loaded where nothing can be fetched
// (no server set, or no connection): one message says why and names the eight bases still missing.
TEST(CommandesPlansInscriptions, BasesIntrouvablesDitesEnUnSeulMessage) {
  struct Cas {
    bool serveurNomme;
    const char* raison;
  };
  for (const Cas& k :
       {Cas{false,
            "Le serveur ZUNO n'est pas configuré sur cette installation : il manque l'adresse du serveur."},
        Cas{true, "Pas de connexion internet détectée."}}) {
    talvo::test::Classeur c;
    talvo::test::UnEcran ecrans;
    talvo::test::ReseauEssai reseau{false};
    talvo::CoffreSecretsMemoire coffre;
    if (k.serveurNomme) {
      talvo::test::NommerServeurCentral(c.racine.path(), "127.0.0.1:9", c.racine.path() / "ca.pem");
      ASSERT_TRUE(coffre.Ecrire("zuno/cleApplication", "cle"));
    }
    std::vector<talvo::test::LigneXls> lignes;
    std::string attendu =
        talvo::cp(k.raison) + talvo::cp(
                                  "\r\rAucune base n'a pu être téléchargée ; la ou les bases suivantes "
                                  "restent manquantes :\r");
    for (int e = 1; e <= 8; ++e) {
      const std::string club = "0175000" + std::to_string(e);
      lignes.push_back(
          {club, "", "1", "R1", std::to_string(100 + e), "1", "Club" + std::to_string(e), "", "A"});
      attendu += talvo::cp("club n° ") + club + "\r";
    }
    const fs::path x = talvo::test::ClasseurInscriptions(c.racine.path() / "inscriptions.xlsx", lignes);
    std::unique_ptr<TFprincipale> w;
    ASSERT_NO_FATAL_FAILURE(
        talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, talvo::test::Sources{reseau, coffre}));
    c.messages.shown.clear();
    c.messages.RepondreFichier(x);
    // the window loads the workbook by its button, then is closed
    bool charge = false;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
      auto* f = qobject_cast<TFpapmrInscriptions*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible()) return;
      if (!charge) {
        charge = true;
        f->BTNcharger->click();
        EXPECT_EQ(f->grilleImport->rowCount(), 8);
      }
      f->BTNfermer->click();
    });
    minuterie.start(5);
    EXPECT_TRUE(w->Executer("PAPMRinscriptionsClick"));
    minuterie.stop();
    EXPECT_TRUE(charge);
    ASSERT_EQ(c.messages.shown.size(), 2u) << c.messages.shown.back().text;
    EXPECT_EQ(
        c.messages.shown[0].text,
        talvo::cp("Une ou plusieurs bases n'ont pas été trouvées.\rTALVO va tenter de les télécharger\r"));
    EXPECT_EQ(c.messages.shown[1].text, attendu);
    EXPECT_EQ(c.messages.shown[1].kind, talvo::MsgKind::Warning);
  }
}

}  // namespace
