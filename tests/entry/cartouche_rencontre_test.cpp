/*
 * Runs the match header step against a scripted dialog instead of a real window, and checks its
 * outcome, its caption, the messages shown and what reaches the binder file. The fixture saves
 * sheet 1 to a file and loads it again, so each test starts with memory and file in agreement. A
 * test scripts the dialog's results and queues the message answers before the call, then reads the
 * recorded captions and the redraw count. Reading the file back goes through a second, separate
 * set of tables, so a value left only in memory cannot pass for a saved one.
 */
#include "entry/cartouche_rencontre.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::FenetresEntete;
using talvo::IssueCartouche;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// The header dialog as the logic sees it: each showing runs the next scripted answer.
struct Fenetres : FenetresEntete {
  std::vector<std::string> legendes;
  std::vector<std::function<int()>> reponses;
  int redessins = 0;
  // The caption is recorded first, so the number of captions less one is the index of this
  // showing. Past the end of the script the answer is 1, which the tests see as Enregistre; a
  // scripted 0 is an abandon.
  int SaisirEntete(const std::string& legende) override {
    legendes.push_back(legende);
    const size_t i = legendes.size() - 1;
    return i < reponses.size() ? reponses[i]() : 1;
  }
  void DessinerRectoCourant() override { ++redessins; }
};

// One 4014 sheet whose header names its organism, saved as TALVOclasseur/essai.zvq.
struct Cartouche : ::testing::Test {
  Classeur c;
  Fenetres f;
  fs::path fichier;

  // The order matters: the fields go into the loaded sheet, EnregistrerFeuille puts them in the
  // tables, and only then is the binder written, to the path and directory set up just before. The
  // last load starts the test from the stored values.
  void SetUp() override {
    FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    typeFeuille& g = c.d.FeuilleCourante;
    g.LIGUERENCONTRE = "LIGUE SEPT";
    g.ORGANISME = "L07";
    g.IDorganisme = 15;
    EnregistrerFeuille(c.d, 1);
    fs::create_directories(c.racine / "TALVOclasseur");
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
    c.d.CheminClasseur = fichier.string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
    ChargerFeuille(c.d, 1);
  }
  // Returns the sheet by value because the reopened binder dies with this function. It uses
  // EXPECT_TRUE since ASSERT_TRUE cannot be used in a function that returns a value.
  typeFeuille Relue() {
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_TRUE(relu.lu);
    ChargerFeuille(relu.d, 1);
    return relu.d.FeuilleCourante;
  }
};

// Adds the row straight to the signatures table, so a test can start from a signed sheet without
// any question being asked.
void Signer(TDATA& d, int F, int code) {
  const int r = d.CDSsignatures.AppendRow();
  d.CDSsignatures.Set(r, "IDfeuille", talvo::Value{int32_t{F}});
  d.CDSsignatures.Set(r, "CODE", talvo::Value{int32_t{code}});
}

TEST_F(Cartouche, RefusalsOpenNoDialog) {
  struct Cas {
    const char* nom;
    std::function<void(Cartouche&)> preparer;
    const char* message;
  };
  const Cas cas[] = {
      {"no binder", [](Cartouche& t) { t.c.d.CheminClasseur.clear(); }, "Aucune feuille chargée.\rAbandon\r"},
      {"no sheet", [](Cartouche& t) { t.c.d.FeuilleCourante.IDFEUILLE = 0; },
       "Aucune feuille chargée.\rAbandon\r"},
      {"locked", [](Cartouche& t) { t.c.d.FeuilleCourante.VERROU = 1; },
       "La feuille est bloquée, plus aucune modification n'est possible.\r\rAbandon"},
      {"captain signed, unlock refused",
       [](Cartouche& t) {
         // The No has to be queued before the call, as it answers the unlock question: here the
         // user refuses, not the state of the sheet.
         Signer(t.c.d, 1, 2);
         t.c.messages.Repondre(talvo::MsgButton::No);
       },
       "Confirmez-vous vouloir débloquer le recto?\r"},
  };
  for (const Cas& k : cas) {
    // Each case spoils the path, the loaded sheet or the message queue, so all of them are put
    // back before the next one is prepared.
    c.d.CheminClasseur = fichier.string();
    ChargerFeuille(c.d, 1);
    c.messages.shown.clear();
    c.messages.answers.clear();
    f = Fenetres{};
    k.preparer(*this);
    EXPECT_EQ(talvo::CartoucheRencontre(c.d, f), IssueCartouche::Refuse) << k.nom;
    EXPECT_TRUE(f.legendes.empty()) << k.nom;
    EXPECT_TRUE(c.messages.Contient(cp(k.message))) << k.nom;
    c.d.CDSsignatures.EmptyDataSet();
  }
}

TEST_F(Cartouche, CaptainsFrontSignaturesGivenUpThenTheDialogUnderTheMatchLabel) {
  for (int s = 0; s < 2; ++s) {
    typeEquipe& e = c.d.EquipesCourantes[static_cast<size_t>(s)];
    e.CLUBCOURT = s == 0 ? "RECEVANT" : "VISITEUR";
    EcrireEquipeCourante(c.d, e.IDEQUIPE, s);
  }
  // Nothing is scripted for the dialog, so it answers 1 and the call ends as saved once the Yes
  // has lifted the signature.
  Signer(c.d, 1, 3);
  c.messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_EQ(talvo::CartoucheRencontre(c.d, f), IssueCartouche::Enregistre);
  ASSERT_EQ(f.legendes.size(), 1u);
  EXPECT_EQ(f.legendes[0], "RECEVANT  1 / VISITEUR  1");
  EXPECT_EQ(f.legendes[0], LibelleRencontre(c.d));
  EXPECT_FALSE(CapitainesOntSigneRecto(c.d));
  EXPECT_EQ(f.redessins, 2);  // once unlocked, once saved

  // without a receiving team the caption is the default one
  c.d.FeuilleCourante.LETTRECLUBRECEVANT.clear();
  EXPECT_EQ(talvo::LegendeEntete(c.d), "Saisie de la rencontre");
}

// A team without a club name would read as its number alone ("2 / 2"): the default caption then.
TEST_F(Cartouche, TeamsWithoutClubNamesGiveTheDefaultCaption) {
  struct Cas {
    const char* recevant;
    const char* visiteur;
    const char* legende;
  };
  const Cas cas[] = {{"", "", "Saisie de la rencontre"},
                     {"RECEVANT", "", "Saisie de la rencontre"},
                     {"RECEVANT", "VISITEUR", "RECEVANT  2 / VISITEUR  2"}};
  // With a receiving team set, a default caption below can only come from the missing names.
  c.d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
  for (const Cas& k : cas) {
    for (int s = 0; s < 2; ++s) {
      typeEquipe& e = c.d.EquipesCourantes[static_cast<size_t>(s)];
      // Both name fields get the same text and the label is cleared, so an empty name leaves
      // nothing to fall back on.
      e.CLUBCOURT = e.NOMCLUB = s == 0 ? k.recevant : k.visiteur;
      e.LIBELLE.clear();
      e.NUMEROEQUIPE = 2;
    }
    EXPECT_EQ(talvo::LegendeEntete(c.d), k.legende) << k.recevant << "/" << k.visiteur;
  }
  // a club name without a short one: the club name
  c.d.EquipesCourantes[1].CLUBCOURT.clear();
  c.d.EquipesCourantes[1].NOMCLUB = "CLUB VISITEUR";
  EXPECT_EQ(talvo::LegendeEntete(c.d), "RECEVANT  2 / CLUB VISITEUR  2");
}

TEST_F(Cartouche, AbandonDropsWhatTheDialogChangedInMemory) {
  // what the dialog does before it is abandoned: an unknown organism code empties the label and id
  f.reponses = {[this] {
    c.d.FeuilleCourante.LIGUERENCONTRE.clear();
    c.d.FeuilleCourante.IDorganisme = 0;
    c.d.FeuilleCourante.TITREGENERAL = "COUPE";
    return 0;
  }};
  EXPECT_EQ(talvo::CartoucheRencontre(c.d, f), IssueCartouche::Abandonne);
  // The sheet carries no signature, so this single redraw belongs to the abandon and not to an
  // unlock.
  EXPECT_EQ(f.redessins, 1);
  EXPECT_EQ(c.d.FeuilleCourante.LIGUERENCONTRE, "LIGUE SEPT");
  EXPECT_EQ(c.d.FeuilleCourante.IDorganisme, 15);
  EXPECT_TRUE(c.d.FeuilleCourante.TITREGENERAL.empty());

  // the next save of the sheet writes the header as it was
  EnregistrerFeuille(c.d, 1);
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  const typeFeuille g = Relue();
  EXPECT_EQ(g.LIGUERENCONTRE, "LIGUE SEPT");
  EXPECT_EQ(g.IDorganisme, 15);
  EXPECT_EQ(g.ORGANISME, "L07");
}

TEST_F(Cartouche, BinderWithoutAFileAsksForTheHeaderUntilItIsSaved) {
  c.d.CheminClasseur.clear();
  const fs::path nouveau = c.racine / "TALVOclasseur" / "nouveau.zvq";
  // Two abandons, then a save: three showings of the dialog. The third answer only sets the path
  // and writes nothing, so the file found below was written by VerifierCartoucheRencontre itself.
  f.reponses = {[] { return 0; }, [] { return 0; },
                [&] {
                  c.d.CheminClasseur = nouveau.string();  // the dialog's save names the file
                  return 1;
                }};
  EXPECT_TRUE(talvo::VerifierCartoucheRencontre(c.d, f));
  // The sentence is shown once, although the dialog opens three times.
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Vous devez commencer par remplir le cartouche Rencontre.\r"));
  EXPECT_EQ(f.legendes.size(), 3u);
  EXPECT_TRUE(fs::exists(nouveau));

  // a named binder is only written
  c.messages.shown.clear();
  f = Fenetres{};
  // The file is removed so that finding it again proves a new write.
  fs::remove(nouveau);
  EXPECT_TRUE(talvo::VerifierCartoucheRencontre(c.d, f));
  EXPECT_TRUE(f.legendes.empty());
  EXPECT_TRUE(c.messages.shown.empty());
  EXPECT_TRUE(fs::exists(nouveau));
}

}  // namespace
