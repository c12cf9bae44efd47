/*
 * Fills the shared table CDSorganismes and answers look-ups on it. ChargerOrganismes is to run
 * first: with a connection it takes the cache file, or else downloads the four levels and saves
 * them as the new cache; without one, or after a failure, it puts in the built-in rows. Both ways
 * turn the filter off and empty the table before adding, so a half-finished download is never
 * mixed with built-in rows. The look-ups find their row through LigneOu, which treats a table that
 * is not set up as holding no match.
 */
#include "bases/organismes.h"

#include <algorithm>
#include <cmath>

#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"

namespace {

using talvo::Table;
using talvo::Value;

// Compared with whole elapsed days: a file 29.9 days old still serves, one of 30.0 days does not.
constexpr int kJoursCache = 30;

// Level and label are not stored: OrganismesIntegres derives the label from the code, so a code
// must keep its one-letter prefix.
struct Integre {
  const char* code;
  int id;
};

// Ids must stay distinct across the federation row (1) and the three lists, because a look-up by
// id stops at the first match.
constexpr Integre kZones[] = {{"Z01", 8}, {"Z02", 7}, {"Z03", 6}, {"Z04", 5},
                              {"Z05", 4}, {"Z06", 3}, {"Z07", 2}};

constexpr Integre kLigues[] = {{"L01", 9},  {"L02", 10}, {"L03", 11}, {"L04", 12}, {"L05", 13}, {"L06", 14},
                               {"L07", 15}, {"L08", 16}, {"L09", 17}, {"L10", 18}, {"L11", 19}, {"L12", 20},
                               {"L13", 21}, {"L30", 22}, {"L31", 23}, {"L32", 24}, {"L33", 25}, {"L34", 26},
                               {"L36", 27}, {"L37", 28}, {"L38", 29}};

// The ids do not follow the codes (D17 is 132, D18 is 106, D19 is 115), so an id cannot be
// computed from its code.
constexpr Integre kComites[] = {
    {"D01", 118}, {"D02", 119}, {"D03", 120}, {"D04", 121}, {"D06", 122}, {"D08", 123}, {"D09", 124},
    {"D10", 125}, {"D11", 126}, {"D12", 127}, {"D13", 128}, {"D14", 129}, {"D15", 130}, {"D16", 131},
    {"D17", 132}, {"D18", 106}, {"D19", 115}, {"D21", 133}, {"D22", 134}, {"D23", 135}, {"D24", 136},
    {"D25", 137}, {"D26", 138}, {"D27", 139}, {"D28", 140}, {"D29", 141}, {"D30", 40},  {"D31", 108},
    {"D32", 41},  {"D33", 107}, {"D34", 42},  {"D35", 43},  {"D36", 44},  {"D37", 45},  {"D38", 46},
    {"D39", 47},  {"D40", 48},  {"D41", 49},  {"D42", 50},  {"D44", 51},  {"D45", 52},  {"D46", 53},
    {"D47", 54},  {"D48", 55},  {"D49", 56},  {"D50", 57},  {"D51", 58},  {"D52", 59},  {"D53", 60},
    {"D54", 61},  {"D55", 62},  {"D56", 63},  {"D57", 64},  {"D58", 65},  {"D59", 109}, {"D60", 66},
    {"D61", 110}, {"D62", 67},  {"D63", 68},  {"D64", 114}, {"D65", 69},  {"D66", 70},  {"D67", 71},
    {"D68", 72},  {"D69", 73},  {"D70", 74},  {"D71", 75},  {"D72", 76},  {"D73", 77},  {"D74", 78},
    {"D75", 79},  {"D76", 80},  {"D77", 81},  {"D78", 82},  {"D79", 83},  {"D80", 84},  {"D81", 85},
    {"D82", 86},  {"D83", 87},  {"D84", 88},  {"D85", 89},  {"D86", 90},  {"D87", 91},  {"D88", 92},
    {"D89", 111}, {"D90", 93},  {"D91", 94},  {"D92", 116}, {"D93", 95},  {"D94", 112}, {"D95", 105},
    {"D98", 96},  {"D99", 97},  {"D9A", 98},  {"D9B", 99},  {"D9C", 100}, {"D9D", 101}, {"D9E", 102},
    {"D9F", 103}, {"D9G", 104}, {"D9H", 113}, {"D9W", 117}};

// The levels in download order: the server's letter and the table's word.
struct Niveau {
  char lettre;
  const char* mot;
};
constexpr Niveau kNiveaux[] = {{'F', "FEDERATION"}, {'Z', "ZONE"}, {'L', "LIGUE"}, {'D', "COMITE"}};

// CODE stands for the whole layout here; the other columns are not checked.
bool TableCreee(const Table& t) { return t.Active() && t.FieldIndex("CODE") >= 0; }

// Cells go in by position, so their order must stay that of the table's columns.
void Ajouter(Table& t, const LigneOrganisme& o) {
  t.AppendRow({Value(o.ORGANISME), Value(o.LIBELLE), Value(static_cast<int32_t>(o.ID)), Value(o.CODE)});
}

void Remarque(const ContexteOrganismes& c, const std::string& ligne) {
  if (c.journal) c.journal(ligne);
}

// The same columns (names and kinds, in order) as the table.
bool MemeDisposition(const Table& attendu, const Table& lu) {
  // Names are compared without regard to case, but order and kind must agree, since LireCache
  // copies cells by column index.
  const auto& a = attendu.Fields();
  const auto& l = lu.Fields();
  if (a.size() != l.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Majuscules(a[i].name) != Majuscules(l[i].name) || a[i].kind != l[i].kind) return false;
  }
  return true;
}

enum class EtatCache { Absent, Perime, Illisible, Charge };

// The cache file into CDSorganismes when it is under 30 days old and reads as a non-empty table of
// the organisms' layout; the table is left empty otherwise.
EtatCache LireCache(TDATA& d, const talvo::Horloge& h) {
  const std::filesystem::path p = CheminCacheOrganismes(d);
  // With an error code the test does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return EtatCache::Absent;
  const double ecrit = DateModificationFichier(TexteChemin(p));
  // The absolute value makes a file dated 30 days or more in the future expire too. The 1e-9
  // absorbs rounding, so a difference computed as 29.9999999999 counts as 30 days.
  if (std::floor(std::fabs(h.Maintenant() - ecrit) + 1e-9) >= kJoursCache) return EtatCache::Perime;
  std::string octets;
  // The file is read into a separate table and checked there, so a bad one never puts rows into
  // CDSorganismes.
  Table lu("cache");
  if (!talvo::LireFichier(p, octets) || !lu.LoadFromImage(octets) || !MemeDisposition(d.CDSorganismes, lu) ||
      lu.RowCount() == 0)
    return EtatCache::Illisible;
  Table& t = d.CDSorganismes;
  for (int r = 0; r < lu.RowCount(); ++r) {
    std::vector<Value> cellules;
    for (int f = 0; f < lu.FieldCount(); ++f) cellules.push_back(lu.Get(r, f));
    t.AppendRow(std::move(cellules));
  }
  return EtatCache::Charge;
}

// Empties the table again because TelechargerOrganismes may have stopped after adding some levels.
void RemplirIntegres(TDATA& d) {
  Table& t = d.CDSorganismes;
  if (!TableCreee(t)) return;
  t.SetFiltered(false);
  t.EmptyDataSet();
  for (const LigneOrganisme& o : OrganismesIntegres()) Ajouter(t, o);
  t.First();
}

// Gives a negative row both for no match and for a table not set up, so callers need a single
// test.
int LigneOu(const Table& t, const char* champ, const Value& v) {
  return TableCreee(t) ? t.FindRow(champ, v) : -1;
}

}  // namespace

const std::vector<LigneOrganisme>& OrganismesIntegres() {
  // Built once, on the first call; the returned reference stays valid until the program ends.
  static const std::vector<LigneOrganisme> liste = [] {
    std::vector<LigneOrganisme> v;
    v.push_back({"FEDERATION", "FEDERATION VORK", 1, "FEDE"});
    // Adding to the pointer skips leading characters: "Z01" + 2 gives "ZONE 1", while the leagues
    // and committees skip only the letter, so "L01" gives "LIGUE 01" and "D9A" gives "COMITE 9A".
    for (const Integre& z : kZones) v.push_back({"ZONE", std::string("ZONE ") + (z.code + 2), z.id, z.code});
    for (const Integre& l : kLigues)
      v.push_back({"LIGUE", std::string("LIGUE ") + (l.code + 1), l.id, l.code});
    for (const Integre& c : kComites)
      v.push_back({"COMITE", std::string("COMITE ") + (c.code + 1), c.id, c.code});
    return v;
  }();
  return liste;
}

std::filesystem::path CheminCacheOrganismes(const TDATA& d) {
  return d.Racine / "TALVOconfig" / "baseOrganismes.cds";
}

bool EnregistrerCacheOrganismes(TDATA& d) {
  return static_cast<bool>(d.CDSorganismes.SaveToFile(CheminCacheOrganismes(d)));
}

bool TelechargerOrganismes(TDATA& d, const ContexteOrganismes& c) {
  Table& t = d.CDSorganismes;
  if (!TableCreee(t)) return false;
  t.SetFiltered(false);
  t.EmptyDataSet();
  // Only a loaded cache ends here; the three other states go on to the server, and a missing file
  // is not worth a remark.
  switch (LireCache(d, c.horloge ? *c.horloge : talvo::Horloge::Systeme())) {
    case EtatCache::Charge:
      t.First();
      return true;
    case EtatCache::Illisible:
      // left as it is: a later download replaces it
      Remarque(c, "le fichier des organismes baseOrganismes.cds est illisible");
      break;
    case EtatCache::Perime:
      Remarque(c, "le fichier des organismes baseOrganismes.cds a 30 jours ou plus");
      break;
    case EtatCache::Absent:
      break;
  }
  // A failure at 'L' leaves the federation and zone rows in the table. An empty list is not a
  // failure: that level simply adds no row.
  for (const Niveau& n : kNiveaux) {
    const auto lignes = c.serveur ? c.serveur(n.lettre) : std::nullopt;
    if (!lignes) {
      Remarque(c, "la liste des organismes n'a pas pu être téléchargée");
      return false;
    }
    for (LigneOrganisme o : *lignes) {
      // The level word comes from kNiveaux, whatever the source put there; the loop works on a
      // copy because the list is const.
      o.ORGANISME = n.mot;
      Ajouter(t, o);
    }
  }
  // A failed save does not fail the download: the table is complete in memory, and only the next
  // start loses the benefit of the cache.
  if (!EnregistrerCacheOrganismes(d))
    Remarque(c, "le fichier des organismes baseOrganismes.cds n'a pas pu être enregistré");
  t.First();
  return true;
}

bool ChargerOrganismes(TDATA& d, const ContexteOrganismes& c) {
  // The connection is tested before the cache is looked at, so even a fresh cache file is not used
  // offline.
  if (c.reseau && c.reseau->ConnexionInternet() && TelechargerOrganismes(d, c)) return true;
  RemplirIntegres(d);
  return false;
}

// Any other genre gives an empty text. The code is normalised first, so " d09 " finds the row
// "D09".
std::string InfoOrganismeParCode(TDATA& d, const std::string& code, int genre) {
  if (genre != 1 && genre != 2) return {};
  const std::string cherche = Majuscules(Rogner(code));
  const Table& t = d.CDSorganismes;
  const int r = LigneOu(t, "CODE", Value(cherche));
  return r < 0 ? std::string() : talvo::TexteDe(t.Get(r, genre == 1 ? "ORGANISME" : "LIBELLE"));
}

std::string LibelleOrganismeParId(TDATA& d, int id) {
  const Table& t = d.CDSorganismes;
  const int r = LigneOu(t, "ID", Value(static_cast<int32_t>(id)));
  return r < 0 ? std::string() : talvo::TexteDe(t.Get(r, "LIBELLE"));
}

// 0 can mean "no match" because the built-in ids start at 1.
int IdOrganismeParCode(TDATA& d, const std::string& code) {
  const Table& t = d.CDSorganismes;
  const int r = LigneOu(t, "CODE", Value(code));
  return r < 0 ? 0 : talvo::EntierDe(t.Get(r, "ID"));
}

int IdOrganismeParLibelle(TDATA& d, const std::string& libelle) {
  const Table& t = d.CDSorganismes;
  const int r = LigneOu(t, "LIBELLE", Value(libelle));
  return r < 0 ? 0 : talvo::EntierDe(t.Get(r, "ID"));
}

std::string CodeOrganismeParId(TDATA& d, int id) {
  const Table& t = d.CDSorganismes;
  const int r = LigneOu(t, "ID", Value(static_cast<int32_t>(id)));
  return r < 0 ? std::string() : talvo::TexteDe(t.Get(r, "CODE"));
}

// For "07530123" the table must hold "L07" and "D53", and "0123" must be digits. The table's
// filter is turned off and stays off after the call.
bool NumeroClubValide(TDATA& d, const std::string& numero) {
  if (numero.size() != 8) return false;
  Table& t = d.CDSorganismes;
  t.SetFiltered(false);
  const bool ligue = LigneOu(t, "CODE", Value("L" + numero.substr(0, 2))) >= 0;
  const bool comite = LigneOu(t, "CODE", Value("D" + numero.substr(2, 2))) >= 0;
  const std::string chiffres = Rogner(numero.substr(4));
  const bool nombre =
      std::all_of(chiffres.begin(), chiffres.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  return ligue && comite && nombre;
}
