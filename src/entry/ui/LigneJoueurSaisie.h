#pragma once
// One player line of the team windows ("cadreJoueur" + its number): the search button, one box
// per field of CadreJoueur with its column caption, the "Cap" button and the clear button. The
// windows connect the buttons; the boxes are written and read through CadreJoueur.
#include <vector>

#include "entry/compo_saisie.h"

class QLineEdit;
class QPushButton;
class QWidget;
namespace talvo {
class MessageService;
class Table;
}  // namespace talvo

struct LigneJoueurSaisie {
  QWidget* cadre = nullptr;
  std::vector<QLineEdit*> champs;  // one per box of CadreJoueur, in the order of the captions
  QLineEdit *nom = nullptr, *prenom = nullptr, *licence = nullptr, *points = nullptr, *mutation = nullptr,
            *nationalite = nullptr, *naissance = nullptr;
  QPushButton *lettre = nullptr, *cap = nullptr, *effacer = nullptr;
  QLineEdit* Champ(const char* nomObjet) const;
};

// Line `numero` (from 1) in parent.
LigneJoueurSaisie CreerLigneJoueurSaisie(QWidget* parent, int numero);
// Each box takes no more than its column of the player table keeps, and only what the code page holds.
void LimiterLigneJoueur(const LigneJoueurSaisie& l, talvo::MessageService& m, const talvo::Table& joueurs);
// The captions of the columns, above the lines.
QWidget* CreerEnteteJoueursSaisie(QWidget* parent);
void AfficherCadreLigne(const LigneJoueurSaisie& l, const CadreJoueur& c);
void LireCadreLigne(const LigneJoueurSaisie& l, CadreJoueur& c);
// The boxes shown, editable (white) or read-only (silver), for the licensed layout (federale) or
// the layout of players without a licence; naissance: the birth date may be typed.
void AppliquerEtatLigne(const LigneJoueurSaisie& l, bool federale, bool naissance);
void AppliquerEtatEntete(QWidget* entete, bool federale);
// Editable boxes are white, read-only ones silver.
void TeinterChampSaisie(QLineEdit* e, bool editable);
