/*
 * Gathers club lines in ListClubs from typed text, a ticked list or a combo of usual clubs, then
 * asks the server for the matches of each club in turn. The answers pile up in one list that
 * refills the grid model, which keeps the picks beside the rows. Construction copies the picked
 * rows, hands them to ConstruireClasseurClub with a wrapper that shows its progress here, and
 * closes the window with Tag. The same window object serves many openings, so showEvent has to
 * undo what the previous run hid, disabled or filled.
 */
#include "server/ui/TFconstructionClasseurClub.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dates.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/ui/fenetres_serveur.h"

namespace {

// Colours are written red first here; the $ form beside each holds the same three bytes in reverse
// order, so $27B8FD becomes 0xFDB827.
constexpr uint32_t kFond = 0xCCDDEE;  // $EEDDCC
constexpr uint32_t kAide = 0xFDB827;  // $27B8FD

// Title and width of each column, by position: entry n must describe what Cellule returns for
// column n. The count 19 is repeated in columnCount, headerData and the call to GrilleRencontres,
// and the last index 18 in Basculer, so a new column means changing them all. Columns 1 (the pick
// mark), 10 and 18 have width 0 and no title.
const talvo::ColonneGrille kColonnes[19] = {{"", 30},
                                            {"", 0},
                                            {"Libellé R", 150},
                                            {"Libellé D", 150},
                                            {"Division", 200},
                                            {"Epreuve", 250},
                                            {"Poule", 80},
                                            {"Date", 80},
                                            {"Phase", 40},
                                            {"Journée", 40},
                                            {"", 0},
                                            {"ID rencontre", 80},
                                            {"Club R", 70},
                                            {"Entente R", 70},
                                            {"Club D", 70},
                                            {"Entente D", 70},
                                            {"ID Equ R", 70},
                                            {"ID Equ D", 70},
                                            {"", 0}};

}  // namespace

// ---- the grid
QVariant ModeleRencontresClub::data(const QModelIndex& i, int role) const {
  // The pick is read below without a bounds check, so this relies on choisies_ having exactly one
  // entry per row, which Definir ensures. The last argument to AspectCellule is true for columns
  // 2, 3, 4, 10 and 11.
  if (!i.isValid()) return {};
  const bool choisie = choisies_[static_cast<size_t>(i.row())];
  if (role == Qt::DisplayRole) return talvo::TexteEcran(Rogner(Cellule(i.row(), i.column())));
  const int c = i.column();
  return talvo::AspectCellule(role, c, choisie, c == 2 || c == 3 || c == 4 || c == 10 || c == 11);
}

QVariant ModeleRencontresClub::headerData(int section, Qt::Orientation o, int role) const {
  return talvo::TitreColonne(kColonnes, 19, section, o, role);
}

// Replaces the rows and drops every pick, even for matches that were already listed. Both vectors
// change between the begin and end of the reset, so a view can't read them while their lengths
// differ.
void ModeleRencontresClub::Definir(std::vector<talvo::typeRencontreXML> lignes) {
  beginResetModel();
  lignes_ = std::move(lignes);
  choisies_.assign(lignes_.size(), false);
  endResetModel();
}

// A row outside the grid is ignored, -1 from an invalid index included. The whole row, columns 0
// to 18, is announced as changed because data passes the pick to AspectCellule for each column,
// not just for the mark.
void ModeleRencontresClub::Basculer(int ligne) {
  if (ligne < 0 || ligne >= rowCount()) return;
  choisies_[static_cast<size_t>(ligne)] = !choisies_[static_cast<size_t>(ligne)];
  emit dataChanged(index(ligne, 0), index(ligne, 18));
}

// Goes through Basculer so that the view is told; a row that is not picked returns first,
// otherwise the toggle would pick it.
void ModeleRencontresClub::Decocher(int ligne) {
  if (ligne < 0 || ligne >= rowCount() || !choisies_[static_cast<size_t>(ligne)]) return;
  Basculer(ligne);
}

// An unknown row throws through at(), while a column without text, such as 0 or 18, gives an empty
// string.
std::string ModeleRencontresClub::Cellule(int ligne, int colonne) const {
  const talvo::typeRencontreXML& m = lignes_.at(static_cast<size_t>(ligne));
  switch (colonne) {
    case 1:
      return choisies_[static_cast<size_t>(ligne)] ? "Sel." : "";
    case 2:
      return m.libelleR;
    case 3:
      return m.libelleD;
    case 4:
      return m.division;
    case 5:
      return m.epreuve;
    case 6:
      return m.poule;
    case 7:
      return m.date;
    case 8:
      return m.phase;
    case 9:
      return m.journee;
    case 10:
      return m.tour;
    case 11:
      return m.idrencontre;
    case 12:
      return m.clubR;
    case 13:
      return m.clubententeR;
    case 14:
      return m.clubD;
    case 15:
      return m.clubententeD;
    case 16:
      return m.idequipeR;
    case 17:
      return m.idequipeD;
    default:
      return {};
  }
}

// ---- the window
TFconstructionClasseurClub::TFconstructionClasseurClub(TDATA& d, talvo::ServicesConstruction services,
                                                       QWidget* parent)
    : QDialog(parent), d_(d), s_(std::move(services)) {
  setObjectName("TFconstructionClasseurClub");
  setWindowTitle(QString::fromUtf8(
      "Construction d'un classeur à partir des données de ZUNO (remontée des résultats dans ZUNO possible)"));
  // The title bar gets no close button, which leaves BTNfermer as the visible way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, kFond);
  resize(1300, 700);

  auto* barre = new QHBoxLayout;
  BTNlancerRecherche = talvo::BoutonServeur(this, "BTNlancerRecherche", "Récupérer les rencontres");
  BTNcreation =
      talvo::BoutonServeur(this, "BTNcreation", "Construction du classeur", "Construction du classeur");
  BTNfermer = talvo::BoutonServeur(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  for (QPushButton* b : {BTNlancerRecherche, BTNcreation, BTNfermer}) barre->addWidget(b);
  barre->addStretch();

  GBdates = talvo::GroupeDates(this, "  Dates limites  ", DTPdebut, DTPfin);

  PNrechercheClub = new QWidget(this);
  auto* gbListe = new QGroupBox(QString::fromUtf8("  Liste des clubs  "), PNrechercheClub);
  ListClubs = new QListWidget(gbListe);
  ListClubs->setObjectName("ListClubs");
  (new QVBoxLayout(gbListe))->addWidget(ListClubs);
  GBclub = new QGroupBox(QString::fromUtf8("  Club  "), PNrechercheClub);
  Label1 = new QLabel(GBclub);
  EnumeroClub = new QLineEdit(GBclub);
  EnumeroClub->setObjectName("EnumeroClub");
  // Lets eventFilter see Enter before the dialog does.
  EnumeroClub->installEventFilter(this);
  ComboNumClub = new QComboBox(GBclub);
  ComboNumClub->setObjectName("ComboNumClub");
  ComboNumClub->hide();
  auto* lc = new QVBoxLayout(GBclub);
  lc->addWidget(Label1);
  lc->addWidget(EnumeroClub);
  lc->addWidget(new QLabel(QString::fromUtf8("... et valider."), GBclub));
  lc->addWidget(ComboNumClub);
  RGselection = new QGroupBox(QString::fromUtf8("  Sélectionner      "), PNrechercheClub);
  RBdomicile = new QRadioButton(QString::fromUtf8("les rencontres à domicile"), RGselection);
  RBtoutes = new QRadioButton(QString::fromUtf8("toutes les rencontres "), RGselection);
  // Set once here and not in showEvent, so a later opening keeps the choice made in the previous
  // one.
  RBdomicile->setChecked(true);
  auto* ls = new QVBoxLayout(RGselection);
  ls->addWidget(RBdomicile);
  ls->addWidget(RBtoutes);
  auto* lr = new QHBoxLayout(PNrechercheClub);
  lr->addWidget(gbListe, 2);
  lr->addWidget(GBclub, 2);
  lr->addWidget(RGselection, 1);

  PNclb = new QWidget(this);
  talvo::Fond(PNclb, kAide);
  auto* lclb = new QVBoxLayout(PNclb);
  auto* hclb = new QHBoxLayout;
  hclb->addWidget(
      new QLabel(QString::fromUtf8("Sélectionner le ou les clubs et fermer cette fenêtre"), PNclb));
  BTNfermerCLB = talvo::BoutonServeur(PNclb, "BTNfermerCLB", "Ajouter", " Ajouter   un\r\nnouveau club");
  hclb->addWidget(BTNfermerCLB);
  lclb->addLayout(hclb);
  CLB = new QListWidget(PNclb);
  CLB->setObjectName("CLB");
  lclb->addWidget(CLB);
  PNclb->hide();

  modele = new ModeleRencontresClub(this);
  grille = talvo::GrilleRencontres(this, modele, kColonnes, 19);

  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  // Starting range only; Plage replaces it when the construction announces its own.
  myPB->setRange(0, 9);
  myPB->setValue(0);

  PNaide = new QLabel(this);
  PNaide->setObjectName("PNaide");
  PNaide->setAutoFillBackground(true);
  talvo::Fond(PNaide, kAide);

  auto* haut = new QHBoxLayout;
  haut->addWidget(GBdates);
  haut->addWidget(PNrechercheClub, 1);
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addLayout(haut);
  l->addWidget(PNclb);
  l->addWidget(myPB);
  l->addWidget(grille, 1);
  l->addWidget(PNaide);

  connect(BTNlancerRecherche, &QPushButton::clicked, this, [this] { BTNlancerRechercheClick(); });
  connect(BTNcreation, &QPushButton::clicked, this, [this] { BTNcreationClick(); });
  // exec() hands back Tag whether the user closes here or a construction ends, so the result alone
  // does not tell the two apart.
  connect(BTNfermer, &QPushButton::clicked, this, [this] {
    occupe_ = false;
    done(Tag);
  });
  connect(BTNfermerCLB, &QPushButton::clicked, this, [this] { BTNfermerCLBClick(); });
  // activated fires on a user's choice only, so the clear() and setCurrentIndex(-1) calls in
  // showEvent add no club.
  connect(ComboNumClub, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboNumClubChange(i); });
  connect(grille, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { grilleDblClick(i.row()); });
}

// The searches and the construction run inside a click handler, so the label would not be
// repainted until they end. Pending events are processed at once, without user input, so that no
// click can start a second action in the middle of the first.
void TFconstructionClasseurClub::Aide(const std::string& texte) {
  PNaide->setText(talvo::TexteEcran(texte));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Resets the window at each opening. The usual clubs come from clubsUsuels.kcfg when it exists and
// loads: a single club is written into the entry field, where it still has to be validated with
// Enter, while two or more fill the combo. With no file or no row the combo stays hidden.
void TFconstructionClasseurClub::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  GBdates->show();
  ListClubs->clear();
  Label1->setText(QString::fromUtf8("n° club \nou nom contenant\nou n° département"));
  ComboNumClub->hide();
  ComboNumClub->clear();
  EnumeroClub->clear();
  std::error_code ec;
  // The error code overload keeps an unreadable path from throwing; it then counts as no file.
  if (std::filesystem::exists(talvo::DossierConfig(d_) / "clubsUsuels.kcfg", ec) &&
      talvo::ChargerFichierConfig(d_, d_.CDSnumclub, "clubsUsuels.kcfg")) {
    talvo::Table& t = d_.CDSnumclub;
    t.SetFiltered(false);
    if (t.RowCount() == 1) {
      EnumeroClub->setText(talvo::TexteEcran(talvo::TexteDe(t.Get(0, "NUMEROCLUB"))));
    } else if (t.RowCount() > 1) {
      for (int r = 0; r < t.RowCount(); ++r)
        ComboNumClub->addItem(talvo::TexteEcran(talvo::TexteDe(t.Get(r, "NOMCLUB"))));
      // Qt selects the first item added to an empty combo; -1 undoes that, so the placeholder
      // shows and no club looks chosen.
      ComboNumClub->setCurrentIndex(-1);
      ComboNumClub->setPlaceholderText("Choix club");
      ComboNumClub->show();
    }
  }
  // BTNcreationClick closes the window with RGselection and EnumeroClub still disabled, so they
  // must be enabled again here.
  for (QWidget* w : std::initializer_list<QWidget*>{RGselection, EnumeroClub, GBdates}) w->setEnabled(true);
  BTNcreation->hide();
  BTNlancerRecherche->show();
  BTNlancerRecherche->setEnabled(true);
  BTNlancerRecherche->setToolTip(QString::fromUtf8("Récupérer \nles rencontres"));
  modele->Definir({});
  occupe_ = false;
  const QDate aujourdhui = talvo::DateDuJour(d_.Horloge.Maintenant());
  // The default period runs from today to ten days later: opened on the 5th, it ends on the 15th.
  DTPdebut->setDate(aujourdhui);
  DTPfin->setDate(aujourdhui.addDays(10));
  Aide(talvo::cp("Effectuez le paramétrage et lancer la récupération des rencontres (coche verte)"));
  PNrechercheClub->show();
  PNclb->hide();
  EnumeroClub->setFocus();
}

// Treats Return and the keypad's Enter alike as validation of the club field; other keys and other
// objects go to the base class.
bool TFconstructionClasseurClub::eventFilter(QObject* o, QEvent* e) {
  if (o == EnumeroClub && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      EnumeroClubValider();
      return true;  // the key is swallowed: the dialog does not close
    }
  }
  return QDialog::eventFilter(o, e);
}

// Checks the typed text locally, then sends it to the server; either step can refuse with a
// message, leaving the text in place to be corrected. A reply with one club adds it to ListClubs
// at once. Any other count fills CLB, so three clubs give three unticked lines, and PNclb opens
// for BTNfermerCLBClick to collect the ticked ones.
void TFconstructionClasseurClub::EnumeroClubValider() {
  const talvo::SaisieClub s = talvo::AnalyserSaisieClub(d_, talvo::Stocke(EnumeroClub->text()));
  if (!s.refus.empty()) {
    d_.Messages.Erreur(s.refus);
    return;
  }
  const std::string reponse = s_.client.RequeteAPI("M", "xml_recup_club", s.parametres);
  const talvo::ReponseClubs c = talvo::LireReponseClubs(reponse);
  if (!c.refus.empty()) {
    d_.Messages.Erreur(c.refus);
    return;
  }
  if (c.clubs.size() == 1) {
    ListClubs->addItem(talvo::TexteEcran(c.clubs[0]));
    EnumeroClub->clear();
    return;
  }
  CLB->clear();
  for (const std::string& club : c.clubs) {
    auto* item = new QListWidgetItem(talvo::TexteEcran(club), CLB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  PNclb->show();
}

// With nothing ticked, this only closes the panel and empties the entry field. Clubs are appended
// to those already listed, without a check for duplicates.
void TFconstructionClasseurClub::BTNfermerCLBClick() {
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->checkState() == Qt::Checked) ListClubs->addItem(CLB->item(i)->text());
  PNclb->hide();
  EnumeroClub->clear();
  EnumeroClub->setFocus();
}

// The combo shows names only, so the number is looked up again in the table loaded by showEvent.
// The added line has the form "name | number"; a name that is not found adds nothing.
void TFconstructionClasseurClub::ComboNumClubChange(int index) {
  if (index >= 0) {
    const std::string nom = Rogner(talvo::Stocke(ComboNumClub->itemText(index)));
    talvo::Table& t = d_.CDSnumclub;
    const int r = t.FindRow("NOMCLUB", talvo::Value(nom));
    if (r >= 0)
      ListClubs->addItem(talvo::TexteEcran(talvo::TexteDe(t.Get(r, "NOMCLUB")) + " | " +
                                           talvo::TexteDe(t.Get(r, "NUMEROCLUB"))));
  }
  EnumeroClub->clear();
  EnumeroClub->setFocus();
}

// Both checks come before any control is disabled, so their early returns have nothing to restore.
// Results from an earlier search are dropped, picks included.
void TFconstructionClasseurClub::BTNlancerRechercheClick() {
  Aide({});
  if (ListClubs->count() == 0) {
    d_.Messages.Avertir(talvo::cp("La liste des clubs ne peut pas être vide.\rAbandon\r"));
    EnumeroClub->setFocus();
    return;
  }
  if (!EstConnecteInternet(s_.recherche)) {
    d_.Messages.Avertir(talvo::cp("Pas de connexion internet détectée.\rAbandon"));
    return;
  }
  std::vector<std::string> items;
  for (int i = 0; i < ListClubs->count(); ++i) items.push_back(talvo::Stocke(ListClubs->item(i)->text()));
  // Aide processes events during the loop; the inputs stay locked until every club has been asked.
  for (QWidget* w : std::initializer_list<QWidget*>{RGselection, EnumeroClub, BTNlancerRecherche, GBdates})
    w->setEnabled(false);
  modele->Definir({});
  talvo::CurseurOccupe(true);
  std::vector<talvo::typeRencontreXML> liste;
  const std::string debut = talvo::Stocke(DTPdebut->date().toString("dd/MM/yyyy"));
  const std::string fin = talvo::Stocke(DTPfin->date().toString("dd/MM/yyyy"));
  for (const std::string& club : talvo::NumerosClubs(items)) {
    Aide(talvo::cp("   recherche des rencontres"));
    const std::string reponse = s_.client.ListerRencontres(talvo::RequeteRencontresClub(club, debut, fin));
    Aide("   ");
    // An empty reply skips this club only, and the loop goes on with the next. The busy cursor is
    // lifted while the message waits for the user.
    if (reponse.empty()) {
      talvo::CurseurOccupe(false);
      d_.Messages.Avertir(talvo::cp("aucune réponse\rAbandon\r"));
      talvo::CurseurOccupe(true);
      continue;
    }
    talvo::AjouterRencontres(liste, reponse, club, RBtoutes->isChecked());
    // The model takes a copy, since liste keeps growing. With 4 matches for the first club and 3
    // more added for the second, the grid shows 4 rows, then 7.
    modele->Definir(liste);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{RGselection, EnumeroClub, BTNlancerRecherche, GBdates})
    w->setEnabled(true);
  BTNcreation->show();
  BTNlancerRecherche->show();
  PNrechercheClub->show();
  talvo::CurseurOccupe(false);
  d_.Messages.Avertir(talvo::cp("Terminé\r"));
  Aide(talvo::cp("Sélectionnez les rencontres et lancez la construction du classeur (roue crantée)"));
}

void TFconstructionClasseurClub::grilleDblClick(int ligne) {
  // The picks have already been copied when the construction runs, so a toggle then would show a
  // pick that is not used.
  if (occupe_) return;
  modele->Basculer(ligne);
}

namespace {

// The window's help line and progress in front of the caller's windows.
class FenetresAvecAide : public talvo::FenetresConstruction {
 public:
  // Keeps references to the caller's windows and to the bar, so both must outlive this object; it
  // is created on the stack for one construction.
  FenetresAvecAide(talvo::FenetresConstruction& f, std::function<void(const std::string&)> aide,
                   QProgressBar& barre)
      : f_(f), aide_(std::move(aide)), barre_(barre) {}
  int SaisirEntete(const std::string& l, int id, const DernieresRencontres& dr) override {
    // The header entry waits for the user, so the busy cursor is lifted for it and put back before
    // the construction goes on.
    talvo::CurseurOccupe(false);
    const int t = f_.SaisirEntete(l, id, dr);
    talvo::CurseurOccupe(true);
    return t;
  }
  int ChoisirTypeFeuille(const std::string& r) override { return f_.ChoisirTypeFeuille(r); }
  void AjouterOnglet(const talvo::Onglet& o) override { f_.AjouterOnglet(o); }
  void Aide(const std::string& texte, int position) override {
    aide_(texte);
    // QProgressBar ignores a value above its maximum; with a maximum of 9, position 12 is brought
    // down to 9 so that the bar still fills. repaint() then draws it at once, without waiting for
    // the event loop.
    barre_.setValue(std::min(position, barre_.maximum()));
    barre_.repaint();
  }
  void Plage(int maximum) override {
    // A range of 0 to 0 would turn the bar into Qt's endless busy animation, so the maximum is at
    // least 1.
    barre_.setRange(0, std::max(1, maximum));
    barre_.setValue(0);
  }

 private:
  talvo::FenetresConstruction& f_;
  std::function<void(const std::string&)> aide_;
  QProgressBar& barre_;
};

}  // namespace

// Locks the inputs and the picks, then collects the picked rows. With none picked, it unlocks them
// and leaves the window open. Otherwise the construction runs to its end before this returns, and
// the window closes with the inputs still disabled.
void TFconstructionClasseurClub::BTNcreationClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{RGselection, EnumeroClub, BTNlancerRecherche})
    w->setEnabled(false);
  occupe_ = true;
  std::vector<talvo::RencontreChoisie> choisies;
  // Each pick travels with its row number counted from 1, so grid row 0 is passed on as 1. The
  // rows are copied, so emptying the model later can't affect them.
  for (int r = 0; r < modele->rowCount(); ++r)
    if (modele->Choisie(r)) choisies.push_back({r + 1, modele->Lignes()[static_cast<size_t>(r)]});
  if (choisies.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucune rencontre sélectionnée.\rAbandon"));
    for (QWidget* w : std::initializer_list<QWidget*>{RGselection, EnumeroClub, BTNlancerRecherche})
      w->setEnabled(true);
    occupe_ = false;
    PNrechercheClub->hide();
    return;
  }
  Aide(talvo::cp("Recherche des données"));
  FenetresAvecAide fenetres(
      s_.fenetres, [this](const std::string& t) { Aide(t); }, *myPB);
  // Same services as the window's own, except that fenetres stands in front of s_.fenetres. Both
  // locals must live until ConstruireClasseurClub returns.
  talvo::ServicesConstruction s{s_.client, s_.recherche, fenetres, s_.chargerBaseClub,
                                s_.mettreAJourArbitres};
  talvo::CurseurOccupe(true);
  talvo::ConstruireClasseurClub(d_, s, choisies);
  talvo::CurseurOccupe(false);
  Aide({});
  myPB->setValue(0);
  modele->Definir({});
  occupe_ = false;
  done(Tag);
}
