/*
 * Checks the rules that turn typed set codes into sets, points and game states. A code holds the
 * loser's points, signed by the winner: "09" is 11-9 for A, "-10" is 10-12 for X, and "-1" is a
 * set not played. From there the cases follow a game: reading and normalising a set, totalling the
 * sets, finding the counting mode, then giving, refusing or questioning the points of the game.
 * The tests are tables of cases without shared state, and expected messages are written in UTF-8
 * and passed through cp before they are compared.
 */
#include "entry/codes_manche.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"

namespace {

using talvo::cp;

// The expected direction is 1 for a set won by A, -1 for X and 0 for a code that does not count.
struct CasSens {
  const char* code;
  int sens;
};

TEST(CodesManche, SensDuSet) {
  // The sign is read from the text, not from the number: "-0" goes to X although its value is
  // zero. Length matters too, as "-1" is not played while "-01" is a set lost 1-11, and "000"
  // counts for nobody while "00" goes to A.
  const CasSens cas[] = {
      {"05", 1}, {"11", 1}, {"123", 1}, {"-05", -1}, {"-13", -1}, {"-01", -1},        {"-1", 0},
      {"0", 1},  {"00", 1}, {"+0", 1},  {"+00", 1},  {"-0", -1},  {"-00", -1},        {"000", 0},
      {"", 0},   {"ab", 0}, {"-", 0},   {"7x", 1},   {"x-7", -1}, {"99999999999", 0}, {"-2147483648", 0},
  };
  for (const CasSens& c : cas) EXPECT_EQ(SensSet(c.code), c.sens) << c.code;
}

TEST(CodesManche, PointsDuGagnant) {
  // Below 10 the winner has 11 points; from 10 on he has two more than the loser, so 15 gives 17.
  const std::pair<int, int> cas[] = {{0, 11}, {9, 11}, {10, 12}, {15, 17}};
  for (auto [perdant, gagnant] : cas) EXPECT_EQ(PointsGagnant(perdant), gagnant) << perdant;
}

// The text expected after normalising, and a flag for unusually high scores: 21 does not raise it,
// 22 and -25 do.
struct CasSaisie {
  const char* saisie;
  SetSaisi::Etat etat;
  const char* texte;
  bool eleve;
};

TEST(CodesManche, SetTapeEstNormalise) {
  // Numbers are padded to two digits, a plus is dropped and spaces go, even inside, so "1 1"
  // becomes "11". A typed "-1" becomes "-01" and so cannot be mistaken for a set not played.
  // Refused text comes back as typed. The lowest accepted value is -2147483647, because the
  // magnitude of -2147483648 does not fit a 32-bit int.
  const CasSaisie cas[] = {
      {"5", SetSaisi::Nombre, "05", false},
      {"-5", SetSaisi::Nombre, "-05", false},
      {"0", SetSaisi::Nombre, "00", false},
      {"-0", SetSaisi::Nombre, "-00", false},
      {"-00", SetSaisi::Nombre, "-00", false},
      {"-1", SetSaisi::Nombre, "-01", false},
      {"+3", SetSaisi::Nombre, "03", false},
      {"123", SetSaisi::Nombre, "123", true},
      {"1 1", SetSaisi::Nombre, "11", false},
      {" 21 ", SetSaisi::Nombre, "21", false},
      {"22", SetSaisi::Nombre, "22", true},
      {"-25", SetSaisi::Nombre, "-25", true},
      {"", SetSaisi::Vide, "", false},
      {"   ", SetSaisi::Vide, "", false},
      {"1a", SetSaisi::Refuse, "1a", false},
      {"-", SetSaisi::Refuse, "-", false},
      {"+-1", SetSaisi::Refuse, "+-1", false},
      {"99999999999", SetSaisi::Refuse, "99999999999", false},
      {"-2147483648", SetSaisi::Refuse, "-2147483648", false},
      {"-2147483647", SetSaisi::Nombre, "-2147483647", true},
  };
  for (const CasSaisie& c : cas) {
    const SetSaisi s = NormaliserSet(c.saisie);
    EXPECT_EQ(s.etat, c.etat) << c.saisie;
    EXPECT_EQ(s.texte, c.texte) << c.saisie;
    EXPECT_EQ(s.eleve, c.eleve) << c.saisie;
  }
}

TEST(CodesManche, MoinsUnNonJoueDistinctDeMoinsZeroUn) {
  DecompteSets c;
  // Only "-01" is a played set here, which gives X one set by 11 points to 1.
  c.Ajouter({"-1", "-01", "-1", "-1", "-1", "-1", "-1"});
  EXPECT_EQ(c.setsA, 0);
  EXPECT_EQ(c.setsX, 1);
  EXPECT_EQ(c.pointsA, 1);
  EXPECT_EQ(c.pointsX, 11);
}

TEST(CodesManche, DecompteDesSetsEtDesPoints) {
  DecompteSets c;
  // 11-9, 10-12, 17-15, 11-0 (+0), 0-11 (-00); "000" and "xx" count nothing
  c.Ajouter({"09", "-10", "15", "+0", "-00", "000", "xx"});
  EXPECT_EQ(c.setsA, 3);
  EXPECT_EQ(c.setsX, 2);
  EXPECT_EQ(c.pointsA, 11 + 10 + 17 + 11 + 0);
  EXPECT_EQ(c.pointsX, 9 + 12 + 15 + 0 + 11);
  DecompteSets grand;
  // The winner's points are the loser's plus two, so A's total here is beyond 32 bits and must be
  // added up in a wider type.
  grand.Ajouter({"2147483647", "-2147483647", "-1", "-1", "-1", "-1", "-1"});
  EXPECT_EQ(grand.pointsA, 2147483647LL + 2147483649LL);
}

TEST(CodesManche, SetsGagnesEtDernierSet) {
  // The empty third set does not end the reading: the fourth, "11", still counts for A and is the
  // last one played.
  const SetsPartie sets = {"05", "-07", "", "11", "", "", ""};
  EXPECT_EQ(SetsGagnes(sets, 1), 2);
  EXPECT_EQ(SetsGagnes(sets, -1), 1);
  EXPECT_EQ(SensDernierSet(sets), 1);
  EXPECT_EQ(SensDernierSet(SetsPartie{}), 0);
}

struct CasMode {
  int code, partie, comptage, mode;
};

TEST(CodesManche, ModeDeComptageParCodeDeFeuille) {
  // Some codes impose the mode by game number, whatever counting was chosen: 8009 gives 3 for
  // games 1 to 9, 4 up to 18 and 5 up to 27. Game 28 goes back to the chosen counting, as do the
  // games of 4014 and 3014 listed here.
  const CasMode cas[] = {
      {4010, 1, 0, 6},  {4010, 14, 1, 6}, {8003, 5, 1, 3},  {8006, 9, 0, 3},
      {8006, 10, 0, 4}, {8006, 27, 1, 4}, {8009, 1, 0, 3},  {8009, 9, 0, 3},
      {8009, 10, 0, 4}, {8009, 18, 0, 4}, {8009, 19, 0, 5}, {8009, 27, 0, 5},
      {8009, 28, 1, 1}, {4014, 3, 0, 0},  {4014, 3, 1, 1},  {3014, 7, 2, 2},
  };
  for (const CasMode& c : cas)
    EXPECT_EQ(ModeComptage(c.code, c.partie, c.comptage), c.mode) << c.code << " partie " << c.partie;
}

// Here a and x are sets won. The sansA and sansX flags take from that side the point a loser would
// otherwise get.
struct CasPoints {
  int mode, code, partie, a, x;
  bool sansA, sansX;
  std::optional<PointsPartie> attendu;
};

TEST(CodesManche, PointsAutomatiques) {
  using P = PointsPartie;
  // In mode 1 a 3-2 gives 2-1, and 0-3 gives 1-2, or 0-2 when A is flagged. Game 7 of 3014 gives
  // the winner 2 and the loser 0 in modes 0, 1 and 2. No value means the points cannot be worked
  // out, as in mode 6 with equal sets or mode 2 on an ordinary game.
  const CasPoints cas[] = {
      {0, 4014, 1, 3, 1, false, false, P{1, 0}},      {0, 4014, 1, 1, 3, false, false, P{0, 1}},
      {0, 4014, 1, 0, 0, true, false, P{0, 0}},       {0, 4014, 1, 3, 0, false, true, P{1, 0}},
      {1, 4014, 1, 3, 2, false, false, P{2, 1}},      {1, 4014, 1, 0, 3, false, false, P{1, 2}},
      {1, 4014, 1, 0, 3, true, false, P{0, 2}},       {1, 4014, 1, 3, 0, false, true, P{2, 0}},
      {1, 4014, 1, 0, 0, true, true, P{0, 0}},        {1, 4014, 1, 1, 1, false, false, P{0, 0}},
      {3, 8003, 1, 3, 0, false, false, P{6, 1}},      {4, 8006, 10, 0, 3, false, false, P{1, 5}},
      {5, 8009, 20, 3, 1, false, true, P{4, 0}},      {6, 4010, 1, 3, 0, false, false, P{5, 0}},
      {6, 4010, 1, 3, 1, false, false, P{4, 1}},      {6, 4010, 1, 2, 3, false, false, P{2, 3}},
      {6, 4010, 1, 2, 2, false, false, std::nullopt}, {2, 4014, 1, 3, 0, false, false, std::nullopt},
      {2, 3014, 7, 3, 0, false, false, P{2, 0}},      {1, 3014, 7, 1, 3, false, false, P{0, 2}},
      {0, 3014, 7, 2, 2, false, false, P{0, 0}},
  };
  for (const CasPoints& c : cas)
    EXPECT_EQ(PointsAutomatiques(c.mode, c.code, c.partie, c.a, c.x, c.sansA, c.sansX), c.attendu)
        << "mode " << c.mode << " sets " << c.a << "-" << c.x;
}

// Unlike in the previous table, a and x are the points entered for the game, not sets.
struct CasRefus {
  int mode, code, partie, a, x;
  const char* message;  // UTF-8, nullptr: accepted
};

TEST(CodesManche, RefusDesPointsDeParties) {
  // The winner's value depends on the mode: 1, 2, 6, 5 and 4 for modes 0, 1, 3, 4 and 5. Modes 2
  // and 6 accept even 9-9 on an ordinary game, but in game 7 of 3014 mode 6 refuses 2-2. The texts
  // are compared exactly, down to "abandon" or "Abandon".
  const CasRefus cas[] = {
      {0, 4014, 1, 1, 0, nullptr},
      {0, 4014, 1, 2, 0, "Vous devez entrer 0 ou 1  pour le point de l'équipe A.\rRecommencez"},
      {0, 4014, 1, 0, 2, "Vous devez entrer 0 ou 1  pour le point de l'équipe X.\rRecommencez"},
      {0, 4014, 1, 1, 1, "1 - 1 impossible\rabandon"},
      {1, 4014, 1, 2, 1, nullptr},
      {1, 4014, 1, 3, 1, "Vous devez entrer 0, 1 ou 2 pour le point de l'équipe A.\rRecommencez"},
      {1, 4014, 1, 2, 2, "2 - 2 impossible\rAbandon"},
      {1, 4014, 1, 1, 1, "On ne peut pas avoir 1 - 1 pour les points des parties !\r"},
      {3, 8003, 1, 6, 1, nullptr},
      {3, 8003, 1, 5, 1, "Vous devez entrer 0, 1 ou 6 pour le point de l'équipe A.\rRecommencez"},
      {3, 8003, 1, 6, 6, "6 - 6 impossible\rAbandon"},
      {4, 8006, 10, 1, 7, "Vous devez entrer 0, 1 ou 5 pour le point de l'équipe X.\rRecommencez"},
      {4, 8006, 10, 5, 5, "5 - 5 impossible\rAbandon"},
      {5, 8009, 20, 4, 4, "4 - 4 impossible\rAbandon"},
      {5, 8009, 20, 1, 1, "On ne peut pas avoir 1 - 1 pour les points des parties !\r"},
      {6, 4010, 1, 9, 9, nullptr},
      {2, 4014, 1, 9, 9, nullptr},
      {0, 3014, 7, 2, 0, nullptr},
      {1, 3014, 7, 1, 0, "Vous devez entrer 0 ou 2  pour le point de l'équipe A.\rRecommencez"},
      {0, 3014, 7, 0, 1, "Vous devez entrer 0 ou 2  pour le point de l'équipe X.\rRecommencez"},
      {6, 3014, 7, 2, 2, "2 - 2 impossible\rabandon"},
      {2, 3014, 7, 1, 1, nullptr},
  };
  for (const CasRefus& c : cas) {
    const auto refus = RefusPointsParties(c.mode, c.code, c.partie, c.a, c.x);
    if (c.message)
      EXPECT_EQ(refus, cp(c.message)) << "mode " << c.mode << " " << c.a << "-" << c.x;
    else
      EXPECT_FALSE(refus) << "mode " << c.mode << " " << c.a << "-" << c.x;
  }
}

TEST(CodesManche, AbandonCoherentParMode) {
  struct Cas {
    int mode, abandon, a, x;
    bool ok;
  };
  // The side that gave up must have the loser's points: in mode 1, A giving up fits 1-2 but not
  // 0-2. Mode 6 takes 9-9, and with both sides or neither giving up the points are not held
  // against anyone.
  const Cas cas[] = {
      {0, CHOIX_JOUEUR_A, 0, 1, true}, {0, CHOIX_JOUEUR_X, 1, 0, true},  {0, CHOIX_JOUEUR_A, 1, 0, false},
      {1, CHOIX_JOUEUR_A, 1, 2, true}, {1, CHOIX_JOUEUR_A, 0, 2, false}, {1, CHOIX_JOUEUR_X, 2, 1, true},
      {3, CHOIX_JOUEUR_A, 1, 6, true}, {4, CHOIX_JOUEUR_X, 5, 1, true},  {5, CHOIX_JOUEUR_X, 4, 0, false},
      {6, CHOIX_JOUEUR_A, 9, 9, true}, {1, CHOIX_LES_DEUX, 0, 0, true},  {1, CHOIX_NEANT, 2, 2, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(AbandonCoherent(c.mode, c.abandon, c.a, c.x), c.ok) << c.mode;
}

TEST(CodesManche, EtatsEtChoix) {
  struct Cas {
    int forfait, abandon, etat;
  };
  const Cas cas[] = {
      {CHOIX_NEANT, CHOIX_NEANT, 1},    {CHOIX_LES_DEUX, CHOIX_NEANT, 2}, {CHOIX_JOUEUR_A, CHOIX_NEANT, 3},
      {CHOIX_JOUEUR_X, CHOIX_NEANT, 4}, {CHOIX_NEANT, CHOIX_JOUEUR_A, 5}, {CHOIX_NEANT, CHOIX_JOUEUR_X, 6},
      {CHOIX_NEANT, CHOIX_LES_DEUX, 7},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(EtatPartieChoisie(c.forfait, c.abandon), c.etat);
    // Both start at -9, which no case expects, so an output left unset would show.
    int f = -9, a = -9;
    ChoixDeLEtat(c.etat, f, a);
    EXPECT_EQ(f, c.forfait) << c.etat;
    EXPECT_EQ(a, c.abandon) << c.etat;
  }
}

TEST(CodesManche, ScoresDeForfait) {
  // Three sets lost 0-11 by A, the remaining places marked not played, and the mode 1 points: 2
  // for X and 0 for the side that forfeits.
  const typeScore a = ScoreForfait(CHOIX_JOUEUR_A, 3, 1);
  EXPECT_EQ(SetsDuScore(a), (SetsPartie{"-00", "-00", "-00", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(a.POINTSA, 0);
  EXPECT_EQ(a.POINTSX, 2);
  EXPECT_EQ(a.PARTIEJOUEE, PARTIE_FORFAIT_A);

  const typeScore x = ScoreForfait(CHOIX_JOUEUR_X, 9, 6);  // at most 4 sets
  EXPECT_EQ(SetsDuScore(x), (SetsPartie{"00", "00", "00", "00", "-1", "-1", "-1"}));
  EXPECT_EQ(x.POINTSA, 5);
  EXPECT_EQ(x.POINTSX, 0);

  // Mode 2 has no automatic points, so both are -1, which keeps them apart from a real 0-0.
  const typeScore libre = ScoreForfait(CHOIX_JOUEUR_X, 3, 2);
  EXPECT_EQ(libre.POINTSA, -1);
  EXPECT_EQ(libre.POINTSX, -1);

  // With both sides absent no set is filled in, even though three were asked for.
  const typeScore deux = ScoreForfait(CHOIX_LES_DEUX, 3, 0);
  EXPECT_EQ(SetsDuScore(deux), (SetsPartie{"-1", "-1", "-1", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(deux.POINTSA, 0);
  EXPECT_EQ(deux.POINTSX, 0);
  EXPECT_EQ(deux.PARTIEJOUEE, PARTIE_FORFAIT_DEUX);
}

TEST(CodesManche, ControleDesSets) {
  struct Cas {
    SetsPartie sets;
    int a, x;
    ControleSets::Issue issue;
    const char* message;
  };
  // Refusals concern the sets alone: a tie, a last set not won by the leader, or more sets won
  // than the limit. A question comes when the points favour the side that lost: 3-0 for A with
  // points 0-1 asks, while 0-0 passes.
  const Cas cas[] = {
      {{"05", "-05", "07", "-07"}, 0, 0, ControleSets::Refus, "Egalite de sets.\rImpossible"},
      {{"05", "07", "-03"}, 1, 0, ControleSets::Refus, "Le dernier set devrait être positif\rImpossible"},
      {{"-05", "-07", "03"}, 0, 1, ControleSets::Refus, "Le dernier set devrait être négatif\rImpossible"},
      {{"05", "07", "03", "04", "06", "08"},
       1,
       0,
       ControleSets::Refus,
       "nombre de sets gagnants > 5\rImpossible"},
      {{}, 0, 0, ControleSets::Passe, ""},
      {{"05", "07", "03"}, 0, 0, ControleSets::Passe, ""},
      {{"05", "07", "03"},
       0,
       1,
       ControleSets::QuestionA,
       "L'équipe A devrait avoir le point\rEtes-vous certain?"},
      {{"-05", "-07", "-03"},
       1,
       0,
       ControleSets::QuestionX,
       "L'équipe X devrait avoir le point\rEtes-vous certain?"},
      {{"05", "07", "03"}, 1, 0, ControleSets::Passe, ""},
  };
  for (const Cas& c : cas) {
    // The 5 is the limit of sets won, so the case with six sets for A goes over it.
    const ControleSets r = ControlerSets(c.sets, 5, c.a, c.x);
    EXPECT_EQ(r.issue, c.issue) << c.message;
    EXPECT_EQ(r.message, cp(c.message));
  }
}

}  // namespace
