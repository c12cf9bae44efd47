#pragma once
// The millimetre canvas: every page is drawn through it with lengths in millimetres from the
// top-left corner of the paper. Back ends: a painter on a preview, printer or image
// (CanevasPeintre), a PDF document (CanevasPDF, canevas_pdf.h) and a recorder that keeps every
// operation for tests (CanevasEnregistreur). Texts are code page 1252 bytes.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace talvo::dessin {

// TiretPointPoint: a dash-dot-dot line.
enum class StylePlume { Plein, Vide, TiretPointPoint };
enum class StyleBrosse { Vide, Plein };

struct Plume {
  StylePlume style = StylePlume::Plein;
  QColor couleur = Qt::black;
  int largeur = 1;       // 1: thin line (0.2 mm); 3 or 4: heavy frame
  double largeurMm = 0;  // above 0: the width in millimetres instead
};

struct Police {
  std::string nom = "Arial";
  double taille = 10;  // points
  bool gras = false;
  bool souligne = false;
  QColor couleur = Qt::black;
};

// Layout flags of a text box (they combine).
enum FormatTexte : unsigned {
  TX_GAUCHE = 0,
  TX_DROITE = 1u << 0,
  TX_CENTRE = 1u << 1,
  TX_HAUT = 0,
  TX_MILIEU = 1u << 2,
  TX_BAS = 1u << 3,
  TX_COUPURE_MOTS = 1u << 4,  // wraps at word boundaries; else one line
  TX_ELLIPSE = 1u << 5,       // a line too long for the box ends with "..."
  TX_DECOUPE = 1u << 6,       // drawing is cut at the box
};

// Alignments as the drawing routines number them: 0 left, 1 right, 2 centre; 0 top, 1 middle, 2 bottom.
unsigned FormatAlignement(int alignH, int alignV);

// Round half to even, as the PDF canvas places its coordinates.
double ArrondiPair(double mm);

class Canevas {
 public:
  explicit Canevas(bool arrondi) : arrondi_(arrondi) {}
  virtual ~Canevas() = default;
  Canevas& operator=(const Canevas&) = delete;

  // True when coordinates are rounded to whole millimetres before drawing (the PDF canvas).
  bool Arrondi() const { return arrondi_; }
  double Mm(double v) const { return arrondi_ ? ArrondiPair(v) : v; }

  void DefinirPlume(const Plume& p);
  void DefinirStylePlume(StylePlume s);
  void DefinirLargeurPlume(int largeur);
  void DefinirCouleurPlume(QColor c);
  const Plume& PlumeCourante() const { return plume_; }
  void DefinirBrosse(StyleBrosse s, QColor c = Qt::white);
  StyleBrosse Brosse() const { return brosse_; }
  QColor CouleurBrosse() const { return couleurBrosse_; }
  void DefinirPolice(const Police& p);
  void DefinirNomPolice(const std::string& nom);
  void DefinirTaille(double points);
  void DefinirGras(bool gras);
  void DefinirCouleurTexte(QColor c);
  const Police& PoliceCourante() const { return police_; }

  void Deplacer(double x, double y);
  void TracerVers(double x, double y);
  void Ligne(double x1, double y1, double x2, double y2);
  // Outlined with the pen, filled with the brush.
  void Rectangle(double x1, double y1, double x2, double y2);
  // Text with its top-left corner at (x, y).
  void Texte(const std::string& texte, double x, double y);
  void TexteCentre(const std::string& texte, double x, double y);  // centred on x
  // Text in a box inset by `marge` on each side; a box with bottom 0 takes the height of its text.
  void TexteCadre(const std::string& texte, double x1, double y1, double x2, double y2, unsigned format,
                  double marge = 0);
  // The same with the box taken as given, never rounded (pixel insets of the PDF routines).
  void TexteCadreExact(const std::string& texte, double x1, double y1, double x2, double y2, unsigned format);
  // Text from (x, y) turned counter-clockwise by the angle in degrees.
  void TexteTourne(const std::string& texte, double x, double y, double angle);
  // Picture stretched into the rectangle; the name is kept by the recorder.
  void Image(const QImage& image, double x1, double y1, double x2, double y2, const std::string& nom = {});
  void Decouper(double x1, double y1, double x2, double y2);
  void FinDecoupe();

  // Size of the text in the current font, in millimetres.
  double LargeurTexte(const std::string& texte);
  double HauteurTexte(const std::string& texte);
  // Size of the text laid out in a box of that width with the flags (wrapped or not), in mm.
  QSizeF MesurerCadre(const std::string& texte, double largeur, unsigned format);
  // One device pixel in millimetres.
  virtual double Pixel() const = 0;

 protected:
  Canevas(const Canevas&) = default;  // a recorder can be handed back by value
  // The back end draws in millimetres already rounded as needed.
  virtual void FaireLigne(double x1, double y1, double x2, double y2) = 0;
  virtual void FaireRectangle(const QRectF& r) = 0;
  virtual void FaireTexte(const std::string& texte, double x, double y) = 0;
  virtual void FaireTexteCadre(const std::string& texte, const QRectF& r, unsigned format) = 0;
  virtual void FaireTexteTourne(const std::string& texte, double x, double y, double angle) = 0;
  virtual void FaireImage(const QImage& image, const QRectF& r, const std::string& nom) = 0;
  virtual void FaireDecoupe(const QRectF* r) = 0;  // nullptr: no clip
  virtual QSizeF FaireMesure(const std::string& texte, double largeur, unsigned format) = 0;

 private:
  bool arrondi_;
  Plume plume_;
  StyleBrosse brosse_ = StyleBrosse::Vide;
  QColor couleurBrosse_ = Qt::white;
  Police police_;
  double px_ = 0, py_ = 0;
};

// Painter back end: a preview page, a printer page or an image. The painter's device has its
// origin at the paper corner; lengths become device units here, fonts keep their point size.
class CanevasPeintre : public Canevas {
 public:
  CanevasPeintre(QPainter& peintre, bool arrondi = false);
  double Pixel() const override;
  QPainter& Peintre() { return p_; }

 protected:
  void FaireLigne(double x1, double y1, double x2, double y2) override;
  void FaireRectangle(const QRectF& r) override;
  void FaireTexte(const std::string& texte, double x, double y) override;
  void FaireTexteCadre(const std::string& texte, const QRectF& r, unsigned format) override;
  void FaireTexteTourne(const std::string& texte, double x, double y, double angle) override;
  void FaireImage(const QImage& image, const QRectF& r, const std::string& nom) override;
  void FaireDecoupe(const QRectF* r) override;
  QSizeF FaireMesure(const std::string& texte, double largeur, unsigned format) override;

 private:
  void Appliquer(bool texte);
  QRectF Dev(const QRectF& mm) const;
  QPainter& p_;
  double dpiX_, dpiY_;
};

// One recorded operation; coordinates as drawn (rounded when the recorder rounds).
struct Operation {
  enum Genre { Ligne, Rectangle, Texte, TexteCadre, TexteTourne, Image, Decoupe, FinDecoupe } genre;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string texte;  // text, or the picture's name
  unsigned format = 0;
  double angle = 0;
  Police police;
  Plume plume;
  StyleBrosse brosse = StyleBrosse::Vide;
  QColor couleurBrosse;
};

// Keeps every operation; measures texts as a 600 dpi device would.
class CanevasEnregistreur : public Canevas {
 public:
  explicit CanevasEnregistreur(bool arrondi = false) : Canevas(arrondi) {}
  double Pixel() const override { return 25.4 / 600; }
  std::vector<Operation> ops;

  // Recorded texts (plain, in boxes or turned) equal to the text.
  std::vector<const Operation*> Textes(const std::string& texte) const;
  // Text operations whose text contains the part.
  std::vector<const Operation*> TextesContenant(const std::string& partie) const;
  int NombreLignes(double x1, double y1, double x2, double y2, double tol = 1e-6) const;
  const Operation* ImageNommee(const std::string& nom) const;

 protected:
  void FaireLigne(double x1, double y1, double x2, double y2) override;
  void FaireRectangle(const QRectF& r) override;
  void FaireTexte(const std::string& texte, double x, double y) override;
  void FaireTexteCadre(const std::string& texte, const QRectF& r, unsigned format) override;
  void FaireTexteTourne(const std::string& texte, double x, double y, double angle) override;
  void FaireImage(const QImage& image, const QRectF& r, const std::string& nom) override;
  void FaireDecoupe(const QRectF* r) override;
  QSizeF FaireMesure(const std::string& texte, double largeur, unsigned format) override;

 private:
  Operation Nouvelle(Operation::Genre g) const;
};

// Qt text of stored (code page 1252) text.
QString VersQt(const std::string& cp1252);

}  // namespace talvo::dessin
