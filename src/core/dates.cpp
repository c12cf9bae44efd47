/*
 * Turns date texts into day counts and back, checks and reorders them, and derives the sport age
 * category from a birth year. For day counts, a text is split, its parts are read as integers and
 * EncoderDate rejects impossible days, so the later comparison works on plain numbers. Unreadable
 * input to the day counts or the category throws ErreurConversion, which the variants ending in
 * Sur turn into an empty result. No state is kept between calls: the current day comes from the
 * clock the caller passes.
 */
#include "core/dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/texte.h"
#include "platform/cp1252.h"

namespace {

namespace chr = std::chrono;

// Day 0 of the date-times: 31/12/1899 is 1, 01/01/1900 is 2, and days before the origin are
// negative.
constexpr chr::sys_days kOrigine = chr::year{1899} / 12 / 30;

std::string Deux(const std::string& x) { return x.size() < 2 ? "0" + x : x; }

// Day, month and year parts of a date text.
struct Parties {
  std::string jour, mois, annee;
};

// The parts stay unchecked text, so the functions that only reorder a date never fail on an
// impossible one: '45/13/2023' becomes '2023/13/45'.
Parties Decouper(const std::string& s) {
  const std::string t = Rogner(s);
  return {TexteAvant("/", t), TexteEntre("/", "/", t), TexteApresDernier("/", t)};
}

// A decimal integer with an optional sign, blanks around it allowed.
bool LireEntier(const std::string& s, int& v) {
  const std::string t = Rogner(s);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // At most 9 digits, so the value stays below 1,000,000,000 and fits an int. An empty text or a
  // lone sign fails too; on failure v keeps its previous value.
  if (i == t.size() || t.size() - i > 9) return false;
  long acc = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    acc = acc * 10 + (t[i] - '0');
  }
  v = static_cast<int>(t[0] == '-' ? -acc : acc);
  return true;
}

int Entier(const std::string& s) {
  int v = 0;
  if (!LireEntier(s, v)) throw ErreurConversion("'" + s + talvo::cp("' n'est pas une valeur entière valide"));
  return v;
}

bool DateExiste(int a, int m, int j) {
  if (a < 1 || a > 9999) return false;
  const chr::year_month_day ymd{chr::year{a}, chr::month(static_cast<unsigned>(m)),
                                chr::day(static_cast<unsigned>(j))};
  // ok() checks the day against the month length, leap years included: 29/02/2024 exists,
  // 29/02/2023 does not.
  return m >= 1 && m <= 12 && j >= 1 && ymd.ok();
}

// Date-time of a date text as the day counts read it: "-" accepted as separator, 10 characters.
double LireDateJours(std::string s) {
  for (char& c : s)
    if (c == '-') c = '/';
  // The cut drops a time of day: '05-09-2023 14:30' is read as 05/09/2023.
  s = CaracteresGauche(s, 10);
  return EncoderDate(Entier(TexteApresDernier("/", s)), Entier(ChampNumero("/", s, 1)),
                     Entier(ChampNumero("/", s, 0)));
}

// Both sides are floored first, so midnights crossed are counted, not elapsed hours: 45000.9 and
// 45001.1 are one day apart.
int JoursEntre(double a, double b) { return static_cast<int>(std::abs(std::floor(a) - std::floor(b))); }

// With fewer than two slashes the year is taken by position, characters 7 to 10, so '05-09-2010'
// gives 2010. Otherwise it is the run of up to four digits after the second slash, and whatever
// follows is ignored. When no digits are found, Entier receives an empty text and throws.
int AnneeNaissance(const std::string& naissance) {
  const std::string t = Rogner(naissance);
  if (NombreOccurrences("/", t) < 2) return Entier(t.size() > 6 ? t.substr(6, 4) : std::string());
  const std::string reste = TexteApresNieme("/", t, 2);
  size_t n = 0;
  while (n < reste.size() && n < 4 && reste[n] >= '0' && reste[n] <= '9') ++n;
  return Entier(reste.substr(0, n));
}

struct Categorie {
  int ageMax;
  const char* code;
  const char* libelle;
};

// Must stay sorted by ageMax: CategorieAge takes the first row whose limit is not below the age,
// so S covers 20 to 40 and V1 covers 41 to 50. The last limit is also the highest age that has a
// category.
constexpr Categorie kCategories[] = {
    {9, "P", "Moins de 09 ans"},   {10, "B1", "Moins de 10 ans"}, {11, "B2", "Moins de 11 ans"},
    {12, "M1", "Moins de 12 ans"}, {13, "M2", "Moins de 13 ans"}, {14, "C1", "Moins de 14 ans"},
    {15, "C2", "Moins de 15 ans"}, {16, "J1", "Moins de 16 ans"}, {17, "J2", "Moins de 17 ans"},
    {18, "J3", "Moins de 18 ans"}, {19, "J4", "Moins de 19 ans"}, {40, "S", "Moins de 40 ans"},
    {50, "V1", "Moins de 50 ans"}, {60, "V2", "Moins de 60 ans"}, {70, "V3", "Moins de 70 ans"},
    {80, "V4", "Moins de 80 ans"}, {121, "V5", "80 ans et plus"},
};

}  // namespace

double EncoderDate(int annee, int mois, int jour) {
  if (!DateExiste(annee, mois, jour)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", jour, mois, annee);
    throw ErreurConversion("'" + std::string(buf) + "' n'est pas une date correcte");
  }
  const chr::sys_days d =
      chr::year{annee} / chr::month(static_cast<unsigned>(mois)) / chr::day(static_cast<unsigned>(jour));
  return static_cast<double>((d - kOrigine).count());
}

void DecoderDate(double dateHeure, int& annee, int& mois, int& jour) {
  // floor, not truncation, keeps times before the origin on their own day: -0.25 belongs to day
  // -1, 29/12/1899.
  const chr::sys_days d = kOrigine + chr::days(static_cast<long>(std::floor(dateHeure)));
  const chr::year_month_day ymd{d};
  annee = static_cast<int>(ymd.year());
  mois = static_cast<int>(static_cast<unsigned>(ymd.month()));
  jour = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

std::string DateEnTexte(double dateHeure) {
  int a = 0, m = 0, j = 0;
  DecoderDate(dateHeure, a, m, j);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", j, m, a);
  return buf;
}

std::string DateHeureEnTexte(double dateHeure) {
  const double frac = dateHeure - std::floor(dateHeure);
  // Rounded to the nearest second because a day fraction is rarely exact in binary; truncating
  // could show one second too few. 0.75 gives 64800, shown as 18:00:00.
  const int s = static_cast<int>(std::lround(frac * 86400)) % 86400;
  char b[32];
  std::snprintf(b, sizeof b, " %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return DateEnTexte(dateHeure) + b;
}

std::string DateEnAAAAMMJJ(const std::string& s) {
  const Parties p = Decouper(s);
  return Deux(p.annee) + "/" + Deux(p.mois) + "/" + Deux(p.jour);
}

std::string DateEnAAMMJJ(const std::string& s) {
  const Parties p = Decouper(s);
  const std::string annee = p.annee.size() > 2 ? p.annee.substr(2, 2) : Deux(p.annee);
  return annee + "/" + Deux(p.mois) + "/" + Deux(p.jour);
}

std::string DateAnneeCourante(const std::string& s, const talvo::Horloge& h) {
  const Parties p = Decouper(s);
  int a = 0, m = 0, j = 0;
  DecoderDate(h.Maintenant(), a, m, j);
  char annee[16];
  std::snprintf(annee, sizeof annee, "%04d", a);
  return Deux(p.jour) + "/" + Deux(p.mois) + "/" + annee;
}

// Answers false instead of throwing, and accepts only '/' as separator, unlike the day counts,
// which also read '-'.
bool EstDateValide(const std::string& s) {
  const std::string t = CaracteresGauche(s, 10);
  if (NombreOccurrences("/", t) != 2) return false;
  int j = 0, m = 0, a = 0;
  const std::string pj = ChampNumero("/", t, 0), pm = ChampNumero("/", t, 1), pa = ChampNumero("/", t, 2);
  for (const std::string* p : {&pj, &pm, &pa})
    if (Rogner(*p).empty() || !EstNumerique(*p)) return false;
  if (!LireEntier(pj, j) || !LireEntier(pm, m) || !LireEntier(pa, a)) return false;
  // '29/2/24' is therefore tested as a day of 2024 and passes.
  if (Rogner(pa).size() <= 2) a += 2000;  // two-digit year
  return DateExiste(a, m, j);
}

int JoursDepuisDate(const std::string& s, const talvo::Horloge& h) {
  return JoursEntre(LireDateJours(s), h.Maintenant());
}

int JoursEntreDates(const std::string& d1, const std::string& d2) {
  return JoursEntre(LireDateJours(d1), LireDateJours(d2));
}

std::optional<int> JoursEntreDatesSur(const std::string& d1, const std::string& d2) {
  try {
    return JoursEntreDates(d1, d2);
  } catch (const ErreurConversion&) {
    return std::nullopt;
  }
}

std::string CategorieAge(const std::string& naissance, int forme, const talvo::Horloge& h) {
  int a = 0, m = 0, j = 0;
  DecoderDate(h.Maintenant(), a, m, j);
  // From July on the season bears the next year's number. Someone born in 2010 is 14 (C1) in June
  // 2024 and 15 (C2) from July; the day and month of birth play no part.
  const int saison = a + (m >= 7 ? 1 : 0);
  const int age = saison - AnneeNaissance(naissance);
  if (age <= 0) return {};
  for (const Categorie& c : kCategories)
    if (age <= c.ageMax) return forme == 1 ? c.code : c.libelle;
  return {};
}

std::string CategorieAgeSur(const std::string& naissance, int forme, const talvo::Horloge& h) {
  try {
    return CategorieAge(naissance, forme, h);
  } catch (const ErreurConversion&) {
    return {};
  }
}

bool AttendreSecondes(int n, const talvo::Horloge& h, const std::function<void()>& pendant) {
  if (n <= 0) return true;
  const double debut = h.Maintenant();
  // Clock values are in days, hence the factor 86400. The added millisecond makes up for rounding,
  // so 1.9999 elapsed seconds count as 2. The loop ends only when h moves: with a clock set by a
  // test, something such as pendant must advance it.
  while (std::floor(std::abs(h.Maintenant() - debut) * 86400.0 + 1e-3) < n) {
    if (pendant) pendant();
    std::this_thread::sleep_for(chr::milliseconds(5));
  }
  return true;
}
