#pragma once
// INI files with the behaviour of Windows profile files: sections and keys case-insensitive,
// defaults for a missing file, section or key, writing one key rewrites the file keeping the others.
// Content is code page 1252, lines end with CR LF when written.
#include <filesystem>
#include <string>
#include <vector>

namespace talvo {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);
  const std::filesystem::path& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names, file order
  std::vector<std::string> ReadSections() const;

  // Each write is saved at once (atomic rewrite). False when the file cannot be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool EraseSection(std::string_view section);

 private:
  std::filesystem::path path_;
};

}  // namespace talvo
