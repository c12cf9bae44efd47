/*
 * Exercises the settings file through its defaults, its round trip and its bytes on disk. Each
 * test gets its own temporary root, and the tests that need a file first create the TALVOconfig
 * directory there, then fill it through Ecrire or with raw text. Values come back through the
 * reader that matches the key's genre: LireTexte, LireBooleen or LireEntier. Two tests walk
 * ToutesLesClesReglages, so a key added to that list is covered without new test code.
 */
#include "core/reglages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using namespace talvo;

namespace {

std::string Octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A value other than the key's default, of its type.
std::string Autre(const CleReglage& c) {
  // For the two numeric genres the text must parse as an integer, because the round-trip test
  // passes it to std::stoi before writing. An integer key whose default is "1" gets "7"; one whose
  // default is "7" gets "8".
  switch (c.genre) {
    case GenreReglage::Entier:
      return c.defaut == "7" ? "8" : "7";
    case GenreReglage::Booleen:
      return c.defaut == "1" ? "0" : "1";
    case GenreReglage::Texte:
      break;
  }
  // The section and key make the value differ from key to key, so a value stored under the wrong
  // key is noticed; the é also takes the text through the code page.
  return cp("Valeur é ") + c.section + "/" + c.cle;
}

}  // namespace

TEST(Reglages, FichierAbsentDonneLesDefautsDeChaqueCle) {
  test::TempRoot root;
  const FichierReglages f(root.path());
  struct Cas {
    CleReglage cle;
    std::string attendu;
  };
  const Cas cas[] = {{kEcranDepart, "1"},
                     {kMode, "0"},
                     {kValidationDate, "0"},
                     {kTailleBoutons, "1"},
                     {kDoubleSauvegarde, ""},
                     {kEchelleImprimante, "100"},
                     {kJourTour, "0"},
                     {kLibelleOnglets, "2"},
                     {kNbLignesMessagerie, "0"},
                     {CleExpedition(3), "1"},
                     {CleNbExemplaires(33), "1"},
                     {CleOrganisme(1, "D"), ""},
                     {CleOrganisme(2, "Z"), "0"},
                     {CleChrono("RGmotif", 4), "-1"},
                     {CleChrono("RGtaille", 2), "2"},
                     {CleChrono("RGrepetiteur", 1), "1"}};
  for (const Cas& c : cas) EXPECT_EQ(c.cle.defaut, c.attendu) << c.cle.section << "/" << c.cle.cle;
  EXPECT_EQ(CleOrganisme(3, "L").section + "/" + CleOrganisme(3, "L").cle, "ORGA3/L");
  std::set<std::string> vues;
  for (const CleReglage& c : ToutesLesClesReglages()) {
    SCOPED_TRACE(c.section + "/" + c.cle);
    EXPECT_TRUE(vues.insert(c.section + "/" + c.cle).second) << "listed twice";
    if (c.genre == GenreReglage::Texte)
      EXPECT_EQ(f.LireTexte(c), c.defaut);
    else if (c.genre == GenreReglage::Booleen)
      EXPECT_EQ(f.LireBooleen(c), c.defaut == "1");
    else
      EXPECT_EQ(std::to_string(f.LireEntier(c)), c.defaut);
  }
  // The sum is 94 keys; adding a key to the list means changing a term here as well.
  EXPECT_EQ(vues.size(), 9u + 6 + 3 + 9 + 33 + 2 + 32);
  // Reading defaults must not create the file as a side effect.
  EXPECT_FALSE(fs::exists(CheminReglages(root.path())));
}

TEST(Reglages, ChaqueCleRelueTelleQuEcriteSansToucherLesAutres) {
  test::TempRoot root;
  fs::create_directories(root / "TALVOconfig");
  FichierReglages f(root.path());
  // The whole list is written before anything is read back, so a write that damages another key
  // shows up in the second loop.
  for (const CleReglage& c : ToutesLesClesReglages()) {
    if (c.genre == GenreReglage::Texte)
      ASSERT_TRUE(f.Ecrire(c, Autre(c)));
    else
      ASSERT_TRUE(f.Ecrire(c, std::stoi(Autre(c))));
  }
  const FichierReglages relu(root.path());
  for (const CleReglage& c : ToutesLesClesReglages()) {
    SCOPED_TRACE(c.section + "/" + c.cle);
    if (c.genre == GenreReglage::Texte)
      EXPECT_EQ(relu.LireTexte(c), Autre(c));
    else if (c.genre == GenreReglage::Booleen)
      EXPECT_EQ(relu.LireBooleen(c), Autre(c) == "1");
    else
      EXPECT_EQ(std::to_string(relu.LireEntier(c)), Autre(c));
  }
}

TEST(Reglages, FichierEnPageDeCode1252AvecFinsDeLigneCRLF) {
  test::TempRoot root;
  fs::create_directories(root / "TALVOconfig");
  FichierReglages f(root.path());
  ASSERT_TRUE(f.Ecrire(kDoubleSauvegarde, cp("/média/clé/")));
  ASSERT_TRUE(f.Ecrire(kEcranDepart, 2));
  const std::string o = Octets(CheminReglages(root.path()));
  // The literal is cut after \xE9 because a hex escape swallows the hex digits that follow it, and
  // the d of "dia" is one.
  EXPECT_NE(o.find("dossier=/m\xE9"
                   "dia/cl\xE9/\r\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("[ECRAN_DEPART]\r\nnroEcran=2\r\n"), std::string::npos) << o;
  for (size_t i = 0; i < o.size(); ++i) {
    if (o[i] == '\n') {
      EXPECT_TRUE(i > 0 && o[i - 1] == '\r') << "bare LF at " << i;
    }
  }
}

TEST(Reglages, ValeurNonNumeriqueEtBooleens) {
  test::TempRoot root;
  fs::create_directories(root / "TALVOconfig");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the reader below opens the path.
  std::ofstream(CheminReglages(root.path()), std::ios::binary)
      << "[ECRAN_DEPART]\r\nnroEcran=abc\r\n[EXPEDITION_RESULTATS]\r\n3=0\r\n2=5\r\n[ECHELLE_IMPRIMANTE]\r\n"
         "echelle=95\r\n[MOTIF]\r\nmotif2=temps mort\r\n";
  const FichierReglages f(root.path());
  EXPECT_EQ(f.LireEntier(kEcranDepart), 1);
  // Key 3 holds 0 and gives false, key 2 holds 5 and gives true; the other four are not in the
  // file and fall back to the default "1".
  const bool attendu[] = {true, true, false, true, true, true};  // any non-zero integer is true
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(f.LireBooleen(CleExpedition(n)), attendu[n - 1]) << n;
  Reglages r;
  LireReglagesDemarrage(f, r);
  EXPECT_EQ(r.EchelleImprimante, 95);
  EXPECT_EQ(r.TailleBoutons, 1);
  // The file numbers the motifs from 1 and the array from 0, so motif2 lands at index 1.
  EXPECT_EQ(r.MotifsChronos[1], "temps mort");
  EXPECT_EQ(r.MotifsChronos[0], "");
}
