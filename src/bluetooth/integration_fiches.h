#pragma once
// Writing the pending returned game sheets into the open binder's sheets.
#include <cstdint>
#include <string>

class TDATA;

namespace talvo::bt {

// What the main window provides to the integration.
class FenetreIntegration {
 public:
  virtual ~FenetreIntegration() = default;
  // The tab of that index made current and drawn.
  virtual void SelectionnerOnglet(int index) = 0;
  virtual void AfficherFeuilleActive() {}
  virtual void RafraichirEcransSecondaires() {}
};

// Game n of the current sheet described for the messages; empty (after its warning) for a double
// whose pairs are not entered.
std::string DetailPartie(TDATA& d, int n);

enum class IssueFiche { Absente, Refusee, DejaEnregistree, Ecrite };
// One returned sheet written into its sheet (in memory); refusals warn and leave it pending.
IssueFiche IntegrerFicheDePartie(TDATA& d, FenetreIntegration& f, int32_t id);

struct BilanIntegration {
  int ecrites = 0;   // written and marked in the table
  int refusees = 0;  // left pending
};
// Every pending returned sheet, in match and game order. The binder is saved before the table
// marks them written; when that save is refused they stay pending.
BilanIntegration IntegrerFichesDeParties(TDATA& d, FenetreIntegration& f);

}  // namespace talvo::bt
