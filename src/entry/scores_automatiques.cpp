/*
 * Writes game results that need no typing: one player absent, both absent, a player already
 * retired, or a whole team forfeiting. The three single-game entries check the game number, put
 * their question and end in EcrireEtRecompter, which builds the row, stores it, recounts the match
 * and saves the binder; two of them can turn into the double absence. The team forfeit takes
 * another path: it writes the rows itself, sets both teams' totals directly and leaves the binder
 * unsaved. Both paths keep d.ScoresCourants in step with the rows.
 */
#include "entry/scores_automatiques.h"

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/codes_manche.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"

namespace {

using talvo::cp;
using talvo::Message;
using talvo::MsgButton;
using talvo::MsgKind;

// The score of a game won by `gagnant` (0 A, 1 X) with m sets 11-0 and v game points; `gagnant` -1:
// both absent, nothing played.
typeScore ScoreAutomatique(int cle, int gagnant, int m, int v) {
  SetsPartie sets;
  // Sets not won below keep "-1"; when both players are absent, that is every set.
  sets.fill("-1");
  typeScore s;
  s.IDSCORE = cle;
  if (gagnant < 0) {
    s.POINTSA = s.POINTSX = 0;
    s.PARTIEJOUEE = PARTIE_FORFAIT_DEUX;
  } else {
    // The sign of the text carries the winner, which a plain number could not do for zero. With m
    // = 3, a win of A writes "00" in the first three sets and a win of X writes "-00".
    for (int i = 0; i < m && i < NB_SETS; ++i) sets[static_cast<size_t>(i)] = gagnant == 0 ? "00" : "-00";
    s.POINTSA = gagnant == 0 ? v : 0;
    s.POINTSX = gagnant == 0 ? 0 : v;
    // The state names the side that forfeits, so it is the opposite of gagnant: a win of A is
    // stored as PARTIE_FORFAIT_X.
    s.PARTIEJOUEE = gagnant == 0 ? PARTIE_FORFAIT_X : PARTIE_FORFAIT_A;
  }
  EcrireSets(s, sets);
  return s;
}

// Writes the score of game n, recounts the match and saves the binder.
IssueAuto EcrireEtRecompter(TDATA& d, int n, int gagnant) {
  const typeFeuille& f = d.FeuilleCourante;
  const int cle = ClePartie(f.IDFEUILLE, n);
  const typeScore s = ScoreAutomatique(cle, gagnant, ManchesGagnantesFeuille(d),
                                       ValeurVictoire(f.GENREFEUILLE, f.COMPTAGE, n));
  // The row is stored before the recounts, because they receive only d and not the new score.
  EcrireScore(d, s, cle);
  CalculerTotauxRencontre(d);
  if (f.SCOREACQUIS > 0 && Traits(f.GENREFEUILLE).scoreAcquis) CalculerScoreRencontre(d);
  // Game n sits at index n - 1; the array has its own bound, checked here apart from the sheet's
  // number of games.
  if (n >= 1 && n <= TDATA::NB_PARTIES) d.ScoresCourants[static_cast<size_t>(n - 1)] = s;
  return EnregistrerClasseur(d, 0) ? IssueAuto::Ecrit : IssueAuto::NonEnregistre;
}

bool NumeroValide(TDATA& d, int n) { return n >= 1 && n <= NombrePartiesFeuille(d); }

}  // namespace

int ValeurVictoire(int code, int comptage, int partie) {
  // For sheets with blocks the value depends on the game's rank and comptage is ignored: game 12
  // gives 5, game 20 gives 4. A game outside 1 to 27 falls through to the comptage rule.
  if (Traits(code).blocs > 0) {
    if (partie >= 1 && partie <= 9) return 6;
    if (partie >= 10 && partie <= 18) return 5;
    if (partie >= 19 && partie <= 27) return 4;
  }
  switch (comptage) {
    case 0:
      return 1;
    case 1:
      return 2;
    default:
      return 0;
  }
}

int ManchesGagnantesFeuille(TDATA& d) {
  const int m = d.FeuilleCourante.MANCHESGAGNANTES;
  if (m >= 1 && m <= 4) return m;
  d.Messages.Avertir(cp("Le nombre de manches gagnantes de la feuille est incorrect (") + std::to_string(m) +
                     cp(").\r3 manches gagnantes sont retenues."));
  return 3;
}

IssueAuto ScoresJoueurAbsent(TDATA& d, int n, int cote, const std::string& lettreA,
                             const std::string& lettreX) {
  if (!NumeroValide(d, n)) return IssueAuto::Refuse;
  const std::string& absent = cote == 0 ? lettreA : lettreX;
  const std::string& autre = cote == 0 ? lettreX : lettreA;
  const Message question{MsgKind::Warning,
                         {},
                         "Joueur " + absent + " absent" + "\r" + "saisie automatique" + "\r" + "Le joueur " +
                             autre + cp(" est-il présent dans l'aire de jeu?"),
                         {MsgButton::Yes, MsgButton::No},
                         MsgButton::Yes,
                         {}};
  // Any answer but Yes means the opponent is missing too, so the double absence is written without
  // a second confirmation.
  if (d.Messages.Show(question) != MsgButton::Yes) return ScoresDeuxAbsents(d, n, false, lettreA, lettreX);
  return EcrireEtRecompter(d, n, cote == 0 ? 1 : 0);
}

IssueAuto ScoresDeuxAbsents(TDATA& d, int n, bool demander, const std::string& lettreA,
                            const std::string& lettreX) {
  if (!NumeroValide(d, n)) return IssueAuto::Refuse;
  if (demander) {
    const Message question{MsgKind::Warning,
                           {},
                           "Les 2 joueurs " + lettreA + " et " + lettreX + " sont absents" + "\r" +
                               "saisie automatique" + "\r" + "confirmez-vous?",
                           {MsgButton::Yes, MsgButton::No},
                           MsgButton::Yes,
                           {}};
    if (d.Messages.Show(question) != MsgButton::Yes) return IssueAuto::Refuse;
  }
  return EcrireEtRecompter(d, n, -1);
}

IssueAuto ScoresAbandon(TDATA& d, int n, int cote, const std::string& lettreA, const std::string& lettreX) {
  if (!NumeroValide(d, n)) return IssueAuto::Refuse;
  const std::string& retire = cote == 0 ? lettreA : lettreX;
  const std::string& autre = cote == 0 ? lettreX : lettreA;
  Message question{
      MsgKind::Confirmation,
      cote == 0 ? "abandon joueur " + retire : "abandon",
      "Joueur " + retire + cp(" a abandonné") + "\r" + "saisie automatique" + "\r" + "ou saisie manuelle",
      {MsgButton::Yes, MsgButton::No, MsgButton::Cancel},
      MsgButton::Yes,
      {}};
  question.style.buttonCaptions = {autre + cp(" présent"), autre + " absent", "manuelle"};
  question.style.handCursor = true;
  question.style.centred = true;
  // Yes gives the game to the opponent and No records both as absent; any other answer writes
  // nothing and leaves the game to manual entry.
  switch (d.Messages.Show(question)) {
    case MsgButton::Yes:
      return EcrireEtRecompter(d, n, cote == 0 ? 1 : 0);
    case MsgButton::No:
      return ScoresDeuxAbsents(d, n, false, lettreA, lettreX);
    default:
      return IssueAuto::Manuelle;
  }
}

void ScoresForfait(TDATA& d, int cote) {
  typeFeuille& f = d.FeuilleCourante;
  int v = 0;
  switch (f.COMPTAGE) {
    case 0:
      v = 1;
      break;
    case 1:
      v = 2;
      break;
    case 2:
      // Asked again until the value read is above zero; a cancelled question counts as "3", the
      // same text as the proposed default.
      while (v <= 0) {
        const std::string reponse =
            d.Messages
                .Demander("Points partie",
                          cp("Vous avez sélectionné l'option \"autre cas\" pour le décompte des points "
                             "parties\rQuelle est la valeur d'une victoire?"),
                          "3")
                .value_or("3");
        v = ExtraireEntierSur(reponse, 1, 0);
      }
      break;
    default:
      break;
  }
  const int m = ManchesGagnantesFeuille(d);
  const int g = NombrePartiesFeuille(d);
  const int gagnant = cote == 0 ? 1 : 0;
  for (int n = 1; n <= g; ++n) {
    const int cle = ClePartie(f.IDFEUILLE, n);
    const typeScore s = ScoreAutomatique(cle, gagnant, m, v);
    EcrireScore(d, s, cle);
    if (n <= TDATA::NB_PARTIES) d.ScoresCourants[static_cast<size_t>(n - 1)] = s;
  }
  // All g rows are written, but when SCOREACQUIS is 1 the totals count only a majority: g = 14
  // gives 14 / 2 + 1 = 8 games. With m = 3 and v = 2 the winner then gets 24 sets, 264 points and
  // 16 match points, and the loser zeros.
  const int comptees = f.SCOREACQUIS == 1 ? g / 2 + 1 : g;
  for (int s = 0; s < 2; ++s) {
    typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
    const bool gagne = s == gagnant;
    e.SETS = gagne ? comptees * m : 0;
    e.DETAILPOINTS = gagne ? comptees * m * 11 : 0;
    e.TOTALPOINTS = gagne ? v * comptees : 0;
    EcrireEquipeCourante(d, CleEquipe(f.IDFEUILLE, s), s);
  }
}
