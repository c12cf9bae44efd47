/*
 * Turns match sheets into the input of the tie-break. LireFeuillesDepartage loads the sheets with
 * their two teams, PreparerDepartage derives team keys, match points and encounters from them, and
 * NomAfficheDepartage turns a key back into a readable name.
 */
#include "displays/departage_classeur.h"

#include <algorithm>
#include <set>

#include "core/accesseurs.h"
#include "core/texte.h"

namespace talvo {

// Teams numbered 99999999 are told apart by club name, as the number alone would merge them.
// Otherwise club 12345678, team 2 gives "12345678_2".
std::string CleEquipeDepartage(const typeEquipe& e) {
  const std::string club = Rogner(e.NUMEROCLUB);
  return (club == "99999999" ? Rogner(e.NOMCLUB) : club) + "_" + std::to_string(e.NUMEROEQUIPE);
}

std::array<int, 2> FeuilleDepartage::OrdreRecevant() const {
  // Any letter but "A", blank included, puts team 1 first.
  if (Rogner(feuille.LETTRECLUBRECEVANT) == "A") return {0, 1};
  return {1, 0};
}

std::vector<FeuilleDepartage> LireFeuillesDepartage(TDATA& d, std::vector<int> ids) {
  // unique drops only neighbours, hence the sort. Increasing ids also fix the encounter order,
  // which decides which ones count when a set has too many.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<FeuilleDepartage> v;
  for (int id : ids) {
    if (id <= 0 || !IdFeuilleValide(id)) continue;
    FeuilleDepartage f;
    f.id = id;
    if (!LireFeuille(d, id, f.feuille)) continue;
    for (int s = 0; s < 2; ++s) f.equipes[static_cast<size_t>(s)] = LireEquipe(d, CleEquipe(id, s));
    v.push_back(std::move(f));
  }
  return v;
}

DonneesDepartage PreparerDepartage(const std::vector<FeuilleDepartage>& feuilles, bool avecNonJouees) {
  DonneesDepartage r;
  std::set<std::string> cles;
  for (const FeuilleDepartage& f : feuilles)
    for (const typeEquipe& e : f.equipes) cles.insert(CleEquipeDepartage(e));
  // The set yields sorted keys, which the binary search in rang needs.
  r.equipes.assign(cles.begin(), cles.end());
  r.points.assign(r.equipes.size(), 0);
  auto rang = [&](const std::string& cle) {
    return static_cast<size_t>(std::lower_bound(r.equipes.begin(), r.equipes.end(), cle) - r.equipes.begin());
  };
  for (const FeuilleDepartage& f : feuilles) {
    // Teams of a skipped sheet stay listed, with no points from it.
    if (f.NonJouee() && !avecNonJouees) continue;
    const typeEquipe& a = f.equipes[0];
    const typeEquipe& x = f.equipes[1];
    const std::array<int, 2> p = PointsDeRencontre(a.TOTALPOINTS, x.TOTALPOINTS);
    r.points[rang(CleEquipeDepartage(a))] += p[0];
    r.points[rang(CleEquipeDepartage(x))] += p[1];
    RencontreDepartage e;
    e.equipeA = CleEquipeDepartage(a);
    e.equipeX = CleEquipeDepartage(x);
    e.gagneA = {a.TOTALPOINTS, a.SETS, a.DETAILPOINTS};
    e.gagneX = {x.TOTALPOINTS, x.SETS, x.DETAILPOINTS};
    // Both lists grow together, so an encounter's index also finds its sheet.
    r.rencontres.push_back(e);
    r.feuilles.push_back(f.id);
  }
  return r;
}

std::string NomAfficheDepartage(const std::string& cle, const std::vector<FeuilleDepartage>& feuilles) {
  const size_t souligne = cle.find('_');
  // Only eight digits before the underscore are looked up; other keys are shown unchanged.
  if (souligne != 8) return cle;
  const std::string numero = cle.substr(0, 8);
  if (!std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; })) return cle;
  std::string nom;
  // No early exit: the last matching sheet gives the name.
  for (const FeuilleDepartage& f : feuilles)
    for (const typeEquipe& e : f.equipes)
      if (Rogner(e.NUMEROCLUB) == numero) nom = e.NOMCLUB;
  if (nom.empty()) return cle;
  return Rogner(nom) + " " + cle.substr(souligne + 1);
}

}  // namespace talvo
