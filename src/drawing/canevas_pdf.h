#pragma once
// A PDF document drawn page by page on a millimetre canvas that rounds every coordinate to a
// whole millimetre. A4 pages, no margins; the file is written atomically when the document ends.
#include <QBuffer>
#include <QByteArray>
#include <filesystem>
#include <memory>
#include <string>

#include "drawing/canevas.h"
#include "platform/status.h"

class QPdfWriter;
class QPainter;

namespace talvo::dessin {

class DocumentPDF {
 public:
  static constexpr int Resolution = 600;  // device pixels per inch of the pages

  explicit DocumentPDF(std::string titre);  // the title becomes the PDF's title
  ~DocumentPDF();
  DocumentPDF(const DocumentPDF&) = delete;
  DocumentPDF& operator=(const DocumentPDF&) = delete;

  // First call: the first page; later calls start a new page of that orientation.
  void NouvellePage(bool paysage);
  // The canvas of the current page (NouvellePage must have been called).
  Canevas& Page();
  int NombrePages() const { return pages_; }
  bool Paysage() const { return paysage_; }

  // ---- text flow between the margins (whole millimetres)
  void Marges(int gauche, int haut, int droite, int bas);
  void PoliceRapport(const std::string& nom, double taille = 10);
  int PositionCourante() const { return y_; }
  // At or past the bottom margin a new page of the same orientation starts.
  void DefinirPosition(int y);
  void NouvelleLigne();                   // down by one line of the report font
  void Titre(const std::string& texte);   // one line at the position, which advances
  void EnTete(const std::string& texte);  // drawn on every page, in the top margin
  void PiedDePage(const std::string& texte);
  // Text at x and the current position, turned by the angle (degrees).
  void TexteTourne(const std::string& texte, int x, double angle);
  // Ends the document and writes it to the file (a stale file there is removed first).
  Status Enregistrer(const std::filesystem::path& chemin);
  // Ends the document and gives its bytes.
  Status Terminer(QByteArray& octets);

 private:
  std::string titre_;
  QByteArray octets_;
  QBuffer tampon_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> peintre_;
  std::unique_ptr<CanevasPeintre> canevas_;
  void FinirPage();
  int HauteurLigne();
  int pages_ = 0;
  bool fini_ = false;
  bool paysage_ = true;
  int mg_ = 10, mh_ = 10, md_ = 10, mb_ = 10, y_ = 10;
  Police rapport_;
  std::string entete_, pied_;
};

// Device pixels of whole millimetres at the document's resolution, truncated.
int MmVersPixels(int mm);
int PixelsVersMm(int pixels);

}  // namespace talvo::dessin
