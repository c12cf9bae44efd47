#pragma once
// "Configuration de la double sauvegarde": the folder that every binder save also writes to.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

class QLineEdit;
class TDATA;
namespace talvo {
class LecteursAmovibles;
struct Reglages;
}  // namespace talvo

class TFdoubleSauvegarde : public QDialog {
  Q_OBJECT

 public:
  TFdoubleSauvegarde(TDATA& d, talvo::Reglages& r, const talvo::LecteursAmovibles& lecteurs,
                     QWidget* parent = nullptr);
  void BTNdossierClick();
  void BTNsansClick();
  // The folder chooser, from its start folder (tests give their own); nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(const std::optional<std::filesystem::path>&)>
      choisirDossier;

 private:
  TDATA& d_;
  talvo::Reglages& r_;
  const talvo::LecteursAmovibles& lecteurs_;
  QLineEdit* Edossier;
};
