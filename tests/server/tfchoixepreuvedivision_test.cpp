// The competition and division picker, offscreen, over the stand-in central server: the choice read
// back, a label holding a bar, cancelling at each step, a new showing, and answers that are empty
// or not readable.
#include "server/ui/TFchoixEpreuveDivision.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "platform/cp1252.h"
#include "support/client_central.h"

using talvo::cp;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

const char kEpreuves[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><liste>"
    "<epreuve><idepreuve>345</idepreuve><libelle>Championnat par \xE9quipes</libelle></epreuve>"
    "<epreuve><idepreuve>346</idepreuve><libelle>Coupe | phase 2</libelle></epreuve>"
    "<epreuve><libelle>Sans id</libelle></epreuve></liste>";
const char kDivisions[] =
    "<liste><division><iddivision>9001</iddivision><libelle>R\xE9gionale 1</libelle></division>"
    "<division><iddivision>9002</iddivision><libelle>R2</libelle></division></liste>";

QStringList Lignes(QListWidget* l) {
  QStringList t;
  for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
  return t;
}

void DoubleClic(QListWidget* l, int ligne) {
  l->setCurrentRow(ligne);
  emit l->itemDoubleClicked(l->item(ligne));
}

struct Picker : ClientCentral {
  void SetUp() override {
    ClientCentral::SetUp();
    serveur.Repondre("/mobile/pxml/xml_epreuve.php#organisme=12", kEpreuves);
    serveur.Repondre("/mobile/pxml/xml_epreuve.php#organisme=13", "<liste/>");
    serveur.Repondre("/mobile/pxml/xml_division.php#epreuve=345", kDivisions);
    serveur.Repondre("/mobile/pxml/xml_division.php#epreuve=346", kDivisions);
  }
  // Shows the window and runs the steps once it is up; the last step must close it.
  void Montrer(TFchoixEpreuveDivision& f, std::function<void()> etapes) {
    QTimer::singleShot(0, &f, [&f, etapes] {
      etapes();
      if (f.isVisible()) f.BTNfermer->click();
    });
    f.exec();
  }
};

}  // namespace

TEST_F(Picker, ChoixLuDepuisLesLignes) {
  TFchoixEpreuveDivision f(c.d, *client);
  f.idOrganisme = 12;
  Montrer(f, [&] {
    EXPECT_EQ(Lignes(f.ListeEpreuves), (QStringList{QString::fromUtf8("Championnat par équipes   |  345"),
                                                    "Coupe | phase 2   |  346", "Sans id   |  "}));
    EXPECT_TRUE(f.ListeDivisions->count() == 0);
    DoubleClic(f.ListeEpreuves, 0);
    EXPECT_EQ(Lignes(f.ListeDivisions),
              (QStringList{QString::fromUtf8("Régionale 1   |  9001"), "R2   |  9002"}));
    DoubleClic(f.ListeDivisions, 0);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(f.idEpreuve, 345);
  EXPECT_EQ(f.idDivision, 9001);
  EXPECT_EQ(f.libelleEpreuve, cp("Championnat par équipes"));
  EXPECT_EQ(f.libelleDivision, cp("Régionale 1"));
  const auto r = serveur.Requetes();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(Contient(r[0].parametres, "&organisme=12&type=E")) << r[0].parametres;
  EXPECT_TRUE(Contient(r[1].parametres, "&organisme=12&epreuve=345&type=E")) << r[1].parametres;

  // A label holding a bar keeps it, and the id is still the one after the separator. A new showing
  // starts empty.
  Montrer(f, [&] {
    EXPECT_EQ(f.idDivision, 0);
    EXPECT_EQ(f.libelleDivision, "");
    DoubleClic(f.ListeEpreuves, 1);
    DoubleClic(f.ListeDivisions, 1);
  });
  EXPECT_EQ(f.idEpreuve, 346);
  EXPECT_EQ(f.idDivision, 9002);
  EXPECT_EQ(f.libelleEpreuve, "Coupe | phase 2");
  EXPECT_EQ(f.libelleDivision, "R2");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Picker, FermerSansDivisionAnnule) {
  TFchoixEpreuveDivision f(c.d, *client);
  f.idOrganisme = 12;
  Montrer(f, [&] {
    DoubleClic(f.ListeEpreuves, 0);
    f.ListeDivisions->clearSelection();
    emit f.ListeDivisions->itemDoubleClicked(nullptr);  // nothing selected: nothing happens
    EXPECT_TRUE(f.isVisible());
  });
  EXPECT_EQ(f.idDivision, 0);
  EXPECT_EQ(f.idEpreuve, 345);
  EXPECT_EQ(f.libelleEpreuve, "");
  EXPECT_EQ(f.libelleDivision, "");

  f.idOrganisme = 13;  // no competition at all
  Montrer(f, [&] { EXPECT_EQ(f.ListeEpreuves->count(), 0); });
  EXPECT_EQ(f.idDivision, 0);
  EXPECT_EQ(f.libelleEpreuve, "");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Picker, ReponseVideOuIllisible) {
  serveur.Repondre("/mobile/pxml/xml_epreuve.php#organisme=20", "<liste><epreuve>");
  TFchoixEpreuveDivision f(c.d, *client);
  f.idOrganisme = 20;
  Montrer(f, [&] { EXPECT_EQ(f.ListeEpreuves->count(), 0); });
  EXPECT_EQ(f.idDivision, 0);
  ASSERT_FALSE(c.messages.shown.empty());
  c.messages.shown.clear();

  // An organism the server does not answer for: asked a bounded number of times, then given up.
  f.idOrganisme = 21;
  const size_t avant = serveur.Requetes().size();
  Montrer(f, [&] { EXPECT_EQ(f.ListeEpreuves->count(), 0); });
  EXPECT_EQ(serveur.Requetes().size() - avant, static_cast<size_t>(f.essais));
  EXPECT_TRUE(c.messages.Contient(cp("La liste n'a pas pu être chargée")));
  EXPECT_EQ(f.idDivision, 0);
}
