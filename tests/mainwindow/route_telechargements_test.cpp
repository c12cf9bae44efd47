// The file server's downloads from the main window show the progress window under their caption:
// the federation's plan base from the plans menu, against the test SFTP server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fichiers_annexes.h"
#include "core/reglages.h"
#include "fenetre_fixture.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_bases.h"
#include "server/ui/TFprogressBar.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/services_central.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// The captions of the progress windows shown, in order.
class ProgressionsVues : public QObject {
 public:
  ProgressionsVues() { qApp->installEventFilter(this); }
  ~ProgressionsVues() override { qApp->removeEventFilter(this); }
  std::vector<std::string> legendes;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* f = qobject_cast<TFprogressBar*>(o)) legendes.push_back(talvo::Stocke(f->windowTitle()));
    return false;
  }
};

class Reseau : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return true; }
};

struct RouteTelechargements : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurSftp sftp;
  Reseau reseau;
  talvo::CoffreSecretsMemoire coffre;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    ASSERT_TRUE(sftp.Pret()) << sftp.Erreur();
    if (sftp.MotDePasse().empty())
      GTEST_SKIP() << "password login needs the test account (tests run as root)";
    talvo::test::EcrireReglagesServeurs(c.racine.path(), nullptr, &sftp);
    ASSERT_NO_FATAL_FAILURE(
        talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, talvo::test::Sources{reseau, coffre}));
    c.messages.shown.clear();
  }
};

}  // namespace

TEST_F(RouteTelechargements, LaBaseDesPlansSeTelechargeAvecSaProgression) {
  // the federation's base published on the file server
  const int r = c.d.CDSpapmr.AppendRow();
  c.d.CDSpapmr.Set(r, "NB_EQUIPES", 3);
  c.d.CDSpapmr.Set(r, "CODE_FEUILLE", 300);
  fs::create_directories(sftp.Fichiers() / "telechargements");
  ASSERT_TRUE(
      EnregistrerTablesBasePAPMR(c.d, sftp.Fichiers() / "telechargements" / "basePAPMRD.kpap", false));
  c.d.CDSpapmr.EmptyDataSet();

  ProgressionsVues vues;
  ASSERT_TRUE(w->Executer("telechargerBasePAPMRserveurClick"));
  EXPECT_EQ(vues.legendes, (std::vector<std::string>{"base PAPMRD"}));
  EXPECT_TRUE(fs::exists(talvo::CheminBaseFederale(c.d)));
  EXPECT_TRUE(c.messages.Contient(cp("La base déportée des PAPMR a été téléchargée")));
  // the window is gone once the download ends
  int visibles = 0;
  for (QWidget* f : QApplication::topLevelWidgets())
    visibles += qobject_cast<TFprogressBar*>(f) && f->isVisible();
  EXPECT_EQ(visibles, 0);
}
