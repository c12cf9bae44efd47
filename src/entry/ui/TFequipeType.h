#pragma once
// "  L'équipe type ": the selected typical team's players dragged onto the sheet's letters and
// onto the captain slot. "sauvegarde" gives Tag 1, "abandon" 0; the placement is then read back.
#include <QDialog>
#include <array>

#include "bases/bases_clubs.h"
#include "entry/equipes_types.h"

class QLabel;
class QPushButton;
class PanneauGlissant;
class TDATA;

class TFequipeType : public QDialog {
  Q_OBJECT
 public:
  // recherche: the look-ups of the typical team's players (the run's server services).
  TFequipeType(TDATA& d, int equipeSaisie, const ContexteRecherche& recherche, QWidget* parent = nullptr);
  int Tag = 0;
  ContexteRecherche recherche;
  std::array<PanneauGlissant*, 10> sources{};
  std::array<QLabel*, 10> buts{}, lettres{};
  PanneauGlissant* PNcapitaine = nullptr;
  QPushButton *BTNsauvegardeJoueurs = nullptr, *BTNabandonJoueurs = nullptr;
  const PlacementEquipeType& Placement() const { return p_; }

  void FormShow();
  void initialisation();
  // Panel j (0..9) let go at a point of the window; the captain slot likewise.
  void DeposerJoueur(int j, QPoint dansFenetre);
  void DeposerCapitaine(QPoint dansFenetre);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QRect PlaceListe(int j) const;

  TDATA& d_;
  int equipeSaisie_;
  PlacementEquipeType p_;
};
