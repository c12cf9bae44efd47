#pragma once
// "Configuration de l'organisme par défaut": a committee, a league and a zone chosen among the
// organisms, saved or destroyed.
#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "mainwindow/petits_reglages.h"

class QComboBox;
class TDATA;

class TFconfigOrganismeDefaut : public QDialog {
  Q_OBJECT

 public:
  explicit TFconfigOrganismeDefaut(TDATA& d, QWidget* parent = nullptr);
  void BTNenregistrerClick();
  void BTNdetruireClick();

 private:
  TDATA& d_;
  std::array<QComboBox*, 3> listes_{};
  std::array<std::vector<talvo::OrganismeChoisi>, 3> organismes_;
  std::array<std::optional<talvo::OrganismeChoisi>, 3> choix_;
};
