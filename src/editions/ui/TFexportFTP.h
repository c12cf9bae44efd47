#pragma once
// Publication of the marked sheets on an FTP server of the user's: each marked sheet written as a
// PDF or an XHTML page, then the files sent one after the other into the remote folder, with the
// log of the exchange. Explicit FTPS is a choice kept per server.
#include <atomic>

#include "editions/ui/FenetreGrilleFeuilles.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace talvo {
class CoffreSecrets;
class FabriqueConnexions;
}  // namespace talvo

class TFexportFTP : public FenetreGrilleFeuilles {
  Q_OBJECT

 public:
  TFexportFTP(TDATA& d, talvo::editions::OngletsFeuilles& onglets, const talvo::dessin::EtatDessin& e,
              const talvo::FabriqueConnexions& fabrique, talvo::CoffreSecrets& coffre,
              QWidget* parent = nullptr);
  ~TFexportFTP() override;

  QComboBox* ComboFtp;
  QLineEdit* Edistant;
  QCheckBox* CBchiffre;  // explicit FTPS for the chosen server
  QListWidget* CLI_FilesListBox;
  QPlainTextEdit* CLI_DisplayMemo;
  QToolButton *BTNenvoyer, *BTNfermer;

  void FormShowFtp();
  void ComboFtpChange();
  void RGformatSortieClick();
  void grilleDblClick(int ligne) override;
  void BTNenvoyerClick();
  void AjouterLigneJournal(const QString& ligne);
  bool EnCours() const { return enCours_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  int LigneProfil(const std::string& serveur) const;  // the last row of that server, -1 none
  const talvo::FabriqueConnexions& fabrique_;
  talvo::CoffreSecrets& coffre_;
  bool profilDefaut_ = false;
  bool enCours_ = false;
  bool fermerApres_ = false;
  std::atomic<bool> abandon_{false};
};
