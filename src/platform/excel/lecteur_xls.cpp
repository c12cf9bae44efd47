// The .xls reader: the compound file opened by libgsf, its BIFF8 "Workbook" stream read record by
// record (lecteur_biff8.h), so that formulas give their computed values; the older BIFF of a
// "Book" stream read by libfreexl, which opens files only, so bytes then pass through a private
// temporary file. Neither library survives every damaged file, so the reading happens in a child
// process that hands the cells back through a pipe: a crash there becomes a reason.
// Cells are given as the .xlsx reader gives them.
#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TALVO_ASAN 1
#endif
#ifdef TALVO_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/excel/lecteur_biff8.h"

namespace talvo::excel {

namespace {

Status Echec(const std::string& utf8) { return Status::Fail(cp(utf8)); }

// "2024-03-05" or "2024-03-05 10:00:00" -> "05/03/2024".
std::string DateIso(const char* t) {
  // A null pointer gives an empty text, and a text without dashes at positions 4 and 7 comes back
  // unchanged. Anything after the tenth character, such as a time, is dropped.
  const std::string s = t ? t : "";
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return s;
  return s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4);
}

// Owns the freexl handle, so that each early return of LireAvecFreexl still closes it. The handle
// stays null until the open call sets it, and a null handle is not closed.
class Poignee {
 public:
  ~Poignee() {
    if (h) freexl_close(h);
  }
  const void* h = nullptr;
};

// A file holding the given bytes for as long as the object lives. The object has to outlive the
// reading of chemin, because its destructor unlinks the file.
class FichierTemporaire {
 public:
  explicit FichierTemporaire(std::string_view octets) {
    // mkstemp writes the chosen name over the six X in place, so the template has to be a writable
    // string.
    std::string modele = (std::filesystem::temp_directory_path() / "talvo-xls-XXXXXX").string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) return;
    // Set only once the file exists, so the destructor unlinks nothing when creation failed, yet
    // still removes a file whose writing stopped halfway.
    chemin = modele;
    size_t ecrit = 0;
    // write may take fewer bytes than it is offered, so the loop resumes at ecrit. An error leaves
    // ecrit short, and ok then stays false.
    while (ecrit < octets.size()) {
      const ssize_t n = ::write(fd, octets.data() + ecrit, octets.size() - ecrit);
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    ::close(fd);
    ok = ecrit == octets.size();
  }
  ~FichierTemporaire() {
    if (!chemin.empty()) ::unlink(chemin.c_str());
  }
  std::string chemin;
  bool ok = false;
};

// What the library reads, in-process.
Status LireAvecFreexl(const std::string& chemin, Classeur& c, const Limites& l) {
  Poignee p;
  const int r = freexl_open(chemin.c_str(), &p.h);
  if (r != FREEXL_OK || !p.h) return Echec("classeur .xls tronqué ou endommagé");
  unsigned int n = 0;
  // Asked before any sheet is read, so that a protected workbook gets its own reason rather than a
  // vague one about damage.
  if (freexl_get_info(p.h, FREEXL_BIFF_PASSWORD, &n) == FREEXL_OK && n == FREEXL_BIFF_OBFUSCATED)
    return Echec("classeur protégé par un mot de passe");
  if (freexl_get_info(p.h, FREEXL_BIFF_SHEET_COUNT, &n) != FREEXL_OK) return Echec("classeur .xls endommagé");
  if (n > static_cast<unsigned>(l.feuillesMax)) return Echec("trop de feuilles");
  uint64_t total = 0;
  std::vector<Feuille> feuilles;
  for (unsigned i = 0; i < n; ++i) {
    const char* nom = nullptr;
    if (freexl_get_worksheet_name(p.h, static_cast<unsigned short>(i), &nom) != FREEXL_OK ||
        freexl_select_active_worksheet(p.h, static_cast<unsigned short>(i)) != FREEXL_OK)
      return Echec("feuille illisible");
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    if (freexl_worksheet_dimensions(p.h, &lignes, &colonnes) != FREEXL_OK) return Echec("feuille illisible");
    if (lignes > static_cast<unsigned>(kLignesMax) || colonnes > kColonnesMax)
      return Echec("dimensions de feuille invalides");
    // The count comes from the sheet's declared dimensions, blanks included: 1000 rows by 20
    // columns add 20000. Widening to 64 bits before multiplying keeps the product from wrapping,
    // and the test comes before the loops do that much work.
    total += static_cast<uint64_t>(lignes) * colonnes;
    if (total > l.cellulesMax) return Echec("trop de cellules dans le classeur");
    Feuille f;
    f.nom = Utf8VersCp1252(nom ? nom : "");
    for (unsigned row = 0; row < lignes; ++row)
      for (unsigned short col = 0; col < colonnes; ++col) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(p.h, row, col, &v) != FREEXL_OK) return Echec("cellule illisible");
        std::string texte;
        // The types not listed, empty cells among them, leave texte empty; the position is still
        // handed to Poser.
        switch (v.type) {
          case FREEXL_CELL_INT:
            texte = std::to_string(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            texte = TexteNombre(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            texte = Utf8VersCp1252(v.value.text_value ? v.value.text_value : "");
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
            texte = DateIso(v.value.text_value);
            break;
          case FREEXL_CELL_TIME:
            texte = v.value.text_value ? v.value.text_value : "";
            break;
          default:
            break;
        }
        // freexl counts rows and columns from 0 while Poser is given positions from 1: row 0, col
        // 0 becomes 1, 1.
        f.Poser(static_cast<int>(row) + 1, col + 1, std::move(texte));
      }
    feuilles.push_back(std::move(f));
  }
  // The sheets gathered so far reach c only here, so a failure in a later sheet does not leave
  // half a workbook behind.
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

// The compound file's "Workbook" stream (any case), read whole; or, for an older BIFF, its "Book"
// stream found. A compound file the library refuses, or one without either stream, is refused:
// the older library reads such files beyond their bounds.
enum class Trouve { Classeur, Ancien };
// Drops one GObject reference at the end of the scope. It takes a void pointer so that the same
// guard serves the input, the compound file and its child stream; copying is barred because two
// guards would release the same reference twice.
class Objet {
 public:
  explicit Objet(void* o) : o_(o) {}
  ~Objet() {
    if (o_) g_object_unref(o_);
  }
  Objet(const Objet&) = delete;
  Objet& operator=(const Objet&) = delete;

 private:
  void* o_;
};

Status FluxClasseur(std::string_view octets, const Limites& l, std::string& flux, Trouve& trouve) {
  // the library's warnings on a damaged file say nothing the reason does not
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  gsf_init();
  GsfInput* entree = gsf_input_memory_new(reinterpret_cast<const guint8*>(octets.data()),
                                          static_cast<gsf_off_t>(octets.size()), FALSE);
  if (!entree) return Status::Ok();
  // Guards are destroyed in the reverse of their declaration: the child stream first, then the
  // compound file, then the input under it.
  Objet gardeEntree(entree);
  GError* erreur = nullptr;
  GsfInfile* ole = gsf_infile_msole_new(entree, &erreur);
  if (erreur) g_error_free(erreur);
  if (!ole) return Echec("classeur .xls tronqué ou endommagé");
  Objet gardeOle(ole);
  const int n = gsf_infile_num_children(ole);
  // Seeing "Book" does not stop the search. In a file that holds both streams, "Workbook" is taken
  // whichever comes first.
  bool ancien = false;
  for (int i = 0; i < n; ++i) {
    const char* nom = gsf_infile_name_by_index(ole, i);
    if (nom && ::strcasecmp(nom, "Book") == 0) ancien = true;
    if (!nom || ::strcasecmp(nom, "Workbook") != 0) continue;
    GsfInput* enfant = gsf_infile_child_by_index(ole, i);
    if (!enfant) return Echec("classeur .xls endommagé");
    Objet gardeEnfant(enfant);
    const gsf_off_t taille = gsf_input_size(enfant);
    if (taille < 0) return Echec("classeur .xls endommagé");
    // The size is tested before the buffer is allocated, so a huge declared length costs no
    // memory. The negative case is refused above because the cast to unsigned would turn it into a
    // very large number.
    if (static_cast<uint64_t>(taille) > l.zip.tailleTotaleMax)
      return Echec("contenu du classeur .xls trop volumineux");
    flux.resize(static_cast<size_t>(taille));
    if (taille > 0 && !gsf_input_read(enfant, flux.size(), reinterpret_cast<guint8*>(flux.data())))
      return Echec("classeur .xls tronqué ou endommagé");
    trouve = Trouve::Classeur;
    return Status::Ok();
  }
  if (!ancien) return Echec("classeur .xls tronqué ou endommagé");
  trouve = Trouve::Ancien;
  return Status::Ok();
}

// In the child: BIFF8 by our records, anything older by the library.
Status LireDansLeFils(std::string_view octets, Classeur& c, const Limites& l) {
  std::string flux;
  Trouve trouve = Trouve::Ancien;
  if (Status s = FluxClasseur(octets, l, flux, trouve); !s) return s;
  if (trouve == Trouve::Classeur) {
    VersionBiff version = VersionBiff::Biff8;
    // This status counts only if the stream proved to be BIFF8. For an older one it is dropped,
    // and control goes on to the library.
    Status s = LireFluxBiff8(flux, c, l, version);
    if (version == VersionBiff::Biff8) return s;
  }
  // The library gets the whole compound file, not the stream extracted above. The file is removed
  // when this function returns.
  FichierTemporaire tmp(octets);
  if (!tmp.ok) return Echec("fichier temporaire impossible");
  return LireAvecFreexl(tmp.chemin, c, l);
}

// ---- the child's answer: 'E' reason, or per sheet 'S' name then 'C' row col text and 'M' merged
// range (four corners), then 'F'
void Entier(std::string& o, uint32_t v) {
  // Four bytes, lowest first: 258 is written as 02 01 00 00. Lecteur::Entier reads them back in
  // the same order.
  for (int i = 0; i < 4; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Texte(std::string& o, const std::string& t) {
  // The length goes first, so a text may contain any byte, including the letters used as record
  // marks.
  Entier(o, static_cast<uint32_t>(t.size()));
  o += t;
}

// A failed status gives a lone 'E' record with no 'F' after it. Otherwise cells and merged ranges
// carry no sheet number: they belong to the last 'S' written. Any change to the order of fields
// here must be made in Deserialiser too.
std::string Serialiser(const Status& s, const Classeur& c) {
  std::string o;
  if (!s) {
    o += 'E';
    Texte(o, s.message);
    return o;
  }
  for (const Feuille& f : c.feuilles) {
    o += 'S';
    Texte(o, f.nom);
    f.PourChaqueCellule([&o](int r, int k, const std::string& t) {
      o += 'C';
      Entier(o, static_cast<uint32_t>(r));
      Entier(o, static_cast<uint32_t>(k));
      Texte(o, t);
    });
    for (const Plage& p : f.fusions) {
      o += 'M';
      for (int v : {p.ligne1, p.colonne1, p.ligne2, p.colonne2}) Entier(o, static_cast<uint32_t>(v));
    }
  }
  o += 'F';
  return o;
}

// A cursor over the received bytes. i_ never passes the end, so the subtraction s_.size() - i_
// cannot wrap, and each read tests what is left before it advances.
class Lecteur {
 public:
  explicit Lecteur(std::string_view s) : s_(s) {}
  bool Octet(char& c) {
    if (i_ >= s_.size()) return false;
    c = s_[i_++];
    return true;
  }
  bool Entier(uint32_t& v) {
    if (s_.size() - i_ < 4) return false;
    v = 0;
    // The cast to unsigned char matters where char is signed: a byte 0xFF would otherwise widen to
    // all ones and spoil the higher bytes.
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(s_[i_ + k])) << (8 * k);
    i_ += 4;
    return true;
  }
  bool Texte(std::string& t) {
    uint32_t n = 0;
    if (!Entier(n) || s_.size() - i_ < n) return false;
    t.assign(s_.substr(i_, n));
    i_ += n;
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// The answer is checked as strictly as a file would be, since the child may have stopped at any
// byte. c changes only once 'F' is reached; running out of bytes before it is a failure.
Status Deserialiser(std::string_view octets, Classeur& c) {
  Lecteur e(octets);
  std::vector<Feuille> feuilles;
  for (;;) {
    char k = 0;
    if (!e.Octet(k)) return Echec("lecture du classeur .xls interrompue");
    if (k == 'F') break;
    if (k == 'E') {
      std::string raison;
      if (!e.Texte(raison)) return Echec("lecture du classeur .xls interrompue");
      // Passed on without Echec, because the child already put the text through cp.
      return Status::Fail(raison);
    }
    if (k == 'S') {
      feuilles.emplace_back();
      if (!e.Texte(feuilles.back().nom)) return Echec("lecture du classeur .xls interrompue");
      continue;
    }
    if (k == 'M') {
      uint32_t v[4] = {};
      for (uint32_t& x : v)
        if (feuilles.empty() || !e.Entier(x)) return Echec("lecture du classeur .xls interrompue");
      // The corners come as row, column, row, column, so A1:F1 is 1, 1, 1, 6. Compared unsigned, a
      // negative number from the child appears huge and is refused before the casts to int.
      if (v[0] < 1 || v[1] < 1 || v[2] < v[0] || v[3] < v[1] || v[2] > static_cast<uint32_t>(kLignesMax) ||
          v[3] > static_cast<uint32_t>(kColonnesMax))
        return Echec("lecture du classeur .xls interrompue");
      feuilles.back().fusions.push_back(
          {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])});
      continue;
    }
    uint32_t r = 0, col = 0;
    std::string t;
    // The letter is tested first, so an unknown mark fails without consuming a number. A cell that
    // arrives before any 'S' has no sheet to go to and is refused as well.
    if (k != 'C' || feuilles.empty() || !e.Entier(r) || !e.Entier(col) || !e.Texte(t) || r < 1 ||
        r > static_cast<uint32_t>(kLignesMax) || col < 1 || col > static_cast<uint32_t>(kColonnesMax))
      return Echec("lecture du classeur .xls interrompue");
    feuilles.back().Poser(static_cast<int>(r), static_cast<int>(col), std::move(t));
  }
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

}  // namespace

Status LireOctetsXls(std::string_view octets, Classeur& c, const Limites& l) {
  c.feuilles.clear();
  if (FormatDesOctets(octets) != Format::Xls) return Echec("ce n'est pas un classeur .xls");
  if (octets.size() > l.zip.tailleTotaleMax) return Echec("fichier trop volumineux");
  int tube[2];
  if (::pipe(tube) != 0) return Echec("lecture du classeur .xls impossible");
  // The child sees octets through its copy of the parent's memory, so only the answer has to cross
  // the pipe.
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(tube[0]);
    ::close(tube[1]);
    return Echec("lecture du classeur .xls impossible");
  }
  if (pid == 0) {
    ::close(tube[0]);
#ifdef TALVO_ASAN
    __sanitizer_set_death_callback(nullptr);  // a failure here is the parent's to report
#endif
    // The inner block frees the cells before the answer is sent, leaving just the serialised text.
    // The child then leaves by _exit, which skips the exit handlers and unflushed stdio buffers
    // inherited from the parent.
    std::string o;
    {
      Classeur lu;
      const Status s = LireDansLeFils(octets, lu, l);
      o = Serialiser(s, lu);
    }
    size_t ecrit = 0;
    while (ecrit < o.size()) {
      const ssize_t n = ::write(tube[1], o.data() + ecrit, o.size() - ecrit);
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    ::_exit(ecrit == o.size() ? 0 : 1);
  }
  ::close(tube[1]);
  // The parent has just closed its own copy of the write end. Without that, read would never
  // report the end of the stream after the child is gone.
  std::string recu;
  bool trop = false, lent = false;
  char tampon[65536];
  // The pipe is emptied before waitpid is called. It holds a limited amount, so a child with a
  // long answer would block in write while the parent waited for it to finish.
  for (;;) {
    pollfd pf{tube[0], POLLIN, 0};
    // The two minutes bound each silence, not the whole reading: the wait starts afresh after
    // every chunk.
    const int pr = ::poll(&pf, 1, 120000);
    if (pr == 0) {
      lent = true;
      break;
    }
    if (pr < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
    if (n <= 0) break;
    recu.append(tampon, static_cast<size_t>(n));
    if (recu.size() > l.zip.tailleTotaleMax) {
      trop = true;
      break;
    }
  }
  ::close(tube[0]);
  // Killing comes before waiting, since a child that is stuck or still writing might not end by
  // itself. The wait below then collects it, so no zombie stays behind.
  if (lent || trop) ::kill(pid, SIGKILL);
  int etat = 0;
  while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  // Tested before the exit status: a child killed above did not exit normally and would otherwise
  // be reported as a damaged file.
  if (lent) return Echec("lecture du classeur .xls trop longue");
  if (trop) return Echec("contenu du classeur .xls trop volumineux");
  // A crash ends the child by a signal, and an answer cut short gives exit code 1. A workbook
  // refused with a reason exits with 0, and that reason comes out of Deserialiser.
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
    return Echec("classeur .xls endommagé (lecture interrompue)");
  return Deserialiser(recu, c);
}

}  // namespace talvo::excel
