#pragma once
// Whole files read and written as bytes, for the tests of what the editions write and send.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace talvo::test {

inline std::string LireOctets(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The folders made first.
inline void EcrireOctets(const std::filesystem::path& p, const std::string& octets) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << octets;
}

}  // namespace talvo::test
