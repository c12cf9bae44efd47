#pragma once
// "Exporter une sélection d'arbitres": the referees of the club base files chosen by grade, either
// written to a workbook (mode "EXCEL") or handed to the refereeing window as text lines (mode
// "CLB"); and "Sélection des arbitres", the check list in which the user ticks those lines.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QToolButton;
class TDATA;

class TFexportArbitres : public QDialog {
  Q_OBJECT

 public:
  explicit TFexportArbitres(TDATA& d, QWidget* parent = nullptr);

  std::string Mode = "EXCEL";       // set by the caller before showing: "EXCEL" or "CLB"
  std::vector<std::string> lignes;  // mode "CLB": one line per licensee chosen

  void FormShow();  // false folder: said, and the dialog closes
  void BTNexporterClick();
  QListWidget *CLBgrades, *CLBfichiers;
  QToolButton *BTNcocherGrades, *BTNdecocherGrades, *BTNcocherFichiers, *BTNdecocherFichiers, *BTNexport,
      *BTNfermer;
  bool DossierAbsent() const { return absent_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  bool absent_ = false;
};

class TFselectionArbitres : public QDialog {
  Q_OBJECT

 public:
  TFselectionArbitres(const std::vector<std::string>& lignes, QWidget* parent = nullptr);
  int Tag = 0;                        // 1: the ticked lines are in `choisies`
  std::vector<std::string> choisies;  // in list order
  QListWidget* CLBarbitres;
  QToolButton *BTNexport, *BTNfermer;
};
