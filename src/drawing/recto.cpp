/*
 * Draws the front page of a match sheet on a Canevas, either for print or as a PDF page, from a
 * DonneesRecto snapshot and the drawing state. The public functions at the end build a short-lived
 * Page whose constructor turns the sheet format into coordinates and bounded counts; Dessiner then
 * calls one method per block in painting order. The blocks share the canvas's font, pen and
 * colour, so a method that changes them has to restore them or rely on the next one setting its
 * own. The pdf_ flag selects box margins, font sizes and a few orderings throughout.
 */
#include "drawing/recto.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/catalogue.h"
#include "core/dates.h"
#include "core/requetes.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/images_signatures.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

// ---------------------------------------------------------------- text rules

namespace texte {

// Builds the marks by appending, transfer first and nationality second. A player with a recent
// transfer and a nationality starting with "C" gets "M C.E. ", seven characters, which BlocEquipe
// draws in a smaller font because it is longer than five.
std::string MarquesJoueur(const typeJoueur& j, const std::string& dateRencontre) {
  std::string m;
  if (!j.DATEMUTATION.empty()) {
    // an unreadable date gives no mark
    const std::optional<int> jours = JoursEntreDatesSur(j.DATEMUTATION, dateRencontre.substr(0, 10));
    // Only an upper limit is tested, so a negative number of days also gives the mark; exactly 365
    // days does not.
    if (jours && *jours < 365) m += "M ";
  }
  // French: the nationality begins with "F", the same rule for both sides
  const std::string n = Majuscules(Rogner(j.NATIONALITE));
  // An empty nationality gives no mark, like a French one. The conditional is evaluated before the
  // append, so exactly one of the two texts is added.
  if (!n.empty() && n[0] != 'F') m += n[0] == 'C' ? "C.E. " : "E";
  return m;
}

}  // namespace texte

using namespace texte;

namespace {

const QColor kRouge(255, 0, 0);

// Pads to at least two digits: 7 gives "07", 12 stays "12" and 123 keeps its three digits.
std::string Format00(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// One drawing of the page. It keeps references to the data, canvas and state, not copies, so all
// three must outlive it; the functions below use it as a temporary within one statement.
class Page {
 public:
  // The blank and no-score modes are combined with !pdf here, so the methods can test vierge_ and
  // sansScores_ alone and a PDF still comes out filled.
  Page(const DonneesRecto& s, Canevas& c, const EtatDessin& e, bool pdf, bool mention)
      : s_(s),
        c_(c),
        e_(e),
        pdf_(pdf),
        vierge_(!pdf && e.ImpressionVierge),
        sansScores_(!pdf && e.ImpressionSansScores),
        mention_(mention) {
    const typeFormatFeuille& f = s.format;
    // Every block takes its place from these copies of the format. Some are used by several
    // methods: L3 is the top of the grid and also closes the gap in which Notes writes, so moving
    // it affects both.
    L1 = f.yEntetes, L2 = f.yCompositions, L3 = f.yParties, L4 = f.yBas, L5 = f.largeurCadre;
    L6 = f.largeurParties, L7 = f.xResultat, L8 = f.xGauche, L9 = f.xDroite, L10 = f.hauteurPartie;
    L11 = f.hauteurLigne;
    // Ten is the number of slots per side in the players' array, which BlocEquipe indexes with
    // cote * 10 + n - 1; a larger count would run from the first team into the second.
    NJ = std::clamp(f.nbJoueurs, 0, 10);
    // Bounded by the games really supplied as well as by 50, because Grille indexes s_.parties
    // with every n up to NP.
    NP = std::clamp(f.nbParties, 0, std::min<int>(50, static_cast<int>(s.parties.size())));
    const int mg = s.feuille.MANCHESGAGNANTES;
    // The most sets a game can last: 3 winning sets give 2 * 3 - 1 = 5 columns, and 4 give 7, the
    // size of the table of set scores in Grille.
    NS = (mg >= 1 && mg <= 4) ? 2 * mg - 1 : 0;  // other values: no set columns
    // The set columns share a width of 65: five columns are 13 wide each. With no columns the full
    // width is kept, which avoids dividing by zero.
    SW = NS > 0 ? 65.0 / NS : 65.0;
    code_ = s.feuille.GENREFEUILLE;
  }

  void Dessiner();

 private:
  // ---- drawing helpers
  void Police(double taille, bool gras) {
    c_.DefinirTaille(taille);
    c_.DefinirGras(gras);
  }
  void Plein(int largeur = 1) {
    c_.DefinirStylePlume(StylePlume::Plein);
    c_.DefinirLargeurPlume(largeur);
  }
  // Text is drawn with the pen off; methods switch to Plein for frames and lines and come back
  // here before writing.
  void Vide() { c_.DefinirStylePlume(StylePlume::Vide); }
  void Cadre(double x1, double y1, double x2, double y2) {
    if (pdf_)
      DessinerRectanglePDF(c_, x1, y1, x2, y2);
    else
      DessinerRectangle(c_, x1, y1, x2, y2);
  }
  // A text in the cell (y1 to y2): 1 mm above and below on the print canvas, the cell on the PDF.
  void Cellule(const std::string& t, double x1, double y1, double x2, double y2, int h, int v = 1,
               bool ellipse = false) {
    if (pdf_)
      Boite(t, x1, y1, x2, y2, h, v, ellipse);
    else
      Boite(t, x1, y1 - 1, x2, y2 + 1, h, v, ellipse);
  }
  // A text in exactly that box.
  void Boite(const std::string& t, double x1, double y1, double x2, double y2, int h, int v = 1,
             bool ellipse = false) {
    // Empty texts stop here, so callers can pass blank fields or clear a text to leave its cell
    // empty.
    if (t.empty()) return;
    unsigned f = FormatAlignement(h, v);
    // On the PDF a text is always clipped to its box. On the print canvas it is clipped only when
    // an ellipsis is asked for, and words wrap only once retour_ is set.
    if (pdf_)
      c_.TexteCadre(t, x1, y1, x2, y2, f | TX_DECOUPE | (ellipse ? unsigned(TX_ELLIPSE) : 0u), 0);
    else
      c_.TexteCadre(
          t, x1, y1, x2, y2,
          f | (retour_ ? unsigned(TX_COUPURE_MOTS) : 0u) | (ellipse ? unsigned(TX_DECOUPE | TX_ELLIPSE) : 0u),
          1);
  }
  void Cadre(const std::string& t, double x1, double y1, double x2, double y2, int h, bool ellipse) {
    // clipped on the print canvas, cut with an ellipsis where asked on the PDF
    if (pdf_)
      Cellule(t, x1, y1, x2, y2, h, 1, ellipse);
    else if (!t.empty())
      EcrireDansCadre(c_, t, h, x1, y1 - 1, x2, y2 + 1, 1);
  }
  void Signature(int code, double x, double y) {
    const QImage& img = s_.signatures[static_cast<size_t>(code)];
    // A missing signature is normal and simply leaves its place empty; the size test also keeps
    // zero dimensions out of the scaling below.
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return;
    const std::string nom = "signature" + std::to_string(code);
    if (pdf_) {
      const QSizeF t = CadreSignaturePDF(img.width(), img.height(), 1);
      c_.Image(img, x, y, x + t.width(), y + t.height(), nom);
    } else {
      // 25 * 4 / 5 is 20 in integer arithmetic, so the image is fitted to 20 by 25. The single
      // factor k is applied to both sides, which keeps the proportions.
      const double k = RapportAjustement(25 * 4 / 5, 25, img.height(), img.width());
      c_.Image(img, x, y, x + img.width() * k, y + img.height() * k, nom);
    }
  }

  void Entete();
  void Tampons();
  void Signatures();
  void BlocJA();
  void BlocRencontre();
  void BlocEquipe(int cote);
  void Grille();
  void LigneBas();
  void Notes();
  void PiedDePage();

  // Tells whether game n, counted from 1, comes after the score was already decided and has a
  // state to be shown in red. With SCOREACQUIS 1 and PARTIESCOREACQUIS 12, game 13 is red when
  // PARTIEJOUEE is 1 or 3 to 7, but not when it is 0 or 2; game 12 is never red.
  bool Rouge(int n) const {
    const typeScore& sc = s_.scores[static_cast<size_t>(n - 1)];
    const int pj = sc.PARTIEJOUEE;
    return s_.feuille.SCOREACQUIS >= 1 && n > s_.feuille.PARTIESCOREACQUIS &&
           (pj == 1 || (pj >= 3 && pj <= 7));
  }
  // Top edge of grid row r, counted from 0. Rows 0 and 1 hold the headings, game n lies between
  // Ligne(n + 1) and Ligne(n + 2), and the totals follow. With 14 games, the last runs from row
  // edge 15 to 16 and the totals from 16 to 17.
  double Ligne(int r) const { return L3 + r * L10; }

  const DonneesRecto& s_;
  Canevas& c_;
  const EtatDessin& e_;
  bool pdf_, vierge_, sansScores_, mention_;
  bool retour_ = false;  // word wrap of the print text boxes
  double L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11, SW;
  int NJ, NP, NS, code_;
};

// Paints the page from back to front: what is drawn later covers what came before. Stamps,
// padlock, logo and signatures therefore come ahead of the blocks, whose lines and texts must stay
// readable over them.
void Page::Dessiner() {
  c_.DefinirNomPolice(e_.PoliceFeuille);
  c_.DefinirCouleurTexte(Qt::black);
  c_.DefinirBrosse(StyleBrosse::Vide);
  Plein(1);
  Vide();
  if (pdf_) {
    Entete();
    // The padlock is a 26 by 26 square over the columns of the phase and day cells. LigneBas draws
    // those cells later, so their frame and values lie on top of the image.
    if (s_.feuille.VERROU == 1) c_.Image(e_.Cadenas, L8 + L6 - 26, L4 - 5, L8 + L6, L4 + 21, "Cadenas");
    const bool zuno = s_.feuille.IDrencontre >= 2;
    c_.Image(zuno ? e_.logoVORKzuno : e_.logoVORK, 12, 2, 34, 15, zuno ? "logoVORKzuno" : "logoVORK");
    Signatures();
    Tampons();
  } else {
    if (s_.feuille.VERROU == 1) c_.Image(e_.Cadenas, L8 + L6 - 26, L4 - 5, L8 + L6, L4 + 21, "Cadenas");
    Tampons();
    Entete();
    const bool zuno = s_.feuille.IDrencontre >= 2;
    c_.Image(zuno ? e_.logoVORKzuno : e_.logoVORK, 12, 2, 34, 15, zuno ? "logoVORKzuno" : "logoVORK");
    // A blank sheet is meant to be signed by hand, so stored signatures are left out.
    if (!vierge_) Signatures();
  }
  BlocJA();
  BlocRencontre();
  BlocEquipe(0);
  BlocEquipe(1);
  Grille();
  LigneBas();
  if (pdf_) {
    Notes();
    PiedDePage();
  } else {
    PiedDePage();
    Notes();
  }
  // The modification note sits at the bottom right. On the PDF its box stops at 200, where the
  // version line of PiedDePage begins.
  if (!s_.feuille.DATELIVE.empty()) {
    const std::string t = cp("modifié par ") + s_.feuille.DATELIVE;
    if (pdf_) {
      Police(8, false);
      Boite(t, 200, 197, 277, 200, 2);
    } else {
      Police(8, true);
      Boite(t, 200, 197, 277, 204, 2);
    }
  }
}

void Page::Entete() {
  c_.DefinirCouleurTexte(Qt::black);
  const std::string federation = kTitreFederation;
  if (pdf_) {
    Police(13, true);
    Boite(federation, 10, 2, 280, 8, 2);
    Police(12, true);
    Boite(s_.feuille.TITREGENERAL, 10, 6, 280, 12, 2);
  } else {
    Police(13, true);
    c_.TexteCentre(federation, 148, 3);
    Police(12, true);
    // TexteCentre is called directly here, without the empty-text test that Boite makes for the
    // PDF branch, hence the check.
    if (!s_.feuille.TITREGENERAL.empty()) c_.TexteCentre(s_.feuille.TITREGENERAL, 148, 8);
  }
}

// Writes large slanted words in a pale colour behind the page when a team has forfeited or is
// exempt. Each word is added once, even if both teams have the same state.
void Page::Tampons() {
  const int fa = s_.equipes[0].FORFAIT, fx = s_.equipes[1].FORFAIT;
  std::vector<std::string> mots;
  if (fa == 1 || fx == 1) mots.push_back("FORFAIT");
  if (fa == 2 || fx == 2) mots.push_back("EXEMPT");
  for (const std::string& m : mots) {
    Police(80, true);
    c_.DefinirCouleurTexte(QColor(221, 221, 255));
    c_.TexteTourne(m, 80, 120, 35);
    if (pdf_) Police(10, false);
    c_.DefinirCouleurTexte(Qt::black);
  }
  // Leaves a small bold font whether or not a stamp was drawn, so the 80 point size does not carry
  // over.
  Police(8, true);
}

// Places the images by code: 1 in the referee's cell, 2 under the captain of team A and 3 under
// the captain of team X. The positions follow the cells LigneBas draws afterwards and must move
// with them.
void Page::Signatures() {
  if (pdf_) Signature(1, L8 + L7 + 46, L4 + 5);
  Signature(2, L8 + 52, L4 + 5);
  Signature(3, L8 + 92, L4 + 5);
  if (!pdf_) Signature(1, L8 + L7 + 46, L4 + 5);
}

void Page::BlocJA() {
  const double R = L11;
  Plein(1);
  Cadre(L8, L1, L8 + L5, L1 + 4 * R);
  for (int k = 1; k <= 3; ++k) c_.Ligne(L8, L1 + k * R, L8 + L5, L1 + k * R);
  // Only the fourth row is split, to hold the licence number on the left and the club on the
  // right.
  c_.Ligne(L8 + 45, L1 + 3 * R, L8 + 45, L1 + 4 * R);
  Vide();
  Police(8, true);
  // Top edge of row k, counted from 1; y(k + 1) is its bottom, so y(5) is the bottom of the frame.
  auto y = [&](int k) { return L1 + (k - 1) * R; };
  Cellule(cp("Nom, Prénom, Adresse mail, Licence et Club du Juge-Arbitre :"), L8, y(1), L8 + L5, y(2), 2);
  Cellule(cp("Nom et Prénom :"), L8 + 1, y(2), L8 + L5, y(3), 0);
  Cellule(cp("Adresse mail  :"), L8 + 1, y(3), L8 + L5, y(4), 0);
  Cellule(cp("N° Licence    :"), L8 + 1, y(4), L8 + L5, y(5), 0);
  Cellule(cp("Club :"), L8 + 46, y(4), L8 + L5, y(5), 0);
  // The labels are already drawn; a blank sheet keeps them and leaves the values to be filled in
  // by hand.
  if (vierge_) return;
  const typeFeuille& f = s_.feuille;
  Cellule(NomPersonneAffiche(f.NOMJA) + "   " + PrenomAffiche(f.PRENOMJA), L8 + 28, y(2), L8 + L5, y(3), 0);
  Cellule(f.EMAILJA, L8 + 28, y(3), L8 + L5, y(4), 0);
  Cellule(f.NUMEROLICENCEJA, L8 + 28, y(4), L8 + L5, y(5), 0);
  Cellule(f.NOMCLUBJA, L8 + 60, y(4), L8 + L5, y(5), 0);
}

// Draws the match details in four rows of two cells. The blank form prints a label in each cell,
// while the filled form prints mostly bare values, which is why the two are written separately.
void Page::BlocRencontre() {
  const double R = L11, M = L9 + L5 / 2, D = L9 + L5;
  Plein(1);
  Cadre(L9, L1, D, L1 + 4 * R);
  for (int k = 1; k <= 3; ++k) c_.Ligne(L9, L1 + k * R, D, L1 + k * R);
  c_.Ligne(M, L1, M, L1 + 4 * R);
  Vide();
  Police(8, true);
  auto y = [&](int k) { return L1 + (k - 1) * R; };
  const typeFeuille& f = s_.feuille;
  if (vierge_) {
    Cellule("Lieu : ", L9 + 1, y(1), M, y(2), 0);
    Cellule("Organisme : ", M, y(1), D - 1, y(2), 0);
    Cellule("Date : ", L9 + 1, y(2), M, y(3), 0);
    Cellule("Heure : ", M, y(2), D, y(3), 0);
    Cellule("Niveau :", L9 + 1, y(3), M, y(4), 0);
    Cellule("Genre : ", M, y(3), D, y(4), 0);
    Cellule("Division : ", L9 + 1, y(4), M, y(5), 0);
    Cellule("Poule : ", M, y(4), D - 1, y(5), 0);
    return;
  }
  const double d = pdf_ ? 1 : 0.5;
  // a long venue is drawn smaller, and what still does not fit is cut at its cell
  const int largeurLieu = static_cast<int>(M - L9 - 2);
  if (pdf_)
    AjusterPoliceLargeurPDF(c_, largeurLieu, 8, f.LIEURENCONTRE);
  else
    AjusterPoliceLargeur(c_, largeurLieu, 8, f.LIEURENCONTRE);
  Cellule(f.LIEURENCONTRE, L9 + 1, y(1), M, y(2), 2, 1, true);
  // The venue may have reduced the font size; without this reset the following cells would inherit
  // it.
  Police(8, true);
  Cellule(f.ORGANISME + " : " + f.LIGUERENCONTRE, M + d, y(1), D - 1, y(2), 2, 1, true);
  // Keeps the first ten characters, the date part; a shorter or empty value is accepted as it is.
  Cellule(f.DATERENCONTRE.substr(0, 10), L9 + 1, y(2), M, y(3), 2);
  Cellule(f.HEURERENCONTRE, M + d, y(2), D, y(3), 2);
  Cellule(f.NIVEAURENCONTRE, L9 + 1, y(3), M, y(4), 2);
  Cellule(f.GENRERENCONTRE, M + d, y(3), D, y(4), 2);
  Cellule((pdf_ ? "Division : " : "Division  ") + f.DIVISIONRENCONTRE, L9 + 1, y(4), M, y(5), 2);
  Cellule((pdf_ ? "Poule : " : "Poule ") + f.POULERENCONTRE, M + d, y(4), D, y(5), 2);
}

// Draws one team: 0 on the left for A, 1 on the right for X. The frame holds NJ + 2 rows, the
// team, the headings and one row per player; with 6 players and rows of 5 it is 40 high.
void Page::BlocEquipe(int cote) {
  const double X0 = cote == 0 ? L8 : L9, R = L11, B = L2 + (NJ + 2) * R, D = X0 + L5;
  Plein(4);
  Cadre(X0, L2, D, B);
  Plein(1);
  for (int k = 1; k <= NJ + 1; ++k) c_.Ligne(X0, L2 + k * R, D, L2 + k * R);
  c_.Ligne(X0 + 24, L2, X0 + 24, B);
  for (double dx : {13.0, pdf_ ? 26.0 : 28.0, 49.0}) c_.Ligne(D - dx, L2 + R, D - dx, B);
  Vide();
  const size_t sc = static_cast<size_t>(cote);
  // team row
  Police(8, true);
  if (vierge_) {
    Cellule(cp("N°"), X0 + 1, L2, X0 + 38, L2 + R, 0);
    Cellule("Association", X0 + 25, L2, D - 1, L2 + R, 0);
  } else {
    const double fin = pdf_ ? X0 + 24 : (cote == 0 ? X0 + 34 : X0 + 25);
    // A slash means that the team has more than one club number; the prepared joint text is then
    // drawn smaller to fit the same cell.
    if (s_.numeros[sc].find('/') != std::string::npos) {
      Police(6, true);
      Cellule(s_.numerosEntente[sc], X0 + 1, L2, fin, L2 + R, 0);
    } else {
      Cellule(s_.numeros[sc], X0 + 1, L2, fin, L2 + R, 0);
    }
    Police(8, true);
    Cellule(s_.libelle[sc], X0 + 25, L2, D - 1, L2 + R, 0, 1, true);
  }
  // headings
  const double y2 = L2 + R, y3 = L2 + 2 * R;
  Police(8, true);
  Cellule(cp("N° Licence"), pdf_ ? X0 + 1 : X0, y2, X0 + 24, y3, pdf_ ? 0 : 2);
  Cellule("NOM - PRENOM", X0 + 25, y2, D - 50, y3, 0);
  Cellule("Points", D - 49, y2, D - 26, y3, 2);
  // This choice must stay the same as the one for the last column of the player rows, or the
  // heading would not describe the values under it.
  Cellule(Traits(code_).dateNaissance ? "Naiss." : "Cartons", D - 13, y2, D, y3, 2);
  Police(5, false);
  if (pdf_) {
    const double a = cote == 0 ? D - 26 : D - 25, b = cote == 0 ? D - 13 : D - 14;
    Boite("Etranger", a, y2, b, y3, 2, 0);
    Boite(cp("Muté"), a, y2, b, y3, 2, 2);
  } else {
    Boite(cp("Muté"), D - 25, y2 - 1, D - 14, y3, 2, 0);
    Boite("Etranger", D - 25, y2, D - 14, y3 + 1, 2, 2);
  }
  // players
  Police(8, true);
  for (int n = 1; n <= NJ; ++n) {
    const double ya = L2 + (n + 1) * R, yb = L2 + (n + 2) * R;
    // The first side uses slots 0 to 9 and the second 10 to 19: the third player of team X is 1 *
    // 10 + 3 - 1 = 12.
    const typeJoueur& P = s_.joueurs[static_cast<size_t>(cote * 10 + n - 1)];
    const std::string& lettre = s_.lettreJoueur[sc][static_cast<size_t>(n - 1)];
    if (vierge_) {
      Cellule(lettre, X0 + 25, ya, D - 27, yb, 0);
      continue;
    }
    Cellule(P.NUMEROLICENCE, X0 + 1, ya, X0 + 24, yb, pdf_ ? 0 : 2);
    std::string nom = lettre + "   " + NomPersonneAffiche(P.NOM) + "  " + PrenomAffiche(P.PRENOM);
    // The placeholder for an absent player is recognised from the joined name and first name, and
    // replaced by a uniform text after the letter.
    if (EstAbsent(Majuscules(P.NOM) + CapitaliserMots(P.PRENOM))) nom = lettre + "   Absent";
    // The second team goes through the text version of Cadre, which on the print canvas writes
    // with EcrireDansCadre; on the PDF both branches end in Cellule.
    if (cote == 1)
      Cadre(nom, X0 + 25, ya, D - 50, yb, 0, true);
    else
      Cellule(nom, X0 + 25, ya, D - 50, yb, 0, 1, true);
    const std::string points = TextePointsJoueur(P.POINTSCLASSEMENTS, P.ECHELON, P.PLACE);
    if (cote == 1)
      Cadre(points, D - 49, ya, D - 26, yb, 2, false);
    else
      Cellule(points, D - 49, ya, D - 26, yb, 2);
    const std::string dernier = Traits(code_).dateNaissance ? ::TexteApresDernier("/", P.NAISSANCE)
                                                            : s_.carton[sc][static_cast<size_t>(n - 1)];
    Cellule(dernier, D - 12, ya, D - 1, yb, 2);
    const std::string marques = MarquesJoueur(P, s_.feuille.DATERENCONTRE);
    if (!marques.empty()) {
      // "C.E. " has five characters and stays at 8 points; only a transfer combined with it, seven
      // characters, drops to 6. The size is restored for the next row.
      Police(marques.size() > 5 ? 6 : 8, true);
      const double a = pdf_ ? D - 25 : D - 26, b = pdf_ ? D - 14 : (cote == 0 ? D - 14 : D - 13);
      Cellule(marques, a, ya, b, yb, 2);
      Police(8, true);
    }
  }
}

// Draws the frame and headings, then the letters and names of each game, then the results in a
// separate pass that blank and no-score prints skip. The scores block is 65 wide on the left and
// the two points columns are 13 wide each on the right.
void Page::Grille() {
  const double G = L8, D = L8 + L6, bas = Ligne(NP + 3);
  Plein(4);
  Cadre(G, L3, D, bas);
  Plein(1);
  // NS columns need NS - 1 separators; with no set columns the loop does not run and the block
  // stays undivided.
  for (int k = 1; k <= NS - 1; ++k) c_.Ligne(G + k * SW, Ligne(1), G + k * SW, Ligne(NP + 2));
  c_.Ligne(G + 65, L3, G + 65, Ligne(NP + 2));
  c_.Ligne(G, Ligne(1), G + 65, Ligne(1));
  for (int r = 2; r <= NP + 2; ++r) c_.Ligne(G, Ligne(r), D, Ligne(r));
  c_.Ligne(D - 26, L3, D - 26, bas);
  c_.Ligne(D - 13, Ligne(1), D - 13, bas);
  c_.Ligne(D - 26, Ligne(1), D, Ligne(1));
  Vide();
  // headings
  Police(8, true);
  Cellule("SCORES", G, Ligne(0), G + 65, Ligne(1), 2);
  Police(pdf_ ? 6 : 8, true);
  for (int k = 1; k <= NS; ++k)
    Cellule(std::string(1, static_cast<char>('0' + k)), G + (k - 1) * SW + 1, Ligne(1), G + k * SW - 1,
            Ligne(2), 2);
  Police(10, true);
  Cellule("ORDRE DES PARTIES", G + 66, Ligne(0), D - 27, Ligne(2), 2);
  Police(8, true);
  Cellule("POINTS", D - 25, Ligne(0), D - 1, Ligne(1), 2);
  Police(NJ == 6 ? 5 : 8, true);
  Boite(s_.lettresEquipe[0], D - 25, Ligne(1), D - 14, Ligne(2), 2);
  Boite(s_.lettresEquipe[1], D - 12, Ligne(1), D - 1, Ligne(2), 2);
  Police(8, false);
  for (int n = 1; n <= NP; ++n)
    Cellule(n == 1 ? "contre" : "\"", G + 66, Ligne(n + 1), D - 27, Ligne(n + 2), 2);
  Cellule("TOTAL DES POINTS DE CHAQUE EQUIPE", G + 66, Ligne(NP + 2), D - 27, Ligne(NP + 3), 1);

  // game rows
  for (int n = 1; n <= NP; ++n) {
    const double ya = Ligne(n + 1), yb = Ligne(n + 2);
    const typeScore& S = s_.scores[static_cast<size_t>(n - 1)];
    const PartieRecto& pr = s_.parties[static_cast<size_t>(n - 1)];
    const typePartie& p = pr.partie;
    c_.DefinirCouleurTexte(Qt::black);
    Police(5, false);
    // The game number is written outside the frame, to the left of the grid, and in black even
    // when the rest of the row is red.
    Cellule(std::to_string(n), G - 5, ya, pdf_ ? G - 1 : G - 0.5, yb, 1);
    const QColor couleur = Rouge(n) ? kRouge : QColor(Qt::black);
    c_.DefinirCouleurTexte(couleur);
    Police(8, true);
    // A substitute's letter replaces the original one as soon as a substitute is recorded, for
    // each side separately.
    Cellule(p.IDREMPLACANTA >= 1 ? p.LETTREREMPLACANTA : p.LETTREA, pdf_ ? G + 66 : G + 70, ya, G + 145, yb,
            0);
    Cellule(p.IDREMPLACANTX >= 1 ? p.LETTREREMPLACANTX : p.LETTREX, pdf_ ? G + 165 : G + 170, ya, D - 27, yb,
            0);
    if (vierge_) continue;
    const int pj = S.PARTIEJOUEE;
    for (int cote = 0; cote < 2; ++cote) {
      const std::string prefixe = MarqueEtatPartie(cote, pj);
      const typeJoueur& j = cote == 0 ? pr.joueurA : pr.joueurX;
      const typeJoueur& partenaire = cote == 0 ? pr.partenaireA : pr.partenaireX;
      std::string part1, part2, t;
      // On sheets with this trait, one given double takes its names from fields prepared on the
      // sheet data instead of from the players of the game.
      if (Traits(code_).duos && n == s_.format.partieDouble3) {
        part1 = cote == 0 ? s_.nom5Recevant : s_.nom5Visiteur;
        part2 = cote == 0 ? s_.nom6Recevant : s_.nom6Visiteur;
        t = (pdf_ ? "" : prefixe) + part1 + " / " + part2;
      } else if (p.GENRE != "S") {
        part1 = NomPersonneAffiche(j.NOM) + " " + PrenomAffiche(j.PRENOM);
        part2 = NomPersonneAffiche(partenaire.NOM) + " " + PrenomAffiche(partenaire.PRENOM);
        // An absent partner is blanked but the slash remains, so the cell still shows that the
        // game is a double.
        if (EstAbsent(part1)) part1.clear();
        if (EstAbsent(part2)) part2.clear();
        t = prefixe + part1 + " / " + part2;
      } else {
        part1 = EstAbsent(j.NOM) ? prefixe : prefixe + NomPersonneAffiche(j.NOM);
        part2 = PrenomAffiche(j.PRENOM);
        t = part1 + " " + part2;
      }
      // The winner's name is in bold. Equal points, including -1 on both sides when there is no
      // result, leave both names in normal weight.
      const bool gagne = cote == 0 ? S.POINTSA > S.POINTSX : S.POINTSX > S.POINTSA;
      c_.DefinirGras(gagne);
      if (pdf_) {
        c_.DefinirTaille(8);
      } else {
        // On the print canvas the font is reduced until the longer of the two parts fits a width
        // of 70; the PDF keeps 8 points and relies on the ellipsis.
        AjusterPoliceLargeur(c_, 70, 8, part1.size() > part2.size() ? part1 : part2);
      }
      if (cote == 0)
        Cellule(t, G + 80, ya, G + 145, yb, 0, 1, true);
      else
        Cellule(t, G + 180, ya, D - 27, yb, 0, 1, true);
    }
  }
  c_.DefinirCouleurTexte(Qt::black);

  // scores
  if (!vierge_ && !sansScores_) {
    for (int n = 1; n <= NP; ++n) {
      const double ya = Ligne(n + 1), yb = Ligne(n + 2);
      const typeScore& S = s_.scores[static_cast<size_t>(n - 1)];
      const bool rouge = Rouge(n);
      const int pj = S.PARTIEJOUEE;
      Police(8, true);
      c_.DefinirCouleurTexte(rouge ? kRouge : QColor(Qt::black));
      // Seven entries are enough because NS is never above 7; allowing more winning sets in the
      // constructor would require extending this table.
      const std::string* sets[7] = {&S.SCORE0, &S.SCORE1, &S.SCORE2, &S.SCORE3,
                                    &S.SCORE4, &S.SCORE5, &S.SCORE6};
      for (int k = 1; k <= NS; ++k) {
        std::string t = *sets[k - 1];
        // "-1" stands for a set without a score; a diagonal stroke closes its cell so that nothing
        // is printed there.
        if (t == "-1") {
          Plein(1);
          c_.Ligne(G + (k - 1) * SW, yb, G + k * SW, ya);
          Vide();
          continue;
        }
        // These states keep their set cells empty: the text is cleared and Boite then draws
        // nothing.
        if (pj == 2 ||
            (s_.feuille.SCOREACQUIS >= 1 && n > s_.feuille.PARTIESCOREACQUIS && (pj == 3 || pj == 4)))
          t.clear();
        Cellule(t, G + (k - 1) * SW + 1, ya, G + k * SW - 1, yb, 2);
      }
      std::string pa = std::to_string(S.POINTSA), px = std::to_string(S.POINTSX);
      // Both values must be -1 for the game to count as having no result, shown by a stroke in
      // each points cell. Otherwise the points are written, or crossed out in red if Rouge holds.
      if (pa != "-1" || px != "-1") {
        if (!rouge) {
          // State 2 shows 0 on both sides whatever points are stored.
          if (pj == 2) pa = px = "0";
          Cellule(pa, D - 25, ya, D - 14, yb, 2);
          Cellule(px, D - 12, ya, D - 1, yb, 2);
        } else {
          Plein(1);
          c_.DefinirCouleurPlume(kRouge);
          c_.Ligne(D - 26, ya, D - 13, yb);
          c_.Ligne(D - 26, yb, D - 13, ya);
          c_.Ligne(D - 13, ya, D, yb);
          c_.Ligne(D - 13, yb, D, ya);
          // The pen colour outlasts this row, so it must go back to black or all later lines and
          // frames would be red.
          c_.DefinirCouleurPlume(Qt::black);
          Vide();
        }
      } else {
        Plein(1);
        c_.Ligne(D - 26, yb, D - 13, ya);
        c_.Ligne(D - 13, yb, D, ya);
        Vide();
      }
    }
    c_.DefinirCouleurTexte(Qt::black);
    Police(8, true);
    Cellule(Format00(s_.equipes[0].TOTALPOINTS), D - 25, Ligne(NP + 2), D - 14, Ligne(NP + 3), 2);
    Cellule(Format00(s_.equipes[1].TOTALPOINTS), D - 12, Ligne(NP + 2), D - 1, Ligne(NP + 3), 2);
  }
  c_.DefinirCouleurTexte(Qt::black);
}

// Draws the bottom row from left to right: check boxes, captains, result, referee's signature,
// then phase and day.
void Page::LigneBas() {
  c_.DefinirCouleurTexte(Qt::black);
  const double D = L8 + L6;
  // check boxes
  Plein(1);
  Cadre(L8, L4, L8 + 13, L4 + 16);
  for (int k = 1; k <= 3; ++k) c_.Ligne(L8, L4 + 4 * k, L8 + 13, L4 + 4 * k);
  Vide();
  Police(8, false);
  const char* etiquettes[4] = {"Réserves", "Réclamations", "Cartons", "Rapport JA"};
  // Matched with the labels above by position, so the two lists must keep the same order.
  const bool coches[4] = {s_.reserves, s_.reclamations, s_.cartons, s_.rapportJA};
  for (int i = 0; i < 4; ++i) {
    Cellule(cp(etiquettes[i]), L8 + 14, L4 + 4 * i, L8 + 38, L4 + 4 * i + 4, 0);
    if (!vierge_ && coches[i]) Cellule("X", L8, L4 + 4 * i, L8 + 13, L4 + 4 * i + 4, 2);
  }
  // captains and result
  Plein(pdf_ ? 4 : 3);
  if (pdf_) c_.DefinirBrosse(StyleBrosse::Vide);
  // The frame and its dividers use fixed positions 48, 88 and 128, while the labels inside are
  // placed from L8; 48 equals L8 + 40 when L8 is 8.
  Cadre(48, L4, L7 + 48, L4 + 16);
  c_.Ligne(88, L4, 88, L4 + 16);
  c_.Ligne(128, L4, 128, L4 + 16);
  if (vierge_) {
    c_.Ligne(L7 + 35, L4, L7 + 35, L4 + 16);
  } else {
    // The dividers make three columns of 10 for points, sets and detailed points; a blank sheet
    // has a single divider instead.
    for (double x : {L7 + 18, L7 + 28, L7 + 38}) c_.Ligne(x, L4, x, L4 + 16);
  }
  c_.Ligne(128, L4 + 8, L7 + 48, L4 + 8);
  Vide();
  Police(8, true);
  Cellule(cp("Capitaine équipe A"), L8 + 40, L4, L8 + 78, L4 + 4, 0);
  Cellule(cp("Capitaine équipe X"), L8 + 80, L4, L8 + 118, L4 + 4, 0);
  Police(pdf_ ? 6 : 8, false);
  Cellule("Signature", L8 + 40, L4 + 12, L8 + 78, L4 + 16, 0);
  Cellule("Signature", L8 + 80, L4 + 12, L8 + 118, L4 + 16, 0);
  Police(pdf_ ? 8 : 7, true);
  Cellule("Signature du Juge Arbitre", L8 + L7 + 40, L4, D - 14, L4 + 4, 0);
  if (vierge_) {
    Police(7, true);
    Boite("Association", 128, L4 - 1, L7 + 18, L4 + 9, 0, 0);
    Boite("Association", 128, L4 + 7, L7 + 18, L4 + 17, 0, 0);
  } else {
    Police(pdf_ ? 6 : 8, false);
    for (int cote = 0; cote < 2; ++cote) {
      const typeEquipe& eq = s_.equipes[static_cast<size_t>(cote)];
      const double x = cote == 0 ? L8 + 40 : L8 + 80, x2 = cote == 0 ? L8 + 78 : L8 + 118;
      Cadre(NomPersonneAffiche(eq.NOMCAPITAINE) + " " + PrenomAffiche(eq.PRENOMCAPITAINE), x, L4 + 4, x2,
            L4 + 8, 0, true);
      Cellule(eq.NUMEROLICENCECAPITAINE, x, L4 + 8, (cote == 0 && !pdf_) ? L8 + 77 : x2, L4 + 12, 0, 1, true);
    }
    const bool aEnHaut = s_.feuille.LETTRECLUBRECEVANT == "A";
    // the receiving row on top; the texts drawn column by column (names, games, sets, points), so
    // that a PDF reader gives the results block back in that order, just before "Phase"
    auto cote = [&](int rang) { return static_cast<size_t>((rang == 0) == aEnHaut ? 0 : 1); };
    auto haut = [&](int rang) { return L4 + 8 * rang; };
    Police(8, true);
    for (int rang = 0; rang < 2; ++rang)
      Cellule(s_.libelle[cote(rang)], pdf_ && aEnHaut ? 129 : 128, haut(rang), L7 + 18, haut(rang) + 8, 0, 1,
              true);
    if (!sansScores_) {
      Police(pdf_ ? 8 : 10, true);
      for (int rang = 0; rang < 2; ++rang)
        Cellule(Format00(s_.equipes[cote(rang)].TOTALPOINTS), L7 + 18, haut(rang), L7 + 28, haut(rang) + 8,
                2);
      Police(pdf_ ? 6 : 8, false);
      for (int rang = 0; rang < 2; ++rang)
        Cellule(std::to_string(s_.equipes[cote(rang)].SETS), L7 + 28, haut(rang), L7 + 38, haut(rang) + 8, 2);
      for (int rang = 0; rang < 2; ++rang)
        Cellule(std::to_string(s_.equipes[cote(rang)].DETAILPOINTS), L7 + 38, haut(rang), L7 + 48,
                haut(rang) + 8, 2);
    }
    // Never reset, so the boxes drawn after this point, among them the long texts of Notes, wrap
    // on the print canvas. It stays false on a blank sheet and has no effect on the PDF.
    retour_ = true;
  }
  // phase and day
  Plein(pdf_ ? 4 : 3);
  Cadre(D - 26, L4, D, L4 + 16);
  c_.Ligne(D - 13, L4, D - 13, L4 + 16);
  Vide();
  const typeFeuille& f = s_.feuille;
  Police(6, true);
  Cellule("Phase", D - 12, L4, D - 1, L4 + 4, 2);
  Cellule(f.RGjourTour != 0 ? "Tour" : cp("Journée"), D - 25, L4, D - 14, L4 + 4, 2);
  if (!vierge_) {
    // A numeric value gets the number sign and the larger font: "2" becomes "N° 2". Any other text
    // is written as it is, in 6 points, to fit the narrow cell.
    auto valeur = [&](const std::string& v, double x1, double x2) {
      if (EstNumerique(v)) {
        Police(8, true);
        Cellule(cp("N° ") + v, x1, L4 + 4, x2, L4 + 16, 2);
      } else {
        Police(6, true);
        Cellule(v, x1, L4 + 4, x2, L4 + 16, 2);
      }
    };
    valeur(f.PHASE, D - 12, D - 1);
    // The same test picks the heading "Tour" or "Journée" above; the round is an integer, so it
    // needs no numeric check.
    if (f.RGjourTour != 0) {
      Police(8, true);
      Cellule(cp("N° ") + std::to_string(f.tour), D - 25, L4 + 4, D - 14, L4 + 16, 2);
    } else {
      valeur(f.NUMEROJOURNEE, D - 25, D - 14);
    }
  }
}

// Writes the fixed notices in the gaps the blocks leave. B is the bottom of the team blocks, G the
// height from there to the grid, and E the bottom of the grid, the same edge as Ligne(NP + 3).
void Page::Notes() {
  Vide();
  Police(8, false);
  c_.DefinirCouleurTexte(Qt::black);
  const double B = L2 + (NJ + 2) * L11, G = L3 - B, E = L3 + (NP + 3) * L10;
  const std::string lettrage =
      cp("Avant le commencement de la rencontre, l'attribution des lettres ") + s_.lettresEquipe[0] + " et " +
      s_.lettresEquipe[1] + cp(" est faite par tirage au sort.") + "\r" +
      cp("Chaque capitaine présente ensuite son équipe au Juge-Arbitre en désignant ses "
         "joueurs par une des lettres dont il est le bénéficiaire.");
  const std::string doubles =
      cp("* Double : mettre le nom des joueurs du double dans le cas où ceux-ci ne sont pas en AB / XY.");
  const int v = pdf_ ? 0 : 1;
  const TraitsFeuille t = Traits(code_);
  // The PDF carries a notice only if its trait names both outputs; the print canvas carries it for
  // every value except Aucune.
  const auto ecrite = [this](Mention m) { return pdf_ ? m == Mention::EcranEtPDF : m != Mention::Aucune; };
  if (ecrite(t.tirageLettres)) Boite(lettrage, L8, B - 1, L8 + L6, L3 + 1, 2, v);
  // The two notices share the gap: the upper third for the doubles, the lower two thirds for the
  // letters. With a gap of 12 the first ends at B + 5 and the second starts at L3 - 9, each box
  // including 1 of margin.
  if (t.mentionDoubles) {
    Boite(doubles, L8, B - 1, L8 + L6, B + G / 3 + 1, 0, v);
    Boite(lettrage, L8, L3 - 2 * G / 3 - 1, L8 + L6, L3 + 1, 2, v);
  }
  if (ecrite(t.expedition))
    Boite(cp("La feuille de rencontre est expédiée par le club qui reçoit."), L8, E - 1, L8 + L6, L4 + 1, 2);
}

void Page::PiedDePage() {
  c_.DefinirCouleurTexte(Qt::black);
  Vide();
  const std::string adresse =
      "VORK " + cp("–") + " " + e_.AdresseFederation + " " + cp("–") + " " + e_.CodePostalVille;
  if (!pdf_) {
    Police(6, false);
    c_.TexteCentre(adresse, 148, 203);
    c_.TexteCentre("version " + s_.feuille.VERSION, 270, 203);
    return;
  }
  Police(5, false);
  Boite(adresse, 10, 203, 277, 206, 2, 0);
  Boite("feuille construite avec version " + s_.feuille.VERSION, 10, 200, 277, 203, 1, 0);
  // A valid time in the drawing state takes precedence over the clock, so a caller can fix the
  // printed time and obtain the same footer each time.
  const QDateTime t = e_.Maintenant.isValid() ? e_.Maintenant : QDateTime::currentDateTime();
  const std::string quand = " le " + t.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + "  " +
                            t.toString(QStringLiteral("HH:mm:ss")).toStdString();
  Boite((mention_ ? cp("Résultats remontés par TALVO version ") : std::string("logiciel version ")) +
            e_.VersionProgramme + quand,
        10, 203, 277, 206, 1, 0);
}

}  // namespace

// Both mode flags are off: the print canvas takes the blank and no-score settings from the state,
// and its footer does not use the upload wording.
void DessinerFeuilleRecto(const DonneesRecto& s, Canevas& c, const EtatDessin& e) {
  Page(s, c, e, false, false).Dessiner();
}

void DessinerPDFFeuilleRecto(const DonneesRecto& s, Canevas& c, bool MentionRemontee, const EtatDessin& e) {
  Page(s, c, e, true, MentionRemontee).Dessiner();
}

// Reads the sheet into a snapshot and passes it on. The temporary lives until the call returns,
// which is long enough for the reference Page keeps.
void DessinerFeuilleRecto(TDATA& d, Canevas& c, const EtatDessin& e) {
  DessinerFeuilleRecto(LireDonneesRecto(d), c, e);
}

void DessinerPDFFeuilleRecto(TDATA& d, Canevas& c, bool MentionRemontee, const EtatDessin& e) {
  DessinerPDFFeuilleRecto(LireDonneesRecto(d), c, MentionRemontee, e);
}

}  // namespace talvo::dessin
