/*
 * Describes the nine bracket kinds as fixed tables and answers lookups on them by kind number. The
 * ListeParties routines each append the codes of one kind; ListeParties builds the lists once, and
 * PositionPartie and TourPartie read positions in them, so the order of the codes is itself data.
 * Genre gives the sizes and PlaceParRang the seeding. Unknown kinds give 0, an empty list or an
 * empty GenreTableau. LireFicheEquipeTableau stands apart: it reads one team row and changes the
 * table's filter and cursor.
 */
#include "brackets/codes_tableau.h"

#include <array>

#include "core/tdata.h"
#include "core/texte.h"

namespace talvo::tableaux {

namespace {

void Ajouter(std::vector<std::string>& l, std::initializer_list<const char*> codes) {
  for (const char* c : codes) l.emplace_back(c);
}
void AjouterBoites(std::vector<std::string>& l, int premiere, int derniere) {
  for (int n = premiere; n <= derniere; ++n) l.push_back(std::to_string(n) + "_0");
}
void AjouterPremierTour(std::vector<std::string>& l, int equipes) {
  for (int a = 1; a < equipes; a += 2) l.push_back(std::to_string(a) + "_" + std::to_string(a + 1));
}

// The smallest r such that lines a and b lie in one block of 2^r lines: the round of game a_b.
int TourDesLignes(int a, int b) {
  if (a < 1 || b < 1) return 0;
  // Lines count from 1, so 1 is taken off before the block test. For 5_12 the values 4 and 11
  // become 2 and 5, then 1 and 2, 0 and 1, and 0 and 0 after four shifts: round 4.
  int r = 0;
  while (r < 6 && ((a - 1) >> r) != ((b - 1) >> r)) ++r;
  return r;
}

}  // namespace

GenreTableau Genre(int kind) {
  // The columns are teams, rounds, games, boxes, fewest teams and integral. Games plus boxes must
  // equal the length of the kind's list below: kind 4 has 7 + 2 = 9 codes.
  static const std::array<GenreTableau, 10> genres{{
      {},
      {4, 2, 4, 4, 1, true},
      {4, 2, 3, 2, 1, false},
      {8, 3, 12, 8, 5, true},
      {8, 3, 7, 2, 5, false},
      {16, 4, 32, 16, 9, true},
      {16, 4, 15, 1, 9, false},
      {32, 5, 80, 32, 17, true},
      {32, 5, 31, 1, 17, false},
      {24, 2, 24, 24, 4, true},
  }};
  return GenreValide(kind) ? genres[static_cast<size_t>(kind)] : GenreTableau{};
}

bool GenreValide(int kind) { return kind >= 1 && kind <= 9; }

int NumeroTableau(int rgType, int rgIntegral) {
  if (rgType == 4) return 9;
  if (rgType < 0 || rgType > 3 || rgIntegral < 0 || rgIntegral > 1) return 0;
  return 2 * rgType + 1 + rgIntegral;
}

bool NombreEquipesCoherent(int kind, int n) {
  const GenreTableau g = Genre(kind);
  // An unknown kind has both bounds at 0, so without the first test a count of 0 would pass.
  return g.equipes > 0 && n >= g.minEntree && n <= g.equipes;
}

void ListeParties4Integral(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "1_4", "2_3", "1_0", "2_0", "3_0", "4_0"});
}

void ListeParties4Elimination(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "1_4", "1_0", "2_0"});
}

void ListeParties8Integral(std::vector<std::string>& l) {
  // Rounds are mixed here: 2_3 and 6_7 belong to round 2 but follow the round-3 games 1_8 and 4_5.
  // A round must therefore come from the line numbers, not from the position.
  Ajouter(l, {"1_2", "3_4", "5_6", "7_8", "1_4", "5_8", "1_8", "4_5", "2_3", "6_7", "3_6", "2_7"});
  AjouterBoites(l, 1, 8);
}

void ListeParties8Elimination(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "5_6", "7_8", "1_4", "5_8", "1_8", "1_0", "2_0"});
}

void ListeParties16Integral(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "5_6", "7_8", "9_10", "11_12", "13_14", "15_16"});
  Ajouter(l, {"1_4", "5_8", "9_12", "13_16", "2_3", "6_7", "10_11", "14_15"});
  Ajouter(l, {"1_8", "9_16", "4_5", "12_13", "3_6", "11_14", "2_7", "10_15"});
  Ajouter(l, {"1_16", "8_9", "5_12", "4_13", "3_14", "6_11", "7_10", "2_15"});
  AjouterBoites(l, 1, 16);
}

void ListeParties16Elimination(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "5_6", "7_8", "9_10", "11_12", "13_14", "15_16", "1_4", "5_8", "9_12", "13_16",
              "1_8", "9_16", "1_16", "1_0"});
}

void ListeParties32Integral(std::vector<std::string>& l) {
  Ajouter(l, {"1_2", "3_4", "5_6", "7_8", "9_10", "11_12", "13_14", "15_16", "17_18", "19_20", "21_22",
              "23_24", "25_26", "27_28", "29_30", "31_32"});
  Ajouter(l, {"1_4", "5_8", "9_12", "13_16", "17_20", "21_24", "25_28", "29_32", "2_3", "6_7", "10_11",
              "14_15", "18_19", "22_23", "26_27", "30_31"});
  Ajouter(l, {"1_8", "9_16", "17_24", "25_32", "4_5", "12_13", "20_21", "28_29", "3_6", "11_14", "19_22",
              "27_30", "2_7", "10_15", "18_23", "26_31"});
  Ajouter(l, {"1_16", "17_32", "8_9", "24_25", "5_12", "21_28", "4_13", "20_29", "3_14", "19_30", "6_11",
              "22_27", "7_10", "23_26", "2_15", "18_31"});
  Ajouter(l, {"1_32", "16_17", "9_24", "8_25", "5_28", "12_21", "13_20", "4_29", "3_30", "14_19", "11_22",
              "6_27", "7_26", "10_23", "15_18", "2_31"});
  AjouterBoites(l, 1, 32);
}

void ListeParties32Elimination(std::vector<std::string>& l) {
  AjouterPremierTour(l, 32);
  Ajouter(l, {"1_4", "5_8", "9_12", "13_16", "17_20", "21_24", "25_28", "29_32"});
  Ajouter(l, {"1_8", "9_16", "17_24", "25_32", "1_16", "17_32", "1_32", "1_0"});
}

void ListeParties24Groupes(std::vector<std::string>& l) {
  for (int g = 1; g <= 6; ++g) {
    // First line of the group: group 3 starts at 9 and gives 9_10, 11_12, 9_12, 10_11, then 9_0 to
    // 12_0. Boxes thus stand between the games of two groups, and group g starts at position 8g -
    // 7.
    const int a = 4 * g - 3;
    auto code = [](int x, int y) { return std::to_string(x) + "_" + std::to_string(y); };
    for (const std::string& c : {code(a, a + 1), code(a + 2, a + 3), code(a, a + 3), code(a + 1, a + 2)})
      l.push_back(c);
    AjouterBoites(l, a, a + 3);
  }
}

const std::vector<std::string>& ListeParties(int kind) {
  using Routine = void (*)(std::vector<std::string>&);
  static const std::array<Routine, 9> routines{
      ListeParties4Integral,    ListeParties4Elimination,  ListeParties8Integral,
      ListeParties8Elimination, ListeParties16Integral,    ListeParties16Elimination,
      ListeParties32Integral,   ListeParties32Elimination, ListeParties24Groupes};
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Slot 0 is never filled and serves as the empty list for unknown kinds.
  static const std::array<std::vector<std::string>, 10> listes = [] {
    std::array<std::vector<std::string>, 10> l;
    for (size_t k = 1; k <= 9; ++k) routines[k - 1](l[k]);
    return l;
  }();
  return GenreValide(kind) ? listes[static_cast<size_t>(kind)] : listes[0];
}

int PositionPartie(int kind, const std::string& code) {
  const std::vector<std::string>& l = ListeParties(kind);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

bool EstBoite(const std::string& code) { return FinitPar(code, "_0") && code.size() > 2; }

int TourPartie(int kind, int p) {
  const std::vector<std::string>& l = ListeParties(kind);
  if (p < 1 || p > static_cast<int>(l.size())) return 0;
  const std::string& c = l[static_cast<size_t>(p) - 1];
  // Boxes must be caught first, since TourDesLignes gives 0 for a second number of 0. In kind 2,
  // position 4 is 1_0 and gives 2 + 1 = 3.
  if (EstBoite(c)) return Genre(kind).tours + 1;
  return TourDesLignes(ExtraireEntierSur(c, 1, 0), ExtraireEntierSur(c, 2, 0));
}

int PlaceParRang(int kind, int rang) {
  static const std::vector<int> p4{1, 4, 3, 2};
  static const std::vector<int> p8{1, 8, 5, 4, 3, 6, 7, 2};
  static const std::vector<int> p16{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
  static const std::vector<int> p32{1, 32, 17, 16, 9,  24, 25, 8, 5, 28, 21, 12, 13, 20, 29, 4,
                                    3, 30, 19, 14, 11, 22, 27, 6, 7, 26, 23, 10, 15, 18, 31, 2};
  // A run of four ranks fills one group: ranks 5 to 8 go to places 6, 7, 8 and 5, all in the
  // second group.
  static const std::vector<int> p24{1,  4,  3,  2,  6,  7,  8,  5,  9,  12, 11, 10,
                                    14, 15, 16, 13, 17, 20, 19, 18, 22, 23, 24, 21};
  const std::vector<int>* t = nullptr;
  switch (kind) {
    case 1:
    case 2:
      t = &p4;
      break;
    case 3:
    case 4:
      t = &p8;
      break;
    case 5:
    case 6:
      t = &p16;
      break;
    case 7:
    case 8:
      t = &p32;
      break;
    case 9:
      t = &p24;
      break;
    default:
      return 0;
  }
  if (rang < 1 || rang > static_cast<int>(t->size())) return 0;
  return (*t)[static_cast<size_t>(rang) - 1];
}

}  // namespace talvo::tableaux

talvo::tableaux::typeFicheEquipeTableau LireFicheEquipeTableau(TDATA& d, int id) {
  talvo::tableaux::typeFicheEquipeTableau f;
  talvo::Table& t = d.CDStableauEquipes;
  if (!t.Active()) return f;
  // Cleared so that the search covers the whole table. The caller's filter is not put back.
  t.SetFiltered(false);
  t.SetFilter({});
  const int r = t.FindRow("ID_EQUIPE", talvo::Value{id});
  // Id 0 marks the empty record, so it counts as not found even if a row carries it. The cursor
  // then goes to the first row; when the team is found, it goes to that team's row.
  if (r < 0 || id == 0) {
    t.First();
    return f;
  }
  t.GotoRow(r);
  auto texte = [&](const char* champ) { return talvo::TexteDe(t.Get(r, champ)); };
  auto entier = [&](const char* champ) { return talvo::EntierDe(t.Get(r, champ)); };
  f.ID_EQUIPE = entier("ID_EQUIPE");
  f.NUMERO_CLUB = texte("NUMERO_CLUB");
  f.NOM_CLUB = texte("NOM_CLUB");
  f.NUMERO_ENTENTE = texte("NUMERO_ENTENTE");
  f.NOM_ENTENTE = texte("NOM_ENTENTE");
  f.NUMERO_EQUIPE = entier("NUMERO_EQUIPE");
  f.CAPITAINE = texte("CAPITAINE");
  for (int k = 0; k < 10; ++k) f.JOUEUR[k] = texte(("JOUEUR" + std::to_string(k + 1)).c_str());
  f.POINTS = entier("POINTS");
  f.PLACE = entier("PLACE");
  return f;
}
