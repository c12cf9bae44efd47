/*
 * Checks the export of singles games, from the rows held in memory down to the bytes of the XLS
 * stream and its CSV twin, and the statistics workbook. The tests build sheets through the
 * fixture, run the export or the statistics, then read back the rows or the files. Sheets are
 * edited in FeuilleCourante and reach the tables when saved, so the order build, edit, save, load
 * matters. Exports by binder name read files saved beforehand, and the tables are then refilled
 * with another binder to prove that the one open at the start comes back.
 */
#include "editions/export_resultats.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "editions/export_stats.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

// A record of the worksheet stream written out by hand: type, length, then the bytes.
std::string Cellule(int col, int row, const std::string& t) {
  // Six 16-bit fields, low byte first, then the text without a final zero. For "LICV" the length
  // field holds 8 + 4 = 12: the four fields after it take two bytes each, the letters four.
  std::string s;
  // Row goes before column in the record, the reverse of the parameters.
  for (int v : {0x0204, 8 + static_cast<int>(t.size()), row, col, 0, static_cast<int>(t.size())}) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  }
  return s + t;
}

struct Export : ::testing::Test {
  test::Classeur c;
  // Sheet F of code 4014 (games 9 and 10 are doubles) with games 1 and 2 played.
  void Feuille(int F, const std::string& onglet = "") {
    test::FeuilleBuilder b(c.d);
    b.Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter();
    // The last pair is 1, 0 when A wins and 0, 1 when X wins. The other games stay without a
    // score, so a sheet built here yields two rows.
    b.Score(1, {"5", "5", "5"}, 1, 0).Score(2, {"-5", "-5", "-5"}, 0, 1);
    c.d.FeuilleCourante.DATERENCONTRE = "05/10/2025 20:00";
    if (!onglet.empty()) c.d.FeuilleCourante.ONGLET = onglet;
    // The date and the tab were set on the current sheet alone; without this they would be lost at
    // the next ChargerFeuille.
    EnregistrerFeuille(c.d, F);
  }
  std::string Licence(int F, int s, int ligne) { return test::JoueurExemple(F, s, ligne).NUMEROLICENCE; }
  // Saves the binder held by d under the binder folder.
  void Sauver(const std::string& nom) {
    std::filesystem::create_directories(c.d.Racine / "TALVOclasseur" / "sous");
    c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / nom;
    // A failed ASSERT leaves this helper but not the test that called it. The path set above stays
    // in place, so a test with an open binder of its own sets it afterwards.
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  }
};

}  // namespace

TEST_F(Export, TwoGamesGiveTheWorksheetByteForByteAndTheCsv) {
  Feuille(1);
  // AjouterFeuille takes the current sheet, so the sheet is loaded first. The empty options leave
  // the three fixed columns.
  ChargerFeuille(c.d, 1);
  PartiesSimples p({});
  p.AjouterFeuille(c.d);
  ASSERT_EQ(p.Lignes().size(), 2u);
  // game 1 AW won by A, game 2 BX won by X
  const std::string a1 = Licence(1, 0, 1), w = Licence(1, 1, 1), b2 = Licence(1, 0, 2), x2 = Licence(1, 1, 2);
  // The length is given because the zero bytes would otherwise end the literal.
  std::string attendu("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12);
  attendu += Cellule(0, 0, "LICV") + Cellule(1, 0, "LICD") + Cellule(2, 0, "DATE");
  attendu += Cellule(0, 1, a1) + Cellule(1, 1, w) + Cellule(2, 1, "05/10/2025");
  attendu += Cellule(0, 2, x2) + Cellule(1, 2, b2) + Cellule(2, 2, "05/10/2025");
  attendu += std::string("\x0A\x00\x00\x00", 4);
  EXPECT_EQ(OctetsXLS(p), attendu);
  EXPECT_EQ(OctetsCSV(p),
            "LICV;LICD;DATE\r\n" + a1 + ";" + w + ";05/10/2025\r\n" + x2 + ";" + b2 + ";05/10/2025\r\n");
  EXPECT_EQ(CheminCSV("/tmp/r/resultats.xls"), std::filesystem::path("/tmp/r/resultats.csv"));
}

TEST_F(Export, EdgeCasesOfTheGamesExported) {
  Feuille(1, "Onglet 1");
  test::FeuilleBuilder b(c.d);
  b.Sur(1);
  // game 3 (CY) won by a substitute of A; game 4 (DZ) with an unlicensed player; game 5 forfeited;
  // game 6 equal points; the doubles 9 and 10 played
  typeJoueur remplacant = test::JoueurExemple(1, 0, 5);
  b.Joueur(0, 5, remplacant);
  typePartie p3 = LirePartie(c.d, ClePartie(1, 3));
  p3.IDREMPLACANTA = CleJoueur(1, 0, 4);
  EcrirePartie(c.d, p3, ClePartie(1, 3));
  typeJoueur nl = LireJoueur(c.d, CleJoueur(1, 1, 3));
  nl.NUMEROLICENCE = "NL123";
  EcrireJoueur(c.d, nl, CleJoueur(1, 1, 3));
  b.Score(3, {"5", "5", "5"}, 1, 0).Score(4, {"5", "5", "5"}, 1, 0);
  b.Score(5, {}, 1, 0, PARTIE_FORFAIT_X).Score(6, {"5", "-5"}, 0, 0);
  b.Score(9, {"5", "5", "5"}, 1, 0).Score(10, {"5", "5", "5"}, 1, 0);
  ChargerFeuille(c.d, 1);
  std::array<bool, 14> e{};
  e[4] = e[6] = e[13] = true;  // the loser's name, the tab, the league
  // Set after the load, which would have overwritten it.
  c.d.FeuilleCourante.LIGUERENCONTRE = "IDF";
  PartiesSimples p(e);
  p.AjouterFeuille(c.d);
  // Games 1, 2 and 3 remain: 4 drops out for its NL number, 5 as a forfeit, 6 for want of a
  // winner, 9 and 10 as doubles.
  ASSERT_EQ(p.Lignes().size(), 3u);
  EXPECT_EQ(p.Lignes()[2].licV, remplacant.NUMEROLICENCE);
  // both names, winner first, then the tab and the league
  EXPECT_EQ(p.Lignes()[0].options,
            (std::vector<std::string>{"NOMA1  Prenom A1", "NOMX1  Prenom X1", "Onglet 1", "IDF"}));
  EXPECT_EQ(p.Rapport(), (std::vector<std::string>{"recherche des doublons",
                                                   "partie sans vainqueur : Onglet 1 partie 6"}));
  EXPECT_EQ(p.SansVainqueur(), 1);
  EXPECT_EQ(p.TitresOptions(), (std::vector<std::string>{"vainqueur", "perdant", "onglet", "ligue"}));
}

TEST_F(Export, BindersOfTheFolderAndRepeatedPairsThenTheOpenBinderIsBack) {
  Feuille(1, "Aller");
  Sauver("un.zvq");
  Sauver("sous/deux.zvq");  // the same match, in a sub-folder
  Sauver("trois.zvq");
  std::filesystem::create_directories(c.d.Racine / "TALVOclasseur");
  // the open binder, with a change not saved and its second sheet current
  ViderTablesClasseur(c.d);
  Feuille(1, "Ouvert");
  Feuille(2, "Ouvert 2");
  c.d.CheminClasseur = c.d.Racine / "ouvert.zvq";
  ChargerFeuille(c.d, 2);
  c.d.FeuilleCourante.TITREGENERAL = "NON ENREGISTRE";
  EXPECT_EQ(ClasseursDuDossier(c.d), (std::vector<std::string>{"sous\\deux.zvq", "trois.zvq", "un.zvq"}));
  DemandeExport demande;
  demande.classeurs = {"un.zvq", "sous\\deux.zvq", "absent.zvq"};
  std::vector<std::string> rapport;
  const auto xls = c.d.Racine / "TALVOcsv" / "resultats.xls";
  std::filesystem::create_directories(xls.parent_path());
  ASSERT_TRUE(ExporterPartiesSimples(c.d, demande, xls, rapport).ok);
  const std::string cle1 = Licence(1, 0, 1) + " " + Licence(1, 1, 1);
  // The heading, then one line for each of the two pairs of players met in both binders.
  ASSERT_EQ(rapport.size(), 3u);
  EXPECT_EQ(rapport[1], cle1 + " / Aller / Aller");
  std::string csv;
  ASSERT_TRUE(LireFichier(CheminCSV(xls), csv).ok);
  // One title line, then two games from each of the two binders that exist. Repeated pairs are
  // reported but stay in the file.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 4);
  // the missing binder said so and added nothing
  EXPECT_TRUE(c.messages.Contient("n'existe plus"));
  EXPECT_EQ(c.d.CheminClasseur, c.d.Racine / "ouvert.zvq");
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  EXPECT_EQ(c.d.FeuilleCourante.TITREGENERAL, "NON ENREGISTRE");
  // The tables are back too, not just the current sheet.
  EXPECT_EQ(NombreFeuilles(c.d), 2);
}

TEST_F(Export, StatisticsWorkbookReadBack) {
  test::FeuilleBuilder(c.d).Feuille(1, 300).Joueurs(0).Joueurs(1, 2).Affecter();
  test::FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "5", "5"}, 1, 0);
  test::FeuilleBuilder(c.d).Feuille(2, 300).Joueurs(0).Joueurs(1).Affecter();
  Sauver("stats.zvq");
  ViderTablesClasseur(c.d);
  DemandeStats demande;
  demande.lignes = {{"classeur : stats.zvq", true, 0, "stats.zvq", 0},
                    {"Feuille 1    (1)", false, 0, {}, 1},
                    {"classeur    (2)", false, 0, {}, 2}};
  demande.coches = {true, true, true};
  demande.compos[0] = demande.compos[2] = demande.compos[12] = true;
  const FeuillesStats s = CalculerStats(c.d, demande);
  // A title, then twelve places over two sheets: three a side. Rows 1 to 3 are A and 4 to 6 are X
  // on sheet 1, where X has two players, so row 6 has no licence.
  ASSERT_EQ(s.equipes.size(), 1u + 12);
  EXPECT_EQ(s.equipes[0], (std::vector<std::string>{"licence", "A / X", "Classeur"}));
  EXPECT_EQ(s.equipes[6], (std::vector<std::string>{"", "X", "stats.zvq"}));  // an empty place of X
  ASSERT_EQ(s.parties.size(), 2u);
  EXPECT_EQ(s.parties[0], (std::vector<std::string>{"LICV", "LICD", "Date"}));
  const auto chemin = c.d.Racine / "statistiques.xlsx";
  ASSERT_TRUE(EcrireClasseurStats(chemin, s).ok);
  int err = 0;
  zip_t* z = zip_open(chemin.string().c_str(), ZIP_RDONLY, &err);
  ASSERT_NE(z, nullptr);
  // An xlsx file is a zip archive. A part that cannot be opened gives an empty string.
  const auto lire = [z](const char* nom) {
    std::string r;
    zip_file_t* f = zip_fopen(z, nom, 0);
    if (!f) return r;
    char tampon[4096];
    // zip_fread gives 0 at the end and -1 on an error; both stop the loop.
    for (zip_int64_t n; (n = zip_fread(f, tampon, sizeof tampon)) > 0;)
      r.append(tampon, static_cast<size_t>(n));
    zip_fclose(f);
    return r;
  };
  const std::string classeur = lire("xl/workbook.xml");
  for (const char* nom : {"Feuil1", "Equipes", "Parties"})
    EXPECT_NE(classeur.find(nom), std::string::npos) << nom;
  const std::string equipes = lire("xl/worksheets/sheet2.xml");
  size_t lignes = 0;
  for (size_t p = 0; (p = equipes.find("<row ", p)) != std::string::npos; ++p) ++lignes;
  EXPECT_EQ(lignes, 13u);
  EXPECT_EQ(lire("xl/worksheets/sheet1.xml").find("<row "), std::string::npos);
  zip_close(z);
  // a workbook that cannot be written says why
  const Status refus = EcrireClasseurStats(c.d.Racine / "absent" / "s.xlsx", s);
  EXPECT_FALSE(refus.ok);
  EXPECT_EQ(refus.message, cp("le fichier ne peut pas être créé dans ce dossier"));
}

TEST_F(Export, ChosenSheetsOfTheOpenBinder) {
  Feuille(1, "Un");
  Feuille(2, "Deux");
  c.d.CheminClasseur = c.d.Racine / "ouvert.zvq";
  ChargerFeuille(c.d, 1);
  DemandeExport demande;
  demande.tag = 2;
  // Sheet 77 is not in the binder: it adds no row and does not make the export fail.
  demande.feuilles = {2, 77};
  std::vector<std::string> rapport;
  const auto xls = c.d.Racine / "choix.xls";
  ASSERT_TRUE(ExporterPartiesSimples(c.d, demande, xls, rapport).ok);
  EXPECT_EQ(rapport, (std::vector<std::string>{"recherche des doublons", "aucune partie en double"}));
  std::string csv;
  ASSERT_TRUE(LireFichier(c.d.Racine / "choix.csv", csv).ok);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_EQ(csv.find(Licence(1, 0, 1)), std::string::npos);
  EXPECT_NE(csv.find(Licence(2, 0, 1)), std::string::npos);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
}
