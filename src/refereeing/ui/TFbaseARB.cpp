/*
 * Shows the base of referees in a sortable, filterable table and lets the user fill, update, empty
 * or export it, or pick one entry. Actions that change the base end in ChargerBaseArbitres, which
 * reloads it from storage and returns to selection 7. AppliquerSelection then filters the rows and
 * hands them to the model, which owns the displayed copy and sorts it in place. A double-click
 * puts the chosen ID_ARB_JA in Tag and closes the window.
 */
#include "refereeing/ui/TFbaseARB.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "bases/carnet_contacts.h"
#include "core/fichiers.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"

namespace fs = std::filesystem;
using talvo::LigneBaseArbitre;
using talvo::VersEcran;

namespace {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// Maps table columns 1 to 8 to the stored fields, so column 3 reads c[2], the NOM. Column 0 is the
// numeric ID and must be handled by the caller, as there is no range check. The result refers into
// l and lives no longer than it does.
const std::string& Texte(const LigneBaseArbitre& l, int colonne) {
  const std::string* c[] = {&l.ORGANISME, &l.NUMEROLICENCE, &l.NOM,       &l.PRENOM, &l.ARB,
                            &l.JA,        &l.CLUBCOURT,     &l.NUMEROCLUB};
  return *c[colonne - 1];
}

}  // namespace

// Forgetting the sorted column along with the old rows makes the next header click sort ascending,
// whichever column it falls on.
void ModeleBaseArbitres::Definir(std::vector<LigneBaseArbitre> lignes) {
  beginResetModel();
  lignes_ = std::move(lignes);
  colonneTriee_ = -1;
  decroissant_ = false;
  endResetModel();
}

int ModeleBaseArbitres::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(lignes_.size()); }
int ModeleBaseArbitres::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 9; }

QVariant ModeleBaseArbitres::data(const QModelIndex& i, int role) const {
  if (role != Qt::DisplayRole || !i.isValid() || size_t(i.row()) >= lignes_.size()) return {};
  const LigneBaseArbitre& l = lignes_[size_t(i.row())];
  if (i.column() == 0) return l.ID_ARB_JA;
  // Names are formatted for display only; sorting and export work on the stored fields.
  if (i.column() == 3) return VersEcran(NomPersonneAffiche(l.NOM));
  if (i.column() == 4) return VersEcran(PrenomAffiche(l.PRENOM));
  return VersEcran(Texte(l, i.column()));
}

QVariant ModeleBaseArbitres::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* t[] = {"",         "organisme", "licence", "nom",     "prénom",
                            "arb ZUNO", "ja ZUNO",   "club",    "n° club "};
  return section >= 0 && section < 9 ? Utf8(t[section]) : QVariant();
}

// Sorts the rows themselves, so a row number from the view indexes Lignes() directly. A second
// click on the same column reverses the order: clicking 3, 3, then 2 gives ascending, descending,
// ascending. Column 0 is not sortable.
void ModeleBaseArbitres::Trier(int colonne) {
  if (colonne <= 0 || colonne > 8) return;
  decroissant_ = colonne == colonneTriee_ ? !decroissant_ : false;
  colonneTriee_ = colonne;
  beginResetModel();
  // Appending the name and first name orders rows that share the same value, for example the
  // members of one club.
  auto cle = [colonne](const LigneBaseArbitre& l) { return Texte(l, colonne) + l.NOM + l.PRENOM; };
  std::stable_sort(lignes_.begin(), lignes_.end(), [&](const LigneBaseArbitre& a, const LigneBaseArbitre& b) {
    // The organisation column compares the integer extracted from the text, so 9 comes before 10,
    // which a text comparison would reverse. Equal numbers keep their previous order, thanks to
    // the stable sort.
    if (colonne == 1) {
      const int na = ExtraireEntierSur(a.ORGANISME, 1, 0), nb = ExtraireEntierSur(b.ORGANISME, 1, 0);
      return decroissant_ ? nb < na : na < nb;
    }
    // Descending order swaps the operands instead of negating the result: equal rows must compare
    // false both ways, as std::stable_sort requires.
    return decroissant_ ? cle(b) < cle(a) : cle(a) < cle(b);
  });
  endResetModel();
}

TFbaseARB::TFbaseARB(TDATA& d, ContexteRecherche recherche, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      d_(d),
      recherche_(recherche) {
  setObjectName("TFbaseARB");
  setWindowTitle(Utf8("Base des JA et arbitres"));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  barre->addWidget(new QLabel(Utf8("code Comité"), this));
  EcodeOrga = new QLineEdit(this);
  EcodeOrga->setObjectName("EcodeOrga");
  EcodeOrga->setMaxLength(3);
  EcodeOrga->setMaximumWidth(50);
  // textEdited fires for user input only, so the setText call here does not trigger the handler
  // again.
  connect(EcodeOrga, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) EcodeOrga->setText(t.toUpper());
  });
  barre->addWidget(EcodeOrga);
  auto bouton = [&](const char* nom, const char* aide, const char* texte) {
    auto* b = new QToolButton(this);
    b->setObjectName(nom);
    b->setToolTip(Utf8(aide));
    b->setText(Utf8(texte));
    barre->addWidget(b);
    return b;
  };
  BTNconstruire = bouton("BTNconstruire", "Construire la base", "Construire la base");
  BTNconstruire->setPopupMode(QToolButton::InstantPopup);
  PMconstruire = new QMenu(BTNconstruire);
  PMconstruire->addAction(Utf8("Charger les JA et arbitres d'un Comité (ZUNO)"), this,
                          &TFbaseARB::ConstruireComite);
  PMconstruire->addAction(Utf8("Charger les JA et arbitres à partir d'un fichier Excel  \r\n(une seule "
                               "colonne avec les n° de licence)"),
                          this, &TFbaseARB::ConstruireExcel);
  PMconstruire->addAction(Utf8("Charger un licencié à partir de son n° de licence (ZUNO)"), this,
                          &TFbaseARB::ChargerLicence);
  PMconstruire->addAction(Utf8("Définir un club favori"), this, &TFbaseARB::DefinirClubFavori);
  BTNconstruire->setMenu(PMconstruire);
  BTNmajBase = bouton(
      "BTNmajBase",
      "Mettre  à jour la base à partir de ZUNO\r\n(à faire au moins une fois au début de chaque phase)",
      "Mettre à jour");
  BTNdetruire = bouton("BTNdetruire", "Vider la base", "Vider la base");
  BTNxls = bouton("BTNxls", "", "Excel");
  barre->addStretch();
  BTNfermer = bouton("BTNfermer", "Fermer la fenêtre", "Fermer");
  l->addLayout(barre);

  auto* selection = new QWidget(this);
  auto* g = new QGridLayout(selection);
  g->addWidget(new QLabel(Utf8("  Sélection des fiches  "), selection), 0, 0, 1, 4);
  RGselection = new QButtonGroup(this);
  const auto& items = talvo::LibellesSelectionBase();
  // The button id is the index of the label, and this id is what DansSelectionBase receives as the
  // item. Buttons are laid out four to a row under the title: index 7 lands in row 2, column 3.
  // The list must hold at least eight labels, since button(7) is used elsewhere without a null
  // check.
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(VersEcran(items[i]), selection);
    RGselection->addButton(b, int(i));
    g->addWidget(b, 1 + int(i) / 4, int(i) % 4);
  }
  l->addWidget(selection);
  l->addWidget(
      new QLabel(Utf8("Pour trier, cliquer sur l'entête de colonne\r\nSélection par double-clique"), this));
  PB = new QProgressBar(this);
  PB->setValue(0);
  l->addWidget(PB);
  ListeARB = new QTableView(this);
  ListeARB->setObjectName("ListeARB");
  modele = new ModeleBaseArbitres(this);
  ListeARB->setModel(modele);
  ListeARB->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListeARB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListeARB->verticalHeader()->hide();
  l->addWidget(ListeARB, 1);

  connect(ListeARB->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { modele->Trier(c); });
  connect(ListeARB, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { ListeDoubleClic(i.row(), i.column()); });
  // idClicked is not emitted by setChecked, so code that checks a button must call
  // AppliquerSelection itself to change the rows.
  connect(RGselection, &QButtonGroup::idClicked, this, &TFbaseARB::AppliquerSelection);
  connect(BTNmajBase, &QToolButton::clicked, this, &TFbaseARB::BTNmajBaseClick);
  connect(BTNdetruire, &QToolButton::clicked, this, &TFbaseARB::BTNdetruireClick);
  connect(BTNxls, &QToolButton::clicked, this, &TFbaseARB::BTNxlsClick);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { done(0); });
}

void TFbaseARB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  talvo::FichierReglages f(d_.Racine);
  // The favourite club has to be read before the load below, because the selection filter uses
  // favori_.
  favori_ = f.LireTexte({"CLUB_FAVORI", "numero", talvo::GenreReglage::Texte, ""});
  ChargerBaseArbitres();
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Brings the window back to its starting state after a change to the base: empty committee code,
// progress at zero, selection 7 and rows read afresh.
void TFbaseARB::ChargerBaseArbitres() {
  EcodeOrga->clear();
  PB->setValue(0);
  talvo::ChargerBaseArbitres(d_);
  RGselection->button(7)->setChecked(true);
  AppliquerSelection(7);
}

// Rebuilds the displayed rows from the whole base, so a selection never narrows the previous one.
// The clubs are worked out once, before the loop, and any sort order is lost.
void TFbaseARB::AppliquerSelection(int item) {
  const talvo::ClubsSelection clubs = talvo::ClubsSelectionBase(d_, favori_);
  std::vector<LigneBaseArbitre> lignes;
  for (const LigneBaseArbitre& l : talvo::LignesBaseArbitres(d_))
    if (talvo::DansSelectionBase(l, item, clubs)) lignes.push_back(l);
  modele->Definir(std::move(lignes));
}

void TFbaseARB::ConstruireComite() {
  const std::string code = Majuscules(Rogner(talvo::Stocke(EcodeOrga->text())));
  // A code needs three characters and a leading D once trimmed and put in capitals: "d75" passes
  // as "D75", while "75" is refused.
  if (code.size() != 3 || code[0] != 'D') {
    talvo::ConstruireBaseComite(d_, recherche_, code);  // says why
    EcodeOrga->clear();
    EcodeOrga->setFocus();
    return;
  }
  talvo::ConstruireBaseComite(d_, recherche_, code);
  ChargerBaseArbitres();
}

void TFbaseARB::ConstruireExcel() {
  fs::path dossier = d_.Racine / "TALVOexcel";
  std::error_code ec;
  // Falls back to the root folder when the Excel folder is missing; the error_code overload
  // reports a failed check as false instead of throwing.
  if (!fs::is_directory(dossier, ec)) dossier = d_.Racine;
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir,
                                            "Charger le fichier des arbitres externes au format Excel",
                                            dossier, "Fichiers Excel |*.xlsx; *.xls");
  if (!f) {
    d_.Messages.Avertir(talvo::cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  if (talvo::ConstruireBaseExcel(d_, *f, recherche_)) ChargerBaseArbitres();
}

void TFbaseARB::ChargerLicence() {
  const auto r = d_.Messages.Demander(talvo::cp("n° de licence de l'arbitre externe"), "Licence");
  // Cancelling and a blank answer both end here without a message.
  if (!r || Rogner(*r).empty()) return;
  if (talvo::AjouterLicenceBaseArbitres(d_, *r, recherche_)) ChargerBaseArbitres();
}

void TFbaseARB::DefinirClubFavori() {
  // The leading :: is required: the member of the same name would otherwise hide the free
  // function.
  if (!::DefinirClubFavori(d_, "Base des arbitres ou carnet des contacts")) return;
  talvo::FichierReglages f(d_.Racine);  // the new favourite used at once
  favori_ = f.LireTexte({"CLUB_FAVORI", "numero", talvo::GenreReglage::Texte, ""});
  // checkedId() is -1 when no button is checked; otherwise the current selection is kept and
  // filtered again with the new club.
  if (RGselection->checkedId() >= 0) AppliquerSelection(RGselection->checkedId());
}

void TFbaseARB::BTNmajBaseClick() {
  RGselection->button(7)->setChecked(true);
  if (talvo::MettreAJourBaseArbitres(d_, recherche_.Serveur(), recherche_)) ChargerBaseArbitres();
}

void TFbaseARB::BTNdetruireClick() {
  // Nothing is touched unless the user confirms; the empty list then replaces the base, and the
  // reload clears the grid.
  if (!d_.Messages.Confirmer("voulez-vous vider la base?")) return;
  talvo::EnregistrerBaseArbitres(d_, {}, false, true);
  ChargerBaseArbitres();
}

void TFbaseARB::BTNxlsClick() {
  talvo::QuestionFichier q;
  q.mode = talvo::ModeFichier::Enregistrer;
  q.caption = " Sauvegarde de l'exportation";
  q.dossier = d_.Racine / "TALVOexcel";
  q.filtre = "Fichier Excel|*.xlsx";
  q.nom = "extractionCDS.xlsx";
  auto f = d_.Messages.ChoisirFichier(q);
  if (!f) {
    d_.Messages.Avertir(talvo::cp("Le fichier n'a pas été défini!"));
    return;
  }
  // The extension is settled before the existence test, so the overwrite question concerns the
  // file really written: "liste.xls" becomes "liste.xlsx".
  if (f->extension() != ".xlsx") f->replace_extension(".xlsx");
  std::error_code ec;
  if (fs::exists(*f, ec)) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Warning;
    m.text = talvo::cp("Le fichier existe déjà\rVoulez-vous l'écraser?");
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
    if (d_.Messages.Show(m) != talvo::MsgButton::Yes) return;
  }
  fs::create_directories(f->parent_path(), ec);
  // Exports the rows as displayed, with the current selection and sort order, not the whole base.
  talvo::ExporterBaseArbitres(d_, modele->Lignes(), *f);
}

// Double-clicks on the ID column are ignored. The close button also ends with done(0), so the
// choice is carried by Tag, not by the dialog's result, and must be set before closing.
void TFbaseARB::ListeDoubleClic(int ligne, int colonne) {
  if (colonne == 0 || ligne < 0 || size_t(ligne) >= modele->Lignes().size()) return;
  Tag = modele->Lignes()[size_t(ligne)].ID_ARB_JA;
  done(0);
}
