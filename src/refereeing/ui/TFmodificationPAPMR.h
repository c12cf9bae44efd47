#pragma once
// The colour mark, linked codes, help and sheet code of one plan of a base. exec() gives the Tag:
// 1 when the plan row was changed (the caller writes the base back), 0 when closed.
#include <QDialog>
#include <filesystem>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QToolButton;
class TDATA;

class TFmodificationPAPMR : public QDialog {
  Q_OBJECT
 public:
  explicit TFmodificationPAPMR(TDATA& d, QWidget* parent = nullptr);

  std::filesystem::path fichierBase;
  int Tag = 0;
  QLabel* LBindex;  // "PAPMR index : " and the plan number
  QButtonGroup* RGcouleur;
  QLineEdit *EcodesLies, *Eaide, *EcodeFeuille;
  QToolButton *BTNsauver, *BTNfermer;

  void Sauver();
  void Fermer();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { Fermer(); }

 private:
  int Plan() const;
  TDATA& d_;
};
