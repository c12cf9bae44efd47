// The contact book: opening, selections and tabs, the default JA, imports and exports through
// workbooks, the server refresh and the placing of the favourite club's licensees.
#include "bases/carnet_contacts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "bases/bases_clubs.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"

using talvo::cp;

namespace {

// Answers of xml_licence_c by licence; an unknown licence gets no answer.
class ServeurFaux : public ServeurLicences {
 public:
  // Filled by the test before the refresh: key is the licence number, value the whole XML answer.
  std::map<std::string, std::string> reponses;
  // Counts the calls that find no answer too, so a test can tell a card whose licence was never
  // asked for from one the server left unanswered.
  std::string ReponseLicence(const std::string& l) override {
    ++appels;
    const auto it = reponses.find(l);
    return it == reponses.end() ? std::string() : it->second;
  }
  int appels = 0;
};

// One-licence answer. The name and first name are fixed and differ from the cards in the tests, so
// a refresh that copied them would show. The arguments go in unescaped, and extra lands just
// before the closing licence tag.
std::string Reponse(const std::string& id, const std::string& licence, const std::string& numclub,
                    const std::string& arb, const std::string& ja, const std::string& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><liste><licence><idlicence>" + id +
         "</idlicence><nolicence>" + licence +
         "</nolicence><nom>du pont</nom><prenom>anne</prenom><numclub>" + numclub +
         "</numclub><nomclub>PPC NORD</nomclub><arb>" + arb + "</arb><ja>" + ja + "</ja><point>512</point>" +
         extra + "</licence></liste>";
}

// The fixture gives each test its own workbook and data root. d refers into c, so c has to stay
// declared first.
struct Carnet : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  Carnet() {
    // The tables come first: Contact appends straight into CDScontacts.
    CreerTablesConfiguration(d);
    // the data folders start-up creates
    for (const char* dossier : {"TALVOconfig", "TALVObasesClubs", "TALVOexcel"})
      std::filesystem::create_directories(c.racine / dossier);
  }

  // Appends a card directly, past EnregistrerFiche: names stay exactly as given, nothing is
  // written to disk, and the new row's index is returned for further Set calls.
  int Contact(const std::string& nom, const std::string& prenom, const std::string& licence = {},
              const std::string& email = {}, int arbitre = 0, const std::string& club = {}) {
    talvo::Table& t = d.CDScontacts;
    const int r = t.AppendRow();
    t.Set(r, "NOM", nom);
    t.Set(r, "PRENOM", prenom);
    t.Set(r, "NUMEROLICENCE", licence);
    t.Set(r, "EMAIL", email);
    t.Set(r, "ARBITRE", int32_t{arbitre});
    t.Set(r, "NUMEROCLUB", club);
    return r;
  }
  std::string Champ(int r, const char* f) { return talvo::TexteDe(d.CDScontacts.Get(r, f)); }
  // The rows of kContacts imported from that workbook, twice.
  void VerifierImport(const std::filesystem::path& chemin);
  // Keeps the order LignesListees gives, so comparing with an expected vector checks the sorting
  // as well as the filter.
  std::vector<std::string> Noms(const EtatCarnet& e, const std::string& onglet) {
    std::vector<std::string> n;
    for (int r : LignesListees(d, e, onglet)) n.push_back(Champ(r, "NOM"));
    return n;
  }
};

TEST_F(Carnet, OpeningTagsSelectionsAndLetterTabs) {
  Contact("BERNARD", "Luc", "", "luc@x.fr");
  Contact("2ALAIN", "Zoe");
  Contact("ARNAUD", "Eve", "", "", 2);
  // Only BLANC is a favourite, only BERNARD has an e-mail and only ARNAUD has a grade, so each
  // filter below can be told from the others.
  d.CDScontacts.Set(Contact("BLANC", "Max"), "FAVORI", true);
  ASSERT_TRUE(EnregistrerContacts(d));
  // Emptied after the save, so the cards seen below can only come from the file that OuvrirCarnet
  // reads.
  d.CDScontacts.EmptyDataSet();
  // Cards were added as BERNARD, 2ALAIN, ARNAUD, BLANC, but lists are expected sorted by name,
  // digits before letters. A tag without a selection of its own, such as -5, lists everyone.
  const struct {
    int tag;
    std::string onglet;
    std::vector<std::string> noms;
  } cas[] = {{3, "", {"BERNARD"}},
             {-5, "", {"2ALAIN", "ARNAUD", "BERNARD", "BLANC"}},
             {0, "B", {"BERNARD", "BLANC"}},
             {0, "0", {"2ALAIN"}},
             {5, "Q", {"BLANC"}},  // the favourites ignore the letter
             {1, "", {"ARNAUD"}},
             {6, "Q", {"ARNAUD"}},  // no binder: every umpire, whatever the letter
             {9, "Q", {"2ALAIN", "ARNAUD", "BERNARD", "BLANC"}}};  // no favourite club
  for (const auto& k : cas) {
    SCOPED_TRACE(k.tag);
    const EtatCarnet e = OuvrirCarnet(d, k.tag);
    EXPECT_EQ(Noms(e, k.onglet), k.noms);
  }
  const EtatCarnet e = OuvrirCarnet(d, 0);
  EXPECT_EQ(e.legendes[6], cp("JA et Arbitres du club qui reçoit (pas de feuille chargée)"));
  EXPECT_EQ(e.legendes[7], cp("JA et Arbitres du club qui se déplace (pas de feuille chargée)"));
  EXPECT_EQ(e.legendes[8], "JA et Arbitres du club favori (pas de club favori)");
  // A set drops duplicates, so equal sizes mean that no two captions are the same.
  EXPECT_EQ(std::set<std::string>(e.legendes.begin(), e.legendes.end()).size(), e.legendes.size());
  // Index 0 is A, so 1 is B (BERNARD and BLANC) and 16 is Q. Index 26 follows Z and holds the
  // names that start with a digit, here 2ALAIN.
  const auto n = CompterInitiales(d);
  EXPECT_EQ(n[1], 2);
  EXPECT_EQ(n[26], 1);
  // One star per contact: two give "B * *", none leaves the bare letter.
  EXPECT_EQ(LegendeOnglet('B', n[1]), "B * *");
  EXPECT_EQ(LegendeOnglet('Q', n[16]), "Q");
}

TEST_F(Carnet, TicksClearedAtTheNextOpeningYetSavedAtClosing) {
  Contact("DUPONT", "Jean");
  Contact("DUPONT", "Jean");
  EtatCarnet e = OuvrirCarnet(d, 0);
  // The ticks belong to the rows, while listeSelection is a set of "NOM Prenom" texts, so two
  // cards of the same name share one entry.
  BasculerSelection(d, e, {0, 1}, false);
  EXPECT_EQ(e.listeSelection, std::set<std::string>{"DUPONT Jean"});  // one line for both
  BasculerSelection(d, e, {1}, false);
  EXPECT_TRUE(e.listeSelection.empty());  // unticking either removes the line; row 0 stays ticked
  ASSERT_TRUE(EnregistrerContacts(d));    // closing
  // A second table receives the file, so the live one keeps its rows and the check really looks at
  // what was saved.
  talvo::Table relu = d.CDScontacts;
  ASSERT_TRUE(talvo::ChargerFichierConfig(d, relu, "contacts.kcfg"));
  EXPECT_TRUE(talvo::EntierDe(relu.Get(0, "SEL")));
  // Row 0 was saved ticked, so the cleared SEL shows that the opening itself resets the ticks
  // after loading.
  e = OuvrirCarnet(d, 0);
  EXPECT_FALSE(talvo::EntierDe(d.CDScontacts.Get(0, "SEL")));
  EXPECT_TRUE(e.listeSelection.empty());
  // The book still holds two cards: the message comes from the empty list of rows, not from an
  // empty book.
  BasculerSelection(d, e, {}, true);
  EXPECT_EQ(c.messages.shown.back().text, "Il n'existe aucune fiche !");
}

TEST_F(Carnet, SavedCardsAndTheDefaultJaRule) {
  EtatCarnet e = OuvrirCarnet(d, 0);
  FicheContact f;
  f.NOM = "martin";
  f.PRENOM = "jean-pierre";
  f.jaDefaut = true;
  // Row -1 asks for a new card, whose index is returned. Saving puts the name in capitals and
  // raises only the first letter of the first name, hence "Jean-pierre".
  const int r = EnregistrerFiche(d, f, -1);
  EXPECT_EQ(Champ(r, "NOM"), "MARTIN");
  EXPECT_EQ(Champ(r, "PRENOM"), "Jean-pierre");
  // The check relies on the idJADefaut held by e, which was read before the card was saved. Only
  // the reopening below picks up the new default, and the same call is then refused.
  EXPECT_TRUE(AccepterJADefaut(d, e));  // the window knows of none yet
  e = OuvrirCarnet(d, 0);
  EXPECT_EQ(e.idJADefaut, talvo::EntierDe(d.CDScontacts.Get(r, "IDcontact")));
  EXPECT_FALSE(AccepterJADefaut(d, e));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Il existe déjà un JA par défaut.\rCommencez par supprimer l'autre"));
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Error);
}

// A table of rows: numbers, texts with leading zeros, gaps, a negative grade.
const std::vector<std::string> kContacts = {
    "Feuil1=dupont|Jean|123456|PPC|03400024|rue|75000 Paris|AR 2|1|0|1||||0601|jean@x.fr;"
    "|||||||9||||||||seul@x.fr;"
    "durand|Eve||||||-3;"
    "||||||||||||||||;"
    "apres|le|vide"};

void Carnet::VerifierImport(const std::filesystem::path& chemin) {
  OuvrirCarnet(d, 0);
  // Five rows give three cards: the wholly blank fourth row ends the import, so "apres" is never
  // read. The second row counts although it has no name, since other cells are filled.
  EXPECT_EQ(ImporterContacts(d, chemin), 3);
  EXPECT_EQ(c.messages.shown.back().text, cp("Import terminé."));
  // Grades as imported: "AR 2" gives 2, 9 is brought down to 6, and -3 is not stored.
  const struct {
    int r;
    const char *nom, *email;
    int arbitre;
    bool ja1, ja2, ja3;
  } cas[] = {{0, "DUPONT", "jean@x.fr", 2, true, false, true},
             {1, "", "seul@x.fr", 6, false, false, false},
             {2, "DURAND", "", 0, false, false, false}};
  for (const auto& k : cas) {
    EXPECT_EQ(Champ(k.r, "NOM"), k.nom);
    EXPECT_EQ(Champ(k.r, "EMAIL"), k.email);
    EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(k.r, "ARBITRE")), k.arbitre) << k.r;
    EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(k.r, "JA1")) != 0, k.ja1);
    EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(k.r, "JA2")) != 0, k.ja2);
    EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(k.r, "JA3")) != 0, k.ja3);
  }
  // EntierDe reads an empty field as 0, so the loop above can't tell a stored 0 from no grade;
  // IsNull can.
  EXPECT_TRUE(d.CDScontacts.IsNull(2, d.CDScontacts.FieldIndex("ARBITRE")));  // a negative grade stays empty
  // Club numbers must stay text: read as a number, this one would lose its leading zero.
  EXPECT_EQ(Champ(0, "NUMEROCLUB"), "03400024");
  EXPECT_EQ(Champ(0, "CODEPOSTAL"), "75000 Paris");
  EXPECT_EQ(ImporterContacts(d, chemin), 3);  // twice: every contact twice
  EXPECT_EQ(d.CDScontacts.RowCount(), 6);
}

TEST_F(Carnet, ImportOfAWorkbookTableOfRows) {
  const auto chemin = c.racine / "contacts.xlsx";
  talvo::test::FaireClasseur("feuilles", chemin, kContacts);
  VerifierImport(chemin);
}

// Same rows and same expectations as the xlsx test, so the two formats must give identical cards.
TEST_F(Carnet, ImportOfTheSameRowsFromAnXls) {
  const auto chemin = c.racine / "contacts.xls";
  talvo::test::FaireClasseur("feuilles_xls", chemin, kContacts);
  VerifierImport(chemin);
}

TEST_F(Carnet, ExportThenImportAddsTheHeaderCard) {
  const int r = Contact("DARC", "Jeanne", "777", "j@x.fr", 3);
  d.CDScontacts.Set(r, "JA2", true);
  Contact("ZOLA", "Emile");
  // Tag 3 keeps the cards with an e-mail address, which leaves only DARC to export.
  EtatCarnet e = OuvrirCarnet(d, 3);
  const auto chemin = c.racine / "TALVOexcel" / "extractionContacts.xlsx";
  std::filesystem::create_directories(chemin.parent_path());
  ASSERT_TRUE(ExporterContacts(d, chemin, LignesListees(d, e, "D")));
  EXPECT_NE(c.messages.shown.back().text.find(cp("extractionContacts.xlsx est à récupérer dans le dossier ")),
            std::string::npos);
  talvo::excel::Classeur w;
  ASSERT_TRUE(talvo::excel::LireClasseur(chemin, w));
  // The export writes an empty first sheet and puts the data in CDSversEXCEL.
  ASSERT_EQ(w.NombreFeuilles(), 2);
  EXPECT_EQ(w.Numero(1)->NombreCellules(), 0u);
  const auto& f = *w.Nommee("CDSversEXCEL");
  EXPECT_EQ(f.Cellule("B1"), cp("prénom"));
  // The trailing space is part of the header text.
  EXPECT_EQ(f.Cellule("O1"), "tel Mob ");
  EXPECT_EQ(f.Cellule("A2"), "DARC");
  EXPECT_EQ(f.Cellule("H2"), "3");
  EXPECT_EQ(f.Cellule("J2"), "Vrai");
  EXPECT_EQ(f.Cellule("I2"), "Faux");
  EXPECT_EQ(f.Cellule("A3"), "");  // ZOLA has no e-mail
  // the first sheet is empty: an import reads nothing from it; the data sheet first reads back
  std::vector<talvo::excel::FeuilleEcrite> seul(1);
  seul[0].nom = "Feuil1";
  // Rows and columns count from 1, and the 16 columns run from A to P. The header row is copied
  // too.
  for (int l = 1; l <= f.DerniereLigne(); ++l) {
    seul[0].lignes.emplace_back();
    for (int k = 1; k <= 16; ++k) seul[0].lignes.back().push_back(f.Cellule(l, k));
  }
  ASSERT_TRUE(talvo::excel::EcrireClasseur(c.racine / "relu.xlsx", seul));
  // The import does not recognise headers: row 1 becomes a card named "NOM". With DARC that makes
  // two, placed at 2 and 3 behind the two cards already in the book.
  EXPECT_EQ(ImporterContacts(d, c.racine / "relu.xlsx"), 2);
  EXPECT_EQ(Champ(2, "NOM"), "NOM");
  EXPECT_EQ(Champ(3, "NOM"), "DARC");
  EXPECT_TRUE(talvo::EntierDe(d.CDScontacts.Get(3, "JA2")));  // the export's "Vrai" reads back ticked
  EXPECT_FALSE(talvo::EntierDe(d.CDScontacts.Get(3, "JA1")));
}

// JA boxes as a spreadsheet keeps them: boolean cells, 1 / 0, oui / non, x, any case; a box of
// another text stays unticked and is named in the final message.
TEST_F(Carnet, ImportReadsTheTicksTheWorkbookShows) {
  // The last five cells of each row are the JA boxes, in the order of kCasesJA.
  const std::vector<std::string> lignes = {
      "Feuil1=a|A|||||||#VRAI|#FAUX|TRUE|false|x;"
      "b|B|||||||1|0|Oui|NON| X ;"
      "c|C|||||||vrai|FAUX||2|peut-être"};
  // In row c, the blank third box is simply unticked, while "2" and "peut-être" are unticked and
  // reported.
  const bool attendu[3][5] = {
      {true, false, true, false, true}, {true, false, true, false, true}, {true, false, false, false, false}};
  for (const char* genre : {"feuilles", "feuilles_xls"}) {
    SCOPED_TRACE(genre);
    const auto chemin =
        c.racine / (std::string("cases.") + (genre == std::string("feuilles") ? "xlsx" : "xls"));
    talvo::test::FaireClasseur(genre, chemin, lignes);
    // Imports add to the book, so without this the second format's cards would start at row 3 and
    // the checks would read the first format's.
    d.CDScontacts.EmptyDataSet();
    ASSERT_EQ(ImporterContacts(d, chemin), 3);
    for (int r = 0; r < 3; ++r)
      for (size_t k = 0; k < kCasesJA.size(); ++k)
        EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(r, kCasesJA[k])) != 0, attendu[r][k])
            << Champ(r, "NOM") << " " << kCasesJA[k];
    // Line numbers are those of the sheet, counted from 1: card c is table row 2 but "ligne 3".
    EXPECT_EQ(
        c.messages.shown.back().text,
        cp("Import terminé.\rCases JA non comprises, laissées décochées : ligne 3 (JAN), ligne 3 (JAI)"));
  }
}

TEST_F(Carnet, ExportOverAFolderThatCannotBeWrittenSaysSo) {
  Contact("DARC", "Jeanne");
  EtatCarnet e = OuvrirCarnet(d, 0);
  // The folder "absent" does not exist, so the file can't be created there.
  EXPECT_FALSE(ExporterContacts(d, c.racine / "absent" / "x.xlsx", LignesListees(d, e, "")));
  EXPECT_NE(c.messages.shown.back().text.find(cp("n'a pas pu être écrit")), std::string::npos);
}

// Three situations: A gets an answer, B has a licence but no answer, and C has no licence at all.
TEST_F(Carnet, RefreshWithoutAnswerNeverBlanksACard) {
  Contact("A", "a", "111", "", 0, "OLD");
  Contact("B", "b", "222", "", 4, "GARDE");
  Contact("C", "c");
  ServeurFaux s;
  s.reponses["111"] = Reponse("5", "111", "10750001", "AN", "JAN");
  OuvrirCarnet(d, 0);
  // The result counts the cards updated, here A alone.
  EXPECT_EQ(RafraichirContacts(d, s), 1);
  // C is not asked for, having no licence, and is left out of the "sans réponse" count below.
  EXPECT_EQ(s.appels, 2);
  EXPECT_EQ(Champ(0, "NUMEROCLUB"), "10750001");
  // The answer's "AN" becomes grade 3, and its "JAN" ticks the box of that name.
  EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(0, "ARBITRE")), 3);
  EXPECT_TRUE(talvo::EntierDe(d.CDScontacts.Get(0, "JAN")));
  EXPECT_EQ(Champ(0, "NOM"), "A");  // names untouched
  EXPECT_EQ(Champ(1, "NUMEROCLUB"), "GARDE");
  EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(1, "ARBITRE")), 4);
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Terminé\r1 fiche sans réponse du serveur n'a pas été modifiée."));
}

TEST_F(Carnet, PlacingTheFavouriteClubKeepsOneCardPerLicence) {
  // a favourite club whose base file is on disk
  talvo::Table b = d.CDSinscrits;
  b.EmptyDataSet();
  auto licencie = [&](const char* licence, const char* nom, const char* arb, const char* ja) {
    const int r = b.AppendRow();
    // RowCount already includes the row just appended, so the ids run 1, 2.
    b.Set(r, "IDLICENCIE", int32_t{b.RowCount()});
    b.Set(r, "NUMEROLICENCE", std::string(licence));
    b.Set(r, "NOM", std::string(nom));
    b.Set(r, "PRENOM", std::string("anne"));
    b.Set(r, "NUMEROCLUB", std::string("01750001"));
    b.Set(r, "NOMCLUB", std::string("PPC NORD"));
    b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
    b.Set(r, "ARB", std::string(arb));
    b.Set(r, "JA", std::string(ja));
    b.Set(r, "CLUBCOURT", std::string("PPCN"));
  };
  licencie("11", "D''ARC", "AR", "");
  // Neither grade nor JA: the automatic placing must pass over this one.
  licencie("12", "SANS", "", "");
  const auto fichier = CheminBaseClub(d, "PPC NORD");
  std::filesystem::create_directories(fichier.parent_path());
  ASSERT_TRUE(b.SaveToFile(fichier));
  // Run after the base file is saved, so that the list includes it when the favourite club's
  // number is looked up.
  ConstruireListeBases(d);
  // The scripted reply has to be queued before DefinirClubFavori asks for the number.
  c.messages.RepondreTexte("01750001");
  DefinirClubFavori(d);
  EXPECT_EQ(c.messages.shown.back().text, cp("Enregistrement terminé."));
  EtatCarnet e = OuvrirCarnet(d, 0);
  EXPECT_EQ(e.numeroClubFavori, "01750001");
  // The second pass must find licence 11 already in the book and add nothing.
  for (int fois = 0; fois < 2; ++fois) PlacerArbitresClubFavori(d, e);
  ASSERT_EQ(d.CDScontacts.RowCount(), 1);
  EXPECT_EQ(Champ(0, "NOM"), "D''ARC");
  EXPECT_EQ(talvo::EntierDe(d.CDScontacts.Get(0, "ARBITRE")), 2);
  // the licensee without grade is placed when chosen
  ASSERT_FALSE(BaseClubFavori(d, e).empty());
  // PlacerJoueursChoisis takes the chosen licences from CDSjoueurs, so the base is loaded there
  // first. "99" is not in it and adds no card; the table ends up empty.
  ASSERT_TRUE(LireBaseClub(d, fichier, d.CDSjoueurs));
  PlacerJoueursChoisis(d, {"12", "99"});
  ASSERT_EQ(d.CDScontacts.RowCount(), 2);
  EXPECT_EQ(Champ(1, "PRENOM"), "Anne");
  EXPECT_EQ(d.CDSjoueurs.RowCount(), 0);
}

// A book that cannot be written: the save's warning, never "Enregistrement terminé."
TEST_F(Carnet, PlacingIntoABookThatCannotBeWrittenNeverSaysDone) {
  EtatCarnet e = OuvrirCarnet(d, 0);
  // Set by hand, so that the command gets past the "no favourite club" message and as far as the
  // save.
  e.numeroClubFavori = "01750001";
  const auto fichier = talvo::DossierConfig(d) / "contacts.kcfg";
  std::filesystem::remove(fichier);
  // The subfolder keeps the folder from being empty, so it can't simply be replaced by a file.
  std::filesystem::create_directories(fichier / "x");  // a folder where the file was
  const std::pair<const char*, std::function<void()>> commandes[] = {
      {"arbitres du club favori", [&] { PlacerArbitresClubFavori(d, e); }},
      {"joueurs choisis", [&] { PlacerJoueursChoisis(d, {}); }},
  };
  for (const auto& [nom, commande] : commandes) {
    SCOPED_TRACE(nom);
    // Cleared for each command, or the second could pass on the first one's warning.
    c.messages.shown.clear();
    commande();
    EXPECT_FALSE(c.messages.Contient(cp("Enregistrement terminé.")));
    EXPECT_TRUE(c.messages.Contient(cp("Modifications non enregistrées")));
  }
}

TEST_F(Carnet, FavouriteClubWithoutBaseWritesNothing) {
  c.messages.RepondreTexte("99990000");
  DefinirClubFavori(d);
  EXPECT_EQ(c.messages.shown.back().text, cp("La base du club n'a pas été trouvée."));
  // A number without a base must leave no settings file behind, so the next opening finds no
  // favourite club.
  EXPECT_FALSE(std::filesystem::exists(talvo::CheminReglages(d.Racine)));
  EtatCarnet e = OuvrirCarnet(d, 0);
  PlacerArbitresClubFavori(d, e);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun club favori n'a été défini."));
}

}  // namespace
