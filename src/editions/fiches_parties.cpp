/*
 * Lays out and draws game cards, four to an A4 page or one to an A6 page. The planners first turn
 * a game count, a list of numbers or the cells of a plan into pages of slot and number pairs,
 * without touching the document. The jobs at the end then open the document, let Pages walk that
 * plan, and draw each card with ImprimerFichesParties. Drawing reads the current sheet in TDATA,
 * so the right sheet must be loaded before a card or its heading is made; the plan job loads one
 * per card and puts the first one back.
 */
#include "editions/fiches_parties.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/journee_papmr.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace talvo::editions {

using dessin::Canevas;

namespace {

// Width and height of one card, the same for A4 and A6; the drawing coordinates below are offsets
// from its top left corner.
constexpr double kLargeur = 92, kHauteur = 130;

int ArrondiEntier(double v) { return static_cast<int>(std::lround(v)); }

// The search restarts at the beginning after each removal, so an occurrence formed by joining the
// two ends goes too. The pattern must not be empty, since an empty one would match at 0 for ever.
std::string SansMotif(std::string s, const std::string& motif) {
  for (size_t p; (p = s.find(motif)) != std::string::npos;) s.erase(p, motif.size());
  return s;
}

// Index i (from 1) of the games left once the doubles are skipped; 0 when it prints nothing.
int PartieSansDoubles(int i, DoublesCode g, int parties) {
  // The skips below work only in ascending order. With doubles 4 and 7, index 6 moves to 7, then
  // to 8; tested as 7 then 4 it would stop on 7, a double, and be dropped. Only the first two are
  // sorted here, so g3 has to be the highest already. The code is passed by value, so the caller's
  // copy keeps its order.
  if (g.g2 > 0 && g.g2 < g.g1) std::swap(g.g1, g.g2);
  int k = i;
  if (g.g1 > 0 && k >= g.g1) ++k;
  if (g.g2 > 0 && k >= g.g2) ++k;
  if (g.g3 > 0 && k >= g.g3) ++k;
  if (k > parties || k == g.g1 || k == g.g2 || k == g.g3) return 0;
  return k;
}

// Four to a page in cutting order: page p holds indexes p, p + n, p + 2n, p + 3n.
PlanFiches QuatreParPage(int nombre, bool inverse, const std::function<int(int)>& numero) {
  // Rounded up so that the last cards get a page. Ten games give n = 3 and pages 1-4-7-10, 2-5-8
  // and 3-6-9: once the sheets are cut, the four piles laid one after the other are in order.
  const int n = (nombre + 3) / 4;
  PlanFiches pages;
  for (int j = 0; j < n; ++j) {
    // Inverse order turns the pages round but leaves the content of each page as it was, so the
    // piles still follow one another after cutting.
    const int p = inverse ? n - j : j + 1;
    std::vector<FicheAPlacer> page;
    for (int s = 0; s < 4; ++s) {
      const int i = p + s * n;
      if (i > nombre) continue;
      if (const int g = numero(i); g > 0) page.push_back({s + 1, g});
    }
    // A page is kept even when none of its numbers could be placed, unlike in UnParPage, which
    // drops the page together with its card.
    pages.push_back(std::move(page));
  }
  return pages;
}

PlanFiches UnParPage(int nombre, bool inverse, const std::function<int(int)>& numero) {
  PlanFiches pages;
  for (int j = 0; j < nombre; ++j) {
    const int g = numero(inverse ? nombre - j : j + 1);
    if (g > 0) pages.push_back({{1, g}});
  }
  return pages;
}

std::string Rognee(const std::string& s) { return Rogner(s); }

}  // namespace

// ---- planner

PlanFiches PlanFichesFeuille(int parties, DoublesCode doubles, int mode, bool a6) {
  // A sheet without doubles has nothing to skip, so both modes without doubles fall back to the
  // plain mode of the same direction.
  const int nd = doubles.Nombre();
  if (nd == 0 && mode == FICHES_INVERSE_SANS_DOUBLES) mode = FICHES_INVERSE;
  if (nd == 0 && mode == FICHES_ORDRE_SANS_DOUBLES) mode = FICHES_ORDRE;
  const bool sansDoubles = mode == FICHES_INVERSE_SANS_DOUBLES || mode == FICHES_ORDRE_SANS_DOUBLES;
  const bool inverse =
      mode == FICHES_INVERSE || mode == FICHES_INVERSE_SANS_DOUBLES || mode == FICHES_VIERGES_INVERSE;
  // The index range shrinks by the number of doubles, because PartieSansDoubles spreads the
  // remaining indexes over the whole sheet: 14 games with 2 doubles give indexes 1 to 12. A
  // negative result becomes an empty plan.
  const int nombre = std::max(0, sansDoubles ? parties - nd : parties);
  const auto numero = [&](int i) {
    if (sansDoubles) return PartieSansDoubles(i, doubles, parties);
    return i <= parties ? i : 0;
  };
  return a6 ? UnParPage(nombre, inverse, numero) : QuatreParPage(nombre, inverse, numero);
}

PlanFiches PlanFichesSelection(const std::vector<int>& numeros, int maximum, bool inverse, bool a6) {
  // Sorted on a copy, so the order in which the numbers were given has no effect; a number given
  // twice is printed twice.
  std::vector<int> ordre = numeros;
  std::sort(ordre.begin(), ordre.end());
  if (inverse) std::reverse(ordre.begin(), ordre.end());
  PlanFiches pages;
  const auto valide = [&](int g) { return g >= 1 && g <= maximum; };
  if (a6) {
    for (int g : ordre)
      pages.push_back(valide(g) ? std::vector<FicheAPlacer>{{1, g}} : std::vector<FicheAPlacer>{});
    return pages;
  }
  // every group of four walked numbers shares a page, those outside the games included
  pages.emplace_back();
  int q = 0, page = 1, emplacement = 0;
  for (int g : ordre) {
    ++q;
    // A new page starts at the 5th, 9th, 13th number walked, as 5 / 4.0 = 1.25 exceeds page 1. The
    // division must stay in floating point: in integers 5 / 4 is 1 and the page would change too
    // late.
    if (q / 4.0 > page) {
      pages.emplace_back();
      emplacement = 0;
      ++page;
    }
    // An invalid number uses up one of the four counts but no slot. From 0, 1, 2, 3, 4 the first
    // page gets games 1 to 3 in slots 1 to 3, and game 4 opens the second page.
    if (valide(g)) pages.back().push_back({++emplacement, g});
  }
  // Takes back the page opened before the loop, so that an empty selection gives no page at all.
  if (ordre.empty()) pages.clear();
  return pages;
}

// Cells are numbered from 1 without gaps, so the index is the number itself and no card is
// skipped.
PlanFiches PlanCellules(int cellules, bool inverse, bool a6) {
  const auto numero = [](int i) { return i; };
  return a6 ? UnParPage(cellules, inverse, numero) : QuatreParPage(cellules, inverse, numero);
}

// ---- selection text

bool CaractereSelection(char c) {
  // Backspace is let through with the digits and signs, so that a field filtered by this test can
  // still be corrected.
  return c == '\b' || c == '-' || c == '.' || c == ';' || (c >= '0' && c <= '9');
}

// A leading dash is removed like any separator, so "-5;" becomes "5"; text made only of such
// characters comes back empty. The cast to unsigned char matters where char is signed: accented
// letters would otherwise be negative and pass for blanks.
std::string NettoyerSelection(const std::string& texte) {
  // whatever mix of blanks, ";" and "-" stands at either end goes, so that cleaning twice changes
  // nothing
  const auto bord = [](char c) { return c == ';' || c == '-' || static_cast<unsigned char>(c) <= ' '; };
  size_t debut = 0, fin = texte.size();
  while (debut < fin && bord(texte[debut])) ++debut;
  while (fin > debut && bord(texte[fin - 1])) --fin;
  return texte.substr(debut, fin - debut);
}

Selection AnalyserSelection(const std::string& texte) {
  Selection r;
  const std::string s = NettoyerSelection(texte);
  if (s.empty()) {
    r.erreur = ErreurSelection::Vide;
    return r;
  }
  const std::vector<std::string> pieces = DecouperEnListe(s, ";");
  if (pieces.empty()) {
    r.erreur = ErreurSelection::Vide;
    return r;
  }
  // Reads the first run of digits and ignores what stands around it, so "n12b" gives 12. The value
  // is capped at 1000000 at each digit, which keeps a long run from overflowing the int. False
  // means that the text holds no digit.
  const auto premierNombre = [](const std::string& p, int& v) {
    size_t i = 0;
    while (i < p.size() && !(p[i] >= '0' && p[i] <= '9')) ++i;
    if (i == p.size()) return false;
    long long n = 0;
    for (; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i)
      n = std::min<long long>(n * 10 + (p[i] - '0'), 1000000);
    v = static_cast<int>(n);
    return true;
  };
  for (const std::string& brute : pieces) {
    const std::string p = Rogner(brute);
    // One bad piece discards the whole selection, including the numbers already read, so a caller
    // never gets part of a list along with an error.
    if (p.empty() || std::count(p.begin(), p.end(), '-') > 1) {
      r.erreur = ErreurSelection::Piece;
      r.numeros.clear();
      return r;
    }
    const size_t tiret = p.find('-');
    if (tiret == std::string::npos) {
      int v = 0;
      if (premierNombre(p, v)) r.numeros.push_back(v);
      continue;
    }
    int a = 0, b = 0;
    // Both ends need a number; "5-" between two semicolons is passed over without an error. "3-6"
    // gives 3, 4, 5, 6, a reversed "6-3" gives nothing, and a range stops after 1000 numbers.
    if (!premierNombre(p.substr(0, tiret), a) || !premierNombre(p.substr(tiret + 1), b)) continue;
    // a range is bounded by the 50 games of a sheet and the cells of a plan
    for (int v = a; v <= b && v - a < 1000; ++v) r.numeros.push_back(v);
  }
  // Sorting does not remove repeats: "2;1-3" gives 1, 2, 2, 3.
  std::sort(r.numeros.begin(), r.numeros.end());
  return r;
}

// ---- one sheet

EnteteFiches EnteteFichesCourantes(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  EnteteFiches e{f.TITREGENERAL, f.DIVISIONRENCONTRE, f.POULERENCONTRE, f.DATERENCONTRE, {}};
  // The receiving team is named first. Any letter other than "A", an empty one included, counts as
  // X receiving.
  const bool xRecoit = f.LETTRECLUBRECEVANT != "A";
  e.equipes = SansMotif(LibelleEquipe(d, xRecoit ? 1 : 0) + " / " + LibelleEquipe(d, xRecoit ? 0 : 1),
                        "Association : ");
  return e;
}

// Two columns 98 apart and two rows 135 apart leave gaps of 6 and 5 between cards of 92 by 130. An
// A6 page uses slot 1 and so has the same margins as the first card of an A4 page; an unknown slot
// falls back to the corner.
QPointF OrigineEmplacement(int emplacement) {
  switch (emplacement) {
    case 1:
      return {9, 15};
    case 2:
      return {107, 15};
    case 3:
      return {9, 150};
    case 4:
      return {107, 150};
    default:
      return {0, 0};
  }
}

// Columns are counted from the right edge, and r of them share the 60 units between 32 and 92.
// With r = 5, p = 1 gives x0 + 80 and p = 5 gives x0 + 32. The rounding keeps edges on whole
// units, so for r = 7 widths differ slightly; r = 0 gives the right edge without dividing.
double BordColonneManche(double x0, int p, int r) {
  return x0 + kLargeur - (r > 0 ? ArrondiEntier(60.0 * p / r) : 0);
}

// Shrinking the font to the box would carry over into the next text, so the size and the pen are
// saved first and put back after writing. Bold and the font name are left as the caller set them.
void EcrireTexteAjuste(Canevas& c, const std::string& texte, double x, double y, double largeur,
                       double hauteur, int alignH, int alignV) {
  const dessin::Plume plume = c.PlumeCourante();
  const double taille = c.PoliceCourante().taille;
  dessin::AjusterPoliceCadre(c, ArrondiEntier(largeur) - 1, ArrondiEntier(hauteur) - 1, ArrondiEntier(taille),
                             texte);
  dessin::EcrireDansCadre(c, texte, alignH, x, y, x + largeur, y + hauteur, alignV);
  c.DefinirPlume(plume);
  c.DefinirTaille(taille);
}

namespace {

struct Cote {
  typeJoueur joueur, partenaire;
  std::string lettre;  // the substitute's when there is one
};

// A substitute, when there is one, replaces both the player and the letter, so the card shows who
// really plays. The partner stays a blank player when its id is 0. Side 0 is A, side 1 is X.
Cote LireCote(TDATA& d, const typePartie& p, int cote) {
  Cote c;
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  if (remplacant >= 1) {
    c.joueur = LireJoueur(d, remplacant);
    c.lettre = cote == 0 ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX;
  } else {
    c.joueur = LireJoueur(d, cote == 0 ? p.IDJOUEURA : p.IDJOUEURX);
    c.lettre = cote == 0 ? p.LETTREA : p.LETTREX;
  }
  const int partenaire = cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX;
  if (partenaire != 0) c.partenaire = LireJoueur(d, partenaire);
  c.joueur.NOM = NomPersonneAffiche(c.joueur.NOM);  // the names as the sheet draws them
  c.partenaire.NOM = NomPersonneAffiche(c.partenaire.NOM);
  return c;
}

}  // namespace

void ImprimerFichesParties(TDATA& d, Canevas& c, const ContexteFiche& k, int table, int emplacement,
                           int partie, int mode, const std::string& titreRecu, const std::string& division,
                           const std::string& poule, const std::string& date, const std::string& equipes,
                           const std::string& arbitre) {
  const typeFeuille& f = d.FeuilleCourante;
  const QPointF o = OrigineEmplacement(emplacement);
  const double x0 = o.x(), y0 = o.y();
  const auto X = [x0](double v) { return x0 + v; };
  const auto Y = [y0](double v) { return y0 + v; };
  const auto texte = [&](const std::string& t, double x, double y, double l, double h, int ah, int av) {
    EcrireTexteAjuste(c, t, X(x), Y(y), l, h, ah, av);
  };
  const auto ligne = [&](double x1, double y1, double x2, double y2) { c.Ligne(X(x1), Y(y1), X(x2), Y(y2)); };
  const auto police = [&](double taille, bool gras = false) {
    c.DefinirTaille(taille);
    c.DefinirGras(gras);
  };

  const std::string titre =
      titreRecu == "CHAMPIONNAT DE PARIS ILE DE FRANCE" ? std::string("CHAMPIONNAT DE PARIS") : titreRecu;
  // The most sets a game can last: 3 to win gives 5 columns. The clamp keeps at least one column
  // when the sheet has 0, and at most 13.
  const int r = std::clamp(2 * f.MANCHESGAGNANTES - 1, 1, 13);
  const bool plan = mode == FICHE_PLAN || mode == FICHE_PLAN + 1;
  const bool vierge = mode == FICHE_VIERGE || mode == FICHE_VIERGE + 1;
  // Values 10 to 19 of PAP print letters in place of names; cards of a plan show the names
  // regardless.
  const bool lettresSeules = !plan && f.PAP >= 0 && f.PAP / 10 == 1;
  // On a plan card partie is the cell number, while the game to read in the loaded sheet is
  // k.partiePlan. Cell 12 holding game 3 is headed with 12 followed by "PARTIE 3", and its players
  // come from game 3.
  const int numero = plan ? k.partiePlan : partie;
  const typePartie p = LirePartie(d, ClePartie(f.IDFEUILLE, numero));
  // A table given by the caller wins over the one stored with the game; 0 means none was given.
  const int tableImprimee = table != 0 ? table : p.TABLE;
  const Cote a = LireCote(d, p, 0), x = LireCote(d, p, 1);

  // tab box and frame
  c.DefinirPlume({dessin::StylePlume::Plein, CouleurStockee(f.COULEURonglet), 1});
  c.DefinirBrosse(dessin::StyleBrosse::Plein, CouleurStockee(f.COULEURonglet));
  c.Rectangle(X(1), Y(1), X(16), Y(6));
  // The brush has to be emptied before the frame is drawn, or the frame would be filled and cover
  // the tab box.
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 4});
  c.Rectangle(X(0), Y(0), X(kLargeur), Y(kHauteur));
  c.DefinirNomPolice("Arial");
  police(10, true);
  const std::string onglet = k.classeurHyper > 0
                                 ? std::to_string(k.classeurHyper) + "/" + std::to_string(f.PLACEonglet)
                                 : std::to_string(f.PLACEonglet);
  texte(onglet, 1, 1, 15, 5, 2, 1);

  // lines
  for (int q = 1; q <= r; ++q) {
    // The edges break off between 36 and 41 to leave a free band for the first service line. The
    // last edge, at 32, runs unbroken from 25 to 80 and closes the grid on the left.
    const double bx = BordColonneManche(0, q, r);
    ligne(bx, 30, bx, 36);
    ligne(bx, 41, bx, 80);
    if (q == r) ligne(bx, 25, bx, 80);
  }
  for (double bx : {80.0, 68.0, 56.0, 44.0, 32.0}) ligne(bx, 90, bx, 118);
  for (double by : {7.0, 19.0}) ligne(0, by, kLargeur, by);
  for (double by : {25.0, 30.0, 36.0, 41.0, 55.0, 60.0, 75.0, 80.0}) ligne(32, by, kLargeur, by);
  ligne(32, 90, 80, 90);
  for (double by : {96.0, 107.0, 118.0}) ligne(0, by, 80, by);

  c.DefinirNomPolice("Microsoft Sans Serif");
  police(10, true);
  texte(titre, 16, 0, 76, 7, 2, 1);
  police(8);
  texte("MANCHES", 32, 24, 60, 7, 2, 0);
  for (int q = 1; q <= r; ++q) texte(std::to_string(r - q + 1), BordColonneManche(0, q, r), 29, 12, 7, 2, 0);
  texte("CARTONS", 0, 90, 32, 6, 2, 0);
  const char* niveaux[4] = {"J", "J+R1", "J+R2", "R"};
  for (int n = 0; n < 4; ++n) texte(niveaux[n], 32 + 12 * n, 90, 12, 6, 2, 0);
  police(10, true);
  std::string libelle = cp("PARTIE n°: ") + std::to_string(partie);
  if (plan) libelle += " - PARTIE " + std::to_string(k.partiePlan);
  texte(libelle, 0, 29, 32, 7, 0, 1);
  police(10);
  texte("T.M.", 0, 75, 32, 7, 1, 0);
  texte("T.M.", 0, 55, 32, 7, 1, 0);
  police(8, true);
  texte("Signature de l'arbitre :", 2, 120, 40, 10, 0, 0);
  police(8);
  texte("Division : " + division + " - Poule : " + poule, 0, 7, 92, 12, 0, 0);
  // The length tells a bare date from one with a time. A plan job appends a space and " 14:30" to
  // a 10-character date, giving 17 characters printed without a label; with no time the 11
  // characters stay under 12 and get "Date : ". The 36 blanks of an empty heading take the
  // unlabelled form too.
  texte(date.size() < 12 ? "Date : " + CaracteresGauche(date, 10) : CaracteresGauche(date, 17), 0, 7, 92, 12,
        1, 0);
  texte(equipes, 0, 7, 92, 12, 0, 2);
  texte(tableImprimee != 0 ? "Table: " + std::to_string(tableImprimee) : std::string("Table: "), 60, 19, 20,
        6, 0, 0);
  texte("Arbitre: " + arbitre, 0, 19, 80, 6, 0, 0);
  texte("contre", 0, 57, 32, 6, 2, 0);

  const bool simple = p.GENRE == "S";
  // A is drawn in the upper half and on the first card line, X below. The order of the tests
  // matters: blank cards come first, then letters only, so neither shows a name even when the
  // players are known. A doubles without its partner set falls through to the team's label.
  for (int s = 0; s < 2; ++s) {
    const Cote& cote = s == 0 ? a : x;
    const double haut = s == 0 ? 37 : 63, nomLigne = s == 0 ? 96 : 107;
    const double b1 = s == 0 ? 40 : 63, b2 = s == 0 ? 47 : 70, b3 = s == 0 ? 53 : 76;
    const double largeur = s == 0 ? 32 : 31;
    const std::string fin = s == 0 ? ") " : ")";
    if (vierge) {
      const std::string l = s == 0 ? p.LETTREA : cote.lettre;
      police(8);
      texte(l, 0, haut, 32, 23, 2, 1);
      texte(l, 0, nomLigne, 32, 11, 0, 0);
    } else if (lettresSeules) {
      police(8);
      texte("(" + cote.lettre + fin, 0, s == 0 ? 42 : 63, largeur, 5, 2, 0);
      texte(s == 0 ? p.LETTREA : p.LETTREX, 0, nomLigne, 32, 11, 0, 0);
    } else if (simple) {
      const typeJoueur& j = cote.joueur;
      police(12);
      texte("(" + cote.lettre + ") " + j.NOM, 0, b1, largeur, 7, 0, 0);
      police(11);
      std::string prenom = j.PRENOM;
      if (!Rognee(j.ECHELON + j.PLACE).empty()) prenom += "  (" + j.ECHELON + j.PLACE + ")";
      texte(prenom, 0, b2, largeur, 7, 0, 0);
      texte(j.TYPELICENCE == "P" ? std::string("(loisir)") : j.POINTSCLASSEMENTS + " pts ", 0, b3, largeur, 6,
            0, 0);
      police(8);
      texte("(" + cote.lettre + ") " + j.NOM + " " + Initiales(j.PRENOM), 0, nomLigne, 32, 11, 0, 0);
    } else if ((s == 0 && p.IDJOUEURDBLA != 0) || (s == 1 && p.IDJOUEURDBLX > 99)) {
      std::string n1 = cote.joueur.NOM + " " + cote.joueur.PRENOM;
      std::string n2 = cote.partenaire.NOM + " " + cote.partenaire.PRENOM;
      // Game 9 of such a sheet takes its pair from the names held in TDATA, not from the player
      // records read by LireCote.
      if (Traits(f.GENREFEUILLE).duos && numero == 9) {
        n1 = s == 0 ? d.NomJoueur5Recevant : d.NomJoueur5Visiteur;
        n2 = s == 0 ? d.NomJoueur6Recevant : d.NomJoueur6Visiteur;
      }
      police(12);
      texte("(" + cote.lettre + ")", 0, b1, 31, 7, 0, 0);
      police(11);
      texte(n1, 0, b2, 31, 7, 0, 0);
      texte(n2, 0, b3, 31, 6, 0, 0);
      police(8);
      texte("(" + cote.lettre + fin, 0, nomLigne, 32, 11, 0, 0);
    } else {
      police(8);
      texte(LibelleEquipe(d, s), 0, s == 0 ? 42 : 63, 31, 5, 2, 0);
    }
    police(8);
    // card marks
    if (simple && cote.lettre.size() == 1) {
      // Levels 1 to 4 select the columns J, J+R1, J+R2 and R, each 12 wide: level 3 is marked at
      // 32 + 24 = 56. Other values leave the row unmarked. A doubles writes each player's letter
      // instead of an X, to tell which of the two has the card.
      const int n = NiveauCartonLettre(d, cote.lettre);
      if (n >= 1 && n <= 4) texte("X", 32 + 12 * (n - 1), nomLigne, 12, 11, 2, 1);
    } else if (!simple && cote.lettre.size() == 2) {
      for (char l : cote.lettre) {
        const int n = NiveauCartonLettre(d, std::string(1, l));
        if (n >= 1 && n <= 4) texte(std::string(1, l), 32 + 12 * (n - 1), nomLigne, 12, 11, 2, 1);
      }
    }
  }
  police(8);
  c.DefinirGras(false);
  texte("Premier service: GAUCHE - DROITE ", 32, 35, 60, 7, 2, 0);
}

// ---- jobs

std::string ArbitrePartie(TDATA& d, int g) {
  // one apostrophe, also in a plan made by an older version
  return ApostrophesSimples(LirePAP(d, ClePartie(d.FeuilleCourante.IDFEUILLE, g)).Arbitre);
}

namespace {

// The page break comes between pages and not before the first, so the document must already be
// open. The canvas is fetched again for each page, and an empty page of the plan still comes out
// blank.
template <class Dessin>
void Pages(DocumentApercu& doc, const PlanFiches& plan, Dessin dessin) {
  for (size_t i = 0; i < plan.size(); ++i) {
    if (i > 0) doc.NouvellePage();
    Canevas& c = doc.Canevas();
    for (const FicheAPlacer& f : plan[i]) dessin(c, f);
  }
}

DoublesCode DoublesDe(int code) {
  const typeFormatFeuille fmt = LireFormatFeuille(code);
  return {fmt.partieDouble1, fmt.partieDouble2, fmt.partieDouble3};
}

}  // namespace

void EditerFichesPartiesFeuille(TDATA& d, DocumentApercu& doc, const ContexteFiche& k, int mode, bool a6) {
  const int code = d.FeuilleCourante.GENREFEUILLE;
  // The plan is complete before the document is opened; it depends only on the sheet type, the
  // mode and the paper.
  const PlanFiches plan = PlanFichesFeuille(NombreParties(code), DoublesDe(code), mode, a6);
  const EnteteFiches e = EnteteFichesCourantes(d);
  const bool vierge = mode == FICHES_VIERGES_INVERSE || mode == FICHES_VIERGES_ORDRE;
  DebutDocument(doc, a6 ? Papier::A6 : Papier::A4, false);
  Pages(doc, plan, [&](Canevas& c, const FicheAPlacer& f) {
    // Blank cards get spaces for the division and date and empty text elsewhere, so the labels are
    // printed but the sheet's own heading is not.
    if (vierge)
      ImprimerFichesParties(d, c, k, 0, f.emplacement, f.numero, FICHE_VIERGE, "", std::string(21, ' '), "",
                            std::string(36, ' '), "", "");
    else
      ImprimerFichesParties(d, c, k, 0, f.emplacement, f.numero, mode, e.titre, e.division, e.poule, e.date,
                            e.equipes, ArbitrePartie(d, f.numero));
  });
  FinDocument(doc);
}

void EditerFichesPartiesSelection(TDATA& d, DocumentApercu& doc, const ContexteFiche& k,
                                  const std::vector<int>& numeros, bool inverse, bool a6) {
  const PlanFiches plan =
      PlanFichesSelection(numeros, NombreParties(d.FeuilleCourante.GENREFEUILLE), inverse, a6);
  const EnteteFiches e = EnteteFichesCourantes(d);
  DebutDocument(doc, a6 ? Papier::A6 : Papier::A4, false);
  Pages(doc, plan, [&](Canevas& c, const FicheAPlacer& f) {
    ImprimerFichesParties(d, c, k, 0, f.emplacement, f.numero, FICHES_ORDRE, e.titre, e.division, e.poule,
                          e.date, e.equipes, ArbitrePartie(d, f.numero));
  });
  FinDocument(doc);
}

bool EditerFichesPartiesDoubles(TDATA& d, DocumentApercu& doc, const ContexteFiche& k, bool a6) {
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const int nd = NombreDoubles(code);
  // Clearing first means that a false return leaves an empty document, not the previous preview.
  doc.Effacer();
  if (nd == 0 || PartieDouble(code, 1) <= 0) return false;
  const EnteteFiches e = EnteteFichesCourantes(d);
  PlanFiches plan{{{1, PartieDouble(code, 1)}}};
  // The second doubles goes to slot 2 of the same A4 page, or to a page of its own in A6.
  if (nd > 1 && PartieDouble(code, 2) > 0) {
    if (a6)
      plan.push_back({{1, PartieDouble(code, 2)}});
    else
      plan[0].push_back({2, PartieDouble(code, 2)});
  }
  DebutDocument(doc, a6 ? Papier::A6 : Papier::A4, false);
  Pages(doc, plan, [&](Canevas& c, const FicheAPlacer& f) {
    ImprimerFichesParties(d, c, k, 0, f.emplacement, f.numero, FICHE_ORDINAIRE, e.titre, e.division, e.poule,
                          e.date, e.equipes, ArbitrePartie(d, f.numero));
  });
  FinDocument(doc);
  return true;
}

void EditerFichesPartiesPAPMR(TDATA& d, DocumentApercu& doc, const ContexteFiche& k,
                              const ChoixFichesPlan& choix) {
  // Each card below loads the sheet of its own match, so the id of the current sheet is kept to be
  // reloaded at the end.
  const int avant = d.FeuilleCourante.IDFEUILLE;
  Table& t = d.CDSpapmrElem;
  const int cellules = t.RecordCount();
  const PlanFiches plan = choix.selection == 1
                              ? PlanFichesSelection(choix.numeros, cellules, choix.a6, choix.a6)
                              : PlanCellules(cellules, choix.inverse, choix.a6);
  DebutDocument(doc, choix.a6 ? Papier::A6 : Papier::A4, false);
  // the rows of the plan as the caller filtered them
  std::vector<int> lignes;
  // The row numbers are collected once, so each card can search them without moving the table's
  // cursor while drawing.
  for (t.First(); !t.Eof(); t.Next()) lignes.push_back(t.CurrentRow());
  const auto champ = [&t](int row, const char* nom) { return t.Get(row, nom); };
  const auto deux = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  Pages(doc, plan, [&](Canevas& c, const FicheAPlacer& f) {
    // A cell number without a row leaves its slot blank and the other cards where they are. If two
    // rows carried the same number, the later one would be used.
    int row = -1;
    for (int l : lignes)
      if (EntierDe(champ(l, "NRO_CADRE")) == f.numero) row = l;
    if (row < 0) return;
    const int rencontre = EntierDe(champ(row, "PARTIE_RENCONTRE"));
    const int equipe = EntierDe(champ(row, "ARB_EQUIPE")), rang = EntierDe(champ(row, "ARB_RANG"));
    const int table = EntierDe(champ(row, "TABLE"));
    // One of the two fields is enough for a time to be printed; each part is padded to two digits,
    // so 9 and 5 give 09:05.
    const bool heure = !t.IsNull(row, t.FieldIndex("HH")) || !t.IsNull(row, t.FieldIndex("MN"));
    const std::string temps =
        heure ? " " + deux(EntierDe(champ(row, "HH"))) + ":" + deux(EntierDe(champ(row, "MN")))
              : std::string();
    const std::string arbitre = LibelleArbitrePAPMR(d, equipe, rang, TexteDe(champ(row, "ARBEXT_NOM")),
                                                    TexteDe(champ(row, "ARBEXT_PRENOM")));
    // The match's sheet must be current before the heading is built and the card drawn, as both
    // read it from TDATA.
    ChargerFeuille(d, FeuilleRencontrePAPMR(d, rencontre));
    // A copy, because the context received is shared by all the cards while the game number
    // changes with each.
    ContexteFiche kp = k;
    kp.partiePlan = EntierDe(champ(row, "PARTIE_PARTIE"));
    const EnteteFiches e = EnteteFichesCourantes(d);
    // This choice prints the players but leaves the heading and referee blank; passing table 0
    // lets the table stored with the game appear instead of the plan's.
    if (choix.selection == 2)
      ImprimerFichesParties(d, c, kp, 0, f.emplacement, f.numero, FICHE_PLAN, "", std::string(21, ' '), "",
                            std::string(36, ' '), "", "");
    else
      ImprimerFichesParties(d, c, kp, table, f.emplacement, f.numero, FICHE_PLAN, e.titre, e.division,
                            e.poule, e.date + " " + temps, e.equipes, arbitre);
  });
  FinDocument(doc);
  // Done after the last card, so the caller finds the sheet it had open and not the last match of
  // the plan.
  ChargerFeuille(d, avant);
}

}  // namespace talvo::editions
