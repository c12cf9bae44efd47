// The organiser's correction of a match date: a date typed that does not exist is kept as typed
// and refused with the rule on confirming, and nothing is saved; a real one is saved as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "entry/ui/TFcorrections.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_date.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::test::Classeur;
using talvo::test::ClasseurRelu;
using talvo::test::FeuilleBuilder;

std::string Regle(const char* jour) {
  return cp("Date invalide : le ") + jour + cp(" n'existe pas.\rSaisissez une date jj/mm/aaaa.");
}

struct Cas {
  const char* touches;  // typed over the whole field
  const char* texte;    // the field as the user sees it afterwards
  const char* jour;     // the day and month refused
};

const Cas kImpossibles[] = {
    {"32012026", "32/01/2026", "32/01"}, {"00052026", "00/05/2026", "00/05"},
    {"31042026", "31/04/2026", "31/04"}, {"29022027", "29/02/2027", "29/02"},
    {"15132026", "15/13/2026", "15/13"}, {"31022026", "31/02/2026", "31/02"},
};

std::string Texte(const talvo::ChampDate* champ) { return champ->displayText().toStdString(); }

void Activer(QWidget& fenetre) {
  fenetre.show();
  QApplication::setActiveWindow(&fenetre);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
}

// Everything typed over, as after Ctrl+A.
void ToutTaper(talvo::ChampDate* champ, const char* touches) {
  champ->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(champ, touches);
}

// The organiser's correction of the date of the current sheet.
struct DateCorrigee : ::testing::Test {
  Classeur c;
  DateCorrigee() {
    FeuilleBuilder(c.d).Feuille(1, 4014);
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    c.d.CheminClasseur = c.racine / "k.zvq";
    EnregistrerFeuille(c.d, 1);
    EXPECT_TRUE(EnregistrerClasseur(c.d));
  }
  std::string DateRelue() {
    ClasseurRelu r(c.racine.path(), c.d.CheminClasseur);
    typeFeuille f;
    EXPECT_TRUE(LireFeuille(r.d, 1, f));
    return f.DATERENCONTRE;
  }
};

TEST_F(DateCorrigee, ImpossibleDateIsRefusedOnLeavingAndOnSavingAndNothingIsSaved) {
  TFmodifDateRencontre f(c.d);
  QSignalSpy fin(&f, &QDialog::finished);
  ASSERT_NO_FATAL_FAILURE(Activer(f));
  talvo::ChampDate* champ = f.champDateRencontre;
  EXPECT_EQ(Texte(champ), "10/12/2025");
  for (const Cas& k : kImpossibles) {
    SCOPED_TRACE(k.touches);
    c.messages.shown.clear();
    ToutTaper(champ, k.touches);
    EXPECT_EQ(Texte(champ), k.texte);

    // leaving for the next field (the button is the next one: the field is left by Tab)
    QTest::keyClick(champ, Qt::Key_Tab);
    EXPECT_EQ(Texte(champ), k.texte);
    // a button takes the focus: the refusal is its command's
    EXPECT_TRUE(c.messages.shown.empty());

    // the save refuses it, the window stays open, the text is there to be corrected
    QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, Regle(k.jour));
    EXPECT_TRUE(champ->hasFocus());
    EXPECT_EQ(Texte(champ), k.texte);

    // Return in the field confirms the window the same way
    QTest::keyClick(champ, Qt::Key_Return);
    ASSERT_EQ(c.messages.shown.size(), 2u);
    EXPECT_EQ(c.messages.shown[1].text, Regle(k.jour));
    EXPECT_EQ(fin.count(), 0);
    EXPECT_EQ(f.Tag, 0);
    EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "10/12/2025");
  }
  QTest::mouseClick(f.BTNabandonRencontre, Qt::LeftButton);
  EXPECT_EQ(fin.count(), 1);
  EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "10/12/2025");
  EXPECT_EQ(DateRelue(), "10/12/2025");

  // opened again, the window shows the sheet's date, not what was left typed
  ASSERT_NO_FATAL_FAILURE(Activer(f));
  EXPECT_EQ(Texte(f.champDateRencontre), "10/12/2025");
  f.BTNabandonRencontreClick();
}

// The day and the month typed over impossible, the year typed next is kept; the date corrected
// is saved and the binder read again holds it.
TEST_F(DateCorrigee, TheYearTypedAfterAnImpossibleDayIsKeptAndTheCorrectedDateSaved) {
  TFmodifDateRencontre f(c.d);
  QSignalSpy fin(&f, &QDialog::finished);
  ASSERT_NO_FATAL_FAILURE(Activer(f));
  talvo::ChampDate* champ = f.champDateRencontre;
  ASSERT_TRUE(champ->hasFocus());  // the window opens on the field, ready to type over the day
  QTest::keyClicks(champ, "3102");
  EXPECT_EQ(Texte(champ), "31/02/2025");
  QTest::keyClicks(champ, "2028");
  EXPECT_EQ(Texte(champ), "31/02/2028");
  QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, Regle("31/02"));
  EXPECT_EQ(Texte(champ), "31/02/2028");

  QTest::keyClick(champ, Qt::Key_Home);
  QTest::keyClicks(champ, "29");
  EXPECT_EQ(Texte(champ), "29/02/2028");
  QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
  EXPECT_EQ(c.messages.shown.size(), 1u);
  ASSERT_EQ(fin.count(), 1);
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "29/02/2028");
  ASSERT_TRUE(EnregistrerClasseur(c.d));  // as the command does once the window says 1
  EXPECT_EQ(DateRelue(), "29/02/2028");
}

// Each valid date typed is the one saved.
TEST_F(DateCorrigee, ValidDatesTypedAreSaved) {
  const Cas valides[] = {{"14122025", "14/12/2025", ""},
                         {"29022024", "29/02/2024", ""},
                         {"1/3/2026", "01/03/2026", ""},
                         {"31122026", "31/12/2026", ""}};
  for (const Cas& k : valides) {
    SCOPED_TRACE(k.touches);
    TFmodifDateRencontre f(c.d);
    ASSERT_NO_FATAL_FAILURE(Activer(f));
    ToutTaper(f.champDateRencontre, k.touches);
    EXPECT_EQ(Texte(f.champDateRencontre), k.texte);
    QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
    EXPECT_TRUE(c.messages.shown.empty());
    EXPECT_EQ(f.Tag, 1);
    ASSERT_TRUE(EnregistrerClasseur(c.d));
    EXPECT_EQ(DateRelue(), k.texte);
  }
}

}  // namespace
