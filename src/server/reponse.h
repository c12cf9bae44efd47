#pragma once
// The one reader of the central server's answers: XML read as ISO-8859-1 whatever the document
// declares, each byte kept as the code page 1252 byte it is. The root's child elements are the
// items; an item's fields are its child elements, read as text by name.
#include <array>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

class ReponseServeur {
 public:
  // Strict: false (and no item) when the text is not a well-formed document with a root element.
  bool Lire(std::string_view texte);
  bool Lue() const { return lue_; }
  // Why Lire failed, for the user: a French sentence, then the parser's own text on the next line
  // (code page 1252). A web page (root "html") is refused with ReponseLisible's line.
  const std::string& Erreur() const { return erreur_; }

  std::string NomRacine() const;
  size_t NombreItems() const { return items_.size(); }
  // The text of the field of item i ("" when the item or the field is absent).
  std::string Champ(size_t item, std::string_view nom) const;
  // The text of the field nom of the first child of the item i named sous (the user of info_user).
  std::string SousChamp(size_t item, std::string_view sous, std::string_view nom) const;
  // The text of a child of the root.
  std::string ChampRacine(std::string_view nom) const;
  std::string NomItem(size_t item) const;
  // The text of the item itself.
  std::string TexteItem(size_t item) const;

 private:
  pugi::xml_document doc_;
  std::vector<pugi::xml_node> items_;
  bool lue_ = false;
  std::string erreur_;
};

// The answer check of every request: true for the empty text and for plain words ("erreur4"),
// false only for a text that begins as markup and that the XML reader refuses. reason: why.
bool EstXMLvalide(std::string_view texte, std::string* raison = nullptr);

// A web page, or a piece of one, where data were expected: the text holds HTML markup.
bool EstPageWeb(std::string_view texte);
// An answer as a message shows it: a web page becomes one French line followed by its title, or its
// first text when it has none, never its markup; words set in markup ("<b>Attention erreur</b> :
// ...") lose their tags; any other text keeps its words, blanks made single, at most 200 characters
// (as a page's title): a longer one ends after the last whole word that fits, then "…".
std::string ReponseLisible(std::string_view texte);
// Why an answer that cannot be used as data is of no use, as a box says it: the server answered
// nothing, a web page's one line, the reader's reason for a cut or broken document, or the words of
// a plain answer ("erreur4"), cut as ReponseLisible cuts them. Never markup.
std::string RaisonReponse(std::string_view texte);

// The team number that ends a server team label: the first integer of its last word, 99 when none.
int NumeroEquipeLibelle(const std::string& libelle);

// A team's club and entente numbers, trimmed, "99999999" (no number) as empty, in a fixed order, so
// that two teams compare equal whichever of their numbers is kept as the club.
std::array<std::string, 2> NumerosClubEntente(const std::string& club, const std::string& entente);

}  // namespace talvo
