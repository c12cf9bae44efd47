/*
 * Builds the window where file-name slots are filled from a list of choices, with a sample of the
 * resulting name below. cases_ is the shared state: a slot holds 0 when empty or the 1-based
 * number of a choice, and the boxes on screen are redrawn from it by Afficher(). A click on the
 * list writes into the single ticked slot, then the slots and the sample are refreshed. Nothing
 * reaches the stored pattern until the save button passes cases_ to EnregistrerCasesNoms; closing
 * alone does not save.
 */
#include "mainwindow/ui/TFcfgNomsFichiers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

TFcfgNomsFichiers::TFcfgNomsFichiers(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcfgNomsFichiers");
  setWindowTitle(QString::fromUtf8("Formatage des noms de fichiers"));
  auto* haut = new QHBoxLayout;
  haut->addWidget(
      talvo::BoutonOutilReglage(this, "BTNenregistrer", "document-save", "Sauvegarder la configuration"));
  haut->addWidget(
      talvo::BoutonOutilReglage(this, "BTNdetruire", "edit-delete", "Détruire le fichier de configuration"));
  haut->addWidget(talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre"));
  haut->addStretch();
  auto* cases = new QGridLayout;
  for (int i = 0; i < talvo::kNombreCasesNoms; ++i) {
    const QString n = QString::number(i + 1);
    auto* cadre = new QWidget(this);
    cadre->setObjectName("cadre" + n);
    auto* l = new QHBoxLayout(cadre);
    l->setContentsMargins(0, 0, 0, 0);
    // The slot has its own tick box, and several can be ticked at once; the rule of exactly one is
    // checked when a list entry is clicked.
    cac_[static_cast<size_t>(i)] = new QCheckBox(cadre);
    cac_[static_cast<size_t>(i)]->setObjectName("cac");
    auto* numero = new QLineEdit(n, cadre);
    numero->setObjectName("numero");
    numero->setReadOnly(true);
    numero->setMaximumWidth(30);
    element_[static_cast<size_t>(i)] = new QLineEdit(cadre);
    element_[static_cast<size_t>(i)]->setObjectName("element");
    element_[static_cast<size_t>(i)]->setReadOnly(true);
    code_[static_cast<size_t>(i)] = new QLineEdit(cadre);
    code_[static_cast<size_t>(i)]->setObjectName("code");
    code_[static_cast<size_t>(i)]->setReadOnly(true);
    code_[static_cast<size_t>(i)]->setMaximumWidth(40);
    l->addWidget(cac_[static_cast<size_t>(i)]);
    l->addWidget(numero);
    l->addWidget(element_[static_cast<size_t>(i)]);
    l->addWidget(code_[static_cast<size_t>(i)]);
    cases->addWidget(cadre, i, 0);
  }
  RGitems = new QListWidget(this);
  RGitems->setObjectName("RGitems");
  // An empty row opens the list so that the row number equals the choice number: choice index 0
  // lands on row 1. The last empty row, like this one, serves to empty a slot.
  RGitems->addItem(QString());
  for (int c = 0; c < talvo::kNombreChoixNoms; ++c)
    RGitems->addItem(talvo::VersEcran(talvo::ChoixNomFichier(c)));
  RGitems->addItem(QString());
  cases->addWidget(RGitems, 0, 1, talvo::kNombreCasesNoms, 1);
  LBexemple = new QLabel(this);
  LBexemple->setObjectName("LBexemple");
  auto* v = new QVBoxLayout(this);
  v->addLayout(haut);
  v->addLayout(cases);
  v->addWidget(LBexemple);
  // The buttons are found again by object name, so the names given to BoutonOutilReglage above
  // must match these exactly; otherwise findChild returns null and the button stays unconnected.
  connect(findChild<QToolButton*>("BTNenregistrer"), &QToolButton::clicked, this,
          &TFcfgNomsFichiers::BTNenregistrerClick);
  connect(findChild<QToolButton*>("BTNdetruire"), &QToolButton::clicked, this,
          &TFcfgNomsFichiers::BTNdetruireClick);
  connect(findChild<QToolButton*>("BTNfermer"), &QToolButton::clicked, this, &QDialog::accept);
  // itemClicked comes from the user's mouse only, so clearing the selection in RGitemsClick does
  // not call it again.
  connect(RGitems, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { RGitemsClick(RGitems->row(it)); });

  // The clock is read once here, so the samples stay the same while the window is open. Both
  // exemples_ and cases_ must be filled before Afficher() and ExempleNoms use them.
  exemples_ = talvo::ExemplesNomsFichiers(d_.Horloge.Maintenant());
  cases_ = talvo::LireCasesNoms(d_);
  Afficher();
  const std::string ex = talvo::ExempleNoms(cases_, exemples_);
  LBexemple->setText(talvo::VersEcran(ex));
}

void TFcfgNomsFichiers::Afficher() {
  for (int i = 0; i < talvo::kNombreCasesNoms; ++i) {
    const int c = cases_[static_cast<size_t>(i)];
    // Choices count from 1 and exemples_ from 0, hence c - 1; the test c > 0 keeps an empty slot
    // from indexing before the array.
    element_[static_cast<size_t>(i)]->setText(c > 0 ? talvo::VersEcran(exemples_[static_cast<size_t>(c - 1)])
                                                    : QString());
    code_[static_cast<size_t>(i)]->setText(c > 0 ? QString::number(c) : QString());
  }
}

void TFcfgNomsFichiers::RGitemsClick(int i) {
  // coche ends up as the last ticked slot, which is meaningful only when n is 1.
  int coche = -1, n = 0;
  for (int k = 0; k < talvo::kNombreCasesNoms; ++k)
    if (cac_[static_cast<size_t>(k)]->isChecked()) {
      coche = k;
      ++n;
    }
  if (n != 1) {
    d_.Messages.Avertir("Vous devez cocher une case et une seule");
    RGitems->clearSelection();
    return;
  }
  // Rows 0 and 15 store 0 and empty the slot. With the third box ticked and row 5 clicked,
  // cases_[2] becomes 5 and the slot shows exemples_[4] with code 5.
  cases_[static_cast<size_t>(coche)] = i >= 1 && i <= talvo::kNombreChoixNoms ? i : 0;
  cac_[static_cast<size_t>(coche)]->setChecked(false);
  RGitems->clearSelection();
  RGitems->setCurrentRow(-1);
  Afficher();
  // with no item left the example keeps its text
  if (const std::string ex = talvo::ExempleNoms(cases_, exemples_); !ex.empty())
    LBexemple->setText(talvo::VersEcran(ex));
}

void TFcfgNomsFichiers::BTNenregistrerClick() {
  // On a false return the ticks and the selection are left as they were.
  if (!talvo::EnregistrerCasesNoms(d_, cases_)) return;
  for (QCheckBox* c : cac_) c->setChecked(false);
  RGitems->clearSelection();
}

// Only d_ is passed, so cases_ and the slots on screen keep their contents.
void TFcfgNomsFichiers::BTNdetruireClick() { talvo::DetruireCasesNoms(d_); }
