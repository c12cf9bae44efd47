// The public results windows on five monitors: placing, detailed and simplified displays drawn,
// refresh of one match, slideshow, closing.
#include <gtest/gtest.h>

#include <QLabel>

#include "core/accesseurs.h"
#include "displays/ecrans_fenetres_fixture.h"
#include "displays/ui/TcadreAffichageSimplifie.h"
#include "displays/ui/TcadreEcranRencontre.h"
#include "platform/cp1252.h"

namespace talvo {
namespace {

using test::FenetresEcrans;
using test::FeuilleBuilder;
using test::Pixel;

// Base configuration of the detailed tests: type 0, two columns and winners not in bold, so that a
// test changes only the fields it is about.
ConfigEcran Detaille() {
  ConfigEcran c;
  c.typeAffichage = 0;
  c.nbColonnes = 2;
  c.vainqueurEnGras = 0;
  return c;
}

// Loads the same two sheets on five screens, then compares each window with the monitor of the
// same index in the fixture's list.
TEST(TFrecapitulation, ChaqueFenetreSurSonMoniteur) {
  FenetresEcrans f;
  f.Feuilles(2);
  for (int n = 0; n < 5; ++n) f.Configurer(n, Detaille(), {{1, 0}, {2, 1}});
  for (int n = 0; n < 5; ++n) f.Charger(n);
  // Screen 1 is left out of the size checks because its window is maximized; its window state is
  // tested after the loop instead.
  for (int n : {0, 2, 3, 4}) {
    const Ecran& e = f.ecrans.v[static_cast<size_t>(n)];
    // the client area has its monitor's size, inside the monitor (the platform adds its frame)
    EXPECT_EQ(f.F(n).size(), QSize(e.largeur, e.hauteur)) << n;
    EXPECT_TRUE(QRect(e.gauche, e.haut, e.largeur, e.hauteur).contains(f.F(n).geometry().center())) << n;
    EXPECT_EQ(f.F(n).NombreCadresDetailles(), 2) << n;
  }
  EXPECT_TRUE(f.F(1).windowState() & Qt::WindowMaximized);
  // The title of screen 0 starts with a space, which the title of screen 3 does not have.
  EXPECT_EQ(f.F(0).windowTitle(), QString::fromUtf8(" Récapitulation 0"));
  EXPECT_EQ(f.F(3).windowTitle(), QString::fromUtf8("Récapitulation 3"));
  EXPECT_EQ(f.F(2).palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(f.F(0).palette().color(QPalette::Window), QColor(204, 221, 238));
  // the first display keeps its colour in the dark mode
  f.F(0).AppliquerFond(QColor(0x39, 0x39, 0x39));
  // The same dark background is given to screens 0 and 3, so the differing results come from the
  // window and not from the colour.
  f.F(3).AppliquerFond(QColor(0x39, 0x39, 0x39));
  EXPECT_EQ(f.F(0).palette().color(QPalette::Window), QColor(204, 221, 238));
  EXPECT_EQ(f.F(3).PNG->palette().color(QPalette::Window), QColor(0x39, 0x39, 0x39));
}

// Three windows are loaded with nothing configured and two messages are expected, so one of them
// has to stay silent. The two texts differ, which is why their order is checked too.
TEST(TFrecapitulation, SansConfigurationLeMessageDeSonMoniteur) {
  FenetresEcrans f;
  for (int n = 0; n < 3; ++n) f.Charger(n);
  ASSERT_EQ(f.messages.shown.size(), 2u);
  EXPECT_EQ(f.messages.shown[0].text, "pas de configuration");
  EXPECT_EQ(f.messages.shown[1].text, "pas de config");
}

// Draws a real panel and reads its pixels. Match 1 is won by the first side, match 3 by the second
// and match 2 is not played, so each background the cells can take here appears in a known row.
TEST(TFrecapitulation, CadreDetailleDessine) {
  FenetresEcrans f;
  f.Feuilles(2);
  // The sheet has to be loaded before its tab colour is changed, then saved, since the window is
  // only loaded afterwards.
  ChargerFeuille(f.d, 1);
  f.d.FeuilleCourante.COULEURonglet = 0x00C000;  // green tab
  EnregistrerFeuille(f.d, 1);
  FeuilleBuilder(f.d).Sur(1).Score(1, {"5", "7", "9"}, 1, 0).Score(3, {"-5", "-7", "-9"}, 0, 1);
  f.Configurer(0, Detaille(), {{1, 0}, {2, 1}});
  f.Charger(0);
  TcadreEcranRencontre* c = f.F(0).CadreDetaille(1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->geometry().top(), 1);
  // With two columns, the second panel starts at half the width of the window.
  EXPECT_EQ(f.F(0).CadreDetaille(2)->geometry().left(), f.F(0).width() / 2);
  const QImage image = c->grab().toImage();
  auto coin = [&](int l, int col) { return image.pixelColor(c->Cellule(l, col).topLeft() + QPoint(1, 1)); };
  EXPECT_EQ(coin(0, 7), QColor(0, 192, 0));      // header on the tab colour
  EXPECT_EQ(coin(1, 7), QColor(255, 255, 128));  // a perf of A
  EXPECT_EQ(coin(1, 8), QColor(204, 221, 238));  // winner's points
  EXPECT_EQ(coin(1, 9), QColor(Qt::white));      // loser's points
  EXPECT_EQ(coin(3, 9), QColor(204, 221, 238));
  EXPECT_EQ(coin(2, 8), f.F(0).PNG->palette().color(QPalette::Window));  // not played
  // the team scores are written in red
  bool rouge = false;
  const QRect score = c->Cellule(0, 8);
  for (int x = score.left(); x <= score.right(); ++x)
    for (int y = score.top(); y <= score.bottom(); ++y) {
      // One clearly red pixel is enough, because smoothed text also holds paler shades.
      // QRect::right() and bottom() are the last pixels inside the cell, hence the <= in both
      // loops.
      const QColor p = image.pixelColor(x, y);
      rouge = rouge || (p.red() > 200 && p.green() < 80 && p.blue() < 80);
    }
  EXPECT_TRUE(rouge);
}

TEST(TFrecapitulation, CadresSimplifiesDessines) {
  FenetresEcrans f;
  f.Feuilles(3);
  ConfigEcran cfg;
  cfg.typeAffichage = 1;
  cfg.ASnbRencontresLargeur = 2;
  cfg.ASnbRencontresHauteur = 2;
  cfg.AScouleur = 1;
  // The second number of each pair is the choice made for the sheet. Sheet 2 has 2 and gets no
  // panel: two panels are counted below, and the second one shows sheet 3.
  f.Configurer(2, cfg, {{1, 0}, {2, 2}, {3, 1}});
  f.Charger(2);
  ASSERT_EQ(f.F(2).NombreCadresSimplifies(), 2);
  TcadreAffichageSimplifie* b = f.F(2).CadreSimplifie(2);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Cadre().IDfeuille, 3);
  EXPECT_EQ(b->geometry().left(), b->width());  // second column of the first row
  EXPECT_EQ(b->LBgaucheHaut->text(), "CLUB RECEVANT");
  EXPECT_EQ(b->LBdroitBas->text(), "0");
  // score panels on the match colour (0x112233 x 3), top panels on the window's
  const QColor attendue = CouleurQt(0x112233 * 3);
  // 0x112233 x 3 is 0x336699, with no carry between the bytes. The bottom left corner falls on a
  // score panel and the top right one on a top panel.
  EXPECT_EQ(Pixel(*b, QPoint(3, b->height() - 3)), attendue);
  EXPECT_EQ(Pixel(*b, QPoint(b->width() - 3, 3)), QColor(Qt::white));
}

// Both sheets get a score after the window is loaded, but only the panel of sheet 1 is refreshed.
// The panel of sheet 2 must keep its empty cell, which shows that a refresh touches one panel.
TEST(TFrecapitulation, UneSaisieRafraichitSonCadreEtUnEffacementVideSaLigne) {
  FenetresEcrans f;
  f.Feuilles(2);
  const int id = f.Configurer(0, Detaille(), {{1, 0}, {2, 1}});
  f.Charger(0);
  FeuilleBuilder(f.d).Sur(1).Score(2, {"3", "4", "5"}, 1, 0);
  FeuilleBuilder(f.d).Sur(2).Score(2, {"6", "6", "6"}, 1, 0);
  ChargerFeuille(f.d, 1);
  const auto cadre = CadreDeLaFeuille(f.d, id, 0, 1);
  ASSERT_TRUE(cadre);
  f.F(0).RafraichirCadreRencontre(cadre->idCadreEcranSecondaire);
  EXPECT_EQ(TexteCellule(f.F(0).CadreDetaille(1)->Valeurs(), 2, 0), "3");
  EXPECT_EQ(TexteCellule(f.F(0).CadreDetaille(2)->Valeurs(), 2, 0), "");  // not read again
  // An empty typeScore written over match 2 of sheet 1 erases it. The next refresh must clear the
  // old texts, the first set as well as the points in column 8.
  EcrireScore(f.d, typeScore{}, ClePartie(1, 2));
  f.F(0).RafraichirCadreRencontre(cadre->idCadreEcranSecondaire);
  EXPECT_EQ(TexteCellule(f.F(0).CadreDetaille(1)->Valeurs(), 2, 0), "");
  EXPECT_EQ(TexteCellule(f.F(0).CadreDetaille(1)->Valeurs(), 2, 8), "");
}

// Two configurations exist for the same screen under two workbook paths. Closing the window must
// delete the one it had loaded, found by its id, and leave the other workbook's in place.
TEST(TFrecapitulation, LaFermetureNeSupprimeQueCeQuElleMontrait) {
  FenetresEcrans f;
  f.Feuilles(1);
  const int montre = f.Configurer(2, Detaille(), {{1, 0}});
  f.Charger(2);
  const std::filesystem::path avant = f.d.CheminClasseur;
  f.d.CheminClasseur = f.racine.path() / "autre.zvq";
  const int autre = f.Configurer(2, Detaille(), {{1, 0}});
  // The first path is put back before closing, so the second configuration belongs to a workbook
  // that is no longer the current one.
  f.d.CheminClasseur = avant;
  f.F(2).close();
  EXPECT_FALSE(ConfigurationParId(f.d, montre));
  EXPECT_TRUE(ConfigurationParId(f.d, autre));
}

// A picture file of the slide folder.
void Image(const std::filesystem::path& racine, const char* nom, const char* format, int l, int h) {
  std::filesystem::create_directories(racine / "TALVOdiapos");
  QImage i(l, h, QImage::Format_RGB32);
  i.fill(Qt::red);
  // The format is given apart from the name, so a .tif name can hold PNG data. ASSERT_TRUE needs a
  // function returning void, and a failure leaves this helper without stopping the calling test.
  ASSERT_TRUE(i.save(QString::fromStdString((racine / "TALVOdiapos" / nom).string()), format));
}

// Steps through a slideshow by calling the timer's handler directly, so the test never waits. The
// pictures have different sizes, and the size of the displayed pixmap tells which one is on
// screen.
TEST(TFrecapitulation, Diaporama) {
  FenetresEcrans f;
  Image(f.racine.path(), "a.PNG", "PNG", 10, 10);
  Image(f.racine.path(), "b.jpeg", "JPEG", 20, 10);
  Image(f.racine.path(), "c.tif", "PNG", 30, 10);
  std::vector<Diapo> v;
  for (auto [nom, ordre, couleur] :
       std::vector<std::tuple<const char*, int, int>>{{"c.tif", 3, 0x0000FF},
                                                      {"a.PNG", 1, 0x00FF00},
                                                      {"absente.gif", 4, 0xFF0000},
                                                      {"b.jpeg", 2, 0xFFFFFF}}) {
    Diapo s;
    s.nomDiapo = nom;
    // The slides are added out of order; ordreDiapo decides the sequence: a.PNG, b.jpeg, c.tif,
    // then absente.gif.
    s.ordreDiapo = ordre;
    s.couleurDiapo = couleur;
    s.descriptionDiapo = std::string("vue ") + nom;
    v.push_back(s);
  }
  ConfigEcran cfg;
  cfg.typeAffichage = 2;
  cfg.tempsDiapo = 0;
  f.Configurer(1, cfg, {}, v);
  f.Charger(1);
  TcadreDiaporamaRappel* r = f.bande->rappels[1];
  EXPECT_FALSE(r->isHidden());
  EXPECT_EQ(r->width(), 400);
  // A duration of 0 gives an interval of 4000 ms.
  EXPECT_EQ(f.F(1).MinuterieDiapo().interval(), 4000);
  EXPECT_TRUE(f.F(1).DiaporamaEnCours());
  auto montree = [&] { return f.F(1).imageDiapo->pixmap().size(); };
  EXPECT_EQ(montree(), QSize(10, 10));
  EXPECT_EQ(f.F(1).PNdescriptionDiapo->text(), "vue a.PNG");
  EXPECT_EQ(r->Libelle(), "vue a.PNG");
  f.F(1).TimerDiapoTimer();
  EXPECT_EQ(montree(), QSize(20, 10));
  f.F(1).TimerDiapoTimer();  // a .tif is never shown: the picture stays
  EXPECT_EQ(montree(), QSize(20, 10));
  EXPECT_EQ(f.F(1).PNdescriptionDiapo->text(), "vue c.tif");
  // The description and the reminder's colour move on to c.tif although the picture does not. Its
  // colour 0x0000FF comes out as pure red, since the low byte holds the red.
  EXPECT_EQ(r->PNfond->palette().color(QPalette::Window), QColor(255, 0, 0));
  f.F(1).TimerDiapoTimer();  // a missing file too
  EXPECT_EQ(montree(), QSize(20, 10));
  f.F(1).TimerDiapoTimer();  // back to the first
  EXPECT_EQ(montree(), QSize(10, 10));
  // a click pauses, the next one shows the next slide at once
  f.F(1).imageDiapoClick();
  EXPECT_FALSE(f.F(1).DiaporamaEnCours());
  EXPECT_EQ(r->ImageBouton(), 25);
  EXPECT_EQ(f.F(1).PNecranTactile->text(),
            QString::fromUtf8("Démarrez le diaporama en cliquant sur la diapositive"));
  f.F(1).imageDiapoClick();
  EXPECT_TRUE(f.F(1).DiaporamaEnCours());
  EXPECT_EQ(r->ImageBouton(), 26);
  // The slideshow was paused on a.PNG, so restarting it has already moved on to b.jpeg, without a
  // call to the timer's handler.
  EXPECT_EQ(montree(), QSize(20, 10));
  // stopping drops the slideshow's configuration
  f.F(1).SupprimerConfigurationEcran();
  EXPECT_TRUE(r->isHidden());
  EXPECT_FALSE(ConfigurationEcran(f.d, NomCourtClasseur(f.d), 1));
}

// Shows an advertiser picture, then loads the same screen again with a name that must be refused.
TEST(TFrecapitulation, PanneauAnnonceur) {
  FenetresEcrans f;
  f.Feuilles(1);
  std::filesystem::create_directories(f.racine.path() / "TALVOconfig");
  QImage i(100, 40, QImage::Format_RGB32);
  i.fill(Qt::blue);
  ASSERT_TRUE(i.save(QString::fromStdString((f.racine.path() / "TALVOconfig" / "pub.bmp").string()), "BMP"));
  ConfigEcran cfg = Detaille();
  cfg.RGimg = 1;
  cfg.nomCourtIMG = "pub.bmp";
  cfg.largeurIMG = 100;
  cfg.hauteurIMG = 40;
  cfg.couleurFondIMG = 0x0000FF;
  f.Configurer(3, cfg, {{1, 0}});
  f.Charger(3);
  EXPECT_FALSE(f.F(3).PNimg->isHidden());
  // The panel is 2 pixels higher than the picture: 40 + 2 = 42.
  EXPECT_EQ(f.F(3).PNimg->height(), 42);
  EXPECT_EQ(f.F(3).imageIMG->pixmap().size(), QSize(100, 40));
  // The picture is centred in the 800 pixel width: (800 - 100) / 2 = 350.
  EXPECT_EQ(f.F(3).imageIMG->geometry().left(), (800 - 100) / 2);
  EXPECT_EQ(f.F(3).PNimg->palette().color(QPalette::Window), QColor(255, 0, 0));
  // a name leading out of the folder is never read
  cfg.nomCourtIMG = "../TALVOconfig/pub.bmp";
  f.Configurer(3, cfg, {{1, 0}});
  f.Charger(3);
  // The refused name leads to the very file shown just before, so the empty pixmap comes from the
  // form of the name and not from a missing file. The panel itself stays visible.
  EXPECT_TRUE(f.F(3).imageIMG->pixmap().isNull());
  EXPECT_FALSE(f.F(3).PNimg->isHidden());
}

}  // namespace
}  // namespace talvo
