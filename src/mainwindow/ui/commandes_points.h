#pragma once
// "Tableau points gagnés / perdus": the sheets chosen with their coefficient, then one merged PDF
// of their points tables (offered for mailing) or each sheet's points window in turn.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

#include "mainwindow/ui/hote_commandes.h"

class TFmessagerie;
class TFpointsGagnesPerdus;
class TFselectionFeuillesTableauPoints;

class CommandesPoints : public QObject {
  Q_OBJECT

 public:
  CommandesPoints(TDATA& d, HoteCommandes& h);
  void Enregistrer(RegistreCommandes& commandes);

  void pointsGangnesPerdusClick();

  // Tests drive the windows (nothing: shown modally).
  std::function<void(TFselectionFeuillesTableauPoints&)> selectionner;
  std::function<void(TFpointsGagnesPerdus&)> montrer;

 private:
  void RendreCourante(int F);
  // The mail composer of the run (the mail family's window).
  TFmessagerie& Messagerie();
  TDATA& d_;
  HoteCommandes& h_;
};
