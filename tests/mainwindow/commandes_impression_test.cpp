#include "mainwindow/ui/commandes_impression.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <filesystem>

#include "../../examples/classeur_exemple.h"
#include "core/classeur.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/lecture_pdf.h"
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
    c.demander = [this](const std::string&, const std::string& invite, const std::string&) {
      invites.push_back(talvo::Cp1252VersUtf8(invite));
      if (reponses.empty()) return std::optional<std::string>{};
      const std::string r = reponses.front();
      reponses.erase(reponses.begin());
      if (r.empty()) return std::optional<std::string>{};
      return std::optional<std::string>{r};
    };
    c.reglerImprimante = [this](QPrinter&) { ++reglages; };
    pdf = root.path() / "sortie.pdf";
    c.Imprimante().setOutputFormat(QPrinter::PdfFormat);
    c.Imprimante().setOutputFileName(QString::fromStdString(pdf.string()));
  }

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
  // the back allows 8 copies at most: asked again, then 0 prints nothing
  f.reponses = {"12", "0"};
  w.Executer("Versodelafeuille1Click");
  EXPECT_EQ(f.invites.size(), 2u);
  EXPECT_EQ(f.invites[0], "Nombre d'exemplaires ? (de 0 à 8)");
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

TEST(CommandesImpression, ImprimanteIndisponibleSignalee) {
  FenetreImpression f;
  f.Lancer(true);
  f.w->Impression().Imprimante().setOutputFileName(
      QString::fromStdString((f.root.path() / "absent" / "sortie.pdf").string()));
  f.reponses = {"1"};
  f.messages.shown.clear();
  f.w->Executer("Versodelafeuille1Click");
  EXPECT_EQ(f.w->Impression().DerniereImpression().pages, 0);
  EXPECT_TRUE(f.messages.Contient(talvo::cp("l'imprimante est indisponible")));
  EXPECT_TRUE(f.w->Timer1Actif());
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
