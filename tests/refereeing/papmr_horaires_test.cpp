// The times, tables and referees of a multi-match day: the rows of the plan in use, the times and
// tables computed, the checks, the save into the day file, and the two referee changes.
#include "refereeing/papmr_horaires.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

using talvo::cp;
using talvo::LigneHorairePAPMR;

namespace {

// The row keeps its values as text, as typed on screen, so the tour number is converted. Fields
// not set here stay at their defaults.
LigneHorairePAPMR Ligne(int tour, const char* hh = "00", const char* mn = "00", const char* table = "0") {
  LigneHorairePAPMR l;
  l.tour = std::to_string(tour);
  l.hh = hh;
  l.mn = mn;
  l.table = table;
  return l;
}

// Plan 1 of three teams on two sheets of a binder: match 1 team 1 receives team 2 (sheet 1,
// server match 501), match 2 team 3 receives team 1 (sheet 2, 502); four cells on two tours; a
// cell of plan 3 travels in the same tables.
struct JourneeHoraires : ::testing::Test {
  talvo::test::Classeur c;
  // The tables must exist before rows are appended, and the sheets, match order, teams and cells
  // must agree on the ids 11, 12 and 13, because the referee change compares the plan with the
  // binder.
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    c.d.IdPAPMRCourant = 1;
    c.d.CheminClasseur = (c.d.Racine / "journee.zvq").string();
    Feuille(1, 501, 11, 12);
    Feuille(2, 502, 13, 11);
    Ordre(1, 1, 1, 2, 501, 11, 12);
    Ordre(1, 2, 3, 1, 502, 13, 11);
    for (auto [n, id] : {std::pair{1, 11}, {2, 12}, {3, 13}})
      c.d.CDSpapmrEquipes.AppendRow({int32_t{0}, int32_t{1}, int32_t{n}, int32_t{id}});
    Cellule(3, 1, 1, 1, 1);
    // Cells are appended out of order, 2 before 1, so the expected rows come out right only if the
    // listing sorts them.
    for (auto [k, m, p, t] : {std::tuple{2, 1, 2, 1}, {1, 1, 1, 1}, {3, 2, 1, 2}, {4, 2, 2, 2}})
      Cellule(1, k, m, p, t);
    // The last value, 25, is the length of a tour in minutes. The row goes in with id 0 and is
    // then looked up as plan 1.
    c.d.CDSpapmr.AppendRow(
        {int32_t{0}, int32_t{0}, std::string("1 - 2 / 3 - 1"), int32_t{4014}, int32_t{3}, int32_t{25}});
  }
  // The builder makes the sheet with both line-ups. The server ids are then set straight in the
  // table row, because the plan is matched to the sheets through them.
  void Feuille(int F, int rencontre, int equipe1, int equipe2) {
    talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter();
    const int r = c.d.CDSfeuilles.FindRow("IDFEUILLE", int32_t{F});
    c.d.CDSfeuilles.Set(r, "IDrencontre", int32_t{rencontre});
    c.d.CDSfeuilles.Set(r, "IDequipe1", int32_t{equipe1});
    c.d.CDSfeuilles.Set(r, "IDequipe2", int32_t{equipe2});
  }
  // idR is written twice, in the seventh and the last column, so the first team of the match is
  // also the one that receives.
  void Ordre(int plan, int n, int r, int dep, int zuno, int idR, int idD) {
    c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{plan}, int32_t{n}, int32_t{r}, int32_t{dep},
                                 int32_t{zuno}, int32_t{idR}, int32_t{idD}, int32_t{idR}});
  }
  void Cellule(int plan, int k, int m, int p, int tour) {
    c.d.CDSpapmrElem.AppendRow({int32_t{0}, int32_t{plan}, int32_t{k}, int32_t{m}, int32_t{p}, int32_t{0},
                                int32_t{0}, int32_t{tour}, int32_t{0}, int32_t{0}, int32_t{0}});
  }
  // An empty list gives an empty text, so a check that passes can be compared with an expected
  // message of "". Messages pile up, so loops over cases clear the list first.
  std::string DernierMessage() const { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

}  // namespace

TEST_F(JourneeHoraires, LignesDuPlanEnCours) {
  const auto l = talvo::LignesHorairesPAPMR(c.d);
  ASSERT_EQ(l.size(), 4u);  // the cell of plan 3 is not shown
  EXPECT_EQ(l[0].partie, "1");
  EXPECT_EQ(l[1].partie, "2");
  EXPECT_EQ(l[2].tour, "2");
  EXPECT_EQ(l[2].rencontre, "2");
  EXPECT_EQ(l[3].hh, "00");
  EXPECT_TRUE(l[3].figee);
  EXPECT_EQ(talvo::DureeTourPAPMR(c.d), 25);
  // No plan has id 8: the tour length falls back to 30 minutes and there are no rows, rather than
  // an error.
  c.d.IdPAPMRCourant = 8;
  EXPECT_EQ(talvo::DureeTourPAPMR(c.d), 30);
  EXPECT_TRUE(talvo::LignesHorairesPAPMR(c.d).empty());
}

TEST(HorairesPAPMR, HeuresCalculeesParTour) {
  struct Cas {
    std::vector<int> tours;
    // Index of the row whose time was typed in. Rows before it must keep their 09:00, and rows
    // after it are computed from it.
    size_t k;
    const char *hh, *mn;
    int duree;
    std::vector<std::string> attendu;  // "hh:mn" of each row
  };
  // Rows of one tour share a time and each new tour adds the duration: 23:45 plus 30 passes
  // midnight to 00:15, then 00:45. Typed values are padded, "9" and "5" giving 09:05, and 70 more
  // minutes give 10:15. An hour of 24 stays 24:00 on its own row, but the next tour reads 00:30.
  const Cas cas[] = {
      {{1, 1, 2, 2, 3}, 0, "23", "45", 30, {"23:45", "23:45", "00:15", "00:15", "00:45"}},
      {{1, 2, 3}, 1, "14", "0", 30, {"09:00", "14:00", "14:30"}},  // a pause before tour 2
      {{1, 2}, 0, "9", "5", 70, {"09:05", "10:15"}},
      {{1, 2}, 0, "24", "0", 30, {"24:00", "00:30"}},
  };
  for (const Cas& k : cas) {
    std::vector<LigneHorairePAPMR> l;
    for (int t : k.tours) l.push_back(Ligne(t, "09", "00"));
    l[k.k].hh = k.hh;
    l[k.k].mn = k.mn;
    talvo::CalculerHorairesPAPMR(l, k.k, k.duree);
    std::vector<std::string> vu;
    for (const auto& x : l) vu.push_back(x.hh + ":" + x.mn);
    EXPECT_EQ(vu, k.attendu) << k.hh << ":" << k.mn;
  }
}

// Numbering starts again at the typed table on each new tour: with 5 on the first row, three rows
// of tour 1 get 5, 6, 7, tour 2 gets the same and the lone row of tour 3 gets 5. The trailing
// space of "5 " is dropped.
TEST(HorairesPAPMR, TablesNumeroteesParTour) {
  std::vector<LigneHorairePAPMR> l;
  for (int t : {1, 1, 1, 2, 2, 2, 3}) l.push_back(Ligne(t));
  l[0].table = "5 ";
  talvo::CalculerTablesPAPMR(l, 0);
  std::vector<std::string> vu;
  for (const auto& x : l) vu.push_back(x.table);
  EXPECT_EQ(vu, (std::vector<std::string>{"5", "6", "7", "5", "6", "7", "5"}));
}

TEST_F(JourneeHoraires, Verifications) {
  struct Cas {
    std::vector<int> tours;
    const char *hh, *mn, *table;
    std::string message;  // empty: every check passes
  };
  // Tours must start at 1, never go down and rise by one at most, so 1 then 3 is refused, and so
  // is 2 then 1. Hour 24 with minute 59 passes, while 25, an empty hour, minute 60 and an empty
  // table do not. All rows of a case share the same values, so a message naming part 1 shows that
  // the first bad row is the one reported.
  const Cas cas[] = {
      {{1, 1, 2}, "24", "59", "3", ""},
      {{2, 2}, "10", "00", "1", cp("le tour de la première partie doit être 1")},
      {{1, 3}, "10", "00", "1", cp("le tour de la partie 2 n'est pas consécutif à celui de la partie 1")},
      {{1, 2, 1}, "10", "00", "1", "le tour de la partie 3 est plus petit que celui de la partie 2"},
      {{1, 1}, "25", "00", "1", "l'heure de la partie 1 n'est pas conforme "},
      {{1, 1}, "", "00", "1", "l'heure de la partie 1 n'est pas conforme "},
      {{1, 1}, "10", "60", "1", "les minutes de la partie 1 ne sont pas conformes "},
      {{1, 1}, "10", "00", "", cp("le n° de table de la partie 1 n'est pas conforme ")},
  };
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    std::vector<LigneHorairePAPMR> l;
    for (int t : k.tours) l.push_back(Ligne(t, k.hh, k.mn, k.table));
    // The && stops at the first check that fails, so the last message shown belongs to that check.
    const bool ok = talvo::VerifierToursPAPMR(c.d, l) && talvo::VerifierHorairesPAPMR(c.d, l) &&
                    talvo::VerifierTablesPAPMR(c.d, l);
    EXPECT_EQ(ok, k.message.empty()) << k.message;
    EXPECT_EQ(DernierMessage(), k.message);
  }
}

TEST_F(JourneeHoraires, SauvegardeDansLeFichierDuJour) {
  // the day file was opened from another folder than TALVOtemporaire: it is the one rewritten
  const auto fichier = c.d.Racine / "ailleurs" / "samedi.kprm";
  std::filesystem::create_directories(fichier.parent_path());
  // The file is written once before the change so that it exists at this path. FichierPAPMRCourant
  // then points the save at it.
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, fichier));
  c.d.FichierPAPMRCourant = fichier;
  auto l = talvo::LignesHorairesPAPMR(c.d);
  l[0].hh = "09";
  l[0].mn = "30";
  // Tour 1 takes 09:30 and tour 2 takes 09:55, 25 minutes later. The tables below become 4, 5 on
  // each tour.
  talvo::CalculerHorairesPAPMR(l, 0, 25);
  l[0].table = "4";
  talvo::CalculerTablesPAPMR(l, 0);
  // Untidy values on purpose: the name must be read back without its spaces, and the rank "x",
  // which is not a number, as 0.
  l[3].extNom = " DURAND ";
  l[3].arbEquipe = "2";
  l[3].arbRang = "x";

  // The tours now read 1, 3, 2, 2, which breaks the rule of consecutive tours. The save runs that
  // check itself, so callers need not do it first.
  l[1].tour = "3";  // refused: nothing written
  EXPECT_FALSE(talvo::SauvegarderHorairesPAPMR(c.d, l));
  l[1].tour = "1";
  ASSERT_TRUE(talvo::SauvegarderHorairesPAPMR(c.d, l));
  EXPECT_EQ(DernierMessage(), cp("Les modifications du plan ont été sauvegardées\r"));

  // Reading into a second, empty set of tables shows what is really in the file. The plan in use
  // is not set here: the load has to select it for the rows to be listed.
  talvo::test::Classeur relu;
  CreerTablesConfiguration(relu.d);
  std::filesystem::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(relu.d, fichier, nom));
  const auto r = talvo::LignesHorairesPAPMR(relu.d);
  ASSERT_EQ(r.size(), 4u);
  std::vector<std::string> vu;
  for (const auto& x : r) vu.push_back(x.hh + ":" + x.mn + " t" + x.table);
  EXPECT_EQ(vu, (std::vector<std::string>{"09:30 t4", "09:30 t5", "09:55 t4", "09:55 t5"}));
  EXPECT_EQ(r[3].extNom, "DURAND");
  EXPECT_EQ(r[3].arbEquipe, "2");
  EXPECT_EQ(r[3].arbRang, "0");
}

TEST_F(JourneeHoraires, CandidatsDistinctsMemeHomonymes) {
  const auto candidats = talvo::CandidatsArbitresPAPMR(c.d);
  // The two sheets carry four line-ups, but team 1 is on both and counts once, hence 3 x 4 = 12.
  // Candidates are sorted by name, then by team.
  ASSERT_EQ(candidats.size(), 12u);  // four players of each of the three teams
  EXPECT_EQ(candidats[0].libelle, "NOMA1 Prenom A1 (Eq1 J1)");
  // the same name in teams 1 and 3 stays two candidates
  EXPECT_EQ(candidats[1].libelle, "NOMA1 Prenom A1 (Eq3 J1)");
  EXPECT_EQ(candidats[1].equipe, 3);
  EXPECT_EQ(candidats.back().libelle, "NOMX4 Prenom X4 (Eq2 J4)");
}

TEST_F(JourneeHoraires, RemplacementDeLArbitre) {
  LigneHorairePAPMR l = talvo::LignesHorairesPAPMR(c.d)[0];
  // The row starts with an external referee, so that choosing a player must also clear the licence
  // and the name.
  l.extLicence = "123";
  l.extNom = "DURAND";

  c.messages.RepondreTexte(std::nullopt);  // cancelled: the row stays as it was
  talvo::RemplacerArbitrePAPMR(c.d, l);
  ASSERT_EQ(c.messages.textesDemandes.size(), 1u);
  const auto& q = c.messages.textesDemandes[0];
  EXPECT_EQ(q.caption, "Remplacement de l'arbitre");
  // The question names both players of the part, then the present referee, then the numbered
  // candidates. The number typed is a position in that list, starting at 1.
  EXPECT_TRUE(
      q.invite.starts_with("Rencontre NOMA1 Prenom A1 contre NOMX1 Prenom X1\r\rarbitre : DURAND\r\r\r"
                           "1 NOMA1 Prenom A1 (Eq1 J1)\r2 NOMA1 Prenom A1 (Eq3 J1)\r"))
      << q.invite;
  EXPECT_TRUE(q.invite.ends_with("\r\r" + cp("Votre choix (1 à 12)")));
  EXPECT_EQ(l.extNom, "DURAND");
  EXPECT_EQ(l.arbEquipe, "0");

  // Candidate 2 is player 1 of team 3, so the row gets team "3" and rank "1". A row holds either a
  // player or an external referee, hence the emptied fields.
  c.messages.RepondreTexte("2");
  talvo::RemplacerArbitrePAPMR(c.d, l);
  EXPECT_EQ(l.arbEquipe, "3");
  EXPECT_EQ(l.arbRang, "1");
  EXPECT_EQ(l.extLicence, "");
  EXPECT_EQ(l.extNom, "");

  c.messages.RepondreTexte("0");  // no referee
  talvo::RemplacerArbitrePAPMR(c.d, l);
  EXPECT_EQ(l.arbEquipe, "0");
  EXPECT_EQ(l.arbRang, "0");
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(JourneeHoraires, RemplacementRefuse) {
  struct Cas {
    std::function<void(TDATA&)> changer;
    std::string message;
  };
  // each case adds its change to the ones before
  const std::string chemin = c.d.CheminClasseur;
  // The three refusals build on each other: no binder path, then a path with a wrong team id, then
  // that same wrong id with the line-ups emptied as well.
  const Cas cas[] = {
      {[](TDATA& d) { d.CheminClasseur.clear(); }, cp("Aucun classeur chargé.\rAbandon\r")},
      {[&](TDATA& d) {
         d.CheminClasseur = chemin;
         // This changes the second sheet while the row being edited belongs to match 1, so the
         // comparison covers the other matches of the plan too.
         d.CDSfeuilles.Set(1, "IDequipe2", int32_t{99});
       },
       cp("Le PAPMR ne correspond pas à ce classeur.\rAbandon\r")},
      // a line-up not entered wins over a missing sheet
      {[](TDATA& d) { d.CDSjoueurEquipe.EmptyDataSet(); },
       cp("Il y a au moins une équipe qui n'est pas saisie.\rAbandon\r")},
  };
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    c.messages.textesDemandes.clear();
    k.changer(c.d);
    LigneHorairePAPMR l = talvo::LignesHorairesPAPMR(c.d)[0];
    l.arbEquipe = "2";
    talvo::RemplacerArbitrePAPMR(c.d, l);
    EXPECT_EQ(DernierMessage(), k.message);
    // A refusal comes before the question is asked, and the row keeps the referee it had.
    EXPECT_TRUE(c.messages.textesDemandes.empty());
    EXPECT_EQ(l.arbEquipe, "2");
  }
}

// A sheet whose two teams were swapped ("Inverser les 2 équipes" swaps their ids with them) is still
// the plan's sheet.
TEST_F(JourneeHoraires, RemplacementSurUneFeuilleAuxEquipesInversees) {
  talvo::Table& f = c.d.CDSfeuilles;
  // Only the ids change sides. The plan still has 11 receiving 12 for match 501 while the sheet
  // now says 12 and 11, so the pair has to match in either order.
  for (int r = 0; r < f.RowCount(); ++r) {
    const talvo::Value e1 = f.Get(r, "IDequipe1");
    f.Set(r, "IDequipe1", f.Get(r, "IDequipe2"));
    f.Set(r, "IDequipe2", e1);
  }
  c.messages.RepondreTexte("0");
  LigneHorairePAPMR l = talvo::LignesHorairesPAPMR(c.d)[0];
  talvo::RemplacerArbitrePAPMR(c.d, l);
  EXPECT_TRUE(c.messages.shown.empty()) << DernierMessage();
  EXPECT_EQ(l.arbEquipe, "0");
}

TEST_F(JourneeHoraires, ArbitreExterne) {
  c.d.CDSarbitresJA.AppendRow({int32_t{0}, std::string("L08"), std::string("812345"), std::string("Martin"),
                               std::string("jean-paul marc")});
  // The id is read back from the table because the row was appended with 0.
  const int id = talvo::EntierDe(c.d.CDSarbitresJA.Get(0, "ID_ARB_JA"));
  LigneHorairePAPMR l;
  l.arbEquipe = "2";
  l.arbRang = "3";
  // Id 0 means that no referee was picked and leaves the row alone. An unknown id, tried at the
  // end, empties the external fields instead.
  talvo::ChoisirArbitreExternePAPMR(c.d, l, 0);  // nothing chosen
  EXPECT_EQ(l.arbEquipe, "2");
  // Picking an external referee resets the player's team and rank to "0". The surname is put in
  // capitals and each word of the first name is capitalised.
  talvo::ChoisirArbitreExternePAPMR(c.d, l, id);
  EXPECT_EQ(l.arbEquipe, "0");
  EXPECT_EQ(l.arbRang, "0");
  EXPECT_EQ(l.extLicence, "812345");
  EXPECT_EQ(l.extNom, "MARTIN");
  EXPECT_EQ(l.extPrenom, CapitaliserMots("jean-paul marc"));
  talvo::ChoisirArbitreExternePAPMR(c.d, l, id + 50);  // gone from the base
  EXPECT_EQ(l.extNom, "");
  EXPECT_EQ(l.extLicence, "");
}
