#pragma once
// A real X desktop for the tests that must see how a window manager stacks the windows: Xvfb and
// openbox started by the test, the test program run again on it (Qt on xcb), the stacking read
// back from the window manager.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/servers.h"

namespace talvo::test {

// An X server with a window manager, ready when the constructor returns, stopped by its pids.
class BureauX {
 public:
  BureauX();
  ~BureauX() = default;
  bool Installe() const { return installe_; }  // Xvfb, openbox and xprop are there
  bool Pret() const { return raison_.empty(); }
  const std::string& Raison() const { return raison_; }        // why it is not ready
  const std::string& Affichage() const { return affichage_; }  // ":N"

 private:
  DossierTemporaire travail_{"talvo-bureau"};
  Processus serveur_, gestionnaire_;
  bool installe_ = false;
  std::string affichage_, raison_;
};

// True in the test program's run that RelancerSurBureauX started.
bool SurBureauX();
// Runs this test program again with only the tests of `filtre`, on a desktop of its own, and
// expects them to pass (their output shown when not); the test is skipped, saying why, when Xvfb,
// openbox or xprop are not installed, and fails when they are and the desktop does not start.
void RelancerSurBureauX(const std::string& filtre);

// What the window manager of $DISPLAY shows: its client windows as it stacks them, from the
// bottom, and the one it gave the focus to.
struct EtatBureau {
  std::vector<unsigned long> empilement;
  unsigned long active = 0;
  bool operator==(const EtatBureau&) const = default;
  // Whether window `haut` is stacked above window `bas` (both managed).
  bool AuDessus(unsigned long haut, unsigned long bas) const;
};
EtatBureau LireBureau();
// The desktop once the window manager and the program are done moving windows: read back until
// every one of `fenetres` is managed and neither the stacking nor the focus has changed for a
// while, the program handling its events meanwhile through `patienter(ms)`; nullopt when it does
// not settle within a bounded wait.
std::optional<EtatBureau> BureauPose(const std::vector<unsigned long>& fenetres,
                                     const std::function<void(int ms)>& patienter);

}  // namespace talvo::test
