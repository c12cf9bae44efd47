#pragma once
// Doubles, substitutes and typical teams from the main window: "Saisir les doubles" (F4 and the
// doubles zones), the PRO B double after game 4, the PRO A and B substitutes, the general case and
// "Configurer Equipe type".
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesDoubles : public QObject {
  Q_OBJECT

 public:
  CommandesDoubles(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void Saisiedesdoubles1Click();
  // The doubles window (n: 0 every double, 1 to 3 the double of a zone; not read by the window).
  void OuvrirSaisieDoubles(int n);
  void SaisirDoublesProB();
  void ProGestionRemplacantsClick();
  void gestionRemplacantsClick();
  void quipetype1Click();

 private:
  // The doubles window shown modally, its slips printed through the print preview.
  void MontrerDoubles(int tag);

  TDATA& d_;
  HoteCommandes& h_;
};
