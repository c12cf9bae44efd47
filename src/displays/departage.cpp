/*
 * Ranks teams by cutting level sets into smaller ones until each team is placed or nothing
 * separates what is left. Departager merges the names into lines, makes a first cut on the
 * binder's points when given, then hands each class to Calcul, whose recursion writes ranks,
 * totals and the trace of steps into one result. Teams travel as indexes into the lines, and the
 * name index must be complete before the recursion starts, since encounters are matched through
 * it. The remaining functions serve display: they word a step, replay steps on fresh lines and lay
 * the figures out as grids of text.
 */
#include "displays/departage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/texte.h"

namespace talvo {

// The zero test also covers a team without encounters: 0 won and 0 lost gives 999, level with a
// team that won games and lost none.
double Quotient(int gagnes, int perdus) {
  return perdus == 0 ? kQuotientSansPerte : static_cast<double>(gagnes) / static_cast<double>(perdus);
}

// Rounding to whole millionths makes 0.6666661 and 0.6666664 equal, both becoming 666666.
// Calcul::Classes applies the same rounding.
bool QuotientsEgaux(double a, double b) { return std::llround(a * 1e6) == std::llround(b * 1e6); }

std::string TexteQuotient(double q) {
  char t[64];
  std::snprintf(t, sizeof t, "%.6f", q);
  return t;
}

// 0 to 0 is a draw like any other, so an encounter with no games entered still brings 2 points to
// each side.
std::array<int, 2> PointsDeRencontre(int partiesA, int partiesX) {
  if (partiesA > partiesX) return {3, 1};
  if (partiesA < partiesX) return {1, 3};
  return {2, 2};
}

namespace {

// Names are matched in this form throughout; the spelling shown is the one stored in the line or
// table.
std::string Cle(const std::string& s) { return Minuscules(Rogner(s)); }

// The level indexes the array directly, so it must stay within 0 to 2.
const char* NomNiveau(int n) {
  static const char* const noms[] = {"Parties", "Sets", "Points"};
  return noms[n];
}

// Working state of one ranking. It holds references to the encounters and the result, so both must
// outlive it; lignes and index are filled from outside before Resoudre is called.
class Calcul {
 public:
  Calcul(const std::vector<RencontreDepartage>& rencontres, ResultatDepartage& r)
      : rencontres_(rencontres), r_(r) {}

  std::vector<LigneDepartage> lignes;
  std::map<std::string, int> index;  // key without case -> line
  // Placer appends each team once, and classes are resolved best first, so this comes out in rank
  // order without a sort.
  std::vector<int> ordre;            // lines in rank order

  // Resolves a level set, its first rank given.
  void Resoudre(const std::vector<int>& ensemble, int rang) {
    // A lone team gets no new table: its line keeps the totals of the larger set it was separated
    // from, and a level that was not reached stays at 0.
    if (ensemble.size() == 1) {
      Placer(ensemble[0], rang, false);
      return;
    }
    // Chosen once per set, so that all four criteria judge the same encounters.
    const std::vector<int> renc = Rencontres(ensemble);
    MiniTable parties;
    for (const Critere c : {Critere::PointsRencontre, Critere::Parties, Critere::Sets, Critere::Points}) {
      EtapeDepartage e;
      e.critere = c;
      for (int i : ensemble) e.ensemble.push_back(lignes[static_cast<size_t>(i)].equipe);
      std::vector<double> valeurs;
      if (c == Critere::PointsRencontre || c == Critere::Parties) {
        // One games table serves the first two criteria. PointsRencontre must therefore come first
        // in the loop, or the Parties pass would read an empty table.
        if (c == Critere::PointsRencontre) parties = Table(kParties, ensemble, renc);
        e.table = parties;
        for (size_t k = 0; k < ensemble.size(); ++k)
          valeurs.push_back(c == Critere::PointsRencontre ? parties.pointsRencontre[k]
                                                          : parties.quotients[k]);
      } else {
        // Built only when the games did not separate the set, since Table also overwrites the
        // teams' totals of that level.
        e.table = Table(c == Critere::Sets ? kSets : kPoints, ensemble, renc);
        valeurs = e.table.quotients;
      }
      const std::vector<std::vector<int>> classes = Classes(ensemble, valeurs);
      for (const auto& cl : classes) {
        e.classes.emplace_back();
        for (int i : cl) e.classes.back().push_back(lignes[static_cast<size_t>(i)].equipe);
      }
      // More than one class means each is smaller than the set, which is what ends the recursion.
      // The step is stored before going down, so the trace runs from a set to its subsets. A set
      // starting at rank 2 and cut into classes of 2 and 1 teams hands them ranks 2 and 4.
      if (classes.size() > 1) {
        r_.etapes.push_back(std::move(e));
        for (const auto& cl : classes) {
          Resoudre(cl, rang);
          rang += static_cast<int>(cl.size());
        }
        return;
      }
      // Only the last criterion's step carries the flag; the earlier ones stay plain equalities in
      // the trace.
      if (c == Critere::Points) e.egaliteParfaite = true;
      r_.etapes.push_back(std::move(e));
    }
    // no criterion separates them
    r_.egaliteParfaite = true;
    // The tied teams share the rank, while the caller still advances by the size of the class: two
    // teams tied at 2 are followed by rank 4.
    for (int i : ensemble) Placer(i, rang, true);
  }

  // Classes of equal values, best first, each in the set's order.
  static std::vector<std::vector<int>> Classes(const std::vector<int>& ensemble,
                                               const std::vector<double>& v) {
    // compared as written with six decimals
    std::vector<long long> cle(v.size());
    // Comparing integers keeps equality transitive, which the sort relies on; a tolerance between
    // doubles would not. 2/3 becomes 666667.
    for (size_t k = 0; k < v.size(); ++k) cle[k] = std::llround(v[k] * 1e6);
    std::vector<size_t> pos(ensemble.size());
    for (size_t k = 0; k < pos.size(); ++k) pos[k] = k;
    // Positions are sorted rather than teams, to keep values and teams paired. Stability leaves
    // equal teams in the order of the set, and equal keys end up adjacent for the cut below.
    std::stable_sort(pos.begin(), pos.end(), [&](size_t a, size_t b) { return cle[a] > cle[b]; });
    std::vector<std::vector<int>> classes;
    for (size_t k = 0; k < pos.size(); ++k) {
      if (k == 0 || cle[pos[k]] != cle[pos[k - 1]]) classes.emplace_back();
      classes.back().push_back(ensemble[pos[k]]);
    }
    return classes;
  }

 private:
  void Placer(int i, int rang, bool tirage) {
    lignes[static_cast<size_t>(i)].classement = rang;
    lignes[static_cast<size_t>(i)].tirageAuSort = tirage;
    ordre.push_back(i);
  }

  int Ligne(const std::string& equipe) const {
    const auto it = index.find(Cle(equipe));
    return it == index.end() ? -1 : it->second;
  }

  // The encounters among the set's teams, the first M x (M - 1) / 2 of them.
  std::vector<int> Rencontres(const std::vector<int>& ensemble) {
    // One encounter per pair: 4 teams allow 6, 2 teams allow 1.
    const size_t m = ensemble.size();
    const size_t n = m * (m - 1) / 2;
    std::vector<int> v;
    for (size_t k = 0; k < rencontres_.size(); ++k) {
      const int a = Ligne(rencontres_[k].equipeA), x = Ligne(rencontres_[k].equipeX);
      // Skips a name that is not among the lines, and an encounter whose two names lead to the
      // same line.
      if (a < 0 || x < 0 || a == x) continue;
      if (std::find(ensemble.begin(), ensemble.end(), a) == ensemble.end() ||
          std::find(ensemble.begin(), ensemble.end(), x) == ensemble.end())
        continue;
      // The limit counts encounters in list order, not distinct pairs, so a pair met twice uses
      // two places. The same encounter can overflow in several nested sets, hence the search
      // before it is listed.
      if (v.size() < n) {
        v.push_back(static_cast<int>(k));
      } else if (std::find(r_.rencontresIgnorees.begin(), r_.rencontresIgnorees.end(), static_cast<int>(k)) ==
                 r_.rencontresIgnorees.end()) {
        r_.rencontresIgnorees.push_back(static_cast<int>(k));
      }
    }
    return v;
  }

  // A level's mini-table; the teams' values of that level take its totals.
  MiniTable Table(int niveau, const std::vector<int>& ensemble, const std::vector<int>& renc) {
    MiniTable t;
    t.niveau = niveau;
    t.rencontres = renc;
    const size_t m = ensemble.size();
    t.gagnes.assign(m, 0);
    t.perdus.assign(m, 0);
    t.pointsRencontre.assign(m, 0);
    for (int i : ensemble) t.equipes.push_back(lignes[static_cast<size_t>(i)].equipe);
    // Gives a position in the set, not a line index. It is in range because Rencontres kept only
    // encounters with both teams in the set.
    auto place = [&](const std::string& equipe) {
      const int l = Ligne(equipe);
      return static_cast<size_t>(std::find(ensemble.begin(), ensemble.end(), l) - ensemble.begin());
    };
    for (int k : renc) {
      const RencontreDepartage& r = rencontres_[static_cast<size_t>(k)];
      const size_t a = place(r.equipeA), x = place(r.equipeX);
      // Each encounter is entered twice, mirrored: 3 to 1 gives A 3 won and 1 lost, X 1 won and 3
      // lost.
      t.gagnes[a] += r.gagneA[static_cast<size_t>(niveau)];
      t.perdus[a] += r.gagneX[static_cast<size_t>(niveau)];
      t.gagnes[x] += r.gagneX[static_cast<size_t>(niveau)];
      t.perdus[x] += r.gagneA[static_cast<size_t>(niveau)];
      // Match points come from the games whatever the level of the table; they are dropped below
      // for sets and points.
      const std::array<int, 2> p = PointsDeRencontre(r.gagneA[kParties], r.gagneX[kParties]);
      t.pointsRencontre[a] += p[0];
      t.pointsRencontre[x] += p[1];
    }
    if (niveau != kParties) t.pointsRencontre.clear();
    // The totals are also copied to the lines, so a smaller set resolved later replaces the
    // figures of the larger one.
    for (size_t k = 0; k < m; ++k) {
      t.quotients.push_back(Quotient(t.gagnes[k], t.perdus[k]));
      LigneDepartage& l = lignes[static_cast<size_t>(ensemble[k])];
      l.gagnes[static_cast<size_t>(niveau)] = t.gagnes[k];
      l.perdus[static_cast<size_t>(niveau)] = t.perdus[k];
      l.quotients[static_cast<size_t>(niveau)] = t.quotients[k];
    }
    return t;
  }

  const std::vector<RencontreDepartage>& rencontres_;
  ResultatDepartage& r_;
};

}  // namespace

ResultatDepartage Departager(const std::vector<std::string>& equipes, const std::vector<int>& pointsClasseur,
                             const std::vector<RencontreDepartage>& rencontres) {
  ResultatDepartage r;
  Calcul c(rencontres, r);
  for (size_t k = 0; k < equipes.size(); ++k) {
    const std::string cle = Cle(equipes[k]);
    // A team beyond the end of a shorter points list counts 0.
    const int points = k < pointsClasseur.size() ? pointsClasseur[k] : 0;
    if (const auto it = c.index.find(cle); it != c.index.end()) {
      // the same team spelt otherwise: the first spelling is kept
      c.lignes[static_cast<size_t>(it->second)].pointsRencontre += points;
      continue;
    }
    c.index[cle] = static_cast<int>(c.lignes.size());
    LigneDepartage l;
    l.equipe = equipes[k];
    l.pointsRencontre = points;
    c.lignes.push_back(l);
  }
  std::vector<int> toutes;
  for (size_t k = 0; k < c.lignes.size(); ++k) toutes.push_back(static_cast<int>(k));
  // Without binder points all the teams form one set from rank 1. Resoudre expects at least one
  // team, hence the test.
  if (pointsClasseur.empty()) {
    if (!toutes.empty()) c.Resoudre(toutes, 1);
  } else {
    std::vector<double> points;
    for (const LigneDepartage& l : c.lignes) points.push_back(l.pointsRencontre);
    const std::vector<std::vector<int>> classes = Calcul::Classes(toutes, points);
    EtapeDepartage e;
    e.critere = Critere::PointsClasseur;
    for (const LigneDepartage& l : c.lignes) e.ensemble.push_back(l.equipe);
    for (const auto& cl : classes) {
      e.classes.emplace_back();
      for (int i : cl) e.classes.back().push_back(c.lignes[static_cast<size_t>(i)].equipe);
    }
    r.etapes.push_back(std::move(e));
    // Points 7, 5, 5, 3 start the three classes at ranks 1, 2 and 4.
    int rang = 1;
    for (const auto& cl : classes) {
      c.Resoudre(cl, rang);
      rang += static_cast<int>(cl.size());
    }
  }
  for (int i : c.ordre) r.classement.push_back(c.lignes[static_cast<size_t>(i)]);
  std::sort(r.rencontresIgnorees.begin(), r.rencontresIgnorees.end());
  return r;
}

// The perfect tie is tested first because its step also has a single class and would otherwise
// read as a plain equality.
std::string IssueEtape(const EtapeDepartage& e) {
  if (e.egaliteParfaite) return "Des \xE9quipes sont \xE0 \xE9galit\xE9 parfaite ... tirage au sort";
  const bool points = e.critere == Critere::PointsRencontre || e.critere == Critere::PointsClasseur;
  const std::string quoi =
      points ? std::string("points rencontre")
             : std::string("quotients des ") + NomNiveau(e.critere == Critere::Parties ? kParties
                                                         : e.critere == Critere::Sets  ? kSets
                                                                                       : kPoints);
  if (e.classes.size() <= 1) return "\xE9galit\xE9 dans les " + quoi;
  const bool restes =
      std::any_of(e.classes.begin(), e.classes.end(), [](const auto& cl) { return cl.size() > 1; });
  if (!restes) return "pas de doublons dans les " + quoi;
  // The literal is split after the last \xE9 because a hexadecimal escape would take the following
  // "e" as one more digit.
  return "doublons dans les " + quoi +
         " : les \xE9quipes \xE0 \xE9galit\xE9 sont d\xE9partag\xE9"
         "es entre elles";
}

// Repeated names are not merged here, and ranks stay at 0.
std::vector<LigneDepartage> LignesDeDepart(const std::vector<std::string>& equipes,
                                           const std::vector<int>& points) {
  std::vector<LigneDepartage> l;
  for (size_t k = 0; k < equipes.size(); ++k) {
    LigneDepartage e;
    e.equipe = equipes[k];
    e.pointsRencontre = k < points.size() ? points[k] : 0;
    l.push_back(e);
  }
  return l;
}

// Steps must be replayed in trace order, as a later, smaller set overwrites the values of an
// earlier one. Ranks and match points are left alone.
void AppliquerEtape(std::vector<LigneDepartage>& lignes, const EtapeDepartage& e) {
  if (e.critere == Critere::PointsClasseur) return;
  const MiniTable& t = e.table;
  const size_t n = static_cast<size_t>(t.niveau);
  for (size_t k = 0; k < t.equipes.size(); ++k)
    for (LigneDepartage& l : lignes)
      if (Cle(l.equipe) == Cle(t.equipes[k])) {
        l.gagnes[n] = t.gagnes[k];
        l.perdus[n] = t.perdus[k];
        l.quotients[n] = t.quotients[k];
      }
}

// The headings and the cells are pushed in the same order and must change together: 11 columns, or
// 12 with the match points.
GrilleDepartage GrilleClassement(const std::vector<LigneDepartage>& lignes, bool avecPoints) {
  GrilleDepartage g;
  std::vector<std::string> titres = {"Equipes", "Clt"};
  if (avecPoints) titres.push_back("Pts Renc");
  for (const char* t :
       {"Parties G", "Parties P", "Parties Q", "Sets G", "Sets P", "Sets Q", "Pts G", "Pts P", "Pts Q"})
    titres.push_back(t);
  g.push_back(titres);
  for (const LigneDepartage& l : lignes) {
    std::vector<std::string> r = {l.equipe, std::to_string(l.classement)};
    if (avecPoints) r.push_back(std::to_string(l.pointsRencontre));
    for (size_t n = 0; n < 3; ++n) {
      r.push_back(std::to_string(l.gagnes[n]));
      r.push_back(std::to_string(l.perdus[n]));
      r.push_back(TexteQuotient(l.quotients[n]));
    }
    g.push_back(std::move(r));
  }
  return g;
}

// The encounters must be the list given to Departager, since the table holds indexes into it. Team
// k takes columns 2 + 2k and 3 + 2k, so three teams make 8 columns.
GrilleDepartage GrilleMiniTable(const MiniTable& t, const std::vector<RencontreDepartage>& rencontres) {
  const size_t m = t.equipes.size();
  const size_t colonnes = 2 * m + 2;
  GrilleDepartage g;
  auto ligne = [&] { return std::vector<std::string>(colonnes); };
  std::vector<std::string> titres = ligne(), gp = ligne();
  titres[0] = "Equipe A";
  titres[1] = "Equipe X";
  for (size_t k = 0; k < m; ++k) {
    titres[2 + 2 * k] = titres[3 + 2 * k] = t.equipes[k];
    gp[2 + 2 * k] = "G";
    gp[3 + 2 * k] = "P";
  }
  g.push_back(titres);
  g.push_back(gp);
  auto place = [&](const std::string& e) {
    for (size_t k = 0; k < m; ++k)
      if (Cle(t.equipes[k]) == Cle(e)) return k;
    // m stands for a team not found; its encounter then keeps its names but has blank scores.
    return m;
  };
  const size_t n = static_cast<size_t>(t.niveau);
  for (int i : t.rencontres) {
    const RencontreDepartage& r = rencontres[static_cast<size_t>(i)];
    std::vector<std::string> l = ligne();
    l[0] = r.equipeA;
    l[1] = r.equipeX;
    const size_t a = place(r.equipeA), x = place(r.equipeX);
    if (a < m && x < m) {
      l[2 + 2 * a] = std::to_string(r.gagneA[n]);
      l[3 + 2 * a] = std::to_string(r.gagneX[n]);
      l[2 + 2 * x] = std::to_string(r.gagneX[n]);
      l[3 + 2 * x] = std::to_string(r.gagneA[n]);
    }
    g.push_back(std::move(l));
  }
  std::vector<std::string> totaux = ligne(), quotients = ligne();
  totaux[0] = "Totaux";
  quotients[0] = "Quotients";
  for (size_t k = 0; k < m && k < t.gagnes.size(); ++k) {
    totaux[2 + 2 * k] = std::to_string(t.gagnes[k]);
    totaux[3 + 2 * k] = std::to_string(t.perdus[k]);
    // Written by hand as "999", where TexteQuotient would give "999.000000". The quotient sits in
    // the G column and the P column stays blank.
    quotients[2 + 2 * k] = t.perdus[k] == 0 ? "999" : TexteQuotient(t.quotients[k]);
  }
  g.push_back(totaux);
  g.push_back(quotients);
  if (t.niveau == kParties && t.pointsRencontre.size() == m) {
    std::vector<std::string> p = ligne();
    p[0] = "Points rencontre";
    for (size_t k = 0; k < m; ++k) p[2 + 2 * k] = std::to_string(t.pointsRencontre[k]);
    g.push_back(p);
  }
  return g;
}

}  // namespace talvo
