/*
 * Writes the marked rows of the sheet grid to files in the ticked formats. The base window
 * supplies the grid, the format boxes and the row data; this class adds two buttons and the
 * writing loop. The loop activates a sheet's tab, writes its files under the row's name and stops
 * at the first failure.
 */
#include "editions/ui/TFconvertirEnregistrer.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "core/tdata.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"

using talvo::cp;
namespace ed = talvo::editions;

TFconvertirEnregistrer::TFconvertirEnregistrer(TDATA& d, ed::OngletsFeuilles& onglets,
                                               const talvo::dessin::EtatDessin& e, QWidget* parent)
    : FenetreGrilleFeuilles(d, onglets, e, false, parent) {
  setWindowTitle(QString::fromUtf8("Convertir et enregistrer"));
  BTNsauvegarde = talvo::fenetres::BoutonOutil("BTNsauvegarde", "Convertir", "Convertir et sauvegarder");
  BTNfermer = talvo::fenetres::BoutonOutil("BTNfermer", "Fermer");
  barre_->addWidget(BTNsauvegarde);
  barre_->addWidget(BTNfermer);
  barre_->addStretch();
  connect(BTNsauvegarde, &QToolButton::clicked, this, &TFconvertirEnregistrer::BTNsauvegardeClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
}

void TFconvertirEnregistrer::BTNsauvegardeClick() {
  if (AucuneMarque()) {
    d_.Messages.Avertir(cp("Aucune feuille sélectionnée.\rAbandon\r"));
    return;
  }
  const int actif = onglets_.Actif();
  std::vector<std::filesystem::path> ecrits;
  bool ok = true;
  for (size_t i = 0; i < lignes_.size() && ok; ++i) {
    if (!lignes_[i].marquee) continue;
    // The row index is also the tab index. The tab is activated before the write because the
    // writing call receives no sheet number.
    onglets_.Activer(static_cast<int>(i));
    ok = ed::EcrireFichiersFeuille(d_, etat_, Formats(), lignes_[i].nom, ecrits);
  }
  if (ok) d_.Messages.Informer(cp("Terminé"));
  // The tab that was active before the loop comes back after success or failure; a negative index
  // means there was none to restore.
  if (actif >= 0) onglets_.Activer(actif);
  FormShow();
}
