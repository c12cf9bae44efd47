#include "mainwindow/demarrage.h"

#include <system_error>

#include "core/tdata.h"
#include "platform/cp1252.h"

namespace talvo {

std::optional<std::string> CreerDossiers(const std::filesystem::path& racine) {
  namespace fs = std::filesystem;
  for (const char* nom : kDossiersDonnees) {
    const fs::path dossier = racine / nom;
    std::error_code ec;
    if (fs::is_directory(dossier, ec)) continue;
    ec.clear();
    fs::create_directories(dossier, ec);
    // anything but a folder under that name (a file, a dangling link) is a failure
    if (ec || !fs::is_directory(dossier, ec)) return std::string(nom);
  }
  return std::nullopt;
}

IssueDossiers SignalerDossiers(TDATA& d, const std::optional<std::string>& echec) {
  if (!echec) return IssueDossiers::Ok;
  d.Messages.Avertir(cp("impossible de créer le dossier ") + *echec);
  return *echec == "TALVOconfig" ? IssueDossiers::FinApplication : IssueDossiers::Arret;
}

IssueDossiers CreationDossiers(TDATA& d) { return SignalerDossiers(d, CreerDossiers(d.Racine)); }

std::string LegendeFenetre(const std::string& version) {
  return "      T.A.L.V.O.   logiciel version  " + version;
}

}  // namespace talvo
