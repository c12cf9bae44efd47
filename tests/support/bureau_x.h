#pragma once
// A real X desktop for the tests that must see how a window manager stacks the windows: Xvfb and
// openbox started by the test, the test program run again on it (Qt on xcb), the stacking read
// back from the window manager.
#include <string>
#include <vector>

#include "support/servers.h"

namespace talvo::test {

// An X server with a window manager, ready when the constructor returns, stopped by its pids.
class BureauX {
 public:
  BureauX();
  ~BureauX() = default;
  bool Pret() const { return raison_.empty(); }
  const std::string& Raison() const { return raison_; }        // why it is not ready
  const std::string& Affichage() const { return affichage_; }  // ":N"

 private:
  DossierTemporaire travail_{"talvo-bureau"};
  Processus serveur_, gestionnaire_;
  std::string affichage_, raison_;
};

// True in the test program's run that RelancerSurBureauX started.
bool SurBureauX();
// Runs this test program again with only the tests of `filtre`, on a desktop of its own, and
// expects them to pass (their output shown when not); the test is skipped, saying why, when Xvfb,
// openbox or xprop are not installed.
void RelancerSurBureauX(const std::string& filtre);
// The client windows of $DISPLAY as the window manager stacks them, from the bottom.
std::vector<unsigned long> EmpilementX();
// Whether window `haut` is stacked above window `bas` (both managed).
bool AuDessus(unsigned long haut, unsigned long bas);

}  // namespace talvo::test
