// The referees of the club bases by grade: the licensees chosen, the workbook's records read back,
// the text lines of the refereeing window, and the binder left alone.
#include "refereeing/export_arbitres.h"

#include <gtest/gtest.h>

#include <map>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

struct Licencie {
  const char* nom;
  const char* arb;
  const char* ja;
};

// d refers into c, so c must stay declared before it: members are initialised in declaration
// order.
struct ExportArbitres : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;

  // Writes one club base file, where relatif may include a subfolder. Numbering restarts at 1 in
  // each file, so the first licensee is 751 in every base and the second 752; the tests below
  // expect these licences.
  void Base(const std::string& relatif, const std::string& club, const std::vector<Licencie>& v) {
    talvo::Table t = d.CDSjoueurs;
    t.EmptyDataSet();
    int n = 0;
    for (const Licencie& l : v) {
      typeJoueur j = JoueurVide();
      j.IDLICENCIE = ++n;
      j.NOM = l.nom;
      j.PRENOM = cp("Prénom");
      j.NUMEROLICENCE = "75" + std::to_string(n);
      j.CLUBCOURT = club;
      j.ARB = l.arb;
      j.JA = l.ja;
      EcrireJoueurBase(t, t.AppendRow(), j);
    }
    const fs::path p = DossierBasesClubs(d) / relatif;
    fs::create_directories(p.parent_path());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(t.SaveToFile(p).ok);
  }
  // Flags in the order the export expects: 0 to 5 for the referee grades, 6 to 10 for the JA
  // grades. A text found in neither list sets no flag and raises no error.
  static std::array<bool, talvo::kNombreGradesExport> Grades(const std::vector<const char*>& noms) {
    std::array<bool, talvo::kNombreGradesExport> g{};
    for (const char* n : noms) {
      for (size_t k = 0; k < 6; ++k)
        if (std::string(n) == talvo::kGradesArbitreExport[k]) g[k] = true;
      for (size_t k = 0; k < 5; ++k)
        if (std::string(n) == talvo::kGradesJAExport[k]) g[6 + k] = true;
    }
    return g;
  }
};

// The cells of a BIFF stream by (row, column); the stream must start and end as a worksheet does.
std::map<std::pair<int, int>, std::string> Cellules(const std::string& o) {
  // Little-endian 16-bit word: bytes 04 02 give 0x0204. The unsigned casts keep bytes of 0x80 and
  // above from turning negative.
  auto mot = [&](size_t p) {
    return static_cast<unsigned char>(o[p]) | static_cast<unsigned char>(o[p + 1]) << 8;
  };
  std::map<std::pair<int, int>, std::string> c;
  // The explicit length is needed because the literal holds zero bytes and would otherwise stop
  // after three. The first record is a 4-byte header and 8 bytes of data, so the next begins at
  // 12.
  EXPECT_EQ(o.substr(0, 12), std::string("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12));
  size_t p = 12;
  while (p + 4 <= o.size()) {
    const int numero = mot(p), longueur = mot(p + 2);
    // The end record must be empty and must close the stream; running out of bytes without meeting
    // it is a failure.
    if (numero == 0x000A) {
      EXPECT_EQ(longueur, 0);
      EXPECT_EQ(p + 4, o.size());
      return c;
    }
    // Each remaining record is a text cell: row, column, format and text length take 8 bytes, then
    // comes the text. For ARBJA the record length is 13 and the text length 5.
    EXPECT_EQ(numero, 0x0204);
    EXPECT_EQ(mot(p + 8), 0);  // format index
    EXPECT_EQ(mot(p + 10), longueur - 8);
    c[{mot(p + 4), mot(p + 6)}] = o.substr(p + 12, static_cast<size_t>(longueur - 8));
    p += 4 + static_cast<size_t>(longueur);
  }
  ADD_FAILURE() << "no end of file";
  return c;
}

TEST_F(ExportArbitres, GradesChosenByExactText) {
  // BLANC's grade has a trailing space and must not match "AR".
  Base("baseClub_A.cds", "CLUBA",
       {{"ARBJA", "AR", "JA2"}, {"JASEUL", "", "JA2"}, {"BLANC", "AR ", ""}, {"AUTRE", "AN", "JA1"}});
  Base("sous/baseClub_B.cds", "CLUBB", {{"ARBJA", "AR", "JA2"}});
  const std::vector<std::string> fichiers = talvo::FichiersExportArbitres(d);
  ASSERT_EQ(fichiers.size(), 2u);
  // Searched for rather than indexed, as the order of the files is not part of the check.
  EXPECT_NE(std::find(fichiers.begin(), fichiers.end(), "sous/baseClub_B.cds"), fichiers.end());
  const std::vector<std::string> lesDeux = {"baseClub_A.cds", "sous/baseClub_B.cds"};
  // A grade that was not asked for comes back empty: with JA2 alone, ARBJA loses its AR and reads
  // "ARBJA  JA2", with two spaces. The same licensee in both bases is listed twice.
  struct Cas {
    std::vector<const char*> grades;
    std::vector<std::string> attendu;  // NOM arb ja per row
  } cas[] = {
      {{}, {}},
      {{"AR", "JA2"}, {"ARBJA AR JA2", "JASEUL  JA2", "ARBJA AR JA2"}},
      {{"JA2"}, {"ARBJA  JA2", "JASEUL  JA2", "ARBJA  JA2"}},
      {{"AN"}, {"AUTRE AN "}},
  };
  for (const Cas& k : cas) {
    const auto v = talvo::ArbitresDesBasesClubs(d, lesDeux, Grades(k.grades));
    // Choosing no grade is a success with an empty list, distinct from a failed read.
    ASSERT_TRUE(v);
    std::vector<std::string> lu;
    for (const auto& a : *v) lu.push_back(a.nom + " " + a.arbitre + " " + a.ja);
    EXPECT_EQ(lu, k.attendu);
  }
  const auto v = talvo::ArbitresDesBasesClubs(d, {"sous/baseClub_B.cds"}, Grades({"AR"}));
  ASSERT_TRUE(v && v->size() == 1);
  // The base holds JA2 for this licensee, but only AR was asked for, so the JA field is blank.
  EXPECT_EQ(talvo::LigneArbitreBaseClub(v->front()), cp("ARBJA / Prénom / AR /  / 751 / CLUBB / "));
}

TEST_F(ExportArbitres, WorkbookReadBackAndBinderUntouched) {
  Base("baseClub_A.cds", "CLUBA", {{"ARBJA", "AR", "JA2"}, {"JASEUL", "", "JA3"}});
  d.CheminClasseur = (c.racine.path() / "mon.zvq").string();
  const fs::path xls = c.racine.path() / "TALVOexcel" / "arbitres.xls";
  // The name is given without extension; the export has to add ".xls".
  c.messages.RepondreFichier(c.racine.path() / "TALVOexcel" / "arbitres");
  ASSERT_TRUE(talvo::ExporterArbitresExcel(d, {"baseClub_A.cds"}, Grades({"AR", "JA2", "JA3"})));
  EXPECT_EQ(c.messages.fichiersDemandes.at(0).caption, cp(" Sauvegarde des résultats"));
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier arbitres.xls a été créé et sauvegardé"));
  EXPECT_EQ(d.CheminClasseur, (c.racine.path() / "mon.zvq").string());
  std::string o;
  ASSERT_TRUE(talvo::LireFichier(xls, o));
  const auto cellules = Cellules(o);
  const std::vector<std::vector<std::string>> attendu = {
      {"Nom", cp("Prénom"), "Licence", "Club", "Arbitre", "Juge arbitre"},
      {"ARBJA", cp("Prénom"), "751", "CLUBA", "AR", "JA2"},
      {"JASEUL", cp("Prénom"), "752", "CLUBA", "", "JA3"}};
  // Three rows of six. JASEUL's empty referee grade is written as a cell too; were it left out,
  // the at() below would throw.
  EXPECT_EQ(cellules.size(), 18u);
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 6; ++col)
      EXPECT_EQ(cellules.at({r, col}), attendu[size_t(r)][size_t(col)]) << r << "," << col;
  // the first licensee's name, byte for byte
  EXPECT_NE(o.find(std::string("\x04\x02\x0D\x00\x01\x00\x00\x00\x00\x00\x05\x00"
                               "ARBJA",
                               17)),
            std::string::npos);
}

TEST_F(ExportArbitres, RefusalsLeaveNoFile) {
  Base("baseClub_A.cds", "CLUBA", {{"ARBJA", "AR", ""}});
  EXPECT_FALSE(talvo::ExporterArbitresExcel(d, {}, Grades({"AR"})));
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun fichier n'est sélectionné.\r"));
  EXPECT_FALSE(talvo::LignesArbitresBasesClubs(d, {}, Grades({"AR"})));
  // An empty answer stands for a file dialog that was cancelled.
  c.messages.RepondreFichier(std::nullopt);
  EXPECT_FALSE(talvo::ExporterArbitresExcel(d, {"baseClub_A.cds"}, Grades({"AR"})));
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier ne peut pas être sauvegardé.\rAbandon"));
  // a file that is not a base stops everything: no workbook
  ASSERT_TRUE(talvo::EcrireFichierAtomique(DossierBasesClubs(d) / "faux.cds", "pas une base"));
  const fs::path xls = c.racine.path() / "TALVOexcel" / "x.xls";
  c.messages.RepondreFichier(xls);
  // The good base comes first, so the absence of x.xls shows that nothing is left behind when a
  // later file fails.
  EXPECT_FALSE(talvo::ExporterArbitresExcel(d, {"baseClub_A.cds", "faux.cds"}, Grades({"AR"})));
  EXPECT_FALSE(fs::exists(xls));
  EXPECT_NE(c.messages.shown.back().text.find("faux.cds"), std::string::npos);
}

}  // namespace
