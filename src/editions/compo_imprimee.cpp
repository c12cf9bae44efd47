/*
 * Prints the team composition forms, two blocks per sheet, one for each side. The Editer functions
 * set up the document, choose the block positions and call the TcompoJoueurs methods, which draw
 * relative to a block top y0 in millimetres. In the general form the frame, the player rows and
 * the notes are separate calls that recompute the same row height, so they must receive matching
 * player counts and sheet codes. The professional forms are drawn whole by one method with fixed
 * texts. For sheets split into sub-teams, numeroPage decides which players and games a page shows.
 */
#include "editions/compo_imprimee.h"

#include <algorithm>
#include <cmath>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/fichiers_annexes.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/recto.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::editions {

using dessin::Canevas;
using dessin::DessinerRectangle;
using dessin::EcrireDansCadre;

namespace {

// The first grey belongs to the general form, the second to the professional ones.
const QColor kGrisGeneral(212, 212, 212), kGrisPro(221, 221, 221);

// Leaving out gras turns bold off, so a call with just a size also ends a bold passage.
void Police(Canevas& c, double taille, bool gras = false) {
  c.DefinirTaille(taille);
  c.DefinirGras(gras);
}

// Cell text centred vertically.
void Cellule(Canevas& c, const std::string& t, int alignH, double x1, double y1, double x2, double y2) {
  EcrireDansCadre(c, t, alignH, x1, y1, x2, y2, 1);
}

// Fills without an outline. The pen is restored, but the brush is left empty whatever it was
// before, so that rectangles drawn later do not fill. A fill covers what is already on the page,
// which is why grey zones come before the rules and text they carry.
void Plein(Canevas& c, QColor couleur, double x1, double y1, double x2, double y2) {
  const dessin::Plume avant = c.PlumeCourante();
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.DefinirBrosse(dessin::StyleBrosse::Plein, couleur);
  c.Rectangle(x1, y1, x2, y2);
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  c.DefinirPlume(avant);
}

double Arrondi(double v) { return std::round(v); }

// The array holds ten players of side A, then ten of side X: side 1, rank 3 is index 12. A rank
// outside 1 to 10 yields a shared empty player; it is static so that the returned reference stays
// valid.
const typeJoueur& JoueurCourant(TDATA& d, int cote, int rang) {
  static const typeJoueur vide{};
  if (rang < 1 || rang > 10) return vide;
  return d.JoueursCourants[static_cast<size_t>(10 * (cote == 0 ? 0 : 1) + rang - 1)];
}

// Removes every occurrence, searching from the start again after each erase. motif must not be
// empty, since find would then always succeed and the loop would not end.
std::string Retirer(std::string s, const std::string& motif) {
  for (size_t p; (p = s.find(motif)) != std::string::npos;) s.erase(p, motif.size());
  return s;
}

}  // namespace

// ---- general form

void TcompoJoueurs::ImprimerCompoEquipes(C& c, const std::string&, const std::string& rencontre, int mode,
                                         int joueurs, int cote, double y0, int code,
                                         const std::string& libelle) {
  // The last argument keeps the letter column and the captain's details.
  ImprimerCadreCompo(c, rencontre, mode, joueurs, cote, y0, code, libelle, false);
}

void TcompoJoueurs::ImprimerCompoEquipesPAPMR(C& c, const std::string&, const std::string& rencontre,
                                              int joueurs, int cote, double y0, int code,
                                              const std::string& libelle) {
  // With plan true the letter column disappears, the licence column widens to start at 40 and the
  // captain's cells stay empty for handwriting. The mode is fixed, so the meeting line and club
  // name are printed.
  ImprimerCadreCompo(c, rencontre, COMPO_SEPARES, joueurs, cote, y0, code, libelle, true);
}

// Writes the doubles rows under the players. The 80 mm table is divided into one heading row, n
// players and v doubles; with 4 players and 2 doubles a row is 80 / 7 = 11.43 mm, and the first
// double is row 5, starting 87.14 mm below y0 before rounding.
void TcompoJoueurs::ImprimerDoublesCompo(C& c, int code, double y0, int) {
  const int n = LireFormatFeuille(code).nbJoueurs;
  const int v = NombreDoubles(code);
  const double h = 80.0 / (n + v + 1);
  Police(c, 8);
  for (int j = 1; j <= v; ++j)
    c.TexteCentre("double " + std::to_string(j) + "  (*)", 50, Arrondi(y0 + 30 + (n + j) * h) + h / 2 - 3);
}

// Draws the empty form for one side: a strip for club and captain from y0 + 5 to y0 + 30, then the
// 80 mm table down to y0 + 110, with the order of games at the left. joueurs must equal the player
// count that code gives in LireFormatFeuille, because the player rows are positioned from that
// count and would drift off these lines.
void TcompoJoueurs::ImprimerCadreCompo(C& c, const std::string& rencontre, int mode, int joueurs, int cote,
                                       double y0, int code, const std::string& libelle, bool plan) {
  const typeFeuille& f = d_.FeuilleCourante;
  Police(c, 12, true);
  c.TexteCentre("FICHE DE COMPOSITION D'EQUIPES", 105, y0 - 7);

  Plein(c, CouleurStockee(f.COULEURonglet), 15, y0 - 7, 40, y0 - 1);
  Police(c, 10, true);
  // A positive classeurHyper is put before the tab place: 3 and 12 print as 3/12, otherwise just
  // 12.
  const std::string numero = classeurHyper > 0
                                 ? std::to_string(classeurHyper) + "/" + std::to_string(f.PLACEonglet)
                                 : std::to_string(f.PLACEonglet);
  Cellule(c, numero, 2, 15, y0 - 7, 40, y0 - 1);

  Police(c, 10);
  // Blank forms carry no meeting, date or club name. Only the first ten characters of the stored
  // date are printed.
  if (mode != COMPO_VIERGES)
    Cellule(c, cp(" Rencontre : ") + rencontre + "  du : " + CaracteresGauche(f.DATERENCONTRE, 10), 2, 15,
            y0 - 5, 195, y0 + 8);

  // grey zones of the club and captain strip
  Plein(c, kGrisGeneral, 15, y0 + 5, 60, y0 + 30);
  Plein(c, kGrisGeneral, 60, y0 + 15, 195, y0 + 20);
  Plein(c, kGrisGeneral, 140, y0 + 5, 170, y0 + 15);
  // The thick pen is for the outer frame alone; it goes back to 1 before the inner rules.
  c.DefinirLargeurPlume(4);
  DessinerRectangle(c, 15, y0 + 5, 195, y0 + 110);
  c.DefinirLargeurPlume(1);
  c.Ligne(15, y0 + 30, 195, y0 + 30);
  c.Ligne(15, y0 + 15, 195, y0 + 15);
  c.Ligne(60, y0 + 5, 60, y0 + 30);
  c.Ligne(140, y0 + 5, 140, y0 + 30);
  c.Ligne(170, y0 + 5, 170, y0 + 15);
  c.Ligne(75, y0 + 15, 75, y0 + 30);

  Police(c, 8);
  c.TexteCentre("ORDRE", 27.5, y0 + 12.5);
  c.TexteCentre("DES PARTIES", 27.5, y0 + 17.5);
  Cellule(c, "CLUB", 2, 40, y0 + 5, 60, y0 + 15);
  if (mode != COMPO_VIERGES) Cellule(c, libelle, 0, 65, y0 + 5, 140, y0 + 15);
  Police(c, 7);
  Cellule(c, "Couleur du maillot", 2, 140, y0 + 5, 170, y0 + 15);
  Police(c, 8);
  Cellule(c, "CAPITAINE", 2, 40, y0 + 15, 60, y0 + 30);
  Police(c, 6);
  Cellule(c, cp("N° LICENCE"), 2, 60, y0 + 15, 75, y0 + 20);
  Police(c, 8);
  Cellule(c, cp("NOM et Prénom"), 0, 90, y0 + 15, 140, y0 + 20);
  Cellule(c, "Signature", 2, 140, y0 + 15, 195, y0 + 20);
  // Captain details appear only in the two modes that print names. The no-names, blank and A5
  // forms leave the cells free.
  if (!plan && (mode == COMPO_MEME_FEUILLE || mode == COMPO_SEPARES)) {
    const typeEquipe& e = d_.EquipesCourantes[cote == 0 ? 0 : 1];
    Cellule(c, e.NUMEROLICENCECAPITAINE, 2, 60, y0 + 20, 75, y0 + 30);
    const std::string nom = Rogner(e.NOMCAPITAINE);
    // Without this test an empty name would still print the separating space and whatever first
    // name is stored.
    if (!nom.empty())
      Cellule(c, NomPersonneAffiche(nom) + " " + PrenomAffiche(e.PRENOMCAPITAINE), 0, 86, y0 + 20, 140,
              y0 + 30);
  }

  // composition table
  const int v = NombreDoubles(code);
  // The heading row is halved: title above t1, column captions between t1 and t2. With 3 players
  // and no doubles h is 20, so t1 is y0 + 40, t2 is y0 + 50 and the players end at y0 + 110.
  const double h = 80.0 / (joueurs + v + 1);
  const double t1 = y0 + 30 + h / 2, t2 = y0 + 30 + h;
  // End of the player rows. The column rules stop here, so that the doubles rows below stay one
  // wide cell.
  const double tDoubles = y0 + 30 + h + joueurs * h;
  Police(c, 8);
  Cellule(c, "COMPOSITION D'EQUIPE", 2, 40, y0 + 30, 195, t1);
  Plein(c, kGrisGeneral, 40, t1, 195, t2);
  c.Ligne(40, t1, 195, t1);
  if (!plan) Cellule(c, "Lettre", 2, 40, t1, 60, t2);
  Police(c, 6);
  Cellule(c, cp("N° licence"), 2, plan ? 40 : 60, t1, 75, t2);
  Police(c, 8);
  Cellule(c, cp("NOM et Prénom"), 0, 90, t1, 140, t2);
  Cellule(c, "Points", 2, 140, t1, 157.5, t2);
  Cellule(c, "Clt", 2, 157.5, t1, 170, t2);
  Cellule(c, cp("Muté"), 2, 170, t1, 182.5, t2);
  Cellule(c, "Etranger", 2, 182.5, t1, 195, t2);
  for (int k = 0; k <= joueurs + v; ++k) c.Ligne(40, t2 + k * h, 195, t2 + k * h);
  c.Ligne(40, y0 + 5, 40, y0 + 110);
  if (!plan) c.Ligne(60, t1, 60, y0 + 110);
  for (double x : {85.0, 140.0, 157.5, 170.0, 182.5}) c.Ligne(x, t1, x, tDoubles);
  // Splits the letter column in two when the row shows the letters of both sides; Lettres centres
  // them at 45 and 55, either side of this rule.
  if (!plan && (mode == COMPO_MEME_FEUILLE || mode == COMPO_SANS_NOMS)) c.Ligne(50, t2, 50, tDoubles);

  if (!plan && Traits(f.GENREFEUILLE).recto == DispositionRecto::TroisBlocs) {
    // games of the sub-team shown on this page
    Police(c, 8);
    // Nine games per page: page 1 starts at game 1, page 2 at 10, page 3 at 19. A numeroPage of 0
    // counts as the first page.
    const int premier = numeroPage <= 1 ? 1 : (numeroPage - 1) * 9 + 1;
    for (int i = 0; i < 9; ++i) {
      const typePartie p = LirePartie(d_, ClePartie(f.IDFEUILLE, premier + i));
      // Games are 8 mm apart, from y0 + 34 for the first to y0 + 98 for the ninth, before
      // rounding.
      c.TexteCentre(p.LETTREA + " - " + p.LETTREX, 27.5, Arrondi(y0 + 30 + (i + 0.5) * 8));
    }
  } else {
    ImprimerOrdreParties(c, code, y0);
  }
}

// With separate forms only the letter of the block's own side is printed, centred in the column.
// When one form serves both sides both letters appear, and in the blank and A5 modes neither does.
void TcompoJoueurs::Lettres(C& c, int mode, int bloc, int rang, int code, double haut) {
  Police(c, 13, true);
  if (mode == COMPO_SEPARES) {
    c.TexteCentre(LettreJoueur(bloc == 1 ? 0 : 1, rang, code), 50, haut);
  } else if (mode == COMPO_MEME_FEUILLE || mode == COMPO_SANS_NOMS) {
    c.TexteCentre(LettreJoueur(0, rang, code), 45, haut);
    c.TexteCentre(LettreJoueur(1, rang, code), 55, haut);
  }
}

void TcompoJoueurs::CellulesJoueur(C& c, const typeJoueur& j, double t, double h) {
  // A player without a licence number leaves the whole row blank, whatever else is filled in.
  if (Rogner(j.NUMEROLICENCE).empty()) return;
  Police(c, 8);
  const double b = t + h;
  Cellule(c, j.NUMEROLICENCE, 0, 60, t, 75, b);
  const std::string nom = NomPersonneAffiche(j.NOM) + "  " + PrenomAffiche(j.PRENOM);
  // For an absent player only the name is held back; licence, points and ranking are still
  // printed.
  if (!EstAbsent(j.NOM + j.PRENOM)) Cellule(c, nom, 0, 86, t, 146, b);
  Cellule(c, j.POINTSCLASSEMENTS, 2, 140, t, 157.5, b);
  Cellule(c, TexteClassementJoueur(j.POINTSCLASSEMENTS, j.ECHELON, j.PLACE), 2, 157.5, t, 170, b);
  if (!j.DATEMUTATION.empty()) {
    const auto jours =
        JoursEntreDatesSur(j.DATEMUTATION, CaracteresGauche(d_.FeuilleCourante.DATERENCONTRE, 10));
    // A transfer is marked when it lies less than 365 days from the match, before or after: 198
    // days gives M, exactly 365 does not. If the dates yield no day count, nothing is printed.
    if (jours && std::abs(*jours) < 365) Cellule(c, "M", 2, 170, t, 182.5, b);
  }
  // E is printed for a nationality that is filled in, is not "F" and does not begin with "C"; an
  // empty one counts as nothing to report.
  if (!Rogner(j.NATIONALITE).empty() && j.NATIONALITE != "F" && !CommencePar(j.NATIONALITE, "C"))
    Cellule(c, "E", 2, 182.5, t, 195, b);
}

// Fills the rows drawn by ImprimerCadreCompo, using the same row height formula. bloc is 1 for
// side A and any other value for side X, one more than the cote used elsewhere.
void TcompoJoueurs::ImprimerJoueursCompo(C& c, int code, double y0, int mode, int bloc) {
  const int n = LireFormatFeuille(code).nbJoueurs;
  const int v = NombreDoubles(code);
  const double h = 80.0 / (n + v + 1);
  const int cote = bloc == 1 ? 0 : 1;
  for (int k = 1; k <= n; ++k) {
    // Row 0 is the heading, so player k starts k rows below y0 + 30. Tops are rounded to whole
    // millimetres while the frame lines are not, a difference of at most half a millimetre.
    const double t = Arrondi(y0 + 30 + k * h);
    Lettres(c, mode, bloc, k, code, t + h / 2 - 3);
    if (mode == COMPO_MEME_FEUILLE || mode == COMPO_SEPARES)
      CellulesJoueur(c, JoueurCourant(d_, cote, k), t, h);
  }
  // The doubles rows are printed in every mode, even where the player rows have neither letters
  // nor names.
  ImprimerDoublesCompo(c, code, y0, cote);
}

// Variant for sub-teams, with three rows of 20 mm starting at y0 + 50. These constants match the
// frame only when it was drawn for 3 players and no doubles, which gives 80 / 4 = 20.
void TcompoJoueurs::ImprimerJoueursCompoSimple(C& c, int code, double y0, int mode, int bloc) {
  const int cote = bloc == 1 ? 0 : 1;
  for (int k = 0; k < 3; ++k) {
    const double t = y0 + 50 + 20 * k;
    // Page 2 shows players 4 to 6 and page 3 players 7 to 9, so numeroPage must be set to at least
    // 1 beforehand. Ranks above 10 would come back empty from JoueurCourant.
    const int p = (numeroPage - 1) * 3 + k + 1;
    Lettres(c, mode, bloc, p, code, t + 7);
    if (mode == COMPO_MEME_FEUILLE || mode == COMPO_SEPARES)
      CellulesJoueur(c, JoueurCourant(d_, cote, p), t, 20);
  }
}

void TcompoJoueurs::ImprimerMentionsCompo(C& c, int code, double y0) {
  // This note explains the (*) that ImprimerDoublesCompo puts after each double, so it is dropped
  // when the sheet has none.
  if (NombreDoubles(code) > 0) {
    Police(c, 7);
    Cellule(c,
            cp("(*) La composition des doubles sera complétée juste avant le déroulement des doubles après "
               "remise "
               "de cette feuille par le juge arbitre"),
            2, 15, y0 + 110, 195, y0 + 115);
  }
  Police(c, 10);
  c.TexteCentre(
      cp("Fiche à compléter et à remettre au Juge-Arbitre désigné au moins 15 minutes avant le début de "
         "la rencontre."),
      105, y0 + 116);
}

// Fills the left column with the order of games, either from two fixed lists or from the games of
// the current sheet.
void TcompoJoueurs::ImprimerOrdreParties(C& c, int code, double y0) {
  Police(c, 8);
  const typeFormatFeuille fmt = LireFormatFeuille(code);
  if (Traits(code).tablesParGroupe) {
    static const char* const gauche[] = {"A - X", "B - Y",  "C - Z", "B - X", "A - Z",
                                         "C - Y", "Double", "B - Z", "C - X", "A - Y"};
    static const char* const droite[] = {"D - R", "E - S", "F - T", "Double", "E - R",
                                         "D - T", "F - S", "E - T", "F - R",  "D - S"};
    // Two lists side by side share the 80 mm, hence 160 rather than 80: with 20 games the step is
    // 160 / 21 = 7.62 mm for the ten lines of each list.
    const double e = 160.0 / (fmt.nbParties + 1);
    for (int i = 0; i < 10; ++i) {
      const double haut = Arrondi(y0 + 30 + Arrondi(i * e) + Arrondi(e / 2));
      c.TexteCentre(gauche[i], 21, haut);
      c.TexteCentre(droite[i], 33, haut);
    }
    return;
  }
  // A negative count is raised to 0, which keeps the divisor below at 1 or more.
  const int n = std::max(fmt.nbParties, 0);
  // One extra step is shared as half a row of space above and below. With 14 games g is 5.33, the
  // first cell starts at y0 + 32.67 and the last ends at y0 + 107.33.
  const double g = 80.0 / (n + 1);
  // The second limit keeps game numbers within what the current sheet can hold; the spacing still
  // follows the full count.
  for (int i = 1; i <= n && i <= EtatFeuilleCourante::NB_PARTIES; ++i) {
    std::string t;
    // A number the format reserves for a double shows that label; otherwise the two letters come
    // from the game stored in the current sheet.
    if (i == fmt.partieDouble1)
      t = "Double 1";
    else if (i == fmt.partieDouble2)
      t = "Double 2";
    else if (i == fmt.partieDouble3)
      t = "Double 3";
    else {
      const typePartie p = LirePartie(d_, ClePartie(d_.FeuilleCourante.IDFEUILLE, i));
      t = p.LETTREA + " - " + p.LETTREX;
    }
    const double haut = y0 + 30 + g / 2 + (i - 1) * g;
    Cellule(c, t, 2, 15, haut, 40, haut + g);
  }
}

// ---- professional forms

void TcompoJoueurs::ImprimerFormePro(C& c, Forme f, const std::string& rencontre, int mode, int cote,
                                     double y0, const std::string& libelle) {
  const typeFeuille& fe = d_.FeuilleCourante;
  // PRO B is the case where both flags are false, and is the last choice in the layout expressions
  // below.
  const bool pro = f == Forme::Pro, regions = f == Forme::Regions;
  // vertical layout of the first part
  const double titre = pro ? y0 + 4 : regions ? y0 + 10.8 : y0 + 9;
  // Top and bottom of the white panel, and next to them those of the coloured band around it. With
  // y0 = 10 the PRO panel runs from 30 to 91.5.
  const double panneauH = pro ? y0 + 20 : regions ? y0 + 33.6 : y0 + 30;
  const double panneauB = pro ? y0 + 81.5 : regions ? y0 + 94.4 : y0 + 86;
  const double cadreH = pro ? y0 + 15 : y0 + 26, cadreB = pro ? y0 + 86.5 : regions ? y0 + 102 : y0 + 90;
  const double l = pro ? 0 : regions ? 7.6 : 7;  // line height of the reduced forms

  Police(c, 11);
  c.TexteCentre(pro       ? "FICHE DE COMPOSITION D'EQUIPE PRO"
                : regions ? cp("FICHE DE COMPOSITION D'EQUIPE FRANCE des Régions")
                          : "FICHE DE COMPOSITION D'EQUIPE PRO B",
                105, titre);
  if (mode != COMPO_VIERGES) {
    Police(c, 11, true);
    c.TexteCentre(Rogner("Rencontre : " + rencontre + "   du  " + fe.DATERENCONTRE), 105, titre + 5);
  }
  if (pro) {
    Police(c, 10, true);
    c.TexteCentre("PARTIE A COMPLETER 45' AVANT LE DEBUT DE LA RENCONTRE", 105, y0 + 15);
  } else {
    Police(c, 9, true);
    Cellule(c, "PARTIE A COMPLETER 45' AVANT LE DEBUT DE LA RENCONTRE", 2, 15, y0 + 24, 196,
            regions ? y0 + 35.6 : y0 + 32);
  }
  Plein(c, QColor(0, 204, 204), 10, cadreH, 201, cadreB);
  Plein(c, Qt::white, 15, panneauH, 196, panneauB);
  DessinerRectangle(c, 15, panneauH, 196, panneauB);

  // lines of the first part, from the top
  const double yLabel = pro ? panneauH + 7.5 : panneauH + l;
  // The reduced forms stack lines of height l, with two for the captain, while the PRO form uses
  // fixed positions. For PRO B, relative to y0, this gives 37, 51, 58 and 65.
  const double yCapt = pro ? y0 + 40 : yLabel + 2 * l;
  const double yTitre = pro ? y0 + 47 : yCapt + l;
  const double yEntetes = pro ? y0 + 51.5 : yTitre + l;
  // The three player rows share what is left: 10 mm for PRO, and for the reduced forms 21 / 3 = 7
  // or 22.8 / 3 = 7.6, the same as their line height l. Moving a line above changes these rows.
  const double hLettre = (panneauB - yEntetes) / 3;
  Police(c, 8);
  c.Ligne(39, panneauH, 39, panneauB);
  Cellule(c, "ORDRE\rDES PARTIES", 2, 15, panneauH, 39, panneauH + 15);
  // The order of games is fixed per form and not read from the sheet as in the general form. A \r
  // inside an entry starts a second line in its cell.
  static const char* const ordrePro[] = {"A  -  Y", "B  -  X", "C  -  Z", "A  -  X", "B  -  Y"};
  static const char* const ordreB[] = {"A  -  X", "B  -  Y", "C  -  Z", "B  -  X", "Double\rAC - YZ"};
  static const char* const ordreR[] = {"A  -  Y", "B  -  X", "Double", "A ou C - X ou Z", "B ou C - Y ou Z"};
  const char* const* ordre = pro ? ordrePro : regions ? ordreR : ordreB;
  // The caption takes the first 15 mm of the panel and the five games divide the rest: 46.5 / 5 =
  // 9.3 mm each for PRO.
  const double hOrdre = (panneauB - (panneauH + 15)) / 5;
  Police(c, 6);
  for (int i = 0; i < 5; ++i)
    Cellule(c, ordre[i], 2, 15, panneauH + 15 + i * hOrdre, 39, panneauH + 15 + (i + 1) * hOrdre);

  for (double y : {yLabel, yCapt, yTitre, yEntetes}) c.Ligne(39, y, 196, y);
  Cellule(c, "ASSOCIATION", 2, 39, panneauH, 65, panneauH + (yLabel - panneauH) / 2);
  // The caption follows cote alone; the sheet's receiving letter is not consulted here.
  Cellule(c, cote == 0 ? cp("qui reçoit") : cp("qui se déplace"), 2, 39, panneauH + (yLabel - panneauH) / 2,
          65, yLabel);
  Police(c, 8, true);
  Cellule(c, libelle, 2, 65, panneauH, 148, yLabel);
  Police(c, 6);
  Cellule(c, "Couleur de mailllot", 2, 148, panneauH, 172, yLabel);
  Police(c, 8);
  Cellule(c, "CAPITAINE", 2, 39, yLabel, 65, yCapt);
  // The grey caption strip takes the upper part of the captain's area; what remains down to yCapt
  // is left blank for licence, name and signature.
  const double bande = pro ? yLabel + 4 : yLabel + l;
  Plein(c, kGrisPro, 65, yLabel, 196, bande);
  Police(c, 6);
  Cellule(c, cp("N° LICENCE"), 2, 65, yLabel, 82, bande);
  Cellule(c, cp("NOM et Prénom"), 2, 82, yLabel, 148, bande);
  Cellule(c, "Signature", 2, 148, yLabel, 196, bande);
  Cellule(c, "COMPOSITION D'EQUIPE", 2, 39, yCapt, 196, yTitre);
  Plein(c, kGrisPro, 39, yTitre, 196, yEntetes);
  Cellule(c, "LETTRES", 2, 39, yTitre, 65, yEntetes);
  Cellule(c, cp("N° LICENCE"), 2, 65, yTitre, 82, yEntetes);
  Cellule(c, cp("NOM et Prénom"), 2, 82, yTitre, 172, yEntetes);
  Cellule(c, "Pts", 2, 172, yTitre, 184, yEntetes);
  Cellule(c, "Clt", 2, 184, yTitre, 196, yEntetes);
  static const char* const lettresA[] = {"A", "B", "C"};
  static const char* const lettresX[] = {"X", "Y", "Z"};
  Police(c, 8, true);
  for (int i = 0; i < 3; ++i) {
    const double t = yEntetes + i * hLettre;
    // Only the letters of the block's own side are printed; licence, name, points and ranking stay
    // empty, since this method never reads the players.
    Cellule(c, (cote == 0 ? lettresA : lettresX)[i], 2, 39, t, 65, t + hLettre);
    c.Ligne(39, t + hLettre, 196, t + hLettre);
  }
  for (double x : {65.0, 82.0, 172.0, 184.0}) c.Ligne(x, yTitre, x, panneauB);
  Police(c, 6);
  if (pro)
    Cellule(c, cp("(1) rayer les lettres non attribuées après le tirage au sort initial"), 0, 15, y0 + 81.5,
            196, y0 + 86.5);

  if (regions) {
    Police(c, 7, true);
    Cellule(c,
            "Chaque joueur ou joueuse ne peut disputer que 2 parties maximum (2 simples ou 1 simple et un "
            "double)",
            2, 15, y0 + 92.4, 196, y0 + 104);
    Plein(c, QColor(255, 153, 0), 10, y0 + 102, 201, y0 + 140);
    Plein(c, Qt::white, 15, y0 + 109.6, 196, y0 + 132.4);
    DessinerRectangle(c, 15, y0 + 109.6, 196, y0 + 132.4);
    Police(c, 9, true);
    Cellule(c, "PARTIE A COMPLETER AVANT LE DEBUT DU DOUBLE", 2, 15, y0 + 101, 196, y0 + 110.6);
    // Three equal lines of 7.6 mm: title, pair of players, captain's signature.
    const double ld = (132.4 - 109.6) / 3;
    Police(c, 6);
    Cellule(c, "Composition du double", 2, 15, y0 + 109.6, 196, y0 + 109.6 + ld);
    const double t = y0 + 109.6 + ld;
    Plein(c, kGrisPro, 15, t, 39, t + ld);
    Plein(c, kGrisPro, 113, t, 137, t + ld);
    Cellule(c, cote == 0 ? "A ou B" : "X ou Y", 2, 15, t, 39, t + ld);
    Cellule(c, cote == 0 ? "C" : "Z", 2, 113, t, 137, t + ld);
    Plein(c, kGrisPro, 15, t + ld, 82, t + 2 * ld);
    Cellule(c, "Signature du capitaine", 2, 15, t + ld, 82, t + 2 * ld);
    // The regions form ends with the part about the double; the replacement part below is for PRO
    // and PRO B.
    return;
  }

  // replacement part
  const double rH = pro ? y0 + 92 : y0 + 94, rB = pro ? y0 + 134 : y0 + 136;
  Plein(c, QColor(153, 255, 0), 10, pro ? y0 + 87 : y0 + 90, 201, pro ? y0 + 139 : y0 + 140);
  Plein(c, Qt::white, 15, rH, 196, rB);
  DessinerRectangle(c, 15, rH, 196, rB);
  Police(c, pro ? 10 : 9, true);
  Cellule(c, cp("PARTIE A COMPLETER A L'ISSUE DE LA 3ème PARTIE"), 2, 15, rH - 6, 196, rH);
  // The panel is 42 mm high in both forms, so its six lines are 7 mm each.
  const double p = (rB - rH) / 6;
  Police(c, 6);
  Cellule(c, "PAS DE REMPLACEMENT (1)", 2, 15, rH, 196, rH + p);
  Cellule(c, "REMPLACEMENT (1)", 2, 15, rH + p, 196, rH + 2 * p);
  Cellule(c, "JOUEUR REMPLACE", 2, 15, rH + 2 * p, 65, rH + 3 * p);
  Cellule(c, cp("JOUEUR REMPLAÇANT"), 2, 65, rH + 2 * p, 196, rH + 3 * p);
  Plein(c, kGrisPro, 15, rH + 3 * p, 196, rH + 4 * p);
  Cellule(c, cp("NOM et Prénom"), 2, 15, rH + 3 * p, 65, rH + 4 * p);
  Cellule(c, cp("N° LICENCE"), 2, 65, rH + 3 * p, 82, rH + 4 * p);
  Cellule(c, cp("NOM et Prénom"), 2, 82, rH + 3 * p, 172, rH + 4 * p);
  Cellule(c, "Pts", 2, 172, rH + 3 * p, 184, rH + 4 * p);
  Cellule(c, "Clt", 2, 184, rH + 3 * p, 196, rH + 4 * p);
  // This is the sixth line. The fifth, between rH + 4 * p and rH + 5 * p, is left blank for
  // writing in the replacement.
  Cellule(c, "Signature du capitaine", 2, 15, rH + 5 * p, 65, rB);
  for (int i = 1; i < 6; ++i) c.Ligne(15, rH + i * p, 196, rH + i * p);
  Cellule(c, cp("(1) rayer la mention inutile et compléter si remplacement"), 0, 15, rB, 196, rB + 5);
}

// Keeps the parameter list of the general form so that EditerFicheComposition can call either kind
// alike; title, player count and sheet code are ignored because the layout is fixed.
void TcompoJoueurs::ImprimerCompoPro(C& c, const std::string&, const std::string& rencontre, int mode, int,
                                     int cote, double y0, int, const std::string& libelle) {
  ImprimerFormePro(c, Forme::Pro, rencontre, mode, cote, y0, libelle);
}

void TcompoJoueurs::ImprimerCompoProB(C& c, const std::string&, const std::string& rencontre, int mode, int,
                                      int cote, double y0, int, const std::string& libelle) {
  ImprimerFormePro(c, Forme::ProB, rencontre, mode, cote, y0, libelle);
}

void TcompoJoueurs::ImprimerCompoFranceRegions(C& c, const std::string&, const std::string& rencontre,
                                               int mode, int, int cote, double y0, int,
                                               const std::string& libelle) {
  ImprimerFormePro(c, Forme::Regions, rencontre, mode, cote, y0, libelle);
}

// ---- dispatch and page set-up

std::optional<CodeCompo> CodeFicheComposition(int g) {
  // de and a are both included. A non-zero code replaces the sheet's own: 6503 gives code 305 with
  // 3 players, while 72 keeps 72 with 2.
  struct Ligne {
    int de, a, code, joueurs;
  };
  // code 0: the sheet's own code
  static const Ligne table[] = {
      {72, 72, 0, 2},     {184, 184, 0, 2},   {203, 203, 0, 2},      {205, 205, 0, 2},
      {207, 207, 0, 2},   {67, 67, 0, 3},     {204, 204, 0, 3},      {206, 206, 0, 3},
      {300, 309, 0, 3},   {403, 403, 0, 3},   {3010, 3010, 0, 3},    {3012, 3012, 0, 3},
      {5001, 5001, 0, 3}, {6500, 6502, 0, 3}, {6503, 6504, 305, 3},  {8003, 8003, 309, 3},
      {84, 84, 0, 4},     {405, 409, 0, 4},   {419, 419, 0, 4},      {449, 449, 0, 4},
      {2234, 2234, 0, 4}, {3013, 3013, 0, 4}, {3072, 3072, 0, 4},    {4010, 4011, 0, 4},
      {4013, 4020, 0, 4}, {6408, 6408, 0, 4}, {3014, 3014, 3013, 4}, {3011, 3011, 0, 5},
      {41, 41, 0, 6},     {615, 615, 0, 6},   {6020, 6021, 0, 6},    {59, 59, 0, 10},
  };
  // Tested before the table, so a three-block sheet gets this answer even if its code is also
  // listed there.
  if (Traits(g).recto == DispositionRecto::TroisBlocs) return CodeCompo{g, 3, true};
  for (const Ligne& l : table)
    if (g >= l.de && g <= l.a) return CodeCompo{l.code ? l.code : g, l.joueurs, false};
  // No value means that the sheet code has no composition form, which the caller has to handle.
  return std::nullopt;
}

// Number under which NombreExemplaires looks up the copies. 0 stands for a mode without one, such
// as A5, and the caller then leaves doc.copies alone.
int EditionMode(int mode) {
  switch (mode) {
    case COMPO_MEME_FEUILLE:
      return 1;
    case COMPO_SEPARES:
      return 2;
    case COMPO_SANS_NOMS:
      return 3;
    case COMPO_VIERGES:
      return 4;
    default:
      return 0;
  }
}

// Puts the receiving team first. Any receiving letter other than "A", an empty one included,
// counts as X.
std::string LigneEquipes(TDATA& d) {
  const bool xRecoit = d.FeuilleCourante.LETTRECLUBRECEVANT != "A";
  std::string s = LibelleEquipe(d, xRecoit ? 1 : 0) + " / " + LibelleEquipe(d, xRecoit ? 0 : 1);
  s = Retirer(Retirer(s, "Association : "), "Entente : ");
  // With two empty labels only the slash remains after trimming, and an empty string is returned
  // instead.
  return Rogner(s) == "/" ? std::string() : s;
}

// Prints both sides of one sheet. With toutesFeuilles true the caller runs a longer document, so
// this function neither opens nor closes it and does not touch the number of copies.
void EditerFicheComposition(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc, int code, int joueurs,
                            int mode, bool toutesFeuilles) {
  if (!toutesFeuilles) {
    if (const int e = EditionMode(mode)) doc.copies = NombreExemplaires(d, e);
  }
  const std::string rencontre = LigneEquipes(d);
  const std::string& titre = d.FeuilleCourante.TITREGENERAL;
  if (!toutesFeuilles) DebutDocument(doc, Papier::A4, false);
  // Comes after DebutDocument, which asks for A4; in the other order that call would follow and
  // ask for A4 again.
  if (mode == COMPO_A5) {
    doc.DefinirPapier(Papier::A5);
    doc.DefinirOrientation(true);
  }
  // A pointer rather than a reference, because the canvas is fetched again after a new page; bloc
  // captures it by reference and so draws on the current one.
  Canevas* c = &doc.Canevas();
  const FicheComposition fiche = Traits(code).fiche;
  const bool pro = fiche != FicheComposition::Equipes;
  // the PRO B and regions forms give the first block to the receiving team
  const bool xRecoit = (fiche == FicheComposition::ProB || fiche == FicheComposition::Regions) &&
                       d.FeuilleCourante.LETTRECLUBRECEVANT != "A";
  // Only the label is exchanged when X receives. That is enough for the two forms concerned, as
  // they print no player data.
  auto bloc = [&](int cote, double y0) {
    const std::string libelle = LibelleEquipe(d, xRecoit ? 1 - cote : cote);
    switch (fiche) {
      case FicheComposition::Pro:
        compo.ImprimerCompoPro(*c, titre, rencontre, mode, joueurs, cote, y0, code, libelle);
        break;
      case FicheComposition::ProB:
        compo.ImprimerCompoProB(*c, titre, rencontre, mode, joueurs, cote, y0, code, libelle);
        break;
      case FicheComposition::Regions:
        compo.ImprimerCompoFranceRegions(*c, titre, rencontre, mode, joueurs, cote, y0, code, libelle);
        break;
      case FicheComposition::Equipes:
        compo.ImprimerCompoEquipes(*c, titre, rencontre, mode, joueurs, cote, y0, code, libelle);
        // Players come after the frame, whose grey fills would otherwise cover them. cote + 1
        // converts the side to the block number expected there.
        compo.ImprimerJoueursCompo(*c, code, y0, mode, cote + 1);
        compo.ImprimerMentionsCompo(*c, code, y0);
    }
  };
  bloc(0, pro ? 10 : 20);
  if (mode == COMPO_A5) {
    doc.NouvellePage();
    c = &doc.Canevas();
  }
  // On A5 the second side has a page to itself and starts near its top. On A4 it goes below the
  // first: a professional block starting at 10 reaches at most 150, and a general one starting at
  // 20 has its last note at 136.
  bloc(1, mode == COMPO_A5 ? 15 : pro ? 150 : 160);
  if (!toutesFeuilles) FinDocument(doc);
}

// Prints one page per sub-team, both sides on each, for sheets whose games come in blocks. Here
// too, toutesFeuilles leaves opening and closing the document to the caller.
void EditerFichesCompositionSousEquipes(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc, int mode,
                                        bool toutesFeuilles) {
  const int code = d.FeuilleCourante.GENREFEUILLE;
  // At least two pages are printed, even if the sheet's traits give fewer blocks.
  const int pages = std::max(2, Traits(code).blocs);
  const std::string rencontre = LigneEquipes(d);
  if (!toutesFeuilles) {
    DebutDocument(doc, Papier::A4, false);
    doc.copies = 1;
  }
  for (int i = 1; i <= pages; ++i) {
    if (i > 1) doc.NouvellePage();
    Canevas& c = doc.Canevas();
    // Must be set before the calls below: the frame takes its nine games from it and
    // ImprimerJoueursCompoSimple its three players.
    compo.numeroPage = i;
    for (int cote = 0; cote < 2; ++cote) {
      const double y0 = cote == 0 ? 20 : 160;
      // The frame is drawn as a 3-player form with code 309, while letters and notes use the
      // sheet's real code. The 20 mm player rows line up with it as long as 309 has no doubles.
      compo.ImprimerCompoEquipes(c, d.FeuilleCourante.TITREGENERAL, rencontre, mode, 3, cote, y0, 309,
                                 LibelleEquipe(d, cote));
      compo.ImprimerJoueursCompoSimple(c, code, y0, mode, cote + 1);
      compo.ImprimerMentionsCompo(c, code, y0);
    }
  }
  if (!toutesFeuilles) FinDocument(doc);
}

}  // namespace talvo::editions
