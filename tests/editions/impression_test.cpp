/*
 * Prints score sheets to PDF through ImprimerFeuille and checks the pages, the returned counts and
 * the calls made back to the host. The fixture saves a one-sheet binder to disk, loads the sheet
 * again and queues Yes answers for the message boxes, while Hote scripts the copies query and
 * counts the callbacks. A print that must stop is judged by a page count of 0 and by how far the
 * counters and prompts show it had got. The last test checks the tag and mode that composition
 * commands return, with no printing.
 */
#include "editions/impression.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "core/classeur.h"
#include "editions/compo_imprimee.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

// The main window's side of a print; the copies queries are answered through the message service.
struct Hote : HoteImpression {
  // Replies are taken from the front; nullopt stands for a cancelled query. Once the list is empty
  // the query's own default is returned, so a test that queues too few still ends.
  std::deque<std::optional<std::string>> reponses;
  std::vector<std::string> invites;
  int reglages = 0, avant = 0, apres = 0, rouvertures = 0, affichages = 0;
  std::vector<std::pair<int, int>> progression;
  // The handler captures this, so the Hote must stay in place and outlive every query sent through
  // m.
  explicit Hote(RecordingMessageService& m) {
    m.repondreTexte = [this](const QuestionTexte& q) -> std::optional<std::string> {
      invites.push_back(q.invite);
      if (reponses.empty()) return q.defaut;
      auto r = reponses.front();
      reponses.pop_front();
      return r;
    };
  }
  void ReglerImprimante() override { ++reglages; }
  void AvantImpression() override { ++avant; }
  void Progression(int f, int t) override { progression.emplace_back(f, t); }
  void ApresImpression() override { ++apres; }
  // The base class still does its work after the count, so a blank print under test goes through
  // the normal reopening.
  bool RouvrirClasseur(TDATA& d) override {
    ++rouvertures;
    return HoteImpression::RouvrirClasseur(d);
  }
  void AfficherFeuilleActive() override { ++affichages; }
};

// Members are built in declaration order: hote needs c.messages and job needs the four members
// before it, so job stays last.
struct Impressions : ::testing::Test {
  test::Classeur c;
  dessin::EtatDessin etat = dessin::EtatDessinParDefaut();
  test::ImprimantePDF pdf;
  Hote hote{c.messages};
  Impression job{c.d, etat, pdf.sortie, hote};

  // Saving comes before any print because the blank prints save and read the binder file again. A
  // test that needs a blank licence number, an unsaved change or a No must set it after this call,
  // which overwrites all of them.
  void Feuille(int code) {
    test::FeuilleBuilder(c.d).Feuille(1, code).Joueurs(0).Joueurs(1).Charger();
    c.d.FeuilleCourante.NUMEROLICENCEJA = "123";
    c.d.CheminClasseur = (c.racine.path() / "classeur.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(c.d));
    ChargerFeuille(c.d, 1);
    c.messages.answers.assign(10, MsgButton::Yes);
  }
};

}  // namespace

TEST_F(Impressions, PagesOrientationAndTwoSidedByCommand) {
  struct Cas {
    int code;
    GenreImpression g;
    // One entry for each expected page, so its size is also the expected page count.
    std::vector<bool> paysage;
    bool duplex;
    bool noms;
  };
  // The two sides may differ in orientation: 6500 printed on both sides gives a portrait front and
  // a landscape back, {false, true}.
  for (const Cas& k : {Cas{4014, GenreImpression::Recto, {true}, false, true},
                       Cas{6408, GenreImpression::Recto, {false}, false, true},
                       Cas{4014, GenreImpression::Verso, {true}, false, false},
                       Cas{4014, GenreImpression::RectoVerso, {true, true}, true, true},
                       Cas{6500, GenreImpression::RectoVerso, {false, true}, true, true},
                       Cas{4014, GenreImpression::SansScores, {true}, false, true},
                       Cas{8009, GenreImpression::ViergeRecto, {false}, false, false},
                       Cas{4014, GenreImpression::ViergeRectoVerso, {true, true}, true, false}}) {
    Feuille(k.code);
    hote.reponses = {"2"};
    // A printer for each case keeps the pages of one print out of the next count; etat and hote
    // are shared.
    test::ImprimantePDF p;
    Impression j{c.d, etat, p.sortie, hote};
    const ResultatImpression r = ImprimerFeuille(j, k.g);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), k.paysage.size()) << k.code << " " << static_cast<int>(k.g);
    for (size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(test::Paysage(pages[i]), k.paysage[i]) << k.code << " " << i;
    // The 2 copies asked for appear in the result alone: the PDF holds a single set of pages and
    // the printer's own copy count stays 1.
    EXPECT_EQ(r.copies, 2);
    EXPECT_EQ(r.duplex, k.duplex);
    EXPECT_EQ(p.Prochaine()->copyCount(), 1);
    EXPECT_EQ(pages[0].Contient("NOMA1") || pages[0].Contient("NOMA1 Prenom"), k.noms)
        << k.code << " " << static_cast<int>(k.g);
    if (k.paysage.size() == 2) {
      EXPECT_TRUE(pages[1].Contient("MOTIF DES CARTONS"));
    }
    // The cases share etat, so a flag left on would make the next print blank or without scores.
    EXPECT_FALSE(etat.ImpressionVierge);
    EXPECT_FALSE(etat.ImpressionSansScores);
  }
}

TEST_F(Impressions, CopiesQueryAsksAgainAboveItsMaximumAndZeroPrintsNothing) {
  Feuille(4014);
  // "12" is above 9 and "abc" ends the query with 0, so the third reply must stay unused.
  hote.reponses = {"12", "abc", std::nullopt};
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::Verso).pages, 0);
  EXPECT_EQ(hote.invites.size(), 2u);  // "12" asked again, "abc" has no digits: 0
  EXPECT_EQ(hote.invites[0], cp("Nombre d'exemplaires ? (de 0 à 9)"));
  EXPECT_FALSE(std::filesystem::exists(pdf.dossier.filePath("sortie.pdf").toStdString()));

  struct Cas {
    std::optional<std::string> reponse;
    bool premierNombre;
    int attendu;
  };
  // With premierNombre the first number anywhere in the text counts, "x9" giving 9. Without it the
  // whole text must be a number, spaces around it allowed: " 7 " gives 7 but "3 copies" gives 0.
  for (const Cas& k : {Cas{"3 copies", true, 3}, Cas{"3 copies", false, 0}, Cas{std::nullopt, false, 0},
                       Cas{" 7 ", false, 7}, Cas{"x9", true, 9}}) {
    RecordingMessageService m;
    Hote h{m};
    h.reponses = {k.reponse};
    EXPECT_EQ(DemanderExemplaires(m, {13, "", "", 9, k.premierNombre}, 1), k.attendu);
  }
  RecordingMessageService m;
  Hote h{m};
  // -1 and 10 both lie outside 0 to 9 and are asked again; 4 is accepted at the third prompt.
  h.reponses = {"-1", "10", "4"};
  EXPECT_EQ(DemanderExemplaires(m, {16, "", "", 9, false}, 1), 4);
  EXPECT_EQ(h.invites.size(), 3u);
}

TEST_F(Impressions, FrontChecksAskInOrderAndNoStops) {
  Feuille(4014);
  // A number made of one space counts as not filled in and brings up the first question.
  c.d.FeuilleCourante.NUMEROLICENCEJA = " ";
  // Yes passes the first check and No stops at the second, before the copies query.
  c.messages.answers = {MsgButton::Yes, MsgButton::No};
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::Recto).pages, 0);
  ASSERT_EQ(c.messages.shown.size(), 2u);
  EXPECT_NE(c.messages.shown[0].text.find(cp("cartouche JA")), std::string::npos);
  EXPECT_NE(c.messages.shown[1].text.find(cp("saisie des scores")), std::string::npos);
  EXPECT_TRUE(hote.invites.empty());
}

TEST_F(Impressions, WithoutBinderOrOnAPortraitCodeNothingIsPrinted) {
  // The two-sided blank is refused for this portrait code before the binder is read again, hence
  // no reopening.
  Feuille(6408);
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::ViergeRectoVerso).pages, 0);
  EXPECT_TRUE(c.messages.Contient(cp("Le mode recto-verso ne peut pas être utilisé avec cette feuille.")));
  EXPECT_EQ(hote.rouvertures, 0);
  c.d.CheminClasseur.clear();
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::Verso).pages, 0);
  EXPECT_TRUE(c.messages.Contient(cp("Aucune feuille chargée.\rAbandon\r")));
}

TEST_F(Impressions, BlankPrintStopsWhenTheSaveIsRefusedAndKeepsTheData) {
  Feuille(4014);
  c.d.FeuilleCourante.ONGLET = "changé";  // not yet saved
  // Without write permission the save fails, and the print must stop there: reading the file again
  // would lose the unsaved tab title.
  std::filesystem::permissions(c.d.CheminClasseur, std::filesystem::perms::owner_read);
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::ViergeRecto).pages, 0);
  EXPECT_EQ(hote.rouvertures, 0);
  EXPECT_TRUE(hote.invites.empty());
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, "changé");
  EXPECT_FALSE(etat.ImpressionVierge);

  std::filesystem::permissions(c.d.CheminClasseur, std::filesystem::perms::owner_all);
  hote.reponses = {std::nullopt};  // cancelled: saved and read again all the same
  EXPECT_EQ(ImprimerFeuille(job, GenreImpression::ViergeRecto).pages, 0);
  EXPECT_EQ(hote.rouvertures, 1);
  EXPECT_EQ(hote.affichages, 1);  // the refused print drew nothing
}

TEST_F(Impressions, ProgressAndPrinterScale) {
  Feuille(4014);
  hote.reponses = {"1"};
  job.echelle = 50;
  const ResultatImpression r = ImprimerFeuille(job, GenreImpression::RectoVerso);
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(hote.reglages, 1);
  // Pairs of page and total, counted from 1; the calls before and after the print come once for
  // the job, not once for each page.
  EXPECT_EQ(hote.progression, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(hote.avant, 1);
  EXPECT_EQ(hote.apres, 1);
  const auto pages = pdf.Pages();
  ASSERT_EQ(pages.size(), 2u);
  const auto m = pages[1].Phrase("MOTIF DES CARTONS");
  ASSERT_TRUE(m);
  // at half scale every text lies in the top-left quarter of the page
  EXPECT_LT(m->x2, pages[1].largeur / 2 + 1);
  EXPECT_LT(m->y2, pages[1].hauteur / 2 + 1);
}

TEST_F(Impressions, CompositionCommandsGiveTagAndModeAfterTheirChecks) {
  Feuille(4014);
  struct Cas {
    MenuCompo m;
    // Also the number of message boxes expected: a command with no confirmation must show none.
    std::vector<MsgButton> reponses;
    std::optional<int> tag;
    int mode;
  };
  // The tag is the code of the current sheet, 4014, except for the all-matches command, which
  // gives 40.
  for (const Cas& k : {Cas{MenuCompo::MemeFeuille, {}, 4014, COMPO_MEME_FEUILLE},
                       Cas{MenuCompo::Separes, {MsgButton::Yes}, 4014, COMPO_SEPARES},
                       Cas{MenuCompo::Separes, {MsgButton::No}, std::nullopt, 0},
                       Cas{MenuCompo::SeparesA5, {MsgButton::Yes}, 4014, COMPO_A5},
                       Cas{MenuCompo::Vierges, {}, 4014, COMPO_VIERGES},
                       Cas{MenuCompo::ToutesRencontres, {}, 40, COMPO_TOUTES_FEUILLES}}) {
    c.messages.shown.clear();
    c.messages.answers.assign(k.reponses.begin(), k.reponses.end());
    const auto r = CommandeFicheComposition(c.d, k.m);
    EXPECT_EQ(c.messages.shown.size(), k.reponses.size());
    ASSERT_EQ(r.has_value(), k.tag.has_value());
    if (r) {
      EXPECT_EQ(r->tag, *k.tag);
      EXPECT_EQ(r->mode, k.mode);
    }
  }
  c.d.CheminClasseur.clear();
  EXPECT_FALSE(CommandeFicheComposition(c.d, MenuCompo::SansNoms));
  EXPECT_TRUE(c.messages.Contient(cp("Aucune feuille chargée.\rAbandon\r")));
}
