#pragma once
// Reordering tabs by dragging one panel onto another: the sheet tabs of the open binder (tag 1;
// each drop is written to the sheets, the binder saved when the window closes) or the binder tabs
// of a hyper-binder (tag 2; the order is read back when it closes).
#include <QDialog>
#include <QLabel>
#include <string>
#include <vector>

class TDATA;

class TFordreOnglets : public QDialog {
  Q_OBJECT

 public:
  // A binder tab: its caption, its file and its colour (stored value).
  struct OngletClasseur {
    std::string legende, fichier;  // code page 1252
    int couleur = 0xFFFFFF;
  };

  // Tag 1: the sheets of the open binder (the binder is saved first).
  TFordreOnglets(TDATA& d, QWidget* parent = nullptr);
  // Tag 2: binder tabs.
  TFordreOnglets(TDATA& d, std::vector<OngletClasseur> classeurs, QWidget* parent = nullptr);

  int Tag;
  // The panel at place s dropped on the panel at place t.
  void Deposer(int s, int t);
  // Captions of the panels from the top.
  QStringList Legendes() const;
  // Tag 2: the binder tabs in their new order, once closed.
  std::vector<OngletClasseur> Classeurs() const;
  void BTNfermerClick();
  QLabel* PNaide;

 protected:
  void reject() override { BTNfermerClick(); }

 private:
  void Construire(const std::vector<std::pair<QString, int>>& panneaux);
  void Placer();

  TDATA& d_;
  std::vector<OngletClasseur> classeurs_;
  std::vector<int> ordre_;  // ordre_[place - 1]: the panel's number at opening
  std::vector<QLabel*> panneaux_;
};

// A tab panel: dragged by the hand, dropped on another.
class PanneauOnglet : public QLabel {
  Q_OBJECT

 public:
  PanneauOnglet(TFordreOnglets& f, int numero, QWidget* parent);
  int numero;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  TFordreOnglets& f_;
};
