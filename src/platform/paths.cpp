/*
 * Picks the folder the program works from and maps code page 1252 names to file names inside a
 * given folder. A name is cleaned byte by byte, converted to UTF-8 and cut to length; CheminDans
 * then checks where the resulting path really leads. File system errors come back as a fallback
 * path or as nothing, through error codes.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/cp1252.h"

namespace talvo {

std::filesystem::path DossierExecutable() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : cwd;
}

std::filesystem::path ResoudreRacine() {
  const char* env = std::getenv("TALVO_RACINE");
  // A variable set to an empty text counts as unset.
  if (env != nullptr && *env != '\0') return std::filesystem::path(env);
  return DossierExecutable();
}

namespace {

constexpr size_t kLongueurMax = 255;  // bytes of one name on the usual file systems

bool Interdit(unsigned char b) {
  if (b < 0x20 || b == 0x7F) return true;
  // the undefined bytes of the code page become C1 controls
  if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return true;
  switch (b) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string NomFichierSur(std::string_view name) {
  std::string propre;
  propre.reserve(name.size());
  // Done on the one-byte text, before the conversion, so one forbidden byte gives one "_": "a:b"
  // becomes "a_b".
  for (char c : name) propre += Interdit(static_cast<unsigned char>(c)) ? '_' : c;
  if (propre.find_first_not_of('.') == std::string::npos) propre = "_";  // "", ".", ".." ...
  std::string utf8 = Cp1252VersUtf8(propre);
  if (utf8.size() > kLongueurMax) {
    // utf8[n] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's start: two bytes at 254 and 255 give a name of 254 bytes.
    size_t n = kLongueurMax;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;  // whole characters
    utf8.resize(n);
  }
  return utf8;
}

std::optional<std::filesystem::path> CheminDans(const std::filesystem::path& folder, std::string_view name) {
  // Tested on the raw name, since NomFichierSur would turn ".." or a separator into "_" and hide
  // the refusal.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
  const std::filesystem::path result = folder / NomFichierSur(name);
  // a link inside the folder must not lead out of it
  std::error_code ec;
  const auto base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  std::filesystem::path cible = result;
  if (std::filesystem::is_symlink(result, ec)) {  // even one that leads nowhere yet
    const auto lien = std::filesystem::read_symlink(result, ec);
    if (ec) return std::nullopt;
    // A relative link target counts from the folder that holds the link.
    cible = lien.is_absolute() ? lien : result.parent_path() / lien;
  }
  const auto reel = std::filesystem::weakly_canonical(cible, ec);
  // Adding a child and taking its parent drops a trailing separator from base, so both sides have
  // one form. A target deeper inside the folder is refused too.
  if (ec || reel.parent_path() != (base / "x").parent_path()) return std::nullopt;
  return result;
}

}  // namespace talvo
