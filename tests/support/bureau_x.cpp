/*
 * Starts a private X display with a window manager, runs the current test program again on it, and
 * reads the stacking of windows back through xprop. The BureauX constructor brings up Xvfb, then
 * openbox, and keeps a reason at the first step that fails; RelancerSurBureauX turns that reason
 * into a skip or a failure, or else starts the child run with DISPLAY and TALVO_BUREAU_X set. Code
 * in that child sees SurBureauX return true and can call LireBureau and BureauPose, whose xprop
 * commands inherit the same DISPLAY. BureauPose takes repeated LireBureau snapshots until one has
 * held long enough.
 */
#include "support/bureau_x.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace talvo::test {
namespace {

constexpr auto kAttente = std::chrono::seconds(20);
// how long the desktop stays the same before it is taken as settled: a window manager's answer to
// a map or a raise, and the program's to a focus change, take a few milliseconds
constexpr auto kCalme = std::chrono::milliseconds(500);
// Has to stay well above kCalme, or BureauPose would run out of time before any snapshot could
// count as settled.
constexpr auto kPoseMax = std::chrono::seconds(15);

// The program of that name on the PATH; empty when none.
std::string Programme(const std::string& nom) {
  const char* chemin = std::getenv("PATH");
  std::istringstream dossiers(chemin ? chemin : "/usr/bin:/bin");
  for (std::string d; std::getline(dossiers, d, ':');) {
    const fs::path p = fs::path(d) / nom;
    std::error_code ec;
    // access() also accepts a directory that can be entered, hence the test for a regular file.
    // Empty PATH entries are skipped, and the error_code keeps an unreadable folder from throwing.
    if (!d.empty() && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// A file that cannot be opened gives an empty text, so a caller may poll a log that does not exist
// yet.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// What a command prints on its standard output.
std::string Sortie(const std::string& commande) {
  // pclose waits for the command to end; its exit status is dropped, so a failed command is known
  // only by what it printed.
  std::unique_ptr<FILE, int (*)(FILE*)> f(::popen(commande.c_str(), "r"), ::pclose);
  std::string s;
  if (!f) return s;
  char b[4096];
  for (size_t n; (n = std::fread(b, 1, sizeof b, f.get())) > 0;) s.append(b, n);
  return s;
}

}  // namespace

// Failures do not throw: raison_ is filled before each early return, and stays empty only when the
// last loop sees openbox answer. installe_ is set before anything starts, which lets a caller tell
// missing programs from a desktop that fails to start.
BureauX::BureauX() {
  const std::string xvfb = Programme("Xvfb"), openbox = Programme("openbox"), xprop = Programme("xprop");
  if (xvfb.empty() || openbox.empty() || xprop.empty()) {
    raison_ = "Xvfb, openbox et xprop (paquets xvfb, openbox, x11-utils) sont nécessaires";
    return;
  }
  installe_ = true;
  // the server writes the number of the display it took on its output once it is ready
  const fs::path journalX = travail_.path() / "xvfb.log";
  // Xvfb picks a free display by itself, so test programs running at the same time do not compete
  // for a fixed number.
  if (!serveur_.Lancer({xvfb, "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                       journalX)) {
    raison_ = "Xvfb ne démarre pas";
    return;
  }
  // One deadline covers both waits: if Xvfb takes 5 seconds, openbox has the remaining 15.
  const auto limite = std::chrono::steady_clock::now() + kAttente;
  while (affichage_.empty() && serveur_.EnVie() && std::chrono::steady_clock::now() < limite) {
    std::istringstream lignes(Lire(journalX));  // its messages are there too
    // Only a line made entirely of digits is taken as the display: "99" becomes ":99", and other
    // messages in the log are passed over.
    for (std::string l; std::getline(lignes, l) && affichage_.empty();)
      if (!l.empty() && l.find_first_not_of("0123456789") == std::string::npos) affichage_ = ":" + l;
    if (affichage_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (affichage_.empty()) {
    raison_ = "Xvfb ne donne pas son affichage :\n" + Lire(journalX);
    return;
  }
  const fs::path journalWM = travail_.path() / "openbox.log";
  if (!gestionnaire_.Lancer({"/usr/bin/env", "DISPLAY=" + affichage_, openbox, "--sm-disable"}, journalWM)) {
    raison_ = "openbox ne démarre pas";
    return;
  }
  // ready when it names itself on the root window
  while (std::chrono::steady_clock::now() < limite && gestionnaire_.EnVie()) {
    if (Sortie(xprop + " -display " + affichage_ + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
            .find("window id") != std::string::npos)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  raison_ = "openbox ne prend pas l'affichage :\n" + Lire(journalWM);
}

bool SurBureauX() { return std::getenv("TALVO_BUREAU_X") != nullptr; }

void RelancerSurBureauX(const std::string& filtre) {
  BureauX bureau;
  // GTEST_SKIP and ASSERT_TRUE return from this function only, and they need it to return void.
  if (!bureau.Installe()) GTEST_SKIP() << "pas de bureau X : " << bureau.Raison();
  ASSERT_TRUE(bureau.Pret()) << "le bureau X ne démarre pas : " << bureau.Raison();
  std::error_code ec;
  // The link is resolved here because /usr/bin/env, given /proc/self/exe, would find itself there.
  const fs::path programme = fs::read_symlink("/proc/self/exe", ec);
  ASSERT_FALSE(ec);
  DossierTemporaire travail("talvo-relance");
  const fs::path journal = travail.path() / "sortie.log";
  const int fin = Executer({"/usr/bin/env", "DISPLAY=" + bureau.Affichage(), "QT_QPA_PLATFORM=xcb",
                            "TALVO_BUREAU_X=1", programme.string(), "--gtest_filter=" + filtre},
                           journal);
  const std::string sortie = Lire(journal);
  EXPECT_EQ(fin, 0) << sortie;
  // An exit code of 0 is not enough: by default gtest also returns 0 when the filter matches no
  // test or when the tests were skipped.
  EXPECT_NE(sortie.find("[       OK ]"), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("[  SKIPPED ]"), std::string::npos) << sortie;
}

namespace {

// The windows of a property "NAME: window id # 0x1, 0x2" in xprop's output.
std::vector<unsigned long> Fenetres(const std::string& sortie, const std::string& propriete) {
  std::vector<unsigned long> v;
  std::istringstream lignes(sortie);
  for (std::string l; std::getline(lignes, l);) {
    const size_t diese = l.find('#');
    // The property name must be followed directly by ":", which holds because LireBureau passes
    // -notype; without it xprop puts the type in between.
    if (l.rfind(propriete + ":", 0) != 0 || diese == std::string::npos) continue;
    std::istringstream ids(l.substr(diese + 1));
    // strtoul skips the leading blank and accepts the 0x prefix, so " 0x1, 0x2" gives 1 and 2.
    for (std::string id; std::getline(ids, id, ',');) v.push_back(std::strtoul(id.c_str(), nullptr, 16));
  }
  return v;
}

}  // namespace

// The list runs from the bottom up, so a later position means higher. The answer is false when
// either window is missing from it, so false does not prove that `haut` lies below.
bool EtatBureau::AuDessus(unsigned long haut, unsigned long bas) const {
  const auto h = std::find(empilement.begin(), empilement.end(), haut);
  const auto b = std::find(empilement.begin(), empilement.end(), bas);
  return h != empilement.end() && b != empilement.end() && h > b;
}

// When xprop prints nothing usable, the list stays empty and active stays 0.
EtatBureau LireBureau() {
  const std::string s =
      Sortie("xprop -root -notype _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW 2>/dev/null");
  EtatBureau e;
  e.empilement = Fenetres(s, "_NET_CLIENT_LIST_STACKING");
  const std::vector<unsigned long> active = Fenetres(s, "_NET_ACTIVE_WINDOW");
  if (!active.empty()) e.active = active.front();
  return e;
}

std::optional<EtatBureau> BureauPose(const std::vector<unsigned long>& fenetres,
                                     const std::function<void(int ms)>& patienter) {
  using horloge = std::chrono::steady_clock;
  const auto limite = horloge::now() + kPoseMax;
  std::optional<EtatBureau> avant;
  auto depuis = horloge::now();
  while (horloge::now() < limite) {
    // Comes before each reading so that the program can handle its pending events, without which
    // its windows might not progress.
    patienter(20);
    EtatBureau e = LireBureau();
    const bool geres = std::all_of(fenetres.begin(), fenetres.end(), [&](unsigned long f) {
      return std::find(e.empilement.begin(), e.empilement.end(), f) != e.empilement.end();
    });
    // An empty `avant` differs from any snapshot, so the first reading with every window managed
    // starts the clock. Any later change restarts the 500 ms, and a window that drops out of the
    // list clears the snapshot.
    if (!geres || e != avant) {
      avant = geres ? std::optional<EtatBureau>(std::move(e)) : std::nullopt;
      depuis = horloge::now();
    } else if (horloge::now() - depuis >= kCalme) {
      return avant;
    }
  }
  return std::nullopt;
}

}  // namespace talvo::test
