#pragma once
// Configuration, base, display, plan and tournament tables.
#include "platform/table.h"

struct TablesConfiguration {
  talvo::Table CDSproxy{"CDSproxy"};
  talvo::Table CDSsmtp{"CDSsmtp"};
  talvo::Table CDSftp{"CDSftp"};
  talvo::Table CDSnumclub{"CDSnumclub"};
  talvo::Table CDScfgEquipe{"CDScfgEquipe"};
  talvo::Table CDScontacts{"CDScontacts"};
  talvo::Table CDSconfig{"CDSconfig"};
  talvo::Table CDSarbitrageCfg{"CDSarbitrageCfg"};
  talvo::Table CDScfgFrais{"CDScfgFrais"};
  talvo::Table CDScfgFichiers{"CDScfgFichiers"};
  talvo::Table CDSonglets{"CDSonglets"};
  talvo::Table CDSorganismes{"CDSorganismes"};
  talvo::Table CDSclubNL{"CDSclubNL"};
  talvo::Table CDSnonLicencies{"CDSnonLicencies"};
  talvo::Table CDScompo{"CDScompo"};
  talvo::Table CDSarbitresJA{"CDSarbitresJA"};
  talvo::Table CDSfichesDeParties{"CDSfichesDeParties"};
  talvo::Table CDSrencontrePoule{"CDSrencontrePoule"};
  talvo::Table CDScfgEcranSecondaire{"CDScfgEcranSecondaire"};
  talvo::Table CDScfgEcranSecondaireBis{"CDScfgEcranSecondaireBis"};
  talvo::Table CDScadreEcranSecondaire{"CDScadreEcranSecondaire"};
  talvo::Table CDScadreEcranSecondaireBis{"CDScadreEcranSecondaireBis"};
  talvo::Table CDSdiapo{"CDSdiapo"};
  talvo::Table CDSdiapoBis{"CDSdiapoBis"};
  talvo::Table CDSpapmr{"CDSpapmr"};
  talvo::Table CDSpapmrBis{"CDSpapmrBis"};
  talvo::Table CDSpapmrElem{"CDSpapmrElem"};
  talvo::Table CDSpapmrElemBis{"CDSpapmrElemBis"};
  talvo::Table CDSpapmrOrdre{"CDSpapmrOrdre"};
  talvo::Table CDSpapmrOrdreBis{"CDSpapmrOrdreBis"};
  talvo::Table CDSpapmrEquipes{"CDSpapmrEquipes"};
  talvo::Table CDSparametragePAPMR{"CDSparametragePAPMR"};
  talvo::Table CDSconstructionPAPMR{"CDSconstructionPAPMR"};
  talvo::Table CDSinscriptions{"CDSinscriptions"};
  talvo::Table CDStableauEquipes{"CDStableauEquipes"};
  talvo::Table CDStableauParam{"CDStableauParam"};
  talvo::Table CDStableauParties{"CDStableauParties"};
};
