/*
 * Opens a workbook for its callers and finds a worksheet in it by name, turning each failure into
 * a warning through d.Messages. FeuilleExcelNommee relies on OuvrirClasseurExcel for the reading,
 * then returns a pointer into the caller's Classeur, which must outlive it and stay unmodified.
 */
#include "bases/lecture_excel.h"

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

bool OuvrirClasseurExcel(TDATA& d, const std::filesystem::path& chemin, talvo::excel::Classeur& c) {
  const talvo::Status s = talvo::excel::LireClasseur(chemin, c);
  if (s) return true;
  d.Messages.Avertir(talvo::cp("Le fichier Excel ") + talvo::Utf8VersCp1252(chemin.filename().string()) +
                     talvo::cp(" est illisible :\r") + s.message + "\rAbandon");
  return false;
}

const talvo::excel::Feuille* FeuilleExcelNommee(TDATA& d, const std::filesystem::path& chemin,
                                                const std::string& nom, talvo::excel::Classeur& c,
                                                bool derniere) {
  std::error_code ec;
  // The error code form does not throw: a path that cannot be examined counts as not found.
  if (chemin.empty() || !std::filesystem::is_regular_file(chemin, ec)) {
    d.Messages.Avertir(talvo::cp("Le fichier Excel n'a pas été trouvé.\rAbandon"));
    return nullptr;
  }
  if (!OuvrirClasseurExcel(d, chemin, c)) return nullptr;
  const talvo::excel::Feuille* trouvee = nullptr;
  for (const auto& f : c.feuilles)
    if (Majuscules(f.nom) == Majuscules(nom)) {
      trouvee = &f;
      // With derniere the search goes on, so a later match replaces an earlier one.
      if (!derniere) break;
    }
  if (trouvee) return trouvee;
  d.Messages.Avertir("La feuille " + nom + talvo::cp(" n'a pas été trouvée.") + "\r" + "Abandon");
  return nullptr;
}

std::filesystem::path DossierExcel(const TDATA& d) { return d.Racine / "TALVOexcel"; }
