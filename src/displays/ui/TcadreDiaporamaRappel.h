#pragma once
// The main window's reminder of a monitor's slideshow: the current slide's description on its
// colour, with start / stop, settings and close buttons.
#include <QFrame>

#include "displays/ui/outils_ecrans.h"

class QLabel;
class QToolButton;

class TcadreDiaporamaRappel : public QFrame {
  Q_OBJECT

 public:
  TcadreDiaporamaRappel(int ecran, talvo::ImagesListe images, QWidget* parent);
  int Ecran() const { return ecran_; }

  // The current slide: description (code page 1252) on its colour ($BBGGRR).
  void MontrerDiapo(const std::string& description, uint32_t couleur);
  // Picture 26 while the slideshow runs, 25 while it is paused.
  void MontrerEtat(bool enCours);
  int ImageBouton() const { return image_; }
  QString Libelle() const;

  QWidget* PNfond;
  QLabel* PNlibelle;
  QToolButton *BTNdiaporamaRappel, *BTNdiaporamaRappelConfig, *BTNfermerDiapo;

 signals:
  void basculer(int ecran);
  void configurer(int ecran);
  void fermer(int ecran);

 private:
  int ecran_;
  int image_ = 26;
  talvo::ImagesListe images_;
};
