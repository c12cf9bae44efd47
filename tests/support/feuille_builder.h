#pragma once
// Binders built in memory through the project's own code: sheets of any code with their two teams,
// player lines, doubles pairs, games and scores.
//
//   talvo::test::Classeur c;
//   talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Doubles(0, "AB",
//   "CD").Affecter();
#include <initializer_list>
#include <string>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "platform/messages.h"
#include "support/temp_root.h"

namespace talvo::test {

// A data store on a temporary data root, with every binder table created; its clock stands at
// 9 December 2025, noon, until a test moves it.
struct Classeur {
  TempRoot racine;
  RecordingMessageService messages;
  HorlogeTest horloge;
  SerieAleatoire hasard{1};
  TDATA d{racine.path(), messages, horloge, hasard};
  Classeur() { CreerTablesClasseur(d); }
};

// A made-up licensee for line `ligne` (1-based) of side s of sheet F: "NOMA1" / "Prenom A1" for
// line 1 of team A; its licensee id is F x 1000 + 100 x s + ligne, never 0.
inline typeJoueur JoueurExemple(int F, int s, int ligne) {
  const std::string repere = std::string(s == 0 ? "A" : "X") + std::to_string(ligne);
  typeJoueur j;
  j.IDLICENCIE = F * 1000 + 100 * s + ligne;
  j.IDJOUEUREQUIPE = CleJoueur(F, s, ligne - 1);
  j.NUMEROLICENCE = std::to_string(9000000 + j.IDLICENCIE);
  j.NOM = "NOM" + repere;
  j.PRENOM = "Prenom " + repere;
  j.POINTSCLASSEMENTS = std::to_string(500 + 10 * ligne + s);
  j.MENSUELS = std::to_string(600 + 10 * ligne + s);
  j.NUMEROCLUB = s == 0 ? "01750001" : "01750002";
  j.RANGDANSEQUIPE = ligne;
  j.ARB = "AR";
  j.JA = "JA1";
  return j;
}

class FeuilleBuilder {
 public:
  explicit FeuilleBuilder(TDATA& d) : d_(d) {}

  // Adds sheet F of the code and makes it current: header (next tab place), both team rows, and the
  // game rows of the code.
  FeuilleBuilder& Feuille(int F, int code, const std::string& lettreClubRecevant = "A") {
    F_ = F;
    InitialiserFeuilleCourante(d_);
    typeFeuille& f = d_.FeuilleCourante;
    f.IDFEUILLE = F;
    f.GENREFEUILLE = code;
    f.ONGLET = "Feuille " + std::to_string(F);
    f.LETTRECLUBRECEVANT = lettreClubRecevant;
    f.PLACEonglet = NombreFeuilles(d_) + 1;
    f.PARTIESCOREACQUIS = NombreParties(code) + 1;
    f.ECRANSECONDAIREG = 1;
    EnregistrerFeuille(d_, F);
    for (int s = 0; s < 2; ++s) {
      typeEquipe& e = d_.EquipesCourantes[static_cast<size_t>(s)];
      e = typeEquipe{};
      e.IDEQUIPE = CleEquipe(F, s);
      e.LETTRE = s == 0 ? "A" : "X";
      e.NUMEROCLUB = s == 0 ? "01750001" : "01750002";
      e.NOMCLUB = s == 0 ? "CLUB RECEVANT" : "CLUB VISITEUR";
      e.NUMEROEQUIPE = 1;
      EcrireEquipeCourante(d_, e.IDEQUIPE, s);
    }
    CreerParties(d_, code);
    return *this;
  }

  // Works on sheet F, already built, from now on (and makes it current).
  FeuilleBuilder& Sur(int F) {
    F_ = F;
    ChargerFeuille(d_, F);
    return *this;
  }

  // Lines 1..n of side s hold made-up licensees (n < 0: every line of the code).
  FeuilleBuilder& Joueurs(int s, int n = -1) {
    if (n < 0) n = JoueursParEquipe(d_.FeuilleCourante.GENREFEUILLE);
    for (int ligne = 1; ligne <= n && ligne <= 10; ++ligne) Joueur(s, ligne, JoueurExemple(F_, s, ligne));
    return *this;
  }

  FeuilleBuilder& Joueur(int s, int ligne, const typeJoueur& j) {
    EcrireJoueur(d_, j, CleJoueur(F_, s, ligne - 1));
    return *this;
  }

  // The pairs of doubles 1 to 3 of side s ("AB", ...), stored in the team row.
  FeuilleBuilder& Doubles(int s, const std::string& d1, const std::string& d2 = "",
                          const std::string& d3 = "") {
    typeEquipe e = LireEquipe(d_, CleEquipe(F_, s));
    e.DOUBLE1 = d1;
    e.DOUBLE2 = d2;
    e.DOUBLE3 = d3;
    EcrireEquipe(d_, e, CleEquipe(F_, s));
    return *this;
  }

  // Game n played with these set codes and game points.
  FeuilleBuilder& Score(int n, std::initializer_list<const char*> sets, int pointsA, int pointsX,
                        int etat = PARTIE_JOUEE) {
    typeScore sc;
    std::string* champs[] = {&sc.SCORE0, &sc.SCORE1, &sc.SCORE2, &sc.SCORE3,
                             &sc.SCORE4, &sc.SCORE5, &sc.SCORE6};
    size_t i = 0;
    for (const char* set : sets)
      if (i < 7) *champs[i++] = set;
    sc.POINTSA = pointsA;
    sc.POINTSX = pointsX;
    sc.PARTIEJOUEE = etat;
    EcrireScore(d_, sc, ClePartie(F_, n));
    return *this;
  }

  // Player references of the games from the letters and pairs.
  FeuilleBuilder& Affecter() {
    AffecterJoueursParties(d_);
    return *this;
  }

  // Reloads the sheet as current from the tables.
  FeuilleBuilder& Charger() {
    ChargerFeuille(d_, F_);
    return *this;
  }

  int F() const { return F_; }

 private:
  TDATA& d_;
  int F_ = 0;
};

}  // namespace talvo::test
