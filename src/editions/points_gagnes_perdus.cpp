/*
 * Fills, computes and checks the table of ranking points for the singles games of a sheet.
 * RemplirGrillePoints sizes the grid and writes the players of the current sheet, PartiesSimples
 * lists its games, and CalculerPoints then works from the grid, those games and a coefficient text
 * alone, so cells corrected by hand count. Letters tie these together: a game names two letters,
 * each looked up in column 4 to find a row and in row 0 to find a column. LignesPoints and
 * VerifierLignesPoints serve the choice among several sheets, and the first changes the current
 * sheet as it goes.
 */
#include "editions/points_gagnes_perdus.h"

#include <cmath>
#include <cstdlib>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/points_pdf.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace talvo {

namespace {

// jusqua is the largest point difference the row covers, itself included. Rows must stay in rising
// order, because PointsPartie takes the first one that fits.
struct Bande {
  int jusqua;
  double gagneAttendu, gagneSurprise, perduAttendu, perduSurprise;
};
constexpr Bande kGrille[] = {
    {24, 6, 6, -5, -5},      {49, 5.5, 7, -4.5, -6}, {99, 5, 8, -4, -7},
    {149, 4, 10, -3, -8},    {199, 3, 13, -2, -10},  {299, 2, 17, -1, -12.5},
    {399, 1, 22, -0.5, -16}, {499, 0.5, 28, 0, -20}, {10000, 0, 40, 0, -29},
};

std::string Trim(const std::string& s) { return Rogner(s); }

std::string CelluleRognee(const Grille& g, int c, int r) { return Trim(g.Cellule(c, r)); }

std::string Refus(const Grille& g, int c, int r, const std::string& texte) {
  return cp("Erreur dans le tableau des points :\rla valeur \"") + texte + cp("\" de ") +
         (r > 0 ? cp("la ligne de ") + CelluleRognee(g, 0, r) : cp("l'en-tête")) + cp(", colonne ") +
         CelluleRognee(g, c, 0) + cp(", n'est pas un nombre\rLe calcul est interrompu");
}

}  // namespace

// The sign of own minus opposing points separates an expected result from a surprise, and its size
// picks the band. With 800 against 930 the difference is -130, so the band up to 149 applies: a
// win is a surprise worth 10 and a loss is expected at -3. A coefficient of 1.5 makes them 15 and
// -4.5.
double PointsPartie(int resultat, double adversaire, double propre, double coefficient) {
  if (resultat != 0 && resultat != 1) return 0;
  // Rounded before the search because the band limits are whole numbers: 24.5 becomes 24 and stays
  // in the first band, 24.6 becomes 25 and falls in the second.
  const double d = std::nearbyint(propre - adversaire);  // halves to the even neighbour
  const double m = std::fabs(d);
  for (const Bande& b : kGrille)
    if (m <= b.jusqua) {
      const double v = resultat == 1 ? (d > 0 ? b.gagneAttendu : b.gagneSurprise)
                                     : (d <= 0 ? b.perduAttendu : b.perduSurprise);
      return v * coefficient;
    }
  return 0;
}

// Both limits are excluded, so 2 August to 10 October count. The year is that of today, not of the
// match: a September match examined the following January gives false.
bool DebutSaison(const std::string& dateRencontre, double aujourdhui) {
  int a = 0, m = 0, j = 0;
  DecoderDate(aujourdhui, a, m, j);
  if (dateRencontre.size() < 10) return false;
  // year/month/day texts compare in date order
  const std::string inverse =
      dateRencontre.substr(6, 4) + "/" + dateRencontre.substr(3, 2) + "/" + dateRencontre.substr(0, 2);
  const std::string annee = std::to_string(a);
  return inverse > annee + "/08/01" && inverse < annee + "/10/11";
}

std::optional<double> LireNombre(const std::string& texte) {
  std::string t = Trim(texte);
  if (t.empty()) return std::nullopt;
  for (char& c : t)
    if (c == ',') c = '.';
  char* fin = nullptr;
  const double v = std::strtod(t.c_str(), &fin);
  // strtod stops at the first character it cannot use, so the whole text must have been consumed:
  // "12 pts" is refused. The finite test drops "inf" and "nan", which strtod accepts.
  if (fin != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<PartiePoints> PartiesSimples(TDATA& d) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const typeFormatFeuille f = LireFormatFeuille(code);
  std::vector<PartiePoints> r;
  for (int g = 1; g <= NombreParties(code); ++g) {
    if ((f.partieDouble1 > 0 && g == f.partieDouble1) || (f.partieDouble2 > 0 && g == f.partieDouble2) ||
        (f.partieDouble3 > 0 && g == f.partieDouble3))
      continue;
    const typePartie p = LirePartie(d, ClePartie(F, g));
    const typeScore s = LireScore(d, ClePartie(F, g));
    r.push_back({Trim(p.LETTREA), Trim(p.LETTREX), s.POINTSA, s.POINTSX, s.PARTIEJOUEE});
  }
  return r;
}

std::string LibelleRencontre(TDATA& d) {
  const typeEquipe& a = d.EquipesCourantes[0];
  const typeEquipe& x = d.EquipesCourantes[1];
  return a.NOMCLUB + " " + std::to_string(a.NUMEROEQUIPE) + "  vs  " + x.NOMCLUB + " " +
         std::to_string(x.NUMEROEQUIPE);
}

EnTetePoints RemplirGrillePoints(TDATA& d, Grille& g) {
  EnTetePoints e;
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const int n = JoueursParEquipe(code);
  e.n = n;
  e.onglet = d.FeuilleCourante.ONGLET;
  auto texteClub = [&](const typeEquipe& eq) {
    const std::string club = Trim(eq.NUMEROCLUB);
    if (club.empty()) return std::string();
    for (const typeBase& b : d.ListeBases)
      if (Trim(b.NUMEROCLUB) == club) return eq.CLUBCOURT + " : " + b.MAJ;
    return club;
  };
  e.dates = cp("mise à jour des points mensuels\r") + texteClub(d.EquipesCourantes[0]) + "\r" +
            texteClub(d.EquipesCourantes[1]);
  e.debutSaison = DebutSaison(d.FeuilleCourante.DATERENCONTRE, d.Horloge.Maintenant());
  g.FixerTaille(0, 0);
  // With n = 4 this is 14 columns and 9 rows: columns 0 to 4 describe the player, 5 to 12 hold one
  // opponent letter each, and 13 the total.
  g.FixerTaille(2 * n + 6, 2 * n + 1);
  e.largeur = std::max(80 * n + 540, 760);
  for (int cote = 0; cote < 2; ++cote)
    for (int k = 1; k <= n; ++k) {
      const std::string L = LettreJoueur(cote, k, code);
      // Row r and column r + 4 belong to the same player. With n = 4, the second player of the
      // second team has row 6 and column 10.
      const int r = cote * n + k;
      const typeJoueur j = LireJoueurRang(d, F, cote, k);
      g.FixerCellule(0, r, NomJoueurLettre(d, F, code, L));
      g.FixerCellule(1, r, j.NUMEROLICENCE);
      g.FixerCellule(2, r, j.POINTSCLASSEMENTS);
      g.FixerCellule(3, r, j.MENSUELS);
      g.FixerCellule(4, r, cote == 0 ? " " + L : L);
      g.FixerCellule(cote * n + k + 4, 0, " " + L);
    }
  const char* titres[] = {"Nom", "n° licence", "Pts licence", "Pts mensuels", "Lettre"};
  for (int c = 0; c < 5; ++c) g.FixerCellule(c, 0, cp(titres[c]));
  g.FixerCellule(2 * n + 5, 0, "Total");
  return e;
}

std::string CalculerPoints(Grille& g, int n, const std::vector<PartiePoints>& parties,
                           const std::string& coefficient, bool debutSaison) {
  const std::optional<double> coef = LireNombre(coefficient);
  if (!coef)
    return cp("Erreur dans la saisie du coefficient\r\"") + coefficient +
           cp("\" n'est pas un nombre\rAbandon");
  const int lignes = std::min(2 * n, g.NombreLignes() - 1);
  std::string erreur;
  // the points of the player holding a letter (the last row holding it)
  auto points = [&](const std::string& lettre) -> std::optional<double> {
    int ligne = -1;
    for (int r = 1; r <= lignes; ++r)
      if (CelluleRognee(g, 4, r) == lettre) ligne = r;
    // A letter held by no row counts as 0 points and raises no error.
    if (ligne < 0) return 0.0;
    const std::string mensuels = CelluleRognee(g, 3, ligne);
    // Monthly points are used unless they are empty, "0" or ruled out by the start of the season;
    // the licence points in column 2 then replace them.
    const int c = (!mensuels.empty() && mensuels != "0" && !debutSaison) ? 3 : 2;
    const std::optional<double> v = LireNombre(CelluleRognee(g, c, ligne));
    // Only the first refusal is kept, so the message names the first bad cell met.
    if (!v && erreur.empty()) erreur = Refus(g, c, ligne, CelluleRognee(g, c, ligne));
    return v;
  };
  auto colonne = [&](const std::string& lettre) {
    for (int c = 4; c < g.NombreColonnes(); ++c)
      if (CelluleRognee(g, c, 0) == lettre) return c;
    return -1;
  };
  bool forfaitA = false, forfaitX = false;
  auto ecrire = [&](int r, int c, int resultat, const std::string& adverse, const std::string& propre) {
    if (c < 0) return;
    // A negative result stands for equal scores: the cell is emptied, so it adds nothing to the
    // total.
    if (resultat < 0) {
      g.FixerCellule(c, r, "");
      return;
    }
    const std::optional<double> pa = points(adverse), pp = points(propre);
    if (pa && pp) g.FixerCellule(c, r, dessin::TexteReel(PointsPartie(resultat, *pa, *pp, *coef)));
  };
  // Each game is met from both sides: A's row is written under X's letter and X's row under A's. A
  // 3 to 1 score gives result 1 in the first cell and 0 in the second.
  for (const PartiePoints& p : parties) {
    const bool joue = p.PARTIEJOUEE == 1 || p.PARTIEJOUEE == 5 || p.PARTIEJOUEE == 6;
    const bool marques = p.POINTSA != -1 && p.POINTSX != -1;
    for (int r = 1; r <= lignes && erreur.empty(); ++r) {
      const std::string nom = CelluleRognee(g, 0, r);
      // A skipped row keeps its cells as they are and does not use up the single loss granted by
      // codes 3 and 4 below.
      if (nom.empty() || Minuscules(nom) == "absent") continue;
      const std::string l = CelluleRognee(g, 4, r);
      if (!p.LA.empty() && l == p.LA) {
        const int c = colonne(p.LX);
        if (joue && marques)
          ecrire(r, c, p.POINTSA > p.POINTSX ? 1 : (p.POINTSA < p.POINTSX ? 0 : -1), p.LX, p.LA);
        else if (p.PARTIEJOUEE == 3 && !forfaitA) {
          // Code 3 writes a loss on A's side for the first such game only, and nothing on X's
          // side. Code 4 mirrors this for X.
          forfaitA = true;
          if (marques) ecrire(r, c, 0, p.LX, p.LA);
        }
      } else if (!p.LX.empty() && l == p.LX) {
        const int c = colonne(p.LA);
        if (joue && marques)
          ecrire(r, c, p.POINTSX > p.POINTSA ? 1 : (p.POINTSX < p.POINTSA ? 0 : -1), p.LA, p.LX);
        else if (p.PARTIEJOUEE == 4 && !forfaitX) {
          forfaitX = true;
          if (marques) ecrire(r, c, 0, p.LA, p.LX);
        }
      }
    }
    if (!erreur.empty()) return erreur;
  }
  const int total = 2 * n + 5;
  for (int r = 1; r <= lignes; ++r) {
    double somme = 0;
    // The sum reads the cells back instead of adding up the games, so values already in the grid
    // count too. A bad cell stops here with the totals of the rows above already written.
    for (int c = 5; c <= 2 * n + 4 && c < g.NombreColonnes(); ++c) {
      const std::string t = CelluleRognee(g, c, r);
      if (t.empty()) continue;
      const std::optional<double> v = LireNombre(t);
      if (!v) return Refus(g, c, r, t);
      somme += *v;
    }
    if (total < g.NombreColonnes()) g.FixerCellule(total, r, dessin::TexteReel(somme));
  }
  return {};
}

std::vector<LignePoints> LignesPoints(TDATA& d) {
  std::vector<LignePoints> r;
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  const int id = t.FieldIndex("IDFEUILLE");
  if (id < 0) return r;
  // The ids are copied before any sheet is loaded, so the walk over the rows does not depend on
  // what loading does to the table. The last sheet stays current afterwards.
  std::vector<int> ids;
  for (int row = 0; row < t.RowCount(); ++row) ids.push_back(EntierDe(t.Get(row, id)));
  for (const int F : ids) {
    ChargerFeuille(d, F);
    LignePoints l;
    l.feuille = LibelleRencontre(d);
    l.IDFEUILLE = F;
    r.push_back(std::move(l));
  }
  return r;
}

std::string VerifierLignesPoints(const std::vector<LignePoints>& lignes) {
  bool une = false;
  for (const LignePoints& l : lignes) une = une || l.selection;
  if (!une) return cp("Aucune feuille sélectionnée\r");
  const LignePoints* fautive = nullptr;
  for (const LignePoints& l : lignes) {
    const std::optional<double> v = LireNombre(l.coefficient);
    if (!v || *v < 0.5) fautive = &l;
  }
  if (fautive)
    return cp("Erreur dans la saisie du coefficient\r\r") + fautive->feuille + "\r" + "\r" + "Abandon" + "\r";
  return {};
}

}  // namespace talvo
