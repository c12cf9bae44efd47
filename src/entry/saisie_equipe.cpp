/*
 * Carries out the actions of the team entry window on a SaisieEquipe: finding licensees for the
 * player lines and the captain, and setting the club, entente and team numbers. Licence look-ups
 * go through ChercherLicencieEquipe, whose result fills a line or the captain boxes before notices
 * are shown. Choosing a club can also import its base into the binder, and the pickers update
 * EquipesCourantes. Several functions answer with the field that should get the focus, an empty
 * FocusEquipe naming none. Non-federal sheets take their clubs and players from separate tables.
 */
#include "entry/saisie_equipe.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/entete.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

// Any VORK value other than 1 counts as the federal layout.
bool Federale(const TDATA& d) { return d.FeuilleCourante.VORK != 1; }

// Line k+1 is shown (k from 0).
bool LigneSuivanteAffichee(TDATA& d, int k) { return k + 1 < JoueursControles(d); }

// Notices only: the player stays on the line even when the text says he may not take part. Other
// types pass silently.
void AvertirTypeLicence(TDATA& d, const std::string& type) {
  if (type == "P") d.Messages.Avertir("Licence loisir");
  if (type == "E") d.Messages.Avertir(cp("Licence Evénementiel, le joueur n'a pas le droit de participer"));
  if (type == "I") d.Messages.Avertir(cp("Licence Découverte, le joueur n'a pas le droit de participer"));
}

void AvertirNonValidee(TDATA& d, const typeJoueur& j) {
  if (Rogner(j.DATEVALIDATIONLICENCE).empty()) d.Messages.Avertir(cp("Licence non validée"));
}

// The import of a club's base into the binder, or the phase warning when it is there already.
void ImporterBaseEquipe(TDATA& d, const std::string& numero) {
  // A base already in the binder is not imported again; only its date is compared with that of the
  // match.
  if (BaseIncluseDansClasseur(d, numero)) {
    if (!MemePhase(d.FeuilleCourante.DATERENCONTRE, DateBaseClasseur(d, numero)))
      d.Messages.Avertir(
          cp("ATTENTION : la date de mise à jour de la base") + numero +
          cp(" incluse dans le classeur n'est pas de la même phase que la date de la rencontre") + "\r" +
          cp("Veuillez vérifier et mettre à jour si nécessaire"));
  } else if (!ImporterBaseDansClasseur(d, FichierBaseClub(d, numero))) {
    // A failed import only warns; the club number already entered stays in place.
    d.Messages.Avertir(
        "la base du club " + numero + cp(" n'a pas pu être chargée dans le classeur.") + "\r" +
        cp("elle n'est pas présente dans le dossier TALVObasesClubs.") + "\r\r" +
        cp("Vous devez la télécharger pour qu'elle soit incluse automatiquement dans le classeur."));
  }
}

// The picker's base imported when the binder lacks it, warned when that fails.
void ImporterBaseChoisie(TDATA& d, const typeBase& b) {
  // The import is tried only when the base is missing, and the warning needs both tests to fail.
  // Unlike ImporterBaseEquipe, a base already present gets no phase check.
  if (!BaseIncluseDansClasseur(d, b.NUMEROCLUB) &&
      !ImporterBaseDansClasseur(d, FichierBaseClub(d, b.NUMEROCLUB)))
    d.Messages.Avertir("La base du club " + b.NOMCLUB + cp(" n' a pas pu être chargée dans le classeur") +
                       "\r" + "Chargez la depuis le serveur de la VORK");
}

// Null for -1 or an index past the end, which callers take as "nothing picked". The pointer refers
// into ListeBases and holds only while that list is unchanged.
const typeBase* Base(TDATA& d, int i) {
  if (i < 0 || i >= static_cast<int>(d.ListeBases.size())) return nullptr;
  return &d.ListeBases[static_cast<size_t>(i)];
}

}  // namespace

std::string NomLicencieAffiche(const std::string& nom) { return Majuscules(ApostrophesSimples(nom)); }

// The whole frame is replaced first, so nothing of the line's previous player survives; the two
// names are then overwritten with their display form.
void RemplirCadre(CadreJoueur& c, const typeJoueur& j) {
  c = CadreDepuisJoueur(j);
  c.Nom = NomLicencieAffiche(j.NOM);
  c.Prenom = CapitaliserMots(j.PRENOM);
}

bool RefusEquipeForfait(TDATA& d, const SaisieEquipe& s) {
  if (!s.Forfait) return false;
  d.Messages.Avertir("Equipe forfait");
  return true;
}

// IDLICENCIE 0 is how a failed search is recognised, both for trying the entente here and by the
// callers that report an unknown licence.
typeJoueur ChercherLicencieEquipe(TDATA& d, const SaisieEquipe& s, const std::string& licence,
                                  bool ententeVide, const ContexteRecherche& c) {
  typeJoueur j;
  if (s.ClubsMultiples) {
    ChercherLicencieParLicence(d, licence, j, c);
    return j;
  }
  ChercherLicencieParLicenceEtClub(d, Rogner(s.NumeroClub), licence, j, c);
  const std::string entente = Rogner(s.NumeroEntente);
  // With ententeVide the second search runs even when the entente number is empty, and then passes
  // that empty number as the club.
  if (j.IDLICENCIE == 0 && (ententeVide || !entente.empty()))
    ChercherLicencieParLicenceEtClub(d, entente, licence, j, c);
  return j;
}

// The checks run from cheapest to dearest: line index, forfeit, empty licence, missing club, then
// the look-up. A several-clubs team skips the club check because its search does not use the club.
FocusEquipe EntreeLicenceLigne(TDATA& d, SaisieEquipe& s, int k, const ContexteRecherche& c) {
  if (k < 0 || k >= 10 || RefusEquipeForfait(d, s)) return {};
  const std::string licence = Rogner(s.Cadres[k].NumeroLicence);
  if (licence.empty()) {
    d.Messages.Avertir(cp("Le n° de licence ne peut pas être vide"));
    return {};
  }
  if (!s.ClubsMultiples && Rogner(s.NumeroClub).empty()) {
    d.Messages.Avertir(cp("Le n° du club ne peut pas être vide"));
    return {};
  }
  const typeJoueur j = ChercherLicencieEquipe(d, s, licence, false, c);
  if (j.IDLICENCIE == 0) {
    // the licence typed stays, to be corrected
    d.Messages.Erreur(cp("Aucun joueur ne correspond à ce n° de licence"));
    // Focus returns to the same line, whose frame has not been touched.
    return {ChampEquipe::LicenceLigne, k};
  }
  RemplirCadre(s.Cadres[k], j);
  // A filled line must no longer be marked as erased.
  s.LignesEffacees[k] = false;
  AvertirNonValidee(d, j);
  if (j.CERTIFICAT == "N") d.Messages.Avertir(cp("Certificat : ni entrainement ni compétition"));
  if (j.CERTIFICAT.empty()) d.Messages.Avertir(cp("Le type de certificat n'est pas spécifié"));
  AvertirTypeLicence(d, j.TYPELICENCE);
  // With 4 players checked, line index 2 sends the focus to 3, while index 3 is the last and sends
  // it nowhere.
  if (LigneSuivanteAffichee(d, k)) return {ChampEquipe::LicenceLigne, k + 1};
  return {};
}

bool PreparerRecherche(TDATA& d, const SaisieEquipe& s, const std::string* nom, std::string& clubsRecherche) {
  if (RefusEquipeForfait(d, s)) return false;
  // nom is null when the search does not start from a name, and this check is then skipped.
  if (nom && Majuscules(Rogner(*nom)).empty()) {
    d.Messages.Avertir(cp("Le champ nom ne peut pas être vide"));
    return false;
  }
  const std::string club = Rogner(s.NumeroClub), entente = Rogner(s.NumeroEntente);
  if (!Federale(d)) {
    // The non-federal layout searches the non-licensed table, so an empty table makes the form
    // pointless. The several-clubs box plays no part in this branch.
    if (d.CDSnonLicencies.RowCount() == 0) {
      d.Messages.Avertir(cp("La base des non licenciés est vide"));
      return false;
    }
    if (club.empty()) {
      d.Messages.Avertir(cp("Le club n'a pas été choisi\rRecommencez."));
      return false;
    }
    // Here the club box must hold the numeric id that ClubNonLicencieChoisi put there. A box that
    // yields 0 stops the search without a message.
    const int id = ExtraireEntierSur(club, 1, 0);
    if (id == 0) return false;
    clubsRecherche = std::to_string(id);  // the club of the non-licensed base
    return true;
  }
  // Cleared before the several-clubs exit, so that such a team searches without a club filter
  // instead of with one left by the caller.
  clubsRecherche.clear();
  if (s.ClubsMultiples) return true;
  if (club.empty()) {
    d.Messages.Avertir(cp("Le club n'a pas été choisi\rRecommencez."));
    return false;
  }
  // Club 12 with entente 34 gives "12 / 34"; without an entente the filter is "12".
  clubsRecherche = entente.empty() ? club : club + " / " + entente;
  return true;
}

// The licence comes from a search form, so there is no message here for an unknown one, and the
// forfeit was already checked by PreparerRecherche.
FocusEquipe LicenceChoisieLigne(TDATA& d, SaisieEquipe& s, int k, const std::string& licence, bool parNom,
                                const ContexteRecherche& c) {
  if (k < 0 || k >= 10) return {};
  if (!licence.empty()) {
    typeJoueur j = ChercherLicencieEquipe(d, s, licence, true, c);
    // On sheets that use the birth date, a category is kept only when it is all digits: "40"
    // stays, "V1" is emptied.
    if (Traits(d.FeuilleCourante.GENREFEUILLE).dateNaissance) {
      const std::string cat = Rogner(j.CATEGORIE);
      const bool entier =
          !cat.empty() && std::all_of(cat.begin(), cat.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      if (!entier) j.CATEGORIE.clear();
    }
    RemplirCadre(s.Cadres[k], j);
    s.LignesEffacees[k] = false;
    AvertirLicenceChoisie(d, j);
  }
  // Runs even when no licence was picked, so closing the form from a name field still moves on to
  // the next line.
  if (parNom && LigneSuivanteAffichee(d, k)) return {ChampEquipe::NomLigne, k + 1};
  return {};
}

// An absent player has no certificate or licence to judge, so he is left out before the first
// check.
void AvertirLicenceChoisie(TDATA& d, const typeJoueur& j) {
  if (EstAbsent(j.NOM)) return;
  if (j.CERTIFICAT == "N") d.Messages.Avertir(cp("Certificat : ni entrainement ni compétition"));
  if (j.CERTIFICAT.empty()) d.Messages.Avertir(cp("Vérifiez le certificat !"));
  AvertirTypeLicence(d, j.TYPELICENCE);
  AvertirNonValidee(d, j);
}

// The captain's boxes are filled only after the licence and club checks and a successful look-up.
// Success sends the focus to the first player line.
FocusEquipe EntreeLicenceCapitaine(TDATA& d, SaisieEquipe& s, const ContexteRecherche& c) {
  if (RefusEquipeForfait(d, s)) return {};
  const std::string licence = Rogner(s.NumeroLicenceCapitaine);
  if (licence.empty()) {
    d.Messages.Avertir(cp("Le n° de licence ne peut pas être vide"));
    return {};
  }
  const std::string club = Rogner(s.NumeroClub), entente = Rogner(s.NumeroEntente);
  if (!s.ClubsMultiples && club.empty()) {
    d.Messages.Avertir(cp("Le n° du club ne peut pas être vide.\rRecommencez."));
    return {};
  }
  const typeJoueur j = ChercherLicencieEquipe(d, s, licence, true, c);
  if (j.IDLICENCIE == 0) {
    // the licence typed stays, to be corrected; the name of an earlier captain goes
    d.Messages.Erreur(cp("Aucun joueur ne correspond à ce n° de licence"));
    // Without this the earlier captain's name would stand beside a licence number that is not his.
    s.NomCapitaine.clear();
    s.PrenomCapitaine.clear();
    return {ChampEquipe::LicenceCapitaine, 0};
  }
  AvertirNonValidee(d, j);
  // Only a several-clubs team can reach this with no club, as others were refused above. The
  // captain boxes then stay as they were.
  if (club.empty()) {
    d.Messages.Avertir(
        cp("Vous devez commencer par saisir le n° du club (et de l'entente) pour vérification"));
    return {};
  }
  s.NomCapitaine = NomLicencieAffiche(j.NOM);
  s.PrenomCapitaine = CapitaliserMots(j.PRENOM);
  s.NumeroLicenceCapitaine = j.NUMEROLICENCE;
  // Checked after the boxes are filled: a captain from another club is pointed out, not refused. A
  // several-clubs team has no single club to compare with.
  if (!s.ClubsMultiples && j.NUMEROCLUB != club && j.NUMEROCLUB != entente)
    d.Messages.Avertir(cp("Le capitaine doit être licencié au club ou à l'entente"));
  return {ChampEquipe::LicenceLigne, 0};
}

void LicenceChoisieCapitaine(TDATA& d, SaisieEquipe& s, const std::string& licence, bool parNom,
                             const ContexteRecherche& c) {
  // Nothing picked leaves the present captain in place.
  if (licence.empty()) return;
  const typeJoueur j = ChercherLicencieEquipe(d, s, licence, true, c);
  s.NumeroLicenceCapitaine = j.NUMEROLICENCE;
  s.NomCapitaine = NomLicencieAffiche(j.NOM);
  s.PrenomCapitaine = CapitaliserMots(j.PRENOM);
  AvertirNonValidee(d, j);
  const std::string club = Rogner(s.NumeroClub), entente = Rogner(s.NumeroEntente);
  // The club comparison is made only for a search started from the name and with a club entered;
  // like the other notices it comes after the boxes are filled.
  if (parNom && !s.ClubsMultiples && !club.empty() && j.NUMEROCLUB != club && j.NUMEROCLUB != entente)
    d.Messages.Avertir(cp("Le capitaine doit être licencié au club"));
}

// Copies the boxes as they stand, without a look-up or any notice, so an empty line empties the
// captain.
void CopierLigneCapitaine(SaisieEquipe& s, int k) {
  if (k < 0 || k >= 10) return;
  s.NomCapitaine = s.Cadres[k].Nom;
  s.PrenomCapitaine = s.Cadres[k].Prenom;
  s.NumeroLicenceCapitaine = s.Cadres[k].NumeroLicence;
}

// An unknown number changes nothing. A known one is stored trimmed with its club's name, and the
// team number is emptied because it was typed for the previous choice. The focus moves on even
// when the base import fails.
FocusEquipe ValiderNumeroClub(TDATA& d, SaisieEquipe& s) {
  const std::string numero = Rogner(s.NumeroClub);
  const std::string nom = NomClubBase(d, numero);
  if (nom.empty()) {
    d.Messages.Avertir(cp("Ceci ne correspond à aucune base disponible"));
    return {};
  }
  s.NumeroClub = numero;
  s.NomClub = nom;
  s.NumeroEquipe.clear();
  ImporterBaseEquipe(d, numero);
  return {ChampEquipe::NumeroEquipe, 0};
}

// Only checks that a base exists and stores the trimmed number; the binder and EquipesCourantes
// are not touched.
void ValiderNumeroEntente(TDATA& d, SaisieEquipe& s) {
  const std::string numero = Rogner(s.NumeroEntente);
  if (NomClubBase(d, numero).empty()) {
    d.Messages.Avertir(cp("Ceci ne correspond à aucune base disponible"));
    return;
  }
  s.NumeroEntente = numero;
}

// Tests the box as typed, without trimming it first, and changes nothing.
FocusEquipe ValiderNumeroEquipe(TDATA& d, const SaisieEquipe& s) {
  if (EstNumerique(s.NumeroEquipe)) return {ChampEquipe::LicenceCapitaine, 0};
  d.Messages.Avertir(cp("Vous n'avez pas saisi un nombre\rRecommencez."));
  return {};
}

// The index returned is the one AppliquerNomClub and ChoisirClubEquipe take.
int BaseDuNomClub(TDATA& d, const SaisieEquipe& s) { return IndiceBaseParNom(d, Rogner(s.NomClub)); }

// The box is both input and output: once replaced, it no longer holds the code, so a second call
// would look up the label instead.
void NomClubOrganisme(TDATA& d, SaisieEquipe& s) { s.NomClub = InfoOrganisme(d, s.NomClub, 2); }

// Fills the two boxes only. Unlike ChoisirClubEquipe it imports no base and leaves the team number
// and EquipesCourantes alone.
void AppliquerNomClub(TDATA& d, SaisieEquipe& s, int i) {
  const typeBase* b = Base(d, i);
  if (!b) return;
  s.NumeroClub = b->NUMEROCLUB;
  s.NomClub = b->NOMCLUB;
}

FocusEquipe ChoisirClubEquipe(TDATA& d, SaisieEquipe& s, int i) {
  const typeBase* p = Base(d, i);
  if (!p) return {};
  // A copy, so that b stays valid whatever the import does to ListeBases.
  const typeBase b = *p;
  s.NumeroClub = b.NUMEROCLUB;
  s.NomClub = b.NOMCLUB;
  s.NumeroEquipe.clear();
  // EquipeSaisie 1 selects index 1, any other value index 0. The record gets the club's names at
  // once, before any save of the window.
  typeEquipe& e = d.EquipesCourantes[s.EquipeSaisie == 1 ? 1 : 0];
  e.NOMCLUB = b.NOMCLUB;
  e.CLUBCOURT = b.CLUBCOURT;
  ImporterBaseChoisie(d, b);
  return {ChampEquipe::NumeroEquipe, 0};
}

void ChoisirEntenteEquipe(TDATA& d, SaisieEquipe& s, int i) {
  const typeBase* p = Base(d, i);
  if (!p) return;
  const typeBase b = *p;
  s.NumeroEntente = b.NUMEROCLUB;
  // Only the short name goes into the team record; the entente number stays in s.
  d.EquipesCourantes[s.EquipeSaisie == 1 ? 1 : 0].ENTENTECOURT = b.CLUBCOURT;
  ImporterBaseChoisie(d, b);
}

// informer governs the message alone; the flag is set and the boxes emptied either way. NomClub is
// kept, since for such a team NomClubOrganisme can turn a code typed there into a label.
void CocherClubsMultiples(TDATA& d, SaisieEquipe& s, bool informer) {
  s.ClubsMultiples = true;
  if (informer)
    d.Messages.Informer(cp("exemple : équipe de Ligue composée de 4 joueurs de clubs différents\r\r") +
                        cp("Pour utiliser la saisie automatique d'un joueur, vous devez :") + "\r" +
                        "- soit disposer d'une connexion internet" + "\r" +
                        cp("- soit avoir construit la base des licenciés des joueurs de la compétition") +
                        "\r\r" + cp("- soit avoir téléchargé la base de licenciés du club du joueur") +
                        "\r\r" + "vous ne pouvez pas utiliser le clic droit sur un bouton de recherche" +
                        "\r" + cp("puisqu'il faut soit le n° de licence, soit le début du nom") + "\r\r" +
                        cp("S'il n'y a pas de n° de club, la remontée des résultats ne pourra se faire que "
                           "par parties seules."));
  s.NumeroClub.clear();
  s.NumeroEntente.clear();
  s.LibelleEquipe.clear();
}

// A label "Club 2" ends with a blank and the number of team 2, so by this rule it would be shown
// as typed; "Club2" would not.
void AideLibelleEquipe(TDATA& d) {
  d.Messages.Informer(
      cp("Si le libellé se termine par \"espace + n° de l'équipe\" alors le libellé est affiché\r"
         "dans le cas contraire c'est \"nom club + (nom entente) + n° équipe\" qui est affiché"));
}

// True means refused: the caller must not open the picker.
bool RefusClubsNonLicencies(TDATA& d) {
  if (d.CDSclubNL.RowCount() > 0) return false;
  d.Messages.Avertir(cp("La base des clubs non licenciés est vide"));
  return true;
}

void ClubNonLicencieChoisi(TDATA& d, SaisieEquipe& s, int idClub) {
  if (idClub <= 0) return;
  // The table's id stands in the club number box, where PreparerRecherche reads it back as the
  // filter of the player search.
  s.NumeroClub = std::to_string(idClub);
  NomClubNonLicencie(d, idClub, s.NomClub);
}

namespace {

// The player row of the non-licensed base, -1 when none.
int LigneNonLicencieId(TDATA& d, int id) {
  // Returns a row position, good only until the table changes, so each caller looks it up again
  // from the id.
  return d.CDSnonLicencies.FindRow("ID_NON_LICENCIE", talvo::Value(int32_t{id}));
}
std::string TexteNL(TDATA& d, int r, const char* champ) {
  return talvo::TexteDe(d.CDSnonLicencies.Get(r, champ));
}

}  // namespace

void NonLicencieChoisiLigne(TDATA& d, SaisieEquipe& s, int k, int id, bool complet) {
  const int r = LigneNonLicencieId(d, id);
  // An id that is no longer in the table, or a line outside 0 to 9, leaves the frame untouched.
  if (r < 0 || k < 0 || k >= 10) return;
  CadreJoueur& c = s.Cadres[static_cast<size_t>(k)];
  c.Nom = NomLicencieAffiche(TexteNL(d, r, "NOM_NL"));
  c.Prenom = CapitaliserMots(TexteNL(d, r, "PRENOM_NL"));
  // Without complet the licence number and both dates keep what the line already held.
  if (!complet) return;
  c.NumeroLicence = TexteNL(d, r, "NRO_LICENCE_NL");
  c.ValidationLicence = TexteNL(d, r, "DATE_LICENCE_NL");
  c.DateNaissance = TexteNL(d, r, "DATE_NAISSANCE_NL");
}

void NonLicencieChoisiCapitaine(TDATA& d, SaisieEquipe& s, int id, bool licence) {
  const int r = LigneNonLicencieId(d, id);
  if (r < 0) return;
  s.NomCapitaine = NomLicencieAffiche(TexteNL(d, r, "NOM_NL"));
  s.PrenomCapitaine = CapitaliserMots(TexteNL(d, r, "PRENOM_NL"));
  // The captain's licence number is replaced only on request; otherwise the one in the box stays
  // beside the new name.
  if (licence) s.NumeroLicenceCapitaine = TexteNL(d, r, "NRO_LICENCE_NL");
}
