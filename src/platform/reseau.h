#pragma once
// The machine's network state: a default route through an interface that is up. Once seen, a
// connection is kept for the run (ConnexionMemorisee).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace talvo {

// The interfaces of /proc/net/route's default routes (destination 0, flag up), in file order.
std::vector<std::string> InterfacesRouteParDefaut(std::string_view routes);

// Asks the system each time.
class EtatReseauSysteme : public EtatReseau {
 public:
  bool ConnexionInternet() const override;
};

// True for the rest of the run once the source said true; until then the source is asked again.
class ConnexionMemorisee : public EtatReseau {
 public:
  explicit ConnexionMemorisee(const EtatReseau& source) : source_(source) {}
  bool ConnexionInternet() const override;
  void Oublier() { vue_ = false; }  // start-up tests again

 private:
  const EtatReseau& source_;
  mutable bool vue_ = false;
};

}  // namespace talvo
