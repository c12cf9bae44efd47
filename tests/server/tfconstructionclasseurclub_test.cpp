// The club binder window offscreen: a club number and Enter, the search against the stand-in
// server, two rows double-clicked and the build with the header dialog scripted.
#include "server/ui/TFconstructionClasseurClub.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "platform/ui/texte_ecran.h"
#include "support/client_central.h"

using talvo::test::ClientCentral;

namespace {

struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// Takes the place of the dialogs the build would open. It works on the same TDATA as the window,
// so a sheet saved here is one that NombreFeuilles counts at the end.
struct Fenetres : talvo::FenetresConstruction {
  TDATA& d;
  std::vector<std::string> legendes, onglets;
  explicit Fenetres(TDATA& dd) : d(dd) {}
  // Acts as a header that was filled in and accepted: the current sheet is saved under the id it
  // already has, then 1 is returned. No sheet id is chosen here.
  int SaisirEntete(const std::string& l, int, const DernieresRencontres&) override {
    legendes.push_back(l);
    EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
    return 1;
  }
  int ChoisirTypeFeuille(const std::string&) override { return 4014; }
  void AjouterOnglet(const talvo::Onglet& o) override { onglets.push_back(o.ONGLET); }
};

// One match of the list answer. The team number is added to the receiving name, so "PONT" gives
// "PONT 1"; the visitors are the same in each match.
std::string Match(const char* id, const char* recoit, const char* club) {
  return std::string("<r><identification><idrencontre>") + id +
         "</idrencontre><orgacd>L08</orgacd><date>12/12/25</date><iddivision>5</iddivision><division>D1</"
         "division>"
         "</identification><equipeRecevant><idequipe>1</idequipe><libelle>" +
         recoit + " 1</libelle><club>" + club +
         "</club></equipeRecevant><equipeDeplace><idequipe>2</idequipe><libelle>VISITEUR 2</libelle><club>"
         "08750002</club></equipeDeplace></r>";
}

}  // namespace

TEST_F(ClientCentral, FenetreClubRechercheChoixEtConstruction) {
  for (auto [code, id] : {std::pair{"L08", 1500}, std::pair{"D75", 200}})
    c.d.CDSorganismes.AppendRow({talvo::Value(std::string(code)), talvo::Value(std::string("O")),
                                 talvo::Value(int32_t(id)), talvo::Value(std::string(code))});
  // The part after "#" picks the answer by request parameter, so the two club numbers get
  // different names from one address.
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750001",
                   "<l><c><numero>08750001</numero><nom>PONT</nom><nomcourt>PONT</nomcourt></c></l>");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750002",
                   "<l><c><numero>08750002</numero><nom>VAL</nom><nomcourt>VAL</nomcourt></c></l>");
  // Three matches are served but the last is received by club 08750009, so a search for 08750001
  // must keep two.
  serveur.Repondre("/sportif/apirencontre/info_rencontres.php",
                   "<l>" + Match("11", "PONT", "08750001") + Match("12", "PONT", "08750001") +
                       Match("13", "AUTRE", "08750009") + "</l>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  serveur.Repondre("/mobile/pxml/xml_param_division.php", "<param><categ/></param>");
  c.d.CheminClasseur = c.racine.path() / "club.zvq";
  Reseau reseau;
  Fenetres fenetres(c.d);
  TFconstructionClasseurClub f(c.d, {*client, {reseau, *client}, fenetres, {}, {}});
  f.show();
  EXPECT_TRUE(f.BTNcreation->isHidden());
  f.EnumeroClub->setText("08750001");
  // sendEvent delivers the key before it returns, so the list can be read straight after without
  // running an event loop.
  QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(f.EnumeroClub, &entree);
  ASSERT_EQ(f.ListClubs->count(), 1);
  EXPECT_EQ(f.ListClubs->item(0)->text(), "PONT | 08750001");
  EXPECT_TRUE(f.isVisible());  // Enter did not close the window
  f.BTNlancerRecherche->click();
  ASSERT_EQ(f.modele->rowCount(), 2);  // the home matches
  EXPECT_FALSE(f.BTNcreation->isHidden());
  // Column 11 carries the match id and column 2 the receiving team's label, both as the server
  // gave them.
  EXPECT_EQ(f.modele->Cellule(0, 11), "11");
  EXPECT_EQ(f.modele->Cellule(1, 2), "PONT 1");
  f.grilleDblClick(0);
  f.grilleDblClick(1);
  EXPECT_EQ(f.modele->Cellule(1, 1), "Sel.");
  f.BTNcreation->click();
  // Both matches oppose the same teams, so two tabs may bear one name. "VAL" comes from the club
  // answer for 08750002, not from the "VISITEUR 2" of the match list.
  EXPECT_EQ(fenetres.onglets, (std::vector<std::string>{"PONT 1 / VAL 2", "PONT 1 / VAL 2"}));
  EXPECT_EQ(NombreFeuilles(c.d), 2);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Terminé\r")));
}
