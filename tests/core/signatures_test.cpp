/*
 * Follows the signatures of a sheet from their rows to the dialogs that remove them and to the
 * state computed from them. Signer puts codes on a sheet, the function under test runs, and Codes
 * reads back what is left. Dialogs go to a recording message service, so the answer has to be
 * queued with Repondre before the call that asks the question. In the results, codes 1 to 3 are
 * the front signatures of the JA, captain A and captain X, 4 to 6 the same three on the back, and
 * higher ones belong to reserves.
 */
#include "core/signatures_feuille.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

using namespace talvo;
using namespace talvo::test;

namespace {

// Two sheets exist so that a function acting on the wrong one is noticed; the sheet added last, 5,
// is the current one and the default of the helpers.
class Signatures : public ::testing::Test {
 protected:
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  void SetUp() override {
    b.Feuille(2, 4014);
    b.Feuille(5, 4014);  // current
  }
  void Signer(std::initializer_list<int> codes, int F = 5) {
    for (int code : codes) AjouterSignature(d, F, code);
  }
  // Asks SignatureExiste for each code from 0 to 20, so it works even when a filter hides the
  // table's rows; a code above 20 would go unnoticed.
  std::set<int> Codes(int F = 5) {
    std::set<int> s;
    for (int code = 0; code <= 20; ++code)
      if (SignatureExiste(d, F, code)) s.insert(code);
    return s;
  }
  // n is the reserve's number from 1, while the key counts positions from 0.
  void Reserve(int n, const char* texte, int genre = 1) {
    typeReserve r;
    r.NOTERESERVE = texte;
    r.GENRERESERVE = genre;
    EcrireReserve(d, r, CleReserve(5, n - 1));
  }
};

TEST_F(Signatures, ExistenceEtSuppressionParPaire) {
  Signer({1, 2, 17});
  Signer({2}, 2);
  AjouterSignature(d, 5, 2);  // a doubled row goes as well
  // Existence and removal must both work past a filter that hides the rows.
  ToutCacher(d.CDSsignatures, "CODE");
  EXPECT_EQ(Codes(), (std::set<int>{1, 2, 17}));
  SupprimerSignature(d, 5, 2);
  SupprimerSignature(d, 5, 9);  // absent: nothing
  EXPECT_EQ(Codes(), (std::set<int>{1, 17}));
  EXPECT_EQ(Codes(2), (std::set<int>{2}));
  EXPECT_FALSE(CapitainesOntSigneRecto(d));
  // Captain X alone is enough, since code 2 was removed above; code 5 alone is likewise enough for
  // the back.
  Signer({3});
  EXPECT_TRUE(CapitainesOntSigneRecto(d));
  EXPECT_FALSE(CapitainesOntSigneVerso(d));
  Signer({5});
  EXPECT_TRUE(CapitainesOntSigneVerso(d));
}

TEST_F(Signatures, DialogueDuJA) {
  struct Cas {
    MsgButton reponse;
    bool resultat;
    std::set<int> restent;
  };
  // Yes and No both remove the JA's codes 1 and 4 and leave captain A's 2. They differ in the
  // result: true tells the caller to open the entry form. Cancel removes nothing.
  const Cas cas[] = {
      {MsgButton::Yes, false, {2}}, {MsgButton::No, true, {2}}, {MsgButton::Cancel, false, {1, 2, 4}}};
  for (const Cas& k : cas) {
    d.CDSsignatures.EmptyDataSet();
    Signer({1, 2, 4});
    // Earlier cases also left a message; clearing makes shown[0] the one of this case.
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    EXPECT_EQ(DebloquerSignaturesJA(d), k.resultat);
    EXPECT_EQ(Codes(), k.restent);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const Message& m = c.messages.shown[0];
    EXPECT_EQ(m.text, cp("ATTENTION !\r\rle JA a signé (rectoverso), voulez-vous \r"
                         "1 - détruire la signature et abandonner\r"
                         "2 - détruire la signature et ouvrir la saisie du cartouche JA\r3 - abandonner\r"));
    EXPECT_EQ(m.caption, cp("Déblocage signature "));
    EXPECT_EQ(m.buttons, (std::vector<MsgButton>{MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
    EXPECT_EQ(m.style.buttonCaptions, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(m.kind, MsgKind::Warning);
    EXPECT_EQ(m.style.background, 0xFF0000u);
    EXPECT_EQ(m.style.textColour, 0xFFFFFFu);
    EXPECT_TRUE(m.style.bold && m.style.handCursor && m.style.centred);
  }
  // The text names the side that is signed: with code 4 alone it says verso instead of rectoverso.
  d.CDSsignatures.EmptyDataSet();
  Signer({4});
  EXPECT_NE(MessageDeblocageSignaturesJA(d).text.find(cp("(verso), voulez")), std::string::npos);
}

TEST_F(Signatures, DialogueDUneSignature) {
  struct Cas {
    int code;
    MsgButton reponse;
    bool resultat;
    std::set<int> restent;
  };
  // Removing a front signature takes the same signer's back one with it, code plus 3: 2 removes 5,
  // 3 removes 6 and 1 removes 4. It does not work the other way, so 5 or 6 goes alone. Yes and No
  // remove the same rows, and No returns true for changing the signature.
  const Cas cas[] = {
      {2, MsgButton::Yes, false, {1, 3, 4, 6, 7}},
      {5, MsgButton::No, true, {1, 2, 3, 4, 6, 7}},
      {3, MsgButton::No, true, {1, 2, 4, 5, 7}},
      {1, MsgButton::Yes, false, {2, 3, 5, 6, 7}},
      {4, MsgButton::Cancel, false, {1, 2, 3, 4, 5, 6, 7}},
      {6, MsgButton::Yes, false, {1, 2, 3, 4, 5, 7}},
  };
  for (const Cas& k : cas) {
    d.CDSsignatures.EmptyDataSet();
    Signer({1, 2, 3, 4, 5, 6, 7});
    c.messages.Repondre(k.reponse);
    EXPECT_EQ(DebloquerSignature(d, k.code), k.resultat) << k.code;
    EXPECT_EQ(Codes(), k.restent) << k.code;
  }
  // The messages are not cleared in this loop, so the count proves one dialog per case.
  EXPECT_EQ(c.messages.shown.size(), std::size(cas));
  const size_t avant = c.messages.shown.size();
  EXPECT_FALSE(DebloquerSignature(d, 7));  // not a front or back code: no dialog
  EXPECT_EQ(c.messages.shown.size(), avant);

  // This sentence is expected for front codes alone, because a back code has no counterpart to
  // remove.
  const std::string suite = cp("\r\rSi la signature figure au verso, la même action y sera appliquée\r");
  EXPECT_EQ(
      MessageDeblocageSignature(2).text,
      cp("ATTENTION !\r\rle capitaine A a signé (recto), voulez-vous détruire ou modifier cette signature") +
          suite);
  EXPECT_EQ(
      MessageDeblocageSignature(1).text,
      cp("ATTENTION !\r\rle JA a signé (recto), voulez-vous détruire ou modifier  cette signature") + suite);
  EXPECT_EQ(
      MessageDeblocageSignature(6).text,
      cp("ATTENTION !\r\rle capitaine X a signé (verso), voulez-vous détruire ou modifier  cette signature"));
  const Message m = MessageDeblocageSignature(4);
  EXPECT_EQ(m.caption, cp("Déblocage signature "));
  EXPECT_EQ(m.style.buttonCaptions,
            (std::vector<std::string>{cp("Détruire"), cp("Modifier"), cp("Abandonner")}));
}

TEST_F(Signatures, DeblocageDuRectoEtDuVerso) {
  Signer({1, 2, 3, 4, 5, 6});
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(DebloquerRecto(d));
  EXPECT_EQ(Codes().size(), 6u);
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(DebloquerRecto(d));
  // Unlocking the front drops the captains' codes 2 and 3 but keeps the JA's 1; the back below
  // drops 5 and 6 and keeps 4.
  EXPECT_EQ(Codes(), (std::set<int>{1, 4, 5, 6}));
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(DebloquerVerso(d));
  EXPECT_EQ(Codes(), (std::set<int>{1, 4}));
  ASSERT_EQ(c.messages.shown.size(), 3u);
  EXPECT_EQ(c.messages.shown[2].caption, cp("Déblocage verso "));
  EXPECT_EQ(
      c.messages.shown[2].text,
      cp("ATTENTION !\r\rAu moins un capitaine a signé, vous pouvez débloquer le verso\rmais vous  perdrez "
         "alors la ou les signatures des capitaines du verso.\r\rConfirmez-vous vouloir débloquer le "
         "verso?\r"));
  EXPECT_EQ(c.messages.shown[0].caption, cp("Déblocage recto "));
  EXPECT_TRUE(c.messages.shown[0].style.buttonCaptions.empty());
}

TEST_F(Signatures, EtatEtListeDesManquantes) {
  const std::string recto = "recto Juge Arbitre\rrecto Capitaine A\rrecto Capitaine X\r";
  const std::string verso = "verso Juge Arbitre\rverso Capitaine A\rverso Capitaine X\r";
  struct Cas {
    std::set<int> codes;
    bool ja;
    const char* reserve1;
    int etat;
    std::string liste;
  };
  // State 1 is unsigned, 2 partly signed and 3 complete. Codes 15 to 17 do not count as a start,
  // but 7 does even without a reserve. The JA's codes are required when NOMJA is filled, and codes
  // 7 and 8 when reserve 1 has text other than blanks. The list names what is lacking in state 2
  // and is empty otherwise.
  const Cas cas[] = {
      {{}, true, "reserve", 1, ""},
      {{15, 16, 17}, true, "", 1, ""},
      {{2, 3, 5, 6}, false, "", 3, ""},
      {{2, 3, 5, 6}, false, "   ", 3, ""},
      {{1, 2, 3, 4, 5, 6}, true, "", 3, ""},
      {{7}, true, "", 2, recto + verso},
      {{7}, false, "", 2, "recto Capitaine A\rrecto Capitaine X\rverso Capitaine A\rverso Capitaine X\r"},
      {{7}, true, "reserve", 2, recto + verso + cp("réserve / réclamation 1 Capitaine X\r")},
      {{2, 3, 5, 6},
       false,
       "reserve",
       2,
       cp("réserve / réclamation 1 Capitaine A\rréserve / réclamation 1 Capitaine X\r")},
      {{2, 3, 5, 6, 7, 8}, false, "reserve", 3, ""},
  };
  for (const Cas& k : cas) {
    d.CDSsignatures.EmptyDataSet();
    // Signer takes an initializer list, which a std::set cannot be turned into, hence one call per
    // code.
    for (int code : k.codes) Signer({code});
    d.FeuilleCourante.NOMJA = k.ja ? "ARBITRE" : "";
    Reserve(1, k.reserve1);
    // The old text must be gone afterwards, also in states 1 and 3 where nothing is listed.
    d.SignaturesManquantes = "ancienne liste\r";
    EXPECT_EQ(EtatSignatures(d), k.etat) << k.codes.size() << k.reserve1;
    EXPECT_EQ(d.SignaturesManquantes, k.liste) << k.codes.size() << k.reserve1;
  }
}

TEST_F(Signatures, ReservesQuatreEtListeSansRemiseAZero) {
  // Reserve 4 is signed with codes 13 for captain A and 14 for captain X, as reserve 1 is with 7
  // and 8.
  Reserve(4, "claim", 2);
  Reserve(2, "", 1);
  EXPECT_TRUE(ReserveExiste(d, 4));
  EXPECT_FALSE(ReserveExiste(d, 2));
  // Reserve numbers run from 1 to 4; 0 and 5 give false.
  EXPECT_FALSE(ReserveExiste(d, 0));
  EXPECT_FALSE(ReserveExiste(d, 5));
  Signer({14});
  // This function adds to the list without emptying it, so a caller that wants a fresh list must
  // reset it first, as EtatSignatures does.
  d.SignaturesManquantes = "avant\r";
  EXPECT_FALSE(SignaturesReservesCompletes(d));
  EXPECT_EQ(d.SignaturesManquantes, "avant\r" + cp("réserve / réclamation 4 Capitaine A\r"));
  Signer({13});
  EXPECT_TRUE(SignaturesReservesCompletes(d));
}

TEST(SignaturesImage, RapportAjustement) {
  struct Cas {
    double h, w, ph, pw, rapport;
  };
  // The ratio is the smaller of h/ph and w/pw, so both dimensions fit: 40/80 is 0.5 and 50/200 is
  // 0.25, which gives 0.25. It may also enlarge, as with 100/50 and 100/25, which give 2. A size
  // that is zero, negative or not a number gives 1.
  const Cas cas[] = {
      {40, 50, 80, 200, 0.25}, {40, 50, 80, 0, 1},  {40, 50, 0, 200, 1},   {40, 50, -3, 200, 1},
      {100, 100, 50, 25, 2},   {10, 30, 10, 10, 1}, {40, 50, NAN, 200, 1},
  };
  for (const Cas& k : cas)
    EXPECT_DOUBLE_EQ(RapportAjustement(k.h, k.w, k.ph, k.pw), k.rapport) << k.ph << " " << k.pw;
}

}  // namespace
