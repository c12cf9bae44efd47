#include "bases/lecture_excel.h"

#include "core/tdata.h"
#include "platform/cp1252.h"

bool OuvrirClasseurExcel(TDATA& d, const std::filesystem::path& chemin, talvo::excel::Classeur& c) {
  const talvo::Status s = talvo::excel::LireClasseur(chemin, c);
  if (s) return true;
  d.Messages.Avertir(talvo::cp("Le fichier Excel ") + talvo::Utf8VersCp1252(chemin.filename().string()) +
                     talvo::cp(" est illisible :\r") + s.message + "\rAbandon");
  return false;
}

std::filesystem::path DossierExcel(const TDATA& d) { return d.Racine / "TALVOexcel"; }
