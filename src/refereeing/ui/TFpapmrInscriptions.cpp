/*
 * Guides the user from an Excel registration file to the finished binders, one tab page per step:
 * import, poules, plans and colours, team order, match and referee settings, creation. Each step
 * fills the shared state s_, r_ or the CDSinscriptions table and sets a flag; PCChange uses those
 * flags to decide which tabs may be opened, while the ValiderPage methods move forward through
 * AllerPage. File choice and messages go through d_, and the other dialogs through replaceable
 * callbacks. The small panel class supplies the draggable team rows of the ordering page.
 */
#include "refereeing/ui/TFpapmrInscriptions.h"

#include <QApplication>
#include <QColorDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/entete.h"
#include "entry/juge_arbitre.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/messages.h"
#include "platform/table.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "refereeing/ui/barre_plans.h"

using talvo::cp;
using talvo::VersEcran;
namespace ins = talvo::inscriptions_papmr;
namespace fs = std::filesystem;

namespace {

// Private drag format: a panel accepts a drag only if it carries this type and a panel name.
constexpr const char* kMime = "application/x-talvo-pnequipe";

// Takes a colour number whose lowest byte is red and highest is blue: 0xEEDDCC gives red CC, green
// DD, blue EE. The colours stored for the poules use the same layout.
QColor Delphi(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

const QColor kFond = Delphi(0xEEDDCC);
// Marks the cells the user acts on, by typing or by clicking; the others get kFond.
const QColor kSaisie = Delphi(0xFFCCFF);

// Starts with no rows; the Remplir methods set the row count each time they fill a grid.
QTableWidget* Grille(QWidget* parent, const QStringList& entetes) {
  auto* g = new QTableWidget(0, static_cast<int>(entetes.size()), parent);
  g->setHorizontalHeaderLabels(entetes);
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

// Builds a centred cell that is read-only unless asked otherwise. The text colour is set along
// with the background so that a dark desktop theme cannot make it unreadable. The table that
// receives the item through setItem owns it.
QTableWidgetItem* Cellule(const QString& texte, const QColor& fond, bool editable = false) {
  auto* i = new QTableWidgetItem(texte.trimmed());
  i->setTextAlignment(Qt::AlignCenter);
  i->setBackground(fond);
  i->setForeground(Qt::black);
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  return i;
}

// The title of a registration column, in words.
QString TitreColonneInscription(const std::string& champ) {
  static const std::pair<const char*, const char*> titres[] = {
      {"ID_INSCRIPTIONS", "ID"},      {"NIVEAU", "Division"},
      {"NUMERO_CLUB", "n° club"},     {"NUMERO_ENTENTE", "n° entente"},
      {"NOM_CLUB", "club"},           {"NOM_ENTENTE", "entente"},
      {"NUMERO_EQUIPE", "n° équipe"}, {"POULE", "poule"},
      {"NB_JOUEURS", "nb joueurs"},   {"ID_PAPMR", "PAPMR"},
      {"PLACE_POULE", "place poule"}};
  for (const auto& [nom, titre] : titres)
    if (champ == nom) return QString::fromUtf8(titre);
  // A field without an entry above keeps its own name as heading, so the heading list still has
  // one entry per field.
  return QString::fromStdString(champ);
}

// Adds a grey read-only line to the form. These lines only display settings; AfficherReglages
// writes them from r_.
QLineEdit* Champ(QFormLayout* f, const char* libelle, const char* nom) {
  auto* e = new QLineEdit;
  e->setObjectName(nom);
  e->setReadOnly(true);
  e->setStyleSheet("background: #c0c0c0;");
  f->addRow(QString::fromUtf8(libelle), e);
  return e;
}

}  // namespace

// The tag is the panel's position, counted from 1, and also ends its object name. That name is
// what a drag carries, so its prefix must agree with dragEnterEvent and dropEvent.
PanneauEquipeInscrite::PanneauEquipeInscrite(int tag, QWidget* parent) : QLabel(parent), Tag(tag) {
  setObjectName(QStringLiteral("PNequipe%1").arg(tag));
  QFont f = font();
  f.setPointSize(10);
  f.setBold(true);
  setFont(f);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Delphi(0x8CA6FD));
  setPalette(p);
  // One row every 35 pixels: tag 1 sits at y = 10 and tag 2 at y = 45, and the height of 30 leaves
  // a gap of 5. grilleOrdreClick sizes the surface by the same step.
  setGeometry(10, 35 * tag - 25, 500, 30);
  setCursor(Qt::PointingHandCursor);
  setAcceptDrops(true);
}

void PanneauEquipeInscrite::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  auto* drag = new QDrag(this);
  auto* m = new QMimeData;
  m->setData(kMime, objectName().toUtf8());
  drag->setMimeData(m);
  // Blocks until the drag ends, so the target's dropEvent, and the exchange it triggers, run
  // before this returns.
  drag->exec(Qt::MoveAction);
}

void PanneauEquipeInscrite::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(kMime) && QString::fromUtf8(e->mimeData()->data(kMime)).contains("PNequipe"))
    e->acceptProposedAction();
}

void PanneauEquipeInscrite::dropEvent(QDropEvent* e) {
  const QString nom = QString::fromUtf8(e->mimeData()->data(kMime));
  // Skips the eight letters of "PNequipe": "PNequipe12" gives 12. Text that is not a number gives
  // 0, which PanneauEquipeDragDrop refuses.
  const int source = nom.mid(8).toInt();
  e->acceptProposedAction();
  // A panel dropped on itself changes nothing, so no signal is sent.
  if (source != Tag) emit Depose(source, Tag);
}

// Builds the pages in the order of their indexes, 0 to 5. AllerPage, AfficherAidePage, PCChange
// and BTNvalidationPageClick all use these numbers, so a page added or moved here has to be
// followed there.
TFpapmrInscriptions::TFpapmrInscriptions(TDATA& d, int tag, TFeditions& editions, QWidget* parent)
    : QDialog(parent), Tag(tag), d_(d), editions_(editions) {
  setObjectName("TFpapmrInscriptions");
  setWindowTitle(QString::fromUtf8("PAPMR - construction à partir d'un fichier d'inscriptions"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFond);
  setPalette(pal);

  auto* v = new QVBoxLayout(this);
  // The bar is kept in a member because AfficherAidePage shows and hides the buttons through its
  // actions.
  auto* barre = barre_ = new QToolBar(this);
  BTNcharger = BoutonPlans(barre, "BTNcharger", "Charger le fichier des inscriptions", "document-open",
                           QStyle::SP_DialogOpenButton);
  BTNvalidationPage = BoutonPlans(barre, "BTNvalidationPage", "Valider la page", "dialog-ok-apply",
                                  QStyle::SP_DialogApplyButton);
  BTNfermer =
      BoutonPlans(barre, "BTNfermer", "Fermer la fenêtre", "window-close", QStyle::SP_DialogCloseButton);
  AvecLegende(BTNfermer, "Fermer");
  v->addWidget(barre);
  LBaide = new QLabel(this);
  LBaide->setObjectName("LBaide");
  LBaide->setAlignment(Qt::AlignCenter);
  LBaide->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(Delphi(0x27B8FD).name()));
  v->addWidget(LBaide);
  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  v->addWidget(PC, 1);

  grilleImport = Grille(PC, {"ID", QString::fromUtf8("n° club"), QString::fromUtf8("n° entente"),
                             QString::fromUtf8("n° équipe"), "Division", QString::fromUtf8("n° licence"),
                             "club court", "entente court", "poule"});
  grilleImport->setObjectName("grilleImport");
  grilleImport->setColumnWidth(0, 20);
  for (int c = 1; c <= 7; ++c) grilleImport->setColumnWidth(c, 100);
  grilleImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PC->addTab(grilleImport, "   import Excel   ");

  // One column per field, in field order, so a column number is also a field index.
  // RemplirGrilleEquipes, the click handler and the itemChanged handler compare the two directly.
  QStringList champs;
  for (const talvo::FieldDef& f : d_.CDSinscriptions.Fields()) champs << TitreColonneInscription(f.name);
  grilleEquipes = Grille(PC, champs);
  grilleEquipes->setObjectName("grilleEquipes");
  // The grid lets any trigger open an editor, but the flags set by Cellule limit this to the poule
  // cells.
  grilleEquipes->setEditTriggers(QAbstractItemView::AllEditTriggers);
  PC->addTab(grilleEquipes, "   Equipes / Poules   ");

  grillePAPMR = Grille(PC, {"ID", "division", "poule", QString::fromUtf8("nb équipes"), "PAPMR",
                            QString::fromUtf8("nb éq. PAPMR"), "couleur"});
  grillePAPMR->setObjectName("grillePAPMR");
  grillePAPMR->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PC->addTab(grillePAPMR, "   Poule / PAPMR   ");

  auto* page3 = new QWidget(PC);
  auto* h3 = new QHBoxLayout(page3);
  grilleOrdre = Grille(page3, {"ID", "division", "poule", QString::fromUtf8("nb équipes"), "PAPMR", "ordre"});
  grilleOrdre->setObjectName("grilleOrdre");
  grilleOrdre->setEditTriggers(QAbstractItemView::NoEditTriggers);
  h3->addWidget(grilleOrdre, 1);
  PNordre = new QWidget(page3);
  PNordre->setObjectName("PNordre");
  auto* hp = new QHBoxLayout(PNordre);
  SBplacement = new QScrollArea(PNordre);
  SBplacement->setObjectName("SBplacement");
  SBplacement->setMinimumWidth(530);
  // The panels are placed on this surface by fixed coordinates, without a layout, so its minimum
  // size has to be set by hand for the scroll area to reach them.
  auto* surface = new QWidget;
  surface->setMinimumSize(520, 400);
  SBplacement->setWidget(surface);
  MemoOrdre = new QPlainTextEdit(PNordre);
  MemoOrdre->setObjectName("MemoOrdre");
  MemoOrdre->setReadOnly(true);
  hp->addWidget(SBplacement, 1);
  hp->addWidget(MemoOrdre, 1);
  h3->addWidget(PNordre, 2);
  PC->addTab(page3, QString::fromUtf8("   Ordre des équipes   "));

  auto* page4 = new QWidget(PC);
  auto* h4 = new QHBoxLayout(page4);
  GBrencontre = new QGroupBox("   Rencontre   ", page4);
  auto* vr = new QVBoxLayout(GBrencontre);
  BTNrencontre = new QToolButton(GBrencontre);
  BTNrencontre->setObjectName("BTNrencontre");
  BTNrencontre->setText(QString::fromUtf8("Paramétrage rencontre"));
  vr->addWidget(BTNrencontre);
  auto* fr = new QFormLayout;
  vr->addLayout(fr);
  champLieuRencontre = Champ(fr, "Lieu de rencontre", "champLieuRencontre");
  champLigueRencontre = Champ(fr, "Ligue rencontre", "champLigueRencontre");
  champDateRencontre = Champ(fr, "Date", "champDateRencontre");
  champHeureRencontre = Champ(fr, "Heure", "champHeureRencontre");
  champDivisionRencontre = Champ(fr, "Division", "champDivisionRencontre");
  champPouleRencontre = Champ(fr, "Poule", "champPouleRencontre");
  champNiveauRencontre = Champ(fr, "Niveau", "champNiveauRencontre");
  champGenreRencontre = Champ(fr, "Genre", "champGenreRencontre");
  champNumeroJournee = Champ(fr, "Numéro Journée", "champNumeroJournee");
  champPhase = Champ(fr, "Phase ", "champPhase");
  champComptage = Champ(fr, "Décompte", "champComptage");
  champManches = Champ(fr, "Manches", "champManches");
  champPointsRencontre = Champ(fr, "Points rencontre", "champPointsRencontre");
  champOrganisme = Champ(fr, "Organisme", "champOrganisme");
  champIDorganisme = Champ(fr, "ID Organisme", "champIDorganisme");
  champScoreAcquis = Champ(fr, "Score acquis", "champScoreAcquis");
  Etitre = Champ(fr, "Titre de la compétition", "Etitre");
  h4->addWidget(GBrencontre);
  GBja = new QGroupBox("   Juge arbitre   ", page4);
  auto* vj = new QVBoxLayout(GBja);
  BTNsaisieJA = new QToolButton(GBja);
  BTNsaisieJA->setObjectName("BTNsaisieJA");
  BTNsaisieJA->setText("Juge arbitre");
  vj->addWidget(BTNsaisieJA);
  auto* fj = new QFormLayout;
  vj->addLayout(fj);
  champJAclub = Champ(fj, "Club", "champJAclub");
  champJAnumeroClub = Champ(fj, "N° club", "champJAnumeroClub");
  champJAnom = Champ(fj, "Nom", "champJAnom");
  champJAprenom = Champ(fj, "Prénom", "champJAprenom");
  champJAnumerolicence = Champ(fj, "N° licence", "champJAnumerolicence");
  ChampJAemail = Champ(fj, "Email", "ChampJAemail");
  vj->addStretch(1);
  h4->addWidget(GBja);
  PC->addTab(page4, QString::fromUtf8("   Paramétrage rencontre   "));

  Memo = new QPlainTextEdit(PC);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  PC->addTab(Memo, QString::fromUtf8("   Création du classeur   "));

  connect(BTNcharger, &QToolButton::clicked, this, &TFpapmrInscriptions::BTNchargerClick);
  connect(BTNvalidationPage, &QToolButton::clicked, this, &TFpapmrInscriptions::BTNvalidationPageClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFpapmrInscriptions::BTNfermerClick);
  talvo::FermerCommeBouton(*this, *BTNfermer);
  connect(BTNrencontre, &QToolButton::clicked, this, &TFpapmrInscriptions::BTNrencontreClick);
  connect(BTNsaisieJA, &QToolButton::clicked, this, &TFpapmrInscriptions::BTNsaisieJAClick);
  // Connected once the tabs exist, so the currentChanged sent when the first tab is added does not
  // reach PCChange.
  connect(PC, &QTabWidget::currentChanged, this, &TFpapmrInscriptions::PCChange);
  connect(grilleEquipes, &QTableWidget::cellClicked, this, &TFpapmrInscriptions::grilleEquipesCellClick);
  // Copies a poule typed in the grid into the table. The record is found by the id kept in the
  // cell, not by the grid row. The signal also comes when code changes cells, hence the
  // editionPoule_ test, and nothing is written after the poules are validated.
  connect(grilleEquipes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (editionPoule_ || poulesValidees || i->column() != d_.CDSinscriptions.FieldIndex("POULE")) return;
    const int id = i->data(Qt::UserRole).toInt();
    const int r = d_.CDSinscriptions.FindRow("ID_INSCRIPTIONS", talvo::Value(id));
    if (r >= 0) d_.CDSinscriptions.Set(r, "POULE", talvo::Value(talvo::Stocke(i->text())));
  });
  connect(grillePAPMR, &QTableWidget::cellClicked, this, &TFpapmrInscriptions::grillePAPMRClick);
  connect(grilleOrdre, &QTableWidget::cellClicked, this, &TFpapmrInscriptions::grilleOrdreClick);

  // the main window's dialogs stand in for these in the program; alone, the plan choice and the
  // colour dialog of the system
  choisirPlan = [this] {
    TFchoixPAPMR f(d_, 0, editions_, this);
    f.exec();
    // The result is read from the shared current plan id after the dialog closes; grillePAPMRClick
    // takes 0 as no choice.
    return static_cast<int>(d_.IdPAPMRCourant);
  };
  choisirCouleur = [this](int actuelle) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(Delphi(static_cast<uint32_t>(actuelle)), this);
    // Cancelling the colour dialog gives an invalid colour, passed on as no value so that the
    // poule keeps what it had.
    if (!c.isValid()) return std::nullopt;
    // Inverse of Delphi(): red 204, green 221 and blue 238 give 204 + 56576 + 15597568 = 15654348,
    // which is 0xEEDDCC.
    return c.red() + 256 * c.green() + 65536 * c.blue();
  };
  // Called from the constructor and not from showEvent, so hiding and showing the window again
  // keeps the progress made. It must come last because it uses the grids and tabs built above.
  FormShow();
}

void TFpapmrInscriptions::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // the whole screen, also where no window manager maximises it
  if (QScreen* ecran = screen()) setGeometry(ecran->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Puts the steps back to their start: no flag set, s_ emptied except for the mode, which comes
// from Tag, and the first page in front.
void TFpapmrInscriptions::FormShow() {
  importFait = poulesValidees = papmrSaisis = couleursSaisies = ordreEnCours = ordreValide = rencontreSaisie =
      jaSaisi = false;
  s_ = {};
  s_.mode = Tag;
  grilleImport->setRowCount(0);
  PNordre->hide();
  AllerPage(0);
}

// Changes page from code without the checks of PCChange. The changement_ flag makes PCChange
// ignore the signal sent by setCurrentIndex; otherwise it would judge the move as a user's click
// and call back into this method. The page reached becomes the one a refused click returns to.
void TFpapmrInscriptions::AllerPage(int page) {
  changement_ = true;
  PC->setCurrentIndex(page);
  changement_ = false;
  pagePrecedente = page;
  AfficherAidePage();
}

// Sets buttons, tooltip and banner from the tab now in front, so it has to run after the page
// change. Loading is offered on page 0, validation on pages 1 to 4, closing everywhere.
void TFpapmrInscriptions::AfficherAidePage() {
  static const char* const bulles[] = {"Charger le fichier des inscriptions",
                                       "Saisie des poules",
                                       "Saisie des PAPMR",
                                       "Ordre des équipes",
                                       "Paramétrage des rencontres",
                                       ""};
  static const char* const bandeaux[] = {
      "Chargement du fichier des inscriptions",
      "Liaison Equipe / Poule\rcliquer sur la cellule pour saisir la poule",
      ("Liaison Poule / PAPMR - Couleur\rcliquer sur la cellule pour choisir le PAPMR correspondant et la "
       "couleur."),
      "Ordre des équipes / PAPMR\rcliquer sur la cellule pour choisir ordonner les équipes de la poule.",
      "Les champs division et poule seront mis à jour automatiquement",
      "Création des classeurs"};
  const int page = PC->currentIndex();
  // a button of a tool bar shows through its action
  auto montrer = [this](QToolButton* b, bool visible) {
    for (QAction* a : barre_->actions())
      if (barre_->widgetForAction(a) == b) a->setVisible(visible);
  };
  montrer(BTNcharger, page == 0);
  montrer(BTNvalidationPage, page >= 1 && page <= 4);
  montrer(BTNfermer, true);
  // The tooltip goes to the one action button visible on the page; page 5 has none, so its tooltip
  // text is not applied.
  QToolButton* b = page == 0 ? BTNcharger : BTNvalidationPage;
  if (page >= 0 && page <= 4) b->setToolTip(QString::fromUtf8(bulles[page]));
  if (page >= 0 && page <= 5) LBaide->setText(talvo::TexteEcran(cp(bandeaux[page])));
}

// Runs when the user clicks a tab. The tab has already changed by then, so refusing means going
// back to pagePrecedente. An accepted page also passes through AllerPage, which records it and
// refreshes the help.
void TFpapmrInscriptions::PCChange(int page) {
  if (changement_) return;
  bool accepte = false;
  if (ordreEnCours) {
    // While a poule is being ordered, any tab click leads back to page 3, so the panels cannot be
    // left half used.
    page = 3;
  } else {
    switch (page) {
      case 0:
        accepte = true;
        break;
      case 1:
        // Closed again once the poules are validated, since the later pages are built from them.
        accepte = importFait && !poulesValidees;
        break;
      case 2:
        accepte = poulesValidees;
        break;
      case 3:
        accepte = papmrSaisis && couleursSaisies;
        break;
      case 4:
        accepte = ordreValide;
        break;
      case 5:
        accepte = rencontreSaisie && jaSaisi;
        break;
      default:
        break;
    }
    if (!accepte) page = pagePrecedente;
  }
  AllerPage(page);
}

// Ends with 0; ValiderPage4 ends with 1 after a successful creation, which lets the caller tell
// the two apart.
void TFpapmrInscriptions::BTNfermerClick() { done(0); }

// Reads the file into local variables and touches s_ only when there is at least one line, so each
// failure before that leaves the dialog as it was and the user can try again. After one successful
// import, importFait blocks another.
void TFpapmrInscriptions::BTNchargerClick() {
  if (PC->currentIndex() != 0 || importFait) return;
  ins::LectureInscriptions lecture;
  lecture.mode = Tag;
  fs::path fichier;
  // In mode 2 the file, sheet and row range come from a dialog supplied as a callback; without
  // that callback the button does nothing. The other modes use the file chooser and leave the
  // sheet and range of lecture at their defaults.
  if (Tag == 2) {
    if (!saisirParametresExcel) return;
    const std::optional<ParametresExcelInscriptions> p = saisirParametresExcel();
    if (!p) return;
    lecture.feuille = Rogner(p->feuille);
    lecture.debut = ExtraireEntierSur(p->debut, 1, 0);
    lecture.fin = ExtraireEntierSur(p->fin, 1, 0);
    // The range is checked before the file is looked for, so a wrong range is the first thing
    // reported.
    if (const talvo::Status s = ins::ControlerPlageInscriptions(lecture.debut, lecture.fin); !s) {
      d_.Messages.Avertir(s.message);
      return;
    }
    fichier = CheminSysteme(Rogner(p->fichier));
    // With an error code the test does not throw: a path that cannot be examined simply counts as
    // not found.
    std::error_code ec;
    if (Rogner(p->fichier).empty() || !fs::is_regular_file(fichier, ec)) {
      d_.Messages.Avertir(cp("Le fichier Excel n'a pas été trouvé.\rAbandon"));
      return;
    }
  } else {
    const std::optional<fs::path> choix = d_.Messages.ChoisirFichier(
        talvo::ModeFichier::Ouvrir, cp("Charger le fichier des inscriptions au format Excel"),
        d_.Racine / "TALVOexcel", cp("Fichiers Excel |*.xlsx; *.xls"));
    // A cancelled choice is handled like a missing file, with the same message.
    if (!choix || choix->empty()) {
      d_.Messages.Avertir(cp("Le fichier n'a pas été trouvé.\rAbandon"));
      return;
    }
    fichier = *choix;
  }
  talvo::excel::Classeur classeur;
  if (const talvo::Status s = talvo::excel::LireClasseur(fichier, classeur); !s) {
    d_.Messages.Avertir(s.message);
    return;
  }
  std::vector<ins::LigneInscription> lignes;
  if (const talvo::Status s = ins::LireLignesInscriptions(classeur, lecture, lignes); !s) {
    d_.Messages.Avertir(s.message);
    return;
  }
  if (lignes.empty()) {
    d_.Messages.Avertir(cp("Aucune inscription n'a été trouvée dans ce fichier.\rAbandon"));
    return;
  }
  // The name is taken without folder or extension: "liste.xlsx" gives "liste" before
  // NomFichierValide is applied.
  s_.nomFichier = NomFichierValide(TexteChemin(fichier.stem()));
  s_.lignes = std::move(lignes);
  RemplirGrilleImport();
  // These checks inform without stopping the import. Mode 1 offers the missing club bases to the
  // download callback, if there is one; mode 0 only warns about missing clubs.
  if (Tag == 1) {
    const std::vector<std::string> manquants = ins::ClubsSansBaseInscriptions(d_, s_.lignes);
    if (!manquants.empty()) {
      d_.Messages.Informer(
          cp("Une ou plusieurs bases n'ont pas été trouvées.\rTALVO va tenter de les télécharger\r"));
      if (telechargerBases) telechargerBases(manquants);
    }
  } else if (Tag == 0 && ins::ClubsNonLicenciesManquants(d_, s_.lignes)) {
    d_.Messages.Avertir(
        cp("Un ou plusieurs clubs non licenciés n'ont pas été trouvés.\rcomplétez votre base des NL"));
  }
  importFait = true;
  // Has to come before RemplirGrilleEquipes, which shows the contents of CDSinscriptions rather
  // than s_.lignes.
  ins::ConstruireInscriptions(d_, s_);
  RemplirGrilleEquipes();
  AllerPage(1);
}

void TFpapmrInscriptions::RemplirGrilleImport() {
  grilleImport->setRowCount(static_cast<int>(s_.lignes.size()));
  for (size_t i = 0; i < s_.lignes.size(); ++i) {
    const ins::LigneInscription& l = s_.lignes[i];
    // The order must match the nine headings given to grilleImport in the constructor. The first
    // value is just the line's position, counted from 1, not an ID_INSCRIPTIONS.
    const std::string cells[] = {
        std::to_string(i + 1), l.club,         l.entente, l.equipe, l.division, l.licence,
        l.clubCourt,           l.ententeCourt, l.poule};
    for (int c = 0; c < 9; ++c) {
      auto* it = new QTableWidgetItem(VersEcran(cells[c]));
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grilleImport->setItem(static_cast<int>(i), c, it);
    }
  }
}

// Rebuilds the whole team grid from the table. Called again after validation, it also applies the
// new editing rights, since Cellule sets them when the cell is created.
void TFpapmrInscriptions::RemplirGrilleEquipes() {
  // Keeps the itemChanged handler from writing back to the table while the cells are being put in.
  editionPoule_ = true;
  talvo::Table& t = d_.CDSinscriptions;
  // The filter is removed so that each registration is listed, and it stays off afterwards.
  t.SetFiltered(false);
  // Row numbers are collected first by moving the cursor; the values are then read by row, without
  // depending on the cursor, which is left at the end of the table.
  std::vector<int> rangs;
  for (t.First(); !t.Eof(); t.Next()) rangs.push_back(t.CurrentRow());
  const int poule = t.FieldIndex("POULE");
  grilleEquipes->setRowCount(static_cast<int>(rangs.size()));
  for (size_t i = 0; i < rangs.size(); ++i) {
    const int id = talvo::EntierDe(t.Get(rangs[i], "ID_INSCRIPTIONS"));
    for (int c = 0; c < t.FieldCount(); ++c) {
      const talvo::Value v = t.Get(rangs[i], c);
      // A field without a value becomes an empty cell.
      const QString texte =
          std::holds_alternative<std::monostate>(v) ? QString() : VersEcran(talvo::TexteDe(v));
      QTableWidgetItem* it = Cellule(texte, c == poule ? kSaisie : kFond, c == poule && !poulesValidees);
      // Every cell of the row carries the record id, set before the cell enters the grid so that
      // the itemChanged handler can rely on it.
      it->setData(Qt::UserRole, id);
      grilleEquipes->setItem(static_cast<int>(i), c, it);
    }
  }
  editionPoule_ = false;
}

// Opens the editor on a single click in the poule column, until the poules are validated.
void TFpapmrInscriptions::grilleEquipesCellClick(int ligne, int colonne) {
  if (poulesValidees) return;
  if (colonne == d_.CDSinscriptions.FieldIndex("POULE"))
    grilleEquipes->editItem(grilleEquipes->item(ligne, colonne));
}

void TFpapmrInscriptions::BTNvalidationPageClick() {
  switch (PC->currentIndex()) {
    case 1:
      ValiderPage1();
      break;
    case 2:
      ValiderPage2();
      break;
    case 3:
      ValiderPage3();
      break;
    case 4:
      ValiderPage4();
      break;
    default:
      break;
  }
}

// Checks the poules, then locks them and prepares the next page. Nothing advances when the check
// fails.
void TFpapmrInscriptions::ValiderPage1() {
  // Taking the focus from an open cell editor makes it commit its text. Without this, a poule
  // still being typed would be missing from the table when it is checked.
  if (QWidget* e = QApplication::focusWidget(); e && grilleEquipes->isAncestorOf(e))
    grilleEquipes->setFocus();
  const bool ok = ins::ValiderPoulesInscriptions(d_);
  // Refreshed before the result is tested, so the grid shows the table as the check left it even
  // when the user has to stay on this page.
  RemplirGrilleEquipes();
  if (!ok) return;
  poulesValidees = true;
  // Filled a second time because poulesValidees is now true, which makes the poule cells
  // read-only.
  RemplirGrilleEquipes();
  RemplirGrillePoules();
  AllerPage(2);
}

// Lists the poules found in the registrations, one grid row per entry of s_.poules in the same
// order; the click handlers use the row number as index into that vector.
void TFpapmrInscriptions::RemplirGrillePoules() {
  s_.poules = ins::PoulesDesInscriptions(d_);
  const std::optional<fs::path> base =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, cp("Charger une base PAPMR"),
                                 d_.Racine / "TALVOpapmr", cp("Bases PAPMR |*.kpap"));
  // Cancelling the choice is allowed: the step goes on with the plan tables already held by d_.
  if (base && !base->empty()) ChargerTablesBasePAPMR(d_, *base);
  grillePAPMR->setRowCount(static_cast<int>(s_.poules.size()));
  for (size_t i = 0; i < s_.poules.size(); ++i) {
    const ins::PouleInscriptions& p = s_.poules[i];
    const int r = static_cast<int>(i);
    const QColor couleur = p.couleur ? Delphi(static_cast<uint32_t>(*p.couleur)) : QColor(Qt::white);
    grillePAPMR->setItem(r, 0, Cellule(QString::number(r + 1), kFond));
    grillePAPMR->setItem(r, 1, Cellule(VersEcran(p.niveau), kFond));
    grillePAPMR->setItem(r, 2, Cellule(VersEcran(p.poule), kFond));
    grillePAPMR->setItem(r, 3, Cellule(QString::number(p.equipes), kFond));
    // An idPapmr of 0 means no plan yet; both plan columns are then left blank instead of showing
    // 0.
    grillePAPMR->setItem(r, 4, Cellule(p.idPapmr ? QString::number(p.idPapmr) : QString(), kSaisie));
    grillePAPMR->setItem(r, 5, Cellule(p.idPapmr ? QString::number(p.equipesPlan) : QString(), kFond));
    grillePAPMR->setItem(r, 6, Cellule(p.couleur ? QString::number(*p.couleur) : QString(), couleur));
  }
}

void TFpapmrInscriptions::grillePAPMRClick(int ligne, int colonne) {
  // Locked once the plans are validated and the colours are complete. Until both hold, plans and
  // colours can still be changed.
  if ((papmrSaisis && couleursSaisies) || ligne < 0 || ligne >= static_cast<int>(s_.poules.size())) return;
  // A reference, so the plan or colour chosen below is stored directly in s_.poules.
  ins::PouleInscriptions& p = s_.poules[static_cast<size_t>(ligne)];
  if (colonne == 4) {
    if (!ins::PoulePeutAvoirPlan(d_, p) || !choisirPlan) return;
    const int id = choisirPlan();
    if (id == 0) return;
    // The cells are updated only when the plan is accepted; on refusal the grid keeps its previous
    // text.
    if (!ins::AffecterPlanPoule(d_, p, id)) return;
    grillePAPMR->item(ligne, 4)->setText(QString::number(p.idPapmr));
    grillePAPMR->item(ligne, 5)->setText(QString::number(p.equipesPlan));
  } else if (colonne == 6) {
    if (choisirCouleur)
      if (const std::optional<int> c = choisirCouleur(p.couleur.value_or(0xFFFFFF))) {
        p.couleur = *c;
        grillePAPMR->item(ligne, 6)->setText(QString::number(*c));
        grillePAPMR->item(ligne, 6)->setBackground(Delphi(static_cast<uint32_t>(*c)));
      }
    // Recomputed from the whole list after each click in the colour column: with three poules and
    // two colours it stays false, and the third colour makes it true.
    couleursSaisies = std::all_of(s_.poules.begin(), s_.poules.end(),
                                  [](const ins::PouleInscriptions& q) { return q.couleur.has_value(); });
  }
}

void TFpapmrInscriptions::ValiderPage2() {
  papmrSaisis = ins::ValiderPlansInscriptions(d_, s_);
  if (!papmrSaisis) return;
  // The page changes first because RemplirGrilleOrdre ends by refreshing the help for the tab in
  // front.
  AllerPage(3);
  RemplirGrilleOrdre();
}

// Copies the first five columns from the plan grid, so that grid must be filled beforehand. Its
// last column comes from s_.poules, whose indexes match the rows of both grids. It also leaves any
// ordering mode.
void TFpapmrInscriptions::RemplirGrilleOrdre() {
  grilleOrdre->setRowCount(grillePAPMR->rowCount());
  for (int r = 0; r < grillePAPMR->rowCount(); ++r) {
    for (int c = 0; c < 5; ++c) grilleOrdre->setItem(r, c, Cellule(grillePAPMR->item(r, c)->text(), kFond));
    grilleOrdre->setItem(r, 5, Cellule(s_.poules[static_cast<size_t>(r)].ordonnee ? "OK" : "", kSaisie));
  }
  PNordre->hide();
  ordreEnCours = false;
  AfficherAidePage();
}

// Opens the ordering of one poule: a panel is created for each of its teams, and their sequence
// from top to bottom is the order being edited.
void TFpapmrInscriptions::grilleOrdreClick(int ligne, int colonne) {
  if (ordreValide || colonne != 5 || ligne < 0 || ligne >= static_cast<int>(s_.poules.size())) return;
  LBaide->setText(QString::fromUtf8("Pour déplacer une équipe faites-la glisser avec le curseur"));
  PNordre->show();
  // With an ordering already open, a click on any poule just shows it again; the poule in progress
  // has to be validated before another can start.
  if (ordreEnCours) return;
  // pouleOrdre_ tells ValiderPage3 where to store the order; dernierePoule_ lets BTNrencontreClick
  // prefill the match settings from the last poule opened.
  pouleOrdre_ = dernierePoule_ = ligne;
  const ins::PouleInscriptions& p = s_.poules[static_cast<size_t>(ligne)];
  // AfficherRencontresOrdre takes the plan from this shared id, so it is set before the first
  // display.
  d_.IdPAPMRCourant = p.idPapmr;
  const std::vector<int> ids = ins::EquipesDeLaPoule(d_, p);
  QWidget* surface = SBplacement->widget();
  for (size_t n = 0; n < ids.size(); ++n) {
    // Tags start at 1, so panel n is at index n - 1 in panneaux_.
    auto* pn = new PanneauEquipeInscrite(static_cast<int>(n) + 1, surface);
    pn->setText(VersEcran(ins::LegendeEquipeInscrite(d_, ids[n])));
    connect(pn, &PanneauEquipeInscrite::Depose, this, &TFpapmrInscriptions::PanneauEquipeDragDrop);
    pn->show();
    panneaux_.push_back(pn);
  }
  // With four teams this gives 160 pixels, while the last panel ends at 35 * 4 - 25 + 30 = 145,
  // leaving a small margin.
  surface->setMinimumHeight(35 * static_cast<int>(ids.size()) + 20);
  ordreEnCours = true;
  AfficherRencontresOrdre();
}

// Exchanges two teams by swapping the captions; the panels keep their tags and places. Dropping
// panel 1 on panel 3 turns A B C D into C B A D: it is an exchange, not an insertion.
void TFpapmrInscriptions::PanneauEquipeDragDrop(int source, int cible) {
  if (source < 1 || cible < 1 || source > static_cast<int>(panneaux_.size()) ||
      cible > static_cast<int>(panneaux_.size()))
    return;
  PanneauEquipeInscrite* a = panneaux_[static_cast<size_t>(source) - 1];
  PanneauEquipeInscrite* b = panneaux_[static_cast<size_t>(cible) - 1];
  const QString t = a->text();
  a->setText(b->text());
  b->setText(t);
  AfficherRencontresOrdre();
}

// Recomputes the list of matches for the order on screen. The team ids are read back from the
// captions, so a caption must keep a form that IdDeLaLegende can read.
void TFpapmrInscriptions::AfficherRencontresOrdre() {
  std::vector<int> ordre;
  for (PanneauEquipeInscrite* p : panneaux_) ordre.push_back(ins::IdDeLaLegende(talvo::Stocke(p->text())));
  MemoOrdre->clear();
  QStringList l;
  for (const std::string& s : ins::RencontresOrdre(d_, d_.IdPAPMRCourant, ordre)) l << VersEcran(s);
  MemoOrdre->setPlainText(l.join('\n'));
}

// Works in two stages. With an ordering open, the button stores that poule's order and returns to
// the list; pressed again with none open, it checks that the poules are all ordered and moves on.
void TFpapmrInscriptions::ValiderPage3() {
  if (ordreEnCours) {
    std::vector<int> ordre;
    for (PanneauEquipeInscrite* p : panneaux_) {
      ordre.push_back(ins::IdDeLaLegende(talvo::Stocke(p->text())));
      // The panels are destroyed when control returns to the event loop; the list is emptied just
      // after, so no pointer to them remains in use.
      p->deleteLater();
    }
    panneaux_.clear();
    ins::AppliquerOrdrePoule(d_, s_.poules[static_cast<size_t>(pouleOrdre_)], ordre);
    grilleOrdre->item(pouleOrdre_, 5)->setText("OK");
    ordreEnCours = false;
    PNordre->hide();
    AfficherAidePage();
    return;
  }
  // A single poule not ordered is enough to refuse. Once true, the flag opens page 4 and stops
  // further clicks in the order grid.
  ordreValide = std::all_of(s_.poules.begin(), s_.poules.end(),
                            [](const ins::PouleInscriptions& p) { return p.ordonnee; });
  if (!ordreValide) {
    d_.Messages.Avertir(cp("Toutes les poules ne sont pas ordonnées"));
    return;
  }
  AllerPage(4);
}

void TFpapmrInscriptions::BTNrencontreClick() {
  // The settings can be confirmed once; cancelling leaves the flag unset, so the dialog can be
  // opened again.
  if (rencontreSaisie || !saisirRencontre) return;
  // the open binder's current sheet stands aside while the dialog uses the current-sheet state
  const typeFeuille avant = d_.FeuilleCourante;
  // A negative index means that no poule was opened for ordering; division and poule are then
  // passed as empty text.
  const ins::PouleInscriptions* p =
      dernierePoule_ >= 0 ? &s_.poules[static_cast<size_t>(dernierePoule_)] : nullptr;
  // The sheet code of the poule's plan takes precedence; the general one is kept when there is no
  // poule or its plan is not in the table.
  int code = d_.CodeFeuillePAPMR;
  if (p) {
    const int r = d_.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(p->idPapmr));
    if (r >= 0) code = talvo::EntierDe(d_.CDSpapmr.Get(r, "CODE_FEUILLE"));
  }
  ins::PreparerFeuilleRencontreInscriptions(d_, r_, code, p ? p->niveau : "", p ? p->poule : "", Tag);
  const std::optional<ChampsEntete> c = saisirRencontre();
  if (c) {
    ins::ReglagesDeLEntete(d_, *c, r_);
    rencontreSaisie = true;
    AfficherReglages();
  }
  // Put back whether the dialog was confirmed or cancelled.
  d_.FeuilleCourante = avant;
}

// Fills the referee part of the same r_ that the match dialog uses. The two buttons can be used in
// either order, and both are needed before page 4 can be validated.
void TFpapmrInscriptions::BTNsaisieJAClick() {
  if (jaSaisi || !saisirJA) return;
  const std::optional<ChampsJA> c = saisirJA();
  if (!c) return;
  ins::ReglagesDuJA(*c, r_);
  jaSaisi = true;
  AfficherReglages();
}

// Rewrites all the lines from r_ on each call, whichever dialog was confirmed. The table pairs
// each line with its setting, so a new setting needs a new entry here.
void TFpapmrInscriptions::AfficherReglages() {
  const std::pair<QLineEdit*, const std::string*> champs[] = {{champLieuRencontre, &r_.lieu},
                                                              {champLigueRencontre, &r_.ligue},
                                                              {champDateRencontre, &r_.date},
                                                              {champHeureRencontre, &r_.heure},
                                                              {champDivisionRencontre, &r_.division},
                                                              {champPouleRencontre, &r_.poule},
                                                              {champNiveauRencontre, &r_.niveau},
                                                              {champGenreRencontre, &r_.genre},
                                                              {champNumeroJournee, &r_.journee},
                                                              {champPhase, &r_.phase},
                                                              {champComptage, &r_.comptage},
                                                              {champManches, &r_.manches},
                                                              {champPointsRencontre, &r_.points},
                                                              {champOrganisme, &r_.organisme},
                                                              {champIDorganisme, &r_.idOrganisme},
                                                              {champScoreAcquis, &r_.scoreAcquis},
                                                              {Etitre, &r_.titre},
                                                              {champJAclub, &r_.jaClub},
                                                              {champJAnumeroClub, &r_.jaNumeroClub},
                                                              {champJAnom, &r_.jaNom},
                                                              {champJAprenom, &r_.jaPrenom},
                                                              {champJAnumerolicence, &r_.jaLicence},
                                                              {ChampJAemail, &r_.jaEmail}};
  for (const auto& [e, v] : champs) e->setText(VersEcran(*v));
}

// Appends a line during the creation, which runs on the interface thread. Events are processed so
// that the text is painted at once, but user input is held back so that no click can start another
// action in the middle.
void TFpapmrInscriptions::Progres(const std::string& ligne) {
  Memo->appendPlainText(VersEcran(ligne));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Starts the creation once the match and referee settings are both confirmed; before that the
// button has no effect.
void TFpapmrInscriptions::ValiderPage4() {
  if (!rencontreSaisie || !jaSaisi) return;
  Memo->clear();
  AllerPage(5);
  // Lets the creation page appear before the long call below begins.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // A copy, so the callback tied to this dialog is not left in hote.
  ins::HoteCreationInscriptions h = hote;
  h.progres = [this](const std::string& l) { Progres(l); };
  if (!ins::CreerClasseursInscriptions(d_, s_, r_, h)) {
    AllerPage(4);  // refused or abandoned before anything was written
    return;
  }
  done(1);
}
