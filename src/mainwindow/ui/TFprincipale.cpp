#include "mainwindow/ui/TFprincipale.h"

#include <QApplication>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "mainwindow/demarrage.h"
#include "platform/ui/qt_messages.h"

TFprincipale::TFprincipale(TDATA& d, std::string version, QWidget* parent)
    : QMainWindow(parent), d_(d), version_(std::move(version)) {
  setObjectName("TFprincipale");
  setWindowTitle("TALVO");
  resize(1024, 720);

  auto* centre = new QWidget(this);
  centre->setObjectName("centre");
  auto* pile = new QVBoxLayout(centre);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(0);

  REinitialisation = new QTextEdit(centre);
  REinitialisation->setObjectName("REinitialisation");
  REinitialisation->setReadOnly(true);
  REinitialisation->setStyleSheet(
      "QTextEdit { background: silver; color: black; font-family: 'Microsoft Sans Serif', sans-serif;"
      " font-size: 16px; }");
  REinitialisation->hide();
  pile->addWidget(REinitialisation);

  SB = new QScrollArea(centre);
  SB->setObjectName("SB");
  SB->setWidgetResizable(true);
  GMP = new QWidget(SB);
  GMP->setObjectName("GMP");
  GMP->setAutoFillBackground(true);
  QPalette blanc = GMP->palette();
  blanc.setColor(QPalette::Window, Qt::white);
  GMP->setPalette(blanc);
  SB->setWidget(GMP);
  pile->addWidget(SB);
  setCentralWidget(centre);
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

void TFprincipale::Journal(const char* ligneUtf8) {
  REinitialisation->append(QString::fromUtf8(ligneUtf8));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFprincipale::timer2Timer() {
  timer2.stop();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SB->hide();
  REinitialisation->show();
  setWindowTitle(talvo::TexteEcran(talvo::LegendeFenetre(version_)));

  Journal("Création des dossiers");
  const auto echec = talvo::CreerDossiers(d_.Racine);
  if (echec) {
    // the log stays: only closing the window remains
    QApplication::restoreOverrideCursor();
    if (talvo::SignalerDossiers(d_, echec) == talvo::IssueDossiers::FinApplication) QApplication::exit(1);
    return;
  }
  Journal("Création des bases");
  CreerTablesClasseur(d_);
  Journal("Création de la configuration");
  CreerTablesConfiguration(d_);
  FinDemarrage();
}

void TFprincipale::FinDemarrage() {
  QApplication::restoreOverrideCursor();
  REinitialisation->hide();
  SB->show();
  demarrageTermine_ = true;
}
