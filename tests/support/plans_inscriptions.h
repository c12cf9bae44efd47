#pragma once
// Registration workbooks written at test time and plans of every pair of teams, for the
// constructions of multi-match days from registrations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "platform/table.h"

namespace talvo::test {

// Columns A to I of one row.
using LigneXls = std::vector<std::string>;

// A workbook of one sheet: the header row, then the rows; whole numbers without a leading zero are
// written as number cells.
inline std::filesystem::path ClasseurInscriptions(const std::filesystem::path& chemin,
                                                  const std::vector<LigneXls>& lignes,
                                                  const std::string& feuille = "Feuil1") {
  talvo::excel::FeuilleEcrite f;
  f.nom = feuille;
  f.nombres = true;
  f.lignes.push_back(
      {"club", "entente", "equipe", "division", "licence", "choix", "court", "entente court", "poule"});
  for (const LigneXls& l : lignes) f.lignes.push_back(l);
  const talvo::Status s = talvo::excel::EcrireClasseur(chemin, {f});
  EXPECT_TRUE(s.ok) << s.message;
  return chemin;
}

// A plan of n teams on that sheet code whose matches are every pair i < j in order; its id.
inline int AjouterPlanTournant(TDATA& d, int n, int code) {
  talvo::Table& p = d.CDSpapmr;
  const int r = p.AppendRow();
  p.Set(r, "NB_EQUIPES", talvo::Value(n));
  p.Set(r, "CODE_FEUILLE", talvo::Value(code));
  p.Set(r, "NB_JOURNEES", talvo::Value(1));
  p.Set(r, "NRO_JOURNEE", talvo::Value(1));
  p.Set(r, "NB_TABLES", talvo::Value(n / 2));
  const int id = talvo::EntierDe(p.Get(r, "ID_PAPMR"));
  int nro = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      d.CDSpapmrOrdre.AppendRow({talvo::Value{}, talvo::Value(id), talvo::Value(++nro), talvo::Value(i),
                                 talvo::Value(j), talvo::Value(0), talvo::Value(0), talvo::Value(0),
                                 talvo::Value(0)});
  return id;
}

}  // namespace talvo::test
