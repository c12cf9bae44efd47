// The results upload's sheet list read whole: the padlock of a locked sheet is a picture (in its
// column title too), not a character the desktop's fonts may lack, and the bold titles fit their
// columns.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>

#include "server/identification.h"
#include "server/ui/TFselectionResultatsAremonter.h"
#include "support/client_central.h"

using talvo::test::ClientCentral;

namespace {

// Works on whole code points: toUcs4 joins surrogate pairs, so a symbol beyond the 16-bit range is
// tested as one character. An empty text passes, as the padlock column's empty title must.
bool TexteAffichable(const QFontMetrics& m, const QString& texte) {
  for (const uint c : texte.toUcs4())
    if (!m.inFontUcs4(c)) return false;
  return true;
}

}  // namespace

TEST_F(ClientCentral, SelectionRemonteeMontreLeCadenasEtSesTitres) {
  talvo::EtatConnexion e;
  TFselectionResultatsAremonter f(c.d, *client, e);
  talvo::LigneRemontee fermee, ouverte;
  fermee.feuille = "PPC 1 - ASL 1";
  fermee.sel.bloquee = "*";
  ouverte.feuille = "PPC 2 - ASL 2";
  // Rows go straight into the form with no server request, so Actualiser has to run before the
  // model is read.
  f.lignes = {fermee, ouverte};
  auto* modele = static_cast<ModeleRemontee*>(f.grille->model());
  modele->Actualiser();
  const QFontMetrics police(f.grille->font());
  QFont gras = f.grille->horizontalHeader()->font();
  gras.setBold(true);
  const QFontMetrics titres(gras);

  // Row 0 has bloquee "*" and gets a picture; row 1 leaves it unset and must return an invalid
  // value, not a blank picture.
  const int cadenas = 2;
  EXPECT_TRUE(modele->headerData(cadenas, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
  EXPECT_FALSE(modele->headerData(cadenas, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().isNull());
  EXPECT_FALSE(modele->data(modele->index(0, cadenas), Qt::DecorationRole).value<QPixmap>().isNull());
  EXPECT_TRUE(modele->data(modele->index(1, cadenas), Qt::DecorationRole).isNull());
  for (int col = 0; col < modele->columnCount(); ++col) {
    const QString titre = modele->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(TexteAffichable(titres, titre)) << col;
    // Qt reports width 0 for a hidden column, so only visible ones are measured, while their
    // characters are checked either way. A bold title 60 pixels wide needs a column of at least
    // 68.
    if (!f.grille->isColumnHidden(col)) {
      EXPECT_GE(f.grille->columnWidth(col), titres.horizontalAdvance(titre) + 8) << titre.toStdString();
    }
    for (int r = 0; r < modele->rowCount(); ++r)
      EXPECT_TRUE(TexteAffichable(police, modele->data(modele->index(r, col), Qt::DisplayRole).toString()))
          << r << " " << col;
  }
}
