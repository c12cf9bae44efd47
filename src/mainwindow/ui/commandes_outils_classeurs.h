#pragma once
// Binder tools from the main window: the split of the open binder by a code per sheet, the merge of
// binders of the binder folder, the copy of the teams or of the header blocks onto other sheets,
// and the lock of sheets by batch.
#include <QObject>
#include <QString>
#include <functional>

#include "mainwindow/ui/hote_commandes.h"

class TFdecomposerClasseur;

class CommandesOutilsClasseurs : public QObject {
  Q_OBJECT

 public:
  CommandesOutilsClasseurs(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  // The open dialog: caption, start folder, filter; the file chosen, empty when cancelled
  // (tests give their own).
  std::function<QString(const QString&, const QString&, const QString&)> choisirFichier;

  // The split dialog, made once and reused.
  TFdecomposerClasseur& FenetreDecomposition();

  void DecomposerClasseurClick();
  void RecomposerClasseurClick();
  void DupliquerEquipesClick();
  void DupliquerCartouchesJArencontreClick();
  void blocageParLotClick();

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFdecomposerClasseur* decomposition_ = nullptr;
};
