#include "entry/ui/TFsaisieJoueurs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/ui/TFchoixLicencie.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "platform/cp1252.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(talvo::Cp1252VersUtf8(s)); }
std::string S(const QLineEdit* e) { return talvo::Utf8VersCp1252(e->text().toStdString()); }
void Ecrire(QLineEdit* e, const std::string& s) { e->setText(Q(s)); }

QLineEdit* Champ(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  return e;
}

// A licensee's name as a line shows it: upper case, doubled quotes made single.
std::string NomAffiche(const std::string& nom) {
  std::string r;
  for (size_t i = 0; i < nom.size(); ++i) {
    r += MajusculeCar(nom[i]);
    if (nom[i] == '\'' && i + 1 < nom.size() && nom[i + 1] == '\'') ++i;
  }
  return r;
}

}  // namespace

TFsaisieJoueurs::TFsaisieJoueurs(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieJoueurs");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);

  auto* barre = new QHBoxLayout;
  BTNsauvegardeJoueurs = new QToolButton(this);
  BTNsauvegardeJoueurs->setObjectName("BTNsauvegardeJoueurs");
  BTNsauvegardeJoueurs->setText(Q(talvo::cp("Sauvegarde")));
  BTNabandonJoueurs = new QToolButton(this);
  BTNabandonJoueurs->setObjectName("BTNabandonJoueurs");
  BTNabandonJoueurs->setText(Q(talvo::cp("Abandon")));
  barre->addWidget(BTNsauvegardeJoueurs);
  barre->addWidget(BTNabandonJoueurs);
  barre->addStretch();
  principal->addLayout(barre);

  auto* equipe = new QGridLayout;
  auto etiquette = [this](const char* t) { return new QLabel(Q(talvo::cp(t)), this); };
  champNumeroClub = Champ(this, "champNumeroClub");
  champNomClub = Champ(this, "champNomClub");
  champNumeroEntente = Champ(this, "champNumeroEntente");
  champNomEntente = Champ(this, "champNomEntente");
  champNumeroEquipe = Champ(this, "champNumeroEquipe");
  champLibelleEquipe = Champ(this, "champLibelleEquipe");
  champNomCapitaine = Champ(this, "champNomCapitaine");
  champPrenomCapitaine = Champ(this, "champPrenomCapitaine");
  champNumeroLicenceCapitaine = Champ(this, "champNumeroLicenceCapitaine");
  equipe->addWidget(etiquette("N° Club"), 0, 0);
  equipe->addWidget(champNumeroClub, 0, 1);
  equipe->addWidget(etiquette("Nom Club"), 0, 2);
  equipe->addWidget(champNomClub, 0, 3);
  equipe->addWidget(etiquette("si entente"), 1, 0);
  equipe->addWidget(champNumeroEntente, 1, 1);
  equipe->addWidget(champNomEntente, 1, 3);
  equipe->addWidget(etiquette("N° équipe"), 2, 0);
  equipe->addWidget(champNumeroEquipe, 2, 1);
  equipe->addWidget(etiquette("Libellé"), 2, 2);
  equipe->addWidget(champLibelleEquipe, 2, 3);
  equipe->addWidget(etiquette("Capitaine"), 3, 0);
  equipe->addWidget(champNomCapitaine, 3, 1);
  equipe->addWidget(champPrenomCapitaine, 3, 2);
  equipe->addWidget(champNumeroLicenceCapitaine, 3, 3);
  principal->addLayout(equipe);

  auto* cases = new QHBoxLayout;
  cases->addWidget(etiquette("Cette équipe reçoit : "));
  rbOui = new QRadioButton("oui", this);
  rbOui->setObjectName("rbOui");
  rbNon = new QRadioButton("non", this);
  rbNon->setObjectName("rbNon");
  cases->addWidget(rbOui);
  cases->addWidget(rbNon);
  CBforfait = new QCheckBox(Q(talvo::cp("  équipe forfait")), this);
  CBforfait->setObjectName("CBforfait");
  CBexempt = new QCheckBox(Q(talvo::cp("  équipe exempte")), this);
  CBexempt->setObjectName("CBexempt");
  CBclubsMultiples = new QCheckBox(Q(talvo::cp("Equipe composée de joueurs de plus de 2 clubs ")), this);
  CBclubsMultiples->setObjectName("CBclubsMultiples");
  cases->addWidget(CBforfait);
  cases->addWidget(CBexempt);
  cases->addWidget(CBclubsMultiples);
  GBregle = new QGroupBox(Q(talvo::cp("Règle de composition d'équipe")), this);
  BTNlireRegle = new QPushButton("?", GBregle);
  BTNlireRegle->setObjectName("BTNlireRegle");
  (new QHBoxLayout(GBregle))->addWidget(BTNlireRegle);
  cases->addWidget(GBregle);
  principal->addLayout(cases);

  auto* zone = new QScrollArea(this);
  auto* contenu = new QWidget(zone);
  auto* grille = new QVBoxLayout(contenu);
  for (int k = 0; k < 10; ++k) {
    Ligne& l = lignes[k];
    l.cadre = new QWidget(contenu);
    l.cadre->setObjectName(QString("cadreJoueur%1").arg(k + 1));
    auto* h = new QHBoxLayout(l.cadre);
    l.lettre = new QPushButton(l.cadre);
    l.lettre->setObjectName("BTNlancerRechercheZunoJA");
    l.nom = Champ(l.cadre, "champNomJ");
    l.prenom = Champ(l.cadre, "champPrenomJ");
    l.licence = Champ(l.cadre, "champNumeroLicenceJ");
    l.points = Champ(l.cadre, "champPointsJ");
    l.mutation = Champ(l.cadre, "champMutationJ");
    l.nationalite = Champ(l.cadre, "champNationaliteJ");
    l.effacer = new QPushButton("X", l.cadre);
    l.effacer->setObjectName("BTNinitialiserJoueur");
    l.effacer->setToolTip(Q(talvo::cp("Si le joueur est absent, gommez cette colonne")));
    for (QWidget* w : std::initializer_list<QWidget*>{l.lettre, l.nom, l.prenom, l.licence, l.points,
                                                      l.mutation, l.nationalite, l.effacer})
      h->addWidget(w);
    grille->addWidget(l.cadre);
    connect(l.licence, &QLineEdit::returnPressed, this, [this, k] { ChercherParLicence(k); });
    connect(l.nom, &QLineEdit::returnPressed, this, [this, k] { ChercherParNom(k); });
    connect(l.lettre, &QPushButton::clicked, this, [this, k] { ChercherParNom(k); });
    connect(l.effacer, &QPushButton::clicked, this, [this, k] { EffacerLigne(k); });
  }
  zone->setWidget(contenu);
  zone->setWidgetResizable(true);
  principal->addWidget(zone);

  connect(BTNsauvegardeJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNabandonJoueursClick);
  connect(BTNlireRegle, &QPushButton::clicked, this, [this] { AfficherRegleCompoJoueurs(d_); });
  connect(CBforfait, &QCheckBox::toggled, this, &TFsaisieJoueurs::CBforfaitClick);
  connect(CBexempt, &QCheckBox::toggled, this, [this](bool coche) {
    if (coche && CBforfait->isChecked()) CBforfait->setChecked(false);
  });
  choisirLicencie = [this](const std::vector<typeJoueur>& v) {
    TFchoixLicencie choix(v, this);
    return choix.exec() == QDialog::Accepted ? choix.Choisi() : -1;
  };
}

void TFsaisieJoueurs::AfficherLigne(int k, const CadreJoueur& c) {
  Ligne& l = lignes[k];
  l.donnees = c;
  Ecrire(l.nom, c.Nom);
  Ecrire(l.prenom, c.Prenom);
  Ecrire(l.licence, c.NumeroLicence);
  Ecrire(l.points, c.Points);
  Ecrire(l.mutation, c.Mutation);
  Ecrire(l.nationalite, c.Nationalite);
}

void TFsaisieJoueurs::ViderLignesEtCapitaine() {
  for (int k = 0; k < 10; ++k) AfficherLigne(k, CadreJoueur{});
  champNomCapitaine->clear();
  champPrenomCapitaine->clear();
  champNumeroLicenceCapitaine->clear();
}

void TFsaisieJoueurs::PreparerSaisieJoueurs(int equipeSaisie) {
  preparation_ = true;
  Tag = 0;
  saisie_ = SaisieEquipe{};
  saisie_.EquipeSaisie = equipeSaisie == 1 ? 1 : 0;
  const int s = saisie_.EquipeSaisie;
  const typeFeuille& f = d_.FeuilleCourante;
  CBclubsMultiples->setChecked(false);
  GBregle->setVisible(RegleCompoFeuille(d_).has_value());
  for (QLineEdit* e :
       {champNumeroClub, champNomClub, champNumeroEntente, champNomEntente, champNumeroEquipe,
        champLibelleEquipe, champNomCapitaine, champPrenomCapitaine, champNumeroLicenceCapitaine})
    e->clear();
  rbOui->setAutoExclusive(false);
  rbOui->setChecked(false);
  rbNon->setChecked(false);
  rbOui->setAutoExclusive(true);
  CBforfait->blockSignals(true);
  CBforfait->setChecked(false);
  CBforfait->blockSignals(false);
  CBexempt->setChecked(false);
  const int n = JoueursControles(d_);
  const std::string lettre = s == 0 ? "A" : "X";
  setWindowTitle(Q(talvo::cp(" Saisie des joueurs de l'équipe ") + lettre));
  const typeEquipe& e = d_.EquipesCourantes[s];
  d_.EquipesCourantes[s].LETTRE = lettre;
  for (int k = 0; k < 10; ++k) {
    lignes[k].cadre->setVisible(k < n);
    lignes[k].lettre->setText(Q(LettreJoueur(s, k + 1, f.GENREFEUILLE)));
    typeJoueur& j = d_.JoueursCourants[10 * s + k];
    if (j.NOM == "Absent") j.NOM.clear();
    CadreJoueur c = CadreDepuisJoueur(j);
    int jours = 1000;
    if (!j.DATEMUTATION.empty()) try {
        jours =
            JoursDepuisDate(j.DATEMUTATION, options.horloge ? *options.horloge : talvo::Horloge::Systeme());
      } catch (const ErreurConversion&) {
      }
    if (jours > 365) c.Mutation.clear();
    AfficherLigne(k, c);
  }
  Ecrire(champNumeroEquipe, std::to_string(e.NUMEROEQUIPE));
  Ecrire(champNumeroLicenceCapitaine, e.NUMEROLICENCECAPITAINE);
  Ecrire(champNomCapitaine, e.NOMCAPITAINE);
  Ecrire(champPrenomCapitaine, e.PRENOMCAPITAINE);
  const bool oui = f.LETTRECLUBRECEVANT.empty() || f.LETTRECLUBRECEVANT == lettre;
  (oui ? rbOui : rbNon)->setChecked(true);
  Ecrire(champNumeroClub, e.NUMEROCLUB);
  Ecrire(champNomClub, e.NOMCLUB);
  Ecrire(champNumeroEntente, e.NUMEROENTENTE);
  Ecrire(champNomEntente, e.NOMENTENTE);
  Ecrire(champLibelleEquipe, e.LIBELLE);
  forfaitStocke_ = e.FORFAIT == 1;
  if (e.FORFAIT == 1) CBforfait->setChecked(true);
  if (e.FORFAIT == 2) CBexempt->setChecked(true);
  const bool serveur = f.IDrencontre >= 1;
  for (QLineEdit* c : {champNomClub, champNumeroClub, champNomEntente, champNumeroEntente})
    c->setReadOnly(serveur);
  preparation_ = false;
}

void TFsaisieJoueurs::CBforfaitClick() {
  if (preparation_) {
    ViderLignesEtCapitaine();
    return;
  }
  if (!CBforfait->isChecked() && forfaitStocke_ && !saisie_.ForfaitRetire) {
    if (!d_.Messages.Confirmer(
            talvo::cp("Reprendre le forfait efface, à la sauvegarde, les joueurs de l'équipe et "
                      "tous les scores de la feuille.\rConfirmez-vous?"))) {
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

void TFsaisieJoueurs::EffacerLigne(int k) {
  if (k < 0 || k >= 10) return;
  AfficherLigne(k, CadreJoueur{});
  saisie_.LignesEffacees[k] = true;
  saisie_.JoueursAbsents[k] = 0;
}

namespace {

void Remplir(CadreJoueur& c, const typeJoueur& j) {
  c = CadreDepuisJoueur(j);
  c.Nom = NomAffiche(j.NOM);
  c.Prenom = CapitaliserMots(j.PRENOM);
}

}  // namespace

void TFsaisieJoueurs::ChercherParLicence(int k) {
  if (k < 0 || k >= 10) return;
  if (CBforfait->isChecked()) {
    d_.Messages.Avertir("Equipe forfait");
    return;
  }
  const std::string licence = Rogner(S(lignes[k].licence));
  if (licence.empty()) return;
  typeJoueur j;
  if (CBclubsMultiples->isChecked() || Rogner(S(champNumeroClub)).empty())
    ChercherLicencieParLicence(d_, licence, j, recherche);
  else
    ChercherLicencieParLicenceEtClub(d_, Rogner(S(champNumeroClub)), licence, j, recherche);
  if (j.NOM.empty()) {
    d_.Messages.Avertir(talvo::cp("Licence non trouvée"));
    return;
  }
  CadreJoueur c;
  Remplir(c, j);
  AfficherLigne(k, c);
  saisie_.LignesEffacees[k] = false;
}

void TFsaisieJoueurs::ChercherParNom(int k) {
  if (k < 0 || k >= 10) return;
  if (CBforfait->isChecked()) {
    d_.Messages.Avertir("Equipe forfait");
    return;
  }
  const std::string debut = Rogner(S(lignes[k].nom));
  if (debut.empty()) return;
  const std::string club = CBclubsMultiples->isChecked() ? std::string() : Rogner(S(champNumeroClub));
  std::vector<typeJoueur> trouves = ChercherLicenciesParNom(d_, debut, club, recherche);
  if (trouves.empty() && !club.empty())
    trouves = ChercherLicenciesParNom(d_, debut, Rogner(S(champNumeroEntente)), recherche);
  if (trouves.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucun licencié trouvé"));
    return;
  }
  const int i = trouves.size() == 1 ? 0 : choisirLicencie(trouves);
  if (i < 0 || i >= static_cast<int>(trouves.size())) return;
  CadreJoueur c;
  Remplir(c, trouves[static_cast<size_t>(i)]);
  AfficherLigne(k, c);
  saisie_.LignesEffacees[k] = false;
}

SaisieEquipe TFsaisieJoueurs::LireSaisie() {
  SaisieEquipe s = saisie_;
  s.NumeroClub = S(champNumeroClub);
  s.NomClub = S(champNomClub);
  s.NumeroEntente = S(champNumeroEntente);
  s.NomEntente = S(champNomEntente);
  s.NumeroEquipe = S(champNumeroEquipe);
  s.LibelleEquipe = S(champLibelleEquipe);
  s.NomCapitaine = S(champNomCapitaine);
  s.PrenomCapitaine = S(champPrenomCapitaine);
  s.NumeroLicenceCapitaine = S(champNumeroLicenceCapitaine);
  s.EquipeRecevante = rbOui->isChecked() ? 0 : rbNon->isChecked() ? 1 : -1;
  s.Forfait = CBforfait->isChecked();
  s.Exempt = CBexempt->isChecked();
  s.ClubsMultiples = CBclubsMultiples->isChecked();
  for (int k = 0; k < 10; ++k) {
    const Ligne& l = lignes[k];
    CadreJoueur c = l.donnees;
    c.Nom = S(l.nom);
    c.Prenom = S(l.prenom);
    c.NumeroLicence = S(l.licence);
    c.Points = S(l.points);
    c.Mutation = S(l.mutation);
    c.Nationalite = S(l.nationalite);
    s.Cadres[k] = c;
  }
  return s;
}

void TFsaisieJoueurs::EcrireSaisie(const SaisieEquipe& s) {
  saisie_ = s;
  Ecrire(champNumeroClub, s.NumeroClub);
  Ecrire(champNomClub, s.NomClub);
  Ecrire(champNumeroEntente, s.NumeroEntente);
  Ecrire(champNomEntente, s.NomEntente);
  Ecrire(champNumeroEquipe, s.NumeroEquipe);
  Ecrire(champLibelleEquipe, s.LibelleEquipe);
  Ecrire(champNomCapitaine, s.NomCapitaine);
  Ecrire(champPrenomCapitaine, s.PrenomCapitaine);
  Ecrire(champNumeroLicenceCapitaine, s.NumeroLicenceCapitaine);
  for (int k = 0; k < 10; ++k) AfficherLigne(k, s.Cadres[k]);
}

void TFsaisieJoueurs::BTNsauvegardeJoueursClick() {
  Tag = 0;
  SaisieEquipe s = LireSaisie();
  const bool ok = VerifierEtEnregistrerJoueurs(d_, s, options);
  EcrireSaisie(s);
  if (!ok) return;
  Tag = 1;
  accept();
}

void TFsaisieJoueurs::BTNabandonJoueursClick() {
  saisie_ = SaisieEquipe{};
  Tag = 0;
  reject();
}
