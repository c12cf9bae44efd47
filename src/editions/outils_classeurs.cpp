/*
 * Merges, splits and edits whole binders through the tables held in TDATA. A merge loads each
 * source into the second ("Bis") table set and gathers the sheets in the main set. A split cuts
 * the main set down once per code and puts it back from a byte image taken beforehand. The two
 * copies write from one sheet to others, pass over locked targets and save the binder once. All
 * four check the user's choices before changing a table, and report through d.Messages.
 */
#include "editions/outils_classeurs.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/selection_feuilles.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace fs = std::filesystem;

namespace talvo::editions {

namespace {

// Sheet ids of a sheet table in the order its rows are stored.
std::vector<int> IdsStockes(const Table& t) {
  std::vector<int> ids;
  const int c = t.FieldIndex("IDFEUILLE");
  if (c < 0) return ids;
  // Rows whose id is 0 or negative are left out, so the size of the list serves the merge as its
  // count of real sheets. A table without the field gives an empty list, hence a count of 0.
  for (int row = 0; row < t.RowCount(); ++row)
    if (const int id = EntierDe(t.Get(row, c)); id > 0) ids.push_back(id);
  return ids;
}

// Callers take a negative result as an absent sheet and must test it before using the row.
int LigneFeuille(const TDATA& d, int id) { return d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{id})); }

// A table without the VERROU field counts as unlocked, and every value from 1 up as locked.
// FeuillesNonBloquees uses the same threshold.
bool Bloquee(const TDATA& d, int row) {
  return d.CDSfeuilles.FieldIndex("VERROU") >= 0 && EntierDe(d.CDSfeuilles.Get(row, "VERROU")) >= 1;
}

// The merge calls this before its first load and on each failure inside its loop, so a half-built
// binder does not stay behind in either set.
void ViderLesDeux(TDATA& d) {
  ViderTablesClasseurBis(d);
  ViderTablesClasseur(d);
}

// The constant false lets a bool function warn and refuse in a single return. The merge and the
// split ignore it and return their result as it stands.
bool Refuser(TDATA& d, const char* texte) {
  d.Messages.Avertir(cp(texte));
  return false;
}

// The target of a split or merge and a source that are the same file.
bool MemeFichier(const fs::path& a, const fs::path& b) {
  // equivalent compares the files themselves and gives false on an error, for instance when
  // neither path exists. The resolved paths then decide. If both fail to resolve, two empty paths
  // compare equal, and the merge keeps the source.
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// "La feuille ... n'a pas été trouvée" lines of the frames whose sheet is absent.
template <class Cible>
std::string FeuillesIntrouvables(const TDATA& d, const std::vector<Cible>& cibles) {
  // Every frame is examined, ticked or not, so that all absences appear in one message. An empty
  // result means that each sheet was found.
  std::string erreurs;
  for (const Cible& c : cibles) {
    if (c.idFeuille == 0)
      erreurs += cp("La feuille ") + c.onglet + cp(" n'a pas été trouvée (identifiant = 0)") + "\r";
    else if (LigneFeuille(d, c.idFeuille) < 0)
      erreurs += cp("La feuille ") + c.onglet + cp(" n'a pas été trouvée") + "\r";
  }
  return erreurs;
}

// none_of is true on an empty list, so a copy without any target is refused like one with nothing
// ticked.
template <class Cible>
bool AucuneCochee(const std::vector<Cible>& cibles) {
  return std::none_of(cibles.begin(), cibles.end(), [](const Cible& c) { return c.coche; });
}

void SignalerBloquees(TDATA& d, const std::vector<std::string>& onglets) {
  if (onglets.empty()) return;
  std::string texte = cp("Ces feuilles sont bloquées et n'ont pas été modifiées :\r");
  for (const std::string& o : onglets) texte += o + "\r";
  d.Messages.Avertir(texte);
}

}  // namespace

// ---------------------------------------------------------------- merge

ResultatRecomposition RecomposerClasseurs(TDATA& d, const std::vector<std::string>& relatifs,
                                          const fs::path& cible) {
  // Starts as a failure: each early return below hands back ecrit false, no sheets and no deleted
  // files.
  ResultatRecomposition r;
  if (Rogner(TexteChemin(cible.filename())).empty()) {
    Refuser(d, "Le nom du fichier de sauvegarde ne peut pas être vide.\rAbandon\r");
    return r;
  }
  std::error_code ec;
  if (fs::exists(cible, ec) && !d.Messages.Confirmer(cp("Ce classeur existe déjà, voulez-vous l'écraser?")))
    return r;
  if (relatifs.empty()) {
    Refuser(d, "Aucun classeur n'est sélectionné.\rAbandon\r");
    return r;
  }
  std::vector<fs::path> sources;
  for (const std::string& rel : relatifs) sources.push_back(CheminClasseurRelatif(d, rel));

  // the whole binder is built in memory; nothing is written before it is complete
  ViderLesDeux(d);
  for (size_t k = 0; k < sources.size(); ++k) {
    if (sources[k].empty() || !ChargerClasseurBis(d, sources[k])) {
      ViderLesDeux(d);
      return r;
    }
    // The limit is tested before the sheets are added. With 30 sheets gathered, 20 more give 50
    // and pass, while 21 more give 51 and drop the whole merge.
    const int ajout = static_cast<int>(IdsStockes(d.CDSfeuilles1).size());
    if (NombreFeuilles(d) + ajout > kFeuillesParClasseur) {
      ViderLesDeux(d);
      d.Messages.Erreur(cp("Impossible, vous avez atteint les limites du logiciel"));
      return r;
    }
    // Only the first binder is moved across as bytes, which replaces the empty main set. The next
    // ones must be inserted, because reading their bytes would replace what is already gathered.
    if (k == 0) {
      // the first binder is the base, renumbered in tab order
      if (!LireOctetsClasseur(d, OctetsClasseur(d, true))) {
        ViderLesDeux(d);
        return r;
      }
      RenumeroterClasseur(d);
    } else {
      InsererClasseurBis(d);
    }
    ViderTablesClasseurBis(d);
  }
  // The count has to be taken now: the tables are emptied right after the save, and the reading
  // back is compared with this number.
  const int attendues = NombreFeuilles(d);
  const bool ecrit = EnregistrerClasseurSous(d, cible, 0);
  ViderLesDeux(d);
  if (!ecrit) return r;

  // the target read back before any source may go
  if (!ChargerClasseurBis(d, cible) || static_cast<int>(IdsStockes(d.CDSfeuilles1).size()) != attendues) {
    ViderTablesClasseurBis(d);
    d.Messages.Avertir(
        cp("Le classeur ") + TexteChemin(cible.filename()) +
        cp(" relu ne contient pas toutes les feuilles.\rLes classeurs sélectionnés sont conservés."));
    return r;
  }
  ViderTablesClasseurBis(d);
  // Set only once the reading back has matched, so a caller can rely on ecrit even when the user
  // then keeps the sources.
  r.ecrit = true;
  r.feuilles = attendues;
  if (d.Messages.Confirmer(cp("Terminé\rFaut-il conserver les fichiers classeurs sélectionnés?"))) return r;
  for (const fs::path& p : sources) {
    // A source ticked twice is already gone the second time and is passed over. The target may
    // itself be one of the sources, and must survive under any spelling of its path.
    if (!fs::exists(p, ec) || MemeFichier(p, cible)) continue;
    if (fs::remove(p, ec)) r.supprimes.push_back(p);
  }
  return r;
}

// ---------------------------------------------------------------- split

bool CodeClasseurValide(const std::string& code) {
  // The ranges are spelled out so that the answer does not depend on the locale: accented letters,
  // spaces and path separators are all refused. The two dot names pass the character test, so they
  // need their own check.
  if (code.empty() || code == "." || code == "..") return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  });
}

// The ending is added as text because a code may hold a dot: replace_extension on "saison_R1.2"
// would drop ".2". So "saison.zvq" with the code "R1.2" gives "saison_R1.2.zvq".
fs::path FichierDecoupe(const fs::path& source, const std::string& code) {
  fs::path p = source;
  p.replace_extension();
  return p.parent_path() / CheminSysteme(TexteChemin(p.filename()) + "_" + code + ".zvq");
}

ResultatDecomposition DecomposerClasseur(TDATA& d, const std::vector<CodeFeuilleClasseur>& codes) {
  ResultatDecomposition r;
  // Two passes over the codes, so an empty code is reported ahead of an invalid one wherever each
  // stands in the list.
  for (const CodeFeuilleClasseur& c : codes)
    if (Rogner(c.code).empty()) {
      Refuser(d, "Le code classeur ne peut pas être vide.\rAbandon\r");
      return r;
    }
  for (const CodeFeuilleClasseur& c : codes)
    if (!CodeClasseurValide(Rogner(c.code))) {
      d.Messages.Avertir(
          cp("Le code classeur ") + Rogner(c.code) +
          cp(" n'est pas valide.\rIl ne peut contenir que des lettres, des chiffres, _ et .\rAbandon\r"));
      return r;
    }
  // one code per spelling that differs only by letter case, the first met naming it
  std::map<std::string, std::string> parCle;
  // Ties each sheet to the upper-case key, not to the spelling. With "d1" for sheet 4 and "D1" for
  // sheet 7, both get the key "D1", emplace keeps "d1" as the name, and one file receives both
  // sheets.
  std::map<int, std::string> cleDeFeuille;
  for (const CodeFeuilleClasseur& c : codes) {
    const std::string code = Rogner(c.code);
    const std::string cle = Majuscules(code);
    parCle.emplace(cle, code);
    cleDeFeuille[c.idFeuille] = cle;
  }
  const fs::path source = d.CheminClasseur;
  // Existing files are gathered first so that the user answers once for all of them, before
  // anything is cut.
  std::string existants;
  std::error_code ec;
  for (const auto& [cle, code] : parCle)
    if (const fs::path p = FichierDecoupe(source, code); fs::exists(p, ec))
      existants += TexteChemin(p.filename()) + "\r";
  if (!existants.empty() && !d.Messages.Confirmer(cp("Ces classeurs existent déjà :\r") + existants +
                                                  cp("voulez-vous les remplacer?")))
    return r;

  // each split binder is cut from the binder as it is, which is put back after each
  const std::string octets = OctetsClasseur(d);
  // Noted because the sheet table is reloaded after each split file; the index is chosen again
  // after the loop.
  const std::string index = d.CDSfeuilles.IndexName();
  std::string manques;
  for (const auto& [cle, code] : parCle) {
    std::set<int> gardees;
    for (const auto& [id, c] : cleDeFeuille)
      if (c == cle) gardees.insert(id);
    // Taken off on each turn so that a filter cannot hide sheets while the binder is being cut.
    d.CDSfeuilles.SetFiltered(false);
    GarderFeuilles(d, gardees);
    const fs::path fichier = FichierDecoupe(source, code);
    if (EnregistrerClasseurSous(d, fichier, 0))
      r.ecrits.push_back(fichier);
    else
      manques += TexteChemin(fichier.filename()) + "\r";
    // Needed after every turn, saved or not, since the cut has dropped the other codes' sheets.
    // With sheets 1, 2, 3 coded A, B, A, the first turn keeps {1, 3}; without the reload, the
    // second would look for sheet 2 in what is left.
    LireOctetsClasseur(d, octets);
  }
  d.CDSfeuilles.SetFiltered(false);
  // The index is selected again only if the reloaded table still defines it.
  for (const auto& def : d.CDSfeuilles.IndexDefs())
    if (def.name == index) d.CDSfeuilles.SetIndexName(index);
  r.complet = manques.empty();
  if (r.complet)
    d.Messages.Informer(cp("Terminé"));
  else
    d.Messages.Avertir(cp("Ces classeurs n'ont pas été enregistrés :\r") + manques +
                       cp("La décomposition est incomplète, le classeur d'origine est conservé."));
  return r;
}

// ---------------------------------------------------------------- teams

std::vector<CibleEquipes> CiblesEquipes(TDATA& d, int source) {
  // Only sheets of the same code are offered, because the number of players and their letters
  // depend on it. The choices stay at -1 until the user makes them.
  std::vector<CibleEquipes> v;
  const int code = CodeFeuille(d, source);
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  for (t.First(); !t.Eof(); t.Next()) {
    const int id = t.FieldByName("IDFEUILLE").AsInteger();
    if (id == source || t.FieldByName("GENREFEUILLE").AsInteger() != code) continue;
    CibleEquipes c;
    c.idFeuille = id;
    c.onglet = t.FieldByName("ONGLET").AsString();
    v.push_back(c);
  }
  return v;
}

namespace {

// The pair letters of side `cote` as the other side's letters of the same players.
std::string TraduireDouble(const std::string& texte, int cote, int code, int n) {
  if (texte.size() != 2) return texte;
  std::string neuf = "  ";
  for (int l = 1; l <= n; ++l) {
    const std::string propre = LettreJoueur(cote, l, code), autre = LettreJoueur(1 - cote, l, code);
    if (autre.empty()) continue;
    for (size_t k = 0; k < 2; ++k)
      if (std::string(1, texte[k]) == propre) neuf[k] = autre[0];
  }
  return neuf;
}

// A double that the sheet format does not have keeps its text as it is.
void TraduireDoubles(typeEquipe& e, int cote, int code, int n) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  if (f.partieDouble1 > 0) e.DOUBLE1 = TraduireDouble(e.DOUBLE1, cote, code, n);
  if (f.partieDouble2 > 0) e.DOUBLE2 = TraduireDouble(e.DOUBLE2, cote, code, n);
  if (f.partieDouble3 > 0) e.DOUBLE3 = TraduireDouble(e.DOUBLE3, cote, code, n);
}

// Side `cote` of sheet S written on side `vers` of sheet T with its player lines.
void CopierEquipe(TDATA& d, int S, int T, int cote, int vers, int code, int n) {
  // Works on a copy of the team record. The totals are zeroed because they belong to the source's
  // match, not to the target's.
  typeEquipe e = LireEquipe(d, CleEquipe(S, cote));
  e.TOTALPOINTS = 0;
  e.SETS = 0;
  e.DETAILPOINTS = 0;
  if (vers != cote) {
    TraduireDoubles(e, cote, code, n);
    e.LETTRE = vers == 0 ? "A" : "X";
  }
  EcrireEquipe(d, e, CleEquipe(T, vers));
  // Player lines count from 0 here, whereas the letters in TraduireDouble count from 1.
  for (int j = 0; j < n; ++j) EcrireJoueur(d, LireJoueur(d, CleJoueur(S, cote, j)), CleJoueur(T, vers, j));
}

}  // namespace

bool DupliquerEquipes(TDATA& d, int source, const std::vector<CibleEquipes>& cibles) {
  if (AucuneCochee(cibles)) return Refuser(d, "Aucune feuille sélectionnée.\rAbandon\r");
  std::string erreurs = FeuillesIntrouvables(d, cibles);
  for (const CibleEquipes& c : cibles) {
    // Counts the radio groups answered. None means a ticked frame that the copy loop passes over,
    // and three a complete one. One or two, such as a team and a position without a receiving
    // side, refuse the whole copy.
    const int choisis = (c.selection >= 0) + (c.position >= 0) + (c.recoit >= 0);
    if (c.coche && choisis > 0 && choisis < 3)
      erreurs += cp("feuille ") + c.onglet + cp(" : sélection incomplète") + "\r";
  }
  if (!erreurs.empty()) {
    d.Messages.Avertir(erreurs + "\r" + "Abandon" + "\r");
    return false;
  }
  const int code = CodeFeuille(d, source);
  const int n = std::clamp(JoueursParEquipe(code), 0, 10);
  std::vector<std::string> bloquees;
  bool ecrit = false;
  for (const CibleEquipes& c : cibles) {
    // The source is passed over because an inverted copy onto itself would overwrite the side to
    // be read next.
    if (!c.coche || c.selection < 0 || c.idFeuille == source) continue;
    const int row = LigneFeuille(d, c.idFeuille);
    if (row < 0) continue;
    if (Bloquee(d, row)) {
      bloquees.push_back(c.onglet);
      continue;
    }
    // With both teams inverted, side 0 goes to side 1 and side 1 to side 0. Both are read from the
    // source sheet, so the order of the two copies does not matter.
    const bool inverse = c.position == 1;
    if (c.selection == 0 || c.selection == 2)
      CopierEquipe(d, source, c.idFeuille, 0, inverse ? 1 : 0, code, n);
    if (c.selection == 1 || c.selection == 2)
      CopierEquipe(d, source, c.idFeuille, 1, inverse ? 0 : 1, code, n);
    // A selection made implies that all three groups were answered, so recoit is 0 or 1 here.
    d.CDSfeuilles.Set(row, "LETTRECLUBRECEVANT", Value(std::string(c.recoit == 0 ? "A" : "X")));
    // AffecterJoueursParties is given no sheet id, so the target must be the current sheet before
    // it runs.
    ChargerFeuille(d, c.idFeuille);
    AffecterJoueursParties(d);
    ecrit = true;
  }
  if (ecrit) EnregistrerClasseur(d, 0);
  // The loop leaves the last target current, so the source is loaded again.
  ChargerFeuille(d, source);
  SignalerBloquees(d, bloquees);
  return true;
}

// ---------------------------------------------------------------- header blocks

const std::array<CaseCartouche, 14>& CasesCartouches() {
  // The position of a row is its index in the flags given to DupliquerCartouches. Moving or
  // inserting a row changes which fields a ticked box copies, and the size must match that array.
  static const std::array<CaseCartouche, 14> cases{{
      {"cartouche JA",
       {"NOMJA", "PRENOMJA", "EMAILJA", "TELDOMJA", "TELMOBJA", "EXPORTMAILJA", "NUMEROLICENCEJA",
        "NUMEROCLUBJA", "NOMCLUBJA"}},
      {"lieu", {"LIEURENCONTRE"}},
      {"ligue / Comité", {"LIGUERENCONTRE", "ORGANISME", "IDorganisme"}},
      {"date", {"DATERENCONTRE"}},
      {"heure", {"HEURERENCONTRE"}},
      {"division", {"DIVISIONRENCONTRE"}},
      {"poule", {"POULERENCONTRE"}},
      {"niveau", {"NIVEAURENCONTRE"}},
      {"sexe", {"GENRERENCONTRE"}},
      {"journée", {"NUMEROJOURNEE"}},
      {"phase", {"PHASE"}},
      {"décompte des points parties", {"COMPTAGE"}},
      {"titre général", {"TITREGENERAL"}},
      {"nombre de manches gagnantes", {"MANCHESGAGNANTES"}},
  }};
  return cases;
}

// Sheets of every code are offered, unlike for the teams, since the copy touches header fields
// alone.
std::vector<CibleCartouches> CiblesCartouches(TDATA& d, int source) {
  std::vector<CibleCartouches> v;
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  for (t.First(); !t.Eof(); t.Next()) {
    const int id = t.FieldByName("IDFEUILLE").AsInteger();
    if (id != source) v.push_back({id, t.FieldByName("ONGLET").AsString(), false});
  }
  return v;
}

bool DupliquerCartouches(TDATA& d, int source, const std::vector<CibleCartouches>& cibles,
                         const std::array<bool, 14>& cases) {
  if (AucuneCochee(cibles)) return Refuser(d, "Aucune feuille sélectionnée.\rAbandon\r");
  if (const std::string erreurs = FeuillesIntrouvables(d, cibles); !erreurs.empty()) {
    d.Messages.Avertir(erreurs + "\r" + "Abandon" + "\r");
    return false;
  }
  Table& t = d.CDSfeuilles;
  const int src = LigneFeuille(d, source);
  if (src < 0) return false;
  std::vector<std::string> bloquees;
  bool ecrit = false;
  for (const CibleCartouches& c : cibles) {
    if (!c.coche || c.idFeuille == source) continue;
    const int row = LigneFeuille(d, c.idFeuille);
    if (row < 0) continue;
    if (Bloquee(d, row)) {
      bloquees.push_back(c.onglet);
      continue;
    }
    // Each ticked box copies its fields as stored, so an empty source value also blanks the
    // target's. Fields that the table lacks are skipped.
    for (size_t k = 0; k < cases.size(); ++k) {
      if (!cases[k]) continue;
      for (const char* champ : CasesCartouches()[k].champs)
        if (t.FieldIndex(champ) >= 0) t.Set(row, champ, t.Get(src, champ));
      // Stays false when no box is ticked, and the binder is then not saved.
      ecrit = true;
    }
  }
  if (ecrit) EnregistrerClasseur(d, 0);
  SignalerBloquees(d, bloquees);
  return true;
}

// ---------------------------------------------------------------- batch lock

std::vector<FeuilleABloquer> FeuillesNonBloquees(TDATA& d) {
  std::vector<FeuilleABloquer> v;
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  // Tab order depends on this index; without it the rows come in the order already in force. The
  // index and the lifted filter remain in place after the return.
  for (const auto& def : t.IndexDefs())
    if (def.name == "idxPlaceFeuille") t.SetIndexName("idxPlaceFeuille");
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName("VERROU").AsInteger() < 1)
      v.push_back({t.FieldByName("IDFEUILLE").AsInteger(), t.FieldByName("ONGLET").AsString()});
  return v;
}

}  // namespace talvo::editions
