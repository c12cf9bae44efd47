/*
 * Reads the kernel's IPv4 routing table for default routes, then asks whether one of their
 * interfaces is up and running. No packet is sent, so a yes speaks of the local set-up and not of
 * a server that answers. An unreadable table gives an empty text, hence no interface and a no.
 */
#include "platform/reseau.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace talvo {

std::vector<std::string> InterfacesRouteParDefaut(std::string_view routes) {
  std::vector<std::string> out;
  std::istringstream lignes{std::string(routes)};
  std::string ligne;
  std::getline(lignes, ligne);  // titles
  while (std::getline(lignes, ligne)) {
    std::istringstream champs(ligne);
    std::string iface, destination, passerelle, drapeaux;
    if (!(champs >> iface >> destination >> passerelle >> drapeaux)) continue;
    unsigned long f = 0;
    try {
      f = std::stoul(drapeaux, nullptr, 16);
    } catch (...) {
      continue;
    }
    // The flags are hexadecimal and their lowest bit means up: "0003" gives 3, and 3 & 1 is set.
    if (destination == "00000000" && (f & 1UL) != 0 && iface != "lo") out.push_back(iface);
  }
  return out;
}

namespace {

bool InterfaceActive(const std::string& nom) {
  // ifr_name needs room for its final zero, which the zeroed structure supplies after the copy.
  if (nom.size() >= IFNAMSIZ) return false;
  // Serves as a handle for the ioctl; nothing is sent on it.
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  ifreq r{};
  std::memcpy(r.ifr_name, nom.c_str(), nom.size());
  const bool ok =
      ::ioctl(s, SIOCGIFFLAGS, &r) == 0 && (r.ifr_flags & IFF_UP) != 0 && (r.ifr_flags & IFF_RUNNING) != 0;
  ::close(s);
  return ok;
}

}  // namespace

bool EtatReseauSysteme::ConnexionInternet() const {
  std::ifstream f("/proc/net/route");
  std::ostringstream s;
  s << f.rdbuf();
  for (const std::string& i : InterfacesRouteParDefaut(s.str()))
    if (InterfaceActive(i)) return true;
  return false;
}

bool ConnexionMemorisee::ConnexionInternet() const {
  // A no is not kept, so a connection that comes later is still seen.
  if (!vue_) vue_ = source_.ConnexionInternet();
  return vue_;
}

}  // namespace talvo
