/*
 * Recounts the current match from its stored game scores. CalculerScoreRencontre finds the game at
 * which the result is settled and records it in PARTIESCOREACQUIS; CalculerTotauxRencontre then
 * uses that limit to total points, sets and rally points for both teams and writes their rows.
 * Game numbers start at 1 and indexes at 0.
 */
#include "entry/recomptage.h"

#include <algorithm>
#include <cstdint>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "entry/codes_manche.h"

namespace {

// Sums are kept in 64 bits and held to the int range here instead of wrapping round.
int Borne(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

typeScore ScoreIndex(TDATA& d, int index) {
  return LireScore(d, ClePartie(d.FeuilleCourante.IDFEUILLE, index + 1));
}

// Game indexes 0 to dernierIndex that exist on a sheet.
int DernierIndexBorne(int dernierIndex) { return std::min(dernierIndex, TDATA::NB_PARTIES - 1); }

}  // namespace

int NombrePartiesFeuille(TDATA& d) {
  return std::clamp(NombreParties(d.FeuilleCourante.GENREFEUILLE), 0, static_cast<int>(TDATA::NB_PARTIES));
}

void CalculerScoreRencontre(TDATA& d) {
  typeFeuille& f = d.FeuilleCourante;
  if (f.IDFEUILLE <= 0) return;  // no current sheet: no row to write
  const int n = NombrePartiesFeuille(d);
  // One past the last game means the result was not settled early, so no game is left out of the
  // totals.
  f.PARTIESCOREACQUIS = n + 1;
  // Points that mark a win: 1 when COMPTAGE is 0, 2 when it is 1. Any other value gives 0, which
  // turns the search off.
  const int pointVictoire = f.COMPTAGE == 0 ? 1 : f.COMPTAGE == 1 ? 2 : 0;
  if (f.SCOREACQUIS == 1 && pointVictoire > 0) {
    const int seuil = SeuilScoreAcquis(n);
    int victoiresA = 0, victoiresX = 0;
    for (int k = 1; k <= n; ++k) {
      const typeScore s = ScoreIndex(d, k - 1);
      if (s.POINTSA == pointVictoire) ++victoiresA;
      if (s.POINTSX == pointVictoire) ++victoiresX;
      if (victoiresA >= seuil || victoiresX >= seuil) {
        // The deciding game itself still counts: if it is game 11, indexes 0 to 10 are totalled
        // and index 11, game 12, is the first left out.
        f.PARTIESCOREACQUIS = k;
        break;
      }
    }
  }
  EnregistrerFeuille(d, f.IDFEUILLE);
  CalculerTotauxRencontre(d);
}

void CalculerTotauxRencontre(TDATA& d) {
  typeFeuille& f = d.FeuilleCourante;
  if (f.IDFEUILLE <= 0) return;
  const int n = NombrePartiesFeuille(d);
  // -1 stands for a limit not yet worked out; left as it is, it would exclude every game.
  if (f.PARTIESCOREACQUIS == -1) f.PARTIESCOREACQUIS = n + 1;
  for (int cote = 0; cote < 2; ++cote) {
    typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(cote)];
    e.TOTALPOINTS = TotalPointsParties(d, cote, n - 1);
    e.SETS = CompterSetsEtPoints(d, cote == 0 ? 1 : 2, n - 1);
    e.DETAILPOINTS = CompterSetsEtPoints(d, cote == 0 ? 3 : 4, n - 1);
    EcrireEquipeCourante(d, CleEquipe(f.IDFEUILLE, cote), cote);
  }
}

int TotalPointsParties(TDATA& d, int cote, int dernierIndex) {
  const typeFeuille& f = d.FeuilleCourante;
  int64_t total = 0;
  for (int i = 0; i <= DernierIndexBorne(dernierIndex); ++i) {
    if (f.SCOREACQUIS >= 1 && i >= f.PARTIESCOREACQUIS) continue;
    const typeScore s = ScoreIndex(d, i);
    switch (s.PARTIEJOUEE) {
      case PARTIE_JOUEE:
      case PARTIE_FORFAIT_A:
      case PARTIE_FORFAIT_X:
      case PARTIE_ABANDON_A:
      case PARTIE_ABANDON_X: {
        const int points = cote == 0 ? s.POINTSA : s.POINTSX;
        // -1 means no points recorded and must not lower the total.
        if (points != -1) total += points;
        break;
      }
      default:
        break;
    }
  }
  return Borne(total);
}

int CompterSetsEtPoints(TDATA& d, int quoi, int dernierIndex) {
  if (quoi < 1 || quoi > 4) return 0;
  DecompteSets c;
  for (int i = 0; i <= DernierIndexBorne(dernierIndex); ++i) {
    // SCOREACQUIS is not tested here, unlike in TotalPointsParties; the limit of n + 1 is what
    // lets all games through.
    if (i >= d.FeuilleCourante.PARTIESCOREACQUIS) continue;
    const typeScore s = ScoreIndex(d, i);
    if (s.POINTSA == -1 && s.POINTSX == -1) continue;
    c.Ajouter(SetsDuScore(s));
  }
  const int64_t valeurs[] = {c.setsA, c.setsX, c.pointsA, c.pointsX};
  return Borne(valeurs[quoi - 1]);
}

// Walks back from the last game and returns the highest one with a result, 0 if there is none, or
// -1 if an earlier game lacks one. With results for games 1, 2 and 4, it notes 4, finds 3 empty
// and returns -1.
int NumeroDernierePartieSaisie(TDATA& d) {
  const auto resultat = [&d](int k) {
    const typeScore s = ScoreIndex(d, k - 1);
    return s.IDSCORE > 0 && s.PARTIEJOUEE > 0;
  };
  int derniere = 0;
  for (int k = NombrePartiesFeuille(d); k >= 1; --k) {
    if (resultat(k)) {
      if (derniere == 0) derniere = k;
    } else if (derniere != 0) {
      return -1;
    }
  }
  return derniere;
}

int ActiverFeuilleOnglet(TDATA& d, int index) {
  const int F = talvo::ActiverOnglet(d, index);
  if (F <= 0) return 0;
  // A negative value imposes nothing and leaves the sheet's own choice; otherwise the setting is
  // forced and the score recounted at once, as the limit depends on it.
  if (const int acquis = Traits(d.FeuilleCourante.GENREFEUILLE).scoreAcquisImpose; acquis >= 0) {
    d.FeuilleCourante.SCOREACQUIS = acquis;
    CalculerScoreRencontre(d);
  }
  return F;
}
