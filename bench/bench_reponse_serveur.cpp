// Reading a club's answer of 2,000 licensees (as the base download receives it) into base rows:
// must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bases/licencies_serveur.h"
#include "server/reponse.h"

namespace {

// Builds an XML answer of n licensees in memory, then times parsing it and converting each item
// into a base row. The text is made once before the loop, while the parser object is new in each
// round, so no parsed state is carried over.
std::string ReponseClub(int n) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><liste>";
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    // The number is appended to fixed text, so each licensee is distinct: 12 gives licence 7512
    // and name DUPRÉ 12, with the accent as one ISO-8859-1 byte.
    t += "<licence><idlicence>" + k + "</idlicence><nolicence>75" + k + "</nolicence><nom>DUPR\xC9 " + k +
         "</nom><prenom>jean marc</prenom><point>1234</point><mutation></mutation><natio>F</natio>"
         "<catsportive>S</catsportive><cat>S</cat><validation>01/09/2025</validation><type>T</type><echelon/>"
         "<place>0</place><sexe>M</sexe><mensuel>1250</mensuel><certif>C</certif><numclub>08750012</numclub>"
         "<nomclub>PPC "
         "d'Est</nomclub><naissance>01/01/1990</naissance><initial>0</initial><arb/><ja/></licence>";
  }
  return t + "</liste>";
}

void BM_Lire2000Licencies(benchmark::State& state) {
  const std::string texte = ReponseClub(2000);
  for (auto _ : state) {
    talvo::ReponseServeur r;
    if (!r.Lire(texte)) state.SkipWithError("answer not read");
    OptionsLicencieServeur o;
    // A fixed value, so the conversion does not depend on the day of the run.
    o.maintenant = 46000.5;
    size_t n = 0;
    // Adding up the name lengths makes use of each converted row, so the conversion cannot be
    // optimised away.
    for (size_t i = 0; i < r.NombreItems(); ++i) n += LicencieServeur(r, i, o).NOM.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Lire2000Licencies)->Unit(benchmark::kMillisecond);

}  // namespace
