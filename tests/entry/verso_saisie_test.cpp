// Cards, reserves and the referee's report of the current sheet: the checks of "   ok" in order,
// what is stored, the renumbering of reserves with their signatures, and the binder read back.
#include <gtest/gtest.h>

#include "core/classeur.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "drawing/canevas.h"
#include "drawing/verso.h"
#include "entry/cartons.h"
#include "entry/rapport.h"
#include "entry/reserves.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

using talvo::cp;
using talvo::MsgButton;
using namespace talvo::test;

namespace {

// A binder with one loaded sheet, both teams filled and a file path set. It derives from Classeur,
// so tests reach d and messages directly and can hold two sheets of different codes side by side.
struct Verso : Classeur {
  int F;
  explicit Verso(int code = 4010, int id = 1) {
    F = FeuilleBuilder(d).Feuille(id, code).Joueurs(0).Joueurs(1).Affecter().Charger().F();
    d.CheminClasseur = (racine.path() / "verso.zvq").string();
  }
  // Text of the latest message, or an empty string when none was shown.
  std::string Dernier() const { return messages.shown.empty() ? "" : messages.shown.back().text; }
  // The content records the code it was signed under, so a signature that is renumbered later can
  // still be recognised. Sheet 0 stands for the current one.
  void Signer(int code, int feuille = 0) {
    const int r = d.CDSsignatures.AppendRow();
    d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t(feuille ? feuille : F)));
    d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t(code)));
    d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value("sig" + std::to_string(code)));
  }
  // Gives "" when no row has this sheet and code, which the tests use to check that a signature is
  // gone.
  std::string Signature(int code, int feuille = 0) {
    const int r = d.CDSsignatures.FindRow(
        {"IDfeuille", "CODE"}, {talvo::Value(int32_t(feuille ? feuille : F)), talvo::Value(int32_t(code))});
    return r < 0 ? "" : std::string(d.CDSsignatures.GetText(r, d.CDSsignatures.FieldIndex("SIGNATURE")));
  }
};

// A card that passes the checks on a 4010 sheet as long as the player line is filled. Type 1 needs
// both a player and a reason.
ChampsCarton Jaune(int joueur, std::string motif = "Attitude") {
  ChampsCarton c;
  c.joueur = joueur;
  c.genre = 1;
  c.motif = std::move(motif);
  return c;
}

}  // namespace

TEST(Cartons, ReasonLengthIsCountedInUtf8Bytes) {
  struct Cas {
    std::string motif;
    bool accepte;
  } cas[] = {
      {std::string(88, 'a'), true}, {std::string(87, 'a') + cp("é"), false}, {std::string(89, 'a'), false}};
  for (const auto& c : cas) {
    Verso v;
    EXPECT_EQ(ValiderCarton(v.d, 0, Jaune(0, c.motif)), c.accepte) << c.motif.size();
    // A card that was never stored reads back with IDCARTON 0.
    EXPECT_EQ(LireCarton(v.d, CleCarton(v.F, 0)).IDCARTON != 0, c.accepte);
    if (!c.accepte) {
      EXPECT_EQ(v.Dernier().rfind(cp("motif trop long.\r"), 0), 0u);
    }
  }
}

TEST(Cartons, ChecksRunInOrder) {
  struct Cas {
    int code;
    ChampsCarton champs;
    const char* message;
  } cas[] = {
      {4010, {0, 1, "  ", "", ""}, "incompatibilité entre type de carton et motif.\r"},
      {4010, {-1, 1, "Attitude", "", ""}, "incompatibilité entre type de carton et joueur.\r"},
      {6501, {0, 1, "Attitude", "0", "1"}, "Erreur sur le n° de la partie.\r"},
      {6501, {0, 1, "Attitude", "1", "6"}, "Erreur sur le n° de la manche.\r"},
      {6501, {-1, 1, "Attitude", "1", "1"}, "incompatibilité entre type de carton et joueur.\r"},
      {4010, {0, 0, "Attitude", "", ""}, "incompatibilité entre type de carton et motif.\r"},
      {4010, {0, 0, "", "", ""}, "incompatibilité entre type de carton et joueur.\r"},
      {6501, {-1, 0, "", "2", ""}, "incompatibilité entre type de carton et n° partie.\r"},
  };
  for (const auto& c : cas) {
    Verso v(c.code);
    EXPECT_FALSE(ValiderCarton(v.d, 3, c.champs)) << c.message;
    EXPECT_EQ(v.Dernier(), cp(c.message));
    // A refusal must leave the slot as it was, here empty.
    EXPECT_FALSE(CartonExiste(v.d, CleCarton(v.F, 3)));
  }
}

TEST(Cartons, GameFieldsOnlyOnLeagueSheets) {
  Verso v(4010);
  EXPECT_FALSE(CartonParPartie(v.d));
  ChampsCarton c = Jaune(1);
  // On a 4010 sheet the game is no part of a card: the value is neither checked nor stored, and
  // the card is accepted with game 0.
  c.partie = "7";
  ASSERT_TRUE(ValiderCarton(v.d, 0, c));
  EXPECT_EQ(LireCarton(v.d, CleCarton(v.F, 0)).NROPARTIE, 0);
  Verso pro(6501);
  EXPECT_TRUE(CartonParPartie(pro.d));
}

TEST(Cartons, ClubIsThatOfTheChosenLinesTeam) {
  Verso v;
  // the same name in both teams
  typeJoueur j = JoueurExemple(v.F, 1, 1);
  // With the same name on both sides, finding the player by name would give the home club twice.
  // Only the chosen line can tell the teams apart.
  j.NOM = "NOMA1";
  j.PRENOM = "Prenom A1";
  FeuilleBuilder(v.d).Sur(v.F).Joueur(1, 1, j).Charger();
  // Lines run through team 0 and then team 1, so the line numbered parEquipe is the first player
  // of the visitors, stored as team 1, player 0.
  const int parEquipe = JoueursParEquipe(4010);
  ASSERT_TRUE(ValiderCarton(v.d, 0, Jaune(0)));
  ASSERT_TRUE(ValiderCarton(v.d, 1, Jaune(parEquipe)));
  const typeCarton a = LireCarton(v.d, CleCarton(v.F, 0)), x = LireCarton(v.d, CleCarton(v.F, 1));
  EXPECT_EQ(a.ASSOCIATION, "CLUB RECEVANT");
  EXPECT_EQ(a.NROEQUIPE, 0);
  EXPECT_EQ(x.ASSOCIATION, "CLUB VISITEUR");
  EXPECT_EQ(x.NROEQUIPE, 1);
  EXPECT_EQ(x.NROJOUEUR, 0);
  EXPECT_EQ(x.IDJOUEUR, CleJoueur(v.F, 1, 0));
}

TEST(Cartons, AnEmptyLineCannotBeChosen) {
  Classeur c;
  // Team 0 gets a single player, which leaves its second line empty.
  FeuilleBuilder(c.d).Feuille(1, 4010).Joueurs(0, 1).Joueurs(1).Charger();
  c.d.CheminClasseur = (c.racine.path() / "v.zvq").string();
  // The two spaces are what separates surname and first name in a filled line, as in "NOMA1
  // Prenom A1"; with both names empty they are all that is left.
  EXPECT_EQ(LignesJoueursCarton(c.d)[1], "  ");
  EXPECT_FALSE(ValiderCarton(c.d, 0, Jaune(1)));
  EXPECT_EQ(c.messages.shown.back().text, cp("incompatibilité entre type de carton et joueur.\r"));
}

TEST(Cartons, NeantDeletesAfterAQuestionAndStoresNothingOnAnEmptyRow) {
  Verso v;
  // Default fields stand for "Néant". On an empty slot there is nothing to delete, so the call
  // succeeds without a question or a new row.
  EXPECT_TRUE(ValiderCarton(v.d, 2, ChampsCarton{}));
  EXPECT_TRUE(v.messages.shown.empty());
  EXPECT_EQ(v.d.CDScartons.RowCount(), 0);
  ASSERT_TRUE(ValiderCarton(v.d, 2, Jaune(0)));
  v.messages.Repondre(MsgButton::No);
  // Answering No returns false and keeps the card, so false does not always mean a wrong field.
  EXPECT_FALSE(ValiderCarton(v.d, 2, ChampsCarton{}));
  EXPECT_EQ(v.Dernier(), cp("Confirmez-vous la suppression de ce carton?.\r"));
  EXPECT_TRUE(CartonExiste(v.d, CleCarton(v.F, 2)));
  v.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(ValiderCarton(v.d, 2, ChampsCarton{}));
  EXPECT_FALSE(CartonExiste(v.d, CleCarton(v.F, 2)));
}

TEST(Cartons, LoadedBackIntoTheEntry) {
  Verso v;
  ChampsCarton c = Jaune(2, "Geste");
  c.genre = 4;
  ASSERT_TRUE(ValiderCarton(v.d, 5, c));
  const ChampsCarton l = ChargerCarton(v.d, 5);
  EXPECT_EQ(l.joueur, 2);
  EXPECT_EQ(l.genre, 4);
  EXPECT_EQ(l.motif, "Geste");
  // An empty slot loads as type 0 and player -1; player 0 would be the first line of team 0.
  EXPECT_EQ(ChargerCarton(v.d, 6).genre, 0);
  EXPECT_EQ(ChargerCarton(v.d, 6).joueur, -1);
}

namespace {

// Entry values that pass the checks. The tests start from these and spoil what they need, so a new
// required field must be given a valid value here.
ChampsReserve Complete() {
  ChampsReserve c;
  c.genre = 1;
  c.depot = 1;
  c.heures = "20";
  c.minutes = "5";
  c.scoreA = "3";
  c.scoreX = "2";
  c.texte = "Filet trop haut";
  c.remarqueA = 1;
  c.remarqueX = 0;
  return c;
}

}  // namespace

TEST(Reserves, ChecksRunInOrder) {
  // Each change spoils one or two fields. Where there are two, the expected message is that of the
  // earlier check: with hour 24 and minute 60 only the hour is reported. Swapping two checks would
  // therefore make a case fail.
  struct Cas {
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*changer)(ChampsReserve&);
    const char* message;
  } cas[] = {
      {[](ChampsReserve& c) { c.genre = -1, c.texte = ""; },
       "vous devez sélectionner Réserve ou Réclamation !\r"},
      {[](ChampsReserve& c) { c.texte = "  ", c.heures = ""; }, "description non saisie.\r"},
      {[](ChampsReserve& c) { c.heures = "", c.minutes = ""; }, "heure non saisie.\r"},
      {[](ChampsReserve& c) { c.minutes = "mn"; }, "minute non saisie.\r"},
      {[](ChampsReserve& c) { c.scoreA = "", c.scoreX = ""; }, "score A non saisi.\r"},
      {[](ChampsReserve& c) { c.scoreX = ""; }, "score X non saisi.\r"},
      {[](ChampsReserve& c) { c.heures = "24", c.minutes = "60"; }, "heure impossible : de 0 à 23.\r"},
      {[](ChampsReserve& c) { c.heures = "-1"; }, "heure impossible : de 0 à 23.\r"},
      {[](ChampsReserve& c) { c.minutes = "60", c.scoreA = "-3"; }, "minute impossible : de 0 à 59.\r"},
      {[](ChampsReserve& c) { c.minutes = "-5"; }, "minute impossible : de 0 à 59.\r"},
      {[](ChampsReserve& c) { c.scoreA = "-3", c.depot = -1; }, "score A négatif.\r"},
      {[](ChampsReserve& c) { c.scoreX = "-1"; }, "score X négatif.\r"},
      {[](ChampsReserve& c) { c.depot = -1, c.remarqueA = -1; }, "Origine du dépot non saisi.\r"},
      {[](ChampsReserve& c) { c.remarqueA = -1, c.remarqueX = -1; }, "Signature capitaineA.\r"},
      {[](ChampsReserve& c) { c.remarqueX = -1; }, "Signature capitaineX.\r"},
  };
  for (const auto& c : cas) {
    // A new binder for each case, so the message and the row count belong to this case alone.
    Verso v;
    SaisieReserve s(v.d, 1);
    ChampsReserve champs = Complete();
    c.changer(champs);
    EXPECT_FALSE(s.Valider(champs)) << c.message;
    EXPECT_EQ(v.Dernier(), cp(c.message));
    EXPECT_EQ(v.d.CDSreserves.RowCount(), 0);
  }
}

TEST(Reserves, RefusalAndSignatureAccepted) {
  Verso v;
  SaisieReserve s(v.d, 2);
  // Signed after the entry was opened, because opening sets earlier signatures aside.
  v.Signer(CodeSignatureReserveX(2));
  ChampsReserve c = Complete();
  // Captain X has no remark but has signed, captain A has a remark and no signature: either one
  // satisfies the check.
  c.remarqueX = -1;
  ASSERT_TRUE(s.Valider(c));
  EXPECT_TRUE(s.Stocke());
  // Reserve 2 of the entry is key 1, since keys count from 0.
  const typeReserve r = LireReserve(v.d, CleReserve(v.F, 1));
  EXPECT_EQ(r.REMARQUE_A, 1);
  EXPECT_EQ(r.REMARQUE_X, -1);
  EXPECT_EQ(r.MINUTE, 5);
  EXPECT_EQ(r.NOTERESERVE, "Filet trop haut");
  // Code 10 belongs to captain X on reserve 2. The signature made during the entry must outlast
  // ok.
  EXPECT_EQ(v.Signature(CodeSignatureReserveX(2)), "sig10");
}

TEST(Reserves, OpeningSetsSignaturesAsideOkDropsThemAbandonPutsThemBack) {
  for (bool ok : {true, false}) {
    Verso v;
    v.Signer(CodeSignatureReserveA(1));
    v.Signer(CodeSignatureReserveX(1));
    // By position: hour 20, minute 5, score 3-2, the note, type 1, origin 0, and -1 twice for two
    // captains without a remark.
    EcrireReserve(v.d, typeReserve{0, 20, 5, 3, 2, "Filet", 1, 0, -1, -1}, CleReserve(v.F, 0));
    {
      SaisieReserve s(v.d, 1);
      EXPECT_EQ(s.Champs().minutes, "05");
      // Captains are numbered 0 for A and 1 for X. Both signatures exist in the table before the
      // opening and neither counts after it.
      EXPECT_FALSE(s.ASigne(0));
      EXPECT_FALSE(s.ASigne(1));
      if (ok) {
        // a reopened reserve must be signed again
        EXPECT_FALSE(s.Valider(s.Champs()));
        EXPECT_EQ(v.Dernier(), cp("Signature capitaineA.\r"));
        v.Signer(CodeSignatureReserveA(1));
        ChampsReserve c = s.Champs();
        // Captain X takes remark 0 in place of signing again, so his old signature is not
        // replaced.
        s.ChoisirRemarque(c, 1, 0);
        EXPECT_TRUE(s.Valider(c));
      } else {
        v.Signer(CodeSignatureReserveA(1));  // a new signature, given up with the entry
        s.Abandonner();
      }
    }
    // After ok this is the new signature of A; after giving up it is the old one. The text is the
    // same in both cases, so the row count below has to tell them apart.
    EXPECT_EQ(v.Signature(CodeSignatureReserveA(1)), "sig7") << ok;
    EXPECT_EQ(v.Signature(CodeSignatureReserveX(1)), ok ? "" : "sig8") << ok;
    // After ok only the new signature of A is left. After giving up the two old ones are back, and
    // a third row would mean that the new one had been kept.
    EXPECT_EQ(v.d.CDSsignatures.RowCount(), ok ? 1 : 2);
  }
}

TEST(Reserves, NeantDeletesTheReserveAndItsSignatures) {
  Verso v;
  v.Signer(CodeSignatureReserveA(1));
  v.Signer(CodeSignatureReserveX(1));
  EcrireReserve(v.d, typeReserve{0, 20, 5, 3, 2, "Filet", 1, 0, -1, -1}, CleReserve(v.F, 0));
  SaisieReserve s(v.d, 1);
  ChampsReserve c = s.Champs();
  // Type 0 is "Néant": the call succeeds, yet Stocke() is false because nothing is held
  // afterwards.
  c.genre = 0;
  EXPECT_TRUE(s.Valider(c));
  EXPECT_FALSE(s.Stocke());
  EXPECT_EQ(v.d.CDSreserves.RowCount(), 0);
  // The signatures set aside at the opening must not return once their reserve is deleted.
  EXPECT_EQ(v.d.CDSsignatures.RowCount(), 0);
}

TEST(Reserves, SaveRenumbersWithSignaturesAndLeavesOtherSheetsAlone) {
  Verso v;
  FeuilleBuilder(v.d).Feuille(2, 4010).Charger();
  // Sheet 2 holds a reserve and a signature under the same slot and code as the first sheet, so a
  // renumbering that forgot the sheet would touch them.
  EcrireReserve(v.d, typeReserve{0, 19, 0, 0, 0, "Autre feuille", 2, 0, 0, 0}, CleReserve(2, 0));
  v.Signer(CodeSignatureReserveA(1), 2);
  // Back to the first sheet, as the save works on the current one.
  FeuilleBuilder(v.d).Sur(v.F);
  // slot 1 emptied, slots 2 and 4 held
  for (int k : {1, 3})
    EcrireReserve(v.d, typeReserve{0, 20, k, 1, 1, "Note " + std::to_string(k), 1, 0, -1, -1},
                  CleReserve(v.F, k));
  v.Signer(CodeSignatureReserveA(1));  // of the dropped slot
  v.Signer(CodeSignatureReserveA(2));
  v.Signer(CodeSignatureReserveX(2));
  v.Signer(CodeSignatureReserveX(4));
  // Reserve n is signed under codes 5 + 2n for A and 6 + 2n for X. Slot 2 moves to 1, so sig9 and
  // sig10 go to codes 7 and 8; slot 4 moves to 2, so sig14 goes to code 10. The sig7 of the empty
  // slot disappears.
  EnregistrerReserves(v.d, ReservesFeuille(v.d));
  EXPECT_EQ(LireReserve(v.d, CleReserve(v.F, 0)).NOTERESERVE, "Note 1");
  EXPECT_EQ(LireReserve(v.d, CleReserve(v.F, 1)).NOTERESERVE, "Note 3");
  EXPECT_EQ(LireReserve(v.d, CleReserve(v.F, 2)).GENRERESERVE, 0);
  EXPECT_EQ(v.Signature(7), "sig9");
  EXPECT_EQ(v.Signature(8), "sig10");
  // Slot 4 had no signature of captain A, so code 9 must end up empty and not keep the sig9 that
  // was moved.
  EXPECT_EQ(v.Signature(9), "");
  EXPECT_EQ(v.Signature(10), "sig14");
  EXPECT_EQ(v.Signature(14), "");
  EXPECT_EQ(LireReserve(v.d, CleReserve(2, 0)).NOTERESERVE, "Autre feuille");
  EXPECT_EQ(v.Signature(7, 2), "sig7");
  // the list's cells of the moved reserve
  const auto cellules = CellulesReserve(v.d, 2, LireReserve(v.d, CleReserve(v.F, 1)));
  EXPECT_EQ(cellules[0], cp("Réserve"));
  // Minute 3 is shown with two figures; it belongs to the reserve that came from slot 4.
  EXPECT_EQ(cellules[2], "03");
  EXPECT_EQ(cellules[7], "X");
}

TEST(Reserves, LimitOfFour) {
  Verso v;
  // Three reserves of type 2 and then one of type 1: the limit applies to both types together.
  for (int k = 0; k < 3; ++k)
    EcrireReserve(v.d, typeReserve{0, 20, 0, 0, 0, "N", 2, 0, 0, 0}, CleReserve(v.F, k));
  EXPECT_FALSE(RefusNombreReserves(v.d));
  EcrireReserve(v.d, typeReserve{0, 20, 0, 0, 0, "N", 1, 0, 0, 0}, CleReserve(v.F, 3));
  EXPECT_TRUE(RefusNombreReserves(v.d));
  EXPECT_EQ(v.Dernier(), cp("Le nombre maximum de réclamations / réserves est atteint\rabandon"));
  // the list of four saved as it is keeps all four
  EnregistrerReserves(v.d, ReservesFeuille(v.d));
  // Saving a full list must not lose the fourth reserve, the one next to the limit.
  EXPECT_EQ(NombreReserves(v.d), 4);
}

TEST(RapportJA, FirstSaveAddsTheBackRow) {
  Verso v;
  EXPECT_EQ(v.d.CDSverso.RowCount(), 0);
  // A sheet without a back row reads as an empty report and not as an error.
  EXPECT_EQ(ChargerRapportJA(v.d), "");
  ASSERT_TRUE(EnregistrerRapportJA(v.d, "Ligne 1\r\nLigne 2\r\n"));
  EXPECT_EQ(v.d.CDSverso.RowCount(), 1);
  // An empty report clears the text and keeps the row. The row is updated, not added a second
  // time.
  ASSERT_TRUE(EnregistrerRapportJA(v.d, ""));
  EXPECT_EQ(v.d.CDSverso.RowCount(), 1);
  EXPECT_EQ(ChargerRapportJA(v.d), "");
}

TEST(VersoSaisi, SurvivesReloadAndIsDrawnOnTheBack) {
  Verso v;
  // One entry of each kind goes through the same calls as the windows' data, so that all three can
  // be followed to the file and to the drawing.
  ASSERT_TRUE(ValiderCarton(v.d, 0, Jaune(0, "Attitude")));
  {
    SaisieReserve s(v.d, 1);
    ASSERT_TRUE(s.Valider(Complete()));
  }
  EnregistrerReserves(v.d, ReservesFeuille(v.d));
  ASSERT_TRUE(EnregistrerRapportJA(v.d, "Rencontre sans incident.\r\n"));

  // From here on the checks use the data read from the file, not that of v.d.
  ClasseurRelu relu(v.racine.path(), v.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(LireCarton(relu.d, CleCarton(v.F, 0)).NOMPRENOM, "NOMA1  Prenom A1");
  EXPECT_EQ(LireReserve(relu.d, CleReserve(v.F, 0)).NOTERESERVE, "Filet trop haut");
  EXPECT_EQ(LireVerso(relu.d, v.F).RAPPORTJA, "Rencontre sans incident.\r\n");

  // The drawing works on the current sheet, so the binder just read needs one loaded first.
  ChargerFeuille(relu.d, v.F);
  // Records the texts drawn, which can then be searched without producing a document.
  talvo::dessin::CanevasEnregistreur c;
  talvo::dessin::DessinerPDFFeuilleVerso(relu.d, c, talvo::dessin::EtatDessin{});
  EXPECT_FALSE(c.TextesContenant("NOMA1  Prenom A1").empty());
  EXPECT_FALSE(c.TextesContenant("Filet trop haut").empty());
  EXPECT_FALSE(c.TextesContenant("Rencontre sans incident.").empty());
}
