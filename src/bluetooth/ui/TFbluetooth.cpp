/*
 * Builds the Bluetooth window in code and links it to LiaisonBluetooth in both directions. Clicks,
 * menu choices and typed file names are passed to l_, which holds the real state. The link answers
 * through the VueBluetooth methods, and EtatChange redraws the lists, labels, button and progress
 * bar from the link's current values. The constructor creates the widgets first, then copies the
 * existing journal, registers itself as the view and draws once. The link is held by reference and
 * called again by the destructor, so it must outlive the window.
 */
#include "bluetooth/ui/TFbluetooth.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

using talvo::TexteEcran;
using talvo::VersEcran;

namespace {

// The literals hold UTF-8 bytes; read as Latin-1, an "é" (two bytes) would show as "Ã©".
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The parent owns the button. The object name goes through Latin-1 because the names passed here
// are plain ASCII identifiers, unlike the visible text.
QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte) {
  auto* b = new QPushButton(U(texte), parent);
  b->setObjectName(QString::fromLatin1(nom));
  return b;
}

// Both lists of the window come from here, so they share the same rules: whole rows, one at a
// time, no editing. Sorting is left off, and AppareilChoisi relies on that to use a row number as
// an index into the link's devices.
QTreeWidget* Liste(QWidget* parent, const char* nom, const QStringList& colonnes,
                   const QList<int>& largeurs) {
  auto* l = new QTreeWidget(parent);
  l->setObjectName(QString::fromLatin1(nom));
  l->setHeaderLabels(colonnes);
  l->setRootIsDecorated(false);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Widths go to the columns by position; a column without a width keeps Qt's default.
  for (int i = 0; i < largeurs.size(); ++i) l->setColumnWidth(i, largeurs[i]);
  // the selection stays visible when the list loses the focus
  QPalette p = l->palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  l->setPalette(p);
  // A tree widget draws no grid, so a border around each item stands in for one.
  l->setStyleSheet(QStringLiteral("QTreeWidget::item { border: 1px solid #d0d0d0; }"));
  return l;
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons and only the title is asked for again,
// which is why the window has its own "Fermer" button. The order of the body matters at its end:
// the view callbacks use the widgets without null checks, so every widget must exist before
// DefinirVue.
TFbluetooth::TFbluetooth(talvo::bt::LiaisonBluetooth& l, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      l_(l) {
  setObjectName(QStringLiteral("TFbluetooth"));
  setWindowTitle(U("TALVO Bluetooth - liaison avec l'application QUIRNE"));
  setFixedSize(932, 630);
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(204, 221, 238));
  setPalette(fond);

  auto* racine = new QVBoxLayout(this);
  racine->setContentsMargins(0, 0, 0, 0);
  auto* aide = new QTextBrowser(this);
  aide->setObjectName(QStringLiteral("PNfondAide"));
  aide->setFixedHeight(65);
  aide->setStyleSheet(QStringLiteral("background: rgb(253, 184, 39); border: none;"));
  aide->setHtml(
      U("<p align=center><b>Les périphériques doivent être appairés obligatoirement dans les 2 sens.</b></p>"
        "<p align=center><b>Sur l'application QUIRNE, placez-vous sur le module 'fiche de partie externe' et "
        "<span style=\"color:#8b0000; font-style:italic; font-size:large\">cliquez sur le bouton "
        "Bluetooth</span>.</b></p>"));
  racine->addWidget(aide);

  auto* defile = new QScrollArea(this);
  // The contents follow the size of the scroll area; scroll bars appear only when the groups need
  // more room than the fixed window leaves.
  defile->setWidgetResizable(true);
  auto* contenu = new QWidget(defile);
  defile->setWidget(contenu);
  racine->addWidget(defile);
  auto* grille = new QGridLayout(contenu);

  auto* appareils = new QGroupBox(contenu);
  appareils->setObjectName(QStringLiteral("GBappareils"));
  auto* va = new QVBoxLayout(appareils);
  auto* ha = new QHBoxLayout;
  ha->addWidget(new QLabel(U("Les périphériques appairés"), appareils));
  auto* voir = Bouton(appareils, "btDiscover", "Voir");
  ha->addWidget(voir);
  va->addLayout(ha);
  lvDevices = Liste(appareils, "lvDevices", {U("Adresse"), U("Nom"), U("Alias")}, {150, 150, 150});
  va->addWidget(lvDevices);
  auto* alias = Bouton(appareils, "btAlias", "Donner un alias aux appareils");
  va->addWidget(alias);
  grille->addWidget(appareils, 0, 0);

  auto* exportation = new QGroupBox(contenu);
  exportation->setObjectName(QStringLiteral("GBexport"));
  auto* ve = new QVBoxLayout(exportation);
  LBexportVers = new QLabel(U("Export vers "), exportation);
  LBexportVers->setObjectName(QStringLiteral("LBexportVers"));
  // The text comes from the link at run time. Without a fixed format QLabel guesses, and could
  // render a text holding tags as markup.
  LBexportVers->setTextFormat(Qt::PlainText);
  ve->addWidget(LBexportVers);
  // This label and LBnroFiche stay hidden and out of the layout; EtatChange keeps them equal to
  // the link's Genre() and EtiquetteFiche().
  LBtagFichier = new QLabel(QStringLiteral("0"), exportation);
  LBtagFichier->setObjectName(QStringLiteral("LBtagFichier"));
  LBtagFichier->hide();
  LBnroFiche = new QLabel(QStringLiteral("0"), exportation);
  LBnroFiche->setObjectName(QStringLiteral("LBnroFiche"));
  LBnroFiche->hide();
  btSelectFile = Bouton(exportation, "btSelectFile", "Choisir le fichier");
  ve->addWidget(btSelectFile);
  edFileName = new QLineEdit(exportation);
  edFileName->setObjectName(QStringLiteral("edFileName"));
  ve->addWidget(edFileName);
  auto* hb = new QHBoxLayout;
  auto* connecter = Bouton(exportation, "btConnect", "Se connecter");
  auto* deconnecter = Bouton(exportation, "btDisconnect", "Se déconnecter");
  auto* envoyer = Bouton(exportation, "btSendFile", "Envoyer le fichier");
  auto* abandonner = Bouton(exportation, "btAbort", "Abandonner");
  BTNouvrirSession = Bouton(exportation, "BTNouvrirSession", "Ouvrir une session");
  // Shown only when the link's SessionVisible() says so; EtatChange applies it.
  BTNouvrirSession->hide();
  for (QPushButton* b : {connecter, deconnecter, envoyer, abandonner, BTNouvrirSession}) hb->addWidget(b);
  ve->addLayout(hb);
  ProgressBar = new QProgressBar(exportation);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 0);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ve->addStretch();
  ve->addWidget(ProgressBar);
  grille->addWidget(exportation, 0, 1);

  auto* evenements = new QGroupBox(contenu);
  evenements->setObjectName(QStringLiteral("GBevenements"));
  auto* vv = new QVBoxLayout(evenements);
  auto* hv = new QHBoxLayout;
  hv->addWidget(new QLabel(U("Etat des événements"), evenements));
  auto* nettoyer = Bouton(evenements, "btClear", "Nettoyer la liste");
  hv->addWidget(nettoyer);
  vv->addLayout(hv);
  MemoErreur = new QPlainTextEdit(evenements);
  MemoErreur->setObjectName(QStringLiteral("MemoErreur"));
  MemoErreur->setReadOnly(true);
  MemoErreur->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Past this number of lines the memo drops its oldest ones, so it cannot grow without limit
  // during a long run.
  MemoErreur->setMaximumBlockCount(talvo::bt::LiaisonBluetooth::kLignesJournalMax);
  MemoErreur->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoErreur->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  vv->addWidget(MemoErreur);
  grille->addWidget(evenements, 1, 0);

  auto* import = new QGroupBox(contenu);
  import->setObjectName(QStringLiteral("GBimport"));
  auto* vi = new QVBoxLayout(import);
  vi->addWidget(new QLabel(U("Import "), import));
  lvClients = Liste(import, "lvClients", {U("Adresse"), U("Nom")}, {200, 150});
  vi->addWidget(lvClients);
  grille->addWidget(import, 1, 1);

  // the window is only hidden: the link keeps running for the whole run
  auto* fin = new QHBoxLayout;
  fin->setContentsMargins(6, 0, 6, 6);
  fin->addStretch(1);
  auto* fermer = Bouton(this, "BTNfermer", "Fermer");
  fermer->setToolTip(U("Fermer la fenêtre (la liaison Bluetooth reste active)"));
  fin->addWidget(fermer);
  racine->addLayout(fin);
  // This must be hide() and not close(): closeEvent ignores close requests, so close() would leave
  // the window on screen.
  connect(fermer, &QPushButton::clicked, this, &QWidget::hide);
  talvo::FermerCommeBouton(*this, *fermer);

  PopupMenuExport = new QMenu(this);
  PopupMenuExport->setObjectName(QStringLiteral("PopupMenuExport"));
  // A heading is a disabled action: it is drawn in the menu but cannot be triggered, so it needs
  // no connection.
  auto entete = [this](const char* nom, const char* texte) {
    QAction* a = PopupMenuExport->addAction(U(texte));
    a->setObjectName(QString::fromLatin1(nom));
    a->setEnabled(false);
  };
  // The member pointer m is captured by value because the connection is used long after this
  // lambda has returned.
  auto item = [this](const char* nom, const char* texte, void (talvo::bt::LiaisonBluetooth::*m)()) {
    QAction* a = PopupMenuExport->addAction(U(texte));
    a->setObjectName(QString::fromLatin1(nom));
    connect(a, &QAction::triggered, this, [this, m] { (l_.*m)(); });
  };
  using L = talvo::bt::LiaisonBluetooth;
  entete("Dansledossierdelapplication1", "------- Dans le dossier de l'application -------------");
  item("ExportFicheDePartie",
       "Les fiches de parties de la rencontre active (impossibilité d'écraser les fiches)",
       &L::ExportFicheDePartieClick);
  item("unefiche", "Une fiche de partie de la rencontre (demande d'écrasement si la fiche existe)",
       &L::uneficheClick);
  entete("Dansledossierdelapplication2",
         "------- Dans le dossier \"téléchargements\" du périphérique -------------");
  item("LafeuilleauformatPDF1", "La feuille au format PDF", &L::LafeuilleauformatPDF1Click);
  item("Unautrefichier1", "Un autre fichier", &L::Unautrefichier1Click);

  tic_ = new QTimer(this);
  // One ArmerTic gives one Tic; the timer does not repeat, so the link has to arm it again for
  // another.
  tic_->setSingleShot(true);
  connect(tic_, &QTimer::timeout, this, [this] { l_.Tic(); });
  connect(voir, &QPushButton::clicked, this, [this] { l_.btDiscoverClick(); });
  connect(alias, &QPushButton::clicked, this, [this] { l_.btAliasClick(); });
  connect(nettoyer, &QPushButton::clicked, this, [this] { l_.btClearClick(); });
  connect(btSelectFile, &QPushButton::clicked, this, [this] { l_.btSelectFileClick(); });
  connect(connecter, &QPushButton::clicked, this, [this] { l_.btConnectClick(); });
  connect(deconnecter, &QPushButton::clicked, this, [this] { l_.btDisconnectClick(); });
  connect(envoyer, &QPushButton::clicked, this, [this] { l_.btSendFileClick(); });
  connect(abandonner, &QPushButton::clicked, this, [this] { l_.btAbortClick(); });
  connect(BTNouvrirSession, &QPushButton::clicked, this, [this] { l_.BTNouvrirSessionClick(); });
  // textEdited reports only the user's typing, not setText, so the text written by EtatChange is
  // not sent back to the link.
  connect(edFileName, &QLineEdit::textEdited, this,
          [this](const QString& t) { l_.DefinirFichier(talvo::Stocke(t)); });

  // Lines logged before the window existed are copied here; later ones arrive through
  // LigneJournal.
  for (const std::string& ligne : l_.Journal()) MemoErreur->appendPlainText(TexteEcran(ligne));
  l_.DefinirVue(this);
  EtatChange();
}

// Unregisters before the base class destroys the child widgets, so the link keeps no pointer to a
// dead view.
TFbluetooth::~TFbluetooth() { l_.DefinirVue(nullptr); }

void TFbluetooth::LigneJournal(const std::string& ligne) { MemoErreur->appendPlainText(TexteEcran(ligne)); }

// Empties the display only; the link's own journal is not touched here.
void TFbluetooth::JournalVide() { MemoErreur->clear(); }

// Redraws everything from the link instead of applying single changes, so it can be called at any
// time once the widgets exist. The device choice is carried over by row number: with row 2 chosen,
// row 2 is chosen again, or none if fewer than three devices remain.
void TFbluetooth::EtatChange() {
  // Must be read before clear(), which deletes the items and the selection with them.
  const int choisi = AppareilChoisi();
  lvDevices->clear();
  // Giving the list as parent both appends the item and makes the list its owner.
  for (const auto& a : l_.Appareils())
    new QTreeWidgetItem(lvDevices, {VersEcran(a.adresse), VersEcran(a.nom), VersEcran(a.alias)});
  if (choisi >= 0 && choisi < lvDevices->topLevelItemCount())
    lvDevices->setCurrentItem(lvDevices->topLevelItem(choisi));
  lvClients->clear();
  for (const auto& c : l_.Clients()) new QTreeWidgetItem(lvClients, {VersEcran(c.adresse), VersEcran(c.nom)});
  LBexportVers->setText(l_.ExportVers().empty() ? U("Export vers ") : VersEcran(l_.ExportVers()));
  LBtagFichier->setText(QString::number(static_cast<int>(l_.Genre())));
  LBnroFiche->setText(VersEcran(l_.EtiquetteFiche()));
  // The field is rewritten only when it differs from the link's value, since setText moves the
  // cursor to the end and would disturb someone typing in the middle.
  if (talvo::Stocke(edFileName->text()) != l_.Fichier()) edFileName->setText(VersEcran(l_.Fichier()));
  BTNouvrirSession->setVisible(l_.SessionVisible());
  // The link counts in 64 bits but QProgressBar takes int: 3,000,000,000 becomes 2,147,483,647
  // instead of wrapping to a negative number.
  const auto borne = [](uint64_t v) { return static_cast<int>(std::min<uint64_t>(v, 0x7FFFFFFF)); };
  // The range comes before the value because QProgressBar ignores a value outside its current
  // range. A maximum of 0 gives the range 0 to 0, which Qt draws as a busy bar.
  ProgressBar->setRange(0, borne(l_.ProgressionMax()));
  ProgressBar->setValue(borne(l_.ProgressionPosition()));
}

// Returns the row, which is also the index in l_.Appareils() as last drawn, or -1. Both tests are
// needed: a list can have a current item that is not selected.
int TFbluetooth::AppareilChoisi() const {
  QTreeWidgetItem* i = lvDevices->currentItem();
  return i != nullptr && i->isSelected() ? lvDevices->indexOfTopLevelItem(i) : -1;
}

// popup() returns at once, so the choice arrives later through the actions' triggered signal. The
// point is relative to the top left corner of the file button.
void TFbluetooth::OuvrirMenuExport() { PopupMenuExport->popup(btSelectFile->mapToGlobal(QPoint(162, 1))); }

// Starting a running timer restarts its countdown, so a new delay replaces the pending tick and
// does not add a second one.
void TFbluetooth::ArmerTic(int ms) { tic_->start(ms); }

// Centres the window at its first showing only, so a place chosen by the user is kept afterwards.
// With an available area of 1920 x 1040 at the origin, the centre (959, 519) minus the window's
// own (465, 314) gives (494, 205).
void TFbluetooth::showEvent(QShowEvent* e) {
  if (!place_) {
    place_ = true;
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  }
  QWidget::showEvent(e);
  // Runs at each showing, so also when the window comes back after "Fermer".
  l_.FormShow();
}

// Ignoring the event makes close() fail and keeps the window visible; hide() does not pass through
// here.
void TFbluetooth::closeEvent(QCloseEvent* e) {
  // the window stays beside the main window until the end of the run
  e->ignore();
}
