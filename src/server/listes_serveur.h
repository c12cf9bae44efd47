#pragma once
// Lists drawn from the central server for clubs and committees: the matches of a club's teams
// between two dates with their identifiers, a club's teams with their server ids, and the clubs
// of a committee whose record lacks the hall's town or the correspondent's e-mail.
#include <functional>
#include <string>
#include <vector>

#include "server/verification.h"

class TDATA;

namespace talvo {

class ClientZuno;

// ---- match identifiers of a club's teams

struct RechercheIdentifiants {
  std::string club;  // trimmed by the check
  bool masculines = false, feminines = false, autres = false;
  bool toutes = false;      // "toutes les rencontres ", else home matches only
  bool equipeDate = false;  // order "équipe / date", else "date / équipe"
  std::string debut, fin;   // "yy/MM/dd", both included
};

// The checks of the search, each a warning; false when the search must not start.
bool VerifierRechercheIdentifiants(TDATA& d, const RechercheIdentifiants& r, bool internet);
// "yy/MM/dd" of a label's "d/m/yyyy" date; empty when it holds none.
std::string DateTriIdentifiant(const std::string& date);
// The grid: header row, then one row per match (10 columns, sorted, numbered). Stops at a failed
// request (the rows found so far kept); progression(position, maximum) when given.
GrilleTextes RechercherIdentifiants(TDATA& d, ClientZuno& c, const RechercheIdentifiants& r,
                                    const std::function<void(int, int)>& progression = {});
GrilleTextes GrilleIdentifiantsVide();

// ---- a club's teams

enum class GenreRechercheClub { Aucune, Numero, Comite, Nom };
// By the trimmed, upper-cased text: a club number, a committee number or a club name.
GenreRechercheClub GenreRecherche(const std::string& texte);
// The club found for the text: its number, or empty (the error shown). numeroValide and comite say
// whether a club number is valid and whether "D" + the text is a committee of the organisms.
std::string ChercherClub(TDATA& d, ClientZuno& c, const std::string& saisie,
                         const std::function<bool(const std::string&)>& numeroValide,
                         const std::function<bool(const std::string&)>& comite);
// Row 0 empty, then one row per team: label, "phase " + n, division, competition, team id.
GrilleTextes ListerEquipesClub(TDATA& d, ClientZuno& c, const std::string& numeroClub,
                               const std::function<void(int)>& progression = {});

// ---- committee lists

struct LigneComite {
  std::string colonne1, colonne2, colonne3;
};
// mode 1: clubs without the hall's town; 2: clubs whose correspondent has a name but no e-mail.
// The clubs of the committee code ("D75"), sorted by name + " | " + number without regard to
// case and without duplicates. False (the error shown) when the server gives no club.
bool ListeComite(TDATA& d, ClientZuno& c, int mode, const std::string& codeComite, const std::string& libelle,
                 std::vector<LigneComite>& lignes, const std::function<void(int, int)>& progression = {});

}  // namespace talvo
