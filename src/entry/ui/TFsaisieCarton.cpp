/*
 * Gathers the fields of one card and leaves checking and storing to ValiderCarton. The constructor
 * builds the player list from the sheet, loads card Tag into the widgets and then connects the
 * signals. Champs reads the widgets back into a ChampsCarton, the structure used for loading, so
 * the button ids mean the same in both directions.
 */
#include "entry/ui/TFsaisieCarton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "entry/cartons.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;
using talvo::VersEcran;

TFsaisieCarton::TFsaisieCarton(TDATA& d, int tag, QWidget* parent) : QDialog(parent), Tag(tag), d_(d) {
  setWindowTitle(QString::fromUtf8("Saisie d'un carton"));
  auto* haut = new QHBoxLayout;
  auto* joueurs = new QGroupBox(this);
  auto* lj = new QVBoxLayout(joueurs);
  RGjoueurs = new QButtonGroup(this);
  const auto lignes = LignesJoueursCarton(d_);
  for (size_t i = 0; i < lignes.size(); ++i) {
    auto* b = new QRadioButton(VersEcran(lignes[i]), joueurs);
    // The id is the line's index in lignes and serves as ChampsCarton::joueur, so the order of the
    // lines must stay the one ChargerCarton and ValiderCarton count by.
    RGjoueurs->addButton(b, static_cast<int>(i));
    lj->addWidget(b);
  }
  haut->addWidget(joueurs);
  auto* cartons = new QGroupBox(this);
  auto* lc = new QVBoxLayout(cartons);
  RGcarton = new QButtonGroup(this);
  // The position in this list is the stored kind, from 0 for "Néant" to 4 for "Rouge"; reordering
  // the labels would change the meaning of saved cards.
  const char* genres[] = {"Néant", "Jaune", "Jaune Rouge 1pt", "Jaune Rouge 2 pts", "Rouge"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(genres[i]), cartons);
    RGcarton->addButton(b, i);
    lc->addWidget(b);
  }
  haut->addWidget(cartons);
  auto* champs = new QGridLayout;
  champs->addWidget(
      new QLabel(QString::fromUtf8("Motif (88 caractères maxi, une lettre accentuée en compte 2)"), this), 0,
      0);
  Emotif = new QLineEdit(this);
  // counted as the save counts it: bytes once sent in UTF-8 (an accented letter takes two)
  talvo::ChampStocke(*Emotif, d_.Messages, LONGUEUR_MOTIF_CARTON, talvo::Mesure::Utf8);
  champs->addWidget(Emotif, 0, 1);
  LBpartie = new QLabel(QString::fromUtf8("Numéro de la partie"), this);
  EnumeroPartie = new QLineEdit(this);
  LBmanche = new QLabel(QString::fromUtf8("Numéro de la manche"), this);
  EnumeroManche = new QLineEdit(this);
  champs->addWidget(LBpartie, 1, 0);
  champs->addWidget(EnumeroPartie, 1, 1);
  champs->addWidget(LBmanche, 2, 0);
  champs->addWidget(EnumeroManche, 2, 1);
  auto* boutons = new QHBoxLayout;
  BTNok = new QPushButton(QString::fromUtf8("   ok"), this);
  BTNabandon = new QPushButton(QString::fromUtf8("   abandon"), this);
  boutons->addWidget(BTNok);
  boutons->addWidget(BTNabandon);
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addLayout(champs);
  l->addLayout(boutons);

  const bool parPartie = CartonParPartie(d_);
  // The casts give the braced list a single element type, which the mix of labels and fields would
  // not. Hidden fields are still loaded and still read by Champs.
  for (QWidget* w : {static_cast<QWidget*>(LBpartie), static_cast<QWidget*>(EnumeroPartie),
                     static_cast<QWidget*>(LBmanche), static_cast<QWidget*>(EnumeroManche)})
    w->setVisible(parPartie);
  const ChampsCarton c = ChargerCarton(d_, Tag);
  // Needs a genre from 0 to 4: for another id button() returns null.
  RGcarton->button(c.genre)->setChecked(true);
  // A negative index means no player, and the look-up also skips an index beyond the present list.
  if (c.joueur >= 0 && RGjoueurs->button(c.joueur)) RGjoueurs->button(c.joueur)->setChecked(true);
  Emotif->setText(VersEcran(c.motif));
  EnumeroPartie->setText(VersEcran(c.partie));
  EnumeroManche->setText(VersEcran(c.manche));

  // idClicked follows a click, not setChecked, so loading a card of kind 0 above does not empty
  // the fields.
  connect(RGcarton, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == 0) Neant();
  });
  connect(BTNok, &QPushButton::clicked, this, &TFsaisieCarton::BTNokClick);
  connect(BTNabandon, &QPushButton::clicked, this, &QDialog::reject);
}

ChampsCarton TFsaisieCarton::Champs() const {
  ChampsCarton c;
  c.joueur = RGjoueurs->checkedId();
  // checkedId() is -1 when nothing is ticked: the kind then becomes 0, whereas the player keeps
  // -1.
  c.genre = RGcarton->checkedId() < 0 ? 0 : RGcarton->checkedId();
  c.motif = Stocke(Emotif->text());
  c.partie = Stocke(EnumeroPartie->text());
  c.manche = Stocke(EnumeroManche->text());
  return c;
}

void TFsaisieCarton::Neant() {
  Emotif->clear();
  EnumeroPartie->clear();
  EnumeroManche->clear();
  // An exclusive group does not let its ticked button be unticked, so exclusivity is lifted for
  // the loop and restored after it.
  RGjoueurs->setExclusive(false);
  for (auto* b : RGjoueurs->buttons()) b->setChecked(false);
  RGjoueurs->setExclusive(true);
}

void TFsaisieCarton::BTNokClick() {
  // When ValiderCarton refuses, the window stays open and the fields keep what was typed.
  if (ValiderCarton(d_, Tag, Champs())) accept();
}
