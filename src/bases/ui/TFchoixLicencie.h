#pragma once
// Picker of one licensee among those a search found: name, first name, licence, points and club
// per line; double click or OK chooses. Choisi() is the chosen position, -1 when none.
#include <QDialog>
#include <vector>

#include "core/types.h"

class QListWidget;

class TFchoixLicencie : public QDialog {
  Q_OBJECT
 public:
  TFchoixLicencie(const std::vector<typeJoueur>& licencies, QWidget* parent = nullptr);
  int Choisi() const { return choisi_; }
  QListWidget* Liste() const { return liste_; }

 private:
  QListWidget* liste_ = nullptr;
  int choisi_ = -1;
};
