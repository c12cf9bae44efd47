// The plan bases' administration (extraction, appending, modification, the consistency check of
// a pool's days), the day files kept in TALVOtemporaire, and the fronts of a day's sheets.
#include "refereeing/papmr_admin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_rectos.h"
#include "refereeing/papmr_temporaires.h"
#include "support/feuille_builder.h"

using talvo::cp;
using talvo::EntierDe;

namespace {

// A plan base is three tables tied by ID_PAPMR: the plans, the order of their matches and their
// cells. The tables ending in Bis hold a second base, the target of an extraction or the source of
// an addition. Each test starts from newly created tables and fills them by hand.
struct BasesPAPMR : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override { CreerTablesConfiguration(c.d); }
  // A plan row numbered by the table, with `matches` order rows and cells.
  int Plan(int equipes, int journee, int matches, const std::string& description = "") {
    const int r = c.d.CDSpapmr.AppendRow();
    c.d.CDSpapmr.Set(r, "NB_EQUIPES", int32_t{equipes});
    c.d.CDSpapmr.Set(r, "NRO_JOURNEE", int32_t{journee});
    c.d.CDSpapmr.Set(r, "DESCRIPTION", description);
    // The table gives the number when the row is appended, so it is read back and then used to tie
    // the order rows and cells to this plan.
    const int id = EntierDe(c.d.CDSpapmr.Get(r, "ID_PAPMR"));
    for (int m = 1; m <= matches; ++m) {
      c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{id}, int32_t{m}, int32_t{1}, int32_t{2}});
      c.d.CDSpapmrElem.AppendRow({int32_t{0}, int32_t{id}, int32_t{m}, int32_t{m}, int32_t{1}});
    }
    return id;
  }
  // Keeps row order and repeats, so on the order and cell tables the result also shows how many
  // rows each plan has: {1, 1, 3} is two rows for plan 1 and one for plan 3.
  static std::vector<int> Plans(const talvo::Table& t) {
    std::vector<int> ids;
    for (int r = 0; r < t.RowCount(); ++r) ids.push_back(EntierDe(t.Get(r, "ID_PAPMR")));
    return ids;
  }
};

}  // namespace

TEST_F(BasesPAPMR, ExtractionGardeLesNumeros) {
  Plan(4, 1, 2);
  Plan(5, 1, 3);
  Plan(6, 1, 1);
  // The selection is out of order and names plan 3 twice; the extract must hold each plan once, in
  // the order of the base.
  talvo::ExtrairePlansPAPMR(c.d, {"3", "1", "3"});
  // Plan 3 stays 3 although it is now the second row, which keeps its order rows and cells
  // attached.
  EXPECT_EQ(Plans(c.d.CDSpapmrBis), (std::vector<int>{1, 3}));
  EXPECT_EQ(Plans(c.d.CDSpapmrOrdreBis), (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(Plans(c.d.CDSpapmrElemBis), (std::vector<int>{1, 1, 3}));

  // Given without an extension; the file reread below is extrait.kpap.
  const auto fichier = c.d.Racine / "TALVOpapmr" / "extrait";
  c.messages.RepondreFichier(fichier);
  ASSERT_TRUE(talvo::EnregistrerExtractionPAPMR(c.d));
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, "Enregistrer sous");
  EXPECT_EQ(c.messages.shown.back().text, cp("La base a été enregistrée"));
  // A second binder with its own tables, so the plans found can only come from the file.
  talvo::test::Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesBasePAPMR(relu.d, c.d.Racine / "TALVOpapmr" / "extrait.kpap"));
  EXPECT_EQ(Plans(relu.d.CDSpapmr), (std::vector<int>{1, 3}));
  // No file chosen stands for a cancelled dialog, and nothing is reported as saved.
  c.messages.RepondreFichier(std::nullopt);
  EXPECT_FALSE(talvo::EnregistrerExtractionPAPMR(c.d));
}

TEST_F(BasesPAPMR, AjoutSousLeNumeroSuivant) {
  Plan(4, 1, 1);
  Plan(4, 2, 1);
  // the added base's own rows carry other plan numbers: all are copied under the new one
  talvo::Table& b = c.d.CDSpapmrBis;
  // Plan 9 has 6 teams and comes first, plan 8 has 5 and comes second. The row kept is that of
  // plan 8, so the choice follows the team count and not the row order.
  for (auto [id, n] : {std::pair{9, 6}, {8, 5}}) {
    const int r = b.AppendRow();
    b.Set(r, "ID_PAPMR", int32_t{id});
    b.Set(r, "NB_EQUIPES", int32_t{n});
    b.Set(r, "AIDE", std::string("aide ") + std::to_string(id));
  }
  c.d.CDSpapmrOrdreBis.AppendRow({int32_t{0}, int32_t{9}, int32_t{1}});
  c.d.CDSpapmrOrdreBis.AppendRow({int32_t{0}, int32_t{8}, int32_t{2}});
  c.d.CDSpapmrElemBis.AppendRow({int32_t{0}, int32_t{9}, int32_t{1}});
  // The base already holds plans 1 and 2, so the added one becomes 3, which is also the value
  // returned.
  EXPECT_EQ(talvo::AjouterPlanBisPAPMR(c.d), 3);
  EXPECT_EQ(Plans(c.d.CDSpapmr), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(talvo::TexteDe(c.d.CDSpapmr.Get(2, "AIDE")), "aide 8");  // the first by team count
  // Both added order rows, one from plan 9 and one from plan 8, now carry number 3.
  EXPECT_EQ(Plans(c.d.CDSpapmrOrdre), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(Plans(c.d.CDSpapmrElem), (std::vector<int>{1, 2, 3}));
  b.EmptyDataSet();
  // An empty second base adds nothing and returns 0, which is no plan's number.
  EXPECT_EQ(talvo::AjouterPlanBisPAPMR(c.d), 0);
}

TEST_F(BasesPAPMR, ModificationDeLaSeuleLigneDuPlan) {
  // This plan is never modified; it is there to show that a change to the second one leaves its
  // rows alone.
  Plan(4, 1, 2);
  const int id = Plan(5, 1, 2);
  EXPECT_FALSE(talvo::ModifierPlanPAPMR(c.d, id, -1, "1 2", "aide", "4014"));
  EXPECT_EQ(c.messages.shown.back().text, "aucune couleur choisie");
  EXPECT_FALSE(talvo::ModifierPlanPAPMR(c.d, id, 2, "1 2", "aide", "40a"));
  // The colour 2 was valid but the sheet code was not: nothing may be stored until all the values
  // have passed.
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(1, "ID_REF")), 0);
  // Spaces around the code are accepted, and the number alone is stored.
  ASSERT_TRUE(talvo::ModifierPlanPAPMR(c.d, id, 4, "1 2", "aide", " 3010 "));
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(1, "ID_REF")), 4);
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(1, "CODE_FEUILLE")), 3010);
  EXPECT_EQ(talvo::TexteDe(c.d.CDSpapmr.Get(1, "NOTE")), "1 2");
  // the other plan's rows keep their number
  EXPECT_EQ(Plans(c.d.CDSpapmrOrdre), (std::vector<int>{1, 1, 2, 2}));
}

TEST(ConcordancePAPMR, RencontresDUnePouleComplete) {
  EXPECT_EQ(talvo::RencontresPouleCompletePAPMR(3), (std::vector<std::string>{"1 - 2", "1 - 3", "2 - 3"}));
  // A complete pool of n teams has n(n - 1)/2 matches, for example 5 x 4 / 2 = 10.
  for (auto [n, m] : {std::pair{4, 6}, {5, 10}, {6, 15}, {7, 21}, {8, 28}, {12, 66}})
    EXPECT_EQ(talvo::RencontresPouleCompletePAPMR(n).size(), size_t(m)) << n;
}

TEST(ConcordancePAPMR, Rapport) {
  const auto rencontres = talvo::RencontresPouleCompletePAPMR(5);
  std::string jour1, jour2;
  for (size_t k = 0; k < rencontres.size(); ++k) {
    // Five teams give ten matches: the first six go to day 1 and the other four to day 2, so the
    // two days together cover the pool exactly once.
    std::string& j = k < 6 ? jour1 : jour2;
    j += (j.empty() ? "" : " / ") + rencontres[k];
  }
  const talvo::EntreeConcordancePAPMR a{jour1, 4014, 5, 2, 1}, b{jour2, 4014, 5, 2, 2};
  EXPECT_EQ(talvo::RapportConcordancePAPMR({a, b}),
            cp("\rcode feuille OK\rnombre d'équipes OK\rnombre de journées OK\rnuméros journées OK"
               "\rrépartition des parties OK"));
  // a match written the other way round is missing; same day twice; three bases for two days
  talvo::EntreeConcordancePAPMR inverse = b;
  // Match 6 is the first of day 2, hence the replacement at position 0. Team numbers have one
  // digit here, so a match such as "2 - 5" has its second team at position 4 and becomes "5 - 2".
  const std::string premier = rencontres[6];
  inverse.description.replace(0, premier.size(), premier.substr(4) + " - " + premier.substr(0, 1));
  inverse.journee = 1;
  inverse.code = 3010;
  // The number of days still passes because all three entries say 2; it is the three entries
  // against those 2 days that are reported. One difference does not stop the report: the later
  // checks are still made.
  EXPECT_EQ(talvo::RapportConcordancePAPMR({a, inverse, b}),
            cp("\rcodes feuilles différents\rnombre d'équipes OK\rnombre de journées OK"
               "\rnombre de journées différent est différent du nombre de bases"
               "\rau moins 2 numéros de journées identiques\rla répartition des parties n'est pas correcte"));
}

TEST_F(BasesPAPMR, FichiersTemporaires) {
  const auto dossier = c.d.Racine / "TALVOtemporaire";
  // The subfolder gets a valid day file too, which must not be listed: the search stays at the top
  // level.
  std::filesystem::create_directories(dossier / "sous");
  c.d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("1 - 2"), int32_t{4014}});
  c.d.IdPAPMRCourant = 1;
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, dossier / "samedi.kprm"));
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, dossier / "sous" / "cache.kprm"));
  // Listed although .kprm is not its last extension, while notes.txt is left out. Its content is
  // not a day file, which exercises the description of an unreadable one.
  std::ofstream(dossier / "abime.kprm.old") << "rien";
  std::ofstream(dossier / "notes.txt") << "rien";
  EXPECT_EQ(talvo::FichiersTemporairesPAPMR(c.d),
            (std::vector<std::string>{"abime.kprm.old", "samedi.kprm"}));

  EXPECT_TRUE(talvo::DetruireFichiersTemporairesPAPMR(c.d, {}).empty());
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun fichier n'est sélectionné.\r"));
  // Reset so that the value 1 found at the end can only come from describing samedi.kprm.
  c.d.IdPAPMRCourant = 0;
  c.messages.shown.clear();
  // One answer for each file, in the order they are passed: the first is destroyed, the second
  // kept.
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_EQ(talvo::DetruireFichiersTemporairesPAPMR(c.d, {"abime.kprm.old", "samedi.kprm"}),
            (std::vector<std::string>{"abime.kprm.old"}));
  // Other messages may be shown between the questions, so only the confirmations are kept.
  std::vector<talvo::Message> q;
  for (const auto& m : c.messages.shown)
    if (m.kind == talvo::MsgKind::Confirmation) q.push_back(m);
  // Must stop the test on failure, since the lines below index from the end of q.
  ASSERT_EQ(q.size(), 2u);
  // The creation date that follows varies, so only the beginning is compared.
  EXPECT_TRUE(q[q.size() - 2].text.starts_with(
      "abime.kprm.old\r\r" +
      cp("Aucun renseignement n'a pu être recueilli sur ce fichier\rfichier créé le ")));
  EXPECT_TRUE(q.back().text.starts_with("samedi.kprm\r\r" + OrdrePartiesCode(4014) + "\r"));
  EXPECT_TRUE(q.back().text.ends_with("\r\rConfirmez-vous la destruction de ce fichier ?\r"));
  EXPECT_EQ(c.d.IdPAPMRCourant, 1);  // the file described is the one in use
  EXPECT_EQ(c.d.CodeFeuillePAPMR, 4014);
  EXPECT_EQ(talvo::FichiersTemporairesPAPMR(c.d), (std::vector<std::string>{"samedi.kprm"}));
}

namespace {

// Pages and copies of each job.
struct ImprimanteTest : talvo::editions::Imprimante {
  // One entry for each call to Imprimer, so the tests can tell two jobs of one page from one job
  // of two.
  std::vector<std::pair<int, int>> travaux;
  talvo::editions::ResultatImpression Imprimer(const talvo::editions::DocumentApercu& doc, int, int, int,
                                               const std::function<void(int, int)>&) override {
    travaux.emplace_back(doc.NombrePages(), doc.copies);
    // Answers as a printer that completed the whole job.
    return {doc.NombrePages(), doc.copies};
  }
};

}  // namespace

TEST_F(BasesPAPMR, RectosDesFeuillesDuJour) {
  // matches 2 and 1 of plan 1 have their sheet; match 3 has none
  for (int F : {1, 2}) {
    talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter();
    // This number ties a sheet to its match: sheets 1 and 2 get 501 and 502, the values in the
    // last column of the order rows below. No sheet gets 503.
    c.d.CDSfeuilles.Set(F - 1, "IDrencontre", int32_t{500 + F});
  }
  c.d.CDSpapmr.AppendRow();
  for (auto [n, id] : {std::pair{2, 502}, {1, 501}, {3, 503}})
    c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{1}, int32_t{n}, int32_t{1}, int32_t{2}, int32_t{id}});
  c.d.IdPAPMRCourant = 1;
  const auto fichier = c.d.Racine / "TALVOtemporaire" / "jour.kprm";
  std::filesystem::create_directories(fichier.parent_path());
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, fichier));
  c.d.CheminClasseur = (c.d.Racine / "jour.zvq").string();
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));

  talvo::dessin::EtatDessin etat;
  ImprimanteTest imprimante;
  talvo::editions::HoteImpression hote;
  talvo::editions::Impression job{c.d, etat, imprimante, hote, 100};
  // a match without its sheet: the day file does not fit the binder
  c.messages.RepondreFichier(fichier);
  EXPECT_EQ(talvo::ImprimerRectosPAPMR(job, 1), 0);
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur"));

  // Removes the third order row, match 503. The day file must then be saved again, because the
  // printing reads the chosen file and not the rows changed here.
  c.d.CDSpapmrOrdre.DeleteRow(2);
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, fichier));
  // Emptied once, so the last line of the test proves that none of the following runs showed a
  // message.
  c.messages.shown.clear();
  c.messages.RepondreFichier(fichier);
  c.messages.RepondreTexte("9");  // asked again
  // Zero copies is a valid answer that prints nothing, unlike 9, which brings the question back.
  c.messages.RepondreTexte("0");
  EXPECT_EQ(talvo::ImprimerRectosPAPMR(job, 3), 0);
  EXPECT_EQ(c.messages.textesDemandes.size(), 2u);
  EXPECT_TRUE(imprimante.travaux.empty());

  c.messages.RepondreFichier(fichier);
  // Leaving the question without an answer does not cancel the printing.
  c.messages.RepondreTexte(std::nullopt);  // one copy
  EXPECT_EQ(talvo::ImprimerRectosPAPMR(job, 2), 2);
  EXPECT_EQ(c.messages.textesDemandes.back().caption,
            cp("Edition du recto de la feuille de chaque équipe du PAPMR"));
  EXPECT_EQ(imprimante.travaux, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
  // The drawing state outlives the job, so this flag must be false once the printing is over.
  EXPECT_FALSE(etat.ImpressionVierge);
  c.messages.RepondreFichier(fichier);
  c.messages.RepondreTexte("3 exemplaires");
  // The number is read from the start of the text. The result counts the sheets, still 2, and not
  // the six copies.
  EXPECT_EQ(talvo::ImprimerRectosPAPMR(job, 1), 2);
  EXPECT_EQ(imprimante.travaux.back(), (std::pair<int, int>{1, 3}));
  EXPECT_TRUE(c.messages.shown.empty());
}
