/*
 * Loads and saves a binder as one container of tables, and copies, renumbers or merges the sheets
 * held in those tables. Bytes read from disk are decoded into the main set or into the second
 * (bis) set, and saving encodes a set and hands it to an atomic file write. Copying, renumbering
 * and merging all go through Copieur, which follows the kRegles table to find each row of a sheet
 * by its old key and append it under a new one. Merging takes its sheets from the second set, so
 * that set has to be filled before InsererClasseurBis runs. Most failures are reported through
 * d.Messages and a false result.
 */
#include "core/classeur.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/format_conteneur.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MembreClasseur;
using talvo::Table;
using talvo::Value;

namespace talvo {

namespace {

// The member list fixes the order of the tables, and OctetsClasseur walks the same list, so a
// container is read with its tables in the order they were written.
std::vector<Table*> Blocs(TDATA& d, bool bis) {
  std::vector<Table*> v;
  for (auto m : bis ? kBlocsClasseurBis : kBlocsClasseur) v.push_back(&(d.*m));
  return v;
}

}  // namespace

Status LireOctetsClasseur(TDATA& d, std::string_view octets, bool bis) {
  return LireConteneur(octets, Blocs(d, bis));
}

std::string OctetsClasseur(const TDATA& d, bool bis) {
  std::vector<const Table*> v;
  for (auto m : bis ? kBlocsClasseurBis : kBlocsClasseur) v.push_back(&(d.*m));
  return EcrireConteneur(v);
}

fs::path CheminFichierClasseur(const TDATA& d) { return d.CheminClasseur; }

}  // namespace talvo

namespace {

// Only the owner's write bit is looked at. A missing file, or one whose status cannot be read,
// counts as writable, so a first save to a new path gets through and a real obstacle shows up in
// the write itself.
bool LectureSeule(const fs::path& p) {
  std::error_code ec;
  const auto st = fs::status(p, ec);
  if (ec || !fs::exists(st)) return false;
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void MessageIllisible(TDATA& d, const std::string& nom, const std::string& raison) {
  d.Messages.Avertir(cp("Le fichier ") + nom + cp(" est illisible\r") + raison + cp("\rAbandon"));
}

// A read-only file is refused with the warning.
bool Refuse(TDATA& d, const fs::path& p) {
  if (!LectureSeule(p)) return false;
  d.Messages.Avertir(cp(
      "Le classeur a été mis en lecture seule\rimpossible d'enregistrer les modifications s'il y en a eu"));
  return true;
}

// The double-backup copy of a binder just written: a copy that cannot be written is reported as
// the copy's failure, the binder itself being saved.
void EcrireCopie(TDATA& d, const fs::path& copie, const std::string& octets) {
  // Either failure path fills this reason and the success path returns before the warning. Nothing
  // is returned to the caller, so a failed copy leaves the result of the save unchanged.
  std::string raison;
  if (LectureSeule(copie)) {
    raison = cp("la copie a été mise en lecture seule");
  } else {
    const talvo::Status s = talvo::EcrireFichierAtomique(copie, octets);
    if (s) return;
    raison = s.message;
  }
  d.Messages.Avertir(cp("Copie de sauvegarde non enregistrée : ") + talvo::Utf8VersCp1252(copie.string()) +
                     "\r" + raison + cp("\rLe classeur lui-même est enregistré."));
}

// One binder file written at p; mode below 3 also writes the double-backup copy.
bool Ecrire(TDATA& d, const fs::path& p, const std::string& octets, int mode) {
  if (Refuse(d, p)) return false;
  const talvo::Status s = talvo::EcrireFichierAtomique(p, octets);
  if (!s) {
    d.Messages.Avertir(cp("Modifications non enregistrées\r") + s.message);
    return false;
  }
  // The copy is attempted only after the binder itself has been written, and an empty folder
  // setting turns it off.
  if (mode < 3 && !d.DossierDoubleSauvegarde.empty()) {
    std::string dossier = talvo::Cp1252VersUtf8(d.DossierDoubleSauvegarde);
    while (dossier.size() > 1 && dossier.back() == '\\') dossier.pop_back();
    // The copy keeps the binder's file name, so binders of the same name from different folders
    // share one copy.
    const fs::path copie = fs::path(dossier) / p.filename();
    std::error_code ec;
    // A backup folder that does not exist is passed over without a message. The equivalence test
    // covers a backup folder that is the binder's own folder: copy and binder are then one file,
    // and writing it again would be pointless. A copy that does not exist yet is not equivalent
    // and gets written.
    if (fs::is_directory(dossier, ec) && !fs::equivalent(copie, p, ec)) EcrireCopie(d, copie, octets);
  }
  return true;
}

// The table ends up empty, with filtering switched on and a blank filter. RenumeroterClasseur and
// InsererClasseurBis leave the tables they touch in the same filter state.
void Vider(Table& t) {
  t.SetFiltered(false);
  t.SetFilter({});
  t.SetFiltered(true);
  t.EmptyDataSet();
}

// ---------------------------------------------------------------- renumbering

// A key read the way a look-up compares it: integers as they are, text when it is the plain
// decimal form of a number.
bool Cle(const Value& v, int64_t& out) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    out = *i;
    return true;
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    int32_t n = 0;
    const auto r = std::from_chars(s->data(), s->data() + s->size(), n);
    // Converting the number back must give the same text: "12" is accepted, while "012", "12a" and
    // "" are not. Numbers beyond 32 bits fail in from_chars. A null cell reaches the final return
    // and is no key either.
    if (r.ec != std::errc() || r.ptr != s->data() + s->size() || std::to_string(n) != *s) return false;
    out = n;
    return true;
  }
  return false;
}

// Packs two 32-bit numbers into one map key, the first in the high half: (12, 3) gives 12 x 2^32 +
// 3 = 51539607555. The mask stops a negative second number from spreading its sign bits over the
// first.
int64_t ClePaire(int64_t a, int64_t b) { return (a << 32) ^ (b & 0xFFFFFFFF); }

// How a row is tied to its sheet. Feuille: the key is the sheet id. Centaine: the key is the sheet
// id x 100 plus an offset, so 1205 is offset 5 of sheet 12. Signature: the key column holds the
// sheet id and a separate CODE column tells the rows apart.
enum class Genre { Feuille, Centaine, Signature };
struct Regle {
  MembreClasseur table;
  const char* colonne;  // key column
  Genre genre;
  int debut, fin;  // offsets scanned (F x 100 + offset), codes for the signatures
};

using T = TablesClasseur;
// copy order of one sheet
const Regle kRegles[] = {
    {&T::CDSfeuilles, "IDFEUILLE", Genre::Feuille, 0, 0},
    {&T::CDSequipes, "IDEQUIPE", Genre::Centaine, 0, 1},
    {&T::CDSjoueurEquipe, "IDJOUEUREQUIPE", Genre::Centaine, 0, 19},
    {&T::CDSscores, "IDSCORE", Genre::Centaine, 0, 49},
    {&T::CDSpap, "IDPAP", Genre::Centaine, 0, 49},
    {&T::CDSarbitres, "IDARBITRE", Genre::Centaine, 0, 99},
    {&T::CDScartons, "IDCARTON", Genre::Centaine, 0, 10},
    {&T::CDSreserves, "IDRESERVE", Genre::Centaine, 0, 4},
    {&T::CDSverso, "IDVERSO", Genre::Feuille, 0, 0},
    {&T::CDSrapportRencontre, "IDrapportRencontre", Genre::Feuille, 0, 0},
    {&T::CDSsignatures, "IDfeuille", Genre::Signature, 1, 17},
    {&T::CDSfrais, "IDFRAIS", Genre::Feuille, 0, 0},
    {&T::CDSpartie, "IDPARTIE", Genre::Centaine, 0, 49},
};
// The source, destination and index arrays all have this size and are addressed by a rule's
// position in kRegles, so slot k means the same table in each of them.
constexpr size_t kNbRegles = std::size(kRegles);
// Columns of a game row that hold player keys of the form sheet x 100 + offset. They have to
// follow the sheet to its new id, or the copied game would point at players of the old sheet.
const char* const kJoueursPartie[] = {"IDJOUEURA",     "IDREMPLACANTA", "IDJOUEURX",
                                      "IDREMPLACANTX", "IDJOUEURDBLA",  "IDJOUEURDBLX"};

// Copies sheets of a source set into destination tables under new ids. Every look-up sees every
// row, whatever the filters.
class Copieur {
 public:
  // The source is indexed once, here. The maps hold row numbers, so source rows must not be added,
  // removed or moved while the object is in use; the tables are held by pointer and must outlive
  // it.
  Copieur(const std::array<const Table*, kNbRegles>& src, const std::array<Table*, kNbRegles>& dest)
      : src_(src), dest_(dest) {
    for (size_t k = 0; k < kNbRegles; ++k) Preparer(k);
  }
  Copieur(const TablesClasseur& src, const std::array<Table*, kNbRegles>& dest)
      : Copieur(Sources(src), dest) {}

  // Sheet f of the source copied as sheet n at tab place `place` (0: place n).
  void Copier(int f, int n, int place = 0) {
    for (size_t k = 0; k < kNbRegles; ++k) {
      const Regle& r = kRegles[k];
      const Table& s = *src_[k];
      Table& d = *dest_[k];
      const Index& ix = index_[k];
      // A table lacking its key column on either side is skipped whole, as is a signature table
      // whose source has no CODE column.
      if (ix.cleSrc < 0 || ix.cleDest < 0) continue;
      const int signCode = r.genre == Genre::Signature ? s.FieldIndex("CODE") : -1;
      const int signCodeDest = r.genre == Genre::Signature ? d.FieldIndex("CODE") : -1;
      // Keys are tried one by one instead of scanning the source, so rows arrive in offset order.
      // For sheet 3, IDJOUEUREQUIPE is looked up from 300 to 319; a row with an offset outside the
      // rule's range is left behind.
      for (int j = r.debut; j <= r.fin; ++j) {
        int64_t ancienne = f, nouvelle = n;
        if (r.genre == Genre::Centaine) {
          ancienne = int64_t(f) * 100 + j;
          nouvelle = int64_t(n) * 100 + j;
        } else if (r.genre == Genre::Signature) {
          // Only the look-up uses the packed pair. The new key stays the plain sheet id, because
          // the code is stored in its own column.
          ancienne = ClePaire(f, j);
        }
        const auto it = ix.lignes.find(ancienne);
        if (it == ix.lignes.end()) continue;
        const int row = it->second;
        // the row is built whole, then appended
        std::vector<Value> cells(ix.colonnes.size());
        for (size_t c = 0; c < ix.colonnes.size(); ++c)
          if (ix.colonnes[c] >= 0) cells[c] = s.Get(row, ix.colonnes[c]);  // converted when appended
        // Goes through the destination field's conversion, so a value set here has the type the
        // column expects.
        auto put = [&](int c, Value v) {
          cells[static_cast<size_t>(c)] = Table::Convert(d.Fields()[static_cast<size_t>(c)], v);
        };
        const auto nouvelleCle = static_cast<int32_t>(nouvelle);
        if (d.Fields()[ix.cleDest].kind == talvo::FieldKind::Text)
          put(ix.cleDest, Value(std::to_string(nouvelleCle)));
        else
          put(ix.cleDest, Value(nouvelleCle));
        if (r.genre == Genre::Signature && signCodeDest >= 0 && signCode >= 0)
          put(signCodeDest, Value(static_cast<int32_t>(j)));
        if (r.table == &T::CDSfeuilles) {
          const int colPlace = d.FieldIndex("PLACEonglet");
          if (colPlace >= 0) put(colPlace, Value(static_cast<int32_t>(place > 0 ? place : n)));
        }
        if (r.table == &T::CDSpartie) {
          for (const char* nom : kJoueursPartie) {
            const int c = d.FieldIndex(nom);
            if (c < 0) continue;
            // Converted before the test below, so that a player key held as text in the source is
            // also seen as an integer and renumbered.
            Table::ConvertInPlace(d.Fields()[static_cast<size_t>(c)], cells[static_cast<size_t>(c)]);
            const auto* v = std::get_if<int32_t>(&cells[static_cast<size_t>(c)]);
            // The last two digits identify the player within the sheet and are kept: copying sheet
            // 3 to sheet 7 turns 312 into 712. Zero is left as it is, since adding the new sheet
            // number would turn it into a real key.
            if (v && *v != 0) put(c, Value(static_cast<int32_t>(int64_t(n) * 100 + *v % 100)));
          }
        }
        d.AppendRow(std::move(cells));
      }
    }
  }

 private:
  struct Index {
    int cleSrc = -1, cleDest = -1;
    std::vector<int> colonnes;                // per destination column, the source column of that name or -1
    std::unordered_map<int64_t, int> lignes;  // key -> first row holding it
  };

  static std::array<const Table*, kNbRegles> Sources(const TablesClasseur& t) {
    std::array<const Table*, kNbRegles> a{};
    for (size_t k = 0; k < kNbRegles; ++k) a[k] = &(t.*kRegles[k].table);
    return a;
  }

  void Preparer(size_t k) {
    const Regle& r = kRegles[k];
    const Table& s = *src_[k];
    const Table& d = *dest_[k];
    Index& ix = index_[k];
    ix.cleSrc = s.FieldIndex(r.colonne);
    ix.cleDest = d.FieldIndex(r.colonne);
    // Columns are matched by name from the destination's side: a column the source lacks stays
    // empty in the copy, and one the destination lacks is dropped.
    for (const auto& def : d.Fields()) ix.colonnes.push_back(s.FieldIndex(def.name));
    if (ix.cleSrc < 0) return;
    const int code = r.genre == Genre::Signature ? s.FieldIndex("CODE") : -1;
    if (r.genre == Genre::Signature && code < 0) {
      // Marks the table as unusable, which makes Copier skip it; without the code, the signatures
      // of one sheet could not be told apart.
      ix.cleSrc = -1;
      return;
    }
    ix.lignes.reserve(static_cast<size_t>(s.RowCount()));
    for (int row = 0; row < s.RowCount(); ++row) {
      int64_t cle = 0;
      // Rows whose key is null or not a plain number stay out of the index and are therefore not
      // copied.
      if (!Cle(s.Get(row, ix.cleSrc), cle)) continue;
      if (r.genre == Genre::Signature) {
        int64_t c = 0;
        if (!Cle(s.Get(row, code), c)) continue;
        cle = ClePaire(cle, c);
      }
      // emplace does not overwrite, so when a key occurs twice the first row wins and the later
      // ones are not copied.
      ix.lignes.emplace(cle, row);
    }
  }

  std::array<const Table*, kNbRegles> src_;
  std::array<Table*, kNbRegles> dest_;
  std::array<Index, kNbRegles> index_;
};

// The namesake in the second set of a main-set table.
Table& Bis(TDATA& d, MembreClasseur m) {
  // The two member lists run in parallel: the position of a table in the first gives its namesake
  // in the second.
  for (size_t k = 0; k < talvo::kTablesClasseur.size(); ++k)
    if (talvo::kTablesClasseur[k] == m) return d.*talvo::kTablesClasseurBis[k];
  throw std::logic_error("binder table without a namesake");
}

std::array<const Table*, kNbRegles> Sources(TDATA& d, bool bis) {
  std::array<const Table*, kNbRegles> src{};
  for (size_t k = 0; k < kNbRegles; ++k) src[k] = bis ? &Bis(d, kRegles[k].table) : &(d.*kRegles[k].table);
  return src;
}

// Deletes from the main set every row keyed to a sheet id of [premier, dernier].
void EffacerCles(TDATA& d, int premier, int dernier) {
  for (const Regle& r : kRegles) {
    Table& t = d.*r.table;
    const int cle = t.FieldIndex(r.colonne);
    if (cle < 0) continue;
    // Goes from the bottom up, so that a deletion does not shift the rows still to be visited.
    for (int row = t.RowCount() - 1; row >= 0; --row) {
      int64_t v = 0;
      if (!Cle(t.Get(row, cle), v)) continue;
      // Integer division recovers the sheet: 1205 / 100 = 12. Negative keys are set apart because
      // -50 / 100 would round to 0 and pass for sheet 0.
      const int64_t id = r.genre == Genre::Centaine ? (v >= 0 ? v / 100 : -1) : v;
      if (id >= premier && id <= dernier) t.DeleteRow(row);
    }
  }
}

// Rows of a second-set table appended to its main namesake by column name.
void AjouterLigneParNom(const Table& s, int row, Table& d) {
  // Unlike Copieur, this keeps the ids as they are; a column missing from the source table is left
  // empty.
  std::vector<Value> cells;
  cells.reserve(d.Fields().size());
  for (const auto& def : d.Fields()) {
    const int c = s.FieldIndex(def.name);
    cells.push_back(c >= 0 ? Table::Convert(def, s.Get(row, c)) : Value{});
  }
  d.AppendRow(std::move(cells));
}

// The sheet ids in tab order.
std::vector<int> FeuillesEnOrdreOnglets(Table& t) {
  // Filtering is turned off so that hidden sheets are listed too. It stays off on return, and the
  // tab-order index may stay selected.
  t.SetFiltered(false);
  const int id = t.FieldIndex("IDFEUILLE");
  std::vector<int> ids;
  if (id < 0) return ids;
  const bool parPlace = t.FieldIndex("PLACEonglet") >= 0;
  bool indexOk = false;
  for (const auto& def : t.IndexDefs()) indexOk = indexOk || def.name == "idxPlaceFeuille";
  // Without the place column or this index, the sheets come in whatever order the table currently
  // has.
  if (parPlace && indexOk) t.SetIndexName("idxPlaceFeuille");
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.Fields(id).AsInteger());
  return ids;
}

}  // namespace

bool ChargerClasseur(TDATA& d) {
  // While a tab is being deleted, the load is declined without any message.
  if (d.SuppressionOngletEnCours) return false;
  const fs::path p = talvo::CheminFichierClasseur(d);
  std::error_code ec;
  if (d.CheminClasseur.empty() || !fs::is_regular_file(p, ec)) {
    d.Messages.Avertir(cp("Le fichier de sauvegarde n'existe plus\rClé USB enlevée?\rAbandon"));
    return false;
  }
  std::string octets;
  talvo::Status s = talvo::LireFichier(p, octets);
  if (s) s = talvo::LireOctetsClasseur(d, octets);
  if (!s) {
    MessageIllisible(d, TexteChemin(p.filename()), s.message);
    // With the path cleared, a later EnregistrerClasseur returns false, so the tables in memory
    // cannot overwrite the file that failed to load. When the file is merely missing, the path is
    // kept.
    d.CheminClasseur.clear();
    return false;
  }
  return true;
}

bool ChargerClasseurBis(TDATA& d, const fs::path& chemin) {
  std::string octets;
  talvo::Status s = talvo::LireFichier(chemin, octets);
  if (s) s = talvo::LireOctetsClasseur(d, octets, true);
  if (!s) {
    MessageIllisible(d, TexteChemin(chemin.filename()), s.message);
    return false;
  }
  return true;
}

bool EnregistrerClasseur(TDATA& d, int mode) {
  if (d.CheminClasseur.empty() || !d.CheminClasseur.has_filename()) return false;
  return EnregistrerClasseurSous(d, d.CheminClasseur, mode);
}

bool EnregistrerClasseurSous(TDATA& d, const fs::path& chemin, int mode) {
  if (chemin.empty() || !chemin.has_filename()) return false;
  // Checked before the tables are encoded. Ecrire tests again, but a refusal here returns first,
  // so the user sees one warning.
  if (Refuse(d, chemin)) return false;
  return Ecrire(d, chemin, talvo::OctetsClasseur(d), mode);
}

bool EnregistrerClasseurBis(TDATA& d, const fs::path& chemin) {
  if (chemin.empty() || !chemin.has_filename()) return false;
  const talvo::Status s = talvo::EcrireFichierAtomique(chemin, talvo::OctetsClasseur(d, true));
  if (!s) {
    d.Messages.Avertir(cp("Modifications non enregistrées\r") + s.message);
    return false;
  }
  return true;
}

void LireDossierDoubleSauvegarde(TDATA& d) {
  // Ecrire reads this field at each save, so the setting has to be loaded before the first save
  // for copies to be made.
  d.DossierDoubleSauvegarde = talvo::FichierReglages(d.Racine).LireTexte(talvo::kDoubleSauvegarde);
}

void ViderTablesClasseur(TDATA& d) {
  for (auto m : talvo::kTablesClasseur) Vider(d.*m);
}

void ViderTablesClasseurBis(TDATA& d) {
  for (auto m : talvo::kTablesClasseurBis) Vider(d.*m);
}

void SupprimerFeuillesSansId(TDATA& d) {
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  const int id = t.FieldIndex("IDFEUILLE");
  if (id < 0) return;
  for (int row = t.RowCount() - 1; row >= 0; --row) {
    const Value& v = t.Get(row, id);
    // A null id counts as zero. For text, a leading number is enough: "12a" is kept, while "abc"
    // leaves n at 0 and the row is deleted. Only the sheet row goes; rows of other tables are not
    // touched.
    bool zero = std::holds_alternative<std::monostate>(v);
    if (const auto* i = std::get_if<int32_t>(&v)) zero = *i == 0;
    if (const auto* s = std::get_if<std::string>(&v)) {
      int32_t n = 0;
      std::from_chars(s->data(), s->data() + s->size(), n);
      zero = n == 0;
    }
    if (zero) t.DeleteRow(row);
  }
}

void CopierFeuilleRenumerotee(TDATA& d, int f, int n) {
  // The second set is not emptied first, so successive calls can gather several sheets in it. The
  // composition rule, by contrast, is replaced on each call by that of the main set.
  std::array<Table*, kNbRegles> dest{};
  for (size_t k = 0; k < kNbRegles; ++k) dest[k] = &Bis(d, kRegles[k].table);
  Copieur(Sources(d, false), dest).Copier(f, n, n);
  d.CDSregleCompo1.LoadFromImage(d.CDSregleCompo.SaveToImage());
}

void RenumeroterClasseur(TDATA& d) {
  ViderTablesClasseurBis(d);
  // The position in this list becomes the new id and tab place: tabs holding sheets 5, 2, 9 become
  // 1, 2, 3. Rows belonging to no listed sheet are not copied and so disappear from the binder.
  const std::vector<int> ids = FeuillesEnOrdreOnglets(d.CDSfeuilles);

  // the new tables are built aside and replace the main set only once complete
  auto neuve = [](const Table& modele) {
    Table t = talvo::SqueletteDe(modele);
    t.SetFilter({});
    t.SetFiltered(true);
    return t;
  };
  std::vector<Table> neuves;
  neuves.reserve(kNbRegles);
  std::array<Table*, kNbRegles> dest{};
  for (size_t k = 0; k < kNbRegles; ++k) neuves.push_back(neuve(d.*kRegles[k].table));
  // Addresses are taken in a second loop, once the vector has stopped growing, so none of them can
  // be invalidated by a reallocation.
  for (size_t k = 0; k < kNbRegles; ++k) dest[k] = &neuves[k];
  {
    Copieur copieur(Sources(d, false), dest);
    for (size_t k = 0; k < ids.size(); ++k)
      copieur.Copier(ids[k], static_cast<int>(k + 1), static_cast<int>(k + 1));
  }
  Table regles = neuve(d.CDSregleCompo);
  // If the image cannot be loaded, a new table replaces the one the failed load may have left half
  // filled.
  if (!regles.LoadFromImage(d.CDSregleCompo.SaveToImage())) regles = neuve(d.CDSregleCompo);

  for (size_t k = 0; k < kNbRegles; ++k) d.*kRegles[k].table = std::move(neuves[k]);
  d.CDSregleCompo = std::move(regles);
  // Players and licensees are not renumbered; their rows stay and only their filters are reset.
  for (Table* t : {&d.CDSjoueurs, &d.CDSinscrits}) {
    t->SetFiltered(false);
    t->SetFilter({});
    t->SetFiltered(true);
  }
  ViderTablesClasseurBis(d);
}

int InsererClasseurBis(TDATA& d) {
  Table& feuilles = d.CDSfeuilles1;
  feuilles.SetFiltered(false);
  const int colId = feuilles.FieldIndex("IDFEUILLE");
  std::vector<int> ids;
  if (colId >= 0)
    for (int row = 0; row < feuilles.RowCount(); ++row) {
      int64_t v = 0;
      // Sheets with an unreadable, non-positive or invalid id are left out of the merge and of the
      // returned count.
      if (Cle(feuilles.Get(row, colId), v) && v > 0 && IdFeuilleValide(static_cast<int>(v)))
        ids.push_back(static_cast<int>(v));
    }
  // Both are read before anything is copied, since the copies would change them. With a highest id
  // of 7, five sheets and three to insert, the new sheets get ids 8 to 10 and tab places 6 to 8.
  const int idMax = IdFeuilleMax(d), places = NombreFeuilles(d);
  if (!ids.empty()) {
    const int premier = idMax + 1, dernier = idMax + static_cast<int>(ids.size());
    // Rows left over from earlier sheets may still carry these ids; unless removed, they would
    // attach themselves to the inserted sheets.
    EffacerCles(d, premier, dernier);
    std::array<Table*, kNbRegles> dest{};
    for (size_t k = 0; k < kNbRegles; ++k) dest[k] = &(d.*kRegles[k].table);
    Copieur copieur(Sources(d, true), dest);
    for (size_t k = 0; k < ids.size(); ++k)
      copieur.Copier(ids[k], premier + static_cast<int>(k), places + 1 + static_cast<int>(k));
  }

  // licensees by id, the open binder's row first
  Table& inscrits = d.CDSinscrits;
  const Table& inscritsBis = d.CDSinscrits1;
  const int lic = inscrits.FieldIndex("IDLICENCIE"), licBis = inscritsBis.FieldIndex("IDLICENCIE");
  if (lic >= 0 && licBis >= 0) {
    // Ids are compared as text, so a number and its text form match. Each insertion also records
    // the id, which keeps a licensee listed twice in the second set from being added twice. This
    // step runs even when no sheet was inserted.
    std::unordered_set<std::string> presents;
    for (int row = 0; row < inscrits.RowCount(); ++row)
      presents.insert(talvo::TexteDe(inscrits.Get(row, lic)));
    for (int row = 0; row < inscritsBis.RowCount(); ++row)
      if (presents.insert(talvo::TexteDe(inscritsBis.Get(row, licBis))).second)
        AjouterLigneParNom(inscritsBis, row, inscrits);
  }
  // the second set's composition rule, when it has one
  if (d.CDSregleCompo1.RowCount() > 0) AjouterLigneParNom(d.CDSregleCompo1, 0, d.CDSregleCompo);
  for (Table* t : {&d.CDSfeuilles, &d.CDSinscrits, &d.CDSregleCompo}) {
    t->SetFiltered(false);
    t->SetFilter({});
    t->SetFiltered(true);
  }
  return static_cast<int>(ids.size());
}
