/*
 * Turns the BIFF8 stream of an .xls workbook into sheets of displayed text. Flux cuts the stream
 * into records with their CONTINUE data joined on, and Curseur takes bounded reads from one
 * record. The globals are read first, because cells refer by index to the shared texts and formats
 * found there. Each sheet's offset is then visited in turn and LecteurFeuille fills its cells. One
 * counter runs through the sheets against the cell limit, and the caller's workbook gets its
 * sheets only when they have all been read.
 */
#include "platform/excel/lecteur_biff8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cp1252.h"
#include "platform/excel/formats_dates.h"

namespace talvo::excel {

namespace {

constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C, kFilepass = 0x002F, kDatemode = 0x0022,
                   kBoundsheet = 0x0085, kSst = 0x00FC, kFormat = 0x041E, kXf = 0x00E0, kNumber = 0x0203,
                   kRk = 0x027E, kMulrk = 0x00BD, kLabelsst = 0x00FD, kLabel = 0x0204, kRstring = 0x00D6,
                   kBoolerr = 0x0205, kFormula = 0x0006, kString = 0x0207, kMergecells = 0x00E5;
constexpr uint16_t kVersionBiff8 = 0x0600, kFeuilleDeCalcul = 0x0010;

// Takes UTF-8 literals only. A sheet name is already in code page 1252 and a second conversion
// would spoil its accents, so messages with a name convert the literal alone and append the name
// after it.
Status Echec(const std::string& utf8) { return Status::Fail(cp(utf8)); }

// One record and the CONTINUE records that carry on its data.
struct Enregistrement {
  uint16_t type = 0;
  std::string donnees;
  // Ascending by construction, which the binary search in Curseur::Caracteres depends on.
  std::vector<size_t> bornes;  // where each CONTINUE's data begins in donnees
};

class Flux {
 public:
  explicit Flux(std::string_view f) : f_(f) {}
  // Position p must not lie past the end: the "size minus p_" tests below would wrap round.
  // LireFluxBiff8 checks each sheet's offset before calling.
  void Aller(size_t p) { p_ = p; }
  size_t Position() const { return p_; }
  bool Fin() const { return p_ >= f_.size(); }
  // The next record; false when the stream ends inside a record header or its data.
  bool Suivant(Enregistrement& e) {
    uint16_t longueur = 0;
    if (!Entete(e.type, longueur)) return false;
    // The record is reused from call to call, so a Curseur made on it is no longer valid once the
    // next record is read.
    e.donnees.assign(f_.substr(p_, longueur));
    e.bornes.clear();
    p_ += longueur;
    for (;;) {
      // A stump of fewer than 4 bytes does not spoil the record just read. The next call refuses
      // it, if there is one.
      if (f_.size() - p_ < 4 || U16(p_) != kContinue) break;
      uint16_t type = 0;
      if (!Entete(type, longueur)) return false;
      e.bornes.push_back(e.donnees.size());
      e.donnees.append(f_.substr(p_, longueur));
      p_ += longueur;
    }
    return true;
  }

 private:
  // Has no bound check of its own: both users first make sure that 4 bytes remain.
  uint16_t U16(size_t p) const {
    return static_cast<uint16_t>(static_cast<unsigned char>(f_[p]) | static_cast<unsigned char>(f_[p + 1])
                                                                         << 8);
  }
  bool Entete(uint16_t& type, uint16_t& longueur) {
    if (f_.size() - p_ < 4) return false;
    type = U16(p_);
    longueur = U16(p_ + 2);
    p_ += 4;
    // On success p_ stands at the first data byte and the whole announced length is present, so
    // Suivant can cut it out without another test.
    return f_.size() - p_ >= longueur;
  }
  std::string_view f_;
  size_t p_ = 0;
};

// Reads a record's data; each read says false rather than going past its end.
class Curseur {
 public:
  // Keeps a view and a reference into the record, which must outlive the cursor and stay
  // unchanged.
  explicit Curseur(const Enregistrement& e) : d_(e.donnees), bornes_(e.bornes) {}
  // Cannot wrap, because p_ moves forward only after a check against this same value.
  size_t Reste() const { return d_.size() - p_; }
  bool Sauter(size_t n) {
    if (Reste() < n) return false;
    p_ += n;
    return true;
  }
  bool U8(uint8_t& v) {
    if (Reste() < 1) return false;
    v = Octet(p_++);
    return true;
  }
  bool U16(uint16_t& v) {
    if (Reste() < 2) return false;
    v = static_cast<uint16_t>(Octet(p_) | Octet(p_ + 1) << 8);
    p_ += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Reste() < 4) return false;
    v = 0;
    // Put together byte by byte, lowest first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Octet(p_ + static_cast<size_t>(i))) << (8 * i);
    p_ += 4;
    return true;
  }
  bool F64(double& v) {
    if (Reste() < 8) return false;
    uint64_t b = 0;
    for (int i = 0; i < 8; ++i) b |= static_cast<uint64_t>(Octet(p_ + static_cast<size_t>(i))) << (8 * i);
    std::memcpy(&v, &b, sizeof v);
    p_ += 8;
    return true;
  }
  // cch characters of 8 bits (the low byte of each) or 16 bits, in code page 1252; where a
  // CONTINUE cuts the characters, its first byte gives their width again.
  bool Caracteres(size_t cch, bool larges, std::string& texte) {
    std::u16string u;
    // The count comes from the file, so the bytes left cap the reservation; a character takes at
    // least one.
    u.reserve(std::min(cch, Reste()));
    for (size_t i = 0; i < cch; ++i) {
      // Tested before each character. With 5 characters cut after the third, p_ meets the border
      // at the fourth: one options byte is used up, and the last two may be 16 bits wide though
      // the first three had 8.
      if (std::binary_search(bornes_.begin(), bornes_.end(), p_)) {
        uint8_t options = 0;
        if (!U8(options)) return false;
        larges = (options & 0x01) != 0;
      }
      if (larges) {
        uint16_t c = 0;
        if (!U16(c)) return false;
        u += static_cast<char16_t>(c);
      } else {
        uint8_t c = 0;
        if (!U8(c)) return false;
        u += static_cast<char16_t>(c);
      }
    }
    texte = VersCp1252(u);
    return true;
  }
  // An XLUnicodeString: 16-bit count, options, characters.
  bool Chaine(std::string& texte) {
    uint16_t cch = 0;
    uint8_t options = 0;
    return U16(cch) && U8(options) && Caracteres(cch, (options & 0x01) != 0, texte);
  }
  // An XLUnicodeRichExtendedString (the shared texts): its runs and phonetic block skipped.
  bool ChaineRiche(std::string& texte) {
    uint16_t cch = 0, runs = 0;
    uint8_t options = 0;
    uint32_t etendue = 0;
    if (!U16(cch) || !U8(options)) return false;
    // Each count is present only when its flag is set, the runs before the phonetic size. Both
    // blocks lie after the characters and must be skipped exactly, or the next shared text would
    // start in the wrong place.
    if ((options & 0x08) && !U16(runs)) return false;
    if ((options & 0x04) && !U32(etendue)) return false;
    return Caracteres(cch, (options & 0x01) != 0, texte) && Sauter(4u * runs) && Sauter(etendue);
  }

 private:
  unsigned Octet(size_t p) const { return static_cast<unsigned char>(d_[p]); }
  static std::string VersCp1252(const std::u16string& u) {
    std::string utf8;
    utf8.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
      uint32_t c = u[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Joining the pair makes it one
        // character, and so one "?" in the code page instead of several.
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(u[i + 1]) - 0xDC00);
        ++i;
      } else if (c >= 0xD800 && c < 0xE000) {
        // A lone surrogate would encode to three malformed bytes and come back as three "?".
        c = '?';
      }
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return Utf8VersCp1252(utf8);
  }

  std::string_view d_;
  const std::vector<size_t>& bornes_;
  size_t p_ = 0;
};

// An RK number: 30 bits of an integer or of a double's high part, maybe hundredths.
double ValeurRk(uint32_t rk) {
  double v = 0;
  if (rk & 0x02) {
    // Bit 1 marks an integer, bit 0 hundredths. 1003 is 250 * 4 + 3, so it reads 250 / 100 = 2.5.
    // The shift is done on the signed value to keep negative numbers negative.
    v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    // The 30 bits are the top of a double whose lower 34 bits are zero.
    const uint64_t b = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &b, sizeof v);
  }
  return (rk & 0x01) ? v / 100 : v;
}

std::string TexteErreur(uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    case 0x2A:
      return "#N/A";
    default:
      return "#N/A";
  }
}

// Filled by LireGlobaux and constant while the sheets are read. Cell records index textes and
// dates directly, so an entry skipped or moved while filling them would shift the ones after it.
struct Globaux {
  std::vector<std::string> textes;  // the shared texts
  std::vector<bool> dates;          // per XF: its number format shows a date
  bool base1904 = false;
  struct Onglet {
    std::string nom;
    uint32_t position = 0;
  };
  std::vector<Onglet> onglets;  // the worksheets, in workbook order
};

// Reads one sheet into f_. The cell counter is a reference shared with the other sheets' readers,
// which makes the limit hold for the whole workbook.
class LecteurFeuille {
 public:
  LecteurFeuille(const Globaux& g, const Limites& l, uint64_t& cellules, Feuille& f)
      : g_(g), l_(l), cellules_(cellules), f_(f) {}

  Status Lire(Flux& flux) {
    Enregistrement e;
    // Starts at 1 because Debut has already consumed the sheet's own BOF. A chart raises it to 2,
    // its records are passed over, and its EOF brings it back to 1.
    int profondeur = 1;  // charts inside the sheet come as their own BOF .. EOF
    while (!flux.Fin()) {
      if (!flux.Suivant(e)) return Endommagee();
      if (e.type == kBof) {
        ++profondeur;
        continue;
      }
      if (e.type == kEof) {
        if (--profondeur == 0) break;
        continue;
      }
      if (profondeur > 1) continue;
      if (Status s = Cellule(e); !s) return s;
    }
    return Status::Ok();
  }

 private:
  Status Endommagee() const { return Status::Fail(cp("classeur .xls endommagé dans la feuille ") + f_.nom); }
  Status Poser(uint16_t ligne, uint16_t colonne, std::string texte) {
    // Another cell ends the wait for a formula's text, so a STRING record arriving later cannot
    // overwrite the wrong cell.
    enAttente_ = false;
    // Empty and repeated cells count too: the limit bounds the work done, not just what is stored.
    if (++cellules_ > l_.cellulesMax) return Echec("trop de cellules dans le classeur");
    // The file counts rows and columns from 0, the sheet from 1.
    f_.Poser(ligne + 1, colonne + 1, std::move(texte));
    return Status::Ok();
  }
  // A number shown as its cell's format shows it: a date, or General.
  std::string Nombre(double v, uint16_t xf) const {
    std::string t;
    // An XF number past the table is read as General rather than as damage.
    if (xf < g_.dates.size() && g_.dates[xf]) t = TexteDateSerie(v, g_.base1904);
    return t.empty() ? TexteNombre(v) : t;
  }

  Status Cellule(const Enregistrement& e) {
    Curseur k(e);
    uint16_t ligne = 0, colonne = 0, xf = 0;
    switch (e.type) {
      case kNumber: {
        double v = 0;
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf) || !k.F64(v)) return Endommagee();
        return Poser(ligne, colonne, Nombre(v, xf));
      }
      case kRk: {
        uint32_t rk = 0;
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf) || !k.U32(rk)) return Endommagee();
        return Poser(ligne, colonne, Nombre(ValeurRk(rk), xf));
      }
      case kMulrk: {
        // row, first column, then (XF, RK) pairs, then the last column
        if (!k.U16(ligne) || !k.U16(colonne) || k.Reste() < 2 || (k.Reste() - 2) % 6 != 0)
          return Endommagee();
        // The number of cells comes from the length, not from the last column stored at the end:
        // 14 bytes left give (14 - 2) / 6 = 2 cells.
        const size_t n = (k.Reste() - 2) / 6;
        for (size_t i = 0; i < n; ++i) {
          uint32_t rk = 0;
          if (!k.U16(xf) || !k.U32(rk)) return Endommagee();
          // Tested before the cast to 16 bits, which could wrap. Feuille::Poser would drop such a
          // cell without a word.
          if (colonne + i >= static_cast<size_t>(kColonnesMax)) return Endommagee();
          if (Status s = Poser(ligne, static_cast<uint16_t>(colonne + i), Nombre(ValeurRk(rk), xf)); !s)
            return s;
        }
        return Status::Ok();
      }
      case kLabelsst: {
        uint32_t i = 0;
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf) || !k.U32(i)) return Endommagee();
        // The index comes from the file. It may also exceed a table of texts that ended early,
        // which LireGlobaux accepts.
        if (i >= g_.textes.size())
          return Status::Fail(cp("classeur .xls endommagé : texte partagé absent dans la feuille ") + f_.nom);
        return Poser(ligne, colonne, g_.textes[i]);
      }
      case kLabel:
      case kRstring: {
        std::string t;
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf) || !k.Chaine(t)) return Endommagee();
        return Poser(ligne, colonne, std::move(t));
      }
      case kBoolerr: {
        uint8_t valeur = 0, erreur = 0;
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf) || !k.U8(valeur) || !k.U8(erreur))
          return Endommagee();
        // The second byte says how to take the first: as an error code when set, otherwise as a
        // boolean.
        return Poser(ligne, colonne, erreur ? TexteErreur(valeur) : valeur ? "VRAI" : "FAUX");
      }
      case kFormula: {
        // the last computed value: a double, or (high bytes FFFF) a kind and its byte
        uint8_t v[8];
        if (!k.U16(ligne) || !k.U16(colonne) || !k.U16(xf)) return Endommagee();
        for (uint8_t& o : v)
          if (!k.U8(o)) return Endommagee();
        // With both top bytes at FF the eight bytes would be a NaN, so no ordinary result is
        // mistaken for one of the other kinds.
        if (v[6] != 0xFF || v[7] != 0xFF) {
          double x = 0;
          std::memcpy(&x, v, sizeof x);  // the record is little-endian, as is this machine
          return Poser(ligne, colonne, Nombre(x, xf));
        }
        switch (v[0]) {
          case 0: {  // a text: in the STRING record that follows
            // Poser comes first because it clears enAttente_. It also counts the cell here, before
            // its text is known.
            if (Status s = Poser(ligne, colonne, {}); !s) return s;
            enAttente_ = true;
            ligneAttente_ = ligne;
            colonneAttente_ = colonne;
            return Status::Ok();
          }
          case 1:
            return Poser(ligne, colonne, v[2] ? "VRAI" : "FAUX");
          case 2:
            return Poser(ligne, colonne, TexteErreur(v[2]));
          default:  // an empty text
            return Poser(ligne, colonne, {});
        }
      }
      case kString: {
        // Without a formula waiting, a STRING record belongs to no cell and is ignored.
        if (!enAttente_) return Status::Ok();
        std::string t;
        if (!k.Chaine(t)) return Endommagee();
        enAttente_ = false;
        // Goes straight to the sheet, since the formula record has already counted this cell.
        f_.Poser(ligneAttente_ + 1, colonneAttente_ + 1, std::move(t));
        return Status::Ok();
      }
      case kMergecells: {
        uint16_t n = 0;
        // This length test covers the n ranges of 8 bytes, so the reads in the loop cannot fail
        // and their result is dropped.
        if (!k.U16(n) || k.Reste() < 8u * n) return Endommagee();
        for (uint16_t i = 0; i < n; ++i) {
          uint16_t l1 = 0, l2 = 0, c1 = 0, c2 = 0;
          (void)(k.U16(l1) && k.U16(l2) && k.U16(c1) && k.U16(c2));
          // The file gives both rows, then both columns. Rows need no upper test: 16 bits reach
          // 65536 at most, well inside the sheet.
          if (l2 < l1 || c2 < c1 || c2 >= kColonnesMax)
            return Status::Fail(cp("plage fusionnée invalide dans la feuille ") + f_.nom);
          // Merged ranges draw on the same limit as cells, so a long list of them is bounded too.
          if (++cellules_ > l_.cellulesMax) return Echec("trop de cellules dans le classeur");
          f_.fusions.push_back({l1 + 1, c1 + 1, l2 + 1, c2 + 1});
        }
        return Status::Ok();
      }
      default:
        return Status::Ok();
    }
  }

  const Globaux& g_;
  const Limites& l_;
  uint64_t& cellules_;
  Feuille& f_;
  bool enAttente_ = false;  // a text formula whose STRING record is awaited
  uint16_t ligneAttente_ = 0, colonneAttente_ = 0;
};

Status LireGlobaux(Flux& flux, const Limites& l, Globaux& g) {
  const Status endommage = Echec("classeur .xls endommagé");
  std::vector<uint16_t> formatsXf;
  std::unordered_map<uint16_t, bool> formats;  // the workbook's own number formats
  Enregistrement e;
  while (!flux.Fin()) {
    if (!flux.Suivant(e)) return endommage;
    Curseur k(e);
    if (e.type == kEof) break;
    switch (e.type) {
      // The records after this one are encrypted, so reading stops here with a message of its own.
      case kFilepass:
        return Echec("classeur protégé par un mot de passe");
      case kDatemode: {
        uint16_t v = 0;
        if (!k.U16(v)) return endommage;
        g.base1904 = v == 1;
        break;
      }
      case kBoundsheet: {
        Globaux::Onglet o;
        uint8_t etat = 0, genre = 0, cch = 0, options = 0;
        if (!k.U32(o.position) || !k.U8(etat) || !k.U8(genre) || !k.U8(cch) || !k.U8(options) ||
            !k.Caracteres(cch, (options & 0x01) != 0, o.nom))
          return endommage;
        // Sheets left out here are not numbered either: Classeur::Numero counts worksheets only.
        if (genre != 0) break;  // chart and macro sheets hold no cells
        if (g.onglets.size() >= static_cast<size_t>(l.feuillesMax)) return Echec("trop de feuilles");
        g.onglets.push_back(std::move(o));
        break;
      }
      case kFormat: {
        uint16_t id = 0;
        std::string code;
        if (!k.U16(id) || !k.Chaine(code)) return endommage;
        formats[id] = FormatDate(code);
        break;
      }
      case kXf: {
        uint16_t police = 0, format = 0;
        if (!k.U16(police) || !k.U16(format)) return endommage;
        // Cells name their XF with 16 bits, so none could refer to an entry beyond this.
        if (formatsXf.size() >= 65536) return Echec("trop de styles");
        formatsXf.push_back(format);
        break;
      }
      case kSst: {
        uint32_t total = 0, uniques = 0;
        if (!k.U32(total) || !k.U32(uniques)) return endommage;
        if (uniques > l.cellulesMax) return Echec("trop de chaînes partagées");
        g.textes.clear();
        // The count is only what the file claims. The bytes left cap the reservation, as a text
        // takes more than one.
        g.textes.reserve(std::min<size_t>(uniques, k.Reste()));
        // Data running out between two texts ends the table quietly; a cell naming a missing text
        // is refused when it is read.
        for (uint32_t i = 0; i < uniques && k.Reste() > 0; ++i) {
          std::string t;
          if (!k.ChaineRiche(t)) return Echec("classeur .xls endommagé : table des textes illisible");
          g.textes.push_back(std::move(t));
        }
        break;
      }
      default:
        break;
    }
  }
  // Done after the loop, so the order of FORMAT and XF records does not matter. The workbook's own
  // format wins over the built-in meaning of the same number.
  g.dates.reserve(formatsXf.size());
  for (uint16_t id : formatsXf) {
    const auto it = formats.find(id);
    g.dates.push_back(it != formats.end() ? it->second : IdentifiantDate(id));
  }
  return Status::Ok();
}

// A BOF record's version and substream kind.
bool Debut(Flux& flux, uint16_t& version, uint16_t& genre) {
  Enregistrement e;
  if (!flux.Suivant(e) || e.type != kBof) return false;
  Curseur k(e);
  return k.U16(version) && k.U16(genre);
}

}  // namespace

Status LireFluxBiff8(std::string_view octets, Classeur& c, const Limites& l, VersionBiff& version) {
  c.feuilles.clear();
  version = VersionBiff::Biff8;
  Flux flux(octets);
  uint16_t v = 0, genre = 0;
  if (!Debut(flux, v, genre)) return Echec("classeur .xls endommagé");
  // Returns Ok with no sheets, so the caller must look at version before taking the workbook for
  // an empty one.
  if (v != kVersionBiff8) {
    version = VersionBiff::Autre;
    return Status::Ok();
  }
  Globaux g;
  if (Status s = LireGlobaux(flux, l, g); !s) return s;
  const size_t finGlobaux = flux.Position();
  uint64_t cellules = 0;
  // the sheets of a sound stream lie apart: records read twice mean a damaged one, and bound the work
  size_t lus = 0;
  std::vector<Feuille> feuilles;
  feuilles.reserve(g.onglets.size());
  for (const Globaux::Onglet& o : g.onglets) {
    Feuille f;
    f.nom = o.nom;
    if (o.position >= octets.size()) return Status::Fail(cp("feuille illisible : ") + o.nom);
    flux.Aller(o.position);
    if (!Debut(flux, v, genre)) return Status::Fail(cp("feuille illisible : ") + o.nom);
    // A substream of another kind still yields a sheet, empty, so the ones after it keep their
    // rank.
    if (genre == kFeuilleDeCalcul) {
      LecteurFeuille lecteur(g, l, cellules, f);
      if (Status s = lecteur.Lire(flux); !s) return s;
    }
    lus += flux.Position() - o.position;
    // Sheets that lie apart cannot add up to more than what follows the globals. In a stream of
    // 100 bytes with 40 of globals, two entries pointing at the same 50 bytes make 100, more than
    // 60, and are refused.
    if (lus > octets.size() - finGlobaux) return Echec("classeur .xls endommagé : feuilles entremêlées");
    feuilles.push_back(std::move(f));
  }
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

}  // namespace talvo::excel
