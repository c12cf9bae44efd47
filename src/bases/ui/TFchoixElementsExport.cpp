/*
 * Lets the user tick fields of one base and exports those to a workbook. FichierBase must be set
 * before the dialog is shown, since showEvent reads the field names from it; the export is later
 * given the same path and the ticked names.
 */
#include "bases/ui/TFchoixElementsExport.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "bases/export_bases.h"
#include "bases/lecture_excel.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;

TFchoixElementsExport::TFchoixElementsExport(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFchoixElementsExport");
  setWindowTitle(QString::fromUtf8("Choix des éléments  à exporter"));
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNexport = talvo::BoutonOutil(this, "BTNexport", "Exporter", "exporter");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "Fermer", "Fermeture du module");
  barre->addWidget(BTNexport);
  barre->addWidget(BTNfermer);
  barre->addStretch();
  l->addLayout(barre);
  CLB = new QListWidget(this);
  CLB->setObjectName("CLB");
  l->addWidget(CLB, 1);
  connect(BTNexport, &QToolButton::clicked, this, &TFchoixElementsExport::BTNexportClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::close);
}

void TFchoixElementsExport::showEvent(QShowEvent* e) {
  talvo::Maximiser(*this);
  // Emptied before the read, so a file that cannot be read leaves no fields of an earlier base
  // behind.
  CLB->clear();
  talvo::Table t;
  if (LireBaseClub(d_, FichierBase, t))
    for (const auto& f : t.Fields()) {
      auto* item = new QListWidgetItem(talvo::VersEcran(f.name), CLB);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // An item shows a box only once it has a check state, so it is set even though unticked is
      // the starting point.
      item->setCheckState(Qt::Unchecked);
    }
  else
    AvertirPasUneBase(d_, FichierBase);
  QDialog::showEvent(e);
}

void TFchoixElementsExport::BTNexportClick() {
  const auto sortie =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp(" Sauvegarde de l'exportation"),
                                 DossierExcel(d_), "Fichier Excel|*.xlsx", "exportCDSbase.xlsx");
  // A cancelled choice ends here, before the list is looked at.
  if (!sortie) {
    d_.Messages.Avertir(cp("Le fichier ne peut pas être sauvegardé.\rAbandon"));
    return;
  }
  if (!talvo::AccepterEcrasement(d_.Messages, *sortie)) return;
  // The names keep the order of the list, and Stocke turns the screen text back into the stored
  // form. With nothing ticked the vector is passed on empty.
  std::vector<std::string> champs;
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->checkState() == Qt::Checked) champs.push_back(talvo::Stocke(CLB->item(i)->text()));
  // The closing message depends on the result: after a failed export this method adds nothing.
  if (ExporterChampsBase(d_, FichierBase, champs, *sortie)) d_.Messages.Informer(cp("Terminé\r"));
}
