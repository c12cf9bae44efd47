/*
 * Exercises the password lookup used just before a connection, first against an in-memory store,
 * then against the system store with no session bus; a missing entry or an unreachable store must
 * lead to asking the user.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/secrets.h"

namespace {

TEST(CoffreSecrets, MemoryStoreAndPasswordAtUse) {
  talvo::CoffreSecretsMemoire c;
  EXPECT_TRUE(talvo::MotDePasseAUtiliser(c, "smtp/s/l").aDemander);
  // These bytes are not valid UTF-8, so the lookup below also proves that the value comes back
  // unconverted.
  ASSERT_TRUE(c.Ecrire("smtp/s/l", "\xe9t\xe9"));
  talvo::MotDePasse m = talvo::MotDePasseAUtiliser(c, "smtp/s/l");
  EXPECT_FALSE(m.aDemander);
  EXPECT_EQ(m.valeur, "\xe9t\xe9");
  EXPECT_TRUE(c.Effacer("smtp/s/l"));
  EXPECT_TRUE(talvo::MotDePasseAUtiliser(c, "smtp/s/l").aDemander);

  c.Ecrire("ftp/s/l", "x");
  // The entry stays stored, yet an unavailable store must behave as if it had none.
  c.disponible = false;
  EXPECT_TRUE(talvo::MotDePasseAUtiliser(c, "ftp/s/l").aDemander);
  EXPECT_FALSE(c.Ecrire("ftp/s/l", "y"));
}

TEST(CoffreSecrets, WithoutSessionBusThePasswordIsAsked) {
  const char* avant = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied before unsetenv, which may invalidate the pointer from getenv.
  const std::string garde = avant ? avant : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  talvo::CoffreSecrets& c = talvo::CoffreSecrets::Systeme();
  EXPECT_FALSE(c.Disponible());
  EXPECT_FALSE(c.Ecrire("proxy/s/l", "p"));
  EXPECT_TRUE(talvo::MotDePasseAUtiliser(c, "proxy/s/l").aDemander);
  if (avant) setenv("DBUS_SESSION_BUS_ADDRESS", garde.c_str(), 1);
}

}  // namespace
