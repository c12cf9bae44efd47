/*
 * Checks how a part of the previewed page becomes a picture in the slides folder. The first two
 * tests take the steps alone, the file name built from what the user types and the rectangle cut
 * from the page image. The last drives the window through both: the button arms the capture, press
 * and release give the corners, then a name is asked for and the file written.
 */
#include "editions/diapo.h"

#include <gtest/gtest.h>

#include "core/texte.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "support/feuille_builder.h"
#include "support/hyper_editions_seule.h"

using namespace talvo;
using namespace talvo::editions;

TEST(Diapo, NameTypedAnywhereIsSavedInTheSlidesFolder) {
  const std::filesystem::path r = "/racine";
  struct Cas {
    const char* saisi;
    const char* fichier;
  };
  // Any folder typed is dropped and the extension becomes .jpg: "../../etc/passwd" ends as
  // passwd.jpg among the slides.
  for (const Cas& k : {Cas{"ma diapo.png", "ma_diapo.jpg"}, Cas{"/tmp/ailleurs/salle 2.jpg", "salle_2.jpg"},
                       Cas{"../../etc/passwd", "passwd.jpg"}, Cas{"resultats", "resultats.jpg"}}) {
    const auto p = CheminDiapo(r, k.saisi);
    EXPECT_EQ(p.parent_path(), r / "TALVOdiapos") << k.saisi;
    EXPECT_EQ(p.filename().string(),
              NomFichierValide(std::filesystem::path(k.fichier).stem().string()) + ".jpg")
        << k.saisi;
  }
}

TEST(Diapo, CaptureOnlyDownAndRight) {
  QImage page(100, 100, QImage::Format_RGB32);
  page.fill(Qt::red);
  const QImage d = CaptureDiapo(page, {10, 10}, {40, 30});
  ASSERT_FALSE(d.isNull());
  // 40 - 10 by 30 - 10.
  EXPECT_EQ(d.size(), QSize(30, 20));
  EXPECT_EQ(QColor(d.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(d.pixel(29, 19)), QColor(Qt::white));  // width and height less 2
  // Releasing to the left of the press point, or above it, gives a null image.
  EXPECT_TRUE(CaptureDiapo(page, {40, 10}, {10, 30}).isNull());
  EXPECT_TRUE(CaptureDiapo(page, {10, 40}, {30, 10}).isNull());
}

TEST(Diapo, WindowSavesTheDrawnRectangleOnceArmed) {
  test::Classeur c;
  test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1);
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions w(c.d, choix, hyper);
  int demandes = 0;
  // Stands in for the name dialog and counts how often it is asked.
  w.choisirNomDiapo = [&]() -> std::optional<std::string> {
    ++demandes;
    return std::string("ma diapo.png");
  };
  w.Tag = 4014;
  w.Timer1Timer();
  w.GmPreview1MouseDown({10, 10});  // not armed: nothing
  w.GmPreview1MouseUp({60, 60});
  EXPECT_EQ(demandes, 0);
  w.BTNcreerDiapoClick();
  EXPECT_TRUE(c.messages.Contient("RAPPEL : \rPour effectuer une capture rectangulaire"));
  w.GmPreview1MouseDown({10, 10});
  w.GmPreview1MouseMove({30, 30});
  w.GmPreview1MouseUp({60, 50});
  EXPECT_EQ(demandes, 1);
  // One capture uses up the arming; another needs the button again.
  EXPECT_FALSE(w.captureArmee);
  const auto f = c.d.Racine / "TALVOdiapos" / (NomFichierValide("ma diapo") + ".jpg");
  ASSERT_TRUE(std::filesystem::exists(f));
  QImage lu(QString::fromStdString(f.string()));
  // Press and release alone set the size, 60 - 10 by 50 - 10; the move in between does not count.
  EXPECT_EQ(lu.size(), QSize(50, 40));
}
