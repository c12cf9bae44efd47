#pragma once
// A drag of a row of a linking window's grid dropped on another grid, as the mouse does it.
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <memory>

#include "server/ui/glisser_liaisons.h"

namespace talvo::test {

// A drop of row `ligne` of grid `source` on the viewport of `cible` at row `sur`.
inline void Deposer(QTableWidget* source, int ligne, QTableWidget* cible, int sur) {
  const QPoint p =
      cible->rowCount() > sur ? cible->visualItemRect(cible->item(sur, 1)).center() : QPoint(5, 5);
  std::unique_ptr<QMimeData> m(talvo::DonneesGlisserLiaison(source, ligne));
  QDragEnterEvent entree(p, Qt::MoveAction, m.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cible->viewport(), &entree);
  if (!entree.isAccepted()) return;  // refused: nothing is dropped
  QDropEvent depot(p, Qt::MoveAction, m.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cible->viewport(), &depot);
}

}  // namespace talvo::test
