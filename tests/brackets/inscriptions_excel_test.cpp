// Registrations of a tournament table read from a workbook written here: the range and file
// refusals, the rows read until column A is empty, the ids drawn from the counter, and the checks of
// the confirmation.
#include "brackets/inscriptions_excel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/fichiers_annexes.h"
#include "platform/excel/classeur_excel.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;
namespace fs = std::filesystem;

struct Inscriptions : TableauFixture {
  fs::path classeur = c.racine / "inscrits.xlsx";
  GrilleEquipes g = GrilleInscriptionsVide();

  // Sheet "EQUIPES": a title row, then one row per team (A to R).
  void Ecrire(const std::vector<std::vector<std::string>>& equipes) {
    talvo::excel::FeuilleEcrite f;
    f.nom = "EQUIPES";
    f.lignes.push_back({"Club", cp("N° club"), cp("N° équipe")});
    for (const auto& e : equipes) f.lignes.push_back(e);
    ASSERT_TRUE(talvo::excel::EcrireClasseur(classeur, {f}).ok);
  }
  // Team k of club k with its captain and two players, its points and place padded with blanks.
  static std::vector<std::string> Ligne(int k, const std::string& equipe = "1") {
    std::vector<std::string> l{"CLUB " + std::to_string(k),
                               NumeroClub(k),
                               equipe,
                               " 1500 ",
                               " 2",
                               Licence(k, 1),
                               Licence(k, 1),
                               Licence(k, 2)};
    l.resize(18);
    return l;
  }
  bool Importer(int debut, int fin, const std::string& feuille = "EQUIPES") {
    return ImporterInscriptionsExcel(d, {classeur, feuille, debut, fin}, g);
  }
};

TEST_F(Inscriptions, RefusDesParametresEtDuFichier) {
  Ecrire({Ligne(1)});
  const struct {
    int debut, fin;
    fs::path fichier;
    const char* feuille;
    const char* message;
  } cas[] = {
      {0, 5, classeur, "EQUIPES", "Le n° de début est invalide.\rAbandon"},
      {2, 0, classeur, "EQUIPES", "Le n° de fin est invalide.\rAbandon"},
      {3, 3, classeur, "EQUIPES", "Incompatibilité entre n° de début et n° de fin.\rAbandon"},
      {5, 3, classeur, "EQUIPES", "Incompatibilité entre n° de début et n° de fin.\rAbandon"},
      {2, 5, c.racine / "absent.xlsx", "EQUIPES", "Le fichier Excel n'a pas été trouvé.\rAbandon"},
      {2, 5, classeur, "INSCRITS", "La feuille INSCRITS n'a pas été trouvée.\rAbandon"},
  };
  for (const auto& k : cas) {
    c.messages.shown.clear();
    EXPECT_FALSE(ImporterInscriptionsExcel(d, {k.fichier, k.feuille, k.debut, k.fin}, g)) << k.message;
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.message;
    EXPECT_EQ(c.messages.shown[0].text, cp(k.message));
    EXPECT_EQ(g.Lignes(), 2);  // the grid as it was
  }
  // a file that is no workbook: the workbook layer's message, naming the file
  const fs::path faux = c.racine / "faux.xlsx";
  std::ofstream(faux) << "ceci n'est pas un classeur";
  c.messages.shown.clear();
  EXPECT_FALSE(ImporterInscriptionsExcel(d, {faux, "EQUIPES", 2, 5}, g));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_TRUE(c.messages.Contient("faux.xlsx")) << c.messages.shown[0].text;
  EXPECT_TRUE(c.messages.Contient("illisible")) << c.messages.shown[0].text;
}

TEST_F(Inscriptions, LignesLuesEtIdsDuCompteur) {
  std::vector<std::string> vide(18);
  Ecrire({Ligne(1), Ligne(2), Ligne(3), vide, Ligne(4)});
  // rows 3 to 4: two teams at most
  ASSERT_TRUE(Importer(3, 4));
  ASSERT_EQ(g.Lignes(), 3);
  EXPECT_EQ(g(1, COL_NOM_CLUB), "CLUB 2");
  // an empty column A ends the reading; the sheet's name in lower case finds it
  ASSERT_TRUE(Importer(2, 40, "equipes"));
  ASSERT_EQ(g.Lignes(), 4);
  EXPECT_EQ(g(0, COL_NUMERO_EQUIPE), cp("n° équipe"));
  EXPECT_EQ(g(1, COL_ORDRE), "1");
  EXPECT_EQ(g(3, COL_NOM_CLUB), "CLUB 3");
  EXPECT_EQ(g(1, COL_NUMERO_CLUB), NumeroClub(1));
  EXPECT_EQ(g(1, COL_POINTS), "1500");
  EXPECT_EQ(g(1, COL_PLACE), "2");
  EXPECT_EQ(g(1, COL_CAPITAINE), Licence(1, 1));
  EXPECT_EQ(g(1, COL_JOUEUR1 + 1), Licence(1, 2));
  // every row read took an id of the counter, the second import new ones
  EXPECT_EQ(g(1, COL_ID), "-3");
  EXPECT_EQ(g(3, COL_ID), "-5");
  EXPECT_EQ(LireCompteurTableau(d), -5);
}

TEST_F(Inscriptions, ColonnesLuesCommeTextes) {
  std::vector<std::string> l = Ligne(1);
  l[16] = "ENTENTE NORD ";
  l[17] = " 01750009 ";
  l[0] = " CLUB 1 ";
  Ecrire({l});
  ASSERT_TRUE(Importer(2, 3));
  EXPECT_EQ(g(1, COL_NOM_CLUB), " CLUB 1 ");  // not trimmed
  EXPECT_EQ(g(1, COL_NOM_ENTENTE), "ENTENTE NORD ");
  EXPECT_EQ(g(1, COL_NUMERO_ENTENTE), "01750009");
}

TEST_F(Inscriptions, ConfirmationNombreEtDoublons) {
  for (int k = 1; k <= 5; ++k) Base(k, 2);
  const struct {
    const char* nom;
    std::vector<std::vector<std::string>> equipes;
    int kind;
    const char* message;  // nullptr: accepted
  } cas[] = {
      {"trois dans un tableau de quatre", {Ligne(1), Ligne(2), Ligne(3)}, 1, nullptr},
      {"cinq dans un tableau de quatre",
       {Ligne(1), Ligne(2), Ligne(3), Ligne(4), Ligne(5)},
       1,
       "Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon"},
      {"aucun tableau choisi",
       {Ligne(1)},
       0,
       "Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon"},
      {"meme club et meme equipe", {Ligne(1), Ligne(1)}, 1, "Au moins une équipe est en double\rabandon"},
      {"meme club autre equipe", {Ligne(1), Ligne(1, "2")}, 1, nullptr},
  };
  for (const auto& k : cas) {
    Ecrire(k.equipes);
    ASSERT_TRUE(Importer(2, 40)) << k.nom;
    c.messages.shown.clear();
    EXPECT_EQ(ValiderInscriptions(d, g, k.kind, 1), k.message == nullptr) << k.nom;
    if (k.message) {
      ASSERT_EQ(c.messages.shown.size(), 1u) << k.nom;
      EXPECT_EQ(c.messages.shown[0].text, cp(k.message)) << k.nom;
    } else {
      EXPECT_TRUE(c.messages.shown.empty()) << k.nom << ": " << c.messages.shown[0].text;
    }
  }
  // nothing imported: no team, refused
  EXPECT_FALSE(ValiderInscriptions(d, GrilleInscriptionsVide(), 1, 1));
}

TEST_F(Inscriptions, ClubsDuServeurFederalEtEquipesLibres) {
  Base(1, 2);
  // two free teams of club 99999999 with other names and the same number are two teams
  std::vector<std::string> a = Ligne(7), b = Ligne(8);
  a[1] = b[1] = "99999999";
  for (auto* l : {&a, &b})
    for (int col = 5; col < 16; ++col) (*l)[static_cast<size_t>(col)].clear();
  std::vector<std::string> court = Ligne(1);
  court[1] = "1234";
  std::vector<std::string> sansNumero = Ligne(1);
  sansNumero[2] = "x";
  std::vector<std::string> inconnu = Ligne(1);
  inconnu[7] = "9999";  // player 2 found in no base, after player 1 was found
  Ecrire({a, b, court, sansNumero, inconnu});
  ASSERT_TRUE(Importer(2, 40));
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(ValiderInscriptions(d, g, 3, 1));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(
      c.messages.shown[0].text,
      cp("Erreur de saisie.\r\rCLUB 1 : erreur de n° de club (8 caractères)\rCLUB 1 : erreur de n° équipe\r"
         "ligne : 5, le licencié 9999 n'a pas été trouvé\r\rveuillez vérifier.\rVoulez-vous continuer?"));
  // the user goes on: the two free teams are no duplicates, the rest is his choice
  c.messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_TRUE(ValiderInscriptions(d, g, 3, 1));
  // without licences: no club-number check, licences looked for in the base without licence
  c.messages.shown.clear();
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(ValiderInscriptions(d, g, 3, 0));
  EXPECT_FALSE(c.messages.Contient(cp("8 caractères")));
  EXPECT_TRUE(c.messages.Contient(cp("ligne : 3, le licencié 1001 n'a pas été trouvé")));
}

}  // namespace

TEST_F(Inscriptions, UnXlsDuTableurSeLitCommeSonJumeauXlsx) {
  // saved by a spreadsheet program: club number, team, points, place and the entente's number
  // computed by formulas on the first team, typed on the second
  const fs::path dossier = fs::path(TALVO_SOURCE_DIR) / "tests/data";
  GrilleEquipes lues[2] = {GrilleInscriptionsVide(), GrilleInscriptionsVide()};
  for (int i = 0; i < 2; ++i) {
    classeur = dossier / (i == 0 ? "inscriptions_tableur.xls" : "inscriptions_tableur.xlsx");
    SCOPED_TRACE(classeur.string());
    ASSERT_TRUE(Importer(2, 40));
    ASSERT_EQ(g.Lignes(), 3);
    for (int e = 1; e <= 2; ++e) {
      EXPECT_EQ(g(e, COL_NOM_CLUB), "CLUB " + std::to_string(e));
      EXPECT_EQ(g(e, COL_NUMERO_CLUB), NumeroClub(e));
      EXPECT_EQ(g(e, COL_NUMERO_EQUIPE), std::to_string(e));
      EXPECT_EQ(g(e, COL_CAPITAINE), Licence(e, 1));
      EXPECT_EQ(g(e, COL_JOUEUR1 + 1), Licence(e, 2));
    }
    EXPECT_EQ(g(1, COL_POINTS), "1500");
    EXPECT_EQ(g(1, COL_PLACE), "2");
    EXPECT_EQ(g(2, COL_POINTS), "1200");
    EXPECT_EQ(g(1, COL_NOM_ENTENTE), "ENTENTE NORD");
    EXPECT_EQ(g(1, COL_NUMERO_ENTENTE), "01750009");
    lues[i] = g;
  }
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col <= COL_NUMERO_ENTENTE; ++col)
      if (col != COL_ID) {
        EXPECT_EQ(lues[0](r, col), lues[1](r, col)) << r << ", " << col;
      }
}
