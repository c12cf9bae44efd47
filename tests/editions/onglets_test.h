#pragma once
// The sheet tabs of a binder held in memory, for the sheet grids: tab i is the sheet at place i + 1.
#include <string>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "editions/conversion.h"

namespace talvo::test {

class OngletsTest : public editions::OngletsFeuilles {
 public:
  explicit OngletsTest(TDATA& d) : d_(d) {}
  int Nombre() const override { return NombreFeuilles(d_); }
  std::string Legende(int i) const override {
    return "Feuille " + std::to_string(IdFeuilleOnglet(d_, i + 1));
  }
  int Actif() const override { return actif; }
  void Activer(int i) override {
    actif = i;
    ++activations;
    ChargerFeuille(d_, IdFeuilleOnglet(d_, i + 1));
  }
  int actif = 0;
  int activations = 0;

 private:
  TDATA& d_;
};

}  // namespace talvo::test
