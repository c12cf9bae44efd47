/*
 * Loads two dependent lists, the competitions of an organism and then the divisions of the chosen
 * one, and keeps the user's choice. The calls go Ouvrir, ChoisirEpreuve, ChoisirDivision, Fermer,
 * with Charger doing the request for both lists. Ids travel inside the text of the list lines and
 * are cut out again when a line is chosen. An idDivision other than 0 is what tells Fermer that a
 * choice was made.
 */
#include "server/epreuves_divisions.h"

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

std::string LigneChoix(const std::string& libelle, const std::string& id) { return libelle + "   |  " + id; }

// A label may itself hold a bar: the line is cut at the last one, the separator written above
// (the ids never hold one).
std::string LibelleDeLigne(const std::string& ligne) {
  const auto p = ligne.rfind('|');
  // "A | B   |  12" gives "A | B"; a line without a bar is all label.
  return Rogner(p == std::string::npos ? ligne : ligne.substr(0, p));
}

std::string IdDeLigne(const std::string& ligne) {
  const auto p = ligne.rfind('|');
  return p == std::string::npos ? std::string() : Rogner(ligne.substr(p + 1));
}

bool LignesDeReponse(std::string_view reponse, std::string_view champId, std::vector<std::string>& lignes,
                     std::string* erreur) {
  lignes.clear();
  ReponseServeur r;
  if (!r.Lire(reponse)) {
    if (erreur) *erreur = r.Erreur();
    return false;
  }
  for (size_t i = 0; i < r.NombreItems(); ++i)
    lignes.push_back(LigneChoix(r.Champ(i, "libelle"), r.Champ(i, champId)));
  return true;
}

std::vector<std::string> ChoixEpreuveDivision::Charger(const std::string& service,
                                                       const std::string& parametres,
                                                       std::string_view champId) {
  std::string reponse;
  // Only an empty answer is asked again; one that arrives but does not read is reported below
  // without another try.
  for (int n = 0; n < essais && reponse.empty(); ++n) reponse = client_.RequeteAPI("M", service, parametres);
  std::vector<std::string> lignes;
  if (reponse.empty()) {
    d_.Messages.Avertir(
        cp("La liste n'a pas pu être chargée : le serveur ne répond pas.\rFermez la fenêtre et "
           "réessayez plus tard."));
    return lignes;
  }
  std::string erreur;
  if (!LignesDeReponse(reponse, champId, lignes, &erreur))
    d_.Messages.Erreur(cp("La réponse du serveur est illisible : ") + erreur);
  return lignes;
}

void ChoixEpreuveDivision::Ouvrir() {
  epreuves.clear();
  divisions.clear();
  libelleEpreuve.clear();
  libelleDivision.clear();
  idDivision = 0;
  epreuves = Charger("xml_epreuve", "&organisme=" + std::to_string(idOrganisme) + "&type=E", "idepreuve");
}

void ChoixEpreuveDivision::ChoisirEpreuve(const std::string& ligne) {
  if (ligne.empty()) return;
  libelleEpreuve = ligne;
  // The id goes back to the server as text, as it was received, while idEpreuve keeps the integer
  // read from it.
  const std::string id = IdDeLigne(ligne);
  idEpreuve = ExtraireEntierSur(id, 1, 0);
  divisions.clear();
  divisions = Charger("xml_division",
                      "&organisme=" + std::to_string(idOrganisme) + Parametre("epreuve", id) + "&type=E",
                      "iddivision");
}

bool ChoixEpreuveDivision::ChoisirDivision(const std::string& ligne) {
  if (ligne.empty()) return false;
  idDivision = 0;
  libelleDivision = ligne;
  // An id that reads as 0 still closes the dialog, but Fermer then handles it as no choice.
  idDivision = ExtraireEntierSur(IdDeLigne(ligne), 1, 0);
  return true;
}

void ChoixEpreuveDivision::Fermer() {
  // Meant to run once per showing: a second call would cut a label such as "A | B" down to "A".
  if (idDivision != 0) {
    libelleEpreuve = LibelleDeLigne(libelleEpreuve);
    libelleDivision = LibelleDeLigne(libelleDivision);
  } else {
    libelleEpreuve.clear();
    libelleDivision.clear();
  }
}

}  // namespace talvo
