/*
 * Drives the hand construction of a match plan in five tabs: parameters, teams, matches, board and
 * summary. The construction object c_ holds the plan; the widgets show it and are redrawn from it
 * after each change. Three flags, parametresOK_, equipesOK_ and repartitionOK_, are set in that
 * order and decide which tab may be opened and which actions work. On the board, panels exchange a
 * kind and a number by drag and drop, and Deposer turns each legal pair into a change of c_.
 * Loading a file or a base plan fills the TDATA tables, reads them into c_ and replays the same
 * steps as the buttons.
 */
#include "refereeing/ui/TFconstructionPAPMR.h"

#include <QButtonGroup>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFpapmrDouble.h"
#include "refereeing/ui/barre_plans.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// Private drag format: Decoder ignores data that lacks it, so text or files dragged in from
// elsewhere are refused by the panels.
const char kMime[] = "application/x-talvo-papmr";
// Vertical step in pixels between two rows of the board. Panels are 30 high, so 5 pixels remain
// between neighbours.
constexpr int kHauteur = 35;

QString Couleur(int r, int g, int b) {
  return QString("background: rgb(%1, %2, %3); font-weight: bold; font-size: 10pt;").arg(r).arg(g).arg(b);
}
const QString kGris = Couleur(204, 204, 204);
const QString kSaumon = Couleur(253, 166, 140);

// Writes the kind as its enum number, a space, then the element number, both in decimal. Decoder
// splits on that single space, so the two must change together.
QByteArray Coder(const ElementPlateau& e) {
  return QByteArray::number(static_cast<int>(e.sorte)) + " " + QByteArray::number(e.numero);
}

// Returns nothing for a missing format, for anything but two fields, or for a kind outside the
// enum. The upper bound is ListeJoueurs, so a kind added after it would be refused until this test
// follows. The range of the element number is not tested here.
std::optional<ElementPlateau> Decoder(const QMimeData* m) {
  if (!m || !m->hasFormat(kMime)) return std::nullopt;
  const QList<QByteArray> p = m->data(kMime).split(' ');
  if (p.size() != 2) return std::nullopt;
  const int sorte = p[0].toInt();
  if (sorte < 0 || sorte > static_cast<int>(SortePlateau::ListeJoueurs)) return std::nullopt;
  return ElementPlateau{static_cast<SortePlateau>(sorte), p[1].toInt()};
}

QLabel* Etiquette(QWidget* parent, const char* texteUtf8) {
  return new QLabel(QString::fromUtf8(texteUtf8), parent);
}

// A length of 0 keeps Qt's own limit. The length also picks the width: a 2 character count gets 60
// pixels, the 100 character help text gets 600.
QLineEdit* Saisie(QWidget* parent, const char* nom, int longueur = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nom));
  if (longueur) e->setMaxLength(longueur);
  e->setMaximumWidth(longueur > 10 ? 600 : 60);
  return e;
}

// Button ids carry the meaning: 0 is "oui", 1 is "non", and checkedId() gives -1 while neither is
// chosen. These ids go straight into the parameters, so the order of the two buttons must not
// change.
QButtonGroup* Radios(QWidget* parent, const char* nom, QHBoxLayout* ligne) {
  auto* g = new QButtonGroup(parent);
  g->setObjectName(QString::fromLatin1(nom));
  g->setExclusive(true);
  for (int k = 0; k < 2; ++k) {
    auto* r = new QRadioButton(k == 0 ? QStringLiteral("oui") : QStringLiteral("non"), parent);
    r->setObjectName(QString::fromLatin1(nom) + QString::number(k));
    g->addButton(r, k);
    ligne->addWidget(r);
  }
  ligne->addStretch();
  return g;
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and then restored.
void Decocher(QButtonGroup* g) {
  g->setExclusive(false);
  for (auto* b : g->buttons()) b->setChecked(false);
  g->setExclusive(true);
}

// Unchecks both first, so an id that matches no button, such as -1, leaves the question unanswered
// instead of keeping the former answer.
void Cocher(QButtonGroup* g, int id) {
  Decocher(g);
  if (auto* b = g->button(id)) b->setChecked(true);
}

}  // namespace

// Every panel takes part in drag and drop, but what it may send or receive depends on the three
// functions set on it afterwards. One left unset means that it cannot be dragged, or refuses
// drops.
PanneauPlateau::PanneauPlateau(ElementPlateau e, QWidget* parent) : QLabel(parent), element(e) {
  setAlignment(Qt::AlignCenter);
  setAcceptDrops(true);
}

// The drag starts on the press itself, without waiting for a movement. Whether there is something
// to drag is asked at that moment, so the answer follows the current state of the plan.
void PanneauPlateau::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !glissable || !glissable()) return QLabel::mousePressEvent(e);
  auto* m = new QMimeData;
  m->setData(kMime, Coder(element));
  auto* drag = new QDrag(this);
  drag->setMimeData(m);
  drag->setPixmap(grab());
  // Runs its own event loop until the button is released, so the target's dropEvent, and through
  // it Deposer, runs before this returns. Deposer must therefore not destroy the source panel; it
  // changes texts and visibility and does not rebuild the board.
  drag->exec(Qt::MoveAction);
}

// An element that is not accepted here gets no drop, which is how a panel shows that a move is
// impossible before the button is released.
void PanneauPlateau::dragEnterEvent(QDragEnterEvent* e) {
  const auto s = Decoder(e->mimeData());
  if (s && accepte && accepte(*s)) e->acceptProposedAction();
}

// Accepts the event whatever depose then decides: a move refused by the plan is reported by
// Deposer, not through the drag result.
void PanneauPlateau::dropEvent(QDropEvent* e) {
  const auto s = Decoder(e->mimeData());
  if (!s || !depose) return;
  e->acceptProposedAction();
  depose(*s);
}

TFconstructionPAPMR::TFconstructionPAPMR(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFconstructionPAPMR"));
  setWindowTitle(QStringLiteral("Construction d'un PAPMR"));
  // CustomizeWindowHint with the title hint alone leaves out the system buttons of the title bar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);

  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("myToolBar"));
  barre->setIconSize(QSize(32, 32));
  auto bouton = [barre](const char* nom, const char* bulle, const char* icone,
                        QStyle::StandardPixmap secours) {
    return BoutonPlans(barre, nom, bulle, icone, secours);
  };
  BTNcharger = bouton("BTNcharger", "Charger un fichier de construction", "document-open",
                      QStyle::SP_DialogOpenButton);
  BTNsauver = bouton("BTNsauver", "", "document-save", QStyle::SP_DialogSaveButton);
  BTNauto = bouton("BTNauto", "Construction automatique", "run-build", QStyle::SP_MediaPlay);
  BTNfermer = bouton("BTNfermer", "Fermeture de la fenêtre", "window-close", QStyle::SP_DialogCloseButton);
  AvecLegende(BTNfermer, "Fermer");
  menuCharger = new QMenu(this);
  menuCharger->addAction(QStringLiteral("charger un PAPMR de construction"), this,
                         [this] { chargerunPAPMRdeconstructionClick(); });
  menuCharger->addAction(QStringLiteral("Charger un PAPMR de la base locale"), this,
                         [this] { ChargerunPAPMRdelabaselocale1Click(); });
  BTNcharger->setMenu(menuCharger);
  // With InstantPopup a press opens the menu directly, so the button needs no click handler of its
  // own. BTNauto works the same way.
  BTNcharger->setPopupMode(QToolButton::InstantPopup);
  PMoutils = new QMenu(this);
  PMoutils->setObjectName(QStringLiteral("PMoutils"));
  PMoutils->addAction(QStringLiteral("Fixer les doubles"), this, [this] { FixerDoublesClick(); });
  PMoutils->addAction(QStringLiteral("Lancer la construction automatique"), this,
                      [this] { LancementAutomatiqueClick(); });
  PMoutils->addAction(QStringLiteral("Placer les arbitres"), this, [this] { PlacerArbitresClick(); });
  PMoutils->addAction(QStringLiteral("Editer le tableau des rencontres"), this,
                      [this] { editerTableauRencontresClick(); });
  PMoutils->addAction(QStringLiteral("Editer le PAPMR de construction"), this,
                      [this] { EditerPAPMRconstructionClick(); });
  PMoutils->addAction(QStringLiteral("Transformer le fichier de construction en base PAPMR"), this,
                      [this] { TestPAPMRClick(); });
  BTNauto->setMenu(PMoutils);
  BTNauto->setPopupMode(QToolButton::InstantPopup);
  connect(BTNsauver, &QToolButton::clicked, this, [this] { BTNsauverClick(); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] { BTNfermerClick(); });
  talvo::FermerCommeBouton(*this, *BTNfermer);
  v->addWidget(barre);

  classeur = new QTabWidget(this);
  classeur->setObjectName(QStringLiteral("classeur"));
  v->addWidget(classeur, 1);

  // Parameters
  Pparametrage = new QWidget;
  Pparametrage->setObjectName(QStringLiteral("Pparametrage"));
  auto* f = new QFormLayout(Pparametrage);
  EnbEquipes = Saisie(Pparametrage, "EnbEquipes", 2);
  f->addRow(Etiquette(Pparametrage, "Nombre d'équipes dans la poule (3 à 12)"), EnbEquipes);
  BTNchoixTypeFeuille = new QPushButton(QStringLiteral("Choix du type de feuille"), Pparametrage);
  BTNchoixTypeFeuille->setObjectName(QStringLiteral("BTNchoixTypeFeuille"));
  LBtypeFeuille = new QLabel(Pparametrage);
  LBtypeFeuille->setObjectName(QStringLiteral("LBtypeFeuille"));
  LBtypeFeuille->setWordWrap(true);
  f->addRow(BTNchoixTypeFeuille, LBtypeFeuille);
  auto* jours = new QHBoxLayout;
  jours->addWidget(Etiquette(Pparametrage, "La compétition se déroule sur "));
  EnbJournees = Saisie(Pparametrage, "EnbJournees", 2);
  jours->addWidget(EnbJournees);
  jours->addWidget(Etiquette(Pparametrage, "jour(s)"));
  jours->addStretch();
  f->addRow(jours);
  EnroJournee = Saisie(Pparametrage, "EnroJournee", 2);
  f->addRow(Etiquette(Pparametrage, "N° de la journée"), EnroJournee);
  auto* arb = new QHBoxLayout;
  RGarbitrage = Radios(Pparametrage, "RGarbitrage", arb);
  f->addRow(Etiquette(Pparametrage, "Les joueurs arbitrent-ils?"), arb);
  auto* nj = new QHBoxLayout;
  RGarbitreNJok = Radios(Pparametrage, "RGarbitreNJok", nj);
  f->addRow(Etiquette(Pparametrage, "Arbitres non joueurs autorisés"), nj);
  EnbTables = Saisie(Pparametrage, "EnbTables", 2);
  f->addRow(Etiquette(Pparametrage, "Nombre de tables"), EnbTables);
  Eaide = Saisie(Pparametrage, "Eaide", 100);
  f->addRow(Etiquette(Pparametrage, "Aide"), Eaide);
  BTNparametrageOK = new QPushButton(QStringLiteral("Valider le paramétrage"), Pparametrage);
  BTNparametrageOK->setObjectName(QStringLiteral("BTNparametrageOK"));
  f->addRow(BTNparametrageOK);
  classeur->addTab(Pparametrage, QString::fromUtf8("   Paramétrage   "));

  // Teams
  Pequipes = new QWidget;
  Pequipes->setObjectName(QStringLiteral("Pequipes"));
  auto* ve = new QVBoxLayout(Pequipes);
  BTNequipesSuite = new QPushButton(QStringLiteral("suite >>"), Pequipes);
  BTNequipesSuite->setObjectName(QStringLiteral("BTNequipesSuite"));
  ve->addWidget(BTNequipesSuite, 0, Qt::AlignLeft);
  // Twelve labels, for the largest pool; BTNparametrageOKClick later hides those beyond the number
  // of teams entered.
  for (int k = 0; k < 12; ++k) {
    LBequipe[size_t(k)] = new QLabel(Pequipes);
    LBequipe[size_t(k)]->setObjectName(QString("LBequipe%1").arg(k + 1));
    ve->addWidget(LBequipe[size_t(k)]);
  }
  ve->addStretch();
  classeur->addTab(Pequipes, QStringLiteral("   Les équipes   "));

  // Matches
  PrepartitionRencontres = new QWidget;
  PrepartitionRencontres->setObjectName(QStringLiteral("PrepartitionRencontres"));
  auto* vr = new QVBoxLayout(PrepartitionRencontres);
  LBpnRencontres = new QLabel(PrepartitionRencontres);
  LBpnRencontres->setObjectName(QStringLiteral("LBpnRencontres"));
  vr->addWidget(LBpnRencontres);
  BTNrepartitionRencontresSuite = new QPushButton(QStringLiteral("suite >>"), PrepartitionRencontres);
  BTNrepartitionRencontresSuite->setObjectName(QStringLiteral("BTNrepartitionRencontresSuite"));
  vr->addWidget(BTNrepartitionRencontresSuite, 0, Qt::AlignLeft);
  CLBrencontres = new QListWidget(PrepartitionRencontres);
  CLBrencontres->setObjectName(QStringLiteral("CLBrencontres"));
  CLBrencontres->setMinimumSize(200, 300);
  vr->addWidget(CLBrencontres, 1);
  BTNinverserSelection = new QPushButton(QString::fromUtf8("inverser sélection"), PrepartitionRencontres);
  BTNinverserSelection->setObjectName(QStringLiteral("BTNinverserSelection"));
  vr->addWidget(BTNinverserSelection, 0, Qt::AlignLeft);
  classeur->addTab(PrepartitionRencontres, QString::fromUtf8("   Répartition des rencontres   "));

  // Board
  Pconstruction = new QWidget;
  Pconstruction->setObjectName(QStringLiteral("Pconstruction"));
  auto* vc = new QVBoxLayout(Pconstruction);
  vc->addWidget(Etiquette(Pconstruction,
                          "faites glisser une partie (droite) vers une table (gauche) ou inversement "
                          "si nécessaire"));
  auto* hc = new QHBoxLayout;
  SBgauche = new QScrollArea(Pconstruction);
  SBgauche->setObjectName(QStringLiteral("SBgauche"));
  SBgauche->setFixedWidth(230);
  hc->addWidget(SBgauche);
  PC = new QTabWidget(Pconstruction);
  PC->setObjectName(QStringLiteral("PC"));
  SBdroite = new QScrollArea;
  SBdroite->setObjectName(QStringLiteral("SBdroite"));
  SBarbitres = new QScrollArea;
  SBarbitres->setObjectName(QStringLiteral("SBarbitres"));
  PC->addTab(SBdroite, QStringLiteral("   Parties   "));
  PC->addTab(SBarbitres, QStringLiteral("   Arbitres   "));
  hc->addWidget(PC, 1);
  vc->addLayout(hc, 1);
  classeur->addTab(Pconstruction, QStringLiteral("   Construction   parties   "));

  // Summary
  Precapitulation = new QWidget;
  Precapitulation->setObjectName(QStringLiteral("Precapitulation"));
  auto* vs = new QVBoxLayout(Precapitulation);
  memoARB = new QPlainTextEdit(Precapitulation);
  memoARB->setObjectName(QStringLiteral("memoARB"));
  memoARB->setReadOnly(true);
  vs->addWidget(memoARB);
  classeur->addTab(Precapitulation, QString::fromUtf8("Récapitulation arbitrage"));

  connect(BTNchoixTypeFeuille, &QPushButton::clicked, this, [this] { BTNchoixTypeFeuilleClick(); });
  connect(BTNparametrageOK, &QPushButton::clicked, this, [this] { BTNparametrageOKClick(); });
  connect(BTNequipesSuite, &QPushButton::clicked, this, [this] { BTNequipesSuiteClick(); });
  connect(BTNrepartitionRencontresSuite, &QPushButton::clicked, this,
          [this] { BTNrepartitionRencontresSuiteClick(); });
  connect(BTNinverserSelection, &QPushButton::clicked, this, [this] { BTNinverserSelectionClick(); });
  // Connected once the tabs are in place, so the signal that Qt sends when the first tab is added
  // does not reach PageDemandee.
  connect(classeur, &QTabWidget::currentChanged, this, [this](int p) { PageDemandee(p); });
  connect(PC, &QTabWidget::currentChanged, this, [this](int p) {
    // Tab 1 holds the umpires, and arbitrage 1 is the "non" button of RGarbitrage. Going back to
    // tab 0 raises the signal again, but with p at 0 the test fails and nothing loops.
    if (p == 1 && c_.Parametres().arbitrage == 1) {
      d_.Messages.Avertir(cp("Sans arbitre a été sélectionné"));
      PC->setCurrentIndex(0);
    }
  });
  resize(1000, 700);
}

// Each showing by the program starts an empty plan. Spontaneous events come from the window
// system, for instance when a minimised window is restored, and must not wipe the work in
// progress.
void TFconstructionPAPMR::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Nouvelle();
}

// QDialog's accept and reject both end here, so the board widgets are released however the dialog
// finishes.
void TFconstructionPAPMR::done(int r) {
  ViderPlateau();
  QDialog::done(r);
}

// Returns the window, c_ and the two work tables to their starting state. The flags are cleared
// before the end because Ouvertures derives the enabled actions from them, and the three pages are
// enabled again because each validated step disables its own.
void TFconstructionPAPMR::Nouvelle() {
  fichier_.clear();
  parametresOK_ = equipesOK_ = repartitionOK_ = false;
  code_ = 0;
  c_ = talvo::ConstructionPAPMR();
  for (QWidget* p : {Pparametrage, Pequipes, PrepartitionRencontres}) p->setEnabled(true);
  Aller(0);
  LBtypeFeuille->clear();
  Decocher(RGarbitrage);
  Decocher(RGarbitreNJok);
  for (QLineEdit* e : {EnbEquipes, EnbJournees, EnroJournee, EnbTables, Eaide}) e->clear();
  for (QLabel* l : LBequipe) l->clear();
  LBpnRencontres->clear();
  CLBrencontres->clear();
  memoARB->clear();
  PC->setCurrentIndex(0);
  d_.CDSparametragePAPMR.EmptyDataSet();
  d_.CDSconstructionPAPMR.EmptyDataSet();
  ViderPlateau();
  Ouvertures();
}

// To be called after a change of parametresOK_ or repartitionOK_. BTNequipesSuiteClick does not
// need it, as equipesOK_ plays no part here.
void TFconstructionPAPMR::Ouvertures() {
  // Loading is for a window just shown; the tools need the board.
  for (QAction* a : menuCharger->actions()) a->setEnabled(!parametresOK_);
  for (QAction* a : PMoutils->actions()) a->setEnabled(repartitionOK_);
}

// Changes page without the checks of PageDemandee, which returns at once while parProgramme_ is
// set. That is also why pageCourante_ has to be recorded here. The summary text is filled by
// PageDemandee alone, so a jump to page 4 through this method would not refresh it.
void TFconstructionPAPMR::Aller(int page) {
  parProgramme_ = true;
  classeur->setCurrentIndex(page);
  parProgramme_ = false;
  pageCourante_ = page;
}

// Handles a tab clicked by the user; Qt has already switched when this runs, so a refusal means
// switching back. Until the matches are validated, just the page of the current step is allowed,
// earlier ones included in the refusal. With the parameters validated and page 1 shown, a click on
// tab 3 gives refus true and Aller(1). Once repartitionOK_ is set, all pages can be opened, the
// validated ones staying disabled.
void TFconstructionPAPMR::PageDemandee(int page) {
  if (parProgramme_) return;
  bool refus = false;
  if (!parametresOK_)
    refus = page != 0;
  else if (!equipesOK_)
    refus = page != 1;
  else if (!repartitionOK_)
    refus = page != 2;
  if (refus) {
    Aller(pageCourante_);
    return;
  }
  pageCourante_ = page;
  // The summary is computed again at each visit, so it follows the moves made on the board since
  // the last one.
  if (page == 4) {
    QStringList l;
    for (const std::string& t : c_.Bilan()) l << VersEcran(t);
    memoARB->setPlainText(l.join('\n'));
  }
}

void TFconstructionPAPMR::BTNchoixTypeFeuilleClick() {
  // Without a chooser the code becomes 0, the value for no sheet type, and the label is emptied. A
  // new choice replaces the former one even when it is 0.
  code_ = choisirTypeFeuille ? choisirTypeFeuille() : 0;
  LBtypeFeuille->setText(code_ ? VersEcran(OrdrePartiesCode(code_)) : QString());
}

// Validates the first page and moves on to the teams. Everything typed is passed as text to
// ValiderParametres, which either gives usable parameters or fills message; on refusal neither c_
// nor the flags change and the user can correct the fields. A second call after success does
// nothing.
void TFconstructionPAPMR::BTNparametrageOKClick() {
  if (parametresOK_) return;
  talvo::SaisieParametresPlan s;
  s.equipes = Stocke(EnbEquipes->text());
  s.journees = Stocke(EnbJournees->text());
  s.journee = Stocke(EnroJournee->text());
  s.tables = Stocke(EnbTables->text());
  s.aide = Stocke(Eaide->text());
  s.code = code_;
  s.arbitrage = RGarbitrage->checkedId();
  s.pasArbitreExterieur = RGarbitreNJok->checkedId();
  std::string message;
  const auto p = talvo::ValiderParametres(s, message);
  if (!p) {
    d_.Messages.Avertir(message);
    return;
  }
  const std::vector<int> selection = c_.selection;  // carried over from a loaded file or plan
  c_.Fixer(*p);
  // Restored after Fixer because the list filled below takes its ticks from it; losing it would
  // open a loaded plan without its matches.
  c_.selection = selection;
  parametresOK_ = true;
  const int n = p->n;
  for (int k = 0; k < 12; ++k) {
    // Labels beyond n are hidden and emptied: with 5 teams, k from 0 to 4 is shown and the other
    // seven are not.
    LBequipe[size_t(k)]->setVisible(k < n);
    LBequipe[size_t(k)]->setText(k < n ? VersEcran(talvo::LibelleEquipePlan(k + 1, c_.Format().p))
                                       : QString());
  }
  LBpnRencontres->setText(VersEcran(cp("Rencontres d'une poule de ") + std::to_string(n) + cp(" équipes ")) +
                          "\n" + QString::fromUtf8("sélectionnez les rencontres de la journée"));
  CLBrencontres->clear();
  const auto& r = c_.Rencontres();
  for (size_t i = 0; i < r.size(); ++i) {
    auto* item = new QListWidgetItem(VersEcran(talvo::TexteRencontre(r[i])), CLBrencontres);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The selection holds positions in Rencontres(), counted from 0, and list rows follow the same
    // order. A selection of 0 and 2 ticks the first and third rows; LireSelectionCochee does the
    // reverse.
    const bool coche = std::find(selection.begin(), selection.end(), static_cast<int>(i)) != selection.end();
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  }
  Pparametrage->setEnabled(false);
  Aller(1);
  Ouvertures();
}

void TFconstructionPAPMR::BTNequipesSuiteClick() {
  if (!parametresOK_ || equipesOK_) return;
  equipesOK_ = true;
  Pequipes->setEnabled(false);
  Aller(2);
}

// Rebuilds the selection from the ticks, in list order. It relies on the list having one row per
// match, in the order of Rencontres(), so the list must not be sorted or filtered.
void TFconstructionPAPMR::LireSelectionCochee() {
  c_.selection.clear();
  for (int i = 0; i < CLBrencontres->count(); ++i)
    if (CLBrencontres->item(i)->checkState() == Qt::Checked) c_.selection.push_back(i);
}

void TFconstructionPAPMR::BTNinverserSelectionClick() {
  for (int i = 0; i < CLBrencontres->count(); ++i) {
    auto* item = CLBrencontres->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

// Freezes the choice of matches and opens the board. The order matters: the ticks are read first,
// then c_ builds its slots and cards from them, then the window method of the same name creates
// the panels that show these. The page is disabled since later ticks would no longer reach the
// board.
void TFconstructionPAPMR::BTNrepartitionRencontresSuiteClick() {
  if (!equipesOK_ || repartitionOK_) return;
  LireSelectionCochee();
  repartitionOK_ = true;
  PrepartitionRencontres->setEnabled(false);
  Aller(3);
  c_.ConstruirePlateau();
  ConstruirePlateau();
  Ouvertures();
}

// Drops the three board roots; their panels are children and go with them, so the vectors are
// simply cleared of pointers that would dangle. It can be called with no board present, as
// Nouvelle does on the first showing.
void TFconstructionPAPMR::ViderPlateau() {
  for (QWidget** w : {&tours_, &parties_, &joueurs_})
    if (*w) {
      (*w)->deleteLater();
      *w = nullptr;
    }
  // Detaches the old widgets from the scroll areas, which otherwise own them and would delete them
  // when given new ones.
  for (QScrollArea* s : {SBgauche, SBdroite, SBarbitres}) s->takeWidget();
  cases_.clear();
  arbitres_.clear();
  cartes_.clear();
  cartesJoueurs_.clear();
  zoneParties_ = zoneJoueurs_ = nullptr;
}

// Creates the panels for the slots, the games and the players from what c_ holds, so
// c_.ConstruirePlateau() must have run before. Panels are stored in numbering order, counted from
// 1, so element number x is found at index x - 1 by Element and the refresh methods.
void TFconstructionPAPMR::ConstruirePlateau() {
  ViderPlateau();
  // Height of one round: with 4 tables, 35 * 4 + 5 = 145 pixels. Round 2 then starts at 10 + 145 =
  // 155, and 3 rounds need 20 + 435 = 455 in all.
  const int tables = c_.Parametres().tables, h = kHauteur * tables + 5;
  tours_ = new QWidget;
  tours_->setMinimumSize(200, 20 + c_.Tours() * h);
  for (int t = 1; t <= c_.Tours(); ++t) {
    auto* tour = new QLabel(QString::number(t), tours_);
    tour->setObjectName(QString("PNtour%1").arg(t));
    tour->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tour->setGeometry(10, 10 + (t - 1) * h, 170, h);
    tour->setStyleSheet(t % 2 ? Couleur(255, 255, 153) : Couleur(215, 255, 174));
    for (int table = 1; table <= tables; ++table) {
      // Slots are numbered through all rounds, table after table: with 4 tables, table 3 of round
      // 2 is slot (2 - 1) * 4 + 3 = 7. The slot for the game and the one for its umpire share this
      // number.
      const int s = (t - 1) * tables + table;
      auto* cs = new PanneauPlateau({SortePlateau::CasePartie, s}, tour);
      cs->setObjectName(QString("PNrencontre%1").arg(s));
      cs->setGeometry(20, 5 + kHauteur * (table - 1), 80, 30);
      // Reads the plan at each press instead of keeping a copy, so an emptied slot stops being
      // draggable at once.
      cs->glissable = [this, s] { return c_.Case(s).partie != 0; };
      cs->accepte = [](const ElementPlateau& e) { return e.sorte == SortePlateau::CartePartie; };
      cs->depose = [this, cs](const ElementPlateau& e) { Deposer(e, cs->element); };
      cs->setCursor(Qt::PointingHandCursor);
      cases_.push_back(cs);
      auto* ar = new PanneauPlateau({SortePlateau::CaseArbitre, s}, tour);
      ar->setObjectName(QString("PNarbitre%1").arg(s));
      ar->setGeometry(120, 5 + kHauteur * (table - 1), 30, 30);
      ar->glissable = [this, s] { return c_.Case(s).arbitreTag != 0 || !c_.Case(s).arbitre.empty(); };
      ar->accepte = [](const ElementPlateau& e) { return e.sorte == SortePlateau::CarteJoueur; };
      ar->depose = [this, ar](const ElementPlateau& e) { Deposer(e, ar->element); };
      ar->setCursor(Qt::PointingHandCursor);
      arbitres_.push_back(ar);
    }
  }
  SBgauche->setWidget(tours_);

  const int g = c_.Format().g;
  zoneParties_ = new PanneauPlateau({SortePlateau::ListeParties, 0}, nullptr);
  parties_ = zoneParties_;
  // The number comes from the dragged data, so its range is tested before Case is called with it.
  // An empty slot has nothing to give back and is refused.
  zoneParties_->accepte = [this](const ElementPlateau& e) {
    return e.sorte == SortePlateau::CasePartie && e.numero >= 1 && e.numero <= c_.Emplacements() &&
           c_.Case(e.numero).partie != 0;
  };
  zoneParties_->depose = [this](const ElementPlateau& e) { Deposer(e, zoneParties_->element); };
  const int c = static_cast<int>(c_.selection.size());
  zoneParties_->setMinimumSize(100 * c + 20, 45 + kHauteur * g + 10);
  for (int m = 1; m <= c; ++m) {
    auto* l = new QLabel(
        VersEcran(talvo::TexteRencontre(c_.Rencontres()[size_t(c_.selection[size_t(m - 1)])])), zoneParties_);
    l->setObjectName(QString("LBrencontre%1").arg(m));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(100 * m - 90, 10, 80, 20);
    for (int j = 1; j <= g; ++j) {
      // Cards are numbered match by match, g games each: with g = 14, game 3 of the second chosen
      // match is (2 - 1) * 14 + 3 = 17, placed at x = 110 and y = 105. m counts the chosen
      // matches, not the rows of the whole list.
      const int id = (m - 1) * g + j;
      auto* carte = new PanneauPlateau({SortePlateau::CartePartie, id}, zoneParties_);
      carte->setObjectName(QString("PNpartie%1").arg(id));
      carte->setGeometry(100 * m - 90, kHauteur * (j - 1) + 35, 80, 30);
      carte->setStyleSheet(kSaumon);
      carte->setCursor(Qt::PointingHandCursor);
      carte->glissable = [] { return true; };
      // Cards lie over the zone and take drops themselves, so they carry its functions: a game
      // released on a card returns to the list just as if released beside it. Player cards do the
      // same for umpires.
      carte->accepte = zoneParties_->accepte;
      carte->depose = zoneParties_->depose;
      cartes_.push_back(carte);
    }
  }
  SBdroite->setWidget(zoneParties_);

  const int p = c_.Format().p;
  zoneJoueurs_ = new PanneauPlateau({SortePlateau::ListeJoueurs, 0}, nullptr);
  joueurs_ = zoneJoueurs_;
  zoneJoueurs_->accepte = [this](const ElementPlateau& e) {
    return e.sorte == SortePlateau::CaseArbitre && e.numero >= 1 && e.numero <= c_.Emplacements() &&
           !c_.Case(e.numero).arbitre.empty();
  };
  zoneJoueurs_->depose = [this](const ElementPlateau& e) { Deposer(e, zoneJoueurs_->element); };
  zoneJoueurs_->setMinimumSize(65 * p + 20, 10 + kHauteur * c_.Parametres().n);
  for (int k = 1; k <= c_.Parametres().n; ++k)
    for (int r = 1; r <= p; ++r) {
      // Players are numbered team by team: with p = 4, player 3 of team 2 is (2 - 1) * 4 + 3 = 7.
      const int numero = (k - 1) * p + r;
      auto* carte = new PanneauPlateau({SortePlateau::CarteJoueur, numero}, zoneJoueurs_);
      carte->setObjectName(QString("PNjoueur%1").arg(numero));
      carte->setGeometry(65 * r - 60, 5 + kHauteur * (k - 1), 60, 30);
      carte->setStyleSheet(kSaumon);
      carte->setText(VersEcran(c_.CodeJoueur(numero)));
      carte->setCursor(Qt::PointingHandCursor);
      carte->glissable = [] { return true; };
      carte->accepte = zoneJoueurs_->accepte;
      carte->depose = zoneJoueurs_->depose;
      cartesJoueurs_.push_back(carte);
    }
  SBarbitres->setWidget(zoneJoueurs_);
  // Texts and colours are set last, once all panels exist, through the same methods that serve
  // after each move. A loaded plan thus appears with its games already in place.
  for (int s = 1; s <= c_.Emplacements(); ++s) RafraichirCase(s);
  RafraichirCartes();
}

// Redraws a slot and its umpire from the plan. A number outside the board is ignored. Salmon marks
// a slot holding a game, grey an empty one; the umpire panel stays grey in both cases.
void TFconstructionPAPMR::RafraichirCase(int s) {
  if (s < 1 || s > static_cast<int>(cases_.size())) return;
  const auto& e = c_.Case(s);
  cases_[size_t(s - 1)]->setText(VersEcran(e.texte));
  cases_[size_t(s - 1)]->setStyleSheet(e.partie ? kSaumon : kGris);
  arbitres_[size_t(s - 1)]->setText(VersEcran(e.arbitre));
  arbitres_[size_t(s - 1)]->setStyleSheet(kGris);
}

// A placed card is hidden, not removed, so positions keep matching those of c_.Cartes() and the
// card reappears when its game is taken off the table. The double bound stops at the shorter list.
void TFconstructionPAPMR::RafraichirCartes() {
  for (size_t k = 0; k < cartes_.size() && k < c_.Cartes().size(); ++k) {
    cartes_[k]->setText(VersEcran(c_.Cartes()[k].texte));
    cartes_[k]->setVisible(!c_.Cartes()[k].placee);
  }
}

// Finds the panel of an element, numbered from 1, and gives null outside the range. The two list
// zones exist once, so the number is ignored for them, and they are null while no board is built.
PanneauPlateau* TFconstructionPAPMR::Element(SortePlateau sorte, int numero) const {
  const std::vector<PanneauPlateau*>* l = nullptr;
  switch (sorte) {
    case SortePlateau::CartePartie:
      l = &cartes_;
      break;
    case SortePlateau::CasePartie:
      l = &cases_;
      break;
    case SortePlateau::CaseArbitre:
      l = &arbitres_;
      break;
    case SortePlateau::CarteJoueur:
      l = &cartesJoueurs_;
      break;
    case SortePlateau::ListeParties:
      return zoneParties_;
    case SortePlateau::ListeJoueurs:
      return zoneJoueurs_;
  }
  return numero >= 1 && numero <= static_cast<int>(l->size()) ? (*l)[size_t(numero - 1)] : nullptr;
}

// Applies one of four moves: game to table, game back to the list, player to umpire slot, umpire
// back to the list. The plan is changed first and the panels are redrawn from it. Any other pair,
// such as one table slot to another, returns false and changes nothing.
bool TFconstructionPAPMR::Deposer(const ElementPlateau& source, const ElementPlateau& cible) {
  if (!repartitionOK_) return false;
  if (cible.sorte == SortePlateau::CasePartie && source.sorte == SortePlateau::CartePartie) {
    // A returned value is the reason for refusal; it is shown and the card stays where it was.
    if (const auto refus = c_.PlacerPartieSurTable(source.numero, cible.numero)) {
      d_.Messages.Avertir(*refus);
      return false;
    }
    RafraichirCase(cible.numero);
    RafraichirCartes();
    return true;
  }
  if (cible.sorte == SortePlateau::ListeParties && source.sorte == SortePlateau::CasePartie) {
    if (source.numero < 1 || source.numero > c_.Emplacements() || c_.Case(source.numero).partie == 0)
      return false;
    c_.RetirerPartie(source.numero);
    RafraichirCase(source.numero);
    RafraichirCartes();
    return true;
  }
  if (cible.sorte == SortePlateau::CaseArbitre && source.sorte == SortePlateau::CarteJoueur) {
    if (!c_.PlacerArbitreSurTable(source.numero, cible.numero)) return false;
    // The player cards are not refreshed: unlike a game card, a player's stays visible after use.
    RafraichirCase(cible.numero);
    return true;
  }
  if (cible.sorte == SortePlateau::ListeJoueurs && source.sorte == SortePlateau::CaseArbitre) {
    if (source.numero < 1 || source.numero > c_.Emplacements() || c_.Case(source.numero).arbitre.empty())
      return false;
    c_.RetirerArbitre(source.numero);
    RafraichirCase(source.numero);
    return true;
  }
  return false;
}

// Obtains the doubles as text, from choisirDoubles when set, otherwise from a dialog created at
// first use, owned by this window and then reused. If no ranks can be drawn from the text, the
// plan is left as it is. The sheet code is passed at each call, since it can differ from one plan
// to the next.
void TFconstructionPAPMR::FixerDoublesClick() {
  if (!repartitionOK_) return;
  std::string r;
  if (choisirDoubles) {
    r = choisirDoubles(c_.Parametres().code);
  } else {
    if (!doubles_) doubles_ = new TFpapmrDouble(d_, this);
    doubles_->Tag = c_.Parametres().code;
    doubles_->exec();
    r = doubles_->Resultat;
  }
  const auto rangs = talvo::RangsDoublesPAPMR(r);
  if (!rangs) return;
  c_.FixerDoubles((*rangs)[0], (*rangs)[1], (*rangs)[2], (*rangs)[3]);
  RafraichirCartes();
}

void TFconstructionPAPMR::LancementAutomatiqueClick() {
  if (!repartitionOK_) return;
  // The callback redraws the slot of the last row in Lignes(), so it depends on being called after
  // a row has been added. Slots are thus refreshed one at a time during the run, and the cards
  // once at its end.
  c_.PlacementAutomatique([this] { RafraichirCase(c_.Lignes().back().table); });
  RafraichirCartes();
}

void TFconstructionPAPMR::PlacerArbitresClick() {
  if (!repartitionOK_) return;
  const auto refus = c_.PlacerArbitres();
  // All slots are redrawn before the refusal is shown, so the board behind the message matches the
  // plan even if some umpires were placed.
  for (int s = 1; s <= c_.Emplacements(); ++s) RafraichirCase(s);
  if (refus) d_.Messages.Avertir(*refus);
}

void TFconstructionPAPMR::editerTableauRencontresClick() {
  if (!repartitionOK_) return;
  // The tables are written before editer is called, because it receives a number and no plan data.
  // EditerPAPMRconstructionClick follows the same order.
  c_.EcrireTables(d_);
  if (editer) editer(37);
}

void TFconstructionPAPMR::EditerPAPMRconstructionClick() {
  if (!repartitionOK_) return;
  c_.ConstruirePAPMR(d_);
  if (editer) editer(38);
}

void TFconstructionPAPMR::TestPAPMRClick() {
  if (!repartitionOK_) return;
  c_.ConstruirePAPMR(d_);
  const auto choix =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "construction PAPMR en base PAPMR",
                                 d_.Racine / "TALVOpapmr", "Bases PAPMR |*.kpap");
  if (!choix) return;
  std::filesystem::path chemin = *choix;
  // Forces the extension whatever was typed: "plan" and "plan.tmp" both become "plan.kpap". The
  // overwrite question comes after this, so it concerns the file that will really be written, and
  // a no stops before any writing.
  chemin.replace_extension(".kpap");
  if (!talvo::AccepterEcrasement(d_.Messages, chemin) || !EnregistrerTablesBasePAPMR(d_, chemin, false))
    return;
  d_.Messages.Informer(cp("Enregistrement terminé \r") + Stocke(talvo::CheminEcran(chemin)));
}

// Saving is possible as soon as the parameters are validated, even before the board exists; c_ has
// no plan settings to write before that.
void TFconstructionPAPMR::BTNsauverClick() {
  if (!parametresOK_) {
    d_.Messages.Avertir(cp("Le paramétrage n'est pas terminé, sauvegarde impossible"));
    return;
  }
  fichier_.clear();
  const auto choix =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "sauvegarde du fichier de construction",
                                 d_.Racine / "TALVOtemporaire", "Fichiers classeurs |*.tmp; *.tmp");
  if (!choix) return;
  std::filesystem::path chemin = *choix;
  chemin.replace_extension(".tmp");
  if (!talvo::AccepterEcrasement(d_.Messages, chemin)) return;
  fichier_ = chemin.string();
  // Before the matches are validated, the ticks live in the list alone and have to be copied into
  // c_ to be saved. Afterwards the selection is frozen and must stay the one the board was built
  // from.
  if (!repartitionOK_) LireSelectionCochee();
  c_.EcrireTables(d_);
  if (!EnregistrerFichierConstructionPAPMR(d_, chemin)) return;
  d_.Messages.Informer(cp("Enregistrement terminé \r") + Stocke(talvo::CheminEcran(chemin)));
}

// Puts the parameters read into c_ back into the fields, because validation reads the fields and
// not c_. A count of 0 stands for not given and leaves its field untouched.
void TFconstructionPAPMR::RemplirParametres() {
  const auto& p = c_.Parametres();
  code_ = p.code;
  auto nombre = [](QLineEdit* e, int n) {
    if (n != 0) e->setText(QString::number(n));
  };
  nombre(EnbEquipes, p.n);
  nombre(EnbJournees, p.journees);
  nombre(EnbTables, p.tables);
  nombre(EnroJournee, p.journee);
  Cocher(RGarbitrage, p.arbitrage);
  Cocher(RGarbitreNJok, p.pasArbitreExterieur);
  Eaide->setText(VersEcran(p.aide));
  if (code_) LBtypeFeuille->setText(VersEcran(OrdrePartiesCode(code_)));
}

// Replays the buttons for a loaded plan, so it goes through the same checks as typed input. The
// selection passes from c_ to the ticks and back on the way. If the parameters are refused, it
// returns false and the window stays on the first page, fields filled in, ready to be corrected.
bool TFconstructionPAPMR::Etapes() {
  // The read work rows stay in the construction until the board lays them.
  RemplirParametres();
  BTNparametrageOKClick();
  if (!parametresOK_) return false;
  BTNequipesSuiteClick();
  BTNrepartitionRencontresSuiteClick();
  return true;
}

// Loads a construction file, before any parameters are validated. The path runs from file to TDATA
// tables, then to c_ through LireTables, then to the board through Etapes; a failure at one stage
// stops the rest.
void TFconstructionPAPMR::chargerunPAPMRdeconstructionClick() {
  if (parametresOK_) return;
  fichier_.clear();
  std::filesystem::path dossier = d_.Racine / "TALVOtemporaire";
  std::error_code ec;
  // The error code version returns false on a failure instead of throwing, so a missing folder
  // simply falls back to Racine.
  if (!std::filesystem::is_directory(dossier, ec)) dossier = d_.Racine;
  const auto choix =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Charger un fichier de construction", dossier,
                                 "Fichiers classeurs |*.tmp; *.tmp");
  if (!choix) return;
  fichier_ = choix->string();
  d_.CDSparametragePAPMR.EmptyDataSet();
  d_.CDSconstructionPAPMR.EmptyDataSet();
  if (!std::filesystem::exists(*choix, ec)) return;
  if (!ChargerFichierConstructionPAPMR(d_, *choix)) return;  // its message shown, tables as they were
  if (!c_.LireTables(d_)) return;
  Etapes();
}

// Same path as for a file, with ChargerPlan filling the tables from the chosen plan. An identifier
// of 0 means that none was chosen, and nothing is touched.
void TFconstructionPAPMR::ChargerunPAPMRdelabaselocale1Click() {
  if (parametresOK_ || !choisirPlanBase) return;
  const int id = choisirPlanBase();
  if (id == 0) return;
  std::string message;
  if (!talvo::ConstructionPAPMR::ChargerPlan(d_, id, message)) {
    d_.Messages.Avertir(message);
    return;
  }
  if (!c_.LireTables(d_)) return;
  Etapes();
}
