/*
 * Lists the temporary day files of one folder, describes them and deletes those the user confirms.
 * Describing a file really loads it into the shared data, so going through the deletion questions
 * changes the current day file and its tables.
 */
#include "refereeing/papmr_temporaires.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

fs::path DossierTemporaire(const TDATA& d) { return d.Racine / "TALVOtemporaire"; }

// Date and time of the file's last write, "dd/mm/yyyy hh:nn:ss"; empty when it cannot be read.
std::string DateFichier(const fs::path& p) {
  std::error_code ec;
  const auto t = fs::last_write_time(p, ec);
  if (ec) return {};
  const std::time_t s = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t)));
  std::tm tm{};
  if (!localtime_r(&s, &tm)) return {};
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
  return b;
}

}  // namespace

std::vector<std::string> FichiersTemporairesPAPMR(const TDATA& d) {
  std::vector<std::string> noms;
  TScruteDossier s;
  s.Dossier = DossierTemporaire(d);
  s.Filtre = "*.kprm*";
  s.SousDossier = false;
  s.MaxPenetration = 0;
  s.OnFichier = [&](TScruteDossier&, const fs::path& p) { noms.push_back(p.filename().string()); };
  std::error_code ec;
  // A missing folder gives an empty list instead of a scan.
  if (fs::is_directory(s.Dossier, ec)) s.Execute();
  // Directory order is unspecified, so sorting keeps the list stable from one display to the next.
  std::sort(noms.begin(), noms.end());
  return noms;
}

std::string RenseignementFichierPAPMR(TDATA& d, const fs::path& chemin) {
  // read without the damaged-file warning: the question that follows says it tells nothing
  std::string info, octets;
  if (LireFichier(chemin, octets) && LireOctetsConteneur(d, Conteneur::FichierPAPMR, octets)) {
    d.FichierPAPMRCourant = chemin;
    // The search must follow the load, since it reads the table that the file has just filled. If
    // the id is not found, the info stays empty and the fallback text is returned.
    const int r = d.CDSpapmr.FindRow("ID_PAPMR", Value(int32_t{d.IdPAPMRCourant}));
    if (r >= 0) {
      d.CodeFeuillePAPMR = EntierDe(d.CDSpapmr.Get(r, "CODE_FEUILLE"));
      info = OrdrePartiesCode(d.CodeFeuillePAPMR);
    }
  }
  return info.empty() ? cp("Aucun renseignement n'a pu être recueilli sur ce fichier") : info;
}

std::vector<std::string> DetruireFichiersTemporairesPAPMR(TDATA& d, const std::vector<std::string>& coches) {
  std::vector<std::string> detruits;
  if (coches.empty()) {
    d.Messages.Avertir(cp("Aucun fichier n'est sélectionné.\r"));
    return detruits;
  }
  for (const std::string& nom : coches) {
    // Keeping just the last part of the name ties the path to the temporary folder: "x/b.kprm"
    // becomes "b.kprm" there.
    const fs::path chemin = DossierTemporaire(d) / fs::path(nom).filename();
    const std::string info = RenseignementFichierPAPMR(d, chemin);
    const std::string question = nom + "\r\r" + info + "\r" + cp("fichier créé le ") + DateFichier(chemin) +
                                 "\r\r" + "Confirmez-vous la destruction de ce fichier ?" + "\r";
    // A refusal skips this file alone; the next ones are still asked about.
    if (!d.Messages.Confirmer(question)) continue;
    std::error_code ec;
    // remove returns false without an error when the file no longer exists, so such a name is not
    // reported as deleted.
    if (fs::remove(chemin, ec) && !ec) detruits.push_back(nom);
  }
  return detruits;
}

}  // namespace talvo
