#pragma once
// An example binder built through the program's own routines: sheets of several codes with
// their teams, players, games and scores (finished, partly played, acquired score), a card and a
// reserve. Used by the example program, the window tests and the start-up benchmark.
#include <string>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/lettres.h"
#include "core/onglets.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"

namespace talvo::exemple {

inline constexpr int kCodesExemple[] = {4014, 3010, 6500, 205, 405, 309};
inline constexpr const char* kMajBases = "01/03/2026 10:00:00";  // same phase as the matches

// The licensee in the binder's copy of the club's base, once.
inline void InscrireLicencie(TDATA& d, const typeJoueur& j) {
  Table& t = d.CDSinscrits;
  if (t.FindRow("IDLICENCIE", Value{int32_t{j.IDLICENCIE}}) >= 0) return;
  const int r = t.AppendRow();
  t.Set(r, "IDLICENCIE", int32_t{j.IDLICENCIE});
  for (const auto& [champ, valeur] :
       {std::pair<const char*, const std::string&>{"NUMEROLICENCE", j.NUMEROLICENCE},
        {"NOM", j.NOM},
        {"PRENOM", j.PRENOM},
        {"POINTSCLASSEMENTS", j.POINTSCLASSEMENTS},
        {"NATIONALITE", j.NATIONALITE},
        {"DATEVALIDATIONLICENCE", j.DATEVALIDATIONLICENCE},
        {"TYPELICENCE", j.TYPELICENCE},
        {"SEXE", j.SEXE},
        {"CERTIFICAT", j.CERTIFICAT},
        {"NUMEROCLUB", j.NUMEROCLUB},
        {"NOMCLUB", j.NOMCLUB}})
    t.Set(r, champ, valeur);
  t.Set(r, "MAJ", std::string(kMajBases));
}

// A licensee of the club of team e with a licence valid on the example's match days.
inline typeJoueur LicencieExemple(const typeEquipe& e, int idLicencie, const std::string& nom,
                                  const std::string& prenom, const char* sexe) {
  typeJoueur j;
  j.IDLICENCIE = idLicencie;
  j.NUMEROLICENCE = std::to_string(6200000 + idLicencie);
  j.NOM = nom;
  j.PRENOM = prenom;
  j.NATIONALITE = "F";
  j.DATEVALIDATIONLICENCE = "02/09/2025";
  j.TYPELICENCE = "T";
  j.CERTIFICAT = "C";
  j.SEXE = sexe;
  j.NUMEROCLUB = e.NUMEROCLUB;
  j.NOMCLUB = e.NOMCLUB;
  j.MAJ = kMajBases;
  return j;
}

// Adds sheet F (tab place F) of the code; games 1..joues have a result.
inline void AjouterFeuilleExemple(TDATA& d, int F, int code, int joues) {
  InitialiserFeuilleCourante(d);
  typeFeuille& f = d.FeuilleCourante;
  f.IDFEUILLE = F;
  f.GENREFEUILLE = code;
  f.ONGLET = cp("Équipe ") + std::to_string(F) + " / R" + std::to_string(1 + F % 3);
  f.PLACEonglet = F;
  f.COULEURonglet = CouleurPalette(F);
  f.IDrencontre = -F;
  f.VERSION = VersionProgramme();
  f.TITREGENERAL = cp("CHAMPIONNAT PAR ÉQUIPES");
  f.LIEURENCONTRE = cp("Salle Léo Lagrange");
  f.LIGUERENCONTRE = "Centre";
  f.ORGANISME = "L07";  // an organism code, as the match header stores it
  f.DATERENCONTRE = "14/03/2026";
  f.HEURERENCONTRE = "14h30";
  f.DIVISIONRENCONTRE = "R" + std::to_string(1 + F % 3);
  f.POULERENCONTRE = std::string(1, static_cast<char>('A' + F % 4));
  f.PHASE = "2";
  f.NUMEROJOURNEE = std::to_string(F);
  f.LETTRECLUBRECEVANT = "A";
  f.NOMJA = "MARTIN";
  f.PRENOMJA = "Paul";
  f.MANCHESGAGNANTES = 3;
  f.ECRANSECONDAIREG = 1;
  f.SCOREACQUIS = code == 6500 ? 1 : 0;
  EnregistrerFeuille(d, F);
  CreerParties(d, code);

  const int p = JoueursParEquipe(code);
  const char* clubs[2] = {"ASC Lumbres", "US Gravelines"};
  const char* noms[2] = {"DUPONT", "MOREAU"};
  const char* prenoms[2] = {"Jean", "Luc"};
  for (int s = 0; s < 2; ++s) {
    typeEquipe e;
    e.IDEQUIPE = CleEquipe(F, s);
    e.LETTRE = s == 0 ? "A" : "X";
    e.NUMEROCLUB = s == 0 ? "07620011" : "07590022";
    e.NOMCLUB = clubs[s];
    e.NUMEROEQUIPE = 1 + F % 3;
    // a captain who does not play, licensed at the club
    const typeJoueur capitaine = LicencieExemple(e, 1000 * (s + 1) + 99, noms[s], cp("Anne-Sophie"), "F");
    e.NOMCAPITAINE = capitaine.NOM;
    e.PRENOMCAPITAINE = capitaine.PRENOM;
    e.NUMEROLICENCECAPITAINE = capitaine.NUMEROLICENCE;
    InscrireLicencie(d, capitaine);
    // only the doubles the code has, of players the sheet has
    const auto paire = [&](int double_, const char* lettres) {
      const std::string t = lettres;
      const bool joueurs =
          RangJoueurLettre(s, code, t.substr(0, 1)) > 0 && RangJoueurLettre(s, code, t.substr(1)) > 0;
      return NombreDoubles(code) >= double_ && joueurs ? t : std::string();
    };
    e.DOUBLE1 = paire(1, s == 0 ? "AB" : "XY");
    e.DOUBLE2 = paire(2, s == 0 ? "CD" : "ZW");
    EcrireEquipe(d, e, CleEquipe(F, s));
    for (int k = 0; k < p; ++k) {
      typeJoueur j = LicencieExemple(e, 1000 * (s + 1) + k + 1, std::string(noms[s]) + std::to_string(k + 1),
                                     k % 2 ? cp("Hélène") : prenoms[s], k % 2 ? "F" : "M");
      j.IDJOUEUREQUIPE = CleJoueur(F, s, k);
      j.POINTSCLASSEMENTS = std::to_string(1500 - 37 * k);
      j.RANGDANSEQUIPE = k + 1;
      EcrireJoueur(d, j, CleJoueur(F, s, k));
      InscrireLicencie(d, j);
    }
  }
  ChargerFeuille(d, F);
  AffecterJoueursParties(d);

  const int g = NombreParties(code);
  for (int n = 1; n <= g && n <= joues; ++n) {
    typeScore sc;
    sc.IDSCORE = ClePartie(F, n);
    const bool gagneA = (n + F) % 3 != 0;
    sc.SCORE0 = gagneA ? "7" : "-8";
    sc.SCORE1 = gagneA ? "-9" : "6";
    sc.SCORE2 = gagneA ? "12" : "-11";
    sc.SCORE3 = gagneA ? "5" : "-4";
    sc.POINTSA = gagneA ? 1 : 0;
    sc.POINTSX = gagneA ? 0 : 1;
    sc.PARTIEJOUEE = 1;
    EcrireScore(d, sc, ClePartie(F, n));
  }
  if (F % 2 == 1) {
    typeCarton c;
    c.IDCARTON = CleCarton(F, 0);
    const typeJoueur carte = LireJoueur(d, CleJoueur(F, 0, 1));
    c.NOMPRENOM = carte.NOM + " " + carte.PRENOM;
    c.ASSOCIATION = carte.NOMCLUB;
    c.JAUNE = 1;
    c.MOTIF = cp("Comportement anti-sportif");
    c.NROEQUIPE = 0;
    c.NROJOUEUR = 1;
    c.NROPARTIE = 2;
    c.NROMANCHE = 1;
    c.IDJOUEUR = CleJoueur(F, 0, 1);
    EcrireCarton(d, c, CleCarton(F, 0));
  }
  if (F % 3 == 2) {
    typeReserve r;
    r.IDRESERVE = CleReserve(F, 0);
    r.HEURE = 15;
    r.MINUTE = 20;
    r.SCOREA = 3;
    r.SCOREX = 2;
    r.NOTERESERVE = cp("Réserve sur la qualification du joueur X3 (licence non validée).");
    r.GENRERESERVE = 1;
    r.DEPOT = 0;
    EcrireReserve(d, r, CleReserve(F, 0));
  }
  ChargerFeuille(d, F);
  CalculerScoreRencontre(d);
  d.FeuilleCourante.IDepreuve = EtatDeLaFeuille(d);
  EnregistrerFeuille(d, F);
}

// n sheets cycling over the example codes; every third sheet is left partly played.
inline void ConstruireClasseurExemple(TDATA& d, int n) {
  for (int F = 1; F <= n; ++F) {
    const int code = kCodesExemple[(F - 1) % std::size(kCodesExemple)];
    AjouterFeuilleExemple(d, F, code, F % 3 == 0 ? NombreParties(code) / 2 : NombreParties(code));
  }
  InitialiserFeuilleCourante(d);
}

}  // namespace talvo::exemple
