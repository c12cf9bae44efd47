// The registration window offscreen: the load, the pools, a plan and a colour per pool, the team
// panels and their order, the two blocks of the match settings, the page rules and the creation.
#include "refereeing/ui/TFpapmrInscriptions.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "core/tables_configuration.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "entry/entete.h"
#include "entry/juge_arbitre.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/hyper_editions_seule.h"
#include "support/plans_inscriptions.h"

using talvo::cp;
namespace fs = std::filesystem;

namespace {

// A registration workbook is taken through the pages of the window until a binder is created from
// it. Ouvrir writes the workbook, builds the window, sets its callbacks and loads the file; f is
// null before that. The tests then click cells and validate page after page, with page numbers
// counted from 0. The plans and colours to be chosen wait in two lists that the callbacks empty
// from the front, so their order must match the order of the clicks.
struct FenetreInscriptions : ::testing::Test {
  talvo::test::Classeur c;
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  // Members are built in the order of their declaration, so this window has to come after the
  // three it is built from. The registration window comes after it and is destroyed before it.
  TFeditions editions{c.d, choix, hyper};
  std::unique_ptr<TFpapmrInscriptions> f;
  std::vector<int> plans;  // ids answered by the plan choice, in turn
  std::vector<std::optional<int>> couleurs;
  int choixPlan = 0, ouvertures = 0;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    fs::create_directories(c.racine / "TALVOconfig");
  }

  // Pool A of `a` teams and pool B of `b` teams of division R1, one player each.
  void Ouvrir(int a, int b) {
    std::vector<talvo::test::LigneXls> lignes;
    // Teams are numbered across both pools: with 4 and 3, Club1 to Club4 are in pool A and Club5
    // to Club7 in pool B. The second pool is written as a small b, and the window must show it as
    // B.
    for (int e = 1; e <= a + b; ++e)
      lignes.push_back({"0175000" + std::to_string(e), "", "1", "R1", std::to_string(100 + e), "1",
                        "Club" + std::to_string(e), "", e <= a ? "A" : "b"});
    const fs::path x = talvo::test::ClasseurInscriptions(c.racine / "inscriptions 2025.xlsx", lignes);
    f = std::make_unique<TFpapmrInscriptions>(c.d, 1, editions);
    // An empty list answers 0, which means that no plan was chosen. The counter shows whether the
    // choice was opened at all.
    f->choisirPlan = [this] {
      ++choixPlan;
      const int id = plans.empty() ? 0 : plans.front();
      if (!plans.empty()) plans.erase(plans.begin());
      return id;
    };
    f->choisirCouleur = [this](int) {
      const std::optional<int> r = couleurs.empty() ? std::nullopt : couleurs.front();
      if (!couleurs.empty()) couleurs.erase(couleurs.begin());
      return r;
    };
    // Closing the current binder is accepted and opening the new one is just counted, so no main
    // window is needed.
    f->hote.fermerClasseur = [] { return true; };
    f->hote.ouvrirClasseur = [this] { ++ouvertures; };
    // The file answer has to be queued before the load, which asks for the workbook.
    c.messages.RepondreFichier(x);
    f->BTNchargerClick();
  }
  QString Cellule(QTableWidget* g, int r, int col) { return g->item(r, col) ? g->item(r, col)->text() : "?"; }
  std::string DernierTexte() { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

TEST_F(FenetreInscriptions, ImportPuisPoulesPuisPlansRefuses) {
  const int plan6 = talvo::test::AjouterPlanTournant(c.d, 6, 4014);
  const int plan4 = talvo::test::AjouterPlanTournant(c.d, 4, 4014);
  Ouvrir(4, 2);
  EXPECT_EQ(f->PC->currentIndex(), 1);
  EXPECT_TRUE(f->importFait);
  EXPECT_EQ(f->grilleImport->rowCount(), 6);
  EXPECT_EQ(Cellule(f->grilleImport, 5, 0), "6");
  // The space of the file's name becomes an underscore; this name is used later for the binder.
  EXPECT_EQ(f->Session().nomFichier, "inscriptions_2025");
  EXPECT_EQ(f->grilleEquipes->rowCount(), 6);
  // the clubs have no licensee base here
  EXPECT_EQ(c.messages.shown.front().text,
            cp("Une ou plusieurs bases n'ont pas été trouvées.\rTALVO va tenter de les télécharger\r"));
  // a second load is refused, as are later pages by their tabs
  f->BTNchargerClick();
  f->PC->setCurrentIndex(2);
  EXPECT_EQ(f->PC->currentIndex(), 1);

  // Without a plan base the window goes on with the plans that the test added to the tables.
  c.messages.RepondreFichier(std::nullopt);  // no plan base: the plans in memory
  f->BTNvalidationPageClick();
  ASSERT_EQ(f->PC->currentIndex(), 2);
  ASSERT_EQ(f->grillePAPMR->rowCount(), 2);
  EXPECT_EQ(Cellule(f->grillePAPMR, 1, 2), "B");
  EXPECT_EQ(Cellule(f->grillePAPMR, 1, 3), "2");
  EXPECT_EQ(f->grillePAPMR->item(0, 4)->background().color(), QColor(0xFF, 0xCC, 0xFF));

  // Pool B has two teams, fewer than the minimum of three, and is refused before the plan choice
  // opens, as the counter at 0 shows.
  f->grillePAPMRClick(1, 4);
  EXPECT_EQ(DernierTexte(), cp("Le nombre d'équipes de la poule\rne peut pas être inférieur à 3\rAbandon"));
  EXPECT_EQ(choixPlan, 0);
  // Three clicks on the pool of four teams take these in turn: the plan for six is refused, 0
  // gives up, and the plan for four is accepted. The cell stays empty until the third.
  plans = {plan6, 0, plan4};
  f->grillePAPMRClick(0, 4);
  EXPECT_EQ(DernierTexte(), cp("Le nombre d'équipes de la poule\rest différent de celui du PAPMR\rAbandon"));
  EXPECT_EQ(Cellule(f->grillePAPMR, 0, 4), "");
  f->grillePAPMRClick(0, 4);
  EXPECT_EQ(Cellule(f->grillePAPMR, 0, 4), "");
  f->grillePAPMRClick(0, 4);
  EXPECT_EQ(Cellule(f->grillePAPMR, 0, 4), QString::number(plan4));
  EXPECT_EQ(Cellule(f->grillePAPMR, 0, 5), "4");
  // Pool B still has no plan, so the page cannot be left.
  f->BTNvalidationPageClick();
  EXPECT_EQ(DernierTexte(), cp("Touts les PAPMR ne sont pas saisie"));
  EXPECT_EQ(f->PC->currentIndex(), 2);
}

// The teams page titles its columns in words.
TEST_F(FenetreInscriptions, LesColonnesDesEquipesEnMots) {
  Ouvrir(3, 0);
  QStringList titres;
  for (int col = 0; col < f->grilleEquipes->columnCount(); ++col)
    titres << f->grilleEquipes->horizontalHeaderItem(col)->text();
  EXPECT_EQ(titres,
            (QStringList{"ID", "Division", QString::fromUtf8("n° club"), QString::fromUtf8("n° entente"),
                         "club", "entente", QString::fromUtf8("n° équipe"), "poule", "nb joueurs", "PAPMR",
                         "place poule"}));
}

TEST_F(FenetreInscriptions, DesPoulesJusquAuClasseur) {
  const int plan4 = talvo::test::AjouterPlanTournant(c.d, 4, 4014);
  const int plan3 = talvo::test::AjouterPlanTournant(c.d, 3, 4014);
  Ouvrir(4, 3);
  c.messages.RepondreFichier(std::nullopt);
  f->BTNvalidationPageClick();
  ASSERT_EQ(f->PC->currentIndex(), 2);
  plans = {plan4, plan3};
  // The first colour goes to pool A; the second answer is a refusal, so pool B stays without one
  // and couleursSaisies is false.
  couleurs = {0x00FF00, std::nullopt};
  f->grillePAPMRClick(0, 4);
  f->grillePAPMRClick(1, 4);
  f->grillePAPMRClick(0, 6);
  f->grillePAPMRClick(1, 6);
  EXPECT_EQ(Cellule(f->grillePAPMR, 0, 6), QString::number(0x00FF00));
  EXPECT_EQ(Cellule(f->grillePAPMR, 1, 6), "");
  EXPECT_FALSE(f->couleursSaisies);
  // colours are not needed to move on, but the tab of page 3 wants them
  f->BTNvalidationPageClick();
  ASSERT_EQ(f->PC->currentIndex(), 3);
  f->PC->setCurrentIndex(0);
  // The two ways forward have different rules: the validation button let the window reach page 3
  // without the colour of pool B, but the tab refuses and the page stays at 0.
  f->PC->setCurrentIndex(3);
  EXPECT_EQ(f->PC->currentIndex(), 0);
  f->PC->setCurrentIndex(2);
  couleurs = {0x0000FF};
  f->grillePAPMRClick(1, 6);
  EXPECT_TRUE(f->couleursSaisies);
  f->PC->setCurrentIndex(3);
  ASSERT_EQ(f->PC->currentIndex(), 3);

  // A click in this column opens the pool of that row for ordering, with one panel per team.
  f->grilleOrdreClick(0, 5);
  ASSERT_EQ(f->Panneaux().size(), 4u);
  EXPECT_EQ(f->Panneaux()[2]->objectName(), "PNequipe3");
  EXPECT_EQ(f->MemoOrdre->toPlainText().split('\n').mid(0, 2), (QStringList{"", "Club1 1 / Club2 1"}));
  // The registration number is read from the legend before the move, so the team can still be
  // found once its panel shows another.
  const int idPosition1 = talvo::inscriptions_papmr::IdDeLaLegende(talvo::Stocke(f->Panneaux()[0]->text()));
  // The two teams change places and the others do not move: Club1, Club2, Club3 becomes Club3,
  // Club2, Club1. The first match follows at once.
  f->PanneauEquipeDragDrop(1, 3);
  EXPECT_EQ(f->MemoOrdre->toPlainText().split('\n').mid(0, 2), (QStringList{"", "Club3 1 / Club2 1"}));
  f->PC->setCurrentIndex(1);  // kept on the pool being ordered
  EXPECT_EQ(f->PC->currentIndex(), 3);
  // While a pool is being ordered, this button confirms its order; pressed again with no pool
  // open, it validates the page. That is why it is clicked twice for each pool.
  f->BTNvalidationPageClick();
  EXPECT_EQ(Cellule(f->grilleOrdre, 0, 5), "OK");
  const int r = c.d.CDSinscriptions.FindRow("ID_INSCRIPTIONS", talvo::Value(idPosition1));
  EXPECT_EQ(talvo::EntierDe(c.d.CDSinscriptions.Get(r, "PLACE_POULE")), 3);
  f->BTNvalidationPageClick();
  EXPECT_EQ(DernierTexte(), cp("Toutes les poules ne sont pas ordonnées"));
  // Pool B is confirmed in its first order: opening it and validating is enough, no move is
  // needed.
  f->grilleOrdreClick(1, 5);
  f->BTNvalidationPageClick();
  f->BTNvalidationPageClick();
  ASSERT_EQ(f->PC->currentIndex(), 4);

  // both blocks are needed; an abandoned block leaves the fields empty
  const size_t avant = c.messages.shown.size();
  f->BTNvalidationPageClick();
  EXPECT_EQ(f->PC->currentIndex(), 4);
  // This refusal is silent: the page stays and no message is added.
  EXPECT_EQ(c.messages.shown.size(), avant);
  // A mark on the current sheet, to see that the window puts it back after using that sheet for
  // the entry of the match.
  c.d.FeuilleCourante.ONGLET = "sheet of the open binder";
  std::optional<ChampsEntete> reponse;
  int code = 0;
  std::string poule;
  // During the entry the current sheet carries the code of the plan and a pool, which are noted
  // here because they are gone afterwards. The answer is held by reference: empty at first, which
  // means given up, then filled for the second click.
  f->saisirRencontre = [&] {
    code = c.d.FeuilleCourante.GENREFEUILLE;
    poule = c.d.FeuilleCourante.POULERENCONTRE;
    return reponse;
  };
  f->BTNrencontreClick();
  EXPECT_FALSE(f->rencontreSaisie);
  EXPECT_EQ(f->champLieuRencontre->text(), "");
  EXPECT_EQ(code, 4014);
  EXPECT_EQ(poule, "B");
  ChampsEntete e;
  e.lieu = " Gymnase ";
  e.heures = "14";
  e.minutes = "30";
  e.niveau = 2;
  e.genre = 1;
  e.comptage = 1;
  // The number of games is a position in a list, not the count itself: 2 is shown as 3. The level
  // and the gender are positions too.
  e.manches = 2;
  e.scoreAcquis = 0;
  reponse = e;
  f->BTNrencontreClick();
  EXPECT_TRUE(f->rencontreSaisie);
  EXPECT_EQ(f->champLieuRencontre->text(), "Gymnase");
  EXPECT_EQ(f->champHeureRencontre->text(), "14H30");
  EXPECT_EQ(f->champNiveauRencontre->text(), QString::fromUtf8("Régional"));
  EXPECT_EQ(f->champGenreRencontre->text(), QString::fromUtf8("Féminin"));
  EXPECT_EQ(f->champManches->text(), "3");
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, "sheet of the open binder");
  f->saisirJA = [] {
    ChampsJA j;
    j.nom = "DUPONT";
    j.licence = "7512345";
    return std::optional<ChampsJA>(j);
  };
  f->BTNsaisieJAClick();
  EXPECT_EQ(f->champJAnom->text(), "DUPONT");

  // The last validation creates the binder, closes the window with result 1 and asks the host once
  // to open it.
  f->BTNvalidationPageClick();
  EXPECT_EQ(f->result(), 1);
  EXPECT_EQ(ouvertures, 1);
  EXPECT_TRUE(
      f->Memo->toPlainText().contains(QString::fromUtf8("création du classeur inscriptions_2025_DIV_R1")));
  // The binder is read back from its file into separate tables. Its name is that of the workbook
  // followed by the division, R1.
  talvo::test::ClasseurRelu relu(c.racine.path(),
                                 c.racine / "TALVOclasseur" / "inscriptions_2025_DIV_R1.zvq");
  ASSERT_TRUE(relu.lu);
  // Six matches for the pool of four and three for the pool of three make nine sheets.
  EXPECT_EQ(relu.d.CDSfeuilles.RowCount(), 9);
  const int s1 = relu.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(1));
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(s1, "LIEURENCONTRE")), "Gymnase");
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(s1, "NOMJA")), "DUPONT");
  EXPECT_EQ(talvo::EntierDe(relu.d.CDSfeuilles.Get(s1, "COULEURonglet")), 0x00FF00);
  // The first sheet carries the changed order, Club3 before Club2, so the exchange of the panels
  // reached the file.
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(s1, "ONGLET")), "A / Club3 1 / Club2 1");
}

}  // namespace
