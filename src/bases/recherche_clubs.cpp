/*
 * Classifies the typed text, checks a number or committee code against the loaded organisms, then
 * asks the server and copies the clubs found. The organisms must be loaded first, or valid numbers
 * and codes are refused.
 */
#include "bases/recherche_clubs.h"

#include "bases/organismes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

using talvo::cp;

// Order matters: "07530123" is a number and one non-digit is still allowed there, "75" is a
// committee, "PARIS" is a name, and "123" has no form. An eight-letter name has too many
// non-digits for a number and falls through to Nom.
FormeRecherche FormeDeRecherche(const std::string& t) {
  const int autres = NombreNonChiffres(t);
  if (t.size() == 8 && autres <= 1) return FormeRecherche::Numero;
  if (t.size() == 2) return FormeRecherche::Departement;
  if (t.size() > 2 && autres >= 2) return FormeRecherche::Nom;
  return FormeRecherche::Aucune;
}

ResultatRechercheClubs RechercherClubs(TDATA& d, talvo::ClientZuno& client, const std::string& saisie) {
  ResultatRechercheClubs res;
  const std::string t = Majuscules(Rogner(saisie));
  if (t.empty()) {
    d.Messages.Erreur(cp("Champ de recherche vide!\rAbandon"));
    res.lignesEffacees = false;
    return res;
  }
  std::string parametres;
  switch (FormeDeRecherche(t)) {
    case FormeRecherche::Numero:
      if (!NumeroClubValide(d, t)) {
        d.Messages.Erreur(cp("Ceci ne peut pas être un numéro de club!"));
        return res;
      }
      parametres = talvo::Parametre("numero", t);
      break;
    case FormeRecherche::Departement:
      if (InfoOrganismeParCode(d, "D" + t, 1).empty()) {
        d.Messages.Erreur("D" + t + cp(" ne peut pas être un code Comité!"));
        return res;
      }
      parametres = talvo::Parametre("dep", t);
      break;
    case FormeRecherche::Nom:
      parametres = talvo::Parametre("nom", t);
      break;
    // No parameters means no request; the answer stays empty and ends in the "Aucune réponse
    // trouvée" message below.
    case FormeRecherche::Aucune:
      break;
  }
  std::string reponse;
  if (!parametres.empty()) reponse = client.RequeteAPI("M", "xml_recup_club", parametres + "&rmode=XML");
  // The error word is not XML, so it is tested before parsing to give its own message.
  if (Rogner(reponse) == "erreur2") {
    d.Messages.Erreur(cp("trop de résultat.\rModifiez votre saisie"));
    return res;
  }
  talvo::ReponseServeur r;
  if (!r.Lire(reponse) || r.NombreItems() == 0) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return res;
  }
  for (size_t i = 0; i < r.NombreItems(); ++i)
    res.clubs.push_back({r.Champ(i, "numero"), r.Champ(i, "nom"), r.Champ(i, "nomcourt")});
  return res;
}
