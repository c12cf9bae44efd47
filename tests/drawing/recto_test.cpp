// The general sheet front on the recorder, in PDF files read back with poppler and in images.
#include "drawing/recto.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

#include "drawing/canevas_pdf.h"
#include "feuille_exemple.h"
#include "support/lecture_pdf.h"

using namespace talvo::dessin;
using talvo::cp;
using talvo::test::FeuilleExemple;
using talvo::test::LirePDF;
using talvo::test::PageImage;

namespace {

EtatDessin Etat(bool vierge = false, bool sansScores = false) {
  EtatDessin e = EtatDessinParDefaut();
  e.ImpressionVierge = vierge;
  e.ImpressionSansScores = sansScores;
  e.Maintenant = QDateTime(QDate(2026, 3, 14), QTime(18, 5, 0));
  e.VersionProgramme = "1.0.0";
  return e;
}

CanevasEnregistreur Imprimer(const DonneesRecto& s, const EtatDessin& e) {
  CanevasEnregistreur c;
  DessinerFeuilleRecto(s, c, e);
  return c;
}

CanevasEnregistreur ImprimerPDF(const DonneesRecto& s, bool mention = false) {
  CanevasEnregistreur c(true);
  DessinerPDFFeuilleRecto(s, c, mention, Etat());
  return c;
}

// The page of the PDF renderer as a file.
QByteArray DocumentRecto(const DonneesRecto& s) {
  DocumentPDF doc("TALVO");
  doc.NouvellePage(true);
  DessinerPDFFeuilleRecto(s, doc.Page(), false, Etat());
  QByteArray b;
  EXPECT_TRUE(doc.Terminer(b));
  return b;
}

// The print page sent to a PDF printer (full page, no margins).
QByteArray ImpressionRecto(const DonneesRecto& s, const EtatDessin& e) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    QPdfWriter w(&buf);
    w.setResolution(600);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&w);
    CanevasPeintre c(p);
    DessinerFeuilleRecto(s, c, e);
  }
  return b;
}

bool ALigne(const CanevasEnregistreur& c, double x1, double y1, double x2, double y2) {
  return c.NombreLignes(x1, y1, x2, y2, 1e-9) > 0;
}

// The outline (x1, y1)-(x2, y2) drawn as four lines.
void VerifierCadre(const CanevasEnregistreur& c, double x1, double y1, double x2, double y2) {
  EXPECT_TRUE(ALigne(c, x1, y1, x2, y1) && ALigne(c, x2, y1, x2, y2) && ALigne(c, x2, y2, x1, y2) &&
              ALigne(c, x1, y2, x1, y1))
      << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
}

// The text box whose inner top-left corner is (x, y).
const Operation* En(const CanevasEnregistreur& c, double x, double y) {
  for (const Operation& o : c.ops)
    if (o.genre == Operation::TexteCadre && std::abs(o.x1 - x) < 1e-9 && std::abs(o.y1 - y) < 1e-9) return &o;
  return nullptr;
}
std::string TexteEn(const CanevasEnregistreur& c, double x, double y) {
  const Operation* o = En(c, x, y);
  return o ? o->texte : std::string("<rien>");
}

const Operation* Seul(const CanevasEnregistreur& c, const std::string& t) {
  auto v = c.Textes(t);
  EXPECT_EQ(v.size(), 1u) << t;
  return v.empty() ? nullptr : v[0];
}

}  // namespace

TEST(FeuilleRecto, WorkedExampleOfCode205) {
  const DonneesRecto s = FeuilleExemple(205);
  const typeFormatFeuille& f = s.format;
  EXPECT_EQ(
      (std::vector<int>{f.yEntetes, f.yCompositions, f.yParties, f.yBas, f.largeurCadre, f.largeurParties,
                        f.xResultat, f.xGauche, f.xDroite, f.hauteurPartie, f.hauteurLigne}),
      (std::vector<int>{16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5}));
  for (const CanevasEnregistreur& c : {Imprimer(s, Etat()), ImprimerPDF(s)}) {
    VerifierCadre(c, 10, 16, 142, 36);   // referee
    VerifierCadre(c, 152, 16, 284, 36);  // match
    VerifierCadre(c, 10, 50, 142, 70);   // team A
    VerifierCadre(c, 152, 50, 284, 70);  // team X
    VerifierCadre(c, 10, 88, 284, 168);  // games grid
    VerifierCadre(c, 10, 180, 23, 196);  // check boxes of the bottom row
    EXPECT_TRUE(ALigne(c, 218, 16, 218, 36));
  }
  // the same boxes read back from the PDF through the texts they hold
  const auto pages = LirePDF(DocumentRecto(s));
  ASSERT_EQ(pages.size(), 1u);
  const auto& p = pages[0];
  EXPECT_NEAR(p.largeur, 297, 0.5);
  const struct {
    const char* texte;
    int align;  // 0 left edge at x, 1 right edge, 2 centre
    double x, yCentre;
  } cas[] = {
      {"Nom, Prénom, Adresse mail, Licence et Club du Juge-Arbitre :", 2, 76, 18.5},
      {"Nom et Prénom :", 0, 11, 23.5},
      {"Club :", 0, 56, 33.5},
      {"Gymnase Nord", 2, 185, 18.5},
      {"Division : R2", 2, 185, 33.5},
      {"N° 07620011", 0, 11, 52.5},
      {"N° Licence", 0, 153, 57.5},
      {"NOM - PRENOM", 0, 177, 57.5},
      {"SCORES", 2, 42.5, 93},
      {"ORDRE DES PARTIES", 2, 166.5, 98},
      {"POINTS", 2, 271, 93},
      {"TOTAL DES POINTS DE CHAQUE EQUIPE", 1, 257, 163},
      {"Capitaine équipe A", 0, 50, 182},
      {"Réserves", 0, 24, 182},
  };
  for (const auto& c : cas) {
    const bool equipeX = std::string(c.texte) == "N° Licence" || std::string(c.texte) == "NOM - PRENOM";
    const auto m = p.Phrase(c.texte, equipeX ? 150 : -1);
    ASSERT_TRUE(m) << c.texte;
    const double x = c.align == 0 ? m->x1 : c.align == 1 ? m->x2 : (m->x1 + m->x2) / 2;
    EXPECT_NEAR(x, c.x, 0.6) << c.texte;
    EXPECT_NEAR((m->y1 + m->y2) / 2, c.yCentre, 0.6) << c.texte;
  }
}

// Every left-, right- or centre-aligned single word the PDF renderer lays out comes back at its
// place, for each general code.
TEST(FeuilleRecto, PdfTextsLandWhereTheRendererPutThem) {
  for (int code : {205, 405, 4018, 41}) {
    DonneesRecto s = FeuilleExemple(code);
    s.feuille.SCOREACQUIS = 1;
    s.feuille.PARTIESCOREACQUIS = s.format.nbParties - 2;
    const CanevasEnregistreur rec = ImprimerPDF(s);
    const QByteArray pdf = DocumentRecto(s);
    if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE")) {
      QFile f(QString::fromLocal8Bit(sortie) + "/recto-" + QString::number(code) + ".pdf");
      if (f.open(QIODevice::WriteOnly)) f.write(pdf);
    }
    const auto pages = LirePDF(pdf);
    ASSERT_EQ(pages.size(), 1u);
    int verifies = 0;
    for (const Operation& o : rec.ops) {
      if (o.genre != Operation::TexteCadre || o.texte.empty() || o.texte.find(' ') != std::string::npos ||
          o.texte.find('"') != std::string::npos || rec.Textes(o.texte).size() != 1 ||
          (o.format & TX_ELLIPSE) || pages[0].Compte(talvo::Cp1252VersUtf8(o.texte)) != 1)
        continue;
      const auto m = pages[0].Mot(talvo::Cp1252VersUtf8(o.texte));
      ASSERT_TRUE(m) << code << " " << o.texte;
      const double x = (o.format & TX_DROITE) ? m->x2 : (o.format & TX_CENTRE) ? (m->x1 + m->x2) / 2 : m->x1;
      const double attendu = (o.format & TX_DROITE)   ? o.x2
                             : (o.format & TX_CENTRE) ? (o.x1 + o.x2) / 2
                                                      : o.x1;
      EXPECT_NEAR(x, attendu, 0.6) << code << " " << o.texte;
      if (o.format & TX_MILIEU) {
        EXPECT_NEAR((m->y1 + m->y2) / 2, (o.y1 + o.y2) / 2, 0.6) << code << " " << o.texte;
      }
      ++verifies;
    }
    EXPECT_GT(verifies, 20) << code;
  }
}

// The print page in its three modes, sent to a PDF printer and read back, then drawn at 150 dpi.
TEST(FeuilleRecto, PrintModesOnEveryCode) {
  enum Mode { Remplie, Vierge, SansScores };
  for (int code : {205, 405, 4018, 41}) {
    for (Mode mode : {Remplie, Vierge, SansScores}) {
      DonneesRecto s = FeuilleExemple(code);
      s.feuille.SCOREACQUIS = 1;
      s.feuille.PARTIESCOREACQUIS = s.format.nbParties - 2;
      const EtatDessin e = Etat(mode == Vierge, mode == SansScores);
      const std::string quoi = std::to_string(code) + " mode " + std::to_string(mode);
      const auto pages = LirePDF(ImpressionRecto(s, e));
      ASSERT_EQ(pages.size(), 1u) << quoi;
      const auto& p = pages[0];
      for (const char* t : {"FEDERATION VORK DE TENNIS DE TABLE", "ORDRE DES PARTIES", "Capitaine équipe A",
                            "Signature du Juge Arbitre", "NOM - PRENOM"})
        EXPECT_TRUE(p.Contient(t)) << quoi << " " << t;
      EXPECT_EQ(p.Contient("MARTIN"), mode != Vierge) << quoi;
      EXPECT_EQ(p.Contient("Gymnase Nord"), mode != Vierge) << quoi;
      EXPECT_EQ(p.Contient("Lieu :"), mode == Vierge) << quoi;
      EXPECT_EQ(p.Contient("DUPONT1"), mode != Vierge) << quoi;  // game names
      EXPECT_EQ(p.Contient("-9"), mode == Remplie) << quoi;      // set figures
      EXPECT_EQ(p.Contient("Association"), mode == Vierge) << quoi;
      const auto fed = p.Phrase("FEDERATION VORK DE TENNIS DE TABLE");
      ASSERT_TRUE(fed);
      EXPECT_NEAR((fed->x1 + fed->x2) / 2, 148, 0.6);
      EXPECT_NEAR(fed->y1, 3, 0.6);
      const auto sc = p.Mot("SCORES");
      ASSERT_TRUE(sc);
      EXPECT_NEAR((sc->x1 + sc->x2) / 2, s.format.xGauche + 32.5, 0.6) << quoi;

      PageImage img(150);
      DessinerFeuilleRecto(s, *img.canevas, e);
      img.Finir();
      const double L3 = s.format.yParties, L10 = s.format.hauteurPartie, np = s.format.nbParties;
      const double basGrille = L3 + (np + 3) * L10;
      EXPECT_GT(img.Encre(10, L3, 284, basGrille), 2000) << quoi;                      // grid lines and texts
      EXPECT_GT(img.Encre(80, 0, 220, 12), 500) << quoi;                               // titles
      EXPECT_GT(img.Encre(12, 2, 34, 15), 100) << quoi;                                // logo
      EXPECT_GT(img.Encre(75, L3 + (np - 1) * L10, 160, basGrille, true), 0) << quoi;  // red letters
      // red crosses over the points of the games after the acquired score
      EXPECT_EQ(img.Encre(258.5, L3 + (np)*L10 + 1, 283.5, L3 + (np + 2) * L10 - 1, true) > 50,
                mode == Remplie)
          << quoi;
      if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE"))  // pages kept to look at
        img.image.save(QString::fromLocal8Bit(sortie) + "/recto-" + QString::number(code) + "-" +
                       QString::number(mode) + ".png");
    }
  }
}

TEST(GrilleRecto, GamesAfterTheAcquiredScoreAndForfeits) {
  // code 205: games 1 to 5, rows from y 108 (game 1) in steps of 10; points cells 258-271 and 271-284
  const struct {
    int pj;
    bool rouge, chiffres, croix;
    const char *prefixeA, *prefixeX, *pointsA;
  } cas[] = {
      {1, true, true, true, "", "", nullptr},           {3, true, false, true, "(F)  ", "", nullptr},
      {2, false, false, false, "(F)  ", "(F)  ", "0"},  {5, true, true, true, "(A)  ", "", nullptr},
      {7, true, true, true, "(A)  ", "(A)  ", nullptr}, {0, false, true, false, "", "", "0"},
  };
  for (const auto& k : cas) {
    DonneesRecto s = FeuilleExemple(205);
    s.feuille.SCOREACQUIS = 1;
    s.feuille.PARTIESCOREACQUIS = 3;
    typeScore& g4 = s.scores[3];
    g4.PARTIEJOUEE = k.pj;
    const CanevasEnregistreur c = Imprimer(s, Etat());
    const double ya = 138, yb = 148;  // game 4, in row 5
    const Operation* lettre = En(c, 81, ya);
    ASSERT_TRUE(lettre);
    EXPECT_EQ(lettre->texte, "B");
    EXPECT_EQ(lettre->police.couleur, k.rouge ? QColor(255, 0, 0) : QColor(Qt::black)) << k.pj;
    EXPECT_EQ(En(c, 81, ya - 10)->police.couleur, QColor(Qt::black));  // game 3 is before
    const Operation* nomA = En(c, 91, ya);
    ASSERT_TRUE(nomA);
    EXPECT_EQ(nomA->texte, std::string(k.prefixeA) + "DUPONT2 Jean") << k.pj;
    EXPECT_EQ(nomA->police.gras, g4.POINTSA > g4.POINTSX);
    EXPECT_EQ(nomA->police.couleur, lettre->police.couleur);
    EXPECT_EQ(TexteEn(c, 191, ya), std::string(k.prefixeX) + "MOREAU1 Luc") << k.pj;
    // the set figures of game 4 ("-6" "9" "-8" "11"), the unplayed fifth set stroked
    int figures = 0;
    for (const Operation& o : c.ops)
      if (o.genre == Operation::TexteCadre && o.y1 == ya && o.x1 >= 10 && o.x2 <= 75 && !o.texte.empty())
        ++figures;
    EXPECT_EQ(figures, k.chiffres ? 4 : 0) << k.pj;
    EXPECT_TRUE(ALigne(c, 62, yb, 75, ya)) << k.pj;
    int croix = 0;
    for (const Operation& o : c.ops)
      if (o.genre == Operation::Ligne && o.plume.couleur == QColor(255, 0, 0) && std::min(o.y1, o.y2) >= ya &&
          std::max(o.y1, o.y2) <= yb)
        ++croix;
    EXPECT_EQ(croix, k.croix ? 4 : 0) << k.pj;
    if (k.pointsA) {
      EXPECT_EQ(TexteEn(c, 260, ya), k.pointsA) << k.pj;
      EXPECT_EQ(TexteEn(c, 273, ya), k.pj == 2 ? "0" : "1") << k.pj;
    } else {
      EXPECT_EQ(En(c, 260, ya), nullptr) << k.pj;
    }
  }
}

TEST(GrilleRecto, StrokesTotalsAndModes) {
  DonneesRecto s = FeuilleExemple(205);
  s.scores[1] = typeScore{};  // game 2 not played: every set and both points at -1
  s.equipes[0].TOTALPOINTS = 3;
  s.equipes[1].TOTALPOINTS = 12;
  CanevasEnregistreur c = Imprimer(s, Etat());
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(ALigne(c, 10 + 13 * k, 128, 23 + 13 * k, 118)) << k;
  EXPECT_TRUE(ALigne(c, 258, 128, 271, 118));
  EXPECT_TRUE(ALigne(c, 271, 128, 284, 118));
  const Operation* t = En(c, 260, 158);  // totals row 158-168, box 259-270 with the padding
  ASSERT_TRUE(t);
  EXPECT_EQ(t->texte, "03");
  EXPECT_TRUE(t->police.gras);
  EXPECT_EQ(TexteEn(c, 273, 158), "12");
  EXPECT_EQ(TexteEn(c, 6, 148), "5");  // game number in the margin
  // without scores: letters and names, no figures, strokes, points or totals
  CanevasEnregistreur n = Imprimer(s, Etat(false, true));
  EXPECT_EQ(TexteEn(n, 81, 138), "B");
  EXPECT_EQ(TexteEn(n, 91, 138), "DUPONT2 Jean");
  EXPECT_EQ(En(n, 260, 158), nullptr);
  EXPECT_TRUE(n.Textes("-9").empty());
  EXPECT_FALSE(ALigne(n, 10, 128, 23, 118));
  // blank: letters and game numbers only
  CanevasEnregistreur v = Imprimer(s, Etat(true));
  EXPECT_EQ(TexteEn(v, 81, 138), "B");
  EXPECT_EQ(TexteEn(v, 6, 148), "5");
  EXPECT_TRUE(v.TextesContenant("DUPONT").empty());
  EXPECT_EQ(En(v, 260, 158), nullptr);
}

TEST(GrilleRecto, SetColumnsFollowTheWinningSets) {
  for (int mg : {2, 3, 4}) {
    DonneesRecto s = FeuilleExemple(205);
    s.feuille.MANCHESGAGNANTES = mg;
    const CanevasEnregistreur c = Imprimer(s, Etat(true));
    const int ns = 2 * mg - 1;
    const double sw = 65.0 / ns;
    for (int k = 1; k < ns; ++k) EXPECT_TRUE(ALigne(c, 10 + k * sw, 98, 10 + k * sw, 158)) << mg << " " << k;
    for (int k = 1; k <= ns; ++k)
      EXPECT_EQ(TexteEn(c, 10 + (k - 1) * sw + 2, 98), std::string(1, static_cast<char>('0' + k)))
          << mg << " " << k;
    EXPECT_EQ(En(c, 10 + ns * sw + 2, 98), nullptr);
  }
  // a broken count of sets draws no set column and no set figure
  DonneesRecto s = FeuilleExemple(205);
  s.feuille.MANCHESGAGNANTES = 9;
  const CanevasEnregistreur c = Imprimer(s, Etat());
  EXPECT_TRUE(c.Textes("-9").empty());
  EXPECT_EQ(c.Textes("SCORES").size(), 1u);
}

TEST(GrilleRecto, NamesOfDoublesAbsentsAndTheThirdDoubleOfCode41) {
  DonneesRecto s = FeuilleExemple(41);
  const int d3 = s.format.partieDouble3;
  ASSERT_GT(d3, 0);
  const CanevasEnregistreur c = Imprimer(s, Etat());
  EXPECT_EQ(c.Textes("DUPONT5 Jean / DUPONT6 Jean").size(), 1u);
  EXPECT_EQ(c.Textes("MOREAU5 Luc / MOREAU6 Luc").size(), 1u);
  EXPECT_EQ(ImprimerPDF(s).Textes("MOREAU5 Luc / MOREAU6 Luc").size(), 1u);
  // double 1 (game 7) from its players
  const PartieRecto& g7 = s.parties[6];
  EXPECT_EQ(c.Textes(g7.joueurA.NOM + " Jean / " + g7.partenaireA.NOM + " Jean").size(), 1u);
  // the long double text is fitted below 8 pt
  DonneesRecto l = FeuilleExemple(205);
  l.parties[2].joueurA.NOM = "DE LA FONTAINE-MARTINEZ";
  l.parties[2].joueurA.PRENOM = "Jean-Christophe Alexandre";
  l.parties[2].partenaireA.NOM = "DURAND";
  const CanevasEnregistreur cl = Imprimer(l, Etat());
  const Operation* longue = Seul(cl, "DE LA FONTAINE-MARTINEZ Jean-Christophe Alexandre / DURAND Jean");
  ASSERT_TRUE(longue);
  EXPECT_LT(longue->police.taille, 8);
  // absent single player who retired: the prefix, one space and the first name
  DonneesRecto a = FeuilleExemple(205);
  a.parties[0].joueurA.NOM = "ABSENT";
  a.scores[0].PARTIEJOUEE = 5;
  EXPECT_EQ(Imprimer(a, Etat()).Textes("(A)   Jean").size(), 1u);
  // a double partner read "absent" leaves its part empty
  a.parties[2].partenaireA.NOM = "Absent";
  a.parties[2].partenaireA.PRENOM = "";
  EXPECT_EQ(Imprimer(a, Etat()).Textes("DUPONT1 Jean / ").size(), 1u);
}

TEST(EnteteRecto, StampsLogoPadlockAndTitles) {
  DonneesRecto s = FeuilleExemple(205);
  s.equipes[0].FORFAIT = 1;
  s.equipes[1].FORFAIT = 2;
  s.feuille.VERROU = 1;
  for (bool vierge : {false, true}) {
    const CanevasEnregistreur c = Imprimer(s, Etat(vierge));
    for (const char* mot : {"FORFAIT", "EXEMPT"}) {
      const Operation* t = Seul(c, mot);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->genre, Operation::TexteTourne);
      EXPECT_EQ(t->angle, 35);
      EXPECT_EQ(t->police.taille, 80);
      EXPECT_EQ(t->police.couleur, QColor(221, 221, 255));
      EXPECT_EQ((std::array<double, 2>{t->x1, t->y1}), (std::array<double, 2>{80, 120}));
    }
    const Operation* cad = c.ImageNommee("Cadenas");
    ASSERT_TRUE(cad);
    EXPECT_EQ((std::array<double, 4>{cad->x1, cad->y1, cad->x2, cad->y2}),
              (std::array<double, 4>{258, 175, 284, 201}));
    // stamps and padlock come before the blocks
    EXPECT_LT(c.Textes("FORFAIT")[0], c.Textes(cp("Nom et Prénom :"))[0]);
  }
  const CanevasEnregistreur cl = Imprimer(s, Etat());
  const Operation* logo = cl.ImageNommee("logoVORK");
  ASSERT_TRUE(logo);
  EXPECT_EQ((std::array<double, 4>{logo->x1, logo->y1, logo->x2, logo->y2}),
            (std::array<double, 4>{12, 2, 34, 15}));
  s.feuille.IDrencontre = 2;
  EXPECT_TRUE(Imprimer(s, Etat()).ImageNommee("logoVORKzuno"));
  EXPECT_TRUE(ImprimerPDF(s).ImageNommee("logoVORKzuno"));
  const CanevasEnregistreur p = ImprimerPDF(s);
  const Operation* titre = Seul(p, cp("CHAMPIONNAT PAR ÉQUIPES"));
  ASSERT_TRUE(titre);
  EXPECT_EQ((std::array<double, 4>{titre->x1, titre->y1, titre->x2, titre->y2}),
            (std::array<double, 4>{10, 6, 280, 12}));
  EXPECT_EQ(Seul(p, "EXEMPT")->genre, Operation::TexteTourne);
  EXPECT_EQ(p.PoliceCourante().couleur, QColor(Qt::black));
}

// A venue of 64 characters (the field's length) stays in its cell on the print and on the PDF:
// drawn smaller, cut at the cell with "...".
TEST(EnteteRecto, LongVenueStaysInItsCell) {
  DonneesRecto s = FeuilleExemple(205);
  const std::string court = s.feuille.LIEURENCONTRE;
  s.feuille.LIEURENCONTRE = cp("Complexe sportif intercommunal Jean-Baptiste Lemaître, salle n°3");
  ASSERT_EQ(s.feuille.LIEURENCONTRE.size(), 64u);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = pdf ? ImprimerPDF(s) : Imprimer(s, Etat());
    const Operation* lieu = Seul(c, s.feuille.LIEURENCONTRE);
    ASSERT_TRUE(lieu) << pdf;
    EXPECT_EQ(lieu->genre, Operation::TexteCadre) << pdf;
    EXPECT_TRUE(lieu->format & TX_DECOUPE) << pdf;
    EXPECT_TRUE(lieu->format & TX_ELLIPSE) << pdf;
    EXPECT_LT(lieu->police.taille, 8) << pdf;
    // the organism's cell starts where the venue's ends
    const Operation* orga = c.TextesContenant(" : " + s.feuille.LIGUERENCONTRE).at(0);
    EXPECT_LE(lieu->x2, orga->x1 + 0.01) << pdf;
  }
  // a short venue keeps the cell's size
  s.feuille.LIEURENCONTRE = court;
  EXPECT_EQ(Seul(Imprimer(s, Etat()), court)->police.taille, 8);
}

TEST(EnteteRecto, PlayerRowsMarksAndTeamNumbers) {
  DonneesRecto s = FeuilleExemple(205);
  typeJoueur& a1 = s.joueurs[0];
  a1.DATEMUTATION = "04/12/2025";  // 100 days before the match
  a1.NATIONALITE = "C";
  s.joueurs[1].NATIONALITE = "FR";
  s.joueurs[10].NATIONALITE = "FR";
  s.joueurs[11].NOM = "ABSENT";
  s.joueurs[11].PRENOM = "";
  s.joueurs[11].DATEMUTATION = "31/02/20x5";  // malformed: no mark, nothing thrown
  s.joueurs[10].ECHELON = "N";
  s.joueurs[10].PLACE = "12";
  s.numeros[1] = cp("N° 07590022 / 07590099");
  s.numerosEntente[1] = "07590022 / 07590099";
  const CanevasEnregistreur c = Imprimer(s, Etat());
  const Operation* m = Seul(c, "M C.E. ");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->police.taille, 6);
  EXPECT_DOUBLE_EQ(m->x1, 10 + 132 - 26 + 1);
  EXPECT_TRUE(c.Textes("E").empty());  // "FR" is French on both sides
  EXPECT_EQ(c.TextesContenant("X   Absent").size(), 1u);
  EXPECT_EQ(c.Textes("1500 / N12").size(), 1u);
  EXPECT_EQ(Seul(c, "07590022 / 07590099")->police.taille, 6);
  EXPECT_EQ(Seul(c, cp("N° 07620011"))->police.taille, 8);
  EXPECT_EQ(c.Textes(cp("A   DUPONT1  Jean")).size(), 1u);
  EXPECT_EQ(c.Textes(cp("MARTIN   Paul")).size(), 1u);
  EXPECT_EQ(c.Textes("Division  R2").size(), 1u);
  // codes 406 and 3012: the last column shows the year of birth
  DonneesRecto n = FeuilleExemple(406);
  n.joueurs[0].NAISSANCE = "02/05/1990";
  const CanevasEnregistreur cn = Imprimer(n, Etat());
  EXPECT_EQ(cn.Textes("Naiss.").size(), 2u);
  EXPECT_EQ(cn.Textes("1990").size(), 1u);
  EXPECT_TRUE(cn.Textes("Cartons").size() == 1u);  // only the check box label
  // blank sheet: labels and letters, no values
  const CanevasEnregistreur v = Imprimer(s, Etat(true));
  for (const char* t : {"Lieu : ", "Organisme : ", "Date : ", "Heure : ", "Niveau :", "Genre : ",
                        "Division : ", "Poule : ", "Association", "W"})
    EXPECT_FALSE(v.Textes(t).empty()) << t;
  for (const char* t : {"Gymnase Nord", "ja@exemple.fr", "ASC Lumbres  1", "6200100"})
    EXPECT_TRUE(v.Textes(t).empty()) << t;
}

TEST(BasRecto, ResultRowsPhaseBoxNotesAndFooter) {
  DonneesRecto s = FeuilleExemple(405);
  s.feuille.LETTRECLUBRECEVANT = "X";
  s.feuille.PHASE = "Aller";
  s.feuille.RGjourTour = 1;
  s.feuille.tour = 4;
  s.feuille.DATELIVE = "14/03/2026 18:00";
  s.reserves = true;
  s.cartons = true;
  const CanevasEnregistreur c = Imprimer(s, Etat());
  EXPECT_EQ(TexteEn(c, 129, 180), "US Gravelines  1");  // the receiving team on top
  EXPECT_EQ(TexteEn(c, 129, 188), "ASC Lumbres  1");
  EXPECT_EQ(TexteEn(c, 189, 180), "02");
  EXPECT_EQ(TexteEn(c, 199, 188), "12");
  EXPECT_EQ(Seul(c, "Aller")->police.taille, 6);
  EXPECT_EQ(Seul(c, cp("N° 4"))->police.taille, 8);
  EXPECT_EQ(c.Textes("Tour").size(), 1u);
  EXPECT_EQ(TexteEn(c, 11, 180), "X");  // reserves
  EXPECT_EQ(En(c, 11, 184), nullptr);   // no claim
  EXPECT_EQ(TexteEn(c, 11, 188), "X");  // cards
  EXPECT_EQ(c.Textes(cp("modifié par 14/03/2026 18:00")).size(), 1u);
  // code 405: the doubles note in the upper third of the gap, the lettering note below it
  const Operation* d = Seul(
      c, cp("* Double : mettre le nom des joueurs du double dans le cas où ceux-ci ne sont pas en AB / XY."));
  ASSERT_TRUE(d);
  const double B = 40 + 6 * 5, G = 88 - B;
  EXPECT_DOUBLE_EQ(d->y2, B + G / 3 + 1 - 1);
  const auto lettrage = c.TextesContenant(cp("l'attribution des lettres ABCD et WXYZ est faite"));
  ASSERT_EQ(lettrage.size(), 1u);
  EXPECT_NE(lettrage[0]->texte.find(cp("sort.\rChaque capitaine")), std::string::npos);
  EXPECT_EQ(c.TextesContenant(cp("expédiée par le club qui reçoit")).size(), 1u);
  EXPECT_EQ(c.TextesContenant(cp("VORK – 3 rue des Sports – 75013 Paris")).size(), 1u);
  EXPECT_EQ(c.Textes("version 3.1").size(), 1u);
  // an empty phase reads "N° " at 8 pt; blank sheet: one inner line of the result
  s.feuille.PHASE = "";
  const CanevasEnregistreur v = Imprimer(s, Etat(true));
  EXPECT_TRUE(ALigne(v, 205, 180, 205, 196));
  EXPECT_FALSE(ALigne(v, 188, 180, 188, 196));
  EXPECT_EQ(En(v, 11, 180), nullptr);
  EXPECT_EQ(v.Textes("Association").size(), 4u);  // two team rows and two result rows
  EXPECT_EQ(Seul(Imprimer(s, Etat()), cp("N° "))->police.taille, 8);
  for (const Operation& o : v.ops)
    if (o.genre == Operation::TexteCadre && o.y1 >= 170) {
      EXPECT_EQ(o.police.couleur, QColor(Qt::black)) << o.texte;
    }
  // the PDF footer with the program's version and the time of the drawing
  const CanevasEnregistreur p = ImprimerPDF(s, true);
  EXPECT_EQ(p.Textes(cp("Résultats remontés par TALVO version 1.0.0 le 14/03/2026  18:05:00")).size(), 1u);
  EXPECT_EQ(ImprimerPDF(s, false).Textes("logiciel version 1.0.0 le 14/03/2026  18:05:00").size(), 1u);
  EXPECT_EQ(p.Textes("feuille construite avec version 3.1").size(), 1u);
}
