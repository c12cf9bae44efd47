/*
 * Asks the server for one level of organisms and turns its XML answer into rows, leaving ORGANISME
 * for the caller to fill.
 */
#include "bases/organismes_serveur.h"

#include "core/tdata.h"
#include "core/texte.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

bool ChargerTexteXML(TDATA& d, const std::string& texte, talvo::ReponseServeur& r) {
  if (r.Lire(texte)) return true;
  if (!texte.empty()) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Information;
    // A refusal without a reason is still shown, as "XML".
    m.text = r.Erreur().empty() ? std::string("XML") : r.Erreur();
    d.Messages.Show(m);
  }
  return false;
}

SourceOrganismes SourceOrganismesServeur(TDATA& d, talvo::ClientZuno& client) {
  // The function keeps references, so d and client must outlive it.
  return [&d, &client](char niveau) -> std::optional<std::vector<LigneOrganisme>> {
    const std::string reponse =
        client.RequeteAPI("M", "xml_organisme", talvo::Parametre("type", std::string(1, niveau)));
    talvo::ReponseServeur r;
    if (!ChargerTexteXML(d, reponse, r)) return std::nullopt;
    std::vector<LigneOrganisme> lignes;
    for (size_t i = 0; i < r.NombreItems(); ++i) {
      const std::string id = Rogner(r.Champ(i, "id"));
      // Nine digits at most keep std::stoi within int; one bad id rejects the whole level rather
      // than dropping a row.
      if (id.empty() || id.size() > 9 || !EstNumerique(id)) return std::nullopt;
      LigneOrganisme o;
      o.LIBELLE = r.Champ(i, "libelle");
      o.ID = std::stoi(id);
      o.CODE = r.Champ(i, "code");
      lignes.push_back(std::move(o));
    }
    return lignes;
  };
}
