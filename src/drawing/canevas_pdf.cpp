/*
 * Builds an A4 PDF in memory, page by page, with a simple downward text flow on top of the canvas.
 * NouvellePage creates the writer and painter on first use and gives each page a fresh rounding
 * canvas. Text flow keeps its position in y_ and opens a page when the bottom margin is reached.
 * FinirPage adds header and footer as a page is left, and Terminer closes everything before the
 * bytes are handed out or saved.
 */
#include "drawing/canevas_pdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

// Multiplies before dividing, in 64 bits, so precision isn't lost and large values don't overflow.
// 210 mm gives 4960 pixels (from 4960.6), and PixelsVersMm turns that into 209, so a round trip
// can lose a millimetre.
int MmVersPixels(int mm) {
  return static_cast<int>(static_cast<long long>(DocumentPDF::Resolution) * mm * 10 / 254);
}
int PixelsVersMm(int pixels) {
  return static_cast<int>(static_cast<long long>(pixels) * 254 / (10 * DocumentPDF::Resolution));
}

// The buffer writes into octets_ by address, so octets_ must be declared before tampon_, and the
// object can't be copied.
DocumentPDF::DocumentPDF(std::string titre) : titre_(std::move(titre)), tampon_(&octets_) {}

DocumentPDF::~DocumentPDF() {
  if (peintre_ && peintre_->isActive()) peintre_->end();
}

// Replaces the canvas, so a reference obtained earlier from Page() must not be used afterwards.
void DocumentPDF::NouvellePage(bool paysage) {
  const QPageLayout mise(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  paysage_ = paysage;
  if (!writer_) {
    tampon_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&tampon_);
    writer_->setResolution(Resolution);
    writer_->setTitle(VersQt(titre_));
    writer_->setCreator(QStringLiteral("TALVO"));
    // The layout has to be set before the painter starts, since that opens the first page.
    writer_->setPageLayout(mise);
    peintre_ = std::make_unique<QPainter>(writer_.get());
    peintre_->setRenderHint(QPainter::Antialiasing);
    canevas_ = std::make_unique<CanevasPeintre>(*peintre_, true);
  } else {
    // Header and footer must be drawn before newPage(), or they would land on the next page.
    FinirPage();
    writer_->setPageLayout(mise);
    writer_->newPage();
    // a new page starts with the canvas state of a new page
    canevas_ = std::make_unique<CanevasPeintre>(*peintre_, true);
  }
  ++pages_;
  y_ = mh_;
}

void DocumentPDF::Marges(int gauche, int haut, int droite, int bas) {
  mg_ = gauche, mh_ = haut, md_ = droite, mb_ = bas;
  // Only moves the position down to the new top margin; text flow already below it stays where it
  // is.
  if (y_ < mh_) y_ = mh_;
}

void DocumentPDF::PoliceRapport(const std::string& nom, double taille) {
  rapport_.nom = nom;
  rapport_.taille = taille;
}

int DocumentPDF::HauteurLigne() {
  Canevas& c = Page();
  const Police avant = c.PoliceCourante();
  c.DefinirPolice(rapport_);
  // Rounded up so that lines don't overlap: 4.05 mm gives 5. The minimum of 1 makes sure
  // NouvelleLigne always advances.
  const int h = static_cast<int>(std::ceil(c.HauteurTexte("Ag")));
  c.DefinirPolice(avant);
  return std::max(h, 1);
}

void DocumentPDF::DefinirPosition(int y) {
  // In landscape with a bottom margin of 10 the limit is 200: position 199 is kept, while 200
  // opens a page and the flow restarts at its top margin.
  const int bas = (paysage_ ? 210 : 297) - mb_;
  if (y >= bas) {
    NouvellePage(paysage_);
    return;
  }
  y_ = y;
}

void DocumentPDF::NouvelleLigne() { DefinirPosition(y_ + HauteurLigne()); }

void DocumentPDF::Titre(const std::string& texte) {
  const int h = HauteurLigne();
  // Tests whether the whole line fits, before the canvas is fetched, because a page change
  // replaces it. With a limit of 200 and a height of 5, a title at 195 stays and one at 196 moves
  // on.
  if (y_ + h > (paysage_ ? 210 : 297) - mb_) NouvellePage(paysage_);
  Canevas& c = Page();
  const Police avant = c.PoliceCourante();
  c.DefinirPolice(rapport_);
  c.TexteCadre(texte, mg_, y_, (paysage_ ? 297 : 210) - md_, y_ + h, TX_GAUCHE | TX_HAUT | TX_ELLIPSE);
  c.DefinirPolice(avant);
  DefinirPosition(y_ + h);
}

void DocumentPDF::EnTete(const std::string& texte) { entete_ = texte; }
void DocumentPDF::PiedDePage(const std::string& texte) { pied_ = texte; }

void DocumentPDF::TexteTourne(const std::string& texte, int x, double angle) {
  Page().TexteTourne(texte, x, y_, angle);
}

// Uses the header and footer texts as they stand when the page is left, so setting them midway
// still affects the current page.
void DocumentPDF::FinirPage() {
  if (!canevas_ || (entete_.empty() && pied_.empty())) return;
  Canevas& c = *canevas_;
  const Police avant = c.PoliceCourante();
  c.DefinirPolice(rapport_);
  const double l = paysage_ ? 297 : 210, h = paysage_ ? 210 : 297;
  if (!entete_.empty()) c.TexteCadre(entete_, mg_, 0, l - md_, mh_, TX_CENTRE | TX_MILIEU);
  if (!pied_.empty()) c.TexteCadre(pied_, mg_, h - mb_, l - md_, h, TX_CENTRE | TX_MILIEU);
  c.DefinirPolice(avant);
}

// Opens a landscape page if none exists yet.
Canevas& DocumentPDF::Page() {
  if (!canevas_) NouvellePage(true);
  return *canevas_;
}

Status DocumentPDF::Terminer(QByteArray& octets) {
  if (!peintre_) return Status::Fail(cp("Le document PDF n'a aucune page."));
  // The closing steps run once, in this order: the canvas refers to the painter, the painter must
  // end while its writer lives, and the bytes are complete only then. After a success, a further
  // call returns the same bytes.
  if (!fini_) {
    fini_ = true;
    FinirPage();
    canevas_.reset();
    if (!peintre_->end()) return Status::Fail(cp("Le document PDF n'a pas pu être produit."));
    writer_.reset();
    tampon_.close();
  }
  octets = octets_;
  return Status::Ok();
}

Status DocumentPDF::Enregistrer(const std::filesystem::path& chemin) {
  // an old file at the target must never be taken for this document
  std::error_code ec;
  // Removal comes before Terminer, so if the document has no page the old file is gone as well.
  if (std::filesystem::exists(chemin, ec) && !std::filesystem::remove(chemin, ec))
    return Status::Fail(cp("Impossible de remplacer le fichier ") + chemin.string() + " : " + ec.message());
  QByteArray octets;
  Status s = Terminer(octets);
  if (!s) return s;
  return EcrireFichierAtomique(chemin,
                               std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

}  // namespace talvo::dessin
