#pragma once
// Store of the passwords and keys, outside the configuration files: the desktop's secret service,
// a private file, or memory only. Keys and secrets are code page 1252 text, as in the tables.
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace talvo {

class CoffreSecrets {
 public:
  virtual ~CoffreSecrets() = default;
  virtual bool Disponible() = 0;
  // Nothing when no secret is kept under the key or the store cannot be reached.
  virtual std::optional<std::string> Lire(std::string_view cle) = 0;
  virtual bool Ecrire(std::string_view cle, std::string_view secret) = 0;
  virtual bool Effacer(std::string_view cle) = 0;
  // After a call that failed: true when no store answered at all (no secret service on the session
  // bus), false when the store refused that one secret.
  virtual bool Injoignable() { return !Disponible(); }
  // Written and given back as it was: only then may a clear copy elsewhere go.
  bool Garder(std::string_view cle, std::string_view secret) {
    return Ecrire(cle, secret) && Lire(cle) == secret;
  }

  // The desktop's secret service (through D-Bus); unavailable without a session bus.
  static CoffreSecrets& Systeme();
};

// Kept in memory only: tests, and runs without a secret service.
class CoffreSecretsMemoire : public CoffreSecrets {
 public:
  bool Disponible() override { return disponible; }
  std::optional<std::string> Lire(std::string_view cle) override;
  bool Ecrire(std::string_view cle, std::string_view secret) override;
  bool Effacer(std::string_view cle) override;

  bool disponible = true;
  std::map<std::string, std::string, std::less<>> entrees;
};

// Kept in a file readable by its owner only (0600), for runs without a desktop secret service.
class CoffreSecretsFichier : public CoffreSecrets {
 public:
  explicit CoffreSecretsFichier(std::filesystem::path chemin) : chemin_(std::move(chemin)) {}
  bool Disponible() override { return true; }
  std::optional<std::string> Lire(std::string_view cle) override;
  bool Ecrire(std::string_view cle, std::string_view secret) override;
  bool Effacer(std::string_view cle) override;
  const std::filesystem::path& Chemin() const { return chemin_; }

 private:
  bool Prive();
  std::filesystem::path chemin_;
};

// The desktop's store when it takes the secret, else the private file. A secret the desktop refuses
// to write, or does not give back, goes to the file, and the desktop is not asked to write again in
// the run (only to erase). It is still read for the other secrets, those kept there by earlier runs,
// but never for one it failed to keep or to erase, whose copy there is not the newest; once no
// service answers it is asked nothing more. The journal says once where the secrets went, and once
// when the file could not take them either.
class CoffreSecretsInstallation : public CoffreSecrets {
 public:
  CoffreSecretsInstallation(CoffreSecrets& bureau, std::filesystem::path fichier, std::ostream& journal)
      : bureau_(bureau), fichier_(std::move(fichier)), journal_(journal) {}
  bool Disponible() override { return true; }
  std::optional<std::string> Lire(std::string_view cle) override;
  bool Ecrire(std::string_view cle, std::string_view secret) override;
  bool Effacer(std::string_view cle) override;

 private:
  bool Bureau() { return !bureauAbsent_ && bureau_.Disponible(); }
  CoffreSecrets& bureau_;
  CoffreSecretsFichier fichier_;
  std::ostream& journal_;
  bool bureauAbsent_ = false;
  bool ecritureRefusee_ = false;
  std::set<std::string, std::less<>> pasAJour_;  // keys whose desktop copy, if any, is not to be read
  bool journaliseFichier_ = false;
  bool journaliseRefus_ = false;
};

}  // namespace talvo
