#pragma once
// The PDF file of the current sheet: its front, then its back on a landscape page.
#include <filesystem>
#include <functional>

#include "drawing/canevas.h"
#include "drawing/etat_dessin.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// Renderers of the sheet pages on the PDF canvas. The front of the general codes is built in;
// the other fronts and the back are plugged in by the code that draws them.
struct RendusPDF {
  std::function<void(TDATA&, Canevas&, bool)> rectoPro;   // codes 6408, 6500-6504
  std::function<void(TDATA&, Canevas&, bool)> recto8006;  // codes 8006, 8009
  std::function<void(TDATA&, Canevas&)> verso;
};

// Writes the PDF of the current sheet into the file (a stale file there is removed first).
// Fails with the reason when the file cannot be written; nothing is shown.
Status CreerPDFFeuille(TDATA& d, const std::filesystem::path& chemin, const EtatDessin& e,
                       const RendusPDF& rendus = {});

}  // namespace talvo::dessin
