#pragma once
// The row filters of the conversion of disk bases to a workbook; every showing starts from every
// category ticked and every choice on "indifférent".
#include <QDialog>

#include "bases/export_bases.h"

class QButtonGroup;
class QCheckBox;
class QToolButton;

class TFcds2xls : public QDialog {
  Q_OBJECT
 public:
  explicit TFcds2xls(QWidget* parent = nullptr);
  FiltresConversion Filtres() const;

  QCheckBox* CBM[7];
  QButtonGroup *RGtypeLicence, *RGlicenceValide, *RGcertificat, *RGsexe;
  QToolButton* BTNconversion;

 protected:
  void showEvent(QShowEvent* e) override;
};
