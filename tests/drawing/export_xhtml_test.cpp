// The XHTML page of a sheet, validated against the XHTML 1.0 DTD offline.
#include "drawing/export_xhtml.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/feuille_courante.h"
#include "drawing/export_xml.h"
#include "export_commun.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

using namespace talvo;
using namespace talvo::test;
using namespace talvo::dessin;

namespace {

constexpr int F = 6;

// Builds a sheet in the tables, then keeps its last generated page in lignes. Compte, Position and
// RangeeJeu read that vector, so Generer or Valider has to run after each change of the sheet and
// before them.
class ExportXHTML : public ::testing::Test {
 protected:
  // The declaration order matters: d refers into c and b is built on d, so c must be constructed
  // first and destroyed last.
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  std::vector<std::string> lignes;

  void Feuille(int code, const std::string& recevant = "A", int manches = 3) {
    b.Feuille(F, code, recevant)
        .Joueurs(0)
        .Joueurs(1)
        .Doubles(0, "AB", "CD")
        .Doubles(1, "XY", "ZW")
        .Affecter();
    d.FeuilleCourante.MANCHESGAGNANTES = manches;
    // The number of winning sets is changed in memory, so it is stored again for the page to see
    // it.
    EnregistrerFeuille(d, F);
    for (int s = 0; s < 2; ++s) {
      typeEquipe e = LireEquipe(d, CleEquipe(F, s));
      // The club name holds markup, an ampersand and a letter outside ASCII, so each kind of
      // escaping is exercised on every sheet.
      e.CLUBCOURT = s == 0 ? cp("<b>& Œuvre") : "VISITEURS";
      EcrireEquipe(d, e, CleEquipe(F, s));
    }
  }
  std::string Generer() {
    // Emptied first so that the counts refer to a single page.
    lignes.clear();
    GenererFeuilleXHTML(d, F, lignes);
    return TextePageXHTML(lignes);
  }
  // xmllint's complaints about the page (empty: valid).
  std::string Valider() {
    const auto chemin = c.racine.path() / "feuille.html";
    EXPECT_TRUE(EnregistrerFeuilleXHTML(d, F, chemin));
    // The file is written separately, so the lines are generated again for checks that follow a
    // validation.
    Generer();
    // The validator may not use the network, so the DTD has to be found on the machine. Its error
    // output is captured too, and an empty string therefore means a valid page.
    return SortieCommande("xmllint --noout --nonet --valid '" + chemin.string() + "'");
  }
  int Compte(const std::string& ligne) const {
    return static_cast<int>(std::count(lignes.begin(), lignes.end(), ligne));
  }
  // Gives the number of lines when nothing is found, so a missing line compares as being after all
  // the others.
  size_t Position(const std::string& ligne, size_t apres = 0) const {
    auto it =
        std::find(lignes.begin() + static_cast<long>(std::min(apres, lignes.size())), lignes.end(), ligne);
    return static_cast<size_t>(it - lignes.begin());
  }
  // Lines of game row n (1-based) of the only games table: from its "<tr>".
  std::vector<std::string> RangeeJeu(int n, int colonnes) const {
    // Starts from the "Pts" heading so that table rows above the games are not counted. The slice
    // holds the set columns, then player A, the two points and player X: with 5 columns these are
    // indexes 5, 6, 7 and 8. Row n must exist.
    size_t i = Position("<td colspan=\"2\" align=\"center\">Pts</td>");
    for (int k = 0; k < n; ++k) i = Position("<tr>", i + 1);
    return {lignes.begin() + static_cast<long>(i) + 1,
            lignes.begin() + static_cast<long>(i) + 1 + colonnes + 4};
  }
};

TEST_F(ExportXHTML, GeneralPageIsValidXhtmlWithEscapedValues) {
  for (int manches : {3, 4}) {
    Feuille(4018, "A", manches);
    EXPECT_EQ(Valider(), "") << manches;
    // Winning 3 sets takes at most 2 x 3 - 1 = 5 sets, and winning 4 takes 7. The column numbered
    // one higher must be absent.
    const int c = manches > 3 ? 7 : 5;
    EXPECT_EQ(Compte("<td align=\"center\">" + std::to_string(c) + "</td>"), 1);
    EXPECT_EQ(Compte("<td align=\"center\">" + std::to_string(c + 1) + "</td>"), 0);
    EXPECT_EQ(Compte("        <td>&nbsp;</td>"), c);
  }
  const std::string page = Generer();
  EXPECT_NE(page.find("&lt;b&gt;&amp; &#338;uvre  1&nbsp;&nbsp;re&ccedil;oit&nbsp;&nbsp;&nbsp;VISITEURS  1"),
            std::string::npos);
  // The tag inside the club name must never reach the page as a tag.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("<td>Journee "), std::string::npos);
  // The page is pure ASCII, as other characters become entities. The cast is needed where char is
  // signed, since accented bytes would then be negative and pass.
  EXPECT_TRUE(
      std::all_of(page.begin(), page.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
  EXPECT_EQ(lignes[0],
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
  EXPECT_EQ(lignes.back(), "</html>");
}

TEST_F(ExportXHTML, ReceivingTeamRankMarksAndWinnerClasses) {
  Feuille(4018, "X");
  typeJoueur j = JoueurExemple(F, 0, 1);
  // A rank is shown when there is a real place: N with 12 gives "(N12)", while a place of "0"
  // leaves the points alone.
  j.ECHELON = "N";
  j.PLACE = "12";
  b.Joueur(0, 1, j);
  typeJoueur j2 = JoueurExemple(F, 0, 2);
  j2.PLACE = "0";
  b.Joueur(0, 2, j2);
  const int dbl = PartieDouble(4018, 1);
  b.Score(1, {"5", "6", "7"}, 0, 1, PARTIE_FORFAIT_X).Score(dbl, {"5", "6", "-7", "8"}, 3, 1);
  EXPECT_EQ(Valider(), "");
  EXPECT_EQ(
      Compte("<td colspan=\"4\" align=\"center\">VISITEURS  1&nbsp;&nbsp;re&ccedil;oit&nbsp;&nbsp;&nbsp;"
             "&lt;b&gt;&amp; &#338;uvre  1</td>"),
      1);
  EXPECT_EQ(Compte("<div class=\"clsmt\">" + j.POINTSCLASSEMENTS + " (N12)</div>"), 1);
  EXPECT_EQ(Compte("<div class=\"clsmt\">" + j2.POINTSCLASSEMENTS + "</div>"), 1);

  const typePartie p1 = LirePartie(d, ClePartie(F, 1));
  const typeJoueur a1 = LireJoueur(d, p1.IDJOUEURA), x1 = LireJoueur(d, p1.IDJOUEURX);
  const auto r1 = RangeeJeu(1, 5);
  EXPECT_EQ(r1[5], "<td>" + a1.NOM + " " + a1.PRENOM + "</td>");
  // The winner's cell is marked "perf" if his points are lower than his opponent's, otherwise
  // "gras". X has the point here, so the class goes to X even with the "(F)" mark.
  const bool mieuxClasse = std::stoi(x1.POINTSCLASSEMENTS) < std::stoi(a1.POINTSCLASSEMENTS);
  EXPECT_EQ(r1[8], std::string(mieuxClasse ? "<td class=\"perf\">" : "<td class=\"gras\">") + "(F)  " +
                       x1.NOM + " " + x1.PRENOM + "</td>");
  const auto rd = RangeeJeu(dbl, 5);
  // Four sets were played, so the fourth cell holds 8 and the fifth is blank.
  EXPECT_EQ(rd[0] + rd[3] + rd[4],
            "<td align=\"center\">5</td><td align=\"center\">8</td><td align=\"center\">&nbsp;</td>");
  EXPECT_EQ(rd[5].rfind("<td class=\"gras\">", 0), 0u) << rd[5];
  EXPECT_NE(rd[5].find(" / "), std::string::npos);
  EXPECT_EQ(rd[6] + rd[7], "<td align=\"center\">3</td><td align=\"center\">1</td>");
  EXPECT_EQ(rd[8].rfind("<td>", 0), 0u) << rd[8];
}

TEST_F(ExportXHTML, UncountedGameShowsARedStar) {
  Feuille(4018);
  d.FeuilleCourante.SCOREACQUIS = 1;
  // The score counts as settled after game 5. Game 6 gets a star in both points cells, while game
  // 7, forfeited by both sides, gets none.
  d.FeuilleCourante.PARTIESCOREACQUIS = 5;
  EnregistrerFeuille(d, F);
  b.Score(5, {"5", "6", "7"}, 1, 0)
      .Score(6, {"5", "6", "7"}, 1, 0)
      .Score(7, {"-1"}, 0, 0, PARTIE_FORFAIT_DEUX);
  Generer();
  const std::string etoile = "<td class=\"rouge\" align=\"center\">*</td>";
  EXPECT_NE(RangeeJeu(5, 5)[6], etoile);
  EXPECT_EQ(RangeeJeu(6, 5)[6], etoile);
  EXPECT_EQ(RangeeJeu(6, 5)[7], etoile);
  EXPECT_NE(RangeeJeu(7, 5)[6], etoile);
}

TEST_F(ExportXHTML, SectionPagesOfThreeByThree) {
  Feuille(8009);
  b.Score(10, {"5", "6", "7"}, 1, 0, PARTIE_FORFAIT_A);  // row 1 of section 2
  EXPECT_EQ(Valider(), "");
  EXPECT_EQ(Compte("<table class=\"table_equipes\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"), 3);
  EXPECT_EQ(Compte("<table class=\"table_matchs\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"), 3);
  EXPECT_EQ(Compte("      <tr class=\"perf\">"), 1);
  EXPECT_EQ(Compte("      <tr class=\"jaune\">"), 3);
  // What remains is 3 sections of 9 games each.
  EXPECT_EQ(Compte("<tr>") - 3 - 3 * 3, 27);  // less the match table rows and the team rows
  const size_t perf = Position("      <tr class=\"perf\">");
  size_t dernierJaune = 0;
  for (size_t i = 0; i < lignes.size(); ++i)
    if (lignes[i] == "      <tr class=\"jaune\">") dernierJaune = i;
  // The match total must come after the totals of all the sections.
  EXPECT_LT(dernierJaune, perf);
  // unplayed sections total 0 and 0, section 2 totals its one game 1 to 0, the match totals are 0
  EXPECT_EQ(Compte("        <td align=\"center\">0</td>"), 2 + 1 + 2 + 2);
  EXPECT_EQ(Compte("        <td align=\"center\">1</td>"), 1);
  const std::string page = Generer();
  // The forfeit mark must appear once before the name, not be added twice.
  EXPECT_EQ(page.find("(F)  (F)"), std::string::npos);
  EXPECT_NE(page.find("(F)  NOMA"), std::string::npos);
}

TEST_F(ExportXHTML, FileNamesStayInTheirFolders) {
  // A name that climbs out of the folder gives no path. The name ".." is accepted, and the checks
  // on the parent folder below prove that it still lands inside.
  struct Cas {
    const char* nom;
    bool dedans;
  } cas[] = {{"Feuille 3", true}, {"a/../../b", false}, {"..", true}, {"x:y*z", true}};
  for (const Cas& k : cas) {
    const auto html = CheminFeuilleXHTML(d, k.nom);
    const auto xml = CheminFeuilleXML(d, k.nom);
    EXPECT_EQ(html.has_value(), k.dedans) << k.nom;
    EXPECT_EQ(xml.has_value(), k.dedans) << k.nom;
    if (!html || !xml) continue;
    EXPECT_EQ(html->parent_path(), c.racine.path() / "TALVOhtml");
    EXPECT_EQ(xml->parent_path(), c.racine.path() / "TALVOxml");
    EXPECT_EQ(html->extension(), ".html");
    EXPECT_EQ(xml->extension(), ".xml");
  }
}

}  // namespace
