/*
 * Checks the read-only questions asked of a match sheet: cards, reserves, reports, played games,
 * retired players and the labels built from teams and points. The fixture fills an in-memory
 * binder with sheet 3 and two teams, the helpers add rows, and the query functions are then called
 * on the same TDATA. Many tests build up state step by step, so the order of their statements
 * matters: an expectation holds for the rows written so far. The last two tests need no sheet, as
 * their functions work on plain values.
 */
#include "core/requetes.h"

#include <gtest/gtest.h>

#include "core/lettres.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

using namespace talvo;
using namespace talvo::test;

namespace {

constexpr int kCode = 4014;  // 4 players a side, 14 games, 2 doubles

// The members depend on their order: d refers into c and b works on d, so c has to be declared,
// and thus built, first.
class Requetes : public ::testing::Test {
 protected:
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  void SetUp() override { b.Feuille(3, kCode).Joueurs(0).Joueurs(1).Affecter(); }

  // Writes a card row for sheet 3 at position k. cote is 0 for team A and 1 for team X, and joueur
  // counts from 0, unlike the line number given to LettreJoueur.
  void Carton(int k, int cote, int joueur, int jaune, int jr1, int jr2, int rouge, const char* nom = "NOM") {
    typeCarton ct;
    ct.NOMPRENOM = nom;
    ct.NROEQUIPE = cote;
    ct.NROJOUEUR = joueur;
    ct.JAUNE = jaune;
    ct.JAUNEROUGE1 = jr1;
    ct.JAUNEROUGE2 = jr2;
    ct.ROUGE = rouge;
    EcrireCarton(d, ct, CleCarton(3, k));
  }
  void Reserve(int k, int genre, const char* texte) {
    typeReserve r;
    r.GENRERESERVE = genre;
    r.NOTERESERVE = texte;
    EcrireReserve(d, r, CleReserve(3, k));
  }
};

TEST_F(Requetes, CartonsEtNiveaux) {
  struct Cas {
    int jaune, jr1, jr2, rouge;
    const char* texte;
    int niveau;
  };
  // When several colours are set the strongest decides: yellow with red gives R, and yellow with
  // both J+R colours gives J+R2. The level rises from 0 for no card to 4 for R.
  const Cas cas[] = {
      {0, 0, 0, 0, "", 0},     {1, 0, 0, 0, "J", 1}, {0, 1, 0, 0, "J+R1", 2},
      {0, 0, 1, 0, "J+R2", 3}, {1, 0, 0, 1, "R", 4}, {1, 1, 1, 0, "J+R2", 3},
  };
  const std::string lettre = LettreJoueur(1, 2, kCode);  // line 2 of team X
  for (const Cas& k : cas) {
    // Without this the rows of the previous case would still be in the table and could change the
    // text found.
    d.CDScartons.EmptyDataSet();
    Carton(0, 1, 1, k.jaune, k.jr1, k.jr2, k.rouge);
    Carton(1, 0, 1, 1, 0, 0, 1);  // the same rank on the other side is not this player
    EXPECT_EQ(CartonJoueur(d, 3, 1, 1), k.texte) << k.texte;
    EXPECT_EQ(NiveauCartonLettre(d, lettre), k.niveau) << k.texte;
  }
  // The second row of the last case is still there: player index 1 of side A holds yellow and red,
  // hence R and level 4.
  EXPECT_EQ(NiveauCartonLettre(d, LettreJoueur(0, 2, kCode)), 4);
  EXPECT_EQ(NiveauCartonLettre(d, ""), 0);
  EXPECT_EQ(NiveauCartonLettre(d, LettreJoueur(0, 1, kCode)), 0);
}

TEST_F(Requetes, UneLigneDeCartonPlusTardiveNeRemplaceQueParCeQuelleTient) {
  Carton(0, 0, 0, 0, 0, 0, 1);
  // The later row wins even though its colour is weaker: R at position 0 gives way to J at
  // position 4.
  Carton(4, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(CartonJoueur(d, 3, 0, 0), "J");
  Carton(5, 0, 0, 0, 0, 0, 0);  // a row with no colour keeps the text
  EXPECT_EQ(CartonJoueur(d, 3, 0, 0), "J");
  EXPECT_EQ(CartonJoueur(d, 3, 0, 1), "");
  EXPECT_EQ(CartonJoueur(d, 99, 0, 0), "");
}

TEST_F(Requetes, FeuilleACartonsSelonLeNom) {
  EXPECT_FALSE(FeuilleACartons(d, 3));
  // A card row without a name does not count as a card, whatever its colours.
  Carton(9, 0, 0, 1, 0, 0, 0, "");
  EXPECT_FALSE(FeuilleACartons(d, 3));
  Carton(9, 0, 0, 1, 0, 0, 0, "DUPONT Jean");
  EXPECT_TRUE(FeuilleACartons(d, 3));
  EXPECT_FALSE(FeuilleACartons(d, 4));
  ToutCacher(d.CDScartons, "IDCARTON");  // a window's filter hides nothing from the queries
  EXPECT_TRUE(FeuilleACartons(d, 3));
}

TEST_F(Requetes, ReservesReclamationsEtRapport) {
  EXPECT_EQ(NombreReserves(d), 0);
  // A reserve counts by its genre and not by its text: this row has text but genre 0 and is
  // ignored, while the genre 2 row below has no text and is counted.
  Reserve(0, 0, "texte sans genre");
  EXPECT_EQ(NombreReserves(d), 0);
  EXPECT_FALSE(FeuilleAReserveGenre1(d, 3));
  Reserve(1, 2, "");
  EXPECT_EQ(NombreReserves(d), 1);
  EXPECT_FALSE(FeuilleAReserveGenre1(d, 3));
  EXPECT_TRUE(FeuilleAReserveGenre2(d, 3));
  Reserve(3, 1, "reserve");
  EXPECT_EQ(NombreReserves(d), 2);
  EXPECT_TRUE(FeuilleAReserveGenre1(d, 3));

  EXPECT_FALSE(FeuilleARapportJA(d, 3));
  // A back page whose text is empty is not a report.
  AjouterVerso(d, 3, "");
  EXPECT_FALSE(FeuilleARapportJA(d, 3));
  AjouterVerso(d, 4, "rapport");
  EXPECT_TRUE(FeuilleARapportJA(d, 4));

  EXPECT_FALSE(FeuilleAvecJA(d));
  d.FeuilleCourante.NOMJA = "ARBITRE";
  EXPECT_TRUE(FeuilleAvecJA(d));
}

TEST_F(Requetes, PartiesJoueesEtDerniereAvecScore) {
  EXPECT_EQ(DernierePartieJouee(d), 0);
  EXPECT_EQ(NumeroDernierePartieAvecScore(d), 0);
  for (int g = 1; g <= 5; ++g) b.Score(g, {"5", "-7", "9", "8"}, 2, 1);
  // The result is a key and not a game number: 304 for game 5 of sheet 3, where
  // NumeroDernierePartieAvecScore gives 5.
  EXPECT_EQ(DernierePartieJouee(d), 304);
  EXPECT_EQ(NumeroDernierePartieAvecScore(d), 5);
  // Game 7 has a score but is not finished, so the two functions now part: the last played game
  // stays at game 5, the last one with a score moves to 7. The empty game 6 in between does not
  // stop the search.
  b.Score(7, {"5", "3"}, -1, -1, PARTIE_NON_JOUEE);  // in progress
  EXPECT_EQ(DernierePartieJouee(d), 304);
  EXPECT_EQ(NumeroDernierePartieAvecScore(d), 7);
  EXPECT_FALSE(PartieJouee(d, 7));

  struct Cas {
    int etat;
    const char* premier;
    bool jouee;
  };
  // A first set of "-1" means no score. A game played or given up by one side then does not count
  // as played, but a double forfeit or a double retirement does, since no score is to be expected.
  const Cas cas[] = {{PARTIE_JOUEE, "-1", false},
                     {PARTIE_JOUEE, "4", true},
                     {PARTIE_FORFAIT_DEUX, "-1", true},
                     {PARTIE_ABANDON_A, "-1", false},
                     {PARTIE_ABANDON_DEUX, "-1", true}};
  int g = 8;
  for (const Cas& k : cas) {
    b.Score(g, {k.premier}, 0, 0, k.etat);
    // g moves on once per case, from 8 to 12, which stays within the 14 games of the sheet.
    EXPECT_EQ(PartieJouee(d, g++), k.jouee) << k.etat << " " << k.premier;
  }
  // Numbers outside the range of games give false instead of reading another row.
  EXPECT_FALSE(PartieJouee(d, 0));
  EXPECT_FALSE(PartieJouee(d, 51));
}

TEST_F(Requetes, LettreDuJoueurQuiAAbandonne) {
  const typePartie p1 = LirePartie(d, ClePartie(3, 1));
  const typePartie p2 = LirePartie(d, ClePartie(3, 2));
  ASSERT_FALSE(p1.LETTREA.empty());
  // The argument is a string of letters, here A's player of game 1 and X's player of game 2; the
  // answer is the one among them who retired.
  const std::string paire = p1.LETTREA + p2.LETTREX;
  EXPECT_EQ(LettreJoueurEtatPartie(d, paire), "");
  b.Score(1, {"5", "-1"}, 0, 1, PARTIE_ABANDON_A);
  EXPECT_EQ(LettreJoueurEtatPartie(d, paire), p1.LETTREA);
  EXPECT_EQ(LettreJoueurEtatPartie(d, ""), "");
  b.Score(2, {"5"}, 1, 0, PARTIE_ABANDON_X);
  EXPECT_EQ(LettreJoueurEtatPartie(d, paire), p2.LETTREX);  // the last found
  // the retired side only
  EXPECT_EQ(LettreJoueurEtatPartie(d, p1.LETTREX), "");
  // With both sides retired, the letter of side A in game 2 is found too.
  b.Score(2, {"-1"}, 0, 0, PARTIE_ABANDON_DEUX);
  EXPECT_EQ(LettreJoueurEtatPartie(d, LirePartie(d, ClePartie(3, 2)).LETTREA), p2.LETTREA);
}

TEST_F(Requetes, LibellesDesEquipes) {
  struct Cas {
    const char* libelle;
    const char* court;
    const char* entente;
    const char* ententeCourt;
    int numero;
    const char* attendu;
  };
  // A stored label is kept as it is, blanks included, when its last word is the team number.
  // "PARIS TT 13" does not fit team 3 although it ends in the digit 3, so the label is built:
  // short club, then " - " and the short partner if there is a partner number, two spaces and the
  // number. With no club, no partner and number 0 the result is empty.
  const Cas cas[] = {
      {"  PARIS TT 3", "PTT", "", "", 3, "  PARIS TT 3"},
      {"PARIS TT 3  ", "PTT", "", "", 3, "PARIS TT 3  "},
      {"", "PTT", "", "", 2, "PTT  2"},
      {"", "PTT", "01750009", "LYON", 2, "PTT - LYON  2"},
      {"PARIS TT 13", "PTT", "", "", 3, "PTT  3"},
      {"", "", "", "", 0, ""},
      {"", "", "01750009", "", 0, " -   0"},
  };
  for (const Cas& k : cas) {
    // A reference into the array, so the query sees these values; the five fields are all set
    // again for each case and nothing stays from the one before.
    typeEquipe& e = d.EquipesCourantes[1];
    e.LIBELLE = k.libelle;
    e.CLUBCOURT = k.court;
    e.NUMEROENTENTE = k.entente;
    e.ENTENTECOURT = k.ententeCourt;
    e.NUMEROEQUIPE = k.numero;
    EXPECT_EQ(LibelleEquipe(d, 1), k.attendu) << k.libelle << "|" << k.court;
  }
}

// A team without a short club or partner name (a table's team whose name does not fit the short
// field) is labelled by the whole name.
TEST_F(Requetes, SansNomCourtLeLibelleEstLeNomEntier) {
  typeEquipe& e = d.EquipesCourantes[0];
  e.NOMCLUB = "ASSOCIATION SPORTIVE DE BEAUVAIS";
  e.NUMEROEQUIPE = 2;
  EXPECT_EQ(LibelleEquipe(d, 0), "ASSOCIATION SPORTIVE DE BEAUVAIS  2");
  e.NUMEROENTENTE = "01750009";
  e.NOMENTENTE = "ENTENTE DES VOISINS DE LA VALLEE";
  EXPECT_EQ(LibelleEquipe(d, 0), "ASSOCIATION SPORTIVE DE BEAUVAIS - ENTENTE DES VOISINS DE LA VALLEE  2");
  e.CLUBCOURT = "ASB";
  e.ENTENTECOURT = "EVV";
  EXPECT_EQ(LibelleEquipe(d, 0), "ASB - EVV  2");  // a short name, where there is one
}

TEST_F(Requetes, LibelleDeLaRencontreEtNumeros) {
  d.EquipesCourantes[0].CLUBCOURT = "RECEVANT";
  d.EquipesCourantes[1].CLUBCOURT = "VISITEUR";
  d.EquipesCourantes[1].NUMEROEQUIPE = 2;
  // This letter names the receiving side, which is put first; with "X" the second team leads, and
  // with no letter there is no label at all.
  d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  EXPECT_EQ(LibelleRencontre(d), "VISITEUR  2 / RECEVANT  1");
  d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
  EXPECT_EQ(LibelleRencontre(d), "RECEVANT  1 / VISITEUR  2");
  d.FeuilleCourante.LETTRECLUBRECEVANT = "";
  EXPECT_EQ(LibelleRencontre(d), "");

  EXPECT_EQ(NumerosEquipe(d, 0), cp("N° 01750001"));
  EXPECT_EQ(NumerosClubEntente(d, 0), "01750001");
  d.EquipesCourantes[1].NUMEROENTENTE = "01750009";
  EXPECT_EQ(NumerosEquipe(d, 1), cp("N° 01750002 / 01750009"));
  // Side 7 is read as team X, like side 1.
  EXPECT_EQ(NumerosClubEntente(d, 7), "01750002 / 01750009");

  EXPECT_FALSE(PointsMarques(d));
  // One point on either team is enough.
  d.EquipesCourantes[1].TOTALPOINTS = 1;
  EXPECT_TRUE(PointsMarques(d));
}

TEST(RequetesTextes, MarqueDuCoteSelonLEtatDeLaPartie) {
  struct Cas {
    int etat;
    const char* a;
    const char* x;
  };
  // The double case comes first among the forfeits (2 both, 3 A, 4 X) but last among the
  // retirements (5 A, 6 X, 7 both). States outside 2 to 7 give no mark.
  for (const Cas& c : {Cas{0, "", ""}, Cas{1, "", ""}, Cas{2, "(F)  ", "(F)  "}, Cas{3, "(F)  ", ""},
                       Cas{4, "", "(F)  "}, Cas{5, "(A)  ", ""}, Cas{6, "", "(A)  "},
                       Cas{7, "(A)  ", "(A)  "}, Cas{8, "", ""}, Cas{-1, "", ""}}) {
    EXPECT_EQ(MarqueEtatPartie(0, c.etat), c.a) << c.etat;
    EXPECT_EQ(MarqueEtatPartie(1, c.etat), c.x) << c.etat;
    EXPECT_EQ(MarqueEtatPartie(5, c.etat), c.x) << c.etat;  // any side but 0 is X
  }
}

TEST(RequetesTextes, PointsEtClassement) {
  struct Cas {
    const char *points, *echelon, *place, *texte, *classement;
  };
  // A filled echelon takes precedence and is joined to the place; if it is blank the place is
  // ignored. Otherwise the ranking is the points divided by 100 without remainder: 1523 gives 15,
  // and 420 gives 5 rather than 4, the lowest value. Points that are not a number, or too large as
  // in the last case, give an empty ranking, while the points text is shown unchanged.
  const Cas cas[] = {
      {"1523", "N", "12", "1523 / N12", "N12"},
      {"1523", " ", "12", "1523", "15"},
      {"1523", "", "", "1523", "15"},
      {"420", "", "", "420", "5"},
      {"", "N", "7", " / N7", "N7"},
      {"abc", "", "", "abc", ""},
      {"", "", "", "", ""},
      {"15x", "", "", "15x", ""},
      {" 1999 ", "", "", " 1999 ", "19"},
      {"99999999999", "", "", "99999999999", ""},
  };
  for (const Cas& k : cas) {
    EXPECT_EQ(TextePointsJoueur(k.points, k.echelon, k.place), k.texte) << k.points;
    EXPECT_EQ(TexteClassementJoueur(k.points, k.echelon, k.place), k.classement) << k.points;
  }
}

}  // namespace
