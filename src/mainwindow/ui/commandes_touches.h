#pragma once
// The function keys of the whole application: one application event filter sees every key press
// before the menus and runs the command of the key by name (a key whose command is not there does
// nothing). A key acts only in the main window and in the windows that offer it (TouchesDeLaFenetre). Only F1
// is taken from the focused control; Ctrl+F10 and Ctrl+F11 ask the administration login first.
#include <QObject>
#include <QPointer>
#include <string>

#include "mainwindow/ui/hote_commandes.h"

class CommandesTouches : public QObject {
  Q_OBJECT

 public:
  CommandesTouches(TDATA& d, HoteCommandes& h);
  ~CommandesTouches() override;

  void Enregistrer(RegistreCommandes& commandes);

  // The command of a key with Shift and Ctrl as given; empty for none. `connexion`: the
  // administration login is asked first.
  static std::string CommandeDeLaTouche(int touche, bool shift, bool ctrl, bool& connexion);
  // A key press: true when it is taken (F1).
  bool Touche(int touche, bool shift, bool ctrl);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FenetrePrincipaleAuPremierPlan();

  TDATA& d_;
  HoteCommandes& h_;
  const RegistreCommandes* registre_ = nullptr;
  const QEvent* evenement_ = nullptr;  // the key press last seen, and its first receiver
  QPointer<QWidget> recepteur_;
};
