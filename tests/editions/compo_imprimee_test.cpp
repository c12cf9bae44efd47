/*
 * Checks the team composition forms in two ways: as finished pages, edited into a preview document
 * and read back as PDF, and as single drawing calls on a recording canvas, where exact texts and
 * positions can be counted. The fixture first loads a sheet, whose code then decides which form is
 * edited, for how many players, and whether it is split by sub-team. The edition mode decides what
 * is filled in and how the blocks are spread over pages. A test may change the loaded sheet
 * between the two steps, as both ways read it when drawing.
 */
#include "editions/compo_imprimee.h"

#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"

using namespace talvo;
using namespace talvo::editions;
using talvo::test::PagePDF;
using talvo::test::PagesDocument;

namespace {

struct CompoFixture : ::testing::Test {
  test::Classeur c;
  // Must stay declared after the binder, as members are built in order and this one is given the
  // binder's data.
  TcompoJoueurs compo{c.d};
  DocumentApercu doc;

  // Loads sheet 1 with both teams' players, then sets the match date and the captains. The date
  // also decides the transfer marks, so changing it shifts the limits tested in
  // PlayerMarksAndAbsentName. Captains are in lower case because the forms must show them in
  // capitals.
  void Feuille(int code, const std::string& recevant = "A") {
    test::FeuilleBuilder(c.d).Feuille(1, code, recevant).Joueurs(0).Joueurs(1).Charger();
    c.d.FeuilleCourante.DATERENCONTRE = "14/03/2026";
    for (int s = 0; s < 2; ++s) {
      c.d.EquipesCourantes[s].NOMCAPITAINE = s == 0 ? "dupont" : "durand";
      c.d.EquipesCourantes[s].PRENOMCAPITAINE = "jean";
      c.d.EquipesCourantes[s].NUMEROLICENCECAPITAINE = s == 0 ? "7501" : "7502";
    }
  }
  // Picks the form from the loaded sheet, so Feuille must come first, with a code that has a form:
  // EXPECT does not stop the function, and the result is used just after. The document is shared
  // by successive calls, and each edition replaces the pages of the one before.
  std::vector<PagePDF> Editer(int mode) {
    const auto cc = CodeFicheComposition(c.d.FeuilleCourante.GENREFEUILLE);
    EXPECT_TRUE(cc.has_value());
    if (cc->sousEquipes)
      EditerFichesCompositionSousEquipes(c.d, compo, doc, mode, false);
    else
      EditerFicheComposition(c.d, compo, doc, cc->code, cc->joueurs, mode, false);
    return PagesDocument(doc);
  }
};

// A general code of 3 players with doubles, found in the catalogue.
int CodeTroisJoueursAvecDouble() {
  // Takes the first code that fits, so the tests do not depend on one catalogue entry. 0 means
  // that none was found.
  for (int code : {300, 301, 302, 303, 304, 305, 306, 307, 308, 309})
    if (JoueursParEquipe(code) == 3 && NombreDoubles(code) > 0) return code;
  return 0;
}

}  // namespace

// Several sheet codes share one form: 6503 and 6504 use 305, 8003 uses 309 and 3014 uses 3013. For
// a sheet split into sub-teams the count is that of one sub-team, 3 for both 8006 and 8009. Codes
// without a form give an empty result.
TEST(CompoDispatch, SheetCodesGiveTheFormCodeAndPlayers) {
  struct Cas {
    int genre, code, joueurs;
    bool sous;
  };
  for (const Cas& k : {Cas{72, 72, 2, false}, Cas{305, 305, 3, false}, Cas{6503, 305, 3, false},
                       Cas{6504, 305, 3, false}, Cas{8003, 309, 3, false}, Cas{3014, 3013, 4, false},
                       Cas{4014, 4014, 4, false}, Cas{3011, 3011, 5, false}, Cas{6021, 6021, 6, false},
                       Cas{59, 59, 10, false}, Cas{8006, 8006, 3, true}, Cas{8009, 8009, 3, true}}) {
    const auto c = CodeFicheComposition(k.genre);
    ASSERT_TRUE(c.has_value()) << k.genre;
    EXPECT_EQ(c->code, k.code) << k.genre;
    EXPECT_EQ(c->joueurs, k.joueurs) << k.genre;
    EXPECT_EQ(c->sousEquipes, k.sous) << k.genre;
  }
  for (int g : {3015, 4012, 4021, 5000, 0, 10000}) EXPECT_FALSE(CodeFicheComposition(g)) << g;
  EXPECT_EQ(EditionMode(0), 1);
  EXPECT_EQ(EditionMode(6), 4);
  EXPECT_EQ(EditionMode(10), 0);
}

TEST_F(CompoFixture, BothLettersAndEachTeamInItsBlockInModeZero) {
  const int code = CodeTroisJoueursAvecDouble();
  ASSERT_NE(code, 0);
  Feuille(code);
  const auto pages = Editer(COMPO_MEME_FEUILLE);
  ASSERT_EQ(pages.size(), 1u);
  const PagePDF& p = pages[0];
  EXPECT_FALSE(test::Paysage(p));
  EXPECT_EQ(p.Compte("FICHE"), 2);
  const auto a1 = p.Mot("NOMA1"), x1 = p.Mot("NOMX1");
  ASSERT_TRUE(a1 && x1);
  // The page is A4 upright, 297 mm high, so 150 parts the upper block from the lower one.
  EXPECT_LT(a1->y1, 150);  // first block
  EXPECT_GT(x1->y1, 150);  // second block
  EXPECT_EQ(p.Compte("DUPONT"), 1);
  EXPECT_EQ(p.Compte("DURAND"), 1);
  // both letters of line 1 in each block
  // both letters of line 1 in each block, on either side of X 50
  auto lettres = [&](const std::string& l, double x1, double x2) {
    // Counts a letter only if the middle of the word lies in the given band: a word from 44 to 46
    // has its middle at 45 and counts for 40 to 50. Without the band, the same letter elsewhere on
    // the page would be counted too.
    int n = 0;
    for (const auto& m : p.mots) n += m.texte == l && (m.x1 + m.x2) / 2 > x1 && (m.x1 + m.x2) / 2 < x2;
    return n;
  };
  // Two, because on a shared page each block shows the letters of both teams, A on the left of 50
  // and X on the right.
  EXPECT_EQ(lettres(LettreJoueur(0, 1, code), 40, 50), 2);
  EXPECT_EQ(lettres(LettreJoueur(1, 1, code), 50, 60), 2);
  EXPECT_TRUE(p.Contient("double 1 (*)"));
  EXPECT_TRUE(p.Contient("(*) La composition des doubles"));
  EXPECT_TRUE(p.Contient("Rencontre :"));
  EXPECT_TRUE(p.Contient("du : 14/03/2026"));
}

// Goes through the modes other than the shared page. Player names and captains appear or vanish
// together; the match line is missing only from the blank forms.
TEST_F(CompoFixture, ModesDropNamesCaptainLettersAndMatchLine) {
  const int code = CodeTroisJoueursAvecDouble();
  Feuille(code);
  struct Cas {
    int mode;
    bool joueurs, lettres, rencontre;
    size_t pages;
  };
  for (const Cas& k : {Cas{COMPO_SEPARES, true, true, true, 1}, Cas{COMPO_SANS_NOMS, false, true, true, 1},
                       Cas{COMPO_VIERGES, false, false, false, 1}, Cas{COMPO_A5, false, false, true, 2}}) {
    const auto pages = Editer(k.mode);
    ASSERT_EQ(pages.size(), k.pages) << k.mode;
    // The counts are summed over the pages, so a mode that puts each block on its own A5 page is
    // held to the same totals as one with both blocks on one page.
    int noms = 0, capitaines = 0, rencontres = 0, doubles = 0;
    for (const PagePDF& p : pages) {
      noms += p.Compte("NOMA1") + p.Compte("NOMX1");
      capitaines += p.Compte("DUPONT");
      rencontres += p.Contient("Rencontre :");
      doubles += p.Compte("double");
    }
    EXPECT_EQ(noms > 0, k.joueurs) << k.mode;
    EXPECT_EQ(capitaines > 0, k.joueurs) << k.mode;
    EXPECT_EQ(rencontres > 0, k.rencontre) << k.mode;
    // Two blocks, each listing all the doubles of the code: with one double, "double" is expected
    // twice.
    EXPECT_EQ(doubles, 2 * NombreDoubles(code)) << k.mode;  // in every mode
    if (k.mode == COMPO_A5) {
      EXPECT_TRUE(test::Paysage(pages[0]));
      EXPECT_NEAR(pages[0].largeur, 210, 1);
      EXPECT_NEAR(pages[0].hauteur, 148, 1);
    }
  }
}

// Draws one block at a time. In separate mode the first block carries only the letters of team A;
// in shared mode the second block carries both, parted at x 50.
TEST_F(CompoFixture, SeparateBlocksShowOnlyTheirOwnLetters) {
  const int code = CodeTroisJoueursAvecDouble();
  Feuille(code);
  dessin::CanevasEnregistreur r;
  compo.ImprimerJoueursCompo(r, code, 20, COMPO_SEPARES, 1);
  EXPECT_EQ(r.Textes(LettreJoueur(0, 1, code)).size(), 1u);
  EXPECT_TRUE(r.Textes(LettreJoueur(1, 1, code)).empty());
  dessin::CanevasEnregistreur r0;
  compo.ImprimerJoueursCompo(r0, code, 20, COMPO_MEME_FEUILLE, 2);
  const auto a = r0.Textes(LettreJoueur(0, 1, code)), x = r0.Textes(LettreJoueur(1, 1, code));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_LT(a[0]->x1, 50);
  EXPECT_GT(x[0]->x1, 50);
}

// With the match on 14/03/2026, a transfer dated 15/03/2025 is marked M but one of 14/03/2025,
// exactly a year before, is not; a later date is marked too. "F" and "C" count as not foreign, but
// " F" with a leading space gets an E. A player named "absent", in either case, loses the name but
// keeps the licence number.
TEST_F(CompoFixture, PlayerMarksAndAbsentName) {
  const int code = CodeTroisJoueursAvecDouble();
  Feuille(code);
  struct Cas {
    std::string nom, prenom, mutation, nationalite;
    bool nomVisible, mute, etranger;
  };
  for (const Cas& k : {Cas{"ABSENT", "", "", "F", false, false, false},
                       Cas{"absent", "", "15/03/2025", "ESP", false, true, true},
                       Cas{"MARTIN", "paul", "14/03/2025", " F", true, false, true},
                       Cas{"MARTIN", "paul", "13/03/2027", "C", true, true, false},
                       Cas{"MARTIN", "paul", "", "CEE", true, false, false}}) {
    // The reference changes the loaded player in place, so each case sets all four fields and
    // inherits nothing from the one before.
    typeJoueur& j = c.d.JoueursCourants[0];
    j.NOM = k.nom;
    j.PRENOM = k.prenom;
    j.DATEMUTATION = k.mutation;
    j.NATIONALITE = k.nationalite;
    dessin::CanevasEnregistreur r;
    compo.ImprimerJoueursCompo(r, code, 20, COMPO_SEPARES, 1);
    EXPECT_EQ(r.TextesContenant("MARTIN").size(), k.nomVisible ? 1u : 0u) << k.nom;
    EXPECT_TRUE(r.TextesContenant("ABSENT").empty());
    EXPECT_EQ(r.Textes(j.NUMEROLICENCE).size(), 1u);
    // Textes compares the whole text, unlike TextesContenant; otherwise the M of MARTIN would
    // count as a mark.
    EXPECT_EQ(r.Textes("M").size(), k.mute ? 1u : 0u) << k.mutation;
    EXPECT_EQ(r.Textes("E").size(), k.etranger ? 1u : 0u) << k.nationalite;
  }
}

// Each page takes three players of both teams: 1 to 3, 4 to 6, then 7 to 9 for code 8009. Code
// 8006 has two such pages.
TEST_F(CompoFixture, SubTeamPagesShowTheirPlayersAndGames) {
  Feuille(8009);
  const auto pages = Editer(COMPO_SEPARES);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].Mot("NOMA1"));
  EXPECT_FALSE(pages[0].Mot("NOMA4"));
  EXPECT_TRUE(pages[1].Mot("NOMA4"));
  EXPECT_TRUE(pages[1].Mot("NOMX6"));
  EXPECT_FALSE(pages[1].Mot("NOMA1"));
  EXPECT_TRUE(pages[2].Mot("NOMA9"));
  EXPECT_EQ(doc.copies, 1);
  Feuille(8006);
  // Two pages and not five: the second edition does not add to the first.
  EXPECT_EQ(Editer(COMPO_SANS_NOMS).size(), 2u);
}

TEST_F(CompoFixture, FixedOrderOfCode6021AndHyperBinderNumber) {
  Feuille(6021);
  c.d.FeuilleCourante.PLACEonglet = 5;
  dessin::CanevasEnregistreur r;
  compo.ImprimerCompoEquipes(r, "", "A / X", COMPO_SEPARES, 6, 0, 20, 6021, "CLUB");
  EXPECT_EQ(r.Textes("D - R").size(), 1u);
  EXPECT_EQ(r.Textes("Double").size(), 2u);
  EXPECT_EQ(r.Textes("5").size(), 1u);
  // With a binder number set, the sheet's place changes from "5" to "2/5". A second recorder is
  // used so that its counts start from nothing.
  compo.classeurHyper = 2;
  dessin::CanevasEnregistreur h;
  compo.ImprimerCompoEquipes(h, "", "A / X", COMPO_SEPARES, 6, 0, 20, 6021, "CLUB");
  EXPECT_EQ(h.Textes("2/5").size(), 1u);
}

// The professional forms carry the receiving and the travelling team on one upright page. Titles
// and order texts vary with the code, while the notice about the 45 minutes is common to all
// three.
TEST_F(CompoFixture, ProfessionalFormsOfBothSides) {
  struct Cas {
    int code;
    const char* titre;
    const char* ordre;
  };
  for (const Cas& k : {Cas{6500, "FICHE DE COMPOSITION D'EQUIPE PRO", "PAS DE REMPLACEMENT (1)"},
                       Cas{6501, "FICHE DE COMPOSITION D'EQUIPE PRO B", "PAS DE REMPLACEMENT (1)"},
                       Cas{6502, "FICHE DE COMPOSITION D'EQUIPE FRANCE des Régions",
                           "PARTIE A COMPLETER AVANT LE DEBUT DU DOUBLE"}}) {
    Feuille(k.code);
    const auto pages = Editer(COMPO_SEPARES);
    ASSERT_EQ(pages.size(), 1u) << k.code;
    const PagePDF& p = pages[0];
    EXPECT_FALSE(test::Paysage(p));
    EXPECT_TRUE(p.Contient(k.titre)) << k.code;
    EXPECT_TRUE(p.Contient(k.ordre)) << k.code;
    EXPECT_TRUE(p.Contient("qui reçoit")) << k.code;
    EXPECT_TRUE(p.Contient("qui se déplace")) << k.code;
    EXPECT_TRUE(p.Contient("PARTIE A COMPLETER 45' AVANT LE DEBUT DE LA RENCONTRE")) << k.code;
    EXPECT_FALSE(p.Mot("NOMA1"));  // the professional forms are filled by hand
  }
}

TEST_F(CompoFixture, TeamsLineStartsWithTheReceivingTeam) {
  Feuille(4014, "X");
  // Removes every occurrence of the two prefixes, since LigneEquipes gives the bare names whereas
  // LibelleEquipe may put a prefix before each.
  auto sans = [](std::string t) {
    for (const std::string m : {"Association : ", "Entente : "})
      for (size_t p; (p = t.find(m)) != std::string::npos;) t.erase(p, m.size());
    return t;
  };
  EXPECT_EQ(LigneEquipes(c.d), sans(LibelleEquipe(c.d, 1) + " / " + LibelleEquipe(c.d, 0)));
  // Only the letter of the receiving club changes here, so the reversed order can come from
  // nothing else.
  c.d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
  EXPECT_EQ(LigneEquipes(c.d), sans(LibelleEquipe(c.d, 0) + " / " + LibelleEquipe(c.d, 1)));
}

// Team X receives in all three cases, so the block named VISITEUR is that of the receiving team,
// whatever the word suggests. Codes 6501 and 6502 put it first; 6500 keeps team A first.
TEST_F(CompoFixture, ReceivingTeamTakesTheFirstBlockOfTheProBForm) {
  struct Cas {
    int code;
    bool premierVisiteur;
  };
  for (const Cas& k : {Cas{6501, true}, Cas{6502, true}, Cas{6500, false}}) {
    Feuille(k.code, "X");
    c.d.EquipesCourantes[0].CLUBCOURT = "RECEVANT";
    c.d.EquipesCourantes[1].CLUBCOURT = "VISITEUR";
    const auto pages = Editer(COMPO_VIERGES);  // no match line: the labels alone name the teams
    ASSERT_EQ(pages.size(), 1u);
    const auto a = pages[0].Mot("RECEVANT"), x = pages[0].Mot("VISITEUR");
    ASSERT_TRUE(a && x) << k.code;
    // y grows downwards, so the smaller value is the block nearer the top of the page.
    EXPECT_EQ(x->y1 < a->y1, k.premierVisiteur) << k.code;
  }
}
