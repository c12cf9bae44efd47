/*
 * Displays the checks made before a sheet is locked and carries out the lock. The results come
 * from talvo::ControlerBlocageFeuille as one structure, which the method of the same name copies
 * into the labels, marks and buttons. That copy is made at each show event and again after the
 * referee block or the umpires are edited from here, while the window stays open. The remaining
 * buttons close the window, with Tag as the result of exec().
 */
#include "entry/ui/TFblocageFeuille.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"

namespace {

// The sign and colour of a mark are fixed at creation. A line with two states therefore has one
// mark of each kind, and the display only switches which one is visible.
QLabel* Marque(bool vert, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(vert ? "\u2714" : "\u2718"), parent);
  l->setStyleSheet(vert ? "color: green; font-weight: bold;" : "color: red; font-weight: bold;");
  return l;
}

// Shows one check result: a line that is not green gets the red mark and its "modifier" button, a
// green one hides both. The button may be null for a line that has none.
void Montrer(const talvo::LigneBlocage& ligne, QLabel* texte, QLabel* vert, QLabel* rouge,
             QPushButton* modifier) {
  texte->setText(talvo::TexteEcran(ligne.texte));
  vert->setVisible(ligne.vert);
  rouge->setVisible(!ligne.vert);
  if (modifier) modifier->setVisible(!ligne.vert);
}

}  // namespace

TFblocageFeuille::TFblocageFeuille(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFblocageFeuille");
  setWindowTitle(QString::fromUtf8("Contrôle avant blocage de la feuille"));
  auto* pile = new QVBoxLayout(this);
  LBrencontre = new QLabel(this);
  LBrencontre->setObjectName("LBrencontre");
  LBrencontre->setAlignment(Qt::AlignCenter);
  LBrencontre->setStyleSheet("font-weight: bold; font-size: 14pt;");
  pile->addWidget(LBrencontre);

  auto* grille = new QGridLayout;
  pile->addLayout(grille);
  int ligne = 0;
  // The label pointers are taken by reference because the call fills the members themselves; the
  // button comes as a pointer to pointer so that null can mean no button. The row counter is
  // shared by reference and moves on by one at each call.
  const auto rangee = [&](const char* nom, QLabel*& texte, QLabel*& vert, QLabel*& rouge,
                          QPushButton** bouton, const char* nomBouton) {
    vert = Marque(true, this);
    rouge = Marque(false, this);
    texte = new QLabel(this);
    texte->setObjectName(nom);
    grille->addWidget(vert, ligne, 0);
    grille->addWidget(rouge, ligne, 1);
    grille->addWidget(texte, ligne, 2);
    if (bouton) {
      *bouton = new QPushButton("modifier", this);
      (*bouton)->setObjectName(nomBouton);
      grille->addWidget(*bouton, ligne, 3);
    }
    ++ligne;
  };
  rangee("LBsaisieComplete", LBsaisieComplete, cocheVsaisie, cocheRsaisie, &BTNsaisie, "BTNsaisie");
  // This warning takes grid row 1, between the entry line (row 0) and the signatures (row 2). It
  // has no green mark and no button: it is either shown in red, in the column of the other red
  // marks, or hidden.
  cocheAvertissementSA = Marque(false, this);
  LBavertissementSA = new QLabel(this);
  LBavertissementSA->setObjectName("LBavertissementSA");
  grille->addWidget(cocheAvertissementSA, ligne, 1);
  grille->addWidget(LBavertissementSA, ligne++, 2);
  rangee("LBsignatures", LBsignatures, cocheVsignatures, cocheRsignatures, &BTNsignatures, "BTNsignatures");
  rangee("LBja", LBja, cocheVja, cocheRja, &BTNja, "BTNja");
  rangee("LBarbitres", LBarbitres, cocheVarbitres, cocheRarbitres, &BTNarbitres, "BTNarbitres");

  auto* dates = new QGridLayout;
  pile->addLayout(dates);
  // A single pair of marks serves all three dates, so it sits on the first row only.
  cocheVerteDate = Marque(true, this);
  cocheRougeDate = Marque(false, this);
  dates->addWidget(cocheVerteDate, 0, 0);
  dates->addWidget(cocheRougeDate, 0, 1);
  // Returns only the value label; the caption is never changed, so no pointer to it is kept.
  const auto date = [&](int r, const char* legende, const char* nom) {
    dates->addWidget(new QLabel(QString::fromUtf8(legende), this), r, 2);
    auto* l = new QLabel(this);
    l->setObjectName(nom);
    dates->addWidget(l, r, 3);
    return l;
  };
  LBdatetheorique = date(0, "Date ZUNO de la rencontre", "LBdatetheorique");
  LBdaterencontre = date(1, "Date inscrite sur la feuille", "LBdaterencontre");
  LBaujourdhui = date(2, "Nous sommes le ", "LBaujourdhui");

  PNmsg = new QLabel(
      QString::fromUtf8("Si vous bloquez la feuille\nplus aucune modification ne sera possible"), this);
  PNmsg->setObjectName("PNmsg");
  // A QLabel refuses the focus by default; without this policy the setFocus at the end of
  // ControlerBlocageFeuille would have no effect.
  PNmsg->setFocusPolicy(Qt::StrongFocus);
  PNmsg->setStyleSheet("color: red; font-weight: bold;");
  pile->addWidget(PNmsg);
  auto* boutons = new QHBoxLayout;
  pile->addLayout(boutons);
  BTNbloquer = new QPushButton("Bloquer la feuille", this);
  BTNbloquer->setObjectName("BTNbloquer");
  BTNabandon = new QPushButton("abandon", this);
  BTNabandon->setObjectName("BTNabandon");
  boutons->addWidget(BTNbloquer);
  boutons->addWidget(BTNabandon);

  connect(BTNsaisie, &QPushButton::clicked, this, &TFblocageFeuille::Retour);
  connect(BTNsignatures, &QPushButton::clicked, this, &TFblocageFeuille::Retour);
  connect(BTNabandon, &QPushButton::clicked, this, &TFblocageFeuille::Retour);
  connect(BTNja, &QPushButton::clicked, this, &TFblocageFeuille::BTNjaClick);
  connect(BTNarbitres, &QPushButton::clicked, this, &TFblocageFeuille::BTNarbitresClick);
  connect(BTNbloquer, &QPushButton::clicked, this, &TFblocageFeuille::BTNbloquerClick);
}

void TFblocageFeuille::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ControlerBlocageFeuille();
}

void TFblocageFeuille::ControlerBlocageFeuille() {
  // The talvo:: prefix is required: without it the name would find this method, which takes no
  // argument.
  const talvo::ControleBlocage c = talvo::ControlerBlocageFeuille(d_);
  LBrencontre->setText(talvo::VersEcran(c.rencontre));
  Montrer(c.saisie, LBsaisieComplete, cocheVsaisie, cocheRsaisie, BTNsaisie);
  // An empty text means there is nothing to warn about, and both the label and its mark disappear.
  LBavertissementSA->setText(talvo::VersEcran(c.apresScoreAcquis));
  LBavertissementSA->setVisible(!c.apresScoreAcquis.empty());
  cocheAvertissementSA->setVisible(!c.apresScoreAcquis.empty());
  Montrer(c.signatures, LBsignatures, cocheVsignatures, cocheRsignatures, BTNsignatures);
  Montrer(c.ja, LBja, cocheVja, cocheRja, BTNja);
  Montrer(c.arbitres, LBarbitres, cocheVarbitres, cocheRarbitres, BTNarbitres);
  LBdatetheorique->setText(talvo::VersEcran(c.dateTheorique));
  LBdaterencontre->setText(talvo::VersEcran(c.dateRencontre));
  LBaujourdhui->setText(talvo::VersEcran(c.aujourdhui));
  // The date on the sheet and today's date change colour together, from the one flag that also
  // selects the mark; the theoretical date keeps its colour.
  const char* couleur = c.dateConforme ? "color: black;" : "color: red;";
  LBdaterencontre->setStyleSheet(couleur);
  LBaujourdhui->setStyleSheet(couleur);
  cocheVerteDate->setVisible(c.dateConforme);
  cocheRougeDate->setVisible(!c.dateConforme);
  PNmsg->setFocus();
}

void TFblocageFeuille::Retour() {
  Tag = 1;
  done(Tag);
}

void TFblocageFeuille::BTNjaClick() {
  // The callback may be unset, and calling an empty std::function throws. The list is computed
  // again afterwards, so that the marks follow what was edited.
  if (ModifierJA) ModifierJA();
  Tag = 4;
  ControlerBlocageFeuille();
}

void TFblocageFeuille::BTNarbitresClick() {
  // Same sequence as for the referee block: edit, set Tag, check again, with the window left open.
  if (ModifierArbitres) ModifierArbitres();
  Tag = 5;
  ControlerBlocageFeuille();
}

void TFblocageFeuille::BTNbloquerClick() {
  // The lock comes before done(), so a caller that receives TAG_FEUILLE_BLOQUEE knows
  // BloquerFeuille has already run.
  talvo::BloquerFeuille(d_);
  Tag = talvo::TAG_FEUILLE_BLOQUEE;
  done(Tag);
}
