/*
 * Shows the rows of one plan from three in-memory tables and lets them be edited cell by cell. The
 * model keeps no copy of the data, just a list of matching table row numbers, so an edit goes
 * straight into the table of d_ and closing the dialog does not undo it. Choosing a tab hands the
 * model another table with the current plan, and the model filters its rows again.
 */
#include "refereeing/ui/TFpapmrLecture.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/barre_plans.h"

using talvo::cp;

// A null table is accepted and gives an empty model, with no rows and no columns.
void ModeleTablePAPMR::Definir(talvo::Table* t, int plan) {
  beginResetModel();
  t_ = t;
  plan_ = plan;
  Relire();
  endResetModel();
}

// Maps view rows to table rows: with plan 3 and ID_PAPMR values 3, 5, 3, lignes_ becomes {0, 2},
// so view row 1 is table row 2. The list must be rebuilt after a row is added or removed, as it
// holds table positions.
void ModeleTablePAPMR::Relire() {
  lignes_.clear();
  if (!t_) return;
  for (int r = 0; r < t_->RowCount(); ++r)
    if (talvo::EntierDe(t_->Get(r, "ID_PAPMR")) == plan_) lignes_.push_back(r);
}

int ModeleTablePAPMR::columnCount(const QModelIndex&) const { return t_ ? t_->FieldCount() : 0; }

QVariant ModeleTablePAPMR::data(const QModelIndex& i, int role) const {
  if (!t_ || !i.isValid() || i.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  return talvo::VersEcran(talvo::TexteDe(t_->Get(lignes_[size_t(i.row())], i.column())));
}

bool ModeleTablePAPMR::setData(const QModelIndex& i, const QVariant& v, int role) {
  if (!t_ || !i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
  t_->Set(lignes_[size_t(i.row())], i.column(), talvo::Value(talvo::Stocke(v.toString())));
  emit dataChanged(i, i);
  return true;
}

Qt::ItemFlags ModeleTablePAPMR::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(i);
  if (t_ && i.isValid() && t_->Fields()[size_t(i.column())].kind != talvo::FieldKind::AutoInc)
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant ModeleTablePAPMR::headerData(int section, Qt::Orientation o, int role) const {
  if (!t_ || role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return section < t_->FieldCount() ? QString::fromStdString(t_->Fields()[size_t(section)].name) : QVariant();
}

int ModeleTablePAPMR::Ajouter() {
  if (!t_) return -1;
  beginResetModel();
  const int r = t_->AppendRow();
  // Set before Relire, which would otherwise leave the new row out of the plan. Appended last in
  // the table, the row is also last in lignes_, hence the position returned.
  t_->Set(r, "ID_PAPMR", talvo::Value(int32_t{plan_}));
  Relire();
  endResetModel();
  return rowCount() - 1;
}

// A position outside the rows shown, such as the -1 the button sends when no cell is current,
// deletes nothing.
void ModeleTablePAPMR::Supprimer(int ligne) {
  if (!t_ || ligne < 0 || ligne >= rowCount()) return;
  beginResetModel();
  t_->DeleteRow(lignes_[size_t(ligne)]);
  Relire();
  endResetModel();
}

TFpapmrLecture::TFpapmrLecture(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFpapmrLecture"));
  setWindowTitle(QStringLiteral("Lecture PAPMR"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNsauver = BoutonPlans(barre, "BTNsauver", "sauver la base", "document-save", QStyle::SP_DialogSaveButton);
  BTNfermer = BoutonPlans(barre, "BTNfermer", "Fermer", "window-close", QStyle::SP_DialogCloseButton);
  v->addWidget(barre);
  onglets = new QTabBar(this);
  onglets->setObjectName(QStringLiteral("onglets"));
  // Same order as the table array in Afficher, which is indexed by tab number.
  for (const char* nom : {"DSpapmr", "DSpapmrOrdre", "DSpapmrElem"})
    onglets->addTab(QString::fromLatin1(nom));
  v->addWidget(onglets);
  modele = new ModeleTablePAPMR(this);
  grille = new QTableView(this);
  grille->setObjectName(QStringLiteral("grille"));
  grille->setModel(modele);
  v->addWidget(grille, 1);
  auto* navigateur = new QToolBar(this);
  navigateur->setObjectName(QStringLiteral("navigateur"));
  BTNinserer = BoutonPlans(navigateur, "BTNinserer", "insérer", "list-add", QStyle::SP_FileDialogNewFolder);
  BTNsupprimer = BoutonPlans(navigateur, "BTNsupprimer", "supprimer", "list-remove", QStyle::SP_TrashIcon);
  v->addWidget(navigateur);
  resize(1000, 600);
  // Connected once the tabs exist: adding the first one already emits currentChanged, which would
  // load a table during construction.
  connect(onglets, &QTabBar::currentChanged, this, [this](int k) { Afficher(k); });
  connect(BTNsauver, &QToolButton::clicked, this, [this] { Sauver(); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] { accept(); });
  connect(BTNinserer, &QToolButton::clicked, this, [this] {
    const int r = modele->Ajouter();
    if (r >= 0) grille->setCurrentIndex(modele->index(r, 1));
  });
  connect(BTNsupprimer, &QToolButton::clicked, this, [this] {
    modele->Supprimer(grille->currentIndex().isValid() ? grille->currentIndex().row() : -1);
  });
}

void TFpapmrLecture::showEvent(QShowEvent* e) {
  setWindowState(windowState() | Qt::WindowMaximized);
  // QTabBar emits nothing when the index does not change, so tab 0 is loaded by hand if it is
  // already current. Either way the current plan is read afresh at each show.
  if (onglets->currentIndex() != 0)
    onglets->setCurrentIndex(0);
  else
    Afficher(0);
  QDialog::showEvent(e);
}

void TFpapmrLecture::Afficher(int onglet) {
  talvo::Table* t[] = {&d_.CDSpapmr, &d_.CDSpapmrOrdre, &d_.CDSpapmrElem};
  modele->Definir(t[std::clamp(onglet, 0, 2)], d_.IdPAPMRCourant);
}

void TFpapmrLecture::Sauver() {
  auto chemin = d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, " Sauvegarde de la base",
                                           d_.Racine / "TALVOpapmr", "Fichier PAPMR|*.kpap", "base.kpap");
  if (!chemin) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été défini!"));
    return;
  }
  // Done before the overwrite question so that it concerns the file really written: "base" becomes
  // "base.kpap".
  if (!chemin->has_extension()) chemin->replace_extension(".kpap");
  if (!talvo::AccepterEcrasement(d_.Messages, *chemin)) return;
  // the whole base, every plan, written in one step over the old file
  if (!EnregistrerTablesBasePAPMR(d_, *chemin, false)) return;
  d_.Messages.Informer(cp("Base PAPMR enregistrée!"));
}
