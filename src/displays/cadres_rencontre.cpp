/*
 * Prepares what a screen of matches shows, without drawing it. One path fills a detailed frame, a
 * heading row and a row per game, which TexteCellule and StyleCelluleCadre then read cell by cell;
 * the other fills a simplified box with names and scores. Further functions choose the frames to
 * show and compute their rectangles. Team data is indexed by side, 0 for A and 1 for X. The
 * detailed path reads the current sheet in TDATA, so that sheet must be loaded first; the
 * simplified one finds its sheet from the tab.
 */
#include "displays/cadres_rencontre.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/grille.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace talvo {

namespace {

// -1 is the blank value of points and sets; it shows as an empty cell, unlike a real 0.
std::string Points(int p) { return p == -1 ? std::string() : std::to_string(p); }
std::string Set(const std::string& s) { return s == "-1" ? std::string() : s; }

int Mensuels(TDATA& d, int idJoueur) { return ExtraireEntierSur(LireJoueur(d, idJoueur).MENSUELS, 1, 0); }

// Games won by side s among games 1 to n of sheet F.
int Victoires(TDATA& d, int F, int n, int s) {
  int v = 0;
  for (int k = 1; k <= n; ++k) {
    const typeScore sc = LireScore(d, ClePartie(F, k));
    // Equal points count for neither side, which covers unplayed games, where both are -1.
    if (s == 0 ? sc.POINTSA > sc.POINTSX : sc.POINTSX > sc.POINTSA) ++v;
  }
  return v;
}

std::string Score(TDATA& d, const ConfigEcran& cfg, int F, int n, int s) {
  // With victoire at 0 the team's stored total is shown; any other value counts the games won
  // among the first n.
  if (cfg.victoire == 0) return std::to_string(LireEquipe(d, CleEquipe(F, s)).TOTALPOINTS);
  return std::to_string(Victoires(d, F, n, s));
}

// The tab caption cut at its first "/": the receiving side's part first.
std::array<std::string, 2> PartiesOnglet(const typeFeuille& f) {
  const std::string& o = f.ONGLET;
  if (o.find('/') == std::string::npos) return {"", ""};
  const std::string avant = Rogner(TexteAvant("/", o)), apres = Rogner(TexteApres("/", o));
  // The result is in side order, A then X: "Nord / Sud" with X receiving gives {"Sud", "Nord"}. A
  // caption without "/" gives two empty labels.
  if (f.LETTRECLUBRECEVANT == "A") return {avant, apres};
  return {apres, avant};
}

int ValeurOu(const std::string& s, int defaut) { return ExtraireEntierSur(s, 1, defaut); }

}  // namespace

std::array<std::string, 2> LibellesEquipes(TDATA& d, int entete) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  std::array<std::string, 2> l;
  // Header choice 2 takes the labels from the tab caption, 0 the full club name with team number
  // and division, and any other value the short name with the number.
  if (entete == 2) return PartiesOnglet(d.FeuilleCourante);
  for (int s = 0; s < 2; ++s) {
    const typeEquipe e = LireEquipe(d, CleEquipe(F, s));
    if (entete == 0)
      l[s] =
          e.NOMCLUB + " " + std::to_string(e.NUMEROEQUIPE) + " (" + d.FeuilleCourante.DIVISIONRENCONTRE + ")";
    else
      l[s] = NomCourtClub(e) + " " + std::to_string(e.NUMEROEQUIPE);
  }
  return l;
}

void RemplirCadreDetaille(TDATA& d, const ConfigEcran& cfg, const CadreEcran& cadre,
                          ValeursCadreDetaille& v) {
  // The count is held between 0 and 50, as it sizes the lines and bounds the loops over the games.
  const int n = std::max(0, std::min(cadre.NBparties, 50));
  v.nbSets = cadre.NBsets;
  v.tailleEquipe = TaillePoliceIndex(cfg.taillePoliceEquipe, v.tailleEquipe);
  v.tailleScores = TaillePoliceIndex(cfg.taillePoliceScore, v.tailleScores);
  v.vainqueurEnGras = cfg.vainqueurEnGras;
  // resize keeps the lines already there, so v can be filled again on each refresh.
  v.lignes.resize(static_cast<size_t>(n));
  const int F = d.FeuilleCourante.IDFEUILLE;
  // In any state but 3 only the colour is still set, from the frame and not the sheet; labels,
  // scores and lines keep what v held.
  if (EtatCompositionEquipes(d, F) != 3) {
    v.couleur = static_cast<uint32_t>(cadre.CouleurCadre);
    return;
  }
  const auto libelles = LibellesEquipes(d, cfg.entete);
  v.libelleA = libelles[0];
  v.libelleX = libelles[1];
  v.scoreA = Score(d, cfg, F, n, 0);
  v.scoreX = Score(d, cfg, F, n, 1);
  v.couleur = static_cast<uint32_t>(d.FeuilleCourante.COULEURonglet);
  for (int k = 1; k <= n; ++k) {
    LigneCadre& l = v.lignes[static_cast<size_t>(k - 1)];
    const typePartie p = LirePartie(d, ClePartie(F, k));
    const typeScore sc = LireScore(d, ClePartie(F, k));
    const std::string* sets[] = {&sc.SCORE0, &sc.SCORE1, &sc.SCORE2, &sc.SCORE3,
                                 &sc.SCORE4, &sc.SCORE5, &sc.SCORE6};
    for (size_t i = 0; i < 7; ++i) l.sets[i] = Set(*sets[i]);
    l.pointsA = Points(sc.POINTSA);
    l.pointsX = Points(sc.POINTSX);
    l.vainqueurA = sc.POINTSA > sc.POINTSX;
    l.perf = 0;
    // perf marks a single won by the player with the lower MENSUELS figure: 1 for A, 2 for X. If A
    // has 850 and beats X with 1000, perf is 1. Doubles and undecided games stay at 0.
    if (p.GENRE == "S" && (sc.POINTSA > sc.POINTSX || sc.POINTSX > sc.POINTSA)) {
      const int ma = Mensuels(d, p.IDJOUEURA), mx = Mensuels(d, p.IDJOUEURX);
      if (sc.POINTSA > sc.POINTSX && ma < mx) l.perf = 1;
      if (sc.POINTSX > sc.POINTSA && mx < ma) l.perf = 2;
    }
    l.libelleA = "   " + LibelleJoueursPartie(d, k, 0);
    l.libelleX = "   " + LibelleJoueursPartie(d, k, 1);
  }
}

ValeursCadreSimplifie RemplirCadreSimplifie(TDATA& d, const ConfigEcran& cfg, const CadreEcran& cadre) {
  ValeursCadreSimplifie v;
  const int F = IdFeuilleOnglet(d, cadre.IDfeuille);
  const int n = std::max(0, std::min(cadre.NBparties, 50));
  v.tailleTexte = cfg.AStailleTexte;
  v.tailleScore = cfg.AStailleScore;
  v.couleurScores = cfg.AScouleur == 1 ? static_cast<uint32_t>(cadre.CouleurCadre) : kBleuGris;
  v.sansNumero = cfg.entete >= 2;
  const typeEquipe a = LireEquipe(d, CleEquipe(F, 0)), x = LireEquipe(d, CleEquipe(F, 1));
  if (cfg.entete == 0 || cfg.entete == 1) {
    v.nomA = cfg.entete == 0 ? a.NOMCLUB : NomCourtClub(a);
    v.nomX = cfg.entete == 0 ? x.NOMCLUB : NomCourtClub(x);
  } else if (cfg.entete == 2) {
    typeFeuille f = d.FeuilleCourante;
    // PartiesOnglet needs the full sheet record, which is read through d.FeuilleCourante. Another
    // sheet is therefore loaded for a moment, copied into f, and the former one loaded back, since
    // the rest of the program shares it.
    if (f.IDFEUILLE != F) {
      // the box reads the sheet of its own tab place
      const int courante = d.FeuilleCourante.IDFEUILLE;
      ChargerFeuille(d, F);
      f = d.FeuilleCourante;
      ChargerFeuille(d, courante);
    }
    const auto parties = PartiesOnglet(f);
    v.nomA = parties[0];
    v.nomX = parties[1];
  }
  // For choice 2 the numbers are filled although sansNumero is true; above 2, names and numbers
  // stay empty.
  if (cfg.entete >= 0 && cfg.entete <= 2) {
    v.nroA = std::to_string(a.NUMEROEQUIPE);
    v.nroX = std::to_string(x.NUMEROEQUIPE);
  }
  v.scoreA = Score(d, cfg, F, n, 0);
  v.scoreX = Score(d, cfg, F, n, 1);
  return v;
}

std::array<int, 11> LargeursColonnes(int largeurCadre, int nbSets) {
  // Seven set columns are used only when nbSets is 4; otherwise columns 5 and 6 get width 0 but
  // keep their indexes, so 7 to 10 always mean label A, points A, points X and label X.
  const bool sept = nbSets == 4;
  // With nbSets 4 and a width of 880, u is 40: set and points columns get 38, label columns 278.
  const int u = largeurCadre / (sept ? 22 : 20);
  std::array<int, 11> w{};
  for (int c = 0; c < 5; ++c) w[static_cast<size_t>(c)] = u - 2;
  w[5] = w[6] = sept ? u - 2 : 0;
  w[7] = w[10] = 7 * u - 2;
  w[8] = w[9] = u - 2;
  return w;
}

std::string TexteCellule(const ValeursCadreDetaille& v, int ligne, int colonne) {
  if (ligne == 0) {
    // Headings "6" and "7" appear only with nbSets 4, in step with the widths of LargeursColonnes.
    if (colonne >= 0 && colonne < 7) return colonne < 5 || v.nbSets == 4 ? std::to_string(colonne + 1) : "";
    switch (colonne) {
      case 7:
        return v.libelleA;
      case 8:
        return v.scoreA;
      case 9:
        return v.scoreX;
      case 10:
        return v.libelleX;
      default:
        return {};
    }
  }
  // Game rows start at 1, as row 0 is the heading, so row k reads lignes[k - 1]; a row outside
  // gives an empty text.
  if (ligne < 1 || ligne > static_cast<int>(v.lignes.size())) return {};
  const LigneCadre& l = v.lignes[static_cast<size_t>(ligne - 1)];
  if (colonne >= 0 && colonne < 7) return l.sets[static_cast<size_t>(colonne)];
  switch (colonne) {
    case 7:
      return l.libelleA;
    case 8:
      return l.pointsA;
    case 9:
      return l.pointsX;
    case 10:
      return l.libelleX;
    default:
      return {};
  }
}

StyleCellule StyleCelluleCadre(const ValeursCadreDetaille& v, int ligne, int colonne, uint32_t fondGrille) {
  StyleCellule s;
  s.gauche = colonne == 7 || colonne == 10;
  if (ligne == 0) {
    s.fond = v.couleur;
    // Colours hold blue in the high byte and red in the low one, so 0x0000FF is red.
    s.texte = colonne == 8 || colonne == 9 ? 0x0000FF : 0x663300;  // red; dark blue (0, 51, 102)
    s.taille = v.tailleEquipe;
    s.gras = colonne >= 7;
    return s;
  }
  s.taille = v.tailleScores;
  s.fond = fondGrille;
  const LigneCadre* l = ligne >= 1 && ligne <= static_cast<int>(v.lignes.size())
                            ? &v.lignes[static_cast<size_t>(ligne - 1)]
                            : nullptr;
  if (l) {
    // The highlight goes on the label of the player perf names: column 7 for A, 10 for X.
    if ((colonne == 7 && l->perf == 1) || (colonne == 10 && l->perf == 2))
      s.fond = 0x80FFFF;  // (255, 255, 128)
    if (colonne == 8 && !Rogner(l->pointsA).empty()) s.fond = l->vainqueurA ? kBleuGris : 0xFFFFFF;
    if (colonne == 9 && !Rogner(l->pointsX).empty()) s.fond = !l->vainqueurA ? kBleuGris : 0xFFFFFF;
    // Bold is on when vainqueurEnGras is 0, and only once both points are filled in.
    if (!l->pointsA.empty() && !l->pointsX.empty() && v.vainqueurEnGras == 0) {
      const int a = ValeurOu(l->pointsA, 0), x = ValeurOu(l->pointsX, 0);
      s.gras = (colonne == 7 && a > x) || (colonne == 10 && x > a);
    }
  }
  // Comes last because the text colour depends on the final background.
  s.texte = CouleurTexteContrastee(s.fond);
  return s;
}

std::vector<Rectangle> PlacerCadresDetailles(const ConfigEcran& cfg, const std::vector<CadreEcran>& affiches,
                                             int largeurZone, int largeurFenetre) {
  std::vector<Rectangle> v;
  int hauteurs[2] = {0, 0};
  for (const CadreEcran& c : affiches) {
    Rectangle r;
    int col = 0;
    if (cfg.nbColonnes == 1) {
      r.largeur = largeurZone - 5;
    } else {
      r.largeur = largeurZone / 2 - 5;
      col = c.RGes == 1 ? 1 : 0;
      r.gauche = col == 1 ? largeurFenetre / 2 : 0;
    }
    // With score rows of 20, a team row of 30 and 14 games, the height is 21 x 14 + 30 + 2 = 326.
    r.hauteur = (cfg.hauteurLigneScore + 1) * c.NBparties + cfg.hauteurLigneEquipe + 2;
    // Each column stacks on its own: the first frame starts at 1, the next at the sum of the
    // heights above it, such as 326, then 652.
    r.haut = hauteurs[col] == 0 ? 1 : hauteurs[col];
    hauteurs[col] += r.hauteur;
    v.push_back(r);
  }
  return v;
}

std::vector<Rectangle> PlacerCadresSimplifies(const ConfigEcran& cfg, int n, int largeurZone,
                                              int hauteurZone) {
  // The minimum of 1 keeps a zero setting from causing a division by zero below.
  const int colonnes = std::max(1, cfg.ASnbRencontresLargeur);
  const int rangs = std::max(1, cfg.ASnbRencontresHauteur);
  const int w = largeurZone / colonnes, h = hauteurZone / rangs;
  std::vector<Rectangle> v;
  // Boxes fill row by row: with 3 columns, k = 5 lands in column 2 of row 1. Past the last row
  // they go on below the zone.
  for (int k = 0; k < n; ++k) v.push_back({(k % colonnes) * w, (k / colonnes) * h, w, h});
  return v;
}

std::vector<CadreEcran> CadresAffichesDetailles(TDATA& d, int idConfig) {
  std::vector<CadreEcran> v = CadresConfiguration(d, idConfig);
  // Frames with RGes 2 are not shown; among the rest, 1 means the right-hand column in
  // PlacerCadresDetailles.
  std::erase_if(v, [](const CadreEcran& c) { return c.RGes == 2; });
  // The order matters because frames are stacked in the sequence given: by IDclasseur, then by
  // NroRencontre.
  std::stable_sort(v.begin(), v.end(), [](const CadreEcran& a, const CadreEcran& b) {
    return a.IDclasseur != b.IDclasseur ? a.IDclasseur < b.IDclasseur : a.NroRencontre < b.NroRencontre;
  });
  return v;
}

std::vector<CadreEcran> CadresAffichesSimplifies(TDATA& d, int idConfig) {
  std::vector<CadreEcran> v = CadresConfiguration(d, idConfig);
  // Same filter as for the detailed frames, but the order of CadresConfiguration is kept.
  std::erase_if(v, [](const CadreEcran& c) { return c.RGes == 2; });
  return v;
}

}  // namespace talvo
