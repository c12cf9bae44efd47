// Kind 9: six groups of four, each a small bracket deciding four consecutive places, in one frame
// with a header of texts.
#include <string>

#include "brackets/codes_tableau.h"
#include "brackets/dessin_tableau.h"
#include "brackets/dessin_tableau_gabarit.h"
#include "brackets/tableau.h"
#include "core/tdata.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::tableaux {

using dessin::Canevas;
using dessin::StyleBrosse;
using dessin::StylePlume;
using trace::EcrireCadre;

namespace {

constexpr int kGroupes = 6;
// Vertical step between groups. Six steps make 258 mm, exactly the height of the outer frame (20
// to 278), so changing it or the number of groups means changing the frame too.
constexpr double kHauteurGroupe = 43;

// Draws one group with every height counted from `a`. For group 2, `a` is 86, its band runs from y
// 106 to 109 and reads "Places 9 à 12". The left half mirrors the right around x 105.
void CadreGroupe(Canevas& c, int groupe) {
  const double a = kHauteurGroupe * groupe;
  c.DefinirPlume({StylePlume::Plein, Qt::black, 2});
  dessin::DessinerRectangle(c, 90, a + 30, 120, a + 40);
  dessin::DessinerRectangle(c, 90, a + 45, 120, a + 55);
  for (double y : {a + 35, a + 50}) {
    c.Ligne(120, y, 150, y);
    c.Ligne(90, y, 60, y);
  }
  c.Ligne(150, a + 35, 150, a + 50);
  c.Ligne(60, a + 35, 60, a + 50);
  // 42.5 is halfway between the two lines joined above (35 and 50), where the next game's line
  // leaves; 60 is the height the dash-dot-dot paths come down to.
  for (double y : {a + 42.5, a + 60}) {
    c.Ligne(150, y, 180, y);
    c.Ligne(60, y, 30, y);
  }
  c.DefinirStylePlume(StylePlume::TiretPointPoint);
  c.Ligne(85, a + 52, 85, a + 60);
  c.Ligne(85, a + 60, 60, a + 60);
  c.Ligne(125, a + 52, 125, a + 60);
  c.Ligne(125, a + 60, 150, a + 60);
  // the group's band
  c.DefinirStylePlume(StylePlume::Plein);
  c.DefinirBrosse(StyleBrosse::Plein, QColor(212, 212, 212));
  c.Rectangle(20, a + 20, 190, a + 23);
  // The grey fill is dropped right after the band so that it stays limited to it.
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirStylePlume(StylePlume::Vide);
  EcrireCadre(c,
              "Places " + std::to_string(4 * groupe + 1) + talvo::cp(" à ") + std::to_string(4 * groupe + 4),
              20, a + 18, 190, a + 25, 2, 1);
  c.DefinirStylePlume(StylePlume::Plein);
}

}  // namespace

// This kind works from fixed coordinates rather than a GabaritTableau. Frames and labels come
// first, then the games at their anchors, then the header.
void DessinerTableau24Groupes(Canevas& c, TDATA& d, const ParametresTableau& p,
                              const ProgressionTableau& progression) {
  c.DefinirNomPolice("Arial");
  c.DefinirPlume({StylePlume::Plein, Qt::black, 2});
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirGras(false);
  c.DefinirCouleurTexte(Qt::black);
  c.DefinirTaille(5);
  for (int g = 0; g < kGroupes; ++g) CadreGroupe(c, g);
  // from here no text wraps
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirStylePlume(StylePlume::Plein);
  dessin::DessinerRectangle(c, 20, 20, 190, 278);
  const std::string tour1 = HeureTourTableau(d, 1, true), tour2 = HeureTourTableau(d, 2, true);

  c.DefinirStylePlume(StylePlume::Vide);
  c.DefinirCouleurTexte(Qt::red);
  c.DefinirTaille(5);
  for (int g = 0; g < kGroupes; ++g) {
    const double a = kHauteurGroupe * g;
    // Top and bottom edges of the two first-round boxes, numbered downwards: 1 to 4 in the first
    // group, 5 to 8 in the second.
    const double lignes[] = {a + 30, a + 40, a + 45, a + 55};
    for (int k = 0; k < 4; ++k)
      EcrireCadre(c, std::to_string(4 * g + k + 1), 85, lignes[k] - 5, 90, lignes[k] + 5, 1, 1, false);
  }
  c.DefinirGras(true);
  c.DefinirCouleurTexte(Qt::black);
  c.DefinirTaille(6);
  const std::vector<std::string> libelles = trace::LibellesPlaces(4 * kGroupes, talvo::cp("ème"));
  for (int g = 0; g < kGroupes; ++g) {
    const double a = kHauteurGroupe * g;
    // The order of the boxes is the order of the places: the first two on the right, the next two
    // on the left. In group 1 place 5 is at the upper right and place 8 at the lower left.
    const struct { double x, y; } boites[] = {{180, a + 37.5}, {180, a + 55}, {20, a + 37.5}, {20, a + 55}};
    for (int k = 0; k < 4; ++k)
      EcrireCadre(c, libelles[static_cast<size_t>(4 * g + k)], boites[k].x, boites[k].y, boites[k].x + 10,
                  boites[k].y + 5.75, 2, 2, false);
  }

  c.DefinirGras(true);
  // Measured in bold because the teams are written in bold; the added "11" leaves some room after
  // the longest text.
  const int taille = dessin::AjusterPoliceLargeur(c, 30, 7, TexteMesureEquipesTableau(d, false) + "11");
  c.DefinirGras(false);
  const std::vector<trace::PartieDessinee> parties = trace::PartiesDessinees(d, 9, 0);
  // Counts the table's rows, while the loop runs over the first row of each id, so with repeated
  // ids the position ends below the maximum. The final (0, 0) marks the end in either case.
  const int maximum = d.CDStableauParties.RowCount();
  int position = 0;
  if (progression) progression(0, maximum);
  for (const trace::PartieDessinee& j : parties) {
    if (progression) progression(++position, maximum);
    const typeOrganigrammePartie& o = j.o;
    const double x = o.X_R;
    if (j.table > 0 && !j.boite) {
      c.DefinirTaille(taille);
      c.DefinirGras(true);
      c.DefinirCouleurTexte(Qt::blue);
      EcrireCadre(c, "T " + std::to_string(j.table), x, o.Y_R, x + 30, o.Y_D, 2, 1, false);
      c.DefinirGras(false);
      c.DefinirCouleurTexte(Qt::black);
    }
    // Placed after the table number, so tables already assigned show even while the teams are not
    // yet validated.
    if (p.SAISIE_EQUIPES_OK != 1) continue;
    c.DefinirTaille(taille);
    c.DefinirGras(true);
    // The anchor height is the line: the team stands on it, bottom-aligned, and the result hangs
    // below it, top-aligned. Id 0 means no team yet and writes nothing.
    auto equipe = [&](int id, const std::string& resultat, double y, bool avecResultat) {
      if (id == 0) return;
      EcrireCadre(c, TexteEquipeTableau(d, id, false), x, y - 5, x + 24, y + 0.75, 0, 2, false);
      if (avecResultat && !resultat.empty())
        EcrireCadre(c, resultat, x, y - 0.75, x + 24, y + 5.5, 0, 0, false);
    };
    equipe(j.idR, j.resultatR, o.Y_R, j.tour >= 2);
    // A row marked as a box has just its R side drawn.
    if (!j.boite) equipe(j.idD, j.resultatD, o.Y_D, j.tour >= 2);
  }
  if (progression) progression(0, 0);

  c.DefinirGras(false);
  c.DefinirCouleurTexte(Qt::black);
  c.DefinirTaille(taille);
  // The header boxes overlap, but their texts are centred vertically: this one at y 12, the date
  // at y 15.
  EcrireCadre(c, "EPREUVE : " + p.TITRE, 22, 9, 90, 15, 0, 1, false);
  EcrireCadre(c, "Date : " + p.DATERENCONTRE, 22, 10, 90, 20, 0, 1, false);
  EcrireCadre(c, "TABLEAU : " + p.DIVISIONRENCONTRE + " / " + p.POULERENCONTRE, 20, 10, 190, 18, 2, 1, false);
  EcrireCadre(c, "Tour 1 " + tour1, 100, 9, 190, 15, 1, 1, false);
  EcrireCadre(c, "Tour 2 " + tour2, 100, 10, 190, 20, 1, 1, false);
  // Leaves the teams table unfiltered for whatever reads it next.
  d.CDStableauEquipes.SetFiltered(false);
}

}  // namespace talvo::tableaux
