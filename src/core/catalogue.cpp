/*
 * Answers questions about a sheet code from constant data: its entry in the list of sheet types,
 * its layout numbers and the special rules it follows. The three sources are tied only by the
 * code: kCatalogue feeds CatalogueConstant and OrdrePartiesCode, kFormats feeds LireFormatFeuille
 * and the small functions built on it, and Traits compares the code with literal values. Nothing
 * here checks that they agree, so a new code has to be entered in each one that concerns it. Only
 * ConstruireCatalogueFeuilles touches TDATA.
 */
#include "core/catalogue.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/tdata.h"
#include "platform/cp1252.h"

namespace {

// The members stand in the order in which CatalogueConstant hands them to typeFeuilleRencontre.
// The code identifies an entry; the reference does not, since "I.203.2.5" is shared by 305 and
// 6503. The texts are pointers to literals, which lets the table be constexpr.
struct EntreeCatalogue {
  int nbJoueurs;
  const char* refReglement;
  const char* texteJoueurs;
  int nbGroupes;
  int nbParties;
  const char* ordreParties;
  const char* particularites;
  const char* organisme;
  int code;
};

// UTF-8 here, code page 1252 once built.
constexpr EntreeCatalogue kCatalogue[] = {
    {2, "I.203.1", "2", 1, 5, "AX-BY-double-AY-BX", "", "N", 205},
    {2, "NR", "2(+2)", 1, 5, "AW-BX-double-AX-BW",
     "les joueurs du double peuvent ne pas être ceux des simples", "N", 405},
    {3, "I.203.2.1", "3", 1, 10, "AX-BY-CZ-BX-double-AZ-CY-BZ-CX-AY", "", "N", 3010},
    {3, "I.203.2.2", "3", 1, 9, "AX-BY-CZ-BX-AZ-CY-BZ-CX-AY", "", "N", 309},
    {3, "I.203.2.3", "3", 1, 7, "AY-BX-CZ-double-AX-CY-BZ", "", "N", 307},
    {3, "I.203.2.4", "3", 1, 6, "AY-BX-CZ-AX-CY-BZ", "", "N", 306},
    {3, "I.203.2.5", "3", 1, 5, "AY-BX-CZ-AX-BY", "", "N", 305},
    {3, "I.203.2.5", "3", 1, 5, "AY-BX-CZ-AX-BY", "Nouvelle présentation", "N", 6503},
    {3, "I.203.2.6", "3", 1, 5, "AX-BY-double(CA ou CB-ZX ou ZY)-(AZ ou BZ)- (CY ou CX)",
     "2 parties au plus par joueur", "N", 6504},
    {3, "VII.107", "3", 1, 5, "AY-BX-double(CA ou CB-ZX ou ZY)-(A ou C/X ou Z)- (B ou C/Y ou Z)",
     "2 parties au plus par joueur", "N", 6502},
    {4, "I.203.3.1", "4", 1, 14, "AW-BX-CY-DZ-AX-BW-DY-CZ-double 1-double 2-AY-CW-DX-BZ", "", "N", 4014},
    {4, "I.203.3.2", "4", 1, 18, "AW-BX-CY-DZ-AX-BW-DY-CZ-double 1-double 2-DW-CX-AZ-BY-CW-DX-AY-BZ", "", "N",
     4018},
    {4, "I.203.4", "4", 2, 9, "AW-CY-BX-DZ-AX-CZ-BW-DY-double", "", "N", 409},
    {6, "I.203.5.1", "6", 2, 20,
     "AX-DR-BY-ES-CZ-FT-BX-double en B-AZ-ER-CY-DT-double en A-FS-BZ-ET-CX-FR-AY-DS",
     "tables non affectées à un groupe", "N", 6020},
    {6, "I.203.5.2", "6", 2, 20,
     "groupe A:AX-BY-CZ-BX-AZ-CY-double-BZ-CX-AY/groupe B:DR-ES-FT-double-ER-DT-FS-ET-FR-DS",
     "tables affectées à un groupe", "N", 6021},
    {3, "PRO A/B", "3", 1, 5, "AY-BX-CZ-AX-BY", "1 remplaçant possible", "N", 6500},
    {2, "I.203.1_2J+2J", "2(+2)", 1, 5, "AX-BY-double-AY-BX", "Coupe Nationale Vétérans", "N", 408},
    {3, "CNV", "2(+2)", 1, 5, "AX-BY-dbl-AY-BX", "les joueurs du double peuvent ne pas être ceux des simples",
     "N", 6408},
    {2, "", "02", 1, 3, "AX-BY-AB/XY", "", "L07, L09", 203},
    {2, "", "02", 1, 3, "AB/XY-AX-BY", "", "D84", 184},
    {2, "", "02", 1, 4, "AX-BY-AY-BX", "", "D72", 72},
    {2, "", "03", 1, 5, "AX-BY-BC/XZ-AY-CZ", "", "L10", 300},
    {2, "", "02(+1)", 1, 3, "AX-BY-AB/XY", "le joueur supplémentaire peut participer au double", "D84", 204},
    {2, "", "02(+1)", 1, 5, "AX-BY-Double-AY-BX", "le joueur supplémentaire est remplaçant", "L09", 303},
    {2, "", "02(+2)", 1, 3, "AX-BY-AB/XY", "les joueurs supplémentaires peuvent participer au double", "L34",
     2234},
    {2, "", "02(+2)", 1, 5, "AW-BX-double-AX-BW",
     "les joueurs du double peuvent ne pas être ceux des simples (date naissance)", "D85", 406},
    {3, "", "03", 1, 3, "AX-BY-CZ", "", "L09", 302},
    {3, "", "03", 1, 4, "AX-BY-CZ-double", "", "L02", 403},
    {3, "", "03", 1, 5, "AY-BX-BC/YZ-AX-CZ", "", "D44", 304},
    {3, "", "03", 1, 7, "AY-BX-CZ-AX-CY-BZ- double", "", "D67, D77", 67},
    {3, "", "03", 1, 8, "AZ-CX-CY-BZ-AX-BC/YZ-BX-AY", "", "D16", 308},
    {3, "", "03", 1, 8, "AZ-CX-BY-CZ-AX-BC/YZ-AY-BX", "", "D79", 301},
    {3, "", "03", 1, 9, "AX-BY-CZ-BX-AZ-CY-BZ-CX-AY", "", "ZIV", 8003},
    {3, "", "03", 1, 9, "AW-CY-BX-DZ-double-AX-CZ-BW-DY", "", "D84", 84},
    {3, "", "03", 1, 10, "AX-BY-CZ-BX-double-AZ-CY-BZ-CX-AY", "date naissance", "D85", 3012},
    {3, "", "03(+1)", 1, 10, "AX-BY-CZ-BX-AZ-CY-double-BZ-CX-AY", "", "D49", 3013},
    {3, "", "03(+1)", 1, 10, "AX-BY-CZ-BX-AZ-CY-double-BZ-CX-AY", "simple : 1 point, double : 2 points",
     "L10", 3014},
    {3, "", "03(+1)", 1, 10, "AX-BY-CZ-BX-double-AZ-CY-BZ-CX-AY", "Championnat Jeunes", "D72", 3072},
    {3, "", "03(+2)", 1, 10, "AX-BY-CZ-BX-double-AZ-CY-BZ-CX-AY", "Championnat Jeunes", "D72", 3011},
    {4, "", "04", 1, 5, "DZ-AW-Double-BX-CY", "", "D38", 407},
    {4, "", "04", 2, 10, "AW-CY-BX-DZ-AB/WX-CD/YZ-AX-CZ-BW-DY", "", "L06, D77", 4011},
    {4, "", "04", 2, 10, "AW-CY-BX-DZ-AB/WX-CD/YZ-AX-DY-BW-CZ", "", "D34", 4012},
    {4, "", "04", 2, 10, "AW-CY-BX-DZ-double 1-AX-CZ-BW-DY-double 2", "", "D33", 4010},
    {4, "", "04", 1, 14, "CD/YZ-AW-BX-CY-DZ-AB/WX-AX-BW-DY-CZ-AY-CW-DX-BZ", "", "xx", 4015},
    {4, "", "04", 1, 14, "AW-BX-CY-DZ-AX-BW-DY-CZ-double 1-double 2-AY-CW-DX-BZ",
     "le meilleur classé en position 1 en A et en position 3 en Y", "D91, D29", 4020},
    {4, "", "04", 1, 14, "double 1-double 2-AW-BX-CY-DZ-AX-BW-DY-CZ-AY-CW-DX-BZ", "Doubles au début", "D06",
     4013},
    {4, "", "04", 1, 16, "AW-BX-CY-DZ-AX-BW-DY-CZ-DW-CX-AZ-BY-CW-DX-AY-BZ", "Pas de double", "D37", 4016},
    {4, "", "04", 1, 17, "AW-BX-CY-DZ-AX-BW-DY-CZ-DW-CX-AZ-BY-CW-DX-AY-BZ-double", "", "D37", 4017},
    {4, "", "04", 1, 13, "AW-BX-CY-DZ-AX-BW-DY-CZ-AY-CW-DX-BZ-double",
     "le meilleur classé en position 1 en A et en position 3 en Y", "D49", 449},
    {4, "", "04", 1, 18, "AW-BX-CY-DZ-AX-BW-DY-CZ-DW-CX-AZ-BY-double 1-double 2-CW-DX-AY-BZ", "", "D49",
     4019},
    {4, "", "04", 1, 18, "double 1-double 2-AW-BX-CY-DZ-AX-BW-DY-CZ-DW-CX-AZ-BY-CW-DX-AY-BZ",
     "doubles au début", "D49", 419},
    {6, "", "06", 1, 15, "AX-CZ-ES-BY-DR-FT-AB/XY-CD/ZR-EF/ST-AY-DZ-ET-BX-CR-FS", "", "D41", 41},
    {6, "", "06", 3, 15, "AX-CZ-ES-BY-DR-FT-AB/XY-CD/ZR-EF/ST-AY-CR-ET-BX-DZ-FS",
     "coupe Lucien Morvel (v 7.5.8)", "D84", 615},
    {6, "", "06", 2, 18, "AX-BY-CZ-BX-AZ-CY-BZ-CX-AY", "", "ZIV", 8006},
    {9, "", "09", 3, 27, "AX-BY-CZ-BX-AZ-CY-BZ-CX-AY", "", "ZIV", 8009},
    {10, "", "10", 1, 10, "PF PG BF BG MF MG CF CG JF JG", "", "D59", 59},
    {3, "", "03", 1, 5, "AX-BY-CZ-  -  ", "2 dernières parties à définir", "D76", 5000},
    {2, "", "02(+1)", 1, 4, "AX-BY-A - X", "2 dernières parties à définir", "D60", 5001},
    {3, "", "03", 1, 12, "AX-BY-CZ-AB/XY-BZ-CX-AY-BC/XZ-AZ-CY-BX-AC/YZ", "", "D21", 3015},
    {4, "", "05", 1, 14, "AX-BY-CZ-DR-AY-BX-DZ-CR-double 1-double 2-AZ-CX-DY-BR",
     "identique à feuille nationale 14 joueurs (+ 1 remplaçant)", "D35", 4021},
    {4, "", "03", 1, 5, "BC/YZ-BZ-AY-CX-AX", "feuille olympique 3 joueuses ou joueurs", "D76", 206},
    {4, "", "02", 1, 5, "AB/XY-AY-BX-BY-AX", "feuille olympique 2 joueuses", "D76", 207},
};

// Pairs a code with its layout. The layout is filled by position, so the numbers of a row must
// follow the member order of typeFormatFeuille.
struct FormatCode {
  int code;
  typeFormatFeuille format;
};

// The last five numbers of a row are the games played as doubles, the players and the games. 4014
// ends in 9, 10, 0, 4, 14: doubles at games 9 and 10, four players, fourteen games, which matches
// its order of games in kCatalogue. Both 0 and -1 occur for an unused double.
constexpr FormatCode kFormats[] = {
    {205, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 2, 5}},
    {405, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 4, 5}},
    {3010, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, -1, 0, 3, 10}},
    {309, {16, 50, 88, 180, 132, 274, 170, 10, 152, 7, 5, 88, 7, -1, -1, 0, 3, 9}},
    {307, {16, 50, 88, 180, 132, 274, 170, 10, 152, 7, 5, 88, 7, 4, -1, 0, 3, 7}},
    {306, {16, 50, 88, 180, 132, 274, 170, 10, 152, 8, 5, 88, 8, -1, -1, 0, 3, 6}},
    {305, {16, 50, 88, 180, 132, 274, 170, 10, 152, 9, 5, 88, 9, -1, -1, 0, 3, 5}},
    {6503, {20, 50, 100, 160, 132, 274, 170, 10, 152, 29, 5, 31, 5, 0, 0, 0, 3, 5}},
    {6504, {20, 50, 100, 160, 132, 274, 170, 10, 152, 29, 5, 31, 5, 3, 0, 0, 3, 5}},
    {6502, {20, 50, 100, 160, 132, 274, 170, 10, 152, 29, 5, 31, 5, 3, 0, 0, 3, 5}},
    {4014, {16, 38, 68, 180, 132, 274, 170, 10, 152, 6, 4, 68, 6, 9, 10, 0, 4, 14}},
    {4018, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, 9, 10, 0, 4, 18}},
    {409, {16, 43, 78, 180, 132, 274, 170, 10, 152, 8, 4, 78, 8, 9, -1, 0, 4, 9}},
    {6020, {18, 36, 70, 187, 132, 274, 170, 10, 152, 5, 4, 70, 5, 13, 8, 0, 6, 20}},
    {6021, {18, 36, 70, 187, 132, 274, 170, 10, 152, 5, 4, 70, 5, 13, 8, 0, 6, 20}},
    {6500, {20, 50, 100, 160, 132, 274, 170, 10, 152, 29, 5, 31, 5, 0, 0, 0, 4, 5}},
    {408, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 4, 5}},
    {6408, {20, 50, 100, 160, 132, 274, 170, 10, 152, 29, 5, 31, 5, 3, 0, 0, 4, 5}},
    {203, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 2, 3}},
    {184, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 1, -1, 0, 2, 3}},
    {72, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, -1, -1, 0, 2, 4}},
    {300, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 3, 5}},
    {204, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 3, 3}},
    {303, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 3, 5}},
    {2234, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, -1, 4, 3}},
    {406, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 4, 5}},
    {302, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, -1, -1, 0, 3, 3}},
    {403, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 4, -1, 0, 3, 4}},
    {304, {16, 50, 88, 180, 132, 274, 170, 10, 152, 9, 5, 88, 9, 3, -1, 0, 3, 5}},
    {67, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 7, -1, 0, 3, 7}},
    {308, {16, 50, 88, 180, 132, 274, 170, 10, 152, 7, 5, 88, 7, 6, -1, 0, 3, 8}},
    {301, {16, 50, 88, 180, 132, 274, 170, 10, 152, 7, 5, 88, 7, 6, -1, 0, 3, 8}},
    {8003, {16, 50, 88, 180, 132, 274, 170, 10, 152, 7, 5, 88, 7, -1, -1, 0, 3, 9}},
    {84, {16, 43, 78, 180, 132, 274, 170, 10, 152, 8, 4, 78, 8, 5, -1, 0, 4, 9}},
    {3012, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, -1, 0, 3, 10}},
    {3013, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 7, -1, 0, 4, 10}},
    {3014, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 7, -1, 0, 4, 10}},
    {3072, {16, 45, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, -1, 0, 4, 10}},
    {3011, {16, 45, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, -1, 0, 5, 10}},
    {407, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, 3, -1, 0, 4, 5}},
    {4011, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, 6, 0, 4, 10}},
    {4012, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, 6, 0, 4, 10}},
    {4010, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 5, 10, 0, 4, 10}},
    {4015, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, 1, 6, 0, 4, 14}},
    {4020, {16, 38, 68, 180, 132, 274, 170, 10, 152, 6, 4, 68, 6, 9, 10, 0, 4, 14}},
    {4013, {16, 38, 68, 180, 132, 274, 170, 10, 152, 6, 4, 68, 6, 1, 2, 0, 4, 14}},
    {4016, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, -1, -1, 0, 4, 16}},
    {4017, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, 17, -1, 0, 4, 17}},
    {449, {16, 38, 68, 180, 132, 274, 170, 10, 152, 6, 4, 68, 6, 13, 0, 0, 4, 13}},
    {4019, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, 13, 14, 0, 4, 18}},
    {419, {16, 38, 68, 180, 132, 274, 170, 10, 152, 5, 4, 68, 5, 1, 2, 0, 4, 18}},
    {41, {18, 36, 70, 187, 132, 274, 170, 10, 152, 6, 4, 70, 5, 7, 8, 9, 6, 15}},
    {615, {18, 36, 70, 187, 132, 274, 170, 10, 152, 6, 4, 70, 5, 7, 8, 9, 6, 15}},
    {8006, {16, 50, 88, 180, 132, 274, 170, 10, 152, 5, 5, 88, 5, -1, -1, 0, 6, 18}},
    {8009, {16, 50, 88, 180, 132, 274, 170, 10, 152, 5, 5, 88, 5, -1, -1, 0, 9, 27}},
    {59, {18, 45, 100, 175, 132, 274, 170, 10, 152, 5, 4, 100, 5, 0, 0, 0, 10, 10}},
    {5000, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, -1, -1, 0, 3, 5}},
    {5001, {16, 40, 88, 180, 132, 274, 170, 10, 152, 10, 5, 88, 10, -1, -1, 0, 3, 4}},
    {3015, {16, 50, 88, 180, 132, 274, 170, 10, 152, 6, 5, 88, 6, 4, 8, 12, 3, 12}},
    {4021, {16, 38, 68, 180, 132, 274, 170, 10, 152, 6, 4, 68, 6, 9, 10, 0, 5, 14}},
    {206, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 6, 88, 10, 1, -1, 0, 3, 5}},
    {207, {16, 50, 88, 180, 132, 274, 170, 10, 152, 10, 6, 88, 10, 1, -1, 0, 2, 5}},
    {6501, {20, 50, 100, 160, 132, 274, 170, 10, 152, 5, 5, 100, 5, 5, 0, 0, 4, 5}},
};

}  // namespace

// Built on the first call and kept until the program ends; a static local is initialised once even
// if several threads arrive together. Callers share the one vector through a const reference, so
// asking again costs no copy.
const std::vector<typeFeuilleRencontre>& CatalogueConstant() {
  static const std::vector<typeFeuilleRencontre> catalogue = [] {
    std::vector<typeFeuilleRencontre> v;
    v.reserve(std::size(kCatalogue));
    // cp turns the UTF-8 literals into code page 1252, which changes the bytes of accented texts
    // such as "Coupe Nationale Vétérans". Text compared with these entries must be in 1252 as
    // well.
    for (const auto& e : kCatalogue)
      v.push_back({e.nbJoueurs, talvo::cp(e.refReglement), talvo::cp(e.texteJoueurs), e.nbGroupes,
                   e.nbParties, talvo::cp(e.ordreParties), talvo::cp(e.particularites),
                   talvo::cp(e.organisme), e.code});
    return v;
  }();
  return catalogue;
}

// Replaces whatever list d held. The look-ups below read the constant list, not
// d.CatalogueFeuilles, so they do not depend on this call having been made.
void ConstruireCatalogueFeuilles(TDATA& d) { d.CatalogueFeuilles = CatalogueConstant(); }

// The loop has no early exit, so the last entry with the code would win; the codes in kCatalogue
// are distinct, so the result is the same either way. A code without an entry, such as 6501, gives
// an empty string.
std::string OrdrePartiesCode(int code) {
  std::string ordre;
  for (const auto& e : CatalogueConstant())
    if (e.code == code) ordre = e.ordreParties;
  return ordre;
}

// An unknown code gives a default record and no error, so a caller that must know whether the code
// exists has to look for it in CodesFormats.
typeFormatFeuille LireFormatFeuille(int code) {
  for (const auto& f : kFormats)
    if (f.code == code) return f.format;
  return typeFormatFeuille{};
}

// Comes from kFormats, not from the catalogue entry: 4014 gives 14. An unknown code gives the
// default of typeFormatFeuille.
int NombreParties(int code) { return LireFormatFeuille(code).nbParties; }

// The count in kFormats may exceed that of the catalogue: 408 gives 4 here while its catalogue
// entry says 2.
int JoueursParEquipe(int code) { return LireFormatFeuille(code).nbJoueurs; }

int NombreDoubles(int code) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  // Each comparison adds 0 or 1. The test is > 0 rather than != 0 because -1 also stands for no
  // double: 205 holds 3, -1, 0 and gives 1, while 3015 holds 4, 8, 12 and gives 3.
  return (f.partieDouble1 > 0) + (f.partieDouble2 > 0) + (f.partieDouble3 > 0);
}

// Number, counted from 1, of the game that is the k-th double. The stored value comes back as it
// is, so a missing double may be 0 or -1: for 205, k = 2 gives -1 and k = 3 gives 0. Callers need
// to test for a value above 0.
int PartieDouble(int code, int k) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  switch (k) {
    case 1:
      return f.partieDouble1;
    case 2:
      return f.partieDouble2;
    case 3:
      return f.partieDouble3;
    default:
      return 0;
  }
}

// The codes come in the order of kFormats, which is not sorted. They include 6501, which has a
// layout but no entry in kCatalogue.
std::vector<int> CodesFormats() {
  std::vector<int> codes;
  for (const auto& f : kFormats) codes.push_back(f.code);
  return codes;
}

namespace {

// Linear search, enough for the short lists used below; the list built by the braces at the call
// lives until the call returns.
bool Parmi(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// Starts from the defaults of TraitsFeuille and changes what the code calls for. Every integer is
// accepted: code 0, which CodeFeuille gives for an absent sheet, still gets scoreAcquis,
// reglesComposition and regleDivision because the range tests hold for it. A new code inside a
// range picks up its traits unasked, whereas the equality tests and lists must be extended by
// hand.
TraitsFeuille Traits(int code) {
  TraitsFeuille t;
  // Covers 6500 to 6504. 6408 lies outside and is named next to it where they share a trait.
  const bool ligueOuRegions = code >= 6500 && code <= 6504;
  if (code == 6408 || ligueOuRegions) t.recto = DispositionRecto::Pro;
  // 8003 is not named here, so it keeps the default layout although it counts as paris below.
  if (code == 8006 || code == 8009) t.recto = DispositionRecto::TroisBlocs;
  t.rectoVeterans = code == 6408;
  t.ligue = code == 6500 ? Ligue::ProA : code == 6501 ? Ligue::ProB : Ligue::Aucune;
  // Needs t.ligue from the line above. 6500 and 6501 get 1; 6502, 6503, 6504 and 6408 get 0; any
  // other code keeps the default.
  if (code == 6408 || ligueOuRegions) t.scoreAcquisImpose = t.ligue != Ligue::Aucune ? 1 : 0;
  // An upper bound alone: 6504 passes, 8003 does not.
  t.scoreAcquis = code < 7000;
  // Stops just below the 6500 group, so 6408 still passes although it shares the Pro layout.
  t.reglesComposition = code < 6500;
  t.paris = code > 7999;
  // One block for nine games: the catalogue gives 9 games to 8003, 18 to 8006 and 27 to 8009.
  t.blocs = code == 8003 ? 1 : code == 8006 ? 2 : code == 8009 ? 3 : 0;
  t.absencesAutomatiques = code == 8003;
  if (code == 4010) t.comptageImpose = 6;
  // Narrower than the Pro layout: 6500, 6502, 6503 and 6504 have that layout without this zone.
  t.zoneDoublePro = code == 6408 || code == 6501;
  t.deuxPartiesParJoueur = code == 6502 || code == 6504;
  t.partiesQuatreCinqCroisees = code == 6504;
  // Codes 6500 to 6504 fall between the two tests and get false. 8003, 8006 and 8009 pass here
  // although they fail the test of reglesComposition.
  t.regleDivision = code < 6500 || code > 8000;
  t.titreRegions = code == 6502 || code == 6503;
  t.niveauRegionsEcran = code == 6503;
  t.pouleEcran = Parmi(code, {6500, 6502, 6504});
  // Copies deuxPartiesParJoueur, so it must come after it, and a code added there gains this trait
  // too. 6500 therefore has pouleEcran without poulePDF.
  t.poulePDF = t.deuxPartiesParJoueur;
  // 6503 and 6504 take the last branch with the ordinary codes, even though they have the Pro
  // layout.
  t.fiche = code == 6500   ? FicheComposition::Pro
            : code == 6501 ? FicheComposition::ProB
            : code == 6502 ? FicheComposition::Regions
                           : FicheComposition::Equipes;
  // 6020 and 6021 have the same numbers in kFormats; this trait tells them apart, in line with
  // their catalogue notes on tables tied or not tied to a group.
  t.tablesParGroupe = code == 6021;
  t.doublesParGroupe = code == 6020 || code == 6021;
  // The two codes whose catalogue note mentions "date naissance".
  t.dateNaissance = code == 406 || code == 3012;
  t.duos = code == 41;
  // Other codes keep the default titreImpose.
  if (t.duos) t.titreImpose = "COUPE DU LOIR ET CHER";
  t.categoriesParLigne = code == 59;
  // Both codes carry the catalogue note that puts the best-ranked player in position 1 in A and
  // position 3 in Y.
  t.meilleurClassePlace = code == 4020 || code == 449;
  // The catalogue note of 3014 gives 1 point for a singles and 2 for the double; 3013 has the same
  // order of games without that note.
  t.doubleDeuxPoints = code == 3014;
  // The list is not derived from the order of games: 203 names its pair, AB/XY, and is listed, but
  // 4011 names its pairs too and is not. A new code has to be added here by hand.
  t.doublesAutomatiques =
      Parmi(code, {206, 207, 41, 205, 203, 204, 184, 300, 301, 304, 308, 615, 4012, 4015});
  // 3013 gets the mention on screen alone, and codes outside both tests keep the default.
  if (Parmi(code, {205, 304, 305, 306, 307, 309, 409, 410, 3010}))
    t.tirageLettres = Mention::EcranEtPDF;
  else if (code == 3013)
    t.tirageLettres = Mention::Ecran;
  // A list of its own, because it does not follow tirageLettres: 306 is in both, 4014 only here.
  // 3013 is limited to the screen in both cases, 4019 only in this one.
  if (Parmi(code, {205, 304, 305, 306, 307, 309, 405, 409, 3010, 4010, 4011, 4014}))
    t.expedition = Mention::EcranEtPDF;
  else if (code == 3013 || code == 4019)
    t.expedition = Mention::Ecran;
  t.mentionDoubles = code == 405;
  return t;
}
