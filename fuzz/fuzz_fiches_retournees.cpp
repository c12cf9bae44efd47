// Returned game sheets from a peer: arbitrary bytes cut into blocks go through the reassembler and
// each packet is stored into the table, which keeps one row per match and game and set texts of at
// most 3 characters. Inputs starting with "K:" are the bytes of a returned-sheets file instead,
// loaded at start-up: a damaged one is set aside and the table starts empty.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "bluetooth/fiches_retournees.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace {

fs::path Racine() {
  static const fs::path r = [] {
    fs::path p = fs::temp_directory_path() / ("talvo-fuzz-fiches-" + std::to_string(getpid()));
    fs::create_directories(p / "TALVObluetooth");
    return p;
  }();
  return r;
}

void Verifier(const talvo::Table& t, bool unique) {
  std::set<std::pair<int32_t, int32_t>> vus;
  for (int l = 0; l < t.RowCount(); ++l) {
    const bool nouveau =
        vus.insert({talvo::EntierDe(t.Get(l, "RENCONTRE")), talvo::EntierDe(t.Get(l, "PARTIE"))}).second;
    if (unique && !nouveau) std::abort();
    for (int k = 1; k <= 7; ++k)
      if (talvo::TexteDe(t.Get(l, "MANCHE" + std::to_string(k))).size() > 3) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  talvo::RecordingMessageService messages;
  TDATA d(Racine(), messages);
  CreerTablesConfiguration(d);
  const fs::path fichier = talvo::bt::CheminFichesDeParties(d);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fichier.parent_path(), ec)) fs::remove(e.path(), ec);
  if (octets.starts_with("K:")) {
    std::ofstream(fichier, std::ios::binary) << octets.substr(2);
    talvo::bt::ChargerFichesDeParties(d);
    // loaded or set aside: a packet is then stored as on any run
    talvo::bt::EnregistrerFicheRecue(d, "|1|1|5|5|5|||||1|");
    Verifier(d.CDSfichesDeParties, false);
    return 0;
  }
  talvo::bt::Reassembleur r;
  uint32_t instant = 0;
  // a byte 0xFF cuts a block; 0xFE lets the wait run out
  size_t debut = 0;
  for (size_t i = 0; i <= octets.size(); ++i) {
    if (i < octets.size() && static_cast<uint8_t>(octets[i]) < 0xFE) continue;
    for (const std::string& p : r.Recevoir(octets.substr(debut, i - debut), instant).paquets)
      talvo::bt::EnregistrerFicheRecue(d, p);
    if (i < octets.size() && static_cast<uint8_t>(octets[i]) == 0xFE) {
      instant += talvo::bt::Reassembleur::kDelaiPaquetMs;
      const std::string p = r.Expirer(instant);
      if (!p.empty()) talvo::bt::EnregistrerFicheRecue(d, p);
    }
    debut = i + 1;
  }
  Verifier(d.CDSfichesDeParties, true);
  return 0;
}
