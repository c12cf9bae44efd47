/*
 * Loads a chosen binder into a second set of tables, appends its sheets to the open binder and
 * saves that one. The second tables are emptied before loading and on every way out after it, so
 * the other binder's rows do not linger.
 */
#include "core/insertion_classeur.h"

#include <system_error>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/hyperclasseur.h"
#include "core/tdata.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {
constexpr int kFeuillesMax = 50;
}

bool InsererClasseur(TDATA& d) {
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return false;
  }
  if (FichierEnLectureSeule(TexteChemin(CheminFichierClasseur(d)))) {
    d.Messages.Avertir(
        cp("Le classeur a été mis en lecture seule\rimpossible d'y insérer un autre classeur\rAbandon"));
    return false;
  }
  std::error_code ec;
  const fs::path dossier = fs::is_directory(DossierClasseurs(d), ec) ? DossierClasseurs(d) : d.Racine;
  const auto choix = d.Messages.ChoisirFichier(ModeFichier::Ouvrir, cp(" Ouverture d'un classeur."), dossier,
                                               cp("Fichiers TALVO (*.zvq)|*.zvq"));
  if (!choix || choix->empty()) return false;
  ViderTablesClasseurBis(d);
  if (!ChargerClasseurBis(d, *choix)) {
    ViderTablesClasseurBis(d);
    return false;
  }
  // Lifted so that the limit below counts every sheet of the other binder.
  d.CDSfeuilles1.SetFiltered(false);
  // The highest id and the incoming rows are added: 45 and 6 make 51 and are refused, 44 and 6
  // make 50 and pass.
  if (IdFeuilleMax(d) + d.CDSfeuilles1.RowCount() > kFeuillesMax) {
    d.Messages.Avertir(cp("Impossible, vous avez atteint les limites du logiciel"));
    ViderTablesClasseurBis(d);
    return false;
  }
  const int n = InsererClasseurBis(d);
  ViderTablesClasseurBis(d);
  // Nothing was inserted, so the binder is not saved.
  if (n == 0) return false;
  EnregistrerClasseur(d, 0);
  return true;
}

}  // namespace talvo
