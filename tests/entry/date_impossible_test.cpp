// An impossible match date typed by the user is refused with the rule and kept for correction;
// a real one is taken as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>

#include "core/catalogue.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFcorrections.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_date.h"
#include "support/feuille_builder.h"
#include "support/portes_seules.h"

namespace {

using talvo::cp;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

struct Cas {
  int annee;            // the year already in the field
  const char* touches;  // the day and month typed over it
  const char* texte;    // the field as the user sees it afterwards
  const char* refus;    // "" when the date exists
};

const Cas kCas[] = {
    {2026, "3102", "31/02/2026", "31/02"}, {2026, "3002", "30/02/2026", "30/02"},
    {2025, "2902", "29/02/2025", "29/02"}, {2024, "2902", "29/02/2024", ""},
    {2026, "3101", "31/01/2026", ""},
};

std::string Regle(const char* jour) {
  return cp("Date invalide : le ") + jour + cp(" n'existe pas.\rSaisissez une date jj/mm/aaaa.");
}

void Taper(talvo::ChampDate* champ, const Cas& k) {
  champ->setDate(QDate(k.annee, 1, 10));
  champ->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(champ, k.touches);
}

void Quitter(talvo::ChampDate* champ) {
  QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(champ, &sortie);
}

struct Correction : ::testing::Test {
  Classeur c;
  Correction() {
    FeuilleBuilder(c.d).Feuille(1, 4014);
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  }
};

// The organiser's correction: leaving the field or saving refuses the date, keeps the text and
// stores nothing; a date that exists is stored.
TEST_F(Correction, ImpossibleDateIsRefusedAndKept) {
  for (const Cas& k : kCas) {
    SCOPED_TRACE(k.touches);
    c.messages.shown.clear();
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    TFmodifDateRencontre f(c.d);
    QSignalSpy fin(&f, &QDialog::finished);
    f.show();
    Taper(f.champDateRencontre, k);
    EXPECT_EQ(f.champDateRencontre->text().toStdString(), k.texte);
    Quitter(f.champDateRencontre);
    EXPECT_EQ(f.champDateRencontre->text().toStdString(), k.texte);
    if (*k.refus) {
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, Regle(k.refus));
    } else {
      EXPECT_TRUE(c.messages.shown.empty());
    }
    c.messages.shown.clear();
    f.BTNsauvegarderRencontreClick();
    EXPECT_EQ(f.champDateRencontre->text().toStdString(), k.texte);
    if (*k.refus) {
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, Regle(k.refus));
      EXPECT_EQ(fin.count(), 0);
      EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, "10/12/2025");
    } else {
      EXPECT_TRUE(c.messages.shown.empty());
      EXPECT_EQ(fin.count(), 1);
      EXPECT_EQ(c.d.FeuilleCourante.DATERENCONTRE, k.texte);
    }
    if (f.isVisible()) f.BTNabandonRencontreClick();
  }
}

// The match header: the save is refused on an impossible date, with the window left open and the
// text kept; correcting the day then lets the date through.
TEST(EnteteDate, ImpossibleDateBlocksTheSaveUntilCorrected) {
  Classeur c;
  CreerTablesConfiguration(c.d);
  FeuilleBuilder(c.d).Feuille(1, 4014);
  talvo::test::ContexteEnteteSeul contexte;
  TFsaisieRencontre f(c.d, contexte);
  f.Tag = 2;
  QSignalSpy fin(&f, &QDialog::finished);
  f.show();
  for (const Cas& k : kCas) {
    if (!*k.refus) continue;
    SCOPED_TRACE(k.touches);
    c.messages.shown.clear();
    Taper(f.champDateRencontre, k);
    QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
    ASSERT_GE(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, Regle(k.refus));
    EXPECT_EQ(fin.count(), 0);
    EXPECT_EQ(f.champDateRencontre->text().toStdString(), k.texte);
  }
  Taper(f.champDateRencontre, {2026, "2802", "28/02/2026", ""});
  EXPECT_EQ(f.champDateRencontre->date(), QDate(2026, 2, 28));
  EXPECT_TRUE(f.champDateRencontre->DateImpossible().isEmpty());
}

}  // namespace
