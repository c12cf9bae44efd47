#pragma once
// One row describing a licensee base: its check box, club name, number, update date and count,
// with the origin ("C" binder, "D" disk) and the file path kept in hidden labels.
#include <QFrame>
#include <string>

#include "core/types.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TFcadreBaseLicencies : public QFrame {
  Q_OBJECT
 public:
  explicit TFcadreBaseLicencies(QWidget* parent = nullptr);
  // The entry shown; nom in place of the club name when not empty.
  void Remplir(const typeBase& b, const std::string& nom = {});
  // The entry as the row shows it (club number and name, date, origin and path).
  typeBase Base() const;

  QCheckBox* cac;
  QLineEdit *nomClub, *numeroClub, *dateMAJ, *nbLicencies;
  QLabel *nomFichier, *emplacement;
};
