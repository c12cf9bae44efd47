/*
 * Builds the window where an organism's composition rules are listed and edited, on a list page
 * and a detail page. Static tables describe the switches and limit boxes. ConstruireDetail turns
 * them into controls held in maps keyed by field name, and VersBoites and DesBoites walk those
 * maps to copy fiche_ to the screen and back. List actions go through editeur_, which owns the
 * working table, after which the grid is refilled and the buttons are refreshed. ligne_ tells a
 * save whether it updates a row or adds one. Loading starts from a timer after the first show, and
 * Fusionner hands the result to the binder before a print or on closing.
 */
#include "entry/ui/TFcfgReglesCompoEquipes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/choix_saisies.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::VersEcran;

// Also the colour Colorer gives back to a switch's box when the switch is off, so that the box
// blends into the window again.
constexpr const char* kFond = "#CCDDEE";  // the window's colour

// A switch of the detail page: its object name, its field, its caption.
struct DefInterrupteur {
  const char* nom;
  // The key of the switch in interrupteurs_ and in fiche_, and the value that
  // DefLimite::interrupteur is matched against.
  const char* champ;
  const char* titre;
};

// The order here is the order on screen, three boxes to a row. Two switches with the same field
// would overwrite each other in interrupteurs_.
constexpr DefInterrupteur kInterrupteurs[] = {
    {"DBRGscoreAcquis", "RGSCOREACQUIS", "rencontre au score acquis"},
    {"DBRGPHASE1", "RGPHASE1", "utiliser les points de la phase 1"},
    {"DBRGnombreFeminines", "RGNOMBREFEMININES", "nombre maximum de féminines"},
    {"DBRGnombreMutes", "RGNOMBREMUTES", "nombre maximum de mutés"},
    {"DBRGnombreMutesPhase2", "RGNOMBREMUTESPHASE2", "nombre maximum de mutés au 15 septembre"},
    {"DBRGnombreEtrangers", "RGNOMBREETRANGERS", "nombre maximum d'étrangers"},
    {"DBRGnombreMinimunJoueurs", "RGNOMBREMINIMUMJOUEURS", "nombre minimum de joueurs"},
    {"DBRGcategories", "RGCATEGORIES", "catégories autorisées"},
    {"DBRGclassementMinimum", "RGCLASSEMENTMINIMUM", "joueurs ayant un nombre de points minimum"},
    {"DBRGclassementMaximum", "RGCLASSEMENTMAXIMUM", "joueurs ayant un nombre de points maximum"},
    {"DBRGNATIONALE", "RGNATIONALE", "joueurs ayant un nombre de points = ou > à"},
    {"DBRGOPPOSENATIONALE", "RGOPPOSENATIONALE", "joueurs ayant un nombre de points < à"},
    {"DBRGdouble1Complet", "RGDOUBLE1COMPLET", "double 1 complet"},
    {"DBRG2meilleursJoueursEnA", "DEUXMEILLEURSJOUEURSENA",
     "les 2 joueurs les mieux classés dans le groupe A"},
    {"DBRGmoinsBonEnB", "MOINSBONENB", "le joueur le moins bien classé dans le groupe B"},
    {"DBRGpositionMeilleurClasseSimple", "RGPOSITIONMEILLEURCLASSESIMPLE",
     "position du meilleur classé en simple"},
    {"DBRGpositionMoinsBonClasseSimple", "RGPOSITIONMOINSBONCLASSESIMPLE",
     "position du moins bien classé en simple"},
    {"DBRGpositionMeilleurClasseDouble", "RGPOSITIONMEILLEURCLASSEDOUBLE", "meilleur classé en double"},
    {"DBRGpositionMoinsBonClasseDouble", "RGPOSITIONMOINSBONCLASSEDOUBLE", "moins bien classé en double"},
};

// The limit boxes that go in each switch's box: object name, field, caption.
struct DefLimite {
  // The field of the owning switch, such as RGNOMBREMUTES, not its object name DBRGnombreMutes.
  const char* interrupteur;
  const char* nom;
  const char* champ;
  const char* titre;
};

// Limits appear in their switch's box in this order. A row whose first column matches no switch
// field creates no box, and Limite then returns null for it.
constexpr DefLimite kLimites[] = {
    {"RGNOMBREFEMININES", "DBnombreFeminines", "NOMBREFEMININES", "nombre"},
    {"RGNOMBREMUTES", "DBnombreMutes", "NOMBREMUTES", "nombre"},
    {"RGNOMBREMUTESPHASE2", "DBnombreMutesPhase2", "NOMBREMUTESPHASE2", "nombre"},
    {"RGNOMBREETRANGERS", "DBnombreEtrangers", "NOMBREETRANGERS", "nombre"},
    {"RGNOMBREMINIMUMJOUEURS", "DBnombreMinimumJoueurs", "NOMBREMINIMUMJOUEURS", "nombre"},
    {"RGCLASSEMENTMINIMUM", "DBnbJoueursClassementMinimum", "NBJOUEURSCLASSEMENTMINIMUM", "au moins"},
    {"RGCLASSEMENTMINIMUM", "DBclassementMinimum", "CLASSEMENTMINIMUM", "points minimum"},
    {"RGCLASSEMENTMAXIMUM", "DBnbJoueursClassementMaximum", "NBJOUEURSCLASSEMENTMAXIMUM", "au moins"},
    {"RGCLASSEMENTMAXIMUM", "DBclassementMaximum", "CLASSEMENTMAXIMUM", "points maximum"},
    {"RGCLASSEMENTMAXIMUM", "DBlimEquipeMax", "LIMEQUIPEMAX", "si le n° d'équipe est supérieur à"},
    {"RGNATIONALE", "DBNBJOUEURSNATIONALE", "NBJOUEURSNATIONALE", "au moins"},
    {"RGNATIONALE", "DBNBJOUEURSNATIONALEPHASE", "NBJOUEURSNATIONALEPHASE", "points"},
    {"RGOPPOSENATIONALE", "DBOPPOSENBJOUEURSNATIONALE", "OPPOSENBJOUEURSNATIONALE", "au plus"},
    {"RGOPPOSENATIONALE", "DBOPPOSENBJOUEURSNATIONALEPHASE", "OPPOSENBJOUEURSNATIONALEPHASE", "points"},
};

// A choice's stored value of a button id and back: the counting, the gender (0..), the sets and
// the double positions ("1"..).
bool DepuisUn(const std::string& champ) { return champ == "SETS" || champ.rfind("POSITION", 0) == 0; }

// Turns a button id into the stored text. SETS and the POSITION fields count from one, so id 2 of
// SETS gives "3", while id 2 of SEXE gives "2". A negative id, which QButtonGroup reports when
// nothing is checked, gives an empty value.
std::string ValeurChoix(const std::string& champ, int id) {
  if (id < 0) return {};
  return std::to_string(DepuisUn(champ) ? id + 1 : id);
}

// The inverse of ValeurChoix: "3" in SETS gives id 2, "2" in SEXE gives id 2. Text that does not
// read as an integer gives -1, and so does "0" in a field that counts from one.
int IdChoix(const std::string& champ, const std::string& valeur) {
  const auto v = EntierStrict(valeur);
  if (!v) return -1;
  return DepuisUn(champ) ? *v - 1 : *v;
}

// A field missing from the row reads as empty text. The lookup uses find, so reading never adds an
// entry to the row.
std::string Champ(const talvo::FicheRegle& f, const std::string& c) {
  const auto it = f.find(c);
  return it == f.end() ? std::string() : it->second;
}

// The grey background marks a box the user cannot type in; setText still works on it, which is how
// the identity fields get filled.
QLineEdit* Boite(QWidget* parent, const char* nom, bool lecture) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(lecture);
  e->setStyleSheet(lecture ? "background-color: lightgray;" : "background-color: white;");
  return e;
}

}  // namespace

TFcfgReglesCompoEquipes::TFcfgReglesCompoEquipes(TDATA& d, const std::string& codeOrganisme,
                                                 const std::string& nomEmetteur,
                                                 talvo::TransfertsRegles transferts, QWidget* parent)
    : QDialog(parent), d_(d), editeur_(d, codeOrganisme, nomEmetteur, std::move(transferts)) {
  setObjectName("TFcfgReglesCompoEquipes");
  setWindowTitle(QString::fromUtf8("Configuration des règles de compositions des équipes"));
  setWindowFlag(Qt::FramelessWindowHint);
  // The selector names the window's class, so the colour is not passed down to the child controls.
  setStyleSheet(QString("TFcfgReglesCompoEquipes { background-color: %1; }").arg(kFond));
  // Default sheet picker. The member is public, so a caller can replace it after construction;
  // ChoisirTypeFeuille treats an empty function as no choice.
  choisirFeuille = [this](bool nationales) { return pickers_.Choisir(nationales); };

  auto* v = new QVBoxLayout(this);
  myToolBar = new QWidget(this);
  myToolBar->setObjectName("myToolBar");
  auto* outils = new QHBoxLayout(myToolBar);
  outils->setContentsMargins(0, 0, 0, 0);
  auto outil = [this, outils](const char* nom, const char* texte, const char* bulle,
                              void (TFcfgReglesCompoEquipes::*f)()) {
    QToolButton* b = talvo::BoutonOutil(myToolBar, nom, texte, bulle);
    outils->addWidget(b);
    connect(b, &QToolButton::clicked, this, f);
    return b;
  };
  using T = TFcfgReglesCompoEquipes;
  BTNajouterFiche = outil("BTNajouterFiche", "Ajouter", "Ajouter une fiche", &T::BTNajouterFicheClick);
  BTNsupprimerFiche =
      outil("BTNsupprimerFiche", "Supprimer", "Supprimer la fiche", &T::BTNsupprimerFicheClick);
  BTNmodifierFiche = outil("BTNmodifierFiche", "Modifier", "Modifier la fiche", &T::BTNmodifierFicheClick);
  BTNdupliquerFiche =
      outil("BTNdupliquerFiche", "Dupliquer", "dupliquer la fiche sélectionnée", &T::BTNdupliquerFicheClick);
  BTNcancel = outil("BTNcancel", "Abandonner", "abandonner", &T::BTNcancelClick);
  BTNdetruireReglesServeur =
      outil("BTNdetruireReglesServeur", "Détruire", "Détruire le fichier de règles du serveur",
            &T::BTNdetruireReglesServeurClick);
  BTNimprimer = outil("BTNimprimer", "Imprimer", "Imprimer", &T::BTNimprimerClick);
  BTNsauverFiche = outil("BTNsauverFiche", "Sauvegarder", "Sauvegarder la fiche", &T::BTNsauverFicheClick);
  BTNfermer = outil("BTNfermer", "Fermer", "Fermeture de la fenêtre", &T::BTNfermerClick);
  outils->addStretch();
  v->addWidget(myToolBar);

  PC = new QTabWidget(this);
  PC->setObjectName("PC");
  // The filter reads PC, so it is installed only once PC has been assigned.
  PC->tabBar()->installEventFilter(this);
  PC->tabBar()->setFocusPolicy(Qt::NoFocus);
  liste = new QWidget(PC);
  liste->setObjectName("liste");
  auto* vl = new QVBoxLayout(liste);
  DBGrid = new QTableWidget(liste);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  vl->addWidget(DBGrid);
  // The clicked cell is ignored: the double click acts on the grid's current line, like the
  // Modifier button.
  connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { BTNmodifierFicheClick(); });
  detail = new QWidget(PC);
  detail->setObjectName("detail");
  ConstruireDetail(detail);
  PC->addTab(liste, "Liste   ");
  PC->addTab(detail, QString::fromUtf8("Détail   "));
  // Connected after both tabs are added, because adding the first tab already emits currentChanged
  // and the handler would try to undo it. This catches page changes that do not pass through the
  // tab bar's event filter, such as Ctrl+Tab handled by the tab widget.
  connect(PC, &QTabWidget::currentChanged, this, [this](int i) {
    // only the window's own buttons change the page
    if (!changementPageAutorise_) {
      // Without the blocker, going back would emit currentChanged again and the handler would
      // bounce between the pages.
      const QSignalBlocker b(PC);
      // Going back to "the other page" is right only while there are exactly two: arriving at 1
      // means the user came from 0. A third tab would need the previous index to be remembered.
      PC->setCurrentIndex(i == 0 ? 1 : 0);
    }
  });
  v->addWidget(PC);

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  // One shot, started by showEvent, so that the load runs from the event loop about half a second
  // after the window is shown rather than inside the constructor.
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TFcfgReglesCompoEquipes::Timer1Timer);
  resize(talvo::TailleDansEcran(QSize(4000, 3000), *this));
  setWindowState(Qt::WindowMaximized);
  MontrerPage(0);
  // Comes after MontrerPage because the visible buttons depend on the current page.
  MettreAJourBoutonsRegles();
}

TFcfgReglesCompoEquipes::~TFcfgReglesCompoEquipes() = default;

// Creates each control and registers it under its field, in Boites() or in one of the four maps.
// Registration is what ties a control to the row: VersBoites and DesBoites then load and save it
// with no further code.
void TFcfgReglesCompoEquipes::ConstruireDetail(QWidget* page) {
  auto* dehors = new QVBoxLayout(page);
  auto* defile = new QScrollArea(page);
  defile->setObjectName("SBdetail");
  defile->setWidgetResizable(true);
  auto* contenu = new QWidget(defile);
  defile->setWidget(contenu);
  dehors->addWidget(defile);
  auto* g = new QGridLayout(contenu);

  // the row's identity, read-only, and the match facts
  auto* identite = new QGroupBox(contenu);
  auto* fi = new QFormLayout(identite);
  // The eleven text boxes must all be created before Boites() is called below, since it copies
  // these pointers and the header gives them no initial value.
  DBidregleCompo = Boite(identite, "DBidregleCompo", true);
  DBdescription = Boite(identite, "DBdescription", true);
  DBcodeOrga = Boite(identite, "DBcodeOrga", true);
  DBemetteur = Boite(identite, "DBemetteur", true);
  DBidDivision = Boite(identite, "DBidDivision", true);
  DBgenreFeuille = Boite(identite, "DBgenreFeuille", true);
  BTNfeuille = new QPushButton(QString::fromUtf8("Type de feuille"), identite);
  BTNfeuille->setObjectName("BTNfeuille");
  LBgenreFeuille = new QLabel(identite);
  LBgenreFeuille->setObjectName("LBgenreFeuille");
  DBtitreCompetition = Boite(identite, "DBtitreCompetition", false);
  DBdivisionRencontre = Boite(identite, "DBdivisionRencontre", false);
  DBheure = Boite(identite, "DBheure", false);
  DBminutes = Boite(identite, "DBminutes", false);
  DBpointsRencontre = Boite(identite, "DBpointsRencontre", false);
  // each box takes no more than its column of the rules keeps, and only what the code page holds
  for (const auto& [e, colonne] : Boites()) talvo::ChampStocke(*e, d_.Messages, d_.CDSregleCompo, colonne);
  talvo::FiltrerChiffres(DBpointsRencontre);
  fi->addRow("Id", DBidregleCompo);
  fi->addRow("Description", DBdescription);
  fi->addRow("Organisme", DBcodeOrga);
  fi->addRow(QString::fromUtf8("Emetteur"), DBemetteur);
  fi->addRow("Id division", DBidDivision);
  auto* feuille = new QHBoxLayout;
  feuille->addWidget(DBgenreFeuille);
  feuille->addWidget(BTNfeuille);
  fi->addRow("Type de feuille", feuille);
  fi->addRow(QString(), LBgenreFeuille);
  fi->addRow(QString::fromUtf8("Titre de la compétition"), DBtitreCompetition);
  fi->addRow(QString::fromUtf8("Libellé court de la division"), DBdivisionRencontre);
  auto* heure = new QHBoxLayout;
  heure->addWidget(DBheure);
  heure->addWidget(new QLabel("H", identite));
  heure->addWidget(DBminutes);
  fi->addRow(QString::fromUtf8("Heure de la rencontre"), heure);
  fi->addRow("Points rencontre", DBpointsRencontre);
  // This box and the choices beside it span rows 0 and 1, which is why the switches start at row
  // 2.
  g->addWidget(identite, 0, 0, 2, 1);

  auto* choix = new QWidget(contenu);
  auto* vc = new QVBoxLayout(choix);
  QGroupBox* boite = nullptr;
  // GroupeChoix hands back the new group box through the shared variable boite; it is read at
  // once, before the next call replaces it.
  auto groupe = [&](const char* nom, const char* champ, const char* titre,
                    std::initializer_list<const char*> textes) {
    QButtonGroup* b = talvo::GroupeChoix(choix, nom, titre, textes, boite);
    vc->addWidget(boite);
    choix_[champ] = b;
    return b;
  };
  // The order of the captions is part of the stored format, because the button id becomes the
  // value: "autres cas" is id 2 and is stored as "2". Reordering them would change the meaning of
  // existing rows.
  DBcomptage = groupe("DBcomptage", "COMPTAGE", "Décompte des points",
                      {"V = 1; D = 0", "V = 2; D = 1; F = 0", "autres cas"});
  DBsets = groupe("DBsets", "SETS", "Manches gagnantes", {"1", "2", "3", "4"});
  DBgenre = groupe("DBgenre", "SEXE", "Genre", {"masculin", "féminin", "mixte"});
  g->addWidget(choix, 0, 1, 2, 1);

  // the switches, each with its limits or boxes
  int rang = 0;
  for (const DefInterrupteur& s : kInterrupteurs) {
    // From here to the end of the turn, boite is this switch's own box, to which the limits and
    // check boxes are added.
    QButtonGroup* b = talvo::GroupeChoix(contenu, s.nom, s.titre, {"non", "oui"}, boite);
    interrupteurs_[s.champ] = b;
    // The unchecked cast relies on GroupeChoix giving its box a QVBoxLayout; another layout type
    // there would make the calls below undefined.
    auto* l = static_cast<QVBoxLayout*>(boite->layout());
    for (const DefLimite& lim : kLimites) {
      // One side is made a std::string so that the texts are compared, not the addresses of two
      // literals.
      if (std::string(lim.interrupteur) != s.champ) continue;
      QLineEdit* e = Boite(boite, lim.nom, false);
      limites_[lim.champ] = e;
      auto* ligne = new QHBoxLayout;
      ligne->addWidget(new QLabel(QString::fromUtf8(lim.titre), boite));
      ligne->addWidget(e);
      l->addLayout(ligne);
    }
    // a line of check boxes: field, object name, caption
    auto cases = [&](const std::vector<std::array<std::string, 3>>& champs) {
      auto* ligne = new QHBoxLayout;
      for (const auto& [champCase, nom, titre] : champs) {
        auto* c = new QCheckBox(QString::fromStdString(titre), boite);
        c->setObjectName(QString::fromStdString(nom));
        cases_[champCase] = c;
        ligne->addWidget(c);
      }
      l->addLayout(ligne);
    };
    const std::string champ = s.champ;
    if (champ == "RGCATEGORIES") {
      std::vector<std::array<std::string, 3>> m, f;
      // The first seven categories go on one line and the rest on a second. The object name is
      // "DBCB" plus the field in lower case, and the caption is the field's first three
      // characters.
      for (size_t i = 0; i < kChampsCategories.size(); ++i) {
        const std::string c = kChampsCategories[i];
        (i < 7 ? m : f).push_back({c, "DBCB" + Minuscules(c), c.substr(0, 3)});
      }
      cases(m);
      cases(f);
    } else if (champ == "RGPOSITIONMEILLEURCLASSESIMPLE" || champ == "RGPOSITIONMOINSBONCLASSESIMPLE") {
      const bool meilleur = champ == "RGPOSITIONMEILLEURCLASSESIMPLE";
      std::vector<std::array<std::string, 3>> p;
      // For i = 3 the best-ranked switch gets field PMCS3 and object DBCBpmcs3, the other PMBCS3
      // and DBCBmbcs3. Field and object prefixes differ in the second case, so one cannot be
      // derived from the other.
      for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        p.push_back({(meilleur ? "PMCS" : "PMBCS") + n, (meilleur ? "DBCBpmcs" : "DBCBmbcs") + n, n});
      }
      cases(p);
    } else if (champ == "RGPOSITIONMEILLEURCLASSEDOUBLE" || champ == "RGPOSITIONMOINSBONCLASSEDOUBLE") {
      const bool meilleur = champ == "RGPOSITIONMEILLEURCLASSEDOUBLE";
      // A separate variable for the nested box, since boite must still mean the switch's box when
      // it is placed in the grid below.
      QGroupBox* sous = nullptr;
      QButtonGroup* pos = talvo::GroupeChoix(
          boite, meilleur ? "DBpositionMeilleurClasseDouble" : "DBpositionMoinsBonClasseDouble", "double n°",
          {"1", "2"}, sous);
      l->addWidget(sous);
      const char* champPosition = meilleur ? "POSITIONMEILLEURCLASSEDOUBLE" : "POSITIONMOINSBONCLASSEDOUBLE";
      // The key starts with POSITION, so ValeurChoix and IdChoix shift it by one: the first
      // button, id 0, is stored as "1".
      choix_[champPosition] = pos;
      (meilleur ? DBpositionMeilleurClasseDouble : DBpositionMoinsBonClasseDouble) = pos;
    }
    // the phase-2 transfers are not set here
    if (champ == "RGNOMBREMUTESPHASE2") boite->hide();
    // The field is captured by value because the local string is gone by the time a click arrives.
    connect(b, &QButtonGroup::idClicked, this, [this, champ](int) { InterrupteurClique(champ); });
    // Rank 4 lands in row 2 + 4 / 3 = 3, column 1. The hidden RGNOMBREMUTESPHASE2 takes that cell
    // without advancing the rank, so RGNOMBREETRANGERS shares it and no gap shows. The hidden
    // controls stay registered, so their values are still loaded and saved.
    g->addWidget(boite, 2 + rang / 3, rang % 3);
    if (champ != "RGNOMBREMUTESPHASE2") ++rang;
  }
  auto* avis =
      new QLabel(QString::fromUtf8("La cohérence des renseignements que vous fournissez est de votre "
                                   "responsabilité\r\nCette vérification ne concerne ni les feuilles "
                                   "PRO ni la feuille Coupe de France des Clubs\r\n"),
                 contenu);
  avis->setObjectName("LBavertissement");
  // With 18 visible switches rang ends at 18 and the notice goes to row 9, below the last switch
  // at row 2 + 17 / 3 = 7.
  g->addWidget(avis, 3 + rang / 3, 0, 1, 3);

  connect(BTNfeuille, &QPushButton::clicked, this, &TFcfgReglesCompoEquipes::BTNfeuilleClick);
  connect(DBcomptage, &QButtonGroup::idClicked, this, [this](int) { DBcomptageClick(); });
}

// Returns null for a field that is not a switch, so callers with an arbitrary field must test the
// result.
QButtonGroup* TFcfgReglesCompoEquipes::Interrupteur(const std::string& champ) const {
  const auto it = interrupteurs_.find(champ);
  return it == interrupteurs_.end() ? nullptr : it->second;
}

// Relies on the button group being a child of its group box; with any other parent the cast gives
// null.
QGroupBox* TFcfgReglesCompoEquipes::BoiteInterrupteur(const std::string& champ) const {
  QButtonGroup* b = Interrupteur(champ);
  return b ? qobject_cast<QGroupBox*>(b->parent()) : nullptr;
}

// Expects the limit's own field, such as CLASSEMENTMINIMUM, not the RGCLASSEMENTMINIMUM of the
// switch around it.
QLineEdit* TFcfgReglesCompoEquipes::Limite(const std::string& champ) const {
  const auto it = limites_.find(champ);
  return it == limites_.end() ? nullptr : it->second;
}

// Keys are the fields of single boxes, for instance PMCS3 for position 3; null when there is no
// such box.
QCheckBox* TFcfgReglesCompoEquipes::Case(const std::string& champ) const {
  const auto it = cases_.find(champ);
  return it == cases_.end() ? nullptr : it->second;
}

// Returning true swallows the event before the tab bar sees it. MontrerPage is not affected, as it
// sets the index directly without any input event.
bool TFcfgReglesCompoEquipes::eventFilter(QObject* o, QEvent* e) {
  // the tabs do not answer clicks or keys
  if (o == PC->tabBar() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
       e->type() == QEvent::KeyPress || e->type() == QEvent::Wheel))
    return true;
  return QDialog::eventFilter(o, e);
}

// A window hidden and shown again is not loaded twice: charge_ rules it out after the load, and
// the isActive test keeps a second show from restarting the delay.
void TFcfgReglesCompoEquipes::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!charge_ && !Timer1->isActive()) Timer1->start();
}

// QDialog also calls this when the window system asks the window to close. On the detail page, or
// while the tool bar is disabled during the load, nothing happens and the window stays open. The
// base reject is not called, so closing this way still merges and ends as accepted.
void TFcfgReglesCompoEquipes::reject() {
  // Escape closes from the list only, as the close button does
  if (PC->currentIndex() == 0 && myToolBar->isEnabled()) BTNfermerClick();
}

// setCurrentIndex emits currentChanged before it returns, so the flag is still true when the
// handler tests it and false again for any later change.
void TFcfgReglesCompoEquipes::MontrerPage(int page) {
  changementPageAutorise_ = true;
  PC->setCurrentIndex(page);
  changementPageAutorise_ = false;
}

void TFcfgReglesCompoEquipes::Timer1Timer() {
  Timer1->stop();
  if (charge_) return;
  // Set before the load rather than after it, so that a new show or timeout during Charger cannot
  // start a second one.
  charge_ = true;
  PC->setEnabled(false);
  // reject tests this state, so Escape cannot close the window in the middle of the load either.
  myToolBar->setEnabled(false);
  // Shows a blank row on the detail page while the load runs, in place of empty controls that
  // match no row.
  fiche_ = talvo::FicheRegleVierge(editeur_.Travail());
  VersBoites();
  editeur_.Charger();
  PC->setEnabled(true);
  myToolBar->setEnabled(true);
  MontrerPage(0);
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

// Rebuilds the whole grid from the rows the editor lists, one column per field of the working
// table. It has to run after each change to that table, because the items hold row numbers that a
// change may shift.
void TFcfgReglesCompoEquipes::RemplirGrille() {
  const talvo::Table& t = editeur_.Travail();
  const std::vector<int> lignes = editeur_.Lignes();
  const QSignalBlocker b(DBGrid);
  DBGrid->clear();
  DBGrid->setColumnCount(t.FieldCount());
  QStringList titres;
  for (const talvo::FieldDef& f : t.Fields()) titres << VersEcran(f.name);
  // The labels apply only to columns that exist, so the column count is set first.
  DBGrid->setHorizontalHeaderLabels(titres);
  DBGrid->setRowCount(static_cast<int>(lignes.size()));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i)
    for (int c = 0; c < t.FieldCount(); ++c) {
      auto* item = new QTableWidgetItem(VersEcran(talvo::TexteDe(t.Get(lignes[static_cast<size_t>(i)], c))));
      item->setData(Qt::UserRole, lignes[static_cast<size_t>(i)]);
      DBGrid->setItem(i, c, item);
    }
  // Makes the first line current, so that the row buttons have a target straight away. The earlier
  // selection is not kept.
  if (!lignes.empty()) DBGrid->selectRow(0);
}

// Returns a row of the working table, as the editor's methods expect, and not the line number in
// the grid.
int TFcfgReglesCompoEquipes::LigneCourante() const {
  const int r = DBGrid->currentRow();
  if (r < 0 || r >= DBGrid->rowCount() || DBGrid->item(r, 0) == nullptr) return -1;
  return DBGrid->item(r, 0)->data(Qt::UserRole).toInt();
}

// Reads the current page and the editor's rows, so it is called after both have changed. Deleting,
// modifying and duplicating need at least one row; adding, printing, destroying and closing stay
// available on an empty list.
void TFcfgReglesCompoEquipes::MettreAJourBoutonsRegles() {
  const bool surDetail = PC->currentIndex() == 1;
  const bool lignes = !editeur_.Lignes().empty();
  BTNcancel->setVisible(surDetail);
  BTNsauverFiche->setVisible(surDetail);
  for (QToolButton* b : {BTNfermer, BTNajouterFiche, BTNimprimer, BTNdetruireReglesServeur})
    b->setVisible(!surDetail);
  for (QToolButton* b : {BTNsupprimerFiche, BTNmodifierFiche, BTNdupliquerFiche})
    b->setVisible(!surDetail && lignes);
}

// ------------------------------------------------------------------ the detail page

std::vector<std::pair<QLineEdit*, const char*>> TFcfgReglesCompoEquipes::Boites() const {
  // The one place that pairs text boxes with fields; it serves the length limits, the loading and
  // the saving. The names do not always match: DBtitreCompetition holds TITREGENERAL.
  return {{DBidregleCompo, "IDREGLECOMPO"},
          {DBdescription, "DESCRIPTIONREGLE"},
          {DBcodeOrga, "CODEORGA"},
          {DBemetteur, "EMETTEUR"},
          {DBidDivision, "IDDIVISION"},
          {DBgenreFeuille, "GENREFEUILLE"},
          {DBtitreCompetition, "TITREGENERAL"},
          {DBdivisionRencontre, "DIVISIONRENCONTRE"},
          {DBheure, "HEURERENCONTRE"},
          {DBminutes, "MINUTESRENCONTRE"},
          {DBpointsRencontre, "POINTSRENCONTRE"}};
}

// remplissage_ is raised while the controls are set, so that InterrupteurClique ignores any signal
// this causes.
void TFcfgReglesCompoEquipes::VersBoites() {
  remplissage_ = true;
  for (const auto& [e, champ] : Boites()) e->setText(VersEcran(Champ(fiche_, champ)));
  for (const auto& [champ, e] : limites_) e->setText(VersEcran(Champ(fiche_, champ)));
  for (const auto& [champ, c] : cases_) c->setChecked(Champ(fiche_, champ) == "1");
  // Anything but "1", an empty field included, is shown as "non", and DesBoites then stores it as
  // "0".
  for (const auto& [champ, b] : interrupteurs_) talvo::CocherChoix(b, Champ(fiche_, champ) == "1" ? 1 : 0);
  for (const auto& [champ, b] : choix_) talvo::CocherChoix(b, IdChoix(champ, Champ(fiche_, champ)));
  // Colorer reads the buttons and not fiche_, so it must come after the switches are set.
  Colorer();
  remplissage_ = false;
}

// Fields of fiche_ that have no control here keep their value, because only the registered keys
// are overwritten. The read-only boxes are written back as well.
void TFcfgReglesCompoEquipes::DesBoites() {
  for (const auto& [e, champ] : Boites()) fiche_[champ] = talvo::Stocke(e->text());
  for (const auto& [champ, e] : limites_) fiche_[champ] = talvo::Stocke(e->text());
  for (const auto& [champ, c] : cases_) fiche_[champ] = c->isChecked() ? "1" : "0";
  for (const auto& [champ, b] : interrupteurs_) {
    // a switch shown at neither keeps the row's value
    if (b->checkedId() >= 0) fiche_[champ] = b->checkedId() == 1 ? "1" : "0";
  }
  for (const auto& [champ, b] : choix_) fiche_[champ] = ValeurChoix(champ, b->checkedId());
}

// Turns the box of each active switch yellow, except RGSCOREACQUIS, which keeps its look. The
// style selects the box by its object name, so a group box nested inside it is not coloured too.
void TFcfgReglesCompoEquipes::Colorer() {
  for (const auto& [champ, b] : interrupteurs_) {
    if (champ == "RGSCOREACQUIS") continue;
    auto* boite = qobject_cast<QGroupBox*>(b->parent());
    if (!boite) continue;
    boite->setStyleSheet(
        b->checkedId() == 1
            ? QString("QGroupBox#%1 { background-color: yellow; }").arg(boite->objectName())
            : QString("QGroupBox#%1 { background-color: %2; }").arg(boite->objectName(), kFond));
  }
}

// Shows the order of play for the sheet code in the box. If the code is not above zero or has no
// known order, inconnu decides between the message and a blank label.
void TFcfgReglesCompoEquipes::AfficherOrdreParties(bool inconnu) {
  const int code = ExtraireEntierSur(talvo::Stocke(DBgenreFeuille->text()), 1, 0);
  const std::string ordre = code > 0 ? OrdrePartiesCode(code) : std::string();
  if (!ordre.empty())
    LBgenreFeuille->setText(VersEcran(ordre));
  else
    LBgenreFeuille->setText(inconnu ? QString::fromUtf8("Cette feuille n'existe pas") : QString());
}

// Read-only stops typing but not setText, so a computed number of points can still be shown in a
// locked box.
void TFcfgReglesCompoEquipes::VerrouillerPoints(bool verrou) {
  DBpointsRencontre->setReadOnly(verrou);
  DBpointsRencontre->setStyleSheet(verrou ? "background-color: silver;" : "background-color: white;");
}

// Gives a blank detail page. It replaces fiche_, so callers assign the row to edit after this
// call. It also resets the label and the points lock, which VersBoites leaves alone.
void TFcfgReglesCompoEquipes::InitialiserDetailRegle() {
  fiche_ = talvo::FicheRegleVierge(editeur_.Travail());
  for (const char* c :
       {"IDREGLECOMPO", "CODEORGA", "IDDIVISION", "EMETTEUR", "DESCRIPTIONREGLE", "GENREFEUILLE"})
    fiche_[c].clear();
  VersBoites();
  LBgenreFeuille->clear();
  VerrouillerPoints(false);
}

// The screen is read into fiche_ first so that text typed but not saved survives. The rule for the
// switch is then applied to fiche_, and the result is shown again.
void TFcfgReglesCompoEquipes::InterrupteurClique(const std::string& champ) {
  if (remplissage_) return;
  QButtonGroup* b = Interrupteur(champ);
  DesBoites();
  talvo::ClicInterrupteur(fiche_, champ, b->checkedId() == 1);
  VersBoites();
}

void TFcfgReglesCompoEquipes::BTNfeuilleClick() {
  QMenu PopupMenuCodeFeuille(this);
  PopupMenuCodeFeuille.setObjectName("PopupMenuCodeFeuille");
  QAction* option1 = PopupMenuCodeFeuille.addAction("Feuilles nationales");
  QAction* option2 = PopupMenuCodeFeuille.addAction("Feuilles locales");
  // Opens the menu just under the button. Dismissing it returns null, which matches neither
  // option.
  QAction* a = PopupMenuCodeFeuille.exec(BTNfeuille->mapToGlobal(QPoint(0, BTNfeuille->height())));
  if (a == option1) ChoisirTypeFeuille(true);
  if (a == option2) ChoisirTypeFeuille(false);
}

// A code of 0 leaves the current sheet as it was.
void TFcfgReglesCompoEquipes::ChoisirTypeFeuille(bool nationales) {
  const int code = choisirFeuille ? choisirFeuille(nationales) : 0;
  if (code == 0) return;
  DBgenreFeuille->setText(QString::number(code));
  AfficherOrdreParties(true);
  // This call reads the boxes back into fiche_, so the new code has to be in its box before it.
  DBcomptageClick();
}

// Applies the scoring choice to fiche_ as the screen now stands, then locks the points box if
// ComptageFicheRegle asks for it through verrou.
void TFcfgReglesCompoEquipes::DBcomptageClick() {
  DesBoites();
  bool verrou = false;
  talvo::ComptageFicheRegle(d_.Messages, fiche_, verrou);
  VersBoites();
  VerrouillerPoints(verrou);
}

// ------------------------------------------------------------------ the list page's buttons

TFcfgReglesCompoEquipes::DivisionChoisie TFcfgReglesCompoEquipes::Choisir() {
  // Without a picker the default result has idDivision 0, which callers treat as a cancel.
  return choisirDivision ? choisirDivision() : DivisionChoisie{};
}

void TFcfgReglesCompoEquipes::BTNajouterFicheClick() {
  const DivisionChoisie c = Choisir();
  if (c.idDivision == 0) return;
  std::optional<talvo::FicheRegle> f = editeur_.Ajouter(c.idDivision, c.libelleEpreuve, c.libelleDivision);
  // No row from the editor means nothing to edit, so the list page stays in front.
  if (!f) return;
  MontrerPage(1);
  InitialiserDetailRegle();
  // Must follow InitialiserDetailRegle, which would otherwise overwrite the new row with a blank
  // one.
  fiche_ = *f;
  ligne_ = -1;
  VersBoites();
  MettreAJourBoutonsRegles();
}

void TFcfgReglesCompoEquipes::BTNmodifierFicheClick() {
  const int r = LigneCourante();
  // Also reached by a double click, so the test is needed even though the button is hidden on an
  // empty list.
  if (r < 0) return;
  InitialiserDetailRegle();
  ligne_ = r;
  fiche_ = talvo::FicheRegleDeLigne(editeur_.Travail(), r);
  VersBoites();
  AfficherOrdreParties(true);
  // Points are locked for scoring "0" and "1" and open for "2", the "autres cas" choice. The lock
  // is set from the stored value without running the scoring rule, so the saved points are shown
  // unchanged.
  VerrouillerPoints(Champ(fiche_, "COMPTAGE") == "0" || Champ(fiche_, "COMPTAGE") == "1");
  MontrerPage(1);
  MettreAJourBoutonsRegles();
}

// Typed values are dropped simply by blanking fiche_, since the page writes to the working table
// only through Enregistrer.
void TFcfgReglesCompoEquipes::BTNcancelClick() {
  MontrerPage(0);
  ligne_ = -1;
  InitialiserDetailRegle();
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

// Result 1 leaves the page as a cancel does. Any other failure stays on the detail page with
// fiche_ shown and ligne_ kept, so the user can correct and save again. Zero returns to the
// refilled list.
void TFcfgReglesCompoEquipes::BTNsauverFicheClick() {
  DesBoites();
  const int echec = editeur_.Enregistrer(ligne_, fiche_);
  if (echec == 1) {
    BTNcancelClick();
    return;
  }
  if (echec != 0) {
    VersBoites();
    return;
  }
  ligne_ = -1;
  MontrerPage(0);
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

// The source row is read before the picker opens. Unlike adding, the copy is made straight from
// the list without opening the detail page.
void TFcfgReglesCompoEquipes::BTNdupliquerFicheClick() {
  const int r = LigneCourante();
  if (r < 0) return;
  const DivisionChoisie c = Choisir();
  if (c.idDivision == 0) return;
  editeur_.Dupliquer(r, c.idDivision, c.libelleEpreuve, c.libelleDivision);
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

void TFcfgReglesCompoEquipes::BTNsupprimerFicheClick() {
  const int r = LigneCourante();
  if (r < 0) return;
  editeur_.Supprimer(r);
  // The row numbers held by the grid may be out of date after a deletion, so it is refilled before
  // another action can use them.
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

// Acts on the whole set of rules, so it needs no current line.
void TFcfgReglesCompoEquipes::BTNdetruireReglesServeurClick() {
  editeur_.DetruireServeur();
  RemplirGrille();
  MettreAJourBoutonsRegles();
}

// Does nothing if the window closes before the load has started, as the working table then holds
// nothing to hand over. After a failed read the rows are merged only if the user has changed
// something.
void TFcfgReglesCompoEquipes::Fusionner() {
  // rules the load could not read, and left unchanged, are not taken from the binder
  if (charge_ && (editeur_.FichierLu() || editeur_.Modifie())) editeur_.Fusionner();
}

void TFcfgReglesCompoEquipes::BTNimprimerClick() {
  // Merging comes first because the preview is built from the binder's rules, not from the working
  // table.
  Fusionner();
  if (imprimer) imprimer();
}

// Shared by the button and by reject. The dialog result is accepted in both cases.
void TFcfgReglesCompoEquipes::BTNfermerClick() {
  Fusionner();
  accept();
}
