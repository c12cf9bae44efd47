/*
 * Keeps the administration logins and a salted digest of their shared password in the settings
 * file, and checks an entry against them. DefinirIdentifiantsAdmin writes the set,
 * ChiffrerIdentifiantsAdmin feeds it a password found in clear and then deletes that key, and
 * IdentifiantsAdminValides recomputes the digest with the stored salt and iteration count. Logins
 * and passwords pass through Normal both when written and when checked, so changing it would make
 * stored entries stop matching.
 */
#include "entry/administration.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>

#include "core/reglages.h"
#include "core/texte.h"
#include "platform/ini.h"
#include "platform/messages.h"

const char* const kSectionAdministration = "ADMINISTRATION";

namespace {

// Used for new digests only: the count is stored beside each digest and read back for the check,
// so raising it here leaves existing passwords valid.
constexpr int kIterations = 200000;
// Sizes in bytes; in hexadecimal the file holds 32 characters of salt and 64 of digest.
constexpr size_t kTailleSel = 16, kTailleEmpreinte = 32;

std::string Hexa(const unsigned char* p, size_t n) {
  static const char* chiffres = "0123456789abcdef";
  std::string t;
  for (size_t i = 0; i < n; ++i) {
    t += chiffres[p[i] >> 4];
    t += chiffres[p[i] & 15];
  }
  return t;
}

// Reads both letter cases and refuses an odd length or a foreign character. An empty text succeeds
// with no bytes, so callers must test the size themselves; after a failure octets may hold a
// partial result.
bool DeHexa(const std::string& t, std::vector<unsigned char>& octets) {
  if (t.size() % 2) return false;
  octets.clear();
  for (size_t i = 0; i < t.size(); i += 2) {
    const auto v = [](char c) {
      return c >= '0' && c <= '9'   ? c - '0'
             : c >= 'a' && c <= 'f' ? c - 'a' + 10
             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                    : -1;
    };
    const int h = v(t[i]), l = v(t[i + 1]);
    if (h < 0 || l < 0) return false;
    octets.push_back(static_cast<unsigned char>(h * 16 + l));
  }
  return true;
}

std::string Normal(const std::string& s) { return Majuscules(Rogner(s)); }

// The output buffer must hold kTailleEmpreinte bytes.
bool Empreinte(const std::string& motDePasse, const std::vector<unsigned char>& sel, int iterations,
               unsigned char* sortie) {
  const std::string m = Normal(motDePasse);
  return PKCS5_PBKDF2_HMAC(m.data(), static_cast<int>(m.size()), sel.data(), static_cast<int>(sel.size()),
                           iterations, EVP_sha256(), static_cast<int>(kTailleEmpreinte), sortie) == 1;
}

constexpr const char* kMotDePasseClair = "motDePasse";
const talvo::CleReglage kLogins{kSectionAdministration, "logins", talvo::GenreReglage::Texte, ""};
const talvo::CleReglage kSel{kSectionAdministration, "sel", talvo::GenreReglage::Texte, ""};
const talvo::CleReglage kEmpreinte{kSectionAdministration, "empreinte", talvo::GenreReglage::Texte, ""};
// The default 0 makes a file without this key fail the check instead of running with a made-up
// count.
const talvo::CleReglage kIterationsCle{kSectionAdministration, "iterations", talvo::GenreReglage::Entier,
                                       "0"};

}  // namespace

bool DefinirIdentifiantsAdmin(talvo::FichierReglages& reglages, const std::vector<std::string>& logins,
                              const std::string& motDePasse) {
  std::vector<unsigned char> sel(kTailleSel);
  unsigned char e[kTailleEmpreinte];
  // Salt and digest are both obtained before the first write, so a failure here leaves the stored
  // logins unchanged.
  if (RAND_bytes(sel.data(), static_cast<int>(sel.size())) != 1 ||
      !Empreinte(motDePasse, sel, kIterations, e))
    return false;
  std::string liste;
  for (const std::string& l : logins) {
    const std::string n = Normal(l);
    // Blank logins are dropped: " bob ", "" and "Ann" are stored as "BOB;ANN".
    if (n.empty()) continue;
    if (!liste.empty()) liste += ";";
    liste += n;
  }
  const bool ecrit = reglages.Ecrire(kLogins, liste) && reglages.Ecrire(kSel, Hexa(sel.data(), sel.size())) &&
                     reglages.Ecrire(kEmpreinte, Hexa(e, sizeof e)) &&
                     reglages.Ecrire(kIterationsCle, kIterations);
  OPENSSL_cleanse(e, sizeof e);
  if (!ecrit) return false;
  std::error_code ec;
  // Replaces all permissions by read and write for the owner. If this fails the result is false
  // although the new logins are already written.
  std::filesystem::permissions(reglages.Ini().Path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return !ec;
}

bool ChiffrerIdentifiantsAdmin(talvo::FichierReglages& reglages) {
  talvo::IniFile& ini = reglages.Ini();
  if (!ini.ValueExists(kSectionAdministration, kMotDePasseClair)) return true;
  const std::string clair = ini.ReadString(kSectionAdministration, kMotDePasseClair, "");
  std::vector<std::string> logins;
  // Both separators are accepted: "a;b,c" gives a, b and c. The list must be read before
  // DefinirIdentifiantsAdmin, which rewrites this same key.
  for (const std::string& l : DecouperEnListe(reglages.LireTexte(kLogins), ";"))
    for (const std::string& m : DecouperEnListe(l, ",")) logins.push_back(m);
  // a password without logins, or an empty one, opens nothing: it is only taken out of the file
  if (!Rogner(clair).empty() && !logins.empty() && !DefinirIdentifiantsAdmin(reglages, logins, clair))
    return false;
  // Deleted only after the digest is written: on a failure above, the clear password remains and
  // the next call can try again.
  return ini.DeleteKey(kSectionAdministration, kMotDePasseClair);
}

bool IdentifiantsAdminValides(const talvo::FichierReglages& reglages, const std::string& login,
                              const std::string& motDePasse) {
  const std::string n = Normal(login);
  if (n.empty()) return false;
  // An unknown login does not return at once; it goes through the digest like a known one and is
  // refused at the end.
  bool connu = false;
  for (const std::string& l : DecouperEnListe(reglages.LireTexte(kLogins), ";"))
    connu = connu || Normal(l) == n;
  std::vector<unsigned char> sel, attendue;
  const int iterations = reglages.LireEntier(kIterationsCle);
  // Missing or damaged settings refuse everybody. The size test also protects the comparison
  // below, which reads exactly 32 bytes from attendue.
  if (!DeHexa(reglages.LireTexte(kSel), sel) || !DeHexa(reglages.LireTexte(kEmpreinte), attendue) ||
      sel.empty() || attendue.size() != kTailleEmpreinte || iterations < 1)
    return false;
  unsigned char e[kTailleEmpreinte];
  if (!Empreinte(motDePasse, sel, iterations, e)) return false;
  const bool egal = CRYPTO_memcmp(e, attendue.data(), kTailleEmpreinte) == 0;
  OPENSSL_cleanse(e, sizeof e);
  return connu && egal;
}

std::optional<int> ReponseIdentificationAdmin(talvo::MessageService& messages,
                                              const talvo::FichierReglages& reglages,
                                              const std::string& login, const std::string& motDePasse,
                                              int action) {
  if (!IdentifiantsAdminValides(reglages, login, motDePasse)) {
    messages.Avertir("Login ou mot de passe incorrect.");
    return std::nullopt;
  }
  // An action outside 0 to 9, such as 10, becomes -1; this still means a valid login, unlike
  // nullopt.
  return action >= 0 && action <= 9 ? action : -1;
}
