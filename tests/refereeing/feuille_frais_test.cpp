// The expense sheet: amounts, sums and checks, the defaults file, the stored row read back.
#include "refereeing/feuille_frais.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;

// The binder, its configuration folder and sheet 1 are rebuilt for each test, so a test may save,
// refuse or delete freely. The referee name and the two club numbers are filled in because
// ControlerFrais turns down an incomplete sheet.
struct Frais : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    // Defauts checks that paramFrais.kcfg is absent after a refusal. With the folder already
    // there, that absence comes from the refusal and not from a missing folder.
    std::filesystem::create_directories(talvo::DossierConfig(c.d));
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Charger();
    c.d.FeuilleCourante.NOMJA = "ARBITRE";
    c.d.EquipesCourantes[0].NUMEROCLUB = "03400024";
    c.d.EquipesCourantes[1].NUMEROCLUB = "03400002";
    // Nothing is written here yet; the saving tests create the file, then reread it from the same
    // path.
    c.d.CheminClasseur = (c.racine.path() / "essai.zvq").string();
  }
};

TEST(MontantsFrais, LectureEtEcriture) {
  EXPECT_EQ(talvo::LireMontant(" 25,5 "), 25.5);
  EXPECT_EQ(talvo::LireMontant(cp("20.00 €")), 20.0);
  EXPECT_FALSE(talvo::LireMontant("abc"));
  EXPECT_FALSE(talvo::LireMontant(""));
  EXPECT_EQ(talvo::Montant(20), cp("20.00 €"));
  EXPECT_EQ(talvo::MontantTarif(1234567.5), cp("1 234 567.50 €"));
  // Whole-number fields refuse the decimal comma that LireMontant accepts.
  EXPECT_FALSE(talvo::LireEntierFrais("12,5"));
}

// Distance, threshold and shares: the km cost, the total and each team's amounts.
TEST_F(Frais, Sommes) {
  struct Cas {
    const char *nbkm, *seuil, *partL1, *partV1;
    const char *fraisKm, *total, *totalL, *totalV;
  };
  // 30 km stay under the threshold of 50 and cost nothing. 130 km exceed it by 80, and 20.00 is
  // 0.25 for each of those. In the last case 60 percent of one 20.00 cost is 12.00 for each team,
  // and the home team also bears the other cost whole: 32.00. The shares need not add up to 100.
  for (const Cas& k : {Cas{"30", "50", "100", "", "0.00", "20.00", "20.00", "0.00"},
                       Cas{"130", "50", "100", "", "20.00", "40.00", "40.00", "0.00"},
                       Cas{"130", "50", "60", "60", "20.00", "40.00", "32.00", "12.00"}}) {
    // Reopened for each case so that no typed share or computed amount carries over.
    talvo::ChampsFrais f = talvo::OuvrirFrais(c.d);
    EXPECT_EQ(f.t.Evacation, cp("20.00 €"));
    f.t.Enbkm = k.nbkm;
    f.t.EseuilKm = k.seuil;
    f.t.ErepartitionL1 = k.partL1;
    f.t.ErepartitionV1 = k.partV1;
    talvo::CalculerFrais(f);
    EXPECT_EQ(f.t.Efraiskm, cp(std::string(k.fraisKm) + " €")) << k.nbkm;
    EXPECT_EQ(f.t.Etotal, cp(std::string(k.total) + " €"));
    EXPECT_EQ(f.t.EtotalL, cp(std::string(k.totalL) + " €"));
    EXPECT_EQ(f.t.EtotalV, cp(std::string(k.totalV) + " €"));
    EXPECT_EQ(f.t.ErepartitionV2, "0");  // the first computation writes 0 there
  }
}

// The checks in order, and a complete sheet saved and read back with its own tariffs.
TEST_F(Frais, ControlesEtEnregistrement) {
  talvo::ChampsFrais f = talvo::OuvrirFrais(c.d);
  f.t.Enbkm = "12,5";
  EXPECT_FALSE(talvo::ControlerFrais(c.d, f));
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez indiquer un nombre entier de km.\rAbandon\r"));
  // A refused distance is emptied, so it must be typed again before the next check can be reached.
  EXPECT_EQ(f.t.Enbkm, "");
  f.t.Enbkm = "100";
  f.t.ErepartitionL2 = "x";
  EXPECT_FALSE(talvo::ControlerFrais(c.d, f));
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez indiquer un nombre entier de 0 à 100 (pourcentage "
                                             "vacation, équipe locale).\rAbandon\r"));
  f.t.ErepartitionL2 = "100";
  // A whole number this time, so it is the range that refuses it.
  f.t.ErepartitionV3 = "150";
  EXPECT_FALSE(talvo::ValiderRepartitions(c.d, f));
  EXPECT_EQ(
      c.messages.shown.back().text,
      cp("Equipe visiteuse, autres frais : Le pourcentage est un entier compris entre 0 et 100.\rAbandon\r"));
  // The answer is queued before the call that asks the question.
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(talvo::ControlerFrais(c.d, f));  // empty payer, not confirmed
  f.t.EpayeLocal = "dupont";
  f.t.EpayeVisiteur = "durand";
  // A rate typed on this sheet alone: 100 km at 0.40 give the 40.00 expected after rereading.
  f.t.champTarifKm = cp("0.40 €");
  // The payers are now given, so the checks get as far as the sheet itself.
  c.d.FeuilleCourante.NOMJA.clear();
  EXPECT_FALSE(talvo::ControlerFrais(c.d, f));
  EXPECT_EQ(c.messages.shown.back().text, cp("La  feuille est incomplète (nom du JA ou Equipes).\rAbandon"));
  c.d.FeuilleCourante.NOMJA = "ARBITRE";
  ASSERT_TRUE(talvo::ControlerFrais(c.d, f));
  ASSERT_TRUE(talvo::EnregistrerFrais(c.d, f));
  EXPECT_EQ(c.messages.shown.back().text, cp("Les données ont été sauvegardées"));
  // Rereads the file into separate data, so the values compared below come from disk and not from
  // memory.
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  const talvo::ChampsFrais lu = talvo::OuvrirFrais(relu.d);
  EXPECT_EQ(lu.t.EpayeLocal, "DUPONT");
  EXPECT_EQ(lu.t.Efraiskm, cp("40.00 €"));  // the stored rate, not the default
}

// The defaults: a comma refused with the file unchanged; the saved values used by a new sheet.
TEST_F(Frais, Defauts) {
  // The comma is refused here although LireMontant reads "25,5".
  EXPECT_FALSE(talvo::EnregistrerDefautsFrais(c.d, "20,00", "0.3", "10"));
  EXPECT_EQ(c.messages.shown.back().text, "erreur de saisie vacation");
  EXPECT_FALSE(std::filesystem::exists(talvo::DossierConfig(c.d) / "paramFrais.kcfg"));
  // The first two values are valid, so the message must name the threshold, which has to be a
  // whole number.
  EXPECT_FALSE(talvo::EnregistrerDefautsFrais(c.d, "25", "0.3", "1.5"));
  EXPECT_EQ(c.messages.shown.back().text, "erreur de saisie seuil km");
  ASSERT_TRUE(talvo::EnregistrerDefautsFrais(c.d, cp("25.50 €"), "0.30", "10"));
  const talvo::ChampsFrais f = talvo::OuvrirFrais(c.d);
  EXPECT_EQ(f.tarifVacation, cp("25.50 €"));
  EXPECT_EQ(f.t.champTarifKm, cp("0.30 €"));
  EXPECT_EQ(f.t.EseuilKm, "10");
}

// Deleting the signatures reaches the binder file at once.
TEST_F(Frais, SuppressionDesSignaturesEnregistree) {
  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{talvo::kSignatureFraisJA}));
  // Puts the signature in the file first. Without this save the reread count would be 0 even if
  // the deletion never reached the disk.
  ASSERT_TRUE(EnregistrerClasseur(c.d));
  EXPECT_EQ(talvo::NombreSignaturesFrais(c.d), 1);
  // No save follows: the deletion has to write the binder itself.
  talvo::SupprimerSignaturesFrais(c.d);
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(talvo::NombreSignaturesFrais(relu.d), 0);
}

}  // namespace
