/*
 * Checks what a sheet code implies beyond its format: front page layout, league, imposed values,
 * mentions and a series of yes/no traits. Each row of a table gives a code with its full expected
 * result, and one loop compares it with what Traits returns. The yes/no traits are first turned
 * into a set of names, so a trait that should not hold fails the comparison just as a missing one
 * does. A last test covers two traits that are not in that set.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/catalogue.h"

namespace {

using D = DispositionRecto;
using F = FicheComposition;
using M = Mention;

// The yes/no traits that hold, by name.
std::set<std::string> Oui(const TraitsFeuille& t) {
  // Only the flags listed here are compared. A yes/no trait added to TraitsFeuille goes unnoticed
  // until it gets a line and a name in this array. The imposed title is a pointer, so it counts as
  // held when it is not null.
  const std::pair<bool, const char*> drapeaux[] = {
      {t.rectoVeterans, "veterans"},
      {t.scoreAcquis, "scoreAcquis"},
      {t.reglesComposition, "regles"},
      {t.paris, "paris"},
      {t.absencesAutomatiques, "absencesAuto"},
      {t.zoneDoublePro, "zoneDouble"},
      {t.deuxPartiesParJoueur, "deuxParties"},
      {t.titreRegions, "titreRegions"},
      {t.niveauRegionsEcran, "niveauRegions"},
      {t.pouleEcran, "pouleEcran"},
      {t.poulePDF, "poulePDF"},
      {t.tablesParGroupe, "tablesParGroupe"},
      {t.dateNaissance, "naissance"},
      {t.duos, "duos"},
      {t.titreImpose != nullptr, "titre"},
      {t.categoriesParLigne, "categories"},
      {t.meilleurClassePlace, "meilleurClasse"},
      {t.doubleDeuxPoints, "doubleDeuxPoints"},
      {t.doublesAutomatiques, "doublesAuto"},
      {t.mentionDoubles, "mentionDoubles"},
  };
  std::set<std::string> s;
  for (const auto& [oui, nom] : drapeaux)
    if (oui) s.insert(nom);
  return s;
}

// The rows below are filled by position, so a field added or moved here shifts the values of each
// of them. In scoreImpose and comptage, -1 means that nothing is imposed; it differs from 0, which
// is a score that 6408 and 6502 to 6504 do impose.
struct Cas {
  int code;
  D recto;
  Ligue ligue;
  int scoreImpose, blocs, comptage;
  F fiche;
  M tirage, expedition;
  std::set<std::string> oui;
};

// Codes on each side of every range, and each code with a trait of its own.
TEST(TraitsFeuille, CeQuUnCodeDeFeuilleImplique) {
  const std::string sa = "scoreAcquis", rg = "regles";
  // Neighbouring codes show where a range ends. 6499 still has both sa and rg, and 6500 loses rg.
  // 6504 has the Pro front page, and 6505 is back to the general one. 6999 keeps sa, and 7000 has
  // no trait left. A change to a range in Traits should come with the codes on both sides of its
  // new limit.
  const Cas cas[] = {
      {0, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg}},
      {41,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "duos", "titre", "doublesAuto"}},
      {59, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg, "categories"}},
      {203, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg, "doublesAuto"}},
      {205,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::EcranEtPDF,
       M::EcranEtPDF,
       {sa, rg, "doublesAuto"}},
      {302, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg}},
      {405,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::EcranEtPDF,
       {sa, rg, "mentionDoubles"}},
      {406, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg, "naissance"}},
      {449,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "meilleurClasse"}},
      {3012, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg, "naissance"}},
      {3013, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Ecran, M::Ecran, {sa, rg}},
      {3014,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "doubleDeuxPoints"}},
      {4010, D::General, Ligue::Aucune, -1, 0, 6, F::Equipes, M::Aucune, M::EcranEtPDF, {sa, rg}},
      {4019, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Ecran, {sa, rg}},
      {4020,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "meilleurClasse"}},
      {6020, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg}},
      {6021,
       D::General,
       Ligue::Aucune,
       -1,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "tablesParGroupe"}},
      {6408,
       D::Pro,
       Ligue::Aucune,
       0,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, rg, "veterans", "zoneDouble"}},
      {6499, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa, rg}},
      {6500, D::Pro, Ligue::ProA, 1, 0, -1, F::Pro, M::Aucune, M::Aucune, {sa, "pouleEcran"}},
      {6501, D::Pro, Ligue::ProB, 1, 0, -1, F::ProB, M::Aucune, M::Aucune, {sa, "zoneDouble"}},
      {6502,
       D::Pro,
       Ligue::Aucune,
       0,
       0,
       -1,
       F::Regions,
       M::Aucune,
       M::Aucune,
       {sa, "deuxParties", "titreRegions", "pouleEcran", "poulePDF"}},
      {6503,
       D::Pro,
       Ligue::Aucune,
       0,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, "titreRegions", "niveauRegions"}},
      {6504,
       D::Pro,
       Ligue::Aucune,
       0,
       0,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {sa, "deuxParties", "pouleEcran", "poulePDF"}},
      {6505, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa}},
      {6999, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {sa}},
      {7000, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {}},
      {7999, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {}},
      {8003,
       D::General,
       Ligue::Aucune,
       -1,
       1,
       -1,
       F::Equipes,
       M::Aucune,
       M::Aucune,
       {"paris", "absencesAuto"}},
      {8006, D::TroisBlocs, Ligue::Aucune, -1, 2, -1, F::Equipes, M::Aucune, M::Aucune, {"paris"}},
      {8009, D::TroisBlocs, Ligue::Aucune, -1, 3, -1, F::Equipes, M::Aucune, M::Aucune, {"paris"}},
      {8010, D::General, Ligue::Aucune, -1, 0, -1, F::Equipes, M::Aucune, M::Aucune, {"paris"}},
  };
  for (const Cas& c : cas) {
    // Adds the sheet code to each failure message, since the comparisons below do not print it.
    SCOPED_TRACE(c.code);
    const TraitsFeuille t = Traits(c.code);
    EXPECT_EQ(t.recto, c.recto);
    // Follows from the layout: the Pro and three-block front pages are upright, the general one is
    // not.
    EXPECT_EQ(t.RectoPortrait(), c.recto != D::General);
    EXPECT_EQ(t.ligue, c.ligue);
    EXPECT_EQ(t.scoreAcquisImpose, c.scoreImpose);
    EXPECT_EQ(t.blocs, c.blocs);
    EXPECT_EQ(t.comptageImpose, c.comptage);
    EXPECT_EQ(t.fiche, c.fiche);
    EXPECT_EQ(t.tirageLettres, c.tirage);
    EXPECT_EQ(t.expedition, c.expedition);
    // Sets are compared whole, so the order of the names in a row does not matter, but each name
    // must match one in Oui to the letter.
    EXPECT_EQ(Oui(t), c.oui);
  }
  // The loop only checks that a title is present. The text is checked here, with STREQ because
  // comparing two C strings directly would compare their addresses.
  EXPECT_STREQ(Traits(41).titreImpose, "COUPE DU LOIR ET CHER");
}

}  // namespace

// The division's rule is checked below 6500 and above 8000 (8000 itself not); only 6504 crosses
// games 4 and 5.
TEST(TraitsFeuille, RegleDeDivisionEtPartiesCroisees) {
  // regleDivision is a different trait from the one called "regles" above: it holds for 8001,
  // while the rows from 8003 on do not have "regles".
  struct CasRegle {
    int code;
    bool regle, croisees;
  };
  // 6499 with 6500 and 8000 with 8001 are the two limits of the rule. 6502, a neighbour of 6504
  // with the same front page, shows that the crossing does not extend to it.
  for (const CasRegle& k :
       {CasRegle{41, true, false}, CasRegle{6499, true, false}, CasRegle{6500, false, false},
        CasRegle{6502, false, false}, CasRegle{6504, false, true}, CasRegle{7000, false, false},
        CasRegle{8000, false, false}, CasRegle{8001, true, false}}) {
    EXPECT_EQ(Traits(k.code).regleDivision, k.regle) << k.code;
    EXPECT_EQ(Traits(k.code).partiesQuatreCinqCroisees, k.croisees) << k.code;
  }
}
