// The two windows of the file server, offscreen: the transfer window ends itself with its tag,
// and the progress window shows what the download has received.
#include "server/ui/TFupload_download.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "server/sftp.h"
#include "server/ui/TFprogressBar.h"
#include "support/feuille_builder.h"

namespace {
class HorsLigne : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return false; }
};
}  // namespace

TEST(TFupload_download, SansInternetFermeeAvecLeTag20) {
  talvo::test::Classeur c;
  talvo::FabriqueConnexions f;
  talvo::ClientSftp client(c.d, f, {});
  HorsLigne reseau;
  TFupload_download w(client, reseau);
  w.FichierLocal = c.racine / "L08.Rcfg";
  w.CibleServeur = "reglesCompo";
  w.Tag = 2;
  EXPECT_EQ(w.exec(), talvo::kTransfertSansInternet);
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST(TFprogressBar, LibelleEtBarreDesOctetsRecus) {
  TFprogressBar w;
  w.Commencer("Nouveaut\xE9s");
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Nouveautés"));
  EXPECT_TRUE(w.isVisible());
  w.Progression(70000, 0);  // size not known yet: unchanged
  EXPECT_EQ(w.LB->text(), "");
  w.Progression(65536, 100000);
  EXPECT_EQ(w.LB->text(), "65536 / 100000");
  w.Progression(100000, 100000);
  EXPECT_EQ(w.LB->text(), "100000 / 100000");
  EXPECT_EQ(w.PB->value(), w.PB->maximum());
  w.Terminer();
  EXPECT_FALSE(w.isVisible());
}
