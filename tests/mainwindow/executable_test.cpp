// The program itself: a second start and a start without a display end at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/instance_lock.h"
#include "support/servers.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;

namespace {

// The program this build made (the test is built after it).
fs::path Programme() { return TALVO_PROGRAMME; }

// Sets or clears an environment variable for the life of the object.
class Variable {
 public:
  Variable(const char* nom, const char* valeur) : nom_(nom) {
    if (const char* v = std::getenv(nom)) ancienne_ = v;
    valeur ? setenv(nom, valeur, 1) : unsetenv(nom);
  }
  ~Variable() { ancienne_ ? setenv(nom_, ancienne_->c_str(), 1) : unsetenv(nom_); }

 private:
  const char* nom_;
  std::optional<std::string> ancienne_;
};

std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST(Executable, SecondLancementSilencieux) {
  ASSERT_TRUE(fs::exists(Programme())) << "program not built: " << Programme();
  talvo::test::TempRoot root;
  Variable locks("XDG_RUNTIME_DIR", root.path().c_str());  // a lock of this test's own
  const auto verrou = talvo::InstanceLock::Acquire("TALVO");
  ASSERT_NE(verrou, nullptr);
  Variable qpa("QT_QPA_PLATFORM", "offscreen");
  const auto journal = root / "sortie.log";
  EXPECT_EQ(talvo::test::Executer({Programme().string()}, journal), 0);
  EXPECT_EQ(Lire(journal), "");
  EXPECT_FALSE(fs::exists(root / "TALVOzuno"));  // ended before start-up
}

TEST(Executable, SansAffichageMessageClair) {
  ASSERT_TRUE(fs::exists(Programme())) << "program not built: " << Programme();
  talvo::test::TempRoot root;
  Variable locks("XDG_RUNTIME_DIR", root.path().c_str());
  const auto journal = root / "sortie.log";
  for (const char* display : {static_cast<const char*>(nullptr), ":987"}) {
    SCOPED_TRACE(display ? display : "(none)");
    Variable qpa("QT_QPA_PLATFORM", nullptr), wayland("WAYLAND_DISPLAY", nullptr), x("DISPLAY", display);
    fs::remove(journal);
    EXPECT_EQ(talvo::test::Executer({Programme().string()}, journal), 1);
    EXPECT_NE(Lire(journal).find("TALVO a besoin d'un affichage graphique"), std::string::npos)
        << Lire(journal);
  }
  EXPECT_FALSE(fs::exists(root / "TALVOzuno"));
}
