/*
 * Builds the referee's additional report: a fixed heading with the match details, the rich text
 * flowing over as many pages as it takes, then a contact and signature block. The preview draws
 * just that and saves it. The final version first removes the old file, asks whether to go on
 * without a signature, and can append the front and back of the match sheet. Vertical positions
 * are passed along in whole millimetres, and the page canvas is fetched again after a possible
 * page change.
 */
#include "drawing/rapport_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <cmath>
#include <system_error>

#include "core/catalogue.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "drawing/canevas_pdf.h"
#include "drawing/images_signatures.h"
#include "drawing/recto.h"
#include "drawing/rendus_feuilles.h"
#include "drawing/routines.h"
#include "drawing/rtf.h"
#include "drawing/verso.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

// Margins in mm on a 210 x 297 page: text lies between x = 15 and 195 and stops at y = 287.
constexpr int kGauche = 15, kHaut = 10, kDroite = 15, kBas = 10;
constexpr unsigned kLigne = TX_GAUCHE | TX_MILIEU | TX_ELLIPSE;

// The bullet or number of a list item, left of its first line (the lines alone do not draw it).
void MarqueDeListe(QPainter& p, const QTextBlock& b, const QTextLine& ligne, const QPointF& coin) {
  // Bullets of the three unordered styles are all drawn as the same round dot; other styles use
  // the item's own number or letter.
  const QTextListFormat::Style style = b.textList()->format().style();
  const bool puce = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                    style == QTextListFormat::ListSquare;
  const QString marque = puce ? QString(QChar(0x2022)) : b.textList()->itemText(b);
  QFont police = b.charFormat().font();
  // The mark takes the font of the item's first piece of text, so that it matches the size and
  // weight beside it.
  if (b.begin() != b.end()) police = b.begin().fragment().charFormat().font();
  p.setFont(police);
  const QFontMetricsF m(police, p.device());
  // Measured backwards from the start of the line, so a longer number such as "10." grows to the
  // left and the text stays aligned.
  const double x = coin.x() + ligne.x() - m.horizontalAdvance(marque + "  ");
  p.drawText(QPointF(x, coin.y() + ligne.y() + ligne.ascent()), marque);
}

// Rich text from the current position between the margins, onto new portrait pages as needed;
// the position in millimetres under its last line.
int CoulerTexteRiche(DocumentPDF& doc, const std::string& rtf, const std::string& police, double taille) {
  // Needs direct access to a QPainter; on another kind of canvas no text is drawn and the position
  // comes back unchanged.
  auto* canevas = dynamic_cast<CanevasPeintre*>(&doc.Page());
  if (!canevas) return doc.PositionCourante();
  QPainter& p = canevas->Peintre();
  const double pxMm = DocumentPDF::Resolution / 25.4;
  QTextDocument td;
  // Ties line breaking to the metrics of the PDF device; with screen metrics the measured widths
  // would not match what is drawn.
  td.documentLayout()->setPaintDevice(p.device());
  QFont f(VersQt(police));
  f.setPointSizeF(taille);
  td.setDefaultFont(f);
  // Page margins are added when drawing, so the document must not add its own.
  td.setDocumentMargin(0);
  td.setIndentWidth(8 * pxMm);
  LireRTF(rtf, td);
  td.setTextWidth((210 - kGauche - kDroite) * pxMm);
  const double haut = kHaut * pxMm, bas = (297 - kBas) * pxMm;
  // Maps the continuous text onto pages: a line at height h in the document is drawn at origine +
  // h. It becomes negative after a page change.
  double origine = doc.PositionCourante() * pxMm;  // page y of the text's top
  double fin = origine;
  for (QTextBlock b = td.begin(); b.isValid(); b = b.next()) {
    QTextLayout* l = b.layout();
    if (!l) continue;
    const QRectF cadre = td.documentLayout()->blockBoundingRect(b);
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine ligne = l->lineAt(i);
      const double haute = cadre.top() + ligne.y();
      // Break when the line would pass the bottom margin, unless it is already at the top of a
      // page: a line taller than the page would otherwise open another page in vain.
      if (origine + haute + ligne.height() > bas && origine + haute > haut) {
        doc.NouvellePage(false);
        origine = haut - haute;
      }
      // Fetched for each line because the page may just have changed; p belongs to the first page.
      QPainter& peintre = dynamic_cast<CanevasPeintre&>(doc.Page()).Peintre();
      // Pen and list font are undone after the line, so they do not leak into later drawing.
      peintre.save();
      peintre.setPen(Qt::black);
      const QPointF coin(kGauche * pxMm + cadre.left(), origine + cadre.top());
      ligne.draw(&peintre, coin);
      if (i == 0 && b.textList()) MarqueDeListe(peintre, b, ligne, coin);
      peintre.restore();
      fin = origine + haute + ligne.height();
    }
  }
  // Rounded up so that what follows does not touch the text; the small subtraction keeps
  // 130.0000001 at 130 instead of 131.
  return static_cast<int>(std::ceil(fin / pxMm - 1e-6));
}

void Cadre(Canevas& c, const std::string& t, double y1, double y2, unsigned format = kLigne, double x1 = 15) {
  EcrireDansCadrePDF(c, t, format, x1, y1, 195, y2);
}

// Appends two pages, front then back. The front's orientation depends on the sheet's layout, the
// back is landscape.
void AjouterFeuille(TDATA& d, DocumentPDF& doc, const EtatDessin& e, const RendusPDF& rendus) {
  const TraitsFeuille t = Traits(d.FeuilleCourante.GENREFEUILLE);
  const bool pro = t.recto == DispositionRecto::Pro;
  const bool neuf = t.recto == DispositionRecto::TroisBlocs;
  doc.NouvellePage(!t.RectoPortrait());
  Canevas& recto = doc.Page();
  recto.DefinirNomPolice(e.PoliceFeuille);
  // The Pro and three-block fronts are drawn only by a plugged-in renderer; the built-in front
  // takes the remaining layouts.
  if (pro && rendus.rectoPro)
    rendus.rectoPro(d, recto, true);
  else if (neuf && rendus.recto8006)
    rendus.recto8006(d, recto, true);
  else if (!pro && !neuf)
    DessinerPDFFeuilleRecto(d, recto, true, e);
  doc.NouvellePage(true);
  Canevas& verso = doc.Page();
  verso.DefinirNomPolice(e.PoliceFeuille);
  // A plugged-in back takes precedence over the built-in one.
  if (rendus.verso)
    rendus.verso(d, verso);
  else
    DessinerPDFFeuilleVerso(d, verso, e);
}

// The report's pages: header, match, the text over as many pages as it needs, the JA's block.
void DessinerRapport(TDATA& d, DocumentPDF& doc, const std::string& rapportRTF, const EtatDessin& e,
                     const CoordonneesFederation& federation) {
  const typeFeuille& f = d.FeuilleCourante;
  doc.Marges(kGauche, kHaut, kDroite, kBas);
  doc.NouvellePage(false);
  Canevas& c = doc.Page();
  c.DefinirNomPolice(e.PoliceFeuille);

  const QImage& logo = f.IDrencontre < 2 ? e.logoVORK : e.logoVORKzuno;
  if (!logo.isNull()) c.Image(logo, 92, 26, 118, 39, f.IDrencontre < 2 ? "logoVORK" : "logoVORKzuno");
  // Without a pen the two grey bands have no outline; the solid pen is restored below for the
  // rest.
  c.DefinirPlume({StylePlume::Vide, Qt::black, 1});
  c.DefinirBrosse(StyleBrosse::Plein, QColor(238, 238, 238));
  c.Rectangle(15, 10, 195, 16);
  c.Rectangle(15, 40, 195, 46);
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirPlume({StylePlume::Plein, Qt::black, 1});
  Police police;
  police.nom = e.PoliceFeuille;
  police.taille = 10;
  police.gras = true;
  c.DefinirPolice(police);

  const QDate jour = (e.Maintenant.isNull() ? QDateTime::currentDateTime() : e.Maintenant).date();
  Cadre(c, kTitreFederation, 16, 22);
  Cadre(c, SaisonRapport(jour.year(), jour.month()), 16, 22, TX_DROITE | TX_MILIEU | TX_ELLIPSE);
  Cadre(c, e.AdresseFederation, 22, 28);
  Cadre(c, e.CodePostalVille, 28, 34);
  Cadre(c, cp("Tél : ") + federation.telephone, 34, 40);
  c.DefinirTaille(14);
  Cadre(c, "RAPPORT COMPLEMENTAIRE DU JUGE ARBITRE", 50, 58, TX_CENTRE | TX_HAUT | TX_ELLIPSE);
  Cadre(c, "DU CHAMPIONNAT PAR EQUIPES", 58, 66, TX_CENTRE | TX_MILIEU | TX_ELLIPSE);
  c.DefinirTaille(10);
  c.DefinirGras(false);
  Cadre(c, "Rappel : le rapport de juge-arbitrage est le verso de la feuille de rencontre", 65, 73,
        TX_CENTRE | TX_MILIEU | TX_ELLIPSE);
  Cadre(c, cp("ce rapport complémentaire n'est à utiliser qu'en cas d'incident grave."), 71, 79,
        TX_CENTRE | TX_MILIEU | TX_ELLIPSE);
  Cadre(c,
        "Niveau : " + f.NIVEAURENCONTRE + ",   Division : " + f.DIVISIONRENCONTRE +
            ",   Sexe : " + f.GENRERENCONTRE + ",   Poule : " + f.POULERENCONTRE + cp(",   Journée : ") +
            f.NUMEROJOURNEE + ",   Phase : " + f.PHASE,
        83, 89);
  Cadre(c, "Lieu : " + f.LIEURENCONTRE + ",   Date : " + f.DATERENCONTRE + ",   Heure : " + f.HEURERENCONTRE,
        89, 95);
  const int recevant = f.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  Cadre(c,
        cp("L'équipe ") + LibelleEquipe(d, recevant) + cp(" recevait l'équipe ") +
            LibelleEquipe(d, 1 - recevant),
        95, 101);
  Cadre(c, cp("A compléter obligatoirement en cas d'incident grave"), 106, 112);
  Cadre(c, "Description des faits : ", 112, 118);

  doc.PoliceRapport(e.PoliceFeuille, 7);
  // The text starts one line of the 7-point report font below the heading that ends at 118, which
  // is why the font is set first.
  doc.DefinirPosition(118);
  doc.NouvelleLigne();
  int v = CoulerTexteRiche(doc, rapportRTF, e.PoliceFeuille, 7);
  // 54 is the height of the block drawn below, whose last row ends at v + 54; change both
  // together. The limit is 287: v = 233 still fits, 234 moves the block to a new page.
  if (v + 54 > 297 - kBas) {  // the block after the text stays whole
    doc.NouvellePage(false);
    v = kHaut;
  }
  // The text may have ended on a later page than c, so the canvas is taken again and its font and
  // pen are set anew.
  Canevas& b = doc.Page();
  b.DefinirNomPolice(e.PoliceFeuille);
  b.DefinirTaille(10);
  b.DefinirGras(false);
  b.DefinirPlume({StylePlume::Plein, Qt::black, 1});
  Cadre(b,
        cp("Rapport effectué par  ") + f.NOMJA + " " + f.PRENOMJA + cp("    N° de licence : ") +
            f.NUMEROLICENCEJA + "     Association : " + f.NOMCLUBJA,
        v, v + 6);
  Cadre(b,
        "Adresse mail : " + f.EMAILJA + cp("    Tél. (domicile) : ") + f.TELDOMJA +
            cp("    Tél. (portable) : ") + f.TELMOBJA,
        v + 6, v + 12);
  Cadre(b, "Signature", v + 12, v + 18);
  // At most 14 mm high, so it ends by v + 26, above the next line at v + 30.
  DessinerSignaturePDF(d, b, SIGNATURE_JA_RECTO, 35, v + 12, 1);
  Cadre(b, "Envoyer le rapport :", v + 30, v + 36);
  Police souligne = b.PoliceCourante();
  souligne.souligne = true;
  b.DefinirPolice(souligne);
  Cadre(b, "pour les rencontres de nationale 1,2 ou 3 :", v + 36, v + 42);
  souligne.souligne = false;
  b.DefinirPolice(souligne);
  Cadre(b,
        cp("à la VORK soit par mail à ") + federation.email + cp(", soit par courrier à VORK – ") +
            e.AdresseFederation + cp(" – ") + e.CodePostalVille,
        v + 42, v + 48);
  souligne.souligne = true;
  b.DefinirPolice(souligne);
  Cadre(b, "pour les autres rencontres :", v + 48, v + 54);
  souligne.souligne = false;
  b.DefinirPolice(souligne);
  // Same row as the underlined words, continued from x = 60 without the underline.
  Cadre(b, cp(" voir les instructions données par la Commission sportive concernée"), v + 48, v + 54, kLigne,
        60);
}

}  // namespace

// Asks no questions and never appends the match sheet.
Status CreerApercuRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                            const EtatDessin& e, const CoordonneesFederation& federation) {
  DocumentPDF doc(cp("RAPPORT DE JUGE ARBITRAGE"));
  DessinerRapport(d, doc, rapportRTF, e, federation);
  return doc.Enregistrer(chemin);
}

std::string SaisonRapport(int annee, int mois) {
  // A season starts in July: June 2024 gives "saison 2023/2024", July 2024 gives "saison
  // 2024/2025".
  const int debut = mois <= 6 ? annee - 1 : annee;
  return "saison " + std::to_string(debut) + "/" + std::to_string(debut + 1);
}

Status CreerPDFRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                         const EtatDessin& e, const CoordonneesFederation& federation) {
  // Supplies the standard sheet renderers and leaves the work to the overload below.
  return CreerPDFRapportJA(d, chemin, rapportRTF, e, federation, RendusPDFFeuilles(e));
}

Status CreerPDFRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                         const EtatDessin& e, const CoordonneesFederation& federation,
                         const RendusPDF& rendus) {
  // an old report at the target must never be sent for this one
  std::error_code ec;
  if (std::filesystem::is_regular_file(chemin, ec)) std::filesystem::remove(chemin, ec);
  const typeFeuille& f = d.FeuilleCourante;
  // Asked after the old file is gone, so refusing leaves no report at the target.
  if (!SignatureExiste(d, f.IDFEUILLE, SIGNATURE_JA_RECTO)) {
    Message m;
    m.kind = MsgKind::Warning;
    m.text =
        cp("La signature numérique du JA n'existe pas\rle document PDF ne sera pas signé\rVoulez-vous "
           "continuer?");
    m.buttons = {MsgButton::Yes, MsgButton::No};
    // A refusal fails with an empty reason, which sets it apart from a failure that has a message
    // to show.
    if (d.Messages.Show(m) != MsgButton::Yes) return Status::Fail({});
  }
  DocumentPDF doc(cp("RAPPORT DE JUGE ARBITRAGE"));
  DessinerRapport(d, doc, rapportRTF, e, federation);
  // Comes after the report is drawn, so the sheet's pages follow it; any answer other than
  // agreement saves the report alone.
  if (d.Messages.Confirmer(cp("Voulez-vous ajouter la feuille au rapport ?")))
    AjouterFeuille(d, doc, e, rendus);
  return doc.Enregistrer(chemin);
}

}  // namespace talvo::dessin
