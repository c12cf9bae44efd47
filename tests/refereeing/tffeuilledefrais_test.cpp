// The expense window offscreen: a field checked when left, the lock of the first signature and
// its removal, the defaults dialog.
#include "refereeing/ui/TFfeuilleDeFrais.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "drawing/frais_pdf.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "refereeing/feuille_frais.h"
#include "support/feuille_builder.h"

namespace {

// The mail composer of tests that do not mail.
void SansMail(const std::filesystem::path&) {}

using talvo::cp;

// One saved sheet of code 4014 is put in a binder, and the expense window and its defaults dialog
// are run over it. The signature, PDF and mail steps are callbacks that the tests replace, so no
// pad or mail server is needed. Answers to questions are queued in c.messages before the call that
// asks them. The configuration folder is created first because the mail test saves its server
// table there.
struct FenetreFrais : ::testing::Test {
  talvo::test::Classeur c;
  talvo::CoffreSecretsMemoire coffre;
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    std::filesystem::create_directories(talvo::DossierConfig(c.d));
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Charger();
    c.d.CheminClasseur = (c.racine.path() / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  }
};

TEST_F(FenetreFrais, VerrouDeLaPremiereSignature) {
  TFfeuilleDeFrais f(c.d, SansMail, coffre);
  f.show();
  EXPECT_EQ(f.Evacation->text(), QString::fromUtf8("20.00 €"));
  EXPECT_FALSE(f.Enbkm->isReadOnly());
  f.Enbkm->setText("130");
  f.EseuilKm->setText("50");
  // setText alone computes nothing here; Quitter plays the leaving of the field, which checks it
  // and refreshes the amounts. The total of 40.00 € is the 20.00 € of the vacation plus the 20.00
  // € of the kilometres.
  f.Quitter(f.Enbkm);
  EXPECT_EQ(f.Efraiskm->text(), QString::fromUtf8("20.00 €"));
  EXPECT_EQ(f.EtotalL->text(), QString::fromUtf8("40.00 €"));
  // A distance must be a whole number, so 12,5 is refused and the field is emptied instead of
  // keeping the bad text.
  f.Enbkm->setText("12,5");
  f.Quitter(f.Enbkm);
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez indiquer un nombre entier de km.\rAbandon\r"));
  EXPECT_EQ(f.Enbkm->text(), "");
  // the pad signs for the JA (the warning of the first signature answered yes)
  f.signer = [this](int code) {
    const int r = c.d.CDSsignatures.AppendRow();
    c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
    c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{code}));
  };
  // The answer is queued first, since Signer asks its question before it calls the signer.
  c.messages.Repondre(talvo::MsgButton::Yes);
  f.Signer(talvo::kSignatureFraisJA);
  EXPECT_TRUE(f.Verrouille());
  EXPECT_TRUE(f.Enbkm->isReadOnly());
  EXPECT_TRUE(f.EpayeLocal->isReadOnly());
  // The lock makes the fields read-only but leaves saving possible.
  EXPECT_TRUE(f.BTNsauver->isEnabled());
  c.messages.Repondre(talvo::MsgButton::Yes);
  f.SupprimerSignatures();
  EXPECT_FALSE(f.Verrouille());
  EXPECT_FALSE(f.Enbkm->isReadOnly());
  // Unlocking goes with the removal of the signature row itself, not just with a change of the
  // window's state.
  EXPECT_FALSE(SignatureExiste(c.d, 1, talvo::kSignatureFraisJA));
}

TEST_F(FenetreFrais, DefautsDeLaFeuilleDeFrais) {
  TFcfgFeuilleFrais f(c.d);
  EXPECT_EQ(f.champTarifVacation->text(), QString::fromUtf8("20.00 €"));
  // The amount is read with a decimal point: the comma of 20,00 is refused, while 22.5 is accepted
  // below and shown as 22.50 €.
  f.champTarifVacation->setText("20,00");
  f.BTNsauver->click();
  EXPECT_EQ(c.messages.shown.back().text, "erreur de saisie vacation");
  f.champTarifVacation->setText("22.5");
  f.BTNsauver->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("La configuration a été sauvegardée"));
  // The expense window is built after the save, so the amount it shows comes from the new
  // defaults.
  TFfeuilleDeFrais frais(c.d, SansMail, coffre);
  frais.show();
  EXPECT_EQ(frais.champTarifVacation->text(), QString::fromUtf8("22.50 €"));
}

TEST_F(FenetreFrais, MailHandsTheWrittenPdfToTheComposer) {
  TFfeuilleDeFrais f(c.d, SansMail, coffre);
  f.show();
  f.ecrirePDF = [this](const std::filesystem::path& p, const talvo::dessin::TextesFrais& t) {
    return talvo::dessin::CreerPDFFeuilleDeFrais(c.d, p, t, talvo::dessin::EtatDessinParDefaut());
  };
  std::vector<std::filesystem::path> recus;
  f.envoyer = [&](const std::filesystem::path& p) {
    recus.push_back(p);
    // Checked inside the callback, because the file has to exist at the moment the composer
    // receives its path.
    EXPECT_TRUE(std::filesystem::exists(p));
  };
  // The composer must not be reached here: the single path counted at the end belongs to the
  // second click.
  f.BTNmail->click();  // no mail server yet
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
  talvo::Table t = c.d.CDSsmtp;
  t.EmptyDataSet();
  t.Append();
  t.FieldByName("SERVEUR").SetValue(std::string("smtp.club"));
  t.Post();
  // The server is written to smtp.kcfg as well as to the table, so that a reading from the
  // configuration folder finds it too.
  ASSERT_TRUE(t.SaveToFile(talvo::DossierConfig(c.d) / "smtp.kcfg"));
  c.d.FeuilleCourante.NOMJA = "ARBITRE";
  c.messages.Repondre(talvo::MsgButton::Yes);  // empty home payer
  c.messages.Repondre(talvo::MsgButton::Yes);  // empty visiting payer
  f.BTNmail->click();
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0], talvo::CheminPDFFrais(c.d));
}

}  // namespace
