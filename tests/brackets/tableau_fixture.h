#pragma once
// A tournament table on a temporary data root: club base files with the teams' players, teams
// entered as the entry dialog gives them, and games played on their sheets through the game
// entry logic.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "brackets/codes_tableau.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "entry/saisie_partie.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/portes_seules.h"

namespace talvo::test {

using talvo::cp;
using talvo::EntierDe;
using talvo::TexteDe;
using talvo::Value;
using namespace talvo::tableaux;

constexpr int kQuatreSimples = 72;  // 4 singles, 2 players a side
constexpr int kDixJoueurs = 59;     // 10 players a side, 10 games

// Team k (from 1): club "CLUB k", number 0175 0 k (8 digits), its players' licences "k0j".
inline std::string NumeroClub(int k) {
  std::string n = std::to_string(1750000 + k);
  return std::string(8 - n.size(), '0') + n;
}
inline std::string Licence(int k, int j) { return std::to_string(1000 * k + j); }

// The bytes of a file (empty when there is none).
inline std::string Octets(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

struct TableauFixture : ::testing::Test {
  Classeur c;
  TDATA& d = c.d;
  talvo::test::PorteClasseurSeule porte;
  Tableau t{d, porte};

  TableauFixture() {
    CreerTablesConfiguration(d);
    for (const char* dossier : {"TALVOconfig", "TALVOtableaux", "TALVOclasseur", "TALVObasesClubs"})
      std::filesystem::create_directories(c.racine / dossier);
  }

  // Parameters validated for a kind and a sheet code.
  void Parametrer(int kind, int code = kQuatreSimples, const std::string& nom = "coupe") {
    t.ReinitialiserTableau(0);
    t.p.NOM_FICHIER_COURT = nom;
    t.p.NRO_TABLEAU = kind;
    t.p.CODE_FEUILLE = code;
    t.p.NB_JOUEURS_EQUIPE = JoueursParEquipe(code);
    t.p.PARAMETRAGE_OK = 1;
    t.p.POULERENCONTRE = "P1";
    t.p.MANCHESGAGNANTES = 3;
    t.p.TITRE = "Coupe";
    ASSERT_TRUE(t.EnregistrerTableau());
  }

  // The base file of club k with its players.
  void Base(int k, int joueurs, const std::string& prefixeNom = "NOM") {
    talvo::Table b = d.CDSinscrits;
    b.EmptyDataSet();
    for (int j = 1; j <= joueurs; ++j) {
      const int r = b.AppendRow();
      b.Set(r, "IDLICENCIE", int32_t{1000 * k + j});
      b.Set(r, "NUMEROLICENCE", Licence(k, j));
      b.Set(r, "NOM", prefixeNom + std::to_string(k) + "J" + std::to_string(j));
      b.Set(r, "PRENOM", "Anne");
      b.Set(r, "NUMEROCLUB", NumeroClub(k));
      b.Set(r, "NOMCLUB", "CLUB " + std::to_string(k));
      b.Set(r, "POINTSCLASSEMENTS", std::to_string(500 + 100 * j));
      b.Set(r, "MENSUELS", std::to_string(600 + 100 * j));
      b.Set(r, "MAJ", "01/11/2025 10:00:00");
    }
    const std::filesystem::path p = DossierBasesClubs(d) / ("baseClub_CLUB" + std::to_string(k) + ".cds");
    std::filesystem::create_directories(p.parent_path());
    ASSERT_TRUE(b.SaveToFile(p).ok);
  }

  EquipeSaisie Equipe(int k, int joueurs) {
    EquipeSaisie e;
    e.nomClub = "CLUB " + std::to_string(k);
    e.numeroClub = NumeroClub(k);
    e.numeroEquipe = "1";
    e.capitaine = Licence(k, 1);
    for (int j = 1; j <= joueurs; ++j)
      e.joueurs.push_back({Licence(k, j), std::to_string(500 + 100 * j), ""});
    return e;
  }

  // n teams entered with their bases; ids in entry order.
  std::vector<int> Equipes(int n, int joueurs = 2) {
    std::vector<int> ids;
    for (int k = 1; k <= n; ++k) {
      Base(k, joueurs);
      ids.push_back(t.AjouterEquipe(Equipe(k, joueurs)));
    }
    return ids;
  }

  // Entry validated and placement confirmed (every question answered yes).
  void Lancer() {
    if (t.p.NB_EQUIPES < Genre(t.p.NRO_TABLEAU).equipes) t.CompleterEquipes();
    ASSERT_TRUE(t.ValiderSaisieEquipes());
    c.messages.Repondre(MsgButton::Yes);
    ASSERT_TRUE(t.ConfirmerPlacement());
  }

  // A sheet of the server added to the table's binder (receiving side `recoit`), saved; its id.
  int FeuilleDuServeur(const char* recoit, int idRencontre, int idEquipe1, int idEquipe2) {
    const int F = IdFeuilleMax(d) + 1;
    FeuilleBuilder(d).Feuille(F, kQuatreSimples, recoit).Joueurs(0).Joueurs(1);
    typeFeuille f;
    LireFeuille(d, F, f);
    f.IDrencontre = idRencontre;
    f.IDequipe1 = idEquipe1;
    f.IDequipe2 = idEquipe2;
    EcrireFeuille(d, f, F);
    return F;
  }

  // The same, its sides holding table teams idA and idX as the server gives them (club number and
  // name, team number; the server's own players), its games' players assigned.
  int FeuilleDuServeurDes(const char* recoit, int idRencontre, int idEquipe1, int idEquipe2, int idA,
                          int idX) {
    const int F = FeuilleDuServeur(recoit, idRencontre, idEquipe1, idEquipe2);
    for (int s = 0; s < 2; ++s) {
      const typeFicheEquipeTableau te = LireFicheEquipeTableau(d, s == 0 ? idA : idX);
      typeEquipe e = LireEquipe(d, CleEquipe(F, s));
      e.NUMEROCLUB = te.NUMERO_CLUB;
      e.NOMCLUB = e.CLUBCOURT = te.NOM_CLUB;
      e.NUMEROEQUIPE = te.NUMERO_EQUIPE;
      EcrireEquipe(d, e, CleEquipe(F, s));
    }
    FeuilleBuilder(d).Sur(F).Affecter();
    return F;
  }

  int Ligne(const std::string& code) const { return d.CDStableauParties.FindRow("NOM_PARTIE", Value{code}); }
  int Champ(const std::string& code, const char* champ) const {
    return EntierDe(d.CDStableauParties.Get(Ligne(code), champ));
  }
  std::string Texte(const std::string& code, const char* champ) const {
    return TexteDe(d.CDStableauParties.Get(Ligne(code), champ));
  }
  int Feuille(const std::string& code) { return t.FeuilleDeLaPartie(Ligne(code)); }

  // Every game of the game's sheet typed and validated as a game-entry dialog does; side A
  // (receiving) wins them all unless gagneA is false.
  void Jouer(const std::string& code, bool gagneA = true) {
    const int F = Feuille(code);
    ASSERT_GT(F, 0) << code;
    JouerFeuille(F, gagneA);
  }
  // The same on sheet F, whatever game finds it.
  void JouerFeuille(int F, bool gagneA = true) {
    ChargerFeuille(d, F);
    const int n = NombreParties(d.FeuilleCourante.GENREFEUILLE);
    for (int g = 1; g <= n; ++g) {
      SaisiePartie s(d);
      ASSERT_EQ(s.Afficher(g), SuiteFenetre::Rester) << "feuille " << F << " partie " << g;
      const char* set = gagneA ? "5" : "-5";
      s.sets[0] = s.sets[1] = s.sets[2] = set;
      ASSERT_TRUE(s.ValiderEtEnregistrerPartie()) << "feuille " << F << " partie " << g;
    }
  }

  // Every sheet of a round played, R winning, then the update.
  void JouerTour(int tour) {
    for (int r : LignesTour(tour))
      if (EntierDe(d.CDStableauParties.Get(r, "ETAT_PARTIE")) == 1)
        Jouer(TexteDe(d.CDStableauParties.Get(r, "NOM_PARTIE")));
    t.MettreAJourResultatsTableau();
  }
  std::vector<int> LignesTour(int tour) const {
    std::vector<int> l;
    for (int r = 0; r < d.CDStableauParties.RowCount(); ++r)
      if (EntierDe(d.CDStableauParties.Get(r, "NUMERO_TOUR")) == tour) l.push_back(r);
    return l;
  }
};

}  // namespace talvo::test
