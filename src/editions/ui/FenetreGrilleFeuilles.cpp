/*
 * Dialog that lists the sheets with their output file names and lets the user mark them for one or
 * several formats. The list of lines is the reference: the grid is redrawn from it, and a name
 * typed in the grid is written back to it at once. Each opening clears the formats and reloads the
 * lines; marking by double click and the identifier choice then depend on the formats chosen.
 */
#include "editions/ui/FenetreGrilleFeuilles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/cadenas.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
namespace ed = talvo::editions;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

FenetreGrilleFeuilles::FenetreGrilleFeuilles(TDATA& d, ed::OngletsFeuilles& onglets,
                                             const talvo::dessin::EtatDessin& e, bool formatUnique,
                                             QWidget* parent)
    : QDialog(parent), d_(d), onglets_(onglets), etat_(e), formatUnique_(formatUnique) {
  // Kept as UTF-8 and converted by cp only when the warning is shown.
  sansFormat_ = formatUnique ? "Vous devez commencer par sélectionner le format de sortie.\r"
                             : "Vous devez commencer par sélectionner au moins un format de sortie.\r";
  racine_ = new QVBoxLayout(this);
  barre_ = new QHBoxLayout;
  racine_->addLayout(barre_);
  auto* choix = new QHBoxLayout;
  // Only the buttons of the chosen mode are created, so code that touches them must test
  // formatUnique_ first, as FormShow and Formats do.
  if (formatUnique) {
    auto* g = new QGroupBox(U("  Format de sortie  "));
    auto* l = new QHBoxLayout(g);
    RBpdf = new QRadioButton("PDF");
    RBhtml = new QRadioButton("HTML");
    RGformatSortie = new QButtonGroup(this);
    RGformatSortie->addButton(RBpdf, 0);
    RGformatSortie->addButton(RBhtml, 1);
    l->addWidget(RBpdf);
    l->addWidget(RBhtml);
    choix->addWidget(g);
  } else {
    auto* g = new QGroupBox(U("   Format de sortie   "));
    auto* l = new QHBoxLayout(g);
    CBtalvo = new QCheckBox("TALVO");
    CBpdf = new QCheckBox("PDF");
    CBxml = new QCheckBox("XML");
    CBhtml = new QCheckBox("HTML");
    for (QCheckBox* c : {CBtalvo, CBpdf, CBxml, CBhtml}) l->addWidget(c);
    choix->addWidget(g);
  }
  auto* gi = new QGroupBox;
  auto* li = new QHBoxLayout(gi);
  li->addWidget(new QLabel(U("Privilégier l'identifiant de la rencontre pour le nom du fichier de sortie")));
  RGnon = new QRadioButton("non");
  RGoui = new QRadioButton("oui");
  RGidentifiant = new QButtonGroup(this);
  RGidentifiant->addButton(RGnon, 0);
  RGidentifiant->addButton(RGoui, 1);
  li->addWidget(RGnon);
  li->addWidget(RGoui);
  choix->addWidget(gi);
  racine_->addLayout(choix);

  grille = new QTableWidget(0, 9);
  grille->setObjectName("grille");
  grille->setHorizontalHeaderLabels({"Sel", "Feuille", formatUnique ? "Dossier" : "",
                                     "Nom du fichier sans extension", formatUnique ? "Extension" : "", "", "",
                                     "", ""});
  // A zero width also hides the column. Columns 5, 6 and 8 (sheet id, "Sel." and lock mark) are
  // hidden in both modes; the folder and extension columns appear only with a single format.
  const int largeurs[] = {
      30, 277, formatUnique ? 100 : 0, formatUnique ? 400 : 600, formatUnique ? 70 : 0, 0, 0, 24, 0};
  for (int c = 0; c < 9; ++c) {
    grille->setColumnWidth(c, largeurs[c]);
    grille->setColumnHidden(c, largeurs[c] == 0);
  }
  grille->verticalHeader()->hide();
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  // Double click is left out of the edit triggers because it marks the line; on the name column it
  // does neither.
  grille->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  racine_->addWidget(grille, 1);
  resize(1100, 560);

  // idClicked answers the user's clicks only, so setting these buttons from code does not call the
  // handler again.
  connect(RGidentifiant, &QButtonGroup::idClicked, this, [this] { RGidentifiantClick(); });
  connect(grille, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    if (c != 3) grilleDblClick(r);
  });
  connect(grille, &QTableWidget::cellChanged, this, [this](int r, int c) {
    // Only the name column is editable, and the row is checked against the list before the text is
    // stored.
    if (c == 3 && r >= 0 && r < static_cast<int>(lignes_.size()))
      lignes_[static_cast<size_t>(r)].nom = NomLigne(r);
  });
}

void FenetreGrilleFeuilles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored; the user's choices must survive it, so only a show asked by the program starts
  // afresh.
  if (!e->spontaneous()) FormShow();
}

void FenetreGrilleFeuilles::FormShow() {
  if (formatUnique_) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared.
    RGformatSortie->setExclusive(false);
    RBpdf->setChecked(false);
    RBhtml->setChecked(false);
    RGformatSortie->setExclusive(true);
  } else {
    for (QCheckBox* c : {CBtalvo, CBpdf, CBxml, CBhtml}) c->setChecked(false);
  }
  // Set before the fill, which reads the identifier choice.
  RGnon->setChecked(true);
  RemplirGrilleFeuilles();
  if (grille->rowCount() > 0) grille->setCurrentCell(0, 1);
}

void FenetreGrilleFeuilles::RemplirGrilleFeuilles() {
  // The lines are replaced as a whole, so indexes or references into the old list are no longer
  // valid.
  lignes_ = ed::RemplirGrilleFeuilles(d_, onglets_, RGoui->isChecked());
  Redessiner();
}

void FenetreGrilleFeuilles::Redessiner() {
  // Filling the cells would otherwise raise cellChanged and write names back into the list during
  // the redraw.
  const QSignalBlocker bloque(grille);
  grille->setRowCount(static_cast<int>(lignes_.size()));
  const int f = Formats();
  const QString dossier =
      formatUnique_ && f != 0 ? QString(ed::DossierFormat(static_cast<ed::FormatSortie>(f))) : "";
  const QString ext =
      formatUnique_ && f != 0 ? QString(ed::ExtensionFormat(static_cast<ed::FormatSortie>(f))) : "";
  for (int r = 0; r < grille->rowCount(); ++r) {
    const ed::LigneGrille& l = lignes_[static_cast<size_t>(r)];
    // In column order, so the positions must match the headers and widths set in the constructor.
    // Column 7 has no text, only the padlock.
    const QString textes[9] = {l.marquee ? QString::fromUtf8("✔") : "",
                               talvo::VersEcran(l.feuille),
                               dossier,
                               talvo::VersEcran(l.nom),
                               ext,
                               QString::number(l.idFeuille),
                               l.marquee ? "Sel." : "",
                               "",
                               l.verrouillee ? "x" : ""};
    for (int c = 0; c < 9; ++c) {
      auto* it = new QTableWidgetItem(textes[c]);
      if (c != 3) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      it->setBackground(l.marquee ? QColor(0, 128, 192) : QColor(204, 222, 238));
      it->setForeground(l.marquee ? Qt::white : Qt::black);
      // the padlock of an unmarked sheet, closed when it is locked
      if (c == 7 && !l.marquee)
        it->setData(Qt::DecorationRole, l.verrouillee ? talvo::CadenasFerme() : talvo::CadenasOuvert());
      // The table owns its items and deletes the one being replaced, so no pointer to a cell may
      // be kept across a redraw.
      grille->setItem(r, c, it);
    }
  }
}

// The chosen formats as combined flags, 0 when none is chosen. With a single format the result is
// one flag, never a combination.
int FenetreGrilleFeuilles::Formats() const {
  if (formatUnique_) return RBpdf->isChecked() ? ed::FormatPDF : RBhtml->isChecked() ? ed::FormatHTML : 0;
  return (CBtalvo->isChecked() ? ed::FormatZVQ : 0) | (CBpdf->isChecked() ? ed::FormatPDF : 0) |
         (CBxml->isChecked() ? ed::FormatXML : 0) | (CBhtml->isChecked() ? ed::FormatHTML : 0);
}

void FenetreGrilleFeuilles::RGidentifiantClick() {
  // Without a format the choice falls back to "non" before the warning, and the refill below then
  // uses that value.
  if (Formats() == 0) {
    RGnon->setChecked(true);
    d_.Messages.Avertir(cp(sansFormat_));
  }
  RemplirGrilleFeuilles();
}

// Reads the name from the cell and converts it to the stored encoding; a cell without an item
// gives an empty name.
std::string FenetreGrilleFeuilles::NomLigne(int ligne) const {
  const QTableWidgetItem* it = grille->item(ligne, 3);
  return it ? talvo::Stocke(it->text()) : std::string();
}

void FenetreGrilleFeuilles::grilleDblClick(int ligne) {
  if (ligne < 0 || ligne >= static_cast<int>(lignes_.size())) return;
  // BasculerMarque receives whether a format and an identifier choice are set, and the grid is
  // redrawn only when it returns true. checkedId is -1 while neither button is checked.
  if (ed::BasculerMarque(d_, lignes_[static_cast<size_t>(ligne)], Formats() != 0,
                         RGidentifiant->checkedId() >= 0))
    Redessiner();
}

// Also true for an empty list.
bool FenetreGrilleFeuilles::AucuneMarque() const {
  for (const auto& l : lignes_)
    if (l.marquee) return false;
  return true;
}
