#pragma once
// What every sheet renderer reads besides the sheet: the drawing font, the print modes, the
// pictures and the values printed in the footers. The main window owns one and passes it down.
#include <QDateTime>
#include <QImage>
#include <string>

namespace talvo::dessin {

struct EtatDessin {
  std::string PoliceFeuille = "Arial";  // face of all sheet drawing, as found at start-up
  bool ImpressionVierge = false;        // a blank sheet is being printed
  bool ImpressionSansScores = false;    // a sheet without scores is being printed
  QImage logoVORK, logoVORKzuno, Cadenas;
  std::string VersionProgramme;   // code page 1252
  std::string AdresseFederation;  // street address, then postcode and city, as printed
  std::string CodePostalVille;
  QDateTime Maintenant;  // date and time printed on the PDF footer; null: the clock's
};

// Drawing face found at start-up: "Arial" when it or a metric-compatible face is installed.
std::string TrouverPoliceFeuille();
// The state with the pictures of the application and its default settings.
EtatDessin EtatDessinParDefaut();
QImage ImageApplication(const char* nom);  // "logoVORK", "logoVORKzuno", "Cadenas"

}  // namespace talvo::dessin
