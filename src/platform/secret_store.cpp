/*
 * Keeps secrets behind one interface in memory, in libsecret, in a private INI file, or in a
 * combination that prefers the desktop and falls back to the file. The combination reads the file
 * first and writes to the desktop through Garder, which reads the secret back. What the desktop
 * refused or failed to answer is remembered in members, so one failure changes the path of later
 * calls on the same object. Text is code page 1252 at the interface, UTF-8 towards libsecret and
 * hexadecimal in the file.
 */
#include "platform/secret_store.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/cp1252.h"
#include "platform/ini.h"

namespace talvo {

std::optional<std::string> CoffreSecretsMemoire::Lire(std::string_view cle) {
  if (!disponible) return std::nullopt;
  auto it = entrees.find(cle);
  if (it == entrees.end()) return std::nullopt;
  return it->second;
}

bool CoffreSecretsMemoire::Ecrire(std::string_view cle, std::string_view secret) {
  if (!disponible) return false;
  entrees[std::string(cle)] = std::string(secret);
  return true;
}

bool CoffreSecretsMemoire::Effacer(std::string_view cle) {
  if (!disponible) return false;
  auto it = entrees.find(cle);
  // Erasing a key that is not there succeeds, as in the other stores.
  if (it != entrees.end()) entrees.erase(it);
  return true;
}

namespace {

const SecretSchema* Schema() {
  // Static because callers get its address. libsecret looks secrets up by schema name and
  // attribute, so changing either would leave the entries already stored out of reach.
  static const SecretSchema schema = {
      "org.talvo.MotDePasse",
      SECRET_SCHEMA_NONE,
      {{"cle", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// No secret service to talk to, as opposed to a refusal of one secret (a locked collection, a
// dismissed prompt).
bool ServiceAbsent(const GError* err) {
  // Among I/O errors, a timeout or a closed connection means that nobody answered; the others
  // count as a refusal.
  if (err->domain == G_IO_ERROR) return err->code == G_IO_ERROR_TIMED_OUT || err->code == G_IO_ERROR_CLOSED;
  if (err->domain != G_DBUS_ERROR) return false;
  // The codes listed are answers from something that is running; other bus errors, such as a
  // service name without an owner, mean there is no service.
  switch (err->code) {
    case G_DBUS_ERROR_ACCESS_DENIED:
    case G_DBUS_ERROR_AUTH_FAILED:
    case G_DBUS_ERROR_INVALID_ARGS:
      return false;
    default:
      return true;
  }
}

class CoffreLibsecret : public CoffreSecrets {
 public:
  bool Disponible() override {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus != nullptr && *bus != '\0';
  }
  bool Injoignable() override { return injoignable_ || !Disponible(); }

  std::optional<std::string> Lire(std::string_view cle) override {
    if (!Disponible()) return std::nullopt;
    const std::string k = Cp1252VersUtf8(cle);
    GError* err = nullptr;
    gchar* v = secret_password_lookup_sync(Schema(), nullptr, &err, "cle", k.c_str(), nullptr);
    // Run before the result is looked at, because it frees the error and updates injoignable_. A
    // null result without an error is simply a key with no secret.
    Issue(err);
    if (v == nullptr) return std::nullopt;
    std::string s = Utf8VersCp1252(v);
    // libsecret's own release function, which wipes the password before freeing it.
    secret_password_free(v);
    return s;
  }

  bool Ecrire(std::string_view cle, std::string_view secret) override {
    if (!Disponible()) return false;
    const std::string k = Cp1252VersUtf8(cle);
    const std::string v = Cp1252VersUtf8(secret);
    const std::string libelle = "TALVO " + k;
    GError* err = nullptr;
    gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, libelle.c_str(), v.c_str(),
                                             nullptr, &err, "cle", k.c_str(), nullptr);
    return Issue(err) && ok != FALSE;
  }

  bool Effacer(std::string_view cle) override {
    if (!Disponible()) return false;
    const std::string k = Cp1252VersUtf8(cle);
    GError* err = nullptr;
    // The returned value says whether something was removed; it is left aside so that erasing an
    // absent key succeeds and an error alone fails.
    secret_password_clear_sync(Schema(), nullptr, &err, "cle", k.c_str(), nullptr);
    return Issue(err);
  }

 private:
  // True without error; the error says whether a service answered.
  bool Issue(GError* err) {
    // Set again after each libsecret call, so an answer from the service clears an earlier
    // absence.
    injoignable_ = err != nullptr && ServiceAbsent(err);
    if (err == nullptr) return true;
    g_error_free(err);
    return false;
  }
  bool injoignable_ = false;  // of the last call
};

}  // namespace

namespace {
constexpr char kSection[] = "SECRETS";

// Hexadecimal keeps line breaks, quotes and accented bytes out of the INI syntax. The loop
// variable is unsigned so that the shift gives an index from 0 to 15: byte 0xE9 becomes "E9".
std::string EnHexa(std::string_view s) {
  static const char* chiffres = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    h += chiffres[c >> 4];
    h += chiffres[c & 15];
  }
  return h;
}

std::optional<std::string> DeHexa(std::string_view h) {
  if (h.size() % 2 != 0) return std::nullopt;
  auto valeur = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string s;
  for (size_t i = 0; i < h.size(); i += 2) {
    const int a = valeur(h[i]), b = valeur(h[i + 1]);
    // One bad digit rejects the whole value, rather than giving back a damaged secret.
    if (a < 0 || b < 0) return std::nullopt;
    s += static_cast<char>(a * 16 + b);
  }
  return s;
}
}  // namespace

// Opens without truncating, so secrets already in the file stay. The mode passed to open counts
// only when the file is created, hence the fchmod for an existing one.
bool CoffreSecretsFichier::Prive() {
  // created private before the first value goes in; an existing file is made private again
  const int fd = ::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

std::optional<std::string> CoffreSecretsFichier::Lire(std::string_view cle) {
  IniFile f(chemin_);
  // Separates a missing key from an empty secret, which is stored as an empty text and read back
  // as one.
  if (!f.ValueExists(kSection, cle)) return std::nullopt;
  return DeHexa(f.ReadString(kSection, cle, ""));
}

bool CoffreSecretsFichier::Ecrire(std::string_view cle, std::string_view secret) {
  if (!Prive()) return false;
  return IniFile(chemin_).WriteString(kSection, cle, EnHexa(secret));
}

bool CoffreSecretsFichier::Effacer(std::string_view cle) {
  IniFile f(chemin_);
  if (!f.ValueExists(kSection, cle)) return true;
  return f.DeleteKey(kSection, cle);
}

std::optional<std::string> CoffreSecretsInstallation::Lire(std::string_view cle) {
  // the file holds only what the desktop refused, so it is the newer copy
  if (std::optional<std::string> v = fichier_.Lire(cle)) return v;
  // A key in pasAJour_ may still have a desktop copy, but an older one than what was last written
  // or erased here.
  if (!Bureau() || pasAJour_.contains(cle)) return std::nullopt;
  std::optional<std::string> v = bureau_.Lire(cle);
  // Nothing read may just mean an unknown key; the desktop is given up only when no service
  // answered.
  if (!v && bureau_.Injoignable()) bureauAbsent_ = true;
  return v;
}

bool CoffreSecretsInstallation::Ecrire(std::string_view cle, std::string_view secret) {
  if (Bureau() && !ecritureRefusee_) {
    if (bureau_.Garder(cle, secret)) {
      fichier_.Effacer(cle);  // a copy left there by an earlier refusal
      if (auto it = pasAJour_.find(cle); it != pasAJour_.end()) pasAJour_.erase(it);
      return true;
    }
    // Stops later writes only. Reads and erasures go on unless the service was unreachable.
    ecritureRefusee_ = true;
    if (bureau_.Injoignable()) bureauAbsent_ = true;
  }
  // what the desktop holds under the key, if anything, is older than this secret
  pasAJour_.emplace(cle);
  // Garder reads the file back too, so true means the secret can be recovered from it.
  const bool garde = fichier_.Garder(cle, secret);
  // the journal tells once what became of the secrets, as it is
  bool& dit = garde ? journaliseFichier_ : journaliseRefus_;
  // Each outcome has its own flag, so a run that first uses the file and later fails to write it
  // reports both, once each.
  if (!dit) {
    dit = true;
    if (garde) {
      journal_ << "Coffre de secrets du bureau indisponible : les secrets sont gardés dans "
               << fichier_.Chemin().string() << " (lisible par son seul propriétaire)" << std::endl;
    } else {
      journal_ << "Coffre de secrets du bureau indisponible et " << fichier_.Chemin().string()
               << " impossible à écrire : les secrets restent où ils étaient (en clair dans les fichiers "
                  "de réglages, ou en mémoire pour cette exécution)"
               << std::endl;
    }
  }
  return garde;
}

bool CoffreSecretsInstallation::Effacer(std::string_view cle) {
  // asked even after a refused write: a copy kept there by an earlier run must not outlive its erasure
  if (Bureau() && !bureau_.Effacer(cle)) {
    if (bureau_.Injoignable()) bureauAbsent_ = true;
    pasAJour_.emplace(cle);  // a copy left there is never given back
  }
  return fichier_.Effacer(cle);
}

CoffreSecrets& CoffreSecrets::Systeme() {
  // Built at the first call and shared by all callers, so injoignable_ reflects the last call made
  // by any of them.
  static CoffreLibsecret coffre;
  return coffre;
}

}  // namespace talvo
