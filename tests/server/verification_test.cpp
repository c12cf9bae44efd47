// The read-back of a match and of its pool from the stand-in server, the grid's BIFF bytes and the
// XML export's text.
#include "server/verification.h"

#include <gtest/gtest.h>

#include "core/tdata.h"
#include "support/client_central.h"

using talvo::cp;
using talvo::test::ClientCentral;

namespace {

// SetUp registers this path twice: plain for the list of matches, and with "#action=classement"
// added for the ranking of the pool.
const std::string kListe = "/mobile/pxml/xml_result_equ.php";
const std::string kRencontre = "/mobile/pxml/xml_chp_renc.php";

// The sheet points at match 777, tour 3, team 5001, in division 41 and pool 612. Each test that
// needs a failing case changes one of these fields and leaves the server's replies as they are.
struct Relecture : ClientCentral {
  talvo::Verification v;
  void SetUp() override {
    ClientCentral::SetUp();
    typeFeuille& f = c.d.FeuilleCourante;
    f.IDdivision = 41;
    f.IDpoule = "612";
    f.IDrencontre = 777;
    f.tour = 3;
    f.IDequipe1 = 5001;
    // Two matches of the same team, so that a lookup has to choose: tour 2 is renc_id 776, tour 3
    // is 777. The blank after 777 is deliberate, since GrilleDeLaRencontre checks that it is sent
    // back as "_".
    serveur.Repondre(
        kListe,
        "<liste><r><libelle>Poule A tour n 2 du 1/11/2025</libelle><lien>renc_id=776&equip_id1=5001&"
        "equip_id2=5002</lien></r><r><libelle>Poule A tour n 3 du 8/11/2025</libelle><lien>renc_id=777 "
        "&equip_id1=5001&equip_id2=5003</lien></r></liste>");
    serveur.Repondre(kListe + "#action=classement",
                     "<classement><e><clt>1</clt><equipe>PPC 1</equipe><joue>3</joue><pts>9</pts></e>"
                     "<e><clt>2</clt><equipe>ASL 2</equipe><joue>3</joue><pts>7</pts></e></classement>");
    // The irregular parts matter: a "-" for a score, an element of another name, and a player that
    // comes after a game and has no detail of its own.
    serveur.Repondre(
        kRencontre,
        "<rencontre><resultat><equa>PPC 1</equa><resa>8</resa><resb>6</resb><equb>ASL 2</equb></resultat>"
        "<joueur><xja>DUPONT</xja><xca>12</xca><xcb>9</xcb><xjb>MARTIN</xjb></joueur>"
        "<partie><ja>DUPONT</ja><scorea>-</scorea><scoreb>1</scoreb><jb>MARTIN</jb><detail>-8 -9 -7</"
        "detail></partie><autre/><joueur><xja>A</xja><xca>1</xca><xcb>2</xcb><xjb>B</xjb></joueur>"
        "</rencontre>");
  }
};

}  // namespace

TEST_F(Relecture, GrilleDeLaRencontre) {
  ASSERT_TRUE(talvo::VoirResultatsRencontre(c.d, *client, v));
  EXPECT_EQ(v.mode, "R");
  // After an empty first row, each element of the reply gives one row, with T, J or P in the fifth
  // column. The "-" of scorea is expected as "0". The detail "-8 -9 -7" stays in the last column
  // of the rows after its game, so the row of <autre/> and that of player A show it too.
  const talvo::GrilleTextes attendu = {
      {"", "", "", "", "", ""},
      {"PPC 1", "8", "6", "ASL 2", "T", ""},
      {"DUPONT", "12", "9", "MARTIN", "J", ""},
      {"DUPONT", "0", "1", "MARTIN", "P", "-8 -9 -7"},
      {"", "", "", "", "", "-8 -9 -7"},
      {"A", "1", "2", "B", "J", "-8 -9 -7"},
  };
  EXPECT_EQ(v.grille, attendu);
  // the link of the match, blanks made "_"
  EXPECT_TRUE(talvo::test::Contient(serveur.Requetes().back().parametres, "&renc_id=777_&equip_id1=5001"));
}

TEST_F(Relecture, AucunLienDeLaRencontre) {
  // Neither link of the list carries renc_id=999. The failure has to leave the grid as it was,
  // which the "garde" cell shows.
  c.d.FeuilleCourante.IDrencontre = 999;
  v.grille = {{"garde"}};
  EXPECT_FALSE(talvo::VoirResultatsRencontre(c.d, *client, v));
  EXPECT_EQ(Messages().back(), cp("Les résultats ne peuvent pas être récupérés"));
  EXPECT_EQ(v.grille, (talvo::GrilleTextes{{"garde"}}));
}

TEST_F(Relecture, ClassementDeLaPoule) {
  ASSERT_TRUE(talvo::VoirResultatsPoule(c.d, *client, v));
  // Rows keep six columns as in the grid of a match, so the four values of a ranking line are
  // followed by two empty texts.
  EXPECT_EQ(v.grille, (talvo::GrilleTextes{{"Clt", "Equipe", cp("Joués"), "Points", "", ""},
                                           {"1", "PPC 1", "3", "9", "", ""},
                                           {"2", "ASL 2", "3", "7", "", ""}}));
  EXPECT_TRUE(talvo::test::Contient(serveur.Requetes().back().parametres,
                                    "&action=classement&auto=1&D1=41&cx_poule=612"));
}

TEST_F(Relecture, ExportXMLParTourEtEquipe) {
  talvo::Verification sans;
  // With an empty mode the export returns before it asks the server for anything.
  EXPECT_EQ(talvo::TexteExportXML(c.d, *client, sans), "");
  EXPECT_TRUE(serveur.Requetes().empty());
  v.mode = "R";
  const std::string t = talvo::TexteExportXML(c.d, *client, v);
  EXPECT_TRUE(talvo::test::Contient(t, "<resultat><equa>PPC 1</equa>"));
  v.mode = "P";
  EXPECT_TRUE(talvo::test::Contient(talvo::TexteExportXML(c.d, *client, v), "<classement>"));
  // The list holds tours 2 and 3 only. IDrencontre is still 777 here, so the empty text shows that
  // the export depends on the tour and not on the match id alone.
  c.d.FeuilleCourante.tour = 5;
  v.mode = "R";
  EXPECT_EQ(talvo::TexteExportXML(c.d, *client, v), "");
  EXPECT_EQ(Messages().back(), cp("Le tableau n'a pas été sauvegardé"));
}

TEST(GrilleXLS, OctetsParColonnesEtParLignes) {
  const talvo::GrilleTextes g = {{"a", "bc", ""}, {"d", "", "efg"}};
  const std::string o = talvo::OctetsGrilleXLS(g, true);
  // 12 + 6 x 12 bytes of headers, the texts, 4 of end
  ASSERT_EQ(o.size(), 12u + 6 * 12 + 7 + 4);
  // The explicit length is needed because the bytes contain zeros, at which a plain C string would
  // end.
  EXPECT_EQ(o.substr(0, 12), std::string("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12));
  // first cell: row 0 column 0 "a"; second cell by column: row 1 column 0 "d"
  EXPECT_EQ(o.substr(12, 13), std::string("\x04\x02\x09\x00\x00\x00\x00\x00\x00\x00\x01\x00"
                                          "a",
                                          13));
  // Offset 25 is the 12 bytes of the start plus the 13 of the first cell. The letter stands in a
  // literal of its own because "\x00d" would be read as one hex escape.
  EXPECT_EQ(o.substr(25, 13), std::string("\x04\x02\x09\x00\x01\x00\x00\x00\x00\x00\x01\x00"
                                          "d",
                                          13));
  EXPECT_EQ(o.substr(o.size() - 4), std::string("\x0A\x00\x00\x00", 4));
  // by rows, the first two columns only
  const std::string l = talvo::OctetsGrilleXLS(g, false, 2);
  // Limited to two columns, the cells are a, bc, d and an empty one: 4 headers and 4 bytes of
  // text, 68 bytes in all.
  ASSERT_EQ(l.size(), 12u + 4 * 12 + 4 + 4);
  // In row order the second cell is row 0 column 1, "bc", where the column order above had "d".
  EXPECT_EQ(l.substr(25, 14), std::string("\x04\x02\x0A\x00\x00\x00\x01\x00\x00\x00\x02\x00"
                                          "bc",
                                          14));
}
