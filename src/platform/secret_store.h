#pragma once
// Store of the server passwords, outside the configuration files: the desktop's secret service, or
// memory only. Keys and secrets are code page 1252 text, as in the tables.
#include <map>
#include <optional>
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

}  // namespace talvo
