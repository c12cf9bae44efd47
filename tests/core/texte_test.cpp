/*
 * Pins down the text helpers case by case: cutting, number extraction, checks, clean-up, letter
 * case, displayed names and the hex scrambling. Most tests are tables of inputs and results run
 * through one function, so a new edge case is one more row. Strings are single-byte in code page
 * 1252, and cp converts the accented literals of this source before they are compared. Much of
 * what is fixed here concerns the edges: an empty delimiter, an absent match, a count of zero or
 * an overflow.
 */
#include "core/texte.h"

#include <gtest/gtest.h>

#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

using talvo::cp;

namespace {

// The functions share one signature, with the delimiter before the text, so that one table can
// drive them all.
struct Coupe {
  const char* nom;
  std::string (*f)(const std::string&, const std::string&);
  const char* delim;
  const char* s;
  const char* attendu;
};

TEST(Texte, CoupesParDelimiteur) {
  // An absent delimiter gives an empty text, not the whole one. The "last" variants look for
  // matches from the left without overlap: in "xaaay" the pair "aa" is taken at index 1 and the
  // next search starts at index 3, so the parts are "x" and "ay". A search from the right would
  // give "xa" and "y".
  const Coupe cas[] = {
      {"apres", TexteApres, "Phase", "1ère Phase 2", " 2"},
      {"apres fin", TexteApres, "-", "abc-", ""},
      {"apres absent", TexteApres, "-", "abc", ""},
      {"avant absent", TexteAvant, "-", "abc", ""},
      {"avant", TexteAvant, "-", "ab-c-d", "ab"},
      {"avant vide", TexteAvant, "", "abc", ""},
      {"avant dernier", TexteAvantDernier, "/", "a/b/c", "a/b"},
      {"avant dernier absent", TexteAvantDernier, "/", "abc", ""},
      {"avant dernier sans chevauchement", TexteAvantDernier, "aa", "xaaay", "x"},
      {"apres dernier", TexteApresDernier, "/", "a/b/c", "c"},
      {"apres dernier absent", TexteApresDernier, "/", "abc", ""},
      {"apres dernier sans chevauchement", TexteApresDernier, "aa", "xaaay", "ay"},
      {"apres dernier multiple", TexteApresDernier, "--", "a--b--c", "c"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.f(c.delim, c.s), c.attendu) << c.nom;
}

TEST(Texte, EntreEtNieme) {
  EXPECT_EQ(TexteEntre("(", ")", "a(b)c(d)"), "b");
  EXPECT_EQ(TexteEntre("(", ")", "a(bc"), "");
  EXPECT_EQ(TexteEntre("[", ")", "a(b)"), "");
  // A rank of zero or less skips nothing and returns the whole text, while a rank beyond the last
  // delimiter gives an empty one.
  EXPECT_EQ(TexteApresNieme("-", "a-b-c", 0), "a-b-c");
  EXPECT_EQ(TexteApresNieme("-", "a-b-c", -3), "a-b-c");
  EXPECT_EQ(TexteApresNieme("-", "a-b-c", 2), "c");
  EXPECT_EQ(TexteApresNieme("-", "a-b-c", 3), "");
  EXPECT_EQ(TexteEntreNieme("-", "-", "a-b-c-", 1), "b");
  // Both ends are required: after the second "-" there is "c" but no closing delimiter, so the
  // result is empty.
  EXPECT_EQ(TexteEntreNieme("-", "-", "a-b-c", 2), "");
  EXPECT_EQ(TexteEntreNieme("-", "-", "a-b-c-", 2), "c");
  EXPECT_EQ(TexteEntreNieme("-", "-", "a-b-c-", 0), "a");
}

TEST(Texte, ChampsEtOccurrences) {
  EXPECT_EQ(ChampNumero(";", "a;b", 0), "a");
  EXPECT_EQ(ChampNumero(";", "a;b", 1), "b");
  // A field beyond the end and an empty field look the same to the caller.
  EXPECT_EQ(ChampNumero(";", "a;b", 2), "");
  // Without a delimiter field 0 is the whole text, unlike TexteAvant, which returns nothing.
  EXPECT_EQ(ChampNumero(";", "abc", 0), "abc");
  EXPECT_EQ(ChampNumero(";", "a;;c", 1), "");
  EXPECT_EQ(ChampNumero(";", "a;;c", 2), "c");
  EXPECT_EQ(ChampNumero("--", "x--y--z", 2), "z");
  EXPECT_EQ(NombreOccurrences("aa", "aaaa"), 2);
  // Matches do not overlap: the first "aa" uses two of the three letters.
  EXPECT_EQ(NombreOccurrences("aa", "aaa"), 1);
  EXPECT_EQ(NombreOccurrences("", "abc"), 0);
  EXPECT_EQ(NombreOccurrences("x", ""), 0);
}

TEST(Texte, DecouperEnListe) {
  using V = std::vector<std::string>;
  // An empty field in the middle is kept, but a final delimiter does not open another one.
  EXPECT_EQ(DecouperEnListe("a;;b;", ";"), (V{"a", "", "b"}));
  EXPECT_EQ(DecouperEnListe("", ";"), V{});
  EXPECT_EQ(DecouperEnListe(";", ";"), V{""});
  // Line ends split as well as the delimiter, and CR LF counts as one break, so no empty entry
  // appears between a and b.
  EXPECT_EQ(DecouperEnListe("a\r\nb\nc\rd", ";"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(DecouperEnListe("a--b", "--"), (V{"a", "b"}));
  // An empty delimiter splits nowhere.
  EXPECT_EQ(DecouperEnListe("abc", ""), V{"abc"});
}

TEST(Texte, ExtraireEntier) {
  // Numbers are counted from 1, and a rank without a number gives the default. A minus directly
  // before the digits belongs to the number, so "abc-12x34" holds -12 and 34, while "10.2" holds
  // 10 and 2. The lowest int is written as a subtraction because 2147483648 does not fit an int
  // literal.
  struct {
    const char* s;
    int n;
    int defaut;
    int attendu;
  } cas[] = {
      {"Phase 2", 1, -1, 2},
      {"abc-12x34", 1, 0, -12},
      {"abc-12x34", 2, 0, 34},
      {"10.2", 3, 7, 7},
      {"10.2", 0, 7, 7},
      {"10.2", -1, 7, 7},
      {"sans chiffres", 1, 9, 9},
      {"sans chiffres", 5, 9, 9},
      {"007", 1, 0, 7},
      {"2147483647", 1, 0, 2147483647},
      {"x-2147483648", 1, 0, -2147483647 - 1},
      {"-5", 1, 0, -5},
      {"a--5", 1, 0, -5},
  };
  for (const auto& c : cas) EXPECT_EQ(ExtraireEntier(c.s, c.n, c.defaut), c.attendu) << c.s << " " << c.n;
  EXPECT_THROW(ExtraireEntier("2147483648", 1, 0), ErreurConversion);
  // Overflow throws when it is the requested number that is too large; asking for the first one,
  // as below, still works.
  EXPECT_THROW(ExtraireEntier("1 99999999999999999999", 2, 0), ErreurConversion);
  EXPECT_EQ(ExtraireEntier("1 99999999999999999999", 1, 0), 1);
  // This variant turns the overflow into the default.
  EXPECT_EQ(ExtraireEntierSur("99999999999999999999", 1, -4), -4);
  EXPECT_EQ(ExtraireEntierSur("a12", 1, -4), 12);
}

TEST(Texte, Tests) {
  EXPECT_TRUE(Contient("b", "abc"));
  // An empty text is not contained in anything, yet it counts as a prefix and as a suffix below.
  EXPECT_FALSE(Contient("", "abc"));
  EXPECT_FALSE(Contient("a", ""));
  EXPECT_TRUE(CommencePar("abc", ""));
  EXPECT_TRUE(CommencePar("abc", "ab"));
  EXPECT_FALSE(CommencePar("ab", "abc"));
  EXPECT_TRUE(FinitPar("abc", "bc"));
  EXPECT_TRUE(FinitPar("abc", ""));
  EXPECT_FALSE(FinitPar("bc", "abc"));
  // Blank and empty texts pass as numeric, so a caller about to convert has to test for them
  // separately.
  EXPECT_TRUE(EstNumerique("  "));
  EXPECT_TRUE(EstNumerique(""));
  EXPECT_TRUE(EstNumerique(" 0123 "));
  EXPECT_FALSE(EstNumerique("1 2"));
  EXPECT_FALSE(EstNumerique("-1"));
  // Outer blanks are trimmed before counting, inner ones count: " 12a " gives 1, "a b" gives 3.
  EXPECT_EQ(NombreNonChiffres(" 12a "), 1);
  EXPECT_EQ(NombreNonChiffres("a b"), 3);
}

TEST(Texte, InferieurOuEgalSansCasse) {
  // The comparison stops at the shorter length, so a text and its prefix are less or equal in both
  // directions; this is no strict order to sort by.
  EXPECT_TRUE(InferieurOuEgalSansCasse("abc", "ab"));
  EXPECT_TRUE(InferieurOuEgalSansCasse("ab", "abc"));
  EXPECT_FALSE(InferieurOuEgalSansCasse("B", "a"));
  EXPECT_TRUE(InferieurOuEgalSansCasse("a", "B"));
  EXPECT_TRUE(InferieurOuEgalSansCasse("ABC", "abc"));
  // é is byte 233 and z is 122; as signed chars é would be negative and come first.
  EXPECT_TRUE(InferieurOuEgalSansCasse("z", cp("é")));  // codes compared unsigned
  EXPECT_FALSE(InferieurOuEgalSansCasse(cp("é"), "z"));
}

TEST(Texte, Email) {
  struct {
    std::string s;
    bool ok;
  } cas[] = {
      {"a@b.cd", false},   // domain of 4
      {"a@bc.de", true},   // 5 with 2 after the first "."
      {"a@bcd.e", false},  // 5 with 1 after the first "."
      {"@bc.de", false},      {"a@b@c.de", false}, {"a b@bc.de", false},
      {cp("é@bc.de"), false}, {"abc.de", false},   {"jean.dupont-2_x@club.fr", true},
      {"a@bcdef", false},     {"a@bcd.e.f", true},
  };
  for (const auto& c : cas) EXPECT_EQ(EstEmailValide(c.s), c.ok) << c.s;
  // The character check alone accepts an empty text; the length rules are what reject an empty
  // address.
  EXPECT_TRUE(CaracteresEmailValides(""));
  EXPECT_FALSE(CaracteresEmailValides("a+b"));
}

TEST(Texte, RetirerPrefixeSuffixe) {
  std::string s = "abcabc";
  EXPECT_TRUE(RetirerPrefixe("ab", s));
  EXPECT_EQ(s, "cabc");
  EXPECT_FALSE(RetirerPrefixe("x", s));
  EXPECT_EQ(s, "cabc");
  // An empty prefix counts as removed, so true does not prove that the text changed.
  EXPECT_TRUE(RetirerPrefixe("", s));
  EXPECT_EQ(s, "cabc");
  EXPECT_TRUE(RetirerSuffixe("bc", s));
  EXPECT_EQ(s, "ca");
  EXPECT_FALSE(RetirerSuffixe("xca", s));
  EXPECT_EQ(s, "ca");
}

TEST(Texte, Barres) {
  // Repeated final slashes are reduced, but "//" keeps one as the root. AvecBarreFinale matches
  // the bare form plus one slash, hence "//" for the root, except that an empty path stays empty.
  struct {
    const char* p;
    const char* avec;
    const char* sans;
  } cas[] = {
      {"/data/dir//", "/data/dir/", "/data/dir"},
      {"/data/dir", "/data/dir/", "/data/dir"},
      {"", "", ""},
      {"//", "//", "/"},
      {"rel", "rel/", "rel"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(AvecBarreFinale(c.p), c.avec) << c.p;
    EXPECT_EQ(SansBarreFinale(c.p), c.sans) << c.p;
  }
}

TEST(Texte, Extraits) {
  EXPECT_EQ(CaracteresGauche("abc", 0), "");
  // Negative counts act as zero, and counts beyond the length return the whole text.
  EXPECT_EQ(CaracteresGauche("abc", -1), "");
  EXPECT_EQ(CaracteresGauche("abc", 2), "ab");
  EXPECT_EQ(CaracteresGauche("abc", 9), "abc");
  EXPECT_EQ(CaracteresDroite("abc", 5), "abc");
  EXPECT_EQ(CaracteresDroite("abc", 2), "bc");
  EXPECT_EQ(CaracteresDroite("abc", 0), "");
  EXPECT_EQ(InverserTexte("abc"), "cba");
  EXPECT_EQ(InverserTexte(""), "");
}

TEST(Texte, Nettoyages) {
  EXPECT_EQ(SansEspaces("a b"), "ab");
  // Only the plain space is removed; the tab and the no-break space A0 stay. The literals are
  // split because the c that follows would be read as part of the hex escape.
  EXPECT_EQ(SansEspaces("a\tb\xA0"
                        "c d"),
            "a\tb\xA0"
            "cd");
  EXPECT_EQ(SansPonctuation("a-b c.d"), "abcd");
  EXPECT_EQ(SansPonctuation("'*/\\-.;:,()_ x!"), "x!");
  // Outer blanks go first, then the accent; the space and the bracket before A are replaced one by
  // one, which gives two underscores. The degree sign is kept.
  EXPECT_EQ(NomFichierValide(cp(" Équipe n°1 (A) ")), cp("Equipe_n°1__A_"));
  EXPECT_EQ(NomFichierValide("a/b\\c:d;e,f.g-h'i*j"), "a_b_c_d_e_f_g_h_i_j");
  // The ends are trimmed too, not just the quote doubled.
  EXPECT_EQ(DoublerApostrophes(" l'as "), "l''as");
  // The apostrophe is left as it is; the other four special characters are escaped.
  EXPECT_EQ(EchapperXml("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;'");
}

TEST(Texte, SansAccentsSurToutLeCodePage) {
  const std::string remplaces = cp("àâãäçèéêëìîïòóôöùúûüÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ");
  const std::string attendus = "aaaaceeeeiiioooouuuuyAAAAAACEEEEIIIINOOOOOUUUUY";
  EXPECT_EQ(SansAccents(remplaces), attendus);
  const std::string gardes = cp("áåíñõýæœÆŒ€ß×÷Ø");
  EXPECT_EQ(SansAccents(gardes), gardes);
  // every byte outside the table goes through unchanged
  int changes = 0;
  // All 256 byte values are tried. The else branch shows that no listed letter stays unchanged,
  // and the final count then shows that no other byte was altered.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (SansAccents(one) != one)
      ++changes;
    else
      EXPECT_EQ(remplaces.find(one[0]), std::string::npos) << b;
  }
  EXPECT_EQ(changes, static_cast<int>(remplaces.size()));
}

TEST(Texte, Casse) {
  EXPECT_EQ(MajusculeCar('a'), 'A');
  // Case changes cover ASCII alone; an accented byte comes back as it went in.
  EXPECT_EQ(MajusculeCar('\xE9'), '\xE9');
  EXPECT_EQ(MinusculeCar('Z'), 'z');
  EXPECT_EQ(MinusculeCar('\xC9'), '\xC9');
  // Leading blanks vanish and inner runs shrink to one space. The hyphen does not start a word
  // here, and trailing blanks leave a single space.
  EXPECT_EQ(CapitaliserMots("  jean   DUPONT"), "Jean Dupont");
  EXPECT_EQ(CapitaliserMots("jean-pierre"), "Jean-pierre");
  EXPECT_EQ(CapitaliserMots(cp("élodie")), cp("élodie"));
  EXPECT_EQ(CapitaliserMots("a  "), "A ");
  EXPECT_EQ(CapitaliserMots("   "), "");
  // The first letter keeps its case, while the ones after a space or hyphen become capitals.
  EXPECT_EQ(Initiales("jean-pierre dupont"), "jPD");
  // The character after a separator is taken even if it is a blank: the second space becomes an
  // initial of its own, then C.
  EXPECT_EQ(Initiales("Marie  Curie"), "M C");
  EXPECT_EQ(Initiales("  "), "");
  EXPECT_EQ(Initiales("Paul- "), "P");
}

TEST(Texte, MajusculesEtMinusculesGardentLesAccents) {
  // stored names: ASCII letters change, the code page's accented letters stay as typed
  EXPECT_EQ(Majuscules(cp("dupont hélène d'arc")), cp("DUPONT HéLèNE D'ARC"));
  EXPECT_EQ(Minuscules(cp("ÉLODIE Ça")), cp("Élodie Ça"));
  EXPECT_EQ(Majuscules("a1-z\x9C\xFF"), "A1-Z\x9C\xFF");
  EXPECT_EQ(Minuscules(""), "");
  // names drawn in capitals: every letter with a capital in the code page gets it; ß, µ and ÷ stay
  EXPECT_EQ(MajusculesAccentuees(cp("lefèvre müller œdipe ÿ ß µ ÷ é1")),
            cp("LEFÈVRE MÜLLER ŒDIPE Ÿ ß µ ÷ É1"));
}

// Names as a person reads them, whatever their stored case and quotes.
TEST(Texte, NomsAffiches) {
  struct Cas {
    std::string nom, prenom, nomAffiche, prenomAffiche;
  };
  // Doubled apostrophes, as DoublerApostrophes stores them, become single again. First names get a
  // capital after a hyphen too, unlike CapitaliserMots, and runs of blanks shrink to one.
  const Cas cas[] = {
      {cp("MüLLER"), "JEAN-PAUL", cp("MÜLLER"), "Jean-Paul"},
      {"D''ARTAGNAN", "anne-sophie", "D'ARTAGNAN", "Anne-Sophie"},
      {cp("lefèvre"), cp("élodie"), cp("LEFÈVRE"), cp("Élodie")},
      {"DUPONT", cp("marie-élise  JOSÉ"), "DUPONT", cp("Marie-Élise José")},
      {"O''NEIL", "jean-", "O'NEIL", "Jean-"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(NomPersonneAffiche(c.nom), c.nomAffiche) << c.nom;
    EXPECT_EQ(PrenomAffiche(c.prenom), c.prenomAffiche) << c.prenom;
    // The leading space added here must not reach the joined name.
    EXPECT_EQ(NomPrenomAffiches(" " + c.nom, c.prenom), c.nomAffiche + " " + c.prenomAffiche) << c.nom;
  }
}

TEST(Texte, JoueurAbsent) {
  struct Cas {
    const char* nom;
    bool absent;
  };
  // The word must stand alone, apart from case and outer blanks. The last entry starts with an
  // accented capital, which is not treated as an A; its literal is split because b is a hex digit.
  for (const Cas& c : {Cas{"absent", true}, Cas{"ABSENT", true}, Cas{"  Absent \t", true},
                       Cas{"aBsEnT", true}, Cas{"", false}, Cas{"   ", false}, Cas{"ABSENTE", false},
                       Cas{"AB SENT", false}, Cas{"X ABSENT", false},
                       Cas{"\xC0"
                           "bsent",
                           false}}) {
    EXPECT_EQ(EstAbsent(c.nom), c.absent) << c.nom;
    // A name that is not the word comes back untouched, blanks included.
    EXPECT_EQ(SansAbsent(c.nom), c.absent ? std::string() : std::string(c.nom)) << c.nom;
  }
}

TEST(Texte, Brouillage) {
  EXPECT_EQ(BrouillerHexa("", "k"), "");
  // Each byte is combined with the key by exclusive or and written as two hex digits: 41 with 20
  // gives 61, 42 with 20 gives 62.
  EXPECT_EQ(BrouillerHexa("AB", " "), "6162");
  // A key shorter than the text starts again: the third byte meets 01 once more, and 03 with 01
  // gives 02.
  EXPECT_EQ(BrouillerHexa("\x01\x02\x03", "\x01\x02"), "000002");
  EXPECT_EQ(BrouillerHexa("a", "abcdef"), "00");
  EXPECT_EQ(DebrouillerHexa("", "k"), "");
  EXPECT_EQ(DebrouillerHexa("6162", " "), "AB");
  // The lone 6 is read as 06, which with 20 gives 26, the code of &.
  EXPECT_EQ(DebrouillerHexa("616", " "), "A&");  // a last single digit forms its own pair
  // The last sample is built with an explicit length, since it holds a zero byte that would
  // otherwise end the string.
  for (const std::string& s : {std::string("pass"), cp("équipe 1"), std::string("\0\xFF", 2)})
    EXPECT_EQ(DebrouillerHexa(BrouillerHexa(s, "cle"), "cle"), s);
  EXPECT_THROW(DebrouillerHexa("6G", "k"), ErreurConversion);
  EXPECT_THROW(DebrouillerHexa("6 ", "k"), ErreurConversion);
  // An empty key is refused both ways because there is no byte to combine with.
  EXPECT_THROW(BrouillerHexa("a", ""), std::invalid_argument);
  EXPECT_THROW(DebrouillerHexa("61", ""), std::invalid_argument);
}

TEST(Texte, GradesEtFeuilleBloquee) {
  // The position in this array is the grade number; values outside 0 to 6 give an empty text, as
  // does 0.
  const char* grades[] = {"", "AC", "AR", "AN", "AI", "AC st", "AR st"};
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(GradeArbitre(n), grades[n]);
  EXPECT_EQ(GradeArbitre(-1), "");
  EXPECT_EQ(GradeArbitre(7), "");
  talvo::RecordingMessageService m;
  // The function returns true after showing its message, so a caller can use the result to stop.
  EXPECT_TRUE(MessageFeuilleBloquee(m));
  ASSERT_EQ(m.shown.size(), 1u);
  const talvo::Message& msg = m.shown[0];
  EXPECT_EQ(msg.text, cp("La feuille est bloquée, plus aucune modification n'est possible.\r\rAbandon"));
  EXPECT_EQ(msg.caption, cp("Feuille bloquée"));
  EXPECT_EQ(msg.buttons, std::vector<talvo::MsgButton>{talvo::MsgButton::Ok});
  EXPECT_EQ(msg.style.background, 0xFF0000u);
  EXPECT_EQ(msg.style.textColour, 0xFFFFFFu);
  EXPECT_TRUE(msg.style.bold && msg.style.handCursor);
}

}  // namespace
