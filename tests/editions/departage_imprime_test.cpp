// The tie-break documents read back from the PDF: the binder's (header, encounters two lines each,
// headings, ranking) and the manual sheet's (footer date, "07"), and long lists going on, each line
// once and inside the bottom margin.
#include "editions/departage_imprime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"

namespace {

using talvo::FeuilleDepartage;
using talvo::LigneDepartage;

// One encounter, a at index 0 and x at index 1. The receiving letter is "X", so x is printed above
// a although it comes second in the arguments. Sets and detailed points are derived from the
// points (7 gives 21 and 210), which keeps the three levels consistent.
FeuilleDepartage Feuille(int id, const std::string& a, const std::string& x, int pa, int px) {
  FeuilleDepartage f;
  f.id = id;
  f.feuille.TITREGENERAL = "Championnat";
  f.feuille.DIVISIONRENCONTRE = "R1";
  f.feuille.POULERENCONTRE = "B";
  f.feuille.DATERENCONTRE = "10/12/2025";
  f.feuille.LETTRECLUBRECEVANT = "X";
  const std::string noms[2] = {a, x};
  const int points[2] = {pa, px};
  for (size_t s = 0; s < 2; ++s) {
    typeEquipe& e = f.equipes[s];
    e.NOMCLUB = noms[s];
    e.NUMEROEQUIPE = 1;
    // "cap" in lower case before the club name: the page shows it in capitals, "CAPBETA", a single
    // word that the tests can look up.
    e.NOMCAPITAINE = "cap" + noms[s];
    e.PRENOMCAPITAINE = "jean";
    // The encounter's id then the team's index, so no two captains share a number: encounter 45,
    // team 1 gives "75451".
    e.NUMEROLICENCECAPITAINE = "75" + std::to_string(id) + std::to_string(s);
    e.TOTALPOINTS = points[s];
    e.SETS = 3 * points[s];
    e.DETAILPOINTS = 30 * points[s];
  }
  return f;
}

// A ranking row whose won and lost figures always give 1.5 (6/4, 18/12, 180/120). Only the first
// quotient is free, so a test can recognise it on the page.
LigneDepartage Ligne(const std::string& equipe, int rang, double qParties) {
  LigneDepartage l;
  l.equipe = equipe;
  l.classement = rang;
  l.pointsRencontre = 4;
  l.gagnes = {6, 18, 180};
  l.perdus = {4, 12, 120};
  l.quotients = {qParties, 1.5, 1.5};
  return l;
}

// Vertical middle of a word. Text is centred in its box, so a box from 26 to 34 is expected at 30
// whatever the height of the letters.
double Milieu(const talvo::test::MotPDF& m) { return (m.y1 + m.y2) / 2; }

TEST(DepartageImprime, DocumentDuClasseur) {
  talvo::editions::DocumentApercu doc;
  const std::vector<FeuilleDepartage> f = {Feuille(1, "ALPHA", "BETA", 7, 7),
                                           Feuille(2, "ALPHA", "GAMMA", 9, 5),
                                           Feuille(3, "BETA", "GAMMA", 8, 6)};
  talvo::editions::EditerDepartage(
      doc, f, {Ligne("R-ALPHA", 1, 999), Ligne("R-BETA", 2, 1.5), Ligne("R-GAMMA", 3, 0.5)});
  EXPECT_EQ(doc.entete.centre, "Championnat / R1 / B / 10/12/2025");
  // The binder's document has no footer, unlike the one for typed encounters.
  EXPECT_FALSE(doc.pied.visible);
  const auto pages = talvo::test::PagesDocument(doc);
  ASSERT_EQ(pages.size(), 1u);
  const talvo::test::PagePDF& p = pages[0];
  // the receiving team (X) first, at y = 26 (its box 26 to 34)
  const auto premier = p.Mot("CAPBETA");
  ASSERT_TRUE(premier);
  EXPECT_NEAR(Milieu(*premier), 30, 1.5);
  const auto suivant = p.Mot("CAPALPHA");
  ASSERT_TRUE(suivant);
  // The second line of the encounter sits 6 below the first.
  EXPECT_NEAR(Milieu(*suivant), 36, 1.5);
  // One-digit points are padded to two digits, 7 becoming "07", while the quotients get three
  // decimals.
  EXPECT_TRUE(p.Mot("07"));
  EXPECT_TRUE(p.Mot("999.000"));
  EXPECT_TRUE(p.Mot("1.500"));
  for (const char* t : {"PT", "Part.G", "Part.Q", "Pts"}) EXPECT_TRUE(p.Mot(t)) << t;
  // 3 encounters of 2 lines and a blank, then the headings at 80: the third ranking row at 98
  const auto rang = p.Mot("R-GAMMA");
  ASSERT_TRUE(rang);
  // From 26, three encounters of 3 lines at 6 each take 54, which puts the headings at 80. The
  // rows follow at 86, 92 and 98, and the middle of the third box is 98 + 4 = 102.
  EXPECT_NEAR(Milieu(*rang), 102, 1.5);
}

// The captains read as a person reads them: accented capitals, one apostrophe, a capital on each
// part of a hyphenated first name.
TEST(DepartageImprime, CapitainesCommeOnLesLit) {
  talvo::editions::DocumentApercu doc;
  std::vector<FeuilleDepartage> f = {Feuille(1, "ALPHA", "BETA", 7, 7)};
  f[0].equipes[0].NOMCAPITAINE = talvo::cp("MüLLER");
  f[0].equipes[0].PRENOMCAPITAINE = "Jean-paul";
  f[0].equipes[1].NOMCAPITAINE = "D''ARTAGNAN";
  f[0].equipes[1].PRENOMCAPITAINE = "anne-sophie";
  talvo::editions::EditerDepartage(doc, f, {Ligne("R-ALPHA", 1, 1), Ligne("R-BETA", 2, 1)});
  const auto pages = talvo::test::PagesDocument(doc);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* vu : {"MÜLLER Jean-Paul", "D'ARTAGNAN Anne-Sophie"})
    EXPECT_TRUE(pages[0].Contient(vu)) << vu;
  // The names as typed, and a first name with a capital on its first part only: finding one would
  // mean that a correction was skipped or half done.
  for (const char* jamais : {"Jean-paul", "Anne-sophie", "D''ARTAGNAN", "MüLLER"})
    EXPECT_FALSE(pages[0].Contient(jamais)) << jamais;
}

TEST(DepartageImprime, FeuilleSaisieAvecDateEtListeLongue) {
  talvo::test::Classeur c;
  talvo::editions::DocumentApercu doc;
  std::vector<talvo::RencontreTapee> r;
  // "21 manches" has a word after the number: only the number may count, and the page must show
  // "21".
  for (int k = 0; k < 20; ++k) r.push_back({"Alpha", "Beta", {"7", "21 manches", "200"}, {"3", "9", "150"}});
  talvo::editions::EditerDepartageSaisi(c.d, doc, "Saison 2025 - phase 1", r,
                                        {Ligne("Alpha", 1, 2.333), Ligne("Beta", 2, 0.429)});
  EXPECT_EQ(doc.entete.centre, "Saison 2025 - phase 1");
  EXPECT_TRUE(doc.pied.visible);
  // 10 characters of date, a blank and 8 of time make 19.
  EXPECT_EQ(doc.pied.droite.size(), 19u);  // "dd/mm/yyyy hh:nn:ss"
  const auto pages = talvo::test::PagesDocument(doc);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].Mot("07"));
  EXPECT_TRUE(pages[0].Mot("21"));
  // "PT" is a heading of the binder's document alone, so finding it here would mean the wrong
  // layout was used.
  EXPECT_FALSE(pages[0].Mot("PT"));
  // the list goes on at y = 30 on the next page
  double haut = 1000;
  // Looks for the highest word of the list itself: the bounds leave out the page header and the
  // footer, which would otherwise win.
  for (const auto& m : pages[1].mots)
    if (m.y1 > 15 && m.y2 < 280) haut = std::min(haut, Milieu(m));
  // A box starting at 30 has its middle at 34.
  EXPECT_NEAR(haut, 34, 1.5);
}

// Every word of every page: each of `uniques` once in all, none but the footer's below the margin.
void UneFoisDansLaMarge(const std::vector<talvo::test::PagePDF>& pages, const std::set<std::string>& uniques,
                        const std::set<std::string>& pied) {
  std::map<std::string, int> vus;
  for (size_t n = 0; n < pages.size(); ++n)
    for (const talvo::test::MotPDF& m : pages[n].mots) {
      // Footer words are recognised by their text and skipped before both checks, since they
      // belong below the margin and return on each page.
      if (pied.count(m.texte)) continue;
      EXPECT_LE(m.y2, pages[n].hauteur - talvo::editions::kMargePageMm) << m.texte << " page " << n + 1;
      ++vus[m.texte];
    }
  // A missing word reads as 0 in the map, so a line lost at a page break fails just as one printed
  // twice does.
  for (const std::string& u : uniques) EXPECT_EQ(vus[u], 1) << u;
}

using Paires = std::vector<std::pair<std::string, std::string>>;

TEST(DepartageImprime, ListesLonguesSurPlusieursPages) {
  struct Cas {
    const char* nom;
    // the document, the words printed once, the two lines of each encounter
    std::function<void(talvo::editions::DocumentApercu&, std::set<std::string>&, Paires&)> editer;
  };
  // The second case holds this binder by reference, so it has to outlive the loop that runs the
  // cases.
  talvo::test::Classeur c;
  const Cas cas[] = {
      {"classeur: 10 teams, 45 encounters",
       [](talvo::editions::DocumentApercu& doc, std::set<std::string>& uniques, Paires& paires) {
         std::vector<FeuilleDepartage> f;
         std::vector<LigneDepartage> l;
         for (int k = 1; k <= 45; ++k) {
           f.push_back(Feuille(k, "A" + std::to_string(k), "X" + std::to_string(k), 7, 7));
           uniques.insert({"CAPA" + std::to_string(k), "CAPX" + std::to_string(k)});
           // The X captain comes first in the pair because the receiving team is printed on the
           // upper line.
           paires.emplace_back("CAPX" + std::to_string(k), "CAPA" + std::to_string(k));
         }
         for (int r = 1; r <= 10; ++r) {
           l.push_back(Ligne("R-" + std::to_string(r), r, 1));
           uniques.insert("R-" + std::to_string(r));
         }
         talvo::editions::EditerDepartage(doc, f, l);
       }},
      {"saisie: 45 encounters",
       [&c](talvo::editions::DocumentApercu& doc, std::set<std::string>& uniques, Paires& paires) {
         std::vector<talvo::RencontreTapee> r;
         for (int k = 1; k <= 45; ++k) {
           r.push_back(
               {"H" + std::to_string(k), "B" + std::to_string(k), {"7", "21", "200"}, {"3", "9", "150"}});
           uniques.insert({"H" + std::to_string(k), "B" + std::to_string(k)});
           paires.emplace_back("H" + std::to_string(k), "B" + std::to_string(k));
         }
         talvo::editions::EditerDepartageSaisi(c.d, doc, "Saison", r,
                                               {Ligne("R-1", 1, 2), Ligne("R-2", 2, 1)});
         // The ranking comes after all the encounters, so its two names also check the end of the
         // document.
         uniques.insert({"R-1", "R-2"});
       }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    talvo::editions::DocumentApercu doc;
    std::set<std::string> uniques;
    Paires paires;
    k.editer(doc, uniques, paires);
    const auto pages = talvo::test::PagesDocument(doc);
    // With 18 for each encounter, the binder's 45 need 810 in height, so the list has to cross
    // several page breaks.
    EXPECT_GE(pages.size(), 3u);
    // an encounter's two lines on one page, the first above the second
    for (const auto& [haut, bas] : paires) {
      int trouvees = 0;
      for (size_t n = 0; n < pages.size(); ++n) {
        const auto h = pages[n].Mot(haut), b = pages[n].Mot(bas);
        // A page with neither word is simply another page; a page with only one of them means the
        // encounter was cut in two.
        if (!h && !b) continue;
        ++trouvees;
        ASSERT_TRUE(h && b) << haut << " / " << bas << " split at page " << n + 1;
        EXPECT_NEAR(Milieu(*b) - Milieu(*h), 6, 0.5) << haut;
      }
      // 0 would mean a lost encounter, 2 one repeated after a page break.
      EXPECT_EQ(trouvees, 1) << haut;
    }
    // The footer is split at blanks, as the page reader returns separate words: the date and the
    // time become two entries. An empty footer gives an empty set, and every word is then checked.
    std::set<std::string> pied;
    std::istringstream mots(doc.pied.droite);
    for (std::string m; mots >> m;) pied.insert(m);
    UneFoisDansLaMarge(pages, uniques, pied);
  }
}

}  // namespace
