/*
 * Turns the XML answers about clubs and teams into plain records. Both readers empty the result,
 * parse the text, then take one record from each element under the root; some team numbers are not
 * given as elements and are cut out of the division link. A missing field leaves an empty text or
 * the default number and does not reject the record.
 */
#include "mainwindow/reponses_clubs.h"

#include <pugixml.hpp>

#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// The encoding is forced to Latin-1 whatever the XML declaration says. The parser holds its text
// as UTF-8, hence the conversion in Noeud. A text that parses but has no root element is refused
// too.
bool Lire(std::string_view xml, pugi::xml_document& doc) {
  const pugi::xml_parse_result r =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_latin1);
  return r && doc.document_element();
}

// An absent child yields an empty string, since pugixml lets a null node be read.
std::string Noeud(const pugi::xml_node& n, const char* nom) {
  return Utf8VersCp1252(n.child(nom).text().as_string());
}

// The search starts just past the mark, so digits standing before it or inside it are not picked
// up.
int EntierApres(const std::string& s, const std::string& marque, int defaut) {
  const size_t p = s.find(marque);
  if (p == std::string::npos) return defaut;
  return ExtraireEntierSur(s.substr(p + marque.size()), 1, defaut);
}

}  // namespace

bool LireReponseClubs(std::string_view xml, std::vector<ClubTrouve>& clubs) {
  clubs.clear();
  pugi::xml_document doc;
  if (!Lire(xml, doc)) return false;
  for (const pugi::xml_node& n : doc.document_element().children()) {
    // Text lying directly under the root is also a child and would otherwise give an empty record.
    if (n.type() != pugi::node_element) continue;
    clubs.push_back({Noeud(n, "nom"), Noeud(n, "numero")});
  }
  return true;
}

bool LireReponseEquipes(std::string_view xml, std::vector<EquipeTrouvee>& equipes) {
  equipes.clear();
  pugi::xml_document doc;
  if (!Lire(xml, doc)) return false;
  for (const pugi::xml_node& n : doc.document_element().children()) {
    if (n.type() != pugi::node_element) continue;
    EquipeTrouvee e;
    e.idEquipe = ExtraireEntierSur(Noeud(n, "idequipe"), 1, 0);
    e.libDivision = Noeud(n, "libdivision");
    e.lienDivision = Noeud(n, "liendivision");
    e.libEquipe = Noeud(n, "libequipe");
    e.idOrganisme = EntierApres(e.lienDivision, "organisme_pere=", 0);
    e.idDivision = EntierApres(e.lienDivision, "D1", -1);
    const size_t d1 = e.lienDivision.find("D1");
    // Without "D1" there is no part to search, and idPoule keeps its -1.
    if (d1 != std::string::npos) e.idPoule = ExtraireEntierSur(e.lienDivision.substr(0, d1), 1, -1);
    equipes.push_back(std::move(e));
  }
  return true;
}

}  // namespace talvo
