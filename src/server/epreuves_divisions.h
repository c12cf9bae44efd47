#pragma once
// The competitions of an organism, then the divisions of one of them, as the central server lists
// them (mobile look-ups xml_epreuve and xml_division), and the choice made among them. No widgets:
// the picker window shows the two lists and passes the double-clicked lines here.
#include <string>
#include <string_view>
#include <vector>

class TDATA;

namespace talvo {

class ClientZuno;

// A list line: the label, "   |  ", the id as the server sent it.
std::string LigneChoix(const std::string& libelle, const std::string& id);
// The label (text before the last "|") and the id text (after it), both trimmed.
std::string LibelleDeLigne(const std::string& ligne);
std::string IdDeLigne(const std::string& ligne);

// The lines of an answer: one per child of the root, in order, from its fields champId and
// "libelle" (a missing field reads as empty). False when the answer is not a well-formed document.
bool LignesDeReponse(std::string_view reponse, std::string_view champId, std::vector<std::string>& lignes,
                     std::string* erreur = nullptr);

class ChoixEpreuveDivision {
 public:
  ChoixEpreuveDivision(TDATA& d, ClientZuno& client) : d_(d), client_(client) {}

  // Set by the caller before Ouvrir.
  int idOrganisme = 0;
  // The choice: idDivision 0 when none was made (the labels are then empty after Fermer).
  int idEpreuve = 0;
  int idDivision = 0;
  std::string libelleEpreuve;
  std::string libelleDivision;

  std::vector<std::string> epreuves;
  std::vector<std::string> divisions;

  // How many times an empty answer is asked again before the list is given up.
  int essais = 3;

  // A new showing: lists emptied, previous choice cleared, competitions asked.
  void Ouvrir();
  // A competition line double-clicked: its divisions asked (a line that is empty does nothing).
  void ChoisirEpreuve(const std::string& ligne);
  // A division line double-clicked: true when the dialog must close.
  bool ChoisirDivision(const std::string& ligne);
  // Any way of closing: the labels cut to their text, or cleared when no division was chosen.
  void Fermer();

 private:
  std::vector<std::string> Charger(const std::string& service, const std::string& parametres,
                                   std::string_view champId);
  TDATA& d_;
  ClientZuno& client_;
};

}  // namespace talvo
