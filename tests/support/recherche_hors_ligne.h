#pragma once
// The licence look-ups of a test without Internet: a network that is never there and the central
// server's client over the settings of the test's data root (never asked, being offline). Given
// wherever a window or a routine takes the look-up context.
#include "bases/bases_clubs.h"
#include "support/serveur_hors_ligne.h"

namespace talvo::test {

struct RechercheHorsLigne {
  explicit RechercheHorsLigne(TDATA& d) : serveur(d), contexte(serveur.services) {}
  RechercheHorsLigne(const RechercheHorsLigne&) = delete;
  RechercheHorsLigne& operator=(const RechercheHorsLigne&) = delete;
  operator const ContexteRecherche&() const { return contexte; }

  ServeurHorsLigne serveur;
  ContexteRecherche contexte;
};

}  // namespace talvo::test
