/*
 * Turns a typed club entry into query parameters, and the server's answers into club items and
 * match records. AnalyserSaisieClub sorts the entry by its length and its non-digits, and
 * LireReponseClubs writes the items from which NumeroDeLigneClub takes the number back. For the
 * matches, AjouterRencontres reads each answer through LireRencontres and keeps what
 * RencontreDuClub accepts. Nothing is kept between calls, and a refusal is returned as text for
 * the caller to show.
 */
#include "server/classeurs/rencontres_club.h"

#include <algorithm>
#include <set>

#include "bases/organismes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

std::string NumeroPhase(const std::string& phase) { return std::to_string(ExtraireEntierSur(phase, 1, 1)); }

std::vector<typeRencontreXML> LireRencontres(std::string_view reponse) {
  std::vector<typeRencontreXML> liste;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return liste;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    // Each lambda is bound to one block of the current item, so a name such as idequipe can be
    // read once per team.
    auto id = [&](const char* nom) { return r.SousChamp(i, "identification", nom); };
    // Trimmed for this test only: the record keeps the id as received, so AjouterRencontres trims
    // again before comparing.
    if (Rogner(id("idrencontre")).empty()) continue;
    auto recoit = [&](const char* nom) { return r.SousChamp(i, "equipeRecevant", nom); };
    auto deplace = [&](const char* nom) { return r.SousChamp(i, "equipeDeplace", nom); };
    typeRencontreXML m;
    m.idrencontre = id("idrencontre");
    m.idorga = id("idorga");
    m.orgacd = id("orgacd");
    m.division = id("division");
    m.divisionc = id("divisionc");
    m.poule = id("poule");
    m.date = id("date");
    m.journee = id("journee");
    m.tour = id("tour");
    m.epreuve = id("epreuve");
    m.phase = NumeroPhase(id("phase"));
    m.iddivision = id("iddivision");
    m.idpoule = id("idpoule");
    m.idequipeR = recoit("idequipe");
    m.libelleR = recoit("libelle");
    m.clubR = recoit("club");
    m.clubententeR = recoit("clubentente");
    m.idequipeD = deplace("idequipe");
    m.libelleD = deplace("libelle");
    m.clubD = deplace("club");
    m.clubententeD = deplace("clubentente");
    liste.push_back(std::move(m));
  }
  return liste;
}

bool RencontreDuClub(const typeRencontreXML& r, const std::string& club, bool toutes) {
  if (club == r.clubR || club == r.clubententeR) return true;
  const bool visiteur = club == r.clubD || club == r.clubententeD;
  if (!visiteur) return false;
  return r.idequipeR.empty() || toutes;
}

void AjouterRencontres(std::vector<typeRencontreXML>& liste, std::string_view reponse,
                       const std::string& club, bool toutes) {
  std::set<std::string> listees;
  for (const typeRencontreXML& l : liste) listees.insert(Rogner(l.idrencontre));
  for (typeRencontreXML& m : LireRencontres(reponse)) {
    const std::string id = Rogner(m.idrencontre);
    // A refused match is not noted in listees, so a later answer can still bring it. With toutes
    // false and A visiting B, A's answer skips the match and B's answer adds it.
    if (listees.count(id) != 0 || !RencontreDuClub(m, club, toutes)) continue;
    listees.insert(id);
    liste.push_back(std::move(m));
  }
}

std::vector<typeRencontreXML> ChoisirRencontres(const std::vector<ReponseClub>& reponses, bool toutes) {
  std::vector<typeRencontreXML> liste;
  for (const ReponseClub& r : reponses) AjouterRencontres(liste, r.reponse, r.club, toutes);
  return liste;
}

std::string RequeteRencontresClub(const std::string& club, const std::string& debut, const std::string& fin) {
  // No leading "&", since ListerRencontres puts its parameters straight after the "?".
  return "club=" + Rogner(club) + "&datedeb=" + debut + "&datefin=" + fin;
}

SaisieClub AnalyserSaisieClub(TDATA& d, const std::string& saisie) {
  const std::string t = Majuscules(Rogner(saisie));
  const int n = static_cast<int>(t.size());
  const int nonChiffres = NombreNonChiffres(t);
  SaisieClub s;
  // The order of the cases matters: "75" is looked up as committee "D75", "PARIS" goes out as a
  // name, and "12345", too short for a number and without letters, falls through to the last
  // refusal.
  if (n > 6 && nonChiffres < 2) {
    if (!NumeroClubValide(d, t)) {
      s.refus = cp("Ceci ne peut pas être un numéro de club!");
      return s;
    }
    s.parametres = "&numero=" + t + "&rmode=XML";
  } else if (n == 2) {
    if (d.CDSorganismes.FindRow("CODE", Value(std::string("D") + t)) < 0) {
      s.refus = "D" + t + cp(" ne peut pas être un code Comité!");
      return s;
    }
    s.parametres = "&dep=" + t + "&rmode=XML";
  } else if (n > 2 && nonChiffres > 1) {
    // a name part may hold any byte: it is sent encoded
    s.parametres = Parametre("nom", t) + "&rmode=XML";
  } else {
    s.refus =
        cp("Saisissez un numéro de club (8 caractères), un n° de département (2 caractères) ou une "
           "partie du nom du club.");
  }
  return s;
}

ReponseClubs LireReponseClubs(std::string_view reponse) {
  ReponseClubs c;
  // Tested before the XML reading because this answer is a bare word.
  if (Rogner(std::string(reponse)) == "erreur2") {
    c.refus = cp("trop de résultat.\rModifiez votre saisie");
    return c;
  }
  ReponseServeur r;
  // The result of Lire is not tested: whatever yields no item ends in the refusal below.
  if (!reponse.empty()) r.Lire(reponse);
  for (size_t i = 0; i < r.NombreItems(); ++i)
    c.clubs.push_back(r.Champ(i, "nom") + " | " + r.Champ(i, "numero"));
  if (c.clubs.empty()) c.refus = cp("Aucune réponse trouvée");
  return c;
}

std::string NumeroDeLigneClub(const std::string& item) {
  if (item.find('|') == std::string::npos) return Rogner(item);
  return Rogner(item.substr(item.find('|') + 1));
}

std::vector<std::string> NumerosClubs(const std::vector<std::string>& items) {
  // The set orders the numbers as text, so "10" comes before "9".
  std::set<std::string> s;
  for (const std::string& i : items)
    if (const std::string n = NumeroDeLigneClub(i); !n.empty()) s.insert(n);
  return {s.begin(), s.end()};
}

}  // namespace talvo
