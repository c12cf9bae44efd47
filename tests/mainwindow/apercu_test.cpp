// The preview's zoom when the window is resized after a page is shown.
#include "mainwindow/ui/Apercu.h"

#include <gtest/gtest.h>

namespace {

TEST(Apercu, LaPageAjusteeALaLargeurSuitLeRedimensionnementJusquAuZoomSuivant) {
  Apercu a;
  a.DefinirPage(297, 210, [](talvo::dessin::Canevas&) {});
  a.resize(800, 600);
  a.show();
  a.AjusterALaLargeur();
  const int etroit = a.Zoom();
  EXPECT_EQ(etroit, a.AjustementLargeur());
  // the window maximised after the page was fitted: the page follows the width
  a.resize(1600, 900);
  EXPECT_GT(a.Zoom(), etroit);
  EXPECT_EQ(a.Zoom(), a.AjustementLargeur());
  // a zoom chosen afterwards stays when the window is resized again
  a.DefinirZoom(100);
  a.resize(1000, 700);
  EXPECT_EQ(a.Zoom(), 100);
}

}  // namespace
