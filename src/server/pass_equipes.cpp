/*
 * Keeps a club's team passes in step between three places: the server's list of teams, the grid
 * rows held by the caller, and a scrambled file per club. Loading merges the server's teams into
 * the rows, then overlays the passes read from the file; saving rebuilds the whole file from the
 * rows. The same key must serve for saving and for reading. The one path function decides whether
 * a club number may have a file at all.
 */
#include "server/pass_equipes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <system_error>

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {
namespace {

// A full match, so an accepted id can be written between brackets as a section name. "0", the
// value loading gives to a team without a number, is refused, and so is "012".
bool IdPositif(const std::string& s) {
  static const std::regex forme("[1-9][0-9]{0,9}");
  return std::regex_match(s, forme);
}

// Callers get an empty string alike for a value that is absent, one that is damaged and a missing
// key.
std::string Debrouiller(const std::string& hexa, const std::string& cle) {
  if (hexa.empty() || cle.empty()) return {};
  try {
    return DebrouillerHexa(hexa, cle);
  } catch (const std::exception&) {
    return {};  // a damaged value reads as none
  }
}

}  // namespace

std::optional<fs::path> CheminPassEquipes(const TDATA& d, const std::string& numeroClub) {
  // The whole number must match, so no dot or separator can reach the file name built below.
  static const std::regex forme("[A-Za-z0-9]{1,8}");
  if (!std::regex_match(numeroClub, forme)) return std::nullopt;
  return DossierConfig(d) / ("PassEquipes" + numeroClub + ".kcfg");
}

std::optional<PassEquipe> LirePassEquipe(const TDATA& d, const std::string& numeroClub, int idEquipe,
                                         const std::string& cle) {
  const auto chemin = CheminPassEquipes(d, numeroClub);
  std::error_code ec;
  if (!chemin || !fs::exists(*chemin, ec)) return std::nullopt;
  IniFile f(*chemin);
  const std::string section = std::to_string(idEquipe);
  // No section means no result at all, whereas a section with a missing or damaged value gives a
  // PassEquipe with empty strings.
  if (!f.SectionExists(section)) return std::nullopt;
  return PassEquipe{Debrouiller(f.ReadString(section, "OLD", ""), cle),
                    Debrouiller(f.ReadString(section, "NEW", ""), cle)};
}

void ChargerEquipesClub(TDATA& d, ClientZuno& c, const std::string& numeroClub, const std::string& cle,
                        std::vector<LignePassEquipe>& lignes) {
  const std::string reponse =
      c.RequeteAPI("M", "xml_equipe", Parametre("numclu", numeroClub) + Parametre("type", ""));
  ReponseServeur r;
  // Without a readable reply the rows stay as they were, and their passes are still reloaded
  // below.
  if (!reponse.empty() && r.Lire(reponse)) {
    for (size_t i = 0; i < r.NombreItems(); ++i) {
      LignePassEquipe l;
      const std::string lien = r.Champ(i, "liendivision");
      l.epreuve = r.Champ(i, "libepr");
      l.division = r.Champ(i, "libdivision");
      l.equipe = r.Champ(i, "libequipe");
      // 0 replaces a number that is not found, so rows made here never have an empty id.
      l.idPoule = std::to_string(ExtraireEntierSur(lien, 1, 0));
      l.idDivision = std::to_string(ExtraireEntierSur(lien, 3, 0));
      l.idEquipe = std::to_string(ExtraireEntierSur(r.Champ(i, "idequipe"), 1, 0));
      // All three ids must agree. The pointer stays good because push_back runs only when it is
      // null, and the update leaves both passes alone.
      LignePassEquipe* cible = nullptr;
      for (LignePassEquipe& e : lignes)
        if (e.idEquipe == l.idEquipe && e.idDivision == l.idDivision && e.idPoule == l.idPoule) cible = &e;
      if (cible == nullptr) {
        lignes.push_back(l);
        continue;
      }
      cible->epreuve = l.epreuve;
      cible->division = l.division;
      cible->equipe = l.equipe;
    }
  }
  const auto chemin = CheminPassEquipes(d, numeroClub);
  std::error_code ec;
  if (chemin && fs::exists(*chemin, ec)) {
    IniFile f(*chemin);
    for (LignePassEquipe& l : lignes) {
      if (l.idEquipe.empty()) continue;
      // Once the file exists it overrides the rows: a team without a section loses even a pass
      // typed but not saved.
      if (!f.SectionExists(l.idEquipe)) {
        l.ancien.clear();
        l.nouveau.clear();
        continue;
      }
      l.ancien = Debrouiller(f.ReadString(l.idEquipe, "OLD", ""), cle);
      l.nouveau = Debrouiller(f.ReadString(l.idEquipe, "NEW", ""), cle);
    }
  }
  d.Messages.Informer(cp("Terminé.\rDouble cliquez sur une équipe pour configurer le nouveau mot de passe"));
}

// Gives the first refusal only, in this order; blanks count as empty.
std::string ControlerSaisiePass(const std::string& idEquipe, const std::string& pass,
                                const std::string& nouveau) {
  if (ExtraireEntierSur(idEquipe, 1, 0) == 0) return cp("ID équipe nul, abandon ");
  if (Rogner(pass).empty()) return "Pass Equipe vide, abandon ";
  if (Rogner(nouveau).empty()) return "Nouveau Pass Equipe vide, abandon ";
  return {};
}

bool EnregistrerPassEquipes(TDATA& d, const std::string& numeroClub, const std::string& cle,
                            const std::vector<LignePassEquipe>& lignes) {
  const auto chemin = CheminPassEquipes(d, numeroClub);
  if (!chemin || cle.empty()) {
    d.Messages.Avertir(cp("Le fichier des pass'équipes ne peut pas être enregistré.\rAbandon"));
    return false;
  }
  std::string texte;
  for (const LignePassEquipe& l : lignes) {
    // The file is rebuilt from nothing, so a section whose row is skipped or absent is not kept.
    // With 12 and 15 on file and only 12 complete in the rows, 15 goes.
    if (l.idEquipe.empty() || l.nouveau.empty() || l.ancien.empty() || !IdPositif(l.idEquipe)) continue;
    texte += "[" + l.idEquipe + "]\r\nOLD=" + BrouillerHexa(l.ancien, cle) +
             "\r\nNEW=" + BrouillerHexa(l.nouveau, cle) + "\r\n";
  }
  // private from its first byte: the new file takes the mode of the one it replaces
  std::error_code ec;
  fs::create_directories(chemin->parent_path(), ec);
  // No O_TRUNC, so the former contents stay until the save below. The fchmod is needed because
  // open applies its mode only to a file it creates.
  const int fd = ::open(chemin->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    [[maybe_unused]] const int r = ::fchmod(fd, 0600);
    ::close(fd);
  }
  if (!EnregistrerFichier(d, *chemin, texte)) return false;
  d.Messages.Informer(cp("Enregistré"));
  return true;
}

void DetruirePassEquipes(TDATA& d, const std::string& numeroClub, std::vector<LignePassEquipe>& lignes) {
  if (const auto chemin = CheminPassEquipes(d, numeroClub)) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so it ends like a deletion.
    fs::remove(*chemin, ec);
    if (ec) {  // said, never "Terminé"; the grid stays as it was
      d.Messages.Avertir(cp("Le fichier ") + chemin->filename().string() +
                         cp(" n'a pas pu être détruit.\rAbandon"));
      return;
    }
  }
  lignes.clear();
  d.Messages.Informer(cp("Terminé"));
}

}  // namespace talvo
