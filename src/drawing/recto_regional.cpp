/*
 * Draws the front page of a sheet made of stacked sections, each with three players per team and
 * nine games. The sheet is read once when the page object is built; Dessiner then paints stamps,
 * heading, sections and last the team summary, which is written into frames the heading has drawn.
 * SectionsRegionales sets the number and place of the sections, so a sheet with another layout
 * gets heading and summary alone. Text relies on an empty pen, which is why the pen is reset after
 * lines. The two-page PDF adds the back page after this one.
 */
#include "drawing/recto_regional.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/donnees_recto.h"
#include "drawing/images_signatures.h"
#include "drawing/outils_feuilles.h"
#include "drawing/recto.h"
#include "drawing/routines.h"
#include "drawing/verso.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

using outils::Format00;

// Returns the top of each section: three blocks give 50, 130 and 210. A section is 75 mm high,
// which leaves 5 mm between them. Other layouts return an empty list. Section has letter headings
// for three blocks, so the count must not exceed that.
std::vector<double> SectionsRegionales(int code) {
  const TraitsFeuille t = Traits(code);
  std::vector<double> hauts;
  if (t.recto == DispositionRecto::TroisBlocs)
    for (int k = 0; k < t.blocs; ++k) hauts.push_back(50 + 80.0 * k);
  return hauts;
}

namespace {

// The blank and no-score modes are forced off for the PDF in the constructor, so the methods test
// only vierge_ and sansScores_.
class PageRegionale : outils::PageMm {
 public:
  PageRegionale(TDATA& d, Canevas& c, const EtatDessin& e, bool pdf)
      : PageMm(c, pdf),
        d_(d),
        e_(e),
        s_(LireDonneesRecto(d)),
        vierge_(!pdf && e.ImpressionVierge),
        sansScores_(!pdf && e.ImpressionSansScores) {}

  void Dessiner();

 private:
  // h 0 left (1 mm further right on the PDF), 1 right, 2 centre; v 0 top, 1 middle, 2 bottom.
  void Texte(const std::string& t, double x1, double y1, double x2, double y2, int h = 2, int v = 1) {
    if (t.empty()) return;
    if (pdf_) {
      const unsigned f = FormatAlignement(h, v) | (h == 0 ? unsigned(TX_ELLIPSE) : 0u);
      EcrireDansCadrePDF(c_, t, f, h == 0 ? x1 + 1 : x1, y1, x2, y2);
    } else {
      EcrireDansCadre(c_, t, h, x1, y1, x2, y2, v);
    }
  }
  int SectionDe(int l, int s) const { return 9 * (s - 1) + l; }

  void Entete();
  void Section(int s, double t);
  void JoueursEquipe(int cote, int s, double t);
  void BlocEquipes();

  TDATA& d_;
  const EtatDessin& e_;
  const DonneesRecto s_;
  bool vierge_, sansScores_;
};

// Heading and summary are separate steps, and the order counts: signatures are drawn in Entete, so
// the captains' names that BlocEquipes writes later lie over them.
void PageRegionale::Dessiner() {
  c_.DefinirNomPolice(e_.PoliceFeuille);
  c_.DefinirBrosse(StyleBrosse::Vide);
  c_.DefinirCouleurTexte(Qt::black);
  // the stamps lie under everything else
  const int fa = s_.equipes[0].FORFAIT, fx = s_.equipes[1].FORFAIT;
  c_.DefinirStylePlume(StylePlume::Vide);
  for (const char* mot : {"FORFAIT", "EXEMPT"}) {
    const int v = mot[0] == 'F' ? 1 : 2;
    if (fa != v && fx != v) continue;
    Police(80, true);
    c_.DefinirCouleurTexte(QColor(221, 221, 255));
    c_.TexteTourne(mot, 40, 160, 35);
  }
  c_.DefinirCouleurTexte(Qt::black);
  Entete();
  const std::vector<double> sections = SectionsRegionales(s_.feuille.GENREFEUILLE);
  for (size_t i = 0; i < sections.size(); ++i) Section(static_cast<int>(i) + 1, sections[i]);
  BlocEquipes();
}

void PageRegionale::Entete() {
  const typeFeuille& f = s_.feuille;
  const bool zuno = f.IDrencontre >= 2;
  c_.Image(zuno ? e_.logoVORKzuno : e_.logoVORK, 10, 10, 33, 23, zuno ? "logoVORKzuno" : "logoVORK");
  const bool donnees = !vierge_ && !sansScores_;
  // Signatures and padlock are left out in both the blank and the no-score mode. They come before
  // the frames so that the lines stay visible over them.
  if (donnees) {
    const double x[] = {115, 145, 175};
    const int codes[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
      if (pdf_)
        DessinerSignaturePDF(d_, c_, codes[i], x[i], 38, 0.7);
      else
        DessinerSignature(d_, codes[i], x[i], 38, 25, c_);
    }
    if (f.VERROU == 1) c_.Image(e_.Cadenas, 100, 30, 110, 40, "Cadenas");
  }
  c_.DefinirStylePlume(StylePlume::Vide);
  if (!pdf_) {
    Police(6);
    c_.TexteCentre("v" + f.VERSION, 105, 42);
  }
  const std::string federation = kTitreFederation;
  Police(13, true);
  if (pdf_)
    EcrireDansCadrePDF(c_, federation, TX_CENTRE | TX_HAUT, 10, 10, 200, 23);
  else
    c_.TexteCadre(federation, 10, 10, 200, 23, TX_CENTRE | TX_HAUT);
  Police(10, true);
  // Shares its box with the federation title above: that one is aligned to the top, this one to
  // the bottom.
  Texte(f.TITREGENERAL, 10, 10, 200, 23, 2, 2);
  // match block
  Cadre(10, 25, 100, 45, 4);
  for (double y : {30, 35, 40}) Ligne(10, y, 100, y);
  Cadre(110, 25, 200, 45, 4);
  for (double y : {30, 35}) Ligne(110, y, 200, y);
  for (double x : {190, 180}) Ligne(x, 25, x, 35);
  Ligne(170, 25, 170, 45);
  Ligne(140, 35, 140, 45);
  if (vierge_) return;
  Police(6);
  // Without a referee name the line is reduced to its label, so no licence number or club appears
  // on its own.
  const std::string ja = Rogner(f.NOMJA).empty()
                             ? std::string("JA :")
                             : "JA : " + NomPersonneAffiche(f.NOMJA) + "   " + PrenomAffiche(f.PRENOMJA) +
                                   "   Licence " + f.NUMEROLICENCEJA + "   " + f.NOMCLUBJA;
  Texte(ja, 10, 25, 100, 30, 0);
  Texte(cp("Journée ") + f.NUMEROJOURNEE + "  le " + f.DATERENCONTRE.substr(0, 10) + cp("  à ") +
            f.HEURERENCONTRE,
        10, 30, 100, 35, 0);
  Texte("Lieu : " + f.LIEURENCONTRE, 10, 35, 100, 40, 0);
  Texte("Division : " + f.DIVISIONRENCONTRE + "   Poule " + f.POULERENCONTRE, 10, 40, 100, 45, 0);
}

void PageRegionale::BlocEquipes() {
  c_.DefinirStylePlume(StylePlume::Vide);
  // The receiving team is listed first. Any letter other than "A" puts team X first, giving the
  // order 1, 0.
  const int premier = s_.feuille.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  const int ordre[2] = {premier, 1 - premier};
  const bool donnees = !vierge_ && !sansScores_;
  for (int rang = 0; rang < 2; ++rang) {
    const size_t c = static_cast<size_t>(ordre[rang]);
    const typeEquipe& eq = s_.equipes[c];
    const double y1 = 25 + 5.0 * rang, y2 = y1 + 5;
    Police(6);
    if (!vierge_) Texte(s_.libelle[c], 110, y1, 170, y2, 0);
    if (donnees) {
      Police(6, true);
      Texte(Format00(eq.TOTALPOINTS), 170, y1, 180, y2);
      Police(6);
      Texte(Format00(eq.SETS), 180, y1, 190, y2);
      Texte(Format00(eq.DETAILPOINTS), 190, y1, 200, y2);
      Police(4);
      // Aligned to the top of the 10 mm box in a very small font, which keeps the space below for
      // the signature. The place follows the listing order, not the team letter.
      Texte(NomPersonneAffiche(eq.NOMCAPITAINE) + " " + PrenomAffiche(eq.PRENOMCAPITAINE),
            rang == 0 ? 110 : 140, 35, rang == 0 ? 140 : 170, 45, 2, 0);
    }
  }
  Police(4);
  Texte("JA", 170, 35, 200, 45, 2, 0);
}

// Draws the line-up of one team for section s as a heading row and three player rows of 5 mm. X
// uses the same layout as A, moved 100 mm to the right.
void PageRegionale::JoueursEquipe(int cote, int s, double t) {
  const double dx = cote == 0 ? 0 : 100;
  const size_t sc = static_cast<size_t>(cote);
  Cadre(10 + dx, t, 100 + dx, t + 20, 4);
  Ligne(30 + dx, t, 30 + dx, t + 20);
  for (double x : {75, 90}) Ligne(x + dx, t + 5, x + dx, t + 20);
  for (double y : {t + 5, t + 10, t + 15}) Ligne(10 + dx, y, 100 + dx, y);
  c_.DefinirStylePlume(StylePlume::Vide);
  if (!vierge_) {
    // A slash marks a number made of several parts; the text prepared for that case is written
    // smaller to fit the 20 mm cell.
    if (s_.numeros[sc].find('/') != std::string::npos) {
      Police(4);
      Texte(s_.numerosEntente[sc], 10 + dx, t, 30 + dx, t + 5, 0);
    } else {
      Police(6);
      Texte(s_.numeros[sc], 10 + dx, t, 30 + dx, t + 5, 0);
    }
    Police(6, true);
    Texte(s_.libelle[sc], 30 + dx, t, 100 + dx, t + 5, 0);
  }
  for (int j = 1; j <= 3; ++j) {
    const int ligne = 3 * (s - 1) + j;  // 1-based line of the team
    const typeJoueur& p = s_.joueurs[sc * 10 + static_cast<size_t>(ligne - 1)];
    const std::string lettre = LettreJoueur(cote, ligne, 8009);
    const double y1 = t + 5.0 * j, y2 = y1 + 5;
    Police(6);
    if (vierge_) {
      Texte(lettre, 30 + dx, y1, 75 + dx, y2, 0);
      continue;
    }
    const std::string N = NomPersonneAffiche(p.NOM), P = PrenomAffiche(p.PRENOM);
    Texte(p.NUMEROLICENCE, 10 + dx, y1, 30 + dx, y2);
    Texte(EstAbsent(N + P) ? lettre + "   Absent" : lettre + "   " + N + "  " + P, 30 + dx, y1, 75 + dx, y2,
          0);
    Texte(TextePointsJoueur(p.POINTSCLASSEMENTS, p.ECHELON, p.PLACE), 75 + dx, y1, 90 + dx, y2);
    const std::string statut = texte::MarquesJoueur(p, s_.feuille.DATERENCONTRE);
    // More than five characters would not fit the 10 mm column at 6 pt. The size needs no reset
    // here, as each turn of the loop sets it again.
    if (statut.size() > 5) Police(4);
    Texte(statut, 90 + dx, y1, 100 + dx, y2);
  }
}

// Below the 20 mm line-ups come a title row, nine game rows from t + 25 to t + 70 and a total row
// ending at t + 75. The score columns at 180 and 190 are the only ones that continue into the
// total row.
void PageRegionale::Section(int s, double t) {
  Cadre(10, t, 200, t + 75, 4);
  JoueursEquipe(0, s, t);
  JoueursEquipe(1, s, t);
  for (double x : {20, 30, 40, 50, 60, 180, 190}) Ligne(x, t + 20, x, t + 70);
  for (double x : {180, 190}) Ligne(x, t + 70, x, t + 75);
  for (int k = 1; k <= 10; ++k) Ligne(10, t + 20 + 5 * k, 200, t + 20 + 5 * k);
  c_.DefinirStylePlume(StylePlume::Vide);
  Police(6);
  for (int m = 1; m <= 5; ++m) Texte(std::to_string(m), 10.0 * m, t + 20, 10.0 * m + 10, t + 25);
  Texte("ORDRE DES PARTIES", 60, t + 20, 180, t + 25);
  static const char* const lettres[3][2] = {{"ABC", "XYZ"}, {"DEF", "RST"}, {"GHI", "UVW"}};
  Texte(lettres[s - 1][0], 180, t + 20, 190, t + 25);
  Texte(lettres[s - 1][1], 190, t + 20, 200, t + 25);
  const bool scores = !vierge_ && !sansScores_;
  long long totalA = 0, totalX = 0;
  for (int l = 1; l <= 9; ++l) {
    const int n = SectionDe(l, s);
    const double haut = t + 20 + 5.0 * l, bas = haut + 5;
    // A game beyond those read gets an empty record, so the row is still drawn with its number.
    const typeScore S =
        n <= static_cast<int>(s_.scores.size()) ? s_.scores[static_cast<size_t>(n - 1)] : typeScore{};
    const typePartie p = n <= static_cast<int>(s_.parties.size())
                             ? s_.parties[static_cast<size_t>(n - 1)].partie
                             : typePartie{};
    c_.DefinirStylePlume(StylePlume::Vide);
    Police(4);
    Texte(std::to_string(n), 6, haut, pdf_ ? 9 : 9.5, bas, 1);
    Police(6, true);
    Texte(p.LETTREA, 60, haut, 68, bas);
    Texte(p.LETTREX, 125, haut, 133, bas);
    Police(4);
    Texte("contre", 115, haut, 125, bas);
    const int pj = S.PARTIEJOUEE;
    if (!vierge_) {
      for (int cote = 0; cote < 2; ++cote) {
        // The winner's names are in bold; with equal points neither side is.
        const bool gagne = cote == 0 ? S.POINTSA > S.POINTSX : S.POINTSX > S.POINTSA;
        Police(6, gagne);
        Texte(MarqueEtatPartie(cote, pj) + JoueursPartieAffiches(d_, n, cote), cote == 0 ? 68 : 133, haut,
              cote == 0 ? 115 : 180, bas, 0);
      }
    }
    if (!scores) continue;
    Police(8);
    const std::string* sets[5] = {&S.SCORE0, &S.SCORE1, &S.SCORE2, &S.SCORE3, &S.SCORE4};
    for (int m = 1; m <= 5; ++m) {
      if (*sets[m - 1] == "-1") {
        Ligne(10.0 * m, bas, 10.0 * m + 10, haut);
        // Texte does not touch the pen in this class, so it has to be emptied again after each
        // stroke before more text is written.
        c_.DefinirStylePlume(StylePlume::Vide);
        continue;
      }
      if (pj != 2) Texte(*sets[m - 1], 10.0 * m + 1, haut - 1, 10.0 * m + 9, bas + 1);
    }
    // With no points on either side both cells are struck through, and the game is left out of the
    // totals.
    if (S.POINTSA == -1 && S.POINTSX == -1) {
      Ligne(180, bas, 190, haut);
      Ligne(190, bas, 200, haut);
      c_.DefinirStylePlume(StylePlume::Vide);
      continue;
    }
    std::string pa = std::to_string(S.POINTSA), px = std::to_string(S.POINTSX);
    // State 2 replaces the stored points with nothing on the PDF and "0" elsewhere. The totals are
    // read from these texts, and an empty one counts as 0, so such a game adds nothing on either
    // output.
    if (pj == 2) pa = px = pdf_ ? "" : "0";
    Texte(pa, 180, haut - 1, 190, bas + 1);
    Texte(px, 190, haut - 1, 200, bas + 1);
    totalA += ExtraireEntierSur(pa, 1, 0);
    totalX += ExtraireEntierSur(px, 1, 0);
  }
  c_.DefinirStylePlume(StylePlume::Vide);
  Police(6);
  Texte("TOTAL DES POINTS DE CHAQUE EQUIPE", 10, t + 70, pdf_ ? 179 : 180, t + 75, 1);
  Police(6, true);
  Texte(Format00(totalA), 180, t + 70, 190, t + 75);
  Texte(Format00(totalX), 190, t + 70, 200, t + 75);
}

}  // namespace

// Screen and printer page, the only entry point here that honours the blank and no-score modes.
void DessinerFeuille8006(TDATA& d, Canevas& c, const EtatDessin& e) {
  PageRegionale(d, c, e, false).Dessiner();
}

void DessinerPDFFeuille8006Recto(TDATA& d, Canevas& c, const EtatDessin& e) {
  PageRegionale(d, c, e, true).Dessiner();
}

// Front and back go on two pages of one document. The page is asked for again after each
// NouvellePage, not kept from before.
void DessinerPDFFeuille8006(TDATA& d, DocumentPDF& doc, const EtatDessin& e) {
  doc.NouvellePage(false);
  DessinerPDFFeuille8006Recto(d, doc.Page(), e);
  doc.NouvellePage(true);
  DessinerPDFFeuilleVerso(d, doc.Page(), e);
}

}  // namespace talvo::dessin
