#pragma once
// One row describing a club found on the central server: check box, name, number, and the short
// name in a hidden label.
#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;

class TcadreClub : public QFrame {
  Q_OBJECT
 public:
  explicit TcadreClub(QWidget* parent = nullptr);
  QCheckBox* cac;
  QLineEdit *nomClub, *numeroClub;
  QLabel* LBnomCourt;
};
