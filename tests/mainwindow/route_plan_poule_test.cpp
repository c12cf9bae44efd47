// The multi-match plan menu's server items from the main window: the pool binder with a plan
// (its base asked, none given: the window stays open), and the linking of the day's sheets to a
// pool (refused without a day file of this binder; with one, the pool search abandoned ends it
// with "Terminé" and the tab that was active).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>

#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/reglages.h"
#include "editions/ui/TFeditions.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "server/ui/TFcfgRencontrePoule.h"
#include "server/ui/TFconstructionClasseurPoule.h"
#include "server/ui/TFupdrageZUNOpoule.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;

namespace {

struct RoutePlanPoule : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  talvo::test::EnLigne reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    fs::create_directories(c.racine / "TALVOconfig");
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "adresse", serveur.Adresse());
    ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
    ini.WriteString("SERVEUR_ZUNO", "fichierCA", serveur.CertificatCA().string());
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
    talvo::test::FeuilleBuilder b(c.d);
    for (int F = 1; F <= 2; ++F) {
      b.Feuille(F, 4014);
      c.d.FeuilleCourante.IDrencontre = -F;
      EnregistrerFeuille(c.d, F);
    }
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "jour.zvq", ecrans, fichier, w, {},
                                                          talvo::test::Sources{reseau, *coffre}));
    talvo::test::RetirerAvertissementBases(c.messages);
  }
};

}  // namespace

TEST_F(RoutePlanPoule, ClasseurPouleAvecPlanSansBase) {
  bool vue = false;
  talvo::test::Quand<TFconstructionClasseurPoule>([&](TFconstructionClasseurPoule& f) {
    vue = true;
    EXPECT_EQ(f.Tag, 4);
    f.Timer1->stop();
    f.PreparerPlanPoule();  // the tick: the base asked and not given
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.BTNlancerRecherche->isHidden());
    f.BTNfermer->click();
  });
  ASSERT_TRUE(w->Executer("RencontresAller1Click"));
  EXPECT_TRUE(vue);
  ASSERT_FALSE(c.messages.fichiersDemandes.empty());
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, "Charger une base PAPMR");
  EXPECT_TRUE(c.messages.Contient(cp("La base n'a pas été chargée")));
}

// With a base given, the plan choice opens; its print button prints the list of plans in the print
// window (document 35), as from the plans menu; abandoning the choice leaves the window open.
TEST_F(RoutePlanPoule, LeChoixDuPlanImprimeLaListeDesPlans) {
  const fs::path base = c.racine / "TALVOpapmr" / "base.kpap";
  fs::create_directories(base.parent_path());
  for (int n : {3, 4}) {
    const int r = c.d.CDSpapmr.AppendRow();
    c.d.CDSpapmr.Set(r, "NB_EQUIPES", n);
    c.d.CDSpapmr.Set(r, "NB_TABLES", 2);
    c.d.CDSpapmr.Set(r, "CODE_FEUILLE", 300);
    c.d.CDSpapmr.Set(r, "NB_JOURNEES", 1);
    c.d.CDSpapmr.Set(r, "NRO_JOURNEE", 1);
  }
  ASSERT_TRUE(EnregistrerTablesBasePAPMR(c.d, base, false));
  c.d.CDSpapmr.EmptyDataSet();
  c.messages.RepondreFichier(base);
  int document = 0;
  size_t lignes = 0;
  bool choixVu = false;
  talvo::test::Quand<TFconstructionClasseurPoule>([&](TFconstructionClasseurPoule& f) {
    f.Timer1->stop();
    talvo::test::Quand<TFchoixPAPMR>([&](TFchoixPAPMR& choix) {
      choixVu = true;
      talvo::test::Quand<TFeditions>([&](TFeditions& e) {
        document = e.Tag;
        lignes = e.grillePlan.size();
        e.reject();
      });
      choix.BTNimprimer->click();
      choix.BTNabandon->click();
    });
    f.PreparerPlanPoule();
    f.BTNfermer->click();
  });
  ASSERT_TRUE(w->Executer("RencontresAller1Click"));
  EXPECT_TRUE(choixVu);
  EXPECT_EQ(document, 35);
  EXPECT_EQ(lignes, 3u);  // the heading and the two plans
  EXPECT_FALSE(c.messages.Contient(cp("pas encore disponible")));
}

TEST_F(RoutePlanPoule, LiaisonRefuseeSansFichierPuisPouleAbandonnee) {
  ASSERT_TRUE(w->Executer("PAPMRtransformerFeuillesZUNOClick"));  // no day file given
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur"));
  // a day file of this binder's sheets
  for (int F = 1; F <= 2; ++F)
    c.d.CDSpapmrOrdre.AppendRow(
        {{}, Value(int32_t(5)), Value(int32_t(F)), Value(int32_t(1)), Value(int32_t(2)), Value(int32_t(-F))});
  c.d.IdPAPMRCourant = 5;
  const fs::path jour = c.racine / "jour.kprm";
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, jour));
  w->TongletsTabClick(1);
  c.messages.RepondreFichier(jour);
  int onglets = -1;
  talvo::test::Quand<TFcfgRencontrePoule>([&](TFcfgRencontrePoule& p) {
    EXPECT_EQ(p.Tag, -2);
    auto* f = qobject_cast<TFupdrageZUNOpoule*>(p.parentWidget());
    ASSERT_NE(f, nullptr);
    onglets = f->grilleOnglets->rowCount();
    p.BTNabandon->click();
  });
  ASSERT_TRUE(w->Executer("PAPMRtransformerFeuillesZUNOClick"));
  EXPECT_EQ(onglets, 2);
  EXPECT_EQ(c.messages.shown.back().text, cp("Terminé"));
  EXPECT_EQ(w->Bande().Actif(), 1);
}
