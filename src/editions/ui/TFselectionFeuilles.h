#pragma once
// The sheet picker: the sheets of the open binder (Tag other than 1), or of binders chosen first
// in the binder picker (Tag 1), under one line per binder, each sheet on its tab colour. Tag on
// return: 0 when no binder was chosen, 1 after "poursuivre". With Tag 1 the binders are read into
// the binder tables: the caller sets its own aside first and brings it back after.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "editions/selection_feuilles.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;
class QToolButton;
class TDATA;
class TFselectionClasseurs;

class TFselectionFeuilles : public QDialog {
  Q_OBJECT

 public:
  explicit TFselectionFeuilles(TDATA& d, QWidget* parent = nullptr);
  ~TFselectionFeuilles() override;

  int Tag = 2;
  int usageSelection = 0;
  QLabel* Panel1;
  QListWidget* CLBfeuilles;
  QToolButton* BTNfermer;
  QTimer* Timer1;

  // The binder picker shown first with Tag 1 (modal by default; tests give their own).
  std::function<void(TFselectionClasseurs&)> montrerClasseurs;

  const std::vector<talvo::editions::LigneSelection>& Lignes() const { return lignes_; }
  std::vector<bool> Coches() const;
  // Sheet ids of the ticked sheet lines, binder lines skipped.
  std::vector<int> FeuillesCochees() const;
  // Ticks one line alone (a user's tick of a binder line ticks its sheets too).
  void Cocher(int ligne, bool coche = true);

  void FormShow();
  void Timer1Timer();
  void CLBfeuillesClick(int ligne);
  void BTNfermerClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  TFselectionClasseurs* classeurs_ = nullptr;
  std::vector<talvo::editions::LigneSelection> lignes_;
  bool propagation_ = false;
};
