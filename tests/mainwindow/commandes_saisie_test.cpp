#include "mainwindow/ui/commandes_saisie.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/parties.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisiePartie.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "fenetre_partie.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_classeur.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::FeuilleBuilder;

class UnEcran : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
};

using talvo::test::TaperSet;

// The main window on a 4014 binder file of one sheet whose teams are complete.
struct FenetreSaisie : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    FeuilleBuilder(c.d)
        .Feuille(1, 4014)
        .Joueurs(0)
        .Joueurs(1)
        .Doubles(0, "AB", "CD")
        .Doubles(1, "WX", "YZ")
        .Affecter()
        .Charger();
    fs::create_directories(c.racine / "TALVOclasseur");
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
    c.d.CheminClasseur = fichier.string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
    c.d.CheminClasseur.clear();
    w = std::make_unique<TFprincipale>(c.d, "1.0.0.0", &ecrans, QString::fromStdString(fichier.string()));
    w->DefinirAttenteDemarrage(0);
    w->resize(1200, 800);
    w->show();
    QDeadlineTimer limite(20000);
    while (!limite.hasExpired() && !w->DemarrageTermine())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(w->DemarrageTermine());
    ASSERT_EQ(talvo::test::RetirerAvertissementBases(c.messages), 1);
    ASSERT_TRUE(w->Preview()->APage());
  }

  QPoint Pixel(double xMm, double yMm) const { return talvo::test::PixelPage(*w->Preview(), xMm, yMm); }
  void Presser(QPoint p) { talvo::test::PresserPage(*w->Preview(), p); }
  typeScore Relu(int n) {
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_TRUE(relu.lu);
    return relu.Score(ClePartie(1, n));
  }
  // Double-presses game 3 of the sheet shown; the game window, once shown modally, gets three won
  // sets (vu is called on it first). The Tag of the window opened, 0 when none.
  int SaisirTroisSetsPartie3(const std::function<void(TFsaisiePartie&)>& vu = {}) {
    int ouvertSur = 0;
    talvo::test::SetsDansLaFenetreDePartie(
        [&] {
          const QPoint partie3 = Pixel(30, 68 + 6 * 4 + 3);
          Presser(partie3);
          c.horloge.ticks += 30;  // the second press 30 ms later
          Presser(partie3);
        },
        {"5", "6", "7"},
        [&](TFsaisiePartie& fen) {
          ouvertSur = fen.Tag;
          if (vu) vu(fen);
        });
    return ouvertSur;
  }
};

}  // namespace

TEST_F(FenetreSaisie, DoublePressionSurUnePartieEnregistreLeScoreDansLeFichier) {
  bool tape = false;
  const int ouvertSur = SaisirTroisSetsPartie3([&](TFsaisiePartie& fen) {
    tape = true;
    if (const char* dossier = std::getenv("TALVO_CAPTURES")) {
      w->grab().save(QString(dossier) + "/saisie_principale.png");
      fen.grab().save(QString(dossier) + "/saisie_partie.png");
    }
  });
  EXPECT_TRUE(tape);
  EXPECT_EQ(ouvertSur, 3);
  EXPECT_EQ(w->Saisie().Clics().NumeroPartieCliquee, 3);
  EXPECT_TRUE(w->Timer1Actif());
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;

  const typeScore s = Relu(3);
  EXPECT_EQ(SetsDuScore(s), (SetsPartie{"05", "06", "07", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(s.POINTSA, 1);
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS, 1);
  if (const char* dossier = std::getenv("TALVO_CAPTURES"))
    w->grab().save(QString(dossier) + "/saisie_apres.png");
}

// The header abandoned from its menu item after the organism was changed, then a game recorded:
// the binder file keeps the header as it was.
TEST_F(FenetreSaisie, EnteteAbandonneeNEstPasEcriteParLaPartieSuivante) {
  typeFeuille& f = c.d.FeuilleCourante;
  f.LIGUERENCONTRE = "LIGUE SEPT";
  f.ORGANISME = "L07";
  f.IDorganisme = 15;
  EnregistrerFeuille(c.d, 1);
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));

  bool entete = false, partie = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* e = qobject_cast<TFsaisieRencontre*>(m); e && !entete) {
      entete = true;
      e->EsaisieOrganisme->setText("L99");  // a code the organisms table lacks
      e->EsaisieOrganismeExit();
      EXPECT_TRUE(e->champLigueRencontre->text().isEmpty());
      e->BTNabandonRencontre->click();
    } else if (auto* fen = qobject_cast<TFsaisiePartie*>(m); fen && !partie) {
      partie = true;
      TaperSet(fen->EditScore[0], "5");
      TaperSet(fen->EditScore[1], "6");
      TaperSet(fen->EditScore[2], "7");
      if (fen->isVisible()) fen->reject();
    }
  });
  guetteur.start(20);
  ASSERT_NE(w->Action("CartoucheRencontre1"), nullptr);
  w->Action("CartoucheRencontre1")->trigger();
  EXPECT_TRUE(entete);
  // the game road of a double press on game 3: the game window, then the sheet's state saved
  if (SaisirPartie(c.d, w->Saisie(), 3, false) != IssueSaisie::NonEnregistre) w->MettreAJourEtatFeuille();
  guetteur.stop();
  EXPECT_TRUE(partie);
  EXPECT_EQ(w->NouvelleFeuille().Entete().Tag, 0);

  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(relu.Score(ClePartie(1, 3)).PARTIEJOUEE, PARTIE_JOUEE);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.LIGUERENCONTRE, "LIGUE SEPT");
  EXPECT_EQ(relu.d.FeuilleCourante.IDorganisme, 15);
  EXPECT_EQ(relu.d.FeuilleCourante.ORGANISME, "L07");
}

// A binder in a folder, and under a name, that code page 1252 cannot spell opens through the open
// command, takes a score and is saved in its own file.
TEST_F(FenetreSaisie, ClasseurDansUnDossierHorsPageDeCodeOuvertSaisiEtEnregistre) {
  const fs::path dossier = c.racine / "Łódź é";
  fs::create_directories(dossier);
  const fs::path loin = dossier / "Kraków ł.zvq";
  fs::copy_file(fichier, loin);
  w->Classeur().choisirFichier = [&](const QString&, const QString&, const QString&) {
    return QString::fromStdString(loin.string());
  };
  w->Action("Ouvrirunclasseur1")->trigger();
  talvo::test::RetirerAvertissementBases(c.messages);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  EXPECT_EQ(c.d.CheminClasseur, loin);
  ASSERT_TRUE(w->Preview()->APage());
  ASSERT_EQ(w->Onglets()->Nombre(), 1);

  EXPECT_EQ(SaisirTroisSetsPartie3(), 3);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  talvo::test::ClasseurRelu relu(c.racine.path(), loin);
  ASSERT_TRUE(relu.lu);
  const typeScore s = relu.Score(ClePartie(1, 3));
  EXPECT_EQ(SetsDuScore(s), (SetsPartie{"05", "06", "07", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(Relu(3).IDSCORE, -99);  // the binder left behind keeps no score
}

// A single press, or two presses on a blank part of the page, open nothing.
TEST_F(FenetreSaisie, PressionSimpleOuHorsPartieNOuvreRien) {
  bool ouvert = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (auto* fen = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ouvert = true;
      fen->reject();
    }
  });
  guetteur.start(20);
  Presser(Pixel(30, 95));
  QCoreApplication::processEvents();
  const QPoint vide = Pixel(5, 5);
  Presser(vide);
  c.horloge.ticks += 30;  // the second press 30 ms later
  Presser(vide);
  guetteur.stop();
  EXPECT_FALSE(ouvert);
  EXPECT_EQ(Relu(3).IDSCORE, -99);
}

// A double press on a team block opens the team window on that side; closing it changes nothing.
TEST_F(FenetreSaisie, DoublePressionSurUneEquipeOuvreLaFenetreEquipe) {
  ASSERT_EQ(ZoneRectoCliquee(4014, 200, 60, BoutonSouris::Gauche), ZONE_EQUIPE_X);
  bool ouvert = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (auto* fen = qobject_cast<TFsaisieJoueurs*>(QApplication::activeModalWidget())) {
      ouvert = true;
      fen->done(QDialog::Rejected);
    }
  });
  guetteur.start(20);
  const QPoint equipeX = Pixel(200, 60);
  Presser(equipeX);
  c.horloge.ticks += 30;  // the second press 30 ms later
  Presser(equipeX);
  guetteur.stop();
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(w->Equipes().Fenetre().Tag, 0);
  EXPECT_TRUE(w->Timer1Actif());
  EXPECT_TRUE(w->Preview()->APage());
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
}

// "Effacer la dernière partie" from the toolbar: the last score goes and the next press on the sheet
// restarts the timer first.
TEST_F(FenetreSaisie, EffacerLaDernierePartieReactiveLeTimerAuClic) {
  FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "6", "7"}, 1, 0).Charger();
  w->AfficherFeuilleActive();
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_NE(w->Bouton("BTNeffacerPartie"), nullptr);
  ASSERT_TRUE(w->Bouton("BTNeffacerPartie")->isEnabled());
  w->Bouton("BTNeffacerPartie")->click();
  EXPECT_TRUE(w->Saisie().Clics().ReactiverTimerAuClic);
  EXPECT_NE(talvo::test::ScoreStocke(c.d, ClePartie(1, 1)).PARTIEJOUEE, PARTIE_JOUEE);
  Presser(Pixel(5, 5));
  EXPECT_FALSE(w->Saisie().Clics().ReactiverTimerAuClic);
  EXPECT_TRUE(w->Timer1Actif());
}

// A real double click (press, release, double-click, release) at the fitted zoom: on the set
// columns of a game row it opens that game; on the order column of the row it opens nothing.
TEST_F(FenetreSaisie, VraiDoubleClicAuZoomAjusteOuvreLaPartieSurSesColonnesDeSets) {
  w->AfficherFeuilleActive();
  QCoreApplication::processEvents();
  int ouvertSur = 0;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (auto* fen = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (auto* p = qobject_cast<TFsaisiePartie*>(fen)) ouvertSur = p->Tag;
      fen->reject();
    }
  });
  guetteur.start(20);
  QWidget* page = w->Preview()->widget();
  const double y3 = 68 + 6 * 4 + 3;
  struct Cas {
    double xMm;
    int attendu;
  };
  for (const Cas cas : {Cas{30, 3}, Cas{120, 0}}) {
    ouvertSur = 0;
    const QPoint p = Pixel(cas.xMm, y3);
    // what a window system delivers for a double click: the second press comes as a double-click
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      if (t == QEvent::MouseButtonDblClick) c.horloge.ticks += 80;
      const bool bas = t != QEvent::MouseButtonRelease;
      QMouseEvent e(t, QPointF(p), page->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    bas ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(page, &e);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvertSur, cas.attendu) << "x " << cas.xMm << " mm";
    c.horloge.ticks += 600;
  }
  guetteur.stop();
  EXPECT_TRUE(w->Timer1Actif());
}

// A double press on a block of the front runs its command: a refusal says so once, a block opens
// its window; either way the sheet stays as it was.
TEST_F(FenetreSaisie, DoublePressionSurUnBlocOuvreSaFenetreOuLeRefuse) {
  struct Cas {
    int zone;
    const char* attendu;  // a message, or the name of the window that opens (given up here)
  };
  for (const auto& [zone, attendu] :
       {Cas{ZONE_SIGNATURE_JA_RECTO, "Le cartouche JA n'est pas saisi\rabandon"},
        Cas{ZONE_CARTOUCHE_JA, "TFsaisieJA"}, Cas{ZONE_RESERVES, "TFreserves"},
        Cas{ZONE_RECLAMATIONS, "TFreserves"}, Cas{ZONE_CARTONS, "TFcartons"},
        Cas{ZONE_RAPPORT_JA, "TFrapportJA"}}) {
    const bool fenetreAttendue = std::string_view(attendu).starts_with("TF");
    w->AfficherFeuilleActive();  // the back's blocks leave the back page shown
    std::string fenetre;
    size_t messagesAvant = 0;
    if (fenetreAttendue)
      QTimer::singleShot(0, [&] {
        messagesAvant = c.messages.shown.size();
        QWidget* m = QApplication::activeModalWidget();
        fenetre = m ? m->objectName().toStdString() : "";
        if (m) static_cast<QDialog*>(m)->reject();
      });
    // a page point of that zone
    double x = -1, y = -1;
    for (double yy = 2; yy < 208 && x < 0; yy += 1)
      for (double xx = 2; xx < 295 && x < 0; xx += 1)
        if (ZoneRectoCliquee(4014, xx, yy, BoutonSouris::Gauche) == zone) x = xx, y = yy;
    ASSERT_GE(x, 0) << "zone " << zone;
    c.messages.shown.clear();
    const QPoint p = Pixel(x, y);
    Presser(p);
    c.horloge.ticks += 30;  // the second press 30 ms later
    Presser(p);
    if (fenetreAttendue) {
      EXPECT_EQ(fenetre, attendu) << "zone " << zone;
      EXPECT_EQ(messagesAvant, 0u) << "zone " << zone;
    } else {
      ASSERT_EQ(c.messages.shown.size(), 1u) << "zone " << zone;
      EXPECT_EQ(c.messages.shown[0].text, talvo::cp(attendu));
    }
    EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
    EXPECT_TRUE(w->Timer1Actif());
    c.horloge.ticks += 600;
  }
}
