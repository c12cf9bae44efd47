/*
 * Exercises the INI file class on a deliberately untidy file: lookups, number parsing, listings,
 * then edits and deletions. Reads fall back to the caller's default when the key is absent or the
 * number is malformed. Writes must change only the line concerned, which is checked by comparing
 * the raw file, and names or values that would alter the structure of the file are refused.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/atomic_file.h"
#include "support/temp_root.h"

using namespace talvo;

namespace {

// The header "[sans fin" is never closed, so the "Nombre=1" below it still belongs to General. The
// line "nb=3" ends with LF alone, and a second "[general]" repeats an earlier name in another
// case. The tests rely on each of these oddities.
const char* const kFichier =
    "; réglages\r\n"
    "hors=section\r\n"
    "[General]\r\n"
    "Nom = Club de Tours \r\n"
    "Guillemets=\"  entre  \"\r\n"
    "Simple='x'\r\n"
    "Boiteux=\"x\r\n"
    "Vide=\r\n"
    "Nombre=42\r\n"
    "Negatif= -7\r\n"
    "Hexa=$1F\r\n"
    "HexaC=0x10\r\n"
    "Texte=12abc\r\n"
    "Enorme=99999999999\r\n"
    "Min=-2147483648\r\n"
    "Max=2147483648\r\n"
    "Vrai=1\r\n"
    "Faux=0\r\n"
    "Deux=2\r\n"
    "ligne sans egal\r\n"
    "=valeur sans cle\r\n"
    "[sans fin\r\n"
    "Nombre=1\r\n"
    "\r\n"
    "  [ Ecrans ]  \r\n"
    "nb=3\n"
    "[general]\r\n"
    "Cache=oui\r\n";

// ini is built from root, so root must be declared first. The file is written afterwards in SetUp,
// so IniFile has to read it when asked and not when constructed.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(EcrireFichierAtomique(root / "TALVO.kcfg", kFichier)); }
  std::string Contenu() {
    std::string s;
    EXPECT_TRUE(LireFichier(root / "TALVO.kcfg", s));
    return s;
  }
  test::TempRoot root;
  IniFile ini{root / "TALVO.kcfg"};
};

}  // namespace

TEST_F(IniTest, ReadsStringsAsWindowsProfilesDo) {
  struct Cas {
    const char* section;
    const char* cle;
    const char* attendu;
  };
  // Names match without regard to case or outer blanks. One matching pair of quotes is removed and
  // the blanks inside it are kept, while a lone quote stays. An empty value is a value and does
  // not give the default; a line without "=" holds no key.
  const Cas cas[] = {
      {"General", "Nom", "Club de Tours"},
      {"GENERAL", "nom", "Club de Tours"},
      {" general ", " NOM ", "Club de Tours"},
      {"General", "Guillemets", "  entre  "},
      {"General", "Simple", "x"},
      {"General", "Boiteux", "\"x"},
      {"General", "Vide", ""},
      {"General", "ligne sans egal", "def"},
      {"General", "", "def"},
      {"General", "hors", "def"},
      {"General", "Cache", "def"},  // only the first section of a name counts
      {"Ecrans", "NB", "3"},
      {"Absente", "Nom", "def"},
      {"sans fin", "Nombre", "def"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ini.ReadString(c.section, c.cle, "def"), c.attendu) << c.section << "/" << c.cle;
  // A file that does not exist reads like an empty one.
  EXPECT_EQ(IniFile(root / "absent.kcfg").ReadString("General", "Nom", "def"), "def");
}

TEST_F(IniTest, IntegersAndBooleans) {
  struct Cas {
    const char* cle;
    int attendu;
  };
  // The whole value must be a decimal number that fits an int, otherwise the default -1 comes
  // back. Hexadecimal forms and "12abc" fail, -2147483648 just fits and 2147483648 is one too
  // many.
  const Cas cas[] = {{"Nombre", 42}, {"Negatif", -7},  {"Hexa", -1}, {"HexaC", -1},
                     {"Texte", -1},  {"Enorme", -1},   {"Vide", -1}, {"Absent", -1},
                     {"Nom", -1},    {"Min", INT_MIN}, {"Max", -1}};
  for (const auto& c : cas) EXPECT_EQ(ini.ReadInteger("general", c.cle, -1), c.attendu) << c.cle;

  EXPECT_TRUE(ini.ReadBool("General", "Vrai", false));
  EXPECT_FALSE(ini.ReadBool("General", "Faux", true));
  // Numbers other than 0 count as true; a value that is not a number gives the default, as the two
  // reads of "Nom" show.
  EXPECT_TRUE(ini.ReadBool("General", "Deux", false));
  EXPECT_TRUE(ini.ReadBool("General", "Nom", true));
  EXPECT_FALSE(ini.ReadBool("General", "Nom", false));
  EXPECT_TRUE(ini.ReadBool("General", "Absent", true));
}

TEST_F(IniTest, ListsSectionsAndKeys) {
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "Ecrans"}));
  EXPECT_EQ(ini.ReadSection("ecrans"), std::vector<std::string>{"nb"});
  const auto cles = ini.ReadSection("General");
  // The line without "=" and the one without a key are not listed either.
  ASSERT_EQ(cles.size(), 16u);  // the "Nombre" after the broken header is the same key
  EXPECT_EQ(cles.front(), "Nom");
  EXPECT_EQ(cles.back(), "Deux");
  EXPECT_TRUE(ini.SectionExists("GENERAL"));
  EXPECT_FALSE(ini.SectionExists("sans fin"));
  EXPECT_TRUE(ini.ValueExists("General", "vide"));
  EXPECT_FALSE(ini.ValueExists("General", "hors"));
  EXPECT_TRUE(IniFile(root / "absent.kcfg").ReadSections().empty());
}

TEST_F(IniTest, WritingOneKeyKeepsEverythingElse) {
  const std::string avant = Contenu();
  ASSERT_TRUE(ini.WriteString("GENERAL", "nombre", "43"));
  std::string attendu = avant;
  // The expected text is made from the original by two replacements, so any other changed byte
  // makes the comparison fail.
  attendu.replace(attendu.find("Nombre=42"), 9, "Nombre=43");
  attendu.replace(attendu.find("nb=3\n"), 5, "nb=3\r\n");  // written lines end with CR LF
  EXPECT_EQ(Contenu(), attendu);  // the key keeps its spelling, comments and garbage stay

  ASSERT_TRUE(ini.WriteInteger("Ecrans", "Largeur", 1920));
  // A new key goes to the end of its own section, ahead of the next header.
  EXPECT_NE(Contenu().find("nb=3\r\nLargeur=1920\r\n[general]"), std::string::npos);
  ASSERT_TRUE(ini.WriteBool("General", "Nouveau", true));
  // The blank line before the next header is not part of the section's content: the new key is
  // placed above it.
  EXPECT_NE(Contenu().find("Nombre=1\r\nNouveau=1\r\n\r\n  [ Ecrans ]"), std::string::npos);
  ASSERT_TRUE(ini.WriteString("Compteurs", "Feuille", "7"));
  // A missing section is added at the end after a blank line. The 28 characters are 4 for the line
  // ends, 13 for the header line and 11 for the key line.
  EXPECT_EQ(Contenu().substr(Contenu().size() - 28), "\r\n\r\n[Compteurs]\r\nFeuille=7\r\n");
  EXPECT_EQ(ini.ReadInteger("compteurs", "feuille", 0), 7);
  EXPECT_EQ(ini.ReadString("General", "Nom", ""), "Club de Tours");
  EXPECT_EQ(ini.ReadInteger("General", "Nombre", 0), 43);
}

TEST_F(IniTest, DeletesKeysAndSections) {
  ASSERT_TRUE(ini.DeleteKey("general", "NOM"));
  EXPECT_FALSE(ini.ValueExists("General", "Nom"));
  EXPECT_EQ(ini.ReadInteger("General", "Nombre", 0), 42);
  // Deleting something that is not there counts as success, for a key here and for a section
  // below.
  ASSERT_TRUE(ini.DeleteKey("General", "absente"));
  ASSERT_TRUE(ini.EraseSection("GENERAL"));
  // the first "General" is gone, the second one now answers
  EXPECT_EQ(ini.ReadString("General", "Cache", ""), "oui");
  EXPECT_EQ(ini.ReadInteger("Ecrans", "nb", 0), 3);
  // The comment above the first header belongs to no section, so erasing General leaves it. The
  // search stops before the accented letter.
  EXPECT_NE(Contenu().find("; r"), std::string::npos);
  ASSERT_TRUE(ini.EraseSection("absente"));
}

TEST(Ini, CreatesTheFileAndRefusesWhatWouldBreakIt) {
  test::TempRoot root;
  IniFile ini(root / "compteurs.kcfg");
  ASSERT_TRUE(ini.WriteInteger("Compteurs", "IDfeuille", 1));
  std::string s;
  ASSERT_TRUE(LireFichier(root / "compteurs.kcfg", s));
  EXPECT_EQ(s, "[Compteurs]\r\nIDfeuille=1\r\n");

  // A "]" or line break would end the header early, "=" would move the split between key and
  // value, and a leading "[" or ";" would turn the key into a header or comment. A line break in
  // the value could start a section of its own.
  const struct {
    const char* section;
    std::string cle;
    std::string valeur;
  } refus[] = {
      {"", "k", "v"},
      {"a]b", "k", "v"},
      {"a\nb", "k", "v"},
      {"S", "", "v"},
      {"S", "a=b", "v"},
      {"S", "[x", "v"},
      {"S", ";c", "v"},
      {"S", "k", "v\r\n[Compteurs]"},
      {"S", "k", std::string("a\0b", 3)},
  };
  for (const auto& r : refus) EXPECT_FALSE(ini.WriteString(r.section, r.cle, r.valeur)) << r.section << r.cle;
  // None of the refused writes may have touched the file.
  ASSERT_TRUE(LireFichier(root / "compteurs.kcfg", s));
  EXPECT_EQ(s, "[Compteurs]\r\nIDfeuille=1\r\n");

  // The parent folder is missing; the write reports failure and does not create it.
  IniFile perdu(root / "absent" / "x.kcfg");
  EXPECT_FALSE(perdu.WriteString("S", "k", "v"));
}
