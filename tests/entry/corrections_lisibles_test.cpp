// The organiser's correction windows read whole: their captions fit in the title bar beside the
// frame's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "entry/ui/TFcorrections.h"
#include "support/feuille_builder.h"

namespace {

int LargeurBarreDeTitre(const QString& legende) {
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(legende);
}

TEST(CorrectionsLisibles, MatchDateWindowShowsItsWholeCaption) {
  talvo::test::Classeur c;
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
  c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  TFmodifDateRencontre f(c.d);
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.windowTitle(),
            QString::fromUtf8("Modification de la date de la rencontre par l'organisme responsable"));
  EXPECT_GE(f.width(), LargeurBarreDeTitre(f.windowTitle()) + 100);
  EXPECT_LE(f.width(), 1366);
  f.close();
}

}  // namespace
