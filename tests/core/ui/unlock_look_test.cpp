// The unlock dialogs of a signed sheet as the user sees them, through the windows' message service.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

#include "core/signatures_feuille.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

using namespace talvo;
using namespace talvo::test;

namespace {

// The order of the members matters: d is built from racine and messages, so both must be declared
// before it. They are also destroyed after it.
struct Magasin {
  TempRoot racine;
  QtMessageService messages;
  TDATA d{racine.path(), messages};
  Magasin() {
    CreerTablesClasseur(d);
    FeuilleBuilder(d).Feuille(6, 4014);
    // Sheet 6 gets the signature codes 1 to 6, hence the six rows that the tests count from.
    for (int code = 1; code <= 6; ++code) AjouterSignature(d, 6, code);
  }
};

// Once the dialog is up, press the button with that caption (empty: close the window).
void Appuyer(const QString& libelle) {
  // Must be called before the function that opens the dialog. That function blocks in the dialog's
  // own event loop, and the zero timer fires there.
  QTimer::singleShot(0, [libelle] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (libelle.isEmpty()) {
      box->reject();
      return;
    }
    for (auto* b : box->buttons())
      if (b->text() == libelle) return b->click();
    ADD_FAILURE() << "no button " << libelle.toStdString();
    // Without this the dialog would stay open and the test would hang instead of failing.
    box->reject();
  });
}

TEST(DeblocageSignature, RougeTexteBlancGrasMainSurLesBoutons) {
  QtMessageService s;
  // Construire returns the box without running it, so its texts and buttons can be read with no
  // event loop.
  auto box = s.Construire(MessageDeblocageSignature(3));
  EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Déblocage signature "));
  EXPECT_EQ(box->text(),
            QString::fromUtf8("ATTENTION !\n\nle capitaine X a signé (recto), voulez-vous détruire ou "
                              "modifier  cette signature\n\nSi la signature figure au verso, la "
                              "même action y sera appliquée\n"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_TRUE(box->font().bold());
  QStringList libelles;
  for (auto* b : box->buttons()) {
    libelles << b->text();
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(libelles, (QStringList{QString::fromUtf8("Détruire"), "Modifier", "Abandonner"}));

  box->show();
  // Lets Qt handle the events of show() before the window is grabbed.
  QApplication::processEvents();
  const QImage img = box->grab().toImage();
  ASSERT_FALSE(img.isNull());
  // Setting TALVO_CAPTURE to a file name keeps the picture for a look by eye; the checks don't
  // depend on it.
  if (const char* f = std::getenv("TALVO_CAPTURE")) img.save(f);
  // Both points lie two pixels inside the border, to hit the background rather than text or a
  // button.
  EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() / 2), QColor(255, 0, 0));
}

TEST(DeblocageSignature, LeBoutonPresseDecide) {
  struct Cas {
    const char* libelle;  // empty: the window closed
    bool resultat;
    int restent;
  };
  // Releasing signature 2 also removes signature 5, so 6 rows become 4. "Modifier" and "Détruire"
  // remove the same rows and differ only in the returned value; giving up or closing the window
  // keeps all six.
  const Cas cas[] = {{"Modifier", true, 4}, {"Détruire", false, 4}, {"Abandonner", false, 6}, {"", false, 6}};
  for (const Cas& k : cas) {
    // A new store for each case, because two of the answers delete rows.
    Magasin m;
    Appuyer(QString::fromUtf8(k.libelle));
    EXPECT_EQ(DebloquerSignature(m.d, 2), k.resultat) << k.libelle;
    EXPECT_EQ(m.d.CDSsignatures.RowCount(), k.restent) << k.libelle;
    EXPECT_EQ(SignatureExiste(m.d, 6, 5), k.restent == 6) << k.libelle;
  }
}

TEST(DeblocageSignature, FermerLeDialogueDuRectoNeDetruitRien) {
  Magasin m;
  Appuyer("");
  EXPECT_FALSE(DebloquerRecto(m.d));
  EXPECT_TRUE(CapitainesOntSigneRecto(m.d));
  // The first timer has already fired, so the second dialog needs its own. The caption carries the
  // "&" since text() returns the mnemonic mark as well.
  Appuyer("&Oui");
  EXPECT_TRUE(DebloquerRecto(m.d));
  EXPECT_FALSE(CapitainesOntSigneRecto(m.d));
  // Signature 1 is still there: releasing the recto takes away the captains' signatures, not the
  // whole sheet's.
  EXPECT_TRUE(SignatureExiste(m.d, 6, 1));
}

}  // namespace
