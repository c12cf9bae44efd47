#pragma once
// The times, tables and referees of a multi-match day: one row per game cell of the plan in use,
// the times and tables computed from a few typed values, the checks, the save into the day file,
// and the two referee changes (a player of the pool, an outside referee of the referee base).
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// One row as typed on screen (code page 1252 texts). `figee`: filled from a cell of the plan, its
// tour, match, game, referee and outside-referee fields are then read-only.
struct LigneHorairePAPMR {
  std::string tour = "1", hh = "00", mn = "00", table = "0";
  std::string rencontre, partie, arbEquipe, arbRang;
  std::string extLicence, extNom, extPrenom;
  bool figee = false;
};

// Rows 1..n for the n cells of the plan in use (IdPAPMRCourant), by NRO_CADRE.
std::vector<LigneHorairePAPMR> LignesHorairesPAPMR(TDATA& d);
// DUREE_TOUR of the plan in use; 30 when the plan is not found.
int DureeTourPAPMR(TDATA& d);

// The checks, each showing its first failure as a warning.
bool VerifierToursPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes);
bool VerifierHorairesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes);
bool VerifierTablesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes);

// From row k (0-based) on: each new tour starts `duree` minutes after the previous one (rows of a
// tour share a start time); the hour wraps past midnight.
void CalculerHorairesPAPMR(std::vector<LigneHorairePAPMR>& lignes, size_t k, int duree);
// From row k on: tables numbered from row k's table within each tour, again from it at each tour.
void CalculerTablesPAPMR(std::vector<LigneHorairePAPMR>& lignes, size_t k);

// The checks, then the rows written into the cells and the day file FichierPAPMRCourant rewritten;
// true when written ("Les modifications du plan ont été sauvegardées\r").
bool SauvegarderHorairesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes);

// A player of the pool as referee of the row: the plan checked against the open binder, the
// candidates asked ("NOM Prénom (Eq k J r)"), the choice written into the row. Cancelling the
// question changes nothing; any answer that is not a candidate leaves the row without referee.
void RemplacerArbitrePAPMR(TDATA& d, LigneHorairePAPMR& ligne);
// The candidates of the pool, sorted as text: "NOM Prénom (Eq k J r)" with their team and rank.
struct CandidatArbitrePAPMR {
  std::string libelle;
  int equipe = 0, rang = 0;
};
std::vector<CandidatArbitrePAPMR> CandidatsArbitresPAPMR(TDATA& d);
// The outside referee of ID_ARB_JA `idArbitre` (from the referee base) into the row; 0 or less
// changes nothing, an id that is not in the base empties the outside-referee fields.
void ChoisirArbitreExternePAPMR(TDATA& d, LigneHorairePAPMR& ligne, int idArbitre);

}  // namespace talvo

namespace talvo {

// A day file asked (OuvrirFichierPAPMR) whose matches are all sheets of the open binder; otherwise
// "Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur" and false.
bool OuvrirJourneePAPMR(TDATA& d);

}  // namespace talvo
