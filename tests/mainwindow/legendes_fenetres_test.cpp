// No window shows its class's internal name as its caption ("FconsignesBases" for
// TFconsignesBases): every caption literal of the windows' sources is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(LegendesFenetres, NoCaptionIsTheWindowsInternalName) {
  const std::regex nom(R"re(setObjectName\("T(F\w+)"\))re"),
      legende(R"re(setWindowTitle\(\s*"([^"]*)"\s*\))re");
  int fenetres = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TALVO_SOURCE_DIR) / "src")) {
    if (e.path().extension() != ".cpp" || e.path().parent_path().filename() != "ui") continue;
    std::ifstream f(e.path());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string texte = ss.str();
    std::set<std::string> internes;
    for (std::sregex_iterator it(texte.begin(), texte.end(), nom), fin; it != fin; ++it) {
      internes.insert((*it)[1]);
      ++fenetres;
    }
    for (std::sregex_iterator it(texte.begin(), texte.end(), legende), fin; it != fin; ++it)
      EXPECT_EQ(internes.count((*it)[1]), 0u) << e.path().filename() << ": " << (*it)[1];
  }
  EXPECT_GT(fenetres, 100);
}
