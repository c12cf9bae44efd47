/*
 * Turns one row of the composition rules table into a RegleCompo and renders the rule of the
 * current sheet's division as French text. RegleParChamp finds the row by a given field,
 * LireLigneRegle copies it through the small reader Lecteur, and TexteRegleCompoJoueurs builds the
 * text line by line. The line-up checks search by rule id and the text by division id, so the two
 * may come from different rows. Both searches work on the table held by TDATA, clearing its filter
 * and moving its cursor.
 */
#include "entry/compo_regle.h"

#include "core/catalogue.h"
#include "core/tdata.h"
#include "platform/cp1252.h"

// The order is a contract: index i from 0 to 6 is a men's category and i + 7 the women's category
// of the same age. CADM is 3 and CADF is 10, for example. The rule text and the category check
// both compute indexes this way, so a reordering here must be carried over to them.
const std::array<const char*, 14> kChampsCategories = {"POUM", "BENM", "MINM", "CADM", "JUNM",
                                                       "SENM", "VETM", "POUF", "BENF", "MINF",
                                                       "CADF", "JUNF", "SENF", "VETF"};

namespace {

// Reads fields of one row by name, giving 0, false or an empty text when the column is missing,
// the value is null or the type is not one it converts. It holds a reference to the table, so it
// must not outlive it.
struct Lecteur {
  const talvo::Table& t;
  int row;
  // null when the table has no such column
  talvo::Value Valeur(const char* nom) const {
    const int i = t.FieldIndex(nom);
    if (i < 0) return {};
    return t.Get(row, i);
  }
  // Text is not parsed: a field holding the string "12" reads as 0. A true boolean reads as 1, so
  // a switch column works with either type when it is later compared with 1.
  int Entier(const char* nom) const {
    const talvo::Value c = Valeur(nom);
    const talvo::Value* v = &c;
    if (const auto* n = std::get_if<int32_t>(v)) return *n;
    if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return 0;
  }
  bool Booleen(const char* nom) const {
    const talvo::Value c = Valeur(nom);
    const talvo::Value* v = &c;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    if (const auto* n = std::get_if<int32_t>(v)) return *n != 0;
    return false;
  }
  // Integers become their digits, so a column storing 1 as a number or as text gives the same "1".
  // The comparisons of COMPTAGE and SEXE with "0", "1" and "2" depend on that.
  std::string Texte(const char* nom) const {
    const talvo::Value c = Valeur(nom);
    const talvo::Value* v = &c;
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (const auto* n = std::get_if<int32_t>(v)) return std::to_string(*n);
    if (const auto* b = std::get_if<bool>(v)) return *b ? "True" : "False";
    return {};
  }
};

// Pads on the left up to two characters: "9" gives "09", an empty text gives "00", and "14" or
// anything longer is returned as it is.
std::string DeuxChiffres(const std::string& s) {
  return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

}  // namespace

// The row number is not checked here, so the caller must pass an existing row, as RegleParChamp
// does after its search. A column absent from the table leaves its member at 0, false or empty.
RegleCompo LireLigneRegle(const talvo::Table& t, int row) {
  const Lecteur l{t, row};
  RegleCompo r;
  r.IDREGLECOMPO = l.Entier("IDREGLECOMPO");
  r.DESCRIPTIONREGLE = l.Texte("DESCRIPTIONREGLE");
  r.IDDIVISION = l.Entier("IDDIVISION");
  r.RGCLASSEMENTMINIMUM = l.Entier("RGCLASSEMENTMINIMUM");
  r.NBJOUEURSCLASSEMENTMINIMUM = l.Entier("NBJOUEURSCLASSEMENTMINIMUM");
  r.CLASSEMENTMINIMUM = l.Entier("CLASSEMENTMINIMUM");
  r.RGNOMBREFEMININES = l.Entier("RGNOMBREFEMININES");
  r.NOMBREFEMININES = l.Entier("NOMBREFEMININES");
  r.RGNOMBREMUTES = l.Entier("RGNOMBREMUTES");
  r.NOMBREMUTES = l.Entier("NOMBREMUTES");
  r.RGNOMBREMUTESPHASE2 = l.Entier("RGNOMBREMUTESPHASE2");
  r.NOMBREMUTESPHASE2 = l.Entier("NOMBREMUTESPHASE2");
  r.RGCATEGORIES = l.Entier("RGCATEGORIES");
  for (size_t i = 0; i < kChampsCategories.size(); ++i) r.Categories[i] = l.Booleen(kChampsCategories[i]);
  r.RGNOMBREETRANGERS = l.Entier("RGNOMBREETRANGERS");
  r.NOMBREETRANGERS = l.Entier("NOMBREETRANGERS");
  r.RGNOMBREMINIMUMJOUEURS = l.Entier("RGNOMBREMINIMUMJOUEURS");
  r.NOMBREMINIMUMJOUEURS = l.Entier("NOMBREMINIMUMJOUEURS");
  r.RGDOUBLE1COMPLET = l.Entier("RGDOUBLE1COMPLET");
  r.RGPOSITIONMEILLEURCLASSESIMPLE = l.Entier("RGPOSITIONMEILLEURCLASSESIMPLE");
  r.RGPOSITIONMEILLEURCLASSEDOUBLE = l.Entier("RGPOSITIONMEILLEURCLASSEDOUBLE");
  r.POSITIONMEILLEURCLASSEDOUBLE = l.Entier("POSITIONMEILLEURCLASSEDOUBLE");
  r.DEUXMEILLEURSJOUEURSENA = l.Entier("DEUXMEILLEURSJOUEURSENA");
  r.MOINSBONENB = l.Entier("MOINSBONENB");
  r.RGPOSITIONMOINSBONCLASSESIMPLE = l.Entier("RGPOSITIONMOINSBONCLASSESIMPLE");
  // The columns count places from 1 and the arrays from 0, so k = 0 reads PMCS1 and PMBCS1, and k
  // = 5 reads PMCS6 and PMBCS6.
  for (int k = 0; k < 6; ++k) {
    r.PMCS[k] = l.Booleen(("PMCS" + std::to_string(k + 1)).c_str());
    r.PMBCS[k] = l.Booleen(("PMBCS" + std::to_string(k + 1)).c_str());
  }
  r.RGPOSITIONMOINSBONCLASSEDOUBLE = l.Entier("RGPOSITIONMOINSBONCLASSEDOUBLE");
  r.POSITIONMOINSBONCLASSEDOUBLE = l.Entier("POSITIONMOINSBONCLASSEDOUBLE");
  r.RGCLASSEMENTMAXIMUM = l.Entier("RGCLASSEMENTMAXIMUM");
  r.NBJOUEURSCLASSEMENTMAXIMUM = l.Entier("NBJOUEURSCLASSEMENTMAXIMUM");
  r.CLASSEMENTMAXIMUM = l.Entier("CLASSEMENTMAXIMUM");
  r.CODEORGA = l.Texte("CODEORGA");
  r.EMETTEUR = l.Texte("EMETTEUR");
  r.RGNATIONALE = l.Entier("RGNATIONALE");
  r.NBJOUEURSNATIONALE = l.Entier("NBJOUEURSNATIONALE");
  r.NBJOUEURSNATIONALEPHASE = l.Entier("NBJOUEURSNATIONALEPHASE");
  r.RGOPPOSENATIONALE = l.Entier("RGOPPOSENATIONALE");
  r.OPPOSENBJOUEURSNATIONALE = l.Entier("OPPOSENBJOUEURSNATIONALE");
  r.OPPOSENBJOUEURSNATIONALEPHASE = l.Entier("OPPOSENBJOUEURSNATIONALEPHASE");
  r.RGPHASE1 = l.Entier("RGPHASE1");
  r.HEURERENCONTRE = l.Texte("HEURERENCONTRE");
  r.MINUTESRENCONTRE = l.Texte("MINUTESRENCONTRE");
  r.RGSCOREACQUIS = l.Entier("RGSCOREACQUIS");
  r.DIVISIONRENCONTRE = l.Texte("DIVISIONRENCONTRE");
  r.COMPTAGE = l.Texte("COMPTAGE");
  r.LIMEQUIPEMAX = l.Entier("LIMEQUIPEMAX");
  r.SETS = l.Texte("SETS");
  r.SEXE = l.Texte("SEXE");
  r.GENREFEUILLE = l.Entier("GENREFEUILLE");
  r.TITREGENERAL = l.Texte("TITREGENERAL");
  r.POINTSRENCONTRE = l.Entier("POINTSRENCONTRE");
  return r;
}

namespace {

// Shared lookup behind both public searches: champ and valeur select the row, while the conditions
// on the current sheet are the same for both. An inactive table returns before the filter or the
// cursor is touched.
std::optional<RegleCompo> RegleParChamp(TDATA& d, const char* champ, int valeur) {
  talvo::Table& t = d.CDSregleCompo;
  if (!t.Active()) return std::nullopt;
  // A filter left on the table could hide the wanted row from Locate. This runs before the sheet
  // is tested, so the cursor moves to the first row even when the sheet has no rule.
  t.SetFiltered(false);
  t.First();
  if (!Traits(d.FeuilleCourante.GENREFEUILLE).reglesComposition || d.FeuilleCourante.IDREGLECOMPO <= 0)
    return std::nullopt;
  // The column is looked up first, so Locate is never asked to search a field the table does not
  // have.
  if (t.FieldIndex(champ) < 0 || !t.Locate(champ, talvo::Value{int32_t{valeur}})) return std::nullopt;
  const int row = t.CurrentRow();
  if (row < 0) return std::nullopt;
  return LireLigneRegle(t, row);
}

}  // namespace

std::optional<RegleCompo> RegleCompoFeuille(TDATA& d) {
  return RegleParChamp(d, "IDREGLECOMPO", d.FeuilleCourante.IDREGLECOMPO);
}

std::string TexteRegleCompoJoueurs(TDATA& d) {
  const std::optional<RegleCompo> regle = RegleParChamp(d, "IDDIVISION", d.FeuilleCourante.IDdivision);
  if (!regle) return {};
  const RegleCompo& r = *regle;
  std::string t;
  auto ligne = [&t](const std::string& s) { t += s + "\r"; };
  auto n = [](int v) { return std::to_string(v); };
  ligne(r.DESCRIPTIONREGLE);
  ligne(talvo::cp("règle écrite par ") + r.EMETTEUR);
  ligne(r.RGSCOREACQUIS == 1 ? talvo::cp("rencontre au score acquis : oui")
                             : talvo::cp("rencontre au score acquis : non"));
  ligne(talvo::cp("libellé court de la division : ") + r.DIVISIONRENCONTRE);
  ligne(talvo::cp("heure théorique de la rencontre : ") + DeuxChiffres(r.HEURERENCONTRE) + "H" +
        DeuxChiffres(r.MINUTESRENCONTRE));
  // A code other than 0, 1 or 2 leaves the wording empty, but the label line is still printed; the
  // same holds for the genre below.
  std::string comptage;
  if (r.COMPTAGE == "0")
    comptage = talvo::cp("Vict = 1, Déf = 0");
  else if (r.COMPTAGE == "1")
    comptage = talvo::cp("Vict = 2, Déf = 1, Forfait = 0");
  else if (r.COMPTAGE == "2")
    comptage = "autre cas";
  ligne(talvo::cp("type de décompte des points : ") + comptage);
  std::string genre;
  if (r.SEXE == "0")
    genre = "masculin";
  else if (r.SEXE == "1")
    genre = talvo::cp("féminin");
  else if (r.SEXE == "2")
    genre = "mixte";
  ligne("genre : " + genre);
  ligne("manches gagnantes : " + r.SETS);
  if (r.RGPHASE1 == 1) ligne("utiliser les points de la phase 1");
  // From here on a line appears only when its switch is exactly 1; the value beside the switch is
  // ignored otherwise.
  if (r.RGNOMBREFEMININES == 1) ligne(talvo::cp("nombre maximum de féminines : ") + n(r.NOMBREFEMININES));
  if (r.RGNOMBREMUTES == 1) ligne(talvo::cp("nombre maximum de mutés : ") + n(r.NOMBREMUTES));
  if (r.RGNOMBREMUTESPHASE2 == 1)
    ligne(talvo::cp("nombre maximum de mutés au 15 septembre (pour la phase 2) : ") + n(r.NOMBREMUTESPHASE2));
  if (r.RGNOMBREETRANGERS == 1) ligne(talvo::cp("nombre maximum d'étrangers : ") + n(r.NOMBREETRANGERS));
  if (r.RGNOMBREMINIMUMJOUEURS == 1) ligne("nombre minimum de joueurs : " + n(r.NOMBREMINIMUMJOUEURS));
  if (r.RGCATEGORIES == 1) {
    static const char* const kCourts[7] = {"POU; ", "BEN; ", "MIN; ", "CAD; ", "JUN; ", "SEN; ", "VET; "};
    std::string m = talvo::cp("catégories autorisées M : "), f = talvo::cp("catégories autorisées F : ");
    // One pass fills both lists, as entry 7 + i is the women's counterpart of entry i. With only
    // BENM and BENF set, each list ends with "BEN; ".
    for (int i = 0; i < 7; ++i) {
      if (r.Categories[i]) m += kCourts[i];
      if (r.Categories[7 + i]) f += kCourts[i];
    }
    ligne(m);
    ligne(f);
  }
  if (r.RGCLASSEMENTMINIMUM == 1)
    ligne("au moins " + n(r.NBJOUEURSCLASSEMENTMINIMUM) + " joueur(s) ayant un nombre de points minimum de " +
          n(r.CLASSEMENTMINIMUM));
  if (r.RGCLASSEMENTMAXIMUM == 1)
    ligne("au moins " + n(r.NBJOUEURSCLASSEMENTMAXIMUM) + " joueur(s) ayant un nombre maximum de " +
          n(r.CLASSEMENTMAXIMUM) + talvo::cp(" points si le n° d'équipe est supérieur à ") +
          n(r.LIMEQUIPEMAX));
  if (r.RGNATIONALE == 1)
    ligne("au moins " + n(r.NBJOUEURSNATIONALE) +
          talvo::cp(" joueur(s) ayant un nombre de points = ou > à ") + n(r.NBJOUEURSNATIONALEPHASE) +
          " points lors d'un des 2 classements officiels");
  if (r.RGOPPOSENATIONALE == 1)
    ligne("au plus " + n(r.OPPOSENBJOUEURSNATIONALE) +
          talvo::cp(" joueur(s) ayant un nombre de points < à ") + n(r.OPPOSENBJOUEURSNATIONALEPHASE) +
          " points lors d'un des 2 classements officiels");
  if (r.RGPHASE1 == 1) ligne(talvo::cp("Utiliser les points de la phase 1 pour les vérifications."));
  if (r.RGDOUBLE1COMPLET == 1) ligne("Double 1 complet.");
  if (r.DEUXMEILLEURSJOUEURSENA == 1) ligne(talvo::cp("Les 2 joueurs les mieux classés dans le groupe A."));
  if (r.MOINSBONENB == 1) ligne(talvo::cp("Le joueur le moins bien classé dans le groupe B."));
  // Lists the permitted places counted from 1: with the entries 0 and 2 set, the result is "1; 3;
  // ".
  auto positions = [](const std::array<bool, 6>& p) {
    std::string s;
    for (int k = 0; k < 6; ++k)
      if (p[k]) s += std::to_string(k + 1) + "; ";
    return s;
  };
  if (r.RGPOSITIONMEILLEURCLASSESIMPLE == 1)
    ligne(talvo::cp("Le meilleur classé en simple en position n° ") + positions(r.PMCS));
  if (r.RGPOSITIONMEILLEURCLASSEDOUBLE == 1)
    ligne(talvo::cp("Le meilleur classé en double n° ") + n(r.POSITIONMEILLEURCLASSEDOUBLE));
  if (r.RGPOSITIONMOINSBONCLASSESIMPLE == 1)
    ligne(talvo::cp("Le moins bien classé en simple en position n° ") + positions(r.PMBCS));
  if (r.RGPOSITIONMOINSBONCLASSEDOUBLE == 1)
    ligne(talvo::cp("Le moins bien classé en double n° ") + n(r.POSITIONMOINSBONCLASSEDOUBLE));
  return t;
}

void AfficherRegleCompoJoueurs(TDATA& d) {
  const std::string texte = TexteRegleCompoJoueurs(d);
  if (!texte.empty()) d.Messages.Informer(texte);
}
