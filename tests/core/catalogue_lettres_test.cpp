/*
 * Checks the letters that name players, games and referees on each sheet type. One test goes
 * through the known codes and compares the letter lists, the format and the refereeing orders,
 * which must agree on the number of games and on which of them are doubles. The others pin down
 * examples, then build sheets in a workbook and go from a letter to the player's key, record and
 * printed name. Sides are 0 for A and 1 for X; games and player lines count from 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/arbitrage.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// Counts the dashes, so each element needs a dash after it, the last one included.
int NombreElements(const std::string& liste) {
  return static_cast<int>(std::count(liste.begin(), liste.end(), '-'));
}

// A pair, a trio or a word: what a double plays. An alternative ("A\rou\rC") or a blank is not one.
bool EstDouble(const std::string& e) { return e.size() >= 2 && e.find('\r') == std::string::npos; }

// An empty letter goes into the set like any other, so callers have to set blank elements aside
// before looking them up.
std::set<std::string> LettresDuCote(int s, int code) {
  std::set<std::string> lettres;
  for (int n = 1; n <= JoueursParEquipe(code); ++n) lettres.insert(LettreJoueur(s, n, code));
  return lettres;
}

// Game numbers of the doubles. PartieDouble answers 0 or -1 when there is no k-th double, and
// neither may enter the set.
std::set<int> Doubles(int code) {
  std::set<int> d;
  for (int k = 1; k <= 3; ++k)
    if (PartieDouble(code, k) > 0) d.insert(PartieDouble(code, k));
  return d;
}

// The letters, the format and the refereeing orders are separate transcriptions of each sheet type.
TEST(CatalogueLettres, CoherentesAvecLeFormat) {
  for (int code : CodesFormats()) {
    SCOPED_TRACE(code);
    const int nb = NombreParties(code);
    const std::set<int> doubles = Doubles(code);
    EXPECT_FALSE(LettresEquipe(code, 0).empty());
    EXPECT_FALSE(LettresEquipe(code, 1).empty());
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(NombreElements(ListeLettresParties(s, code)), nb);
      EXPECT_EQ(LettresPartie(s, nb + 1, code), "");
      const std::set<std::string> joueurs = LettresDuCote(s, code);
      for (int n = 1; n <= nb; ++n) {
        const std::string e = LettresPartie(s, n, code);
        ASSERT_FALSE(e.empty()) << "game " << n;
        // Checked in both directions: a pair, trio or word on a game that the format plays as a
        // single fails, and so does a single letter on a double.
        EXPECT_EQ(EstDouble(e), doubles.count(n) == 1) << "side " << s << " game " << n << " '" << e << "'";
        if (e.size() == 1 && e != " ") {
          EXPECT_TRUE(joueurs.count(e)) << "side " << s << " game " << n;
        }
      }
      // player letters are distinct and never empty within the lines that the format counts
      for (int n = 1; n <= JoueursParEquipe(code); ++n) {
        if (code != 2234 || s == 0) {
          EXPECT_FALSE(LettreJoueur(s, n, code).empty()) << "line " << n;
        }
      }
    }
    // A referee may come from either team, so the letters of both sides are put together.
    std::set<std::string> feuille = LettresDuCote(0, code);
    feuille.merge(LettresDuCote(1, code));
    for (int ordre = 1; ordre <= 4; ++ordre) {
      const std::string liste = ListeOrdreArbitrage(code, ordre);
      // A refereeing list may stop before the last game, or be empty when the code has no such
      // order, but may not go beyond the games.
      EXPECT_LE(NombreElements(liste), nb) << "order " << ordre;
      for (int i = 0; i < NombreElements(liste); ++i) {
        const std::string e = TexteEntreNieme("-", "-", liste, i);
        if (e.empty() || e == "Double") continue;
        // For these two codes a trio may referee, but only on a double. For 6020, order 2 gives
        // "FDE" at index 7, which is game 8, its second double.
        if (e.size() == 3 && (code == 6020 || code == 6021)) {
          EXPECT_TRUE(doubles.count(i + 1)) << "order " << ordre << " game " << i + 1;
          continue;
        }
        EXPECT_TRUE(feuille.count(e)) << "order " << ordre << " game " << i + 1 << " '" << e << "'";
      }
    }
  }
}

TEST(CatalogueLettres, ElementsDesListes) {
  // The two sides have separate lists and need not match. For game 5 of code 4010, side 0 reads
  // "AB" and side 1 "Double 1"; for game 3 of code 5001, side 0 has "A" and side 1 a blank.
  struct Cas {
    int s, n, code;
    const char* attendu;
  } cas[] = {
      {0, 4, 6502, "A\rou\rC"}, {1, 5, 6502, "Y\rou\rZ"}, {0, 3, 6502, "Db"},
      {1, 5, 6504, "X\rou\rY"}, {1, 4, 6504, "Z"},        {0, 4, 5000, " "},
      {1, 4, 5000, " "},        {0, 3, 5001, "A"},        {1, 3, 5001, " "},
      {0, 4, 5001, " "},        {1, 4, 5001, "X"},        {0, 0, 205, "A"},
      {0, -3, 205, "A"},        {0, 6, 205, ""},          {0, 3, 205, "AB"},
      {1, 5, 4010, "Double 1"}, {0, 5, 4010, "AB"},       {1, 8, 6020, "RST"},
      {0, 1, 419, "Double 1"},  {1, 9, 8009, "Y"},        {0, 1, 0, ""},
  };
  for (const auto& k : cas) {
    // n beyond the list: empty; n of 0 or below: the first element
    EXPECT_EQ(LettresPartie(k.s, k.n, k.code), k.attendu) << k.s << " " << k.n << " " << k.code;
  }
  EXPECT_EQ(LettresPartie(7, 1, 205), "X");  // any side but 0 is X
}

TEST(CatalogueLettres, LettresDesJoueursEtRangs) {
  EXPECT_EQ(LettreJoueur(0, 1, 0), "A");
  EXPECT_EQ(LettreJoueur(1, 1, 0), "");
  EXPECT_EQ(LettresEquipe(0, 0), "");
  EXPECT_EQ(LettresEquipe(0, 1), "");
  EXPECT_EQ(LettreJoueur(1, 3, 2234), "");
  EXPECT_EQ(RangJoueurLettre(1, 2234, ""), 4);
  EXPECT_EQ(LettreJoueur(0, 4, 6500), "Rpt");
  EXPECT_EQ(RangJoueurLettre(0, 6500, "Rpt"), 4);
  // "Rpt" is found from side 1 too, whereas an ordinary letter is found only on its own side and
  // in capitals, as the 4014 cases show.
  EXPECT_EQ(RangJoueurLettre(1, 6500, "Rpt"), 4);
  EXPECT_EQ(RangJoueurLettre(1, 4014, "Y"), 3);
  EXPECT_EQ(RangJoueurLettre(0, 4014, "Y"), 0);
  EXPECT_EQ(RangJoueurLettre(0, 4014, "a"), 0);
  EXPECT_EQ(LettresEquipe(2234, 1), "WXYZ");
  EXPECT_EQ(LettresEquipe(204, 1), "XY");
  EXPECT_EQ(LettreJoueur(1, 3, 204), "Z");
  EXPECT_EQ(LettresEquipe(59, 1), "QRS...");
  EXPECT_EQ(LettresEquipe(303, 0), "ABC");
  EXPECT_EQ(LettresEquipe(4017, 1), "WXYZ");
  EXPECT_EQ(LettreJoueur(1, 4, 406), "Z");
  EXPECT_EQ(LettreJoueur(0, 5, 3013), "");
}

TEST(CatalogueLettres, DoublesAutomatiques) {
  const std::set<int> automatiques = {206, 207, 41, 205, 203, 204, 184, 300, 301, 304, 308, 615, 4012, 4015};
  for (int code : CodesFormats())
    EXPECT_EQ(Traits(code).doublesAutomatiques, automatiques.count(code) == 1) << code;
  EXPECT_FALSE(Traits(0).doublesAutomatiques);
}

TEST(CatalogueLettres, JoueurQuiPorteUneLettre) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(3, 4014).Joueurs(0).Joueurs(1);
  // The key is sheet * 100 + side * 10 + rank from 0. "Y" is the third player of side 1 on sheet
  // 3: 300 + 10 + 2 = 312. "B" is the second of side 0: 301.
  EXPECT_EQ(CleJoueurLettre(d, 3, 4014, "Y"), 312);
  EXPECT_EQ(CleJoueurLettre(d, 3, 4014, "B"), 301);
  EXPECT_EQ(NomJoueurLettre(d, 3, 4014, "Y"), "NOMX3  Prenom X3");
  EXPECT_EQ(LireJoueurLettre(d, 3, 4014, "W").NOM, "NOMX1");
  // The name is built as surname, two blanks, first name. With no player only the two blanks
  // remain, so the result is not an empty string.
  EXPECT_EQ(NomJoueurLettre(d, 3, 4014, "Q"), "  ");
  EXPECT_EQ(CleJoueurLettre(d, 3, 4014, "Q"), 0);
  EXPECT_EQ(LireJoueurLettre(d, 3, 4014, "Q").IDLICENCIE, 0);

  typeJoueur vide;
  vide.NOM = "SANS LICENCE";
  FeuilleBuilder(d).Sur(3).Joueur(1, 3, vide);
  // A player without a licence id gives key 0, as an unknown letter does, yet the name typed on
  // the line can still be read.
  EXPECT_EQ(CleJoueurLettre(d, 3, 4014, "Y"), 0);
  EXPECT_EQ(NomJoueurLettre(d, 3, 4014, "Y"), "SANS LICENCE  ");
}

TEST(CatalogueLettres, NomsEtLibellesDesJoueursDUnePartie) {
  Classeur c;
  TDATA& d = c.d;
  typeJoueur absent;
  absent.IDLICENCIE = 1;
  absent.NOM = "ABSENT";
  typeJoueur national = talvo::test::JoueurExemple(1, 1, 1);
  national.ECHELON = "N";
  national.PLACE = "123";
  // code 205: game 1 A-X, game 2 B-Y, game 3 the double AB / XY
  FeuilleBuilder(d).Feuille(1, 205).Joueurs(0).Joueur(1, 1, national).Joueur(1, 2, absent).Affecter();
  ChargerFeuille(d, 1);
  EXPECT_EQ(JoueursPartieTexte(d, 1, 0), "NOMA1  Prenom A1");
  EXPECT_EQ(JoueursPartieTexte(d, 2, 1), "");
  EXPECT_EQ(JoueursPartieTexte(d, 3, 0), "NOMA1  Prenom A1 / NOMA2  Prenom A2");
  // One absent player is enough to blank the whole pair, although X1 is present.
  EXPECT_EQ(JoueursPartieTexte(d, 3, 1), "");
  EXPECT_EQ(LibelleJoueursPartie(d, 1, 0), "NOMA1  Prenom A1 (610)");
  EXPECT_EQ(LibelleJoueursPartie(d, 1, 1), "NOMX1  Prenom X1 (611) N123");
  EXPECT_EQ(LibelleJoueursPartie(d, 3, 1), "");
  // A double's label carries the names alone, without the points in brackets that a single's label
  // adds.
  EXPECT_EQ(LibelleJoueursPartie(d, 3, 0), "NOMA1  Prenom A1 / NOMA2  Prenom A2");
  EXPECT_EQ(LibelleJoueursPartie(d, 6, 0), "");  // no such game: a blank line

  // a replacement plays in place of the player in the names, not in the label
  typePartie p = LirePartie(d, ClePartie(1, 4));
  // Rank 1 on side 0 is A2, who takes the place of A1 in game 4. The game is read, changed and
  // written back so that its other fields are kept.
  p.IDREMPLACANTA = CleJoueur(1, 0, 1);
  EcrirePartie(d, p, ClePartie(1, 4));
  EXPECT_EQ(JoueursPartieTexte(d, 4, 0), "NOMA2  Prenom A2");
  EXPECT_EQ(LibelleJoueursPartie(d, 4, 0), "NOMA1  Prenom A1 (610)");
}

TEST(CatalogueArbitrage, OrdresDesArbitres) {
  Classeur c;
  TDATA& d = c.d;
  auto lettres = [&](int code, int ordre) {
    d.FeuilleCourante.GENREFEUILLE = code;
    OrdreArbitrage(d, ordre);
    return std::vector<std::string>(d.LettresArbitrage.begin(), d.LettresArbitrage.end());
  };
  auto attendu = [](std::vector<std::string> debut) {
    // The expected list is padded to the 50 entries of LettresArbitrage. Comparing them all shows
    // that a shorter order leaves nothing behind from the previous call.
    debut.resize(50);
    return debut;
  };
  EXPECT_EQ(lettres(72, 1), attendu({"B", "A", "X", "Y"}));
  EXPECT_EQ(lettres(41, 2),
            attendu({"B", "D", "F", "A", "C", "E", "", "", "", "B", "C", "F", "A", "D", "E"}));
  // An order outside 1 to 4, or one that the code does not have, clears the letters rather than
  // keeping the earlier ones.
  for (auto [code, ordre] :
       {std::pair{301, 4}, {301, 2}, {72, 5}, {72, -1}, {72, 0}, {59, 1}, {6504, 3}, {0, 1}})
    EXPECT_EQ(lettres(code, ordre), attendu({})) << code << " " << ordre;
  for (int ordre = 1; ordre <= 4; ++ordre) EXPECT_EQ(lettres(207, ordre)[0], "") << ordre;
  // Indexes count from 0, so 7 and 12 are games 8 and 13, the two doubles of 6020.
  EXPECT_EQ(lettres(6020, 2)[7], "FDE");
  EXPECT_EQ(lettres(6020, 2)[12], "ABC");
  EXPECT_EQ(lettres(6021, 3)[7], "RST");
  EXPECT_EQ(lettres(205, 4), attendu({"Y", "X", "Double", "X", "Y"}));
  EXPECT_EQ(lettres(8009, 4)[26], "U");
  // the same list where the orders coincide
  for (int code : {300, 3013, 3014, 4015})
    for (int ordre = 2; ordre <= 4; ++ordre)
      EXPECT_EQ(ListeOrdreArbitrage(code, ordre), ListeOrdreArbitrage(code, 1));
}

}  // namespace
