#pragma once
// What the central server holds of the current sheet's match and pool, read back after an upload:
// the match's results and the pool's ranking as grids of texts, the server's own answer kept for
// the XML export, and the one writer of grids as BIFF worksheet streams.
#include <string>
#include <vector>

class TDATA;

namespace talvo {

class ClientZuno;

using GrilleTextes = std::vector<std::vector<std::string>>;  // rows of cells

// The BIFF worksheet stream of the grid: a beginning record, one text-cell record per cell of the
// first `colonnes` columns (negative: every column) by column then row (parColonnes) or by row then
// column, an end record. Texts longer than a record allows are cut.
std::string OctetsGrilleXLS(const GrilleTextes& g, bool parColonnes, int colonnes = -1);

// The read-back of the current sheet. Mode "R" rows: 6 cells, the last but one the kind ("T"
// team result, "J" player pair, "P" game, "" other); row 0 stays empty. Mode "P": row 0 the
// titles, then clt, equipe, joue, pts.
struct Verification {
  std::string mode;  // ModeVerification
  GrilleTextes grille;
};

// "Voir les résultats de la rencontre": false when nothing came (the warning shown), the grid
// then unchanged.
bool VoirResultatsRencontre(TDATA& d, ClientZuno& c, Verification& v);
// "Voir les résultats de la poule".
bool VoirResultatsPoule(TDATA& d, ClientZuno& c, Verification& v);
// The text the XML export writes for the mode: empty when nothing is to be written (the
// information shown).
std::string TexteExportXML(TDATA& d, ClientZuno& c, const Verification& v);

}  // namespace talvo
