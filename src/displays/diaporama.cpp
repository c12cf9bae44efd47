/*
 * Runs the slide rotation of a display and derives the files, picture kinds, timing and widths it
 * needs. Starting loads the configuration's slides and resets the position; each request then
 * returns one slide and advances. Picture paths are built from a bare file name under a fixed
 * folder of the root.
 */
#include "displays/diaporama.h"

#include <algorithm>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/paths.h"

namespace talvo {

GenreImage GenreImageDiapo(const std::string& nom) {
  const std::string ext = Majuscules(std::filesystem::path(nom).extension().string());
  if (ext == ".JPG" || ext == ".JPEG") return GenreImage::Jpeg;
  if (ext == ".BMP") return GenreImage::Bmp;
  if (ext == ".PNG") return GenreImage::Png;
  if (ext == ".GIF") return GenreImage::Gif;
  return GenreImage::Aucun;
}

namespace {
std::optional<std::filesystem::path> Dans(const std::filesystem::path& dossier, const std::string& nom) {
  // Both separators are refused whatever the platform, so "sub\a.jpg" gives no path even where a
  // backslash is legal in a file name.
  if (nom.empty() || nom.find('/') != std::string::npos || nom.find('\\') != std::string::npos)
    return std::nullopt;
  return CheminDans(dossier, nom);
}
}  // namespace

std::optional<std::filesystem::path> CheminDiapo(const std::filesystem::path& racine,
                                                 const std::string& nom) {
  return Dans(racine / "TALVOdiapos", nom);
}

std::optional<std::filesystem::path> CheminImageAnnonceur(const std::filesystem::path& racine,
                                                          const std::string& nom) {
  return Dans(racine / "TALVOconfig", nom);
}

int IntervalleDiapoMs(int tempsDiapo) { return (tempsDiapo <= 0 ? 4 : tempsDiapo) * 1000; }

int LargeurRappelDiapo(int largeurBande, int nombreDiaporamas) {
  // The lower bound of 1 avoids a division by zero when no slideshow runs. A strip of 1000 gives
  // 250 for four slideshows, but 400 for two, since 500 is over the limit.
  return std::min(400, largeurBande / std::max(1, nombreDiaporamas));
}

void Diaporama::Demarrer(TDATA& d, int idConfig, int n) {
  diapos_ = DiaposConfiguration(d, idConfig, n);
  suivante_ = 0;
}

std::optional<Diapo> Diaporama::Suivante() {
  if (diapos_.empty()) return std::nullopt;
  if (suivante_ >= static_cast<int>(diapos_.size())) suivante_ = 0;
  const Diapo s = diapos_[static_cast<size_t>(suivante_)];
  // With 3 slides the index goes 0, 1, 2, 0. The modulo relies on the empty list having been
  // turned away above.
  suivante_ = (suivante_ + 1) % static_cast<int>(diapos_.size());
  return s;
}

}  // namespace talvo
