#pragma once
// "  transfert du disque vers la clé USB": chosen binders (Tag 1), club bases (Tag 1) and
// configuration files copied into a new transfertTalvo<n> folder of the folder picked.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class TDATA;

class TFtransfertDisqueVersCle : public QDialog {
  Q_OBJECT

 public:
  TFtransfertDisqueVersCle(TDATA& d, int tag, QWidget* parent = nullptr);

  int Tag;
  QListWidget* CLBclasseurs;
  QCheckBox* CBprofondeur;
  QListWidget* listeBases;  // one row per base file of the binder's list
  QLineEdit* EemplacementCle;
  QToolButton *BTNselectionDestination, *BTNtransfert, *BTNfermer;
  QGroupBox* boiteConfig;
  std::vector<QButtonGroup*> choixConfig;  // in the order of the configuration files, 0 "non", 1 "oui"

  // The folder picker (default: the system's folder dialog); tests script it.
  std::function<std::optional<std::filesystem::path>()> choisirDossier;

  void FormShow();
  void Scruter();
  void BTNselectionDestinationClick();
  void ChoixConfigClick(size_t i);
  void BTNtransfertClick();

 private:
  TDATA& d_;
  std::vector<std::string> classeurs_;
  std::vector<std::filesystem::path> bases_;
};
