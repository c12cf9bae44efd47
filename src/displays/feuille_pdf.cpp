/*
 * Cuts a PDF's text into lines and picks the teams and scores out by their distance from the last
 * "Phase" line.
 */
#include "displays/feuille_pdf.h"

#include "core/texte.h"

namespace talvo {

std::vector<std::string> LignesDeTexte(const std::string& texte) {
  std::vector<std::string> l;
  std::string cur;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == '\r' || c == '\n') {
      // Empty lines are kept, since the block is read by counting lines back.
      l.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) l.push_back(cur);
  return l;
}

std::optional<BlocFeuillePdf> LireBlocFeuillePdf(const std::vector<std::string>& lignes) {
  size_t c = 0;
  bool trouve = false;
  for (size_t i = 0; i < lignes.size(); ++i)
    if (Rogner(lignes[i]) == "Phase") c = i, trouve = true;
  if (!trouve || c <= 8) return std::nullopt;
  auto l = [&](size_t recul) { return Rogner(lignes[c - recul]); };
  BlocFeuillePdf b;
  b.recevant = l(8);
  b.visiteur = l(7);
  b.haut = {l(6), l(4), l(2)};
  b.bas = {l(5), l(3), l(1)};
  return b;
}

std::string LibelleBlocPdf(const BlocFeuillePdf& b) { return "PDF : " + b.recevant + "  /  " + b.visiteur; }

}  // namespace talvo
