#pragma once
// The referee's expense sheet as a PDF: one portrait page, a copy for the receiving club above a
// cutting line and one for the visitors below.
#include <filesystem>
#include <string>

#include "drawing/etat_dessin.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// The expense dialog's fields as it displays them (printed as they are, never recomputed).
struct TextesFrais {
  std::string Evacation, EseuilKm, champTarifKm, Enbkm, Efraiskm, Eautres, Etotal;
  std::string ErepartitionL2, ErepartitionL1, ErepartitionL3;  // receiving club: fee, travel, other
  std::string ErepartitionV2, ErepartitionV1, ErepartitionV3;  // visitors
  std::string EtotalL2, EtotalL1, EtotalL3, EtotalV2, EtotalV1, EtotalV3;
  std::string EtotalL, EtotalV;
  std::string EpayeLocal, EpayeVisiteur;
};

// Line under the title for the match level.
std::string LigneNiveauFrais(const std::string& niveau, const std::string& titre);

// Writes the expense sheet of the current sheet to the file (a stale file there is removed first);
// fails with the reason when it cannot be written.
Status CreerPDFFeuilleDeFrais(TDATA& d, const std::filesystem::path& chemin, const TextesFrais& t,
                              const EtatDessin& e);

}  // namespace talvo::dessin
