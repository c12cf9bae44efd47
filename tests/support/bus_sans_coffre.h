/*
 * Runs a dbus-daemon with its own configuration for the lifetime of one object and points
 * DBUS_SESSION_BUS_ADDRESS at it. The constructor saves the former address, writes the
 * configuration, starts the daemon and reads its address and pid; the destructor undoes this. A
 * failed start shows only through Pret(), so a test has to check it before relying on the bus.
 */
#pragma once
// A private D-Bus session bus on which nothing answers, no secret service either (a minimal
// desktop, a kiosk): started for one test, set as the session bus, stopped by its pid.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace talvo::test {

class BusSansCoffre {
 public:
  BusSansCoffre() {
    if (const char* v = std::getenv("DBUS_SESSION_BUS_ADDRESS")) avant_ = v;
    // The pid in the name keeps test programs that run at the same time in separate folders.
    dossier_ = std::filesystem::temp_directory_path() / ("talvo-bus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier_);
    // no service folder: no name can be started on demand
    std::ofstream(dossier_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:dir="
        << dossier_.string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
           "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    const std::string commande = "dbus-daemon --config-file=" + (dossier_ / "bus.conf").string() +
                                 " --fork --print-address=1 --print-pid=1";
    FILE* f = popen(commande.c_str(), "r");
    if (f == nullptr) return;
    // Both values come on the same output, so the order of the two reads matters: address first,
    // then pid.
    adresse_ = Ligne(f);
    pid_ = std::atoi(Ligne(f).c_str());
    pclose(f);
    // If the daemon gave no address, the variable keeps its former value.
    if (!adresse_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", adresse_.c_str(), 1);
  }
  ~BusSansCoffre() {
    // A variable that was not set before is removed, since an empty value is not the same as none.
    if (avant_)
      setenv("DBUS_SESSION_BUS_ADDRESS", avant_->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The test on pid_ is essential: kill with pid 0 would signal the whole process group, the
    // test program included.
    if (pid_ > 0) kill(pid_, SIGTERM);
    std::error_code ec;
    std::filesystem::remove_all(dossier_, ec);
  }
  BusSansCoffre(const BusSansCoffre&) = delete;
  BusSansCoffre& operator=(const BusSansCoffre&) = delete;
  bool Pret() const { return !adresse_.empty() && pid_ > 0; }

 private:
  // Gives an empty text at the end of the output, which atoi turns into pid 0 and Pret() into
  // false. The line end is cut off because it would otherwise become part of the address.
  static std::string Ligne(FILE* f) {
    char b[512];
    if (std::fgets(b, sizeof b, f) == nullptr) return {};
    std::string s(b);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  std::optional<std::string> avant_;
  std::filesystem::path dossier_;
  std::string adresse_;
  int pid_ = 0;
};

}  // namespace talvo::test
