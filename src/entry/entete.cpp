/*
 * Moves the match header between the current sheet and the dialog's fields, checks it, and saves
 * it together with its binder. RemplirCartoucheRencontre fills the fields from FeuilleCourante,
 * the stored settings and the last server values; the click handlers then change fields and, in
 * some cases, the sheet itself. EnregistrerEntete drives a save and must run ValiderEntete before
 * StockerEntete, which copies values without reporting errors. The shared state is TDATA, chiefly
 * FeuilleCourante, the rule table and the binder path. A separate path turns the division's
 * composition rule into text for the rule button.
 */
#include "entry/entete.h"

#include <climits>
#include <cstdio>
#include <system_error>

#include "bases/organismes.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/table.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Table;
using talvo::Value;

namespace {

// Two is a minimum width: 7 gives "07" and 45 stays "45", while 123 would keep its three digits,
// so callers check the range first when it matters.
std::string DeuxChiffres(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The first integer of a text; a run beyond 32 bits reads as the largest value.
std::optional<long long> PremierEntier(const std::string& s) {
  try {
    // INT32_MIN doubles as the "no number found" mark, so a text holding exactly that value also
    // reads as absent.
    const int32_t absent = INT32_MIN;
    const int32_t v = ExtraireEntier(s, 1, absent);
    if (v == absent) return std::nullopt;
    return v;
  } catch (const ErreurConversion&) {
    // The character before the first digit gives the sign of an overflowing number: "-99999999999"
    // becomes LLONG_MIN and "99999999999" LLONG_MAX. Range tests in the callers then refuse it on
    // the correct side.
    const size_t chiffre = s.find_first_of("0123456789");
    return chiffre > 0 && chiffre != std::string::npos && s[chiffre - 1] == '-' ? LLONG_MIN : LLONG_MAX;
  }
}

// Row of CDSregleCompo for the division, -1 when none.
int LigneRegle(TDATA& d, int idDivision) {
  Table& t = d.CDSregleCompo;
  // A rule table without this column counts as having no rule, and the test comes before the
  // search that needs the column.
  if (t.FieldIndex("IDDIVISION") < 0) return -1;
  return t.FindRow("IDDIVISION", Value(int32_t{idDivision}));
}

int NombrePartiesCode(int code) { return LireFormatFeuille(code).nbParties; }

// Counting mode 2 of the Paris codes: title, mode, total and gender of the sheet.
bool ComptageParis(TDATA& d) {
  typeFeuille& f = d.FeuilleCourante;
  int total = 0;
  // The total depends on the block count alone. Any count other than 1, 2 or 3 returns before the
  // first assignment, so the sheet keeps its title, mode, total and gender.
  switch (Traits(f.GENREFEUILLE).blocs) {
    case 1:
      total = 63;
      break;
    case 2:
      total = 117;
      break;
    case 3:
      total = 162;
      break;
    default:
      return false;
  }
  f.TITREGENERAL = "CHAMPIONNAT DE PARIS ILE DE FRANCE";
  f.COMPTAGE = 2;
  f.POINTSRENCONTRE = total;
  f.GENRERENCONTRE = "Masculin";
  return true;
}

// The comparison is exact, case and accents included, so both sides must be in code page 1252. The
// -1 for no match is also the "nothing selected" value of the radio groups.
int IndexDe(const std::vector<std::string>& items, const std::string& s) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == s) return static_cast<int>(i);
  return -1;
}

// Always returns false, which lets a check warn and fail in a single return statement.
bool Refuser(talvo::MessageService& m, const char* texte) {
  m.Avertir(cp(texte));
  return false;
}

}  // namespace

// The order is a contract: ChampsEntete::niveau and the result of NiveauOrganisme are indexes into
// this list, and the sheet stores the text found there.
const std::vector<std::string>& NiveauxRencontre() {
  static const std::vector<std::string> v{cp("National"), cp("Zone"), cp("Régional"), cp("Départemental")};
  return v;
}

const std::vector<std::string>& GenresRencontre() {
  static const std::vector<std::string> v{cp("Masculin"), cp("Féminin"), cp("Mixte")};
  return v;
}

// Twenty characters still give white; the twenty-first turns the field orange.
uint32_t CouleurSaisie(const std::string& texte) {
  return texte.size() < 21 ? COULEUR_BLANC : COULEUR_ORANGE_CLAIR;
}

// Upper-casing comes first so that any spelling of the word matches. "Poule a" becomes "POULE A",
// the five letters are skipped, " A" remains and trimming gives "A".
std::string NormaliserPoule(const std::string& poule) {
  std::string s = Majuscules(poule), r;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 5, "POULE") == 0) {
      i += 5;
    } else {
      r += s[i++];
    }
  }
  return Rogner(r);
}

int NiveauOrganisme(const std::string& code) {
  // An empty code is replaced by a null character, which falls to the default case instead of
  // reading code[0]. Nothing is trimmed here, so a leading space gives -1.
  switch (code.empty() ? '\0' : MajusculeCar(code[0])) {
    case 'F':
      return 0;
    case 'Z':
      return 1;
    case 'L':
      return 2;
    case 'D':
      return 3;
    default:
      return -1;
  }
}

namespace {
// The header's code as the organisms table holds it: "FED" is the federation's "FEDE".
std::string CodeTable(const std::string& code) {
  // Trimming and upper-casing precede the comparison, so " fed" also becomes "FEDE". Both look-ups
  // below pass through here and therefore agree on the row for a given code.
  const std::string c = Majuscules(Rogner(code));
  return c == "FED" ? "FEDE" : c;
}
}  // namespace

std::string InfoOrganisme(TDATA& d, const std::string& code, int genre) {
  return InfoOrganismeParCode(d, CodeTable(code), genre);
}

int IdOrganisme(TDATA& d, const std::string& code) { return IdOrganismeParCode(d, CodeTable(code)); }

void ChoisirVork(TDATA& d, ChampsEntete& c, int item) {
  // Only the field changes here; the sheet's own VORK follows in StockerEntete.
  c.vork = item;
  if (item != 0) ChargerBaseNonLicencies(d);
}

void ChoisirComptage(TDATA& d, ChampsEntete& c, int item) {
  const typeFeuille& f = d.FeuilleCourante;
  const int n = NombrePartiesCode(f.GENREFEUILLE);
  c.comptage = item;
  if (item == 2) {
    // The sheet's total is shown first. For a Paris code ComptageParis may then replace it through
    // d, and f, being a reference to the same sheet, shows the new total, title and gender.
    c.points = std::to_string(f.POINTSRENCONTRE);
    if (Traits(f.GENREFEUILLE).paris) {
      if (ComptageParis(d)) {
        c.points = std::to_string(f.POINTSRENCONTRE);
        c.titre = f.TITREGENERAL;
        c.genre = IndexDe(GenresRencontre(), f.GENRERENCONTRE);
      }
    } else {
      d.Messages.Avertir(cp("ATTENTION\rautre comptage\raucune vérification possible\rsoyez vigilant."));
    }
    // The total can be typed only in mode 2, and only when no composition rule governs the
    // division.
    c.pointsActif = !c.regleChargee;
  } else if (item == 0 || item == 1) {
    // Mode 0 gives one point per game to the winner, mode 1 gives two to the winner and one to the
    // loser, hence three per game. With 14 games the totals are 14 and 42. For an item outside 0
    // to 2 the points stay as they were.
    c.points = std::to_string(item == 0 ? n : 3 * n);
    c.pointsActif = false;
  }
}

void QuitterPointsRencontre(ChampsEntete& c) {
  const auto v = EntierStrict(c.points);
  // A text such as "abc" becomes "0", which ValiderEntete later refuses for a federation match
  // because the total must be at least 1.
  c.points = std::to_string(v ? *v : 0);
}

void RemplirCartoucheRencontre(TDATA& d, ChampsEntete& c, const DernieresRencontres& dernieres) {
  typeFeuille& f = d.FeuilleCourante;
  const int code = f.GENREFEUILLE;

  // 1. the division's composition rule
  c.raccourcis.clear();
  // The rule is looked up before anything else because ChoisirComptage, called further down, reads
  // regleChargee to decide whether the total may be edited.
  const int regle = LigneRegle(d, f.IDdivision);
  c.regleChargee = regle >= 0;
  c.regle = c.regleChargee ? cp("Règle compo. équipe éditée par ") +
                                 talvo::TexteDe(d.CDSregleCompo.Get(regle, "EMETTEUR"))
                           : cp("Pas de règle de vérification de composition des équipes");

  // 2. organism shortcuts; 9. the day / tour choice
  const talvo::FichierReglages reglages(d.Racine);
  // The "D" code decides for the whole group: when it is blank the list stays empty and the
  // shortcuts are hidden, even if the other two codes are set.
  if (!Rogner(reglages.LireTexte(talvo::CleOrganisme(1, "D"))).empty())
    c.raccourcis = {Rogner(reglages.LireTexte(talvo::CleOrganisme(1, "D"))),
                    Rogner(reglages.LireTexte(talvo::CleOrganisme(1, "L"))),
                    Rogner(reglages.LireTexte(talvo::CleOrganisme(1, "Z"))), "FED"};

  // 3.
  c.idRencontre = std::to_string(f.IDrencontre);
  c.lieu = f.LIEURENCONTRE.empty() ? dernieres.lieu : f.LIEURENCONTRE;
  c.libelleOrganisme = f.LIGUERENCONTRE;
  c.codeOrganisme = f.ORGANISME;
  c.division = f.DIVISIONRENCONTRE;
  // The call is made only when the choice differs from the field, which spares a reload of the
  // unlicensed players' base on each fill.
  if (f.VORK != c.vork) ChoisirVork(d, c, f.VORK);

  // 4. date
  std::string date = Rogner(f.DATERENCONTRE);
  if (date.empty()) date = Rogner(dernieres.date);
  c.date = 0;
  if (!date.empty()) {
    // The parts are taken by position: "05/11/2023" gives year 2023 from offset 6, month 11 from
    // offset 3 and day 5 from offset 0. A text of fewer than six characters makes substr throw,
    // and the date falls back to 0.
    try {
      c.date = EncoderDate(ExtraireEntier(date.substr(6, 4), 1, 0), ExtraireEntier(date.substr(3, 2), 1, 0),
                           ExtraireEntier(date.substr(0, 2), 1, 0));
    } catch (const std::exception&) {
      c.date = 0;
    }
  }
  // The integer cast drops the fraction of the clock's value and leaves a whole day. This also
  // covers a date that could not be read.
  if (c.date == 0) c.date = static_cast<double>(static_cast<long long>(d.Horloge.Maintenant()));

  // 5. time
  const std::string heure = Rogner(f.HEURERENCONTRE);
  // A lone "H" is what StockerEntete's layout gives when both parts are empty. Otherwise "20H30"
  // splits by position into "20" and "30", whatever character stands between them, and "20H"
  // leaves the minutes empty.
  if (!heure.empty() && heure != "H") {
    c.heures = CaracteresGauche(heure, 2);
    c.minutes = heure.size() > 3 ? heure.substr(3, 2) : "";
  } else {
    c.heures.clear();
    c.minutes = "00";
  }

  // 6. 7. 8.
  c.couleurDivision = f.DIVISIONRENCONTRE.size() <= 10 ? COULEUR_BLANC : COULEUR_ORANGE;
  // The imposed title goes into the sheet here so that step 14 finds it. In mode 2 ComptageParis
  // runs later and can still replace it.
  if (const char* titre = Traits(code).titreImpose) f.TITREGENERAL = titre;
  c.poule = f.POULERENCONTRE;
  c.couleurPoule = f.POULERENCONTRE.size() < 8 ? COULEUR_BLANC : COULEUR_ORANGE_CLAIR;

  // 9. 10.
  c.jourTour = reglages.LireEntier(talvo::kJourTour);
  f.RGjourTour = c.jourTour;
  c.journee = f.NUMEROJOURNEE;
  // "/" stands for no tour; StockerEntete turns it back into 0.
  c.tour = f.tour == 0 ? "/" : std::to_string(f.tour);
  c.phase = f.PHASE;

  // 11. counting and total
  const int n = NombrePartiesCode(code);
  const int mode = (f.COMPTAGE >= 0 && f.COMPTAGE <= 2) ? f.COMPTAGE : -1;
  // Calling the click handler only on a change keeps its warning about mode 2 from appearing at
  // each fill. The total it computes is then replaced by the sheet's own on the lines below.
  if (mode != c.comptage) ChoisirComptage(d, c, mode);
  c.comptage = mode;
  c.points = std::to_string(f.POINTSRENCONTRE);
  if (mode == 2) {
    ComptageParis(d);
    c.points = std::to_string(f.POINTSRENCONTRE);
    c.pointsActif = !c.regleChargee;
  } else {
    // A stored total of 0 means none was set, so the mode's usual total is shown. In mode 1 with
    // 10 games, 0 becomes 30 but a stored 28 stays 28.
    if (c.points == "0" && mode == 0) c.points = std::to_string(n);
    if (c.points == "0" && mode == 1) c.points = std::to_string(3 * n);
    c.pointsActif = false;
  }
  // 12. each double counts twice
  if (Traits(code).doubleDeuxPoints) c.points = std::to_string(NombreParties(code) + NombreDoubles(code));

  // 13.
  c.manches = (f.MANCHESGAGNANTES >= 1 && f.MANCHESGAGNANTES <= 4) ? f.MANCHESGAGNANTES - 1 : -1;
  if (const int i = IndexDe(NiveauxRencontre(), f.NIVEAURENCONTRE); i >= 0) c.niveau = i;
  if (const int i = IndexDe(GenresRencontre(), f.GENRERENCONTRE); i >= 0) c.genre = i;

  // 14.
  if (f.TITREGENERAL.empty())
    c.titre = Traits(code).titreRegions ? cp("Championnat de France des Régions") : "Championnat par Equipes";
  else
    c.titre = f.TITREGENERAL;
  c.motOrganisme = "Organisme";
  c.scoreAcquis = (f.SCOREACQUIS == 0 || f.SCOREACQUIS == 1) ? f.SCOREACQUIS : -1;
}

FocusEntete CompleterOrga(TDATA& d, ChampsEntete& c) {
  const std::string code = Rogner(c.codeOrganisme);
  if (code.empty()) return FocusEntete::Rien;
  // After a refusal the focus returns to where the code came from: the shortcuts when they are
  // shown, otherwise the code field.
  const FocusEntete retour = c.RaccourcisVisibles() ? FocusEntete::Raccourcis : FocusEntete::CodeOrganisme;
  if (code.size() != 3) {
    d.Messages.Avertir(cp("Le code est composé de 3 caractères.\rRecommencez."));
    return retour;
  }
  // The length and first letter are tested before any look-up, so a refused code leaves the label,
  // the level and the sheet as they were.
  const int niveau = NiveauOrganisme(code);
  if (niveau < 0) {
    d.Messages.Avertir(cp("Le code ne peut commencer que par F, Z, L ou D\rRecommencez."));
    return retour;
  }
  // the level word is only shown: ORGANISME keeps the organism code
  c.motOrganisme = InfoOrganisme(d, code, 1);
  c.libelleOrganisme = InfoOrganisme(d, code, 2);
  // The label and the id reach the sheet at once, without waiting for a save, while the code
  // itself is written only by StockerEntete.
  d.FeuilleCourante.LIGUERENCONTRE = c.libelleOrganisme;
  d.FeuilleCourante.IDorganisme = IdOrganisme(d, code);
  c.niveau = niveau;
  return FocusEntete::Date;
}

std::optional<std::string> VerifierHeure(talvo::MessageService& messages, const std::string& texte,
                                         bool minutes) {
  const auto v = PremierEntier(texte);
  if (!v) {
    messages.Avertir(minutes ? cp("Le champ Minutes doit être un nombre.\rRecommencez.")
                             : cp("Le champ Heure doit être un nombre.\rRecommencez."));
    return std::nullopt;
  }
  if (*v < 0) {
    messages.Avertir(minutes ? cp("Le champ Minutes ne peut pas être négatif.\rRecommencez.")
                             : cp("Le champ Heure ne peut pas être négatif.\rRecommencez."));
    return std::nullopt;
  }
  // 24 is accepted as an hour. A number too large for 32 bits arrives as LLONG_MAX and gets this
  // same message, so the cast to int below only sees 0 to 59.
  if (*v > (minutes ? 59 : 24)) {
    messages.Avertir(minutes ? cp("Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez.")
                             : cp("Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."));
    return std::nullopt;
  }
  return DeuxChiffres(static_cast<int>(*v));
}

bool ValiderEntete(talvo::MessageService& m, ChampsEntete& c) {
  // A match outside the federation skips the checks on organism, counting mode, total and level.
  // The checks stop at the first refusal, so the user sees one message at a time.
  const bool fede = c.Federation();
  if (c.jourTour < 0 || c.jourTour > 1)
    return Refuser(m, "Le choix journée / tour n'a pas été effectué.\rRecommencez.");
  if (c.lieu.empty()) return Refuser(m, "Le champ LIEU DE RENCONTRE ne peut pas être vide.\rRecommencez.");
  if (fede && c.libelleOrganisme.empty())
    return Refuser(m, "Le champ Organisme ne peut pas être vide.\rRecommencez.");
  if (c.division.empty()) return Refuser(m, "Le champ DIVISION ne peut pas être vide.\rRecommencez.");
  if (c.poule.empty()) return Refuser(m, "Le champ POULE ne peut pas être vide.\rRecommencez.");
  // An empty phase, like an empty title below, is a question rather than a refusal: the save goes
  // on if the user confirms.
  if (c.phase.empty() && !m.Confirmer(cp("Le champ phase est vide.\rEst-ce normal?"))) return false;
  if (fede) {
    if (c.comptage < 0 || c.comptage > 2)
      return Refuser(m, "Le Décompte des points partie n'a pas été sélectionné.\rRecommencez.");
    const auto total = EntierStrict(c.points);
    if (!total) return Refuser(m, "Le nombre de points rencontre est erroné.\rRecommencez.");
    if (*total < 1) return Refuser(m, "La partie ne peut pas se jouer sur moins de 0 point.\rRecommencez.");
  }
  if (c.manches < 0 || c.manches > 3)
    return Refuser(m, "Le nombre de manches n'a pas été sélectionné.\rRecommencez.");
  if (Rogner(c.titre).empty() && !m.Confirmer(cp("Le titre est vide.\rConfirmez-vous."))) return false;
  if (fede && (c.niveau < 0 || c.niveau > 3))
    return Refuser(m, "Le NIVEAU n'a pas été sélectionné.\rRecommencez.");
  if (c.genre < 0 || c.genre > 2)
    return Refuser(m, "Le TYPE DE RENCONTRE n'a pas été sélectionné.\rRecommencez.");
  if (c.date == 0) return Refuser(m, "Le champ DATE ne peut pas être vide.\rRecommencez.");
  // Both results wait in locals until both have passed, so wrong minutes leave the hours as typed.
  // They are written back before the day and tour checks, and a refusal there keeps the two-digit
  // form.
  const auto heures = VerifierHeure(m, c.heures, false);
  if (!heures) return false;
  const auto minutes = VerifierHeure(m, c.minutes, true);
  if (!minutes) return false;
  c.heures = *heures;
  c.minutes = *minutes;
  // Only the first number in the text is tested; StockerEntete stores the whole trimmed text.
  const auto jour = PremierEntier(c.journee);
  if (!jour || *jour <= 0) return Refuser(m, "Erreur sur le numéro de journée.\rRecommencez.");
  const auto tour = PremierEntier(c.tour);
  if ((!tour || *tour < 1) && c.tour != "/") return Refuser(m, "Erreur sur le numéro du tour.\rRecommencez.");
  c.poule = NormaliserPoule(c.poule);
  return true;
}

void StockerEntete(TDATA& d, const ChampsEntete& c) {
  typeFeuille& f = d.FeuilleCourante;
  const bool fede = c.Federation();
  f.LIEURENCONTRE = Rogner(c.lieu);
  f.ORGANISME = Rogner(c.codeOrganisme);
  // The id is looked up again from the code, so the two agree even when CompleterOrga did not run
  // after the last change.
  f.IDorganisme = IdOrganisme(d, c.codeOrganisme);
  f.LIGUERENCONTRE = Rogner(c.libelleOrganisme);
  f.VORK = c.vork;
  f.DATERENCONTRE = c.date != 0 ? DateEnTexte(c.date) : std::string();
  // Builds "20H30", which RemplirCartoucheRencontre later splits by position; that works only if
  // the hours have two digits, as ValiderEntete leaves them.
  f.HEURERENCONTRE = c.heures + "H" + c.minutes;
  f.DIVISIONRENCONTRE = Rogner(c.division);
  f.POULERENCONTRE = c.poule;
  f.NUMEROJOURNEE = Rogner(c.journee);
  const auto tour = PremierEntier(c.tour);
  // "/", a missing number, zero, a negative or a value beyond 32 bits is stored as 0, the mark for
  // no tour.
  f.tour = (tour && *tour > 0 && *tour <= INT32_MAX) ? static_cast<int>(*tour) : 0;
  f.RGjourTour = c.jourTour;
  f.PHASE = Rogner(c.phase);
  // The bounds are tested before indexing because -1 means no selection. Outside the federation
  // the level is stored empty even if the field still holds one.
  f.NIVEAURENCONTRE = (fede && c.niveau >= 0 && c.niveau <= 3) ? NiveauxRencontre()[c.niveau] : std::string();
  f.GENRERENCONTRE = (c.genre >= 0 && c.genre <= 2) ? GenresRencontre()[c.genre] : std::string();
  f.TITREGENERAL = Rogner(c.titre);
  f.MANCHESGAGNANTES = c.manches + 1;
  f.COMPTAGE = c.comptage;
  const auto total = EntierStrict(c.points);
  f.POINTSRENCONTRE = total ? *total : 0;
  f.SCOREACQUIS = c.scoreAcquis;
  // The rule is tied to the sheet by the division's id, the same key LigneRegle searches.
  f.IDREGLECOMPO = f.IDdivision;
}

namespace {

// The binder file of a new binder; false when the user cancels the dialog.
bool NommerClasseur(TDATA& d, ContexteEntete& contexte) {
  const fs::path dossier = d.Racine / "TALVOclasseur";
  std::error_code ec;
  fs::create_directories(dossier, ec);
  // The loop ends only with a path set or the dialog cancelled; an unusable or refused name comes
  // back to the dialog.
  while (d.CheminClasseur.empty()) {
    std::string nom;
    NomClasseurParDefaut(d, nom);
    const std::string propose = talvo::NomFichierSur(nom + ".zvq");
    const auto choix = d.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "Sauvegarde du classeur",
                                                 dossier, "Fichier classeur |*.zvq", propose);
    if (!choix) return false;
    fs::path chemin = *choix;
    if (chemin.filename().empty()) continue;
    // The extension is forced before the existence test, so the test looks at the file that will
    // really be written: "match.txt" is checked as "match.zvq".
    chemin.replace_extension(".zvq");
    if (fs::exists(chemin, ec)) {
      // With several binders in the hyper-binder, an existing file cannot be overwritten at all;
      // the user must choose another name.
      if (contexte.NombreClasseursHyper() > 1) {
        d.Messages.Avertir(
            cp("Dans un hyper classeur, tous les classeurs doivent porter des noms différents\rRecommencez"));
        continue;
      }
      talvo::Message m;
      m.kind = talvo::MsgKind::Information;
      m.text = cp("Ce fichier existe déjà, voulez-vous l'écraser?");
      m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
      if (d.Messages.Show(m) != talvo::MsgButton::Yes) continue;
    }
    d.CheminClasseur = chemin;
  }
  return true;
}

}  // namespace

IssueEntete EnregistrerEntete(TDATA& d, ChampsEntete& c, int tag, ContexteEntete& contexte) {
  if (!ValiderEntete(d.Messages, c)) return IssueEntete::Rester;
  // With tag 2 the checked and normalised fields stay in c, and neither the sheet nor a file is
  // touched.
  if (tag == 2) return IssueEntete::Enregistre;
  // Noted before NommerClasseur fills the path, because a failed write below must know whether to
  // clear it again.
  const bool nouveau = d.CheminClasseur.empty();
  // the default name is made from the header being saved
  const typeFeuille avant = d.FeuilleCourante;
  StockerEntete(d, c);
  if (nouveau && !NommerClasseur(d, contexte)) {
    // Cancelling the dialog puts back the whole sheet, as its header had already been replaced to
    // build the default name.
    d.FeuilleCourante = avant;
    return IssueEntete::Rester;
  }
  // The row is written first, then the binder file, then the sheet is reloaded by the id kept
  // here.
  const int F = d.FeuilleCourante.IDFEUILLE;
  EnregistrerFeuille(d, F);
  if (!EnregistrerClasseur(d, 0)) {
    // the failure was reported; a binder that was never written stays unnamed
    if (nouveau) d.CheminClasseur.clear();
    return IssueEntete::Rester;
  }
  ChargerFeuille(d, F);
  contexte.NommerOngletClasseurVide(TexteChemin(d.CheminClasseur.filename()));
  return IssueEntete::Enregistre;
}

std::optional<std::string> TexteRegleEntete(TDATA& d) {
  const int ligne = LigneRegle(d, d.FeuilleCourante.IDdivision);
  if (ligne < 0) return std::nullopt;
  const RegleCompo r = LireLigneRegle(d.CDSregleCompo, ligne);
  auto n = [](int v) { return std::to_string(v); };
  auto entier = [](const std::string& v) { return ExtraireEntierSur(v, 1, 0); };

  std::vector<std::string> l;
  l.push_back(r.DESCRIPTIONREGLE);
  l.push_back(cp("règle écrite par ") + r.EMETTEUR);
  // A code of -1 means the rule names no sheet; it is kept away from OrdrePartiesCode and shown as
  // an unknown sheet.
  const std::string ordre = r.GENREFEUILLE == -1 ? std::string() : OrdrePartiesCode(r.GENREFEUILLE);
  l.push_back(ordre.empty() ? std::string("feuille inconnue") : ordre);
  l.push_back("Titre :   " + r.TITREGENERAL);
  l.push_back("La rencontre se joue sur  " + n(r.POINTSRENCONTRE) + " points");
  l.push_back(r.RGSCOREACQUIS == 1 ? "rencontre au score acquis : oui" : "rencontre au score acquis : non");
  l.push_back(cp("libellé court de la division : ") + r.DIVISIONRENCONTRE);
  l.push_back(cp("heure théorique de la rencontre : ") + DeuxChiffres(entier(r.HEURERENCONTRE)) + "H" +
              DeuxChiffres(entier(r.MINUTESRENCONTRE)));
  static const char* kComptages[] = {"Vict = 1, Déf = 0", "Vict = 2, Déf = 1, Forfait = 0", "autre cas"};
  // The mode is held as text, so it is parsed and its range tested before it indexes the labels. A
  // bad value leaves the label with nothing after it. The gender below follows the same pattern.
  const auto comptage = EntierStrict(r.COMPTAGE);
  l.push_back(cp("type de décompte des points : ") +
              (comptage && *comptage >= 0 && *comptage <= 2 ? cp(kComptages[*comptage]) : std::string()));
  static const char* kSexes[] = {"masculin", "féminin", "mixte"};
  const auto sexe = EntierStrict(r.SEXE);
  l.push_back("genre : " + (sexe && *sexe >= 0 && *sexe <= 2 ? cp(kSexes[*sexe]) : std::string()));
  l.push_back("manches gagnantes : " + r.SETS);

  // From here on a line appears only when its own switch in the rule is 1, so the length of the
  // text varies with the rule.
  if (r.RGPHASE1 == 1) l.push_back("utiliser les points de la phase 1");
  if (r.RGNOMBREFEMININES == 1) l.push_back(cp("nombre maximum de féminines : ") + n(r.NOMBREFEMININES));
  if (r.RGNOMBREMUTES == 1) l.push_back(cp("nombre maximum de mutés : ") + n(r.NOMBREMUTES));
  if (r.RGNOMBREETRANGERS == 1) l.push_back(cp("nombre maximum d'étrangers : ") + n(r.NOMBREETRANGERS));
  if (r.RGNOMBREMINIMUMJOUEURS == 1) l.push_back("nombre minimum de joueurs : " + n(r.NOMBREMINIMUMJOUEURS));
  if (r.RGCATEGORIES == 1) {
    static const char* kCat[] = {"POU; ", "BEN; ", "MIN; ", "CAD; ", "JUN; ", "SEN; ", "VET; "};
    std::string m = cp("catégories autorisées M : "), f = cp("catégories autorisées F : ");
    // The flags hold seven categories for M followed by the same seven for F: "MIN; " is entry 2
    // for M and entry 9 for F.
    for (size_t i = 0; i < 7; ++i) {
      if (r.Categories[i]) m += kCat[i];
      if (r.Categories[7 + i]) f += kCat[i];
    }
    l.push_back(m);
    l.push_back(f);
  }
  if (r.RGCLASSEMENTMINIMUM == 1)
    l.push_back("au moins " + n(r.NBJOUEURSCLASSEMENTMINIMUM) +
                " joueur(s) ayant un nombre de points minimum de " + n(r.CLASSEMENTMINIMUM));
  if (r.RGCLASSEMENTMAXIMUM == 1)
    l.push_back("au moins " + n(r.NBJOUEURSCLASSEMENTMAXIMUM) + " joueur(s) ayant un nombre maximum de " +
                n(r.CLASSEMENTMAXIMUM) + cp(" points si le n° d'équipe est supérieur à ") +
                n(r.LIMEQUIPEMAX));
  const std::string finNationale = " points lors d'un des 2 classements officiels";
  if (r.RGNATIONALE == 1)
    l.push_back("au moins " + n(r.NBJOUEURSNATIONALE) + cp(" joueur(s) ayant un nombre de points = ou > à ") +
                n(r.NBJOUEURSNATIONALEPHASE) + finNationale);
  if (r.RGOPPOSENATIONALE == 1)
    l.push_back("au plus " + n(r.OPPOSENBJOUEURSNATIONALE) + cp(" joueur(s) ayant un nombre de points < à ") +
                n(r.OPPOSENBJOUEURSNATIONALEPHASE) + finNationale);
  if (r.RGPHASE1 == 1) l.push_back(cp("Utiliser les points de la phase 1 pour les vérifications."));
  if (r.RGDOUBLE1COMPLET == 1) l.push_back("Double 1 complet.");
  if (r.DEUXMEILLEURSJOUEURSENA == 1) l.push_back(cp("Les 2 joueurs les mieux classés dans le groupe A."));
  if (r.MOINSBONENB == 1) l.push_back(cp("Le joueurs le moins bien classé dans le groupe B."));
  // Turns six flags into numbers counted from 1: with the first and third set, the result is "1;
  // 3; ".
  auto positions = [](const std::array<bool, 6>& p) {
    std::string s;
    for (size_t k = 0; k < 6; ++k)
      if (p[k]) s += std::to_string(k + 1) + "; ";
    return s;
  };
  if (r.RGPOSITIONMEILLEURCLASSESIMPLE == 1)
    l.push_back(cp("Le meilleur classé en simple en position n° ") + positions(r.PMCS));
  if (r.RGPOSITIONMEILLEURCLASSEDOUBLE == 1)
    l.push_back(cp("Le meilleur classé en double n° ") + n(r.POSITIONMEILLEURCLASSEDOUBLE));
  if (r.RGPOSITIONMOINSBONCLASSESIMPLE == 1)
    l.push_back(cp("Le moins bien classé en simple en position n° ") + positions(r.PMBCS));
  if (r.RGPOSITIONMOINSBONCLASSEDOUBLE == 1)
    l.push_back(cp("Le moins bien classé en double n° ") + n(r.POSITIONMOINSBONCLASSEDOUBLE));

  std::string texte;
  for (const std::string& s : l) texte += s + "\r";
  return texte;
}

void LireRegleEntete(TDATA& d) {
  if (const auto t = TexteRegleEntete(d)) d.Messages.Informer(*t);
}
