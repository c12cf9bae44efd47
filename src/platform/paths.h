#pragma once
// Where TALVO keeps its data, and file names made from data.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvo {

// The folder of the running executable, or $TALVO_RACINE when set. Resolved by the caller once
// and kept (the main window's settings object, a test's fixture).
std::filesystem::path ResoudreRacine();
std::filesystem::path DossierExecutable();

// A file name made from sheet or server data (code page 1252): path separators, control characters
// and characters that no file system takes are replaced by "_", a name of dots only becomes "_";
// the result is the UTF-8 name of the file system, at most 255 bytes, never empty.
std::string NomFichierSur(std::string_view name);
// folder / NomFichierSur(name), or nothing when name holds a separator or NUL, is "." or "..",
// or leads out of folder through a link.
std::optional<std::filesystem::path> CheminDans(const std::filesystem::path& folder, std::string_view name);

}  // namespace talvo
