/*
 * Checks how a sheet moves between the tables and the current state held in TDATA. ChargerFeuille
 * resets that state, then fills header, teams, players and scores from the rows of one sheet;
 * EnregistrerFeuille takes the header back to its row. The other tests cover what surrounds this
 * path: missing rows, tab places, filters left on the tables and sheet ids too large for their
 * keys.
 */
#include "core/feuille_courante.h"

#include <gtest/gtest.h>

#include <set>

#include "core/accesseurs.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// Every field of the header, with its column of the same name.
struct ChampFeuille {
  // Exactly one of the two member pointers is set, and the tests branch on entier to know whether
  // the column holds an int32 or a text.
  const char* nom;
  int typeFeuille::*entier = nullptr;
  std::string typeFeuille::*texte = nullptr;
};
// The column name is made from the member name itself, so the two cannot drift apart in the table
// below.
#define E(f) \
  ChampFeuille { #f, &typeFeuille::f, nullptr }
#define T(f) \
  ChampFeuille { #f, nullptr, &typeFeuille::f }
const ChampFeuille kChamps[] = {
    E(IDFEUILLE),
    T(ONGLET),
    T(NUMEROJOURNEE),
    T(LETTRECLUBRECEVANT),
    E(ARBITRAGEPARTAGE),
    E(GENREFEUILLE),
    E(BASE_CHARGEE),
    E(SCOREACQUIS),
    E(PARTIESCOREACQUIS),
    E(IDREGLECOMPO),
    T(NOMJA),
    T(PRENOMJA),
    T(EMAILJA),
    T(TELDOMJA),
    T(TELMOBJA),
    E(EXPORTMAILJA),
    T(NUMEROLICENCEJA),
    T(NUMEROCLUBJA),
    T(NOMCLUBJA),
    T(LIEURENCONTRE),
    T(LIGUERENCONTRE),
    T(DATERENCONTRE),
    T(HEURERENCONTRE),
    T(DIVISIONRENCONTRE),
    T(POULERENCONTRE),
    T(NIVEAURENCONTRE),
    T(GENRERENCONTRE),
    T(PHASE),
    E(COMPTAGE),
    E(POINTSRENCONTRE),
    T(TITREGENERAL),
    E(PAP),
    E(VERROU),
    E(MANCHESGAGNANTES),
    E(IDrencontre),
    E(IDequipe1),
    E(IDequipe2),
    E(RGjourTour),
    E(IDorganisme),
    E(IDepreuve),
    E(IDdivision),
    T(IDpoule),
    E(tour),
    E(ECRANSECONDAIREG),
    E(ECRANSECONDAIRED),
    E(PLACEonglet),
    E(COULEURonglet),
    T(VERSION),
    E(LIVE),
    T(DATELIVE),
    T(HEURELIVE),
    T(PASSLIVE),
    T(ORGANISME),
    T(LANGUE),
    T(DIVISIONCOURT),
    E(VORK),
    T(DATETHEORIQUE),
};
#undef E
#undef T

TEST(FeuilleCourante, ChaqueChampDeLEnteteVaDansSaColonneEtRevient) {
  // Both counts are fixed, so a column added to the table without an entry in kChamps fails here
  // instead of going unchecked.
  ASSERT_EQ(std::size(kChamps), 57u);
  Classeur c;
  TDATA& d = c.d;
  ASSERT_EQ(d.CDSfeuilles.FieldCount(), 57);
  // a distinct value per field; one character fits every text column
  typeFeuille f;
  // Integers run from 1000 and texts from '!', both by index, so two swapped fields cannot pass
  // for each other. The last index, 56, still gives a printable character, 'Y'.
  for (size_t i = 0; i < std::size(kChamps); ++i) {
    if (kChamps[i].entier)
      f.*kChamps[i].entier = 1000 + static_cast<int>(i);
    else
      f.*kChamps[i].texte = std::string(1, static_cast<char>('!' + i));
  }
  // Replaces the generated 1000, as the header must carry the id it is saved and loaded under.
  f.IDFEUILLE = 7;
  d.FeuilleCourante = f;
  EnregistrerFeuille(d, 7);

  ASSERT_EQ(d.CDSfeuilles.RowCount(), 1);
  // The raw row is read by column name before any reload, so a swap made by both saving and
  // loading would still be seen.
  for (const auto& ch : kChamps) {
    SCOPED_TRACE(ch.nom);
    const talvo::Value v = d.CDSfeuilles.Get(0, ch.nom);
    if (ch.entier) {
      EXPECT_EQ(v, talvo::Value(static_cast<int32_t>(f.*ch.entier)));
    } else {
      EXPECT_EQ(v, talvo::Value(f.*ch.texte));
    }
  }

  d.FeuilleCourante = typeFeuille{};
  ChargerFeuille(d, 7);
  for (const auto& ch : kChamps) {
    SCOPED_TRACE(ch.nom);
    if (ch.entier) {
      EXPECT_EQ(d.FeuilleCourante.*ch.entier, f.*ch.entier);
    } else {
      EXPECT_EQ(d.FeuilleCourante.*ch.texte, f.*ch.texte);
    }
  }
}

TEST(FeuilleCourante, FeuilleAbsenteLaisseLEtatRemisAZero) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(1, 205).Joueurs(0).Score(1, {"5", "7", "9"}, 1, 0);
  ChargerFeuille(d, 1);
  ASSERT_EQ(d.FeuilleCourante.GENREFEUILLE, 205);
  ASSERT_EQ(d.ScoresCourants[0].POINTSA, 1);

  // Sheet 2 has no row, so only the reset takes effect, and nothing loaded from sheet 1 may show
  // through except the team ids and letters checked at the end.
  ChargerFeuille(d, 2);
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, 0);
  EXPECT_EQ(d.FeuilleCourante.GENREFEUILLE, 0);
  EXPECT_EQ(d.FeuilleCourante.MANCHESGAGNANTES, 3);
  EXPECT_EQ(d.FeuilleCourante.COULEURonglet, 16777215);
  EXPECT_EQ(d.FeuilleCourante.PAP, -1);
  EXPECT_EQ(d.FeuilleCourante.IDrencontre, -1);
  EXPECT_EQ(d.FeuilleCourante.EXPORTMAILJA, -1);
  EXPECT_EQ(d.FeuilleCourante.BASE_CHARGEE, -1);
  EXPECT_EQ(d.FeuilleCourante.PARTIESCOREACQUIS, -1);
  for (const typeScore& s : d.ScoresCourants) {
    EXPECT_EQ(s.SCORE0, "-1");
    EXPECT_EQ(s.SCORE6, "-1");
    EXPECT_EQ(s.POINTSA, -1);
    EXPECT_EQ(s.POINTSX, -1);
    EXPECT_EQ(s.PARTIEJOUEE, -1);
  }
  for (const typeJoueur& j : d.JoueursCourants) EXPECT_EQ(j.IDLICENCIE, 0);
  // the reset keeps the team ids and letters of the previous sheet
  EXPECT_EQ(d.EquipesCourantes[0].IDEQUIPE, 100);
  EXPECT_EQ(d.EquipesCourantes[1].LETTRE, "X");
  EXPECT_EQ(d.EquipesCourantes[0].NOMCLUB, "");
  EXPECT_EQ(d.EquipesCourantes[0].INDEXLONGCOURT, -1);
}

TEST(FeuilleCourante, EquipesJoueursEtScoresChargesDesTables) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(1, 4014).Joueurs(0).Score(2, {"-8", "9", "-10", "3", "4"}, 1, 0);
  // Stored in lower case to show that loading changes the case: the surname becomes all capitals,
  // while the first name gets a capital after a space but not after a hyphen, hence "Jean-luc".
  typeJoueur minuscules = talvo::test::JoueurExemple(3, 1, 2);
  minuscules.NOM = "de la tour";
  minuscules.PRENOM = "jean-luc marc";
  FeuilleBuilder(d).Feuille(3, 4014).Joueurs(0).Joueurs(1).Joueur(1, 2, minuscules).Score(14, {"8"}, 1, 0);

  ChargerFeuille(d, 3);
  EXPECT_EQ(d.EquipesCourantes[0].IDEQUIPE, 300);
  EXPECT_EQ(d.EquipesCourantes[0].LETTRE, "A");
  EXPECT_EQ(d.EquipesCourantes[1].IDEQUIPE, 301);
  EXPECT_EQ(d.EquipesCourantes[1].NOMCLUB, "CLUB VISITEUR");
  EXPECT_EQ(d.JoueursCourants[0].NOM, "NOMA1");
  EXPECT_EQ(d.JoueursCourants[3].IDJOUEUREQUIPE, 303);
  EXPECT_EQ(d.JoueursCourants[4].IDLICENCIE, 0);  // code 4014 has 4 lines
  // Side 1 starts at slot 10, so its rank 2 is slot 11.
  EXPECT_EQ(d.JoueursCourants[11].NOM, "DE LA TOUR");
  EXPECT_EQ(d.JoueursCourants[11].PRENOM, "Jean-luc Marc");
  EXPECT_EQ(d.ScoresCourants[13].SCORE0, "8");
  EXPECT_EQ(d.ScoresCourants[13].PARTIEJOUEE, 1);
  EXPECT_EQ(d.ScoresCourants[1].POINTSA, -1);  // the score of sheet 1 stays with sheet 1
  // Game 14 of sheet 3 has key 300 + 14 - 1 = 313 and slot 13. Id 0 elsewhere means that no other
  // score was found.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(d.ScoresCourants[static_cast<size_t>(i)].IDSCORE, i == 13 ? 313 : 0);
}

TEST(FeuilleCourante, EquipeXAbsenteResteVide) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(2, 309).Joueurs(0).Joueurs(1);
  // Only the team row goes; the player rows of side X stay in their table. Their slots must still
  // come out empty, because players are not loaded for a side without a team.
  d.CDSequipes.DeleteRow(d.CDSequipes.FindRow("IDEQUIPE", talvo::Value(int32_t{201})));
  ChargerFeuille(d, 2);
  EXPECT_EQ(d.EquipesCourantes[0].NOMCLUB, "CLUB RECEVANT");
  EXPECT_EQ(d.JoueursCourants[2].NOM, "NOMA3");
  EXPECT_EQ(d.EquipesCourantes[1].NOMCLUB, "");
  for (int j = 10; j < 20; ++j) EXPECT_EQ(d.JoueursCourants[static_cast<size_t>(j)].IDLICENCIE, 0);
}

TEST(FeuilleCourante, ComptesEtPlacesDesOnglets) {
  Classeur c;
  TDATA& d = c.d;
  EXPECT_EQ(IdFeuilleMax(d), 0);
  EXPECT_EQ(NombreFeuilles(d), 0);
  EXPECT_EQ(IdFeuilleOnglet(d, 1), 0);
  // Places follow the order of creation, not the ids: sheet 9, created third, is at place 3, and
  // no sheet is at place 4.
  FeuilleBuilder(d).Feuille(4, 205).Feuille(2, 205).Feuille(9, 205);
  EXPECT_EQ(IdFeuilleMax(d), 9);
  EXPECT_EQ(NombreFeuilles(d), 3);
  EXPECT_EQ(IdFeuilleOnglet(d, 2), 2);
  EXPECT_EQ(IdFeuilleOnglet(d, 4), 0);
  EXPECT_EQ(d.CDSfeuilles.IndexName(), "idxPlaceFeuille");

  // two sheets on one place: the last one wins
  ChargerFeuille(d, 2);
  // Moves sheet 2 onto the place of sheet 9. Place 2 is then free and gives 0.
  d.FeuilleCourante.PLACEonglet = 3;
  EnregistrerFeuille(d, 2);
  EXPECT_EQ(IdFeuilleOnglet(d, 3), 9);
  EXPECT_EQ(IdFeuilleOnglet(d, 2), 0);
}

// A filter left on by a window must not hide any row from the key look-ups.
TEST(FeuilleCourante, LesFiltresNeCachentAucuneLigne) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(1, 4014).Joueurs(0).Feuille(2, 205).Joueurs(0);
  for (talvo::Table* t : {&d.CDSfeuilles, &d.CDSequipes, &d.CDSjoueurEquipe, &d.CDSpartie}) {
    // No built row has -5 in its first column, so the filter hides the whole table.
    t->SetFilter({{t->Fields()[0].name, talvo::FilterOp::Eq, talvo::Value(int32_t{-5})}});
    t->SetFiltered(true);
  }
  ChargerFeuille(d, 1);
  EXPECT_EQ(d.FeuilleCourante.GENREFEUILLE, 4014);
  EXPECT_EQ(d.JoueursCourants[0].NOM, "NOMA1");
  EXPECT_EQ(IdFeuilleMax(d), 2);
  EXPECT_EQ(NombreFeuilles(d), 2);
  EXPECT_EQ(IdFeuilleOnglet(d, 2), 2);

  // The games of sheet 1 already exist but are hidden. If CreerParties looked through the filter,
  // it would miss them and append them again, giving more rows and repeated keys.
  const int lignes = d.CDSpartie.RowCount();
  CreerParties(d, 4014);
  EXPECT_EQ(d.CDSpartie.RowCount(), lignes);
  std::set<int32_t> cles;
  for (int r = 0; r < d.CDSpartie.RowCount(); ++r)
    EXPECT_TRUE(cles.insert(std::get<int32_t>(d.CDSpartie.Get(r, "IDPARTIE"))).second);
}

// Sheet ids come from files: one whose keys do not fit 32 bits is treated as absent.
TEST(FeuilleCourante, IdDeFeuilleHorsLimitesCommeAbsent) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(1, 205).Joueurs(0).Joueurs(1);
  // 21474837 * 100 is 2147483700, already above the int32 maximum of 2147483647.
  for (int id : {INT32_MAX, INT32_MIN, 21474837}) {
    SCOPED_TRACE(id);
    const int ligne = d.CDSfeuilles.AppendRow();
    d.CDSfeuilles.Set(ligne, "IDFEUILLE", talvo::Value(int32_t{id}));
    d.CDSfeuilles.Set(ligne, "GENREFEUILLE", talvo::Value(int32_t{205}));
    ChargerFeuille(d, id);
    EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, 0);
    // Loading left the id at 0, so it is forced here to make the functions below meet the bad id
    // themselves. They must add no game and no plan row.
    d.FeuilleCourante.IDFEUILLE = id;
    d.FeuilleCourante.GENREFEUILLE = 205;
    const int parties = d.CDSpartie.RowCount();
    CreerParties(d, 205);
    AffecterJoueursParties(d);
    ConstruirePlanArbitrage(d, PLAN_PARTAGE_NOMS);
    EXPECT_EQ(d.CDSpartie.RowCount(), parties);
    EXPECT_EQ(d.CDSpap.RowCount(), 0);
    EXPECT_EQ(CleJoueurLettre(d, id, 205, "A"), 0);
    EXPECT_EQ(LireJoueurRang(d, id, 0, INT32_MIN).IDLICENCIE, 0);
    EXPECT_EQ(JoueursPartieTexte(d, INT32_MIN, 0), "  ");  // no such game: a blank line
  }
  // The limit leaves room for the whole range of keys: 21474835 * 100 + 99 = 2147483599 fits,
  // whereas 21474836 * 100 fits but adding 99 does not.
  EXPECT_TRUE(IdFeuilleValide(21474835));
  EXPECT_FALSE(IdFeuilleValide(21474836));
}

}  // namespace
