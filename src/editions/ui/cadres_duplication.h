#pragma once
// Pieces of the binder tools' windows: a grey read-only line, a push button added to a row, a
// tool-bar button with its hint.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <vector>

#include "platform/ui/texte_ecran.h"

class QHBoxLayout;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

QLineEdit* LigneGrise(QWidget* parent, const char* nom, int x, int largeur);
QPushButton* Bouton(QWidget* parent, QHBoxLayout* ligne, const char* nom, const char* texte);
QToolButton* BoutonOutil(QToolBar* barre, const char* nom, const char* texte, const char* bulle);

// The copy dialogs' frames of type C afresh, one per target (tab caption, sheet id), named
// "cadre_1", ..., 5 pixels from the left, frame k at top k x 40 - 35.
template <class C, class Cible>
void ConstruireCadres(QWidget* contenu, std::vector<C*>& cadres, const std::vector<Cible>& cibles,
                      int largeur) {
  for (auto* c : cadres) delete c;
  cadres.clear();
  for (const Cible& cible : cibles) {
    auto* c = new C(contenu);
    const int n = static_cast<int>(cadres.size()) + 1;
    c->setObjectName(QString("cadre_%1").arg(n));
    c->move(5, n * 40 - 35);
    c->Erencontre->setText(talvo::VersEcran(cible.onglet));
    c->LBid->setText(QString::number(cible.idFeuille));
    c->show();
    cadres.push_back(c);
  }
  contenu->resize(largeur, static_cast<int>(cadres.size()) * 40 + 10);
}

template <class C>
void CocherCadres(const std::vector<C*>& cadres, bool coche) {
  for (auto* c : cadres) c->CBdestination->setChecked(coche);
}
