#pragma once
// A binder file read back into a data store of its own, as the next run of the program opens it.
#include <filesystem>
#include <string>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "platform/messages.h"

namespace talvo::test {

// The score stored under the key in d's tables; IDSCORE stays -99 when there is none.
inline typeScore ScoreStocke(TDATA& d, int cle) {
  typeScore s;
  s.IDSCORE = -99;
  LireScoreStocke(d, cle, s);
  return s;
}

struct ClasseurRelu {
  // `racine` is the data root of the run; `chemin` the binder file.
  ClasseurRelu(const std::filesystem::path& racine, const std::filesystem::path& chemin)
      : d(racine, messages) {
    CreerTablesClasseur(d);
    d.CheminClasseur = chemin;
    lu = ChargerClasseur(d);
  }
  // The stored score under the key; IDSCORE stays -99 when there is none.
  typeScore Score(int cle) { return ScoreStocke(d, cle); }

  RecordingMessageService messages;
  TDATA d;
  bool lu = false;
};

}  // namespace talvo::test
