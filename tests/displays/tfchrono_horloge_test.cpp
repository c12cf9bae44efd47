// Chronometer windows driven from their reminders, the settings form, and the wall clock.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/reglages.h"
#include "displays/ecrans_fenetres_fixture.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFcfgChronos.h"
#include "displays/ui/TFchrono.h"
#include "displays/ui/TFhorloge.h"
#include "platform/cp1252.h"
#include "support/saisie_clavier.h"

namespace talvo {
namespace {

// Drives the chronometer windows, their settings form and the wall clock without waiting for real
// time: the tests call the timer slots themselves and set the clock by hand. Settings go through
// the settings file, written either by the fixture or by the form, and are read back from there. A
// chronometer and its reminder are checked together, because a click on the reminder changes the
// state of the window and the window updates the reminder's texts, images and colour. Beeps are
// only counted.
struct Bips : Sonnerie {
  void Bip() override { ++n; }
  int n = 0;
};

struct Chronos : test::ClasseurEcrans {
  test::CinqEcrans ecrans;
  Bips bips;
  BandeChronos bande{ImagesListe{}, nullptr};
  Chronos() { std::filesystem::create_directories(racine.path() / "TALVOconfig"); }
  // Must run before ChargerConfiguration, which takes the settings from the file. The duration is
  // in minutes; a repetiteur of 0 shows the window while counting and 1 keeps it hidden.
  void Regler(int n, int minutes, int repetiteur) {
    FichierReglages f(racine.path());
    f.Ecrire(CleChrono("DUREE", n), minutes);
    f.Ecrire(CleChrono("RGrepetiteur", n), repetiteur);
    f.Ecrire(CleChrono("RGtaille", n), 0);
    f.Ecrire(CleChrono("TABLE", n), std::string("12"));
    f.Ecrire(CleChrono("ONGLET", n), std::string("Feuille 2"));
  }
};

TEST(TFchrono, DemarrePauseArreteDepuisSonRappel) {
  Chronos c;
  c.Regler(2, 2, 0);
  // Chronometers are numbered from 1 and the reminders are indexed from 0, so number 2 goes with
  // index 1.
  TcadreChronoRappel& r = *c.bande.rappels[1];
  auto* w = new TFchrono(c.d, 2, c.ecrans, c.bips, r);
  QSignalSpy ferme(w, &TFchrono::fermeture);
  w->ChargerConfiguration();
  EXPECT_FALSE(r.isHidden());
  EXPECT_EQ(r.PNtable->text(), "12");
  EXPECT_EQ(r.sb->text(), "Feuille 2");
  EXPECT_EQ(w->SBduree->text(), "2min");
  EXPECT_TRUE(r.BTNpause->isHidden());
  EXPECT_EQ(r.Image(r.BTNchrono), 23);
  r.BTNchrono->click();
  EXPECT_TRUE(w->Minuterie().isActive());
  EXPECT_EQ(r.Image(r.BTNchrono), 27);
  EXPECT_FALSE(r.BTNpause->isHidden());
  // Each call counts one second. After 115 of the 120 seconds, 5 remain: the reminder has turned
  // yellow and a single beep has sounded.
  for (int s = 0; s < 115; ++s) w->TimerTimer();
  EXPECT_EQ(r.LBtemps->text(), "01 : 55  (2 min)");
  EXPECT_EQ(w->LBmin->text(), "01");
  EXPECT_EQ(r.Couleur(), QColor(255, 255, 0));
  EXPECT_EQ(c.bips.n, 1);
  EXPECT_TRUE(w->isVisible());  // repeater "oui"
  // centred on monitor 1 (the second), quadrant above-right
  EXPECT_EQ(w->geometry().size(), QSize(210, 110));
  r.BTNpause->click();
  EXPECT_EQ(r.Image(r.BTNpause), 25);
  // While paused, a tick no longer adds to the elapsed time but beeps each time: 115 seconds stay
  // 115, and the count goes from 1 to 1 + 10 = 11.
  for (int s = 0; s < 10; ++s) w->TimerTimer();
  EXPECT_EQ(w->Etat().Ecoule(), 115);
  EXPECT_EQ(c.bips.n, 11);
  // a counting chronometer cannot close
  r.BTNfermer->click();
  EXPECT_EQ(ferme.count(), 0);
  EXPECT_FALSE(r.isHidden());
  // The same button moves through three states: it started the count, this click stops it with the
  // timer off, and the next one puts the time back to 00 and restores the first colour. Only then
  // is closing accepted.
  r.BTNchrono->click();
  EXPECT_EQ(r.Image(r.BTNchrono), 24);
  EXPECT_FALSE(w->Minuterie().isActive());
  r.BTNchrono->click();
  EXPECT_EQ(w->LBsec->text(), "00");
  EXPECT_EQ(r.Couleur(), QColor(204, 221, 238));
  r.BTNfermer->click();
  EXPECT_EQ(ferme.count(), 1);
  EXPECT_TRUE(r.isHidden());
}

TEST(TFchrono, RepetiteurNonJamaisMontre) {
  Chronos c;
  c.Regler(4, 0, 1);
  TcadreChronoRappel& r = *c.bande.rappels[3];
  TFchrono w(c.d, 4, c.ecrans, c.bips, r);
  w.ChargerConfiguration();
  r.BTNchrono->click();
  // With a duration of 0 the time still runs, here to 3 seconds, but no end is signalled, so there
  // is no beep.
  for (int s = 0; s < 3; ++s) w.TimerTimer();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(r.LBtemps->text(), "00 : 03  (0 min)");
  EXPECT_EQ(c.bips.n, 0);
  r.BTNchrono->click();
}

TEST(TFcfgChronos, LitEtEcritLesReglages) {
  Chronos c;
  // The first and last captions are equal on purpose, to show which item is selected when the form
  // is opened again.
  TFcfgChronos f(c.d, 3, {"Feuille 1", "Feuille 2", "Feuille 1"});
  f.Preparer();
  EXPECT_EQ(f.PNnumeroChrono->text(), QString::fromUtf8("Configuration du chronomètre n° 3"));
  EXPECT_EQ(f.RGrepetiteur->checkedId(), 0);
  EXPECT_EQ(f.RGtaille->checkedId(), 1);
  EXPECT_EQ(f.COMBOonglets->currentIndex(), -1);
  // Choice 2 fills in the motive and its duration and locks the motive box; choice 7 empties the
  // box and unlocks it for free text.
  f.ChoisirMotif(2);
  EXPECT_EQ(f.Emotif->text(), "temps d'adaptation");
  EXPECT_EQ(f.Eduree->text(), "2");
  EXPECT_FALSE(f.Emotif->isEnabled());
  f.ChoisirMotif(7);
  EXPECT_EQ(f.Emotif->text(), "");
  EXPECT_TRUE(f.Emotif->isEnabled());
  f.Emotif->setText(" arbitre ");
  // Typed in minutes but read back in seconds: 3 becomes 180.
  f.Eduree->setText("3");
  f.Etable->setText("5");
  f.COMBOonglets->setCurrentIndex(2);
  f.BTNfermerClick();
  EXPECT_EQ(f.Motif(), "arbitre");
  const ReglagesChrono r = LireReglagesChrono(FichierReglages(c.racine.path()), 3);
  EXPECT_EQ(r.motif, "arbitre");
  EXPECT_EQ(r.dureeSecondes, 180);
  EXPECT_EQ(r.table, 5);
  TFcfgChronos relu(c.d, 3, {"Feuille 1", "Feuille 2", "Feuille 1"});
  relu.Preparer();
  EXPECT_EQ(relu.COMBOonglets->currentIndex(), 2);  // the last item of that caption
  EXPECT_EQ(relu.RGmotif->checkedId(), 7);
}

// Échap (from the motive box) and the window's cross close it as "Fermer" does, settings written.
TEST(TFcfgChronos, EchapEtLaCroixFermentCommeLeBouton) {
  for (bool echap : {true, false}) {
    SCOPED_TRACE(echap ? "Echap" : "croix");
    // A new binder for each pass, so settings written by the first way of closing cannot satisfy
    // the checks of the second.
    Chronos c;
    TFcfgChronos f(c.d, 2, {"Feuille 1", "Feuille 2"});
    f.show();
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    f.ChoisirMotif(7);
    f.Emotif->setFocus();
    QTest::keyClicks(f.Emotif, echap ? "table" : "filet");
    QTest::keyClicks(f.Eduree, "4");
    if (echap)
      QTest::keyClick(f.Emotif, Qt::Key_Escape);
    else
      f.close();
    EXPECT_FALSE(f.isVisible());
    // QDialog by itself ends with Rejected on both Escape and the cross, so Accepted shows that
    // both take the path of the button.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const ReglagesChrono r = LireReglagesChrono(FichierReglages(c.racine.path()), 2);
    EXPECT_EQ(r.motif, echap ? "table" : "filet");
    EXPECT_EQ(r.dureeSecondes, 240);
  }
}

// An emoji in the motive is refused with a sentence; the motive written is the one the box shows.
TEST(TFcfgChronos, UnEmojiDansLeMotifEstRefuse) {
  Chronos c;
  TFcfgChronos f(c.d, 1, {"Feuille 1"});
  f.show();
  f.ChoisirMotif(7);
  test::Taper(f.Emotif, QString::fromUtf8("Égalité"));
  f.Emotif->insert(QString::fromUtf8(" ⏱"));
  QCoreApplication::processEvents();
  // The whole insertion is dropped, its leading space included, and the text typed before it is
  // kept.
  EXPECT_EQ(f.Emotif->text(), QString::fromUtf8("Égalité"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text.rfind(cp("Ce caractère ne peut pas être enregistré"), 0), 0u);
  QTest::keyClicks(f.Eduree, "1");
  QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  EXPECT_EQ(LireReglagesChrono(FichierReglages(c.racine.path()), 1).motif, cp("Égalité"));
}

TEST(TFhorloge, HeureEtPoliceAjustee) {
  Chronos c;
  c.horloge.now = 46000.0 + (14 * 60 + 7) / 1440.0;
  auto* h = new TFhorloge(c.d, *c.bande.HorlogeRappel);
  QSignalSpy ferme(h, &TFhorloge::fermeture);
  h->resize(495, 210);
  h->show();
  EXPECT_EQ(h->LBhorloge->text(), "14:07");
  EXPECT_EQ(c.bande.HorlogeRappel->LBheure->text(), "  14:07");
  const int petite = h->LBhorloge->font().pointSize();
  h->resize(1400, 600);
  QApplication::processEvents();
  EXPECT_GT(h->LBhorloge->font().pointSize(), petite);
  // One minute later by the test's clock; the timer slot is called directly to refresh the text.
  c.horloge.now += 1.0 / 1440.0;
  h->Timer1Timer();
  EXPECT_EQ(h->LBhorloge->text(), "14:08");
  h->BTNfermer->click();
  EXPECT_EQ(ferme.count(), 1);
}

}  // namespace
}  // namespace talvo
