// Tables played out on their sheets: sheets made as teams become known, results moved along the
// bracket, absent and exempt teams, tie rules, tab order, erasing of played games.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "brackets/organigramme.h"
#include "brackets/preparation_tableau.h"
#include "core/onglets.h"
#include "core/requetes.h"
#include "entry/changements_feuille.h"
#include "support/classeur_relu.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;

struct Propagation : TableauFixture {
  // The team of a final-place box.
  int Place(int n) { return Champ(std::to_string(n) + "_0", "ID_EQUIPE_R"); }
};

TEST_F(Propagation, QuatreEquipesJusquAuxQuatrePlaces) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  EXPECT_EQ(NombreFeuilles(d), 2);
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 1);
  Jouer("1_2", false);  // D wins
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_R"), -2);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_D"), -3);
  EXPECT_EQ(Champ("2_3", "ID_EQUIPE_R"), -1);
  EXPECT_EQ(Texte("1_4", "RESULTAT_R"), "0  4");
  EXPECT_EQ(Texte("1_4", "RESULTAT_D"), "4  0");
  Jouer("1_4");
  Jouer("2_3", false);
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ((std::vector<int>{Place(1), Place(2), Place(3), Place(4)}), (std::vector<int>{-2, -3, -4, -1}));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Champ(std::to_string(n) + "_0", "ETAT_PARTIE"), 2);
  // tabs in game order, and the binder on disk
  const std::vector<talvo::Onglet> onglets = talvo::ListeOnglets(d);
  ASSERT_EQ(onglets.size(), 4u);
  EXPECT_EQ(onglets[2].ONGLET, "P1 * CLUB 2 1 / CLUB 3 1");
  ClasseurRelu relu(c.racine.path(), d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(NombreFeuilles(relu.d), 4);
  // again without new results: nothing changes
  const std::string avant = d.CDStableauParties.SaveToImage();
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(d.CDStableauParties.SaveToImage(), avant);
  EXPECT_FALSE(c.messages.Contient(cp("Terminé")));
}

TEST_F(Propagation, OrdreDesOngletsSelonLesParties) {
  Parametrer(3);
  Equipes(8);
  Lancer();
  // round 2: "5_8" becomes ready first, "1_4" after
  Jouer("5_6");
  Jouer("7_8");
  t.MettreAJourResultatsTableau();
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  std::vector<std::string> codes;
  for (const talvo::Onglet& o : talvo::ListeOnglets(d)) {
    for (int r = 0; r < d.CDStableauParties.RowCount(); ++r)
      if (t.FeuilleDeLaPartie(r) == o.IDFEUILLE)
        codes.push_back(TexteDe(d.CDStableauParties.Get(r, "NOM_PARTIE")));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"1_2", "3_4", "5_6", "7_8", "1_4", "5_8", "2_3", "6_7"}));
}

TEST_F(Propagation, EquipesAbsentes) {
  Parametrer(1);
  Equipes(1);
  Lancer();  // absent teams -2, -3, -4 at places 4, 3, 2
  EXPECT_EQ(NombreFeuilles(d), 0);
  // a present team against an absent one goes on with an empty result
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 3);
  EXPECT_EQ(Champ("1_2", "ID_VAINQUEUR"), -1);
  EXPECT_EQ(Texte("1_4", "RESULTAT_R"), "");
  // two absent teams: R goes on
  EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), -3);
  EXPECT_EQ(Champ("2_3", "ID_VAINQUEUR"), -4);
  EXPECT_EQ((std::vector<int>{Place(1), Place(2), Place(3), Place(4)}), (std::vector<int>{-1, -3, -4, -2}));
}

// A swap of the receiving team on a sheet of the table: its side A still holds the game's R team,
// so the winner and the results go on as played.
TEST_F(Propagation, InversionDuRecevantSurUneFeuilleDuTableau) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  const int F = Feuille("1_2");
  ChargerFeuille(d, F);
  d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  EnregistrerFeuille(d, F);
  Jouer("1_2");  // side A wins
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("1_2", "ID_VAINQUEUR"), Champ("1_2", "ID_EQUIPE_R"));
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_R"), -1);
  EXPECT_EQ(Texte("1_4", "RESULTAT_R"), "4  0");
}

// How the sheet of a game came to be.
enum class Origine {
  Tableau,           // made by the table for the game
  TableauIdServeur,  // made by the table, then given a server match id and a receiving tick
  TableauLieCouple,  // made by the table, linked to a server match (server team ids), then coupled
  ServeurCouple,     // built from the server, then coupled
};

struct CasSens {
  const char* nom;
  Origine origine;
  bool rRecoitSurLeServeur;   // the server's receiving team is the game's R team (else its D team)
  const char* cocheCouplage;  // the sheet's receiving tick when it is coupled
  const char* cocheJeu;       // the tick when the game is read back
  bool gagneR;                // the game's R team wins the match (else its D team)
};

// Whatever the sheet's kind and its receiving tick, the team that won the match on the sheet goes
// on as the winner, the loser as the loser, and the coupling keeps each table team its own club.
TEST_F(Propagation, LeVainqueurEstLEquipeQuiAGagneSurLaFeuille) {
  const CasSens cas[] = {
      {"feuille du tableau", Origine::Tableau, true, "A", "A", false},
      {"feuille du tableau, coche inversée", Origine::Tableau, true, "X", "X", true},
      {"feuille du tableau avec un id ZUNO", Origine::TableauIdServeur, false, "X", "X", true},
      {"feuille du tableau liée puis couplée", Origine::TableauLieCouple, false, "X", "X", true},
      {"feuille ZUNO couplée, coche telle quelle", Origine::ServeurCouple, false, "A", "A", true},
      {"feuille ZUNO couplée, coche telle quelle, D gagne", Origine::ServeurCouple, false, "A", "A", false},
      {"feuille ZUNO couplée coche inversée", Origine::ServeurCouple, false, "X", "X", true},
      {"feuille ZUNO couplée coche inversée puis remise", Origine::ServeurCouple, false, "X", "A", true},
      {"feuille ZUNO où R reçoit, inversée puis remise", Origine::ServeurCouple, true, "X", "A", false},
      {"feuille ZUNO où R reçoit, coche inversée", Origine::ServeurCouple, true, "X", "X", true},
  };
  int n = 0;
  for (const CasSens& k : cas) {
    SCOPED_TRACE(k.nom);
    Parametrer(1, kQuatreSimples, "sens" + std::to_string(++n));
    Equipes(4);
    Lancer();
    const int idR = Champ("3_4", "ID_EQUIPE_R"), idD = Champ("3_4", "ID_EQUIPE_D");
    const typeFicheEquipeTableau equipeR = LireFicheEquipeTableau(d, idR);
    const typeFicheEquipeTableau equipeD = LireFicheEquipeTableau(d, idD);
    // the server's ids: 601 its receiving team, 605 the other
    const int serveurR = k.rRecoitSurLeServeur ? 601 : 605, serveurD = k.rRecoitSurLeServeur ? 605 : 601;
    int F = Feuille("3_4");
    bool rSurA = true;  // the sheet's side A holds the game's R team
    if (k.origine == Origine::ServeurCouple) {
      // the server's sheet: side A its receiving team, with the club and numbers the server gives
      rSurA = k.rRecoitSurLeServeur;
      F = FeuilleDuServeurDes(k.cocheCouplage, 7201, 601, 605, rSurA ? idR : idD, rSurA ? idD : idR);
    } else if (k.origine != Origine::Tableau) {
      typeFeuille f;
      ASSERT_TRUE(LireFeuille(d, F, f));
      f.IDrencontre = 7201;
      if (k.origine == Origine::TableauLieCouple) {
        f.IDequipe1 = k.rRecoitSurLeServeur ? serveurR : serveurD;
        f.IDequipe2 = k.rRecoitSurLeServeur ? serveurD : serveurR;
      }
      EcrireFeuille(d, f, F);
    }
    {
      typeFeuille f;
      ASSERT_TRUE(LireFeuille(d, F, f));
      f.LETTRECLUBRECEVANT = k.cocheCouplage;
      EcrireFeuille(d, f, F);
    }
    ASSERT_TRUE(EnregistrerClasseur(d));
    if (k.origine == Origine::ServeurCouple || k.origine == Origine::TableauLieCouple) {
      ChargerFeuille(d, F);
      ASSERT_FALSE(t.PreparerCouplage().empty());
      c.messages.Repondre(talvo::MsgButton::Yes);
      ASSERT_TRUE(t.CouplerPartie("3_4"));
      EXPECT_EQ(Feuille("3_4"), F);
      // each table team keeps its own club
      EXPECT_EQ(LireFicheEquipeTableau(d, idR).NOM_CLUB, equipeR.NOM_CLUB);
      EXPECT_EQ(LireFicheEquipeTableau(d, idD).NOM_CLUB, equipeD.NOM_CLUB);
    }
    {
      typeFeuille f;
      ASSERT_TRUE(LireFeuille(d, F, f));
      f.LETTRECLUBRECEVANT = k.cocheJeu;
      EcrireFeuille(d, f, F);
    }
    Jouer("1_2");
    Jouer("3_4", k.gagneR == rSurA);
    t.MettreAJourResultatsTableau();
    ASSERT_EQ(Champ("3_4", "ETAT_PARTIE"), 2);
    EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), k.gagneR ? idR : idD);
    EXPECT_EQ(Champ("3_4", "ID_PERDANT"), k.gagneR ? idD : idR);
    // the winner and the loser where the bracket sends them, the score R first
    const typeOrganigrammePartie o = OrganigrammePartie(1, "3_4");
    const char* cote = o.COTE_VAINQUEUR == "R" ? "ID_EQUIPE_R" : "ID_EQUIPE_D";
    EXPECT_EQ(Champ(o.PARTIE_VAINQUEUR, cote), k.gagneR ? idR : idD);
    EXPECT_EQ(Texte(o.PARTIE_VAINQUEUR, o.COTE_VAINQUEUR == "R" ? "RESULTAT_R" : "RESULTAT_D"),
              k.gagneR ? "4  0" : "0  4");
    const char* perdant = o.COTE_PERDANT == "R" ? "ID_EQUIPE_R" : "ID_EQUIPE_D";
    EXPECT_EQ(Champ(o.PARTIE_PERDANT, perdant), k.gagneR ? idD : idR);
  }
}

// "Inverser les 2 équipes" on a sheet the table made: the ids follow the teams, the game still finds
// its sheet and the team that won on it goes on, whichever side it now holds.
TEST_F(Propagation, FeuilleDuTableauAuxEquipesInversees) {
  struct Fenetre : talvo::FenetreChangements {
    void DessinerRectoCourant() override {}
    void VerifierCartoucheRencontre() override {}
    int ChoisirTypeFeuille() override { return 0; }
  } fenetre;
  for (const bool gagneA : {true, false}) {
    SCOPED_TRACE(gagneA ? "side A wins" : "side X wins");
    Parametrer(1, kQuatreSimples, gagneA ? "inverseeA" : "inverseeX");
    Equipes(4);
    Lancer();
    const int idR = Champ("3_4", "ID_EQUIPE_R"), idD = Champ("3_4", "ID_EQUIPE_D");
    const int F = Feuille("3_4");
    ASSERT_GT(F, 0);
    ChargerFeuille(d, F);
    ASSERT_TRUE(talvo::InverserEquipes(d, fenetre));
    ASSERT_EQ(d.FeuilleCourante.IDequipe1, idD);  // side A holds the game's D team now
    EXPECT_EQ(Feuille("3_4"), F);
    Jouer("1_2");
    Jouer("3_4", gagneA);
    t.MettreAJourResultatsTableau();
    ASSERT_EQ(Champ("3_4", "ETAT_PARTIE"), 2);
    EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), gagneA ? idD : idR);
    EXPECT_EQ(Champ("3_4", "ID_PERDANT"), gagneA ? idR : idD);
  }
}

// A coupled sheet whose sides hold nothing that tells the game's two teams apart: the game waits,
// and the update says which one and why; a team saved on it reaches no table team, and says so.
TEST_F(Propagation, UneFeuilleQuiNeDitPasSesEquipesLaissePartieEnAttente) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  const int F = FeuilleDuServeur("A", 7201, 601, 605);
  FeuilleBuilder(d).Sur(F).Affecter();
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  ASSERT_FALSE(t.PreparerCouplage().empty());
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.CouplerPartie("3_4"));
  Jouer("3_4");
  // both sides then emptied of clubs, numbers, captain and players
  for (int s = 0; s < 2; ++s) {
    typeEquipe e = LireEquipe(d, CleEquipe(F, s));
    e.NUMEROCLUB = e.NOMCLUB = e.CLUBCOURT = e.NUMEROLICENCECAPITAINE = "";
    e.NUMEROEQUIPE = 0;
    EcrireEquipe(d, e, CleEquipe(F, s));
    for (int j = 0; j < 2; ++j) {
      typeJoueur p = LireJoueur(d, CleJoueur(F, s, j));
      p.NUMEROLICENCE.clear();
      EcrireJoueur(d, p, CleJoueur(F, s, j));
    }
  }
  c.messages.shown.clear();
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("3_4", "ETAT_PARTIE"), 1);
  EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), 0);
  EXPECT_TRUE(c.messages.Contient(
      cp("Parties 3_4 : les équipes de la feuille ne se reconnaissent pas parmi celles de la partie")));
  // a team saved on it: said, and the table file as it was
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  const std::string avant = Octets(t.FichierTableau());
  c.messages.shown.clear();
  EXPECT_TRUE(ReporterEquipeDansTableau(d, t, 0));
  EXPECT_TRUE(c.messages.Contient(
      cp("Partie 3_4 : les équipes de la feuille ne se reconnaissent pas parmi celles de la "
         "partie (club, numéro, joueurs), l'équipe enregistrée n'est pas reportée dans le "
         "tableau.")));
  EXPECT_EQ(Octets(t.FichierTableau()), avant);
}

// A sheet of the table linked to a server match, as "Transformer des rencontres hors ZUNO..." does
// it: the sheet then carries the server's match and team ids, its receiving tick on the server's
// receiving team (side X here).
void LierAuServeur(TDATA& d, int F) {
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  f.IDrencontre = 7201;
  f.IDequipe1 = 605;
  f.IDequipe2 = 601;
  f.LETTRECLUBRECEVANT = "X";
  EcrireFeuille(d, f, F);
  ASSERT_TRUE(EnregistrerClasseur(d));
}

// Followed after its linking, the game records the server's ids in the table file, still finds its
// sheet and moves its winner on, side A (the game's R team) winning whatever the tick says.
TEST_F(Propagation, UneFeuilleLieeAuServeurResteCelleDeSaPartie) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  const int F = Feuille("3_4");
  const int idR = Champ("3_4", "ID_EQUIPE_R");
  ASSERT_TRUE(EnregistrerClasseur(d));
  const std::filesystem::path fichier = t.FichierTableau();
  // nothing linked: the table is neither loaded nor written
  const std::string avant = Octets(fichier);
  EXPECT_EQ(SuivreFeuillesLiees(d, t, IdsDesFeuilles(d)), std::nullopt);
  EXPECT_EQ(Octets(fichier), avant);

  const std::vector<IdsFeuille> ids = IdsDesFeuilles(d);
  ASSERT_NO_FATAL_FAILURE(LierAuServeur(d, F));
  EXPECT_EQ(SuivreFeuillesLiees(d, t, ids), 1);
  // the table file read back
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, fichier));
  auto lu = [&](const char* code, const char* champ) {
    const int r = relu.d.CDStableauParties.FindRow("NOM_PARTIE", Value{std::string(code)});
    return r < 0 ? -999 : EntierDe(relu.d.CDStableauParties.Get(r, champ));
  };
  EXPECT_EQ(lu("3_4", "ID_RENCONTRE_ZUNO"), 7201);
  EXPECT_EQ(lu("3_4", "ID_EQUIPE_R_ZUNO"), 605);
  EXPECT_EQ(lu("3_4", "ID_EQUIPE_D_ZUNO"), 601);
  EXPECT_EQ(lu("3_4", "ID_EQUIPE_R"), idR);
  EXPECT_EQ(lu("1_2", "ID_RENCONTRE_ZUNO"), 0);
  EXPECT_EQ(Feuille("3_4"), F);
  Jouer("1_2");
  Jouer("3_4");
  c.messages.shown.clear();
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("3_4", "ETAT_PARTIE"), 2);
  EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), idR);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_D"), idR);
  EXPECT_FALSE(c.messages.Contient(cp("Parties")));
  // the sheet keeps the server's ids for its upload
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  EXPECT_EQ(std::make_tuple(f.IDrencontre, f.IDequipe1, f.IDequipe2), std::make_tuple(7201, 605, 601));
}

// A sheet linked while its game did not follow (a binder linked before): the update says which game
// and why, and leaves it waiting; coupled to its game, the sheet's winner moves on.
TEST_F(Propagation, UneFeuilleLieeSansSaPartieEstDite) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  const int F = Feuille("3_4");
  const int idR = Champ("3_4", "ID_EQUIPE_R");
  ASSERT_NO_FATAL_FAILURE(LierAuServeur(d, F));
  Jouer("1_2");
  JouerFeuille(F);  // side A wins
  c.messages.shown.clear();
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("3_4", "ETAT_PARTIE"), 1);
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 2);
  EXPECT_TRUE(c.messages.Contient(
      cp("Parties 3_4 : la feuille de la partie n'est plus dans le classeur (supprimée, ou liée à une "
         "rencontre ZUNO sans être couplée à la partie), son vainqueur n'est pas reporté.\rCouplez une "
         "feuille liée à sa partie par \"Coupler une feuille ZUNO à une partie tableau\", puis refaites la "
         "mise à jour du tableau.")));
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  ASSERT_FALSE(t.PreparerCouplage().empty());
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.CouplerPartie("3_4"));
  c.messages.shown.clear();
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("3_4", "ETAT_PARTIE"), 2);
  EXPECT_EQ(Champ("3_4", "ID_VAINQUEUR"), idR);
  EXPECT_FALSE(c.messages.Contient(cp("Parties")));
}

struct CasDepartage {
  const char* nom;
  int forfaitA, forfaitX;
  int totalA, totalX, setsA, setsX, ptsA, ptsX;
  bool gagneR, egalite;
};

TEST_F(Propagation, RèglesDeDépartage) {
  const CasDepartage cas[] = {
      {"A exempt", 2, 0, 0, 4, 0, 12, 0, 99, true, false},
      {"X exempt", 0, 2, 4, 0, 12, 0, 99, 0, false, false},
      {"totaux", 0, 0, 1, 3, 9, 3, 99, 0, false, false},
      {"sets", 0, 0, 2, 2, 7, 6, 0, 99, true, false},
      {"points", 0, 0, 2, 2, 6, 6, 80, 81, false, false},
      {"égalité parfaite", 0, 0, 2, 2, 6, 6, 80, 80, true, true},
      {"égalité sans points", 0, 0, 2, 2, 6, 6, 0, 0, true, false},
  };
  for (const CasDepartage& k : cas) {
    SCOPED_TRACE(k.nom);
    c.messages.shown.clear();
    Parametrer(2, kQuatreSimples, "dep");
    Equipes(4);
    Lancer();
    Jouer("1_2");
    const int F = Feuille("1_2");
    for (int s = 0; s < 2; ++s) {
      typeEquipe e = LireEquipe(d, CleEquipe(F, s));
      e.FORFAIT = s ? k.forfaitX : k.forfaitA;
      e.TOTALPOINTS = s ? k.totalX : k.totalA;
      e.SETS = s ? k.setsX : k.setsA;
      e.DETAILPOINTS = s ? k.ptsX : k.ptsA;
      EcrireEquipe(d, e, CleEquipe(F, s));
    }
    t.MettreAJourResultatsTableau();
    EXPECT_EQ(Champ("1_2", "ID_VAINQUEUR"), Champ("1_2", k.gagneR ? "ID_EQUIPE_R" : "ID_EQUIPE_D"));
    EXPECT_EQ(c.messages.Contient(cp("Egalité parfaite.")), k.egalite);
    std::filesystem::remove_all(c.racine / "TALVOclasseur");
  }
}

TEST_F(Propagation, TrenteDeuxEquipesTousLesClassements) {
  Parametrer(7);
  Equipes(32);
  Lancer();
  for (int tour = 1; tour <= 5; ++tour) JouerTour(tour);
  EXPECT_EQ(NombreFeuilles(d), 80);
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
  std::set<int> places;
  for (int n = 1; n <= 32; ++n) places.insert(Place(n));
  EXPECT_EQ(places.size(), 32u);
  EXPECT_EQ(*places.begin(), -32);
  EXPECT_EQ(*places.rbegin(), -1);
  // the losers of 2_15 and 18_31 meet in 2_31, which fills places 31 and 32
  EXPECT_EQ(Champ("2_31", "ID_EQUIPE_R"), Champ("2_15", "ID_PERDANT"));
  EXPECT_EQ(Champ("2_31", "ID_EQUIPE_D"), Champ("18_31", "ID_PERDANT"));
  EXPECT_EQ(Place(31), Champ("2_31", "ID_VAINQUEUR"));
  EXPECT_EQ(Place(32), Champ("2_31", "ID_PERDANT"));
  // R always won: the team of place 1 wins every game
  EXPECT_EQ(Place(1), -1);
  ClasseurRelu relu(c.racine.path(), d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(NombreFeuilles(relu.d), 80);
}

TEST_F(Propagation, EffacerUnePartie) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  EXPECT_TRUE(t.PartiesEffacables().empty());
  EXPECT_TRUE(c.messages.Contient(cp("Aucune partie n'a été jouée.\rAbandon")));
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  Jouer("1_4");
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(t.PartiesEffacables(), (std::vector<std::string>{"1_2", "3_4", "1_4", "1_0", "2_0"}));
  ASSERT_EQ(NombreFeuilles(d), 4);
  // erasing round 2: its sheet goes, and is made again from the two round-1 results
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(t.EffacerPartie("1_4"));
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.EffacerPartie("1_4"));
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ(Champ("1_4", "ETAT_PARTIE"), 1);
  EXPECT_EQ(Place(1), 0);
  EXPECT_EQ(Champ("1_0", "ETAT_PARTIE"), 0);
  EXPECT_EQ(talvo::EtatDeLaFeuille(d), 0);
  ChargerFeuille(d, Feuille("1_4"));
  EXPECT_EQ(d.EquipesCourantes[0].TOTALPOINTS, 0);
  // erasing round 1: every later sheet goes, the game keeps its teams and gets a new sheet
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.EffacerPartie("1_2"));
  EXPECT_EQ(NombreFeuilles(d), 2);  // 1_2 again and 3_4; 2_3 waits for the loser of 1_2
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 1);
  EXPECT_EQ(Champ("1_2", "ID_EQUIPE_R"), -1);
  EXPECT_EQ(Champ("1_4", "ETAT_PARTIE"), 0);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_D"), -3);  // sent again by 3_4
  EXPECT_EQ(Feuille("1_4"), 0);
}

TEST_F(Propagation, EffacerLaSeuleFeuilleGardeLeClasseurDuTableau) {
  Parametrer(2);
  Equipes(2);
  Lancer();  // 3_4 between two absent teams, 1_4 then decided by absence
  ASSERT_EQ(NombreFeuilles(d), 1);
  Jouer("1_2");
  t.MettreAJourResultatsTableau();
  EXPECT_EQ(Champ("1_4", "ETAT_PARTIE"), 3);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(t.EffacerPartie("1_2"));
  // the binder stayed the table's: the sheet made again is written into it
  EXPECT_EQ(d.CheminClasseur, t.FichierClasseur());
  ClasseurRelu relu(c.racine.path(), d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ASSERT_EQ(NombreFeuilles(relu.d), 1);
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(1, 0)).TOTALPOINTS, 0);
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 1);
}

}  // namespace

namespace {

using namespace talvo::test;

struct MiseAJour : TableauFixture {};

TEST_F(MiseAJour, DepuisLeClasseurOuvert) {
  d.CheminClasseur = c.racine / "TALVOclasseur" / "seul.zvq";
  EXPECT_FALSE(MettreAJourTableauDuClasseur(d, porte));
  EXPECT_TRUE(c.messages.Contient("Il n'y a pas de tableau correspondant"));
  Parametrer(1);
  Equipes(4);
  Lancer();
  Jouer("1_2");
  Jouer("3_4");
  t.FermerTableau();  // the table window closed; the binder stays open in the main window
  ASSERT_EQ(NombreFeuilles(d), 2);
  ASSERT_TRUE(MettreAJourTableauDuClasseur(d, porte));
  EXPECT_EQ(NombreFeuilles(d), 4);
  Tableau relu(d, porte);
  ASSERT_TRUE(relu.ChargerTableau(relu.FichierTableau().parent_path() / "coupe.ktab", true));
  EXPECT_EQ(Champ("1_4", "ETAT_PARTIE"), 1);
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 2);
}

// A main window with a hyper-binder open.
struct PorteHyper : talvo::test::PorteClasseurSeule {
  std::vector<EntreeHyperClasseur> liste;
  std::vector<EntreeHyperClasseur>* HyperClasseur() override { return &liste; }
  int OngletClasseurActif() const override { return 1; }
};

TEST(HyperClasseur, OrdreEtCouleurs) {
  std::vector<EntreeHyperClasseur> l{{"b", 2, 1, 10, 3, 4}, {"A", 1, 1, 20, 3, 4}, {"z", 1, 0, 30, 3, 4}};
  OrdonnerHyperClasseur(l);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].ONGLET, "z");
  EXPECT_EQ(l[1].ONGLET, "A");
  EXPECT_EQ(l[2].ONGLET, "b");
  EXPECT_EQ(l[0].couleur, 30);
  EXPECT_EQ(l[2].couleur, 20);  // the colour of the first entry of its binder tab
}

struct AvecHyperClasseur : TableauFixture {
  PorteHyper hyper;
  Tableau th{d, hyper};
};

TEST_F(AvecHyperClasseur, FeuillesAjouteesEtCorrectionsRefusees) {
  th.p.NOM_FICHIER_COURT = "hyper";
  th.p.NRO_TABLEAU = 2;
  th.p.CODE_FEUILLE = kQuatreSimples;
  th.p.NB_JOUEURS_EQUIPE = 2;
  for (int k = 1; k <= 4; ++k) {
    Base(k, 2);
    th.AjouterEquipe(Equipe(k, 2));
  }
  ASSERT_TRUE(th.ValiderSaisieEquipes());
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(th.ConfirmerPlacement());
  ASSERT_EQ(hyper.liste.size(), 2u);
  EXPECT_EQ(hyper.liste[0].ongletClasseur, 1);
  EXPECT_EQ(hyper.liste[0].parties, 4);
  EXPECT_FALSE(th.ValiderCorrections(th.grille));
  EXPECT_TRUE(c.messages.Contient("Hyperclasseur incompatible"));
  EXPECT_EQ(NombreFeuilles(d), 2);
}

TEST_F(MiseAJour, NouveauTableauGardeLesCadresDemandes) {
  Parametrer(1);
  t.p.NOMJA = "JUGE";
  t.p.LIEURENCONTRE = "SALLE";
  t.p.TITRE = "Titre";
  const std::pair<int, std::pair<bool, bool>> cas[] = {
      {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {3, {true, true}}, {7, {true, true}}};
  for (const auto& [conserver, garde] : cas) {
    t.p.NOMJA = "JUGE";
    t.p.LIEURENCONTRE = "SALLE";
    t.p.TITRE = "Titre";
    t.ReinitialiserTableau(conserver);
    EXPECT_EQ(t.p.NOMJA == "JUGE", garde.first) << conserver;
    EXPECT_EQ(t.p.LIEURENCONTRE == "SALLE", garde.second) << conserver;
    EXPECT_EQ(t.p.TITRE == "Titre", garde.second) << conserver;
    EXPECT_EQ(t.p.NRO_TABLEAU, 0);
  }
}

}  // namespace
