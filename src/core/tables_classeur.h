#pragma once
// The binder tables: the main set and the second set (scratch copy of a binder).
#include <array>

#include "platform/table.h"

class TDATA;

struct TablesClasseur {
  talvo::Table CDSjoueurs{"CDSjoueurs"};
  talvo::Table CDSinscrits{"CDSinscrits"};
  talvo::Table CDSfeuilles{"CDSfeuilles"};
  talvo::Table CDSequipes{"CDSequipes"};
  talvo::Table CDSjoueurEquipe{"CDSjoueurEquipe"};
  talvo::Table CDSpartie{"CDSpartie"};
  talvo::Table CDSscores{"CDSscores"};
  talvo::Table CDScartons{"CDScartons"};
  talvo::Table CDSarbitres{"CDSarbitres"};
  talvo::Table CDSreserves{"CDSreserves"};
  talvo::Table CDSverso{"CDSverso"};
  talvo::Table CDSpap{"CDSpap"};
  talvo::Table CDSsignatures{"CDSsignatures"};
  talvo::Table CDSrapportRencontre{"CDSrapportRencontre"};
  talvo::Table CDSfrais{"CDSfrais"};
  talvo::Table CDSregleCompo{"CDSregleCompo"};

  // second set, same layouts
  talvo::Table CDSjoueurs1{"CDSjoueurs1"};
  talvo::Table CDSinscrits1{"CDSinscrits1"};
  talvo::Table CDSfeuilles1{"CDSfeuilles1"};
  talvo::Table CDSequipes1{"CDSequipes1"};
  talvo::Table CDSjoueurEquipe1{"CDSjoueurEquipe1"};
  talvo::Table CDSpartie1{"CDSpartie1"};
  talvo::Table CDSscores1{"CDSscores1"};
  talvo::Table CDScartons1{"CDScartons1"};
  talvo::Table CDSarbitres1{"CDSarbitres1"};
  talvo::Table CDSreserves1{"CDSreserves1"};
  talvo::Table CDSverso1{"CDSverso1"};
  talvo::Table CDSpap1{"CDSpap1"};
  talvo::Table CDSsignatures1{"CDSsignatures1"};
  talvo::Table CDSrapportRencontre1{"CDSrapportRencontre1"};
  talvo::Table CDSfrais1{"CDSfrais1"};
  talvo::Table CDSregleCompo1{"CDSregleCompo1"};
};

namespace talvo {

using MembreClasseur = Table TablesClasseur::*;

// The 16 tables of the main set in creation order, and their namesakes of the second set.
extern const std::array<MembreClasseur, 16> kTablesClasseur;
extern const std::array<MembreClasseur, 16> kTablesClasseurBis;

// The 15 blocks of a binder file, in file order.
extern const std::array<MembreClasseur, 15> kBlocsClasseur;
extern const std::array<MembreClasseur, 15> kBlocsClasseurBis;

}  // namespace talvo

// Gives the 16 main-set tables their layouts, each empty and open, then the second set.
void CreerTablesClasseur(TDATA& d);
// The same layouts for the 16 second-set tables.
void CreerTablesClasseurBis(TDATA& d);
