// The main window's plan commands: the day file asked by the times and tables and by the fronts,
// the day files kept, and the plan bases read, checked, extracted, appended, modified, duplicated.
#include "mainwindow/ui/commandes_plans.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_admin.h"
#include "refereeing/papmr_bases.h"
#include "refereeing/ui/TFgestionFichiersTmp.h"
#include "refereeing/ui/TFmodificationPAPMR.h"
#include "refereeing/ui/TFmrParamHoraire.h"
#include "refereeing/ui/TFpapmrLecture.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::EntierDe;

namespace {

// Held as written in the source; the tests pass it through cp() before comparing it with a
// recorded message, so a direct comparison would fail on the accented letters.
constexpr char kPasDeJournee[] =
    "Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur";

// A binder of two sheets (server matches 501 and 502) and a day file of plan 1 on them.
struct CommandesPlansFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier, jour;
  talvo::test::UnEcran ecrans;
  // Declared after the binder and the screens, so it is destroyed before them: the window works on
  // c.d and must not outlive it.
  std::unique_ptr<TFprincipale> w;
  // Found among the window's children and not owned here; valid only while w lives.
  CommandesPlans* plans = nullptr;
  // Object names of the dialogs the commands asked to show, in order. The default hook records
  // instead of showing, so a test can prove that a refused command never reached its dialog.
  std::vector<std::string> montrees;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    // Sheet F sits at row F - 1 and gets match 500 + F, so row 0 holds 501 and row 1 holds 502.
    for (int F : {1, 2}) {
      talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter();
      c.d.CDSfeuilles.Set(F - 1, "IDrencontre", int32_t{500 + F});
    }
    // An ASSERT inside the helper only leaves the helper; this wrapper stops SetUp too, before w
    // is used.
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "jour.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    // Whatever the opening said is dropped, so that Dernier() can only return a message of the
    // command under test.
    c.messages.shown.clear();
    plans = w->findChild<CommandesPlans*>();
    ASSERT_NE(plans, nullptr);
    plans->montrer = [this](QDialog& f) { montrees.push_back(f.objectName().toStdString()); };

    // Must come before the rows below, since Base recreates all three plan tables empty.
    Base(2);
    // The last value is the match number given to the sheets above. This agreement is what makes
    // the day file belong to the binder; the first test breaks it on purpose.
    for (auto [n, id] : {std::pair{1, 501}, {2, 502}})
      c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{1}, int32_t{n}, int32_t{1}, int32_t{2}, int32_t{id}});
    // Three element rows for plan 1, which the times and tables window later turns into its three
    // frames.
    for (int k = 1; k <= 3; ++k)
      c.d.CDSpapmrElem.AppendRow(
          {int32_t{0}, int32_t{1}, int32_t{k}, int32_t{1}, int32_t{k}, int32_t{0}, int32_t{0}, int32_t{1}});
    // The save receives only the data and a path, so the current plan has to be set beforehand.
    c.d.IdPAPMRCourant = 1;
    jour = c.d.Racine / "TALVOtemporaire" / "samedi.kprm";
    fs::create_directories(jour.parent_path());
    ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, jour));
  }
  // The plan tables hold `n` plans of 5 teams (plan k is day k of 2).
  void Base(int n, const std::vector<std::string>& descriptions = {}) {
    for (talvo::Table* t : {&c.d.CDSpapmr, &c.d.CDSpapmrOrdre, &c.d.CDSpapmrElem}) t->CreateDataSet();
    for (int k = 0; k < n; ++k) {
      const std::string texte = k < int(descriptions.size()) ? descriptions[size_t(k)] : "";
      c.d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, texte, int32_t{4014}, int32_t{5}, int32_t{30},
                              int32_t{2}, int32_t{2}, int32_t{k + 1}});
    }
  }
  // Writes the plan tables as they stand at the call, so a test prepares them with Base first.
  // EXPECT is used because ASSERT cannot appear in a function that returns a value.
  fs::path EcrireBase(const std::string& nom) {
    const fs::path p = c.d.Racine / "TALVOpapmr" / nom;
    fs::create_directories(p.parent_path());
    EXPECT_TRUE(EnregistrerTablesBasePAPMR(c.d, p, false));
    return p;
  }
  // Gives an empty text when nothing was shown, so a comparison fails plainly instead of reading
  // the back of an empty list.
  std::string Dernier() const { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

}  // namespace

TEST_F(CommandesPlansFenetre, HorairesEtTablesDUnFichierDuJour) {
  // No path stands for a cancelled file dialog.
  c.messages.RepondreFichier(std::nullopt);
  ASSERT_TRUE(w->Executer("PAPMRparametrerHorairesTablesClick"));
  EXPECT_EQ(Dernier(), cp(kPasDeJournee));
  EXPECT_EQ(c.d.CDSpapmrElem.RowCount(), 0);  // emptied before the dialog
  EXPECT_TRUE(montrees.empty());
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, cp(" Ouverture d'un fichier PAPMR."));

  TFmrParamHoraire* vue = nullptr;
  // Replaces the recording hook. The cast gives null for a dialog of another class, so the check
  // on vue below proves both that a dialog came and that it was the right one.
  plans->montrer = [&](QDialog& f) {
    vue = qobject_cast<TFmrParamHoraire*>(&f);
    f.show();
  };
  c.messages.RepondreFichier(jour);
  ASSERT_TRUE(w->Executer("PAPMRparametrerHorairesTablesClick"));
  ASSERT_NE(vue, nullptr);
  EXPECT_EQ(vue->Edescription->text(), "samedi.kprm");
  EXPECT_EQ(vue->nbCadres, 3);
  EXPECT_EQ(&plans->ParamHoraire(), vue);  // made once
  // Queued before the click, because the question is put while the click is being handled.
  c.messages.Repondre(talvo::MsgButton::No);
  vue->BTNfermer->click();

  // a day file whose matches are not the binder's sheets
  c.d.CDSpapmrOrdre.Set(1, "ID_RENCONTRE_ZUNO", int32_t{777});
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, jour));
  // Reset so that a null pointer after the command means the hook was not called again.
  vue = nullptr;
  c.messages.RepondreFichier(jour);
  ASSERT_TRUE(w->Executer("PAPMRparametrerHorairesTablesClick"));
  EXPECT_EQ(vue, nullptr);
  EXPECT_EQ(Dernier(), cp(kPasDeJournee));
}

TEST_F(CommandesPlansFenetre, RectosEtFichiersTemporaires) {
  for (const char* commande : {"PAPMReditionFeuilleSansScoreRectoClick",
                               "PAPMReditionFeuillesViergesRectoClick", "PAPMReditionFeuilleCompleteClick"}) {
    // Cleared at each turn, otherwise the previous command's identical message would satisfy the
    // check.
    c.messages.shown.clear();
    c.messages.RepondreFichier(std::nullopt);
    ASSERT_TRUE(w->Executer(commande)) << commande;
    EXPECT_EQ(Dernier(), cp(kPasDeJournee)) << commande;
  }
  c.messages.RepondreFichier(jour);
  c.messages.RepondreTexte("0");  // no copy: nothing printed
  ASSERT_TRUE(w->Executer("PAPMReditionFeuilleCompleteClick"));
  EXPECT_EQ(c.messages.textesDemandes.back().invite, cp("Nombre d'exemplaires ? (de 1 à 8)"));

  QStringList liste;
  // The list is copied while the dialog is being shown, and compared once the command has
  // returned.
  plans->montrer = [&](QDialog& f) {
    for (int i = 0; i < static_cast<TFgestionFichiersTmp&>(f).CLBfichiers->count(); ++i)
      liste << static_cast<TFgestionFichiersTmp&>(f).CLBfichiers->item(i)->text();
  };
  ASSERT_TRUE(w->Executer("PAPMRgestionFichiersTemporairesClick"));
  EXPECT_EQ(liste, QStringList{"samedi.kprm"});
}

TEST_F(CommandesPlansFenetre, LecturesDeBases) {
  c.messages.RepondreFichier(std::nullopt);  // the reader shows even without a day file
  ASSERT_TRUE(w->Executer("lireBaseKPRMClick"));
  EXPECT_EQ(montrees, (std::vector<std::string>{"TFpapmrLecture"}));

  const fs::path base = EcrireBase("club.kpap");
  // A value the command does not pass, so the 0 checked below can only come from a call to the
  // hook.
  int tag = 99;
  plans->choisirPlan = [&](int t) {
    tag = t;
    // Assigns and returns at once: the current plan and the answer agree, and 0 stands for no
    // choice.
    return c.d.IdPAPMRCourant = 0;
  };
  c.messages.RepondreFichier(base);
  ASSERT_TRUE(w->Executer("LireBasePAPMRClick"));
  EXPECT_EQ(tag, 0);
  // Still the single window of the cancelled reading above; the base was read but nothing was
  // opened for it.
  EXPECT_EQ(montrees.size(), 1u);  // no plan chosen
  plans->choisirPlan = [&](int) { return c.d.IdPAPMRCourant = 2; };
  c.messages.RepondreFichier(base);
  ASSERT_TRUE(w->Executer("LireBasePAPMRClick"));
  EXPECT_EQ(montrees.size(), 2u);
  EXPECT_EQ(plans->Lecture().Tag, 1);
}

TEST_F(CommandesPlansFenetre, CoherenceDesPlansGroupes) {
  const auto rencontres = talvo::RencontresPouleCompletePAPMR(5);
  std::string j1, j2;
  // The first five matches go to day 1 and the rest to day 2. The separator is skipped when k % 5
  // is 0, so at k = 0 and k = 5, and neither text begins with " / ".
  for (size_t k = 0; k < rencontres.size(); ++k) (k < 5 ? j1 : j2) += (k % 5 ? " / " : "") + rencontres[k];
  Base(1, {j1});
  const fs::path b1 = EcrireBase("j1.kpap");
  Base(2, {"", j2});
  c.d.CDSpapmr.DeleteRow(0);  // its first row is day 2
  const fs::path b2 = EcrireBase("j2.kpap");
  // Same content as j2 under other names: bases are told apart by file here, so these count as
  // further choices.
  const fs::path b3 = EcrireBase("j3.kpap"), b4 = EcrireBase("j4.kpap");

  // the same base twice counts once
  c.messages.RepondreFichier(b1);
  // Ok closes the opening message, Yes asks for another base and No ends the choice.
  c.messages.Repondre(talvo::MsgButton::Ok);
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.RepondreFichier(b1);
  c.messages.Repondre(talvo::MsgButton::No);
  ASSERT_TRUE(w->Executer("PAPMRverificationConcordanceClick"));
  EXPECT_EQ(Dernier(), "Il faut au moins 2 PAPMR\rAbandon");

  c.messages.shown.clear();
  // Day 2 is given before day 1, so the check must accept the bases in either order.
  c.messages.RepondreFichier(b2);
  c.messages.Repondre(talvo::MsgButton::Ok);
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.RepondreFichier(b1);
  c.messages.Repondre(talvo::MsgButton::No);
  ASSERT_TRUE(w->Executer("PAPMRverificationConcordanceClick"));
  EXPECT_EQ(c.messages.shown.front().text,
            "Dans un premier temps vous devez choisir les 2 ou 3 PAPMR que vous avez construits");
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Confirmation);
  EXPECT_EQ(Dernier(), cp("\rcode feuille OK\rnombre d'équipes OK\rnombre de journées OK\rnuméros journées OK"
                          "\rrépartition des parties OK"));

  // a fourth base is refused: the check goes on with three
  c.messages.shown.clear();
  c.messages.Repondre(talvo::MsgButton::Ok);
  for (const fs::path& b : {b1, b2, b3}) {
    c.messages.RepondreFichier(b);
    // Yes after each base, the third included, is what leads to the request for a fourth.
    c.messages.Repondre(talvo::MsgButton::Yes);
  }
  c.messages.RepondreFichier(b4);
  ASSERT_TRUE(w->Executer("PAPMRverificationConcordanceClick"));
  // Guards the index below: the refusal is expected just before the final report.
  ASSERT_GE(c.messages.shown.size(), 3u);
  EXPECT_EQ(c.messages.shown[c.messages.shown.size() - 2].text,
            cp("Vous avez déjà choisi 3 bases PAPMR.\rCette base n'est pas ajoutée."));
  // Each plan declares 2 days while 3 bases are kept, hence the mismatch reported.
  EXPECT_NE(Dernier().find(cp("nombre de journées différent est différent du nombre de bases")),
            std::string::npos);
}

TEST_F(CommandesPlansFenetre, ExtractionAjoutModificationDuplication) {
  // extraction of plans 3 and 1 of the federation's base
  Base(3);
  EcrireBase("basePAPMRD.kpap");
  int appel = 0;
  // The first call picks plan 3 and later calls pick plan 1; Yes then No below ask for exactly two
  // picks.
  plans->choisirPlan = [&](int) { return c.d.IdPAPMRCourant = (++appel == 1 ? 3 : 1); };
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.Repondre(talvo::MsgButton::No);
  c.messages.RepondreFichier(c.d.Racine / "TALVOpapmr" / "extrait.kpap");
  ASSERT_TRUE(w->Executer("Construireuneextractiondelabasedporte1Click"));
  EXPECT_EQ(Dernier(), cp("La base a été enregistrée"));
  ASSERT_TRUE(ChargerTablesBasePAPMR(c.d, c.d.Racine / "TALVOpapmr" / "extrait.kpap"));
  ASSERT_EQ(c.d.CDSpapmr.RowCount(), 2);
  // Plan 3 was picked first yet is read back at row 1, after plan 1: the extracted base is not in
  // picking order.
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(1, "ID_PAPMR")), 3);

  // the extracted base appended to the federation's: plan 4
  c.messages.shown.clear();
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.Repondre(talvo::MsgButton::Ok);
  c.messages.RepondreFichier(talvo::CheminBaseFederale(c.d));
  c.messages.Repondre(talvo::MsgButton::Ok);
  c.messages.RepondreFichier(c.d.Racine / "TALVOpapmr" / "extrait.kpap");
  c.messages.Repondre(talvo::MsgButton::Ok);
  // Starts at 0 so that the -1 expected below proves the hook was called.
  int tagLecture = 0;
  plans->choisirPlan = [&](int t) { return tagLecture = t; };
  ASSERT_TRUE(w->Executer("AjouterAlaBaseDeporteeClick"));
  EXPECT_EQ(tagLecture, -1);
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, "Charger une base PAPMR");
  ASSERT_TRUE(ChargerTablesBasePAPMR(c.d, talvo::CheminBaseFederale(c.d)));
  ASSERT_EQ(c.d.CDSpapmr.RowCount(), 4);
  // numbered past every plan the base has held
  const int nouveau = EntierDe(c.d.CDSpapmr.Get(3, "ID_PAPMR"));
  EXPECT_GT(nouveau, 3);
  EXPECT_EQ(Dernier(), cp("Terminé\rindex ajouté à la base modifiée : ") + std::to_string(nouveau));

  // the second plan given colour 5; only its row changes
  const int deux = EntierDe(c.d.CDSpapmr.Get(1, "ID_PAPMR"));
  plans->choisirPlan = [&](int) { return c.d.IdPAPMRCourant = deux; };
  // The hook plays the whole visit: it checks the index shown, chooses the colour and saves before
  // the command resumes.
  plans->montrer = [&](QDialog& f) {
    auto& m = static_cast<TFmodificationPAPMR&>(f);
    EXPECT_EQ(m.LBindex->text(), QStringLiteral("PAPMR index : %1").arg(deux));
    m.show();
    m.RGcouleur->button(5)->click();
    m.BTNsauver->click();
  };
  c.messages.RepondreFichier(talvo::CheminBaseFederale(c.d));
  ASSERT_TRUE(w->Executer("modificationPAPMRadminClick"));
  // Reloaded from disk, so the checks bear on what was saved and not on the tables left in memory.
  ASSERT_TRUE(ChargerTablesBasePAPMR(c.d, talvo::CheminBaseFederale(c.d)));
  const int r = c.d.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(int32_t{deux}));
  ASSERT_GE(r, 0);
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(r, "ID_REF")), 5);

  // the guided duplication runs the step answered "No"
  c.messages.shown.clear();
  fs::remove(talvo::CheminBaseFederale(c.d));
  // One answer for each of the four messages: No runs the step, Ok closes its failure caused by
  // the removed base, and the two Yes carry the guide through to its end.
  for (auto b : {talvo::MsgButton::No, talvo::MsgButton::Ok, talvo::MsgButton::Yes, talvo::MsgButton::Yes})
    c.messages.Repondre(b);
  ASSERT_TRUE(w->Executer("DuplicationPAPMRClick"));
  EXPECT_EQ(c.messages.shown.size(), 4u);
  EXPECT_EQ(c.messages.shown[1].text, cp("la base locale n'a pas pu être chargée\rabandon"));
}
