#pragma once
// "Ftest": a maintenance view of a few tables of the data store in an editable grid (edits go
// straight into the tables; nothing is saved here). Reached only behind the administrator's
// login.
#include <QDialog>

class ModeleTable;
class QTabBar;
class QTableView;
class QToolButton;
class TDATA;

namespace talvo {
class Table;
}

class TFtest : public QDialog {
  Q_OBJECT

 public:
  explicit TFtest(TDATA& d, QWidget* parent = nullptr);

  static constexpr int kOnglets = 10;
  // The table of a tab (0 to 9).
  talvo::Table* TableOnglet(int onglet) const;
  void ChoisirOnglet(int onglet);  // binds the grid to the tab's table
  ModeleTable& Modele() { return *modele_; }

  QTabBar* PageControl1;
  QTableView* DBGrid1;
  QToolButton *BTNinserer, *BTNsupprimer, *BTNmodifier, *BTNvalider;
  QToolButton *BTNchargerRegles, *BTNchargerPAPMR, *BTNsauverRegles;

 private:
  TDATA& d_;
  ModeleTable* modele_;
};
