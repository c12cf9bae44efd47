/*
 * Writes the time taken from d_.Horloge on a label and on the reminder, once a second. Showing the
 * window writes the text and then fits the font to it; a later resize fits the font again. The
 * timer runs from the showing to the close. The window deletes itself on closing, so it must be
 * created with new, and its owner must drop the pointer when fermeture is emitted.
 */
#include "displays/ui/TFhorloge.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "displays/horloge_murale.h"
#include "displays/ui/PNchronos.h"
#include "platform/ui/fermeture_fenetre.h"

TFhorloge::TFhorloge(TDATA& d, THorlogeRappel& rappel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      d_(d),
      rappel_(rappel) {
  setObjectName("TFhorloge");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(495, 210);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(204, 221, 238));
  setPalette(p);
  setAutoFillBackground(true);
  auto* pile = new QVBoxLayout(this);
  pile->setContentsMargins(0, 0, 0, 0);
  LBhorloge = new QLabel(this);
  LBhorloge->setObjectName("LBhorloge");
  LBhorloge->setAlignment(Qt::AlignCenter);
  QFont f("Arial");
  f.setBold(true);
  LBhorloge->setFont(f);
  pile->addWidget(LBhorloge);
  BTNfermer = new QPushButton("fermer", this);
  BTNfermer->setObjectName("BTNfermer");
  // Never shown, but still the way Escape closes the window: click() also works on a hidden
  // button.
  BTNfermer->hide();
  connect(BTNfermer, &QPushButton::clicked, this, &QWidget::close);
  // Échap closes it as its button does; the frame's close stays the window's own
  talvo::FermerPar(
      *this, [this] { BTNfermer->click(); }, true);
  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &TFhorloge::Timer1Timer);
  // Needs the size set above. At 495 by 210 the window's centre is (247, 104), so a parent centred
  // on (960, 540) puts the corner at (713, 436).
  if (parent) move(parent->geometry().center() - rect().center());
}

void TFhorloge::Ecrire() {
  const QString t = QString::fromStdString(talvo::TexteHorloge(d_.Horloge));
  LBhorloge->setText(t);
  rappel_.LBheure->setText("  " + t);
}

void TFhorloge::showEvent(QShowEvent* e) {
  // Resizes that arrive during the showing are ignored; one fit follows, once the label has its
  // text to measure.
  enAffichage_ = true;
  QWidget::showEvent(e);
  Ecrire();
  AjusterPoliceHorloge();
  Timer1.start();
  enAffichage_ = false;
}

void TFhorloge::Timer1Timer() { Ecrire(); }

void TFhorloge::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!enAffichage_ && isVisible()) AjusterPoliceHorloge();
}

// Hands the size search a function that measures the current text at a trial size, together with
// the label's room. The timer is stopped meanwhile, and its restart begins a new full second.
void TFhorloge::AjusterPoliceHorloge() {
  Timer1.stop();
  QFont f = LBhorloge->font();
  const QString texte = LBhorloge->text();
  const int taille = talvo::AjusterPoliceHorloge(
      [&](int t) {
        QFont essai = f;
        essai.setPointSize(t);
        const QFontMetrics m(essai);
        return std::pair{m.horizontalAdvance(texte), m.height()};
      },
      LBhorloge->width(), LBhorloge->height());
  f.setPointSize(taille);
  LBhorloge->setFont(f);
  Timer1.start();
}

// The signal goes out while the window still exists, as the deletion comes after this handler.
void TFhorloge::closeEvent(QCloseEvent* e) {
  Timer1.stop();
  rappel_.hide();
  emit fermeture();
  e->accept();
}
