/*
 * Lists the sheets of the binder, lets the user tick them and sends the ticked ones to the server.
 * The vector lignes is the single state: the dialog fills and changes it, and ModeleRemontee reads
 * it by reference to produce text, colours and icons. The model doesn't notice changes, so each
 * operation on lignes ends with Actualiser(). Filling and export run synchronously and repaint
 * through callbacks.
 */
#include "server/ui/TFselectionResultatsAremonter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tdata.h"
#include "platform/ui/cadenas.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

using talvo::VersEcran;

namespace {

// The position is the column number used in Texte, data and kLargeurs, so a column moved here must
// move in all of them. Empty titles belong to the padlock column 2 and to the hidden columns.
constexpr const char* kTitres[16] = {"Sel",
                                     "Feuille",
                                     "",
                                     "Signée",
                                     "",
                                     "identifiant",
                                     "Saisie",
                                     "N° club recevant",
                                     "N° club visiteur",
                                     "Certificat",
                                     "",
                                     "",
                                     "Orga",
                                     "",
                                     "résultats",
                                     "PDF"};
// A width of 0 marks a hidden column; the constructor hides 4, 10, 11 and 13 on that basis.
constexpr int kLargeurs[16] = {30, 277, 22, 50, 0, 80, 50, 85, 85, 70, 0, 0, 50, 0, 60, 50};

}  // namespace

// Raw text of a cell, before data() swaps some of it for symbols. Hidden columns have their text
// here too, while 0 and 2 fall to the default because they show only a mark or an icon.
std::string ModeleRemontee::Texte(const talvo::LigneRemontee& l, int c) {
  switch (c) {
    case 1:
      return l.feuille;
    case 3:
      return l.signee;
    case 4:
      return l.sel.refus;
    case 5:
      return std::to_string(l.idRencontre);
    case 6:
      return l.saisie;
    case 7:
      return l.clubRecevant;
    case 8:
      return l.clubVisiteur;
    case 9:
      return l.sel.certifiee;
    case 10:
      return l.sel.certificat;
    case 11:
      return l.sel.selection;
    case 12:
      return l.orga;
    case 13:
      return l.sel.bloquee;
    case 14:
      return l.resultats;
    case 15:
      return l.pdf;
    default:
      return {};
  }
}

QVariant ModeleRemontee::data(const QModelIndex& i, int role) const {
  // The row is tested against the current size because lignes can be replaced between two model
  // resets.
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const talvo::LigneRemontee& l = lignes_[static_cast<size_t>(i.row())];
  const int c = i.column();
  const std::string t = Texte(l, c);
  if (role == Qt::DisplayRole) {
    // A ticked row shows the tick even if it is also refused; the "x" appears only on a refused
    // row that isn't ticked.
    if (c == 0) return l.Selectionnee() ? QString::fromUtf8("✔") : l.Refusee() ? QString("x") : QString();
    if (c == 2) return QString();
    // Any entry state other than exactly "ok" is reduced to the warning sign, so the detail has to
    // be read through Texte.
    if (c == 6 && t != "ok") return QString::fromUtf8("⚠");
    return VersEcran(t);
  }
  if (role == Qt::DecorationRole && c == 2 && l.sel.bloquee == "*") return talvo::CadenasFerme();
  if (role == Qt::TextAlignmentRole)
    return c == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
  if (role == Qt::ForegroundRole) return QColor(c == 0 && l.Selectionnee() ? Qt::white : Qt::black);
  if (role == Qt::BackgroundRole) {
    // Starts from the window's own background, then the test for the column may replace it. Green
    // stands for done and pink for lacking: a match id of 0 gives pink, 1234 gives green. The
    // comparisons are case-sensitive, with "oui" in column 3 and "OUI" in column 9.
    uint32_t fond = 0xCCDDEE;
    if (c == 0 && l.Selectionnee()) fond = 0x0080C0;
    // Three known states have their colour, orange being "inc."; an unknown text keeps the plain
    // background and so doesn't pass for a "non".
    if (c == 3) fond = t == "non" ? 0xFFCCFF : t == "inc." ? 0xFF9933 : t == "oui" ? 0x99CC66 : 0xCCDDEE;
    if (c == 5) fond = l.idRencontre <= 0 ? 0xFFCCFF : 0x99CC66;
    if (c == 9) fond = t == "OUI" ? 0x99CC66 : 0xFFCCFF;
    if (c == 14 || c == 15) fond = t == "ok" ? 0x99CC66 : 0xFFCCFF;
    // fromRgb ignores the alpha byte, so these six-digit values, whose top byte is 0, still come
    // out opaque.
    return QColor::fromRgb(fond);
  }
  return {};
}

QVariant ModeleRemontee::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= 16) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kTitres[section]);
  // Column 2 has an empty title, so the padlock alone heads it.
  if (role == Qt::DecorationRole && section == 2) return talvo::CadenasFerme();
  return {};
}

TFselectionResultatsAremonter::TFselectionResultatsAremonter(TDATA& d, talvo::ClientZuno& client,
                                                             talvo::EtatConnexion& connexion, QWidget* parent)
    : QDialog(parent), d_(d), client_(client), connexion_(connexion) {
  setObjectName("TFselectionResultatsAremonter");
  setWindowTitle(QString::fromUtf8("Sélection des feuilles à remonter"));
  // The title bar gets no close button; the window is left by Fermer or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setStyleSheet("QToolBar { background: rgb(0, 105, 155); border: none; }");
  BTNtoutCocher = talvo::OutilBarre(barre, "BTNtoutCocher", "Tout cocher", "Tout cocher");
  BTNtoutDecocher = talvo::OutilBarre(barre, "BTNtoutDecocher", "Tout décocher", "Tout décocher");
  BTNinverserSelection =
      talvo::OutilBarre(barre, "BTNinverserSelection", "Inverser", "Inverser la sélection");
  BTNexport =
      talvo::OutilBarre(barre, "BTNexport", "Exporter", "exporter les résultats des feuilles sélectionnées");
  BTNfermer = talvo::OutilBarre(barre, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  v->addWidget(barre);
  for (const char* t : {"Sélectionnez les feuilles (double clic) puis exportez les résultats sur ZUNO ",
                        "Le pass équipe ne permet de remonter que les résultats de l'équipe correspondante",
                        "En cas d'équipe exempte, saisissez votre composition d'équipe (brûlages), signez, "
                        "bloquez la feuille "
                        "pour pouvoir récupérer le certificat"})
    v->addWidget(talvo::Bandeau(this, t, 0xFDB827));
  PNinfo = new QLabel(this);
  PNinfo->setObjectName("PNinfo");
  PNinfo->setStyleSheet("QLabel { color: #804040; font-weight: bold; }");
  v->addWidget(PNinfo);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  // The model keeps a reference to lignes, so the vector may be refilled in place without giving
  // the view a new model.
  modele_ = new ModeleRemontee(lignes, this);
  grille->setModel(modele_);
  grille->verticalHeader()->hide();
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->horizontalHeader()->setStyleSheet(
      "QHeaderView::section { background: #0080C0; color: white; font-weight: bold; }");
  // the bold titles are read whole
  QFont gras = grille->horizontalHeader()->font();
  gras.setBold(true);
  const QFontMetrics titres(gras);
  for (int c = 0; c < 16; ++c) {
    // The larger of the table width and the title plus 12 pixels wins: a title 90 pixels wide over
    // a column of 85 gives 102.
    grille->setColumnWidth(
        c, std::max(kLargeurs[c], titres.horizontalAdvance(QString::fromUtf8(kTitres[c])) + 12));
    grille->setColumnHidden(c, kLargeurs[c] == 0);
  }
  v->addWidget(grille, 1);
  resize(1100, 520);
  connect(grille, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { grilleDblClick(i.row()); });
  // The mode is 1 to tick all, 0 to untick all and -1 to invert. The lambda is local to the
  // constructor, so the three connections capture it by copy; a reference would dangle at the
  // first click.
  auto cocher = [this](int mode) {
    talvo::CocherLignes(lignes, mode);
    modele_->Actualiser();
  };
  connect(BTNtoutCocher, &QToolButton::clicked, this, [cocher] { cocher(1); });
  connect(BTNtoutDecocher, &QToolButton::clicked, this, [cocher] { cocher(0); });
  connect(BTNinverserSelection, &QToolButton::clicked, this, [cocher] { cocher(-1); });
  connect(BTNexport, &QToolButton::clicked, this, &TFselectionResultatsAremonter::BTNexportClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
}

// The list is rebuilt on each showing, so ticks left from an earlier showing are lost.
void TFselectionResultatsAremonter::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  RemplirGrilleRemontee();
}

void TFselectionResultatsAremonter::RemplirGrilleRemontee() {
  // A copy receives the window's own callback, so the caller's hotes stay as given and can serve
  // the next fill or export.
  talvo::HotesRemontee h = hotes;
  auto repeindre = [this] {
    modele_->Actualiser();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  h.info = [this](const std::string& t) { PNinfo->setText(VersEcran(t)); };
  lignes = talvo::RemplirGrilleRemontee(d_, nombreOnglets, h);
  repeindre();
  // The current cell is set after the repaint because a model reset clears it. Column 1 is the
  // sheet name; an empty list has no cell to select.
  if (!lignes.empty()) grille->setCurrentIndex(modele_->index(0, 1));
}

void TFselectionResultatsAremonter::grilleDblClick(int ligne) {
  // Guards the direct indexing of lignes below, negative rows included.
  if (ligne < 0 || ligne >= static_cast<int>(lignes.size())) return;
  talvo::BasculerLigne(d_, lignes[static_cast<size_t>(ligne)]);
  modele_->Actualiser();
}

// Exports from lignes itself with the caller's callbacks, two of which are replaced: info writes
// to PNinfo and rafraichir repaints the grid. The last Actualiser() shows the final state even if
// rafraichir was not called at the end.
void TFselectionResultatsAremonter::BTNexportClick() {
  talvo::HotesRemontee h = hotes;
  h.info = [this](const std::string& t) { PNinfo->setText(VersEcran(t)); };
  h.rafraichir = [this] {
    modele_->Actualiser();
    // User input is held back during the repaint, so a double click or a tick button can't change
    // lignes in the middle of the export.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  talvo::ExporterLignes(d_, client_, connexion_, passEquipe, cleBrouillage, lignes, h);
  modele_->Actualiser();
}
