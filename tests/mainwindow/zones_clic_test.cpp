/*
 * Exercises how a mouse press on the sheet preview becomes an action, in two layers. The first
 * tests call free functions that need no sheet data: pixels to page millimetres, millimetres to a
 * zone number or player line, and two ticks to a double press. The later ones drive a click
 * handler over a built sheet, a settable clock and a recorder of message boxes. That handler keeps
 * state between calls (last press tick, pending player swap, timer flag), so the order of the
 * presses and the gaps between their ticks decide what comes back.
 */
#include "mainwindow/zones_clic.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/lettres.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;
using B = BoutonSouris;

// One row of the zone table. The sheet code and the side choose the layout, x and y are page
// millimetres, and nom is printed only when the row fails.
struct CasZone {
  const char* nom;
  int code;
  bool verso;
  double x, y;
  B bouton;
  int zone;
};

// On a 4014 sheet, game 1 spans y 80 to 86 (68 + 6 x 2 to 68 + 6 x 3), so 83 is its middle and 86
// belongs to neither neighbour, edges being excluded. The result is 100 + game on the left part
// and 200 + game for a right button press on the right part. The code matters even for one and the
// same point: (30, 150) is a double on 6408 and nothing on 6500.
TEST(ZonesClic, ZoneDUnPointDeLaPage) {
  // clang-format off
  const CasZone cas[] = {
      // general layout, 4014: L1 38, L3 180, L9 6, L10 4, L11 68, doubles at 9 and 10
      {"partie 1, partie gauche", 4014, false, 30, 83, B::Gauche, 101},
      {"partie 14", 4014, false, 30, 68 + 6 * 15 + 3, B::Gauche, 114},
      {"partie droite, bouton gauche", 4014, false, 100, 83, B::Gauche, 0},
      {"partie droite, bouton droit", 4014, false, 100, 83, B::Droit, 201},
      {"double 1 sur la ligne 9", 4014, false, 100, 68 + 6 * 10 + 3, B::Gauche, 15},
      {"double 2 sur la ligne 10", 4014, false, 100, 68 + 6 * 11 + 3, B::Gauche, 16},
      {"bord entre deux parties", 4014, false, 30, 86, B::Gauche, 0},
      {"apres la derniere partie", 4014, false, 30, 68 + 6 * 16 + 3, B::Gauche, 0},
      // general layout, defaults (184: 2 players, 3 games)
      {"equipe A", 184, false, 50, 60, B::Gauche, 9},
      {"equipe X", 184, false, 200, 60, B::Gauche, 10},
      {"cartouche JA", 184, false, 50, 20, B::Gauche, 7},
      {"cartouche rencontre", 184, false, 200, 20, B::Gauche, 8},
      {"signature JA", 184, false, 230, 185, B::Gauche, 1},
      {"signature A", 184, false, 60, 185, B::Gauche, 2},
      {"signature X", 184, false, 100, 185, B::Gauche, 3},
      {"reserves", 184, false, 15, 182, B::Gauche, 11},
      {"reclamations", 184, false, 15, 186, B::Gauche, 12},
      {"cartons", 184, false, 15, 190, B::Gauche, 13},
      {"rapport JA", 184, false, 15, 194, B::Gauche, 14},
      {"partie 1 (88 + 10 x 2)", 184, false, 20, 113, B::Gauche, 101},
      {"hors de tout", 184, false, 5, 5, B::Gauche, 0},
      // back page, any code
      {"verso signature A", 184, true, 30, 180, B::Gauche, 5},
      {"verso signature JA", 4014, true, 80, 180, B::Gauche, 4},
      {"verso signature X", 184, true, 120, 180, B::Gauche, 6},
      {"verso reserves", 184, true, 200, 100, B::Gauche, 11},
      {"verso cartons", 184, true, 50, 30, B::Gauche, 13},
      {"verso rapport", 184, true, 50, 100, B::Gauche, 14},
      {"verso arbitrage", 6500, true, 50, 70, B::Gauche, 18},
      {"verso: pas de partie", 184, true, 20, 113, B::Gauche, 0},
      // pro layout
      {"pro partie 1", 6500, false, 100, 90, B::Gauche, 101},
      {"pro partie 5", 6500, false, 100, 50 + 29 * 5 + 5, B::Gauche, 105},
      {"pro cartons de la ligne", 6500, false, 70, 90, B::Gauche, 13},
      {"pro double de 6408", 6408, false, 30, 150, B::Gauche, 15},
      {"pro pas de double pour 6500", 6500, false, 30, 150, B::Gauche, 0},
      {"pro double de 6501 ligne 5", 6501, false, 30, 50 + 29 * 5 + 5, B::Gauche, 15},
      {"pro equipe A", 6500, false, 50, 60, B::Gauche, 9},
      {"pro signature JA", 6500, false, 100, 270, B::Gauche, 1},
      // three-block layout
      {"bloc 1 partie 1", 8009, false, 30, 76, B::Gauche, 101},
      {"bloc 2 partie 10", 8009, false, 30, 157, B::Gauche, 110},
      {"bloc 2 droite, bouton droit", 8009, false, 100, 157, B::Droit, 210},
      {"bloc 2 droite, bouton gauche", 8009, false, 100, 157, B::Gauche, 0},
      {"bloc 3 partie 20", 8009, false, 30, 240, B::Gauche, 120},
      {"pas de bloc 3 en 8006", 8006, false, 30, 240, B::Gauche, 0},
      {"entre deux blocs", 8009, false, 30, 127, B::Gauche, 0},
      {"au-dessus du premier bloc", 8006, false, 50, 48, B::Gauche, 0},
      {"equipe X du bloc 2", 8006, false, 150, 140, B::Gauche, 10},
      {"signature A, entete", 8006, false, 120, 40, B::Gauche, 2},
  };
  // clang-format on
  for (const CasZone& c : cas)
    EXPECT_EQ(ZonePageCliquee(c.code, c.verso, c.x, c.y, c.bouton), c.zone) << c.nom;
}

TEST(ZonesClic, LigneDeJoueurEtConversionsDeZones) {
  EXPECT_EQ(LigneJoueurCliquee(184, 20, 62), 1);   // 50 + 5 x 2 .. 50 + 5 x 3
  EXPECT_EQ(LigneJoueurCliquee(184, 160, 67), 2);  // team X
  EXPECT_EQ(LigneJoueurCliquee(184, 20, 72), 0);   // below the last line
  EXPECT_EQ(LigneJoueurCliquee(6500, 50, 67), 3);  // 55 + 5 x 2 .. 55 + 5 x 3
  EXPECT_EQ(LigneJoueurCliquee(8009, 50, 60), 0);
  EXPECT_EQ(PartieDeLaZone(107), 7);
  EXPECT_EQ(PartieDeLaZone(212), 12);
  EXPECT_EQ(PartieDeLaZone(15), 0);
  EXPECT_EQ(DoubleDeLaZone(17), 3);
  EXPECT_TRUE(PointDansRectangle(1, 1, 0, 0, 2, 2));
  EXPECT_FALSE(PointDansRectangle(0, 1, 0, 0, 2, 2));  // strict on every side
  EXPECT_FALSE(PointDansRectangle(1, 2, 0, 0, 2, 2));
}

// The tested pixel is 138 for a width of 1400, 338 for 1800 and 638 for 2400. All three must map
// to x 0, so the conversion has to follow the centred page, including its shift of one pixel.
TEST(ZonesClic, BordGaucheDeLaPageCentree) {
  for (int largeur : {1400, 1800, 2400}) {
    GeometrieApercu g;
    g.largeur = largeur;
    g.hauteur = 900;
    g.largeurPage100 = 1122;
    const PointMm p = PositionPageMm(g, largeur / 2 - 1122 / 2 - 1, 450);
    EXPECT_DOUBLE_EQ(p.x, 0) << largeur;
  }
  GeometrieApercu g;
  g.defilementH = g.defilementV = true;
  g.zoom = 50;
  // Pixel 96 across and 97 down give the same distance, so the vertical origin lies one pixel
  // further in. An inch is 25.4 mm, and zoom 50 doubles it to 50.8.
  const PointMm p = PositionPageMm(g, 96, 97);  // one inch, at half size
  EXPECT_NEAR(p.x, 50.8, 1e-9);
  EXPECT_NEAR(p.y, 50.8, 1e-9);
}

// The gap must lie strictly between 0 and 500 ms. Unsigned subtraction copes with the counter
// starting over: 0xF0 - 0xFFFFFF00 leaves 0x1F0, which is 496. The same arithmetic turns 900 -
// 1000 into 4294967196, far above the limit.
TEST(ZonesClic, DoublePressionSurTrenteDeuxBits) {
  EXPECT_TRUE(DoublePression(1000, 1499));
  EXPECT_FALSE(DoublePression(1000, 1500));
  EXPECT_FALSE(DoublePression(1000, 1000));
  EXPECT_TRUE(DoublePression(0xFFFFFF00u, 0x000000F0u));  // 496 ms across the wrap
  EXPECT_FALSE(DoublePression(1000, 900));                // an earlier tick is far away
}

// A binder with one general sheet (4014) or an automatic-doubles sheet (184), named on disk.
struct Clics : ::testing::Test {
  // Members are initialised in declaration order, and clics is built from c.d and horloge. Moving
  // it above them would hand it objects that are not constructed yet.
  Classeur c;
  talvo::HorlogeTest horloge;
  ClicsFeuille clics{c.d, horloge};

  // The workbook path is set because left presses on a sheet without one are ignored, even two in
  // quick succession; PressionsIgnoreesEtRedemarrageDuMinuteur clears it to show this.
  void Feuille(int code) {
    FeuilleBuilder(c.d).Feuille(1, code).Joueurs(0).Joueurs(1).Affecter().Charger();
    c.d.CheminClasseur = (c.racine / "TALVOclasseur" / "essai.zvq").string();
  }
  // The clock is set before the press because the handler reads the time from horloge rather than
  // from an argument. Tests must space their ticks themselves: under 500 apart pairs two presses,
  // a wider gap keeps scenarios separate.
  ActionClic Appui(uint32_t tick, PointMm p, B b = B::Gauche, bool ctrl = false, bool verso = false,
                   bool occupe = false) {
    horloge.ticks = tick;
    return clics.Appuyer(p, b, ctrl, verso, occupe);
  }
};

// The first press only records its tick and returns Rien. The second comes 499 ms later at y 95,
// inside the row from 92 to 98, and returns zone 103 with game 3.
TEST_F(Clics, DoublePressionSurUneLigneDePartieOuvreLaPartie) {
  Feuille(4014);
  const PointMm partie3{30, 68 + 6 * 4 + 3};
  EXPECT_EQ(Appui(10000, partie3).genre, ActionClic::Rien);
  const ActionClic a = Appui(10499, partie3);
  EXPECT_EQ(a.genre, ActionClic::Commande);
  EXPECT_EQ(a.zone, 103);
  EXPECT_EQ(a.partie, 3);
  EXPECT_FALSE(a.redessinerVerso);
  EXPECT_EQ(clics.NumeroPartieCliquee, 3);
  EXPECT_EQ(clics.DernierePression(), 10499u);

  // This press comes 9501 ms after the last one, so it starts afresh. The press at 20500 then
  // becomes the new reference, and repeating that tick gives a gap of 0, which does not count as a
  // pair.
  EXPECT_EQ(Appui(20000, partie3).genre, ActionClic::Rien);
  EXPECT_EQ(Appui(20500, partie3).genre, ActionClic::Rien);  // 500 ms: two single presses
  EXPECT_EQ(Appui(20500, partie3).genre, ActionClic::Rien);  // same tick

  // The comma operator runs both presses in order and keeps the second result; the first only arms
  // the pair.
  const ActionClic verso =
      (Appui(30000, {30, 180}, B::Gauche, false, true), Appui(30100, {30, 180}, B::Gauche, false, true));
  EXPECT_EQ(verso.zone, ZONE_SIGNATURE_A_VERSO);
  EXPECT_TRUE(verso.redessinerVerso);
  const ActionClic rien = (Appui(40000, {1, 1}), Appui(40100, {1, 1}));
  EXPECT_EQ(rien.genre, ActionClic::Commande);  // zone 0 still reloads and redraws the front
  EXPECT_EQ(rien.zone, 0);
}

TEST_F(Clics, PressionsIgnoreesEtRedemarrageDuMinuteur) {
  Feuille(4014);
  const PointMm partie1{30, 83};
  // A busy press is dropped before its tick is stored. Had 1000 been recorded, the press at 1100
  // would pair with it and open game 1.
  Appui(1000, partie1, B::Gauche, false, false, /*occupe=*/true);
  EXPECT_EQ(Appui(1100, partie1).genre, ActionClic::Rien);  // the busy press was not recorded

  // With this flag set, the press is handled although occupe is true. It asks for the timer
  // restart, clears the flag and still pairs with the press at 1100.
  clics.ReactiverTimerAuClic = true;
  const ActionClic a = Appui(1200, partie1, B::Gauche, false, false, /*occupe=*/true);
  EXPECT_TRUE(a.redemarrerMinuterie);
  EXPECT_EQ(a.genre, ActionClic::Commande);
  EXPECT_FALSE(clics.ReactiverTimerAuClic);

  // The pairs below are 100 ms apart and would otherwise open the game. The lock is lifted before
  // the path is cleared, so that each condition is tested alone.
  c.d.FeuilleCourante.VERROU = 1;
  Appui(5000, partie1);
  EXPECT_EQ(Appui(5100, partie1).genre, ActionClic::Rien);
  c.d.FeuilleCourante.VERROU = 0;
  c.d.CheminClasseur.clear();
  Appui(6000, partie1);
  EXPECT_EQ(Appui(6100, partie1).genre, ActionClic::Rien);
}

// A right press acts at once, without waiting for a second one: a message on the right part of a
// game row, ChoisirJA on the header.
TEST_F(Clics, BoutonDroit) {
  Feuille(4014);
  EXPECT_EQ(Appui(1000, {30, 83}, B::Droit).genre, ActionClic::Rien);
  EXPECT_TRUE(c.messages.shown.empty());  // left part of the row: nothing
  Appui(2000, {100, 83}, B::Droit);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  // The expected text is the label of both sides, a blank line, then the stored Arbitre. The later
  // check for a non-empty label keeps this comparison from passing on blank names.
  const std::string attendu = LibelleJoueursPartie(c.d, 1, 0) + "\r" + LibelleJoueursPartie(c.d, 1, 1) +
                              "\r\r" + LirePAP(c.d, ClePartie(1, 1)).Arbitre;
  EXPECT_EQ(c.messages.shown[0].text, attendu);
  EXPECT_FALSE(LibelleJoueursPartie(c.d, 1, 0).empty());
  EXPECT_EQ(clics.NumeroPartieCliquee, 0);
  EXPECT_EQ(Appui(3000, {50, 20}, B::Droit).genre, ActionClic::ChoisirJA);
}

// The question already comes on a single press. Answering No gives ouvrirDoubles 0, yet the tick
// is recorded, so the press 100 ms later is both a Yes, which gives 1, and a double press, which
// gives Commande.
TEST_F(Clics, DoublesAutomatiquesQuestionAChaquePression) {
  Feuille(184);  // double 1 is game 1
  const PointMm double1{100, 113};
  c.messages.Repondre(MsgButton::No);
  EXPECT_EQ(Appui(1000, double1).ouvrirDoubles, 0);
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Les doubles sont constitués automatiquement.")));
  c.messages.Repondre(MsgButton::Yes);
  const ActionClic a = Appui(1100, double1);
  EXPECT_EQ(a.ouvrirDoubles, 1);
  EXPECT_EQ(a.genre, ActionClic::Commande);
  EXPECT_EQ(a.zone, ZONE_DOUBLE_1);
}

TEST_F(Clics, PermutationCtrlGlisser) {
  Feuille(4014);  // 4 players a side: line i at y 38 + 4(i+1) .. 38 + 4(i+2)
  const auto ligne = [](int i, bool x = false) { return PointMm{x ? 200.0 : 50.0, 38 + 4.0 * (i + 1) + 2}; };
  const int F = 1;
  const std::string nom1 = LireJoueur(c.d, CleJoueur(F, 0, 0)).NOM,
                    nom3 = LireJoueur(c.d, CleJoueur(F, 0, 2)).NOM;

  Appui(1000, ligne(3), B::Gauche, true);
  EXPECT_TRUE(clics.PermutationEnAttente());
  // Releasing over the other team gives up the swap. The pending state is cleared as well, so it
  // cannot leak into the next drag.
  EXPECT_EQ(clics.Relacher(ligne(1, true), B::Gauche, true, false).genre, ActionClic::Rien);  // team X
  EXPECT_FALSE(clics.PermutationEnAttente());
  EXPECT_EQ(LireJoueur(c.d, CleJoueur(F, 0, 0)).NOM, nom1);

  Appui(2000, ligne(3), B::Gauche, true);
  // The answer must be queued before Relacher, which asks for confirmation. A Yes exchanges both
  // records, so neither player is lost or doubled.
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_EQ(clics.Relacher(ligne(1), B::Gauche, true, false).genre, ActionClic::RedessinerRecto);
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Confirmez-vous la permutation entre les joueurs :\r") + nom3));
  EXPECT_EQ(LireJoueur(c.d, CleJoueur(F, 0, 0)).NOM, nom3);
  EXPECT_EQ(LireJoueur(c.d, CleJoueur(F, 0, 2)).NOM, nom1);

  Appui(3000, ligne(2), B::Gauche, true);  // the same line: nothing
  EXPECT_EQ(clics.Relacher(ligne(2), B::Gauche, true, false).genre, ActionClic::Rien);

  c.d.EquipesCourantes[0].TOTALPOINTS = 1;  // points already scored: no permutation starts
  Appui(4000, ligne(3), B::Gauche, true);
  EXPECT_FALSE(clics.PermutationEnAttente());
}

}  // namespace
