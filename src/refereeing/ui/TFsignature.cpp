/*
 * Runs a signature entry in two stages on one dialog: a title with a confirm button, then a
 * drawing surface over the whole screen. Tag carries the signer code in and the storage result
 * out, so it has to be set before Preparer reads it. surface_ is null except between confirming
 * and leaving, which is how the handlers know whether there is a drawing to clear or store.
 */
#include "refereeing/ui/TFsignature.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/saisie_signature.h"
#include "refereeing/ui/SurfaceSignature.h"

namespace {

// The texts break lines with a carriage return, turned into a line feed so that the label breaks
// there too.
QString Ecran(const std::string& cp1252) { return talvo::TexteEcran(cp1252).replace('\r', '\n'); }

}  // namespace

TFsignature::TFsignature(TDATA& d, int idFeuille, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      d_(d),
      idFeuille_(idFeuille) {
  setObjectName("TFsignature");
  setModal(true);
  auto* pile = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNconfirmer = new QPushButton(QString::fromUtf8("je confirme avoir vérifié la saisie"), this);
  BTNconfirmer->setObjectName("BTNconfirmer");
  BTNeffacer = new QPushButton(QString::fromUtf8("Effacer la signature"), this);
  BTNeffacer->setObjectName("BTNeffacer");
  BTNfermer = new QPushButton(QString::fromUtf8("Fermer la fenêtre"), this);
  BTNfermer->setObjectName("BTNfermer");
  // Without autoDefault, Enter in the dialog does not press one of these buttons by accident.
  for (QPushButton* b : {BTNconfirmer, BTNeffacer, BTNfermer}) {
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    barre->addWidget(b);
  }
  barre->addStretch(1);
  pile->addLayout(barre);
  LBtitre = new QLabel(this);
  LBtitre->setObjectName("LBtitre");
  QFont f = LBtitre->font();
  f.setPointSize(14);
  f.setBold(true);
  LBtitre->setFont(f);
  pile->addWidget(LBtitre);
  connect(BTNconfirmer, &QPushButton::clicked, this, &TFsignature::BTNconfirmerClick);
  connect(BTNeffacer, &QPushButton::clicked, this, &TFsignature::BTNeffacerClick);
  connect(BTNfermer, &QPushButton::clicked, this, &TFsignature::BTNfermerClick);
  // leaving by Échap or the frame keeps the stored signature as it was
  talvo::FermerPar(*this, [this] {
    // Tag is left alone, so SaisirSignature then returns the signer code it was given rather than
    // 0 or -1.
    delete surface_;
    surface_ = nullptr;
    done(Rejected);
  });
}

void TFsignature::Preparer(QPoint coin) {
  setWindowState(Qt::WindowNoState);
  move(coin);
  setWindowTitle(Ecran(talvo::LegendeSignature(Tag)));
  LBtitre->setText(Ecran(talvo::TitreSignature(d_, idFeuille_, Tag)));
  BTNconfirmer->show();
  BTNeffacer->hide();
  BTNfermer->hide();
}

void TFsignature::BTNconfirmerClick() {
  // without a window manager the state alone leaves the window small: take the screen ourselves
  if (QScreen* ecran = screen()) setGeometry(ecran->availableGeometry());
  setWindowState(Qt::WindowMaximized);
  // A second confirmation starts on a fresh surface; deleting the old one also takes it out of the
  // layout.
  delete surface_;
  surface_ = new SurfaceSignature(this);
  // The cast holds because the constructor installs a QVBoxLayout; stretch 1 gives the surface the
  // height the buttons and title leave.
  static_cast<QVBoxLayout*>(layout())->addWidget(surface_, 1);
  surface_->Effacer();
  BTNeffacer->show();
  BTNfermer->show();
  BTNconfirmer->hide();
  LBtitre->setText(QString::fromUtf8("Utilisez la totalité de la surface de saisie pour signer"));
}

void TFsignature::BTNeffacerClick() {
  if (surface_) surface_->Effacer();
}

void TFsignature::BTNfermerClick() {
  if (!surface_) return;
  // Tag goes in as the signer code and is overwritten by the result, so a second run would store
  // under a wrong code; clearing surface_ makes the test above stop it.
  Tag = talvo::EnregistrerSignature(d_, idFeuille_, Tag, surface_->Image());
  delete surface_;
  surface_ = nullptr;
  done(Accepted);
}

int SaisirSignature(TDATA& d, QWidget* parent, int idFeuille, int code) {
  TFsignature pad(d, idFeuille, parent);
  pad.Tag = code;
  pad.Preparer(parent ? parent->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0));
  pad.exec();
  return pad.Tag;
}
