/*
 * Fills, checks and returns the referee-judge of the current sheet in a modal dialog. The boxes
 * are the working state: Champs() reads them into a ChampsJA, a look-up or a choice builds or
 * completes such a record, and Ecrire() puts it back on screen. FormShow starts from Tag at
 * display time, so the caller sets Tag, and LicenceJA for Tag 1, before exec(). Enter keys and the
 * search button arrive through eventFilter, the other buttons through signals. The sheet is
 * touched only by the save and erase buttons, and only when EcritLaFeuille() agrees.
 */
#include "entry/ui/TFsaisieJA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "bases/contacts.h"
#include "bases/ui/TFclubs.h"
#include "bases/ui/TFcontacts.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/ui/champ_nom.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

QLineEdit* Champ(QWidget* parent, const char* nom, bool lecture = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(lecture);
  return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte, const char* bulle) {
  auto* b = new QPushButton(VersEcran(cp(texte)), parent);
  b->setObjectName(nom);
  if (*bulle) b->setToolTip(VersEcran(cp(bulle)));
  return b;
}

}  // namespace

TFsaisieJA::TFsaisieJA(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent)
    : QDialog(parent), recherche(serveur), d_(d), serveur_(serveur) {
  setObjectName("TFsaisieJA");
  setWindowTitle(VersEcran(cp("Saisie Juge-Arbitre")));
  setModal(true);
  champJAnom = Champ(this, "champJAnom");
  champJAprenom = Champ(this, "champJAprenom");
  champJAnumerolicence = Champ(this, "champJAnumerolicence");
  champJAnumeroClub = Champ(this, "champJAnumeroClub");
  champJAclub = Champ(this, "champJAclub");
  ChampJAemail = Champ(this, "ChampJAemail");
  // each box takes no more than its field of the sheet keeps, and only what the code page holds
  for (auto [champ, colonne] : {std::pair{champJAnom, "NOMJA"},
                                {champJAprenom, "PRENOMJA"},
                                {champJAnumerolicence, "NUMEROLICENCEJA"},
                                {champJAnumeroClub, "NUMEROCLUBJA"},
                                {champJAclub, "NOMCLUBJA"},
                                {ChampJAemail, "EMAILJA"}})
    talvo::ChampStocke(*champ, d_.Messages, d_.CDSfeuilles, colonne);
  // The grades are read-only because they come from the look-ups, but they still take the focus,
  // so Enter in them reaches eventFilter.
  EgradeArb = Champ(this, "EgradeArb", true);
  EgradeJA = Champ(this, "EgradeJA", true);
  BTNlancerRechercheZunoJA = Bouton(this, "BTNlancerRechercheZunoJA", "...", "");
  BTNclub = Bouton(this, "BTNclub", "Club", "");
  BTNcfg = Bouton(this, "BTNcfg", "Contacts", "Charger un JA du carnet de contacts");
  BTNjaEnregistrer = Bouton(this, "BTNjaEnregistrer", "Enregistrer", "sauvegarder");
  BTNeffacerJA = Bouton(this, "BTNeffacerJA", "Effacer", "Détruire la fiche");
  BTNabandonJA = Bouton(this, "BTNabandonJA", "Abandon", "Abandon");

  auto* formulaire = new QFormLayout;
  auto ligne = [&](const char* libelle, QWidget* w, QWidget* bouton = nullptr) {
    if (!bouton) {
      formulaire->addRow(VersEcran(cp(libelle)), w);
      return;
    }
    auto* h = new QHBoxLayout;
    h->addWidget(w);
    h->addWidget(bouton);
    formulaire->addRow(VersEcran(cp(libelle)), h);
  };
  ligne("Nom    (*)", champJAnom, BTNlancerRechercheZunoJA);
  ligne("Prénom    (*)", champJAprenom);
  ligne("Numéro de licence    (*)", champJAnumerolicence);
  ligne("N° du club", champJAnumeroClub, BTNclub);
  ligne("", champJAclub);
  ligne("Adresse Email \r\n\r\nsi celle-ci est renseignée, la feuille au format TALVO vous sera expédiée.",
        ChampJAemail);
  ligne("grade arbitre", EgradeArb);
  ligne("grade juge arbitre", EgradeJA);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BTNcfg, BTNjaEnregistrer, BTNeffacerJA, BTNabandonJA}) {
    // QDialog would otherwise let Enter in a text box press one of these buttons, and so save or
    // erase by accident.
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  BTNlancerRechercheZunoJA->setAutoDefault(false);
  BTNclub->setAutoDefault(false);
  auto* v = new QVBoxLayout(this);
  v->addLayout(formulaire);
  v->addLayout(boutons);

  // Only boxes where Enter starts something are watched; the first name and the e-mail are left
  // out, and eventFilter has no case for them.
  for (QLineEdit* e : {champJAnom, champJAnumerolicence, champJAnumeroClub, champJAclub, EgradeArb, EgradeJA})
    e->installEventFilter(this);
  // This button has no clicked connection: the filter needs the press itself, since the mouse
  // button decides which search window opens.
  BTNlancerRechercheZunoJA->installEventFilter(this);
  connect(BTNclub, &QPushButton::clicked, this, &TFsaisieJA::BTNclubClick);
  connect(BTNcfg, &QPushButton::clicked, this, &TFsaisieJA::BTNcfgClick);
  connect(BTNjaEnregistrer, &QPushButton::clicked, this, &TFsaisieJA::BTNjaEnregistrerClick);
  connect(BTNeffacerJA, &QPushButton::clicked, this, &TFsaisieJA::BTNeffacerJAClick);
  connect(BTNabandonJA, &QPushButton::clicked, this, &TFsaisieJA::BTNabandonJAClick);
  Carnet = [this] {
    TFcontacts carnet(d_, serveur_, this);
    carnet.Tag = 2;  // "Juges-Arbitres"
    carnet.exec();
    talvo::Table& t = d_.CDScontacts;
    // The window may leave a filter on the table; without this, ticked rows outside the filter
    // would not be counted.
    t.SetFiltered(false);
    for (int r = 0; r < t.RowCount(); ++r)
      if (talvo::EntierDe(t.Get(r, "SEL")) != 0) return true;
    return false;
  };
}

// Names go through NomLu, the counterpart of MontrerNom and MontrerPrenom in Ecrire; the other
// boxes are converted as typed, without trimming.
ChampsJA TFsaisieJA::Champs() const {
  ChampsJA c;
  c.nom = NomLu(champJAnom);
  c.prenom = NomLu(champJAprenom);
  c.licence = Stocke(champJAnumerolicence->text());
  c.numeroClub = Stocke(champJAnumeroClub->text());
  c.club = Stocke(champJAclub->text());
  c.email = Stocke(ChampJAemail->text());
  c.gradeArb = Stocke(EgradeArb->text());
  c.gradeJA = Stocke(EgradeJA->text());
  return c;
}

// Replaces all eight boxes at once, so a member left empty in c blanks its box. Callers that want
// to keep typed text must start from Champs().
void TFsaisieJA::Ecrire(const ChampsJA& c) {
  MontrerNom(champJAnom, c.nom);
  MontrerPrenom(champJAprenom, c.prenom);
  champJAnumerolicence->setText(VersEcran(c.licence));
  champJAnumeroClub->setText(VersEcran(c.numeroClub));
  champJAclub->setText(VersEcran(c.club));
  ChampJAemail->setText(VersEcran(c.email));
  EgradeArb->setText(VersEcran(c.gradeArb));
  EgradeJA->setText(VersEcran(c.gradeJA));
}

void TFsaisieJA::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFsaisieJA::FormShow() {
  // Cleared first whatever the mode: with Tag 2 nothing else follows, and a second display must
  // not show the previous person.
  Ecrire({});
  if (Tag == 0) {
    Ecrire(ChampsJAFeuille(d_));
  } else if (Tag == 1) {
    // RechercherLicence takes its criteria from the boxes, so the licence has to be on screen
    // before the call.
    champJAnumerolicence->setText(VersEcran(LicenceJA));
    champJAnumerolicence->setFocus();
    RechercherLicence();
    // Read after the look-up because that rewrites every box; the contact's e-mail then replaces
    // whatever the look-up left there.
    ChampJAemail->setText(VersEcran(EmailContact(d_, Rogner(Stocke(champJAnumerolicence->text())))));
  }
}

void TFsaisieJA::RechercherLicence() {
  ChampsJA c = Champs();
  const bool trouve = RechercherJAParLicence(d_, c, recherche);
  // Written back even when nothing was found, so the screen shows the record as the look-up left
  // it; only the focus depends on success.
  Ecrire(c);
  if (trouve) ChampJAemail->setFocus();
}

// An empty licence means the search window closed without a choice, and the boxes stay as they
// are. Otherwise a fresh record is filled, so nothing of the previous person survives.
void TFsaisieJA::Choisir(const std::string& licence) {
  if (licence.empty()) return;
  typeJoueur j;
  ChercherLicencieParLicenceEtClub(d_, Rogner(Stocke(champJAnumeroClub->text())), licence, j, recherche);
  ChampsJA c;
  c.nom = NomJA(j.NOM);
  c.prenom = CapitaliserMots(j.PRENOM);
  c.club = NomClubBase(d_, j.NUMEROCLUB);
  c.numeroClub = j.NUMEROCLUB;
  c.licence = j.NUMEROLICENCE;
  c.gradeArb = j.ARB;
  c.gradeJA = j.JA;
  c.email = EmailContact(d_, j.NUMEROLICENCE);
  Ecrire(c);
  ChampJAemail->setFocus();
}

// The left button opens TFsaisieZuno, any other one TFsaisieZunoDroit. Both are limited to the
// club in the box, hence the refusal when it is blank, and both hand back a licence for Choisir.
void TFsaisieJA::Rechercher(bool gauche) {
  const std::string club = Rogner(Stocke(champJAnumeroClub->text()));
  if (club.empty()) {
    d_.Messages.Avertir(cp("Vous devez commencer par saisir le n° du club ou choisir le club"));
    return;
  }
  std::string licence;
  if (!gauche) {
    TFsaisieZunoDroit droit(d_, this);
    droit.ClubsRecherche = club;
    droit.Tag = -1;
    droit.exec();
    licence = droit.LicenceChoisie;
  } else {
    TFsaisieZuno zuno(d_, recherche, this);
    zuno.ClubsRecherche = club;
    zuno.Tag = -1;
    zuno.exec();
    licence = zuno.LicenceChoisie;
  }
  Choisir(licence);
}

void TFsaisieJA::RechercherNom() {
  const std::string club = Rogner(Stocke(champJAnumeroClub->text()));
  if (club.empty()) {
    d_.Messages.Avertir(cp("Vous devez commencer par saisir le n° du club ou choisir le club"));
    return;
  }
  TFsaisieZuno zuno(d_, recherche, this);
  zuno.ClubsRecherche = club;
  zuno.LicenceChoisie.clear();
  // The typed name is trimmed and put in capitals as the starting text. Tag 1 marks this search by
  // name, where the button's search passes -1.
  zuno.champNomZuno->setText(champJAnom->text().trimmed().toUpper());
  zuno.Tag = 1;
  zuno.exec();
  Choisir(zuno.LicenceChoisie);
}

// An index outside ListeBases, such as the -1 of a club window closed without a choice, changes
// nothing. A valid one starts from an empty record: picking a club also clears name, licence,
// e-mail and grades.
void TFsaisieJA::ClubChoisi(int indexBase) {
  if (indexBase < 0 || indexBase >= static_cast<int>(d_.ListeBases.size())) return;
  const typeBase& b = d_.ListeBases[static_cast<size_t>(indexBase)];
  ChampsJA c;
  c.numeroClub = b.NUMEROCLUB;
  c.club = b.NOMCLUB;
  Ecrire(c);
}

void TFsaisieJA::BTNclubClick() {
  TFclubs clubs(d_, this);
  clubs.BaseChoisie = -1;
  clubs.exec();
  ClubChoisi(clubs.BaseChoisie);
}

// An unknown number only warns and leaves the boxes alone; a known one keeps the number and the
// club name and clears the person, as ClubChoisi does.
void TFsaisieJA::ChampNumeroClubEntree() {
  const std::string numero = Rogner(Stocke(champJAnumeroClub->text()));
  const std::string nom = NomClubBase(d_, numero);
  if (nom.empty()) {
    d_.Messages.Avertir(cp("Ceci ne correspond à aucune base disponible"));
    return;
  }
  ChampsJA c;
  c.numeroClub = numero;
  c.club = nom;
  Ecrire(c);
}

// The typed name is tried first; only a negative index, meaning no base of that name, opens the
// club list.
void TFsaisieJA::ChampClubEntree() {
  int index = IndiceBaseParNom(d_, Rogner(Stocke(champJAclub->text())));
  if (index < 0) {
    TFclubs clubs(d_, this);
    clubs.exec();
    index = clubs.BaseChoisie;
  }
  ClubChoisi(index);
}

void TFsaisieJA::BTNcfgClick() {
  // The first test guards against an empty std::function, whose call would throw.
  if (!Carnet || !Carnet()) return;
  // Starts from the boxes rather than from an empty record, so a field that ChampsJADuCarnet does
  // not touch keeps its text.
  ChampsJA c = Champs();
  ChampsJADuCarnet(d_, c);
  Ecrire(c);
}

bool TFsaisieJA::EcritLaFeuille() const { return Tag != 2 && d_.FeuilleCourante.IDFEUILLE > 0; }

void TFsaisieJA::BTNjaEnregistrerClick() {
  const ChampsJA c = Champs();
  // A refusal leaves the dialog open with the typed text, ready to be corrected.
  if (!ControlerChampsJA(d_, c)) return;
  // Must come before Tag changes: EcritLaFeuille() reads Tag, and a 2 turned into 1 too early
  // would write the sheet.
  if (EcritLaFeuille()) EcrireJA(d_, c);
  Tag = 1;
  done(Tag);
}

// Without a sheet to write, the boxes are emptied instead, so the caller's Champs() returns a
// blank record. Both cases end with Tag 1, like a save.
void TFsaisieJA::BTNeffacerJAClick() {
  if (EcritLaFeuille())
    EffacerJA(d_);
  else
    Ecrire({});
  Tag = 1;
  done(Tag);
}

void TFsaisieJA::BTNabandonJAClick() {
  Tag = 0;
  done(Tag);
}

bool TFsaisieJA::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == BTNlancerRechercheZunoJA && evenement->type() == QEvent::MouseButtonPress) {
    // The press is consumed, so the button neither sinks nor emits a click for it.
    Rechercher(static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton);
    return true;
  }
  // Other events go to the base class, which lets the boxes handle normal typing.
  if (evenement->type() != QEvent::KeyPress) return QDialog::eventFilter(objet, evenement);
  const int touche = static_cast<QKeyEvent*>(evenement)->key();
  if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return QDialog::eventFilter(objet, evenement);
  if (objet == champJAnumerolicence || objet == EgradeArb || objet == EgradeJA)
    RechercherLicence();
  else if (objet == champJAnom)
    RechercherNom();
  else if (objet == champJAnumeroClub)
    ChampNumeroClubEntree();
  else if (objet == champJAclub)
    ChampClubEntree();
  else
    return QDialog::eventFilter(objet, evenement);
  // Enter stops here and never reaches the box or the dialog's own key handling.
  return true;
}
