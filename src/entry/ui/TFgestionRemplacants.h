#pragma once
// The substitutes of the professional sheets: each team's substitute is dragged onto the place he
// takes (a game of PRO A, a starter of PRO B) or back home. "sauvegarde" gives Tag 1, "abandon" 0.
#include <QDialog>
#include <array>
#include <vector>

#include "entry/remplacants.h"

class QLabel;
class QPushButton;
class PanneauGlissant;
class TDATA;

class FenetreRemplacantsPro : public QDialog {
  Q_OBJECT
 public:
  int Tag = 0;
  // per side: the home panel (index 0) and the place panels butA1 ... (butX1 ...)
  std::array<std::vector<QLabel*>, 2> buts;
  std::array<std::vector<QLabel*>, 2> lettres;
  std::array<PanneauGlissant*, 2> sources{};  // sourceA, sourceX
  QPushButton *BTNsauvegardeJoueurs = nullptr, *BTNabandonJoueurs = nullptr;
  const SaisieRemplacantsPro& Saisie() const { return s_; }

  void FormShow();
  // A drop of side `source`'s substitute at a point of the window.
  void Deposer(int source, QPoint dansFenetre);
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();

 protected:
  FenetreRemplacantsPro(TDATA& d, int places, const char* titre, QWidget* parent);
  virtual SaisieRemplacantsPro Preparer() = 0;
  virtual void Sauvegarder(const SaisieRemplacantsPro& s) = 0;
  void showEvent(QShowEvent* e) override;
  void reject() override {}

  TDATA& d_;

 private:
  void Placer(int cote, int place);
  SaisieRemplacantsPro s_;
};

// PRO A: the substitute replaces his starter in game 4 or in game 5.
class TFgestionRemplacants : public FenetreRemplacantsPro {
 public:
  explicit TFgestionRemplacants(TDATA& d, QWidget* parent = nullptr);

 protected:
  SaisieRemplacantsPro Preparer() override { return PreparerRemplacantsProA(d_); }
  void Sauvegarder(const SaisieRemplacantsPro& s) override { EnregistrerRemplacantsProA(d_, s); }
};

// PRO B: the substitute replaces one of the three starters.
class TFgestionRemplacantsPROB : public FenetreRemplacantsPro {
 public:
  explicit TFgestionRemplacantsPROB(TDATA& d, QWidget* parent = nullptr);

 protected:
  SaisieRemplacantsPro Preparer() override { return PreparerRemplacantsProB(d_); }
  void Sauvegarder(const SaisieRemplacantsPro& s) override { EnregistrerRemplacantsProB(d_, s); }
};
