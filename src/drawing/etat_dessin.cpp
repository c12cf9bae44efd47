#include "drawing/etat_dessin.h"

#include <QString>

#include "platform/cp1252.h"

static void ChargerRessourcesDessin() { Q_INIT_RESOURCE(images); }

namespace talvo::dessin {

QImage ImageApplication(const char* nom) {
  ChargerRessourcesDessin();
  return QImage(QStringLiteral(":/talvo/") + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

EtatDessin EtatDessinParDefaut() {
  EtatDessin e;
  e.logoVORK = ImageApplication("logoVORK");
  e.logoVORKzuno = ImageApplication("logoVORKzuno");
  e.Cadenas = ImageApplication("Cadenas");
  e.VersionProgramme = "1.0.0";
  e.AdresseFederation = cp("3 rue des Sports");
  e.CodePostalVille = cp("75013 Paris");
  return e;
}

}  // namespace talvo::dessin
