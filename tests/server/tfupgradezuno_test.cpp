// The club linking window offscreen: a club's matches from the stand-in server, a tab dropped on
// a match after the question, the match dropped back on the tabs (unlinked), and a drop from the
// wrong grid refused.
#include "server/ui/TFupgradeZuno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

#include "platform/ui/texte_ecran.h"
#include "server/ui/glisser_liaisons.h"
#include "support/client_central.h"

using talvo::cp;
using talvo::test::ClientCentral;

namespace {

struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// A drop of row `ligne` of grid `source` on the viewport of `cible` at row `sur`.
void Deposer(QTableWidget* source, int ligne, QTableWidget* cible, int sur) {
  const QPoint p =
      cible->rowCount() > sur ? cible->visualItemRect(cible->item(sur, 1)).center() : QPoint(5, 5);
  std::unique_ptr<QMimeData> m(talvo::DonneesGlisserLiaison(source, ligne));
  QDragEnterEvent entree(p, Qt::MoveAction, m.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cible->viewport(), &entree);
  if (!entree.isAccepted()) return;  // refused: nothing is dropped
  QDropEvent depot(p, Qt::MoveAction, m.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cible->viewport(), &depot);
}

}  // namespace

TEST_F(ClientCentral, LiaisonClubGlisserDeposer) {
  for (const char* code : {"L08", "D75"})
    c.d.CDSorganismes.AppendRow({talvo::Value(std::string(code)), talvo::Value(std::string("O")),
                                 talvo::Value(int32_t(1)), talvo::Value(std::string(code))});
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontres.php",
      "<l><r><identification><idrencontre>5</idrencontre><date>12/12/2025</date></identification>"
      "<equipeRecevant><libelle>PONT 1</libelle><club>08750001</club></equipeRecevant>"
      "<equipeDeplace><libelle>VAL 2</libelle><club>08750002</club></equipeDeplace></r></l>");
  Reseau reseau;
  TFupgradeZuno f(c.d, *client, reseau);
  f.onglets = {"Onglet 1", "Onglet 2"};
  f.Tag = 1;
  f.show();
  ASSERT_EQ(f.grilleOnglets->rowCount(), 2);
  f.EnumeroClub->setText("08750001");
  f.BTNlancerRecherche->click();
  ASSERT_EQ(f.grille->rowCount(), 1);
  Deposer(f.grille, 0, f.grille, 0);  // a match row is not dropped on the matches
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 0);
  Deposer(f.grilleOnglets, 1, f.grille, 0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Déposer Onglet 2\rsur la feuille PONT 1  -  VAL 2"));
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 2);
  EXPECT_EQ(talvo::Stocke(f.grille->item(0, 5)->text()), "Onglet 2");
  EXPECT_TRUE(f.BTNlancerRecherche->isHidden());
  Deposer(f.grille, 0, f.grilleOnglets, 0);  // back on the tabs: unlinked
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 0);
  EXPECT_EQ(f.grille->item(0, 5)->text(), "");
}
