/*
 * Searches the club's web server for the matches of a club's teams between two dates and shows
 * them in a ten-column text grid that can be printed or saved as an Excel file. Showing the window
 * sets default dates and empties the grid; BTNsendClick then gathers the criteria, has them
 * checked, and replaces grilleTextes with the result. The grid view reads through modele_, so an
 * assignment to grilleTextes is followed by modele_->Actualiser(). Printing and export work from
 * the same grilleTextes without searching again.
 */
#include "server/ui/TFrecuperationIdentifiants.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;

namespace {

// Widths in pixels, indexed like the grid's columns. The size must stay in step with the 10 given
// to the model and with the loop in InitialiserGrilleIdentifiants.
constexpr int kLargeurs[10] = {30, 350, 100, 200, 50, 50, 80, 120, 50, 80};
}  // namespace

TFrecuperationIdentifiants::TFrecuperationIdentifiants(TDATA& d, talvo::ClientZuno& client,
                                                       const talvo::EtatReseau& reseau, QWidget* parent)
    : QDialog(parent), d_(d), client_(client), reseau_(reseau) {
  setObjectName("TFrecuperationIdentifiants");
  setWindowTitle(QString::fromUtf8("Récupération des identifiants des rencontres (site web du club)"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setStyleSheet(
      "QToolBar { background: rgb(0, 105, 155); border: none; } QToolButton { color: white; }");
  BTNsend = talvo::OutilBarre(barre, "BTNsend", "Construire", "Lancer la construction");
  BTNimprimer = talvo::OutilBarre(barre, "BTNimprimer", "Imprimer", "imprimer le tableau");
  BTNxls = talvo::OutilBarre(barre, "BTNxls", "Excel", "Exporter le tableau au format Excel");
  BTNfermer = talvo::OutilBarre(barre, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  v->addWidget(barre);
  auto* haut = new QHBoxLayout;
  auto* gClub = new QGroupBox(QString::fromUtf8("  Club  "), this);
  auto* lc = new QHBoxLayout(gClub);
  lc->addWidget(new QLabel(QString::fromUtf8("numéro du club "), gClub));
  EnumeroClub = talvo::Saisie(gClub, "EnumeroClub");
  lc->addWidget(EnumeroClub);
  haut->addWidget(gClub);
  auto* gEq = new QGroupBox(QString::fromUtf8("  Choix des équipes  "), this);
  auto* le = new QVBoxLayout(gEq);
  CBeqM = new QCheckBox(QString::fromUtf8("éq masculines"), gEq);
  CBeqF = new QCheckBox(QString::fromUtf8("éq féminines"), gEq);
  CBeqAutres = new QCheckBox(QString::fromUtf8("les autres équipes"), gEq);
  CBeqM->setObjectName("CBeqM");
  CBeqF->setObjectName("CBeqF");
  CBeqAutres->setObjectName("CBeqAutres");
  for (QCheckBox* c : {CBeqM, CBeqF, CBeqAutres}) le->addWidget(c);
  haut->addWidget(gEq);
  auto* gOrdre = new QGroupBox(QString::fromUtf8("  Ordonner par    "), this);
  gOrdre->setObjectName("RGordre");
  auto* lo = new QVBoxLayout(gOrdre);
  RBdateEquipe = new QRadioButton(QString::fromUtf8("date / équipe"), gOrdre);
  RBequipeDate = new QRadioButton(QString::fromUtf8("équipe / date"), gOrdre);
  RBdateEquipe->setChecked(true);
  lo->addWidget(RBdateEquipe);
  lo->addWidget(RBequipeDate);
  haut->addWidget(gOrdre);
  auto* gSel = new QGroupBox(QString::fromUtf8("  Sélectionner      "), this);
  gSel->setObjectName("RGselection");
  auto* ls = new QVBoxLayout(gSel);
  RBdomicile = new QRadioButton(QString::fromUtf8("les rencontres à domicile"), gSel);
  RBtoutes = new QRadioButton(QString::fromUtf8("toutes les rencontres "), gSel);
  RBdomicile->setObjectName("RBdomicile");
  RBtoutes->setObjectName("RBtoutes");
  RBdomicile->setChecked(true);
  ls->addWidget(RBdomicile);
  ls->addWidget(RBtoutes);
  haut->addWidget(gSel);
  auto* gDates = new QGroupBox(QString::fromUtf8("  Dates limites  "), this);
  gDates->setObjectName("GBdates");
  // Kept as a plain QWidget so that Actif can grey both date boxes at once: in Qt, disabling a
  // parent disables its children.
  GBdates = gDates;
  auto* ld = new QFormLayout(gDates);
  DTPdebut = new QDateEdit(gDates);
  DTPfin = new QDateEdit(gDates);
  DTPdebut->setObjectName("DTPdebut");
  DTPfin->setObjectName("DTPfin");
  DTPdebut->setDisplayFormat("dd/MM/yyyy");
  DTPfin->setDisplayFormat("dd/MM/yyyy");
  DTPdebut->setCalendarPopup(true);
  DTPfin->setCalendarPopup(true);
  ld->addRow(QString::fromUtf8("début"), DTPdebut);
  ld->addRow("fin", DTPfin);
  haut->addWidget(gDates);
  v->addLayout(haut);
  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  myPB->hide();
  v->addWidget(myPB);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  // The model is built on the member grilleTextes, not on a local grid, so a search only has to
  // assign the member and call Actualiser().
  modele_ = new talvo::ModeleGrilleTextes(grilleTextes, 10, true, this);
  grille->setModel(modele_);
  grille->verticalHeader()->hide();
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(grille, 1);
  resize(1200, 600);
  connect(BTNsend, &QToolButton::clicked, this, &TFrecuperationIdentifiants::BTNsendClick);
  connect(BTNimprimer, &QToolButton::clicked, this, &TFrecuperationIdentifiants::BTNimprimerClick);
  connect(BTNxls, &QToolButton::clicked, this, &TFrecuperationIdentifiants::BTNxlsClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
}

// Runs on each showing, so dates typed earlier and the previous result are dropped. The period
// proposed is the half season around the application clock's date: on 15/10/2024 the month is 10,
// so the boxes get 01/08/2024 and 31/12/2024; in March 2025 the start is 01/01/2025.
void TFrecuperationIdentifiants::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  int a = 0, m = 0, j = 0;
  DecoderDate(d_.Horloge.Maintenant(), a, m, j);
  if (m >= 8) {
    DTPdebut->setDate(QDate(a, 8, 1));
    DTPfin->setDate(QDate(a, 12, 31));
  } else {
    DTPdebut->setDate(QDate(a, 1, 1));
    DTPfin->setDate(QDate(a, 7, 30));
  }
  compteur = 0;
  InitialiserGrilleIdentifiants();
}

// Puts the empty grid back and sets the widths again, so columns the user dragged return to
// kLargeurs at each showing and before each search.
void TFrecuperationIdentifiants::InitialiserGrilleIdentifiants() {
  grilleTextes = talvo::GrilleIdentifiantsVide();
  modele_->Actualiser();
  for (int c = 0; c < 10; ++c) grille->setColumnWidth(c, kLargeurs[c]);
}

// Locks the search criteria while a search runs, so what is on the screen stays what was asked.
// The caller must pair Actif(false) with Actif(true).
void TFrecuperationIdentifiants::Actif(bool oui) {
  for (QWidget* w : std::initializer_list<QWidget*>{CBeqM, CBeqF, CBeqAutres, RBdateEquipe, RBequipeDate,
                                                    RBdomicile, RBtoutes, EnumeroClub, GBdates})
    w->setEnabled(oui);
}

// Copies the criteria into r before anything else, then works from r alone. The search is
// synchronous: the lines after RechercherIdentifiants run once the grid is complete.
void TFrecuperationIdentifiants::BTNsendClick() {
  talvo::RechercheIdentifiants r;
  r.club = talvo::Stocke(EnumeroClub->text());
  r.masculines = CBeqM->isChecked();
  r.feminines = CBeqF->isChecked();
  r.autres = CBeqAutres->isChecked();
  r.toutes = RBtoutes->isChecked();
  r.equipeDate = RBequipeDate->isChecked();
  // Year first with two digits each, so the text order is the date order within a century: 5
  // September 2024 becomes "24/09/05", which sorts before "24/10/01".
  r.debut = DTPdebut->date().toString("yy/MM/dd").toStdString();
  r.fin = DTPfin->date().toString("yy/MM/dd").toStdString();
  // The check comes before the grid is emptied, so a refused request leaves the previous result on
  // the screen. Focus goes to the club box only when the trimmed number isn't 8 characters long,
  // since otherwise the refusal has another cause.
  if (!talvo::VerifierRechercheIdentifiants(d_, r, reseau_.ConnexionInternet())) {
    if (Rogner(r.club).size() != 8) EnumeroClub->setFocus();
    return;
  }
  InitialiserGrilleIdentifiants();
  Actif(false);
  myPB->show();
  // The maximum is set before the value because QProgressBar ignores a value outside its current
  // range.
  grilleTextes = talvo::RechercherIdentifiants(d_, client_, r, [this](int p, int m) {
    myPB->setMaximum(m);
    myPB->setValue(p);
  });
  // One row is left out of the count: a grid of 13 rows gives compteur 12. The cast comes before
  // the subtraction, so an empty grid would give -1 and not a huge unsigned number.
  compteur = static_cast<int>(grilleTextes.size()) - 1;
  modele_->Actualiser();
  Actif(true);
  myPB->hide();
}

void TFrecuperationIdentifiants::BTNimprimerClick() {
  // Without a preview function from the caller the button does nothing.
  if (!imprimer) return;
  // the sort key stays on the screen
  talvo::GrilleTextes g = grilleTextes;
  // Works on the copy g, so the screen keeps its tenth cell. Rows of nine cells or fewer pass
  // unchanged; resizing without the test would pad short ones with empty cells.
  for (auto& l : g)
    if (l.size() > 9) l.resize(9);
  imprimer(g);
}

// Nothing is written until the file is chosen, its extension settled and any overwrite accepted;
// backing out at either question leaves the window open and the disk untouched.
void TFrecuperationIdentifiants::BTNxlsClick() {
  const auto f =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde de l'exportation"),
                                 d_.Racine / "TALVOcsv", "Tableau Excel|*.xls");
  if (!f) return;
  std::filesystem::path p = *f;
  // The extension is added before the overwrite question, so the question bears on the file really
  // written: "liste" becomes "liste.xls", while "liste.csv" keeps its own extension.
  if (!p.has_extension()) p.replace_extension(".xls");
  if (!talvo::AccepterEcrasement(d_.Messages, p)) return;
  const talvo::Status s = talvo::EcrireFichierAtomique(p, talvo::OctetsGrilleXLS(grilleTextes, false, 9));
  // A failed write reports its reason and keeps the window open, so the user can try another place
  // without searching again. Only a successful save closes the window.
  if (!s) {
    d_.Messages.Erreur(cp("Le tableau n'a pas été sauvegardé\r") + s.message);
    return;
  }
  d_.Messages.Informer(cp("Le tableau a été sauvegardé"));
  accept();
}
