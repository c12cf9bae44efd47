/*
 * Opens a PDF with poppler for each request and returns either its text or its pages as pictures.
 * A file that cannot be opened, or is still locked by a password, gives no result at all, whereas
 * a single page that fails is skipped and the others are still returned.
 */
#include "displays/texte_pdf.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <memory>

#include "platform/cp1252.h"

namespace talvo {

std::optional<std::string> TexteFichierPdf(const std::filesystem::path& fichier) {
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(fichier.string()));
  if (!doc || doc->is_locked()) return std::nullopt;
  std::string texte;
  for (int p = 0; p < doc->pages(); ++p) {
    std::unique_ptr<poppler::page> page(doc->create_page(p));
    if (!page) continue;
    // in the order the page drew its texts, one line per text box
    const poppler::byte_array utf8 = page->text(page->page_rect(), poppler::page::raw_order_layout).to_utf8();
    texte += Utf8VersCp1252(std::string(utf8.begin(), utf8.end()));
    // Ends the page's last line, which would otherwise run into the first line of the next page
    // when the text is cut into lines.
    texte += '\n';
  }
  return texte;
}

std::vector<QImage> PagesFichierPdf(const std::filesystem::path& fichier, double ppp) {
  std::vector<QImage> v;
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(fichier.string()));
  if (!doc || doc->is_locked()) return v;
  poppler::page_renderer r;
  r.set_render_hint(poppler::page_renderer::antialiasing, true);
  r.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  // Must stay the same pixel layout as the QImage format below, which reads poppler's buffer
  // without converting it.
  r.set_image_format(poppler::image::format_argb32);
  for (int p = 0; p < doc->pages(); ++p) {
    std::unique_ptr<poppler::page> page(doc->create_page(p));
    if (!page) continue;
    // The resolution serves both axes. A PDF point is 1/72 inch, so a page 612 points wide gives
    // 1224 pixels at 144. Skipped pages leave no gap, so an index in the result may differ from
    // the page number.
    const poppler::image i = r.render_page(page.get(), ppp, ppp);
    if (!i.is_valid()) continue;
    // a copy that owns its pixels
    v.push_back(QImage(reinterpret_cast<const uchar*>(i.const_data()), i.width(), i.height(),
                       i.bytes_per_row(), QImage::Format_ARGB32)
                    .copy());
  }
  return v;
}

}  // namespace talvo
