/*
 * Builds and runs the modal settings dialog where a results screen gets its sheets, advertiser
 * panel, layout or slides. Each opening rebuilds the sheet frames and screen tabs, then form
 * values flow through ChangerPage, which validates and counts, into LireFormulaire, and
 * TesterAffichage writes the result to the tables, saves it and has the screen shown. Picking a
 * screen that already has a configuration runs the other way: the form is filled from the tables
 * and the test is replayed. The sheet choices, ranks and simplified grid size live in members
 * shared by these steps, so the order of calls matters. The chargement_ flag keeps changes made by
 * the program from being taken for the user's.
 */
#include "displays/ui/TFrecapitulationReglages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "displays/reglages_ecrans.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TcadreEcranSecondaire.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Columns of grilleDiapos, in the same order as the headings and widths set in ChargerDiapos. The
// eleven values must stay in step with the 11 used there and in the constructor. kCouleur is
// hidden and holds the number from which a slide's colour is read back.
enum ColonneDiapo { kSel, kId, kOrdre, kNom, kDescription, kIdEs, kEcran, kCreation, kEff, kCoul, kCouleur };

// The range is set before the value because setValue clamps to the range in force: a stored height
// of 80 loaded into a 1 to 72 box becomes 72.
QSpinBox* Molette(QWidget* parent, const char* nom, int min, int max, int pas, int valeur) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(nom);
  s->setRange(min, max);
  s->setSingleStep(pas);
  s->setValue(valeur);
  // the edit stays read-only: the arrows change it
  s->findChild<QLineEdit*>()->setReadOnly(true);
  return s;
}

// The configuration stores the index in this list, not the point size: index 3 is 14 points and
// index 1 is 10. Inserting a size in the middle would shift the meaning of configurations already
// saved.
QComboBox* Polices(QWidget* parent, const char* nom, int index) {
  auto* c = new QComboBox(parent);
  c->setObjectName(nom);
  for (int t : {8, 10, 12, 14, 16, 18, 20, 24, 36}) c->addItem(QString::number(t));
  c->setCurrentIndex(index);
  return c;
}

// Items are editable by default in Qt, so a fixed cell has that one flag removed and stays
// selectable and clickable.
QTableWidgetItem* Cellule(const QString& texte, bool modifiable) {
  auto* i = new QTableWidgetItem(texte);
  if (!modifiable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

}  // namespace

// Builds the widgets with their default values but loads no data: that waits for showEvent. The
// pages are added in a fixed order, and their indexes 0 to 4 are tested as plain numbers in
// ChangerPage, ChargerReglagesEcran and VisualiserEcran.
TFrecapitulationReglages::TFrecapitulationReglages(TDATA& d, talvo::PorteEcrans& classeurs,
                                                   LiensReglages liens, QWidget* parent)
    : QDialog(parent), d_(d), classeurs_(classeurs), liens_(std::move(liens)) {
  setObjectName("TFrecapitulationReglages");
  setWindowTitle(QString::fromUtf8(" Réglages"));
  setModal(true);
  auto* pile = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setStyleSheet("QToolBar { background: rgb(0, 105, 155); }");
  BTNpermuter = new QToolButton(barre);
  BTNpermuter->setObjectName("BTNpermuter");
  BTNpermuter->setToolTip(QString::fromUtf8("Permutter 2 affichages secondaires"));
  BTNpermuter->setText(QString::fromUtf8("Permuter"));
  BTNfermer = new QToolButton(barre);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setText(QString::fromUtf8("Fermer"));
  barre->addWidget(BTNpermuter);
  barre->addWidget(BTNfermer);
  pile->addWidget(barre);
  auto* touches = new QHBoxLayout;
  BTNf5 = new QPushButton(QString::fromUtf8("F5 tableau au 1er plan"), this);
  BTNf5->setObjectName("BTNf5");
  BTNf7 = new QPushButton(QString::fromUtf8("F7 écran principal au 1er plan"), this);
  BTNf7->setObjectName("BTNf7");
  touches->addWidget(BTNf5);
  touches->addWidget(BTNf7);
  touches->addStretch(1);
  pile->addLayout(touches);
  ongletsEcrans = new QTabBar(this);
  ongletsEcrans->setObjectName("ongletsEcrans");
  pile->addWidget(ongletsEcrans);
  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  pile->addWidget(PC, 1);

  // page 0: the sheets
  auto* p0 = new QWidget(PC);
  auto* l0 = new QVBoxLayout(p0);
  auto* outils0 = new QHBoxLayout;
  RGselectionRapide =
      talvo::GroupeRadio(p0, outils0, "Sélection rapide", "RGselectionRapide", {"Non", "Oui"}, 0);
  auto* toutDes = new QPushButton(QString::fromUtf8("Tout désélectionner"), p0);
  toutDes->setObjectName("BTNtoutDeselectionner");
  auto* incompletes = new QPushButton(QString::fromUtf8("Sélectionner les feuilles incomplètes"), p0);
  incompletes->setObjectName("BTNincompletes");
  outils0->addWidget(toutDes);
  outils0->addWidget(incompletes);
  l0->addLayout(outils0);
  SBcadres = new QScrollArea(p0);
  SBcadres->setObjectName("SBcadres");
  SBcadres->setWidgetResizable(true);
  l0->addWidget(SBcadres, 1);
  PC->addTab(p0, QString::fromUtf8("   Rencontres à afficher   "));

  // page 1: advertiser panel
  auto* p1 = new QWidget(PC);
  auto* l1 = new QVBoxLayout(p1);
  RGimg = talvo::GroupeRadio(p1, l1, "afficher un panneau publicitaire", "RGimg", {"non", "oui"}, 0);
  auto* g1 = new QGridLayout;
  // Adds a labelled line edit on one grid row and returns it, so that the caller can keep it in a
  // member. Pages 1, 3 and 4 share it.
  auto champ = [&](QWidget* page, QGridLayout* g, int ligne, const char* libelle, const char* nom) {
    g->addWidget(new QLabel(QString::fromUtf8(libelle), page), ligne, 0);
    auto* e = new QLineEdit(page);
    e->setObjectName(nom);
    g->addWidget(e, ligne, 1);
    return e;
  };
  EnomIMG = champ(p1, g1, 0, "nom", "EnomIMG");
  ElargeurIMG = champ(p1, g1, 1, "largeur", "ElargeurIMG");
  EhauteurIMG = champ(p1, g1, 2, "hauteur", "EhauteurIMG");
  EcouleurIMG = champ(p1, g1, 3, "couleur", "EcouleurIMG");
  // These four are filled by the program from the chosen image and colour. Typing in them would
  // part the displayed size from the real image.
  for (QLineEdit* e : {EnomIMG, ElargeurIMG, EhauteurIMG, EcouleurIMG}) e->setReadOnly(true);
  l1->addLayout(g1);
  auto* b1 = new QHBoxLayout;
  auto* charger = new QPushButton("charger", p1);
  charger->setObjectName("BTNcharger");
  auto* couleur = new QPushButton("couleur", p1);
  couleur->setObjectName("BTNcouleur");
  b1->addWidget(charger);
  b1->addWidget(couleur);
  l1->addLayout(b1);
  PNapercuIMG = new QLabel(p1);
  PNapercuIMG->setObjectName("PNapercuIMG");
  PNapercuIMG->setAutoFillBackground(true);
  PNapercuIMG->setMinimumHeight(2);
  imageApercuIMG = new QLabel(PNapercuIMG);
  imageApercuIMG->setObjectName("imageApercuIMG");
  l1->addWidget(PNapercuIMG);
  l1->addStretch(1);
  PC->addTab(p1, QString::fromUtf8("   Panneau annonceurs"));

  // the test and view buttons of a display page, above its preview
  auto testEtApercu = [](QWidget* page, QVBoxLayout* l, const QString& suffixe, QLabel*& apercu) {
    // The suffix makes the object names distinct between the two pages that use this helper. The
    // preview label goes out through the reference parameter, the two buttons through the returned
    // pair.
    auto* boutons = new QHBoxLayout;
    auto* tester = new QPushButton(QString::fromUtf8("Tester l'affichage"), page);
    tester->setObjectName("BTNtester" + suffixe);
    auto* voir = new QPushButton(QString::fromUtf8("Visualiser l'écran"), page);
    voir->setObjectName("BTNvisualiser" + suffixe);
    boutons->addWidget(tester);
    boutons->addWidget(voir);
    l->addLayout(boutons);
    apercu = new QLabel(page);
    apercu->setObjectName("apercu" + suffixe);
    // The copy of a whole monitor is stretched to the label's size, so the preview does not keep
    // the monitor's proportions.
    apercu->setScaledContents(true);
    l->addWidget(apercu, 1);
    return std::pair{tester, voir};
  };

  // page 2: detailed display
  auto* p2 = new QWidget(PC);
  auto* l2 = new QVBoxLayout(p2);
  RGvainqueur = talvo::GroupeRadio(p2, l2, "vainqueur en gras", "RGvainqueur", {"oui", "non"}, 1);
  RGentete = talvo::GroupeRadio(p2, l2, "entête", "RGentete",
                                {"nom club long", "nom club court", "libellé onglet ( / )"}, 0);
  RGvictoire = talvo::GroupeRadio(p2, l2, "score", "RGvictoire", {"points équipes", "nb de victoires"}, 0);
  auto* g2 = new QGridLayout;
  SEhauteurEquipe = Molette(p2, "SEhauteurEquipe", 1, 72, 2, 30);
  SEhauteurScore = Molette(p2, "SEhauteurScore", 1, 72, 2, 24);
  CBpoliceEquipe = Polices(p2, "CBpoliceEquipe", 3);
  CBpoliceScore = Polices(p2, "CBpoliceScore", 1);
  g2->addWidget(new QLabel(QString::fromUtf8("hauteur ligne équipes"), p2), 0, 0);
  g2->addWidget(SEhauteurEquipe, 0, 1);
  g2->addWidget(new QLabel(QString::fromUtf8("hauteur ligne scores"), p2), 1, 0);
  g2->addWidget(SEhauteurScore, 1, 1);
  g2->addWidget(new QLabel(QString::fromUtf8("police équipes"), p2), 2, 0);
  g2->addWidget(CBpoliceEquipe, 2, 1);
  g2->addWidget(new QLabel(QString::fromUtf8("police scores"), p2), 3, 0);
  g2->addWidget(CBpoliceScore, 3, 1);
  l2->addLayout(g2);
  RGmode = talvo::GroupeRadio(p2, l2, "mode", "RGmode", {"clair", "sombre"}, 0);
  auto [testerAD, voirAD] = testEtApercu(p2, l2, "AD", apercuAD);
  PC->addTab(p2, QString::fromUtf8("   Affichage détaillé   "));

  // page 3: simplified display
  auto* p3 = new QWidget(PC);
  auto* l3 = new QVBoxLayout(p3);
  RGenteteAS = talvo::GroupeRadio(p3, l3, "entête", "RGenteteAS",
                                  {"nom club long", "nom club court", "libellé onglet ( / )"}, 0);
  RGvictoireAS =
      talvo::GroupeRadio(p3, l3, "score", "RGvictoireAS", {"points équipes", "nb de victoires"}, 0);
  RGcouleurAS = talvo::GroupeRadio(p3, l3, "même couleur que les onglets", "RGcouleurAS", {"non", "oui"}, 1);
  auto* g3 = new QGridLayout;
  ElargeurAS = champ(p3, g3, 0, "nb rencontres en largeur", "ElargeurAS");
  EhauteurAS = champ(p3, g3, 1, "nb rencontres en hauteur", "EhauteurAS");
  ElargeurAS->setText("1");
  EhauteurAS->setText("1");
  SEtailleTexte = Molette(p3, "SEtailleTexte", 5, 500, 1, 10);
  SEtailleScore = Molette(p3, "SEtailleScore", 5, 500, 1, 40);
  g3->addWidget(new QLabel(QString::fromUtf8("taille texte"), p3), 2, 0);
  g3->addWidget(SEtailleTexte, 2, 1);
  g3->addWidget(new QLabel(QString::fromUtf8("taille score"), p3), 3, 0);
  g3->addWidget(SEtailleScore, 3, 1);
  l3->addLayout(g3);
  RGmodeAS = talvo::GroupeRadio(p3, l3, "mode", "RGmodeAS", {"clair", "sombre"}, 0);
  auto [testerAS, voirAS] = testEtApercu(p3, l3, "AS", apercuAS);
  PC->addTab(p3, QString::fromUtf8("   Affichage simplifié   "));

  // page 4: slides
  auto* p4 = new QWidget(PC);
  auto* l4 = new QVBoxLayout(p4);
  auto* aide = new QLabel(
      QString::fromUtf8(
          "Les captures d'écran se font depuis l'icône appareil photo de la fenêtre principale, en "
          "glissant du coin haut gauche au coin bas droit. Les diapositives sélectionnées (double "
          "clic) forment le diaporama ; réglez l'intervalle."),
      p4);
  aide->setObjectName("PNaide");
  aide->setWordWrap(true);
  l4->addWidget(aide);
  // Row 0 of the table itself carries the headings, so slides start at row 1 and the loops over
  // them do too.
  grilleDiapos = new QTableWidget(1, 11, p4);
  grilleDiapos->setObjectName("grilleDiapos");
  l4->addWidget(grilleDiapos, 1);
  auto* g4 = new QGridLayout;
  EtempsDiapo = champ(p4, g4, 0, "intervalle (secondes)", "EtempsDiapo");
  EtempsDiapo->setText("4");
  l4->addLayout(g4);
  RGmodeDiapo = talvo::GroupeRadio(p4, l4, "mode", "RGmodeDiapo", {"clair", "sombre"}, 0);
  auto* testerDiapo = new QPushButton(QString::fromUtf8("Tester l'affichage"), p4);
  testerDiapo->setObjectName("BTNtesterDiapo");
  l4->addWidget(testerDiapo);
  PC->addTab(p4, QString::fromUtf8("   Diapos   "));

  // The pattern also accepts an empty field or a lone minus sign, so the code reading these fields
  // still has to supply a fallback or test for a missing number.
  auto* nombres = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), this);
  for (QLineEdit* e : {ElargeurAS, EhauteurAS, EtempsDiapo}) e->setValidator(nombres);

  // Signals are connected once all pages exist: adding the first tab emits currentChanged, which
  // would otherwise run ChangerPage on a half-built form.
  connect(BTNfermer, &QToolButton::clicked, this, &TFrecapitulationReglages::Fermer);
  connect(BTNpermuter, &QToolButton::clicked, this, &TFrecapitulationReglages::Permuter);
  connect(BTNf5, &QPushButton::clicked, this, [this] {
    if (liens_.poster) liens_.poster(talvo::ToucheFonction::F5);
  });
  connect(BTNf7, &QPushButton::clicked, this, [this] {
    if (liens_.poster) liens_.poster(talvo::ToucheFonction::F7);
  });
  connect(toutDes, &QPushButton::clicked, this, &TFrecapitulationReglages::ToutDeselectionner);
  connect(incompletes, &QPushButton::clicked, this, &TFrecapitulationReglages::SelectionnerIncompletes);
  connect(charger, &QPushButton::clicked, this, &TFrecapitulationReglages::ChargerImage);
  connect(couleur, &QPushButton::clicked, this, &TFrecapitulationReglages::ChoisirCouleurPanneau);
  // idClicked answers a click by the user, not a button checked by code. ViderPanneau can
  // therefore set this same group back to 0 without being called again.
  connect(RGimg, &QButtonGroup::idClicked, this, [this](int i) {
    if (i == 0) ViderPanneau();
  });
  connect(testerAD, &QPushButton::clicked, this, [this] { TesterAffichage(0); });
  connect(testerAS, &QPushButton::clicked, this, [this] { TesterAffichage(1); });
  connect(testerDiapo, &QPushButton::clicked, this, [this] { TesterAffichage(2); });
  connect(voirAD, &QPushButton::clicked, this, &TFrecapitulationReglages::VisualiserEcran);
  connect(voirAS, &QPushButton::clicked, this, &TFrecapitulationReglages::VisualiserEcran);
  // Page changes made by the program are bracketed by chargement_, so the checks of ChangerPage
  // run here for the user's own tab clicks.
  connect(PC, &QTabWidget::currentChanged, this, [this](int page) {
    if (!chargement_) ChangerPage(page);
  });
  connect(ongletsEcrans, &QTabBar::currentChanged, this, [this](int i) {
    if (!chargement_) ChoisirEcran(i);
  });
  // A double click in whichever column selects or deselects the slide. The single click is
  // reserved for the erase and colour columns.
  connect(grilleDiapos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { BasculerDiapo(l); });
  connect(grilleDiapos, &QTableWidget::cellClicked, this, &TFrecapitulationReglages::CliquerDiapo);
  // the header and score choices and the mode show the same choice on every page
  Synchroniser(RGentete, {RGenteteAS});
  Synchroniser(RGenteteAS, {RGentete});
  Synchroniser(RGvictoire, {RGvictoireAS});
  Synchroniser(RGvictoireAS, {RGvictoire});
  Synchroniser(RGmode, {RGmodeAS, RGmodeDiapo});
  Synchroniser(RGmodeAS, {RGmode, RGmodeDiapo});
  Synchroniser(RGmodeDiapo, {RGmode, RGmodeAS});
}

// Copies the choice of one group to others. Groups linked both ways do not loop, since Qt emits a
// toggle only when a button's state really changes.
void TFrecapitulationReglages::Synchroniser(QButtonGroup* source,
                                            std::initializer_list<QButtonGroup*> autres) {
  std::vector<QButtonGroup*> v(autres);
  // The group is captured by value in a vector because the initializer list does not outlive the
  // call. A change emits two toggles, one for the button released and one for the button pressed,
  // and the first is ignored.
  connect(source, &QButtonGroup::idToggled, this, [v](int id, bool coche) {
    if (!coche) return;
    for (QButtonGroup* g : v) talvo::ChoisirRadio(g, id);
  });
}

// Turns a rule's message into a yes or no: an empty text means accepted, otherwise the user is
// warned and the caller must stop.
bool TFrecapitulationReglages::Refuser(const std::string& message) {
  if (message.empty()) return false;
  d_.Messages.Avertir(message);
  return true;
}

// Loading on show rather than in the constructor lets the same dialog be reopened with the sheets
// and screens of the moment.
void TFrecapitulationReglages::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Ouvrir();
}

// Frame numbers start at 1, as in the saved configurations, while the vector starts at 0. A number
// outside the current list gives null.
TcadreEcranSecondaire* TFrecapitulationReglages::Cadre(int numero) const {
  if (numero < 1 || numero > static_cast<int>(cadres_.size())) return nullptr;
  return cadres_[static_cast<size_t>(numero - 1)];
}

// Creates one frame per listed sheet. feuilles_ and cadres_ stay parallel: the frame at index k
// carries number k + 1 and shows feuilles_[k], which the other methods rely on when they index
// both with the same k.
void TFrecapitulationReglages::ConstruireCadres() {
  chargement_ = true;
  feuilles_ = classeurs_.FeuillesListees(d_);
  auto* boite = new QWidget;
  auto* pile = new QVBoxLayout(boite);
  pile->setSpacing(2);
  // The old frames belong to the widget still in the scroll area. The pointers are dropped here,
  // before setWidget below deletes them.
  cadres_.clear();
  for (size_t k = 0; k < feuilles_.size(); ++k) {
    auto* c = new TcadreEcranSecondaire(static_cast<int>(k) + 1, feuilles_[k], boite);
    connect(c, &TcadreEcranSecondaire::choixChange, this, &TFrecapitulationReglages::ChoixCadre);
    pile->addWidget(c);
    cadres_.push_back(c);
  }
  pile->addStretch(1);
  // The scroll area takes ownership of the new box and destroys the previous one with its frames.
  // The box is set after its layout is filled, as Qt needs the layout in place at that point.
  SBcadres->setWidget(boite);
  talvo::ChoisirRadio(RGselectionRapide, talvo::SelectionRapideParDefaut(feuilles_.size()) ? 1 : 0);
  chargement_ = false;
}

// Applies a click on one frame to the sheet list. The rule receives the whole list, because with
// the quick selection on a choice can reach beyond the sheet clicked.
void TFrecapitulationReglages::ChoixCadre(int numero, int choix) {
  if (chargement_) return;
  talvo::ChoisirCadre(feuilles_, static_cast<size_t>(numero - 1), choix, RGselectionRapide->checkedId() == 1);
  // The list is the reference: each frame is redrawn from it rather than from what was clicked.
  for (size_t k = 0; k < cadres_.size(); ++k) cadres_[k]->DefinirChoix(feuilles_[k].choix);
}

void TFrecapitulationReglages::ToutDeselectionner() {
  for (size_t k = 0; k < cadres_.size(); ++k) {
    // The value 2 is the choice of a sheet that is not displayed. List and frame are set together
    // so that they stay equal.
    feuilles_[k].choix = 2;
    cadres_[k]->DefinirChoix(2);
  }
}

void TFrecapitulationReglages::SelectionnerIncompletes() {
  // The quick selection goes back to "Non", so later clicks reach ChoixCadre with it off and
  // adjust this automatic selection sheet by sheet.
  talvo::ChoisirRadio(RGselectionRapide, 0);
  talvo::SelectionnerIncompletes(feuilles_);
  for (size_t k = 0; k < cadres_.size(); ++k) cadres_[k]->DefinirChoix(feuilles_[k].choix);
}

// Reloads the whole dialog: frames, screen tabs, then stored configurations. It depends on Tag,
// set beforehand by the caller, to know whether a given screen must be restored at once.
void TFrecapitulationReglages::Ouvrir() {
  chargement_ = true;
  ConstruireCadres();
  // Raised again because ConstruireCadres lowers the flag when it ends, and the tab changes below
  // must not reach ChoisirEcran.
  chargement_ = true;
  while (ongletsEcrans->count() > 0) ongletsEcrans->removeTab(0);
  const int n = liens_.nombreEcrans ? liens_.nombreEcrans() : 1;
  // Tab labels count from 1 while ecran_ is the tab index from 0: the tab "écran 3" is screen 2.
  for (int i = 1; i <= n; ++i)
    ongletsEcrans->addTab("   " + QString::fromUtf8("écran ") + QString::number(i) + "   ");
  PC->setCurrentIndex(0);
  pagePrecedente_ = 0;
  apercuAD->clear();
  apercuAS->clear();
  ChargerConfigEcrans(d_);
  chargement_ = false;
  // A Tag of 10 or more names the screen to open on: 12 gives screen 2. Smaller values open on the
  // first tab without restoring a configuration.
  if (Tag > 9) {
    ecran_ = Tag - 10;
    // The tab change is silenced because the two loads below do explicitly what ChoisirEcran would
    // have done.
    chargement_ = true;
    ongletsEcrans->setCurrentIndex(ecran_);
    chargement_ = false;
    // The slides come before the settings: ChargerReglagesEcran ends by testing the display, and
    // for a slideshow that test reads the selected rows of this grid.
    ChargerDiapos();
    ChargerReglagesEcran();
  }
  // A negative result of the purge skips the write to disk.
  if (talvo::PurgerConfigurations(d_, d_.Horloge.Maintenant()) >= 0) EnregistrerConfigEcrans(d_);
  // With no tab the current index is -1, which is brought back to screen 0. The grid is then
  // loaded again because the purge ran after the first load.
  ecran_ = std::max(0, ongletsEcrans->currentIndex());
  ChargerDiapos();
}

// Releases the frames before hiding the dialog: the pointers are dropped first, then an empty
// widget replaces the box, which destroys them. The next opening builds new ones.
void TFrecapitulationReglages::Fermer() {
  cadres_.clear();
  SBcadres->setWidget(new QWidget);
  done(0);
}

// Reached when the user picks a screen tab. If that screen has a configuration, loading its
// settings also displays it again, so this is more than a change of form.
void TFrecapitulationReglages::ChoisirEcran(int index) {
  ecran_ = std::max(0, index);
  ChargerDiapos();
  ChargerReglagesEcran();
}

// Checks that a page may be entered and refreshes what it needs. It serves both the tab signal,
// where the page is already current, and TesterAffichage, where it may not be. False means the
// user was warned and sent back to the page to correct.
bool TFrecapitulationReglages::ChangerPage(int page) {
  // Returning false from here lets a refusal be written as a single return. The flag prevents the
  // step back from starting a new check.
  auto retour = [this](int p) {
    chargement_ = true;
    PC->setCurrentIndex(p);
    chargement_ = false;
    pagePrecedente_ = p;
    return false;
  };
  if (PC->currentIndex() != page) {
    chargement_ = true;
    PC->setCurrentIndex(page);
    chargement_ = false;
  }
  // Both match displays need at least one sheet. The ranks are recomputed from the current choices
  // at each entry, and LireFormulaire later copies these four members, so it must not run on
  // choices changed since.
  if (page == 2 || page == 3) {
    if (Refuser(talvo::RefusAucuneFeuille(feuilles_))) return retour(0);
    std::vector<int> choix;
    for (const auto& f : feuilles_) choix.push_back(f.choix);
    const talvo::RangsCadres r = talvo::CalculerRangs(choix);
    nbG_ = r.nbRencontresG;
    nbD_ = r.nbRencontresD;
    total_ = r.NBrencontres;
    colonnes_ = r.nbColonnes;
  }
  // From page 2 on, the advertiser choice and its image name must agree, otherwise the user
  // returns to page 1. Page 0 and page 1 stay reachable so that the fault can be corrected.
  if (page >= 2 && Refuser(talvo::RefusPanneau(RGimg->checkedId() == 1, talvo::Stocke(EnomIMG->text()))))
    return retour(1);
  // The grid is rebuilt from the files and the tables, so marks and entries that TesterAffichage
  // has not written yet do not survive a return to this page.
  if (page == 4) ChargerDiapos();
  pagePrecedente_ = page;
  return true;
}

// Brings the panel back to none: no image, no size, white background and the choice on "non". A
// caller that wants the choice to remain on "oui" has to set it again afterwards.
void TFrecapitulationReglages::ViderPanneau() {
  imageApercuIMG->clear();
  EnomIMG->clear();
  ElargeurIMG->clear();
  EhauteurIMG->clear();
  talvo::ChoisirRadio(RGimg, 0);
  couleurIMG_ = 0xFFFFFF;
  EcouleurIMG->clear();
  EcouleurIMG->setStyleSheet("background: white;");
}

// Centres the image with a one pixel margin above and below. In a preview 1000 wide, an image of
// 400 by 80 is placed at x = 300 and the panel becomes 82 high. A wider image gets a negative x
// and is cut equally on both sides.
void TFrecapitulationReglages::MontrerPanneau(const QPixmap& image, const QColor& couleur) {
  imageApercuIMG->setPixmap(image);
  imageApercuIMG->setGeometry((PNapercuIMG->width() - image.width()) / 2, 1, image.width(), image.height());
  PNapercuIMG->setFixedHeight(image.height() + 2);
  QPalette p = PNapercuIMG->palette();
  p.setColor(QPalette::Window, couleur);
  PNapercuIMG->setPalette(p);
}

void TFrecapitulationReglages::ChargerImage() {
  if (RGimg->checkedId() != 1) {
    d_.Messages.Avertir(talvo::cp("impossible, vous ne voulez-pas afficher de panneau publicitaire"));
    return;
  }
  const auto choisi =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, talvo::cp(" Charger le bandeau des sponsors."),
                                 d_.Racine / "TALVOconfig", "Fichiers bmp (*.bmp)|*.bmp");
  // Cancelling the file dialog removes the panel already chosen, it does not keep it.
  if (!choisi) {
    ViderPanneau();
    return;
  }
  // Emptying the panel also answers "non", so "oui" is restored: the user still wants a panel and
  // can pick another file directly.
  if (Refuser(talvo::RefusImageChoisie(d_.Racine, *choisi))) {
    ViderPanneau();
    talvo::ChoisirRadio(RGimg, 1);
    return;
  }
  QPixmap image(talvo::CheminEcran(*choisi));
  MontrerPanneau(image, talvo::CouleurQt(couleurIMG_));
  // The name is kept without its folder. ChargerReglagesEcran finds the file again from the data
  // root.
  EnomIMG->setText(talvo::CheminEcran(choisi->filename()));
  ElargeurIMG->setText(QString::number(image.width()));
  EhauteurIMG->setText(QString::number(image.height()));
}

void TFrecapitulationReglages::ChoisirCouleurPanneau() {
  const QColor depart = talvo::CouleurQt(couleurIMG_);
  const QColor c = liens_.choisirCouleur ? liens_.choisirCouleur(depart) : QColor();
  // An invalid colour stands for a cancelled choice, or for no colour chooser supplied, and leaves
  // everything as it was.
  if (!c.isValid()) return;
  // The number is the form saved in the configuration, and the text, the field's background and
  // the preview are all derived from the same choice.
  couleurIMG_ = talvo::CouleurStockee(c);
  EcouleurIMG->setText(QString::number(couleurIMG_));
  EcouleurIMG->setStyleSheet(QString("background: %1;").arg(c.name()));
  QPalette p = PNapercuIMG->palette();
  p.setColor(QPalette::Window, c);
  PNapercuIMG->setPalette(p);
}

// Choice 1 is dark, anything else white. Reading RGmode is enough because the three mode groups
// are kept equal. Screens without a window are passed over.
void TFrecapitulationReglages::AppliquerMode() {
  const QColor c = RGmode->checkedId() == 1 ? QColor(0x39, 0x39, 0x39) : QColor(Qt::white);
  for (int n = 1; n < 5; ++n)
    if (TFrecapitulation* f = liens_.fenetre ? liens_.fenetre(n) : nullptr) f->AppliquerFond(c);
}

// Gathers the configuration to be saved, without checking it. The ranks come from ChangerPage, and
// the simplified grid size and slide count from TesterAffichage, so those must have run before.
// The other values are read from the widgets.
talvo::ConfigEcran TFrecapitulationReglages::LireFormulaire(int type) const {
  talvo::ConfigEcran c;
  c.tabHyper = d_.CheminHyperClasseur.empty() ? 0 : 1;
  c.typeAffichage = type;
  c.nbColonnes = colonnes_;
  c.nbRencontresG = nbG_;
  c.nbRencontresD = nbD_;
  c.NBrencontres = total_;
  c.hauteurLigneEquipe = SEhauteurEquipe->value();
  c.hauteurLigneScore = SEhauteurScore->value();
  c.taillePoliceEquipe = CBpoliceEquipe->currentIndex();
  c.taillePoliceScore = CBpoliceScore->currentIndex();
  c.vainqueurEnGras = RGvainqueur->checkedId();
  // The header and score choices are read from the detailed page for both displays, as the
  // simplified page mirrors them.
  c.entete = RGentete->checkedId();
  c.victoire = RGvictoire->checkedId();
  c.ASnbRencontresLargeur = largeurAS_;
  c.ASnbRencontresHauteur = hauteurAS_;
  c.AScouleur = RGcouleurAS->checkedId();
  c.AStailleTexte = SEtailleTexte->value();
  c.AStailleScore = SEtailleScore->value();
  c.RGimg = RGimg->checkedId();
  // A blank size, as left by ViderPanneau, is stored as 0.
  c.hauteurIMG = talvo::EntierSaisi(talvo::Stocke(EhauteurIMG->text()), 0);
  c.largeurIMG = talvo::EntierSaisi(talvo::Stocke(ElargeurIMG->text()), 0);
  c.couleurFondIMG = static_cast<int>(couleurIMG_);
  c.nomCourtIMG = talvo::Stocke(EnomIMG->text());
  c.tempsDiapo = talvo::EntierSaisi(talvo::Stocke(EtempsDiapo->text()), 4);
  c.nbDiapo = nbDiapo_;
  c.RGmode = RGmode->checkedId();
  return c;
}

// Reads back the rows marked with a dot, in grid order. Selection exists only as that text, so the
// grid must not be reloaded between the user's choices and this call.
std::vector<talvo::Diapo> TFrecapitulationReglages::DiaposChoisies() const {
  std::vector<talvo::Diapo> v;
  for (int l = 1; l < grilleDiapos->rowCount(); ++l) {
    auto texte = [&](int c) {
      const QTableWidgetItem* i = grilleDiapos->item(l, c);
      return i ? talvo::Stocke(i->text()) : std::string();
    };
    if (texte(kSel) != ".") continue;
    talvo::Diapo s;
    s.nomDiapo = ::Rogner(texte(kNom));
    // The fallback of 0 does not reach a saved slideshow, since TesterAffichage refuses a selected
    // row whose order is not a number.
    s.ordreDiapo = talvo::EntierSaisi(texte(kOrdre), 0);
    s.couleurDiapo = talvo::EntierSaisi(texte(kCouleur), talvo::kCouleurDiapoDefaut);
    s.descriptionDiapo = texte(kDescription);
    v.push_back(s);
  }
  return v;
}

// Applies the form to the current screen: type 0 is detailed, 1 simplified, 2 slideshow. The
// checks come first and leave on a refusal, then the old configuration is replaced, saved and
// displayed. Called by the three test buttons and by ChargerReglagesEcran.
void TFrecapitulationReglages::TesterAffichage(int type) {
  const std::string nom = talvo::NomCourtClasseur(d_);
  // A slideshow does not go through ChangerPage, because entering page 4 reloads the grid and
  // would lose the selection about to be read.
  if (type == 0 || type == 1) {
    if (!ChangerPage(type == 0 ? 2 : 3)) return;
  }
  // a field without a number keeps the value it had
  largeurAS_ = talvo::EntierSaisi(talvo::Stocke(ElargeurAS->text()), largeurAS_);
  hauteurAS_ = talvo::EntierSaisi(talvo::Stocke(EhauteurAS->text()), hauteurAS_);
  // Writing the values back shows the user which number was really used when a field was blank.
  ElargeurAS->setText(QString::number(largeurAS_));
  EhauteurAS->setText(QString::number(hauteurAS_));
  // The requested grid is judged against total_, which ChangerPage has just recomputed from the
  // selected sheets.
  if (type == 1 && Refuser(talvo::RefusSimplifie(largeurAS_, hauteurAS_, total_))) return;
  std::vector<talvo::Diapo> diapos;
  if (type == 2) {
    diapos = DiaposChoisies();
    if (diapos.empty()) {
      d_.Messages.Avertir(talvo::cp("Aucune diapositive sélectionnée\rAbandon"));
      return;
    }
    for (int l = 1; l < grilleDiapos->rowCount(); ++l) {
      const QTableWidgetItem* sel = grilleDiapos->item(l, kSel);
      const QTableWidgetItem* ordre = grilleDiapos->item(l, kOrdre);
      // -99999 is a fallback that signals text which is not a number. Zero could not play this
      // part, as it is a valid order.
      if (sel && sel->text() == "." &&
          talvo::EntierSaisi(talvo::Stocke(ordre ? ordre->text() : QString()), -99999) == -99999) {
        d_.Messages.Avertir(talvo::cp("erreur de saisie ordre diapositive"));
        return;
      }
    }
    if (talvo::EntierSaisi(talvo::Stocke(EtempsDiapo->text()), -99999) == -99999) {
      d_.Messages.Avertir(talvo::cp("La durée du diaporama doit être un nombre entier\rAbandon"));
      return;
    }
    nbDiapo_ = static_cast<int>(diapos.size());
    // When this screen already runs a slideshow, its window first drops that configuration itself,
    // before the tables are rewritten with the new one.
    const auto avant = talvo::ConfigurationEcran(d_, nom, ecran_, true);
    if (avant && avant->typeAffichage == 2)
      if (TFrecapitulation* f = liens_.fenetre ? liens_.fenetre(ecran_) : nullptr)
        f->SupprimerConfigurationEcran();
  } else {
    // Match displays carry no slides, so a count left by an earlier slideshow must not be saved
    // with them.
    nbDiapo_ = 0;
  }
  AppliquerMode();
  // The old entry goes before the new one is written under the same binder and screen, so that the
  // screen does not end up with two.
  if (const auto avant = talvo::ConfigurationEcran(d_, nom, ecran_, true))
    talvo::SupprimerConfiguration(d_, avant->idFicheEcranSecondaire);
  talvo::EcrireConfiguration(d_, nom, ecran_, LireFormulaire(type), feuilles_, diapos);
  // Tables and disk are up to date before the window is asked to show itself below.
  EnregistrerConfigEcrans(d_);
  {
    // a screen opened behind these settings shown modally is mapped without the focus: they would
    // take it back at once and come above it
    TFrecapitulation* f = liens_.fenetre ? liens_.fenetre(ecran_) : nullptr;
    const bool derriere = f && !f->isVisible() && QApplication::activeModalWidget() != nullptr;
    if (derriere) f->setAttribute(Qt::WA_ShowWithoutActivating);
    if (liens_.afficher) liens_.afficher(ecran_);
    // The attribute is removed at once so that later openings of this window take the focus
    // normally.
    if (derriere) f->setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  if (type == 2 && liens_.diaporamasChanges) liens_.diaporamasChanges();
  // the screen tested comes in front, on its own monitor as on theirs, once the boxes of the test
  // have handed the focus back; behind these settings shown modally it is only raised: a window
  // they block cannot take the focus, the system would give it to them and send the screen back
  if (TFrecapitulation* f = liens_.fenetre ? liens_.fenetre(ecran_) : nullptr; f && f->isVisible())
    QTimer::singleShot(0, f, [f] {
      f->raise();
      if (QApplication::activeModalWidget() == nullptr) f->activateWindow();
    });
}

// Fills the form from the configuration stored for the current screen, then replays it through
// TesterAffichage. Without one, the form keeps its values and nothing is displayed.
void TFrecapitulationReglages::ChargerReglagesEcran() {
  const auto cfg = talvo::ConfigurationEcran(d_, talvo::NomCourtClasseur(d_), ecran_, true);
  if (!cfg) return;
  chargement_ = true;
  nbG_ = cfg->nbRencontresG;
  nbD_ = cfg->nbRencontresD;
  total_ = cfg->NBrencontres;
  colonnes_ = cfg->nbColonnes;
  talvo::ChoisirRadio(RGimg, cfg->RGimg);
  EnomIMG->setText(talvo::VersEcran(cfg->nomCourtIMG));
  ElargeurIMG->setText(QString::number(cfg->largeurIMG));
  EhauteurIMG->setText(QString::number(cfg->hauteurIMG));
  couleurIMG_ = static_cast<uint32_t>(cfg->couleurFondIMG);
  EcouleurIMG->setText(QString::number(couleurIMG_));
  if (cfg->RGimg == 1 && !cfg->nomCourtIMG.empty()) {
    const auto chemin = talvo::CheminImageAnnonceur(d_.Racine, cfg->nomCourtIMG);
    std::error_code ec;
    // The error code version of exists reports a disk problem as a missing file instead of
    // throwing. The name and size fields stay filled even when the image cannot be found.
    if (chemin && std::filesystem::exists(*chemin, ec))
      MontrerPanneau(QPixmap(talvo::CheminEcran(*chemin)), talvo::CouleurQt(couleurIMG_));
  } else if (cfg->RGimg == 0) {
    // Comes after the fields were filled from the configuration, so it also clears the stored
    // name, size and colour of a panel that is not wanted.
    ViderPanneau();
  }
  talvo::ChoisirRadio(RGmode, cfg->RGmode);
  int page = 0;
  if (cfg->typeAffichage == 0) {
    talvo::ChoisirRadio(RGvainqueur, cfg->vainqueurEnGras);
    talvo::ChoisirRadio(RGentete, cfg->entete);
    talvo::ChoisirRadio(RGvictoire, cfg->victoire);
    SEhauteurEquipe->setValue(cfg->hauteurLigneEquipe);
    SEhauteurScore->setValue(cfg->hauteurLigneScore);
    CBpoliceEquipe->setCurrentIndex(cfg->taillePoliceEquipe);
    CBpoliceScore->setCurrentIndex(cfg->taillePoliceScore);
    page = 2;
  } else if (cfg->typeAffichage == 1) {
    // Setting the detailed page's groups is enough here too: the links made by Synchroniser are
    // not held back by chargement_ and update the simplified page.
    talvo::ChoisirRadio(RGentete, cfg->entete);
    talvo::ChoisirRadio(RGvictoire, cfg->victoire);
    largeurAS_ = cfg->ASnbRencontresLargeur;
    hauteurAS_ = cfg->ASnbRencontresHauteur;
    ElargeurAS->setText(QString::number(largeurAS_));
    EhauteurAS->setText(QString::number(hauteurAS_));
    talvo::ChoisirRadio(RGcouleurAS, cfg->AScouleur);
    SEtailleTexte->setValue(cfg->AStailleTexte);
    SEtailleScore->setValue(cfg->AStailleScore);
    page = 3;
  } else if (cfg->typeAffichage == 2) {
    EtempsDiapo->setText(QString::number(cfg->tempsDiapo));
    nbDiapo_ = cfg->nbDiapo;
    page = 4;
  }
  // Saved frame numbers count from 1 and may exceed the sheets now listed. With three sheets open,
  // a saved frame 5 is ignored.
  for (const talvo::CadreEcran& c : talvo::CadresConfiguration(d_, cfg->idFicheEcranSecondaire))
    if (c.NroCadreES >= 1 && c.NroCadreES <= static_cast<int>(feuilles_.size())) {
      feuilles_[static_cast<size_t>(c.NroCadreES - 1)].choix = c.RGes;
      cadres_[static_cast<size_t>(c.NroCadreES - 1)]->DefinirChoix(c.RGes);
    }
  // The page is set silently. For the two match displays, TesterAffichage then calls ChangerPage
  // itself, which recomputes the ranks from the choices just restored.
  PC->setCurrentIndex(page);
  chargement_ = false;
  // The restored form is tested at once, so choosing a configured screen rewrites its
  // configuration and shows its window.
  TesterAffichage(cfg->typeAffichage == 1 ? 1 : cfg->typeAffichage == 2 ? 2 : 0);
}

// Rebuilds the slide grid in three passes: one row per file found, then the choices saved for this
// screen laid over them, then the colours, which depend on both. Clearing destroys the items, so
// no item pointer may be kept across this call.
void TFrecapitulationReglages::ChargerDiapos() {
  grilleDiapos->clear();
  const QStringList entetes{"Sel",
                            "ID",
                            "Ordre",
                            "Nom",
                            "Description",
                            "ID es",
                            QString::fromUtf8("N° écran"),
                            QString::fromUtf8("Création"),
                            "Eff.",
                            "Coul.",
                            ""};
  const std::vector<talvo::FichierDiapo> fichiers = talvo::FichiersDiapos(d_.Racine);
  grilleDiapos->setRowCount(1 + static_cast<int>(fichiers.size()));
  const int largeurs[] = {30, 30, 70, 200, 600, 70, 70, 80, 30, 30, 0};
  for (int c = 0; c < 11; ++c) {
    grilleDiapos->setItem(0, c, Cellule(entetes[c], false));
    grilleDiapos->setColumnWidth(c, largeurs[c]);
  }
  grilleDiapos->setColumnHidden(kCouleur, true);
  for (size_t i = 0; i < fichiers.size(); ++i) {
    const int l = static_cast<int>(i) + 1;
    // Each cell receives an item, even an empty one, which lets the code below and the click
    // handlers use item() without testing for null. The order and the description can be edited.
    for (int c = 0; c < 11; ++c)
      grilleDiapos->setItem(l, c, Cellule(QString(), c == kOrdre || c == kDescription));
    grilleDiapos->item(l, kNom)->setText(talvo::VersEcran(fichiers[i].nom));
    grilleDiapos->item(l, kDescription)->setText(talvo::VersEcran(fichiers[i].description));
    grilleDiapos->item(l, kCreation)->setText(talvo::VersEcran(fichiers[i].creation));
    grilleDiapos->item(l, kCouleur)->setText(QString::number(talvo::kCouleurDiapoDefaut));
    grilleDiapos->item(l, kEff)->setText("X");
    grilleDiapos->item(l, kCoul)->setText("#");
  }
  for (const talvo::Diapo& s : talvo::DiaposEcran(d_, ecran_))
    for (int l = 1; l < grilleDiapos->rowCount(); ++l) {
      // Saved slides are matched to files by name. One whose file has disappeared finds no row and
      // is left out of the grid.
      if (talvo::Stocke(grilleDiapos->item(l, kNom)->text()) != s.nomDiapo) continue;
      grilleDiapos->item(l, kSel)->setText(".");
      grilleDiapos->item(l, kId)->setText(QString::number(s.idDiapo));
      grilleDiapos->item(l, kOrdre)->setText(QString::number(s.ordreDiapo));
      // The description saved with the slideshow replaces the one read with the file.
      grilleDiapos->item(l, kDescription)->setText(talvo::VersEcran(s.descriptionDiapo));
      grilleDiapos->item(l, kIdEs)->setText(QString::number(s.idFicheEcranSecondaire));
      grilleDiapos->item(l, kEcran)->setText(QString::number(s.nroEcran + 1));
      grilleDiapos->item(l, kCouleur)->setText(QString::number(s.couleurDiapo));
    }
  for (int l = 1; l < grilleDiapos->rowCount(); ++l) {
    const bool choisi = grilleDiapos->item(l, kSel)->text() == ".";
    grilleDiapos->item(l, kSel)->setBackground(choisi ? talvo::CouleurQt(0xC08000) : QColor(Qt::white));
    grilleDiapos->item(l, kSel)->setForeground(choisi ? QColor(Qt::white) : QColor(Qt::black));
    // The background comes from the hidden number, whether default or saved. Text that is not a
    // number gives -1 and, like a negative value, falls back to 0xFFFF.
    const int c = talvo::EntierSaisi(talvo::Stocke(grilleDiapos->item(l, kCouleur)->text()), -1);
    grilleDiapos->item(l, kDescription)
        ->setBackground(talvo::CouleurQt(c < 0 ? 0xFFFF : static_cast<uint32_t>(c)));
    grilleDiapos->item(l, kDescription)->setTextAlignment(Qt::AlignCenter);
  }
}

// Toggles a slide in the grid alone: the tables change when TesterAffichage runs. The heading row
// is ignored. The colours repeat those of ChargerDiapos and must be changed in both places.
void TFrecapitulationReglages::BasculerDiapo(int l) {
  if (l < 1 || l >= grilleDiapos->rowCount()) return;
  QTableWidgetItem* sel = grilleDiapos->item(l, kSel);
  const bool choisi = sel->text() != ".";
  sel->setText(choisi ? "." : "");
  grilleDiapos->item(l, kEcran)->setText(choisi ? QString::number(ecran_ + 1) : QString());
  sel->setBackground(choisi ? talvo::CouleurQt(0xC08000) : QColor(Qt::white));
  sel->setForeground(choisi ? QColor(Qt::white) : QColor(Qt::black));
}

// Handles the two columns that act as buttons, erase and colour. Clicks elsewhere do nothing here.
void TFrecapitulationReglages::CliquerDiapo(int l, int c) {
  if (l < 1 || l >= grilleDiapos->rowCount()) return;
  // The name is copied before anything else because ChargerDiapos destroys the row's items.
  const std::string nom = talvo::Stocke(grilleDiapos->item(l, kNom)->text());
  if (c == kEff) {
    if (!d_.Messages.Confirmer(talvo::cp("Voulez-vous effacer cette diapositive ?\r") + nom)) return;
    if (const auto chemin = talvo::CheminDiapo(d_.Racine, nom)) {
      std::error_code ec;
      // With an error code a failed deletion does not throw. The reload below lists the folder
      // again, so a file that could not be removed reappears.
      std::filesystem::remove(*chemin, ec);
    }
    talvo::Table& t = d_.CDSdiapo;
    for (int r = 0; r < t.RowCount(); ++r)
      if (talvo::TexteDe(t.Get(r, "nomDiapo")) == nom) {
        t.DeleteRow(r);
        // Deleting shifts the rows that follow, so the loop stops rather than go on with a stale
        // index.
        break;
      }
    ChargerDiapos();
  } else if (c == kCoul) {
    const QColor choisie = liens_.choisirCouleur ? liens_.choisirCouleur(QColor(Qt::white)) : QColor();
    // Cancelling the colour choice gives the slide the default colour, not its previous one.
    const uint32_t v = choisie.isValid() ? talvo::CouleurStockee(choisie) : talvo::kCouleurDiapoDefaut;
    // The hidden cell is what DiaposChoisies reads. The background is just its visible side, so
    // both are set from the same value.
    grilleDiapos->item(l, kCouleur)->setText(QString::number(v));
    grilleDiapos->item(l, kDescription)->setBackground(talvo::CouleurQt(v));
  }
}

// Copies the monitor's picture into the preview of the current page. For the detailed page on
// screen 0, the results window is raised before the copy and this dialog is brought back above it
// afterwards.
void TFrecapitulationReglages::VisualiserEcran() {
  TFrecapitulation* f0 = liens_.fenetre ? liens_.fenetre(0) : nullptr;
  if (PC->currentIndex() == 2 && ecran_ == 0 && f0) f0->raise();
  // Without a copy function the pixmap is empty, which clears the preview.
  const QPixmap copie = liens_.copieEcran ? liens_.copieEcran(ecran_) : QPixmap();
  (PC->currentIndex() == 3 ? apercuAS : apercuAD)->setPixmap(copie);
  if (PC->currentIndex() == 2 && ecran_ == 0) raise();
}

// Exchanges the configurations of two screens named by the user, then closes and reopens both
// windows so that each shows what it received.
void TFrecapitulationReglages::Permuter() {
  const int n = liens_.nombreEcrans ? liens_.nombreEcrans() : 1;
  if (n < 2) {
    d_.Messages.Avertir(talvo::cp("il faut au moins 2 écrans !\rAbandon"));
    return;
  }
  // Kept outside the loop so that a refused answer is offered again for correction. A blank or
  // cancelled answer ends the exchange with nothing changed.
  std::string saisie;
  talvo::ReponsePermutation p;
  for (;;) {
    const auto r =
        d_.Messages.Demander(talvo::cp("Permutter 2 écrans"),
                             talvo::cp("Donnez la réponse sous la forme  1/2\rou autre forme en séparant "
                                       "les 2 nombres"),
                             saisie);
    if (!r || ::Rogner(*r).empty()) return;
    saisie = *r;
    // The number of screens is given so that the answer can be judged against it. Past this loop
    // p.a and p.b are used directly as screen indexes.
    p = talvo::LirePermutation(saisie, n);
    if (p.refus.empty()) break;
    d_.Messages.Avertir(p.refus);
  }
  // moved first: closing the two windows then drops only their former ids, which are gone
  talvo::PermuterConfigurations(d_, talvo::NomCourtClasseur(d_), p.a, p.b);
  for (int e : {p.a, p.b})
    if (TFrecapitulation* f = liens_.fenetre ? liens_.fenetre(e) : nullptr) f->close();
  // Saved after both windows have closed, because a close can itself remove a configuration from
  // the tables, and before either is shown again.
  EnregistrerConfigEcrans(d_);
  for (int e : {p.a, p.b})
    if (liens_.afficher) liens_.afficher(e);
}
