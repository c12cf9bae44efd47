#pragma once
// Sheets made without the server linked to a club's server matches: the links a user makes by
// dragging a tab onto a match, and the linking itself (the match read from the server, the sheet's
// clubs checked against it, the server identifiers and header data written into the sheet).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/classeurs/rencontres_club.h"

class TDATA;

namespace talvo {

class ClientZuno;

// One server match of the window and the tab linked to it (0: none).
struct LigneLiaison {
  typeRencontreXML m;
  int onglet = 0;       // tab number 1..n
  std::string legende;  // its caption
};

class ModeleLiaisons {
 public:
  // The club's matches of an answer, added after the rows already listed (a search again adds
  // the matches not listed yet).
  void AjouterRencontres(std::string_view reponse, const std::string& club);
  // One match added after the rows, unless a row has its match id already.
  void AjouterRencontre(typeRencontreXML m);
  // A tab dropped on a match row (a later drop replaces the tab; the tab leaves the row it was on);
  // a match row dropped back on the tabs unlinks it. Rows out of range do nothing.
  void Lier(int ligne, int onglet, const std::string& legende);
  void Delier(int ligne);
  const std::vector<LigneLiaison>& Lignes() const { return lignes_; }
  bool UnLien() const;

 private:
  std::vector<LigneLiaison> lignes_;
};

// What the drop question adds when the row's match is another sheet's already: a sheet of the
// binder other than tab `onglet`'s carries it, or another row of that match is linked to another
// tab (the match could then be uploaded twice); and when the tab is dropped on another row already
// (the drop moves it). Empty when none.
std::string DoublonRencontre(TDATA& d, const ModeleLiaisons& l, int ligne, int onglet);
// A listed match as the boxes name it: "receiving  -  visiting (n° id)", "n° id" without labels.
std::string LibelleRencontre(const typeRencontreXML& m);

// Whether a linking window may close: no link is waiting for "Mise au format ZUNO", or the user
// agreed to drop them.
bool AbandonnerLiens(TDATA& d, const ModeleLiaisons& l);

// "National", "Zone", "Régional", "Départemental" by a server organism id.
std::string NiveauDIdOrga(int idorga);

struct BilanLiaison {
  int liees = 0;          // sheets linked and saved
  std::string attention;  // the sheets left as they were, one line each (empty: none)
  bool arretee = false;   // the user stopped the linking
};

// How a linking reads its matches, when it is not a club's.
struct VarianteLiaison {
  // The match's answer (info_rencontre asked again while refused, by default); nothing: the user
  // stopped, the linking ends with "Abandon".
  std::function<std::optional<std::string>(int idRencontre, const std::string& legende)> lire;
  // A pool's matches: the organism from the answer's idorga, the sheet's theoretical date kept.
  bool poule = false;
};

// Links every row with a tab, in order; activer(t) makes tab t current (the sheet loaded).
// Ends with "attention" and the list when some sheets were left as they were.
BilanLiaison LierFeuilles(TDATA& d, ClientZuno& client, const std::vector<LigneLiaison>& lignes,
                          const std::function<void(int onglet)>& activer,
                          const VarianteLiaison& variante = {});

}  // namespace talvo
