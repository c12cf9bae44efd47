/*
 * Asks for the path of a new binder file in a Qt save dialog and gives nothing when the user
 * cancels.
 */
#include "entry/ui/DialogueClasseurQt.h"

#include <QFileDialog>

#include "platform/ui/texte_ecran.h"

std::optional<std::filesystem::path> DialogueClasseurQt::ChoisirFichierClasseur(
    const std::string& titre, const std::filesystem::path& dossier, const std::string& nom,
    const std::string& filtre) {
  // "Fichier classeur |*.zvq": the label, then the pattern
  const QString f = talvo::VersEcran(filtre);
  // Qt expects the pattern in brackets, so "Fichier classeur |*.zvq" becomes "Fichier classeur
  // (*.zvq)"; a filter without a bar is passed on unchanged.
  const int barre = f.indexOf('|');
  const QString qfiltre = barre < 0 ? f : f.left(barre).trimmed() + " (" + f.mid(barre + 1).trimmed() + ")";
  const QString depart = QString::fromStdString((dossier / nom).string());
  QFileDialog boite(parent_, talvo::VersEcran(titre), depart, qfiltre);
  boite.setAcceptMode(QFileDialog::AcceptSave);
  // the overwrite question is the header dialog's own
  boite.setOption(QFileDialog::DontConfirmOverwrite);
  boite.setOption(QFileDialog::DontUseNativeDialog);
  boite.selectFile(depart);
  // An accepted dialog with no file selected counts as cancelled, which also keeps constFirst off
  // an empty list.
  if (boite.exec() != QDialog::Accepted || boite.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(boite.selectedFiles().constFirst().toStdString());
}
