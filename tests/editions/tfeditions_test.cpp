/*
 * Drives the print window without a user. A test fills a binder with match sheets, sets Tag and
 * sometimes modeCompo, then calls Timer1Timer directly, which draws the document chosen by Tag
 * into the window's DocumentApercu; some documents are drawn by calling their method instead. The
 * checks read page counts, buttons, zoom and messages, or print through a PDF printer or a
 * substitute dialog. Tag, mode and current sheet must be set before the drawing call, and tests
 * that show the window and go on to print stop Timer1 so that no later tick redraws the document.
 */
#include "editions/ui/TFeditions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "editions/ui/ApercuPages.h"
#include "editions/ui/ImprimanteQt.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/hyper_editions_seule.h"
#include "support/pages_pdf.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

// c, choix and hyper are declared before w because w is built from them; members are destroyed in
// reverse order, so the window goes before the data it refers to.
struct Fenetre : ::testing::Test {
  test::Classeur c;
  editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions w{c.d, choix, hyper};

  // Fills the binder with sheets numbered from 1 in the order of the codes, with players on both
  // sides, and makes sheet 1 current. The onglets callbacks stand in for a tab bar: tabs count
  // from 0 and sheets from 1, hence k + 1, and each selection is recorded so a test can check the
  // path taken.
  void Feuilles(std::initializer_list<int> codes) {
    int F = 0;
    for (int code : codes) test::FeuilleBuilder(c.d).Feuille(++F, code).Joueurs(0).Joueurs(1);
    ChargerFeuille(c.d, 1);
    w.onglets.nombre = [this] { return NombreFeuilles(c.d); };
    w.onglets.actif = [this] { return actif; };
    w.onglets.selectionner = [this](int k) {
      actif = k;
      selections.push_back(k);
      ChargerFeuille(c.d, IdFeuilleOnglet(c.d, k + 1));
    };
    w.onglets.afficherFeuille = [this] { ++affichages; };
  }
  // isHidden gives the widget's own state; isVisible would also be false while the window around
  // it is not shown, as in the tests that look at the buttons without calling show.
  bool Visible(QWidget* b) const { return !b->isHidden(); }
  int actif = 0, affichages = 0;
  std::vector<int> selections;
};

// Sets the number of copies for one edition: Copies(d, 2, 12) leaves a file holding "2=12" under
// NB_EXEMPLAIRES. The file is overwritten whole, so a second call would drop the first entry; the
// temporary stream closes at the end of the statement, before anything reads it.
void Copies(TDATA& d, int edition, int n) {
  std::filesystem::create_directories(d.Racine / "TALVOconfig");
  std::ofstream(d.Racine / "TALVOconfig" / "TALVO.kcfg") << "[NB_EXEMPLAIRES]\n"
                                                         << edition << "=" << n << "\n";
}

}  // namespace

TEST_F(Fenetre, OnePageDocumentShowsTheSinglePrintButton) {
  Feuilles({4014, 8009});
  w.Tag = 4014;
  w.modeCompo = COMPO_SEPARES;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 1);
  EXPECT_TRUE(Visible(w.BTNimprimerPageUnique));
  for (QWidget* b : {w.BTNfirst, w.BTNprecedent, w.BTNsuivant, w.BTNlast, w.BTNimprimer})
    EXPECT_FALSE(Visible(b));
  EXPECT_FALSE(w.GmPreview1->Image().isNull());

  // The second sheet must be current before the timer call, which draws from it; its three pages
  // then swap the single button for the page buttons.
  ChargerFeuille(c.d, 2);
  w.Tag = 8009;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 3);
  EXPECT_FALSE(Visible(w.BTNimprimerPageUnique));
  for (QWidget* b : {w.BTNfirst, w.BTNprecedent, w.BTNsuivant, w.BTNlast, w.BTNimprimer})
    EXPECT_TRUE(Visible(b));
}

TEST_F(Fenetre, PagesAndZoomSteps) {
  Feuilles({8009});
  w.Tag = 8009;
  w.Timer1Timer();
  DocumentApercu& doc = w.Document();
  EXPECT_EQ(doc.PageCourante(), 1);
  struct Pas {
    QToolButton* bouton;
    int page;
  };
  for (const Pas& p :
       {Pas{w.BTNsuivant, 2}, Pas{w.BTNsuivant, 3}, Pas{w.BTNsuivant, 3}, Pas{w.BTNprecedent, 2},
        Pas{w.BTNfirst, 1}, Pas{w.BTNprecedent, 1}, Pas{w.BTNlast, 3}}) {
    p.bouton->click();
    EXPECT_EQ(doc.PageCourante(), p.page);
  }
  EXPECT_EQ(doc.Zoom(), 80);
  const int largeur80 = w.GmPreview1->Image().width();
  w.BTNzoomPlus->click();
  EXPECT_EQ(doc.Zoom(), 100);
  EXPECT_GT(w.GmPreview1->Image().width(), largeur80);
  // Six presses take the zoom from 100 to 10; the fifty steps up that follow, called on the
  // document itself, stop at kZoomMax.
  for (int i = 0; i < 6; ++i) w.BTNzoomMoins->click();
  EXPECT_EQ(doc.Zoom(), 10);
  for (int i = 0; i < 50; ++i) doc.ZoomPlus();
  EXPECT_EQ(doc.Zoom(), DocumentApercu::kZoomMax);
}

TEST_F(Fenetre, TagOneKeepsTheCallersPagesOtherTagsClear) {
  Feuilles({4014});
  w.Document().NouvellePage();
  w.Document().Canevas().Texte("dessin", 10, 10);
  w.Tag = 1;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 1);
  w.Tag = 4012;  // a sheet code without composition sheet
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 0);
  EXPECT_TRUE(c.messages.shown.empty());
}

// The plan documents are drawn without a word (the pool sheet holds its title without its file;
// the plan tables hold their column titles); unknown tags draw nothing and say nothing.
TEST_F(Fenetre, PlanDocumentsAreDrawnAndUnknownTagsSayNothing) {
  Feuilles({4014});
  CreerTablesConfiguration(c.d);
  for (int tag : {22, 23, 35, 37, 38}) {
    c.messages.shown.clear();
    w.Tag = tag;
    w.Timer1Timer();
    // Tag 35 lists grillePlan, which this test leaves unset, so no page is demanded of it, nor of
    // 23; both still have to stay silent.
    if (tag != 23 && tag != 35) {
      EXPECT_GE(w.Document().NombrePages(), 1) << tag;
    }
    EXPECT_TRUE(c.messages.shown.empty()) << tag;
  }
  w.Tag = 38;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 2);
  for (int tag : {9999, 1000001, 2}) {
    c.messages.shown.clear();
    w.Tag = tag;
    w.Timer1Timer();
    EXPECT_TRUE(c.messages.shown.empty()) << tag;
  }
}

TEST_F(Fenetre, EveryTabJobPrintsEachSheetWithoutNamesAndRestoresTheActiveTab) {
  Feuilles({4014, 8006, 300});
  actif = 1;
  ChargerFeuille(c.d, 2);
  w.Tag = 40;
  w.modeCompo = COMPO_TOUTES_FEUILLES;
  w.Timer1Timer();
  EXPECT_EQ(w.Document().NombrePages(), 4);  // 1 + 2 sub-team pages + 1
  EXPECT_EQ(w.Document().PageCourante(), 1);
  EXPECT_EQ(w.modeCompo, COMPO_SANS_NOMS);
  // Tabs 0, 1 and 2 are drawn in turn, then tab 1, active at the start, is selected again.
  // afficherFeuille runs once for the whole job, not once a sheet.
  EXPECT_EQ(selections, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(actif, 1);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  EXPECT_EQ(affichages, 1);
  EXPECT_FALSE(w.editionToutesFeuilles);
  const auto pages = test::PagesDocument(w.Document());
  ASSERT_EQ(pages.size(), 4u);
  for (const auto& p : pages) EXPECT_FALSE(p.Mot("NOMA1"));
  EXPECT_TRUE(pages[1].Contient("FICHE DE COMPOSITION"));
}

TEST_F(Fenetre, CopiesCounterAndPrintingTheCurrentPage) {
  Feuilles({8009, 4014});
  Copies(c.d, 2, 12);
  ChargerFeuille(c.d, 2);
  w.Tag = 4014;
  w.modeCompo = COMPO_SEPARES;
  w.Timer1Timer();
  EXPECT_EQ(w.nbExemplaires, 12);
  EXPECT_EQ(w.LBnbExemplaires->text(), "12");
  w.UpDown1->setValue(3);
  EXPECT_EQ(w.nbExemplaires, 3);
  EXPECT_EQ(w.LBnbExemplaires->text(), "3");

  // Drawing another document leaves the 3 set by hand in force: the print below reports 3 copies.
  // Page 2 is reached with the next button, so printing the current page must give that one alone.
  ChargerFeuille(c.d, 1);
  w.Tag = 8009;
  w.Timer1Timer();
  w.BTNsuivant->click();
  test::ImprimantePDF pdf;
  w.Choix() = pdf.choix;
  w.show();
  w.Timer1->stop();
  w.Lapagecourante1Click();
  EXPECT_EQ(w.DerniereImpression().pages, 1);
  EXPECT_EQ(w.DerniereImpression().copies, 3);
  // The copies belong to the finished job: a printer made afterwards from the same choice has a
  // count of 1.
  EXPECT_EQ(NouvelleImprimante(w.Choix())->copyCount(), 1);
  EXPECT_FALSE(w.isVisible());
  const auto pages = pdf.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Mot("NOMA4"));  // the page shown: second sub-team
}

// A job the printer refuses is said and keeps the window open; a PDF then chosen in the print
// dialog is written whole, and the job after it asks for its file again.
TEST_F(Fenetre, RefusedPrintIsReportedAndTheNextJobWritesItsPdf) {
  Feuilles({4014});
  w.Tag = 4014;
  w.modeCompo = COMPO_SEPARES;
  w.Timer1Timer();
  test::ImprimantePDF pdf;
  w.Choix().imprimante = "absente";  // a printer that takes no job
  int dialogues = 0;
  QString fichier = pdf.dossier.filePath("sortie.pdf");
  // Stands in for the print dialog. It captures fichier by reference, so the test steers later
  // calls by changing it: a path accepts with that PDF, an empty string cancels.
  w.dialogueImpression = [&](QPrinter& p) {
    ++dialogues;
    if (fichier.isEmpty()) return false;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(fichier);
    return true;
  };
  w.show();
  w.Timer1->stop();
  c.messages.shown.clear();
  w.BTNimprimerPageUnique->click();
  EXPECT_EQ(w.DerniereImpression().pages, 0);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find("l'imprimante est indisponible"), std::string::npos);
  EXPECT_EQ(dialogues, 0);

  // "..." then print: the file chosen there is written
  w.proprietesImprimante->click();
  EXPECT_EQ(dialogues, 1);
  w.BTNimprimerPageUnique->click();
  EXPECT_EQ(dialogues, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.DerniereImpression().pages, 1);
  EXPECT_TRUE(test::PdfValide(fichier));
  EXPECT_EQ(pdf.Pages().size(), 1u);

  // the next print asks again; cancelled, nothing is written over the file and nothing is said
  std::filesystem::remove(fichier.toStdString());
  fichier.clear();
  w.show();
  c.messages.shown.clear();
  w.BTNimprimerPageUnique->click();
  // The choice served for one job, so this print opens the dialog a second time; the old file was
  // removed first, so its absence below proves that cancelling wrote nothing.
  EXPECT_EQ(dialogues, 2);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(c.messages.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf.dossier.filePath("sortie.pdf").toStdString()));
  w.BTNfermer->click();
}

// A print to a PDF file offers each document a file of its own in the PDF folder: the lists, the
// recaps, the route sheet and the slips of a day no longer all offer the sheet's file (each print
// asked to replace the last); a document of the sheet's match keeps the sheet's name in its own,
// the others the binder's.
TEST_F(Fenetre, ChaqueDocumentProposeSonPropreFichierPdf) {
  Feuilles({4014});
  CreerTablesConfiguration(c.d);
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "journee.zvq";
  QTemporaryDir dossier;
  w.Choix().versFichier = true;
  w.Choix().dossierPdf = dossier.path();
  QString propose;
  int dialogues = 0;
  // Notes the file name offered and cancels, so each print can be checked without a file being
  // written.
  w.dialogueImpression = [&](QPrinter& p) {
    ++dialogues;
    propose = p.outputFileName();
    return false;  // cancelled: nothing written
  };
  struct Cas {
    const char* document;
    std::function<void()> dessiner;
  };
  const GrilleTextes grille{{"Heure", "Table"}, {"14h", "1"}};
  const Cas cas[] = {
      {"composition",
       [&] {
         w.Tag = 4014;
         w.modeCompo = COMPO_SEPARES;
         w.Timer1Timer();
       }},
      {"codes des feuilles",
       [&] {
         w.Tag = 20;
         w.Timer1Timer();
       }},
      {"arbitres non joueurs",
       [&] {
         w.Tag = 30;
         w.Timer1Timer();
       }},
      {"identifiants",
       [&] {
         w.grilleIdentifiants = grille;
         w.Tag = 7;
         w.Timer1Timer();
       }},
      {"recap compositions",
       [&] {
         // With Tag at 1 the timer keeps pages drawn by a direct call such as the next one.
         w.Tag = 1;
         w.EditerRecapitulatifCompositions({});
       }},
      {"recap resultats",
       [&] {
         w.Tag = 1;
         w.EditerDepartage({}, {});
       }},
      {"departage saisi",
       [&] {
         w.Tag = 1;
         w.EditerDepartageSaisi("Saison", {}, {});
       }},
      {"feuille de route",
       [&] {
         w.Tag = 1;
         w.EditerFeuilleDeRoutePAPMR(grille);
       }},
      {"recap arbitrages",
       [&] {
         w.Tag = 1;
         w.EditerRecapitulatifArbitragesPAPMR(grille, c.d.Racine / "jour.kprm");
       }},
      {"liste PAPMR",
       [&] {
         w.grillePlan = grille;
         w.Tag = 35;
         w.Timer1Timer();
       }},
  };
  std::string feuille;  // the sheet's own file
  NomClasseurParDefaut(c.d, feuille);
  // Trimmed, made a valid file name and turned into UTF-8, the encoding toStdString gives for the
  // names offered.
  feuille = talvo::Cp1252VersUtf8(NomFichierValide(Rogner(feuille)));
  ASSERT_FALSE(feuille.empty());
  std::map<std::string, std::string> noms;  // file offered -> document
  for (const Cas& k : cas) {
    k.dessiner();
    ASSERT_GE(w.Document().NombrePages(), 1) << k.document;
    w.show();
    w.Timer1->stop();
    propose.clear();
    const int avant = dialogues;
    w.outeslespages1Click();
    ASSERT_EQ(dialogues, avant + 1) << k.document;
    const QFileInfo f(propose);
    EXPECT_EQ(QDir(f.absolutePath()), QDir(dossier.path())) << k.document;
    EXPECT_EQ(f.suffix(), "pdf") << k.document;
    EXPECT_NE(f.completeBaseName().toStdString(), feuille) << k.document;
    // emplace adds nothing when the file name is already there and returns the existing entry, so
    // deja names the document that offered it first.
    const auto [deja, nouveau] = noms.emplace(f.fileName().toStdString(), k.document);
    EXPECT_TRUE(nouveau) << k.document << " offers the file of " << deja->second;
    w.hide();
  }
  // the documents of the sheet's match name the sheet, the others the binder
  ASSERT_EQ(noms.size(), std::size(cas));
  const std::set<std::string> deLaFeuille{"composition", "arbitres non joueurs"};
  for (const auto& [fichier, document] : noms) {
    const std::string attendu = deLaFeuille.count(document) ? feuille : "journee";
    EXPECT_NE(fichier.find(attendu), std::string::npos) << fichier;
  }
}

TEST_F(Fenetre, ClosingSetsThePaperBackToA4AndKeepsTheDrawnPages) {
  Feuilles({4014});
  w.Tag = 4014;
  w.modeCompo = COMPO_A5;
  w.Timer1Timer();
  ASSERT_EQ(w.Document().NombrePages(), 2);
  EXPECT_EQ(w.Document().PapierCourant(), Papier::A5);
  w.show();
  w.BTNfermer->click();
  EXPECT_FALSE(w.isVisible());
  // Closing resets the current paper, while a drawn page carries its own size: page 2 remains A5.
  EXPECT_EQ(w.Document().PapierCourant(), Papier::A4);
  EXPECT_EQ(w.Document().PapierPage(2), Papier::A5);
}

TEST(ListeDocument, NextLineStartsANewPageWhenItWouldGoPastTheBottomMargin) {
  DocumentApercu doc;
  doc.NouvellePage();
  // the last line of 6 mm ends on the margin at the latest
  const double bas = doc.HauteurPageMm() - kMargePageMm;
  EXPECT_EQ(LigneSuivante(doc, 20), 26);
  // The new line starts 6 mm lower, at bas - 6.5, and ends at bas - 0.5, inside the margin. From
  // bas - 11.5 it would end at bas + 0.5, so a page is added and the line starts at 30. For two
  // lines, bas - 18.5 gives bas - 12.5 and an end at bas - 0.5, while bas - 17.5 would pass the
  // margin by 0.5.
  EXPECT_DOUBLE_EQ(LigneSuivante(doc, bas - 12.5), bas - 6.5);
  EXPECT_EQ(doc.NombrePages(), 1);
  EXPECT_EQ(LigneSuivante(doc, bas - 11.5), 30);
  EXPECT_EQ(doc.NombrePages(), 2);
  // two lines kept together: the page turns before the first when the second would not fit
  EXPECT_DOUBLE_EQ(LigneSuivante(doc, bas - 18.5, 2), bas - 12.5);
  EXPECT_EQ(doc.NombrePages(), 2);
  EXPECT_EQ(LigneSuivante(doc, bas - 17.5, 2), 30);
  EXPECT_EQ(doc.NombrePages(), 3);
}

// The preview's bar under the mouse, with a button held down or checked: the caption stays a light
// text on a dark button (hovered white on white before).
TEST_F(Fenetre, BoutonsDeLaBarreLisiblesSurvolesEnfoncesCoches) {
  Feuilles({4014});
  w.Tag = 4014;
  w.modeCompo = COMPO_SEPARES;
  w.Timer1Timer();
  w.show();
  w.Timer1->stop();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  struct Cas {
    const char* etat;
    std::function<void(QToolButton*)> mettre, oter;
  };
  const Cas cas[] = {
      {"hovered",
       [](QToolButton* b) {
         QTest::mouseMove(b, b->rect().center());
         QTest::qWait(20);
         ASSERT_TRUE(b->underMouse());
       },
       [](QToolButton* b) {
         QTest::mouseMove(b->window(), QPoint(b->window()->width() - 2, b->window()->height() - 2));
       }},
      {"pressed", [](QToolButton* b) { b->setDown(true); }, [](QToolButton* b) { b->setDown(false); }},
      {"checked",
       [](QToolButton* b) {
         b->setCheckable(true);
         b->setChecked(true);
       },
       [](QToolButton* b) {
         b->setChecked(false);
         b->setCheckable(false);
       }},
  };
  for (QToolButton* b : {w.BTNfermer, w.BTNimprimerPageUnique, w.BTNzoomPlus}) {
    for (const Cas& k : cas) {
      k.mettre(b);
      // Grabs the parent over the button's rectangle, so what lies behind a transparent button is
      // in the picture as well.
      const QImage i = b->parentWidget()->grab(b->geometry()).toImage();
      k.oter(b);
      int clairs = 0, sombres = 0;
      for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
          // Greys from 110 to 200 count on neither side, which leaves out the soft edges of
          // letters. White on white would give no dark pixel and fail the second check.
          const int g = qGray(i.pixel(x, y));
          clairs += g > 200 ? 1 : 0;
          sombres += g < 110 ? 1 : 0;
        }
      const int n = i.width() * i.height();
      EXPECT_GT(clairs, 8) << b->objectName().toStdString() << " " << k.etat;       // the caption
      EXPECT_GT(sombres, n / 2) << b->objectName().toStdString() << " " << k.etat;  // on a dark button
    }
  }
}
