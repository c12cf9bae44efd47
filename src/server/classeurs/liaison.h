#pragma once
// Sheets made without the server linked to a club's server matches: the links a user makes by
// dragging a tab onto a match, and the linking itself (the match read from the server, the sheet's
// clubs checked against it, the server identifiers and header data written into the sheet).
#include <functional>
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
  // The club's matches of an answer, added after the rows already listed (a search again adds).
  void AjouterRencontres(std::string_view reponse, const std::string& club);
  // A tab dropped on a match row (a later drop replaces the tab); a match row dropped back on the
  // tabs unlinks it. Rows out of range do nothing.
  void Lier(int ligne, int onglet, const std::string& legende);
  void Delier(int ligne);
  const std::vector<LigneLiaison>& Lignes() const { return lignes_; }
  bool UnLien() const;

 private:
  std::vector<LigneLiaison> lignes_;
};

// "National", "Zone", "Régional", "Départemental" by a server organism id.
std::string NiveauDIdOrga(int idorga);

struct BilanLiaison {
  int liees = 0;          // sheets linked and saved
  std::string attention;  // the sheets left as they were, one line each (empty: none)
};

// Links every row with a tab, in order; activer(t) makes tab t current (the sheet loaded).
// Ends with "attention" and the list when some sheets were left as they were.
BilanLiaison LierFeuilles(TDATA& d, ClientZuno& client, const std::vector<LigneLiaison>& lignes,
                          const std::function<void(int onglet)>& activer);

}  // namespace talvo
