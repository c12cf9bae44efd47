#include <gtest/gtest.h>

#include "core/tdata.h"

TEST(TDATA, OwnsItsTables) {
  talvo::RecordingMessageService m;
  TDATA d("/tmp", m);
  EXPECT_EQ(d.CDSfeuilles.Name(), "CDSfeuilles");
  EXPECT_EQ(d.CDSregleCompo1.Name(), "CDSregleCompo1");
  EXPECT_EQ(d.CDStableauParties.Name(), "CDStableauParties");
}
