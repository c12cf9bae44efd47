#pragma once
// The fields of one base ticked for export, written to the first sheet of a new workbook.
#include <QDialog>
#include <filesystem>

class QListWidget;
class QToolButton;
class TDATA;

class TFchoixElementsExport : public QDialog {
  Q_OBJECT
 public:
  explicit TFchoixElementsExport(TDATA& d, QWidget* parent = nullptr);
  std::filesystem::path FichierBase;

  void BTNexportClick();
  QListWidget* CLB;
  QToolButton *BTNexport, *BTNfermer;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
