#include "mainwindow/affichage.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"

using namespace talvo;

TEST(Affichage, PasDeZoom) {
  struct Cas {
    int depuis, plus, moins;
  };
  for (const Cas& c : {Cas{800, 800, 650}, Cas{7, 10, 7}, Cas{95, 120, 80}, Cas{120, 170, 80}, Cas{1, 7, 1},
                       Cas{900, 900, 800}}) {
    EXPECT_EQ(ZoomPlus(c.depuis), c.plus) << c.depuis;
    EXPECT_EQ(ZoomMoins(c.depuis), c.moins) << c.depuis;
  }
}

TEST(Affichage, PageEtZoomParCode) {
  struct Cas {
    int code;
    bool portrait;
    int zoom;  // fits: width 90, height 60, nothing remembered
  };
  for (const Cas& c : {Cas{4014, false, 60}, Cas{6408, true, 90}, Cas{6502, true, 90}, Cas{8006, true, 75},
                       Cas{8009, true, 75}, Cas{6505, false, 60}}) {
    const PageFeuille p = PageRecto(c.code);
    EXPECT_EQ(p.portrait, c.portrait) << c.code;
    EXPECT_EQ(ZoomAffichage(p, {}, 90, 60), c.zoom) << c.code;
  }
  EXPECT_EQ(ZoomAffichage(PageVerso(), {}, 90, 60), 60);
}

// A zoom chosen on an 8006 recto holds for the portrait sheets only.
TEST(Affichage, ZoomMemoriseParGenreDePage) {
  ZoomsMemorises z;
  MemoriserZoom(z, 8006, false, 120);
  EXPECT_EQ(ZoomAffichage(PageRecto(8009), z, 90, 60), 120);
  EXPECT_EQ(ZoomAffichage(PageRecto(4014), z, 90, 60), 60);
  MemoriserZoom(z, 8006, true, 45);  // on its verso: the landscape zoom
  EXPECT_EQ(z.ZoomPaysage, 45);
  EXPECT_EQ(ZoomAffichage(PageRecto(6500), z, 90, 60), 45);
  EXPECT_EQ(ZoomAffichage(PageVerso(), z, 90, 60), 45);
}

TEST(Affichage, Ajustements) {
  // 297 mm = 11.69 in = 1122.5 px at 96 dpi
  EXPECT_EQ(AjustementLargeur(1142, 0, 297), 100);
  EXPECT_EQ(AjustementLargeur(581, 0, 297), 50);
  EXPECT_EQ(AjustementHauteur(814, 0, 210), 100);
  EXPECT_EQ(AjustementHauteur(834, 20, 210), 100);
}

TEST(Affichage, Titres) {
  EXPECT_EQ(TitreFenetre("3.1.0", 123456),
            cp("   T.A.L.V.O.   logiciel Version 3.1.0  /  rencontre n° 123456"));
  // a match made here has no id or a local (negative) one, which is no match number for the user
  for (int local : {0, -1, -2})
    EXPECT_EQ(TitreFenetre("3.1.0", local), cp("   T.A.L.V.O.   logiciel Version 3.1.0"));
}
