/*
 * Shows one running chronometer in its own window and mirrors it on the reminder, whose buttons
 * drive it. The state lives in chrono_: clicks and ticks are passed to it, then its display values
 * are copied to the labels here and to the reminder. Showing the window starts Timer1, which
 * shortly afterwards loads the settings, sizes the window and applies the visibility chrono_ asks
 * for. Timer gives the one-second ticks and runs from the start click to the stop click.
 */
#include "displays/ui/TFchrono.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/reglages.h"
#include "core/tdata.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/ui/texte_ecran.h"

namespace {

// No point size is set here; Police does it once the configured size is known.
QLabel* Chiffres(const char* nom, const char* texte, QWidget* parent) {
  auto* l = new QLabel(texte, parent);
  l->setObjectName(nom);
  l->setAlignment(Qt::AlignCenter);
  QFont f("Arial Black");
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Starts from the label's own font so that family and bold survive the change of size.
void Police(QLabel* l, int taille) {
  QFont f = l->font();
  f.setPointSize(taille);
  l->setFont(f);
}

}  // namespace

// The screens, the bell and the reminder are kept by reference and must outlive this window.
TFchrono::TFchrono(TDATA& d, int numero, const talvo::Ecrans& ecrans, talvo::Sonnerie& sonnerie,
                   TcadreChronoRappel& rappel, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      d_(d),
      ecrans_(ecrans),
      sonnerie_(sonnerie),
      rappel_(rappel),
      chrono_(numero) {
  setObjectName("TFchrono" + QString::number(numero));
  // close() ends in the deletion of the object, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  Couleur(talvo::kChronoNormal);
  auto* pile = new QVBoxLayout(this);
  pile->setContentsMargins(4, 4, 4, 0);
  pile->setSizeConstraint(QLayout::SetNoConstraint);  // the sizes of the table below rule
  auto* ligne = new QHBoxLayout;
  LBtable = Chiffres("LBtable", "", this);
  LBtable->setStyleSheet("background: rgb(128, 64, 64); color: white;");
  LBmin = Chiffres("LBmin", "00", this);
  LBsep = Chiffres("LBsep", ":", this);
  LBsec = Chiffres("LBsec", "00", this);
  for (QLabel* l : {LBtable, LBmin, LBsep, LBsec}) ligne->addWidget(l);
  pile->addLayout(ligne, 1);
  auto* SB = new QWidget(this);
  SB->setObjectName("SB");
  auto* barre = new QHBoxLayout(SB);
  barre->setContentsMargins(0, 0, 0, 0);
  SBtable = new QLabel(SB);
  SBduree = new QLabel(SB);
  SBmotif = new QLabel(SB);
  // Table and duration have fixed widths; the motive takes the rest of the bar.
  SBtable->setFixedWidth(70);
  SBduree->setFixedWidth(60);
  SBtable->setAlignment(Qt::AlignCenter);
  SBduree->setAlignment(Qt::AlignCenter);
  barre->addWidget(SBtable);
  barre->addWidget(SBduree);
  barre->addWidget(SBmotif, 1);
  pile->addWidget(SB);
  Timer.setInterval(1000);
  // Puts the loading off to the event loop, so the show event is over before the window is
  // resized, moved or perhaps hidden.
  Timer1.setSingleShot(true);
  Timer1.setInterval(10);
  connect(&Timer, &QTimer::timeout, this, &TFchrono::TimerTimer);
  connect(&Timer1, &QTimer::timeout, this, [this] {
    Timer1.stop();
    ChargerConfiguration();
  });

  // FormCreate: the reminder shows the ready state
  rappel_.DefinirImage(rappel_.BTNchrono, 23);
  rappel_.BTNchrono->show();
  rappel_.DefinirImage(rappel_.BTNpause, 26);
  rappel_.BTNpause->hide();
  rappel_.show();
  rappel_.DefinirCouleur(talvo::kChronoNormal);
  rappel_.LBtemps->setText("00 : 00");
  connect(rappel_.BTNchrono, &QToolButton::clicked, this, &TFchrono::BTNchronoClick);
  connect(rappel_.BTNpause, &QToolButton::clicked, this, &TFchrono::BTNpauseClick);
  connect(rappel_.BTNfermer, &QToolButton::clicked, this, &TFchrono::FermerClick);
}

void TFchrono::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Restarts a countdown already under way, so two showings within 10 ms load the settings once.
  Timer1.start();
}

// Colours the window and its reminder together. LBtable keeps the background of its own style
// sheet.
void TFchrono::Couleur(uint32_t c) {
  QPalette p = palette();
  p.setColor(QPalette::Window, talvo::CouleurQt(c));
  setPalette(p);
  setAutoFillBackground(true);
  rappel_.DefinirCouleur(c);
}

void TFchrono::ChargerConfiguration() {
  setWindowTitle(QString());
  const talvo::ReglagesChrono r = talvo::LireReglagesChrono(talvo::FichierReglages(d_.Racine), Numero());
  // Must precede AfficherDuree and DimensionnerEtPlacer, which read the settings back from
  // chrono_.
  chrono_.AppliquerReglages(r);
  // Table 12 gives "Table 12" in the bar and "12" in the large label and the reminder; 0 leaves
  // all three blank.
  const QString table = r.table > 0 ? QString::number(r.table) : QString();
  SBtable->setText(r.table > 0 ? "Table " + table : QString());
  LBtable->setText(table);
  rappel_.PNtable->setText(table);
  SBmotif->setText(talvo::VersEcran(r.motif));
  setWindowTitle(talvo::VersEcran(r.onglet));
  rappel_.sb->setText(talvo::VersEcran(r.onglet));
  AfficherDuree();
  DimensionnerEtPlacer();
}

void TFchrono::AfficherDuree() { SBduree->setText(QString::fromUtf8(chrono_.TexteDuree().c_str())); }

// A hidden window shown again from here gets a show event, and so reloads its settings.
void TFchrono::Montrer() {
  if (chrono_.Visible())
    show();
  else
    hide();
}

void TFchrono::DimensionnerEtPlacer() {
  const talvo::TailleChrono t = talvo::DimensionsChrono(chrono_.Reglages().taille);
  Police(LBtable, t.policeTable);
  for (QLabel* l : {LBmin, LBsep, LBsec}) Police(l, t.policeChiffres);
  LBtable->setFixedWidth(t.largeurTable);
  LBmin->setFixedWidth(t.largeurChiffres);
  LBsec->setFixedWidth(t.largeurChiffres);
  MettreAJourBoutons();
  const talvo::Rectangle r = talvo::PlacerChrono(Numero(), chrono_.Reglages().taille,
                                                 chrono_.Reglages().choixEcran, ecrans_.Liste());
  // The rectangle is the inside of the window; the title bar is added around it.
  setGeometry(r.gauche, r.haut, r.largeur, r.hauteur);
  Montrer();
}

void TFchrono::MettreAJourBoutons() {
  rappel_.DefinirImage(rappel_.BTNchrono, chrono_.ImageBoutonChrono());
  rappel_.DefinirImage(rappel_.BTNpause, chrono_.ImageBoutonPause());
  rappel_.BTNpause->setVisible(chrono_.BoutonPauseVisible());
}

void TFchrono::BTNchronoClick() {
  // Read before BoutonChrono, which may change the state: the timer must follow the state the
  // click found. Pret starts the ticks, Encours stops them, Arrete clears the display.
  const talvo::EtatChrono avant = chrono_.Etat();
  chrono_.BoutonChrono();
  if (avant == talvo::EtatChrono::Pret) Timer.start();
  if (avant == talvo::EtatChrono::Encours) Timer.stop();
  if (avant == talvo::EtatChrono::Arrete) {
    Timer.stop();
    LBmin->setText("00");
    LBsec->setText("00");
    rappel_.LBtemps->setText(QString::fromStdString(chrono_.Affichage().rappel));
    Couleur(chrono_.Affichage().couleur);
  }
  MettreAJourBoutons();
  DimensionnerEtPlacer();
}

// Timer is not stopped here, so ticks still reach chrono_ during a pause and it decides what they
// do.
void TFchrono::BTNpauseClick() {
  chrono_.BoutonPause();
  MettreAJourBoutons();
}

void TFchrono::TimerTimer() {
  chrono_.Seconde();
  const talvo::AffichageChrono& a = chrono_.Affichage();
  LBmin->setText(QString::fromStdString(a.minutes));
  LBsec->setText(QString::fromStdString(a.secondes));
  rappel_.LBtemps->setText(QString::fromStdString(a.rappel));
  // With a duration of 0 there is no limit to signal, and the colour stays as it was.
  if (chrono_.Duree() > 0) Couleur(a.couleur);
  if (a.bip) sonnerie_.Bip();
  // The tick may have changed whether the window should be seen.
  Montrer();
}

void TFchrono::FermerClick() {
  if (!chrono_.PeutFermer()) return;
  Timer.stop();
  rappel_.hide();
  // The reminder is not owned by this window. Its buttons are unhooked so that later clicks do not
  // come here.
  disconnect(rappel_.BTNchrono, nullptr, this, nullptr);
  disconnect(rappel_.BTNpause, nullptr, this, nullptr);
  disconnect(rappel_.BTNfermer, nullptr, this, nullptr);
  // Emitted before close() so that receivers still find a live object.
  emit fermeture(Numero());
  close();
}
