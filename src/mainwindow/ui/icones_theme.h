#pragma once
// Pictures by freedesktop icon name: from the installed breeze theme (breeze-dark for dark
// backgrounds, as Qt does not recolour the themes' one-colour pictures), else from the copy
// bundled in the program, so that a machine without the theme still shows them.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace talvo {

enum class FondIcone { Clair, Sombre };

struct IconeTrouvee {
  QIcon icone;
  QString fichier;  // the theme file or the bundled ":/icones/..." copy; empty when none
};

// Looks in <folder>/<theme>/<context>/<22 or 32>/<nom>.svg for each folder, then in the bundle.
IconeTrouvee ChercherIcone(const QString& nom, FondIcone fond, const QStringList& dossiers);
// Qt's icon folders, ~/.icons and the icons folders of the XDG data folders.
QStringList DossiersIcones();
// ChercherIcone over DossiersIcones(); a null icon for an empty name.
QIcon Icone(const char* nom, FondIcone fond);

}  // namespace talvo
