// "Tableau points gagnés / perdus" from the main window: the sheet choice, three sheets merged into
// one PDF in grid order, the refusals of the choice, sheet by sheet, and the points window's print,
// PDF and mail.
#include "mainwindow/ui/commandes_points.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "../../examples/classeur_exemple.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "editions/points_gagnes_perdus.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFmessagerie.h"
#include "editions/ui/TFpointsGagnesPerdus.h"
#include "editions/ui/TFselectionFeuillesTableauPoints.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_messagerie.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"
#include "support/lecture_pdf.h"
#include "support/pages_pdf.h"
#include "support/services_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

struct FenetrePoints : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  CommandesPoints* points = nullptr;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::exemple::ConstruireClasseurExemple(c.d, 3);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "exemple.zvq", ecrans, fichier, w));
    // Made here because the tests list this folder and name files in it, and a directory iterator
    // throws when the folder does not exist.
    fs::create_directories(c.racine / "TALVOpdf");
    points = w->findChild<CommandesPoints*>();
    ASSERT_NE(points, nullptr);
    talvo::test::RetirerAvertissementBases(c.messages);
    c.messages.shown.clear();
  }
  // Calls the handler directly, without a mouse event. Row 0 is the heading, so sheet l is at row
  // l.
  static void DoubleClic(TFselectionFeuillesTableauPoints& f, int ligne, int colonne) {
    f.grilleDblClick(ligne, colonne);
  }
  // What the mail window shows when it opens (then closed).
  struct Composition {
    QString sujet, corps;
    QStringList pieces;
    // Stays at -1 when the mail window never opened, which sets that case apart from the real tags
    // 0 and 3.
    int tag = -1;
    // Noted while the window is open, because the attached file may be gone once it closes.
    bool pdfPresent = false;
  };
  // Must be called before the action that opens the mail window, since that action returns only
  // after the window is closed. The record is held by reference and has to live until then.
  static void Composer(Composition& m) {
    talvo::test::Quand<TFmessagerie>([&m](TFmessagerie& f) {
      m.sujet = f.textSubject->text();
      m.corps = f.textBody->toPlainText();
      for (int i = 0; i < f.LBfichiersJoints->count(); ++i) {
        m.pieces << f.LBfichiersJoints->item(i)->text();
        // Overwritten at each attachment, so it speaks for the last one; the tests expect just
        // one.
        m.pdfPresent = fs::exists(f.LBfichiersJoints->item(i)->text().toStdString());
      }
      m.tag = f.Tag;
      // Without this the command would stay waiting in the mail window and the test would never go
      // on.
      f.BTNfermerClick();
    });
  }
  // Lists whatever the temporary folder holds; an empty result proves that the intermediate files
  // were removed.
  std::vector<fs::path> Temporaires() const {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(c.racine / "TALVOtemporaire")) v.push_back(e.path());
    return v;
  }
};

TEST_F(FenetrePoints, ThreeSheetsMergeIntoOnePdfInGridOrder) {
  std::vector<std::string> feuilles;
  // Stands in for the user in the selection window: the command hands over the window, and the
  // hook fills, marks and validates it.
  points->selectionner = [&](TFselectionFeuillesTableauPoints& f) {
    f.RemplirGrille();
    // A heading plus three sheets. A failed ASSERT leaves this hook only, not the test around it.
    ASSERT_EQ(f.grille->rowCount(), 4);
    EXPECT_EQ(f.grille->item(0, 2)->text(), "Feuille");
    for (int l = 1; l <= 3; ++l) {
      DoubleClic(f, l, 2);
      // Kept in the binder's stored encoding, hence the conversion to UTF-8 before the names are
      // sought in the PDF.
      feuilles.push_back(talvo::Stocke(f.grille->item(l, 2)->text()));
    }
    // Only the second sheet's coefficient changes, so a page out of order would show the wrong
    // pair of name and coefficient.
    f.grille->item(2, 4)->setText("2");
    EXPECT_TRUE(f.Action(1));
  };
  // The name answered ends in .txt to show that the extension is forced: fusion.v2.txt becomes
  // fusion.v2.pdf, and the inner ".v2" stays.
  c.messages.RepondreFichier(c.racine / "TALVOpdf" / "fusion.v2.txt");
  c.messages.Repondre(MsgButton::Yes);  // mail it
  Composition mail;
  Composer(mail);
  w->Action("pointsGangnesPerdus")->trigger();

  ASSERT_EQ(c.messages.fichiersDemandes.size(), 1u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].caption, cp("Enregistrer la fusion des fichiers sous ..."));
  // The name proposed is that of the binder file, exemple.zvq, without its extension.
  EXPECT_EQ(c.messages.fichiersDemandes[0].nom, "exemple");
  const fs::path cible = c.racine / "TALVOpdf" / "fusion.v2.pdf";  // only the last extension replaced
  ASSERT_TRUE(fs::exists(cible));
  QFile f(QString::fromStdString(cible.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto pages = talvo::test::LirePDF(f.readAll());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].Contient(talvo::Cp1252VersUtf8(feuilles[0] + "  (coeff 1)")));
  EXPECT_TRUE(pages[1].Contient(talvo::Cp1252VersUtf8(feuilles[1] + "  (coeff 2)")));
  EXPECT_TRUE(pages[2].Contient(talvo::Cp1252VersUtf8(feuilles[2] + "  (coeff 1)")));
  EXPECT_TRUE(Temporaires().empty());  // grids and ptsGP0.pdf removed
  EXPECT_EQ(mail.sujet, "exemple");    // handed to the mail composer
  EXPECT_EQ(mail.pieces, (QStringList{talvo::CheminEcran(cible)}));
  EXPECT_TRUE(mail.corps.startsWith("Bonjour"));
  EXPECT_EQ(mail.tag, 3);
  // The merge loads the sheets one after the other, and the last one stays current.
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 3);
}

// Run again on the binder's own name: the table replaces the old one only when the user says so,
// and the mail attaches the file just written, never an older one.
TEST_F(FenetrePoints, TheChosenFileIsReplacedOnlyOnConsentAndIsTheOneMailed) {
  // The hook holds this by reference, so changing it later changes what the next run selects.
  int feuilles = 3;
  points->selectionner = [&](TFselectionFeuillesTableauPoints& f) {
    f.RemplirGrille();
    for (int l = 1; l <= feuilles; ++l) DoubleClic(f, l, 2);
    EXPECT_TRUE(f.Action(1));
  };
  const fs::path cible = c.racine / "TALVOpdf" / "exemple.pdf";
  // Gives 0 when the file cannot be opened, which no expected count equals.
  auto pages = [&] {
    QFile f(QString::fromStdString(cible.string()));
    return f.open(QIODevice::ReadOnly) ? talvo::test::LirePDF(f.readAll()).size() : 0u;
  };
  auto pdfs = [&] {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(c.racine / "TALVOpdf"))
      if (e.path().extension() == ".pdf") v.push_back(e.path().filename().string());
    return v;
  };
  const std::string remplacer = cp("Le fichier existe déjà\rVoulez-vous l'écraser?");
  const std::string mail = "Voulez-vous envoyer ce fichier par mail?";
  c.messages.RepondreFichier(cible);
  c.messages.Repondre(MsgButton::No);  // no mail
  w->Action("pointsGangnesPerdus")->trigger();
  ASSERT_EQ(pages(), 3u);
  EXPECT_FALSE(c.messages.Contient(remplacer));  // a new file asks nothing

  // No: the old table stays as it was, nothing else is written and no mail is offered
  feuilles = 1;
  c.messages.shown.clear();
  c.messages.RepondreFichier(cible);
  // A single answer, for the replacement question; the mail question must not come up after it.
  c.messages.Repondre(MsgButton::No);
  w->Action("pointsGangnesPerdus")->trigger();
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, remplacer);
  EXPECT_FALSE(c.messages.Contient(mail));
  EXPECT_EQ(pages(), 3u);
  EXPECT_EQ(pdfs(), std::vector<std::string>{"exemple.pdf"});
  EXPECT_TRUE(Temporaires().empty());

  // Yes: the one-sheet table takes the name, and that very file goes to the mail
  c.messages.RepondreFichier(cible);
  // The first Yes allows the replacement, the second accepts the mail.
  c.messages.Repondre(MsgButton::Yes);
  c.messages.Repondre(MsgButton::Yes);
  Composition m;
  Composer(m);
  w->Action("pointsGangnesPerdus")->trigger();
  EXPECT_EQ(pages(), 1u);
  EXPECT_EQ(pdfs(), std::vector<std::string>{"exemple.pdf"});
  EXPECT_EQ(m.pieces, (QStringList{talvo::CheminEcran(cible)}));
  EXPECT_TRUE(m.pdfPresent);

  // a file that cannot be written there: said, and no mail offered
  const fs::path dossier = c.racine / "TALVOpdf" / "dossier.pdf";
  // A folder bearing the chosen name: it exists, so the replacement question is asked, but no file
  // can take its place. The entry inside keeps it from being removed as an empty folder.
  fs::create_directories(dossier / "x");
  c.messages.shown.clear();
  c.messages.RepondreFichier(dossier);
  c.messages.Repondre(MsgButton::Yes);
  w->Action("pointsGangnesPerdus")->trigger();
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Le fichier dossier.pdf n'a pas pu être enregistré dans le dossier ") +
                TexteChemin(dossier.parent_path()) + "\rAbandon");
  EXPECT_FALSE(c.messages.Contient(mail));
  EXPECT_TRUE(Temporaires().empty());
}

TEST_F(FenetrePoints, TheChoiceIsRefusedWithoutRowOrWithABadCoefficient) {
  points->selectionner = [&](TFselectionFeuillesTableauPoints& f) {
    f.RemplirGrille();
    EXPECT_FALSE(f.Action(1));
    EXPECT_TRUE(c.messages.Contient(cp("Aucune feuille sélectionnée\r")));
    f.BTNtoutSelClick();
    // Selecting all and then none must leave no mark, so the only row marked afterwards is the one
    // double-clicked.
    f.BTNtoutDeselClick();
    // Column 0 marks the row just as column 2 does in the other tests.
    DoubleClic(f, 1, 0);
    EXPECT_EQ(f.grille->item(1, 1)->text(), "Sel.");
    EXPECT_EQ(f.grille->item(2, 1)->text(), "");
    // Row 3 is not selected, yet its coefficient alone refuses the choice: the check covers
    // unselected rows too.
    f.grille->item(3, 4)->setText("0.4");
    EXPECT_FALSE(f.Action(2));
    EXPECT_EQ(c.messages.shown.back().text, cp("Erreur dans la saisie du coefficient\r\r") +
                                                talvo::Stocke(f.grille->item(3, 2)->text()) +
                                                "\r\rAbandon\r");
    EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Error);
    // A decimal comma is accepted, and the same action now passes.
    f.grille->item(3, 4)->setText("1,5");
    EXPECT_TRUE(f.Action(2));
  };
  // Counts the openings: one selected sheet must give exactly one points window.
  int fenetres = 0;
  points->montrer = [&](TFpointsGagnesPerdus& p) {
    ++fenetres;
    EXPECT_EQ(p.Tag, 2);
    // Sheet 1 keeps its own coefficient; the 1,5 typed on row 3 does not reach it.
    EXPECT_EQ(p.Ecoef->text(), "1");
    p.RemplirGrillePoints();
    EXPECT_EQ(p.grille->columnCount(), 2 * JoueursParEquipe(c.d.FeuilleCourante.GENREFEUILLE) + 6);
  };
  w->Action("pointsGangnesPerdus")->trigger();
  EXPECT_EQ(fenetres, 1);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
}

TEST_F(FenetrePoints, ThePointsWindowPrintsSavesAndMails) {
  // Loaded before the window is built and filled, because the table is made from the current
  // sheet.
  ChargerFeuille(c.d, 1);
  TFpointsGagnesPerdus p(c.d, w->findChild<CommandesMessagerie*>()->Messagerie(), w->Services().Coffre(),
                         w->Services().ChoixImpression());
  p.LBnomRencontre->setText("Rencontre du jour");
  p.RemplirGrillePoints();
  // the coefficient recomputes at each change
  const QString avant = p.grille->item(1, p.grille->columnCount() - 1)->text();
  p.Ecoef->setText("2");
  const QString apres = p.grille->item(1, p.grille->columnCount() - 1)->text();
  // The two defaults differ so that unreadable cells cannot pass: if neither reads as a number,
  // the comparison is -1 against 2 * -2 = -4.
  EXPECT_EQ(talvo::LireNombre(talvo::Stocke(apres)).value_or(-1),
            2 * talvo::LireNombre(talvo::Stocke(avant)).value_or(-2));

  talvo::test::ImprimantePDF imprimante;
  // The window only borrows this printer; the pointer is set back to null below before the other
  // route is tried.
  p.imprimante = &imprimante.sortie;
  p.BTNimprimerClick();
  const auto pages = imprimante.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Contient("Points gagnés / perdus"));
  EXPECT_TRUE(pages[0].Contient("Rencontre du jour"));
  // without a printer of its own, the print goes where the run's printer choices say
  talvo::editions::ChoixImprimante& choix = w->Services().ChoixImpression();
  const fs::path sortie = c.racine / "points_imprimes.pdf";
  choix.versFichier = true;
  choix.fichier = QString::fromStdString(sortie.string());
  p.imprimante = nullptr;
  p.BTNimprimerClick();
  // The size is asked only if the file exists, since file_size throws on an absent one; a missing
  // file then counts as 0 and fails.
  EXPECT_GT(fs::exists(sortie) ? fs::file_size(sortie) : 0, 0u);
  // Put back to the defaults, as these choices are shared through the main window's services.
  choix = talvo::editions::ChoixImprimante{};

  p.BTNpdfClick();
  std::string nom;
  NomClasseurParDefaut(c.d, nom);
  // Rebuilt with the same naming functions as the application, so the test does not fix how
  // unsuitable characters are replaced.
  const fs::path pdf =
      c.racine / "TALVOpdf" / CheminSysteme(talvo::NomFichierSur("ptsGagnesPerdus_" + nom + ".pdf"));
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(c.messages.Contient(cp("le fichier a été enregistré dans le dossier TALVOpdf\r")));

  // no default mail profile
  p.BTNexporterClick();
  EXPECT_TRUE(c.messages.Contient(cp("Vous devez commencer par configurer un serveur SMTP par défaut\r")));
}

// The points window shows every player's row of the sheet without scrolling.
TEST_F(FenetrePoints, ThePointsWindowShowsEveryPlayerRow) {
  ChargerFeuille(c.d, 1);
  TFpointsGagnesPerdus p(c.d, w->findChild<CommandesMessagerie*>()->Messagerie(), w->Services().Coffre(),
                         w->Services().ChoixImpression());
  p.show();
  // Lets the layout settle; before that the scroll bar's range would not yet reflect the shown
  // size.
  QApplication::processEvents();
  // A heading and two teams of four make 2 * 4 + 1 = 9 rows.
  EXPECT_GE(p.grille->rowCount(), 9);
  // A maximum of 0 means there is nothing to scroll; the height limit below keeps this from being
  // reached with an oversized window.
  EXPECT_EQ(p.grille->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(p.height(), 1000);
  p.close();
}

// "fonctions feuille par feuille" from the menu, then "Envoyer par mail" in the sheet's points
// window: the mail window opens with the sheet's PDF, which is removed once it is closed.
TEST_F(FenetrePoints, SheetBySheetMailHandsThePdfToTheComposer) {
  // Without a default mail profile the button stops at a message, as the printing test shows, and
  // the composer never opens.
  ASSERT_TRUE(talvo::test::EcrireProfilSmtp(c.d));
  points->selectionner = [&](TFselectionFeuillesTableauPoints& f) {
    f.RemplirGrille();
    DoubleClic(f, 2, 2);
    EXPECT_TRUE(f.Action(2));
  };
  Composition mail;
  // Declared outside the hook because its path is worked out inside, while its absence is checked
  // after the command.
  fs::path pdf;
  points->montrer = [&](TFpointsGagnesPerdus& p) {
    p.RemplirGrillePoints();
    std::string nom;
    NomClasseurParDefaut(c.d, nom);
    pdf = c.racine / "TALVOpdf" / CheminSysteme(talvo::NomFichierSur("ptsGagnesPerdus_" + nom + ".pdf"));
    // Armed just before the click, inside the points window's own hook, since the composer opens
    // while that click is handled.
    Composer(mail);
    p.BTNexporter->click();
  };
  w->Action("pointsGangnesPerdus")->trigger();
  EXPECT_EQ(mail.tag, 0);
  EXPECT_EQ(mail.pieces, (QStringList{talvo::CheminEcran(pdf)}));
  EXPECT_TRUE(mail.pdfPresent);  // written before the composer opened
  EXPECT_FALSE(mail.sujet.isEmpty());
  EXPECT_FALSE(fs::exists(pdf));  // and removed after
  EXPECT_FALSE(c.messages.Contient(cp("Cette fonction n'est pas encore disponible.")));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
}

// Needs no main window: the table is filled into a grid in memory, once for each sheet of the
// example binder.
TEST(RemplirGrillePoints, SizesOfTheTableFromTheSheet) {
  talvo::test::Classeur c;
  talvo::exemple::ConstruireClasseurExemple(c.d, 3);
  for (int F = 1; F <= 3; ++F) {
    ChargerFeuille(c.d, F);
    const int n = JoueursParEquipe(c.d.FeuilleCourante.GENREFEUILLE);
    GrilleMemoire g;
    const talvo::EnTetePoints e = talvo::RemplirGrillePoints(c.d, g);
    EXPECT_EQ(e.n, n);
    // With n = 3 players a team this makes 12 columns and 7 rows, the heading row and both teams'
    // players.
    EXPECT_EQ(g.NombreColonnes(), 2 * n + 6);
    EXPECT_EQ(g.NombreLignes(), 2 * n + 1);
    // The width has a floor: n = 2 gives 700, raised to 760, while n = 3 gives 780.
    EXPECT_EQ(e.largeur, std::max(80 * n + 540, 760));
    // Cells are addressed column first, unlike the Qt table above, so this is the heading of the
    // last column.
    EXPECT_EQ(g.Cellule(2 * n + 5, 0), "Total");
    // The first player's column is headed by the name from that player's own row, trimmed and
    // preceded by a space.
    EXPECT_EQ(g.Cellule(5, 0), " " + Rogner(g.Cellule(4, 1)));
    // An empty text back is the result expected for a coefficient that can be used.
    EXPECT_EQ(talvo::CalculerPoints(g, n, talvo::PartiesSimples(c.d), "1", e.debutSaison), "");
  }
}

}  // namespace
