// The settings windows as a user works them, offscreen: profiles with a masked password, the tab
// look changed in place and kept after a restart, tab colours by place, the pattern slots, the
// sheet configuration's counting and checks, and the tab-label question.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFcfgFeuillesDefaut.h"
#include "mainwindow/ui/TFcfgNomsFichiers.h"
#include "mainwindow/ui/TFcfgOnglets.h"
#include "mainwindow/ui/TFchoixCouleurs.h"
#include "mainwindow/ui/TFnumClubs.h"
#include "mainwindow/ui/TFprofils.h"
#include "mainwindow/ui/TFsaisieConfig.h"
#include "mainwindow/ui/TFtestReglesCompoOrga.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/coffres_essai.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// Each test gets its own binder c, and d and config are both built from it, so c has to stay
// declared before them. SetUp creates the configuration tables first, then the TALVOconfig folder
// under the binder's root, where the tests write, find and read back the settings files.
struct FenetresReglages : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  fs::path config = c.racine.path() / "TALVOconfig";
  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(config);
  }
  // Searches the whole child tree of f by type and object name together, so a widget of another
  // type under the same name is not found. A miss is recorded as a failure but null is still
  // returned, and the caller goes on with it.
  template <class W>
  W* Trouver(QWidget& f, const char* nom) {
    W* w = f.findChild<W*>(nom);
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
};

TEST_F(FenetresReglages, MailProfileKeepsItsPasswordOutOfTheFile) {
  talvo::CoffreSecretsMemoire coffre;
  TFprofils f(d, talvo::Profil::Smtp, coffre);
  f.show();
  // The file is there as soon as the window is shown, before a profile has been added.
  EXPECT_TRUE(fs::exists(config / "smtp.kcfg"));
  // isVisibleTo asks about the button's state relative to the window, which tells the list page,
  // where saving is hidden, from the detail page that BTNajouter opens.
  EXPECT_FALSE(Trouver<QToolButton>(f, "BTNsauvegarder")->isVisibleTo(&f));
  Trouver<QToolButton>(f, "BTNajouter")->click();
  EXPECT_TRUE(Trouver<QToolButton>(f, "BTNsauvegarder")->isVisibleTo(&f));
  Trouver<QLineEdit>(f, "SERVEUR")->setText("smtp.club.fr");
  Trouver<QLineEdit>(f, "EMAIL")->setText("club@club.fr");
  QLineEdit* mdp = Trouver<QLineEdit>(f, "MDP");
  EXPECT_EQ(mdp->echoMode(), QLineEdit::Password);
  mdp->setText(QString::fromUtf8("Sésame42"));
  Trouver<QCheckBox>(f, "DEFAUT")->setChecked(true);
  Trouver<QToolButton>(f, "BTNsauvegarder")->click();
  auto* liste = Trouver<QTableWidget>(f, "liste");
  ASSERT_EQ(liste->rowCount(), 1);
  // Set when the column is met: without it, a renamed title would let the loop end with nothing
  // checked.
  bool motDePasse = false;
  for (int col = 0; col < liste->columnCount(); ++col)
    if (liste->horizontalHeaderItem(col)->text() == "Mot de passe") {
      motDePasse = true;
      EXPECT_EQ(liste->item(0, col)->text(), "********");
    }
  EXPECT_TRUE(motDePasse);
  EXPECT_EQ(mdp->text(), "");
  f.close();
  EXPECT_FALSE(f.isVisible());
  std::string octets;
  ASSERT_TRUE(talvo::LireFichier(config / "smtp.kcfg", octets));
  EXPECT_NE(octets.find("smtp.club.fr"), std::string::npos);
  // Two needles: the whole password in cp1252, and its tail after the accent. The tail is plain
  // ASCII, with the same bytes in UTF-8 and cp1252, so it would betray the password however the
  // "é" had been written.
  for (const std::string& morceau : {cp("Sésame42"), std::string("same42")})
    EXPECT_EQ(octets.find(morceau), std::string::npos);
  // The store receives the password as cp1252 bytes, the form cp() gives, not as the UTF-8 of the
  // source.
  EXPECT_EQ(coffre.entrees.begin()->second, cp("Sésame42"));
}

// A profile renamed without a new password: the password moves to the new name only when the store
// gives it back there. A store that says yes and keeps nothing leaves it under the old name, and the
// run still uses it; once the store keeps again, the next save moves it.
TEST_F(FenetresReglages, RenamedProfileKeepsItsPasswordUntilTheStoreGivesItBack) {
  // With garder at false this store accepts a password and forgets it; the test switches the flag
  // between the two renames.
  talvo::test::CoffreOublieux coffre;
  TFprofils f(d, talvo::Profil::Ftp, coffre);
  f.show();
  Trouver<QToolButton>(f, "BTNajouter")->click();
  Trouver<QLineEdit>(f, "SERVEUR")->setText("ftp.club.fr");
  Trouver<QLineEdit>(f, "LOGIN")->setText("club");
  Trouver<QLineEdit>(f, "MDP")->setText("Zorglub7");
  Trouver<QCheckBox>(f, "DEFAUT")->setChecked(true);
  Trouver<QToolButton>(f, "BTNsauvegarder")->click();
  // The key is made of the profile kind, the server and the login, so changing the server alone
  // changes the name the password is kept under.
  ASSERT_EQ(coffre.Lire("ftp/ftp.club.fr/club"), "Zorglub7");
  // Leaves MDP alone on purpose: the save then has no new password to store and has to carry the
  // old one over to the new key.
  auto renommer = [&](const char* serveur) {
    Trouver<QTableWidget>(f, "liste")->setCurrentCell(0, 0);
    Trouver<QToolButton>(f, "BTNmodifier")->click();
    Trouver<QLineEdit>(f, "SERVEUR")->setText(serveur);
    Trouver<QToolButton>(f, "BTNsauvegarder")->click();
  };
  coffre.garder = false;
  renommer("ftp2.club.fr");
  // The move failed, so the old entry must survive: deleting it before reading the new one back
  // would lose the password for good.
  EXPECT_EQ(coffre.Lire("ftp/ftp.club.fr/club"), "Zorglub7");
  EXPECT_FALSE(coffre.Lire("ftp/ftp2.club.fr/club"));
  // Row 0 now names ftp2.club.fr, yet the lookup still finds the password kept under ftp.club.fr,
  // and aDemander stays false so the user is not asked for it.
  const talvo::MotDePasse m = talvo::MotDePasseProfil(d, talvo::Profil::Ftp, 0, coffre);
  EXPECT_FALSE(m.aDemander);
  EXPECT_EQ(m.valeur, "Zorglub7");
  std::string octets;
  ASSERT_TRUE(talvo::LireFichier(config / "ftp.kcfg", octets));
  // The rename itself is written even though the password stayed behind, and the password does not
  // slip into the file as a fallback.
  EXPECT_NE(octets.find("ftp2.club.fr"), std::string::npos);
  EXPECT_EQ(octets.find("Zorglub7"), std::string::npos);

  coffre.garder = true;
  // The password sits two names back, under ftp.club.fr, while the profile is leaving
  // ftp2.club.fr. The save therefore has to follow where the password really is, not just the name
  // before this one.
  renommer("ftp3.club.fr");
  EXPECT_EQ(coffre.Lire("ftp/ftp3.club.fr/club"), "Zorglub7");
  EXPECT_EQ(talvo::MotDePasseProfil(d, talvo::Profil::Ftp, 0, coffre).valeur, "Zorglub7");
  f.close();
}

// The list page speaks French: its titles name the fields as the detail page does, the ticks read
// "oui" or "non".
TEST_F(FenetresReglages, ProfileListShowsFrenchTitlesAndYesOrNo) {
  struct Cas {
    talvo::Profil profil;
    std::vector<const char*> titres;
  };
  // Titles are in column order and compared by index: nine for Smtp and Ftp, seven for Proxy. A
  // column added, removed or moved in the window has to be changed here too.
  const Cas cas[] = {
      {talvo::Profil::Smtp,
       {"Code", "Sél.", "Par défaut", "Authentification", "SSL", "Serveur", "Mot de passe", "Port",
        "Email expéditeur"}},
      {talvo::Profil::Ftp,
       {"Code", "Sél.", "Par défaut", "Mode passif", "Serveur", "Mot de passe", "Utilisateur", "Port",
        "Répertoire distant"}},
      {talvo::Profil::Proxy,
       {"Code", "Sél.", "Par défaut", "DNS ou IP", "Mot de passe", "Utilisateur", "Port"}},
  };
  for (const Cas& k : cas) {
    talvo::CoffreSecretsMemoire coffre;
    TFprofils f(d, k.profil, coffre);
    SCOPED_TRACE(f.objectName().toStdString());
    f.show();
    Trouver<QToolButton>(f, "BTNajouter")->click();
    Trouver<QLineEdit>(f, "SERVEUR")->setText("serveur.club.fr");
    // One tick set and the other left alone give a row with both readings: "Par défaut" must show
    // "oui" and "Sél." must show "non".
    Trouver<QCheckBox>(f, "DEFAUT")->setChecked(true);
    Trouver<QToolButton>(f, "BTNsauvegarder")->click();
    auto* liste = Trouver<QTableWidget>(f, "liste");
    // Fatal on purpose: the loop below uses the column number as an index into titres, and an
    // extra column would read past its end.
    ASSERT_EQ(liste->columnCount(), static_cast<int>(k.titres.size()));
    ASSERT_EQ(liste->rowCount(), 1);
    for (int col = 0; col < liste->columnCount(); ++col) {
      const QString titre = liste->horizontalHeaderItem(col)->text();
      EXPECT_EQ(titre, QString::fromUtf8(k.titres[static_cast<size_t>(col)]));
      // Measured with the header's own font, so that a title is not cut when the window opens.
      EXPECT_GE(liste->columnWidth(col), liste->horizontalHeader()->fontMetrics().horizontalAdvance(titre))
          << titre.toStdString();
      const QString texte = liste->item(0, col)->text();
      EXPECT_NE(texte, "True") << titre.toStdString();
      EXPECT_NE(texte, "False") << titre.toStdString();
      if (titre == QString::fromUtf8("Par défaut")) {
        EXPECT_EQ(texte, "oui");
      }
      if (titre == QString::fromUtf8("Sél.")) {
        EXPECT_EQ(texte, "non");
      }
    }
    f.close();
  }
}

TEST_F(FenetresReglages, ProfileWindowStaysOpenOnTwoDefaults) {
  talvo::CoffreSecretsMemoire coffre;
  TFprofils f(d, talvo::Profil::Proxy, coffre);
  f.show();
  // Both profiles are saved with the default ticked, and neither save is refused: the check for a
  // single default comes when the window closes, which is why close() below leaves it visible.
  for (const char* serveur : {"a", "b"}) {
    Trouver<QToolButton>(f, "BTNajouter")->click();
    Trouver<QLineEdit>(f, "SERVEUR")->setText(serveur);
    Trouver<QCheckBox>(f, "DEFAUT")->setChecked(true);
    Trouver<QToolButton>(f, "BTNsauvegarder")->click();
  }
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(c.messages.Contient(cp("Vous ne pouvez pas avoir 2 proxy par défaut.")));
  // the proxy's delete deletes
  c.messages.Repondre(talvo::MsgButton::Ok);
  Trouver<QToolButton>(f, "BTNsupprimer")->click();
  // One of the two defaults is gone, so the rule holds again and the next close goes through.
  EXPECT_EQ(Trouver<QTableWidget>(f, "liste")->rowCount(), 1);
  f.close();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetresReglages, TabLookChangesTheStripAndIsSavedAtClose) {
  QWidget hote;
  BandeOnglets bande(&hote);
  bande.Ajouter({"une", Qt::white});
  // Records each call of the window's callback. The single true expected further down shows that
  // the width and row changes made before it do not call it.
  std::vector<bool> places;
  TFcfgOnglets f(d, bande, [&](bool gauche) { places.push_back(gauche); });
  f.show();
  auto* largeur = Trouver<QLineEdit>(f, "ElargeurOnglet");
  largeur->setText("100");
  auto* multi = Trouver<QCheckBox>(f, "CBmultiLignes");
  // Brings the box to ticked whatever look was loaded, so that the next click surely unticks it.
  // click() is used rather than setChecked() so that the window reacts as it does to a user.
  if (!multi->isChecked()) multi->click();
  multi->click();  // one row now
  // One typed width gives three: 100 is the minimum, 115 (15 more) the tab's width and 130 (30
  // more) the maximum. The strip takes them at once, without a save.
  EXPECT_EQ(bande.LookCourant().largeurMin, 100);
  EXPECT_EQ(bande.LookCourant().largeurOnglet, 115);
  EXPECT_EQ(bande.LookCourant().largeurMax, 130);
  EXPECT_TRUE(bande.BoutonsDefilement());
  Trouver<QCheckBox>(f, "CBespaceGauche")->click();
  // CBespace was not clicked here: asking for the space at the left ticks it as well.
  EXPECT_TRUE(Trouver<QCheckBox>(f, "CBespace")->isChecked());
  Trouver<QRadioButton>(f, "RGposition_gauche")->click();
  EXPECT_TRUE(bande.Gauche());
  EXPECT_EQ(places, std::vector<bool>{true});
  // Left empty at close, this box is saved as 130, as checked below, and not as zero or an empty
  // value.
  Trouver<QLineEdit>(f, "ElargeurGauche")->clear();
  f.close();
  // A copy, taken for its column layout: loading the saved file into it checks what was written
  // while d.CDSonglets keeps its own rows.
  talvo::Table t = d.CDSonglets;
  std::string octets;
  ASSERT_TRUE(talvo::LireFichier(config / "onglets.kcfg", octets));
  ASSERT_TRUE(t.LoadFromImage(octets));
  ASSERT_EQ(t.RowCount(), 1);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "RG_POSITION")), 1);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "LARGEUR_GAUCHE")), 130);
  // The typed number is what is stored, not the 115 or 130 worked out from it.
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "LARGEUR_ONGLET")), 100);
  EXPECT_TRUE(talvo::EntierDe(t.Get(0, "CB_ESPACE")));
  EXPECT_FALSE(talvo::EntierDe(t.Get(0, "CB_MULTILIGNES")));
}

TEST_F(FenetresReglages, TabAtTheLeftStaysAfterARestart) {
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;
  talvo::test::FeuilleBuilder(d).Feuille(1, 4014).Charger();
  ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(d, "onglets.zvq", ecrans, fichier, w));
  talvo::test::RetirerAvertissementBases(c.messages);
  bool vue = false;
  // Executer does not return while the settings window is modal, so the timer works the window
  // from inside its event loop. Without it the test would wait there for ever.
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    auto* f = qobject_cast<TFcfgOnglets*>(QApplication::activeModalWidget());
    // Once vue is set, later ticks do nothing, so the window is worked a single time.
    if (!f || vue) return;
    vue = true;
    f->findChild<QRadioButton*>("RGposition_gauche")->click();
    f->close();
  });
  guetteur.start(20);
  ASSERT_TRUE(w->Executer("configOngletsClick"));
  guetteur.stop();
  ASSERT_TRUE(vue);
  EXPECT_TRUE(w->Bande().Gauche());
  // The first window has to be gone and the table emptied before the restart: what the new window
  // then shows can come only from the saved settings, not from rows left in memory.
  w.reset();
  d.CDSonglets.EmptyDataSet();
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(d, ecrans, {}, w));
  EXPECT_TRUE(w->Bande().Gauche());
  // without a binder the command refuses
  c.messages.shown.clear();
  // Three commands with close names are run here: configOngletsClick opens the look window,
  // cfgOngletsClick needs a loaded sheet, and ConfigOngletClick asks the tab label question.
  ASSERT_TRUE(w->Executer("cfgOngletsClick"));
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune feuille chargée.\rAbandon\r"));
  // the tab label box closed: 3
  c.messages.Repondre(talvo::MsgButton::Cancel);
  ASSERT_TRUE(w->Executer("ConfigOngletClick"));
  EXPECT_EQ(talvo::FichierReglages(d.Racine).LireEntier(talvo::kLibelleOnglets), 3);
  c.messages.Repondre(talvo::MsgButton::Ok);
  ASSERT_TRUE(w->Executer("ConfigOngletClick"));
  // The Ok answer is stored as 4 and replaces the 3 written by the closed box just before.
  EXPECT_EQ(talvo::FichierReglages(d.Racine).LireEntier(talvo::kLibelleOnglets), 4);
}

TEST_F(FenetresReglages, ColourGoesToTheSheetAtThatTabPlace) {
  // Ids and places differ on purpose: place 3 holds id 9, and no sheet has id 3. A panel that
  // looked its sheet up by id instead of place would miss it.
  for (auto [id, place] : {std::pair{7, 1}, {2, 2}, {9, 3}}) {
    const int r = d.CDSfeuilles.AppendRow();
    d.CDSfeuilles.Set(r, "IDFEUILLE", talvo::Value(id));
    d.CDSfeuilles.Set(r, "PLACEonglet", talvo::Value(place));
    d.CDSfeuilles.Set(r, "ONGLET", talvo::Value("F" + std::to_string(id)));
    d.CDSfeuilles.Set(r, "COULEURonglet", talvo::Value(16777215));
  }
  TFchoixCouleurs f(d, 1);
  QColor rendu;
  // Stands in for the colour dialog. rendu is captured by reference: while it is a default,
  // invalid QColor the choice counts as cancelled, and assigning it later changes the next answer.
  f.choisirCouleur = [&](const QColor&) { return rendu; };
  auto* panneau = f.findChild<QLabel*>("onglet_3");
  ASSERT_NE(panneau, nullptr);
  EXPECT_EQ(panneau->text(), "F9");
  f.PanneauDoubleClic(panneau);  // cancelled
  EXPECT_EQ(talvo::EntierDe(d.CDSfeuilles.Get(2, "COULEURonglet")), 16777215);
  rendu = QColor(255, 0, 0);
  f.PanneauDoubleClic(panneau);
  // Red is kept in the low byte, so QColor(255, 0, 0) becomes 255; with red in the high byte it
  // would be 16711680. White, 16777215, reads the same both ways and could not show the
  // difference.
  EXPECT_EQ(talvo::EntierDe(d.CDSfeuilles.Get(2, "COULEURonglet")), 255);
  EXPECT_EQ(talvo::EntierDe(d.CDSfeuilles.Get(0, "COULEURonglet")), 16777215);
}

TEST_F(FenetresReglages, PatternSlotTakesTheClickedItem) {
  TFcfgNomsFichiers f(d);
  auto* liste = Trouver<QListWidget>(f, "RGitems");
  ASSERT_EQ(liste->count(), 16);
  // No box is ticked yet, so the item has no slot to go to and the click is answered with a
  // message.
  f.RGitemsClick(1);
  EXPECT_EQ(c.messages.shown.back().text, "Vous devez cocher une case et une seule");
  // The tick, text and code boxes are looked up inside this frame, not in the whole window, so
  // that they are those of slot 3.
  QWidget* cadre = Trouver<QWidget>(f, "cadre3");
  cadre->findChild<QCheckBox*>("cac")->setChecked(true);
  f.RGitemsClick(13);
  EXPECT_EQ(cadre->findChild<QLineEdit*>("element")->text(), "vs");
  // The code is the index of the clicked item, 13, written as text beside its caption.
  EXPECT_EQ(cadre->findChild<QLineEdit*>("code")->text(), "13");
  // The tick is used up by the click: filling another slot needs a new tick first.
  EXPECT_FALSE(cadre->findChild<QCheckBox*>("cac")->isChecked());
  EXPECT_EQ(Trouver<QLabel>(f, "LBexemple")->text(), "Exemple : vs");
  f.BTNenregistrerClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("La configuration a été sauvegardée"));
  EXPECT_TRUE(fs::exists(config / "nomsFichiers.kcfg"));
}

TEST_F(FenetresReglages, ConfigurationCountsThePointsAndChecksBeforeClosing) {
  // Looks for the first sheet code with 9 parties instead of fixing one, so the test holds if the
  // catalogue's codes change. The loop stops as soon as neuf is set, and zero means that none was
  // found.
  int neuf = 0;
  for (int code = 1; code < 10000 && !neuf; ++code)
    if (NombreParties(code) == 9) neuf = code;
  ASSERT_GT(neuf, 0);
  TFsaisieConfig f(d);
  talvo::SaisieConfig s;
  s.codeFeuille = std::to_string(neuf);
  s.libelleEquipe = "Dax 1";
  s.titre = "Championnat";
  s.sexe = 0;
  f.Charger(s);
  f.show();
  Trouver<QRadioButton>(f, "RGcomptage_1")->click();
  auto* points = Trouver<QLineEdit>(f, "champPointsRencontre");
  // 27 is 3 times the 9 parties. The box is read-only because the number is worked out, not typed.
  EXPECT_EQ(points->text(), "27");
  EXPECT_TRUE(points->isReadOnly());
  // The minutes were not given in s, so the saving exit is refused and the window stays open until
  // Emin is filled.
  Trouver<QToolButton>(f, "BTNfermerEnregistrant")->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez saisir les minutes.\rAbandon\r"));
  Trouver<QLineEdit>(f, "Emin")->setText("5");
  Trouver<QToolButton>(f, "BTNfermerEnregistrant")->click();
  EXPECT_FALSE(f.isVisible());
  // Tag tells the caller how the window was left: 0 after saving, -1 after leaving without saving,
  // as the second exit below shows.
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(f.Saisie().points, "27");
  EXPECT_EQ(f.Saisie().couleur, "16777215");
  f.show();
  Trouver<QToolButton>(f, "BTNfermerSansEnregistrer")->click();
  EXPECT_EQ(f.Tag, -1);
}

TEST_F(FenetresReglages, DefaultSheetsConfigureATeamThroughTheDialog) {
  // one usual club fills the club number
  d.CDSnumclub.AppendRow({talvo::Value(1), talvo::Value("03400024"), talvo::Value("TT POMAREZ")});
  // The club is put both in the table and in its file before the window is built. With a single
  // usual club its number is filled in directly and the choice box stays hidden.
  ASSERT_TRUE(d.CDSnumclub.SaveToFile(config / "clubsUsuels.kcfg"));
  TFsaisieConfig saisie(d);
  std::vector<std::string> demandes;
  // Plays the server: it notes each service asked, answers xml_recup_club with the club and any
  // other service with one team, 4711.
  TFcfgFeuillesDefaut f(d, saisie,
                        [&](const std::string& service, const std::string&) -> std::optional<std::string> {
                          demandes.push_back(service);
                          if (service == "xml_recup_club") return "<l><c><nom>TT POMAREZ</nom></c></l>";
                          return "<l><e><idequipe>4711</idequipe><libequipe>POMAREZ "
                                 "1</libequipe><libdivision>R3</libdivision></e></l>";
                        });
  EXPECT_EQ(Trouver<QLineEdit>(f, "EnumeroClub")->text(), "03400024");
  EXPECT_TRUE(Trouver<QWidget>(f, "CBchoixClub")->isHidden());
  std::vector<talvo::LigneDefaut> grille;
  std::vector<int> vus;
  talvo::FusionnerEquipes(grille, "03400024", {{4711, "R3", "", "POMAREZ 1", 0, 99, 88}}, false, vus);
  c.messages.Repondre(talvo::MsgButton::Yes);
  Trouver<QPushButton>(f, "BTNrecherche")->click();
  ASSERT_EQ(f.Lignes().size(), 1u);
  EXPECT_EQ(demandes.front(), "xml_recup_club");
  bool vue = false;
  QTimer guetteur;
  // grilleDblClick opens saisie as a modal window and waits for it, so the entry is typed from
  // this timer. The test on &saisie keeps it from acting on another modal window.
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != &saisie || vue) return;
    vue = true;
    // a team found by a search brings no settings: every one is given
    saisie.findChild<QLineEdit*>("EcodeFeuille")->setText("4014");
    saisie.findChild<QLineEdit*>("Eheure")->setText("20");
    saisie.findChild<QLineEdit*>("Emin")->setText("30");
    saisie.findChild<QLineEdit*>("Edecal")->setText("0");
    saisie.findChild<QRadioButton*>("RGcomptage_2")->click();
    saisie.findChild<QLineEdit*>("champPointsRencontre")->setText("7");
    saisie.findChild<QLineEdit*>("Etitre")->setText("Championnat");
    saisie.findChild<QRadioButton*>("RGmanches_2")->click();
    saisie.findChild<QRadioButton*>("RGscoreAcquis_0")->click();
    saisie.findChild<QRadioButton*>("RadioGroupTypeRencontre_1")->click();
    saisie.findChild<QToolButton*>("BTNfermerEnregistrant")->click();
    // Still visible means that a check refused the entry. Leaving without saving ends the modal
    // wait, so the test fails with the message shown instead of hanging.
    if (saisie.isVisible()) {
      ADD_FAILURE() << c.messages.shown.back().text;
      saisie.findChild<QToolButton*>("BTNfermerSansEnregistrer")->click();
    }
  });
  guetteur.start(20);
  f.grilleDblClick(0);
  guetteur.stop();
  ASSERT_TRUE(vue);
  EXPECT_EQ(c.messages.shown.back().text, cp("Enregistrement effectué.\r"));
  ASSERT_EQ(d.CDSconfig.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(d.CDSconfig.Get(0, "NUMEROCLUB")), "03400024");
  EXPECT_EQ(talvo::EntierDe(d.CDSconfig.Get(0, "SEXE")), 1);
  EXPECT_EQ(talvo::EntierDe(d.CDSconfig.Get(0, "POINTSRENCONTRE")), 7);
  // The stored 1 is shown to the user as a word in the grid.
  EXPECT_EQ(Trouver<QTableWidget>(f, "grille")->item(0, 16)->text(), QString::fromUtf8("Féminin"));
  EXPECT_TRUE(fs::exists(config / "feuillesDefaut.kcfg"));
}

TEST_F(FenetresReglages, UsualClubsAskAgainForTwoLetters) {
  std::vector<std::string> demandes;
  // Keeps the service and its parameters joined, so that the exact request can be compared, and
  // gives the same two clubs whatever was asked.
  TFnumClubs f(d, [&](const std::string& service, const std::string& params) -> std::optional<std::string> {
    demandes.push_back(service + params);
    return "<r><c><numero>04000001</numero><nom>DAX</nom></c><c><numero>03400024</numero><nom>POMAREZ</nom></"
           "c></r>";
  });
  // Queues two answers for one click: "ab" is too short and brings the question back, then "pom"
  // is taken.
  for (const char* r : {"ab", "pom"}) c.messages.RepondreTexte(std::string(r));
  Trouver<QToolButton>(f, "BTNajouter")->click();
  // two letters are asked again; three go to the server
  EXPECT_EQ(c.messages.textesDemandes.size(), 2u);
  EXPECT_EQ(c.messages.textesDemandes[0].invite,
            cp("Donnez au moins 3 ou 4 lettres consécutives du nom du club"));
  EXPECT_EQ(c.messages.textesDemandes[0].caption, cp("Configuration des numéros de clubs"));
  EXPECT_EQ(demandes, std::vector<std::string>{"xml_recup_club&nom=pom&rmode=XML"});
  demandes.clear();
  c.messages.RepondreTexte(std::string(" dax "));
  Trouver<QToolButton>(f, "BTNajouter")->click();
  // The blanks around "dax" are removed before the request is built.
  EXPECT_EQ(demandes, std::vector<std::string>{"xml_recup_club&nom=dax&rmode=XML"});
  ASSERT_EQ(f.Resultats()->count(), 2);
  // Index 1 is the second club of the answer, POMAREZ. Choosing it adds its row to the table and
  // empties the list of results.
  f.ResultatDblClick(1);
  EXPECT_EQ(f.Resultats()->count(), 0);
  ASSERT_EQ(d.CDSnumclub.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(d.CDSnumclub.Get(0, "NUMEROCLUB")), "03400024");
  // the grid's columns are captioned for the user, not by field name
  auto* grille = Trouver<QTableWidget>(f, "grille");
  QStringList entetes;
  for (int k = 0; k < grille->columnCount(); ++k) entetes << grille->horizontalHeaderItem(k)->text();
  EXPECT_EQ(entetes, (QStringList{QString::fromUtf8("N°"), QString::fromUtf8("N° club"), "Nom du club"}));
  EXPECT_EQ(grille->item(0, 2)->text(), "POMAREZ");
  // three blanks end the command without a request
  c.messages.RepondreTexte(std::string("   "));
  Trouver<QToolButton>(f, "BTNajouter")->click();
  // Still the one request made for "dax": the list was cleared before it.
  EXPECT_EQ(demandes.size(), 1u);
}

TEST_F(FenetresReglages, RulesViewerShowsAFileWithoutTouchingTheBinder) {
  talvo::Table t = d.CDSregleCompo;
  // t is a copy, so this row goes to the file and not to the binder, which gets a different row of
  // its own just below. The two descriptions tell which source the viewer shows.
  t.AppendRow({talvo::Value(5), talvo::Value("R1 dames"), talvo::Value(5)});
  ASSERT_TRUE(t.SaveToFile(config / "L10.Rcfg"));
  d.CDSregleCompo.AppendRow({talvo::Value(9), talvo::Value("du classeur"), talvo::Value(9)});
  TFtestReglesCompoOrga f(d);
  auto* orga = Trouver<QLineEdit>(f, "orga");
  orga->setText("L10");
  f.orgaEntree();
  auto* liste = Trouver<QTableWidget>(f, "liste");
  ASSERT_EQ(liste->rowCount(), 1);
  EXPECT_EQ(liste->item(0, 1)->text(), "R1 dames");
  // The file was read for display alone: the binder still has its single row, with its own
  // description.
  ASSERT_EQ(d.CDSregleCompo.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(d.CDSregleCompo.Get(0, "DESCRIPTIONREGLE")), "du classeur");
  // A name that climbs out of the folder shows nothing, and the row of the file shown before is
  // cleared rather than left in the list.
  orga->setText("../L10");
  f.orgaEntree();
  EXPECT_EQ(liste->rowCount(), 0);
}

}  // namespace
