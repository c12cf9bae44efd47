/*
 * Builds the games of the current sheet from its format, links them to players, and fills the
 * refereeing plan from them. CreerParties writes letters and kind, AffecterJoueursParties turns
 * the letters into player keys, and ConstruirePlanArbitrage reads those keys to write one plan row
 * per game, so they are needed in that order. All three take the sheet from FeuilleCourante and do
 * nothing when its id is not valid.
 */
#include "core/parties.h"

#include "core/accesseurs.h"
#include "core/arbitrage.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace {

// Surname, two blanks, initials of the first name; "  " for a blank line.
std::string NomPlan(const typeJoueur& j) { return j.NOM + "  " + Initiales(j.PRENOM); }

// Gives the rank of the double, which selects the team's pair in PaireEquipe; 0 means that the
// game is none of the three.
int DoubleDeLaPartie(const typeFormatFeuille& f, int partie) {
  if (partie == f.partieDouble1) return 1;
  if (partie == f.partieDouble2) return 2;
  if (partie == f.partieDouble3) return 3;
  return 0;
}

// Returns a reference, hence the static empty string for other ranks; a pair returned stays valid
// only as long as e does.
const std::string& PaireEquipe(const typeEquipe& e, int k) {
  static const std::string vide;
  switch (k) {
    case 1:
      return e.DOUBLE1;
    case 2:
      return e.DOUBLE2;
    case 3:
      return e.DOUBLE3;
    default:
      return vide;
  }
}

// One side of a double: the fixed pair of the game's letters, else the team's chosen pair.
void AffecterPaire(TDATA& d, int F, int code, const typeEquipe& equipe, int k, std::string& lettre,
                   int& joueur, int& partenaire) {
  // Two letters already in the game win over the team's pair. With an empty letter, k = 1 and
  // DOUBLE1 "AB", A gives joueur, B gives partenaire, and "AB" is written back to the game.
  // Without a two-letter pair both keys become 0 and the letter is left alone.
  const std::string paire = lettre.size() == 2 ? lettre : PaireEquipe(equipe, k);
  if (paire.size() == 2) {
    joueur = CleJoueurLettre(d, F, code, paire.substr(0, 1));
    partenaire = CleJoueurLettre(d, F, code, paire.substr(1, 1));
    lettre = paire;
  } else {
    joueur = 0;
    partenaire = 0;
  }
}

}  // namespace

void CreerParties(TDATA& d, int code) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!IdFeuilleValide(F)) return;
  for (int i = 1; i <= f.nbParties; ++i) {
    typePartie p;
    p.LETTREA = LettresPartie(0, i, code);
    p.LETTREX = LettresPartie(1, i, code);
    // This kind decides how AffecterJoueursParties reads the letters: one player for "S", a pair
    // for "D".
    p.GENRE = (i == f.partieDouble1 || i == f.partieDouble2 || i == f.partieDouble3) ? "D" : "S";
    EcrirePartie(d, p, ClePartie(F, i));
  }
}

void AffecterJoueursParties(TDATA& d) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!IdFeuilleValide(F)) return;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const typeFormatFeuille f = LireFormatFeuille(code);
  if (f.nbParties <= 0) return;
  const typeEquipe equipeA = LireEquipe(d, CleEquipe(F, 0));
  const typeEquipe equipeX = LireEquipe(d, CleEquipe(F, 1));
  // Each game is read, changed and written back whole, so fields not set here, such as the
  // substitutes, are kept.
  for (int i = 1; i <= f.nbParties; ++i) {
    typePartie p = LirePartie(d, ClePartie(F, i));
    if (p.GENRE == "S") {
      p.IDJOUEURA = CleJoueurLettre(d, F, code, p.LETTREA);
      p.IDJOUEURX = CleJoueurLettre(d, F, code, p.LETTREX);
    } else if (p.GENRE == "D") {
      const int k = DoubleDeLaPartie(f, i);
      AffecterPaire(d, F, code, equipeA, k, p.LETTREA, p.IDJOUEURA, p.IDJOUEURDBLA);
      AffecterPaire(d, F, code, equipeX, k, p.LETTREX, p.IDJOUEURX, p.IDJOUEURDBLX);
    }
    EcrirePartie(d, p, ClePartie(F, i));
  }
}

// Any letter other than "A", an empty one included, takes the second order: 3 when shared, 4 when
// not.
int OrdrePlanArbitrage(int type, const std::string& lettreClubRecevant) {
  const bool recevantA = lettreClubRecevant == "A";
  switch (type) {
    case PLAN_PARTAGE_NOMS:
    case PLAN_PARTAGE_LETTRES:
      return recevantA ? 1 : 3;
    case PLAN_NON_PARTAGE_NOMS:
    case PLAN_NON_PARTAGE_LETTRES:
      return recevantA ? 2 : 4;
    default:
      return -1;
  }
}

void ConstruirePlanArbitrage(TDATA& d, int type) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!IdFeuilleValide(F)) return;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const typeFormatFeuille f = LireFormatFeuille(code);
  if (f.nbParties <= 0) return;
  // Must come before the loop, which reads LettresArbitrage under the same test on type.
  if (type < PLAN_PERSONNALISE)
    OrdreArbitrage(d, OrdrePlanArbitrage(type, d.FeuilleCourante.LETTRECLUBRECEVANT));

  typePAP r;
  // Here i starts at 0, so game i + 1 is compared with the format's doubles, while i itself
  // indexes the referee letters.
  for (int i = 0; i < f.nbParties && i < TDATA::NB_PARTIES; ++i) {
    const int cle = CleFeuille(F, i);
    const typePartie p = LirePartie(d, cle);
    // A substitute, when set, replaces the player for name, points and ranking; the letter shown
    // remains that of the game.
    const typeJoueur a = LireJoueur(d, p.IDREMPLACANTA > 0 ? p.IDREMPLACANTA : p.IDJOUEURA);
    const typeJoueur x = LireJoueur(d, p.IDREMPLACANTX > 0 ? p.IDREMPLACANTX : p.IDJOUEURX);
    r.IDPAP = cle;
    r.lettre1 = p.LETTREA;
    r.Joueur1 = NomPlan(a);
    r.lettre2 = p.LETTREX;
    r.Joueur2 = NomPlan(x);
    if (i + 1 == f.partieDouble1 || i + 1 == f.partieDouble2) {
      r.double1 = NomPlan(LireJoueur(d, p.IDJOUEURDBLA));
      r.double2 = NomPlan(LireJoueur(d, p.IDJOUEURDBLX));
      r.points1.clear();
      r.place1.clear();
      r.points2.clear();
      r.place2.clear();
      r.Arbitre.clear();
      r.NUMLICENCE.clear();
      r.GRADE.clear();
      r.VERSO = 0;
    } else {
      r.double1.clear();
      r.points1 = a.POINTSCLASSEMENTS + " pts";
      r.place1 = a.ECHELON + a.PLACE;
      r.double2.clear();
      r.points2 = x.POINTSCLASSEMENTS + " pts";
      r.place2 = x.ECHELON + x.PLACE;
      if (type < PLAN_PERSONNALISE) {
        // no letter: no player referees the game (an empty letter must not match a line without one)
        const std::string& lettre = d.LettresArbitrage[static_cast<size_t>(i)];
        const typeJoueur arbitre = lettre.empty() ? JoueurVide() : LireJoueurLettre(d, F, code, lettre);
        // The two plans with letters go through the same path but leave name, licence and grades
        // blank.
        const bool noms = type == PLAN_PARTAGE_NOMS || type == PLAN_NON_PARTAGE_NOMS;
        r.Arbitre = noms ? NomPlan(arbitre) : std::string();
        r.NUMLICENCE = noms ? arbitre.NUMEROLICENCE : std::string();
        r.GRADE = noms ? arbitre.ARB : std::string();
        r.GRADEJA = noms ? arbitre.JA : std::string();
        r.VERSO = 0;
      }
    }
    EcrirePAP(d, r, cle);
  }
}
