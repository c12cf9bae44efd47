// The tour dialog of the results recovery: a tour number or nothing, "Autres" inactive.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "server/ui/TFrecuperationResultatsChoix.h"
#include "support/feuille_builder.h"

TEST(TFrecuperationResultatsChoix, TourTapeOuRefuse) {
  talvo::test::Classeur c;
  TFrecuperationResultatsChoix f(c.d);
  f.show();
  for (const char* t : {"", "0", "."}) {
    f.Etour->setText(t);
    f.BTNtourClick();
    EXPECT_EQ(f.Tag, 0) << t;
    EXPECT_TRUE(f.isVisible()) << t;
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown.back().text, "Choisissez un tour");
    c.messages.shown.clear();
  }
  f.BTNautresClick();
  EXPECT_EQ(c.messages.shown.back().text, "Inactif dans cette version");
  // letters cannot be typed
  f.Etour->clear();
  f.Etour->insert("a1b2");
  EXPECT_EQ(f.Etour->text(), "");
  f.Etour->setText("12");
  f.BTNtourClick();
  EXPECT_EQ(f.Tag, 12);
  EXPECT_FALSE(f.isVisible());
  // shown again: the box is empty, abandon gives 0
  f.show();
  EXPECT_EQ(f.Etour->text(), "");
  f.BTNabandonClick();
  EXPECT_EQ(f.Tag, 0);
}
