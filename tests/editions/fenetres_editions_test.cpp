/*
 * Drives the print, selection and export windows as a user would and checks the warnings, the page
 * counts, the lists and the files written. Where a window opens another, the tests replace the
 * function member that shows it, such as montrerClasseurs or montrerSelection, so that nothing
 * waits for a person. Tag carries the request into a window before it is shown and, for the
 * selection windows, the outcome after it closes. Timer1Timer is called directly instead of
 * waiting for the timer. Messages pile up in the fixture's list, which is cleared wherever an old
 * one could satisfy a check.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "editions/classeur_mis_de_cote.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFchoixEditionFichesParties.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFexportExcelStats.h"
#include "editions/ui/TFexportResultats.h"
#include "editions/ui/TFselectionClasseurs.h"
#include "editions/ui/TFselectionFeuilles.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/hyper_editions_seule.h"
#include "support/lecture_pdf.h"

using namespace talvo;

namespace {

struct Fenetres : ::testing::Test {
  test::Classeur c;
  QTemporaryDir dossier;
  // Initialised from dossier, which must therefore stay declared before it.
  QString pdf = dossier.filePath("sortie.pdf");
  void Feuilles(std::initializer_list<int> codes) {
    int F = 0;
    // Sheets are numbered from 1 in the order of the codes; sheet 1 is then made current.
    for (int code : codes) test::FeuilleBuilder(c.d).Feuille(++F, code).Joueurs(0).Joueurs(1).Affecter();
    ChargerFeuille(c.d, 1);
  }
  std::vector<test::PagePDF> Pages() const {
    QFile f(pdf);
    // A file that was not written gives no pages, so the page count of the caller fails instead of
    // the reading.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return test::LirePDF(f.readAll());
  }
  void VersPDF(TFeditions& w) {
    w.Choix().versFichier = true;
    w.Choix().fichier = pdf;
  }
  bool Avertit(const std::string& texte) const {
    // The whole text must match, not a part of it, and the message must be a warning.
    return std::any_of(c.messages.shown.begin(), c.messages.shown.end(),
                       [&](const Message& m) { return m.kind == MsgKind::Warning && m.text == cp(texte); });
  }
};

}  // namespace

TEST_F(Fenetres, GameSheetOptionsRefuseBadSelectionsAndStayOpen) {
  TFchoixEditionFichesParties w(c.d);
  w.show();
  // Separators alone count as no selection, a range with three ends cannot be read, and a number
  // typed under choice 0 or 2 contradicts that choice.
  struct Cas {
    int choix;
    const char* texte;
    const char* avertissement;
  } cas[] = {{1, " ;- ", "Aucune sélection"},
             {1, "2-3-4", "Erreur dans la chaine de sélection des fiches"},
             {0, "3", "incohérence entre choix et sélection"},
             {2, "3", "incohérence entre choix et sélection"}};
  for (const Cas& k : cas) {
    // The last two cases expect the same warning, so one left from the case before would hide a
    // failure.
    c.messages.shown.clear();
    w.RGselection->button(k.choix)->click();
    w.Eselection->setText(k.texte);
    w.BTNokClick();
    EXPECT_TRUE(Avertit(k.avertissement)) << k.texte;
    EXPECT_EQ(w.Tag, 0);
    EXPECT_TRUE(w.isVisible());
  }
  // typed characters other than the selection's are dropped
  w.Eselection->clear();
  w.Eselection->setFocus();
  w.RGselection->button(1)->click();
  EXPECT_FALSE(w.RGdoublesBoite->isEnabled());
  w.Eselection->insert("3a; 5-8;");
  // One foreign letter has the whole insertion refused, not just the letter.
  EXPECT_EQ(w.Eselection->text(), "");
  w.Eselection->setText(";-3;5-8;12-");
  w.BTNokClick();
  EXPECT_EQ(w.Tag, 1);
  EXPECT_EQ(w.Eselection->text(), "3;5-8;12");
  // Stray separators at both ends are gone from the text, and 5-8 is spread into 5, 6, 7, 8: six
  // numbers in all.
  EXPECT_EQ(w.Numeros(), (std::vector<int>{3, 5, 6, 7, 8, 12}));
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Fenetres, SeriesTagsPrintOneCopyWithoutPreview) {
  Feuilles({4014});
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions w(c.d, choix, hyper);
  VersPDF(w);
  // Returning true is the answer of a user who accepts the print dialog; the output goes to the
  // file that Pages reads.
  w.dialogueImpression = [this](QPrinter& p) {
    p.setOutputFileName(pdf);
    return true;
  };
  // Asked for three copies, the series tags must still report one.
  w.nbExemplaires = 3;
  for (int tag : {9, 10}) {
    w.Tag = tag;
    w.Timer1Timer();
    EXPECT_EQ(w.DerniereImpression().copies, 1);
    EXPECT_EQ(w.DerniereImpression().pages, 4);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 4u);
    // Game numbers on a page go up by four: from 1 with tag 9, from 4 with tag 10.
    const std::vector<std::string> premiere =
        tag == 9 ? std::vector<std::string>{"1", "5", "9", "13"} : std::vector<std::string>{"4", "8", "12"};
    for (const std::string& n : premiere)
      EXPECT_TRUE(pages[0].Contient("PARTIE n°: " + n)) << tag << " " << n;
    // One signature for each expected game shows that the page holds no other.
    EXPECT_EQ(pages[0].Compte("Signature"), static_cast<int>(premiere.size()));
    // Removed so that the second tag cannot be judged on the pages of the first.
    QFile::remove(pdf);
  }
}

TEST_F(Fenetres, ExpenseTagsDoublesAndSelection) {
  Feuilles({4014});
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions w(c.d, choix, hyper);
  // The accepted tags run from 10000 to 1000000, both included; a step outside on either side
  // gives no page.
  struct Cas {
    int tag, pages;
  } cas[] = {{10000, 1}, {1000000, 1}, {9999, 0}, {1000001, 0}};
  for (const Cas& k : cas) {
    w.Tag = k.tag;
    w.Timer1Timer();
    EXPECT_EQ(w.Document().NombrePages(), k.pages) << k.tag;
  }
  w.Tag = 5;
  w.formatDoubles = 1;
  w.Timer1Timer();
  // Code 4014 has two doubles, which take a page each in this format.
  EXPECT_EQ(w.Document().NombrePages(), 2);
  // a selection of the options dialog
  w.montrerChoixFiches = [](TFchoixEditionFichesParties& o) {
    o.RGselection->button(1)->setChecked(true);
    o.Eselection->setText("3; 5-8; 12");
    // Goes through the dialog's own checks, so the selection reaches the print window as it does
    // after a real click.
    o.BTNokClick();
  };
  w.Tag = 8;
  w.Timer1Timer();
  // The selection comes to six games, 3, 5, 6, 7, 8 and 12, on two pages.
  EXPECT_EQ(w.Document().NombrePages(), 2);
  w.montrerChoixFiches = [](TFchoixEditionFichesParties& o) { o.BTNabandonClick(); };
  // Shown first, otherwise the window would be invisible whether or not the cancelled choice
  // closed it.
  w.show();
  w.Timer1Timer();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Fenetres, DoublesOfACodeWithoutDoublesAreRefused) {
  // Looked up among the known codes instead of fixed here; the loop keeps the last one that has no
  // double.
  int sansDouble = 0;
  for (int code : CodesFormats())
    if (NombreDoubles(code) == 0) sansDouble = code;
  Feuilles({sansDouble});
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions w(c.d, choix, hyper);
  w.Tag = 5;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 0);
  EXPECT_TRUE(Avertit("Aucun double pour ce type de feuille"));
}

TEST_F(Fenetres, SheetPickerKeepsEachLineKind) {
  Feuilles({4014, 300, 300});
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(c.d, 2, f));
  f.ONGLET = "classeur du soir";
  // The stored colour has red in its low byte, so 0x0000FF comes out as QColor(255, 0, 0).
  f.COULEURonglet = 0x0000FF;  // red
  EcrireFeuille(c.d, f, 2);
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "saison.zvq";
  TFselectionFeuilles w(c.d);
  w.Tag = 2;
  w.show();
  w.Timer1Timer();
  // The binder's title line, then the three sheets.
  ASSERT_EQ(w.CLBfeuilles->count(), 4);
  EXPECT_EQ(w.CLBfeuilles->item(0)->text(), "classeur : saison");
  EXPECT_EQ(w.CLBfeuilles->item(0)->background().color(), QColor(Qt::black));
  EXPECT_EQ(w.CLBfeuilles->item(2)->text(), "classeur du soir    (2)");
  EXPECT_EQ(w.CLBfeuilles->item(2)->background().color(), QColor(255, 0, 0));
  w.CLBfeuilles->item(0)->setCheckState(Qt::Checked);  // as a click does
  // Ticking the title line ticks all its sheets. The title itself is not among the sheet numbers
  // returned, while Coches below counts it as its first entry.
  EXPECT_EQ(w.FeuillesCochees(), (std::vector<int>{1, 2, 3}));
  w.CLBfeuilles->item(3)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(w.Coches(), (std::vector<bool>{true, true, true, false}));
  w.BTNfermerClick();
  EXPECT_EQ(w.Tag, 1);
}

TEST_F(Fenetres, SheetPickerOverChosenBinders) {
  Feuilles({300});
  std::filesystem::create_directories(c.d.Racine / "TALVOclasseur" / "sous");
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "sous" / "b.zvq";
  ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  TFselectionFeuilles w(c.d);
  w.Tag = 1;
  // A chooser closed with nothing ticked: the picker warns and falls back to Tag 0.
  w.montrerClasseurs = [](TFselectionClasseurs&) {};
  w.show();
  w.Timer1Timer();
  EXPECT_TRUE(Avertit("Aucun classeur sélectionné"));
  EXPECT_EQ(w.Tag, 0);
  TFselectionFeuilles v(c.d);
  v.Tag = 1;
  v.montrerClasseurs = [](TFselectionClasseurs& b) {
    // A failed ASSERT ends this lambda alone; the count checked after the timer then fails in its
    // turn.
    ASSERT_EQ(b.CLB1->count(), 1);
    EXPECT_EQ(b.CLB1->item(0)->text(), "sous\\b.zvq");
    b.Cocher("sous\\b.zvq");
  };
  v.show();
  v.Timer1Timer();
  ASSERT_EQ(v.CLBfeuilles->count(), 2);
  // A chosen binder keeps its relative path and extension, where the open binder shows just its
  // name.
  EXPECT_EQ(v.CLBfeuilles->item(0)->text(), "classeur : sous\\b.zvq");
  EXPECT_EQ(v.Lignes()[0].relatif, "sous\\b.zvq");
}

TEST_F(Fenetres, SinglesExportWindow) {
  TFexportResultats w(c.d);
  w.Tag = 1;
  // With Tag 1 the window lists the binders of a folder, and refuses to open while that folder
  // does not exist.
  EXPECT_FALSE(w.FormShow());
  EXPECT_TRUE(c.messages.Contient("n'existe pas"));
  std::filesystem::create_directories(c.d.Racine / "TALVOclasseur");
  ASSERT_TRUE(w.FormShow());
  EXPECT_EQ(w.Panel1->text(), QString::fromUtf8("Sélectionnez les classeurs à exporter"));
  for (int i = 0; i < 14; ++i) EXPECT_EQ(w.CLB2->item(i)->checkState() == Qt::Checked, i <= 5) << i;
  w.CLB2->item(2)->setCheckState(Qt::Unchecked);
  // Column 2 ticks itself again: it cannot be left out of the export.
  EXPECT_EQ(w.CLB2->item(2)->checkState(), Qt::Checked);
  c.messages.shown.clear();
  w.BTNexportClick();
  EXPECT_TRUE(Avertit("Aucun fichier n'est sélectionné.\r"));
}

TEST_F(Fenetres, RecapKeysOfTheChosenSheets) {
  Feuilles({300, 300});
  // sheet 2: the same two teams, the visitors a club without a number
  typeEquipe x = LireEquipe(c.d, CleEquipe(2, 1));
  x.NUMEROCLUB = "99999999";
  x.NOMCLUB = " SANS NUMERO ";
  EcrireEquipe(c.d, x, CleEquipe(2, 1));
  // The home club, present on both sheets, has a key for each of them.
  EXPECT_EQ(editions::ClesCompositions(c.d, {1, 2}),
            (std::vector<std::string>{"01750001 1", "01750001 2", "01750002 1", "99999999 2"}));
  // Here the home team of the two sheets gives a single key, and the club without a number goes by
  // its name, stripped of its spaces.
  EXPECT_EQ(editions::ClesEquipesResultats(c.d, {1, 2}),
            (std::vector<std::string>{"01750001_1", "01750002_1", "SANS NUMERO_1"}));
  EXPECT_EQ(editions::ClesEquipesResultats(c.d, {1, 1}),
            (std::vector<std::string>{"01750001_1", "01750002_1"}));
}

TEST_F(Fenetres, StatisticsWindowOverChosenBinders) {
  Feuilles({300});
  test::FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "5", "5"}, 1, 0);
  std::filesystem::create_directories(c.d.Racine / "TALVOclasseur");
  std::filesystem::create_directories(c.d.Racine / "TALVOexcel");
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "autre.zvq";
  ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  // the open binder: another one, with a change not saved
  ViderTablesClasseur(c.d);
  Feuilles({4014, 4014});
  c.d.CheminClasseur = c.d.Racine / "ouvert.zvq";
  ChargerFeuille(c.d, 2);
  c.d.FeuilleCourante.TITREGENERAL = "NON ENREGISTRE";
  {
    // Puts the open binder aside for the length of this block. Its end gives the binder back,
    // which is why the checks on it come after the brace; the window, declared later, is destroyed
    // first.
    const editions::ClasseurMisDeCote mis(c.d);
    TFexportExcelStats w(c.d);
    w.montrerSelection = [](TFselectionFeuilles& s) {
      s.montrerClasseurs = [](TFselectionClasseurs& b) { b.Cocher("autre.zvq"); };
      s.FormShow();
      // Fills the list from the binders chosen; a line can be ticked only after that.
      s.Timer1Timer();
      s.Cocher(1);
      s.BTNfermerClick();
    };
    ASSERT_TRUE(w.FormShow());
    c.messages.shown.clear();
    w.BTNexportClick();
    EXPECT_TRUE(c.messages.Contient(cp("Aucun élément n'est sélectionné.\rFermer la fenêtre?")));
    w.BTNcocherEquipes->click();
    // The answer to the file dialog is queued before the click that opens it.
    c.messages.RepondreFichier(c.d.Racine / "TALVOexcel" / "statistiques.xlsx");
    w.BTNexportClick();
    EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
    EXPECT_TRUE(std::filesystem::exists(c.d.Racine / "TALVOexcel" / "statistiques.xlsx"));
  }
  EXPECT_EQ(c.d.CheminClasseur, c.d.Racine / "ouvert.zvq");
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  EXPECT_EQ(c.d.FeuilleCourante.TITREGENERAL, "NON ENREGISTRE");
  // The exported binder holds a sheet of code 300, so 4014 shows that the open binder's own sheet
  // is back.
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 4014);
  // no sheet ticked: said, and the window closes
  TFexportExcelStats v(c.d);
  v.montrerSelection = [](TFselectionFeuilles& s) {
    s.montrerClasseurs = [](TFselectionClasseurs& b) { b.Cocher("autre.zvq"); };
    s.FormShow();
    s.Timer1Timer();
    s.BTNfermerClick();
  };
  c.messages.shown.clear();
  EXPECT_FALSE(v.FormShow());
  EXPECT_TRUE(Avertit("Aucune feuille sélectionnée"));
}

TEST_F(Fenetres, SinglesExportOfChosenSheetsWritesBothFilesAndSaysSo) {
  Feuilles({300, 300});
  for (int F : {1, 2}) test::FeuilleBuilder(c.d).Sur(F).Score(1, {"5", "5", "5"}, 1, 0);
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "saison.zvq";
  TFexportResultats w(c.d);
  w.Tag = 2;
  ASSERT_TRUE(w.FormShow());
  // No title line here, unlike the sheet picker: item 1 is sheet 2.
  ASSERT_EQ(w.CLB1->count(), 2);
  EXPECT_EQ(w.CLB1->item(1)->text(), "Feuille 2    (2)");
  w.CLB1->item(0)->setCheckState(Qt::Checked);
  w.CLB1->item(1)->setCheckState(Qt::Checked);
  // A file dialog cancelled by the user: the export is given up but the window can be used again.
  c.messages.RepondreFichier(std::nullopt);
  w.BTNexportClick();
  EXPECT_TRUE(Avertit("Le fichier ne peut pas être sauvegardé.\rAbandon"));
  std::filesystem::create_directories(c.d.Racine / "TALVOcsv");
  // Given without an extension: the export adds .xls and writes the .csv beside it.
  c.messages.RepondreFichier(c.d.Racine / "TALVOcsv" / "envoi");
  w.BTNexportClick();
  EXPECT_TRUE(std::filesystem::exists(c.d.Racine / "TALVOcsv" / "envoi.xls"));
  EXPECT_TRUE(std::filesystem::exists(c.d.Racine / "TALVOcsv" / "envoi.csv"));
  EXPECT_TRUE(c.messages.Contient(cp("Le fichier envoi.xls a été créé et sauvegardé pour vérification")));
  // the players of the two sheets differ
  const QStringList memo = w.Memo1->toPlainText().split('\n');
  ASSERT_EQ(memo.size(), 2);
  EXPECT_EQ(memo[0], "recherche des doublons");
  EXPECT_EQ(memo[1], "aucune partie en double");
}
