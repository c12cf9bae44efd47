#pragma once
// Stateless routines on short texts (code page 1252 bytes). Positions count from 1; searches are
// exact, case-sensitive, left to right, and successive occurrences never overlap. An empty
// delimiter is never found. Case changes touch the ASCII letters only.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvo {
class MessageService;
}

// A text that does not read as the number (or date) asked for.
class ErreurConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cutting by a delimiter: every one gives an empty text when the delimiter is missing.
std::string TexteAvant(const std::string& delim, const std::string& s);
std::string TexteApres(const std::string& delim, const std::string& s);
std::string TexteAvantDernier(const std::string& delim, const std::string& s);
std::string TexteApresDernier(const std::string& delim, const std::string& s);
// Between the first delimA and the next delimB.
std::string TexteEntre(const std::string& delimA, const std::string& delimB, const std::string& s);
// After the n-th occurrence; s itself for n <= 0.
std::string TexteApresNieme(const std::string& delim, const std::string& s, int n);
std::string TexteEntreNieme(const std::string& delimA, const std::string& delimB, const std::string& s,
                            int n);
// Field n (from 0) of s cut at delim; the last field needs no trailing delimiter.
std::string ChampNumero(const std::string& delim, const std::string& s, int n);
int NombreOccurrences(const std::string& delim, const std::string& s);
// Every delim and every line break already in s separates items; a trailing one adds no item.
std::vector<std::string> DecouperEnListe(const std::string& s, const std::string& delim);

// The n-th run of digits (from 1), negative when a "-" precedes it; defaut when there is none.
// Throws ErreurConversion when the run lies beyond the 32-bit range.
int32_t ExtraireEntier(const std::string& s, int n, int32_t defaut);
// The same, giving defaut instead of throwing (for painting, export and sorting).
int32_t ExtraireEntierSur(const std::string& s, int n, int32_t defaut);
// A whole text that reads as a 32-bit integer (blanks around and a sign allowed); nothing otherwise.
std::optional<int> EntierStrict(const std::string& s);

bool Contient(const std::string& sub, const std::string& s);
bool CommencePar(const std::string& s, const std::string& prefix);
bool FinitPar(const std::string& s, const std::string& suffix);
// Only digits once trimmed (true for an empty or blank text).
bool EstNumerique(const std::string& s);
int NombreNonChiffres(const std::string& s);
bool InferieurOuEgalSansCasse(const std::string& a, const std::string& b);
bool CaracteresEmailValides(const std::string& s);
bool EstEmailValide(const std::string& s);

// Remove prefix / suffix from s when it is there; true then (and for an empty one).
bool RetirerPrefixe(const std::string& prefix, std::string& s);
bool RetirerSuffixe(const std::string& suffix, std::string& s);
// Exactly one trailing "/" (empty stays empty; "/" only stays as is) / none.
std::string AvecBarreFinale(const std::string& path);
std::string SansBarreFinale(const std::string& path);
std::string CaracteresGauche(const std::string& s, int n);
std::string CaracteresDroite(const std::string& s, int n);
std::string InverserTexte(const std::string& s);
std::string SansEspaces(const std::string& s);
std::string SansPonctuation(const std::string& s);
std::string SansAccents(const std::string& s);
std::string NomFichierValide(const std::string& s);
std::string DoublerApostrophes(const std::string& s);
// Every "''" back to one "'" (a club name stored doubled by an older version, as it is shown).
std::string ApostrophesSimples(const std::string& s);
std::string EchapperXml(const std::string& s);
char MajusculeCar(char c);
char MinusculeCar(char c);
// The whole text through MajusculeCar / MinusculeCar: accented letters of the code page stay as they
// are, as in the stored names ("DUPONT Hélène" keeps its "é" and its "É").
std::string Majuscules(const std::string& s);
std::string Minuscules(const std::string& s);
// A name that reads "absent" once trimmed, whatever its case: the empty place of a player.
bool EstAbsent(const std::string& nom);
// Empty for such a name; the name as it is otherwise.
std::string SansAbsent(const std::string& nom);
std::string CapitaliserMots(const std::string& s);
std::string Initiales(const std::string& name);
// Blanks (code <= 32) removed at both ends.
std::string Rogner(const std::string& s);

// Reversible XOR scrambling as upper-case hexadecimal. The key must not be empty
// (std::invalid_argument); a pair that is not hexadecimal throws ErreurConversion.
std::string BrouillerHexa(const std::string& s, const std::string& key);
std::string DebrouillerHexa(const std::string& hex, const std::string& key);

// Referee grade text of n (0 to 6): "", "AC", "AR", "AN", "AI", "AC st", "AR st"; empty otherwise.
std::string GradeArbitre(int n);
// Tells the user, modally, that the sheet is locked; always true.
bool MessageFeuilleBloquee(talvo::MessageService& messages);
