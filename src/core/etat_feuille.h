#pragma once
// State of the current sheet (its header, two teams, 20 player lines, 50 scores, referee letters)
// and the other record lists the data store keeps for the rest of the program.
#include <array>
#include <string>
#include <vector>

#include "core/types.h"

struct EtatFeuilleCourante {
  static constexpr int NB_EQUIPES = 2;
  static constexpr int NB_JOUEURS = 20;  // 0-9 team A, 10-19 team X
  static constexpr int NB_PARTIES = 50;

  typeFeuille FeuilleCourante;                           // IDFEUILLE 0: no sheet current
  std::array<typeEquipe, NB_EQUIPES> EquipesCourantes;   // 0 team A, 1 team X
  std::array<typeJoueur, NB_JOUEURS> JoueursCourants;    // lines 1-10 of A, then of X
  std::array<typeScore, NB_PARTIES> ScoresCourants;      // entry n-1: game n
  std::array<std::string, NB_PARTIES> LettresArbitrage;  // entry n-1: referee letter of game n
  std::string SignaturesManquantes;
  std::string NomJoueur5Recevant, NomJoueur6Recevant, NomJoueur5Visiteur, NomJoueur6Visiteur;
  typeCaracteristiquesConservees CaracteristiquesConservees;

  std::vector<typeFeuilleRencontre> CatalogueFeuilles;  // empty until built

  // lists kept for other subsystems
  std::vector<typeBase> ListeBases;
  std::vector<std::string> FichiersBases;
  std::string NumeroClubRecherche;
  std::string LicenceChoisie;
  std::vector<typeArbitre> ArbitresFeuille;
  std::vector<typeArbitre> ArbitresRetenus;
  typeScore ScoreFicheDePartie;
  std::array<std::string, 6> GradesArbitre{"AC", "AR", "AN", "AI", "AC st", "AR st"};
  std::array<std::string, 5> GradesJA{"JA1", "JA2", "JA3", "JAN", "JAI"};
};
