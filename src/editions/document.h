#pragma once
// Pages of a document to preview and print: each page keeps its paper, its orientation and the
// drawing made on it through the millimetre canvas, so that the preview and the printer replay
// the same operations.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/canevas.h"

namespace talvo::editions {

enum class Papier { A4, A5, A6, A3 };

// Width and height in millimetres of the paper in that orientation.
double LargeurPapier(Papier p, bool paysage);
double HauteurPapier(Papier p, bool paysage);
// The margin of every page edge (the header and footer lie in it), in millimetres.
inline constexpr double kMargePageMm = 12.7;  // half an inch

// Recorder that keeps the pictures too, so that a page can be drawn again.
class CanevasPage : public dessin::CanevasEnregistreur {
 public:
  std::vector<QImage> images;

 protected:
  void FaireImage(const QImage& image, const QRectF& r, const std::string& nom) override;
};

// Captions of the header or footer of every page: left, centre and right (Arial 12 pt, within the
// half-inch margin).
struct Legendes {
  bool visible = false;
  std::string gauche, centre, droite;
  double taille = 12;
};

// A grid of texts printed by rows; the first row holds the column titles.
using GrilleTextes = std::vector<std::vector<std::string>>;

struct ResultatImpression {
  int pages = 0;   // pages sent
  int copies = 0;  // copies asked of the printer
  bool duplex = false;
  bool annule = false;  // the output asked for the job was not given: nothing sent, nothing to report
};

class DocumentApercu {
 public:
  DocumentApercu();

  void Effacer();  // every page removed; paper, orientation and copies kept
  void DebutMiseAJour() { ++miseAJour_; }
  void FinMiseAJour();
  bool EnMiseAJour() const { return miseAJour_ > 0; }
  // Called at each end of update (the preview repaints then).
  std::function<void()> SurMiseAJour;

  // Paper and orientation of the page being drawn and of the pages added after it.
  void DefinirPapier(Papier p);
  void DefinirOrientation(bool paysage);
  // Paper of the pages added from now on; the pages drawn keep theirs.
  void PapierSuivant(Papier p) { papier_ = p; }
  Papier PapierCourant() const { return papier_; }
  bool Paysage() const { return paysage_; }
  void NouvellePage();
  // Canvas of the last page (a first page is added when there is none).
  dessin::Canevas& Canevas();

  int NombrePages() const { return static_cast<int>(pages_.size()); }
  double HauteurPageMm() const { return HauteurPapier(papier_, paysage_); }
  double LargeurPageMm() const { return LargeurPapier(papier_, paysage_); }
  Papier PapierPage(int page) const;  // page from 1
  bool PaysagePage(int page) const;
  // Operations recorded on a page (page from 1).
  const std::vector<dessin::Operation>& OperationsPage(int page) const;
  // Draws the page (from 1) again on the canvas.
  void Dessiner(int page, dessin::Canevas& cible) const;

  // Page shown (from 1; 0 when there is none).
  int PageCourante() const { return courante_; }
  void AllerPage(int page);
  void PremierePage() { AllerPage(1); }
  void PagePrecedente() { AllerPage(courante_ - 1); }
  void PageSuivante() { AllerPage(courante_ + 1); }
  void DernierePage() { AllerPage(NombrePages()); }

  // Zoom in percent: 80 at first, by steps of 20, between 10 and 800 (the page is drawn as one
  // picture at that zoom).
  int Zoom() const { return zoom_; }
  void ZoomPlus();
  void ZoomMoins();
  static constexpr int kPasZoom = 20, kZoomMin = 10, kZoomMax = 800, kZoomInitial = 80;

  // Header and footer of every page, drawn when a page is drawn (so that a page count set once the
  // drawing ends shows on every page). Emptied and hidden by Effacer.
  Legendes entete, pied;

  // Prints the grid from (x, y), its columns sized to their texts and scaled to the width, rows
  // continued on new pages (titles repeated at y) when they would pass the page less the margin.
  // Returns the y under the last row.
  double ImprimerGrille(const GrilleTextes& grille, double x, double y, double largeur, double taille = 8);

  // Printer settings handed over by the documents.
  int copies = 1;
  std::string nom;      // the document's name (code page 1252): the PDF file offered for a print to a file
  bool duplex = false;  // two-sided along the short edge

 private:
  struct Page {
    Papier papier;
    bool paysage;
    std::unique_ptr<CanevasPage> canevas;
  };
  std::vector<Page> pages_;
  Papier papier_ = Papier::A4;
  bool paysage_ = false;
  int courante_ = 0;
  int zoom_ = kZoomInitial;
  int miseAJour_ = 0;
};

// The printer a document is sent to (the system's printer in the program; a PDF file in tests).
class Imprimante {
 public:
  virtual ~Imprimante() = default;
  // Sends pages de to a (from 1, clamped) of the document with its copies and duplex setting, at
  // the printer scale in percent (100: actual size). Progress reports pages sent and the total.
  // Each job starts from one copy; a job that ends with pages 0 and copies above 0 was refused.
  virtual ResultatImpression Imprimer(const DocumentApercu& doc, int de, int a, int echelle,
                                      const std::function<void(int, int)>& progression) = 0;
};

// A document started from no page: cleared, its update begun, the paper and orientation set.
void DebutDocument(DocumentApercu& doc, Papier p, bool paysage);
// Its update ended, on the first page.
void FinDocument(DocumentApercu& doc);

// Colour of a stored tab colour (red in the low byte).
QColor CouleurStockee(int v);

// The next text line of a list document, 6 mm high: y + 6 mm, or a new page and 30 when that line
// would go past the bottom margin. With ensemble lines (a block kept on one page), the new page
// comes when the last of them would go past it.
double LigneSuivante(DocumentApercu& doc, double y, int ensemble = 1);

}  // namespace talvo::editions
