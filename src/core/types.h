#pragma once
// Record types of the match-sheet data: one plain struct per binder table, one field per column.
// Texts are code page 1252 bytes. The default value of every field is its blank (reset) value, so
// `typeScore{}` is a blank score and `typeFeuille{}` a reset sheet header.
#include <string>

// A match sheet (57 fields). The field order is the record's own, not the column order of
// CDSfeuilles: rows are copied by column name.
struct typeFeuille {
  int IDFEUILLE = 0;
  std::string ONGLET;
  std::string NUMEROJOURNEE;
  std::string LETTRECLUBRECEVANT;  // "A" or "X": side of the receiving club
  int ARBITRAGEPARTAGE = 0;
  int GENREFEUILLE = 0;  // sheet code
  int BASE_CHARGEE = -1;
  int SCOREACQUIS = 0;         // 1: the match stops once its score is acquired
  int PARTIESCOREACQUIS = -1;  // games won that decide the match
  int IDREGLECOMPO = 0;
  std::string NOMJA;  // empty: no referee-in-chief
  std::string PRENOMJA;
  std::string EMAILJA;
  std::string TELDOMJA;
  std::string TELMOBJA;
  int EXPORTMAILJA = -1;
  std::string NUMEROLICENCEJA;
  std::string NUMEROCLUBJA;
  std::string NOMCLUBJA;
  std::string LIEURENCONTRE;
  std::string LIGUERENCONTRE;
  std::string DATERENCONTRE;  // "dd/mm/yyyy"
  std::string HEURERENCONTRE;
  std::string DIVISIONRENCONTRE;
  std::string POULERENCONTRE;
  std::string NIVEAURENCONTRE;
  std::string GENRERENCONTRE;
  std::string PHASE;
  int COMPTAGE = 0;
  int POINTSRENCONTRE = 0;
  std::string TITREGENERAL;
  int PAP = -1;  // plan type + 10 x names/letters choice; negative: no plan
  int VERROU = 0;
  int MANCHESGAGNANTES = 3;
  int IDrencontre = -1;
  int IDequipe1 = 0;
  int IDequipe2 = 0;
  int RGjourTour = 0;
  int IDorganisme = 0;
  int IDepreuve = 0;
  int IDdivision = 0;
  std::string IDpoule;
  int tour = 0;
  int ECRANSECONDAIREG = 0;
  int ECRANSECONDAIRED = 0;
  int PLACEonglet = 0;
  int COULEURonglet = 0xFFFFFF;
  std::string VERSION;
  int LIVE = 0;
  std::string DATELIVE;
  std::string HEURELIVE;
  std::string PASSLIVE;
  std::string ORGANISME;
  std::string LANGUE;
  std::string DIVISIONCOURT;
  int VORK = 0;
  std::string DATETHEORIQUE;
};

// A team (27 fields, column order of CDSequipes).
struct typeEquipe {
  int IDEQUIPE = 0;
  std::string LETTRE;  // "A" or "X"
  std::string NUMEROCLUB;
  std::string NOMCLUB;
  std::string NUMEROENTENTE;
  std::string NOMENTENTE;
  int NUMEROEQUIPE = 0;
  int TOTALPOINTS = 0;
  std::string NOMCAPITAINE;
  std::string PRENOMCAPITAINE;
  std::string NUMEROLICENCECAPITAINE;
  std::string DOUBLE1;  // the two letters of the pair of double 1
  std::string DOUBLE2;
  std::string DOUBLE3;
  int SETS = 0;
  int DETAILPOINTS = 0;
  int FORFAIT = 0;  // 0 none, 1 forfeit, 2 exempt
  std::string NOMCOR;
  std::string PRENOMCOR;
  std::string MAILCOR;
  std::string TELCOR;
  std::string RESP_ORGA;
  std::string LIBELLE;
  int INDEXLONGCOURT = -1;  // always -1
  std::string AUTRE;
  std::string CLUBCOURT;
  std::string ENTENTECOURT;
};

// A player line of a team, also a licensee of a base (26 fields, column order of CDSjoueurEquipe).
struct typeJoueur {
  int IDLICENCIE = 0;  // a line holds a player only when above 0
  int IDJOUEUREQUIPE = 0;
  std::string NUMEROLICENCE;
  std::string NOM;
  std::string PRENOM;
  std::string POINTSCLASSEMENTS;
  std::string DATEMUTATION;
  std::string NATIONALITE;
  std::string CATEGORIE;
  std::string CATEGORIEADMINISTRATIVE;
  std::string DATEVALIDATIONLICENCE;
  std::string TYPELICENCE;
  std::string ECHELON;  // "N" or empty
  std::string PLACE;
  std::string SEXE;
  std::string MENSUELS;
  std::string CERTIFICAT;
  std::string NUMEROCLUB;
  std::string NOMCLUB;
  std::string NAISSANCE;
  int RANGDANSEQUIPE = 0;
  std::string MAJ;
  std::string POINTSPHASE1;
  std::string ARB;
  std::string JA;
  std::string CLUBCOURT;
};

// A game (15 fields, column order of CDSpartie). Player references are player-line keys, 0 none.
struct typePartie {
  int IDPARTIE = 0;
  int IDJOUEURA = 0;
  int IDREMPLACANTA = 0;
  int IDJOUEURX = 0;
  int IDREMPLACANTX = 0;
  std::string LETTREA;
  std::string LETTREX;
  std::string LETTREREMPLACANTA;
  std::string LETTREREMPLACANTX;
  int IDJOUEURDBLA = 0;
  int IDJOUEURDBLX = 0;
  std::string GENRE;  // "S" single, "D" double
  int TMA = 0;
  int TMX = 0;
  int TABLE = 0;
};

// Game states of typeScore::PARTIEJOUEE.
enum EtatPartie : int {
  PARTIE_NON_JOUEE = -1,  // not played, or entered set by set
  PARTIE_SANS_RESULTAT = 0,
  PARTIE_JOUEE = 1,
  PARTIE_FORFAIT_DEUX = 2,
  PARTIE_FORFAIT_A = 3,
  PARTIE_FORFAIT_X = 4,
  PARTIE_ABANDON_A = 5,
  PARTIE_ABANDON_X = 6,
  PARTIE_ABANDON_DEUX = 7,
};

// The score of one game (11 fields, column order of CDSscores). "-1": set not played.
struct typeScore {
  int IDSCORE = 0;
  std::string SCORE0 = "-1";
  std::string SCORE1 = "-1";
  std::string SCORE2 = "-1";
  std::string SCORE3 = "-1";
  std::string SCORE4 = "-1";
  std::string SCORE5 = "-1";
  std::string SCORE6 = "-1";
  int POINTSA = -1;
  int POINTSX = -1;
  int PARTIEJOUEE = -1;  // EtatPartie
};

// A card (13 fields, column order of CDScartons). Empty NOMPRENOM: no card.
struct typeCarton {
  int IDCARTON = 0;
  std::string NOMPRENOM;
  std::string ASSOCIATION;
  int JAUNE = 0;
  int JAUNEROUGE1 = 0;
  int JAUNEROUGE2 = 0;
  int ROUGE = 0;
  std::string MOTIF;
  int NROEQUIPE = -1;  // 0 A, 1 X
  int NROJOUEUR = -1;  // 0-based
  int NROPARTIE = 0;
  int NROMANCHE = 0;
  int IDJOUEUR = 0;
};

// A reserve or claim (10 fields, column order of CDSreserves). Blank NOTERESERVE: none.
struct typeReserve {
  int IDRESERVE = 0;
  int HEURE = -1;
  int MINUTE = 0;
  int SCOREA = 0;
  int SCOREX = 0;
  std::string NOTERESERVE;
  int GENRERESERVE = 0;  // 0 none, 1 reserve, 2 claim
  int DEPOT = -1;        // 0 team A, 1 team X
  int REMARQUE_A = -1;   // 0 captain absent, 1 captain refuses to sign
  int REMARQUE_X = -1;
};

// The back of a sheet.
struct typeVerso {
  int IDVERSO = 0;  // the sheet id
  std::string RAPPORTJA;
};

// A refereeing-plan row (16 fields, column order of CDSpap).
struct typePAP {
  int IDPAP = 0;
  std::string lettre1;
  std::string Joueur1;
  std::string double1;
  std::string points1;
  std::string place1;
  std::string lettre2;
  std::string Joueur2;
  std::string double2;
  std::string points2;
  std::string place2;
  std::string Arbitre;
  std::string NUMLICENCE;
  std::string GRADE;
  int VERSO = 0;
  std::string GRADEJA;  // carried only: the plan-row accessors neither read nor store it
};

// A referee of a sheet (7 fields, column order of CDSarbitres).
struct typeArbitre {
  int IDARBITRE = 0;
  std::string NOM;
  std::string PRENOM;
  std::string NUMLICENCE;
  std::string GRADE;
  int VERSO = 0;  // 1: listed on the back
  std::string GRADEJA;
};

// Header values of the last sheet created, offered for the next one. Empty LIEURENCONTRE: none.
struct typeCaracteristiquesConservees {
  std::string LIEURENCONTRE;
  std::string LIGUERENCONTRE;
  std::string DATERENCONTRE;
  std::string HEURERENCONTRE;
  std::string NUMEROJOURNEE;
  std::string PHASE;
  int SCOREACQUIS = 0;
  std::string DIVISIONRENCONTRE;
  std::string POULERENCONTRE;
  int MANCHESGAGNANTES = 0;
};

// An entry of the licensee-base list.
struct typeBase {
  std::string NOMCLUB;
  std::string NUMEROCLUB;
  std::string MAJ;  // "dd/mm/yyyy hh:nn:ss"
  int NBLICENCIES = 0;
  std::string FICHIER;
  std::string ORIGINE;  // "D" a base file, "C" licensees registered in the binder
  std::string CLUBCOURT;
};

// A club as the server gives it.
struct typeClub {
  int idclub = 0;
  std::string numero;
  std::string nom;
  std::string nomcourt;
};

// An entry of the sheet-type catalogue.
struct typeFeuilleRencontre {
  int nbJoueurs = 0;
  std::string refReglement;
  std::string texteJoueurs;
  int nbGroupes = 0;
  int nbParties = 0;
  std::string ordreParties;
  std::string particularites;
  std::string organisme;  // "N" national, else the organism codes
  int code = 0;
};
