// Commands on a series of sheets: the sheet picker, each chosen sheet made current with its tab
// selected, the print run for it, the tab active before selected again; the game sheets of two
// ticked sheets printed as a user would.
#include "mainwindow/ui/commandes_series.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "../../examples/classeur_exemple.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "displays/ui/TFdepartageParties.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFexportExcelStats.h"
#include "editions/ui/TFexportResultats.h"
#include "editions/ui/TFselectionFeuilles.h"
#include "mainwindow/fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_departage.h"
#include "mainwindow/ui/commandes_impression.h"
#include "support/bureau_x.h"
#include "support/lecture_pdf.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;

namespace {

struct Series : ::testing::Test {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  talvo::test::UnEcran ecran;
  std::unique_ptr<TFprincipale> w;
  CommandesSeries* series = nullptr;
  std::vector<int> lignes;  // picker lines ticked

  void SetUp() override {
    talvo::RecordingMessageService m;
    TDATA e(root.path(), m);
    CreerTablesClasseur(e);
    CreerTablesConfiguration(e);
    talvo::exemple::ConstruireClasseurExemple(e, 4);
    fs::create_directories(root.path() / "TALVOclasseur");
    const fs::path p = root.path() / "TALVOclasseur" / "exemple.zvq";
    e.CheminClasseur = p;
    ASSERT_TRUE(EnregistrerClasseur(e, 3));
    talvo::test::DemarrerFenetre(d, ecran, p, w);
    series = w->findChild<CommandesSeries*>();
    ASSERT_NE(series, nullptr);
    series->montrerSelection = [this](TFselectionFeuilles& f) {
      f.Timer1Timer();
      for (int l : lignes) f.Cocher(l);
      f.BTNfermerClick();
    };
    messages.shown.clear();
  }
  // "Récapitulatif des résultats" over sheets 1 and 2, the tie-break window shown by montrer
  // without its pauses.
  void RecapitulatifDesResultats(const std::function<void(TFdepartageParties&)>& montrer) {
    auto* departage = w->findChild<CommandesDepartage*>();
    ASSERT_NE(departage, nullptr);
    departage->montrerSelection = series->montrerSelection;
    lignes = {1, 2};
    departage->montrerDepartage = [&montrer](TFdepartageParties& f) {
      f.attendre = [](const std::string&) {};
      montrer(f);
    };
    w->Executer("RecapitulatifResultatsFeuillesClick");
  }
};

}  // namespace

TEST_F(Series, EachKindRunsOnEveryTickedSheetThenTheTabComesBack) {
  CommandesImpression& impression = w->Impression();
  impression.Choix().versFichier = true;
  impression.Choix().fichier.clear();
  impression.choisirSortie = [](QPrinter&) { return false; };  // any print asks a file, and is cancelled
  impression.reglerImprimante = [](QPrinter&) {};
  std::vector<std::pair<int, int>> montres;  // tag, sheet
  impression.montrerEditions = [&](TFeditions& e) {
    montres.push_back({e.Tag, d.FeuilleCourante.IDFEUILLE});
  };
  std::vector<int> ongletsVus;
  lignes = {2, 4};  // sheets 2 and 4
  w->TongletsTabClick(0);
  const char* commandes[] = {"SelectionRectoFeuilleClick",          "SelectionVersoFeuillesClick",
                             "SelectionRectoversofeuillesClick",    "SelectionFeuillessansscoresClick",
                             "SelectionFeuillesviergesrectoClick",  "SelectionFeuillesviergesversoClick",
                             "SelectionFeuillesviergesClick",       "FichesPartiesSelectionFeuilles1Click",
                             "FichesPartiesSelectionFeuilles2Click"};
  messages.repondreTexte = [&](const talvo::QuestionTexte&) {
    ongletsVus.push_back(d.FeuilleCourante.IDFEUILLE);
    return std::optional<std::string>{"1"};
  };
  for (const char* c : commandes) {
    ongletsVus.clear();
    montres.clear();
    ASSERT_TRUE(w->Executer(c)) << c;
    EXPECT_EQ(w->Bande().Actif(), 0) << c;
    if (std::string(c).starts_with("FichesParties")) {
      const int tag = std::string(c).ends_with("1Click") ? 9 : 10;
      EXPECT_EQ(montres, (std::vector<std::pair<int, int>>{{tag, 2}, {tag, 4}})) << c;
    } else {
      // each sheet print asks its copies once the sheet is current
      ASSERT_FALSE(ongletsVus.empty()) << c;
      EXPECT_EQ(ongletsVus.front(), 2) << c;
      EXPECT_EQ(ongletsVus.back(), 4) << c;
    }
  }
  // only the binder line ticked (its sheets not)
  lignes = {0};
  messages.shown.clear();
  w->Executer("FichesPartiesSelectionFeuilles1Click");
  EXPECT_TRUE(messages.Contient(talvo::cp("Aucune feuille sélectionnée")));
}

TEST_F(Series, GameSheetsOfTwoTickedSheetsArePrinted) {
  CommandesImpression& impression = w->Impression();
  impression.Choix().versFichier = true;
  impression.Choix().fichier.clear();
  QTemporaryDir dossier;
  std::vector<QString> fichiers;
  impression.Editions().dialogueImpression = [&](QPrinter& p) {
    fichiers.push_back(dossier.filePath(QString("fiches%1.pdf").arg(fichiers.size() + 1)));
    p.setOutputFileName(fichiers.back());
    return true;
  };
  lignes = {1, 2};  // sheets 1 (code 4014) and 2 (code 3010)
  ASSERT_TRUE(w->Executer("FichesPartiesSelectionFeuilles1Click"));
  ASSERT_EQ(fichiers.size(), 2u);
  const int codes[] = {4014, 3010};
  for (size_t i = 0; i < 2; ++i) {
    QFile f(fichiers[i]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto pages = talvo::test::LirePDF(f.readAll());
    ASSERT_FALSE(pages.empty());
    int fiches = 0;
    for (const auto& p : pages) fiches += p.Compte("Signature");
    EXPECT_EQ(fiches, NombreParties(codes[i])) << i;
    EXPECT_TRUE(pages[0].Contient("PARTIE n°: 1")) << i;
  }
  EXPECT_EQ(w->Bande().Actif(), 0);
}

TEST_F(Series, ExportOpenersGiveBackTheTabAndTheOpenBinder) {
  std::vector<std::pair<int, int>> vus;  // tag, lines listed
  series->montrerExportResultats = [&](TFexportResultats& f) { vus.push_back({f.Tag, f.CLB1->count()}); };
  w->TongletsTabClick(2);
  ASSERT_TRUE(w->Executer("SelectionExporterCSVClick"));
  ASSERT_TRUE(w->Executer("ExporterCSV"));
  EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{2, 4}, {1, 1}}));
  EXPECT_EQ(w->Bande().Actif(), 2);
  // the statistics read other binders into the tables: the open one comes back whole
  const fs::path ouvert = d.CheminClasseur;
  {
    talvo::RecordingMessageService m;
    TDATA e(root.path(), m);
    CreerTablesClasseur(e);
    talvo::exemple::ConstruireClasseurExemple(e, 1);
    e.CheminClasseur = root.path() / "TALVOclasseur" / "autre.zvq";
    ASSERT_TRUE(EnregistrerClasseur(e, 3));
  }
  int montres = 0;
  series->montrerExportStats = [&](TFexportExcelStats&) {
    ++montres;
    d.CheminClasseur = root.path() / "TALVOclasseur" / "autre.zvq";
    ASSERT_TRUE(ChargerClasseur(d));
  };
  messages.Repondre(talvo::MsgButton::No);
  w->Executer("ExportauformatExcelpourstatistiques1Click");
  EXPECT_EQ(montres, 0);
  messages.Repondre(talvo::MsgButton::Yes);
  w->Executer("ExportauformatExcelpourstatistiques1Click");
  EXPECT_EQ(montres, 1);
  EXPECT_EQ(d.CheminClasseur, ouvert);
  EXPECT_EQ(NombreFeuilles(d), 4);
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, IdFeuilleOnglet(d, 3));
}

TEST_F(Series, ResultsRecapRanksTheTickedSheetsThenTheCurrentSheetComesBack) {
  auto* departage = w->findChild<CommandesDepartage*>();
  ASSERT_NE(departage, nullptr);
  departage->montrerSelection = series->montrerSelection;
  ChargerFeuille(d, 2);
  int pauses = 0;
  std::vector<std::string> classement;
  departage->montrerDepartage = [&](TFdepartageParties& f) {
    f.attendre = [&](const std::string&) { ++pauses; };
    f.imprimer = [&](const std::vector<talvo::FeuilleDepartage>& lues,
                     const std::vector<talvo::LigneDepartage>& l) {
      for (const auto& e : l) classement.push_back(e.equipe);
      EXPECT_EQ(lues.size(), 2u);
    };
    f.CalculerDepartage();
  };
  // nothing ticked: said, no window
  lignes = {};
  w->Executer("RecapitulatifResultatsFeuillesClick");
  EXPECT_EQ(messages.shown.back().text, talvo::cp("Aucune feuille sélectionnée"));
  EXPECT_EQ(pauses, 0);
  lignes = {1, 2};
  w->Executer("RecapitulatifResultatsFeuillesClick");
  EXPECT_GE(pauses, 1);
  EXPECT_FALSE(classement.empty());
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, 2);
}

// The preview that the tie-break window opens is its own while it is shown (the window manager
// keeps it in front of it), then the main window's again for the next prints.
TEST_F(Series, LApercuDuDepartageAppartientASaFenetrePendantQuIlEstMontre) {
  QWindow* devant = nullptr;
  int montres = 0;
  int clairs = 0;  // light pixels of "Fermer" on the navy bar: its caption stays white there too
  w->Impression().montrerEditions = [&](TFeditions& e) {
    ++montres;
    e.show();
    devant = e.windowHandle()->transientParent();
    const QImage fermer = e.findChild<QWidget*>("myToolBar")->grab(e.BTNfermer->geometry()).toImage();
    for (int y = 0; y < fermer.height(); ++y)
      for (int x = 0; x < fermer.width(); ++x) clairs += qGray(fermer.pixel(x, y)) > 200 ? 1 : 0;
    e.BTNfermer->click();
  };
  QWindow* fiche = nullptr;
  RecapitulatifDesResultats([&](TFdepartageParties& f) {
    f.show();
    fiche = f.windowHandle();
    f.CalculerDepartage();
  });
  EXPECT_EQ(montres, 1);
  ASSERT_NE(fiche, nullptr);
  EXPECT_EQ(devant, fiche);
  EXPECT_GT(clairs, 20);
  TFeditions& e = w->Impression().Editions();
  EXPECT_EQ(e.parentWidget(), w.get());
  e.show();
  EXPECT_EQ(e.windowHandle()->transientParent(), w->windowHandle());
  e.BTNfermer->click();
}

// "Récapitulatif des résultats" on a desktop with a window manager: the print preview that the
// tie-break window opens at its end comes above it, though that window stays above the others.
TEST_F(Series, SurUnBureauLApercuDuDepartageEstDevantSaFenetre) {
  if (!talvo::test::SurBureauX())
    return talvo::test::RelancerSurBureauX("Series.SurUnBureauLApercuDuDepartageEstDevantSaFenetre");
  TFdepartageParties* fiche = nullptr;
  bool ficheMontree = false, devant = false;
  w->Impression().montrerEditions = [&](TFeditions& e) {
    QTimer::singleShot(0, &e, [&] {
      ficheMontree = fiche != nullptr && fiche->isVisible();
      // read once the window manager has mapped and stacked both and the program has answered
      const auto bureau = ficheMontree ? talvo::test::BureauPose({e.winId(), fiche->winId()},
                                                                 [](int ms) { QTest::qWait(ms); })
                                       : std::nullopt;
      devant = bureau && bureau->AuDessus(e.winId(), fiche->winId());
      e.BTNfermer->click();
    });
    e.exec();
  };
  RecapitulatifDesResultats([&](TFdepartageParties& f) {
    fiche = &f;
    f.exec();
  });
  EXPECT_TRUE(ficheMontree);
  EXPECT_TRUE(devant);
}
