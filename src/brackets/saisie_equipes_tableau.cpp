// The team entry of a tournament table: look-ups, notices and the checks of the save.
#include "brackets/saisie_equipes_tableau.h"

#include <algorithm>
#include <set>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/fichiers_annexes.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/saisie_equipe.h"
#include "platform/cp1252.h"

namespace talvo::tableaux {

namespace {

using C = CheminLicencieTableau;

// The notices of a found licensee and the paths that give each one, in the order of the table
// below (the line's button and name paths put the unvalidated licence last instead).
enum Avis {
  NonValidee,
  CertificatN,
  VerifiezCertificat,
  CertificatNonSpecifie,
  Loisir,
  Evenementiel,
  Decouverte
};
struct RegleAvis {
  Avis avis;
  std::vector<C> chemins;
};
// The rules in the order the notices appear. CapitaineNom is in none of them, so a captain picked
// by name brings no notice.
const std::vector<RegleAvis>& ReglesAvis() {
  static const std::vector<RegleAvis> r = {
      {NonValidee, {C::CapitaineBouton, C::CapitaineLicence, C::LigneBouton, C::LigneNom, C::LigneLicence}},
      {CertificatN, {C::LigneBouton, C::LigneNom, C::LigneLicence}},
      {VerifiezCertificat, {C::LigneBouton, C::LigneNom}},
      {CertificatNonSpecifie, {C::LigneLicence}},
      {Loisir, {C::LigneBouton, C::LigneNom, C::LigneLicence}},
      {Evenementiel, {C::LigneBouton, C::LigneLicence}},
      {Decouverte, {C::LigneBouton, C::LigneLicence}},
  };
  return r;
}

// The text of a notice when it applies to that licensee; empty otherwise.
std::string TexteAvis(Avis a, const typeJoueur& j) {
  // At most one certificate text fits a licensee on a path: "N" and an empty certificate exclude
  // each other, and the two texts for an empty one belong to different paths.
  switch (a) {
    case NonValidee:
      return Rogner(j.DATEVALIDATIONLICENCE).empty() ? cp("Licence non validée") : "";
    case CertificatN:
      return j.CERTIFICAT == "N" ? cp("Certificat : ni entrainement ni compétition") : "";
    case VerifiezCertificat:
      return j.CERTIFICAT.empty() ? cp("Vérifiez le certificat !") : "";
    case CertificatNonSpecifie:
      return j.CERTIFICAT.empty() ? cp("Le type de certificat n'est pas spécifié") : "";
    case Loisir:
      return j.TYPELICENCE == "P" ? std::string("Licence loisir") : "";
    case Evenementiel:
      return j.TYPELICENCE == "E" ? cp("Licence Evénementiel, le joueur n'a pas le droit de participer") : "";
    case Decouverte:
      return j.TYPELICENCE == "I" ? cp("Licence Découverte, le joueur n'a pas le droit de participer") : "";
  }
  return {};
}

bool QuestionInformationTableau(TDATA& d, const std::string& texte) {
  talvo::Message m;
  m.kind = talvo::MsgKind::Information;
  m.text = texte;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  return d.Messages.Show(m) == talvo::MsgButton::Yes;
}

std::string ClubsDeLaLigne(const SaisieEquipeTableau& s) {
  const std::string club = Rogner(s.NumeroClub), entente = Rogner(s.NumeroEntente);
  // Club 12 with entente 34 gives "12/34"; without an entente the club stands alone, with no
  // slash.
  return entente.empty() ? club : club + "/" + entente;
}

// The licensee of a chosen licence: several clubs by licence alone, else in the club, then anywhere.
typeJoueur LicencieChoisi(TDATA& d, const SaisieEquipeTableau& s, const std::string& licence,
                          const ContexteRecherche& c) {
  typeJoueur j;
  if (s.ClubsMultiples) {
    ChercherLicencieParLicence(d, licence, j, c);
    return j;
  }
  ChercherLicencieParLicenceEtClub(d, Rogner(s.NumeroClub), licence, j, c);
  // IDLICENCIE 0 means the first search found nobody; the empty club then widens it beyond the
  // chosen club.
  if (j.IDLICENCIE == 0) ChercherLicencieParLicenceEtClub(d, "", licence, j, c);
  return j;
}

void RemplirCapitaine(SaisieEquipeTableau& s, const typeJoueur& j) {
  s.NumeroLicenceCapitaine = j.NUMEROLICENCE;
  s.NomCapitaine = NomLicencieAffiche(j.NOM);
  s.PrenomCapitaine = CapitaliserMots(j.PRENOM);
}

bool LigneValide(int k) { return k >= 0 && k < 10; }

}  // namespace

// Tells the notices that fit the licensee and the path, one message each. On the line's button and
// name paths the unvalidated licence is left out of the loop and told after it, so it is the last
// message and is not given twice. A licensee named ABSENT brings no notice on those two paths.
void AvertirLicencieTableau(TDATA& d, const typeJoueur& j, CheminLicencieTableau chemin) {
  if ((chemin == C::LigneBouton || chemin == C::LigneNom) && Majuscules(Rogner(j.NOM)) == "ABSENT") return;
  const bool nonValideeEnDernier = chemin == C::LigneBouton || chemin == C::LigneNom;
  for (const RegleAvis& r : ReglesAvis()) {
    if (r.avis == NonValidee && nonValideeEnDernier) continue;
    if (std::find(r.chemins.begin(), r.chemins.end(), chemin) == r.chemins.end()) continue;
    const std::string t = TexteAvis(r.avis, j);
    if (!t.empty()) d.Messages.Avertir(t);
  }
  if (nonValideeEnDernier) {
    const std::string t = TexteAvis(NonValidee, j);
    if (!t.empty()) d.Messages.Avertir(t);
  }
}

// Stops a search that lacks its keys and otherwise fills clubsRecherche. nom is null when the
// search is not by name; clubsRecherche is left untouched on false.
bool PreparerRechercheTableau(TDATA& d, const SaisieEquipeTableau& s, bool ligne, const std::string* nom,
                              std::string& clubsRecherche) {
  if (nom && Majuscules(Rogner(*nom)).empty()) {
    d.Messages.Avertir(cp("Le champ nom ne peut pas être vide"));
    return false;
  }
  const std::string club = Rogner(s.NumeroClub);
  if (!s.ClubsMultiples && club.empty()) {
    d.Messages.Avertir(cp("Le club n'a pas été choisi\rRecommencez."));
    return false;
  }
  // A line searches in the club and its entente. The captain searches in the club alone, or with
  // no club at all by name when several clubs are allowed.
  if (ligne)
    clubsRecherche = ClubsDeLaLigne(s);
  else
    clubsRecherche = s.ClubsMultiples && nom ? std::string() : club;
  return true;
}

bool LicenceChoisieTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, const std::string& licence,
                           bool parNom, const ContexteRecherche& c) {
  if (licence.empty() || ligne >= 10) return false;
  typeJoueur j = LicencieChoisi(d, s, licence, c);
  if (ligne < 0) {
    RemplirCapitaine(s, j);
    AvertirLicencieTableau(d, j, parNom ? C::CapitaineNom : C::CapitaineBouton);
    return false;
  }
  // On kinds with the dateNaissance trait, a category not chosen by name is kept only when it is
  // all digits: "12" stays, "12A" is cleared.
  if (!parNom && Traits(d.FeuilleCourante.GENREFEUILLE).dateNaissance) {
    const std::string cat = Rogner(j.CATEGORIE);
    const bool entier =
        !cat.empty() && std::all_of(cat.begin(), cat.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!entier) j.CATEGORIE.clear();
  }
  RemplirCadre(s.Cadres[static_cast<size_t>(ligne)], j);
  AvertirLicencieTableau(d, j, parNom ? C::LigneNom : C::LigneBouton);
  return true;
}

// Looks up a licence typed by hand. Unlike LicencieChoisi it stays in the chosen club and does not
// search elsewhere when nobody is found there; with several clubs it searches by licence alone.
// True when someone was found and filled in.
bool EntreeLicenceTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, const ContexteRecherche& c) {
  if (ligne >= 10) return false;
  const bool capitaine = ligne < 0;
  std::string& champ =
      capitaine ? s.NumeroLicenceCapitaine : s.Cadres[static_cast<size_t>(ligne)].NumeroLicence;
  const std::string licence = Rogner(champ);
  if (licence.empty()) {
    d.Messages.Avertir(cp("Le n° de licence ne peut pas être vide"));
    return false;
  }
  typeJoueur j;
  if (s.ClubsMultiples) {
    ChercherLicencieParLicence(d, licence, j, c);
  } else if (Rogner(s.NumeroClub).empty()) {
    d.Messages.Avertir(capitaine ? cp("Le n° du club ne peut pas être vide.\rRecommencez.")
                                 : cp("Le n° du club ne peut pas être vide"));
    return false;
  } else {
    ChercherLicencieParLicenceEtClub(d, Rogner(s.NumeroClub), licence, j, c);
  }
  if (j.IDLICENCIE == 0) {
    d.Messages.Erreur(cp("Aucun joueur ne correspond à ce n° de licence"));
    if (capitaine) {
      s.NomCapitaine.clear();
      s.PrenomCapitaine.clear();
    }
    champ.clear();
    return false;
  }
  if (capitaine) {
    AvertirLicencieTableau(d, j, C::CapitaineLicence);
    RemplirCapitaine(s, j);
  } else {
    RemplirCadre(s.Cadres[static_cast<size_t>(ligne)], j);
    AvertirLicencieTableau(d, j, C::LigneLicence);
  }
  return true;
}

// Fills the captain or a line from the table of non-licensees by its id. No notice is given: an id
// of 0 or below, a line past 9 or an unknown id leaves the entry as it was.
void NonLicencieChoisiTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, int idNonLicencie) {
  if (idNonLicencie <= 0 || ligne >= 10) return;
  const int r = d.CDSnonLicencies.FindRow("ID_NON_LICENCIE", talvo::Value(int32_t{idNonLicencie}));
  if (r < 0) return;
  auto texte = [&](const char* champ) { return talvo::TexteDe(d.CDSnonLicencies.Get(r, champ)); };
  const std::string nom = NomLicencieAffiche(texte("NOM_NL")), prenom = CapitaliserMots(texte("PRENOM_NL"));
  if (ligne < 0) {
    s.NomCapitaine = nom;
    s.PrenomCapitaine = prenom;
    s.NumeroLicenceCapitaine = texte("NRO_LICENCE_NL");
    return;
  }
  CadreJoueur& c = s.Cadres[static_cast<size_t>(ligne)];
  c.Nom = nom;
  c.Prenom = prenom;
  c.NumeroLicence = texte("NRO_LICENCE_NL");
  c.ValidationLicence = texte("DATE_LICENCE_NL");
  c.DateNaissance = texte("DATE_NAISSANCE_NL");
}

void EffacerLigneTableau(SaisieEquipeTableau& s, int k) {
  if (!LigneValide(k)) return;
  CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
  // Saved first, because the next line replaces the whole frame and this caption has to survive
  // it.
  const std::string court = c.ClubCourt;
  c = CadreJoueur{};
  c.ClubCourt = court;
}

// Takes entry i of ListeBases as the club or as its entente. Refused while several clubs are
// ticked, or when i is outside the list.
bool ChoisirClubTableau(TDATA& d, SaisieEquipeTableau& s, int i, bool entente) {
  if (s.ClubsMultiples || i < 0 || i >= static_cast<int>(d.ListeBases.size())) return false;
  const typeBase b = d.ListeBases[static_cast<size_t>(i)];
  const std::string nom = Rogner(b.CLUBCOURT).empty() ? b.NOMCLUB : Rogner(b.CLUBCOURT);
  if (entente) {
    s.NumeroEntente = b.NUMEROCLUB;
    s.NomEntente = nom;
  } else {
    s.NumeroClub = b.NUMEROCLUB;
    s.NomClub = nom;
    // The team number belonged to the club chosen before; choosing an entente keeps it.
    s.NumeroEquipe.clear();
  }
  // The import is tried only when the binder lacks the base. A failure is told, but the choice
  // stands and the result is true.
  if (!BaseIncluseDansClasseur(d, b.NUMEROCLUB) &&
      !ImporterBaseDansClasseur(d, FichierBaseClub(d, b.NUMEROCLUB)))
    d.Messages.Avertir("La base du club " + nom + cp(" n' a pas pu être chargée dans le classeur") + "\r" +
                       "Chargez la depuis le serveur de la VORK");
  return true;
}

bool PeutChoisirClubNonLicencie(TDATA& d) {
  ChargerBaseNonLicencies(d);
  if (d.CDSclubNL.RowCount() > 0) return true;
  d.Messages.Avertir(cp("La base des clubs non licenciés est vide"));
  return false;
}

void ClubNonLicencieTableau(TDATA& d, SaisieEquipeTableau& s, int idClub) {
  if (idClub <= 0) return;
  s.NumeroClub = std::to_string(idClub);
  NomClubNonLicencie(d, idClub, s.NomClub);
}

// Gives the club number for a search among the non-licensees. 0 means no club to search in, and a
// negative number is brought to 0 too.
int ClubRechercheNonLicencies(TDATA& d, const SaisieEquipeTableau& s) {
  ChargerBaseNonLicencies(d);
  if (d.CDSnonLicencies.RowCount() == 0) {
    d.Messages.Avertir(cp("La base des non licenciés est vide"));
    return 0;
  }
  if (Rogner(s.NumeroClub).empty()) {
    d.Messages.Avertir(cp("Le club n'a pas été choisi\rRecommencez."));
    return 0;
  }
  return std::max(0, ExtraireEntierSur(s.NumeroClub, 1, 0));
}

// Several clubs in one team leave no single number to keep, so NumeroClub is emptied. NomClub
// stays, as VerifierSaisieEquipeTableau requires it in this mode.
void CocherClubsMultiplesTableau(TDATA& d, SaisieEquipeTableau& s) {
  s.ClubsMultiples = true;
  d.Messages.Informer(cp("exemple : équipe de Ligue composée de 4 joueurs de clubs différents\r\r") +
                      cp("Pour utiliser la saisie automatique d'un joueur, vous devez :") + "\r" +
                      "- soit disposer d'une connexion internet" + "\r" +
                      cp("- soit avoir téléchargé la base de licenciés du club du joueur") + "\r\r" +
                      "vous ne pouvez pas utiliser le clic droit sur un bouton de recherche" + "\r" +
                      cp("puisqu'il faut soit le n° de licence, soit le début du nom") + "\r\r" +
                      cp("S'il n'y a pas de n° de club, la remontée des résultats ne pourra se faire que par "
                         "parties seules.") +
                      "\r");
  s.NumeroClub.clear();
}

// Runs the numbered checks in order and returns at the first refusal, by a notice or by a No. It
// also completes the entry as it goes: absent names, trimmed transfer dates, an emptied exempt
// team. What an earlier check wrote stays when a later one refuses, so a line confirmed as ABSENT
// is not asked about again. Two cases return true early, before the remaining checks: the exempt
// team and the team with neither captain's licence nor players.
bool VerifierSaisieEquipeTableau(TDATA& d, SaisieEquipeTableau& s, bool sansValidationDates) {
  // Bounds the line indexes into Cadres and the begin() + n further down, whatever NbLignesJoueurs
  // holds.
  const int n = std::clamp(s.NbLignesJoueurs, 0, 10);
  const bool federale = d.FeuilleCourante.VORK == 0;
  const std::string club = Rogner(s.NumeroClub);
  // 1 to 3: the club
  if (s.ClubsMultiples) {
    if (Rogner(s.NomClub).empty()) {
      d.Messages.Avertir(cp("Le champ Nom Club ne peut pas être vide.\rRecommencez."));
      return false;
    }
  } else {
    // An empty number is questioned only when VORK is 0. A filled one is questioned when
    // RechercheLicencies is 1 and its length is not 8 characters.
    if (club.empty()) {
      if (federale && !QuestionInformationTableau(d, cp("Le champ N° Club est vide, est-ce normal.")))
        return false;
    } else if (s.RechercheLicencies == 1 && club.size() != 8 &&
               !QuestionInformationTableau(
                   d, cp("Le N° Club n'est pas composé de 8 caractères, est-ce normal."))) {
      return false;
    }
    if (Rogner(s.NomClub).empty()) {
      if (!QuestionInformationTableau(
              d, cp("Le champ Nom Club est vide, ceci correspond au cas où une équipe est "
                    "exempte\rconfirmez-vous?")))
        return false;
      s.NumeroClub.clear();
      s.NomClub.clear();
      // Written after the user's Yes and returned at once: the team number check below asks for at
      // least 1 and would refuse this 0.
      s.NumeroEquipe = "0";
      s.NomCapitaine.clear();
      s.PrenomCapitaine.clear();
      s.NumeroLicenceCapitaine.clear();
      for (int k = 0; k < n; ++k) EffacerLigneTableau(s, k);
      return true;
    }
  }
  // 4: the team number
  const std::optional<int> numero = EntierStrict(s.NumeroEquipe);
  if (!numero) {
    d.Messages.Avertir(cp("Le numéro de l'équipe doit être un nombre entier.\rrecommencez"));
    return false;
  }
  if (*numero < 1) {
    d.Messages.Avertir(cp("Le numéro de l'équipe doit être un nombre entier supérieur à 0.\rrecommencez"));
    return false;
  }
  // 5: a team without players
  const bool sansJoueurs = std::all_of(s.Cadres.begin(), s.Cadres.end(),
                                       [](const CadreJoueur& c) { return Rogner(c.Nom).empty(); });
  // All the frames are looked at, not only the first n. Both conditions must hold; a captain's
  // licence or a single player's name makes the captain's names required.
  if (Rogner(s.NumeroLicenceCapitaine).empty() && sansJoueurs) {
    return true;
  }
  // 6: the captain
  if (Rogner(s.NomCapitaine).empty()) {
    d.Messages.Avertir(cp("Le champ Nom du Capitaine ne peut pas être vide.\rRecommencez."));
    return false;
  }
  if (Rogner(s.PrenomCapitaine).empty()) {
    d.Messages.Avertir(cp("Le champ Prénom du Capitaine ne peut pas être vide.\rRecommencez."));
    return false;
  }
  if (federale && Rogner(s.NumeroLicenceCapitaine).empty()) {
    d.Messages.Avertir(cp("Le champ N° de licence du Capitaine ne peut pas être vide.\rRecommencez."));
    return false;
  }
  // 7: absent players
  for (int k = 0; k < n; ++k) {
    CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
    if (!Rogner(c.Nom).empty()) continue;
    if (!d.Messages.Confirmer(cp("Joueur n°") + std::to_string(k + 1) + " absent" + "\r" + "Confirmez-vous?"))
      return false;
    // This is the name AvertirLicencieTableau recognises, and since it is not empty the line
    // passes this check the next time.
    c.Nom = "ABSENT";
  }
  // 8: the same licence twice
  std::set<std::string> licences;
  for (int k = 0; k < n; ++k) {
    const std::string l = Rogner(s.Cadres[static_cast<size_t>(k)].NumeroLicence);
    // Empty licences are left out, so several absent players are no duplicates.
    if (!l.empty() && !licences.insert(l).second) {
      d.Messages.Avertir(cp("Joueur en double dans l'équipe\rRecommencez."));
      return false;
    }
  }
  // 9: a man in a women's team
  if (d.FeuilleCourante.GENRERENCONTRE == cp("Féminin")) {
    const bool homme = std::any_of(s.Cadres.begin(), s.Cadres.begin() + n,
                                   [](const CadreJoueur& c) { return c.Sexe == "M"; });
    if (homme && !d.Messages.Confirmer(cp("Joueur masculin dans une équipe féminine\rConfirmez-vous?")))
      return false;
  }
  // 10: transfer dates
  for (int k = 0; k < n; ++k) {
    CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
    const std::string date = Rogner(c.Mutation);
    if (date.empty()) continue;
    // Only the first ten characters must be a date; the trimmed text is stored whole. With
    // sansValidationDates nothing is tested, but the trim still happens.
    if (!sansValidationDates && !EstDateValide(date.substr(0, 10))) {
      d.Messages.Avertir(date + cp(" n'est pas une date correcte.") + "\r" + "Recommencez.");
      return false;
    }
    c.Mutation = date;
  }
  // 11: licences of another club
  if (club.size() == 8 && !s.ClubsMultiples) {
    std::string liste;
    for (int k = 0; k < n; ++k) {
      const CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
      // Lines without a licence are passed over, so they are not listed as foreign to the club.
      // The list leads to a question, not to an outright refusal.
      if (!Rogner(c.NumeroLicence).empty() && c.NumeroClub != club) liste += c.NumeroLicence + "\r";
    }
    if (!liste.empty() &&
        !QuestionInformationTableau(
            d,
            cp("il n'y a pas de concordance entre la (les) licence(s) et le n° du club, est-ce normal?\r") +
                "\r" + liste))
      return false;
  }
  return true;
}

// Builds the team record with two lists: joueurs has the licence and points of each used line,
// fiches the full records of the same lines in the same order. The captain may follow at the end
// of fiches only: with 4 lines and a captain outside them, joueurs has 4 entries and fiches 5.
EquipeSaisie EquipeDeLaSaisie(const SaisieEquipeTableau& s) {
  EquipeSaisie e;
  e.nomClub = s.NomClub;
  e.numeroClub = s.NumeroClub;
  e.numeroEquipe = s.NumeroEquipe;
  e.capitaine = s.NumeroLicenceCapitaine;
  e.nomEntente = s.NomEntente;
  e.numeroEntente = s.NumeroEntente;
  const int n = std::clamp(s.NbLignesJoueurs, 0, 10);
  for (int k = 0; k < n; ++k) {
    const CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
    e.joueurs.push_back({c.NumeroLicence, c.Points, c.Mensuels});
    e.fiches.push_back(JoueurDepuisCadre(c, false));
  }
  // the captain, when he is not one of the lines
  if (std::none_of(e.fiches.begin(), e.fiches.end(), [&](const typeJoueur& j) {
        // An empty captain's licence equals an empty licence on a line, and then no extra record
        // is added.
        return j.NUMEROLICENCE == Rogner(s.NumeroLicenceCapitaine);
      })) {
    typeJoueur c = JoueurVide();
    c.NOM = Majuscules(Rogner(s.NomCapitaine));
    c.PRENOM = CapitaliserMots(Rogner(s.PrenomCapitaine));
    c.NUMEROLICENCE = Rogner(s.NumeroLicenceCapitaine);
    c.NUMEROCLUB = Rogner(s.NumeroClub);
    c.NOMCLUB = Rogner(s.NomClub);
    e.fiches.push_back(c);
  }
  return e;
}

}  // namespace talvo::tableaux
