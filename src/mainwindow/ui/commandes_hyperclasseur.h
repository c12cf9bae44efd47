#pragma once
// Main-window commands of the hyper-binder and its binder tabs (the strip above the sheet tabs,
// its plus tab and popup menu), and the insertion of another binder into the open one.
#include <QObject>
#include <functional>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class TFchoixCouleurs;
class TFordreOnglets;
class TFselectionClasseurs;

class CommandesHyperClasseur : public QObject {
  Q_OBJECT

 public:
  CommandesHyperClasseur(TDATA& d, HoteCommandes& h);
  void Enregistrer(RegistreCommandes& commandes);

  void creerOngletsClasseurClick();
  void decomposerHyperClasseurClick();
  void exportClasseurHyperClick();
  void ongletsClasseursTabPlusClick();
  void ongletsClasseursTabClick(int index);
  void Changerlacouleurdesongletsclsseurs1Click();
  void ordonnerOngletsClasseursClick();
  void RenommerOngletClasseurClick();
  void supprimerOngletActifClick();
  void SupprimerOngletClasseur();
  void OuvrirHyperClasseur();
  void Insrerunautreclasseur1Click();

  // Tests drive the dialogs (nothing: shown modally).
  std::function<void(TFchoixCouleurs&)> couleurs;
  std::function<void(TFordreOnglets&)> ordonner;
  std::function<void(TFselectionClasseurs&)> selectionner;

 private:
  void AbandonnerSiVide();
  // The public screens' configurations follow the binders to their new places (nouveaux[i]: the
  // new index of binder i, -1 when it left); the shown displays read them again.
  void SuivreEcrans(const std::vector<int>& nouveaux);
  TDATA& d_;
  HoteCommandes& h_;
};
