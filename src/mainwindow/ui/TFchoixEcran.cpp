/*
 * Provides two small windows for choosing a monitor: one shows a large digit for a moment and
 * remembers whether a key was pressed, the other offers numbered buttons. For the first, the
 * caller sets the digit with MontrerImage, shows the window, then reads ToucheAppuyee(). The key
 * flag survives from one showing to the next until EffacerTouche() is called.
 */
#include "mainwindow/ui/TFchoixEcran.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/tailles_fenetres.h"

TFchoixEcran::TFchoixEcran(QWidget* parent) : QDialog(parent) {
  setObjectName("TFchoixEcran");
  setWindowTitle(QString::fromUtf8("choix écran"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Échap and the frame end the showing at once, as a key that stops the identification
  talvo::FermerPar(*this, [this] {
    // The flag is set before done(), so it is already readable when the showing ends.
    touche_ = true;
    done(0);
  });
  auto* pile = new QVBoxLayout(this);
  chiffre_ = new QLabel(this);
  chiffre_->setObjectName("Image");
  chiffre_->setFixedSize(256, 256);
  chiffre_->setAlignment(Qt::AlignCenter);
  QFont f = chiffre_->font();
  f.setPixelSize(200);
  f.setBold(true);
  chiffre_->setFont(f);
  pile->addWidget(chiffre_);
  auto* invite = new QLabel(QString::fromUtf8("appuyez sur \nune touche"), this);
  invite->setAlignment(Qt::AlignCenter);
  pile->addWidget(invite);
  Timer1.setSingleShot(true);
  Timer1.setInterval(850);
  connect(&Timer1, &QTimer::timeout, this, &QDialog::close);
}

void TFchoixEcran::MontrerImage(int numero) {
  // A number outside 1 to 5 becomes 0, which leaves the label blank: 6 shows nothing.
  image_ = numero >= 1 && numero <= 5 ? numero : 0;
  chiffre_->setText(image_ ? QString::number(image_) : QString());
}

void TFchoixEcran::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Started on showing, not in the constructor, so the delay counts from each appearance.
  Timer1.start();
}

void TFchoixEcran::keyPressEvent(QKeyEvent* e) {
  // The key is only noted; the window stays until the timer ends it.
  touche_ = true;
  e->accept();
}

TFsaisiePlace::TFsaisiePlace(int nombreEcrans, QWidget* parent) : QDialog(parent) {
  setObjectName("TFsaisiePlace");
  setWindowTitle(QString::fromUtf8("Saisie du n° écran"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* pile = new QVBoxLayout(this);
  auto* invite = new QLabel(QString::fromUtf8("Écran sur lequel TALVO démarre :"), this);
  invite->setObjectName("LBinvite");
  pile->addWidget(invite);
  auto* ligne = new QHBoxLayout;
  pile->addLayout(ligne);
  setMinimumWidth(talvo::LargeurLegende(*this));
  for (int n = 1; n <= 5; ++n) {
    auto* b = new QPushButton(QString::number(n), this);
    b->setObjectName(QString("Button%1").arg(n));
    b->setMinimumSize(48, 40);
    // With two monitors only "1" and "2" are visible.
    b->setVisible(n <= nombreEcrans);
    // n is captured by value, as each button needs its own number; Tag() and the result of exec()
    // then agree.
    connect(b, &QPushButton::clicked, this, [this, n] {
      tag_ = n;
      done(n);
    });
    ligne->addWidget(b);
  }
}
