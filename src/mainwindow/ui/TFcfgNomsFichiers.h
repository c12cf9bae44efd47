#pragma once
// "Formatage des noms de fichiers": ten slots, each taking one item of the list, the example of the
// name they make, and the pattern saved or destroyed.
#include <QDialog>
#include <array>
#include <string>

#include "mainwindow/noms_fichiers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TDATA;

class TFcfgNomsFichiers : public QDialog {
  Q_OBJECT

 public:
  explicit TFcfgNomsFichiers(TDATA& d, QWidget* parent = nullptr);
  // the entry of the list at position i (0: empty, 1 to 14: the choices, 15: empty) clicked
  void RGitemsClick(int i);
  void BTNenregistrerClick();
  void BTNdetruireClick();
  const talvo::CasesNoms& Cases() const { return cases_; }

 private:
  void Afficher();
  TDATA& d_;
  talvo::CasesNoms cases_{};
  std::array<std::string, talvo::kNombreChoixNoms> exemples_;
  std::array<QCheckBox*, talvo::kNombreCasesNoms> cac_{};
  std::array<QLineEdit*, talvo::kNombreCasesNoms> element_{};
  std::array<QLineEdit*, talvo::kNombreCasesNoms> code_{};
  QListWidget* RGitems;
  QLabel* LBexemple;
};
