/*
 * Builds a strip of three buttons and a caption that stands for the slideshow of one screen. It
 * controls nothing itself: each click is sent out as a signal carrying the screen number, and the
 * owner reports back through MontrerDiapo and MontrerEtat.
 */
#include "displays/ui/TcadreDiaporamaRappel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/texte_ecran.h"

TcadreDiaporamaRappel::TcadreDiaporamaRappel(int ecran, talvo::ImagesListe images, QWidget* parent)
    : QFrame(parent), ecran_(ecran), images_(std::move(images)) {
  setObjectName("DiaporamaRappel" + QString::number(ecran));
  setFixedHeight(32);
  resize(299, 32);
  auto* pile = new QHBoxLayout(this);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(0);
  PNfond = new QWidget(this);
  PNfond->setObjectName("PNfond");
  PNfond->setAutoFillBackground(true);
  QPalette p = PNfond->palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  PNfond->setPalette(p);
  auto* fond = new QHBoxLayout(PNfond);
  fond->setContentsMargins(2, 0, 2, 0);
  auto* PNboutons = new QWidget(PNfond);
  PNboutons->setObjectName("PNboutons");
  PNboutons->setFixedWidth(96);
  auto* boutons = new QHBoxLayout(PNboutons);
  boutons->setContentsMargins(0, 0, 0, 0);
  // Buttons appear from left to right in the order of the calls. The picture source may be empty,
  // in which case they have no icon; the member is tested because the constructor's parameter has
  // been moved from.
  auto bouton = [&](const char* nom, const char* bulle, int image) {
    auto* b = new QToolButton(PNboutons);
    b->setObjectName(nom);
    if (*bulle) b->setToolTip(QString::fromUtf8(bulle));
    if (images_) b->setIcon(images_(image));
    b->setAutoRaise(true);
    boutons->addWidget(b);
    return b;
  };
  BTNdiaporamaRappelConfig = bouton("BTNdiaporamaRappelConfig", "Configuration du diaporama", 100);
  BTNdiaporamaRappel = bouton("BTNdiaporamaRappel", "", 26);
  BTNfermerDiapo = bouton("BTNfermerDiapo", "Fermer le diaporama", 101);
  fond->addWidget(PNboutons);
  PNlibelle = new QLabel(PNfond);
  PNlibelle->setObjectName("PNlibelle");
  fond->addWidget(PNlibelle, 1);
  pile->addWidget(PNfond);
  connect(BTNdiaporamaRappel, &QToolButton::clicked, this, [this] { emit basculer(ecran_); });
  connect(BTNdiaporamaRappelConfig, &QToolButton::clicked, this, [this] { emit configurer(ecran_); });
  connect(BTNfermerDiapo, &QToolButton::clicked, this, [this] { emit fermer(ecran_); });
  // A child hidden explicitly does not appear along with its parent, so the strip stays out of
  // sight until it is shown by a call.
  hide();
}

void TcadreDiaporamaRappel::MontrerDiapo(const std::string& description, uint32_t couleur) {
  QPalette p = PNfond->palette();
  p.setColor(QPalette::Window, talvo::CouleurQt(couleur));
  PNfond->setPalette(p);
  PNlibelle->setText(talvo::VersEcran(description));
}

void TcadreDiaporamaRappel::MontrerEtat(bool enCours) {
  // The number is recorded even without a picture source, so ImageBouton still tells the running
  // state from the paused one.
  image_ = enCours ? 26 : 25;
  if (images_) BTNdiaporamaRappel->setIcon(images_(image_));
}

QString TcadreDiaporamaRappel::Libelle() const { return PNlibelle->text(); }
