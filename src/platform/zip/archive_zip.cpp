/*
 * Opens a zip archive from memory through libzip, checks its directory, then unpacks entries on
 * demand. Ouvrir has to succeed first: it fills the list of names in directory order, and a name's
 * position there is the index Lire hands to libzip. Once Ouvrir starts, the former archive is
 * dropped, so a failure in it leaves the object empty. ExtraireTout reads its files through Lire
 * and so gets the same size and CRC checks.
 */
#include "platform/zip/archive_zip.h"

#include <zip.h>

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace talvo::zip {

namespace {

std::string Raison(const std::string& quoi) { return cp(quoi); }

}  // namespace

// Looks at the name segment by segment between slashes: "a/../b" is refused, "a..b/c" passes. The
// empty segment after a trailing "/" is accepted, as folder entries need.
bool NomEntreeSur(std::string_view nom) {
  if (nom.empty() || nom.front() == '/' || nom.find('\\') != std::string_view::npos ||
      nom.find('\0') != std::string_view::npos)
    return false;
  if (nom.size() >= 2 && nom[1] == ':') return false;  // a drive letter
  size_t debut = 0;
  while (debut <= nom.size()) {
    size_t fin = nom.find('/', debut);
    if (fin == std::string_view::npos) fin = nom.size();
    if (nom.substr(debut, fin - debut) == "..") return false;
    debut = fin + 1;
  }
  return true;
}

// Held through a pointer, so moving an Archive leaves the bytes where libzip reads them. The
// destructor's body runs before the members go, so libzip lets go of the buffer while it still
// exists.
struct Archive::Etat {
  std::string octets;
  zip_t* z = nullptr;
  Limites limites;
  ~Etat() {
    if (z) zip_discard(z);
  }
};

// These are defined here because unique_ptr can only destroy Etat where the type is complete.
Archive::Archive() = default;
Archive::~Archive() = default;
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;

Status Archive::OuvrirFichier(const std::filesystem::path& chemin, const Limites& l) {
  std::error_code ec;
  const auto taille = std::filesystem::file_size(chemin, ec);
  if (ec) return Status::Fail(Raison("fichier introuvable ou illisible"));
  // The limit on unpacked bytes also bounds the packed file, before it is read into memory. A
  // failure up to this point leaves an archive opened earlier in place.
  if (taille > l.tailleTotaleMax) return Status::Fail(Raison("fichier trop volumineux"));
  std::string octets;
  if (Status s = LireFichier(chemin, octets); !s) return s;
  return Ouvrir(octets, l);
}

Status Archive::Ouvrir(std::string_view octets, const Limites& l) {
  e_.reset();
  noms_.clear();
  auto e = std::make_unique<Etat>();
  e->octets.assign(octets);
  e->limites = l;
  zip_error_t err;
  zip_error_init(&err);
  // The 0 leaves the buffer ours: libzip neither copies nor frees it, so e->octets must stay
  // unchanged while the archive is open.
  zip_source_t* src = zip_source_buffer_create(e->octets.data(), e->octets.size(), 0, &err);
  if (!src) {
    zip_error_fini(&err);
    return Status::Fail(Raison("archive illisible"));
  }
  e->z = zip_open_from_source(src, ZIP_CHECKCONS | ZIP_RDONLY, &err);
  zip_error_fini(&err);
  if (!e->z) {
    // A failed open leaves the source with the caller; a successful one hands it to the archive.
    zip_source_free(src);
    return Status::Fail(Raison("archive tronquée ou endommagée"));
  }
  const zip_int64_t n = zip_get_num_entries(e->z, 0);
  // From here each early return destroys e, which closes the archive, while e_ and noms_ stay
  // empty.
  if (n < 0) return Status::Fail(Raison("archive endommagée"));
  if (static_cast<uint64_t>(n) > l.entreesMax) return Status::Fail(Raison("trop d'entrées dans l'archive"));
  uint64_t total = 0;
  std::vector<std::string> noms;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(e->z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
      return Status::Fail(Raison("entrée d'archive illisible"));
    std::string nom(st.name);
    if (!NomEntreeSur(nom)) return Status::Fail(Raison("nom d'entrée refusé : ") + Utf8VersCp1252(nom));
    zip_uint8_t systeme = 0;
    zip_uint32_t attributs = 0;
    // a symbolic link made on a Unix system: its target could lie anywhere
    if (zip_file_get_external_attributes(e->z, static_cast<zip_uint64_t>(i), 0, &systeme, &attributs) == 0 &&
        systeme == ZIP_OPSYS_UNIX && ((attributs >> 16) & 0170000) == 0120000)
      return Status::Fail(Raison("lien symbolique refusé : ") + Utf8VersCp1252(nom));
    if (st.size > l.tailleEntreeMax)
      return Status::Fail(Raison("entrée trop volumineuse : ") + Utf8VersCp1252(nom));
    total += st.size;
    if (total > l.tailleTotaleMax) return Status::Fail(Raison("contenu décompressé trop volumineux"));
    // Whole division, beyond 1 MiB only: 2 097 152 bytes packed in 10 000 give 209, over the
    // default 200. A packed size of 0 counts as 1 to avoid dividing by zero.
    if (st.size > (1u << 20) && st.size / std::max<uint64_t>(st.comp_size, 1) > l.rapportMax)
      return Status::Fail(Raison("taux de compression suspect : ") + Utf8VersCp1252(nom));
    noms.push_back(std::move(nom));
  }
  e_ = std::move(e);
  noms_ = std::move(noms);
  return Status::Ok();
}

bool Archive::Contient(std::string_view nom) const {
  return std::find(noms_.begin(), noms_.end(), nom) != noms_.end();
}

Status Archive::Lire(std::string_view nom, std::string& octets) const {
  octets.clear();
  const auto it = std::find(noms_.begin(), noms_.end(), nom);
  if (!e_ || it == noms_.end()) return Status::Fail(Raison("entrée absente : ") + Utf8VersCp1252(nom));
  const auto index = static_cast<zip_uint64_t>(it - noms_.begin());
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(e_->z, index, ZIP_FL_ENC_RAW, &st) != 0) return Status::Fail(Raison("entrée illisible"));
  zip_file_t* f = zip_fopen_index(e_->z, index, 0);
  if (!f) return Status::Fail(Raison("entrée illisible : ") + Utf8VersCp1252(nom));
  // never more than the size the directory declares (and checked), whatever the data say
  octets.resize(static_cast<size_t>(st.size));
  uint64_t lu = 0;
  bool ok = true;
  // zip_fread may return less than asked, hence the loop; an end of data before st.size counts as
  // damage.
  while (lu < st.size) {
    const zip_int64_t r = zip_fread(f, octets.data() + lu, st.size - lu);
    if (r <= 0) {
      ok = false;
      break;
    }
    lu += static_cast<uint64_t>(r);
  }
  if (ok) {
    char reste;
    if (zip_fread(f, &reste, 1) != 0) ok = false;  // more data than declared, or a CRC error
  }
  zip_fclose(f);
  if (!ok) {
    octets.clear();
    return Status::Fail(Raison("données compressées endommagées : ") + Utf8VersCp1252(nom));
  }
  return Status::Ok();
}

Status Archive::ExtraireTout(const std::filesystem::path& dossier) const {
  for (const std::string& nom : noms_) {
    // names were checked at opening: none climbs out of the folder
    const std::filesystem::path cible = dossier / std::filesystem::path(nom);
    std::error_code ec;
    if (!nom.empty() && nom.back() == '/') {
      std::filesystem::create_directories(cible, ec);
      if (ec) return Status::Fail(Raison("dossier impossible à créer : ") + Utf8VersCp1252(nom));
      continue;
    }
    // An archive may hold a file without an entry for its folder, so the parent is made for each
    // file.
    std::filesystem::create_directories(cible.parent_path(), ec);
    std::string octets;
    if (Status s = Lire(nom, octets); !s) return s;
    if (Status s = EcrireFichierAtomique(cible, octets); !s)
      return Status::Fail(Raison("écriture impossible : ") + Utf8VersCp1252(nom));
  }
  return Status::Ok();
}

}  // namespace talvo::zip
