// The main window's refereeing commands: their checks, then the refereeing window.
#include "mainwindow/ui/commandes_arbitrage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "editions/document.h"
#include "editions/ui/ImprimanteQt.h"
#include "fenetre_fixture.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFarbitrage.h"
#include "support/feuille_builder.h"

namespace {

struct CommandesArbitrageFenetre : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "feuille.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
  }

  // Runs the command; true when the refereeing window showed (closed at once).
  bool Ouvre(const std::string& commande) {
    bool vue = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m->objectName() != "TFarbitrage") return;
      vue = true;
      m->close();
    });
    t.start(20);
    EXPECT_TRUE(w->Executer(commande)) << commande;
    return vue;
  }
};

TEST_F(CommandesArbitrageFenetre, OuverturesEtRefus) {
  for (const char* commande :
       {"Arbitrage1Click", "BTNarbitresClick", "Fichesdeparties1Click", "ZoneArbitrage"})
    EXPECT_TRUE(Ouvre(commande)) << commande;
  // a captain signed the back: "Arbitrage" asks to unlock it first, the other openers do not
  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{SIGNATURE_CAPITAINE_X_VERSO}));
  c.messages.shown.clear();
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(Ouvre("Arbitrage1Click"));
  EXPECT_EQ(c.messages.shown.size(), 1u);
  EXPECT_TRUE(Ouvre("Fichesdeparties1Click"));
  // without a binder
  c.d.CheminClasseur.clear();
  c.messages.shown.clear();
  EXPECT_FALSE(Ouvre("Fichesdeparties1Click"));
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Aucune feuille chargée.\rAbandon\r")));
}

}  // namespace

// A refereeing print the printer does not take is said, not dropped.
TEST_F(CommandesArbitrageFenetre, ImpressionRefuseeSignalee) {
  ASSERT_TRUE(Ouvre("Arbitrage1Click"));
  TFarbitrage* a = w->findChild<CommandesArbitrage*>()->FenetreArbitrage();
  ASSERT_NE(a, nullptr);
  talvo::editions::ChoixImprimante& choix = w->Services().ChoixImpression();
  choix = {};
  choix.imprimante = "absente";  // a printer that takes no job
  talvo::editions::DocumentApercu doc;
  doc.NouvellePage();
  c.messages.shown.clear();
  a->services.imprimer(doc);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find(talvo::cp("l'imprimante est indisponible")), std::string::npos);
}
