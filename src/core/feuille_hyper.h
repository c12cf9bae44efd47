#pragma once
// One sheet of the open hyper-binder's sheet list.
#include <string>

// Its tab caption (code page 1252), id, binder tab (0 first), colour, winning sets, the number of
// games of its code, tab place and competition.
struct typeFeuilleHyper {
  std::string ONGLET;
  int IDFEUILLE = 0;
  int ongletClasseur = 0;
  int couleur = 0xFFFFFF;
  int manches = 0;
  int parties = 0;
  int PLACEonglet = 0;
  int IDepreuve = 0;
};
