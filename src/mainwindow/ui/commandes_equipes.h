#pragma once
// Team entry from the main window: the "Cartouche équipe A" and "Cartouche équipe X" commands,
// their refusals, the team window and the binder saved after it.
#include <QObject>
#include <functional>
#include <map>
#include <string>

class QTimer;
class TDATA;
class TFprincipale;
class TFsaisieJoueurs;

class CommandesEquipes : public QObject {
  Q_OBJECT

 public:
  // `timer` is the window's Timer1, stopped while the team window is open.
  CommandesEquipes(TDATA& d, TFprincipale& w, QTimer& timer);
  ~CommandesEquipes() override;

  // Adds the team commands to the main window's command map.
  void Enregistrer(std::map<std::string, std::function<void()>>& commandes);

  void CartouchequipeA1Click() { SaisirEquipe(0); }
  void CartouchequipeX1Click() { SaisirEquipe(1); }
  // Side 0 A, 1 X. true when the team window was saved.
  bool SaisirEquipe(int cote);

  TFsaisieJoueurs& Fenetre() { return *fenetre_; }

 private:
  bool Refuser(int cote);

  TDATA& d_;
  TFprincipale& w_;
  QTimer& timer_;
  TFsaisieJoueurs* fenetre_;
};
