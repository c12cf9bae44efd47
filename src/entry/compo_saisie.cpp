/*
 * Checks the line-up typed for one team of a match sheet and, if nothing refuses it, writes the
 * players, the team and the sheet. VerifierEtEnregistrerJoueurs drives it: box checks and
 * questions come first, then the checks tied to the sheet code, then the division's rule, and the
 * writes last. The SaisieEquipe it receives is working state that the checks complete and correct,
 * so it can be changed even when the save is refused. Lines are numbered from 1 in the checks but
 * stored from 0, and TDATA keeps ten player slots per side, at 10 * side + line.
 */
#include "entry/compo_saisie.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

using talvo::cp;

namespace {

std::string MajRogne(const std::string& s) { return Majuscules(Rogner(s)); }

// The whole trimmed text as a 32-bit integer (an optional sign, then digits only).
std::optional<int> LireEntier(const std::string& s) {
  // The whole text must be a number: "12" and "+12" are read, while "12a", a lone "+" and a value
  // beyond 32 bits give nothing. The plus sign is skipped by hand because std::from_chars does not
  // accept it.
  const std::string t = Rogner(s);
  if (t.empty()) return std::nullopt;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  int v = 0;
  const auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}
int EntierOuZero(const std::string& s) { return LireEntier(s).value_or(0); }
int PremierEntier(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

// Accepts three spellings whatever the case or the surrounding spaces, so " abs " counts as
// absent.
bool NomAbsent(const std::string& nom) {
  const std::string n = MajRogne(nom);
  return n == "ABSENT" || n == "ABS" || n == "ABSENTE";
}

// Yes/No question shown with the information style; an answer other than Yes counts as a refusal.
bool QuestionInfo(TDATA& d, const std::string& texte) {
  talvo::Message m;
  m.kind = talvo::MsgKind::Information;
  m.text = texte;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  return d.Messages.Show(m) == talvo::MsgButton::Yes;
}

// Less than 365 whole days between the transfer date and the match date.
bool Mute(const CadreJoueur& c, const std::string& dateRencontre) {
  // A player without a transfer date, or with dates whose distance cannot be computed, is not
  // counted as transferred. The match date is cut to its first ten characters. A gap of 364 days
  // counts and one of 365 does not.
  if (Rogner(c.Mutation).empty()) return false;
  const std::optional<int> jours = JoursEntreDatesSur(c.Mutation, dateRencontre.substr(0, 10));
  return jours && *jours < 365;
}

// Positions de to a are counted from 1 and both included; the limit of 10 keeps the index inside
// the boxes when the caller's range is longer.
int NombreMutes(const SaisieEquipe& s, int de, int a, const std::string& date) {
  int n = 0;
  for (int k = de; k <= a && k <= 10; ++k)
    if (Mute(s.Cadres[k - 1], date)) ++n;
  return n;
}
// Counts the absence flags, not the names, so the flags must have been set for the current entry
// before this is called.
int NombreAbsents(const SaisieEquipe& s, int de, int a) {
  int n = 0;
  for (int k = de; k <= a && k <= 10; ++k)
    if (s.JoueursAbsents[k - 1] == 1) ++n;
  return n;
}
// Some position of [de2, a2] has more points than one of [de1, a1], both not 0.
bool SousEquipeInversee(const SaisieEquipe& s, int de1, int a1, int de2, int a2) {
  for (int i = de2; i <= a2; ++i)
    for (int j = de1; j <= a1; ++j) {
      // A pair with a 0 on either side is ignored, so a line without points raises no warning.
      // With 800 in the first group and 850 in the second, the pair 800 < 850 is enough to return
      // true.
      const int pi = PremierEntier(s.Cadres[i - 1].Points), pj = PremierEntier(s.Cadres[j - 1].Points);
      if (pi != 0 && pj != 0 && pj < pi) return true;
    }
  return false;
}

// The trailing carriage return lets callers append their message directly, or chain several
// players as a list with one per line.
std::string Libelle(const CadreJoueur& c) { return MajRogne(c.Nom) + " " + CapitaliserMots(c.Prenom) + "\r"; }

}  // namespace

void ViderCadre(CadreJoueur& c) { c = CadreJoueur{}; }

// Fills the boxes from a stored player. Ids and rank become text, so a record whose licensee id is
// 0 gives "0", which SaisieALaMain later recognises as a line typed by hand.
CadreJoueur CadreDepuisJoueur(const typeJoueur& j) {
  CadreJoueur c;
  c.Nom = j.NOM;
  c.Prenom = j.PRENOM;
  c.NumeroLicence = j.NUMEROLICENCE;
  c.ValidationLicence = j.DATEVALIDATIONLICENCE;
  c.Type = j.TYPELICENCE;
  c.Certificat = j.CERTIFICAT;
  c.Sexe = j.SEXE;
  c.Nationalite = j.NATIONALITE;
  c.DateNaissance = j.NAISSANCE;
  c.Categ = j.CATEGORIE;
  c.CategAdm = j.CATEGORIEADMINISTRATIVE;
  c.Mutation = j.DATEMUTATION;
  c.Points = j.POINTSCLASSEMENTS;
  c.Mensuels = j.MENSUELS;
  c.Echelon = j.ECHELON;
  c.Place = j.PLACE;
  c.PointsPhase1 = j.POINTSPHASE1;
  c.MAJ = j.MAJ;
  c.IDnational = std::to_string(j.IDLICENCIE);
  c.JA = j.JA;
  c.ARB = j.ARB;
  c.NumeroClub = j.NUMEROCLUB;
  c.NomClub = j.NOMCLUB;
  c.ClubCourt = j.CLUBCOURT;
  c.RDE = std::to_string(j.RANGDANSEQUIPE);
  return c;
}

// Number of lines the checks and the save handle, kept between 0 and 10 because there are ten
// boxes. It normally comes from the sheet code, but league sheets depend on how far the match has
// gone.
int JoueursControles(TDATA& d) {
  const int code = d.FeuilleCourante.GENREFEUILLE;
  int n = JoueursParEquipe(code);
  if (Traits(code).ligue != Ligue::Aucune) {
    const int cle = DernierePartieJouee(d);
    // Turns the key of the last played game into a game number counted from 1, or 0 if none was
    // played. A key one above that of the first game gives 2, so four lines are handled; below 2
    // only three are.
    const int partie = cle > 0 ? cle - CleFeuille(d.FeuilleCourante.IDFEUILLE, 0) + 1 : 0;
    n = partie >= 2 ? 4 : 3;
  }
  return std::clamp(n, 0, 10);
}

// ---------------------------------------------------------------- checks of the sheet code

Constats VerifierReglesCodeFeuille(TDATA& d, const SaisieEquipe& s, int n, const OptionsCompo& o) {
  // The traits are tried in a fixed order and the first that applies decides alone, since each
  // branch returns. A refusal ends the check at once, while warnings accumulate in the same
  // result.
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const std::string& date = d.FeuilleCourante.DATERENCONTRE;
  n = std::clamp(n, 0, 10);
  Constats r;
  auto refus = [&r](const std::string& texte) {
    r.refus = texte;
    return r;
  };
  auto avertir = [&r](const std::string& texte) { r.avertissements.push_back(texte); };
  const TraitsFeuille t = Traits(code);
  // Here an unreadable birth date refuses the entry, except for empty or absent lines. With
  // SansValidationDates the branch accepts everything without trying the other traits.
  if (t.dateNaissance) {
    if (o.SansValidationDates) return r;
    for (int k = 1; k <= n; ++k) {
      const CadreJoueur& c = s.Cadres[k - 1];
      if (Majuscules(c.Nom) != "ABSENT" && !Rogner(c.Nom).empty() && !EstDateValide(Rogner(c.DateNaissance)))
        return refus(cp("Erreur saisie année de naissance.\rRecommencez."));
    }
    return r;
  }
  if (t.duos) {
    static const int kLimites[3] = {3200, 2600, 1700};
    int p[6] = {};
    for (int k = 1; k <= 6; ++k) {
      p[k - 1] = PremierEntier(s.Cadres[k - 1].Points);
      if (p[k - 1] == 0)
        return refus(cp("Le nombre de points du joueur ") + s.Cadres[k - 1].Nom + cp(" n'est pas correct") +
                     "\r" + cp("Recommencez."));
      if (k % 2 == 0) {
        const int duo = k / 2;
        // The sum is made in 64 bits so that two very large typed values cannot overflow an int
        // before the comparison.
        if (int64_t{p[k - 2]} + p[k - 1] > kLimites[duo - 1])
          return refus(cp("Le nombre de points dépasse ") + std::to_string(kLimites[duo - 1]) + " (duo " +
                       std::to_string(duo) + ")\r" + cp("Recommencez."));
      }
    }
    return r;
  }
  if (t.categoriesParLigne) {
    struct Attendu {
      std::vector<std::string> categories;
      const char* sexe;
      const char* fin;
    };
    static const Attendu kAttendus[10] = {
        {{"P"}, "F", " devrait être une Poussine"},
        {{"P"}, "M", " devrait être  un Poussin"},
        {{"B1", "B2"}, "F", " devrait être une Benjamine"},
        {{"B1", "B2"}, "M", " devrait être un Benjamin"},
        {{"M1", "M2"}, "F", " devrait être une Minime"},
        {{"M1", "M2"}, "M", " devrait être un Minime"},
        {{"C1", "C2"}, "F", " devrait être une Cadette"},
        {{"C1", "C2"}, "M", " devrait être un Cadet"},
        {{"J1", "J2", "J3"}, "F", " devrait être une Juniore"},
        {{"J1", "J2", "J3"}, "M", " devrait être un Junior"},
    };
    for (int k = 1; k <= 10; ++k) {
      const CadreJoueur& c = s.Cadres[k - 1];
      const std::string categorie = MajRogne(c.CategAdm), sexe = MajRogne(c.Sexe);
      // A line with neither a category nor a sex is taken as unused; if only one of the two is
      // filled, the line is still compared with the table.
      if ((categorie.empty() || categorie == "ABSENT") && sexe.empty()) continue;
      const Attendu& a = kAttendus[k - 1];
      const bool bonne = std::find(a.categories.begin(), a.categories.end(), categorie) != a.categories.end();
      if (!bonne || sexe != a.sexe) avertir("Le joueur " + LettreJoueur(s.EquipeSaisie, k, code) + cp(a.fin));
    }
    return r;
  }
  if (t.meilleurClassePlace) {
    // The reference place depends on the side: 1 for side 0 and 3 for side 1, compared with the
    // three others among the first four. Only a strictly higher score refuses, so a tie with the
    // reference is accepted.
    const bool a = s.EquipeSaisie == 0;
    const int ref = a ? 1 : 3;
    const int autres[3] = {a ? 2 : 1, a ? 3 : 2, 4};
    const int pr = PremierEntier(s.Cadres[ref - 1].Points);
    for (int k : autres)
      if (PremierEntier(s.Cadres[k - 1].Points) > pr)
        return refus(cp(a ? "Le meilleur classé doit être en position 1"
                          : "Le meilleur classé doit être en position 3"));
    return r;
  }
  if (t.blocs > 0) {
    const int fin = 3 * t.blocs;
    if (t.blocs >= 2 && SousEquipeInversee(s, 1, 3, 4, 6))
      avertir(cp("attention, un des joueurs de l'équipe 2 a plus de points qu'un joueur de l'équipe 1"));
    if (t.blocs == 3 && SousEquipeInversee(s, 4, 6, 7, 9))
      avertir(cp("attention, un des joueurs de l'équipe 3 a plus de points qu'un joueur de l'équipe 2"));
    if (NombreAbsents(s, 1, fin) > 1) avertir(cp("attention, un seul absent est toléré."));
    if (t.blocs == 3 && NombreAbsents(s, 1, 6) > 0)
      avertir(cp("attention, aucun absent n'est pas accepté dans les 2 premières équipes."));
    if (t.blocs == 2 && NombreAbsents(s, 1, 3) > 0)
      avertir(cp("attention, aucun absent n'est pas accepté dans la première équipe."));
    if (NombreMutes(s, 1, fin, date) > 2)
      avertir(cp("attention, il ne peut y avoir que 2 mutés par équipe."));
  }
  return r;
}

// ---------------------------------------------------------------- the division's rule

std::vector<std::string> VerifierRegleDivision(TDATA& d, SaisieEquipe& s, int n, const OptionsCompo& /*o*/) {
  // An empty list means either that no rule applies or that the line-up satisfies it; callers
  // cannot tell the two apart. Nothing here refuses the save, and several warnings can come out of
  // one call.
  std::vector<std::string> constats;
  const std::optional<RegleCompo> regle = RegleCompoFeuille(d);
  if (!regle) return constats;
  const RegleCompo& r = *regle;
  n = std::clamp(n, 0, 10);
  const typeFeuille& f = d.FeuilleCourante;
  // In phase 2 a rule with RGPHASE1 set makes most point checks use the phase 1 points through
  // valeur. The two checks on the official rankings further down read both scores themselves.
  const bool phase2 = f.PHASE == "2" && r.RGPHASE1 == 1;
  auto valeur = [&](int k) -> const std::string& {
    return phase2 ? s.Cadres[k - 1].PointsPhase1 : s.Cadres[k - 1].Points;
  };
  auto avertir = [&constats](const std::string& t) { constats.push_back(t); };
  const std::string verifiez = cp("Vérifiez.");

  // Rules based on points need a number in each box, so empty ones become "0" in the caller's
  // entry itself. That value stays in the boxes and is what EcrireJoueurs later stores.
  if (r.RGCLASSEMENTMINIMUM == 1 || r.RGCLASSEMENTMAXIMUM == 1 || r.DEUXMEILLEURSJOUEURSENA == 1 ||
      r.MOINSBONENB == 1 || r.RGPOSITIONMEILLEURCLASSESIMPLE == 1 || r.RGPOSITIONMOINSBONCLASSESIMPLE == 1 ||
      r.RGNATIONALE == 1 || r.RGOPPOSENATIONALE == 1) {
    for (int k = 1; k <= n; ++k) {
      CadreJoueur& c = s.Cadres[k - 1];
      if (c.Points.empty()) c.Points = "0";
      if (c.PointsPhase1.empty()) c.PointsPhase1 = "0";
    }
  }

  // a. minimum points
  if (r.RGCLASSEMENTMINIMUM == 1) {
    // The requirement is capped by the number of lines handled: a rule asking for 5 players on a
    // sheet of 3 lines needs 3. The same cap is applied to the other minimum counts below.
    const int need = std::min(r.NBJOUEURSCLASSEMENTMINIMUM, n);
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      const std::optional<int> v = LireEntier(valeur(k));
      if (v && *v >= r.CLASSEMENTMINIMUM) ++count;
    }
    if (count < need)
      avertir("Le nombre de joueurs ayant au minimum " + std::to_string(r.CLASSEMENTMINIMUM) +
              cp(" points n'est pas atteint") + "\r" + verifiez);
  }
  // b. maximum points, above a team number
  if (r.RGCLASSEMENTMAXIMUM == 1 && r.LIMEQUIPEMAX < EntierOuZero(s.NumeroEquipe)) {
    const int need = std::min(r.NBJOUEURSCLASSEMENTMAXIMUM, n);
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      const std::optional<int> v = LireEntier(valeur(k));
      // An absent line counts towards the quota whatever its points are.
      if (Rogner(s.Cadres[k - 1].Nom) == "ABSENT" || (v && *v < r.CLASSEMENTMAXIMUM)) ++count;
    }
    if (count < need)
      avertir("Le nombre de joueurs ayant au maximum " + std::to_string(r.CLASSEMENTMAXIMUM) +
              cp(" points n'est pas atteint.") + "\r" + verifiez);
  }
  // c. women
  if (r.RGNOMBREFEMININES == 1) {
    int count = 0;
    for (int k = 1; k <= n; ++k)
      if (MajRogne(s.Cadres[k - 1].Sexe) == "F") ++count;
    if (count > r.NOMBREFEMININES) avertir(cp("Le nombre maximum de féminines est dépassé.\rVérifiez."));
  }
  // Counted once over the handled lines, because both phases below compare the same number with
  // their own maximum.
  const int mutes = NombreMutes(s, 1, n, f.DATERENCONTRE);
  // d. transferred players, first phase
  if (r.RGNOMBREMUTES == 1 && f.PHASE == "1" && mutes > r.NOMBREMUTES)
    avertir(cp("Le nombre maximum de mutés est dépassé.\rVérifiez."));
  // e. transferred players, second phase
  if (f.PHASE == "2" && !Rogner(f.DATERENCONTRE).empty() && r.RGNOMBREMUTES == 1 && mutes > r.NOMBREMUTES &&
      r.RGNOMBREMUTESPHASE2 == 1) {
    int annee = 0, mois = 0, jour = 0;
    DecoderDate(d.Horloge.Maintenant(), annee, mois, jour);
    // The limit is the latest 15 September by season, taken from today's clock: in March it falls
    // in the previous year, in October in the current one. Both dates are written year first, so
    // comparing them as text gives their order in time.
    if (mois < 9) --annee;
    const std::string limite = std::to_string(annee) + "/09/15";
    bool tardif = false;
    for (int k = 1; k <= n; ++k)
      if (Mute(s.Cadres[k - 1], f.DATERENCONTRE) && DateEnAAAAMMJJ(s.Cadres[k - 1].Mutation) > limite)
        tardif = true;
    // Reached only when the ordinary maximum is already exceeded; then either too many transfers
    // for phase 2 or a single one dated after the limit is enough to warn.
    if (mutes > r.NOMBREMUTESPHASE2 || tardif)
      avertir(cp("Le nombre maximum de mutés est dépassé, (seconde phase).\rVérifiez."));
  }
  // f. foreigners
  if (r.RGNOMBREETRANGERS == 1) {
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      const std::string nat = MajRogne(s.Cadres[k - 1].Nationalite);
      // An empty nationality, "F" and any code starting with C are left out of the count.
      if (!nat.empty() && nat != "F" && nat[0] != 'C') ++count;
    }
    if (count > r.NOMBREETRANGERS) avertir(cp("Le nombre maximum d'étrangers est dépassé.\rVérifiez."));
  }
  // g. players present
  if (r.RGNOMBREMINIMUMJOUEURS == 1) {
    const int minimum = std::min(r.NOMBREMINIMUMJOUEURS, n);
    int absents = 0;
    for (int k = 1; k <= n; ++k)
      if (NomAbsent(s.Cadres[k - 1].Nom)) ++absents;
    if (n - absents < minimum) avertir(cp("Le nombre minimum de joueurs n'est pas atteint.\rVérifiez."));
  }
  // h, i: the groups of a six-player team; a box that is not a whole number counts 0
  if (n == 6 && (r.DEUXMEILLEURSJOUEURSENA == 1 || r.MOINSBONENB == 1)) {
    std::array<int, 6> v{};
    for (int k = 1; k <= 6; ++k) v[k - 1] = EntierOuZero(valeur(k));
    if (r.DEUXMEILLEURSJOUEURSENA == 1) {
      std::array<int, 6> t = v;
      std::sort(t.begin(), t.end(), std::greater<int>());
      int total = 0;
      for (int k = 0; k < 3; ++k) {
        if (v[k] == t[0]) ++total;
        if (v[k] == t[1]) {
          ++total;
          for (int j = 2; j < 6; ++j)
            if (t[j] == t[1]) ++total;
        }
      }
      if (total < 2) avertir(cp("Les 2 joueurs les mieux classés ne sont pas dans le groupe A.\rVérifiez."));
    }
    if (r.MOINSBONENB == 1) {
      int a = 0;
      for (int k = 1; k <= 6; ++k)
        if (EstAbsent(s.Cadres[k - 1].Nom)) ++a;
      std::array<int, 6> t = v;
      std::sort(t.begin(), t.end());
      const int m = t[std::min(a, 5)];
      int total = 0;
      for (int k = 3; k < 6; ++k)
        if (v[k] == m) {
          // Only zero or non-zero matters afterwards, so the extra counts added for equal scores
          // do not change the outcome.
          ++total;
          for (int j = 1; j < 6; ++j)
            if (t[j] == m) ++total;
        }
      if (total == 0) avertir(cp("Le joueur le moins bien classé n'est pas dans le groupe B.\rVérifiez."));
    }
  }
  // j. age categories
  if (r.RGCATEGORIES == 1) {
    static const char kLettres[7] = {'P', 'B', 'M', 'C', 'J', 'S', 'V'};
    static const char* const kMessages[14] = {
        "Les poussins ne sont pas autorisés à jouer.\rVérifiez.",
        "Les benjamins ne sont pas autorisés à jouer.\rVérifiez.",
        "Les minimes ne sont pas autorisés à jouer.\rVérifiez.",
        "Les cadets ne sont pas autorisés à jouer.\rVérifiez.",
        "Les juniors ne sont pas autorisés à jouer.\rVérifiez.",
        "Les séniors ne sont pas autorisés à jouer.\rVérifiez.",
        "Les vétérans ne sont pas autorisés à jouer.\rVérifiez.",
        "Les poussines ne sont pas autorisées à jouer.\rVérifiez.",
        "Les benjamines ne sont pas autorisées à jouer.\rVérifiez.",
        "Les minimes F ne sont pas autorisées à jouer.\rVérifiez.",
        "Les cadettes ne sont pas autorisées à jouer.\rVérifiez.",
        "Les juniors F ne sont pas autorisées à jouer.\rVérifiez.",
        "Les séniors F ne sont pas autorisées à jouer.\rVérifiez.",
        "Les vétérans F ne sont pas autorisées à jouer.\rVérifiez.",
    };
    for (int i = 0; i < 14; ++i) {
      // A set entry means the category is allowed, so only the unset ones are searched for.
      if (r.Categories[i]) continue;
      const char* sexe = i < 7 ? "M" : "F";
      for (int k = 1; k <= n; ++k) {
        const std::string cat = MajRogne(s.Cadres[k - 1].CategAdm);
        // Only the first letter of the category is compared, so B1 and B2 both match the benjamin
        // entry. The remainder by 7 reuses the same letters for the women's half of the table.
        if (!cat.empty() && cat[0] == kLettres[i % 7] && MajRogne(s.Cadres[k - 1].Sexe) == sexe) {
          avertir(cp(kMessages[i]));
          // One offending player is enough, so each forbidden category gives at most one warning.
          break;
        }
      }
    }
  }
  // k, l. places of the best and the lowest ranked
  auto place = [&](bool meilleur) {
    if (n == 0) return;
    int extreme = EntierOuZero(valeur(1));
    for (int k = 2; k <= n; ++k) {
      const int v = EntierOuZero(valeur(k));
      extreme = meilleur ? std::max(extreme, v) : std::min(extreme, v);
    }
    const std::array<bool, 6>& permis = meilleur ? r.PMCS : r.PMBCS;
    int total = 0;
    for (int k = 1; k <= n && k <= 6; ++k) {
      // Text that is not a number counted as 0 while searching for the extreme, but it cannot
      // match here, so such a line never satisfies the rule.
      const std::optional<int> v = LireEntier(valeur(k));
      if (v && *v == extreme && permis[k - 1]) ++total;
    }
    if (total == 0)
      avertir(cp(meilleur ? "Le meilleur classé n'est pas à sa place.\rVérifiez."
                          : "Le moins bien classé n'est pas à sa place.\rVérifiez."));
  };
  if (r.RGPOSITIONMEILLEURCLASSESIMPLE == 1) place(true);
  if (r.RGPOSITIONMOINSBONCLASSESIMPLE == 1) place(false);
  // m, n. the two official rankings
  if (r.RGNATIONALE == 1) {
    const int need = std::min(r.NBJOUEURSNATIONALE, n);
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      // Keeps the better of the two rankings, with 500 as the floor. Scores of 1200 and 1450 give
      // 1450, which meets a threshold of 1400; two scores under 500 are treated as 500.
      int v = 500;
      if (auto p1 = LireEntier(s.Cadres[k - 1].PointsPhase1)) v = std::max(v, *p1);
      if (auto p = LireEntier(s.Cadres[k - 1].Points)) v = std::max(v, *p);
      if (v >= r.NBJOUEURSNATIONALEPHASE) ++count;
    }
    if (count < need)
      avertir("Le nombre de joueurs ayant au minimum " + std::to_string(r.NBJOUEURSNATIONALEPHASE) +
              cp(" points sur l'un des deux classements officiels n'est pas atteint.") + "\r" + verifiez);
  }
  if (r.RGOPPOSENATIONALE == 1) {
    const int limit = std::min(r.OPPOSENBJOUEURSNATIONALE, n);
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      // The mirror of the previous check keeps the lower of the two rankings, and the count is a
      // maximum this time, so the warning comes when it is exceeded.
      int v = 5000;
      if (auto p1 = LireEntier(s.Cadres[k - 1].PointsPhase1)) v = std::min(v, *p1);
      if (auto p = LireEntier(s.Cadres[k - 1].Points)) v = std::min(v, *p);
      if (v <= r.OPPOSENBJOUEURSNATIONALEPHASE) ++count;
    }
    if (count > limit)
      avertir("Le nombre de joueurs ayant au maximum " + std::to_string(r.OPPOSENBJOUEURSNATIONALEPHASE) +
              cp(" points sur l'un des deux classements officiels est dépassé.") + "\r" + verifiez);
  }
  return constats;
}

void MontrerConstats(talvo::MessageService& messages, const Constats& c) {
  // Warnings come first so that a refusal is the last message the user sees; all of them are shown
  // even when the entry is refused.
  for (const std::string& t : c.avertissements) messages.Avertir(t);
  if (c.refus) messages.Avertir(*c.refus);
}

// ---------------------------------------------------------------- the save

namespace {

// The team record the header step writes, built from the boxes.
typeEquipe EquipeDepuisBoites(TDATA& d, const SaisieEquipe& s) {
  // Starts from the team already in memory so that the fields without a box keep their values.
  // Nothing is written here: the result is checked by ControlerEntete before EcrireEntete stores
  // it.
  typeEquipe e = d.EquipesCourantes[s.EquipeSaisie];
  e.NUMEROCLUB = Rogner(s.NumeroClub);
  e.NUMEROENTENTE = Rogner(s.NumeroEntente);
  e.NOMCLUB = Rogner(s.NomClub);
  e.NOMENTENTE = Rogner(s.NomEntente);
  e.LIBELLE = Rogner(s.LibelleEquipe);
  e.NUMEROEQUIPE = ExtraireEntierSur(s.NumeroEquipe, 1, 1);
  e.NOMCAPITAINE = MajRogne(s.NomCapitaine);
  e.PRENOMCAPITAINE = CapitaliserMots(Rogner(s.PrenomCapitaine));
  e.NUMEROLICENCECAPITAINE = Rogner(s.NumeroLicenceCapitaine);
  // Exempt takes precedence over forfeit when both are set, giving 2 and not 1.
  e.FORFAIT = s.Exempt ? 2 : s.Forfait ? 1 : 0;
  if (d.FeuilleCourante.VORK == 1) e.AUTRE.clear();
  return e;
}

// Builds the text by which two teams are judged identical. It compares names when VORK is 1 or
// several clubs are entered, and numbers otherwise. The bars keep the parts apart, so club 1 with
// partner 23 does not read like club 12 with partner 3.
std::string CleMemeEquipe(const TDATA& d, const typeEquipe& e, bool clubsMultiples) {
  if (d.FeuilleCourante.VORK == 1) return Majuscules(e.NOMCLUB) + std::to_string(e.NUMEROEQUIPE);
  if (clubsMultiples) return e.NOMCLUB + std::to_string(e.NUMEROEQUIPE);
  return e.NUMEROCLUB + "|" + e.NUMEROENTENTE + "|" + std::to_string(e.NUMEROEQUIPE);
}

// The refusals of the header step, before anything is written.
bool ControlerEntete(TDATA& d, const SaisieEquipe& s, const typeEquipe& e, const OptionsCompo& o) {
  // The other side is found as 1 minus this one, so EquipeSaisie must be 0 or 1, which the save
  // checks on entry.
  const typeEquipe& autre = d.EquipesCourantes[1 - s.EquipeSaisie];
  if (e.FORFAIT == 2 && !Rogner(autre.NUMEROCLUB).empty()) {
    d.Messages.Avertir(s.EquipeSaisie == 0
                           ? cp("L'équipe A est exempte, il ne peut pas y avoir d'équipe X.\rRecommencez.")
                           : cp("L'équipe X est exempte, il ne peut pas y avoir d'équipe A.\rRecommencez."));
    return false;
  }
  // a side that holds no club yet cannot be the same team
  const bool autreSaisie = !Rogner(autre.NUMEROCLUB).empty() || !Rogner(autre.NOMCLUB).empty();
  // Always the club number of side A, whether that side is the one being entered or the one in
  // memory. The value 99999999 there turns the same-team test off.
  const std::string& clubA = s.EquipeSaisie == 0 ? e.NUMEROCLUB : autre.NUMEROCLUB;
  if (autreSaisie && clubA != "99999999" &&
      CleMemeEquipe(d, e, s.ClubsMultiples) == CleMemeEquipe(d, autre, s.ClubsMultiples)) {
    d.Messages.Avertir(
        cp("L'équipe qui reçoit ne peut pas être la même que l'équipe visiteuse.\rRecommencez."));
    return false;
  }
  // dates of the club's base, refused before the team is written
  if (o.bases && d.FeuilleCourante.VORK == 0 && !e.NUMEROCLUB.empty() && !o.SansValidationDates) {
    std::string maj;
    if (o.bases->BaseIncluse(e.NUMEROCLUB, maj)) {
      const std::string& date = d.FeuilleCourante.DATERENCONTRE;
      const std::string abandon = cp(" n'est pas une date valide") + "\r" + "Abandon";
      if (!EstDateValide(date)) {
        d.Messages.Avertir(date + abandon);
        return false;
      }
      if (!EstDateValide(maj)) {
        d.Messages.Avertir(maj + abandon);
        return false;
      }
    }
  }
  return true;
}

// Runs after the team is stored, so it can only inform, never refuse. The club comes first, then
// the partner club if there is one: an included base is checked for its phase, a missing one is
// imported, and a failed import is reported.
void BasesApresEcriture(TDATA& d, const typeEquipe& e, const OptionsCompo& o) {
  if (!o.bases || d.FeuilleCourante.VORK != 0) return;
  const std::string& date = d.FeuilleCourante.DATERENCONTRE;
  for (int i = 0; i < 2; ++i) {
    const std::string& numero = i == 0 ? e.NUMEROCLUB : e.NUMEROENTENTE;
    if (numero.empty()) continue;
    std::string maj;
    if (o.bases->BaseIncluse(numero, maj)) {
      if (!o.bases->MemePhase(maj, date))
        d.Messages.Avertir(
            cp("ATTENTION : la date de mise à jour de la base ") + numero +
            cp(" incluse dans le classeur n'est pas de la même phase que la date de la rencontre") + "\r" +
            cp("Veuillez vérifier et mettre à jour si nécessaire"));
    } else if (!o.bases->ImporterBase(numero)) {
      std::string t = "la base du club " + numero + cp(" n'a pas pu être chargée dans le classeur.") + "\r" +
                      cp("elle n'est pas présente dans le dossier TALVObasesClubs.") + "\r\r";
      t += i == 0
               ? cp("Vous devez la télécharger pour qu'elle soit incluse automatiquement dans le classeur.")
               : cp("1 - vous devez la télécharger") + "\r" +
                     cp("2 - recharger ce classeur pour qu'elle y soit incluse automatiquement.");
      d.Messages.Avertir(t);
    }
  }
}

// Deferred work of the dialog: erased lines and a forfeit taken back.
void AppliquerEffacements(TDATA& d, SaisieEquipe& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  // Taking back a forfeit blanks all ten lines of the side in the table and in memory, and deletes
  // the scores of every game of the sheet. The scores are reloaded after the deletions, and before
  // the totals are computed, so that the totals do not count erased games.
  if (s.ForfaitRetire) {
    for (int k = 0; k < 10; ++k) {
      EcrireJoueur(d, JoueurVide(), CleJoueur(F, s.EquipeSaisie, k));
      d.JoueursCourants[10 * s.EquipeSaisie + k] = JoueurVide();
    }
    for (int g = NombreParties(d.FeuilleCourante.GENREFEUILLE) - 1; g >= 0; --g) {
      const int row = d.CDSscores.FindRow("IDSCORE", talvo::Value{int32_t{CleFeuille(F, g)}});
      if (row >= 0) d.CDSscores.DeleteRow(row);
    }
    ChargerScoresCourants(d, F);
    CalculerTotauxRencontre(d);
    // Clearing the flag keeps a second save from the same dialog from wiping the sheet again.
    s.ForfaitRetire = false;
  }
  // Removes the row and the memory slot of each erased line. As this precedes EcrireJoueurs, a
  // line refilled since its erasure is written afterwards and survives.
  for (int k = 0; k < 10; ++k) {
    if (!s.LignesEffacees[k]) continue;
    const int row =
        d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{CleJoueur(F, s.EquipeSaisie, k)}});
    if (row >= 0) d.CDSjoueurEquipe.DeleteRow(row);
    d.JoueursCourants[10 * s.EquipeSaisie + k] = JoueurVide();
    s.LignesEffacees[k] = false;
  }
}

void EcrireEntete(TDATA& d, SaisieEquipe& s, const typeEquipe& e, const OptionsCompo& o) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  // The record goes into memory first because EcrireEquipeCourante receives only a key and a side,
  // not the team itself.
  d.EquipesCourantes[s.EquipeSaisie] = e;
  EcrireEquipeCourante(d, CleEquipe(F, s.EquipeSaisie), s.EquipeSaisie);
  const std::string lettre = s.EquipeSaisie == 0 ? "A" : "X", autre = s.EquipeSaisie == 0 ? "X" : "A";
  // EquipeRecevante is relative to the team being entered: 0 means that team receives, 1 the other
  // one. Entering X with 0 stores "X", and with 1 stores "A". It has to be set before the sheet is
  // saved.
  d.FeuilleCourante.LETTRECLUBRECEVANT = s.EquipeRecevante == 0 ? lettre : autre;
  EnregistrerFeuille(d, F);
  AffecterJoueursParties(d);
  BasesApresEcriture(d, e, o);
  // Reset only at the end, because ControlerEntete reads it to choose how teams are compared.
  s.ClubsMultiples = false;
}

}  // namespace

// A line typed by hand (no licensee id: "0", or nothing after its erase button) takes part in the
// games with the id 1.
bool JoueursModifies(const std::array<CadreJoueur, 10>& avant, const std::array<CadreJoueur, 10>& apres) {
  // Only name, first name and licence number are compared, without surrounding spaces, so a change
  // limited to points or dates does not count as modified players.
  for (size_t k = 0; k < avant.size(); ++k) {
    const CadreJoueur &a = avant[k], &b = apres[k];
    if (Rogner(a.Nom) != Rogner(b.Nom) || Rogner(a.Prenom) != Rogner(b.Prenom) ||
        Rogner(a.NumeroLicence) != Rogner(b.NumeroLicence))
      return true;
  }
  return false;
}

bool AbandonnerSaisieJoueurs(TDATA& d, bool joueursModifies) {
  if (!joueursModifies) return true;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.text = cp("Les joueurs saisis ne seront pas enregistrés.\rFermer la fenêtre sans sauvegarde ?");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  // Both the default button and closing the box mean No, so an accidental key press or close does
  // not lose the entry.
  m.defaultButton = talvo::MsgButton::No;
  m.fermeture = talvo::MsgButton::No;
  return d.Messages.Show(m) == talvo::MsgButton::Yes;
}

// An id of "0" is enough by itself; an empty id counts only when a name is present, so an unused
// line is not taken for a hand-typed player.
bool SaisieALaMain(const CadreJoueur& c) {
  const std::string id = Rogner(c.IDnational);
  return id == "0" || (id.empty() && !Rogner(c.Nom).empty());
}

// Converts a line back into a player record, trimming most of the fields. Rank and sheet key are
// not set here; EcrireJoueurs adds them.
typeJoueur JoueurDepuisCadre(const CadreJoueur& c, bool marqueAbsent) {
  typeJoueur j;
  j.IDLICENCIE = SaisieALaMain(c) && !marqueAbsent ? 1 : ExtraireEntierSur(c.IDnational, 1, 0);
  // Every accepted spelling of an absence is stored as "Absent", and the caller's mark gives the
  // same name whatever was typed.
  j.NOM = marqueAbsent || NomAbsent(c.Nom) ? std::string("Absent") : MajRogne(c.Nom);
  j.PRENOM = CapitaliserMots(Rogner(c.Prenom));
  j.NUMEROLICENCE = Rogner(c.NumeroLicence);
  j.DATEVALIDATIONLICENCE = Rogner(c.ValidationLicence);
  j.TYPELICENCE = Rogner(c.Type);
  j.SEXE = Rogner(c.Sexe);
  j.NATIONALITE = Rogner(c.Nationalite);
  j.NAISSANCE = Rogner(c.DateNaissance);
  j.CATEGORIE = Rogner(c.Categ);
  j.CATEGORIEADMINISTRATIVE = Rogner(c.CategAdm);
  j.DATEMUTATION = Rogner(c.Mutation);
  j.POINTSCLASSEMENTS = Rogner(c.Points);
  j.CERTIFICAT = Rogner(c.Certificat);
  // Certificate codes A and U are stored as C, so only the record changes and the box keeps what
  // was typed.
  if (j.CERTIFICAT == "A" || j.CERTIFICAT == "U") j.CERTIFICAT = "C";
  j.MENSUELS = c.Mensuels;
  j.ECHELON = c.Echelon;
  j.PLACE = c.Place;
  j.MAJ = c.MAJ;
  j.POINTSPHASE1 = c.PointsPhase1;
  j.ARB = c.ARB;
  j.JA = c.JA;
  j.NUMEROCLUB = c.NumeroClub;
  j.NOMCLUB = c.NomClub;
  j.CLUBCOURT = c.ClubCourt;
  return j;
}

namespace {

void EcrireJoueurs(TDATA& d, SaisieEquipe& s, int n) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  for (int k = 1; k <= n; ++k) {
    CadreJoueur& c = s.Cadres[k - 1];
    // The absence flag is passed to the conversion before it is cleared on the next line; the
    // other order would store marked players as present.
    typeJoueur j = JoueurDepuisCadre(c, s.JoueursAbsents[k - 1] == 1);
    s.JoueursAbsents[k - 1] = 0;
    j.RANGDANSEQUIPE = k;
    j.IDJOUEUREQUIPE = CleJoueur(F, s.EquipeSaisie, k - 1);
    c.RDE = std::to_string(k);
    d.JoueursCourants[10 * s.EquipeSaisie + k - 1] = j;
    EcrireJoueur(d, j, j.IDJOUEUREQUIPE);
  }
  d.EquipesCourantes[s.EquipeSaisie].LETTRE = s.EquipeSaisie == 0 ? "A" : "X";
  if (Traits(d.FeuilleCourante.GENREFEUILLE).duos) {
    auto nom = [&d](int i) { return d.JoueursCourants[i].NOM + " " + d.JoueursCourants[i].PRENOM; };
    d.NomJoueur5Recevant = nom(4);
    d.NomJoueur6Recevant = nom(5);
    d.NomJoueur5Visiteur = nom(14);
    d.NomJoueur6Visiteur = nom(15);
  }
}

}  // namespace

// Returns true once the team is written, and false when a check refuses or the user declines a
// question. No record has been written at that point, but boxes and absence flags may already have
// been adjusted.
bool VerifierEtEnregistrerJoueurs(TDATA& d, SaisieEquipe& s, const OptionsCompo& o) {
  const typeFeuille& f = d.FeuilleCourante;
  // The side is used as an array index and in 1 - EquipeSaisie, so any other value is rejected
  // first, without a message.
  if (f.IDFEUILLE <= 0 || !IdFeuilleValide(f.IDFEUILLE) || (s.EquipeSaisie != 0 && s.EquipeSaisie != 1))
    return false;
  const int n = JoueursControles(d);
  const bool federale = f.VORK == 0;
  auto refus = [&d](const std::string& texte) {
    d.Messages.Avertir(texte);
    return false;
  };
  // the header only, after its own refusals
  auto enteteSeule = [&]() {
    const typeEquipe e = EquipeDepuisBoites(d, s);
    if (!ControlerEntete(d, s, e, o)) return false;
    AppliquerEffacements(d, s);
    EcrireEntete(d, s, e, o);
    return true;
  };

  if (s.ClubsMultiples) {
    if (Rogner(s.NomClub).empty()) return refus(cp("Le champ Nom Club ne peut pas être vide.\rRecommencez."));
  } else {
    if (Rogner(s.NumeroClub).empty() && federale &&
        !QuestionInfo(d, cp("Le champ N° Club est vide, est-ce normal.")))
      return false;
    const int nb = ExtraireEntierSur(s.NumeroEquipe, 1, 0);
    if (nb <= 0) return refus(cp("Le n° de l'équipe dans le club doit être positif"));
    // The space in the tested ending keeps a label finishing in 12 from passing for team 2.
    // Otherwise the label is rebuilt: clubs "Alpha" and "Beta" with number 2 give "Alpha Beta 2".
    if (!FinitPar(Rogner(s.LibelleEquipe), " " + std::to_string(nb)))
      s.LibelleEquipe = Rogner(s.NomClub) + " " + Rogner(s.NomEntente) + " " + std::to_string(nb);
    if (Rogner(s.LibelleEquipe).empty()) return refus(cp("Le libellé de l'équipe ne peut pas être vide"));
    // Once confirmed, the boxes are emptied and only the header is saved, so the player checks
    // below are not run.
    if (Rogner(s.NomClub).empty()) {
      if (!QuestionInfo(d, cp("Le champ Nom Club est vide, ceci correspond au cas où une équipe est exempte\r"
                              "confirmez-vous?")))
        return false;
      s.NumeroClub.clear();
      s.NomClub.clear();
      s.NumeroEntente.clear();
      s.NomEntente.clear();
      s.NomCapitaine.clear();
      s.PrenomCapitaine.clear();
      s.NumeroLicenceCapitaine.clear();
      s.LibelleEquipe.clear();
      s.NumeroEquipe = "0";
      for (int k = 0; k < n; ++k) ViderCadre(s.Cadres[k]);
      return enteteSeule();
    }
  }
  // Also covers the several-clubs path, which has not looked at the team number yet. The whole
  // text must be a number here, so trailing letters are refused.
  const std::optional<int> numero = LireEntier(s.NumeroEquipe);
  if (!numero) return refus(cp("Le numéro de l'équipe doit être un nombre entier.\rrecommencez"));
  if (*numero <= 0)
    return refus(cp("Le numéro de l'équipe doit être un nombre entier supérieur à 0.\rrecommencez"));

  // Looks at all ten boxes, not just the handled ones, so a name on any line prevents the shortcut
  // that saves the header alone.
  const bool sansNom = std::all_of(s.Cadres.begin(), s.Cadres.end(),
                                   [](const CadreJoueur& c) { return Rogner(c.Nom).empty(); });
  if (Rogner(s.NumeroLicenceCapitaine).empty() && sansNom && !s.Forfait && !s.Exempt) return enteteSeule();

  if (s.Forfait) {
    s.NomCapitaine.clear();
    s.PrenomCapitaine.clear();
    s.NumeroLicenceCapitaine.clear();
    // Marking every handled line absent makes the conversion store "Absent" for each, and keeps
    // the loop below from asking about empty names.
    for (int k = 0; k < n; ++k) s.JoueursAbsents[k] = 1;
  } else {
    if (Rogner(s.NomCapitaine).empty())
      return refus(cp("Le champ Nom du Capitaine ne peut pas être vide.\rRecommencez."));
    if (Rogner(s.PrenomCapitaine).empty())
      return refus(cp("Le champ Prénom du Capitaine ne peut pas être vide.\rRecommencez."));
    if (federale && Rogner(s.NumeroLicenceCapitaine).empty())
      return refus(cp("Le champ N° de licence du Capitaine ne peut pas être vide.\rRecommencez."));
    // Flags left by an earlier refused attempt are cleared, so absences are worked out again from
    // the current names.
    for (int k = 0; k < n; ++k) s.JoueursAbsents[k] = 0;
  }

  const int code = f.GENREFEUILLE;
  for (int k = 1; k <= n; ++k) {
    CadreJoueur& c = s.Cadres[k - 1];
    // League sheets may leave a line empty without a question. On the others, an empty name
    // becomes an absence only after the user confirms it.
    if (!Rogner(c.Nom).empty() || s.JoueursAbsents[k - 1] == 1 || Traits(code).ligue != Ligue::Aucune)
      continue;
    if (!d.Messages.Confirmer(cp("Joueur n°") + std::to_string(k) + " absent" + "\r" + "Confirmez-vous?"))
      return false;
    c.Nom = "ABSENT";
    s.JoueursAbsents[k - 1] = 1;
  }

  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      const std::string li = Rogner(s.Cadres[i - 1].NumeroLicence);
      // Empty licence numbers are not compared, otherwise two hand-typed players without a licence
      // would be taken for the same person.
      if (!li.empty() && li == Rogner(s.Cadres[j - 1].NumeroLicence))
        return refus(cp("Joueur en double dans l'équipe\rRecommencez."));
    }

  if (f.GENRERENCONTRE == cp("Féminin")) {
    bool masculin = false;
    for (int k = 1; k <= n; ++k)
      if (Rogner(s.Cadres[k - 1].Sexe) == "M") masculin = true;
    if (masculin && !d.Messages.Confirmer(cp("Joueur masculin dans une équipe féminine\rConfirmez-vous?")))
      return false;
  }

  for (int k = 1; k <= n; ++k) {
    CadreJoueur& c = s.Cadres[k - 1];
    const std::string m = Rogner(c.Mutation);
    if (m.empty()) continue;
    if (!o.SansValidationDates && !EstDateValide(m))
      return refus(m + cp(" n'est pas une date correcte.") + "\r" + "Recommencez.");
    // The trimmed date is put back even when date checks are off, so the later transfer counts and
    // the stored record use the same text.
    c.Mutation = m;
  }

  // EcrireEntete reads any value other than 0 as the other team, so a missing choice has to be
  // stopped before it.
  if (s.EquipeRecevante != 0 && s.EquipeRecevante != 1)
    return refus(cp("L'équipe recevante n' pas été sélectionnée.\rRecommencez."));

  const std::string dateMatch = DateEnAAAAMMJJ(f.DATERENCONTRE);
  for (int k = 1; k <= n; ++k) {
    const CadreJoueur& c = s.Cadres[k - 1];
    // an empty line (optional substitute) has no licence to check
    if (Rogner(c.Nom) == "ABSENT" || Rogner(c.Nom).empty()) continue;
    const std::string v = Rogner(c.ValidationLicence);
    if (!v.empty()) {
      // Both dates are converted to year-first text, so a plain comparison orders them. A licence
      // validated on the match day itself passes, and a later one only informs.
      if (dateMatch < DateEnAAAAMMJJ(v))
        d.Messages.Informer("il semblerait que le joueur " + c.Nom + " " + c.Prenom + "\r" +
                            cp("ne soit pas licencié à la date de la rencontre") + "\r");
    } else {
      d.Messages.Informer("Attention, le joueur " + c.Nom + " " + c.Prenom + "\r" +
                          "n'a pas de date de validation de licence" + "\r");
    }
  }

  if (!f.PASSLIVE.empty()) {
    for (int k = 1; k <= n; ++k) {
      const CadreJoueur& c = s.Cadres[k - 1];
      const std::string libelle = Libelle(c);
      const std::string naissance = Rogner(c.DateNaissance);
      // The age category is worked out only from a birth date of exactly ten characters; the
      // warning does not stop the save.
      if (Rogner(libelle) == "ABSENT" || naissance.size() != 10) continue;
      const std::string categorie = CategorieAgeSur(naissance, 1, d.Horloge);
      if (!categorie.empty() && !Contient(categorie, f.PASSLIVE))
        d.Messages.Avertir(libelle + cp("catégorie non autorisée"));
    }
  }

  for (int k = 1; k <= n; ++k) {
    const CadreJoueur& c = s.Cadres[k - 1];
    const std::string libelle = Libelle(c);
    if (Rogner(libelle) == "ABSENT" || Rogner(c.Nom).empty()) continue;
    const std::string certificat = Rogner(c.Certificat), type = Rogner(c.Type);
    if (certificat == "N")
      d.Messages.Avertir(libelle + "Certificat : ni entrainement ni " + cp("compétition"));
    if (certificat.empty()) d.Messages.Avertir(libelle + cp("Vérifiez le certificat !"));
    if (type == "P") d.Messages.Avertir(libelle + "Licence loisir");
    if (type == "E")
      d.Messages.Avertir(libelle + cp("Licence Evénementiel, le joueur n'a pas le droit de participer"));
    if (type == "I")
      d.Messages.Avertir(libelle + cp("Licence Découverte, le joueur n'a pas le droit de participer"));
  }

  // This runs before the division's rule, which may replace empty points with "0". Its refusal
  // ends the save, whereas the division's rule only adds warnings.
  const Constats constats = VerifierReglesCodeFeuille(d, s, n, o);
  MontrerConstats(d.Messages, constats);
  if (!constats.Accepte()) return false;
  for (const std::string& t : VerifierRegleDivision(d, s, n, o)) d.Messages.Avertir(t);

  // a licensee plays for one team of the sheet only
  {
    std::string doubles;
    for (int k = 1; k <= n; ++k) {
      const std::string licence = Rogner(s.Cadres[k - 1].NumeroLicence);
      if (licence.empty()) continue;
      for (int j = 1; j <= 10; ++j)
        if (Rogner(LireJoueurRang(d, f.IDFEUILLE, 1 - s.EquipeSaisie, j).NUMEROLICENCE) == licence) {
          doubles += Libelle(s.Cadres[k - 1]);
          break;
        }
    }
    if (!doubles.empty() &&
        !QuestionInfo(d, cp("Le ou les joueurs suivants figurent déjà dans l'autre équipe de la feuille, "
                            "est-ce normal?\r") +
                             "\r" + doubles))
      return false;
  }

  const std::string club = Rogner(s.NumeroClub);
  // Done only for a club number of eight characters and a single club. A licensed player must
  // belong to the club or its partner; the others are listed in one question, so a Yes accepts
  // them all.
  if (club.size() == 8 && !s.ClubsMultiples) {
    const std::string entente = Rogner(s.NumeroEntente);
    std::string liste;
    for (int k = 1; k <= n; ++k) {
      const CadreJoueur& c = s.Cadres[k - 1];
      if (Rogner(c.NumeroLicence).empty()) continue;
      if (c.NumeroClub != club && c.NumeroClub != entente) liste += c.NumeroLicence + "\r";
    }
    if (!liste.empty() &&
        !QuestionInfo(d, cp("il n'y a pas de concordance entre la (les) licence(s) et le n° du club, est-ce "
                            "normal?\r") +
                             "\r" + liste))
      return false;
  }

  // every refusal of the header runs before the first write
  const typeEquipe e = EquipeDepuisBoites(d, s);
  if (!ControlerEntete(d, s, e, o)) return false;
  // The order matters: erasures first, or they would delete rows just written; then the players;
  // then the header, whose AffecterJoueursParties step follows the new players.
  AppliquerEffacements(d, s);
  EcrireJoueurs(d, s, n);
  typeEquipe ecrite = e;
  // EcrireEntete replaces the whole team in memory, so the letter that EcrireJoueurs has just set
  // there would be lost if this copy did not carry it too.
  ecrite.LETTRE = s.EquipeSaisie == 0 ? "A" : "X";
  EcrireEntete(d, s, ecrite, o);
  return true;
}
