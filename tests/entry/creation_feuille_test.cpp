/*
 * Tests the making of a new sheet, from the menu command to the saved binder. A scripted window
 * stands in for the main one: it answers the caption question, fills the header through the real
 * saving code and records which calls it receives. Each test sets the script, runs the creation
 * and then compares the data store with what the window recorded. The refusals matter as much as
 * the successes: the sheet that was current must come back whole, and no row or tab of the new one
 * may remain.
 */
#include "entry/creation_feuille.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "entry/entete.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/portes_seules.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;
using talvo::MsgKind;
using talvo::Onglet;
using talvo::test::Classeur;

// The main window's side of a new sheet, scripted; the header is saved through the dialog's logic.
// The tab caption and the binder file are answered through the data store's message service.
struct FenetreFausse : talvo::InterfaceNouvelleFeuille, talvo::test::ContexteEnteteSeul {
  TDATA& d;
  explicit FenetreFausse(Classeur& c) : d(c.d) {
    // The handlers live in the binder's message service but capture this object, so it must stay
    // at the same address for as long as questions can be asked.
    c.messages.repondreTexte = [this](const talvo::QuestionTexte& q) {
      ++appelsLegende;
      invite = q.invite;
      EXPECT_EQ(q.defaut, cp("Nom de l'onglet"));
      return legende;
    };
    // Always accepts the proposed folder with a fixed name, so the first save of a new binder is
    // not stopped by the file question.
    c.messages.repondreFichier = [](const talvo::QuestionFichier& q) { return q.dossier / "nouveau.zvq"; };
  }

  std::optional<std::string> legende = std::string("Pomarez 2 / SM 4");
  bool abandonEntete = false;
  int scoreAcquis = 0;
  // 0 means that the type picker was closed without a choice.
  int typeChoisi = 0;
  int appelsLegende = 0, appelsEntete = 0, verifications = 0, zuno = 0;
  // Empty as long as the picker has not been opened, which is different from false, the picker
  // opened for local sheets.
  std::optional<bool> pickerNational;
  std::string invite, legendeEntete;
  // The place as it stood before the header was filled in. It shows whether the characteristics of
  // the last sheet had been taken over, since the header then overwrites it.
  std::string lieuAvantEntete;
  std::vector<Onglet> onglets;

  // Returns 0 for an abandoned header, before anything is saved, and 1 for a saved one.
  int SaisirEntete(const std::string& l) override {
    ++appelsEntete;
    legendeEntete = l;
    lieuAvantEntete = d.FeuilleCourante.LIEURENCONTRE;
    if (abandonEntete) return 0;
    ChampsEntete e;
    // Starts from the current match and then sets the fields the test wants. Saving goes through
    // EnregistrerEntete, so values such as PARTIESCOREACQUIS come from the real code and not from
    // this script.
    RemplirCartoucheRencontre(d, e);
    e.lieu = "SALLE";
    e.libelleOrganisme = "LIGUE";
    e.division = "R1";
    e.poule = "A";
    e.journee = "1";
    e.phase = "1";
    e.niveau = 2;
    e.genre = 0;
    e.heures = "14";
    e.scoreAcquis = scoreAcquis;
    EXPECT_EQ(EnregistrerEntete(d, e, 0, *this), IssueEntete::Enregistre);
    return 1;
  }
  int ChoisirTypeFeuille(bool nationales) override {
    pickerNational = nationales;
    return typeChoisi;
  }
  void ConstruireClasseurZuno(int mode) override { zuno = mode; }
  int affichages = 0;
  std::string ongletAffiche;  // the current sheet's caption when the window shows it
  // The caption is copied at the moment of the call. A sheet restored only after being shown would
  // therefore be caught.
  void AfficherFeuilleActive() override {
    ++affichages;
    ongletAffiche = d.FeuilleCourante.ONGLET;
  }
  void AjouterOnglet(const Onglet& o) override { onglets.push_back(o); }
  // Saves the binder as well as counting the call, which puts on disk the file that the first test
  // reloads.
  void VerifierCartoucheRencontre() override {
    ++verifications;
    EnregistrerClasseur(d, 0);
  }
};

// Counts the rows belonging to a sheet. The key holds the sheet id times 100 plus a number within
// the sheet, so key 203 divided by 100 gives sheet 2. A row whose key is not an integer, a null
// one for instance, is passed over.
int LignesSousFeuille(const talvo::Table& t, const char* cle, int F) {
  int n = 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    const auto v = t.Get(r, cle);
    if (const auto* i = std::get_if<int32_t>(&v); i && *i / 100 == F) ++n;
  }
  return n;
}

struct NouvelleFeuille : ::testing::Test {
  Classeur c;
  // Must stay declared after `c`: the window is built on the binder and keeps a reference to its
  // data.
  FenetreFausse ui{c};
  talvo::HorlogeTest& horloge = c.horloge;
  NouvelleFeuille() { fs::create_directories(c.racine / "TALVOconfig"); }
};

TEST_F(NouvelleFeuille, SheetsOfEachKindGetIdTabColourMatchIdAndGames) {
  struct Cas {
    int code;
    int scoreAcquis;
    int partiesScoreAcquis;
  } cas[] = {{4014, 0, 15}, {6501, 1, 3}, {8009, 1, 14}};
  // The three sheets are made in the same binder, one after another, so the expected id is also
  // the rank of the case: 1, 2, then 3.
  int F = 0;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.code);
    ++F;
    ui.scoreAcquis = k.scoreAcquis;
    ASSERT_TRUE(talvo::CreerFeuille(c.d, k.code, ui));
    const typeFeuille& f = c.d.FeuilleCourante;
    EXPECT_EQ(f.IDFEUILLE, F);
    EXPECT_EQ(f.GENREFEUILLE, k.code);
    EXPECT_EQ(f.ONGLET, "Pomarez 2 / SM 4");
    EXPECT_EQ(f.PLACEonglet, F);
    EXPECT_EQ(f.COULEURonglet, talvo::CouleurPalette(F));
    // Local matches are numbered downwards from zero, -1, -2, -3, which keeps them apart from the
    // positive numbers of server matches. The stored counter must follow, as it gives the number
    // of the next sheet.
    EXPECT_EQ(f.IDrencontre, -F);
    EXPECT_EQ(f.PARTIESCOREACQUIS, k.partiesScoreAcquis);
    EXPECT_EQ(f.IDepreuve, -1);
    EXPECT_EQ(f.ECRANSECONDAIREG, 1);
    EXPECT_EQ(f.VERSION, VersionProgramme());
    EXPECT_EQ(LignesSousFeuille(c.d.CDSpartie, "IDPARTIE", F), NombreParties(k.code));
    ASSERT_EQ(ui.onglets.size(), static_cast<size_t>(F));
    EXPECT_EQ(ui.onglets.back().IDFEUILLE, F);
    EXPECT_EQ(ui.onglets.back().COULEURonglet, f.COULEURonglet);
    EXPECT_EQ(ui.onglets.back().image, -1);
    EXPECT_EQ(ui.legendeEntete, "Saisie de la rencontre");
    EXPECT_EQ(LireCompteurPAPMR(c.d), -F);
  }
  EXPECT_EQ(ui.invite,
            cp("Veuillez renommer l'onglet du classeur: \rexemple  : Pomarez 2 / SM 4\r20 caractères "
               "maximum."));
  EXPECT_EQ(ui.verifications, 3);

  // what the binder file holds
  ASSERT_TRUE(fs::exists(talvo::CheminFichierClasseur(c.d)));
  // The table is emptied first, so the three sheets found afterwards can come only from the file.
  // Sheet 2 is the 6501 one, hence the 3 expected in PARTIESCOREACQUIS.
  c.d.CDSfeuilles.EmptyDataSet();
  ASSERT_TRUE(ChargerClasseur(c.d));
  EXPECT_EQ(NombreFeuilles(c.d), 3);
  ChargerFeuille(c.d, 2);
  EXPECT_EQ(c.d.FeuilleCourante.PARTIESCOREACQUIS, 3);
  EXPECT_EQ(c.d.FeuilleCourante.IDepreuve, -1);
}

TEST_F(NouvelleFeuille, NinthSheetTakesPaletteEntryOneAndACaptionOfTheLimitIsKept) {
  for (int F = 1; F <= 8; ++F) talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014);
  // Exactly the 20 characters the question allows: the caption must be kept whole, neither cut nor
  // refused.
  ui.legende = std::string(20, 'x');
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 9);
  EXPECT_EQ(c.d.FeuilleCourante.PLACEonglet, 9);
  // The colour is packed with one component per byte, the first in the lowest: 252 + 35328 +
  // 7274496 = 7310076.
  EXPECT_EQ(c.d.FeuilleCourante.COULEURonglet, 252 + 256 * 138 + 65536 * 111);
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, std::string(20, 'x'));
}

TEST_F(NouvelleFeuille, LocalMatchCounterStartsAgainAfterAYear) {
  const double aujourdhui = horloge.now;
  // The counter is stamped with the day it is written, so the clock is set back 400 days for the
  // write and then put right. The old -7 is out of date and the new match gets -1.
  horloge.now = aujourdhui - 400;
  ASSERT_TRUE(EcrireCompteurPAPMR(c.d, -7));
  horloge.now = aujourdhui;
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, -1);

  // Written again only 10 days back, the counter is still good: -7 is followed by -8.
  horloge.now = aujourdhui - 10;
  ASSERT_TRUE(EcrireCompteurPAPMR(c.d, -7));
  horloge.now = aujourdhui;
  c.messages.Repondre(MsgButton::No);  // not the last sheet's characteristics
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, -8);
}

TEST_F(NouvelleFeuille, AbandonedHeaderRemovesTheSheetAndItsRows) {
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0);
  ui.abandonEntete = true;
  EXPECT_FALSE(talvo::CreerFeuille(c.d, 8009, ui));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("L'en-tête n'a pas été enregistré : la feuille n'est pas créée.\rAbandon"));
  EXPECT_EQ(c.messages.shown.back().kind, MsgKind::Warning);
  EXPECT_EQ(NombreFeuilles(c.d), 1);
  // The new sheet would have had id 2. None of its games may remain, while those of sheet 1 are
  // all still there.
  EXPECT_EQ(LignesSousFeuille(c.d.CDSpartie, "IDPARTIE", 2), 0);
  EXPECT_EQ(LignesSousFeuille(c.d.CDSpartie, "IDPARTIE", 1), NombreParties(4014));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);  // the sheet that was current
  EXPECT_TRUE(ui.onglets.empty());
}

TEST_F(NouvelleFeuille, RefusedAtSheetIdFiftyOrWithTheDefaultCaption) {
  // The binder has a single sheet, but its id is 50: the limit bears on the id and not on how many
  // sheets there are. It is checked before the caption is asked for.
  talvo::test::FeuilleBuilder(c.d).Feuille(50, 4014);
  EXPECT_FALSE(talvo::CreerFeuille(c.d, 4014, ui));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, "Impossible, vous avez atteint les limites du logiciel");
  EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(ui.appelsLegende, 0);

  // A second, empty binder, since the first can take no more sheets. Leaving the proposed caption
  // as it is counts as a refusal, just like cancelling the box.
  Classeur vide;
  fs::create_directories(vide.racine / "TALVOconfig");
  FenetreFausse autre{vide};
  for (const auto& legende :
       {std::optional<std::string>(cp("Nom de l'onglet")), std::optional<std::string>()}) {
    autre.legende = legende;
    EXPECT_FALSE(talvo::CreerFeuille(vide.d, 4014, autre));
  }
  EXPECT_EQ(autre.appelsEntete, 0);
  EXPECT_EQ(NombreFeuilles(vide.d), 0);
  // No local match number has been used up by the two refusals.
  EXPECT_EQ(LireCompteurPAPMR(vide.d), 0);
}

// Every refusal leaves the sheet that was current, whole, and shows it again.
TEST_F(NouvelleFeuille, RefusalsLeaveTheActiveSheetCurrent) {
  struct Cas {
    const char* nom;
    bool limite;
    std::optional<std::string> legende;
    bool abandonEntete;
  };
  const Cas cas[] = {
      {"sheet id 50", true, std::string("Autre"), false},
      {"caption box cancelled", false, std::nullopt, false},
      {"default caption", false, cp("Nom de l'onglet"), false},
      {"header abandoned", false, std::string("Autre"), true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Classeur b;
    fs::create_directories(b.racine / "TALVOconfig");
    talvo::test::FeuilleBuilder(b.d).Feuille(k.limite ? 50 : 1, 8009).Joueurs(0);
    const int F = k.limite ? 50 : 1;
    ChargerFeuille(b.d, F);
    // A place different from the current sheet's is offered and accepted. If the current record
    // were not restored after the refusal, "AILLEURS" would show up in the LIEURENCONTRE check
    // below.
    b.d.CaracteristiquesConservees.LIEURENCONTRE = "AILLEURS";
    b.messages.Repondre(MsgButton::Yes);  // the last sheet's characteristics taken
    // A copy and not a reference, because the creation works on the current record itself.
    const typeFeuille avant = b.d.FeuilleCourante;
    FenetreFausse fenetre{b};
    fenetre.legende = k.legende;
    fenetre.abandonEntete = k.abandonEntete;
    EXPECT_FALSE(talvo::CreerFeuille(b.d, 4014, fenetre));
    EXPECT_EQ(NombreFeuilles(b.d), 1);
    EXPECT_EQ(b.d.FeuilleCourante.IDFEUILLE, F);
    EXPECT_EQ(b.d.FeuilleCourante.GENREFEUILLE, 8009);
    EXPECT_EQ(b.d.FeuilleCourante.ONGLET, avant.ONGLET);
    EXPECT_EQ(b.d.FeuilleCourante.LIEURENCONTRE, avant.LIEURENCONTRE);
    // The teams are held apart from the sheet record, so they are compared with their own table.
    EXPECT_EQ(b.d.EquipesCourantes[0].NOMCLUB, LireEquipe(b.d, CleEquipe(F, 0)).NOMCLUB);
    // Shown once, and with the old caption: the sheet had already been restored when the window
    // was told to display it.
    EXPECT_EQ(fenetre.affichages, 1);
    EXPECT_EQ(fenetre.ongletAffiche, avant.ONGLET);
  }
}

TEST_F(NouvelleFeuille, OffersTheLastSheetsCharacteristics) {
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  // The header saved by the first creation is what gets kept; "SALLE" and "A" are the values typed
  // by the scripted window.
  EXPECT_EQ(c.d.CaracteristiquesConservees.LIEURENCONTRE, "SALLE");
  EXPECT_EQ(c.d.CaracteristiquesConservees.POULERENCONTRE, "A");
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  EXPECT_EQ(c.messages.shown.at(0).text,
            cp("Reprendre les caractéristiques principales de la dernière feuille construite?"));
  EXPECT_EQ(ui.lieuAvantEntete, "SALLE");
  c.messages.Repondre(MsgButton::No);
  ASSERT_TRUE(talvo::CreerFeuille(c.d, 4014, ui));
  // After a No the new sheet starts with an empty place, although the kept characteristics still
  // exist.
  EXPECT_EQ(ui.lieuAvantEntete, "");
}

// The command returns true only when a sheet has been made, so the ZUNO items return false even
// though they ran.
TEST_F(NouvelleFeuille, MenuItemsRunTheirCommand) {
  EXPECT_FALSE(talvo::ChoisirNouvelleFeuille(c.d, talvo::TAG_ZUNO_POULE, ui));
  EXPECT_EQ(ui.zuno, 2);
  EXPECT_FALSE(talvo::ChoisirNouvelleFeuille(c.d, talvo::TAG_ZUNO_CLUB, ui));
  EXPECT_EQ(ui.zuno, 1);

  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(talvo::ChoisirNouvelleFeuille(c.d, talvo::TAG_FEUILLES_NATIONALES, ui));
  // Tests that the optional is empty: after a No the picker was not opened at all.
  EXPECT_FALSE(ui.pickerNational);
  EXPECT_TRUE(c.messages.shown.back().text.find(cp("Confirmez-vous votre choix?")) != std::string::npos);

  c.messages.Repondre(MsgButton::Yes);
  EXPECT_FALSE(talvo::ChoisirNouvelleFeuille(c.d, talvo::TAG_FEUILLES_LOCALES, ui));
  // Here the optional must hold false, so the picker was opened and for local sheets; an empty one
  // would not compare equal.
  EXPECT_EQ(ui.pickerNational, false);
  EXPECT_EQ(ui.appelsLegende, 0);  // no type chosen

  ui.typeChoisi = 8009;
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(talvo::ChoisirNouvelleFeuille(c.d, talvo::TAG_FEUILLES_NATIONALES, ui));
  EXPECT_EQ(ui.pickerNational, true);
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 8009);
  // A tag that matches no menu item does nothing and returns false.
  EXPECT_FALSE(talvo::ChoisirNouvelleFeuille(c.d, 0, ui));
}

}  // namespace
