/*
 * Runs two dialogs, a login with a choice of action and a viewer of the data tables. The login
 * dialog passes its two texts and the chosen button id to ReponseIdentificationAdmin, and leaves
 * the outcome in Tag and accepte_, because both ways out call done(0). The viewer has one grid and
 * one model for all its tabs: the tab index selects a row of kOnglets, whose member pointer leads
 * to the table given to the model. Its first showing goes through FormShow, which may load a
 * workbook before any table is displayed.
 */
#include "entry/ui/TFadministration.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/classeur.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "entry/administration.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;

namespace {

// An entry's position is its button id in RGmenu, and so the number handed to
// ReponseIdentificationAdmin. The constructor reads exactly ten entries, so its loop bound must
// follow the length of this array.
const char* const kActions[] = {"modifier les scores",
                                "simulation export (avec identification orga)",
                                "simulation export (sans identification)",
                                "saisie joueurs A",
                                "saisie joueurs X",
                                "saisie JA",
                                "vérification identifiants",
                                "arbitres verso",
                                "ouvrir base",
                                "inversersion équipe qui reçoit et équipe qui se déplace"};

// The table is held as a pointer to member, so the list can be static and name tables before any
// TDATA exists; Tables() applies it to d_.
struct Onglet {
  const char* legende;
  talvo::Table TDATA::*table;
};
// One row gives both a tab and its table. The order matters: the constructor adds the tabs in it
// and TCChange uses the tab index as an index into the same sequence.
const Onglet kOnglets[] = {
    {"joueurs", &TDATA::CDSjoueurs},
    {"inscrits", &TDATA::CDSinscrits},
    {"feuilles", &TDATA::CDSfeuilles},
    {"équipes", &TDATA::CDSequipes},
    {"joueur équipe", &TDATA::CDSjoueurEquipe},
    {"scores", &TDATA::CDSscores},
    {"cartons", &TDATA::CDScartons},
    {"arbitres", &TDATA::CDSarbitres},
    {"verso", &TDATA::CDSverso},
    {"réserves", &TDATA::CDSreserves},
    {"pap", &TDATA::CDSpap},
    {"signatures", &TDATA::CDSsignatures},
    {"signatures1", &TDATA::CDSsignatures1},
    {"rapport rencontre", &TDATA::CDSrapportRencontre},
    {"contacts", &TDATA::CDScontacts},
    {"frais", &TDATA::CDSfrais},
    {"organismes", &TDATA::CDSorganismes},
    {"règles compo", &TDATA::CDSregleCompo},
    {"parties", &TDATA::CDSpartie},
};

}  // namespace

TFidentificationAdmin::TFidentificationAdmin(talvo::FichierReglages& reglages,
                                             talvo::MessageService& messages, QWidget* parent)
    : QDialog(parent), reglages_(reglages), messages_(messages) {
  setObjectName("TFidentificationAdmin");
  setWindowTitle(" Identification Administration ");
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("login", this), 0, 0);
  Elogin = new QLineEdit(this);
  Elogin->setObjectName("Elogin");
  g->addWidget(Elogin, 0, 1);
  g->addWidget(new QLabel("mot de passe", this), 1, 0);
  Emdp = new QLineEdit(this);
  Emdp->setObjectName("Emdp");
  Emdp->setEchoMode(QLineEdit::Password);
  g->addWidget(Emdp, 1, 1);
  v->addLayout(g);
  // shown in upper case as typed
  for (QLineEdit* e : {Elogin, Emdp})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText sends the cursor to the end, so its place is kept and put back: an x typed after
      // the A of "ABC" leaves the cursor at 2, before the B. setText does not emit textEdited, so
      // this handler does not call itself.
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  auto* boite = new QGroupBox(this);
  boite->setObjectName("RGmenu");
  auto* b = new QVBoxLayout(boite);
  RGmenu = new QButtonGroup(this);
  for (int k = 0; k < 10; ++k) {
    auto* r = new QRadioButton(QString::fromUtf8(kActions[k]), boite);
    // The explicit id makes checkedId() return k; with no button checked it returns -1, which is
    // passed on as it is.
    RGmenu->addButton(r, k);
    actions.push_back(r);
    b->addWidget(r);
  }
  v->addWidget(boite);
  auto* h = new QHBoxLayout;
  BTNenvoyer = new QPushButton("envoyer", this);
  BTNenvoyer->setObjectName("BTNenvoyer");
  BTNabandonJoueurs = new QPushButton("   sortie", this);
  BTNabandonJoueurs->setObjectName("BTNabandonJoueurs");
  h->addWidget(BTNenvoyer);
  h->addWidget(BTNabandonJoueurs);
  v->addLayout(h);
  connect(BTNenvoyer, &QPushButton::clicked, this, &TFidentificationAdmin::BTNenvoyerClick);
  connect(BTNabandonJoueurs, &QPushButton::clicked, this, &TFidentificationAdmin::BTNabandonJoueursClick);
}

void TFidentificationAdmin::showEvent(QShowEvent* e) {
  // the next person at the machine types the password again
  Emdp->clear();
  accepte_ = false;
  // not centred again: a click aimed at a choice of the last showing lands on that choice
  if (place_ && !e->spontaneous()) setGeometry(QRect(*place_, size()));
  QDialog::showEvent(e);
  Elogin->setFocus();
}

void TFidentificationAdmin::hideEvent(QHideEvent* e) {
  // A spontaneous hide comes from the window system, for instance on minimising, and leaves the
  // remembered place alone. geometry() and setGeometry() both leave out the frame, so the window
  // does not drift by the height of its title bar from one showing to the next.
  if (!e->spontaneous()) place_ = geometry().topLeft();
  QDialog::hideEvent(e);
}

void TFidentificationAdmin::BTNenvoyerClick() {
  // An empty result means refusal: only the password is cleared, the login and the chosen action
  // stay for the next try.
  const std::optional<int> action = ReponseIdentificationAdmin(messages_, reglages_, Stocke(Elogin->text()),
                                                               Stocke(Emdp->text()), RGmenu->checkedId());
  if (!action) {  // told; another try
    Emdp->clear();
    Emdp->setFocus();
    return;
  }
  accepte_ = true;
  Tag = *action;
  done(0);
}

// reject() leads here too, so Escape and the window's close button also leave Tag at -1.
void TFidentificationAdmin::BTNabandonJoueursClick() {
  Tag = -1;
  accepte_ = false;
  done(0);
}

TFverification::TFverification(TDATA& d, QWidget* parent)
    : QDialog(parent), d_(d), modele_(new ModeleTable(this)) {
  setObjectName("TFverification");
  setWindowTitle(QString::fromUtf8("  Vérification"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNinserer = new QToolButton(this);
  BTNinserer->setObjectName("BTNinserer");
  BTNinserer->setText("+");
  BTNinserer->setToolTip(QString::fromUtf8("Insérer un enregistrement"));
  BTNsupprimer = new QToolButton(this);
  BTNsupprimer->setObjectName("BTNsupprimer");
  BTNsupprimer->setText("-");
  BTNsupprimer->setToolTip("Supprimer l'enregistrement");
  barre->addWidget(BTNinserer);
  barre->addWidget(BTNsupprimer);
  v->addWidget(barre);
  TC = new QTabBar(this);
  TC->setObjectName("TC");
  for (const Onglet& o : kOnglets) TC->addTab(QString::fromUtf8(o.legende));
  v->addWidget(TC);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  grille->setModel(modele_);
  v->addWidget(grille, 1);
  // Connected once the tabs exist: adding the first tab to an empty QTabBar makes it current and
  // emits currentChanged, which would call TCChange during construction.
  connect(TC, &QTabBar::currentChanged, this, &TFverification::TCChange);
  connect(BTNinserer, &QToolButton::clicked, modele_, &ModeleTable::AjouterLigne);
  connect(BTNsupprimer, &QToolButton::clicked, this, [this] {
    // The row is -1 when the grid has no current cell.
    modele_->SupprimerLigne(grille->currentIndex().isValid() ? grille->currentIndex().row() : -1);
  });
  setWindowState(Qt::WindowMaximized);
}

std::vector<talvo::Table*> TFverification::Tables() const {
  std::vector<talvo::Table*> t;
  for (const Onglet& o : kOnglets) t.push_back(&(d_.*o.table));
  return t;
}

// Only the first showing runs FormShow; later ones keep the tab and the table that were displayed.
void TFverification::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!montre_) FormShow();
  montre_ = true;
}

void TFverification::FormShow() {
  // A file is asked for only when Tag is 1, its default, and no workbook path is set; otherwise
  // the tables are shown as they stand in d_.
  if (Tag == 1 && d_.CheminClasseur.empty()) {
    const auto f =
        d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, " Recherche d'un fichier de sauvegarde",
                                   d_.Racine, "Fichier de sauvegarde TALVO (*.zvq)|*.zvq");
    if (!f) {  // the viewer stays without data
      // This flag makes TCChange return early, so clicking on tabs leaves the model without a
      // table.
      sansDonnees_ = true;
      modele_->Definir(nullptr);
      return;
    }
    // The path is stored first, since ChargerClasseur receives nothing but d_.
    d_.CheminClasseur = *f;
    ChargerClasseur(d_);
  }
  // Filters are lifted so that the grid is not limited to the rows the entry windows had selected.
  // This acts on the tables of d_ themselves, not on copies; inactive tables are passed over.
  for (talvo::Table* t : Tables())
    if (t->Active()) t->SetFiltered(false);
  // setCurrentIndex emits nothing when tab 0 is already current, as on a first showing, hence the
  // direct call to TCChange after it.
  TC->setCurrentIndex(0);
  TCChange(0);
}

void TFverification::TCChange(int onglet) {
  const auto t = Tables();
  if (sansDonnees_) return;
  // An index outside the list, such as the -1 QTabBar uses for no current tab, detaches the model
  // instead of reading past the end.
  modele_->Definir(onglet >= 0 && onglet < int(t.size()) ? t[size_t(onglet)] : nullptr);
}
