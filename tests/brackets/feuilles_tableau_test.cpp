// The sheets of the games, the coupling of a server sheet, the corrections and labels, the times
// and tables, the game creation and the table file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "brackets/organigramme.h"
#include "brackets/parties_tableau.h"
#include "core/fichiers_annexes.h"
#include "core/requetes.h"
#include "drawing/etat_dessin.h"
#include "drawing/feuille_pdf.h"
#include "platform/atomic_file.h"
#include "support/classeur_relu.h"
#include "support/lecture_pdf.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;

// GoogleTest builds a new fixture object for each test. The exact ids expected below, such as team
// -1 or provisional match -1, hold only if the test starts on a fresh installation, because these
// counters go down and do not restart within one.
struct Feuilles : TableauFixture {};

// Follows one ten-player game from the table's settings to its sheet. Sheet 1 belongs to game 1_2,
// so side 0 holds team 1 and side 1 holds team 2.
TEST_F(Feuilles, ContenuDUneFeuille) {
  Parametrer(1, kDixJoueurs);
  t.p.LIEURENCONTRE = "SALLE";
  t.p.NOMJA = "ARBITRE";
  t.p.SCOREACQUIS = 0;
  Equipes(4, 10);
  Lancer();
  const int F = Feuille("1_2");
  ASSERT_EQ(F, 1);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  EXPECT_EQ(f.ONGLET, "P1 * CLUB 1 1 / CLUB 2 1");
  EXPECT_EQ(f.COULEURonglet, CouleursToursDefaut()[0]);
  EXPECT_EQ(f.LETTRECLUBRECEVANT, "A");
  EXPECT_EQ(f.IDrencontre, -1);  // the shared counter of provisional match ids
  EXPECT_EQ(f.IDequipe1, -1);
  EXPECT_EQ(f.IDequipe2, -2);
  EXPECT_EQ(f.GENREFEUILLE, kDixJoueurs);
  // With SCOREACQUIS at 0 the sheet stores a game number one past its last game, not 0. Code
  // reading this field must expect a value above NombreParties.
  EXPECT_EQ(f.PARTIESCOREACQUIS, NombreParties(kDixJoueurs) + 1);
  EXPECT_EQ(f.LIEURENCONTRE, "SALLE");
  EXPECT_EQ(f.NOMJA, "ARBITRE");
  EXPECT_EQ(f.VORK, 0);
  EXPECT_EQ(f.PLACEonglet, 1);
  typeFeuille f2;
  ASSERT_TRUE(LireFeuille(d, Feuille("3_4"), f2));
  // The counter is shared by the whole table and goes down by one per sheet: the sheet of 1_2 took
  // -1, so the sheet of 3_4 gets -2.
  EXPECT_EQ(f2.IDrencontre, -2);
  const typeEquipe a = LireEquipe(d, CleEquipe(F, 0)), x = LireEquipe(d, CleEquipe(F, 1));
  EXPECT_EQ(a.NOMCLUB, "CLUB 1");
  EXPECT_EQ(a.NUMEROCLUB, NumeroClub(1));
  // The fixture names no captain here; the sheet shows the team's first player.
  EXPECT_EQ(a.NOMCAPITAINE, "NOM1J1");
  EXPECT_EQ(x.LETTRE, "X");
  // Sides and player positions count from 0 in the keys, teams and players from 1 in the licences:
  // side 1, position 9 must hold Licence(2, 10).
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(LireJoueur(d, CleJoueur(F, s, k)).NUMEROLICENCE, Licence(s + 1, k + 1)) << s << k;
  // The players must also be entered in the sheet's games, not just listed: a game whose IDJOUEURA
  // is 0 has no player on side A.
  EXPECT_NE(LirePartie(d, ClePartie(F, 1)).IDJOUEURA, 0);
}

// A team's name longer than the short name's field is shown whole on its sheets: the sheet keeps
// the club name as the table holds it, and its printed page shows it; a name that fits is also its
// short name.
TEST_F(Feuilles, UnNomDeClubLongEstEntierSurLaFeuille) {
  const std::string nom = "ASSOCIATION SPORTIVE DE BEAUVAIS";  // 32 characters, as the table keeps
  Parametrer(1);
  for (int k = 1; k <= 4; ++k) {
    Base(k, 2);
    EquipeSaisie e = Equipe(k, 2);
    // Only team 1 gets the long name, so the same sheet also shows a name that fits, on side 1.
    if (k == 1) e.nomClub = nom;
    t.AjouterEquipe(e);
  }
  Lancer();
  const int F = Feuille("1_2");
  ASSERT_GT(F, 0);
  // LibelleEquipe takes a side and no sheet number, so the sheet has to be loaded as the current
  // one before the labels are read.
  ChargerFeuille(d, F);
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).NOMCLUB, nom);
  // The label puts two spaces between the club and the team number, while the printed page checked
  // below puts one. The two texts are not interchangeable in a search.
  EXPECT_EQ(LibelleEquipe(d, 0), nom + "  1");
  EXPECT_EQ(LibelleEquipe(d, 1), "CLUB 2  1");
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 1)).CLUBCOURT, "CLUB 2");
  const std::filesystem::path pdf = c.racine / "feuille.pdf";
  ASSERT_TRUE(talvo::dessin::CreerPDFFeuille(d, pdf, talvo::dessin::EtatDessinParDefaut()).ok);
  std::string octets;
  ASSERT_TRUE(talvo::LireFichier(pdf, octets).ok);
  const std::vector<PagePDF> pages =
      LirePDF(QByteArray(octets.data(), static_cast<qsizetype>(octets.size())));
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages[0].Contient(nom + " 1"));
}

// The same path from table to sheet, with players taken from the base of players without a
// licence. That base has to be saved, and RechercheLicencies set to 0, before the sheets are
// created.
TEST_F(Feuilles, JoueursSansLicence) {
  Parametrer(1);
  Equipes(4);
  // players of the base of players without a licence
  d.CDSnonLicencies.EmptyDataSet();
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 2; ++j)
      d.CDSnonLicencies.AppendRow(
          {int32_t{10 * k + j}, int32_t{1}, "NL" + Licence(k, j), "Paul", Licence(k, j)});
  ASSERT_TRUE(EnregistrerBaseNonLicencies(d));
  t.RechercheLicencies = 0;
  Lancer();
  const int F = Feuille("1_2");
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  // The sheet remembers which base its players come from: VORK is 1 here and 0 on the sheet filled
  // with licensed players.
  EXPECT_EQ(f.VORK, 1);
  // Side 1, position 1 is the second player of team 2, whose row was added above with k = 2 and j
  // = 2, hence the name built on licence 2002.
  EXPECT_EQ(LireJoueur(d, CleJoueur(F, 1, 1)).NOM, "NL2002");
  // No row in the table of licensed players: the names cannot have come from a club base.
  EXPECT_EQ(d.CDSinscrits.RowCount(), 0);
}

// Licences found in no base: one notice names them all, their lines stay empty.
TEST_F(Feuilles, LicenceInconnue) {
  Parametrer(1);
  Equipes(4);
  // The two unknown licences sit in teams 1 and 3, which play on different sheets. The single
  // notice therefore has to be gathered over all the new sheets, not given sheet by sheet.
  t.grille(1, COL_JOUEUR1 + 1) = "4242";
  t.grille(3, COL_JOUEUR1 + 1) = "4343";
  t.EnregistrerTableau();
  Lancer();
  const std::string avis = cp(
      "Licences introuvables dans les bases des clubs et parmi les joueurs saisis pour le tableau :\r4242, "
      "4343\rLes lignes de ces joueurs restent vides sur les nouvelles feuilles.");
  // Counts exact matches instead of using Contient, which would also pass if the notice were shown
  // once per sheet.
  EXPECT_EQ(std::count_if(c.messages.shown.begin(), c.messages.shown.end(),
                          [&](const talvo::Message& m) { return m.text == avis; }),
            1);
  EXPECT_FALSE(c.messages.Contient(cp("non trouvée")));
  EXPECT_EQ(LireJoueur(d, CleJoueur(Feuille("1_2"), 0, 1)).NOM, "");
  // The known player of the same team keeps his line: an unknown licence empties its own line and
  // no other.
  EXPECT_EQ(LireJoueur(d, CleJoueur(Feuille("1_2"), 0, 0)).NOM, "NOM1J1");
}

// Without any club base, the players typed with their teams reach every sheet of their team with
// their names; the table file stays as it was and the players are kept beside it.
TEST_F(Feuilles, JoueursSaisisSansBaseDeClub) {
  Parametrer(1);
  // Base() is not called for these teams, so the records put in e.fiches are the only source of
  // the players' names.
  for (int k = 1; k <= 4; ++k) {
    EquipeSaisie e = Equipe(k, 2);
    for (int j = 1; j <= 2; ++j) {
      typeJoueur f = JoueurVide();
      f.NOM = "SAISI" + std::to_string(k) + "J" + std::to_string(j);
      f.PRENOM = "Paul";
      f.NUMEROLICENCE = Licence(k, j);
      e.fiches.push_back(f);
    }
    t.AjouterEquipe(e);
  }
  // The players' file has to exist as soon as the teams are added, before any sheet is made.
  ASSERT_TRUE(std::filesystem::exists(t.FichierJoueurs()));
  Lancer();
  EXPECT_FALSE(c.messages.Contient(cp("Licences introuvables")));
  for (const char* code : {"1_2", "3_4"})
    for (int s = 0; s < 2; ++s) {
      const int F = Feuille(code);
      const typeEquipe e = LireEquipe(d, CleEquipe(F, s));
      // Takes the team number out of the sheet's own club name: "CLUB 3" without its first five
      // characters gives "3". The expected names then follow the team on whichever side it plays.
      const std::string k = e.NOMCLUB.substr(5);
      EXPECT_EQ(e.NOMCAPITAINE, "SAISI" + k + "J1") << code;
      EXPECT_EQ(LireJoueur(d, CleJoueur(F, s, 1)).NOM, "SAISI" + k + "J2") << code;
      EXPECT_EQ(LireJoueur(d, CleJoueur(F, s, 1)).PRENOM, "Paul") << code;
    }
  // the table file reads as before: three tables, no more
  Classeur relu;
  // The configuration tables must be created before the load. Reading into a separate Classeur
  // leaves the tables in d alone.
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, t.FichierTableau()));
  EXPECT_EQ(relu.d.CDStableauEquipes.RowCount(), 4);
}

// Couples a sheet received from the server with a game of the table. The command works on the
// current sheet, so the sheet is written, saved and loaded before PreparerCouplage is called.
TEST_F(Feuilles, CouplageDUneFeuilleDuServeur) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  // a server sheet whose receiving team is side X
  const int F = FeuilleDuServeur("X", 777, 51, 52);
  typeEquipe x = LireEquipe(d, CleEquipe(F, 1));
  x.NUMEROLICENCECAPITAINE = "CAPX";
  EcrireEquipe(d, x, CleEquipe(F, 1));
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  Tableau autre(d, porte);  // the main window's command, on a table window with no table loaded
  const std::vector<std::string> codes = autre.PreparerCouplage();
  // A 4-team table has eight entries and all are offered: two games in round 1, two in round 2 and
  // the four final places.
  ASSERT_EQ(codes.size(), 8u);
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, F);
  EXPECT_TRUE(c.messages.Contient("COUPLAGE d'une feuille ZUNO"));
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(autre.CouplerPartie("3_4"));
  EXPECT_EQ(Champ("3_4", "ID_RENCONTRE_ZUNO"), 777);
  // 51, the first team id given to the server sheet, goes to the game's R side although that team
  // plays as X. The receiving role decides the side, not the letter.
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_R_ZUNO"), 51);
  // side X receives: its captain and players go to the game's R team
  const typeFicheEquipeTableau r = LireFicheEquipeTableau(d, Champ("3_4", "ID_EQUIPE_R"));
  EXPECT_EQ(r.CAPITAINE, "CAPX");
  EXPECT_EQ(r.NOM_CLUB, "CLUB VISITEUR");
  EXPECT_EQ(r.JOUEUR[0], JoueurExemple(F, 1, 1).NUMEROLICENCE);
  EXPECT_EQ(autre.FeuilleDeLaPartie(Ligne("3_4")), F);
  // kept in the saved table
  Tableau relu(d, porte);
  // Both Tableau objects work on the same d, and loading replaces its table rows. The captain read
  // next therefore comes from the file, not from what the coupling left in memory.
  ASSERT_TRUE(relu.ChargerTableau(autre.FichierTableau(), true));
  EXPECT_EQ(LireFicheEquipeTableau(d, Champ("3_4", "ID_EQUIPE_R")).CAPITAINE, "CAPX");
  // refusals: a local sheet, a sheet of the table (its provisional id below 0)
  for (int id : {0, -1}) {
    // Cleared on each pass, since the same refusal text from the previous id would satisfy the
    // check.
    c.messages.shown.clear();
    d.FeuilleCourante.IDrencontre = id;
    EXPECT_TRUE(relu.PreparerCouplage().empty()) << id;
    EXPECT_TRUE(c.messages.Contient("Ceci n'est pas une feuille ZUNO\rAbandon")) << id;
  }
}

// A table whose placement is not confirmed has no game to couple: said, nothing offered.
TEST_F(Feuilles, CouplageAvantLePlacementRefuse) {
  Parametrer(1);
  Equipes(4);
  // No placement is confirmed here, so no binder path has been set. It is given by hand before the
  // server sheet is saved.
  d.CheminClasseur = c.racine / "TALVOclasseur" / "coupe.zvq";
  const int F = FeuilleDuServeur("A", 777, 51, 52);
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  // An image of the whole team table, compared after the refusal, catches a change in any column.
  const std::string avant = d.CDStableauEquipes.SaveToImage();
  Tableau autre(d, porte);
  EXPECT_TRUE(autre.PreparerCouplage().empty());
  EXPECT_TRUE(c.messages.Contient(cp("Le placement des équipes de ce tableau n'est pas encore confirmé")));
  EXPECT_FALSE(c.messages.Contient("COUPLAGE d'une feuille ZUNO"));
  EXPECT_EQ(autre.ModeCouplage, 0);
  EXPECT_EQ(d.CDStableauEquipes.SaveToImage(), avant);
}

// Correcting a player once games have been played takes the table back to its first round. The two
// second-round sheets disappear and the teams that had reached those games are taken out.
TEST_F(Feuilles, Corrections) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  // Two sheets from round 1 plus two made by the update for 1_4 and 2_3, once both first games
  // have a result.
  ASSERT_EQ(NombreFeuilles(d), 4);
  // Edited on a copy: t.grille keeps the old player until ValiderCorrections accepts the new grid,
  // so a "No" has nothing to undo.
  GrilleEquipes g = t.grille;
  for (int r = 1; r < g.Lignes(); ++r)
    if (g(r, COL_ID) == "-1") g(r, COL_JOUEUR1 + 1) = Licence(3, 2);
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(t.ValiderCorrections(g));
  EXPECT_EQ(NombreFeuilles(d), 4);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.ValiderCorrections(g));
  EXPECT_EQ(NombreFeuilles(d), 2);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_R"), 0);
  // The remaining sheet of 1_2 must carry the corrected player; keeping the sheet as it was would
  // leave the old licence on it.
  EXPECT_EQ(LireJoueur(d, CleJoueur(Feuille("1_2"), 0, 1)).NUMEROLICENCE, Licence(3, 2));
}

// The labels can be read with no team entered, but not without a table: NRO_TABLEAU at 0 gives no
// value. A line becomes absent in two ways, by team number 0 or by the name "absent".
TEST_F(Feuilles, Libelles) {
  Parametrer(1);
  EXPECT_TRUE(t.Libelles().has_value());
  Equipes(4);
  std::optional<LibellesTableau> l = t.Libelles();
  ASSERT_TRUE(l);
  ASSERT_EQ(l->lignes.size(), 4u);
  l->titre = "Coupe courte";
  l->lignes[1].numeroEquipe = "0";  // counts as absent from now on
  l->lignes[2].nomClub = "absent";
  t.AppliquerLibelles(*l);
  EXPECT_EQ(TexteDe(d.CDStableauParam.Get(0, "TITRE")), "Coupe courte");
  // The ids are taken from the label lines themselves, so the checks do not depend on the order in
  // which the lines list the teams.
  const int id2 = ExtraireEntierSur(l->lignes[1].id, 1, 0), id3 = ExtraireEntierSur(l->lignes[2].id, 1, 0);
  EXPECT_EQ(LireFicheEquipeTableau(d, id2).NUMERO_EQUIPE, 0);
  EXPECT_EQ(EntierDe(d.CDStableauEquipes.Get(d.CDStableauEquipes.FindRow("ID_EQUIPE", Value{id3}), "ABSENT")),
            1);
  t.p.NRO_TABLEAU = 0;
  EXPECT_FALSE(t.Libelles().has_value());
  // Row 0 is the grid's heading and COL_ID ties the row to its team, so neither may be corrected;
  // the captain's cell in a team row may.
  EXPECT_TRUE(CelluleCorrigeable(1, COL_CAPITAINE));
  EXPECT_FALSE(CelluleCorrigeable(1, COL_ID));
  EXPECT_FALSE(CelluleCorrigeable(0, COL_CAPITAINE));
}

// Seventeen teams are completed to 32, which gives five rounds. The grid has one line per
// first-round game and one column per round, and each later column shows half as many cells as the
// one before.
TEST_F(Feuilles, HorairesEtTables) {
  Parametrer(8);
  Equipes(17);
  t.CompleterEquipes();
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  HoraireTables h = t.PreparerHoraireTables();
  ASSERT_EQ(h.tours.size(), 5u);
  ASSERT_EQ(h.lignes.size(), 16u);
  EXPECT_EQ(h.tours[0].hh, "");
  EXPECT_EQ(h.tours[0].mn, "00");
  const int visibles[] = {16, 8, 4, 2, 1};
  for (int k = 0; k < 5; ++k) {
    int n = 0;
    for (const auto& l : h.lignes) n += l[static_cast<size_t>(k)].visible;
    EXPECT_EQ(n, visibles[k]);
  }
  EXPECT_EQ(LigneTableSuivante(h, 3, 4), 1);
  EXPECT_EQ(LigneTableSuivante(h, 1, 16), 1);
  EXPECT_EQ(LigneTableSuivante(h, 1, 3), 4);
  // refusals write nothing
  for (auto& tour : h.tours) tour = {"9", "30"};
  h.tours[2].hh = "25";
  EXPECT_FALSE(t.EnregistrerHoraireTables(h));
  EXPECT_TRUE(c.messages.Contient("l'heure du tour 3 n'est pas conforme "));
  // Hour 24 passes and minute 60 does not, so the message is about the minutes. The accepted
  // limits are checked with 24 and 59 just below.
  h.tours[2] = {"24", "60"};
  EXPECT_FALSE(t.EnregistrerHoraireTables(h));
  EXPECT_TRUE(c.messages.Contient("les minutes du tour 3 ne sont pas conformes "));
  h.tours[2] = {"24", "59"};
  h.lignes[0][1].table = "-3";
  EXPECT_FALSE(t.EnregistrerHoraireTables(h));
  EXPECT_TRUE(c.messages.Contient("la table de la partie 1_4 n'est pas conforme "));
  // Round 1 was valid in all three refused attempts, yet its hour is still 0: every entry is
  // checked before the first one is written.
  EXPECT_EQ(Champ("1_2", "HH"), 0);
  h.lignes[0][1].table = "";
  h.lignes[0][0].table = "7";
  ASSERT_TRUE(t.EnregistrerHoraireTables(h));
  EXPECT_EQ(Champ("1_2", "TABLE"), 7);
  // An empty cell is accepted and stored as table 0, unlike "-3", which is refused.
  EXPECT_EQ(Champ("1_4", "TABLE"), 0);
  // The second number of these codes doubles with each round: 1_2, 1_4, 1_8, 1_16, 1_32. So 1_32
  // is round 5 and has 9:30, while 1_8 is round 3 and has 24:59.
  EXPECT_EQ(Champ("1_32", "HH"), 9);
  EXPECT_EQ(Champ("1_8", "HH"), 24);
  EXPECT_EQ(Champ("1_8", "MN"), 59);
  // a new creation keeps times and tables; the sheets get their game's table
  InitialiserParties(d, 8);
  EXPECT_EQ(Champ("1_2", "TABLE"), 7);
  EXPECT_EQ(Champ("1_8", "MN"), 59);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.ConfirmerPlacement());
  EXPECT_EQ(LirePartie(d, ClePartie(Feuille("1_2"), 3)).TABLE, 7);
  h = t.PreparerHoraireTables();
  h.lignes[0][0].table = "4";
  ASSERT_TRUE(t.EnregistrerHoraireTables(h));
  // Reads the binder back from the disk: once sheets exist, saving a new table number must also
  // update the saved sheet, not just the game's row.
  ClasseurRelu relu(c.racine.path(), d.CheminClasseur);
  EXPECT_EQ(LirePartie(relu.d, ClePartie(Feuille("1_2"), 1)).TABLE, 4);
}

// Kind 9 holds 24 teams in six groups of four. Each group plays two games per round, hence twelve
// lines, and only two rounds can be given a time.
TEST_F(Feuilles, HorairesDesGroupes) {
  Parametrer(9);
  Equipes(4);
  t.CompleterEquipes();
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  HoraireTables h = t.PreparerHoraireTables();
  ASSERT_EQ(h.tours.size(), 2u);
  ASSERT_EQ(h.lignes.size(), 12u);
  h.tours = {{"10", "0"}, {"11", "15"}};
  ASSERT_TRUE(t.EnregistrerHoraireTables(h));
  for (const char* code : {"1_4", "2_3", "21_24", "22_23"}) {
    EXPECT_EQ(Champ(code, "HH"), 11) << code;
    EXPECT_EQ(Champ(code, "MN"), 15) << code;
  }
  EXPECT_EQ(Champ("23_24", "HH"), 10);
  // 24_0 is a final place in a group, not a game, so it belongs to neither timed round and its
  // hour stays 0.
  EXPECT_EQ(Champ("24_0", "HH"), 0);
}

// Creates the entries directly, without validating the teams. Only round 1 gets teams, from their
// places; later games and the final places, coded n_0, start empty with OKV at 0.
TEST_F(Feuilles, CreationDesPartiesDeQuatre) {
  Parametrer(1);
  Equipes(4);
  InitialiserParties(d, 1);
  ASSERT_EQ(d.CDStableauParties.RowCount(), 8);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_R"), -1);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_D"), -2);
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_R"), -3);
  EXPECT_EQ(Champ("3_4", "OKP"), 1);
  // Rounds expected for the six codes below, in the same order: two second-round games, then four
  // final places in round 3.
  const std::vector<int> tours{2, 2, 3, 3, 3, 3};
  int k = 0;
  for (const char* code : {"1_4", "2_3", "1_0", "2_0", "3_0", "4_0"}) {
    EXPECT_EQ(Champ(code, "ID_EQUIPE_R"), 0) << code;
    EXPECT_EQ(Champ(code, "OKV"), 0) << code;
    EXPECT_EQ(Champ(code, "NUMERO_TOUR"), tours[static_cast<size_t>(k++)]) << code;
  }
  Parametrer(3, kQuatreSimples, "huit");
  InitialiserParties(d, 3);
  EXPECT_EQ(Champ("2_3", "ID_PARTIE"), 9);
  EXPECT_EQ(Champ("2_3", "NUMERO_TOUR"), 2);
  // In the 8-team table twelve games come before the final places, so 1_0 has id 13, and its round
  // is 4, one after the last round played.
  EXPECT_EQ(Champ("1_0", "ID_PARTIE"), 13);
  EXPECT_EQ(Champ("1_0", "NUMERO_TOUR"), 4);
}

// A group of four takes eight entries: four games and four final places. Six groups make 48 rows,
// and 5_6, the first entry of the second group, has id 8 + 1 = 9.
TEST_F(Feuilles, CreationDesParties) {
  Parametrer(9);
  Equipes(8);
  t.CompleterEquipes();
  t.EnregistrerTableau();
  InitialiserParties(d, 9);
  ASSERT_EQ(d.CDStableauParties.RowCount(), 48);
  EXPECT_EQ(Champ("5_6", "ID_PARTIE"), 9);
  EXPECT_EQ(Champ("5_6", "NUMERO_TOUR"), 1);
  EXPECT_EQ(Champ("5_6", "ID_EQUIPE_R"), -5);
  EXPECT_EQ(Champ("5_6", "ID_EQUIPE_D"), -6);
  EXPECT_EQ(Champ("5_8", "NUMERO_TOUR"), 2);
  EXPECT_EQ(Champ("5_8", "OKV"), 0);
  EXPECT_EQ(Champ("5_0", "NUMERO_TOUR"), 3);
  EXPECT_EQ(Champ("5_0", "ID_EQUIPE_R"), 0);
  EXPECT_EQ(Champ("5_0", "NUMERO_TABLEAU"), 1);
  // a second creation puts a decided game back, and drops rows that are no entry
  d.CDStableauParties.Set(Ligne("1_2"), "ETAT_PARTIE", Value{2});
  d.CDStableauParties.Set(Ligne("1_2"), "ID_VAINQUEUR", Value{-1});
  d.CDStableauParties.AppendRow({int32_t{99}, int32_t{1}, "99_99"});
  // The entries are rebuilt from the kind of table, so 99_99 goes and the count returns to 48. A
  // decided game loses its state and winner, though times and tables survive such a call.
  InitialiserParties(d, 9);
  EXPECT_EQ(d.CDStableauParties.RowCount(), 48);
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 0);
  EXPECT_EQ(Champ("1_2", "ID_VAINQUEUR"), 0);
  // Several kinds share a constant: 1 and 9 give 1, 4 and 8 give 3. The kind cannot be found back
  // from it.
  for (auto [kind, constante] :
       std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {4, 3}, {7, 7}, {8, 3}, {9, 1}})
    EXPECT_EQ(ConstanteTableau(kind), constante);
}

// Saves a table, reads it into a second Tableau and compares the two, then tries names and files
// that must be refused. Most settings get a distinctive value, so that a field missing from the
// file would show up as a difference.
TEST_F(Feuilles, FichierDuTableauRelu) {
  Parametrer(3);
  t.p.RG_TYPE_TABLEAU = 1;
  t.p.RG_PTS = 1;
  t.p.DATE_CREATION = 46000.25;
  t.p.COULEURT = {1, 2, 3, 4, 5};
  t.p.LIEURENCONTRE = "SALLE";
  t.p.NOMJA = "JUGE";
  t.p.EMAILJA = "juge@exemple.fr";
  t.p.COMPTAGE = 2;
  t.p.IDorganisme = 12;
  t.p.SCOREACQUIS = 1;
  t.p.HEURERENCONTRE = "14H00";
  Equipes(8);
  t.grille(3, COL_NOM_ENTENTE) = "VOISINS";
  t.grille(3, COL_NUMERO_ENTENTE) = "01759999";
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  d.CDStableauParties.Set(Ligne("2_7"), "RESULTAT_R", Value{std::string("3  1")});
  d.CDStableauParties.Set(Ligne("2_7"), "ID_EQUIPE_D_ZUNO", Value{88});
  // The two fields above were set straight in the rows, after the validation, so the table has to
  // be saved again for the file to hold them.
  ASSERT_TRUE(t.EnregistrerTableau());
  const ParametresTableau avant = t.p;
  const GrilleEquipes grille = t.grille;
  // Taken before the load: relu shares d with t, and loading overwrites the rows this image is
  // compared with.
  const std::string parties = d.CDStableauParties.SaveToImage();
  Tableau relu(d, porte);
  ASSERT_TRUE(relu.ChargerTableau(t.FichierTableau(), true));
  EXPECT_EQ(relu.p.NOM_FICHIER_COURT, avant.NOM_FICHIER_COURT);
  EXPECT_EQ(relu.p.RG_TYPE_TABLEAU, 1);
  EXPECT_EQ(relu.p.RG_PTS, 1);
  EXPECT_DOUBLE_EQ(relu.p.DATE_CREATION, 46000.25);
  EXPECT_EQ(relu.p.COULEURT, avant.COULEURT);
  EXPECT_EQ(relu.p.LIEURENCONTRE, "SALLE");
  EXPECT_EQ(relu.p.EMAILJA, "juge@exemple.fr");
  EXPECT_EQ(relu.p.COMPTAGE, 2);
  EXPECT_EQ(relu.p.IDorganisme, 12);
  EXPECT_EQ(relu.p.SCOREACQUIS, 1);
  EXPECT_EQ(relu.p.HEURERENCONTRE, "14H00");
  EXPECT_EQ(relu.p.SAISIE_EQUIPES_OK, 1);
  EXPECT_EQ(relu.p.NB_EQUIPES, 8);
  EXPECT_EQ(relu.p.NB_JOUEURS_EQUIPE, avant.NB_JOUEURS_EQUIPE);
  EXPECT_EQ(relu.p.TITRE, avant.TITRE);
  EXPECT_EQ(relu.grille.lignes, grille.lignes);
  EXPECT_EQ(d.CDStableauParties.SaveToImage(), parties);
  EXPECT_EQ(relu.panneaux.size(), 8u);
  // The page follows the steps done: team entry validated but placement still open gives page 2.
  // With SAISIE_EQUIPES_OK back at 0 it is page 1.
  EXPECT_EQ(relu.PageDuTableau(), 2);
  relu.p.SAISIE_EQUIPES_OK = 0;
  EXPECT_EQ(relu.PageDuTableau(), 1);
  std::filesystem::create_directories(c.racine / "TALVOtableaux" / "copies");
  std::ofstream(c.racine / "TALVOtableaux" / "copies" / "ancien.ktab") << "x";
  // The list gives names without extension and does not go down into subfolders: "ancien" in
  // "copies" must not appear.
  EXPECT_EQ(ListeTableaux(d), (std::vector<std::string>{"coupe"}));
  // a name that would lead out of the folder writes nothing
  relu.p.NOM_FICHIER_COURT = "../evasion";
  EXPECT_FALSE(relu.EnregistrerTableau());
  // "2026" contains no path and is refused as well.
  relu.p.NOM_FICHIER_COURT = "2026";
  EXPECT_FALSE(relu.EnregistrerTableau());
  EXPECT_FALSE(std::filesystem::exists(c.racine / "evasion.ktab"));
  // a table file whose tables have other columns
  std::string octets;
  ASSERT_TRUE(talvo::LireFichier(t.FichierTableau(), octets).ok);
  // The new column name has the same 20 characters as the old one, so no length or offset in the
  // file changes and the name is the only difference the load can object to.
  octets.replace(octets.find("PLACEMENT_EQUIPES_OK"), 20, "PLACEMENT_EQUIPES_XX");
  ASSERT_TRUE(talvo::EcrireFichierAtomique(c.racine / "TALVOtableaux" / "autre.ktab", octets).ok);
  EXPECT_FALSE(relu.ChargerTableau(c.racine / "TALVOtableaux" / "autre.ktab", true));
  // After the refusal the tables have their usual columns back and no rows. Neither the foreign
  // columns nor the table loaded before may remain.
  EXPECT_GE(d.CDStableauParam.FieldIndex("PLACEMENT_EQUIPES_OK"), 0);
  EXPECT_EQ(d.CDStableauParties.RowCount(), 0);
  // a file that is not a table
  std::ofstream(c.racine / "TALVOtableaux" / "abime.ktab") << "pas un tableau";
  EXPECT_FALSE(relu.ChargerTableau(c.racine / "TALVOtableaux" / "abime.ktab", true));
  EXPECT_TRUE(c.messages.Contient(cp("Impossible de charger le fichier correspondant.\rAbandon")));
}

// Feeds the update with damaged rows: none of them may produce a sheet, and the sound games must
// still go on to their next round.
TEST_F(Feuilles, TableauAbimeNeDonnePasDeuxFeuilles) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  // two rows of one game, a foreign code and an unknown kind
  d.CDStableauParties.AppendRow({int32_t{1}, int32_t{1}, "1_2", int32_t{-1}, int32_t{-2}, int32_t{0},
                                 int32_t{0}, int32_t{0}, int32_t{1}, int32_t{1}, int32_t{1}});
  d.CDStableauParties.AppendRow({int32_t{9}, int32_t{1}, "77_78", int32_t{-3}, int32_t{-4}, int32_t{0},
                                 int32_t{0}, int32_t{0}, int32_t{1}, int32_t{1}, int32_t{1}});
  // a coupled game naming the teams of another game, and a game of no teams
  d.CDStableauParties.AppendRow({int32_t{10}, int32_t{1}, "5_6", int32_t{-1}, int32_t{-2}, int32_t{0},
                                 int32_t{0}, int32_t{0}, int32_t{1}, int32_t{1}, int32_t{1}, "", "",
                                 int32_t{0}, int32_t{0}, int32_t{0}, int32_t{555}});
  d.CDStableauParties.AppendRow({int32_t{11}, int32_t{1}, "6_7", int32_t{0}, int32_t{0}, int32_t{0},
                                 int32_t{0}, int32_t{0}, int32_t{1}, int32_t{1}, int32_t{1}});
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(NombreFeuilles(d), 2);
  // A kind that does not exist neither adds a sheet nor removes the two already there. The real
  // kind is put back before the games are played.
  t.p.NRO_TABLEAU = 42;
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(NombreFeuilles(d), 2);
  t.p.NRO_TABLEAU = 1;
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  // The damaged rows are still in the table, yet the two results open 1_4 and 2_3 as usual: two
  // sheets plus two.
  EXPECT_EQ(NombreFeuilles(d), 4);
}

}  // namespace
