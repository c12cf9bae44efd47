/*
 * Turns club base files into Excel workbooks, either several bases filtered into one sheet or
 * chosen fields of a single base. Each base is read into a local table by LireBaseClub, its cells
 * become text through TexteExporte, and the finished rows go to Ecrire, which writes the workbook
 * and warns on failure. The conversion works by column position, the field export by field name. A
 * file that cannot be read as a base is skipped by the conversion but ends the field export.
 */
#include "bases/export_bases.h"

#include <algorithm>

#include "bases/bases_clubs.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"

using talvo::cp;

namespace {

// Titles are paired with the base's fields by position alone, and Retenue tests cells by the same
// positions, so the order here must follow the field order of the base.
const char* const kEntetes[26] = {
    "id",       "idje",        "n° licence", "NOM",          "PRENOM",        "points clt",
    "mutation", "nationalité", "cat sport",  "cat adm",      "valid licence", "type licence",
    "échelon",  "place ",      "sexe",       "pts mensuels", "certif",        "n° club",
    "club",     "nais",        "rang eqi",   "m a jour",     "pts phase",     "arbitre",
    "JA",       "ClubCourt"};

// Indifferent lets everything through; otherwise the answer must equal the choice, so Non with a
// false condition keeps the row.
bool Garde(Filtre3 f, bool oui) { return f == Filtre3::Indifferent || (f == Filtre3::Oui) == oui; }

// Expects the 26 cells of a row in kEntetes order: 9 is the administrative category, 10 the
// validation, 11 the licence type, 14 the sex, 16 the certificate. The category is judged by its
// first letter, so one starting with "V" passes when categories[6] is set. A row with an empty or
// unlisted category is dropped even when every box is ticked.
bool Retenue(const std::vector<std::string>& l, const FiltresConversion& f) {
  static const char kLettres[] = "PBMCJSV";
  const std::string& cat = l[9];
  if (cat.empty()) return false;
  bool categorie = false;
  for (size_t i = 0; i < 7; ++i) categorie = categorie || (f.categories[i] && cat[0] == kLettres[i]);
  if (!categorie) return false;
  if (!Garde(f.licenceValide, !l[10].empty())) return false;
  if (f.typeLicence != Filtre3::Indifferent && l[11] != (f.typeLicence == Filtre3::Oui ? "T" : "P"))
    return false;
  if (f.sexe != Filtre3::Indifferent && l[14] != (f.sexe == Filtre3::Oui ? "M" : "F")) return false;
  return Garde(f.certificat, l[16] == "C");
}

// A cell as a person reads it: the names with the single quotes their stored form doubles.
std::string TexteExporte(const talvo::Table& t, int r, int c) {
  const std::string v = talvo::TexteDe(t.Get(r, c));
  const std::string& champ = t.Fields()[static_cast<size_t>(c)].name;
  return champ == "NOM" || champ == "PRENOM" ? ApostrophesSimples(v) : v;
}

bool Ecrire(TDATA& d, const std::filesystem::path& sortie,
            const std::vector<talvo::excel::FeuilleEcrite>& f) {
  std::error_code ec;
  // An error here is not tested: if the folder is still missing, the write below fails and gives
  // the warning.
  std::filesystem::create_directories(sortie.parent_path(), ec);
  if (talvo::excel::EcrireClasseur(sortie, f).ok) return true;
  d.Messages.Avertir(cp("Le fichier ") + TexteChemin(sortie.filename()) +
                     cp(" n'a pas pu être enregistré.\rAbandon"));
  return false;
}

}  // namespace

std::vector<std::vector<std::string>> LignesConversion(TDATA& d,
                                                       const std::vector<std::filesystem::path>& fichiers,
                                                       const FiltresConversion& f) {
  std::vector<std::vector<std::string>> lignes;
  std::vector<std::string> entete;
  for (const char* e : kEntetes) entete.push_back(cp(e));
  lignes.push_back(std::move(entete));
  for (const auto& fichier : fichiers) {
    talvo::Table t;
    if (!LireBaseClub(d, fichier, t)) {
      AvertirPasUneBase(d, fichier);
      continue;
    }
    for (int r = 0; r < t.RowCount(); ++r) {
      std::vector<std::string> l;
      for (int c = 0; c < 26 && c < t.FieldCount(); ++c) l.push_back(TexteExporte(t, r, c));
      // A base with fewer than 26 fields is padded with empty cells, since Retenue reads up to
      // index 16 without checking the size.
      l.resize(26);
      if (Retenue(l, f)) lignes.push_back(std::move(l));
    }
  }
  return lignes;
}

bool ConvertirBasesExcel(TDATA& d, const std::vector<std::filesystem::path>& fichiers,
                         const FiltresConversion& f, const std::filesystem::path& sortie) {
  std::vector<talvo::excel::FeuilleEcrite> feuilles(2);
  feuilles[0].nom = "Feuil1";
  feuilles[1].nom = "CDSversEXCEL";
  feuilles[1].lignes = LignesConversion(d, fichiers, f);
  return Ecrire(d, sortie, feuilles);
}

bool ExporterChampsBase(TDATA& d, const std::filesystem::path& base, const std::vector<std::string>& champs,
                        const std::filesystem::path& sortie) {
  talvo::Table t;
  if (!LireBaseClub(d, base, t)) {
    AvertirPasUneBase(d, base);
    return false;
  }
  std::vector<int> colonnes;
  // Walking the table's fields rather than the names asked for gives the field order; an unknown
  // name adds no column and a repeated one adds no second column.
  for (int c = 0; c < t.FieldCount(); ++c)
    if (std::find(champs.begin(), champs.end(), t.Fields()[static_cast<size_t>(c)].name) != champs.end())
      colonnes.push_back(c);
  std::vector<talvo::excel::FeuilleEcrite> feuilles(1);
  feuilles[0].nom = "Feuil1";
  auto& lignes = feuilles[0].lignes;
  std::vector<std::string> entete;
  for (int c : colonnes) entete.push_back(t.Fields()[static_cast<size_t>(c)].name);
  lignes.push_back(std::move(entete));
  for (int r = 0; r < t.RowCount(); ++r) {
    std::vector<std::string> l;
    for (int c : colonnes) l.push_back(TexteExporte(t, r, c));
    lignes.push_back(std::move(l));
  }
  return Ecrire(d, sortie, feuilles);
}
