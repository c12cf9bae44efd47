#pragma once
// Identification of the monitors: a window showing the digit of one monitor, closed by itself
// 850 ms after showing; a key pressed while it is shown tells that the monitor was seen.
#include <QDialog>
#include <QTimer>

class QLabel;

class TFchoixEcran : public QDialog {
  Q_OBJECT

 public:
  explicit TFchoixEcran(QWidget* parent = nullptr);
  // The digit shown (1 to 5; none from the sixth monitor on).
  void MontrerImage(int numero);
  int ImageVisible() const { return image_; }
  bool ToucheAppuyee() const { return touche_; }
  void EffacerTouche() { touche_ = false; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLabel* chiffre_;
  QTimer Timer1;
  int image_ = 0;
  bool touche_ = false;
};

// Monitor number picker: buttons "1" to "5", those above the monitor count hidden; exec() returns
// the chosen number (its Tag), 0 when closed without a button.
class TFsaisiePlace : public QDialog {
  Q_OBJECT

 public:
  TFsaisiePlace(int nombreEcrans, QWidget* parent = nullptr);
  int Tag() const { return tag_; }

 private:
  int tag_ = 0;
};
