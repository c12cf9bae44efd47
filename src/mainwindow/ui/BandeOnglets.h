#pragma once
// The sheet-tab strip: one tab per sheet with its caption, its colour (stored value red + 256 x
// green + 65536 x blue) and an optional picture; on top (several rows when they do not fit, or one
// row with scroll buttons) or at the left.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QToolButton;

class BandeOnglets : public QWidget {
  Q_OBJECT

 public:
  struct Onglet {
    QString legende;
    QColor couleur;
    int image = -1;  // 0 every game played, 1 score acquired
  };

  explicit BandeOnglets(QWidget* parent = nullptr);
  static QColor CouleurStockee(int valeur);

  void Vider();
  void Ajouter(const Onglet& o);
  int Nombre() const { return static_cast<int>(onglets_.size()); }
  const Onglet& At(int i) const { return onglets_[static_cast<size_t>(i)]; }
  void DefinirLegende(int i, const QString& legende);
  int Actif() const { return actif_; }
  // Makes tab i active without a signal (-1: none).
  void DefinirActif(int i);
  void DefinirCouleurActive(const QColor& c);

  void DefinirGauche(bool gauche, int largeur = 300);
  void DefinirMultiLignes(bool multi);
  bool Gauche() const { return gauche_; }
  // Rectangle of tab i in the strip (for clicks in tests).
  QRect RectOnglet(int i) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return !gauche_; }
  int heightForWidth(int w) const override;

 signals:
  void ongletClique(int index);
  void menuContextuel(const QPoint& global);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  std::vector<QRect> Disposition(int largeur) const;
  int LargeurOnglet(int i) const;

  std::vector<Onglet> onglets_;
  int actif_ = -1;
  int decalage_ = 0;  // first tab shown on a single row
  bool gauche_ = false;
  bool multi_ = true;
  int largeurGauche_ = 300;
  QColor couleurActive_;
  QToolButton* precedent_;
  QToolButton* suivant_;
};
