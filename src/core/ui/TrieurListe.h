#pragma once
// Column sorter of a report-style list (QTreeWidget): a click on a column heading sorts the items by
// that column, a second click reverses the order. The item's image index is kept in the data role
// RoleIndexImage of column 0.
#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

constexpr int RoleIndexImage = Qt::UserRole + 71;

struct EtatTriListe {
  int colonne = -2;   // -2 before the first click, -1 for the image column
  int direction = 1;  // 1 ascending, -1 descending
};

// Compare rules of the sorter (ModeTriListe):
// 0 sheet lists, 1 refereeing plan, 3 referee base, any other value texts only. Texts compare by
// character codes, except whole numbers: they come first, by value.
// Negative, 0 or positive as item 1 sorts before, with or after item 2.
int ComparerElementsListe(const QTreeWidgetItem& item1, const QTreeWidgetItem& item2,
                          const EtatTriListe& etat, int ModeTriListe);

class TListViewSortOnClick {
 public:
  // Attaches the sorter to the list; a click on colonneImage sorts by the items' images.
  TListViewSortOnClick(QTreeWidget* liste, int colonneImage);
  // Detaches it; the list's other click handlers stay.
  ~TListViewSortOnClick();
  TListViewSortOnClick(const TListViewSortOnClick&) = delete;
  TListViewSortOnClick& operator=(const TListViewSortOnClick&) = delete;

  // The column-click handler installed on the list.
  void newColumnClick(int colonne);

  int ModeTriListe = 0;                         // set by the window that owns the sorter
  std::function<void(int)> AncienGestionnaire;  // called after each sort, when set
  const EtatTriListe& Etat() const { return etat_; }

 private:
  QPointer<QTreeWidget> liste_;
  int colonneImage_;
  EtatTriListe etat_;
  QMetaObject::Connection connexion_;
};
