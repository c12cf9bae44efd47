/*
 * Shows the base list as two columns of row widgets and runs the window's commands on them.
 * AfficherBases rebuilds the list and the rows; the commands then read their input back from the
 * rows through Cadres and BasesCochees rather than from the list. Rows are found by object name,
 * base_1 up to base_<NbCadresBases>, so that count must match the rows that exist. Downloads run
 * in a short-lived object made by Telechargement, whose hooks drive the caption, the progress bar,
 * the buttons and the rows of this window.
 */
#include "bases/ui/TFbases.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/export_bases.h"
#include "bases/lecture_excel.h"
#include "bases/serveur_licences.h"
#include "bases/telechargement_bases.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "bases/ui/TFcds2xls.h"
#include "bases/ui/TFconstructionBase.h"
#include "bases/ui/TFcreationBaseComite.h"
#include "bases/ui/TFlectureBaseLicencies.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;

namespace {

const char* const kLegende = "  Les bases de licenciés par clubs";

// Builds one titled scroll column and returns its scroll area; contenu receives the widget that
// will be the parent of the rows. The title's object name is derived from nom: "SBbasesDisque"
// gives "PNDisqueHaut". The content widget has no layout, so AfficherBases has to place the rows
// and size it by hand.
QScrollArea* Colonne(QWidget* parent, QHBoxLayout* l, const char* nom, const char* haut, QWidget*& contenu) {
  auto* panneau = new QVBoxLayout;
  auto* titre = new QLabel(QString::fromUtf8(haut), parent);
  titre->setObjectName(QString(nom).replace("SBbases", "PN").append("Haut"));
  titre->setAlignment(Qt::AlignCenter);
  panneau->addWidget(titre);
  auto* sb = new QScrollArea(parent);
  sb->setObjectName(nom);
  sb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  contenu = new QWidget;
  sb->setWidget(contenu);
  panneau->addWidget(sb, 1);
  l->addLayout(panneau, 1);
  return sb;
}

}  // namespace

TFbases::TFbases(TDATA& d, ContexteRecherche contexte, QWidget* parent)
    : QDialog(parent), recherche(contexte), d_(d) {
  setObjectName("TFbases");
  setWindowTitle(QString::fromUtf8(kLegende));
  // With only the title hint the title bar has no close button; BTNfermer stands in for it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setStyleSheet("TFbases { background-color: rgb(204, 221, 238); }");
  auto* l = new QVBoxLayout(this);
  panel1 = new QLabel(this);
  panel1->setObjectName("panel1");
  panel1->setWordWrap(true);
  panel1->setStyleSheet(
      "background-color: rgb(253, 184, 39); font-weight: bold; font-size: 13px; padding: 4px;");
  panel1->setText(QString::fromUtf8(
      "Pour importer une nouvelle base ou pour mettre à jour les bases incluses dans le classeur vous devez "
      "être "
      "connecté au web.\nPréparez vos feuilles et revenez dans ce module pour mettre à jour les licences des "
      "joueurs du classeur.\n\nLes mises  à jour sont plus longues car une requête est faite pour chaque "
      "licencié."));
  l->addWidget(panel1);

  auto* barre = new QToolBar(this);
  barre->setObjectName("myToolBar");
  BTNcreerBase = talvo::BoutonOutil(this, "BTNcreerBase", "Importer", "Importer une nouvelle base");
  BTNselectionner = talvo::BoutonOutil(this, "BTNselectionner", "Tout cocher", "Tout cocher");
  BTNdeselectionner = talvo::BoutonOutil(this, "BTNdeselectionner", "Tout décocher", "Tout décocher");
  BTNmaj = talvo::BoutonOutil(this, "BTNmaj", "Mettre à jour", "Mettre à jour des bases ");
  BTNdetruire = talvo::BoutonOutil(this, "BTNdetruire", "Détruire", "Détruire les bases sélectionnées");
  ToolButton1 =
      talvo::BoutonOutil(this, "ToolButton1", "Excel",
                         "Mettre à jour les bases sélectionnées\r\ndu dossier TALOVbasesClubs uniquement\r\n"
                         "et les convertir en fichier Excel");
  BTNvoirLicencies =
      talvo::BoutonOutil(this, "BTNvoirLicencies", "Voir", "Voir les licenciés de la base cochée");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "Fermer", "Fermer la fenêtre");
  PopupMenuCreationBase = new QMenu(this);
  PopupMenuCreationBase->setObjectName("PopupMenuCreationBase");
  PopupMenuCreationBase->addAction(
      QString::fromUtf8("interLigues, interComités... Construction d'un fichier  des engagés"), this,
      &TFbases::interClubsinterComitsConstructiondunfichierdesengags1Click);
  PopupMenuCreationBase->addAction("importer une base club", this, &TFbases::importerunebaseclub1Click);
  BTNcreerBase->setMenu(PopupMenuCreationBase);
  // A press opens the menu at once, so this button has no clicked connection below; BTNmaj works
  // the same way.
  BTNcreerBase->setPopupMode(QToolButton::InstantPopup);
  PopupMenuBases = new QMenu(this);
  PopupMenuBases->setObjectName("PopupMenuBases");
  PopupMenuBases->addAction(
      QString::fromUtf8("Mise à jour des bases sélectionnées du dossier TALVObasesClubs"), this,
      &TFbases::MisejourdesbasesslectionnesdudossierTALVObasesClubs1Click);
  PopupMenuBases->addAction(QString::fromUtf8("Mise à jour des bases du classeur"), this,
                            &TFbases::Misejourdesbasesduclasseur1Click);
  BTNmaj->setMenu(PopupMenuBases);
  BTNmaj->setPopupMode(QToolButton::InstantPopup);
  for (QToolButton* b : {BTNcreerBase, BTNselectionner, BTNdeselectionner, BTNmaj, BTNdetruire, ToolButton1,
                         BTNvoirLicencies, BTNfermer})
    barre->addWidget(b);
  l->addWidget(barre);
  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  myPB->hide();
  l->addWidget(myPB);
  auto* colonnes = new QHBoxLayout;
  SBbasesDisque = Colonne(this, colonnes, "SBbasesDisque", "Bases du dossier TALVObasesClubs", disque_);
  SBbasesClasseur = Colonne(this, colonnes, "SBbasesClasseur", "Bases incluses dans le classeur", classeur_);
  l->addLayout(colonnes, 1);

  connect(BTNselectionner, &QToolButton::clicked, this, &TFbases::BTNselectionnerClick);
  connect(BTNdeselectionner, &QToolButton::clicked, this, &TFbases::BTNdeselectionnerClick);
  connect(BTNdetruire, &QToolButton::clicked, this, &TFbases::BTNdetruireClick);
  connect(ToolButton1, &QToolButton::clicked, this, &TFbases::ToolButton1Click);
  connect(BTNvoirLicencies, &QToolButton::clicked, this, &TFbases::BTNvoirLicenciesClick);
  // close() ends in reject() and so in done(), where the rows are freed.
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::close);
}

TFbases::~TFbases() = default;

void TFbases::showEvent(QShowEvent* e) {
  talvo::Maximiser(*this);
  // A new filter dialog for each showing of the window; deleting the null pointer of the first
  // showing does nothing.
  delete cds2xls;
  cds2xls = new TFcds2xls(this);
  ClubsACharger.clear();
  NbCadresBases = 0;
  AfficherBases();
  QDialog::showEvent(e);
}

// Accepting, rejecting and closing all pass through here, so the rows and the pending clubs do not
// outlast a showing.
void TFbases::done(int r) {
  LibererCadresBases();
  ClubsACharger.clear();
  QDialog::done(r);
}

// The rows in base list order, whichever column holds them: findChild searches the whole widget
// tree. A number without a row is skipped, so no null pointer is returned.
std::vector<TFcadreBaseLicencies*> TFbases::Cadres() const {
  std::vector<TFcadreBaseLicencies*> v;
  for (int i = 1; i <= NbCadresBases; ++i)
    if (auto* c = findChild<TFcadreBaseLicencies*>("base_" + QString::number(i))) v.push_back(c);
  return v;
}

// Rows are deleted at once rather than later because their names are used again: an old base_1
// still alive could be found in place of the new one. Cadres returns its own vector, so deleting
// while walking it is sound.
void TFbases::LibererCadresBases() {
  for (TFcadreBaseLicencies* c : Cadres()) delete c;
  NbCadresBases = 0;
}

// The old rows must go while NbCadresBases still holds their number. If the count were replaced
// first, going from 5 bases to 3 would leave base_4 and base_5 on screen, out of reach of Cadres.
void TFbases::AfficherBases() {
  ConstruireListeBases(d_);
  LibererCadresBases();
  NbCadresBases = static_cast<int>(d_.ListeBases.size());
  int k[2] = {0, 0};
  for (size_t i = 0; i < d_.ListeBases.size(); ++i) {
    const typeBase& b = d_.ListeBases[i];
    const bool disque = b.ORIGINE == "D";
    QWidget* parent = disque ? disque_ : classeur_;
    auto* f = new TFcadreBaseLicencies(parent);
    f->setObjectName("base_" + QString::number(i + 1));
    // The name is numbered over the whole list, the position within its column. For origins D, C,
    // D the rows are base_1, base_2 and base_3, at heights 0, 0 and 30.
    const int rang = k[disque ? 0 : 1]++;
    f->move(5, 30 * rang);
    f->resize(620, 35);
    // The pseudo-club gets a readable label; the row keeps its stored name apart, and Base()
    // returns that one.
    f->Remplir(b, disque && b.NUMEROCLUB == "00NL0001" ? cp("Non licenciés") : std::string());
    // Binder rows cannot be ticked by the user: their update takes them all.
    f->cac->setVisible(disque);
    f->show();
  }
  // Without a layout the scroll area needs an explicit size to know its range. Three rows give 100
  // pixels; the last one starts at 60 and ends at 95.
  disque_->resize(640, 30 * k[0] + 10);
  classeur_->resize(640, 30 * k[1] + 10);
}

void TFbases::BTNselectionnerClick() {
  for (TFcadreBaseLicencies* c : Cadres()) {
    // A binder row's box is unticked as well as hidden, because UneBaseCochee and BasesCochees
    // look at the tick and not at whether the box is visible.
    const bool classeur = c->parentWidget() == classeur_;
    c->cac->setVisible(!classeur);
    c->cac->setChecked(!classeur);
  }
}

void TFbases::BTNdeselectionnerClick() {
  for (TFcadreBaseLicencies* c : Cadres()) c->cac->setChecked(false);
}

// Gives the warning itself when nothing is ticked, so callers simply return.
bool TFbases::UneBaseCochee() {
  for (TFcadreBaseLicencies* c : Cadres())
    if (c->cac->isChecked()) return true;
  d_.Messages.Avertir(cp("Aucune base n'est sélectionnée.\r"));
  return false;
}

// Two selections in one: with a null origine, the ticked rows of either column; with "C" or "D",
// every row of that origin, ticked or not. The entries are copies and stay valid when the rows are
// rebuilt.
std::vector<typeBase> TFbases::BasesCochees(const char* origine) const {
  std::vector<typeBase> v;
  for (TFcadreBaseLicencies* c : Cadres()) {
    const typeBase b = c->Base();
    if (origine && b.ORIGINE != origine) continue;
    if (!origine && !c->cac->isChecked()) continue;
    v.push_back(b);
  }
  return v;
}

void TFbases::BTNdetruireClick() {
  if (UneBaseCochee()) {
    // A refusal leaves before the rebuild below, so the ticks are kept.
    if (!d_.Messages.Confirmer(cp("Confirmez-vous la destruction des bases sélectionnées ?"))) return;
    std::vector<std::string> fichiers;
    // The ticked rows are filtered by origin again, so that a binder base never reaches the file
    // removal.
    for (const typeBase& b : BasesCochees(nullptr))
      if (b.ORIGINE == "D") fichiers.push_back(b.FICHIER);
    talvo::SupprimerBasesDisque(d_, fichiers);
  }
  AfficherBases();
}

void TFbases::BTNvoirLicenciesClick() {
  if (!UneBaseCochee()) return;
  // Created at first use, then kept for later viewings; the window owns it as its parent.
  if (!lecture) lecture = new TFlectureBaseLicencies(d_, this);
  for (const typeBase& b : BasesCochees(nullptr)) {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined is passed over like a
    // missing file.
    if (b.ORIGINE != "D" || !std::filesystem::is_regular_file(b.FICHIER, ec)) continue;
    lecture->FichierBase = b.FICHIER;
    // With the default montrer this returns when the dialog closes, so several ticked bases are
    // viewed one after the other.
    montrer(*lecture);
  }
}

void TFbases::ToolButton1Click() {
  // The paths are copied before any dialog opens, so the rebuilding of the list below does not
  // change what is converted.
  std::vector<std::filesystem::path> fichiers;
  for (const typeBase& b : BasesCochees(nullptr))
    if (b.ORIGINE == "D") fichiers.emplace_back(b.FICHIER);
  if (fichiers.empty()) {
    d_.Messages.Avertir(cp("Aucune base disque n'est sélectionnée.\r"));
    return;
  }
  // Normally made by showEvent; this covers a call made before the window was ever shown.
  if (!cds2xls) cds2xls = new TFcds2xls(this);
  montrer(*cds2xls);
  // Read after the dialog has been shown, since each showing resets the choices.
  const FiltresConversion filtres = cds2xls->Filtres();
  ConstruireListeBases(d_);
  const auto sortie =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde de l'exportation"),
                                 DossierExcel(d_), "Fichier Excel|*.xlsx", "extractionCDS.xlsx");
  if (!sortie) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été défini!"));
    return;
  }
  // Asked before any conversion starts; a refusal leaves the chosen file alone.
  if (!talvo::AccepterEcrasement(d_.Messages, *sortie)) return;
  myPB->setMaximum(static_cast<int>(fichiers.size()));
  if (!ConvertirBasesExcel(d_, fichiers, filtres, *sortie)) return;
  myPB->setValue(0);
  d_.Messages.Informer(cp("Les fichiers ont été convertis\rle fichier ") + TexteChemin(sortie->filename()) +
                       cp(" est à récupérer dans le dossier ") + TexteChemin(sortie->parent_path()));
}

// Makes the object for one command. Its hooks capture this window, so it must not outlive it; each
// command keeps it in a local variable.
std::unique_ptr<talvo::TelechargementBases> TFbases::Telechargement() {
  auto t = std::make_unique<talvo::TelechargementBases>(d_, recherche.Serveur());
  t->delaiServeurLentMs = delaiServeurLentMs;
  t->suivi.legende = [this](const std::string& l) {
    setWindowTitle(talvo::VersEcran(l));
    // Lets the new caption be painted while a download holds the thread. User input is left in the
    // queue, so a click cannot start a second command from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  t->suivi.progression = [this](int position, int maximum) {
    // A maximum of 0 hides the bar.
    myPB->setVisible(maximum > 0);
    myPB->setMaximum(maximum);
    myPB->setValue(position);
    // Draws the bar at once instead of waiting for the event loop.
    myPB->repaint();
  };
  t->suivi.boutons = [this](bool visibles) {
    for (QToolButton* b : {BTNcreerBase, BTNmaj, BTNdetruire, BTNfermer}) b->setVisible(visibles);
  };
  // This deletes and recreates the rows during a download; the updates work on copied entries, not
  // on row pointers.
  t->suivi.afficherBases = [this] { AfficherBases(); };
  return t;
}

void TFbases::importerunebaseclub1Click() {
  if (!EstConnecteInternet(recherche)) return;
  TFconstructionBase f(d_, recherche.Serveur(), ClubsACharger, this);
  // 0 is the result of a rejected dialog: nothing is downloaded.
  if (montrer(f) == 0) return;
  auto t = Telechargement();
  // The download works on its own copy of the list; the window's list is emptied afterwards so
  // that these clubs are not asked again at the next import.
  t->ClubsACharger = ClubsACharger;
  t->ChargerBasesListe(false);
  ClubsACharger.clear();
}

void TFbases::interClubsinterComitsConstructiondunfichierdesengags1Click() {
  if (!EstConnecteInternet(recherche)) return;
  {
    // The inner block ends the dialog and then the server object it uses, in that order, before
    // the rows are rebuilt.
    ServeurLicencesZuno licences(recherche.Serveur(), recherche.Reseau());
    TFcreationBaseComite f(d_, licences, this);
    montrer(f);
  }
  AfficherBases();
}

void TFbases::MisejourdesbasesslectionnesdudossierTALVObasesClubs1Click() {
  // The selection is tested first, so the connection is looked at only when there is something to
  // update.
  if (!UneBaseCochee() || !EstConnecteInternet(recherche)) return;
  auto t = Telechargement();
  t->MettreAJourBasesDisque(BasesCochees(nullptr));
}

void TFbases::Misejourdesbasesduclasseur1Click() {
  // An empty path means that no binder is loaded, and the command stops before testing the
  // connection.
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  if (!EstConnecteInternet(recherche)) return;
  auto t = Telechargement();
  // "C" takes all the binder's rows, since their boxes are hidden.
  t->MettreAJourBasesClasseur(BasesCochees("C"));
}
