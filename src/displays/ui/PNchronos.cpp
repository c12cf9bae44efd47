/*
 * Builds the main window's two reminder strips, one for the clock and four chronometers, the other
 * for five slideshows. Each strip creates its reminders once, and they start hidden along with the
 * strip. Widgets are given a parent, which deletes them, so the public pointers do not own
 * anything. Icons come from a function handed down from strip to reminder; it may be empty, and
 * the image numbers are still recorded then.
 */
#include "displays/ui/PNchronos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "displays/ui/TcadreDiaporamaRappel.h"

namespace {

QToolButton* Bouton(QWidget* parent, const QString& nom, const char* bulle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  // An empty text leaves the button without a tooltip, for the caller to set if it wants one.
  if (*bulle) b->setToolTip(QString::fromUtf8(bulle));
  b->setAutoRaise(true);
  b->setIconSize(QSize(24, 24));
  return b;
}

void Fond(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // Without this a child widget does not paint its own Window colour, and the new palette would
  // have no visible effect.
  w->setAutoFillBackground(true);
}

}  // namespace

TcadreChronoRappel::TcadreChronoRappel(int numero, talvo::ImagesListe images, QWidget* parent)
    : QFrame(parent), numero_(numero), images_(std::move(images)) {
  // The number goes into the object names, which keeps them distinct between reminders: number 2
  // gives "chrono2rappel", "PN2table" and "C2BTNpause".
  const QString n = QString::number(numero);
  setObjectName("chrono" + n + "rappel");
  setFixedSize(304, 64);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The value is read as bbggrr: blue EE, green DD, red CC.
  DefinirCouleur(0xEEDDCC);
  auto* pile = new QVBoxLayout(this);
  pile->setContentsMargins(2, 2, 2, 2);
  pile->setSpacing(0);
  auto* ligne = new QHBoxLayout;
  PNtable = new QLabel(this);
  PNtable->setObjectName("PN" + n + "table");
  PNtable->setFixedSize(28, 28);
  PNtable->setAlignment(Qt::AlignCenter);
  PNtable->setStyleSheet("background: rgb(128, 64, 64); color: white; font-weight: bold;");
  ligne->addWidget(PNtable);
  BTNconfig = Bouton(this, "C" + n + "BTNconfig", "Configuration");
  BTNpause = Bouton(this, "C" + n + "BTNpause", "");
  BTNchrono = Bouton(this, "C" + n + "BTNchrono", "");
  BTNfermer = Bouton(this, "C" + n + "BTNfermer", "");
  // Only these two buttons get an image here; the pause and chronometer buttons have none until
  // DefinirImage is called for them.
  DefinirImage(BTNconfig, 100);
  DefinirImage(BTNfermer, 101);
  LBtemps = new QLabel(":", this);
  LBtemps->setObjectName("C" + n + "LBtemps");
  LBtemps->setAlignment(Qt::AlignCenter);
  QFont f = LBtemps->font();
  f.setBold(true);
  LBtemps->setFont(f);
  ligne->addWidget(BTNconfig);
  ligne->addWidget(BTNpause);
  ligne->addWidget(BTNchrono);
  // The stretch of 1 gives the time all the width the table box and the buttons leave, which keeps
  // the close button at the right edge.
  ligne->addWidget(LBtemps, 1);
  ligne->addWidget(BTNfermer);
  pile->addLayout(ligne);
  sb = new QLabel(this);
  sb->setObjectName("C" + n + "sb");
  pile->addWidget(sb);
  hide();
}

// The number is kept as a property of the button itself, so that Image can tell which picture is
// set, something an icon cannot be asked.
void TcadreChronoRappel::DefinirImage(QToolButton* b, int image) {
  b->setProperty("image", image);
  if (images_) b->setIcon(images_(image));
}

// Gives 0 for a button that has had no image yet, as an unset property converts to 0.
int TcadreChronoRappel::Image(const QToolButton* b) const { return b->property("image").toInt(); }

void TcadreChronoRappel::DefinirCouleur(uint32_t bbggrr) { Fond(this, talvo::CouleurQt(bbggrr)); }

QColor TcadreChronoRappel::Couleur() const { return palette().color(QPalette::Window); }

THorlogeRappel::THorlogeRappel(talvo::ImagesListe images, QWidget* parent)
    : QFrame(parent), images_(std::move(images)) {
  setObjectName("HorlogeRappel");
  setFixedSize(128, 64);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* pile = new QVBoxLayout(this);
  pile->setContentsMargins(2, 2, 2, 2);
  LBheure = new QLabel(this);
  LBheure->setObjectName("LBheure");
  LBheure->setAlignment(Qt::AlignCenter);
  pile->addWidget(LBheure);
  auto* ligne = new QHBoxLayout;
  BTNhorlogeVisible = Bouton(this, "BTNhorlogeVisible", "");
  BTNfermerHorloge = Bouton(this, "BTNfermerHorloge", "");
  if (images_) BTNfermerHorloge->setIcon(images_(101));
  ligne->addWidget(BTNhorlogeVisible);
  ligne->addWidget(BTNfermerHorloge);
  pile->addLayout(ligne);
  // Has to come after the button is created, since it sets that button's icon.
  DefinirImageVisible(true);
  hide();
}

void THorlogeRappel::DefinirImageVisible(bool visible) {
  // The number is stored before the icon is touched, so ImageVisible is right even without an
  // image function.
  image_ = visible ? 36 : 37;
  if (images_) BTNhorlogeVisible->setIcon(images_(image_));
}

BandeChronos::BandeChronos(talvo::ImagesListe images, QWidget* parent) : QFrame(parent) {
  setObjectName("PNchronos");
  setFixedHeight(66);
  auto* ligne = new QHBoxLayout(this);
  ligne->setContentsMargins(1, 1, 1, 1);
  HorlogeRappel = new THorlogeRappel(images, this);
  ligne->addWidget(HorlogeRappel);
  for (int n = 0; n < 4; ++n) {
    // Index n holds chronometer n + 1: the names and Numero count from 1, the array from 0.
    rappels[static_cast<size_t>(n)] = new TcadreChronoRappel(n + 1, images, this);
    ligne->addWidget(rappels[static_cast<size_t>(n)]);
  }
  ligne->addStretch(1);
  hide();
}

BandeDiaporamas::BandeDiaporamas(talvo::ImagesListe images, QWidget* parent) : QFrame(parent) {
  setObjectName("PNdiaporamas");
  setFixedHeight(32);
  auto* ligne = new QHBoxLayout(this);
  ligne->setContentsMargins(0, 0, 0, 0);
  ligne->setSpacing(0);
  for (int n = 0; n < 5; ++n) {
    // Here the number passed is the index itself, 0 to 4, unlike the chronometers. The image
    // function is copied, not moved, because each turn needs it again.
    rappels[static_cast<size_t>(n)] = new TcadreDiaporamaRappel(n, images, this);
    ligne->addWidget(rappels[static_cast<size_t>(n)]);
  }
  ligne->addStretch(1);
  hide();
}

int BandeDiaporamas::NombreVisibles() const {
  int n = 0;
  // Asks isHidden rather than isVisible: a reminder that has been shown inside a strip still
  // hidden is not visible yet, but must count. The result can be 0.
  for (const TcadreDiaporamaRappel* r : rappels)
    if (!r->isHidden()) ++n;
  return n;
}
