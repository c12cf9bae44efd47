#include "mainwindow/ui/commandes_nouvelle_feuille.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// The main window on a binder file of one 4014 sheet.
struct FenetreNouvelle : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "essai.zvq", ecrans, fichier, w));
    ASSERT_EQ(w->Onglets()->Nombre(), 1);
    ASSERT_EQ(talvo::test::RetirerAvertissementBases(c.messages), 1);
    auto& t = c.d.CDSorganismes;  // the organism the header is given
    const int r = t.AppendRow();
    t.Set(r, "ORGANISME", talvo::Value(std::string("LIGUE")));
    t.Set(r, "LIBELLE", talvo::Value(std::string("LIGUE SEPT")));
    t.Set(r, "ID", talvo::Value(int32_t{15}));
    t.Set(r, "CODE", talvo::Value(std::string("L07")));
  }
};

// Answers each modal window in turn: the national list (code 205), the header; the tab caption is
// answered through the message service.
struct Script {
  QString legende = QStringLiteral("Nouvelle 205");
  bool enteteVu = false;
  bool listeVue = false;
  void Repondre() {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* liste = qobject_cast<ListeTypesFeuilles*>(m)) {
      listeVue = true;
      const auto trouves = liste->lvMessages->findItems("205", Qt::MatchExactly, 8);
      if (trouves.isEmpty()) {
        liste->reject();
        return;
      }
      liste->lvMessagesDblClick(trouves.first());
    } else if (auto* entete = qobject_cast<TFsaisieRencontre*>(m)) {
      if (enteteVu) {  // not saved at the first try: give up
        entete->done(0);
        return;
      }
      enteteVu = true;
      talvo::test::RemplirEtEnregistrerEntete(*entete, "l07");
    }
  }
};

}  // namespace

TEST_F(FenetreNouvelle, FeuilleNationaleCreeeParLesFenetresEtEnregistree) {
  c.messages.Repondre(talvo::MsgButton::Yes);  // built without the server: confirmed
  Script s;
  // a caption over the 20 characters announced is refused, then the one typed next is taken
  c.messages.RepondreTexte(talvo::cp("Équipe de Saint-Étienne 12"));
  c.messages.RepondreTexte(talvo::Utf8VersCp1252(s.legende.toStdString()));
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] { s.Repondre(); });
  guetteur.start(20);
  QAction* a = w->Action("FeuillesNationales");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  a->trigger();
  guetteur.stop();
  EXPECT_TRUE(s.listeVue);
  EXPECT_TRUE(s.enteteVu);
  ASSERT_GE(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[1].text, talvo::cp("20 caractères maximum."));
  for (size_t i = 2; i < c.messages.shown.size(); ++i) ADD_FAILURE() << c.messages.shown[i].text;

  ASSERT_EQ(w->Onglets()->Nombre(), 2);
  EXPECT_EQ(w->Onglets()->Actif(), 1);
  EXPECT_EQ(w->Onglets()->At(1).legende, s.legende);
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 205);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  EXPECT_TRUE(w->Timer1Actif());

  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  const int r = relu.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(int32_t{2}));
  ASSERT_GE(r, 0);
  EXPECT_EQ(std::get<int32_t>(relu.d.CDSfeuilles.Get(r, "GENREFEUILLE")), 205);
}

// The picker closed without a choice: no sheet, no tab.
TEST_F(FenetreNouvelle, ListeFermeeSansChoixNeCreeRien) {
  c.messages.Repondre(talvo::MsgButton::Yes);
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (auto* liste = qobject_cast<ListeTypesFeuilles*>(QApplication::activeModalWidget())) liste->reject();
  });
  guetteur.start(20);
  w->Action("FeuillesLocales")->trigger();
  guetteur.stop();
  EXPECT_EQ(w->Onglets()->Nombre(), 1);
  EXPECT_EQ(c.d.CDSfeuilles.RecordCount(), 1);
}

// The caption box cancelled: the sheet shown stays the current one, whole, for the next command.
TEST_F(FenetreNouvelle, LegendeAbandonneeGardeLaFeuilleAffichee) {
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.RepondreTexte(std::nullopt);  // the caption box cancelled
  Script s;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] { s.Repondre(); });
  guetteur.start(20);
  w->Action("FeuillesNationales")->trigger();
  guetteur.stop();
  EXPECT_TRUE(s.listeVue);
  EXPECT_FALSE(s.enteteVu);
  EXPECT_EQ(w->Onglets()->Nombre(), 1);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 4014);
  EXPECT_EQ(c.d.EquipesCourantes[1].NOMCLUB, "CLUB VISITEUR");
  EXPECT_TRUE(w->Timer1Actif());
}

// The header menu item shows the header dialog of the current sheet under its match label.
TEST_F(FenetreNouvelle, CartoucheRencontreMontreLEntete) {
  for (int s = 0; s < 2; ++s) {
    typeEquipe& e = c.d.EquipesCourantes[static_cast<size_t>(s)];
    e.CLUBCOURT = s == 0 ? "RECEVANT" : "VISITEUR";
    EcrireEquipeCourante(c.d, e.IDEQUIPE, s);
  }
  QString legende;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (auto* entete = qobject_cast<TFsaisieRencontre*>(QApplication::activeModalWidget())) {
      legende = entete->windowTitle();
      entete->done(0);
    }
  });
  guetteur.start(20);
  ASSERT_TRUE(w->Action("CartoucheRencontre1")->isEnabled());
  w->Action("CartoucheRencontre1")->trigger();
  guetteur.stop();
  EXPECT_EQ(legende, "RECEVANT  1 / VISITEUR  1");
  EXPECT_EQ(w->NouvelleFeuille().Entete().Tag, 0);
  EXPECT_TRUE(w->Timer1Actif());
  EXPECT_EQ(w->Onglets()->Nombre(), 1);
}
