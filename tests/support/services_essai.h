#pragma once
// What the application's services are made over in tests: a network state the test switches on
// and off, and a secret store in memory. The main window and the test hosts take them at their
// construction.
#include "platform/clock.h"
#include "platform/secret_store.h"

namespace talvo::test {

class ReseauEssai : public talvo::EtatReseau {
 public:
  explicit ReseauEssai(bool connecte = false) : connecte(connecte) {}
  bool ConnexionInternet() const override { return connecte; }
  bool connecte;
};

struct SourcesEssai {
  ReseauEssai reseau;  // offline unless the test says otherwise
  talvo::CoffreSecretsMemoire coffre;
};

}  // namespace talvo::test
