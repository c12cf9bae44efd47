#pragma once
// Everything the general sheet front draws, read once from the current sheet. The page reads
// only this; tests fill it directly.
#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/requetes.h"  // the sheet queries the pages read (points texts, labels)
#include "core/types.h"

class TDATA;

namespace talvo::dessin {

struct PartieRecto {
  typePartie partie;
  typeJoueur joueurA, partenaireA;  // the player (replacement when there is one) and the double partner
  typeJoueur joueurX, partenaireX;
};

struct DonneesRecto {
  typeFeuille feuille;
  std::array<typeEquipe, 2> equipes;   // 0 A, 1 X
  std::array<typeJoueur, 20> joueurs;  // lines 0-9 of A, 10-19 of X
  std::array<typeScore, 50> scores;    // entry n-1: game n
  typeFormatFeuille format;
  std::array<std::string, 2> libelle;                       // team label of each side
  std::array<std::string, 2> numeros;                       // "N° " and the club numbers
  std::array<std::string, 2> numerosEntente;                // the numbers without "N° "
  std::array<std::string, 2> lettresEquipe;                 // team letters
  std::array<std::array<std::string, 10>, 2> lettreJoueur;  // letter of player line n-1
  std::array<std::array<std::string, 10>, 2> carton;        // card text of player n-1
  std::vector<PartieRecto> parties;                         // game n-1
  bool reserves = false, reclamations = false, cartons = false, rapportJA = false;
  std::string nom5Recevant, nom6Recevant, nom5Visiteur, nom6Visiteur;  // code 41, third double
  std::array<QImage, 4> signatures;  // by signer code 1 referee, 2 captain A, 3 captain X
};

// Reads the current sheet of the data store.
DonneesRecto LireDonneesRecto(TDATA& d);

}  // namespace talvo::dessin
