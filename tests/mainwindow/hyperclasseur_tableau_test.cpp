// A tournament table whose binder is a member of the open hyper-binder: loading the table selects
// that member's tab, a sheet of the next round joins the hyper-binder's sheet list, and the day
// corrections are refused with both files left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bases/bases_clubs.h"
#include "brackets/codes_tableau.h"
#include "brackets/tableau.h"
#include "brackets/ui/TFtableaux.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "entry/saisie_partie.h"
#include "fenetre_hyper.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/portes_seules.h"

namespace fs = std::filesystem;
using talvo::MsgButton;
using namespace talvo::tableaux;

namespace {

constexpr int kQuatreSimples = 72;  // 4 singles, 2 players a side

std::string NumeroClub(int k) {
  std::string n = std::to_string(1750000 + k);
  return std::string(8 - n.size(), '0') + n;
}
std::string Licence(int k, int j) { return std::to_string(1000 * k + j); }

struct TableauDansUnHyper : talvo::test::FenetreHyperClasseur {
  void SetUp() override {
    PreparerDossiers({"TALVOconfig", "TALVOtableaux", "TALVObasesClubs"});
    BinderExemple("a.zvq", 2);
    BinderExemple("b.zvq", 1);
    ASSERT_NO_FATAL_FAILURE(Tableau4());
    // the start-up makes the configuration tables: the table's three start from nothing, as in a run
    for (talvo::Table* t : {&c.d.CDStableauParam, &c.d.CDStableauEquipes, &c.d.CDStableauParties})
      *t = talvo::Table{};
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    // jour.zvqH: a, b and the table's binder coupe
    ASSERT_NO_FATAL_FAILURE(CreerHyper({"a.zvq", "b.zvq", "coupe.zvq"}));
    ASSERT_EQ(Bande().Nombre(), 3);
    Cliquer(Bande().RectOnglet(0));  // the user in a
    c.messages.shown.clear();
  }
  void TearDown() override { w.reset(); }
  void Base(int k) {
    talvo::Table b = c.d.CDSinscrits;
    b.EmptyDataSet();
    for (int j = 1; j <= 2; ++j) {
      const int r = b.AppendRow();
      b.Set(r, "IDLICENCIE", int32_t{1000 * k + j});
      b.Set(r, "NUMEROLICENCE", Licence(k, j));
      b.Set(r, "NOM", "NOM" + std::to_string(k) + "J" + std::to_string(j));
      b.Set(r, "PRENOM", "Anne");
      b.Set(r, "NUMEROCLUB", NumeroClub(k));
      b.Set(r, "NOMCLUB", "CLUB " + std::to_string(k));
      b.Set(r, "POINTSCLASSEMENTS", std::to_string(500 + 100 * j));
      b.Set(r, "MENSUELS", std::to_string(600 + 100 * j));
      b.Set(r, "MAJ", "01/11/2025 10:00:00");
    }
    ASSERT_TRUE(b.SaveToFile(DossierBasesClubs(c.d) / ("baseClub_CLUB" + std::to_string(k) + ".cds")).ok);
  }
  // A four-team table "coupe" placed, its two semi-final sheets in coupe.zvq, made before the day.
  void Tableau4() {
    talvo::test::PorteClasseurSeule seule;
    Tableau t(c.d, seule);
    t.ReinitialiserTableau(0);
    t.p.NOM_FICHIER_COURT = "coupe";
    t.p.NRO_TABLEAU = 1;
    t.p.CODE_FEUILLE = kQuatreSimples;
    t.p.NB_JOUEURS_EQUIPE = 2;
    t.p.PARAMETRAGE_OK = 1;
    t.p.POULERENCONTRE = "P1";
    t.p.MANCHESGAGNANTES = 3;
    t.p.TITRE = "Coupe";
    for (int k = 1; k <= 4; ++k) {
      ASSERT_NO_FATAL_FAILURE(Base(k));
      EquipeSaisie e;
      e.nomClub = "CLUB " + std::to_string(k);
      e.numeroClub = NumeroClub(k);
      e.numeroEquipe = "1";
      e.capitaine = Licence(k, 1);
      for (int j = 1; j <= 2; ++j) e.joueurs.push_back({Licence(k, j), std::to_string(500 + 100 * j), ""});
      t.AjouterEquipe(e);
    }
    ASSERT_TRUE(t.ValiderSaisieEquipes());
    c.messages.Repondre(MsgButton::Yes);
    ASSERT_TRUE(t.ConfirmerPlacement());
    t.FermerTableau();
    ASSERT_TRUE(fs::exists(dossier / "coupe.zvq"));
    ViderTablesClasseur(c.d);
    c.d.CheminClasseur.clear();
    c.messages.shown.clear();
  }
  Tableau& Moteur() { return w->findChild<CommandesTableaux*>()->Fenetre().Moteur(); }
  std::string Octets(const fs::path& p) {
    std::string o;
    EXPECT_TRUE(talvo::LireFichier(p, o));
    return o;
  }
  // Every game of sheet F won by side A, as the game-entry dialog validates them.
  void Jouer(int F) {
    ChargerFeuille(c.d, F);
    for (int g = 1; g <= NombreParties(c.d.FeuilleCourante.GENREFEUILLE); ++g) {
      SaisiePartie s(c.d);
      ASSERT_EQ(s.Afficher(g), SuiteFenetre::Rester);
      s.sets[0] = s.sets[1] = s.sets[2] = "5";
      ASSERT_TRUE(s.ValiderEtEnregistrerPartie());
    }
  }
};

TEST_F(TableauDansUnHyper, LeTableauSeChargeDansSonMembreEtSaFeuilleRejointLaListe) {
  Tableau& m = Moteur();
  ASSERT_TRUE(m.ChargerTableau(c.racine / "TALVOtableaux" / "coupe.ktab", false));
  // the member's tab selected, the container still open: no binder outside it
  EXPECT_EQ(c.d.OngletClasseurActif, 2);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "coupe.zvq");
  EXPECT_FALSE(c.d.CheminHyperClasseur.empty());
  EXPECT_EQ(Bande().Nombre(), 3);
  EXPECT_EQ(Bande().Actif(), 2);
  ASSERT_EQ(NombreFeuilles(c.d), 2);

  // both first games played: the next round's two sheets are made in coupe and join the list as
  // the third binder's
  std::vector<typeFeuilleHyper>* liste = w->HyperClasseur().Feuilles();
  ASSERT_NE(liste, nullptr);
  const size_t avant = liste->size();
  ASSERT_EQ(avant, 5u);  // 2 + 1 + 2
  for (int F = 1; F <= 2; ++F) ASSERT_NO_FATAL_FAILURE(Jouer(F));
  m.MettreAJourResultatsTableau();
  ASSERT_EQ(NombreFeuilles(c.d), 4);
  liste = w->HyperClasseur().Feuilles();
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->size(), avant + 2);
  int dansCoupe = 0;
  for (const typeFeuilleHyper& f : *liste) dansCoupe += f.ongletClasseur == 2;
  EXPECT_EQ(dansCoupe, 4);
  const auto v = w->HyperClasseur().FeuillesListees(c.d);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v.back().numeroClasseur, 3);
}

TEST_F(TableauDansUnHyper, LesCorrectionsDuJourSontRefuseesEtLesFichiersIntacts) {
  Tableau& m = Moteur();
  ASSERT_TRUE(m.ChargerTableau(c.racine / "TALVOtableaux" / "coupe.ktab", false));
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  const fs::path ktab = c.racine / "TALVOtableaux" / "coupe.ktab";
  const std::string classeur = Octets(dossier / "coupe.zvq"), tableau = Octets(ktab);
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_FALSE(m.ValiderCorrections(m.grille));
  EXPECT_TRUE(c.messages.Contient(talvo::cp(
      "Hyperclasseur incompatible avec la modification d'un classeur/tableau\r\r1 - il faut commencer par "
      "décomposer l'hyperclasseur\r2 - modifier le classeur/tableau concerné\r3 - recomposer "
      "l'hyperclasseur\r")));
  EXPECT_EQ(Octets(dossier / "coupe.zvq"), classeur);
  EXPECT_EQ(Octets(ktab), tableau);
  EXPECT_FALSE(c.d.CheminHyperClasseur.empty());
  EXPECT_EQ(Bande().Nombre(), 3);
}

}  // namespace
