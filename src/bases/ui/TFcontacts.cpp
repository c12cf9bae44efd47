/*
 * Shows the contact records of d_.CDScontacts as a filtered grid and as a card for editing.
 * lignes_ holds the record rows listed, and the grid's model reads it by reference, so
 * FiltrerContacts refills it and then resets the model. AllerPage moves between the two pages and
 * keeps page_, the tab widget and the edit state in step, offering to save a card before leaving
 * it. A card travels from the boxes through LireFiche to EnregistrerFiche, with ligneEditee_
 * telling which record it belongs to. Ouvrir prepares everything at each show, and closing goes
 * through Fermer, which calls EnregistrerContacts.
 */
#include "bases/ui/TFcontacts.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "bases/lecture_excel.h"
#include "bases/serveur_licences.h"
#include "bases/ui/TFsaisieZuno.h"
#include "bases/ui/TFselectionLicenciesClub.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"
#include "server/services_serveur.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

// Every field of the listed contacts, one column each; SEL drawn as a picture.
class ModeleContacts : public QAbstractTableModel {
 public:
  // The list of rows is kept by reference, not copied. Whoever changes it must call Recharger()
  // straight after, or the view goes on with the old number of rows.
  ModeleContacts(TDATA& d, const std::vector<int>& lignes, QObject* parent)
      : QAbstractTableModel(parent), d_(d), lignes_(lignes) {
    QPixmap non(14, 14), oui(14, 14);
    non.fill(Qt::transparent);
    oui.fill(Qt::transparent);
    QPainter p(&oui);
    p.setPen(QPen(Qt::darkGreen, 2));
    p.drawLine(2, 7, 6, 11);
    p.drawLine(6, 11, 12, 3);
    images_[0] = non;
    images_[1] = oui;
  }
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return d_.CDScontacts.FieldCount(); }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    // A grid row is only a position in lignes_; the record row is the value found there. With
    // lignes_ holding 4 and 9, grid row 1 reads record 9.
    const int r = lignes_[static_cast<size_t>(i.row())];
    const auto& def = d_.CDScontacts.Fields()[static_cast<size_t>(i.column())];
    const talvo::Value v = d_.CDScontacts.Get(r, i.column());
    // The SEL column answers with a picture only: the tick for a non-zero value, the blank pixmap
    // for 0. It returns no text, so the number itself is not drawn beside the picture.
    if (def.name == "SEL") {
      if (role == Qt::DecorationRole) return images_[talvo::EntierDe(v) != 0 ? 1 : 0];
      return {};
    }
    if (role == Qt::DisplayRole) return VersEcran(talvo::TexteDe(v));
    return {};
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    return VersEcran(LegendeColonneContact(d_.CDScontacts.Fields()[static_cast<size_t>(s)].name));
  }
  // A full reset makes the attached view drop its current row and its selection, so a caller that
  // needs a current row must set one again, as FiltrerContacts does.
  void Recharger() {
    beginResetModel();
    endResetModel();
  }

 private:
  TDATA& d_;
  const std::vector<int>& lignes_;
  QPixmap images_[2];
};

namespace {

QLineEdit* Champ(QWidget* p, const char* nom) {
  auto* e = new QLineEdit(p);
  e->setObjectName(nom);
  return e;
}

}  // namespace

TFcontacts::TFcontacts(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent)
    : QDialog(parent), d_(d), serveur_(serveur), recherche_(serveur) {
  setObjectName("TFcontacts");
  setWindowTitle("Contacts, Arbitres, JA, etc ..");
  // PlacerJoueursClick calls this between giving the window its base and reading the ticked
  // licences. A replacement must therefore return only when the choice is made.
  montrerSelection = [](TFselectionLicenciesClub& f) { f.exec(); };
  auto* principal = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNmajZUNO = talvo::BoutonOutil(this, "BTNmajZUNO", "Outils", "outils divers");
  BTNcsv = talvo::BoutonOutil(this, "BTNcsv", "Import", "importer un carnet de contacts au format Excel");
  BTNajouterFiche = talvo::BoutonOutil(this, "BTNajouterFiche", "Ajouter", "Ajouter une fiche");
  BTNsupprimerFiche = talvo::BoutonOutil(this, "BTNsupprimerFiche", "Supprimer", "Supprimer la fiche");
  BTNmodifierFiche = talvo::BoutonOutil(this, "BTNmodifierFiche", "Modifier", "Modifier la fiche");
  BTNsauverFiche = talvo::BoutonOutil(this, "BTNsauverFiche", "Sauvegarder", "Sauvegarder la fiche");
  BTNexportExcel =
      talvo::BoutonOutil(this, "BTNexportExcel", "Export", "exporter la page courante au format Excel");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  for (QToolButton* b : {BTNmajZUNO, BTNcsv, BTNajouterFiche, BTNsupprimerFiche, BTNmodifierFiche,
                         BTNsauverFiche, BTNexportExcel})
    barre->addWidget(b);
  barre->addStretch();
  barre->addWidget(BTNfermer);
  principal->addLayout(barre);
  PMoutils = new QMenu(this);
  PMoutils->setObjectName("PMoutils");
  BTNmajZUNO->setMenu(PMoutils);
  BTNmajZUNO->setPopupMode(QToolButton::InstantPopup);
  PMoutils->addAction(
      QString::fromUtf8("Mettre les fiches à jour  à partir du n° de licence et du serveur ZUNO"), this,
      &TFcontacts::MettreAJourDepuisServeur);
  PMoutils->addAction(QString::fromUtf8("Définir un club favori"), this, &TFcontacts::DefinirClubFavoriClick);
  PMoutils->addAction(
      QString::fromUtf8("Placer les JA et arbitres du club favori dans le carnet des contacts"), this,
      &TFcontacts::PlacerArbitresClick);
  PMoutils->addAction(
      QString::fromUtf8("Placer une sélection des joueurs du club favori dans le carnet des contacts"), this,
      &TFcontacts::PlacerJoueursClick);

  auto* corps = new QHBoxLayout;
  auto* gauche = new QVBoxLayout;
  auto* gb = new QGroupBox(QString::fromUtf8("  Sélection des fiches  "), this);
  gb->setObjectName("RGselection");
  auto* gbl = new QGridLayout(gb);
  RGselection = new QButtonGroup(this);
  for (int i = 0; i < 10; ++i) {
    selections[static_cast<size_t>(i)] = new QRadioButton(gb);
    // The button's id is its index, and it becomes etat_.selection as it stands. The grid fills
    // two rows column by column: button 7 goes to row 1, column 3.
    RGselection->addButton(selections[static_cast<size_t>(i)], i);
    gbl->addWidget(selections[static_cast<size_t>(i)], i % 2, i / 2);
  }
  gauche->addWidget(gb);
  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  auto* liste = new QWidget(PC);
  auto* ll = new QVBoxLayout(liste);
  TC = new QTabBar(liste);
  TC->setObjectName("TC");
  TC->setShape(QTabBar::RoundedNorth);
  // Tab positions carry meaning for Onglet() and OngletVide(): 0 to 25 are the letters, 26 is "0"
  // and 27 is "Tout". Adding or moving a tab means changing both, along with the calls that select
  // 27.
  for (char c = 'A'; c <= 'Z'; ++c) TC->addTab(QString(QChar(c)));
  TC->addTab("0");
  TC->addTab("Tout");
  ll->addWidget(TC);
  auto* nav = new QHBoxLayout;
  const char* navs[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(liste);
    b->setText(navs[i]);
    nav->addWidget(b);
    // The buttons are first, previous, next and last, for i from 0 to 3. The row is kept within
    // the list: with 5 rows, next on row 4 stays at min(4, 5) = 4. With no current row the move
    // starts from 0. DBGrid and modele_ are created further down, which is fine as they are read
    // only on a click.
    connect(b, &QToolButton::clicked, this, [this, i] {
      const int n = static_cast<int>(lignes_.size());
      if (n == 0) return;
      int r = DBGrid->currentIndex().isValid() ? DBGrid->currentIndex().row() : 0;
      r = i == 0 ? 0 : i == 1 ? std::max(0, r - 1) : i == 2 ? std::min(n - 1, r + 1) : n - 1;
      DBGrid->setCurrentIndex(modele_->index(r, 0));
    });
  }
  nav->addStretch();
  ll->addLayout(nav);
  DBGrid = new QTableView(liste);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modele_ = new ModeleContacts(d_, lignes_, this);
  DBGrid->setModel(modele_);
  ll->addWidget(DBGrid);
  PC->addTab(liste, "Liste");

  auto* detail = new QWidget(PC);
  auto* dl = new QGridLayout(detail);
  int rang = 0;
  // Each call takes the next row of the grid; rang is shared with the wider widgets added directly
  // below, so the order of the calls is the order on screen.
  auto ligne = [&](const char* libelle, QWidget* w) {
    dl->addWidget(new QLabel(QString::fromUtf8(libelle), detail), rang, 0);
    dl->addWidget(w, rang++, 1);
  };
  DBidContact = Champ(detail, "DBidContact");
  DBidContact->setReadOnly(true);
  DBsel = new QCheckBox(detail);
  DBsel->setObjectName("DBsel");
  DBnom = Champ(detail, "DBnom");
  DBprenom = Champ(detail, "DBprenom");
  DBlicence = Champ(detail, "DBlicence");
  DBnomClub = Champ(detail, "DBnomClub");
  DBnumeroClub = Champ(detail, "DBnumeroClub");
  DBville = Champ(detail, "DBville");
  DBcodePostal = Champ(detail, "DBcodePostal");
  DBteldom = Champ(detail, "DBteldom");
  DBtelmob = Champ(detail, "DBtelmob");
  DBemail = Champ(detail, "DBemail");
  ligne("Code", DBidContact);
  ligne("Fiche sélectionnée", DBsel);
  ligne("Nom", DBnom);
  ligne("Prénom", DBprenom);
  BTNrecherche = new QPushButton("Recherche", detail);
  // Enter in the card's boxes (the licence look-up) presses no button
  BTNrecherche->setAutoDefault(false);
  BTNrecherche->setObjectName("BTNrecherche");
  // Row 2 is the "Nom" line, after "Code" at 0 and "Fiche sélectionnée" at 1. The number is fixed,
  // so a line inserted above must shift it.
  dl->addWidget(BTNrecherche, 2, 2);
  ligne("N° licence", DBlicence);
  ligne("Nom Club", DBnomClub);
  ligne("N° club", DBnumeroClub);
  ligne("Rue ...", DBville);
  ligne("Code postal et Ville", DBcodePostal);
  auto* arb = new QWidget(detail);
  arb->setObjectName("DBarbitre");
  auto* al = new QHBoxLayout(arb);
  const char* grades[] = {"non", "AC", "AR", "AN", "AI", "AC st", "AR st"};
  // The position of a grade is the value stored in ARBITRE, so "AR" is 2, and the order must not
  // change. The buttons share the parent arb, which makes Qt keep them mutually exclusive.
  for (int i = 0; i < 7; ++i) {
    DBarbitre[static_cast<size_t>(i)] = new QRadioButton(grades[i], arb);
    al->addWidget(DBarbitre[static_cast<size_t>(i)]);
  }
  ligne("Arbitre", arb);
  auto* ja = new QGroupBox("Juge-Arbitre", detail);
  auto* jl = new QHBoxLayout(ja);
  for (size_t i = 0; i < 5; ++i) {
    casesJA[i] = new QCheckBox(kCasesJA[i], ja);
    casesJA[i]->setObjectName(kCasesJA[i]);
    jl->addWidget(casesJA[i]);
  }
  dl->addWidget(ja, rang++, 0, 1, 2);
  ligne("Téléphone domicile", DBteldom);
  ligne("Téléphone mobile", DBtelmob);
  ligne("Email", DBemail);
  DBcbJAdefaut = new QCheckBox(QString::fromUtf8("JA par défaut"), detail);
  DBcbJAdefaut->setObjectName("DBcbJAdefaut");
  DBfavori = new QCheckBox(
      QString::fromUtf8("Ajouter automatiquement comme destinataire à la messagerie de TALVO"), detail);
  DBfavori->setObjectName("DBfavori");
  dl->addWidget(DBcbJAdefaut, rang++, 0, 1, 2);
  dl->addWidget(DBfavori, rang++, 0, 1, 2);
  PC->addTab(detail, QString::fromUtf8("Détail"));
  gauche->addWidget(PC);
  corps->addLayout(gauche, 3);
  auto* droite = new QVBoxLayout;
  droite->addWidget(new QLabel(QString::fromUtf8("Sélection"), this));
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  droite->addWidget(Memo);
  corps->addLayout(droite, 1);
  principal->addLayout(corps);
  resize(1100, 640);
  PC->setCurrentIndex(0);
  // "Tout" is selected before the signals are connected, so no filtering runs while the dialog is
  // still being built.
  TC->setCurrentIndex(27);

  connect(BTNajouterFiche, &QToolButton::clicked, this, &TFcontacts::BTNajouterFicheClick);
  connect(BTNmodifierFiche, &QToolButton::clicked, this, &TFcontacts::BTNmodifierFicheClick);
  connect(BTNsauverFiche, &QToolButton::clicked, this, &TFcontacts::BTNsauverFicheClick);
  connect(BTNsupprimerFiche, &QToolButton::clicked, this, &TFcontacts::BTNsupprimerFicheClick);
  connect(BTNcsv, &QToolButton::clicked, this, &TFcontacts::BTNcsvClick);
  connect(BTNexportExcel, &QToolButton::clicked, this, &TFcontacts::BTNexportExcelClick);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { close(); });
  // idClicked answers to the user only, so the setChecked() in Ouvrir does not come through here.
  // The new selection is stored before AllerPage(0), because a save offered there filters the list
  // again and must already use it.
  connect(RGselection, &QButtonGroup::idClicked, this, [this](int id) {
    etat_.selection = id;
    AllerPage(0);
    BTNsupprimerFiche->setVisible(false);
    BTNmodifierFiche->setVisible(false);
    FiltrerContacts();
  });
  connect(TC, &QTabBar::currentChanged, this, [this] {
    FiltrerContacts();
    CompterInitiales();
  });
  connect(DBGrid, &QTableView::clicked, this, [this] { CliquerGrille(); });
  connect(DBGrid, &QTableView::doubleClicked, this, [this] {
    AllerPage(1);
    AfficherBoutonsDetail();
  });
  // a change of page asked by the user passes the checks (a refused one puts the page back)
  connect(PC, &QTabWidget::currentChanged, this, [this](int i) {
    if (!changementPage_ && i != page_) AllerPage(i);
  });
  connect(DBlicence, &QLineEdit::returnPressed, this, &TFcontacts::EntreeLicence);
  // clicked, unlike toggled, is not emitted by setChecked(), so filling the card in AfficherFiche
  // does not start the check on the default.
  connect(DBcbJAdefaut, &QCheckBox::clicked, this, &TFcontacts::CaseJADefautCliquee);
  connect(BTNrecherche, &QPushButton::clicked, this, [this] {
    TFsaisieZuno z(d_, recherche_, this);
    z.ClubsRecherche = Stocke(DBnumeroClub->text().trimmed());
    z.LicenceChoisie.clear();
    z.Tag = -1;
    z.exec();
    // An empty LicenceChoisie means that nothing was chosen, and the card stays as it is.
    // ClubsRecherche is read again after exec(): if it holds a number, the licence is looked up
    // within that club, otherwise by licence alone.
    if (z.LicenceChoisie.empty()) return;
    typeJoueur j;
    if (!z.ClubsRecherche.empty())
      ChercherLicencieParLicenceEtClub(d_, z.ClubsRecherche, z.LicenceChoisie, j, recherche_);
    else
      ChercherLicencieParLicence(d_, z.LicenceChoisie, j, recherche_);
    // The card is read back first so that what was already typed goes into the merge; the boxes
    // are rewritten only if the fill reports success.
    FicheContact f = LireFiche();
    if (RemplirFicheParRecherche(d_, f, j)) AfficherFiche(f);
  });
}

TFcontacts::~TFcontacts() = default;

void TFcontacts::showEvent(QShowEvent* e) {
  Ouvrir();
  QDialog::showEvent(e);
}

// Closing, accepting and rejecting a dialog all reach done(), so the contacts are recorded
// whichever way it ends.
void TFcontacts::done(int r) {
  Fermer();
  QDialog::done(r);
}

void TFcontacts::Fermer() { EnregistrerContacts(d_); }

// Gives the initial to filter on: tab 3 gives "D" and tab 26 gives "0". "Tout", or no tab at all,
// gives an empty string, which filters on no letter.
std::string TFcontacts::Onglet() const {
  const int i = TC->currentIndex();
  if (i < 0 || i >= 27) return {};
  return i == 26 ? "0" : std::string(1, static_cast<char>('A' + i));
}

// Relies on the counts of the last CompterInitiales(), not on the grid. "Tout" has no counter and
// is never reported empty, even when no contact is listed.
bool TFcontacts::OngletVide() const {
  const int i = TC->currentIndex();
  return i >= 0 && i < 27 && compteurs_[static_cast<size_t>(i)] == 0;
}

bool TFcontacts::Edition() const { return edition_; }

void TFcontacts::Ouvrir() {
  BTNmajZUNO->setToolTip(QString::fromUtf8(
      "mise à jour du carnet à partir de ZUNO\r- nom club\r- n° club\r- grade arbitre\r- grade JA"));
  etat_ = OuvrirCarnet(d_, Tag);
  selections[static_cast<size_t>(etat_.selection)]->setChecked(true);
  for (size_t i = 0; i < 10; ++i) selections[i]->setText(VersEcran(etat_.legendes[i]));
  Memo->clear();
  // Cleared before RafraichirListe() below, which goes through AllerPage(0) and would otherwise
  // offer to save a card left over from an earlier showing.
  edition_ = false;
  ActiverFiche(false);
  BTNsauverFiche->setVisible(false);
  BTNrecherche->setVisible(false);
  BTNrecherche->setToolTip(
      QString::fromUtf8("Recherche \r  1 - dans le classeur\r  2 - dans les bases clubs du disque dur\r  3 - "
                        "sur le Web si le n° de "
                        "licence est renseigné  "));
  CompterInitiales();
  AfficherBoutonsDetail();
  RafraichirListe();
}

void TFcontacts::FiltrerContacts() {
  // The list is replaced before the reset because the model reads it by reference. The reset loses
  // the current row, so the first one is selected when there is one.
  lignes_ = LignesListees(d_, etat_, Onglet());
  modele_->Recharger();
  if (!lignes_.empty()) DBGrid->setCurrentIndex(modele_->index(0, 0));
}

void TFcontacts::RafraichirListe() {
  const int r = LigneCourante();
  // The record is remembered by its IDcontact, since its place in the list can change with the
  // filter. If that id is no longer listed, or is -1 for want of a current row, the first row
  // picked by FiltrerContacts stays selected.
  const int id = r >= 0 ? talvo::EntierDe(d_.CDScontacts.Get(r, "IDcontact")) : -1;
  if (r >= 0 && talvo::EntierDe(d_.CDScontacts.Get(r, "JADEFAUT")) == 1) etat_.idJADefaut = id;
  AllerPage(0);
  FiltrerContacts();
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (talvo::EntierDe(d_.CDScontacts.Get(lignes_[i], "IDcontact")) == id)
      DBGrid->setCurrentIndex(modele_->index(static_cast<int>(i), 0));
}

void TFcontacts::CompterInitiales() {
  // The leading :: reaches the free function that counts; without it the name would mean this very
  // method. Only the 26 letters get a new caption, while the count at index 26 serves
  // OngletVide().
  compteurs_ = ::CompterInitiales(d_);
  for (int i = 0; i < 26; ++i)
    TC->setTabText(i,
                   VersEcran(LegendeOnglet(static_cast<char>('A' + i), compteurs_[static_cast<size_t>(i)])));
}

// Returns a row of CDScontacts, not of the grid, or -1 when nothing is current. The bound is
// tested too, since lignes_ can be replaced before the view is reset.
int TFcontacts::LigneCourante() const {
  const QModelIndex i = DBGrid->currentIndex();
  if (!i.isValid() || i.row() >= static_cast<int>(lignes_.size())) return -1;
  return lignes_[static_cast<size_t>(i.row())];
}

void TFcontacts::RemplirMemo() {
  QStringList l;
  for (const std::string& s : etat_.listeSelection) l << VersEcran(s);
  Memo->setPlainText(l.join('\n'));
}

void TFcontacts::CliquerGrille() {
  std::vector<int> rangs;
  // Grid positions are turned into record rows first, as BasculerSelection works on the records
  // and knows nothing of the filter.
  for (const QModelIndex& i : DBGrid->selectionModel()->selectedRows())
    if (i.row() < static_cast<int>(lignes_.size())) rangs.push_back(lignes_[static_cast<size_t>(i.row())]);
  BasculerSelection(d_, etat_, rangs, lignes_.empty());
  RemplirMemo();
  modele_->Recharger();
}

void TFcontacts::AfficherBoutonsDetail() {
  const bool detail = page_ == 1;
  BTNsupprimerFiche->setVisible(detail);
  BTNmodifierFiche->setVisible(detail);
}

// Every change of page comes through here, whether from code or from a click on a tab. On a click
// the tab widget has already moved while page_ still holds the former page, and the difference
// between them is what allows a refusal to be undone.
void TFcontacts::AllerPage(int page) {
  if (changementPage_) return;
  // setCurrentIndex() emits currentChanged before it returns. The flag makes that handler, and any
  // nested AllerPage, do nothing in the meantime.
  const auto poser = [this](int p) {
    changementPage_ = true;
    PC->setCurrentIndex(p);
    changementPage_ = false;
  };
  // The card page is refused from the list when the current letter has no contact: page_ is 0, the
  // widget may already show 1, and poser(0) brings it back.
  if (page == page_ || (page_ == 0 && page == 1 && OngletVide())) {
    poser(page_);
    return;
  }
  if (edition_) {
    if (d_.Messages.Confirmer("Voulez-vous sauvegarder la fiche")) {
      // Saving calls AllerPage(0) again through RafraichirListe. BTNsauverFicheClick clears
      // edition_ before that, so the question is not asked twice. A refusal to save drops what was
      // typed and locks the card.
      BTNsauverFicheClick();
    } else {
      edition_ = false;
      ActiverFiche(false);
      BTNsauverFiche->setVisible(false);
      BTNrecherche->setVisible(false);
    }
  }
  page_ = page;
  poser(page);
  if (page == 1 && !edition_) AfficherFiche(FicheDeLigne(d_, LigneCourante()));
  AfficherBoutonsDetail();
}

// Opens or locks the boxes only; the save and search buttons are left to the callers, which must
// show or hide them to match. DBsel stays locked in both cases, because the selection is changed
// from the grid.
void TFcontacts::ActiverFiche(bool oui) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{DBnom, DBprenom, DBlicence, DBnomClub, DBnumeroClub, DBville,
                                       DBcodePostal, DBteldom, DBtelmob, DBemail, DBcbJAdefaut, DBfavori})
    w->setEnabled(oui);
  for (auto* b : DBarbitre) b->setEnabled(oui);
  for (auto* b : casesJA) b->setEnabled(oui);
  DBsel->setEnabled(false);
}

void TFcontacts::AfficherFiche(const FicheContact& f) {
  // During an edit the code shown is that of the record being edited, whatever row is current in
  // the grid. A new card has ligneEditee_ at -1, so its code box is empty.
  const int r = edition_ ? ligneEditee_ : LigneCourante();
  DBidContact->setText(r >= 0 ? QString::number(talvo::EntierDe(d_.CDScontacts.Get(r, "IDcontact")))
                              : QString());
  DBnom->setText(VersEcran(f.NOM));
  DBprenom->setText(VersEcran(f.PRENOM));
  DBlicence->setText(VersEcran(f.NUMEROLICENCE));
  DBnomClub->setText(VersEcran(f.NOMCLUB));
  DBnumeroClub->setText(VersEcran(f.NUMEROCLUB));
  DBville->setText(VersEcran(f.VILLE));
  DBcodePostal->setText(VersEcran(f.CODEPOSTAL));
  // The stored grade is brought into the range of the seven buttons before it is used as an index:
  // 9 checks button 6, and -1 checks button 0.
  DBarbitre[static_cast<size_t>(std::clamp(f.ARBITRE, 0, 6))]->setChecked(true);
  for (size_t i = 0; i < 5; ++i) casesJA[i]->setChecked(f.ja[i]);
  DBteldom->setText(VersEcran(f.TELDOM));
  DBtelmob->setText(VersEcran(f.TELMOB));
  DBemail->setText(VersEcran(f.EMAIL));
  DBcbJAdefaut->setChecked(f.jaDefaut);
  DBfavori->setChecked(f.favori);
  DBsel->setChecked(f.sel);
}

// Builds a card from the boxes without touching any record, so it also serves to merge a look-up
// into unsaved typing. The contact's code is not part of the card; ligneEditee_ is what ties it to
// a record when it is saved.
FicheContact TFcontacts::LireFiche() const {
  FicheContact f;
  f.NOM = MajusculesAccentuees(Stocke(DBnom->text()));
  f.PRENOM = Stocke(DBprenom->text());
  f.NUMEROLICENCE = Stocke(DBlicence->text());
  f.NOMCLUB = Stocke(DBnomClub->text());
  f.NUMEROCLUB = Stocke(DBnumeroClub->text());
  f.VILLE = Stocke(DBville->text());
  f.CODEPOSTAL = Stocke(DBcodePostal->text());
  for (int i = 0; i < 7; ++i)
    if (DBarbitre[static_cast<size_t>(i)]->isChecked()) f.ARBITRE = i;
  for (size_t i = 0; i < 5; ++i) f.ja[i] = casesJA[i]->isChecked();
  f.TELDOM = Stocke(DBteldom->text());
  f.TELMOB = Stocke(DBtelmob->text());
  f.EMAIL = Stocke(DBemail->text());
  f.jaDefaut = DBcbJAdefaut->isChecked();
  f.favori = DBfavori->isChecked();
  f.sel = DBsel->isChecked();
  return f;
}

void TFcontacts::BTNajouterFicheClick() {
  BTNsauverFiche->setVisible(true);
  BTNrecherche->setVisible(true);
  // "Tout" comes first because AllerPage(1) would refuse the card page on a letter without
  // contacts, and no card could then be added from there.
  TC->setCurrentIndex(27);
  AllerPage(1);
  // Set after AllerPage(1), which would otherwise offer to save before the new card is even shown.
  // It must still precede AfficherFiche, which reads edition_ and ligneEditee_ to find the code.
  edition_ = true;
  ligneEditee_ = -1;
  AfficherBoutonsDetail();
  ActiverFiche(true);
  AfficherFiche(FicheContact{});
  DBnom->setFocus();
}

void TFcontacts::BTNmodifierFicheClick() {
  const int r = LigneCourante();
  if (r < 0) return;
  BTNrecherche->setVisible(true);
  BTNsauverFiche->setVisible(true);
  AllerPage(1);
  edition_ = true;
  // The record is fixed at this point, so a later change of current row in the grid does not send
  // the save to another contact.
  ligneEditee_ = r;
  ActiverFiche(true);
  AfficherFiche(FicheDeLigne(d_, r));
  DBnom->setFocus();
}

void TFcontacts::BTNsauverFicheClick() {
  if (!edition_) return;
  FicheContact f = LireFiche();
  const int r = EnregistrerFiche(d_, f, ligneEditee_);
  // The edit ends before the list is refreshed, since RafraichirListe returns to the list page and
  // AllerPage would ask about saving again.
  edition_ = false;
  ActiverFiche(false);
  BTNsauverFiche->setVisible(false);
  BTNrecherche->setVisible(false);
  FiltrerContacts();
  // The saved record is made current first because RafraichirListe keeps the contact it finds
  // current. Without this it would keep the first row, chosen by the filter just above.
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (lignes_[i] == r) DBGrid->setCurrentIndex(modele_->index(static_cast<int>(i), 0));
  RafraichirListe();
}

void TFcontacts::BTNsupprimerFicheClick() {
  if (OngletVide()) return;
  const int r = LigneCourante();
  if (r < 0) return;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.text = "Supprimer l'enregistrement ?";
  m.buttons = {talvo::MsgButton::Ok, talvo::MsgButton::Cancel};
  // Any answer but Ok, closing the message included, leaves the record in place.
  if (d_.Messages.Show(m) != talvo::MsgButton::Ok) return;
  d_.CDScontacts.DeleteRow(r);
  // lignes_ still holds row numbers from before the deletion. It is refilled at once, as
  // RafraichirListe begins by reading a record through it.
  FiltrerContacts();
  RafraichirListe();
  CompterInitiales();
}

// Only a tick made during an edit is checked; removing the tick is accepted as it is. If
// AccepterJADefaut refuses, the box is cleared, and setChecked() does not bring the call back
// here.
void TFcontacts::CaseJADefautCliquee(bool cochee) {
  if (!cochee || !edition_) return;
  if (!AccepterJADefaut(d_, etat_)) DBcbJAdefaut->setChecked(false);
}

void TFcontacts::EntreeLicence() {
  typeJoueur j;
  ChercherLicencieParLicence(d_, Rogner(Stocke(DBlicence->text())), j, recherche_);
  // The rest of the card is kept as typed: the look-up result is merged into it, and nothing is
  // redrawn when RemplirFicheParLicence returns false.
  FicheContact f = LireFiche();
  if (RemplirFicheParLicence(d_, f, j)) AfficherFiche(f);
}

void TFcontacts::BTNcsvClick() {
  const auto f =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Charger un fichier de contacts au format Excel",
                                 d_.Racine, "Fichiers Excel |*.xlsx; *.xls");
  if (!f) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  // Held over the whole import, so the two page changes bypass AllerPage and its question. That is
  // why page_ and the buttons are set by hand afterwards.
  changementPage_ = true;
  PC->setCurrentIndex(1);
  ActiverFiche(true);
  ImporterContacts(d_, *f);
  ActiverFiche(false);
  PC->setCurrentIndex(0);
  changementPage_ = false;
  page_ = 0;
  AfficherBoutonsDetail();
  // the imported contacts listed at once, under their letters
  FiltrerContacts();
  CompterInitiales();
  RafraichirListe();
}

void TFcontacts::BTNexportExcelClick() {
  const auto f =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde au format Excel"),
                                 DossierExcel(d_), "Fichier Excel|*.xlsx", "extractionContacts.xlsx");
  if (!f) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été défini!"));
    return;
  }
  if (!talvo::AccepterEcrasement(d_.Messages, *f)) return;
  std::error_code ec;
  // The error_code form does not throw if the folder cannot be made, and a folder that already
  // exists is no error. The export is then attempted in either case.
  std::filesystem::create_directories(f->parent_path(), ec);
  // lignes_ is passed rather than the whole table, so the file receives what the current selection
  // and tab list.
  ExporterContacts(d_, *f, lignes_);
}

void TFcontacts::MettreAJourDepuisServeur() {
  serveur_.Configurer();
  ServeurLicencesZuno licences(serveur_.Client(), serveur_.Reseau());
  RafraichirContacts(d_, licences);
  // every contact listed until the selection or the tab changes
  EtatCarnet tous = etat_;
  tous.selection = 0;
  lignes_ = LignesListees(d_, tous, {});
  modele_->Recharger();
}

void TFcontacts::DefinirClubFavoriClick() {
  if (!DefinirClubFavori(d_)) return;
  // the new favourite named and used at once
  LireClubFavori(d_, etat_);
  // The captions of the last two selections are the ones renewed here; the other eight keep the
  // text set by Ouvrir.
  for (size_t i : {size_t{8}, size_t{9}}) selections[i]->setText(VersEcran(etat_.legendes[i]));
  FiltrerContacts();
}

void TFcontacts::PlacerArbitresClick() {
  PlacerArbitresClubFavori(d_, etat_);
  FiltrerContacts();
  CompterInitiales();
}

void TFcontacts::PlacerJoueursClick() {
  const std::string base = BaseClubFavori(d_, etat_);
  if (base.empty()) return;
  TFselectionLicenciesClub s(d_, this);
  s.FichierBase = base;
  montrerSelection(s);
  // The result of the window itself is not looked at: LicencesCochees() alone decides who is
  // added. The list and the letter counts are then redone, since the table may have gained
  // records.
  PlacerJoueursChoisis(d_, s.LicencesCochees());
  FiltrerContacts();
  CompterInitiales();
}
