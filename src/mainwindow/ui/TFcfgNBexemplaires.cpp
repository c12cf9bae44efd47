/*
 * Shows one small box per printed edition, holding its number of copies, and saves them together.
 * The editions are numbered from 1 and that number ties everything: the group that shows the box,
 * its caption, its object name, its stored value and its slot in boites_, the last three arrays
 * being indexed by the number minus one. Saving sends the texts to
 * EnregistrerNombresExemplaires(), which accepts or refuses them; on a refusal the dialog stays
 * open.
 */
#include "mainwindow/ui/TFcfgNBexemplaires.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "core/tdata.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

namespace {

// A titled run of editions, both ends included and counted from 1.
struct Groupe {
  const char* titre;
  int premier, dernier;
};
// The runs follow each other from 1 to 33 without gap or overlap. This must stay so: boites_ is
// filled only by walking them, and the save reads every slot, so an edition left out would have no
// box to read.
constexpr Groupe kGroupes[] = {{"Les fiches de composition des équipes", 1, 5},
                               {"Les fiches de parties", 6, 12},
                               {"Les feuilles", 13, 19},
                               {"PAPMR", 20, 26},
                               {"divers", 27, 33}};
// In edition order: number 13, the first of "Les feuilles", takes entry 12, "recto de la feuille".
// A caption inserted in the middle shifts those after it onto other stored values.
constexpr const char* kLibelles[talvo::kNombreExemplaires] = {
    "fiche de composition des équipes A et X sur la même feuille",
    "fiche de composition des équipes A et X séparés",
    "fiche de composition des équipes A et X vierges de noms de joueurs",
    "fiche de composition des équipes A et X vierges",
    "fiche de composition de toutes les rencontres du classeur (A et X vierges de noms)",
    "les fiches de parties des doubles",
    "toutes les fiches par ordre des feuilles avec doubles éventuels",
    "toutes les fiches par ordre des feuilles sans doubles éventuels",
    "fiches de parties vierges par ordre des feuilles",
    "toutes les fiches par ordre inverse des feuilles avec doubles éventuels",
    "toutes les fiches par ordre inverse des feuilles sans doubles éventuels",
    "fiches de parties vierges par ordre inverse des feuilles",
    "recto de la feuille",
    "verso de la feuille",
    "recto-verso de la feuille",
    "feuille sans scores",
    "feuille vierge - recto",
    "feuille vierge - verso",
    "feuille vierge - recto-verso",
    "fiches de composition des équipes",
    "la feuille de route",
    "les fiches de parties",
    "feuille sans scores - recto",
    "feuille vierges - recto",
    "feuille complète - recto",
    "la liste des PAPMR",
    "feuille de frais",
    "les identifiants des rencontres",
    "la liste des codes des feuilles",
    "la liste des arbitres non joueurs",
    "la liste des arbitres du verso des feuilles",
    "récapitulatif des résultats",
    "récapitulatif des compositions d'équipes"};

}  // namespace

TFcfgNBexemplaires::TFcfgNBexemplaires(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcfgNBexemplaires");
  setWindowTitle(QString::fromUtf8("Editions - Nombre d'exemplaires"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* sauver = talvo::BoutonOutilReglage(this, "BTNsauvegarder", "document-save", "Sauvegarder");
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre");
  barre->addWidget(sauver);
  barre->addWidget(fermer);
  barre->addSpacing(20);
  barre->addWidget(
      new QLabel(QString::fromUtf8("de 1 à %1 exemplaires par édition").arg(talvo::kExemplairesMaxi), this));
  barre->addStretch();
  // one digit from 1 to 9, whether typed, pasted (keys, mouse, menu) or dropped
  auto* unChiffre = new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[1-%1]").arg(talvo::kExemplairesMaxi)), this);
  v->addLayout(barre);
  // three columns of groups, the long captions on two lines: the window fits a 1366 x 768 screen
  auto* colonnes = new QHBoxLayout;
  std::vector<QVBoxLayout*> piles;
  const auto valeurs = talvo::LireNombresExemplaires(d_);
  for (size_t i = 0; i < std::size(kGroupes); ++i) {
    const Groupe& g = kGroupes[i];
    // Every second group opens a new column: groups 0 and 1 go in the first, 2 and 3 in the
    // second, 4 alone in the third.
    if (i % 2 == 0) {
      piles.push_back(new QVBoxLayout);
      colonnes->addLayout(piles.back(), 1);
    }
    auto* boite = new QGroupBox(QString::fromUtf8(g.titre), this);
    auto* f = new QFormLayout(boite);
    for (int n = g.premier; n <= g.dernier; ++n) {
      // The stored value goes in before the validator is set, and a validator does not filter text
      // set by code, so a value out of range shows as it is stored.
      auto* e = new QLineEdit(talvo::VersEcran(valeurs[static_cast<size_t>(n - 1)]), boite);
      e->setObjectName("E" + QString::number(n));
      e->setMaximumWidth(40);
      // The validator limits typing to one digit but still lets a box be emptied, so the values
      // are looked at again when saving.
      e->setValidator(unChiffre);
      boites_[static_cast<size_t>(n - 1)] = e;
      auto* libelle = new QLabel(QString::fromUtf8(kLibelles[n - 1]), boite);
      libelle->setWordWrap(true);
      libelle->setFixedWidth(300);
      libelle->setBuddy(e);
      f->addRow(libelle, e);
    }
    piles.back()->addWidget(boite);
  }
  // The stretch comes after the last group of each column, and pushes the groups to the top when
  // columns differ in height.
  for (QVBoxLayout* p : piles) p->addStretch();
  v->addLayout(colonnes);
  connect(sauver, &QToolButton::clicked, this, &TFcfgNBexemplaires::BTNsauvegarderClick);
  connect(fermer, &QToolButton::clicked, this, &QDialog::reject);
}

void TFcfgNBexemplaires::BTNsauvegarderClick() {
  std::array<std::string, talvo::kNombreExemplaires> v;
  for (size_t i = 0; i < v.size(); ++i) v[i] = talvo::Stocke(boites_[i]->text());
  if (talvo::EnregistrerNombresExemplaires(d_, v)) {
    accept();
    return;
  }
  // a value set without the keyboard (or read from an older file): the box to mend is shown
  if (const int i = talvo::ExemplairesRefuses(v); i >= 0) {
    boites_[static_cast<size_t>(i)]->setFocus();
    boites_[static_cast<size_t>(i)]->selectAll();
  }
}
