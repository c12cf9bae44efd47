/*
 * Shows the refereeing plan beside the list of referees and lets the user assign one to a game by
 * dragging the referee's name onto the plan. The decisions belong to plan_: the handlers pass it
 * the user's choices, then reload the grids. The plan's model works on a copy of the lines and the
 * list's model reads d_.ArbitresFeuille in place, so both need Recharger after a change. A drag
 * carries only the referee's row number. Other windows are reached through the services callbacks,
 * and closing the dialog writes the binder.
 */
#include "refereeing/ui/TFarbitrage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/ui/TFcontacts.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/classeur.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/document.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFbaseARB.h"
#include "refereeing/ui/TFcaracteristiquesArbitre.h"

using talvo::VersEcran;

namespace {

const QColor kBleu(0x00, 0x80, 0xC0);   // $C08000
const QColor kFond(0xCC, 0xDD, 0xEE);   // $EEDDCC
const QColor kBarre(0x00, 0x69, 0x9B);  // $9B6900
// In pixels; the last column, the letters, is hidden by the window.
constexpr int kLargeursPlan[] = {32, 230, 230, 230, 32, 0};
constexpr int kLargeursArbitres[] = {200, 70, 40, 40, 50};  // the licence's eight digits readable

// For the literals of this source, in UTF-8; texts of the data go through VersEcran instead.
QString Utf8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// ------------------------------------------------------------------ plan grid

ModelePlanArbitrage::ModelePlanArbitrage(talvo::PlanArbitrage& plan, QObject* parent)
    : QAbstractTableModel(parent), plan_(plan) {}

void ModelePlanArbitrage::Recharger() {
  beginResetModel();
  lignes_ = plan_.Lignes();
  // resize keeps the table numbers already typed and gives 0 to new lines; when the plan gets
  // shorter, the numbers past its end are lost.
  tables_.resize(lignes_.size(), 0);
  endResetModel();
}

void ModelePlanArbitrage::DefinirTable(int ligne, int table) {
  // tables_ has one entry per line since the last Recharger, so a row outside it is ignored.
  if (ligne < 0 || size_t(ligne) >= tables_.size()) return;
  tables_[size_t(ligne)] = table;
  emit dataChanged(index(ligne, 4), index(ligne, 4));
}

// A flat table: a valid parent is a cell, and cells have no children.
int ModelePlanArbitrage::rowCount(const QModelIndex& p) const {
  return p.isValid() ? 0 : int(lignes_.size());
}
int ModelePlanArbitrage::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 6; }

QVariant ModelePlanArbitrage::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || size_t(i.row()) >= lignes_.size()) return {};
  const talvo::LignePlan& l = lignes_[size_t(i.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (i.column()) {
        case 0:
          return l.partie;
        case 1:
          return VersEcran(" " + l.joueur1);
        case 2:
          return VersEcran(" " + l.joueur2);
        case 3: {
          // a doubles referee "A / B" on two lines
          const size_t barre = l.arbitre.find('/');
          // Only a double with exactly one slash is split: "A / B" becomes " A" above " B"; a text
          // with two slashes stays on one line.
          if (l.estDouble && barre != std::string::npos &&
              l.arbitre.find('/', barre + 1) == std::string::npos)
            return VersEcran(" " + Rogner(l.arbitre.substr(0, barre)) + "\n " +
                             Rogner(l.arbitre.substr(barre + 1)));
          return VersEcran(" " + l.arbitre);
        }
        case 4:
          // 0 means no table chosen and shows nothing beside the icon.
          return tables_[size_t(i.row())] > 0 ? QVariant(tables_[size_t(i.row())]) : QVariant();
        case 5:
          return VersEcran(l.lettres);
        default:
          return {};
      }
    case Qt::DecorationRole:
      // The icon marks the cell where a click clears the game's referee.
      if (i.column() == 4) return QApplication::style()->standardIcon(QStyle::SP_TrashIcon);
      return {};
    case Qt::BackgroundRole:
      return i.column() == 3 && l.estDouble ? QColor(Qt::white) : kFond;
    case Qt::TextAlignmentRole:
      return int(Qt::AlignVCenter | (i.column() == 0 ? Qt::AlignHCenter : Qt::AlignLeft));
    case Qt::FontRole: {
      QFont f;
      f.setPointSize(8);
      return f;
    }
    default:
      return {};
  }
}

QVariant ModelePlanArbitrage::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    static const char* t[] = {"", "Joueur 1", "Joueur 2", "Arbitre", "", ""};
    // The number, table and letters columns have an empty heading.
    return section >= 0 && section < 6 ? Utf8(t[section]) : QVariant();
  }
  if (role == Qt::FontRole) {
    QFont f;
    f.setPointSize(8);
    f.setBold(true);
    return f;
  }
  return {};
}

Qt::ItemFlags ModelePlanArbitrage::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled;
  // Only the referee column takes drops; canDropMimeData checks it again, together with the
  // read-only state.
  if (i.isValid() && i.column() == 3) f |= Qt::ItemIsDropEnabled;
  return f;
}

// Same type as the referee list's model, which is what lets a row of that list be dropped here.
QStringList ModelePlanArbitrage::mimeTypes() const { return {kMimeArbitre}; }
Qt::DropActions ModelePlanArbitrage::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

bool ModelePlanArbitrage::canDropMimeData(const QMimeData* m, Qt::DropAction, int, int,
                                          const QModelIndex& parent) const {
  // For a drop on a cell Qt gives that cell as the parent; row and column then say nothing useful
  // and are ignored.
  return m && m->hasFormat(kMimeArbitre) && parent.isValid() && parent.column() == 3 && !plan_.LectureSeule();
}

bool ModelePlanArbitrage::dropMimeData(const QMimeData* m, Qt::DropAction a, int row, int column,
                                       const QModelIndex& parent) {
  if (!canDropMimeData(m, a, row, column, parent)) return false;
  bool ok = false;
  const int entree = QString::fromLatin1(m->data(kMimeArbitre)).toInt(&ok);
  // The plan counts games from 1 while the payload is a row counted from 0: "2" dropped on the
  // fifth line calls Deposer(5, 2).
  if (!ok || !plan_.Deposer(parent.row() + 1, entree)) return false;
  // The window reloads the grids here, since this model's lines are still the old copy.
  if (apresDepot) apresDepot();
  return false;  // nothing for the view to remove from the referee grid
}

// ------------------------------------------------------------------ referee grid

ModeleArbitres::ModeleArbitres(std::vector<typeArbitre>& liste, QObject* parent)
    : QAbstractTableModel(parent), liste_(liste) {}

// The list is a reference, already up to date; the reset only makes the view read it again, row
// count included.
void ModeleArbitres::Recharger() {
  beginResetModel();
  endResetModel();
}

int ModeleArbitres::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(liste_.size()); }
int ModeleArbitres::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 5; }

QVariant ModeleArbitres::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || size_t(i.row()) >= liste_.size()) return {};
  const typeArbitre& a = liste_[size_t(i.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (i.column()) {
        case 0:
          return VersEcran(talvo::NomPrenom(a.NOM, a.PRENOM));
        case 1:
          return VersEcran(a.NUMLICENCE);
        case 2:
          return VersEcran(a.GRADE);
        case 3:
          return a.VERSO == 1 ? Utf8("V") : QString();
        case 4:
          return VersEcran(a.GRADEJA);
        default:
          return {};
      }
    case Qt::BackgroundRole:
      if (i.column() == 0) return kBleu;
      // Outside the name column, VERSO -1 greys the row and other values leave it yellow; 1 also
      // shows the bold "V" of column 3.
      return a.VERSO == -1 ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::yellow);
    case Qt::ForegroundRole:
      return i.column() == 0 ? QColor(Qt::white) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignVCenter | (i.column() >= 2 ? Qt::AlignHCenter : Qt::AlignLeft));
    case Qt::FontRole: {
      QFont f;
      f.setPointSize(8);
      f.setBold(i.column() == 3 && a.VERSO == 1);
      return f;
    }
    default:
      return {};
  }
}

Qt::ItemFlags ModeleArbitres::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The name is the drag handle; the other columns answer to a double-click.
  if (i.isValid() && i.column() == 0) f |= Qt::ItemIsDragEnabled;
  return f;
}

QStringList ModeleArbitres::mimeTypes() const { return {kMimeArbitre}; }

QMimeData* ModeleArbitres::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* m = new QMimeData;
  // The row is written as decimal text, the form dropMimeData reads back with toInt.
  m->setData(kMimeArbitre, QByteArray::number(indexes.first().row()));
  return m;
}

// ------------------------------------------------------------------ window

TFarbitrage::TFarbitrage(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent)
    : QDialog(parent), d_(d), serveur_(serveur), recherche_(serveur), plan_(d, recherche_) {
  setObjectName("TFarbitrage");
  setWindowTitle(Utf8(" Arbitrage"));
  setStyleSheet(QString("QDialog { background: %1; }").arg(kFond.name()));
  // One referee card for the life of the window, handed to plan_ when a referee is entered or
  // edited.
  fiche_ = new TFcaracteristiquesArbitre(d, recherche_, this);
  services.rechercheNom = [this] {
    // NumeroClubRecherche is shared through d_, so it is put back as it was once the search window
    // closes.
    const std::string clubs = d_.NumeroClubRecherche;
    TFsaisieZuno z(d_, recherche_, this);
    z.ClubsRecherche.clear();
    z.LicenceChoisie.clear();
    z.Tag = -1;
    z.exec();
    d_.NumeroClubRecherche = clubs;
    return z.LicenceChoisie;
  };
  services.carnet = [this] {
    TFcontacts carnet(d_, serveur_, this);
    carnet.Tag = 1;
    carnet.exec();
  };
  services.baseArbitres = [this] {
    TFbaseARB f(d_, recherche_, this);
    f.Tag = -1;
    f.exec();
    // Tag starts at -1, so a window closed without setting it gives 0, like other values that are
    // not positive.
    return f.Tag > 0 ? f.Tag : 0;
  };
  auto* racine = new QVBoxLayout(this);

  // toolbar
  auto* barre = new QWidget(this);
  barre->setObjectName("barreArbitrage");
  barre->setAutoFillBackground(true);
  barre->setStyleSheet(
      QString("#barreArbitrage { background: %1; } #barreArbitrage > QLabel { color: white; }")
          .arg(kBarre.name()));
  auto* hb = new QHBoxLayout(barre);
  // the display choice on the form's colour, so that its marks show
  auto* choix = new QWidget(barre);
  choix->setObjectName("RGjoueurs");
  choix->setStyleSheet(QString("#RGjoueurs { background: %1; }").arg(kFond.name()));
  choix->setAttribute(Qt::WA_StyledBackground);
  auto* hc = new QHBoxLayout(choix);
  hc->setContentsMargins(4, 2, 4, 2);
  hc->addWidget(new QLabel(Utf8(" Joueurs  "), choix));
  RGjoueurs = new QButtonGroup(this);
  for (int k = 0; k < 2; ++k) {
    auto* b = new QRadioButton(Utf8(k == 0 ? "noms" : "lettres"), choix);
    // The ids 0 and 1 are the values ChoisirAffichage receives and Affichage gives back.
    RGjoueurs->addButton(b, k);
    hc->addWidget(b);
  }
  hb->addWidget(choix);
  hb->addWidget(new QLabel(Utf8("   Arbitres :    "), barre));
  CBtype = new QComboBox(barre);
  CBtype->setObjectName("CBtype");
  CBtype->setPlaceholderText(Utf8("Choix du type d'arbitrage"));
  // The position in this list is the type's number for plan_: ChoisirType and Item both use it.
  for (const std::string& t : talvo::LibellesTypesPlan()) CBtype->addItem(VersEcran(t));
  CBtype->setMinimumWidth(320);
  hb->addWidget(CBtype);
  BTNimprimer = new QToolButton(barre);
  BTNimprimer->setObjectName("BTNimprimer");
  BTNimprimer->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  BTNimprimer->setPopupMode(QToolButton::InstantPopup);
  PMimprimer = new QMenu(BTNimprimer);
  PMimprimer->addAction(Utf8("sélection des fiches de parties à imprimer"), this, [this] {
    // The callback is tested because this constructor doesn't set it; the window closes even when
    // there is no preview to open.
    if (services.apercu) services.apercu(8, 0);
    BTNfermerClick();
  });
  PMimprimer->addAction(Utf8("les fiches de parties des doubles A4"), this, [this] {
    if (services.apercu) services.apercu(5, 0);
    BTNfermerClick();
  });
  PMimprimer->addAction(Utf8("les fiches de parties des doubles A6"), this, [this] {
    if (services.apercu) services.apercu(5, 1);
    BTNfermerClick();
  });
  PMimprimer->addAction(Utf8("le plan d'arbitrage"), this, &TFarbitrage::ImprimerPlan);
  BTNimprimer->setMenu(PMimprimer);
  hb->addWidget(BTNimprimer);
  hb->addStretch();
  BTNfermer = new QPushButton(Utf8("Fermeture de la fenêtre"), barre);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setAutoDefault(false);
  hb->addWidget(BTNfermer);
  racine->addWidget(barre);

  auto* split = new QSplitter(this);
  auto* gauche = new QWidget(split);
  auto* vg = new QVBoxLayout(gauche);
  vg->setContentsMargins(0, 0, 0, 0);
  auto* banniere = new QLabel(Utf8("Pour placer un arbitre sur le plan d'arbitrage, procédez par 'glisser - "
                                   "déposer'  à la souris du nom de l'arbitre"),
                              gauche);
  banniere->setWordWrap(true);
  vg->addWidget(banniere);
  grillePlan = new QTableView(gauche);
  grillePlan->setObjectName("grillePlan");
  modelePlan = new ModelePlanArbitrage(plan_, this);
  modelePlan->apresDepot = [this] { RemplirGrillePlan(); };
  grillePlan->setModel(modelePlan);
  grillePlan->verticalHeader()->hide();
  grillePlan->setSelectionMode(QAbstractItemView::NoSelection);
  grillePlan->setAcceptDrops(true);
  grillePlan->setDragDropMode(QAbstractItemView::DropOnly);
  grillePlan->setDropIndicatorShown(true);
  grillePlan->horizontalHeader()->setStyleSheet(
      QString("QHeaderView::section { background: %1; color: white; }").arg(kBleu.name()));
  for (int c = 0; c < 6; ++c) grillePlan->setColumnWidth(c, kLargeursPlan[c]);
  grillePlan->setColumnHidden(5, true);
  vg->addWidget(grillePlan);

  auto* droite = new QWidget(split);
  auto* vd = new QVBoxLayout(droite);
  vd->setContentsMargins(0, 0, 0, 0);
  auto* aide = new QLabel(
      Utf8("Pour ajouter un arbitre à la liste, cliquez sur le bouton \"+\" et choisissez la source de la "
           "recherche.<br>Pour ouvrir la fiche d'un arbitre, double-cliquez sur sa licence, son grade ou sa "
           "case verso.<br>Les arbitres marqués \"V\" sont inscrits au verso de la feuille."),
      droite);
  aide->setWordWrap(true);
  vd->addWidget(aide);
  auto* panneau = new QHBoxLayout;
  auto* titre = new QLabel(Utf8("Liste des arbitres et joueurs"), droite);
  titre->setStyleSheet(QString("color: white; background: %1;").arg(kBarre.name()));
  panneau->addWidget(titre, 1);
  BTNverifLicences = new QPushButton(Utf8("Vérification du type de licence"), droite);
  BTNverifLicences->setObjectName("BTNverifLicences");
  BTNverifLicences->setAutoDefault(false);
  panneau->addWidget(BTNverifLicences);
  BTNplus = new QToolButton(droite);
  BTNplus->setObjectName("BTNplus");
  BTNplus->setText("+");
  BTNplus->setToolTip(Utf8("Ajouter un arbitre à la liste"));
  panneau->addWidget(BTNplus);
  vd->addLayout(panneau);
  PMplus = new QMenu(BTNplus);
  const char* items[] = {
      "recherche par nom (classeur puis bases licenciés du disque dur)",
      "recherche  par n° licence (classeur, bases licenciés du disque dur puis ZUNO si connexion)",
      "recherche dans le carnet des contacts",
      "Recherche dans la base Arbitres",
      "une sélection d'arbitres des bases clubs",
      "Saisie manuelle"};
  // k is captured by value and selects the case of MenuPlus, so the order of the texts must follow
  // that switch; the sixth, k = 5, falls in its default.
  for (int k = 0; k < 6; ++k) PMplus->addAction(Utf8(items[k]), this, [this, k] { MenuPlus(k); });
  connect(BTNplus, &QToolButton::clicked, this, [this] { PMplus->popup(QCursor::pos()); });
  auto* legendes = new QLabel(
      Utf8("Nom Prénom                                    Licence      Grade    Verso    JA"), droite);
  vd->addWidget(legendes);
  grilleArbitres = new QTableView(droite);
  grilleArbitres->setObjectName("grilleArbitres");
  // The model keeps a reference to this vector of d_, so d_ must outlive the window.
  modeleArbitres = new ModeleArbitres(d_.ArbitresFeuille, this);
  grilleArbitres->setModel(modeleArbitres);
  grilleArbitres->horizontalHeader()->hide();
  grilleArbitres->verticalHeader()->hide();
  grilleArbitres->setSelectionMode(QAbstractItemView::SingleSelection);
  grilleArbitres->setDragEnabled(true);
  grilleArbitres->setDragDropMode(QAbstractItemView::DragOnly);
  grilleArbitres->setDefaultDropAction(Qt::CopyAction);
  for (int c = 0; c < 5; ++c) grilleArbitres->setColumnWidth(c, kLargeursArbitres[c]);
  vd->addWidget(grilleArbitres);
  split->addWidget(gauche);
  split->addWidget(droite);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  // 754 pixels of visible columns plus 24 to spare, so that the splitter can't squeeze the plan.
  gauche->setMinimumWidth(kLargeursPlan[0] + kLargeursPlan[1] + kLargeursPlan[2] + kLargeursPlan[3] +
                          kLargeursPlan[4] + 24);
  racine->addWidget(split, 1);

  // Both signals come from the user's action only, not from setCurrentIndex or setChecked;
  // miseAJour_ guards the handlers as well.
  connect(CBtype, &QComboBox::activated, this, [this](int item) { CBtypeChange(item); });
  connect(RGjoueurs, &QButtonGroup::idClicked, this, [this](int a) { RGjoueursClick(a); });
  connect(BTNfermer, &QPushButton::clicked, this, &TFarbitrage::BTNfermerClick);
  connect(BTNverifLicences, &QPushButton::clicked, this, &TFarbitrage::BTNverifLicencesClick);
  connect(grillePlan, &QTableView::clicked, this,
          [this](const QModelIndex& i) { GrillePlanClic(i.row(), i.column()); });
  connect(grillePlan, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { GrillePlanDoubleClic(i.row(), i.column()); });
  connect(grilleArbitres, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { GrilleArbitresDoubleClic(i.row(), i.column()); });
  // plan_ decides when the custom plans' window is needed; without the service the request does
  // nothing.
  plan_.choisirPlanPersonnalise = [this] {
    if (services.plansPersonnalises) services.plansPersonnalises();
  };
}

TFarbitrage::~TFarbitrage() = default;

void TFarbitrage::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous event comes from the window system, as when a minimised window is restored; the
  // plan must not be opened again then.
  if (e->spontaneous()) return;
  if (QScreen* s = screen()) {
    const QRect r = s->availableGeometry();
    // A free area of 1920 x 1040 gives a window of 1900 x 980 placed 10 pixels in.
    setGeometry(r.left() + 10, r.top() + 10, r.width() - 20, r.height() - 60);
  }
  FormShow();
}

void TFarbitrage::FormShow() {
  // Comes first: the choices and the grids are filled from the state it sets.
  plan_.Ouvrir();
  RafraichirTout();
}

void TFarbitrage::MontrerChoix() {
  // While this is set the change handlers return at once, so showing the plan's state can't be
  // taken for a new choice.
  miseAJour_ = true;
  // With an item of -1 the box shows its placeholder.
  CBtype->setCurrentIndex(plan_.Item());
  RGjoueurs->button(plan_.Affichage())->setChecked(true);
  // A read-only plan can still be viewed; drops are refused separately by canDropMimeData.
  const bool modifiable = !plan_.LectureSeule();
  CBtype->setEnabled(modifiable);
  for (QAbstractButton* b : RGjoueurs->buttons()) b->setEnabled(modifiable);
  BTNplus->setEnabled(modifiable);
  miseAJour_ = false;
}

void TFarbitrage::RafraichirTout() {
  MontrerChoix();
  RemplirGrillePlan();
  modeleArbitres->Recharger();
}

void TFarbitrage::RemplirGrillePlan() {
  modelePlan->Recharger();
  // After the reload, since the heights follow the new lines: 50 for a double, whose referees may
  // take two lines, 25 otherwise.
  for (int r = 0; r < modelePlan->rowCount(); ++r)
    grillePlan->setRowHeight(r, modelePlan->Lignes()[size_t(r)].estDouble ? 50 : 25);
  modeleArbitres->Recharger();
}

void TFarbitrage::CBtypeChange(int item) {
  if (miseAJour_) return;
  plan_.ChoisirType(item);
  RafraichirTout();
}

void TFarbitrage::RGjoueursClick(int affichage) {
  if (miseAJour_) return;
  plan_.ChoisirAffichage(affichage);
  RafraichirTout();
}

void TFarbitrage::GrillePlanClic(int ligne, int colonne) {
  // Only the icon's column clears; a click elsewhere is ignored. Row 0 is game 1 for plan_.
  if (colonne != 4 || ligne < 0) return;
  plan_.Effacer(ligne + 1);
  RemplirGrillePlan();
}

void TFarbitrage::GrillePlanDoubleClic(int ligne, int colonne) {
  if (colonne != 4 || ligne < 0) return;
  // Asks again until the number is valid or the prompt is cancelled: "0", "65" or a text that is
  // no integer brings it back, "12" is accepted. The number goes into the grid's model, not into
  // plan_.
  for (;;) {
    const auto r = d_.Messages.Demander("Choix de la table", talvo::cp("Entrez un nombre de 1 à 64"));
    if (!r) return;  // cancelling closes the prompt
    const auto n = EntierStrict(*r);
    if (n && *n >= 1 && *n <= 64) {
      modelePlan->DefinirTable(ligne, *n);
      return;
    }
  }
}

void TFarbitrage::GrilleArbitresDoubleClic(int ligne, int colonne) {
  if (colonne == 0 || ligne < 0) return;
  // The row is the referee's index in the list, counted from 0, unlike the game numbers given to
  // plan_.
  plan_.ModifierEntree(ligne, *fiche_);
  RafraichirTout();
}

void TFarbitrage::BTNverifLicencesClick() { d_.Messages.Informer(plan_.TypesLicences()); }

// item is the position in the "+" menu. Where the source has a window of its own, it runs first
// and its result goes to plan_; the grids are refreshed at the end in each case, even after a
// cancelled search.
void TFarbitrage::MenuPlus(int item) {
  switch (item) {
    case 0:
      plan_.RechercheParNom(services.rechercheNom(), *fiche_);
      break;
    case 1:
      plan_.RechercheParLicence(*fiche_);
      break;
    case 2:
      // This window returns nothing here: plan_ picks up the chosen contacts afterwards, so the
      // order matters.
      services.carnet();
      plan_.AjouterContactsChoisis(*fiche_);
      break;
    case 3:
      plan_.AjouterDeLaBase(services.baseArbitres(), *fiche_);
      break;
    case 4:
      // Tested because the constructor doesn't set this service, unlike the three called above
      // without a test.
      if (services.basesClubs) plan_.AjouterLignesBasesClubs(services.basesClubs());
      break;
    default:
      plan_.SaisieManuelle(*fiche_);
      break;
  }
  RafraichirTout();
}

void TFarbitrage::ImprimerPlan() {
  modelePlan->colonneLettres = true;
  talvo::editions::DocumentApercu doc;
  // Built from the lines of the last reload, the same as on the screen; doc lives only until this
  // method ends.
  talvo::DocumentPlanArbitrage(doc, modelePlan->Lignes());
  if (services.imprimer) services.imprimer(doc);
  modelePlan->colonneLettres = false;
}

void TFarbitrage::BTNfermerClick() { close(); }

void TFarbitrage::done(int r) {
  // QDialog comes through here whether it is accepted, rejected or closed, so this one place saves
  // the binder, before the dialog ends.
  EnregistrerClasseur(d_);
  QDialog::done(r);
}
