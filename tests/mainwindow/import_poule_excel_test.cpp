// The youth-pool results import: set cells, the pool's teams found (and swapped once), players,
// captains, doubles pairs and the seven games written into the active sheet.
#include "mainwindow/import_poule_excel.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "entry/changements_feuille.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

using talvo::cp;

namespace {

// These tests drive the import of a pool workbook from its raw cells to the tables of the active
// sheet. One checks the two text converters alone. The others build a small workbook from
// "cell=value" strings, run ImporterPouleExcel on sheet F and read the teams, players and scores
// back. The import gets its team swap as a callback, so a test can count the calls or make the
// swap fail. The fixture must have saved the sheet and registered the players before an import
// runs.
constexpr int F = 1;

// Columns a and x are the pool numbers of the sheet's two teams. When a is greater than x, the
// cell was typed from the other side and the sign is turned: "7" with 2, 1 gives "-07" and "-0,1"
// with 3, 2 gives "00". A lost set at zero is typed -0.1, with a point or a comma, since a plain 0
// has no sign. Empty, blank or unreadable text gives "-1", the same code the sheet holds for a set
// not played.
TEST(NormaliserScoreExcel, SetCellsBecomeSetCodes) {
  const struct {
    const char* texte;
    int a, x;
    const char* code;
  } cas[] = {{"7", 1, 2, "07"},  {"-11", 1, 2, "-11"}, {"-0.1", 1, 2, "-00"}, {"-0,1", 1, 3, "-00"},
             {"", 1, 2, "-1"},   {"  ", 1, 2, "-1"},   {"abc", 2, 3, "-1"},   {"0", 1, 2, "00"},
             {"7", 2, 1, "-07"}, {"-0,1", 3, 2, "00"}, {"100", 1, 2, "-1"},   {" 12 ", 1, 2, "12"},
             {"-5", 3, 1, "05"}, {"99", 1, 2, "00"}};
  for (const auto& k : cas) EXPECT_EQ(NormaliserScoreExcel(k.texte, k.a, k.x), k.code) << k.texte;
  // The last argument is the side, 0 for A and 1 for X. R and T become the first and third letters
  // of side 0, and a pair that mixes letters of both sides gives an empty string.
  EXPECT_EQ(PaireExcel("R et T", 0), "AC");
  EXPECT_EQ(PaireExcel("Y et Z", 1), "YZ");
  EXPECT_EQ(PaireExcel("A et Z", 0), "");
}

// InverserEquipes needs a window, so its drawing and checking calls do nothing here and the real
// swap runs without a screen.
struct FenetreTest : talvo::FenetreChangements {
  void DessinerRectoCourant() override {}
  void VerifierCartoucheRencontre() override {}
  int ChoisirTypeFeuille() override { return 0; }
};

// Member order matters: d and horsLigne are bound to c.d, so c has to be built first. The callback
// captures this and does the real swap, counting each call in swaps.
struct ImportPoule : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::test::RechercheHorsLigne horsLigne{c.d};
  FenetreTest fen;
  int swaps = 0;
  std::function<bool()> inverser = [this] {
    ++swaps;
    return talvo::InverserEquipes(d, fen);
  };

  void SetUp() override {
    CreerTablesConfiguration(d);
    for (const char* dossier : {"TALVOclasseur", "TALVObluetooth", "TALVOconfig", "TALVObasesClubs"})
      std::filesystem::create_directories(c.racine / dossier);
    talvo::test::FeuilleBuilder(d).Feuille(F, 307);  // A 01750001 team 1, X 01750002 team 1
    // The path is set first because EnregistrerClasseur receives none.
    d.CheminClasseur = c.racine / "TALVOclasseur" / "poule.zvq";
    ASSERT_TRUE(EnregistrerClasseur(d, 0));
    Inscrit("900", "ARBITRE", "Paul", "01750009");
    // Licences 101 to 103 belong to the sheet's A club and 201 to 203 to its X club, so a licence
    // in a cell shows at once which team a player came from.
    for (int i = 1; i <= 3; ++i) {
      Inscrit("10" + std::to_string(i), "NOMA" + std::to_string(i), "prenom", "01750001");
      Inscrit("20" + std::to_string(i), "NOMX" + std::to_string(i), "prenom", "01750002");
    }
  }
  // The licence must be numeric text, as std::stoi also makes the row's identifier from it.
  void Inscrit(const std::string& licence, const std::string& nom, const std::string& prenom,
               const std::string& club) {
    talvo::Table& t = d.CDSinscrits;
    const int r = t.AppendRow();
    t.Set(r, "IDLICENCIE", int32_t{std::stoi(licence)});
    t.Set(r, "NUMEROLICENCE", licence);
    t.Set(r, "NOM", nom);
    t.Set(r, "PRENOM", prenom);
    t.Set(r, "NUMEROCLUB", club);
    t.Set(r, "NOMCLUB", std::string("CLUB ") + club);
    t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  }
  // The sheet name goes first in the arguments, then the cells. The file name is always the same,
  // so a workbook must be imported before the next one is made.
  std::filesystem::path Classeur(const std::vector<std::string>& cellules,
                                 const std::string& feuille = "Feuille de rencontre") {
    const auto p = c.racine / "poule.xlsx";
    std::vector<std::string> args{feuille};
    args.insert(args.end(), cellules.begin(), cellules.end());
    talvo::test::FaireClasseur("cellules", p, args);
    return p;
  }
  // Gives the five set codes of game n in order, with "-1" in the places not played.
  std::vector<std::string> Sets(int n) {
    const typeScore s = LireScore(d, ClePartie(F, n));
    return {s.SCORE0, s.SCORE1, s.SCORE2, s.SCORE3, s.SCORE4};
  }
};

// Pool team 1 has to be side A, but the sheet holds it as X, so the teams change places once and
// 01750002 becomes A. The 7-digit 1750001 still matches 01750001. The third pool team is foreign
// to the sheet. After the swap, side 0 takes its players from M6 to M8 and side 1 from A12 to A14.
TEST_F(ImportPoule, TeamAAsPoolTwoIsSwappedOnceThenTheSheetIsFilled) {
  // pool team 1 is the sheet's X, pool team 2 (club number of 7 digits) its A
  const auto p = Classeur({"M4=01750002",
                           "V4=1",
                           "A10=1750001",
                           "J10=1",
                           "M10=01759999",
                           "V10=1",
                           "J5=900",
                           "M6=201",
                           "M7=202",
                           "M8=203",
                           "A12=101",
                           "A13=102",
                           "A14=WO",
                           "A42=NOMX2 PRENOM",
                           "D42=NOMA1 PRENOM",
                           "A35=5",
                           "B35=-7",
                           "C35=-0.1",
                           "D35=11",
                           "U35=3",
                           "V35=1",
                           "G32=A et C",
                           "O32=Y et Z",
                           "A32=3",
                           "B32=4",
                           "C32=5",
                           "U32=3",
                           "V32=0"});
  ASSERT_TRUE(ImporterPouleExcel(d, p, inverser, horsLigne));
  EXPECT_EQ(swaps, 1);
  const typeEquipe a = LireEquipe(d, CleEquipe(F, 0)), x = LireEquipe(d, CleEquipe(F, 1));
  EXPECT_EQ(a.NUMEROCLUB, "01750002");
  EXPECT_EQ(a.NOMCAPITAINE, "NOMX2");
  EXPECT_EQ(a.PRENOMCAPITAINE, "Prenom");
  // The captain's cell has a name and first name but no licence; 202 is the licence registered for
  // NOMX2.
  EXPECT_EQ(a.NUMEROLICENCECAPITAINE, "202");
  EXPECT_EQ(a.DOUBLE1, "AC");
  EXPECT_EQ(x.DOUBLE1, "YZ");
  // One WO marks a single player absent and does not forfeit the team; the next test needs three.
  EXPECT_EQ(x.FORFAIT, 0);
  EXPECT_EQ(LireJoueur(d, CleJoueur(F, 0, 0)).NOM, "NOMX1");
  EXPECT_EQ(LireJoueur(d, CleJoueur(F, 1, 2)).NOM, "ABSENT");
  EXPECT_EQ(d.FeuilleCourante.COMPTAGE, 1);
  EXPECT_EQ(d.FeuilleCourante.NOMJA, "ARBITRE");
  // game 1 "AY" of match 1-2, row 35; game 7 (Z absent) row 27; the double, row 32
  EXPECT_EQ(Sets(1), (std::vector<std::string>{"05", "-07", "-00", "11", "-1"}));
  EXPECT_EQ(LireScore(d, ClePartie(F, 1)).POINTSA, 3);
  EXPECT_EQ(LireScore(d, ClePartie(F, 1)).PARTIEJOUEE, 1);
  EXPECT_EQ(LireScore(d, ClePartie(F, 7)).PARTIEJOUEE, 4);  // "BZ": Z absent
  // No cell of game 7 is filled in: the absence of Z alone writes three "00" sets and leaves the
  // last two at "-1".
  EXPECT_EQ(Sets(7), (std::vector<std::string>{"00", "00", "00", "-1", "-1"}));
  EXPECT_EQ(Sets(4), (std::vector<std::string>{"03", "04", "05", "-1", "-1"}));
  EXPECT_EQ(LireScore(d, ClePartie(F, 4)).PARTIEJOUEE, 1);
}

// Here the sheet's teams are pool teams 1 and 3, already in order, so no swap is asked for. WO is
// accepted in small letters and after a space. A21 holds a 5, yet each single ends with three "00"
// sets, because the forfeit prevails over typed scores.
TEST_F(ImportPoule, ThreeWoMakeTheTeamForfeit) {
  const auto p =
      Classeur({"M4=01750001", "V4=1", "A10=01758888", "J10=2", "M10=01750002", "V10=1", "M6=101", "M7=102",
                "M8=103", "M12=WO", "M13=wo", "M14= WO", "G24=A et B", "A21=5", "U21=1"});
  ASSERT_TRUE(ImporterPouleExcel(d, p, inverser, horsLigne));
  EXPECT_EQ(swaps, 0);
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 1)).FORFAIT, 1);
  for (int n : {1, 2, 3, 5, 6, 7}) {
    EXPECT_EQ(LireScore(d, ClePartie(F, n)).PARTIEJOUEE, 4) << n;
    EXPECT_EQ(Sets(n), (std::vector<std::string>{"00", "00", "00", "-1", "-1"})) << n;
  }
  EXPECT_EQ(LireScore(d, ClePartie(F, 4)).PARTIEJOUEE, 4);  // only team A's pair is known
}

// Three refusals in turn: a sheet with another name, a pool where just one of the two teams is
// found, and a swap that returns false.
TEST_F(ImportPoule, WrongWorkbooksChangeNothing) {
  const typeEquipe avant = LireEquipe(d, CleEquipe(F, 0));
  ASSERT_FALSE(ImporterPouleExcel(d, Classeur({"M4=01750001"}, "Autre"), inverser, horsLigne));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Le classeur ne contient pas de feuille \"Feuille de rencontre\".\rAbandon"));
  ASSERT_FALSE(ImporterPouleExcel(d, Classeur({"M4=01750001", "V4=1"}), inverser, horsLigne));
  EXPECT_EQ(c.messages.shown.back().text, cp("La feuille de rencontre ne correspond pas à ce fichier excel"));
  // a swap that does not happen stops the command at once
  const auto p = Classeur({"M4=01750002", "V4=1", "A10=01750001", "J10=1", "M6=201"});
  ASSERT_FALSE(ImporterPouleExcel(
      d, p,
      [this] {
        ++swaps;
        return false;
      },
      horsLigne));
  // One call means that the failed swap is not tried again.
  EXPECT_EQ(swaps, 1);
  EXPECT_TRUE(c.messages.Contient(
      cp("Les équipes de la feuille n'ont pas pu être placées dans l'ordre du fichier Excel.\rAbandon")));
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).NUMEROCLUB, avant.NUMEROCLUB);
  // M6 named player 201, so an empty name shows that the import stopped before writing players.
  EXPECT_EQ(LireJoueur(d, CleJoueur(F, 0, 0)).NOM, "");
}

}  // namespace
