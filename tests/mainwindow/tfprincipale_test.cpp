/*
 * Drives the real main window through start-up, opening, zooming, saving and quitting, and checks
 * what it shows and what it leaves on disk. Each window test builds a Fenetre, whose data root,
 * recorded messages and TDATA are shared by the window and the checks. A test that needs a binder
 * or a settings file must write it before Lancer, which builds the window with the path as its
 * argument and runs the event loop until start-up ends. After that, commands are triggered by
 * their names, and file and message answers are supplied in advance instead of by a user.
 */
#include "mainwindow/ui/TFprincipale.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <fstream>

#include "../../examples/classeur_exemple.h"
#include "core/classeur.h"
#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFchoixEcran.h"
#include "mainwindow/ui/commandes_classeur.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;

namespace {

class DeuxEcrans : public talvo::Ecrans {
 public:
  // Two entries, so the result does not depend on the machine running the tests;
  // DemarreSansClasseur expects to find NombreEcrans equal to 2.
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}, {1280, 0, 1024, 768}}; }
};

// Runs the event loop until the start-up sequence has run (bounded).
void AttendreDemarrage(TFprincipale& w) {
  QDeadlineTimer limite(20000);
  // The wait also ends on a log line that is exactly this text. When a folder cannot be created,
  // the sequence halts on that line and DemarrageTermine stays false, so without this condition
  // the loop would run for the full 20 seconds.
  while (!limite.hasExpired() && !w.DemarrageTermine() &&
         !w.LignesJournal().contains(QString::fromUtf8("Création des dossiers")))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // One more pass delivers events that the last start-up step may have queued.
  QCoreApplication::processEvents();
}

// The point is in the widget's own coordinates. sendEvent delivers each event before it returns,
// so a test can check the effect right after the call.
void Cliquer(QWidget* w, const QPoint& p) {
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &appui);
  // On release the left button is the cause of the event but is no longer held, hence NoButton as
  // the state, where the press has LeftButton in both places.
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &relache);
}

// Binary mode keeps line endings untranslated, so the result can be compared byte for byte with
// OctetsClasseur. A file that cannot be opened gives an empty string.
std::string Octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Share of pixels of the image that are neither white nor the background.
double PartEncree(const QImage& im) {
  // A null image would leave total at 0 and divide by it. Returning 0 makes the callers' "greater
  // than" checks fail plainly instead.
  if (im.isNull()) return 0;
  int n = 0, total = 0;
  // One pixel in three is sampled in both directions, about a ninth of the image. A 300 x 300
  // image gives 100 x 100 = 10000 samples, so a share above 0.01 needs more than 100 dark ones.
  for (int y = 0; y < im.height(); y += 3)
    for (int x = 0; x < im.width(); x += 3, ++total)
      if (qGray(im.pixel(x, y)) < 128) ++n;
  return static_cast<double>(n) / total;
}

// An example binder written into TALVOclasseur of the root.
fs::path ClasseurExemple(const fs::path& racine, int n) {
  // The binder is built in a TDATA of its own, so the window under test starts with empty data and
  // has to read the file from disk.
  talvo::RecordingMessageService m;
  TDATA d(racine, m);
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  talvo::exemple::ConstruireClasseurExemple(d, n);
  fs::create_directories(racine / "TALVOclasseur");
  // The name is fixed: a second call on the same root replaces the first binder, so a test that
  // needs two must copy or move the file between calls.
  const fs::path p = racine / "TALVOclasseur" / "exemple.zvq";
  d.CheminClasseur = p.string();
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a path.
  EXPECT_TRUE(EnregistrerClasseur(d, 3));
  return p;
}

// The order of the members matters. d is initialised from root and messages, so they come first,
// and since destruction runs in reverse, the window goes before the screens, data and messages it
// was given.
struct Fenetre {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  DeuxEcrans ecrans;
  std::unique_ptr<TFprincipale> w;
  void Lancer(const QString& argument = {}) {
    w = std::make_unique<TFprincipale>(d, "1.2.3.4", &ecrans, argument);
    // The start-up wait is set to zero before the window is shown and events run, so the tests do
    // not sit through it.
    w->DefinirAttenteDemarrage(0);
    w->resize(1200, 800);
    w->show();
    AttendreDemarrage(*w);
  }
};

}  // namespace

TEST(TFprincipale, DemarreSansClasseur) {
  Fenetre f;
  f.Lancer();
  TFprincipale& w = *f.w;
  ASSERT_TRUE(w.DemarrageTermine());
  // The exact spacing counts: this title has six leading spaces and a lower-case "version", while
  // the one with a binder open has three and a capital.
  EXPECT_EQ(w.windowTitle(), "      T.A.L.V.O.   logiciel version  1.2.3.4");
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_FALSE(w.findChild<QTextEdit*>("REinitialisation")->isVisible());
  EXPECT_EQ(w.LignesJournal().size(), 21);
  // the mail component this program sends with, by its name
  EXPECT_EQ(w.LignesJournal()
                .filter(QRegularExpression("^Présence du composant de messagerie : libcurl "
                                           "[0-9.]+ \\(SMTP\\)$"))
                .size(),
            1);
  EXPECT_TRUE(w.LignesJournal().filter("DLL").isEmpty());
  EXPECT_EQ(w.Onglets()->Nombre(), 0);
  EXPECT_TRUE(w.ActionBarre("BTNclasseur")->isVisible());
  // Zoom buttons are shown only with a binder open; the binder test checks the opposite state of
  // this button and of the save command.
  EXPECT_FALSE(w.ActionBarre("BTNzoomPlus")->isVisible());
  EXPECT_FALSE(w.Action("Enregistrerleclasseursous1")->isEnabled());
  EXPECT_TRUE(w.Action("Ouvrirunclasseur1")->isEnabled());
  EXPECT_EQ(w.ReglagesCourants().NombreEcrans, 2);
}

// Every toolbar button and menu item exists under its name and has its command: none is disabled
// for the lack of one.
TEST(TFprincipale, BarreEtMenusParNom) {
  Fenetre f;
  f.Lancer();
  TFprincipale& w = *f.w;
  // The loops walk the program's own button and menu tables, so an entry added there is checked
  // without changing this test.
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre == talvo::BoutonBarre::Separateur) continue;
    QToolButton* t = w.Bouton(b.nom);
    // ASSERT, since the pointer is used on the next line; a missing command further down is only
    // reported, so the loop goes on and lists them all.
    ASSERT_NE(t, nullptr) << b.nom;
    EXPECT_EQ(t->toolTip(), QString::fromUtf8(b.bulle));
    if (b.genre == talvo::BoutonBarre::Menu) {
      // A menu button must open the very menu object registered under its target name, not a copy
      // with the same items.
      EXPECT_EQ(t->menu(), w.Menu(b.cible)) << b.nom;
    } else if (!w.CommandeExiste(b.cible)) {
      ADD_FAILURE() << b.nom << ": no command " << b.cible;
    } else if (w.ActionBarre(b.nom)->isVisible()) {
      EXPECT_TRUE(t->isEnabled()) << b.nom;
    }
  }
  for (const talvo::ElementMenu& e : talvo::ElementsMenus()) {
    QAction* a = w.Action(e.nom);
    ASSERT_NE(a, nullptr) << e.nom;
    if (e.genre == talvo::ElementMenu::Commande) {
      EXPECT_TRUE(w.CommandeExiste(e.commande)) << e.nom << ": no command " << e.commande;
    }
    if (e.genre != talvo::ElementMenu::Separateur) {
      // Only the start is compared, because a shortcut may follow the caption after a tab, as
      // "\tF2" does on affichage1.
      EXPECT_TRUE(a->text().startsWith(QString::fromUtf8(e.legende))) << e.nom;
    }
  }
  EXPECT_TRUE(w.Action("affichage1")->text().endsWith("\tF2"));
  // The number at the end of the item's name is also carried in the action's data: 1 here, 6 for
  // the X6 item.
  EXPECT_EQ(w.Action("SignatureRectoJA1")->data().toInt(), 1);
  EXPECT_EQ(w.Action("SignatureversoducapitaineX6")->data().toInt(), 6);
  ASSERT_NE(w.Menu("PopupMenuNouvelleFeuille"), nullptr);
  EXPECT_FALSE(w.Menu("PopupMenuNouvelleFeuille")->isEmpty());
}

TEST(TFprincipale, ClasseurOuvertDessineOngletsZoomRectoVersoEtQuitter) {
  Fenetre f;
  const fs::path chemin = ClasseurExemple(f.root.path(), 6);
  f.Lancer(QString::fromStdString(chemin.string()));
  TFprincipale& w = *f.w;
  ASSERT_TRUE(w.DemarrageTermine());
  EXPECT_TRUE(f.messages.shown.empty()) << (f.messages.shown.empty() ? "" : f.messages.shown[0].text);
  ASSERT_EQ(w.Onglets()->Nombre(), 6);
  EXPECT_EQ(w.Onglets()->Actif(), 0);
  EXPECT_EQ(w.Onglets()->At(0).legende, QString::fromUtf8("Équipe 1 / R2"));
  // Tabs count from 0 and the example's sheets from 1, so tab 0 is sheet 1 and the click on tab 2
  // below must give sheet 3.
  EXPECT_EQ(f.d.FeuilleCourante.IDFEUILLE, 1);
  // the example's matches are local (negative ids): no match number in the title
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("   T.A.L.V.O.   logiciel Version 1.2.3.4"));
  EXPECT_TRUE(w.ActionBarre("BTNzoomPlus")->isVisible());
  EXPECT_TRUE(w.Action("Enregistrerleclasseursous1")->isEnabled());
  EXPECT_TRUE(w.Action("SaisiePartie")->isEnabled());
  EXPECT_TRUE(w.Action("lesfichesdepartiesdesdoublesF41")->isEnabled());
  EXPECT_TRUE(w.Action("envoiFTP")->isEnabled());
  const QImage recto1 = w.Preview()->Image();
  EXPECT_GT(recto1.width(), recto1.height());  // landscape
  EXPECT_GT(PartEncree(recto1), 0.01);

  // another tab: that sheet drawn (sheet 3 is a portrait professional sheet)
  Cliquer(w.Onglets(), w.Onglets()->RectOnglet(2).center());
  EXPECT_EQ(f.d.FeuilleCourante.IDFEUILLE, 3);
  const QImage recto3 = w.Preview()->Image();
  EXPECT_LT(recto3.width(), recto3.height());
  EXPECT_GT(PartEncree(recto3), 0.01);
  EXPECT_EQ(w.Preview()->Zoom(), w.Preview()->AjustementLargeur());

  const int z = w.Preview()->Zoom();
  w.Bouton("BTNzoomPlus")->click();
  EXPECT_EQ(w.Preview()->Zoom(), talvo::ZoomPlus(z));
  // The step is kept in ZoomPaysage even though sheet 3 is drawn in portrait.
  EXPECT_EQ(w.Zooms().ZoomPaysage, talvo::ZoomPlus(z));
  w.Bouton("BTNzoomMoins")->click();
  w.Bouton("BTNzoomMoins")->click();
  // The fitted zoom z need not be one of the fixed steps, so one step up and one down may not come
  // back to z. The expected value is therefore worked out by applying the step functions in the
  // same order as the clicks.
  EXPECT_EQ(w.Preview()->Zoom(), talvo::ZoomMoins(talvo::ZoomPlus(z)) == z
                                     ? talvo::ZoomMoins(z)
                                     : talvo::ZoomMoins(talvo::ZoomMoins(talvo::ZoomPlus(z))));

  w.Bouton("BTNrectoVerso")->click();
  EXPECT_TRUE(w.VersoAffiche());
  EXPECT_GT(w.Preview()->Image().width(), w.Preview()->Image().height());
  // The back needs only half the share of ink asked of the front.
  EXPECT_GT(PartEncree(w.Preview()->Image()), 0.005);
  w.Bouton("BTNrectoVerso")->click();
  EXPECT_FALSE(w.VersoAffiche());

  // the largest zoom paints only what is seen
  for (int i = 0; i < 20; ++i) w.Bouton("BTNzoomPlus")->click();
  // Twenty clicks are more than enough to reach the top, and the extra ones must leave the zoom at
  // 800. One step down from there is 650.
  EXPECT_EQ(w.Preview()->Zoom(), 800);
  EXPECT_GT(w.Preview()->TaillePage().height(), 8000);
  EXPECT_FALSE(w.grab().isNull());
  w.Bouton("BTNzoomMoins")->click();
  EXPECT_EQ(w.Preview()->Zoom(), 650);
  w.Action("Afficherlerecto1")->trigger();
  EXPECT_EQ(w.Preview()->Zoom(), 650);  // the chosen zoom holds for the portrait professional sheet

  const QImage ecran = w.grab().toImage();
  ASSERT_FALSE(ecran.isNull());
  // The picture is written only when the environment variable names a folder; an ordinary run
  // saves nothing.
  if (const char* dossier = std::getenv("TALVO_CAPTURES")) ecran.save(QString(dossier) + "/principale.png");

  // quitting saves the binder as the binder writer does, and writes no settings
  const std::string attendu = talvo::OctetsClasseur(f.d);
  // The expected bytes are taken before this click, while the binder is still open; quitting
  // empties CheminClasseur, as checked below.
  w.Bouton("BTNfermer")->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Octets(chemin), attendu);
  EXPECT_FALSE(fs::exists(f.root / "TALVOconfig" / "TALVO.kcfg"));
  EXPECT_TRUE(f.d.CheminClasseur.empty());
}

// The open dialog: a hyper-binder that does not read is refused and the open binder stays; a binder replaces
// it; cancelling leaves a blank binder.
TEST(TFprincipale, OuvrirUnClasseurRefuseLesHyperclasseurs) {
  Fenetre f;
  const fs::path chemin = ClasseurExemple(f.root.path(), 3);
  const fs::path autre = f.root / "TALVOclasseur" / "autre.zvq";
  // The helper always writes exemple.zvq, so the order matters: three sheets first, then two
  // sheets copied to autre.zvq, then three again so that chemin is back to three.
  fs::copy_file(ClasseurExemple(f.root.path(), 2), autre);
  ClasseurExemple(f.root.path(), 3);
  f.Lancer(QString::fromStdString(chemin.string()));
  TFprincipale& w = *f.w;
  ASSERT_EQ(w.Onglets()->Nombre(), 3);
  QString choisi;
  // Stands in for the file dialog. It captures choisi by reference, so setting that variable
  // before each trigger sets the next answer, and an empty string means cancelled.
  w.Classeur().choisirFichier = [&](const QString&, const QString&, const QString& filtre) {
    EXPECT_EQ(filtre, "Fichiers classeurs (*.zvq *.zvqH)");
    return choisi;
  };
  // No file of this name is created, so the hyper-binder cannot be read.
  choisi = QString::fromStdString((f.root / "TALVOclasseur" / "groupe.zvqH").string());
  w.Action("Ouvrirunclasseur1")->trigger();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with this text; what follows is left free.
  EXPECT_EQ(f.messages.shown[0].text.rfind(talvo::cp("Le fichier ") +
                                               TexteChemin(f.root / "TALVOclasseur" / "groupe.zvqH") +
                                               talvo::cp(" n'est pas un hyperclasseur lisible.\r"),
                                           0),
            0u);
  EXPECT_EQ(f.d.CheminClasseur, chemin.string());
  EXPECT_EQ(w.Onglets()->Nombre(), 3);
  EXPECT_EQ(f.d.FeuilleCourante.IDFEUILLE, 1);
  EXPECT_TRUE(w.Timer1Actif());

  choisi = QString::fromStdString(autre.string());
  w.Action("Ouvrirunclasseur1")->trigger();
  EXPECT_EQ(f.d.CheminClasseur, autre.string());
  EXPECT_EQ(w.Onglets()->Nombre(), 2);
  // Still one message, the earlier refusal: opening the valid binder says nothing.
  EXPECT_EQ(f.messages.shown.size(), 1u);

  // cancelled: the open binder stays
  choisi.clear();
  w.Action("Ouvrirunclasseur1")->trigger();
  EXPECT_EQ(f.d.CheminClasseur, autre.string());
  EXPECT_EQ(w.Onglets()->Nombre(), 2);
}

// Folder and binder names that code page 1252 cannot spell: the binder named on the command line
// opens, and "Enregistrer le classeur sous" writes the file chosen and keeps its path.
TEST(TFprincipale, CheminsHorsPageDeCodeOuvertureEtEnregistrerSous) {
  Fenetre f;
  // The names mix "é", which code page 1252 has, with letters it lacks, so a path converted
  // through that page would no longer match.
  const fs::path dossier = f.root / "Łódź é";
  fs::create_directories(dossier / "sous ŵ");
  const fs::path chemin = dossier / "Kraków ł.zvq";
  fs::rename(ClasseurExemple(f.root.path(), 3), chemin);
  f.Lancer(QString::fromStdString(chemin.string()));
  TFprincipale& w = *f.w;
  for (const auto& m : f.messages.shown) ADD_FAILURE() << m.text;
  EXPECT_EQ(f.d.CheminClasseur, chemin);
  ASSERT_EQ(w.Onglets()->Nombre(), 3);

  // The answer is queued before the command asks for it and has no extension; the saved path is
  // expected to gain ".zvq".
  f.messages.RepondreFichier(dossier / "sous ŵ" / "Gdańsk");
  w.Action("Enregistrerleclasseursous1")->trigger();
  for (const auto& m : f.messages.shown) ADD_FAILURE() << m.text;
  ASSERT_EQ(f.messages.fichiersDemandes.size(), 1u);
  // The dialog is offered the TALVOclasseur folder with the open binder's file name, not the
  // folder that binder was opened from.
  EXPECT_EQ(f.messages.fichiersDemandes[0].dossier, f.root / "TALVOclasseur");
  EXPECT_EQ(f.messages.fichiersDemandes[0].nom, "Kraków ł.zvq");
  const fs::path attendu = dossier / "sous ŵ" / "Gdańsk.zvq";
  EXPECT_EQ(f.d.CheminClasseur, attendu);
  EXPECT_EQ(Octets(attendu), talvo::OctetsClasseur(f.d));
  EXPECT_EQ(fs::directory_iterator(dossier / "sous ŵ")->path(), attendu);  // nothing else written

  // quitting saves the binder under its new path
  w.Bouton("BTNfermer")->click();
  QCoreApplication::processEvents();
  talvo::RecordingMessageService m;
  // A fresh TDATA reads the file back, so the three sheets counted below come from disk and not
  // from the window's memory.
  TDATA relu(f.root.path(), m);
  CreerTablesClasseur(relu);
  relu.CheminClasseur = attendu;
  EXPECT_TRUE(ChargerClasseur(relu));
  EXPECT_TRUE(m.shown.empty());
  EXPECT_EQ(relu.CDSfeuilles.RowCount(), 3);
}

TEST(TFprincipale, FichierQuiNestPasUnClasseurEnLigneDeCommande) {
  Fenetre f;
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // window starts.
  std::ofstream(f.root / "faux.zvq") << "rien";
  f.Lancer(QString::fromStdString((f.root / "faux.zvq").string()));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Ceci n'est pas un  classeur de feuilles de rencontres.\rAbandon\r");
  EXPECT_EQ(f.w->Onglets()->Nombre(), 0);
  EXPECT_TRUE(f.d.CheminClasseur.empty());
  EXPECT_FALSE(f.w->ActionBarre("BTNzoomPlus")->isVisible());
}

TEST(TFprincipale, DossierImpossibleArreteLeDemarrage) {
  Fenetre f;
  // A plain file takes the name of a folder that start-up must create, which makes the creation
  // fail.
  std::ofstream(f.root / "TALVOpdf") << "x";
  f.Lancer();
  TFprincipale& w = *f.w;
  EXPECT_FALSE(w.DemarrageTermine());
  EXPECT_TRUE(w.isVisible());  // only closing remains, the log stays
  const auto* log = w.findChild<QTextEdit*>("REinitialisation");
  EXPECT_TRUE(log->isVisible());
  EXPECT_EQ(w.LignesJournal().last(), QString::fromUtf8("Création des dossiers"));
  EXPECT_FALSE(w.findChild<QWidget*>("SB")->isVisible());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, talvo::cp("impossible de créer le dossier TALVOpdf"));
  // This folder is absent too: start-up stops at the first failure and does not go on to the
  // remaining folders.
  EXPECT_FALSE(fs::exists(f.root / "TALVOtemporaire"));
}

TEST(TFprincipale, ModeLightEcritLeReglageEtCacheLesBoutons) {
  Fenetre f;
  f.Lancer();
  TFprincipale& w = *f.w;
  EXPECT_TRUE(w.ActionBarre("BTNbases")->isVisible());
  // The command asks for confirmation, so the answer must be queued before the trigger.
  f.messages.Repondre(talvo::MsgButton::Yes);
  w.Action("PermuterEntreModes")->trigger();
  EXPECT_EQ(f.messages.shown.back().text, "Passer en mode LIGHT");
  EXPECT_EQ(w.ReglagesCourants().ModeLight, 1);
  EXPECT_FALSE(w.ActionBarre("BTNbases")->isVisible());
  EXPECT_FALSE(w.Action("AffichageHorloge")->isVisible());
  // The mode is read back through a separate settings object on the same root, which shows it was
  // written at once and not just held by the window.
  EXPECT_EQ(talvo::FichierReglages(f.root.path()).LireEntier(talvo::kMode), 1);
}

TEST(TFsaisiePlace, BoutonsDesEcransEtTag) {
  for (int m : {1, 3, 5}) {
    TFsaisiePlace place(m);
    for (int n = 1; n <= 5; ++n) {
      auto* b = place.findChild<QPushButton*>(QString("Button%1").arg(n));
      ASSERT_NE(b, nullptr);
      // The dialog is never shown, so isVisible would be false for each button; isVisibleTo tells
      // whether it would appear with its parent. For m = 3, buttons 1 to 3 pass and 4 and 5 are
      // hidden.
      EXPECT_EQ(b->isVisibleTo(&place), n <= m) << m << " " << n;
      EXPECT_EQ(b->text(), QString::number(n));
    }
    EXPECT_EQ(place.Tag(), 0);  // closed without a button
    place.findChild<QPushButton*>(QString("Button%1").arg(m))->click();
    EXPECT_EQ(place.Tag(), m);
  }
  TFchoixEcran choix;
  // An image number with no match shows none, so ImageVisible gives 0.
  choix.MontrerImage(6);
  EXPECT_EQ(choix.ImageVisible(), 0);
  choix.MontrerImage(2);
  EXPECT_EQ(choix.ImageVisible(), 2);
  EXPECT_EQ(choix.windowTitle(), QString::fromUtf8("choix écran"));
}

// The quick printer scale refuses a text that is not a whole number and writes no setting.
TEST(TFprincipale, ReglageRapideDeLEchelle) {
  Fenetre f;
  const fs::path chemin = ClasseurExemple(f.root.path(), 2);
  f.Lancer(QString::fromStdString(chemin.string()));
  TFprincipale& w = *f.w;
  ASSERT_TRUE(w.Action("ReglageEchelle")->isEnabled());
  w.Action("ReglageEchelle")->trigger();
  auto* panneau = w.findChild<QWidget*>("PNreglageEchelleMTK");
  ASSERT_NE(panneau, nullptr);
  EXPECT_TRUE(panneau->isVisible());
  auto* edit = panneau->findChild<QLineEdit*>("EreglageEchelle");
  EXPECT_EQ(edit->text(), "100");
  edit->setText("9x");
  panneau->findChild<QPushButton*>("BTNReglageEchelleOK")->click();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, talvo::MsgKind::Error);
  // After a refusal the panel stays open, so the number can be corrected in place.
  EXPECT_TRUE(panneau->isVisible());
  // Spaces around the number are accepted and dropped: " 120 " gives 120.
  edit->setText(" 120 ");
  panneau->findChild<QPushButton*>("BTNReglageEchelleOK")->click();
  EXPECT_EQ(w.ReglagesCourants().EchelleImprimante, 120);
  EXPECT_FALSE(panneau->isVisible());
  EXPECT_FALSE(fs::exists(f.root / "TALVOconfig" / "TALVO.kcfg"));
}

// The up-down of the quick printer scale steps from the scale in use and from the number typed.
TEST(TFprincipale, ReglageRapideDeLEchellePartDeLEchelleCourante) {
  Fenetre f;
  const fs::path chemin = ClasseurExemple(f.root.path(), 2);
  f.Lancer(QString::fromStdString(chemin.string()));
  TFprincipale& w = *f.w;
  // ReglagesCourants returns a reference, so this changes the scale in use before the panel reads
  // it.
  w.ReglagesCourants().EchelleImprimante = 120;
  w.Action("ReglageEchelle")->trigger();
  auto* panneau = w.findChild<QWidget*>("PNreglageEchelleMTK");
  ASSERT_NE(panneau, nullptr);
  auto* edit = panneau->findChild<QLineEdit*>("EreglageEchelle");
  auto* pas = panneau->findChild<QSpinBox*>("UDreglageEchelle");
  ASSERT_NE(pas, nullptr);
  EXPECT_EQ(edit->text(), "120");
  EXPECT_EQ(pas->value(), 120);
  pas->stepUp();
  EXPECT_EQ(edit->text(), "121");
  edit->setText("90");
  // setText does not emit textEdited, which Qt keeps for changes made by the user, so it is
  // emitted by hand. If the up-down missed it, the step would start from 121 and give 120 instead
  // of 89.
  emit edit->textEdited("90");  // as typed
  pas->stepDown();
  EXPECT_EQ(edit->text(), "89");
  panneau->findChild<QPushButton*>("BTNReglageEchelleOK")->click();
  EXPECT_EQ(w.ReglagesCourants().EchelleImprimante, 89);

  // shown again after a change made elsewhere: it starts from that scale
  w.ReglagesCourants().EchelleImprimante = 75;
  w.Action("ReglageEchelle")->trigger();
  // The panel takes the scale again each time it is shown: 75 here, not the 89 it held when last
  // closed.
  EXPECT_EQ(pas->value(), 75);
  pas->stepUp();
  EXPECT_EQ(edit->text(), "76");
}

// The tab look of onglets.kcfg is applied at start-up: a strip at the left, fixed tab widths.
TEST(TFprincipale, LookDesOngletsAuDemarrage) {
  Fenetre f;
  const fs::path chemin = ClasseurExemple(f.root.path(), 3);
  {
    // The settings file is written through a separate TDATA, and before Lancer, because the look
    // is read during start-up.
    talvo::RecordingMessageService m;
    TDATA d(f.root.path(), m);
    CreerTablesConfiguration(d);
    talvo::Table& t = d.CDSonglets;
    const int r = t.AppendRow();
    t.Set(r, "RG_POSITION", talvo::Value(int32_t{1}));
    t.Set(r, "CB_LARGEUR_VARIABLE", talvo::Value(false));
    t.Set(r, "CB_ESPACE", talvo::Value(true));
    t.Set(r, "LARGEUR_ONGLET", talvo::Value(int32_t{150}));
    t.Set(r, "ESPACE_ONGLET", talvo::Value(int32_t{4}));
    fs::create_directories(f.root / "TALVOconfig");
    ASSERT_TRUE(EnregistrerFichierConfig(d, t, "onglets.kcfg"));
  }
  f.Lancer(QString::fromStdString(chemin.string()));
  BandeOnglets* b = f.w->Onglets();
  EXPECT_TRUE(b->Gauche());
  EXPECT_EQ(b->width(), 300);
  // QRect::bottom is the last row inside the rectangle, so the + 1 means the second tab starts
  // right under the first, with no gap, although ESPACE_ONGLET is 4.
  EXPECT_EQ(b->RectOnglet(1).top(), b->RectOnglet(0).bottom() + 1);
  EXPECT_LT(b->geometry().right(), f.w->Preview()->geometry().left() + 1);  // the preview beside it
}
