// Whole tournament tables played through the windows on a fresh data root without club bases: the
// teams typed once in the team entry, the placement confirmed, every game of every round scored on
// its sheet through the game window, "Mise à jour du tableau" after each round. After each update
// the drawn bracket shows every team in its boxes, every sheet follows the table, and at the end
// the place boxes hold what the results give.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <set>

#include "brackets/codes_tableau.h"
#include "brackets/tableau_fixture.h"
#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "brackets/ui/TFtableaux.h"
#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "editions/document.h"
#include "entry/saisie_scores.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisiePartie.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "fenetre_partie.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "support/classeur_relu.h"
#include "support/pages_pdf.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;
using talvo::dessin::Operation;

// Team k of the run (from 1): its club and its players, as the organiser types them.
std::string NomClubTournoi(int k) { return "CLUB " + std::to_string(k); }
std::string LicenceTournoi(int k, int j) { return std::to_string(6400000 + 10 * k + j); }
std::string NomJoueurTournoi(int k, int j) { return "JOUEUR" + std::to_string(k) + "X" + std::to_string(j); }

struct TournoiComplet : TableauFixture {
  UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  std::map<int, int> numeroDeLId;  // team id -> k
  // line-ups changed on a sheet: team id -> its players' team number k
  std::map<int, int> joueursDe;
  // losses of each team id, round by round
  std::map<int, std::map<int, bool>> perdu;
  int jeu = 0;                           // games scored, to vary the winning side
  std::map<std::string, int> attendus_;  // team text -> boxes where it stands, at the last check

  void Demarrer(const fs::path& fichier = {}) {
    // the program quit as the user quits it: its windows save what they hold
    if (w) w->close();
    w.reset();
    d.CheminClasseur.clear();
    // a new run: the start-up makes the tables again
    for (talvo::Table* t : {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties})
      *t = talvo::Table{};
    ASSERT_NO_FATAL_FAILURE(DemarrerFenetre(d, ecrans, fichier, w));
    RetirerAvertissementBases(c.messages);
  }
  TFtableaux& T() { return w->findChild<CommandesTableaux*>()->Fenetre(); }
  fs::path Ktab() const { return c.racine.path() / "TALVOtableaux/coupe.ktab"; }

  // "créer / charger un tableau", the parameters, n teams typed, the entry validated and the
  // placement confirmed.
  void Creer(int rgType, int rgIntegral) {
    ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
    TFtableaux& t = T();
    t.EnomCourtFichier->setText("coupe");
    t.Moteur().p.CODE_FEUILLE = kQuatreSimples;
    t.Moteur().p.POULERENCONTRE = "P1";
    t.Moteur().p.MANCHESGAGNANTES = 3;
    t.cadres = {true, true};
    t.RGtypeTableau->SetItemIndex(rgType);
    t.RGclassementIntegral->SetItemIndex(rgIntegral);
    t.BTNvaliderParametrageClick();
    ASSERT_EQ(t.Moteur().p.PARAMETRAGE_OK, 1);
    const int n = Genre(t.Moteur().p.NRO_TABLEAU).equipes;
    int k = 0;
    t.montrerSaisieEquipe = [&](TFtableauSaisieEquipes& f) {
      ++k;
      f.champNomClub->setText(QString::fromStdString(NomClubTournoi(k)));
      f.champNumeroClub->setText(QString::fromStdString(NumeroClub(k)));
      f.champNumeroEquipe->setText("1");
      f.champNomCapitaine->setText(QString::fromStdString(NomJoueurTournoi(k, 1)));
      f.champPrenomCapitaine->setText("Anne");
      f.champNumeroLicenceCapitaine->setText(QString::fromStdString(LicenceTournoi(k, 1)));
      for (int j = 0; j < f.NbLignesJoueurs; ++j) {
        f.lignes[static_cast<size_t>(j)].nom->setText(QString::fromStdString(NomJoueurTournoi(k, j + 1)));
        f.lignes[static_cast<size_t>(j)].prenom->setText("Anne");
        f.lignes[static_cast<size_t>(j)].licence->setText(QString::fromStdString(LicenceTournoi(k, j + 1)));
        f.lignes[static_cast<size_t>(j)].points->setText(QString::number(1500 - 10 * k));
      }
      f.BTNsauvegardeJoueursClick();
      if (f.Tag == 1) numeroDeLId[f.IdEquipe] = k;
      return f.Tag;
    };
    for (int e = 0; e < n; ++e) t.BTNajouterEquipeClick();
    ASSERT_EQ(t.Moteur().p.NB_EQUIPES, n);
    t.BTNfinSaisieEquipesClick();
    ASSERT_EQ(t.Moteur().p.SAISIE_EQUIPES_OK, 1);
    t.BTNconfirmationPlacementClick();
    ASSERT_EQ(t.Moteur().p.PLACEMENT_EQUIPES_OK, 1);
    ASSERT_EQ(d.CheminClasseur, c.racine.path() / "TALVOclasseur/coupe.zvq");
  }

  std::string Libelle(int id) const {
    const auto k = numeroDeLId.find(id);
    return k == numeroDeLId.end() ? std::string("?") : NomClubTournoi(k->second) + " 1";
  }

  // Every game of the sheet of the main window's tab of sheet F typed in the game window; side A
  // wins when gagneA.
  void JouerFeuille(int F, bool gagneA) {
    bool trouve = false;
    for (int n = 1; n <= w->Bande().Nombre(); ++n)
      if (IdFeuilleOnglet(d, n) == F) {
        w->TongletsTabClick(n - 1);
        trouve = true;
      }
    ASSERT_TRUE(trouve) << "no tab for sheet " << F;
    ASSERT_EQ(d.FeuilleCourante.IDFEUILLE, F);
    const int parties = NombreParties(d.FeuilleCourante.GENREFEUILLE);
    const char* set = gagneA ? "5" : "-5";
    for (int g = 1; g <= parties; ++g) {
      IssueSaisie issue = IssueSaisie::Rien;
      ASSERT_TRUE(
          SetsDansLaFenetreDePartie([&] { issue = SaisirPartie(d, w->Saisie(), g, false); }, {set, set, set}))
          << "sheet " << F << " game " << g;
      ASSERT_EQ(issue, IssueSaisie::Dialogue) << "sheet " << F << " game " << g;
      w->MettreAJourEtatFeuille();
    }
  }

  // On the sheet of that game, team X typed in the team window with the players of team A (the
  // same licences on both sides); the table takes them for team X's later sheets.
  void MemesJoueursDesDeuxCotes(const std::string& code) {
    const int r = d.CDStableauParties.FindRow("NOM_PARTIE", talvo::Value{code});
    ASSERT_GE(r, 0);
    const int idR = EntierDe(d.CDStableauParties.Get(r, "ID_EQUIPE_R"));
    const int idD = EntierDe(d.CDStableauParties.Get(r, "ID_EQUIPE_D"));
    const int F = FeuilleDesEquipesTournoi(idR, idD);
    for (int n = 1; n <= w->Bande().Nombre(); ++n)
      if (IdFeuilleOnglet(d, n) == F) w->TongletsTabClick(n - 1);
    ASSERT_EQ(d.FeuilleCourante.IDFEUILLE, F);
    const int k = numeroDeLId[idR];
    bool sauve = false;
    Quand<TFsaisieJoueurs>([&](TFsaisieJoueurs& f) {
      for (size_t j = 0; j < 2; ++j) {
        f.lignes[j].nom->setText(QString::fromStdString(NomJoueurTournoi(k, static_cast<int>(j) + 1)));
        f.lignes[j].prenom->setText("Anne");
        f.lignes[j].licence->setText(QString::fromStdString(LicenceTournoi(k, static_cast<int>(j) + 1)));
      }
      f.BTNsauvegardeJoueursClick();
      sauve = f.Tag == 1;
      if (f.isVisible()) f.reject();
    });
    ASSERT_TRUE(w->Executer("CartouchequipeX1Click"));
    ASSERT_TRUE(sauve);
    joueursDe[idD] = k;
    const typeJoueur x = LireJoueur(d, CleJoueur(F, 1, 0));
    ASSERT_EQ(x.NUMEROLICENCE, LicenceTournoi(k, 1));
  }

  // Every sheet of a game waiting for its result (state 1) played, then "Mise à jour du tableau".
  void JouerTour() {
    talvo::Table& parties = d.CDStableauParties;
    std::vector<std::tuple<int, int, int, int>> aJouer;  // sheet, R, D, round
    for (int r = 0; r < parties.RowCount(); ++r)
      if (Champ(TexteDe(parties.Get(r, "NOM_PARTIE")), "ETAT_PARTIE") == 1)
        aJouer.emplace_back(FeuilleDesEquipesTournoi(EntierDe(parties.Get(r, "ID_EQUIPE_R")),
                                                     EntierDe(parties.Get(r, "ID_EQUIPE_D"))),
                            EntierDe(parties.Get(r, "ID_EQUIPE_R")), EntierDe(parties.Get(r, "ID_EQUIPE_D")),
                            EntierDe(parties.Get(r, "NUMERO_TOUR")));
    ASSERT_FALSE(aJouer.empty());
    for (const auto& [F, idR, idD, tour] : aJouer) {
      const bool gagneA = (++jeu % 3) != 0;  // side A (R) wins two games in three
      ASSERT_NO_FATAL_FAILURE(JouerFeuille(F, gagneA));
      perdu[gagneA ? idD : idR][tour] = true;
    }
    RetirerAvertissementBases(c.messages);
    ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
    // the binder read again during the update names its missing club bases once, not at each reading
    EXPECT_LE(RetirerAvertissementBases(c.messages), 1);
  }
  int FeuilleDesEquipesTournoi(int e1, int e2) {
    const int r = d.CDSfeuilles.FindRow({"IDequipe1", "IDequipe2"}, {talvo::Value{e1}, talvo::Value{e2}});
    return r < 0 ? 0 : EntierDe(d.CDSfeuilles.Get(r, "IDFEUILLE"));
  }

  // The table and its binder as saved: every game with a sheet has exactly one, whose tab, ids,
  // teams and line-ups follow the table; the bracket on screen shows each team in every game and
  // box where it stands.
  void VerifierTableEtFeuilles() {
    Classeur tab;
    CreerTablesConfiguration(tab.d);
    ASSERT_TRUE(ChargerTablesDuTableau(tab.d, Ktab()));
    ClasseurRelu relu(c.racine.path(), c.racine.path() / "TALVOclasseur/coupe.zvq");
    ASSERT_TRUE(relu.lu);
    talvo::Table& parties = tab.d.CDStableauParties;
    std::set<int> ids;
    int avecFeuille = 0;
    std::map<std::string, int> attendus;  // team text -> boxes where it stands
    for (int r = 0; r < parties.RowCount(); ++r) {
      const std::string code = TexteDe(parties.Get(r, "NOM_PARTIE"));
      const int idR = EntierDe(parties.Get(r, "ID_EQUIPE_R")), idD = EntierDe(parties.Get(r, "ID_EQUIPE_D"));
      std::set<int> la;
      if (idR != 0) la.insert(idR);
      if (idD != 0 && !EstBoite(code)) la.insert(idD);
      if (EstBoite(code) && idR == 0 && idD != 0) la.insert(idD);
      for (int id : la) ++attendus[Libelle(id)];
      const int etat = EntierDe(parties.Get(r, "ETAT_PARTIE"));
      if (EstBoite(code) || (etat != 1 && etat != 2)) continue;
      ++avecFeuille;
      int trouvees = 0, F = 0;
      for (int s = 0; s < relu.d.CDSfeuilles.RowCount(); ++s)
        if (EntierDe(relu.d.CDSfeuilles.Get(s, "IDequipe1")) == idR &&
            EntierDe(relu.d.CDSfeuilles.Get(s, "IDequipe2")) == idD) {
          ++trouvees;
          F = EntierDe(relu.d.CDSfeuilles.Get(s, "IDFEUILLE"));
        }
      ASSERT_EQ(trouvees, 1) << code;
      ChargerFeuille(relu.d, F);
      const typeFeuille& f = relu.d.FeuilleCourante;
      EXPECT_EQ(f.ONGLET, "P1 * " + Libelle(idR) + " / " + Libelle(idD)) << code;
      EXPECT_LT(f.IDrencontre, 0) << code;
      EXPECT_TRUE(ids.insert(f.IDrencontre).second) << code << " IDrencontre " << f.IDrencontre;
      EXPECT_EQ(f.LETTRECLUBRECEVANT, "A");
      for (int s = 0; s < 2; ++s) {
        const int id = s == 0 ? idR : idD;
        const int k = numeroDeLId[id];
        const typeEquipe e = LireEquipe(relu.d, CleEquipe(F, s));
        EXPECT_EQ(e.NOMCLUB, NomClubTournoi(k)) << code << " side " << s;
        EXPECT_EQ(e.NUMEROLICENCECAPITAINE, LicenceTournoi(k, 1)) << code;
        EXPECT_EQ(e.NOMCAPITAINE, NomJoueurTournoi(k, 1)) << code;
        const int kj = joueursDe.count(id) ? joueursDe[id] : k;
        for (int j = 0; j < 2; ++j) {
          const typeJoueur p = LireJoueur(relu.d, CleJoueur(F, s, j));
          EXPECT_EQ(p.NUMEROLICENCE, LicenceTournoi(kj, j + 1)) << code << " side " << s << " player " << j;
          EXPECT_EQ(p.NOM, NomJoueurTournoi(kj, j + 1)) << code << " side " << s << " player " << j;
        }
      }
    }
    EXPECT_EQ(relu.d.CDSfeuilles.RowCount(), avecFeuille);
    attendus_ = attendus;
    // the bracket drawn in the window
    std::map<std::string, int> dessines;
    const talvo::editions::DocumentApercu& doc = T().Dessin();
    ASSERT_GE(doc.NombrePages(), 1);
    for (const Operation& o : doc.OperationsPage(1))
      if (o.genre == Operation::Texte || o.genre == Operation::TexteCadre) ++dessines[o.texte];
    for (const auto& [texte, n] : attendus) EXPECT_EQ(dessines[texte], n) << texte;
  }

  // Full placement: a team's place follows its losses, a loss in round r pushing it 2^(R-r) down;
  // in groups of four, from the group's first place.
  void VerifierPlaces() {
    Classeur tab;
    CreerTablesConfiguration(tab.d);
    ASSERT_TRUE(ChargerTablesDuTableau(tab.d, Ktab()));
    const int kind = EntierDe(tab.d.CDStableauParam.Get(0, "NRO_TABLEAU"));
    const int tours = Genre(kind).tours;
    talvo::Table& parties = tab.d.CDStableauParties;
    std::map<int, int> places;  // place -> team id
    for (int r = 0; r < parties.RowCount(); ++r) {
      const std::string code = TexteDe(parties.Get(r, "NOM_PARTIE"));
      if (EstBoite(code)) places[ExtraireEntierSur(code, 1, 0)] = EntierDe(parties.Get(r, "ID_EQUIPE_R"));
    }
    talvo::Table& eq = tab.d.CDStableauEquipes;
    for (int r = 0; r < eq.RowCount(); ++r) {
      const int id = EntierDe(eq.Get(r, "ID_EQUIPE"));
      int place = 1;
      if (kind == 9) place = 4 * ((EntierDe(eq.Get(r, "PLACE")) - 1) / 4) + 1;
      for (int t = 1; t <= tours; ++t)
        if (perdu[id][t]) place += 1 << (tours - t);
      if (kind == 4) {  // knockout: the final decides the first two places
        if (place <= 2) {
          EXPECT_EQ(places[place], id);
        }
        continue;
      }
      EXPECT_EQ(places[place], id) << "place " << place << " " << Libelle(id);
    }
  }

  // The whole table, every round; restart: the program closed and opened again on the table's
  // binder before each round.
  void Jouer(int rgType, int rgIntegral, bool redemarrer = false, const char* memesJoueurs = nullptr) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(Creer(rgType, rgIntegral));
    if (memesJoueurs) {
      ASSERT_NO_FATAL_FAILURE(MemesJoueursDesDeuxCotes(memesJoueurs));
    }
    ASSERT_NO_FATAL_FAILURE(VerifierTableEtFeuilles());
    const int tours = Genre(T().Moteur().p.NRO_TABLEAU).tours;
    for (int t = 1; t <= tours; ++t) {
      if (redemarrer) {
        ASSERT_NO_FATAL_FAILURE(Demarrer(c.racine.path() / "TALVOclasseur/coupe.zvq"));
        if (t % 2 == 1) {
          Touche(w.get(), Qt::Key_F5);  // the binder's table in front, its bracket drawn
        } else {
          // "créer / charger un tableau" (the open binder emptied), then "Charger un tableau"
          ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
          QAction* coupe = nullptr;
          for (QAction* a : T().PopupMenuCharger->actions())
            if (a->text() == "coupe") coupe = a;
          ASSERT_NE(coupe, nullptr);
          coupe->trigger();
        }
        ASSERT_TRUE(T().isVisible());
        ASSERT_EQ(T().PageActive(), 2);
        ASSERT_NO_FATAL_FAILURE(VerifierTableEtFeuilles());
      }
      ASSERT_NO_FATAL_FAILURE(JouerTour()) << "round " << t;
      ASSERT_NO_FATAL_FAILURE(VerifierTableEtFeuilles()) << "round " << t;
      if (const char* dossier = std::getenv("TALVO_CAPTURES")) {
        T().grab().save(
            QString("%1/tableau_%2_tour%3.png").arg(dossier).arg(T().Moteur().p.NRO_TABLEAU).arg(t));
      }
    }
    VerifierPlaces();
    if (const char* dossier = std::getenv("TALVO_CAPTURES")) {  // the data root kept for a look
      std::error_code ec;
      fs::copy(c.racine.path(), fs::path(dossier) / ("racine_" + std::to_string(T().Moteur().p.NRO_TABLEAU)),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    // printed: every team in every box where it stands, read back from the PDF
    ImprimantePDF pdf;
    T().ChoixImpression() = pdf.choix;
    c.messages.RepondreTexte("1");
    T().BTNimprimerClick();
    const std::vector<PagePDF> pages = pdf.Pages();
    ASSERT_FALSE(pages.empty());
    for (const auto& [texte, n] : attendus_) {
      const std::vector<std::string> mots = Mots(texte);
      int lus = 0;
      for (const PagePDF& page : pages)
        for (size_t i = 0; i + mots.size() <= page.mots.size(); ++i) {
          size_t j = 0;
          while (j < mots.size() && page.mots[i + j].texte == mots[j]) ++j;
          if (j == mots.size()) ++lus;
        }
      // the 32 teams' bracket prints on two pages, each with a part of the other's
      if (T().Moteur().p.NRO_TABLEAU == 7) {
        EXPECT_GE(lus, n) << texte;
      } else {
        EXPECT_EQ(lus, n) << texte;
      }
    }
  }
  static std::vector<std::string> Mots(const std::string& t) {
    std::vector<std::string> m;
    std::string courant;
    for (char ch : t) {
      if (ch == ' ') {
        if (!courant.empty()) m.push_back(courant);
        courant.clear();
      } else {
        courant += ch;
      }
    }
    if (!courant.empty()) m.push_back(courant);
    return m;
  }
};

TEST_F(TournoiComplet, HuitEquipesClassementIntegralAvecRedemarrages) { Jouer(1, 0, true); }
TEST_F(TournoiComplet, HuitEquipesEliminationAvecUneCompositionTapeeSurUneFeuille) {
  Jouer(1, 1, true, "1_2");
}
TEST_F(TournoiComplet, SeizeEquipesClassementIntegral) { Jouer(2, 0); }
TEST_F(TournoiComplet, TrenteDeuxEquipesClassementIntegral) { Jouer(3, 0); }
TEST_F(TournoiComplet, VingtQuatreEquipesEnGroupes) { Jouer(4, 0); }

// "Confirmer" on a table of teams of non-licensed players opens its binder with no word on club
// bases; a club of a team whose base is not on the disk is still named, alone.
TEST_F(TournoiComplet, ConfirmerDesEquipesNonLicencieesNeDemandeAucuneBase) {
  struct Cas {
    const char* nom;
    std::string quatrieme;  // club number of the fourth team (the others are non-licensed)
    bool base;              // that club's base is on the disk
    std::vector<std::string> manquants;
  };
  const std::vector<Cas> cas = {{"nl", "99999999", false, {}},
                                {"base", NumeroClub(4), true, {}},
                                {"manque", NumeroClub(4), false, {NumeroClub(4)}}};
  const std::string debut =
      cp("la ou les bases suivantes n'ont pas pu être chargées dans le classeur.\r"
         "elles ne sont pas présentes dans le dossier TALVObasesClubs.\r\r");
  for (const Cas& k : cas) {
    Demarrer();
    std::filesystem::remove(DossierBasesClubs(d) / "baseClub_CLUB4.cds");
    if (k.base) Base(4, 2);
    ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
    TFtableaux& t = T();
    t.EnomCourtFichier->setText(k.nom);
    t.Moteur().p.CODE_FEUILLE = kQuatreSimples;
    t.Moteur().p.MANCHESGAGNANTES = 3;
    t.cadres = {true, true};
    t.RGtypeTableau->SetItemIndex(0);  // 4 teams
    t.RGclassementIntegral->SetItemIndex(0);
    t.BTNvaliderParametrageClick();
    ASSERT_EQ(t.Moteur().p.PARAMETRAGE_OK, 1) << k.nom;
    int n = 0;
    t.montrerSaisieEquipe = [&](TFtableauSaisieEquipes& f) {
      EquipeSaisie e = Equipe(++n, 2);
      if (n < 4 || k.quatrieme == "99999999") {
        e.numeroClub = "99999999";
        e.nomClub = "SANS LICENCE " + std::to_string(n);
      }
      f.IdEquipe = t.Moteur().AjouterEquipe(e);
      return f.Tag = 1;
    };
    for (int e = 0; e < 4; ++e) t.BTNajouterEquipeClick();
    t.BTNfinSaisieEquipesClick();
    ASSERT_EQ(t.Moteur().p.SAISIE_EQUIPES_OK, 1) << k.nom;
    c.messages.shown.clear();
    t.BTNconfirmationPlacement->click();
    ASSERT_EQ(t.Moteur().p.PLACEMENT_EQUIPES_OK, 1) << k.nom;
    ASSERT_EQ(d.CheminClasseur, c.racine.path() / "TALVOclasseur" / (std::string(k.nom) + ".zvq"));
    std::vector<std::string> bases;
    for (const talvo::Message& m : c.messages.shown)
      if (m.text.starts_with(debut)) bases.push_back(m.text);
    if (k.manquants.empty()) {
      EXPECT_TRUE(bases.empty()) << k.nom << ": " << bases.front();
      continue;
    }
    ASSERT_EQ(bases.size(), 1u) << k.nom;
    EXPECT_TRUE(bases[0].ends_with("\r\r" + cp("club n° ") + k.manquants[0] + "\r")) << bases[0];
    EXPECT_EQ(bases[0].find("99999999"), std::string::npos) << bases[0];
  }
}

}  // namespace
