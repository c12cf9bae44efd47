#pragma once
// The main window started on a binder file of the data root, for window tests of its commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "core/classeur.h"
#include "core/tdata.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/TFprincipale.h"

namespace talvo::test {

class UnEcran : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
};

// Saves the binder held by d as TALVOclasseur/<nom> under the data root, then opens the main window
// on that file and waits for its start-up to end. The window is shown at 1200 x 800.
inline void OuvrirFenetreSur(TDATA& d, const std::string& nom, const UnEcran& ecrans,
                             std::filesystem::path& fichier, std::unique_ptr<TFprincipale>& w) {
  std::filesystem::create_directories(d.Racine / "TALVOclasseur");
  fichier = d.Racine / "TALVOclasseur" / nom;
  d.CheminClasseur = fichier.string();
  ASSERT_TRUE(EnregistrerClasseur(d, 3));
  d.CheminClasseur.clear();
  w = std::make_unique<TFprincipale>(d, "1.0.0.0", &ecrans, QString::fromStdString(fichier.string()));
  w->DefinirAttenteDemarrage(0);
  w->resize(1200, 800);
  w->show();
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && !w->DemarrageTermine())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(w->DemarrageTermine());
}

}  // namespace talvo::test
