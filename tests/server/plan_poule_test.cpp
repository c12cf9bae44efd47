// A pool of the stand-in central server played on a multi-match day: its matches read, the teams
// numbered the plan's way for pools played once, first legs and return legs, the plan's
// encounters linked to their server matches and the day file written; then the plan's sheets
// made before their matches were known linked to the pool's matches.
#include "server/classeurs/plan_poule.h"

#include <gtest/gtest.h>

#include <array>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/tables_classeur.h"
#include "server/classeurs/liaison_plan_poule.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::EntierDe;
using talvo::Value;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

// "Tour n° t du 05/12/2025" between teams a and b (ids 100 + a, names "EQ a").
struct M {
  // A team of 0 stands for a missing side: its id is left empty in the link.
  int id, tour, a, b;
};
// Blanks are left on purpose after the date and the first team's name, since the reader has to
// trim them. All the matches belong to phase 2.
std::string Poule(const std::vector<M>& ms) {
  std::string s = "<liste>";
  for (const M& m : ms)
    s += "<rencontre><libelle>Tour n\xB0 " + std::to_string(m.tour) +
         " du 05/12/2025 </libelle><lien>renc_id=" + std::to_string(m.id) +
         "&phase=2&equip_id1=" + (m.a ? std::to_string(100 + m.a) : "") +
         "&equip_id2=" + (m.b ? std::to_string(100 + m.b) : "") + "&clubnum=1</lien><equa>EQ " +
         std::to_string(m.a) + " </equa><equb>" + (m.b ? "EQ " + std::to_string(m.b) : "") +
         "</equb></rencontre>";
  return s + "</liste>";
}

// Four teams played twice: tours 1 to 3 the first legs, 4 to 6 the return legs.
const std::vector<M> kQuatre = {{1, 1, 1, 4}, {2, 1, 2, 3},  {3, 2, 1, 3},  {4, 2, 4, 2},
                                {5, 3, 1, 2}, {6, 3, 3, 4},  {7, 4, 4, 1},  {8, 4, 3, 2},
                                {9, 5, 3, 1}, {10, 5, 2, 4}, {11, 6, 2, 1}, {12, 6, 4, 3}};

TEST(PlanPoule, ToursEtNumerotationDesEquipes) {
  // six teams, last tour 10: first legs 1 to 5, return legs 6 to 10
  EXPECT_EQ(talvo::ToursDuTagPlanPoule(4, 10).dernier, 5);
  // The last tour is split in half: 10 tours give 1 to 5 and 6 to 10. Tag 3, for pools played
  // once, starts at tour 1.
  EXPECT_EQ(talvo::ToursDuTagPlanPoule(5, 10).premier, 6);
  EXPECT_EQ(talvo::ToursDuTagPlanPoule(3, 10).premier, 1);
  const struct {
    const char* cas;
    std::vector<M> poule;
    int tag;
    // Entry i is the server id of the team that gets number i + 1 in the plan, and 0 is a number
    // nobody holds.
    std::vector<int> places;
  } cas[] = {
      {"4 teams, tag 4", kQuatre, 4, {101, 102, 103, 104}},
      {"4 teams, tag 5: the return legs' first tour", kQuatre, 5, {104, 103, 102, 101}},
      {"5 teams: 6 slots, one left empty",
       {{1, 1, 1, 5}, {2, 1, 2, 4}, {3, 2, 3, 1}},
       3,
       {101, 102, 0, 0, 104, 105}},
      {"3 teams, the first match 1 - 2", {{1, 1, 1, 2}, {2, 2, 3, 1}, {3, 3, 2, 3}}, 3, {101, 103, 102}},
      {"3 teams, tag 5",
       {{1, 1, 1, 2}, {2, 2, 3, 1}, {3, 3, 2, 3}, {4, 4, 2, 1}, {5, 5, 1, 3}, {6, 6, 3, 2}},
       5,
       {101, 103, 102}},
  };
  for (const auto& c : cas) {
    // The first tour sets the numbers: its k-th match fills place k and the k-th place from the
    // end. With 1 - 4 and 2 - 3, team 101 is first, 104 last, 102 second and 103 third. With five
    // teams there are six places, so 1 - 5 and 2 - 4 fill 1, 6, 2 and 5, leaving 3 and 4 empty.
    // With three teams, the one not playing takes place 2.
    const talvo::RecensementPlanPoule r = talvo::LireRencontresPlanPoule(Poule(c.poule));
    EXPECT_EQ(talvo::NumeroterEquipesPlanPoule(r, c.tag), c.places) << c.cas;
  }
  const talvo::RecensementPlanPoule r = talvo::LireRencontresPlanPoule(Poule(kQuatre));
  EXPECT_EQ(r.dernierTour, 6);
  // Each team is listed once, although it plays six matches.
  EXPECT_EQ(r.equipes, (std::vector<int>{101, 102, 103, 104}));
  EXPECT_EQ(r.rencontres[0].date, "05/12/2025");
  EXPECT_EQ(r.rencontres[0].equa, "EQ 1");
  EXPECT_EQ(r.rencontres[0].phase, "2");
  // An answer that cannot be read as XML gives an empty pool rather than an exception.
  EXPECT_TRUE(talvo::LireRencontresPlanPoule("pas du XML").rencontres.empty());
}

// The plan's windows as a user answers them.
struct Choix : talvo::FenetresPlanPoule {
  TDATA& d;
  // Zero means that no plan was chosen; the sheet type is then zero as well.
  int plan = 0;
  // False plays the pool window being cancelled, which leaves the table of chosen pools untouched.
  bool poule = true;
  std::string affiche;
  explicit Choix(TDATA& dd) : d(dd) {}
  int ChoisirPlan() override {
    d.IdPAPMRCourant = plan;
    d.CodeFeuillePAPMR = plan ? 4010 : 0;
    return plan;
  }
  std::optional<int> ChoisirCouleur() override { return 0x123456; }
  int ChoisirPoule() override {
    if (!poule) return 0;
    d.CDSrencontrePoule.EmptyDataSet();
    d.CDSrencontrePoule.AppendRow({{},
                                   Value(cp("Ligue ")),
                                   Value(std::string("L08")),
                                   Value(int32_t(9)),
                                   Value(std::string("Champ")),
                                   Value(std::string("R2")),
                                   Value(std::string("Poule A")),
                                   Value(int32_t(700)),
                                   Value(int32_t(44)),
                                   Value(std::string("cx_poule=44&D1=700&organisme_pere=1500"))});
    return 1;
  }
  void AfficherPoule(const std::string& t) override { affiche = t; }
};

struct PlanPouleServeur : ClientCentral {
  fs::path base;
  void SetUp() override {
    ClientCentral::SetUp();
    // a base of two plans: 4 teams (id 1) and 3 teams (id 2)
    TDATA& d = c.d;
    d.CDSpapmr.AppendRow({{}, {}, Value(std::string("quatre")), Value(int32_t(4010)), Value(int32_t(4))});
    d.CDSpapmr.AppendRow({{}, {}, Value(std::string("trois")), Value(int32_t(4010)), Value(int32_t(3))});
    // Each triple is the plan, the receiving number and the visiting number. Plan 1 follows the
    // first legs of kQuatre pair by pair; plan 2 is the cycle 1 - 3, 2 - 1, 3 - 2.
    const int paires[][3] = {{1, 1, 4}, {1, 2, 3}, {1, 1, 3}, {1, 4, 2}, {1, 1, 2},
                             {1, 3, 4}, {2, 1, 3}, {2, 2, 1}, {2, 3, 2}};
    // Encounters are numbered on through both plans, 1 to 6 and then 7 to 9, so their number alone
    // does not start at 1 in plan 2.
    int n = 0;
    for (const auto& p : paires)
      d.CDSpapmrOrdre.AppendRow({{},
                                 Value(int32_t(p[0])),
                                 Value(int32_t(++n)),
                                 Value(int32_t(p[1])),
                                 Value(int32_t(p[2])),
                                 Value(int32_t(0))});
    d.CDSpapmrElem.AppendRow({{}, Value(int32_t(1)), Value(int32_t(1))});
    fs::create_directories(c.racine / "TALVOpapmr");
    base = c.racine / "TALVOpapmr" / "base.kpap";
    ASSERT_TRUE(EnregistrerTablesBasePAPMR(d, base, false));
    // The tables are emptied after saving, so anything found in them later was loaded from the
    // base file.
    for (talvo::Table* t : {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem}) t->EmptyDataSet();
    // The detail page gives day 7 for any match, and nothing about the organism, which therefore
    // has to come from the pool's link.
    serveur.Repondre("/sportif/apirencontre/info_rencontre.php", "<r><m><journee>7</journee></m></r>");
  }
  // The plan variant with the base and the day file chosen.
  talvo::PreparationPlanPoule Preparer(int tag, Choix& choix) {
    // The order matters: the base is asked for first, the day file last. Its ".txt" ending is
    // there to be replaced.
    c.messages.RepondreFichier(base);
    c.messages.RepondreFichier(c.racine / "TALVOtemporaire" / "journee.txt");
    return talvo::PreparerPlanPoule(c.d, *client, tag, choix);
  }
  // ID_RENCONTRE_ZUNO and ID_EQUIPER_ZUNO / ID_EQUIPED_ZUNO of the plan's encounters in order.
  std::vector<std::array<int, 4>> Liens(int plan) {
    // The fourth value, ID_RECOIT_ZUNO, is the team that plays at home on the server, which may
    // differ from the one in the plan's receiving place.
    std::vector<std::array<int, 4>> v;
    const talvo::Table& o = c.d.CDSpapmrOrdre;
    for (int i = 0; i < o.RowCount(); ++i)
      if (EntierDe(o.Get(i, "ID_PAPMR")) == plan)
        v.push_back({EntierDe(o.Get(i, "ID_RENCONTRE_ZUNO")), EntierDe(o.Get(i, "ID_EQUIPER_ZUNO")),
                     EntierDe(o.Get(i, "ID_EQUIPED_ZUNO")), EntierDe(o.Get(i, "ID_RECOIT_ZUNO"))});
    return v;
  }
};

TEST_F(PlanPouleServeur, AllerRetourLiesEtFichierDeJournee) {
  serveur.Repondre("/mobile/pxml/xml_result_equ.php", Poule(kQuatre));
  Choix choix(c.d);
  choix.plan = 1;
  talvo::PreparationPlanPoule p = Preparer(4, choix);
  // Stops here on failure, since the rows are read by index below, and shows the last message as
  // the likely reason.
  ASSERT_EQ(p.issue, talvo::IssuePlanPoule::Construire)
      << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  EXPECT_EQ(choix.affiche, cp("Ligue L08\rChamp\rR2\rPoule A"));
  // the first legs only, in the plan's order, the plan's receiving team first
  ASSERT_EQ(p.lignes.size(), 6u);
  EXPECT_EQ(p.lignes[0].Texte(), "EQ 1   -   EQ 4");
  EXPECT_EQ(p.lignes[3].Texte(), "EQ 4   -   EQ 2");
  // The day comes from the match's detail page, the tour from the label in the pool's list.
  EXPECT_EQ(p.lignes[3].JourTour(), "7 / 2");
  EXPECT_EQ(p.lignes[0].idOrganisme, "1500");
  EXPECT_EQ(p.lignes[0].idPoule, "44");
  EXPECT_EQ(p.lignes[0].idDivision, "700");
  EXPECT_TRUE(p.lignes[5].choisie);
  EXPECT_EQ(p.plan.code, 4010);
  EXPECT_EQ(p.plan.couleur, 0x123456);
  // Encounter 4 of the plan is 4 against 2, so it takes match 4, where 104 receives 102. With the
  // first legs, the home team is the plan's receiving team throughout.
  EXPECT_EQ(Liens(1), (std::vector<std::array<int, 4>>{{1, 101, 104, 101},
                                                       {2, 102, 103, 102},
                                                       {3, 101, 103, 101},
                                                       {4, 104, 102, 104},
                                                       {5, 101, 102, 101},
                                                       {6, 103, 104, 103}}));
  // the day file: the extension made .kprm, the plan id first, the teams numbered
  EXPECT_EQ(p.fichier, c.racine / "TALVOtemporaire" / "journee.kprm");
  ASSERT_TRUE(fs::exists(p.fichier));
  // Memory is cleared, current plan included, so that what follows can only come from the day
  // file.
  for (talvo::Table* t : {&c.d.CDSpapmr, &c.d.CDSpapmrOrdre, &c.d.CDSpapmrEquipes}) t->EmptyDataSet();
  c.d.IdPAPMRCourant = 0;
  fs::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(c.d, p.fichier, nom));
  EXPECT_EQ(c.d.IdPAPMRCourant, 1);
  // The file keeps the base's two plans, although only the first was played.
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 2);
  EXPECT_EQ(Liens(1)[3][0], 4);
  ASSERT_EQ(c.d.CDSpapmrEquipes.RowCount(), 4);
  // The fourth row pairs the server's team 104 with number 4 in the plan.
  EXPECT_EQ(EntierDe(c.d.CDSpapmrEquipes.Get(3, "ID_EQUIPE")), 104);
  EXPECT_EQ(EntierDe(c.d.CDSpapmrEquipes.Get(3, "NRO_EQUIPE")), 4);

  // the return legs: the receiving and visiting slots swapped
  Choix retour(c.d);
  retour.plan = 1;
  // Preparer queues both file answers again, the first two having been used up.
  p = Preparer(5, retour);
  ASSERT_EQ(p.issue, talvo::IssuePlanPoule::Construire);
  ASSERT_EQ(p.lignes.size(), 6u);
  EXPECT_EQ(p.lignes[0].idRencontre, "7");  // 104 - 101
  EXPECT_EQ(p.lignes[0].Texte(), "EQ 1   -   EQ 4");
  // The first encounter takes match 7, played at 104's. The last value records that home team,
  // while the plan's places still read 101 and 104.
  EXPECT_EQ(Liens(1)[0], (std::array<int, 4>{7, 101, 104, 104}));
}

TEST_F(PlanPouleServeur, PouleDeTroisEtDeCinq) {
  // three teams played once: every match linked, slot 2 the remaining team
  serveur.Repondre("/mobile/pxml/xml_result_equ.php", Poule({{21, 1, 1, 3}, {22, 2, 2, 1}, {23, 3, 3, 2}}));
  Choix choix(c.d);
  choix.plan = 2;
  talvo::PreparationPlanPoule p = Preparer(3, choix);
  ASSERT_EQ(p.issue, talvo::IssuePlanPoule::Construire);
  EXPECT_EQ(p.lignes.size(), 3u);
  // Match 21 gives places 1 and 3 to teams 101 and 103, leaving 2 to 102. The three encounters
  // then find their matches with the sides unchanged.
  EXPECT_EQ(Liens(2),
            (std::vector<std::array<int, 4>>{{21, 101, 103, 101}, {22, 102, 101, 102}, {23, 103, 102, 103}}));

  // five teams against a plan of four: refused with both counts, nothing written
  serveur.Repondre("/mobile/pxml/xml_result_equ.php",
                   Poule({{1, 1, 1, 5}, {2, 1, 2, 4}, {3, 2, 3, 1}, {4, 2, 5, 4}}));
  Choix quatre(c.d);
  quatre.plan = 1;
  c.messages.shown.clear();
  // Only the base is answered for: the team count is checked before a day file is asked for.
  c.messages.RepondreFichier(base);
  p = talvo::PreparerPlanPoule(c.d, *client, 3, quatre);
  EXPECT_EQ(p.issue, talvo::IssuePlanPoule::Fermer);
  EXPECT_TRUE(p.lignes.empty());
  EXPECT_TRUE(c.messages.Contient(
      cp("Le nombre d'équipes trouvées dans la poule (5) n'est pas égal à celui qui est déclaré dans le "
         "plan.(4)\rAbandon\r")));
}

TEST_F(PlanPouleServeur, RefusEtAbandons) {
  serveur.Repondre("/mobile/pxml/xml_result_equ.php", Poule({{1, 1, 1, 2}}));
  // A missing base or plan leaves the window open for another attempt; once a plan is chosen, a
  // failure closes it. A null message means that none is checked for that case.
  const struct {
    const char* cas;
    bool base;
    int plan;
    bool poule;
    talvo::IssuePlanPoule issue;
    const char* message;
  } cas[] = {
      {"no base", false, 1, true, talvo::IssuePlanPoule::ResteOuverte, "La base n'a pas été chargée"},
      {"no plan", true, 0, true, talvo::IssuePlanPoule::ResteOuverte, nullptr},
      {"pool abandoned", true, 1, false, talvo::IssuePlanPoule::Fermer, nullptr},
      {"plan missing", true, 9, true, talvo::IssuePlanPoule::Fermer,
       "Le plan d'arbitrage n'a pas été trouvé\rAbandon\r"},
      {"two teams", true, 1, true, talvo::IssuePlanPoule::Fermer, nullptr},
  };
  for (const auto& k : cas) {
    c.messages.shown.clear();
    // Cases that stop early may leave file answers unused, and one left behind would shift those
    // of the next case.
    c.messages.reponsesFichier.clear();
    // An empty optional plays a file dialog that was cancelled.
    c.messages.RepondreFichier(k.base ? std::optional<fs::path>(base) : std::nullopt);
    Choix choix(c.d);
    choix.plan = k.plan;
    choix.poule = k.poule;
    const auto p = talvo::PreparerPlanPoule(c.d, *client, 3, choix);
    EXPECT_EQ(p.issue, k.issue) << k.cas;
    if (k.message) {
      EXPECT_TRUE(c.messages.Contient(cp(k.message))) << k.cas;
    }
  }
  // a pool of two teams with a plan of four: the count's warning comes first
  EXPECT_TRUE(c.messages.Contient(cp("n'est pas égal à celui qui est déclaré dans le plan.(4)")));
  // a plan of two teams and a pool of two: not a pool
  c.d.CDSpapmr.Set(0, "NB_EQUIPES", Value(int32_t(2)));
  // The change is made on the tables loaded by the earlier runs, then saved, because each
  // preparation reads the base file and not the memory.
  ASSERT_TRUE(EnregistrerTablesBasePAPMR(c.d, base, false));
  c.messages.shown.clear();
  c.messages.RepondreFichier(base);
  Choix deux(c.d);
  deux.plan = 1;
  EXPECT_EQ(talvo::PreparerPlanPoule(c.d, *client, 3, deux).issue, talvo::IssuePlanPoule::Fermer);
  EXPECT_TRUE(
      c.messages.Contient(cp("Seules 2 équipes ont été trouvées, ce n'est pas une poule.\rAbandon\r")));
  // the save dialog cancelled: "Abandon", no day file
  serveur.Repondre("/mobile/pxml/xml_result_equ.php", Poule(kQuatre));
  // The plan must count four teams again, otherwise the count would stop the run before the save
  // dialog is reached.
  c.d.CDSpapmr.Set(0, "NB_EQUIPES", Value(int32_t(4)));
  ASSERT_TRUE(EnregistrerTablesBasePAPMR(c.d, base, false));
  c.messages.shown.clear();
  c.messages.RepondreFichier(base);
  // The second dialog, the one for the day file, is the one cancelled here.
  c.messages.RepondreFichier(std::nullopt);
  EXPECT_EQ(talvo::PreparerPlanPoule(c.d, *client, 4, deux).issue, talvo::IssuePlanPoule::Fermer);
  EXPECT_EQ(c.messages.shown.back().text, "Abandon");
  EXPECT_FALSE(fs::exists(c.racine / "TALVOtemporaire" / "journee.kprm"));
}

// ---- the plan's sheets made before their server matches were known

struct LiaisonPlan : ClientCentral {
  fs::path jour;
  void SetUp() override {
    ClientCentral::SetUp();
    // Two organisms, so that the code "L08" has to be found by its id, 1500, and not by taking
    // whichever row there is.
    for (auto [code, id] : {std::pair{"L08", 1500}, std::pair{"FEDE", 100001}})
      c.d.CDSorganismes.AppendRow({Value(std::string(code)), Value(std::string("Organisme ") + code),
                                   Value(int32_t(id)), Value(std::string(code))});
    c.d.CheminClasseur = c.racine / "jour.zvq";
    // plan 3: three encounters, sheets with local ids -11, -12 and a server one
    const int locaux[] = {-11, -12, 950};
    for (int F = 1; F <= 3; ++F) {
      // Starts from a blank sheet on each turn, so nothing of the previous one is carried over.
      InitialiserFeuilleCourante(c.d);
      typeFeuille& f = c.d.FeuilleCourante;
      f.IDFEUILLE = F, f.PLACEonglet = F, f.IDrencontre = locaux[F - 1];
      f.ONGLET = "Onglet " + std::to_string(F);
      f.DATETHEORIQUE = "01/01/2026";
      // The first team is club 08750001. The server's answer in the next test names it second,
      // which puts the sheet's sides the other way round.
      c.d.EquipesCourantes[0].NUMEROCLUB = "08750001";
      c.d.EquipesCourantes[1].NUMEROCLUB = "08750002";
      EcrireEquipeCourante(c.d, F * 100, 0);
      EcrireEquipeCourante(c.d, F * 100 + 1, 1);
      EnregistrerFeuille(c.d, F);
      // The encounter number is 4 - F, so the rows are stored in the reverse of the plan's order:
      // sheet 1 is encounter 3 and sheet 3 is encounter 1. Each row shares its sheet's match id.
      c.d.CDSpapmrOrdre.AppendRow({{},
                                   Value(int32_t(3)),
                                   Value(int32_t(4 - F)),
                                   Value(int32_t(F)),
                                   Value(int32_t(F + 1)),
                                   Value(int32_t(locaux[F - 1]))});
    }
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
    c.d.IdPAPMRCourant = 3;
    jour = c.racine / "jour.kprm";
    ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, jour));
    // Linking writes to the file named here, so the link reaches the day file as well as memory.
    c.d.FichierPAPMRCourant = jour;
  }
};

TEST_F(LiaisonPlan, OngletsRencontresEtLiaison) {
  EXPECT_TRUE(talvo::ClasseurDuPlanPoule(c.d));
  // Only the negative ids count as unlinked; the sheet holding match 950 is passed over.
  auto onglets = talvo::OngletsSansServeurPlanPoule(c.d);
  ASSERT_EQ(onglets.size(), 2u);  // in the plan's order: encounter 2 (-12) before encounter 3 (-11)
  EXPECT_EQ(onglets[0].place, 2);
  EXPECT_EQ(onglets[1].legende, "Onglet 1");

  const auto rencontres = talvo::LireRencontresLiaisonPoule(
      "<l><m><libelle>Tour n 1 du 05/12/2025</libelle><lien>x=1&renc_id=901&equip_id1=5</lien><equa> A "
      "</equa>"
      "<equb>B</equb></m><m><lien>renc_id=901</lien></m><m><lien>equip_id1=5</lien><equa>C</equa></m></l>",
      {"R2 / Poule A", 700, 44});
  ASSERT_EQ(rencontres.size(), 1u);  // the same match once, no "renc_id=" no row
  EXPECT_EQ(rencontres[0].idrencontre, "901");
  // The blanks around the name in the answer are removed.
  EXPECT_EQ(rencontres[0].libelleR, "A");
  EXPECT_EQ(rencontres[0].date, "05/12/2025");

  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php#idrencontre=901",
      "<r><m><idorga>1500</idorga><division>R2</division><poule>Poule A</poule><journee>3</journee>"
      "<tour>T2</tour></m><e><idequipe>31</idequipe><club>08750002</club><clubentente/></e><e>"
      "<idequipe>32</idequipe><club>08750001</club><clubentente/></e></r>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  talvo::ModeleLiaisons l;
  l.AjouterRencontre(rencontres[0]);
  // Adding a match a second time changes nothing, since rows are told apart by their match id.
  l.AjouterRencontre(rencontres[0]);
  ASSERT_EQ(l.Lignes().size(), 1u);
  // Row 0 of the matches is tied to the sheet in place 1, "Onglet 1", whose local id is -11.
  l.Lier(0, onglets[1].place, onglets[1].legende);
  std::vector<int> actives;
  // The first callback is told which sheet is being treated, the second fetches the match's detail
  // page. The list given by Lignes() is what decides the links to make.
  const auto b = talvo::LierFeuillesPlanPoule(
      c.d, *client, l.Lignes(), [&](int t) { actives.push_back(t); },
      [&](int id, const std::string& onglet) {
        return client->RequeteCertificat("&idrencontre=" + std::to_string(id), onglet);
      });
  EXPECT_EQ(b.liees, 1);
  EXPECT_EQ(actives, std::vector<int>{1});
  ChargerFeuille(c.d, 1);
  const typeFeuille& f = c.d.FeuilleCourante;
  EXPECT_EQ(f.IDrencontre, 901);
  EXPECT_EQ(f.ORGANISME, "L08");  // the organism's code, not its level word
  EXPECT_EQ(f.IDorganisme, 1500);
  EXPECT_EQ(f.NIVEAURENCONTRE, cp("Régional"));
  // The home club, 08750002, is the sheet's second team. The teams stay on their sides and the
  // letter says which of them receives.
  EXPECT_EQ(f.LETTRECLUBRECEVANT, "X");
  EXPECT_EQ(f.DATETHEORIQUE, "01/01/2026");  // kept
  EXPECT_EQ(f.IDdivision, 700);
  EXPECT_EQ(f.IDpoule, "44");
  // The detail page says "T2" and the list's label says tour 1: the detail page wins.
  EXPECT_EQ(f.tour, 2);
  // the plan follows its sheet, in memory and in the day file
  for (talvo::Table* t : {&c.d.CDSpapmrOrdre}) t->EmptyDataSet();
  fs::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(c.d, jour, nom));
  const talvo::Table& o = c.d.CDSpapmrOrdre;
  ASSERT_EQ(o.RowCount(), 3);
  // Row 0 is the one written for sheet 1, whose -11 has become 901.
  EXPECT_EQ(EntierDe(o.Get(0, "ID_RENCONTRE_ZUNO")), 901);
  EXPECT_EQ(EntierDe(o.Get(0, "ID_EQUIPER_ZUNO")), 32);  // side A is the server's visitor
  EXPECT_EQ(EntierDe(o.Get(0, "ID_EQUIPED_ZUNO")), 31);
  EXPECT_EQ(EntierDe(o.Get(0, "ID_RECOIT_ZUNO")), 31);
  // Only the sheet with -12 is still without a server match.
  EXPECT_EQ(talvo::OngletsSansServeurPlanPoule(c.d).size(), 1u);
  // a plan whose every match has its server id: no tab
  c.d.CDSpapmrOrdre.Set(1, "ID_RENCONTRE_ZUNO", Value(int32_t(960)));
  EXPECT_TRUE(talvo::OngletsSansServeurPlanPoule(c.d).empty());
  // another plan: the binder is not its own
  c.d.IdPAPMRCourant = 4;
  // Sheets and plan are matched through the current plan's encounters, and plan 4 has none.
  EXPECT_FALSE(talvo::ClasseurDuPlanPoule(c.d));
}

TEST_F(LiaisonPlan, ArretPendantLaLiaison) {
  talvo::ModeleLiaisons l;
  // The id alone is enough here, because the run stops before anything else of the match is used.
  talvo::typeRencontreXML m;
  m.idrencontre = "901";
  l.AjouterRencontre(m);
  l.Lier(0, 1, "Onglet 1");
  // An empty result from the fetch callback means that the user stopped. The run ends there and
  // counts no link.
  const auto b = talvo::LierFeuillesPlanPoule(c.d, *client, l.Lignes(), {},
                                              [](int, const std::string&) { return std::nullopt; });
  EXPECT_TRUE(b.arretee);
  EXPECT_EQ(b.liees, 0);
  EXPECT_EQ(c.messages.shown.back().text, "Abandon\r");
  ChargerFeuille(c.d, 1);
  // Reloading the stored sheet shows that the interrupted link left its local id in place.
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, -11);
}

}  // namespace
