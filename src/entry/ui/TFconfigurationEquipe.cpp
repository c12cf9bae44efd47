/*
 * Shows the typical teams of the CDScfgEquipe table in a list page and edits one of them in a
 * detail page. lignes_ maps grid rows to table rows and ligne_ is the table row under edit; a team
 * travels as a FicheEquipeType, which AfficherFiche puts into the boxes and LireFiche reads back.
 * What is typed or picked stays in the boxes until BTNsauverFicheClick stores it. edition_ and
 * page_ let the tab handler ask about an unsaved team before the detail page is left. Showing,
 * adding, modifying and saving turn the pages with the tab signals blocked and set page_
 * themselves.
 */
#include "entry/ui/TFconfigurationEquipe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/ui/TFbases.h"
#include "bases/ui/TFclubs.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;

namespace {

// The match kinds of TYPERENCONTRE 0, 1, 2, as the detail page and the list show them.
constexpr const char* kTypesRencontre[3] = {"champ. Masculin", "champ. Féminin", "autre"};

QToolButton* Outil(QWidget* parent, const char* nom, const char* texte, const char* bulle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  b->setToolTip(QString::fromUtf8(bulle));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// Boxes start read-only and silver. Editable later opens the description and the club boxes; the
// player boxes stay closed to typing and are filled by code.
QLineEdit* Champ(QWidget* parent, const QString& nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(true);
  e->setStyleSheet("QLineEdit { background: silver; }");
  return e;
}

// Keeps the colour in step with the state: white can be typed in, silver cannot.
void Editable(QLineEdit* e, bool oui) {
  e->setReadOnly(!oui);
  e->setStyleSheet(oui ? "QLineEdit { background: white; }" : "QLineEdit { background: silver; }");
}

// The search button reports which mouse button pressed it.
class BoutonRecherche : public QPushButton {
 public:
  using QPushButton::QPushButton;
  std::function<void(Qt::MouseButton)> presse;

 protected:
  // QPushButton emits clicked for the left button only, so the press itself is caught to let the
  // other buttons through. The callback runs to its end, including any modal window it opens,
  // before the base class sees the press.
  void mousePressEvent(QMouseEvent* e) override {
    if (presse) presse(e->button());
    QPushButton::mousePressEvent(e);
  }
};

}  // namespace

// Only builds and connects the widgets; the teams are loaded by FormShow when the window is shown.
// d is kept by reference and must outlive the dialog.
TFconfigurationEquipe::TFconfigurationEquipe(TDATA& d, ContexteRecherche contexte, QWidget* parent)
    : QDialog(parent), recherche(contexte), d_(d) {
  setObjectName("TFconfigurationEquipe");
  setWindowTitle("  Configuration Equipe type");
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNbases = Outil(this, "BTNbases", "Bases", "Charger une base VORK");
  BTNajouter = Outil(this, "BTNajouter", "Ajouter", "Ajouter une fiche");
  BTNsupprimer = Outil(this, "BTNsupprimer", "Supprimer", "Supprimer la fiche courante");
  BTNmodifier = Outil(this, "BTNmodifier", "Modifier", "Modifier la fiche");
  BTNsauverFiche = Outil(this, "BTNsauverFiche", "Sauvegarder", "Sauvegarder le fichier");
  BTNfermer = Outil(this, "BTNfermer", "Fermer", "Fermer la fenêtre");
  for (QToolButton* b : {BTNbases, BTNajouter, BTNsupprimer, BTNmodifier, BTNsauverFiche, BTNfermer})
    barre->addWidget(b);
  v->addWidget(barre);

  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  DBGrid = new QTableWidget(0, 5, this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setHorizontalHeaderLabels(
      {QString::fromUtf8("Sél."), "Description", "Club", QString::fromUtf8("N° club"), "Type de rencontre"});
  // The cells are a copy that RemplirGrille rewrites in full, so they take no typing; changes go
  // through the detail page.
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid->verticalHeader()->hide();
  PC->addTab(DBGrid, QString::fromUtf8("  Liste équipes  "));

  auto* detail = new QWidget(this);
  auto* dv = new QVBoxLayout(detail);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Description", detail));
  DBdescription = Champ(detail, "DBdescription");
  haut->addWidget(DBdescription, 1);
  dv->addLayout(haut);
  auto* PNclub = new QGroupBox(detail);
  PNclub->setObjectName("PNclub");
  auto* pg = new QGridLayout(PNclub);
  DBnomClub = Champ(PNclub, "DBnomClub");
  DBnumeroclub = Champ(PNclub, "DBnumeroclub");
  DBnomEntente = Champ(PNclub, "DBnomEntente");
  DBnumeroEntente = Champ(PNclub, "DBnumeroEntente");
  // each box takes no more than its column of the typical teams keeps, and only what the code page holds
  for (auto [champ, colonne] : {std::pair{DBdescription, "DESCRIPTION"},
                                {DBnomClub, "NOMCLUB"},
                                {DBnumeroclub, "NUMEROCLUB"},
                                {DBnomEntente, "NOMENTENTE"},
                                {DBnumeroEntente, "NUMEROENTENTE"}})
    talvo::ChampStocke(*champ, d_.Messages, d_.CDScfgEquipe, colonne);
  BTNclubLocal = new QPushButton("Club", PNclub);
  BTNclubLocal->setObjectName("BTNclubLocal");
  BTNgommeClub = new QPushButton("X", PNclub);
  BTNgommeClub->setObjectName("BTNgommeClub");
  BTNententeLocal = new QPushButton("si entente", PNclub);
  BTNententeLocal->setObjectName("BTNententeLocal");
  BTNgommeEntente = new QPushButton("X", PNclub);
  BTNgommeEntente->setObjectName("BTNgommeEntente");
  pg->addWidget(BTNclubLocal, 0, 0);
  pg->addWidget(DBnumeroclub, 0, 1);
  pg->addWidget(DBnomClub, 0, 2);
  pg->addWidget(BTNgommeClub, 0, 3);
  pg->addWidget(BTNententeLocal, 1, 0);
  pg->addWidget(DBnumeroEntente, 1, 1);
  pg->addWidget(DBnomEntente, 1, 2);
  pg->addWidget(BTNgommeEntente, 1, 3);
  dv->addWidget(PNclub);
  CBclubsMultiples = new QCheckBox("joueurs de plusieurs clubs", detail);
  CBclubsMultiples->setObjectName("CBclubsMultiples");
  dv->addWidget(CBclubsMultiples);
  auto* joueurs = new QGridLayout;
  // Arrays count from 0, object names and table columns from 1: k = 0 gives BTNrechercheJ1 and the
  // column NOM1, k = 9 gives BTNrechercheJ10 and NOM10.
  for (int k = 0; k < 10; ++k) {
    const QString n = QString::number(k + 1);
    auto* r = new BoutonRecherche("...", detail);
    r->setObjectName("BTNrechercheJ" + n);
    // k is captured by value, since the callback runs long after the loop has ended.
    r->presse = [this, k](Qt::MouseButton b) { BTNrechercheJMouseDown(k, b); };
    BTNrechercheJ[size_t(k)] = r;
    BTNinitialiserJ[size_t(k)] = new QPushButton("X", detail);
    BTNinitialiserJ[size_t(k)]->setObjectName("BTNinitialiserJ" + n);
    DBnom[size_t(k)] = Champ(detail, "DBnom" + n);
    DBprenom[size_t(k)] = Champ(detail, "DBprenom" + n);
    DBlicence[size_t(k)] = Champ(detail, "DBlicence" + n);
    DBpointsClassements[size_t(k)] = Champ(detail, "DBpointsClassements" + n);
    for (auto [champ, colonne] : {std::pair{DBnom[size_t(k)], "NOM"},
                                  {DBprenom[size_t(k)], "PRENOM"},
                                  {DBlicence[size_t(k)], "LICENCE"},
                                  {DBpointsClassements[size_t(k)], "POINTSCLASSEMENTS"}})
      talvo::ChampStocke(*champ, d_.Messages, d_.CDScfgEquipe, colonne + n.toStdString());
    joueurs->addWidget(new QLabel(n, detail), k, 0);
    joueurs->addWidget(BTNrechercheJ[size_t(k)], k, 1);
    joueurs->addWidget(DBnom[size_t(k)], k, 2);
    joueurs->addWidget(DBprenom[size_t(k)], k, 3);
    joueurs->addWidget(DBlicence[size_t(k)], k, 4);
    joueurs->addWidget(DBpointsClassements[size_t(k)], k, 5);
    joueurs->addWidget(BTNinitialiserJ[size_t(k)], k, 6);
    connect(BTNinitialiserJ[size_t(k)], &QPushButton::clicked, this, [this, k] { BTNinitialiserJClick(k); });
  }
  dv->addLayout(joueurs);
  auto* type = new QGroupBox(detail);
  type->setObjectName("DBRGtypeRencontre");
  auto* th = new QHBoxLayout(type);
  // Button k stands for TYPERENCONTRE k, both when a team is shown and when it is read back, so
  // the order must stay that of kTypesRencontre.
  for (int k = 0; k < 3; ++k) {
    DBRGtypeRencontre[size_t(k)] = new QRadioButton(QString::fromUtf8(kTypesRencontre[k]), type);
    th->addWidget(DBRGtypeRencontre[size_t(k)]);
  }
  dv->addWidget(type);
  BTNmajpoints = new QPushButton("MAJ points", detail);
  BTNmajpoints->setObjectName("BTNmajpoints");
  BTNmajpoints->setToolTip(QString::fromUtf8("Mettre à jour les points licence à partir de ZUNO"));
  dv->addWidget(BTNmajpoints);
  PC->addTab(detail, QString::fromUtf8("  Détail  "));
  v->addWidget(PC, 1);
  resize(1000, 700);

  connect(DBGrid, &QTableWidget::cellClicked, this, [this](int r, int) { DBGridCellClick(r); });
  connect(BTNajouter, &QToolButton::clicked, this, &TFconfigurationEquipe::BTNajouterClick);
  connect(BTNmodifier, &QToolButton::clicked, this, &TFconfigurationEquipe::BTNmodifierClick);
  connect(BTNsauverFiche, &QToolButton::clicked, this, [this] { BTNsauverFicheClick(); });
  connect(BTNsupprimer, &QToolButton::clicked, this, &TFconfigurationEquipe::BTNsupprimerClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFconfigurationEquipe::BTNfermerClick);
  connect(BTNbases, &QToolButton::clicked, this, [this] {
    TFbases f(d_, recherche, this);
    f.exec();
    // The list is built again after the window closes, because BTNclubLocalClick uses the picked
    // number as an index into ListeBases.
    ConstruireListeBases(d_);
  });
  connect(BTNclubLocal, &QPushButton::clicked, this, [this] { BTNclubLocalClick(false); });
  connect(BTNententeLocal, &QPushButton::clicked, this, [this] { BTNclubLocalClick(true); });
  connect(BTNgommeClub, &QPushButton::clicked, this, [this] {
    DBnomClub->clear();
    DBnumeroclub->clear();
  });
  connect(BTNgommeEntente, &QPushButton::clicked, this, [this] {
    DBnomEntente->clear();
    DBnumeroEntente->clear();
  });
  connect(CBclubsMultiples, &QCheckBox::toggled, this, &TFconfigurationEquipe::CBclubsMultiplesClick);
  connect(BTNmajpoints, &QPushButton::clicked, this, &TFconfigurationEquipe::BTNmajpointsClick);
  // currentChanged comes once the new page is already in front, so a refusal has to turn back to
  // page_, the page left. Signals are blocked meanwhile, or that return would enter this handler
  // again. The first test drops a change to the page already recorded.
  connect(PC, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == page_) return;
    if (!PCChanging()) {
      PC->blockSignals(true);
      PC->setCurrentIndex(page_);
      PC->blockSignals(false);
      return;
    }
    page_ = page;
  });
  // Default picker, which a caller may replace. BaseChoisie is preset to -1 so that closing the
  // window without a choice reads as no club.
  choisirClub = [this] {
    TFclubs clubs(d_, this);
    clubs.BaseChoisie = -1;
    clubs.exec();
    return clubs.BaseChoisie;
  };
  // Default search, also replaceable. The left button opens TFsaisieZuno, which receives the
  // network context; any other button opens TFsaisieZunoDroit, which does not. Both get the same
  // club filter and hand back LicenceChoisie once closed.
  rechercher = [this](const std::string& clubs, bool gauche) {
    if (!gauche) {
      TFsaisieZunoDroit z(d_, this);
      z.ClubsRecherche = clubs;
      z.Tag = -1;
      z.exec();
      return z.LicenceChoisie;
    }
    TFsaisieZuno z(d_, recherche, this);
    z.ClubsRecherche = clubs;
    z.Tag = -1;
    z.exec();
    return z.LicenceChoisie;
  };
}

void TFconfigurationEquipe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Brings the window to its starting state: teams loaded again, selection cleared, editing off,
// list page in front. The teams must be loaded before RemplirGrille reads them. Tag decides here
// whether the SEL column appears, so the caller has to set it before showing the dialog.
void TFconfigurationEquipe::FormShow() {
  // Without the block, unchecking would run CBclubsMultiplesClick, which empties both club number
  // boxes.
  CBclubsMultiples->blockSignals(true);
  CBclubsMultiples->setChecked(false);
  CBclubsMultiples->blockSignals(false);
  ChargerEquipesTypes(d_);
  DeselectionnerEquipesTypes(d_);
  ModeEdition(false);
  PC->blockSignals(true);
  PC->setCurrentIndex(0);
  PC->blockSignals(false);
  page_ = 0;
  RemplirGrille();
  DBGrid->setColumnWidth(0, Tag == 1 ? 40 : 0);
  DBGrid->setColumnHidden(0, Tag != 1);
}

// Returns -1 for a grid row outside the list, including the -1 that currentRow() gives when there
// is none. With lignes_ = {4, 1, 7}, grid row 2 gives table row 7 and grid row 3 gives -1.
int TFconfigurationEquipe::LigneTable(int r) const {
  return r >= 0 && r < int(lignes_.size()) ? lignes_[size_t(r)] : -1;
}

// Rebuilds the row map and every cell together, so that the two cannot disagree. It has to be
// called after each change to the table.
void TFconfigurationEquipe::RemplirGrille() {
  lignes_ = LignesEquipesTypes(d_);
  const talvo::Table& t = d_.CDScfgEquipe;
  DBGrid->setRowCount(int(lignes_.size()));
  const QColor couleurs[] = {QColor(0, 255, 204), QColor(255, 204, 204), QColor(153, 255, 51)};
  for (int r = 0; r < int(lignes_.size()); ++r) {
    const int l = lignes_[size_t(r)];
    const int type = talvo::EntierDe(t.Get(l, "TYPERENCONTRE"));
    // The range test guards both array accesses. Type 1 gives the second colour and "champ.
    // Féminin"; a type of 5 gives the fallback colour and an empty cell.
    const QColor fond = type >= 0 && type <= 2 ? couleurs[type] : QColor(204, 221, 238);
    // The cells follow the order of the header labels set in the constructor; a nonzero SEL puts a
    // tick in the first.
    const QString cellules[] = {
        talvo::EntierDe(t.Get(l, "SEL")) ? QString::fromUtf8("✔") : QString(),
        TexteEcran(talvo::TexteDe(t.Get(l, "DESCRIPTION"))), TexteEcran(talvo::TexteDe(t.Get(l, "NOMCLUB"))),
        TexteEcran(talvo::TexteDe(t.Get(l, "NUMEROCLUB"))),
        type >= 0 && type <= 2 ? QString::fromUtf8(kTypesRencontre[type]) : QString()};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cellules[c]);
      item->setBackground(fond);
      // The grid takes ownership of the item and deletes the one it replaces.
      DBGrid->setItem(r, c, item);
    }
  }
}

// A click updates the selection in the table, then fills the detail page without turning to it.
void TFconfigurationEquipe::DBGridCellClick(int r) {
  CliquerEquipeType(d_, LigneTable(r));
  // Taken before RemplirGrille replaces lignes_, so that it names the row that was clicked even if
  // the order changes.
  ligne_ = LigneTable(r);
  RemplirGrille();
  if (ligne_ >= 0) AfficherFiche(LireFicheEquipeType(d_, ligne_));
}

// Switches the widgets between reading and editing. The player boxes are left out on purpose of
// the rule that players come from the search buttons, which are visible only while editing.
void TFconfigurationEquipe::ModeEdition(bool edition) {
  edition_ = edition;
  BTNsauverFiche->setVisible(edition);
  for (auto* b : BTNrechercheJ) b->setVisible(edition);
  for (auto* b : BTNinitialiserJ) b->setVisible(edition);
  for (QPushButton* b : {BTNclubLocal, BTNgommeClub, BTNententeLocal, BTNgommeEntente})
    b->setVisible(edition);
  Editable(DBdescription, edition);
  for (auto* r : DBRGtypeRencontre) r->setEnabled(edition);
  CBclubsMultiples->setEnabled(edition);
}

// Overwrites every box of the detail page, so anything typed there and not read first with
// LireFiche is lost.
void TFconfigurationEquipe::AfficherFiche(const FicheEquipeType& f) {
  DBdescription->setText(TexteEcran(f.DESCRIPTION));
  DBnomClub->setText(TexteEcran(f.NOMCLUB));
  DBnumeroclub->setText(TexteEcran(f.NUMEROCLUB));
  DBnomEntente->setText(TexteEcran(f.NOMENTENTE));
  DBnumeroEntente->setText(TexteEcran(f.NUMEROENTENTE));
  for (int k = 0; k < 10; ++k) {
    const JoueurType& j = f.joueurs[size_t(k)];
    DBnom[size_t(k)]->setText(TexteEcran(j.NOM));
    DBprenom[size_t(k)]->setText(TexteEcran(j.PRENOM));
    DBlicence[size_t(k)]->setText(TexteEcran(j.LICENCE));
    DBpointsClassements[size_t(k)]->setText(TexteEcran(j.POINTSCLASSEMENTS));
  }
  for (int k = 0; k < 3; ++k) {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted around the change. This lets a type outside 0 to 2 leave all three buttons off.
    DBRGtypeRencontre[size_t(k)]->setAutoExclusive(false);
    DBRGtypeRencontre[size_t(k)]->setChecked(f.TYPERENCONTRE == k);
    DBRGtypeRencontre[size_t(k)]->setAutoExclusive(true);
  }
}

// Reverse of AfficherFiche: Stocke turns the screen text back into stored text. Nothing is written
// to the table here.
FicheEquipeType TFconfigurationEquipe::LireFiche() const {
  FicheEquipeType f;
  f.DESCRIPTION = Stocke(DBdescription->text());
  f.NOMCLUB = Stocke(DBnomClub->text());
  f.NUMEROCLUB = Stocke(DBnumeroclub->text());
  f.NOMENTENTE = Stocke(DBnomEntente->text());
  f.NUMEROENTENTE = Stocke(DBnumeroEntente->text());
  for (int k = 0; k < 10; ++k)
    f.joueurs[size_t(k)] = {Stocke(DBnom[size_t(k)]->text()), Stocke(DBprenom[size_t(k)]->text()),
                            Stocke(DBlicence[size_t(k)]->text()),
                            Stocke(DBpointsClassements[size_t(k)]->text())};
  // With no button checked, TYPERENCONTRE keeps the value a new FicheEquipeType has.
  for (int k = 0; k < 3; ++k)
    if (DBRGtypeRencontre[size_t(k)]->isChecked()) f.TYPERENCONTRE = k;
  return f;
}

void TFconfigurationEquipe::BTNajouterClick() {
  // With -1 the later save has no existing row to write to and treats the team as a new one.
  ligne_ = -1;
  AfficherFiche(FicheEquipeType{});
  ModeEdition(true);
  // edition_ is already true, so an unblocked change to page 1 would make PCChanging ask at once
  // whether to save the empty team.
  PC->blockSignals(true);
  PC->setCurrentIndex(1);
  PC->blockSignals(false);
  page_ = 1;
  DBdescription->setFocus();
}

void TFconfigurationEquipe::BTNmodifierClick() {
  // When no row has been clicked, the current row of the grid serves instead, for instance one
  // reached with the keyboard. With neither, the button does nothing.
  if (ligne_ < 0 && DBGrid->currentRow() >= 0) ligne_ = LigneTable(DBGrid->currentRow());
  if (ligne_ < 0) return;
  // Read again from the table, so editing starts from the stored values and not from what the
  // boxes last held.
  AfficherFiche(LireFicheEquipeType(d_, ligne_));
  ModeEdition(true);
  PC->blockSignals(true);
  PC->setCurrentIndex(1);
  PC->blockSignals(false);
  page_ = 1;
  DBdescription->setFocus();
}

// Stores the boxes and returns to the list. The result matters to PCChanging: false keeps the user
// on the detail page.
bool TFconfigurationEquipe::BTNsauverFicheClick() {
  FicheEquipeType f = LireFiche();
  const int l = EnregistrerFicheEquipeType(d_, f, CBclubsMultiples->isChecked(), ligne_);
  // A negative row means nothing was accepted; the page stays in edit mode with its text
  // untouched.
  if (l < 0) return false;
  // For a new team this replaces -1 with the row it received, so a further save would update it
  // rather than add it twice.
  ligne_ = l;
  AfficherFiche(f);
  ModeEdition(false);
  RemplirGrille();
  PC->blockSignals(true);
  PC->setCurrentIndex(0);
  PC->blockSignals(false);
  page_ = 0;
  return true;
}

void TFconfigurationEquipe::BTNsupprimerClick() {
  // The row in the detail page comes first; the current grid row is used only when there is none.
  const int l = ligne_ >= 0 ? ligne_ : LigneTable(DBGrid->currentRow());
  if (!SupprimerEquipeType(d_, l)) return;
  // The old number no longer stands for the deleted team, and keeping it could point at another
  // one.
  ligne_ = -1;
  RemplirGrille();
  PC->setCurrentIndex(0);
}

// Tells whether the detail page may be left. Without an edit it may; on a yes, the outcome of the
// save decides; on a no, the boxes go back to the stored row, or to blanks for a new team, and
// editing ends.
bool TFconfigurationEquipe::PCChanging() {
  if (!edition_) return true;
  if (d_.Messages.Confirmer("Voulez-vous sauvegarder la fiche")) return BTNsauverFicheClick();
  // the row as it was
  AfficherFiche(ligne_ >= 0 ? LireFicheEquipeType(d_, ligne_) : FicheEquipeType{});
  ModeEdition(false);
  return true;
}

void TFconfigurationEquipe::BTNfermerClick() {
  CBclubsMultiples->blockSignals(true);
  CBclubsMultiples->setChecked(false);
  CBclubsMultiples->blockSignals(false);
  accept();
}

// Fills the name and number of either the club or the second club of an entente from the picked
// base.
void TFconfigurationEquipe::BTNclubLocalClick(bool entente) {
  const int i = choisirClub ? choisirClub() : -1;
  // Covers the cancelled picker, which gives -1, as well as an index beyond the list.
  if (i < 0 || i >= int(d_.ListeBases.size())) return;
  const typeBase& b = d_.ListeBases[size_t(i)];
  (entente ? DBnomEntente : DBnomClub)->setText(TexteEcran(b.NOMCLUB));
  (entente ? DBnumeroEntente : DBnumeroclub)->setText(TexteEcran(b.NUMEROCLUB));
}

// Reads the whole page first, so the final AfficherFiche puts back the unsaved text along with the
// player found. k counts from 0.
void TFconfigurationEquipe::BTNrechercheJMouseDown(int k, Qt::MouseButton bouton) {
  FicheEquipeType f = LireFiche();
  const bool multiples = CBclubsMultiples->isChecked();
  std::string clubs;
  // clubs is filled by this call and becomes the filter of the search; a false result ends the
  // press with the boxes unchanged.
  if (!ClubsRechercheEquipeType(d_, f, multiples, clubs)) return;
  // With players from several clubs, only the left button's search is available.
  if (bouton != Qt::LeftButton && multiples) return;
  const std::string licence = rechercher ? rechercher(clubs, bouton == Qt::LeftButton) : std::string();
  LicenceChoisieEquipeType(d_, f, multiples, k, licence, recherche);
  AfficherFiche(f);
}

// Empties the boxes of one player only; the table keeps the old values until the team is saved.
void TFconfigurationEquipe::BTNinitialiserJClick(int k) {
  for (QLineEdit* e :
       {DBnom[size_t(k)], DBprenom[size_t(k)], DBlicence[size_t(k)], DBpointsClassements[size_t(k)]})
    e->clear();
}

// Opens the four club boxes to typing when checked and closes them when unchecked. Either way the
// two numbers are emptied while the names stay. It is tied to toggled, so a setChecked from code
// runs it too unless signals are blocked.
void TFconfigurationEquipe::CBclubsMultiplesClick() {
  const bool oui = CBclubsMultiples->isChecked();
  for (QLineEdit* e : {DBnomClub, DBnumeroclub, DBnomEntente, DBnumeroEntente}) Editable(e, oui);
  DBnumeroclub->clear();
  DBnumeroEntente->clear();
  if (oui)
    d_.Messages.Informer(
        talvo::cp("les bases des clubs concernés doivent être dans le dossier TALVObaseClubs\r"
                  "ou vous devez disposer d'une connexion à internet."));
}

// Refreshes the points of the players in the boxes from the server. The connection is tested once,
// before the first look-up, and the closing message is a reminder that only the boxes have
// changed.
void TFconfigurationEquipe::BTNmajpointsClick() {
  if (!EstConnecteInternet(recherche)) {
    d_.Messages.Avertir(talvo::cp("Vous n'êtes pas connecté au Web"));
    return;
  }
  for (int k = 0; k < 10; ++k) {
    const std::string licence = Rogner(Stocke(DBlicence[size_t(k)]->text()));
    // An empty place in the team has no licence to look up, and its points are left as they are.
    if (licence.empty()) continue;
    // Declared inside the loop so that nothing found for one player carries over to the next.
    typeJoueur j;
    ChercherLicencieServeur(d_, licence, j, recherche);
    DBpointsClassements[size_t(k)]->setText(TexteEcran(j.POINTSCLASSEMENTS));
  }
  d_.Messages.Avertir("N'oubliez pas de sauvegarder !");
}
