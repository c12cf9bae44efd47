/*
 * Builds the descriptor of each setting (section, key, type, default) and reads or writes the ini
 * file through it, so a default travels with its key. The numbered builders turn an index into a
 * key name, and ToutesLesClesReglages runs them over their ranges to give the full list.
 * LireReglagesDemarrage uses the same descriptors to fill part of the run-wide settings.
 */
#include "core/reglages.h"

#include <charconv>

namespace talvo {

CleReglage CleExpedition(int n) {
  return {"EXPEDITION_RESULTATS", std::to_string(n), GenreReglage::Booleen, "1"};
}
CleReglage CleLigneMessagerie(int n) {
  return {"MESSAGERIE_TEXTE", std::to_string(n), GenreReglage::Texte, ""};
}
CleReglage CleNbExemplaires(int n) {
  return {"NB_EXEMPLAIRES", std::to_string(n), GenreReglage::Entier, "1"};
}

// Shortcut 3 with "L" gives key L of section ORGA3, a text; shortcut 2 gives a number with default
// 0. The caller keeps n and champ within their ranges.
CleReglage CleOrganisme(int n, const std::string& champ) {
  const std::string section = "ORGA" + std::to_string(n);
  if (n == 2) return {section, champ, GenreReglage::Entier, "0"};
  return {section, champ, GenreReglage::Texte, ""};
}

// The family must equal a section name exactly; n is then added to that row's prefix, so
// "RGtaille" with 3 gives key taille3, default 2. An unlisted family becomes a text key named by
// the number alone.
CleReglage CleChrono(const std::string& famille, int n) {
  struct Famille {
    const char* section;
    const char* prefixe;
    GenreReglage genre;
    const char* defaut;
  };
  static const Famille kFamilles[] = {
      {"RGmotif", "index", GenreReglage::Entier, "-1"},
      {"MOTIF", "motif", GenreReglage::Texte, ""},
      {"DUREE", "duree", GenreReglage::Entier, "0"},
      {"TABLE", "table", GenreReglage::Texte, ""},
      {"ONGLET", "onglet", GenreReglage::Texte, ""},
      {"RGecranSecondaire", "es", GenreReglage::Entier, "0"},
      {"RGrepetiteur", "rep", GenreReglage::Entier, "1"},
      {"RGtaille", "taille", GenreReglage::Entier, "2"},
  };
  for (const Famille& f : kFamilles)
    if (famille == f.section) return {f.section, f.prefixe + std::to_string(n), f.genre, f.defaut};
  return {famille, std::to_string(n), GenreReglage::Texte, ""};
}

const std::vector<CleReglage>& ToutesLesClesReglages() {
  // Filled once, on the first call; later calls share the same list.
  static const std::vector<CleReglage> cles = [] {
    std::vector<CleReglage> v{
        kEcranDepart,       kMode,     kValidationDate, kTailleBoutons,     kDoubleSauvegarde,
        kEchelleImprimante, kJourTour, kLibelleOnglets, kNbLignesMessagerie};
    for (int n = 1; n <= 6; ++n) v.push_back(CleExpedition(n));
    // These lines count from 0, so their keys are "0" to "2".
    for (int n = 0; n < 3; ++n) v.push_back(CleLigneMessagerie(n));
    for (int n : {1, 3, 2})
      for (const char* k : {"D", "L", "Z"}) v.push_back(CleOrganisme(n, k));
    for (int n = 1; n <= 33; ++n) v.push_back(CleNbExemplaires(n));
    v.push_back({"CLUB_FAVORI", "numero", GenreReglage::Texte, ""});
    v.push_back({"CLUB_FAVORI", "libelle", GenreReglage::Texte, ""});
    for (const char* f :
         {"RGmotif", "MOTIF", "DUREE", "TABLE", "ONGLET", "RGecranSecondaire", "RGrepetiteur", "RGtaille"})
      for (int n = 1; n <= 4; ++n) v.push_back(CleChrono(f, n));
    return v;
  }();
  return cles;
}

std::filesystem::path CheminReglages(const std::filesystem::path& racine) {
  return racine / "TALVOconfig" / "TALVO.kcfg";
}

namespace {

// from_chars leaves v untouched when the text holds no number, so an empty default counts as 0.
int EntierDefaut(const CleReglage& c) {
  int v = 0;
  std::from_chars(c.defaut.data(), c.defaut.data() + c.defaut.size(), v);
  return v;
}

}  // namespace

int FichierReglages::LireEntier(const CleReglage& c) const {
  return ini_.ReadInteger(c.section, c.cle, EntierDefaut(c));
}
std::string FichierReglages::LireTexte(const CleReglage& c) const {
  return ini_.ReadString(c.section, c.cle, c.defaut);
}
bool FichierReglages::LireBooleen(const CleReglage& c) const {
  return ini_.ReadBool(c.section, c.cle, EntierDefaut(c) != 0);
}
// The overload chosen by the caller sets how the value is written; c.genre is not consulted.
bool FichierReglages::Ecrire(const CleReglage& c, int valeur) {
  return ini_.WriteInteger(c.section, c.cle, valeur);
}
bool FichierReglages::Ecrire(const CleReglage& c, const std::string& valeur) {
  return ini_.WriteString(c.section, c.cle, valeur);
}

// The start-up screen fields, the screen count and the sheet font keep what r already holds.
// Chronometer keys count from 1 and the array from 0, so motif1 lands in MotifsChronos[0].
void LireReglagesDemarrage(const FichierReglages& f, Reglages& r) {
  r.ModeLight = f.LireEntier(kMode);
  r.SansValidationDate = f.LireEntier(kValidationDate);
  r.TailleBoutons = f.LireEntier(kTailleBoutons);
  r.DossierDoubleSauvegarde = f.LireTexte(kDoubleSauvegarde);
  r.EchelleImprimante = f.LireEntier(kEchelleImprimante);
  for (int n = 1; n <= 4; ++n)
    r.MotifsChronos[static_cast<size_t>(n - 1)] = f.LireTexte(CleChrono("MOTIF", n));
}

}  // namespace talvo
