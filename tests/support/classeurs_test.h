#pragma once
// Workbooks made at test time by tests/support/classeurs_test.py (openpyxl, xlwt, hand-made parts).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace talvo::test {

// Runs the maker; arguments are passed as they are (quoted for the shell).
inline void FaireClasseur(const std::string& genre, const std::filesystem::path& chemin,
                          const std::vector<std::string>& args = {}) {
  auto q = [](const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
  };
  std::string cmd = "/usr/bin/python3 " +
                    q(std::string(TALVO_SOURCE_DIR) + "/tests/support/classeurs_test.py") + " " + q(genre) +
                    " " + q(chemin.string());
  for (const std::string& a : args) cmd += " " + q(a);
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace talvo::test
