// Tournament tables from the main window: create, update, coupling, the key F5 and the table
// updated after a team save, on a table played through the engine.
#include "mainwindow/ui/commandes_tableaux.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "brackets/tableau_fixture.h"
#include "brackets/ui/LBpartiesJouees.h"
#include "brackets/ui/TFtableaux.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/requetes.h"
#include "core/tables_configuration.h"
#include "editions/document.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "platform/ui/qt_messages.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;

struct CommandesTableauxFenetre : TableauFixture {
  UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  fs::path classeur;

  // A 4-team table whose placement is confirmed: its binder holds the two first games.
  void Table() {
    Parametrer(1);
    Equipes(4);
    ASSERT_NO_FATAL_FAILURE(Lancer());
    classeur = d.CheminClasseur;
    ASSERT_EQ(classeur, c.racine.path() / "TALVOclasseur/coupe.zvq");
    ASSERT_TRUE(EnregistrerClasseur(d, 0));
  }
  void Demarrer(const fs::path& fichier) {
    d.CheminClasseur.clear();
    // the start-up makes the configuration tables: the table's three start from nothing, as in a run
    for (talvo::Table* t : {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties})
      *t = talvo::Table{};
    ASSERT_NO_FATAL_FAILURE(DemarrerFenetre(d, ecrans, fichier, w));
    RetirerAvertissementBases(c.messages);
  }
  TFtableaux& Fenetre() { return w->findChild<CommandesTableaux*>()->Fenetre(); }
  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
  }
  fs::path FichierTableau() const { return c.racine.path() / "TALVOtableaux/coupe.ktab"; }
};

const char* kInformation =
    "Les fenêtres classeur et tableau vont se superposer\rpour passer de l'une à l'autre il faudra jouer "
    "avec "
    "les touches de fonction F5 et F7\r\rF5 affiche le tableau\rF7 affiche le classeur";

TEST_F(CommandesTableauxFenetre, CreerSansClasseur) {
  Demarrer({});
  ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
  EXPECT_EQ(Dernier(), cp(kInformation));
  EXPECT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().Tag, 0);
  EXPECT_EQ(Fenetre().PageActive(), 0);
  EXPECT_EQ(Fenetre().EnomCourtFichier->text(), "");
}

TEST_F(CommandesTableauxFenetre, CreerAvecUnClasseurOuvert) {
  Table();
  Demarrer(classeur);
  c.messages.Repondre(talvo::MsgButton::No);
  w->Executer("utiliserlestableaux1Click");
  EXPECT_EQ(Dernier(),
            cp("création d'un tableau et de son classeur associé\rceci ne peut s'utiliser que sur un "
               "fichier vide\r\rvoulez-vous créer un classeur vide, ce classeur sera conservé?\r"));
  EXPECT_EQ(d.CheminClasseur, classeur);
  EXPECT_FALSE(Fenetre().isVisible());
  w->Executer("utiliserlestableaux1Click");  // yes: the binder saved and closed, kept on disk
  EXPECT_TRUE(d.CheminClasseur.empty());
  EXPECT_TRUE(fs::exists(classeur));
  EXPECT_EQ(w->Bande().Nombre(), 0);
  EXPECT_EQ(Dernier(), cp(kInformation));
  EXPECT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(d.CDStableauParam.RowCount(), 0);
}

TEST_F(CommandesTableauxFenetre, MiseAJourPuisF5) {
  Table();
  // both games of round 1 played on their sheets
  Jouer("1_2");
  Jouer("3_4");
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  Demarrer(classeur);
  ASSERT_EQ(NombreFeuilles(d), 2);
  ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
  // the round-2 sheets are in the binder and its tabs, the table in front on its bracket
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ(w->Bande().Nombre(), 4);
  EXPECT_EQ(d.CheminClasseur, classeur);
  // the table's sheets are local matches: the caption has no match number to show
  EXPECT_TRUE(w->windowTitle().startsWith("   T.A.L.V.O.   logiciel Version "))
      << w->windowTitle().toStdString();
  EXPECT_FALSE(w->windowTitle().contains("rencontre")) << w->windowTitle().toStdString();
  ASSERT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().PageActive(), 2);
  EXPECT_EQ(Fenetre().Moteur().p.NOM_FICHIER_COURT, "coupe");
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, FichierTableau()));
  const int r = relu.d.CDStableauParties.FindRow("NOM_PARTIE", talvo::Value{std::string("1_2")});
  ASSERT_GE(r, 0);
  EXPECT_NE(EntierDe(relu.d.CDStableauParties.Get(r, "ETAT_PARTIE")), 1);  // played
  // F5 with the window closed loads the binder's table again on page 2
  Fenetre().Fermer();
  ASSERT_FALSE(Fenetre().isVisible());
  Touche(w.get(), Qt::Key_F5);
  ASSERT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().PageActive(), 2);
  EXPECT_EQ(Fenetre().Moteur().p.NOM_FICHIER_COURT, "coupe");
}

TEST_F(CommandesTableauxFenetre, SansTableauRienNeSeFait) {
  FeuilleBuilder(d).Feuille(1, kQuatreSimples);
  EnregistrerFeuille(d, 1);
  fs::path fichier;
  ASSERT_NO_FATAL_FAILURE(OuvrirFenetreSur(d, "seul.zvq", ecrans, fichier, w));
  w->Executer("BTNmajTableauClick");
  EXPECT_EQ(Dernier(), cp("Il n'y a pas de tableau correspondant"));
  const size_t avant = c.messages.shown.size();
  Touche(w.get(), Qt::Key_F5);
  EXPECT_FALSE(Fenetre().isVisible());
  EXPECT_EQ(c.messages.shown.size(), avant);
  // coupling: a local sheet, then a server sheet without a table
  d.FeuilleCourante.IDrencontre = 0;
  w->Executer("BTNcouplerClick");
  EXPECT_EQ(Dernier(), cp("Ceci n'est pas une feuille ZUNO\rAbandon"));
  d.FeuilleCourante.IDrencontre = 777;
  w->Executer("BTNcouplerClick");
  EXPECT_EQ(Dernier(), cp("Il n'y a pas de tableau correspondant"));
  EXPECT_FALSE(Fenetre().isVisible());
}

// Opening a binder sets where the tables look players up: the licensee bases for a federation
// match, the base of players without a licence otherwise.
TEST_F(CommandesTableauxFenetre, OuvrirUnClasseurChoisitLaBaseDesJoueurs) {
  FeuilleBuilder(d).Feuille(1, kQuatreSimples);
  d.FeuilleCourante.VORK = 1;
  EnregistrerFeuille(d, 1);
  fs::path fichier;
  ASSERT_NO_FATAL_FAILURE(OuvrirFenetreSur(d, "hors.zvq", ecrans, fichier, w));
  EXPECT_EQ(Fenetre().Moteur().RechercheLicencies, 0);
  // the same binder, its sheet now a federation match, opened again
  d.FeuilleCourante.VORK = 0;
  EnregistrerFeuille(d, 1);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  w->OuvrirClasseur();
  EXPECT_EQ(d.FeuilleCourante.VORK, 0);
  EXPECT_EQ(Fenetre().Moteur().RechercheLicencies, 1);
}

TEST_F(CommandesTableauxFenetre, CouplageNommeDAbordLEquipeQuiRecoit) {
  Table();
  const int F = IdFeuilleMax(d) + 1;
  FeuilleBuilder(d).Feuille(F, kQuatreSimples, "X").Joueurs(0).Joueurs(1);
  typeFeuille f;
  LireFeuille(d, F, f);
  f.IDrencontre = 777;
  EcrireFeuille(d, f, F);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  Demarrer(classeur);
  for (int n = 1; n <= w->Bande().Nombre(); ++n)
    if (IdFeuilleOnglet(d, n) == F) w->TongletsTabClick(n - 1);
  ASSERT_EQ(d.FeuilleCourante.IDFEUILLE, F);
  const std::string attendu = cp("COUPLAGE d'une feuille ZUNO avec une partie du tableau\r\r") +
                              LibelleEquipe(d, 1) + " contre " + LibelleEquipe(d, 0) + "\r\r";
  w->Executer("BTNcouplerClick");
  EXPECT_TRUE(c.messages.Contient(attendu));
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, F);
  ASSERT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().PageActive(), 2);
  EXPECT_EQ(Fenetre().Moteur().ModeCouplage, 1);
  EXPECT_FALSE(Fenetre().grilleEquipes->isVisibleTo(&Fenetre()));
  // the games listed beside the bracket; a double click couples the sheet with one of them
  LBpartiesJouees& liste = *Fenetre().LBparties;
  ASSERT_TRUE(liste.isVisibleTo(&Fenetre()));
  const std::vector<std::string> codes = liste.Codes();
  const auto k = std::find(codes.begin(), codes.end(), "3_4");
  ASSERT_NE(k, codes.end());
  c.messages.Repondre(talvo::MsgButton::Yes);
  liste.PartieDblClick(static_cast<int>(k - codes.begin()));
  EXPECT_FALSE(liste.isVisibleTo(&Fenetre()));
  EXPECT_TRUE(c.messages.Contient(cp("La feuille a été couplée à la partie du tableau")));
}

// The bytes of a file, and the games of a table file as text, one row a line.
std::string Octets(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> PartiesDuFichier(const fs::path& f) {
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  if (!ChargerTablesDuTableau(relu.d, f)) return {};
  const talvo::Table& t = relu.d.CDStableauParties;
  std::vector<std::string> l;
  for (int r = 0; r < t.RowCount(); ++r) {
    std::string ligne;
    for (int c = 0; c < t.FieldCount(); ++c)
      ligne += t.Fields()[static_cast<size_t>(c)].name + "=" + TexteDe(t.Get(r, c)) + ";";
    l.push_back(ligne);
  }
  return l;
}

// A server sheet coupled to a game while the table is open in its window. Until the double click
// the table file is as it was (game 1 played, the placement, the next round's teams); then it holds
// the same plus the coupling; the refusal of a sheet of the table and a second click leave it as it
// is; the coupled game, played, goes on to the next round.
TEST_F(CommandesTableauxFenetre, CouplageGardeLesPartiesDuTableau) {
  Table();
  Jouer("1_2");
  t.MettreAJourResultatsTableau();
  const int idR = Champ("3_4", "ID_EQUIPE_R"), idD = Champ("3_4", "ID_EQUIPE_D");
  // the server's sheet of game 3_4: its receiving team, the game's R team, on side A
  const int F = FeuilleDuServeurDes("A", 7201, 605, 601, idR, idD);
  const int Ftableau = Feuille("1_2");  // a sheet of the table's own making
  ASSERT_GT(Ftableau, 0);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  const std::vector<std::string> joue = PartiesDuFichier(FichierTableau());
  ASSERT_EQ(joue.size(), 8u);
  Demarrer(classeur);
  auto onglet = [&](int feuille) {
    for (int n = 1; n <= w->Bande().Nombre(); ++n)
      if (IdFeuilleOnglet(d, n) == feuille) w->TongletsTabClick(n - 1);
    ASSERT_EQ(d.FeuilleCourante.IDFEUILLE, feuille);
  };
  // the table open in its window
  Touche(w.get(), Qt::Key_F5);
  ASSERT_TRUE(Fenetre().isVisible());
  ASSERT_GT(Fenetre().Moteur().p.NRO_TABLEAU, 0);
  const std::string avant = Octets(FichierTableau());
  LBpartiesJouees& liste = *Fenetre().LBparties;

  // a sheet of the table: refused, the table as it is
  onglet(Ftableau);
  w->Executer("BTNcouplerClick");
  EXPECT_EQ(Dernier(), cp("Ceci n'est pas une feuille ZUNO\rAbandon"));
  EXPECT_EQ(Octets(FichierTableau()), avant);
  EXPECT_EQ(d.CDStableauParties.RowCount(), 8);
  EXPECT_GT(Fenetre().Moteur().p.NRO_TABLEAU, 0);

  // the server sheet: while the box says where to double click, nothing is written and the list
  // of games is shown in the table window
  int annonces = 0;
  c.messages.repondre = [&](const talvo::Message& m) {
    if (m.text.find("COUPLAGE d'une feuille ZUNO") != std::string::npos) {
      ++annonces;
      EXPECT_EQ(Octets(FichierTableau()), avant);
      EXPECT_TRUE(Fenetre().isVisible());
      EXPECT_TRUE(liste.isVisibleTo(&Fenetre()));
    }
    return m.buttons.front();
  };
  for (int clic = 1; clic <= 2; ++clic) {
    SCOPED_TRACE(clic);
    onglet(F);
    w->Executer("BTNcouplerClick");
    EXPECT_EQ(annonces, clic);
    EXPECT_EQ(Octets(FichierTableau()), avant);
    ASSERT_TRUE(Fenetre().isVisible());
    EXPECT_EQ(Fenetre().PageActive(), 2);
    ASSERT_TRUE(liste.isVisibleTo(&Fenetre()));
    EXPECT_EQ(liste.Codes().size(), 8u);
  }
  // the double click on 3_4, confirmed
  const std::vector<std::string> codes = liste.Codes();
  const auto k = std::find(codes.begin(), codes.end(), "3_4");
  ASSERT_NE(k, codes.end());
  c.messages.Repondre(talvo::MsgButton::Yes);
  liste.PartieDblClick(static_cast<int>(k - codes.begin()));
  ASSERT_TRUE(c.messages.Contient(cp("La feuille a été couplée à la partie du tableau")));
  const std::vector<std::string> couple = PartiesDuFichier(FichierTableau());
  ASSERT_EQ(couple.size(), joue.size());
  for (size_t r = 0; r < joue.size(); ++r) {
    if (joue[r].find("NOM_PARTIE=3_4;") == std::string::npos) {
      EXPECT_EQ(couple[r], joue[r]);
      continue;
    }
    std::string attendu = joue[r];
    for (const auto& [champ, valeur] :
         {std::pair{"ID_RENCONTRE_ZUNO", "7201"}, std::pair{"ID_EQUIPE_R_ZUNO", "605"},
          std::pair{"ID_EQUIPE_D_ZUNO", "601"}}) {
      const std::string nom = ";" + std::string(champ) + "=";
      const size_t i = attendu.find(nom), fin = attendu.find(';', i + 1);
      ASSERT_NE(fin, std::string::npos) << champ;
      attendu.replace(i, fin - i, nom + valeur);
    }
    EXPECT_EQ(couple[r], attendu);
  }

  // the coupled game played (side A, the R team, wins) and the table updated
  c.messages.repondre = nullptr;
  Jouer("3_4");
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, FichierTableau()));
  auto champ = [&](const char* code, const char* c) {
    const int r = relu.d.CDStableauParties.FindRow("NOM_PARTIE", talvo::Value{std::string(code)});
    return r < 0 ? -999 : EntierDe(relu.d.CDStableauParties.Get(r, c));
  };
  EXPECT_EQ(champ("3_4", "ETAT_PARTIE"), 2);
  EXPECT_EQ(champ("3_4", "ID_VAINQUEUR"), idR);
  EXPECT_EQ(champ("1_2", "ETAT_PARTIE"), 2);
  // round 2: the winners meet in 1_4, the losers in 2_3, each with its sheet
  EXPECT_EQ(champ("1_4", "ID_EQUIPE_R"), champ("1_2", "ID_VAINQUEUR"));
  EXPECT_EQ(champ("1_4", "ID_EQUIPE_D"), idR);
  EXPECT_EQ(champ("2_3", "ID_EQUIPE_R"), champ("1_2", "ID_PERDANT"));
  EXPECT_EQ(champ("2_3", "ID_EQUIPE_D"), idD);
  EXPECT_EQ(champ("2_3", "ETAT_PARTIE"), 1);
}

TEST_F(CommandesTableauxFenetre, UneEquipeSauveeRejointLeTableau) {
  Table();
  Demarrer(classeur);
  ASSERT_TRUE(w->Equipes().apresSauvegarde);  // the team window's save reaches the tables
  const int F = d.FeuilleCourante.IDFEUILLE;
  ASSERT_GT(F, 0);
  // side A's captain and players changed on the sheet, then saved
  typeEquipe a = LireEquipe(d, CleEquipe(F, 0));
  a.NUMEROLICENCECAPITAINE = "9002";
  EcrireEquipe(d, a, CleEquipe(F, 0));
  for (int k = 0; k < 2; ++k) {
    typeJoueur j = LireJoueur(d, CleJoueur(F, 0, k));
    j.NUMEROLICENCE = "900" + std::to_string(k + 1);
    EcrireJoueur(d, j, CleJoueur(F, 0, k));
  }
  w->Equipes().apresSauvegarde(0);
  ASSERT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().PageActive(), 2);
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, FichierTableau()));
  const typeFicheEquipeTableau e = LireFicheEquipeTableau(relu.d, d.FeuilleCourante.IDequipe1);
  EXPECT_EQ(e.CAPITAINE, "9002");
  EXPECT_EQ(e.JOUEUR[0], "9001");
  EXPECT_EQ(e.JOUEUR[1], "9002");
  // the other team of the sheet is as it was
  const std::string autre = LireFicheEquipeTableau(relu.d, d.FeuilleCourante.IDequipe2).JOUEUR[0];
  EXPECT_FALSE(autre.empty());
  EXPECT_NE(autre, "9001");
  EXPECT_EQ(d.CheminClasseur, classeur);  // the binder stays as it is
}

// How the sheet of game 3_4 came to carry the server's team ids, and the side whose team is saved.
struct CasEquipeServeur {
  const char* nom;
  bool duServeur;  // built from the server and coupled (else made by the table, then linked)
  bool rSurA;      // the sheet's side A holds the game's R team
  const char* coche;
  int cote;  // the side saved
};

void PrintTo(const CasEquipeServeur& k, std::ostream* o) { *o << k.nom; }

struct EquipeSurFeuilleServeur : CommandesTableauxFenetre, ::testing::WithParamInterface<CasEquipeServeur> {};

// A team saved on a sheet coupled or linked to a server match (the sheet holds the server's team
// ids) reaches the table team that side holds in the game: the table file read back has its captain
// and players, the other team of the game as it was.
TEST_P(EquipeSurFeuilleServeur, RejointLEquipeDuTableauDeSonCote) {
  const CasEquipeServeur& k = GetParam();
  Table();
  const int idR = Champ("3_4", "ID_EQUIPE_R"), idD = Champ("3_4", "ID_EQUIPE_D");
  int F = Feuille("3_4");
  if (k.duServeur) {
    F = FeuilleDuServeurDes(k.coche, 7201, 605, 601, k.rSurA ? idR : idD, k.rSurA ? idD : idR);
    ASSERT_TRUE(EnregistrerClasseur(d, 0));
    ChargerFeuille(d, F);
    ASSERT_FALSE(t.PreparerCouplage().empty());
    c.messages.Repondre(talvo::MsgButton::Yes);
    ASSERT_TRUE(t.CouplerPartie("3_4"));
  } else {
    const std::vector<IdsFeuille> avant = IdsDesFeuilles(d);
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(d, F, f));
    f.IDrencontre = 7201;
    f.IDequipe1 = 605;
    f.IDequipe2 = 601;
    f.LETTRECLUBRECEVANT = k.coche;
    EcrireFeuille(d, f, F);
    ASSERT_TRUE(EnregistrerClasseur(d, 0));
    ASSERT_EQ(SuivreFeuillesLiees(d, t, avant), 1);
  }
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  const int equipe = (k.cote == 0) == k.rSurA ? idR : idD, autre = equipe == idR ? idD : idR;
  const typeFicheEquipeTableau autreAvant = LireFicheEquipeTableau(d, autre);
  ASSERT_FALSE(autreAvant.JOUEUR[0].empty());
  Demarrer(classeur);
  for (int n = 1; n <= w->Bande().Nombre(); ++n)
    if (IdFeuilleOnglet(d, n) == F) w->TongletsTabClick(n - 1);
  ASSERT_EQ(d.FeuilleCourante.IDFEUILLE, F);
  typeEquipe e = LireEquipe(d, CleEquipe(F, k.cote));
  e.NUMEROLICENCECAPITAINE = "9002";
  EcrireEquipe(d, e, CleEquipe(F, k.cote));
  for (int j = 0; j < 2; ++j) {
    typeJoueur p = LireJoueur(d, CleJoueur(F, k.cote, j));
    p.NUMEROLICENCE = "900" + std::to_string(j + 1);
    EcrireJoueur(d, p, CleJoueur(F, k.cote, j));
  }
  c.messages.shown.clear();
  w->Equipes().apresSauvegarde(k.cote);
  EXPECT_FALSE(c.messages.Contient(cp("ne se reconnaissent pas")));
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesDuTableau(relu.d, FichierTableau()));
  const typeFicheEquipeTableau lue = LireFicheEquipeTableau(relu.d, equipe);
  EXPECT_EQ(lue.CAPITAINE, "9002");
  EXPECT_EQ(lue.JOUEUR[0], "9001");
  EXPECT_EQ(lue.JOUEUR[1], "9002");
  const typeFicheEquipeTableau autreLue = LireFicheEquipeTableau(relu.d, autre);
  EXPECT_EQ(autreLue.CAPITAINE, autreAvant.CAPITAINE);
  EXPECT_EQ(autreLue.JOUEUR[0], autreAvant.JOUEUR[0]);
  EXPECT_EQ(autreLue.JOUEUR[1], autreAvant.JOUEUR[1]);
}

INSTANTIATE_TEST_SUITE_P(Cas, EquipeSurFeuilleServeur,
                         ::testing::Values(CasEquipeServeur{"ZUNO_R_sur_A", true, true, "A", 1},
                                           CasEquipeServeur{"ZUNO_R_sur_X", true, false, "X", 0},
                                           CasEquipeServeur{"ZUNO_R_sur_X_coche_A", true, false, "A", 1},
                                           CasEquipeServeur{"tableau_lie", false, true, "X", 0},
                                           CasEquipeServeur{"tableau_lie_cote_X", false, true, "X", 1}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST_F(CommandesTableauxFenetre, LaFenetreSeFermeAvecLaPrincipale) {
  Demarrer({});
  w->Executer("utiliserlestableaux1Click");
  ASSERT_TRUE(Fenetre().isVisible());
  TFtableaux& f = Fenetre();
  w->close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag, -1);
}

}  // namespace

namespace {

using namespace talvo::test;

// A damaged table refused from the load menu leaves nothing behind: the main window closes at
// once, without the refusal again.
TEST_F(CommandesTableauxFenetre, QuitterApresUnTableauIllisible) {
  Demarrer({});
  ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
  fs::create_directories(c.racine.path() / "TALVOtableaux");
  { std::ofstream(c.racine.path() / "TALVOtableaux/abime.ktab") << "\x10\x00\x00\x00pas un tableau"; }
  const size_t debut = c.messages.shown.size();
  Fenetre().MenuTableauClick("abime");
  ASSERT_TRUE(c.messages.Contient(cp("Impossible de charger le fichier correspondant.\rAbandon")));
  // told once: the file's fault, then the refusal
  EXPECT_EQ(c.messages.shown.size() - debut, 2u);
  const size_t avant = c.messages.shown.size();
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(Fenetre().isVisible());
  ASSERT_EQ(c.messages.shown.size(), avant) << c.messages.shown.back().text;
}

// "Mise à jour du tableau" while no sheet of the round is finished says so and changes nothing.
TEST_F(CommandesTableauxFenetre, MiseAJourSansPartieTermineeLeDit) {
  Table();
  Demarrer(classeur);
  const size_t avant = c.messages.shown.size();
  ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
  ASSERT_GT(c.messages.shown.size(), avant);
  EXPECT_EQ(
      c.messages.shown.back().text,
      cp("Aucune partie du tour en cours n'est encore terminée sur sa feuille.\rLe tableau reste tel quel."));
  EXPECT_EQ(NombreFeuilles(d), 2);
}

// F5 pressed while "Mise à jour du tableau" runs (a box it shows lets the key through) waits for
// the update: the round-2 sheets are made once and the table comes up with its teams drawn.
TEST_F(CommandesTableauxFenetre, F5PendantLaMiseAJourAttendSaFin) {
  Table();
  Jouer("1_2");
  Jouer("3_4");
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  Demarrer(classeur);
  int f5 = 0;
  QTimer::singleShot(0, w.get(), [&] {
    ++f5;
    Touche(w.get(), Qt::Key_F5);
  });
  ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
  EXPECT_EQ(f5, 1);
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ(w->Bande().Nombre(), 4);
  ASSERT_TRUE(Fenetre().isVisible());
  EXPECT_EQ(Fenetre().PageActive(), 2);
  int equipes = 0;
  for (const talvo::dessin::Operation& o : Fenetre().Dessin().OperationsPage(1))
    if (o.texte.rfind("CLUB ", 0) == 0) ++equipes;
  EXPECT_EQ(equipes, 8);  // four teams in round 1, four in round 2
}

}  // namespace

// "Nouveau" on the bracket page, answered in the real boxes: the table window asked, so each box
// opens over it and the table window, not the emptied main window, has the focus at the end.
TEST_F(CommandesTableauxFenetre, NouveauTableauLaisseLaFenetreTableauDevant) {
  Table();
  Demarrer(classeur);
  talvo::QtMessageService service(nullptr, "TALVO");  // as the run's, there before any window
  service.DefinirFenetre(w.get(), {});
  w->show();
  Touche(w.get(), Qt::Key_F5);
  QApplication::processEvents();
  TFtableaux& f = Fenetre();
  ASSERT_TRUE(f.isVisible());
  ASSERT_EQ(f.PageActive(), 2);
  if (QApplication::activeWindow() != &f) GTEST_SKIP() << "the platform does not activate windows";
  std::vector<QWidget*> proprietaires;
  // each box answered as the user would: its default button, the input box's "1" confirmed
  auto repondre = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* boite = QApplication::activeModalWidget();
      ASSERT_NE(boite, nullptr);
      proprietaires.push_back(boite->parentWidget());
      if (auto* b = qobject_cast<QMessageBox*>(boite))
        QTest::mouseClick(b->defaultButton(), Qt::LeftButton);
      else
        QTest::keyClick(boite, Qt::Key_Return);
    });
  };
  c.messages.repondre = [&](const talvo::Message& m) {
    repondre();
    return service.Show(m);
  };
  c.messages.repondreTexte = [&](const talvo::QuestionTexte& q) {
    repondre();
    return service.Demander(q);
  };
  c.messages.shown.clear();
  QTest::mouseClick(f.BTNnewTableau3, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Dernier(), cp("Vous pouvez commencer le paramétrage d'un nouveau tableau"));
  EXPECT_TRUE(d.CheminClasseur.empty());
  EXPECT_EQ(f.PageActive(), 0);
  ASSERT_EQ(proprietaires.size(), 3u);  // continue?, the blocks to keep, the notice
  for (QWidget* p : proprietaires)
    EXPECT_EQ(p, &f) << (p ? p->metaObject()->className() : "none") << " "
                     << (p ? p->objectName().toStdString() : "");
  EXPECT_EQ(QApplication::activeWindow(), &f);
}
