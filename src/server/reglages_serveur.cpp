/*
 * Fills one struct from the server section of the settings file and resolves its three secrets
 * through the store. Plain texts are trimmed and fall back to empty when the key is missing. A
 * secret found in clear in the file wins over the stored one and is moved into the store, so a
 * read can also change the settings file.
 */
#include "server/reglages_serveur.h"

#include "core/reglages.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"

namespace talvo {
namespace {

std::optional<std::string> Secret(IniFile& f, CoffreSecrets& coffre, const char* cleFichier,
                                  const char* cleCoffre) {
  if (f.ValueExists(kSectionServeur, cleFichier)) {
    const std::string clair = f.ReadString(kSectionServeur, cleFichier, "");
    // the clear value leaves the file only once the store gives it back
    if (!clair.empty() && coffre.Garder(cleCoffre, clair)) {
      f.DeleteKey(kSectionServeur, cleFichier);
      return clair;
    }
    if (!clair.empty()) return clair;  // nowhere to keep it: it stays where it was
  }
  // Reached when the file has no such key or an empty one. An empty stored value counts as no
  // secret, so callers need to test only the optional.
  std::optional<std::string> v = coffre.Lire(cleCoffre);
  if (v && v->empty()) return std::nullopt;
  return v;
}

}  // namespace

ReglagesServeur LireReglagesServeur(const std::filesystem::path& racine, CoffreSecrets& coffre) {
  IniFile f(CheminReglages(racine));
  ReglagesServeur r;
  auto texte = [&](const char* cle) { return Rogner(f.ReadString(kSectionServeur, cle, "")); };
  r.adresse = texte("adresse");
  r.siteWeb = texte("siteWeb");
  r.idApplication = texte("idApplication");
  r.fichierCA = texte("fichierCA");
  r.sftpHote = texte("sftpHote");
  r.sftpPort = f.ReadInteger(kSectionServeur, "sftpPort", 3522);
  r.sftpUtilisateur = texte("sftpUtilisateur");
  r.sftpEmpreinte = texte("sftpEmpreinte");
  // Reduces the fingerprint to bare base64: "SHA256:abc=" loses its 7-character prefix and its
  // padding and becomes "abc".
  if (r.sftpEmpreinte.rfind("SHA256:", 0) == 0) r.sftpEmpreinte.erase(0, 7);
  while (!r.sftpEmpreinte.empty() && r.sftpEmpreinte.back() == '=') r.sftpEmpreinte.pop_back();
  r.cleApplication = Secret(f, coffre, "cleApplication", kSecretCleApplication);
  r.sftpMotDePasse = Secret(f, coffre, "sftpMotDePasse", kSecretMotDePasseSftp);
  r.cleBrouillage = Secret(f, coffre, "cleBrouillage", kSecretCleBrouillage);
  return r;
}

// nomReglage is inserted as it stands, so it must already be in code page 1252.
std::string ReglageManquant(const std::string& nomReglage) {
  return cp("Le serveur ZUNO n'est pas configuré sur cette installation : il manque ") + nomReglage +
         ".\rAbandon";
}

}  // namespace talvo
