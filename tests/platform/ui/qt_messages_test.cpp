/*
 * Checks the message service on real Qt windows: message boxes, one-line questions and the file
 * dialog. Construire and ConstruireFichier hand back a window without running it, so its look,
 * captions, parent and size can be read at leisure. Show, Confirmer and Demander block until the
 * window is answered, so the answer is queued on a zero timer beforehand and finds the window as
 * the active modal widget. Stored texts are code page bytes with carriage returns, while what the
 * screen shows is compared as Unicode with line feeds.
 */
#include "platform/ui/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/cp1252.h"
#include "support/saisie_clavier.h"

using namespace talvo;

namespace {

// The modal box on screen, once the event loop runs; then fn(box).
void QuandAffichee(std::function<void(QMessageBox*)> fn) {
  // Call this before the blocking Show: the timer fires inside the box's own event loop. fn is
  // copied into the timer because this function has returned by then. A failed ASSERT leaves only
  // this lambda, not the test.
  QTimer::singleShot(0, [fn] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    fn(box);
  });
}

// Captions come in the order of box.buttons(), the same order that indexDefaut counts in below.
QStringList Libelles(const QMessageBox& box) {
  QStringList l;
  for (auto* b : box.buttons()) l << b->text();
  return l;
}

Message Rouge() {
  Message m;
  m.kind = MsgKind::Warning;
  m.caption = cp("Feuille bloquée");
  m.text = cp("La feuille est bloquée, plus aucune modification n'est possible.\r\rAbandon");
  m.buttons = {MsgButton::Ok};
  // Colours are written as 0xRRGGBB: this one must come out as the pixel (255, 0, 0).
  m.style.background = 0xFF0000;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  return m;
}

}  // namespace

TEST(QtMessages, ColouredBoxLooksAsAsked) {
  QtMessageService s;
  auto box = s.Construire(Rouge());
  EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Feuille bloquée"));
  EXPECT_EQ(box->text(),
            QString::fromUtf8("La feuille est bloquée, plus aucune modification n'est possible.\n\nAbandon"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_TRUE(box->font().bold());
  ASSERT_EQ(box->buttons().size(), 1);
  EXPECT_EQ(box->buttons().front()->cursor().shape(), Qt::PointingHandCursor);

  box->show();
  // Lets the pending show, layout and paint events run before the box is grabbed as an image.
  QApplication::processEvents();
  const QImage img = box->grab().toImage();
  ASSERT_FALSE(img.isNull());
  // With TALVO_CAPTURE set to a file name, the picture is also saved there to be looked at; the
  // checks do not depend on it.
  if (const char* f = std::getenv("TALVO_CAPTURE")) img.save(f);
  EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 0, 0));
  // the text is drawn in white
  bool blanc = false;
  // The box may hold other labels, such as the one for its icon, so the message's label is found
  // by how its text begins.
  for (auto* l : box->findChildren<QLabel*>()) {
    if (!l->text().startsWith("La feuille")) continue;
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The palette tells the colour asked for, the picture the colour drawn. Smoothed letter edges
    // blend with the red, so one pure white pixel is enough.
    const QImage t = l->grab().toImage();
    for (int y = 0; y < t.height() && !blanc; ++y)
      for (int x = 0; x < t.width() && !blanc; ++x) blanc = t.pixelColor(x, y) == QColor(255, 255, 255);
  }
  EXPECT_TRUE(blanc);
}

// Captions go to buttons by position, and an empty one leaves the usual text: {"Détruire", "",
// "ignoré"} on Yes/No gives "Détruire" and "&Non", the third having no button. A default of None
// falls on the first button, and a message without buttons gets a single OK.
TEST(QtMessages, ButtonCaptionsKindsAndDefaults) {
  struct Cas {
    MsgKind kind;
    std::vector<MsgButton> boutons;
    std::vector<std::string> libelles;
    MsgButton parDefaut;
    QStringList attendus;
    QMessageBox::Icon icone;
    int indexDefaut;
  };
  const Cas cas[] = {
      {MsgKind::Confirmation,
       {MsgButton::Yes, MsgButton::No},
       {},
       MsgButton::No,
       {"&Oui", "&Non"},
       QMessageBox::Question,
       1},
      {MsgKind::Warning,
       {MsgButton::Yes, MsgButton::No},
       {cp("Détruire"), "", "ignoré"},
       MsgButton::None,
       {QString::fromUtf8("Détruire"), "&Non"},
       QMessageBox::Warning,
       0},
      {MsgKind::Error,
       {MsgButton::Abort, MsgButton::Retry, MsgButton::Ignore},
       {"1", "2", "3"},
       MsgButton::Retry,
       {"1", "2", "3"},
       QMessageBox::Critical,
       1},
      {MsgKind::Information, {}, {}, MsgButton::None, {"OK"}, QMessageBox::Information, 0},
  };
  QtMessageService s(nullptr, "TALVO");
  for (const auto& c : cas) {
    Message m;
    m.kind = c.kind;
    m.text = "x";
    m.buttons = c.boutons;
    m.defaultButton = c.parDefaut;
    m.style.buttonCaptions = c.libelles;
    auto box = s.Construire(m);
    EXPECT_EQ(box->windowTitle(), "TALVO");
    EXPECT_EQ(box->icon(), c.icone);
    const QStringList l = Libelles(*box);
    EXPECT_EQ(l, c.attendus);
    // Stops here when the counts differ, because at(indexDefaut) below needs that button to exist.
    ASSERT_EQ(l.size(), c.attendus.size());
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->buttons().at(c.indexDefaut))
        << l.join(",").toStdString();
  }
}

TEST(QtMessages, ShowReturnsTheButtonPressedOrTheClosingAnswer) {
  QtMessageService s;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Déblocage recto ");
  m.buttons = {MsgButton::Abort, MsgButton::Retry, MsgButton::Ignore};
  m.style.buttonCaptions = {cp("Détruire"), "Modifier", "Abandonner"};
  // The button is looked up by its replaced caption, yet the answer is the MsgButton at the same
  // position: "Modifier" is second, so Retry.
  QuandAffichee([](QMessageBox* box) {
    for (auto* b : box->buttons())
      if (b->text() == "Modifier") b->click();
  });
  EXPECT_EQ(s.Show(m), MsgButton::Retry);

  m.buttons = {MsgButton::Yes, MsgButton::No};
  // The same message is used again, and the three old captions would otherwise be put on Yes and
  // No.
  m.style.buttonCaptions.clear();
  // No closing answer is set in the message, so the cross takes the refusing button: No here,
  // Cancel for the Ok/Cancel pair below.
  QuandAffichee([](QMessageBox* box) { box->close(); });
  EXPECT_EQ(s.Show(m), MsgButton::No);

  m.buttons = {MsgButton::Ok, MsgButton::Cancel};
  QuandAffichee([](QMessageBox* box) { box->reject(); });
  EXPECT_EQ(s.Show(m), MsgButton::Cancel);

  QuandAffichee([](QMessageBox* box) { box->buttons().front()->click(); });
  EXPECT_TRUE(s.Confirmer(cp("Voulez-vous continuer ?")));
}

TEST(QtMessages, TexteEcranTurnsCarriageReturnsIntoLines) {
  // A lone \r and the pair \r\n each give one line feed, and the bytes E9 and 80 are é and € in
  // code page 1252.
  EXPECT_EQ(TexteEcran("a\rb\r\nc\xE9\x80"), QString::fromUtf8("a\nb\ncé€"));
}

TEST(QtMessages, TextQuestionInAnInputBoxInsideTheGuard) {
  QtMessageService s;
  int gardes = 0;
  // The guard receives the work as a function and has to call it. Counting its calls shows that
  // each of the two questions passes through it once, whether accepted or not.
  s.DefinirFenetre(nullptr, [&](const std::function<void()>& f) {
    ++gardes;
    f();
  });
  for (const bool accepter : {true, false}) {
    QString titre, invite, propose;
    QTimer::singleShot(0, [&] {
      auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(boite, nullptr);
      titre = boite->windowTitle();
      invite = boite->labelText();
      propose = boite->textValue();
      // Typed in both passes: the rejected one must still give nullopt, not this text and not the
      // proposed "3".
      boite->setTextValue(QString::fromUtf8("Équipe 2"));
      accepter ? boite->accept() : boite->reject();
    });
    const auto r = s.Demander(cp("Points partie"), cp("Quelle est la valeur\rd'une victoire?"), "3");
    EXPECT_EQ(titre, "Points partie");
    EXPECT_EQ(invite, QString::fromUtf8("Quelle est la valeur\nd'une victoire?"));
    EXPECT_EQ(propose, "3");
    if (accepter)
      EXPECT_EQ(r, std::optional<std::string>(cp("Équipe 2")));
    else
      EXPECT_EQ(r, std::nullopt);
  }
  EXPECT_EQ(gardes, 2);
}

// The text asked (a tab's name...) takes nothing the code page cannot hold: an emoji pasted is
// refused with a sentence and the answer is what the box kept.
TEST(QtMessages, AskedTextRefusesAnEmojiWithASentence) {
  QtMessageService s;
  QString texte, avertissement;
  QTimer::singleShot(0, [&] {
    auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    auto* e = boite->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    // The selection makes the typing replace the proposed "Équipe 1" instead of adding to it.
    e->selectAll();
    talvo::test::Taper(e, QString::fromUtf8("Équipe 3 "));
    e->insert(QString::fromUtf8("🏓"));
    // Read right after the insertion: the emoji must already be gone, while the text typed before
    // it stays.
    texte = e->text();
    // the sentence comes once the box has undone the paste
    QTimer::singleShot(0, [&, boite] {
      // The warning opens over the question box and is then the active modal widget. It has to be
      // accepted before the question box can be. If it never opens, avertissement stays empty and
      // the check below fails.
      if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        avertissement = m->text();
        m->accept();
      }
      boite->accept();
    });
  });
  const auto r = s.Demander({}, cp("Nom de l'onglet"), cp("Équipe 1"));
  EXPECT_EQ(texte, QString::fromUtf8("Équipe 3 "));
  EXPECT_TRUE(avertissement.startsWith(QString::fromUtf8("Ce caractère ne peut pas être enregistré")))
      << avertissement.toStdString();
  EXPECT_EQ(r, std::optional<std::string>(cp("Équipe 3 ")));
}

TEST(QtMessages, OpenFileDialogShowsTheFolderAndTheFilter) {
  QtMessageService s;
  // The filter comes as a label, a bar and patterns parted by semicolons. Qt wants the patterns in
  // brackets with spaces, so "|*.kprm;*.kpap" becomes "(*.kprm *.kpap)".
  const auto boite = s.ConstruireFichier({ModeFichier::Ouvrir, cp(" Ouverture d'un fichier PAPMR."), "/tmp",
                                          "Fichiers papMR |*.kprm;*.kpap", ""});
  EXPECT_EQ(boite->windowTitle(), " Ouverture d'un fichier PAPMR.");
  EXPECT_EQ(boite->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(boite->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(boite->nameFilters(), QStringList{"Fichiers papMR (*.kprm *.kpap)"});
  EXPECT_EQ(boite->directory().absolutePath(), "/tmp");
}

TEST(QtMessages, BoxOpensOverTheMainWindowAndCentredOnIt) {
  QMainWindow principale;
  principale.setGeometry(40, 50, 360, 260);
  principale.show();
  QApplication::processEvents();
  // Construire is given no parent here, and the test expects it to find the main window by itself,
  // so that window is made the active one first.
  principale.activateWindow();
  QtMessageService s;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.caption = cp("Tour ou journée");
  m.text = cp("Choix par défaut\r");
  m.buttons = {MsgButton::Yes, MsgButton::No};
  m.style.buttonCaptions = {"Tour", cp("Journée")};
  auto box = s.Construire(m);
  EXPECT_EQ(box->parentWidget(), &principale);
  box->show();
  QApplication::processEvents();
  // Two pixels of slack, x and y together, absorb the rounding of centres when sizes are odd.
  const QPoint ecart = box->frameGeometry().center() - principale.frameGeometry().center();
  EXPECT_LE(ecart.manhattanLength(), 2) << ecart.x() << " " << ecart.y();
  box->hide();

  // a modal window open over the main window owns the box, still centred on the main window
  QDialog equipe(&principale);
  // Placed well off the main window's centre: without frames the centres are (219, 179) and (399,
  // 349), 350 pixels apart by this measure. A box centred on the dialog would therefore fail the
  // last check.
  equipe.setGeometry(300, 300, 200, 100);
  equipe.setModal(true);
  equipe.show();
  QApplication::processEvents();
  // The owner expected below is the active modal window, so the dialog must really be that before
  // the box is built.
  ASSERT_EQ(QApplication::activeModalWidget(), &equipe);
  auto autre = s.Construire(m);
  EXPECT_EQ(autre->parentWidget(), &equipe);
  autre->show();
  QApplication::processEvents();
  EXPECT_LE((autre->frameGeometry().center() - principale.frameGeometry().center()).manhattanLength(), 2);
}

TEST(QtMessages, TheWholeCaptionFitsAboveAShortText) {
  QtMessageService s;
  struct Cas {
    const char* legende;
    const char* texte;
  };
  for (const Cas& c : {Cas{"Boutons de la barre de menu", ""}, Cas{"Tour ou journée", "Choix par défaut\r"},
                       Cas{"Duplication de la feuille ", "1"}}) {
    Message m;
    m.caption = cp(c.legende);
    m.text = cp(c.texte);
    m.buttons = {MsgButton::Yes, MsgButton::No};
    auto box = s.Construire(m);
    box->show();
    QApplication::processEvents();
    // The caption is measured in the font Qt uses for sub-window title bars. The box must be at
    // least 100 pixels wider than that, even when its text is empty or one character long.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GE(box->width(), fm.horizontalAdvance(box->windowTitle()) + 100) << c.legende;
    EXPECT_LE(box->width(), 1366);
    box->hide();
  }
  // a question box too: the blocks kept for a new tournament table
  QString titre;
  int largeur = 0;
  // Title and width are copied while the box is open. Had it never opened, titre would stay empty
  // and largeur 0, and the checks would fail. The answer itself does not matter, so the box is
  // rejected.
  QTimer::singleShot(0, [&] {
    auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    titre = boite->windowTitle();
    largeur = boite->width();
    boite->reject();
  });
  s.Demander(
      cp("Création d'un nouveau tableau"),
      cp("0 - ne rien conserver\r1 - conserver cadre JA\r2 - conserver cadre rencontre\r3 - conserver les 2 "
         "cadres\r\rVotre choix ? (de 0 à 3)"),
      "1");
  EXPECT_EQ(titre, QString::fromUtf8("Création d'un nouveau tableau"));
  EXPECT_GE(largeur,
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titre) + 100);
}
