#pragma once
// The sheet-type catalogue and the sheet format of every sheet code.
#include <string>
#include <vector>

#include "core/types.h"

class TDATA;

// Sheet format of one code: layout lengths of the general front (mm), doubles, players, games.
struct typeFormatFeuille {
  int yEntetes = 0;
  int yCompositions = 0;
  int yParties = 0;
  int yBas = 0;
  int largeurCadre = 0;
  int largeurParties = 0;
  int xResultat = 0;
  int xGauche = 0;
  int xDroite = 0;
  int hauteurPartie = 0;
  int hauteurLigne = 0;
  int yPartiesZones = 0;
  int hauteurPartie2 = 0;
  int partieDouble1 = -1;  // game number of the double, 0 or -1: none
  int partieDouble2 = -1;
  int partieDouble3 = 0;
  int nbJoueurs = 0;  // player lines per team, at most 10
  int nbParties = 0;  // games, at most 50
};

// The 62 catalogue entries in display order (18 national, then 44 local); texts in code page 1252.
const std::vector<typeFeuilleRencontre>& CatalogueConstant();
// Rebuilds d.CatalogueFeuilles with the 62 entries.
void ConstruireCatalogueFeuilles(TDATA& d);
// Game-order text of the code's catalogue entry; empty when the code has none.
std::string OrdrePartiesCode(int code);

// Format of the code; an unknown code gives a zero record with doubles 1 and 2 at -1.
typeFormatFeuille LireFormatFeuille(int code);
int NombreParties(int code);
int JoueursParEquipe(int code);
int NombreDoubles(int code);        // 0 to 3: doubles whose game number is above 0
int PartieDouble(int code, int k);  // game number of double k (1 to 3) as stored; 0 for another k
// Sheet codes that have a format, in catalogue order then 6501.
std::vector<int> CodesFormats();

// ---- what a sheet code implies

// Layout of the front: the professional portrait page, the portrait page in sections, the landscape page.
enum class DispositionRecto { Pro, TroisBlocs, General };
enum class Ligue { Aucune, ProA, ProB };
// The line-up form printed for the code.
enum class FicheComposition { Equipes, Pro, ProB, Regions };
// Where a note of the general front is written.
enum class Mention { Aucune, Ecran, EcranEtPDF };

struct TraitsFeuille {
  DispositionRecto recto = DispositionRecto::General;  // Pro: 6408, 6500-6504; TroisBlocs: 8006, 8009
  bool rectoVeterans = false;   // 6408: the professional front with every game's names, games in black
  Ligue ligue = Ligue::Aucune;  // 6500, 6501: a substitute after game 3, no game past the acquired one
  int scoreAcquisImpose = -1;   // SCOREACQUIS set when the sheet is shown (1: 6500, 6501; 0: 6408, 6502-6504)
  bool scoreAcquis = false;     // below 7000: acquired-score button, recount after an automatic score
                                // or a deleted game
  bool reglesComposition = false;     // below 6500: the line-up rules of the base apply
  bool paris = false;                 // above 7999: the Paris league family, counting fixed by the code
  int blocs = 0;                      // blocks of three players, nine games each, counted by block: 1, 2 or 3
  bool absencesAutomatiques = false;  // 8003: absences and retirements scored by themselves at any COMPTAGE
  int comptageImpose = -1;            // counting mode of every game (4010: 6); -1: the sheet's own
  bool zoneDoublePro = false;  // 6408, 6501: the professional front has a doubles zone on the double's row
  bool deuxPartiesParJoueur = false;       // 6502, 6504: the double of game 3 is asked once game 2 is in
  bool partiesQuatreCinqCroisees = false;  // 6504: games 4 and 5 take the players beside the double crossed
  bool regleDivision = false;       // below 6500 and above 8000: the division's composition rule is checked
  bool titreRegions = false;        // 6502, 6503: default title "Championnat de France des Régions"
  bool niveauRegionsEcran = false;  // 6503: the screen front shows that title as the level
  bool pouleEcran = false;          // the professional front shows the pool on screen (6500, 6502, 6504)
  bool poulePDF = false;            // ... and in its PDF (6502, 6504)
  FicheComposition fiche = FicheComposition::Equipes;  // Pro: 6500, ProB: 6501, Regions: 6502
  bool tablesParGroupe = false;   // 6021: each group plays on its own tables, game orders side by side
  bool doublesParGroupe = false;  // 6020, 6021: double 1 from players 1-3, double 2 from players 4-6
  bool dateNaissance = false;     // 406, 3012: players go with their birth date instead of cards
  bool duos = false;  // 41: three duos under a points ceiling; duo 3 (players 5, 6) plays the third double
  const char* titreImpose = nullptr;        // title the code always carries (41)
  bool categoriesParLigne = false;          // 59: each player line has its own age category and sex
  bool meilleurClassePlace = false;         // 4020, 449: the best-ranked player stands first (A) or third (X)
  bool doubleDeuxPoints = false;            // 3014: a won double counts 2 points, a won single 1
  bool doublesAutomatiques = false;         // the doubles are formed from the line-up
  Mention tirageLettres = Mention::Aucune;  // note on the drawing of lots for the letters
  Mention expedition = Mention::Aucune;     // note "sent by the receiving club"
  bool mentionDoubles = false;              // 405: note on naming the double's players

  bool RectoPortrait() const { return recto != DispositionRecto::General; }  // every back is landscape
};

// Traits of a sheet code; an unknown code gets those of its range (below 6500, 7000, above 7999).
TraitsFeuille Traits(int code);
