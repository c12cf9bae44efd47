#pragma once
// What the team window does beside its save: the look-ups of a player line and of the captain
// by licence or after a search form, the club and entente numbers and pickers, the team number,
// the several-clubs box and the label help. The window copies its boxes into a SaisieEquipe,
// calls one function, writes the boxes back and puts the focus where the answer says.
#include <string>

#include "bases/bases_clubs.h"
#include "entry/compo_saisie.h"

class TDATA;

enum class ChampEquipe { Aucun, NomClub, NumeroEquipe, LicenceCapitaine, NomLigne, LicenceLigne };
struct FocusEquipe {
  ChampEquipe champ = ChampEquipe::Aucun;
  int ligne = 0;  // 0..9 for the line fields
};

// A licensee's name as a line keeps it: ASCII upper case, doubled quotes made single (its box shows
// it as a person reads it, core/ui/champ_nom.h).
std::string NomLicencieAffiche(const std::string& nom);
// The line fill from a licensee (an empty record empties the line's licence data).
void RemplirCadre(CadreJoueur& c, const typeJoueur& j);
// "Equipe forfait" while the forfeit box is ticked; true then (the look-up stops).
bool RefusEquipeForfait(TDATA& d, const SaisieEquipe& s);
// The licensee of the team's club, then of its entente (that step only when the entente number is
// not empty, unless ententeVide); by licence alone in every source for a several-clubs team.
typeJoueur ChercherLicencieEquipe(TDATA& d, const SaisieEquipe& s, const std::string& licence,
                                  bool ententeVide, const ContexteRecherche& c);

// Enter in line k's licence. A licence that no source holds stays as typed.
FocusEquipe EntreeLicenceLigne(TDATA& d, SaisieEquipe& s, int k, const ContexteRecherche& c);
// The checks before a search form: the name typed (nom, when the search starts from it), the
// layout and the club. clubsRecherche: the club filter of the form. False after a refusal.
bool PreparerRecherche(TDATA& d, const SaisieEquipe& s, const std::string* nom, std::string& clubsRecherche);
// The licence a search form returned for line k (empty: none picked). parNom: the search started
// from the name field, the focus then goes to the next line's name.
FocusEquipe LicenceChoisieLigne(TDATA& d, SaisieEquipe& s, int k, const std::string& licence, bool parNom,
                                const ContexteRecherche& c);
// The notices after a licensee picked for a line (none for an absent player): certificate, licence
// type, licence not validated.
void AvertirLicenceChoisie(TDATA& d, const typeJoueur& j);
// Enter in the captain's licence.
FocusEquipe EntreeLicenceCapitaine(TDATA& d, SaisieEquipe& s, const ContexteRecherche& c);
// The licence a search form returned for the captain; parNom: from the captain's name field.
void LicenceChoisieCapitaine(TDATA& d, SaisieEquipe& s, const std::string& licence, bool parNom,
                             const ContexteRecherche& c);
// The "Cap" button of line k.
void CopierLigneCapitaine(SaisieEquipe& s, int k);

// Enter in the club number, in the entente number, in the team number.
FocusEquipe ValiderNumeroClub(TDATA& d, SaisieEquipe& s);
void ValiderNumeroEntente(TDATA& d, SaisieEquipe& s);
FocusEquipe ValiderNumeroEquipe(TDATA& d, const SaisieEquipe& s);
// Enter in the club name: the ListeBases index of the one base whose club name holds the text,
// -1 when the picker must choose.
int BaseDuNomClub(TDATA& d, const SaisieEquipe& s);
// Enter in the club name of a several-clubs team: the organism code typed becomes its label
// (empty for a code the organisms table does not hold).
void NomClubOrganisme(TDATA& d, SaisieEquipe& s);
// The base at ListeBases index i put into the club boxes (Enter in the club name).
void AppliquerNomClub(TDATA& d, SaisieEquipe& s, int i);
// The club button, the entente button: the base picked at index i (-1: none, nothing changes).
FocusEquipe ChoisirClubEquipe(TDATA& d, SaisieEquipe& s, int i);
void ChoisirEntenteEquipe(TDATA& d, SaisieEquipe& s, int i);
// The several-clubs box ticked: the explanation (when informer) and the emptied boxes.
void CocherClubsMultiples(TDATA& d, SaisieEquipe& s, bool informer);
// The label help button.
void AideLibelleEquipe(TDATA& d);
// Non-federation layout. The club button: "La base des clubs non licenciés est vide" (true) when
// there is no club to pick; the club picked (its id, 0 none) put into the club boxes.
bool RefusClubsNonLicencies(TDATA& d);
void ClubNonLicencieChoisi(TDATA& d, SaisieEquipe& s, int idClub);
// A player picked in the non-licensed base for line k: name and first name, and with complet his
// licence number and dates. For the captain: name and first name, and with licence the number.
// (PreparerRecherche gives the club id as clubsRecherche in that layout.)
void NonLicencieChoisiLigne(TDATA& d, SaisieEquipe& s, int k, int idNonLicencie, bool complet);
void NonLicencieChoisiCapitaine(TDATA& d, SaisieEquipe& s, int idNonLicencie, bool licence);
