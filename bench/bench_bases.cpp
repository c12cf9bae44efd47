// The bases window opened over 50 club bases of 500 licensees, and 20 of them converted to one
// workbook.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bases/bases_clubs.h"
#include "bases/export_bases.h"
#include "bases/ui/TFbases.h"
#include "core/accesseurs.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "support/dossier_temporaire.h"
#include "support/recherche_hors_ligne.h"

namespace {

// Fifty club files are written once into a temporary root, and both benchmarks work on them
// through Donnees. The constructor empties and refills a table for each club, saves it, and keeps
// the path in fichiers, from which the conversion takes the first 20. The window benchmark reaches
// the same root through d, with an offline search object.
struct Bases {
  talvo::RecordingMessageService messages;
  talvo::test::DossierTemporaire dossier{"talvo-bench-bases"};
  // Refers into dossier, so it must come after dossier and before d, which is built from it.
  const std::filesystem::path& racine = dossier.path();
  TDATA d{racine, messages};
  std::vector<std::filesystem::path> fichiers;

  Bases() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    for (int b = 0; b < 50; ++b) {
      talvo::Table t = d.CDSjoueurs;
      t.EmptyDataSet();
      const std::string nom = "CLUB " + std::to_string(b);
      for (int i = 0; i < 500; ++i) {
        typeJoueur j = JoueurVide();
        // Ids stay unique over all the bases: base 2 holds 2001 to 2500, and its first licence
        // number is 03402001.
        j.IDLICENCIE = b * 1000 + i + 1;
        j.NUMEROLICENCE = "0" + std::to_string(3400000 + j.IDLICENCIE);
        j.NOM = "NOM" + std::to_string(i);
        j.PRENOM = "Prenom";
        // The remainder stays within the seven letters: row 8 gives index 1, hence "B1".
        j.CATEGORIEADMINISTRATIVE = std::string(1, "PBMCJSV"[i % 7]) + "1";
        j.SEXE = i % 2 ? "F" : "M";
        j.NUMEROCLUB = "0875" + std::to_string(1000 + b);
        j.NOMCLUB = nom;
        j.MAJ = "01/09/2025 10:00:00";
        EcrireJoueurBase(t, t.AppendRow(), j);
      }
      const auto p = CheminBaseClub(d, nom);
      std::filesystem::create_directories(p.parent_path());
      (void)t.SaveToFile(p);
      fichiers.push_back(p);
    }
  }
};

// Built on the first call, by whichever benchmark runs first and before its timed loop.
Bases& Donnees() {
  static Bases b;
  return b;
}

void BM_FenetreBases(benchmark::State& state) {
  Bases& b = Donnees();
  const talvo::test::RechercheHorsLigne horsLigne(b.d);  // offline: the window over the disk bases
  TFbases f(b.d, horsLigne);
  for (auto _ : state) {
    f.show();
    benchmark::DoNotOptimize(f.Cadres().size());
    f.close();
  }
}
BENCHMARK(BM_FenetreBases)->Unit(benchmark::kMillisecond);

void BM_ConversionBases(benchmark::State& state) {
  Bases& b = Donnees();
  // Copied before the loop, so that only the conversion is timed; the passes all write to the same
  // workbook path.
  const std::vector<std::filesystem::path> vingt(b.fichiers.begin(), b.fichiers.begin() + 20);
  const auto sortie = b.racine / "TALVOexcel" / "extractionCDS.xlsx";
  for (auto _ : state) benchmark::DoNotOptimize(ConvertirBasesExcel(b.d, vingt, {}, sortie));
}
BENCHMARK(BM_ConversionBases)->Unit(benchmark::kMillisecond);

}  // namespace
