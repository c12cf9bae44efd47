// The referee base: the merge of a binder's graded licensees, the builds and the refresh over the
// stand-in central server on 127.0.0.1, the selections, and the workbook export read back.
#include "refereeing/base_arbitres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/excel/classeur_excel.h"
#include "support/client_central.h"
#include "support/serveur_hors_ligne.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::LigneBaseArbitre;

// Reports a connection at all times, so the builds pass their connection check and send their
// requests to the local server; the offline case below uses ReseauAbsent instead.
struct EnLigne : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// Paths under which answers are scripted. The tests append "#name=value", so one path can answer
// differently for each licence, club or department.
const std::string kLicence = "/mobile/pxml/xml_licence_c.php";
const std::string kClub = "/mobile/pxml/xml_recup_club.php";

// Answer holding one licensee. The arguments go into the XML unescaped, so a name with "&" or "<"
// would break the document. Empty arb and ja give a licensee without grade.
std::string Licencie(const std::string& licence, const std::string& arb, const std::string& ja,
                     const std::string& nom = "martin", const std::string& club = "03400024") {
  return "<?xml version=\"1.0\"?><liste><licence><idlicence>5</idlicence><nolicence>" + licence +
         "</nolicence><nom>" + nom + "</nom><prenom>jean</prenom><numclub>" + club + "</numclub><arb>" + arb +
         "</arb><ja>" + ja + "</ja></licence></liste>";
}

// JA, ORGANISME and CLUBCOURT keep their defaults. The rows share one club number, so a single
// scripted club answer serves them all.
LigneBaseArbitre Ligne(const std::string& licence, const std::string& nom, const std::string& arb = "AR") {
  LigneBaseArbitre l;
  l.NUMEROLICENCE = licence;
  l.NOM = nom;
  l.PRENOM = "Jean";
  l.ARB = arb;
  l.NUMEROCLUB = "03400024";
  return l;
}

// Names in table order, so a comparison checks the order of the rows as well as which ones remain.
std::vector<std::string> Noms(TDATA& d) {
  std::vector<std::string> n;
  for (const LigneBaseArbitre& l : talvo::LignesBaseArbitres(d)) n.push_back(l.NOM);
  return n;
}

// The binder c, the server and the client come from ClientCentral; only the network state is added
// here.
struct Base : talvo::test::ClientCentral {
  EnLigne reseau;
  ContexteRecherche Contexte() { return {reseau, *client}; }
};

// The binder's graded licensees are merged by licence (edited, else added); others left out.
TEST_F(Base, IntegrationDesLicenciesGradesDuClasseur) {
  // Licence 111 is on file beforehand with grade AC, which gives the merge one row to edit; 222 is
  // new and has to be added.
  ASSERT_TRUE(talvo::EnregistrerBaseArbitres(c.d, {Ligne("111", "ANCIEN", "AC")}, true));
  typeJoueur a, b, sans;
  a.NUMEROLICENCE = "111", a.NOM = "d'arc", a.PRENOM = "jeanne", a.ARB = "AN", a.NUMEROCLUB = "01340024";
  b.NUMEROLICENCE = "222", b.NOM = "neuf", b.JA = "JA1", b.NUMEROCLUB = "07750001";
  // Neither ARB nor JA is filled, which is what keeps this licensee out of the base.
  sans.NUMEROLICENCE = "333", sans.NOM = "sans";
  ASSERT_TRUE(talvo::IntegrerLicenciesBaseArbitres(c.d, {a, b, sans}));
  // Reads the base file again, so the checks below bear on what the merge saved.
  talvo::ChargerBaseArbitres(c.d);
  const auto l = talvo::LignesBaseArbitres(c.d);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].NOM, "D''ARC");
  EXPECT_EQ(l[0].ARB, "AN");
  // The committee comes from the third and fourth digits of the club number: 01340024 gives D34,
  // and 07750001 gives D75 below.
  EXPECT_EQ(l[0].ORGANISME, "D34");
  EXPECT_EQ(l[1].ORGANISME, "D75");
  EXPECT_TRUE(c.messages.shown.empty());
}

// The refresh: a licence the server does not know and a licensee without grade are deleted; a
// failed request and the rows without licence stay; a graded licensee takes the server's grades.
TEST_F(Base, MiseAJourDepuisLeServeur) {
  // This row has no grade either, yet it must survive: the deletion for want of a grade applies
  // only to a licence the server has answered for.
  LigneBaseArbitre nl = Ligne("NL", "SANSLICENCE", "");
  ASSERT_TRUE(talvo::EnregistrerBaseArbitres(c.d,
                                             {Ligne("111", "GRADE", "AC"), Ligne("222", "INCONNU"),
                                              Ligne("333", "SANSGRADE"), Ligne("444", "ECHEC"), nl},
                                             true));
  // Nothing is scripted for licence 444, and that is what makes its request fail. It must not be
  // confused with "erreur4", the answer for an unknown licence, which deletes the row.
  serveur.Repondre(kLicence + "#licence=111", Licencie("111", "AN", "JA2"));
  serveur.Repondre(kLicence + "#licence=222", "erreur4");
  serveur.Repondre(kLicence + "#licence=333", Licencie("333", "", ""));
  serveur.Repondre(
      kClub + "#numero=03400024",
      "<?xml version=\"1.0\"?><liste><club><numero>03400024</numero><nomcourt>TT POMAREZ</nomcourt>"
      "</club></liste>");
  ASSERT_TRUE(talvo::MettreAJourBaseArbitres(c.d, *client, Contexte()));
  EXPECT_EQ(Noms(c.d), (std::vector<std::string>{"GRADE", "ECHEC", "SANSLICENCE"}));
  const auto l = talvo::LignesBaseArbitres(c.d);
  EXPECT_EQ(l[0].ARB, "AN");
  EXPECT_EQ(l[0].JA, "JA2");
  EXPECT_EQ(l[0].CLUBCOURT, "TT POMAREZ");
  // the file holds what the window shows
  c.d.CDSarbitresJA.EmptyDataSet();
  // The table was emptied just before, so the three rows counted next can only come from the file.
  talvo::ChargerBaseArbitres(c.d);
  EXPECT_EQ(talvo::LignesBaseArbitres(c.d).size(), 3u);
}

// The committee build: code checks, "erreur2", then the graded licensees of 8-character clubs.
TEST_F(Base, ConstructionParComite) {
  // D34 is the only committee known to the binder. D99 is well formed but missing from this table,
  // hence its separate message.
  talvo::Table& org = c.d.CDSorganismes;
  org.Set(org.AppendRow(), "CODE", talvo::Value(std::string("D34")));
  struct Cas {
    const char* code;
    const char* message;
  };
  for (const Cas& k :
       {Cas{"D3",
            "Le code organisme ne peut commencer que par D et est composé de 3 caractères\rRecommencez."},
        Cas{"L34",
            "Le code organisme ne peut commencer que par D et est composé de 3 caractères\rRecommencez."},
        Cas{"D99", "D99 ne peut pas être un code Comité!"}}) {
    // Messages pile up from one call to the next; without this the count of one would fail from
    // the second case on.
    c.messages.shown.clear();
    EXPECT_FALSE(talvo::ConstruireBaseComite(c.d, Contexte(), k.code));
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.code;
    EXPECT_EQ(c.messages.shown[0].text, cp(k.message));
  }
  // offline, a good code asks nothing
  const talvo::test::ReseauAbsent horsLigne;
  c.messages.shown.clear();
  EXPECT_FALSE(talvo::ConstruireBaseComite(c.d, ContexteRecherche(horsLigne, *client), "D34"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
  // No request has left since the test began, so neither the three refused codes nor the offline
  // attempt reached the server.
  EXPECT_TRUE(serveur.Requetes().empty());
  serveur.Repondre(kClub + "#dep=34", "erreur2");
  c.messages.shown.clear();
  // The lower-case code is accepted and asks for the same department, dep=34.
  EXPECT_FALSE(talvo::ConstruireBaseComite(c.d, Contexte(), "d34"));
  EXPECT_TRUE(c.messages.Contient(cp("trop de résultat.\rModifiez votre saisie")));
  // The same key is scripted again, and the list now answers in place of "erreur2". Club 034 has
  // only three characters and is skipped; no licensee list is scripted for it.
  serveur.Repondre(
      kClub + "#dep=34",
      "<?xml version=\"1.0\"?><liste><club><numero>03400024</numero><nomcourt>POMAREZ</nomcourt></club>"
      "<club><numero>034</numero><nomcourt>COURT</nomcourt></club></liste>");
  // Here the licence script is asked by club, not by licence. Licensee 2 has no grade, so each
  // build adds one row.
  serveur.Repondre(
      kLicence + "#club=03400024",
      "<?xml version=\"1.0\"?><liste><licence><nolicence>1</nolicence><nom>a</nom><arb>AR</arb>"
      "<ja></ja><numclub>03400024</numclub></licence><licence><nolicence>2</nolicence><nom>b</nom>"
      "<arb></arb><ja></ja></licence></liste>");
  ASSERT_TRUE(talvo::ConstruireBaseComite(c.d, Contexte(), "D34"));
  ASSERT_TRUE(talvo::ConstruireBaseComite(c.d, Contexte(), "D34"));
  const auto l = talvo::LignesBaseArbitres(c.d);
  ASSERT_EQ(l.size(), 2u);  // the same committee twice: every referee twice
  // This is the code asked for, not one drawn from the club number: the third and fourth digits of
  // 03400024 would give D40.
  EXPECT_EQ(l[0].ORGANISME, "D34");
  EXPECT_EQ(l[0].CLUBCOURT, "POMAREZ");
  EXPECT_EQ(l[0].NOM, "A");
}

// Selections and the export: the rows shown, with their identifiers, header and widths.
TEST_F(Base, SelectionsEtExport) {
  // One row with a referee grade only, one with a JA grade only and one with neither, so that the
  // selections can be told apart by their counts.
  ASSERT_TRUE(talvo::EnregistrerBaseArbitres(c.d,
                                             {Ligne("1", "ARBITRE", "AR"),
                                              [] {
                                                // Ligne takes no JA grade, so the row is completed
                                                // in place.
                                                auto l = Ligne("2", "JUGE", "");
                                                l.JA = "JA1";
                                                return l;
                                              }(),
                                              Ligne("NL", "SANS", "")},
                                             true));
  talvo::ChargerBaseArbitres(c.d);
  const talvo::ClubsSelection clubs = talvo::ClubsSelectionBase(c.d, "");
  std::vector<LigneBaseArbitre> arbitres;
  for (int item = 0; item < 8; ++item) {
    int n = 0;
    for (const LigneBaseArbitre& l : talvo::LignesBaseArbitres(c.d))
      n += talvo::DansSelectionBase(l, item, clubs);
    // Expected rows for items 0 to 7. Only the number is compared, not which rows pass: items 5
    // and 7 let all three through, items 2 to 4 two of them.
    const int attendus[] = {1, 1, 2, 2, 2, 3, 1, 3};
    EXPECT_EQ(n, attendus[item]) << item;
  }
  // Item 0 keeps ARBITRE alone, so the sheet has its header, one row, and nothing in A3.
  for (const LigneBaseArbitre& l : talvo::LignesBaseArbitres(c.d))
    if (talvo::DansSelectionBase(l, 0, clubs)) arbitres.push_back(l);
  const fs::path f = c.racine.path() / "extractionCDS.xlsx";
  ASSERT_TRUE(talvo::ExporterBaseArbitres(c.d, arbitres, f));
  talvo::excel::Classeur lu;
  ASSERT_TRUE(talvo::excel::LireClasseur(f, lu));
  const talvo::excel::Feuille& s = *lu.Numero(1);
  EXPECT_EQ(s.Cellule("A1"), "ID");
  EXPECT_EQ(s.Cellule("I1"), cp("N° CLUB"));
  EXPECT_EQ(s.Cellule("A2"), "1");
  EXPECT_EQ(s.Cellule("D2"), "ARBITRE");
  EXPECT_EQ(s.Cellule("A3"), "");
}

// The workbook build: licences looked up, "NL" rows taken as they are, the first empty cell ends.
TEST_F(Base, ConstructionParClasseurExcel) {
  const fs::path f = c.racine.path() / "arbitres.xlsx";
  talvo::excel::FeuilleEcrite s;
  s.nom = "Feuil1";
  // The first row is a header. 111 is looked up, the "nl" row supplies its own fields, and the
  // empty cell stops the reading before 222, for which no answer is scripted. Two rows result.
  s.lignes = {{"licence"}, {"111"}, {"nl", "sans", "licence", "AC", "", "TT", "01340001"}, {""}, {"222"}};
  ASSERT_TRUE(talvo::excel::EcrireClasseur(f, {s}));
  serveur.Repondre(kLicence + "#licence=111", Licencie("111", "AR", "", "o'neil", "01340024"));
  ASSERT_TRUE(talvo::ConstruireBaseExcel(c.d, f, Contexte()));
  const auto l = talvo::LignesBaseArbitres(c.d);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].NOM, "O''NEIL");
  EXPECT_EQ(l[0].ORGANISME, "D34");
  // The lower-case "nl" is recognised and kept as typed, while the name beside it is put in
  // capitals.
  EXPECT_EQ(l[1].NUMEROLICENCE, "nl");
  EXPECT_EQ(l[1].NOM, "SANS");
  // a file that is no workbook: said, the base as it was
  std::ofstream(c.racine.path() / "faux.xlsx") << "rien";
  EXPECT_FALSE(talvo::ConstruireBaseExcel(c.d, c.racine.path() / "faux.xlsx", Contexte()));
  EXPECT_EQ(talvo::LignesBaseArbitres(c.d).size(), 2u);
}

// A damaged base file is reported and changes nothing.
TEST_F(Base, FichierAbime) {
  // The folder must exist first: an ofstream does not create it and would fail silently, leaving a
  // missing file instead of a damaged one.
  fs::create_directories(talvo::CheminBaseArbitres(c.d).parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load.
  std::ofstream(talvo::CheminBaseArbitres(c.d)) << "pas une table";
  EXPECT_FALSE(talvo::ChargerBaseArbitres(c.d));
  EXPECT_EQ(c.messages.shown.size(), 1u);
  // There is no licensee to merge, so the refusal can only come from the unreadable base.
  EXPECT_FALSE(talvo::IntegrerLicenciesBaseArbitres(c.d, {}));
}

}  // namespace
