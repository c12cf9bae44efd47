#pragma once
// The binder picker: the binder files of the binder folder and its sub-folders, each by its path
// relative to the folder, to tick. "poursuivre" is the only way out.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QToolButton;
class TDATA;

class TFselectionClasseurs : public QDialog {
  Q_OBJECT

 public:
  explicit TFselectionClasseurs(TDATA& d, QWidget* parent = nullptr);

  QLabel* Panel1;
  QListWidget* CLB1;
  QToolButton* BTNfermer;

  // The relative paths ticked, in list order.
  std::vector<std::string> Coches() const;
  // Ticks the line of that relative path (tests and callers that preselect).
  void Cocher(const std::string& relatif, bool coche = true);

  void FormShow();
  void BTNfermerClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  std::vector<std::string> relatifs_;
};
