// The front's snapshot of the current sheet: game n of the page is the game stored under key n.
#include "drawing/donnees_recto.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "support/feuille_builder.h"

using namespace talvo::test;
using talvo::dessin::LireDonneesRecto;

TEST(DonneesRecto, EachGameReadFromItsOwnKey) {
  for (int code : {205, 6500, 8009}) {
    SCOPED_TRACE(code);
    Classeur c;
    FeuilleBuilder(c.d).Feuille(3, code).Joueurs(0).Joueurs(1).Affecter().Charger();
    const auto s = LireDonneesRecto(c.d);
    ASSERT_FALSE(s.parties.empty());
    for (size_t i = 0; i < s.parties.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      EXPECT_EQ(s.parties[i].partie.IDPARTIE, ClePartie(3, n)) << "game " << n;
      EXPECT_EQ(s.parties[i].partie.IDJOUEURA, LirePartie(c.d, ClePartie(3, n)).IDJOUEURA) << "game " << n;
    }
  }
}
