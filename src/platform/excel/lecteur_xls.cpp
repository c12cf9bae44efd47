// The .xls reader: the BIFF workbook read by libfreexl, which opens files only, so bytes pass
// through a private temporary file. The library does not survive every damaged file, so it reads
// in a child process that hands the cells back through a pipe: a crash there becomes a reason.
// Cells are given as the .xlsx reader gives them.
#include <freexl.h>
#include <poll.h>
#include <signal.h>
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

namespace talvo::excel {

namespace {

Status Echec(const std::string& utf8) { return Status::Fail(cp(utf8)); }

// "2024-03-05" or "2024-03-05 10:00:00" -> "05/03/2024".
std::string DateIso(const char* t) {
  const std::string s = t ? t : "";
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return s;
  return s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4);
}

class Poignee {
 public:
  ~Poignee() {
    if (h) freexl_close(h);
  }
  const void* h = nullptr;
};

class FichierTemporaire {
 public:
  explicit FichierTemporaire(std::string_view octets) {
    std::string modele = (std::filesystem::temp_directory_path() / "talvo-xls-XXXXXX").string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) return;
    chemin = modele;
    size_t ecrit = 0;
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
    total += static_cast<uint64_t>(lignes) * colonnes;
    if (total > l.cellulesMax) return Echec("trop de cellules dans le classeur");
    Feuille f;
    f.nom = Utf8VersCp1252(nom ? nom : "");
    for (unsigned row = 0; row < lignes; ++row)
      for (unsigned short col = 0; col < colonnes; ++col) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(p.h, row, col, &v) != FREEXL_OK) return Echec("cellule illisible");
        std::string texte;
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
        f.Poser(static_cast<int>(row) + 1, col + 1, std::move(texte));
      }
    feuilles.push_back(std::move(f));
  }
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

// ---- the child's answer: 'E' reason, or per sheet 'S' name then 'C' row col text, then 'F'
void Entier(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Texte(std::string& o, const std::string& t) {
  Entier(o, static_cast<uint32_t>(t.size()));
  o += t;
}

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
    for (int r = 1; r <= f.DerniereLigne(); ++r)
      for (int k = 1; k <= f.DerniereColonne(); ++k) {
        const std::string& t = f.Cellule(r, k);
        if (t.empty()) continue;
        o += 'C';
        Entier(o, static_cast<uint32_t>(r));
        Entier(o, static_cast<uint32_t>(k));
        Texte(o, t);
      }
  }
  o += 'F';
  return o;
}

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
      return Status::Fail(raison);
    }
    if (k == 'S') {
      feuilles.emplace_back();
      if (!e.Texte(feuilles.back().nom)) return Echec("lecture du classeur .xls interrompue");
      continue;
    }
    uint32_t r = 0, col = 0;
    std::string t;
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
  FichierTemporaire tmp(octets);
  if (!tmp.ok) return Echec("fichier temporaire impossible");
  int tube[2];
  if (::pipe(tube) != 0) return Echec("lecture du classeur .xls impossible");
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
    Classeur lu;
    const std::string o = Serialiser(LireAvecFreexl(tmp.chemin, lu, l), lu);
    size_t ecrit = 0;
    while (ecrit < o.size()) {
      const ssize_t n = ::write(tube[1], o.data() + ecrit, o.size() - ecrit);
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    ::_exit(ecrit == o.size() ? 0 : 1);
  }
  ::close(tube[1]);
  std::string recu;
  bool trop = false, lent = false;
  char tampon[65536];
  for (;;) {
    pollfd pf{tube[0], POLLIN, 0};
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
  if (lent || trop) ::kill(pid, SIGKILL);
  int etat = 0;
  while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  if (lent) return Echec("lecture du classeur .xls trop longue");
  if (trop) return Echec("contenu du classeur .xls trop volumineux");
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
    return Echec("classeur .xls endommagé (lecture interrompue)");
  return Deserialiser(recu, c);
}

}  // namespace talvo::excel
