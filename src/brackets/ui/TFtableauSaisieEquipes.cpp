/*
 * Collects one team (club, captain, up to ten players) and adds it to the table once the entry has
 * been checked. The widgets hold the state between events: Saisie reads them into a
 * SaisieEquipeTableau, a rule function works on that structure, and Afficher writes it back, a
 * round that Operer wraps. Searches by button, name or licence number find a licence or an
 * unlicensed player first and then go through Operer to fill the row, with row -1 standing for the
 * captain. InitialiserSaisieEquipe sets the starting state and keeps a copy of the blank rows,
 * against which closing the window looks for typed players.
 */
#include "brackets/ui/TFtableauSaisieEquipes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bases/ui/TFbaseNL.h"
#include "bases/ui/TFbases.h"
#include "bases/ui/TFclubs.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/ui/LignesJoueurs.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"
#include "server/services_serveur.h"

using namespace talvo::tableaux;

namespace {

QLineEdit* Champ(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(nom);
  // Push buttons in a QDialog are autoDefault, so Enter typed in a field could press one; here
  // Enter is kept for the fields' own searches.
  b->setAutoDefault(false);
  return b;
}

std::string S(const QLineEdit* e) { return talvo::Stocke(e->text()); }
void Ecrire(QLineEdit* e, const std::string& s) { e->setText(talvo::VersEcran(s)); }

}  // namespace

// zuno_ is given recherche_, so recherche_ has to be declared before it in the class. The one
// zuno_ dialog is reused for every search by name, which is why RechercherNom resets it each time.
TFtableauSaisieEquipes::TFtableauSaisieEquipes(TDATA& d, Tableau& t, talvo::ServicesServeur& serveur,
                                               QWidget* parent)
    : QDialog(parent),
      d_(d),
      t_(t),
      serveur_(serveur),
      recherche_(serveur),
      zuno_(new TFsaisieZuno(d, recherche_, this)) {
  setObjectName("TFtableauSaisieEquipes");
  setWindowTitle(QString::fromUtf8("Saisie des équipes"));
  // The form has ten rows, so the table's number of players is held between 0 and 10: 12 gives 10,
  // and -1 gives 0.
  NbLignesJoueurs = std::clamp(t.p.NB_JOUEURS_EQUIPE, 0, 10);
  auto* principal = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNbases = talvo::BoutonOutil(this, "BTNbases", "Bases", "Téléchargement, mise à jour des bases");
  BTNsauvegardeJoueurs = talvo::BoutonOutil(this, "BTNsauvegardeJoueurs", "Sauvegarde", "");
  BTNabandonJoueurs = talvo::BoutonOutil(this, "BTNabandonJoueurs", "Abandon", "");
  barre->addWidget(BTNbases);
  barre->addStretch();
  barre->addWidget(BTNsauvegardeJoueurs);
  barre->addWidget(BTNabandonJoueurs);
  principal->addLayout(barre);

  auto* equipe = new QGridLayout;
  auto etiquette = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  champNomClub = Champ(this, "champNomClub");
  champNumeroClub = Champ(this, "champNumeroClub");
  champNumeroEquipe = Champ(this, "champNumeroEquipe");
  champNomEntente = Champ(this, "champNomEntente");
  champNumeroEntente = Champ(this, "champNumeroEntente");
  for (QLineEdit* e : {champNomEntente, champNumeroEntente}) TeinterChampSaisie(e, false);
  champNomCapitaine = Champ(this, "champNomCapitaine");
  champPrenomCapitaine = Champ(this, "champPrenomCapitaine");
  champNumeroLicenceCapitaine = Champ(this, "champNumeroLicenceCapitaine");
  BTNclub = Bouton(this, "BTNclub", "Club");
  BTNentente = Bouton(this, "BTNentente", "si entente");
  BTNzunoCapitaine = Bouton(this, "BTNzunoCapitaine", "Cap.");
  BTNzunoCapitaine->setToolTip(
      QString::fromUtf8("clic gauche : recherche par début du nom\nclic droit : liste des joueurs du club"));
  equipe->addWidget(BTNclub, 0, 0);
  equipe->addWidget(etiquette("Nom Club ou libellé équipe"), 0, 1);
  equipe->addWidget(champNomClub, 0, 2);
  equipe->addWidget(etiquette("Numéro Club"), 0, 3);
  equipe->addWidget(champNumeroClub, 0, 4);
  equipe->addWidget(etiquette("Numéro de l'équipe dans le Club"), 0, 5);
  equipe->addWidget(champNumeroEquipe, 0, 6);
  equipe->addWidget(BTNentente, 1, 0);
  equipe->addWidget(etiquette("Nom entente"), 1, 1);
  equipe->addWidget(champNomEntente, 1, 2);
  equipe->addWidget(etiquette("N° entente"), 1, 3);
  equipe->addWidget(champNumeroEntente, 1, 4);
  equipe->addWidget(BTNzunoCapitaine, 2, 0);
  equipe->addWidget(etiquette("Capitaine : nom"), 2, 1);
  equipe->addWidget(champNomCapitaine, 2, 2);
  equipe->addWidget(etiquette("prénom"), 2, 3);
  equipe->addWidget(champPrenomCapitaine, 2, 4);
  equipe->addWidget(etiquette("licence"), 2, 5);
  equipe->addWidget(champNumeroLicenceCapitaine, 2, 6);
  principal->addLayout(equipe);

  auto* cases = new QHBoxLayout;
  CBclubsMultiples = new QCheckBox(QString::fromUtf8("Equipe composée de joueurs de plus de 2 clubs "), this);
  CBclubsMultiples->setObjectName("CBclubsMultiples");
  CBnonLicencies = new QCheckBox(QString::fromUtf8("Utiliser la base des non licenciés"), this);
  CBnonLicencies->setObjectName("CBnonLicencies");
  LBdivers = new QLabel("surclassement", this);
  LBdivers->setObjectName("LBdivers");
  LBdivers->hide();
  cases->addWidget(CBclubsMultiples);
  cases->addWidget(CBnonLicencies);
  cases->addWidget(LBdivers);
  cases->addStretch();
  principal->addLayout(cases);

  SB2 = new QScrollArea(this);
  SB2->setObjectName("SB2");
  auto* contenu = new QWidget(SB2);
  auto* grille = new QVBoxLayout(contenu);
  grille->setSpacing(2);
  enteteJoueurs = CreerEnteteJoueursSaisie(contenu);
  AppliquerEtatEntete(enteteJoueurs, true);
  grille->addWidget(enteteJoueurs);
  // The callbacks carry the row index k, counted from 0: search button, Enter in the name, Enter
  // in the licence number, click on the title, reset button. Their order has to match the one
  // LignesJoueurs expects.
  lignesJoueurs_ = new LignesJoueurs(
      lignes, contenu, grille,
      {[this](int k, Qt::MouseButton b) { BTNlancerRechercheZunoJAMouseDown(k, b); },
       [this](int k) { champNomJKeyDown(k); }, [this](int k) { champNumeroLicenceJKeyDown(k); },
       [this](int k) { TitreClick(k); }, [this](int k) { BTNinitialiserJoueurClick(k); }});
  // Runs after LignesJoueurs is built, because each check box is made a child of its row's cadre.
  for (size_t k = 0; k < 10; ++k) {
    auto* divers = new QCheckBox("surclassement", lignes[k].cadre);
    divers->setObjectName("CBdivers");
    divers->hide();
    CBdivers[k] = divers;
  }
  grille->addStretch();
  SB2->setWidget(contenu);
  SB2->setWidgetResizable(true);
  principal->addWidget(SB2, 1);
  resize(1300, 620);

  connect(BTNsauvegardeJoueurs, &QToolButton::clicked, this,
          &TFtableauSaisieEquipes::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QToolButton::clicked, this, &TFtableauSaisieEquipes::BTNabandonJoueursClick);
  connect(BTNbases, &QToolButton::clicked, this, &TFtableauSaisieEquipes::BTNbasesClick);
  connect(BTNclub, &QPushButton::clicked, this, &TFtableauSaisieEquipes::BTNclubClick);
  connect(BTNentente, &QPushButton::clicked, this, &TFtableauSaisieEquipes::BTNententeClick);
  connect(CBclubsMultiples, &QCheckBox::clicked, this, &TFtableauSaisieEquipes::CBclubsMultiplesClick);
  connect(CBnonLicencies, &QCheckBox::clicked, this, &TFtableauSaisieEquipes::CBnonLicenciesClick);
  // The filter swallows mouse presses on this button, so clicked does not come from the mouse. The
  // connection below serves the keyboard, which counts as a left click.
  BTNzunoCapitaine->installEventFilter(this);
  connect(BTNzunoCapitaine, &QPushButton::clicked, this,
          [this] { BTNzunoCapitaineMouseDown(Qt::LeftButton); });
  connect(champNomCapitaine, &QLineEdit::returnPressed, this,
          &TFtableauSaisieEquipes::champNomCapitaineKeyDown);
  connect(champNumeroLicenceCapitaine, &QLineEdit::returnPressed, this,
          &TFtableauSaisieEquipes::champNumeroLicenceCapitaineKeyDown);

  // BaseChoisie starts at -1, so closing the list without a choice gives an index that is no club.
  // The functions that follow open their dialogs modally and can be reassigned.
  choisirClub = [this] {
    TFclubs clubs(d_, this);
    clubs.BaseChoisie = -1;
    clubs.exec();
    return clubs.BaseChoisie;
  };
  montrerZuno = [](TFsaisieZuno& z) { z.exec(); };
  montrerZunoDroit = [](TFsaisieZunoDroit& z) { z.exec(); };
  montrerBaseNL = [](TFbaseNL& b) { b.exec(); };
  montrerBases = [](QDialog& b) { return b.exec(); };
  // Échap and the frame's cross abandon, asking first when typed players would be lost
  talvo::FermerPar(*this, [this] {
    // Only the player rows are compared with the blank ones, so a club or captain typed alone does
    // not count as a change here.
    if (AbandonnerSaisieJoueurs(d_, JoueursModifies(cadresVides_, Saisie().Cadres))) BTNabandonJoueursClick();
  });
  // Comes last because it uses the rows, check boxes and scroll area made above, and because the
  // closing test needs cadresVides_ to be filled.
  InitialiserSaisieEquipe();
}

TFtableauSaisieEquipes::~TFtableauSaisieEquipes() = default;

// Each showing starts a new entry, so club, captain or player values put in the fields before
// exec() do not survive.
void TFtableauSaisieEquipes::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  InitialiserSaisieEquipe();
}

void TFtableauSaisieEquipes::keyPressEvent(QKeyEvent* e) {
  // Enter does only what its field does (Échap abandons, as the dialog's filter has it)
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// A QPushButton's clicked signal does not report the right button, so the press is caught here.
// Double clicks are taken as well, since the second press of a quick pair arrives as one.
// Returning true keeps the button from handling the press too, which would start a second search.
bool TFtableauSaisieEquipes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
    if (o == BTNzunoCapitaine) {
      BTNzunoCapitaineMouseDown(b);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFtableauSaisieEquipes::InitialiserSaisieEquipe() {
  for (QCheckBox* c : {CBclubsMultiples, CBnonLicencies}) c->setChecked(false);
  // Set by hand because the check boxes are connected through clicked, which setChecked does not
  // emit. For the same reason unticking them here does not call this method again.
  rechercheLicencies_ = 1;
  for (QWidget* w : std::initializer_list<QWidget*>{BTNclub, champNumeroClub, BTNzunoCapitaine})
    w->setEnabled(true);
  for (QLineEdit* e : {champNomClub, champNumeroClub, champNumeroEquipe, champNomCapitaine,
                       champPrenomCapitaine, champNumeroLicenceCapitaine})
    e->clear();
  BTNsauvegardeJoueurs->setToolTip(QString::fromUtf8("Sauvegarde\npuis fermeture de la fenêtre"));
  BTNabandonJoueurs->setToolTip(QString::fromUtf8("Fermeture de la fenêtre\nsans sauvegarde"));
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  // All ten rows are reset, also the hidden ones, so nothing stays behind in them. With
  // NbLignesJoueurs at 4, rows 0 to 3 are shown and 4 to 9 are cleared and hidden. LettreJoueur
  // counts players from 1, hence k + 1.
  for (int k = 0; k < 10; ++k) {
    const LigneJoueurSaisie& l = lignes[static_cast<size_t>(k)];
    l.cadre->setVisible(k < NbLignesJoueurs);
    l.lettre->setEnabled(true);
    lignesJoueurs_->Vider(k, LettreJoueur(0, k + 1, code), true);
    AppliquerEtatLigne(l, true, false);
    CBdivers[static_cast<size_t>(k)]->setChecked(false);
    CBdivers[static_cast<size_t>(k)]->hide();
  }
  LBdivers->hide();
  // With a match identifier above 0 the typing starts at the first player's name; otherwise it
  // starts at the club's name.
  const bool serveur = d_.FeuilleCourante.IDrencontre > 0;
  for (QLineEdit* e : {champNomClub, champNumeroClub}) TeinterChampSaisie(e, !serveur);
  (serveur ? lignes[0].nom : champNomClub)->setFocus();
  SB2->horizontalScrollBar()->setValue(0);
  // Must stay after the loop that empties the rows: this copy is what the closing test takes as
  // "nothing typed".
  lignesJoueurs_->Lire(cadresVides_);
}

// Text goes through Stocke into the program's stored form. The kind of search comes from
// rechercheLicencies_, not from the check box, and NbLignesJoueurs tells the checks how many rows
// are in use.
SaisieEquipeTableau TFtableauSaisieEquipes::Saisie() const {
  SaisieEquipeTableau s;
  s.NomClub = S(champNomClub);
  s.NumeroClub = S(champNumeroClub);
  s.NumeroEquipe = S(champNumeroEquipe);
  s.NomEntente = S(champNomEntente);
  s.NumeroEntente = S(champNumeroEntente);
  s.NomCapitaine = S(champNomCapitaine);
  s.PrenomCapitaine = S(champPrenomCapitaine);
  s.NumeroLicenceCapitaine = S(champNumeroLicenceCapitaine);
  s.ClubsMultiples = CBclubsMultiples->isChecked();
  s.RechercheLicencies = rechercheLicencies_;
  s.NbLignesJoueurs = NbLignesJoueurs;
  lignesJoueurs_->Lire(s.Cadres);
  return s;
}

// Writes back the text fields and player rows only. A change a rule function makes to
// ClubsMultiples, RechercheLicencies or NbLignesJoueurs is dropped, as those stay with the widgets
// and members.
void TFtableauSaisieEquipes::Afficher(const SaisieEquipeTableau& s) {
  Ecrire(champNomClub, s.NomClub);
  Ecrire(champNumeroClub, s.NumeroClub);
  Ecrire(champNumeroEquipe, s.NumeroEquipe);
  Ecrire(champNomEntente, s.NomEntente);
  Ecrire(champNumeroEntente, s.NumeroEntente);
  Ecrire(champNomCapitaine, s.NomCapitaine);
  Ecrire(champPrenomCapitaine, s.PrenomCapitaine);
  Ecrire(champNumeroLicenceCapitaine, s.NumeroLicenceCapitaine);
  lignesJoueurs_->Afficher(s.Cadres);
}

// op sees the fields as they are at the time of the call. A search therefore calls this after its
// dialog has closed, and op must not change the widgets itself, since Afficher writes over them.
void TFtableauSaisieEquipes::Operer(const std::function<void(SaisieEquipeTableau&)>& op) {
  SaisieEquipeTableau s = Saisie();
  op(s);
  Afficher(s);
}

ContexteRecherche TFtableauSaisieEquipes::Recherche() { return ContexteRecherche(serveur_); }

void TFtableauSaisieEquipes::BTNbasesClick() {
  TFbases bases(d_, Recherche(), this);
  montrerBases(bases);
  // The list is rebuilt whatever the dialog returned, as bases may have changed while it was open.
  ConstruireListeBases(d_);
}

void TFtableauSaisieEquipes::BTNsauvegardeJoueursClick() {
  Tag = 0;
  SaisieEquipeTableau s = Saisie();
  const bool ok = VerifierSaisieEquipeTableau(d_, s, SansValidationDates);
  // Shown before the result is tested, so what the check changed in s is visible even when the
  // entry is refused and the dialog stays open.
  Afficher(s);
  if (!ok) return;
  // Set before AjouterEquipe so that the table already has the kind of search when the team
  // arrives.
  t_.RechercheLicencies = rechercheLicencies_;
  IdEquipe = t_.AjouterEquipe(EquipeDeLaSaisie(s));
  Tag = 1;
  done(1);
}

void TFtableauSaisieEquipes::BTNabandonJoueursClick() {
  Tag = 0;
  done(0);
}

void TFtableauSaisieEquipes::BTNclubClick() {
  // A team drawn from several clubs has no single club to choose, so the button does nothing while
  // the box is ticked.
  if (CBclubsMultiples->isChecked()) return;
  if (rechercheLicencies_ == 0) {
    if (!PeutChoisirClubNonLicencie(d_)) return;
    TFbaseNL b(d_, this);
    // Tag goes in as 0 and comes back as the choice, which ClubNonLicencieTableau receives as it
    // stands.
    b.Tag = 0;
    montrerBaseNL(b);
    Operer([&](SaisieEquipeTableau& s) { ClubNonLicencieTableau(d_, s, b.Tag); });
    return;
  }
  const int i = choisirClub();
  bool pris = false;
  // The index may be -1 after a closed list; ChoisirClubTableau decides, and the focus moves to
  // the team number only when it reports the club as taken.
  Operer([&](SaisieEquipeTableau& s) { pris = ChoisirClubTableau(d_, s, i, false); });
  if (pris) champNumeroEquipe->setFocus();
}

void TFtableauSaisieEquipes::BTNententeClick() {
  if (CBclubsMultiples->isChecked()) return;
  const int i = choisirClub();
  // The last argument is what sets this apart from the club button: true asks ChoisirClubTableau
  // for the entente, false for the club.
  Operer([&](SaisieEquipeTableau& s) { ChoisirClubTableau(d_, s, i, true); });
}

void TFtableauSaisieEquipes::CBclubsMultiplesClick() {
  // Unticking starts the whole entry again, so players already typed are cleared along with the
  // club and the captain.
  if (!CBclubsMultiples->isChecked()) {
    InitialiserSaisieEquipe();
    return;
  }
  Operer([&](SaisieEquipeTableau& s) { CocherClubsMultiplesTableau(d_, s); });
  for (QLineEdit* e : {champNomClub, champNumeroClub}) TeinterChampSaisie(e, true);
}

void TFtableauSaisieEquipes::CBnonLicenciesClick() {
  rechercheLicencies_ = CBnonLicencies->isChecked() ? 0 : 1;
}

std::string TFtableauSaisieEquipes::RechercherBouton(const std::string& clubs, Qt::MouseButton bouton,
                                                     bool& montre) {
  return LicenceParBoutonRecherche(d_, this, *zuno_, clubs, bouton, CBclubsMultiples->isChecked(),
                                   montrerZuno, montrerZunoDroit, montre);
}

// LicenceChoisie is emptied first because zuno_ is reused: otherwise closing the dialog without a
// choice would return the licence of the previous search. The name is trimmed and put in capitals
// before it becomes the search text.
std::string TFtableauSaisieEquipes::RechercherNom(const std::string& clubs, const std::string& nom) {
  zuno_->ClubsRecherche = clubs;
  zuno_->LicenceChoisie.clear();
  Ecrire(zuno_->champNomZuno, Majuscules(Rogner(nom)));
  zuno_->Tag = 1;
  montrerZuno(*zuno_);
  return zuno_->LicenceChoisie;
}

// Tag carries the club number in and the chosen player's identifier out; the caller acts only on a
// value above 0.
int TFtableauSaisieEquipes::ChoisirNonLicencie(int club) {
  TFbaseNL b(d_, this);
  b.Tag = club;
  montrerBaseNL(b);
  return b.Tag;
}

// Common path of the search buttons, for the captain (ligne -1) and the players (0 to 9).
// Unlicensed players are looked up through their club, and a club of 0 ends the search; licensed
// ones need the club list from PreparerRechercheTableau. Both branches write through Operer after
// the choice, so s serves only to prepare the search.
void TFtableauSaisieEquipes::RechercheBouton(int ligne, Qt::MouseButton bouton) {
  if (ligne >= 10) return;
  const SaisieEquipeTableau s = Saisie();
  if (rechercheLicencies_ == 0) {
    const int club = ClubRechercheNonLicencies(d_, s);
    if (club == 0) return;
    const int id = ChoisirNonLicencie(club);
    if (id > 0) Operer([&](SaisieEquipeTableau& x) { NonLicencieChoisiTableau(d_, x, ligne, id); });
    return;
  }
  std::string clubs;
  if (!PreparerRechercheTableau(d_, s, ligne >= 0, nullptr, clubs)) return;
  bool montre = false;
  const std::string licence = RechercherBouton(clubs, bouton, montre);
  // montre stays false when no search took place, and the row is then left alone rather than
  // filled from an empty licence.
  if (montre)
    Operer([&](SaisieEquipeTableau& x) { LicenceChoisieTableau(d_, x, ligne, licence, false, Recherche()); });
}

void TFtableauSaisieEquipes::BTNzunoCapitaineMouseDown(Qt::MouseButton bouton) {
  RechercheBouton(-1, bouton);
}

void TFtableauSaisieEquipes::BTNlancerRechercheZunoJAMouseDown(int k, Qt::MouseButton bouton) {
  if (k >= 0 && k < 10) RechercheBouton(k, bouton);
}

void TFtableauSaisieEquipes::FocaliserLigne(int k, bool licence) {
  // Rows past the number of players are hidden and cannot take the focus. With 4 players, Enter on
  // row 3 asks for row 4 and the focus stays where it is.
  if (k < 0 || k >= 10 || k >= NbLignesJoueurs) return;
  QLineEdit* e = licence ? lignes[static_cast<size_t>(k)].licence : lignes[static_cast<size_t>(k)].nom;
  e->setFocus();
  SB2->ensureWidgetVisible(e);
}

void TFtableauSaisieEquipes::champNomCapitaineKeyDown() {
  const SaisieEquipeTableau s = Saisie();
  std::string clubs;
  // The captain's name is passed for checking along with the clubs; a refusal ends here, before
  // the search dialog opens.
  if (!PreparerRechercheTableau(d_, s, false, &s.NomCapitaine, clubs)) return;
  const std::string licence = RechercherNom(clubs, s.NomCapitaine);
  Operer([&](SaisieEquipeTableau& x) { LicenceChoisieTableau(d_, x, -1, licence, true, Recherche()); });
}

void TFtableauSaisieEquipes::champNumeroLicenceCapitaineKeyDown() {
  bool trouve = false;
  Operer([&](SaisieEquipeTableau& x) { trouve = EntreeLicenceTableau(d_, x, -1, Recherche()); });
  // A captain's licence that is found leads on to the first player's licence field, so a team can
  // be entered by numbers alone.
  if (trouve) FocaliserLigne(0, true);
}

void TFtableauSaisieEquipes::champNomJKeyDown(int k) {
  if (k < 0 || k >= 10) return;
  const SaisieEquipeTableau s = Saisie();
  std::string clubs;
  if (!PreparerRechercheTableau(d_, s, true, &s.Cadres[static_cast<size_t>(k)].Nom, clubs)) return;
  const std::string licence = RechercherNom(clubs, s.Cadres[static_cast<size_t>(k)].Nom);
  Operer([&](SaisieEquipeTableau& x) { LicenceChoisieTableau(d_, x, k, licence, true, Recherche()); });
  // The focus moves to the next row's name whether or not a licence was chosen; after the last row
  // FocaliserLigne does nothing.
  FocaliserLigne(k + 1, false);
}

void TFtableauSaisieEquipes::champNumeroLicenceJKeyDown(int k) {
  if (k < 0 || k >= 10) return;
  bool trouve = false;
  Operer([&](SaisieEquipeTableau& x) { trouve = EntreeLicenceTableau(d_, x, k, Recherche()); });
  // Unlike the search by name, this moves on only when the licence was found, so a wrong number
  // can be corrected in place.
  if (trouve) FocaliserLigne(k + 1, true);
}

// Makes a player the captain by copying name, first name and licence from the row; the row itself
// keeps its values.
void TFtableauSaisieEquipes::TitreClick(int k) {
  if (k < 0 || k >= 10) return;
  const LigneJoueurSaisie& l = lignes[static_cast<size_t>(k)];
  champNomCapitaine->setText(l.nom->text());
  champPrenomCapitaine->setText(l.prenom->text());
  champNumeroLicenceCapitaine->setText(l.licence->text());
}

void TFtableauSaisieEquipes::BTNinitialiserJoueurClick(int k) {
  if (k < 0 || k >= 10) return;
  // Empties one row and gives it back the letter of its position, built with the same arguments as
  // in InitialiserSaisieEquipe; the other rows keep their players.
  lignesJoueurs_->Vider(k, LettreJoueur(0, k + 1, d_.FeuilleCourante.GENREFEUILLE));
}
