#pragma once
// Display windows on five made-up monitors, over a binder of match sheets.
#include <QApplication>
#include <QImage>
#include <array>
#include <memory>

#include "core/feuille_courante.h"
#include "displays/ecrans_fixture.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TcadreDiaporamaRappel.h"
#include "platform/ecrans.h"
#include "support/porte_ecrans_seule.h"

namespace talvo::test {

class CinqEcrans : public Ecrans {
 public:
  std::vector<Ecran> Liste() const override { return v; }
  std::vector<Ecran> v{
      {0, 0, 1280, 800}, {1280, 0, 1024, 768}, {2304, 0, 800, 600}, {3104, 0, 800, 600}, {3904, 0, 640, 480}};
};

struct FenetresEcrans : ClasseurEcrans {
  CinqEcrans ecrans;
  PorteEcransSeule classeurs;
  std::unique_ptr<BandeDiaporamas> bande = std::make_unique<BandeDiaporamas>(ImagesListe{}, nullptr);
  std::array<std::unique_ptr<TFrecapitulation>, 5> fenetres;

  // principale: the main window the display windows belong to (it must outlive them)
  explicit FenetresEcrans(QWidget* principale = nullptr) {
    bande->resize(1000, 32);
    LiensRecapitulation l;
    l.largeurBandeDiaporamas = [this] { return bande->width(); };
    l.nombreDiaporamas = [this] { return std::max(1, bande->NombreVisibles()); };
    for (int n = 0; n < 5; ++n)
      fenetres[static_cast<size_t>(n)] = std::make_unique<TFrecapitulation>(
          d, n, ecrans, classeurs, l, bande->rappels[static_cast<size_t>(n)], principale);
  }
  TFrecapitulation& F(int n) { return *fenetres[static_cast<size_t>(n)]; }
  // Shows window n and loads its configuration.
  void Charger(int n) {
    F(n).show();
    F(n).ChargerConfigurationEcran();
    QApplication::processEvents();
  }
};

// The colour of a pixel of a widget as drawn.
inline QColor Pixel(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }

}  // namespace talvo::test
