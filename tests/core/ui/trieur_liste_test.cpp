/*
 * Drives TListViewSortOnClick on a QTreeWidget, both through the header's sectionClicked signal
 * and by calling newColumnClick directly, then reads the rows back in their new order.
 * ModeTriListe and the column together choose the comparison: text, number, number with bonus or
 * image index. ComparerElementsListe is also tested alone, on items that belong to no list.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <memory>

#include "core/ui/TrieurListe.h"

namespace {

// A list of ten columns filled row by row, each row with its image index.
class TrieurListe : public ::testing::Test {
 protected:
  void Remplir(const std::vector<std::pair<QStringList, int>>& lignes) {
    liste.setColumnCount(10);
    for (const auto& [textes, image] : lignes) {
      // Building the item with the list as parent appends it and gives the list its ownership, so
      // nothing deletes it here.
      auto* it = new QTreeWidgetItem(&liste, textes);
      it->setData(0, RoleIndexImage, image);
    }
  }
  QStringList Colonne(int c) const {
    QStringList r;
    for (int i = 0; i < liste.topLevelItemCount(); ++i) r << liste.topLevelItem(i)->text(c);
    return r;
  }
  QTreeWidget liste;
};

TEST_F(TrieurListe, ClicsSurLesEntetes) {
  Remplir({{{"b", "1", "y", "x"}, 2}, {{"a", "3", "x", "z"}, 1}, {{"c", "2", "z", "y"}, 0}});
  TListViewSortOnClick t(&liste, 0);
  t.ModeTriListe = 7;  // every column as text
  std::vector<int> anciens;
  t.AncienGestionnaire = [&](int c) { anciens.push_back(c); };
  // Before a click the column is -2, because -1 already stands for the image column.
  EXPECT_EQ(t.Etat().colonne, -2);

  // Emitting the header's signal takes the same path as a user's click, so the connection is
  // tested too.
  emit liste.header()->sectionClicked(2);
  EXPECT_EQ(Colonne(2), (QStringList{"x", "y", "z"}));
  // A second click on the same column reverses the direction; a click on another column starts
  // again in ascending order.
  emit liste.header()->sectionClicked(2);
  EXPECT_EQ(Colonne(2), (QStringList{"z", "y", "x"}));
  EXPECT_EQ(t.Etat().direction, -1);
  emit liste.header()->sectionClicked(3);
  EXPECT_EQ(Colonne(3), (QStringList{"x", "y", "z"}));
  EXPECT_EQ(t.Etat().direction, 1);
  emit liste.header()->sectionClicked(0);  // the image column
  EXPECT_EQ(t.Etat().colonne, -1);
  // The image indexes are b 2, a 1 and c 0, so ascending order gives c, a, b.
  EXPECT_EQ(Colonne(0), (QStringList{"c", "a", "b"}));
  // The earlier handler still gets every click, with the raw section number: 0 for the image
  // column, not -1.
  EXPECT_EQ(anciens, (std::vector<int>{2, 2, 3, 0}));
}

TEST_F(TrieurListe, DetacheALaDestruction) {
  Remplir({{{"b", "2"}, 0}, {{"a", "1"}, 0}});
  auto t = std::make_unique<TListViewSortOnClick>(&liste, 0);
  t.reset();
  // With the sorter destroyed the click must do nothing: a sort on column 1 would have put "a"
  // first.
  emit liste.header()->sectionClicked(1);
  EXPECT_EQ(Colonne(0), (QStringList{"b", "a"}));
}

// One rule: the values go in unsorted, and one click on a new sorter must give the expected order.
struct Cas {
  int mode;
  int colonne;
  QStringList valeurs;  // in column `colonne`
  QStringList attendu;  // ascending order
};

TEST_F(TrieurListe, ReglesParMode) {
  // Whole numbers come first, by value, and other texts follow by character codes: 2, 9, 10, then
  // 1a, 9a. A bonus only breaks a tie, so 12+3 falls between 12 and 13. In mode 1, column 1, "x"
  // sorts ahead of 9.
  const Cas cas[] = {
      {0, 1, {"13", "12+3", "12", "9"}, {"9", "12", "12+3", "13"}},  // number with bonus
      {0, 3, {"b", "B", "a"}, {"B", "a", "b"}},                      // text, by codes
      {1, 1, {"10", "9", "x"}, {"x", "9", "10"}},                    // number
      {1, 7, {"10b", "9b"}, {"10b", "9b"}},                          // text
      {3, 1, {"10", "9"}, {"9", "10"}},
      {3, 2, {"10b", "9b"}, {"10b", "9b"}},
      {5, 1, {"10b", "9b"}, {"10b", "9b"}},
      // whole numbers in a text column by their values
      {0, 4, {"10", "14", "5", "20", "18"}, {"5", "10", "14", "18", "20"}},
      {0, 3, {"2", "10", "1"}, {"1", "2", "10"}},
      {1, 7, {"10", "9a", "9", "2", "1a"}, {"2", "9", "10", "1a", "9a"}},
      {5, 1, {"100", "25", "3"}, {"3", "25", "100"}},
      // the sheet list's counts, codes and texts
      {0, 2, {"4", "2(+2)", "3", "2"}, {"2", "2(+2)", "3", "4"}},
      {0, 8, {"8009", "205", "4014"}, {"205", "4014", "8009"}},
      {0, 5, {"AX-BY", "AY-BX", "A-B"}, {"A-B", "AX-BY", "AY-BX"}},
      {0, 7, {"N", "L08", "D75", "L07"}, {"D75", "L07", "L08", "N"}},
      {0, 1, {"II.5", "I.203.2.1", "I.9"}, {"I.203.2.1", "I.9", "II.5"}},
  };
  for (const Cas& c : cas) {
    liste.clear();
    for (const QString& v : c.valeurs) {
      QStringList textes{"", "", "", "", "", "", "", "", "", ""};
      textes[c.colonne] = v;
      new QTreeWidgetItem(&liste, textes);
    }
    // A new sorter for each case has no earlier column, so the single call below sorts in
    // ascending order.
    TListViewSortOnClick t(&liste, 0);
    t.ModeTriListe = c.mode;
    t.newColumnClick(c.colonne);
    EXPECT_EQ(Colonne(c.colonne), c.attendu) << c.mode << " " << c.colonne;
  }
}

// Column 2 is equal in both items, and so is column 3; column 4, A against B, decides. Direction
// -1 turns the result round.
TEST(ComparerElementsListe, TexteSuiviDesColonnes3Et4EnMode3) {
  QTreeWidgetItem a(QStringList{"", "", "Dupont", "Jean", "A"});
  QTreeWidgetItem b(QStringList{"", "", "Dupont", "Jean", "B"});
  EXPECT_LT(ComparerElementsListe(a, b, {2, 1}, 3), 0);
  EXPECT_GT(ComparerElementsListe(a, b, {2, -1}, 3), 0);
  EXPECT_EQ(ComparerElementsListe(a, b, {2, 1}, 0), 0);  // mode 0: column 2 as a number, both 0
  a.setData(0, RoleIndexImage, 3);
  b.setData(0, RoleIndexImage, 1);
  EXPECT_GT(ComparerElementsListe(a, b, {-1, 1}, 0), 0);
}

}  // namespace
