/*
 * Draws the current sheet as a two-page PDF, front then back, and saves it. The traits of the
 * sheet code choose the front: two layouts come from callbacks in rendus, the general one is
 * called directly. A missing front callback fails before any document is made; a missing back
 * callback leaves the second page empty.
 */
#include "drawing/feuille_pdf.h"

#include <system_error>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "drawing/canevas_pdf.h"
#include "drawing/recto.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

Status CreerPDFFeuille(TDATA& d, const std::filesystem::path& chemin, const EtatDessin& e,
                       const RendusPDF& rendus) {
  const TraitsFeuille t = Traits(d.FeuilleCourante.GENREFEUILLE);
  const bool pro = t.recto == DispositionRecto::Pro;
  const bool neuf = t.recto == DispositionRecto::TroisBlocs;
  // an old file at the target must never be sent for this sheet, even when this one fails
  std::error_code ec;
  if (std::filesystem::is_regular_file(chemin, ec)) std::filesystem::remove(chemin, ec);
  if ((pro && !rendus.rectoPro) || (neuf && !rendus.recto8006))
    return Status::Fail(cp("Le recto de cette feuille ne peut pas être produit en PDF."));
  DocumentPDF doc("TALVO");
  doc.NouvellePage(!t.RectoPortrait());
  Canevas& recto = doc.Page();
  // The font belongs to the page's canvas, so it is set on each page before drawing.
  recto.DefinirNomPolice(e.PoliceFeuille);
  if (pro)
    rendus.rectoPro(d, recto, false);
  else if (neuf)
    rendus.recto8006(d, recto, false);
  else
    DessinerPDFFeuilleRecto(d, recto, false, e);
  // The back is landscape whatever the front's orientation.
  doc.NouvellePage(true);
  Canevas& verso = doc.Page();
  verso.DefinirNomPolice(e.PoliceFeuille);
  if (rendus.verso) rendus.verso(d, verso);
  return doc.Enregistrer(chemin);
}

}  // namespace talvo::dessin
