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
#include <algorithm>

#include "bases/bases_equipe.h"
#include "bases/ui/TFchoixLicencie.h"
#include "bases/ui/TFclubs.h"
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

std::string MajusculesRognees(const std::string& s) { return NomAffiche(Rogner(s)); }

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
  BTNclub = new QPushButton(this);
  BTNclub->setObjectName("BTNclub");
  equipe->addWidget(BTNclub, 0, 4);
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
    l.cap = new QPushButton("Cap", l.cadre);
    l.cap->setObjectName("Titre");
    l.cap->setToolTip(Q(talvo::cp("Placer ce joueur comme Capitaine")));
    l.effacer = new QPushButton("X", l.cadre);
    l.effacer->setObjectName("BTNinitialiserJoueur");
    l.effacer->setToolTip(Q(talvo::cp("Si le joueur est absent, gommez cette colonne")));
    for (QWidget* w : std::initializer_list<QWidget*>{l.lettre, l.nom, l.prenom, l.licence, l.points,
                                                      l.mutation, l.nationalite, l.cap, l.effacer})
      h->addWidget(w);
    grille->addWidget(l.cadre);
    connect(l.licence, &QLineEdit::returnPressed, this, [this, k] { ChercherParLicence(k); });
    connect(l.nom, &QLineEdit::returnPressed, this, [this, k] { ChercherParNom(k); });
    connect(l.lettre, &QPushButton::clicked, this, [this, k] { ChercherParNom(k); });
    connect(l.effacer, &QPushButton::clicked, this, [this, k] { EffacerLigne(k); });
    connect(l.cap, &QPushButton::clicked, this, [this, k] { CopierCapitaine(k); });
  }
  zone->setWidget(contenu);
  zone->setWidgetResizable(true);
  principal->addWidget(zone);

  connect(BTNsauvegardeJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QToolButton::clicked, this, &TFsaisieJoueurs::BTNabandonJoueursClick);
  connect(BTNlireRegle, &QPushButton::clicked, this, [this] { AfficherRegleCompoJoueurs(d_); });
  connect(champNumeroClub, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNumeroClub);
  connect(champNomClub, &QLineEdit::returnPressed, this, &TFsaisieJoueurs::ValiderNomClub);
  connect(BTNclub, &QPushButton::clicked, this, &TFsaisieJoueurs::BTNclubClick);
  choisirClub = [this] {
    TFclubs clubs(d_, this);
    clubs.BaseChoisie = -1;
    clubs.exec();
    return clubs.BaseChoisie;
  };
  connect(champNumeroLicenceCapitaine, &QLineEdit::returnPressed, this,
          &TFsaisieJoueurs::ChercherCapitaineParLicence);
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
  BTNclub->setText(Q("Equipe " + lettre));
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

bool TFsaisieJoueurs::Forfait() {
  if (!CBforfait->isChecked()) return false;
  d_.Messages.Avertir("Equipe forfait");
  return true;
}

typeJoueur TFsaisieJoueurs::ChercherParClub(const std::string& licence, bool ententeVide) {
  typeJoueur j;
  if (CBclubsMultiples->isChecked()) {
    ChercherLicencieParLicence(d_, licence, j, recherche);
    return j;
  }
  ChercherLicencieParLicenceEtClub(d_, Rogner(S(champNumeroClub)), licence, j, recherche);
  const std::string entente = Rogner(S(champNumeroEntente));
  if (j.IDLICENCIE == 0 && (ententeVide || !entente.empty()))
    ChercherLicencieParLicenceEtClub(d_, entente, licence, j, recherche);
  return j;
}

void TFsaisieJoueurs::ChercherParLicence(int k) {
  if (k < 0 || k >= 10 || Forfait()) return;
  const std::string licence = Rogner(S(lignes[k].licence));
  if (licence.empty()) {
    d_.Messages.Avertir(talvo::cp("Le n° de licence ne peut pas être vide"));
    return;
  }
  if (!CBclubsMultiples->isChecked() && Rogner(S(champNumeroClub)).empty()) {
    d_.Messages.Avertir(talvo::cp("Le n° du club ne peut pas être vide"));
    return;
  }
  const typeJoueur j = ChercherParClub(licence, false);
  if (j.IDLICENCIE == 0) {
    d_.Messages.Erreur(talvo::cp("Aucun joueur ne correspond à ce n° de licence"));
    lignes[k].licence->clear();
    return;
  }
  CadreJoueur c;
  Remplir(c, j);
  AfficherLigne(k, c);
  saisie_.LignesEffacees[k] = false;
  const std::string certificat = j.CERTIFICAT, type = j.TYPELICENCE;
  if (j.DATEVALIDATIONLICENCE.empty()) d_.Messages.Avertir(talvo::cp("Licence non validée"));
  if (certificat == "N") d_.Messages.Avertir(talvo::cp("Certificat : ni entrainement ni compétition"));
  if (certificat.empty()) d_.Messages.Avertir(talvo::cp("Le type de certificat n'est pas spécifié"));
  AvertirTypeLicence(type);
}

void TFsaisieJoueurs::AvertirTypeLicence(const std::string& type) {
  if (type == "P") d_.Messages.Avertir("Licence loisir");
  if (type == "E")
    d_.Messages.Avertir(talvo::cp("Licence Evénementiel, le joueur n'a pas le droit de participer"));
  if (type == "I")
    d_.Messages.Avertir(talvo::cp("Licence Découverte, le joueur n'a pas le droit de participer"));
}

std::optional<typeJoueur> TFsaisieJoueurs::ChoisirParNom(const std::string& debut) {
  std::vector<typeJoueur> trouves;
  if (CBclubsMultiples->isChecked()) {
    trouves = ChercherLicenciesParNom(d_, debut, {}, recherche);
  } else {
    const std::string club = Rogner(S(champNumeroClub));
    if (club.empty()) {
      d_.Messages.Avertir(talvo::cp("Le club n'a pas été choisi\rRecommencez."));
      return std::nullopt;
    }
    trouves = ChercherLicenciesParNom(d_, debut, club, recherche);
    const std::string entente = Rogner(S(champNumeroEntente));
    if (!entente.empty()) {
      const std::vector<typeJoueur> autres = ChercherLicenciesParNom(d_, debut, entente, recherche);
      trouves.insert(trouves.end(), autres.begin(), autres.end());
    }
  }
  if (trouves.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucun licencié trouvé"));
    return std::nullopt;
  }
  const int i = trouves.size() == 1 ? 0 : choisirLicencie(trouves);
  if (i < 0 || i >= static_cast<int>(trouves.size())) return std::nullopt;
  return trouves[static_cast<size_t>(i)];
}

void TFsaisieJoueurs::ChercherParNom(int k) {
  if (k < 0 || k >= 10 || Forfait()) return;
  const std::string debut = MajusculesRognees(S(lignes[k].nom));
  if (debut.empty()) {
    d_.Messages.Avertir(talvo::cp("Le champ nom ne peut pas être vide"));
    return;
  }
  std::optional<typeJoueur> j = ChoisirParNom(debut);
  if (!j) return;
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  if (code == 406 || code == 3012) {
    const std::string cat = Rogner(j->CATEGORIE);
    const bool entier =
        !cat.empty() && std::all_of(cat.begin(), cat.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!entier) j->CATEGORIE.clear();
  }
  CadreJoueur c;
  Remplir(c, *j);
  AfficherLigne(k, c);
  saisie_.LignesEffacees[k] = false;
  if (MajusculesRognees(j->NOM) == "ABSENT") return;
  if (j->CERTIFICAT == "N") d_.Messages.Avertir(talvo::cp("Certificat : ni entrainement ni compétition"));
  if (j->CERTIFICAT.empty()) d_.Messages.Avertir(talvo::cp("Vérifiez le certificat !"));
  AvertirTypeLicence(j->TYPELICENCE);
  if (Rogner(j->DATEVALIDATIONLICENCE).empty()) d_.Messages.Avertir(talvo::cp("Licence non validée"));
}

void TFsaisieJoueurs::ChercherCapitaineParLicence() {
  if (Forfait()) return;
  const std::string licence = Rogner(S(champNumeroLicenceCapitaine));
  if (licence.empty()) {
    d_.Messages.Avertir(talvo::cp("Le n° de licence ne peut pas être vide"));
    return;
  }
  const std::string club = Rogner(S(champNumeroClub)), entente = Rogner(S(champNumeroEntente));
  if (!CBclubsMultiples->isChecked() && club.empty()) {
    d_.Messages.Avertir(talvo::cp("Le n° du club ne peut pas être vide.\rRecommencez."));
    return;
  }
  const typeJoueur j = ChercherParClub(licence, true);
  if (j.IDLICENCIE == 0) {
    d_.Messages.Erreur(talvo::cp("Aucun joueur ne correspond à ce n° de licence"));
    champNomCapitaine->clear();
    champPrenomCapitaine->clear();
    champNumeroLicenceCapitaine->clear();
    return;
  }
  if (Rogner(j.DATEVALIDATIONLICENCE).empty()) d_.Messages.Avertir(talvo::cp("Licence non validée"));
  if (club.empty()) {
    d_.Messages.Avertir(
        talvo::cp("Vous devez commencer par saisir le n° du club (et de l'entente) pour vérification"));
    return;
  }
  Ecrire(champNomCapitaine, NomAffiche(j.NOM));
  Ecrire(champPrenomCapitaine, CapitaliserMots(j.PRENOM));
  Ecrire(champNumeroLicenceCapitaine, j.NUMEROLICENCE);
  if (!CBclubsMultiples->isChecked() && j.NUMEROCLUB != club && j.NUMEROCLUB != entente)
    d_.Messages.Avertir(talvo::cp("Le capitaine doit être licencié au club ou à l'entente"));
}

void TFsaisieJoueurs::CopierCapitaine(int k) {
  if (k < 0 || k >= 10) return;
  champNomCapitaine->setText(lignes[k].nom->text());
  champPrenomCapitaine->setText(lignes[k].prenom->text());
  champNumeroLicenceCapitaine->setText(lignes[k].licence->text());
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
  // the binder's licensee bases unless the caller gave its own
  OptionsCompo o = options;
  std::optional<BasesClasseurEquipe> bases;
  if (!o.bases && d_.FeuilleCourante.VORK == 0) {
    bases.emplace(d_);
    o.bases = &*bases;
  }
  const bool ok = VerifierEtEnregistrerJoueurs(d_, s, o);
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

void TFsaisieJoueurs::ImporterBaseClub(const std::string& numero) {
  const std::string date = d_.FeuilleCourante.DATERENCONTRE;
  if (BaseIncluseDansClasseur(d_, numero)) {
    if (!MemePhase(date, DateBaseClasseur(d_, numero)))
      d_.Messages.Avertir(
          talvo::cp("ATTENTION : la date de mise à jour de la base") + numero +
          talvo::cp(" incluse dans le classeur n'est pas de la même phase que la date de la rencontre") +
          "\r" + talvo::cp("Veuillez vérifier et mettre à jour si nécessaire"));
  } else if (!ImporterBaseDansClasseur(d_, FichierBaseClub(d_, numero))) {
    d_.Messages.Avertir(
        "la base du club " + numero + talvo::cp(" n'a pas pu être chargée dans le classeur.") + "\r" +
        talvo::cp("elle n'est pas présente dans le dossier TALVObasesClubs.") + "\r\r" +
        talvo::cp("Vous devez la télécharger pour qu'elle soit incluse automatiquement dans le classeur."));
  }
}

void TFsaisieJoueurs::ValiderNumeroClub() {
  const std::string numero = Rogner(S(champNumeroClub));
  const std::string nom = NomClubBase(d_, numero);
  if (nom.empty()) {
    d_.Messages.Avertir(talvo::cp("Ceci ne correspond à aucune base disponible"));
    return;
  }
  Ecrire(champNumeroClub, numero);
  Ecrire(champNomClub, nom);
  champNumeroEquipe->clear();
  champNumeroEquipe->setFocus();
  ImporterBaseClub(numero);
}

void TFsaisieJoueurs::ValiderNomClub() {
  if (CBclubsMultiples->isChecked()) return;
  int i = IndiceBaseParNom(d_, Rogner(S(champNomClub)));
  if (i < 0) i = choisirClub();
  if (i < 0 || i >= static_cast<int>(d_.ListeBases.size())) return;
  Ecrire(champNumeroClub, d_.ListeBases[static_cast<size_t>(i)].NUMEROCLUB);
  Ecrire(champNomClub, d_.ListeBases[static_cast<size_t>(i)].NOMCLUB);
}

void TFsaisieJoueurs::BTNclubClick() {
  if (CBclubsMultiples->isChecked()) return;
  const int i = choisirClub();
  if (i < 0 || i >= static_cast<int>(d_.ListeBases.size())) return;
  const typeBase b = d_.ListeBases[static_cast<size_t>(i)];
  Ecrire(champNumeroClub, b.NUMEROCLUB);
  Ecrire(champNomClub, b.NOMCLUB);
  champNumeroEquipe->clear();
  champNumeroEquipe->setFocus();
  typeEquipe& e = d_.EquipesCourantes[saisie_.EquipeSaisie];
  e.NOMCLUB = b.NOMCLUB;
  e.CLUBCOURT = b.CLUBCOURT;
  if (!BaseIncluseDansClasseur(d_, b.NUMEROCLUB) &&
      !ImporterBaseDansClasseur(d_, FichierBaseClub(d_, b.NUMEROCLUB)))
    d_.Messages.Avertir("La base du club " + b.NOMCLUB +
                        talvo::cp(" n' a pas pu être chargée dans le classeur") + "\r" +
                        "Chargez la depuis le serveur de la VORK");
}
