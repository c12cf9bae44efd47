#include "mainwindow/ui/commandes_impression.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPageLayout>
#include <filesystem>

#include "../../examples/classeur_exemple.h"
#include "brackets/ui/TFtableaux.h"
#include "core/classeur.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "support/lecture_pdf.h"
#include "support/pages_pdf.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;

namespace {

class UnEcran : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
};

struct FenetreImpression {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  UnEcran ecran;
  std::unique_ptr<TFprincipale> w;
  std::vector<std::string> reponses;  // answers to the copies queries, in turn ("" cancels)
  std::vector<std::string> invites;
  int reglages = 0;
  fs::path pdf;

  // The window started on the example binder (or on none).
  void Lancer(bool avecClasseur) {
    QString argument;
    if (avecClasseur) {
      talvo::RecordingMessageService m;
      TDATA e(root.path(), m);
      CreerTablesClasseur(e);
      CreerTablesConfiguration(e);
      talvo::exemple::ConstruireClasseurExemple(e, 6);
      fs::create_directories(root.path() / "TALVOclasseur");
      const fs::path p = root.path() / "TALVOclasseur" / "exemple.zvq";
      e.CheminClasseur = p.string();
      EXPECT_TRUE(EnregistrerClasseur(e, 3));
      argument = QString::fromStdString(p.string());
    }
    w = std::make_unique<TFprincipale>(d, "1.0", &ecran, argument);
    w->DefinirAttenteDemarrage(0);
    w->resize(1100, 750);
    w->show();
    QDeadlineTimer limite(20000);
    while (!limite.hasExpired() && !w->DemarrageTermine())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    CommandesImpression& c = w->Impression();
    messages.repondreTexte = [this](const talvo::QuestionTexte& q) {
      invites.push_back(talvo::Cp1252VersUtf8(q.invite));
      if (reponses.empty()) return std::optional<std::string>{};
      const std::string r = reponses.front();
      reponses.erase(reponses.begin());
      if (r.empty()) return std::optional<std::string>{};
      return std::optional<std::string>{r};
    };
    c.reglerImprimante = [this](QPrinter&) { ++reglages; };
    pdf = root.path() / "sortie.pdf";
    // a print to that file; the print dialog of each later job names it again
    c.Choix().versFichier = true;
    c.Choix().fichier = QString::fromStdString(pdf.string());
    c.choisirSortie = [this](QPrinter& p) {
      ++sorties;
      if (pdf.empty()) return false;
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(QString::fromStdString(pdf.string()));
      return true;
    };
  }
  int sorties = 0;  // print dialogs asking for the output file

  // Pages written by the last print (the file is removed afterwards).
  std::vector<talvo::test::PagePDF> Pages() {
    QFile f(QString::fromStdString(pdf.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray octets = f.readAll();
    f.close();
    f.remove();
    return talvo::test::LirePDF(octets);
  }
};

}  // namespace

TEST(CommandesImpression, SansClasseurRienNestImprime) {
  FenetreImpression f;
  f.Lancer(false);
  ASSERT_TRUE(f.w->DemarrageTermine());
  for (const char* c : {"Rectodelafeuille1Click", "Feuillevierge1Click", "AetXseparesClick"}) {
    f.messages.shown.clear();
    ASSERT_TRUE(f.w->Executer(c)) << c;
    EXPECT_TRUE(f.messages.Contient(talvo::cp("Aucune feuille chargée."))) << c;
  }
  EXPECT_TRUE(f.invites.empty());
  EXPECT_TRUE(f.Pages().empty());
}

// Each sheet print is reachable from the editions menu once a binder is open, and sends the
// expected pages to the printer.
TEST(CommandesImpression, ImpressionsDeLaFeuilleVersLImprimante) {
  FenetreImpression f;
  f.Lancer(true);
  TFprincipale& w = *f.w;
  ASSERT_EQ(w.Onglets()->Nombre(), 6);
  for (const char* nom :
       {"Rectodelafeuille1", "Versodelafeuille1", "Rectoversodelafeuille1", "Feuillesansscores1",
        "Feuillevierge1", "Feuilleviergeverso1", "FeuilleviergeRectoverso1", "AetXsurlammefeuille1",
        "AetXsepares", "AXvierge", "AetXvierges1", "AetXsparsauformatA51", "outeslesrencontres1",
        "Listedesarbitresnonjoueurs1"}) {
    ASSERT_NE(w.Action(nom), nullptr) << nom;
    EXPECT_TRUE(w.Action(nom)->isEnabled()) << nom;
  }

  struct Cas {
    const char* commande;
    int pages;
    bool paysage;
    int reglages;  // printer set-up dialogs shown
  };
  for (const Cas& c :
       {Cas{"Rectodelafeuille1Click", 1, true, 0}, Cas{"Versodelafeuille1Click", 1, true, 0},
        Cas{"Rectoversodelafeuille1Click", 2, true, 1}, Cas{"Feuillesansscores1Click", 1, true, 0},
        Cas{"Feuillevierge1Click", 1, true, 0}, Cas{"Feuilleviergeverso1Click", 1, true, 0},
        Cas{"FeuilleviergeRectoverso1Click", 2, true, 1}}) {
    f.reponses = {"1"};
    f.reglages = 0;
    ASSERT_TRUE(w.Executer(c.commande)) << c.commande;
    const auto pages = f.Pages();
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.commande;
    EXPECT_EQ(pages[0].largeur > pages[0].hauteur, c.paysage) << c.commande;
    EXPECT_EQ(f.reglages, c.reglages) << c.commande;
    EXPECT_EQ(w.Impression().DerniereImpression().pages, c.pages) << c.commande;
    EXPECT_TRUE(w.Timer1Actif()) << c.commande;
    EXPECT_FALSE(w.VersoAffiche()) << c.commande;
  }
}

TEST(CommandesImpression, ExemplairesHorsLimiteOuAnnulesNImprimentRien) {
  FenetreImpression f;
  f.Lancer(true);
  TFprincipale& w = *f.w;
  // the back allows 9 copies at most: asked again, then 0 prints nothing
  f.reponses = {"12", "0"};
  w.Executer("Versodelafeuille1Click");
  EXPECT_EQ(f.invites.size(), 2u);
  EXPECT_EQ(f.invites[0], "Nombre d'exemplaires ? (de 0 à 9)");
  EXPECT_TRUE(f.Pages().empty());
  EXPECT_EQ(w.Impression().DerniereImpression().pages, 0);

  // a blank print cancelled on another tab: that sheet is shown again with its data
  w.TongletsTabClick(1);
  const int feuille = f.d.FeuilleCourante.IDFEUILLE;
  const std::string equipe = f.d.FeuilleCourante.ONGLET;
  f.reponses = {""};
  w.Executer("Feuillevierge1Click");
  EXPECT_TRUE(f.Pages().empty());
  EXPECT_EQ(w.Onglets()->Actif(), 1);
  EXPECT_EQ(f.d.FeuilleCourante.IDFEUILLE, feuille);
  EXPECT_EQ(f.d.FeuilleCourante.ONGLET, equipe);
  EXPECT_TRUE(w.Timer1Actif());
}

// The print dialog offers its PDF file in the data root's TALVOpdf under the sheet's file name,
// not in the home folder; the file chosen there is written.
TEST(CommandesImpression, FichierPdfProposeDansTALVOpdfAuNomDeLaFeuille) {
  FenetreImpression f;
  f.Lancer(true);
  CommandesImpression& c = f.w->Impression();
  c.Choix().fichier.clear();  // no file yet: the print dialog asks for one
  fs::path propose;
  c.choisirSortie = [&](QPrinter& p) {
    propose = talvo::CheminSaisi(p.outputFileName());
    p.setOutputFileName(QString::fromStdString(f.pdf.string()));
    return true;
  };
  f.reponses = {"1"};
  f.w->Executer("Versodelafeuille1Click");
  EXPECT_EQ(f.Pages().size(), 1u);
  EXPECT_EQ(propose.parent_path(), f.root.path() / "TALVOpdf");
  EXPECT_TRUE(fs::is_directory(propose.parent_path()));
  EXPECT_TRUE(propose.filename().string().starts_with("classeur_")) << propose;
  EXPECT_EQ(propose.extension(), ".pdf");
}

TEST(CommandesImpression, ImprimanteIndisponibleSignalee) {
  FenetreImpression f;
  f.Lancer(true);
  f.w->Impression().Choix().fichier =
      QString::fromStdString((f.root.path() / "absent" / "sortie.pdf").string());
  f.reponses = {"1"};
  f.messages.shown.clear();
  f.w->Executer("Versodelafeuille1Click");
  EXPECT_EQ(f.w->Impression().DerniereImpression().pages, 0);
  EXPECT_TRUE(f.messages.Contient(talvo::cp("l'imprimante est indisponible")));
  EXPECT_TRUE(f.w->Timer1Actif());
}

// A job the printer refuses leaves the next one a clean printer: the PDF chosen in its print dialog
// is written whole. A file is written by one job only: the job after it asks again.
TEST(CommandesImpression, ApresUnEchecLImpressionSuivanteReussit) {
  FenetreImpression f;
  f.Lancer(true);
  CommandesImpression& c = f.w->Impression();
  c.Choix() = talvo::editions::ChoixImprimante{};
  c.Choix().imprimante = "absente";  // a printer that takes no job
  f.reponses = {"1"};
  f.w->Executer("Rectodelafeuille1Click");
  ASSERT_TRUE(f.messages.Contient(talvo::cp("l'imprimante est indisponible")));
  EXPECT_EQ(c.DerniereImpression().pages, 0);

  // the print dialog of the two-sided job chooses a PDF file
  c.reglerImprimante = [&](QPrinter& p) {
    ++f.reglages;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(f.pdf.string()));
  };
  struct Cas {
    const char* commande;
    int pages;
    int sorties;  // print dialogs asking for the file
  };
  for (const Cas& k : {Cas{"Rectoversodelafeuille1Click", 2, 0}, Cas{"Rectodelafeuille1Click", 1, 1},
                       Cas{"Versodelafeuille1Click", 1, 2}}) {
    f.messages.shown.clear();
    f.reponses = {"2"};
    f.w->Executer(k.commande);
    EXPECT_EQ(f.sorties, k.sorties) << k.commande;
    EXPECT_EQ(c.DerniereImpression().pages, k.pages) << k.commande;
    EXPECT_TRUE(talvo::test::PdfValide(QString::fromStdString(f.pdf.string()))) << k.commande;
    EXPECT_EQ(static_cast<int>(f.Pages().size()), k.pages) << k.commande;
    EXPECT_FALSE(f.messages.Contient(talvo::cp("l'imprimante est indisponible"))) << k.commande;
  }
  EXPECT_EQ(f.reglages, 1);

  // the dialog cancelled: nothing is written and nothing is said
  const fs::path fichier = f.pdf;
  f.pdf.clear();
  f.reponses = {"1"};
  f.messages.shown.clear();
  f.w->Executer("Versodelafeuille1Click");
  EXPECT_TRUE(c.DerniereImpression().annule);
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_TRUE(f.messages.shown.empty());
}

// The page set-up of "propriétés de l'imprimante" holds for every later print: paper and margins
// on the pages, printer, orientation and paper in the dialogs of the next jobs.
TEST(CommandesImpression, ProprietesDeLImprimanteGardeesPourLesImpressionsSuivantes) {
  FenetreImpression f;
  f.Lancer(true);
  CommandesImpression& c = f.w->Impression();
  f.reponses = {"1"};
  f.w->Executer("Versodelafeuille1Click");
  const auto avant = f.Pages();
  ASSERT_EQ(avant.size(), 1u);
  ASSERT_FALSE(avant[0].mots.empty());

  std::vector<QPageLayout> vues;  // what each page set-up dialog starts from
  c.reglerPage = [&](QPrinter& p) {
    vues.push_back(p.pageLayout());
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                QPageLayout::Millimeter));
    return true;
  };
  ASSERT_TRUE(f.w->Executer("propritsdelimprimante1Click"));
  std::vector<QPageLayout> dialogues;  // what the print dialogs of the next jobs show
  c.choisirSortie = [&](QPrinter& p) {
    dialogues.push_back(p.pageLayout());
    p.setOutputFileName(QString::fromStdString(f.pdf.string()));
    return true;
  };
  for (int i = 0; i < 2; ++i) {
    f.reponses = {"1"};
    f.w->Executer("Versodelafeuille1Click");
    const auto pages = f.Pages();
    ASSERT_EQ(pages.size(), 1u) << i;
    EXPECT_NEAR(pages[0].largeur, 420, 1) << i;  // A3, the sheet's own landscape
    EXPECT_NEAR(pages[0].hauteur, 297, 1) << i;
    ASSERT_EQ(pages[0].mots.size(), avant[0].mots.size()) << i;
    // the drawing starts at the top-left margin
    EXPECT_NEAR(pages[0].mots[0].x1 - avant[0].mots[0].x1, 20, 0.5) << i;
    EXPECT_NEAR(pages[0].mots[0].y1 - avant[0].mots[0].y1, 15, 0.5) << i;
  }
  ASSERT_EQ(dialogues.size(), 2u);
  for (const QPageLayout& l : dialogues) {
    EXPECT_EQ(l.pageSize().id(), QPageSize::A3);
    EXPECT_EQ(l.orientation(), QPageLayout::Portrait);
  }
  // the page set-up opened again starts from the choice
  c.reglerPage = [&](QPrinter& p) {
    vues.push_back(p.pageLayout());
    return false;
  };
  f.w->Executer("propritsdelimprimante1Click");
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[1].pageSize().id(), QPageSize::A3);
  EXPECT_NEAR(vues[1].margins(QPageLayout::Millimeter).left(), 20, 0.01);
  ASSERT_TRUE(c.Choix().miseEnPage);
  EXPECT_EQ(c.Choix().miseEnPage->pageSize().id(), QPageSize::A3);
}

// One printer choice for the run: the print window and the tournament window print with it.
TEST(CommandesImpression, ChoixDeLImprimanteDuProgrammePartage) {
  FenetreImpression f;
  f.Lancer(false);
  talvo::editions::ChoixImprimante& run = f.w->Services().ChoixImpression();
  EXPECT_EQ(&f.w->Impression().Choix(), &run);
  EXPECT_EQ(&f.w->Impression().Editions().Choix(), &run);
  EXPECT_EQ(&f.w->findChild<CommandesTableaux*>()->Fenetre().ChoixImpression(), &run);
}

TEST(CommandesImpression, FichesDeCompositionEtListesDansLaFenetreDesEditions) {
  FenetreImpression f;
  f.Lancer(true);
  TFprincipale& w = *f.w;
  std::vector<std::pair<int, int>> montres;  // tag, mode
  w.Impression().montrerEditions = [&](TFeditions& ed) { montres.emplace_back(ed.Tag, ed.modeCompo); };
  const int code = f.d.FeuilleCourante.GENREFEUILLE;
  w.Executer("AetXsurlammefeuille1Click");
  f.messages.Repondre(talvo::MsgButton::No);  // teams not swapped yet: abandoned
  w.Executer("AetXseparesClick");
  w.Executer("AetXsparsauformatA51Click");
  w.Executer("outeslesrencontres1Click");
  w.Executer("Listedesarbitresnonjoueurs1Click");
  const std::vector<std::pair<int, int>> attendus{{code, 0}, {code, 10}, {40, 8}, {30, 8}};
  EXPECT_EQ(montres, attendus);
  EXPECT_EQ(w.Impression().Editions().echelleImprimante, w.ReglagesCourants().EchelleImprimante);
  EXPECT_EQ(w.Impression().Editions().onglets.nombre(), 6);
}
