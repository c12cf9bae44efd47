/*
 * Loads one club base into memory and shows it in a read-only grid, where a licence number can be
 * looked up. The caller sets FichierBase before showing the dialog, and each showing reads that
 * file again. The grid's model holds only a pointer to the dialog's table, so it is detached
 * before the table is replaced or destroyed. The export is left to a child dialog that receives
 * the same path.
 */
#include "bases/ui/TFlectureBaseLicencies.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "bases/ui/TFchoixElementsExport.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;

// The rows of a base, read only, one column per field in field order.
class ModeleBase : public QAbstractTableModel {
 public:
  explicit ModeleBase(QObject* parent) : QAbstractTableModel(parent) {}
  // Does not take ownership: the table must outlive its use here or be replaced by a null pointer,
  // which empties the grid. The reset makes the view drop its cached row and column counts, as
  // they may differ in the new table.
  void Definir(const talvo::Table* t) {
    beginResetModel();
    t_ = t;
    endResetModel();
  }
  int rowCount(const QModelIndex& = {}) const override { return t_ ? t_->RowCount() : 0; }
  int columnCount(const QModelIndex& = {}) const override { return t_ ? t_->FieldCount() : 0; }
  QVariant data(const QModelIndex& i, int role) const override {
    // Other roles, such as fonts, colours and alignment, get an empty value and so the view's
    // defaults.
    if (!t_ || role != Qt::DisplayRole) return {};
    return talvo::VersEcran(talvo::TexteDe(t_->Get(i.row(), i.column())));
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (!t_ || role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return talvo::VersEcran(t_->Fields()[static_cast<size_t>(s)].name);
    // Row headers count from 1: section 0 shows 1.
    return s + 1;
  }

 private:
  const talvo::Table* t_ = nullptr;
};

TFlectureBaseLicencies::TFlectureBaseLicencies(TDATA& d, QWidget* parent)
    : QDialog(parent), choix(new TFchoixElementsExport(d, this)), d_(d), modele_(new ModeleBase(this)) {
  setObjectName("TFlectureBaseLicencies");
  setWindowTitle(QString::fromUtf8("Licenciés"));
  auto* l = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("n° licence"), this));
  Elicencie = new QLineEdit(this);
  Elicencie->setObjectName("Elicencie");
  haut->addWidget(Elicencie);
  BTNexportExcel = talvo::BoutonOutil(this, "BTNexportExcel", "Excel", "exporter au format Excel");
  haut->addWidget(BTNexportExcel);
  haut->addStretch();
  l->addLayout(haut);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  grille->setModel(modele_);
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(grille, 1);
  connect(Elicencie, &QLineEdit::returnPressed, this, &TFlectureBaseLicencies::ChercherLicence);
  connect(BTNexportExcel, &QToolButton::clicked, this, &TFlectureBaseLicencies::BTNexportExcelClick);
}

// the grid lets go of the base before the base goes
TFlectureBaseLicencies::~TFlectureBaseLicencies() { modele_->Definir(nullptr); }

void TFlectureBaseLicencies::showEvent(QShowEvent* e) {
  talvo::Maximiser(*this);
  // The model must let go before base_ is overwritten, otherwise the view could ask for rows that
  // no longer exist.
  modele_->Definir(nullptr);
  base_ = talvo::Table();
  // A failed read only warns: the dialog still opens, on whatever base_ then holds.
  if (!LireBaseClub(d_, FichierBase, base_)) AvertirPasUneBase(d_, FichierBase);
  modele_->Definir(&base_);
  Elicencie->clear();
  QDialog::showEvent(e);
}

// Looks for the trimmed number in the table in memory, not in the file, and answers with a message
// in each case.
void TFlectureBaseLicencies::ChercherLicence() {
  const std::string l = Rogner(talvo::Stocke(Elicencie->text()));
  if (l.empty()) {
    d_.Messages.Avertir(cp("Le n° de licence ne peut pas être vide"));
    return;
  }
  // A table without fields has no NUMEROLICENCE column to search, so it counts as not found.
  const int r = base_.FieldCount() ? base_.FindRow("NUMEROLICENCE", talvo::Value(l)) : -1;
  if (r < 0) {
    d_.Messages.Informer(cp("fiche non trouvée"));
    return;
  }
  // The model shows table rows in their own order, so the row found is also the grid row.
  grille->selectRow(r);
  grille->scrollTo(modele_->index(r, 0));
  d_.Messages.Informer(cp("Voir fiche marquée à gauche"));
}

void TFlectureBaseLicencies::BTNexportExcelClick() {
  // Passed at each click, because the caller may have changed FichierBase since the child dialog
  // was created.
  choix->FichierBase = FichierBase;
  choix->exec();
}
