/*
 * Checks the decisions taken around entering scores from the main window: whether a game opens its
 * entry dialogue, is scored automatically because a player is absent or has abandoned, or is not
 * entered at all. Banc supplies a binder and a recording window; the tests queue answers, call the
 * routine, then compare its outcome with the tables, the window's record and the saved file. The
 * remaining tests cover stopping at the acquired score, the forfeit of a whole team, erasing the
 * last score and the points of a returned game sheet.
 */
#include "entry/saisie_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "entry/scores_automatiques.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

constexpr int F = 1;

// The main window as the score entry sees it: records what it was asked to do.
struct FenetreTest : FenetreScores {
  std::vector<int> dialogues;
  int rafraichissements = 0;
  void OuvrirSaisiePartie(int n) override { dialogues.push_back(n); }
  void RafraichirEcransSecondaires() override { ++rafraichissements; }
};

// A binder with one sheet named on disk, and the main window of the test.
struct Banc {
  Classeur c;
  FenetreTest fen;
  std::filesystem::path fichier;

  // Sheet F of the code; `joueursA` lines of team A hold a player (-1: all).
  void Feuille(int code, int comptage = 0, int joueursA = -1, int manches = 3) {
    FeuilleBuilder(c.d).Feuille(F, code).Joueurs(0, joueursA).Joueurs(1).Affecter().Charger();
    c.d.FeuilleCourante.COMPTAGE = comptage;
    c.d.FeuilleCourante.MANCHESGAGNANTES = manches;
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    // The directory is made but not the file, so the existence of fichier later tells whether a
    // routine has saved the binder.
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
    c.d.CheminClasseur = fichier.string();
  }
  typeScore Stocke(int n) { return talvo::test::ScoreStocke(c.d, ClePartie(F, n)); }
  // The score of game n as the binder file gives it back.
  typeScore Relu(int n) {
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_TRUE(relu.lu);
    return relu.Score(ClePartie(F, n));
  }
  // First game whose side A player has no name while side X has one.
  int PartieSansJoueurA() {
    for (int n = 1; n <= NombreParties(c.d.FeuilleCourante.GENREFEUILLE); ++n) {
      const typePartie p = LirePartie(c.d, ClePartie(F, n));
      if (p.GENRE != "D" && Rogner(LireJoueur(c.d, p.IDJOUEURA).NOM).empty() &&
          !Rogner(LireJoueur(c.d, p.IDJOUEURX).NOM).empty())
        return n;
    }
    // 0 is no valid game number, so callers assert a positive result before using it.
    return 0;
  }
  // Blanks the names but keeps the player's key in the game: the absence is read from the empty
  // name, not from a missing key.
  void EffacerJoueur(int n, int cote) {
    const typePartie p = LirePartie(c.d, ClePartie(F, n));
    const int id = cote == 0 ? p.IDJOUEURA : p.IDJOUEURX;
    typeJoueur j = LireJoueur(c.d, id);
    j.NOM.clear();
    j.PRENOM.clear();
    EcrireJoueur(c.d, j, id);
  }
};

// Banc stays apart from the gtest fixture so that the looped cases can each build a fresh one.
struct Scores : ::testing::Test, Banc {};

struct CasScore {
  SetsPartie sets;
  int a, x, etat;
};
void Attendre(const typeScore& s, const CasScore& k, const char* nom) {
  EXPECT_EQ(SetsDuScore(s), k.sets) << nom;
  EXPECT_EQ(s.POINTSA, k.a) << nom;
  EXPECT_EQ(s.POINTSX, k.x) << nom;
  EXPECT_EQ(s.PARTIEJOUEE, k.etat) << nom;
}

TEST_F(Scores, JoueurAbsentDepuisLaSaisieDeLaPartie) {
  Feuille(4014, 0, 3);  // line 4 of team A is empty; lines 1 and 2 are enough for the line-up
  const int n = PartieSansJoueurA();
  ASSERT_GT(n, 0);
  c.messages.Repondre(MsgButton::Yes);  // the other player is present
  EXPECT_EQ(SaisirPartie(c.d, fen, n, false), IssueSaisie::Automatique);
  EXPECT_TRUE(fen.dialogues.empty());
  EXPECT_EQ(fen.rafraichissements, 1);
  const typePartie p = LirePartie(c.d, ClePartie(F, n));
  EXPECT_EQ(c.messages.shown.at(0).text, "Joueur " + p.LETTREA + " absent\rsaisie automatique\rLe joueur " +
                                             p.LETTREX + cp(" est-il présent dans l'aire de jeu?"));
  // Three sets lost at 0 and a point for X; the unused sets hold -1. Counting 0 gives the winner
  // 1.
  const CasScore attendu{{"-00", "-00", "-00", "-1", "-1", "-1", "-1"}, 0, 1, PARTIE_FORFAIT_A};
  Attendre(Stocke(n), attendu, "tables");
  Attendre(Relu(n), attendu, "fichier");
  EXPECT_EQ(c.d.EquipesCourantes[1].TOTALPOINTS, 1);
}

TEST_F(Scores, UnClasseurNonEcritNEstPasUnSucces) {
  Feuille(4014, 0, 3);
  // The directory does not exist, so the save fails; the outcome must then differ from Automatique
  // although the score is already in the tables.
  fichier = c.racine / "dossier absent" / "essai.zvq";
  c.d.CheminClasseur = fichier.string();
  const int n = PartieSansJoueurA();
  ASSERT_GT(n, 0);
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_EQ(SaisirPartie(c.d, fen, n, false), IssueSaisie::NonEnregistre);
  EXPECT_FALSE(std::filesystem::exists(fichier));
  EXPECT_EQ(Stocke(n).PARTIEJOUEE, PARTIE_FORFAIT_A);  // the tables keep the new score
}

// Both routines are told which side is absent, so full teams will do. The winner's points vary
// with the sheet: 4 for game 20 of code 8009, 2 under counting 1. If the other player is absent
// too, the game becomes a forfeit by both, with no sets and 0 - 0.
TEST_F(Scores, RoutinesDesAbsents) {
  struct Cas {
    const char* nom;
    int code, comptage, n, cote;  // cote 2: both absent
    std::vector<MsgButton> reponses;
    bool ecrit;
    CasScore score;
  };
  // clang-format off
  const Cas cas[] = {
      {"8009 partie 20, joueur X absent", 8009, 0, 20, 1, {MsgButton::Yes}, true,
       {{"00", "00", "00", "-1", "-1", "-1", "-1"}, 4, 0, PARTIE_FORFAIT_X}},
      {"comptage 1, joueur A absent", 4014, 1, 2, 0, {MsgButton::Yes}, true,
       {{"-00", "-00", "-00", "-1", "-1", "-1", "-1"}, 0, 2, PARTIE_FORFAIT_A}},
      {"l'autre absent aussi", 4014, 0, 2, 0, {MsgButton::No}, true,
       {{"-1", "-1", "-1", "-1", "-1", "-1", "-1"}, 0, 0, PARTIE_FORFAIT_DEUX}},
      {"deux absents confirmes", 4014, 0, 3, 2, {MsgButton::Yes}, true,
       {{"-1", "-1", "-1", "-1", "-1", "-1", "-1"}, 0, 0, PARTIE_FORFAIT_DEUX}},
      {"deux absents refuses", 4014, 0, 3, 2, {MsgButton::No}, false, {}},
  };
  // clang-format on
  for (const Cas& k : cas) {
    Banc t;
    t.Feuille(k.code, k.comptage);
    for (MsgButton b : k.reponses) t.c.messages.Repondre(b);
    const IssueAuto issue = k.cote == 2 ? ScoresDeuxAbsents(t.c.d, k.n, true, "A", "W")
                                        : ScoresJoueurAbsent(t.c.d, k.n, k.cote, "A", "W");
    if (!k.ecrit) {
      EXPECT_EQ(issue, IssueAuto::Refuse) << k.nom;
      EXPECT_EQ(t.Stocke(k.n).IDSCORE, -99) << k.nom;
      EXPECT_FALSE(std::filesystem::exists(t.fichier)) << k.nom;
      continue;
    }
    EXPECT_EQ(issue, IssueAuto::Ecrit) << k.nom;
    Attendre(t.Relu(k.n), k.score, k.nom);
  }
  Banc t;
  t.Feuille(4014);
  t.c.messages.Repondre(MsgButton::Yes);
  ScoresDeuxAbsents(t.c.d, 1, true, "B", "Y");
  EXPECT_EQ(t.c.messages.shown.at(0).text,
            "Les 2 joueurs B et Y sont absents\rsaisie automatique\rconfirmez-vous?");
}

TEST_F(Scores, JoueurAyantAbandonneUnePartiePrecedente) {
  Feuille(4014);
  const typePartie p1 = LirePartie(c.d, ClePartie(F, 1));
  int suivante = 0;  // a later single where side A plays the same player
  for (int n = 2; n <= 14 && !suivante; ++n) {
    const typePartie p = LirePartie(c.d, ClePartie(F, n));
    if (p.GENRE != "D" && p.LETTREA == p1.LETTREA) suivante = n;
  }
  ASSERT_GT(suivante, 0);
  // A gives up game 1 after winning the first set; the three sets that follow are entered as lost
  // at 0.
  FeuilleBuilder(c.d).Sur(F).Score(1, {"05", "-00", "-00", "-00"}, 0, 1, PARTIE_ABANDON_A);
  // Set again after the builder has run, so that the automatic save goes to the file Relu opens.
  c.d.CheminClasseur = fichier.string();

  // The captions map Yes to the opponent present, No to absent and Cancel to manual entry.
  c.messages.Repondre(MsgButton::Cancel);  // "manuelle"
  EXPECT_EQ(SaisirPartie(c.d, fen, suivante, false), IssueSaisie::Dialogue);
  EXPECT_EQ(fen.dialogues, std::vector<int>{suivante});
  const talvo::Message& m = c.messages.shown.at(0);
  EXPECT_EQ(m.caption, "abandon joueur " + p1.LETTREA);
  const typePartie p = LirePartie(c.d, ClePartie(F, suivante));
  EXPECT_EQ(m.style.buttonCaptions,
            (std::vector<std::string>{p.LETTREX + cp(" présent"), p.LETTREX + " absent", "manuelle"}));

  c.messages.Repondre(MsgButton::Yes);  // the opponent is present
  // The earlier abandon carries over as a forfeit by A in this game, 0 - 1 under counting 0.
  EXPECT_EQ(SaisirPartie(c.d, fen, suivante, false), IssueSaisie::Automatique);
  Attendre(Relu(suivante), {{"-00", "-00", "-00", "-1", "-1", "-1", "-1"}, 0, 1, PARTIE_FORFAIT_A},
           "abandon");
}

TEST_F(Scores, SaisieRefuseeOuDialogue) {
  Feuille(4014);
  EXPECT_EQ(SaisirPartie(c.d, fen, 3, false), IssueSaisie::Dialogue);
  EXPECT_EQ(fen.dialogues, std::vector<int>{3});
  EXPECT_EQ(SaisirPartie(c.d, fen, 15, false), IssueSaisie::Rien);  // beyond the sheet
  EXPECT_EQ(SaisirPartie(c.d, fen, 0, false), IssueSaisie::Rien);

  // stop at the acquired score: games 1 and 2 scored, game 4 refused, game 3 opens
  FeuilleBuilder(c.d).Sur(F).Score(1, {"05", "05", "05"}, 1, 0).Score(2, {"05", "05", "05"}, 1, 0);
  // With SCOREACQUIS on, a game can be entered once those before it have scores: game 3 has none,
  // so 4 is refused and 3 is open.
  c.d.FeuilleCourante.SCOREACQUIS = 1;
  c.d.CheminClasseur = fichier.string();
  fen.dialogues.clear();
  EXPECT_EQ(SaisirPartie(c.d, fen, 4, false), IssueSaisie::Rien);
  EXPECT_TRUE(c.messages.Contient(cp("Score acquis : les résultats doivent être saisis dans l'ordre")));
  EXPECT_EQ(SaisirPartie(c.d, fen, 3, false), IssueSaisie::Dialogue);
  EXPECT_EQ(fen.dialogues, std::vector<int>{3});

  Banc t;  // no line-up
  // Without Joueurs and Affecter the sheet has no players, which stops the entry before any
  // dialogue.
  FeuilleBuilder(t.c.d).Feuille(F, 4014).Charger();
  EXPECT_EQ(SaisirPartie(t.c.d, t.fen, 1, false), IssueSaisie::Rien);
  EXPECT_TRUE(t.c.messages.Contient(cp("vous ne pouvez pas saisir les scores alors que les équipes")));
  EXPECT_TRUE(t.fen.dialogues.empty());
}

TEST_F(Scores, CommandeDuMenuEtScoreAcquis) {
  Feuille(4014);
  // The number is picked out of the typed text, so partie 5 gives 5. A text without a number, a
  // negative one and 15, above the 14 games, all give 0 and open nothing.
  for (const char* reponse : {"partie 5", "aucune", "-3", "15"}) c.messages.RepondreTexte(reponse);
  EXPECT_EQ(SaisiePartieClick(c.d, fen), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SaisiePartieClick(c.d, fen), 0);
  EXPECT_EQ(fen.dialogues, std::vector<int>{5});

  // game 2 unscored before game 3: the stop at the acquired score cannot be switched on
  FeuilleBuilder(c.d).Sur(F).Score(1, {"05", "05", "05"}, 1, 0).Score(3, {"05", "05", "05"}, 1, 0);
  BTNscoreAcquisClick(c.d, fen);
  EXPECT_TRUE(c.messages.Contient("Vous devez saisir les scores dans l'ordre des parties"));
  EXPECT_EQ(c.d.FeuilleCourante.SCOREACQUIS, 0);

  FeuilleBuilder(c.d).Sur(F).Score(2, {"05", "05", "05"}, 1, 0);
  c.messages.Repondre(MsgButton::Yes);
  BTNscoreAcquisClick(c.d, fen);
  EXPECT_EQ(c.d.FeuilleCourante.SCOREACQUIS, 1);
  c.messages.Repondre(MsgButton::No);
  BTNscoreAcquisClick(c.d, fen);
  EXPECT_EQ(c.d.FeuilleCourante.SCOREACQUIS, 0);
  // 15 is one past the last of the 14 games and means that none is decisive.
  EXPECT_EQ(c.d.FeuilleCourante.PARTIESCOREACQUIS, 15);
}

TEST_F(Scores, ForfaitDUneEquipe) {
  Feuille(306, 1);  // 6 games
  c.d.FeuilleCourante.SCOREACQUIS = 1;
  ScoresForfait(c.d, 1);
  for (int n = 1; n <= 6; ++n)
    Attendre(Stocke(n), {{"00", "00", "00", "-1", "-1", "-1", "-1"}, 2, 0, PARTIE_FORFAIT_X}, "X forfait");
  const typeEquipe a = LireEquipe(c.d, CleEquipe(F, 0)), x = LireEquipe(c.d, CleEquipe(F, 1));
  // Six forfeits are stored, but the stop at the acquired score counts just four of them, a
  // majority of six: 4 x 3 = 12 sets, 12 x 11 = 132 points and 4 x 2 = 8 game points.
  EXPECT_EQ(a.SETS, 12);
  EXPECT_EQ(a.DETAILPOINTS, 132);
  EXPECT_EQ(a.TOTALPOINTS, 8);
  EXPECT_EQ(x.SETS + x.DETAILPOINTS + x.TOTALPOINTS, 0);

  Banc t;  // "autres cas", four sets to win
  t.Feuille(306, 2, -1, 4);
  std::vector<std::string> vues;
  t.c.messages.repondreTexte = [&](const talvo::QuestionTexte& q) {
    vues.push_back(q.caption + "|" + q.defaut);
    static const char* const reponses[] = {"aucune", "0", "4 points"};
    // The first two answers yield no usable points, so the question is asked again; the index
    // stays at 2 from then on, so a further question would also get 4 points.
    return std::optional<std::string>(reponses[std::min<size_t>(vues.size() - 1, 2)]);
  };
  ScoresForfait(t.c.d, 0);
  EXPECT_EQ(vues.size(), 3u);
  EXPECT_EQ(vues[0], "Points partie|3");
  // The set count follows MANCHESGAGNANTES: four sets at -00, and 4 points to X for each of six
  // games, 24 in all.
  Attendre(t.Stocke(6), {{"-00", "-00", "-00", "-00", "-1", "-1", "-1"}, 0, 4, PARTIE_FORFAIT_A},
           "A forfait");
  EXPECT_EQ(LireEquipe(t.c.d, CleEquipe(F, 1)).TOTALPOINTS, 24);
}

TEST_F(Scores, ManchesGagnantesHorsLimitesRamenees) {
  // A score has seven set fields, and 9 sets to win cannot fit; the forfeit comes out with three
  // sets.
  Feuille(4014, 0, -1, 9);
  c.messages.Repondre(MsgButton::Yes);
  ScoresJoueurAbsent(c.d, 1, 1, "A", "W");
  Attendre(Stocke(1), {{"00", "00", "00", "-1", "-1", "-1", "-1"}, 1, 0, PARTIE_FORFAIT_X}, "m = 9");
}

TEST_F(Scores, EffacerLeDernierScore) {
  Feuille(4014);
  FeuilleBuilder(c.d).Sur(F).Score(1, {"05", "05", "05"}, 1, 0).Score(2, {"-05", "-05", "-05"}, 0, 1);
  c.d.CheminClasseur = fichier.string();
  // game 2 came from a returned game sheet, already written into the binder
  CreerTablesConfiguration(c.d);
  std::filesystem::create_directories(c.racine / "TALVObluetooth");
  // IDrencontre equals RENCONTRE in the rows below; together with PARTIE it identifies the row to
  // reset.
  c.d.FeuilleCourante.IDrencontre = 4321;
  talvo::Table& fiches = c.d.CDSfichesDeParties;
  for (const int partie : {1, 2}) {
    const int ligne = fiches.AppendRow();
    fiches.Set(ligne, "RENCONTRE", talvo::Value(int32_t{4321}));
    fiches.Set(ligne, "PARTIE", talvo::Value(int32_t{partie}));
    fiches.Set(ligne, "PARTIEENREGISTREE", talvo::Value(int32_t{1}));
  }
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(BTNeffacerPartieClick(c.d, fen));
  EXPECT_EQ(fiches.Get(1, "PARTIEENREGISTREE"), talvo::Value(int32_t{0}));
  EXPECT_EQ(fiches.Get(0, "PARTIEENREGISTREE"), talvo::Value(int32_t{1}));
  // A copy keeps the columns; emptied and loaded from disk, it shows that the change to the row
  // was saved.
  talvo::Table relue = fiches;
  relue.EmptyDataSet();
  ASSERT_TRUE(relue.LoadFromFile(c.racine / "TALVObluetooth" / "fichesDeParties.Kfdp"));
  EXPECT_EQ(relue.Get(1, "PARTIEENREGISTREE"), talvo::Value(int32_t{0}));
  EXPECT_EQ(Stocke(2).IDSCORE, -99);
  EXPECT_EQ(Stocke(1).PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(c.d.EquipesCourantes[1].TOTALPOINTS, 0);
  EXPECT_FALSE(std::filesystem::exists(fichier));  // the binder is not rewritten here
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(BTNeffacerPartieClick(c.d, fen));
  EXPECT_EQ(Stocke(1).PARTIEJOUEE, PARTIE_JOUEE);
}

TEST_F(Scores, PointsDUneFicheDePartieRetournee) {
  struct Cas {
    const char* nom;
    int code, comptage, n;
    SetsPartie sets;
    bool sansX;
    std::optional<PointsPartie> points;
  };
  // Three sets to one for A, yet 5 - 1 for game 12 and 6 - 1 for game 3 of code 8006: the game
  // number matters as well as the code.
  const SetsPartie troisUn{"05", "-05", "05", "05", "-1", "-1", "-1"};
  const Cas cas[] = {
      {"8006 partie 12", 8006, 0, 12, troisUn, false, PointsPartie{5, 1}},
      {"8006 partie 3", 8006, 0, 3, troisUn, false, PointsPartie{6, 1}},
      {"3014 partie 7", 3014, 0, 7, troisUn, false, PointsPartie{2, 0}},
      {"comptage 1, X absent",
       4014,
       1,
       1,
       {"-05", "-05", "-05", "-1", "-1", "-1", "-1"},
       true,
       PointsPartie{2, 0}},
      {"autres cas", 4014, 2, 1, troisUn, false, std::nullopt},
  };
  for (const Cas& k : cas) {
    Banc t;
    t.Feuille(k.code, k.comptage);
    // The sets say X won, but a side without a name loses the game: 2 - 0 for A.
    if (k.sansX) t.EffacerJoueur(k.n, 1);
    const auto points = ResultatPartieRetournee(t.c.d, k.n, k.sets);
    // No value comes back for counting 2, where the points cannot be worked out from the sets.
    EXPECT_EQ(points.has_value(), k.points.has_value()) << k.nom;
    if (points && k.points) {
      EXPECT_EQ(*points, *k.points) << k.nom;
    }
  }
}

}  // namespace
