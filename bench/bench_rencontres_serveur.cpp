// A club's answer of 500 server matches read and sorted out (the club binder's search): must stay
// under 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "server/classeurs/rencontres_club.h"

namespace {

// Builds an XML answer of n matches in memory and times its reading into a list filtered on one
// club. The text is made once before the loop; each round starts from an empty list, which the
// check on the exact count relies on.
std::string Reponse(int n) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><liste>";
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(1000 + i);
    // Even matches have club 08750001 at home and odd ones 08750009, while the visitors are
    // 08750002 throughout. Searching for 08750001 among 500 matches must therefore keep 250.
    const bool domicile = i % 2 == 0;
    // Accented letters are written as single ISO-8859-1 bytes, to agree with the encoding declared
    // in the XML header.
    t += "<rencontre><identification><idrencontre>" + k +
         "</idrencontre><idorga>1500</idorga><orgacd>L08</orgacd>"
         "<division>R\xE9gionale 2</division><divisionc>R2</divisionc><poule>Poule "
         "4</poule><date>12/12/25</date>"
         "<journee>3</journee><tour>1</tour><epreuve>Championnat</epreuve><phase>Phase "
         "1</phase><iddivision>700"
         "</iddivision><idpoule>44</idpoule></identification><equipeRecevant><idequipe>11</idequipe><libelle>"
         "CLUB A 2</libelle><club>" +
         std::string(domicile ? "08750001" : "08750009") +
         "</club><clubentente/></equipeRecevant><equipeDeplace><idequipe>12</idequipe><libelle>CLUB B "
         "3</libelle>"
         "<club>08750002</club><clubentente/></equipeDeplace></rencontre>";
  }
  return t + "</liste>";
}

void BM_RencontresClub500(benchmark::State& state) {
  const std::string texte = Reponse(500);
  for (auto _ : state) {
    std::vector<talvo::typeRencontreXML> liste;
    talvo::AjouterRencontres(liste, texte, "08750001", false);
    if (liste.size() != 250) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(liste.data());
  }
}
BENCHMARK(BM_RencontresClub500)->Unit(benchmark::kMillisecond);

}  // namespace
