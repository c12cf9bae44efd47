#pragma once
// The public screens' port over one open binder, with no main window and no hyper-binder.
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "displays/porte_ecrans.h"
#include "displays/reglages_ecrans.h"

namespace talvo::test {

struct PorteEcransSeule : talvo::PorteEcrans {
  std::vector<FeuilleListee> FeuillesListees(TDATA& d) override { return FeuillesDuClasseur(d); }
  int ClasseurCourant(const TDATA&) const override { return 0; }
  bool SelectionnerFeuille(TDATA& d, int, int place) override {
    const int F = IdFeuilleOnglet(d, place);
    if (F <= 0) return false;
    if (d.FeuilleCourante.IDFEUILLE != F) ChargerFeuille(d, F);
    return true;
  }
  Position Memoriser(const TDATA& d) const override { return {0, -1, d.FeuilleCourante.IDFEUILLE}; }
  void Restaurer(TDATA& d, const Position& p) override {
    if (p.feuille > 0) ChargerFeuille(d, p.feuille);
  }
};

}  // namespace talvo::test
