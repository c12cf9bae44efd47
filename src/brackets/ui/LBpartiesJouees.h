#pragma once
// The list of game codes beside the bracket, for the two uses of a double click: erasing a played
// game (ModeCouplage 0: the games decided so far) and coupling the current server sheet of the main
// window with a game of the table (ModeCouplage 1: every game). A double click hides the list and
// asks the table to erase or couple that game (it asks its own confirmation); `choisie` then
// tells the window whether the table changed, so that it redraws and gives its placement box back
// its width.
#include <QListWidget>
#include <string>
#include <vector>

#include "brackets/tableau.h"

class TDATA;

class LBpartiesJouees : public QListWidget {
  Q_OBJECT
 public:
  LBpartiesJouees(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent = nullptr);

  // The played games, shown; false (warned, nothing shown) when none was played.
  bool AfficherPartiesEffacables();
  // The main window's current sheet checked and the table of its binder loaded, every game
  // shown; false (warned, nothing shown) when refused.
  bool AfficherPartiesCouplage();
  // The codes given, shown (hidden when there are none).
  void Remplir(const std::vector<std::string>& codes);
  // The codes shown, in game order.
  std::vector<std::string> Codes() const;
  // The double click on row `ligne`.
  void PartieDblClick(int ligne);

 signals:
  // After a double click: the list is hidden; modifie when a game was erased or coupled.
  void choisie(bool modifie);

 private:
  talvo::tableaux::Tableau& t_;
};
