#pragma once
// Qt's own texts (standard buttons, file, colour, font, print and input dialogs) in French. The
// program speaks French whatever the system's language, so they are installed at every start.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace talvo {

// Installs Qt's French translation from the folder (Qt's translation folder when empty); the
// translator belongs to the application. nullptr when the folder has no French translation.
QTranslator* InstallerTraductionsQt(QCoreApplication& app, const QString& dossier = {});

}  // namespace talvo
