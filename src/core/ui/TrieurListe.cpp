/*
 * Sorts the top-level items of a list when a column heading is clicked. The click updates the
 * column and direction, then the items are taken out, sorted with the rules of ModeTriListe and
 * put back. Every rule gives -1, 0 or 1 for ascending order, and the direction is applied once, at
 * the end, as a factor.
 */
#include "core/ui/TrieurListe.h"

#include <QHeaderView>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/texte.h"
#include "platform/ui/texte_ecran.h"

namespace {

std::string Texte(const QTreeWidgetItem& item, int colonne) { return talvo::Stocke(item.text(colonne)); }

int Signe(double d) { return (d > 0) - (d < 0); }

// The value of a text made only of decimal digits (blanks around allowed).
std::optional<unsigned long long> EntierSeul(const std::string& t) {
  const size_t debut = t.find_first_not_of(' ');
  if (debut == std::string::npos) return std::nullopt;
  const size_t fin = t.find_last_not_of(' ') + 1;
  // Eighteen digits always fit in 64 bits, so the sum below cannot overflow; longer numbers are
  // compared as texts.
  if (fin - debut > 18) return std::nullopt;
  unsigned long long v = 0;
  for (size_t i = debut; i < fin; ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(t[i] - '0');
  }
  return v;
}

int ComparerOctets(const std::string& a, const std::string& b) {
  const int c = a.compare(b);  // char_traits<char> compares as unsigned char
  return (c > 0) - (c < 0);
}

// By character codes, except for whole numbers: they come first, by their values (5 before 10).
int ComparerTextes(const std::string& a, const std::string& b) {
  const auto na = EntierSeul(a), nb = EntierSeul(b);
  // Exactly one side is a whole number: it goes first, whatever the other text is.
  if (na.has_value() != nb.has_value()) return na ? -1 : 1;
  if (na && *na != *nb) return *na < *nb ? -1 : 1;
  // Also reached by equal numbers written differently, so "05" and "5" still have a fixed order.
  return ComparerOctets(a, b);
}

bool CommenceParUnChiffre(const std::string& t) { return !t.empty() && t[0] >= '0' && t[0] <= '9'; }

double NombreAvecBonus(const std::string& t) {
  double v = ExtraireEntierSur(t, 1, 0);
  // The bonus counts in tenths: "2(+2)" is 2.2, after a plain "2" and before "3".
  if (Contient("+", t)) v += 0.1 * ExtraireEntierSur(t, 2, 0);
  return v;
}

// Counts such as "2(+2)" first, by their number with bonus; then the cells that do not start with
// a digit (a regulation reference, a game order, organism codes), as texts.
int ComparerNombresAvecBonus(const std::string& a, const std::string& b) {
  const bool ca = CommenceParUnChiffre(a), cb = CommenceParUnChiffre(b);
  if (ca != cb) return ca ? -1 : 1;
  if (!ca) return ComparerOctets(a, b);
  const int c = Signe(NombreAvecBonus(a) - NombreAvecBonus(b));
  // Equal numbers fall back to the bytes, so only identical texts compare as equal here.
  return c != 0 ? c : ComparerOctets(a, b);
}

int ComparerNombres(const std::string& a, const std::string& b) {
  return Signe(static_cast<double>(ExtraireEntierSur(a, 1, 0)) - ExtraireEntierSur(b, 1, 0));
}

int Comparer(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int col, int mode) {
  // Images have no text to compare; their index is read from column 0, whatever column shows them.
  if (col == -1) return Signe(a.data(0, RoleIndexImage).toInt() - b.data(0, RoleIndexImage).toInt());
  // Before the first click the column is -2 and all items are equal, which leaves the order alone.
  if (col < 0) return 0;
  const std::string ta = Texte(a, col), tb = Texte(b, col);
  // Column 0 follows the text rule in every mode; the mode decides only for the others.
  if (col == 0) return ComparerTextes(ta, tb);
  switch (mode) {
    case 0:
      if (col == 3 || col == 4) return ComparerTextes(ta, tb);
      return ComparerNombresAvecBonus(ta, tb);
    case 1:
      if (col == 2 || col == 7 || col == 8 || col == 9) return ComparerTextes(ta, tb);
      return ComparerNombres(ta, tb);
    case 3:
      if (col == 1) return ComparerNombres(ta, tb);
      // Columns 3 and 4 are appended to the clicked text so that they decide between items whose
      // clicked cells are the same.
      return ComparerTextes(ta + Texte(a, 3) + Texte(a, 4), tb + Texte(b, 3) + Texte(b, 4));
    default:
      return ComparerTextes(ta, tb);
  }
}

}  // namespace

int ComparerElementsListe(const QTreeWidgetItem& item1, const QTreeWidgetItem& item2,
                          const EtatTriListe& etat, int ModeTriListe) {
  return Comparer(item1, item2, etat.colonne, ModeTriListe) * etat.direction;
}

TListViewSortOnClick::TListViewSortOnClick(QTreeWidget* liste, int colonneImage)
    : liste_(liste), colonneImage_(colonneImage) {
  if (!liste) return;
  liste->setSortingEnabled(false);  // the sorter orders the items itself
  liste->header()->setSectionsClickable(true);
  // With the list as context, Qt drops the connection when the list dies. The lambda holds this,
  // so the destructor must cut it when the sorter dies first.
  connexion_ = QObject::connect(liste->header(), &QHeaderView::sectionClicked, liste,
                                [this](int colonne) { newColumnClick(colonne); });
}

TListViewSortOnClick::~TListViewSortOnClick() { QObject::disconnect(connexion_); }

void TListViewSortOnClick::newColumnClick(int colonne) {
  // The image column is stored as -1, the value Comparer tests for.
  const int c = colonne == colonneImage_ ? -1 : colonne;
  if (c == etat_.colonne) {
    etat_.direction = -etat_.direction;
  } else {
    etat_.colonne = c;
    etat_.direction = 1;
  }
  if (liste_) {
    // Remembered first, because emptying the list loses the current item.
    QTreeWidgetItem* courant = liste_->currentItem();
    std::vector<QTreeWidgetItem*> items;
    while (liste_->topLevelItemCount() > 0) items.push_back(liste_->takeTopLevelItem(0));
    // Being stable, the sort keeps equal items in their present order: a click on one column, then
    // another, leaves the first as the secondary order.
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
      return ComparerElementsListe(*a, *b, etat_, ModeTriListe) < 0;
    });
    for (QTreeWidgetItem* it : items) liste_->addTopLevelItem(it);
    if (courant) liste_->setCurrentItem(courant);
  }
  // The handler gets the column as clicked, not the -1 of the image column, and runs even if the
  // list is gone.
  if (AncienGestionnaire) AncienGestionnaire(colonne);
}
