/*
 * Lays out, paints and hit-tests a row, several rows or a left column of tabs. Disposition() is
 * the single source of geometry: painting, clicks, caption rectangles and height each call it
 * again, so no rectangle is stored and update() is enough after a change of scroll offset. The "+"
 * tab, when on, is one more rectangle after those of onglets_, and so has index Nombre(). gauche_,
 * multi_ and largeurGauche_ are references into look_, so writing either side changes both.
 * Changes that can affect the size also call updateGeometry() so that the parent layout asks for
 * the size again.
 */
#include "mainwindow/ui/BandeOnglets.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "mainwindow/icones.h"
#include "mainwindow/ui/icones_theme.h"

namespace {
constexpr int kMarge = 10;
constexpr int kBoutons = 44;  // room of the two scroll buttons on a single row
}  // namespace

BandeOnglets::BandeOnglets(QWidget* parent) : QWidget(parent) {
  setObjectName("Tonglets");
  setMouseTracking(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  imagesEtat_[0] = talvo::Icone(talvo::kIconeOngletJoue, talvo::FondIcone::Clair);
  imagesEtat_[1] = talvo::Icone(talvo::kIconeOngletScoreAcquis, talvo::FondIcone::Clair);
  precedent_ = new QToolButton(this);
  precedent_->setObjectName("Tonglets_precedent");
  precedent_->setArrowType(Qt::LeftArrow);
  suivant_ = new QToolButton(this);
  suivant_->setObjectName("Tonglets_suivant");
  suivant_->setArrowType(Qt::RightArrow);
  precedent_->hide();
  suivant_->hide();
  // The offset counts tabs, not pixels: each click hides or brings back one whole tab at the start
  // of the row, and it stops at 0.
  connect(precedent_, &QToolButton::clicked, this, [this] {
    decalage_ = std::max(0, decalage_ - 1);
    update();
  });
  connect(suivant_, &QToolButton::clicked, this, [this] {
    decalage_ = std::min(Nombre() - 1, decalage_ + 1);
    update();
  });
}

// Red is the lowest byte, the reverse of the usual 0xRRGGBB. For example 33023 is 0x0080FF, which
// gives red 255, green 128, blue 0.
QColor BandeOnglets::CouleurStockee(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// The scroll offset goes back to 0 with the tabs, otherwise the first tabs of the next set would
// start hidden. The look, the "+" tab and the active colour are kept.
void BandeOnglets::Vider() {
  onglets_.clear();
  actif_ = -1;
  decalage_ = 0;
  updateGeometry();
  update();
}

void BandeOnglets::Ajouter(const Onglet& o) {
  onglets_.push_back(o);
  updateGeometry();
  update();
}

void BandeOnglets::DefinirLegende(int i, const QString& legende) {
  if (i < 0 || i >= Nombre()) return;
  onglets_[static_cast<size_t>(i)].legende = legende;
  updateGeometry();
  update();
}

// An index out of range means no active tab, so call this after the tabs have been added: asking
// for tab 2 of an empty strip gives -1.
void BandeOnglets::DefinirActif(int i) {
  actif_ = (i >= 0 && i < Nombre()) ? i : -1;
  update();
}

void BandeOnglets::DefinirCouleurActive(const QColor& c) {
  couleurActive_ = c;
  update();
}

void BandeOnglets::DefinirOngletPlus(bool plus) {
  plus_ = plus;
  updateGeometry();
  update();
}

QRect BandeOnglets::RectPlus() const {
  if (!plus_) return {};
  const auto r = Disposition(width());
  // With plus_ set the list holds at least the "+" rectangle, so back() is valid even without any
  // sheet tab.
  return r.back();
}

// The copy already changes gauche_ and largeurGauche_, which live in look_. The call after it is
// there for the size policy, the new layout and the repaint.
void BandeOnglets::DefinirLook(const Look& l) {
  look_ = l;
  DefinirGauche(l.gauche, l.largeurGauche);
}

// The fixed direction follows the position: a left strip has a set width and a free height, a top
// strip the opposite.
void BandeOnglets::DefinirGauche(bool gauche, int largeur) {
  gauche_ = gauche;
  largeurGauche_ = largeur;
  setSizePolicy(gauche ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                gauche ? QSizePolicy::Preferred : QSizePolicy::Fixed);
  updateGeometry();
  update();
}

// The function works on look_ itself, so the aliases follow at once. A tab height below 12 is
// raised to 12.
void BandeOnglets::ModifierLook(const std::function<void(Look&)>& f) {
  f(look_);
  look_.hauteur = std::max(look_.hauteur, 12);
  DefinirGauche(look_.gauche, look_.largeurGauche);
  // Called by hand because an option can change without the widget changing size, and the scroll
  // buttons are shown and placed only there. The null event is harmless as resizeEvent does not
  // read it.
  resizeEvent(nullptr);
}

bool BandeOnglets::BoutonsDefilement() const { return !gauche_ && !multi_ && look_.boutons.contains("<>"); }

void BandeOnglets::DefinirMultiLignes(bool multi) {
  multi_ = multi;
  updateGeometry();
  update();
}

int BandeOnglets::Ecart() const { return look_.espace ? 6 : 0; }

QFont BandeOnglets::PoliceLegende(bool actif) const {
  QFont f = font();
  f.setBold(actif);
  return f;
}

// Width of one tab before any limit set by the strip. With the default look on a single row the
// limits are 120 and 120 + 30 = 150: a caption of 100 pixels needs 100 + 10 + 10 = 120, or 136
// with a picture, and a longer one stops at 150 and is elided when painted.
int BandeOnglets::LargeurOnglet(int i) const {
  if (i >= Nombre()) return 40;  // the "+" tab
  // measured bold, as the active tab shows it, so that a tab's caption is whole once it is chosen
  const QFontMetrics fm(PoliceLegende(true));
  int w = fm.horizontalAdvance(onglets_[static_cast<size_t>(i)].legende) + look_.espaceAvant + kMarge;
  if (onglets_[static_cast<size_t>(i)].image >= 0) w += 16;
  if (!look_.largeurVariable) return std::max(look_.largeurOnglet, 20);
  if (!look_.multiLignes) {
    const int mini = look_.largeurMin > 0 ? look_.largeurMin : look_.largeurOnglet;
    const int maxi = look_.largeurMax > 0 ? look_.largeurMax : look_.largeurOnglet + 30;
    // The upper limit is raised to the lower one when the settings cross, since std::clamp is
    // undefined with its bounds reversed.
    return std::clamp(w, mini, std::max(mini, maxi));
  }
  return std::max(w, 60);
}

// One rectangle per tab, in tab order, then that of the "+" tab. The width given matters only for
// several rows, which lets heightForWidth() try a width the strip does not have yet.
std::vector<QRect> BandeOnglets::Disposition(int largeur) const {
  std::vector<QRect> r(onglets_.size() + (plus_ ? 1 : 0));
  const int nombre = static_cast<int>(r.size());
  if (gauche_) {
    for (int i = 0; i < nombre; ++i)
      r[static_cast<size_t>(i)] = QRect(0, i * look_.hauteur, largeurGauche_, look_.hauteur);
    return r;
  }
  if (!multi_) {
    int x = look_.espaceInitial;
    for (int i = 0; i < nombre; ++i) {
      const int w = LargeurOnglet(i);
      // Tabs before the offset keep their place in the list with a null rectangle, so indexes
      // still match onglets_, and x does not advance for them: the first shown tab starts at
      // espaceInitial.
      r[static_cast<size_t>(i)] = i < decalage_ ? QRect() : QRect(x, 0, w, look_.hauteur);
      if (i >= decalage_) x += w + Ecart();
    }
    return r;
  }
  const int debut = look_.espaceInitial;
  int x = debut, y = 0;
  for (int i = 0; i < nombre; ++i) {
    // A tab wider than the strip is cut to the room of one row, but not below 60 pixels.
    const int w = std::min(LargeurOnglet(i), std::max(largeur - debut, 60));
    // The test on x keeps the first tab of a row from wrapping, which would leave an empty row
    // above it. With a strip of 300, no gap and three tabs of 120, the third would end at 360, so
    // it goes to x 0, y 24.
    if (x > debut && x + w > largeur) {
      x = debut;
      y += look_.hauteur;
    }
    r[static_cast<size_t>(i)] = QRect(x, y, w, look_.hauteur);
    x += w + Ecart();
  }
  return r;
}

QRect BandeOnglets::RectOnglet(int i) const {
  const auto r = Disposition(width());
  return (i >= 0 && i < Nombre()) ? r[static_cast<size_t>(i)] : QRect();
}

// Takes the tab's rectangle from the caller so that painting does not lay the strip out again for
// each tab. The index must be valid here; the public overload checks it. 16 pixels are left for
// the picture, the same as LargeurOnglet() adds.
QRect BandeOnglets::RectLegende(int i, const QRect& onglet) const {
  QRect texte = onglet.adjusted(look_.espaceAvant, 0, -kMarge / 2, 0);
  if (onglets_[static_cast<size_t>(i)].image >= 0) texte.setLeft(texte.left() + 16);
  return texte;
}

QRect BandeOnglets::RectLegende(int i) const {
  return (i >= 0 && i < Nombre()) ? RectLegende(i, RectOnglet(i)) : QRect();
}

int BandeOnglets::heightForWidth(int w) const {
  if (onglets_.empty() && !plus_) return look_.hauteur;
  if (!multi_) return look_.hauteur;
  int h = 0;
  // QRect::bottom() is the last pixel inside, hence the + 1: two rows of 24 end at 47 and give a
  // height of 48.
  for (const QRect& q : Disposition(w)) h = std::max(h, q.bottom() + 1);
  return std::max(h, look_.hauteur);
}

QSize BandeOnglets::sizeHint() const {
  if (gauche_) return {largeurGauche_, std::max(look_.hauteur, Nombre() * look_.hauteur)};
  // The parent's width stands for the width to come, because the number of rows, and so the
  // height, depends on it.
  const int w = parentWidget() ? parentWidget()->width() : 800;
  return {w, heightForWidth(w)};
}

void BandeOnglets::resizeEvent(QResizeEvent*) {
  const bool boutons = BoutonsDefilement();
  precedent_->setVisible(boutons);
  suivant_->setVisible(boutons);
  precedent_->setGeometry(width() - kBoutons, 0, kBoutons / 2, look_.hauteur);
  suivant_->setGeometry(width() - kBoutons / 2, 0, kBoutons / 2, look_.hauteur);
  // A new width can change the number of rows. A new layout is asked for only when the height no
  // longer fits, so that a resize which settles the height does not start another.
  if (!gauche_ && multi_ && height() != heightForWidth(width())) updateGeometry();
}

void BandeOnglets::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto r = Disposition(width());
  for (int i = 0; i < Nombre(); ++i) {
    const QRect q = r[static_cast<size_t>(i)];
    if (q.isNull()) continue;
    const Onglet& o = onglets_[static_cast<size_t>(i)];
    const bool actif = i == actif_;
    QColor fond = actif && couleurActive_.isValid() ? couleurActive_ : o.couleur;
    // Inactive tabs are darkened so that the active one stands out even when no active colour is
    // set.
    if (!actif) fond = fond.darker(112);
    p.setPen(QPen(actif ? Qt::black : Qt::darkGray, actif ? 2 : 1));
    p.setBrush(fond);
    // The active tab reaches one pixel lower than the others.
    const QRect cadre = q.adjusted(1, 1, -1, actif ? 0 : -1);
    // Angled tabs are trapeziums, their top corners 6 pixels in from the sides. They are drawn
    // only on top; a left strip keeps rounded rectangles.
    if (look_.angle && !gauche_)
      p.drawPolygon(QPolygon({cadre.bottomLeft(), cadre.topLeft() + QPoint(6, 0),
                              cadre.topRight() - QPoint(6, 0), cadre.bottomRight()}));
    else
      p.drawRoundedRect(cadre, 4, 4);
    const QRect texte = RectLegende(i, q);
    if (o.image >= 0) {
      // the two state pictures: every game played, acquired score
      const QRect pic(q.left() + 4, q.top() + 5, 14, 14);
      imagesEtat_[o.image == 0 ? 0 : 1].paint(&p, pic);
    }
    const QFont f = PoliceLegende(actif);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(texte, Qt::AlignVCenter | (look_.centrer ? Qt::AlignHCenter : Qt::AlignLeft),
               QFontMetrics(f).elidedText(o.legende, Qt::ElideRight, texte.width()));
  }
  if (plus_ && !r.back().isNull()) {
    const QRect q = r.back().adjusted(1, 1, -1, -1);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(q, 4, 4);
    QFont f = PoliceLegende(true);
    f.setPointSize(f.pointSize() + 4);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(q, Qt::AlignCenter, "+");
  }
}

// Tabs scrolled out have null rectangles, which contain no point, so they cannot be hit. The "+"
// tab is not searched and gives -1, like a gap.
int BandeOnglets::OngletEn(const QPoint& p) const {
  const auto r = Disposition(width());
  for (int i = 0; i < Nombre(); ++i)
    if (r[static_cast<size_t>(i)].contains(p)) return i;
  return -1;
}

void BandeOnglets::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  // The active tab is set before the signal, so a slot that reads Actif() gets the new one. A
  // click on the tab already active emits the signal again.
  if (const int i = OngletEn(e->position().toPoint()); i >= 0) {
    actif_ = i;
    update();
    emit ongletClique(i);
    return;
  }
  if (plus_ && Disposition(width()).back().contains(e->position().toPoint())) emit plusClique();
}

void BandeOnglets::contextMenuEvent(QContextMenuEvent* e) { emit menuContextuel(e->globalPos()); }
