/*
 * Checks the accessors that stand between the typed records and the tables of a binder. A record
 * is usually written under an integer key, read back with the matching reader and, where the
 * stored form matters, compared with the raw row. Several rules apply on one side only: names
 * change case on reading, a score can be blanked on reading, and a few fields are not taken from
 * the record on writing. An unknown key raises no error: it gives an empty record whose fields
 * hold 0, -1 or empty text, depending on the field.
 */
#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/tdata.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;

// Only the first set and the state vary between cases. The id is not filled in, because
// EcrireScore receives the key as its own argument.
typeScore Score(const char* set0, int etat) {
  typeScore s;
  s.SCORE0 = set0;
  s.SCORE1 = "7";
  s.POINTSA = 1;
  s.POINTSX = 0;
  s.PARTIEJOUEE = etat;
  return s;
}

// A sheet owns the keys that start at its id times 100. A team adds its side, 0 or 1; a player
// adds side * 10 and a rank counted from 0, so side 1 of sheet 3 begins at 310. Games are numbered
// from 1, so one is taken off: game 50 of sheet 50 is 5000 + 49 = 5049. A referee number is added
// as it is, which makes 99 the last one inside sheet 2.
TEST(FeuilleAccesseurs, ClesComposees) {
  EXPECT_EQ(CleEquipe(3, 0), 300);
  EXPECT_EQ(CleEquipe(3, 1), 301);
  EXPECT_EQ(CleJoueur(3, 0, 9), 309);
  EXPECT_EQ(CleJoueur(3, 1, 0), 310);
  EXPECT_EQ(ClePartie(3, 1), 300);
  EXPECT_EQ(ClePartie(50, 50), 5049);
  EXPECT_EQ(CleArbitre(2, 99), 299);
}

// A first set "-1" blanks the whole score, except for a double forfeit, a double retirement and a
// game entered set by set.
TEST(FeuilleAccesseurs, RegleDuScoreVide) {
  // The first set is compared as exact text: "-0" and the empty string keep their score. States
  // -1, 2 and 7 are the ones that keep a row starting with "-1" readable.
  struct Cas {
    const char* set0;
    int etat;
    bool vide;
  } cas[] = {
      {"-1", 1, true},   {"-1", 0, true}, {"-1", 3, true},  {"-1", 4, true},
      {"-1", 5, true},   {"-1", 6, true}, {"-1", 2, false}, {"-1", 7, false},
      {"-1", -1, false}, {"8", 1, false}, {"-0", 3, false}, {"", 0, false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.set0) + " / " + std::to_string(k.etat));
    Classeur c;
    // stored directly, as an imported binder may hold any state
    const int ligne = c.d.CDSscores.AppendRow();
    // IDSCORE is a text column, unlike the int32 IDEQUIPE or IDVERSO, so a row entered by hand
    // needs "312" for LireScore to find it with the integer 312.
    c.d.CDSscores.Set(ligne, "IDSCORE", talvo::Value(std::string("312")));
    c.d.CDSscores.Set(ligne, "SCORE0", talvo::Value(std::string(k.set0)));
    c.d.CDSscores.Set(ligne, "SCORE1", talvo::Value(std::string("7")));
    c.d.CDSscores.Set(ligne, "POINTSA", talvo::Value(int32_t{1}));
    c.d.CDSscores.Set(ligne, "PARTIEJOUEE", talvo::Value(int32_t{k.etat}));
    const typeScore s = LireScore(c.d, 312);
    // A blanked score comes back with id 0 although its row exists, and the stored "7" and the
    // point are hidden too. The id alone therefore does not tell a blanked score from a missing
    // one.
    if (k.vide) {
      EXPECT_EQ(s.IDSCORE, 0);
      EXPECT_EQ(s.SCORE1, "-1");
      EXPECT_EQ(s.POINTSA, -1);
      EXPECT_EQ(s.PARTIEJOUEE, -1);
    } else {
      EXPECT_EQ(s.IDSCORE, 312);
      EXPECT_EQ(s.SCORE0, k.set0);
      EXPECT_EQ(s.SCORE1, "7");
      EXPECT_EQ(s.POINTSA, 1);
      EXPECT_EQ(s.PARTIEJOUEE, k.etat);
    }
  }
  // Without a row, the same blank values come back, up to the last set.
  Classeur c;
  const typeScore absent = LireScore(c.d, 312);
  EXPECT_EQ(absent.IDSCORE, 0);
  EXPECT_EQ(absent.SCORE6, "-1");
  EXPECT_EQ(absent.POINTSX, -1);
}

// Only a state above 0 or exactly -1 is stored; otherwise the row holds its key and keeps the rest.
TEST(FeuilleAccesseurs, EcrireScoreGardeLesEtatsSansResultat) {
  struct Cas {
    int etat;
    bool stocke;
  } cas[] = {{-1, true}, {1, true}, {2, true}, {4, true}, {7, true}, {0, false}, {-2, false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.etat);
    Classeur c;
    EcrireScore(c.d, Score("9", k.etat), 104);
    const typeScore neuf = LireScore(c.d, 104);
    EXPECT_EQ(neuf.IDSCORE, 104);
    if (k.stocke) {
      EXPECT_EQ(neuf.SCORE0, "9");
      EXPECT_EQ(neuf.PARTIEJOUEE, k.etat);
    } else {
      // the key alone: empty sets (not "-1"), points 0, state 0
      EXPECT_EQ(neuf.SCORE0, "");
      EXPECT_EQ(neuf.POINTSA, 0);
      EXPECT_EQ(neuf.PARTIEJOUEE, 0);
    }
    EXPECT_EQ(c.d.CDSscores.Get(0, "IDSCORE"), talvo::Value(std::string("104")));

    // The same rule on a row that already holds a result: state 1 stores "11", then the second
    // write replaces it only if its own state is stored. With 0 or -2, "11" stays.
    EcrireScore(c.d, Score("11", 1), 105);
    EcrireScore(c.d, Score("5", k.etat), 105);
    const typeScore ancien = LireScore(c.d, 105);
    EXPECT_EQ(ancien.SCORE0, k.stocke ? "5" : "11");
    // One row for 104 and one for 105: the second write to 105 has to find its row by key instead
    // of appending a third.
    EXPECT_EQ(c.d.CDSscores.RowCount(), 2);
  }
}

TEST(FeuilleAccesseurs, LireJoueurRangEtCasseDesNoms) {
  Classeur c;
  // Key 0 gets a real row so that a look-up falling back to 0 can be seen. Key 500 goes first
  // because the raw check at the end reads row 0.
  for (int cle : {500, 509, 510, 0}) {
    typeJoueur j = talvo::test::JoueurExemple(5, 0, 1);
    j.NOM = "nom " + std::to_string(cle);
    j.PRENOM = "marie CLAIRE";
    EcrireJoueur(c.d, j, cle);
  }
  struct Cas {
    int s, n, cle;
  } cas[] = {{1, 1, 510}, {0, 10, 509}, {0, 1, 500}, {2, 1, 0}, {-1, 3, 0}};
  // The key is 500 + s * 10 + n - 1: side 1, rank 1 gives 510 and side 0, rank 10 gives 509. A
  // side other than 0 or 1 gives key 0, not the 520 or 492 of the plain sum.
  for (const auto& k : cas) {
    const typeJoueur j = LireJoueurRang(c.d, 5, k.s, k.n);
    EXPECT_EQ(j.IDJOUEUREQUIPE, k.cle) << k.s << "," << k.n;
    EXPECT_EQ(j.NOM, "NOM " + std::to_string(k.cle));
    EXPECT_EQ(j.PRENOM, "Marie Claire");
  }
  // the writer stores the names as given
  EXPECT_EQ(c.d.CDSjoueurEquipe.Get(0, "NOM"), talvo::Value(std::string("nom 500")));
  const typeJoueur absent = LireJoueur(c.d, 511);
  EXPECT_EQ(absent.IDLICENCIE, 0);
  EXPECT_EQ(absent.NOM, "");
}

TEST(FeuilleAccesseurs, EquipeIndexLongCourtToujoursMoinsUn) {
  Classeur c;
  const typeEquipe absente = LireEquipe(c.d, 301);
  EXPECT_EQ(absente.IDEQUIPE, 0);
  EXPECT_EQ(absente.INDEXLONGCOURT, -1);
  EXPECT_EQ(absente.NUMEROEQUIPE, 0);

  typeEquipe e;
  e.IDEQUIPE = 999;  // the key argument wins over the record's id
  e.LETTRE = "X";
  e.INDEXLONGCOURT = 5;
  e.DOUBLE2 = "YZ";
  e.ENTENTECOURT = "ENT";
  e.FORFAIT = 2;
  // EcrireEquipeCourante takes its data from a slot of EquipesCourantes, so the record has to be
  // there before the call. The last argument picks the slot, the key picks the row.
  c.d.EquipesCourantes[1] = e;
  EcrireEquipeCourante(c.d, 301, 1);
  EXPECT_EQ(c.d.CDSequipes.Get(0, "IDEQUIPE"), talvo::Value(int32_t{301}));
  // The raw row already holds -1 in place of the 5 from the record, so the value is dropped on
  // writing and not merely hidden by the reader.
  EXPECT_EQ(c.d.CDSequipes.Get(0, "INDEXLONGCOURT"), talvo::Value(int32_t{-1}));
  const typeEquipe lue = LireEquipe(c.d, 301);
  EXPECT_EQ(lue.IDEQUIPE, 301);
  EXPECT_EQ(lue.DOUBLE2, "YZ");
  EXPECT_EQ(lue.ENTENTECOURT, "ENT");
  EXPECT_EQ(lue.FORFAIT, 2);
  EXPECT_EQ(lue.INDEXLONGCOURT, -1);
}

TEST(FeuilleAccesseurs, PlanSansGradeJA) {
  Classeur c;
  typePAP p;
  p.lettre1 = "A";
  p.Joueur1 = "NOMA1  P";
  p.double2 = std::string(100, 'd');
  p.place2 = "N12";
  p.Arbitre = "ARBITRE  Z";
  p.NUMLICENCE = "1234567";
  p.GRADE = "AR";
  p.VERSO = 1;
  p.GRADEJA = "JA3";
  EcrirePAP(c.d, p, 203);
  const typePAP lu = LirePAP(c.d, 203);
  EXPECT_EQ(lu.IDPAP, 203);
  EXPECT_EQ(lu.Joueur1, "NOMA1  P");
  EXPECT_EQ(lu.double2, std::string(100, 'd'));
  EXPECT_EQ(lu.place2, "N12");
  EXPECT_EQ(lu.Arbitre, "ARBITRE  Z");
  EXPECT_EQ(lu.GRADE, "AR");
  EXPECT_EQ(lu.VERSO, 1);
  EXPECT_EQ(lu.GRADEJA, "");
  // The column is null, not an empty string: EcrirePAP leaves "JA3" out, and LirePAP turns the
  // null into "".
  EXPECT_TRUE(std::holds_alternative<std::monostate>(c.d.CDSpap.Get(0, "GRADEJA")));
  EXPECT_EQ(LirePAP(c.d, 204).IDPAP, 0);
}

TEST(FeuilleAccesseurs, CartonsReservesVersoEtParties) {
  Classeur c;
  TDATA& d = c.d;
  // For cards and reserves, -1 marks a field without an answer. It has to stay distinct from 0,
  // which is a real value: the reserve written below has REMARQUE_A = 0.
  const typeCarton sansCarton = LireCarton(d, 100);
  EXPECT_EQ(sansCarton.NROEQUIPE, -1);
  EXPECT_EQ(sansCarton.NROJOUEUR, -1);
  const typeReserve sansReserve = LireReserve(d, 100);
  EXPECT_EQ(sansReserve.HEURE, -1);
  EXPECT_EQ(sansReserve.DEPOT, -1);
  EXPECT_EQ(sansReserve.REMARQUE_A, -1);
  EXPECT_EQ(sansReserve.REMARQUE_X, -1);
  EXPECT_EQ(sansReserve.GENRERESERVE, 0);
  EXPECT_EQ(LireVerso(d, 1).IDVERSO, 0);
  EXPECT_EQ(CodeFeuille(d, 1), 0);

  typeCarton k;
  k.NOMPRENOM = "DUPONT Jean";
  k.ASSOCIATION = "CLUB";
  k.JAUNEROUGE2 = 1;
  k.MOTIF = "motif";
  k.NROEQUIPE = 1;
  k.NROJOUEUR = 2;
  k.NROPARTIE = 7;
  k.NROMANCHE = 3;
  k.IDJOUEUR = 42;
  EcrireCarton(d, k, 109);
  const typeCarton kl = LireCarton(d, 109);
  EXPECT_EQ(kl.IDCARTON, 109);
  EXPECT_EQ(kl.NOMPRENOM, "DUPONT Jean");
  EXPECT_EQ(kl.JAUNEROUGE2, 1);
  EXPECT_EQ(kl.NROJOUEUR, 2);
  EXPECT_EQ(kl.NROMANCHE, 3);
  EXPECT_EQ(kl.IDJOUEUR, 42);

  typeReserve r;
  r.HEURE = 15;
  r.MINUTE = 42;
  r.SCOREA = 3;
  r.SCOREX = 2;
  // A long note with a CR LF inside must come back whole, neither cut nor with its line ending
  // changed.
  r.NOTERESERVE = std::string(3000, 'r') + "\r\nfin";
  r.GENRERESERVE = 2;
  r.DEPOT = 1;
  r.REMARQUE_A = 0;
  r.REMARQUE_X = 1;
  EcrireReserve(d, r, 103);
  const typeReserve rl = LireReserve(d, 103);
  EXPECT_EQ(rl.IDRESERVE, 103);
  EXPECT_EQ(rl.NOTERESERVE, r.NOTERESERVE);
  EXPECT_EQ(rl.MINUTE, 42);
  EXPECT_EQ(rl.SCOREX, 2);
  EXPECT_EQ(rl.DEPOT, 1);
  EXPECT_EQ(rl.REMARQUE_X, 1);

  // The row is put straight into the table, so only the reader is exercised here.
  const int ligne = d.CDSverso.AppendRow();
  d.CDSverso.Set(ligne, "IDVERSO", talvo::Value(int32_t{1}));
  d.CDSverso.Set(ligne, "RAPPORTJA", talvo::Value(std::string("rapport")));
  EXPECT_EQ(LireVerso(d, 1).RAPPORTJA, "rapport");
  EXPECT_EQ(LireVerso(d, 1).IDVERSO, 1);

  typePartie p;
  // The ids and letters all differ, so a mix-up between sides, or between player, substitute and
  // doubles partner, shows in the fields compared below.
  p.IDJOUEURA = 100;
  p.IDREMPLACANTA = 102;
  p.IDJOUEURX = 110;
  p.IDREMPLACANTX = 112;
  p.LETTREA = "AB";
  p.LETTREX = "XY";
  p.LETTREREMPLACANTA = "C";
  p.LETTREREMPLACANTX = "Z";
  p.IDJOUEURDBLA = 101;
  p.IDJOUEURDBLX = 111;
  p.GENRE = "D";
  p.TMA = 1;
  p.TMX = 2;
  p.TABLE = 4;
  EcrirePartie(d, p, 102);
  const typePartie pl = LirePartie(d, 102);
  EXPECT_EQ(pl.IDPARTIE, 102);
  EXPECT_EQ(pl.IDREMPLACANTX, 112);
  EXPECT_EQ(pl.LETTREREMPLACANTA, "C");
  EXPECT_EQ(pl.IDJOUEURDBLX, 111);
  EXPECT_EQ(pl.GENRE, "D");
  EXPECT_EQ(pl.TMX, 2);
  EXPECT_EQ(pl.TABLE, 4);
  EXPECT_EQ(LirePartie(d, 103).GENRE, "");
}

// Every licensee column round-trips under its own name.
TEST(FeuilleAccesseurs, JoueurChampParChamp) {
  Classeur c;
  typeJoueur j;
  std::string* textes[] = {&j.NUMEROLICENCE,
                           &j.NOM,
                           &j.PRENOM,
                           &j.POINTSCLASSEMENTS,
                           &j.DATEMUTATION,
                           &j.NATIONALITE,
                           &j.CATEGORIE,
                           &j.CATEGORIEADMINISTRATIVE,
                           &j.DATEVALIDATIONLICENCE,
                           &j.TYPELICENCE,
                           &j.ECHELON,
                           &j.PLACE,
                           &j.SEXE,
                           &j.MENSUELS,
                           &j.CERTIFICAT,
                           &j.NUMEROCLUB,
                           &j.NOMCLUB,
                           &j.NAISSANCE,
                           &j.MAJ,
                           &j.POINTSPHASE1,
                           &j.ARB,
                           &j.JA,
                           &j.CLUBCOURT};
  // Gives each text its own capital letter, from B to X. Capitals matter because NOM and PRENOM
  // change case on reading, and a single capital passes through unchanged.
  for (size_t i = 0; i < std::size(textes); ++i) *textes[i] = std::string(1, static_cast<char>('B' + i));
  j.IDLICENCIE = 77;
  // This id is replaced by the key 214 given to EcrireJoueur.
  j.IDJOUEUREQUIPE = 1;
  j.RANGDANSEQUIPE = 3;
  EcrireJoueur(c.d, j, 214);
  const typeJoueur lu = LireJoueur(c.d, 214);
  EXPECT_EQ(lu.IDLICENCIE, 77);
  EXPECT_EQ(lu.IDJOUEUREQUIPE, 214);
  EXPECT_EQ(lu.RANGDANSEQUIPE, 3);
  // Must keep the order of textes, since the two arrays are compared index by index.
  const std::string* lus[] = {&lu.NUMEROLICENCE,
                              &lu.NOM,
                              &lu.PRENOM,
                              &lu.POINTSCLASSEMENTS,
                              &lu.DATEMUTATION,
                              &lu.NATIONALITE,
                              &lu.CATEGORIE,
                              &lu.CATEGORIEADMINISTRATIVE,
                              &lu.DATEVALIDATIONLICENCE,
                              &lu.TYPELICENCE,
                              &lu.ECHELON,
                              &lu.PLACE,
                              &lu.SEXE,
                              &lu.MENSUELS,
                              &lu.CERTIFICAT,
                              &lu.NUMEROCLUB,
                              &lu.NOMCLUB,
                              &lu.NAISSANCE,
                              &lu.MAJ,
                              &lu.POINTSPHASE1,
                              &lu.ARB,
                              &lu.JA,
                              &lu.CLUBCOURT};
  for (size_t i = 0; i < std::size(textes); ++i) EXPECT_EQ(*lus[i], *textes[i]) << i;
  // Checks the physical column as well, because a writer and a reader that swapped the same two
  // columns would still pass the round trip. Texts start at column 2 and skip column 20: index 17
  // is column 19, index 18 is column 21.
  for (size_t i = 0; i < std::size(textes); ++i)
    EXPECT_EQ(c.d.CDSjoueurEquipe.Get(0, static_cast<int>(i) + 2 + (i >= 18 ? 1 : 0)),
              talvo::Value(*textes[i]))
        << i;
}

}  // namespace
