#include "mainwindow/ui/TFprincipale.h"

#include <QApplication>
#include <QScrollArea>
#include <QStatusBar>

#include "core/tdata.h"
#include "mainwindow/demarrage.h"
#include "platform/ui/qt_messages.h"

TFprincipale::TFprincipale(TDATA& d, std::string version, QWidget* parent)
    : QMainWindow(parent), d_(d), version_(std::move(version)) {
  setObjectName("TFprincipale");
  setWindowTitle("TALVO");
  resize(1024, 720);

  SB = new QScrollArea(this);
  SB->setObjectName("SB");
  SB->setWidgetResizable(true);
  GMP = new QWidget(SB);
  GMP->setObjectName("GMP");
  GMP->setAutoFillBackground(true);
  QPalette blanc = GMP->palette();
  blanc.setColor(QPalette::Window, Qt::white);
  GMP->setPalette(blanc);
  SB->setWidget(GMP);
  setCentralWidget(SB);
  statusBar()->setObjectName("StatusBar1");

  timer2.setObjectName("timer2");
  timer2.setSingleShot(true);
  timer2.setInterval(50);
  connect(&timer2, &QTimer::timeout, this, &TFprincipale::timer2Timer);
}

void TFprincipale::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!premierAffichage_) return;
  premierAffichage_ = false;
  timer2.start();
}

void TFprincipale::timer2Timer() {
  timer2.stop();
  setWindowTitle(talvo::TexteEcran(talvo::LegendeFenetre(version_)));

  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto echec = talvo::CreerDossiers(d_.Racine);
  QApplication::restoreOverrideCursor();
  const auto issue = talvo::SignalerDossiers(d_, echec);
  if (issue == talvo::IssueDossiers::FinApplication) {
    QApplication::exit(1);
    return;
  }
  if (issue == talvo::IssueDossiers::Arret) return;
  demarrageTermine_ = true;
}
