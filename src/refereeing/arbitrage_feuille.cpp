/*
 * Builds and edits the referee plan of a sheet: one typePAP record per match and, beside them, the
 * list of players and referees in d_.ArbitresFeuille. PlanArbitrage::Ouvrir comes first, since it
 * sets the sheet, its genre, the number of matches and the read-only flag its other methods rely
 * on. Edits change the records or the list, then save the workbook; FeuilleCourante.PAP keeps the
 * plan's type and display. Lignes turns the records into rows, which DocumentPlanArbitrage prints.
 * ArbitresAdmin works on the same list without touching the match records.
 */
#include "refereeing/arbitrage_feuille.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/arbitrage.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "editions/document.h"
#include "platform/cp1252.h"
#include "platform/table.h"
#include "refereeing/plans_personnalises.h"

namespace talvo {

using talvo::Value;

const std::vector<std::string>& LibellesTypesPlan() {
  static const std::vector<std::string> l{cp("   partagé avec noms des joueurs"),
                                          cp("   non partagé avec noms des joueurs"),
                                          cp("   partagé avec lettres seulement"),
                                          cp("   non partagé avec lettres seulement"),
                                          cp("   ne pas inscrire d'arbitre"),
                                          cp("   placer les arbitres du verso de la feuille"),
                                          cp("   plan d'arbitrage personnalisé (configuration)")};
  return l;
}

const std::vector<std::string>& LibellesGrades() {
  static const std::vector<std::string> l{"sans", "AC", "AR", "AN", "AI", "AC st", "AR st"};
  return l;
}

const std::vector<std::string>& LibellesGradesJA() {
  static const std::vector<std::string> l{"sans", "JA1", "JA2", "JA3", "JAN", "JAI"};
  return l;
}

std::string NomPrenom(const std::string& nom, const std::string& prenom) {
  // as a person reads them: one apostrophe, accented capitals (the referee base stores them
  // doubled, with ASCII capitals)
  return NomPrenomAffiches(nom, prenom);
}

// Name and first name are compared run together, and equal entries keep their order. Saving sorts
// the list, so an index into it is no longer valid afterwards; the methods below finish with
// theirs before they save.
void TrierArbitres(std::vector<typeArbitre>& liste) {
  std::stable_sort(liste.begin(), liste.end(), [](const typeArbitre& a, const typeArbitre& b) {
    return a.NOM + a.PRENOM < b.NOM + b.PRENOM;
  });
}

namespace {

// A value of another type, a number for instance, counts as false.
bool Booleen(const Value& v) { return std::holds_alternative<bool>(v) && std::get<bool>(v); }

bool EstPro(int code) { return Traits(code).ligue != Ligue::Aucune; }

std::string NomJoueur(const typeJoueur& j) { return NomPrenom(j.NOM, j.PRENOM); }

// "NOM Prénom" of the holder, or the letter itself when the holder has no name.
std::string NomOuLettre(const typeJoueur& j, const std::string& lettre) {
  const std::string nom = NomJoueur(j);
  return Rogner(nom).empty() ? lettre : nom;
}

// VERSO goes back to 0, so a caller that wants another mark sets it after this call, as
// ConstruireLignes does.
void SansArbitre(typePAP& r) {
  r.Arbitre.clear();
  r.NUMLICENCE.clear();
  r.GRADE.clear();
  r.VERSO = 0;
}

void SansCote(typePAP& r, int cote) {
  (cote == 0 ? r.lettre1 : r.lettre2).clear();
  (cote == 0 ? r.Joueur1 : r.Joueur2).clear();
  (cote == 0 ? r.double1 : r.double2).clear();
  (cote == 0 ? r.points1 : r.points2).clear();
  (cote == 0 ? r.place1 : r.place2).clear();
}

typeArbitre Entree(const std::string& nom, const std::string& prenom, const std::string& licence,
                   const std::string& grade, const std::string& gradeJA, int verso) {
  typeArbitre a;
  // A provisional key: ListeStockee gives the stored copy its real one from the entry's place in
  // the list.
  a.IDARBITRE = -1;
  a.NOM = Majuscules(Rogner(nom));
  a.PRENOM = CapitaliserMots(Rogner(prenom));
  a.NUMLICENCE = Rogner(licence);
  a.GRADE = Rogner(grade);
  a.GRADEJA = Rogner(gradeJA);
  a.VERSO = verso;
  return a;
}

// VERSO is 1 for a referee on the back of the sheet, 0 for one who is not there and -1 for a
// player of the sheet; only the first kind is returned, in list order.
std::vector<typeArbitre> Verso(const std::vector<typeArbitre>& l) {
  std::vector<typeArbitre> v;
  for (const typeArbitre& a : l)
    if (a.VERSO == 1) v.push_back(a);
  return v;
}

// Compares place by place, so the same referees in another order count as a change.
// EnregistrerArbitres sorts its list before it calls this through VersoModifiable.
bool MemesVerso(const std::vector<typeArbitre>& a, const std::vector<typeArbitre>& b) {
  const auto va = Verso(a), vb = Verso(b);
  if (va.size() != vb.size()) return false;
  for (size_t i = 0; i < va.size(); ++i)
    if (Majuscules(va[i].NOM) != Majuscules(vb[i].NOM) || va[i].NUMLICENCE != vb[i].NUMLICENCE ||
        va[i].GRADE != vb[i].GRADE)
      return false;
  return true;
}

// More than four on the back: the message, entry `index` loses its place there.
void LimiterVersoListe(TDATA& d, std::vector<typeArbitre>& l, int index) {
  if (std::count_if(l.begin(), l.end(), [](const typeArbitre& a) { return a.VERSO == 1; }) <=
      kMaxArbitresVerso)
    return;
  d.Messages.Avertir(cp("Il ne peut pas y avoir plus de 4 arbitres au verso de la feuille."));
  // The bound check matters: AjouterLicencie and AjouterDeLaBase may have just deleted the entry,
  // and index is then one past the end.
  if (index >= 0 && size_t(index) < l.size()) l[size_t(index)].VERSO = 0;
}

bool PlaceDans(TDATA& d, const std::vector<typeArbitre>& l) {
  // Asked before an addition, so a list already at the limit is refused.
  if (l.size() < size_t(kMaxArbitresFeuille)) return true;
  d.Messages.Avertir(cp("La liste des arbitres de la feuille est pleine (100 noms au plus).\rAbandon"));
  return false;
}

// The list as stored: keys sheet x 100 + i, names in upper case, first names capitalised.
std::vector<typeArbitre> ListeStockee(int F, std::vector<typeArbitre> l) {
  // With keys of sheet x 100 + i, entry 12 of sheet 7 gets 712, while an index of 100 would fall
  // on sheet 8's first key; the cut keeps the indexes within the limit.
  if (l.size() > size_t(kMaxArbitresFeuille)) l.resize(size_t(kMaxArbitresFeuille));
  for (size_t i = 0; i < l.size(); ++i) {
    l[i].IDARBITRE = CleArbitre(F, int(i));
    l[i].NOM = Majuscules(l[i].NOM);
    l[i].PRENOM = CapitaliserMots(l[i].PRENOM);
  }
  return l;
}

}  // namespace

PlanArbitrage::PlanArbitrage(TDATA& d, ContexteRecherche recherche) : d_(d), recherche_(recherche) {}

std::vector<typeArbitre>& PlanArbitrage::Liste() { return d_.ArbitresFeuille; }

// PAP packs two choices, type + 10 x display: 12 is type 2 shown as letters, 2 is the same type
// shown with names. Below zero no plan has been made, which gives -1 here and display 0 in
// Affichage.
int PlanArbitrage::Item() const {
  const int pap = d_.FeuilleCourante.PAP;
  return pap < 0 ? -1 : pap % 10;
}

int PlanArbitrage::Affichage() const {
  const int pap = d_.FeuilleCourante.PAP;
  return pap < 0 ? 0 : std::clamp(pap / 10, 0, 1);
}

void PlanArbitrage::EnregistrerType(int item, int affichage) {
  d_.FeuilleCourante.PAP = item + 10 * affichage;
  EnregistrerFeuille(d_, F_);
}

// MessageFeuilleBloquee is called only for a locked sheet, and its answer decides the refusal.
// Several callers test this last, so that the message comes up only for an action that was
// otherwise possible.
bool PlanArbitrage::RefusLecture() { return lectureSeule_ && MessageFeuilleBloquee(d_.Messages); }

// Three cases. Without a plan on an unlocked sheet, the type, the records and the list are created
// and saved. With a plan and a team composition, unlocked, the players in each record are
// refreshed and the referees stay. Otherwise only the list is rebuilt in memory, so a locked sheet
// is opened without a write.
void PlanArbitrage::Ouvrir() {
  F_ = d_.FeuilleCourante.IDFEUILLE;
  code_ = d_.FeuilleCourante.GENREFEUILLE;
  n_ = std::clamp(LireFormatFeuille(code_).nbParties, 0, TDATA::NB_PARTIES);
  lectureSeule_ = d_.FeuilleCourante.VERROU != 0;
  versoDebloque_ = false;
  d_.ArbitresFeuille.clear();
  if (!IdFeuilleValide(F_)) return;
  const int etat = EtatCompositionEquipes(d_, F_);
  const bool premiere = d_.FeuilleCourante.PAP < 0;
  if (premiere && !lectureSeule_) {
    // A genre that belongs to a league starts without referees; another starts with names when the
    // teams are composed and with letters when they are not. The display follows the composition
    // too: 0 for names, 1 for letters.
    const int item = EstPro(code_) ? PLAN_SANS_ARBITRE : etat != 0 ? PLAN_PARTAGE_NOMS : PLAN_PARTAGE_LETTRES;
    EnregistrerType(item, etat != 0 ? 0 : 1);
    // the order of the receiving side, as when the type is chosen
    OrdreArbitrage(d_, OrdrePlanArbitrage(item == PLAN_SANS_ARBITRE ? PLAN_PARTAGE_NOMS : item,
                                          d_.FeuilleCourante.LETTRECLUBRECEVANT));
    ConstruireLignes(etat != 0);
    if (etat == 0) {
      for (int g = 1; g <= n_; ++g) {
        typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
        r.lettre1 = LettresPartie(0, g, code_);
        r.lettre2 = LettresPartie(1, g, code_);
        r.Joueur1.clear(), r.Joueur2.clear(), r.double1.clear(), r.double2.clear();
        r.points1.clear(), r.points2.clear(), r.place1.clear(), r.place2.clear();
        const typeFormatFeuille f = LireFormatFeuille(code_);
        SansArbitre(r);
        // Without a composition there are no names yet: the sides carry their letters and a
        // singles match the letter of its referee. Doubles 1 and 2 get none, and the next line
        // clears it for league sheets.
        if (g != f.partieDouble1 && g != f.partieDouble2) r.Arbitre = d_.LettresArbitrage[size_t(g - 1)];
        if (EstPro(code_)) r.Arbitre.clear();
        EcrirePAP(d_, r, CleFeuille(F_, g - 1));
      }
    }
    ConstruireListe(true, etat);
    if (etat != 0) EnregistrerArbitres();
    // Needed even after EnregistrerArbitres, which does not run without a composition and returns
    // before its own save when the back may not be changed.
    EnregistrerClasseur(d_);
    return;
  }
  if (etat != 0 && !lectureSeule_) {
    for (int g = 1; g <= n_; ++g) {
      typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
      RafraichirCotes(r, g);
      EcrirePAP(d_, r, CleFeuille(F_, g - 1));
    }
  }
  ConstruireListe(false, etat);
}

// Rewrites the two sides of match g in r and leaves the referee's fields alone, so Ouvrir can
// refresh the players of an existing plan. Doubles take their letters from the two teams, singles
// take their players from the match itself.
void PlanArbitrage::RafraichirCotes(typePAP& r, int g) {
  const typeFormatFeuille f = LireFormatFeuille(code_);
  if (g == f.partieDouble1 || g == f.partieDouble2) {
    std::array<std::string, 2> lettres;
    for (int s = 0; s < 2; ++s) {
      const typeEquipe e = LireEquipe(d_, CleEquipe(F_, s));
      lettres[size_t(s)] = Rogner(g == f.partieDouble1 ? e.DOUBLE1 : e.DOUBLE2);
    }
    SansCote(r, 0);
    SansCote(r, 1);
    // Both sides are already blank here: without a pair on the first side, the second is not
    // filled either.
    if (lettres[0].empty()) return;
    for (int s = 0; s < 2; ++s) {
      const std::string& l = lettres[size_t(s)];
      // A pair is two letters: "AB" puts A's holder in the player's field and B's in the double's.
      // A single letter leaves the second name empty.
      if (l.empty()) continue;
      (s == 0 ? r.lettre1 : r.lettre2) = l;
      (s == 0 ? r.Joueur1 : r.Joueur2) = NomJoueur(LireJoueurLettre(d_, F_, code_, l.substr(0, 1)));
      (s == 0 ? r.double1 : r.double2) =
          l.size() > 1 ? NomJoueur(LireJoueurLettre(d_, F_, code_, l.substr(1, 1))) : std::string();
    }
    return;
  }
  const typePartie p = LirePartie(d_, CleFeuille(F_, g - 1));
  for (int s = 0; s < 2; ++s) {
    const int remplacant = s == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
    // A substitute, present when the id is 1 or more, replaces the player along with the letter:
    // with substitute 12 and player 5, player 12 is read and the substitute's letter is used.
    const int id = remplacant >= 1 ? remplacant : s == 0 ? p.IDJOUEURA : p.IDJOUEURX;
    const typeJoueur j = LireJoueur(d_, id);
    std::string lettre = remplacant >= 1 ? (s == 0 ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX)
                                         : (s == 0 ? p.LETTREA : p.LETTREX);
    std::string nom = NomJoueur(j);
    // With no name known, the letters of the match take its place, so the cell is not left blank.
    if (Rogner(nom).empty()) nom = LettresPartie(s, g, code_);
    (s == 0 ? r.lettre1 : r.lettre2) = lettre;
    (s == 0 ? r.Joueur1 : r.Joueur2) = nom;
    (s == 0 ? r.double1 : r.double2).clear();
    (s == 0 ? r.points1 : r.points2) = j.POINTSCLASSEMENTS;
    (s == 0 ? r.place1 : r.place2) = j.PLACE;
  }
}

// Writes records for composed teams, each from a blank typePAP, so nothing of an earlier record
// survives. With false it does nothing, because Ouvrir then writes records with letters only.
void PlanArbitrage::ConstruireLignes(bool nommes) {
  if (!nommes) return;
  const typeFormatFeuille f = LireFormatFeuille(code_);
  for (int g = 1; g <= n_; ++g) {
    typePAP r;
    RafraichirCotes(r, g);
    SansArbitre(r);
    if (g != f.partieDouble1 && g != f.partieDouble2) {
      const std::string& lettre = d_.LettresArbitrage[size_t(g - 1)];
      if (!lettre.empty()) {
        const typeJoueur j = LireJoueurLettre(d_, F_, code_, lettre);
        r.Arbitre = NomOuLettre(j, lettre);
        r.NUMLICENCE = j.NUMEROLICENCE;
        // Set after SansArbitre, which puts 0; the -1 says that this referee is one of the
        // players.
        r.VERSO = -1;
      }
    }
    EcrirePAP(d_, r, CleFeuille(F_, g - 1));
  }
}

// Puts the players of both teams in the list, then the stored referees who are not among them, and
// sorts the whole. Nothing is written: saving is left to the caller. On a first opening without a
// composition the players are left out.
void PlanArbitrage::ConstruireListe(bool premiere, int etat) {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  l.clear();
  const int p = std::clamp(LireFormatFeuille(code_).nbJoueurs, 0, 10);
  std::vector<std::string> joueurs;
  if (!(premiere && etat == 0)) {
    for (int s = 0; s < 2; ++s)
      for (int k = 1; k <= p; ++k) {
        const typeJoueur j = LireJoueurRang(d_, F_, s, k);
        // Ranks with no name and players marked absent cannot referee, so they are left out.
        if (Rogner(j.NOM).empty() || EstAbsent(j.NOM)) continue;
        typeArbitre a;
        a.IDARBITRE = 0;
        a.NOM = Majuscules(j.NOM);
        a.PRENOM = CapitaliserMots(j.PRENOM);
        a.NUMLICENCE = j.NUMEROLICENCE;
        a.VERSO = -1;
        if (!premiere) {
          a.GRADE = j.ARB;
          a.GRADEJA = j.JA;
        }
        joueurs.push_back(a.NOM + a.PRENOM);
        l.push_back(a);
      }
  }
  for (typeArbitre a : LireArbitresFeuille(d_, F_)) {
    a.NOM = Majuscules(a.NOM);
    a.PRENOM = CapitaliserMots(a.PRENOM);
    // EnregistrerArbitres stores the players with the referees, so they come back here. Both sides
    // were put in the same case above, which lets this comparison drop the stored copy and keep
    // the entry built from the team.
    if (std::find(joueurs.begin(), joueurs.end(), a.NOM + a.PRENOM) != joueurs.end()) continue;
    l.push_back(a);
  }
  if (l.size() > 1) TrierArbitres(l);
}

std::vector<typeArbitre> PlanArbitrage::ExtraireArbitresVerso() const { return Verso(d_.ArbitresFeuille); }

// A change is let through when the back was already unlocked since Ouvrir, when its referees are
// the same, or when the captains have not signed it. Otherwise DebloquerVerso decides, and a yes
// is remembered until the next Ouvrir so that it is not asked for again.
bool PlanArbitrage::VersoModifiable(const std::vector<typeArbitre>& avant) {
  if (versoDebloque_ || MemesVerso(avant, d_.ArbitresFeuille) || !CapitainesOntSigneVerso(d_)) return true;
  if (!DebloquerVerso(d_)) return false;
  versoDebloque_ = true;
  return true;
}

// Sorts and stores the list, then carries grades and back marks over to the matches with the same
// licence. When the back may not be changed it returns false and rebuilds the list from what is
// stored, which drops the pending change.
bool PlanArbitrage::EnregistrerArbitres() {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  TrierArbitres(l);
  std::vector<typeArbitre> avant = LireArbitresFeuille(d_, F_);
  if (!VersoModifiable(avant)) {
    ConstruireListe(false, EtatCompositionEquipes(d_, F_));
    return false;
  }
  if (l.size() > size_t(kMaxArbitresFeuille)) l.resize(size_t(kMaxArbitresFeuille));
  const std::vector<typeArbitre> stocke = ListeStockee(F_, l);
  EcrireArbitresFeuille(d_, F_, stocke);
  Table& t = d_.CDSpap;
  for (const typeArbitre& a : stocke) {
    // A blank licence would match the records that have no referee and write this entry's grade
    // into them.
    if (Rogner(a.NUMLICENCE).empty()) continue;
    for (int g = 0; g < TDATA::NB_PARTIES; ++g) {
      const int r = t.FindRow("IDPAP", Value(int32_t(CleFeuille(F_, g))));
      if (r < 0 || TexteDe(t.Get(r, "NUMLICENCE")) != a.NUMLICENCE) continue;
      t.Set(r, "GRADE", Value(a.GRADE));
      t.Set(r, "GRADEJA", Value(a.GRADEJA));
      t.Set(r, "VERSO", Value(int32_t{a.VERSO}));
    }
  }
  EnregistrerClasseur(d_);
  return true;
}

// Matches are found by licence, so an entry without one is only taken off the list. The records
// are written here but the workbook is not saved: the methods that call this go on to
// EnregistrerArbitres.
void PlanArbitrage::SupprimerArbitre(int i) {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  if (i < 0 || size_t(i) >= l.size()) return;
  const std::string licence = Rogner(l[size_t(i)].NUMLICENCE);
  if (!licence.empty())
    for (int g = 1; g <= n_; ++g) {
      typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
      // r holds the licence as stored while licence is trimmed, so this compares equal for
      // licences kept without spaces around them.
      if (r.NUMLICENCE != licence) continue;
      SansArbitre(r);
      EcrirePAP(d_, r, CleFeuille(F_, g - 1));
    }
  l.erase(l.begin() + i);
}

void PlanArbitrage::LimiterVerso(int index) { LimiterVersoListe(d_, d_.ArbitresFeuille, index); }

bool PlanArbitrage::PlaceDansListe() { return PlaceDans(d_, d_.ArbitresFeuille); }

// Rewrites the referee of each match from d_.LettresArbitrage and keeps the players. SansArbitre
// runs first, so a type that enters neither branch, such as PLAN_SANS_ARBITRE, leaves the matches
// without a referee.
void PlanArbitrage::ReferesDesOrdres(int item) {
  for (int g = 1; g <= n_; ++g) {
    typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
    const std::string& lettre = d_.LettresArbitrage[size_t(g - 1)];
    SansArbitre(r);
    if (item == PLAN_PARTAGE_NOMS || item == PLAN_NON_PARTAGE_NOMS) {
      if (!lettre.empty()) {
        const typeJoueur j = LireJoueurLettre(d_, F_, code_, lettre);
        r.Arbitre = NomOuLettre(j, lettre);
        r.NUMLICENCE = j.NUMEROLICENCE;
        r.GRADE = j.ARB;
      }
    } else if (item == PLAN_PARTAGE_LETTRES || item == PLAN_NON_PARTAGE_LETTRES) {
      // An entry that begins with "DOUBLE", in capitals or not, is no player's letter, and the
      // referee stays blank.
      if (!CommencePar(Majuscules(lettre), "DOUBLE")) r.Arbitre = lettre;
    }
    EcrirePAP(d_, r, CleFeuille(F_, g - 1));
  }
}

// Each chosen plan holds one letter per match in the columns P1 to P20. A cell that is not exactly
// one character leaves its match as it was, and where two chosen plans both name a letter the
// later row wins. ChoisirType asks for no grade, ChoisirAffichage for the player's own.
void PlanArbitrage::AppliquerPlansPersonnalises(bool avecGrade) {
  Table& t = d_.CDSarbitrageCfg;
  // The walk goes by row number, so a filter left on the table must not hide plans.
  t.SetFiltered(false);
  if (!t.Active()) return;
  for (int row = 0; row < t.RowCount(); ++row) {
    if (!PlanChoisi(d_, row)) continue;
    for (int g = 1; g <= std::min(n_, 20); ++g) {
      const std::string lettre = TexteDe(t.Get(row, "P" + std::to_string(g)));
      if (lettre.size() != 1) continue;
      typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
      const typeJoueur j = LireJoueurLettre(d_, F_, code_, lettre);
      r.Arbitre = NomOuLettre(j, lettre);
      r.NUMLICENCE = j.NUMEROLICENCE;
      r.GRADE = avecGrade ? j.ARB : std::string();
      r.VERSO = 0;
      EcrirePAP(d_, r, CleFeuille(F_, g - 1));
    }
  }
}

// Rewrites the referees for the new type, then stores it with the display unchanged and saves. It
// needs a plan already made, and the refusals below return before any record is touched.
void PlanArbitrage::ChoisirType(int item) {
  if (d_.FeuilleCourante.PAP < 0 || RefusLecture()) return;
  const int affichage = Affichage();
  if ((item == PLAN_PARTAGE_NOMS || item == PLAN_NON_PARTAGE_NOMS) && EtatCompositionEquipes(d_, F_) == 0) {
    d_.Messages.Avertir(cp("Les compositions d'équipes n'ont pas été effectuées.\rAbandon"));
    return;
  }
  const std::string& recevant = d_.FeuilleCourante.LETTRECLUBRECEVANT;
  if (item >= PLAN_PARTAGE_NOMS && item <= PLAN_NON_PARTAGE_LETTRES) {
    OrdreArbitrage(d_, OrdrePlanArbitrage(item, recevant));
    ReferesDesOrdres(item);
  } else if (item == PLAN_SANS_ARBITRE) {
    OrdreArbitrage(d_, -1);
    ReferesDesOrdres(item);
  } else if (item == PLAN_ARBITRES_VERSO) {
    const std::vector<typeArbitre> verso = ExtraireArbitresVerso();
    if (verso.empty()) {
      d_.Messages.Avertir(cp("Il n'y a pas d'arbitres verso dans la liste des arbitres,\rAbandon"));
      return;
    }
    OrdreArbitrage(d_, -1);
    for (int g = 1; g <= n_; ++g) {
      typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
      // The referees take turns: with three on the back, matches 1, 2, 3 and 4 get entries 0, 1, 2
      // and 0. An empty list has returned above, so the remainder is never taken by zero.
      const typeArbitre& a = verso[size_t(g - 1) % verso.size()];
      r.Arbitre = NomPrenom(a.NOM, a.PRENOM);
      r.NUMLICENCE = a.NUMLICENCE;
      r.GRADE = a.GRADE;
      r.VERSO = 1;
      EcrirePAP(d_, r, CleFeuille(F_, g - 1));
    }
  } else if (item == PLAN_PERSONNALISE) {
    // The callback is optional; without it the plans already marked as chosen are applied.
    if (choisirPlanPersonnalise) choisirPlanPersonnalise();
    AppliquerPlansPersonnalises(false);
  } else {
    OrdreArbitrage(d_, -1);
    for (int g = 1; g <= n_; ++g) {
      typePAP r;
      EcrirePAP(d_, r, CleFeuille(F_, g - 1));
    }
    item = -1;
  }
  EnregistrerType(item, affichage);
  EnregistrerClasseur(d_);
}

// Going to names rebuilds the plan for the current type. The custom plans are applied after that,
// so their referees have the last word. For the other types, going to letters changes only PAP.
void PlanArbitrage::ChoisirAffichage(int affichage) {
  if (d_.FeuilleCourante.PAP < 0 || RefusLecture()) return;
  const int item = Item();
  if (affichage == 0) ConstruirePlanArbitrage(d_, item);
  if (item == PLAN_PERSONNALISE) AppliquerPlansPersonnalises(true);
  EnregistrerType(item, affichage);
  EnregistrerClasseur(d_);
}

// Copies an entry of the list into a match. A match outside 1 to n_, an index outside the list or
// a refused change on a locked sheet gives false and changes nothing. The record is a copy: later
// changes of grade reach it through the licence, in EnregistrerArbitres.
bool PlanArbitrage::Deposer(int partie, int index) {
  const std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  if (partie < 1 || partie > n_ || index < 0 || size_t(index) >= l.size() || RefusLecture()) return false;
  const typeArbitre& a = l[size_t(index)];
  typePAP r = LirePAP(d_, CleFeuille(F_, partie - 1));
  r.Arbitre = NomPrenom(a.NOM, a.PRENOM);
  r.NUMLICENCE = a.NUMLICENCE;
  r.GRADE = a.GRADE;
  r.VERSO = a.VERSO;
  EcrirePAP(d_, r, CleFeuille(F_, partie - 1));
  EnregistrerClasseur(d_);
  return true;
}

void PlanArbitrage::Effacer(int partie) {
  if (partie < 1 || partie > n_ || RefusLecture()) return;
  typePAP r = LirePAP(d_, CleFeuille(F_, partie - 1));
  SansArbitre(r);
  EcrirePAP(d_, r, CleFeuille(F_, partie - 1));
  EnregistrerClasseur(d_);
}

// Works in two passes: the first fills the rows, the second adds the referee's letter, which can
// only be looked up once the players of all the rows are known.
std::vector<LignePlan> PlanArbitrage::Lignes() {
  std::vector<LignePlan> lignes;
  const typeFormatFeuille f = LireFormatFeuille(code_);
  const bool lettres = Affichage() == 1;
  for (int g = 1; g <= n_; ++g) {
    typePAP r = LirePAP(d_, CleFeuille(F_, g - 1));
    LignePlan l;
    l.partie = g;
    l.estDouble = g == f.partieDouble1 || g == f.partieDouble2 || g == f.partieDouble3;
    if (l.estDouble) {
      // Doubles show the players of the match as it stands now, not those kept in the plan. r is a
      // local copy and is not written back.
      const typePartie p = LirePartie(d_, CleFeuille(F_, g - 1));
      r.lettre1 = p.LETTREA;
      r.lettre2 = p.LETTREX;
      r.Joueur1 = NomJoueur(LireJoueur(d_, p.IDJOUEURA));
      r.double1 = NomJoueur(LireJoueur(d_, p.IDJOUEURDBLA));
      r.Joueur2 = NomJoueur(LireJoueur(d_, p.IDJOUEURX));
      r.double2 = NomJoueur(LireJoueur(d_, p.IDJOUEURDBLX));
    }
    // the names a plan made by an older version keeps with their quotes doubled read with one
    if (lettres) {
      l.joueur1 = r.lettre1;
      l.joueur2 = r.lettre2;
    } else if (l.estDouble) {
      l.joueur1 = r.Joueur1 + "/" + r.double1;
      l.joueur2 = r.Joueur2 + "/" + r.double2;
    } else {
      l.joueur1 = ApostrophesSimples(r.Joueur1);
      l.joueur2 = ApostrophesSimples(r.Joueur2);
    }
    l.arbitre = ApostrophesSimples(r.Arbitre);
    l.lettres = r.lettre1 + " / " + r.lettre2;
    lignes.push_back(l);
  }
  // the letter of the referee, found among the players' cells
  auto lettreJoueurNomme = [&](std::string nom) {
    // Each turn removes one space of a pair, so three spaces between two words come down to one.
    for (size_t p; (p = nom.find("  ")) != std::string::npos;) nom.erase(p, 1);
    nom = Rogner(nom);
    if (nom.empty()) return std::string();
    for (const LignePlan& l : lignes) {
      // A row's letters read "A / X": the part before the slash belongs to the first player, the
      // part after it to the second.
      const size_t barre = l.lettres.find('/');
      std::string partie;
      if (Rogner(l.joueur1) == nom)
        partie = l.lettres.substr(0, barre);
      else if (Rogner(l.joueur2) == nom && barre != std::string::npos)
        partie = l.lettres.substr(barre + 1);
      else
        continue;
      // The pass below has already changed earlier rows into the form "A / X - C", so a search
      // that ends on the second player gets "X - C"; the cut at the dash brings back "X". Without
      // a dash the whole part is kept.
      const size_t tiret = partie.find('-');
      return Rogner(partie.substr(0, tiret));
    }
    return std::string();
  };
  for (LignePlan& l : lignes) {
    if (lettres) {
      l.lettres += " - " + l.arbitre;
    } else {
      const std::string lettre = lettreJoueurNomme(l.arbitre);
      if (!lettre.empty()) l.lettres += " - " + lettre;
    }
  }
  return lignes;
}

// The entry goes on the list first, marked for the back, because the card edits it in place by its
// index. A licence already listed or a full list ends the method before the card opens.
void PlanArbitrage::AjouterLicencie(const typeJoueur& j, FicheArbitre& fiche) {
  if (RefusLecture()) return;
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  const std::string licence = Rogner(j.NUMEROLICENCE);
  if (std::any_of(l.begin(), l.end(), [&](const typeArbitre& a) { return Rogner(a.NUMLICENCE) == licence; }))
    return;
  if (!PlaceDansListe()) return;
  l.push_back(Entree(j.NOM, j.PRENOM, licence, j.ARB, j.JA, 1));
  const int index = int(l.size()) - 1;
  const int issue = fiche.Ouvrir(l, index);
  // For a new entry both answers withdraw it. In ModifierEntree they differ: -2 leaves the entry
  // as it was, -1 removes it.
  if (issue == -2 || issue == -1) SupprimerArbitre(index);
  LimiterVerso(index);
  EnregistrerArbitres();
}

void PlanArbitrage::RechercheParNom(const std::string& licence, FicheArbitre& fiche) {
  if (Rogner(licence).empty()) return;
  typeJoueur j;
  ChercherLicencieParLicence(d_, Rogner(licence), j, recherche_);
  // The search reports through j: a name still blank means that nobody was found.
  if (!Rogner(j.NOM).empty()) AjouterLicencie(j, fiche);
}

void PlanArbitrage::RechercheParLicence(FicheArbitre& fiche) {
  if (RefusLecture()) return;
  const auto reponse = d_.Messages.Demander("", cp("n° de licence de l'arbitre ?: "));
  if (!reponse) return;
  const std::string licence = Rogner(*reponse);
  if (licence.empty()) {
    d_.Messages.Avertir(cp("Le n° de licence ne peut pas être vide\rAbandon"));
    return;
  }
  if (!EstNumerique(licence)) {
    d_.Messages.Avertir(cp("Le n° de licence doit être composé de chiffres uniquement\rAbandon"));
    return;
  }
  typeJoueur j;
  // A number of more than 8 digits is not searched; j stays blank and the method ends on the next
  // line without a message.
  if (licence.size() <= 8) ChercherLicencieParLicence(d_, licence, j, recherche_);
  if (Rogner(j.NOM).empty()) return;
  AjouterLicencie(j, fiche);
}

void PlanArbitrage::AjouterContactsChoisis(FicheArbitre& fiche) {
  Table& t = d_.CDScontacts;
  if (!t.Active()) return;
  t.SetFiltered(false);
  std::vector<typeJoueur> choisis;
  for (int r = 0; r < t.RowCount(); ++r) {
    if (!Booleen(t.Get(r, "SEL"))) continue;
    typeJoueur j;
    j.NOM = TexteDe(t.Get(r, "NOM"));
    j.PRENOM = TexteDe(t.Get(r, "PRENOM"));
    j.NUMEROLICENCE = TexteDe(t.Get(r, "NUMEROLICENCE"));
    j.ARB = GradeArbitre(EntierDe(t.Get(r, "ARBITRE")));
    // The last grade ticked in this order wins: with JA1 and JA3 set, j.JA is "JA3". A column the
    // table does not have is skipped.
    for (const char* ja : {"JA1", "JA2", "JA3", "JAN", "JAI"})
      if (t.FieldIndex(ja) >= 0 && Booleen(t.Get(r, ja))) j.JA = ja;
    choisis.push_back(j);
  }
  // Added once the walk over the table is finished, so the cards that open cannot disturb it.
  for (const typeJoueur& j : choisis) AjouterLicencie(j, fiche);
}

void PlanArbitrage::AjouterDeLaBase(int idArbJa, FicheArbitre& fiche) {
  if (idArbJa <= 0 || RefusLecture()) return;
  Table& t = d_.CDSarbitresJA;
  t.SetFiltered(false);
  const int r = t.Active() ? t.FindRow("ID_ARB_JA", Value(int32_t{idArbJa})) : -1;
  if (r < 0) return;
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  const std::string nom = Majuscules(Rogner(TexteDe(t.Get(r, "NOM"))));
  const std::string prenom = CapitaliserMots(Rogner(TexteDe(t.Get(r, "PRENOM"))));
  // Duplicates are sought by name here: entries marked "NL" are stored with a blank licence, which
  // could not tell them apart.
  if (std::any_of(l.begin(), l.end(), [&](const typeArbitre& a) {
        return Majuscules(a.NOM) == nom && CapitaliserMots(a.PRENOM) == prenom;
      }))
    return;
  if (!PlaceDansListe()) return;
  const std::string licence = Rogner(TexteDe(t.Get(r, "NUMEROLICENCE")));
  const bool nl = Majuscules(licence) == "NL";
  // "NL" in place of a number gives an entry without licence and off the back, saved without
  // opening the card.
  l.push_back(Entree(nom, prenom, nl ? std::string() : licence, "", "", nl ? 0 : 1));
  if (!nl) {
    const int index = int(l.size()) - 1;
    const int issue = fiche.Ouvrir(l, index);
    if (issue == -2 || issue == -1) SupprimerArbitre(index);
    LimiterVerso(index);
  }
  EnregistrerArbitres();
}

void PlanArbitrage::AjouterLignesBasesClubs(const std::vector<std::string>& lignes) {
  if (RefusLecture()) return;
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  bool change = false;
  for (const std::string& ligne : lignes) {
    std::vector<std::string> parts;
    size_t debut = 0;
    for (size_t p; (p = ligne.find('/', debut)) != std::string::npos; debut = p + 1)
      parts.push_back(Rogner(ligne.substr(debut, p - debut)));
    parts.push_back(Rogner(ligne.substr(debut)));
    // The order is name, first name, grade, JA grade, licence, as in "NOM/Prénom/AR/JA1/123456". A
    // shorter line is filled up with blanks so that parts[4] exists; further parts are ignored.
    parts.resize(std::max<size_t>(parts.size(), 5));
    const std::string& licence = parts[4];
    if (std::any_of(l.begin(), l.end(),
                    [&](const typeArbitre& a) { return Rogner(a.NUMLICENCE) == licence; }))
      continue;
    // A full list ends the loop, but the entries added before it are still saved below.
    if (!PlaceDansListe()) break;
    typeArbitre a = Entree(parts[0], parts[1], licence, parts[2], parts[3], 0);
    a.VERSO = d_.Messages.Confirmer(a.NOM + " " + a.PRENOM + "\r" +
                                    cp("faut-il inscrire cet arbitre au verso de la feuille?"))
                  ? 1
                  : 0;
    l.push_back(a);
    // Checked after each line, so when a fifth referee is put on the back it is that one who loses
    // the place.
    LimiterVerso(int(l.size()) - 1);
    change = true;
  }
  if (change) EnregistrerArbitres();
}

void PlanArbitrage::SaisieManuelle(FicheArbitre& fiche) {
  if (RefusLecture() || !PlaceDansListe()) return;
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  const size_t avant = l.size();
  // With index -1 the card adds the entry itself, so a list of unchanged size means that nothing
  // was entered.
  if (fiche.Ouvrir(l, -1) == -2 || l.size() == avant) return;
  LimiterVerso(int(l.size()) - 1);
  EnregistrerArbitres();
}

void PlanArbitrage::ModifierEntree(int i, FicheArbitre& fiche) {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  if (i < 0 || size_t(i) >= l.size() || RefusLecture()) return;
  // Players come from the team composition and are rebuilt from it by ConstruireListe, so a change
  // made here would not last.
  if (l[size_t(i)].VERSO == -1) {
    d_.Messages.Avertir(cp("On ne peut pas changer les caractéristiques d'un joueur."));
    return;
  }
  const int issue = fiche.Ouvrir(l, i);
  if (issue == -2) return;
  if (issue == -1)
    SupprimerArbitre(i);
  else
    LimiterVerso(i);
  EnregistrerArbitres();
}

// Looks up each entry's licence among the registered players first and asks the server only when
// it is not there and a connection exists. Lines end with "\r", the line break of the messages.
std::string PlanArbitrage::TypesLicences() {
  std::string texte;
  Table& inscrits = d_.CDSinscrits;
  for (const typeArbitre& a : d_.ArbitresFeuille) {
    const std::string nom = a.NOM + " " + a.PRENOM;
    const std::string licence = Rogner(a.NUMLICENCE);
    if (licence.empty()) {
      texte += nom + " : ? \r";
      continue;
    }
    const int r = inscrits.Active() ? inscrits.FindRow("NUMEROLICENCE", Value(licence)) : -1;
    if (r >= 0) {
      texte +=
          nom + " : " + TexteDe(inscrits.Get(r, "TYPELICENCE")) + "  " + a.GRADE + "  " + a.GRADEJA + "\r";
    } else if (EstConnecteInternet(recherche_)) {
      typeJoueur j;
      if (EstNumerique(licence) && licence.size() <= 8) ChercherLicencieServeur(d_, licence, j, recherche_);
      if (j.IDLICENCIE > 0) texte += nom + " : " + j.TYPELICENCE + "  " + j.ARB + "  " + j.JA + "\r";
    } else {
      texte += nom + " : ? \r";
    }
  }
  return texte;
}

std::vector<typeArbitre>& ArbitresAdmin::Liste() { return d_.ArbitresFeuille; }

// Stores the list as soon as it is read, so the stored entries take the sorted order and keys that
// follow it.
void ArbitresAdmin::Ouvrir() {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  l = LireArbitresFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  for (typeArbitre& a : l) {
    a.NOM = Majuscules(a.NOM);
    a.PRENOM = CapitaliserMots(a.PRENOM);
  }
  Stocker();
}

void ArbitresAdmin::Ajouter(FicheArbitre& fiche) {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  if (!PlaceDans(d_, l)) return;
  const size_t avant = l.size();
  if (fiche.Ouvrir(l, -1) == -2 || l.size() == avant) return;
  LimiterVersoListe(d_, l, int(l.size()) - 1);
  Stocker();
}

void ArbitresAdmin::Modifier(int i, FicheArbitre& fiche) {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  if (i < 0 || size_t(i) >= l.size()) return;
  const int issue = fiche.Ouvrir(l, i);
  if (issue == -2) return;
  if (issue == -1)
    l.erase(l.begin() + i);
  else
    LimiterVersoListe(d_, l, i);
  Stocker();
}

// The list in memory is sorted in any case, but nothing is written while the current sheet has no
// valid number. The stored copy gets its keys after the sort, so they follow the alphabetical
// order.
void ArbitresAdmin::Stocker() {
  std::vector<typeArbitre>& l = d_.ArbitresFeuille;
  TrierArbitres(l);
  const int F = d_.FeuilleCourante.IDFEUILLE;
  if (!IdFeuilleValide(F)) return;
  EcrireArbitresFeuille(d_, F, ListeStockee(F, l));
  EnregistrerClasseur(d_);
}

void DocumentPlanArbitrage(editions::DocumentApercu& doc, const std::vector<LignePlan>& lignes) {
  editions::DebutDocument(doc, editions::Papier::A4, false);
  dessin::Canevas& c = doc.Canevas();
  c.Rectangle(10, 20, 200, 30);
  c.DefinirNomPolice("Arial");
  c.DefinirTaille(14);
  c.DefinirGras(true);
  c.TexteCentre("Le plan d'arbitrage", 105, 23);
  c.DefinirGras(false);
  // The first row holds the headings, so the grid has one row more than there are matches.
  editions::GrilleTextes grille{{"", "Joueur 1", "Joueur 2", "Arbitre", ""}};
  for (const LignePlan& l : lignes)
    grille.push_back({std::to_string(l.partie), l.joueur1, l.joueur2, l.arbitre, l.lettres});
  doc.ImprimerGrille(grille, 10, 35, 190, 8);
  editions::FinDocument(doc);
}

}  // namespace talvo
