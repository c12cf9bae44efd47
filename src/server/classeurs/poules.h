#pragma once
// The central server's pools: the lists of the pool search (organisms, events, divisions, pools),
// the pools confirmed into CDSrencontrePoule, the matches of a pool over a period, the header of a
// sheet from a pool match and the pool binder's construction.
#include <string>
#include <string_view>
#include <vector>

#include "platform/table.h"
#include "server/classeurs/construction_classeur.h"

class TDATA;

namespace talvo {

// ---- the pool search
// Kind letter ("F", "Z", "L", "D") and word ("Fédération " ...) of the kind picker's item 0..3.
std::string LettreTypeOrganisme(int item);
std::string MotTypeOrganisme(int item);

struct ItemOrganisme {
  std::string libelle, id, code;
};
std::vector<ItemOrganisme> LireOrganismesPoule(std::string_view reponse);
struct ItemEpreuve {
  std::string libelle, id;
};
std::vector<ItemEpreuve> LireEpreuvesPoule(std::string_view reponse);
struct ItemDivision {
  std::string epreuve, libelle, id;
};
// Sorted without regard to case, texts equal but for case once.
std::vector<ItemDivision> LireDivisionsPoule(std::string_view reponse, const std::string& epreuve);
// One pool of the list: its five fields kept apart.
struct ItemPoule {
  std::string epreuve, division, poule, idEpreuve, lien;
  bool coche = false;
  bool operator==(const ItemPoule& o) const {
    return epreuve == o.epreuve && division == o.division && poule == o.poule && idEpreuve == o.idEpreuve &&
           lien == o.lien;
  }
};
// The division's pools added after the list (sorted as the divisions; one already listed is not
// added again).
void AjouterPoules(std::vector<ItemPoule>& liste, std::string_view reponse, const ItemDivision& division,
                   const std::string& idEpreuve);
// The pool id (first integer of the link, negative after a "-") and the division id (first integer
// after "D1=", 0 without).
int IdPouleDeLien(const std::string& lien);
int IdDivisionDeLien(const std::string& lien);

// Confirmation of the ticked pools with the dialog's tag (0 any number, -1 and -2 one): a refusal
// is warned and nothing is written; otherwise CDSrencontrePoule holds one row per ticked pool.
bool EnregistrerPoules(TDATA& d, int tag, const std::vector<ItemPoule>& liste,
                       const std::string& typeOrganisme, const std::string& organisme);
// The heading of the pools of CDSrencontrePoule: the organism (kind word and name), the events,
// the divisions and the pools on four lines, each naming every different value in row order
// (", " between them); a pool written "division / pool" when the divisions differ.
std::string EntetePoules(const Table& t);

// ---- the matches of a pool
struct RencontrePoule {
  std::string equa, equb;  // "Exempt" for an empty name
  std::string idRencontre, divisionPoule, journee, tour, phase;
  std::string date;     // "dd/mm/yyyy" as listed
  std::string dateTri;  // "yy/MM/dd"
  std::string idEquipe1, idEquipe2, idPoule, idDivision, idOrganisme, idEpreuve, epreuve;
  std::string codeFeuille;  // filled when built
  bool choisie = false;
  std::string Texte() const { return equa + "   -   " + equb; }
  std::string JourTour() const { return journee + " / " + tour; }
};
// The ids a pool match's link carries: the match (first integer of the link), the phase (first
// integer after "phase", empty without), the first team (between "equip_id1=" and "&equip_id2")
// and the second (after "equip_id2="); 0 when absent or out of range.
struct LienRencontrePoule {
  int idRencontre = 0, equipe1 = 0, equipe2 = 0;
  std::string phase;
};
LienRencontrePoule LireLienRencontrePoule(const std::string& lien);
// The date of a match label: the trimmed text after its first "du".
std::string DateLibellePoule(const std::string& libelle);

// The pool's matches of an xml_result_equ answer within the bounds ("yy/MM/dd", both included),
// each once in the list; info(id) gives the answer of info_rencontre of a match (day and tour).
struct PoulePourRecherche {
  std::string lien, divisionPoule, idEpreuve, epreuve, idOrganisme;
};
void AjouterRencontresPoule(std::vector<RencontrePoule>& liste, std::string_view reponse,
                            const PoulePourRecherche& poule, const std::string& debut, const std::string& fin,
                            const std::function<std::string(const std::string& idRencontre)>& info);

// The header of the current sheet and its teams from a pool match (the sheet id set).
bool RemplirEnteteRencontrePoule(TDATA& d, ServicesConstruction& s, const RencontrePoule& r,
                                 const std::string& genre = {});
// The multi-match plan of a pool binder's run: its sheet code, proposed and imposed (0: no plan),
// and the colour of every tab ($BBGGRR).
struct PlanConstructionPoule {
  int code = 0;
  int couleur = 0xFFFFFF;
};
// The pool binder's run over the picked rows (row numbers from 1), in order.
BilanConstruction ConstruireClasseurPoule(TDATA& d, ServicesConstruction& s,
                                          std::vector<std::pair<int, RencontrePoule>> choisies,
                                          PlanConstructionPoule plan = {});

}  // namespace talvo
