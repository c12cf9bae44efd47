/*
 * Checks stored team types from file to entry form: the file is created and read back, records are
 * checked and saved, rows are selected and deleted, and a team type's players are placed into a
 * team entry. The fixture prepares the configuration tables and folder before each test, and the
 * calls then share one TDATA. Messages are recorded instead of displayed, so a test reads the last
 * text and scripts the button that answers it. Loading comes before saving in the record tests,
 * because the load creates the file when it is absent.
 */
#include "entry/equipes_types.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "entry/compo_saisie.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

struct EquipesTypes : ::testing::Test {
  Classeur c;
  // Refers into c, so c has to stay declared first: members are built in declaration order.
  TDATA& d = c.d;
  void SetUp() override {
    CreerTablesConfiguration(d);
    std::filesystem::create_directories(talvo::DossierConfig(d));
  }
  FicheEquipeType Fiche() {
    FicheEquipeType f;
    f.DESCRIPTION = "Equipe 1";
    f.NUMEROCLUB = "01750001";
    f.NOMCLUB = "PPC NORD";
    f.TYPERENCONTRE = 0;
    f.joueurs[0].LICENCE = "751";
    f.joueurs[1].LICENCE = "752";
    return f;
  }
  // Gives an empty text when nothing was shown, since back() on an empty list is undefined.
  std::string Dernier() { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

TEST_F(EquipesTypes, FichierCreeALaPremiereOuverture) {
  const auto chemin = talvo::DossierConfig(d) / kFichierEquipesTypes;
  ASSERT_FALSE(std::filesystem::exists(chemin));
  ChargerEquipesTypes(d);
  EXPECT_TRUE(std::filesystem::exists(chemin));
  EXPECT_TRUE(ChargerEquipesTypes(d));  // read back, empty
}

TEST_F(EquipesTypes, ControlesDeLEnregistrementDansLOrdre) {
  ChargerEquipesTypes(d);
  struct Cas {
    std::function<void(FicheEquipeType&)> changer;
    const char* message;
  } cas[] = {
      {[](FicheEquipeType& f) {
         // Breaks three rules at once: a double, an empty description and a gap at index 2. Only
         // the double is reported, so it is checked first; the spaces show that licences are
         // compared trimmed.
         f.joueurs[3].LICENCE = " 751 ";
         f.DESCRIPTION = "";  // checked after the doubles
       },
       "Joueur en double\rRecommencez\r"},
      {[](FicheEquipeType& f) { f.DESCRIPTION = "  "; }, "Champ description vide\rRecommencez\r"},
      {[](FicheEquipeType& f) { f.NUMEROCLUB = " "; }, "Champ n° club vide\rRecommencez\r"},
      {[](FicheEquipeType& f) { f.NOMCLUB = ""; }, "Champ nom club vide\rRecommencez\r"},
      {[](FicheEquipeType& f) { f.TYPERENCONTRE = -1; }, "Choisissez le type de rencontre\rRecommencez\r"},
      {[](FicheEquipeType& f) { f.joueurs[3].LICENCE = "754"; }, "Champ vide avant un joueur\rRecommencez\r"},
  };
  // Each case starts from a fresh valid record, so its message comes from its own change. A
  // refusal returns -1 and, as the row count below shows, adds no row.
  for (const Cas& k : cas) {
    FicheEquipeType f = Fiche();
    k.changer(f);
    EXPECT_EQ(EnregistrerFicheEquipeType(d, f, false, -1), -1);
    EXPECT_EQ(Dernier(), cp(k.message));
  }
  EXPECT_EQ(d.CDScfgEquipe.RowCount(), 0);
  FicheEquipeType f = Fiche();
  f.NUMEROCLUB = "";
  f.NOMCLUB = "saisi";
  // With the third argument true an empty club number is accepted, and the typed club name gives
  // way to MULTICLUBS.
  const int ligne = EnregistrerFicheEquipeType(d, f, true, -1);
  ASSERT_EQ(ligne, 0);
  // the file read back holds the several-clubs team
  d.CDScfgEquipe.EmptyDataSet();
  // The table in memory was just emptied, so the values checked next can only come from the file.
  ASSERT_TRUE(ChargerEquipesTypes(d));
  const FicheEquipeType relue = LireFicheEquipeType(d, 0);
  EXPECT_EQ(relue.NOMCLUB, "MULTICLUBS");
  EXPECT_EQ(relue.NUMEROCLUB, "");
  EXPECT_EQ(relue.joueurs[1].LICENCE, "752");
  EXPECT_EQ(relue.TYPERENCONTRE, 0);
}

TEST_F(EquipesTypes, ChoixAvecUneEtDeuxLignes) {
  ChargerEquipesTypes(d);
  FicheEquipeType f = Fiche();
  ASSERT_EQ(EnregistrerFicheEquipeType(d, f, false, -1), 0);
  CliquerEquipeType(d, 0);
  EXPECT_EQ(EquipeTypeSelectionnee(d), 0);
  CliquerEquipeType(d, 0);  // one row: a second click unselects it
  EXPECT_EQ(EquipeTypeSelectionnee(d), -1);
  EXPECT_EQ(Dernier(), cp("Aucune équipe n'est sélectionnée"));
  f.DESCRIPTION = "Equipe 2";
  ASSERT_EQ(EnregistrerFicheEquipeType(d, f, false, -1), 1);
  CliquerEquipeType(d, 1);
  CliquerEquipeType(d, 1);  // two rows: the clicked row stays selected
  EXPECT_EQ(EquipeTypeSelectionnee(d), 1);
  CliquerEquipeType(d, 0);
  EXPECT_EQ(EquipeTypeSelectionnee(d), 0);
  // Writing SEL directly bypasses the click, which would have unselected row 0. Two selected rows
  // give -1, just as none does.
  d.CDScfgEquipe.Set(1, "SEL", talvo::Value{true});
  EXPECT_EQ(EquipeTypeSelectionnee(d), -1);
  EXPECT_EQ(Dernier(), cp("Vous ne devez sélectionner qu'une seule équipe"));
  // The answer serves one question only: the first deletion is cancelled, the second gets the
  // recorder's default and goes through.
  c.messages.Repondre(MsgButton::Cancel);
  EXPECT_FALSE(SupprimerEquipeType(d, 0));
  EXPECT_EQ(Dernier(), "Voulez vous vraiment supprimer cet enregistrement ?\rEquipe 1");
  EXPECT_TRUE(SupprimerEquipeType(d, 0));
  EXPECT_EQ(d.CDScfgEquipe.RowCount(), 1);
}

TEST_F(EquipesTypes, PanneauDeplaceDeLaPlaceDeuxALaTrois) {
  FeuilleBuilder(d).Feuille(1, 4014).Charger();
  // a licensee of the binder
  talvo::Table& t = d.CDSinscrits;
  const int r = t.AppendRow();
  t.Set(r, "IDLICENCIE", int32_t{11});
  t.Set(r, "NUMEROLICENCE", std::string("751"));
  t.Set(r, "NOM", std::string("DURAND"));
  t.Set(r, "PRENOM", std::string("paul"));
  t.Set(r, "NUMEROCLUB", std::string("01750001"));
  t.Set(r, "DATEVALIDATIONLICENCE", std::string("01/09/2025"));
  typeJoueur j;
  j.NOM = "DURAND";
  j.PRENOM = "Paul";
  j.NUMEROLICENCE = "751";
  j.POINTSCLASSEMENTS = "1011";
  const std::string legende = LegendeJoueurType(j);
  EXPECT_EQ(legende, "DURAND  Paul   (751) 1011");
  PlacementEquipeType p;
  // Places count from 1 and JoueursType from 0, so place 2 is index 1. Posing panel 0 again at
  // place 3 empties index 1 and fills index 2.
  p.PoserJoueur(0, 2, legende);
  p.PoserJoueur(0, 3, legende);
  EXPECT_EQ(p.JoueursType[1], "");
  EXPECT_EQ(p.JoueursType[2], legende);
  p.PoserCapitaine(legende);
  SaisieEquipe s;
  s.NumeroClub = "01750001";
  ChargerPlacementDansEquipe(d, s, p, talvo::test::RechercheHorsLigne(d));
  EXPECT_EQ(s.Cadres[1].NumeroLicence, "");
  EXPECT_EQ(s.Cadres[2].NumeroLicence, "751");
  EXPECT_EQ(s.Cadres[2].Nom, "DURAND");
  EXPECT_EQ(s.NumeroLicenceCapitaine, "751");
  EXPECT_EQ(s.PrenomCapitaine, "Paul");
  // back to the list, then the background again: nothing more
  p.RetirerJoueur(0);
  // The panel is already off its place here, so the second call must leave the tag at -1.
  p.RetirerJoueur(0);
  EXPECT_EQ(p.JoueursType[2], "");
  EXPECT_EQ(p.TagPanneau[0], -1);
}

}  // namespace
