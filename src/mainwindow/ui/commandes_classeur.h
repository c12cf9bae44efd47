#pragma once
// Binder and sheet-tab commands of the main window: opening, saving under another name, the blank
// binder, the tab strip's commands (rename, order, colour), duplicate and destroy, help and quit.
#include <QObject>
#include <QString>
#include <functional>

#include "mainwindow/ui/hote_commandes.h"

class TFordreOnglets;

class CommandesClasseur : public QObject {
  Q_OBJECT

 public:
  CommandesClasseur(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  // The open dialog: caption, start folder, filter; the file chosen, empty when cancelled
  // (tests give their own).
  std::function<QString(const QString&, const QString&, const QString&)> choisirFichier;
  // What the user does in the tab order window (tests drop their panels; by default it is shown).
  std::function<void(TFordreOnglets&)> ordonner;

  void Ouvrirunclasseur1Click();
  void Enregistrerleclasseursous1Click();
  void viderClasseurClick();
  void Renommerlesonglets1Click();
  void Ordonnerlesonglets1Click();
  void Changerlacouleurdelafeuille1Click();
  void Dtruirelafeuille1Click();
  void Dupliquerlafeuillecourante1Click();
  void BTNaideClick();
  void BTNfermerClick();

 private:
  TDATA& d_;
  HoteCommandes& h_;
};
