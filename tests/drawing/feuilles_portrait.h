#pragma once
// Filled sheets of the portrait codes and the back, built through the binder tables, and the
// helpers that read their pages back (recorder, PDF, 150 dpi image).
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "drawing/canevas_pdf.h"
#include "drawing/etat_dessin.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/lecture_pdf.h"

namespace talvo::test {

inline dessin::EtatDessin EtatFeuille(bool vierge = false, bool sansScores = false) {
  dessin::EtatDessin e = dessin::EtatDessinParDefaut();
  e.ImpressionVierge = vierge;
  e.ImpressionSansScores = sansScores;
  e.VersionProgramme = "2.4.1";
  e.Maintenant = QDateTime(QDate(2026, 3, 14), QTime(18, 5, 7));
  return e;
}

// A stored signature of the current sheet: a black block of w x h pixels.
inline void Signer(TDATA& d, int code, int w = 100, int h = 50) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  talvo::Table& t = d.CDSsignatures;
  const int r = t.AppendRow();
  t.Set(r, "IDfeuille", talvo::Value(int32_t(d.FeuilleCourante.IDFEUILLE)));
  t.Set(r, "CODE", talvo::Value(int32_t(code)));
  t.Set(r, "SIGNATURE", talvo::Value(dessin::EncoderSignature(img)));
}

// Sheet 7 of the code: every player line, doubles pairs, every game won 3-1 by A, a referee,
// captains, labels and totals.
struct FeuillePortrait {
  Classeur c;
  TDATA& d = c.d;
  static constexpr int F = 7;

  explicit FeuillePortrait(int code) {
    FeuilleBuilder b(d);
    b.Feuille(F, code).Joueurs(0).Joueurs(1);
    if (NombreDoubles(code) > 0) b.Doubles(0, "AB").Doubles(1, "XY");
    b.Affecter();
    // games whose letters name no single line ("A\rou\rC") get the first players
    for (int n = 1; n <= NombreParties(code); ++n) {
      typePartie p = LirePartie(d, ClePartie(F, n));
      if (p.IDJOUEURA == 0) p.IDJOUEURA = CleJoueur(F, 0, 0);
      if (p.IDJOUEURX == 0) p.IDJOUEURX = CleJoueur(F, 1, 0);
      if (p.GENRE == "D" && p.IDJOUEURDBLA == 0) p.IDJOUEURDBLA = CleJoueur(F, 0, 1);
      if (p.GENRE == "D" && p.IDJOUEURDBLX == 0) p.IDJOUEURDBLX = CleJoueur(F, 1, 1);
      EcrirePartie(d, p, ClePartie(F, n));
    }
    for (int n = 1; n <= NombreParties(code); ++n) b.Score(n, {"5", "-7", "9", "3", "-1"}, 3, 1);
    b.Charger();
    typeFeuille& f = d.FeuilleCourante;
    f.TITREGENERAL = "PRO A MESSIEURS";
    f.NIVEAURENCONTRE = "Pro A";
    f.DIVISIONRENCONTRE = "Div1";
    f.POULERENCONTRE = "P7";
    f.GENRERENCONTRE = "Masculin";
    f.DATERENCONTRE = "14/03/2026 10:00";
    f.HEURERENCONTRE = "17h00";
    f.LIEURENCONTRE = "Salle Coubertin";
    f.NOMJA = "martin";
    f.PRENOMJA = "paul";
    f.NUMEROLICENCEJA = "7512345";
    f.EMAILJA = "ja@exemple.fr";
    f.NOMCLUBJA = "TT Ville";
    f.NUMEROJOURNEE = "5";
    f.VERSION = "3.1";
    f.IDrencontre = 1;
    f.SCOREACQUIS = 0;
    for (size_t s = 0; s < 2; ++s) {
      typeEquipe& e = d.EquipesCourantes[s];
      e.LIBELLE = s == 0 ? "ASC Lumbres  1" : "US Gravelines  1";
      e.NOMCAPITAINE = s == 0 ? "dubois" : "leroy";
      e.PRENOMCAPITAINE = s == 0 ? "anne" : "marc";
      e.NUMEROLICENCECAPITAINE = s == 0 ? "621001" : "591002";
      e.TOTALPOINTS = s == 0 ? 5 : 0;
      e.SETS = s == 0 ? 15 : 5;
      e.DETAILPOINTS = s == 0 ? 310 : 280;
    }
  }
  // Game n set to these set codes, points and state, in the tables and the current scores.
  void Score(int n, std::initializer_list<const char*> sets, int pa, int px, int etat = PARTIE_JOUEE) {
    typeScore& sc = d.ScoresCourants[static_cast<size_t>(n - 1)];
    sc = typeScore{};
    std::string* champs[] = {&sc.SCORE0, &sc.SCORE1, &sc.SCORE2, &sc.SCORE3, &sc.SCORE4};
    size_t i = 0;
    for (const char* s : sets)
      if (i < 5) *champs[i++] = s;
    sc.IDSCORE = ClePartie(F, n);
    sc.POINTSA = pa;
    sc.POINTSX = px;
    sc.PARTIEJOUEE = etat;
    EcrireScore(d, sc, ClePartie(F, n));
  }
  void NonJouee(int n) {
    d.ScoresCourants[static_cast<size_t>(n - 1)] = typeScore{};
    d.ScoresCourants[static_cast<size_t>(n - 1)].IDSCORE = ClePartie(F, n);
  }
};

// Where a text box places its text: the side or middle it is aligned on (a clipped print box is
// wider than its cell on the sides the text does not start from).
inline QPointF Ancre(const dessin::Operation& o) {
  using namespace dessin;
  if (o.genre != Operation::TexteCadre) return {o.x1, o.y1};
  const double x = (o.format & TX_DROITE) ? o.x2 : (o.format & TX_CENTRE) ? (o.x1 + o.x2) / 2 : o.x1;
  const double y = (o.format & TX_MILIEU) ? (o.y1 + o.y2) / 2 : (o.format & TX_BAS) ? o.y2 : o.y1;
  return {x, y};
}

// Texts of the boxes anchored in the rectangle, in drawing order, joined by "|".
inline std::string TextesDans(const dessin::CanevasEnregistreur& r, double x1, double y1, double x2,
                              double y2) {
  std::string t;
  for (const dessin::Operation& o : r.ops) {
    if (o.genre != dessin::Operation::TexteCadre && o.genre != dessin::Operation::Texte) continue;
    const QPointF a = Ancre(o);
    if (a.x() < x1 || a.x() > x2 || a.y() < y1 || a.y() > y2) continue;
    if (!t.empty()) t += "|";
    t += o.texte;
  }
  return t;
}

// The first text box anchored in the rectangle.
inline const dessin::Operation* BoiteDans(const dessin::CanevasEnregistreur& r, double x1, double y1,
                                          double x2, double y2) {
  for (const dessin::Operation& o : r.ops) {
    if (o.genre != dessin::Operation::TexteCadre) continue;
    const QPointF a = Ancre(o);
    if (a.x() >= x1 && a.x() <= x2 && a.y() >= y1 && a.y() <= y2) return &o;
  }
  return nullptr;
}

inline bool ALigne(const dessin::CanevasEnregistreur& c, double x1, double y1, double x2, double y2) {
  return c.NombreLignes(x1, y1, x2, y2, 1e-6) > 0;
}

inline int NombreImages(const dessin::CanevasEnregistreur& r, const std::string& debut) {
  int n = 0;
  for (const dessin::Operation& o : r.ops)
    n += o.genre == dessin::Operation::Image && o.texte.rfind(debut, 0) == 0;
  return n;
}

// One PDF page drawn by the function, read back.
inline PagePDF PagePDFDe(const std::function<void(dessin::Canevas&)>& dessiner, bool paysage,
                         const char* nomSortie = nullptr) {
  dessin::DocumentPDF doc("TALVO");
  doc.NouvellePage(paysage);
  dessiner(doc.Page());
  QByteArray b;
  EXPECT_TRUE(doc.Terminer(b));
  if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE"); sortie && nomSortie) {
    QFile f(QDir(QString::fromLocal8Bit(sortie)).filePath(QString::fromLatin1(nomSortie) + ".pdf"));
    if (f.open(QIODevice::WriteOnly)) f.write(b);
  }
  auto pages = LirePDF(b);
  EXPECT_EQ(pages.size(), 1u);
  return pages.empty() ? PagePDF{} : pages[0];
}

// The print page drawn at 150 dpi; kept as a PNG when TALVO_DESSIN_SORTIE names a folder.
inline void ImageDe(PageImage& page, const std::function<void(dessin::Canevas&)>& dessiner, const char* nom) {
  dessiner(*page.canevas);
  page.Finir();
  if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE"))
    page.image.save(QDir(QString::fromLocal8Bit(sortie)).filePath(QString::fromLatin1(nom) + ".png"));
}

// A text expected on a PDF page: its left edge (align 0), right edge (1) or middle (2) at x, its
// middle at y, in millimetres.
struct Place {
  std::string texte;  // UTF-8
  int align;
  double x, y;
};
inline void VerifierPlaces(const PagePDF& p, const std::vector<Place>& places, double tol,
                           const std::string& quoi) {
  for (const Place& k : places) {
    const auto m = p.Phrase(k.texte, k.align == 0 ? k.x - 5 : -1);
    ASSERT_TRUE(m) << quoi << " " << k.texte;
    const double x = k.align == 0 ? m->x1 : k.align == 1 ? m->x2 : (m->x1 + m->x2) / 2;
    EXPECT_NEAR(x, k.x, tol) << quoi << " " << k.texte;
    EXPECT_NEAR((m->y1 + m->y2) / 2, k.y, tol) << quoi << " " << k.texte;
  }
}

inline bool Jaune(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 100 && qBlue(p) < 160; }
inline bool Blanc(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

inline std::string U(const std::string& cp1252) { return Cp1252VersUtf8(cp1252); }

}  // namespace talvo::test
