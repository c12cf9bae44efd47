// The statistics workbook written with libxlsxwriter (its own file until the shared workbook layer
// takes it over).
#include <xlsxwriter.h>

#include <string>
#include <system_error>

#include "editions/export_stats.h"
#include "platform/cp1252.h"

namespace talvo::editions {

namespace {

// Fills one sheet from a grid of code page 1252 texts, numbers included, since each cell goes in
// as a string. Rows and columns beyond the format's limits (1,048,576 by 16,384) are left out, and
// the first refused cell ends the sheet.
lxw_error Feuille(lxw_workbook* w, const char* nom, const GrilleTextes& g) {
  lxw_worksheet* f = workbook_add_worksheet(w, nom);
  if (!f) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (size_t r = 0; r < g.size() && r < LXW_ROW_MAX; ++r)
    for (size_t c = 0; c < g[r].size() && c < LXW_COL_MAX; ++c) {
      const std::string t = Cp1252VersUtf8(g[r][c]);
      if (t.empty()) continue;
      if (const lxw_error e = worksheet_write_string(f, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                                     t.c_str(), nullptr);
          e != LXW_NO_ERROR)
        return e;
    }
  return LXW_NO_ERROR;
}

// The reason in the user's words.
std::string Raison(lxw_error e) {
  switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
      return cp("le fichier ne peut pas être créé dans ce dossier");
    case LXW_ERROR_CREATING_TMPFILE:
      return cp("aucun fichier temporaire ne peut être créé");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return cp("la mémoire manque");
    case LXW_ERROR_ZIP_FILE_OPERATION:
      return cp("l'écriture sur le disque a échoué");
    default:
      return cp("erreur d'écriture n° ") + std::to_string(static_cast<int>(e));
  }
}

}  // namespace

// The workbook is built under a ".tmp" name beside the target and renamed at the end, so a failure
// on the way leaves an existing file as it was.
Status EcrireClasseurStats(const std::filesystem::path& chemin, const FeuillesStats& s) {
  std::filesystem::path temporaire = chemin;
  temporaire += ".tmp";
  std::error_code ec;
  std::filesystem::remove(temporaire, ec);
  lxw_workbook* w = workbook_new(temporaire.string().c_str());
  if (!w) return Status::Fail(cp("création du classeur impossible"));
  // An empty "Feuil1" comes first, so Equipes and Parties are the second and third sheets.
  lxw_error e = workbook_add_worksheet(w, "Feuil1") ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (e == LXW_NO_ERROR) e = Feuille(w, "Equipes", s.equipes);
  if (e == LXW_NO_ERROR) e = Feuille(w, "Parties", s.parties);
  // Called even after an error: closing is what writes the file, and it also frees the workbook.
  // Its own error counts only when no earlier one is held, so the user reads the first cause.
  const lxw_error fin = workbook_close(w);
  if (e == LXW_NO_ERROR) e = fin;
  if (e != LXW_NO_ERROR) {
    std::filesystem::remove(temporaire, ec);
    return Status::Fail(Raison(e));
  }
  std::filesystem::rename(temporaire, chemin, ec);
  if (ec) {
    std::filesystem::remove(temporaire, ec);
    return Status::Fail(cp("le fichier ne peut pas être remplacé"));
  }
  return Status::Ok();
}

}  // namespace talvo::editions
