/*
 * Brings plan bases from the file server to disk and from disk into the plan tables. Loading goes
 * through the fetch first, then reads whatever federation file is on disk, then lets the user put
 * another base over it.
 */
#include "refereeing/papmr_bases.h"

#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "server/telechargeur_sftp.h"

namespace fs = std::filesystem;

namespace talvo {

fs::path CheminBaseFederale(const TDATA& d) { return d.Racine / "TALVOpapmr" / "basePAPMRD.kpap"; }

bool TelechargerBasePAPMR(TDATA& d, TelechargeurSftp& sftp) {
  std::error_code ec;
  fs::create_directories(CheminBaseFederale(d).parent_path(), ec);
  // An empty text means success; otherwise it is the reason shown after the warning.
  const std::string erreur =
      sftp.Telecharger("/telechargements/basePAPMRD.kpap", "base PAPMRD", CheminBaseFederale(d));
  if (erreur.empty()) return true;
  d.Messages.Avertir(cp("Echec lors de la récupération du fichier des PAPMR\r") + erreur);
  return false;
}

bool ChargerBasesPAPMR(TDATA& d, TelechargeurSftp& sftp) {
  for (Table* t : {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem}) t->EmptyDataSet();
  // The result is ignored on purpose of the next test: after a failed transfer an earlier copy may
  // still be on disk, and it is loaded if so.
  TelechargerBasePAPMR(d, sftp);
  std::error_code ec;
  bool chargee = false;
  if (!fs::exists(CheminBaseFederale(d), ec))
    d.Messages.Informer(cp("La base déportée des PAPMR n'a pas pu être téléchargée"));
  else if (!(chargee = ChargerTablesBasePAPMR(d, CheminBaseFederale(d))))
    d.Messages.Avertir(cp("la base locale n'a pas pu être chargée"));
  const auto choix = d.Messages.ChoisirFichier(ModeFichier::Ouvrir, "Charger une base PAPMR",
                                               d.Racine / "TALVOpapmr", "Bases PAPMR |*.kpap");
  // Only ever sets the flag to true, so cancelling or a failed load keeps the answer obtained for
  // the federation's base.
  if (choix && ChargerTablesBasePAPMR(d, *choix)) chargee = true;  // a damaged one keeps the tables
  return chargee;
}

}  // namespace talvo
