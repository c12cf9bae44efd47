#pragma once
// Main-window commands over workbooks and the bases beside them: the contact book, the base of
// players without a licence, and the youth-pool results import.
#include <QObject>
#include <memory>

#include "mainwindow/ui/hote_commandes.h"

class CommandesExcel : public QObject {
  Q_OBJECT

 public:
  CommandesExcel(TDATA& d, HoteCommandes& h);
  ~CommandesExcel() override;

  void Enregistrer(RegistreCommandes& commandes);

  void Contacts1Click();
  void GestionNLClick();
  void IDFexcel2talvoClick();

 private:
  TDATA& d_;
  HoteCommandes& h_;
};
