#include "server/reponse.h"

#include <cstring>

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
  return std::strncmp(nom, cherche.data(), cherche.size()) == 0 && nom[cherche.size()] == 0;
}

pugi::xml_node Enfant(const pugi::xml_node& n, std::string_view nom) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && MemeNom(c.name(), nom)) return c;
  return {};
}

std::string TexteNoeud(const pugi::xml_node& n) { return n ? EnOctets(n.text().get()) : std::string(); }

constexpr unsigned kOptions = pugi::parse_default & ~pugi::parse_wconv_attribute;

}  // namespace

bool ReponseServeur::Lire(std::string_view texte) {
  doc_.reset();
  items_.clear();
  erreur_.clear();
  lue_ = false;
  const pugi::xml_parse_result r =
      doc_.load_buffer(texte.data(), texte.size(), kOptions, pugi::encoding_latin1);
  if (!r) {
    erreur_ = Utf8VersCp1252(r.description());
    doc_.reset();
    return false;
  }
  const pugi::xml_node racine = doc_.document_element();
  int racines = 0;
  for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling())
    racines += n.type() == pugi::node_element;
  if (!racine || racines != 1) {
    erreur_ = racine ? "More than one document element" : "No document element found";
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
  size_t i = 0;
  while (i < texte.size() && std::strchr(" \t\r\n", texte[i]) != nullptr) ++i;
  if (i == texte.size() || texte[i] != '<') return true;
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(texte.data(), texte.size(), kOptions, pugi::encoding_latin1);
  if (r) return true;
  if (raison != nullptr) *raison = Utf8VersCp1252(r.description());
  return false;
}

}  // namespace talvo
