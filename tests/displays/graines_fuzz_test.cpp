// The container fuzz target's seeds of display settings: one file per display type, each read
// back as the configuration it holds (TALVO_ECRIRE_REFERENCES=1 writes them again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/fichiers_annexes.h"
#include "core/format_conteneur.h"
#include "displays/ecrans_fixture.h"

namespace talvo {
namespace {

// Runs display types 0 to 2 through a round trip between a binder and a seed file. When the
// environment variable is set, a binder of two sheets is filled and its three display tables are
// written to the file first; otherwise the file must already exist. In both cases the file is then
// loaded into a second, new binder and its configuration is checked.
TEST(GrainesFuzz, UneParTypeDAffichage) {
  const std::filesystem::path dossier =
      std::filesystem::path(TALVO_SOURCE_DIR) / "fuzz" / "corpus" / "conteneurs";
  for (int type = 0; type <= 2; ++type) {
    const std::filesystem::path fichier = dossier / ("ecrans_type" + std::to_string(type));
    test::ClasseurEcrans c;
    if (std::getenv("TALVO_ECRIRE_REFERENCES")) {
      c.Feuilles(2, false);
      ConfigEcran cfg;
      cfg.typeAffichage = type;
      cfg.RGimg = type == 0 ? 1 : 0;
      cfg.nomCourtIMG = type == 0 ? "pub.bmp" : "";
      Diapo s;
      s.nomDiapo = "vue.png";
      c.Configurer(type, cfg, {{1, 0}, {2, 1}}, type == 2 ? std::vector<Diapo>{s} : std::vector<Diapo>{});
      std::filesystem::create_directories(dossier);
      // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
      // closed before it is opened for reading below.
      std::ofstream(fichier, std::ios::binary)
          << '\x01'
          << EcrireConteneur({&c.d.CDScfgEcranSecondaire, &c.d.CDScadreEcranSecondaire, &c.d.CDSdiapo});
    }
    std::ifstream in(fichier, std::ios::binary);
    ASSERT_TRUE(in) << fichier;
    std::stringstream octets;
    octets << in.rdbuf();
    const std::string s = octets.str();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], '\x01');
    test::ClasseurEcrans relu;
    ASSERT_TRUE(LireOctetsConteneur(relu.d, Conteneur::ConfigEcrans, std::string_view(s).substr(1)));
    const auto cfg = ConfigurationDuMoniteur(relu.d, type);
    ASSERT_TRUE(cfg) << type;
    EXPECT_EQ(cfg->typeAffichage, type);
    EXPECT_EQ(CadresConfiguration(relu.d, cfg->idFicheEcranSecondaire).size(), 2u);
  }
}

}  // namespace
}  // namespace talvo
