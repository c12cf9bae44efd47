/*
 * Drives the match header window, the save dialog and the sheet-type pickers with simulated keys
 * and clicks. For the header, the fixture builds a binder in memory with one organism and one
 * sheet, and Ouvrir types a valid header under a given Tag: 0 saves to a file, 2 only checks. A
 * test then spoils or corrects a field, presses a button and looks at the finished signal, the
 * recorded messages and the binder, in memory or read again from disk. Rows and sheet values that
 * the window must show are set before it is shown. The pickers are checked against the constant
 * catalogue, and their result is the code of the chosen sheet type.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_date.h"
#include "platform/ui/qt_messages.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/portes_seules.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// The binder file the message service answers.
struct Fichier : talvo::test::ContexteEnteteSeul {
  // Empty stands for a cancelled dialog, which is the state each test starts from; a test that
  // saves sets a path first.
  std::optional<fs::path> choix;
  // Counts cancelled requests too, so 0 proves that the window never asked for a file.
  int demandes = 0;
  explicit Fichier(talvo::RecordingMessageService& m) {
    // The lambda keeps `this`, so the object must stay where it was built and must not be copied
    // or moved.
    m.repondreFichier = [this](const talvo::QuestionFichier&) {
      ++demandes;
      return choix;
    };
  }
};

// The order of the members matters: `fichier` is built from `c.messages`, and the window receives
// both `c.d` and `fichier`. Destruction runs the other way, so the window goes first, while what
// it was given still exists.
struct FenetreEntete : ::testing::Test {
  Classeur c;
  Fichier fichier{c.messages};
  std::unique_ptr<TFsaisieRencontre> f;

  FenetreEntete() {
    CreerTablesConfiguration(c.d);
    // The one organism that Ouvrir looks up. Typed as "l07", it is found under "L07"; its LIBELLE
    // then fills champLigueRencontre and its ORGANISME fills LBorganisme.
    auto& t = c.d.CDSorganismes;
    const int r = t.AppendRow();
    t.Set(r, "ORGANISME", Value(std::string("LIGUE")));
    t.Set(r, "LIBELLE", Value(std::string("LIGUE SEPT")));
    t.Set(r, "ID", Value(int32_t{15}));
    t.Set(r, "CODE", Value(std::string("L07")));
    FeuilleBuilder(c.d).Feuille(1, 4014);
    // The same 31 is the IDDIVISION of the rule row in the rule test, and the value expected in
    // IDREGLECOMPO after a save.
    c.d.FeuilleCourante.IDdivision = 31;
    f = std::make_unique<TFsaisieRencontre>(c.d, fichier);
  }

  // Shows the window as the main window does and fills what the user types.
  void Ouvrir(int tag) {
    // Tag is the mode on the way in and the result on the way out (1 after a validation), so it
    // has to be set again at each opening, before show().
    f->Tag = tag;
    f->show();
    QTest::keyClicks(f->champLieuRencontre, "salle");
    QTest::keyClicks(f->EsaisieOrganisme, "l07");
    // keyClicks leaves the focus in the field, so the exit handlers are called by hand. This one
    // completes the organism; the hour's turns "9" into "09".
    f->EsaisieOrganismeExit();
    QTest::keyClicks(f->champHeure, "9");
    f->champHeureExit();
    QTest::keyClicks(f->champDivisionRencontre, "R1");
    QTest::keyClicks(f->champPouleRencontre, "Poule c");
    QTest::keyClicks(f->champNumeroJournee, "2");
    QTest::keyClicks(f->champPhase, "1");
    f->RadioGroupTypeRencontre->findChildren<QAbstractButton*>().at(0)->click();
  }
};

TEST_F(FenetreEntete, OrganismCodeFillsLabelAndLevelAndSaveStoresTheBinder) {
  QSignalSpy fin(f.get(), &QDialog::finished);
  Ouvrir(0);
  EXPECT_EQ(f->champLieuRencontre->text(), "SALLE");  // upper case as typed
  EXPECT_EQ(f->champLigueRencontre->text(), "LIGUE SEPT");
  EXPECT_EQ(f->LBorganisme->text(), "LIGUE");
  EXPECT_EQ(f->RadioGroupNiveau->ItemIndex(), 2);
  EXPECT_EQ(f->champHeure->text(), "09");
  EXPECT_EQ(f->champPointsRencontre->text(), "14");
  EXPECT_FALSE(f->champPointsRencontre->isEnabled());
  EXPECT_EQ(f->Eregle->text(), QString::fromUtf8("Pas de règle de vérification de composition des équipes"));
  // isVisibleTo tells whether the button would show along with the window, so it tests the
  // button's own hidden state.
  EXPECT_FALSE(f->BTNlireRegle->isVisibleTo(f.get()));

  // the file dialog cancelled: the window stays open, nothing written
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  EXPECT_EQ(fin.count(), 0);
  EXPECT_TRUE(c.d.CheminClasseur.empty());

  fichier.choix = c.racine / "TALVOclasseur" / "essai.zvq";
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 1);
  EXPECT_EQ(f->Tag, 1);
  EXPECT_TRUE(fs::exists(*fichier.choix));
  // "Poule c" was typed: the leading word is dropped and the letter put in upper case, in the
  // field as well as in the sheet.
  EXPECT_EQ(f->champPouleRencontre->text(), "C");
  EXPECT_EQ(c.d.FeuilleCourante.POULERENCONTRE, "C");
  // Hour and minutes are joined on saving: "09" and the untouched minutes "00" give "09H00".
  EXPECT_EQ(c.d.FeuilleCourante.HEURERENCONTRE, "09H00");
  // The sheet holds its text in code page 1252, hence cp(); widget texts are Unicode and are
  // compared with QString::fromUtf8.
  EXPECT_EQ(c.d.FeuilleCourante.NIVEAURENCONTRE, cp("Régional"));
  EXPECT_EQ(c.d.FeuilleCourante.IDREGLECOMPO, 31);
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(FenetreEntete, RefusalKeepsTheWindowOpenAndAbandonReturnsZero) {
  QSignalSpy fin(f.get(), &QDialog::finished);
  Ouvrir(2);
  // Only this field is emptied after a complete entry, so the single message can be put down to
  // it.
  f->champLieuRencontre->clear();
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  EXPECT_EQ(fin.count(), 0);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Le champ LIEU DE RENCONTRE ne peut pas être vide.\rRecommencez."));

  // Échap leaves as the abandon does: 0, nothing written
  QTest::keyClick(f.get(), Qt::Key_Escape);
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 0);
  EXPECT_TRUE(c.d.FeuilleCourante.LIEURENCONTRE.empty());
  // Empties the spy so that the counts and indexes below start again from this second opening.
  fin.clear();
  Ouvrir(2);
  // Ouvrir has just typed "salle", and keyClicks adds to the text already there.
  f->champLieuRencontre->clear();
  QTest::keyClicks(f->champLieuRencontre, "gymnase");
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);  // tag 2: validated, nothing written
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 1);
  EXPECT_TRUE(c.d.FeuilleCourante.LIEURENCONTRE.empty());

  f->show();
  QTest::mouseClick(f->BTNabandonRencontre, Qt::LeftButton);
  ASSERT_EQ(fin.count(), 2);
  EXPECT_EQ(fin.at(1).at(0).toInt(), 0);
}

TEST_F(FenetreEntete, HourFieldLeftWithTooLargeAValueIsRefused) {
  Ouvrir(0);
  f->champHeure->setText("25");
  f->champHeureExit();
  // The refused value stays in the field for correction; the earlier "09" does not come back.
  EXPECT_EQ(f->champHeure->text(), "25");
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."));
}

TEST_F(FenetreEntete, RuleOfTheDivisionDisablesElevenControls) {
  // The row is added once the window exists but before show(), so the rule has to be looked up
  // when the window is shown. Its IDDIVISION matches the IDdivision the fixture gave the sheet.
  auto& t = c.d.CDSregleCompo;
  const int r = t.AppendRow();
  t.Set(r, "IDREGLECOMPO", Value(int32_t{31}));
  t.Set(r, "IDDIVISION", Value(int32_t{31}));
  t.Set(r, "EMETTEUR", Value(std::string("MARTIN P")));
  f->show();
  EXPECT_TRUE(f->BTNlireRegle->isVisibleTo(f.get()));
  EXPECT_EQ(f->Eregle->text(), QString::fromUtf8("Règle compo. équipe éditée par MARTIN P"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           f->champDivisionRencontre, f->RGmanches, f->champtitreGeneral, f->RadioGroupTypeRencontre,
           f->RGcomptage, f->champPointsRencontre, f->RGscoreAcquis, f->champLigueRencontre,
           f->EsaisieOrganisme, f->RGrencontreVORK, f->RadioGroupNiveau})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The counterpart of the loop: a field outside the rule stays enabled, so the window was not
  // simply disabled as a whole.
  EXPECT_TRUE(f->champLieuRencontre->isEnabled());
  QTest::mouseClick(f->BTNlireRegle, Qt::LeftButton);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find(cp("règle écrite par MARTIN P")), std::string::npos);

  // outside the federation the federation-only controls are hidden
  f->RGrencontreVORK->setEnabled(true);
  f->RGrencontreVORK->findChildren<QAbstractButton*>().at(1)->click();
  EXPECT_FALSE(f->RadioGroupNiveau->isVisibleTo(f.get()));
  EXPECT_FALSE(f->GBcomptage->isVisibleTo(f.get()));
  EXPECT_FALSE(f->EsaisieOrganisme->isVisibleTo(f.get()));
}

// Entry only (tag 2), as the plans and tournament windows use it: the same checks, the fields
// normalised for the caller to read, tag 1, and neither the sheet nor the binder written.
TEST_F(FenetreEntete, EntryOnlyChecksAndNormalisesButWritesNothing) {
  // a binder without a file: no file is asked for
  QSignalSpy fin(f.get(), &QDialog::finished);
  Ouvrir(2);
  f->champDivisionRencontre->clear();
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  EXPECT_EQ(fin.count(), 0);
  EXPECT_TRUE(c.messages.Contient(cp("Le champ DIVISION ne peut pas être vide.\rRecommencez.")));
  QTest::keyClicks(f->champDivisionRencontre, "R1");
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 1);
  EXPECT_EQ(f->Tag, 1);
  EXPECT_EQ(fichier.demandes, 0);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  // what the caller reads back
  EXPECT_EQ(f->champPouleRencontre->text(), "C");
  EXPECT_EQ(f->champHeure->text(), "09");
  EXPECT_EQ(f->champMinutes->text(), "00");
  EXPECT_EQ(f->LBorganisme->text(), "LIGUE");
  EXPECT_EQ(f->champLigueRencontre->text(), "LIGUE SEPT");
  EXPECT_EQ(f->RadioGroupNiveau->ItemText(f->RadioGroupNiveau->ItemIndex()), QString::fromUtf8("Régional"));
  EXPECT_EQ(f->RadioGroupTypeRencontre->ItemIndex(), 0);
  // ItemIndex counts from 0, so index 2 is read as 3.
  EXPECT_EQ(f->RGmanches->ItemIndex() + 1, 3);
  EXPECT_EQ(f->champPointsRencontre->text(), "14");

  // a binder on disk: its file and the sheet's row stay as they were
  fs::create_directories(c.racine / "TALVOclasseur");
  const fs::path chemin = c.racine / "TALVOclasseur" / "plan.zvq";
  c.d.CheminClasseur = chemin.string();
  // A real save first, so that there is a file whose size and write time can serve as the
  // reference.
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  const auto taille = fs::file_size(chemin);
  const auto date = fs::last_write_time(chemin);
  Ouvrir(2);
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  ASSERT_EQ(fin.count(), 2);
  EXPECT_EQ(fin.at(1).at(0).toInt(), 1);
  EXPECT_EQ(fs::file_size(chemin), taille);
  // A rewrite with the same content would keep the size, so the write time is compared as well.
  EXPECT_EQ(fs::last_write_time(chemin), date);
  const int r = c.d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{1}));
  ASSERT_GE(r, 0);
  // "SALLE" and "C" were in the fields at validation; the row still holds empty strings, so
  // nothing reached the table.
  EXPECT_EQ(std::get<std::string>(c.d.CDSfeuilles.Get(r, "LIEURENCONTRE")), "");
  EXPECT_EQ(std::get<std::string>(c.d.CDSfeuilles.Get(r, "POULERENCONTRE")), "");
  EXPECT_EQ(fichier.demandes, 0);
}

// The window fits a 1366 x 768 screen: its fields scroll above the two buttons, which stay in view.
TEST_F(FenetreEntete, FitsALowScreenWithItsButtonsInView) {
  f->show();
  QApplication::processEvents();
  const QScreen* ecran = f->screen();
  ASSERT_NE(ecran, nullptr);
  EXPECT_LE(f->height(), ecran->availableGeometry().height());
  // The layout will not shrink the window below this hint, so it has to stay within 728 pixels for
  // the window to fit a 768 pixel screen; the fixed resize below depends on it too.
  EXPECT_LE(f->minimumSizeHint().height(), 768 - 40);
  f->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_LE(f->height(), 700);
  for (QPushButton* b : {f->BTNsauvegarderRencontre, f->BTNabandonRencontre}) {
    EXPECT_TRUE(b->isVisible());
    // The button's position is relative to its parent, so it is mapped to the window before being
    // compared with the window's rectangle.
    const QRect r(b->mapTo(f.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(f->rect().contains(r)) << b->objectName().toStdString();
  }
  QWidget* contenu = f->Defilement->widget();
  // The height of the content depends on the platform's fonts and style, so a scroll range is
  // required only when the content exceeds the viewport.
  if (contenu->sizeHint().height() > f->Defilement->viewport()->height()) {
    EXPECT_GT(f->Defilement->verticalScrollBar()->maximum(), 0);
  }
}

// The match date is typed as the user sees it; a date that does not exist is refused on leaving
// the field and on saving, kept for correction, and no binder is written until it is corrected.
struct DateTapee {
  // The digits are typed without separators and the field shows them with slashes: "32012026"
  // reads "32/01/2026". `jour` is the part that the message quotes, "32/01".
  const char* touches;
  const char* texte;
  const char* jour;
};

// Takes the text as displayed, so an impossible or unfinished date can be compared too, such as
// "31/02/____".
std::string Texte(const talvo::ChampDate* champ) { return champ->displayText().toStdString(); }

// Gives the field the focus, then selects everything, so that the keys replace the old date
// instead of mixing with it.
void ToutTaper(talvo::ChampDate* champ, const char* touches) {
  champ->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(champ, touches);
}

std::string DateRelue(const fs::path& racine, const fs::path& fichier) {
  // Loads the file into a separate binder, so the date returned comes from the disk and not from
  // the window's memory.
  talvo::test::ClasseurRelu r(racine, fichier);
  typeFeuille lue;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function returning a string.
  EXPECT_TRUE(LireFeuille(r.d, 1, lue));
  return lue.DATERENCONTRE;
}

TEST_F(FenetreEntete, ImpossibleDateIsRefusedOnLeavingAndBlocksTheSave) {
  QSignalSpy fin(f.get(), &QDialog::finished);
  f->show();
  // Keyboard focus exists only in an active window; without the activation and the wait, the
  // hasFocus() checks below could not hold.
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  Ouvrir(0);
  fichier.choix = c.racine / "TALVOclasseur" / "essai.zvq";
  talvo::ChampDate* champ = f->champDateRencontre;
  // Days above 31 and at zero, the 31st of a 30-day month, 29 February of 2027, which is not a
  // leap year, a month above 12, and 31 February.
  const DateTapee cas[] = {{"32012026", "32/01/2026", "32/01"}, {"00052026", "00/05/2026", "00/05"},
                           {"31042026", "31/04/2026", "31/04"}, {"29022027", "29/02/2027", "29/02"},
                           {"15132026", "15/13/2026", "15/13"}, {"31022026", "31/02/2026", "31/02"}};
  for (const DateTapee& k : cas) {
    SCOPED_TRACE(k.touches);
    const std::string regle =
        cp("Date invalide : le ") + k.jour + cp(" n'existe pas.\rSaisissez une date jj/mm/aaaa.");
    // Cleared for each case, so that index 0 below is the refusal on leaving and index 1 the
    // refusal on saving.
    c.messages.shown.clear();
    ToutTaper(champ, k.touches);
    EXPECT_EQ(Texte(champ), k.texte);

    // leaving for the hour field: refused, the focus back in the date, the text kept
    f->champHeure->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, regle);
    EXPECT_TRUE(champ->hasFocus());
    EXPECT_EQ(Texte(champ), k.texte);

    // the organism completed again rewrites the header: the typed text stays
    f->EsaisieOrganismeExit();
    EXPECT_EQ(Texte(champ), k.texte);

    QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
    // At least two, since only the first two messages are pinned down; a further one would not
    // fail the test.
    ASSERT_GE(c.messages.shown.size(), 2u);
    EXPECT_EQ(c.messages.shown[1].text, regle);
    EXPECT_EQ(fin.count(), 0);
    EXPECT_EQ(Texte(champ), k.texte);
    // A valid path was ready in `choix`, yet it was not asked for: the date is checked before the
    // file is chosen.
    EXPECT_EQ(fichier.demandes, 0);
    EXPECT_FALSE(fs::exists(*fichier.choix));
  }

  // the year typed after the impossible day and month is kept; the day corrected, it is saved
  ToutTaper(champ, "3102");
  EXPECT_EQ(Texte(champ), "31/02/____");
  QTest::keyClicks(champ, "2027");
  EXPECT_EQ(Texte(champ), "31/02/2027");
  // In "31/02/2027" the day takes positions 0 and 1, the month 3 and 4, and the year starts at 6.
  // Typing there overwrites the year and leaves the rest.
  champ->setCursorPosition(6);  // the year typed again over the impossible date
  QTest::keyClicks(champ, "2028");
  EXPECT_EQ(Texte(champ), "31/02/2028");
  QTest::keyClick(champ, Qt::Key_Home);
  QTest::keyClicks(champ, "28");
  EXPECT_EQ(Texte(champ), "28/02/2028");
  c.messages.shown.clear();
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  // Puts the text of each unexpected message in the test report, where a check for emptiness would
  // only say that there was one.
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "28/02/2028");
  ASSERT_TRUE(fs::exists(*fichier.choix));
  EXPECT_EQ(DateRelue(c.racine.path(), *fichier.choix), "28/02/2028");
}

// Abandoned with an impossible date typed, the window opened again shows the sheet's date.
TEST_F(FenetreEntete, ReopenedAfterAnImpossibleDateShowsTheSheetsDate) {
  // Set after the window was built, so the date can appear only if showing the window reads the
  // sheet.
  c.d.FeuilleCourante.DATERENCONTRE = "14/03/2026";
  Ouvrir(2);
  EXPECT_EQ(Texte(f->champDateRencontre), "14/03/2026");
  ToutTaper(f->champDateRencontre, "31022026");
  QTest::mouseClick(f->BTNabandonRencontre, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "14/03/2026");
  f->show();
  EXPECT_EQ(Texte(f->champDateRencontre), "14/03/2026");
}

// A date typed whole, then stepped with the arrow keys, reaches the binder file.
TEST_F(FenetreEntete, ValidDateTypedIsSaved) {
  Ouvrir(0);
  fichier.choix = c.racine / "TALVOclasseur" / "essai.zvq";
  talvo::ChampDate* champ = f->champDateRencontre;
  // Typed with its slashes this time; the result must be the same as with digits alone.
  ToutTaper(champ, "30/04/2026");
  // Position 0 is in the day. 30 is the last day of April, so Up leaves it at 30 and does not run
  // on into May.
  champ->setCursorPosition(0);
  QTest::keyClick(champ, Qt::Key_Up);  // within April
  EXPECT_EQ(Texte(champ), "30/04/2026");
  // Position 4 is in the month: Up goes from April to May and keeps the day.
  champ->setCursorPosition(4);
  QTest::keyClick(champ, Qt::Key_Up);
  EXPECT_EQ(Texte(champ), "30/05/2026");
  c.messages.shown.clear();
  QTest::mouseClick(f->BTNsauvegarderRencontre, Qt::LeftButton);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  EXPECT_EQ(DateRelue(c.racine.path(), *fichier.choix), "30/05/2026");
}

// A match outside the federation: the hidden groups leave no stretched box nor gap behind; the
// fields keep their own heights, one under the other, whatever the window's height.
TEST_F(FenetreEntete, HiddenGroupsLeaveNoStretchedBoxes) {
  c.d.FeuilleCourante.VORK = 1;
  f->show();
  QApplication::processEvents();
  EXPECT_FALSE(f->GBcomptage->isVisibleTo(f.get()));
  // Listed from top to bottom as they appear in the window, since each one is measured against the
  // one before; a field that moves in the window must move here too.
  const std::vector<QWidget*> champs{f->RGrencontreVORK,
                                     f->champLieuRencontre,
                                     f->champDateRencontre,
                                     f->champHeure,
                                     f->champDivisionRencontre,
                                     f->champPouleRencontre,
                                     f->champNumeroJournee,
                                     f->RGjourTour,
                                     f->champPhase,
                                     f->RadioGroupTypeRencontre,
                                     f->champtitreGeneral,
                                     f->RGmanches};
  // Measured at the height the window opens with, then at 740, because spare height is what would
  // stretch the boxes.
  for (const int hauteur : {f->height(), 740}) {
    f->resize(1000, hauteur);
    QApplication::processEvents();
    for (size_t i = 0; i < champs.size(); ++i) {
      QWidget* w = champs[i];
      const std::string nom = w->objectName().toStdString() + " at " + std::to_string(hauteur);
      ASSERT_TRUE(w->isVisibleTo(f.get())) << nom;
      if (qobject_cast<QGroupBox*>(w)) {
        EXPECT_LE(w->height(), w->sizeHint().height()) << nom;
      }
      if (i == 0) continue;
      const int haut = w->mapTo(f.get(), QPoint(0, 0)).y();
      const int basPrecedent = champs[i - 1]->mapTo(f.get(), QPoint(0, champs[i - 1]->height())).y();
      // The gap between the bottom of one field and the top of the next: a bottom at 200 and a top
      // at 210 give 10, which passes; a hole left by a hidden group would exceed 16.
      EXPECT_LE(haut - basPrecedent, 16) << nom;
    }
  }
}

TEST(DialogueClasseur, ProposesTheNameInItsFolderAndCancelGivesNothing) {
  talvo::test::TempRoot racine;
  talvo::QtMessageService dialogue;
  for (const bool accepter : {false, true}) {
    QString titre;
    // ChoisirFichier blocks in its own modal loop, so the answer is queued beforehand and given
    // from inside that loop.
    QTimer::singleShot(0, [&] {
      auto* boite = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(boite, nullptr);
      titre = boite->windowTitle();
      // accept() is protected in QFileDialog but public in QDialog, hence the cast; the call is
      // virtual, so the file dialog's own version still runs.
      accepter ? static_cast<QDialog*>(boite)->accept() : boite->reject();
    });
    // Nothing is typed in the dialog, so the accepted path can only be the proposed name joined to
    // the given folder.
    const auto r = dialogue.ChoisirFichier(talvo::ModeFichier::Enregistrer, "Sauvegarde du classeur",
                                           racine.path(), "Fichier classeur |*.zvq", "match.zvq");
    EXPECT_EQ(titre, "Sauvegarde du classeur");
    if (accepter)
      EXPECT_EQ(r, std::optional<fs::path>(racine / "match.zvq"));
    else
      EXPECT_EQ(r, std::nullopt);
  }
  EXPECT_EQ(talvo::test::ContexteEnteteSeul().NombreClasseursHyper(), 0);
}

// ------------------------------------------------ sheet-type pickers

struct Pickers : ::testing::Test {
  Classeur c;
};

// Column 8, the last of nine, holds the sheet-type code; the result is null when the list has no
// such row.
QTreeWidgetItem* Ligne(QTreeWidget* l, int code) {
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    if (l->topLevelItem(i)->text(8).toInt() == code) return l->topLevelItem(i);
  return nullptr;
}

TEST_F(Pickers, NationalListHoldsExactlyTheEntriesMarkedN) {
  TFfeuillesNationales nationales(c.d);
  TFfeuillesLocales locales(c.d);
  int n = 0;
  for (const typeFeuilleRencontre& e : CatalogueConstant()) {
    const bool national = e.organisme == "N";
    // A bool adds as 0 or 1, so `n` counts the national entries.
    n += national;
    EXPECT_EQ(Ligne(nationales.lvMessages, e.code) != nullptr, national) << e.code;
    EXPECT_EQ(Ligne(locales.lvMessages, e.code) != nullptr, !national) << e.code;
  }
  // The loop proves that no national entry is missing; the equal count rules out duplicates and
  // rows unknown to the catalogue.
  EXPECT_EQ(nationales.lvMessages->topLevelItemCount(), n);
  EXPECT_EQ(nationales.lvMessages->headerItem()->text(1), QString::fromUtf8("Ref règlement"));
  EXPECT_EQ(locales.lvMessages->headerItem()->text(1), QString::fromUtf8("Ref Règlement"));
  EXPECT_EQ(nationales.lvMessages->columnCount(), 9);
  EXPECT_EQ(nationales.windowTitle(), "Feuilles nationales");
}

TEST_F(Pickers, DoubleClickOnARowChoosesItsCodeElsewhereNothing) {
  TFfeuillesLocales locales(c.d);
  QSignalSpy fin(&locales, &QDialog::finished);
  locales.show();
  QTreeWidget* l = locales.lvMessages;
  ASSERT_GT(l->topLevelItemCount(), 0);
  QTreeWidgetItem* item = Ligne(l, 8009);
  ASSERT_NE(item, nullptr);
  // The row must be inside the viewport, or the double click at its centre would land outside the
  // list.
  l->scrollToItem(item);
  const QRect derniere = l->visualItemRect(l->topLevelItem(l->topLevelItemCount() - 1));
  // There is empty space below the rows only when the list is short enough; the click goes 3
  // pixels above the bottom edge, clear of the last row, and must choose nothing.
  if (derniere.bottom() + 10 < l->viewport()->height()) {
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, QPoint(5, l->viewport()->height() - 3));
    EXPECT_EQ(fin.count(), 0);
  }
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 8009);
  EXPECT_EQ(locales.Tag, 8009);

  // Tag still holds the 8009 just chosen, so it is put back to 0 before the window is shown again.
  locales.Tag = 0;
  locales.show();
  locales.close();  // the close box: no choice
  ASSERT_EQ(fin.count(), 2);
  EXPECT_EQ(fin.at(1).at(0).toInt(), 0);
}

TEST_F(Pickers, FrontWindowClosesOnlyOnceATypeIsChosen) {
  TFfeuillesNationales nationales(c.d);
  TFfeuillesLocales locales(c.d);
  TFchoixTypeFeuille front(nationales, locales);
  // The answers in the order they are used: 0 for a list closed without a choice, then a sheet
  // type.
  std::vector<int> reponses{0, 4014};
  std::vector<ListeTypesFeuilles*> montrees;
  // Takes the place of showing a list: it notes which one was asked for and returns the next
  // answer, so no nested modal loop has to be driven.
  front.Montrer = [&](ListeTypesFeuilles& l) {
    montrees.push_back(&l);
    const int r = reponses.front();
    reponses.erase(reponses.begin());
    return r;
  };
  QSignalSpy fin(&front, &QDialog::finished);
  front.show();
  front.PNrencontre->setText("Changement de type de feuille");
  front.findChild<QAction*>("option2")->trigger();
  EXPECT_EQ(fin.count(), 0);
  QTest::keyClick(&front, Qt::Key_Escape);
  // Escape leaves the window open as well, since no type has been chosen yet.
  EXPECT_EQ(fin.count(), 0);
  front.findChild<QAction*>("option1")->trigger();
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(fin.at(0).at(0).toInt(), 4014);
  EXPECT_EQ(front.Tag, 4014);
  // option2 led to the local list and option1 to the national one, each shown once.
  EXPECT_EQ(montrees, (std::vector<ListeTypesFeuilles*>{&locales, &nationales}));
}

}  // namespace
