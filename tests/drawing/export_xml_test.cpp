// The XML file of a sheet, read back by an independent parser.
#include "drawing/export_xml.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/feuille_courante.h"
#include "export_commun.h"
#include "platform/cp1252.h"

using namespace talvo;
using namespace talvo::test;
using talvo::dessin::ExporterFeuilleXML;

namespace {

constexpr int F = 4;

// Fills the tables, exports the sheet to chemin, then reads that file back with xmllint, so the
// expectations do not depend on the program's own XML code. XPath sees the last export.
class ExportXML : public ::testing::Test {
 protected:
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  // Built from c, so it must stay declared after it.
  std::filesystem::path chemin = c.racine.path() / "TALVOxml" / "feuille.xml";

  void SetUp() override { std::filesystem::create_directories(chemin.parent_path()); }

  // A full general sheet: 4 players a side, doubles, cards, reserves, referees, a substitute.
  void FeuilleComplete(int code = 4018) {
    b.Feuille(F, code).Joueurs(0).Joueurs(1).Doubles(0, "AB", "CD").Doubles(1, "XY", "ZW").Affecter();
    typeEquipe a = LireEquipe(d, CleEquipe(F, 0));
    a.NOMCLUB = cp("Dupont & Fils <œuvre> 5 €");
    // The captain is stored in lower case on purpose: the export must give "DURAND" and "Jean
    // Marc".
    a.NOMCAPITAINE = "durand";
    a.PRENOMCAPITAINE = "jean marc";
    EcrireEquipe(d, a, CleEquipe(F, 0));
    typePartie p = LirePartie(d, ClePartie(F, 2));
    // Player keys count from 0, so 3 is the fourth player, A4, who must replace the original one
    // in game 2.
    p.IDREMPLACANTA = CleJoueur(F, 0, 3);
    p.LETTREREMPLACANTA = "D";
    EcrirePartie(d, p, ClePartie(F, 2));
    typeCarton ct;
    ct.IDCARTON = CleCarton(F, 0);
    // The card carries the name and line of player A1, whose CARTONS field must then read "J".
    ct.NOMPRENOM = "NOMA1 Prenom A1";
    ct.ASSOCIATION = "CLUB";
    ct.JAUNE = 1;
    ct.NROEQUIPE = 0;
    ct.NROJOUEUR = 0;
    // The spaces around this text, and around the note and the report below, must be trimmed in
    // the file.
    ct.MOTIF = "  retard  ";
    EcrireCarton(d, ct, CleCarton(F, 0));
    typeReserve r;
    r.GENRERESERVE = 1;
    r.HEURE = 15;
    r.MINUTE = 5;
    r.SCOREA = 3;
    r.SCOREX = 2;
    r.NOTERESERVE = " salle froide ";
    r.DEPOT = 1;
    EcrireReserve(d, r, CleReserve(F, 0));
    // With kind 0 the fields of the reserve are exported empty, even the hour and the note set
    // here, but the team that lodged it is still written.
    typeReserve r0;  // kind 0, lodged by team A
    r0.HEURE = 12;
    r0.DEPOT = 0;
    r0.NOTERESERVE = "x";
    EcrireReserve(d, r0, CleReserve(F, 1));
    AjouterArbitre(d, F, 0, "ARBITRE UN", 1);
    // The last argument says whether the referee appears on the back: this one must be skipped,
    // and the next takes number 2.
    AjouterArbitre(d, F, 1, "CACHE", 0);
    AjouterArbitre(d, F, 2, "ARBITRE DEUX", 1);
    AjouterArbitre(d, F, 70, "ARBITRE TROIS", 1);
    EcrireRapport(d, F, cp("  Rien à signaler  "));
  }

  std::string Exporter() {
    // The sheet is loaded from the tables first, so that the export works on what was stored and
    // not on leftovers in memory.
    ChargerFeuille(d, F);
    EXPECT_TRUE(ExporterFeuilleXML(d, F, chemin));
    // This checks that the file is well formed, without a DTD. An empty string means no complaint.
    return SortieCommande("xmllint --noout '" + chemin.string() + "'");
  }
  // Text of the XPath expression, read by xmllint (UTF-8).
  std::string XPath(const std::string& expr) {
    // The expression goes between single quotes in the shell, so its own strings must use double
    // quotes. One final newline is removed to allow exact comparison.
    std::string r = SortieCommande("xmllint --xpath '" + expr + "' '" + chemin.string() + "'");
    if (!r.empty() && r.back() == '\n') r.pop_back();
    return r;
  }
};

TEST_F(ExportXML, FullSheetParsesBackWithTheTreeInOrderAndEveryCharacter) {
  FeuilleComplete();
  EXPECT_EQ(Exporter(), "");
  EXPECT_EQ(XPath("string(/liste/recto/equipeA/NOMCLUB)"), "Dupont & Fils <œuvre> 5 €");
  // Read in binary to compare the bytes themselves, which a parser would hide by decoding them.
  std::ifstream in(chemin, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(octets.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u);
  // The oe ligature and the euro sign do not exist in ISO-8859-1, so they must be written as the
  // numeric references 339 and 8364.
  EXPECT_NE(octets.find("Dupont &amp; Fils &lt;&#339;uvre&gt; 5 &#8364;"), std::string::npos);
  EXPECT_EQ(octets.find("\n<"), std::string::npos) << "no indentation";

  // Positions are checked along with counts because the order of the elements is part of the
  // format. A team has 19 fields before its players, so JOUEUR1 is element 20 and JOUEUR4 element
  // 23. Cards and reserves have a fixed number of places, 10 and 4, and unused ones are still
  // written.
  struct Cas {
    const char* expr;
    const char* attendu;
  } cas[] = {
      {"name(/*)", "liste"},
      {"name(/liste/*[1])", "recto"},
      {"name(/liste/*[2])", "verso"},
      {"count(/liste/recto/*)", "4"},
      {"name(/liste/recto/*[4])", "parties"},
      {"count(/liste/recto/typeFeuille/*)", "28"},
      {"name(/liste/recto/typeFeuille/*[7])", "GENREFEUILLE"},
      {"string(/liste/recto/typeFeuille/CODEFEUILLE)", "4018"},
      {"count(/liste/recto/equipeA/*)", "23"},
      {"name(/liste/recto/equipeA/*[20])", "JOUEUR1"},
      {"name(/liste/recto/equipeX/*[23])", "JOUEUR4"},
      {"count(/liste/recto/equipeX/JOUEUR4/*)", "13"},
      {"string(/liste/recto/equipeA/NOMCAPITAINE)", "DURAND"},
      {"string(/liste/recto/equipeA/PRENOMCAPITAINE)", "Jean Marc"},
      {"string(/liste/recto/equipeA/JOUEUR1/CARTONS)", "J"},
      {"string(/liste/recto/equipeX/JOUEUR2/NOMJOUEUR)", "NOMX2"},
      {"count(/liste/recto/parties/*)", "18"},
      {"name(/liste/recto/parties/*[18])", "PARTIE18"},
      {"count(/liste/recto/parties/PARTIE1/*)", "17"},
      {"string(/liste/recto/parties/PARTIE2/LETTREA)", "D"},
      {"string(/liste/recto/parties/PARTIE2/JOUEURA)", "NOMA4 Prenom A4"},
      {"count(/liste/verso/cartons/*)", "10"},
      {"count(/liste/verso/cartons/CARTON1/*)", "9"},
      {"count(/liste/verso/cartons/CARTON2/*)", "7"},
      {"string(/liste/verso/cartons/CARTON1/MOTIF)", "retard"},
      {"string(/liste/verso/cartons/CARTON1/JAUNE)", "1"},
      {"string(/liste/verso/cartons/CARTON1/NROJOUEUR)", "0"},
      {"count(/liste/verso/reserves/*)", "4"},
      {"string(/liste/verso/reserves/RESERVE1/GENRE)", "Réserve"},
      {"string(/liste/verso/reserves/RESERVE1/MINUTE)", "05"},
      {"string(/liste/verso/reserves/RESERVE1/NOTE)", "salle froide"},
      {"string(/liste/verso/reserves/RESERVE1/DEPOT)", "équ X"},
      {"concat(/liste/verso/reserves/RESERVE2/CODEGENRE,/liste/verso/reserves/RESERVE2/GENRE,"
       "/liste/verso/reserves/RESERVE2/HEURE,/liste/verso/reserves/RESERVE2/MINUTE,"
       "/liste/verso/reserves/RESERVE2/SCOREA,/liste/verso/reserves/RESERVE2/NOTE)",
       ""},
      {"string(/liste/verso/reserves/RESERVE2/DEPOT)", "équ A"},
      // referees not on the back leave no gap; keys above 50 are kept
      {"count(/liste/verso/arbitres/*)", "3"},
      {"string(/liste/verso/arbitres/ARBITRE2/NOM)", "ARBITRE DEUX"},
      {"string(/liste/verso/arbitres/ARBITRE3/NOM)", "ARBITRE TROIS"},
      {"string(/liste/verso/arbitres/ARBITRE1/PRENOM)", "Prenom"},
      {"name(/liste/verso/*[4])", "RAPPORTJA"},
      {"string(/liste/verso/RAPPORTJA)", "Rien à signaler"},
  };
  for (const Cas& k : cas) EXPECT_EQ(XPath(k.expr), k.attendu) << k.expr;
  // All values are in elements, so no attribute may appear.
  EXPECT_EQ(XPath("count(//*[@*])"), "0");
}

TEST_F(ExportXML, GameTextsMarksPointsAndUncountedGames) {
  b.Feuille(F, 4018).Joueurs(0).Joueurs(1).Doubles(0, "AB", "CD").Doubles(1, "XY", "ZW").Affecter();
  d.FeuilleCourante.SCOREACQUIS = 1;
  d.FeuilleCourante.PARTIESCOREACQUIS = 5;
  EnregistrerFeuille(d, F);
  typeJoueur absent = JoueurExemple(F, 0, 3);
  absent.NOM = "ABSENT";
  absent.PRENOM = "";
  b.Joueur(0, 3, absent);
  const int dbl = PartieDouble(4018, 1);
  b.Score(1, {"5", "6", "7"}, 0, 1, PARTIE_FORFAIT_X)
      .Score(5, {"5", "6", "7"}, 1, 0)
      .Score(6, {"5", "6", "7"}, 1, 0)
      .Score(7, {"-1"}, 0, 0, PARTIE_FORFAIT_DEUX)
      .Score(8, {"-5", "-6"}, -1, 2, PARTIE_ABANDON_A)
      .Score(dbl, {"5", "6", "7"}, 0, 1, PARTIE_FORFAIT_A);
  // the game where line 3 of A plays a single
  int n3 = 0;
  for (int n = 1; n <= 18 && !n3; ++n) {
    const typePartie p = LirePartie(d, ClePartie(F, n));
    if (p.GENRE == "S" && p.IDJOUEURA == CleJoueur(F, 0, 2) && n != 1 && n != 5 && n != 6 && n != 7 && n != 8)
      n3 = n;
  }
  ASSERT_GT(n3, 0);
  b.Score(n3, {"-1"}, 0, 1, PARTIE_FORFAIT_A);
  EXPECT_EQ(Exporter(), "");
  auto jeu = [&](int n, const char* e) {
    return XPath("string(/liste/recto/parties/PARTIE" + std::to_string(n) + "/" + e + ")");
  };
  const typePartie p1 = LirePartie(d, ClePartie(F, 1));
  const typeJoueur x1 = LireJoueur(d, p1.IDJOUEURX), a1 = LireJoueur(d, p1.IDJOUEURA);
  EXPECT_EQ(jeu(1, "JOUEURX"), "(F)  " + x1.NOM + " " + x1.PRENOM);
  EXPECT_EQ(jeu(1, "JOUEURA"), a1.NOM + " " + a1.PRENOM);
  EXPECT_EQ(jeu(1, "REMARQUE1"), "joueur X forfait");
  EXPECT_EQ(jeu(1, "CODEREMARQUE1"), "4");
  EXPECT_EQ(jeu(n3, "JOUEURA"), "(F)");
  // A forfeited double keeps its two names and gets no mark, unlike a single.
  EXPECT_EQ(jeu(dbl, "JOUEURA").find("(F)"), std::string::npos);
  EXPECT_NE(jeu(dbl, "JOUEURA").find(" / "), std::string::npos);
  EXPECT_EQ(jeu(dbl, "JOUEURX").find("("), std::string::npos);
  // A score of -1 is written as it is and not taken for an empty one.
  EXPECT_EQ(jeu(8, "POINTSA") + "|" + jeu(8, "POINTSX"), "-1|2");
  // Two sets were entered, so the third stays empty.
  EXPECT_EQ(jeu(8, "MANCHE1") + "|" + jeu(8, "MANCHE3"), "-5|");
  // A game not played has empty points, not zeros.
  EXPECT_EQ(jeu(2, "POINTSA") + "|" + jeu(2, "POINTSX") + "|" + jeu(2, "CODEREMARQUE1"), "||");
  struct Cas {
    int n;
    const char* code2;
    const char* remarque2;
  } cas[] = {{5, "", ""}, {6, "1", "partie non comptabilisée"}, {7, "", ""}};
  for (const Cas& k : cas) {
    EXPECT_EQ(jeu(k.n, "CODEREMARQUE2"), k.code2) << k.n;
    EXPECT_EQ(jeu(k.n, "REMARQUE2"), k.remarque2) << k.n;
  }
}

TEST_F(ExportXML, SectionSheetAndControlCharacters) {
  b.Feuille(F, 8009).Joueurs(0).Joueurs(1).Affecter();
  // The length of 12 takes in the final zero byte after the 11 visible and control characters. XML
  // 1.0 forbids such characters except tab, line feed and carriage return, so the tab alone must
  // survive.
  d.FeuilleCourante.TITREGENERAL = std::string("Titre\x01\x1F\tfin", 12);
  EnregistrerFeuille(d, F);
  EXPECT_EQ(Exporter(), "");
  EXPECT_EQ(XPath("count(/liste/recto/equipeA/*[starts-with(name(),\"JOUEUR\")])"), "9");
  // Three sections of 9 games make 27.
  EXPECT_EQ(XPath("count(/liste/recto/parties/*)"), "27");
  EXPECT_EQ(XPath("string(//TITREGENERAL)"), "Titre\tfin");
  EXPECT_EQ(XPath("count(/liste/verso/arbitres/*)"), "0");
  // The ten card places are written even with no card, whereas the list of referees is simply
  // empty.
  EXPECT_EQ(XPath("count(/liste/verso/cartons/*)"), "10");
}

TEST_F(ExportXML, UnwritablePathIsReported) {
  b.Feuille(F, 4018);
  // The folder was never created: the export must return a failure and not create it.
  EXPECT_FALSE(ExporterFeuilleXML(d, F, c.racine.path() / "absent" / "f.xml"));
}

}  // namespace
