/*
 * Draws a tournament table on a canvas, for the screen or as PDF pages, from the open team and
 * game tables. DessinerTableau picks the drawing routine by kind, and TableauEnPDF calls it once
 * per printed page. DessinerGabarit draws a bracket described by a GabaritTableau in layers:
 * frame, loser paths, titles, labels and line numbers, then teams and results in one fitted size,
 * and last the title blocks. The layers share the anchors of OrganigrammePartie and the page
 * offset, which must be added exactly once to each height.
 */
#include "brackets/dessin_tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "bases/bases_clubs.h"
#include "brackets/codes_tableau.h"
#include "brackets/dessin_tableau_gabarit.h"
#include "brackets/tableau.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/canevas_pdf.h"
#include "drawing/routines.h"

namespace talvo::tableaux {

using dessin::Canevas;

PageTableau PageEcranTableau(int kind) {
  if (kind == 5 || kind == 6) return {297, 210, true};
  if (kind == 7) return {297, 420, false};
  return {};
}

int NombrePagesImpression(int kind) { return kind == 7 ? 2 : 1; }

// Kind 7 is one tall page on screen but prints as two landscape pages, counted from 1. Page 0
// falls through to the screen format.
PageTableau PageImpressionTableau(int kind, int page) {
  if (kind == 7 && page >= 1) return {297, 210, true};
  return PageEcranTableau(kind);
}

// Page 2 is the same drawing moved up by 200, so a line at height 250 lands at 50. Pages are 210
// high, so the strip from 200 to 210 appears on both.
int DecalageVerticalPage(int kind, int page) { return kind == 7 && page == 2 ? -200 : 0; }

void DessinerTableau(Canevas& c, TDATA& d, const Tableau& t, int page) {
  DessinerTableau(c, d, t.p, page, {});
}

void DessinerTableau(Canevas& c, TDATA& d, const ParametresTableau& p, int page,
                     const ProgressionTableau& progression) {
  // Only kind 7 depends on the page number. An unknown kind draws nothing.
  switch (p.NRO_TABLEAU) {
    case 1:
      DessinerTableau4Integral(c, d, p);
      break;
    case 2:
      DessinerTableau4Elimination(c, d, p);
      break;
    case 3:
      DessinerTableau8Integral(c, d, p);
      break;
    case 4:
      DessinerTableau8Elimination(c, d, p);
      break;
    case 5:
      DessinerTableau16Integral(c, d, p);
      break;
    case 6:
      DessinerTableau16Elimination(c, d, p);
      break;
    case 7:
      DessinerTableau32Integral(c, d, p, DecalageVerticalPage(7, page), progression);
      break;
    case 8:
      DessinerTableau32Elimination(c, d, p, progression);
      break;
    case 9:
      DessinerTableau24Groupes(c, d, p, progression);
      break;
    default:
      break;
  }
}

Status TableauEnPDF(TDATA& d, const ParametresTableau& p, std::string& octets) {
  dessin::DocumentPDF doc(p.TITRE.empty() ? p.NOM_FICHIER_COURT : p.TITRE);
  const int n = NombrePagesImpression(p.NRO_TABLEAU);
  for (int page = 1; page <= n; ++page) {
    doc.NouvellePage(PageImpressionTableau(p.NRO_TABLEAU, page).paysage);
    DessinerTableau(doc.Page(), d, p, page, {});
  }
  QByteArray pdf;
  Status s = doc.Terminer(pdf);
  // The length is passed because PDF data can hold zero bytes, which would cut a plain C string
  // short. The bytes are copied whatever the status, so the caller must check the returned status
  // before using them.
  octets.assign(pdf.constData(), static_cast<size_t>(pdf.size()));
  return s;
}

// ---------------------------------------------------------------- shared pieces

std::string HeureTourTableau(TDATA& d, int tour, bool blanc) {
  const talvo::Table& t = d.CDStableauParties;
  int premier = -1, id = 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    if (EntierDe(t.Get(r, "NUMERO_TOUR")) != tour) continue;
    const int i = EntierDe(t.Get(r, "ID_PARTIE"));
    // Row order does not matter: the game with the lowest ID_PARTIE in the round supplies the time
    // for the whole round.
    if (premier < 0 || i < id) premier = r, id = i;
  }
  if (premier < 0) return {};
  const int hh = EntierDe(t.Get(premier, "HH"));
  // Hour 0 means no time is set, so nothing is shown. Otherwise 9 and 5 give "9h05", with a
  // trailing space when blanc is set.
  if (hh == 0) return {};
  char mn[16];
  std::snprintf(mn, sizeof mn, "%02d", EntierDe(t.Get(premier, "MN")));
  return std::to_string(hh) + "h" + mn + (blanc ? " " : "");
}

std::string TexteEquipeTableau(TDATA& d, int idEquipe, bool nomCourt) {
  const typeFicheEquipeTableau f = LireFicheEquipeTableau(d, idEquipe);
  if (f.ID_EQUIPE == 0) return "absent 0";
  std::string nom = f.NOM_CLUB;
  // The club name stored with the team wins; the club base is asked only when it is empty.
  // "absent" then appears only if there is no entente name either, and the team number follows in
  // every case but the unknown team above.
  if (nom.empty()) nom = nomCourt ? NomCourtClubBase(d, f.NUMERO_CLUB) : NomClubBase(d, f.NUMERO_CLUB);
  if (!f.NOM_ENTENTE.empty()) nom += " - " + f.NOM_ENTENTE;
  if (nom.empty()) nom = "absent";
  return nom + " " + std::to_string(f.NUMERO_EQUIPE);
}

std::string TexteMesureEquipesTableau(TDATA& d, bool nomCourt) {
  talvo::Table& t = d.CDStableauEquipes;
  t.SetFiltered(false);
  std::vector<int> lignes;
  for (int r = 0; r < t.RowCount(); ++r) lignes.push_back(r);
  // Sorting by ID_EQUIPE, with the strict comparison below, makes the lowest id win between texts
  // of equal length, so the result does not depend on row order.
  std::stable_sort(lignes.begin(), lignes.end(), [&](int a, int b) {
    return EntierDe(t.Get(a, "ID_EQUIPE")) < EntierDe(t.Get(b, "ID_EQUIPE"));
  });
  std::string plusLong;
  for (int r : lignes) {
    std::string nom = TexteDe(t.Get(r, "NOM_CLUB"));
    if (nom.empty() && nomCourt) nom = NomCourtClubBase(d, TexteDe(t.Get(r, "NUMERO_CLUB")));
    // The " - " is kept even without an entente name, so this text can be a little longer than
    // what TexteEquipeTableau writes. Length is counted in bytes.
    const std::string m =
        nom + " - " + TexteDe(t.Get(r, "NOM_ENTENTE")) + " " + TexteDe(t.Get(r, "NUMERO_EQUIPE"));
    if (m.size() > plusLong.size()) plusLong = m;
  }
  return plusLong;
}

void DessinerCartouche(Canevas& c, int gauche, int haut, int droite, int bas, const std::string& date,
                       const std::string& titre, const std::string& division) {
  c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 2});
  dessin::DessinerRectangle(c, gauche, haut, droite, bas);
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirGras(true);
  c.DefinirCouleurTexte(Qt::black);
  // The first two bands take the rounded third and the last one runs to the bottom edge, absorbing
  // the rounding. From 10 to 30, m is 7 and the bands are 10-17, 17-24 and 24-30.
  const int m = static_cast<int>(std::lround((bas - haut) / 3.0));
  const std::pair<const std::string*, std::pair<int, int>> bandes[] = {
      {&date, {haut, haut + m}}, {&titre, {haut + m, haut + 2 * m}}, {&division, {haut + 2 * m, bas}}};
  for (const auto& [texte, bande] : bandes) {
    dessin::AjusterPoliceCadre(c, droite - gauche, m, 20, *texte);
    trace::EcrireCadre(c, *texte, gauche, bande.first, droite, bande.second, 2, 1);
  }
  c.DefinirGras(false);
}

namespace trace {

std::string TexteEntier(double v) { return std::to_string(static_cast<long>(std::lround(v))); }

std::vector<std::string> LibellesPlaces(int n, const std::string& suffixe) {
  // The first label is there even for n below 2. With n = 3 and suffix "e" the list is 1er, 2e,
  // 3e.
  std::vector<std::string> l{"1er"};
  for (int k = 2; k <= n; ++k) l.push_back(std::to_string(k) + suffixe);
  return l;
}

void EcrireCadre(Canevas& c, const std::string& texte, double x1, double y1, double x2, double y2, int alignH,
                 int alignV, bool coupure) {
  unsigned f = dessin::FormatAlignement(alignH, alignV);
  if (coupure) f |= dessin::TX_COUPURE_MOTS;
  c.TexteCadre(texte, x1, y1, x2, y2, f, 1);
}

std::vector<typeOrganigrammePartie> AncresDuTableau(int kind, double decalage) {
  std::vector<typeOrganigrammePartie> l;
  // The result keeps the order and length of ListeParties(kind), codes without an anchor included.
  // Callers rely on this to use one index for both lists.
  for (const std::string& code : ListeParties(kind)) {
    typeOrganigrammePartie o = OrganigrammePartie(kind, code);
    o.Y_R += decalage;
    // A box is a single line at Y_R, so its Y_D is left alone.
    if (!EstBoite(code)) o.Y_D += decalage;
    l.push_back(o);
  }
  return l;
}

std::vector<PartieDessinee> PartiesDessinees(TDATA& d, int kind, double decalage) {
  talvo::Table& t = d.CDStableauParties;
  t.SetFiltered(false);
  std::vector<int> lignes;
  for (int r = 0; r < t.RowCount(); ++r) lignes.push_back(r);
  std::stable_sort(lignes.begin(), lignes.end(), [&](int a, int b) {
    return EntierDe(t.Get(a, "ID_PARTIE")) < EntierDe(t.Get(b, "ID_PARTIE"));
  });
  std::set<int> vus;
  std::vector<PartieDessinee> l;
  for (int r : lignes) {
    // Only the first row of an ID_PARTIE is kept. The id counts as seen even when that row is then
    // skipped for its code, so a later duplicate does not replace it.
    if (!vus.insert(EntierDe(t.Get(r, "ID_PARTIE"))).second) continue;
    PartieDessinee p;
    p.code = TexteDe(t.Get(r, "NOM_PARTIE"));
    p.tour = EntierDe(t.Get(r, "NUMERO_TOUR"));
    p.idR = EntierDe(t.Get(r, "ID_EQUIPE_R"));
    p.idD = EntierDe(t.Get(r, "ID_EQUIPE_D"));
    p.table = EntierDe(t.Get(r, "TABLE"));
    p.resultatR = Rogner(TexteDe(t.Get(r, "RESULTAT_R")));
    p.resultatD = Rogner(TexteDe(t.Get(r, "RESULTAT_D")));
    p.boite = EstBoite(p.code);
    p.o = OrganigrammePartie(kind, p.code);
    // a code outside the kind's list has no place on the drawing
    if (p.o.X_R == 0) continue;
    p.o.Y_R += decalage;
    p.o.Y_D += decalage;
    l.push_back(std::move(p));
  }
  return l;
}

namespace {

// The column [start, end] of a line starting at x.
double FinColonne(const GabaritTableau& g, double x) {
  // The borders must be in ascending order, as the first one past x is taken: with 20, 60 and 100,
  // a line at 20 ends at 60. The 0.01 margin keeps a border equal to x from matching. Past the
  // last border the column has no width.
  for (double b : g.bords)
    if (b > x + 0.01) return b;
  return x;
}

// A negative xCentre means the bracket is not a butterfly, and then no column is on the left. The
// centre column itself counts as right.
bool AGauche(const GabaritTableau& g, double x) { return g.xCentre >= 0 && x < g.xCentre - 0.01; }

bool PremierTourPapillon(const GabaritTableau& g, const typeOrganigrammePartie& o, int tour) {
  return g.xCentre >= 0 && tour == 1 && std::abs(o.X_R - g.xCentre) < 0.01;
}

// A butterfly's round-1 box holds its two teams and, at each end, the numbers of the lines that
// leave it. Regular team texts fill the box's height: the numbers take a column at each end and
// the teams stand between them. Small texts keep to the top and bottom bands, the numbers to the
// middle one.
struct BoitePapillon {
  double colonne = 0;                   // a number's column, its margins included
  double nomGauche = 0, nomDroite = 0;  // the team texts' box, from the box's left edge
};

BoitePapillon MesurerBoitePapillon(Canevas& c, const GabaritTableau& g) {
  if (g.xCentre < 0) return {};
  if (g.textes == TextesEquipes::Petits) return {g.largeurNumero, 0, 24};
  c.DefinirGras(true);
  c.DefinirTaille(g.tailleNumeros);
  // Text width depends on the current font, so bold and the number size must be set first. If "88"
  // is 6 wide and the centre column 50, each number column is 8 and the names run from 8 to 42.
  const double colonne = c.LargeurTexte("88") + 2;
  c.DefinirGras(false);
  return {colonne, colonne, FinColonne(g, g.xCentre) - g.xCentre - colonne};
}

void Cadre(Canevas& c, const GabaritTableau& g) {
  c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 2});
  const std::vector<std::string>& liste = ListeParties(g.kind);
  const std::vector<typeOrganigrammePartie> ancres = AncresDuTableau(g.kind, g.decalage);
  for (size_t i = 0; i < liste.size(); ++i) {
    const typeOrganigrammePartie& o = ancres[i];
    const int tour = TourPartie(g.kind, static_cast<int>(i) + 1);
    const double x0 = o.X_R + g.dx, x1 = FinColonne(g, x0);
    const double yR = o.Y_R + g.dy, yD = o.Y_D + g.dy;
    if (EstBoite(liste[i])) {
      c.Ligne(x0, yR, x1, yR);
    } else if (PremierTourPapillon(g, o, tour)) {
      dessin::DessinerRectangle(c, x0, yR - g.hautTour1, x1, yD);
    } else {
      c.Ligne(x0, yR, x1, yR);
      c.Ligne(x0, yD, x1, yD);
      // The bar joining the two lines stands at the outer end of the column, away from the centre:
      // the left end for left-hand games, the right end for the others, including all games of a
      // bracket that is not a butterfly.
      const double xj = AGauche(g, x0) ? x0 : x1;
      c.Ligne(xj, yR, xj, yD);
    }
  }
}

// The loser paths of a butterfly, from the routing: the games of one column whose losers go to
// one further column share a path while they all stand above its receiving lines.
std::vector<CheminPerdant> CheminsAutomatiques(const GabaritTableau& g) {
  // Works in three steps: collect the games whose loser moves on, grouped by round, side and
  // receiving column; split each group into packets that can share one trunk; then turn each
  // packet into a trunk with its branches.
  const std::vector<std::string>& liste = ListeParties(g.kind);
  const std::vector<typeOrganigrammePartie> ancres = AncresDuTableau(g.kind, g.decalage);
  std::map<std::string, size_t> position;
  for (size_t i = 0; i < liste.size(); ++i) position[liste[i]] = i;
  struct Source {
    double x, yR, yD, yCible, xCible;
    bool gauche, boite;
  };
  // (round, side, receiving column) -> sources
  std::map<std::tuple<int, bool, double>, std::vector<Source>> groupes;
  for (size_t i = 0; i < liste.size(); ++i) {
    const int tour = TourPartie(g.kind, static_cast<int>(i) + 1);
    const typeOrganigrammePartie& o = ancres[i];
    // Round 1 needs no path, because the second round starts directly at the round-1 box. Boxes
    // have no loser to send on.
    if (tour < 2 || EstBoite(liste[i])) continue;
    auto it = position.find(o.PARTIE_PERDANT);
    if (it == position.end()) continue;
    const typeOrganigrammePartie& cible = ancres[it->second];
    const bool boite = EstBoite(o.PARTIE_PERDANT);
    const bool gauche = AGauche(g, o.X_R);
    // A loser who would change sides gets no path, since a trunk and its branches stay on one
    // half.
    if (gauche != AGauche(g, cible.X_R)) continue;
    // The branch aims at the lower line when the loser enters on side D. A box has only its upper
    // line, whatever the side says.
    const double yCible = !boite && o.COTE_PERDANT == "D" ? cible.Y_D : cible.Y_R;
    groupes[{tour, gauche, cible.X_R}].push_back(
        {static_cast<double>(o.X_R), o.Y_R, o.Y_D, yCible, static_cast<double>(cible.X_R), gauche, boite});
  }
  std::vector<CheminPerdant> chemins;
  for (auto& [cle, sources] : groupes) {
    // Packets are built from top to bottom, and a game is compared only with the last packet, so
    // the sources must be in height order.
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.yR < b.yR; });
    std::vector<std::vector<Source>> paquets;
    for (const Source& s : sources) {
      bool joint = false;
      if (!paquets.empty()) {
        double basSources = s.yD, hautCibles = s.yCible;
        for (const Source& q : paquets.back()) {
          basSources = std::max(basSources, q.yD);
          hautCibles = std::min(hautCibles, q.yCible);
        }
        // Heights grow downwards, so the lowest source must stay above the highest target. Sources
        // ending at 40 and 90 with targets 100 and 95 share a trunk, as 90 < 95. A third one
        // ending at 130 does not fit and opens a new packet.
        joint = basSources < hautCibles;
      }
      if (joint) {
        paquets.back().push_back(s);
      } else {
        paquets.push_back({s});
      }
    }
    for (const std::vector<Source>& paquet : paquets) {
      const Source& s0 = paquet.front();
      CheminPerdant ch{};
      const double bordSource = s0.gauche ? FinColonne(g, s0.x) : s0.x;
      // The trunk stands inside the source column, cheminX from its centre-side edge: a right-hand
      // column starting at 100 with cheminX 3 puts it at 103.
      ch.x = s0.gauche ? bordSource - g.cheminX : bordSource + g.cheminX;
      double basSources = -1e9, hautCibles = 1e9;
      for (const Source& s : paquet) {
        basSources = std::max(basSources, s.yD);
        hautCibles = std::min(hautCibles, s.yCible);
        ch.branches.push_back(s.yCible);
      }
      // The trunk starts cheminY below the lowest source, but never beyond halfway to the highest
      // target. With 80, 84 and a cheminY of 5, it starts at 82 rather than 85.
      ch.y0 = std::min(basSources + g.cheminY, (basSources + hautCibles) / 2);
      std::sort(ch.branches.begin(), ch.branches.end());
      // Losers bound for the same line need one branch. unique removes only neighbours, hence the
      // sort before it, which also puts the lowest branch last, where Chemins expects it.
      ch.branches.erase(std::unique(ch.branches.begin(), ch.branches.end()), ch.branches.end());
      const double debutCible = s0.gauche ? FinColonne(g, s0.xCible) : s0.xCible;
      // A branch stops cheminX short of a receiving game, but touches a receiving box.
      const double espace = s0.boite ? 0 : g.cheminX;
      ch.xFin = s0.gauche ? debutCible + espace : debutCible - espace;
      chemins.push_back(std::move(ch));
    }
  }
  return chemins;
}

void Chemins(Canevas& c, const GabaritTableau& g) {
  c.DefinirPlume({dessin::StylePlume::TiretPointPoint, Qt::black, 2});
  // A copy, because the page offset is added to it and the template is const.
  std::vector<CheminPerdant> chemins = g.chemins;
  for (CheminPerdant& ch : chemins) {
    ch.y0 += g.decalage;
    for (double& y : ch.branches) y += g.decalage;
  }
  if (g.cheminsAutomatiques) {
    // These paths come from anchors that already hold the offset, so they are added after the loop
    // above. Inside it, page 2 of kind 7 would move them by 400 instead of 200.
    const std::vector<CheminPerdant> a = CheminsAutomatiques(g);
    chemins.insert(chemins.end(), a.begin(), a.end());
  }
  for (const CheminPerdant& ch : chemins) {
    if (ch.branches.empty()) continue;
    // The trunk runs down to the last branch, so a path given in the template must list its lowest
    // branch last. The test above protects back() from an empty list.
    c.Ligne(ch.x, ch.y0, ch.x, ch.branches.back());
    for (double y : ch.branches) c.Ligne(ch.x, y, ch.xFin, y);
  }
  c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 2});
}

void Titres(Canevas& c, TDATA& d, const GabaritTableau& g) {
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirGras(true);
  c.DefinirCouleurTexte(Qt::red);
  for (const TitreTableau& t : g.titres) {
    c.DefinirTaille(t.places ? g.tailleTitresPlaces : g.tailleTitres);
    EcrireCadre(c, t.texte, t.x1, t.y1 + g.decalage, t.x2, t.y2 + g.decalage, 2, 1);
    // A title with round 0 has no time line. The time has its own band, hy1 to hy2, within the
    // same width as the title.
    if (t.tour > 0)
      EcrireCadre(c, HeureTourTableau(d, t.tour, g.blancHeure), t.x1, t.hy1 + g.decalage, t.x2,
                  t.hy2 + g.decalage, 2, 1);
  }
}

void LibellesEtNumeros(Canevas& c, const GabaritTableau& g, const BoitePapillon& boite) {
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirCouleurTexte(Qt::red);
  const std::vector<std::string>& liste = ListeParties(g.kind);
  const std::vector<typeOrganigrammePartie> ancres = AncresDuTableau(g.kind, g.decalage);
  c.DefinirGras(g.grasLibelles);
  c.DefinirTaille(g.tailleLibelles);
  for (size_t i = 0; i < liste.size(); ++i) {
    if (!EstBoite(liste[i])) continue;
    const int place = ExtraireEntierSur(liste[i], 1, 0);
    // Box n takes label n - 1. Places beyond the label list stay without a label.
    if (place < 1 || place > static_cast<int>(g.libelles.size())) continue;
    const std::string& texte = g.libelles[static_cast<size_t>(place) - 1];
    const double y = ancres[i].Y_R + g.dy;
    const bool gauche = AGauche(g, ancres[i].X_R);
    double x1 = gauche ? g.libGX1 : g.libX1, x2 = gauche ? g.libGX2 : g.libX2;
    // The last place can have its own horizontal span, which then replaces the one chosen by side.
    if (place == static_cast<int>(g.libelles.size()) && g.libDernierX2 > 0)
      x1 = g.libDernierX1, x2 = g.libDernierX2;
    EcrireCadre(c, texte, x1, y - g.libHaut, x2, y + g.libBas, gauche ? 1 : g.libAlign, 1, false);
  }
  c.DefinirTaille(g.tailleNumeros);
  // Numbers stand outside the column, beside the inner end of the line. With a start of 100, a gap
  // of 1 and a width of 8, they fill 92 to 99 for a right-hand column and 101 to 108 for a
  // left-hand one.
  auto numero = [&](int n, double xDebut, double y, bool versGauche) {
    const std::string t = std::to_string(n);
    if (versGauche) {
      EcrireCadre(c, t, xDebut + g.ecartNumero, y - 5, xDebut + g.largeurNumero, y + 5, 0, 1, false);
    } else {
      EcrireCadre(c, t, xDebut - g.largeurNumero, y - 5, xDebut - g.ecartNumero, y + 5, 1, 1, false);
    }
  };
  for (size_t i = 0; i < liste.size(); ++i) {
    const std::string& code = liste[i];
    if (EstBoite(code)) continue;
    const int tour = TourPartie(g.kind, static_cast<int>(i) + 1);
    const typeOrganigrammePartie& o = ancres[i];
    const int a = ExtraireEntierSur(code, 1, 0), b = ExtraireEntierSur(code, 2, 0);
    const double x0 = o.X_R + g.dx;
    if (PremierTourPapillon(g, o, tour)) {
      // the box carries the numbers of the lines that leave its two ends, in their own columns
      const double x1 = FinColonne(g, x0), milieu = (o.Y_R - g.hautTour1 + o.Y_D) / 2;
      const typeOrganigrammePartie r = OrganigrammePartie(g.kind, code);
      // By default the game's own two lines are shown. Otherwise the right end shows the line the
      // winner goes to and the left end the loser's: if the winner enters 1_4 on side D, the right
      // number is 4.
      int droite = a, gauche = b;
      if (!g.nombresImpairs) {
        droite = ExtraireEntierSur(r.PARTIE_VAINQUEUR, r.COTE_VAINQUEUR == "D" ? 2 : 1, 0);
        gauche = ExtraireEntierSur(r.PARTIE_PERDANT, r.COTE_PERDANT == "D" ? 2 : 1, 0);
      }
      EcrireCadre(c, std::to_string(droite), x1 - boite.colonne, milieu - 5, x1, milieu + 5, 1, 1, false);
      EcrireCadre(c, std::to_string(gauche), x0, milieu - 5, x0 + boite.colonne, milieu + 5, 0, 1, false);
      continue;
    }
    // the second round of a butterfly starts at the round-1 box, which carries its numbers
    if (g.xCentre >= 0 && tour == 2) continue;
    const bool gauche = AGauche(g, x0);
    const double debut = gauche ? FinColonne(g, x0) : x0;
    numero(a, debut, o.Y_R + g.dy, gauche);
    numero(b, debut, o.Y_D + g.dy, gauche);
  }
  c.DefinirCouleurTexte(Qt::black);
}

// A team in a butterfly's round-1 box: one line, cut with "..." rather than run into the numbers.
void EcrireEquipeBoite(Canevas& c, const std::string& texte, double x1, double y1, double x2, double y2,
                       int alignV) {
  c.TexteCadre(texte, x1, y1, x2, y2, dessin::FormatAlignement(0, alignV) | dessin::TX_ELLIPSE, 1);
}

void EcrireEquipe(Canevas& c, const GabaritTableau& g, const std::string& texte, const std::string& resultat,
                  double x, double y) {
  // The team stands above its line and the result below it. In regular size a line at 100 puts the
  // team in 90 to 100 and the result in 101 to 112.
  if (g.textes == TextesEquipes::Petits) {
    EcrireCadre(c, texte, x, y - 5, x + 24, y + 0.75, 0, 2);
    if (!resultat.empty()) EcrireCadre(c, resultat, x, y - 0.75, x + 24, y + 5.5, 0, 0);
  } else {
    EcrireCadre(c, texte, x, y - 10, x + g.largeurEquipe, y, 0, 2);
    if (!resultat.empty()) EcrireCadre(c, resultat, x, y + 1, x + g.largeurEquipe, y + 12, 0, 0);
  }
}

void Parties(Canevas& c, TDATA& d, const ParametresTableau& p, const GabaritTableau& g, double taille,
             const BoitePapillon& boite, const ProgressionTableau& progression) {
  const std::vector<PartieDessinee> parties = PartiesDessinees(d, g.kind, g.decalage);
  // Read after PartiesDessinees, which turns the table's filter off, so it counts every row. Rows
  // left out of the drawing still count, and the progress may then end below the maximum; the
  // closing call with 0, 0 marks the end.
  const int maximum = d.CDStableauParties.RowCount();
  int position = 0;
  if (progression) progression(0, maximum);
  const int tours = Genre(g.kind).tours;
  for (const PartieDessinee& j : parties) {
    if (progression) progression(++position, maximum);
    const typeOrganigrammePartie& o = j.o;
    const double x = o.X_R;
    // Table numbers come before the visibility test below, so they show even while the teams are
    // hidden.
    if (j.table > 0 && !j.boite) {
      const double releve = j.tour == 1 ? g.releveTableTour1 : 0;
      const double largeur = g.largeurTable;
      c.DefinirTaille(g.tailleTable > 0 ? g.tailleTable : taille);
      c.DefinirGras(true);
      c.DefinirCouleurTexte(Qt::blue);
      EcrireCadre(c, "T " + std::to_string(j.table), x, o.Y_R - releve, x + largeur, o.Y_D - releve, 2, 1);
      c.DefinirTaille(taille);
      c.DefinirGras(false);
      c.DefinirCouleurTexte(Qt::black);
    }
    // With visibleSaisie, no team shows until the entry is marked done. Without it, round 1 always
    // shows and later rounds and boxes wait for the placement to be marked done.
    if (g.visibleSaisie ? p.SAISIE_EQUIPES_OK != 1 : j.tour > 1 && p.PLACEMENT_EQUIPES_OK != 1) continue;
    c.DefinirTaille(taille);
    c.DefinirGras(true);
    c.DefinirCouleurTexte(Qt::black);
    if (j.boite || j.tour > tours) {
      // Side R comes first, and side D is used only if R is empty and the template allows it. A
      // team taken from side D is written without a result, because only resultatR belongs to a
      // box.
      const int id = j.idR != 0 ? j.idR : g.boiteCoteRSeul ? 0 : j.idD;
      if (id != 0)
        EcrireEquipe(c, g, TexteEquipeTableau(d, id, g.nomCourt), id == j.idR ? j.resultatR : std::string(),
                     x, o.Y_R);
    } else if (PremierTourPapillon(g, o, j.tour) && g.textes == TextesEquipes::Petits) {
      // Both teams share one frame, R at its top and D at its bottom, which leaves the middle band
      // to the numbers. No result is written in a round-1 box.
      const double x1 = x + boite.nomGauche, x2 = x + boite.nomDroite;
      if (j.idR != 0)
        EcrireEquipeBoite(c, TexteEquipeTableau(d, j.idR, g.nomCourt), x1, o.Y_R - 0.75, x2, o.Y_D + 0.5, 0);
      if (j.idD != 0)
        EcrireEquipeBoite(c, TexteEquipeTableau(d, j.idD, g.nomCourt), x1, o.Y_R - 0.75, x2, o.Y_D + 0.5, 2);
    } else if (PremierTourPapillon(g, o, j.tour)) {
      const double x1 = x + boite.nomGauche, x2 = x + boite.nomDroite;
      if (j.idR != 0)
        EcrireEquipeBoite(c, TexteEquipeTableau(d, j.idR, g.nomCourt), x1, o.Y_R - 10, x2, o.Y_R, 2);
      if (j.idD != 0)
        EcrireEquipeBoite(c, TexteEquipeTableau(d, j.idD, g.nomCourt), x1, o.Y_D - 10, x2, o.Y_D, 2);
    } else {
      // Round-1 results need the template's consent. Below, a nonzero X_D gives the D team its own
      // column; otherwise it starts at the same x as the R team.
      const bool resultats = j.tour > 1 || g.resultatsTour1;
      if (j.idR != 0)
        EcrireEquipe(c, g, TexteEquipeTableau(d, j.idR, g.nomCourt), resultats ? j.resultatR : std::string(),
                     x, o.Y_R);
      if (j.idD != 0)
        EcrireEquipe(c, g, TexteEquipeTableau(d, j.idD, g.nomCourt), resultats ? j.resultatD : std::string(),
                     o.X_D != 0 ? o.X_D : x, o.Y_D);
    }
  }
  c.DefinirGras(false);
  if (progression) progression(0, 0);
}

}  // namespace

void DessinerGabarit(Canevas& c, TDATA& d, const ParametresTableau& p, const GabaritTableau& g,
                     const ProgressionTableau& progression) {
  // With an empty brush, the rectangles drawn later do not cover what is already on the canvas.
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  c.DefinirNomPolice("Arial");
  Cadre(c, g);
  Chemins(c, g);
  Titres(c, d, g);
  // Measured once, so that the number columns and the team texts split the round-1 box in the same
  // way.
  const BoitePapillon boite = MesurerBoitePapillon(c, g);
  LibellesEtNumeros(c, g, boite);
  // one size for every team text and result, fitted to the longest team (and, on one line, to the
  // room a butterfly's round-1 box leaves them)
  c.DefinirGras(true);
  std::string mesure = TexteMesureEquipesTableau(d, g.nomCourt);
  // The two extra digits make the measured text longer, so the fitted size comes out no larger
  // than without them.
  if (g.mesure11) mesure += "11";
  int largeur = g.ajusteLargeur;
  // A butterfly is also limited by the room between its number columns: names from 8 to 42 leave
  // 34 - 1 = 33, which replaces an ajusteLargeur of 40.
  if (g.xCentre >= 0) largeur = std::min(largeur, static_cast<int>(boite.nomDroite - boite.nomGauche) - 1);
  double taille = dessin::AjusterPoliceLargeur(c, largeur, g.ajusteTaille, mesure) + g.bonusTaille;
  c.DefinirGras(false);
  Parties(c, d, p, g, taille, boite, progression);
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirGras(false);
  for (const auto& k : g.cartouches) {
    // Title block corners are whole numbers, so the offset is rounded. Only the heights move: with
    // -200, a block from 230 to 270 is drawn from 30 to 70.
    const int dv = static_cast<int>(std::lround(g.decalage));
    DessinerCartouche(c, k[0], k[1] + dv, k[2], k[3] + dv, p.DATERENCONTRE, p.TITRE,
                      p.DIVISIONRENCONTRE + " / " + p.POULERENCONTRE);
  }
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirGras(false);
  d.CDStableauEquipes.SetFiltered(false);
}

}  // namespace trace

}  // namespace talvo::tableaux
