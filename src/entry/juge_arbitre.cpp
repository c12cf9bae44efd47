/*
 * Keeps the JA block of the current sheet and the list of its referees. The JA's fields are
 * gathered in a ChampsJA from the sheet, a licence look-up or the contact book, checked, then
 * copied to FeuilleCourante and its stored row; PrendreJADefaut goes straight from the book to the
 * sheet. The referees are rows of CDSarbitres keyed by sheet, which SaisirArbitresPro reads, edits
 * and rewrites as one list before saving the binder.
 */
#include "entry/juge_arbitre.h"

#include <algorithm>

#include "bases/contacts.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;
using talvo::EntierDe;
using talvo::TexteDe;
using talvo::Value;

namespace {

// The current sheet's header row, when a sheet is current and stored.
bool FeuilleEnregistree(TDATA& d) {
  // A positive number is not enough: the header table must be open and hold that row. EcrireJA,
  // EffacerJA and PrendreJADefaut rely on this before they touch FeuilleCourante.
  const int F = d.FeuilleCourante.IDFEUILLE;
  return F > 0 && d.CDSfeuilles.Active() && d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{F})) >= 0;
}

// Flags may be held as booleans or as integers; any non-zero integer counts as set.
bool Vrai(const Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return EntierDe(v) != 0;
}

void LireArbitre(typeArbitre& a, const talvo::Table& t, int r) {
  a.IDARBITRE = EntierDe(t.Get(r, "IDARBITRE"));
  a.NOM = TexteDe(t.Get(r, "NOM"));
  a.PRENOM = TexteDe(t.Get(r, "PRENOM"));
  a.NUMLICENCE = TexteDe(t.Get(r, "NUMLICENCE"));
  a.GRADE = TexteDe(t.Get(r, "GRADE"));
  a.VERSO = EntierDe(t.Get(r, "VERSO"));
  a.GRADEJA = TexteDe(t.Get(r, "GRADEJA"));
}

}  // namespace

std::string NomJA(const std::string& nom) { return Majuscules(ApostrophesSimples(nom)); }

ChampsJA ChampsJAFeuille(const TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  ChampsJA c;
  c.nom = f.NOMJA;
  c.prenom = f.PRENOMJA;
  c.email = f.EMAILJA;
  c.licence = f.NUMEROLICENCEJA;
  c.numeroClub = f.NUMEROCLUBJA;
  c.club = f.NOMCLUBJA;
  return c;
}

bool RechercherJAParLicence(TDATA& d, ChampsJA& c, const ContexteRecherche& r) {
  const std::string licence = Rogner(c.licence);
  if (licence.empty()) {
    d.Messages.Avertir(cp("Vous n'avez pas saisi le n° de licence"));
    return false;
  }
  talvo::Table& t = d.CDSinscrits;
  // The filter is lifted before the search so that licensees of any club can be found, and it
  // stays lifted afterwards. A closed table gives -1, which leads on to the server.
  const int ligne = t.Active() ? (t.SetFiltered(false), t.FindRow("NUMEROLICENCE", Value(licence))) : -1;
  if (ligne >= 0) {
    c.nom = NomJA(TexteDe(t.Get(ligne, "NOM")));
    c.prenom = CapitaliserMots(TexteDe(t.Get(ligne, "PRENOM")));
    c.numeroClub = TexteDe(t.Get(ligne, "NUMEROCLUB"));
    c.licence = TexteDe(t.Get(ligne, "NUMEROLICENCE"));
    c.club = TexteDe(t.Get(ligne, "NOMCLUB"));
    c.gradeArb = TexteDe(t.Get(ligne, "ARB"));
    c.gradeJA = TexteDe(t.Get(ligne, "JA"));
    c.email = EmailContact(d, licence);
    return true;
  }
  if (!EstConnecteInternet(r)) {
    d.Messages.Erreur(
        cp("Le JA n'a pas été trouvé dans les licenciés du classeur,\raucune connexion internet "
           "trouvée,\rAbandon"));
    return false;
  }
  // Names from the server are taken as they come, whereas those from the binder go through NomJA
  // and CapitaliserMots.
  typeJoueur j;
  ChercherLicencieServeur(d, licence, j, r);
  const bool trouve = j.IDLICENCIE > 0;
  if (trouve) {
    c.nom = j.NOM;
    c.prenom = j.PRENOM;
    c.licence = j.NUMEROLICENCE;
    c.numeroClub = j.NUMEROCLUB;
    c.club = j.NOMCLUB;
    c.gradeArb = j.ARB;
    c.gradeJA = j.JA;
  } else {
    d.Messages.Erreur(cp("Aucun joueur ne correspond à ce n° de licence"));
    c.licence.clear();
  }
  c.email = EmailContact(d, Rogner(c.licence));
  return trouve;
}

void ChampsJADuCarnet(TDATA& d, ChampsJA& c) {
  talvo::Table& t = d.CDScontacts;
  if (!t.Active()) return;
  t.SetFiltered(false);
  // in name order, as the book lists them: the last one wins
  std::vector<int> ordre;
  for (int r = 0; r < t.RowCount(); ++r)
    if (Vrai(t.Get(r, "SEL"))) ordre.push_back(r);
  // Sorted by NOM then PRENOM, and stable, so that rows with the same full name keep their table
  // order. This decides which selected row is applied last and therefore stays in the fields.
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    const std::string na = TexteDe(t.Get(a, "NOM")), nb = TexteDe(t.Get(b, "NOM"));
    return na != nb ? na < nb : TexteDe(t.Get(a, "PRENOM")) < TexteDe(t.Get(b, "PRENOM"));
  });
  for (int r : ordre) {
    c.nom = TexteDe(t.Get(r, "NOM"));
    c.prenom = TexteDe(t.Get(r, "PRENOM"));
    c.licence = TexteDe(t.Get(r, "NUMEROLICENCE"));
    c.numeroClub = TexteDe(t.Get(r, "NUMEROCLUB"));
    c.club = TexteDe(t.Get(r, "NOMCLUB"));
    c.email = TexteDe(t.Get(r, "EMAIL"));
    c.gradeArb = GradeArbitre(EntierDe(t.Get(r, "ARBITRE")));
    c.gradeJA.clear();
    // The last ticked grade in this order wins: with JA1 and JA3 both ticked, gradeJA ends as
    // "JA3". It is cleared first so that a grade from a previous row does not remain.
    for (const char* g : {"JA1", "JA2", "JA3", "JAN", "JAI"})
      if (Vrai(t.Get(r, g))) c.gradeJA = g;
  }
}

bool ControlerChampsJA(TDATA& d, const ChampsJA& c) {
  const std::pair<const std::string*, const char*> vides[] = {
      {&c.nom, "Le champ NOM ne peut pas être vide.\rRecommencez."},
      {&c.prenom, "Le champ PRENOM ne peut pas être vide.\rRecommencez."},
      {&c.licence, "Le champ NUMERO LICENCE ne peut pas être vide.\rRecommencez."},
      {&c.club, "Le champ nom du club ne peut pas être vide.\rRecommencez."}};
  // Stops at the first empty field, so the user gets one warning at a time.
  for (const auto& [champ, texte] : vides)
    if (champ->empty()) {
      d.Messages.Avertir(cp(texte));
      return false;
    }
  const std::string email = Rogner(c.email);
  // An empty e-mail passes without a question; a malformed one is kept only if the user confirms.
  return email.empty() || EstEmailValide(email) ||
         d.Messages.Confirmer(cp("Le champ Email ne semble pas valide.\rContinuer."));
}

void EcrireJA(TDATA& d, const ChampsJA& c) {
  if (!FeuilleEnregistree(d)) return;
  typeFeuille& f = d.FeuilleCourante;
  f.NOMJA = Rogner(c.nom);
  f.PRENOMJA = Rogner(c.prenom);
  f.EMAILJA = Rogner(c.email);
  f.NUMEROLICENCEJA = Rogner(c.licence);
  f.NUMEROCLUBJA = Rogner(c.numeroClub);
  f.NOMCLUBJA = Rogner(c.club);
  f.EXPORTMAILJA = f.EMAILJA.empty() ? 1 : 0;
  // A phone already on the sheet is kept; the contact book only fills a blank one.
  if (Rogner(f.TELDOMJA).empty()) f.TELDOMJA = TelephoneContact(d, c.licence, "D");
  if (Rogner(f.TELMOBJA).empty()) f.TELMOBJA = TelephoneContact(d, c.licence, "M");
  EnregistrerFeuille(d, f.IDFEUILLE);
}

// The phones are cleared with the rest, so the next EcrireJA looks them up for the new licence
// instead of keeping those of the previous JA.
void EffacerJA(TDATA& d) {
  if (!FeuilleEnregistree(d)) return;
  typeFeuille& f = d.FeuilleCourante;
  for (std::string* s : {&f.NOMJA, &f.PRENOMJA, &f.EMAILJA, &f.NUMEROLICENCEJA, &f.NUMEROCLUBJA, &f.NOMCLUBJA,
                         &f.TELDOMJA, &f.TELMOBJA})
    s->clear();
  f.EXPORTMAILJA = 0;
  EnregistrerFeuille(d, f.IDFEUILLE);
}

bool PrendreJADefaut(TDATA& d) {
  const int id = ChargerContacts(d);
  talvo::Table& t = d.CDScontacts;
  // A negative id from ChargerContacts is treated as no default JA, and so is an id that no
  // contact row carries.
  const int r = id < 0 ? -1 : (t.SetFiltered(false), t.FindRow("IDcontact", Value(int32_t{id})));
  if (r < 0) {
    d.Messages.Avertir(cp("aucun JA par défaut"));
    return false;
  }
  // The contact exists but there is no stored sheet to receive it: false, without a message.
  if (!FeuilleEnregistree(d)) return false;
  typeFeuille& f = d.FeuilleCourante;
  f.NOMJA = TexteDe(t.Get(r, "NOM"));
  f.PRENOMJA = TexteDe(t.Get(r, "PRENOM"));
  f.EMAILJA = TexteDe(t.Get(r, "EMAIL"));
  f.TELDOMJA = TexteDe(t.Get(r, "TELDOM"));
  f.TELMOBJA = TexteDe(t.Get(r, "TELMOB"));
  f.NUMEROLICENCEJA = TexteDe(t.Get(r, "NUMEROLICENCE"));
  f.NUMEROCLUBJA = TexteDe(t.Get(r, "NUMEROCLUB"));
  f.NOMCLUBJA = TexteDe(t.Get(r, "NOMCLUB"));
  f.EXPORTMAILJA = 0;
  EnregistrerFeuille(d, f.IDFEUILLE);
  return true;
}

std::string LicenceCapitaineVisiteur(TDATA& d) {
  // Index 0 is team A and 1 the other one, so when the receiving club holds letter A the visitors
  // are at index 1.
  const int visiteur = d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? 1 : 0;
  const std::string licence =
      Rogner(d.EquipesCourantes[static_cast<size_t>(visiteur)].NUMEROLICENCECAPITAINE);
  if (licence.empty())
    d.Messages.Avertir(cp("Le capitaine de l'équipe qui se déplace n'a pas encore été défini!"));
  return licence;
}

std::vector<typeArbitre> LireArbitresFeuille(TDATA& d, int F) {
  std::vector<typeArbitre> liste;
  const talvo::Table& t = d.CDSarbitres;
  if (!t.Active()) return liste;
  // Missing keys are skipped, so a position in the list need not match the key: rows stored under
  // 0 and 2 come back at positions 0 and 1.
  for (int k = 0; k <= 99; ++k) {
    const int r = t.FindRow("IDARBITRE", Value(int32_t(CleArbitre(F, k))));
    if (r < 0) continue;
    LireArbitre(liste.emplace_back(), t, r);
  }
  return liste;
}

void EcrireArbitresFeuille(TDATA& d, int F, const std::vector<typeArbitre>& liste) {
  talvo::Table& t = d.CDSarbitres;
  t.SetFiltered(false);
  // The search is repeated for each key until it finds nothing, which also removes duplicate rows.
  // All 100 possible keys are covered because the new list may be shorter than the old one.
  for (int k = 0; k <= 99; ++k)
    for (int r; (r = t.FindRow("IDARBITRE", Value(int32_t(CleArbitre(F, k))))) >= 0;) t.DeleteRow(r);
  // Keys are renumbered from 0 without gaps. Entries past the hundredth are not written, since
  // their keys would run into those of the next sheet.
  for (size_t i = 0; i < liste.size() && i <= 99; ++i) {
    const typeArbitre& a = liste[i];
    const int r = t.AppendRow();
    t.Set(r, "IDARBITRE", Value(int32_t(CleArbitre(F, static_cast<int>(i)))));
    t.Set(r, "NOM", Value(a.NOM));
    t.Set(r, "PRENOM", Value(a.PRENOM));
    t.Set(r, "NUMLICENCE", Value(a.NUMLICENCE));
    t.Set(r, "GRADE", Value(a.GRADE));
    t.Set(r, "VERSO", Value(int32_t{a.VERSO}));
    t.Set(r, "GRADEJA", Value(a.GRADEJA));
  }
}

// Works in two stages, each saved on its own: the JA is first added to the list if his licence is
// not there, then one more referee may be entered. Giving up in the second stage leaves the first
// one stored.
void SaisirArbitresPro(TDATA& d, FicheArbitre& fiche, const ContexteRecherche& r) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (F <= 0 || Traits(d.FeuilleCourante.GENREFEUILLE).ligue == Ligue::Aucune) return;
  const typeFeuille& f = d.FeuilleCourante;
  std::vector<typeArbitre> liste = LireArbitresFeuille(d, F);
  const bool dejaListe = std::any_of(liste.begin(), liste.end(),
                                     [&](const typeArbitre& a) { return a.NUMLICENCE == f.NUMEROLICENCEJA; });
  if (!dejaListe) {
    typeArbitre ja;
    ja.NOM = f.NOMJA;
    ja.PRENOM = f.PRENOMJA;
    ja.NUMLICENCE = f.NUMEROLICENCEJA;
    ja.VERSO = 1;
    typeJoueur j;
    ChercherLicencieParLicence(d, f.NUMEROLICENCEJA, j, r);
    liste.push_back(ja);
    // The card opens only when the look-up does not supply the grades. On -2 the command ends
    // before anything is written; any other answer stores the list as the card left it.
    if (j.IDLICENCIE > 1) {
      liste.back().GRADE = j.ARB;
      liste.back().GRADEJA = j.JA;
    } else if (fiche.Ouvrir(liste, static_cast<int>(liste.size()) - 1) == -2) {
      return;
    }
    EcrireArbitresFeuille(d, F, liste);
    EnregistrerClasseur(d);
  }
  if (!d.Messages.Confirmer("Faut-il ajouter un autre arbitre?")) return;
  // Read again from the table so that the second stage starts from what is stored.
  liste = LireArbitresFeuille(d, F);
  const auto reponse = d.Messages.Demander("", cp("n° de licence de l'arbitre ?: "));
  // A cancelled prompt is handled like an empty answer and ends with the same warning.
  const std::string licence = Rogner(reponse.value_or(""));
  if (licence.empty()) {
    d.Messages.Avertir(cp("Le n° de licence ne peut pas être vide\rAbandon"));
    return;
  }
  if (!EstNumerique(licence)) {
    d.Messages.Avertir(cp("Le n° de licence doit être composé de chiffres uniquement\rAbandon"));
    return;
  }
  typeJoueur j;
  ChercherLicencieParLicence(d, licence, j, r);
  typeArbitre a;
  // A placeholder: EcrireArbitresFeuille derives the real key from the position in the list.
  a.IDARBITRE = -1;
  a.NOM = Majuscules(j.NOM);
  a.PRENOM = CapitaliserMots(j.PRENOM);
  a.NUMLICENCE = j.NUMEROLICENCE;
  a.GRADE = j.ARB;
  a.GRADEJA = j.JA;
  a.VERSO = 1;
  liste.push_back(a);
  // Both -1 and -2 end here with nothing written, so the code below can count on the new referee
  // being the last entry.
  if (fiche.Ouvrir(liste, static_cast<int>(liste.size()) - 1) < 0) return;
  const typeArbitre& dernier = liste.back();
  // Checked after the card, which receives the list by reference and may have changed the entry.
  // The range stops before the last element so that it is not compared with itself.
  if (std::any_of(liste.begin(), liste.end() - 1,
                  [&](const typeArbitre& x) { return x.NUMLICENCE == dernier.NUMLICENCE; })) {
    d.Messages.Avertir(cp("Cet arbitre existe déjà dans la liste.\rabandon"));
    return;
  }
  // The count includes the new referee: with two already on the back, he makes three and his VERSO
  // falls to 0, but he stays in the list. This must come before the sort, while he is still the
  // last entry.
  if (std::count_if(liste.begin(), liste.end(), [](const typeArbitre& x) { return x.VERSO == 1; }) > 2) {
    d.Messages.Avertir(cp("Il ne peut pas y avoir plus de 2 arbitres au verso de la feuille PRO."));
    liste.back().VERSO = 0;
  }
  // The sorted order becomes the key order, and so the order in which the list is read next time.
  std::stable_sort(liste.begin(), liste.end(), [](const typeArbitre& x, const typeArbitre& y) {
    return x.NOM != y.NOM ? x.NOM < y.NOM : x.PRENOM < y.PRENOM;
  });
  EcrireArbitresFeuille(d, F, liste);
  EnregistrerClasseur(d);
}
