#pragma once
// Shared helpers of the export tests: a command's output, and a sheet of any code filled through
// the binder tables (back rows included).
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/accesseurs.h"
#include "core/tdata.h"
#include "drawing/images_signatures.h"
#include "support/feuille_builder.h"

namespace talvo::test {

inline std::string SortieCommande(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

inline void AjouterArbitre(TDATA& d, int F, int k, const std::string& nom, int verso) {
  const int r = d.CDSarbitres.AppendRow();
  d.CDSarbitres.Set(r, "IDARBITRE", Value{int32_t{CleArbitre(F, k)}});
  d.CDSarbitres.Set(r, "NOM", Value{nom});
  d.CDSarbitres.Set(r, "PRENOM", Value{std::string(" Prenom ")});
  d.CDSarbitres.Set(r, "NUMLICENCE", Value{std::string("75" + std::to_string(k))});
  d.CDSarbitres.Set(r, "VERSO", Value{int32_t{verso}});
}

inline void EcrireRapport(TDATA& d, int F, const std::string& texte) {
  const int r = d.CDSverso.AppendRow();
  d.CDSverso.Set(r, "IDVERSO", Value{int32_t{F}});
  d.CDSverso.Set(r, "RAPPORTJA", Value{texte});
}

// A stored signature of the sheet: a stroke on a one-bit picture.
inline void AjouterSignature(TDATA& d, int F, int code) {
  QImage im(120, 40, QImage::Format_RGB32);
  im.fill(Qt::white);
  {
    QPainter p(&im);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(5, 30, 115, 10);
  }
  const int r = d.CDSsignatures.AppendRow();
  d.CDSsignatures.Set(r, "IDfeuille", Value{int32_t{F}});
  d.CDSsignatures.Set(r, "CODE", Value{int32_t{code}});
  d.CDSsignatures.Set(r, "SIGNATURE", Value{dessin::EncoderSignature(im)});
}

// With TALVO_DESSIN_SORTIE set, the file is kept there to look at.
inline void GarderFichier(const std::filesystem::path& chemin, const std::string& nom) {
  if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE")) {
    std::error_code ec;
    std::filesystem::copy_file(chemin, std::filesystem::path(sortie) / nom,
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

// Pictures of the PDF file as pdfimages lists them.
inline int NombreImagesPDF(const std::string& chemin) {
  const std::string l = SortieCommande("pdfimages -list '" + chemin + "'");
  int n = 0;
  for (size_t i = l.find('\n'); i != std::string::npos; i = l.find('\n', i + 1)) ++n;
  return n - 2;  // two heading lines
}

}  // namespace talvo::test
