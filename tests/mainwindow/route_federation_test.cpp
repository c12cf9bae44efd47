// A federation match on a fresh installation, as a user goes: the main window started on an empty
// data root (no binder, no organisms cache), a 205 sheet created through the national picker and
// the match header (its organism found in the built-in list), both teams entered from their club
// bases, a game recorded, and the binder file read back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bases/bases_clubs.h"
#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/parties.h"
#include "core/tables_configuration.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisiePartie.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

struct RouteFederation : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    // the bases of the two clubs, updated today
    const std::string maj = DateEnTexte(talvo::Horloge::Systeme().Maintenant()) + " 10:00:00";
    Base("PPC NORD", "01750001", {{11, "751", "DURAND"}, {12, "752", "LEROY"}}, maj);
    Base("TT SUD", "01750002", {{21, "851", "MARTIN"}, {22, "852", "PETIT"}}, maj);
    ASSERT_FALSE(fs::exists(CheminCacheOrganismes(c.d)));
    fichier = c.racine / "TALVOclasseur" / "federation.zvq";

    ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, {}, w));
    w->ReglagesCourants().SansValidationDate = 1;
  }

  struct Licencie {
    int id;
    const char* licence;
    const char* nom;
  };
  void Base(const std::string& nomClub, const std::string& numero, std::initializer_list<Licencie> joueurs,
            const std::string& maj) {
    talvo::Table t = c.d.CDSinscrits;
    t.EmptyDataSet();
    for (const Licencie& l : joueurs) {
      const int r = t.AppendRow();
      t.Set(r, "IDLICENCIE", int32_t{l.id});
      t.Set(r, "NUMEROLICENCE", std::string(l.licence));
      t.Set(r, "NOM", std::string(l.nom));
      t.Set(r, "PRENOM", std::string("Paul"));
      t.Set(r, "NUMEROCLUB", numero);
      t.Set(r, "NOMCLUB", nomClub);
      t.Set(r, "MAJ", maj);
      t.Set(r, "CERTIFICAT", std::string("C"));
      t.Set(r, "POINTSCLASSEMENTS", std::string("1011"));
    }
    fs::create_directories(DossierBasesClubs(c.d));
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(c.d, nomClub)).ok);
  }

  // Answers the modal windows of the new-sheet command in turn.
  void RepondreCreation(bool& enteteVu) {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* liste = qobject_cast<ListeTypesFeuilles*>(m)) {
      const auto trouves = liste->lvMessages->findItems("205", Qt::MatchExactly, 8);
      if (trouves.isEmpty()) {
        liste->reject();
        return;
      }
      liste->lvMessagesDblClick(trouves.first());
    } else if (auto* entete = qobject_cast<TFsaisieRencontre*>(m)) {
      if (enteteVu) {  // refused at the first try: give up
        entete->done(0);
        return;
      }
      enteteVu = true;
      talvo::test::RemplirEtEnregistrerEntete(*entete, "L08");
    }
  }
  // The save dialog of the new binder opens from inside the header's save: its own watcher.
  void RepondreFichier() {
    if (auto* boite = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      boite->selectFile(QString::fromStdString(fichier.string()));
      static_cast<QDialog*>(boite)->accept();
    }
  }

  // Enters a team of two licensees of the club's base through the team window.
  int Equipe(const char* commande, const char* numero, const char* club, const char* licence1,
             const char* licence2) {
    int tag = -1;
    TFsaisieJoueurs& f = w->Equipes().Fenetre();
    QTimer::singleShot(0, &f, [&] {
      if (!f.isVisible()) return;
      f.champNumeroClub->setText(numero);
      f.champNomClub->setText(club);
      f.champNumeroEquipe->setText("1");
      f.champNomCapitaine->setText("chef");
      f.champPrenomCapitaine->setText("anne");
      f.champNumeroLicenceCapitaine->setText("700");
      f.rbOui->setChecked(true);
      f.lignes[0].licence->setText(licence1);
      f.ChercherParLicence(0);
      f.lignes[1].licence->setText(licence2);
      f.ChercherParLicence(1);
      if (const char* dossier = std::getenv("TALVO_CAPTURES"))
        f.grab().save(QString(dossier) + "/equipe_" + commande + ".png");
      f.BTNsauvegardeJoueursClick();
      tag = f.Tag;
      if (f.isVisible()) f.done(0);
    });
    EXPECT_TRUE(w->Executer(commande));
    QCoreApplication::processEvents();
    return tag;
  }
};

std::string Texte(const talvo::Table& t, int r, const char* champ) {
  const talvo::Value v = t.Get(r, champ);
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

TEST_F(RouteFederation, FeuilleFederaleCreeeSaisieEtEnregistreeSurUneInstallationNeuve) {
  // start-up filled the organisms from the built-in list
  ASSERT_EQ(c.d.CDSorganismes.RowCount(), 131);
  const std::string ligue = InfoOrganismeParCode(c.d, "L08", 2);
  ASSERT_FALSE(ligue.empty());

  c.messages.Repondre(talvo::MsgButton::Yes);           // built without the server: confirmed
  c.messages.RepondreTexte(talvo::cp("Fédérale 205"));  // the tab caption
  c.messages.RepondreFichier(fichier);                  // the new binder's file
  bool enteteVu = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] { RepondreCreation(enteteVu); });
  guetteur.start(20);
  QTimer guetteurFichier;
  QObject::connect(&guetteurFichier, &QTimer::timeout, [&] { RepondreFichier(); });
  guetteurFichier.start(20);
  w->Action("FeuillesNationales")->trigger();
  guetteur.stop();
  guetteurFichier.stop();
  ASSERT_TRUE(enteteVu);
  for (size_t i = 1; i < c.messages.shown.size(); ++i) ADD_FAILURE() << c.messages.shown[i].text;
  ASSERT_EQ(w->Onglets()->Nombre(), 1);
  ASSERT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 205);
  ASSERT_TRUE(fs::exists(fichier));

  c.messages.shown.clear();
  ASSERT_EQ(Equipe("CartouchequipeA1Click", "01750001", "PPC NORD", "751", "752"), 1)
      << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  ASSERT_EQ(Equipe("CartouchequipeX1Click", "01750002", "TT SUD", "851", "852"), 1)
      << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);

  // game 1 by the score menu: its number, then three won sets
  bool tape = false;
  QTimer partie;
  QObject::connect(&partie, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* fen = qobject_cast<TFsaisiePartie*>(m); fen && !tape) {
      tape = true;
      talvo::test::TaperSet(fen->EditScore[0], "5");
      talvo::test::TaperSet(fen->EditScore[1], "6");
      talvo::test::TaperSet(fen->EditScore[2], "7");
      if (fen->isVisible()) fen->reject();
    }
  });
  partie.start(20);
  c.messages.RepondreTexte("1");  // the game's number
  EXPECT_TRUE(w->Executer("SaisiePartieClick"));
  partie.stop();
  ASSERT_TRUE(tape);

  talvo::test::ClasseurRelu lu(c.racine.path(), fichier.string());
  ASSERT_TRUE(lu.lu);
  TDATA& relu = lu.d;
  ASSERT_EQ(relu.CDSfeuilles.RowCount(), 1);
  EXPECT_EQ(std::get<int32_t>(relu.CDSfeuilles.Get(0, "GENREFEUILLE")), 205);
  EXPECT_EQ(Texte(relu.CDSfeuilles, 0, "LIGUERENCONTRE"), ligue);
  EXPECT_EQ(std::get<int32_t>(relu.CDSfeuilles.Get(0, "IDorganisme")), 16);
  EXPECT_EQ(Texte(relu.CDSfeuilles, 0, "ORGANISME"), "L08");
  for (const auto& [cle, nom] :
       {std::pair{CleJoueur(1, 0, 0), "DURAND"}, std::pair{CleJoueur(1, 1, 1), "PETIT"}}) {
    const int r = relu.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{cle}});
    ASSERT_GE(r, 0) << nom;
    EXPECT_EQ(Texte(relu.CDSjoueurEquipe, r, "NOM"), nom);
  }
  const typeScore s = lu.Score(ClePartie(1, 1));
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(s.POINTSA, 1);
}

}  // namespace

namespace {

// A binder named on the command line takes the base of club A from the disk when the window opens
// it, and names the club X whose base is missing.
TEST(OuvertureClasseur, BasesDesClubsImporteesEtManquanteSignalee) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
  talvo::Table t = c.d.CDSinscrits;
  t.EmptyDataSet();
  const int r = t.AppendRow();
  t.Set(r, "IDLICENCIE", int32_t{11});
  t.Set(r, "NUMEROLICENCE", std::string("751"));
  t.Set(r, "NOM", std::string("DURAND"));
  t.Set(r, "NUMEROCLUB", std::string("01750001"));
  t.Set(r, "NOMCLUB", std::string("PPC NORD"));
  t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  fs::create_directories(DossierBasesClubs(c.d));
  ASSERT_TRUE(t.SaveToFile(CheminBaseClub(c.d, "PPC NORD")).ok);

  talvo::test::UnEcran ecrans;
  fs::path fichier;
  std::unique_ptr<TFprincipale> w;
  ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "bases.zvq", ecrans, fichier, w));
  ASSERT_EQ(w->Onglets()->Nombre(), 1);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  const std::string& texte = c.messages.shown[0].text;
  EXPECT_EQ(
      texte.rfind(talvo::cp("la ou les bases suivantes n'ont pas pu être chargées dans le classeur.\r"), 0),
      0u);
  EXPECT_TRUE(texte.ends_with(talvo::cp("\r\rclub n° 01750002\r"))) << texte;
  // the same binder opened again in the run with the same base missing: not told again
  w->OuvrirClasseur();
  EXPECT_EQ(c.messages.shown.size(), 1u);
  EXPECT_TRUE(BaseIncluseDansClasseur(c.d, "01750001"));
  EXPECT_EQ(c.d.CDSinscrits.FindRow("NUMEROLICENCE", talvo::Value{std::string("751")}), 0);
}

}  // namespace
