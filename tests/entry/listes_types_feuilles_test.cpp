// How the sheet-type lists look: readable selected rows, counts sorted by value, every column shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <map>

#include "core/ui/TrieurListe.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;

// The weights add up to 1000, so a grey keeps its own value and the result stays within 0 to 255.
// Pure red gives 255 * 299 / 1000 = 76.
int Luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Pixels of the cell (borders left out) that stand clearly apart from its most common colour: the
// drawn text.
int PixelsDuTexte(QTreeWidget* l, QTreeWidgetItem* item, int colonne) {
  // The cell must be scrolled into view and the pending paint events handled before the grab, or
  // the picture would show an earlier state.
  l->scrollTo(l->indexFromItem(item, colonne));
  QApplication::processEvents();
  const QImage img = l->viewport()->grab().toImage();
  // Clipping to the picture keeps the pixel reads below within bounds when the cell sticks out of
  // the viewport.
  const QRect cellule =
      l->visualRect(l->indexFromItem(item, colonne)).adjusted(3, 3, -3, -3).intersected(img.rect());
  std::map<QRgb, int> frequences;
  for (int y = cellule.top(); y <= cellule.bottom(); ++y)
    for (int x = cellule.left(); x <= cellule.right(); ++x) ++frequences[img.pixel(x, y)];
  QRgb fond = 0;
  // Starting at -1 makes the first colour count at once; on a tie the colour met first stays, as
  // the comparison is strict.
  int plus = -1;
  for (const auto& [c, n] : frequences)
    if (n > plus) fond = c, plus = n;
  // Each pixel more than 90 levels away from the background adds 1. On white (255) a pixel counts
  // when its luminance is below 165, so text too close to its background gives 0 even if the hue
  // differs.
  int texte = 0;
  for (int y = cellule.top(); y <= cellule.bottom(); ++y)
    for (int x = cellule.left(); x <= cellule.right(); ++x)
      texte += std::abs(Luminance(img.pixel(x, y)) - Luminance(fond)) > 90;
  return texte;
}

QPoint CentreEntete(QTreeWidget* l, int colonne) {
  QHeaderView* h = l->header();
  // Uses viewport coordinates, as mouseClick needs: a section starting at 100 and 60 wide is
  // clicked at x = 130.
  return {h->sectionViewportPosition(colonne) + h->sectionSize(colonne) / 2, h->height() / 2};
}

struct ListesTypes : ::testing::Test {
  Classeur c;
};

TEST_F(ListesTypes, TheChosenRowStaysReadableAlsoAfterASort) {
  TFfeuillesNationales nationales(c.d);
  nationales.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&nationales));
  QTreeWidget* l = nationales.lvMessages;
  ASSERT_GT(l->topLevelItemCount(), 3);
  // The item pointer follows the row through the sort, whereas the index 2 would then designate
  // another row.
  QTreeWidgetItem* item = l->topLevelItem(2);
  // Measured before the selection to prove that the count does find text in this cell.
  const int avant = PixelsDuTexte(l, item, 8);
  ASSERT_GT(avant, 10);  // the code is drawn on an unselected row

  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  ASSERT_TRUE(item->isSelected());
  for (int col : {1, 4, 8}) EXPECT_GT(PixelsDuTexte(l, item, col), 10) << "selected, column " << col;

  QTest::mouseClick(l->header()->viewport(), Qt::LeftButton, {}, CentreEntete(l, 4));
  ASSERT_EQ(l->currentItem(), item);
  for (int col : {1, 4, 8}) EXPECT_GT(PixelsDuTexte(l, item, col), 10) << "after the sort, column " << col;
  // Optional picture for a person to look at: the variable holds the file name, and without it
  // nothing is saved.
  if (const char* f = std::getenv("TALVO_CAPTURE")) nationales.grab().save(f);

  // another window takes the focus: the chosen row is still shown
  QWidget autre;
  autre.show();
  autre.activateWindow();
  QApplication::processEvents();
  EXPECT_GT(PixelsDuTexte(l, item, 8), 10) << "window not active";
}

// A picker shown again keeps its rows in the order the user last gave them.
TEST_F(ListesTypes, APickerShownAgainKeepsItsSortOrder) {
  QWidget parent;
  PickersTypesFeuilles pickers(c.d, &parent);
  std::vector<QString> premiers;
  for (int fois = 0; fois < 2; ++fois) {
    // Queued before Choisir because that call blocks while the picker is open; the timer then
    // fires inside the picker's own event loop.
    QTimer::singleShot(0, [&, fois] {
      auto* f = qobject_cast<ListeTypesFeuilles*>(QApplication::activeModalWidget());
      if (!f) {
        ADD_FAILURE() << "no picker shown";
        return;
      }
      QTreeWidget* l = f->lvMessages;
      // Sorts only on the first showing: one click gives ascending codes, the second descending.
      // The second showing just reads the order it finds.
      if (fois == 0)
        for (int clic = 0; clic < 2; ++clic) emit l->header()->sectionClicked(8);  // codes, descending
      premiers.push_back(l->topLevelItem(0)->text(8));
      // Closes the picker so that Choisir can return; the 0 given here is the result expected
      // below.
      f->done(0);
    });
    EXPECT_EQ(pickers.Choisir(false), 0);
  }
  ASSERT_EQ(premiers.size(), 2u);
  // A new window shows the unsorted order. Were its first row the same, finding equal rows in both
  // showings would prove nothing.
  TFfeuillesLocales neuve(c.d);
  EXPECT_NE(premiers[0], neuve.lvMessages->topLevelItem(0)->text(8));  // the sort changed the order
  EXPECT_EQ(premiers[1], premiers[0]);
}

TEST_F(ListesTypes, CountsSortByValueBothWays) {
  TFfeuillesLocales locales(c.d);
  locales.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&locales));
  QTreeWidget* l = locales.lvMessages;
  for (int col : {3, 4, 8}) {
    // The first click on a column sorts upwards (1), the next one downwards (-1).
    for (int sens : {1, -1}) {
      QTest::mouseClick(l->header()->viewport(), Qt::LeftButton, {}, CentreEntete(l, col));
      EXPECT_EQ(locales.Trieur()->Etat().direction, sens);
      for (int i = 1; i < l->topLevelItemCount(); ++i) {
        const int a = l->topLevelItem(i - 1)->text(col).toInt(), b = l->topLevelItem(i)->text(col).toInt();
        // Multiplying by the direction lets one test serve both ways: going down, 10 then 9
        // becomes -10 <= -9. Comparing numbers matters, since as text "10" would come before "9".
        EXPECT_LE(a * sens, b * sens) << "column " << col << " row " << i;
      }
    }
  }
}

// Every column is on screen with its whole texts: counts and codes on one line, the game order and
// the particularities wrapped inside their column when the screen is narrower than the list.
TEST_F(ListesTypes, BothListsShowEveryColumnWholeAndFitTheScreen) {
  TFfeuillesNationales nationales(c.d);
  TFfeuillesLocales locales(c.d);
  for (ListeTypesFeuilles* f :
       {static_cast<ListeTypesFeuilles*>(&nationales), static_cast<ListeTypesFeuilles*>(&locales)}) {
    const std::string nom = f->windowTitle().toStdString();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    QTreeWidget* l = f->lvMessages;
    EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0)
        << nom << ": a column is off the list " << l->viewport()->width() << " " << l->header()->length();
    // Space lost to the left and right of the text in a cell; the wrapped text must fit in what
    // remains.
    const int marges = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
    // Adds up the width each column would take with no text wrapped, for the window size check at
    // the end.
    int naturel = 0;
    for (int col = 0; col < l->columnCount(); ++col) {
      const int largeur = l->header()->sectionSize(col);
      int besoin = l->header()->sectionSizeHint(col);
      for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = l->topLevelItem(i);
        const QModelIndex index = l->indexFromItem(it, col);
        if (col == 5 || col == 6) {
          // The huge height leaves the text free to wrap as often as needed, so the result is the
          // real height at this column width.
          const QRect texte = l->fontMetrics().boundingRect(QRect(0, 0, largeur - marges, 100000),
                                                            Qt::TextWordWrap, it->text(col));
          EXPECT_LE(texte.width(), largeur - marges) << nom << " row " << i << " column " << col;
          EXPECT_LE(texte.height(), l->visualRect(index).height())
              << nom << " row " << i << " column " << col;
          // For the two wrapping columns this one-line width may exceed the section; it is not
          // compared with it and only feeds the total.
          besoin = std::max(besoin, l->fontMetrics().horizontalAdvance(it->text(col)) + marges);
        } else {
          besoin = std::max(besoin, l->sizeHintForIndex(index).width());
        }
      }
      if (col != 5 && col != 6) {
        EXPECT_GE(largeur, besoin) << nom << " column " << col;
      }
      naturel += besoin;
    }
    // restored from maximised, the window is as wide as the list needs, within the screen
    const QSize taille = f->sizeHint();
    const QSize ecran = f->screen()->availableGeometry().size();
    // A list needing 1200 on a screen 1920 wide must ask for 1200 to 1366; on a screen 1024 wide,
    // exactly 1024.
    EXPECT_GE(taille.width(), std::min(naturel, ecran.width())) << nom;
    EXPECT_LE(taille.width(), std::min(1366, ecran.width())) << nom;
    EXPECT_LE(taille.height(), std::min(768, ecran.height())) << nom;
    f->hide();
  }
}

TEST_F(ListesTypes, FrontWindowShowsItsCaptionAndText) {
  TFfeuillesNationales nationales(c.d);
  TFfeuillesLocales locales(c.d);
  TFchoixTypeFeuille front(nationales, locales);
  front.PNrencontre->setText("Construction d'un PAPMR");
  front.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
  // Widths are measured with the window's own font, so the checks adapt to the font in use instead
  // of relying on fixed text widths.
  const QFontMetrics fm(front.font());
  EXPECT_GE(front.width(), fm.horizontalAdvance(front.windowTitle()) + 80);
  EXPECT_GE(front.width(), fm.horizontalAdvance(QString::fromUtf8(
                               "Sélectionnez votre feuille en cliquant sur le bouton ci-dessus")));
  EXPECT_LE(front.width(), 1366);
  EXPECT_LE(front.height(), 768);
}

}  // namespace
