// Screen configurations: look-up, writing from the settings, purge, swap.
#include "displays/configuration_ecrans.h"

#include <gtest/gtest.h>

#include "core/fichiers_annexes.h"
#include "displays/ecrans_fixture.h"
#include "platform/cp1252.h"

namespace talvo {
namespace {

using test::ClasseurEcrans;

TEST(ConfigurationEcrans, NomCourtSansDossierNiExtensionEtSur) {
  ClasseurEcrans c;
  EXPECT_EQ(NomCourtClasseur(c.d), "Mon_classeur");
}

TEST(ConfigurationEcrans, LaPlusRecenteDeDeuxEstTrouvee) {
  ClasseurEcrans c;
  ConfigEcran a;
  a.typeAffichage = 0;
  // In the braces, each pair is a sheet's place and its choice: 0 for left, 1 for right, 2 for
  // hidden.
  const int id1 = c.Configurer(1, a, {{1, 0}});
  // a second configuration of the same binder and monitor, not written by the settings
  Table& t = c.d.CDScfgEcranSecondaire;
  // The row is added by hand because Configurer would edit the existing configuration. Its id is
  // not set here: it comes from the table, and the look-up prefers the higher one.
  const int r = t.AppendRow();
  t.Set(r, "nroEcran", Value(int32_t{1}));
  t.Set(r, "nomCourtClasseur", Value(std::string("Mon_classeur")));
  t.Set(r, "typeAffichage", Value(int32_t{1}));
  const auto trouvee = ConfigurationEcran(c.d, "Mon_classeur", 1);
  ASSERT_TRUE(trouvee);
  EXPECT_GT(trouvee->idFicheEcranSecondaire, id1);
  EXPECT_EQ(trouvee->typeAffichage, 1);
  // The binder's name and the monitor must both match; one alone finds nothing.
  EXPECT_FALSE(ConfigurationEcran(c.d, "Mon_classeur", 2));
  EXPECT_FALSE(ConfigurationEcran(c.d, "autre", 1));
}

// Each side is numbered from 1, and 0 means that the frame is not on that side. affiche counts the
// visible frames over both sides, so the hidden fourth one gets 0 and the fifth gets 4.
TEST(ConfigurationEcrans, RangsDesCadresGaucheDroiteCaches) {
  // left, right, left, hidden, right
  const RangsCadres r = CalculerRangs({0, 1, 0, 2, 1});
  EXPECT_EQ(r.gauche, (std::vector<int>{1, 0, 2, 0, 0}));
  EXPECT_EQ(r.droite, (std::vector<int>{0, 1, 0, 0, 2}));
  EXPECT_EQ(r.affiche, (std::vector<int>{1, 2, 3, 0, 4}));
  EXPECT_EQ(r.nbColonnes, 2);
  EXPECT_EQ(r.NBrencontres, 4);
  // With nothing on the right, one column is enough.
  EXPECT_EQ(CalculerRangs({0, 0, 2}).nbColonnes, 1);
}

TEST(ConfigurationEcrans, EcritureRelueDuFichier) {
  ClasseurEcrans c;
  c.d.CheminMultiEcrans = c.racine.path() / "multiEcrans.kcfg";
  ConfigEcran cfg;
  cfg.typeAffichage = 2;
  cfg.tempsDiapo = 7;
  Diapo s;
  s.nomDiapo = " vue.png ";
  s.ordreDiapo = 3;
  const int id = c.Configurer(2, cfg, {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}}, {s});
  ASSERT_TRUE(EnregistrerConfigEcrans(c.d));
  // The three tables are emptied so that what is read afterwards can only come from the file.
  for (Table* t : {&c.d.CDScfgEcranSecondaire, &c.d.CDScadreEcranSecondaire, &c.d.CDSdiapo})
    t->EmptyDataSet();
  ASSERT_TRUE(ChargerConfigEcrans(c.d));
  const auto relue = ConfigurationEcran(c.d, "Mon_classeur", 2, true);
  ASSERT_TRUE(relue);
  EXPECT_EQ(relue->idFicheEcranSecondaire, id);
  // Hidden frames are counted here too: five are written, four are visible.
  EXPECT_EQ(relue->NBcadresES, 5);
  EXPECT_EQ(relue->tempsDiapo, 7);
  EXPECT_EQ(relue->description, "auto");
  EXPECT_DOUBLE_EQ(relue->DATE_CREATION, 46000.0);
  const auto cadres = CadresConfiguration(c.d, id);
  ASSERT_EQ(cadres.size(), 5u);
  // Place 4 is the third visible frame, after places 1 and 2, since place 3 is hidden. Place 5 is
  // the second on the right, after place 2.
  EXPECT_EQ(cadres[3].NroRencontre, 3);
  EXPECT_EQ(cadres[4].NroRencontreD, 2);
  EXPECT_EQ(cadres[2].NroRencontre, 0);
  const auto diapos = DiaposConfiguration(c.d, id, 2);
  ASSERT_EQ(diapos.size(), 1u);
  // The spaces around the name were removed on writing.
  EXPECT_EQ(diapos[0].nomDiapo, "vue.png");
  // a second test of the same screen edits the same rows
  EXPECT_EQ(c.Configurer(2, cfg, {{1, 1}}), id);
  EXPECT_EQ(CadresConfiguration(c.d, id)[0].RGes, 1);
}

// The binders of a hyper-binder renumbered: binder 0 taken out, binders 1 and 2 swapped.
TEST(ConfigurationEcrans, LesCadresSuiventLeursClasseursRenumerotes) {
  ClasseurEcrans c;
  const std::string nom = NomCourtClasseur(c.d);
  // Binder numbers start at 1 in the sheet list but at 0 in the stored frames: numeroClasseur 3 is
  // stored as IDclasseur 2.
  const auto feuille = [](int classeur, int place, int choix) {
    FeuilleListee f;
    f.numeroClasseur = classeur;
    f.place = place;
    f.choix = choix;
    f.nbParties = 14;
    f.nbSets = 3;
    return f;
  };
  const int id0 = EcrireConfiguration(c.d, nom, 0, ConfigEcran{},
                                      {feuille(1, 1, 0), feuille(2, 2, 1), feuille(3, 1, 0)}, {});
  const int id1 = EcrireConfiguration(c.d, nom, 1, ConfigEcran{}, {feuille(1, 1, 0)}, {});
  const int autre = EcrireConfiguration(c.d, "autre", 1, ConfigEcran{}, {feuille(3, 1, 0)}, {});
  // Entry i gives the new number of binder i, and -1 means taken out. Here 0 goes, 1 stays 1 and 2
  // becomes 0.
  ASSERT_TRUE(RenumeroterClasseurs(c.d, nom, {-1, 1, 0}));
  const auto cadres = CadresConfiguration(c.d, id0);
  ASSERT_EQ(cadres.size(), 3u);
  // The frame of the binder taken out keeps its row but becomes hidden, and the ranks of the
  // others are worked out again: the right-hand frame moves from second to first place.
  EXPECT_EQ(cadres[0].RGes, 2);
  EXPECT_EQ(cadres[0].NroRencontre, 0);
  EXPECT_EQ(cadres[1].IDclasseur, 1);
  EXPECT_EQ(cadres[1].NroRencontreD, 1);
  EXPECT_EQ(cadres[1].NroRencontre, 1);
  EXPECT_EQ(cadres[2].IDclasseur, 0);
  EXPECT_EQ(cadres[2].NroRencontreG, 1);
  EXPECT_EQ(cadres[2].NroRencontre, 2);
  const auto cfg = ConfigurationParId(c.d, id0);
  ASSERT_TRUE(cfg);
  // The counters of the configuration follow the new ranks: two visible matches, one of them on
  // the left.
  EXPECT_EQ(cfg->NBrencontres, 2);
  EXPECT_EQ(cfg->nbRencontresG, 1);
  EXPECT_EQ(cfg->nbColonnes, 2);
  // monitor 1 had only a match of the binder taken out: its configuration goes
  EXPECT_FALSE(ConfigurationParId(c.d, id1));
  EXPECT_TRUE(CadresConfiguration(c.d, id1).empty());
  // another binder's configuration is not touched; the same places change nothing
  EXPECT_EQ(CadresConfiguration(c.d, autre)[0].IDclasseur, 2);
  // The return value tells whether anything changed, so an identical numbering gives false.
  EXPECT_FALSE(RenumeroterClasseurs(c.d, nom, {0, 1}));
}

TEST(ConfigurationEcrans, PurgeA15JoursEmporteCadresEtDiapos) {
  struct Cas {
    double age;
    bool purgee;
  };
  for (const Cas cas : {Cas{15, true}, Cas{14, false}}) {
    ClasseurEcrans c;
    // The clock is set back before writing so that the configuration gets an old date, then moved
    // forward again for the purge. At 15 days it goes, at 14 it stays.
    c.horloge.now = 46000.5 - cas.age;
    Diapo s;
    s.nomDiapo = "a.jpg";
    const int id = c.Configurer(0, ConfigEcran{}, {{1, 0}}, {s});
    c.horloge.now = 46000.5;
    EXPECT_EQ(PurgerConfigurations(c.d, c.horloge.now), cas.purgee ? 1 : 0) << cas.age;
    EXPECT_EQ(ConfigurationParId(c.d, id).has_value(), !cas.purgee);
    // Frames and slides must go with their configuration, or they would stay in the tables with an
    // id that leads nowhere.
    EXPECT_EQ(CadresConfiguration(c.d, id).empty(), cas.purgee);
    EXPECT_EQ(c.d.CDSdiapo.RowCount(), cas.purgee ? 0 : 1);
  }
}

TEST(ConfigurationEcrans, PermutationEtSesRefus) {
  struct Cas {
    const char* reponse;
    const char* refus;  // UTF-8, empty: accepted
  };
  const Cas cas[] = {{"0/1", ""},
                     {"1/0", ""},
                     {"1/1", "n° écran 1 = n° écran 2"},
                     {"0/2", "erreur n° écran 2"},
                     {"5/1", "erreur n° écran 1"},
                     {"1", "saisie incorrecte"},
                     {"", "saisie incorrecte"}};
  // With 2 monitors the valid numbers are 0 and 1, so "0/2" is refused for its second number and
  // "5/1" for its first. The expected text goes through cp() because the refusals are not in
  // UTF-8.
  for (const Cas& x : cas) EXPECT_EQ(LirePermutation(x.reponse, 2).refus, cp(x.refus)) << x.reponse;

  ClasseurEcrans c;
  ConfigEcran detaille, diaporama;
  diaporama.typeAffichage = 2;
  Diapo s;
  s.nomDiapo = "b.png";
  const int id0 = c.Configurer(0, detaille, {{1, 0}, {2, 1}});
  const int id1 = c.Configurer(1, diaporama, {{1, 2}}, {s});
  PermuterConfigurations(c.d, "Mon_classeur", 0, 1);
  const auto sur0 = ConfigurationEcran(c.d, "Mon_classeur", 0);
  const auto sur1 = ConfigurationEcran(c.d, "Mon_classeur", 1);
  ASSERT_TRUE(sur0 && sur1);
  EXPECT_EQ(sur0->typeAffichage, 2);
  EXPECT_EQ(sur1->typeAffichage, 0);
  // Only the content changes monitor, not the id: a caller that kept an id from before the swap
  // must look it up again by monitor.
  EXPECT_NE(sur0->idFicheEcranSecondaire, id1);
  EXPECT_NE(sur1->idFicheEcranSecondaire, id0);
  EXPECT_EQ(CadresConfiguration(c.d, sur1->idFicheEcranSecondaire).size(), 2u);
  EXPECT_EQ(DiaposConfiguration(c.d, sur0->idFicheEcranSecondaire, 0).size(), 1u);
  // The totals stay at 2 configurations, 2 + 1 frames and 1 slide, so the swap leaves no copies
  // behind.
  EXPECT_EQ(c.d.CDScfgEcranSecondaire.RowCount(), 2);
  EXPECT_EQ(c.d.CDScadreEcranSecondaire.RowCount(), 3);
  EXPECT_EQ(c.d.CDSdiapo.RowCount(), 1);
}

TEST(ConfigurationEcrans, ArretDuDiaporamaNeSupprimeQuAvecDiapos) {
  ClasseurEcrans c;
  const int sans = c.Configurer(0, ConfigEcran{}, {{1, 0}});
  SupprimerConfigurationDiaporama(c.d, 0, sans);
  // Without slides the configuration is an ordinary display, and stopping a slide show must not
  // delete it.
  EXPECT_TRUE(ConfigurationParId(c.d, sans));
  Diapo s;
  s.nomDiapo = "c.gif";
  const int avec = c.Configurer(1, ConfigEcran{}, {{1, 0}}, {s});
  SupprimerConfigurationDiaporama(c.d, 1, avec);
  EXPECT_FALSE(ConfigurationParId(c.d, avec));
  // With slides the frames are deleted along with the configuration.
  EXPECT_TRUE(CadresConfiguration(c.d, avec).empty());
}

TEST(ConfigurationEcrans, TaillesDePolice) {
  // Indexes 0 to 8 give a size from the list, 8 up to 36 points; outside that range the second
  // argument comes back unchanged, as with 9 and -1.
  EXPECT_EQ(TaillePoliceIndex(0, 99), 8);
  EXPECT_EQ(TaillePoliceIndex(3, 99), 14);
  EXPECT_EQ(TaillePoliceIndex(8, 99), 36);
  EXPECT_EQ(TaillePoliceIndex(9, 99), 99);
  EXPECT_EQ(TaillePoliceIndex(-1, 12), 12);
}

}  // namespace
}  // namespace talvo
