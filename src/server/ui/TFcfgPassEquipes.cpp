/*
 * A dialog lists a club's teams with their passes and lets the user edit them in memory before an
 * explicit save. It opens on the help text; leaving the help fills lignes through
 * talvo::ChargerEquipesClub and swaps the text for the grid. ModelePassEquipes holds a reference
 * to that same vector, so every handler that changes lignes ends with Actualiser() to make the
 * grid read it again. The caller must set numeroClub before the first search, because loading,
 * saving and destroying all use it.
 */
#include "server/ui/TFcfgPassEquipes.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/TFsaisiePassEquipe.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// The index is the model's column. kLargeurs, Cellule, columnCount() and the masking test in
// data() all rely on this order, so a column that is added or moved must change in all of them.
constexpr const char* kTitres[8] = {"Epreuve", "Division", "Equipe",       "ID poule",
                                    "ID div.", "ID équ.",  "Mot de passe", "Pass équipe"};
constexpr int kLargeurs[8] = {250, 200, 200, 60, 60, 60, 200, 200};

// Column 6, "Mot de passe", is nouveau, the user's own word, and column 7, "Pass équipe", is
// ancien. The default branch serves column 7, so a caller must stay within 0 to 7.
const std::string& Cellule(const talvo::LignePassEquipe& l, int colonne) {
  switch (colonne) {
    case 0:
      return l.epreuve;
    case 1:
      return l.division;
    case 2:
      return l.equipe;
    case 3:
      return l.idPoule;
    case 4:
      return l.idDivision;
    case 5:
      return l.idEquipe;
    case 6:
      return l.nouveau;
    default:
      return l.ancien;
  }
}

constexpr char kAide[] =
    "<p><b>Les pass équipes</b></p>"
    "<p>Les pass équipes donnés par le serveur ZUNO sont difficiles à retenir : vous pouvez les remplacer, "
    "sur cet "
    "ordinateur, par des mots plus simples. Un même mot peut servir à plusieurs équipes.</p>"
    "<p>La recherche des équipes du club sur le serveur peut prendre un moment : attendez le message de "
    "fin.</p>"
    "<p>Ne mettez pas le caractère « # » dans un mot de passe ; tenez-vous aux lettres et aux chiffres.</p>"
    "<p>La configuration vaut pour cet ordinateur et pour ce club seulement. Pour l'utiliser sur un autre "
    "ordinateur, copiez le fichier du club (PassEquipes suivi du n° de club) du dossier TALVOconfig.</p>"
    "<p>Les mots de passe sont enregistrés brouillés, dans un fichier lisible par vous seul.</p>"
    "<p>Le nouveau mot se tape partout où le pass équipe est demandé.</p>"
    "<p>Sauvegardez la configuration avant de quitter la fenêtre.</p>"
    "<p>Pour fermer cette aide, cliquez sur « Fermer l'aide ».</p>";

}  // namespace

// The row test comes before the access to lignes_, and a role without a value of its own returns
// an empty QVariant, which leaves the view to its default.
QVariant ModelePassEquipes::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  if (role == Qt::BackgroundRole) return QColor::fromRgb(0xCCDDEE);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const std::string& t = Cellule(lignes_[static_cast<size_t>(i.row())], i.column());
  // Only the two pass columns are masked. The mask is eight stars whatever the length of the word,
  // so the length does not show, while an empty pass stays blank and the user still sees which
  // teams have none.
  if (i.column() >= 6 && !reveler && !t.empty()) return QString("********");
  return VersEcran(t);
}

QVariant ModelePassEquipes::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= 8) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kTitres[section]);
  return {};
}

// Builds the help text and the grid in the same layout; GrilleVisible() later decides which one is
// seen. The widgets have this dialog as parent or ancestor, so Qt deletes them with it.
TFcfgPassEquipes::TFcfgPassEquipes(TDATA& d, talvo::ClientZuno& client, std::string cleBrouillage,
                                   QWidget* parent)
    : QDialog(parent), d_(d), client_(client), cle_(std::move(cleBrouillage)) {
  setObjectName("TFcfgPassEquipes");
  setWindowTitle(QString::fromUtf8("Configuration des pass équipes"));
  // CustomizeWindowHint drops the default title bar buttons and leaves just the title, so the way
  // out by mouse is BTNfermer.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  auto* v = new QVBoxLayout(this);
  v->addWidget(
      talvo::Bandeau(this,
                     "Attendez le message de fin de la recherche des éléments puis\npour configurer le pass "
                     "équipe, double cliquez sur cette équipe.",
                     0xFDB827));
  auto* barre = new QWidget(this);
  talvo::Fond(barre, 0x00699B);
  auto* h = new QHBoxLayout(barre);
  BTNaide = talvo::BoutonServeur(barre, "BTNaide", "Fermer l'aide");
  BTNdetruire = talvo::BoutonServeur(barre, "BTNdetruire", "Détruire",
                                     "détruire le fichier de configuration des pass'équipes");
  BTNrecherche = talvo::BoutonServeur(barre, "BTNrecherche", "Rechercher", "lancer la recherche des équipes");
  BTNautre = talvo::BoutonServeur(barre, "BTNautre", "Autre équipe",
                                  "une équipe que la liste ne montre pas (voir la documentation de TALVO)");
  BTNsauver = talvo::BoutonServeur(barre, "BTNsauver", "Sauvegarder", "Sauvegarder cette configuration");
  BTNfermer = talvo::BoutonServeur(barre, "BTNfermer", "Fermer", "Fermer la fenêtre");
  CBreveler = new QCheckBox("afficher les mots de passe", barre);
  CBreveler->setObjectName("CBreveler");
  CBreveler->setStyleSheet("color: white;");
  // The element type is spelled out because the list mixes QPushButton and QCheckBox pointers,
  // from which the compiler cannot deduce a common type.
  for (QWidget* w : std::initializer_list<QWidget*>{BTNaide, BTNdetruire, BTNrecherche, BTNautre, BTNsauver,
                                                    BTNfermer, CBreveler})
    h->addWidget(w);
  v->addWidget(barre);
  aide = new QTextBrowser(this);
  aide->setObjectName("aide");
  aide->setHtml(QString::fromUtf8(kAide));
  v->addWidget(aide, 1);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  // The model works on the dialog's own lignes and not on a copy, so edits need no transfer, only
  // a reset of the view.
  modele_ = new ModelePassEquipes(lignes, this);
  grille->setModel(modele_);
  grille->verticalHeader()->hide();
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->horizontalHeader()->setStyleSheet(
      "QHeaderView::section { background: #0080C0; color: white; font-weight: bold; font-size: 10pt; }");
  // The widths come after setModel(), since the header has no sections to resize until the model
  // supplies its eight columns.
  for (int c = 0; c < 8; ++c) grille->setColumnWidth(c, kLargeurs[c]);
  v->addWidget(grille, 1);
  resize(1100, 600);
  connect(BTNaide, &QPushButton::clicked, this, [this] { BTNaideClick(); });
  connect(BTNrecherche, &QPushButton::clicked, this, [this] { ChargerEquipesClub(); });
  connect(BTNautre, &QPushButton::clicked, this, [this] { BTNautreClick(); });
  connect(BTNsauver, &QPushButton::clicked, this, [this] { BTNsauverClick(); });
  connect(BTNdetruire, &QPushButton::clicked, this, [this] { BTNdetruireClick(); });
  // Closing does not save: edits made since the last "Sauvegarder" are dropped with the window.
  connect(BTNfermer, &QPushButton::clicked, this, [this] { accept(); });
  // The cell texts change without any change in lignes, so the model is reset to make the view ask
  // for them again.
  connect(CBreveler, &QCheckBox::toggled, this, [this](bool r) {
    modele_->reveler = r;
    modele_->Actualiser();
  });
  connect(grille, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { grilleDblClick(i.row()); });
}

// Switches between the two pages: with v false the help and BTNaide show, with v true the grid and
// the other five buttons. CBreveler is on both pages.
void TFcfgPassEquipes::GrilleVisible(bool v) {
  aide->setVisible(!v);
  grille->setVisible(v);
  BTNaide->setVisible(!v);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BTNdetruire, BTNrecherche, BTNautre, BTNsauver, BTNfermer})
    w->setVisible(v);
}

// Each showing starts again from the help with the passes masked. Unticking CBreveler emits
// toggled only if it was ticked, and that signal is what resets reveler in the model.
void TFcfgPassEquipes::showEvent(QShowEvent* e) {
  GrilleVisible(false);
  CBreveler->setChecked(false);
  QDialog::showEvent(e);
}

// Closing the help starts the first search at once, so the grid never appears without a load
// having been run.
void TFcfgPassEquipes::BTNaideClick() { ChargerEquipesClub(); }

void TFcfgPassEquipes::ChargerEquipesClub() {
  GrilleVisible(true);
  // The override cursor is a stack in Qt: each set needs its restore, or the wait cursor would
  // stay on the whole application.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  talvo::ChargerEquipesClub(d_, client_, numeroClub, cle_, lignes);
  QApplication::restoreOverrideCursor();
  modele_->Actualiser();
}

// Tests set montrerSaisie to fill in the fields and return a tag without opening a modal window;
// otherwise the tag is the result of exec().
int TFcfgPassEquipes::Saisir(TFsaisiePassEquipe& s) {
  if (montrerSaisie) return montrerSaisie(s);
  return s.exec();
}

// Opens the entry window on a copy of the row's values, so the row is untouched until the tag is
// known: -1 empties both passes, 1 takes over the two typed ones, and another value changes
// nothing. The identifiers and the team name are never written back.
void TFcfgPassEquipes::grilleDblClick(int ligne) {
  if (ligne < 0 || ligne >= static_cast<int>(lignes.size())) return;
  talvo::LignePassEquipe& l = lignes[static_cast<size_t>(ligne)];
  // A row needs a pool and a division number above 0 to be edited here; with "0" in either one the
  // double click does nothing.
  if (ExtraireEntierSur(l.idPoule, 1, 0) <= 0 || ExtraireEntierSur(l.idDivision, 1, 0) <= 0) return;
  TFsaisiePassEquipe s(d_, this);
  s.EidDivision->setText(VersEcran(l.idDivision));
  s.EidPoule->setText(VersEcran(l.idPoule));
  s.ElibelleEquipe->setText(VersEcran(l.equipe));
  s.EidEquipe->setText(VersEcran(l.idEquipe));
  s.EpassEquipe->setText(VersEcran(l.ancien));
  s.EnewPassEquipe->setText(VersEcran(l.nouveau));
  s.Tag = 1;
  const int tag = Saisir(s);
  if (tag == -1) {
    l.nouveau.clear();
    l.ancien.clear();
  } else if (tag == 1) {
    l.ancien = Stocke(s.EpassEquipe->text());
    l.nouveau = Stocke(s.EnewPassEquipe->text());
  }
  modele_->Actualiser();
}

// Differs from a double click in that the team's identifier is typed by the user too, so tag 1
// stores three fields and tag -1 clears three.
void TFcfgPassEquipes::BTNautreClick() {
  lignes.emplace_back();
  TFsaisiePassEquipe s(d_, this);
  s.Tag = 2;
  const int tag = Saisir(s);
  // The reference is taken after emplace_back(), which may move the vector's elements and would
  // invalidate an earlier one.
  talvo::LignePassEquipe& l = lignes.back();
  if (tag == -1) {
    l.idEquipe.clear();
    l.nouveau.clear();
    l.ancien.clear();
  } else if (tag == 1) {
    l.idEquipe = Stocke(s.EidEquipe->text());
    l.ancien = Stocke(s.EpassEquipe->text());
    l.nouveau = Stocke(s.EnewPassEquipe->text());
  }
  modele_->Actualiser();
}

void TFcfgPassEquipes::BTNsauverClick() { talvo::EnregistrerPassEquipes(d_, numeroClub, cle_, lignes); }

void TFcfgPassEquipes::BTNdetruireClick() {
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.text = cp("Confirmez-vous vouloir détruire le fichier des pass'équipes?");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  // An answer other than Yes leaves the file and the list as they are.
  if (d_.Messages.Show(m) != talvo::MsgButton::Yes) return;
  talvo::DetruirePassEquipes(d_, numeroClub, lignes);
  modele_->Actualiser();
}
