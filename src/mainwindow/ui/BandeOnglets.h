#pragma once
// The sheet-tab strip: one tab per sheet with its caption, its colour (stored value red + 256 x
// green + 65536 x blue) and an optional picture; on top (several rows when they do not fit, or one
// row with scroll buttons) or at the left.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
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
  // A "+" tab after the last one (a click emits plusClique).
  void DefinirOngletPlus(bool plus);
  QRect RectPlus() const;

  // The look of the strip as the tab settings give it.
  struct Look {
    bool gauche = false;  // at the left of the page, else on top
    bool angle = false;   // angled tabs
    bool espace = false;  // 6 pixels between tabs
    bool largeurVariable = true;
    bool multiLignes = true;
    bool centrer = false;
    int espaceAvant = 10;     // before the caption
    int largeurOnglet = 120;  // normal width of a tab when widths are not variable
    int largeurGauche = 300;  // strip width at the left
    // single row: widths between these (0: the normal width and 30 more); height of a tab; room
    // before the first tab; scroll buttons shown with "v,<>", not with "v"
    int largeurMin = 0;
    int largeurMax = 0;
    int hauteur = 24;
    int espaceInitial = 0;
    QString boutons = "v,<>";
  };
  void DefinirLook(const Look& l);
  const Look& LookCourant() const { return look_; }
  void DefinirGauche(bool gauche, int largeur = 300);
  void DefinirMultiLignes(bool multi);
  // One option of the look changed in place (the strip laid out and repainted).
  void ModifierLook(const std::function<void(Look&)>& f);
  // Whether the scroll buttons are shown (single row on top with "<>" in the layout).
  bool BoutonsDefilement() const;
  bool Gauche() const { return gauche_; }
  // Rectangle of tab i in the strip (for clicks in tests).
  QRect RectOnglet(int i) const;
  // The tab at that point of the strip; -1 when none is there.
  int OngletEn(const QPoint& p) const;
  // Where tab i writes its caption.
  QRect RectLegende(int i) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return !gauche_; }
  int heightForWidth(int w) const override;

 signals:
  void ongletClique(int index);
  void menuContextuel(const QPoint& global);
  void plusClique();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  std::vector<QRect> Disposition(int largeur) const;
  int LargeurOnglet(int i) const;
  QRect RectLegende(int i, const QRect& onglet) const;
  QFont PoliceLegende(bool actif) const;
  int Ecart() const;

  std::vector<Onglet> onglets_;
  int actif_ = -1;
  bool plus_ = false;
  int decalage_ = 0;  // first tab shown on a single row
  Look look_;
  bool& gauche_ = look_.gauche;
  bool& multi_ = look_.multiLignes;
  int& largeurGauche_ = look_.largeurGauche;
  QColor couleurActive_;
  QIcon imagesEtat_[2];  // every game played, acquired score
  QToolButton* precedent_;
  QToolButton* suivant_;
};
