/*
 * Checks the catalogue of sheet types and the format of each code, first separately and then
 * against each other. The catalogue is tested for its size, order, unique codes and text encoding.
 * The format is then read for each known code and compared with the catalogue and with a few rules
 * on sizes and doubles. Fixed examples at the end pin down single values, including what an
 * unknown code returns.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace {

// Codes whose layout may depart from the general rules checked below; 6501 is among them but keeps
// a single game height.
bool Professionnel(int code) { return code == 6408 || (code >= 6500 && code <= 6504); }

TEST(CatalogueFeuilles, SoixanteDeuxEntreesDansLOrdreAffiche) {
  talvo::RecordingMessageService messages;
  TDATA d("/nonexistent", messages);
  ConstruireCatalogueFeuilles(d);
  // Built twice on purpose: a second call must replace the list, not extend it to 124 entries.
  ConstruireCatalogueFeuilles(d);
  ASSERT_EQ(d.CatalogueFeuilles.size(), 62u);
  EXPECT_EQ(d.CatalogueFeuilles[17].code, 6408);
  EXPECT_EQ(d.CatalogueFeuilles[18].code, 203);
  std::set<int> codes;
  for (size_t i = 0; i < d.CatalogueFeuilles.size(); ++i) {
    const auto& e = d.CatalogueFeuilles[i];
    EXPECT_TRUE(codes.insert(e.code).second) << e.code;
    // The first 18 entries, indexes 0 to 17, are those of organisme "N", so 6408 is the last of
    // them and 203 the first of the others.
    EXPECT_EQ(e.organisme == "N", i < 18) << e.code;
    if (i >= 18) {
      EXPECT_EQ(e.refReglement, "") << e.code;
    }
    EXPECT_GE(e.nbGroupes, 1);
    EXPECT_LE(e.nbGroupes, 3);
  }
}

TEST(CatalogueFeuilles, TextesEnPageDeCode1252) {
  const auto& c = CatalogueConstant();
  EXPECT_EQ(c[1].particularites, talvo::cp("les joueurs du double peuvent ne pas être ceux des simples"));
  // In code page 1252 "ê" is the single byte EA. UTF-8 would give the two bytes C3 AA, so this
  // fails on text that was not converted.
  EXPECT_NE(c[1].particularites.find('\xEA'), std::string::npos);
  EXPECT_EQ(OrdrePartiesCode(5000), "AX-BY-CZ-  -  ");
  EXPECT_EQ(OrdrePartiesCode(4015), "CD/YZ-AW-BX-CY-DZ-AB/WX-AX-BW-DY-CZ-AY-CW-DX-BZ");
  EXPECT_EQ(OrdrePartiesCode(6501), "");  // a format, but no catalogue entry
  EXPECT_EQ(OrdrePartiesCode(0), "");
}

// The catalogue and the format are two transcriptions of the same sheet types: they must agree.
TEST(FormatFeuille, CoherentAvecLeCatalogue) {
  std::set<int> formats;
  for (int code : CodesFormats()) formats.insert(code);
  // One more than the 62 catalogue entries: 6501 has a format only.
  EXPECT_EQ(formats.size(), 63u);
  EXPECT_TRUE(formats.count(6501));
  for (const auto& e : CatalogueConstant()) {
    SCOPED_TRACE(e.code);
    ASSERT_TRUE(formats.count(e.code));
    EXPECT_EQ(e.nbParties, NombreParties(e.code));
  }
  for (int code : CodesFormats()) {
    SCOPED_TRACE(code);
    const typeFormatFeuille f = LireFormatFeuille(code);
    EXPECT_EQ(f.largeurCadre, 132);
    EXPECT_EQ(f.largeurParties, 274);
    EXPECT_EQ(f.xResultat, 170);
    EXPECT_EQ(f.xGauche, 10);
    EXPECT_EQ(f.xDroite, 152);
    EXPECT_GE(f.nbJoueurs, 2);
    EXPECT_LE(f.nbJoueurs, 10);
    EXPECT_GE(f.nbParties, 3);
    EXPECT_LE(f.nbParties, 50);
    // A double that does not exist gives 0 or -1 and passes too; only a game number beyond the
    // last one fails.
    for (int k = 1; k <= 3; ++k) EXPECT_LE(PartieDouble(code, k), f.nbParties);
    if (!Professionnel(code)) {
      EXPECT_EQ(f.yPartiesZones, f.yParties);
    }
    const bool deuxHauteurs = f.hauteurPartie2 != f.hauteurPartie;
    EXPECT_EQ(deuxHauteurs, (Professionnel(code) && code != 6501) || code == 41 || code == 615);
    EXPECT_EQ(NombreDoubles(code) == 3, code == 41 || code == 615 || code == 3015);
  }
}

TEST(FormatFeuille, ValeursParCode) {
  struct Cas {
    int code, k, partie;
  } cas[] = {
      {4018, 2, 10}, {4018, 4, 0}, {4018, 0, 0},  {0, 1, -1},   {0, 2, -1}, {0, 3, 0},
      {2234, 3, -1}, {449, 2, 0},  {6020, 1, 13}, {6020, 2, 8}, {41, 3, 9},
  };
  // A missing double is 0 or -1 depending on the code and on k, so a caller has to test for a
  // number above 0.
  for (const auto& c : cas) EXPECT_EQ(PartieDouble(c.code, c.k), c.partie) << c.code << " k=" << c.k;

  struct Doubles {
    int code, nb;
  } doubles[] = {{3015, 3}, {449, 1}, {2234, 1}, {59, 0}, {0, 0}, {4014, 2}, {6503, 0}, {6504, 1}};
  for (const auto& c : doubles) EXPECT_EQ(NombreDoubles(c.code), c.nb) << c.code;

  const typeFormatFeuille inconnu = LireFormatFeuille(0);
  EXPECT_EQ(inconnu.nbParties, 0);
  EXPECT_EQ(inconnu.nbJoueurs, 0);
  EXPECT_EQ(inconnu.largeurCadre, 0);
  EXPECT_EQ(JoueursParEquipe(12345), 0);

  const typeFormatFeuille f = LireFormatFeuille(6501);
  EXPECT_EQ(f.yParties, 100);
  EXPECT_EQ(f.hauteurPartie, 5);
  EXPECT_EQ(f.partieDouble1, 5);
  EXPECT_EQ(f.nbJoueurs, 4);
  EXPECT_EQ(JoueursParEquipe(8009), 9);
  EXPECT_EQ(NombreParties(8009), 27);
}

}  // namespace
