#pragma once
// "Saisie d'une réserve / réclamation": the entry of slot Tag (1..4) of the current sheet. Tag
// after closing: 1 stored, 0 not. SaisieReserve keeps the slot's signatures aside meanwhile.
#include <QDialog>
#include <memory>

#include "entry/reserves.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDATA;

class TFsaisieReserve : public QDialog {
 public:
  TFsaisieReserve(TDATA& d, int tag, QWidget* parent = nullptr);
  ~TFsaisieReserve() override;

  int Tag = 0;
  QButtonGroup* RG = nullptr;
  QButtonGroup* RGdepot = nullptr;
  QLineEdit* Eheures = nullptr;
  QLineEdit* Eminutes = nullptr;
  QLineEdit* EscoreA = nullptr;
  QLineEdit* EscoreX = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QLabel* ImageA = nullptr;
  QLabel* ImageX = nullptr;
  QPushButton* BTNsignatureA = nullptr;
  QPushButton* BTNsignatureX = nullptr;
  QButtonGroup* RGremarqueA = nullptr;
  QButtonGroup* RGremarqueX = nullptr;
  QPushButton* BTNok = nullptr;
  QPushButton* BTNabandon = nullptr;

  ChampsReserve Champs() const;
  void BTNokClick();
  void BTNabandonClick();

 private:
  void reject() override;
  void Remarque(int capitaine, int remarque);
  void Signer(int capitaine);

  TDATA& d_;
  std::unique_ptr<SaisieReserve> saisie_;
  bool padOuvert_ = false;
};
