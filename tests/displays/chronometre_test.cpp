// Table chronometers: settings, cycle, ticks, texts and places.
#include "displays/chronometre.h"

#include <gtest/gtest.h>

#include "core/reglages.h"
#include "support/temp_root.h"

namespace talvo {
namespace {

// Returns a chronometer already counting, at zero seconds. The settings go in before the button is
// pressed. A repeater choice of 0 means "oui" and 1 means "non".
Chronometre Lance(int dureeMinutes, int repetiteur) {
  Chronometre c(1);
  ReglagesChrono r;
  r.dureeSecondes = dureeMinutes * 60;
  r.choixRepetiteur = repetiteur;
  c.AppliquerReglages(r);
  c.BoutonChrono();
  return c;
}

TEST(Chronometre, DeuxMinutesCouleursEtBips) {
  Chronometre c = Lance(2, 0);
  struct Vu {
    uint32_t couleur;
    bool bip;
  };
  std::vector<Vu> vus;
  // The loop runs two seconds past the limit of 120, to show that counting goes on after it.
  // Second s is stored at index s - 1.
  for (int s = 1; s <= 122; ++s) {
    c.Seconde();
    vus.push_back({c.Affichage().couleur, c.Affichage().bip});
  }
  // The last five seconds before the limit are yellow: 114 is still normal, 115 to 119 are yellow,
  // and red starts at 120. The beep starts with the yellow and goes on in the red.
  for (int s : {1, 114}) EXPECT_EQ(vus[s - 1].couleur, kChronoNormal) << s;
  for (int s : {1, 114}) EXPECT_FALSE(vus[s - 1].bip) << s;
  for (int s : {115, 119}) EXPECT_EQ(vus[s - 1].couleur, kChronoJaune) << s;
  for (int s : {115, 119}) EXPECT_TRUE(vus[s - 1].bip) << s;
  for (int s : {120, 122}) EXPECT_EQ(vus[s - 1].couleur, kChronoRouge) << s;
  for (int s : {120, 122}) EXPECT_TRUE(vus[s - 1].bip) << s;
  // The elapsed time, 122 s, comes first and the limit stands in brackets.
  EXPECT_EQ(c.Affichage().rappel, "02 : 02  (2 min)");
  // paused: the time stays, the beeps go on
  c.BoutonPause();
  c.Seconde();
  EXPECT_EQ(c.Ecoule(), 122);
  EXPECT_TRUE(c.Affichage().bip);
  EXPECT_EQ(c.ImageBoutonPause(), 25);
  // A pause does not end the count, so closing stays refused until the chronometer is stopped.
  EXPECT_FALSE(c.PeutFermer());
}

// One button goes round three states: ready, counting, stopped, then ready again. Its image
// changes with them, 23, 27 and 24, and the pause button shows only while counting.
TEST(Chronometre, CycleEtImages) {
  Chronometre c(2);
  ReglagesChrono r;
  r.dureeSecondes = 60;
  c.AppliquerReglages(r);
  EXPECT_EQ(c.ImageBoutonChrono(), 23);
  EXPECT_TRUE(c.PeutFermer());
  c.BoutonChrono();
  EXPECT_EQ(c.ImageBoutonChrono(), 27);
  EXPECT_TRUE(c.BoutonPauseVisible());
  c.BoutonPause();
  c.BoutonChrono();  // a stop releases the pause
  EXPECT_FALSE(c.EnPause());
  EXPECT_EQ(c.ImageBoutonChrono(), 24);
  EXPECT_FALSE(c.BoutonPauseVisible());
  EXPECT_TRUE(c.PeutFermer());
  // The third press returns to ready and clears the time, but the duration of 1 min is kept.
  c.BoutonChrono();
  EXPECT_EQ(c.Etat(), EtatChrono::Pret);
  EXPECT_EQ(c.Affichage().rappel, "00 : 00  (1 min)");
  EXPECT_EQ(c.Affichage().couleur, kChronoNormal);
}

TEST(Chronometre, HeuresNonAffichees) {
  // 3725 s is 1 h 2 min 5 s; the hour is dropped and only 02 and 05 are left.
  const auto ms = MinutesSecondes(3725);
  EXPECT_EQ(ms[0], "02");
  EXPECT_EQ(ms[1], "05");
}

TEST(Chronometre, LeRepetiteurSuitSonChoix) {
  // repeater "oui" shows while counting, with or without a duration; "non" never
  for (int duree : {0, 2}) {
    Chronometre oui = Lance(duree, 0), non = Lance(duree, 1);
    // Starting is not enough: the repeater appears with the first second counted.
    EXPECT_FALSE(oui.Visible());
    oui.Seconde();
    non.Seconde();
    EXPECT_TRUE(oui.Visible()) << duree;
    EXPECT_FALSE(non.Visible()) << duree;
    // The hidden repeater's chronometer still counts, and its reminder text is kept up to date.
    EXPECT_EQ(non.Affichage().rappel.substr(0, 7), "00 : 01");
  }
}

TEST(Chronometre, TexteDeLaDuree) {
  struct Cas {
    int taille, minutes;
    const char* texte;
  };
  // Size 1 has the short forms, "»" for no limit and "3min" without a space; the larger sizes
  // write the words out.
  for (const Cas x : {Cas{1, 0, "»"}, Cas{1, 3, "3min"}, Cas{2, 0, "aucune limite"}, Cas{3, 5, "5 min"}}) {
    Chronometre c(1);
    ReglagesChrono r;
    r.taille = x.taille;
    r.dureeSecondes = x.minutes * 60;
    c.AppliquerReglages(r);
    EXPECT_EQ(c.TexteDuree(), x.texte);
  }
}

// The four chronometers surround the centre of a monitor, 10 pixels from each axis: 1 and 2 above,
// 3 and 4 below, odd numbers on the left. For number 1 on one monitor, left is 960 - 375 - 10 =
// 575 and top is 540 - 155 - 10 = 375.
TEST(Chronometre, QuadrantsSurUnEtDeuxMoniteurs) {
  const std::vector<Ecran> un{{0, 0, 1920, 1080}};
  // Choice 0 takes the second monitor when there is one, with its centre at 1920 + 640 = 2560 and
  // 512; choice 1 stays on the first.
  const std::vector<Ecran> deux{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Cas {
    int numero;
    const std::vector<Ecran>* ecrans;
    int choix, gauche, haut;
  };
  // size 2: 375 x 155
  const Cas cas[] = {{1, &un, 0, 960 - 375 - 10, 540 - 155 - 10},
                     {2, &un, 0, 970, 540 - 155 - 10},
                     {3, &un, 0, 960 - 375 - 10, 550},
                     {4, &un, 0, 970, 550},
                     {1, &deux, 0, 2560 - 375 - 10, 512 - 155 - 10},
                     {4, &deux, 0, 2570, 522},
                     {4, &deux, 1, 970, 550}};
  for (const Cas& x : cas) {
    const Rectangle r = PlacerChrono(x.numero, 2, x.choix, *x.ecrans);
    EXPECT_EQ(r.gauche, x.gauche) << x.numero << " " << x.ecrans->size();
    EXPECT_EQ(r.haut, x.haut) << x.numero << " " << x.ecrans->size();
    EXPECT_EQ(r.largeur, 375);
  }
}

TEST(Chronometre, ClesDesReglagesEtLeursDeuxJeuxDeDefauts) {
  test::TempRoot racine;
  FichierReglages f(racine.path());
  // no file: the chronometer's defaults and the form's
  const ReglagesChrono r = LireReglagesChrono(f, 3);
  EXPECT_EQ(r.taille, 3);
  EXPECT_EQ(r.choixRepetiteur, 1);
  EXPECT_EQ(r.choixEcran, 0);
  EXPECT_EQ(r.dureeSecondes, 0);
  const SaisieChrono s = LireSaisieChrono(f, 3);
  EXPECT_EQ(s.indexMotif, -1);
  EXPECT_EQ(s.choixRepetiteur, 0);
  EXPECT_EQ(s.indexTaille, 1);
  EXPECT_EQ(s.duree, "0");
  EXPECT_EQ(s.table, "");

  std::filesystem::create_directories(racine.path() / "TALVOconfig");
  SaisieChrono e;
  e.indexMotif = 2;
  e.motif = "  temps d'adaptation ";
  e.duree = "2 min";
  e.table = " 7 ";
  e.indexTaille = 0;
  e.choixRepetiteur = 1;
  e.choixEcran = 1;
  e.onglet = "Feuille 2";
  // Texts are trimmed on writing and the duration keeps only its number, "2 min" becoming "2". The
  // keys end with the chronometer's number, so several can share one file.
  ASSERT_TRUE(EcrireSaisieChrono(f, 3, e));
  const IniFile& ini = f.Ini();
  EXPECT_EQ(ini.ReadString("DUREE", "duree3", ""), "2");
  EXPECT_EQ(ini.ReadString("MOTIF", "motif3", ""), "temps d'adaptation");
  EXPECT_EQ(ini.ReadString("TABLE", "table3", ""), "7");
  EXPECT_EQ(ini.ReadString("RGtaille", "taille3", ""), "0");
  const ReglagesChrono lu = LireReglagesChrono(f, 3);
  // The form stores an index from 0 while the chronometer's sizes start at 1, so index 0 reads
  // back as size 1. The 2 minutes come back as 120 seconds.
  EXPECT_EQ(lu.taille, 1);
  EXPECT_EQ(lu.table, 7);
  EXPECT_EQ(lu.dureeSecondes, 120);
  EXPECT_EQ(lu.onglet, "Feuille 2");
  EXPECT_EQ(lu.choixRepetiteur, 1);
  // A table that is not a number reads as 0 instead of failing.
  f.Ecrire(CleChrono("TABLE", 3), std::string("sept"));
  EXPECT_EQ(LireReglagesChrono(f, 3).table, 0);
}

}  // namespace
}  // namespace talvo
