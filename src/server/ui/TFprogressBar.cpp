/*
 * Shows the progress of an SFTP download in a non-modal window. TelechargerFichierSFTP opens the
 * window, connects the client's progress callback to Progression, runs the transfer and hides the
 * window again. Since the transfer is an ordinary call, Commencer and Progression process pending
 * events themselves to keep the window painted. TelechargeurProgression offers the same path with
 * a new window for each download.
 */
#include "server/ui/TFprogressBar.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/ui/texte_ecran.h"
#include "server/sftp.h"

TFprogressBar::TFprogressBar(QWidget* parent) : QDialog(parent) {
  setObjectName("TFprogressBar");
  setWindowTitle(QString::fromUtf8("Téléchargement"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(false);
  LB = new QLabel(this);
  LB->setObjectName("LB");
  LB->setAlignment(Qt::AlignCenter);
  QFont f = LB->font();
  f.setBold(true);
  LB->setFont(f);
  PB = new QProgressBar(this);
  PB->setObjectName("PB");
  auto* v = new QVBoxLayout(this);
  v->addWidget(LB, 1);
  v->addWidget(PB);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { raise(); });
  resize(420, 120);
}

void TFprogressBar::Commencer(const std::string& libelle) {
  setWindowTitle(talvo::VersEcran(libelle));
  LB->clear();
  PB->setRange(0, 100);
  PB->setValue(0);
  show();
  Timer1->start();
  QApplication::processEvents();
}

void TFprogressBar::Progression(int64_t recu, int64_t taille) {
  if (!isVisible()) show();
  raise();
  // the bar counts thousandths of the file, so that a file of any size fits its range
  if (const auto t = talvo::TexteProgression(recu, taille)) {
    LB->setText(QString::fromStdString(*t));
    // An unknown or zero size would divide by zero, so only the text changes then. Otherwise
    // 5,000,000 of 20,000,000 bytes gives 250 out of 1000; multiplying first keeps the fraction
    // that integer division would drop.
    if (taille > 0) {
      PB->setRange(0, 1000);
      PB->setValue(static_cast<int>(recu * 1000 / taille));
    }
  }
  QApplication::processEvents();
}

void TFprogressBar::Terminer() { hide(); }

void TFprogressBar::hideEvent(QHideEvent* e) {
  Timer1->stop();
  QDialog::hideEvent(e);
}

std::string TelechargeurProgression::Telecharger(const std::string& cheminDistant, const std::string& libelle,
                                                 const std::filesystem::path& local) {
  // The window is local and is destroyed on return, while the client lives on.
  TFprogressBar f(parent_);
  return f.TelechargerFichierSFTP(client_, cheminDistant, libelle, talvo::Stocke(talvo::CheminEcran(local)));
}

std::string TFprogressBar::TelechargerFichierSFTP(talvo::ClientSftp& c, const std::string& cheminDistant,
                                                  const std::string& libelle, const std::string& local) {
  Commencer(libelle);
  c.progression = [this](int64_t recu, int64_t taille) { Progression(recu, taille); };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string r = c.TelechargerFichierSFTP(cheminDistant, talvo::CheminSaisi(talvo::VersEcran(local)));
  QApplication::restoreOverrideCursor();
  // The callback captures this window, so it is removed before the window can go away.
  c.progression = nullptr;
  Terminer();
  return r;
}
