/*
 * Draws the back of the match sheet in millimetres, and builds the text and height of a reserve
 * entry. One page object serves the screen or printer and the PDF: pdf_ is fixed at construction
 * and picks the writing helper, and here and there another position or filter. Dessiner lays down
 * frames and captions first, then switches the pen off and fills in the sections. The sections for
 * cards, reserves, referees and report strike their frame through with a diagonal when they have
 * nothing to show. Reserves stacks its entries by measured height, so its text and its measurement
 * must agree on font and width.
 */
#include "drawing/verso.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextDocument>
#include <cmath>

#include "core/accesseurs.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/images_signatures.h"
#include "drawing/outils_feuilles.h"
#include "drawing/recto.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

// Lines are separated by \r, which HauteurNoteReserve later converts. An entry at hour 14, minute
// 5 starts "Réserve : 14H05" when GENRERESERVE is 1; another value gives "Réclamation".
std::string TexteReserve(const typeReserve& r) {
  char mm[16];
  std::snprintf(mm, sizeof mm, "%02d", r.MINUTE);
  std::string t = (r.GENRERESERVE == 1 ? cp("Réserve : ") : cp("Réclamation : ")) + std::to_string(r.HEURE) +
                  "H" + mm + "      score A : " + std::to_string(r.SCOREA) +
                  "   score X : " + std::to_string(r.SCOREX);
  // A DEPOT other than 0 or 1 leaves out who lodged the entry, just as a REMARQUE other than 0 or
  // 1 adds no line for that captain.
  if (r.DEPOT == 0 || r.DEPOT == 1)
    t += cp("    déposée par ") + (r.DEPOT == 0 ? cp("équipe A") : cp("équipe X"));
  t += "\r" + r.NOTERESERVE;
  if (r.REMARQUE_A == 0) t += "\rLe capitaine A est absent";
  if (r.REMARQUE_A == 1) t += cp("\rLe capitaine A a refusé de signer");
  if (r.REMARQUE_X == 0) t += "\rLe capitaine X est absent";
  if (r.REMARQUE_X == 1) t += cp("\rLe capitaine X a refusé de signer");
  return t;
}

int HauteurNoteReserve(const std::string& note, const std::string& police) {
  // laid out on a 600 dpi device so that the height does not depend on the screen
  QImage appareil(1, 1, QImage::Format_Mono);
  // Qt wants dots per metre: 600 dpi divided by 0.0254 m gives 23622.
  appareil.setDotsPerMeterX(qRound(600 / 0.0254));
  appareil.setDotsPerMeterY(qRound(600 / 0.0254));
  QTextDocument doc;
  // The document keeps a pointer to the device, so appareil is declared first and outlives doc.
  // Setting it before the font and text makes the 8 pt size resolve at 600 dpi.
  doc.documentLayout()->setPaintDevice(&appareil);
  QFont f(VersQt(police));
  f.setPointSizeF(8);
  doc.setDefaultFont(f);
  // The default margin would add to the height and narrow the text, so it is removed.
  doc.setDocumentMargin(0);
  doc.setPlainText(VersQt(note).replace(QChar('\r'), QChar('\n')));
  // 120 mm is about 2835 dots at 600 dpi, the same width as the 154 to 274 box in which Reserves
  // writes the text. Change both together or the signatures no longer follow the last line.
  doc.setTextWidth(120 * 600 / 25.4);
  // Dots back to millimetres, rounded to the nearest: 472 dots give 19.98, so 20.
  return static_cast<int>(std::lround(doc.size().height() * 25.4 / 600));
}

namespace {

class PageVerso : outils::PageMm {
 public:
  // d and e are kept as references and must outlive the page, which lasts for one Dessiner call;
  // the sheet number is read once, here.
  PageVerso(TDATA& d, Canevas& c, const EtatDessin& e, bool pdf, const std::string& web)
      : PageMm(c, pdf), d_(d), e_(e), web_(web), F_(d.FeuilleCourante.IDFEUILLE) {}

  void Dessiner();

 private:
  // Forces a solid line because Dessiner has set the pen to empty before the sections run, then
  // gives back the earlier style.
  void Barre(double x1, double y1, double x2, double y2) {
    const StylePlume avant = c_.PlumeCourante().style;
    Plein();
    c_.Ligne(x1, y1, x2, y2);
    c_.DefinirStylePlume(avant);
  }
  // A fixed text centred both ways in its box; wrapped where asked.
  void Boite(const std::string& t, double x1, double y1, double x2, double y2, bool retour = false) {
    // The PDF branch cuts overlong text with an ellipsis and ignores retour; word wrapping is
    // asked for on the other canvas only.
    if (pdf_)
      EcrireDansCadrePDF(c_, t, TX_CENTRE | TX_MILIEU | TX_ELLIPSE, x1, y1, x2, y2);
    else
      c_.TexteCadre(t, x1, y1, x2, y2, TX_CENTRE | TX_MILIEU | (retour ? unsigned(TX_COUPURE_MOTS) : 0u));
  }
  void Note(const std::string& t, double x1, double y1, double x2, double y2) {
    const StylePlume avant = c_.PlumeCourante().style;
    c_.DefinirStylePlume(StylePlume::Vide);  // the measuring rectangle stays invisible
    if (pdf_)
      EcrireCentreCadrePDF(c_, x1, y1, x2, y2, t);
    else
      Boite(t, x1, y1, x2, y2, true);
    c_.DefinirStylePlume(avant);
  }
  // A filled-in text, vertically centred: h 0 left, 2 centre.
  void Valeur(const std::string& t, double x1, double y1, double x2, double y2, int h = 0) {
    // Nothing is drawn for an empty value, so callers can pass fields without testing them.
    if (t.empty()) return;
    const unsigned f = FormatAlignement(h, 1);
    if (pdf_)
      EcrireDansCadrePDF(c_, t, f | TX_ELLIPSE, x1, y1, x2, y2);
    else
      c_.TexteCadre(t, x1, y1, x2, y2, f);
  }
  // largeur matters only on screen or paper and facteur only in the PDF, so a call has to give
  // both.
  void Signature(int code, double x, double y, int largeur, double facteur) {
    if (pdf_)
      DessinerSignaturePDF(d_, c_, code, x, y, facteur);
    else
      DessinerSignature(d_, code, x, y, largeur, c_);
  }

  void Cadres();
  void TextesFixes();
  void Cartons();
  void Reserves();
  void Arbitres();
  void Rapport();
  void Signatures();

  TDATA& d_;
  const EtatDessin& e_;
  std::string web_;
  int F_;
};

void PageVerso::Dessiner() {
  c_.DefinirNomPolice(e_.PoliceFeuille);
  c_.DefinirBrosse(StyleBrosse::Vide);
  c_.DefinirCouleurTexte(Qt::black);
  Plein();
  Cadres();
  TextesFixes();
  // From here on the text boxes must not show an outline; Barre turns the line back on for itself.
  c_.DefinirStylePlume(StylePlume::Vide);
  // A blank print stops after the frames and captions. The PDF ignores this setting.
  if (!pdf_ && e_.ImpressionVierge) return;
  if (!IdFeuilleValide(F_)) return;
  Cartons();
  Reserves();
  Arbitres();
  Rapport();
  Signatures();
}

// The card table has ten rows of 3 mm between y 26 and 56, and the referee table four rows of 4 mm
// between 76 and 92. Cartons and Arbitres compute their positions from these figures, so a moved
// line has to be moved there too.
void PageVerso::Cadres() {
  Plein();
  Cadre(20, 16, 275, 56);
  for (double y : {20, 26}) c_.Ligne(20, y, 275, y);
  c_.Ligne(132, 23, 162, 23);
  for (double x : {42, 82, 122, 132, 152, 162}) c_.Ligne(x, 20, x, 56);
  // This divider starts at 23 rather than 20 because the "Jaune - Rouge" heading spans both
  // columns; only the "1 Pt" and "2 Pt" captions below are separated.
  c_.Ligne(142, 23, 142, 56);
  Cadre(20, 60, 142, 92);
  for (double y : {64, 72, 76}) c_.Ligne(20, y, 142, y);
  for (double x : {50, 122}) c_.Ligne(x, 72, x, 92);
  Cadre(20, 96, 142, 164);
  for (double y : {100, 110}) c_.Ligne(20, y, 142, y);
  Cadre(20, 168, 142, 197);
  c_.Ligne(20, 190, 142, 190);
  for (double x : {62, 102}) c_.Ligne(x, 168, x, 190);
  Cadre(153, 60, 275, 183);
  for (double y : {64, 76}) c_.Ligne(153, y, 275, y);
}

void PageVerso::TextesFixes() {
  const std::string federation = kTitreFederation;
  const std::string& titre = d_.FeuilleCourante.TITREGENERAL;
  if (pdf_) {
    Police(8, true);
    Boite(titre, 21, 7, 277, 13);
    Police(6);
    Boite(federation, 21, 11, 277, 17);
  } else {
    Police(8, true);
    if (!titre.empty()) c_.TexteCentre(titre, 148, 5);
    Police(6);
    c_.TexteCentre(federation, 148, 9);
  }
  Police(8, true);
  // Caption boxes reach about a millimetre beyond the printed frame, which leaves the text centred
  // while giving it more height than the narrow strip.
  Boite("CARTONS", 20, 15, 275, 21);
  Police(8);
  Boite(cp("N° licence"), 20, 20, 42, 26);
  Boite(cp("Nom  Prénom"), 42, 20, 82, 26);
  Boite("Association", 82, 20, 102, 26);
  Police(6);
  Boite("Jaune", 122, 19, 132, 24);
  Boite("Jaune - Rouge", 132, 19, 152, 24);
  Boite("Rouge", 152, 19, 162, 24);
  Boite("1 Pt", 132, 22, 142, 27);
  Boite("2 Pt", 142, 22, 152, 27);
  Boite("J.A.", 152, 22, 162, 27);
  Boite("MOTIF DES CARTONS", 162, 20, 275, 26);
  Boite("ARBITRES", 20, 59, 142, 65);
  Note(cp("A compléter obligatoirement en Nationale\ret en cas de non-conformité le préciser dans la partie "
          "\"Rapport du Juge-Arbitre\""),
       20, 63, 142, 73);
  Boite(cp("N° Licence"), 20, 71, 50, 77);
  Boite(cp("NOM Prénom"), 50, 71, 122, 77);
  Boite("Grade", 122, 71, 142, 77);
  Police(8, true);
  Boite("RAPPORT DU JUGE-ARBITRE", 20, 95, 142, 101);
  Police(6);
  Note(cp("A compléter obligatoirement en cas d'incident de jeu, de non-conformité des conditions de jeu\ret "
          "de non-respect des obligations d'arbitrage en nationale\r(Vous pouvez déborder de ce \"cadre\" et "
          "effectuer un rapport complet sur une feuille annexe)."),
       20, 99, 142, 111);
  Police(8, true);
  Boite("RESERVES ET / OU RECLAMATIONS", 153, 59, 275, 65);
  Police(6);
  Note(cp("Pour chaque réserve ou réclamation, veuillez noter l'heure et la marque au moment de "
          "l'infraction\ret faire signer chaque capitaine sous chaque réserve ou réclamation\rLa signature "
          "n'atteste que la connaissance, et non la reconnaissance des faits"),
       153, 63, 275, 77);
  Police(8, true);
  Boite("Capitaine Equipe A", 20, 167, 60, 173);
  Boite("Juge-Arbitre", 60, 167, 102, 173);
  Boite("Capitaine Equipe X", 102, 167, 142, 173);
  Police(6);
  Note(
      "La signature des capitaines atteste de la connaissance des cartons, des arbitres et du rapport du "
      "juge "
      "arbitre",
      20, 189, 142, 198);
  const std::string info = "Toutes les informations sont disponibles sur : \r" + web_;
  if (pdf_) {
    // two lines from the top of the box, each centred
    const StylePlume avant = c_.PlumeCourante().style;
    // TexteCadre is called directly here, so the pen has to be emptied and restored by hand, as
    // Note does.
    c_.DefinirStylePlume(StylePlume::Vide);
    c_.TexteCadre(info, 153, 189, 275, 198, TX_CENTRE | TX_HAUT | TX_DECOUPE);
    c_.DefinirStylePlume(avant);
  } else {
    Boite(info, 153, 189, 275, 198, true);
  }
  // A meeting number of 2 or more selects the second logo, and the image name passed along follows
  // the same choice.
  const bool zuno = d_.FeuilleCourante.IDrencontre >= 2;
  c_.Image(zuno ? e_.logoVORKzuno : e_.logoVORK, 250, 185, 270, 197, zuno ? "logoVORKzuno" : "logoVORK");
}

void PageVerso::Cartons() {
  Police(8);
  if (!FeuilleACartons(d_, F_)) {
    Barre(275, 26, 20, 56);
    return;
  }
  // Keys run from 0 to 9 while rows count from 1. A row's position depends on k, so a skipped card
  // leaves its line blank instead of pulling the next ones up.
  for (int k = 1; k <= 10; ++k) {
    const typeCarton ct = LireCarton(d_, CleCarton(F_, k - 1));
    if (Rogner(ct.NOMPRENOM).empty() || (pdf_ && ct.IDCARTON == 0)) continue;
    // The box is 5 mm high, centred on a 3 mm row: for k = 1 it runs from 25 to 30, around the row
    // from 26 to 29. The PDF places it 1 mm lower.
    const double y1 = pdf_ ? 23 + 3 * k : 22 + 3 * k, y2 = y1 + 5;
    const std::string licence = LireJoueur(d_, ct.IDJOUEUR).NUMEROLICENCE;
    if (pdf_) {
      Police(8);
      Valeur(licence, 21, y1, 41, y2);
      Valeur(Rogner(ct.NOMPRENOM), 43, y1, 81, y2);
      // In the PDF the association appears only when both the team and the player number are
      // non-negative.
      if (ct.NROEQUIPE >= 0 && ct.NROJOUEUR >= 0) Valeur(ct.ASSOCIATION, 83, y1, 121, y2);
    } else {
      // The font is fitted to each text in turn, so this call must come directly before the Valeur
      // it serves.
      AjusterPoliceLargeur(c_, 20, 8, licence);
      Valeur(licence, 21, y1, 41, y2);
      AjusterPoliceLargeur(c_, 38, 8, ct.NOMPRENOM);
      Valeur(ct.NOMPRENOM, 43, y1, 81, y2);
      AjusterPoliceLargeur(c_, 38, 8, ct.ASSOCIATION);
      Valeur(ct.ASSOCIATION, 83, y1, 121, y2);
    }
    if (ct.JAUNE == 1) Valeur("X", 122, y1, 132, y2, 2);
    if (ct.JAUNEROUGE1 == 1) Valeur("X", 132, y1, 142, y2, 2);
    if (ct.JAUNEROUGE2 == 1) Valeur("X", 142, y1, 152, y2, 2);
    if (ct.ROUGE == 1) Valeur("X", 152, y1, 162, y2, 2);
    if (!pdf_) AjusterPoliceLargeur(c_, 108, 8, ct.MOTIF);
    Valeur(ct.MOTIF, 163, y1, 274, y2);
  }
  // Brings back 8 pt after the sizes fitted row by row.
  Police(8);
}

void PageVerso::Reserves() {
  Police(8);
  if (!FeuilleAReserveGenre1(d_, F_) && !FeuilleAReserveGenre2(d_, F_)) {
    Barre(275, 76, 153, 183);
    return;
  }
  // haut is the top of the next entry. With a text 20 mm high the first entry runs from 78 to 98,
  // its signatures sit at 100 and the next entry starts at 112.
  double haut = 78;
  for (int k = 0; k < 4; ++k) {
    const typeReserve r = LireReserve(d_, CleReserve(F_, k));
    // An unused slot takes no height, but the signature codes below still follow k and so stay
    // tied to the slot.
    if (r.GENRERESERVE <= 0) continue;
    const std::string t = TexteReserve(r);
    int hauteur;
    if (pdf_) {
      c_.DefinirStylePlume(StylePlume::Vide);
      c_.DefinirBrosse(StyleBrosse::Vide);
      hauteur = HauteurTexteCadrePDF(c_, 20, 110, 142, 164, t);
    } else {
      // the whole entry, so that the signatures come under its last line
      hauteur = HauteurNoteReserve(t, e_.PoliceFeuille);
    }
    const double g = haut + hauteur;
    // Slot 0 uses codes 7 and 8, slot 1 uses 9 and 10, up to 13 and 14 for slot 3; the first of
    // each pair is drawn on the left.
    Signature(7 + 2 * k, 200, g + 2, 20, 0.75);
    Signature(8 + 2 * k, 230, g + 2, 20, 0.75);
    // Text is written only if it starts above the lower edge of its box at 182, otherwise the box
    // would have no height or be upside down.
    if (haut < 182) {
      const unsigned f = TX_GAUCHE | TX_HAUT | TX_COUPURE_MOTS | TX_DECOUPE;
      if (pdf_)
        EcrireDansCadrePDF(c_, t, f | TX_ELLIPSE, 154, haut, 274, 182);
      else
        c_.TexteCadre(t, 154, haut, 274, 182, f);
    }
    haut = g + 14;
  }
}

void PageVerso::Arbitres() {
  Police(8);
  talvo::Table& t = d_.CDSarbitres;
  const int fId = t.FieldIndex("IDARBITRE"), fV = t.FieldIndex("VERSO"), fL = t.FieldIndex("NUMLICENCE");
  const int fN = t.FieldIndex("NOM"), fP = t.FieldIndex("PRENOM"), fG = t.FieldIndex("GRADE");
  int i = 0;
  // If a column is missing the loop is skipped, i stays 0 and the frame is struck through as for
  // an empty list.
  if (fId >= 0 && fV >= 0 && fL >= 0 && fN >= 0 && fP >= 0 && fG >= 0) {
    // four lines fit in the frame
    for (int k = 0; k <= 99 && i < 4; ++k) {
      const int r = t.FindRow("IDARBITRE", talvo::Value(int32_t(CleArbitre(F_, k))));
      // Missing keys are passed over, not taken as the end, because numbering may have gaps. Rows
      // whose VERSO is not 1 are left out too, and i counts only those printed.
      if (r < 0 || EntierDe(t.Get(r, fV)) != 1) continue;
      // Line i = 0 gets the box from 75 to 81, centred on the table row from 76 to 80.
      const double y1 = 75 + 4.0 * i, y2 = y1 + 6;
      Valeur(TexteDe(t.Get(r, fL)), 21, y1, 49, y2, 2);
      Valeur(NomPersonneAffiche(TexteDe(t.Get(r, fN))) + "   " + PrenomAffiche(TexteDe(t.Get(r, fP))), 51, y1,
             121, y2);
      Valeur(TexteDe(t.Get(r, fG)), 123, y1, 141, y2, 2);
      ++i;
    }
  }
  if (i == 0) Barre(142, 76, 20, 90);
}

void PageVerso::Rapport() {
  Police(8);
  if (!FeuilleARapportJA(d_, F_)) {
    Barre(142, 110, 20, 164);
    return;
  }
  const std::string rapport = LireVerso(d_, F_).RAPPORTJA;
  // The report wraps by word and is clipped to a box 1 mm inside the frame; the PDF also marks the
  // cut with an ellipsis.
  const unsigned f = TX_GAUCHE | TX_HAUT | TX_COUPURE_MOTS | TX_DECOUPE;
  if (pdf_)
    EcrireDansCadrePDF(c_, rapport, f | TX_ELLIPSE, 21, 111, 141, 163);
  else
    c_.TexteCadre(rapport, 21, 111, 141, 163, f);
}

void PageVerso::Signatures() {
  // The codes are not in page order: 5 is the left box of captain A, 4 the referee in the middle
  // and 6 captain X on the right.
  Signature(5, 30, 175, 25, 1);
  Signature(4, 72, 175, 25, 1);
  Signature(6, 112, 175, 25, 1);
  Police(6);
  const typeFeuille& f = d_.FeuilleCourante;
  const typeEquipe &A = d_.EquipesCourantes[0], &X = d_.EquipesCourantes[1];
  auto nom = [](const std::string& n, const std::string& p) { return NomPrenomAffiches(n, p); };
  // Names go in the strip around the rule at y 190, below the signature images that start at 175.
  Valeur(nom(A.NOMCAPITAINE, A.PRENOMCAPITAINE), 21, 185, 61, 191, 2);
  Valeur(nom(f.NOMJA, f.PRENOMJA), 63, 185, 101, 191, 2);
  Valeur(nom(X.NOMCAPITAINE, X.PRENOMCAPITAINE), 103, 185, 141, 191, 2);
}

}  // namespace

void DessinerFeuilleVerso(TDATA& d, Canevas& c, const EtatDessin& e, const std::string& adresseWeb) {
  PageVerso(d, c, e, false, adresseWeb).Dessiner();
}

void DessinerPDFFeuilleVerso(TDATA& d, Canevas& c, const EtatDessin& e, const std::string& adresseWeb) {
  PageVerso(d, c, e, true, adresseWeb).Dessiner();
}

}  // namespace talvo::dessin
