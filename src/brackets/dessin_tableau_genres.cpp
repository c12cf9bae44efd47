// The brackets of kinds 1 to 8 as descriptions of their columns, titles, loser paths, labels and
// sizes; DessinerGabarit draws them.
#include <algorithm>
#include <array>
#include <tuple>

#include "brackets/dessin_tableau.h"
#include "brackets/dessin_tableau_gabarit.h"
#include "brackets/tableau.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::tableaux {

using dessin::AjusterPoliceLargeur;
using dessin::Canevas;
using trace::GabaritTableau;
using trace::LibellesPlaces;
using trace::TitreTableau;

namespace {

// A fitted size, measured in bold or regular.
int Ajuste(Canevas& c, bool gras, int largeur, int taille, const std::string& texte) {
  // Text width depends on the weight, so bold is set before measuring. The canvas is left in
  // regular weight whatever it had before, and a caller that needs bold must set it again.
  c.DefinirGras(gras);
  const int t = AjusterPoliceLargeur(c, largeur, taille, texte);
  c.DefinirGras(false);
  return t;
}

// Round titles over consecutive columns, each with its round's time.
std::vector<TitreTableau> TitresDesTours(const std::vector<std::string>& textes,
                                         const std::vector<double>& bords, double y1, double y2, double hy1,
                                         double hy2) {
  std::vector<TitreTableau> l;
  // The round number is the index plus one, so the texts must come in round order and the edges
  // left to right. With edges 10, 70, 130, 180 and two texts, "Finale" gets round 2 and the column
  // 70 to 130; the column 130 to 180 stays without a title.
  for (size_t i = 0; i < textes.size() && i + 1 < bords.size(); ++i)
    l.push_back({textes[i], bords[i], bords[i + 1], y1, y2, static_cast<int>(i) + 1, hy1, hy2});
  return l;
}

// Kinds 1 and 2: the 4-team brackets.
GabaritTableau Gabarit4(Canevas& c, int kind) {
  GabaritTableau g;
  g.kind = kind;
  g.bords = {10, 70, 130, 180};
  g.dx = -1;
  g.dy = 1;
  g.largeurEquipe = kind == 1 ? 55 : 58;
  g.largeurTable = 55;
  g.ajusteLargeur = kind == 1 ? 55 : 58;
  g.ajusteTaille = kind == 1 ? 12 : 14;
  g.nomCourt = kind == 1;
  g.blancHeure = true;
  g.titres = TitresDesTours({"1/2 Finale", "Finale"}, g.bords, 10, 20, 20, 30);
  // Kind 1 takes two sizes off the fitted one but does not go below 4: a fit of 12 gives 10, a fit
  // of 5 gives 4.
  g.tailleTitres = kind == 1 ? std::max(4, Ajuste(c, true, 55, 20, "1/2 Finale") - 2)
                             : Ajuste(c, false, 55, 20, "1/2 Finale");
  // Read as: down from (80, 130) to y 140, then across to x 120. Both kinds have this path; kind 1
  // adds two more for its third and fourth places.
  g.chemins = {{80, 130, {140}, 120}};
  if (kind == 1) {
    g.chemins.push_back({20, 160, {170, 186}, 60});
    g.chemins.push_back({80, 190, {195}, 120});
  }
  g.libelles = kind == 1 ? std::vector<std::string>{"1er", "2ème", "3ème", "4ème"}
                         : std::vector<std::string>{"1er", "2ème"};
  // The ordinals carry accents, so they go through cp here, once, before anything measures or
  // draws them.
  for (std::string& l : g.libelles) l = cp(l);
  g.libX1 = 185;
  g.libX2 = 195;
  // The last label of kind 1, "4ème", gets a box 5 mm further right than the others (190 to 200
  // instead of 185 to 195).
  if (kind == 1) g.libDernierX1 = 190, g.libDernierX2 = 200;
  g.libAlign = 2;
  // Measured on "4ème" for both kinds, although kind 2 has no such label, so both get the same
  // label size on the same canvas.
  g.tailleLibelles = Ajuste(c, true, 10, 20, cp("4ème"));
  g.tailleNumeros = Ajuste(c, true, 9, 10, "32");
  g.ecartNumero = 1;
  g.cartouches = {{12, 240, 102, 264}};
  return g;
}

// Kinds 3 and 4: the 8-team brackets.
GabaritTableau Gabarit8(Canevas& c, int kind) {
  GabaritTableau g;
  g.kind = kind;
  g.bords = {12, 58, 104, 150, 195};
  // The first three columns are exactly 46 mm wide and the last one 45, so the team width fills a
  // column.
  g.largeurEquipe = g.largeurTable = 46;
  g.ajusteLargeur = 46;
  g.ajusteTaille = 12;
  const std::vector<std::string> tours{"1/4 Finale", "1/2 Finale", "Finale"};
  if (kind == 3) {
    g.titres = TitresDesTours(tours, g.bords, 10, 20, 15, 25);
    // Each array holds left, right, top, bottom, the field order of TitreTableau. The title boxes
    // of `cartouches` use left, top, right, bottom instead.
    const std::pair<const char*, std::array<double, 4>> autres[] = {
        {"Places 3ème / 4ème", {104, 150, 120, 130}},
        {"Places 5 à 8", {58, 104, 160, 170}},
        {"Places 5ème / 6ème", {104, 150, 160, 170}},
        {"Places 7ème / 8ème", {104, 150, 210, 220}}};
    // The fields left out keep their defaults: round 0, so no start time goes below these titles.
    for (const auto& [texte, r] : autres) g.titres.push_back({cp(texte), r[0], r[1], r[2], r[3]});
    g.tailleTitres = Ajuste(c, true, 40, 20, cp("Places 3ème / 4ème"));
    // Each path starts 10 mm inside a column and stops 5 mm before its right edge: 22 to 53 in the
    // column 12 to 58. The first one goes down from y 128 to 208 and sends out four branches, at
    // 176, 188, 196 and 208.
    g.chemins = {{22, 128, {176, 188, 196, 208}, 53},
                 {68, 128, {136, 150}, 99},
                 {68, 213, {226, 238}, 99},
                 {114, 108, {112}, 145},
                 {114, 153, {157}, 145},
                 {114, 205, {208}, 145},
                 {114, 241, {244}, 145}};
    g.libelles = LibellesPlaces(8, "e");
    g.cartouches = {{12, 250, 102, 274}};
  } else {
    g.titres = TitresDesTours(tours, g.bords, 8, 18, 14, 24);
    g.tailleTitres = 12;
    // The same path as one of kind 3's, from (114, 108) to y 112: an elimination bracket places
    // its first two teams, hence the two labels below.
    g.chemins = {{114, 108, {112}, 145}};
    g.libelles = LibellesPlaces(2, "e");
    g.cartouches = {{12, 240, 102, 264}};
  }
  // Placed after both branches so that it copies whichever title size was chosen, fitted for kind
  // 3 or fixed at 12 for kind 4.
  g.tailleTitresPlaces = g.tailleTitres;
  g.libX1 = 196;
  g.libX2 = 206;
  g.tailleLibelles = Ajuste(c, true, 10, 20, cp("4ème"));
  g.tailleNumeros = Ajuste(c, true, 9, 10, "32");
  return g;
}

// Kind 5 is a butterfly: round 1 stands in the column 132 to 164, the later rounds run to the
// right up to the final, and the places 9 to 16 run to the left.
GabaritTableau Gabarit16Integral(Canevas& c) {
  GabaritTableau g;
  g.kind = 5;
  g.bords = {14, 42, 72, 102, 132, 164, 194, 223, 252, 282};
  // Must stay equal to one of the values in `bords`: moving the centre column means changing both.
  g.xCentre = 132;
  g.hautTour1 = 4;
  g.largeurEquipe = g.largeurTable = 32;
  g.ajusteLargeur = 32;
  g.ajusteTaille = 9;
  g.resultatsTour1 = false;  // both teams stand in the round-1 box: no room below them
  g.releveTableTour1 = 2;
  // Text, left, right, round. Rounds 2 to 4 appear on both sides, so "1/4 Finale" on the right and
  // "Places 9 à 16" on the left show the same start time.
  const std::tuple<const char*, double, double, int> hauts[] = {
      {"1/8 Finale", 132, 164, 1}, {"1/4 Finale", 164, 194, 2},    {"1/2 Finale", 194, 223, 3},
      {"Finale", 223, 252, 4},     {"Places 9 à 16", 102, 132, 2}, {"Places 9 à 12", 72, 102, 3},
      {"Places 9e/10e", 42, 72, 4}};
  for (const auto& [texte, x1, x2, tour] : hauts) {
    const std::string t = cp(texte);
    // The last argument is a prefix test: "Places 9e/10e" is marked as a "Places" title and
    // "Finale" is not. The prefix has no accent, so the test works on the converted text.
    g.titres.push_back({t, x1, x2, 8, 18, tour, 12, 22, t.rfind("Places", 0) == 0});
  }
  // Text, left, right, top. These titles stand lower in the drawing, 10 mm high, with round 0 and
  // therefore no time.
  const std::tuple<const char*, double, double, double> bas[] = {
      {"Places 3e/4e", 223, 252, 107}, {"Places 11e/12e", 42, 72, 107},  {"Places 5 à 8", 194, 223, 135},
      {"Places 5e/6e", 223, 252, 135}, {"Places 13 à 16", 72, 102, 135}, {"Places 13e/14e", 42, 72, 135},
      {"Places 7e/8e", 223, 252, 170}, {"Places 15e/16e", 42, 72, 170}};
  for (const auto& [texte, x1, x2, y] : bas)
    g.titres.push_back({cp(texte), x1, x2, y, y + 10, 0, 0, 0, true});
  g.tailleTitres = Ajuste(c, true, 30, 8, "1/8 Finale");
  g.tailleTitresPlaces = Ajuste(c, true, 30, 8, "Places 9e/10e");
  // No path is listed by hand for this kind: `chemins` stays empty and the drawing routine is
  // asked for them through this flag.
  g.cheminsAutomatiques = true;
  g.cheminX = 5;
  g.cheminY = 2;
  g.libelles = LibellesPlaces(16, "e");
  g.libX1 = 283;
  g.libX2 = 293;
  // Left-hand labels end at 13, just before the first edge (14), as the right-hand ones start at
  // 283, just after the last edge (282).
  g.libGX1 = 3;
  g.libGX2 = 13;
  g.tailleLibelles = Ajuste(c, true, 10, 11, cp("16ème"));
  g.tailleNumeros = 7;
  g.largeurNumero = 6;
  g.cartouches = {{120, 175, 190, 200}};
  return g;
}

// Kind 6 has five columns for four titled rounds; the last, 217 to 265, has no title and leads to
// the single label "1er". No loser path is listed.
GabaritTableau Gabarit16Elimination(Canevas& c) {
  GabaritTableau g;
  g.kind = 6;
  g.bords = {28, 75, 122, 170, 217, 265};
  g.largeurEquipe = 40;
  g.largeurTable = 32;
  g.ajusteLargeur = 40;
  g.ajusteTaille = 11;
  g.bonusTaille = 2;
  g.releveTableTour1 = 2;
  g.titres = TitresDesTours({"1/8 Finale", "1/4 Finale", "1/2 Finale", "Finale"}, g.bords, 15, 25, 19, 29);
  g.tailleTitres = g.tailleTitresPlaces = Ajuste(c, true, 45, 10, "1/8 Finale");
  g.libelles = {"1er"};
  g.libX1 = 265;
  g.libX2 = 275;
  g.tailleLibelles = Ajuste(c, true, 10, 11, "1er");
  g.tailleNumeros = 7;
  g.cartouches = {{175, 165, 275, 190}};
  return g;
}

// Kind 7 is written in the coordinates of the whole drawing; `decalage` is only stored here, and
// the drawing routine applies it. Adding it to a coordinate in this function would shift that item
// twice.
GabaritTableau Gabarit32Integral(Canevas& c, int decalage) {
  GabaritTableau g;
  g.kind = 7;
  g.decalage = decalage;
  g.bords = {16, 40, 64, 88, 112, 136, 163, 187, 211, 235, 259, 283};
  g.xCentre = 136;
  g.nombresImpairs = true;
  g.textes = trace::TextesEquipes::Petits;
  g.visibleSaisie = true;
  g.resultatsTour1 = false;
  g.boiteCoteRSeul = true;
  g.largeurTable = 24;
  g.tailleTable = 0;
  g.ajusteLargeur = 26;
  g.ajusteTaille = 7;
  g.mesure11 = true;
  // Rounds 2 to 5 are listed twice, once to the right of the centre column and once, as "KO", to
  // its left, so both halves show the same times.
  const std::tuple<const char*, double, double, int> titres[] = {
      {"1/16 Finale", 136, 163, 1},  {"1/8 Finale", 163, 187, 2},  {"1/4 Finale", 187, 211, 3},
      {"1/2 Finale", 211, 235, 4},   {"Finale", 235, 259, 5},      {"1/8 Finale KO", 112, 136, 2},
      {"1/4 Finale KO", 88, 112, 3}, {"1/2 Finale KO", 64, 88, 4}, {"Finale KO", 40, 64, 5}};
  for (const auto& [texte, x1, x2, tour] : titres) g.titres.push_back({texte, x1, x2, 5, 10, tour, 8, 13});
  g.tailleTitres = g.tailleTitresPlaces = Ajuste(c, true, 24, 8, "1/16 Finale");
  g.cheminsAutomatiques = true;
  g.cheminX = 5;
  g.cheminY = 5;
  // The suffix is converted before the call, giving labels up to "32ème".
  g.libelles = LibellesPlaces(32, cp("ème"));
  g.libX1 = 283;
  g.libX2 = 296;
  g.libGX1 = 3;
  g.libGX2 = 16;
  // The label box runs from 5 mm above its anchor down to the anchor itself, so the label stands
  // above the line rather than across it.
  g.libHaut = 5;
  g.libBas = 0;
  g.grasLibelles = false;
  g.tailleLibelles = g.tailleNumeros = g.tailleTitres;
  g.largeurNumero = 6;
  // One title box for each printed page: y 173 to 187 falls on the first, and 362 to 375 becomes
  // 162 to 175 on the second, which starts at y 200.
  g.cartouches = {{230, 173, 285, 187}, {125, 362, 176, 375}};
  return g;
}

// Kind 8 has six columns of 32 mm for five titled rounds, the sixth leading to the label "1er".
GabaritTableau Gabarit32Elimination(Canevas& c) {
  GabaritTableau g;
  g.kind = 8;
  g.bords = {10, 42, 74, 106, 138, 170, 202};
  g.textes = trace::TextesEquipes::Petits;
  g.visibleSaisie = true;
  g.resultatsTour1 = false;
  g.largeurTable = 30;
  g.tailleTable = 8;
  g.ajusteLargeur = 30;
  g.ajusteTaille = 7;
  g.mesure11 = true;
  g.titres = TitresDesTours({"1/16 Finale", "1/8 Finale", "1/4 Finale", "1/2 Finale", "Finale"}, g.bords, 10,
                            15, 13, 23);
  g.tailleTitres = g.tailleTitresPlaces = Ajuste(c, true, 30, 8, "1/16 Finale");
  g.libelles = {"1er"};
  g.libX1 = 202;
  g.libX2 = 212;
  g.grasLibelles = false;
  g.tailleLibelles = g.tailleNumeros = g.tailleTitres;
  g.cartouches = {{138, 30, 202, 45}};
  return g;
}

}  // namespace

// The description is built as an argument, so its sizes are measured on the very canvas that is
// then drawn on. The empty function means no progress is reported.
void DessinerTableau4Integral(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit4(c, 1), {});
}
void DessinerTableau4Elimination(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit4(c, 2), {});
}
void DessinerTableau8Integral(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit8(c, 3), {});
}
void DessinerTableau8Elimination(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit8(c, 4), {});
}
void DessinerTableau16Integral(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit16Integral(c), {});
}
void DessinerTableau16Elimination(Canevas& c, TDATA& d, const ParametresTableau& p) {
  trace::DessinerGabarit(c, d, p, Gabarit16Elimination(c), {});
}
// The one kind that takes a vertical shift, since it prints on two pages.
void DessinerTableau32Integral(Canevas& c, TDATA& d, const ParametresTableau& p, int DecalageVertical,
                               const ProgressionTableau& progression) {
  trace::DessinerGabarit(c, d, p, Gabarit32Integral(c, DecalageVertical), progression);
}
void DessinerTableau32Elimination(Canevas& c, TDATA& d, const ParametresTableau& p,
                                  const ProgressionTableau& progression) {
  trace::DessinerGabarit(c, d, p, Gabarit32Elimination(c), progression);
}

}  // namespace talvo::tableaux
