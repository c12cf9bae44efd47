#pragma once
// "Chargement / téléchargement": the upload (Tag 2) or the deletion (Tag 3) of one file of the
// federation's file server, started by its timer once shown. It cannot be closed by the user;
// exec() returns the outcome tag: 1 done, 10 refused by the server or missing, 11 an error, 20
// no Internet connection.
#include <QDialog>
#include <filesystem>
#include <string>

class QLabel;
class QTimer;

namespace talvo {
class ClientSftp;
class EtatReseau;
}  // namespace talvo

class TFupload_download : public QDialog {
  Q_OBJECT
 public:
  TFupload_download(talvo::ClientSftp& client, const talvo::EtatReseau& reseau, QWidget* parent = nullptr);

  std::filesystem::path FichierLocal;
  std::string CibleServeur;
  bool AfficherMessages = true;
  int Tag = 2;

  QLabel* LBnomFichier;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override {}

 private:
  void Timer1Timer();
  talvo::ClientSftp& client_;
  const talvo::EtatReseau& reseau_;
};
