#include "platform/secret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <string>

#include "platform/cp1252.h"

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
  if (it != entrees.end()) entrees.erase(it);
  return true;
}

namespace {

const SecretSchema* Schema() {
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

class CoffreLibsecret : public CoffreSecrets {
 public:
  bool Disponible() override {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus != nullptr && *bus != '\0';
  }

  std::optional<std::string> Lire(std::string_view cle) override {
    if (!Disponible()) return std::nullopt;
    const std::string k = Cp1252VersUtf8(cle);
    GError* err = nullptr;
    gchar* v = secret_password_lookup_sync(Schema(), nullptr, &err, "cle", k.c_str(), nullptr);
    if (err != nullptr) g_error_free(err);
    if (v == nullptr) return std::nullopt;
    std::string s = Utf8VersCp1252(v);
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
    if (err != nullptr) {
      g_error_free(err);
      return false;
    }
    return ok != FALSE;
  }

  bool Effacer(std::string_view cle) override {
    if (!Disponible()) return false;
    const std::string k = Cp1252VersUtf8(cle);
    GError* err = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &err, "cle", k.c_str(), nullptr);
    if (err != nullptr) {
      g_error_free(err);
      return false;
    }
    return true;
  }
};

}  // namespace

CoffreSecrets& CoffreSecrets::Systeme() {
  static CoffreLibsecret coffre;
  return coffre;
}

}  // namespace talvo
