// The wall clock's text and font fitting, tab drops and the slideshow's order.
#include <gtest/gtest.h>

#include <fstream>

#include "core/feuille_courante.h"
#include "displays/diaporama.h"
#include "displays/ecrans_fixture.h"
#include "displays/horloge_murale.h"
#include "displays/ordre_onglets.h"

namespace talvo {
namespace {

// Checks display helpers that need no window: the clock text from a day fraction, the search for a
// font size, tab moves and the order of slides. Each test passes plain values or a small binder
// and compares the result. The tab and slide tests fill the binder first, since the helpers look
// up sheets and configurations there.
TEST(HorlogeMurale, TexteHeureMinute) {
  HorlogeTest h;
  h.now = 46000.0 + (9 * 60 + 5) / 1440.0 + 30 / 86400.0;
  EXPECT_EQ(TexteHorloge(h), "09:05");
  // 0.999 of a day is 1438.56 minutes, so 23 hours and 58 minutes: the part minute is cut, not
  // rounded up to 23:59.
  h.now = 46000.999;
  EXPECT_EQ(TexteHorloge(h), "23:58");
}

TEST(HorlogeMurale, PoliceArreteeParLaHauteurOuLaLargeur) {
  // the text is 3 units wide and 1 high per point
  auto mesure = [](int t) { return std::pair{3 * t, t}; };
  // wide and low: the height stops it (t + 10 > 60 at 51)
  EXPECT_EQ(AjusterPoliceHorloge(mesure, 2000, 60), 51);
  // tall and narrow: the width stops it (3t + 10 > 100 at 31)
  EXPECT_EQ(AjusterPoliceHorloge(mesure, 100, 2000), 31);
  // above 100 the step is 10
  EXPECT_EQ(AjusterPoliceHorloge(mesure, 100000, 200), 191);
}

TEST(OrdreOnglets, DepotsVersLeBasEtVersLeHaut) {
  struct Cas {
    int s, t;
    std::vector<int> attendu;
  };
  const Cas cas[] = {
      {1, 4, {2, 3, 4, 1, 5}}, {4, 1, {4, 1, 2, 3, 5}}, {2, 2, {1, 2, 3, 4, 5}}, {0, 3, {1, 2, 3, 4, 5}}};
  for (const Cas& x : cas) {
    std::vector<int> v{1, 2, 3, 4, 5};
    DeposerOnglet(v, x.s, x.t);
    EXPECT_EQ(v, x.attendu) << x.s << "->" << x.t;

    // A new binder for each case, as the move changes it. Sheets 1 to 5 start at places 1 to 5, so
    // the ids read by place follow the same expected order as the plain list.
    test::ClasseurEcrans c;
    c.Feuilles(5, false);
    DeposerFeuille(c.d, x.s, x.t);
    std::vector<int> ids;
    for (int p = 1; p <= 5; ++p) ids.push_back(IdFeuilleOnglet(c.d, p));
    EXPECT_EQ(ids, x.attendu) << x.s << "->" << x.t;
    EXPECT_EQ(IdFeuilleOnglet(c.d, 1000), 0);
  }
}

TEST(Diaporama, OrdreRetourEtGenres) {
  test::ClasseurEcrans c;
  std::vector<Diapo> v;
  for (auto [nom, ordre] :
       std::vector<std::pair<const char*, int>>{{"c.png", 30}, {"a.jpg", 10}, {"b.gif", 20}}) {
    Diapo s;
    s.nomDiapo = nom;
    s.ordreDiapo = ordre;
    v.push_back(s);
  }
  ConfigEcran cfg;
  cfg.typeAffichage = 2;
  const int id = c.Configurer(1, cfg, {{1, 2}}, v);
  Diaporama d;
  d.Demarrer(c.d, id, 1);
  std::vector<std::string> vus;
  for (int i = 0; i < 4; ++i) vus.push_back(d.Suivante()->nomDiapo);
  EXPECT_EQ(vus, (std::vector<std::string>{"a.jpg", "b.gif", "c.png", "a.jpg"}));
  Diaporama vide;
  // The same configuration started with 2 instead of 1 has no slide to give, and Suivante then
  // returns an empty result that must be tested before use.
  vide.Demarrer(c.d, id, 2);
  EXPECT_FALSE(vide.Suivante());

  struct Genre {
    const char* nom;
    GenreImage g;
  };
  for (const Genre x :
       {Genre{"x.jpeg", GenreImage::Jpeg}, Genre{"X.JPG", GenreImage::Jpeg}, Genre{"x.Bmp", GenreImage::Bmp},
        Genre{"x.png", GenreImage::Png}, Genre{"x.gif", GenreImage::Gif}, Genre{"x.tif", GenreImage::Aucun}})
    EXPECT_EQ(GenreImageDiapo(x.nom), x.g) << x.nom;
  EXPECT_EQ(IntervalleDiapoMs(0), 4000);
  EXPECT_EQ(IntervalleDiapoMs(7), 7000);
  // The width is shared among the slideshows and capped at 400: 1200 / 2 is 600, cut to 400, while
  // 600 / 2 stays 300. A count of zero gives 400 too.
  EXPECT_EQ(LargeurRappelDiapo(1200, 2), 400);
  EXPECT_EQ(LargeurRappelDiapo(600, 2), 300);
  EXPECT_EQ(LargeurRappelDiapo(600, 0), 400);
}

TEST(Diaporama, NomsDeFichiersSansDossier) {
  const std::filesystem::path r = "/tmp/racine";
  EXPECT_TRUE(CheminDiapo(r, "vue.png"));
  for (const char* nom : {"../vue.png", "a/b.png", "..", "a\\b.png", ""})
    EXPECT_FALSE(CheminDiapo(r, nom)) << nom;
  EXPECT_FALSE(CheminImageAnnonceur(r, "../../etc/passwd"));
}

}  // namespace
}  // namespace talvo
