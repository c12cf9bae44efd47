// Registrations read from workbooks made here, the teams they make, and the binders, day files,
// tab settings and team-order file made from ready pools.
#include "refereeing/papmr_inscriptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/hyperclasseur.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/plans_inscriptions.h"

using talvo::cp;
namespace fs = std::filesystem;
namespace ins = talvo::inscriptions_papmr;
using talvo::test::LigneXls;

namespace {

struct Inscriptions : ::testing::Test {
  talvo::test::Classeur c;
  // The tables come first, then the configuration folder, where the tab settings file is expected
  // later.
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    fs::create_directories(c.racine / "TALVOconfig");
  }

  // Writes the rows to a real workbook, reads that file back and passes it to the reader, so cell
  // types and formatting take part in the test. The reader's status is handed over through s when
  // the caller gives one.
  std::vector<ins::LigneInscription> Lire(const std::vector<LigneXls>& lignes,
                                          ins::LectureInscriptions l = {},
                                          const std::string& feuille = "Feuil1", talvo::Status* s = nullptr) {
    const fs::path f = talvo::test::ClasseurInscriptions(c.racine / "i.xlsx", lignes, feuille);
    talvo::excel::Classeur classeur;
    EXPECT_TRUE(talvo::excel::LireClasseur(f, classeur).ok);
    std::vector<ins::LigneInscription> v;
    const talvo::Status st = ins::LireLignesInscriptions(classeur, l, v);
    if (s) *s = st;
    return v;
  }
  // The tests give rows different club numbers, so this list is enough to tell which rows were
  // kept.
  static std::vector<std::string> Clubs(const std::vector<ins::LigneInscription>& v) {
    std::vector<std::string> r;
    for (const auto& l : v) r.push_back(l.club);
    return r;
  }
};

TEST_F(Inscriptions, ModesZeroEtUnSArretentALaPremiereLigneIncompleteEtSautentLesNonMarquees) {
  // the mark read as the tick it shows: VRAI is how a boolean cell reads
  const auto v = Lire({{"01750001", "", "1", "R1", "111", "1"},
                       {"01750002", "", "1", "R1", "112", "VRAI"},
                       {"01750003", "", "1", "R1", "113", ""},
                       {"01750004", "", "2", "R1", "114", " 1 "},
                       {"01750007", "", "2", "R1", "117", "FAUX"},
                       {"01750008", "", "2", "R1", "118", "x"},
                       {"01750009", "", "2", "R1", "119", "2"},
                       {"01750005", "", "", "R1", "115", "1"},
                       {"01750006", "", "1", "R1", "116", "1"}});
  // The marks "1", "VRAI", " 1 " and "x" count as ticked, while an empty mark, "FAUX" and "2" do
  // not and their rows are skipped. The row of 01750005 has no team number and ends the reading,
  // so 01750006 is left out although it is complete and marked.
  EXPECT_EQ(Clubs(v), (std::vector<std::string>{"01750001", "01750002", "01750004", "01750008"}));
}

TEST_F(Inscriptions, CellulesLuesCommeUnTableurLesMontre) {
  // the club number keeps its leading zero as a text; team and licence numbers read without decimals
  const auto v = Lire({{"01750001", "", "2", "R1", "1234567", "1", " Pong ", "", " a "}});
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].club, "01750001");
  EXPECT_EQ(v[0].equipe, "2");
  EXPECT_EQ(v[0].licence, "1234567");
  EXPECT_EQ(v[0].clubCourt, "Pong");
  EXPECT_EQ(v[0].poule, "a");
}

TEST_F(Inscriptions, ModeDeuxLitLaPlageDeLaFeuilleNommeeSansRegarderLaCasse) {
  const std::vector<LigneXls> lignes = {{"01750001", "", "1", "R1", "1", "1"},
                                        {"", "", "", "", "", ""},
                                        {"01750003", "", "1", "R1", "3", "1"},
                                        {"01750004", "", "1", "R1", "4", "1"}};
  // Rows are counted as in the spreadsheet with the headings on row 1, so 2 to 4 covers the first
  // three entries and leaves 01750004 out. Unlike the other modes, an empty row inside the range
  // is passed over without ending the reading. The sheet is found although its name is typed with
  // a small f.
  ins::LectureInscriptions l{2, "feuil1", 2, 4};
  EXPECT_EQ(Clubs(Lire(lignes, l)), (std::vector<std::string>{"01750001", "01750003"}));
  struct Cas {
    int debut, fin;
    const char* feuille;
    const char* message;
  };
  // Both bounds must be above 0 and the end must be greater than the start: 3 to 3 is refused.
  // Each refusal returns no rows and its own message.
  const Cas cas[] = {{0, 4, "Feuil1", "Le n° de début est invalide.\rAbandon"},
                     {-3, 4, "Feuil1", "Le n° de début est invalide.\rAbandon"},
                     {2, 0, "Feuil1", "Le n° de fin est invalide.\rAbandon"},
                     {3, 3, "Feuil1", "Incompatibilité entre n° de début et n° de fin.\rAbandon"},
                     {2, 4, "Autre", "La feuille Autre n'a pas été trouvée.\rAbandon"}};
  for (const Cas& k : cas) {
    talvo::Status s;
    EXPECT_TRUE(Lire(lignes, {2, k.feuille, k.debut, k.fin}, "Feuil1", &s).empty());
    EXPECT_EQ(s.message, cp(k.message)) << k.debut << " " << k.fin;
  }
}

TEST_F(Inscriptions, DivisionOuPouleDePlusDeDixCaracteresRefusee) {
  talvo::Status s;
  // "REGIONALE12" has 11 characters, one too many, and the whole reading is refused rather than
  // the text cut. The message gives the spreadsheet row, 2 for the first entry.
  EXPECT_TRUE(Lire({{"01750001", "", "1", "REGIONALE12", "1", "1"}}, {}, "Feuil1", &s).empty());
  EXPECT_EQ(s.message, cp("La division \"REGIONALE12\" de la ligne 2 dépasse 10 caractères.\rAbandon"));
  EXPECT_TRUE(Lire({{"01750001", "", "1", "R1", "1", "1", "", "", "POULE12345X"}}, {}, "Feuil1", &s).empty());
  EXPECT_FALSE(s.ok);
}

TEST_F(Inscriptions, LesClesFontLesEquipes) {
  auto l = [](std::string club, std::string equipe, std::string court, std::string poule) {
    ins::LigneInscription x;
    x.club = std::move(club);
    x.equipe = std::move(equipe);
    x.division = "R1";
    x.clubCourt = std::move(court);
    x.poule = std::move(poule);
    return x;
  };
  struct Cas {
    std::vector<ins::LigneInscription> lignes;
    std::vector<int> joueurs;  // per team, in key order
  };
  // Club, team number, short name and pool all take part in the key, and a difference in one of
  // them makes another team. The player count works differently: with a real club number it takes
  // the rows of the same club and team number, so one row in pool A and one in pool B give two
  // teams of 2. A leading space in the club number separates both the teams and the counts, giving
  // 1 and 1.
  const Cas cas[] = {
      {{l("01750001", "1", "", "A"), l("01750001", "1", "", "A"), l("01750001", "1", "", "A")}, {3}},
      {{l("01750001", "1", "", "A"), l("01750001", "1", "", "B")}, {2, 2}},
      {{l("01750001", "1", "", "A"), l(" 01750001", "1", "", "A")}, {1, 1}},
      {{l("01750001", "1", "", "A"), l("01750001", "1", "PONG", "A")}, {2, 2}},
      // case aside one team, the first spelling kept
      {{l("99999999", "1", "Pong", "a"), l("99999999", "1", "PONG", "A")}, {2}},
      // teams without club number counted by their own rows
      {{l("99999999", "1", "Ping", "A"), l("99999999", "1", "Ping", "A"), l("99999999", "1", "Pong", "A")},
       {2, 1}},
  };
  for (const Cas& k : cas) {
    const auto e = ins::GrouperInscriptions(k.lignes, {});
    std::vector<int> j;
    for (const auto& x : e) j.push_back(x.joueurs);
    EXPECT_EQ(j, k.joueurs) << k.lignes.size() << " " << k.lignes.back().clubCourt;
  }
  const auto e = ins::GrouperInscriptions(cas[4].lignes, {});
  EXPECT_EQ(e[0].nomClub, "PONG");  // the last non-empty short name
  EXPECT_EQ(e[0].poule, "a");
  // These are positions in the list of rows, starting at 0, which lead from a team back to its
  // players.
  EXPECT_EQ(e[0].lignes, (std::vector<int>{0, 1}));
}

TEST_F(Inscriptions, IdentifiantsDuCompteurPuisLaSuite) {
  ins::SessionInscriptions s;
  for (int i = 1; i <= 5; ++i) {
    ins::LigneInscription l;
    l.club = "0175000" + std::to_string(i);
    l.equipe = "1";
    l.division = "R1";
    l.poule = "A";
    s.lignes.push_back(l);
  }
  ins::ConstruireInscriptions(c.d, s);
  std::vector<int> ids;
  for (int r = 0; r < c.d.CDSinscriptions.RowCount(); ++r)
    ids.push_back(talvo::EntierDe(c.d.CDSinscriptions.Get(r, "ID_INSCRIPTIONS")));
  EXPECT_EQ(ids, (std::vector<int>{-1, -2, -3, -4, -5}));
  // Five teams take -1 to -5 and the counter is left at -6. The next build starts below it, at -7,
  // so -6 itself is not used.
  EXPECT_EQ(LireCompteurTableau(c.d), -6);
  // an id a sheet of the open binder uses is never handed out again
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
  // Sheet 1 now uses -8, so the second build must go from -7 straight to -9. That build also
  // replaces the earlier rows: its first team is found at row 0.
  c.d.CDSfeuilles.Set(0, "IDequipe1", talvo::Value(-8));
  ins::ConstruireInscriptions(c.d, s);
  EXPECT_EQ(talvo::EntierDe(c.d.CDSinscriptions.Get(0, "ID_INSCRIPTIONS")), -7);
  EXPECT_EQ(talvo::EntierDe(c.d.CDSinscriptions.Get(1, "ID_INSCRIPTIONS")), -9);
}

TEST_F(Inscriptions, PoulesValideesEnMajusculesEtComptees) {
  ins::SessionInscriptions s;
  // Three teams, numbered 1 to 3. " a " and "A" must end up as one pool, and the empty pool of
  // team 3 blocks the validation until it is filled in.
  for (const char* p : {" a ", "A", ""}) {
    ins::LigneInscription l;
    l.club = "01750001";
    l.equipe = std::to_string(s.lignes.size() + 1);
    l.division = "R1";
    l.poule = p;
    s.lignes.push_back(l);
  }
  ins::ConstruireInscriptions(c.d, s);
  EXPECT_FALSE(ins::ValiderPoulesInscriptions(c.d));
  EXPECT_EQ(c.messages.shown.back().text, cp("Toutes les poules ne sont pas saisies"));
  const int vide = c.d.CDSinscriptions.FindRow("NUMERO_EQUIPE", talvo::Value(3));
  ASSERT_GE(vide, 0);
  c.d.CDSinscriptions.Set(vide, "POULE", talvo::Value(std::string("b")));
  // Validation rewrites the pools trimmed and in capitals, so it must come before the pools are
  // listed: "b" comes back as "B" and pool A counts two teams.
  EXPECT_TRUE(ins::ValiderPoulesInscriptions(c.d));
  const auto poules = ins::PoulesDesInscriptions(c.d);
  ASSERT_EQ(poules.size(), 2u);
  EXPECT_EQ(poules[0].poule, "A");
  EXPECT_EQ(poules[0].equipes, 2);
  EXPECT_EQ(poules[1].poule, "B");
}

// ---- creation

struct Creation : Inscriptions {
  ins::SessionInscriptions s;
  ins::ReglagesRencontreInscriptions r;
  // The calls the creation makes to the application are replaced by small functions, so that
  // closing, opening and player lookup can be counted or controlled.
  ins::HoteCreationInscriptions h;
  std::vector<std::string> progres;
  // ouvertures counts single binders opened at the end and hyper counts hyper-binders. A creation
  // opens one or the other, depending on how many binders it made.
  int ouvertures = 0, hyper = 0;

  void SetUp() override {
    // The base set-up must run first, since it creates the tables and the folder used by
    // everything below.
    Inscriptions::SetUp();
    s.nomFichier = "insc";
    r.lieu = "Salle";
    r.scoreAcquis = "0";
    r.manches = "3";
    r.jaNom = "ARBITRE";
    h.progres = [this](const std::string& l) { progres.push_back(l); };
    // Returning true lets the creation go on.
    h.fermerClasseur = [] { return true; };
    h.ouvrirClasseur = [this] { ++ouvertures; };
    h.ouvrirHyperClasseur = [this] { ++hyper; };
    // Names are made from the licence number, so a name found on a sheet tells which registration
    // row it came from.
    h.chercherLicencie = [](const std::string& licence, typeJoueur& j) {
      j.NUMEROLICENCE = licence;
      j.NOM = "NOM" + licence;
      j.PRENOM = "P" + licence;
    };
  }
  // Teams 1..n of a pool, each with `joueurs` rows of licences "<pool><team><k>".
  void Poule(const std::string& division, const std::string& poule, int n, int code, int joueurs = 2,
             int couleur = 0x112233) {
    // Each pool gets its own plan, so that plans with different numbers of teams or kinds of sheet
    // can be mixed in a test.
    const int plan = talvo::test::AjouterPlanTournant(c.d, n, code);
    for (int e = 1; e <= n; ++e)
      for (int k = 1; k <= joueurs; ++k) {
        ins::LigneInscription l;
        l.club = "0175000" + std::to_string(e);
        l.equipe = "1";
        l.division = division;
        l.poule = poule;
        l.clubCourt = "Club" + std::to_string(e);
        // The third row of team 1 in pool A gets licence "A13", for example.
        l.licence = poule + std::to_string(e) + std::to_string(k);
        s.lignes.push_back(l);
      }
    // The plan and colour wait here until the pools exist. Preparer matches them by position, so
    // tests must call Poule in the order in which the pools are listed.
    pending_.push_back({division, poule, plan, couleur});
  }
  // Follows the steps of a real session, each needing the one before: teams, validated pools, list
  // of pools, a plan for each pool, validated plans, then the order of the teams. The ASSERT lines
  // leave this method alone and do not end the test that called it.
  void Preparer() {
    ins::ConstruireInscriptions(c.d, s);
    ASSERT_TRUE(ins::ValiderPoulesInscriptions(c.d));
    s.poules = ins::PoulesDesInscriptions(c.d);
    ASSERT_EQ(s.poules.size(), pending_.size());
    for (size_t i = 0; i < s.poules.size(); ++i) {
      ASSERT_TRUE(ins::AffecterPlanPoule(c.d, s.poules[i], pending_[i].plan));
      s.poules[i].couleur = pending_[i].couleur;
    }
    ASSERT_TRUE(ins::ValiderPlansInscriptions(c.d, s));
    for (auto& p : s.poules) ins::AppliquerOrdrePoule(c.d, p, ins::EquipesDeLaPoule(c.d, p));
  }
  bool Creer() { return ins::CreerClasseursInscriptions(c.d, s, r, h); }
  fs::path Dossier() const { return c.racine / "TALVOclasseur"; }

 private:
  struct Attente {
    std::string division, poule;
    int plan, couleur;
  };
  std::vector<Attente> pending_;
};

// A missing sheet gives -999, a value no test expects, so the comparison fails instead of reading
// row -1.
int Champ(TDATA& d, int F, const char* c) {
  const int r = d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(F));
  return r < 0 ? -999 : talvo::EntierDe(d.CDSfeuilles.Get(r, c));
}

TEST_F(Creation, DeuxDivisionsDeuxClasseursEtUnHyperclasseurDeDeuxOnglets) {
  Poule("R1", "A", 4, 4014);
  Poule("R2", "A", 4, 4014);
  Preparer();
  ASSERT_TRUE(Creer());
  // Two divisions give two binders, so the hyper-binder holding them is opened and neither binder
  // is opened by itself.
  EXPECT_EQ(hyper, 1);
  EXPECT_EQ(ouvertures, 0);
  ASSERT_EQ(c.d.ListeOngletsClasseurs.size(), 2u);
  EXPECT_EQ(c.d.ListeOngletsClasseurs[0].fichier, "insc_DIV_R1.zvq");
  EXPECT_EQ(c.d.ListeOngletsClasseurs[1].fichier, "insc_DIV_R2.zvq");
  // The tabs of the hyper-binder are coloured by their position, while the sheets inside take the
  // colour chosen for their pool.
  EXPECT_EQ(c.d.ListeOngletsClasseurs[0].couleur, talvo::CouleurOngletClasseur(0));
  EXPECT_EQ(c.d.ListeOngletsClasseurs[1].couleur, talvo::CouleurOngletClasseur(1));
  EXPECT_EQ(c.d.CheminHyperClasseur, Dossier() / "insc.zvqH");
  for (const char* f : {"insc_DIV_R1.zvq", "insc_DIV_R2.zvq"}) {
    talvo::test::ClasseurRelu relu(c.racine.path(), Dossier() / f);
    ASSERT_TRUE(relu.lu) << f;
    // Four teams that all meet once make 4 x 3 / 2 = 6 matches, one sheet each.
    EXPECT_EQ(relu.d.CDSfeuilles.RowCount(), 6);
    EXPECT_EQ(Champ(relu.d, 1, "PLACEonglet"), 1);
    EXPECT_EQ(Champ(relu.d, 1, "COULEURonglet"), 0x112233);
  }
  EXPECT_TRUE(fs::exists(c.racine / "TALVOconfig" / "onglets.kcfg"));
}

TEST_F(Creation, UneSecondePouleContinueLesPlacesEtLesIdentifiants) {
  Poule("R1", "A", 4, 4014);
  Poule("R1", "B", 4, 4014);
  Preparer();
  ASSERT_TRUE(Creer());
  // Both pools belong to division R1 and share one binder, so no hyper-binder is needed and the
  // binder itself is opened.
  EXPECT_EQ(ouvertures, 1);
  EXPECT_EQ(c.d.CheminClasseur, Dossier() / "insc_DIV_R1.zvq");
  talvo::test::ClasseurRelu relu(c.racine.path(), Dossier() / "insc_DIV_R1.zvq");
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(relu.d.CDSfeuilles.RowCount(), 12);
  // Sheet 13 is the first match of pool B. Its number is not its place: pool A fills places 1 to 6
  // and this sheet comes seventh. The match ids also continue, from -6 to -7.
  EXPECT_EQ(Champ(relu.d, 13, "PLACEonglet"), 7);
  EXPECT_EQ(Champ(relu.d, 6, "IDrencontre"), -6);
  EXPECT_EQ(Champ(relu.d, 13, "IDrencontre"), -7);
  const int r = relu.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(13));
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(r, "ONGLET")), "B / Club1 1 / Club2 1");
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(r, "POULERENCONTRE")), "B");
  // A score setting of "0" is stored as one more than the number of parts, a count that the sheet
  // cannot reach.
  EXPECT_EQ(Champ(relu.d, 13, "PARTIESCOREACQUIS"), NombreParties(4014) + 1);
  EXPECT_EQ(Champ(relu.d, 13, "VORK"), 0);
}

TEST_F(Creation, TroisJoueursParEquipeLePremierCapitaine) {
  // Guards the case: it needs a sheet kind with three players, so that four rows per team are more
  // than a line-up takes.
  ASSERT_EQ(JoueursParEquipe(300), 3);
  Poule("R1", "A", 3, 300, 4);
  // team 1's second row has no licence: passed over
  s.lignes[1].licence = " ";
  Preparer();
  ASSERT_TRUE(Creer());
  talvo::test::ClasseurRelu relu(c.racine.path(), Dossier() / "insc_DIV_R1.zvq");
  ASSERT_TRUE(relu.lu);
  const int F = relu.d.CDSfeuilles.RowCount() > 0 ? 1 : 0;
  const typeEquipe a = LireEquipe(relu.d, CleEquipe(F, 0));
  EXPECT_EQ(a.NUMEROLICENCECAPITAINE, "A11");
  EXPECT_EQ(a.NOMCAPITAINE, "NOMA11");
  EXPECT_EQ(a.LIBELLE, "Club1 1");
  std::vector<std::string> licences;
  // Four places are read for a team of three, so that the last, which must be empty, shows that
  // nothing was written past the line-up.
  for (int j = 0; j < 4; ++j) licences.push_back(LireJoueur(relu.d, CleJoueur(F, 0, j)).NUMEROLICENCE);
  EXPECT_EQ(licences, (std::vector<std::string>{"A11", "A13", "A14", ""}));
}

TEST_F(Creation, FichierDeJourneeOrdreDesEquipesEtOnglets) {
  Poule("R1", "A", 4, 4014);
  Preparer();
  ASSERT_TRUE(Creer());
  // The day file is named after the division and the pool, one for each pool, whereas a binder is
  // named after its division alone.
  const fs::path journee = c.racine / "TALVOtemporaire" / "insc_NIV_R1_Poule_A.kprm";
  talvo::test::Classeur autre;
  CreerTablesConfiguration(autre.d);
  fs::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(autre.d, journee, nom));
  const int plan = s.poules[0].idPapmr;
  EXPECT_EQ(autre.d.IdPAPMRCourant, plan);
  const talvo::Table& eq = autre.d.CDSpapmrEquipes;
  ASSERT_EQ(eq.RowCount(), 4);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(talvo::EntierDe(eq.Get(r, "NRO_EQUIPE")), r + 1);
    // The teams are stored in plan order with the ids given at registration, so -1 to -4.
    EXPECT_EQ(talvo::EntierDe(eq.Get(r, "ID_EQUIPE")), -1 - r);
    EXPECT_EQ(talvo::TexteDe(eq.Get(r, "DATE_CREATION")), "091225120000");
  }
  talvo::test::ClasseurRelu relu(c.racine.path(), Dossier() / "insc_DIV_R1.zvq");
  const talvo::Table& o = autre.d.CDSpapmrOrdre;
  ASSERT_EQ(o.RowCount(), 6);
  // Each match of the day file must lead to a sheet through its id, and both must agree on the
  // receiving team. Without that link, a day reopened later could not find its sheets.
  for (int r = 0; r < o.RowCount(); ++r) {
    const int id = talvo::EntierDe(o.Get(r, "ID_RENCONTRE_ZUNO"));
    const int f = relu.d.CDSfeuilles.FindRow("IDrencontre", talvo::Value(id));
    ASSERT_GE(f, 0) << id;
    EXPECT_EQ(talvo::EntierDe(relu.d.CDSfeuilles.Get(f, "IDequipe1")),
              talvo::EntierDe(o.Get(r, "ID_EQUIPER_ZUNO")));
    EXPECT_EQ(talvo::EntierDe(o.Get(r, "ID_RECOIT_ZUNO")), talvo::EntierDe(o.Get(r, "ID_EQUIPER_ZUNO")));
  }
  // Opened in binary so that the \r\n line ends reach the comparison unchanged. Only the first
  // line is compared.
  std::ifstream in(c.racine / "TALVOtemporaire" / "inscordreEquipes.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str().substr(0, ss.str().find("\r\n")), "1 : DIVISION : R1 / POULE :A / Club1 (01750001) 1");
  // A copy of the table gives the columns to load into, and leaves the tables in use untouched.
  talvo::Table onglets = c.d.CDSonglets;
  ASSERT_TRUE(ChargerFichierConfig(c.d, onglets, "onglets.kcfg"));
  EXPECT_EQ(talvo::EntierDe(onglets.Get(0, "LARGEUR_ONGLET")), 200);
  EXPECT_EQ(talvo::EntierDe(onglets.Get(0, "RG_POSITION")), 1);
}

TEST_F(Creation, UneDivisionEnChemainRestedansLeDossierDesClasseurs) {
  Poule("../x", "A", 3, 4014);
  Preparer();
  ASSERT_TRUE(Creer());
  // The two dots and the slash each become an underscore, so "../x" turns into "___x" after
  // "insc_DIV_". The loop also fails if a file with another name appears in the folder.
  for (const auto& e : fs::directory_iterator(Dossier())) EXPECT_EQ(e.path().filename(), "insc_DIV____x.zvq");
  EXPECT_TRUE(fs::exists(c.racine / "TALVOtemporaire" / "insc_NIV____x_Poule_A.kprm"));
  EXPECT_FALSE(fs::exists(c.racine / "x.zvq"));
}

TEST_F(Creation, UnClasseurExistantNEstRemplaceQueSurUnOui) {
  Poule("R1", "A", 3, 4014);
  Preparer();
  fs::create_directories(Dossier());
  // The content is 6 bytes long, so the size checked after the refusal tells whether the file was
  // left alone.
  std::ofstream(Dossier() / "insc_DIV_R1.zvq") << "ancien";
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(Creer());
  EXPECT_EQ(c.messages.shown.back().defaultButton, talvo::MsgButton::No);
  EXPECT_EQ(fs::file_size(Dossier() / "insc_DIV_R1.zvq"), 6u);
  // The question is asked before the first write: after a No, the day file is missing as well.
  EXPECT_FALSE(fs::exists(c.racine / "TALVOtemporaire" / "insc_NIV_R1_Poule_A.kprm"));
  c.messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_TRUE(Creer());
  talvo::test::ClasseurRelu relu(c.racine.path(), Dossier() / "insc_DIV_R1.zvq");
  EXPECT_TRUE(relu.lu);
}

// The hyper-binder of that name is open: its container is off the disk while its binders are out
// of it, but closing the open binder writes it back and the new day would then replace it (with
// every binder it holds). It is asked about as a file already there.
TEST_F(Creation, LHyperclasseurOuvertDeCeNomEstUnFichierExistant) {
  Poule("R1", "A", 3, 4014);
  Poule("R2", "A", 3, 4014);
  Preparer();
  // No such file is on the disk here. The path of the open hyper-binder is the one thing that can
  // trigger the question.
  c.d.CheminHyperClasseur = Dossier() / "insc.zvqH";
  int fermetures = 0;
  // Counts the calls and agrees to close. The count must stay at 0, because the question comes
  // before the open binder is closed.
  h.fermerClasseur = [&] { return ++fermetures > 0; };
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(Creer());
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Ces fichiers existent déjà :\rinsc.zvqH\r\rVoulez-vous les remplacer ?"));
  EXPECT_EQ(fermetures, 0);
  EXPECT_FALSE(fs::exists(Dossier() / "insc_DIV_R1.zvq"));
}

TEST_F(Creation, ModeDeuxNommeLeClasseurParSonNomDeBase) {
  // In this mode the user is asked for the name of the binder, with the division and pool as the
  // suggestion.
  s.mode = 2;
  Poule("R1", "A", 3, 4014);
  Preparer();
  // Cancelling the question ends the creation before even the binder folder is made.
  c.messages.RepondreTexte(std::nullopt);
  EXPECT_FALSE(Creer());
  EXPECT_FALSE(fs::exists(Dossier()));
  EXPECT_EQ(c.messages.textesDemandes.back().defaut, "insc_DIV_R1_POULE_A.zvq");
  // Two answers in a row: the blank name is refused with a message and the question comes back,
  // then the second name is taken.
  c.messages.RepondreTexte(std::string("   "));
  c.messages.RepondreTexte(std::string("../../jour"));
  EXPECT_TRUE(Creer());
  EXPECT_EQ(c.messages.shown.front().text, cp("Le nom du classeur n'est pas valide.\rrecommencez"));
  // Only the last part of "../../jour" is kept and the extension is added, so the binder stays in
  // its folder.
  EXPECT_TRUE(fs::exists(Dossier() / "jour.zvq"));
  EXPECT_EQ(ouvertures, 1);
  // that name again: asked once more
  c.messages.RepondreTexte(std::string("jour"));
  c.messages.RepondreTexte(std::nullopt);
  EXPECT_FALSE(Creer());
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier existe déjà.\rrecommencez"));
}

TEST_F(Creation, PlusDeCinquanteFeuillesRefuseAvantToutEcrit) {
  // Nine pools of four teams in one division make 9 x 6 = 54 sheets for a single binder, above the
  // limit of 50. The total is checked before the folder is created.
  for (const char* p : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) Poule("R1", p, 4, 4014);
  Preparer();
  EXPECT_FALSE(Creer());
  EXPECT_NE(c.messages.shown.back().text.find(cp("Impossible, vous avez atteint les limites du logiciel")),
            std::string::npos);
  EXPECT_FALSE(fs::exists(Dossier()));
}

}  // namespace
