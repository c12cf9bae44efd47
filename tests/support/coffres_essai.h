#pragma once
// Secret stores for tests: a desktop's store on a bus without a secret service (it takes nothing and
// gives nothing back), one that says yes without keeping, one that refuses to write and still gives
// what it holds, and a store that writes down what it is
// asked before passing it on, so that a test sees which keys reached a store and how often.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/secret_store.h"

namespace talvo::test {

class BureauSansService : public CoffreSecrets {
 public:
  bool Disponible() override { return true; }  // a session bus is there
  std::optional<std::string> Lire(std::string_view) override { return std::nullopt; }
  bool Ecrire(std::string_view, std::string_view) override { return false; }
  bool Effacer(std::string_view) override { return false; }
  bool Injoignable() override { return true; }  // no service answers
};

// Says yes to a write it does not keep once garder is false (a desktop collection that answers but
// stores nothing); what it already holds it still gives back.
class CoffreOublieux : public CoffreSecretsMemoire {
 public:
  bool Ecrire(std::string_view cle, std::string_view secret) override {
    return !garder || CoffreSecretsMemoire::Ecrire(cle, secret);
  }
  bool garder = true;
};

// Refuses every write once refuser is true (a locked collection whose prompt was dismissed); what it
// holds it still gives back and erases.
class CoffreRefusant : public CoffreSecretsMemoire {
 public:
  bool Ecrire(std::string_view cle, std::string_view secret) override {
    return !refuser && CoffreSecretsMemoire::Ecrire(cle, secret);
  }
  bool Injoignable() override { return false; }
  bool refuser = false;
};

// Each call written down as "Lire <key>", "Ecrire <key>" or "Effacer <key>".
class CoffreEcoute : public CoffreSecrets {
 public:
  explicit CoffreEcoute(CoffreSecrets& suite) : suite_(suite) {}
  bool Disponible() override { return suite_.Disponible(); }
  std::optional<std::string> Lire(std::string_view cle) override {
    appels.push_back("Lire " + std::string(cle));
    return suite_.Lire(cle);
  }
  bool Ecrire(std::string_view cle, std::string_view secret) override {
    appels.push_back("Ecrire " + std::string(cle));
    return suite_.Ecrire(cle, secret);
  }
  bool Effacer(std::string_view cle) override {
    appels.push_back("Effacer " + std::string(cle));
    return suite_.Effacer(cle);
  }
  bool Injoignable() override { return suite_.Injoignable(); }
  long Fois(const std::string& appel) const { return std::count(appels.begin(), appels.end(), appel); }

  std::vector<std::string> appels;

 private:
  CoffreSecrets& suite_;
};

}  // namespace talvo::test
