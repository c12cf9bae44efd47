/*
 * Checks how returned game sheets become scores in a binder. Each test lays out one or two sheets
 * in a fresh Banc, stores raw packets as rows of CDSfichesDeParties, then runs the integration
 * over them. The result is read from several sides: the number written, the score under the game's
 * key, the messages shown and the rows still pending. It all goes through the same c.d, so the
 * sheets and the binder path must be in place before the integration is called.
 */
#include "bluetooth/integration_fiches.h"

#include <gtest/gtest.h>

#include "bluetooth/fiches_retournees.h"
#include "bt_fixture.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/onglets.h"
#include "core/signatures_feuille.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"
#include "support/requetes_fixture.h"

using namespace talvo::bt;
using talvo::cp;
using talvo::MsgKind;
using talvo::test::BancBluetooth;

namespace {

// Plays the window's part: choosing a tab activates that sheet in the same data the integration
// works on, and counts the choice.
class Onglets : public FenetreIntegration {
 public:
  explicit Onglets(TDATA& d) : d_(d) {}
  void SelectionnerOnglet(int index) override {
    ActiverFeuilleOnglet(d_, index);
    ++selections;
  }
  int selections = 0;

 private:
  TDATA& d_;
};

// The base class holds c and is built first, so onglets may bind to c.d. The binder path lies
// under c.racine; the test that wants a refused save replaces it afterwards.
struct Banc : BancBluetooth {
  Onglets onglets{c.d};
  std::filesystem::path fichier = c.racine / "classeur.zvq";
  Banc() { c.d.CheminClasseur = fichier.string(); }
  void Recu(const std::string& paquet) { EnregistrerFicheRecue(c.d, paquet); }
  typeScore Score(int F, int n) { return LireScore(c.d, ClePartie(F, n)); }
  int Attente() {
    int n = 0;
    for (int l = 0; l < c.d.CDSfichesDeParties.RowCount(); ++l)
      n += talvo::EntierDe(c.d.CDSfichesDeParties.Get(l, "PARTIEENREGISTREE")) == 0;
    return n;
  }
  // Looks for a part of the text, among warnings alone. The sought text goes through cp first,
  // since accented letters would not match the encoding of the messages otherwise.
  bool Averti(const char* texte) const {
    for (const auto& m : c.messages.shown)
      if (m.kind == MsgKind::Warning && m.text.find(cp(texte)) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(IntegrationFiches, TextesDesManches) {
  Banc b;
  b.Feuille(1, 4014, 4321);
  // Match 4321, game 1, seven sets, then the state 1. The sets 99, empty and x read back as -1,
  // while -0 stays apart from 0, which is why texts and not numbers are compared.
  b.Recu("|4321|1|11|-9|0|-0|99||x|1|");
  const BilanIntegration bilan = IntegrerFichesDeParties(b.c.d, b.onglets);
  EXPECT_EQ(bilan.ecrites, 1);
  const typeScore s = b.Score(1, 1);
  const std::string attendu[] = {"11", "-9", "0", "-0", "-1", "-1", "-1"};
  const std::string lu[] = {s.SCORE0, s.SCORE1, s.SCORE2, s.SCORE3, s.SCORE4, s.SCORE5, s.SCORE6};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(lu[k], attendu[k]) << k;
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_TRUE(b.c.messages.Contient(cp("ID fiche = 1\r")));
  EXPECT_TRUE(b.c.messages.Contient(cp("Partie enregistrée")));
  // the binder file holds the score, and the table marks the sheet written
  EXPECT_TRUE(std::filesystem::exists(b.fichier));
  EXPECT_EQ(BancBluetooth::Cellule(b.Fichier(), 0, "PARTIEENREGISTREE"), "1");
  // twice writes once
  b.c.messages.shown.clear();
  EXPECT_EQ(IntegrerFichesDeParties(b.c.d, b.onglets).ecrites, 0);
  EXPECT_FALSE(b.c.messages.Contient(cp("Partie enregistrée")));
}

TEST(IntegrationFiches, ScoreAcquisDansLOrdreDeLaFeuille) {
  Banc b;
  b.Feuille(1, 4014, 4321).Score(1, {"05", "05", "05"}, 1, 0);
  b.c.d.FeuilleCourante.SCOREACQUIS = 1;
  EnregistrerFeuille(b.c.d, 1);
  // ids 1 to 9 filled by other matches, so that game 3 gets id 10 and game 2 id 2
  b.Recu("|999|1|5|5|5|||||1|");
  b.Recu("|4321|2|5|5|5|||||1|");
  // Ids follow the order of arrival: this loop takes 3 to 9, game 3 gets 10 and game 5 gets 11. As
  // text, 10 sorts before 2, and taking game 3 before game 2 would leave a gap and refuse it.
  for (int k = 3; k <= 9; ++k) b.Recu("|999|" + std::to_string(k) + "|5|5|5|||||1|");
  b.Recu("|4321|3|-5|-5|-5|||||1|");
  b.Recu("|4321|5|-5|-5|-5|||||1|");  // a real gap: game 4 has no score
  ASSERT_EQ(BancBluetooth::Cellule(b.c.d.CDSfichesDeParties, 9, "IDFICHEDEPARTIE"), "10");
  const BilanIntegration bilan = IntegrerFichesDeParties(b.c.d, b.onglets);
  // Game 1 has a score, so game 2 may follow it and game 3 may follow game 2; game 5 is refused
  // for want of game 4.
  EXPECT_EQ(bilan.ecrites, 2);
  EXPECT_EQ(b.Score(1, 2).SCORE0, "5");
  EXPECT_EQ(b.Score(1, 3).SCORE0, "-5");
  EXPECT_EQ(b.Score(1, 5).PARTIEJOUEE, -1);
  EXPECT_TRUE(b.Averti("Score acquis : les résultats doivent être saisis dans l'ordre de la feuille."));
  // the 8 sheets of the other match and game 5 stay pending
  EXPECT_EQ(b.Attente(), 9);
  EXPECT_TRUE(b.Averti("Cette fiche n'appartient pas à  ce classeur"));
}

TEST(IntegrationFiches, RefusLaissentEnAttente) {
  struct Cas {
    const char* nom;
    std::string paquet;
    const char* avertissement;
    bool verrou = false;
  };
  const Cas cas[] = {
      {"non jouée", "|4321|1|5|5|5|||||0|", "Cette partie est signalée comme non jouée"},
      {"état inconnu", "|4321|1|5|5|5|||||9|", "L'état de la partie (9) est inconnu"},
      {"feuille bloquée", "|4321|1|5|5|5|||||1|", "Cette fiche de partie correspond à une feuille bloquée",
       true},
      {"autre rencontre", "|1111|1|5|5|5|||||1|", "Cette fiche n'appartient pas à  ce classeur"},
      {"sans rencontre", "|0|1|5|5|5|||||1|", "Cette fiche n'appartient pas à  ce classeur"},
      {"partie 0", "|4321|0|5|5|5|||||1|", "La partie n°0 n'existe pas sur cette feuille"},
      {"partie 101", "|4321|101|5|5|5|||||1|", "La partie n°101 n'existe pas sur cette feuille"},
      {"manche 5x", "|4321|1|5x|5|5|||||1|", "La manche 1 (\"5x\") n'est pas un score de manche"},
      {"manche --3", "|4321|1|5|--3|5|||||1|", "La manche 2 (\"--3\") n'est pas un score de manche"},
  };
  for (const Cas& k : cas) {
    Banc b;
    b.Feuille(1, 4014, 4321);
    // sheet 2 follows: game 1 of sheet 2 is key 200, the key of game 101 of sheet 1
    b.Feuille(2, 4014, 8765);
    // FeuilleCourante is what gets saved under number 1 below, so sheet 1 has to be the current
    // one before its lock is changed.
    ChargerFeuille(b.c.d, 1);
    b.c.d.FeuilleCourante.VERROU = k.verrou ? 1 : 0;
    EnregistrerFeuille(b.c.d, 1);
    b.Recu(k.paquet);
    // Counted before the run, so that a refused sheet is shown to add no score row.
    const int scores = b.c.d.CDSscores.RowCount();
    EXPECT_EQ(IntegrerFichesDeParties(b.c.d, b.onglets).ecrites, 0) << k.nom;
    EXPECT_TRUE(b.Averti(k.avertissement)) << k.nom;
    EXPECT_TRUE(b.c.messages.Contient(cp("ID fiche = 1\r"))) << k.nom;
    EXPECT_EQ(b.Attente(), 1) << k.nom;
    EXPECT_EQ(b.c.d.CDSscores.RowCount(), scores) << k.nom;
    EXPECT_EQ(b.Score(2, 1).PARTIEJOUEE, -1) << k.nom;
    EXPECT_EQ(b.Score(1, 1).PARTIEJOUEE, -1) << k.nom;
  }
}

TEST(IntegrationFiches, DoubleNonDecrit) {
  Banc b;
  b.Feuille(1, 4014, 4321);
  const int n = LireFormatFeuille(4014).partieDouble1;
  ASSERT_GT(n, 0);
  typePartie p = LirePartie(b.c.d, ClePartie(1, n));
  ASSERT_EQ(p.GENRE, "D");
  // With both letter fields empty the double has no players described, which is the state the
  // integration must turn down.
  p.LETTREA.clear();
  p.LETTREX.clear();
  EcrirePartie(b.c.d, p, ClePartie(1, n));
  b.Recu("|4321|" + std::to_string(n) + "|5|5|5|||||1|");
  EXPECT_EQ(IntegrerFichesDeParties(b.c.d, b.onglets).ecrites, 0);
  EXPECT_TRUE(b.Averti("Les doubles ne sont pas saisis\rabandon"));
  EXPECT_EQ(b.Attente(), 1);
}

TEST(IntegrationFiches, EnregistrementRefuseDuClasseur) {
  Banc b;
  b.Feuille(1, 4014, 4321);
  // the binder's folder does not exist: the save is refused
  b.c.d.CheminClasseur = (b.c.racine / "absent" / "classeur.zvq").string();
  b.Recu("|4321|1|5|5|5|||||1|");
  EXPECT_EQ(IntegrerFichesDeParties(b.c.d, b.onglets).ecrites, 0);
  EXPECT_EQ(b.Attente(), 1);
  // The stored rows must show 0 as well, or the sheet would count as written though the binder
  // never received its score.
  EXPECT_EQ(BancBluetooth::Cellule(b.Fichier(), 0, "PARTIEENREGISTREE"), "0");
  EXPECT_TRUE(b.Averti("les fiches de parties intégrées restent en attente"));
}

// A front signed by the captains is released first; refused, the sheet stays pending.
TEST(IntegrationFiches, RectoSigneDebloqueOuLaisseEnAttente) {
  for (const bool accepte : {false, true}) {
    Banc b;
    b.Feuille(1, 4014, 4321);
    talvo::test::AjouterSignature(b.c.d, 1, SIGNATURE_CAPITAINE_A_RECTO);
    b.Recu("|4321|1|5|5|5|||||1|");
    // The answer is lined up before the call, because the question is asked while the integration
    // runs.
    b.c.messages.Repondre(accepte ? talvo::MsgButton::Yes : talvo::MsgButton::No);
    EXPECT_EQ(IntegrerFichesDeParties(b.c.d, b.onglets).ecrites, accepte ? 1 : 0);
    EXPECT_TRUE(b.c.messages.Contient(cp("Confirmez-vous vouloir débloquer le recto?")));
    EXPECT_EQ(b.Attente(), accepte ? 0 : 1);
    EXPECT_EQ(b.Score(1, 1).PARTIEJOUEE, accepte ? PARTIE_JOUEE : -1);
    EXPECT_EQ(SignatureExiste(b.c.d, 1, SIGNATURE_CAPITAINE_A_RECTO), !accepte);
  }
}
