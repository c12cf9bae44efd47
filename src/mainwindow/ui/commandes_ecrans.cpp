/*
 * Manages the secondary displays, their settings window, the slideshow reminders, four
 * chronometers and a clock. Windows are made at first use and kept in slots: displays are numbered
 * from 0 to 4, chronometers from 1 to 4 and stored one lower. The two reminder strips must exist
 * before the windows that use them, so Fenetre, Chronos and Diaporamas call Bandes first. Loading
 * a display can move the binder's position, so the commands that load several save it with
 * Memoriser and put it back with Restaurer.
 */
#include "mainwindow/ui/commandes_ecrans.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "displays/configuration_ecrans.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFcfgChronos.h"
#include "displays/ui/TFchrono.h"
#include "displays/ui/TFhorloge.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TFrecapitulationReglages.h"
#include "displays/ui/TcadreDiaporamaRappel.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/icones.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFchoixEcran.h"
#include "mainwindow/ui/icones_theme.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/ui/ecrans_qt.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;

namespace {

QIcon Image24(int n) { return talvo::Icone(talvo::IconeImage24(n), talvo::FondIcone::Clair); }

}  // namespace

// The bell and the key poster are owned through sonnerieQt_ and posteQt_; the rest of the class
// reaches them through the plain pointers sonnerie_ and poste_.
CommandesEcrans::CommandesEcrans(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()),
      d_(d),
      h_(h),
      sonnerieQt_(std::make_unique<talvo::SonnerieQt>()),
      posteQt_(std::make_unique<talvo::PosteTouchesQt>()),
      sonnerie_(sonnerieQt_.get()),
      poste_(posteQt_.get()) {
  // the display windows, their settings and the reminders' strips are made at their first use
  identifierEcrans = [this](int m) {
    const std::vector<talvo::Ecran> ecrans = h_.Moniteurs().Liste();
    TFchoixEcran choix(&h_.Fenetre());
    // The callback counts screens from 1 and the list from 0: i = 2 puts the window on ecrans[1].
    // For a number beyond the list the window is not moved. One window serves all the calls, hence
    // the key of the previous call cleared first.
    talvo::IdentifierEcrans(m, [&](int i) {
      choix.EffacerTouche();
      choix.MontrerImage(i);
      if (i - 1 < static_cast<int>(ecrans.size())) {
        const talvo::Ecran& e = ecrans[static_cast<size_t>(i - 1)];
        choix.move(e.gauche, e.haut);
      }
      choix.exec();
      return choix.ToucheAppuyee();
    });
  };
  // Each tick checks the strip again, so it disappears after the last chronometer or clock has
  // gone without those windows having to know about it.
  connect(&h_.Minuterie(), &QTimer::timeout, this, &CommandesEcrans::SuivreBandeChronos);
}

CommandesEcrans::~CommandesEcrans() = default;

void CommandesEcrans::Bandes() {
  // Testing one strip is enough, since both are made together. The early return also keeps the
  // signals below from being connected twice.
  if (bandeChronos_) return;
  // both at once, in their order under the toolbar
  bandeChronos_ = new BandeChronos(Image24, &h_.Fenetre());
  bandeDiaporamas_ = new BandeDiaporamas(Image24, &h_.Fenetre());
  h_.AjouterBande(bandeChronos_);
  h_.AjouterBande(bandeDiaporamas_);
  for (int n = 0; n < 5; ++n) {
    TcadreDiaporamaRappel* r = bandeDiaporamas_->rappels[static_cast<size_t>(n)];
    connect(r, &TcadreDiaporamaRappel::basculer, this, &CommandesEcrans::BasculerDiaporama);
    connect(r, &TcadreDiaporamaRappel::configurer, this, &CommandesEcrans::ConfigurerDiaporama);
    connect(r, &TcadreDiaporamaRappel::fermer, this, &CommandesEcrans::FermerDiaporama);
  }
  for (int n = 1; n <= 4; ++n)
    connect(bandeChronos_->rappels[static_cast<size_t>(n - 1)]->BTNconfig, &QToolButton::clicked, this,
            [this, n] { ConfigurerChrono(n); });
  connect(bandeChronos_->HorlogeRappel->BTNhorlogeVisible, &QToolButton::clicked, this,
          &CommandesEcrans::BasculerHorloge);
  // Passed on as a click on the clock's own button, so closing takes the same path from the strip
  // as from the window. The strip can exist without a clock, hence the test.
  connect(bandeChronos_->HorlogeRappel->BTNfermerHorloge, &QToolButton::clicked, this, [this] {
    if (horloge_) horloge_->BTNfermer->click();
  });
}

BandeChronos& CommandesEcrans::Chronos() {
  Bandes();
  return *bandeChronos_;
}

BandeDiaporamas& CommandesEcrans::Diaporamas() {
  Bandes();
  return *bandeDiaporamas_;
}

void CommandesEcrans::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("affichage1Click", [this] { affichage1Click(); });
  c.Ajouter("rglages1Click", [this] { rglages1Click(); });
  for (int n = 1; n <= 4; ++n)
    c.Ajouter("Chrono" + std::to_string(n) + "Click", [this, n] { ChronoClick(n); });
  c.Ajouter("AffichageHorlogeClick", [this] { AffichageHorlogeClick(); });
  // what the function keys run: F6, Shift+F1 to Shift+F4, and the settings closed before F7
  c.Ajouter("AffichageSecondaireAuPremierPlan", [this] { F6(); });
  for (int n = 1; n <= 4; ++n)
    c.Ajouter("BasculerDiaporama" + std::to_string(n), [this, n] { BasculerDiaporama(n); });
  c.Ajouter("FermerReglagesAffichage", [this] {
    if (reglages_ && reglages_->isVisible()) reglages_->done(0);
  });
}

// Makes the window if needed, where FenetreFaite only looks. Null comes back only for a number
// outside 0 to 4, so callers that stay within the range use the result directly.
TFrecapitulation* CommandesEcrans::Fenetre(int ecran) {
  if (ecran < 0 || ecran >= 5) return nullptr;
  // A reference to the slot, so the assignment below stores the new window for the next call.
  TFrecapitulation*& f = fenetres_[static_cast<size_t>(ecran)];
  if (!f) {
    Bandes();  // its slideshow's reminder
    LiensRecapitulation liens;
    liens.largeurBandeDiaporamas = [this] {
      // The strip may be narrower than the main window; the larger width is given, so 300 and 1200
      // yield 1200.
      return std::max(bandeDiaporamas_->width(), h_.Fenetre().width());
    };
    liens.nombreDiaporamas = [this] { return nombreDiaporamas_; };
    liens.diaporamasChanges = [this] { RecompterDiaporamas(); };
    liens.chronosAuPremierPlan = [this] { ChronosAuPremierPlan(); };
    f = new TFrecapitulation(d_, ecran, h_.Moniteurs(), h_.HyperClasseur(), liens,
                             bandeDiaporamas_->rappels[static_cast<size_t>(ecran)], &h_.Fenetre());
  }
  return f;
}

// For the paths that act on displays already made: a refresh or a closing must not create a window
// just to find it hidden.
TFrecapitulation* CommandesEcrans::FenetreFaite(int ecran) const {
  return ecran >= 0 && ecran < 5 ? fenetres_[static_cast<size_t>(ecran)] : nullptr;
}

// Made once, with links that lead back to this class, so the settings window can refresh a
// display, recount slideshows or post a key without knowing the main window.
TFrecapitulationReglages& CommandesEcrans::Reglages() {
  if (!reglages_) {
    LiensReglages lr;
    lr.nombreEcrans = [this] { return h_.ReglagesCourants().NombreEcrans; };
    lr.afficher = [this](int n) { RafraichirEcransSecondaires(n); };
    lr.fenetre = [this](int n) { return Fenetre(n); };
    lr.diaporamasChanges = [this] { RecompterDiaporamas(); };
    lr.copieEcran = [this](int n) {
      const auto v = h_.Moniteurs().Liste();
      // Here n counts from 0; a screen that is no longer connected gives an empty picture rather
      // than a read past the list.
      return n >= 0 && n < static_cast<int>(v.size()) ? talvo::CopieEcran(v[static_cast<size_t>(n)])
                                                      : QPixmap();
    };
    lr.poster = [this](talvo::ToucheFonction t) { poste_->Poster(t); };
    lr.choisirCouleur = [this](const QColor& c) { return QColorDialog::getColor(c, &h_.Fenetre()); };
    reglages_ = new TFrecapitulationReglages(d_, h_.HyperClasseur(), lr, &h_.Fenetre());
    talvo::TouchesDeLaFenetre(*reglages_, {Qt::Key_F5, Qt::Key_F7});  // its panel posts them
  }
  return *reglages_;
}

TFchrono* CommandesEcrans::Chrono(int n) const {
  return n >= 1 && n <= 4 ? chronos_[static_cast<size_t>(n - 1)] : nullptr;
}

TFhorloge* CommandesEcrans::Horloge() const { return horloge_; }

// Stores the number of usable screens in the settings, between 1 and the ceiling: six monitors
// with a ceiling of 5 give 5, and an empty list still gives 1. The general refresh and the
// settings window read the stored value, so the count must be taken before they rely on it.
int CommandesEcrans::CompterEcrans(int plafond) {
  const int n = std::min(static_cast<int>(h_.Moniteurs().Liste().size()), plafond);
  h_.ReglagesCourants().NombreEcrans = std::max(1, n);
  return h_.ReglagesCourants().NombreEcrans;
}

void CommandesEcrans::affichage1Click() {
  if (talvo::RefuserSansClasseur(d_)) return;
  h_.SansTimer([this] {
    const int n = CompterEcrans(5);
    if (n == 1)
      d_.Messages.Informer(
          cp("L'affichage secondaire et la fenêtre principale partagent le même écran\r"
             "F6 : affichage au premier plan\rF7 : fenêtre principale au premier plan"));
    // Taken before the loop and restored after it, because each configuration loaded may leave the
    // binder on another sheet.
    const talvo::PorteEcrans::Position avant = h_.HyperClasseur().Memoriser(d_);
    const std::string nom = talvo::NomCourtClasseur(d_);
    bool trouve = false;
    for (int i = 0; i < n; ++i) {
      // Screens without a configuration for this binder are passed over, and no window is made for
      // them. The message below appears only when all were passed over.
      if (!talvo::ConfigurationEcran(d_, nom, i)) continue;
      TFrecapitulation* f = Fenetre(i);
      if (!f->isVisible()) f->show();
      f->ChargerConfigurationEcran();
      trouve = true;
    }
    if (!trouve)
      d_.Messages.Informer(
          cp("Aucun paramétrage n'a été effectué pour ce classeur\r\rrappel : F3 = réglages"));
    h_.HyperClasseur().Restaurer(d_, avant);
  });
}

void CommandesEcrans::OuvrirReglages(int tag) {
  const auto v = h_.Moniteurs().Liste();
  TFrecapitulationReglages& r = Reglages();
  // Moved to the first monitor before being maximised, so that it fills that one.
  if (!v.empty()) r.move(v.front().gauche, v.front().haut);
  r.Tag = tag;
  r.setWindowState(r.windowState() | Qt::WindowMaximized);
  r.exec();
}

void CommandesEcrans::rglages1Click() {
  if (talvo::RefuserSansClasseur(d_)) return;
  // A window already open is brought forward; going on would call exec() a second time on the same
  // dialog.
  if (reglages_ && reglages_->isVisible()) {
    reglages_->raise();
    return;
  }
  const int n = CompterEcrans(4);
  const talvo::PorteEcrans::Position avant = h_.HyperClasseur().Memoriser(d_);
  h_.SansTimer([&] {
    if (identifierEcrans) identifierEcrans(n);
    OuvrirReglages(0);
  });
  h_.HyperClasseur().Restaurer(d_, avant);
}

void CommandesEcrans::ConfigurerDiaporama(int ecran) {
  CompterEcrans(5);
  // The tag carries the screen: 10 plus its number, so screen 2 opens the settings with 12, while
  // the menu command uses 0.
  h_.SansTimer([&] { OuvrirReglages(10 + ecran); });
}

// A negative s refreshes, on each counted screen, only the frame showing the current sheet; 0 to 4
// reloads that whole display, opening it if it is configured; 5 and above changes nothing. The
// timer is stopped during the work and started again only if it was running, so a caller that had
// paused it finds it still paused.
void CommandesEcrans::RafraichirEcransSecondaires(int s) {
  const bool actif = h_.Minuterie().isActive();
  h_.Minuterie().stop();
  const std::string nom = talvo::NomCourtClasseur(d_);
  if (s < 0) {
    const int place = d_.FeuilleCourante.PLACEonglet;
    for (int i = 0; i < h_.ReglagesCourants().NombreEcrans && i < 5; ++i) {
      const auto cfg = talvo::ConfigurationEcran(d_, nom, i);
      if (!cfg) continue;
      // Empty when this screen has no frame for the current sheet; the display is then left as it
      // is.
      const auto cadre = talvo::CadreDeLaFeuille(d_, cfg->idFicheEcranSecondaire,
                                                 h_.HyperClasseur().ClasseurCourant(d_), place);
      TFrecapitulation* f = FenetreFaite(i);
      if (cadre && f && f->isVisible()) f->RafraichirCadreRencontre(cadre->idCadreEcranSecondaire);
    }
  } else if (s < 5) {
    const talvo::PorteEcrans::Position avant = h_.HyperClasseur().Memoriser(d_);
    if (talvo::ConfigurationEcran(d_, nom, s)) {
      TFrecapitulation* f = Fenetre(s);
      if (!f->isVisible()) f->show();
      f->ChargerConfigurationEcran();
    }
    h_.HyperClasseur().Restaurer(d_, avant);
  }
  if (actif) h_.Minuterie().start();
}

// To be called after a reminder is shown or hidden: the count is read from the strip, and the
// strip itself is hidden when it reaches 0.
void CommandesEcrans::RecompterDiaporamas() {
  if (!bandeDiaporamas_) return;
  nombreDiaporamas_ = bandeDiaporamas_->NombreVisibles();
  bandeDiaporamas_->setVisible(nombreDiaporamas_ > 0);
}

void CommandesEcrans::BasculerDiaporama(int ecran) {
  TFrecapitulation* f = FenetreFaite(ecran);  // a slideshow shown has its window
  // The test on f comes first and also guards the index, since FenetreFaite gives null outside 0
  // to 4. isHidden() reports the reminder's own state, not that of the strip around it.
  if (!f || Diaporamas().rappels[static_cast<size_t>(ecran)]->isHidden()) return;
  f->imageDiapoClick();
}

void CommandesEcrans::FermerDiaporama(int ecran) {
  TFrecapitulation* f = Fenetre(ecran);
  if (!f) return;
  f->SupprimerConfigurationEcran();
  f->close();
  // Hidden before the recount, which would otherwise still include it.
  Diaporamas().rappels[static_cast<size_t>(ecran)]->hide();
  RecompterDiaporamas();
}

void CommandesEcrans::ChronoClick(int n) {
  // One chronometer at most per number: a filled slot makes the command do nothing.
  if (n < 1 || n > 4 || chronos_[static_cast<size_t>(n - 1)]) return;
  // Chronos() builds the strips if needed, because the window takes a reference to its reminder:
  // chronometer 3 gets rappels[2].
  auto* c = new TFchrono(d_, n, h_.Moniteurs(), *sonnerie_, *Chronos().rappels[static_cast<size_t>(n - 1)],
                         &h_.Fenetre());
  chronos_[static_cast<size_t>(n - 1)] = c;
  const std::string item = "Chrono" + std::to_string(n);
  if (QAction* a = h_.ActionMenu(item)) a->setVisible(false);
  // The menu entry stays hidden while the chronometer is open and returns with this signal. The
  // name is captured by copy, as the signal comes after this method has ended.
  connect(c, &TFchrono::fermeture, this, [this, item](int) {
    if (QAction* a = h_.ActionMenu(item)) a->setVisible(true);
  });
  c->show();
  SuivreBandeChronos();
}

void CommandesEcrans::ConfigurerChrono(int n) {
  QStringList onglets;
  for (int i = 0; i < h_.Bande().Nombre(); ++i) onglets << h_.Bande().At(i).legende;
  QString motif;
  h_.SansTimer([&] {
    TFcfgChronos f(d_, n, onglets, &h_.Fenetre());
    f.exec();
    // Copied out before the dialog is destroyed; if it is empty, the menu entry keeps its present
    // text.
    motif = f.Motif();
  });
  // An open chronometer reads its settings again at once; a closed one needs nothing here.
  if (TFchrono* c = Chrono(n)) c->ChargerConfiguration();
  if (!motif.isEmpty())
    if (QAction* a = h_.ActionMenu("Chrono" + std::to_string(n))) a->setText(motif);
}

// Works as ChronoClick does, but with two menu entries to hide and bring back. bandeChronos_ can
// be used directly further down because Chronos() has just made it.
void CommandesEcrans::AffichageHorlogeClick() {
  if (horloge_) return;
  horloge_ = new TFhorloge(d_, *Chronos().HorlogeRappel, &h_.Fenetre());
  for (const char* item : {"AffichageHorloge", "Horloge1"})
    if (QAction* a = h_.ActionMenu(item)) a->setVisible(false);
  connect(horloge_, &TFhorloge::fermeture, this, [this] {
    for (const char* item : {"AffichageHorloge", "Horloge1"})
      if (QAction* a = h_.ActionMenu(item)) a->setVisible(true);
  });
  horloge_->show();
  bandeChronos_->HorlogeRappel->show();
  bandeChronos_->HorlogeRappel->DefinirImageVisible(true);
  SuivreBandeChronos();
}

// Hides or shows the clock without closing it. The object remains, so SuivreBandeChronos keeps the
// strip in place and the same button can bring the clock back.
void CommandesEcrans::BasculerHorloge() {
  if (!horloge_) return;
  const bool visible = horloge_->isVisible();
  horloge_->setVisible(!visible);
  bandeChronos_->HorlogeRappel->DefinirImageVisible(!visible);
}

void CommandesEcrans::SuivreBandeChronos() {
  if (!bandeChronos_) return;  // no chronometer nor clock was ever opened
  // Existence counts, not visibility: a clock hidden from its reminder still keeps the strip on
  // screen.
  bool un = horloge_ != nullptr;
  for (const auto& c : chronos_) un = un || c != nullptr;
  bandeChronos_->setVisible(un);
}

void CommandesEcrans::ChronosAuPremierPlan() {
  for (const auto& c : chronos_)
    if (c && c->isVisible()) c->raise();
  if (horloge_ && horloge_->isVisible()) horloge_->raise();
}

// Brings display 0 forward, making it if needed. The settings window is closed first so that it
// does not stay in front, and no configuration is loaded here.
void CommandesEcrans::F6() {
  TFrecapitulation* f = Fenetre(0);
  if (reglages_ && reglages_->isVisible()) reglages_->done(0);
  if (!f->isVisible()) f->show();
  f->raise();
  f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

bool CommandesEcrans::AffichagesOuverts() const {
  if (reglages_ && reglages_->isVisible()) return true;
  for (const TFrecapitulation* f : fenetres_)
    if (f && f->isVisible()) return true;
  return false;
}

// Only displays already visible are touched: those configured for the current binder load their
// setup, the others are put away with Ranger. The binder's position is restored at the end.
void CommandesEcrans::RechargerAffichages() {
  const std::string nom = talvo::NomCourtClasseur(d_);
  const talvo::PorteEcrans::Position avant = h_.HyperClasseur().Memoriser(d_);
  for (int i = 0; i < 5; ++i) {
    TFrecapitulation* f = FenetreFaite(i);
    if (!f || !f->isVisible()) continue;
    if (talvo::ConfigurationEcran(d_, nom, i))
      f->ChargerConfigurationEcran();
    else
      f->Ranger();
  }
  h_.HyperClasseur().Restaurer(d_, avant);
}

void CommandesEcrans::FermerAffichages() {
  if (reglages_ && reglages_->isVisible()) reglages_->done(0);
  for (TFrecapitulation* f : fenetres_)
    if (f && f->isVisible()) f->Ranger();
  // The reminders exist only once the strips have been made. After all are hidden, the recount
  // gives 0 and hides the slideshow strip too.
  if (bandeDiaporamas_)
    for (TcadreDiaporamaRappel* r : bandeDiaporamas_->rappels) r->hide();
  RecompterDiaporamas();
}

void CommandesEcrans::FermerTout() {
  FermerAffichages();
  for (auto& c : chronos_)
    if (c) {
      // Each chronometer's own timer is stopped before its window closes, so it does not tick
      // during the closing.
      c->Minuterie().stop();
      c->close();
    }
  if (horloge_) horloge_->close();
}
