/*
 * Loads Qt's French catalogue and installs it; when either step fails the translator is deleted at
 * once, so a caller gets an installed translator or nullptr.
 */
#include "platform/ui/traductions_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace talvo {

QTranslator* InstallerTraductionsQt(QCoreApplication& app, const QString& dossier) {
  const QString d = dossier.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : dossier;
  auto* t = new QTranslator(&app);
  if (!t->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_", d) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return nullptr;
  }
  return t;
}

}  // namespace talvo
