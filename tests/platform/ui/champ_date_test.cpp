// The date field shows what is typed, in order around its slashes, and refuses on leaving a text
// that is no date, keeping it to be corrected.
#include "platform/ui/champ_date.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "platform/cp1252.h"
#include "platform/messages.h"

namespace {

using talvo::ChampDate;
using talvo::cp;

std::string Regle(const char* debut) { return cp(debut) + cp("\rSaisissez une date jj/mm/aaaa."); }
std::string Inexistante(const char* jour) {
  return Regle((std::string("Date invalide : le ") + jour + " n'existe pas.").c_str());
}

// A window with the field between two others and a button, active so that the focus moves.
struct Fenetre : ::testing::Test {
  talvo::RecordingMessageService messages;
  QWidget fenetre;
  QLineEdit* avant = new QLineEdit(&fenetre);
  ChampDate* champ = new ChampDate(messages, &fenetre);
  QLineEdit* apres = new QLineEdit(&fenetre);
  QPushButton* bouton = new QPushButton("Enregistrer", &fenetre);

  Fenetre() {
    auto* v = new QVBoxLayout(&fenetre);
    for (QWidget* w : std::initializer_list<QWidget*>{avant, champ, apres, bouton}) v->addWidget(w);
    champ->setDate(QDate(2026, 1, 10));
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    champ->setFocus();
  }
  std::string Texte() const { return champ->displayText().toStdString(); }
  void Tout(const char* touches) {
    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(champ, touches);
  }
};

struct Cas {
  const char* touches;  // typed over the whole text
  const char* texte;    // what the field shows
  QDate date;           // the date taken, invalid when refused
  std::string refus;    // what leaving the field says
};

TEST_F(Fenetre, WhatIsTypedIsShownAndWhatIsNoDateIsRefusedOnLeaving) {
  const Cas cas[] = {
      {"15062026", "15/06/2026", QDate(2026, 6, 15), ""},
      {"29022024", "29/02/2024", QDate(2024, 2, 29), ""},
      {"31122099", "31/12/2099", QDate(2099, 12, 31), ""},
      {"32012026", "32/01/2026", {}, Inexistante("32/01")},
      {"00052026", "00/05/2026", {}, Inexistante("00/05")},
      {"31042026", "31/04/2026", {}, Inexistante("31/04")},
      {"29022027", "29/02/2027", {}, Inexistante("29/02")},
      {"15132026", "15/13/2026", {}, Inexistante("15/13")},
      {"10002026", "10/00/2026", {}, Inexistante("10/00")},
      {"31022026", "31/02/2026", {}, Inexistante("31/02")},
      {"99992026", "99/99/2026", {}, Inexistante("99/99")},
      {"01011850", "01/01/1850", {}, Regle("Date invalide : l'année doit être comprise entre 1900 et 9999.")},
      {"01010000", "01/01/0000", {}, Regle("Date invalide : l'année doit être comprise entre 1900 et 9999.")},
      {"150620", "15/06/20__", {}, Regle("Date incomplète.")},
      {"3", "3_/__/____", {}, Regle("Date incomplète.")},
      {"31a/b02x2026", "31/02/2026", {}, Inexistante("31/02")},  // letters are not taken
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.touches);
    champ->setDate(QDate(2026, 1, 10));
    champ->setFocus();
    messages.shown.clear();
    Tout(k.touches);
    EXPECT_EQ(Texte(), k.texte);
    EXPECT_EQ(champ->Refus(), k.refus);
    EXPECT_EQ(champ->date(), k.date.isValid() ? k.date : QDate(2026, 1, 10));

    QTest::keyClick(champ, Qt::Key_Tab);
    EXPECT_EQ(Texte(), k.texte);
    if (k.refus.empty()) {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_TRUE(apres->hasFocus());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, k.refus);
      EXPECT_TRUE(champ->hasFocus());  // back in the field to be corrected
      EXPECT_FALSE(champ->Verifier());
      EXPECT_EQ(messages.shown.size(), 2u);
      // what is typed next goes over the day, wherever the cursor was
      QTest::keyClicks(champ, "12");
      EXPECT_EQ(Texte().substr(0, 3), "12/");
    }
  }
}

// Typed over the day and month of a date that does not exist, the year is taken as typed.
TEST_F(Fenetre, TheYearTypedAfterAnImpossibleDayIsKept) {
  champ->setCursorPosition(0);
  QTest::keyClicks(champ, "3102");
  EXPECT_EQ(Texte(), "31/02/2026");
  QTest::keyClicks(champ, "2028");
  EXPECT_EQ(Texte(), "31/02/2028");
  EXPECT_EQ(champ->Refus(), Inexistante("31/02"));
  // the day corrected, the date is the one typed
  QTest::keyClick(champ, Qt::Key_Home);
  QTest::keyClicks(champ, "29");
  EXPECT_EQ(Texte(), "29/02/2028");
  EXPECT_EQ(champ->date(), QDate(2028, 2, 29));
  EXPECT_TRUE(champ->Verifier());
  EXPECT_TRUE(messages.shown.empty());
}

// Backspace, Delete, the arrows, Home and End move and blank as in any field; the slashes stay.
TEST_F(Fenetre, EditingKeysKeepTheSlashes) {
  QTest::keyClick(champ, Qt::Key_End);
  QTest::keyClick(champ, Qt::Key_Backspace);
  QTest::keyClick(champ, Qt::Key_Backspace);
  EXPECT_EQ(Texte(), "10/01/20__");
  QTest::keyClicks(champ, "27");
  EXPECT_EQ(Texte(), "10/01/2027");

  QTest::keyClick(champ, Qt::Key_Home);
  QTest::keyClick(champ, Qt::Key_Right);
  QTest::keyClick(champ, Qt::Key_Right);  // over the slash
  QTest::keyClicks(champ, "3");
  EXPECT_EQ(Texte(), "10/31/2027");
  QTest::keyClick(champ, Qt::Key_Left);       // just after the slash
  QTest::keyClick(champ, Qt::Key_Backspace);  // the day's second digit
  EXPECT_EQ(Texte(), "1_/31/2027");
  QTest::keyClick(champ, Qt::Key_Home);
  QTest::keyClick(champ, Qt::Key_Delete);
  EXPECT_EQ(Texte(), "__/31/2027");
  QTest::keyClicks(champ, "05");
  EXPECT_EQ(Texte(), "05/31/2027");
  QTest::keyClick(champ, Qt::Key_Backspace);  // the cursor had gone over the slash
  EXPECT_EQ(Texte(), "0_/31/2027");
  EXPECT_EQ(champ->Refus(), Regle("Date incomplète."));
}

// A separator after a lone digit pads it: "1/3/2026" is the 1st of March.
TEST_F(Fenetre, ASeparatorAfterOneDigitPadsIt) {
  for (const char* touches : {"1/3/2026", "1.3.2026", "01/03/2026", "1-03-2026"}) {
    SCOPED_TRACE(touches);
    Tout(touches);
    EXPECT_EQ(Texte(), "01/03/2026");
    EXPECT_EQ(champ->date(), QDate(2026, 3, 1));
  }
}

// Up and Down change the section under the cursor, within its limits; a month on from the 31st of a
// month that has fewer days takes its last day.
TEST_F(Fenetre, UpAndDownStepTheSectionUnderTheCursor) {
  struct Pas {
    const char* depart;
    int position;
    Qt::Key touche;
    const char* texte;
  } pas[] = {
      {"31012026", 0, Qt::Key_Up, "31/01/2026"},   {"31012026", 1, Qt::Key_Down, "30/01/2026"},
      {"31012026", 4, Qt::Key_Up, "28/02/2026"},   {"29022024", 8, Qt::Key_Up, "28/02/2025"},
      {"32012026", 0, Qt::Key_Down, "31/01/2026"}, {"15122026", 3, Qt::Key_Up, "15/12/2026"},
      {"01011900", 9, Qt::Key_Down, "01/01/1900"}, {"31022026", 3, Qt::Key_Up, "31/03/2026"},
  };
  for (const Pas& p : pas) {
    SCOPED_TRACE(p.depart);
    Tout(p.depart);
    champ->setCursorPosition(p.position);
    QTest::keyClick(champ, p.touche);
    EXPECT_EQ(Texte(), p.texte);
  }
  // the section stepped stays selected: what is typed goes over it
  Tout("10012026");
  champ->setCursorPosition(4);
  QTest::keyClick(champ, Qt::Key_Up);
  QTest::keyClicks(champ, "07");
  EXPECT_EQ(Texte(), "10/07/2026");
}

// Entered with Tab, the day is selected and typing replaces it in order; Ctrl+A replaces all.
TEST_F(Fenetre, TabSelectsTheDayAndSelectAllReplacesEverything) {
  avant->setFocus();
  QTest::keyClick(avant, Qt::Key_Tab);
  ASSERT_TRUE(champ->hasFocus());
  QTest::keyClicks(champ, "15");
  EXPECT_EQ(Texte(), "15/01/2026");
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(champ, "2");
  EXPECT_EQ(Texte(), "2_/__/____");
}

// A click right of the text puts the cursor past the year: a date typed from there fills the
// field from the day.
TEST_F(Fenetre, ADateTypedPastTheYearFillsTheFieldFromTheDay) {
  QTest::mouseClick(champ, Qt::LeftButton, Qt::NoModifier, QPoint(champ->width() - 40, champ->height() / 2));
  ASSERT_EQ(champ->cursorPosition(), 10);
  QTest::keyClicks(champ, "15032026");
  EXPECT_EQ(Texte(), "15/03/2026");
  EXPECT_EQ(champ->date(), QDate(2026, 3, 15));
  // the same with the digits of a keyboard that types them with Shift
  QTest::keyClick(champ, Qt::Key_End);
  QTest::keyClicks(champ, "28022026", Qt::ShiftModifier);
  EXPECT_EQ(Texte(), "28/02/2026");
}

// Back in its window with the cursor past the year, the field selects the day: a digit typed
// there would not show.
TEST_F(Fenetre, ComingBackPastTheYearSelectsTheDay) {
  QTest::keyClick(champ, Qt::Key_End);
  QFocusEvent sortie(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(champ, &sortie);
  QFocusEvent retour(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(champ, &retour);
  QTest::keyClicks(champ, "3");
  EXPECT_EQ(Texte(), "3_/01/2026");
  EXPECT_TRUE(messages.shown.empty());  // leaving the window says nothing
}

// A date set by the program is shown and said once; one that is not valid leaves the field as it was.
TEST_F(Fenetre, SetDateShowsTheDateAndTellsTheChange) {
  QSignalSpy change(champ, &ChampDate::dateChanged);
  champ->setDate(QDate(2025, 12, 14));
  EXPECT_EQ(Texte(), "14/12/2025");
  champ->setDate(QDate(2025, 12, 14));
  champ->setDate(QDate());
  EXPECT_EQ(Texte(), "14/12/2025");
  ASSERT_EQ(change.count(), 1);
  // typed: said when the text becomes a new date, not for each digit that is not one yet
  change.clear();
  Tout("0103202");
  EXPECT_EQ(change.count(), 0);
  QTest::keyClicks(champ, "7");
  ASSERT_EQ(change.count(), 1);
  EXPECT_EQ(change.at(0).at(0).toDate(), QDate(2027, 3, 1));
}

// Leaving for a button leaves the refusal to the button's command; the text stays.
TEST_F(Fenetre, LeavingForAButtonSaysNothing) {
  Tout("31022026");
  bouton->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Texte(), "31/02/2026");
}

// The calendar opens under the field from its arrow or Alt+Down, and the day chosen is shown.
TEST_F(Fenetre, TheCalendarChoosesADate) {
  QList<QAction*> actions = champ->actions();
  ASSERT_EQ(actions.size(), 1);
  actions[0]->trigger();
  ASSERT_NE(champ->Calendrier(), nullptr);
  QCalendarWidget* calendrier = champ->Calendrier();
  EXPECT_TRUE(calendrier->isVisible());
  EXPECT_EQ(calendrier->selectedDate(), QDate(2026, 1, 10));
  EXPECT_EQ(calendrier->firstDayOfWeek(), Qt::Monday);
  bool janvier = false;  // the month's name in French
  for (const QToolButton* b : calendrier->findChildren<QToolButton*>()) janvier |= b->text() == "janvier";
  EXPECT_TRUE(janvier);
  EXPECT_GE(calendrier->mapToGlobal(QPoint(0, 0)).y(), champ->mapToGlobal(QPoint(0, champ->height())).y());
  calendrier->setSelectedDate(QDate(2026, 3, 14));
  emit calendrier->activated(calendrier->selectedDate());
  EXPECT_FALSE(calendrier->isVisible());
  EXPECT_EQ(Texte(), "14/03/2026");
  EXPECT_EQ(champ->date(), QDate(2026, 3, 14));

  // an impossible date kept while the calendar is open and closed with Escape
  Tout("31022026");
  QTest::keyClick(champ, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(calendrier->isVisible());
  EXPECT_TRUE(messages.shown.empty());
  QTest::keyClick(calendrier, Qt::Key_Escape);
  EXPECT_FALSE(calendrier->isVisible());
  EXPECT_EQ(Texte(), "31/02/2026");
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
