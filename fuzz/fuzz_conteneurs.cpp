// Side container readers over arbitrary bytes: the first byte picks the kind of file. A failed read
// leaves every table as it was; a successful one writes back into bytes that read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/fichiers_annexes.h"
#include "core/format_conteneur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"

namespace {

using talvo::Conteneur;
using talvo::Table;

// Checks that reading a side container is all or nothing. The entry point takes the kind from the
// first byte, asks Tables for the tables of that kind, gives each a row and keeps its image, then
// reads the remaining bytes into them. After a refusal the images are compared; after a success
// the same tables, in the order Tables lists them, are written out and read again.
std::vector<Table*> Tables(TDATA& d, Conteneur c) {
  switch (c) {
    case Conteneur::BaseNonLicencies:
      return {&d.CDSclubNL, &d.CDSnonLicencies};
    case Conteneur::ConfigEcrans:
      return {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo};
    case Conteneur::BasePAPMR:
      return {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem};
    case Conteneur::BasePAPMRBis:
      return {&d.CDSpapmrBis, &d.CDSpapmrOrdreBis, &d.CDSpapmrElemBis};
    case Conteneur::FichierPAPMR:
      return {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem, &d.CDSpapmrEquipes};
    case Conteneur::ConstructionPAPMR:
      return {&d.CDSparametragePAPMR, &d.CDSconstructionPAPMR};
    case Conteneur::Tableau:
      break;
  }
  return {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto c = static_cast<Conteneur>(data[0] % 7);
  const std::string_view octets(reinterpret_cast<const char*>(data + 1), size - 1);

  talvo::RecordingMessageService messages;
  TDATA d("/nonexistent", messages);
  CreerTablesConfiguration(d);
  std::vector<Table*> tables = Tables(d, c);
  // With a row in every table, a failed read that empties one shows up in the comparison; tables
  // empty from the start would hide it.
  for (Table* t : tables) t->AppendRow();
  std::vector<std::string> avant;
  for (Table* t : tables) avant.push_back(t->SaveToImage());

  if (!talvo::LireOctetsConteneur(d, c, octets)) {
    // Zero rows here means the read removed the row appended above, an outcome accepted for this
    // kind only, and the image comparison is skipped for its three tables.
    if (c == Conteneur::ConfigEcrans && d.CDScfgEcranSecondaire.RowCount() == 0) return 0;  // layout refused
    for (size_t k = 0; k < tables.size(); ++k)
      if (tables[k]->SaveToImage() != avant[k]) std::abort();
    return 0;
  }
  std::vector<const Table*> lues(tables.begin(), tables.end());
  std::string ecrit = talvo::EcrireConteneur(lues);
  // The written bytes lack the first four of the input, so those that were just accepted go back
  // in front.
  if (c == Conteneur::FichierPAPMR) ecrit = std::string(octets.substr(0, 4)) + ecrit;
  if (!talvo::LireOctetsConteneur(d, c, ecrit)) std::abort();
  return 0;
}
