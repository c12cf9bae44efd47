/*
 * Fills one monitor with the display its configuration asks for: detailed match frames, simplified
 * match frames or a slideshow. ChargerConfigurationEcran reads the configuration into config_ and
 * idConfig_, clears what was shown and builds the new display from them; RafraichirCadreRencontre
 * later refills a single frame. The slideshow advances on TimerDiapo, and a press on the picture
 * pauses or resumes it. Closing frees the frames and deletes the configuration shown, unless the
 * close comes from Ranger.
 */
#include "displays/ui/TFrecapitulation.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "displays/cadres_rencontre.h"
#include "displays/ui/TcadreAffichageSimplifie.h"
#include "displays/ui/TcadreDiaporamaRappel.h"
#include "displays/ui/TcadreEcranRencontre.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace {

const QColor kFaceBouton(240, 240, 240);

struct Differences {
  const char* legende;
  QColor fenetre;
  bool zoneFaceBouton;  // else the match area takes the window's colour
  const char* message;  // when no configuration is found; nullptr: none
  bool maximiseAuDebut;
};

// The default case serves 3 and any other number, the latter under the caption of display 4.
Differences DifferencesEcran(int n) {
  switch (n) {
    case 0:
      return {" Récapitulation 0", QColor(204, 221, 238), true, "pas de configuration", false};
    case 1:
      return {"Récapitulation 1", kFaceBouton, false, "pas de config", true};
    case 2:
      return {" Récapitulation 2", Qt::white, false, nullptr, false};
    default:
      return {n == 3 ? "Récapitulation 3" : "Récapitulation 4", kFaceBouton, false, nullptr, false};
  }
}

void Peindre(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // Without this a child widget would not paint its palette's window colour.
  w->setAutoFillBackground(true);
}

}  // namespace

TFrecapitulation::TFrecapitulation(TDATA& d, int ecran, const talvo::Ecrans& ecrans,
                                   talvo::PorteEcrans& classeurs, LiensRecapitulation liens,
                                   TcadreDiaporamaRappel* rappel, QWidget* parent)
    : QWidget(parent, Qt::Window),
      d_(d),
      n_(ecran),
      ecrans_(ecrans),
      classeurs_(classeurs),
      liens_(std::move(liens)),
      rappel_(rappel) {
  const Differences x = DifferencesEcran(n_);
  setObjectName("TFrecapitulation" + QString::number(n_));
  setWindowTitle(QString::fromUtf8(x.legende));
  Peindre(this, x.fenetre);
  auto* pile = new QVBoxLayout(this);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(0);
  PNimg = new QWidget(this);
  PNimg->setObjectName("PNimg");
  imageIMG = new QLabel(PNimg);
  imageIMG->setObjectName("imageIMG");
  PNimg->hide();
  pile->addWidget(PNimg);
  PNdescriptionDiapo = new QLabel(this);
  PNdescriptionDiapo->setObjectName("PNdescriptionDiapo");
  PNdescriptionDiapo->setAlignment(Qt::AlignCenter);
  PNdescriptionDiapo->setAutoFillBackground(true);
  PNdescriptionDiapo->hide();
  pile->addWidget(PNdescriptionDiapo);
  PNecranTactile = new QLabel(QString::fromUtf8(talvo::kIndicationTactile), this);
  PNecranTactile->setObjectName("PNecranTactile");
  PNecranTactile->setAlignment(Qt::AlignCenter);
  PNecranTactile->hide();
  pile->addWidget(PNecranTactile);
  PNG = new QWidget(this);
  PNG->setObjectName("PNG");
  Peindre(PNG, x.zoneFaceBouton ? kFaceBouton : x.fenetre);
  pile->addWidget(PNG, 1);
  // Outside any layout: TimerDiapoTimer sets its geometry for each picture.
  imageDiapo = new QLabel(PNG);
  imageDiapo->setObjectName("imageDiapo");
  // A QLabel has no click signal, so eventFilter catches the press.
  imageDiapo->installEventFilter(this);
  imageDiapo->hide();
  TimerDiapo.setObjectName("TimerDiapo");
  connect(&TimerDiapo, &QTimer::timeout, this, &TFrecapitulation::TimerDiapoTimer);
}

TFrecapitulation::~TFrecapitulation() = default;

void TFrecapitulation::AjusterAuMoniteur() {
  const std::vector<talvo::Ecran> v = ecrans_.Liste();
  // n_ counts monitors from 0. With two monitors, display 2 finds none and the window keeps its
  // geometry.
  if (n_ >= static_cast<int>(v.size())) return;
  const talvo::Ecran& e = v[static_cast<size_t>(n_)];
  setGeometry(e.gauche, e.haut, e.largeur, e.hauteur);
}

void TFrecapitulation::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  AjusterAuMoniteur();
  // Comes after the move to the monitor, so that the window is maximised there, and only at the
  // first showing.
  if (premierAffichage_ && DifferencesEcran(n_).maximiseAuDebut)
    setWindowState(windowState() | Qt::WindowMaximized);
  premierAffichage_ = false;
}

void TFrecapitulation::AppliquerFond(const QColor& c) {
  if (n_ == 0) return;  // the first display keeps its own colour
  Peindre(this, c);
  // PNG fills its own background, so the window's colour would not show through it.
  Peindre(PNG, c);
}

// The maps are emptied with the frames, so that CadreDetaille and CadreSimplifie cannot return a
// deleted one.
void TFrecapitulation::LibererCadres() {
  for (auto& [k, c] : detailles_) delete c;
  for (auto& [k, c] : simplifies_) delete c;
  detailles_.clear();
  simplifies_.clear();
}

// Looks up by match number, whereas CadreSimplifie goes by rank from 1. Both return nullptr when
// there is no such frame, so callers test the result.
TcadreEcranRencontre* TFrecapitulation::CadreDetaille(int numero) const {
  const auto it = detailles_.find(numero);
  return it == detailles_.end() ? nullptr : it->second;
}

TcadreAffichageSimplifie* TFrecapitulation::CadreSimplifie(int rang) const {
  const auto it = simplifies_.find(rang);
  return it == simplifies_.end() ? nullptr : it->second;
}

void TFrecapitulation::ChargerConfigurationEcran() {
  PNecranTactile->hide();
  PNimg->hide();
  imageIMG->clear();
  const std::optional<talvo::ConfigEcran> cfg =
      talvo::ConfigurationEcran(d_, talvo::NomCourtClasseur(d_), n_);
  // Without a configuration the frames or slideshow already there stay, with the former config_;
  // only the picture band and the touch hint have gone.
  if (!cfg) {
    if (const char* m = DifferencesEcran(n_).message) d_.Messages.Informer(talvo::cp(m));
    return;
  }
  // a slideshow shown before stops with the configuration it showed
  if (TimerDiapo.isActive() || DiaporamaMontre()) SupprimerConfigurationEcran();
  // Replaced only here, because SupprimerConfigurationEcran above still works on the former
  // idConfig_.
  config_ = cfg;
  idConfig_ = cfg->idFicheEcranSecondaire;
  tailleEquipe_ = talvo::TaillePoliceIndex(cfg->taillePoliceEquipe, tailleEquipe_);
  tailleScores_ = talvo::TaillePoliceIndex(cfg->taillePoliceScore, tailleScores_);
  TimerDiapo.setInterval(talvo::IntervalleDiapoMs(cfg->tempsDiapo));
  if (cfg->RGimg == 1 && !cfg->nomCourtIMG.empty()) {
    const auto chemin = talvo::CheminImageAnnonceur(d_.Racine, cfg->nomCourtIMG);
    std::error_code ec;
    // The error_code form reports a failure as false and does not throw. A missing file leaves the
    // coloured band without a picture.
    if (chemin && std::filesystem::exists(*chemin, ec))
      imageIMG->setPixmap(QPixmap(talvo::CheminEcran(*chemin)));
    // Centred across the window: 1920 wide with a 400 wide picture gives x = 760. Negative stored
    // sizes become 0. The band is 2 higher than the picture, which leaves one pixel above and one
    // below.
    imageIMG->setGeometry((width() - cfg->largeurIMG) / 2, 1, std::max(0, cfg->largeurIMG),
                          std::max(0, cfg->hauteurIMG));
    PNimg->setFixedHeight(cfg->hauteurIMG + 2);
    Peindre(PNimg, talvo::CouleurQt(static_cast<uint32_t>(cfg->couleurFondIMG)));
    PNimg->show();
  }
  // Types 0 and 1 end any slideshow and free the old frames before building new ones. Type 2 does
  // its own clearing in DemarrerDiaporama, and an unknown type leaves the frames alone.
  switch (cfg->typeAffichage) {
    case 0:
      SupprimerConfigurationEcran();
      LibererCadres();
      AfficherRencontresDetaillees();
      break;
    case 1:
      SupprimerConfigurationEcran();
      LibererCadres();
      AfficherRencontresSimplifiees();
      break;
    case 2:
      DemarrerDiaporama();
      break;
    default:
      break;
  }
  update();
}

void TFrecapitulation::AfficherRencontresDetaillees() {
  // The picture band may just have appeared or gone, so the layout is brought up to date before
  // PNG is measured.
  if (layout()) layout()->activate();
  const std::vector<talvo::CadreEcran> rangs = talvo::CadresAffichesDetailles(d_, idConfig_);
  const auto places = talvo::PlacerCadresDetailles(*config_, rangs, PNG->width(), width());
  for (size_t i = 0; i < rangs.size(); ++i) {
    const talvo::CadreEcran& c = rangs[i];
    // Selects the sheet just before the fill, which works from d_. When that fails the frame is
    // not created and its place stays empty; the others do not close up.
    if (!classeurs_.SelectionnerFeuille(d_, c.IDclasseur, c.IDfeuille)) continue;
    auto* f = new TcadreEcranRencontre(c, config_->hauteurLigneEquipe, config_->hauteurLigneScore, PNG);
    const talvo::Rectangle& r = places[i];
    f->setGeometry(r.gauche, r.haut, r.largeur, r.hauteur);
    f->Valeurs().tailleEquipe = tailleEquipe_;
    f->Valeurs().tailleScores = tailleScores_;
    talvo::RemplirCadreDetaille(d_, *config_, c, f->Valeurs());
    f->show();
    // Stored under the match number, the key RafraichirCadreRencontre uses to find it again.
    detailles_[c.NroRencontre] = f;
  }
}

void TFrecapitulation::AfficherRencontresSimplifiees() {
  // Maximised before measuring, as the places depend on both the width and the height of PNG.
  setWindowState(windowState() | Qt::WindowMaximized);
  if (layout()) layout()->activate();
  const std::vector<talvo::CadreEcran> rangs = talvo::CadresAffichesSimplifies(d_, idConfig_);
  const auto places =
      talvo::PlacerCadresSimplifies(*config_, static_cast<int>(rangs.size()), PNG->width(), PNG->height());
  // All frames are created first and filled in a second pass. One whose sheet cannot be selected
  // stays in the map but is never shown, since a child added to a visible parent is hidden until
  // show().
  for (size_t i = 0; i < rangs.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    auto* f = new TcadreAffichageSimplifie(rangs[i], k, config_->entete, PNG);
    const talvo::Rectangle& r = places[i];
    f->setGeometry(r.gauche, r.haut, r.largeur, r.hauteur);
    simplifies_[k] = f;
  }
  for (size_t i = 0; i < rangs.size(); ++i) {
    const talvo::CadreEcran& c = rangs[i];
    TcadreAffichageSimplifie* f = CadreSimplifie(static_cast<int>(i) + 1);
    if (!f) continue;
    if (!classeurs_.SelectionnerFeuille(d_, c.IDclasseur, c.IDfeuille)) continue;
    f->Afficher(talvo::RemplirCadreSimplifie(d_, *config_, c));
    f->show();
  }
}

// Does nothing for an unknown frame, before a configuration is loaded, or during a slideshow.
// Unlike the two methods that build the frames it selects no sheet: the fill takes d_ as the
// caller left it.
void TFrecapitulation::RafraichirCadreRencontre(int idCadre) {
  AjusterAuMoniteur();
  const std::optional<talvo::CadreEcran> c = talvo::CadreParId(d_, idCadre);
  if (!c || !config_) return;
  if (config_->typeAffichage == 0) {
    if (TcadreEcranRencontre* f = CadreDetaille(c->NroRencontre)) {
      talvo::RemplirCadreDetaille(d_, *config_, *c, f->Valeurs());
      f->update();
    }
  } else if (config_->typeAffichage == 1) {
    if (TcadreAffichageSimplifie* f = CadreSimplifie(c->NroRencontre))
      f->Afficher(talvo::RemplirCadreSimplifie(d_, *config_, *c));
  }
}

// Ends the slideshow but leaves config_ and idConfig_ in place, so ChargerConfigurationEcran can
// call it and then build frames from them. An idConfig_ of 0 means nothing was loaded. The
// reminder is hidden before diaporamasChanges runs, so that DiaporamaMontre() already answers
// false by then.
void TFrecapitulation::SupprimerConfigurationEcran() {
  TimerDiapo.stop();
  PNdescriptionDiapo->hide();
  if (rappel_) rappel_->hide();
  imageDiapo->clear();
  imageDiapo->hide();
  if (idConfig_ > 0) talvo::SupprimerConfigurationDiaporama(d_, n_, idConfig_);
  diaporama_.Vider();
  if (liens_.diaporamasChanges) liens_.diaporamasChanges();
}

// Asks isHidden and not isVisible, so that a reminder whose parent is not on screen still counts
// as shown.
bool TFrecapitulation::DiaporamaMontre() const { return rappel_ && !rappel_->isHidden(); }

void TFrecapitulation::DemarrerDiaporama() {
  TimerDiapo.stop();
  PNdescriptionDiapo->clear();
  imageDiapo->clear();
  PNecranTactile->show();
  LibererCadres();
  imageDiapo->show();
  PNdescriptionDiapo->show();
  diaporama_.Demarrer(d_, idConfig_, n_);
  PNecranTactile->setText(QString::fromUtf8(talvo::kIndicationArret));
  // Shown before the links are called, so that they find this slideshow among those running.
  // Without links the width is worked out from 400 and a single slideshow.
  if (rappel_) rappel_->show();
  if (liens_.diaporamasChanges) liens_.diaporamasChanges();
  if (rappel_) {
    const int largeur = liens_.largeurBandeDiaporamas ? liens_.largeurBandeDiaporamas() : 400;
    const int nombre = liens_.nombreDiaporamas ? liens_.nombreDiaporamas() : 1;
    rappel_->setFixedWidth(talvo::LargeurRappelDiapo(largeur, nombre));
  }
  // Started before the direct call, which reads isActive() to choose the hint. The call shows the
  // first slide at once, without waiting a full interval.
  TimerDiapo.start();
  TimerDiapoTimer();
}

void TFrecapitulation::MontrerIndication(bool enCours) {
  PNecranTactile->setText(QString::fromUtf8(enCours ? talvo::kIndicationArret : talvo::kIndicationDepart));
  if (rappel_) rappel_->MontrerEtat(enCours);
}

void TFrecapitulation::TimerDiapoTimer() {
  if (diaporama_.Vide()) return;
  MontrerIndication(TimerDiapo.isActive());
  const std::optional<talvo::Diapo> s = diaporama_.Suivante();
  if (!s) return;
  QPalette p = PNdescriptionDiapo->palette();
  p.setColor(QPalette::Window, talvo::CouleurQt(static_cast<uint32_t>(s->couleurDiapo)));
  PNdescriptionDiapo->setPalette(p);
  PNdescriptionDiapo->setText(talvo::VersEcran(s->descriptionDiapo));
  // The caption and colour change even when the picture cannot be loaded; the returns below leave
  // the picture already shown in place.
  if (rappel_) rappel_->MontrerDiapo(s->descriptionDiapo, static_cast<uint32_t>(s->couleurDiapo));
  const auto chemin = talvo::CheminDiapo(d_.Racine, s->nomDiapo);
  std::error_code ec;
  const talvo::GenreImage g = talvo::GenreImageDiapo(s->nomDiapo);
  if (!chemin || g == talvo::GenreImage::Aucun || !std::filesystem::exists(*chemin, ec)) return;
  // Indexed by the value of GenreImage, so the table and the enumeration must keep the same order.
  static const char* kFormats[] = {nullptr, "JPEG", "BMP", "PNG", "GIF"};
  QPixmap image;
  if (!image.load(talvo::CheminEcran(*chemin), kFormats[static_cast<int>(g)])) return;
  imageDiapo->setPixmap(image);
  // PNG spans the whole window, as the margins are 0, so the window's width serves to centre. A
  // picture 1200 wide in a 1000 wide window starts at -100 and loses as much on each side.
  imageDiapo->setGeometry((width() - image.width()) / 2, 0, image.width(), image.height());
}

// Pausing keeps the current slide. Resuming moves to the next one straight away and restarts the
// full interval.
void TFrecapitulation::imageDiapoClick() {
  if (TimerDiapo.isActive()) {
    TimerDiapo.stop();
    MontrerIndication(false);
  } else {
    TimerDiapo.start();
    MontrerIndication(true);
    TimerDiapoTimer();
  }
}

bool TFrecapitulation::eventFilter(QObject* o, QEvent* e) {
  if (o == imageDiapo && e->type() == QEvent::MouseButtonPress) {
    imageDiapoClick();
    // The press stops here and does not reach mousePressEvent, so a press on the slide does not
    // bring the chronos forward.
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void TFrecapitulation::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  if (liens_.chronosAuPremierPlan) liens_.chronosAuPremierPlan();
}

// close() runs closeEvent before returning, so garder_ is set just for that call and a later
// ordinary close deletes the configuration as usual.
void TFrecapitulation::Ranger() {
  garder_ = true;
  close();
  garder_ = false;
}

void TFrecapitulation::closeEvent(QCloseEvent* e) {
  LibererCadres();
  // Taken before the slideshow is ended, because that step calls out through diaporamasChanges.
  const int montre = idConfig_;
  SupprimerConfigurationEcran();
  // only the configuration this window showed goes
  if (montre > 0 && !garder_) talvo::SupprimerConfiguration(d_, montre);
  // Cleared last, as SupprimerConfigurationEcran needs the number. From here on a refresh finds no
  // configuration and does nothing.
  idConfig_ = 0;
  config_.reset();
  e->accept();
}
