/*
 * Checks the export of match sheets: the text frame with its header, and the XML document written
 * from the data store. The document test prepares a sheet, changes a team and a player in the
 * store, exports, then queries the file with the external xmllint tool. The store has to be
 * written before the export is called.
 */
#include "bluetooth/export_fiches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "bt_fixture.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "platform/cp1252.h"

using namespace talvo::bt;
using talvo::test::BancBluetooth;

namespace {

// xmllint's reading of an XPath in the file, as text.
std::string Xpath(const std::filesystem::path& f, const std::string& chemin) {
  // The expression sits between single quotes for the shell, so it cannot contain any itself.
  // Errors are discarded, and a failed query reads as an empty string.
  const std::string commande = "xmllint --xpath '" + chemin + "' '" + f.string() + "' 2>/dev/null";
  FILE* p = popen(commande.c_str(), "r");
  std::string r;
  char b[512];
  while (p != nullptr && fgets(b, sizeof b, p) != nullptr) r += b;
  if (p != nullptr) pclose(p);
  while (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

}  // namespace

TEST(ExportFiches, TrameEtMatch) {
  // The match number is cut to its last four digits, padded with zeros and stripped of its sign.
  EXPECT_EQ(MatchTrame(7), "0007");
  EXPECT_EQ(MatchTrame(123456), "3456");
  EXPECT_EQ(MatchTrame(-12), "0012");
  const std::string texte = talvo::cp("é\r\n");
  // 00005 counts the bytes of the text: a, b, one byte for the accented letter in code page 1252,
  // then \r and \n. The accent itself is lost in the frame.
  EXPECT_EQ(TrameExport(1, 7, "14", "ab" + texte), "1-00005-0007-14-abe\r\n");
}

TEST(ExportFiches, DocumentDesParties) {
  BancBluetooth b;
  auto& d = b.c.d;
  auto f = b.Feuille(1, 4014, 7);
  f.Score(1, {"05", "-1", "0", "-0"}, 1, 0);
  d.EquipesCourantes[0].NOMCLUB = "A & B";
  EcrireEquipeCourante(d, d.EquipesCourantes[0].IDEQUIPE, 0);
  // a replacement player on side A of game 2
  typePartie p = LirePartie(d, ClePartie(1, 2));
  typeJoueur remplacant = talvo::test::JoueurExemple(1, 0, 9);
  remplacant.NOM = "REMPLACANT";
  remplacant.PRENOM = "Paul";
  remplacant.ECHELON.clear();
  remplacant.PLACE.clear();
  remplacant.POINTSCLASSEMENTS = "777";
  // The player is stored under the same key that IDREMPLACANTA receives; a different key would
  // break the link.
  EcrireJoueur(d, remplacant, CleJoueur(1, 0, 8));
  p.IDREMPLACANTA = CleJoueur(1, 0, 8);
  EcrirePartie(d, p, ClePartie(1, 2));
  // 0 exports all the games of the sheet; a game number, as further down, exports that one alone.
  ASSERT_TRUE(EnregistrerDocumentFiches(d, 0));
  const auto fichier = CheminDocumentFiches(d);
  const std::string xml = [&] {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
  // The search starts after the XML declaration, whose version and encoding contain "="
  // themselves.
  EXPECT_EQ(xml.find('=', xml.find("?>")), std::string::npos);  // no attribute
  // string() already decodes entities once, so the &amp; left in the result means the ampersand is
  // escaped twice in the file.
  EXPECT_EQ(Xpath(fichier, "string(/liste/equipes/equipeA/NOMCLUB)"), "A &amp; B");
  EXPECT_EQ(Xpath(fichier, "string(/liste/equipes/equipeA/LIBELLE)"), "A &amp; B");
  EXPECT_EQ(Xpath(fichier, "count(/liste/parties/PARTIE)"), std::to_string(NombreParties(4014)));
  EXPECT_EQ(Xpath(fichier, "string(/liste/rencontre/IDRENCONTRE)"), "7");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[1]/MANCHE1)"), "05");
  // The set entered as "-1" comes out empty, whereas "0" and "-0" are kept as two different texts.
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[1]/MANCHE2)"), "");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[1]/MANCHE3)"), "0");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[1]/MANCHE4)"), "-0");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[1]/PARTIEJOUEE)"), "1");
  // a game without a score: empty sets and state -1
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[3]/MANCHE1)"), "");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[3]/PARTIEJOUEE)"), "-1");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[2]/JOUEURA)"), "REMPLACANT Paul");
  // ECHELON and PLACE were cleared, which leaves the ranking points alone in this field.
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[2]/POINTA)"), "777");
  // The replacement changes the name and the points, but the letter remains the game's own.
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE[2]/LETTREA)"), p.LETTREA);
  // one game alone
  ASSERT_TRUE(EnregistrerDocumentFiches(d, 2));
  EXPECT_EQ(Xpath(fichier, "count(/liste/parties/PARTIE)"), "1");
  EXPECT_EQ(Xpath(fichier, "string(/liste/parties/PARTIE/NUMERO)"), "2");
}
