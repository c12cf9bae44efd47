/*
 * Shows the refereeing plans in a table that can be filtered and sorted, and records the plan
 * chosen by double-click in the shared data. plans_ is read once at construction and stays
 * complete; modele->lignes holds just the rows on screen, in their displayed order. Rechercher
 * rebuilds those rows from plans_ with the three radio groups and the current sort, while Trier
 * only reorders them. Choosing sets IdPAPMRCourant and CodeFeuillePAPMR in d_, and abandoning sets
 * both to 0.
 */
#include "refereeing/ui/TFchoixPAPMR.h"

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/barre_plans.h"

using talvo::cp;
using talvo::VersEcran;

namespace {

// Indexed by column number; the first title is empty because column 0 carries only the colour
// mark. headerData checks against kColonnesChoixPlan and not this array's length, so the two must
// be kept in step.
const char* const kEntetes[] = {"",
                                "code",
                                " nb éq / poule",
                                "Codes liés",
                                "feuille",
                                "rencontres",
                                "nb journées",
                                "n° journée",
                                "nb tables",
                                "nb tours",
                                "joueurs arbitrent",
                                "nb arb. non jrs conseillés",
                                "libellé feuille",
                                "nro image",
                                "aide"};

}  // namespace

void ModelePlans::Remplacer(std::vector<talvo::LignePAPMR> l) {
  beginResetModel();
  lignes = std::move(l);
  endResetModel();
}

QVariant ModelePlans::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const talvo::LignePAPMR& l = lignes[size_t(i.row())];
  // The mark column has a background colour and no text or tooltip.
  if (i.column() == 0) return role == Qt::BackgroundRole ? QVariant(CouleurMarquePAPMR(l.idRef)) : QVariant();
  // The cells do not include the mark, hence the shift by one: column 1 shows cell 0.
  if (role == Qt::DisplayRole) return VersEcran(talvo::CellulesPlan(l)[size_t(i.column() - 1)]);
  if (role == Qt::ToolTipRole && !l.aide.empty()) return VersEcran(l.aide);
  return {};
}

QVariant ModelePlans::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= talvo::kColonnesChoixPlan)
    return {};
  return QString::fromUtf8(kEntetes[section]);
}

TFchoixPAPMR::TFchoixPAPMR(TDATA& d, int tag, TFeditions& editions, QWidget* parent)
    : QDialog(parent), Tag(tag), d_(d), editions_(editions) {
  montrerEditions = [](TFeditions& e) { e.exec(); };
  setObjectName(QStringLiteral("TFchoixPAPMR"));
  setWindowTitle(tag == -1 ? QStringLiteral("Lecture d'une base PAPMR")
                           : QStringLiteral("Choix d'une base PAPMR"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("myToolBar"));
  auto bouton = [barre](const char* nom, const char* bulle, const char* icone,
                        QStyle::StandardPixmap secours) {
    return BoutonPlans(barre, nom, bulle, icone, secours);
  };
  BTNimprimer = bouton("BTNimprimer", "Editer la liste des arbitres", "document-print", QStyle::SP_FileIcon);
  BTNnouveau =
      bouton("BTNnouveau", "besoin d'un nouveau plan?", "help-contents", QStyle::SP_MessageBoxQuestion);
  BTNinitialiser =
      bouton("BTNinitialiser", "initialiser la recherche", "edit-clear", QStyle::SP_BrowserReload);
  BTNabandon = bouton("BTNabandon", "abandon", "window-close", QStyle::SP_DialogCancelButton);
  v->addWidget(barre);
  LBbandeau = new QLabel(
      QString::fromUtf8("Pour trier, cliquer sur l'entête de colonne\nSélection par double-clique"), this);
  LBbandeau->setObjectName(QStringLiteral("LBbandeau"));
  v->addWidget(LBbandeau);
  const bool lecture = tag == -1;
  BTNimprimer->setVisible(!lecture);
  BTNnouveau->setVisible(!lecture);
  LBbandeau->setVisible(!lecture);

  plans_ = talvo::PlansDeLaBase(d_);
  // The filter choices are drawn from the full list, so they do not shrink as filters are applied.
  const talvo::FiltresPlans f = talvo::FiltresDe(plans_);
  auto* h = new QHBoxLayout;
  auto* gauche = new QVBoxLayout;
  // Groupe fills the button group pointer passed last. All three must exist before the first
  // Rechercher, which reads each of them.
  GBfeuilles = Groupe("   feuilles   ", f.feuilles, RGfeuilles);
  GBequipes = Groupe("   nb équipes / poule   ", f.equipes, RGequipes);
  GBtables = Groupe("   nb tables / poule  ", f.tables, RGtables);
  for (QGroupBox* g : {GBfeuilles, GBequipes, GBtables}) gauche->addWidget(g);
  gauche->addStretch();
  h->addLayout(gauche);
  modele = new ModelePlans;
  modele->setParent(this);
  lvPAPMR = new QTableView(this);
  lvPAPMR->setObjectName(QStringLiteral("lvPAPMR"));
  lvPAPMR->setModel(modele);
  lvPAPMR->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPAPMR->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvPAPMR->verticalHeader()->hide();
  lvPAPMR->setShowGrid(true);
  lvPAPMR->horizontalHeader()->setSectionsClickable(true);
  h->addWidget(lvPAPMR, 1);
  v->addLayout(h, 1);

  connect(lvPAPMR->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  connect(lvPAPMR, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { Choisir(i.row(), i.column()); });
  connect(BTNinitialiser, &QToolButton::clicked, this, [this] { Initialiser(); });
  connect(BTNabandon, &QToolButton::clicked, this, [this] { Abandonner(); });
  connect(BTNnouveau, &QToolButton::clicked, this, [this] {
    d_.Messages.Informer(
        cp("Vous avez besoin d'un plan qui n'est pas dans la liste ci-dessous?\rregardez dans le fichier "
           "d'aide la "
           "rubrique correspondante où toutes les explications sont fournies\r\rsi vous ne trouvez pas cette "
           "rubrique "
           "c'est que votre fichier d'aide n'est pas à jour\rallez sur le site de la VORK et téléchargez la "
           "dernière "
           "version de l'aide"));
  });
  connect(BTNimprimer, &QToolButton::clicked, this, [this] {
    // The window's Tag and grid are both set before it is shown.
    editions_.Tag = 35;
    editions_.grillePlan = talvo::GrillePlans(modele->lignes);  // the rows shown, as filtered and sorted
    montrerEditions(editions_);
  });
  // The first fill has no filter ticked and no sort. It comes before the column sizing, which
  // measures the rows present.
  Rechercher();
  lvPAPMR->resizeColumnsToContents();
  // Set after the automatic sizing, which would otherwise replace it; the mark column has no text
  // to give it a width.
  lvPAPMR->setColumnWidth(0, 24);
  // primaryScreen() can be null, in which case the default geometry is kept. Otherwise the window
  // takes the full available width and the height less 60, but at least 200: 800 gives 740, and
  // 240 gives 200.
  if (const QScreen* e = QGuiApplication::primaryScreen()) {
    const QRect r = e->availableGeometry();
    setGeometry(r.left(), r.top(), r.width(), std::max(200, r.height() - 60));
  }
}

QGroupBox* TFchoixPAPMR::Groupe(const char* titre, const std::vector<std::string>& items, QButtonGroup*& g) {
  auto* box = new QGroupBox(QString::fromUtf8(titre), this);
  auto* v = new QVBoxLayout(box);
  g = new QButtonGroup(box);
  for (size_t k = 0; k < items.size(); ++k) {
    auto* r = new QRadioButton(VersEcran(items[k]), box);
    g->addButton(r, static_cast<int>(k));
    v->addWidget(r);
  }
  // idClicked is sent for user clicks only, so the unticking done in Initialiser does not start a
  // search for each button.
  connect(g, &QButtonGroup::idClicked, this, [this] { Rechercher(); });
  return box;
}

// The filter value is recovered from the button's label, not from its id, so the label must remain
// in a form that CodeDuFiltre or NombreDuFiltre can read. 0 stands for no button ticked.
int TFchoixPAPMR::Filtre(QButtonGroup* g, bool feuille) const {
  const auto* b = g->checkedButton();
  if (!b) return 0;
  const std::string t = talvo::Stocke(b->text());
  return feuille ? talvo::CodeDuFiltre(t) : talvo::NombreDuFiltre(t);
}

void TFchoixPAPMR::Rechercher() {
  std::vector<talvo::LignePAPMR> l =
      talvo::Filtrer(plans_, Filtre(RGfeuilles, true), Filtre(RGequipes, false), Filtre(RGtables, false));
  // The filtered rows come in the order of plans_, so the sort chosen earlier is applied again; a
  // negative column means no header has been clicked yet.
  if (colonneTri_ >= 0) talvo::TrierPlans(l, colonneTri_, descendant_);
  modele->Remplacer(std::move(l));
}

void TFchoixPAPMR::Initialiser() {
  for (QButtonGroup* g : {RGfeuilles, RGequipes, RGtables}) {
    // The ticked button of an exclusive group cannot be unticked, so exclusivity is suspended
    // meanwhile. The sort column and direction are kept.
    g->setExclusive(false);
    for (auto* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  }
  Rechercher();
}

void TFchoixPAPMR::Trier(int colonne) {
  // Clicking columns 3, 3, then 5 sorts ascending, descending, then ascending again.
  descendant_ = colonne == colonneTri_ ? !descendant_ : false;
  colonneTri_ = colonne;
  // The sort works on a copy, and Remplacer swaps it in within a model reset, so the view never
  // sees the rows move unannounced.
  std::vector<talvo::LignePAPMR> l = modele->lignes;
  talvo::TrierPlans(l, colonne, descendant_);
  modele->Remplacer(std::move(l));
}

void TFchoixPAPMR::Choisir(int ligne, int colonne) {
  if (colonne == 0 || ligne < 0 || ligne >= modele->rowCount()) return;  // the colour mark does not choose
  // The row number refers to the filtered and sorted list, so the id is taken from there and then
  // looked up in CDSpapmr, whose order may differ.
  const int id = modele->lignes[size_t(ligne)].id;
  d_.IdPAPMRCourant = id;
  const int r = d_.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(id));
  // If the id is not found in the table, the sheet code is 0 and the table's current row is not
  // moved.
  d_.CodeFeuillePAPMR = r >= 0 ? talvo::EntierDe(d_.CDSpapmr.Get(r, "CODE_FEUILLE")) : 0;
  if (r >= 0) d_.CDSpapmr.GotoRow(r);
  accept();
}

// Both shared values are cleared so that a plan chosen earlier is not taken for the result of this
// showing.
void TFchoixPAPMR::Abandonner() {
  Tag = 0;
  d_.IdPAPMRCourant = 0;
  d_.CodeFeuillePAPMR = 0;
  QDialog::reject();
}
