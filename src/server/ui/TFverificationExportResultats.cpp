/*
 * Shows the results of a match or the ranking of its pool as read from the server, and saves them
 * to a file. The two reading buttons fill the shared verification structure, which the table model
 * reads in place, so each change to it must be followed by Actualiser. Its mode, "R" for the match
 * and otherwise the pool, decides the colours, the alignment and the column widths. The Excel
 * button writes the grid held in memory, while the XML button obtains its text through the client.
 */
#include "server/ui/TFverificationExportResultats.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;
using talvo::VersEcran;

namespace {

// An extension given when the name has none.
std::filesystem::path AvecExtension(std::filesystem::path p, const char* ext) {
  // A name typed with another extension is kept: "tableau" becomes "tableau.xls", but
  // "tableau.txt" stays as it is.
  if (!p.has_extension()) p.replace_extension(ext);
  return p;
}
}  // namespace

// Computes each cell's text and look on demand from the shared grid. In mode "R" the fifth value
// of a row is its kind, "T" for a heading and "J" for a second style; in the other mode only row 0
// is a heading.
QVariant ModeleVerification::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const auto& ligne = v_.grille[static_cast<size_t>(i.row())];
  const int c = i.column();
  // Rows may hold fewer values than the six columns announced by the model; a missing value, or a
  // missing kind, is read as empty text.
  const std::string t = c < static_cast<int>(ligne.size()) ? ligne[static_cast<size_t>(c)] : std::string();
  const std::string genre = ligne.size() > 4 ? ligne[4] : std::string();
  const bool R = v_.mode == "R";
  // In a match, filled cells outside the headings are indented by three spaces; empty ones stay
  // empty.
  if (role == Qt::DisplayRole)
    return (R && genre != "T" && !t.empty() ? QString("   ") : QString()) + VersEcran(t);
  if (role == Qt::FontRole) {
    QFont f;
    f.setPointSize(11);
    f.setBold(R ? genre == "T" : i.row() == 0);
    return f;
  }
  const bool entete = R ? genre == "T" : i.row() == 0;
  if (role == Qt::ForegroundRole) return QColor(entete ? Qt::white : Qt::black);
  if (role == Qt::BackgroundRole) {
    // Match headings are blue except columns 1 and 2, which are red. Rows of neither special kind,
    // in both modes, fall through to the yellow at the end.
    if (R && genre == "T") return QColor::fromRgb(c == 1 || c == 2 ? 0xFF0000 : 0x0080C0);
    if (R && genre == "J") return QColor::fromRgb(0xCCDDEE);
    if (!R && i.row() == 0) return QColor::fromRgb(0x0080C0);
    return QColor::fromRgb(0xFFCC00);
  }
  if (role == Qt::TextAlignmentRole)
    return R && genre != "T" && (c == 0 || c == 3) ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                   : int(Qt::AlignCenter);
  return {};
}

TFverificationExportResultats::TFverificationExportResultats(TDATA& d, talvo::ClientZuno& client,
                                                             QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFverificationExportResultats");
  setWindowTitle(
      QString::fromUtf8("Verification de la remontée des résultats vers ZUNO de la feuille active "));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setStyleSheet("QToolBar { background: rgb(0, 105, 155); border: none; }");
  BTNrencontre = talvo::OutilBarre(barre, "BTNrencontre", "Rencontre", "Voir les résultats de la rencontre");
  BTNpoule = talvo::OutilBarre(barre, "BTNpoule", "Poule", "Voir les résultats de la poule");
  BTNexcel = talvo::OutilBarre(barre, "BTNexcel", "Excel", "Exporter le tableau au format Excel");
  BTNxml = talvo::OutilBarre(barre, "BTNxml", "XML", "Exporter le tableau au format XML");
  BTNfermer = talvo::OutilBarre(barre, "BTNfermer", "Fermer", "Fermer la fenêtre");
  v->addWidget(barre);
  PN = talvo::Bandeau(
      this,
      "Les valeurs affichées sont lues directement sur ZUNO. Cliquez sur le bouton correspondant :\n"
      "R : résultats de la rencontre /  P : classement de la poule /  F : feuille au format PDF",
      0xFDB827);
  PN->setObjectName("PN");
  v->addWidget(PN);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  // The model keeps a reference to the verification member, not a copy, so that member must be
  // assigned to in place and outlive the model's use.
  modele_ = new ModeleVerification(verification, this);
  grille->setModel(modele_);
  grille->horizontalHeader()->hide();
  grille->verticalHeader()->hide();
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setStyleSheet("QTableView { background: #CCDDEE; }");
  v->addWidget(grille, 1);
  resize(900, 600);
  connect(BTNrencontre, &QToolButton::clicked, this, &TFverificationExportResultats::BTNrencontreClick);
  connect(BTNpoule, &QToolButton::clicked, this, &TFverificationExportResultats::BTNpouleClick);
  connect(BTNexcel, &QToolButton::clicked, this, &TFverificationExportResultats::BTNexcelClick);
  connect(BTNxml, &QToolButton::clicked, this, &TFverificationExportResultats::BTNxmlClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
}

void TFverificationExportResultats::DefinirLegendePanneau(const std::string& texte) {
  PN->setText(VersEcran(texte));
}

// Tag must be set before showing: only 3 brings up the grid and its four buttons, and any other
// value leaves the banner and the closing button.
void TFverificationExportResultats::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  verification = {};
  // The row count is read live from the grid just emptied, so the view has to be told to drop the
  // rows it knew.
  modele_->Actualiser();
  const bool boutons = Tag == 3;
  for (QToolButton* b : {BTNrencontre, BTNpoule, BTNexcel, BTNxml}) b->setVisible(boutons);
  grille->setVisible(boutons);
}

void TFverificationExportResultats::hideEvent(QHideEvent* e) {
  // An empty mode marks that nothing has been read, which BTNxmlClick tests before exporting.
  verification.mode.clear();
  QDialog::hideEvent(e);
}

// Applies the widths for the current mode, so it has to run after the reading that sets it. A
// width of 0 hides the column: in a match that is column 4, the row kind, used by data() but not
// meant for display. The hidden flag is set both ways, so column 5, hidden for a pool, comes back
// for a match.
void TFverificationExportResultats::Largeurs() {
  static const int R[6] = {250, 100, 100, 250, 0, 100}, P[6] = {50, 250, 50, 50, 0, 0};
  const int* l = verification.mode == "R" ? R : P;
  for (int c = 0; c < 6; ++c) {
    grille->setColumnWidth(c, l[c]);
    grille->setColumnHidden(c, l[c] == 0);
  }
}

void TFverificationExportResultats::BTNrencontreClick() {
  // The busy cursor is switched on and off around the reading, so an early return added between
  // the two calls would leave it on.
  talvo::CurseurOccupe(true);
  talvo::VoirResultatsRencontre(d_, client_, verification);
  talvo::CurseurOccupe(false);
  modele_->Actualiser();
  Largeurs();
}

void TFverificationExportResultats::BTNpouleClick() {
  talvo::VoirResultatsPoule(d_, client_, verification);
  modele_->Actualiser();
  Largeurs();
}

void TFverificationExportResultats::BTNexcelClick() {
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde du tableau"),
                                            d_.Racine / "TALVOexcel", "Tableau Excel|*.xls");
  // The question about overwriting is asked on the completed name, the same one written below;
  // asking on the raw name could miss an existing "tableau.xls".
  if (!f || !talvo::AccepterEcrasement(d_.Messages, AvecExtension(*f, ".xls"))) return;
  const talvo::Status s = talvo::EcrireFichierAtomique(AvecExtension(*f, ".xls"),
                                                       talvo::OctetsGrilleXLS(verification.grille, true));
  if (!s) {
    d_.Messages.Erreur(cp("Le tableau n'a pas été sauvegardé\r") + s.message);
    return;
  }
  d_.Messages.Informer(cp("Le tableau a été sauvegardé"));
}

void TFverificationExportResultats::BTNxmlClick() {
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde du tableau"),
                                            d_.Racine / "TALVOxml", "Tableau Xml|*.xml");
  // Giving up the file choice, having no reading to export or refusing to overwrite all end here,
  // before the export text is requested.
  if (!f || verification.mode.empty() || !talvo::AccepterEcrasement(d_.Messages, AvecExtension(*f, ".xml")))
    return;
  const std::string texte = talvo::TexteExportXML(d_, client_, verification);
  // An empty text means there is nothing to save, so no file is created or replaced and the
  // success message is not shown.
  if (texte.empty()) return;
  const talvo::Status s = talvo::EcrireFichierAtomique(AvecExtension(*f, ".xml"), texte);
  if (!s) {
    d_.Messages.Erreur(cp("Le tableau n'a pas été sauvegardé\r") + s.message);
    return;
  }
  d_.Messages.Informer(cp("Le tableau a été sauvegardé"));
}
