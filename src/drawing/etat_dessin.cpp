/*
 * Supplies what the sheet renderers share: the drawing font, the pictures and the default texts.
 * EtatDessinParDefaut fills a state from the other helpers and leaves the print modes and the
 * footer date at their header defaults. The font lookup needs a running Qt GUI application.
 */
#include "drawing/etat_dessin.h"

#include <QFont>
#include <QFontInfo>
#include <QString>

#include "core/fichiers.h"
#include "platform/cp1252.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a function at global scope.
static void ChargerRessourcesDessin() { Q_INIT_RESOURCE(images); }

namespace talvo::dessin {

QImage ImageApplication(const char* nom) {
  ChargerRessourcesDessin();
  // An unknown name gives a null QImage, not an error.
  return QImage(QStringLiteral(":/talvo/") + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

std::string TrouverPoliceFeuille() {
  // Arial, or the face with its metrics that the system puts in its place
  const QFontInfo info(QFont(QStringLiteral("Arial")));
  const QString f = info.family();
  if (f == QLatin1String("Arial") || f == QLatin1String("Liberation Sans") || f == QLatin1String("Arimo"))
    return "Arial";
  return f.toStdString();
}

EtatDessin EtatDessinParDefaut() {
  EtatDessin e;
  e.PoliceFeuille = TrouverPoliceFeuille();
  e.logoVORK = ImageApplication("logoVORK");
  e.logoVORKzuno = ImageApplication("logoVORKzuno");
  e.Cadenas = ImageApplication("Cadenas");
  e.VersionProgramme = ::VersionProgramme();
  e.AdresseFederation = cp("3 rue des Sports");
  e.CodePostalVille = cp("75013 Paris");
  return e;
}

}  // namespace talvo::dessin
