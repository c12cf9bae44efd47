#pragma once
// A pool of the central server played on a multi-match day: the pool's matches read from the
// server (tour, date, teams), the pool's teams numbered the way the plan pairs them, each
// encounter of the plan linked to its server match, the day file written in TALVOtemporaire and
// the rows handed over to the pool binder's construction.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/classeurs/poules.h"

class TDATA;

namespace talvo {

class ClientZuno;

// One match of a pool's answer.
struct RencontrePlanPoule {
  int idRencontre = 0;
  int equipe1 = 0, equipe2 = 0;  // the server's first (receiving) and second team
  int tour = 0;                  // first integer between "n°" and the next "du" of the label
  std::string phase, date, equa, equb;
};

// The pool's matches in answer order, its last tour and its teams (ids above 0, sorted, once).
struct RecensementPlanPoule {
  std::vector<RencontrePlanPoule> rencontres;
  int dernierTour = 0;
  std::vector<int> equipes;
};
RecensementPlanPoule LireRencontresPlanPoule(std::string_view reponse);

// The tours a run takes by the window's tag: 3 every tour, 4 the first half, 5 the second half.
struct ToursPlanPoule {
  int premier = 1, dernier = 0;
  bool Contient(int tour) const { return tour >= premier && tour <= dernier; }
};
ToursPlanPoule ToursDuTagPlanPoule(int tag, int dernierTour);

// The server team of each plan team number (index 0 is team 1; 0 for an empty slot): 3 slots for
// three teams, else the team count rounded up to even.
std::vector<int> NumeroterEquipesPlanPoule(const RecensementPlanPoule& r, int tag);

// The pool as the pool search gave it (the first CDSrencontrePoule row).
struct PoulePlanPoule {
  std::string lien, divisionPoule, idEpreuve, epreuve;
};
PoulePlanPoule PouleChoisiePlanPoule(TDATA& d);

// Every encounter of plan idPlan (in NRO_RENCONTRE order) linked to the server matches of its two
// teams within the tours (receiving and visiting slots swapped for tag 5): a grid row per server
// match, once, and the encounter's server ids written into CDSpapmrOrdre. journee(id) gives the
// day number of a match (info_rencontre). An encounter with an empty slot is not linked.
std::vector<RencontrePoule> LierRencontresPlanPoule(TDATA& d, const RecensementPlanPoule& r,
                                                    const std::vector<int>& equipes, int tag, int idPlan,
                                                    const PoulePlanPoule& poule,
                                                    const std::function<std::string(int)>& journee);

// CDSpapmrEquipes emptied and given one row per slot, dated by the data store's clock.
void EcrireEquipesPlanPoule(TDATA& d, int idPlan, const std::vector<int>& equipes);

// What the plan variant asks of its windows.
class FenetresPlanPoule {
 public:
  virtual ~FenetresPlanPoule() = default;
  // The plan choice of the loaded base: IdPAPMRCourant and CodeFeuillePAPMR set, 0 when none.
  virtual int ChoisirPlan() = 0;
  // The plan's tab colour ($BBGGRR); nothing when cancelled.
  virtual std::optional<int> ChoisirCouleur() = 0;
  // The pool search for one pool (CDSrencontrePoule filled); its tag, 0 when abandoned.
  virtual int ChoisirPoule() = 0;
  // The chosen pool's four lines.
  virtual void AfficherPoule(const std::string& /*texte*/) {}
};

enum class IssuePlanPoule { ResteOuverte, Fermer, Construire };

struct PreparationPlanPoule {
  IssuePlanPoule issue = IssuePlanPoule::ResteOuverte;
  std::vector<RencontrePoule> lignes;  // every one ticked
  PlanConstructionPoule plan;
  std::filesystem::path fichier;  // the day file written
};

// The plan variant of the pool binder (tags 3, 4, 5), up to the day file written; the caller then
// builds the binder from the rows with the plan.
PreparationPlanPoule PreparerPlanPoule(TDATA& d, ClientZuno& client, int tag, FenetresPlanPoule& f);

}  // namespace talvo
