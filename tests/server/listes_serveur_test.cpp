// The lists drawn from the stand-in server: a club's match identifiers, its teams with their
// server ids, and the committee pages of clubs without a hall's town or a correspondent's e-mail.
#include "server/listes_serveur.h"

#include <gtest/gtest.h>

#include <map>

#include "core/tdata.h"
#include "server/ui/TFlisteParComite.h"
#include "support/client_central.h"
#include "support/pages_pdf.h"

using talvo::cp;
using talvo::test::ClientCentral;

namespace {

// The tests append "#" and a request parameter to these paths, as in "#type=M", so that one page
// can be given different answers. A path alone serves as the general answer, as kInfo does in
// EquipesDuClub.
const std::string kEquipe = "/mobile/pxml/xml_equipe.php";
const std::string kResultats = "/mobile/pxml/xml_result_equ.php";
const std::string kClub = "/mobile/pxml/xml_recup_club.php";
const std::string kDetail = "/mobile/pxml/xml_club_detail.php";
const std::string kInfo = "/sportif/apirencontre/info_rencontre.php";

// The lien argument ties a team to its pool: "D1=41" comes back as the key of the kResultats
// answer. Arguments are pasted in without escaping, so they must be free of markup characters.
std::string Equipe(const char* lib, const char* lien) {
  return std::string("<e><libequipe>") + lib + "</libequipe><libdivision>R1 A</libdivision><liendivision>" +
         lien + "</liendivision><libepr>Championnat</libepr></e>";
}

// The date is only carried inside the label, after "du", and the match id only inside the link,
// after "renc=". A link without it stands for a match that cannot be identified.
std::string Match(const char* libelle, const char* a, const char* b, const char* lien) {
  return std::string("<m><libelle>") + libelle + "</libelle><lien>" + lien + "</lien><equa>" + a +
         "</equa><equb>" + b + "</equb></m>";
}

struct Listes : ClientCentral {
  void SetUp() override {
    ClientCentral::SetUp();
    // Both men's teams point to the same pool, D1=41. Match 504, PPC 2 against PPC 1, is therefore
    // met twice, once from each team.
    serveur.Repondre(kEquipe + "#type=M", "<l>" + Equipe("PPC 1 - Phase 2", "D1=41") +
                                              Equipe("PPC 2 - Phase 2", "D1=41") + "</l>");
    // An empty list, so the women's type adds no team to the results.
    serveur.Repondre(kEquipe + "#type=F", "<l/>");
    serveur.Repondre(kEquipe + "#type=", "<l>" + Equipe("PPC V", "D1=42") + "</l>");
    // The dates sit on and around the bounds used below: 31/07 is one day too early, 1/8 and 31/12
    // fall exactly on the limits. The last match has the link "sans" and so gives no row.
    serveur.Repondre(kResultats + "#D1=41",
                     cp("<l>") + Match(cp("Poule A n°3 du 1/10/2025").c_str(), "PPC 1", "ASL 1", "renc=501") +
                         Match(cp("Poule A n°4 du 31/12/2025").c_str(), "ASL 1", "PPC 1", "renc=502") +
                         Match(cp("Poule A n°1 du 31/07/2025").c_str(), "PPC 1", "ASL 1", "renc=500") +
                         Match(cp("Poule A n°5 du 1/8/2025").c_str(), "PPC 1", "ASL 1", "renc=503") +
                         Match(cp("Poule A n°6 du 15/11/2025").c_str(), "PPC 2", "PPC 1", "renc=504") +
                         Match(cp("Poule A n°7 du 16/11/2025").c_str(), "PPC 1", "ASL 1", "sans") + "</l>");
    // PPC V is on neither side of this match, which leaves its server id blank in EquipesDuClub.
    serveur.Repondre(kResultats + "#D1=42", "<l>" + Match("x du 1/10/2025", "B", "C", "renc=701") + "</l>");
  }

  // Row 0 holds the headings and is skipped. The column index is not checked, so c must be below
  // the width of the rows; an empty grid gives an empty vector.
  std::vector<std::string> Colonne(const talvo::GrilleTextes& g, size_t c) {
    std::vector<std::string> v;
    for (size_t r = 1; r < g.size(); ++r) v.push_back(g[r][c]);
    return v;
  }
};

}  // namespace

TEST_F(Listes, IdentifiantsTriesDatesInclusesDerbyDeuxFois) {
  // The bounds are written year first, in two digits, and both ends are included. The single team
  // type ticked is the men's.
  talvo::RechercheIdentifiants r{"01750001", true, false, false, true, false, "25/08/01", "25/12/31"};
  const talvo::GrilleTextes g = talvo::RechercherIdentifiants(c.d, *client, r);
  // In date order: 1/8 (503), 1/10 (501), 15/11 twice (504), 31/12 (502). Match 500 falls before
  // the lower bound and the one without an id is left out.
  EXPECT_EQ(Colonne(g, 2), (std::vector<std::string>{"503", "501", "504", "504", "502"}));
  EXPECT_EQ(Colonne(g, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // This column names the club's own team for the row, the one thing here that tells the two 504
  // rows apart: first PPC 1, then PPC 2.
  EXPECT_EQ(Colonne(g, 7), (std::vector<std::string>{"PPC 1", "PPC 1", "PPC 1", "PPC 2", "PPC 1"}));
  // One heading row and five matches; the assertion also guards the access to g[1] that follows.
  ASSERT_EQ(g.size(), 6u);
  // The label's "1/8/2025" is padded to "01/08/2025", and the last column repeats it as
  // "25/08/01", a form whose text order is its date order. "PPC 1 - Phase 2" is cut down to the
  // team's name.
  EXPECT_EQ(g[1], (std::vector<std::string>{"1", "PPC 1   -   ASL 1", "503", "R1 A", "5", "2", "01/08/2025",
                                            "PPC 1", "M", "25/08/01"}));
  // home matches only, ordered by team then date
  r.toutes = false;
  // Match 502 goes because ASL 1 receives, and 504 remains once, for PPC 2 which receives. PPC 1's
  // two matches then come before PPC 2's.
  r.equipeDate = true;
  EXPECT_EQ(Colonne(talvo::RechercherIdentifiants(c.d, *client, r), 2),
            (std::vector<std::string>{"503", "501", "504"}));
  // the saved worksheet holds nine columns
  const std::string o = talvo::OctetsGrilleXLS(g, false, 9);
  // The rows have ten columns, but only the text of the first nine is counted, as the tenth is not
  // written.
  size_t textes = 0;
  for (const auto& l : g)
    for (size_t col = 0; col < 9; ++col) textes += l[col].size();
  // Beyond the text itself, 54 cells cost 12 bytes each, 648 in all, with 12 bytes before them and
  // 4 after: 664 fixed bytes.
  EXPECT_EQ(o.size(), 12 + 6 * 9 * 12 + textes + 4);
}

TEST_F(Listes, VerificationsDeLaRecherche) {
  // Cases give only the leading fields of r and leave the others at their defaults. That is how
  // {"01750001"} comes to have no team type chosen.
  struct Cas {
    talvo::RechercheIdentifiants r;
    bool internet;
    const char* message;
  };
  const std::vector<Cas> cas = {
      {{" ", true}, true, "Le numéro du club est obligatoire.\rAbandon\r"},
      {{"0175000", true}, true, "Le numéro du club est composé de 8 caractères.\rAbandon\r"},
      {{"017500011", true}, true, "Le numéro du club est composé de 8 caractères.\rAbandon\r"},
      {{"01750001"}, true, "Il faut choisir au moins un type d'équipe.\rAbandon\r"},
      {{"01750001", true}, false, "Pas de connexion internet détectée.\rAbandon"},
  };
  for (const Cas& k : cas) {
    EXPECT_FALSE(talvo::VerifierRechercheIdentifiants(c.d, k.r, k.internet));
    // An exact comparison on each turn: Messages() must yield just what was shown since the
    // previous call, and a refused search must stop at its first error.
    EXPECT_EQ(Messages(), (std::vector<std::string>{cp(k.message)}));
  }
  // The checks come before the network: none of the five refusals sent a request.
  EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(Listes, EquipesDuClub) {
  serveur.Repondre(kClub + "#numero=01750001", "<l><c><numero>01750001</numero><nom>PPC</nom></c></l>");
  // The wanted club is the second of the two teams here, so 5001 can only be found by comparing
  // club numbers, not by position.
  serveur.Repondre(
      kInfo + "#idrencontre=501",
      "<r><m/><e><club>01750009</club><idequipe>1</idequipe></e><e><club>01750001</club><idequipe>5001</"
      "idequipe></e></r>");
  // The answer for the other matches names club "0" on both sides, so no team id can be drawn from
  // them.
  serveur.Repondre(kInfo, "<r><m/><e><club>0</club></e><e><club>0</club></e></r>");
  const auto oui = [](const std::string&) { return true; };
  // The blanks around the number are removed before the search and from the result.
  const std::string n = talvo::ChercherClub(c.d, *client, " 01750001 ", oui, oui);
  ASSERT_EQ(n, "01750001");
  const talvo::GrilleTextes g = talvo::ListerEquipesClub(c.d, *client, n);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[1], (std::vector<std::string>{"PPC 1 - Phase 2", "phase 2", "R1 A", "Championnat", "5001"}));
  // Without "Phase" in the name the phase is shown as -1, and an id that was not found leaves an
  // empty cell instead of dropping the team.
  EXPECT_EQ(g[3], (std::vector<std::string>{"PPC V", "phase -1", "R1 A", "Championnat", ""}));
}

TEST_F(Listes, RechercheDuClubRefusee) {
  const auto non = [](const std::string&) { return false; };
  const auto oui = [](const std::string&) { return true; };
  EXPECT_EQ(talvo::GenreRecherche("ABCDEFGH"), talvo::GenreRechercheClub::Nom);
  // A number may end with a letter, but a text of eight letters is taken as a name.
  EXPECT_EQ(talvo::GenreRecherche("0175000A"), talvo::GenreRechercheClub::Numero);
  EXPECT_EQ(talvo::GenreRecherche("12345"), talvo::GenreRechercheClub::Aucune);
  // The first callback settles a doubtful club number, the second a committee code. Answering no
  // gives an empty string and its own message.
  EXPECT_EQ(talvo::ChercherClub(c.d, *client, "017500A", non, oui), "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("Ceci ne peut pas être un numéro de club!")}));
  EXPECT_EQ(talvo::ChercherClub(c.d, *client, "75", oui, non), "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("D75 ne peut pas être un code Comité!")}));
  EXPECT_TRUE(serveur.Requetes().empty());
  serveur.Repondre(kClub + "#dep=75", "<l><c><numero>1</numero></c><c><numero>2</numero></c></l>");
  EXPECT_EQ(talvo::ChercherClub(c.d, *client, "75", oui, oui), "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("Trop de réponses trouvées")}));
  // The server can answer with a plain word instead of XML. The key is in capitals while the
  // search is typed in small letters, so the name has to be sent in capitals.
  serveur.Repondre(kClub + "#nom=ABCDEFGH", " erreur2 ");
  EXPECT_EQ(talvo::ChercherClub(c.d, *client, "abcdefgh", oui, oui), "");
  EXPECT_EQ(Messages().back(), cp("trop de résultat.\rModifiez votre saisie"));
}

TEST_F(Listes, ComiteTrieSansDoublonsParMode) {
  // Club 1 is listed twice and after club 2, to exercise both the sorting and the removal of
  // duplicates.
  serveur.Repondre(kClub + "#dep=75",
                   "<l><c><numero>2</numero><nom>b club</nom></c><c><numero>1</numero><nom>A Club</nom></c>"
                   "<c><numero>1</numero><nom>A Club</nom></c><c><numero>3</numero><nom>C</nom></c></l>");
  serveur.Repondre(
      kDetail + "#club=1",
      "<l><c><villesalle></villesalle><nomcor>DUPONT</nomcor><prenomcor>Jean</prenomcor></c></l>");
  serveur.Repondre(kDetail + "#club=2", "<l><c><villesalle>Paris</villesalle><mailcor></mailcor></c></l>");
  // A club whose detail page is empty is not counted as lacking anything: it appears in neither
  // mode.
  serveur.Repondre(kDetail + "#club=3", "<l/>");
  std::vector<talvo::LigneComite> l;
  ASSERT_TRUE(talvo::ListeComite(c.d, *client, 1, "D75", "Paris", l));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].colonne2, "A Club");
  EXPECT_EQ(l[0].colonne3, "1");
  // Emptied before each call so that the size checks cover that call's rows alone.
  l.clear();
  ASSERT_TRUE(talvo::ListeComite(c.d, *client, 2, "D75", "Paris", l));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].colonne3, "DUPONT  Jean");
  // clubs all with a hall: one line saying so
  serveur.Repondre(kDetail + "#club=1", "<l><c><villesalle>Lyon</villesalle></c></l>");
  l.clear();
  ASSERT_TRUE(talvo::ListeComite(c.d, *client, 1, "D75", "Paris", l));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].colonne1, "Paris");
  EXPECT_EQ(l[0].colonne2, "Aucun club dans ce cas");
  // no club: the error, nothing added
  serveur.Repondre(kClub + "#dep=92", "<l/>");
  l.clear();
  EXPECT_FALSE(talvo::ListeComite(c.d, *client, 1, "D92", "Hauts", l));
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(Messages().back(), cp("Aucune réponse trouvée"));
}

TEST(PagesComite, TitreEcartEtSautDePage) {
  talvo::editions::DocumentApercu doc;
  std::vector<talvo::LigneComite> un{{"Paris", "A Club", "1"}};
  double y = DessinerListeComite(doc, 1, un, 0);
  EXPECT_EQ(y, 20);
  // The returned height is passed to the next call, which goes on below it on the same page.
  y = DessinerListeComite(doc, 1, {{"Hauts", "Aucun club dans ce cas", ""}}, y);
  EXPECT_EQ(y, 32);  // a blank line below the last line of the committee before
  const auto& ops = doc.OperationsPage(1);
  int titres = 0;
  for (const auto& o : ops)
    if (o.texte == cp("Liste des clubs n'ayant pas saisi l'adresse de la salle dans ZUNO")) {
      ++titres;
      EXPECT_EQ(o.y1, 8);
      EXPECT_TRUE(o.police.gras);
      EXPECT_EQ(o.police.taille, 13);
    }
  EXPECT_EQ(titres, 1);
  // The flag makes the test fail if the text is never drawn; the checks inside the loop would
  // otherwise be skipped unnoticed.
  bool aucun = false;
  for (const auto& o : ops)
    if (o.texte == "Aucun club dans ce cas") {
      aucun = true;
      EXPECT_EQ(o.y1, 31);
      EXPECT_EQ(o.x1, 80);
    }
  EXPECT_TRUE(aucun);
}

// Committees drawn one after the other, as the window does, over several pages: read back from the
// PDF, every club is printed once, every word and every frame ends above the bottom margin, and a
// new page starts its lines under the top margin.
TEST(PagesComite, ChaqueClubUneFoisEtRienSousLaMarge) {
  namespace ed = talvo::editions;
  ed::DocumentApercu doc;
  const std::vector<std::pair<const char*, int>> comites{{"Paris", 45}, {"Hauts", 1}, {"Essonne", 70}};
  double y = 0;
  int numero = 0;
  for (const auto& [comite, n] : comites) {
    std::vector<talvo::LigneComite> lignes;
    // The counter runs on across the committees, giving 116 distinct names, CLUB1 to CLUB116,
    // which can be counted one by one later.
    for (int k = 0; k < n; ++k) lignes.push_back({comite, "CLUB" + std::to_string(++numero), "x"});
    y = DessinerListeComite(doc, 2, lignes, y);
  }
  // With fewer pages the checks on page breaks below would have little to look at.
  ASSERT_GE(doc.NombrePages(), 3);
  const double bas = doc.HauteurPageMm() - ed::kMargePageMm;
  for (int p = 1; p <= doc.NombrePages(); ++p)
    for (const auto& o : doc.OperationsPage(p)) {
      EXPECT_LE(o.y2, bas) << o.texte << " page " << p;
      // Page 1 is exempt because its title is drawn at 8 mm, as the test above expects.
      if (p > 1) {
        EXPECT_GE(o.y1, ed::kMargePageMm) << o.texte << " page " << p;
      }
    }
  const auto pages = talvo::test::PagesDocument(doc);
  ASSERT_EQ(static_cast<int>(pages.size()), doc.NombrePages());
  std::map<std::string, int> clubs;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const auto& m : pages[p].mots) {
      EXPECT_LE(m.y2, pages[p].hauteur - ed::kMargePageMm) << m.texte << " page " << p + 1;
      // rfind with position 0 is a prefix test: it only accepts words that begin with "CLUB".
      if (m.texte.rfind("CLUB", 0) == 0) ++clubs[m.texte];
    }
  ASSERT_EQ(static_cast<int>(clubs.size()), numero);
  // A club lost at a page break changes the size checked above; one printed again on the next page
  // shows up here as 2.
  for (const auto& [club, fois] : clubs) EXPECT_EQ(fois, 1) << club;
  EXPECT_EQ(pages[0].Compte("CLUB1"), 1);
  EXPECT_EQ(pages.back().Compte("CLUB" + std::to_string(numero)), 1);
}
