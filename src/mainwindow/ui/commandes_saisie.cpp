/*
 * Turns mouse events on the sheet preview into score entry and redraws. The event filter hands
 * presses and releases to Appui() and Relache(), which convert the point to millimetres and let
 * clics_ decide on an action; Commande() then enters a game or runs the command of a zone. The
 * class is also the FenetreScores given to the free entry functions, whose calls it mostly hands
 * on to the host. The timer belongs to the host and is stopped during an entry, then started
 * again.
 */
#include "mainwindow/ui/commandes_saisie.h"

#include <QMouseEvent>
#include <QTimer>
#include <cmath>

#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "entry/scores_automatiques.h"
#include "entry/ui/TFsaisiePartie.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Buttons other than right and middle count as left, side buttons included.
BoutonSouris Bouton(Qt::MouseButton b) {
  if (b == Qt::RightButton) return BoutonSouris::Droit;
  if (b == Qt::MiddleButton) return BoutonSouris::Milieu;
  return BoutonSouris::Gauche;
}

// Pixels of a page length at the zoom (the preview draws at 96 dpi times the zoom).
int Pixels(double mm, int zoom) { return static_cast<int>(std::lround(mm / 25.4 * 96.0 * zoom / 100.0)); }

}  // namespace

// The filter sits on the page widget itself, so the positions received are relative to that
// widget. It is skipped when the preview has no widget.
CommandesSaisie::CommandesSaisie(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h), timer_(h.Minuterie()), clics_(d, d.Horloge) {
  if (QWidget* page = h_.ApercuFeuille().widget()) page->installEventFilter(this);
}

CommandesSaisie::~CommandesSaisie() = default;

TFsaisiePartie& CommandesSaisie::FenetrePartie() {
  // made at the first game entered and kept, a child of the main window
  if (!fen_) {
    fen_ = new TFsaisiePartie(d_, &h_.Fenetre());
    fen_->AfficherFeuilleActive = [this] { h_.AfficherFeuilleActive(); };
    fen_->RafraichirEcransSecondaires = [this] { RafraichirEcransSecondaires(); };
  }
  return *fen_;
}

void CommandesSaisie::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("SaisiePartieClick", [this] { SaisiePartieClick(); });
  c.Ajouter("BTNscoreAcquisClick", [this] { BTNscoreAcquisClick(); });
  c.Ajouter("BTNeffacerPartieClick", [this] { BTNeffacerPartieClick(); });
}

// Qt sends a double click event in place of the second press, so both types go to Appui();
// otherwise clics_ would miss the second press.
bool CommandesSaisie::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    const bool ctrl = m->modifiers().testFlag(Qt::ControlModifier);
    if (t == QEvent::MouseButtonRelease)
      Relache(p, Bouton(m->button()), ctrl);
    else
      Appui(p, Bouton(m->button()), ctrl);
    return false;  // the preview may still see it
  }
  return QObject::eventFilter(o, e);
}

// Centres the drawn page in its widget to find its corner, then measures the point from there. A
// page 210 mm wide at zoom 100 takes 794 pixels, so in a widget 1000 wide the left border is 103
// and a press at x = 203 is passed on as 100.
PointMm CommandesSaisie::Millimetres(QPoint p) const {
  const Apercu& a = h_.ApercuFeuille();
  const QWidget* page = a.widget();
  const int zoom = a.Zoom();
  // the page is centred in its widget, inside a margin
  const int bordX = (page->width() - Pixels(a.LargeurPageMm(), zoom)) / 2;
  const int bordY = (page->height() - Pixels(a.HauteurPageMm(), zoom)) / 2;
  GeometrieApercu g;
  g.zoom = zoom;
  g.largeur = page->width();
  g.hauteur = page->height();
  g.defilementH = true;  // the point is taken from the page's own corner
  g.defilementV = true;
  g.portrait = a.HauteurPageMm() > a.LargeurPageMm();
  return PositionPageMm(g, p.x() - bordX, p.y() - bordY + 1);
}

void CommandesSaisie::Appui(QPoint p, BoutonSouris bouton, bool ctrl) {
  if (!h_.ApercuFeuille().APage()) return;
  const ActionClic a = clics_.Appuyer(Millimetres(p), bouton, ctrl, h_.VersoAffiche(), !timer_.isActive());
  // Started before the command runs: Commande() stops the timer again for as long as it works.
  if (a.redemarrerMinuterie) timer_.start();
  if (a.genre == ActionClic::Commande) Commande(a);
  if (a.genre == ActionClic::ChoisirJA) h_.Executer("ChoisirJugeArbitre");
}

void CommandesSaisie::Relache(QPoint p, BoutonSouris bouton, bool ctrl) {
  if (!h_.ApercuFeuille().APage()) return;
  const ActionClic a = clics_.Relacher(Millimetres(p), bouton, ctrl, h_.VersoAffiche());
  if (a.genre == ActionClic::RedessinerRecto) h_.AfficherFeuilleActive();
}

// Stops the timer so that it cannot fire during the entry, and starts it again as the last step.
// The sheet is reloaded by its identifier before the drawing, so the side shown reflects what is
// stored after the entry; with no current sheet both steps are skipped.
void CommandesSaisie::Commande(const ActionClic& a) {
  timer_.stop();
  if (a.partie > 0) {
    BandeOnglets& onglets = h_.Bande();
    // Noted before the entry and set again afterwards, provided that the index still exists.
    const int onglet = onglets.Actif();
    if (SaisirPartie(d_, *this, a.partie, false) != IssueSaisie::NonEnregistre) h_.MettreAJourEtatFeuille();
    if (onglet >= 0 && onglet < onglets.Nombre()) onglets.DefinirActif(onglet);
  } else {
    CommandeZone(a);
  }
  if (d_.FeuilleCourante.IDFEUILLE > 0) {
    ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
    if (a.redessinerVerso)
      h_.DessinerVersoCourant();
    else
      h_.DessinerRectoCourant();
  }
  timer_.start();
}

// A zone with a command name of its own runs it and goes no further. A zone that is neither
// doubles nor refereeing does nothing.
void CommandesSaisie::CommandeZone(const ActionClic& a) {
  if (const char* nom = CommandeDeLaZone(a.zone)) {
    h_.Executer(nom);
    return;
  }
  // doubles (zone 15 of sheet 6501 has none) and the refereeing block
  const bool doubles =
      DoubleDeLaZone(a.zone) != 0 &&
      (a.ouvrirDoubles != 0 ||
       !(a.zone == ZONE_DOUBLE_1 && Traits(d_.FeuilleCourante.GENREFEUILLE).ligue == Ligue::ProB));
  // The doubles number completes the command name: 2 runs OuvrirSaisieDoubles2.
  if (doubles)
    h_.Executer("OuvrirSaisieDoubles" + std::to_string(DoubleDeLaZone(a.zone)));
  else if (a.zone == ZONE_ARBITRAGE)
    h_.Executer("ZoneArbitrage");
}

// Does nothing without an open workbook. The leading :: reaches the free function of the same
// name, which the method would otherwise hide; the two commands below work alike.
void CommandesSaisie::SaisiePartieClick() {
  if (d_.CheminClasseur.empty()) return;
  ::SaisiePartieClick(d_, *this);
}

void CommandesSaisie::BTNscoreAcquisClick() {
  if (d_.CheminClasseur.empty()) return;
  ::BTNscoreAcquisClick(d_, *this);
}

void CommandesSaisie::BTNeffacerPartieClick() {
  if (d_.CheminClasseur.empty()) return;
  if (::BTNeffacerPartieClick(d_, *this)) clics_.ReactiverTimerAuClic = true;
}

// The game number travels in the window's Tag, so it must be set before exec(). The secondary
// screens are refreshed once the window has closed, whatever its result.
void CommandesSaisie::OuvrirSaisiePartie(int n) {
  timer_.stop();
  TFsaisiePartie& fenetre = FenetrePartie();
  fenetre.Tag = n;
  fenetre.exec();
  RafraichirEcransSecondaires();
  timer_.start();
}

bool CommandesSaisie::VersoAffiche() const { return h_.VersoAffiche(); }
void CommandesSaisie::AfficherFeuilleActive() { h_.AfficherFeuilleActive(); }
void CommandesSaisie::DessinerRectoCourant() { h_.DessinerRectoCourant(); }
void CommandesSaisie::MettreAJourEtatFeuille() { h_.MettreAJourEtatFeuille(); }
void CommandesSaisie::ProGestionRemplacants() { h_.Executer("ProGestionRemplacantsClick"); }
void CommandesSaisie::SaisirDoublesProB() { h_.Executer("SaisirDoublesProB"); }
void CommandesSaisie::SaisieDesDoubles() { h_.Executer("Saisiedesdoubles1Click"); }
