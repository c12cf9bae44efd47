/*
 * Checks the path of a returned game result, from Bluetooth blocks to the file on disk. Blocks are
 * reassembled into packets delimited by "|", a packet is split into match, game, sets and played
 * state, and the result is stored as one row per match and game. A row may be replaced while it is
 * pending, but not once it is marked as entered in a sheet. The storage tests mostly read the file
 * back rather than the table in memory, so they also prove that the change was saved.
 */
#include "bluetooth/fiches_retournees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "bt_fixture.h"
#include "entry/saisie_scores.h"
#include "platform/cp1252.h"

using namespace talvo::bt;
using talvo::test::BancBluetooth;

TEST(PaquetsRetournes, ChampsDuPaquet) {
  // Ten fields lie between eleven separators: match, game, seven sets, played state. Text before
  // the first "|" and after the last one is ignored.
  const PaquetFiche p = LirePaquet("xx|1234|3|5|-7|9|||||1|yy");
  EXPECT_EQ(p.RENCONTRE, 1234);
  EXPECT_EQ(p.PARTIE, 3);
  EXPECT_EQ(p.MANCHES[0], "5");
  EXPECT_EQ(p.MANCHES[1], "-7");
  EXPECT_EQ(p.MANCHES[2], "9");
  for (int k = 3; k < 7; ++k) EXPECT_EQ(p.MANCHES[size_t(k)], "");
  EXPECT_EQ(p.PARTIEJOUEE, 1);
  // without the last "|", the played state is missing
  EXPECT_EQ(LirePaquet("|1234|3|5|-7|9|||||1").PARTIEJOUEE, 0);
  // Match and game keep only their digits, so "-x4" gives 4 and "ab" gives 0. Sets stay text and
  // keep their sign.
  EXPECT_EQ(LirePaquet("|ab|-x4|").PARTIE, 4);
  EXPECT_EQ(LirePaquet("|ab|").RENCONTRE, 0);
}

TEST(PaquetsRetournes, ReassemblageParConnexion) {
  Reassembleur r;
  // a packet split across two blocks, then two in one block, with noise before the first "|"
  auto s = r.Recevoir("\r\n|1234|3|5|-7", 100);
  EXPECT_TRUE(s.paquets.empty());
  // The "||" in the middle closes the first packet and opens the second. That one has nine
  // separators so far, and the "||" received at 400 brings it to the required eleven.
  s = r.Recevoir("|9|||||1||1|2|||||||", 300);
  ASSERT_EQ(s.paquets.size(), 1u);
  EXPECT_EQ(s.paquets[0], "|1234|3|5|-7|9|||||1|");
  EXPECT_TRUE(r.EnCours());
  // The wait runs from the block received at 300, not from the earlier one at 100; one millisecond
  // before the limit nothing is released.
  EXPECT_EQ(r.Expirer(300 + Reassembleur::kDelaiPaquetMs - 1), "");
  s = r.Recevoir("||", 400);
  ASSERT_EQ(s.paquets.size(), 1u);
  EXPECT_EQ(std::count(s.paquets[0].begin(), s.paquets[0].end(), '|'), kSeparateursPaquet);
  EXPECT_EQ(LirePaquet(s.paquets[0]).RENCONTRE, 1);
  EXPECT_EQ(LirePaquet(s.paquets[0]).PARTIE, 2);
  // a packet missing its last "|" ends after the wait
  r.Recevoir("|7|1|11|11|11||||1", 1000);
  // At exactly the limit the unfinished text is returned as received and the buffer is emptied.
  EXPECT_EQ(r.Expirer(1000 + Reassembleur::kDelaiPaquetMs), "|7|1|11|11|11||||1");
  EXPECT_FALSE(r.EnCours());
  // an endless packet is dropped, the next one is read
  s = r.Recevoir("|" + std::string(Reassembleur::kTailleMaxPaquet + 10, '5') + "|1|2|3|4|5|6|7|8|9|10|",
                 2000);
  // After the overflow the remaining digits are skipped up to the next "|", which starts a fresh
  // packet.
  EXPECT_TRUE(s.tropLong);
  ASSERT_EQ(s.paquets.size(), 1u);
  EXPECT_EQ(s.paquets[0], "|1|2|3|4|5|6|7|8|9|10|");
}

TEST(PaquetsRetournes, StockageRemplacementEtConservation) {
  BancBluetooth b;
  auto& d = b.c.d;
  EXPECT_EQ(EnregistrerFicheRecue(d, "|1234|3|5|-7|9|||||1|"), IssueStockage::Nouvelle);
  {
    const talvo::Table t = b.Fichier();
    ASSERT_EQ(t.RowCount(), 1);
    // The packet's ten fields stand between the row id and a closing 0.
    const char* attendu[] = {"1", "1234", "3", "5", "-7", "9", "", "", "", "", "1", "0"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(talvo::TexteDe(t.Get(0, c)), attendu[c]) << c;
  }
  // pending: the last result sent wins, and a set text keeps 3 characters
  EXPECT_EQ(EnregistrerFicheRecue(d, "|1234|3|11|11|-1234|||||1|"), IssueStockage::Remplacee);
  EXPECT_EQ(EnregistrerFicheRecue(d, "|1234|4|11|11|11|||||1|"), IssueStockage::Nouvelle);
  {
    const talvo::Table t = b.Fichier();
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(BancBluetooth::Cellule(t, 0, "MANCHE1"), "11");
    EXPECT_EQ(BancBluetooth::Cellule(t, 0, "MANCHE3"), "-12");
  }
  // written into a sheet: ignored
  d.CDSfichesDeParties.Set(0, "PARTIEENREGISTREE", talvo::Value(int32_t{1}));
  EXPECT_EQ(EnregistrerFicheRecue(d, "|1234|3|-5|-5|-5|||||1|"), IssueStockage::DejaEnregistree);
  EXPECT_EQ(BancBluetooth::Cellule(d.CDSfichesDeParties, 0, "MANCHE1"), "11");

  // a new run: the file's rows are there before the first packet is stored
  BancBluetooth suite;
  std::filesystem::create_directories(CheminFichesDeParties(suite.c.d).parent_path());
  std::filesystem::copy_file(CheminFichesDeParties(d), CheminFichesDeParties(suite.c.d));
  EXPECT_EQ(EnregistrerFicheRecue(suite.c.d, "|99|1|5|5|5|||||1|"), IssueStockage::Nouvelle);
  const talvo::Table t = suite.Fichier();
  ASSERT_EQ(t.RowCount(), 3);
  // The id follows the two rows copied from the earlier file; without reading them first,
  // numbering would restart at 1.
  EXPECT_EQ(BancBluetooth::Cellule(t, 2, "IDFICHEDEPARTIE"), "3");
  EXPECT_EQ(BancBluetooth::Cellule(t, 2, "RENCONTRE"), "99");
}

TEST(PaquetsRetournes, FichierAbimeMisDeCote) {
  struct Cas {
    const char* nom;
    std::string contenu;
  };
  // a table image of other columns
  talvo::Table autre("autre");
  autre.AddField("X", talvo::FieldKind::Integer);
  autre.CreateDataSet();
  autre.AppendRow();
  // The first content is not a table at all, while the second loads as one but lacks the expected
  // columns. Both must be treated as unreadable.
  const Cas cas[] = {{"octets quelconques", "pas une table"}, {"autres colonnes", autre.SaveToImage()}};
  for (const Cas& k : cas) {
    BancBluetooth b;
    const auto chemin = CheminFichesDeParties(b.c.d);
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << k.contenu;
    EXPECT_EQ(EnregistrerFicheRecue(b.c.d, "|5|1|5|5|5|||||1|"), IssueStockage::Nouvelle) << k.nom;
    ASSERT_EQ(b.c.messages.shown.size(), 1u) << k.nom;
    EXPECT_TRUE(b.c.messages.Contient(talvo::cp("fichesDeParties.Kfdp.illisible"))) << k.nom;
    // The suffix is added to the full file name, extension included, and the damaged content must
    // be found there byte for byte.
    auto illisible = chemin;
    illisible += ".illisible";
    std::ifstream in(illisible, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), k.contenu) << k.nom;
    EXPECT_EQ(b.Fichier().RowCount(), 1) << k.nom;
  }
}

TEST(PaquetsRetournes, VidageEtSuppression) {
  BancBluetooth b;
  auto& d = b.c.d;
  EnregistrerFicheRecue(d, "|1|1|5|5|5|||||1|");
  EnregistrerFicheRecue(d, "|1|2|5|5|5|||||1|");
  // 7 matches neither row, so nothing is deleted and the result is false.
  EXPECT_FALSE(SupprimerFicheDePartie(d, 7));
  EXPECT_TRUE(SupprimerFicheDePartie(d, 1));
  EXPECT_EQ(b.Fichier().RowCount(), 1);
  ViderFichesDeParties(d);
  // Emptying leaves a loadable file with no rows, since Fichier() also expects the load to
  // succeed.
  EXPECT_EQ(b.Fichier().RowCount(), 0);
}

// Erasing a score before the Bluetooth side has read the file still makes its returned sheet
// pending again, in the file.
TEST(PaquetsRetournes, RemiseEnAttenteAvantLecture) {
  BancBluetooth avant;
  EnregistrerFicheRecue(avant.c.d, "|4321|2|5|5|5|||||1|");
  avant.c.d.CDSfichesDeParties.Set(0, "PARTIEENREGISTREE", talvo::Value(int32_t{1}));
  // Set changes memory only, so the mark has to be saved before the file is copied.
  ASSERT_TRUE(EnregistrerFichesDeParties(avant.c.d));
  BancBluetooth b;
  std::filesystem::create_directories(CheminFichesDeParties(b.c.d).parent_path());
  std::filesystem::copy_file(CheminFichesDeParties(avant.c.d), CheminFichesDeParties(b.c.d));
  // RemettreFicheEnAttente receives only the game number; the match comes from the current sheet
  // and must equal the 4321 of the stored row.
  b.c.d.FeuilleCourante.IDrencontre = 4321;
  RemettreFicheEnAttente(b.c.d, 2);
  const talvo::Table t = b.Fichier();
  ASSERT_EQ(t.RowCount(), 1);
  EXPECT_EQ(BancBluetooth::Cellule(t, 0, "PARTIEENREGISTREE"), "0");
}
