#pragma once
// "Choix des couleurs": one panel per tab, a double click on a panel chooses that tab's colour.
// Tag 1: the sheet tabs (their colours written into CDSfeuilles by tab place); any other tag: the
// binder tabs given by the caller, who is told of each change.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <vector>

class QScrollArea;
class TDATA;

class TFchoixCouleurs : public QDialog {
  Q_OBJECT

 public:
  struct OngletClasseur {
    QString legende;
    QColor couleur;
  };
  TFchoixCouleurs(TDATA& d, int tag, QWidget* parent = nullptr);
  // Tag 2: the binder tabs and what to do when tab i takes a colour.
  void DefinirOngletsClasseurs(const std::vector<OngletClasseur>& onglets,
                               std::function<void(int, const QColor&)> changer);
  // The colour dialog (tests give their own); an invalid colour is a cancel.
  std::function<QColor(const QColor&)> choisirCouleur;
  // The panel named "onglet_" + n double-clicked.
  void PanneauDoubleClic(QLabel* panneau);

 private:
  QLabel* AjouterPanneau(int p, int numero, const QString& legende, const QColor& c);
  TDATA& d_;
  int tag_;
  QWidget* SBonglets;
  std::function<void(int, const QColor&)> changerClasseur_;
};
