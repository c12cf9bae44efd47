// Tournament table files over arbitrary bytes: loading never crashes; whatever tables decode, the
// games get their sheets, the sheets are decided and their results propagated, a played game is
// erased and the games created again, all without crash, endless pass or second sheet for a game;
// whatever was loaded is drawn, every page of its kind, on the recording canvas.
#include <unistd.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "brackets/dessin_tableau.h"
#include "brackets/parties_tableau.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/fichiers_annexes.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"

namespace {

namespace fs = std::filesystem;

struct Etat {
  fs::path racine = fs::temp_directory_path() / ("fuzz_tableau_" + std::to_string(::getpid()));
  talvo::RecordingMessageService messages;
  TDATA d{racine, messages};
  struct : talvo::tableaux::PorteClasseur {
    std::vector<talvo::tableaux::EntreeHyperClasseur>* HyperClasseur() override { return nullptr; }
    int OngletClasseurActif() const override { return 0; }
    bool SelectionnerMembre(TDATA&, const fs::path&) override { return false; }
  } porte;
  Etat() {
    for (const char* sous : {"TALVOconfig", "TALVOtableaux", "TALVOclasseur"})
      fs::create_directories(racine / sous);
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
  }
};

// No two sheets of the binder stand for the same teams.
void VerifierFeuilles(TDATA& d) {
  std::set<std::pair<int, int>> vues;
  for (int r = 0; r < d.CDSfeuilles.RowCount(); ++r) {
    const std::pair<int, int> k{talvo::EntierDe(d.CDSfeuilles.Get(r, "IDequipe1")),
                                talvo::EntierDe(d.CDSfeuilles.Get(r, "IDequipe2"))};
    if (!vues.insert(k).second) std::abort();
  }
}

// Every page of the table's kind drawn, with the teams shown.
void Dessiner(TDATA& d, talvo::tableaux::ParametresTableau p) {
  p.SAISIE_EQUIPES_OK = p.PLACEMENT_EQUIPES_OK = 1;
  for (int page = 0; page <= talvo::tableaux::NombrePagesImpression(p.NRO_TABLEAU); ++page) {
    talvo::dessin::CanevasEnregistreur c;
    talvo::tableaux::DessinerTableau(c, d, p, page, {});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char nom[] = "fuzz_tableau";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  static Etat e;
  TDATA& d = e.d;
  ViderTablesClasseur(d);
  d.CheminClasseur.clear();
  e.messages.shown.clear();
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  const fs::path fichier = e.racine / "TALVOtableaux" / "fuzz.ktab";
  std::ofstream(fichier, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
  talvo::tableaux::Tableau t(d, e.porte);
  if (!t.ChargerTableau(fichier, true)) {
    // the engine on whatever tables decode (a name that is refused), under a name of its own
    if (!talvo::tableaux::ChargerTablesDuTableau(d, fichier)) return 0;
    t.p.NOM_FICHIER_COURT = "fuzz";
    if (d.CDStableauParam.RowCount() > 0)
      t.p.NRO_TABLEAU = talvo::EntierDe(d.CDStableauParam.Get(0, "NRO_TABLEAU"));
    t.p.CODE_FEUILLE = 72;
    t.p.NB_JOUEURS_EQUIPE = 2;
  }
  Dessiner(d, t.p);
  t.p.PLACEMENT_EQUIPES_OK = 1;
  t.MettreAJourResultatsTableau();
  VerifierFeuilles(d);
  // the sheets made so far decided, by an exempt side chosen from the input, twice over
  for (int tour = 0; tour < 2; ++tour) {
    for (int r = 0; r < d.CDSfeuilles.RowCount(); ++r) {
      const int F = talvo::EntierDe(d.CDSfeuilles.Get(r, "IDFEUILLE"));
      if (!IdFeuilleValide(F)) continue;
      const int cote = static_cast<int>((static_cast<size_t>(F) + size) % 3);
      if (cote == 2) continue;
      typeEquipe e = LireEquipe(d, CleEquipe(F, cote));
      e.FORFAIT = 2;
      EcrireEquipe(d, e, CleEquipe(F, cote));
    }
    t.MettreAJourResultatsTableau();
    VerifierFeuilles(d);
  }
  const std::vector<std::string> codes = t.PartiesEffacables();
  if (!codes.empty()) {
    e.messages.Repondre(talvo::MsgButton::Yes);
    t.EffacerPartie(codes[size % codes.size()]);
    VerifierFeuilles(d);
  }
  talvo::tableaux::InitialiserParties(d, t.p.NRO_TABLEAU);
  t.MettreAJourResultatsTableau();
  VerifierFeuilles(d);
  (void)t.PreparerHoraireTables();
  Dessiner(d, t.p);
  return 0;
}
