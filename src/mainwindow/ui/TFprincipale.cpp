/*
 * Runs the main window: it builds the widgets, registers the command families, and ties toolbar
 * and menus to them by command name. The first show starts a short timer, whose handler runs the
 * start-up sequence through callbacks while a log replaces the normal view. FinDemarrage brings
 * the view back and starts Timer1; steps put off until then run later in SuiteDemarrage. Closing
 * first empties the open binder through a command and stops if the binder is still open. The maps
 * of actions, buttons and menus, keyed by name, serve the lookups.
 */
#include "mainwindow/ui/TFprincipale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <iostream>
#include <tuple>

#include "bases/organismes_serveur.h"
#include "core/classeur.h"
#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/onglets.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "editions/ui/TFmessagerie.h"
#include "mainwindow/icones.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFconfirmationMAJ.h"
#include "mainwindow/ui/commandes_affichage.h"
#include "mainwindow/ui/commandes_arbitrage.h"
#include "mainwindow/ui/commandes_bases.h"
#include "mainwindow/ui/commandes_blocs.h"
#include "mainwindow/ui/commandes_bluetooth.h"
#include "mainwindow/ui/commandes_classeur.h"
#include "mainwindow/ui/commandes_configuration.h"
#include "mainwindow/ui/commandes_corrections.h"
#include "mainwindow/ui/commandes_departage.h"
#include "mainwindow/ui/commandes_doubles.h"
#include "mainwindow/ui/commandes_ecrans.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/commandes_excel.h"
#include "mainwindow/ui/commandes_feuille.h"
#include "mainwindow/ui/commandes_hyperclasseur.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/commandes_messagerie.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"
#include "mainwindow/ui/commandes_outils_classeurs.h"
#include "mainwindow/ui/commandes_plans.h"
#include "mainwindow/ui/commandes_plans_inscriptions.h"
#include "mainwindow/ui/commandes_plans_journee.h"
#include "mainwindow/ui/commandes_points.h"
#include "mainwindow/ui/commandes_reglages.h"
#include "mainwindow/ui/commandes_resultats.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "mainwindow/ui/commandes_series.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "mainwindow/ui/commandes_signatures.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "mainwindow/ui/commandes_touches.h"
#include "mainwindow/ui/icones_theme.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "platform/ui/ecrans_qt.h"
#include "platform/ui/qt_messages.h"
#include "server/services_serveur.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/fenetres_serveur.h"

// Holds the system's network state and secret store for the constructor that is not given any.
// Errors of the store go to std::cerr.
struct TFprincipale::SourcesSysteme {
  explicit SourcesSysteme(TDATA& d)
      : coffre(talvo::CoffreSecrets::Systeme(), talvo::DossierConfig(d) / "secrets.kcfg", std::cerr) {}
  talvo::EtatReseauSysteme reseau;
  talvo::CoffreSecretsInstallation coffre;
};

// systeme_ is created in the initialiser list, so both sources exist when Construire passes them
// on by reference.
TFprincipale::TFprincipale(TDATA& d, std::string version, const talvo::Ecrans* ecrans, QString argument,
                           QWidget* parent)
    : QMainWindow(parent),
      d_(d),
      systeme_(std::make_unique<SourcesSysteme>(d)),
      version_(std::move(version)),
      ecrans_(ecrans),
      argument_(std::move(argument)),
      commandes_(d.Messages) {
  Construire(systeme_->reseau, systeme_->coffre);
}

// Here the caller supplies the network state and the secret store, and systeme_ stays empty.
TFprincipale::TFprincipale(TDATA& d, std::string version, const talvo::EtatReseau& reseau,
                           talvo::CoffreSecrets& coffre, const talvo::Ecrans* ecrans, QString argument,
                           QWidget* parent)
    : QMainWindow(parent),
      d_(d),
      version_(std::move(version)),
      ecrans_(ecrans),
      argument_(std::move(argument)),
      commandes_(d.Messages) {
  Construire(reseau, coffre);
}

// The shared second half of both constructors. services_ comes first, and the commands are
// registered before the bar and the menus, which look them up while being built.
void TFprincipale::Construire(const talvo::EtatReseau& reseau, talvo::CoffreSecrets& coffre) {
  services_ = std::make_unique<ServicesApplication>(d_, *this, reseau, coffre);
  setObjectName("TFprincipale");
  setWindowTitle("TALVO");
  resize(1024, 720);
  // Without screens from the caller the window owns a Qt-based source; ecrans_ is then only a
  // plain pointer to it.
  if (!ecrans_) {
    ecransSysteme_ = std::make_unique<talvo::EcransQt>();
    ecrans_ = ecransSysteme_.get();
  }
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(204, 221, 238));
  setPalette(fond);
  etatDessin_ = talvo::dessin::EtatDessinParDefaut();
  etatDessin_.VersionProgramme = version_;

  auto* centre = new QWidget(this);
  centre->setObjectName("centre");
  auto* pile = new QVBoxLayout(centre);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(0);

  PNfonctions = new QWidget(centre);
  PNfonctions->setObjectName("PNfonctions");
  PNfonctions->setAutoFillBackground(true);
  QPalette bleu = PNfonctions->palette();
  bleu.setColor(QPalette::Window, QColor(0, 105, 155));
  PNfonctions->setPalette(bleu);
  auto* touches = new QHBoxLayout(PNfonctions);
  for (const auto& [nom, legende] :
       std::vector<std::pair<const char*, const char*>>{{"BTNf3", "F3  réglages Ecran sec"},
                                                        {"BTNf4", "F4  Saisie doubles"},
                                                        {"BTNf5", "F5 tableau au 1er plan"},
                                                        {"BTNf6", "F6 aff sec sur écran départ"},
                                                        {"BTNf7", "F7 écran principal au 1er plan"}}) {
    auto* b = new QPushButton(QString::fromUtf8(legende), PNfonctions);
    b->setObjectName(nom);
    b->setEnabled(false);  // the function keys are handled elsewhere
    touches->addWidget(b);
  }
  PNfonctions->hide();
  pile->addWidget(PNfonctions);

  REinitialisation = new QTextEdit(centre);
  REinitialisation->setObjectName("REinitialisation");
  REinitialisation->setReadOnly(true);
  REinitialisation->setStyleSheet(
      "QTextEdit { background: silver; color: black; font-family: 'Microsoft Sans Serif', sans-serif;"
      " font-size: 16px; }");
  REinitialisation->hide();
  pile->addWidget(REinitialisation);

  SB = new QWidget(centre);
  SB->setObjectName("SB");
  // A QBoxLayout and not a QVBoxLayout, because AppliquerLookOnglets turns its direction when the
  // tabs go to the left.
  auto* sbPile = new QBoxLayout(QBoxLayout::TopToBottom, SB);
  sbPile->setContentsMargins(0, 0, 0, 0);
  sbPile->setSpacing(0);
  Tonglets = new BandeOnglets(SB);
  GMP = new Apercu(SB);
  // the binder tabs of a hyper-binder, above the sheet tabs
  ongletsClasseurs = new BandeOnglets(centre);
  ongletsClasseurs->setObjectName("ongletsClasseurs");
  ongletsClasseurs->ModifierLook([](BandeOnglets::Look& l) {
    l.angle = true;
    l.espace = true;
    l.largeurVariable = true;
    l.multiLignes = true;
    l.hauteur = 40;
  });
  ongletsClasseurs->DefinirMultiLignes(true);
  ongletsClasseurs->DefinirOngletPlus(true);
  ongletsClasseurs->setAutoFillBackground(true);
  QPalette blanc = ongletsClasseurs->palette();
  blanc.setColor(QPalette::Window, Qt::white);
  ongletsClasseurs->setPalette(blanc);
  ongletsClasseurs->hide();
  // Both tab bands name their inner widgets alike; renaming those of this band keeps a search by
  // object name from finding the wrong one.
  for (QWidget* b : ongletsClasseurs->findChildren<QWidget*>())
    b->setObjectName(b->objectName().replace("Tonglets", "ongletsClasseurs"));
  // The order of the addWidget calls is the order on screen: function keys, log, binder tabs, then
  // the sheet area, which alone has a stretch and takes the remaining height.
  pile->addWidget(ongletsClasseurs);
  sbPile->addWidget(Tonglets);
  sbPile->addWidget(GMP, 1);
  pile->addWidget(SB, 1);
  setCentralWidget(centre);

  connect(Tonglets, &BandeOnglets::ongletClique, this, &TFprincipale::TongletsTabClick);
  connect(Tonglets, &BandeOnglets::menuContextuel, this, [this](const QPoint& p) {
    if (QMenu* m = Menu("PopupMenuOnglets")) m->popup(p);
  });
  connect(ongletsClasseurs, &BandeOnglets::menuContextuel, this, [this](const QPoint& p) {
    // the member under the mouse is selected first, as a click does: the menu acts on that one
    const int i = ongletsClasseurs->OngletEn(ongletsClasseurs->mapFromGlobal(p));
    // When no tab is under the mouse, or the tab is already the active one, the selection is
    // skipped and the menu opens at once.
    if (i >= 0 && i != d_.OngletClasseurActif) {
      SelectionnerOngletClasseur(i);
      if (d_.OngletClasseurActif != i) return;  // the open binder kept: its tab stays active
    }
    if (QMenu* m = Menu("PopupMenuOngletsClasseurs")) m->popup(p);
  });

  // One shot, 50 ms after the first show: the start-up thus runs from the event loop and not
  // inside showEvent.
  timer2.setObjectName("timer2");
  timer2.setSingleShot(true);
  timer2.setInterval(50);
  connect(&timer2, &QTimer::timeout, this, &TFprincipale::timer2Timer);
  // Only the interval is set here. The timer starts in FinDemarrage, and SuiteDemarrage reads its
  // activity as a sign that the window is free.
  Timer1.setObjectName("Timer1");
  Timer1.setInterval(50);

  hyper_ = std::make_unique<PortesHyperClasseur>(d_, *this);
  // the commands first: the toolbar and the menus enable what is there
  EnregistrerCommandes();
  // The bar must come before the menus: it stores an empty QMenu under each target name, and
  // ConstruireMenus fills that same object. In the other order the bar would replace filled menus
  // with empty ones.
  ConstruireBarre();
  ConstruireMenus();
}

// Defined here because SourcesSysteme is complete only in this source file, and deleting it
// through the unique pointer needs the full type.
TFprincipale::~TFprincipale() = default;

// Turns the button table into tool buttons. The field cible has two meanings: the command to run
// for a command button, the name of the menu for the others.
void TFprincipale::ConstruireBarre() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  // the light icons stay visible on a pressed, hovered or open button: a darker panel, never the
  // style's light one
  ToolBar1->setStyleSheet(
      "QToolBar { background: rgb(0, 105, 155); border: none; }"
      "QToolBar QToolButton { background: transparent; border: 1px solid transparent; border-radius: 3px; }"
      "QToolBar QToolButton:hover, QToolBar QToolButton:pressed, QToolBar QToolButton:checked,"
      " QToolBar QToolButton:open { background: rgb(0, 75, 115); border-color: rgb(110, 170, 205); }");
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre == talvo::BoutonBarre::Separateur) {
      ToolBar1->addSeparator();
      continue;
    }
    auto* bouton = new QToolButton(ToolBar1);
    bouton->setObjectName(b.nom);
    bouton->setToolTip(QString::fromUtf8(b.bulle));
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setAutoRaise(true);
    bouton->setIcon(talvo::Icone(talvo::IconeBouton(b.nom), talvo::FondIcone::Sombre));
    if (b.genre == talvo::BoutonBarre::Commande) {
      const std::string cmd = b.cible;
      // A button whose command no family has registered stays visible but greyed.
      if (CommandeExiste(cmd))
        connect(bouton, &QToolButton::clicked, this, [this, cmd] { Executer(cmd); });
      else
        bouton->setEnabled(false);
    } else {
      QMenu* m = new QMenu(this);
      m->setObjectName(b.cible);
      menus_[b.cible] = m;
      bouton->setMenu(m);
      bouton->setPopupMode(QToolButton::InstantPopup);
      const std::string nom = b.nom;
      // For these two buttons a right click opens the same menu as a left click.
      if (nom == "BTNparametrage" || nom == "BTNconfigurer") {
        bouton->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bouton, &QToolButton::customContextMenuRequested, this,
                [bouton, m](const QPoint& p) { m->popup(bouton->mapToGlobal(p)); });
      }
    }
    boutons_[b.nom] = bouton;
    // The action returned by addWidget is kept as well, because a widget in a QToolBar is shown or
    // hidden through its action and not through the widget.
    actionsBarre_[b.nom] = ToolBar1->addWidget(bouton);
  }
}

// Builds nested menus from a flat list in which each entry gives its menu and depth. For each menu
// a stack holds the open parent at every depth. A submenu at level 0 puts itself in slot 1, so the
// level 1 entries after it land inside; the next level 0 entry cuts the stack back to the root.
void TFprincipale::ConstruireMenus() {
  std::map<std::string, std::vector<QMenu*>> piles;
  for (const talvo::ElementMenu& e : talvo::ElementsMenus()) {
    // A reference into the map, so a menu created here is stored at once; one made by the toolbar
    // is reused.
    QMenu*& racine = menus_[e.menu];
    if (!racine) {
      racine = new QMenu(this);
      racine->setObjectName(e.menu);
    }
    std::vector<QMenu*>& pile = piles[e.menu];
    // Shrinking drops deeper submenus that have ended; growing adds null slots. A level 2 entry
    // straight after a plain level 0 entry finds null in slot 2 and is skipped below.
    pile.resize(static_cast<size_t>(e.niveau) + 1);
    if (e.niveau == 0) pile[0] = racine;
    QMenu* dans = pile[static_cast<size_t>(e.niveau)];
    if (!dans) continue;
    QAction* a = nullptr;
    switch (e.genre) {
      case talvo::ElementMenu::Separateur:
        a = dans->addSeparator();
        break;
      case talvo::ElementMenu::SousMenu: {
        QMenu* sous = dans->addMenu(QString::fromUtf8(e.legende));
        // The suffix keeps the submenu's object name apart from that of its action, which gets the
        // plain name further down.
        sous->setObjectName(QString(e.nom) + "_menu");
        pile.push_back(sous);
        pile.resize(static_cast<size_t>(e.niveau) + 2);
        pile[static_cast<size_t>(e.niveau) + 1] = sous;
        a = sous->menuAction();
        break;
      }
      case talvo::ElementMenu::Libelle:
        a = dans->addAction(QString::fromUtf8(e.legende));
        break;
      case talvo::ElementMenu::Commande: {
        QString texte = QString::fromUtf8(e.legende);
        // Text after a tab is drawn in the shortcut column of the menu; it binds no key by itself.
        if (*e.raccourci) texte += "\t" + QString::fromUtf8(e.raccourci);
        a = dans->addAction(texte);
        // Loading icons is put off: the pair is noted here and PoserIconesMenus sets the icon
        // later.
        if (*talvo::IconeMenu(e.nom)) iconesMenus_.emplace_back(a, e.nom);
        a->setData(talvo::TagSignature(e.nom));
        const std::string cmd = e.commande;
        // The command name stays readable on the action, even when the action is disabled.
        a->setProperty("commande", QString::fromStdString(cmd));
        if (CommandeExiste(cmd))
          connect(a, &QAction::triggered, this, [this, cmd] { Executer(cmd); });
        else
          a->setEnabled(false);
        break;
      }
    }
    a->setObjectName(e.nom);
    actions_[e.nom] = a;
  }
  // If a top-level menu opens before the icons are set, they are set at that moment. Nested
  // submenus need no connection, as their root opens first.
  for (const auto& [nom, m] : menus_)
    connect(m, &QMenu::aboutToShow, this, &TFprincipale::PoserIconesMenus, Qt::UniqueConnection);
}

// Sets the waiting icons of all menus in one go, then empties the list, so later openings cost
// nothing.
void TFprincipale::PoserIconesMenus() {
  for (const auto& [a, nom] : iconesMenus_)
    if (a) a->setIcon(talvo::Icone(talvo::IconeMenu(nom), talvo::FondIcone::Clair));
  iconesMenus_.clear();
}

// Fills the new-sheet menu during start-up. A menu that already has entries is left alone, so a
// second call adds no duplicates. The entries call nouvelleFeuille_ directly with a tag, without a
// command name, so the families must be registered before a click.
void TFprincipale::CreerMenuNouvelleFeuille() {
  QMenu* m = Menu("PopupMenuNouvelleFeuille");
  if (!m || !m->isEmpty()) return;
  QMenu* zuno = m->addMenu(QString::fromUtf8("Rencontre préparée dans ZUNO"));
  for (const auto& [nom, legende, tag] : std::vector<std::tuple<const char*, const char*, int>>{
           {"ZUNOclub", "recherche par club", talvo::TAG_ZUNO_CLUB},
           {"ZUNOpoule", "recherche par poule", talvo::TAG_ZUNO_POULE}}) {
    QAction* a = zuno->addAction(QString::fromUtf8(legende));
    a->setObjectName(nom);
    // The copy "tag = tag" is needed because C++17 does not allow a structured binding to be
    // captured directly.
    connect(a, &QAction::triggered, this, [this, tag = tag] { nouvelleFeuille_->NouvelleFeuille(tag); });
    actions_[nom] = a;
  }
  QMenu* local = m->addMenu(QString::fromUtf8("Rencontre non préparée dans ZUNO"));
  local->menuAction()->setObjectName("RencontreNonZuno");
  actions_["RencontreNonZuno"] = local->menuAction();
  for (const auto& [nom, legende, tag] : std::vector<std::tuple<const char*, const char*, int>>{
           {"FeuillesNationales", "Feuilles nationales (diffusées par la Fédération)",
            talvo::TAG_FEUILLES_NATIONALES},
           {"FeuillesLocales", "Feuilles locales (spécifiques à un organisme Ligue, Comité)",
            talvo::TAG_FEUILLES_LOCALES}}) {
    QAction* a = local->addAction(QString::fromUtf8(legende));
    a->setObjectName(nom);
    connect(a, &QAction::triggered, this, [this, tag = tag] { nouvelleFeuille_->NouvelleFeuille(tag); });
    actions_[nom] = a;
  }
}

// Creates a command family, lets it enter its commands in the shared register, and returns it for
// callers that need more than the command names.
template <class Famille>
Famille* TFprincipale::Ajouter() {
  auto* f = new Famille(d_, *this);
  f->Enregistrer(commandes_);
  return f;
}

// Pointers are kept for the families that the window calls directly; the others are reached only
// by command name.
void TFprincipale::EnregistrerCommandes() {
  Ajouter<CommandesAffichage>();
  classeur_ = Ajouter<CommandesClasseur>();
  Ajouter<CommandesReglages>();
  saisie_ = Ajouter<CommandesSaisie>();
  nouvelleFeuille_ = Ajouter<CommandesNouvelleFeuille>();
  impression_ = Ajouter<CommandesImpression>();
  equipes_ = Ajouter<CommandesEquipes>();
  Ajouter<CommandesBlocs>();
  Ajouter<CommandesFeuille>();
  Ajouter<CommandesSignatures>();
  Ajouter<CommandesArbitrage>();
  Ajouter<CommandesDoubles>();
  Ajouter<CommandesCorrections>();
  Ajouter<CommandesTouches>();
  Ajouter<CommandesSeries>();
  Ajouter<CommandesDepartage>();
  Ajouter<CommandesConfiguration>();
  Ajouter<CommandesServeur>();
  Ajouter<CommandesResultats>();
  Ajouter<CommandesExcel>();
  Ajouter<CommandesBases>();
  affichages_ = Ajouter<CommandesEcrans>();
  Ajouter<CommandesBluetooth>();
  Ajouter<CommandesPlans>();
  Ajouter<CommandesPlansInscriptions>();
  Ajouter<CommandesPlansJournee>();
  commandesHyper_ = Ajouter<CommandesHyperClasseur>();
  Ajouter<CommandesPoints>();
  Ajouter<CommandesOutilsClasseurs>();
  Ajouter<CommandesMessagerie>();
  Ajouter<CommandesTableaux>();
}

bool TFprincipale::Executer(const std::string& commande) { return commandes_.Executer(commande); }

// Each band goes in just below the previous one: with bandes_ at 2 the new band takes position 2
// and the next one 3. The cast relies on the central layout being the QVBoxLayout made in
// Construire.
void TFprincipale::AjouterBande(QWidget* bande) {
  if (auto* pile = qobject_cast<QVBoxLayout*>(centralWidget()->layout()))
    pile->insertWidget(bandes_++, bande);
}

// Does nothing while a binder is loading, so the other screens do not draw a half-filled binder.
void TFprincipale::RafraichirEcransSecondaires(int ecran) {
  if (ChargementClasseurEnCours_ || !affichages_) return;
  affichages_->RafraichirEcransSecondaires(ecran);
}

bool TFprincipale::AffichagesSecondairesOuverts() const {
  return affichages_ && affichages_->AffichagesOuverts();
}

void TFprincipale::FermerAffichagesSecondaires() {
  if (affichages_) affichages_->FermerAffichages();
}

void TFprincipale::RechargerAffichagesSecondaires() {
  if (affichages_) affichages_->RechargerAffichages();
}

// Returns null for an unknown name, so callers must test the result; the three lookups that follow
// do the same.
QAction* TFprincipale::Action(const std::string& nom) const {
  const auto it = actions_.find(nom);
  return it == actions_.end() ? nullptr : it->second;
}
QAction* TFprincipale::ActionBarre(const std::string& nom) const {
  const auto it = actionsBarre_.find(nom);
  return it == actionsBarre_.end() ? nullptr : it->second;
}
QToolButton* TFprincipale::Bouton(const std::string& nom) const {
  const auto it = boutons_.find(nom);
  return it == boutons_.end() ? nullptr : it->second;
}
QMenu* TFprincipale::Menu(const std::string& nom) const {
  const auto it = menus_.find(nom);
  return it == menus_.end() ? nullptr : it->second;
}

// Later shows, for instance after the window was hidden, must not run the start-up again.
void TFprincipale::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!premierAffichage_) return;
  premierAffichage_ = false;
  timer2.start();
}

// Adds the line at once but repaints sparingly. With lines at 0, 10, 30 and 45 ms after the first
// paint, only the first and the last trigger one; the text of the others appears with the next
// paint. User input is held back, so no click can start a command in the middle of the start-up.
void TFprincipale::Journal(const std::string& ligneUtf8) {
  REinitialisation->append(QString::fromStdString(ligneUtf8));
  // painted at most every 40 ms: a paint of the log costs more than most steps it announces
  if (journalPeint_.isValid() && journalPeint_.elapsed() < 40) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  journalPeint_.start();
}

// Empty lines of the log are left out, so positions in the list may differ from those on screen.
QStringList TFprincipale::LignesJournal() const {
  return REinitialisation->toPlainText().split('\n', Qt::SkipEmptyParts);
}

// Waits in a local event loop that a one-shot timer ends. Clicks and keys are kept for later, and
// zero or a negative time returns at once.
void TFprincipale::Attendre(int ms) {
  if (ms <= 0) return;
  // the window keeps painting while it waits
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

// Runs the start-up. The window's part is handed over as callbacks in one structure, the sequence
// calls them in its own order, and the outcome decides whether the window goes on, stays as it is
// or asks for the end.
void TFprincipale::timer2Timer() {
  timer2.stop();
  // Override cursors form a stack, so this one needs its own restore: in FinDemarrage when the
  // window becomes ready, or at the end of this method for another outcome.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ToolBar1->hide();
  PNfonctions->hide();
  SB->hide();
  REinitialisation->show();

  talvo::ActionsDemarrage a;
  a.ecrans = ecrans_->Liste();
  a.journal = [this](const std::string& l) { Journal(l); };
  // On a second or later screen the window takes the whole zone. On the first it is only moved and
  // keeps its size.
  a.placer = [this](const talvo::Placement& p) {
    if (p.NumeroEcranDepart > 1)
      setGeometry(p.zone.gauche, p.zone.haut, p.zone.largeur, p.zone.hauteur);
    else
      move(p.zone.gauche, p.zone.haut);
  };
  a.legende = [this](const std::string& l) { setWindowTitle(talvo::TexteEcran(l)); };
  a.maximiser = [this] { showMaximized(); };
  a.policeArialPresente = [] { return talvo::dessin::TrouverPoliceFeuille() == "Arial"; };
  a.creerMenus = [this] { CreerMenuNouvelleFeuille(); };
  a.appliquerLookOnglets = [this] { AppliquerLookOnglets(); };
  // The path is stored in the data first, because the opening steps take no path argument. A genre
  // other than these two opens nothing.
  a.ouvrirFichier = [this](const std::filesystem::path& chemin, int genre) {
    if (genre == static_cast<int>(talvo::GenreFichier::Classeur)) {
      d_.CheminClasseur = chemin;
      OuvrirClasseur();
    } else if (genre == static_cast<int>(talvo::GenreFichier::HyperClasseur)) {
      d_.CheminHyperClasseur = chemin;
      Executer("OuvrirHyperClasseur");
    }
    // the page goes to its width in every case
    if (GMP->APage()) GMP->AjusterALaLargeur();
  };
  a.attendre = [this] { Attendre(attenteMs_); };
  talvo::ConnexionMemorisee& internet = services_->Internet();
  // internet refers to an object reached through services_, not to a local, so the callback stays
  // usable when the structure is copied for the deferred steps.
  a.verifierVersion = [this, &internet] { return VerifierVersionFenetre(d_, *this, version_, &internet); };
  internet.Oublier();
  a.web = &internet;
  // the organisms come from the central server when the installation names one (and the web is there)
  const talvo::IniFile ini(talvo::CheminReglages(d_.Racine));
  const bool serveurNomme = !ini.ReadString("SERVEUR_ZUNO", "adresse", "").empty();
  // Serveur() is called only when an address is set. The organism source and the network state are
  // given together, and only if the client reports no refusal.
  if (serveurNomme)
    if (talvo::ServicesServeur& s = Serveur(); s.Client().Refus().empty()) {
      a.organismes = SourceOrganismesServeur(d_, s.Client());
      a.reseau = &internet;
    }
  // what asks the network waits until the window is usable
  a.versionsApresPret = !ini.ReadString("SERVEUR_ZUNO", "siteWeb", "").empty();
  a.organismesApresPret = true;
  a.pret = [this] { FinDemarrage(); };
  talvo::EtapesReportees reportees;
  const auto issue =
      talvo::SequenceDemarrage(d_, reglages_, version_, a, argument_.toStdString(), &reportees);
  // Copied after the sequence, which receives the settings and may change the sheet font.
  etatDessin_.PoliceFeuille = reglages_.PoliceFeuille;
  // The zero delay lets this handler return first. The structure and the deferred steps are
  // captured by value because both are locals.
  if (issue == talvo::IssueDemarrage::Pret && !reportees.Aucune())
    QTimer::singleShot(0, this, [this, a, reportees] { SuiteDemarrage(a, reportees); });
  if (issue != talvo::IssueDemarrage::Pret) {
    QApplication::restoreOverrideCursor();
    // Only Fin asks for the end of the program; another outcome that is not Pret just gives the
    // cursor back.
    if (issue == talvo::IssueDemarrage::Fin) {
      fermeture_ = true;
      emit finDemandee(1);
    }
  }
}

// Runs the steps put off by the start-up, once the window is free. They are dropped if the window
// is closing or hidden.
void TFprincipale::SuiteDemarrage(const talvo::ActionsDemarrage& a, const talvo::EtapesReportees& e) {
  if (fermeture_ || !isVisible()) return;
  // only while no command has a window open; else a little later
  if (QApplication::activeModalWidget() != nullptr || !Timer1.isActive()) {
    QTimer::singleShot(100, this, [this, a, e] { SuiteDemarrage(a, e); });
    return;
  }
  auto issue = talvo::IssueDemarrage::Pret;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The talvo:: prefix is needed: inside this method the bare name would find the member itself.
  SansTimer([&] { issue = talvo::SuiteDemarrage(d_, a, e); });
  QApplication::restoreOverrideCursor();
  if (issue != talvo::IssueDemarrage::Fin) return;
  // the update check ends the application: the open binder is saved and closed first
  fermeture_ = true;
  close();
  emit finDemandee(1);
}

// Applies the tab settings from the first record of CDSonglets. The filter is removed first so
// that the record is the first of the whole table; an empty table leaves the current look.
void TFprincipale::AppliquerLookOnglets() {
  talvo::Table& t = d_.CDSonglets;
  t.SetFiltered(false);
  t.First();
  if (t.Eof()) return;
  BandeOnglets::Look l;
  l.gauche = t.FieldByName("RG_POSITION").AsInteger() != 0;
  l.angle = t.FieldByName("CB_ANGLE").AsBoolean();
  l.espace = t.FieldByName("CB_ESPACE").AsBoolean();
  l.largeurVariable = t.FieldByName("CB_LARGEUR_VARIABLE").AsBoolean();
  l.multiLignes = t.FieldByName("CB_MULTILIGNES").AsBoolean();
  l.centrer = t.FieldByName("CB_CENTRER").AsBoolean();
  l.espaceAvant = t.FieldByName("ESPACE_ONGLET").AsInteger();
  l.largeurOnglet = t.FieldByName("LARGEUR_ONGLET").AsInteger();
  // Tabs on the left always get 300. Otherwise the stored width counts, with 300 in place of zero
  // or less: 180 stays 180, 0 becomes 300.
  l.largeurGauche = l.gauche ? 300 : t.FieldByName("LARGEUR_GAUCHE").AsInteger();
  if (l.largeurGauche <= 0) l.largeurGauche = 300;
  Tonglets->DefinirLook(l);
  // The band and the sheet share this layout, so one change of direction moves the tabs from above
  // the sheet to its left.
  if (auto* b = qobject_cast<QBoxLayout*>(SB->layout()))
    b->setDirection(l.gauche ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  Tonglets->update();
}

// Undoes what timer2Timer did to the view and opens the window for use. Called by the start-up
// sequence through the pret callback.
void TFprincipale::FinDemarrage() {
  QApplication::restoreOverrideCursor();
  REinitialisation->hide();
  SB->show();
  ToolBar1->show();
  // The four patterns name the actions Chrono1 to Chrono4: index 0 belongs to Chrono1. An empty
  // pattern keeps the caption from the menu table.
  for (int n = 0; n < 4; ++n) {
    const std::string& motif = reglages_.MotifsChronos[static_cast<size_t>(n)];
    if (QAction* a = Action("Chrono" + std::to_string(n + 1)); a && !motif.empty())
      a->setText(talvo::TexteEcran(motif));
  }
  MettreAJourBarreOutils();
  // From here SuiteDemarrage may run, as it waits for this timer to be active.
  Timer1.start();
  demarrageTermine_ = true;
  // what the first look does not need comes once the window is usable
  QTimer::singleShot(0, this, &TFprincipale::PoserIconesMenus);
}

// Closes in two stages: first the binder, which can still stop the close, then windows and data.
// Nothing is cleared before the first stage has succeeded.
void TFprincipale::closeEvent(QCloseEvent* e) {
  Timer1.stop();
  // An open hyper-binder alone also has to go through the closing command.
  if (!d_.CheminClasseur.empty() || !d_.CheminHyperClasseur.empty()) {
    Executer("viderClasseurClick");    // saves the binder, or asks what to do when that fails
    if (!d_.CheminClasseur.empty()) {  // the user keeps it open: the window stays
      // SuiteDemarrage sets this flag before it calls close(), so a refused close has to take it
      // back.
      fermeture_ = false;
      // Before the start-up is over Timer1 has not run yet, so it is not started here either.
      if (demarrageTermine_) Timer1.start();
      e->ignore();
      return;
    }
  }
  // Stopped again in case the closing command has started it in the meantime.
  Timer1.stop();
  Executer("FermerFenetreTableau");
  // The secondary displays are closed before the lists and tables are emptied.
  if (affichages_) affichages_->FermerTout();
  d_.CatalogueFeuilles.clear();
  d_.ListeBases.clear();
  d_.ArbitresFeuille.clear();
  // The tables are emptied only if the sheet table is active.
  if (d_.CDSfeuilles.Active()) {
    ViderTablesClasseurBis(d_);
    ViderTablesClasseur(d_);
    ViderTablesConfiguration(d_);
  }
  e->accept();
}
