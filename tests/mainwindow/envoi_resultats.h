#pragma once
// The windows of the main window's upload of results answered as a user does.
#include <QDialog>
#include <functional>
#include <utility>

#include "mainwindow/ui/commandes_resultats.h"
#include "server/ui/TFidentification.h"
#include "server/ui/TFselectionResultatsAremonter.h"
#include "server/ui/TFverificationExportResultats.h"

namespace talvo::test {

// The upload of the results family answered: the team pass "pass" typed in its login, the grid of
// sheets handed to `selection` (which ticks rows and exports), the read-back window to `relecture`
// (closed unread without it); no pause before a PDF goes.
inline void RepondreEnvoi(CommandesResultats& r,
                          std::function<void(TFselectionResultatsAremonter&)> selection,
                          std::function<void(TFverificationExportResultats&)> relecture = {}) {
  r.pause = [] {};
  r.montrer = [selection = std::move(selection), relecture = std::move(relecture)](QDialog& f) {
    if (auto* id = qobject_cast<TFidentification*>(&f)) {
      id->show();
      id->EpassEquipe->setText("pass");
      id->BTNidentificationClick();
      return id->Tag;
    }
    if (auto* s = qobject_cast<TFselectionResultatsAremonter*>(&f)) {
      s->show();
      selection(*s);
      s->hide();
      return 0;
    }
    if (auto* v = qobject_cast<TFverificationExportResultats*>(&f)) {
      if (!relecture) return 0;
      v->show();
      relecture(*v);
      v->hide();
      return 0;
    }
    return f.exec();
  };
}

}  // namespace talvo::test
