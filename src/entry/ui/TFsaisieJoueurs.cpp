/*
 * Runs the window where one team of the current sheet is entered: club, entente, captain, forfeit
 * and up to ten player rows. PreparerSaisieJoueurs comes first: it fills the boxes from TDATA and
 * keeps a snapshot of the rows to detect later changes. Look-ups and choices then go through
 * Operer, which reads the boxes into a SaisieEquipe, lets the entry logic change it, writes it
 * back and moves the focus. Between operations saisie_ holds what no box shows, such as erased
 * rows. The sheet's VORK selects licensed or non-licensed searches. Saving hands the same
 * structure to the entry logic and closes only on success.
 */
#include "entry/ui/TFsaisieJoueurs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "bases/ui/TFbaseNL.h"
#include "bases/ui/TFbases.h"
#include "bases/ui/TFclubs.h"
#include "bases/ui/TFsaisieJoueursExcel.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/fichiers_annexes.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/ui/champ_nom.h"
#include "entry/bases_equipe.h"
#include "entry/compo_regle.h"
#include "entry/equipes_types.h"
#include "entry/import_excel_equipe.h"
#include "entry/ui/LigneJoueurSaisie.h"
#include "entry/ui/LignesJoueurs.h"
#include "entry/ui/TFconfigurationEquipe.h"
#include "entry/ui/TFequipeType.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

namespace {

QString Q(const std::string& s) { return talvo::VersEcran(s); }
// A text of the program for the screen: "\r" ends a line.
QString Ecran(const char* utf8) {
  QString t = QString::fromUtf8(utf8);
  // The pair goes first: replacing a lone "\r" before it would turn "a\r\nb" into two line ends
  // instead of one.
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}
std::string S(const QLineEdit* e) { return talvo::Stocke(e->text()); }
void Ecrire(QLineEdit* e, const std::string& s) { e->setText(Q(s)); }

QLineEdit* Champ(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(nom);
  b->setAutoDefault(false);  // Enter in a field presses no button
  return b;
}

QToolButton* Outil(QWidget* parent, const char* nom, const char* texte, const char* bulle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(Ecran(texte));
  b->setToolTip(Ecran(bulle));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

void Teinter(QLineEdit* e, bool editable) { TeinterChampSaisie(e, editable); }

bool NaissanceEditable(int code) { return Traits(code).dateNaissance; }

}  // namespace

// this->recherche is the window's own copy; the bare name would be the constructor's parameter,
// which belongs to the caller.
TFsaisieJoueurs::TFsaisieJoueurs(TDATA& d, const ContexteRecherche& recherche, QWidget* parent)
    : QDialog(parent), recherche(recherche), d_(d), zuno_(new TFsaisieZuno(d, this->recherche, this)) {
  setObjectName("TFsaisieJoueurs");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);

  auto* barre = new QHBoxLayout;
  BTNbases = Outil(this, "BTNbases", "Bases", "Téléchargement, mise à jour des bases");
  BTNequipeType = Outil(this, "BTNequipeType", "Equipe type", "Charger une équipe type");
  BTNexcel = Outil(this, "BTNexcel", "Excel",
                   "Saisie à partir d'un fichier Excel\r\nAttention à la structure du fichier\r\n1 - cas "
                   "compétition avec licenciés\r\n2 - cas compétition non licenciés");
  BTNsauvegardeJoueurs =
      Outil(this, "BTNsauvegardeJoueurs", "Sauvegarde", "Sauvegarde\rpuis fermeture de la fenêtre");
  BTNabandonJoueurs = Outil(this, "BTNabandonJoueurs", "Abandon", "Fermeture de la fenêtre\rsans sauvegarde");
  for (QToolButton* b : {BTNbases, BTNequipeType, BTNexcel}) barre->addWidget(b);
  barre->addStretch();
  barre->addWidget(BTNsauvegardeJoueurs);
  barre->addWidget(BTNabandonJoueurs);
  principal->addLayout(barre);

  auto* equipe = new QGridLayout;
  auto etiquette = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  champNumeroClub = ::Champ(this, "champNumeroClub");
  champNomClub = ::Champ(this, "champNomClub");
  champNumeroEntente = ::Champ(this, "champNumeroEntente");
  champNomEntente = ::Champ(this, "champNomEntente");
  champNumeroEquipe = ::Champ(this, "champNumeroEquipe");
  champLibelleEquipe = ::Champ(this, "champLibelleEquipe");
  champNomCapitaine = ::Champ(this, "champNomCapitaine");
  champPrenomCapitaine = ::Champ(this, "champPrenomCapitaine");
  champNumeroLicenceCapitaine = ::Champ(this, "champNumeroLicenceCapitaine");
  // The text stays empty here because it depends on the side: PreparerSaisieJoueurs sets "Equipe
  // A" or "Equipe X".
  BTNclub = Bouton(this, "BTNclub", {});
  BTNentente = Bouton(this, "BTNentente", "si entente");
  BTNaideLibelle = Bouton(this, "BTNaideLibelle", "?");
  BTNaideLibelle->setToolTip(Ecran("information libellé"));
  BTNzunoCapitaine = Bouton(this, "BTNzunoCapitaine", "Cap.");
  equipe->addWidget(BTNclub, 0, 0);
  LBnumeroClub = etiquette("N° Club");
  LBnumeroEntente = etiquette("N° entente");
  LBlicenceCapitaine = etiquette("licence");
  equipe->addWidget(LBnumeroClub, 0, 1);
  equipe->addWidget(champNumeroClub, 0, 2);
  equipe->addWidget(etiquette("Nom Club"), 0, 3);
  equipe->addWidget(champNomClub, 0, 4);
  equipe->addWidget(BTNentente, 1, 0);
  equipe->addWidget(LBnumeroEntente, 1, 1);
  equipe->addWidget(champNumeroEntente, 1, 2);
  equipe->addWidget(etiquette("Nom entente"), 1, 3);
  equipe->addWidget(champNomEntente, 1, 4);
  equipe->addWidget(etiquette("N° équipe"), 2, 1);
  equipe->addWidget(champNumeroEquipe, 2, 2);
  equipe->addWidget(etiquette("Libellé"), 2, 3);
  equipe->addWidget(champLibelleEquipe, 2, 4);
  equipe->addWidget(BTNaideLibelle, 2, 5);
  equipe->addWidget(BTNzunoCapitaine, 3, 0);
  equipe->addWidget(etiquette("Capitaine : nom"), 3, 1);
  equipe->addWidget(champNomCapitaine, 3, 2);
  equipe->addWidget(etiquette("prénom"), 3, 3);
  equipe->addWidget(champPrenomCapitaine, 3, 4);
  equipe->addWidget(LBlicenceCapitaine, 3, 5);
  equipe->addWidget(champNumeroLicenceCapitaine, 3, 6);
  principal->addLayout(equipe);

  auto* cases = new QHBoxLayout;
  cases->addWidget(etiquette("Cette équipe reçoit : "));
  rbOui = new QRadioButton("oui", this);
  rbOui->setObjectName("rbOui");
  rbNon = new QRadioButton("non", this);
  rbNon->setObjectName("rbNon");
  cases->addWidget(rbOui);
  cases->addWidget(rbNon);
  CBforfait = new QCheckBox(QString::fromUtf8("  équipe forfait"), this);
  CBforfait->setObjectName("CBforfait");
  CBexempt = new QCheckBox(QString::fromUtf8("  équipe exempte"), this);
  CBexempt->setObjectName("CBexempt");
  CBclubsMultiples = new QCheckBox(QString::fromUtf8("Equipe composée de joueurs de plus de 2 clubs "), this);
  CBclubsMultiples->setObjectName("CBclubsMultiples");
  cases->addWidget(CBforfait);
  cases->addWidget(CBexempt);
  cases->addWidget(CBclubsMultiples);
  GBregle = new QGroupBox(QString::fromUtf8("Règle de composition d'équipe"), this);
  BTNlireRegle = Bouton(GBregle, "BTNlireRegle", "?");
  (new QHBoxLayout(GBregle))->addWidget(BTNlireRegle);
  cases->addWidget(GBregle);
  cases->addStretch();
  principal->addLayout(cases);

  SBjoueurs = new QScrollArea(this);
  SBjoueurs->setObjectName("SBjoueurs");
  auto* contenu = new QWidget(SBjoueurs);
  auto* grille = new QVBoxLayout(contenu);
  grille->setSpacing(2);
  enteteJoueurs = CreerEnteteJoueursSaisie(contenu);
  grille->addWidget(enteteJoueurs);
  // The callbacks are, in order: search button, Enter in the name, Enter in the licence, copy of
  // the captain, erasure. Each receives the row index k, counted from 0.
  lignesJoueurs_ =
      new LignesJoueurs(lignes, contenu, grille,
                        {[this](int k, Qt::MouseButton b) { BTNlancerRechercheZunoJAMouseDown(k, b); },
                         [this](int k) { ChercherParNom(k); }, [this](int k) { ChercherParLicence(k); },
                         [this](int k) { CopierCapitaine(k); }, [this](int k) { EffacerLigne(k); }});
  grille->addStretch();
  // each box takes no more than its field keeps, and only what the code page holds
  for (auto [champ, colonne] : {std::pair{champNumeroClub, "NUMEROCLUB"},
                                {champNomClub, "NOMCLUB"},
                                {champNumeroEntente, "NUMEROENTENTE"},
                                {champNomEntente, "NOMENTENTE"},
                                {champLibelleEquipe, "LIBELLE"},
                                {champNomCapitaine, "NOMCAPITAINE"},
                                {champPrenomCapitaine, "PRENOMCAPITAINE"},
                                {champNumeroLicenceCapitaine, "NUMEROLICENCECAPITAINE"}})
    talvo::ChampStocke(*champ, d_.Messages, d_.CDSequipes, colonne);
  // The player rows get the same kind of limits, but from the columns of another table than the
  // team's.
  for (const LigneJoueurSaisie& l : lignes) LimiterLigneJoueur(l, d_.Messages, d_.CDSjoueurEquipe);
  SBjoueurs->setWidget(contenu);
  SBjoueurs->setWidgetResizable(true);
  SBjoueurs->setMinimumHeight(120);
  principal->addWidget(SBjoueurs, 1);
  // the whole window fits a 1366 x 768 screen; the lines scroll
  resize(1300, 680);

  connect(BTNsauvegardeJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNabandonJoueursClick);
  connect(BTNbases, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNbasesClick);
  connect(BTNequipeType, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNequipeTypeClick);
  connect(BTNexcel, &QToolButton::clicked, this, &TFsaisieJoueurs::ExcelLicenciesClick);
  // the mouse is read on the press (the right button opens the editor); the keyboard still clicks
  BTNlireRegle->installEventFilter(this);
  // A mouse press is consumed by the filter and so produces no click. This connection therefore
  // serves the keyboard, and one action never runs twice. BTNzunoCapitaine below works the same
  // way.
  connect(BTNlireRegle, &QPushButton::clicked, this, [this] { AfficherRegleCompoJoueurs(d_); });
  connect(champNumeroClub, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNumeroClub);
  connect(champNomClub, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNomClub);
  connect(champNumeroEntente, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNumeroEntente);
  connect(champNumeroEquipe, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNumeroEquipe);
  connect(champNumeroLicenceCapitaine, &QLineEdit::returnPressed, this,
          &TFsaisieJoueurs::ChercherCapitaineParLicence);
  connect(champNomCapitaine, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ChercherCapitaineParNom);
  connect(BTNclub, &QPushButton::clicked, this, &TFsaisieJoueurs::BTNclubClick);
  connect(BTNentente, &QPushButton::clicked, this, &TFsaisieJoueurs::BTNententeClick);
  connect(BTNaideLibelle, &QPushButton::clicked, this, &TFsaisieJoueurs::BTNaideLibelleClick);
  BTNzunoCapitaine->installEventFilter(this);
  connect(BTNzunoCapitaine, &QPushButton::clicked, this,
          [this] { BTNzunoCapitaineMouseDown(Qt::LeftButton); });
  // Échap and the frame's cross abandon, asking first when typed players would be lost
  talvo::FermerPar(*this, [this] {
    if (AbandonnerSaisieJoueurs(d_, JoueursModifies(cadresPrepares_, LireSaisie().Cadres)))
      BTNabandonJoueursClick();
  });
  connect(CBforfait, &QCheckBox::toggled, this, &TFsaisieJoueurs::CBforfaitClick);
  // Unticking the forfeit here goes through CBforfaitClick, with its question when a stored
  // forfeit is withdrawn and its emptying of the rows.
  connect(CBexempt, &QCheckBox::toggled, this, [this](bool coche) {
    if (coche && CBforfait->isChecked()) CBforfait->setChecked(false);
  });
  connect(CBclubsMultiples, &QCheckBox::toggled, this, &TFsaisieJoueurs::CBclubsMultiplesClick);
  // The modal windows open through these function members, so the code that needs a choice does
  // not depend on exec(). choisirClub returns an index into the bases, or -1 when the list closes
  // without a choice.
  choisirClub = [this] {
    TFclubs clubs(d_, this);
    clubs.BaseChoisie = -1;
    clubs.exec();
    return clubs.BaseChoisie;
  };
  montrerZuno = [](TFsaisieZuno& z) { z.exec(); };
  montrerBaseNL = [](TFbaseNL& b) { b.exec(); };
  montrerParametresExcel = [](TFsaisieJoueursExcel& p) { p.exec(); };
  montrerZunoDroit = [](TFsaisieZunoDroit& z) { z.exec(); };
}

TFsaisieJoueurs::~TFsaisieJoueurs() = default;

void TFsaisieJoueurs::keyPressEvent(QKeyEvent* e) {
  // Enter does only what its field does (Échap abandons, as the window's filter has it)
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFsaisieJoueurs::eventFilter(QObject* o, QEvent* e) {
  // the search buttons act on the press; a double click is a second press
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
    if (o == BTNzunoCapitaine) {
      BTNzunoCapitaineMouseDown(b);
      return true;
    }
    if (o == BTNlireRegle) {
      BTNlireRegleMouseDown(b);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// The left button only shows the rule. Any other opens the editor, and the rest runs only if an
// editor was supplied and it returns true.
void TFsaisieJoueurs::BTNlireRegleMouseDown(Qt::MouseButton bouton) {
  if (bouton == Qt::LeftButton) {
    AfficherRegleCompoJoueurs(d_);
    return;
  }
  if (!ouvrirEditeurRegles || !ouvrirEditeurRegles()) return;
  // the sheet's rule as edited
  talvo::Table& regles = d_.CDSregleCompo;
  // The filter is lifted and the cursor put at the top so that Locate searches the whole table.
  // With no rule on the sheet the cursor simply stays on the first row.
  regles.SetFiltered(false);
  regles.First();
  if (d_.FeuilleCourante.IDREGLECOMPO > 0)
    regles.Locate("IDREGLECOMPO", talvo::Value(d_.FeuilleCourante.IDREGLECOMPO));
  static constexpr const char* kEditables[] = {"champNomJ",
                                               "champPrenomJ",
                                               "champNumeroLicenceJ",
                                               "validationLicenceJ",
                                               "typeJ",
                                               "champCertificat",
                                               "sexeJ",
                                               "champNationaliteJ",
                                               "champDateNaissance",
                                               "champCategJ",
                                               "champCategAdmJ",
                                               "champMutationJ",
                                               "champPointsJ",
                                               "champMensuels",
                                               "champEchelon",
                                               "champPlace",
                                               "champPointsPhase1",
                                               "champMAJ"};
  // Capped at 10, the number of rows the window has: a sheet of 6 players per team would tint rows
  // 0 to 5, one of 12 would still stop at row 9.
  const int n = std::min(10, JoueursParEquipe(d_.FeuilleCourante.GENREFEUILLE));
  for (int k = 0; k < n; ++k)
    for (const char* nom : kEditables)
      if (QLineEdit* e = lignes[static_cast<size_t>(k)].Champ(nom)) Teinter(e, true);
}

void TFsaisieJoueurs::AfficherLigne(int k, const CadreJoueur& c) { AfficherCadreLigne(lignes[k], c); }

// Empties all ten rows, hidden ones included, so no old text waits in a row that is shown later.
// Each row gets its letter again; LettreJoueur counts players from 1, hence k + 1.
void TFsaisieJoueurs::ViderLignesEtCapitaine() {
  for (int k = 0; k < 10; ++k)
    lignesJoueurs_->Vider(k, LettreJoueur(saisie_.EquipeSaisie, k + 1, d_.FeuilleCourante.GENREFEUILLE));
  champNomCapitaine->clear();
  champPrenomCapitaine->clear();
  champNumeroLicenceCapitaine->clear();
}

// Shows or hides what only the licensed entry uses, then passes the mode on to the header and the
// rows. GBregle is special: this method can hide it but never shows it, because it also needs a
// rule on the sheet, which PreparerSaisieJoueurs checks.
void TFsaisieJoueurs::AppliquerMode(bool federale) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           BTNbases, BTNequipeType, BTNexcel, GBregle, champNumeroClub, BTNentente, champNumeroEntente,
           CBclubsMultiples, champNumeroLicenceCapitaine, LBnumeroClub, LBnumeroEntente, LBlicenceCapitaine})
    if (w != GBregle || !federale) w->setVisible(federale);
  AppliquerEtatEntete(enteteJoueurs, federale);
  const bool naissance = NaissanceEditable(d_.FeuilleCourante.GENREFEUILLE);
  for (const Ligne& l : lignes) AppliquerEtatLigne(l, federale, naissance);
}

void TFsaisieJoueurs::AfficherModeLicencies() { AppliquerMode(true); }

void TFsaisieJoueurs::AfficherModeNonLicencies() {
  AppliquerMode(false);
  ChargerBaseNonLicencies(d_);
}

// Resets the window for one team and loads it from TDATA; 1 means team X and any other value team
// A. The order matters: mode, emptying, rows, then the forfeit boxes, and last the snapshot. While
// preparation_ is true, CBforfaitClick asks no question.
void TFsaisieJoueurs::PreparerSaisieJoueurs(int equipeSaisie) {
  preparation_ = true;
  Tag = 0;
  saisie_ = SaisieEquipe{};
  saisie_.EquipeSaisie = equipeSaisie == 1 ? 1 : 0;
  const int s = saisie_.EquipeSaisie;
  const typeFeuille& f = d_.FeuilleCourante;
  const bool federale = f.VORK != 1;
  if (federale)
    AfficherModeLicencies();
  else
    AfficherModeNonLicencies();
  // Held because an untick calls CBclubsMultiplesClick, which would start this whole preparation
  // again from inside itself.
  CBclubsMultiples->blockSignals(true);
  CBclubsMultiples->setChecked(false);
  CBclubsMultiples->blockSignals(false);
  ReagirClubsMultiples = true;
  GBregle->setVisible(federale && RegleCompoFeuille(d_).has_value());
  for (QWidget* w : std::initializer_list<QWidget*>{BTNclub, BTNentente, champNumeroClub, champNumeroEntente,
                                                    BTNzunoCapitaine})
    w->setEnabled(true);
  for (QLineEdit* e :
       {champNumeroClub, champNomClub, champNumeroEntente, champNomEntente, champNumeroEquipe,
        champLibelleEquipe, champNomCapitaine, champPrenomCapitaine, champNumeroLicenceCapitaine})
    e->clear();
  // Qt refuses to untick the ticked button of an auto-exclusive group. Taking rbOui out leaves
  // rbNon alone in the group, so both can be cleared before the right one is ticked further down.
  rbOui->setAutoExclusive(false);
  rbOui->setChecked(false);
  rbNon->setChecked(false);
  rbOui->setAutoExclusive(true);
  // Unticked silently: the forfeit's handler would otherwise empty the rows and the captain at
  // this point.
  for (QCheckBox* b : {CBforfait, CBexempt}) {
    b->blockSignals(true);
    b->setChecked(false);
    b->blockSignals(false);
  }
  const int n = JoueursControles(d_);
  const std::string lettre = s == 0 ? "A" : "X";
  setWindowTitle(Q(talvo::cp(" Saisie des joueurs de l'équipe ") + lettre));
  BTNclub->setText(Q("Equipe " + lettre));
  // The letter is stored in the current team itself, not just displayed, before the rest of the
  // team is read.
  d_.EquipesCourantes[s].LETTRE = lettre;
  const typeEquipe& e = d_.EquipesCourantes[s];
  Ecrire(champNumeroEquipe, std::to_string(e.NUMEROEQUIPE));
  Ecrire(champNumeroLicenceCapitaine, e.NUMEROLICENCECAPITAINE);
  MontrerNom(champNomCapitaine, e.NOMCAPITAINE);
  MontrerPrenom(champPrenomCapitaine, e.PRENOMCAPITAINE);
  for (int k = 0; k < 10; ++k) {
    lignes[k].cadre->setVisible(k < n);
    lignes[k].lettre->setEnabled(true);
    lignes[k].lettre->setText(Q(LettreJoueur(s, k + 1, f.GENREFEUILLE)));
    // Both teams share one flat array, ten places each: the third row of team X (s = 1, k = 2) is
    // entry 12.
    typeJoueur& j = d_.JoueursCourants[10 * s + k];
    // j is a reference, so the "Absent" marker is removed from the current player too, not only
    // from the screen.
    if (j.NOM == "Absent") j.NOM.clear();
    CadreJoueur c = CadreDepuisJoueur(j);
    // A missing date, or one that cannot be converted, keeps 1000 and so counts as old. The
    // transfer mark stays for 365 days: at 200 days it is shown, at 366 it is cleared.
    int jours = 1000;
    if (!j.DATEMUTATION.empty()) try {
        jours = JoursDepuisDate(j.DATEMUTATION, d_.Horloge);
      } catch (const ErreurConversion&) {
      }
    if (jours > 365) c.Mutation.clear();
    AfficherLigne(k, c);
  }
  // With no receiving club recorded yet, the team being entered is taken as the receiving one.
  const bool oui = f.LETTRECLUBRECEVANT.empty() || f.LETTRECLUBRECEVANT == lettre;
  (oui ? rbOui : rbNon)->setChecked(true);
  Ecrire(champNumeroClub, e.NUMEROCLUB);
  Ecrire(champNomClub, e.NOMCLUB);
  Ecrire(champNumeroEntente, e.NUMEROENTENTE);
  Ecrire(champNomEntente, e.NOMENTENTE);
  Ecrire(champLibelleEquipe, e.LIBELLE);
  // Kept apart from the box because the user can untick it: CBforfaitClick needs to know that the
  // sheet already held a forfeit.
  forfaitStocke_ = e.FORFAIT == 1;
  // The signal is left live on purpose of the flag: with preparation_ true, the handler empties
  // the rows and captain just loaded and asks nothing. FORFAIT 2 ticks the exempt box instead and
  // leaves them.
  if (e.FORFAIT == 1) CBforfait->setChecked(true);
  if (e.FORFAIT == 2) CBexempt->setChecked(true);
  // For a sheet tied to an IDrencontre, the club and entente boxes are set as not editable and the
  // focus goes straight to the first player's name instead of the club.
  const bool serveur = f.IDrencontre >= 1;
  for (QLineEdit* c : {champNomClub, champNumeroClub, champNomEntente, champNumeroEntente})
    Teinter(c, !serveur);
  (serveur ? lignes[0].nom : champNomClub)->setFocus();
  for (QLineEdit* c : {champLibelleEquipe, champNumeroEquipe, champNomCapitaine, champPrenomCapitaine,
                       champNumeroLicenceCapitaine})
    Teinter(c, true);
  SBjoueurs->verticalScrollBar()->setValue(0);
  SBjoueurs->horizontalScrollBar()->setValue(0);
  // Applied again after the filling, so that the non-licensed mode has the last word on what is
  // visible and on the state of the rows.
  if (!federale) AfficherModeNonLicencies();
  // Read back from the boxes rather than copied from TDATA: the display changes some texts, such
  // as the case of names, and comparing with the raw data would report changes nobody typed.
  cadresPrepares_ = LireSaisie().Cadres;
  preparation_ = false;
}

// Runs on both ticking and unticking, and either way ends with empty rows and captain. Only
// withdrawing a forfeit the sheet had stored needs a confirmation, asked once: ForfaitRetire then
// remembers the yes until the next preparation or an abandon.
void TFsaisieJoueurs::CBforfaitClick() {
  if (preparation_) {
    ViderLignesEtCapitaine();
    return;
  }
  if (!CBforfait->isChecked() && forfaitStocke_ && !saisie_.ForfaitRetire) {
    if (!d_.Messages.Confirmer(
            talvo::cp("Reprendre le forfait efface, à la sauvegarde, les joueurs de l'équipe et "
                      "tous les scores de la feuille.\rConfirmez-vous?"))) {
      // After a refusal the box is ticked again with its signal held, so this handler does not run
      // a second time and empty the rows.
      CBforfait->blockSignals(true);
      CBforfait->setChecked(true);
      CBforfait->blockSignals(false);
      return;
    }
    saisie_.ForfaitRetire = true;
  }
  ViderLignesEtCapitaine();
  if (CBforfait->isChecked()) CBexempt->setChecked(false);
}

// Unticking reloads the team from TDATA, so text typed since then is dropped. Ticking keeps the
// boxes and lets CocherClubsMultiples adapt them; ReagirClubsMultiples tells it whether the tick
// came from the user or from BTNequipeTypeClick.
void TFsaisieJoueurs::CBclubsMultiplesClick() {
  if (!CBclubsMultiples->isChecked()) {
    PreparerSaisieJoueurs(saisie_.EquipeSaisie);
    return;
  }
  Operer([this](SaisieEquipe& s) {
    CocherClubsMultiples(d_, s, ReagirClubsMultiples);
    return FocusEquipe{};
  });
  for (QLineEdit* c : {champNomClub, champNumeroClub, champNumeroEntente, champLibelleEquipe})
    Teinter(c, true);
}

// Works in two windows: the first selects a stored team, the second places its players. The
// selection travels through TDATA, not through the first window, which is already destroyed when
// it is read.
void TFsaisieJoueurs::BTNequipeTypeClick() {
  {
    TFconfigurationEquipe choix(d_, recherche, this);
    choix.Tag = 1;
    choix.exec();
  }
  const int ligne = EquipeTypeSelectionnee(d_);
  if (ligne < 0) return;
  const FicheEquipeType f = LireFicheEquipeType(d_, ligne);
  Ecrire(champNumeroClub, f.NUMEROCLUB);
  if (Rogner(f.NUMEROCLUB).empty()) {
    // Lowered just for the setChecked below, whose signal runs CBclubsMultiplesClick at once, then
    // raised again for the user's own ticks.
    ReagirClubsMultiples = false;
    const bool multiples = d_.Messages.Confirmer(talvo::cp(
        "Le n° du club est vide, est-ce une configuration de joueurs appartenant à plusieurs clubs?"));
    CBclubsMultiples->setChecked(multiples);
    ReagirClubsMultiples = true;
  }
  Ecrire(champNumeroEntente, f.NUMEROENTENTE);
  // A blank club number is accepted only for a team of several clubs; otherwise the loading stops
  // before the placement window.
  if (!CBclubsMultiples->isChecked() && Rogner(S(champNumeroClub)).empty()) {
    d_.Messages.Avertir(talvo::cp("Vous devez commencer par sélectionner le club"));
    return;
  }
  PlacementEquipeType placement;
  {
    TFequipeType type(d_, saisie_.EquipeSaisie, recherche, this);
    type.Tag = 0;
    type.exec();
    // Any Tag but 1 means the placement was not validated, and the rows stay untouched.
    if (type.Tag != 1) return;
    placement = type.Placement();
  }
  Operer([&](SaisieEquipe& s) {
    ChargerPlacementDansEquipe(d_, s, placement, recherche);
    return FocusEquipe{};
  });
}

void TFsaisieJoueurs::EffacerLigne(int k) {
  if (k < 0 || k >= 10) return;
  lignesJoueurs_->Vider(k, LettreJoueur(saisie_.EquipeSaisie, k + 1, d_.FeuilleCourante.GENREFEUILLE));
  // The empty boxes alone would not tell an erased row from one that was never filled, so the
  // erasure is noted in saisie_ and travels with every later reading.
  saisie_.LignesEffacees[k] = true;
  saisie_.JoueursAbsents[k] = 0;
}

// Starts from saisie_ and overlays the boxes, so that what has no box survives: the side, the
// erased rows, the absences and the withdrawn forfeit. A SaisieEquipe built from scratch would
// lose them before the save.
SaisieEquipe TFsaisieJoueurs::LireSaisie() {
  SaisieEquipe s = saisie_;
  s.NumeroClub = S(champNumeroClub);
  s.NomClub = S(champNomClub);
  s.NumeroEntente = S(champNumeroEntente);
  s.NomEntente = S(champNomEntente);
  s.NumeroEquipe = S(champNumeroEquipe);
  s.LibelleEquipe = S(champLibelleEquipe);
  s.NomCapitaine = NomLu(champNomCapitaine);
  s.PrenomCapitaine = NomLu(champPrenomCapitaine);
  s.NumeroLicenceCapitaine = S(champNumeroLicenceCapitaine);
  // 0 when this team receives, 1 when the other does, -1 when neither button is ticked.
  s.EquipeRecevante = rbOui->isChecked() ? 0 : rbNon->isChecked() ? 1 : -1;
  s.Forfait = CBforfait->isChecked();
  s.Exempt = CBexempt->isChecked();
  s.ClubsMultiples = CBclubsMultiples->isChecked();
  lignesJoueurs_->Lire(s.Cadres);
  return s;
}

// The counterpart of LireSaisie for texts and rows only. The radio buttons and the three check
// boxes are not written, so a value an operation gives those members is replaced by the box's
// state at the next reading.
void TFsaisieJoueurs::EcrireSaisie(const SaisieEquipe& s) {
  saisie_ = s;
  Ecrire(champNumeroClub, s.NumeroClub);
  Ecrire(champNomClub, s.NomClub);
  Ecrire(champNumeroEntente, s.NumeroEntente);
  Ecrire(champNomEntente, s.NomEntente);
  Ecrire(champNumeroEquipe, s.NumeroEquipe);
  Ecrire(champLibelleEquipe, s.LibelleEquipe);
  MontrerNom(champNomCapitaine, s.NomCapitaine);
  MontrerPrenom(champPrenomCapitaine, s.PrenomCapitaine);
  Ecrire(champNumeroLicenceCapitaine, s.NumeroLicenceCapitaine);
  lignesJoueurs_->Afficher(s.Cadres);
}

void TFsaisieJoueurs::Focaliser(const FocusEquipe& f) {
  // The row is clamped to 0..9 before the switch, since some cases index lignes with it; for other
  // fields it is ignored.
  const int k = std::clamp(f.ligne, 0, 9);
  QWidget* w = nullptr;
  switch (f.champ) {
    case ChampEquipe::Aucun:
      return;
    case ChampEquipe::NomClub:
      w = champNomClub;
      break;
    case ChampEquipe::NumeroEquipe:
      w = champNumeroEquipe;
      break;
    case ChampEquipe::LicenceCapitaine:
      w = champNumeroLicenceCapitaine;
      break;
    case ChampEquipe::NomLigne:
      w = lignes[k].nom;
      break;
    case ChampEquipe::LicenceLigne:
      w = lignes[k].licence;
      break;
  }
  w->setFocus();
  // Only boxes inside a player row live in the scroll area; the team's boxes are outside it and
  // need no scrolling.
  if (w->parentWidget() && w->parentWidget()->objectName().startsWith("cadreJoueur"))
    SBjoueurs->ensureWidgetVisible(w);
}

// The single path by which the entry logic changes the screen. op works on a copy, and
// EcrireSaisie then replaces both saisie_ and the texts, so an op must change its argument: a
// direct change to saisie_ or to a text box would be overwritten. The focus comes last, once the
// rows are filled.
void TFsaisieJoueurs::Operer(const std::function<FocusEquipe(SaisieEquipe&)>& op) {
  SaisieEquipe s = LireSaisie();
  const FocusEquipe f = op(s);
  EcrireSaisie(s);
  Focaliser(f);
}

std::string TFsaisieJoueurs::RechercherNom(const std::string& clubsRecherche, const std::string& nom) {
  zuno_->ClubsRecherche = clubsRecherche;
  // The same search window serves again and again; without this, closing it with no choice would
  // return the licence picked the time before.
  zuno_->LicenceChoisie.clear();
  Ecrire(zuno_->champNomZuno, NomLicencieAffiche(Rogner(nom)));
  zuno_->Tag = 1;
  montrerZuno(*zuno_);
  return zuno_->LicenceChoisie;
}

// montre is an output that the callers test before using the licence: when it stays false, they
// leave the row or the captain as it was.
std::string TFsaisieJoueurs::RechercherBouton(const std::string& clubsRecherche, Qt::MouseButton bouton,
                                              bool& montre) {
  return LicenceParBoutonRecherche(d_, this, *zuno_, clubsRecherche, bouton, CBclubsMultiples->isChecked(),
                                   montrerZuno, montrerZunoDroit, montre);
}

void TFsaisieJoueurs::ChercherParLicence(int k) {
  Operer([&](SaisieEquipe& s) { return EntreeLicenceLigne(d_, s, k, recherche); });
}

// Tag works in both directions: it takes the club number in, extracted from the text, and brings
// back the window's answer once it closes.
int TFsaisieJoueurs::ChoisirNonLicencie(const std::string& club, const std::string& prefixe) {
  TFbaseNL b(d_, this);
  b.Tag = ExtraireEntierSur(club, 1, 0);
  b.PrefixeNom = prefixe;
  montrerBaseNL(b);
  return b.Tag;
}

// Prepares the search on a local copy, lets the user choose, then applies the choice. The copy
// serves the search only: Operer reads the boxes afresh once the window has closed. The same
// pattern serves the search button and the captain.
void TFsaisieJoueurs::ChercherParNom(int k) {
  if (k < 0 || k >= 10) return;
  SaisieEquipe s = LireSaisie();
  std::string clubs;
  // Given the name to search for, PreparerRecherche fills clubs with the clubs to search in; a
  // refusal ends here, before any window opens.
  if (!PreparerRecherche(d_, s, &s.Cadres[k].Nom, clubs)) return;
  if (d_.FeuilleCourante.VORK == 1) {
    const int id = ChoisirNonLicencie(clubs, Majuscules(Rogner(s.Cadres[k].Nom)));
    Operer([&](SaisieEquipe& t) {
      NonLicencieChoisiLigne(d_, t, k, id, false);
      return FocusEquipe{};
    });
    return;
  }
  const std::string licence = RechercherNom(clubs, s.Cadres[k].Nom);
  Operer([&](SaisieEquipe& t) { return LicenceChoisieLigne(d_, t, k, licence, true, recherche); });
}

void TFsaisieJoueurs::BTNlancerRechercheZunoJAMouseDown(int k, Qt::MouseButton bouton) {
  if (k < 0 || k >= 10) return;
  std::string clubs;
  // No name is passed because the button searches the club as a whole, where Enter in the name box
  // starts from the typed text.
  if (!PreparerRecherche(d_, LireSaisie(), nullptr, clubs)) return;
  if (d_.FeuilleCourante.VORK == 1) {
    const int id = ChoisirNonLicencie(clubs, {});
    Operer([&](SaisieEquipe& s) {
      NonLicencieChoisiLigne(d_, s, k, id, true);
      return FocusEquipe{};
    });
    return;
  }
  bool montre = false;
  const std::string licence = RechercherBouton(clubs, bouton, montre);
  // A licence is applied only if a window was really shown; otherwise Operer is not called and
  // even the focus stays put.
  if (montre)
    Operer([&](SaisieEquipe& s) { return LicenceChoisieLigne(d_, s, k, licence, false, recherche); });
}

void TFsaisieJoueurs::ChercherCapitaineParLicence() {
  Operer([&](SaisieEquipe& s) { return EntreeLicenceCapitaine(d_, s, recherche); });
}

void TFsaisieJoueurs::ChercherCapitaineParNom() {
  SaisieEquipe s = LireSaisie();
  std::string clubs;
  if (!PreparerRecherche(d_, s, &s.NomCapitaine, clubs)) return;
  if (d_.FeuilleCourante.VORK == 1) {
    // Non-licensed players are picked by id instead of licence, starting from the trimmed name in
    // capitals.
    const int id = ChoisirNonLicencie(clubs, Majuscules(Rogner(s.NomCapitaine)));
    Operer([&](SaisieEquipe& t) {
      NonLicencieChoisiCapitaine(d_, t, id, false);
      return FocusEquipe{};
    });
    return;
  }
  const std::string licence = RechercherNom(clubs, s.NomCapitaine);
  Operer([&](SaisieEquipe& t) {
    LicenceChoisieCapitaine(d_, t, licence, true, recherche);
    return FocusEquipe{};
  });
}

void TFsaisieJoueurs::BTNzunoCapitaineMouseDown(Qt::MouseButton bouton) {
  std::string clubs;
  if (!PreparerRecherche(d_, LireSaisie(), nullptr, clubs)) return;
  if (d_.FeuilleCourante.VORK == 1) {
    const int id = ChoisirNonLicencie(clubs, {});
    Operer([&](SaisieEquipe& s) {
      NonLicencieChoisiCapitaine(d_, s, id, true);
      return FocusEquipe{};
    });
    return;
  }
  bool montre = false;
  const std::string licence = RechercherBouton(clubs, bouton, montre);
  if (montre)
    Operer([&](SaisieEquipe& s) {
      // false marks a choice made with the button; ChercherCapitaineParNom passes true for a
      // search that began with a typed name.
      LicenceChoisieCapitaine(d_, s, licence, false, recherche);
      return FocusEquipe{};
    });
}

void TFsaisieJoueurs::CopierCapitaine(int k) {
  Operer([&](SaisieEquipe& s) {
    CopierLigneCapitaine(s, k);
    return FocusEquipe{};
  });
}

void TFsaisieJoueurs::ValiderNumeroClub() {
  // The :: is required: inside the class the bare name means this method, which hides the free
  // function that does the work.
  Operer([&](SaisieEquipe& s) { return ::ValiderNumeroClub(d_, s); });
}

void TFsaisieJoueurs::ValiderNumeroEntente() {
  Operer([&](SaisieEquipe& s) {
    ::ValiderNumeroEntente(d_, s);
    return FocusEquipe{};
  });
}

void TFsaisieJoueurs::ValiderNumeroEquipe() {
  Operer([&](SaisieEquipe& s) { return ::ValiderNumeroEquipe(d_, s); });
}

void TFsaisieJoueurs::ValiderNomClub() {
  Operer([&](SaisieEquipe& s) {
    // With players of several clubs the name is not looked up among the bases and no club list
    // opens.
    if (s.ClubsMultiples) {
      NomClubOrganisme(d_, s);
      return FocusEquipe{};
    }
    int i = BaseDuNomClub(d_, s);
    // Only a name that matches no base opens the list. If that closes without a choice,
    // AppliquerNomClub receives the -1 and decides what becomes of the fields.
    if (i < 0) i = choisirClub();
    AppliquerNomClub(d_, s, i);
    return FocusEquipe{};
  });
}

// For non-licensed players the list of that base replaces the club list, with neither club nor
// name prefix set beforehand. For licensed ones the button does nothing while several clubs are
// ticked, since no single club would fit the team.
void TFsaisieJoueurs::BTNclubClick() {
  if (d_.FeuilleCourante.VORK == 1) {
    if (RefusClubsNonLicencies(d_)) return;
    TFbaseNL b(d_, this);
    b.Tag = 0;
    b.PrefixeNom.clear();
    montrerBaseNL(b);
    Operer([&](SaisieEquipe& s) {
      ClubNonLicencieChoisi(d_, s, b.Tag);
      return FocusEquipe{};
    });
    return;
  }
  if (CBclubsMultiples->isChecked()) return;
  const int i = choisirClub();
  Operer([&](SaisieEquipe& s) { return ChoisirClubEquipe(d_, s, i); });
}

void TFsaisieJoueurs::BTNententeClick() {
  if (CBclubsMultiples->isChecked()) return;
  const int i = choisirClub();
  Operer([&](SaisieEquipe& s) {
    ChoisirEntenteEquipe(d_, s, i);
    return FocusEquipe{};
  });
}

void TFsaisieJoueurs::BTNaideLibelleClick() { AideLibelleEquipe(d_); }

void TFsaisieJoueurs::ExcelLicenciesClick() {
  TFsaisieJoueursExcel p(d_, this);
  p.Tag = 0;
  montrerParametresExcel(p);
  ParametresExcelEquipe x;
  // The parameters are read after the window closes but while p still exists. The path has its own
  // conversion, CheminSaisi, because it names a file on disk, unlike the sheet name, which goes
  // through the stored-text one.
  x.fichier = talvo::CheminSaisi(p.EfichierExcel->text().trimmed());
  x.feuille = Rogner(talvo::Stocke(p.EnomFeuille->text()));
  x.ligne = ExtraireEntierSur(talvo::Stocke(p.EnroLigne->text()), 1, -1);
  // Tag was set to 0 before opening, so a window closed without validation stops here, as does a
  // line number of -1.
  if (p.Tag == 0 || x.ligne == -1) return;
  Operer([&](SaisieEquipe& s) {
    ImporterEquipeExcel(d_, s, x, recherche);
    return FocusEquipe{};
  });
}

// Checks and saves the typed team. Tag goes back to 0 first, so that a refused attempt never
// leaves a 1 for the caller to read.
void TFsaisieJoueurs::BTNsauvegardeJoueursClick() {
  Tag = 0;
  SaisieEquipe s = LireSaisie();
  // the binder's licensee bases unless the caller gave its own
  OptionsCompo o = options;
  // Declared at this level because o.bases only points to it: it must live until the verification
  // below has returned. It is filled only for VORK 0 and when the caller supplied no bases.
  std::optional<BasesClasseurEquipe> bases;
  if (!o.bases && d_.FeuilleCourante.VORK == 0) {
    bases.emplace(d_);
    o.bases = &*bases;
  }
  const bool ok = VerifierEtEnregistrerJoueurs(d_, s, o);
  // Written back even after a refusal, so that the user sees the rows as the verification left
  // them and corrects from there.
  EcrireSaisie(s);
  if (!ok) return;
  Tag = 1;
  accept();
}

void TFsaisieJoueurs::BTNabandonJoueursClick() {
  // Forgets the side, the erased rows and the other marks, so PreparerSaisieJoueurs has to run
  // before the window serves again.
  saisie_ = SaisieEquipe{};
  Tag = 0;
  reject();
}

void TFsaisieJoueurs::BTNbasesClick() {
  // Created at the first use and kept for the next ones; this window is its parent and deletes it.
  if (!bases_) bases_ = new TFbases(d_, recherche, this);
  // Refreshed at each opening, because the kept window would otherwise go on with the search
  // context of its first use.
  bases_->recherche = recherche;
  bases_->exec();
  ConstruireListeBases(d_);  // the bases as the window left them
}
