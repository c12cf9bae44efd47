/*
 * Runs real Qt windows through Escape and close requests, and checks that both end in the window's
 * own way out. FermerCommeBouton ties them to a button, FermerPar to a callback, and a message box
 * turns them into its closing answer. Modal windows block in exec() or Show(), so their tests
 * queue the user's action on a timer first and read the result once the call returns. The other
 * tests show the window and act on it directly.
 */
#include "platform/ui/fermeture_fenetre.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"

using namespace talvo;

namespace {

// sendEvent runs the handlers before it returns, so the effect can be checked on the next line. It
// goes straight to w, whether or not w has the focus.
void Echap(QWidget* w) {
  QKeyEvent bas(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &bas);
}

// A dialog that, like several windows of the program, ignores the usual reject and is left by its
// abandon button only; the abandon can be told to stay.
class Fenetre : public QDialog {
 public:
  Fenetre() {
    auto* v = new QVBoxLayout(this);
    champ = new QLineEdit(this);
    v->addWidget(champ);
    abandon = new QPushButton("   abandon", this);
    v->addWidget(abandon);
    connect(abandon, &QPushButton::clicked, this, [this] {
      ++abandons;
      // 7 is neither Accepted (1) nor Rejected (0), so exec() returning 7 proves that the window
      // was left through this button.
      if (!rester) done(7);
    });
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The flags set just above leave the closing cross out; the first test expects
    // WindowCloseButtonHint to be there after this call.
    FermerCommeBouton(*this, *abandon);
  }
  void reject() override {}
  QLineEdit* champ;
  QPushButton* abandon;
  int abandons = 0;
  bool rester = false;
};

enum class Sortie { Echap, EchapDansUnChamp, Croix };

}  // namespace

TEST(FermetureFenetre, EscapeAndTheCloseRequestRunTheAbandonOnce) {
  for (Sortie s : {Sortie::Echap, Sortie::EchapDansUnChamp, Sortie::Croix}) {
    Fenetre f;
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    int resultat = -1;
    // Queued before exec(), which blocks: the action runs once the dialog's own event loop turns.
    QTimer::singleShot(0, &f, [&] {
      if (s == Sortie::Echap) Echap(&f);
      if (s == Sortie::EchapDansUnChamp) {
        f.champ->setFocus();
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.champ, &bas);
      }
      if (s == Sortie::Croix) f.close();
    });
    // 99 differs from the expected 7, so a dialog that had to be forced shut fails the test
    // instead of hanging it. With f as context, the timer dies with the window.
    QTimer::singleShot(2000, &f, [&] { f.done(99); });  // a way out when the test fails
    resultat = f.exec();
    EXPECT_EQ(resultat, 7) << static_cast<int>(s);
    EXPECT_EQ(f.abandons, 1) << static_cast<int>(s);
    EXPECT_FALSE(f.isVisible());
  }
}

TEST(FermetureFenetre, AnAbandonThatStaysKeepsTheWindowAndADisabledOneDoesNothing) {
  Fenetre f;
  f.show();
  f.rester = true;
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.abandons, 1);
  // A disabled button ignores click(), so neither Escape nor close() reaches the abandon: the
  // count stays at 1 and the window stays open.
  f.abandon->setEnabled(false);
  Echap(&f);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.abandons, 1);
}

TEST(FermetureFenetre, APlainWindowIsHiddenByItsClose) {
  QWidget w(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  int fermetures = 0;
  FermerPar(w, [&] {
    ++fermetures;
    w.hide();
  });
  w.show();
  // Escape and close() each run the callback once, hence 2 at the end. The window is shown again
  // in between because the first call hid it.
  Echap(&w);
  EXPECT_FALSE(w.isVisible());
  w.show();
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(fermetures, 2);
}

// What Échap and the closing cross of a message box give, as the message says.
TEST(FermetureFenetre, MessageBoxGivesItsClosingAnswer) {
  struct Cas {
    std::vector<MsgButton> boutons;
    // Without a value the service chooses, and Yes/No gives No. An explicit None is an answer of
    // its own: the same two buttons then give None.
    std::optional<MsgButton> fermeture;
    bool croix;
    MsgButton attendu;
  };
  const Cas cas[] = {
      {{MsgButton::Yes, MsgButton::No}, std::nullopt, false, MsgButton::No},
      {{MsgButton::Yes, MsgButton::No}, MsgButton::None, false, MsgButton::None},
      {{MsgButton::Yes, MsgButton::No}, MsgButton::None, true, MsgButton::None},
      {{MsgButton::Yes, MsgButton::Retry, MsgButton::Ignore, MsgButton::Abort},
       MsgButton::Abort,
       false,
       MsgButton::Abort},
      {{MsgButton::Yes, MsgButton::Retry, MsgButton::Ignore, MsgButton::Abort},
       MsgButton::Abort,
       true,
       MsgButton::Abort},
  };
  for (const Cas& c : cas) {
    QtMessageService s;
    Message m;
    m.kind = MsgKind::Confirmation;
    m.text = cp("Choix par défaut\r");
    m.buttons = c.boutons;
    m.fermeture = c.fermeture;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (c.croix)
        box->close();
      else
        Echap(box);
      if (box->isVisible()) box->done(0);  // a way out when the test fails
    });
    EXPECT_EQ(s.Show(m), c.attendu) << c.boutons.size() << c.croix;
  }
}
