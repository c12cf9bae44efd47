// The team list, the seeding, the placement panels and the ways back.
#include <gtest/gtest.h>

#include <map>

#include "brackets/parties_tableau.h"
#include "support/classeur_relu.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;

struct ListeEquipes : TableauFixture {};

// The table's file read back on its own: its steps, its games and the place of each team id.
struct TableauLu {
  talvo::RecordingMessageService messages;
  TDATA d;
  bool lu = false;
  TableauLu(const std::filesystem::path& racine, const std::filesystem::path& fichier) : d(racine, messages) {
    CreerTablesConfiguration(d);
    lu = ChargerTablesDuTableau(d, fichier);
  }
  int Etape(const char* champ) { return EntierDe(d.CDStableauParam.Get(0, champ)); }
  std::map<int, int> Places() {
    std::map<int, int> m;
    for (int r = 0; r < d.CDStableauEquipes.RowCount(); ++r)
      m[EntierDe(d.CDStableauEquipes.Get(r, "ID_EQUIPE"))] = EntierDe(d.CDStableauEquipes.Get(r, "PLACE"));
    return m;
  }
};

// Places typed in the grid's rows of teams "CLUB 1", "CLUB 2" ..., as the organiser does (each cell
// saves the table).
void Placer(Tableau& t, const std::vector<std::string>& places) {
  for (size_t k = 0; k < places.size(); ++k)
    for (int r = 1; r < t.grille.Lignes(); ++r)
      if (t.grille(r, COL_NOM_CLUB) == "CLUB " + std::to_string(k + 1)) t.grille(r, COL_PLACE) = places[k];
  t.EnregistrerTableau();
}

// The places of teams 1 to 4 of a 4-team table, refused (with what the warning names) or taken.
struct CasPlaces {
  std::vector<std::string> places;
  const char* fautes;  // nullptr: the places are right
};
const CasPlaces kCasPlaces[] = {
    {{"0", "", "0", " "}, "sans place : CLUB 1 1, CLUB 2 1, CLUB 3 1, CLUB 4 1\rplaces libres : 1 à 4\r"},
    {{"1", "2", "2", "4"}, "place 2 en double : CLUB 2 1, CLUB 3 1\rplace libre : 3\r"},
    {{"2", "3", "4", "5"}, "place 5 hors du tableau : CLUB 4 1\rplace libre : 1\r"},
    {{"1", "2", "3", "9"}, "place 9 hors du tableau : CLUB 4 1\rplace libre : 4\r"},
    {{"-1", "2", "3", "0"},
     "sans place : CLUB 4 1\rplace -1 hors du tableau : CLUB 1 1\rplaces libres : 1, 4\r"},
    {{"4", "3", "2", "1"}, nullptr},
};

std::string RefusDesPlaces(int n, const std::string& fautes, bool saisie) {
  return cp("Les places des équipes dans le tableau doivent aller de 1 à ") + std::to_string(n) +
         ", une fois chacune.\r\r" + cp(fautes) + "\r" +
         cp(saisie ? "Saisissez les places dans la colonne Place de la grille\rou choisissez le classement "
                     "automatique par points."
                   : "Revenez à la saisie des équipes pour les corriger.") +
         "\rAbandon";
}

TEST_F(ListeEquipes, IdsEtEquipesAbsentes) {
  Parametrer(3);
  EXPECT_EQ(Equipes(5), (std::vector<int>{-1, -2, -3, -4, -5}));
  t.CompleterEquipes();
  ASSERT_EQ(t.grille.Lignes(), 9);
  for (int r = 6; r <= 8; ++r) {
    EXPECT_EQ(t.grille(r, COL_NOM_CLUB), "absent");
    EXPECT_EQ(t.grille(r, COL_ID), std::to_string(-r));
  }
  EXPECT_EQ(t.grille(6, COL_PLACE), "8");
  EXPECT_EQ(t.grille(7, COL_PLACE), "7");
  EXPECT_EQ(t.grille(8, COL_PLACE), "6");
  // saved: an absent team has team number 0 and ABSENT 1
  const int r = d.CDStableauEquipes.FindRow("ID_EQUIPE", talvo::Value{-6});
  EXPECT_EQ(talvo::EntierDe(d.CDStableauEquipes.Get(r, "ABSENT")), 1);
  EXPECT_EQ(talvo::EntierDe(d.CDStableauEquipes.Get(r, "NUMERO_EQUIPE")), 0);
  // full: adding does nothing, completing is refused
  EXPECT_EQ(t.AjouterEquipe(Equipe(9, 2)), 0);
  t.CompleterEquipes();
  EXPECT_TRUE(c.messages.Contient(cp("Votre tableau est complet\rAbandon")));
  // the ids keep going down on the installation
  Parametrer(1, kQuatreSimples, "autre");
  EXPECT_EQ(t.AjouterEquipe(Equipe(1, 2)), -9);
}

TEST_F(ListeEquipes, RefusDeLaSaisie) {
  Parametrer(1);
  Equipes(2);
  EXPECT_FALSE(t.ValiderSaisieEquipes());
  EXPECT_TRUE(
      c.messages.Contient(cp("Veuillez compléter votre tableau avec des équipes absentes si nécessaire")));
  EXPECT_FALSE(t.ChoisirOrdre(1));
  EXPECT_EQ(t.RGordre, 0);
  // same club number and team number: a duplicate; two non-licensed teams of other names are not
  EquipeSaisie e = Equipe(1, 2);
  t.AjouterEquipe(e);
  t.CompleterEquipes();
  EXPECT_TRUE(c.messages.Contient(cp("Au moins une équipe est en double\rabandon")));
  EXPECT_EQ(t.p.NB_EQUIPES, 3);
  t.grille(3, COL_NUMERO_CLUB) = t.grille(2, COL_NUMERO_CLUB) = "99999999";
  t.grille(3, COL_NOM_CLUB) = "AMIS";
  t.CompleterEquipes();
  EXPECT_EQ(t.p.NB_EQUIPES, 4);
  EXPECT_TRUE(t.ValiderSaisieEquipes());
  Parametrer(5, kQuatreSimples, "seize");
  Equipes(4);
  EXPECT_FALSE(t.ValiderSaisieEquipes());
  EXPECT_TRUE(
      c.messages.Contient(cp("Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon")));
}

// "Validation" takes only places 1 to N once each: a refusal names the teams and places at fault,
// and neither the table's file nor a binder is written.
TEST_F(ListeEquipes, LaValidationRefuseDesPlacesQuiNeSontPasUnAN) {
  Parametrer(1);
  Equipes(4);
  const std::filesystem::path fichier = t.FichierTableau();
  for (const CasPlaces& k : kCasPlaces) {
    Placer(t, k.places);
    const std::string avant = Octets(fichier);
    c.messages.shown.clear();
    const bool valide = t.ValiderSaisieEquipes();
    EXPECT_FALSE(std::filesystem::exists(t.FichierClasseur())) << k.places[0];
    if (!k.fautes) {
      ASSERT_TRUE(valide);
      EXPECT_TRUE(c.messages.shown.empty());
      break;
    }
    EXPECT_FALSE(valide) << k.fautes;
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.fautes;
    EXPECT_EQ(c.messages.shown[0].text, RefusDesPlaces(4, k.fautes, true));
    EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
    EXPECT_TRUE(Octets(fichier) == avant) << k.fautes;
    TableauLu lu(c.racine.path(), fichier);
    ASSERT_TRUE(lu.lu);
    EXPECT_EQ(lu.Etape("SAISIE_EQUIPES_OK"), 0);
    EXPECT_EQ(lu.d.CDStableauParties.RowCount(), 0);
    EXPECT_EQ(t.p.SAISIE_EQUIPES_OK, 0);
    EXPECT_TRUE(t.panneaux.empty());
  }
  // the right places: the first round drawn between them
  EXPECT_EQ(t.p.SAISIE_EQUIPES_OK, 1);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_R"), -4);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_D"), -3);
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_R"), -2);
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_D"), -1);
}

// A table validated before its places were checked (its file says so) is not locked with them: the
// refusal comes before the question, and the file, the games and the binder stay as they were.
TEST_F(ListeEquipes, LaConfirmationRefuseDesPlacesQuiNeSontPasUnAN) {
  Parametrer(1);
  Equipes(4);
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  const std::filesystem::path fichier = t.FichierTableau();
  for (const CasPlaces& k : kCasPlaces) {
    Placer(t, k.places);  // as an earlier version left it
    ASSERT_TRUE(t.ChargerTableau(fichier, false));
    ASSERT_EQ(t.p.SAISIE_EQUIPES_OK, 1);
    const std::string avant = Octets(fichier);
    c.messages.shown.clear();
    const bool confirme = t.ConfirmerPlacement();
    if (!k.fautes) {
      ASSERT_TRUE(confirme);
      break;
    }
    EXPECT_FALSE(confirme) << k.fautes;
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.fautes;  // nothing asked
    EXPECT_EQ(c.messages.shown[0].text, RefusDesPlaces(4, k.fautes, false));
    EXPECT_TRUE(Octets(fichier) == avant) << k.fautes;
    TableauLu lu(c.racine.path(), fichier);
    ASSERT_TRUE(lu.lu);
    EXPECT_EQ(lu.Etape("PLACEMENT_EQUIPES_OK"), 0);
    EXPECT_EQ(lu.Etape("PARTIES_INITIALISEES_OK"), 0);
    EXPECT_EQ(t.p.PLACEMENT_EQUIPES_OK, 0);
    EXPECT_FALSE(std::filesystem::exists(t.FichierClasseur())) << k.fautes;
    EXPECT_TRUE(d.CheminClasseur.empty());
  }
  // confirmed: one sheet per game of round 1, between the teams of their places
  EXPECT_EQ(t.p.PLACEMENT_EQUIPES_OK, 1);
  ClasseurRelu classeur(c.racine.path(), t.FichierClasseur());
  ASSERT_TRUE(classeur.lu);
  EXPECT_EQ(NombreFeuilles(classeur.d), 2);
  TableauLu lu(c.racine.path(), fichier);
  EXPECT_EQ(lu.Places(), (std::map<int, int>{{-1, 4}, {-2, 3}, {-3, 2}, {-4, 1}}));
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_R"), -4);
}

// Places of a larger table, an absent team named by its id; and a team added after a removal
// takes the place left free, not the place of the last team.
TEST_F(ListeEquipes, PlacesDesEquipesAbsentesEtApresUneSuppression) {
  Parametrer(3);
  Equipes(5);
  t.CompleterEquipes();  // absent teams -6, -7, -8 at places 8, 7, 6
  t.grille(6, COL_PLACE) = "3";
  t.EnregistrerTableau();
  EXPECT_FALSE(t.ValiderSaisieEquipes());
  EXPECT_EQ(c.messages.shown.back().text,
            RefusDesPlaces(8, "place 3 en double : CLUB 3 1, absent (ID -6)\rplace libre : 8\r", true));

  Parametrer(1, kQuatreSimples, "autre");
  const std::vector<int> ids = Equipes(4);
  c.messages.RepondreTexte(std::to_string(ids[1]));  // the team of place 2
  t.SupprimerEquipe();
  Base(5, 2);
  const int id = t.AjouterEquipe(Equipe(5, 2));
  EXPECT_EQ(LireFicheEquipeTableau(d, id).PLACE, 2);
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_D"), id);
}

TEST_F(ListeEquipes, PlacesParLesPoints) {
  Parametrer(1);
  Equipes(4);
  const int points[] = {900, 2000, 1500, 1200};  // ranks 4, 1, 2, 3
  for (int r = 1; r <= 4; ++r) t.grille(r, COL_POINTS) = std::to_string(points[r - 1]);
  t.EnregistrerTableau();
  ASSERT_TRUE(t.ChoisirOrdre(1));
  const std::pair<int, int> places[] = {{-2, 1}, {-3, 4}, {-4, 3}, {-1, 2}};
  for (auto [id, place] : places) EXPECT_EQ(LireFicheEquipeTableau(d, id).PLACE, place) << id;
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_R"), -2);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_D"), -1);
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_R"), -4);
}

TEST_F(ListeEquipes, PointsDesNMeilleurs) {
  Parametrer(1, kDixJoueurs);
  Equipes(1, 0);
  talvo::Table b = d.CDSinscrits;
  b.EmptyDataSet();
  const int pts[] = {900, 1500, 1200, 600};
  for (int j = 0; j < 4; ++j) {
    const int r = b.AppendRow();
    b.Set(r, "IDLICENCIE", int32_t{j + 1});
    b.Set(r, "NUMEROLICENCE", "L" + std::to_string(j));
    b.Set(r, "NUMEROCLUB", NumeroClub(1));
    b.Set(r, "POINTSCLASSEMENTS", std::to_string(pts[j]));
    t.grille(1, COL_JOUEUR1 + j) = "L" + std::to_string(j);
  }
  t.grille(1, COL_JOUEUR1 + 4) = "INCONNU";
  d.CDSinscrits = b;
  for (const char* reponse : {"11", "-1", "3"}) c.messages.RepondreTexte(std::string(reponse));
  t.CalculerPoints();
  EXPECT_EQ(t.grille(1, COL_POINTS), "3600");
  int avertissements = 0;
  for (const auto& m : c.messages.shown) avertissements += m.text.find("n'a pas pu") != std::string::npos;
  EXPECT_EQ(avertissements, 1);
  c.messages.RepondreTexte(std::nullopt);  // Cancel counts 0: nothing
  t.grille(1, COL_POINTS) = "7";
  t.CalculerPoints();
  EXPECT_EQ(t.grille(1, COL_POINTS), "7");
}

TEST_F(ListeEquipes, SuppressionDUneEquipe) {
  Parametrer(1);
  Equipes(3);
  c.messages.RepondreTexte(std::nullopt);
  t.SupprimerEquipe();
  EXPECT_EQ(t.p.NB_EQUIPES, 3);
  // "5" is asked again; the team -1 of a fresh installation can be removed
  c.messages.RepondreTexte(std::string("5"));
  c.messages.RepondreTexte(std::string("-1"));
  t.SupprimerEquipe();
  EXPECT_EQ(t.p.NB_EQUIPES, 2);
  EXPECT_EQ(LireFicheEquipeTableau(d, -1).ID_EQUIPE, 0);
  EXPECT_EQ(LireFicheEquipeTableau(d, -2).ID_EQUIPE, -2);
  c.messages.RepondreTexte(std::string("-77"));  // no such team
  t.SupprimerEquipe();
  EXPECT_EQ(t.p.NB_EQUIPES, 2);
  c.messages.RepondreTexte(std::string("-2"));
  t.SupprimerEquipe();
  const size_t questions = c.messages.shown.size();
  t.SupprimerEquipe();  // the last team: nothing asked
  EXPECT_EQ(t.p.NB_EQUIPES, 0);
  EXPECT_EQ(c.messages.shown.size(), questions);
}

TEST_F(ListeEquipes, ImportAnnuleNeChangeRien) {
  Parametrer(1);
  t.ImporterInscriptions(nullptr);
  EXPECT_EQ(t.p.NB_EQUIPES, 0);
  EXPECT_EQ(d.CDStableauEquipes.RowCount(), 0);
  GrilleEquipes importee;
  importee.lignes.resize(3);
  for (int r = 1; r <= 2; ++r) {
    importee(r, COL_ID) = std::to_string(-10 - r);
    importee(r, COL_NOM_CLUB) = "IMPORT";
    importee(r, COL_NUMERO_CLUB) = NumeroClub(r);
    importee(r, COL_PLACE) = std::to_string(r);
  }
  t.ImporterInscriptions(&importee);
  EXPECT_EQ(t.p.NB_EQUIPES, 2);
  EXPECT_EQ(LireFicheEquipeTableau(d, -12).NOM_CLUB, "IMPORT");
}

TEST_F(ListeEquipes, EchangeDePanneaux) {
  Parametrer(1);
  Equipes(4);
  t.grille(2, COL_NOM_ENTENTE) = "VOISINS";
  t.EnregistrerTableau();
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  ASSERT_EQ(t.panneaux.size(), 4u);
  EXPECT_EQ(t.panneaux[0], "  1  -  CLUB 1  1  (1300)   ID = -1");
  EXPECT_EQ(t.panneaux[1], "  2  -  CLUB 2 - VOISINS 1  (1300)   ID = -2");
  t.DeposerPanneau(4, 2);
  EXPECT_EQ(t.panneaux[3], "  4  -  CLUB 2 - VOISINS 1  (1300)   ID = -2");
  EXPECT_EQ(t.panneaux[1], "  2  -  CLUB 4  1  (1300)   ID = -4");
  EXPECT_EQ(LireFicheEquipeTableau(d, -2).PLACE, 4);
  EXPECT_EQ(LireFicheEquipeTableau(d, -4).PLACE, 2);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_D"), -4);
  EXPECT_EQ(Champ("3_4", "ID_EQUIPE_D"), -2);
  // "non" keeps the placement open; "oui" freezes it
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(t.ConfirmerPlacement());
  EXPECT_EQ(t.p.PLACEMENT_EQUIPES_OK, 0);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.ConfirmerPlacement());
  EXPECT_EQ(NombreFeuilles(d), 2);
  t.panneaux = {"  1  -  A   ID = -1", "  2  -  B   ID = -4"};
  t.DeposerPanneau(1, 2);
  EXPECT_EQ(LireFicheEquipeTableau(d, -4).PLACE, 2);
  EXPECT_EQ(t.panneaux[0], "  1  -  A   ID = -1");
}

TEST_F(ListeEquipes, RetoursEnArriere) {
  Parametrer(3);
  Equipes(6);
  t.CompleterEquipes();
  ASSERT_TRUE(t.ValiderSaisieEquipes());
  EXPECT_EQ(t.panneaux.back(), "  8  -  absent  0 pt ID = -7");
  EXPECT_EQ(d.CDStableauParties.RowCount(), 20);
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(t.RevenirSaisie());
  EXPECT_EQ(d.CDStableauParties.RowCount(), 20);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.RevenirSaisie());
  EXPECT_EQ(t.p.SAISIE_EQUIPES_OK, 0);
  EXPECT_EQ(d.CDStableauParties.RowCount(), 0);
  EXPECT_EQ(t.p.NB_EQUIPES, 6);  // the absent teams are gone, "T" adds them again
  EXPECT_EQ(d.CDStableauEquipes.RowCount(), 6);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.RevenirParametrage());
  EXPECT_EQ(t.p.PARAMETRAGE_OK, 0);
  EXPECT_TRUE(t.ParametrageDejaValide);
}

}  // namespace
