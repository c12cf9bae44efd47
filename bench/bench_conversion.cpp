// A 50-sheet binder converted to the four formats (one-sheet binder, PDF, XML, XHTML page), as the
// conversion window writes them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "drawing/etat_dessin.h"
#include "editions/conversion.h"
#include "platform/messages.h"
#include "support/dossier_temporaire.h"

namespace {

// Fifty sheets with teams and games, but no players or scores, are stored, then each is written in
// four formats. The fixture fills the current sheet and teams in d and stores them under keys
// derived from the sheet number. The benchmark loads each sheet back before writing it, because
// EcrireFichiersFeuille works on the current sheet of d.
constexpr int kFeuilles = 50, kCode = 4014;

struct Classeur50 {
  talvo::RecordingMessageService messages;
  talvo::test::DossierTemporaire racine{"talvo-bench-conversion"};
  TDATA d{racine.path(), messages};
  Classeur50() {
    CreerTablesClasseur(d);
    for (int F = 1; F <= kFeuilles; ++F) {
      InitialiserFeuilleCourante(d);
      d.FeuilleCourante.IDFEUILLE = F;
      d.FeuilleCourante.GENREFEUILLE = kCode;
      d.FeuilleCourante.PLACEonglet = F;
      d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
      EnregistrerFeuille(d, F);
      for (int s = 0; s < 2; ++s) {
        typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
        // The two team slots serve every sheet in turn; a fresh value clears what the previous
        // sheet left in them.
        e = typeEquipe{};
        e.IDEQUIPE = CleEquipe(F, s);
        e.LETTRE = s ? "X" : "A";
        e.NOMCLUB = s ? "VISITEUR" : "RECEVANT";
        e.NUMEROEQUIPE = 1;
        EcrireEquipeCourante(d, e.IDEQUIPE, s);
      }
      CreerParties(d, kCode);
    }
  }
};

void BM_Conversion50FeuillesQuatreFormats(benchmark::State& state) {
  Classeur50 c;
  const auto etat = talvo::dessin::EtatDessinParDefaut();
  namespace ed = talvo::editions;
  // One mask for the four formats, so a single call per sheet writes them all.
  const int tous = ed::FormatZVQ | ed::FormatPDF | ed::FormatXML | ed::FormatHTML;
  for (auto _ : state) {
    std::vector<std::filesystem::path> ecrits;
    for (int F = 1; F <= kFeuilles; ++F) {
      ChargerFeuille(c.d, F);
      // The names repeat from pass to pass, so later passes meet the files of the first.
      ed::EcrireFichiersFeuille(c.d, etat, tous, "feuille" + std::to_string(F), ecrits);
    }
    benchmark::DoNotOptimize(ecrits);
  }
}
// A fixed three passes, as each one covers 50 sheets in four formats.
BENCHMARK(BM_Conversion50FeuillesQuatreFormats)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
