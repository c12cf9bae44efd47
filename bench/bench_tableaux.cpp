// The update of a 32-team every-place table once its 16 round-1 sheets are finished: 16 round-2
// sheets made, their players looked up in 16 club base files; beside it, one save of that binder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bases/bases_clubs.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "core/types.h"
#include "entry/recomptage.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;
using namespace talvo::tableaux;

namespace {

constexpr int kCode = 4014;  // 14 games, 4 players a side

// Builds the starting point of both benchmarks once: 32 teams from 16 clubs, a placed draw and
// every round-1 sheet scored, then kept as two images that Remettre reloads. The order of the
// fields matters: d is constructed from dossier and messages, and t from d and porte, so each has
// to be declared after what it uses.
struct Tournoi {
  talvo::test::DossierTemporaire dossier{"talvo-bench-tableaux"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  struct : PorteClasseur {
    std::vector<talvo::tableaux::EntreeHyperClasseur>* HyperClasseur() override { return nullptr; }
    int OngletClasseurActif() const override { return 0; }
    bool SelectionnerMembre(TDATA&, const fs::path&) override { return false; }
  } porte;
  Tableau t{d, porte};
  std::string classeur, parties;

  Tournoi() {
    for (const char* sous : {"TALVOconfig", "TALVOtableaux", "TALVOclasseur", "TALVObasesClubs"})
      fs::create_directories(dossier.path() / sous);
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    t.p.NOM_FICHIER_COURT = "banc";
    t.p.NRO_TABLEAU = 7;
    t.p.CODE_FEUILLE = kCode;
    t.p.NB_JOUEURS_EQUIPE = JoueursParEquipe(kCode);
    t.p.PARAMETRAGE_OK = 1;
    const int joueurs = t.p.NB_JOUEURS_EQUIPE;
    // Each club supplies two teams, hence 32, and its base holds just enough licensees for both:
    // with 4 players a side, club 3 gets ids 301 to 308.
    for (int club = 1; club <= 16; ++club) {
      talvo::Table b = d.CDSinscrits;
      b.EmptyDataSet();
      for (int j = 1; j <= 2 * joueurs; ++j) {
        const int r = b.AppendRow();
        b.Set(r, "IDLICENCIE", int32_t{100 * club + j});
        b.Set(r, "NUMEROLICENCE", std::to_string(100 * club + j));
        b.Set(r, "NOM", "NOM" + std::to_string(100 * club + j));
        b.Set(r, "NUMEROCLUB", std::to_string(1750000 + club));
        b.Set(r, "MAJ", "01/11/2025 10:00:00");
      }
      fs::create_directories(DossierBasesClubs(d));
      (void)b.SaveToFile(DossierBasesClubs(d) / ("baseClub_C" + std::to_string(club) + ".cds"));
      for (int equipe = 1; equipe <= 2; ++equipe) {
        EquipeSaisie e;
        e.nomClub = "CLUB " + std::to_string(club);
        e.numeroClub = std::to_string(1750000 + club);
        e.numeroEquipe = std::to_string(equipe);
        // Team 1 takes the first half of the club's licensees and team 2 the second: for club 3,
        // team 2 has 300 + 4 + j, so 305 to 308. These must match the licence numbers written to
        // the base above, as the other two strings stay empty.
        for (int j = 1; j <= joueurs; ++j)
          e.joueurs.push_back({std::to_string(100 * club + joueurs * (equipe - 1) + j), "", ""});
        t.AjouterEquipe(e);
      }
    }
    t.ValiderSaisieEquipes();
    // The answer is set before the call that may ask for it, since nobody is there to click.
    messages.Repondre(talvo::MsgButton::Yes);
    t.ConfirmerPlacement();
    // every round-1 match won by its receiving side
    for (int F = 1; F <= IdFeuilleMax(d); ++F) {
      ChargerFeuille(d, F);
      for (int n = 1; n <= NombreParties(kCode); ++n) {
        typeScore s;
        s.SCORE0 = s.SCORE1 = s.SCORE2 = "5";
        s.POINTSA = 1;
        s.POINTSX = 0;
        s.PARTIEJOUEE = 1;
        EcrireScore(d, s, ClePartie(F, n));
      }
      // The scores went into the tables by key, so they are loaded as the current ones before the
      // match score is worked out.
      ChargerScoresCourants(d, F);
      CalculerScoreRencontre(d);
    }
    EnregistrerClasseur(d, 3);
    // Taken last, so that both images hold the finished first round.
    classeur = talvo::OctetsClasseur(d);
    parties = d.CDStableauParties.SaveToImage();
  }
  // Puts both images back, which drops the round-2 sheets an earlier update added.
  void Remettre() {
    (void)talvo::LireOctetsClasseur(d, classeur);
    (void)d.CDStableauParties.LoadFromImage(parties);
  }
};

// Built on the first call and shared, so the costly setup runs once and outside the timed loops.
Tournoi& Banc() {
  static Tournoi t;
  return t;
}

void BM_MiseAJourTableau32Tour2(benchmark::State& state) {
  Tournoi& b = Banc();
  for (auto _ : state) {
    // Each update needs a binder without round 2; reloading it is kept out of the measured time.
    state.PauseTiming();
    b.Remettre();
    state.ResumeTiming();
    b.t.MettreAJourResultatsTableau();
  }
  // 16 sheets of round 1 plus 16 of round 2; any other count means the timings did not cover the
  // intended work.
  if (NombreFeuilles(b.d) != 32) state.SkipWithError("round 2 not made");
}
BENCHMARK(BM_MiseAJourTableau32Tour2)->Unit(benchmark::kMillisecond);

void BM_EnregistrerClasseurTableau32(benchmark::State& state) {
  Tournoi& b = Banc();
  // Whichever benchmark ran before, the save starts from the round-1 binder.
  b.Remettre();
  for (auto _ : state)
    if (!EnregistrerClasseur(b.d, 3)) state.SkipWithError("save failed");
}
BENCHMARK(BM_EnregistrerClasseurTableau32)->Unit(benchmark::kMillisecond);

}  // namespace
