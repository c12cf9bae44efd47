/*
 * Builds the substitute window shared by the PRO A and PRO B sheets: one column per side, with a
 * home panel, the places below it and one draggable substitute. The subclasses supply the number
 * of places, the title and, through Preparer and Sauvegarder, the loading and storing. Showing the
 * window fills s_ from Preparer, a drop changes s_.choix, and the save button hands s_ to
 * Sauvegarder.
 */
#include "entry/ui/TFgestionRemplacants.h"

#include <QLabel>
#include <QPushButton>

#include "core/tdata.h"
#include "entry/ui/PanneauGlissant.h"
#include "platform/ui/texte_ecran.h"

using talvo::TexteEcran;

namespace {

constexpr int kLargeur = 240, kHauteur = 36;
// Place 0 is the home panel at the top of the column; Case(1, 2) starts at x = 60 + 420 = 480 and
// y = 90 + 112 = 202.
QRect Case(int cote, int place) { return {60 + 420 * cote, 90 + 56 * place, kLargeur, kHauteur}; }

QLabel* Panneau(QWidget* parent, const QString& nom, const QRect& r) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setGeometry(r);
  return l;
}

}  // namespace

FenetreRemplacantsPro::FenetreRemplacantsPro(TDATA& d, int places, const char* titre, QWidget* parent)
    : QDialog(parent), d_(d) {
  setWindowTitle(QString::fromUtf8(titre));
  // These flags leave a title bar without a close button. Together with the empty reject(), which
  // stops Escape, they leave the two buttons as the way out, since those call done() directly.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(800, 160 + 56 * places + 60);
  auto* bandeau = new QLabel(
      QString::fromUtf8("Faites glisser les remplaçants sur les titulaires\r\n et inversement si nécessaire"),
      this);
  bandeau->setGeometry(20, 10, 760, 60);
  bandeau->setAlignment(Qt::AlignCenter);
  for (int cote = 0; cote < 2; ++cote) {
    const QString c = cote == 0 ? "A" : "X";
    buts[size_t(cote)].push_back(Panneau(this, "but" + c + "0", Case(cote, 0)));
    buts[size_t(cote)][0]->setText(QString::fromUtf8("remplaçant équipe ") + c);
    // The home panel has no letter; the null entry keeps lettres and buts on the same index, so
    // code that walks the letters must start at 1.
    lettres[size_t(cote)].push_back(nullptr);
    for (int k = 1; k <= places; ++k) {
      buts[size_t(cote)].push_back(Panneau(this, QString("but%1%2").arg(c).arg(k), Case(cote, k)));
      auto* l = new QLabel(this);
      l->setObjectName(QString("lettre%1%2").arg(c).arg(k));
      l->setGeometry(Case(cote, k).left() - 50, Case(cote, k).top(), 44, kHauteur);
      l->setAlignment(Qt::AlignCenter);
      lettres[size_t(cote)].push_back(l);
    }
    sources[size_t(cote)] = new PanneauGlissant(this);
    sources[size_t(cote)]->setObjectName("source" + c);
    sources[size_t(cote)]->setStyleSheet("QLabel { background: #FFFF99; }");
    connect(sources[size_t(cote)], &PanneauGlissant::depose, this,
            [this, cote](QPoint p) { Deposer(cote, p); });
  }
  const int y = height() - 50;
  BTNsauvegardeJoueurs = new QPushButton("sauvegarde", this);
  BTNsauvegardeJoueurs->setObjectName("BTNsauvegardeJoueurs");
  BTNsauvegardeJoueurs->setGeometry(220, y, 160, 36);
  BTNabandonJoueurs = new QPushButton("   abandon", this);
  BTNabandonJoueurs->setObjectName("BTNabandonJoueurs");
  BTNabandonJoueurs->setGeometry(420, y, 160, 36);
  connect(BTNsauvegardeJoueurs, &QPushButton::clicked, this,
          &FenetreRemplacantsPro::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QPushButton::clicked, this, &FenetreRemplacantsPro::BTNabandonJoueursClick);
}

void FenetreRemplacantsPro::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void FenetreRemplacantsPro::FormShow() {
  // Preparer is called here and not in the constructor, where the subclass's override would not
  // yet be reachable. A new showing also replaces a choice that was not saved.
  s_ = Preparer();
  for (int cote = 0; cote < 2; ++cote) {
    const auto& places = s_.places[size_t(cote)];
    // s_.places counts from 0 and the panels from 1, hence k + 1. With three places buts holds
    // four panels, so k stops at 2 even if the list is longer.
    for (size_t k = 0; k < places.size() && k + 1 < buts[size_t(cote)].size(); ++k) {
      lettres[size_t(cote)][k + 1]->setText(TexteEcran(places[k].lettre));
      buts[size_t(cote)][k + 1]->setText(TexteEcran(places[k].nom));
    }
    sources[size_t(cote)]->setText(TexteEcran(s_.remplacant[size_t(cote)]));
    Placer(cote, s_.placeInitiale[size_t(cote)]);
  }
}

// The index is used unchecked, so place must lie between 0 and the number of places. The
// substitute is raised because it covers the panel it lands on.
void FenetreRemplacantsPro::Placer(int cote, int place) {
  sources[size_t(cote)]->setGeometry(buts[size_t(cote)][size_t(place)]->geometry());
  sources[size_t(cote)]->raise();
}

void FenetreRemplacantsPro::Deposer(int source, QPoint dansFenetre) {
  // a place takes only its own side's substitute
  const auto& cibles = buts[size_t(source)];
  for (size_t k = 0; k < cibles.size(); ++k)
    if (Contient(cibles[k], this, dansFenetre)) {
      Placer(source, int(k));
      // The index is stored as found, so 0 means back home and undoes a replacement. A drop
      // outside this side's panels leaves the choice as it was.
      s_.choix[size_t(source)] = int(k);
      return;
    }
}

void FenetreRemplacantsPro::BTNsauvegardeJoueursClick() {
  Tag = 1;
  // Stored before done(), so the data is already up to date when exec() returns to the caller.
  Sauvegarder(s_);
  done(Tag);
}

void FenetreRemplacantsPro::BTNabandonJoueursClick() {
  Tag = 0;
  done(Tag);
}

TFgestionRemplacants::TFgestionRemplacants(TDATA& d, QWidget* parent)
    : FenetreRemplacantsPro(d, 2, " gestion des remplaçants", parent) {
  setObjectName("TFgestionRemplacants");
}

// Three places per side make the window 160 + 168 + 60 = 388 high, against 332 for the two of PRO
// A.
TFgestionRemplacantsPROB::TFgestionRemplacantsPROB(TDATA& d, QWidget* parent)
    : FenetreRemplacantsPro(d, 3, "Gestion des remplaçants en PRO B", parent) {
  setObjectName("TFgestionRemplacantsPROB");
}
