/*
 * Sends licence requests once the connection and settings allow it, and turns the XML answer into
 * player records. Indisponible gives the reason that ReponseLicence keeps silent about when it
 * returns an empty text.
 */
#include "bases/serveur_licences.h"

#include <pugixml.hpp>

#include "core/texte.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"

std::string ServeurLicencesZuno::ReponseLicence(const std::string& licence) {
  // The local tests come first, so a bad licence number never reaches the connection check or the
  // server.
  if (licence.empty() || !EstNumerique(licence) || !client_.Refus().empty() || !reseau_.ConnexionInternet())
    return {};
  return client_.RequeteAPI("M", "xml_licence_c", talvo::Parametre("licence", licence));
}

std::string ServeurLicencesZuno::Indisponible() const {
  if (std::string refus = client_.Refus(); !refus.empty()) return refus;
  if (!reseau_.ConnexionInternet()) return talvo::cp("Pas de connexion internet détectée.\rAbandon");
  return {};
}

std::vector<ReponseLicencie> LireReponseLicences(const std::string& reponse) {
  std::vector<ReponseLicencie> r;
  // Too short for a document, or the error word: both give an empty list, as does a parse failure
  // below.
  if (reponse.size() <= 4 || Rogner(reponse) == "erreur4") return r;
  pugi::xml_document doc;
  if (!doc.load_buffer(reponse.data(), reponse.size(), pugi::parse_default, pugi::encoding_auto)) return r;
  for (pugi::xml_node n : doc.document_element().children()) {
    if (n.type() != pugi::node_element) continue;
    // A missing node reads as an empty text, so an incomplete record is kept. pugixml hands out
    // UTF-8, hence the conversion.
    auto v = [&](const char* nom) { return talvo::Utf8VersCp1252(n.child(nom).child_value()); };
    ReponseLicencie e;
    typeJoueur& j = e.joueur;
    const std::string id = Rogner(v("idlicence"));
    // Up to nine digits fit an int. A record with a bad id stays in the list with id 0, and
    // identifiant tells it from a real one.
    e.identifiant = !id.empty() && EstNumerique(id) && id.size() <= 9;
    j.IDLICENCIE = e.identifiant ? std::stoi(id) : 0;
    j.NUMEROLICENCE = v("nolicence");
    j.NOM = v("nom");
    j.PRENOM = v("prenom");
    j.POINTSCLASSEMENTS = v("point");
    j.DATEMUTATION = v("mutation");
    j.NATIONALITE = v("natio");
    j.CATEGORIE = v("catsportive");
    j.CATEGORIEADMINISTRATIVE = v("cat");
    j.DATEVALIDATIONLICENCE = v("validation");
    j.TYPELICENCE = v("type");
    j.ECHELON = v("echelon");
    j.PLACE = v("place");
    j.SEXE = v("sexe");
    j.MENSUELS = v("mensuel");
    j.CERTIFICAT = v("certif");
    j.NUMEROCLUB = v("numclub");
    j.NOMCLUB = v("nomclub");
    j.NAISSANCE = v("naissance");
    j.POINTSPHASE1 = v("initial");
    j.ARB = v("arb");
    j.JA = v("ja");
    e.numclub = j.NUMEROCLUB;
    r.push_back(std::move(e));
  }
  return r;
}
