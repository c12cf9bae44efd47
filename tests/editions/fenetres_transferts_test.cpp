// "Echange entre 2 ordinateurs" through its two windows, offscreen, between two data roots: what
// the export window writes on the medium, the import window takes in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "editions/octets_test.h"
#include "editions/transferts.h"
#include "editions/ui/TFtransfertCleVersDisque.h"
#include "editions/ui/TFtransfertDisqueVersCle.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace fs = std::filesystem;
namespace ed = talvo::editions;
using talvo::cp;
using talvo::MsgButton;

namespace {

// The export's choice of that file.
QButtonGroup* Choix(TFtransfertDisqueVersCle& f, const char* fichier) {
  const auto& v = ed::FichiersConfigTransfert();
  for (size_t i = 0; i < v.size(); ++i)
    if (std::string(v[i].fichier) == fichier) return f.choixConfig.at(i);
  return nullptr;
}

// Exports the button size and the Tour/Journée choice of `d` into a new folder of the medium.
fs::path Exporter(talvo::test::Classeur& c, const fs::path& support) {
  TFtransfertDisqueVersCle f(c.d, 2);
  f.choisirDossier = [&] { return std::optional<fs::path>(support); };
  f.BTNselectionDestination->click();
  for (const char* fichier : {"tailleBoutonsMenu.kcfg", "jourTour.kcfg"}) {
    QButtonGroup* g = Choix(f, fichier);
    if (g == nullptr) {
      ADD_FAILURE() << fichier;
      return {};
    }
    g->button(1)->click();
    EXPECT_EQ(g->checkedId(), 1) << fichier;
  }
  f.BTNtransfert->click();
  return talvo::CheminSaisi(f.EemplacementCle->text());
}

}  // namespace

// The button size and the Tour/Journée choice are kept in TALVO.kcfg: the export carries them as
// their own files, and the import writes them into the other installation's TALVO.kcfg, a different
// value already there replaced only on "Ecraser".
TEST(EchangeEntreOrdinateurs, TailleDesBoutonsEtTourJourneeFontLeVoyage) {
  struct Cas {
    const char* nom;
    int tailleDejaLa;   // -1: the other installation never chose one
    MsgButton reponse;  // to the question on the size already there
    int tailleAttendue;
  };
  const Cas cas[] = {{"vierge", -1, MsgButton::None, 0},
                     {"ecraser", 1, MsgButton::Yes, 0},
                     {"abandon", 1, MsgButton::Abort, 1}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    talvo::test::Classeur source;
    fs::create_directories(talvo::DossierConfig(source.d));
    ASSERT_TRUE(talvo::FichierReglages(source.d.Racine).Ecrire(talvo::kTailleBoutons, 0));
    ASSERT_TRUE(talvo::FichierReglages(source.d.Racine).Ecrire(talvo::kJourTour, 1));
    talvo::test::DossierTemporaire support("talvo-support");
    const fs::path dossier = Exporter(source, support.path());
    ASSERT_EQ(dossier, support.path() / "transfertTalvo0");
    ASSERT_FALSE(source.messages.shown.empty());
    EXPECT_EQ(source.messages.shown.back().text,
              cp("Les fichiers ont été tranférés sur le dossier de destination "));

    talvo::test::Classeur autre;
    if (k.tailleDejaLa >= 0) {
      fs::create_directories(talvo::DossierConfig(autre.d));
      ASSERT_TRUE(talvo::FichierReglages(autre.d.Racine).Ecrire(talvo::kTailleBoutons, k.tailleDejaLa));
    }
    TFtransfertCleVersDisque g(autre.d, 2);
    g.choisirDossier = [&](const fs::path&) { return std::optional<fs::path>(dossier); };
    g.BTNdossier->click();
    QStringList liste;
    for (int i = 0; i < g.CLBfichiers->count(); ++i) {
      liste << g.CLBfichiers->item(i)->text();
      g.CLBfichiers->item(i)->setCheckState(Qt::Checked);
    }
    liste.sort();
    EXPECT_EQ(liste, (QStringList{"jourTour.kcfg", "tailleBoutonsMenu.kcfg"}));
    if (k.tailleDejaLa >= 0) autre.messages.Repondre(k.reponse);
    g.BTNgo->click();
    const talvo::FichierReglages relu(autre.d.Racine);
    EXPECT_EQ(relu.LireEntier(talvo::kTailleBoutons), k.tailleAttendue);
    EXPECT_EQ(relu.LireEntier(talvo::kJourTour), 1);
    int questions = 0;
    for (const auto& m : autre.messages.shown)
      if (m.caption == cp("Les fichiers de configuration")) {
        ++questions;
        EXPECT_EQ(m.text, cp("Fichier configuration taille des boutons"));
        EXPECT_EQ(m.style.buttonCaptions, (std::vector<std::string>{"Ecraser", "Abandon"}));
      }
    EXPECT_EQ(questions, k.tailleDejaLa >= 0 ? 1 : 0);
    EXPECT_EQ(autre.messages.shown.back().text, cp("Transfert terminé."));
  }
}

// A setting never chosen has nothing to carry: "oui" warns and goes back to "non"; a setting's file
// on the medium that does not hold it is named among what could not be taken in, and nothing changes.
TEST(EchangeEntreOrdinateurs, UnReglageAbsentOuIlliblePasseSousSilence) {
  talvo::test::Classeur source;
  talvo::test::DossierTemporaire support("talvo-support");
  TFtransfertDisqueVersCle f(source.d, 2);
  f.choisirDossier = [&] { return std::optional<fs::path>(support.path()); };
  f.BTNselectionDestination->click();
  QButtonGroup* g = Choix(f, "jourTour.kcfg");
  ASSERT_NE(g, nullptr);
  g->button(1)->click();
  EXPECT_EQ(g->checkedId(), 0);
  ASSERT_FALSE(source.messages.shown.empty());
  EXPECT_EQ(source.messages.shown.back().text, cp("Le choix Tour / Journée n'a pas été configuré.\rAbandon"));

  const fs::path dossier = support.path() / "transfertTalvo0";
  talvo::test::EcrireOctets(dossier / "tailleBoutonsMenu.kcfg", "[TAILLE_BTN]\r\ntaille=7\r\n");
  talvo::test::Classeur autre;
  TFtransfertCleVersDisque i(autre.d, 2);
  i.choisirDossier = [&](const fs::path&) { return std::optional<fs::path>(dossier); };
  i.BTNdossier->click();
  ASSERT_EQ(i.CLBfichiers->count(), 1);
  i.CLBfichiers->item(0)->setCheckState(Qt::Checked);
  i.BTNgo->click();
  ASSERT_FALSE(autre.messages.shown.empty());
  const std::string& fin = autre.messages.shown.back().text;
  EXPECT_NE(fin.find(cp("tailleBoutonsMenu.kcfg : le réglage ne peut pas être lu")), std::string::npos)
      << fin;
  EXPECT_FALSE(talvo::FichierReglages(autre.d.Racine).Ini().ValueExists("TAILLE_BTN", "taille"));
}

// Before a destination is chosen the settings box is silver and disabled: its labels are still
// drawn dark enough to read.
TEST(EchangeEntreOrdinateurs, ReglagesLisiblesAvantLaDestination) {
  talvo::test::Classeur c;
  TFtransfertDisqueVersCle f(c.d, 2);
  f.show();
  ASSERT_FALSE(f.boiteConfig->isEnabled());
  const QList<QLabel*> libelles = f.boiteConfig->findChildren<QLabel*>();
  ASSERT_FALSE(libelles.isEmpty());
  const QImage image = libelles.front()->grab().toImage();
  int plusSombre = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) plusSombre = std::min(plusSombre, qGray(image.pixel(x, y)));
  EXPECT_LT(plusSombre, 100) << "darkest grey of the label";
}
