// The .xlsx reader: package relations, workbook, shared strings, styles (which cells are dates)
// and worksheets, each part checked before it is used.
#include <charconv>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/excel/formats_dates.h"
#include "platform/excel/parties_xlsx.h"

namespace talvo::excel {

namespace {

using talvo::Status;

Status Echec(const std::string& utf8) { return Status::Fail(cp(utf8)); }

// Relation types are matched by their ending because the transitional and strict forms of the
// format use different address prefixes. The size test comes first so that the subtraction cannot
// wrap.
bool FinitPar(std::string_view s, std::string_view f) {
  return s.size() >= f.size() && s.substr(s.size() - f.size()) == f;
}

// The folder of a part ("xl/workbook.xml" -> "xl/").
std::string Dossier(const std::string& part) {
  const size_t p = part.rfind('/');
  return p == std::string::npos ? std::string() : part.substr(0, p + 1);
}

// A relation's target resolved inside the package; nothing when it leaves it.
std::optional<std::string> Resoudre(const std::string& source, std::string_view cible) {
  // A leading slash counts from the package root, anything else from the folder of the source.
  // From "xl/workbook.xml", the target "../docProps/app.xml" becomes "xl/../docProps/app.xml" and
  // ends as "docProps/app.xml".
  std::string chemin = !cible.empty() && cible.front() == '/' ? std::string(cible.substr(1))
                                                              : Dossier(source) + std::string(cible);
  std::vector<std::string> morceaux;
  size_t debut = 0;
  while (debut <= chemin.size()) {
    size_t fin = chemin.find('/', debut);
    if (fin == std::string::npos) fin = chemin.size();
    const std::string m = chemin.substr(debut, fin - debut);
    if (m == "..") {
      // A ".." with no folder left to remove would climb above the root, so the target is refused
      // rather than clamped.
      if (morceaux.empty()) return std::nullopt;
      morceaux.pop_back();
    } else if (!m.empty() && m != ".") {
      morceaux.push_back(m);
    }
    debut = fin + 1;
  }
  std::string r;
  for (size_t i = 0; i < morceaux.size(); ++i) r += (i ? "/" : "") + morceaux[i];
  // The path can come out empty, as with the target ".." from "xl/workbook.xml", and that names no
  // part.
  if (r.empty() || !zip::NomEntreeSur(r)) return std::nullopt;
  return r;
}

// The local name of an element or attribute ("r:id" -> "id").
std::string_view Local(const char* nom) {
  const char* deux = std::strrchr(nom, ':');
  return deux ? std::string_view(deux + 1) : std::string_view(nom);
}

// The first child element with this local name, whatever its prefix. When there is none, the empty
// node returned has no children and an empty value, so callers may loop over it or read it without
// a test.
pugi::xml_node Enfant(pugi::xml_node n, std::string_view nom) {
  for (pugi::xml_node c : n.children())
    if (c.type() == pugi::node_element && Local(c.name()) == nom) return c;
  return {};
}

// "_x000D_" and the like: characters the format escapes in texts.
std::string Desechapper(std::string_view s) {
  if (s.find("_x") == std::string_view::npos) return std::string(s);
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape takes seven characters, from the first underscore to the second, and i + 6 is the
    // last of them. Anything shorter or of another shape is copied as it stands.
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      unsigned v = 0;
      const auto res = std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
      // All four digits must have been used: "_x00G0_" stops at the G and stays literal text.
      if (res.ec == std::errc() && res.ptr == s.data() + i + 6) {
        // The value is written as UTF-8, since callers convert the result to cp1252 afterwards.
        // 00E9 falls in the second case and gives the bytes C3 A9; four hex digits never need more
        // than three bytes.
        if (v < 0x80) {
          r += static_cast<char>(v);
        } else if (v < 0x800) {
          r += static_cast<char>(0xC0 | (v >> 6));
          r += static_cast<char>(0x80 | (v & 0x3F));
        } else {
          r += static_cast<char>(0xE0 | (v >> 12));
          r += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
          r += static_cast<char>(0x80 | (v & 0x3F));
        }
        // Skips six characters; the loop's own increment passes the seventh.
        i += 6;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// The text of a string item: its <t>, or its rich runs joined (phonetic runs left out).
std::string TexteItem(pugi::xml_node si) {
  std::string r;
  for (pugi::xml_node c : si.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view n = Local(c.name());
    if (n == "t") {
      r += c.child_value();
    } else if (n == "r") {
      if (pugi::xml_node t = Enfant(c, "t")) r += t.child_value();
    }
  }
  // The runs are joined first and unescaped as one text; the conversion to cp1252 comes last
  // because Desechapper yields UTF-8.
  return Utf8VersCp1252(Desechapper(r));
}

// The document is parsed in place, so its names and values point into octets. The caller must keep
// octets alive and unchanged while doc is in use; declaring octets before doc, as the callers here
// do, destroys them in the right order.
Status ChargerXml(const SourceParties& a, const std::string& part, std::string& octets,
                  pugi::xml_document& doc) {
  if (Status s = a.lire(part, octets); !s) return s;
  const pugi::xml_parse_result r =
      doc.load_buffer_inplace(octets.data(), octets.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) return Echec("XML illisible dans " + part);
  return Status::Ok();
}

// A relation inside the package. cible is already resolved to a part name from the root, without a
// leading slash, and can be passed to contient and lire as is.
struct Relation {
  std::string id, type, cible;
};

// The relations of a part; a relation leaving the package refuses the workbook.
Status Relations(const SourceParties& a, const std::string& part, std::vector<Relation>& rels) {
  rels.clear();
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty part, which stands for the
  // package itself, gives "_rels/.rels".
  const std::string nom = Dossier(part) + "_rels/" + part.substr(Dossier(part).size()) + ".rels";
  // A part need not have relations: a missing file leaves an empty list and is no failure.
  if (!a.contient(nom)) return Status::Ok();
  std::string octets;
  pugi::xml_document doc;
  if (Status s = ChargerXml(a, nom, octets, doc); !s) return s;
  for (pugi::xml_node r : doc.document_element().children()) {
    if (r.type() != pugi::node_element || Local(r.name()) != "Relationship") continue;
    const std::string mode = r.attribute("TargetMode").value();
    const std::string cible = r.attribute("Target").value();
    if (mode == "External") {
      // links and pictures may point outside; what the reader opens may not
      const std::string type = r.attribute("Type").value();
      if (FinitPar(type, "/worksheet") || FinitPar(type, "/officeDocument") ||
          FinitPar(type, "/sharedStrings") || FinitPar(type, "/styles"))
        return Echec("relation hors du paquet : " + cible);
      continue;
    }
    // Unlike the external case, this applies whatever the type: an internal target that climbs out
    // of the package stops the reading even if the relation would not have been used.
    const auto res = Resoudre(part, cible);
    if (!res) return Echec("relation hors du paquet : " + cible);
    rels.push_back({r.attribute("Id").value(), r.attribute("Type").value(), *res});
  }
  return Status::Ok();
}

// Per cell style index: the cell shows a date.
Status Styles(const SourceParties& a, const std::string& part, std::vector<bool>& dates) {
  // The position in dates is the style number that a cell's "s" attribute gives. One entry
  // therefore has to be added for each xf, dates or not, or the later numbers would shift.
  dates.clear();
  std::string octets;
  pugi::xml_document doc;
  if (Status s = ChargerXml(a, part, octets, doc); !s) return s;
  const pugi::xml_node racine = doc.document_element();
  std::vector<std::pair<int, bool>> perso;
  if (pugi::xml_node nf = Enfant(racine, "numFmts"))
    for (pugi::xml_node f : nf.children())
      if (f.type() == pugi::node_element && Local(f.name()) == "numFmt")
        perso.emplace_back(f.attribute("numFmtId").as_int(-1), FormatDate(f.attribute("formatCode").value()));
  if (pugi::xml_node xfs = Enfant(racine, "cellXfs"))
    for (pugi::xml_node xf : xfs.children()) {
      if (xf.type() != pugi::node_element || Local(xf.name()) != "xf") continue;
      const int id = xf.attribute("numFmtId").as_int(0);
      // The built-in meaning of the number is the starting point, and a format declared in the
      // file under the same number replaces it. If the file declares a number twice, the last one
      // decides.
      bool date = IdentifiantDate(id);
      for (const auto& [pid, pdate] : perso)
        if (pid == id) date = pdate;
      dates.push_back(date);
      if (dates.size() > 1'000'000) return Echec("trop de styles");
    }
  return Status::Ok();
}

Status ChainesPartagees(const SourceParties& a, const std::string& part, std::vector<std::string>& sst,
                        uint64_t max) {
  sst.clear();
  std::string octets;
  pugi::xml_document doc;
  if (Status s = ChargerXml(a, part, octets, doc); !s) return s;
  for (pugi::xml_node si : doc.document_element().children()) {
    if (si.type() != pugi::node_element || Local(si.name()) != "si") continue;
    // Tested before adding, so the table never grows beyond max. An empty item still takes its
    // place, because cells refer to texts by position.
    if (sst.size() >= max) return Echec("trop de chaînes partagées");
    sst.push_back(TexteItem(si));
  }
  return Status::Ok();
}

// from_chars ignores the locale, so the decimal sign is always a point, but it accepts neither
// leading spaces nor a plus, hence the trimming. The whole text must be used: "12,5" stops at the
// comma and is refused.
bool LireDouble(std::string_view s, double& v) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "2024-03-05..." (an ISO date cell) -> "05/03/2024".
std::string DateIso(std::string_view s) {
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::string(s);
  return std::string(s.substr(8, 2)) + "/" + std::string(s.substr(5, 2)) + "/" + std::string(s.substr(0, 4));
}

// What the sheets of one workbook share. The tables and the counter are references, so the objects
// behind them must outlive it; because cellules is carried from sheet to sheet, the limit holds
// for the workbook, not for each sheet.
struct Contexte {
  const std::vector<std::string>& sst;
  const std::vector<bool>& dates;
  bool base1904 = false;
  uint64_t& cellules;
  uint64_t cellulesMax;
};

Status LireFeuille(const SourceParties& a, const std::string& part, Contexte& cx, Feuille& f) {
  std::string octets;
  pugi::xml_document doc;
  if (Status s = ChargerXml(a, part, octets, doc); !s) return s;
  const pugi::xml_node donnees = Enfant(doc.document_element(), "sheetData");
  int ligne = 0;
  for (pugi::xml_node row : donnees.children()) {
    if (row.type() != pugi::node_element || Local(row.name()) != "row") continue;
    if (pugi::xml_attribute r = row.attribute("r")) {
      const long long n = r.as_llong(0);
      // Checked as a 64-bit number before the narrowing to int, so an oversized row number is
      // refused rather than cut.
      if (n < 1 || n > kLignesMax) return Echec("numéro de ligne invalide dans " + part);
      ligne = static_cast<int>(n);
    } else {
      // A row without a number follows the previous one: after row 5 comes 6.
      if (++ligne > kLignesMax) return Echec("trop de lignes dans " + part);
    }
    int colonne = 0;
    for (pugi::xml_node c : row.children()) {
      if (c.type() != pugi::node_element || Local(c.name()) != "c") continue;
      // A reference gives the position outright. A cell without one takes the next column, so the
      // cell after C7 lands in column 4.
      if (pugi::xml_attribute r = c.attribute("r")) {
        int l = 0, k = 0;
        if (!ReferenceCellule(r.value(), l, k))
          return Echec(std::string("référence de cellule invalide : ") + r.value());
        ligne = l;
        colonne = k;
      } else if (++colonne > kColonnesMax) {
        return Echec("trop de colonnes dans " + part);
      }
      // Counted before its content is looked at, so cells that carry only a style use up the limit
      // too.
      if (++cx.cellules > cx.cellulesMax) return Echec("trop de cellules dans le classeur");
      const std::string t = c.attribute("t").value();
      const pugi::xml_node v = Enfant(c, "v");
      const char* brut = v ? v.child_value() : "";
      std::string texte;
      if (t == "s") {
        double idx = -1;
        // The index is parsed as a number and must be whole and within the table: with 10 texts, 9
        // is accepted, while 10 and 3.5 are refused.
        if (!LireDouble(brut, idx) || idx < 0 || idx >= static_cast<double>(cx.sst.size()) ||
            idx != static_cast<long long>(idx))
          return Echec("index de chaîne partagée invalide dans " + part);
        texte = cx.sst[static_cast<size_t>(idx)];
      } else if (t == "inlineStr") {
        if (pugi::xml_node is = Enfant(c, "is")) texte = TexteItem(is);
      } else if (t == "str" || t == "e") {
        texte = Utf8VersCp1252(Desechapper(brut));
      } else if (t == "b") {
        // The French words a spreadsheet displays; a value other than 1 or 0 gives an empty text.
        texte = std::string_view(brut) == "1" ? "VRAI" : std::string_view(brut) == "0" ? "FAUX" : "";
      } else if (t == "d") {
        texte = DateIso(brut);
      } else if (*brut) {
        double x = 0;
        if (!LireDouble(brut, x)) return Echec("nombre illisible dans " + part);
        bool date = false;
        if (pugi::xml_attribute s = c.attribute("s")) {
          const long long is = s.as_llong(-1);
          // Style 0 is accepted even when no styles were loaded, and the cell is then a plain
          // number. Any other index must exist in the table.
          if (is < 0 || (static_cast<size_t>(is) >= cx.dates.size() && is != 0))
            return Echec("index de style invalide dans " + part);
          date = static_cast<size_t>(is) < cx.dates.size() && cx.dates[static_cast<size_t>(is)];
        }
        texte = date ? TexteDateSerie(x, cx.base1904) : std::string();
        // An empty date text, like a cell that is no date, falls back to the plain number, so the
        // value is not lost.
        if (texte.empty()) texte = TexteNombre(x);
      }
      f.Poser(ligne, colonne, std::move(texte));
    }
  }
  // merged ranges "A1:F1", each checked; a single cell is no range
  for (pugi::xml_node m : Enfant(doc.document_element(), "mergeCells").children()) {
    if (m.type() != pugi::node_element || Local(m.name()) != "mergeCell") continue;
    const std::string ref = m.attribute("ref").value();
    const size_t deux = ref.find(':');
    Plage p;
    // Both corners must parse and be in order: "A1:F1" gives row 1, column 1 to row 1, column 6,
    // while "F1:A1" is refused.
    if (deux == std::string::npos ||
        !ReferenceCellule(std::string_view(ref).substr(0, deux), p.ligne1, p.colonne1) ||
        !ReferenceCellule(std::string_view(ref).substr(deux + 1), p.ligne2, p.colonne2) ||
        p.ligne2 < p.ligne1 || p.colonne2 < p.colonne1)
      return Echec("plage fusionnée invalide dans " + part);
    // Merged ranges draw on the same allowance as cells, so a long list of them is bounded as
    // well.
    if (++cx.cellules > cx.cellulesMax) return Echec("trop de cellules dans le classeur");
    f.fusions.push_back(p);
  }
  return Status::Ok();
}

}  // namespace

Status LireOctetsXlsx(std::string_view octets, Classeur& c, const Limites& l) {
  c.feuilles.clear();
  zip::Archive archive;
  if (Status s = archive.Ouvrir(octets, l.zip); !s) return s;
  SourceParties a;
  // Both functions hold the archive by reference. That works because LirePartiesXlsx has finished
  // with them before archive goes out of scope.
  a.contient = [&](std::string_view n) { return archive.Contient(n); };
  a.lire = [&](std::string_view n, std::string& o) { return archive.Lire(n, o); };
  return LirePartiesXlsx(a, c, l);
}

// Goes from the package relations to the main part, then to that part's own relations, which lead
// to texts, styles and sheets. c is emptied at the start and filled only at the end, so a failure
// leaves it without sheets.
Status LirePartiesXlsx(const SourceParties& a, Classeur& c, const Limites& l) {
  c.feuilles.clear();
  std::vector<Relation> rels;
  if (Status s = Relations(a, "", rels); !s) return s;
  std::string classeur;
  for (const Relation& r : rels)
    if (FinitPar(r.type, "/officeDocument")) classeur = r.cible;
  // Without a relation naming the main part, the customary path is tried before giving up.
  if (classeur.empty() && a.contient("xl/workbook.xml")) classeur = "xl/workbook.xml";
  if (classeur.empty() || !a.contient(classeur)) return Echec("classeur sans partie principale");
  if (Status s = Relations(a, classeur, rels); !s) return s;

  std::vector<std::string> sst;
  std::vector<bool> dates;
  // Texts and styles are loaded before any sheet because cells refer to them by index. If the
  // texts are absent the table stays empty, and a cell pointing into it is refused.
  for (const Relation& r : rels) {
    if (FinitPar(r.type, "/sharedStrings") && a.contient(r.cible)) {
      if (Status s = ChainesPartagees(a, r.cible, sst, l.cellulesMax); !s) return s;
    } else if (FinitPar(r.type, "/styles") && a.contient(r.cible)) {
      if (Status s = Styles(a, r.cible, dates); !s) return s;
    }
  }

  std::string octetsClasseur;
  pugi::xml_document doc;
  if (Status s = ChargerXml(a, classeur, octetsClasseur, doc); !s) return s;
  const pugi::xml_node racine = doc.document_element();
  bool base1904 = false;
  if (pugi::xml_node pr = Enfant(racine, "workbookPr")) {
    const std::string v = pr.attribute("date1904").value();
    base1904 = v == "1" || v == "true";
  }
  uint64_t cellules = 0;
  Contexte cx{sst, dates, base1904, cellules, l.cellulesMax};
  std::vector<Feuille> feuilles;
  for (pugi::xml_node sh : Enfant(racine, "sheets").children()) {
    if (sh.type() != pugi::node_element || Local(sh.name()) != "sheet") continue;
    std::string id;
    // The relation number is the "id" attribute that has a prefix. The prefix itself is free, so
    // only its presence is tested.
    for (pugi::xml_attribute at : sh.attributes())
      if (Local(at.name()) == "id" && std::strchr(at.name(), ':')) id = at.value();
    const Relation* rel = nullptr;
    for (const Relation& r : rels)
      if (r.id == id) rel = &r;
    if (!rel) return Echec(std::string("feuille sans partie : ") + sh.attribute("name").value());
    if (!FinitPar(rel->type, "/worksheet")) continue;  // chart and macro sheets hold no cells
    // Tested after the sheets without cells are skipped, so charts do not count towards the limit.
    if (static_cast<int>(feuilles.size()) >= l.feuillesMax) return Echec("trop de feuilles");
    if (!a.contient(rel->cible)) return Echec("feuille absente de l'archive : " + rel->cible);
    Feuille f;
    f.nom = Utf8VersCp1252(sh.attribute("name").value());
    if (Status s = LireFeuille(a, rel->cible, cx, f); !s) return s;
    feuilles.push_back(std::move(f));
  }
  c.feuilles = std::move(feuilles);
  return Status::Ok();
}

}  // namespace talvo::excel
