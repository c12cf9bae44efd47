/*
 * Turns what is typed on the manual tie-break sheet into the encounters the ranking is computed
 * from. The team count gives the order of the encounters; names and boxes are then checked, each
 * check warning the user and stopping at its first failure. The conversion to numbers comes last,
 * since it can no longer tell an unreadable box from a 0.
 */
#include "displays/departage_saisi.h"

#include <climits>

#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace talvo {

// Each pair of teams meets once: 3, 6 or 10 encounters. With 4 or 5 teams the encounters go two by
// two without a common team, such as 2-5 with 3-4.
std::vector<std::pair<int, int>> PairesDepartage(int equipes) {
  switch (equipes) {
    case 3:
      return {{1, 3}, {2, 3}, {1, 2}};
    case 4:
      return {{1, 4}, {2, 3}, {1, 3}, {2, 4}, {1, 2}, {3, 4}};
    case 5:
      return {{2, 5}, {3, 4}, {1, 5}, {2, 3}, {1, 4}, {3, 5}, {1, 3}, {2, 4}, {1, 2}, {4, 5}};
    default:
      return {};
  }
}

bool VerifierNomsDepartage(MessageService& m, std::vector<std::string>& noms) {
  // Trims the caller's own strings, which stay trimmed even on a refusal, so that blanks alone
  // count as empty and cannot make two names differ.
  for (std::string& n : noms) n = Rogner(n);
  for (const std::string& n : noms)
    if (n.empty()) {
      m.Avertir(cp("Vous devez saisir le nom des équipes\rrecommencez\r"));
      return false;
    }
  for (size_t i = 0; i < noms.size(); ++i)
    for (size_t j = i + 1; j < noms.size(); ++j)
      if (Minuscules(noms[i]) == Minuscules(noms[j])) {
        m.Avertir(cp("Vous devez saisir des noms différents\rrecommencez\r"));
        return false;
      }
  return true;
}

std::optional<int> ValeurCase(const std::string& texte) {
  const int v = ExtraireEntierSur(texte, 1, INT_MIN);
  // INT_MIN is the fallback that marks a text without a number, so a typed 0 stays a valid value.
  if (v == INT_MIN || v < 0) return std::nullopt;
  return v;
}

bool VerifierValeursDepartage(MessageService& m, const std::vector<RencontreTapee>& rencontres) {
  for (const RencontreTapee& r : rencontres)
    for (const auto* valeurs : {&r.valeursHaut, &r.valeursBas})
      for (const std::string& v : *valeurs)
        if (!ValeurCase(v)) {
          m.Avertir(
              cp("Vous devez saisir des nombres entiers dans toutes les cases de saisie\rrecommencez\r"));
          return false;
        }
  return true;
}

std::vector<RencontreDepartage> RencontresTapees(const std::vector<RencontreTapee>& rencontres) {
  std::vector<RencontreDepartage> v;
  for (const RencontreTapee& r : rencontres) {
    RencontreDepartage e;
    e.equipeA = r.haut;
    e.equipeX = r.bas;
    for (size_t k = 0; k < 3; ++k) {
      e.gagneA[k] = ValeurCase(r.valeursHaut[k]).value_or(0);
      e.gagneX[k] = ValeurCase(r.valeursBas[k]).value_or(0);
    }
    v.push_back(e);
  }
  return v;
}

}  // namespace talvo
