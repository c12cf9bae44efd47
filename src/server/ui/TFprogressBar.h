#pragma once
// "Téléchargement": the progress of an SFTP download (not modal). Brancher() ties it to a client:
// shown with the download's caption, moved at each data event, closed at the end.
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/telechargeur_sftp.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace talvo {
class ClientSftp;
}

class TFprogressBar : public QDialog {
  Q_OBJECT
 public:
  explicit TFprogressBar(QWidget* parent = nullptr);

  QLabel* LB;
  QProgressBar* PB;
  QTimer* Timer1;

  void Commencer(const std::string& libelle);  // code page 1252
  void Progression(int64_t recu, int64_t taille);
  void Terminer();
  // Downloads with this window: cheminDistant into local; the error text, empty on success.
  std::string TelechargerFichierSFTP(talvo::ClientSftp& c, const std::string& cheminDistant,
                                     const std::string& libelle, const std::string& local);

 protected:
  void hideEvent(QHideEvent* e) override;
};

// The downloads of the run's SFTP client, each shown in its progress window over parent.
class TelechargeurProgression : public talvo::TelechargeurSftp {
 public:
  TelechargeurProgression(talvo::ClientSftp& client, QWidget* parent) : client_(client), parent_(parent) {}
  std::string Telecharger(const std::string& cheminDistant, const std::string& libelle,
                          const std::filesystem::path& local) override;

 private:
  talvo::ClientSftp& client_;
  QWidget* parent_;
};
