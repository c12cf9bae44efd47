/*
 * Lets the user pick or drop the folder of the second save. Both choices go through functions that
 * receive the data and the settings, and the read-only field then reflects the outcome. The dialog
 * works directly on the caller's objects through references, so these must outlive it, and there
 * is no cancel that would restore an earlier choice.
 */
#include "mainwindow/ui/TFdoubleSauvegarde.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/reglages.h"
#include "core/tdata.h"
#include "mainwindow/petits_reglages.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

TFdoubleSauvegarde::TFdoubleSauvegarde(TDATA& d, talvo::Reglages& r, const talvo::LecteursAmovibles& lecteurs,
                                       QWidget* parent)
    : QDialog(parent), d_(d), r_(r), lecteurs_(lecteurs) {
  setObjectName("TFdoubleSauvegarde");
  setWindowTitle(QString::fromUtf8("Configuration de la double sauvegarde"));
  // The chooser is a replaceable member, so BTNdossierClick runs the same way with another one. Qt
  // returns an empty string on cancel, which becomes nullopt here and is not mistaken for a path.
  choisirDossier =
      [this](const std::optional<std::filesystem::path>& depart) -> std::optional<std::filesystem::path> {
    const QString s =
        QFileDialog::getExistingDirectory(this, QString(), depart ? talvo::CheminEcran(*depart) : QString());
    if (s.isEmpty()) return std::nullopt;
    return talvo::CheminSaisi(s);
  };
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermer le logiciel");
  auto* sans = talvo::BoutonOutilReglage(this, "BTNsans", "edit-delete", "Pas de double sauvegarde");
  barre->addWidget(fermer);
  barre->addWidget(sans);
  barre->addStretch();
  v->addLayout(barre);
  auto* banniere =
      new QLabel(QString::fromUtf8(
                     "Définissez l'emplacement de la double sauvegarde.\r\nSi cet emplacement est détecté à "
                     "l'ouverture de TALVO, la double sauvegarde sera automatique,"),
                 this);
  banniere->setStyleSheet("font-weight: bold; background-color: rgb(253, 184, 39);");
  banniere->setWordWrap(true);
  v->addWidget(banniere);
  // Read-only, so a path cannot be typed in: it changes only through the two click methods.
  Edossier = new QLineEdit(talvo::VersEcran(r_.DossierDoubleSauvegarde), this);
  Edossier->setObjectName("Edossier");
  Edossier->setReadOnly(true);
  v->addWidget(Edossier);
  auto* dossier = new QPushButton(QString::fromUtf8("dossier destination"), this);
  dossier->setObjectName("BTNdossier");
  v->addWidget(dossier);
  connect(fermer, &QToolButton::clicked, this, &QDialog::accept);
  connect(sans, &QToolButton::clicked, this, &TFdoubleSauvegarde::BTNsansClick);
  connect(dossier, &QPushButton::clicked, this, &TFdoubleSauvegarde::BTNdossierClick);
}

// The start folder is worked out from the removable drives at each click, so a drive plugged in
// while the dialog is open can count. The field is reread from the settings and not from the
// choice, which may be empty after a cancel.
void TFdoubleSauvegarde::BTNdossierClick() {
  const std::optional<std::filesystem::path> choix =
      choisirDossier(talvo::DossierDepartDoubleSauvegarde(lecteurs_));
  talvo::ChoisirDoubleSauvegarde(d_, r_, choix);
  Edossier->setText(talvo::VersEcran(r_.DossierDoubleSauvegarde));
}

// Unlike the folder choice, this one also closes the dialog.
void TFdoubleSauvegarde::BTNsansClick() {
  talvo::SansDoubleSauvegarde(d_, r_);
  Edossier->clear();
  accept();
}
