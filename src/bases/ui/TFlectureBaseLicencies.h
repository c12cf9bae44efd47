#pragma once
// Every licensee of one club base file in a grid, a licence number found in it, and the export of
// chosen fields to a workbook.
#include <QDialog>
#include <filesystem>
#include <memory>

#include "platform/table.h"

class QLineEdit;
class QTableView;
class QToolButton;
class TDATA;
class TFchoixElementsExport;
class ModeleBase;

class TFlectureBaseLicencies : public QDialog {
  Q_OBJECT
 public:
  explicit TFlectureBaseLicencies(TDATA& d, QWidget* parent = nullptr);
  ~TFlectureBaseLicencies() override;
  std::filesystem::path FichierBase;

  void ChercherLicence();  // Enter in Elicencie
  void BTNexportExcelClick();
  const talvo::Table& Base() const { return base_; }

  QLineEdit* Elicencie;
  QToolButton* BTNexportExcel;
  QTableView* grille;
  TFchoixElementsExport* choix;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  talvo::Table base_;
  ModeleBase* modele_;
};
