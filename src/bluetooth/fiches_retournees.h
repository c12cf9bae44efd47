#pragma once
// Returned game sheets: the packets the companion application sends back for each finished game,
// their reassembly from the received blocks, and the table that keeps them with its file
// TALVObluetooth/fichesDeParties.Kfdp (one row per match and game).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TDATA;

namespace talvo::bt {

// A packet's ten fields: "|RENCONTRE|PARTIE|MANCHE1|...|MANCHE7|PARTIEJOUEE|".
struct PaquetFiche {
  int32_t RENCONTRE = 0;
  int32_t PARTIE = 0;
  std::array<std::string, 7> MANCHES;  // as received (the table keeps 3 characters)
  int32_t PARTIEJOUEE = 0;
};

constexpr int kSeparateursPaquet = 11;
// Field n (1 to 10): the text after the n-th "|" up to the next one, empty when none follows;
// integers are the first run of digits (negative after a "-"), 0 when there is none.
PaquetFiche LirePaquet(std::string_view texte);

// Packets of one connection put together from its blocks: a packet ends at its eleventh "|", or
// when nothing more arrived for kDelaiPaquetMs; two packets in one block are two. Text before a
// packet's first "|" is dropped. A packet that grows beyond kTailleMaxPaquet is dropped whole.
class Reassembleur {
 public:
  static constexpr uint32_t kDelaiPaquetMs = 1000;
  static constexpr size_t kTailleMaxPaquet = 512;

  struct Sortie {
    std::vector<std::string> paquets;  // complete packets, in order
    bool tropLong = false;             // a packet was dropped for its size
  };
  // A block received at `instant` (milliseconds of the tick count).
  Sortie Recevoir(std::string_view bloc, uint32_t instant);
  // The packet in progress when nothing arrived for the delay (empty when none is due).
  std::string Expirer(uint32_t instant);
  bool EnCours() const { return !tampon_.empty(); }

 private:
  std::string tampon_;  // from the packet's first "|"
  int separateurs_ = 0;
  uint32_t dernier_ = 0;
};

std::filesystem::path CheminFichesDeParties(const TDATA& d);

// The table CDSfichesDeParties loaded from its file once per run (later calls keep the table in
// memory, which is the truth from then on); an absent file is created from the table. A damaged
// file, or one whose columns are not the table's twelve, is reported, renamed
// "fichesDeParties.Kfdp.illisible" (numbered when that name is taken), and the table starts empty.
void ChargerFichesDeParties(TDATA& d);
bool EnregistrerFichesDeParties(TDATA& d);  // atomic, reported when refused

enum class IssueStockage { Nouvelle, Remplacee, DejaEnregistree, FichierNonEcrit };
// Stores one packet: a pending row of the same match and game is replaced, a written one kept as
// it is, otherwise a row is added; the file is rewritten after a change.
IssueStockage EnregistrerFicheRecue(TDATA& d, std::string_view paquet);

// Viewer edits; each rewrites the file.
void ViderFichesDeParties(TDATA& d);
bool SupprimerFicheDePartie(TDATA& d, int32_t id);  // false when no row has that id

}  // namespace talvo::bt
