#pragma once
// A multi-match day of a plan in memory: four teams of three players (ids 11 to 14) meeting in six
// matches whose sheets are not in match order, the first sheets of each team entered, and cells
// with team and outside referees.
//
//   match  teams   sheet  IDequipe1/2  receiving
//     1    1 - 2     1      11 / 12       11
//     2    3 - 4     6      13 / 14       13
//     3    1 - 3     3      11 / 13       11
//     4    2 - 4     4      14 / 12       12   (the sheet's second team receives)
//     5    4 - 1     5      14 / 11       14
//     6    2 - 3     2      12 / 13       12
#include <filesystem>
#include <string>
#include <utility>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tables_configuration.h"
#include "support/feuille_builder.h"

namespace talvo::test {

// A code of three players a side, with a first double, whose first letters read A, B and X, Y.
inline int CodeJourneePlan() {
  for (int code : CodesFormats())
    if (JoueursParEquipe(code) == 3 && PartieDouble(code, 1) > 0 && LettreJoueur(0, 1, code) == "A" &&
        LettreJoueur(0, 2, code) == "B" && LettreJoueur(1, 1, code) == "X" && LettreJoueur(1, 2, code) == "Y")
      return code;
  return 0;
}

// The base file of a club of one licensee, in the club bases folder.
inline bool EcrireBaseClubPlan(TDATA& d, const std::string& numero, const std::string& nom,
                               const std::string& court) {
  Table b = d.CDSinscrits;
  b.EmptyDataSet();
  const int r = b.AppendRow();
  b.Set(r, "IDLICENCIE", int32_t{1});
  b.Set(r, "NUMEROLICENCE", numero.substr(4) + "01");
  b.Set(r, "NOM", std::string("JOUEUR"));
  b.Set(r, "NUMEROCLUB", numero);
  b.Set(r, "NOMCLUB", nom);
  b.Set(r, "CLUBCOURT", court);
  b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  const std::filesystem::path p = DossierBasesClubs(d) / ("baseClub_" + court + ".cds");
  std::filesystem::create_directories(p.parent_path());
  return b.SaveToFile(p).ok;
}

struct JourneePlan {
  Classeur c;
  int code = CodeJourneePlan();
  int kPlan = 0;  // the plan row's own id
  struct Rencontre {
    int r, d, feuille, id1, id2, recoit;
  };
  static constexpr Rencontre kRencontres[6] = {{1, 2, 1, 11, 12, 11}, {3, 4, 6, 13, 14, 13},
                                               {1, 3, 3, 11, 13, 11}, {2, 4, 4, 14, 12, 12},
                                               {4, 1, 5, 14, 11, 14}, {2, 3, 2, 12, 13, 12}};

  JourneePlan() {
    CreerTablesConfiguration(c.d);
    const int rp =
        c.d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("plan"), int32_t{code}, int32_t{4}});
    kPlan = EntierDe(c.d.CDSpapmr.Get(rp, "ID_PAPMR"));
    c.d.IdPAPMRCourant = kPlan;
    c.d.CodeFeuillePAPMR = code;
    for (int F = 1; F <= 6; ++F) FeuilleBuilder(c.d).Feuille(F, code);
    for (int n = 1; n <= 6; ++n) {
      const Rencontre& m = kRencontres[n - 1];
      typeFeuille f;
      LireFeuille(c.d, m.feuille, f);
      f.IDrencontre = 500 + n;
      f.IDequipe1 = m.id1;
      f.IDequipe2 = m.id2;
      EcrireFeuille(c.d, f, m.feuille);
      const bool premierA = m.id1 == 10 + m.r;
      c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{kPlan}, int32_t{n}, int32_t{m.r}, int32_t{m.d},
                                   int32_t{500 + n}, int32_t{premierA ? m.id1 : m.id2},
                                   int32_t{premierA ? m.id2 : m.id1}, int32_t{m.recoit}});
    }
    for (int k = 1; k <= 4; ++k)
      c.d.CDSpapmrEquipes.AppendRow({int32_t{0}, int32_t{kPlan}, int32_t{k}, int32_t{10 + k}});
    // each team on the sheet of its first match: teams 1 and 2 on sheet 1, 3 and 4 on sheet 6
    FeuilleBuilder(c.d).Sur(1).Joueurs(0).Joueurs(1).Doubles(0, "AB");
    FeuilleBuilder(c.d).Sur(6).Joueurs(0).Joueurs(1);
    ChargerFeuille(c.d, 1);
  }

  // A game cell of the day.
  void Cadre(int n, int rencontre, int partie, int arbEquipe, int arbRang, const std::string& licence = "",
             const std::string& nom = "", const std::string& prenom = "") {
    Table& t = c.d.CDSpapmrElem;
    const int r = t.AppendRow();
    t.Set(r, "ID_PAPMR", int32_t{kPlan});
    t.Set(r, "NRO_CADRE", int32_t{n});
    t.Set(r, "PARTIE_RENCONTRE", int32_t{rencontre});
    t.Set(r, "PARTIE_PARTIE", int32_t{partie});
    t.Set(r, "ARB_EQUIPE", int32_t{arbEquipe});
    t.Set(r, "ARB_RANG", int32_t{arbRang});
    t.Set(r, "TOUR", int32_t{(n + 1) / 2});
    t.Set(r, "TABLE", int32_t{(n - 1) % 2 + 1});
    t.Set(r, "HH", int32_t{14});
    t.Set(r, "MN", int32_t{5 * n});
    t.Set(r, "ARBEXT_NUMEROLICENCE", licence);
    t.Set(r, "ARBEXT_NOM", nom);
    t.Set(r, "ARBEXT_PRENOM", prenom);
  }
};

}  // namespace talvo::test
