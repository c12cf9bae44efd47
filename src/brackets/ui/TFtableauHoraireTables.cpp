/*
 * Lets the organiser type a start time per round and a table number per game. The constructor
 * builds the fixed parts; each showing then asks the table for its values and builds one frame per
 * round and one per game row. Enter moves the focus through the edits by way of an event filter
 * that relies on the widgets' names. Saving copies the edits into a copy of the loaded values and
 * closes the dialog only if the table accepts them.
 */
#include "brackets/ui/TFtableauHoraireTables.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/texte.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/choix_saisies.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::tableaux::HoraireTables;

namespace {

// In pixels; the round titles and the cells share the width so that both have equally wide
// columns.
constexpr int kHauteurLigne = 30, kLargeurCellule = 170;

QLineEdit* EditNombre(QWidget* parent, const QString& nom, int largeur) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setFixedWidth(largeur);
  talvo::FiltrerChiffres(e);
  return e;
}

}  // namespace

TFtableauHoraireTables::TFtableauHoraireTables(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent)
    : QDialog(parent), d_(d), t_(t) {
  setObjectName("FtableauHoraireTables");
  setWindowTitle(QString::fromUtf8("Paramétrer les tables et l'horaire"));
  auto* principal = new QVBoxLayout(this);
  auto* myToolBar = new QWidget(this);
  myToolBar->setObjectName("myToolBar");
  auto* barre = new QHBoxLayout(myToolBar);
  barre->setContentsMargins(0, 0, 0, 0);
  BTNaide = talvo::BoutonOutil(myToolBar, "BTNaide", "aide", "aide");
  BTNsauver = talvo::BoutonOutil(myToolBar, "BTNsauver", "sauvegarder",
                                 "sauvegarder les horaires et tables puis fermer la fenêtre");
  BTNfermer = talvo::BoutonOutil(myToolBar, "BTNfermer", "fermer", "Fermer sans sauvegarder");
  for (QToolButton* b : {BTNaide, BTNsauver, BTNfermer}) barre->addWidget(b);
  barre->addStretch();
  principal->addWidget(myToolBar);

  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName("Memo2");
  Memo2->setReadOnly(true);
  Memo2->setPlainText(
      "  HORAIRES : facultatif\n\n  TABLES : facultatif\n\n   Saisissez une valeur entière et validez par la "
      "touche ENTREE\n");
  Memo2->setFixedHeight(110);
  principal->addWidget(Memo2);

  PNhoraire = new QWidget(this);
  PNhoraire->setObjectName("PNhoraire");
  PNhoraire->setFixedHeight(56);
  auto* lbHoraires = new QLabel("Horaires", PNhoraire);
  lbHoraires->move(8, 20);
  principal->addWidget(PNhoraire);

  PNtables = new QWidget(this);
  PNtables->setObjectName("PNtables");
  auto* titres = new QHBoxLayout(PNtables);
  titres->setContentsMargins(5, 0, 0, 0);
  titres->addWidget(new QLabel("Tables", PNtables));
  for (size_t k = 0; k < titresTours.size(); ++k) {
    titresTours[k] = new QLabel(QString("Tour %1").arg(k + 1), PNtables);
    titresTours[k]->setObjectName(QString("LBtitreTour%1").arg(k + 1));
    titresTours[k]->setFixedWidth(kLargeurCellule);
    titres->addWidget(titresTours[k]);
  }
  titres->addStretch();
  principal->addWidget(PNtables);

  SB = new QScrollArea(this);
  SB->setObjectName("SB");
  // Has no layout: FormShow places the rows by coordinates and must size this widget itself, or
  // the area would not scroll over all of them.
  auto* contenu = new QWidget(SB);
  contenu->setObjectName("contenuSB");
  SB->setWidget(contenu);
  principal->addWidget(SB, 1);

  connect(BTNsauver, &QToolButton::clicked, this, &TFtableauHoraireTables::BTNsauverClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFtableauHoraireTables::BTNfermerClick);
  connect(BTNaide, &QToolButton::clicked, this, [this] {
    // Tested at the click, so the help callback may be set after construction or left empty.
    if (aide) aide();
  });
  resize(1200, 700);
}

void TFtableauHoraireTables::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  talvo::Maximiser(*this);
  FormShow();
}

// Deleting a frame also deletes its labels and edits, so the pointers kept in both lists dangle
// until the lists are cleared; nothing may use them in between.
void TFtableauHoraireTables::Vider() {
  for (CadreHoraire& c : horaires) delete c.cadre;
  for (CadreTable& c : tables) delete c.cadre;
  horaires.clear();
  tables.clear();
}

// Starts from empty lists, so showing the dialog again rebuilds the frames from the table's
// current values and drops what was typed before.
void TFtableauHoraireTables::FormShow() {
  Vider();
  // Kept as a member: the focus moves look up the next row in it, and saving starts from it.
  h_ = t_.PreparerHoraireTables();
  // a heading for each round of the table's kind only
  for (size_t k = 0; k < titresTours.size(); ++k) titresTours[k]->setVisible(k < h_.tours.size());
  for (size_t r = 0; r < h_.tours.size(); ++r) {
    const int tour = static_cast<int>(r) + 1;
    CadreHoraire c;
    c.cadre = new QWidget(PNhoraire);
    // The number in the name, counted from 1, is read back by eventFilter; renaming the frame
    // breaks the Enter key.
    c.cadre->setObjectName(QString("cadreHoraire_%1").arg(tour));
    auto* h = new QHBoxLayout(c.cadre);
    h->setContentsMargins(0, 0, 0, 0);
    c.LBtour = new QLabel(QString("tour %1").arg(tour), c.cadre);
    c.LBtour->setObjectName("LBtour");
    c.Ehh = EditNombre(c.cadre, "Ehh", 36);
    c.Emn = EditNombre(c.cadre, "Emn", 36);
    h->addWidget(c.LBtour);
    h->addWidget(c.Ehh);
    h->addWidget(new QLabel("h", c.cadre));
    h->addWidget(c.Emn);
    c.Ehh->setText(talvo::VersEcran(h_.tours[r].hh));
    c.Emn->setText(talvo::VersEcran(h_.tours[r].mn));
    c.Ehh->installEventFilter(this);
    c.Emn->installEventFilter(this);
    // Frames stand 160 pixels apart: round 1 at x = 90, round 3 at 90 + 320 = 410.
    c.cadre->move(90 + 160 * (tour - 1), 16);
    // A child created once its parent is visible stays hidden until it is shown explicitly.
    c.cadre->show();
    horaires.push_back(c);
  }
  QWidget* contenu = SB->widget();
  for (size_t m = 0; m < h_.lignes.size(); ++m) {
    CadreTable c;
    c.cadre = new QWidget(contenu);
    c.cadre->setObjectName(QString("cadreTable_%1").arg(m + 1));
    auto* h = new QHBoxLayout(c.cadre);
    h->setContentsMargins(0, 0, 0, 0);
    h->addSpacing(45);
    // All five cells are created in each row, even those without a game, so that saving can read
    // five edits per row without testing for null.
    for (int k = 0; k < 5; ++k) {
      const HoraireTables::Cellule& cel = h_.lignes[m][static_cast<size_t>(k)];
      CelluleTable& x = c.cellules[static_cast<size_t>(k)];
      auto* boite = new QWidget(c.cadre);
      boite->setObjectName(QString("cellule%1").arg(k + 1));
      boite->setFixedWidth(kLargeurCellule);
      auto* b = new QHBoxLayout(boite);
      b->setContentsMargins(0, 0, 0, 0);
      x.LBid = new QLabel(QString::number(cel.idPartie), boite);
      x.LBid->setObjectName(QString("LBid%1").arg(k + 1));
      x.LBpartie = new QLabel(talvo::VersEcran(cel.code), boite);
      x.LBpartie->setObjectName(QString("LBpartie%1").arg(k + 1));
      x.Etable = EditNombre(boite, QString("Etable%1").arg(k + 1), 40);
      x.Etable->setText(talvo::VersEcran(cel.table));
      x.Etable->installEventFilter(this);
      b->addWidget(x.LBid);
      b->addWidget(x.LBpartie);
      b->addWidget(x.Etable);
      boite->setVisible(cel.visible);
      h->addWidget(boite);
    }
    h->addStretch();
    // Row m lies at y = 30 * m, so the third row starts at 60; the width is 45 + 5 * 176 + 20 =
    // 945.
    c.cadre->setGeometry(5, kHauteurLigne * static_cast<int>(m), 45 + 5 * (kLargeurCellule + 6) + 20,
                         kHauteurLigne);
    c.cadre->show();
    tables.push_back(c);
  }
  // Follows the number of rows: 16 rows give a height of 30 * 16 + 10 = 490.
  contenu->resize(45 + 5 * (kLargeurCellule + 6) + 40,
                  kHauteurLigne * static_cast<int>(h_.lignes.size()) + 10);
}

// The round counts from 1 but the list from 0, so the round number is already the index of the
// next one. With 3 rounds, 1 leads to index 1 (round 2) and 3 wraps to index 0; a negative number
// becomes huge in the cast and wraps too.
void TFtableauHoraireTables::FocusHoraireSuivant(int tour) {
  if (horaires.empty()) return;
  const size_t suivant = static_cast<size_t>(tour) >= horaires.size() ? 0 : static_cast<size_t>(tour);
  horaires[suivant].Ehh->setFocus();
  horaires[suivant].Ehh->selectAll();  // what is typed replaces the value
}

// Cell and row both count from 1. The table code picks the next row within the same round's
// column; a result outside the rows leaves the focus where it is.
void TFtableauHoraireTables::FocusTableSuivante(int cellule, int ligne) {
  if (tables.empty() || cellule < 1 || cellule > 5) return;
  const int m = talvo::tableaux::LigneTableSuivante(h_, cellule, ligne);
  if (m < 1 || m > static_cast<int>(tables.size())) return;
  QLineEdit* e = tables[static_cast<size_t>(m) - 1].cellules[static_cast<size_t>(cellule) - 1].Etable;
  e->setFocus();
  e->selectAll();
  // The next row may be scrolled out of view, since focus set from code does not scroll the area.
  SB->ensureWidgetVisible(e);
}

// Handles Return and the keypad's Enter on the hour, minute and table edits, and passes other
// events on. Returning true stops the key there, so neither the edit nor the dialog acts on it.
bool TFtableauHoraireTables::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int touche = static_cast<QKeyEvent*>(e)->key();
  if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  // the number of the frame or row comes from its name
  const QWidget* w = static_cast<QWidget*>(o);
  // Climbs because the depth differs: a time edit sits directly in its frame, a table edit has its
  // cell box in between.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    const std::string nom = p->objectName().toStdString();
    if (CommencePar(nom, "cadreHoraire_")) {
      const int tour = ExtraireEntierSur(nom, 1, -1);
      if (o->objectName() == "Ehh") {
        QLineEdit* mn = p->findChild<QLineEdit*>("Emn");
        mn->setFocus();
        mn->selectAll();
      } else {
        // Enter in the minutes goes on to the next round's hour.
        FocusHoraireSuivant(tour);
      }
      return true;
    }
    if (CommencePar(nom, "cadreTable_")) {
      // The column comes from the edit's name and the row from the frame's: Etable2 in
      // cadreTable_4 asks for what follows row 4 in round 2.
      FocusTableSuivante(ExtraireEntierSur(o->objectName().toStdString(), 1, 0),
                         ExtraireEntierSur(nom, 1, -1));
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFtableauHoraireTables::BTNsauverClick() {
  // Works on a copy, which keeps the game ids, codes and visibility that the edits do not hold and
  // leaves h_ as loaded if the save is refused.
  HoraireTables h = h_;
  for (size_t r = 0; r < horaires.size() && r < h.tours.size(); ++r) {
    h.tours[r].hh = talvo::Stocke(horaires[r].Ehh->text());
    h.tours[r].mn = talvo::Stocke(horaires[r].Emn->text());
  }
  for (size_t m = 0; m < tables.size() && m < h.lignes.size(); ++m)
    for (size_t k = 0; k < 5; ++k) h.lignes[m][k].table = talvo::Stocke(tables[m].cellules[k].Etable->text());
  // On refusal the dialog stays open with the typed values still in the edits.
  if (!t_.EnregistrerHoraireTables(h)) return;
  Tag = 1;
  done(1);
}

void TFtableauHoraireTables::BTNfermerClick() {
  // Typing changes only the edits, so there is nothing to undo here.
  Tag = 0;
  done(0);
}
