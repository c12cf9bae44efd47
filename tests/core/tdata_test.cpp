#include "core/tdata.h"

#include <gtest/gtest.h>

TEST(TDATA, OwnsItsTables) {
  talvo::RecordingMessageService m;
  TDATA d("/tmp", m);
  EXPECT_EQ(d.CDSfeuilles.Name(), "CDSfeuilles");
  EXPECT_EQ(d.CDSregleCompo1.Name(), "CDSregleCompo1");
  EXPECT_EQ(d.CDStableauParties.Name(), "CDStableauParties");
}

TEST(TDATA, CarriesTheClockAndTheRandomSeriesItIsGiven) {
  talvo::RecordingMessageService m;
  talvo::HorlogeTest horloge;
  horloge.now = 45366.75;
  talvo::SerieAleatoire hasard(7);
  TDATA d("/tmp", m, horloge, hasard);
  // Addresses are compared to prove that TDATA refers to the caller's object, which must therefore
  // outlive it.
  EXPECT_EQ(&d.Messages, &m);
  EXPECT_EQ(d.Horloge.Maintenant(), 45366.75);
  EXPECT_EQ(&d.Hasard, &hasard);

  // without them: a still clock (9 December 2025, noon) and the same series every time
  TDATA a("/tmp", m), b("/tmp", m);
  EXPECT_EQ(a.Horloge.Maintenant(), 46000.5);
  for (int i = 0; i < 20; ++i) {
    const int n = a.Hasard.Suivant(6);
    EXPECT_EQ(n, b.Hasard.Suivant(6));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 6);
  }
  // A bound of 0 gives 0.
  EXPECT_EQ(a.Hasard.Suivant(0), 0);
}
