#pragma once
// Front window of the sheet-type pickers: a line of context, and a button whose menu opens the
// national or the local list. exec() returns the chosen sheet code; the window has no close box
// and closes only once a type has been chosen.
#include <QDialog>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class ListeTypesFeuilles;

class TFchoixTypeFeuille : public QDialog {
  Q_OBJECT
 public:
  TFchoixTypeFeuille(ListeTypesFeuilles& nationales, ListeTypesFeuilles& locales, QWidget* parent = nullptr);

  int Tag = 0;
  QLabel* PNrencontre = nullptr;  // the caller writes its line of context here
  QPushButton* BTNmenu = nullptr;
  QMenu* PopupMenuCodeFeuille = nullptr;
  // How a list is shown (modally); its returned code.
  std::function<int(ListeTypesFeuilles&)> Montrer;

  void BTNmenuClick();
  void option1Click();  // "Feuilles nationales"
  void option2Click();  // "Feuilles locales"

 public slots:
  void reject() override;  // Escape does not close it

 private:
  void Choisir(ListeTypesFeuilles& liste);
  ListeTypesFeuilles& nationales_;
  ListeTypesFeuilles& locales_;
};
