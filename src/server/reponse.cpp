/*
 * Turns the raw text of a server answer into fields read by name, or into a short sentence for the
 * user when it can't be used. Lire parses the text into doc_ and keeps handles on the root's child
 * elements in items_; the field readers then look names up in that tree, and give empty text for
 * what is absent or when Lire has not succeeded. The free functions judge an answer without
 * keeping it: EstPageWeb spots HTML, ReponseLisible shortens the text for display, and
 * RaisonReponse picks its wording by telling blank, page, plain and XML answers apart.
 */
#include "server/reponse.h"

#include <cstring>
#include <utility>

#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {
namespace {

// pugixml gives UTF-8 of Latin-1 characters: each one back to its byte.
std::string EnOctets(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  const auto* q = p;
  while (*q != 0 && *q < 0x80) ++q;
  if (*q == 0) return std::string(utf8, static_cast<size_t>(q - p));  // plain ASCII, the usual case
  std::string out;
  while (*p != 0) {
    if (*p < 0x80) {
      out += static_cast<char>(*p++);
    } else if ((*p & 0xE0) == 0xC0 && p[1] != 0) {
      // "é" comes as C3 A9: (3 << 6) | 29 hex gives E9, its one-byte code.
      out += static_cast<char>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else {
      out += '?';  // not a Latin-1 character: cannot come from a Latin-1 reading
      ++p;
      while ((*p & 0xC0) == 0x80) ++p;
    }
  }
  return out;
}

bool MemeNom(const char* nom, std::string_view cherche) {
  // cherche need not end in a zero byte, so its size bounds the comparison; the last test refuses
  // a longer name that only begins the same, as "nomClub" for "nom".
  return std::strncmp(nom, cherche.data(), cherche.size()) == 0 && nom[cherche.size()] == 0;
}

// The first child element with that exact name, case included. A null n has no children and gives
// a null node, so SousChamp can chain two lookups without a test between them.
pugi::xml_node Enfant(const pugi::xml_node& n, std::string_view nom) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && MemeNom(c.name(), nom)) return c;
  return {};
}

// pugixml takes the first text or CDATA child of the element, so words after a nested element are
// not part of the result.
std::string TexteNoeud(const pugi::xml_node& n) { return n ? EnOctets(n.text().get()) : std::string(); }

// The place of the first character that is not a blank (code <= 32); the size when there is none.
size_t PremierNonBlanc(std::string_view texte) {
  size_t i = 0;
  while (i < texte.size() && static_cast<unsigned char>(texte[i]) <= 32) ++i;
  return i;
}

constexpr unsigned kOptions = pugi::parse_default & ~pugi::parse_wconv_attribute;

// Lowers ASCII letters only and keeps the length, so a position found in the lowered copy is the
// same position in the original text; TitreOuPremierTexte depends on that.
std::string Minuscules(std::string_view s) {
  std::string m(s);
  for (char& c : m)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return m;
}

// The French sentence for a reason of the XML reader, the reader's text on its own line.
std::string RaisonXml(pugi::xml_parse_status statut, const char* texte) {
  const char* phrase = nullptr;
  switch (statut) {
    case pugi::status_no_document_element:
      phrase = "La réponse du serveur est vide : elle ne contient aucune donnée.";
      break;
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
      phrase = "La réponse du serveur est trop grande pour être lue.";
      break;
    case pugi::status_end_element_mismatch:
      phrase = "La réponse du serveur est incomplète ou mal formée : une balise n'est pas refermée.";
      break;
    default:
      phrase = "La réponse du serveur est mal formée : ce ne sont pas des données XML lisibles.";
      break;
  }
  return Utf8VersCp1252(phrase) + "\r(" + Utf8VersCp1252(texte) + ")";
}

std::string LignePageWeb() {
  return Utf8VersCp1252("Le serveur a répondu par une page web au lieu des données attendues");
}

// The words of a text with one blank between them, at most 200 characters: what a box shows of
// what the server said. A longer text is cut after its last whole word and ends with "…".
class TexteResserre {
 public:
  static constexpr size_t kLongueur = 200;
  // one character past the limit tells that text is left out
  bool Plein() const { return texte_.size() > kLongueur; }
  void Blanc() { blanc_ = true; }
  // A blank is only noted, and written before the next visible character. Leading and trailing
  // blanks thus never reach texte_, and a run of them gives one.
  void Ajouter(char c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blanc_ = true;
      return;
    }
    if (blanc_ && !texte_.empty()) texte_ += ' ';
    blanc_ = false;
    texte_ += c;
  }
  std::string Texte() const {
    if (texte_.size() <= kLongueur) return texte_;
    const std::string points = Utf8VersCp1252("…");
    // The ellipsis is one byte in code page 1252, so t takes 200 characters, one more than fits
    // beside it. If the 200th is a blank, the 199 before it end on a whole word; otherwise the
    // word it belongs to does not fit.
    std::string t = texte_.substr(0, kLongueur - points.size() + 1);
    // the word the limit falls in is left out whole, unless it is the only one
    if (t.back() != ' ') {
      const size_t blanc = t.rfind(' ');
      t.resize(blanc == std::string::npos ? kLongueur - points.size() : blanc);
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t + points;
  }

 private:
  std::string texte_;
  bool blanc_ = false;
};

std::string Resserrer(std::string_view texte) {
  TexteResserre t;
  for (size_t i = 0; i < texte.size() && !t.Plein(); ++i) t.Ajouter(texte[i]);
  return t.Texte();
}

// The title of a page, else its first text, blanks made single; at most 200 characters.
std::string TitreOuPremierTexte(std::string_view page) {
  const std::string bas = Minuscules(page);
  size_t debut = 0;
  size_t fin = page.size();
  const size_t t = bas.find("<title");
  if (t != std::string::npos) {
    const size_t d = bas.find('>', t);
    const size_t f = bas.find("</title", t);
    // An empty title leaves debut at 0, and the first text of the page is used instead.
    if (d != std::string::npos && f != std::string::npos && f > d + 1) {
      debut = d + 1;
      fin = f;
    }
  }
  const bool titre = debut > 0;
  TexteResserre texte;
  bool balise = false;
  for (size_t i = debut; i < fin && !texte.Plein(); ++i) {
    const char c = page[i];
    if (!titre && c == '<') {
      // head, scripts and styles carry no text to read
      const std::string suite = Minuscules(page.substr(i, 8));
      for (const char* saute : {"<script", "<style", "<head"}) {
        if (suite.rfind(saute, 0) != 0) continue;
        const std::string ferme = std::string("</") + (saute + 1);
        const size_t f = bas.find(ferme, i);
        // i lands on the '<' of the closing tag, and balise then swallows that tag up to its '>'.
        // Without a closing tag only the opening one is skipped.
        if (f != std::string::npos) i = f;
        break;
      }
      balise = true;
      texte.Blanc();
    } else if (balise) {
      balise = c != '>';
    } else {
      texte.Ajouter(c);
    }
  }
  return texte.Texte();
}

}  // namespace

bool ReponseServeur::Lire(std::string_view texte) {
  // Everything from an earlier answer goes first: the handles in items_ point into doc_, and a
  // failed read must leave no fields.
  doc_.reset();
  items_.clear();
  erreur_.clear();
  lue_ = false;
  const pugi::xml_parse_result r =
      doc_.load_buffer(texte.data(), texte.size(), kOptions, pugi::encoding_latin1);
  if (!r) {
    erreur_ = EstPageWeb(texte) ? ReponseLisible(texte) : RaisonXml(r.status, r.description());
    // pugixml keeps what it parsed before the error; the reset drops that partial tree.
    doc_.reset();
    return false;
  }
  const pugi::xml_node racine = doc_.document_element();
  // pugixml accepts several top-level elements, so they are counted here: "<a/><b/>" parses, but
  // is refused.
  int racines = 0;
  for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling())
    racines += n.type() == pugi::node_element;
  if (!racine || racines != 1) {
    erreur_ = racine ? Utf8VersCp1252(
                           "La réponse du serveur contient plusieurs documents au lieu d'un "
                           "seul.\r(More than one document element)")
                     : RaisonXml(pugi::status_no_document_element, "No document element found");
    doc_.reset();
    return false;
  }
  if (Minuscules(racine.name()) == "html") {
    erreur_ = ReponseLisible(texte);
    doc_.reset();
    return false;
  }
  for (pugi::xml_node c = racine.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) items_.push_back(c);
  lue_ = true;
  return true;
}

std::string ReponseServeur::NomRacine() const { return lue_ ? EnOctets(doc_.document_element().name()) : ""; }

std::string ReponseServeur::NomItem(size_t item) const {
  return item < items_.size() ? EnOctets(items_[item].name()) : std::string();
}

std::string ReponseServeur::TexteItem(size_t item) const {
  return item < items_.size() ? TexteNoeud(items_[item]) : std::string();
}

std::string ReponseServeur::Champ(size_t item, std::string_view nom) const {
  if (item >= items_.size()) return {};
  return TexteNoeud(Enfant(items_[item], nom));
}

std::string ReponseServeur::SousChamp(size_t item, std::string_view sous, std::string_view nom) const {
  if (item >= items_.size()) return {};
  return TexteNoeud(Enfant(Enfant(items_[item], sous), nom));
}

std::string ReponseServeur::ChampRacine(std::string_view nom) const {
  if (!lue_) return {};
  return TexteNoeud(Enfant(doc_.document_element(), nom));
}

bool EstXMLvalide(std::string_view texte, std::string* raison) {
  const size_t i = PremierNonBlanc(texte);
  if (i == texte.size() || texte[i] != '<') return true;
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(texte.data(), texte.size(), kOptions, pugi::encoding_latin1);
  // Only well-formedness counts here: a well-formed page or a text with several roots passes,
  // though Lire refuses both.
  if (r) return true;
  if (raison != nullptr)
    *raison = EstPageWeb(texte) ? ReponseLisible(texte) : RaisonXml(r.status, r.description());
  return false;
}

bool EstPageWeb(std::string_view texte) {
  const std::string bas = Minuscules(texte);
  // Most marks stop before the '>', so that attributes do not hide them. "<p>" and "<b>" keep it,
  // so that a data element such as "<poule>" does not match.
  for (const char* marque : {"<html", "<!doctype html", "<head", "<body", "<title", "<h1", "<p>", "<br",
                             "<b>", "<div", "<font", "<center"})
    if (bas.find(marque) != std::string::npos) return true;
  return false;
}

std::string ReponseLisible(std::string_view texte) {
  if (!EstPageWeb(texte)) return Resserrer(texte);
  const std::string bas = Minuscules(texte);
  bool page = false;
  for (const char* marque : {"<html", "<!doctype", "<head", "<body", "<title"})
    page = page || bas.find(marque) != std::string::npos;
  // a piece of markup around the server's own words: the words alone
  if (!page) return TitreOuPremierTexte(texte);
  const std::string titre = TitreOuPremierTexte(texte);
  return titre.empty() ? LignePageWeb() + "." : LignePageWeb() + " : " + titre;
}

std::string RaisonReponse(std::string_view texte) {
  const size_t i = PremierNonBlanc(texte);
  if (i == texte.size()) return Utf8VersCp1252("Le serveur n'a rien répondu : sa réponse est vide.");
  // The page test comes before the plain text one, because markup can follow ordinary words:
  // "Erreur<br>x" does not begin with '<', and would be shown with its tag.
  if (EstPageWeb(texte)) {
    // a piece of markup without words is a page all the same
    const std::string lisible = ReponseLisible(texte);
    return lisible.empty() ? LignePageWeb() + "." : lisible;
  }
  if (texte[i] != '<') return Resserrer(texte);
  ReponseServeur r;
  if (!r.Lire(texte)) return r.Erreur();
  return Utf8VersCp1252("La réponse du serveur ne contient pas les données attendues.");
}

int NumeroEquipeLibelle(const std::string& libelle) {
  const std::string t = Rogner(libelle);
  const size_t blanc = t.rfind(' ');
  // A label of a single word gives 99 even when that word is a number: "2" gives 99, "CLUB 2"
  // gives 2.
  if (blanc == std::string::npos) return 99;
  return ExtraireEntierSur(t.substr(blanc + 1), 1, 99);
}

std::array<std::string, 2> NumerosClubEntente(const std::string& club, const std::string& entente) {
  std::array<std::string, 2> n = {Rogner(club), Rogner(entente)};
  for (std::string& t : n)
    if (t == "99999999") t.clear();
  // The order is that of strings, so an empty number comes first: "123" with "99999999" gives {"",
  // "123"}, and so does the reverse.
  if (n[1] < n[0]) std::swap(n[0], n[1]);
  return n;
}

}  // namespace talvo
