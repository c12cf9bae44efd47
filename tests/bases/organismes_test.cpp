// The organisms table: the built-in list, the cache file, the download, the look-ups and the form
// of a club number.
#include "bases/organismes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "core/fichiers.h"
#include "core/tables_configuration.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

class Reseau : public talvo::EtatReseau {
 public:
  explicit Reseau(bool connecte) : connecte_(connecte) {}
  bool ConnexionInternet() const override { return connecte_; }

 private:
  bool connecte_;
};

struct Organismes : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::HorlogeTest horloge;
  Reseau enLigne{true};
  Reseau horsLigne{false};
  std::vector<std::string> journal;
  ContexteOrganismes ctx;

  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(d.Racine / "TALVOconfig");
    ctx.horloge = &horloge;
    ctx.reseau = &enLigne;
    ctx.journal = [this](const std::string& l) { journal.push_back(l); };
  }

  // A cache file of two made-up organisms, written `jours` days before the clock's today.
  void Cache(double jours) {
    talvo::Table t = d.CDSorganismes;
    t.EmptyDataSet();
    t.AppendRow({talvo::Value(std::string("LIGUE")), talvo::Value(std::string("LIGUE DU CACHE")),
                 talvo::Value(int32_t{501}), talvo::Value(std::string("L50"))});
    t.AppendRow({talvo::Value(std::string("COMITE")), talvo::Value(std::string("COMITE DU CACHE")),
                 talvo::Value(int32_t{502}), talvo::Value(std::string("D50"))});
    ASSERT_TRUE(t.SaveToFile(CheminCacheOrganismes(d)).ok);
    Dater(jours);
  }
  void Dater(double jours) {
    horloge.now = DateModificationFichier(TexteChemin(CheminCacheOrganismes(d))) + jours;
  }
  std::string Octets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> v;
    for (int r = 0; r < d.CDSorganismes.RowCount(); ++r)
      v.push_back(std::get<std::string>(d.CDSorganismes.Get(r, "CODE")));
    return v;
  }
  // The built-in list as a table image.
  std::string ImageIntegree() {
    ChargerOrganismes(d, ContexteOrganismes{});
    return d.CDSorganismes.SaveToImage();
  }
  bool Integree() { return d.CDSorganismes.RowCount() == 131 && CodeOrganismeParId(d, 16) == "L08"; }
};

TEST_F(Organismes, ListeIntegreeDe131LignesDansLOrdre) {
  const auto& l = OrganismesIntegres();
  ASSERT_EQ(l.size(), 131u);
  std::map<std::string, int> parNiveau;
  std::set<std::string> codes;
  std::set<int> ids;
  for (const LigneOrganisme& o : l) {
    ++parNiveau[o.ORGANISME];
    codes.insert(o.CODE);
    ids.insert(o.ID);
    EXPECT_FALSE(o.LIBELLE.empty()) << o.CODE;
  }
  EXPECT_EQ(parNiveau,
            (std::map<std::string, int>{{"FEDERATION", 1}, {"ZONE", 7}, {"LIGUE", 21}, {"COMITE", 102}}));
  EXPECT_EQ(codes.size(), 131u);
  EXPECT_EQ(ids.size(), 131u);
  EXPECT_EQ(l.front().CODE, "FEDE");
  EXPECT_EQ(l[1].CODE, "Z01");
  EXPECT_EQ(l[1].ID, 8);
  EXPECT_EQ(l[8].CODE, "L01");
  EXPECT_EQ(l.back().CODE, "D9W");
  EXPECT_EQ(l.back().ID, 117);
}

TEST_F(Organismes, SansInternetLaListeIntegreeMemeAvecUnCacheRecent) {
  Cache(1);
  ctx.reseau = &horsLigne;
  EXPECT_FALSE(ChargerOrganismes(d, ctx));
  EXPECT_TRUE(Integree());
  ctx.reseau = nullptr;
  EXPECT_FALSE(ChargerOrganismes(d, ctx));
  EXPECT_TRUE(Integree());
}

// Under 30 days the cache is the table; from 30 days on the server is asked, and without it the
// built-in list is used while the cache file stays as it was.
TEST_F(Organismes, AgeDuCache) {
  struct Cas {
    double jours;
    bool depuisCache;
  };
  for (const Cas k : {Cas{0, true}, Cas{29, true}, Cas{29.9, true}, Cas{30, false}, Cas{45, false}}) {
    journal.clear();
    Cache(k.jours);
    const std::string avant = Octets(CheminCacheOrganismes(d));
    EXPECT_EQ(ChargerOrganismes(d, ctx), k.depuisCache) << k.jours;
    if (k.depuisCache) {
      EXPECT_EQ(Codes(), (std::vector<std::string>{"L50", "D50"})) << k.jours;
      EXPECT_TRUE(journal.empty());
    } else {
      EXPECT_TRUE(Integree()) << k.jours;
      EXPECT_EQ(journal,
                (std::vector<std::string>{"le fichier des organismes baseOrganismes.cds a 30 jours ou plus",
                                          "la liste des organismes n'a pas pu être téléchargée"}));
    }
    EXPECT_EQ(Octets(CheminCacheOrganismes(d)), avant);
    EXPECT_TRUE(c.messages.shown.empty());
  }
}

// A damaged cache gives the built-in list and a line in the log: no message, the file untouched.
TEST_F(Organismes, CacheEndommage) {
  talvo::Table autre("autre");
  autre.AddField("NOM", talvo::FieldKind::Text, 10);
  autre.CreateDataSet();
  autre.AppendRow({talvo::Value(std::string("X"))});
  talvo::Table vide = d.CDSorganismes;
  vide.EmptyDataSet();
  for (const std::string& octets : {std::string("pas une image"), std::string(), autre.SaveToImage(),
                                    vide.SaveToImage(), ImageIntegree().substr(0, 40)}) {
    journal.clear();
    { std::ofstream(CheminCacheOrganismes(d), std::ios::binary) << octets; }
    Dater(2);
    EXPECT_FALSE(ChargerOrganismes(d, ctx));
    EXPECT_TRUE(Integree());
    EXPECT_EQ(journal.front(), "le fichier des organismes baseOrganismes.cds est illisible");
    EXPECT_EQ(Octets(CheminCacheOrganismes(d)), octets);
    EXPECT_TRUE(c.messages.shown.empty());
  }
}

// A complete download fills the table level by level and replaces the cache; a level that cannot be
// read gives the built-in list and leaves the cache as it was.
TEST_F(Organismes, TelechargementDuServeur) {
  std::string demandes;
  bool refuserComites = false;
  ctx.serveur = [&](char n) -> std::optional<std::vector<LigneOrganisme>> {
    demandes += n;
    if (n == 'D' && refuserComites) return std::nullopt;
    return std::vector<LigneOrganisme>{{"", std::string("ORGA ") + n, 900 + n, std::string(1, n) + "01"}};
  };
  Cache(40);
  const std::string ancien = Octets(CheminCacheOrganismes(d));

  refuserComites = true;
  EXPECT_FALSE(ChargerOrganismes(d, ctx));
  EXPECT_EQ(demandes, "FZLD");
  EXPECT_TRUE(Integree());
  EXPECT_EQ(Octets(CheminCacheOrganismes(d)), ancien);

  demandes.clear();
  refuserComites = false;
  EXPECT_TRUE(ChargerOrganismes(d, ctx));
  EXPECT_EQ(demandes, "FZLD");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F01", "Z01", "L01", "D01"}));
  EXPECT_EQ(InfoOrganismeParCode(d, "D01", 1), "COMITE");
  EXPECT_EQ(IdOrganismeParCode(d, "L01"), 900 + 'L');

  // the new cache is read back at the next start-up
  talvo::RecordingMessageService m;
  TDATA relu(d.Racine, m);
  CreerTablesConfiguration(relu);
  ctx.serveur = nullptr;
  Dater(0);
  EXPECT_TRUE(ChargerOrganismes(relu, ctx));
  EXPECT_EQ(CodeOrganismeParId(relu, 900 + 'Z'), "Z01");
  EXPECT_EQ(relu.CDSorganismes.RowCount(), 4);
}

TEST_F(Organismes, RecherchesDansLaListeIntegree) {
  ChargerOrganismes(d, ContexteOrganismes{});
  const std::string d75 = InfoOrganismeParCode(d, "D75", 2);
  ASSERT_FALSE(d75.empty());
  struct Cas {
    const char* code;
    int genre;
    std::string attendu;
  };
  for (const Cas& k :
       {Cas{"  d75 ", 2, d75}, Cas{"D75", 1, "COMITE"}, Cas{"l08", 1, "LIGUE"}, Cas{"FEDE", 1, "FEDERATION"},
        Cas{"Z03", 1, "ZONE"}, Cas{"D75", 3, ""}, Cas{"D75", 0, ""}, Cas{"D05", 2, ""}, Cas{"", 2, ""}})
    EXPECT_EQ(InfoOrganismeParCode(d, k.code, k.genre), k.attendu) << k.code << " " << k.genre;

  struct CasId {
    const char* code;
    int id;
  };
  for (const CasId& k : {CasId{"D75", 79}, CasId{"d75", 0}, CasId{" D75", 0}, CasId{"L08", 16},
                         CasId{"FEDE", 1}, CasId{"D9W", 117}, CasId{"X00", 0}})
    EXPECT_EQ(IdOrganismeParCode(d, k.code), k.id) << k.code;

  struct CasCode {
    int id;
    const char* code;
  };
  for (const CasCode& k : {CasCode{1, "FEDE"}, CasCode{16, "L08"}, CasCode{79, "D75"}, CasCode{2, "Z07"},
                           CasCode{0, ""}, CasCode{142, ""}, CasCode{-1, ""}})
    EXPECT_EQ(CodeOrganismeParId(d, k.id), k.code) << k.id;

  EXPECT_EQ(LibelleOrganismeParId(d, 79), d75);
  EXPECT_EQ(LibelleOrganismeParId(d, 500), "");
  EXPECT_EQ(IdOrganismeParLibelle(d, d75), 79);
  EXPECT_EQ(IdOrganismeParLibelle(d, InfoOrganismeParCode(d, "L08", 2)), 16);
  EXPECT_EQ(IdOrganismeParLibelle(d, "INCONNU"), 0);
}

TEST_F(Organismes, NumeroClubValide) {
  ChargerOrganismes(d, ContexteOrganismes{});
  struct Cas {
    const char* numero;
    bool valide;
  };
  for (const Cas& k : {Cas{"08750012", true},   // league L08, committee D75
                       Cas{"01010001", true},   // L01, D01
                       Cas{"13990000", true},   // L13, D99
                       Cas{"089A1234", true},   // committee D9A
                       Cas{"089a1234", false},  // lower case: no committee D9a
                       Cas{"08751 2 ", false},  // a blank inside the number
                       Cas{"0875    ", true},   // four blanks: nothing but digits once trimmed
                       Cas{"087512a4", false}, Cas{"0875001", false},  // 7 characters
                       Cas{"087500123", false},                        // 9 characters
                       Cas{"14750012", false},                         // no league L14
                       Cas{"08050012", false},                         // no committee D05
                       Cas{"", false}})
    EXPECT_EQ(NumeroClubValide(d, k.numero), k.valide) << '"' << k.numero << '"';
}

// Without the organisms table (schemas not built) the look-ups find nothing.
TEST_F(Organismes, TableAbsente) {
  talvo::RecordingMessageService m;
  TDATA vide(d.Racine, m);
  EXPECT_EQ(InfoOrganismeParCode(vide, "D75", 2), "");
  EXPECT_EQ(IdOrganismeParCode(vide, "D75"), 0);
  EXPECT_FALSE(NumeroClubValide(vide, "08750012"));
  EXPECT_FALSE(TelechargerOrganismes(vide, ctx));
}

}  // namespace
