/*
 * Lists and edits the plans held in the shared table d_.CDSarbitrageCfg. The model keeps no copy
 * and reads the table at each request, so code that changes the table calls Recharger afterwards.
 * Editer loads one row, or blanks for a new one, into the detail tab and remembers it in
 * ligneEditee_; SauvegarderFicheClick writes the controls back to that row. Saving and deleting
 * both store the plans through EnregistrerPlansPersonnalises and then return to the list tab.
 */
#include "refereeing/ui/TFcfgArbitrage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/plans_personnalises.h"

using talvo::VersEcran;

namespace {
QString Utf8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// The table is changed directly, outside the model, so there is nothing to do between the two
// calls: the reset only makes the view read everything again. It also clears the view's selection
// and current row.
void ModelePlansPersonnalises::Recharger() {
  beginResetModel();
  endResetModel();
}

int ModelePlansPersonnalises::rowCount(const QModelIndex& p) const {
  // The table is asked for its row count only when active; a valid parent has no children, as the
  // list is flat.
  return p.isValid() || !d_.CDSarbitrageCfg.Active() ? 0 : d_.CDSarbitrageCfg.RowCount();
}
// Three leading columns plus the 20 games make 23.
int ModelePlansPersonnalises::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 23; }

QVariant ModelePlansPersonnalises::data(const QModelIndex& i, int role) const {
  if (role != Qt::DisplayRole || !i.isValid() || i.row() >= rowCount()) return {};
  const talvo::Table& t = d_.CDSarbitrageCfg;
  if (i.column() == 0) return Utf8(talvo::PlanChoisi(d_, i.row()) ? "Vrai" : "Faux");
  if (i.column() == 1) return VersEcran(talvo::TexteDe(t.Get(i.row(), "DESCRIPTION")));
  if (i.column() == 2) return VersEcran(talvo::TexteDe(t.Get(i.row(), "CODEFEUILLE")));
  // Columns 3 to 22 map to fields P1 to P20: column 3 gives "P1" and column 22 gives "P20".
  return VersEcran(talvo::TexteDe(t.Get(i.row(), "P" + std::to_string(i.column() - 2))));
}

QVariant ModelePlansPersonnalises::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return Utf8("Sélection");
  if (section == 1) return Utf8("Description");
  if (section == 2) return Utf8("Code feuille");
  return QString("P%1").arg(section - 2);
}

TFcfgArbitrage::TFcfgArbitrage(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcfgArbitrage");
  setWindowTitle(Utf8("Construction d'un plan d'arbitrage personnalisé"));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto bouton = [&](const char* texte, const char* nom) {
    auto* b = new QToolButton(this);
    b->setText(Utf8(texte));
    b->setToolTip(Utf8(texte));
    b->setObjectName(nom);
    barre->addWidget(b);
    return b;
  };
  BTNajouter = bouton("Ajouter une fiche", "BTNajouter");
  BTNmodifier = bouton("Modifier la fiche", "BTNmodifier");
  BTNsauvegarder = bouton("Sauvegarder la fiche", "BTNsauvegarder");
  BTNsupprimer = bouton("Supprimer la fiche", "BTNsupprimer");
  // The stretch separates the close button from the four editing buttons and pushes it to the far
  // end.
  barre->addStretch();
  BTNfermer = bouton("Fermeture de la fenêtre", "BTNfermer");
  l->addLayout(barre);

  pages = new QTabWidget(this);
  grille = new QTableView(pages);
  grille->setObjectName("grillePlans");
  modele = new ModelePlansPersonnalises(d, this);
  grille->setModel(modele);
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->verticalHeader()->hide();
  pages->addTab(grille, Utf8("Liste   "));

  auto* detail = new QWidget(pages);
  auto* vd = new QVBoxLayout(detail);
  auto* f = new QFormLayout;
  CBsel = new QCheckBox(Utf8("Vrai"), detail);
  connect(CBsel, &QCheckBox::toggled, this, [this](bool b) { CBsel->setText(Utf8(b ? "Vrai" : "Faux")); });
  f->addRow(Utf8("Sélection"), CBsel);
  Edescription = new QLineEdit(detail);
  Edescription->setMaxLength(100);
  f->addRow(Utf8("Description"), Edescription);
  auto* code = new QHBoxLayout;
  EcodeFeuille = new QLineEdit(detail);
  EcodeFeuille->setReadOnly(true);
  EcodeFeuille->setStyleSheet("background: silver;");
  code->addWidget(EcodeFeuille);
  BTNchoisirType = new QToolButton(detail);
  BTNchoisirType->setText(Utf8("Choisir le type de feuille"));
  auto* menu = new QMenu(BTNchoisirType);
  menu->addAction(Utf8("Feuilles nationales"), this, [this] { ChoisirCode(0); });
  menu->addAction(Utf8("Feuilles locales"), this, [this] { ChoisirCode(1); });
  connect(BTNchoisirType, &QToolButton::clicked, this,
          [this, menu] { menu->popup(BTNchoisirType->mapToGlobal(QPoint(0, 0))); });
  code->addWidget(BTNchoisirType);
  f->addRow(Utf8("Code feuille"), code);
  vd->addLayout(f);
  auto* g = new QGridLayout;
  // Accepts at most five unaccented letters. Lower case has to pass too, because the handler below
  // turns it into capitals after it is typed.
  const auto* lettres = new QRegularExpressionValidator(QRegularExpression("[A-Za-z]{0,5}"), this);
  for (int k = 0; k < 20; ++k) {
    libelles[k] = new QLabel(QString::number(k + 1), detail);
    parties[k] = new QLineEdit(detail);
    parties[k]->setObjectName(QString("P%1").arg(k + 1));
    parties[k]->setMaxLength(5);
    parties[k]->setValidator(lettres);
    // textEdited is sent for user input only, so the setText inside does not call the handler
    // again. The box is captured by value because k changes with each turn.
    connect(parties[k], &QLineEdit::textEdited, this, [e = parties[k]](const QString& t) {
      if (t != t.toUpper()) e->setText(t.toUpper());
    });
    // Two blocks of ten games, each a label column and a box column: k = 13 (game 14) goes to row
    // 3, with its label in column 2 and its box in column 3.
    g->addWidget(libelles[k], k % 10, (k / 10) * 2);
    g->addWidget(parties[k], k % 10, (k / 10) * 2 + 1);
  }
  vd->addLayout(g);
  vd->addStretch();
  pages->addTab(detail, Utf8("Détail   "));
  l->addWidget(pages, 1);
  resize(900, 500);

  connect(grille, &QTableView::clicked, this, [this](const QModelIndex& i) { ListeClic(i.row()); });
  connect(BTNajouter, &QToolButton::clicked, this, &TFcfgArbitrage::AjouterFicheClick);
  connect(BTNmodifier, &QToolButton::clicked, this, &TFcfgArbitrage::ModifierFicheClick);
  connect(BTNsauvegarder, &QToolButton::clicked, this, &TFcfgArbitrage::SauvegarderFicheClick);
  connect(BTNsupprimer, &QToolButton::clicked, this, &TFcfgArbitrage::SupprimerFicheClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
}

void TFcfgArbitrage::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Running FormShow then would throw the user back to the list in the middle of an
  // edit.
  if (!e->spontaneous()) FormShow();
}

// Puts the dialog in list mode. The table is opened before the model is reset, so that the view
// reads the opened rows; the detail tab and the save button stay unavailable until Editer is
// called.
void TFcfgArbitrage::FormShow() {
  talvo::OuvrirPlansPersonnalises(d_);
  modele->Recharger();
  pages->setCurrentIndex(0);
  pages->setTabEnabled(0, true);
  pages->setTabEnabled(1, false);
  BTNsauvegarder->hide();
}

void TFcfgArbitrage::ListeClic(int ligne) {
  talvo::CliquerPlan(d_, ligne);
  modele->Recharger();
  // The reset has just cleared the current row. Without reselecting it, ModifierFicheClick would
  // fall back to row 0 and SupprimerFicheClick would do nothing.
  if (ligne >= 0 && ligne < modele->rowCount()) grille->selectRow(ligne);
}

// A row outside the table, such as the -1 given by AjouterFicheClick, yields empty boxes. Nothing
// is added to the table at this stage; the new row appears only on saving.
void TFcfgArbitrage::Editer(int ligne) {
  ligneEditee_ = ligne;
  BTNsauvegarder->show();
  pages->setTabEnabled(0, true);
  pages->setTabEnabled(1, true);
  pages->setCurrentIndex(1);
  const talvo::Table& t = d_.CDSarbitrageCfg;
  const bool existe = ligne >= 0 && ligne < t.RowCount();
  CBsel->setChecked(talvo::PlanChoisi(d_, ligne));
  Edescription->setText(existe ? VersEcran(talvo::TexteDe(t.Get(ligne, "DESCRIPTION"))) : QString());
  EcodeFeuille->setText(existe ? VersEcran(talvo::TexteDe(t.Get(ligne, "CODEFEUILLE"))) : QString());
  for (int k = 0; k < 20; ++k) {
    parties[k]->setText(existe ? VersEcran(talvo::TexteDe(t.Get(ligne, "P" + std::to_string(k + 1))))
                               : QString());
    // The plain numbers are put back first, because RafraichirLibelles leaves the label texts
    // alone when there is no code, and those of the row edited before would remain.
    libelles[k]->setText(QString::number(k + 1));
  }
  RafraichirLibelles();
  Edescription->setFocus();
}

void TFcfgArbitrage::AjouterFicheClick() { Editer(-1); }

void TFcfgArbitrage::ModifierFicheClick() {
  // With no current row the first one is edited. In an empty list that gives 0 >= 0, hence the
  // message.
  const int ligne = grille->currentIndex().isValid() ? grille->currentIndex().row() : 0;
  if (ligne >= modele->rowCount()) {
    d_.Messages.Avertir("Il n'existe aucune fiche !");
    return;
  }
  Editer(ligne);
}

void TFcfgArbitrage::SauvegarderFicheClick() {
  talvo::Table& t = d_.CDSarbitrageCfg;
  int r = ligneEditee_;
  // A number outside the table means a new row, and r then takes the position of the appended row
  // for all the writes below.
  if (r < 0 || r >= t.RowCount()) r = t.AppendRow();
  t.Set(r, "SEL", talvo::Value(CBsel->isChecked()));
  t.Set(r, "DESCRIPTION", talvo::Value(talvo::Stocke(Edescription->text())));
  const auto code = EntierStrict(talvo::Stocke(EcodeFeuille->text()));
  // A text that is not a strict integer, such as an empty box, is stored as an empty Value and not
  // as code 0.
  t.Set(r, "CODEFEUILLE", code ? talvo::Value(int32_t{*code}) : talvo::Value());
  // All 20 games are written, including those whose boxes RafraichirLibelles has hidden.
  for (int k = 0; k < 20; ++k)
    t.Set(r, "P" + std::to_string(k + 1),
          talvo::Value(talvo::LettresPlan(talvo::Stocke(parties[k]->text()))));
  talvo::EnregistrerPlansPersonnalises(d_);
  modele->Recharger();
  pages->setCurrentIndex(0);
  pages->setTabEnabled(1, false);
  BTNsauvegarder->hide();
  ligneEditee_ = -1;
}

void TFcfgArbitrage::SupprimerFicheClick() {
  // Unlike editing, deletion has no fallback to the first row: without a current row nothing is
  // deleted.
  const int ligne = grille->currentIndex().isValid() ? grille->currentIndex().row() : -1;
  talvo::Table& t = d_.CDSarbitrageCfg;
  if (ligne < 0 || ligne >= t.RowCount()) return;
  if (!d_.Messages.Confirmer(talvo::cp("Supprimer l'enregistrement ?"))) return;
  t.DeleteRow(ligne);
  // Row numbers shift after a deletion: once row 2 is gone, the former row 3 is row 2. The
  // remembered number is therefore replaced by one that matches no row.
  ligneEditee_ = -2;
  talvo::EnregistrerPlansPersonnalises(d_);
  modele->Recharger();
  pages->setCurrentIndex(0);
  pages->setTabEnabled(1, false);
  BTNsauvegarder->hide();
}

void TFcfgArbitrage::ChoisirCode(int genre) {
  // The picker is supplied from outside, and calling an empty std::function would throw.
  if (!choisirTypeFeuille) return;
  const int code = choisirTypeFeuille(genre);
  // 0 means nothing was chosen, so the code and labels already shown are kept.
  if (code <= 0) return;
  EcodeFeuille->setText(QString::number(code));
  RafraichirLibelles();
}

void TFcfgArbitrage::RafraichirLibelles() {
  const auto code = EntierStrict(talvo::Stocke(EcodeFeuille->text()));
  if (!code) return;
  const std::vector<std::string> l = talvo::LibellesPartiesPlan(*code);
  for (int k = 0; k < 20; ++k) {
    // Only the games that the sheet type names are shown: with 14 labels, boxes 1 to 14 are
    // visible and 15 to 20 hidden. Labels beyond the twentieth are ignored.
    const bool visible = size_t(k) < l.size();
    if (visible) libelles[k]->setText(VersEcran(l[size_t(k)]));
    libelles[k]->setVisible(visible);
    parties[k]->setVisible(visible);
  }
}
