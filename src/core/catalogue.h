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
