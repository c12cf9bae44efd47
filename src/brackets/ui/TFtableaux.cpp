/*
 * Runs the window of one tournament table, on three tabs: parameters, entry of the teams,
 * placement of the teams with the drawn bracket. The state is in tableau_ and its parameters p,
 * whose flags PARAMETRAGE_OK, SAISIE_EQUIPES_OK and PLACEMENT_EQUIPES_OK settle which tabs show
 * and what can still be changed. A handler typically lets tableau_ or a function of
 * talvo::tableaux do the work, stops if it refuses, then copies the state back to the boxes and
 * moves to a page or draws the bracket again. Page changes made by the code are marked with
 * changementPage_, so that a change draws the bracket once. The dialogs open through replaceable
 * function members, and their result counts as confirmed when it is 1.
 */
#include "brackets/ui/TFtableaux.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRubberBand>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "brackets/codes_tableau.h"
#include "brackets/dessin_tableau.h"
#include "brackets/porte_classeur.h"
#include "brackets/ui/BoitePatience.h"
#include "brackets/ui/LBpartiesJouees.h"
#include "brackets/ui/ModeleGrilleTableau.h"
#include "brackets/ui/TFtableauHoraireTables.h"
#include "brackets/ui/TFtableauInscriptionsExcel.h"
#include "brackets/ui/TFtableauOutils.h"
#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "brackets/ui/TTableauModificationLibelle.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/diapo.h"
#include "editions/impression.h"
#include "editions/ui/ApercuPages.h"
#include "entry/entete.h"
#include "entry/ui/PanneauGlissant.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieJA.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::TexteEcran;
namespace tab = talvo::tableaux;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Adds a text button to a bar. Without a conseil the text also serves as the tooltip. The bar is
// the parent and so deletes the button; the object name lets findChild reach it.
QToolButton* Bouton(QWidget* barre, QBoxLayout* l, const char* nom, const char* texte,
                    const char* conseil = nullptr) {
  auto* b = new QToolButton(barre);
  b->setObjectName(nom);
  b->setText(U(texte));
  b->setToolTip(U(conseil ? conseil : texte));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  l->addWidget(b);
  return b;
}

// A legend and its box take two grid columns, colonne and colonne + 1, so a second pair on the
// same row starts at column 2. The box is read-only: its text comes from the table's parameters
// through Afficher or from the handler of a dialog, not from the keyboard.
QLineEdit* Champ(QGridLayout* g, QWidget* parent, const char* nom, const char* legende, int ligne,
                 int colonne = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(true);
  g->addWidget(new QLabel(U(legende), parent), ligne, colonne);
  g->addWidget(e, ligne, colonne + 1);
  return e;
}

// Colours are stored as one integer with red in the low byte, then green, then blue. Example: red
// 253, green 166, blue 140 is 253 + 256 * 166 + 65536 * 140 = 9217789, and Couleur gives the three
// parts back. Bits above the 24th are ignored here.
QColor Couleur(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
int Stockee(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

int Entier(const std::string& s) { return ::ExtraireEntierSur(s, 1, 0); }

// The paper of a drawing of that size.
talvo::editions::Papier PapierDe(const tab::PageTableau& p) {
  // The longer side decides, so the orientation plays no part: a 297 mm side stays on A4, a 420 mm
  // side takes A3.
  return std::max(p.largeurMm, p.hauteurMm) > 300 ? talvo::editions::Papier::A3 : talvo::editions::Papier::A4;
}

}  // namespace

// choixType may be null: BTNchoixTypeFeuilleClick then builds its own dialog at the first use. The
// window flags ask for a title bar with the minimise and maximise buttons only; closing goes
// through Fermer.
TFtableaux::TFtableaux(TDATA& d, tab::PorteClasseur& porte, talvo::ServicesServeur& serveur,
                       ContexteEntete& entete, talvo::editions::ChoixImprimante& impression,
                       TFchoixTypeFeuille* choixType, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      d_(d),
      porte_(porte),
      serveur_(serveur),
      tableau_(d, porte),
      choixType_(choixType),
      contexteEntete_(entete),
      choixImprimante_(impression) {
  setObjectName("TFtableaux");
  setWindowTitle("Tableau");
  resize(1200, 800);
  auto* v = new QVBoxLayout(this);

  PNfonctions = new QFrame(this);
  PNfonctions->setObjectName("PNfonctions");
  PNfonctions->setStyleSheet("QFrame#PNfonctions { background: rgb(0, 105, 155); }");
  auto* hf = new QHBoxLayout(PNfonctions);
  BTNf3 = new QPushButton(U("F3  réglages Ecran sec"), PNfonctions);
  BTNf6 = new QPushButton(U("F6 aff sec sur écran départ"), PNfonctions);
  BTNf7 = new QPushButton(U("F7 écran principal au 1er plan"), PNfonctions);
  BTNf3->setObjectName("BTNf3");
  BTNf6->setObjectName("BTNf6");
  BTNf7->setObjectName("BTNf7");
  for (QPushButton* b : {BTNf3, BTNf6, BTNf7}) hf->addWidget(b);
  hf->addStretch();
  v->addWidget(PNfonctions);
  connect(BTNf3, &QPushButton::clicked, this, [this] { BTNfonctionClick(Qt::Key_F3); });
  connect(BTNf6, &QPushButton::clicked, this, [this] { BTNfonctionClick(Qt::Key_F6); });
  connect(BTNf7, &QPushButton::clicked, this, [this] { BTNfonctionClick(Qt::Key_F7); });

  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  v->addWidget(PC, 1);
  // The order of the three calls matters. It gives the tabs their indexes 0, 1 and 2, used as
  // plain numbers everywhere below, and ConstruirePlacement reuses the PopupMenuCharger made by
  // ConstruireParametrage.
  ConstruireParametrage();
  ConstruireSaisieEquipes();
  ConstruirePlacement();
  // Connected only once the three pages exist: adding the first tab already emits currentChanged,
  // and PCChange touches the team grid, the panels' area and the progress bar of the later pages.
  connect(PC, &QTabWidget::currentChanged, this, &TFtableaux::PCChange);
  Patience = new BoitePatience(this);

  // Each dialog is shown through one of these functions, by default modally with exec(). A host
  // can put another function in its place to drive the window without a user; it must return what
  // exec() would, 1 for a confirmed dialog.
  montrerJA = [](TFsaisieJA& f) { return f.exec(); };
  montrerRencontre = [](TFsaisieRencontre& f) { return f.exec(); };
  montrerChoixType = [](TFchoixTypeFeuille& f) { return f.exec(); };
  montrerSaisieEquipe = [](TFtableauSaisieEquipes& f) { return f.exec(); };
  montrerInscriptions = [](TFtableauInscriptionsExcel& f) { return f.exec(); };
  montrerLibelles = [](TTableauModificationLibelle& f) { return f.exec(); };
  montrerHoraire = [](TFtableauHoraireTables& f) { return f.exec(); };
  montrerOutils = [](TFtableauOutils& f) { return f.exec(); };
  // An empty result means the user cancelled, which a plain integer could not tell apart from
  // black, stored as 0.
  choisirCouleur = [this](int couleur) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(Couleur(couleur), this);
    if (!c.isValid()) return std::nullopt;
    return Stockee(c);
  };
  dialogueImpression = [this](QPrinter& p) { return talvo::editions::DialogueImpression(p, this); };
  choisirNomDiapo = [this]() -> std::optional<fs::path> {
    const QString dossier = talvo::CheminEcran(d_.Racine / "TALVOdiapos");
    const QString f =
        QFileDialog::getSaveFileName(this, " Sauvegarde de la diapositive", dossier, "Fichier Diapo (*.jpg)");
    if (f.isEmpty()) return std::nullopt;
    return talvo::CheminSaisi(f);
  };
  // By default the work is simply run. A replacement can do something before and after it, but has
  // to run it before returning, since EcrireDiapo reads the status straight afterwards.
  sansDiaporamas = [](const std::function<void()>& f) { f(); };
  // sendEvent delivers the key before it returns and does not take the event over, so it can live
  // on the stack. postEvent would need one allocated with new.
  envoyerTouche = [this](int touche) {
    QKeyEvent bas(QEvent::KeyPress, touche, Qt::NoModifier);
    QApplication::sendEvent(this, &bas);
  };
  // Comes last because it writes to widgets of all three pages and fills the loading menu.
  ReinitialiserTableau(0);
}

TFtableaux::~TFtableaux() = default;

// ---------------------------------------------------------------- construction

void TFtableaux::ConstruireParametrage() {
  // Made without a parent: addTab gives the page to PC, which then owns it. The two other pages
  // are made the same way.
  Nparametrage = new QWidget;
  Nparametrage->setObjectName("Nparametrage");
  PC->addTab(Nparametrage, U("  Paramétrage  "));
  auto* v = new QVBoxLayout(Nparametrage);
  auto* barre = new QWidget(Nparametrage);
  auto* hb = new QHBoxLayout(barre);
  BTNnewTableau1 = Bouton(barre, hb, "BTNnewTableau1", "Créer un nouveau tableau");
  BTNcharger = Bouton(barre, hb, "BTNcharger", "Charger un tableau");
  // The menu belongs to the window and not to a button, as BTNcharger and BTNchargerBis share it
  // and setMenu does not transfer ownership.
  PopupMenuCharger = new QMenu(this);
  PopupMenuCharger->setObjectName("PopupMenuCharger");
  BTNcharger->setMenu(PopupMenuCharger);
  // With InstantPopup a press opens the menu at once, so the button needs no clicked handler: the
  // work starts from the menu's actions.
  BTNcharger->setPopupMode(QToolButton::InstantPopup);
  BTNvaliderParametrage = Bouton(barre, hb, "BTNvaliderParametrage", "Validation du paramétrage");
  BTNfermer = Bouton(barre, hb, "BTNfermer", "Fermer");
  hb->addStretch();
  v->addWidget(barre);
  connect(BTNnewTableau1, &QToolButton::clicked, this, &TFtableaux::BTNnewTableauClick);
  connect(BTNvaliderParametrage, &QToolButton::clicked, this, &TFtableaux::BTNvaliderParametrageClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFtableaux::Fermer);

  auto* corps = new QHBoxLayout;
  v->addLayout(corps, 1);
  auto* gauche = new QVBoxLayout;
  corps->addLayout(gauche, 1);

  auto* ja = new QGroupBox("   Juge arbitre   ", Nparametrage);
  auto* gj = new QGridLayout(ja);
  champJAclub = Champ(gj, ja, "champJAclub", "Club", 0);
  champJAnumeroClub = Champ(gj, ja, "champJAnumeroClub", "N° club", 1);
  champJAnom = Champ(gj, ja, "champJAnom", "Nom", 2);
  champJAprenom = Champ(gj, ja, "champJAprenom", "Prénom", 3);
  champJAnumerolicence = Champ(gj, ja, "champJAnumerolicence", "N° licence", 4);
  ChampJAemail = Champ(gj, ja, "ChampJAemail", "E-mail", 5);
  BTNsaisieJA = new QPushButton("Juge arbitre", ja);
  BTNsaisieJA->setObjectName("BTNsaisieJA");
  gj->addWidget(BTNsaisieJA, 6, 1);
  gauche->addWidget(ja);
  connect(BTNsaisieJA, &QPushButton::clicked, this, &TFtableaux::BTNsaisieJAClick);

  auto* gt = new QGroupBox("   Tableau   ", Nparametrage);
  auto* gg = new QGridLayout(gt);
  EnomCourtFichier = new QLineEdit(gt);
  EnomCourtFichier->setObjectName("EnomCourtFichier");
  EnomCourtFichier->setMaxLength(50);
  // typed keys: letters, digits and "_" (a pasted name is checked when it is used)
  EnomCourtFichier->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_]*"), EnomCourtFichier));
  gg->addWidget(
      new QLabel(U("Nom du fichier\r\nlettres, chiffres et caractère _ uniquement\r\ndoit contenir au "
                   "moins une lettre"),
                 gt),
      0, 0);
  gg->addWidget(EnomCourtFichier, 0, 1);
  // a refused key is said, not dropped in silence
  LBnomRefuse = new QLabel(U("Caractère refusé : lettres (sans accent), chiffres et caractère _ "
                             "uniquement, sans espace"),
                           gt);
  LBnomRefuse->setObjectName("LBnomRefuse");
  LBnomRefuse->setStyleSheet("color: #b00000;");
  LBnomRefuse->setWordWrap(true);
  LBnomRefuse->hide();
  gg->addWidget(LBnomRefuse, 1, 1, 1, 2);  // right under the field it speaks of
  // The warning appears at a refused key and goes at the next accepted edit. textEdited is not
  // emitted by setText, so a refresh by Afficher leaves the warning as it is.
  connect(EnomCourtFichier, &QLineEdit::inputRejected, LBnomRefuse, &QWidget::show);
  connect(EnomCourtFichier, &QLineEdit::textEdited, LBnomRefuse, &QWidget::hide);
  // The position of a label is the value kept: ApresChargement puts RG_TYPE_TABLEAU straight back
  // as the item index. "24 (6 gr)" is therefore index 4, after 32 at index 3, and sorting the
  // labels by size would make saved tables show the wrong type.
  RGtypeTableau = new GroupeRadio("Tableau", {"4", "8", "16", "32", "24 (6 gr)"}, 5, gt);
  RGtypeTableau->setObjectName("RGtypeTableau");
  RGclassementIntegral = new GroupeRadio(U("Classement intégral"), {"oui", "non"}, 2, gt);
  RGclassementIntegral->setObjectName("RGclassementIntegral");
  gg->addWidget(RGtypeTableau, 2, 0, 1, 2);
  gg->addWidget(RGclassementIntegral, 3, 0, 1, 2);
  EdateCreation = Champ(gg, gt, "EdateCreation", "Date de création", 4);
  EtypeFeuille = Champ(gg, gt, "EtypeFeuille", "Type de feuille", 5);
  BTNchoixTypeFeuille = new QPushButton("...", gt);
  BTNchoixTypeFeuille->setObjectName("BTNchoixTypeFeuille");
  gg->addWidget(BTNchoixTypeFeuille, 5, 2);
  RGtypePoints = new GroupeRadio("Points", {"points licence", "points mensuels"}, 2, gt);
  RGtypePoints->setObjectName("RGtypePoints");
  gg->addWidget(RGtypePoints, 6, 0, 1, 2);
  gauche->addWidget(gt);
  connect(BTNchoixTypeFeuille, &QPushButton::clicked, this, &TFtableaux::BTNchoixTypeFeuilleClick);
  // textChanged also fires when the code sets the text, which is why Afficher blocks the signals
  // of this box while it fills it.
  connect(EnomCourtFichier, &QLineEdit::textChanged, this,
          [this](const QString& s) { tableau_.p.NOM_FICHIER_COURT = talvo::Stocke(s); });
  connect(RGtypePoints, &GroupeRadio::Clicked, this, [this](int i) { tableau_.p.RG_PTS = i; });

  auto* couleurs = new QGroupBox("  Couleurs des feuilles  ", Nparametrage);
  auto* hc = new QHBoxLayout(couleurs);
  // The loop counts from 0, but names, captions and PNcouleurClick count the rounds from 1. k is
  // captured by value, as it changes and ends with the loop.
  for (int k = 0; k < 5; ++k) {
    PNcouleurT[k] = new QPushButton(QString("tour %1").arg(k + 1), couleurs);
    PNcouleurT[k]->setObjectName(QString("PNcouleurT%1").arg(k + 1));
    hc->addWidget(PNcouleurT[k]);
    connect(PNcouleurT[k], &QPushButton::clicked, this, [this, k] { PNcouleurClick(k + 1); });
  }
  gauche->addStretch();

  auto* gr = new QGroupBox("   Rencontre   ", Nparametrage);
  auto* g = new QGridLayout(gr);
  champLieuRencontre = Champ(g, gr, "champLieuRencontre", "Lieu", 0);
  champLigueRencontre = Champ(g, gr, "champLigueRencontre", "Ligue", 0, 2);
  champDateRencontre = Champ(g, gr, "champDateRencontre", "Date", 1);
  champHeureRencontre = Champ(g, gr, "champHeureRencontre", "Heure", 1, 2);
  champDivisionRencontre = Champ(g, gr, "champDivisionRencontre", "Division", 2);
  champPouleRencontre = Champ(g, gr, "champPouleRencontre", "Poule", 2, 2);
  champNumeroJournee = Champ(g, gr, "champNumeroJournee", "Journée", 3);
  champPhase = Champ(g, gr, "champPhase", "Phase", 3, 2);
  champNiveauRencontre = Champ(g, gr, "champNiveauRencontre", "Niveau", 4);
  champGenreRencontre = Champ(g, gr, "champGenreRencontre", "Genre", 4, 2);
  champComptage = Champ(g, gr, "champComptage", "Comptage", 5);
  champManches = Champ(g, gr, "champManches", "Manches gagnantes", 5, 2);
  champPointsRencontre = Champ(g, gr, "champPointsRencontre", "Points rencontre", 6);
  champScoreAcquis = Champ(g, gr, "champScoreAcquis", "Score acquis", 6, 2);
  champOrganisme = Champ(g, gr, "champOrganisme", "Organisme", 7);
  champIDorganisme = Champ(g, gr, "champIDorganisme", "ID organisme", 7, 2);
  // Unlike the other boxes of this group the title can be typed here directly. It goes to the
  // parameters at each edit, while the others change through the "Rencontre" dialog.
  Etitre = new QLineEdit(gr);
  Etitre->setObjectName("Etitre");
  g->addWidget(new QLabel(U("Titre de la compétition"), gr), 8, 0);
  g->addWidget(Etitre, 8, 1, 1, 3);
  BTNrencontre = new QPushButton("Rencontre", gr);
  BTNrencontre->setObjectName("BTNrencontre");
  g->addWidget(BTNrencontre, 9, 1, 1, 3);
  auto* droite = new QVBoxLayout;
  droite->addWidget(gr);
  droite->addWidget(couleurs);
  droite->addStretch();
  corps->addLayout(droite, 1);
  connect(BTNrencontre, &QPushButton::clicked, this, &TFtableaux::BTNrencontreClick);
  connect(Etitre, &QLineEdit::textEdited, this,
          [this](const QString& s) { tableau_.p.TITRE = talvo::Stocke(s); });
}

void TFtableaux::ConstruireSaisieEquipes() {
  NsaisieEquipes = new QWidget;
  NsaisieEquipes->setObjectName("NsaisieEquipes");
  PC->addTab(NsaisieEquipes, U("   Saisie des équipes   "));
  auto* v = new QVBoxLayout(NsaisieEquipes);
  barreEquipes = new QWidget(NsaisieEquipes);
  barreEquipes->setObjectName("barreEquipes");
  auto* hb = new QHBoxLayout(barreEquipes);
  BTNnewTableau2 = Bouton(barreEquipes, hb, "BTNnewTableau2", "Nouveau", "créer un nouveau tableau");
  BTNrevenirParametrage =
      Bouton(barreEquipes, hb, "BTNrevenirParametrage", "Paramétrage", "Revenir au paramétrage");
  BTNgrilleEquipes =
      Bouton(barreEquipes, hb, "BTNgrilleEquipes", "Grille", "Montrer / cacher la grille des équipes");
  BTNimportExcel = Bouton(barreEquipes, hb, "BTNimportExcel", "Excel",
                          "Importation des équipes à partir d'un fichier Excel");
  BTNajouterEquipe = Bouton(barreEquipes, hb, "BTNajouterEquipe", "Ajouter", "ajouter une équipe");
  BTNsupprimerEquipe = Bouton(barreEquipes, hb, "BTNsupprimerEquipe", "Supprimer", "Supprimer une équipe");
  BTNcompleterEquipes = Bouton(barreEquipes, hb, "BTNcompleterEquipes", "T",
                               "Compléter les inscriptions avec des équipes absentes");
  BTNcalculPoints = Bouton(barreEquipes, hb, "BTNcalculPoints", "Points",
                           "Recaluler les points équipes\r\nen fonction des n meilleurs classés");
  BTNfinSaisieEquipes =
      Bouton(barreEquipes, hb, "BTNfinSaisieEquipes", "Validation", "Validation de la saisie des équipes");
  BTNfermer1 = Bouton(barreEquipes, hb, "BTNfermer1", "Fermer");
  RGordre = new GroupeRadio(QString(),
                            {U("classement par n° dans le tableau"), "classement automatique par points"}, 1,
                            barreEquipes);
  RGordre->setObjectName("RGordre");
  hb->addWidget(RGordre);
  hb->addStretch();
  v->addWidget(barreEquipes);
  PN = new QLabel(
      U("Les cellules n° équipe à joueur 10 peuvent être modifiées manuellement\r\nIl suffit de se "
        "placer sur la cellule et de saisir la nouvelle valeur"),
      NsaisieEquipes);
  PN->setObjectName("PN");
  v->addWidget(PN);
  grilleEquipes = new QTableView(NsaisieEquipes);
  grilleEquipes->setObjectName("grilleEquipes");
  // The model works on the grid of tableau_ itself and not on a copy, so whatever changes that
  // grid elsewhere has to be followed by AfficherGrille. The window is its parent because setModel
  // does not take ownership.
  modele_ = new ModeleGrilleTableau(tableau_.grille, tab::CelluleSaisissable, this);
  // Typed cells are saved through this hook, without waiting for the validation of the page.
  modele_->SurSaisie = [this] { tableau_.EnregistrerTableau(); };
  grilleEquipes->setModel(modele_);
  v->addWidget(grilleEquipes, 1);

  connect(BTNnewTableau2, &QToolButton::clicked, this, &TFtableaux::BTNnewTableauClick);
  connect(BTNrevenirParametrage, &QToolButton::clicked, this, &TFtableaux::BTNrevenirParametrageClick);
  connect(BTNgrilleEquipes, &QToolButton::clicked, this, &TFtableaux::BTNgrilleEquipesClick);
  connect(BTNimportExcel, &QToolButton::clicked, this, &TFtableaux::BTNimportExcelClick);
  connect(BTNajouterEquipe, &QToolButton::clicked, this, &TFtableaux::BTNajouterEquipeClick);
  connect(BTNsupprimerEquipe, &QToolButton::clicked, this, &TFtableaux::BTNsupprimerEquipeClick);
  connect(BTNcompleterEquipes, &QToolButton::clicked, this, &TFtableaux::BTNcompleterEquipesClick);
  connect(BTNcalculPoints, &QToolButton::clicked, this, &TFtableaux::BTNcalculPointsClick);
  connect(BTNfinSaisieEquipes, &QToolButton::clicked, this, &TFtableaux::BTNfinSaisieEquipesClick);
  connect(BTNfermer1, &QToolButton::clicked, this, &TFtableaux::Fermer);
  connect(RGordre, &GroupeRadio::Clicked, this, &TFtableaux::RGordreClick);
}

void TFtableaux::ConstruirePlacement() {
  NplacementEquipes = new QWidget;
  NplacementEquipes->setObjectName("NplacementEquipes");
  PC->addTab(NplacementEquipes, U("   Placement des équipes   /  tableau"));
  auto* v = new QVBoxLayout(NplacementEquipes);
  auto* barre = new QWidget(NplacementEquipes);
  auto* hb = new QHBoxLayout(barre);
  BTNnewTableau3 = Bouton(barre, hb, "BTNnewTableau3", "Nouveau", "Créer un nouveau tableau");
  BTNretourSaisie = Bouton(barre, hb, "BTNretourSaisie", "Équipes", "Revenir à la saisie des équipes");
  BTNconfirmationPlacement =
      Bouton(barre, hb, "BTNconfirmationPlacement", "Confirmer", "Confirmez le placement des équipes");
  BTNplus = Bouton(barre, hb, "BTNplus", "zoom +");
  BTNmoins = Bouton(barre, hb, "BTNmoins", "zoom -");
  BTNimprimer = Bouton(barre, hb, "BTNimprimer", "Imprimer");
  BTNproprietes = Bouton(barre, hb, "BTNproprietes", "...", "Propriétés de l'imprimante");
  BTNchargerBis = Bouton(barre, hb, "BTNchargerBis", "Charger", "Charger un autre tableau");
  BTNchargerBis->setMenu(PopupMenuCharger);
  BTNchargerBis->setPopupMode(QToolButton::InstantPopup);
  BTNlibelle = Bouton(barre, hb, "BTNlibelle", "Libellés", "Modifier les libellés du tableau");
  BTNhoraire = Bouton(barre, hb, "BTNhoraire", "Horaire", "Paramétrer les tables et l'horaire");
  BTNeffacerPartie = Bouton(barre, hb, "BTNeffacerPartie", "Effacer",
                            "Effacer une partie :\r\ndouble clic sur la partie à effacer");
  BTNcapture = Bouton(barre, hb, "BTNcapture", "Capture", "Effectuer une capture d'écran");
  BTNoutils = Bouton(barre, hb, "BTNoutils", "outils");
  BTNfermerTableau = Bouton(barre, hb, "BTNfermerTableau", "Fermer");
  hb->addStretch();
  v->addWidget(barre);

  auto* corps = new QHBoxLayout;
  v->addLayout(corps, 1);
  PNgauche = new QWidget(NplacementEquipes);
  PNgauche->setObjectName("PNgauche");
  auto* vg = new QVBoxLayout(PNgauche);
  PNaide = new QLabel(U("Pour déplacer une équipe, faites la glisser avec le curseur"), PNgauche);
  PNaide->setObjectName("PNaide");
  PNaide->setWordWrap(true);
  vg->addWidget(PNaide);
  // The area keeps its default of not resizing its content, so the size CreerPanneaux gives
  // PNequipes is what makes the scroll bars appear.
  SBplacement = new QScrollArea(PNgauche);
  SBplacement->setObjectName("SBplacement");
  SBplacement->setMinimumWidth(530);
  PNequipes = new QWidget;
  PNequipes->setObjectName("PNequipes");
  SBplacement->setWidget(PNequipes);
  vg->addWidget(SBplacement, 1);
  // This list and the panels' area share the left side: MontrerListeParties shows the one and
  // hides the other, ListePartiesChoisie puts the panels back if the step still has them.
  LBparties = new LBpartiesJouees(d_, tableau_, PNgauche);
  LBparties->setFixedWidth(225);
  vg->addWidget(LBparties, 1);
  connect(LBparties, &LBpartiesJouees::choisie, this, &TFtableaux::ListePartiesChoisie);
  corps->addWidget(PNgauche);
  auto* droite = new QVBoxLayout;
  GMPtableau = new ApercuPages(doc_, NplacementEquipes);
  GMPtableau->setObjectName("GMPtableau");
  droite->addWidget(GMPtableau, 1);
  PB = new QProgressBar(NplacementEquipes);
  PB->setObjectName("PB");
  PB->setValue(0);
  droite->addWidget(PB);
  corps->addLayout(droite, 1);
  // The preview shows doc_ and must be told when it changes; this hook repaints it on the
  // document's updates.
  doc_.SurMiseAJour = [this] { GMPtableau->Rafraichir(); };
  // The rubber band is a child of the inner widget of the preview, and the event filter is set on
  // that same widget. The mouse positions and the rectangle thus share one coordinate system and
  // need no conversion, even when the preview is scrolled.
  rectangleCapture_ = new QRubberBand(QRubberBand::Rectangle, GMPtableau->widget());
  GMPtableau->widget()->installEventFilter(this);

  connect(BTNnewTableau3, &QToolButton::clicked, this, &TFtableaux::BTNnewTableauClick);
  connect(BTNretourSaisie, &QToolButton::clicked, this, &TFtableaux::BTNretourSaisieClick);
  connect(BTNconfirmationPlacement, &QToolButton::clicked, this, &TFtableaux::BTNconfirmationPlacementClick);
  connect(BTNplus, &QToolButton::clicked, this, &TFtableaux::BTNplusClick);
  connect(BTNmoins, &QToolButton::clicked, this, &TFtableaux::BTNmoinsClick);
  connect(BTNimprimer, &QToolButton::clicked, this, &TFtableaux::BTNimprimerClick);
  connect(BTNproprietes, &QToolButton::clicked, this, &TFtableaux::BTNproprietesClick);
  connect(BTNlibelle, &QToolButton::clicked, this, &TFtableaux::BTNlibelleClick);
  connect(BTNhoraire, &QToolButton::clicked, this, &TFtableaux::BTNhoraireClick);
  connect(BTNeffacerPartie, &QToolButton::clicked, this, &TFtableaux::BTNeffacerPartieClick);
  connect(BTNcapture, &QToolButton::clicked, this, &TFtableaux::BTNcaptureClick);
  connect(BTNoutils, &QToolButton::clicked, this, &TFtableaux::BTNoutilsClick);
  connect(BTNfermerTableau, &QToolButton::clicked, this, &TFtableaux::Fermer);
}

// ---------------------------------------------------------------- showing and closing

void TFtableaux::showEvent(QShowEvent* e) {
  // Showing the window starts an empty table, unless GarderAuProchainAffichage was set beforehand
  // for a table already loaded. That flag serves once: it is lowered here, and the next showing
  // empties the table again.
  QWidget::showEvent(e);
  if (e->spontaneous()) return;  // the window coming back from the task bar keeps its table
  CaptureDemandee = false;
  if (GarderAuProchainAffichage)
    GarderAuProchainAffichage = false;
  else
    ReinitialiserTableau(0);
  // Fermer hid the tabs, so they have to be shown again at each opening.
  PC->setVisible(true);
}

// The flag tells closeEvent that this closing is the wanted one. close() calls closeEvent before
// it returns, so the flag can be lowered right after and the next request from outside is again
// held back.
void TFtableaux::Fermer() {
  PC->setVisible(false);
  Tag = -1;
  fermetureDemandee_ = true;
  close();
  fermetureDemandee_ = false;
}

void TFtableaux::closeEvent(QCloseEvent* e) {
  // the window's own close buttons close it; any other request runs "Fermer"
  if (!fermetureDemandee_) {
    e->ignore();
    // a close request (the frame's close button): as "Fermer", once this request is over
    QTimer::singleShot(0, this, &TFtableaux::Fermer);
    return;
  }
  // The table is closed before the base class handles the event, while the widgets that
  // FermerTableau refreshes are still in use. Both ways of closing come through here, the direct
  // one and the one put off by the timer.
  FermerTableau();
  QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- life cycle

void TFtableaux::ReinitialiserTableau(int conserver) {
  // conserver says which blocks of the former table stay: 0 none, 1 the referee, 2 the match, 3
  // both. The parameters to keep must already be in tableau_.p, which is why BTNnewTableauClick
  // puts them back before calling.
  tableau_.ReinitialiserTableau(conserver);
  tableau_.ParametrageDejaValide = false;  // a new table asks for its two blocks again
  tableau_.RGordre = 0;
  // cadres notes which of the two blocks count as filled when the parameters are validated. 1
  // gives JA only, 2 rencontre only, 3 both. A negative value becomes a very large unsigned one,
  // so it passes the test ">= 2" and sets both as well.
  cadres.JA = conserver != 0 && conserver != 2;
  cadres.rencontre = static_cast<unsigned>(conserver) >= 2;
  RGclassementIntegral->SetItemIndex(0);
  RGtypeTableau->SetItemIndex(0);
  EnomCourtFichier->setEnabled(true);
  LBparties->hide();  // the panels again after an erasing or a coupling
  grilleEquipes->setVisible(true);
  Afficher();
  // setCurrentIndex calls PCChange through its signal; the raised flag keeps it from drawing a
  // bracket during a reset.
  changementPage_ = true;
  PC->setCurrentIndex(0);
  changementPage_ = false;
  ReconstruireMenuCharger();
}

// The menu is rebuilt from the tables found now, so one saved since the last reset appears.
// clear() deletes the actions the menu owns, and their connections go with them.
void TFtableaux::ReconstruireMenuCharger() {
  PopupMenuCharger->clear();
  int n = 0;
  for (const std::string& nom : tab::ListeTableaux(d_)) {
    QAction* a = PopupMenuCharger->addAction(TexteEcran(nom));
    a->setObjectName(QString("menuTableau%1").arg(++n));
    // The name is captured by value: the list it comes from is a temporary that ends with the
    // loop, long before the action is chosen.
    connect(a, &QAction::triggered, this, [this, nom] { MenuTableauClick(nom); });
  }
}

std::vector<std::string> TFtableaux::MenuCharger() const {
  std::vector<std::string> noms;
  for (QAction* a : PopupMenuCharger->actions()) noms.push_back(talvo::Stocke(a->text()));
  return noms;
}

void TFtableaux::MenuTableauClick(const std::string& nom) {
  // The binder in use is saved before another table takes its place; an empty path means that none
  // is open.
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
  // The menu shows bare names, so folder and extension are added back: "coupe" gives
  // TALVOtableaux/coupe.ktab under the root.
  if (ChargerTableau(d_.Racine / "TALVOtableaux" / (nom + ".ktab"), false)) {
    tableau_.TrierGrilleEquipes();
    AfficherGrille();
  }
}

// Loads a table and shows the page it had reached. On failure the window goes back to an empty
// parameter page and false is returned, so callers must not go on with the table they asked for.
bool TFtableaux::ChargerTableau(const fs::path& fichier, bool sansClasseur) {
  if (!tableau_.ChargerTableau(fichier, sansClasseur)) {
    // a table in play whose binder is lost closes the window (the table was saved); an unreadable
    // file is not read (nor told) a second time
    const bool enJeu = tableau_.ClasseurPerdu;
    // A failed reading may leave rows behind, so the three data sets are emptied before the reset
    // shows its empty table. ClasseurPerdu was read just above, before anything is reset.
    for (talvo::Table* t : {&d_.CDStableauParam, &d_.CDStableauEquipes, &d_.CDStableauParties})
      t->EmptyDataSet();
    ReinitialiserTableau(0);
    // The window closes only if it is on screen: PreparerCouplage can load a table before the
    // window is shown, and then there is nothing to close.
    if (enJeu && isVisible()) Fermer();
    return false;
  }
  cadres = {};
  ApresChargement();
  return true;
}

void TFtableaux::ApresChargement() {
  const tab::ParametresTableau& p = tableau_.p;
  // These two groups are set here because Afficher does not touch them. Left out, a loaded table
  // would show the choices of the one before.
  RGtypeTableau->SetItemIndex(p.RG_TYPE_TABLEAU);
  RGclassementIntegral->SetItemIndex(p.RG_CLASSEMENT_INTEGRAL);
  Afficher();
  AllerPage(tableau_.PageDuTableau());  // page 2 draws the bracket
}

// Prepares the window for coupling the current sheet with a game of its table, and returns false
// if the sheet does not suit, the table cannot be loaded or no game fits. If the window is still
// hidden, GarderAuProchainAffichage has to be set before it is shown, or showEvent empties what
// was loaded here.
bool TFtableaux::PreparerCouplage() {
  if (!tab::FeuilleCouplable(d_)) return false;
  // Read before the loading, so the games are sought for the sheet that was current when the call
  // was made.
  const int F = d_.FeuilleCourante.IDFEUILLE;
  if (!ChargerTableau(tab::FichierTableauDuClasseur(d_), false)) return false;
  const std::vector<std::string> codes = tableau_.PartiesACoupler(F);
  if (codes.empty()) return false;
  // The page change comes first because PCChange makes the team grid visible again; hiding the
  // grid before it would have no effect.
  AllerPage(2);
  // the coupling layout: the games' list beside the bracket
  grilleEquipes->setVisible(false);
  LBparties->Remplir(codes);
  MontrerListeParties();
  return true;
}

void TFtableaux::FermerTableau() {
  // The panels are deleted by hand and the vector is emptied at once, so no pointer to a deleted
  // panel is left. The Afficher at the end makes new ones from whatever captions the closed table
  // still has.
  for (PanneauGlissant* panneau : panneaux_) delete panneau;
  panneaux_.clear();
  tableau_.FermerTableau();
  CaptureEnCours = false;
  Afficher();
}

void TFtableaux::EnregistrerTableau() { tableau_.EnregistrerTableau(); }

// Draws the whole bracket again into doc_, on the paper its kind asks for. DebutDocument and
// FinDocument must enclose the drawing. The 0 passed for the page is the screen version; printing
// passes pages from 1.
void TFtableaux::DessinerTableau() {
  const int kind = tableau_.p.NRO_TABLEAU;
  const tab::PageTableau page = tab::PageEcranTableau(kind);
  talvo::editions::DebutDocument(doc_, PapierDe(page), page.paysage);
  tab::DessinerTableau(doc_.Canevas(), d_, tableau_.p, 0, [this](int position, int maximum) {
    // The maximum is kept at 1 or more because a QProgressBar with both bounds at 0 turns into an
    // endless busy bar.
    PB->setMaximum(std::max(1, maximum));
    PB->setValue(maximum > 0 ? position : 0);
  });
  talvo::editions::FinDocument(doc_);
  ++dessins_;
}

// ---------------------------------------------------------------- display of the state

void TFtableaux::Afficher() {
  const tab::ParametresTableau& p = tableau_.p;
  // Without the blocker, filling the box would fire textChanged, whose handler writes
  // NOM_FICHIER_COURT while that very string is being shown.
  const QSignalBlocker bloque(EnomCourtFichier);
  EnomCourtFichier->setText(TexteEcran(p.NOM_FICHIER_COURT));
  // Once the parameters are validated, the file name can no longer be edited.
  EnomCourtFichier->setEnabled(p.PARAMETRAGE_OK != 1);
  EdateCreation->setText(TexteEcran(p.DATE_CREATION != 0 ? ::DateHeureEnTexte(p.DATE_CREATION) : ""));
  EtypeFeuille->setText(TexteEcran(p.CODE_FEUILLE != 0 ? ::OrdrePartiesCode(p.CODE_FEUILLE) : ""));
  RGtypePoints->SetItemIndex(p.RG_PTS);
  // Each box is paired with the address of its text, so a new text parameter needs just one more
  // line here. The addresses point into tableau_.p and are used at once, in the loop below.
  const std::pair<QLineEdit*, const std::string*> textes[] = {
      {champJAclub, &p.NOMCLUBJA},
      {champJAnumeroClub, &p.NUMEROCLUBJA},
      {champJAnom, &p.NOMJA},
      {champJAprenom, &p.PRENOMJA},
      {champJAnumerolicence, &p.NUMEROLICENCEJA},
      {ChampJAemail, &p.EMAILJA},
      {champLieuRencontre, &p.LIEURENCONTRE},
      {champLigueRencontre, &p.LIGUERENCONTRE},
      {champDateRencontre, &p.DATERENCONTRE},
      {champHeureRencontre, &p.HEURERENCONTRE},
      {champDivisionRencontre, &p.DIVISIONRENCONTRE},
      {champPouleRencontre, &p.POULERENCONTRE},
      {champNumeroJournee, &p.NUMEROJOURNEE},
      {champPhase, &p.PHASE},
      {champNiveauRencontre, &p.NIVEAURENCONTRE},
      {champGenreRencontre, &p.GENRERENCONTRE},
      {champOrganisme, &p.ORGANISME},
      {Etitre, &p.TITRE},
  };
  for (const auto& [e, v] : textes) e->setText(TexteEcran(*v));
  // Capitals are for the display alone: p.LIEURENCONTRE keeps its own spelling, and
  // BTNrencontreClick passes that one on.
  champLieuRencontre->setText(champLieuRencontre->text().toUpper());
  const std::pair<QLineEdit*, int> entiers[] = {{champComptage, p.COMPTAGE},
                                                {champManches, p.MANCHESGAGNANTES},
                                                {champPointsRencontre, p.POINTSRENCONTRE},
                                                {champScoreAcquis, p.SCOREACQUIS},
                                                {champIDorganisme, p.IDorganisme}};
  for (const auto& [e, v] : entiers) e->setText(QString::number(v));
  AfficherCouleurs();
  AfficherGrille();
  AfficherOnglets();
  CreerPanneaux();
}

void TFtableaux::AfficherCouleurs() {
  for (int k = 0; k < 5; ++k) {
    const QColor c = Couleur(tableau_.p.COULEURT[static_cast<size_t>(k)]);
    PNcouleurT[k]->setStyleSheet(
        QString("background-color: %1; border: 1px solid gray; padding: 6px;").arg(c.name()));
  }
}

void TFtableaux::AfficherGrille() {
  modele_->Recharger();
  // One width per grid column, 20 in all. If NB_COLONNES_GRILLE grew without a new number here,
  // the missing entries would be 0 and those columns would get no width.
  const int largeurs[tab::NB_COLONNES_GRILLE] = {40, 50, 250, 70, 70, 70, 100, 70, 70,  70,
                                                 70, 70, 70,  70, 70, 70, 70,  70, 250, 70};
  for (int c = 0; c < tab::NB_COLONNES_GRILLE; ++c) grilleEquipes->setColumnWidth(c, largeurs[c]);
  RGordre->SetItemIndex(tableau_.RGordre);
}

void TFtableaux::AfficherOnglets() {
  const tab::ParametresTableau& p = tableau_.p;
  // Which tabs show depends on the steps done. For an open table with its parameters validated,
  // tabs 1 and 2 show. Once the teams are validated, only tab 2 is left for the placement. Once
  // that is confirmed, tab 1 comes back beside the bracket. Without an open table (NRO_TABLEAU 0)
  // all three show.
  const bool parametre = p.PARAMETRAGE_OK == 1, saisies = p.SAISIE_EQUIPES_OK == 1,
             place = p.PLACEMENT_EQUIPES_OK == 1;
  const bool ouvert = p.NRO_TABLEAU > 0;
  // Hiding the current tab makes Qt select another one, which fires PCChange; the flag keeps that
  // from drawing the bracket.
  changementPage_ = true;
  PC->setTabVisible(0, !parametre || !ouvert);
  PC->setTabVisible(1, !ouvert || !saisies || place);
  PC->setTabVisible(2, true);
  changementPage_ = false;
  barreEquipes->setVisible(!saisies);
  // The panels, their help text and the confirmation button serve between the validation of the
  // teams and the confirmation of the placement, and are hidden outside that step.
  const bool placement = saisies && !place;
  SBplacement->setVisible(placement);
  PNaide->setVisible(placement);
  BTNconfirmationPlacement->setVisible(placement);
  BTNretourSaisie->setVisible(!place);
  PB->setVisible(PC->currentIndex() == 2);
}

// Makes one panel for each caption of tableau_.panneaux. Called at every Afficher, so the former
// panels are deleted first and pointers to them must not be kept elsewhere.
void TFtableaux::CreerPanneaux() {
  for (PanneauGlissant* panneau : panneaux_) delete panneau;
  panneaux_.clear();
  const std::vector<std::string>& captions = tableau_.panneaux;
  for (size_t n = 1; n <= captions.size(); ++n) {
    auto* panneau = new PanneauGlissant(PNequipes);
    panneau->setObjectName(QString("PNequipe%1").arg(n));
    // The Tag is the rank of the panel from 1, while the captions are indexed from 0.
    // DeposerPanneau receives these ranks.
    panneau->Tag = static_cast<int>(n);
    panneau->setText(TexteEcran(captions[n - 1]));
    QFont f = panneau->font();
    f.setPointSize(10);
    f.setBold(true);
    panneau->setFont(f);
    panneau->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panneau->setAutoFillBackground(true);
    panneau->setStyleSheet("background-color: rgb(253, 166, 140);");
    // A step of 35 with a height of 30 leaves 5 pixels between panels: the first one is at y = 10,
    // the second at 45.
    panneau->setGeometry(10, 35 * static_cast<int>(n) - 25, 500, 30);
    panneau->setCursor(Qt::PointingHandCursor);
    // A widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    panneau->show();
    connect(panneau, &PanneauGlissant::depose, this,
            [this, panneau](QPoint point) { PanneauDepose(panneau, point); });
    panneaux_.push_back(panneau);
  }
  // The height leaves a margin under the last panel: with 8 panels it is 300, and the last one
  // ends at 255 + 30 = 285.
  PNequipes->resize(520, 35 * static_cast<int>(captions.size()) + 20);
}

std::vector<std::string> TFtableaux::Panneaux() const {
  std::vector<std::string> c;
  for (PanneauGlissant* panneau : panneaux_) c.push_back(talvo::Stocke(panneau->text()));
  return c;
}

// Looks for the panel under the drop point, given in the coordinates of PNequipes. The dragged
// panel is skipped, as it may lie under the point itself. A drop outside the other panels changes
// nothing in the table.
void TFtableaux::PanneauDepose(PanneauGlissant* source, QPoint dansConteneur) {
  for (PanneauGlissant* cible : panneaux_)
    if (cible != source && Contient(cible, PNequipes, dansConteneur)) {
      DeposerPanneau(cible->Tag, source->Tag);
      return;
    }
}

void TFtableaux::DeposerPanneau(int cible, int source) {
  // A confirmed placement is final for dragging: the drop is ignored.
  if (tableau_.p.PLACEMENT_EQUIPES_OK == 1) return;
  tableau_.DeposerPanneau(cible, source);
  barreEquipes->setVisible(false);
  // The panels keep their rank and only take the new captions, so the Tags stay right without
  // making the panels again. The double bound protects both lists should their lengths differ.
  for (size_t k = 0; k < panneaux_.size() && k < tableau_.panneaux.size(); ++k)
    panneaux_[k]->setText(TexteEcran(tableau_.panneaux[k]));
  DessinerTableau();
  AfficherGrille();
}

// ---------------------------------------------------------------- pages

int TFtableaux::PageActive() const { return PC->currentIndex(); }

// Goes to page n, or to the one the steps allow. The change itself is made with the flag up and
// PCChange is then called by hand. The bracket is thus drawn once, even if the page was already
// the current one and Qt emitted no signal.
void TFtableaux::AllerPage(int n) {
  changementPage_ = true;
  PC->setCurrentIndex(tab::PageAutorisee(tableau_.p, n));
  changementPage_ = false;
  PCChange(PC->currentIndex());
}

// Runs after each page change, by the user or by the code. A page not yet allowed is left at once
// for the allowed one, and the rest of the method then deals with that page.
void TFtableaux::PCChange(int index) {
  const int autorisee = tab::PageAutorisee(tableau_.p, index);
  if (autorisee != index) {
    // the change is refused: back to the page the steps allow
    changementPage_ = true;
    PC->setCurrentIndex(autorisee);
    changementPage_ = false;
    index = autorisee;
  }
  grilleEquipes->setVisible(true);
  const tab::ParametresTableau& p = tableau_.p;
  if (p.PARAMETRAGE_OK == 1) {
    tableau_.ParametrageDejaValide = true;
    if (p.SAISIE_EQUIPES_OK == 1) {
      barreEquipes->setVisible(false);
      // The bracket is drawn on page 2 only, and only with parameters and teams validated. A
      // change made under changementPage_ skips it, because the code that raised the flag draws
      // afterwards if needed.
      if (index == 2 && !changementPage_) DessinerTableau();
      if (p.PLACEMENT_EQUIPES_OK == 1) {
        BTNconfirmationPlacement->setVisible(false);
        PNaide->setVisible(false);
        SBplacement->setVisible(false);
      }
    }
  }
  PB->setVisible(index == 2);
}

// ---------------------------------------------------------------- parameters

void TFtableaux::BTNnewTableauClick() {
  // An empty answer means the user gave up, and the table in play stays untouched.
  const std::optional<int> conserver = tab::DemanderNouveauTableau(d_, tableau_);
  if (!conserver) return;
  // the blocks to keep survive the closing of the table
  const tab::ParametresTableau blocs = tableau_.p;
  FermerTableau();
  tableau_.p = blocs;
  grilleEquipes->setVisible(true);
  ReinitialiserTableau(*conserver);
  porte_.ViderClasseur(d_);
  d_.Messages.Informer(cp("Vous pouvez commencer le paramétrage d'un nouveau tableau"));
}

void TFtableaux::BTNvaliderParametrageClick() {
  // integral is handed to the validation and then shown again in the group, so the choice on
  // screen is the value the validation ended with, even when it refuses.
  int integral = RGclassementIntegral->ItemIndex();
  // Name and title are read from the boxes once more, so that the check works on what is on the
  // screen.
  tableau_.p.NOM_FICHIER_COURT = talvo::Stocke(EnomCourtFichier->text());
  tableau_.p.TITRE = talvo::Stocke(Etitre->text());
  const bool valide =
      tab::ValiderParametrage(d_, tableau_, porte_, RGtypeTableau->ItemIndex(), integral, cadres);
  RGclassementIntegral->SetItemIndex(integral);
  if (!valide) return;
  // The flags have changed, so the tabs are updated first; AllerPage then asks PageAutorisee,
  // which reads the same parameters.
  Afficher();
  AllerPage(1);
}

void TFtableaux::BTNchoixTypeFeuilleClick() {
  if (tableau_.p.PARAMETRAGE_OK == 1) return;
  // The dialog is built once and kept for the next calls. It and its two sub-windows have this
  // window as parent and are deleted with it.
  if (!choixType_) {
    auto* nationales = new TFfeuillesNationales(d_, this);
    auto* locales = new TFfeuillesLocales(d_, this);
    choixType_ = new TFchoixTypeFeuille(*nationales, *locales, this);
  }
  choixType_->PNrencontre->setText(U("Compétition tableau"));
  choixType_->Tag = 0;
  const int code = montrerChoixType(*choixType_);
  // A return of 0 or less stores 0, which stands for "no type": the box is emptied and
  // BTNrencontreClick refuses to open until a type is chosen.
  tableau_.p.CODE_FEUILLE = code > 0 ? code : 0;
  EtypeFeuille->setText(TexteEcran(code > 0 ? ::OrdrePartiesCode(code) : ""));
}

void TFtableaux::BTNsaisieJAClick() {
  TFsaisieJA f(d_, serveur_, this);
  f.Tag = 2;
  // Only a return of 1 changes the parameters. The dialog object outlives its exec(), so its
  // fields can still be read here.
  if (montrerJA(f) != 1) return;
  const ChampsJA c = f.Champs();
  tab::ParametresTableau& p = tableau_.p;
  p.NOMCLUBJA = c.club;
  p.NUMEROCLUBJA = c.numeroClub;
  p.NOMJA = c.nom;
  p.PRENOMJA = c.prenom;
  p.NUMEROLICENCEJA = c.licence;
  p.EMAILJA = c.email;
  cadres.JA = true;
  Afficher();
}

// The match dialog works on the current sheet of d_, which serves here as a go-between. The
// parameters are copied into it, the dialog runs, and if confirmed its header is stored in the
// sheet and copied back to the parameters. A new header field has to be added in both directions.
void TFtableaux::BTNrencontreClick() {
  tab::ParametresTableau& p = tableau_.p;
  if (p.CODE_FEUILLE == 0) {
    d_.Messages.Avertir(cp("Vous devez commencer par choisir le type de feuille.\rAbandon"));
    return;
  }
  // Starts from a clean sheet, so nothing of a sheet used earlier gets into the table's header.
  InitialiserFeuilleCourante(d_);
  // A reference and not a copy: after StockerEntete has written the header, the new values are
  // read through f.
  typeFeuille& f = d_.FeuilleCourante;
  f.GENREFEUILLE = p.CODE_FEUILLE;
  f.LIEURENCONTRE = p.LIEURENCONTRE;
  f.LIGUERENCONTRE = p.LIGUERENCONTRE;
  f.DATERENCONTRE = p.DATERENCONTRE;
  f.HEURERENCONTRE = p.HEURERENCONTRE;
  f.DIVISIONRENCONTRE = p.DIVISIONRENCONTRE;
  f.POULERENCONTRE = p.POULERENCONTRE;
  f.NIVEAURENCONTRE = p.NIVEAURENCONTRE;
  f.GENRERENCONTRE = p.GENRERENCONTRE;
  f.NUMEROJOURNEE = p.NUMEROJOURNEE;
  f.PHASE = p.PHASE;
  f.TITREGENERAL = talvo::Stocke(Etitre->text());
  f.COMPTAGE = Entier(talvo::Stocke(champComptage->text()));
  f.MANCHESGAGNANTES = Entier(talvo::Stocke(champManches->text()));
  f.POINTSRENCONTRE = Entier(talvo::Stocke(champPointsRencontre->text()));
  f.SCOREACQUIS = Entier(talvo::Stocke(champScoreAcquis->text()));
  f.IDorganisme = Entier(talvo::Stocke(champIDorganisme->text()));
  f.ORGANISME = p.ORGANISME;
  if (!rencontre_) rencontre_ = new TFsaisieRencontre(d_, contexteEntete_, this);
  rencontre_->Tag = 2;
  if (montrerRencontre(*rencontre_) == 1) {
    StockerEntete(d_, rencontre_->Lire());
    p.LIEURENCONTRE = f.LIEURENCONTRE;
    p.LIGUERENCONTRE = f.LIGUERENCONTRE;
    p.DIVISIONRENCONTRE = f.DIVISIONRENCONTRE;
    p.POULERENCONTRE = f.POULERENCONTRE;
    p.NUMEROJOURNEE = f.NUMEROJOURNEE;
    p.PHASE = f.PHASE;
    p.DATERENCONTRE = f.DATERENCONTRE;
    p.HEURERENCONTRE = f.HEURERENCONTRE;
    p.NIVEAURENCONTRE = f.NIVEAURENCONTRE;
    p.GENRERENCONTRE = f.GENRERENCONTRE;
    p.COMPTAGE = f.COMPTAGE;
    p.MANCHESGAGNANTES = f.MANCHESGAGNANTES;
    p.POINTSRENCONTRE = f.POINTSRENCONTRE;
    p.ORGANISME = f.ORGANISME;
    p.SCOREACQUIS = f.SCOREACQUIS;
    p.IDorganisme = f.IDorganisme;
    p.TITRE = f.TITREGENERAL;
    cadres.rencontre = true;
    Afficher();
  }
  // Done whether the dialog was confirmed or not, so the borrowed sheet does not keep the table's
  // header.
  InitialiserFeuilleCourante(d_);
}

void TFtableaux::PNcouleurClick(int k) {
  if (k < 1 || k > 5) return;
  const std::optional<int> c = choisirCouleur(tableau_.p.COULEURT[static_cast<size_t>(k - 1)]);
  if (!c) return;
  // Round 1 sets the tone: its colour replaces the whole set of five with shades computed from it,
  // including any chosen by hand. Another round changes alone; k = 3 writes index 2. The mask
  // keeps the 24 bits of the colour.
  if (k == 1)
    tableau_.p.COULEURT = tab::NuancesCouleurTour(*c);
  else
    tableau_.p.COULEURT[static_cast<size_t>(k - 1)] = *c & 0xFFFFFF;
  AfficherCouleurs();
}

// ---------------------------------------------------------------- teams

void TFtableaux::BTNrevenirParametrageClick() {
  if (!tableau_.RevenirParametrage()) return;
  Afficher();
  AllerPage(0);
}

// isHidden tells whether the grid itself was hidden. isVisible would also be false when just its
// page or the window is not showing, and the toggle would then go wrong.
void TFtableaux::BTNgrilleEquipesClick() { grilleEquipes->setVisible(grilleEquipes->isHidden()); }

void TFtableaux::BTNimportExcelClick() {
  {
    TFtableauInscriptionsExcel f(d_, tableau_, this);
    f.Tag = 0;
    montrerInscriptions(f);  // confirmed, the table took its grid
  }
  // Refreshed whatever the dialog returned; without an import the same grid is simply shown again.
  AfficherGrille();
}

void TFtableaux::BTNajouterEquipeClick() {
  grilleEquipes->setVisible(true);
  if (tableau_.TableauComplet()) return;
  TFtableauSaisieEquipes f(d_, tableau_, serveur_, this);
  f.Tag = 0;
  // The dialog has ten player lines in fixed arrays, so the number is held between 0 and 10: a
  // table set to 12 players would give 10.
  f.NbLignesJoueurs = std::clamp(tableau_.p.NB_JOUEURS_EQUIPE, 0, 10);
  f.SansValidationDates = SansValidationDates;
  if (montrerSaisieEquipe(f) != 1) return;  // the team added by the dialog
  AfficherGrille();
}

void TFtableaux::BTNsupprimerEquipeClick() {
  grilleEquipes->setVisible(true);
  tableau_.SupprimerEquipe();
  AfficherGrille();
}

void TFtableaux::BTNcompleterEquipesClick() {
  tableau_.CompleterEquipes();
  AfficherGrille();
}

void TFtableaux::BTNcalculPointsClick() {
  tableau_.CalculerPoints();
  AfficherGrille();
}

void TFtableaux::RGordreClick(int item) {
  tableau_.ChoisirOrdre(item);
  AfficherGrille();
  // The focus goes back to the grid, so that typing goes on in the cells and the arrow keys do not
  // move the radio choice.
  grilleEquipes->setFocus();
}

void TFtableaux::BTNfinSaisieEquipesClick() {
  if (!tableau_.ValiderSaisieEquipes()) return;
  // Afficher also makes the panels of the placement step, so it has to run after the validation.
  Afficher();
  AllerPage(2);  // the bracket drawn
}

// ---------------------------------------------------------------- placement and play

void TFtableaux::BTNretourSaisieClick() {
  if (!tableau_.RevenirSaisie()) return;
  Afficher();
  AllerPage(1);
}

void TFtableaux::BTNconfirmationPlacementClick() {
  bool confirme = false;
  // The work runs inside the waiting box and its result comes out through the captured variable,
  // which is read as soon as Pendant returns.
  Patience->Pendant([&] { confirme = tableau_.ConfirmerPlacement(); });
  if (!confirme) return;  // confirmed, the table's binder is the main window's
  Afficher();
  AllerPage(2);  // the bracket drawn
}

void TFtableaux::BTNplusClick() {
  doc_.ZoomPlus();
  GMPtableau->Rafraichir();
}

void TFtableaux::BTNmoinsClick() {
  doc_.ZoomMoins();
  GMPtableau->Rafraichir();
}

void TFtableaux::BTNimprimerClick() {
  // 0 copies means that printing was given up.
  const int copies = tab::DemanderExemplairesTableau(d_);
  if (copies == 0) return;
  doc_.PremierePage();
  GMPtableau->Rafraichir();
  const int kind = tableau_.p.NRO_TABLEAU;
  // Printing draws into a document of its own, as its pages and paper can differ from the screen
  // version. The preview in doc_ is not drawn again.
  talvo::editions::DocumentApercu impression;
  const int pages = tab::NombrePagesImpression(kind);
  for (int n = 1; n <= pages; ++n) {
    const tab::PageTableau page = tab::PageImpressionTableau(kind, n);
    // DebutDocument opens the first page. For the next ones paper and orientation are set before
    // NouvellePage, so that they apply to the page being opened and not to the one just drawn.
    if (n == 1) {
      talvo::editions::DebutDocument(impression, PapierDe(page), page.paysage);
    } else {
      impression.PapierSuivant(PapierDe(page));
      impression.DefinirOrientation(page.paysage);
      impression.NouvellePage();
    }
    tab::DessinerTableau(impression.Canevas(), d_, tableau_, n);
  }
  talvo::editions::FinDocument(impression);
  impression.nom = Rogner(tableau_.p.NOM_FICHIER_COURT);  // the PDF file a print to a file offers
  impression.copies = copies;
  talvo::editions::ImprimanteQt imprimante(choixImprimante_, dialogueImpression);
  PB->setValue(0);
  const talvo::editions::ResultatImpression r =
      imprimante.Imprimer(impression, 1, pages, 100, [this](int fait, int total) {
        PB->setMaximum(std::max(1, total));
        PB->setValue(fait);
      });
  if (talvo::editions::ImpressionRefusee(r)) talvo::editions::SignalerImpressionRefusee(d_);
}

// The dialog works on a printer built from the remembered choice. Its settings are kept only if it
// is accepted, and nothing is printed here.
void TFtableaux::BTNproprietesClick() {
  const std::unique_ptr<QPrinter> p = talvo::editions::NouvelleImprimante(choixImprimante_);
  if (dialogueImpression(*p)) talvo::editions::RetenirChoix(*p, choixImprimante_, false);
}

void TFtableaux::BTNlibelleClick() {
  TTableauModificationLibelle f(d_, tableau_, this);
  if (!f.Disponible()) return;
  f.Tag = 0;
  if (montrerLibelles(f) != 1) return;
  // Only the title is put back in its box: the grid and the bracket are refreshed just below, and
  // a full Afficher is not needed for labels.
  Etitre->setText(TexteEcran(tableau_.p.TITRE));
  AfficherGrille();
  DessinerTableau();
}

void TFtableaux::BTNhoraireClick() {
  TFtableauHoraireTables f(d_, tableau_, this);
  f.Tag = 0;
  f.aide = aide;
  if (montrerHoraire(f) == 1) DessinerTableau();
}

void TFtableaux::BTNeffacerPartieClick() {
  // The button works as a switch: with the list already open, a second click closes it as if
  // nothing had been chosen.
  if (!LBparties->isHidden()) {
    ListePartiesChoisie(false);
    return;
  }
  // With no game that can be erased the list is not opened and the panels stay.
  if (!LBparties->AfficherPartiesEffacables()) return;
  MontrerListeParties();
}

void TFtableaux::MontrerListeParties() {
  // the list takes the panels' place, at the height of the preview
  PNaide->setVisible(false);
  SBplacement->setVisible(false);
  LBparties->setVisible(true);
  LBparties->setFocus();
}

// Ends the use of the list, from its own signal or from the second click on the button.
// AfficherOnglets decides by the step flags whether the panels return. The bracket is drawn again
// only if a game was changed.
void TFtableaux::ListePartiesChoisie(bool modifie) {
  LBparties->setVisible(false);
  AfficherOnglets();
  if (modifie) {
    AfficherGrille();
    DessinerTableau();
  }
}

void TFtableaux::BTNoutilsClick() {
  if (!tableau_.PeutCorriger()) return;
  {
    TFtableauOutils f(d_, tableau_, this);
    f.Tag = 0;
    if (montrerOutils(f) != 1) return;  // the table, its games and sheets made again
  }
  AfficherGrille();
  DessinerTableau();
}

// The buttons F3, F6 and F7 do no work of their own: they pass on the key, so the click and the
// keyboard lead to the same handling.
void TFtableaux::BTNfonctionClick(int touche) {
  if (envoyerTouche) envoyerTouche(touche);
}

// ---------------------------------------------------------------- capture

void TFtableaux::BTNcaptureClick() {
  d_.Messages.Informer(cp(
      "RAPPEL : \rPour effectuer une capture rectangulaire du tableau affiché :\r - définissez la zone à "
      "capturer en partant du coin gauche supérieur\r - en faisant glisser la souris vers le coin inférieur "
      "droit \r   tout en maintenant le bouton de la souris enfoncé\r\rATTENTION : la capture doit se "
      "limiter au tableau \rou à une partie de ce tableau\r(ce n'est pas une capture d'écran)"));
  // This only arms the capture. CaptureDemandee waits for a press on the preview, which raises
  // CaptureEnCours for the time of the drag.
  CaptureDemandee = true;
}

bool TFtableaux::eventFilter(QObject* o, QEvent* e) {
  if (o == GMPtableau->widget()) {
    // The cast holds for mouse events only, so the function is called just in the three branches
    // that have checked the type.
    auto point = [e] { return static_cast<QMouseEvent*>(e)->position().toPoint(); };
    if (e->type() == QEvent::MouseButtonPress)
      GMPtableauMouseDown(point());
    else if (e->type() == QEvent::MouseMove)
      GMPtableauMouseMove(point());
    else if (e->type() == QEvent::MouseButtonRelease)
      GMPtableauMouseUp(point());
  }
  // The mouse events are watched and not consumed: the preview still receives them after the
  // capture has used them.
  return QWidget::eventFilter(o, e);
}

void TFtableaux::GMPtableauMouseDown(QPoint p) {
  if (!CaptureDemandee) return;
  CaptureEnCours = true;
  debutCapture_ = finCapture_ = p;
  rectangleCapture_->setGeometry(QRect(p, QSize()));
  rectangleCapture_->show();
}

void TFtableaux::GMPtableauMouseMove(QPoint p) {
  if (!CaptureEnCours) return;
  finCapture_ = p;
  // Normalised so the band follows the mouse in every direction. The two raw points are kept as
  // they are, because the release needs to know which way the drag went.
  rectangleCapture_->setGeometry(QRect(debutCapture_, finCapture_).normalized());
}

void TFtableaux::GMPtableauMouseUp(QPoint p) {
  if (!CaptureEnCours) return;
  // Both flags fall before anything else, so one request gives one capture, even if the image is
  // empty or the user cancels the file name.
  CaptureEnCours = CaptureDemandee = false;
  finCapture_ = p;
  // The band is hidden and the preview repainted before the image is taken from it.
  rectangleCapture_->hide();
  GMPtableau->Rafraichir();
  const QImage diapo = talvo::editions::CaptureDiapo(GMPtableau->Image(), debutCapture_, finCapture_);
  if (diapo.isNull()) return;  // drawn up or to the left: nothing is saved
  EcrireDiapo(diapo);
}

void TFtableaux::EcrireDiapo(const QImage& image) {
  const std::optional<fs::path> nom = choisirNomDiapo ? choisirNomDiapo() : std::nullopt;
  // Without a name nothing is written and no message appears.
  if (!nom) return;
  talvo::Status s;
  // The writing goes through sansDiaporamas, so a host can hold back whatever uses the slides
  // meanwhile. s is captured by reference and carries the result out to the test below.
  sansDiaporamas(
      [&] { s = talvo::editions::EnregistrerDiapo(talvo::editions::CheminDiapo(d_.Racine, *nom), image); });
  if (!s.ok) d_.Messages.Avertir(cp("Enregistrement de la diapositive impossible\r") + s.message);
}
