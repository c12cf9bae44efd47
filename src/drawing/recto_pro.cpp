/*
 * Draws the front page of a match sheet in millimetres for screen, printer or PDF, from sheet data
 * read once when the page object is built; only card marks and signatures go back to the live
 * data. Each drawing entry point builds a page object for its output and variant and calls
 * Dessiner once. That call paints from back to front: stamp, logo and padlock, then header,
 * referee, line-ups, game grids with names, set scores, result, check boxes and signatures. Later
 * steps cover earlier ones, so the order matters. Pen, brush, text colour and font size are canvas
 * state shared by all steps.
 */
#include "drawing/recto_pro.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/donnees_recto.h"
#include "drawing/images_signatures.h"
#include "drawing/outils_feuilles.h"
#include "drawing/recto.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

using outils::Format00;

// The code holds the loser's points; the winner's are derived as at least 11 and two clear. "5"
// gives 11 and 5, "12" gives 14 and 12, "-5" gives 5 and 11, in the order A, X. The sign is tested
// on the text because "-0", a set X won 11 to 0, has the same number as "0".
std::optional<std::pair<long long, long long>> PointsManche(const std::string& code) {
  if (code == "-1") return std::nullopt;
  const long long n = ExtraireEntierSur(code, 1, 99);
  // 99 doubles as the fallback for a text without a number, so a code of "99" also yields nothing.
  if (n == 99) return std::nullopt;
  // a code that starts with "-" is a set won by X
  if (!code.empty() && code[0] == '-') return std::make_pair(-n, std::max(11LL, -n + 2));
  return std::make_pair(std::max(11LL, n + 2), n);
}

namespace {

const QColor kJaune(255, 255, 128);
const QColor kRouge(255, 0, 0);

// Puts an X for each card the player has in this game, in the row of the set concerned. Column
// positions are looked up once before the scan, and if one is missing nothing is drawn. The pen
// style is saved and put back, so the caller can go on drawing lines.
void Marquer(TDATA& d, Canevas& c, int idJoueur, int partie, int cote, double T, bool pdf) {
  if ((cote != 0 && cote != 1) || idJoueur <= 0) return;  // an empty slot has no cards
  const talvo::Table& t = d.CDScartons;
  const int fJ = t.FieldIndex("IDJOUEUR"), fP = t.FieldIndex("NROPARTIE"), fM = t.FieldIndex("NROMANCHE");
  const int fJa = t.FieldIndex("JAUNE"), fR1 = t.FieldIndex("JAUNEROUGE1"), fR2 = t.FieldIndex("JAUNEROUGE2");
  if (fJ < 0 || fP < 0 || fM < 0 || fJa < 0 || fR1 < 0 || fR2 < 0) return;
  const StylePlume avant = c.PlumeCourante().style;
  c.DefinirStylePlume(StylePlume::Vide);
  // every row, whatever filter a window left on the table
  for (int r = 0; r < t.RowCount(); ++r) {
    if (EntierDe(t.Get(r, fJ)) != idJoueur || EntierDe(t.Get(r, fP)) != partie) continue;
    const int s = EntierDe(t.Get(r, fM));
    // Set s takes the 4 mm row starting at T + 4s, below the title row: with T = 79, set 3 runs
    // from 91 to 95. GrillePartie rules these same rows and Scores fills them.
    const double y1 = T + 4.0 * s, y2 = y1 + 4;
    // The halves of a block mirror each other, so every mark carries two pairs of x limits and the
    // side picks one. They must stay equal to the J, JR1 and JR2 columns of GrillePartie.
    auto x = [&](double xa1, double xa2, double xx1, double xx2) {
      const double a = cote == 0 ? xa1 : xx1, b = cote == 0 ? xa2 : xx2;
      if (pdf)
        EcrireDansCadrePDF(c, "X", TX_CENTRE | TX_MILIEU, a, y1, b, y2);
      else
        c.TexteCadre("X", a, y1, b, y2, TX_CENTRE | TX_MILIEU);
    };
    if (EntierDe(t.Get(r, fJa)) == 1) x(77, 85, 124, 132);
    if (EntierDe(t.Get(r, fR1)) == 1) x(67, 77, 132, 142);
    if (EntierDe(t.Get(r, fR2)) == 1) x(59, 67, 142, 150);
  }
  c.DefinirStylePlume(avant);
}

// Outside the PDF, Code6408 keeps every game in black and does not hold back names. On all outputs
// it changes how the level and the pool are chosen.
enum class Variante { Pro, Code6408 };

// Built for one page, drawn once and dropped. The constructor turns the blank and no-score modes
// off for the PDF, so the drawing methods can test vierge_ and sansScores_ without asking which
// output is in use.
class PagePro : outils::PageMm {
 public:
  PagePro(TDATA& d, Canevas& c, const EtatDessin& e, bool pdf, bool mention, Variante v)
      : PageMm(c, pdf),
        d_(d),
        e_(e),
        s_(LireDonneesRecto(d)),
        vierge_(!pdf && e.ImpressionVierge),
        sansScores_(!pdf && e.ImpressionSansScores),
        mention_(mention),
        v6408_(v == Variante::Code6408) {
    code_ = s_.feuille.GENREFEUILLE;
    // Counts from the sheet format are cut to what the page can take, four player lines and five
    // game blocks. Games are also limited to those read, which keeps the index into parties in
    // range.
    NJ = std::clamp(s_.format.nbJoueurs, 0, 4);
    NP = std::clamp(s_.format.nbParties, 0, std::min(5, static_cast<int>(s_.parties.size())));
    // Bottom of the line-up boxes: the headings end at 55 and each player takes 5 mm. Four players
    // give 75, still above the first game block at 79.
    B = 55 + 5 * NJ;
  }

  void Dessiner();

 private:
  // The fill covers whatever is already there, so it has to come before the frames, lines and text
  // of the same area. The brush is emptied afterwards so that later shapes are not filled too.
  void Fond(double x1, double y1, double x2, double y2) {
    c_.DefinirStylePlume(StylePlume::Vide);
    c_.DefinirBrosse(StyleBrosse::Plein, kJaune);
    c_.Rectangle(x1, y1, x2, y2);
    c_.DefinirBrosse(StyleBrosse::Vide);
  }
  // One line of text in the box: h 0 left (1 mm in from the border), 1 right, 2 centre.
  void Texte(std::string t, double x1, double y1, double x2, double y2, int h = 2) {
    if (t.empty()) return;
    c_.DefinirStylePlume(StylePlume::Vide);
    c_.DefinirBrosse(StyleBrosse::Vide);
    const unsigned f = FormatAlignement(h, 1);
    if (h == 0) x1 += 1;
    if (pdf_) {
      std::replace(t.begin(), t.end(), '\r', ' ');  // every PDF text is one line
      EcrireDansCadrePDF(c_, t, f | (h == 0 ? unsigned(TX_ELLIPSE) : 0u), x1, y1, x2, y2);
    } else {
      c_.TexteCadre(t, x1, y1, x2, y2, f);
    }
  }
  // Text at 8 pt lowered until narrower than w - 1 mm, then back to 8 pt.
  void Ajuste(const std::string& t, int w, double x1, double y1, double x2, double y2, int h = 2) {
    if (t.empty()) return;
    Ajuster(w, t);
    Texte(t, x1, y1, x2, y2, h);
    c_.DefinirTaille(8);
  }
  // Chooses the font size and leaves it set, which lets two texts share one size; the caller has
  // to go back to 8 pt itself.
  void Ajuster(int w, const std::string& t) {
    c_.DefinirStylePlume(StylePlume::Vide);
    if (pdf_)
      AjusterPoliceLargeurPDF(c_, w, 8, t);
    else
      AjusterPoliceLargeur(c_, w, 8, t);
  }
  // Ends at 8 pt whatever the size was before, so a caller working in another size must set it
  // again.
  void Etiquette(const std::string& t, double x1, double y1, double x2, double y2, double taille = 8,
                 int h = 2) {
    Police(taille);
    Texte(t, x1, y1, x2, y2, h);
    Police(8);
  }
  void Signature(int code, double x, double y) {
    if (pdf_)
      DessinerSignaturePDF(d_, c_, code, x, y, 1);
    else
      DessinerSignature(d_, code, x, y, 25, c_);
  }
  std::string NomCapitalise(const std::string& nom, const std::string& prenom, const char* entre) const {
    return NomPersonneAffiche(nom) + entre + PrenomAffiche(prenom);
  }

  void Tampon();
  void Logo();
  void Titres();
  void Entete();
  void Arbitre();
  void Equipe(int cote);
  void GrillePartie(double T);
  void Partie(int n, double T);
  void Scores(int n, double T);
  void Resultat();
  void Coches();
  void TablesSignatures();
  void DerniereLigne();

  // A game turns red if SCOREACQUIS is set, its number is above PARTIESCOREACQUIS and its state is
  // 1 or 3 to 7. With PARTIESCOREACQUIS at 3, games 4 and 5 can be red but game 3 cannot, and a
  // game in state 2 stays black.
  bool Rouge(int n) const {
    if (v6408_ && !pdf_) return false;
    const int pj = s_.scores[static_cast<size_t>(n - 1)].PARTIEJOUEE;
    return s_.feuille.SCOREACQUIS >= 1 && n > s_.feuille.PARTIESCOREACQUIS &&
           (pj == 1 || (pj >= 3 && pj <= 7));
  }
  // The order of the tests matters: the 6408 variant comes before the league test, and a league
  // sheet shows its division in place of its level. The fixed regional title is kept for screen
  // and printer; the PDF falls through to the stored level.
  std::string Niveau() const {
    const typeFeuille& f = s_.feuille;
    if (v6408_) return f.NIVEAURENCONTRE;
    const TraitsFeuille t = Traits(code_);
    if (t.ligue != Ligue::Aucune) return f.DIVISIONRENCONTRE;
    if (t.niveauRegionsEcran && !pdf_) return cp("Championnat de France des Régions");
    return f.NIVEAURENCONTRE;
  }
  // Whether a sheet shows its own pool is a separate trait for the PDF and for the screen. Without
  // that trait, and for the 6408 variant, the cell shows "A".
  std::string Poule() const {
    const bool poule = pdf_ ? Traits(code_).poulePDF : Traits(code_).pouleEcran;
    return (poule && !v6408_) ? s_.feuille.POULERENCONTRE : std::string("A");
  }

  TDATA& d_;
  const EtatDessin& e_;
  const DonneesRecto s_;
  bool vierge_, sansScores_, mention_, v6408_;
  bool attente_ = false;  // games 1 or 2 not played yet
  int code_ = 0, NJ = 0, NP = 0;
  double B = 70;
};

void PagePro::Dessiner() {
  c_.DefinirNomPolice(e_.PoliceFeuille);
  c_.DefinirBrosse(StyleBrosse::Vide);
  c_.DefinirCouleurTexte(Qt::black);
  // A state below 1 counts as not played. Partie uses the flag to hold back the names of later
  // games.
  if (!v6408_ || pdf_) attente_ = s_.scores[0].PARTIEJOUEE < 1 || s_.scores[1].PARTIEJOUEE < 1;
  const bool verrou = s_.feuille.VERROU == 1;
  // On the PDF the logo lies under the padlock and the stamp, elsewhere it lies over them. Either
  // way all three come before the tables, whose yellow areas and text must end up on top.
  if (pdf_) {
    Logo();
    if (verrou) c_.Image(e_.Cadenas, 92, 220, 118, 246, "Cadenas");
    Tampon();
  } else {
    if (verrou) c_.Image(e_.Cadenas, 92, 220, 118, 246, "Cadenas");
    Tampon();
    Logo();
  }
  Plein();
  c_.DefinirBrosse(StyleBrosse::Vide);
  c_.DefinirNomPolice(e_.PoliceFeuille);
  Police(8);
  c_.DefinirCouleurTexte(Qt::black);
  Titres();
  Entete();
  Arbitre();
  Equipe(0);
  Equipe(1);
  for (int n = 1; n <= NP; ++n) {
    // Blocks follow each other every 29 mm: game 1 starts at 79 and game 5 at 195, ending at 219,
    // just above the result box at 224. The two loops below repeat the formula, so a change here
    // must be made there too.
    const double T = 29.0 * n + 50;
    GrillePartie(T);
    Partie(n, T);
  }
  if (!vierge_ && !sansScores_)
    for (int n = 1; n <= NP; ++n) Scores(n, 29.0 * n + 50);
  // The heavy PDF outline is drawn after all grids and scores, so that their thinner lines do not
  // run over it.
  if (pdf_)
    for (int n = 1; n <= NP; ++n) {
      const double T = 29.0 * n + 50;
      Plein(2);
      DessinerRectanglePDF(c_, 12, T + 4, 196, T + 24);
      c_.Ligne(12, T + 4, 12, T + 24);
      Plein();
    }
  c_.DefinirCouleurTexte(Qt::black);
  Police(8);
  Resultat();
  Coches();
  TablesSignatures();
  DerniereLigne();
}

// FORFAIT answers to the value 1 and EXEMPT to 2, told apart by the first letter. If both teams
// have the same value the word is printed once; with 1 and 2 both words go to the same place.
// Colour and size are put back for the steps that follow.
void PagePro::Tampon() {
  const int fa = s_.equipes[0].FORFAIT, fx = s_.equipes[1].FORFAIT;
  for (const char* mot : {"FORFAIT", "EXEMPT"}) {
    const int v = mot[0] == 'F' ? 1 : 2;
    if (fa != v && fx != v) continue;
    c_.DefinirStylePlume(StylePlume::Vide);
    Police(96, true);
    c_.DefinirCouleurTexte(QColor(221, 221, 255));
    c_.TexteTourne(mot, 35, 180, 35);
  }
  c_.DefinirCouleurTexte(Qt::black);
  Police(8);
}

void PagePro::Logo() {
  const bool zuno = s_.feuille.IDrencontre >= 2;
  const QImage& img = zuno ? e_.logoVORKzuno : e_.logoVORK;
  const char* nom = zuno ? "logoVORKzuno" : "logoVORK";
  if (pdf_)
    c_.Image(img, 12, 8, 32, 20, nom);
  else
    c_.Image(img, 12, 7, 34, 20, nom);
}

void PagePro::Titres() {
  const std::string federation = kTitreFederation;
  c_.DefinirStylePlume(StylePlume::Vide);
  if (pdf_) {
    Police(13);
    Texte(federation, 10, 6, 200, 16);
    Police(12);
    Texte(s_.feuille.TITREGENERAL, 10, 11, 200, 21);
  } else {
    Police(13);
    c_.TexteCentre(federation, 105, 11);
    Police(12);
    // TexteCentre is called directly here, so an empty title has to be tested by hand; on the PDF
    // path Texte does it. The x of 105 is the middle of a 210 mm wide A4 page.
    if (!s_.feuille.TITREGENERAL.empty()) c_.TexteCentre(s_.feuille.TITREGENERAL, 105, 16);
  }
  Police(8);
}

// Yellow label cells come first, then the frame and separators, then the text, so no fill hides a
// line. A blank sheet still shows level, pool and sex, because the blank test comes after them.
void PagePro::Entete() {
  const typeFeuille& f = s_.feuille;
  for (auto [a, b] : {std::pair{12, 29}, {44, 59}, {77, 85}, {93, 100}, {124, 133}, {147, 162}})
    Fond(a, 22, b, 28);
  Cadre(12, 22, 196, 28);
  for (double x : {29, 44, 59, 77, 85, 93, 100, 124, 133, 147, 162}) Ligne(x, 22, x, 28);
  Etiquette("Niveau", 12, 22, 29, 28);
  Ajuste(Niveau(), 15, 29, 22, 44, 28);
  Etiquette("Poule", 44, 22, 59, 28);
  Texte(Poule(), 59, 22, 77, 28);
  Etiquette("Sexe", 77, 22, 85, 28);
  const std::string g = f.GENRERENCONTRE;
  // The accented word goes through cp so that both sides of the comparison use the same code page.
  // A value other than these three leaves the cell empty.
  Texte(g == "Masculin" ? "M" : g == cp("Féminin") ? "F" : g == "Mixte" ? "MF" : "", 85, 22, 93, 28);
  Etiquette("Date", 93, 22, 100, 28);
  Etiquette("Heure", 124, 22, 133, 28);
  Etiquette("Lieu", 147, 22, 162, 28);
  if (vierge_) return;
  // Keeps the first ten characters, the length of a full date with separators, and drops whatever
  // follows. A shorter or empty text is taken whole.
  Texte(f.DATERENCONTRE.substr(0, 10), 100, 22, 124, 28);
  Texte(f.HEURERENCONTRE, 133, 22, 147, 28);
  Ajuste(f.LIEURENCONTRE, 34, 162, 22, 196, 28);
}

// The widths given to Ajuste are those of the cells, such as 77 - 36 = 41 for the name. They have
// to follow if a separator moves, or long texts will run into the next cell.
void PagePro::Arbitre() {
  const typeFeuille& f = s_.feuille;
  Fond(12, 30, 196, 35);
  for (auto [a, b] : {std::pair{12, 36}, {77, 93}, {108, 116}, {155, 162}}) Fond(a, 35, b, 40);
  Cadre(12, 30, 196, 40);
  Ligne(12, 35, 196, 35);
  for (double x : {36, 77, 93, 108, 116, 155, 162}) Ligne(x, 35, x, 40);
  Etiquette("Juge Arbitre", 12, 30, 196, 35);
  Etiquette(cp("NOM Prénom"), 12, 35, 36, 40);
  Etiquette(cp("N° licence"), 77, 35, 93, 40);
  Etiquette("Mail", 108, 35, 116, 40);
  Etiquette("Club", 155, 35, 162, 40);
  if (vierge_) return;
  Ajuste(NomCapitalise(f.NOMJA, f.PRENOMJA, "   "), 41, 36, 35, 77, 40);
  Texte(f.NUMEROLICENCEJA, 93, 35, 108, 40);
  Ajuste(f.EMAILJA, 39, 116, 35, 155, 40);
  Ajuste(f.NOMCLUBJA, 34, 162, 35, 196, 40);
}

// Draws one line-up box, A from 12 to 100 and X from 108 to 196. The team letter sits at the outer
// edge on both sides, so the top row is mirrored while the player columns keep the same order.
void PagePro::Equipe(int cote) {
  const bool a = cote == 0;
  const double G = a ? 12 : 108, D = a ? 100 : 196;
  const size_t sc = static_cast<size_t>(cote);
  if (a)
    Fond(12, 42, 29, 49);
  else
    Fond(179, 42, 196, 49);
  Fond(G, 49, D, 55);
  Cadre(G, 42, D, B);
  // Only lines above the bottom are drawn, since the frame already closes the box. With two
  // players B is 65 and the lines fall at 49, 55 and 60.
  for (double y : {49.0, 55.0, 60.0, 65.0, 70.0})
    if (y < B) Ligne(G, y, D, y);
  if (a) {
    Ligne(29, 42, 29, B);
    Ligne(44, 42, 44, 49);
    Ligne(77, 49, 77, B);
  } else {
    Ligne(124, 42, 124, B);
    Ligne(179, 42, 179, 49);
    Ligne(172, 49, 172, B);
  }
  Texte(s_.lettresEquipe[sc], a ? 12 : 179, 42, a ? 29 : 196, 49);
  Etiquette(cp("N° licence"), G, 49, a ? 29 : 124, 55);
  Etiquette(cp("NOM Prénom"), a ? 29 : 124, 49, a ? 67 : 162, 55, 8, 0);
  Etiquette("Points", a ? 77 : 172, 49, D, 55);
  if (vierge_) return;
  Ajuste(s_.numeros[sc], 15, a ? 29 : 108, 42, a ? 44 : 124, 49);
  Police(8, true);
  Ajuster(a ? 56 : 55, s_.libelle[sc]);
  Texte(s_.libelle[sc], a ? 44 : 124, 42, a ? 100 : 179, 49);
  Police(8);
  for (int r = 1; r <= NJ; ++r) {
    // Both teams share one list with ten slots each: A starts at 0 and X at 10, so X's third
    // player is at 12.
    const typeJoueur& j = s_.joueurs[sc * 10 + static_cast<size_t>(r - 1)];
    const double y1 = 50 + 5.0 * r, y2 = y1 + 5;
    const std::string& lettre = s_.lettreJoueur[sc][static_cast<size_t>(r - 1)];
    const std::string points = TextePointsJoueur(j.POINTSCLASSEMENTS, j.ECHELON, j.PLACE);
    std::string nom = lettre + "   " + NomPersonneAffiche(j.NOM) + "  " + PrenomAffiche(j.PRENOM);
    if (EstAbsent(j.NOM + j.PRENOM)) nom = lettre + "   Absent";
    // On the PDF a slot without a licence number gets neither number nor name, so "Absent" is not
    // printed there either. On screen and printer the line is written in any case.
    if (!pdf_ || !j.NUMEROLICENCE.empty()) {
      Texte(j.NUMEROLICENCE, G, y1, a ? 29 : 124, y2);
      Ajuste(nom, 38, a ? 29 : 124, y1, a ? 67 : 162, y2, 0);
    }
    Ajuste(points, 23, a ? 77 : 172, y1, D, y2);
  }
}

// A block is a 4 mm title row at T and five 4 mm set rows ending at T + 24. Columns mirror each
// other around the set number in the middle. Fills come first, because they would otherwise wipe
// out the lines.
void PagePro::GrillePartie(double T) {
  Fond(52, T, 157, T + 4);
  Fond(100, T + 4, 108, T + 24);
  Fond(12, T + 4, 20, T + 24);
  Fond(188, T + 4, 196, T + 24);
  Cadre(12, T + 4, 196, T + 24);
  for (double y : {T, T + 8}) Ligne(52, y, 157, y);
  for (double y : {T + 12, T + 16, T + 20}) Ligne(59, y, 150, y);
  for (double x : {20, 188}) Ligne(x, T + 4, x, T + 24);
  for (double x : {52, 157}) Ligne(x, T, x, T + 8);
  for (double x : {59, 67, 77, 85, 93, 116, 124, 132, 142, 150}) Ligne(x, T, x, T + 24);
  for (double x : {100, 108}) Ligne(x, T + 4, x, T + 24);
  if (pdf_) {
    Plein(2);
    DessinerRectanglePDF(c_, 93, T + 4, 116, T + 24);
    c_.Ligne(93, T + 4, 93, T + 24);
    c_.Ligne(116, T + 4, 116, T + 24);
    Plein();
  } else {
    DessinerRectangle(c_, 93.5, T + 4.5, 115.5, T + 23.5);
  }
  Plein();
  // Three sides of each total box are traced, up, across and down; the block frame at T + 24
  // serves as the fourth. Scores writes the games' totals inside, at 29 to 52 and 157 to 179.
  c_.Deplacer(29, T + 24);
  c_.TracerVers(29, T + 16);
  c_.TracerVers(52, T + 16);
  c_.TracerVers(52, T + 24);
  c_.Deplacer(157, T + 24);
  c_.TracerVers(157, T + 16);
  c_.TracerVers(179, T + 16);
  c_.TracerVers(179, T + 24);
  Police(6);
  Texte("Serv.", 52, T, 59, T + 4);
  Texte("G/D", 52, T + 4, 59, T + 8);
  Texte("Serv.", 150, T, 157, T + 4);
  Texte("G/D", 150, T + 4, 157, T + 8);
  const struct {
    const char* t;
    double a1, a2, x1, x2;
  } titres[] = {{"JR2", 59, 67, 142, 150},
                {"JR1", 67, 77, 132, 142},
                {"J", 77, 85, 124, 132},
                {"TM", 85, 93, 116, 124}};
  for (const auto& h : titres) {
    Texte(h.t, h.a1, T, h.a2, T + 4);
    Texte(h.t, h.x1, T, h.x2, T + 4);
  }
  Texte("Manches", 93, T, 116, T + 4);
  const char* rangs[] = {"1ère", "2ème", "3ème", "4ème", "5ème"};
  for (int k = 1; k <= 5; ++k) Texte(cp(rangs[k - 1]), 100, T + 4 * k, 108, T + 4 * k + 4);
  Police(8);
}

// Writes letters, names and card marks in the colour Rouge gives; the points follow in a later
// pass by Scores. A blank sheet gets the letters alone.
void PagePro::Partie(int n, double T) {
  const PartieRecto& pr = s_.parties[static_cast<size_t>(n - 1)];
  const typePartie& p = pr.partie;
  const int pj = s_.scores[static_cast<size_t>(n - 1)].PARTIEJOUEE;
  const QColor couleur = Rouge(n) ? kRouge : QColor(Qt::black);
  c_.DefinirCouleurTexte(couleur);
  Police(8, true);
  const bool db = !pdf_ && Traits(code_).ligue == Ligue::ProB && n == PartieDouble(code_, 1);
  if (db) Police(6, true);
  // The carriage return puts the letter below "Db". It occurs only outside the PDF, where each
  // text has to fit on one line.
  Texte(db ? "Db\r" + p.LETTREA : p.LETTREA, 12, T + 4, 20, T + 24);
  Texte(db ? "Db\r" + p.LETTREX : p.LETTREX, 188, T + 4, 196, T + 24);
  if (!vierge_) {
    const bool simple = p.GENRE == "S";
    // While game 1 or 2 is still to be played, names from game 4 on are held back on screen and
    // printer: doubles on every sheet of this variant, singles on league sheets only. Card marks
    // are not affected.
    const bool attend = !pdf_ && !v6408_ && attente_ && n >= 4 &&
                        ((simple && Traits(code_).ligue != Ligue::Aucune) || !simple);
    for (int cote = 0; cote < 2; ++cote) {
      const std::string prefixe = MarqueEtatPartie(cote, pj);
      const typeJoueur& j = cote == 0 ? pr.joueurA : pr.joueurX;
      const typeJoueur& partenaire = cote == 0 ? pr.partenaireA : pr.partenaireX;
      std::string l1, l2;
      if (simple) {
        l1 = prefixe + (EstAbsent(j.NOM) ? std::string() : NomPersonneAffiche(j.NOM));
        l2 = PrenomAffiche(j.PRENOM);
      } else {
        l1 = NomPersonneAffiche(j.NOM) + " " + PrenomAffiche(j.PRENOM);
        l2 = NomPersonneAffiche(partenaire.NOM) + " " + PrenomAffiche(partenaire.PRENOM);
        // The absence test needs the bare names, so the state prefix of the PDF is added only
        // afterwards.
        if (EstAbsent(l1)) l1.clear();
        if (EstAbsent(l2)) l2.clear();
        if (pdf_) {
          l1 = prefixe + l1;
          l2 = prefixe + l2;
        }
      }
      if (!attend) {
        Police(8, true);
        // The line with more characters sets the size for both, so the two names come out equally
        // large.
        Ajuster(51, l1.size() > l2.size() ? l1 : l2);
        const double x1 = cote == 0 ? 20 : 150, x2 = cote == 0 ? 59 : 188;
        // The two boxes are 6 mm high and overlap by 2 mm; text centred in them sits at T + 10 and
        // T + 14, 4 mm apart. Outside the PDF, lines holding only spaces are skipped.
        if (!pdf_ || !Rogner(l1).empty()) Texte(l1, x1, T + 7, x2, T + 13);
        if (!pdf_ || !Rogner(l2).empty()) Texte(l2, x1, T + 11, x2, T + 17);
      }
      // Ajuster may have left a smaller font, and Marquer writes in the current one, so the size
      // is set again first.
      Police(8, true);
      // When a replacement is entered, the cards looked up are the replacement's and not those of
      // the player replaced.
      const int id = cote == 0 ? (p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA)
                               : (p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
      Marquer(d_, c_, id, n, cote, T, pdf_);
      if (!simple) Marquer(d_, c_, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX, n, cote, T, pdf_);
    }
  }
  c_.DefinirCouleurTexte(Qt::black);
  Police(8);
}

void PagePro::Scores(int n, double T) {
  const typeScore& S = s_.scores[static_cast<size_t>(n - 1)];
  c_.DefinirCouleurTexte(Rouge(n) ? kRouge : QColor(Qt::black));
  const std::string* sets[5] = {&S.SCORE0, &S.SCORE1, &S.SCORE2, &S.SCORE3, &S.SCORE4};
  for (int k = 1; k <= 5; ++k) {
    const double y1 = T + 4 * k, y2 = y1 + 4;
    // A set not played is struck through in both cells. The test comes before the one on state 2,
    // so such a game still shows its strokes but no set points.
    if (*sets[k - 1] == "-1") {
      Ligne(93, y1, 100, y2);
      Ligne(108, y1, 116, y2);
      continue;
    }
    if (S.PARTIEJOUEE == 2) continue;
    const auto pts = PointsManche(*sets[k - 1]);
    if (!pts) continue;
    Police(8, true);
    Texte(Format00(pts->first), 93, y1, pdf_ ? 100 : 101, y2);
    Texte(Format00(pts->second), 108, y1, 116, y2);
  }
  Police(10, true);
  // A negative total means that there is none to print, while 0 is a real result and is written.
  if (S.POINTSA >= 0) Texte(Format00(S.POINTSA), 29, T + 16, 52, T + 24);
  if (S.POINTSX >= 0) Texte(Format00(S.POINTSX), 157, T + 16, 179, T + 24);
  Police(8);
  c_.DefinirCouleurTexte(Qt::black);
}

void PagePro::Resultat() {
  const bool verrou = s_.feuille.VERROU == 1;
  Fond(12, 224, 196, 228);
  Fond(12, 228, 29, 235);
  Fond(179, 228, 196, 235);
  Fond(84, 240, 100, 245);
  // The padlock of a locked sheet was drawn earlier on this spot, and the fill would hide the
  // middle of it.
  if (!verrou) Fond(100, 228, 108, 235);
  Cadre(12, 224, 196, 235);
  Ligne(12, 228, 196, 228);
  for (double x : {29, 52, 157, 179}) Ligne(x, 228, x, 245);
  for (double x : {100, 108}) Ligne(x, 228, x, 235);
  for (double x : {12, 196}) Ligne(x, 235, x, 245);
  for (double y : {240, 245}) {
    Ligne(12, y, 52, y);
    Ligne(157, y, 196, y);
  }
  Cadre(84, 240, 100, 245);
  Cadre(100, 240, 108, 245);
  Etiquette("RESULTAT", 12, 224, 196, 228);
  for (double x : {12.0, 179.0}) {
    Police(8, true);
    Texte("TOTAL", x, 228, x + 17, 235);
    Police(8);
    Texte("Manches", x, 235, x + 17, 240);
    Texte("Points", x, 240, x + 17, 245);
  }
  Etiquette(cp("Journée n°"), 84, 240, 100, 245);
  if (vierge_) return;
  Ajuste(s_.libelle[0], 48, 52, 228, 100, 235);
  Ajuste(s_.libelle[1], 48, 108, 228, 157, 235);
  const typeEquipe &A = s_.equipes[0], &X = s_.equipes[1];
  if (!sansScores_) {
    Texte(Format00(A.TOTALPOINTS), 29, 228, 52, 235);
    Texte(Format00(X.TOTALPOINTS), 157, 228, 179, 235);
  }
  Texte(Format00(A.SETS), 29, 235, 52, 240);
  Texte(Format00(X.SETS), 157, 235, 179, 240);
  Texte(Format00(A.DETAILPOINTS), 29, 240, 52, 245);
  Texte(Format00(X.DETAILPOINTS), 157, 240, 179, 245);
  Texte(s_.feuille.NUMEROJOURNEE, 100, 240, 108, 245);
}

// In each entry the label runs from g to m and the tick cell from m to d. Frames and labels appear
// on blank sheets too; the X needs a filled-in sheet and the matching flag.
void PagePro::Coches() {
  const struct {
    double g, m, d;
    const char* t;
    bool coche;
  } cases[] = {{12, 44, 52, "Réserves (1)", s_.reserves},
               {59, 93, 100, "Réclamations (1)", s_.reclamations},
               {108, 142, 150, "Cartons (1)", s_.cartons},
               {157, 188, 196, "Rapport JA (1)", s_.rapportJA}};
  for (const auto& k : cases) {
    Fond(k.g, 249, k.m, 254);
    Cadre(k.g, 249, k.d, 254);
    Ligne(k.m, 249, k.m, 254);
    Etiquette(cp(k.t), k.g, 249, k.m, 254);
    if (!vierge_ && k.coche) {
      Police(8, true);
      Texte("X", k.m, 249, k.d, 254);
      Police(8);
    }
  }
  Etiquette(cp("(1) si case cochée voir détails au verso de la feuille"), 12, 254, 196, 258, 6, 0);
}

void PagePro::TablesSignatures() {
  const typeFeuille& f = s_.feuille;
  const typeEquipe &A = s_.equipes[0], &X = s_.equipes[1];
  const struct {
    double g, v, d;
    const char* titre;
    int code;
    double sig;
    std::string nom, licence;
  } tables[] = {
      {12, 29, 67, "Capitaine ABC", 2, 30, NomCapitalise(A.NOMCAPITAINE, A.PRENOMCAPITAINE, " "),
       A.NUMEROLICENCECAPITAINE},
      {77, 93, 132, "Juge Arbitre", 1, 94, NomCapitalise(f.NOMJA, f.PRENOMJA, " "), f.NUMEROLICENCEJA},
      {142, 157, 196, "Capitaine XYZ", 3, 158, NomCapitalise(X.NOMCAPITAINE, X.PRENOMCAPITAINE, " "),
       X.NUMEROLICENCECAPITAINE},
  };
  for (const auto& t : tables) {
    // The signature goes down first so that the fills, lines and labels of the table lie over it
    // if it reaches beyond its cell.
    if (!vierge_) Signature(t.code, t.sig, 273);
    Fond(t.g, 258, t.d, 263);
    Fond(t.g, 263, t.v, 286);
    Cadre(t.g, 258, t.d, 286);
    for (double y : {263, 268, 272}) Ligne(t.g, y, t.d, y);
    Ligne(t.v, 263, t.v, 286);
    Etiquette(t.titre, t.g, 258, t.d, 263);
    Police(6);
    Texte(cp("Nom Prénom"), t.g, 263, t.v, 268);
    Texte(cp("N° licence"), t.g, 268, t.v, 272);
    Texte("Signature", t.g, 272, t.v, 286);
    if (vierge_) continue;
    Police(8);
    // The name is joined with a space, so two empty parts would leave that space alone; trimmed,
    // it is empty and Ajuste skips it.
    Ajuste(Rogner(t.nom), 38, t.v, 263, t.d, 268);
    Ajuste(t.licence, 38, t.v, 267, t.d, 273);
  }
}

// Screen and printer show only the program version. The PDF adds date and time, and names the
// program version or the one stored in the sheet depending on mention_.
void PagePro::DerniereLigne() {
  if (!pdf_) {
    Police(6);
    Texte("TALVO version " + e_.VersionProgramme, 142, 286, 196, 291, 1);
    return;
  }
  // A valid Maintenant fixes the printed time, which makes the output repeatable; otherwise the
  // clock is read once, so date and time belong to the same moment.
  const QDateTime t = e_.Maintenant.isValid() ? e_.Maintenant : QDateTime::currentDateTime();
  const std::string quand = " le " + t.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + "  " +
                            t.toString(QStringLiteral("HH:mm:ss")).toStdString();
  const std::string ligne = mention_
                                ? cp("Résultats remontés par TALVO version ") + e_.VersionProgramme + quand
                                : "version " + s_.feuille.VERSION + quand;
  Texte(ligne, 10, 287, 190, 296, 1);
}

}  // namespace

void MarquerCartonsPartie(TDATA& d, Canevas& c, int idJoueur, int partie, int cote, double T) {
  Marquer(d, c, idJoueur, partie, cote, T, false);
}

void MarquerCartonsPartiePDF(TDATA& d, Canevas& c, int idJoueur, int partie, int cote, double T) {
  Marquer(d, c, idJoueur, partie, cote, T, true);
}

void DessinerFeuilleProABRecto(TDATA& d, Canevas& c, const EtatDessin& e) {
  PagePro(d, c, e, false, false, Variante::Pro).Dessiner();
}

void DessinerFeuille6408Recto(TDATA& d, Canevas& c, const EtatDessin& e) {
  PagePro(d, c, e, false, false, Variante::Code6408).Dessiner();
}

// The variant comes from the sheet's traits, so one entry point serves both kinds. On the PDF it
// affects only the level and the pool, as red games are allowed for both.
void DessinerPDFFeuilleProABRecto(TDATA& d, Canevas& c, bool MentionRemontee, const EtatDessin& e) {
  const Variante v =
      Traits(d.FeuilleCourante.GENREFEUILLE).rectoVeterans ? Variante::Code6408 : Variante::Pro;
  PagePro(d, c, e, true, MentionRemontee, v).Dessiner();
}

}  // namespace talvo::dessin
