#pragma once
// The slideshow of a public display: the slides of its configuration in order, one shown per tick,
// the picture kinds it reads, and the hint and reminder texts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "displays/configuration_ecrans.h"

class TDATA;

namespace talvo {

enum class GenreImage { Aucun, Jpeg, Bmp, Png, Gif };
// By the extension, compared in upper case.
GenreImage GenreImageDiapo(const std::string& nom);
// The slide's file in TALVOdiapos: its base name only; none for a name with a separator or "..".
std::optional<std::filesystem::path> CheminDiapo(const std::filesystem::path& racine, const std::string& nom);
// The advertiser picture in TALVOconfig, on the same rule.
std::optional<std::filesystem::path> CheminImageAnnonceur(const std::filesystem::path& racine,
                                                          const std::string& nom);

// Milliseconds per slide: a time of 0 (or less) gives 4 seconds.
int IntervalleDiapoMs(int tempsDiapo);
// Width of a reminder frame: the strip's width shared by the running slideshows, at most 400.
int LargeurRappelDiapo(int largeurBande, int nombreDiaporamas);

// UTF-8 hint texts
inline constexpr const char* kIndicationArret = "Arrêtez le diaporama en cliquant sur la diapositive";
inline constexpr const char* kIndicationDepart = "Démarrez le diaporama en cliquant sur la diapositive";
inline constexpr const char* kIndicationTactile =
    "Sur un écran tactile, arrêtez ou démarrez le diaporama en cliquant sur la diapositive";

class Diaporama {
 public:
  // Reads the slides of the configuration on monitor n; the next one is the first.
  void Demarrer(TDATA& d, int idConfig, int n);
  void Vider() {
    diapos_.clear();
    suivante_ = 0;
  }
  bool Vide() const { return diapos_.empty(); }
  const std::vector<Diapo>& Diapos() const { return diapos_; }
  // The slide to show now, the next one moved on (back to the first after the last); none when
  // there are no slides.
  std::optional<Diapo> Suivante();
  int IndexSuivante() const { return suivante_; }

 private:
  std::vector<Diapo> diapos_;
  int suivante_ = 0;
};

}  // namespace talvo
