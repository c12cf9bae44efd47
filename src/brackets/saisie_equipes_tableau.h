#pragma once
// What the team entry of a tournament table does beside its boxes: the look-ups of the captain and
// of a player line (by licence, or the licence a search form returned), the notices after a
// licensee was found, and the checks of the save. The dialog copies its boxes into a
// SaisieEquipeTableau, calls one function, writes the boxes back.
#include <array>
#include <string>

#include "bases/bases_clubs.h"
#include "brackets/tableau.h"
#include "entry/compo_saisie.h"

class TDATA;

namespace talvo::tableaux {

struct SaisieEquipeTableau {
  std::string NomClub, NumeroClub, NumeroEquipe, NomEntente, NumeroEntente;
  std::string NomCapitaine, PrenomCapitaine, NumeroLicenceCapitaine;
  bool ClubsMultiples = false;  // "Equipe composée de joueurs de plus de 2 clubs "
  int RechercheLicencies = 1;   // 1 the licensed bases, 0 the base of players without a licence
  int NbLignesJoueurs = 0;      // lines shown (the players per team of the table's sheet code)
  std::array<CadreJoueur, 10> Cadres;
};

// Where a licensee was found: the captain or a line, by its search button, by the name typed, or
// by the licence typed. The notices that follow depend on it.
enum class CheminLicencieTableau {
  CapitaineBouton,
  CapitaineNom,
  CapitaineLicence,
  LigneBouton,
  LigneNom,
  LigneLicence
};
// The notices after a licensee was found, in their order for that path (none on the button and
// name paths of a line for a player named "ABSENT").
void AvertirLicencieTableau(TDATA& d, const typeJoueur& j, CheminLicencieTableau chemin);

// The club filter of a search form ("" in several-clubs mode for the captain); false after
// "Le club n'a pas été choisi\rRecommencez." (and, with nom, after an empty name).
bool PreparerRechercheTableau(TDATA& d, const SaisieEquipeTableau& s, bool ligne, const std::string* nom,
                              std::string& clubsRecherche);
// The licence a search form returned (empty: nothing happens). ligne: 0..9, or -1 for the captain.
// parNom: the search started from the name typed. True when a line was filled.
bool LicenceChoisieTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, const std::string& licence,
                           bool parNom, const ContexteRecherche& c);
// Enter in the captain's licence (ligne -1) or in line k's licence: true when a licensee was found.
bool EntreeLicenceTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, const ContexteRecherche& c);
// A player of the non-licensed base put into line k (-1: the captain).
void NonLicencieChoisiTableau(TDATA& d, SaisieEquipeTableau& s, int ligne, int idNonLicencie);
// The clear button of line k.
void EffacerLigneTableau(SaisieEquipeTableau& s, int k);

// The club button (entente false) or the entente button with the base at ListeBases index i (-1:
// none, nothing happens): number and short name written, the club's base brought into the binder
// when it lacks it. True when a base was taken.
bool ChoisirClubTableau(TDATA& d, SaisieEquipeTableau& s, int i, bool entente);
// The club button with the base of players without a licence: false after "La base des clubs non
// licenciés est vide"; then the club picked (its id, 0 none) put into the club boxes.
bool PeutChoisirClubNonLicencie(TDATA& d);
void ClubNonLicencieTableau(TDATA& d, SaisieEquipeTableau& s, int idClub);
// The search button with the base of players without a licence: the club id whose players are
// listed, 0 when nothing is listed (an empty base or no club told).
int ClubRechercheNonLicencies(TDATA& d, const SaisieEquipeTableau& s);
// The several-clubs box ticked: the explanation and the club number emptied.
void CocherClubsMultiplesTableau(TDATA& d, SaisieEquipeTableau& s);

// The save: every check in order, each refusal told; a refusal or a No leaves the entry as it is,
// with the names already set to "ABSENT" and the dates already trimmed. True when the team is
// confirmed (exempt: club and captain emptied, team number "0", lines cleared).
bool VerifierSaisieEquipeTableau(TDATA& d, SaisieEquipeTableau& s, bool sansValidationDates);
// The team as the table takes it.
EquipeSaisie EquipeDeLaSaisie(const SaisieEquipeTableau& s);

}  // namespace talvo::tableaux
