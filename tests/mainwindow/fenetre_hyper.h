#pragma once
// The main window over binder files of the binder folder, joined into the hyper-binder jour.zvqH
// by the window's own commands: the first by "Créer un hyperclasseur", the others by the plus tab.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../examples/classeur_exemple.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "support/feuille_builder.h"

namespace talvo::test {

struct FenetreHyperClasseur : ::testing::Test {
  Classeur c;
  UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  std::filesystem::path dossier;

  // The configuration tables made and the binder folder, with those folders of the data root.
  void PreparerDossiers(const std::vector<std::string>& autres = {}) {
    CreerTablesConfiguration(c.d);
    dossier = c.racine / "TALVOclasseur";
    std::filesystem::create_directories(dossier);
    for (const std::string& s : autres) std::filesystem::create_directories(c.racine / s);
  }
  // The binder file nom of the binder folder, its sheets made by remplir on emptied tables.
  void Binder(const std::string& nom, const std::function<void()>& remplir) {
    ViderTablesClasseur(c.d);
    remplir();
    c.d.CheminClasseur = dossier / nom;
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
    c.d.CheminClasseur.clear();
    ViderTablesClasseur(c.d);
  }
  // The example binder of n sheets as nom.
  void BinderExemple(const std::string& nom, int n) {
    Binder(nom, [&] { talvo::exemple::ConstruireClasseurExemple(c.d, n); });
  }
  void Demarrer() { ASSERT_NO_FATAL_FAILURE(DemarrerFenetre(c.d, ecrans, {}, w)); }

  BandeOnglets& Bande() { return *w->OngletsClasseurs(); }
  // A left click in the middle of a rectangle of the binder strip.
  void Cliquer(const QRect& r) {
    const QPointF p = r.center();
    QMouseEvent e(QEvent::MouseButtonPress, p, Bande().mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&Bande(), &e);
  }
  // jour.zvqH made with the first binder file named, the others added from the folder by the plus
  // tab, in that order.
  void CreerHyper(const std::vector<std::string>& membres) {
    c.messages.RepondreFichier(dossier / "jour");
    c.messages.Repondre(MsgButton::Yes);
    c.messages.RepondreFichier(dossier / membres.front());
    ASSERT_TRUE(w->Executer("creerOngletsClasseurClick"));
    for (size_t i = 1; i < membres.size(); ++i) {
      c.messages.Repondre(MsgButton::Yes);
      c.messages.RepondreFichier(dossier / membres[i]);
      Cliquer(Bande().RectPlus());
    }
  }
};

}  // namespace talvo::test
