#pragma once
// The ten player lines of both team windows (the match sheet's and the tournament table's): built
// into the window's list, each line's search button read on the press (the right button lists the
// club's players; the keyboard clicks as the left button does), Enter in its name and in its
// licence, its "Cap" and clear buttons, all handed to the window's handlers with the line number;
// the boxes read and written through CadreJoueur, and a line cleared the one way both windows do.
#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "entry/ui/LigneJoueurSaisie.h"

class QBoxLayout;

class LignesJoueurs : public QObject {
 public:
  struct Actions {
    std::function<void(int k, Qt::MouseButton bouton)> recherche;  // the search button of line k
    std::function<void(int k)> nom, licence;                       // Enter in the name, the licence
    std::function<void(int k)> cap, effacer;                       // "Cap", the clear button
  };
  // The lines are made into `lignes` (the window's own), in `contenu` and its layout `grille`.
  LignesJoueurs(std::array<LigneJoueurSaisie, 10>& lignes, QWidget* contenu, QBoxLayout* grille, Actions a);

  void Lire(std::array<CadreJoueur, 10>& cadres) const;
  void Afficher(const std::array<CadreJoueur, 10>& cadres) const;
  // Line k as its clear button leaves it: its boxes emptied but the short club name (and the birth
  // date when garderNaissance), its search button showing the player's letter.
  void Vider(int k, const std::string& lettre, bool garderNaissance = false) const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::array<LigneJoueurSaisie, 10>& lignes_;
  Actions a_;
};
