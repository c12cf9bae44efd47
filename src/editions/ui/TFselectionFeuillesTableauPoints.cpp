/*
 * Lets the user select sheets, correct their coefficients and choose between one merged PDF and
 * sheet-by-sheet work. The grid is itself the working state: RemplirGrille loads it once from the
 * binder, double clicks and the two selection buttons change it, and Lignes reads it back. Column
 * 1, hidden, holds the selection as the text "Sel."; Marquer writes it and Peindre derives colours
 * and tick from it. Action checks the rows and, if they pass, closes with the tag the caller
 * reads.
 */
#include "editions/ui/TFselectionFeuillesTableauPoints.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/messages.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"

namespace {
// Blue marks the heading and selected rows, the pale shade the others; the pale one equals the
// window background set in the constructor.
const QColor kBleu(0, 128, 192);
const QColor kFond(204, 222, 238);
}  // namespace

TFselectionFeuillesTableauPoints::TFselectionFeuillesTableauPoints(TDATA& d, QWidget* parent)
    : QDialog(parent), d_(d) {
  setObjectName("TFselectionFeuillesTableauPoints");
  setWindowTitle(QString::fromUtf8("Sélection des feuilles pour tableaux des points"));
  setStyleSheet("QDialog { background: rgb(204, 222, 238); }");
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNtoutSel = talvo::BoutonOutil(this, "BTNtoutSel", "tout", "tout sélectionner");
  BTNtoutDesel = talvo::BoutonOutil(this, "BTNtoutDesel", "inverser", "inverser la sélection");
  BTNpdfMultiSS = talvo::BoutonOutil(
      this, "BTNpdfMultiSS", "PDF",
      "fusionner les PDF\r\nsauvegarder sous ...\r\njoindre à la messagerie si nécessaire");
  BTNpdf = talvo::BoutonOutil(this, "BTNpdf", "feuille par feuille", "fonctions feuille par feuille");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "fermer", "fermer la fenêtre");
  for (QToolButton* b : {BTNtoutSel, BTNtoutDesel, BTNpdfMultiSS, BTNpdf, BTNfermer}) {
    b->setCursor(Qt::PointingHandCursor);
    barre->addWidget(b);
  }
  barre->addStretch();
  v->addLayout(barre);
  aide = new QLabel(
      QString::fromUtf8(" 1 - Sélectionnez les feuilles à exporter\n\n 2 - modifiez le coefficient de "
                        "l'épreuve si nécessaire\n      (double clic sur la cellule - le séparateur "
                        "décimal est le point)\n 0.5 minimum\n\n 3 - choisissez l'action à effectuer\n\n"),
      this);
  aide->setObjectName("aide");
  v->addWidget(aide);
  grille = new QTableWidget(1, 5, this);
  grille->setObjectName("grille");
  grille->horizontalHeader()->hide();
  grille->verticalHeader()->hide();
  // No cell opens for editing at first, so a double click only toggles its row; grilleDblClick
  // switches editing on for the coefficient.
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Columns: 0 the visible tick, 1 the hidden selection text, 2 the sheet name, 3 its identifier,
  // 4 the coefficient.
  for (const auto& [c, w] : {std::pair{0, 30}, {1, 0}, {2, 400}, {3, 80}, {4, 80}})
    grille->setColumnWidth(c, w);
  grille->setColumnHidden(1, true);
  v->addWidget(grille, 1);
  resize(660, 480);
  connect(grille, &QTableWidget::cellDoubleClicked, this, &TFselectionFeuillesTableauPoints::grilleDblClick);
  connect(BTNtoutSel, &QToolButton::clicked, this, &TFselectionFeuillesTableauPoints::BTNtoutSelClick);
  connect(BTNtoutDesel, &QToolButton::clicked, this, &TFselectionFeuillesTableauPoints::BTNtoutDeselClick);
  connect(BTNpdfMultiSS, &QToolButton::clicked, this, [this] { Action(1); });
  connect(BTNpdf, &QToolButton::clicked, this, [this] { Action(2); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] {
    Tag = 0;
    reject();
  });
}

void TFselectionFeuillesTableauPoints::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The flag is tested again when the timer fires, because the grid may have been filled in the
  // meantime by a direct call or by an earlier showing. A second filling would lose selections and
  // typed coefficients.
  if (!rempli_)
    QTimer::singleShot(100, this, [this] {
      if (!rempli_) RemplirGrille();
    });
}

void TFselectionFeuillesTableauPoints::RemplirGrille() {
  rempli_ = true;
  const std::vector<talvo::LignePoints> lignes = talvo::LignesPoints(d_);
  grille->clearContents();
  // One row more than there are sheets, since row 0 carries the headings: 3 sheets give 4 rows,
  // and sheet i sits on row i + 1.
  grille->setRowCount(1 + static_cast<int>(lignes.size()));
  const char* titres[] = {"", "", "Feuille", "identifiant", "coefficient"};
  for (int c = 0; c < 5; ++c) grille->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(titres[c])));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const talvo::LignePoints& l = lignes[static_cast<size_t>(i)];
    // Both items are created empty, so each row starts unselected. They must exist all the same:
    // Marquer and Peindre skip a missing item, and the row could then never be marked.
    grille->setItem(i + 1, 0, new QTableWidgetItem);
    grille->setItem(i + 1, 1, new QTableWidgetItem);
    grille->setItem(i + 1, 2, new QTableWidgetItem(talvo::VersEcran(l.feuille)));
    grille->setItem(i + 1, 3, new QTableWidgetItem(QString::number(l.IDFEUILLE)));
    grille->setItem(i + 1, 4, new QTableWidgetItem(talvo::VersEcran(l.coefficient)));
  }
  for (int r = 0; r < grille->rowCount(); ++r) Peindre(r);
}

std::vector<talvo::LignePoints> TFselectionFeuillesTableauPoints::Lignes() const {
  std::vector<talvo::LignePoints> r;
  auto texte = [this](int l, int c) {
    const QTableWidgetItem* it = grille->item(l, c);
    return it ? it->text() : QString();
  };
  // Starts at 1 to leave out the headings. Unselected rows are returned too, with selection false,
  // so entry 0 is grid row 1.
  for (int l = 1; l < grille->rowCount(); ++l) {
    talvo::LignePoints p;
    p.selection = texte(l, 1) == "Sel.";
    p.feuille = talvo::Stocke(texte(l, 2));
    p.IDFEUILLE = texte(l, 3).toInt();
    p.coefficient = talvo::Stocke(texte(l, 4));
    r.push_back(std::move(p));
  }
  return r;
}

void TFselectionFeuillesTableauPoints::Peindre(int ligne) {
  // The heading row counts as blue without being selected; the test on ligne further down keeps
  // the tick off it. A row 2 holding "Sel." turns blue with white text and a tick.
  const bool bleu = ligne == 0 || (grille->item(ligne, 1) && grille->item(ligne, 1)->text() == "Sel.");
  for (int c = 0; c < 5; ++c) {
    QTableWidgetItem* it = grille->item(ligne, c);
    if (!it) continue;
    it->setBackground(bleu ? kBleu : kFond);
    it->setForeground(bleu ? QColor(Qt::white) : QColor(Qt::black));
    it->setTextAlignment(Qt::AlignVCenter | (c == 2 ? Qt::AlignLeft : Qt::AlignHCenter));
    if (c == 0) it->setText(ligne > 0 && bleu ? QString::fromUtf8("✔") : QString());
  }
}

void TFselectionFeuillesTableauPoints::Marquer(int ligne, bool sel) {
  // The text is written before painting because Peindre reads the selection from it.
  if (QTableWidgetItem* it = grille->item(ligne, 1)) it->setText(sel ? "Sel." : "");
  Peindre(ligne);
}

void TFselectionFeuillesTableauPoints::grilleDblClick(int ligne, int colonne) {
  // Row 0 holds the headings and can be neither selected nor edited from here.
  if (ligne <= 0) return;
  if (colonne == 4) {
    // the coefficient is typed in place
    grille->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grille->editItem(grille->item(ligne, 4));
    return;
  }
  // Editing may still be on from an earlier coefficient, so it is switched off before the row is
  // toggled.
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QTableWidgetItem* it = grille->item(ligne, 1);
  Marquer(ligne, !(it && it->text() == "Sel."));
}

void TFselectionFeuillesTableauPoints::BTNtoutSelClick() {
  for (int l = 1; l < grille->rowCount(); ++l) Marquer(l, true);
}

void TFselectionFeuillesTableauPoints::BTNtoutDeselClick() {
  for (int l = 1; l < grille->rowCount(); ++l) {
    // Each row is inverted on its own: with rows 1 to 3 and only row 1 selected, rows 2 and 3 end
    // up selected. A missing item counts as unselected.
    const QTableWidgetItem* it = grille->item(l, 1);
    Marquer(l, !(it && it->text() == "Sel."));
  }
}

bool TFselectionFeuillesTableauPoints::Action(int tag) {
  // An empty text means the rows were accepted; otherwise it is the message to show, and Tag keeps
  // its value.
  const std::string refus = talvo::VerifierLignesPoints(Lignes());
  if (!refus.empty()) {
    d_.Messages.Erreur(refus);
    return false;
  }
  // Set before accept, so the tag is in place when the caller regains control.
  Tag = tag;
  accept();
  return true;
}
