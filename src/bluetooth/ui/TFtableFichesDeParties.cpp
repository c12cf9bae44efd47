/*
 * Shows the returned game sheets in a read-only grid and runs the commands that empty the table,
 * delete one sheet or write the sheets into the binder. Each refresh reloads the table in TDATA,
 * then the model copies it into its own strings, so painting reads only that copy. Timer1 repeats
 * the refresh while the dialog is shown. The commands stop the timer before they change data, then
 * refresh and start it again, so no periodic reload comes in the middle.
 */
#include "bluetooth/ui/TFtableFichesDeParties.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bluetooth/fiches_retournees.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Headings go by position with the fields of the table. Their number, 12, is repeated in
// Recharger, columnCount and headerData, and data() uses index 11 for the colour, so a new column
// means changing all of them together.
const char* const kEntetes[] = {"ID fiche", "n° rencontre", "n° partie", "manche 1",
                                "manche 2", "manche 3",     "manche 4",  "manche 5",
                                "manche 6", "manche 7",     "jouée",     "enregistrée"};

}  // namespace

// Rebuilds the whole copy inside a model reset, which makes the views drop their old indexes.
// Without an IDFICHEDEPARTIE field the model ends up empty, but endResetModel is still reached.
void ModeleFichesDeParties::Recharger() {
  beginResetModel();
  lignes_.clear();
  const talvo::Table& t = d_.CDSfichesDeParties;
  std::vector<std::pair<int32_t, int>> ordre;
  const int id = t.FieldIndex("IDFICHEDEPARTIE");
  if (id >= 0) {
    // Pairs of id and row number sort by id, then by table order: ids 7, 3, 7 in rows 0, 1, 2 give
    // (3,1), (7,0), (7,2). The table itself is not reordered.
    for (int r = 0; r < t.RowCount(); ++r) ordre.emplace_back(talvo::EntierDe(t.Get(r, id)), r);
    std::sort(ordre.begin(), ordre.end());
    for (const auto& [cle, r] : ordre) {
      std::vector<QString> l;
      for (int c = 0; c < std::min(12, t.FieldCount()); ++c)
        l.push_back(talvo::VersEcran(talvo::TexteDe(t.Get(r, c))));
      // Pads short rows with empty texts, so data() can read any of the 12 columns, and l[11] for
      // the colour, even when the table has fewer fields.
      l.resize(12);
      lignes_.push_back(std::move(l));
    }
  }
  endResetModel();
}

// A valid parent is a cell, and cells have no children in a flat table, hence 0 here and in
// columnCount.
int ModeleFichesDeParties::rowCount(const QModelIndex& p) const {
  return p.isValid() ? 0 : static_cast<int>(lignes_.size());
}
int ModeleFichesDeParties::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 12; }

QVariant ModeleFichesDeParties::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const auto& l = lignes_[static_cast<size_t>(i.row())];
  switch (role) {
    case Qt::DisplayRole:
      return l[static_cast<size_t>(i.column())].trimmed();
    case Qt::BackgroundRole:
      // The last column colours the whole row: green when it holds "1", pink for anything else,
      // including an empty text.
      return l[11].trimmed() == "1" ? QColor(153, 204, 102) : QColor(255, 204, 255);
    // Fixed to black because both backgrounds are light; a dark theme would otherwise bring light
    // text onto them.
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant ModeleFichesDeParties::headerData(int section, Qt::Orientation o, int role) const {
  // The bounds test also protects the read from kEntetes below.
  if (o != Qt::Horizontal || section < 0 || section >= 12) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kEntetes[section]);
  return {};
}

// The timer is only prepared here; showEvent starts it. TDATA is kept by reference and must
// outlive the dialog, and integrer may be an empty function.
TFtableFichesDeParties::TFtableFichesDeParties(TDATA& d, std::function<void()> integrer, QWidget* parent)
    : QDialog(parent), d_(d), integrer_(std::move(integrer)) {
  setObjectName(QStringLiteral("TFtableFichesDeParties"));
  setWindowTitle(QStringLiteral("Table des fiches de parties"));
  resize(895, 563);
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(204, 221, 238));
  setPalette(fond);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("myToolBar"));
  barre->setStyleSheet(QStringLiteral("QToolBar { background: rgb(0, 105, 155); }"));
  barre->setIconSize(QSize(32, 32));
  // Buttons show an icon only, so the tooltip carries their meaning. The handler pointer m is
  // captured by value because it is used after this lambda has returned.
  auto bouton = [this, barre](const char* nom, const char* bulle, QStyle::StandardPixmap image,
                              void (TFtableFichesDeParties::*m)()) {
    auto* b = new QToolButton(barre);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(QString::fromUtf8(bulle));
    b->setIcon(style()->standardIcon(image));
    b->setFixedSize(42, 41);
    connect(b, &QToolButton::clicked, this, [this, m] { (this->*m)(); });
    barre->addWidget(b);
  };
  barre->addSeparator();
  bouton("BTNdetruire", "Détruire les fiches", QStyle::SP_TrashIcon,
         &TFtableFichesDeParties::BTNdetruireClick);
  bouton("BTNeffacerPartie", "Effacer une fiche", QStyle::SP_DialogDiscardButton,
         &TFtableFichesDeParties::BTNeffacerPartieClick);
  barre->addSeparator();
  bouton("BTNenregistrer", "Enregistrer les fiches", QStyle::SP_DialogSaveButton,
         &TFtableFichesDeParties::BTNenregistrerClick);
  barre->addSeparator();
  bouton("BTNfermer", "Fermer la fenêtre", QStyle::SP_DialogCloseButton,
         &TFtableFichesDeParties::BTNfermerClick);
  v->addWidget(barre);

  // A view does not own its model, so the dialog is given as the parent that deletes it.
  modele_ = new ModeleFichesDeParties(d_, this);
  grille = new QTableView(this);
  grille->setObjectName(QStringLiteral("grille"));
  grille->setModel(modele_);
  grille->verticalHeader()->hide();
  grille->horizontalHeader()->setDefaultSectionSize(70);
  grille->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background: rgb(0, 128, 192); color: white; }"));
  grille->setWordWrap(false);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(grille);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFtableFichesDeParties::RafraichirGrilleFiches);
}

// The order matters: the model copies what is in the table, so loading second would show the
// previous state.
void TFtableFichesDeParties::RafraichirGrilleFiches() {
  talvo::bt::ChargerFichesDeParties(d_);
  modele_->Recharger();
}

// Refreshes at once, otherwise the grid would show old or no rows until the first tick a second
// later.
void TFtableFichesDeParties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  RafraichirGrilleFiches();
  Timer1->start();
}

// Stopping here covers every way of hiding the dialog, not just the "Fermer" button.
void TFtableFichesDeParties::hideEvent(QHideEvent* e) {
  Timer1->stop();
  QDialog::hideEvent(e);
}

// The question comes first, so a refusal leaves the table and the timer as they were.
void TFtableFichesDeParties::BTNdetruireClick() {
  if (!d_.Messages.Confirmer(talvo::cp("Confirmez-vous vouloir vider la table des fiches de parties? ")))
    return;
  Timer1->stop();
  talvo::bt::ViderFichesDeParties(d_);
  RafraichirGrilleFiches();
  Timer1->start();
}

void TFtableFichesDeParties::BTNeffacerPartieClick() {
  const auto r =
      d_.Messages.Demander(talvo::cp("Effacer une fiche de partie"), talvo::cp("ID de la fiche ? "), "");
  // No answer is read as "0", and an id of 0 ends the command before the timer is touched.
  const int32_t id = ExtraireEntierSur(r.value_or("0"), 1, 0);
  if (id == 0) return;
  Timer1->stop();
  // The warning appears while the timer is stopped, so the table is not reloaded behind it; the
  // refresh and restart follow in both cases.
  if (!talvo::bt::SupprimerFicheDePartie(d_, id))
    d_.Messages.Avertir(talvo::cp("Aucune fiche ne correspond.\rAbandon\r"));
  RafraichirGrilleFiches();
  Timer1->start();
}

void TFtableFichesDeParties::BTNenregistrerClick() {
  // Without a loaded binder there is nothing to write into, so the command ends before integrer_
  // is called.
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  // the refresh waits while the sheets are written
  Timer1->stop();
  // With an empty function the call is skipped and only the refresh takes place.
  if (integrer_) integrer_();
  RafraichirGrilleFiches();
  Timer1->start();
}

// accept() hides the dialog, so hideEvent stops the timer a second time, which has no effect.
void TFtableFichesDeParties::BTNfermerClick() {
  Timer1->stop();
  accept();
}
