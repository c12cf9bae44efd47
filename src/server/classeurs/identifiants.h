#pragma once
// The server identifiers of a sheet beside those of a reference sheet of the same binder, and
// their copy into the sheet by an organism administrator after a login and the reference match's
// certificate.
#include <functional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

class ClientZuno;
struct EtatConnexion;

// The identifiers of a sheet as the window shows them (texts, code page 1252).
struct IdentifiantsFeuille {
  std::string idFeuille, idRencontre, idEquipe1, nomEquipe1, idEquipe2, nomEquipe2, idOrganisme, idDivision,
      idPoule, nomDivision, nomPoule;
};
// Sheet F's identifiers and its teams' club names; all empty when there is no such sheet.
IdentifiantsFeuille IdentifiantsDeFeuille(TDATA& d, int F);
// The tab captions in tab order.
std::vector<std::string> OngletsDuClasseur(TDATA& d);

struct DemandeCopie {
  bool internet = true;
  // The login window with Tag 0; its tag (-1 abandoned), the login state filled.
  std::function<int()> identifier;
};

// The copy of the reference's identifiers into the current sheet (reference: nullptr when none was
// chosen). Each refusal is warned and leaves the sheet and the binder file as they were. True when
// copied and the binder written.
bool CopierIdentifiants(TDATA& d, ClientZuno& client, EtatConnexion& etat,
                        const IdentifiantsFeuille& courante, const IdentifiantsFeuille* reference,
                        const DemandeCopie& demande);

}  // namespace talvo
