/*
 * Edits the look of a BandeOnglets live: a click on a box or radio button changes the strip at
 * once through ModifierLook. The constructor builds the controls, connects them, then fills them
 * from the stored settings or, without any, from the strip's current look. The options for spacing
 * and centring exist twice, in the top group and in the left group, and their handlers keep both
 * copies equal. done() gathers the controls through Saisie() and stores them once as the window
 * closes.
 */
#include "mainwindow/ui/TFcfgOnglets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

namespace {

// The object name is the handle by which the box can be found from outside, so it differs from one
// box to the next.
QCheckBox* Coche(QWidget* parent, const char* nom, const char* texte) {
  auto* c = new QCheckBox(QString::fromUtf8(texte), parent);
  c->setObjectName(nom);
  return c;
}

// Numbers are kept as text in the box; FiltrerChiffres is put on it here, and the conversion is
// left to the code that reads it.
QLineEdit* Nombre(QWidget* parent, const char* nom, const char* texte) {
  auto* e = new QLineEdit(texte, parent);
  e->setObjectName(nom);
  talvo::FiltrerChiffres(e);
  return e;
}

// A state set by the program runs the box's effect as a click would.
void Cocher(QCheckBox* c, bool v) {
  // click() toggles the box and emits clicked, which setChecked() does not do; the test beforehand
  // prevents a box already in the wanted state from being flipped the wrong way.
  if (c->isChecked() != v) c->click();
}

}  // namespace

TFcfgOnglets::TFcfgOnglets(TDATA& d, BandeOnglets& bande, std::function<void(bool)> placer, QWidget* parent)
    : QDialog(parent), d_(d), bande_(bande), placer_(std::move(placer)) {
  setObjectName("TFcfgOnglets");
  setWindowTitle(QString::fromUtf8("Configuration des onglets"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermer le logiciel");
  connect(fermer, &QToolButton::clicked, this, &QDialog::accept);
  barre->addWidget(fermer);
  auto* banniere =
      new QLabel(QString::fromUtf8("La configuration est sauvegardée à la fermeture de la fenêtre"), this);
  barre->addWidget(banniere);
  v->addLayout(barre);
  auto* position = new QGroupBox(QString::fromUtf8("  position  "), this);
  auto* lp = new QHBoxLayout(position);
  // Both radio buttons have the same parent, which makes them exclusive without a button group.
  enHaut_ = new QRadioButton(QString::fromUtf8("en haut"), position);
  enHaut_->setObjectName("RGposition_haut");
  aGauche_ = new QRadioButton(QString::fromUtf8("à gauche"), position);
  aGauche_->setObjectName("RGposition_gauche");
  lp->addWidget(enHaut_);
  lp->addWidget(aGauche_);
  v->addWidget(position);

  groupeHaut_ = new QGroupBox(QString::fromUtf8("  en haut  "), this);
  auto* fh = new QFormLayout(groupeHaut_);
  biseau_ = Coche(groupeHaut_, "CBangle", "onglets en biseau");
  espaceHaut_ = Coche(groupeHaut_, "CBespace", "espace entre les onglets");
  centrerHaut_ = Coche(groupeHaut_, "CBcentrer", "centrer les libellés");
  variable_ = Coche(groupeHaut_, "CBlargeurVariable", "largeur variable");
  multi_ = Coche(groupeHaut_, "CBmultiLignes", "multi-lignes");
  espaceTexte_ = Nombre(groupeHaut_, "EespaceOnglet", "30");
  largeur_ = Nombre(groupeHaut_, "ElargeurOnglet", "130");
  for (QWidget* w :
       {static_cast<QWidget*>(biseau_), static_cast<QWidget*>(espaceHaut_),
        static_cast<QWidget*>(centrerHaut_), static_cast<QWidget*>(variable_), static_cast<QWidget*>(multi_)})
    fh->addRow(w);
  fh->addRow(QString::fromUtf8("espace entre bordure onglet et texte"), espaceTexte_);
  fh->addRow(QString::fromUtf8("largeur des onglets (si possibilité sur 1 ligne)"), largeur_);
  v->addWidget(groupeHaut_);

  groupeGauche_ = new QGroupBox(QString::fromUtf8("  à gauche  "), this);
  auto* fg = new QFormLayout(groupeGauche_);
  espaceGauche_ = Coche(groupeGauche_, "CBespaceGauche", "espace entre les onglets");
  centrerGauche_ = Coche(groupeGauche_, "CBcentrerGauche", "centrer les libellés");
  largeurGauche_ = Nombre(groupeGauche_, "ElargeurGauche", "300");
  fg->addRow(espaceGauche_);
  fg->addRow(centrerGauche_);
  fg->addRow(QString::fromUtf8("largeur des onglets"), largeurGauche_);
  v->addWidget(groupeGauche_);

  // The handlers hang on clicked, not toggled, so the setChecked() calls in this class never start
  // them; only the user or click() does.
  connect(enHaut_, &QRadioButton::clicked, this, [this] { Position(false); });
  connect(aGauche_, &QRadioButton::clicked, this, [this] { Position(true); });
  connect(biseau_, &QCheckBox::clicked, this, &TFcfgOnglets::Angle);
  connect(espaceHaut_, &QCheckBox::clicked, this, &TFcfgOnglets::Espace);
  connect(espaceGauche_, &QCheckBox::clicked, this, &TFcfgOnglets::Espace);
  connect(centrerHaut_, &QCheckBox::clicked, this, &TFcfgOnglets::Centrer);
  connect(centrerGauche_, &QCheckBox::clicked, this, &TFcfgOnglets::Centrer);
  connect(variable_, &QCheckBox::clicked, this, &TFcfgOnglets::LargeurVariable);
  connect(multi_, &QCheckBox::clicked, this, &TFcfgOnglets::MultiLignes);
  // The strip takes the number when Return is pressed, while Saisie() reads the text of the box as
  // it stands at closing.
  connect(espaceTexte_, &QLineEdit::returnPressed, this, [this] {
    bande_.ModifierLook([&](BandeOnglets::Look& l) {
      l.espaceAvant = talvo::EntierDeBoite(talvo::Stocke(espaceTexte_->text()), 30);
    });
  });
  connect(largeur_, &QLineEdit::returnPressed, this, [this] {
    bande_.ModifierLook([&](BandeOnglets::Look& l) {
      l.largeurOnglet = talvo::EntierDeBoite(talvo::Stocke(largeur_->text()), 130);
    });
  });
  connect(largeurGauche_, &QLineEdit::returnPressed, this, [this] {
    bande_.ModifierLook([&](BandeOnglets::Look& l) {
      l.largeurGauche = talvo::EntierDeBoite(talvo::Stocke(largeurGauche_->text()), 130);
    });
  });

  // opening: tab height 54, then the stored look, or the strip's own
  bande_.ModifierLook([](BandeOnglets::Look& l) { l.hauteur = 54; });
  // This copy is taken after the height is set and is not touched by the changes that follow, so
  // it still tells where the strip was when the window opened.
  const BandeOnglets::Look l = bande_.LookCourant();
  if (const std::optional<talvo::SaisieOnglets> s = talvo::LireSaisieOnglets(d_)) {
    // The texts go in before the boxes are ticked because MultiLignes, run by Cocher below, reads
    // its width from largeur_.
    espaceTexte_->setText(talvo::VersEcran(s->espaceTexte));
    largeur_->setText(talvo::VersEcran(s->largeurTexte));
    largeurGauche_->setText(talvo::VersEcran(s->gaucheTexte));
    (s->gauche ? aGauche_ : enHaut_)->setChecked(true);
    // setChecked() on the radio button emits no clicked signal, so the groups are shown and hidden
    // by hand.
    groupeHaut_->setVisible(!s->gauche);
    groupeGauche_->setVisible(s->gauche);
    // Position also calls placer_, which lays the page out again; that is needed only if the
    // stored side differs from the side the strip is on.
    if (s->gauche != l.gauche) Position(s->gauche);
    Cocher(biseau_, s->angle);
    Cocher(variable_, s->largeurVariable);
    // One box of each pair is enough: Espace copies the state to the left box, and Centrer,
    // started from the left box below, copies it to the top one.
    Cocher(espaceHaut_, s->espace);
    Cocher(multi_, s->multiLignes);
    Cocher(centrerGauche_, s->centrer);
  } else {
    (l.gauche ? aGauche_ : enHaut_)->setChecked(true);
    groupeHaut_->setVisible(!l.gauche);
    groupeGauche_->setVisible(l.gauche);
    // The strip already has this look, so setChecked() is used to fill the boxes without running
    // their effects. Both boxes of a pair must therefore be set here.
    biseau_->setChecked(l.angle);
    espaceHaut_->setChecked(l.espace);
    espaceGauche_->setChecked(l.espace);
    variable_->setChecked(l.largeurVariable);
    multi_->setChecked(l.multiLignes);
    centrerHaut_->setChecked(l.centrer);
    centrerGauche_->setChecked(l.centrer);
    // The buttons of the strip depend on the line mode, as in MultiLignes: "v" with several lines,
    // "v,<>" with one.
    bande_.ModifierLook([](BandeOnglets::Look& k) { k.boutons = k.multiLignes ? "v" : "v,<>"; });
  }
  // Needed for the branch without stored settings, where variable_ is set without running
  // LargeurVariable.
  largeur_->setEnabled(!variable_->isChecked());
}

// Shows the options of the chosen side and moves the strip there. The look is changed before
// placer_ is called, so the page is laid out with the new side already set; placer_ may be empty,
// in which case only the look changes.
void TFcfgOnglets::Position(bool gauche) {
  groupeHaut_->setVisible(!gauche);
  groupeGauche_->setVisible(gauche);
  bande_.ModifierLook([gauche](BandeOnglets::Look& l) {
    l.gauche = gauche;
    if (gauche) l.largeurGauche = 300;
  });
  if (placer_) placer_(gauche);
}

// The bevel and the space before the first tab change together: 10 for bevelled tabs, 4 for
// straight ones.
void TFcfgOnglets::Angle(bool oui) {
  bande_.ModifierLook([oui](BandeOnglets::Look& l) {
    l.angle = oui;
    l.espaceInitial = oui ? 10 : 4;
  });
}

// Reached from either copy of the box. setChecked() emits no clicked, so bringing the two into
// line does not call this method again.
void TFcfgOnglets::Espace(bool oui) {
  espaceHaut_->setChecked(oui);
  espaceGauche_->setChecked(oui);
  bande_.ModifierLook([oui](BandeOnglets::Look& l) { l.espace = oui; });
}

// Keeps its two boxes equal in the same way as Espace; Saisie() relies on this because it reads
// only the left one.
void TFcfgOnglets::Centrer(bool oui) {
  centrerHaut_->setChecked(oui);
  centrerGauche_->setChecked(oui);
  bande_.ModifierLook([oui](BandeOnglets::Look& l) { l.centrer = oui; });
}

// A fixed width means nothing while widths vary, so its box is greyed out for that time.
void TFcfgOnglets::LargeurVariable(bool oui) {
  largeur_->setEnabled(!oui);
  bande_.ModifierLook([oui](BandeOnglets::Look& l) { l.largeurVariable = oui; });
}

// With several lines only the mode and the buttons change. Going back to one line also sets the
// height to 60 and spreads the widths around the one in the box: with w at 130, the minimum is
// 130, the tab width 145 and the maximum 160.
void TFcfgOnglets::MultiLignes(bool oui) {
  const int w = talvo::EntierDeBoite(talvo::Stocke(largeur_->text()), 130);
  bande_.ModifierLook([oui, w](BandeOnglets::Look& l) {
    l.multiLignes = oui;
    if (oui) {
      l.boutons = "v";
      // Leaves the height and widths of the strip untouched in multi-line mode.
      return;
    }
    l.hauteur = 60;
    l.largeurMin = w;
    l.largeurOnglet = w + 15;
    l.largeurMax = w + 30;
    l.boutons = "v,<>";
  });
}

// Reads the controls, not the strip. For the paired options one box is read, which is enough as
// long as Espace and Centrer keep the pairs equal. The three numbers are passed on as text, not
// converted.
talvo::SaisieOnglets TFcfgOnglets::Saisie() const {
  talvo::SaisieOnglets s;
  s.gauche = aGauche_->isChecked();
  s.angle = biseau_->isChecked();
  s.largeurVariable = variable_->isChecked();
  s.espace = espaceHaut_->isChecked();
  s.multiLignes = multi_->isChecked();
  s.centrer = centrerGauche_->isChecked();
  s.espaceTexte = talvo::Stocke(espaceTexte_->text());
  s.largeurTexte = talvo::Stocke(largeur_->text());
  s.gaucheTexte = talvo::Stocke(largeurGauche_->text());
  return s;
}

// accept() and reject() both end here, so saving in this one place covers the close button and
// Escape alike. enregistre_ is raised before the save, so a second call closes without storing
// again.
void TFcfgOnglets::done(int r) {
  if (!enregistre_) {
    enregistre_ = true;
    talvo::EnregistrerSaisieOnglets(d_, Saisie());
  }
  QDialog::done(r);
}
