// A base built from a workbook's list of licences, each one asked of a fake server.
#include "bases/base_comite.h"

#include <gtest/gtest.h>

#include <map>

#include "bases/bases_clubs.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"

using talvo::cp;

namespace {

// Answers from a prepared map and records the licences asked for in order, so that a test can
// check both the rows built and the requests made.
class ServeurFaux : public ServeurLicences {
 public:
  std::map<std::string, std::string> reponses;
  std::vector<std::string> demandes;
  std::string ReponseLicence(const std::string& l) override {
    demandes.push_back(l);
    // Looks up with find because operator[] would add an entry for an unknown licence. Such a
    // licence, 444 in the test below, gets an empty answer.
    const auto it = reponses.find(l);
    return it == reponses.end() ? std::string() : it->second;
  }
};

// The name has outer spaces, small letters and an apostrophe, so that the clean-up of names shows
// in the base.
std::string Licence(const std::string& id, const std::string& no, const std::string& numclub,
                    const std::string& mensuel) {
  return "<licence><idlicence>" + id + "</idlicence><nolicence>" + no +
         "</nolicence><nom> d'arc </nom>"
         "<prenom>jeanne marie</prenom><numclub>" +
         numclub + "</numclub><point>1234</point><mensuel>" + mensuel +
         "</mensuel><place>0</place><initial>0</initial><arb>AR</arb></licence>";
}
std::string Liste(const std::string& corps) { return "<?xml version=\"1.0\"?><liste>" + corps + "</liste>"; }

struct BaseComite : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  ServeurFaux serveur;
  std::filesystem::path fichier = c.racine / "Inter Ligues 25.xlsx";
  BaseComite() {
    // One usable answer, one that is not XML, and one with two records of which the first has no
    // numeric identifier.
    serveur.reponses["111"] = Liste(Licence("7", "111", "10750001", "M1520"));
    serveur.reponses["222"] = "erreur4";
    serveur.reponses["333"] =
        Liste(Licence("abc", "333", "20750001", "") + Licence("9", "333", "20750001", "0"));
  }
  // The base name comes from the workbook's name without its spaces: "Inter Ligues 25.xlsx" gives
  // baseClub_InterLigues25.cds.
  talvo::Table Base() {
    talvo::Table t;
    EXPECT_TRUE(LireBaseClub(d, DossierBasesClubs(d) / "baseClub_InterLigues25.cds", t));
    return t;
  }
};

TEST_F(BaseComite, LicencesOfTheListBecomeOnePseudoClubBase) {
  // The empty fifth cell ends the list: 555 is never asked for and the total is 4.
  talvo::test::FaireClasseur("feuilles", fichier, {"Feuil1=111;222;333;444;;555"});
  int fin = -1;
  ASSERT_TRUE(ConstruireBaseComite(d, fichier, "Feuil1", RegroupementBase::InterLigues, serveur,
                                   [&](int rang, int total) { fin = rang == 0 ? total : fin; }));
  // The callback keeps the total announced at rank 0 and ignores the later calls.
  EXPECT_EQ(fin, 4);
  EXPECT_EQ(serveur.demandes, (std::vector<std::string>{"111", "222", "333", "444"}));
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier Inter Ligues 25.cds a été créé"));
  EXPECT_TRUE(
      c.messages.Contient(cp("1 réponse(s) du serveur sans identifiant de licencié ont été ignorée(s).")));
  const talvo::Table t = Base();
  // Of the four requests, 111 gives one row and 333 gives the row with identifier 9; "abc" is the
  // ignored answer counted in the message.
  ASSERT_EQ(t.RowCount(), 2);
  auto v = [&](int r, const char* f) { return talvo::TexteDe(t.Get(r, f)); };
  EXPECT_EQ(v(0, "NOM"), "D''ARC");
  EXPECT_EQ(v(0, "PRENOM"), "Jeanne Marie");
  // All rows share one made-up club number; the true club survives only in CLUBCOURT.
  EXPECT_EQ(v(0, "NUMEROCLUB"), "99999999");
  EXPECT_EQ(v(0, "NOMCLUB"), "Inter Ligues 25");
  // The league is the first two digits of the club number: 10750001 gives L10.
  EXPECT_EQ(v(0, "CLUBCOURT"), "L10");
  // The letter in front is dropped: M1520 becomes 1520.
  EXPECT_EQ(v(0, "MENSUELS"), "1520");
  EXPECT_EQ(v(0, "PLACE"), "");
  EXPECT_EQ(v(0, "POINTSPHASE1"), "500");
  EXPECT_EQ(v(0, "MAJ"), "09/12/2025 12:00:00");
  EXPECT_EQ(v(1, "IDLICENCIE"), "9");
  EXPECT_EQ(v(1, "MENSUELS"), "1234");  // a monthly 0 gives the ranking points
  EXPECT_EQ(v(1, "CLUBCOURT"), "L20");
  // Building again replaces the file of the same name. The committee is digits 3 and 4, so
  // 10750001 now gives D75.
  ASSERT_TRUE(ConstruireBaseComite(d, fichier, "Feuil1", RegroupementBase::InterComites, serveur));
  EXPECT_EQ(talvo::TexteDe(Base().Get(0, "CLUBCOURT")), "D75");
}

TEST_F(BaseComite, RefusalsAndAnEmptyList) {
  const struct {
    std::filesystem::path f;
    std::string onglet;
    const char* message;
  } cas[] = {{{}, "Feuil1", "Le fichier excel n'est pas défini.\rAbandon"},
             {c.racine / "absent.xlsx", "Feuil1", "Le fichier excel n'a pas été trouvé.\rAbandon"},
             {fichier, " ", "Le nom de l'onglet ne peut pas être vide.\rAbandon"},
             {fichier, "Autre", "Erreur de nom de feuille"}};
  talvo::test::FaireClasseur("feuilles", fichier, {"Feuil1="});
  for (const auto& k : cas) {
    EXPECT_FALSE(ConstruireBaseComite(d, k.f, k.onglet, RegroupementBase::Autres, serveur));
    EXPECT_EQ(c.messages.shown.back().text, cp(k.message));
  }
  // Checked before the successful build below, which writes this very file.
  EXPECT_FALSE(std::filesystem::exists(DossierBasesClubs(d) / "baseClub_InterLigues25.cds"));
  ASSERT_TRUE(ConstruireBaseComite(d, fichier, "Feuil1", RegroupementBase::Autres, serveur));
  EXPECT_EQ(Base().RowCount(), 0);  // an empty first cell: an empty base
  // Covers the refusals too, since the same fake server was passed to all the calls.
  EXPECT_TRUE(serveur.demandes.empty());
}

}  // namespace
