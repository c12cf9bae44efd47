/*
 * Builds a typeJoueur from one item of a server answer, field by field, cleaning names and
 * replacing a few "0" values. The caller supplies through the options what is not taken from the
 * item: the short club name, the current time and the monthly points, which MensuelsServeur can
 * extract.
 */
#include "bases/licencies_serveur.h"

#include <cmath>
#include <cstdio>

#include "core/dates.h"
#include "core/texte.h"
#include "server/reponse.h"

std::string DateHeureMaj(double maintenant) {
  const double jours = std::floor(maintenant);
  long long s = std::llround((maintenant - jours) * 86400.0);
  // Rounding can reach a full day: 0.999999 gives 86399.91, rounded to 86400, which would print
  // 24:00:00. It is held at 23:59:59.
  if (s >= 86400) s = 86399;
  char heure[40];
  std::snprintf(heure, sizeof heure, " %02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return DateEnTexte(jours) + heure;
}

int MensuelsServeur(const talvo::ReponseServeur& r, size_t i) {
  return ExtraireEntierSur(r.Champ(i, "mensuel"), 1, 0);
}

typeJoueur LicencieServeur(const talvo::ReponseServeur& r, size_t i, const OptionsLicencieServeur& o) {
  auto champ = [&](const char* nom) { return r.Champ(i, nom); };
  typeJoueur j;
  j.IDLICENCIE = ExtraireEntierSur(champ("idlicence"), 1, 0);
  j.IDJOUEUREQUIPE = 0;
  j.NUMEROLICENCE = champ("nolicence");
  j.NOM = Majuscules(DoublerApostrophes(Rogner(champ("nom"))));
  j.PRENOM = CapitaliserMots(DoublerApostrophes(Rogner(champ("prenom"))));
  j.PLACE = champ("place") == "0" ? std::string() : champ("place");
  j.POINTSCLASSEMENTS = champ("point");
  // the club's name as the server writes it: it is shown, never put inside a quoted value
  j.NOMCLUB = o.nomClubTel ? champ("nomclub") : Rogner(champ("nomclub"));
  // A starting value of "0" becomes "500"; an empty one stays empty.
  j.POINTSPHASE1 = champ("initial") == "0" ? std::string("500") : champ("initial");
  j.DATEMUTATION = champ("mutation");
  j.NATIONALITE = champ("natio");
  j.CATEGORIE = champ("catsportive");
  j.CATEGORIEADMINISTRATIVE = champ("cat");
  j.DATEVALIDATIONLICENCE = champ("validation");
  j.TYPELICENCE = champ("type");
  j.ECHELON = champ("echelon");
  j.SEXE = champ("sexe");
  j.CERTIFICAT = champ("certif");
  j.NUMEROCLUB = champ("numclub");
  j.NAISSANCE = champ("naissance");
  j.ARB = champ("arb");
  j.JA = champ("ja");
  // Zero means no monthly figure, so the ranking points are copied as the server wrote them.
  j.MENSUELS = o.mensuels != 0 ? std::to_string(o.mensuels) : j.POINTSCLASSEMENTS;
  j.MAJ = DateHeureMaj(o.maintenant);
  j.RANGDANSEQUIPE = 0;
  j.CLUBCOURT = o.clubCourt;
  return j;
}
