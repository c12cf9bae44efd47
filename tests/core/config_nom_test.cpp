// Default export name of the current sheet, with and without a file-name pattern.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Sets a sheet with known values, two teams and a fixed clock, so that each expected name can be
// read off SetUp. Motif writes a pattern file and Nom asks for the name it produces. A test that
// never calls Motif has no pattern file.
class ConfigNom : public ::testing::Test {
 protected:
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  talvo::HorlogeTest horloge;
  talvo::SerieAleatoire hasard{1};
  TDATA d{racine.path(), messages, horloge, hasard};

  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(racine.path() / "TALVOconfig");
    horloge.now = 45366.75;  // 15/03/2024 18:00:00
    typeFeuille& f = d.FeuilleCourante;
    f.IDFEUILLE = 1;
    f.PHASE = "2";
    f.NUMEROJOURNEE = "5";
    f.DATERENCONTRE = "15/03/2024";
    f.LETTRECLUBRECEVANT = "A";
    f.DIVISIONRENCONTRE = "R1";
    f.POULERENCONTRE = "B";
    f.tour = 3;
    f.GENREFEUILLE = 100;
    for (int c : {0, 1}) {
      typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(c)];
      e.NUMEROCLUB = c == 0 ? "08950001" : "08950002";
      e.NUMEROEQUIPE = c + 1;
      e.CLUBCOURT = c == 0 ? "St. Leu" : "Anvers";
    }
  }
  // The pattern file; nombre: NBITEMS (items beyond ten have no column)
  void Motif(std::vector<int> codes, int nombre = -1) {
    talvo::Table t = talvo::SqueletteDe(d.CDScfgFichiers);
    const int r = t.AppendRow();
    for (size_t k = 0; k < codes.size() && k < 10; ++k)
      t.Set(r, std::to_string(k + 1), talvo::Value(int32_t{codes[k]}));
    t.Set(r, "NBITEMS", talvo::Value(int32_t{nombre < 0 ? static_cast<int>(codes.size()) : nombre}));
    ASSERT_TRUE(talvo::EnregistrerFichierConfig(d, t, "nomsFichiers.kcfg"));
  }
  std::string Nom() {
    // The starting text shows up in the result if the call leaves the name untouched.
    std::string n = "avant";
    NomClasseurParDefaut(d, n);
    return n;
  }
};

TEST_F(ConfigNom, FixedPatternWithoutFile) {
  struct Cas {
    const char* date;
    const char* attendu;
  };
  // The date is turned round as text: an empty one leaves 0_0, and in 5/3/2024 the month is padded
  // to 03 but the day stays 5.
  for (const Cas& c : {Cas{"15/03/2024", "classeur_2024_03_15_PH2_J5"}, Cas{"", "classeur_0_0_PH2_J5"},
                       Cas{"5/3/2024", "classeur_2024_03_5_PH2_J5"}}) {
    d.FeuilleCourante.DATERENCONTRE = c.date;
    EXPECT_EQ(Nom(), c.attendu) << c.date;
  }
}

TEST_F(ConfigNom, PatternItems) {
  struct Cas {
    std::vector<int> codes;
    int genre;
    const char* recevant;
    const char* attendu;
  };
  // Code 3 gives PROA or PROB for genres 6500 and 6501, and the division otherwise. Codes 5 and 7
  // swap the clubs when the receiving letter is not A. Code -1 adds an empty item, so only its
  // separators remain: four shrink to one and eight to two, as two halvings would give. The dot
  // and space of "St. Leu" end up as one "_".
  const Cas cas[] = {
      {{0, 1, 3, 4}, 6501, "A", "PH2_J5_PROB_B"},
      {{3}, 6500, "A", "PROA"},
      {{3, 2}, 100, "A", "R1_T3"},
      {{5, 12, 7}, 100, "A", "08950001_vs_08950002"},
      {{5, 12, 7}, 100, "X", "08950002_vs_08950001"},
      {{6, 12, 8}, 100, "A", "St_Leu_1_vs_Anvers_2"},
      {{11, 10, 9}, 100, "A", "2024_03_15"},
      {{13}, 100, "A", "15_03_2024_18_00_00"},
      {{0, -1, -1, -1, 1}, 100, "A", "PH2_J5"},                   // a run of four "_" becomes one
      {{0, -1, -1, -1, -1, -1, -1, -1, 1}, 100, "A", "PH2__J5"},  // eight become two
      {{0, 99, 1, -1, -1}, 100, "A", "PH2_J5"},                   // unknown codes add nothing, final "_" go
  };
  for (const Cas& c : cas) {
    d.FeuilleCourante.GENREFEUILLE = c.genre;
    d.FeuilleCourante.LETTRECLUBRECEVANT = c.recevant;
    Motif(c.codes);
    EXPECT_EQ(Nom(), c.attendu) << c.attendu;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConfigNom, ItemCountBeyondTheColumnsAndEmptyPatterns) {
  // The count claims 25 items where the table has ten columns; those past the tenth must add
  // nothing and cause no failure.
  Motif({0, 1, -1, -1, -1, -1, -1, -1, -1, -1}, 25);
  EXPECT_EQ(Nom(), "PH2_J5");
  Motif({0, 1}, 0);  // a pattern that names nothing: the fixed name
  EXPECT_EQ(Nom(), "classeur_2024_03_15_PH2_J5");
  // A pattern file without a row is valid: it gives the fixed name and no message, whereas the
  // damaged one below gives the same name and a message.
  talvo::Table vide = talvo::SqueletteDe(d.CDScfgFichiers);
  ASSERT_TRUE(talvo::EnregistrerFichierConfig(d, vide, "nomsFichiers.kcfg"));
  EXPECT_EQ(Nom(), "classeur_2024_03_15_PH2_J5");
  EXPECT_TRUE(messages.shown.empty());

  ASSERT_TRUE(talvo::EcrireFichierAtomique(racine.path() / "TALVOconfig" / "nomsFichiers.kcfg", "??"));
  EXPECT_EQ(Nom(), "classeur_2024_03_15_PH2_J5");
  EXPECT_TRUE(messages.Contient("nomsFichiers.kcfg est illisible"));
}

}  // namespace
