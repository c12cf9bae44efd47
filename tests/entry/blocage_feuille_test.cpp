// The check list before a sheet is locked, the lock, and the lock command's question.
#include "entry/blocage_feuille.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/signatures_feuille.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::FeuilleBuilder;

// The tests prepare one sheet in a binder, under a clock set by hand, and follow it from the check
// list to the lock. ControlerBlocageFeuille reads the store and returns a text and a green flag
// for several lines of the list. BloquerFeuille sets the lock and saves it in the binder.
// BloquerLaFeuille comes before both: it may refuse, or ask about a team not entered, then runs
// the callback that plays the check list and acts on the tag it returns. What must last is checked
// by reading the binder's file into a second store.
constexpr int F = 1;

struct Blocage : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;

  // The sheet starts with both teams' players assigned, no score and no signature. The folder and
  // CheminClasseur must be in place before a test saves or locks, since the file is then written
  // at that path.
  void SetUp() override {
    FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
    c.d.CheminClasseur = fichier.string();
    // 19/12/2026 at 20:00
    c.horloge.now = EncoderDate(2026, 12, 19) + 20.0 / 24;
  }
  // The row goes straight into the table and the sheet is not reloaded, so a check made afterwards
  // has to look at the signature rows as they stand.
  void Signer(int code) {
    talvo::Table& t = c.d.CDSsignatures;
    const int r = t.AppendRow();
    t.Set(r, "IDfeuille", talvo::Value(int32_t{F}));
    t.Set(r, "CODE", talvo::Value(int32_t{code}));
    t.Set(r, "SIGNATURE", talvo::Value(std::string("x")));
  }
  // Keys start again from k = 0 at each call, so the table must be emptied before a second call or
  // the same keys would come twice. VERSO is set because the line under test counts the referees
  // on the back.
  void Arbitres(int n) {
    for (int k = 0; k < n; ++k) {
      const int r = c.d.CDSarbitres.AppendRow();
      c.d.CDSarbitres.Set(r, "IDARBITRE", talvo::Value(int32_t{CleArbitre(F, k)}));
      c.d.CDSarbitres.Set(r, "VERSO", talvo::Value(int32_t{1}));
    }
  }
  // Every game of the 4014 sheet won by A.
  void TousJoues(int jusqua = 14) {
    // Each score is a straight win in three sets. The sheet is loaded once the loop is done, so
    // that its current state takes in all the scores.
    for (int n = 1; n <= jusqua; ++n) FeuilleBuilder(c.d).Sur(F).Score(n, {"5", "5", "5"}, 1, 0);
    ChargerFeuille(c.d, F);
  }
  talvo::ControleBlocage Controle() { return talvo::ControlerBlocageFeuille(c.d); }
};

// Dated yesterday, the sheet is right until 08:00; dated today, from then on.
TEST_F(Blocage, LaDateDeLaFeuilleSelonLHeure) {
  struct Cas {
    int heure, minute;
    const char* date;
    bool conforme;
  };
  // The unreadable date and the empty one are tried at 8:01, when today's date would pass, so
  // their own content is what fails them.
  for (const Cas& k :
       {Cas{7, 59, "18/12/2026", true}, Cas{7, 59, "19/12/2026", false}, Cas{8, 1, "18/12/2026", false},
        Cas{8, 1, "19/12/2026", true}, Cas{8, 1, "19/12/26x", false}, Cas{8, 1, "", false}}) {
    // The clock counts days, with the time as a fraction: 7:59 is 479/1440, about 0.3326, just
    // under the 0.3333 of 08:00, and 8:01 is about 0.3340.
    c.horloge.now = EncoderDate(2026, 12, 19) + k.heure / 24.0 + k.minute / 1440.0;
    c.d.FeuilleCourante.DATERENCONTRE = k.date;
    // The theoretical date matches neither accepted day, yet some cases conform: it is passed on
    // for display and plays no part in the verdict.
    c.d.FeuilleCourante.DATETHEORIQUE = "20/12/2026";
    const talvo::ControleBlocage r = Controle();
    EXPECT_EQ(r.dateConforme, k.conforme) << k.heure << ":" << k.minute << " " << k.date;
    // Before 08:00 yesterday's date is the right one for the sheet, but the day reported remains
    // the clock's own.
    EXPECT_EQ(r.aujourdhui, "19/12/2026");
    EXPECT_EQ(r.dateRencontre, k.date);
    EXPECT_EQ(r.dateTheorique, "20/12/2026");
  }
}

TEST_F(Blocage, ArbitresInscritsAuDos) {
  struct Cas {
    int n;
    const char* texte;
    bool vert;
  };
  // Green begins at four referees. Three give a text in red, four still give a text but in green,
  // and with five the line is empty and green.
  for (const Cas& k :
       {Cas{0, "Aucun arbitre officiel n'a été inscrit au dos de la feuille de rencontre.", false},
        Cas{1, "1 seul arbitre officiel est inscrit au dos de la feuille de rencontre", false},
        Cas{3, "3 arbitres officiels sont inscrits au dos de la feuille de rencontre", false},
        Cas{4, "4 arbitres officiels sont inscrits au dos de la feuille de rencontre", true},
        Cas{5, "", true}}) {
    // Without this, each case would add its referees to those before: the case of three would find
    // 0 + 1 + 3 = 4 and turn green.
    c.d.CDSarbitres.EmptyDataSet();
    Arbitres(k.n);
    const talvo::ControleBlocage r = Controle();
    EXPECT_EQ(r.arbitres.texte, cp(k.texte)) << k.n;
    EXPECT_EQ(r.arbitres.vert, k.vert) << k.n;
  }
}

TEST_F(Blocage, SaisieEtCartoucheJA) {
  talvo::ControleBlocage r = Controle();
  EXPECT_EQ(r.saisie.texte, cp("Saisie incomplète"));
  EXPECT_FALSE(r.saisie.vert);
  EXPECT_EQ(r.ja.texte, cp("Le cartouche JA n'est pas rempli."));
  EXPECT_EQ(r.rencontre, "Feuille 1");
  TousJoues();
  // Set after TousJoues, because loading the sheet fills FeuilleCourante again and a name put only
  // in memory would not survive it.
  c.d.FeuilleCourante.NOMJA = "ARBITRE";
  r = Controle();
  EXPECT_EQ(r.saisie.texte, cp("Saisie complète"));
  EXPECT_TRUE(r.saisie.vert);
  EXPECT_EQ(r.ja.texte, "Cartouche JA saisi");
  EXPECT_TRUE(r.ja.vert);
  EXPECT_TRUE(r.apresScoreAcquis.empty());
}

// Won 3-0 on a 4-game sheet with its score acquired, game 4 entered all the same.
TEST_F(Blocage, PartieApresLeScoreAcquis) {
  FeuilleBuilder(c.d).Feuille(F, 5001).Joueurs(0).Joueurs(1).Affecter();
  for (int n = 1; n <= 4; ++n) FeuilleBuilder(c.d).Sur(F).Score(n, {"5", "5", "5"}, 1, 0);
  ChargerFeuille(c.d, F);
  // The expected count below holds only for a four-game sheet, so the test stops here if the sheet
  // type has another number of games.
  ASSERT_EQ(NombreParties(5001), 4);
  c.d.FeuilleCourante.SCOREACQUIS = 1;
  // The score was acquired after game 3 and four games are entered, so 4 - 3 = 1 game is reported.
  // These two fields are set after the load, for it would replace them.
  c.d.FeuilleCourante.PARTIESCOREACQUIS = 3;
  const talvo::ControleBlocage r = Controle();
  // The extra game has its own line and does not turn the entry line red.
  EXPECT_TRUE(r.saisie.vert);
  EXPECT_EQ(r.apresScoreAcquis, cp("1 partie(s) après le score acquis"));
}

// A forfeit or an exemption: only the captain of the team that came signs (and the referee).
TEST_F(Blocage, SignaturesDuCapitainePresent) {
  // In the forfeit fields 1 means a forfeit and 2 an exemption. A team that forfeits is away, so
  // the other captain signs: X = 1 asks for A. An exempt team is the one present, so X = 2 asks
  // for X, even when A has forfeited.
  struct Cas {
    int forfaitA, forfaitX;
    int signe;  // a captain's front signature given, 0 none
    bool ja;
    const char* texte;
    bool vert;
  };
  // In the second case A's captain has signed but X is exempt, so that signature counts for
  // nothing, and the referee's is asked for as well because a name is filled in.
  for (const Cas& k :
       {Cas{0, 2, 0, false, "signature capitaine X", false},
        Cas{0, 2, SIGNATURE_CAPITAINE_A_RECTO, true, "signature capitaine X  signature JA", false},
        Cas{0, 2, SIGNATURE_CAPITAINE_X_RECTO, false, "Feuille signée", true},
        Cas{0, 1, 0, false, "signature capitaine A", false},
        Cas{1, 0, 0, false, "signature capitaine X", false},
        Cas{2, 0, 0, false, "signature capitaine A", false},
        Cas{2, 0, SIGNATURE_CAPITAINE_A_RECTO, false, "Feuille signée", true},
        Cas{1, 2, 0, false, "signature capitaine X", false}}) {
    // Signature rows outlive a case, so a captain's signature from the case before would otherwise
    // make the next one look signed.
    c.d.CDSsignatures.EmptyDataSet();
    c.d.EquipesCourantes[0].FORFAIT = k.forfaitA;
    c.d.EquipesCourantes[1].FORFAIT = k.forfaitX;
    c.d.FeuilleCourante.NOMJA = k.ja ? "ARBITRE" : "";
    if (k.signe) Signer(k.signe);
    const talvo::ControleBlocage r = Controle();
    EXPECT_EQ(r.signatures.texte, cp(k.texte)) << k.forfaitA << "/" << k.forfaitX << " " << k.signe;
    EXPECT_EQ(r.signatures.vert, k.vert) << k.forfaitA << "/" << k.forfaitX;
    // a forfeit or an exempt team ends the match
    EXPECT_TRUE(r.saisie.vert);
  }
}

TEST_F(Blocage, SignaturesDesDeuxEquipes) {
  talvo::ControleBlocage r = Controle();
  EXPECT_EQ(r.signatures.texte, cp("Feuille non signée"));
  EXPECT_FALSE(r.signatures.vert);
  Signer(SIGNATURE_CAPITAINE_A_RECTO);
  r = Controle();
  // One captain's front signature completes neither side, so front and back are both still listed.
  EXPECT_EQ(r.signatures.texte, cp("Signatures incomplètes\r / recto\r / verso\r"));
  EXPECT_FALSE(r.signatures.vert);
  // Together with the signature above these make four, enough for two teams. No referee's
  // signature is asked for, as the sheet names none.
  for (int code : {3, 5, 6}) Signer(code);
  r = Controle();
  EXPECT_EQ(r.signatures.texte, cp("Feuille signée"));
  EXPECT_TRUE(r.signatures.vert);
}

// Red lines do not stop the lock; the lock stays in the file.
TEST_F(Blocage, BloquerMalgreLesLignesRouges) {
  // The lock below proves something only if a line is red at this point.
  ASSERT_FALSE(Controle().saisie.vert);
  ASSERT_TRUE(talvo::BloquerFeuille(c.d));
  EXPECT_EQ(c.d.FeuilleCourante.VERROU, 1);
  // A second store loaded from the file shows that the lock was saved, and not merely set in
  // memory.
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, F);
  EXPECT_EQ(relu.d.FeuilleCourante.VERROU, 1);
}

// Only team A entered: the choice of the question is kept once locked, undone otherwise.
TEST_F(Blocage, UneSeuleEquipeSaisie) {
  struct Cas {
    MsgButton reponse;
    int tag;                 // of the check list
    int forfaitA, forfaitX;  // in the file afterwards
    bool verrou;
  };
  // Cancel ends before the check list. Yes with tag 1 leaves the list without locking, so the
  // exemption is taken back. With tag 6 the choice stays: Yes makes A exempt (2), No makes X
  // forfeit (1).
  for (const Cas& k : {Cas{MsgButton::Cancel, 0, 0, 0, false}, Cas{MsgButton::Yes, 1, 0, 0, false},
                       Cas{MsgButton::Yes, 6, 2, 0, true}, Cas{MsgButton::No, 6, 0, 1, true}}) {
    c.d.CDSjoueurEquipe.EmptyDataSet();
    FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Affecter().Charger();
    // Saving gives the file a known start, unlocked and with no forfeit. The Cancel case needs it
    // for there to be a file to read again, and the last case needs it to clear the lock and
    // exemption left by the one before.
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    bool montre = false;
    int forfaitPendant = -1;
    const int tag = talvo::BloquerLaFeuille(c.d, [&] {
      montre = true;
      // Both fields are packed into one number, A in the units and X in the tens: A exempt gives 2
      // + 0 = 2, X forfeit gives 0 + 10 = 10. They are read inside the callback because the choice
      // must already apply while the list is shown.
      forfaitPendant = c.d.EquipesCourantes[0].FORFAIT + 10 * c.d.EquipesCourantes[1].FORFAIT;
      // The callback does the locking itself, as the tag it returns only reports the outcome.
      if (k.tag == talvo::TAG_FEUILLE_BLOQUEE) talvo::BloquerFeuille(c.d);
      return k.tag;
    });
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const talvo::Message& q = c.messages.shown[0];
    EXPECT_EQ(q.caption, "Blocage de la feuille ");
    EXPECT_EQ(q.text,
              cp("L'équipe X n'est pas saisie :\r- soit l'équipe A est exempte \r- soit l'équipe X est "
                 "forfait \r\rVeuillez corriger"));
    EXPECT_EQ(q.style.buttonCaptions, (std::vector<std::string>{"A exempt", "X forfait", "Abandon"}));
    EXPECT_EQ(q.style.background, 0xFF0000u);
    EXPECT_EQ(montre, k.reponse != MsgButton::Cancel);
    if (montre) {
      EXPECT_EQ(forfaitPendant, k.reponse == MsgButton::Yes ? 2 : 10);
    }
    EXPECT_EQ(tag, k.reponse == MsgButton::Cancel ? -1 : k.tag);
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    ASSERT_TRUE(relu.lu);
    EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 0)).FORFAIT, k.forfaitA);
    EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 1)).FORFAIT, k.forfaitX);
    // Without a lock the choice must be undone in the loaded teams too; a right value in the file
    // alone would leave the open sheet wrong.
    if (!k.verrou) {
      EXPECT_EQ(c.d.EquipesCourantes[0].FORFAIT, 0);
      EXPECT_EQ(c.d.EquipesCourantes[1].FORFAIT, 0);
    }
    ChargerFeuille(relu.d, F);
    EXPECT_EQ(relu.d.FeuilleCourante.VERROU, k.verrou ? 1 : 0);
  }
}

// Only team X entered: "A forfait" or "X exempte", kept in the team rows once locked.
TEST_F(Blocage, SeuleLEquipeXSaisie) {
  for (const auto& [reponse, forfaitA, forfaitX] :
       {std::tuple{MsgButton::Yes, 1, 0}, std::tuple{MsgButton::No, 0, 2}}) {
    c.d.CDSjoueurEquipe.EmptyDataSet();
    FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(1).Affecter().Charger();
    c.messages.shown.clear();
    c.messages.Repondre(reponse);
    // No save comes before this call, so the file read again below holds what locking wrote, team
    // rows included.
    EXPECT_EQ(talvo::BloquerLaFeuille(c.d,
                                      [&] {
                                        talvo::BloquerFeuille(c.d);
                                        return talvo::TAG_FEUILLE_BLOQUEE;
                                      }),
              talvo::TAG_FEUILLE_BLOQUEE);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].style.buttonCaptions,
              (std::vector<std::string>{"A forfait", "X exempte", "Abandon"}));
    // The length counts bytes: in code page 1252 the accented letter takes one, so the sentence up
    // to the colon is 29 long. In UTF-8 it would be 30.
    EXPECT_EQ(c.messages.shown[0].text.substr(0, 29), cp("L'équipe A n'est pas saisie :"));
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 0)).FORFAIT, forfaitA);
    EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 1)).FORFAIT, forfaitX);
  }
  // already decided (X exempt): no question
  c.d.FeuilleCourante.VERROU = 0;
  c.messages.shown.clear();
  // The last turn of the loop left X exempt, which already explains the missing team, so the list
  // opens at once and its tag comes back unchanged. The lock had to be lifted first, or the call
  // would be refused.
  EXPECT_EQ(talvo::BloquerLaFeuille(c.d, [] { return 1; }), 1);
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(Blocage, RefusAvantLaListe) {
  struct Cas {
    int verrou, lignesA, lignesX;
    const char* message;
  };
  // The first case is stopped by the lock, the second because both teams have zero player lines.
  // With neither team entered there is no choice to offer, only a refusal.
  for (const Cas& k :
       {Cas{1, -1, -1, "La feuille est bloquée"}, Cas{0, 0, 0, "ATTENTION aucune équipe saisie\rAbandon"}}) {
    c.d.CDSjoueurEquipe.EmptyDataSet();
    FeuilleBuilder b(c.d);
    b.Feuille(F, 4014).Joueurs(0, k.lignesA).Joueurs(1, k.lignesX).Affecter().Charger();
    // Set after Charger, which would otherwise put back the lock state held in the tables.
    c.d.FeuilleCourante.VERROU = k.verrou;
    c.messages.shown.clear();
    bool montre = false;
    // The callback would return 6, so the -1 and the untouched montre together show that it was
    // not run.
    EXPECT_EQ(talvo::BloquerLaFeuille(c.d, [&] { return montre = true, 6; }), -1);
    EXPECT_FALSE(montre);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_NE(c.messages.shown[0].text.find(cp(k.message)), std::string::npos);
  }
}

}  // namespace
