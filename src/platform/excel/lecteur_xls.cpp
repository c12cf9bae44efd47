// The .xls reader: the BIFF workbook read by libfreexl, which opens files only, so bytes pass
// through a private temporary file. Cells are given as the .xlsx reader gives them.
#include <freexl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"

namespace talvo::excel {

namespace {

Status Echec(const std::string& utf8) { return Status::Fail(cp(utf8)); }

// "2024-03-05" or "2024-03-05 10:00:00" -> "05/03/2024".
std::string DateIso(const char* t) {
  const std::string s = t ? t : "";
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return s;
  return s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4);
}

class Poignee {
 public:
  ~Poignee() {
    if (h) freexl_close(h);
  }
  const void* h = nullptr;
};

class FichierTemporaire {
 public:
  explicit FichierTemporaire(std::string_view octets) {
    std::string modele = (std::filesystem::temp_directory_path() / "talvo-xls-XXXXXX").string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) return;
    chemin = modele;
    size_t ecrit = 0;
    while (ecrit < octets.size()) {
      const ssize_t n = ::write(fd, octets.data() + ecrit, octets.size() - ecrit);
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    ::close(fd);
    ok = ecrit == octets.size();
  }
  ~FichierTemporaire() {
    if (!chemin.empty()) ::unlink(chemin.c_str());
  }
  std::string chemin;
  bool ok = false;
};

}  // namespace

Status LireOctetsXls(std::string_view octets, Classeur& c, const Limites& l) {
  c.feuilles.clear();
  if (FormatDesOctets(octets) != Format::Xls) return Echec("ce n'est pas un classeur .xls");
  if (octets.size() > l.zip.tailleTotaleMax) return Echec("fichier trop volumineux");
  FichierTemporaire tmp(octets);
  if (!tmp.ok) return Echec("fichier temporaire impossible");
  Poignee p;
  const int r = freexl_open(tmp.chemin.c_str(), &p.h);
  if (r != FREEXL_OK || !p.h) return Echec("classeur .xls tronqué ou endommagé");
  unsigned int n = 0;
  if (freexl_get_info(p.h, FREEXL_BIFF_PASSWORD, &n) == FREEXL_OK && n == FREEXL_BIFF_OBFUSCATED)
    return Echec("classeur protégé par un mot de passe");
  if (freexl_get_info(p.h, FREEXL_BIFF_SHEET_COUNT, &n) != FREEXL_OK) return Echec("classeur .xls endommagé");
  if (n > static_cast<unsigned>(l.feuillesMax)) return Echec("trop de feuilles");
  uint64_t total = 0;
  std::vector<Feuille> feuilles;
  for (unsigned i = 0; i < n; ++i) {
    const char* nom = nullptr;
    if (freexl_get_worksheet_name(p.h, static_cast<unsigned short>(i), &nom) != FREEXL_OK ||
        freexl_select_active_worksheet(p.h, static_cast<unsigned short>(i)) != FREEXL_OK)
      return Echec("feuille illisible");
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    if (freexl_worksheet_dimensions(p.h, &lignes, &colonnes) != FREEXL_OK) return Echec("feuille illisible");
    if (lignes > static_cast<unsigned>(kLignesMax) || colonnes > kColonnesMax)
      return Echec("dimensions de feuille invalides");
    total += static_cast<uint64_t>(lignes) * colonnes;
    if (total > l.cellulesMax) return Echec("trop de cellules dans le classeur");
    Feuille f;
    f.nom = Utf8VersCp1252(nom ? nom : "");
    for (unsigned row = 0; row < lignes; ++row)
      for (unsigned short col = 0; col < colonnes; ++col) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(p.h, row, col, &v) != FREEXL_OK) return Echec("cellule illisible");
        std::string texte;
        switch (v.type) {
          case FREEXL_CELL_INT:
            texte = std::to_string(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            texte = TexteNombre(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            texte = Utf8VersCp1252(v.value.text_value ? v.value.text_value : "");
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
            texte = DateIso(v.value.text_value);
            break;
          case FREEXL_CELL_TIME:
            texte = v.value.text_value ? v.value.text_value : "";
            break;
          default:
            break;
        }
        f.Poser(static_cast<int>(row) + 1, col + 1, std::move(texte));
      }
    feuilles.push_back(std::move(f));
  }
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

}  // namespace talvo::excel
