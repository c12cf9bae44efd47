/*
 * Translates between format codes, player letters, game line-ups and the players of a sheet.
 * Constant tables give the letters for each code and side; small look-ups pick the n-th element or
 * search for a letter. A letter found becomes a player key, from which the name is read. The last
 * functions start instead from a game of the current sheet and build the text for one side, single
 * or pair. Side 0 is A and any other value is X throughout the list look-ups.
 */
#include "core/lettres.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"

namespace {

// Serves two tables: kLettresEquipe holds plain runs of letters in it, kLettresParties lists whose
// elements each end with a dash.
struct LettresEquipes {
  // Both bounds are included; a line for a single code has them equal.
  int premier, dernier;  // range of codes
  const char* a;
  const char* x;
};

// No two lines cover the same code, so their order does not matter; an overlapping line added
// later would be hidden by the earlier one. Codes without a line give an empty text.
constexpr LettresEquipes kLettresEquipe[] = {
    {41, 41, "ABCDEF", "XYZRST"},
    {615, 615, "ABCDEF", "XYZRST"},
    {6020, 6020, "ABCDEF", "XYZRST"},
    {6021, 6021, "ABCDEF", "XYZRST"},
    {8006, 8006, "ABCDEF", "XYZRST"},
    {59, 59, "ABC...", "QRS..."},
    {67, 67, "ABC", "XYZ"},
    {206, 206, "ABC", "XYZ"},
    {300, 309, "ABC", "XYZ"},
    {403, 403, "ABC", "XYZ"},
    {3010, 3012, "ABC", "XYZ"},
    {3015, 3015, "ABC", "XYZ"},
    {3072, 3072, "ABC", "XYZ"},
    {5000, 5000, "ABC", "XYZ"},
    {6500, 6504, "ABC", "XYZ"},
    {8003, 8003, "ABC", "XYZ"},
    {72, 72, "AB", "XY"},
    {184, 184, "AB", "XY"},
    {203, 203, "AB", "XY"},
    {204, 204, "AB", "XY"},
    {205, 205, "AB", "XY"},
    {207, 207, "AB", "XY"},
    {5001, 5001, "AB", "XY"},
    {84, 84, "ABCD", "WXYZ"},
    {405, 405, "ABCD", "WXYZ"},
    {406, 406, "ABCD", "WXYZ"},
    {407, 407, "ABCD", "WXYZ"},
    {409, 409, "ABCD", "WXYZ"},
    {419, 419, "ABCD", "WXYZ"},
    {449, 449, "ABCD", "WXYZ"},
    {2234, 2234, "ABCD", "WXYZ"},
    {4010, 4020, "ABCD", "WXYZ"},
    {408, 408, "ABCD", "XYZW"},
    {3013, 3013, "ABCD", "XYZW"},
    {3014, 3014, "ABCD", "XYZW"},
    {6408, 6408, "ABCD", "XYZW"},
    {4021, 4021, "ABCDE", "XYZRS"},
    {8009, 8009, "ABCDEFGHI", "XYZRSTUVW"},
};

// One list for one side; the two sides have separate tables because they group the codes
// differently.
struct ListeCote {
  int premier, dernier;
  const char* liste;
};

// side A: every code but these has ten letters
constexpr ListeCote kJoueursA[] = {
    {3013, 3014, "A-B-C-D-"},
    {6500, 6501, "A-B-C-Rpt-"},
};

// Unlike side A, a code that is not here has no default: its list is empty. The order of the
// letters is the order of the player lines, so in "W-X-Y-Z-" the third line is Y.
constexpr ListeCote kJoueursX[] = {
    {408, 408, "X-Y-Z-W-"},
    {3013, 3013, "X-Y-Z-W-"},
    {3014, 3014, "X-Y-Z-W-"},
    {6408, 6408, "X-Y-Z-W-"},
    {6500, 6500, "X-Y-Z-Rpt-"},
    {6501, 6501, "X-Y-Z-Rpt-"},
    {41, 41, "X-Y-Z-R-S-T-"},
    {615, 615, "X-Y-Z-R-S-T-"},
    {6020, 6020, "X-Y-Z-R-S-T-"},
    {6021, 6021, "X-Y-Z-R-S-T-"},
    {8006, 8006, "X-Y-Z-R-S-T-"},
    {59, 59, "Q-R-S-T-U-V-W-X-Y-Z-"},
    {67, 67, "X-Y-Z-"},
    {204, 204, "X-Y-Z-"},
    {206, 206, "X-Y-Z-"},
    {300, 309, "X-Y-Z-"},
    {403, 403, "X-Y-Z-"},
    {3010, 3010, "X-Y-Z-"},
    {3012, 3012, "X-Y-Z-"},
    {3015, 3015, "X-Y-Z-"},
    {5000, 5000, "X-Y-Z-"},
    {5001, 5001, "X-Y-Z-"},
    {6502, 6504, "X-Y-Z-"},
    {8003, 8003, "X-Y-Z-"},
    {72, 72, "X-Y-"},
    {184, 184, "X-Y-"},
    {203, 203, "X-Y-"},
    {205, 205, "X-Y-"},
    {207, 207, "X-Y-"},
    {2234, 2234, "X-Y-"},
    {84, 84, "W-X-Y-Z-"},
    {405, 407, "W-X-Y-Z-"},
    {409, 409, "W-X-Y-Z-"},
    {419, 419, "W-X-Y-Z-"},
    {449, 449, "W-X-Y-Z-"},
    {4010, 4020, "W-X-Y-Z-"},
    {3011, 3011, "X-Y-Z-R-S-"},
    {4021, 4021, "X-Y-Z-R-S-"},
    {3072, 3072, "X-Y-Z-R-"},
    {8009, 8009, "X-Y-Z-R-S-T-U-V-W-"},
};

// Element n of both strings describes game n, so the two must keep the same number of elements.
// For code 72 the third game is A against Y. An element may be several characters ("AB", "Double
// 1"), contain line breaks or be a single blank, but never a dash, which would split it and shift
// every game after it.
constexpr LettresEquipes kLettresParties[] = {
    {41, 41, "A-C-E-B-D-F-AB-CD-EF-A-D-E-B-C-F-", "X-Z-S-Y-R-T-XY-ZR-ST-Y-Z-T-X-R-S-"},
    {59, 59, "A-B-C-D-E-F-G-H-I-J-", "Q-R-S-T-U-V-W-X-Y-Z-"},
    {67, 67, "A-B-C-A-C-B-Double-", "Y-X-Z-X-Y-Z-Double-"},
    {72, 72, "A-B-A-B-", "X-Y-Y-X-"},
    {84, 84, "A-C-B-D-Double-A-C-B-D-", "W-Y-X-Z-Double-X-Z-W-Y-"},
    {184, 184, "AB-A-B-", "XY-X-Y-"},
    {203, 203, "A-B-AB-", "X-Y-XY-"},
    {204, 204, "A-B-AB-", "X-Y-XY-"},
    {2234, 2234, "A-B-AB-", "X-Y-XY-"},
    {205, 205, "A-B-AB-A-B-", "X-Y-XY-Y-X-"},
    {206, 206, "BC-B-A-C-A-", "YZ-Z-Y-X-X-"},
    {207, 207, "AB-A-B-B-A-", "XY-Y-X-Y-X-"},
    {300, 300, "A-B-BC-A-C-", "X-Y-XZ-Y-Z-"},
    {301, 301, "A-C-B-C-A-BC-A-B-", "Z-X-Y-Z-X-YZ-Y-X-"},
    {302, 302, "A-B-C-", "X-Y-Z-"},
    {303, 303, "A-B-Double-A-B-", "X-Y-Double-Y-X-"},
    {304, 304, "A-B-BC-A-C-", "Y-X-YZ-X-Z-"},
    {305, 305, "A-B-C-A-B-", "Y-X-Z-X-Y-"},
    {6500, 6500, "A-B-C-A-B-", "Y-X-Z-X-Y-"},
    {6503, 6503, "A-B-C-A-B-", "Y-X-Z-X-Y-"},
    {306, 306, "A-B-C-A-C-B-", "Y-X-Z-X-Y-Z-"},
    {307, 307, "A-B-C-Double-A-C-B-", "Y-X-Z-Double-X-Y-Z-"},
    {308, 308, "A-C-C-B-A-BC-B-A-", "Z-X-Y-Z-X-YZ-X-Y-"},
    {309, 309, "A-B-C-B-A-C-B-C-A-", "X-Y-Z-X-Z-Y-Z-X-Y-"},
    {8003, 8003, "A-B-C-B-A-C-B-C-A-", "X-Y-Z-X-Z-Y-Z-X-Y-"},
    {403, 403, "A-B-C-Double-", "X-Y-Z-Double-"},
    {405, 405, "A-B-Double-A-B-", "W-X-Double-X-W-"},
    {406, 406, "A-B-Double-A-B-", "W-X-Double-X-W-"},
    {407, 407, "D-A-Double-B-C-", "Z-W-Double-X-Y-"},
    {408, 408, "A-B-dbl-A-B-", "X-Y-dbl-Y-X-"},
    {6408, 6408, "A-B-dbl-A-B-", "X-Y-dbl-Y-X-"},
    {409, 409, "A-C-B-D-A-C-B-D-Double-", "W-Y-X-Z-X-Z-W-Y-Double-"},
    {419, 419, "Double 1-Double 2-A-B-C-D-A-B-D-C-D-C-A-B-C-D-A-B-",
     "Double 1-Double 2-W-X-Y-Z-X-W-Y-Z-W-X-Z-Y-W-X-Y-Z-"},
    {449, 449, "A-B-C-D-A-B-D-C-A-C-D-B-Double-", "W-X-Y-Z-X-W-Y-Z-Y-W-X-Z-Double-"},
    {615, 615, "A-C-E-B-D-F-AB-CD-EF-A-C-E-B-D-F-", "X-Z-S-Y-R-T-XY-ZR-ST-Y-R-T-X-Z-S-"},
    {3010, 3010, "A-B-C-B-Double-A-C-B-C-A-", "X-Y-Z-X-Double-Z-Y-Z-X-Y-"},
    {3011, 3011, "A-B-C-B-Double-A-C-B-C-A-", "X-Y-Z-X-Double-Z-Y-Z-X-Y-"},
    {3012, 3012, "A-B-C-B-Double-A-C-B-C-A-", "X-Y-Z-X-Double-Z-Y-Z-X-Y-"},
    {3072, 3072, "A-B-C-B-Double-A-C-B-C-A-", "X-Y-Z-X-Double-Z-Y-Z-X-Y-"},
    {3013, 3013, "A-B-C-B-A-C-Double-B-C-A-", "X-Y-Z-X-Z-Y-Double-Z-X-Y-"},
    {3014, 3014, "A-B-C-B-A-C-Double-B-C-A-", "X-Y-Z-X-Z-Y-Double-Z-X-Y-"},
    {3015, 3015, "A-B-C-AB-B-C-A-BC-A-C-B-AC-", "X-Y-Z-XY-Z-X-Y-XZ-Z-Y-X-YZ-"},
    {4010, 4010, "A-C-B-D-AB-A-C-B-D-CD-", "W-Y-X-Z-Double 1-X-Z-W-Y-Double 2-"},
    {4011, 4011, "A-C-B-D-Double 1-Double 2-A-C-B-D-", "W-Y-X-Z-Double 1-Double 2-X-Z-W-Y-"},
    {4012, 4012, "A-C-B-D-AB-CD-A-D-B-C-", "W-Y-X-Z-WX-YZ-X-Y-W-Z-"},
    {4013, 4013, "Double 1-Double 2-A-B-C-D-A-B-D-C-A-C-D-B-", "Double 1-Double 2-W-X-Y-Z-X-W-Y-Z-Y-W-X-Z-"},
    {4014, 4014, "A-B-C-D-A-B-D-C-Double 1-Double 2-A-C-D-B-", "W-X-Y-Z-X-W-Y-Z-Double 1-Double 2-Y-W-X-Z-"},
    {4020, 4020, "A-B-C-D-A-B-D-C-Double 1-Double 2-A-C-D-B-", "W-X-Y-Z-X-W-Y-Z-Double 1-Double 2-Y-W-X-Z-"},
    {4015, 4015, "CD-A-B-C-D-AB-A-B-D-C-A-C-D-B-", "YZ-W-X-Y-Z-WX-X-W-Y-Z-Y-W-X-Z-"},
    {4016, 4016, "A-B-C-D-A-B-D-C-D-C-A-B-C-D-A-B-", "W-X-Y-Z-X-W-Y-Z-W-X-Z-Y-W-X-Y-Z-"},
    {4017, 4017, "A-B-C-D-A-B-D-C-D-C-A-B-C-D-A-B-Double 1-", "W-X-Y-Z-X-W-Y-Z-W-X-Z-Y-W-X-Y-Z-Double 1-"},
    {4018, 4018, "A-B-C-D-A-B-D-C-Double 1-Double 2-D-C-A-B-C-D-A-B-",
     "W-X-Y-Z-X-W-Y-Z-Double 1-Double 2-W-X-Z-Y-W-X-Y-Z-"},
    {4019, 4019, "A-B-C-D-A-B-D-C-D-C-A-B-Double 1-Double 2-C-D-A-B-",
     "W-X-Y-Z-X-W-Y-Z-W-X-Z-Y-Double 1-Double 2-W-X-Y-Z-"},
    {4021, 4021, "A-B-C-D-A-B-D-C-Double 1-Double 2-A-C-D-B-", "X-Y-Z-R-Y-X-Z-R-Double 1-Double 2-Z-X-Y-R-"},
    {5000, 5000, "A-B-C- - -", "X-Y-Z- - -"},
    {5001, 5001, "A-B-A- -", "X-Y- -X-"},
    {6020, 6020, "A-D-B-E-C-F-B-DEF-A-E-C-D-ABC-F-B-E-C-F-A-D-",
     "X-R-Y-S-Z-T-X-RST-Z-R-Y-T-XYZ-S-Z-T-X-R-Y-S-"},
    {6021, 6021, "A-D-B-E-C-F-B-DEF-A-E-C-D-ABC-F-B-E-C-F-A-D-",
     "X-R-Y-S-Z-T-X-RST-Z-R-Y-T-XYZ-S-Z-T-X-R-Y-S-"},
    {6501, 6501, "A-B-C-B-AC-", "X-Y-Z-X-YZ-"},
    {6502, 6502, "A-B-Db-A\rou\rC-B\rou\rC-", "Y-X-Db-X\rou\rZ-Y\rou\rZ-"},
    {6504, 6504, "A-B-Db-A\rou\rB-C-", "X-Y-Db-Z-X\rou\rY-"},
    {8006, 8006, "A-B-C-B-A-C-B-C-A-D-E-F-E-D-F-E-F-D-", "X-Y-Z-X-Z-Y-Z-X-Y-R-S-T-R-T-S-T-R-S-"},
    {8009, 8009, "A-B-C-B-A-C-B-C-A-D-E-F-E-D-F-E-F-D-G-H-I-H-G-I-H-I-G-",
     "X-Y-Z-X-Z-Y-Z-X-Y-R-S-T-R-T-S-T-R-S-U-V-W-U-W-V-W-U-V-"},
};

// N is deduced from the array, so a line added to a table is searched without any count to update.
template <class T, size_t N>
const T* Chercher(const T (&table)[N], int code) {
  // The first line whose range contains the code is returned, as a pointer into the constant
  // table; null means the code is not listed and callers must test for it.
  for (const T& e : table)
    if (code >= e.premier && code <= e.dernier) return &e;
  return nullptr;
}

std::string Element(const std::string& liste, int n) {
  // Callers count from 1, the search from 0: n = 3 asks for index 2. Zero and negative numbers are
  // treated as 1 and give the first element.
  return TexteEntreNieme("-", "-", liste, std::max(n, 1) - 1);
}

// Key of the line holding the letter: side X wins over side A for the same line, a later line over an
// earlier one.
int CleLettre(int idFeuille, int code, const std::string& lettre) {
  int cle = 0;
  // An invalid sheet gives 0, the same answer as a letter that is not found.
  if (!IdFeuilleValide(idFeuille)) return 0;
  // The loop does not stop at a match, which is what gives later lines precedence. With code 6500
  // "Rpt" is fourth on both sides, so once the loop reaches 4 the key of side X is returned.
  const int nb = JoueursParEquipe(code);
  for (int n = 1; n <= nb; ++n) {
    // Letters are numbered from 1 and key positions from 0, hence n - 1: the second letter of a
    // side has position 1.
    if (LettreJoueur(0, n, code) == lettre) cle = CleJoueur(idFeuille, 0, n - 1);
    if (LettreJoueur(1, n, code) == lettre) cle = CleJoueur(idFeuille, 1, n - 1);
  }
  return cle;
}

// NOM, two blanks, PRENOM; empty for a player named "absent".
std::string NomSaufAbsent(const typeJoueur& j) { return SansAbsent(j.NOM + "  " + j.PRENOM); }

std::string Paire(const std::string& a, const std::string& b) {
  // Both names are needed: when one partner is absent the pair is empty, rather than a single name
  // followed by a slash.
  return (!a.empty() && !b.empty()) ? a + " / " + b : std::string();
}

typePartie PartieCourante(TDATA& d, int n) {
  // Games are always taken from the current sheet, so FeuilleCourante must be set before a
  // function that takes only a game number is called.
  return LirePartie(d, ClePartie(d.FeuilleCourante.IDFEUILLE, n));
}

}  // namespace

std::string LettresEquipe(int code, int cote) {
  const LettresEquipes* e = Chercher(kLettresEquipe, code);
  if (!e) return {};
  // The C string from the table is copied into the returned std::string.
  return cote == 0 ? e->a : e->x;
}

std::string ListeLettresJoueurs(int cote, int code) {
  if (cote == 0) {
    const ListeCote* e = Chercher(kJoueursA, code);
    // Ten letters is the fallback for side A even when the code is unknown, whereas side X below
    // then gives an empty list.
    return e ? e->liste : "A-B-C-D-E-F-G-H-I-J-";
  }
  const ListeCote* e = Chercher(kJoueursX, code);
  return e ? e->liste : "";
}

std::string LettreJoueur(int cote, int n, int code) { return Element(ListeLettresJoueurs(cote, code), n); }

int RangJoueurLettre(int cote, int code, const std::string& lettre) {
  // Ranks start at 1, so 0 is free to mean that the letter is not on this side. Only the given
  // side is searched, unlike CleLettre, and the last match wins.
  int rang = 0;
  const int nb = JoueursParEquipe(code);
  for (int n = 1; n <= nb; ++n)
    if (LettreJoueur(cote, n, code) == lettre) rang = n;
  return rang;
}

std::string ListeLettresParties(int cote, int code) {
  // The ranges in this table are all single codes; an unlisted code gives an empty list for both
  // sides.
  const LettresEquipes* e = Chercher(kLettresParties, code);
  if (!e) return {};
  return cote == 0 ? e->a : e->x;
}

std::string LettresPartie(int cote, int n, int code) { return Element(ListeLettresParties(cote, code), n); }

int CleJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre) {
  const int cle = CleLettre(idFeuille, code, lettre);
  if (cle == 0) return 0;
  // A key is returned only if the line is held by a player with a licence id above 0; a letter
  // whose line has none gives 0, like an unknown letter.
  return LireJoueur(d, cle).IDLICENCIE > 0 ? cle : 0;
}

std::string NomJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre) {
  // Uses CleLettre directly, so a player without a licence id is still named here, although
  // CleJoueurLettre would answer 0 for him. An unknown letter reads key 0.
  const typeJoueur j = LireJoueur(d, CleLettre(idFeuille, code, lettre));
  return NomPersonneAffiche(j.NOM) + "  " + PrenomAffiche(j.PRENOM);
}

typeJoueur LireJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre) {
  // With no match, or no licence id, this reads key 0.
  return LireJoueur(d, CleJoueurLettre(d, idFeuille, code, lettre));
}

namespace {

// A player of the sheet named as pages and screens show him (core/texte_affiche.h).
typeJoueur JoueurAffiche(TDATA& d, int idJoueurEquipe) {
  // j is a local copy, so changing the names for display does not touch the stored player.
  typeJoueur j = LireJoueur(d, idJoueurEquipe);
  j.NOM = NomPersonneAffiche(j.NOM);
  j.PRENOM = PrenomAffiche(j.PRENOM);
  return j;
}

// lire decides which form of the names is used, stored or displayed; the choice of players and the
// pairing are the same for both public functions.
std::string JoueursPartie(TDATA& d, int n, int cote, typeJoueur (*lire)(TDATA&, int)) {
  const typePartie p = PartieCourante(d, n);
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  const int titulaire = cote == 0 ? p.IDJOUEURA : p.IDJOUEURX;
  // A replacement id above 0 takes the place of the regular player: 0 and 12 read key 12, 15 and
  // 12 read key 15.
  const std::string joueur = NomSaufAbsent(lire(d, remplacant > 0 ? remplacant : titulaire));
  // "D" marks a doubles game; for any other kind the single name is the answer, empty if he is
  // absent.
  if (p.GENRE != "D") return joueur;
  // The partner is read from his own field, and the replacement id is not applied to him.
  const std::string partenaire = NomSaufAbsent(lire(d, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX));
  return Paire(joueur, partenaire);
}

}  // namespace

// Passes LireJoueur itself, so names come as stored; JoueursPartieAffiches below passes the
// display version.
std::string JoueursPartieTexte(TDATA& d, int n, int cote) { return JoueursPartie(d, n, cote, LireJoueur); }

std::string JoueursPartieAffiches(TDATA& d, int n, int cote) {
  return JoueursPartie(d, n, cote, JoueurAffiche);
}

std::string LibelleJoueursPartie(TDATA& d, int n, int cote) {
  const typePartie p = PartieCourante(d, n);
  // The regular player is read here, without the replacement test made in JoueursPartie.
  const typeJoueur j = JoueurAffiche(d, cote == 0 ? p.IDJOUEURA : p.IDJOUEURX);
  std::string libelle;
  if (p.GENRE != "D") {
    libelle = j.NOM + "  " + j.PRENOM + " (" + j.MENSUELS + ")";
    // The place is added for echelon "N" only: a PLACE of "12" ends the label with " N12".
    if (j.ECHELON == "N") libelle += " N" + j.PLACE;
  } else {
    const typeJoueur partenaire = JoueurAffiche(d, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
    // In doubles the points and place are left out, and one absent partner empties the label.
    libelle = Paire(NomSaufAbsent(j), NomSaufAbsent(partenaire));
  }
  // A single player with no name and no points leaves only blanks and "()", which is turned into
  // an empty label.
  return Rogner(libelle) == "()" ? std::string() : libelle;
}
