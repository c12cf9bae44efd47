#pragma once
// An example multi-match plan a user can run: four teams (three players a team by default) meeting
// in six matches, two at a time on two tables, each game umpired by a player of the other match of
// its round, the last one by an outside referee; its cells numbered in playing order (round by
// round, table by table). And two club bases of four licensees each, with licensee ids of their own
// so that both can be loaded into one binder. Used by the example program and the window tests.
#include <cstdint>
#include <filesystem>
#include <string>

#include "bases/bases_clubs.h"
#include "core/catalogue.h"
#include "core/tdata.h"
#include "platform/cp1252.h"

namespace talvo::exemple {

struct ClubExemple {
  const char* numero;
  const char* nom;
  const char* court;
};
inline constexpr ClubExemple kClubsExemple[] = {{"01000001", "CLUB ALPHA", "ALPHA"},
                                                {"01000002", "CLUB BETA", "BETA"}};
inline constexpr int kLicenciesParClub = 4;

// The base file of club k of kClubsExemple (TALVObasesClubs/baseClub_<court>.cds), licensee ids
// k x 4 + 1 to k x 4 + 4.
inline bool EcrireClubExemple(TDATA& d, int k) {
  const ClubExemple& c = kClubsExemple[k];
  const std::string numero = c.numero, court = c.court;
  Table b = d.CDSinscrits;
  b.EmptyDataSet();
  const char* noms[kLicenciesParClub] = {"MARTIN", "BERNARD", "PETIT", "DURAND"};
  for (int j = 0; j < kLicenciesParClub; ++j) {
    const int r = b.AppendRow();
    b.Set(r, "IDLICENCIE", int32_t{k * kLicenciesParClub + j + 1});
    b.Set(r, "NUMEROLICENCE", numero.substr(4) + "0" + std::to_string(j + 1));
    b.Set(r, "NOM", std::string(noms[j]) + " " + court);
    b.Set(r, "PRENOM", std::string("Camille"));
    b.Set(r, "NUMEROCLUB", numero);
    b.Set(r, "NOMCLUB", std::string(c.nom));
    b.Set(r, "CLUBCOURT", court);
    b.Set(r, "POINTSCLASSEMENTS", std::to_string(900 - 50 * j));
    b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  }
  const std::filesystem::path p = DossierBasesClubs(d) / ("baseClub_" + court + ".cds");
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return b.SaveToFile(p).ok;
}

// The example plan added to the plan tables of d for sheets of that code; its id.
inline int ConstruirePlanExemple(TDATA& d, int code) {
  const int parties = NombreParties(code), joueurs = JoueursParEquipe(code);
  constexpr int kDuree = 20;  // minutes a round
  Table& plans = d.CDSpapmr;
  const int rp = plans.AppendRow();
  plans.Set(rp, "DESCRIPTION", std::string("1 - 2 / 3 - 4 / 1 - 3 / 2 - 4 / 4 - 1 / 2 - 3"));
  plans.Set(rp, "CODE_FEUILLE", int32_t{code});
  plans.Set(rp, "NB_EQUIPES", int32_t{4});
  plans.Set(rp, "DUREE_TOUR", int32_t{kDuree});
  plans.Set(rp, "NB_TABLES", int32_t{2});
  plans.Set(rp, "NB_JOURNEES", int32_t{1});
  plans.Set(rp, "NRO_JOURNEE", int32_t{1});
  plans.Set(rp, "NB_TOURS", int32_t{3 * parties});
  plans.Set(rp, "JOUEURS_ARB", int32_t{0});            // the players umpire
  plans.Set(rp, "PAS_ARBITRE_EXTERIEUR", int32_t{0});  // and an outside referee too
  plans.Set(rp, "AIDE", cp("Exemple : 4 équipes, 2 tables"));
  const int plan = EntierDe(plans.Get(rp, "ID_PAPMR"));
  // three rounds of two matches, one a table
  const int rencontres[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {4, 1}, {2, 3}};
  for (int m = 0; m < 6; ++m)
    d.CDSpapmrOrdre.AppendRow(
        {int32_t{0}, int32_t{plan}, int32_t{m + 1}, int32_t{rencontres[m][0]}, int32_t{rencontres[m][1]}});
  int cadre = 0;
  for (int manche = 0; manche < 3; ++manche)
    for (int p = 1; p <= parties; ++p)
      for (int table = 0; table < 2; ++table) {
        const int m = 2 * manche + table;
        // a player of the other match's receiving team umpires
        const int autre = rencontres[2 * manche + 1 - table][0];
        const int tour = manche * parties + p;
        const int minutes = 9 * 60 + (tour - 1) * kDuree;
        Table& t = d.CDSpapmrElem;
        const int r = t.AppendRow();
        t.Set(r, "ID_PAPMR", int32_t{plan});
        t.Set(r, "NRO_CADRE", int32_t{++cadre});
        t.Set(r, "PARTIE_RENCONTRE", int32_t{m + 1});
        t.Set(r, "PARTIE_PARTIE", int32_t{p});
        t.Set(r, "TOUR", int32_t{tour});
        t.Set(r, "TABLE", int32_t{table + 1});
        t.Set(r, "HH", int32_t{minutes / 60});
        t.Set(r, "MN", int32_t{minutes % 60});
        if (p == parties) {
          t.Set(r, "ARB_EQUIPE", int32_t{0});
          t.Set(r, "ARBEXT_NUMEROLICENCE", std::string("7512345"));
          t.Set(r, "ARBEXT_NOM", std::string("ARBITRE"));
          t.Set(r, "ARBEXT_PRENOM", std::string("Externe"));
        } else {
          t.Set(r, "ARB_EQUIPE", int32_t{autre});
          t.Set(r, "ARB_RANG", int32_t{(p - 1) % joueurs + 1});
        }
      }
  return plan;
}

}  // namespace talvo::exemple
