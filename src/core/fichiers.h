#pragma once
// Files: size, dates, copies, deletion inside the data root, file-name parts, program version.
// Paths are code page 1252 texts with "/" separators; a path may end with a mask ("*", "?") where
// the routines say "the first file found for path". Nothing here shows a dialog.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

// A file that cannot be created, opened, read or written, or whose content is damaged.
class ErreurEntreeSortie : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Path text (code page 1252) to the file system's name and back.
std::filesystem::path CheminSysteme(const std::string& path);
std::string TexteChemin(const std::filesystem::path& p);

// True when the file exists and nobody may write it (no write permission).
bool FichierEnLectureSeule(const std::string& path);
// Size in bytes of the first file found for path; -1 when none.
int64_t TailleFichier(const std::string& path);
// Last write, local time, with a 2-second resolution; 0 when no file is found.
double DateModificationFichier(const std::string& path);
// Creation, local time (the date kept by FixerDateFichier when there is one); 0 when no file is found.
double DateCreationFichier(const std::string& path);
// 100-nanosecond intervals since 1/1/1601 (universal time) to a local date-time.
double FileTimeEnDateLocale(int64_t fileTime);
// Gives the file the creation date-time (local); throws ErreurEntreeSortie ("Le fichier "%s"
// n'existe pas !" for a missing file, the system's reason otherwise).
void FixerDateFichier(const std::string& file, double dateHeure);

// 'dir/b.zvq' gives 'b'.
std::string NomFichierSansExtension(const std::string& path);
// Without the extension that follows the last "/"; 'dir.v2/file' is unchanged.
std::string SansExtension(const std::string& name);
// Before the last "."; unchanged without "." or when the "." is the last character.
std::string SansDernierPoint(const std::string& s);

// Creates the destination's folders, then copies (contents, permissions and last write); with
// failIfExists an existing destination makes it fail. An existing destination is replaced whole
// or left as it was.
bool CopierFichierAvecDossier(const std::string& source, const std::string& destination, bool failIfExists);
// Deletes the file or folder (a mask deletes every match) for good. Only what lies inside racine,
// never racine itself; links are removed, not followed. True when everything asked was deleted.
bool SupprimerSansConfirmation(const std::string& path, const std::filesystem::path& racine);

// Flags of the shell copy.
constexpr uint16_t FOF_MULTIDESTFILES = 0x0001;
constexpr uint16_t FOF_SILENT = 0x0004;
constexpr uint16_t FOF_RENAMEONCOLLISION = 0x0008;
constexpr uint16_t FOF_NOCONFIRMATION = 0x0010;
constexpr uint16_t FOF_ALLOWUNDO = 0x0040;
constexpr uint16_t FOF_FILESONLY = 0x0080;
constexpr uint16_t FOF_NOCONFIRMMKDIR = 0x0200;

// Copies a file, a folder (with its contents) or the matches of a mask to destination: into it when
// it is an existing folder (or the source is a mask), else under that name. An existing target is
// kept and the copy renamed with FOF_RENAMEONCOLLISION, replaced with FOF_NOCONFIRMATION, and left
// alone (nothing copied) otherwise. FOF_FILESONLY skips folders of a mask. Silent in every case:
// true when every source found was copied, false when one was left alone or could not be.
bool CopierShell(const std::string& source, const std::string& destination, uint16_t flags);
bool CopierShellSilencieux(const std::string& source, const std::string& destination);
bool CopierShellBis(const std::string& source, const std::string& destination, uint16_t flags);
bool CopierShellSilencieuxBis(const std::string& source, const std::string& destination);

// "major.minor.release.build" of the running program, or "Version Inconnue".
std::string VersionProgramme();
// a * 10000 + b * 100 + c of 'a.b.c[.d]'; missing or digit-less parts count 0.
int VersionEnNombre(const std::string& v);
