/*
 * Construction creates the folder and points the process-wide variable at it, so the object must
 * exist before code under test reads the variable.
 */
#pragma once
// A fresh data root for one test: a temporary folder, set as TALVO_RACINE, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace talvo::test {

class TempRoot {
 public:
  TempRoot() {
    std::random_device rd;
    // The pid separates parallel test processes, the random number separates roots within one.
    path_ = std::filesystem::temp_directory_path() /
            ("talvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    // The 1 replaces a value already set.
    setenv("TALVO_RACINE", path_.c_str(), 1);
  }
  ~TempRoot() {
    std::error_code ec;
    // A test may have made the root read-only, which would block deleting its entries; ec keeps
    // the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
};

}  // namespace talvo::test
