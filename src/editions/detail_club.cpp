/*
 * Parses the answer from memory and copies three fields of the root's first child element,
 * converted from UTF-8 to code page 1252.
 */
#include "editions/detail_club.h"

#include <pugixml.hpp>

#include "platform/cp1252.h"

namespace talvo::editions {

std::optional<Correspondant> LireDetailClub(std::string_view reponse) {
  if (reponse.empty() || reponse.size() > kTailleMaxDetailClub) return std::nullopt;
  pugi::xml_document doc;
  // no DOCTYPE or entity is expanded by this parser
  if (!doc.load_buffer(reponse.data(), reponse.size(), pugi::parse_default, pugi::encoding_auto))
    return std::nullopt;
  const pugi::xml_node racine = doc.document_element();
  const pugi::xml_node premier =
      racine.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!premier) return std::nullopt;
  // A field absent from the answer gives an empty text, not a refusal: pugixml returns a null node
  // whose text reads as "".
  auto texte = [&](const char* nom) { return Utf8VersCp1252(premier.child(nom).text().get()); };
  return Correspondant{texte("nomcor"), texte("prenomcor"), texte("mailcor")};
}

}  // namespace talvo::editions
