#pragma once
// The licensees of one base file as a check list ("NOM  Prénom  licence"); the base stays loaded in
// CDSjoueurs for the caller, which reads the ticked rows.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class TDATA;

class TFselectionLicenciesClub : public QDialog {
  Q_OBJECT
 public:
  explicit TFselectionLicenciesClub(TDATA& d, QWidget* parent = nullptr);
  std::string FichierBase;

  void FormShow();
  // The licence numbers of the ticked rows, in list order.
  std::vector<std::string> LicencesCochees() const;
  QListWidget* CLB = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
