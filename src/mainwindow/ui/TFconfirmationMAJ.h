#pragma once
// "Mise à jour TALVO": the news of the current version, "mettre à jour" (Tag 1) or "abandonner"
// (Tag 0, also when the window is closed otherwise). And the update check of start-up on the
// window's server exchange.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

class HoteCommandes;
class QPushButton;
class QTextEdit;
class TDATA;
namespace talvo {
class EtatReseau;
}

class TFconfirmationMAJ : public QDialog {
  Q_OBJECT

 public:
  // telecharger: the news fetched into the given file; the error text, empty on success.
  TFconfirmationMAJ(std::function<std::string(const std::filesystem::path&)> telecharger,
                    std::filesystem::path nouveautes, QWidget* parent = nullptr);
  int Tag = 0;

  QTextEdit* RE = nullptr;
  QPushButton* BTNenvoyer = nullptr;
  QPushButton* BTNabandon = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::function<std::string(const std::filesystem::path&)> telecharger_;
  std::filesystem::path nouveautes_;
};

// VerifierVersion run for start-up: the federation's site and file server of the installation,
// the update dialog, the updater started detached. 0 when the site is not configured.
int VerifierVersionFenetre(TDATA& d, HoteCommandes& h, const std::string& version,
                           const talvo::EtatReseau* reseau);
