#pragma once
// The main window's strip of reminders: the clock's and those of chronometers 1 to 4, each shown
// while its window exists; and the strip of the five slideshow reminders.
#include <QFrame>
#include <array>

#include "displays/ui/outils_ecrans.h"

class QLabel;
class QToolButton;
class TcadreDiaporamaRappel;

// Reminder of chronometer n (chrono1rappel ...): table box, buttons, time and tab caption.
class TcadreChronoRappel : public QFrame {
  Q_OBJECT

 public:
  TcadreChronoRappel(int numero, talvo::ImagesListe images, QWidget* parent);
  int Numero() const { return numero_; }
  void DefinirImage(QToolButton* b, int image);
  int Image(const QToolButton* b) const;
  void DefinirCouleur(uint32_t bbggrr);
  QColor Couleur() const;

  QLabel* PNtable;
  QToolButton *BTNconfig, *BTNpause, *BTNchrono, *BTNfermer;
  QLabel* LBtemps;
  QLabel* sb;

 private:
  int numero_;
  talvo::ImagesListe images_;
};

// The clock's reminder: the time after two blanks, show / hide and close buttons.
class THorlogeRappel : public QFrame {
  Q_OBJECT

 public:
  THorlogeRappel(talvo::ImagesListe images, QWidget* parent);
  void DefinirImageVisible(bool visible);
  int ImageVisible() const { return image_; }
  QLabel* LBheure;
  QToolButton *BTNhorlogeVisible, *BTNfermerHorloge;

 private:
  talvo::ImagesListe images_;
  int image_ = 36;
};

class BandeChronos : public QFrame {
  Q_OBJECT

 public:
  BandeChronos(talvo::ImagesListe images, QWidget* parent);
  THorlogeRappel* HorlogeRappel;
  std::array<TcadreChronoRappel*, 4> rappels;  // chronometers 1 to 4
};

class BandeDiaporamas : public QFrame {
  Q_OBJECT

 public:
  BandeDiaporamas(talvo::ImagesListe images, QWidget* parent);
  std::array<TcadreDiaporamaRappel*, 5> rappels;  // monitors 0 to 4
  int NombreVisibles() const;
};
