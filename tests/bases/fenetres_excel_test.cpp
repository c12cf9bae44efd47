// The windows of the contact book, the Excel import parameters and the non-licensed base picker,
// used offscreen as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "bases/bases_clubs.h"
#include "bases/carnet_contacts.h"
#include "bases/ui/TFbaseNL.h"
#include "bases/ui/TFcontacts.h"
#include "bases/ui/TFcreationBaseComite.h"
#include "bases/ui/TFsaisieJoueursExcel.h"
#include "bases/ui/TFsaisieJoueursExcelNL.h"
#include "bases/ui/TFselectionLicenciesClub.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"
#include "support/services_central.h"

using talvo::cp;

namespace {

// Gives each test a fresh workspace: the data object, its configuration tables and the folders
// that exports and club bases are written to. The tests build a window on that data, drive it by
// clicks or by calling its handlers, then look at the widgets, the recorded messages and the
// tables. Dialogue answers have to be given to c.messages before the action that opens the
// dialogue, because a click runs to its end before the next line of the test.
struct Fenetres : ::testing::Test {
  talvo::test::Classeur c;
  // A reference into c, so c has to be declared first: members are built in declaration order, and
  // d is bound once c exists.
  TDATA& d = c.d;
  Fenetres() {
    CreerTablesConfiguration(d);
    for (const char* dossier : {"TALVOconfig", "TALVObasesClubs", "TALVOexcel"})
      std::filesystem::create_directories(c.racine / dossier);
  }
};

TEST_F(Fenetres, ImportParametersReminderBandIsOrange) {
  TFsaisieJoueursExcel f(d);
  f.show();
  QLabel* bande = nullptr;
  // The band is found by its text; if several labels begin with this word, the last one found is
  // kept.
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->text().startsWith("Rappel")) bande = l;
  ASSERT_NE(bande, nullptr);
  // The widget is rendered without a screen. The pixel is taken near the corner to read the band's
  // background rather than its lettering.
  const QImage vue = bande->grab().toImage();
  EXPECT_EQ(QColor(vue.pixel(2, 2)), QColor(0xFD, 0xB8, 0x27));
}

TEST_F(Fenetres, ImportParametersShowOneRowOrABlockAndReturnTheirTag) {
  // The default locale belongs to the whole process, so the last line of the test puts the C
  // locale back for the tests that follow.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // Tag is set before show() because the window picks its layout from it: 0 shows the single-row
  // panel, 1 the block. Visibility is read after show(), since a child of a hidden window is never
  // visible.
  for (int tag : {0, 1}) {
    TFsaisieJoueursExcel f(d);
    f.Tag = tag;
    f.show();
    EXPECT_EQ(f.PNequipe->isVisible(), tag == 0);
    EXPECT_EQ(f.GBtableau->isVisible(), tag != 0);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Saisie des joueurs à partir d'un fichier Excel"));
    EXPECT_EQ(f.EnomFeuille->text(), "Feuil1");
    f.close();
  }
  TFsaisieJoueursExcel f(d);
  f.Tag = 0;
  f.show();
  // The keys go through the real key handling, which filters as one types: of "1,2,3a." the second
  // comma and the letter are refused, while the first comma, the digits and the final dot stay,
  // giving "1,23.".
  QTest::keyClicks(f.EnroLigne, "1,2,3a.");
  EXPECT_EQ(f.EnroLigne->text(), "1,23.");
  // Backspace has to pass the same filter, or a typing mistake could not be corrected.
  QTest::keyClick(f.EnroLigne, Qt::Key_Backspace);
  EXPECT_EQ(f.EnroLigne->text(), "1,23");
  // One answer serves one file dialogue. The second click on the button further down finds none
  // left, which counts as a cancel.
  c.messages.RepondreFichier(c.racine / "TALVOexcel" / "joueurs.xlsx");
  f.BTNexcel->click();
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption,
            "Charger le fichier des inscriptions au format Excel");
  f.BTNabandon->click();
  EXPECT_EQ(f.Tag, 0);
  // The path is compared after conversion back from the box's text, so the check does not depend
  // on how the separators are displayed.
  EXPECT_EQ(talvo::CheminSaisi(f.EfichierExcel->text()), c.racine / "TALVOexcel" / "joueurs.xlsx");
  f.BTNexcel->click();  // cancelled: the box stays
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier n'a pas été trouvé.\rAbandon"));
  EXPECT_FALSE(f.EfichierExcel->text().isEmpty());
  QLocale::setDefault(QLocale::c());
}

TEST_F(Fenetres, NonLicensedPickerModes) {
  // The id column is left empty on append and the id is read back from the new row; the players
  // below carry it as their club.
  const int a =
      talvo::EntierDe(d.CDSclubNL.Get(d.CDSclubNL.AppendRow({talvo::Value(), std::string("OUEST")}), 0));
  d.CDSclubNL.AppendRow({talvo::Value(), std::string("EST")});
  for (const char* nom : {"MARTIN", "DUPONT", "DURAND"})
    d.CDSnonLicencies.AppendRow({talvo::Value(), int32_t{a}, std::string(nom), std::string("jean")});
  TFbaseNL b(d);
  // With Tag 0 the picker lists the clubs. They come sorted by name: EST was appended second but
  // stands in row 0.
  b.Tag = 0;
  b.Remplir();
  ASSERT_EQ(b.Grille->rowCount(), 2);
  EXPECT_EQ(b.Grille->columnCount(), 2);
  EXPECT_EQ(b.Grille->item(0, 1)->text(), "EST");
  // A club's id in Tag lists that club's players. The prefix is trimmed before use, so " DU "
  // keeps DUPONT and DURAND and leaves MARTIN out; sorted, DURAND is in row 1.
  b.Tag = a;
  b.PrefixeNom = " DU ";
  b.Remplir();
  ASSERT_EQ(b.Grille->rowCount(), 2);
  EXPECT_EQ(b.Grille->horizontalHeaderItem(3)->text(), QString::fromUtf8("Prénom"));
  EXPECT_EQ(b.Grille->item(1, 2)->text(), "DURAND");
  EXPECT_EQ(b.Grille->item(1, 1)->text(), "OUEST");
  // The handler works from the current row, whatever the column, and returns the choice through
  // Tag: DURAND was the third player appended, hence table row 2.
  b.Grille->setCurrentCell(1, 4);
  b.GrilleDblClick();
  EXPECT_EQ(b.Tag, talvo::EntierDe(d.CDSnonLicencies.Get(2, 0)));
  const auto p = c.racine / "apercu.xlsx";
  // The text describes a sheet as name=rows, with ";" between rows and "|" between cells.
  talvo::test::FaireClasseur("feuilles", p, {"Ouest=dupont|jean-luc|L1;martin|paul"});
  // In preview mode the rows come from the workbook instead of the tables. The sheet "Ouest" is
  // found although it is asked for as "OUEST", and the club column shows the name in the latter
  // form.
  b.Tag = TFbaseNL::kApercu;
  b.FichierApercu = p;
  b.FeuilleApercu = "OUEST";
  b.Remplir();
  ASSERT_EQ(b.Grille->rowCount(), 2);
  // A previewed player is not in the base yet, so he has no id; choosing him below therefore
  // returns 0.
  EXPECT_EQ(b.Grille->item(0, 0)->text(), "");
  EXPECT_EQ(b.Grille->item(0, 1)->text(), "OUEST");
  EXPECT_EQ(b.Grille->item(0, 3)->text(), "Jean-luc");
  b.Grille->setCurrentCell(0, 0);
  b.GrilleDblClick();
  EXPECT_EQ(b.Tag, 0);
}

// Adds the offline services that the contact window needs. They are built on d, which exists by
// then because the base fixture is constructed first.
struct Contacts : Fenetres {
  talvo::test::ServicesHorsLigne serveur{d};
  // Appends a card in memory without writing the file; a test that needs the saved book calls
  // EnregistrerContacts afterwards. A default JA also gets JA1.
  void Contact(const char* nom, const char* email, int jaDefaut = 0) {
    talvo::Table& t = d.CDScontacts;
    const int r = t.AppendRow();
    t.Set(r, "NOM", std::string(nom));
    t.Set(r, "PRENOM", std::string("Anne"));
    t.Set(r, "EMAIL", std::string(email));
    t.Set(r, "JADEFAUT", int32_t{jaDefaut});
    t.Set(r, "JA1", jaDefaut != 0);
  }
};

TEST_F(Contacts, BrowsingTickingAndTheDefaultJaRule) {
  Contact("BERNARD", "b@x.fr", 1);
  Contact("BLANC", "");
  Contact("COSTE", "c@x.fr");
  ASSERT_TRUE(EnregistrerContacts(d));
  {
    TFcontacts f(d, *serveur);
    // Tag chooses the selection button to start on. Number 3 keeps the cards with an email:
    // BERNARD and COSTE are listed, BLANC is not.
    f.Tag = 3;
    f.show();
    EXPECT_TRUE(f.selections[3]->isChecked());
    EXPECT_EQ(f.selections[3]->text(), "Emails");
    // Tabs follow the alphabet from A at 0, so B is 1 and Q is 16. The stars mark a letter that
    // has cards and are not a count: a single L card gives "L * *" in the import test.
    EXPECT_EQ(f.TC->tabText(1), "B * *");
    EXPECT_EQ(f.TC->tabText(16), "Q");
    ASSERT_EQ(f.DBGrid->model()->rowCount(), 2);
    EXPECT_EQ(f.DBGrid->model()->index(0, 2).data().toString(), "BERNARD");
    // a press on the second row ticks COSTE
    f.DBGrid->selectRow(1);
    // The handler is called directly after the row is selected, standing in for the mouse press.
    // It fills the memo and puts the tick picture in column 1.
    f.CliquerGrille();
    EXPECT_EQ(f.Memo->toPlainText(), "COSTE Anne");
    EXPECT_FALSE(f.DBGrid->model()->index(1, 1).data(Qt::DecorationRole).isNull());
    // a new card may not be a second default JA
    f.BTNajouterFicheClick();
    EXPECT_EQ(f.PC->currentIndex(), 1);
    f.DBnom->setText("durand");
    f.DBprenom->setText("jean-pierre");
    // BERNARD already holds the default, so the box must uncheck itself as well as warn; the saved
    // card is checked below for a JADEFAUT of 0.
    f.DBcbJAdefaut->click();
    EXPECT_FALSE(f.DBcbJAdefaut->isChecked());
    EXPECT_EQ(c.messages.shown.back().text,
              cp("Il existe déjà un JA par défaut.\rCommencez par supprimer l'autre"));
    f.BTNsauverFicheClick();
    f.reject();  // Escape: the book written with COSTE ticked
  }
  // Reading into a copy with the same columns checks what reached the disk without disturbing the
  // table in use. The rows keep their order of entry: COSTE is 2 and the new DURAND is 3.
  talvo::Table relu = d.CDScontacts;
  ASSERT_TRUE(talvo::ChargerFichierConfig(d, relu, "contacts.kcfg"));
  ASSERT_EQ(relu.RowCount(), 4);
  EXPECT_TRUE(talvo::EntierDe(relu.Get(2, "SEL")));
  EXPECT_EQ(talvo::TexteDe(relu.Get(3, "NOM")), "DURAND");
  EXPECT_EQ(talvo::TexteDe(relu.Get(3, "PRENOM")), "Jean-pierre");
  EXPECT_EQ(talvo::EntierDe(relu.Get(3, "JADEFAUT")), 0);
  TFcontacts g(d, *serveur);
  // A Tag outside the selections falls back to the first one, which lists the four cards.
  g.Tag = -5;
  g.show();
  EXPECT_TRUE(g.selections[0]->isChecked());
  EXPECT_EQ(g.DBGrid->model()->rowCount(), 4);
  EXPECT_FALSE(talvo::EntierDe(d.CDScontacts.Get(2, "SEL")));  // cleared at the next opening
  EXPECT_TRUE(g.Memo->toPlainText().isEmpty());
  // on an empty letter tab the detail page and the deletion do nothing
  g.TC->setCurrentIndex(16);
  g.PC->setCurrentIndex(1);
  EXPECT_EQ(g.PC->currentIndex(), 0);
  g.BTNsupprimerFicheClick();
  EXPECT_EQ(d.CDScontacts.RowCount(), 4);
  // a card being modified: leaving its page asks, and No drops the change
  g.TC->setCurrentIndex(27);
  g.BTNmodifierFicheClick();
  EXPECT_EQ(g.PC->currentIndex(), 1);
  g.DBnom->setText("CHANGE");
  // The answer has to be ready before the page changes, since the question is asked during
  // setCurrentIndex.
  c.messages.Repondre(talvo::MsgButton::No);
  g.PC->setCurrentIndex(0);
  EXPECT_EQ(c.messages.shown.back().text, "Voulez-vous sauvegarder la fiche");
  EXPECT_EQ(g.PC->currentIndex(), 0);
  // The whole table is searched, so the dropped name cannot have landed on a different card.
  for (int r = 0; r < d.CDScontacts.RowCount(); ++r)
    EXPECT_NE(talvo::TexteDe(d.CDScontacts.Get(r, "NOM")), "CHANGE");
  g.close();
}

TEST_F(Contacts, ExportThenImportThroughTheWindow) {
  Contact("BERNARD", "b@x.fr");
  TFcontacts f(d, *serveur);
  f.Tag = 0;
  f.show();
  const auto chemin = c.racine / "TALVOexcel" / "extractionContacts.xlsx";
  // This answer serves the first export; the second export finds none and takes the cancelled
  // path.
  c.messages.RepondreFichier(chemin);
  f.BTNexportExcelClick();
  EXPECT_EQ(c.messages.fichiersDemandes.back().nom, "extractionContacts.xlsx");
  ASSERT_TRUE(std::filesystem::exists(chemin));
  f.BTNexportExcelClick();  // cancelled
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier n'a pas été défini!"));
  // the export imported again: its contacts come back (the header row is no card)
  c.messages.RepondreFichier(chemin);
  f.BTNcsvClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Import terminé."));
  // The import adds to the book without looking for duplicates: the original BERNARD plus the
  // imported one make two.
  ASSERT_EQ(d.CDScontacts.RowCount(), 2);
  EXPECT_EQ(talvo::TexteDe(d.CDScontacts.Get(1, "NOM")), "BERNARD");
  EXPECT_EQ(talvo::TexteDe(d.CDScontacts.Get(1, "EMAIL")), "b@x.fr");
  EXPECT_EQ(f.DBGrid->model()->rowCount(), 2);
  // The window must come back to the list with the card's fields locked, not stay in the editing
  // state used to add cards.
  EXPECT_EQ(f.PC->currentIndex(), 0);
  EXPECT_FALSE(f.DBnom->isEnabled());
  f.close();
}

// An export holds every field of the cards listed; importing it gives the same cards again. A
// workbook without a contact says so, never "Import terminé.".
TEST_F(Contacts, ExportedCardsReadBackFieldForField) {
  // The order matters, as the value rows and the conversions below go by position: 7 is an
  // integer, 8 to 12 are booleans and the others are text.
  const char* champs[] = {"NOM",        "PRENOM",  "NUMEROLICENCE", "NOMCLUB", "NUMEROCLUB", "VILLE",
                          "CODEPOSTAL", "ARBITRE", "JA1",           "JA2",     "JA3",        "JAN",
                          "JAI",        "TELDOM",  "TELMOB",        "EMAIL"};
  talvo::Table& t = d.CDScontacts;
  const char* valeurs[][16] = {
      {"LEFÈVRE", "Zoé", "7512345", "PPC NORD", "01750001", "rue des Lilas", "75000 Paris", "3", "1", "0",
       "1", "0", "0", "0102", "0601", "z@x.fr"},
      {"MARTIN", "Paul", "", "", "", "", "", "0", "0", "0", "0", "1", "1", "", "", ""}};
  for (const auto& v : valeurs) {
    const int r = t.AppendRow();
    for (int k = 0; k < 16; ++k) {
      if (k == 7)
        t.Set(r, champs[k], int32_t{std::stoi(v[k])});
      else if (k >= 8 && k <= 12)
        t.Set(r, champs[k], v[k][0] == '1');
      else
        t.Set(r, champs[k], cp(v[k]));
    }
  }
  TFcontacts f(d, *serveur);
  f.Tag = 0;
  f.show();
  const auto chemin = c.racine / "TALVOexcel" / "extractionContacts.xlsx";
  c.messages.RepondreFichier(chemin);
  f.BTNexportExcelClick();
  // Without this the original rows would still be there and the comparison would prove nothing
  // about the import. t is a reference to the book's own table, so it sees the imported rows.
  t.EmptyDataSet();
  c.messages.RepondreFichier(chemin);
  f.BTNcsvClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Import terminé."));
  ASSERT_EQ(t.RowCount(), 2);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 16; ++k) {
      const talvo::Value lu = t.Get(r, champs[k]);
      // Booleans are brought back to "1" or "0" to match the expected texts; the integer of column
      // 7 is compared through its text.
      const std::string texte = k >= 8 && k <= 12 ? (talvo::EntierDe(lu) ? "1" : "0") : talvo::TexteDe(lu);
      EXPECT_EQ(texte, cp(valeurs[r][k])) << r << " " << champs[k];
    }
  // a workbook without a contact: said, nothing added
  const struct {
    const char* nom;
    std::vector<std::string> feuilles;
  } vides[] = {
      {"aucune ligne", {"Feuil1=||"}},
      {"feuille vide puis en-tete seule", {"Feuil1=;", "CDSversEXCEL=nom|prénom||||||||||||||email"}}};
  for (const auto& v : vides) {
    SCOPED_TRACE(v.nom);
    const auto p = c.racine / "vide.xlsx";
    talvo::test::FaireClasseur("feuilles", p, v.feuilles);
    c.messages.RepondreFichier(p);
    // Clearing the earlier messages lets the size check prove that this import said exactly one
    // thing.
    c.messages.shown.clear();
    f.BTNcsvClick();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Warning);
    EXPECT_NE(c.messages.shown.back().text.find(cp("Aucun contact n'a été trouvé dans le fichier vide.xlsx")),
              std::string::npos);
    EXPECT_EQ(t.RowCount(), 2);
  }
  f.close();
}

// "Définir un club favori" in the open book: the items that name the club and the commands that
// use it take the new favourite at once.
TEST_F(Contacts, FavouriteClubDefinedInTheOpenBookIsUsedAtOnce) {
  // The copy supplies the columns of a club base; it is emptied, then given one licensee. ARB is
  // what makes DARC a referee, and CLUBCOURT supplies the short name expected in the captions.
  talvo::Table b = d.CDSinscrits;
  b.EmptyDataSet();
  const int r = b.AppendRow();
  b.Set(r, "IDLICENCIE", int32_t{1});
  b.Set(r, "NUMEROLICENCE", std::string("11"));
  b.Set(r, "NOM", std::string("DARC"));
  b.Set(r, "PRENOM", std::string("anne"));
  b.Set(r, "NUMEROCLUB", std::string("01750001"));
  b.Set(r, "NOMCLUB", std::string("PPC NORD"));
  b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  b.Set(r, "ARB", std::string("AR"));
  b.Set(r, "JA", std::string(""));
  b.Set(r, "CLUBCOURT", std::string("PPCN"));
  const auto fichier = CheminBaseClub(d, "PPC NORD");
  std::filesystem::create_directories(fichier.parent_path());
  ASSERT_TRUE(b.SaveToFile(fichier));
  // Comes after the save, so that the list of bases can include the new file.
  ConstruireListeBases(d);
  Contact("COSTE", "c@x.fr");
  // COSTE is a referee of another club: listed while there is no favourite, filtered out as soon
  // as one is set.
  d.CDScontacts.Set(0, "NUMEROCLUB", std::string("09990001"));
  d.CDScontacts.Set(0, "ARBITRE", int32_t{2});
  TFcontacts f(d, *serveur);
  f.Tag = 8;
  f.show();
  EXPECT_EQ(f.selections[8]->text(), "JA et Arbitres du club favori (pas de club favori)");
  ASSERT_EQ(f.DBGrid->model()->rowCount(), 1);  // no favourite: every referee
  c.messages.RepondreTexte("01750001");
  // Menu actions are reached by position; the check on the text stops the test if the menu's order
  // changes.
  QAction* definir = f.PMoutils->actions().at(1);
  ASSERT_EQ(definir->text(), QString::fromUtf8("Définir un club favori"));
  definir->trigger();
  EXPECT_EQ(c.messages.shown.back().text, cp("Enregistrement terminé."));
  EXPECT_EQ(f.selections[8]->text(), "JA et Arbitres de PPCN");
  EXPECT_EQ(f.selections[9]->text(), QString::fromUtf8("Licenciés de PPCN"));
  EXPECT_EQ(f.DBGrid->model()->rowCount(), 0);  // COSTE is of another club
  // the placing command uses it without reopening
  c.messages.shown.clear();
  f.PMoutils->actions().at(2)->trigger();
  EXPECT_FALSE(c.messages.Contient(cp("Aucun club favori n'a été défini.")));
  EXPECT_EQ(c.messages.shown.back().text, cp("Enregistrement terminé."));
  // The club's referee has been added to the book and shows at once under the favourite's filter,
  // which still hides COSTE.
  ASSERT_EQ(f.DBGrid->model()->rowCount(), 1);
  EXPECT_EQ(f.DBGrid->model()->index(0, 2).data().toString(), "DARC");
  f.close();
}

// The refresh from the tools menu with no server to ask says why first, asks nothing and changes
// no card.
TEST_F(Contacts, RefreshWithoutAServerSaysWhyFirst) {
  const struct {
    const char* nom;
    bool reglages, connecte;
    const char* message;
  } cas[] = {
      {"aucun serveur", false, true,
       "Le serveur ZUNO n'est pas configuré sur cette installation : il manque l'adresse du "
       "serveur.\rAbandon"},
      {"hors ligne", true, false, "Pas de connexion internet détectée.\rAbandon"},
  };
  Contact("BERNARD", "b@x.fr");
  d.CDScontacts.Set(0, "NUMEROLICENCE", std::string("7512345"));
  // A marker value: if a refresh touched the card despite the refusal, this club number is what
  // would change.
  d.CDScontacts.Set(0, "NUMEROCLUB", std::string("GARDE"));
  ASSERT_TRUE(EnregistrerContacts(d));
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // The settings are written, and the ini object destroyed, before the window is built.
    if (k.reglages) {
      talvo::IniFile ini(talvo::CheminReglages(d.Racine));
      ini.WriteString("SERVEUR_ZUNO", "adresse", "127.0.0.1:9");
      ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
      ini.WriteString("SERVEUR_ZUNO", "cleApplication", "cle");
    }
    serveur.reseau.en = k.connecte;
    TFcontacts f(d, *serveur);
    f.Tag = 0;
    f.show();
    c.messages.shown.clear();
    f.PMoutils->actions().at(0)->trigger();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, cp(k.message));
    EXPECT_EQ(talvo::TexteDe(d.CDScontacts.Get(0, "NUMEROCLUB")), "GARDE");
    f.close();
  }
}

// The import shows its contacts at once under their letters, names upper-cased accents and all;
// the list's columns read the card's captions and every selection item has its own caption.
TEST_F(Contacts, ImportShownAtOnceWithCaptions) {
  const auto chemin = c.racine / "contacts.xlsx";
  // The empty cells keep the phone number and the email in the same columns as in an export.
  talvo::test::FaireClasseur("feuilles", chemin, {"Feuil1=lefèvre|Anne|||||||||||||0601|a@x.fr;"});
  TFcontacts f(d, *serveur);
  f.Tag = 0;
  f.show();
  ASSERT_EQ(f.DBGrid->model()->rowCount(), 0);
  c.messages.RepondreFichier(chemin);
  f.BTNcsvClick();
  ASSERT_EQ(f.DBGrid->model()->rowCount(), 1);  // without reopening the window
  EXPECT_EQ(f.DBGrid->model()->index(0, 2).data().toString(), QString::fromUtf8("LEFÈVRE"));
  EXPECT_EQ(f.TC->tabText(11), "L * *");
  QStringList entetes;
  // The headings are read from the model, which shows whether captions have replaced the raw field
  // names.
  for (int k = 0; k < f.DBGrid->model()->columnCount(); ++k)
    entetes << f.DBGrid->model()->headerData(k, Qt::Horizontal).toString();
  EXPECT_EQ(entetes.mid(0, 5), (QStringList{"Code", QString::fromUtf8("Sél."), "Nom",
                                            QString::fromUtf8("Prénom"), QString::fromUtf8("N° licence")}));
  EXPECT_FALSE(entetes.contains("IDcontact"));
  EXPECT_FALSE(entetes.contains("SEL"));
  QStringList legendes;
  for (QRadioButton* b : f.selections) legendes << b->text();
  // removeDuplicates returns how many entries it took out, so 0 means that no two buttons share a
  // caption.
  EXPECT_EQ(legendes.removeDuplicates(), 0) << legendes.join(" | ").toStdString();
  // a card typed with an accent is saved the same way
  f.BTNajouterFicheClick();
  f.DBnom->setText(QString::fromUtf8("Émile Zoé"));
  f.BTNsauverFicheClick();
  bool trouve = false;
  // The new card's position is not assumed; any row with the accented capitals will do.
  for (int r = 0; r < d.CDScontacts.RowCount(); ++r)
    trouve |= talvo::TexteDe(d.CDScontacts.Get(r, "NOM")) == cp("ÉMILE ZOÉ");
  EXPECT_TRUE(trouve);
  f.close();
}

// Stands in for the licence server: it returns the same person whatever the licence, with the
// requested number inserted, so a list of two licences gives two rows without a network.
class UnServeur : public ServeurLicences {
 public:
  std::string ReponseLicence(const std::string& l) override {
    return "<liste><licence><idlicence>5</idlicence><nolicence>" + l +
           "</nolicence><nom>petit</nom><numclub>10750001</numclub></licence></liste>";
  }
};

// Follows the dialogue in a user's order: launching without a file is refused, then the file and
// the sheet name are given and the launch succeeds. The window hides itself but the object still
// lives, so its progress bar can be read.
TEST_F(Fenetres, LicenceListBaseFromItsDialog) {
  UnServeur serveur;
  const auto p = c.racine / "Inter Comites.xlsx";
  talvo::test::FaireClasseur("feuilles", p, {"Liste=111;222"});
  TFcreationBaseComite f(d, serveur);
  f.show();
  f.BTNlancer->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier excel n'est pas défini.\rAbandon"));
  c.messages.RepondreFichier(p);
  f.BTNchoixFichierExcel->click();
  EXPECT_EQ(c.messages.fichiersDemandes.back().filtre, "Fichiers Excel |*.xlsx; *.xls");
  f.Eonglet->setText("Liste");
  f.BTNlancer->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier Inter Comites.cds a été créé"));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.PB->value(), 0);
  talvo::Table t;
  // The base's file name drops the space of "Inter Comites", although the message keeps it.
  ASSERT_TRUE(LireBaseClub(d, DossierBasesClubs(d) / "baseClub_InterComites.cds", t));
  ASSERT_EQ(t.RowCount(), 2);
  // The short name is not in the workbook; it comes from the server's answer, whose club number
  // 10750001 contains the 75.
  EXPECT_EQ(talvo::TexteDe(t.Get(1, "CLUBCOURT")), "D75");
}

TEST_F(Fenetres, NonLicensedWindowDeletesAClubAfterItsModeAndAQuestion) {
  const auto p = c.racine / "nl.xlsx";
  talvo::test::FaireClasseur("feuilles", p, {"Est=x|y", "Ouest=z|w"});
  TFsaisieJoueursExcelNL f(d);
  f.show();
  c.messages.RepondreFichier(p);
  f.BTNexcel->click();
  ASSERT_EQ(f.CLB->count(), 2);
  f.BTNcocherEquipes->click();
  // click() does nothing on a disabled button, so the test enables it by hand.
  f.BTNvoirDonnees->setEnabled(true);
  int apercus = 0;
  // The hook receives the picker in place of its being shown, which lets the test count the
  // previews: one for each of the two ticked sheets.
  f.montrerBaseNL = [&](TFbaseNL& b) {
    EXPECT_EQ(b.Tag, TFbaseNL::kApercu);
    ++apercus;
  };
  f.BTNvoirDonnees->click();
  EXPECT_EQ(apercus, 2);
  f.BTNvalider->click();
  ASSERT_EQ(f.LBoxClubs->count(), 2);
  // This button deletes nothing itself: it arms a mode in which the next double-click on a club
  // asks for confirmation. The mode ends with the deletion, so a later double-click does not
  // delete by surprise.
  f.BTNsupprimerFiche->click();
  EXPECT_TRUE(f.ModeSuppression);
  // The clubs are sorted, so row 0 is EST and OUEST is the one left.
  f.LBoxClubs->setCurrentRow(0);
  c.messages.Repondre(talvo::MsgButton::Yes);
  f.LBoxClubsDblClick();
  EXPECT_FALSE(f.ModeSuppression);
  ASSERT_EQ(f.LBoxClubs->count(), 1);
  EXPECT_TRUE(f.LBoxClubs->item(0)->text().startsWith("OUEST  (id = "));
  f.BTNdecocherEquipes->click();
  f.BTNvoirDonnees->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun élément n'est sélectionné."));
}

TEST_F(Fenetres, LicenseeSelectionListsTicksAndInverts) {
  talvo::Table b = d.CDSinscrits;
  b.EmptyDataSet();
  for (const char* licence : {"11", "12", "13"}) {
    const int r = b.AppendRow();
    // Rows start at 0, so the ids run from 1 to 3.
    b.Set(r, "IDLICENCIE", int32_t{r + 1});
    b.Set(r, "NUMEROLICENCE", std::string(licence));
    b.Set(r, "NOM", std::string("d''arc"));
    b.Set(r, "PRENOM", std::string("jeanne marie"));
    b.Set(r, "NUMEROCLUB", std::string("01750001"));
  }
  const auto fichier = CheminBaseClub(d, "PPC NORD");
  ASSERT_TRUE(b.SaveToFile(fichier));
  TFselectionLicenciesClub vide(d);
  // A base that does not exist gives an empty list, and the window still opens.
  vide.FichierBase = (c.racine / "absent.cds").string();
  vide.show();
  EXPECT_EQ(vide.CLB->count(), 0);
  TFselectionLicenciesClub f(d);
  f.FichierBase = fichier.string();
  f.show();
  ASSERT_EQ(f.CLB->count(), 3);
  EXPECT_EQ(talvo::Stocke(f.CLB->item(0)->text()), "D'ARC  Jeanne Marie  11");  // stored "d''arc"
  f.CLB->item(1)->setCheckState(Qt::Checked);
  // These buttons are looked up by object name, so renaming them in the window makes findChild
  // return null. With "12" ticked, inverting leaves "11" and "13".
  f.findChild<QToolButton*>("BTNinverserSelection")->click();
  EXPECT_EQ(f.LicencesCochees(), (std::vector<std::string>{"11", "13"}));
  f.findChild<QToolButton*>("BTNtoutDecocher")->click();
  EXPECT_TRUE(f.LicencesCochees().empty());
  EXPECT_EQ(d.CDSjoueurs.RowCount(), 3);  // the base stays loaded for the caller
}

}  // namespace
