#pragma once
// The toolbar and the popup menus of the main window as data: object names, captions (UTF-8,
// screen text), the command each item runs and the menu each button drops down.
#include <vector>

namespace talvo {

struct ElementMenu {
  enum Genre { Commande, SousMenu, Separateur, Libelle };
  const char* menu;  // the popup menu it belongs to
  int niveau;        // 0 in the menu, 1 in a sub-menu of it, ...
  Genre genre;
  const char* legende;
  const char* nom;
  const char* commande;   // handler name; empty for sub-menus, separators and labels
  const char* raccourci;  // short-cut text shown beside the caption ("F2"), a label only
};

struct BoutonBarre {
  enum Genre { Commande, Menu, Separateur };
  const char* nom;
  const char* bulle;  // hint
  Genre genre;
  const char* cible;  // handler or popup menu
};

const std::vector<BoutonBarre>& BoutonsBarre();
const std::vector<ElementMenu>& ElementsMenus();
// The caption of the menu item that runs `commande` (UTF-8); empty when no item runs it.
const char* LegendeDeLaCommande(const char* commande);
// The Tag of the six signature items (the signer code their command takes); 0 others.
int TagSignature(const char* nom);

}  // namespace talvo
