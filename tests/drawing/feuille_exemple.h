/*
 * Builds a complete sheet in memory for a given code, with predictable names, scores and totals.
 * The format read from the code fixes the number of players and games. Teams and players are
 * filled first, because the games then copy players out of them. Each game gets its players by
 * rotation and its winner by parity, and the points added up along the way become the two team
 * totals.
 */
#pragma once
// A filled sheet of any general code for the page tests: players, games, scores and totals.
#include <string>

#include "core/catalogue.h"
#include "drawing/donnees_recto.h"
#include "platform/cp1252.h"

namespace talvo::test {

// The format may have at most 10 players per team: each team has ten slots in joueurs and ten
// letters to draw from. A format of zeros gives no players and no games, and the modulo by nj is
// then never reached.
inline dessin::DonneesRecto FeuilleExemple(int code) {
  using talvo::cp;
  dessin::DonneesRecto s;
  s.format = LireFormatFeuille(code);
  typeFeuille& f = s.feuille;
  f.IDFEUILLE = 7;
  f.GENREFEUILLE = code;
  f.MANCHESGAGNANTES = 3;
  f.TITREGENERAL = cp("CHAMPIONNAT PAR ÉQUIPES");
  f.NOMJA = "martin";
  f.PRENOMJA = "paul";
  f.EMAILJA = "ja@exemple.fr";
  f.NUMEROLICENCEJA = "7512345";
  f.NOMCLUBJA = "TT Ville";
  f.LIEURENCONTRE = "Gymnase Nord";
  f.ORGANISME = "Ligue";
  f.LIGUERENCONTRE = "Centre";
  f.DATERENCONTRE = "14/03/2026 10:00";
  f.HEURERENCONTRE = "14h30";
  f.NIVEAURENCONTRE = cp("Régional");
  f.GENRERENCONTRE = "Messieurs";
  f.DIVISIONRENCONTRE = "R2";
  f.POULERENCONTRE = "B";
  f.PHASE = "2";
  f.NUMEROJOURNEE = "5";
  f.VERSION = "3.1";
  f.LETTRECLUBRECEVANT = "A";
  f.IDrencontre = 1;
  const char* clubs[2] = {"ASC Lumbres", "US Gravelines"};
  const int nj = s.format.nbJoueurs, np = s.format.nbParties;
  const std::string lettresA = "ABCDEFGHIJ", lettresX = "WXYZTUVRSQ";
  for (size_t c = 0; c < 2; ++c) {
    typeEquipe& e = s.equipes[c];
    e.NUMEROCLUB = c == 0 ? "07620011" : "07590022";
    e.NOMCAPITAINE = c == 0 ? "dubois" : "leroy";
    e.PRENOMCAPITAINE = c == 0 ? "anne" : "marc";
    e.NUMEROLICENCECAPITAINE = c == 0 ? "621001" : "591002";
    // SETS and DETAILPOINTS are fixed figures, not sums of the scores written further down;
    // TOTALPOINTS is computed.
    e.SETS = c == 0 ? 12 : 7;
    e.DETAILPOINTS = c == 0 ? 310 : 280;
    s.libelle[c] = std::string(clubs[c]) + "  1";
    s.numeros[c] = cp("N° ") + e.NUMEROCLUB;
    s.numerosEntente[c] = e.NUMEROCLUB;
    s.lettresEquipe[c] = (c == 0 ? lettresA : lettresX).substr(0, static_cast<size_t>(nj));
    for (int n = 0; n < nj; ++n) {
      // Team 0 starts at slot 0 and team 1 at slot 10, so the second player of team 1 is slot 11,
      // with IDLICENCIE 111 and licence 6200111.
      typeJoueur& j = s.joueurs[c * 10 + static_cast<size_t>(n)];
      j.IDLICENCIE = 100 + static_cast<int>(c) * 10 + n;
      j.IDJOUEUREQUIPE = j.IDLICENCIE;
      j.NUMEROLICENCE = std::to_string(6200000 + j.IDLICENCIE);
      j.NOM = (c == 0 ? "dupont" : "moreau") + std::to_string(n + 1);
      j.PRENOM = c == 0 ? "jean" : "luc";
      j.POINTSCLASSEMENTS = std::to_string(1500 - 20 * n);
      j.NATIONALITE = "F";
      s.lettreJoueur[c][static_cast<size_t>(n)] =
          std::string(1, (c == 0 ? lettresA : lettresX)[static_cast<size_t>(n)]);
    }
  }
  int totalA = 0, totalX = 0;
  s.parties.resize(static_cast<size_t>(np));
  for (int n = 1; n <= np; ++n) {
    dessin::PartieRecto& pr = s.parties[static_cast<size_t>(n - 1)];
    typePartie& p = pr.partie;
    p.IDPARTIE = f.IDFEUILLE * 100 + n - 1;
    const bool dbl =
        n == s.format.partieDouble1 || n == s.format.partieDouble2 || n == s.format.partieDouble3;
    p.GENRE = dbl ? "D" : "S";
    // Side X runs one player ahead of side A: with four players, game 1 pairs index 0 with 1 and
    // game 4 pairs index 3 with 0.
    const int ia = (n - 1) % nj, ix = n % nj;
    p.LETTREA = dbl ? "A/B" : std::string(1, lettresA[static_cast<size_t>(ia)]);
    p.LETTREX = dbl ? "W/X" : std::string(1, lettresX[static_cast<size_t>(ix)]);
    pr.joueurA = s.joueurs[static_cast<size_t>(ia)];
    pr.joueurX = s.joueurs[10 + static_cast<size_t>(ix)];
    if (dbl) {
      pr.partenaireA = s.joueurs[static_cast<size_t>((ia + 1) % nj)];
      pr.partenaireX = s.joueurs[10 + static_cast<size_t>((ix + 1) % nj)];
    }
    // the names of the games as the sheet's reader gives them, in capitals
    for (typeJoueur* j : {&pr.joueurA, &pr.joueurX, &pr.partenaireA, &pr.partenaireX})
      for (char& ch : j->NOM) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    p.IDJOUEURA = pr.joueurA.IDJOUEUREQUIPE;
    p.IDJOUEURX = pr.joueurX.IDJOUEUREQUIPE;
    typeScore& sc = s.scores[static_cast<size_t>(n - 1)];
    // Odd games go to A and even ones to X, 3-1 in sets: 6, -9, 8, 11 for A, the same with signs
    // reversed for X. Five games therefore total 3 to 2.
    const bool gagneA = n % 2 == 1;
    sc.SCORE0 = gagneA ? "6" : "-6";
    sc.SCORE1 = gagneA ? "-9" : "9";
    sc.SCORE2 = gagneA ? "8" : "-8";
    sc.SCORE3 = gagneA ? "11" : "-11";
    sc.SCORE4 = "-1";
    sc.POINTSA = gagneA ? 1 : 0;
    sc.POINTSX = gagneA ? 0 : 1;
    sc.PARTIEJOUEE = 1;
    totalA += sc.POINTSA;
    totalX += sc.POINTSX;
  }
  s.equipes[0].TOTALPOINTS = totalA;
  s.equipes[1].TOTALPOINTS = totalX;
  s.nom5Recevant = "DUPONT5 Jean";
  s.nom6Recevant = "DUPONT6 Jean";
  s.nom5Visiteur = "MOREAU5 Luc";
  s.nom6Visiteur = "MOREAU6 Luc";
  return s;
}

}  // namespace talvo::test
