#pragma once
// The referee-in-chief's complementary report as a PDF: the federation's header, the match, the
// report's rich text flowing over as many pages as it needs, the referee's identity and
// signature, and optionally the pages of the sheet.
#include <filesystem>
#include <string>

#include "drawing/etat_dessin.h"
#include "drawing/feuille_pdf.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// Federation details printed on the report (installation settings); the street address and the
// postcode and city come from the drawing state.
struct CoordonneesFederation {
  std::string telephone = "01 00 00 00 00";
  std::string email = "secretariat@vork-tt.fr";
};

// Season of a date: January to June belong to the season that started the year before.
std::string SaisonRapport(int annee, int mois);

// Writes the report of the current sheet (rapportRTF: the report editor's rich text) to the file.
// Asks whether to go on without the referee's signature (No: a failed status with no message,
// nothing written) and whether to add the sheet. A stale file at the path is removed first;
// other failures give their reason.
Status CreerPDFRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                         const EtatDessin& e, const CoordonneesFederation& federation = {});
// The same with the renderers of the appended sheet pages given.
Status CreerPDFRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                         const EtatDessin& e, const CoordonneesFederation& federation,
                         const RendusPDF& rendus);

// The report's pages alone, with no question and without the sheet (the report window's preview).
Status CreerApercuRapportJA(TDATA& d, const std::filesystem::path& chemin, const std::string& rapportRTF,
                            const EtatDessin& e, const CoordonneesFederation& federation = {});

}  // namespace talvo::dessin
