#pragma once
// The list window shared by the national and the local sheet-type pickers: the catalogue entries
// of one kind in a sortable list; a double click on a row closes the window with that row's sheet
// code as its result (exec() returns Tag), a close without a choice returns 0.
#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TDATA;
class TListViewSortOnClick;

class ListeTypesFeuilles : public QDialog {
  Q_OBJECT
 public:
  // nationales: the entries whose organism codes are exactly "N"; otherwise every other entry.
  ListeTypesFeuilles(TDATA& d, bool nationales, QWidget* parent = nullptr);
  ~ListeTypesFeuilles() override;

  int Tag = 0;
  QTreeWidget* lvMessages = nullptr;
  QLabel* LBtitre = nullptr;
  TListViewSortOnClick* Trieur() const { return trieur_.get(); }

  void lvMessagesDblClick(QTreeWidgetItem* item);
  // Room for every column whole, no larger than the screen (the window opens maximised).
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void RemplirListeFeuilles(TDATA& d, bool nationales);
  // Every column whole; when the list is narrower than their sum, the game order and the
  // particularities take the room left and wrap.
  void AjusterColonnes();
  std::unique_ptr<TListViewSortOnClick> trieur_;
  std::vector<int> largeurs_;  // each column's width for its whole texts on one line
  std::vector<int> minimums_;  // and for its longest piece that cannot wrap
  bool ajustement_ = false;
  bool encore_ = false;
};

// The national and the local sheet-type pickers of one opener: each made at its first use, as a
// child of the parent, and shown again afterwards with its rows and its last sort order.
class PickersTypesFeuilles {
 public:
  PickersTypesFeuilles(TDATA& d, QWidget* parent) : d_(d), parent_(parent) {}
  // The national (true) or the local picker shown modally: the sheet code chosen, 0 for none.
  int Choisir(bool nationales);
  ListeTypesFeuilles& Picker(bool nationales);

 private:
  TDATA& d_;
  QWidget* parent_;
  ListeTypesFeuilles* nationales_ = nullptr;  // owned by parent_
  ListeTypesFeuilles* locales_ = nullptr;
};
