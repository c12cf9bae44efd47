/*
 * Turns what was drawn on the signature pad into a small black and white picture stored for one
 * signer of a sheet. The surface goes through CadreEncre, RecadrerSignature and AjusterSignature
 * in that order, and a null picture at the end of the chain means an empty pad, which deletes the
 * stored signature. The second half works around the pad: it names the signer from the code and
 * checks that signing is allowed, asking what to do when a signature is already there.
 */
#include "refereeing/saisie_signature.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "core/unites.h"
#include "drawing/images_signatures.h"
#include "entry/controles_commandes.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

constexpr int kPas = 5;  // the grid of the ink search

bool Encre(QRgb p) { return qGray(p) < 128; }

// The pixels of an RGB32 picture, row by row.
struct Pixels {
  // Keeps a bare pointer into the picture: the QImage must outlive this object and must not be
  // changed meanwhile.
  explicit Pixels(const QImage& s)
      : debut(s.constBits()), pas(s.bytesPerLine()), largeur(s.width()), hauteur(s.height()) {}
  const QRgb* Ligne(int y) const {
    return reinterpret_cast<const QRgb*>(debut + static_cast<qsizetype>(y) * pas);
  }
  bool LigneAvecEncre(int y) const {
    // The backward searches start at H and W, one past the last row or column; this test makes
    // that first step count as no ink.
    if (y < 0 || y >= hauteur) return false;
    const QRgb* l = Ligne(y);
    return std::any_of(l, l + largeur, Encre);
  }
  // Column x between rows de and a (included).
  bool ColonneAvecEncre(int x, int de, int a) const {
    if (x < 0 || x >= largeur) return false;
    for (int y = std::max(de, 0); y <= std::min(a, hauteur - 1); ++y)
      if (Encre(Ligne(y)[x])) return true;
    return false;
  }
  const uchar* debut;
  qsizetype pas;
  int largeur, hauteur;
};

// Tries depart, depart + pas and so on up to fin, in either direction: from 203 to 0 with a step
// of -5 it tests 203, 198, ... 3.
template <class Test>
std::optional<int> Premiere(int depart, int fin, int pas, Test avecEncre) {
  for (int i = depart; pas > 0 ? i <= fin : i >= fin; i += pas)
    if (avecEncre(i)) return i;
  return std::nullopt;
}

}  // namespace

QRect CadreEncre(const QImage& image) {
  if (image.isNull()) return {};
  const QImage s = image.convertToFormat(QImage::Format_RGB32);
  const Pixels px(s);
  const int W = s.width(), H = s.height();
  const auto ligne = [&](int y) { return px.LigneAvecEncre(y); };
  const std::optional<int> haut = Premiere(0, H - 1, kPas, ligne);
  if (!haut) return {};
  // ink on the top's row but on none of the other grids: the extent of that row
  const QRgb* l = px.Ligne(*haut);
  const int premier = static_cast<int>(std::find_if(l, l + W, Encre) - l);
  const int dernier =
      W - 1 -
      static_cast<int>(std::find_if(std::make_reverse_iterator(l + W), std::make_reverse_iterator(l), Encre) -
                       std::make_reverse_iterator(l + W));
  // The two row grids differ unless H is a multiple of 5. With H = 203 and ink on rows 3 to 5, the
  // top is 5 but the upward search stops at 3; max brings the bottom back to 5.
  const int bas = std::max(Premiere(H, 0, -kPas, ligne).value_or(*haut), *haut);
  // the columns are searched in the band of the rows found: what lies farther up or down is not in
  // the frame
  const auto colonne = [&](int x) { return px.ColonneAvecEncre(x, *haut - kPas + 1, bas + kPas - 1); };
  const int gauche = Premiere(0, W - 1, kPas, colonne).value_or(premier);
  // Same guard as for the rows: a right edge before the left one would make the rectangle empty,
  // as if there were no ink.
  const int droite = std::max(Premiere(W, 0, -kPas, colonne).value_or(dernier), gauche);
  return QRect(QPoint(gauche, *haut), QPoint(droite, bas));
}

QImage RecadrerSignature(const QImage& surface) {
  const QRect encre = CadreEncre(surface);
  if (encre.isEmpty()) return {};
  // Ink on columns 100 to 200 and rows 50 to 90 gives a frame starting at (94, 44), 112 pixels
  // wide and 107 high.
  const QRect cadre(encre.left() - kMargeSignature, encre.top() - kMargeSignature,
                    encre.width() - 1 + 2 * kMargeSignature,
                    encre.height() - 1 + kMargeSignature + kMargeBasSignature);
  // outside the surface is paper
  QImage r(cadre.size(), QImage::Format_RGB32);
  r.fill(Qt::white);
  const QImage s = surface.convertToFormat(QImage::Format_RGB32);
  // Ink near an edge makes the frame stick out of the surface; copying only the common part keeps
  // reads and writes inside both pictures.
  const QRect commun = cadre & s.rect();
  for (int y = commun.top(); y <= commun.bottom(); ++y)
    std::copy_n(reinterpret_cast<const QRgb*>(s.constScanLine(y)) + commun.left(), commun.width(),
                reinterpret_cast<QRgb*>(r.scanLine(y - cadre.top())) + (commun.left() - cadre.left()));
  return r;
}

QImage AjusterSignature(const QImage& recadree) {
  if (recadree.isNull()) return {};
  const int L = MmEnPixelsX(50, kPointsParPouceSignature), H = MmEnPixelsY(40, kPointsParPouceSignature);
  const double s = RapportAjustement(H, L, recadree.height(), recadree.width());
  // At least one pixel each way: a side rounded to 0 would give a null picture, which
  // EnregistrerSignature takes for an empty pad.
  const int w = std::max(1, static_cast<int>(std::lround(recadree.width() * s)));
  const int h = std::max(1, static_cast<int>(std::lround(recadree.height() * s)));
  const QImage a = recadree.convertToFormat(QImage::Format_RGB32)
                       .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // a reduced stroke keeps every pixel it darkens
  QImage g(a.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < a.height(); ++y) {
    const auto* de = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    uchar* vers = g.scanLine(y);
    // Smoothing turns thin black strokes grey, and the high limit keeps them: a pixel at 200
    // becomes black, one at 230 white.
    for (int x = 0; x < a.width(); ++x) vers[x] = qGray(de[x]) < 224 ? 0 : 255;
  }
  return g;
}

int EnregistrerSignature(TDATA& d, int idFeuille, int code, const QImage& surface) {
  Table& t = d.CDSsignatures;
  const QImage signature = AjusterSignature(RecadrerSignature(surface));
  if (signature.isNull()) {
    SupprimerSignature(d, idFeuille, code);
    EnregistrerClasseur(d, 0);
    return -1;
  }
  if (t.FieldIndex("IDfeuille") >= 0 && t.FieldIndex("CODE") >= 0 && t.FieldIndex("SIGNATURE") >= 0) {
    const Value id(static_cast<int32_t>(idFeuille)), c(static_cast<int32_t>(code));
    // One row per sheet and code: signing again replaces the picture instead of adding a row.
    int r = t.FindRow({"IDfeuille", "CODE"}, {id, c});
    if (r < 0) {
      r = t.AppendRow();
      t.Set(r, "IDfeuille", id);
      t.Set(r, "CODE", c);
    }
    t.Set(r, "SIGNATURE", Value(dessin::EncoderSignature(signature)));
  }
  EnregistrerClasseur(d, 0);
  return 0;
}

namespace {

// 0 the referee, 1 captain A, 2 captain X, -1 no signer named.
int Signataire(int code) {
  // Tested first: the JA's front code is 1, which the rule for codes up to 6 would give to captain
  // X.
  if (code == SIGNATURE_JA_RECTO || code == SIGNATURE_JA_VERSO) return 0;
  if (code < 1 || code > 14) return -1;
  if (code <= 6) return code == 2 || code == 5 ? 1 : 2;
  return code % 2 == 1 ? 1 : 2;
}

}  // namespace

std::string LegendeSignature(int code) {
  switch (Signataire(code)) {
    case 0:
      return "  Signature du Juge Arbitre";
    case 1:
      return "  Signature du Capitaine A";
    case 2:
      return "  Signature du Capitaine X";
    default:
      return "  Signature";
  }
}

std::string TitreSignature(TDATA& d, int idFeuille, int code) {
  std::string nom;
  if (const int s = Signataire(code); s > 0) {
    // Signer 1 or 2 becomes team index 0 or 1 of the sheet.
    const typeEquipe e = LireEquipe(d, CleEquipe(idFeuille, s - 1));
    if (!Rogner(e.NOMCAPITAINE + e.PRENOMCAPITAINE).empty())
      nom = NomPersonneAffiche(e.NOMCAPITAINE) + " " + PrenomAffiche(e.PRENOMCAPITAINE);
  }
  // For the referee, an unknown code or a team without a captain's name, the general sentence
  // stands alone.
  if (nom.empty()) return cp("Vérifiez la saisie et \rcliquez sur le bouton pour confirmer avoir vérifié");
  return nom + "\r" + cp("cliquez sur le bouton pour confirmer avoir vérifié");
}

namespace {

// A binder, the lock, the referee block for the referee's codes.
bool SignaturePermise(TDATA& d, int code) {
  if (ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU).refuse) return false;
  if ((code == SIGNATURE_JA_RECTO || code == SIGNATURE_JA_VERSO) && !FeuilleAvecJA(d)) {
    d.Messages.Avertir(cp("Le cartouche JA n'est pas saisi\rabandon"));
    return false;
  }
  return true;
}

}  // namespace

bool ControlerSignature(TDATA& d, int code) {
  if (!SignaturePermise(d, code)) return false;
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!SignatureExiste(d, F, code)) return true;
  // A false answer covers both a refusal and a deletion, so the signature's existence is tested
  // again below to tell them apart.
  const bool modifier = DebloquerSignature(d, code);
  // "Détruire" ends here: the file loses the signature now, not at some later save
  if (!modifier && !SignatureExiste(d, F, code)) EnregistrerClasseur(d, 0);
  return modifier;
}

Message MessageSignatureRapportJA() {
  Message m;
  m.kind = MsgKind::Warning;
  m.caption = "signature";
  m.text = cp("La signature existe déjà");
  m.buttons = {MsgButton::Yes, MsgButton::No, MsgButton::Cancel};
  // Captions match the buttons by position; ControlerSignatureRapportJA reads Yes as "Modifier"
  // and No as "Supprimer".
  m.style.buttonCaptions = {"Modifier", "Supprimer", "Abandon"};
  return m;
}

SignatureRapport ControlerSignatureRapportJA(TDATA& d) {
  if (!SignaturePermise(d, SIGNATURE_JA_RECTO)) return SignatureRapport::Abandon;
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!SignatureExiste(d, F, SIGNATURE_JA_RECTO)) return SignatureRapport::Signer;
  switch (d.Messages.Show(MessageSignatureRapportJA())) {
    case MsgButton::Yes:
      // the stored signature stays until the pad stores the new one
      return SignatureRapport::Signer;
    case MsgButton::No:
      SupprimerSignature(d, F, SIGNATURE_JA_RECTO);
      EnregistrerClasseur(d, 0);
      return SignatureRapport::Supprimee;
    // Cancel, or another answer, leaves the signature untouched.
    default:
      return SignatureRapport::Abandon;
  }
}

}  // namespace talvo
