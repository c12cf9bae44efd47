// The network state: default routes read from the kernel's table, and a connection kept once seen.
#include "platform/reseau.h"

#include <gtest/gtest.h>

TEST(Reseau, RoutesParDefautDesInterfacesActives) {
  // Addresses are in hexadecimal, and a destination of zero marks a default route. Bit 1 of the
  // flags means up and bit 2 a gateway: eth0 has 3, wlan0 only 2 and is left out. tun0 counts
  // without a gateway, and the loopback is left out although it is up.
  const char table[] =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
      "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
      "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
      "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
      "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
      "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
  EXPECT_EQ(talvo::InterfacesRouteParDefaut(table), (std::vector<std::string>{"eth0", "tun0"}));
  EXPECT_TRUE(talvo::InterfacesRouteParDefaut("Iface\tDestination\n").empty());
  EXPECT_TRUE(talvo::InterfacesRouteParDefaut("").empty());
}

namespace {
// A source switched by hand that counts how often it is asked. The counter is mutable because the
// overridden method is const.
class Bascule : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override {
    ++questions;
    return oui;
  }
  bool oui = false;
  mutable int questions = 0;
};
}  // namespace

TEST(Reseau, ConnexionGardeeUneFoisVue) {
  Bascule source;
  talvo::ConnexionMemorisee c(source);
  EXPECT_FALSE(c.ConnexionInternet());
  source.oui = true;
  EXPECT_TRUE(c.ConnexionInternet());  // seen when it comes up
  source.oui = false;
  EXPECT_TRUE(c.ConnexionInternet());  // kept for the run
  // Three calls but two questions: once a connection was seen, the source is no longer asked until
  // Oublier.
  EXPECT_EQ(source.questions, 2);
  c.Oublier();
  EXPECT_FALSE(c.ConnexionInternet());
}
