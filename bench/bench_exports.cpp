// Writing one sheet of 18 games as XML and as an XHTML page.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "drawing/export_xhtml.h"
#include "drawing/export_xml.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/dossier_temporaire.h"

using namespace talvo::dessin;

namespace {

// One sheet with teams, four players a side, games and scores is built, and its XML and XHTML
// texts are timed. The constructor stores each part under keys derived from F, then loads the
// sheet. That last step matters to the XML export, which is given only d, while the XHTML export
// also receives the sheet number.
constexpr int F = 1, kCode = 4018;

struct Classeur {
  talvo::test::DossierTemporaire dossier{"talvo-bench-exports"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  Classeur() {
    CreerTablesClasseur(d);
    InitialiserFeuilleCourante(d);
    d.FeuilleCourante.IDFEUILLE = F;
    d.FeuilleCourante.GENREFEUILLE = kCode;
    d.FeuilleCourante.TITREGENERAL = talvo::cp("CHAMPIONNAT PAR ÉQUIPES");
    d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
    EnregistrerFeuille(d, F);
    for (int s = 0; s < 2; ++s) {
      typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
      e.IDEQUIPE = CleEquipe(F, s);
      e.LETTRE = s ? "X" : "A";
      // The ampersand is reserved in XML and XHTML, so the exports meet a name that needs
      // escaping.
      e.NOMCLUB = s ? "US Gravelines" : "ASC Lumbres & Fils";
      e.CLUBCOURT = e.NOMCLUB;
      e.NUMEROEQUIPE = 1;
      EcrireEquipeCourante(d, e.IDEQUIPE, s);
      for (int j = 0; j < 4; ++j) {
        typeJoueur p;
        // Ids 1 to 4 for side 0 and 101 to 104 for side 1, so none is shared.
        p.IDLICENCIE = 100 * s + j + 1;
        p.NOM = "JOUEUR" + std::to_string(j + 1);
        p.PRENOM = "prenom";
        p.POINTSCLASSEMENTS = std::to_string(1500 - 10 * j);
        EcrireJoueur(d, p, CleJoueur(F, s, j));
      }
    }
    CreerParties(d, kCode);
    // Comes after the players are stored and the games created, since it joins the two.
    AffecterJoueursParties(d);
    // Games count from 1, with the last number included, while sides and players count from 0.
    for (int n = 1; n <= NombreParties(kCode); ++n) {
      typeScore sc;
      sc.SCORE0 = "5", sc.SCORE1 = "-8", sc.SCORE2 = "9", sc.SCORE3 = "7";
      // Agrees with the set scores above: three positive, one negative.
      sc.POINTSA = 3, sc.POINTSX = 1, sc.PARTIEJOUEE = PARTIE_JOUEE;
      EcrireScore(d, sc, ClePartie(F, n));
    }
    ChargerFeuille(d, F);
  }
};

void BM_FeuilleXML(benchmark::State& state) {
  Classeur c;
  for (auto _ : state) benchmark::DoNotOptimize(TexteFeuilleXML(c.d));
}
BENCHMARK(BM_FeuilleXML);

void BM_FeuilleXHTML(benchmark::State& state) {
  Classeur c;
  for (auto _ : state) {
    // A new list each pass, so lines do not add up from one pass to the next.
    std::vector<std::string> lignes;
    GenererFeuilleXHTML(c.d, F, lignes);
    benchmark::DoNotOptimize(lignes);
  }
}
BENCHMARK(BM_FeuilleXHTML);

}  // namespace
