// The players' rows of the team window: every column title reads whole, and the fields under a
// title are as wide as it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "entry/ui/LigneJoueurSaisie.h"

TEST(LigneJoueurLisible, ColumnTitlesReadWholeAboveTheirFields) {
  QWidget fenetre;
  QWidget* entete = CreerEnteteJoueursSaisie(&fenetre);
  const LigneJoueurSaisie ligne = CreerLigneJoueurSaisie(&fenetre, 1);
  int titres = 0;
  for (const QLabel* t : entete->findChildren<QLabel*>()) {
    if (t->text().isEmpty() || !t->objectName().startsWith("titre_")) continue;
    ++titres;
    SCOPED_TRACE(t->text().toStdString());
    EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text()));
    const QLineEdit* champ = ligne.Champ(t->objectName().mid(6).toLatin1().constData());
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->width(), t->width());
  }
  EXPECT_GE(titres, 20);
}
