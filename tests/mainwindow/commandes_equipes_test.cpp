// The team commands of the main window on a binder file and the club bases of the data root.
#include "mainwindow/ui/commandes_equipes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/parties.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

struct CommandesEquipesFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  // The club base and the sheet are prepared before the window opens. The date is set on the
  // current sheet alone, so EnregistrerFeuille has to follow to put it in the tables.
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    BaseClub();
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    EnregistrerFeuille(c.d, 1);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "equipes.zvq", ecrans, fichier, w));
    ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
    // The settings are reached through the window, so this has to come after it is opened.
    w->ReglagesCourants().SansValidationDate = 1;
  }

  // The base of club 01750001 with two licensees.
  void BaseClub() {
    // Starts from CDSinscrits for its columns, then drops the rows, so the saved base holds just
    // the two people below.
    talvo::Table t = c.d.CDSinscrits;
    t.EmptyDataSet();
    for (const auto& [id, licence, nom] : {std::tuple{11, "751", "DURAND"}, std::tuple{12, "752", "LEROY"}}) {
      const int r = t.AppendRow();
      t.Set(r, "IDLICENCIE", int32_t{id});
      t.Set(r, "NUMEROLICENCE", std::string(licence));
      t.Set(r, "NOM", std::string(nom));
      t.Set(r, "PRENOM", std::string("Paul"));
      t.Set(r, "NUMEROCLUB", std::string("01750001"));
      t.Set(r, "NOMCLUB", std::string("PPC NORD"));
      t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
      t.Set(r, "DATEVALIDATIONLICENCE", std::string("01/09/2025"));
      t.Set(r, "CERTIFICAT", std::string("C"));
      t.Set(r, "POINTSCLASSEMENTS", std::string("1011"));
    }
    fs::create_directories(DossierBasesClubs(c.d));
    // The file path is derived from the club name, the same "PPC NORD" that the rows carry and
    // that the test types in the team window.
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(c.d, "PPC NORD")).ok);
  }

  // Runs `pendant` on the team window once it is open; false when the command never opened it.
  bool Executer(const std::string& commande, const std::function<void(TFsaisieJoueurs&)>& pendant) {
    bool ouverte = false;
    TFsaisieJoueurs& f = w->Equipes().Fenetre();
    // If the command opens the window, this fires inside its modal loop. If the command refuses,
    // it fires in processEvents below, finds the window hidden and leaves `ouverte` false.
    QTimer::singleShot(0, &f, [&] {
      if (!f.isVisible()) return;
      ouverte = true;
      pendant(f);
      if (f.isVisible()) f.done(0);
    });
    EXPECT_TRUE(w->Executer(commande));
    // Runs the timer still pending after a refusal. Without this it could fire after the return
    // and use locals that no longer exist.
    QCoreApplication::processEvents();
    return ouverte;
  }

  // The name of the team player under the key, as the binder file gives it back.
  std::string NomRelu(int cle) {
    talvo::test::ClasseurRelu r(c.racine.path(), fichier.string());
    EXPECT_TRUE(r.lu);
    TDATA& relu = r.d;
    const int row = relu.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{cle}});
    // A missing player gives "<aucune>", which cannot be mistaken for a row whose name is blank or
    // is not text; that gives an empty string.
    if (row < 0) return "<aucune>";
    const talvo::Value v = relu.CDSjoueurEquipe.Get(row, "NOM");
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
  }
};

TEST_F(CommandesEquipesFenetre, TeamAEnteredByLicenceIsInTheBinderFile) {
  // -1 tells an action that did not run from a window that closed with its own Tag. A save sets it
  // to 1.
  int tag = -1;
  const bool ouverte = Executer("CartouchequipeA1Click", [&](TFsaisieJoueurs& f) {
    f.champNumeroClub->setText("01750001");
    f.champNomClub->setText("PPC NORD");
    f.champNumeroEquipe->setText("1");
    f.champNomCapitaine->setText("chef");
    f.champPrenomCapitaine->setText("anne");
    f.champNumeroLicenceCapitaine->setText("700");
    f.rbOui->setChecked(true);
    f.lignes[0].licence->setText("751");
    // Looks up licence 751 in the club base written by BaseClub and fills in the rest of the line,
    // here the name DURAND.
    f.ChercherParLicence(0);
    EXPECT_EQ(f.lignes[0].nom->text().toStdString(), "DURAND");
    f.BTNsauvegardeJoueursClick();  // the missing lines are confirmed absent
    tag = f.Tag;
  });
  ASSERT_TRUE(ouverte);
  ASSERT_EQ(tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  EXPECT_EQ(NomRelu(CleJoueur(1, 0, 0)), "DURAND");
}

TEST_F(CommandesEquipesFenetre, TeamXSavedAsForfeitWritesEveryGameInTheFile) {
  ASSERT_NE(c.d.FeuilleCourante.COMPTAGE, 2);  // no question on the value of a win
  int tag = -1;
  ASSERT_TRUE(Executer("CartouchequipeX1Click", [&](TFsaisieJoueurs& f) {
    f.CBforfait->setChecked(true);
    f.BTNsauvegardeJoueursClick();
    tag = f.Tag;
  }));
  ASSERT_EQ(tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  EXPECT_TRUE(relu.lu);
  // Games are numbered from 1, so the loop includes the last one. Each must carry the forfeit of X
  // in the file itself, not just in memory.
  for (int n = 1; n <= NombreParties(4014); ++n) {
    const typeScore s = relu.Score(ClePartie(1, n));
    EXPECT_EQ(s.PARTIEJOUEE, PARTIE_FORFAIT_X) << "partie " << n;
  }
}

TEST_F(CommandesEquipesFenetre, RefusalsKeepTheWindowClosed) {
  struct Cas {
    const char* commande;
    int forfaitA, forfaitX, verrou;
    const char* message;
  };
  // Each row sets all three values, so nothing carries over from the row before. A value of 2 on
  // one team refuses entry for the other: FORFAIT 2 on X blocks the command of team A.
  for (const Cas& k :
       {Cas{"CartouchequipeA1Click", 0, 2, 0, "L'équipe X bénéficie d'une exemption.\rAbandon\r"},
        Cas{"CartouchequipeX1Click", 2, 0, 0, "L'équipe A bénéficie d'une exemption.\rAbandon\r"},
        Cas{"CartouchequipeX1Click", 0, 0, 1, nullptr}}) {
    c.d.EquipesCourantes[0].FORFAIT = k.forfaitA;
    c.d.EquipesCourantes[1].FORFAIT = k.forfaitX;
    c.d.FeuilleCourante.VERROU = k.verrou;
    c.messages.shown.clear();
    // Executer also checks that the command ran, so a refusal means that it was handled without
    // showing the window.
    EXPECT_FALSE(Executer(k.commande, [](TFsaisieJoueurs&) {})) << k.commande;
    if (k.message)
      EXPECT_TRUE(c.messages.Contient(talvo::cp(k.message))) << k.commande;
    else
      EXPECT_EQ(c.messages.shown.size(), 1u);  // the locked-sheet notice
  }
  // The exemptions and the lock are cleared first, so the last refusal can only come from the
  // empty binder path.
  c.d.EquipesCourantes[0].FORFAIT = c.d.EquipesCourantes[1].FORFAIT = 0;
  c.d.FeuilleCourante.VERROU = 0;
  c.d.CheminClasseur.clear();
  c.messages.shown.clear();
  EXPECT_FALSE(Executer("CartouchequipeA1Click", [](TFsaisieJoueurs&) {}));
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Aucune feuille chargée.\rAbandon\r")));
}

}  // namespace
