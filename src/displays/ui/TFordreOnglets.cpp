/*
 * Lists tabs as coloured panels and lets the user drag them into a new order. Each panel keeps the
 * number it had at opening; ordre_ alone records which number stands at which place, while
 * panneaux_ and classeurs_ stay in opening order. A drop goes from PanneauOnglet to Deposer, which
 * changes ordre_, passes the move on to the sheets for tag 1, and has Placer lay the panels out
 * again.
 */
#include "displays/ui/TFordreOnglets.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "core/classeur.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "displays/ordre_onglets.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/ui/texte_ecran.h"

namespace {
// Private type, so that dragEnterEvent turns away anything dragged from elsewhere.
const char kMime[] = "application/x-talvo-onglet";
}

PanneauOnglet::PanneauOnglet(TFordreOnglets& f, int n, QWidget* parent) : QLabel(parent), numero(n), f_(f) {
  setCursor(Qt::PointingHandCursor);
  setAcceptDrops(true);
  setAutoFillBackground(true);
  setFixedSize(380, 25);
}

void PanneauOnglet::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // The place travels, not numero: Placer renews the property after each drop, while numero never
  // changes.
  mime->setData(kMime, QByteArray::number(property("place").toInt()));
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
}

void PanneauOnglet::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
}

void PanneauOnglet::dropEvent(QDropEvent* e) {
  // Unreadable data gives 0, which Deposer refuses.
  const int s = e->mimeData()->data(kMime).toInt();
  e->acceptProposedAction();
  f_.Deposer(s, property("place").toInt());
}

TFordreOnglets::TFordreOnglets(TDATA& d, QWidget* parent) : QDialog(parent), Tag(1), d_(d) {
  EnregistrerClasseur(d_, 0);
  std::vector<std::pair<QString, int>> v;
  int place = 1;
  // The number in the caption is the place at opening and moves with the panel: the third sheet
  // still ends in 3 once dragged to the top.
  for (const talvo::Onglet& o : talvo::ListeOnglets(d_))
    v.emplace_back(talvo::VersEcran(o.ONGLET) + " " + QString::number(place++), o.COULEURonglet);
  Construire(v);
}

TFordreOnglets::TFordreOnglets(TDATA& d, std::vector<OngletClasseur> classeurs, QWidget* parent)
    : QDialog(parent), Tag(2), d_(d), classeurs_(std::move(classeurs)) {
  std::vector<std::pair<QString, int>> v;
  // Reads the member, as the parameter has been moved from.
  for (const OngletClasseur& c : classeurs_)
    v.emplace_back(talvo::VersEcran(c.legende) + " // " + talvo::VersEcran(c.fichier), c.couleur);
  Construire(v);
}

void TFordreOnglets::Construire(const std::vector<std::pair<QString, int>>& panneaux) {
  setObjectName("TFordreOnglets");
  setWindowTitle(QString::fromUtf8("Ordre des onglets"));
  setModal(true);
  const int n = static_cast<int>(panneaux.size());
  PNaide = new QLabel(QString::fromUtf8("Faites glisser les onglets pour les ordonner"), this);
  PNaide->setObjectName("PNaide");
  PNaide->setAutoFillBackground(true);
  QPalette p = PNaide->palette();
  p.setColor(QPalette::Window, talvo::CouleurQt(2603261));
  PNaide->setPalette(p);
  PNaide->setGeometry(5, 5, 380, 25);
  for (int i = 0; i < n; ++i) {
    auto* l = new PanneauOnglet(*this, i + 1, this);
    l->setText(panneaux[static_cast<size_t>(i)].first);
    QPalette c = l->palette();
    c.setColor(QPalette::Window,
               talvo::CouleurQt(static_cast<uint32_t>(panneaux[static_cast<size_t>(i)].second)));
    l->setPalette(c);
    panneaux_.push_back(l);
    ordre_.push_back(i + 1);
  }
  auto* fermer = new QPushButton(QString::fromUtf8("Fermer"), this);
  fermer->setObjectName("BTNfermer");
  fermer->setToolTip(QString::fromUtf8("Fermeture de la fenêtre"));
  // With 4 tabs the last panel ends at 150, the button runs from 160 to 188 and the window is 195
  // high.
  fermer->setGeometry(5, 40 + 30 * n, 100, 28);
  connect(fermer, &QPushButton::clicked, this, &TFordreOnglets::BTNfermerClick);
  resize(390, 75 + 30 * n);
  Placer();
}

// With ordre_ = {2, 1, 3}, panel 2 goes to y = 35, panel 1 to 65 and panel 3 to 95. The object
// name follows the place, not the panel.
void TFordreOnglets::Placer() {
  for (size_t place = 1; place <= ordre_.size(); ++place) {
    QLabel* l = panneaux_[static_cast<size_t>(ordre_[place - 1] - 1)];
    l->setProperty("place", static_cast<int>(place));
    l->setObjectName("onglet_" + QString::number(place));
    l->move(5, 35 + 30 * static_cast<int>(place - 1));
  }
}

void TFordreOnglets::Deposer(int s, int t) {
  const int n = static_cast<int>(ordre_.size());
  if (s == t || s < 1 || t < 1 || s > n || t > n) return;
  talvo::DeposerOnglet(ordre_, s, t);
  // The sheets get the same move as ordre_; doing one without the other would part the screen from
  // the binder.
  if (Tag == 1) talvo::DeposerFeuille(d_, s, t);
  Placer();
}

QStringList TFordreOnglets::Legendes() const {
  QStringList v;
  for (int numero : ordre_) v << panneaux_[static_cast<size_t>(numero - 1)]->text();
  return v;
}

// For tag 2 only: with tag 1 classeurs_ is empty and the indexes would have nothing to point at.
std::vector<TFordreOnglets::OngletClasseur> TFordreOnglets::Classeurs() const {
  std::vector<OngletClasseur> v;
  for (int numero : ordre_) v.push_back(classeurs_[static_cast<size_t>(numero - 1)]);
  return v;
}

// reject() leads here too, so Escape and the frame's close also save and end as accepted. There is
// no way to cancel the moves.
void TFordreOnglets::BTNfermerClick() {
  // the new places reach the binder's file
  if (Tag == 1) EnregistrerClasseur(d_, 0);
  accept();
}
