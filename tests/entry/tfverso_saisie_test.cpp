// The windows of cards, reserves and the referee's report, offscreen with scripted answers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/accesseurs.h"
#include "core/signatures_feuille.h"
#include "entry/ui/TFcartons.h"
#include "entry/ui/TFrapportJA.h"
#include "entry/ui/TFreserves.h"
#include "entry/ui/TFsaisieCarton.h"
#include "entry/ui/TFsaisieReserve.h"
#include "platform/cp1252.h"
#include "refereeing/ui/SurfaceSignature.h"
#include "refereeing/ui/TFsignature.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/saisie_clavier.h"

using talvo::cp;
using talvo::MsgButton;

namespace {

// Loads a 4010 sheet with both teams and names a file for the windows that save. Each test builds
// its windows as locals, so they are gone before the binder.
struct FenetresVerso : ::testing::Test {
  talvo::test::Classeur c;
  int F = 1;
  FenetresVerso() {
    talvo::test::FeuilleBuilder(c.d).Feuille(F, 4010).Joueurs(0).Joueurs(1).Charger();
    c.d.CheminClasseur = (c.racine.path() / "fenetres.zvq").string();
  }
  // Adds a signature row for the current sheet directly, without the pad. The content is a mere
  // marker, enough where only the number of rows matters.
  void Signer(int code) {
    const int r = c.d.CDSsignatures.AppendRow();
    c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t(F)));
    c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t(code)));
    c.d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(std::string("s")));
  }
};

}  // namespace

TEST_F(FenetresVerso, CardEntryStoresAndTheListShowsIt) {
  {
    // Card slots count from 0: this 2 is the 2 of CleCarton and row 2 of the list.
    TFsaisieCarton f(c.d, 2);
    // isHidden() is asked because the window is never shown: isVisible() would be false for any of
    // its widgets.
    EXPECT_TRUE(f.EnumeroPartie->isHidden());
    // Button ids are player lines counted from 0, so 1 is the second player, the "NOMA2" found in
    // the list below.
    f.RGjoueurs->button(1)->setChecked(true);
    f.RGcarton->button(4)->setChecked(true);
    f.Emotif->setText(QString::fromUtf8("Geste déplacé"));
    f.BTNok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  const typeCarton k = LireCarton(c.d, CleCarton(F, 2));
  EXPECT_EQ(k.ROUGE, 1);
  EXPECT_EQ(k.MOTIF, cp("Geste déplacé"));
  TFcartons liste(c.d);
  EXPECT_EQ(liste.grille->item(2, 1)->text(), "NOMA2  Prenom A2");
  // Each kind of card has its own column: the red card puts its X in column 6 and leaves column 3
  // blank.
  EXPECT_EQ(liste.grille->item(2, 6)->text(), "X");
  EXPECT_EQ(liste.grille->item(2, 3)->text(), "");
  EXPECT_EQ(liste.grille->item(0, 1)->text(), "");

  // "Néant" empties the entry's fields
  TFsaisieCarton f(c.d, 2);
  // Reopening the slot selects the stored player again, which gives "Néant" something to empty.
  EXPECT_EQ(f.RGjoueurs->checkedId(), 1);
  // click() emits clicked() as a user's press does; setChecked() would not.
  f.RGcarton->button(0)->click();
  EXPECT_EQ(f.RGjoueurs->checkedId(), -1);
  EXPECT_TRUE(f.Emotif->text().isEmpty());
}

// The caption gives the rule of the save: a reason of 88 characters at most, all of them kept.
TEST_F(FenetresVerso, CardReasonKeepsTheCharactersItsCaptionSays) {
  {
    TFsaisieCarton f(c.d, 2);
    bool legende = false;
    // The caption is looked for among all labels by its exact text, so rewording it means changing
    // this line too.
    for (auto* l : f.findChildren<QLabel*>())
      legende |=
          l->text() == QString::fromUtf8("Motif (88 caractères maxi, une lettre accentuée en compte 2)");
    EXPECT_TRUE(legende);
    f.RGjoueurs->button(1)->setChecked(true);
    f.RGcarton->button(4)->setChecked(true);
    // 95 letters, 7 more than allowed, are put in at once. They are cut to 88 and the save is
    // accepted.
    f.Emotif->setText(QString(95, u'm'));
    f.BTNok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  EXPECT_EQ(LireCarton(c.d, CleCarton(F, 2)).MOTIF, std::string(88, 'm'));
}

// The reason box counts as the save does, in bytes once sent in UTF-8: typed accented letters stop
// at 44, which the save takes without a refusal; the file read back holds them.
TEST_F(FenetresVerso, CardReasonAccentedTypedToTheEndIsTakenWhole) {
  TFsaisieCarton f(c.d, 3);
  f.show();
  f.RGjoueurs->button(1)->setChecked(true);
  f.RGcarton->button(1)->setChecked(true);
  // Each é takes 2 bytes in UTF-8, so 44 of them fill the 88 and the other 44 typed are dropped.
  talvo::test::Taper(f.Emotif, QString(88, QChar(u'é')));
  EXPECT_EQ(f.Emotif->text(), QString(44, QChar(u'é')));
  // The limit is reached to the byte: even a one-byte letter no longer fits.
  QTest::keyClicks(f.Emotif, "m");
  EXPECT_EQ(f.Emotif->text().size(), 44);
  QTest::mouseClick(f.BTNok, Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(c.messages.shown.empty());
  talvo::test::ClasseurRelu r(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  // In the file's cp1252 the same é is the single byte E9, hence 44 bytes stored for the 88
  // counted in UTF-8.
  EXPECT_EQ(LireCarton(r.d, CleCarton(F, 3)).MOTIF, std::string(44, '\xE9'));
}

// A negative score or the hour 24 typed in the reserve entry is refused with a sentence and
// nothing is stored; 23 h 59 and a score of 0 are taken.
TEST_F(FenetresVerso, ReserveRefusesANegativeScoreAndTheHour24) {
  // The window numbers reserves from 1 while CleReserve counts from 0, so this one is read back
  // below with key 0.
  TFsaisieReserve f(c.d, 1);
  f.show();
  f.RG->button(1)->click();
  f.RGdepot->button(0)->click();
  QTest::keyClicks(f.Memo, "Filet trop haut");
  // an emoji in the note is taken out again with a sentence
  f.Memo->insertPlainText(QString::fromUtf8(" 😀"));
  // Lets the removal run before the text is read. The space inserted with the emoji goes too.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.Memo->toPlainText(), "Filet trop haut");
  ASSERT_EQ(c.messages.shown.size(), 1u);
  // rfind with position 0 tests that the message starts with this text, whatever follows.
  EXPECT_EQ(c.messages.shown[0].text.rfind(cp("Ce caractère ne peut pas être enregistré"), 0), 0u);
  // A remark chosen for each captain replaces the signature that ok would otherwise ask for.
  f.RGremarqueA->button(0)->click();
  f.RGremarqueX->button(0)->click();
  // Each row has one wrong value among valid ones, so the message can only come from that value.
  struct Cas {
    const char *heures, *minutes, *scoreA, *scoreX, *message;
  } cas[] = {
      {"24", "00", "3", "2", "heure impossible : de 0 à 23.\r"},
      {"20", "60", "3", "2", "minute impossible : de 0 à 59.\r"},
      {"20", "05", "-3", "2", "score A négatif.\r"},
      {"20", "05", "3", "-1", "score X négatif.\r"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.message);
    // All four fields are cleared and typed again on each pass, so the wrong value of one case
    // does not reach the next.
    for (auto [e, t] : {std::pair{f.Eheures, k.heures},
                        {f.Eminutes, k.minutes},
                        {f.EscoreA, k.scoreA},
                        {f.EscoreX, k.scoreX}}) {
      e->clear();
      QTest::keyClicks(e, t);
    }
    QTest::mouseClick(f.BTNok, Qt::LeftButton);
    ASSERT_FALSE(c.messages.shown.empty());
    EXPECT_EQ(c.messages.shown.back().text, cp(k.message));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(c.d.CDSreserves.RowCount(), 0);
  }
  for (auto [e, t] : {std::pair{f.Eheures, "23"}, {f.Eminutes, "59"}, {f.EscoreA, "0"}, {f.EscoreX, "0"}}) {
    e->clear();
    QTest::keyClicks(e, t);
  }
  QTest::mouseClick(f.BTNok, Qt::LeftButton);
  // Tag tells the caller the outcome: 1 when the reserve was stored, 0 when the entry was given
  // up.
  EXPECT_EQ(f.Tag, 1);
  const typeReserve r = LireReserve(c.d, CleReserve(F, 0));
  EXPECT_EQ(r.HEURE, 23);
  EXPECT_EQ(r.MINUTE, 59);
  EXPECT_EQ(r.SCOREA, 0);
  EXPECT_EQ(r.NOTERESERVE, "Filet trop haut");
}

TEST_F(FenetresVerso, ReserveAbandonPutsTheSignaturesBack) {
  // Codes 7 and 8 are the signatures of captains A and X on the first reserve.
  Signer(7);
  Signer(8);
  typeReserve r;
  r.GENRERESERVE = 2, r.HEURE = 20, r.NOTERESERVE = "Filet";
  EcrireReserve(c.d, r, CleReserve(F, 0));
  {
    TFsaisieReserve f(c.d, 1);
    // Opening the entry already takes both signatures out of the table; giving up must bring them
    // back.
    EXPECT_EQ(c.d.CDSsignatures.RowCount(), 0);
    EXPECT_EQ(f.RG->checkedId(), 2);
    f.BTNabandon->click();
    EXPECT_EQ(f.Tag, 0);
  }
  EXPECT_EQ(c.d.CDSsignatures.RowCount(), 2);
  {
    // Second opening, this time ended by ok: the signatures set aside are dropped for good and the
    // two remarks take their place.
    TFsaisieReserve f(c.d, 1);
    f.RGdepot->button(0)->setChecked(true);
    f.EscoreA->setText("1");
    f.EscoreX->setText("0");
    f.RGremarqueA->button(0)->click();
    f.RGremarqueX->button(1)->click();
    f.BTNok->click();
    EXPECT_EQ(f.Tag, 1);
  }
  EXPECT_EQ(c.d.CDSsignatures.RowCount(), 0);
  EXPECT_EQ(LireReserve(c.d, CleReserve(F, 0)).REMARQUE_X, 1);
}

// Captain A signs the reserve on the pad with the mouse: the picture shows, the remark goes; a
// second press offers "Supprimer", after which ok asks for the signature again.
TEST_F(FenetresVerso, ReserveSignedOnThePad) {
  TFsaisieReserve f(c.d, 1);
  f.show();
  f.RGremarqueA->button(0)->click();
  // Must be queued before the click below: that click opens the pad as a modal window and does not
  // return until it is closed. The timer fires inside the pad's own event loop, where it can sign
  // and close it.
  QTimer::singleShot(0, [] {
    auto* pad = qobject_cast<TFsignature*>(QApplication::activeModalWidget());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->windowTitle(), "  Signature du Capitaine A");
    // The pad is confirmed first, and the events processed, before the surface is fetched and
    // drawn on.
    QTest::mouseClick(pad->findChild<QPushButton*>("BTNconfirmer"), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* s = pad->Surface();
    // A press, a move and a release make one stroke, which is enough to count as a signature.
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, {40, 40});
    QTest::mouseMove(s, {160, 120});
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, {160, 120});
    QTest::mouseClick(pad->findChild<QPushButton*>("BTNfermer"), Qt::LeftButton);
  });
  QTest::mouseClick(f.BTNsignatureA, Qt::LeftButton);
  EXPECT_TRUE(SignatureExiste(c.d, F, 7));
  EXPECT_FALSE(f.ImageA->pixmap().isNull());
  // The picture is scaled to fit its place on the form, at most 95 pixels wide.
  EXPECT_LE(f.ImageA->pixmap().width(), 95);
  // -1 means no button checked: signing removes the remark, as a captain gives one or the other.
  EXPECT_EQ(f.RGremarqueA->checkedId(), -1);

  // The answer is prepared before the click because the question is asked and answered during it.
  // No is the button captioned "Supprimer".
  c.messages.Repondre(MsgButton::No);  // "Supprimer"
  QTest::mouseClick(f.BTNsignatureA, Qt::LeftButton);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, cp("La signature existe déjà"));
  EXPECT_FALSE(SignatureExiste(c.d, F, 7));
  EXPECT_TRUE(f.ImageA->pixmap().isNull());

  // Everything except the signature of captain A is now filled in, so ok can only stop on that
  // one.
  f.RG->button(1)->setChecked(true);
  f.RGdepot->button(0)->setChecked(true);
  f.Memo->setPlainText("Filet trop haut");
  f.Eheures->setText("20");
  f.Eminutes->setText("05");
  f.EscoreA->setText("1");
  f.EscoreX->setText("2");
  f.RGremarqueX->button(1)->click();
  f.BTNok->click();
  EXPECT_EQ(c.messages.shown.back().text, "Signature capitaineA.\r");
  EXPECT_TRUE(f.isVisible());
}

TEST_F(FenetresVerso, ListOfFourIsFilledAndClosingKeepsThem) {
  // The minute equals the slot number, so a reserve that moved would show in the list's cells.
  for (int k = 0; k < 4; ++k) {
    typeReserve r;
    r.GENRERESERVE = 1, r.HEURE = 20, r.MINUTE = k, r.NOTERESERVE = "Note " + std::to_string(k);
    EcrireReserve(c.d, r, CleReserve(F, k));
  }
  {
    TFreserves f(c.d);
    EXPECT_EQ(f.grille->item(3, 6)->text(), "Note 3");
    EXPECT_EQ(f.grille->item(3, 3)->text(), "03");
    // With four reserves held there is no slot left to offer.
    for (auto* b : f.BTN) EXPECT_TRUE(b->isHidden());
    f.BTNfermer->click();
  }
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(LireReserve(c.d, CleReserve(F, k)).NOTERESERVE, "Note " + std::to_string(k));
}

TEST_F(FenetresVerso, ListShowsOnlyTheNextSlotsButton) {
  typeReserve r;
  r.GENRERESERVE = 1, r.NOTERESERVE = "N";
  EcrireReserve(c.d, r, CleReserve(F, 0));
  TFreserves f(c.d);
  // Slot 0 is held and slot 2 would leave a gap, so only the button of slot 1 remains.
  EXPECT_TRUE(f.BTN[0]->isHidden());
  EXPECT_FALSE(f.BTN[1]->isHidden());
  EXPECT_TRUE(f.BTN[2]->isHidden());
}

TEST_F(FenetresVerso, ReportAsksOnlyWhenChangedAndAFirstSaveAddsTheBackRow) {
  {
    TFrapportJA f(c.d);  // nothing typed: closed without a question
    f.BTNfermer->click();
    EXPECT_TRUE(c.messages.shown.empty());
  }
  {
    TFrapportJA f(c.d);
    f.show();
    QTest::keyClicks(f.Memo, "Arret du match");
    // The refusal is prepared first, since Escape raises the question at once. The report is then
    // dropped and no back row is added.
    c.messages.Repondre(MsgButton::No);
    QTest::keyClick(f.Memo, Qt::Key_Escape);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, cp("Voulez-vous effectuer une sauvegarde ?"));
    EXPECT_EQ(c.d.CDSverso.RowCount(), 0);
  }
  {
    TFrapportJA f(c.d);
    f.Memo->setPlainText(QString::fromUtf8("Arrêt d'un commun accord\nscore 11-9"));
    f.BTNsauver->click();
    // Clears the messages seen so far, so that the check below concerns the closing alone.
    c.messages.shown.clear();
    f.BTNfermer->click();
    EXPECT_TRUE(c.messages.shown.empty());
  }
  EXPECT_EQ(c.d.CDSverso.RowCount(), 1);
  // Lines are stored with "\r\n" and the last one gets an ending too: "a\nb" in the box becomes
  // "a\r\nb\r\n" in the table.
  EXPECT_EQ(LireVerso(c.d, F).RAPPORTJA, cp("Arrêt d'un commun accord\r\nscore 11-9\r\n"));
  TFrapportJA f(c.d);
  // The added line ending comes back as one more "\n" in the box. It must not count as a change,
  // or closing an untouched report would ask to save.
  EXPECT_EQ(f.Memo->toPlainText(), QString::fromUtf8("Arrêt d'un commun accord\nscore 11-9\n"));
  c.messages.shown.clear();
  f.BTNfermer->click();  // the saved report reopened and left as it is
  EXPECT_TRUE(c.messages.shown.empty());
}
