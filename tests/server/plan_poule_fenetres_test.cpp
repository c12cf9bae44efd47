// The pool windows offscreen against the stand-in central server: the pool binder over several
// pools naming them all, the pool binder with a plan (first legs) building its sheets in the plan's
// sheet type and colour, and the linking window with a tab dropped on a pool match.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/TFconstructionClasseurPoule.h"
#include "server/ui/TFupdrageZUNOpoule.h"
#include "server/ui/glisser_liaisons.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::EntierDe;
using talvo::Value;
using talvo::test::ClientCentral;

namespace {

// The connection is reported as present so that the windows go on to their requests.
struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// Plays the user's part in the binder's construction: headers are accepted, and the tabs opened
// are noted for counting. It keeps a reference to the data, which must outlive it.
struct Fenetres : talvo::FenetresConstruction {
  TDATA& d;
  std::vector<std::string> onglets;
  explicit Fenetres(TDATA& dd) : d(dd) {}
  int SaisirEntete(const std::string&, int, const DernieresRencontres&) override {
    // The sheet is stored under its own number before the acceptance is returned, so that
    // ChargerFeuille can bring it back in the checks.
    EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
    return 1;
  }
  // A type other than the plan's 4010, so a sheet that had asked here instead of following the
  // plan would be noticed.
  int ChoisirTypeFeuille(const std::string&) override { return 4014; }
  void AjouterOnglet(const talvo::Onglet& o) override { onglets.push_back(o.ONGLET); }
};

// Replaces whatever pool was chosen before with a single one. Values are given by position, so
// their order must follow the table's columns. The last one is the link sent to the server and
// repeats the pool 44 and the division 700 of the two cells before it.
void PouleChoisie(TDATA& d) {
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
                                 Value(std::string("cx_poule=44&D1=700"))});
}

struct Plan : talvo::FenetresPlanPoule {
  TDATA& d;
  explicit Plan(TDATA& dd) : d(dd) {}
  // The choice is handed back through the shared data, plan id and sheet type, while the return
  // value only says that something was chosen.
  int ChoisirPlan() override {
    d.IdPAPMRCourant = 1;
    d.CodeFeuillePAPMR = 4010;
    return 1;
  }
  std::optional<int> ChoisirCouleur() override { return 0x00FF00; }
  int ChoisirPoule() override {
    PouleChoisie(d);
    return 1;
  }
};

// The label carries the tour and the date, the link the match id and both team ids. "\xB0" is the
// degree sign as a single byte, and the space after it ends the escape.
std::string Rencontre(int id, int tour, int a, int b) {
  return "<m><libelle>Tour n\xB0 " + std::to_string(tour) +
         " du 05/12/2025</libelle><lien>renc_id=" + std::to_string(id) + "&equip_id1=" + std::to_string(a) +
         "&equip_id2=" + std::to_string(b) + "</lien><equa>EQ " + std::to_string(a) + "</equa><equb>EQ " +
         std::to_string(b) + "</equb></m>";
}

}  // namespace

TEST_F(ClientCentral, ClasseurPouleAvecPlanAller) {
  // a plan of three teams played once; the pool's three matches, then one return leg
  TDATA& d = c.d;
  d.CDSpapmr.AppendRow({{}, {}, Value(std::string("trois")), Value(int32_t(4010)), Value(int32_t(3))});
  // The plan's encounters are 1 against 3, 2 against 1 and 3 against 2. The final 0 means that no
  // server match is attached yet.
  for (auto [n, r, v] : {std::array{1, 1, 3}, std::array{2, 2, 1}, std::array{3, 3, 2}})
    d.CDSpapmrOrdre.AppendRow(
        {{}, Value(int32_t(1)), Value(int32_t(n)), Value(int32_t(r)), Value(int32_t(v)), Value(int32_t(0))});
  fs::create_directories(c.racine / "TALVOpapmr");
  const fs::path base = c.racine / "TALVOpapmr" / "b.kpap";
  // The plan has to exist as a file, because the window loads its base from the one chosen in the
  // file dialog.
  ASSERT_TRUE(EnregistrerTablesBasePAPMR(d, base, false));
  // With 11, 22 and 33 as teams 1, 2 and 3, matches 31 to 33 are exactly the plan's three pairs.
  // Matches 34 to 36 are the same pairs with the sides reversed, and must be left out.
  serveur.Repondre("/mobile/pxml/xml_result_equ.php",
                   "<l>" + Rencontre(31, 1, 11, 33) + Rencontre(32, 2, 22, 11) + Rencontre(33, 3, 33, 22) +
                       Rencontre(34, 4, 33, 11) + Rencontre(35, 5, 11, 22) + Rencontre(36, 6, 22, 33) +
                       "</l>");
  // One answer serves all the matches, whatever id is asked, so the checks below rely on the pool
  // list for the team names.
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php",
      "<r><m><idorga>1500</idorga><orgacd>L08</orgacd><division>R2</division><poule>Poule A</poule>"
      "<date>05/12/2025</date><journee>1</journee></m><e><idequipe>11</idequipe><club>08750001</club>"
      "<libelle>UN 1</libelle></e><e><idequipe>33</idequipe><club>08750002</club><libelle>DEUX 2"
      "</libelle></e></r>");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php",
                   "<l><c><numero>08750001</numero><nom>UN</nom><nomcourt>UN</nomcourt></c></l>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  d.CheminClasseur = c.racine / "jour.zvq";
  // File answers are consumed in order: the plan's base first, then the name of the day file. The
  // second has no extension, and the window adds ".kprm".
  c.messages.RepondreFichier(base);
  c.messages.RepondreFichier(c.racine / "TALVOtemporaire" / "jour");
  Reseau reseau;
  Fenetres fenetres(d);
  Plan plan(d);
  TFconstructionClasseurPoule f(d, {*client, {reseau, *client}, fenetres, {}, {}});
  // The plan's dialogs are plugged in before the preparation starts, since it asks them for the
  // plan, the colour and the pool.
  f.fenetresPlan = &plan;
  // Tag 4 selects the first legs; the same list with tag 5 would give the return legs.
  f.Tag = 4;
  f.show();
  EXPECT_TRUE(f.GBdates->isHidden());
  // Called directly so that the test does not wait for a real timer. The whole construction
  // happens in this call, after which the window has closed itself.
  f.PreparerPlanPoule();  // the timer's tick
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(talvo::Stocke(f.LBpoule->text()), cp("Ligue L08\nChamp\nR2\nPoule A"));
  // tours 1 to 3: the three first-leg matches, each a sheet of the plan's type and colour
  ASSERT_EQ(f.modele->rowCount(), 3);
  EXPECT_EQ(f.modele->Cellule(0, 1), "EQ 11   -   EQ 33");
  EXPECT_EQ(fenetres.onglets.size(), 3u);
  ASSERT_EQ(NombreFeuilles(d), 3);
  // ChargerFeuille replaces the current sheet, so each one is loaded before its fields are read.
  // Sheets 1, 2 and 3 carry matches 31, 32 and 33, in the plan's order.
  for (int F = 1; F <= 3; ++F) {
    ChargerFeuille(d, F);
    EXPECT_EQ(d.FeuilleCourante.GENREFEUILLE, 4010);
    EXPECT_EQ(d.FeuilleCourante.COULEURonglet, 0x00FF00);
    EXPECT_EQ(d.FeuilleCourante.IDrencontre, 30 + F);
  }
  EXPECT_TRUE(fs::exists(c.racine / "TALVOtemporaire" / "jour.kprm"));
  EXPECT_EQ(d.FichierPAPMRCourant, c.racine / "TALVOtemporaire" / "jour.kprm");
}

TEST_F(ClientCentral, LiaisonParPouleAvecUnOngletGlisse) {
  TDATA& d = c.d;
  // The organism is known by its server id, 1500; linking needs this row to turn that id into the
  // code "L08".
  for (auto [code, id] : {std::pair{"L08", 1500}})
    d.CDSorganismes.AppendRow(
        {Value(std::string(code)), Value(std::string("O")), Value(int32_t(id)), Value(std::string(code))});
  d.CheminClasseur = c.racine / "jour.zvq";
  for (int F = 1; F <= 2; ++F) {
    InitialiserFeuilleCourante(d);
    // A negative match id marks a sheet that has no server match yet. The same -1 and -2 are put
    // in the plan below, which is how an encounter is found from its sheet.
    d.FeuilleCourante.IDFEUILLE = F, d.FeuilleCourante.PLACEonglet = F, d.FeuilleCourante.IDrencontre = -F;
    d.FeuilleCourante.ONGLET = "Locale " + std::to_string(F);
    d.EquipesCourantes[0].NUMEROCLUB = "08750001";
    d.EquipesCourantes[1].NUMEROCLUB = "08750002";
    // The teams of sheet F are stored under F * 100 and F * 100 + 1, so the two sheets cannot
    // overwrite each other's teams.
    EcrireEquipeCourante(d, F * 100, 0);
    EcrireEquipeCourante(d, F * 100 + 1, 1);
    EnregistrerFeuille(d, F);
    d.CDSpapmrOrdre.AppendRow(
        {{}, Value(int32_t(1)), Value(int32_t(F)), Value(int32_t(1)), Value(int32_t(2)), Value(int32_t(-F))});
  }
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  d.IdPAPMRCourant = 1;
  // Only the name is set here. The file itself is written when the link is made, which the last
  // line of the test checks.
  d.FichierPAPMRCourant = c.racine / "jour.kprm";
  serveur.Repondre(
      "/mobile/pxml/xml_result_equ.php",
      "<l>" + Rencontre(41, 1, 11, 12) + Rencontre(41, 1, 11, 12) + Rencontre(42, 1, 13, 14) + "</l>");
  // Only match 42 has a detail page, since it is the one linked. Its clubs are those of the
  // sheets, on the same sides.
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php#idrencontre=42",
      "<r><m><idorga>1500</idorga><journee>1</journee><tour>1</tour></m><e><idequipe>13</idequipe>"
      "<club>08750001</club></e><e><idequipe>14</idequipe><club>08750002</club></e></r>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");

  TFupdrageZUNOpoule f(d, *client);
  int demandes = 0;
  // Counts how often the pool is asked for, to show that the first tick opens the choice once.
  f.choisirPoule = [&] {
    ++demandes;
    PouleChoisie(d);
    return 1;
  };
  std::vector<int> actives;
  f.activer = [&](int t) { actives.push_back(t); };
  f.show();
  f.Timer1Timer();  // the timer's first tick
  EXPECT_EQ(demandes, 1);
  ASSERT_EQ(f.grilleOnglets->rowCount(), 2);
  EXPECT_EQ(talvo::Stocke(f.grilleOnglets->item(1, 1)->text()), "Locale 2");
  ASSERT_EQ(f.grille->rowCount(), 2);  // the match listed twice once
  EXPECT_EQ(talvo::Stocke(f.grille->item(1, 1)->text()), "EQ 13   -   EQ 14");
  EXPECT_EQ(talvo::Stocke(f.grille->item(1, 3)->text()), "R2 / Poule A");
  // The hidden column holds the number of the sheet dropped on the match, beside the visible tab
  // name in column 5.
  EXPECT_TRUE(f.grille->isColumnHidden(6));
  EXPECT_FALSE(f.BTNlancerZUNO->isHidden());

  // a row of the match grid is refused by the match grid; the tab "Locale 2" dropped on match 42
  const QPoint cible = f.grille->visualItemRect(f.grille->item(1, 1)).center();
  // The drag events do not own their data, so the test must keep it alive until they have been
  // handled.
  std::unique_ptr<QMimeData> propre(talvo::DonneesGlisserLiaison(f.grille, 0));
  QDragEnterEvent refuse(cible, Qt::MoveAction, propre.get(), Qt::LeftButton, Qt::NoModifier);
  // Item views receive drag and drop on their viewport, so events sent to the grid itself would
  // miss the handler.
  QCoreApplication::sendEvent(f.grille->viewport(), &refuse);
  EXPECT_FALSE(refuse.isAccepted());
  std::unique_ptr<QMimeData> onglet(talvo::DonneesGlisserLiaison(f.grilleOnglets, 1));
  QDragEnterEvent entree(cible, Qt::MoveAction, onglet.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.grille->viewport(), &entree);
  EXPECT_TRUE(entree.isAccepted());
  // The drop asks for confirmation by naming both sides, then fills columns 5 and 6 of the target
  // row.
  QDropEvent depot(cible, Qt::MoveAction, onglet.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.grille->viewport(), &depot);
  EXPECT_EQ(c.messages.shown.back().text, cp("Déposer Locale 2\rsur la feuille EQ 13   -   EQ 14"));
  EXPECT_EQ(talvo::Stocke(f.grille->item(1, 5)->text()), "Locale 2");
  EXPECT_EQ(talvo::Stocke(f.grille->item(1, 6)->text()), "2");
  // A new search would discard the link, so the button is withdrawn once there is one.
  EXPECT_TRUE(f.BTNrecherche->isHidden());
  // "Fermer" with a link made: asked, "Non" keeps the window
  c.messages.Repondre(talvo::MsgButton::No);
  f.BTNfermer->click();
  EXPECT_EQ(
      c.messages.shown.back().text,
      cp("Les feuilles déposées sur des rencontres ZUNO n'ont pas été mises au format ZUNO.\rFermer quand "
         "même et abandonner ces liens ?"));
  EXPECT_TRUE(f.isVisible());
  f.BTNlancerZUNO->click();
  EXPECT_EQ(f.result(), 1);
  // Only the sheet that was dropped is brought to the front; "Locale 1" is left alone.
  EXPECT_EQ(actives, std::vector<int>{2});
  ChargerFeuille(d, 2);
  EXPECT_EQ(d.FeuilleCourante.IDrencontre, 42);
  EXPECT_EQ(d.FeuilleCourante.ORGANISME, "L08");
  // The plan's second encounter held -2 and must follow its sheet to 42, or the plan would still
  // point to a local match.
  EXPECT_EQ(EntierDe(d.CDSpapmrOrdre.Get(1, "ID_RENCONTRE_ZUNO")), 42);
  EXPECT_TRUE(fs::exists(c.racine / "jour.kprm"));
}

TEST_F(ClientCentral, LiaisonParPouleAbandonsDeLaRecherche) {
  TDATA& d = c.d;
  TFupdrageZUNOpoule f(d, *client);
  // the pool search abandoned: the window closes; confirmed without a pool: it says so and stays
  f.choisirPoule = [] { return 0; };
  f.show();
  f.Timer1Timer();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), 0);
  // Accepting with an empty table differs from cancelling: the return value is 1 but there is no
  // pool to search.
  f.choisirPoule = [&] {
    d.CDSrencontrePoule.EmptyDataSet();
    return 1;
  };
  f.show();
  f.Timer1Timer();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez choisir au moins une poule, abandon\r"));
  EXPECT_FALSE(f.BTNrecherche->isHidden());
  // a pool whose answer stays empty: three tries, then "Abandon"
  f.choisirPoule = [&] {
    PouleChoisie(d);
    return 1;
  };
  serveur.Repondre("/mobile/pxml/xml_result_equ.php", "");
  // Requests are counted as a difference, because the server keeps the whole test's list.
  const size_t avant = serveur.Requetes().size();
  f.BTNrechercheClick();
  f.BTNlancerRechercheClick();
  EXPECT_EQ(serveur.Requetes().size() - avant, 3u);
  EXPECT_EQ(c.messages.shown.back().text, "Abandon\r");
  EXPECT_EQ(f.grille->rowCount(), 0);
  // The stop button only has a use during a search and must be hidden again even when the search
  // fails.
  EXPECT_TRUE(f.BTNstop->isHidden());
}

TEST_F(ClientCentral, ClasseurPouleTitreDeToutesLesPoules) {
  TDATA& d = c.d;
  struct Poule {
    const char *division, *poule;
    // The same id names the pool, selects the server's answer and begins the match id, as 44 gives
    // match 440. The three matches are thus distinct and not merged as duplicates.
    int id;
  } poules[] = {{"R2", "Poule A", 44}, {"R2", "Poule B", 45}, {"R3", "Poule A", 46}};
  for (const Poule& p : poules) {
    const std::string id = std::to_string(p.id);
    serveur.Repondre("/mobile/pxml/xml_result_equ.php#cx_poule=" + id,
                     "<l><m><libelle>Tour 1 du 12/12/2025</libelle><lien>renc_id=" + id +
                         "0&equip_id1=1&equip_id2=2</lien><equa>EQ A</equa><equb>EQ B</equb></m></l>");
  }
  serveur.Repondre("/sportif/apirencontre/info_rencontre.php", "<r><m><journee>1</journee></m></r>");
  Reseau reseau;
  Fenetres fenetres(d);
  TFconstructionClasseurPoule f(d, {*client, {reseau, *client}, fenetres, {}, {}});
  // The pools are captured by reference, so the change made to the third one further down is seen
  // by the next search.
  f.choisirPoules = [&](int&, std::string&) {
    d.CDSrencontrePoule.EmptyDataSet();
    for (const Poule& p : poules)
      d.CDSrencontrePoule.AppendRow({{},
                                     Value(cp("Ligue ")),
                                     Value(std::string("L08")),
                                     Value(int32_t(9)),
                                     Value(std::string("Champ")),
                                     Value(std::string(p.division)),
                                     Value(std::string(p.poule)),
                                     Value(int32_t(700)),
                                     Value(int32_t(p.id)),
                                     Value("cx_poule=" + std::to_string(p.id) + "&D1=700")});
    return 1;
  };
  f.Tag = 2;
  f.show();
  f.BTNlancerRechercheClick();
  // the grid holds the three pools' matches, the heading names the three pools
  ASSERT_EQ(f.modele->rowCount(), 3);
  EXPECT_EQ(f.modele->Cellule(2, 3), "R3 / Poule A");
  // R2 is named once for its two pools. With two divisions the pools carry their division in
  // front, as "Poule A" alone would be ambiguous.
  EXPECT_EQ(talvo::Stocke(f.LBpoule->text()),
            cp("Ligue L08\nChamp\nR2, R3\nR2 / Poule A, R2 / Poule B, R3 / Poule A"));
  // one division: its pools after it
  poules[2] = {"R2", "Poule C", 46};
  // A second search on the same window starts over: the heading is rebuilt from the new choice,
  // and pool 46 still gets the answer registered for it.
  f.BTNlancerRechercheClick();
  EXPECT_EQ(talvo::Stocke(f.LBpoule->text()), cp("Ligue L08\nChamp\nR2\nPoule A, Poule B, Poule C"));
}
