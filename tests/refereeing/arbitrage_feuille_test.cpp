// The refereeing plan and the referee list of a sheet, on a 14-game sheet (4014: players A-D and
// W-Z, doubles at games 9 and 10), read back from the tables and the binder file.
#include "refereeing/arbitrage_feuille.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"
#include "support/recherche_hors_ligne.h"

namespace {

using talvo::cp;
using talvo::PlanArbitrage;
using talvo::test::FeuilleBuilder;

// The card as a test plays it: what it does to the list, then its outcome.
struct FicheEssai : FicheArbitre {
  std::function<int(std::vector<typeArbitre>&, int)> jouer = [](std::vector<typeArbitre>&, int) { return 0; };
  int ouvertures = 0;
  int Ouvrir(std::vector<typeArbitre>& l, int i) override {
    ++ouvertures;
    return jouer(l, i);
  }
};

typeArbitre Arbitre(const std::string& nom, const std::string& licence, int verso,
                    const std::string& grade = "AR") {
  typeArbitre a;
  a.IDARBITRE = -1;
  a.NOM = nom;
  a.PRENOM = "Jean";
  a.NUMLICENCE = licence;
  a.GRADE = grade;
  a.VERSO = verso;
  return a;
}

struct Plan : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::RechercheHorsLigne horsLigne{c.d};
  FicheEssai fiche;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    c.d.CheminClasseur = (c.racine.path() / "essai.zvq").string();
  }
  void Feuille(bool joueurs, const std::string& recevant = "A", int code = 4014) {
    FeuilleBuilder b(c.d);
    b.Feuille(1, code, recevant);
    if (joueurs) b.Joueurs(0).Joueurs(1).Doubles(0, "AB", "CD").Doubles(1, "WX", "YZ").Affecter();
    b.Charger();
  }
  typePAP Ligne(int g) { return LirePAP(c.d, CleFeuille(1, g - 1)); }
  int PAPStocke() {
    typeFeuille f;
    LireFeuille(c.d, 1, f);
    return f.PAP;
  }
};

// First opening: named line-ups give "noms" and item 0 with the receiving side's shared order;
// empty line-ups "lettres" and item 2; the professional sheets item 4 with no referee.
TEST_F(Plan, PremiereOuverture) {
  struct Cas {
    bool joueurs;
    int code;
    int item, affichage;
    const char* arbitre1;  // game 1's referee
    const char* arbitre9;  // a double's
  };
  for (const Cas& k : {Cas{true, 4014, 0, 0, "NOMA4 Prenom A4", ""}, Cas{false, 4014, 2, 1, "D", ""},
                       Cas{true, 6500, 4, 0, "", ""}}) {
    talvo::test::Classeur neuf;
    CreerTablesConfiguration(neuf.d);
    neuf.d.CheminClasseur = (neuf.racine.path() / "essai.zvq").string();
    FeuilleBuilder b(neuf.d);
    b.Feuille(1, k.code);
    if (k.joueurs) b.Joueurs(0).Joueurs(1).Affecter();
    b.Charger();
    const talvo::test::RechercheHorsLigne horsLigneNeuf(neuf.d);
    PlanArbitrage p(neuf.d, horsLigneNeuf);
    p.Ouvrir();
    EXPECT_EQ(p.Item(), k.item) << k.code;
    EXPECT_EQ(p.Affichage(), k.affichage) << k.code;
    EXPECT_EQ(LirePAP(neuf.d, CleFeuille(1, 0)).Arbitre, k.arbitre1) << k.code;
    if (k.code == 4014) {
      EXPECT_EQ(LirePAP(neuf.d, CleFeuille(1, 8)).Arbitre, k.arbitre9);
    }
    talvo::test::ClasseurRelu relu(neuf.racine.path(), neuf.d.CheminClasseur);
    ASSERT_TRUE(relu.lu);
    typeFeuille f;
    LireFeuille(relu.d, 1, f);
    EXPECT_EQ(f.PAP, k.item + 10 * k.affichage) << k.code;
  }
}

// The first opening takes the order of the side that receives (order 4 when X receives, not 1).
TEST_F(Plan, PremiereOuvertureSelonLeRecevant) {
  Feuille(true, "X");
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  p.ChoisirType(PLAN_NON_PARTAGE_NOMS);
  EXPECT_EQ(Ligne(1).Arbitre, "NOMX3 Prenom X3");  // order 4 begins with Y
  EXPECT_EQ(Ligne(1).GRADE, "AR");
}

// Every plan type on the same sheet: referee text, licence and back flag of some games.
TEST_F(Plan, TypesDePlan) {
  Feuille(true);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  c.d.ArbitresFeuille.push_back(Arbitre("VERSO", "111", 1));
  c.d.ArbitresFeuille.push_back(Arbitre("AUTRE", "222", 1));
  ASSERT_TRUE(p.EnregistrerArbitres());
  struct Cas {
    int item;
    int partie;
    const char* arbitre;
    int verso;
  };
  for (const Cas& k : {Cas{0, 1, "NOMA4 Prenom A4", 0}, Cas{0, 9, "", 0}, Cas{1, 1, "NOMA3 Prenom A3", 0},
                       Cas{2, 2, "Z", 0}, Cas{3, 1, "C", 0}, Cas{4, 1, "", 0}, Cas{5, 1, "AUTRE Jean", 1},
                       Cas{5, 2, "VERSO Jean", 1}, Cas{5, 3, "AUTRE Jean", 1}}) {
    p.ChoisirType(k.item);
    EXPECT_EQ(Ligne(k.partie).Arbitre, k.arbitre) << k.item << " " << k.partie;
    EXPECT_EQ(Ligne(k.partie).VERSO, k.verso) << k.item << " " << k.partie;
    EXPECT_EQ(PAPStocke() % 10, k.item);
  }
  // a text that is no item: every row blank, the type forgotten
  p.ChoisirType(-1);
  EXPECT_EQ(Ligne(1).Joueur1, "");
  EXPECT_EQ(PAPStocke(), -1);
}

// The refusals of the box keep the type and the rows as they were.
TEST_F(Plan, RefusDuType) {
  Feuille(false);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  ASSERT_EQ(PAPStocke(), 12);
  p.ChoisirType(PLAN_PARTAGE_NOMS);
  EXPECT_TRUE(c.messages.Contient(cp("Les compositions d'équipes n'ont pas été effectuées.\rAbandon")));
  p.ChoisirType(PLAN_ARBITRES_VERSO);
  EXPECT_TRUE(c.messages.Contient(cp("Il n'y a pas d'arbitres verso dans la liste des arbitres,\rAbandon")));
  EXPECT_EQ(PAPStocke(), 12);
  EXPECT_EQ(Ligne(1).Arbitre, "D");
}

// Custom plans: the chosen row's one-letter cells, games past 20 left as they were.
TEST_F(Plan, PlanPersonnalise) {
  FeuilleBuilder b(c.d);
  b.Feuille(1, 8009).Joueurs(0).Joueurs(1).Affecter().Charger();  // 27 games
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  ASSERT_EQ(p.NombreParties(), 27);
  talvo::Table& t = c.d.CDSarbitrageCfg;
  const int r = t.AppendRow();
  t.Set(r, "SEL", talvo::Value(true));
  t.Set(r, "P1", talvo::Value(std::string("B")));
  t.Set(r, "P2", talvo::Value(std::string("AB")));  // longer: left
  const int autre = t.AppendRow();                  // not chosen
  t.Set(autre, "P1", talvo::Value(std::string("C")));
  const std::string avant2 = Ligne(2).Arbitre;
  int montre = 0;
  p.choisirPlanPersonnalise = [&] { ++montre; };
  p.ChoisirType(PLAN_PERSONNALISE);
  EXPECT_EQ(montre, 1);
  EXPECT_EQ(Ligne(1).Arbitre, "NOMA2 Prenom A2");
  EXPECT_EQ(Ligne(1).GRADE, "");
  EXPECT_EQ(Ligne(2).Arbitre, avant2);
  const std::string avant21 = Ligne(21).Arbitre;
  t.Set(r, "P20", talvo::Value(std::string("A")));
  p.ChoisirType(PLAN_PERSONNALISE);
  EXPECT_EQ(Ligne(20).Arbitre, "NOMA1 Prenom A1");
  EXPECT_EQ(Ligne(21).Arbitre, avant21);
  // the display choice applies it again, with the grade
  p.ChoisirAffichage(0);
  EXPECT_EQ(Ligne(1).GRADE, "AR");
}

// Drop and erase; the grid rows; reopening keeps the referees and refreshes the players.
TEST_F(Plan, DeposerEffacerRouvrir) {
  Feuille(true);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  const auto& l = c.d.ArbitresFeuille;
  ASSERT_EQ(l.size(), 8u);  // the eight players, sorted
  EXPECT_EQ(l[0].NOM, "NOMA1");
  ASSERT_TRUE(p.Deposer(3, 7));
  EXPECT_EQ(Ligne(3).Arbitre, "NOMX4 Prenom X4");
  EXPECT_EQ(Ligne(3).VERSO, -1);
  const auto lignes = p.Lignes();
  ASSERT_EQ(lignes.size(), 14u);
  EXPECT_EQ(lignes[2].arbitre, "NOMX4 Prenom X4");
  EXPECT_EQ(lignes[2].lettres, "C / Y - Z");  // the referee's letter found among the players' cells
  EXPECT_TRUE(lignes[8].estDouble);
  EXPECT_EQ(lignes[8].joueur1, "NOMA1 Prenom A1/NOMA2 Prenom A2");
  p.Effacer(1);
  EXPECT_EQ(Ligne(1).Arbitre, "");
  // a player renamed: the row follows at the next opening, the referee stays
  typeJoueur j = LireJoueurRang(c.d, 1, 0, 3);
  j.NOM = "RENOMME";
  EcrireJoueur(c.d, j, j.IDJOUEUREQUIPE);
  PlanArbitrage p2(c.d, horsLigne);
  p2.Ouvrir();
  EXPECT_EQ(Ligne(3).Joueur1, "RENOMME Prenom A3");
  EXPECT_EQ(Ligne(3).Arbitre, "NOMX4 Prenom X4");
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  EXPECT_EQ(LirePAP(relu.d, CleFeuille(1, 2)).Arbitre, "NOMX4 Prenom X4");
}

// A referee dropped on a game or set on the verso games is named as a person reads it: one
// apostrophe, accented capitals, a capital on the first name.
TEST_F(Plan, ArbitreNommeCommeOnLeLit) {
  Feuille(true);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  typeArbitre a = Arbitre(cp("LEFèVRE"), "333", 1);
  a.PRENOM = cp("élodie");
  c.d.ArbitresFeuille.push_back(a);
  c.d.ArbitresFeuille.push_back(Arbitre("D''ARTAGNAN", "444", 0));
  const int n = static_cast<int>(c.d.ArbitresFeuille.size());
  ASSERT_TRUE(p.Deposer(1, n - 2));
  ASSERT_TRUE(p.Deposer(2, n - 1));
  EXPECT_EQ(Ligne(1).Arbitre, cp("LEFÈVRE Élodie"));
  EXPECT_EQ(Ligne(2).Arbitre, "D'ARTAGNAN Jean");
  ASSERT_TRUE(p.EnregistrerArbitres());
  p.ChoisirType(PLAN_ARBITRES_VERSO);
  EXPECT_EQ(Ligne(1).Arbitre, cp("LEFÈVRE Élodie"));
}

// A plan made by an older version keeps its names with their quotes doubled: its print reads them
// with one.
TEST_F(Plan, PlanDUneVersionPrecedenteImprimeUneApostrophe) {
  Feuille(true);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  typePAP r = Ligne(1);
  r.Joueur1 = "D''ARTAGNAN  J";
  r.Arbitre = "O''NEIL Jean";
  EcrirePAP(c.d, r, CleFeuille(1, 0));
  const auto pages = [&] {
    talvo::editions::DocumentApercu doc;
    talvo::DocumentPlanArbitrage(doc, p.Lignes());
    return talvo::test::PagesDocument(doc);
  }();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Contient("D'ARTAGNAN J"));
  EXPECT_TRUE(pages[0].Contient("O'NEIL Jean"));
  EXPECT_FALSE(pages[0].Contient("''"));
}

// The list build: blanks and "ABSENT" left out, a stored referee named like a player shown as the
// player, grades refreshed from the line-ups after the first opening.
TEST_F(Plan, ConstructionDeLaListe) {
  Feuille(true);
  typeJoueur absent = LireJoueurRang(c.d, 1, 1, 4);
  absent.NOM = "absent";
  EcrireJoueur(c.d, absent, absent.IDJOUEUREQUIPE);
  typeJoueur vide = LireJoueurRang(c.d, 1, 1, 3);
  vide.NOM = " ";
  EcrireJoueur(c.d, vide, vide.IDJOUEUREQUIPE);
  EcrireArbitresFeuille(c.d, 1, {Arbitre("NOMA1", "1", 1), Arbitre("ZORRO", "2", 1)});
  std::vector<typeArbitre> stocke = LireArbitresFeuille(c.d, 1);
  stocke[0].PRENOM = "Prenom A1";
  EcrireArbitresFeuille(c.d, 1, stocke);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  const auto& l = c.d.ArbitresFeuille;
  ASSERT_EQ(l.size(), 7u);  // six players and ZORRO
  EXPECT_EQ(l[0].NOM, "NOMA1");
  EXPECT_EQ(l[0].VERSO, -1);
  EXPECT_EQ(l[0].GRADE, "");  // first opening: no grade
  EXPECT_EQ(l.back().NOM, "ZORRO");
  PlanArbitrage p2(c.d, horsLigne);
  p2.Ouvrir();
  EXPECT_EQ(c.d.ArbitresFeuille[0].GRADE, "AR");
}

// The back holds four; the fifth is refused and kept off it; a 101st entry is refused.
TEST_F(Plan, LimitesDeLaListe) {
  Feuille(false);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  fiche.jouer = [](std::vector<typeArbitre>& l, int i) {
    if (i < 0) l.push_back(Arbitre("NOUVEAU" + std::to_string(l.size()), std::to_string(l.size()), 1));
    return 0;
  };
  for (int k = 0; k < 5; ++k) p.SaisieManuelle(fiche);
  EXPECT_TRUE(c.messages.Contient(cp("Il ne peut pas y avoir plus de 4 arbitres au verso de la feuille.")));
  EXPECT_EQ(p.ExtraireArbitresVerso().size(), 4u);
  ASSERT_EQ(LireArbitresFeuille(c.d, 1).size(), 5u);
  c.d.ArbitresFeuille.resize(100, Arbitre("PLEIN", "", 0));
  fiche.ouvertures = 0;
  p.SaisieManuelle(fiche);
  EXPECT_EQ(fiche.ouvertures, 0);
  EXPECT_TRUE(
      c.messages.Contient(cp("La liste des arbitres de la feuille est pleine (100 noms au plus).\rAbandon")));
}

// Removing a referee clears every game he umpired; a player's card is refused.
TEST_F(Plan, SupprimerEtFicheDeJoueur) {
  Feuille(true);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  c.d.ArbitresFeuille.push_back(Arbitre("ZORRO", "777", 1));
  ASSERT_TRUE(p.EnregistrerArbitres());
  p.ChoisirType(PLAN_ARBITRES_VERSO);
  ASSERT_EQ(Ligne(5).NUMLICENCE, "777");
  const int zorro = int(c.d.ArbitresFeuille.size()) - 1;
  fiche.jouer = [](std::vector<typeArbitre>&, int) { return -1; };
  p.ModifierEntree(zorro, fiche);
  EXPECT_EQ(Ligne(5).Arbitre, "");
  EXPECT_EQ(LireArbitresFeuille(c.d, 1).size(), 8u);
  fiche.ouvertures = 0;
  p.ModifierEntree(0, fiche);
  EXPECT_EQ(fiche.ouvertures, 0);
  EXPECT_TRUE(c.messages.Contient(cp("On ne peut pas changer les caractéristiques d'un joueur.")));
}

// The licence prompt: empty, not digits; the club-base lines skip a licence already listed.
TEST_F(Plan, SourcesDeLaListe) {
  Feuille(false);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  c.messages.RepondreTexte(std::string(" "));
  p.RechercheParLicence(fiche);
  c.messages.RepondreTexte(std::string("12a"));
  p.RechercheParLicence(fiche);
  EXPECT_TRUE(c.messages.Contient(cp("Le n° de licence ne peut pas être vide\rAbandon")));
  EXPECT_TRUE(c.messages.Contient(cp("Le n° de licence doit être composé de chiffres uniquement\rAbandon")));
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.Repondre(talvo::MsgButton::No);
  p.AjouterLignesBasesClubs({"DUPONT / jean / AR / JA1 / 123 / TT / ", "DURAND / luc / AC /  / 123 / TT / ",
                             "MARTIN / paul / AC /  / 456 / TT / "});
  const auto l = LireArbitresFeuille(c.d, 1);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].NOM, "DUPONT");
  EXPECT_EQ(l[0].PRENOM, "Jean");
  EXPECT_EQ(l[0].VERSO, 1);
  EXPECT_EQ(l[1].NOM, "MARTIN");
  EXPECT_EQ(l[1].VERSO, 0);
}

// A back signed by a captain: the first change of the back asks the unlock question; kept, the
// change is undone.
TEST_F(Plan, VersoSigneParUnCapitaine) {
  Feuille(false);
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{SIGNATURE_CAPITAINE_A_VERSO}));
  ASSERT_TRUE(CapitainesOntSigneVerso(c.d));
  c.messages.Repondre(talvo::MsgButton::No);
  c.d.ArbitresFeuille.push_back(Arbitre("ZORRO", "777", 1));
  EXPECT_FALSE(p.EnregistrerArbitres());
  EXPECT_TRUE(c.d.ArbitresFeuille.empty());
  EXPECT_TRUE(LireArbitresFeuille(c.d, 1).empty());
}

// A locked sheet is shown, not changed.
TEST_F(Plan, FeuilleBloqueeEnLecture) {
  Feuille(true);
  PlanArbitrage(c.d, horsLigne).Ouvrir();
  c.d.FeuilleCourante.VERROU = 1;
  PlanArbitrage p(c.d, horsLigne);
  p.Ouvrir();
  EXPECT_TRUE(p.LectureSeule());
  EXPECT_FALSE(p.Deposer(1, 0));
  p.ChoisirType(PLAN_SANS_ARBITRE);
  EXPECT_EQ(Ligne(1).Arbitre, "NOMA4 Prenom A4");
}

}  // namespace
