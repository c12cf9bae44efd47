/*
 * Turns an organism's composition rules into pages of text boxes and back, and keeps them in a
 * working table paired with a file on the server. A page is a map from field name to text:
 * FicheRegleVierge or FicheRegleDeLigne fills it, ClicInterrupteur and ComptageFicheRegle adjust
 * it while it is edited, and VerifierFicheRegle must pass before Enregistrer writes it into a row.
 * Charger has to run first, since it replaces the working table. Stored changes go out through
 * Envoyer, but the binder's rules change only when Fusionner is called.
 */
#include "entry/regles_editeur.h"

#include <algorithm>
#include <climits>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "entry/fichier_regles.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

constexpr const char* kTitreDefaut = "Championnat par Equipes";
constexpr const char* kPmcs[] = {"PMCS1", "PMCS2", "PMCS3", "PMCS4", "PMCS5", "PMCS6"};
constexpr const char* kPmbcs[] = {"PMBCS1", "PMBCS2", "PMBCS3", "PMBCS4", "PMBCS5", "PMBCS6"};
// Fields that FicheRegleVierge forces to "0". Some of them, such as RGPHASE1 or RGSCOREACQUIS,
// have no limits attached and so no entry in Remises().
constexpr const char* kInterrupteurs[] = {"RGCLASSEMENTMINIMUM",
                                          "RGCLASSEMENTMAXIMUM",
                                          "RGNOMBREFEMININES",
                                          "RGNOMBREMUTES",
                                          "RGNOMBREMUTESPHASE2",
                                          "RGNOMBREETRANGERS",
                                          "RGNOMBREMINIMUMJOUEURS",
                                          "RGCATEGORIES",
                                          "RGDOUBLE1COMPLET",
                                          "DEUXMEILLEURSJOUEURSENA",
                                          "MOINSBONENB",
                                          "RGPOSITIONMEILLEURCLASSESIMPLE",
                                          "RGPOSITIONMOINSBONCLASSESIMPLE",
                                          "RGPOSITIONMEILLEURCLASSEDOUBLE",
                                          "RGPOSITIONMOINSBONCLASSEDOUBLE",
                                          "RGNATIONALE",
                                          "RGOPPOSENATIONALE",
                                          "RGPHASE1",
                                          "RGSCOREACQUIS"};

// What a switch at "non" puts back.
const std::map<std::string, std::vector<std::pair<const char*, const char*>>, std::less<>>& Remises() {
  // Built once, on the first call, then shared read-only. A switch without an entry has nothing to
  // put back, which ClicInterrupteur accepts.
  static const std::map<std::string, std::vector<std::pair<const char*, const char*>>, std::less<>> r = [] {
    std::map<std::string, std::vector<std::pair<const char*, const char*>>, std::less<>> m{
        {"RGCLASSEMENTMINIMUM", {{"NBJOUEURSCLASSEMENTMINIMUM", "1"}, {"CLASSEMENTMINIMUM", "0"}}},
        {"RGCLASSEMENTMAXIMUM",
         {{"NBJOUEURSCLASSEMENTMAXIMUM", "1"}, {"CLASSEMENTMAXIMUM", "5000"}, {"LIMEQUIPEMAX", "0"}}},
        {"RGNOMBREFEMININES", {{"NOMBREFEMININES", "0"}}},
        {"RGNOMBREMUTES", {{"NOMBREMUTES", "0"}}},
        {"RGNOMBREETRANGERS", {{"NOMBREETRANGERS", "0"}}},
        {"RGNOMBREMINIMUMJOUEURS", {{"NOMBREMINIMUMJOUEURS", "6"}}},
        {"RGNOMBREMUTESPHASE2", {{"NOMBREMUTESPHASE2", "0"}}},
        {"RGPOSITIONMEILLEURCLASSEDOUBLE", {{"POSITIONMEILLEURCLASSEDOUBLE", ""}}},
        {"RGPOSITIONMOINSBONCLASSEDOUBLE", {{"POSITIONMOINSBONCLASSEDOUBLE", ""}}},
        {"RGNATIONALE", {{"NBJOUEURSNATIONALE", "1"}, {"NBJOUEURSNATIONALEPHASE", "0"}}},
        {"RGOPPOSENATIONALE",
         {{"OPPOSENBJOUEURSNATIONALE", "1"}, {"OPPOSENBJOUEURSNATIONALEPHASE", "5000"}}}};
    // These three switches own a whole row of check boxes, so their entries are filled by loops;
    // operator[] creates the entry at the first push_back.
    for (const char* c : kChampsCategories) m["RGCATEGORIES"].push_back({c, "0"});
    for (const char* c : kPmcs) m["RGPOSITIONMEILLEURCLASSESIMPLE"].push_back({c, "0"});
    for (const char* c : kPmbcs) m["RGPOSITIONMOINSBONCLASSESIMPLE"].push_back({c, "0"});
    return m;
  }();
  return r;
}

// A field missing from the page reads as empty and is not inserted, whereas operator[] would add
// it to the map.
std::string Champ(const FicheRegle& f, const char* c) {
  const auto it = f.find(c);
  return it == f.end() ? std::string() : it->second;
}
// Anything but exactly "1" counts as "non", a missing field included.
bool Oui(const FicheRegle& f, const char* c) { return Champ(f, c) == "1"; }

// INT_MIN is passed as the fallback value to tell "no number" from a typed 0 or a negative number,
// which the callers refuse with different messages.
std::optional<int> PremierEntier(const std::string& s) {
  const int v = ExtraireEntierSur(s, 1, INT_MIN);
  if (v == INT_MIN) return std::nullopt;
  return v;
}

// Goes through the table's columns, not the page's keys: a column the page lacks keeps its stored
// value, and a key without a column is ignored.
void EcrireLigne(Table& t, int r, const FicheRegle& f) {
  for (int c = 0; c < t.FieldCount(); ++c) {
    const FieldDef& def = t.Fields()[static_cast<size_t>(c)];
    const auto it = f.find(def.name);
    if (it == f.end()) continue;
    const std::string& v = it->second;
    switch (def.kind) {
      case FieldKind::Boolean:
        t.Set(r, c, Value(v == "1"));
        break;
      case FieldKind::Integer:
      case FieldKind::AutoInc:
        // Text that EntierStrict does not accept is stored as an empty Value, so an old number
        // does not survive in the row.
        if (const auto n = EntierStrict(v))
          t.Set(r, c, Value(*n));
        else
          t.Set(r, c, Value());
        break;
      default:
        t.Set(r, c, Value(v));
    }
  }
}

}  // namespace

// Works in layers, and the order counts: a blank for each column, then the switches, then the
// starting limits, which overwrite the blanks.
FicheRegle FicheRegleVierge(const Table& modele) {
  FicheRegle f;
  for (const FieldDef& c : modele.Fields()) f[c.name] = c.kind == FieldKind::Boolean ? "0" : "";
  // Set whatever the column's kind, so a switch held in a column that is not boolean does not
  // start as empty text.
  for (const char* s : kInterrupteurs) f[s] = "0";
  // Starting values for a new page are not all those of Remises(): NBJOUEURSCLASSEMENTMINIMUM
  // starts at "0" here but becomes "1" after a click at "non" or a save with its switch off.
  for (const char* c : {"NOMBREFEMININES", "NOMBREMUTES", "NOMBREMUTESPHASE2", "NOMBREETRANGERS",
                        "NOMBREMINIMUMJOUEURS", "NBJOUEURSCLASSEMENTMINIMUM", "CLASSEMENTMINIMUM",
                        "LIMEQUIPEMAX", "NBJOUEURSNATIONALE", "NBJOUEURSNATIONALEPHASE"})
    f[c] = "0";
  f["CLASSEMENTMAXIMUM"] = "5000";
  f["OPPOSENBJOUEURSNATIONALEPHASE"] = "5000";
  // With a position already chosen, checks 18 and 19 pass if the switch is simply turned on. A
  // click at "non" empties the field, and turning the switch on again then requires a choice.
  f["POSITIONMEILLEURCLASSEDOUBLE"] = "1";
  f["POSITIONMOINSBONCLASSEDOUBLE"] = "1";
  f["TITREGENERAL"] = kTitreDefaut;
  return f;
}

FicheRegle FicheRegleDeLigne(const Table& t, int ligne) {
  FicheRegle f;
  for (int c = 0; c < t.FieldCount(); ++c) {
    const FieldDef& def = t.Fields()[static_cast<size_t>(c)];
    const Value v = t.Get(ligne, c);
    // Booleans are brought to "0" or "1" because Oui and EcrireLigne compare with exactly "1".
    f[def.name] = def.kind == FieldKind::Boolean ? (EntierDe(v) != 0 ? "1" : "0") : TexteDe(v);
  }
  // The default title goes into the page alone; the row keeps its blank title until the page is
  // stored.
  if (Rogner(f["TITREGENERAL"]).empty()) f["TITREGENERAL"] = kTitreDefaut;
  return f;
}

// Turning a switch on changes just the switch, so its limits show what was there before. Turning
// it off also rewrites them: RGNATIONALE at "non" gives NBJOUEURSNATIONALE "1" and
// NBJOUEURSNATIONALEPHASE "0".
void ClicInterrupteur(FicheRegle& f, const std::string& interrupteur, bool oui) {
  // the phase-2 transfers are not set from the editor
  if (interrupteur == "RGNOMBREMUTESPHASE2") oui = false;
  f[interrupteur] = oui ? "1" : "0";
  if (oui) return;
  const auto it = Remises().find(interrupteur);
  if (it == Remises().end()) return;
  for (const auto& [champ, valeur] : it->second) f[champ] = valeur;
}

// COMPTAGE "0" gives one point per game and "1" gives three, so a sheet of 14 games yields 14 or
// 42 and the box is locked. With "2", or no choice yet, the typed value is kept and the box stays
// open.
void ComptageFicheRegle(MessageService& m, FicheRegle& f, bool& pointsVerrouilles) {
  // Cleared first so that the early return for a missing sheet type leaves the box editable.
  pointsVerrouilles = false;
  const int code = ExtraireEntierSur(Champ(f, "GENREFEUILLE"), 1, 0);
  if (code == 0) {
    m.Informer(cp("Le type de feuille n'a pas été choisi "));
    f["POINTSRENCONTRE"].clear();
    // The counting choice is dropped along with the points, as it means nothing without a number
    // of games; check 9 then refuses the page until it is made again.
    f["COMPTAGE"].clear();
    return;
  }
  const std::string comptage = Champ(f, "COMPTAGE");
  const int n = NombreParties(code);
  if (comptage == "0" || comptage == "1") {
    f["POINTSRENCONTRE"] = std::to_string(comptage == "0" ? n : 3 * n);
    pointsVerrouilles = true;
  } else if (comptage == "2") {
    m.Informer(cp("Attention, aucun contrôle sur le nombre de points rencontre"));
  }
  // Brings a typed value to a plain number. Text without a number becomes "0", which check 5
  // refuses later; a value computed above comes through unchanged.
  f["POINTSRENCONTRE"] = std::to_string(ExtraireEntierSur(Champ(f, "POINTSRENCONTRE"), 1, 0));
}

// Runs one long || chain that stops at the first failure, so one message at most is shown. The
// page is modified only after the whole chain has passed; a refused page stays as typed.
int VerifierFicheRegle(MessageService& m, FicheRegle& f) {
  std::string refus;
  int numero = 0;
  // Returns true in all cases so that it can end an && condition: the test before it decides, and
  // this records the number and text of the failure.
  auto refuse = [&](int n, const char* texte) {
    numero = n;
    refus = texte;
    return true;
  };
  // a limit box: not an integer, below the floor, above the ceiling (INT_MAX: none)
  auto limite = [&](int n, const char* champ, const char* erreur, const char* bas, int plancher,
                    const char* haut = nullptr, int plafond = INT_MAX) {
    // The whole box must be an integer here, while the time boxes go through PremierEntier. The
    // ceiling is tested only when its message is given, so a call without haut has no upper limit.
    const auto v = EntierStrict(Champ(f, champ));
    if (!v) return refuse(n, erreur);
    if (*v < plancher) return refuse(n, bas);
    if (haut && *v > plafond) return refuse(n, haut);
    return false;
  };
  // Both bounds are accepted: an hour of 24 passes and 25 is refused, minutes stop at 59.
  auto horaire = [&](int n, const char* champ, const char* erreur, const char* negatif, const char* trop,
                     int plafond) {
    const auto v = PremierEntier(Champ(f, champ));
    if (!v) return refuse(n, erreur);
    if (*v < 0) return refuse(n, negatif);
    if (*v > plafond) return refuse(n, trop);
    return false;
  };
  auto aucune = [&](std::initializer_list<const char*> champs) {
    return std::none_of(champs.begin(), champs.end(), [&](const char* c) { return Oui(f, c); });
  };
  const int code = ExtraireEntierSur(Champ(f, "GENREFEUILLE"), 1, 0);
  const auto points = PremierEntier(Champ(f, "POINTSRENCONTRE"));
  // Worked out before the chain and placed first in it. When it is true the chain stops at once,
  // so no later check can overwrite number 1, which callers treat as a cancelled edit.
  const bool refuse1 = (Champ(f, "DESCRIPTIONREGLE").empty() || Champ(f, "CODEORGA").empty() ||
                        Champ(f, "IDDIVISION").empty() || Champ(f, "EMETTEUR").empty()) &&
                       refuse(1, "Des données essentielles grisées ont été effacées.\rAbandon.");
  // The numbers identify groups rather than single tests: 9 covers the counting, the gender and
  // the sets, and 10, 11, 21 and 22 each cover several boxes. Limits are checked only when their
  // switch is on, so leftovers under a switch at "non" cannot block the save. Adding a check in
  // the middle changes which failure is reported first.
  const bool echec =
      refuse1 ||
      (Rogner(Champ(f, "TITREGENERAL")).empty() && refuse(2, "Le titre n'a pas été saisi.\rAbandon.")) ||
      (code <= 0 && refuse(3, "Le choix du type de feuille n'a pas été effectué.\rAbandon.")) ||
      (OrdrePartiesCode(code).empty() &&
       refuse(4, "Le code TALVO doit correspondre à une feuille.\rRecommencez.")) ||
      ((!points || *points <= 0) &&
       refuse(5, "Le champ \"points rencontre\" doit être un nombre positif.\rRecommencez.")) ||
      (Rogner(Champ(f, "DIVISIONRENCONTRE")).empty() &&
       refuse(6, "Le libellé court de la division est obligatoire.\rRecommencez.")) ||
      horaire(7, "HEURERENCONTRE", "Le champ Heure doit être un nombre.\rRecommencez.",
              "Le champ Heure ne peut pas être négatif.\rRecommencez.",
              "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez.", 24) ||
      horaire(8, "MINUTESRENCONTRE", "Le champ Minutes doit être un nombre.\rRecommencez.",
              "Le champ Minutes ne peut pas être négatif.\rRecommencez.",
              "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez.", 59) ||
      (Champ(f, "COMPTAGE").empty() &&
       refuse(9, "Vous n'avez pas sélectionné le type de décompte des points parties.\rRecommencez.")) ||
      (Champ(f, "SEXE").empty() &&
       refuse(9, "Vous n'avez pas sélectionné le genre de la rencontre.\rRecommencez.")) ||
      (Champ(f, "SETS").empty() &&
       refuse(9, "Vous n'avez pas sélectionné le nombre de manches gagnantes.\rRecommencez.")) ||
      (Oui(f, "RGCLASSEMENTMINIMUM") &&
       (limite(10, "NBJOUEURSCLASSEMENTMINIMUM", "Erreur nombre de joueurs classement minimum.\rRecommencez.",
               "Le nombre de joueurs classement minimum ne peut pas être négatif.\rRecommencez.", 0) ||
        limite(10, "CLASSEMENTMINIMUM", "Erreur nombre de points minimum.\rRecommencez.",
               "Le nombre de points minimum ne peut pas être négatif.\rRecommencez.", 0))) ||
      (Oui(f, "RGCLASSEMENTMAXIMUM") &&
       (limite(11, "NBJOUEURSCLASSEMENTMAXIMUM", "Erreur nombre de joueurs classement maximum.\rRecommencez.",
               "Le nombre de joueurs classement maximum ne peut pas être négatif.\rRecommencez.", 0) ||
        limite(11, "CLASSEMENTMAXIMUM", "Erreur nombre de points maximum.\rRecommencez.",
               "Le nombre de points maximum ne peut pas être négatif.\rRecommencez.", 0) ||
        limite(11, "LIMEQUIPEMAX", "Erreur n° équipe points maximum.\rRecommencez.",
               "Le n° de l'équipe ne peut pas être négatif.\rRecommencez.", 0))) ||
      (Oui(f, "RGNOMBREFEMININES") &&
       limite(12, "NOMBREFEMININES", "Erreur nombre maximum de féminines.\rRecommencez.",
              "Le nombre  maximum de féminines ne peut pas être négatif.\rRecommencez.", 0,
              "Le nombre  maximum de féminines ne peut pas être supérieur à 6.\rRecommencez.", 6)) ||
      (Oui(f, "RGNOMBREMUTES") &&
       limite(13, "NOMBREMUTES", "Erreur nombre maximum de mutés.\rRecommencez.",
              "Le nombre  maximum de mutés ne peut pas être négatif.\rRecommencez.", 0,
              "Le nombre  maximum de mutés ne peut pas être supérieur à 6.\rRecommencez.", 6)) ||
      (Oui(f, "RGNOMBREETRANGERS") &&
       limite(14, "NOMBREETRANGERS", "Erreur nombre maximum d'étrangers.\rRecommencez.",
              "Le nombre  maximum d'étrangers ne peut pas être négatif.\rRecommencez.", 0,
              "Le nombre  maximum d'étrangers ne peut pas être supérieur à 6.\rRecommencez.", 6)) ||
      (Oui(f, "RGNOMBREMINIMUMJOUEURS") &&
       limite(15, "NOMBREMINIMUMJOUEURS", "Erreur nombre minimum de joueurs.\rRecommencez.",
              "Le nombre  minimum de joueurs ne peut pas être inférieur à 1.\rRecommencez.", 1,
              "Le nombre  minimum de joueurs ne peut pas être supérieur à 6.\rRecommencez.", 6)) ||
      (Oui(f, "RGPOSITIONMEILLEURCLASSESIMPLE") &&
       aucune({kPmcs[0], kPmcs[1], kPmcs[2], kPmcs[3], kPmcs[4], kPmcs[5]}) &&
       refuse(16, "Position meilleur classé : vous devez cocher au moins une case.\rRecommencez.")) ||
      (Oui(f, "RGPOSITIONMOINSBONCLASSESIMPLE") &&
       aucune({kPmbcs[0], kPmbcs[1], kPmbcs[2], kPmbcs[3], kPmbcs[4], kPmbcs[5]}) &&
       refuse(17, "Position moins bien classé : vous devez cocher au moins une case.\rRecommencez.")) ||
      (Oui(f, "RGPOSITIONMEILLEURCLASSEDOUBLE") && Champ(f, "POSITIONMEILLEURCLASSEDOUBLE").empty() &&
       refuse(18, "Position meilleur classé en double : vous devez cocher une case.\rRecommencez.")) ||
      (Oui(f, "RGPOSITIONMOINSBONCLASSEDOUBLE") && Champ(f, "POSITIONMOINSBONCLASSEDOUBLE").empty() &&
       refuse(19, "Position moins bien classé en double : vous devez cocher une case.\rRecommencez.")) ||
      (Oui(f, "RGCATEGORIES") &&
       std::none_of(kChampsCategories.begin(), kChampsCategories.end(),
                    [&](const char* c) { return Oui(f, c); }) &&
       refuse(20, "Catégories : vous devez cocher au moins une case.\rRecommencez.")) ||
      (Oui(f, "RGNATIONALE") &&
       (limite(21, "NBJOUEURSNATIONALE",
               "Erreur nombre de joueurs ayant  un nombre de points  = ou > à ...\rRecommencez.",
               "Le nombre de joueurs ayant  un nombe de points  = ou > à .. ne peut pas être "
               "négatif.\rRecommencez.",
               0) ||
        limite(21, "NBJOUEURSNATIONALEPHASE", "Erreur sur le nombre de points\rRecommencez.",
               "Le nombre de points ne peut pas être négatif.\rRecommencez.", 0))) ||
      (Oui(f, "RGOPPOSENATIONALE") &&
       (limite(
            22, "OPPOSENBJOUEURSNATIONALE",
            "Erreur nombre de joueurs ayant  un nombre de points  < à ....\rRecommencez.",
            "Le nombre de joueurs ayant  un nombre de points  < à .. ne peut pas être négatif.\rRecommencez.",
            0) ||
        limite(22, "OPPOSENBJOUEURSNATIONALEPHASE", "Erreur nombre de points \rRecommencez.",
               "Le nombre de  points ne peut pas être négatif.\rRecommencez.", 0)));
  // The message waits until the chain is over, and returning here skips the writing of the off
  // values below.
  if (echec) {
    m.Avertir(cp(refus));
    return numero;
  }
  // the off values of the switches at "non"
  if (!Oui(f, "RGCLASSEMENTMINIMUM")) f["NBJOUEURSCLASSEMENTMINIMUM"] = "1", f["CLASSEMENTMINIMUM"] = "0";
  if (!Oui(f, "RGCLASSEMENTMAXIMUM"))
    f["NBJOUEURSCLASSEMENTMAXIMUM"] = "1", f["CLASSEMENTMAXIMUM"] = "5000", f["LIMEQUIPEMAX"] = "0";
  // The switch name is the field name with "RG" in front: NOMBREMUTES is governed by
  // RGNOMBREMUTES. NOMBREMUTESPHASE2 is not in this list and keeps the page's value.
  for (const char* c : {"NOMBREFEMININES", "NOMBREMUTES", "NOMBREETRANGERS"})
    if (!Oui(f, (std::string("RG") + c).c_str())) f[c] = "0";
  // The stored off value is "-1", whereas a click at "non" shows "6". Check 15 accepts 1 to 6 when
  // the switch is on, so "-1" cannot be confused with a real minimum.
  if (!Oui(f, "RGNOMBREMINIMUMJOUEURS")) f["NOMBREMINIMUMJOUEURS"] = "-1";
  // Only the player count is zeroed; the points threshold beside it keeps what the page holds. The
  // same goes for the next line.
  if (!Oui(f, "RGNATIONALE")) f["NBJOUEURSNATIONALE"] = "0";
  if (!Oui(f, "RGOPPOSENATIONALE")) f["OPPOSENBJOUEURSNATIONALE"] = "0";
  return 0;
}

// ------------------------------------------------------------------ the editor

EditeurRegles::EditeurRegles(TDATA& d, std::string codeOrganisme, std::string nomEmetteur, TransfertsRegles t)
    : d_(d), code_(std::move(codeOrganisme)), emetteur_(std::move(nomEmetteur)), transferts_(std::move(t)) {
  // The working table takes its fields from the binder's rules, so rows can later move between the
  // two by column position.
  travail_ = SqueletteDe(d_.CDSregleCompo);
  // For an invalid code local_ stays empty, and that is the sign by which Charger and Envoyer do
  // nothing.
  if (CodeOrganismeValide(code_)) local_ = DossierConfig(d_) / (code_ + ".Rcfg");
}

// Starts from an empty table and cleared flags, so stored changes that were not merged are lost to
// the table. True means that the load was attempted, not that a file was read: FichierLu tells
// that.
bool EditeurRegles::Charger() {
  travail_ = SqueletteDe(d_.CDSregleCompo);
  lu_ = modifie_ = false;
  if (local_.empty()) return false;
  std::error_code ec;
  // A copy left by an earlier failed sending must go before the download, or it would be read as
  // if it had just been fetched.
  fs::remove(local_, ec);
  // The returned bool is not used; the presence of the local file decides. Without a telecharger
  // function the table just stays empty.
  if (transferts_.telecharger) transferts_.telecharger("/reglesCompo/" + code_ + ".Rcfg", local_);
  if (fs::exists(local_, ec)) {
    std::string octets;
    Status s = LireFichier(local_, octets);
    // Decoded only if the reading succeeded, so s keeps the first error and a single report covers
    // both steps.
    if (s) s = LireImageRegles(octets, d_.CDSregleCompo, travail_);
    if (!s) SignalerFichierIllisible(d_, local_, s);
    lu_ = static_cast<bool>(s);
    fs::remove(local_, ec);
  }
  return true;
}

// Gives row numbers of the working table, to be asked for again after a load or a deletion.
// Descriptions are compared as plain text, and equal ones keep their table order.
std::vector<int> EditeurRegles::Lignes() const {
  std::vector<int> v;
  for (int r = 0; r < travail_.RowCount(); ++r)
    if (TexteDe(travail_.Get(r, "CODEORGA")) == code_) v.push_back(r);
  std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
    return TexteDe(travail_.Get(a, "DESCRIPTIONREGLE")) < TexteDe(travail_.Get(b, "DESCRIPTIONREGLE"));
  });
  return v;
}

// Looks up the division's id in IDREGLECOMPO, which works because Enregistrer and Dupliquer store
// the same number in both fields. It warns by itself, so callers add no message.
bool EditeurRegles::Existe(int idDivision) const {
  if (travail_.FindRow("IDREGLECOMPO", Value(idDivision)) < 0) return false;
  d_.Messages.Avertir(cp("Attention cette fiche existe déjà, abandon"));
  return true;
}

// Nothing is stored yet: the page becomes a row when it is passed to Enregistrer with ligne -1. A
// division id of 0 gives nothing and no warning, as Existe is then not called.
std::optional<FicheRegle> EditeurRegles::Ajouter(int idDivision, const std::string& epreuve,
                                                 const std::string& division) {
  if (idDivision == 0 || Existe(idDivision)) return std::nullopt;
  FicheRegle f = FicheRegleVierge(travail_);
  // These four fields are the ones check 1 requires; the user is not expected to type them.
  f["CODEORGA"] = code_;
  f["IDDIVISION"] = std::to_string(idDivision);
  f["EMETTEUR"] = emetteur_;
  f["DESCRIPTIONREGLE"] = epreuve + " - " + division;
  return f;
}

// A result of 0 means stored in the working table. Whether the server received the file is not
// returned, only shown by Envoyer's message.
int EditeurRegles::Enregistrer(int ligne, FicheRegle& f) {
  if (const int echec = VerifierFicheRegle(d_.Messages, f); echec != 0) return echec;
  // Copied after the checks, which guarantee that IDDIVISION is not empty; Existe depends on this
  // equality.
  f["IDREGLECOMPO"] = f["IDDIVISION"];
  // An index outside the table, not just -1, adds a row. Duplicates are not looked for here:
  // Ajouter has already done so for a new page.
  if (ligne < 0 || ligne >= travail_.RowCount()) ligne = travail_.AppendRow();
  EcrireLigne(travail_, ligne, f);
  modifie_ = true;
  Envoyer(true);
  return 0;
}

bool EditeurRegles::Dupliquer(int ligne, int idDivision, const std::string& epreuve,
                              const std::string& division) {
  // Existe comes last because it shows a warning, which should not appear for a bad row or a zero
  // id.
  if (ligne < 0 || ligne >= travail_.RowCount() || idDivision == 0 || Existe(idDivision)) return false;
  const int r = travail_.AppendRow();
  // every rule field but the id
  for (int c = 1; c < travail_.FieldCount(); ++c) travail_.Set(r, c, travail_.Get(ligne, c));
  // Must follow the copy, which would otherwise bring back the source row's division, description
  // and sender. The id, skipped by the copy as column 0, is set here as well.
  travail_.Set(r, "DESCRIPTIONREGLE", Value(epreuve + " - " + division));
  travail_.Set(r, "EMETTEUR", Value(emetteur_));
  travail_.Set(r, "CODEORGA", Value(code_));
  travail_.Set(r, "IDDIVISION", Value(idDivision));
  travail_.Set(r, "IDREGLECOMPO", Value(idDivision));
  modifie_ = true;
  // With false, Envoyer leaves out its success message, since the one below takes its place; its
  // failure warning still appears.
  Envoyer(false);
  d_.Messages.Informer(cp("La fiche a été dupliquée et sauvegardée.\r"));
  return true;
}

// A row number outside the table ends here, without a question or a sending.
void EditeurRegles::Supprimer(int ligne) {
  if (ligne < 0 || ligne >= travail_.RowCount()) return;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Voulez vous vraiment supprimer cet enregistrement ?\r") +
           TexteDe(travail_.Get(ligne, "DESCRIPTIONREGLE"));
  m.buttons = {MsgButton::Ok, MsgButton::Cancel};
  if (d_.Messages.Show(m) == MsgButton::Ok) {
    travail_.DeleteRow(ligne);
    modifie_ = true;
  }
  // sent whatever the answer
  if (!code_.empty()) Envoyer(true);
}

// Writes the whole working table to the local file, then sends it. The flag silences only the
// success message; a failure to write or to send is warned in any case.
void EditeurRegles::Envoyer(bool message) {
  if (local_.empty()) return;
  const bool ecrit = EnregistrerFichier(d_, local_, travail_.SaveToImage());
  // 0 stands for "not sent", which covers a failed write and a missing envoyer function; only 1
  // counts as success.
  const int tag = ecrit && transferts_.envoyer ? transferts_.envoyer(local_, "reglesCompo") : 0;
  if (tag == 1) {
    std::error_code ec;
    // The local copy is removed once the server has it. After a failure it stays on disk until a
    // later sending succeeds or Charger removes it.
    fs::remove(local_, ec);
    if (message) d_.Messages.Informer(cp("Fichier sauvegardé sur le serveur "));
    return;
  }
  d_.Messages.Avertir(cp("Le fichier n'a pas pu être sauvegardé sur le serveur "));
}

void EditeurRegles::DetruireServeur() {
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Confirmez-vous vouloir détruire les règles du  ") + code_ + cp(" placées sur le serveur?");
  m.buttons = {MsgButton::Yes, MsgButton::No};
  if (d_.Messages.Show(m) != MsgButton::Yes) return;
  // Without a detruire function the result is 20, so the user is told that there is no connection.
  const int tag = transferts_.detruire ? transferts_.detruire("reglesCompo/" + code_ + ".Rcfg") : 20;
  switch (tag) {
    case 1:
      // The table is emptied only when the server confirms the deletion. A later Fusionner then
      // removes the organism's rows from the binder as well.
      travail_.EmptyDataSet();
      modifie_ = true;
      d_.Messages.Informer(cp("Fichier détruit "));
      break;
    case 10:
      d_.Messages.Avertir(cp("Le fichier n'existe pas sur le serveur "));
      break;
    case 20:
      d_.Messages.Avertir(cp("connexion au serveur impossible"));
      break;
    default:
      d_.Messages.Avertir(cp("Problème sur le serveur "));
  }
}

// Changes the rules in memory and does not write the binder file. An empty working table removes
// the organism's rows, so the caller must decide from FichierLu and Modifie whether to merge.
void EditeurRegles::Fusionner() {
  // the working table's rows, then the binder's rows of the other organisms
  Table fusion = travail_;
  const Table& regles = d_.CDSregleCompo;
  for (int r = 0; r < regles.RowCount(); ++r) {
    // The binder's own rows for this organism are left out, since the working table's rows replace
    // them; copying them too would duplicate each rule.
    if (TexteDe(regles.Get(r, "CODEORGA")) == code_) continue;
    std::vector<Value> ligne;
    // Values are copied by position, which requires both tables to have the same fields in the
    // same order.
    for (int c = 0; c < regles.FieldCount(); ++c) ligne.push_back(regles.Get(r, c));
    fusion.AppendRow(std::move(ligne));
  }
  // Assigned after the loop because regles refers to this very table, which is still being read
  // until then.
  d_.CDSregleCompo = std::move(fusion);
  d_.CDSregleCompo.First();
}

}  // namespace talvo
