// Toolbar, menu and tab pictures: from the installed theme, else from the bundled copy.
#include "mainwindow/icones.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "../../examples/classeur_exemple.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/icones_theme.h"
#include "platform/messages.h"
#include "support/temp_root.h"

using talvo::FondIcone;

namespace {

struct Encre {
  int dessines = 0, tuiles = 0;
  bool uniforme = true;
};

// What a picture is made of: the old letter tiles were opaque, light blue-grey squares.
Encre Compter(const QImage& source) {
  const QImage im = source.convertToFormat(QImage::Format_ARGB32);
  Encre e;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QRgb p = im.pixel(x, y);
      if (p != im.pixel(0, 0)) e.uniforme = false;
      if (qAlpha(p) > 64) ++e.dessines;
      if (qAlpha(p) > 200 && qRed(p) == 230 && qGreen(p) == 240 && qBlue(p) == 250) ++e.tuiles;
    }
  return e;
}

void AttendreUneImage(const QIcon& icone, const std::string& quoi) {
  ASSERT_FALSE(icone.isNull()) << quoi;
  const Encre e = Compter(icone.pixmap(24, 24).toImage());
  EXPECT_GT(e.dessines, 10) << quoi;
  EXPECT_FALSE(e.uniforme) << quoi;
  EXPECT_EQ(e.tuiles, 0) << quoi;
}

QString Theme(FondIcone f) { return f == FondIcone::Sombre ? "breeze-dark" : "breeze"; }

}  // namespace

// A machine without the theme still has every picture the program uses.
TEST(Icones, ChaqueImageUtiliseeEstEmbarquee) {
  for (const auto& [fond, noms] : {std::pair{FondIcone::Sombre, talvo::IconesFondSombre()},
                                   std::pair{FondIcone::Clair, talvo::IconesFondClair()}})
    for (const char* nom : noms) {
      const talvo::IconeTrouvee t = talvo::ChercherIcone(nom, fond, {});
      EXPECT_EQ(t.fichier, QString(":/icones/%1/%2.svg").arg(Theme(fond), nom));
      AttendreUneImage(t.icone, nom);
    }
  EXPECT_TRUE(QFile::exists(":/icones/breeze/emblem-checked.svg"));
  EXPECT_GE(talvo::IconesFondSombre().size(), 20u);
}

// The installed theme comes first, in the theme of the background; a name nowhere gives nothing.
TEST(Icones, ThemeInstalleAvantLaCopie) {
  talvo::test::TempRoot root;
  const std::filesystem::path dossier = root.path() / "breeze" / "actions" / "22";
  std::filesystem::create_directories(dossier);
  std::ofstream(dossier / "zoom-in.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\">"
         "<rect x=\"4\" y=\"4\" width=\"14\" height=\"14\" fill=\"#ff0000\"/></svg>";
  const QStringList dossiers{":/icons", QString::fromStdString(root.path().string())};

  const talvo::IconeTrouvee clair = talvo::ChercherIcone("zoom-in", FondIcone::Clair, dossiers);
  EXPECT_EQ(clair.fichier, QString::fromStdString((dossier / "zoom-in.svg").string()));
  EXPECT_EQ(clair.icone.pixmap(22, 22).toImage().pixel(11, 11), qRgb(255, 0, 0));
  EXPECT_EQ(talvo::ChercherIcone("zoom-in", FondIcone::Sombre, dossiers).fichier,
            ":/icones/breeze-dark/zoom-in.svg");

  const talvo::IconeTrouvee rien = talvo::ChercherIcone("pas-une-image", FondIcone::Clair, dossiers);
  EXPECT_TRUE(rien.icone.isNull());
  EXPECT_TRUE(rien.fichier.isEmpty());
  EXPECT_TRUE(talvo::Icone("", FondIcone::Clair).isNull());
}

// On a machine set up by the install script the pictures come from Debian's theme.
TEST(Icones, ThemeDuSysteme) {
  const talvo::IconeTrouvee t = talvo::ChercherIcone("zoom-in", FondIcone::Sombre, talvo::DossiersIcones());
  if (t.fichier.startsWith(":")) GTEST_SKIP() << "breeze-dark is not installed";
  EXPECT_TRUE(t.fichier.endsWith("/breeze-dark/actions/22/zoom-in.svg")) << t.fichier.toStdString();
  AttendreUneImage(t.icone, "zoom-in");
}

// Every name of the picture tables is a toolbar button or a menu item, and every button has one.
TEST(Icones, NomsDesTables) {
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre != talvo::BoutonBarre::Separateur) {
      EXPECT_STRNE(talvo::IconeBouton(b.nom), "") << b.nom;
    }
  }
  int menus = 0;
  for (const talvo::ElementMenu& e : talvo::ElementsMenus())
    if (*talvo::IconeMenu(e.nom)) ++menus;
  EXPECT_GE(menus, 40);
  EXPECT_STREQ(talvo::IconeBouton("pas un bouton"), "");
}

// The main window: each toolbar button shows its theme picture, never a letter tile; the menu
// items and the tab states have theirs. A picture of the toolbar is kept when asked.
TEST(Icones, FenetrePrincipale) {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d(root.path(), messages);
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  talvo::exemple::ConstruireClasseurExemple(d, 3);
  talvo::test::UnEcran ecran;
  std::filesystem::path fichier;
  std::unique_ptr<TFprincipale> w;
  ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(d, "exemple.zvq", ecran, fichier, w));

  int boutons = 0;
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre == talvo::BoutonBarre::Separateur) continue;
    QToolButton* t = w->Bouton(b.nom);
    ASSERT_NE(t, nullptr) << b.nom;
    AttendreUneImage(t->icon(), b.nom);
    const QIcon theme = talvo::Icone(talvo::IconeBouton(b.nom), FondIcone::Sombre);
    EXPECT_EQ(t->icon().pixmap(24, 24).toImage(), theme.pixmap(24, 24).toImage()) << b.nom;
    ++boutons;
  }
  EXPECT_EQ(boutons, 24);
  // the menu items get theirs once the window is usable
  QCoreApplication::processEvents();
  for (const char* nom : {"Ouvrirunclasseur1", "Enregistrerleclasseursous1", "Rectodelafeuille1", "Chrono1"})
    AttendreUneImage(w->Action(nom)->icon(), nom);

  // the finished first sheet carries the played picture on its tab
  BandeOnglets* onglets = w->Onglets();
  ASSERT_GE(onglets->Nombre(), 1);
  ASSERT_EQ(onglets->At(0).image, 0);
  const QImage bande = onglets->grab().toImage();
  const QRect r = onglets->RectOnglet(0);
  int verts = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x < r.left() + 24; ++x) {
      const QColor c = bande.pixelColor(x, y);
      if (c.green() > 140 && c.red() < 80 && c.blue() < 120) ++verts;
    }
  EXPECT_GT(verts, 20);

  // a drop-down button keeps its picture on a panel of its own colour after use (pressed, open,
  // under the mouse), not a blank square
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre()) {
    if (b.genre != talvo::BoutonBarre::Menu) continue;
    QToolButton* t = w->Bouton(b.nom);
    for (int etat = 0; etat < 3; ++etat) {
      t->setDown(etat == 1);
      t->setAttribute(Qt::WA_UnderMouse, etat == 2);
      t->update();
      const QImage img = t->grab().toImage();
      const QColor fond = img.pixelColor(img.width() / 2, 1);
      int dessin = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
          const QColor c = img.pixelColor(x, y);
          dessin += std::abs(c.lightness() - fond.lightness()) > 60;
        }
      EXPECT_GT(dessin, 20) << b.nom << " state " << etat;
      EXPECT_LT(fond.lightness(), 160) << b.nom << " state " << etat;
    }
    t->setDown(false);
    t->setAttribute(Qt::WA_UnderMouse, false);
  }

  const QImage barre = w->findChild<QToolBar*>("ToolBar1")->grab().toImage();
  ASSERT_FALSE(barre.isNull());
  if (const char* dossier = std::getenv("TALVO_CAPTURES")) barre.save(QString(dossier) + "/barre_outils.png");
}
