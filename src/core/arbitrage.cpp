/*
 * Gives each game of a sheet its referee letter, from a fixed table that holds four dash-separated
 * lists per sheet code. ListeOrdreArbitrage picks one list from the code and the order number and
 * touches no shared state. OrdreArbitrage takes the code of the current sheet in TDATA, cuts the
 * list into pieces and overwrites the letters in TDATA. The current sheet must therefore have its
 * GENREFEUILLE set before OrdreArbitrage is called, and the call has to be repeated when the code
 * or the order changes.
 */
#include "core/arbitrage.h"

#include <array>

#include "core/tdata.h"
#include "core/texte.h"

namespace {

// A row covers the codes premier to dernier, both included; a row for a single code repeats it, as
// every row of the table does. ordres[0] to ordres[3] hold orders 1 to 4.
struct OrdresCode {
  int premier, dernier;  // range of codes
  std::array<const char*, 4> ordres;
};

// The pieces between dashes follow the games in playing order, and an empty piece is a game
// without a letter. For code 3010, order 1 reads C, Z, A, Y, nothing, B, X, A, Y, B: ten pieces,
// the fifth blank where the catalogue puts the double. Code 419 starts with two dashes because its
// two doubles come first. Dropping a dash would shift the letters of the games after it. A piece
// may be longer than one letter, such as Double in 205 or DEF in 6020.
constexpr OrdresCode kOrdres[] = {
    {41,
     41,
     {"B-R-F-A-Z-E----X-C-S-Y-D-T-", "B-D-F-A-C-E----B-C-F-A-D-E-", "Y-D-T-X-C-S----B-R-F-A-Z-E-",
      "Y-R-T-X-Z-S----X-R-S-Y-Z-T-"}},
    {67, 67, {"C-Z-B-Y-A-X-", "C-A-B-B-A-C-", "Z-C-Y-B-X-A-", "Z-Y-X-Z-X-Y-"}},
    {72, 72, {"B-A-X-Y-", "B-A-B-A-", "Y-X-B-A-", "Y-X-X-Y-"}},
    {84, 84, {"B-Z-A-Y--W-D-X-C-", "B-D-A-C--B-D-A-C-", "B-Z-A-Y--W-D-X-C-", "X-Z-W-Y--W-Y-X-Z-"}},
    {184, 184, {"---", "---", "---", "---"}},
    {203, 203, {"---", "---", "---", "---"}},
    {204, 204, {"---", "---", "---", "---"}},
    {2234, 2234, {"---", "---", "---", "---"}},
    {5001, 5001, {"---", "---", "---", "---"}},
    {205, 205, {"B-A-Double-X-Y-", "B-A-Double-B-A-", "Y-X-Double-B-A-", "Y-X-Double-X-Y-"}},
    {303, 303, {"B-A-Double-X-Y-", "B-A-Double-B-A-", "Y-X-Double-B-A-", "Y-X-Double-X-Y-"}},
    {408, 408, {"B-A-Double-X-Y-", "B-A-Double-B-A-", "Y-X-Double-B-A-", "Y-X-Double-X-Y-"}},
    {206, 206, {"A-X-B-Y-C-", "A-C-B-A-B-", "X-A-Y-B-Z-", "X-Y-Z-Y-Z-"}},
    {207, 207, {"-B-Y-A-Y-", "-B-A-A-B-", "-X-A-X-B-", "-X-Y-X-Y-"}},
    {300, 300, {"C-Z-A-B-X-", "C-Z-A-B-X-", "C-Z-A-B-X-", "C-Z-A-B-X-"}},
    {301, 301, {"B-Y-A-X-B-A-C-Z-", "--------", "Y-B-X-A-Z-X-C-Z-", "--------"}},
    {302, 302, {"C-X-A-", "C-A-B-", "Z-A-X-", "Z-X-Y-"}},
    {5000, 5000, {"C-X-A-", "C-A-B-", "Z-A-X-", "Z-X-Y-"}},
    {304, 304, {"C-Z-A-Y-B-", "B-C-A-B-A-", "Z-A-X-B-Y-", "Z-Y-X-Y-X-"}},
    {305, 305, {"C-Y-B-Z-A-", "C-A-B-C-A-", "Z-A-Y-C-X-", "Z-Y-X-Z-X-"}},
    {6503, 6503, {"C-Y-B-Z-A-", "C-A-B-C-A-", "Z-A-Y-C-X-", "Z-Y-X-Z-X-"}},
    {306, 306, {"C-Y-B-Z-A-X-", "C-A-B-B-A-C-", "Z-A-Y-B-X-C-", "Z-Y-X-Z-X-Y-"}},
    {307, 307, {"C-Y-B--Z-A-X-", "C-A-B--B-A-C-", "Z-A-Y--B-X-C-", "Z-Y-X--Z-X-Y-"}},
    {308, 308, {"B-Y-A-X-C-X-Z-C-", "B-B-A-C-C-A-C-B-", "Y-B-X-A-Z-A-C-Z-", "X-Y-X-Y-Z-X-Y-Z-"}},
    {309, 309, {"C-Z-A-Y-X-B-A-Y-B-", "C-A-A-C-B-A-A-B-C-", "Z-C-Y-A-X-B-Y-A-Z-", "Z-X-Y-Z-X-X-Y-Z-X-"}},
    {8003, 8003, {"C-Z-A-Y-X-B-A-Y-B-", "C-A-A-C-B-A-A-B-C-", "Z-C-Y-A-X-B-Y-A-Z-", "Z-X-Y-Z-X-X-Y-Z-X-"}},
    {403, 403, {"C-Y-B--", "C-A-B--", "Z-A-X--", "Z-X-Y--"}},
    {405, 405, {"B-A-Double-W-X-", "B-A-Double-B-A-", "X-W-Double-B-A-", "X-W-Double-W-X-"}},
    {406, 406, {"B-A-Double-W-X-", "B-A-Double-B-A-", "X-W-Double-B-A-", "X-W-Double-W-X-"}},
    {407, 407, {"B-X-Double-Z-A-", "B-C-Double-D-A-", "X-B-Double-A-W-", "X-Y-Double-Z-W-"}},
    {409, 409, {"B-D-A-C-W-Y-X-Z--", "B-D-A-C-B-D-A-C--", "X-Z-W-Y-B-D-A-C--", "X-Z-W-Y-W-Y-X-Z--"}},
    {419,
     419,
     {"--D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C-", "--C-D-A-B-D-C-A-B-A-B-C-D-A-B-C-D-",
      "--D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C-", "--Y-Z-X-W-Y-Z-X-W-Z-Y-W-X-Y-Z-W-X-"}},
    {449,
     449,
     {"D-Z-B-W-C-Y-X-A-Z-B-W-C--", "C-D-A-B-D-C-A-B-D-B-A-C--", "D-Z-B-W-C-Y-X-A-Z-B-W-C--",
      "Y-Z-X-W-Y-Z-X-W-X-Z-W-Y--"}},
    {615,
     615,
     {"B-R-F-A-Z-E----X-D-S-Y-C-T-", "B-D-F-A-C-E----B-D-F-A-C-E-", "Y-D-T-X-C-S----B-Z-F-A-R-E-",
      "Y-R-T-X-Z-S----X-Z-S-Y-R-T-"}},
    {3010,
     3010,
     {"C-Z-A-Y--B-X-A-Y-B-", "C-A-A-C--B-A-A-B-C-", "Z-C-Y-A--X-B-Y-A-Z-", "Z-X-Y-Z--X-X-Y-Z-X-"}},
    {3011,
     3011,
     {"C-Z-A-Y--B-X-A-Y-B-", "C-A-A-C--B-A-A-B-C-", "Z-C-Y-A--X-B-Y-A-Z-", "Z-X-Y-Z--X-X-Y-Z-X-"}},
    {3012,
     3012,
     {"C-Z-A-Y--B-X-A-Y-B-", "C-A-A-C--B-A-A-B-C-", "Z-C-Y-A--X-B-Y-A-Z-", "Z-X-Y-Z--X-X-Y-Z-X-"}},
    {3072,
     3072,
     {"C-Z-A-Y--B-X-A-Y-B-", "C-A-A-C--B-A-A-B-C-", "Z-C-Y-A--X-B-Y-A-Z-", "Z-X-Y-Z--X-X-Y-Z-X-"}},
    {3013,
     3013,
     {"C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-"}},
    {3014,
     3014,
     {"C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-", "C-Z-A-Y-B-X--A-Y-B-"}},
    {3015,
     3015,
     {"C-Z-X-C-A-Y-Z-A-B-X-Y-B-", "C-A-B-C-A-B-C-A-B-A-C-B-", "Z-C-A-Z-Y-A-B-Y-X-B-C-X-",
      "Z-X-Y-Z-X-Y-Z-Y-X-Z-Y-X-"}},
    {4010, 4010, {"X-D-W-C--B-Y-A-Z--", "B-D-A-C--B-D-A-C--", "X-D-W-C--B-Y-A-Z--", "X-Z-W-Y--W-Y-X-Z--"}},
    {4011, 4011, {"X-D-W-C--B-Y-A-Z--", "B-D-A-C--B-D-A-C--", "X-D-W-C--B-Y-A-Z--", "X-Z-W-Y--W-Y-X-Z--"}},
    {4012, 4012, {"X-D-W-C---B-Z-A-Y-", "B-D-A-C---B-C-A-D-", "X-D-W-C---B-Z-A-Y-", "X-Z-W-Y---W-Z-X-Y-"}},
    {4013,
     4013,
     {"--D-Z-B-W-C-Y-X-A-Z-B-W-C-", "--C-D-A-B-D-C-A-B-D-B-A-C-", "--D-Z-B-W-C-Y-X-A-Z-B-W-C-",
      "--Y-Z-X-W-Y-Z-X-W-X-Z-W-Y-"}},
    {4014,
     4014,
     {"D-Z-B-W-C-Y-X-A---Z-B-W-C-", "C-D-A-B-D-C-A-B---D-B-A-C-", "D-Z-B-W-C-Y-X-A---Z-B-W-C-",
      "Y-Z-X-W-Y-Z-X-W---X-Z-W-Y-"}},
    {4020,
     4020,
     {"D-Z-B-W-C-Y-X-A---Z-B-W-C-", "C-D-A-B-D-C-A-B---D-B-A-C-", "D-Z-B-W-C-Y-X-A---Z-B-W-C-",
      "Y-Z-X-W-Y-Z-X-W---X-Z-W-Y-"}},
    {4015,
     4015,
     {"B-X-A-W-C-Y-D-Z-B-X-D-Z-C-Y-", "B-X-A-W-C-Y-D-Z-B-X-D-Z-C-Y-", "B-X-A-W-C-Y-D-Z-B-X-D-Z-C-Y-",
      "B-X-A-W-C-Y-D-Z-B-X-D-Z-C-Y-"}},
    {4016,
     4016,
     {"D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C-", "C-D-A-B-D-C-A-B-A-B-C-D-A-B-C-D-",
      "D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C-", "Y-Z-X-W-Y-Z-X-W-Z-Y-W-X-Y-Z-W-X-"}},
    {4017,
     4017,
     {"D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C--", "C-D-A-B-D-C-A-B-A-B-C-D-A-B-C-D--",
      "D-Z-B-W-C-Y-X-A-B-Y-X-D-A-Z-W-C--", "Y-Z-X-W-Y-Z-X-W-Z-Y-W-X-Y-Z-W-X--"}},
    {4018,
     4018,
     {"D-Z-B-W-C-Y-X-A---B-Y-X-D-A-Z-W-C-", "C-D-A-B-D-C-A-B---A-B-C-D-A-B-C-D-",
      "D-Z-B-W-C-Y-X-A---B-Y-X-D-A-Z-W-C-", "Y-Z-X-W-Y-Z-X-W---Z-Y-W-X-Y-Z-W-X-"}},
    {4019,
     4019,
     {"D-Z-B-W-C-Y-X-A-B-Y-X-D---A-Z-W-C-", "C-D-A-B-D-C-A-B-A-B-C-D---A-B-C-D-",
      "D-Z-B-W-C-Y-X-A-B-Y-X-D---A-Z-W-C-", "Y-Z-X-W-Y-Z-X-W-Z-Y-W-X---Y-Z-W-X-"}},
    {4021,
     4021,
     {"D-R-B-X-C-Z-Y-A---R-B-X-C-", "C-D-A-B-D-C-A-B---D-B-A-C-", "D-R-B-X-C-Z-Y-A---R-B-X-C-",
      "Z-R-Y-X-Z-R-Y-X---Y-R-X-Z-"}},
    {6020,
     6020,
     {"Z-T-A-D-Y-R-C-DEF-X-S-B-E-XYZ-R-A-D-Z-T-C-F-", "C-F-A-D-B-E-C-FDE-B-F-A-E-ABC-D-A-F-B-D-C-E-",
      "C-F-X-R-A-E-Y-RST-B-F-Z-R-ABC-D-Y-S-B-E-X-T-", "Z-T-X-R-Y-S-Z-RST-Y-S-X-R-XYZ-T-Y-S-Z-T-X-R-"}},
    {6021,
     6021,
     {"Z-T-A-D-Y-R-C-DEF-X-S-B-E-XYZ-R-A-D-Z-T-C-F-", "C-F-A-D-B-E-C-FDE-B-F-A-E-ABC-D-A-F-B-D-C-E-",
      "C-F-X-R-A-E-Y-RST-B-F-Z-R-ABC-D-Y-S-B-E-X-T-", "Z-T-X-R-Y-S-Z-RST-Y-S-X-R-XYZ-T-Y-S-Z-T-X-R-"}},
    {8006,
     8006,
     {"C-Z-A-Y-X-B-A-Y-B-F-T-D-S-R-E-D-S-E-", "C-A-A-C-B-A-A-B-C-F-D-D-F-E-D-D-E-F-",
      "Z-C-Y-A-X-B-Y-A-Z-T-F-S-D-R-E-S-D-T-", "Z-X-Y-Z-X-X-Y-Z-X-T-R-S-T-R-R-S-T-R-"}},
    {8009,
     8009,
     {"C-Z-A-Y-X-B-A-Y-B-F-T-D-S-R-E-D-S-E-I-W-G-V-U-H-G-V-H-",
      "C-A-A-C-B-A-A-B-C-F-D-D-F-E-D-D-E-F-I-G-G-I-H-G-G-H-I-",
      "Z-C-Y-A-X-B-Y-A-Z-T-F-S-D-R-E-S-D-T-W-I-V-G-U-H-V-G-W-",
      "Z-X-Y-Z-X-X-Y-Z-X-T-R-S-T-R-R-S-T-R-W-U-V-W-U-U-V-W-U-"}},
};

}  // namespace

std::string ListeOrdreArbitrage(int code, int ordre) {
  // Rejected before the table is read, since ordre - 1 then indexes the four lists without another
  // check.
  if (ordre < 1 || ordre > 4) return {};
  // The first row whose range holds the code wins. Code 72 with order 3 gives ordres[2],
  // "Y-X-B-A-"; code 59 matches no row and falls through to the empty string. Code 203 does have a
  // row, but of dashes alone, so its list is not empty although it holds no letter.
  for (const auto& e : kOrdres)
    if (code >= e.premier && code <= e.dernier) return e.ordres[static_cast<size_t>(ordre - 1)];
  return {};
}

void OrdreArbitrage(TDATA& d, int ordre) {
  // An order outside 1 to 4 or an unlisted code comes back as an empty list, which the loop turns
  // into cleared letters instead of leaving those of an earlier call.
  const std::string liste = ListeOrdreArbitrage(d.FeuilleCourante.GENREFEUILLE, ordre);
  // All NB_PARTIES entries are written, whatever the number of games of the sheet, so none is left
  // over from a longer list. The index i is both the piece number given to TexteEntreNieme and the
  // position in the array.
  for (int i = 0; i < TDATA::NB_PARTIES; ++i)
    d.LettresArbitrage[static_cast<size_t>(i)] =
        liste.empty() ? std::string() : TexteEntreNieme("-", "-", liste, i);
}
