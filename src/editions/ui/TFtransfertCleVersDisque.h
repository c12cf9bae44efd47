#pragma once
// "Importer classeur et fichiers de configuration": the content of a transfertTalvo<n> folder taken
// in: binders to TALVOclasseur and club bases to TALVObasesClubs (Tag 1), configuration files to
// TALVOconfig (both tags).
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class TDATA;

class TFtransfertCleVersDisque : public QDialog {
  Q_OBJECT

 public:
  TFtransfertCleVersDisque(TDATA& d, int tag, QWidget* parent = nullptr);

  int Tag;
  QLineEdit* EemplacementCle;
  QListWidget* CLBfichiers;
  QCheckBox* CBprofondeur;
  QToolButton *BTNdossier, *BTNgo, *BTNfermer;

  // The folder picker, started on the given folder (default: the system's folder dialog).
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)> choisirDossier;

  void FormShow();
  void BTNdossierClick();
  void Scruter();
  void BTNgoClick();

 private:
  TDATA& d_;
  std::vector<std::filesystem::path> fichiers_;
};
