#pragma once
// "Editions - Nombre d'exemplaires": the number of copies of each of the 33 prints.
#include <QDialog>
#include <array>

#include "mainwindow/petits_reglages.h"

class QLineEdit;
class TDATA;

class TFcfgNBexemplaires : public QDialog {
  Q_OBJECT

 public:
  explicit TFcfgNBexemplaires(TDATA& d, QWidget* parent = nullptr);
  void BTNsauvegarderClick();

 private:
  TDATA& d_;
  std::array<QLineEdit*, talvo::kNombreExemplaires> boites_{};
};
