/*
 * Lets the user pick a default organism for each of three levels, then save or destroy that
 * choice. The index k ties together the level letter, the combo box, its list of organisms and the
 * choice made, so the arrays must keep the same order.
 */
#include "mainwindow/ui/TFconfigOrganismeDefaut.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"

TFconfigOrganismeDefaut::TFconfigOrganismeDefaut(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFconfigOrganismeDefaut");
  setWindowTitle(QString::fromUtf8("Configuration de l'organisme par défaut"));
  auto* v = new QVBoxLayout(this);
  const char lettres[3] = {'D', 'L', 'Z'};
  const char* const kInvites[3] = {"Comité par défaut", "Ligue par défaut", "Zone par défaut"};
  for (size_t k = 0; k < 3; ++k) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString("CB") + lettres[k]);
    c->setPlaceholderText(QString::fromUtf8(kInvites[k]));
    // The combo box is filled in the order of this vector, so a row number in one is an index into
    // the other.
    organismes_[k] = talvo::OrganismesDuNiveau(d_, lettres[k]);
    for (const talvo::OrganismeChoisi& o : organismes_[k]) c->addItem(talvo::VersEcran(o.libelle));
    // No row is selected at the start, which lets the placeholder text show.
    c->setCurrentIndex(-1);
    // activated is emitted for a choice by the user only. A list left alone therefore keeps an
    // empty optional in choix_, and that is what the save receives for its level.
    connect(c, &QComboBox::activated, this, [this, k](int i) {
      if (i >= 0 && i < static_cast<int>(organismes_[k].size()))
        choix_[k] = organismes_[k][static_cast<size_t>(i)];
    });
    listes_[k] = c;
    v->addWidget(c);
  }
  auto* boutons = new QHBoxLayout;
  auto* enregistrer = new QPushButton("Enregistrer", this);
  enregistrer->setObjectName("BTNenregistrer");
  enregistrer->setToolTip("Enregistrer la configuration");
  auto* detruire = new QPushButton(QString::fromUtf8("Détruire"), this);
  detruire->setObjectName("BTNdetruire");
  detruire->setToolTip(QString::fromUtf8("Détruire la configuration"));
  boutons->addWidget(enregistrer);
  boutons->addWidget(detruire);
  v->addLayout(boutons);
  connect(enregistrer, &QPushButton::clicked, this, &TFconfigOrganismeDefaut::BTNenregistrerClick);
  connect(detruire, &QPushButton::clicked, this, &TFconfigOrganismeDefaut::BTNdetruireClick);
}

void TFconfigOrganismeDefaut::BTNenregistrerClick() {
  // The window stays open when the save returns false.
  if (talvo::EnregistrerOrganismesDefaut(d_, choix_)) accept();
}

void TFconfigOrganismeDefaut::BTNdetruireClick() {
  talvo::DetruireOrganismesDefaut(d_);
  accept();
}
