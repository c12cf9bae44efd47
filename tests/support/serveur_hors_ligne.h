#pragma once
// The server services of a run without Internet, for windows that are built on them: secrets in
// memory, a network that is never there, the clients of the settings of the test's data root.
#include "platform/clock.h"
#include "platform/secret_store.h"
#include "server/services_serveur.h"

namespace talvo::test {

class ReseauAbsent : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return false; }
};

struct ServeurHorsLigne {
  explicit ServeurHorsLigne(TDATA& d) : services(d, coffre, reseau) {}
  talvo::CoffreSecretsMemoire coffre;
  ReseauAbsent reseau;
  talvo::ServicesServeur services;
};

}  // namespace talvo::test
