/*
 * Lays out the typical-team window and turns the drops of ten draggable panels into a
 * PlacementEquipeType. Showing the window runs FormShow, which resets the placement and the panels
 * before loading the captions, so the drops of an earlier showing do not survive. A drop is
 * hit-tested against the letter places first, then the captain slot, and the widgets and p_ are
 * changed together. The buttons just set Tag and close; the result is read afterwards through
 * Placement().
 */
#include "entry/ui/TFequipeType.h"

#include <QLabel>
#include <QPushButton>

#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "entry/ui/PanneauGlissant.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;

namespace {
constexpr int kLargeur = 330, kHauteur = 40;
}

TFequipeType::TFequipeType(TDATA& d, int equipeSaisie, const ContexteRecherche& recherche, QWidget* parent)
    : QDialog(parent), recherche(recherche), d_(d), equipeSaisie_(equipeSaisie) {
  setObjectName("TFequipeType");
  setWindowTitle(QString::fromUtf8("  L'équipe type "));
  // Ten rows of 48 below an offset of 79, plus 130 for the buttons, give 689; the last row ends at
  // 599 and the buttons start at 639.
  setFixedSize(900, 48 * 10 + 79 + 130);
  auto* consigne =
      new QLabel(QString::fromUtf8("Faites glisser les joueurs de gauche à droite \r\n et inversement si "
                                   "nécessaire\r\nou sur l'emplacement du Capitaine"),
                 this);
  consigne->setGeometry(20, 4, 860, 70);
  consigne->setAlignment(Qt::AlignCenter);
  for (int k = 0; k < 10; ++k) {
    buts[size_t(k)] = new QLabel(this);
    buts[size_t(k)]->setObjectName(QString("but%1").arg(k + 1));
    buts[size_t(k)]->setFrameShape(QFrame::Panel);
    buts[size_t(k)]->setFrameShadow(QFrame::Sunken);
    // Row 0 at y = 79 belongs to the captain slot, so the places start one row lower: k = 0 gives
    // y = 127, k = 9 gives 559.
    buts[size_t(k)]->setGeometry(500, 48 * (k + 1) + 79, kLargeur, kHauteur);
    lettres[size_t(k)] = new QLabel(this);
    lettres[size_t(k)]->setObjectName(QString("lettre%1").arg(k + 1));
    lettres[size_t(k)]->setGeometry(450, 48 * (k + 1) + 79, 44, kHauteur);
    lettres[size_t(k)]->setAlignment(Qt::AlignCenter);
  }
  PNcapitaine = new PanneauGlissant(this);
  PNcapitaine->setObjectName("PNcapitaine");
  PNcapitaine->setGeometry(500, 79, kLargeur, kHauteur);
  PNcapitaine->setToolTip("Capitaine");
  connect(PNcapitaine, &PanneauGlissant::depose, this, &TFequipeType::DeposerCapitaine);
  for (int j = 0; j < 10; ++j) {
    sources[size_t(j)] = new PanneauGlissant(this);
    sources[size_t(j)]->setObjectName(QString("source%1").arg(j + 1));
    sources[size_t(j)]->setStyleSheet("QLabel { background: #FFFF99; }");
    connect(sources[size_t(j)], &PanneauGlissant::depose, this, [this, j](QPoint p) { DeposerJoueur(j, p); });
  }
  BTNsauvegardeJoueurs = new QPushButton("sauvegarde", this);
  BTNsauvegardeJoueurs->setObjectName("BTNsauvegardeJoueurs");
  BTNsauvegardeJoueurs->setGeometry(280, height() - 50, 160, 36);
  BTNabandonJoueurs = new QPushButton("   abandon", this);
  BTNabandonJoueurs->setObjectName("BTNabandonJoueurs");
  BTNabandonJoueurs->setGeometry(480, height() - 50, 160, 36);
  connect(BTNsauvegardeJoueurs, &QPushButton::clicked, this, [this] {
    Tag = 1;
    done(Tag);
  });
  connect(BTNabandonJoueurs, &QPushButton::clicked, this, [this] {
    Tag = 0;
    done(Tag);
  });
}

// Home position of panel j, level with place j of the right column: j = 0 gives (40, 127).
QRect TFequipeType::PlaceListe(int j) const { return {40, 48 * (j + 1) + 79, kLargeur, kHauteur}; }

void TFequipeType::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFequipeType::FormShow() {
  p_ = PlacementEquipeType{};
  // Must run before the captions are set, because it clears the text of the source panels.
  initialisation();
  const auto panneaux = PanneauxEquipeType(d_, recherche);
  for (int j = 0; j < 10; ++j) {
    sources[size_t(j)]->setVisible(panneaux[size_t(j)].visible);
    sources[size_t(j)]->setText(TexteEcran(panneaux[size_t(j)].legende));
  }
  PNcapitaine->setText("Capitaine");
}

void TFequipeType::initialisation() {
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  // The window has ten places, so a larger team is cut to ten; the places from n on are hidden.
  const int n = std::min(JoueursParEquipe(code), 10);
  for (int k = 0; k < 10; ++k) {
    buts[size_t(k)]->setVisible(k < n);
    lettres[size_t(k)]->setVisible(k < n);
    if (k < n) lettres[size_t(k)]->setText(TexteEcran(LettreJoueur(equipeSaisie_, k + 1, code)));
  }
  for (int j = 0; j < 10; ++j) {
    sources[size_t(j)]->setGeometry(PlaceListe(j));
    sources[size_t(j)]->clear();
    // -1 marks a panel that holds no place; DeposerJoueur tests it before taking a player back.
    // p_.TagPanneau below starts from the same value.
    sources[size_t(j)]->Tag = -1;
  }
  p_.TagPanneau.fill(-1);
}

// Panels count from 0 and places from 1: panel j = 2 let go on buts[4] records place 5 and sets
// its Tag to 5. The captain branch leaves Tag as it is, so naming a captain does not give up the
// place he holds.
void TFequipeType::DeposerJoueur(int j, QPoint point) {
  PanneauGlissant* s = sources[size_t(j)];
  for (int k = 0; k < 10; ++k)
    if (Contient(buts[size_t(k)], this, point)) {
      s->setGeometry(buts[size_t(k)]->geometry());
      s->raise();
      p_.PoserJoueur(j, k + 1, Stocke(s->text()));
      s->Tag = k + 1;
      return;
    }
  if (Contient(PNcapitaine, this, point)) {
    PNcapitaine->setText("Capitaine : " + s->text());
    p_.PoserCapitaine(Stocke(s->text()));
    return;
  }
  // the background takes back a placed panel
  if (s->Tag < 0) return;
  p_.RetirerJoueur(j);
  s->Tag = -1;
  s->setGeometry(PlaceListe(j));
}

// Only a drop on the background removes the captain; on his own slot or on a letter place it
// changes nothing.
void TFequipeType::DeposerCapitaine(QPoint point) {
  if (Contient(PNcapitaine, this, point)) return;
  for (QLabel* b : buts)
    if (Contient(b, this, point)) return;
  PNcapitaine->setText("Capitaine");
  p_.RetirerCapitaine();
}
