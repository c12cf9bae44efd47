// The day of a multi-match plan from the main window: the day file asked and checked against the
// binder, the road sheet printed to a PDF, the line-ups copied onto the later sheets, and the day
// built by hand from a plan of a base.
#include "mainwindow/ui/commandes_plans_journee.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "../../examples/base_plan_exemple.h"
#include "core/accesseurs.h"
#include "core/fichiers_annexes.h"
#include "core/texte.h"
#include "editions/ui/TFchoixEditionFichesParties.h"
#include "editions/ui/TFeditions.h"
#include "mainwindow/fenetre_fixture.h"
#include "mainwindow/fenetre_modale.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/commandes_plans.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_horaires.h"
#include "refereeing/ui/TFchoixMultipleClubs.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "refereeing/ui/TFconstructionPAPMR.h"
#include "refereeing/ui/TFmrParamHoraire.h"
#include "refereeing/ui/TFpapMRhorsZUNO.h"
#include "refereeing/ui/TFprepaFichesPartiesMR.h"
#include "support/classeur_relu.h"
#include "support/journee_plan.h"
#include "support/lecture_pdf.h"

namespace fs = std::filesystem;

namespace {

const std::string kPasCeClasseur =
    talvo::cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur");

struct JourneeFenetre : ::testing::Test, talvo::test::JourneePlan {
  fs::path fichier, journee;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  CommandesPlansJournee* commandes = nullptr;
  QTemporaryDir sortie;

  void SetUp() override {
    ASSERT_NE(code, 0);
    Cadre(1, 1, 1, 1, 2);
    Cadre(2, 4, 1, 0, 0, "300", "LEROY", "Anne");
    fs::create_directories(c.racine.path() / "TALVOtemporaire");
    journee = c.racine.path() / "TALVOtemporaire" / "jour.kprm";
    ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, journee));
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "jour.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    commandes = w->findChild<CommandesPlansJournee*>();
    ASSERT_NE(commandes, nullptr);
    commandes->montrerPrepa = [](TFprepaFichesPartiesMR& p) { p.Timer1Timer(); };
    CommandesImpression& impression = w->Impression();
    impression.Choix().versFichier = true;
    impression.Choix().fichier = sortie.filePath("jour.pdf");
    c.messages.shown.clear();
  }
};

TEST_F(JourneeFenetre, PrintsNeedTheDayFileOfThisBinder) {
  for (const char* commande : {"PAPMReditionFeuilleDeRouteClick", "PAPMReditionFichesCompoClick",
                               "PAPRMduplicationautomatiqueEquipesClick"}) {
    c.messages.shown.clear();
    c.messages.RepondreFichier(std::nullopt);
    ASSERT_TRUE(w->Executer(commande));
    ASSERT_EQ(c.messages.shown.size(), 1u) << commande;
    EXPECT_EQ(c.messages.shown[0].text, kPasCeClasseur);
  }
  // a day whose matches have no sheet here
  fs::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(c.d, journee, nom));
  c.d.CDSpapmrOrdre.Set(0, "ID_RENCONTRE_ZUNO", int32_t{4242});
  const fs::path autre = c.racine.path() / "TALVOtemporaire" / "autre.kprm";
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, autre));
  c.messages.shown.clear();
  c.messages.RepondreFichier(autre);
  ASSERT_TRUE(w->Executer("PAPMReditionRecapitulatifArbitragesClick"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, kPasCeClasseur);
}

TEST_F(JourneeFenetre, RoadSheetPrintedToPdfAndReceivingSidesSaved) {
  w->TongletsTabClick(2);
  const int avant = c.d.FeuilleCourante.IDFEUILLE;
  int montres = 0;
  w->Impression().montrerEditions = [&](TFeditions& e) {
    ++montres;
    EXPECT_EQ(e.Tag, 1);
    e.BTNimprimerPageUniqueClick();
  };
  c.messages.RepondreFichier(journee);
  c.messages.Repondre(talvo::MsgButton::No);  // the tab names
  ASSERT_TRUE(w->Executer("PAPMReditionFeuilleDeRouteClick"));
  EXPECT_EQ(montres, 1);
  for (const auto& m : c.messages.shown)
    if (m.kind != talvo::MsgKind::Confirmation) ADD_FAILURE() << m.text;
  QFile f(sortie.filePath("jour.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto pages = talvo::test::LirePDF(f.readAll());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].largeur, pages[0].hauteur);
  EXPECT_TRUE(pages[0].Contient("Joueur 1"));
  EXPECT_TRUE(pages[0].Contient("NOMA2 Prenom A2"));  // team 1's second player umpires cell 1
  EXPECT_TRUE(pages[0].Contient("LEROY Anne"));
  EXPECT_TRUE(pages[0].Contient("Feuille 4"));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, avant);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  const int r = relu.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(int32_t{4}));
  EXPECT_EQ(talvo::TexteDe(relu.d.CDSfeuilles.Get(r, "LETTRECLUBRECEVANT")), "X");
}

// The day's outside referees and players print as a person reads them (surnames in capitals with
// their accents, one apostrophe, a capital on each part of a first name) on the road sheet and the
// game sheets; the outside referees' recap counts each person without licence apart.
TEST_F(JourneeFenetre, OutsideRefereesPrintAsTheyReadAndEachIsCounted) {
  fs::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(c.d, journee, nom));  // the day as the binder opened it
  Cadre(3, 2, 1, 0, 0, "NL", "D''ARTAGNAN", "Jean-paul");
  Cadre(4, 3, 1, 0, 0, "NL", "D''ARTAGNAN", "Jean-paul");
  Cadre(5, 5, 1, 0, 0, "NL", talvo::cp("LEFèVRE"), talvo::cp("élodie"));
  ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, journee));
  // the first game of sheet 1 played by the first players, whose first names the binder keeps in
  // lower case
  typePartie partie = LirePartie(c.d, ClePartie(1, 1));
  partie.IDJOUEURA = CleJoueur(1, 0, 0);
  partie.IDJOUEURX = CleJoueur(1, 1, 0);
  EcrirePartie(c.d, partie, ClePartie(1, 1));
  talvo::Table& joueurs = c.d.CDSjoueurEquipe;
  for (int r = 0; r < joueurs.RowCount(); ++r) {
    std::string prenom = talvo::TexteDe(joueurs.Get(r, "PRENOM"));
    std::replace(prenom.begin(), prenom.end(), ' ', '-');
    joueurs.Set(r, "PRENOM", Minuscules(prenom));
  }
  w->Impression().montrerEditions = [](TFeditions& e) { e.BTNimprimerPageUniqueClick(); };
  w->Impression().Editions().montrerChoixFiches = [](TFchoixEditionFichesParties& o) { o.BTNokClick(); };
  const auto imprimer = [&](const char* commande) {
    fs::remove(sortie.filePath("jour.pdf").toStdString());
    w->Impression().Choix().fichier = sortie.filePath("jour.pdf");  // each job asks for its file
    c.messages.RepondreFichier(journee);
    c.messages.Repondre(talvo::MsgButton::No);  // the road sheet's tab names
    EXPECT_TRUE(w->Executer(commande));
    QFile f(sortie.filePath("jour.pdf"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << commande;
    return talvo::test::LirePDF(f.readAll());
  };
  const auto route = imprimer("PAPMReditionFeuilleDeRouteClick");
  ASSERT_EQ(route.size(), 1u);
  EXPECT_TRUE(route[0].Contient("D'ARTAGNAN Jean-Paul"));
  EXPECT_TRUE(route[0].Contient("LEFÈVRE Élodie"));
  EXPECT_TRUE(route[0].Contient("NOMA1 Prenom-A1"));
  EXPECT_TRUE(route[0].Contient("NOMX1 Prenom-X1"));
  EXPECT_FALSE(route[0].Contient("prenom-a1"));
  const auto fiches = imprimer("PAPMReditionFichesPartiesClick");
  ASSERT_FALSE(fiches.empty());
  int artagnan = 0, lefevre = 0;
  for (const auto& p : fiches) {
    artagnan += p.Contient("Arbitre: D'ARTAGNAN Jean-Paul");
    lefevre += p.Contient("Arbitre: LEFÈVRE Élodie");
    EXPECT_EQ(p.Compte("Arbitre: D''ARTAGNAN"), 0);
  }
  EXPECT_GT(artagnan, 0);
  EXPECT_GT(lefevre, 0);
  const auto recap = imprimer("Rcapitulatifdesarbitragesarbitresexternes1Click");
  ASSERT_FALSE(recap.empty());
  // the count printed on the line of a referee
  const auto compte = [&](const std::string& arbitre) {
    const auto nom = recap[0].Phrase(arbitre);
    if (!nom) return std::string("absent");
    for (const auto& m : recap[0].mots)
      if (m.x1 > nom->x2 && m.y1 < nom->y2 && m.y2 > nom->y1) return m.texte;
    return std::string();
  };
  EXPECT_EQ(compte("D'ARTAGNAN Jean-Paul"), "2");
  EXPECT_EQ(compte("LEFÈVRE Élodie"), "1");
  EXPECT_EQ(compte("LEROY Anne"), "1");
}

TEST_F(JourneeFenetre, DuplicationCopiesTheLineUpsThenSaysDone) {
  c.messages.RepondreFichier(journee);
  ASSERT_TRUE(w->Executer("PAPRMduplicationautomatiqueEquipesClick"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, talvo::cp("Terminé"));
  EXPECT_EQ(w->Onglets()->Nombre(), 6);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(LireJoueur(relu.d, CleJoueur(5, 1, 0)).NOM, "NOMA1");
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(5, 1)).DOUBLE1, "XY");
}

// The plan documents of the construction window and of the plan list go to the print window.
TEST_F(JourneeFenetre, PlanTablesAndListArePrinted) {
  std::vector<std::pair<int, int>> vus;  // tag, pages
  w->Impression().montrerEditions = [&](TFeditions& e) {
    e.Timer1Timer();
    vus.push_back({e.Tag, e.Document().NombrePages()});
  };
  CommandesPlans* plans = w->findChild<CommandesPlans*>();
  ASSERT_NE(plans, nullptr);
  plans->Construction().editer(38);
  plans->Construction().editer(37);
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[0], (std::pair{38, 2}));
  EXPECT_EQ(vus[1].first, 37);
  EXPECT_TRUE(c.messages.shown.empty());
}

}  // namespace

namespace {

// A binder of one sheet of a plan's code in the main window, beside a plan base and club bases, and
// the organism the day's header is given.
struct JourneeALaMain : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier, base;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  // `plans` fills the plan tables of the base.
  void Ouvrir(int code, const std::function<void(TDATA&)>& plans) {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, code);
    {
      talvo::RecordingMessageService m;
      TDATA e(c.racine.path(), m);
      CreerTablesConfiguration(e);
      plans(e);
      fs::create_directories(c.racine.path() / "TALVOpapmr");
      base = c.racine.path() / "TALVOpapmr" / "base.kpap";
      ASSERT_TRUE(EnregistrerTablesBasePAPMR(e, base, false));
    }
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "manuel.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    auto& t = c.d.CDSorganismes;
    const int r = t.AppendRow();
    t.Set(r, "ORGANISME", talvo::Value(std::string("LIGUE")));
    t.Set(r, "LIBELLE", talvo::Value(std::string("LIGUE SEPT")));
    t.Set(r, "ID", talvo::Value(int32_t{15}));
    t.Set(r, "CODE", talvo::Value(std::string("L07")));
    c.messages.shown.clear();
  }

  // The day of the base's first plan built by hand into `journee`: one team of each club given, in
  // that order, numbered as given, pool k + 1. True once the teams' window was shown.
  bool Construire(const fs::path& journee, const std::vector<std::string>& clubs,
                  const std::vector<int>& numeros) {
    auto* commandes = w->findChild<CommandesPlansJournee*>();
    if (commandes == nullptr) return false;
    commandes->montrerChoixPlan = [](TFchoixPAPMR& p) {
      p.Rechercher();
      p.Choisir(0, 1);
    };
    bool montre = false;
    commandes->montrerHorsZuno = [&](TFpapMRhorsZUNO& f) {
      montre = true;
      f.FormShow();
      EXPECT_EQ(f.nbEquipes, int(clubs.size()));
      ConstruireListeBases(c.d);
      f.ClubsChoisis = clubs;
      f.RemplirCadres();
      for (size_t k = 0; k < clubs.size(); ++k) {
        f.cadreEquipe[k]->EnroEquipe->setText(QString::number(numeros[k]));
        f.cadreEquipe[k]->EnumeroPoule->setText(QString::number(k + 1));
      }
      f.choisirCouleur = [] { return std::optional<int>(0xFFFFFF); };
      c.messages.RepondreFichier(journee);
      f.BTNconstruireClick();
    };
    c.messages.RepondreFichier(base);
    c.messages.RepondreTexte(std::string("Jour 1"));
    talvo::test::Quand<TFsaisieRencontre>(
        [](TFsaisieRencontre& e) { talvo::test::RemplirEtEnregistrerEntete(e, "l07"); });
    EXPECT_TRUE(w->Executer("PAPMRconstructionmanuelle1Click"));
    return montre;
  }
};

// A plan of three teams and the base of one club.
struct ConstructionManuelle : JourneeALaMain {
  int code = talvo::test::CodeJourneePlan();

  void SetUp() override {
    ASSERT_NE(code, 0);
    ASSERT_TRUE(talvo::test::EcrireBaseClubPlan(c.d, "01000001", "CLUB ALPHA", "ALPHA"));
    ASSERT_NO_FATAL_FAILURE(Ouvrir(code, [this](TDATA& e) {
      const int rp = e.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("trois"), int32_t{code},
                                           int32_t{3}, int32_t{0}, int32_t{2}, int32_t{1}, int32_t{1}});
      const int id = talvo::EntierDe(e.CDSpapmr.Get(rp, "ID_PAPMR"));
      for (auto [n, r, v] : {std::tuple{1, 1, 2}, {2, 2, 3}, {3, 3, 1}})
        e.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{id}, int32_t{n}, int32_t{r}, int32_t{v}});
    }));
  }
};

TEST_F(ConstructionManuelle, APlanOfABaseGivesOneSheetPerMatchAndTheDayFile) {
  const fs::path journee = c.racine.path() / "TALVOtemporaire" / "manuel.kprm";
  ASSERT_TRUE(Construire(journee, {"01000001", "01000001", "01000001"}, {1, 2, 3}));
  EXPECT_EQ(w->Onglets()->Nombre(), 4);
  EXPECT_TRUE(fs::exists(journee));
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  EXPECT_EQ(relu.d.CDSfeuilles.RowCount(), 4);
  typeFeuille f3;
  ASSERT_TRUE(LireFeuille(relu.d, 3, f3));
  EXPECT_EQ(f3.ONGLET, "ALPHA 2 / ALPHA 3");
  EXPECT_LT(f3.IDrencontre, 0);
  EXPECT_EQ(f3.DIVISIONRENCONTRE, "R1");  // the header of the day's first sheet
}

}  // namespace

namespace {

// The example plan base and its two club bases as the example program writes them.
struct PlanExemple : JourneeALaMain {
  static constexpr int kCode = 300;  // the example program's own

  void SetUp() override {
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(talvo::exemple::EcrireClubExemple(c.d, k));
    ASSERT_NO_FATAL_FAILURE(Ouvrir(kCode, [](TDATA& e) { talvo::exemple::ConstruirePlanExemple(e, kCode); }));
  }
};

// A user runs the example: the day built by hand with two teams of each club keeps the four
// licensees of both clubs in the binder, and "Paramétrer les horaires et les tables" shows the
// plan's cells in playing order and saves them, its times computed again, without a complaint.
TEST_F(PlanExemple, LaJourneeSeConstruitEtSesHorairesSeSauvegardent) {
  const fs::path journee = c.racine.path() / "TALVOtemporaire" / "exemple.kprm";
  ASSERT_TRUE(Construire(journee, {"01000001", "01000001", "01000002", "01000002"}, {1, 2, 1, 2}));
  ASSERT_TRUE(fs::exists(journee));
  EXPECT_EQ(w->Onglets()->Nombre(), 7);
  {
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    ASSERT_TRUE(relu.lu);
    std::map<std::string, std::set<std::string>> licencies;  // by club
    const talvo::Table& t = relu.d.CDSinscrits;
    for (int r = 0; r < t.RowCount(); ++r)
      licencies[talvo::TexteDe(t.Get(r, "NUMEROCLUB"))].insert(talvo::TexteDe(t.Get(r, "NOM")));
    EXPECT_EQ(licencies["01000001"],
              (std::set<std::string>{"BERNARD ALPHA", "DURAND ALPHA", "MARTIN ALPHA", "PETIT ALPHA"}));
    EXPECT_EQ(licencies["01000002"],
              (std::set<std::string>{"BERNARD BETA", "DURAND BETA", "MARTIN BETA", "PETIT BETA"}));
  }

  CommandesPlans* plans = w->findChild<CommandesPlans*>();
  ASSERT_NE(plans, nullptr);
  TFmrParamHoraire* vue = nullptr;
  plans->montrer = [&](QDialog& f) {
    vue = qobject_cast<TFmrParamHoraire*>(&f);
    f.show();
  };
  c.messages.shown.clear();
  c.messages.RepondreFichier(journee);
  ASSERT_TRUE(w->Executer("PAPMRparametrerHorairesTablesClick"));
  ASSERT_NE(vue, nullptr);
  const int parties = NombreParties(kCode);
  EXPECT_EQ(vue->nbCadres, 6 * parties);
  vue->CalculerHoraires(1);
  vue->BTNsauvegarder->click();
  for (const auto& m : c.messages.shown) EXPECT_EQ(m.kind, talvo::MsgKind::Information) << m.text;
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, talvo::cp("Les modifications du plan ont été sauvegardées\r"));
  // the rounds follow one another, the two matches of a round side by side
  const auto lignes = talvo::LignesHorairesPAPMR(c.d);
  ASSERT_EQ(lignes.size(), size_t(6 * parties));
  for (size_t k = 0; k < lignes.size(); ++k) {
    EXPECT_EQ(lignes[k].tour, std::to_string(int(k) / 2 + 1)) << k;
    EXPECT_EQ(lignes[k].table, std::to_string(int(k) % 2 + 1)) << k;
  }
  c.messages.Repondre(talvo::MsgButton::No);
  vue->BTNfermer->click();
}

}  // namespace
