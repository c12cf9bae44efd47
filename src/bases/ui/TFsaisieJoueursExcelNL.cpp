/*
 * Imports worksheets of players without a licence into their base and maintains the clubs already
 * there. Choosing a workbook fills a list of worksheets to tick, and the ticked ones are either
 * built into the base or previewed one by one. The club list is redrawn from the base after an
 * import, a deletion or an emptying. Deleting takes two steps: the toolbar button arms
 * ModeSuppression, and the next double click on a club acts on it instead of opening its players.
 * Both uses of TFbaseNL are shown through montrerBaseNL.
 */
#include "bases/ui/TFsaisieJoueursExcelNL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/lecture_excel.h"
#include "bases/non_licencies.h"
#include "bases/ui/TFbaseNL.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
using talvo::VersEcran;

namespace {

// Text for the user only: nothing here enforces this column layout, so a change to what the import
// reads must be repeated in it.
const char* kAide =
    "<p align='center' style='color:red'><b>Structure du fichier Excel pour importation des non "
    "licenciés</b></p>"
    "<p><b>Une feuille par club</b><br><b>Le nom du club est le nom de la feuille (renommer l'onglet)</b></p>"
    "<ol><li>Colonne A : Nom</li><li>Colonne B : Prénom</li>"
    "<li>Colonne C : n° de licence (VORK ou autre Fédération - facultatif)</li>"
    "<li>Colonne D : date de validation de la licence (facultatif)</li>"
    "<li>Colonne E : date de naissance (facultatif)</li></ol>"
    "<p><u>Rappels</u></p><ul><li>une licence est obligatoire pour jouer</li>"
    "<li>les colonnes D et E sont au format JJ/MM/AAAA</li>"
    "<li>La lecture du fichier s'arrête à la première cellule A vide</li></ul>"
    "<p>Les données sont enregistrées dans deux tables du fichier de la base des non licenciés : l'une pour "
    "les noms des clubs, l'autre pour les joueurs. <b>Pour une nouvelle compétition, il faut vider ces "
    "tables "
    "avec le bouton de la barre d'outils ou supprimer ce fichier.</b></p>";

// The parent p owns the button, and the object name lets it be found by name. The caption must be
// UTF-8.
QPushButton* Bouton(QWidget* p, const char* nom, const char* texte) {
  auto* b = new QPushButton(QString::fromUtf8(texte), p);
  b->setObjectName(nom);
  return b;
}

}  // namespace

TFsaisieJoueursExcelNL::TFsaisieJoueursExcelNL(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieJoueursExcelNL");
  setWindowTitle(QString::fromUtf8("Chargement du fichier Excel des non licenciés"));
  montrerBaseNL = [](TFbaseNL& f) { f.exec(); };
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNsupprimerFiche =
      talvo::BoutonOutil(this, "BTNsupprimerFiche", "Supprimer", "Supprimer un club et ses joueurs");
  BTNviderBaseNL = talvo::BoutonOutil(this, "BTNviderBaseNL", "Vider", "Vider la base des non licenciés");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  barre->addWidget(BTNsupprimerFiche);
  barre->addWidget(BTNviderBaseNL);
  barre->addStretch();
  barre->addWidget(BTNfermer);
  l->addLayout(barre);
  auto* g = new QGridLayout;
  Aide = new QTextEdit(this);
  Aide->setObjectName("Aide");
  Aide->setReadOnly(true);
  Aide->setHtml(QString::fromUtf8(kAide));
  // The help fills the left column over four rows. The middle column stacks the file choice,
  // worksheets, tick buttons and actions in rows 0 to 3, and the clubs fill the right column.
  g->addWidget(Aide, 0, 0, 4, 1);
  BTNexcel = Bouton(this, "BTNexcel", "Choix du fichier Excel");
  EfichierExcel = new QLineEdit(this);
  EfichierExcel->setObjectName("EfichierExcel");
  EfichierExcel->setReadOnly(true);
  CLB = new QListWidget(this);
  CLB->setObjectName("CLB");
  BTNvalider = Bouton(this, "BTNvalider", "Inclure les données des feuilles sélectionnées dans la base");
  BTNvoirDonnees =
      Bouton(this, "BTNvoirDonnees", "Voir les données des feuilles sans les inclure dans la base");
  BTNcocherEquipes = Bouton(this, "BTNcocherEquipes", "cocher");
  BTNdecocherEquipes = Bouton(this, "BTNdecocherEquipes", "décocher");
  auto* fichier = new QHBoxLayout;
  fichier->addWidget(BTNexcel);
  fichier->addWidget(EfichierExcel);
  g->addLayout(fichier, 0, 1);
  g->addWidget(CLB, 1, 1);
  auto* coches = new QHBoxLayout;
  coches->addWidget(BTNcocherEquipes);
  coches->addWidget(BTNdecocherEquipes);
  g->addLayout(coches, 2, 1);
  auto* actions = new QVBoxLayout;
  actions->addWidget(BTNvalider);
  actions->addWidget(BTNvoirDonnees);
  g->addLayout(actions, 3, 1);
  auto* clubs = new QVBoxLayout;
  clubs->addWidget(new QLabel(
      QString::fromUtf8("Liste des clubs\r\nPour visualiser les joueurs, double cliquez sur le club"), this));
  LBoxClubs = new QListWidget(this);
  LBoxClubs->setObjectName("LBoxClubs");
  clubs->addWidget(LBoxClubs);
  g->addLayout(clubs, 0, 2, 4, 1);
  l->addLayout(g);
  resize(1000, 560);

  connect(BTNexcel, &QPushButton::clicked, this, &TFsaisieJoueursExcelNL::BTNexcelClick);
  connect(BTNvalider, &QPushButton::clicked, this, &TFsaisieJoueursExcelNL::BTNvaliderClick);
  connect(BTNvoirDonnees, &QPushButton::clicked, this, &TFsaisieJoueursExcelNL::BTNvoirDonneesClick);
  connect(BTNsupprimerFiche, &QToolButton::clicked, this, &TFsaisieJoueursExcelNL::BTNsupprimerFicheClick);
  connect(BTNviderBaseNL, &QToolButton::clicked, this, &TFsaisieJoueursExcelNL::BTNviderBaseNLClick);
  // The signal's item is ignored, because the handler reads the list's current item itself and so
  // can also be called directly.
  connect(LBoxClubs, &QListWidget::itemDoubleClicked, this, [this] { LBoxClubsDblClick(); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] {
    Tag = 1;
    accept();
  });
  // Captures only the dialog pointer and is copied into both connections, so it stays usable after
  // the constructor ends.
  auto cocher = [this](Qt::CheckState e) {
    for (int i = 0; i < CLB->count(); ++i) CLB->item(i)->setCheckState(e);
  };
  connect(BTNcocherEquipes, &QPushButton::clicked, this, [cocher] { cocher(Qt::Checked); });
  connect(BTNdecocherEquipes, &QPushButton::clicked, this, [cocher] { cocher(Qt::Unchecked); });
}

// Prepared before the base class handles the event, so the window appears with its lists up to
// date.
void TFsaisieJoueursExcelNL::showEvent(QShowEvent* e) {
  Preparer();
  QDialog::showEvent(e);
}

// The base is loaded before the clubs are listed, since the list is made from it. Deletion mode is
// switched off, so one armed during an earlier showing cannot turn the first double click into a
// deletion.
void TFsaisieJoueursExcelNL::Preparer() {
  ModeSuppression = false;
  CLB->clear();
  ChargerBaseNonLicencies(d_);
  AfficherClubsNL();
}

// The row text is more than display: LBoxClubsDblClick gets the club's id back from it through
// IdClubDeLigne. Decorating or shortening the lines here would break that.
void TFsaisieJoueursExcelNL::AfficherClubsNL() {
  LBoxClubs->clear();
  for (const std::string& l : LignesClubsNonLicencies(d_)) LBoxClubs->addItem(VersEcran(l));
}

void TFsaisieJoueursExcelNL::BTNexcelClick() {
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir,
                                            "Charger le fichier des inscriptions au format Excel",
                                            DossierExcel(d_), "Fichiers Excel |*.xlsx; *.xls");
  if (!f) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  EfichierExcel->setText(talvo::CheminEcran(*f));
  const auto noms = FeuillesDuClasseur(d_, *f);
  if (!noms) return;
  CLB->clear();
  for (const std::string& n : *noms) {
    // Giving CLB as parent both appends the item and hands over its ownership.
    auto* it = new QListWidgetItem(VersEcran(n), CLB);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // The explicit state is needed as well as the flag: Qt draws no check box for an item that has
    // no check state.
    it->setCheckState(Qt::Unchecked);
  }
}

// Passes on the path and the ticked names, even when none is ticked, without testing them here.
// The club list is rebuilt whatever the import's outcome, so it follows the base and not an
// assumed success.
void TFsaisieJoueursExcelNL::BTNvaliderClick() {
  std::vector<std::string> feuilles;
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->checkState() == Qt::Checked) feuilles.push_back(talvo::Stocke(CLB->item(i)->text()));
  ConstruireBaseNonLicencies(d_, talvo::CheminSaisi(EfichierExcel->text().trimmed()), feuilles);
  AfficherClubsNL();
}

// Previews need an existing file and at least one ticked worksheet, and both are checked before a
// window opens. Nothing is imported on this path.
void TFsaisieJoueursExcelNL::BTNvoirDonneesClick() {
  const auto chemin = talvo::CheminSaisi(EfichierExcel->text().trimmed());
  std::error_code ec;
  // The error_code form makes a path that cannot be examined count as not being a file instead of
  // throwing. A folder is refused too.
  if (EfichierExcel->text().trimmed().isEmpty() || !std::filesystem::is_regular_file(chemin, ec)) {
    d_.Messages.Avertir("Le fichier n'existe pas");
    return;
  }
  std::vector<std::string> feuilles;
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->checkState() == Qt::Checked)
      feuilles.push_back(Rogner(talvo::Stocke(CLB->item(i)->text())));
  if (feuilles.empty()) {
    d_.Messages.Avertir(cp("Aucun élément n'est sélectionné."));
    return;
  }
  for (const std::string& f : feuilles) {
    // A new window for each worksheet, destroyed at the end of its turn. With the default modal
    // display, the next preview opens once the current one is closed. Tag, path and worksheet are
    // set before it is shown.
    TFbaseNL b(d_, this);
    b.Tag = TFbaseNL::kApercu;
    b.FichierApercu = chemin;
    b.FeuilleApercu = f;
    montrerBaseNL(b);
  }
}

// Deletes nothing yet: it arms the mode and tells the user to pick a club, and LBoxClubsDblClick
// does the rest.
void TFsaisieJoueursExcelNL::BTNsupprimerFicheClick() {
  ModeSuppression = true;
  d_.Messages.Informer(cp("Sélectionnez le club à droite"));
}

// The list is redrawn only when the base function returns true.
void TFsaisieJoueursExcelNL::BTNviderBaseNLClick() {
  if (ViderBaseNonLicencies(d_)) AfficherClubsNL();
}

void TFsaisieJoueursExcelNL::LBoxClubsDblClick() {
  QListWidgetItem* it = LBoxClubs->currentItem();
  // 0 covers both the absence of a current row and a row that yields no club id. Either way
  // nothing happens, and an armed deletion stays armed.
  const int id = it ? IdClubDeLigne(talvo::Stocke(it->text())) : 0;
  if (id == 0) return;
  if (ModeSuppression) {
    if (SupprimerClubNonLicencie(d_, id)) AfficherClubsNL();
  } else {
    TFbaseNL b(d_, this);
    // Here Tag carries the club's id, while the preview puts kApercu in the same field, so that
    // constant must stay distinct from real ids.
    b.Tag = id;
    montrerBaseNL(b);
  }
  // The mode lasts for one club only. Even if the deletion returned false, the next double click
  // opens players again.
  ModeSuppression = false;
}
