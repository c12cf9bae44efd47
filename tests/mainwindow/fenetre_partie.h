#pragma once
// The game window answered as a user would: the sets typed in it once it shows.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "entry/ui/TFsaisiePartie.h"
#include "fenetre_fixture.h"

namespace talvo::test {

// Runs `ouvrir`; once the game window is the active modal window, `vu` sees it, then the sets are
// typed in it (each with Enter) and the window is closed when it is still open. False when the
// game window never showed.
inline bool SetsDansLaFenetreDePartie(const std::function<void()>& ouvrir,
                                      const std::vector<const char*>& sets,
                                      const std::function<void(TFsaisiePartie&)>& vu = {}) {
  bool tape = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    auto* fen = qobject_cast<TFsaisiePartie*>(QApplication::activeModalWidget());
    if (!fen || tape) return;
    tape = true;
    if (vu) vu(*fen);
    for (size_t s = 0; s < sets.size(); ++s) TaperSet(fen->EditScore[s], sets[s]);
    if (fen->isVisible()) fen->reject();
  });
  guetteur.start(5);
  ouvrir();
  guetteur.stop();
  return tape;
}

}  // namespace talvo::test
