/*
 * Finds the SVG file of an icon name, first in the installed theme folders, then in the bundled
 * resources, and returns the icon with its path. Icone works on a folder list computed at its
 * first call and kept, so folders added later in the run are not searched.
 */
#include "mainwindow/ui/icones_theme.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// outside any namespace, as Qt's resource start-up asks
static void InitialiserIconesEmbarquees() { Q_INIT_RESOURCE(icones); }

namespace talvo {

namespace {

QString Theme(FondIcone fond) { return fond == FondIcone::Sombre ? "breeze-dark" : "breeze"; }

}  // namespace

IconeTrouvee ChercherIcone(const QString& nom, FondIcone fond, const QStringList& dossiers) {
  // The static's initialiser registers the resources once, before any ":/icones/" path is tested;
  // linked from a static library, they would otherwise not be found.
  static const bool embarquees = (InitialiserIconesEmbarquees(), true);
  (void)embarquees;
  if (nom.isEmpty()) return {};
  static const char* const contextes[] = {"actions",   "places",     "status",      "emblems", "devices",
                                          "mimetypes", "categories", "preferences", "apps"};
  const QString theme = Theme(fond);
  for (const QString& dossier : dossiers) {
    if (dossier.startsWith(':') || !QFileInfo(dossier + "/" + theme).isDir()) continue;
    // Size is the outer loop, so a 22 in "apps" wins over a 32 in "actions".
    for (const char* taille : {"22", "32"})
      for (const char* contexte : contextes) {
        const QString f = QString("%1/%2/%3/%4/%5.svg").arg(dossier, theme, contexte, taille, nom);
        if (QFileInfo::exists(f)) return {QIcon(f), f};
      }
  }
  const QString copie = QString(":/icones/%1/%2.svg").arg(theme, nom);
  if (QFileInfo::exists(copie)) return {QIcon(copie), copie};
  return {};
}

QStringList DossiersIcones() {
  QStringList v = QIcon::themeSearchPaths();
  // the offscreen and minimal platforms give only Qt's own resource folder
  v << QDir::homePath() + "/.icons"
    << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                 QStandardPaths::LocateDirectory);
  // Keeps the first of equal entries, so Qt's own theme paths stay ahead.
  v.removeDuplicates();
  return v;
}

QIcon Icone(const char* nom, FondIcone fond) {
  static const QStringList dossiers = DossiersIcones();
  return ChercherIcone(QString::fromUtf8(nom), fond, dossiers).icone;
}

}  // namespace talvo
