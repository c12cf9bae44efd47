#pragma once
// The expense sheet of the current sheet (CDSfrais, one row per sheet): the JA's vacation, the
// travel beyond a threshold, other costs, each shared between the home and the visiting team in
// percent; the defaults of paramFrais.kcfg; the checks, the sums and the texts the expense
// documents draw. Amounts read with a point or a comma, whatever the system's locale.
#include <filesystem>
#include <optional>
#include <string>

#include "drawing/frais_pdf.h"

class TDATA;

namespace talvo {

inline constexpr const char* kFichierFrais = "paramFrais.kcfg";
inline constexpr int kSignatureFraisJA = 15, kSignatureFraisLocal = 16, kSignatureFraisVisiteur = 17;

// A text as an amount: trimmed, a comma taken as a point, a final euro sign dropped.
std::optional<double> LireMontant(const std::string& s);
std::optional<int> LireEntierFrais(const std::string& s);
// "20.00 €" (two decimals, point) and the tariff form "1 234.50 €" (digits grouped by three).
std::string Montant(double v);
std::string MontantTarif(double v);

struct DefautsFrais {
  double vacation = 20, km = 0.25;
  int seuil = 0;
};
DefautsFrais LireDefautsFrais(TDATA& d);
// The dialog's save: each text checked in order (warnings), the file replaced only when all pass.
bool EnregistrerDefautsFrais(TDATA& d, const std::string& vacation, const std::string& km,
                             const std::string& seuil);

// The window's fields, as texts.
struct ChampsFrais {
  dessin::TextesFrais t;
  std::string tarifVacation;  // champTarifVacation (t.champTarifKm is the rate)
  std::string nom;            // the match label
};

// The opening: defaults, the match label, then the stored row.
ChampsFrais OuvrirFrais(TDATA& d);
// The sums, when the distance is not empty and both counts are whole numbers.
void CalculerFrais(ChampsFrais& c);
// The field checks of the window (errors said; the field reset as the window does).
bool ValiderTarifVacation(TDATA& d, ChampsFrais& c);
bool ValiderTarifKm(TDATA& d, ChampsFrais& c);
bool ValiderNbKm(TDATA& d, ChampsFrais& c);
bool ValiderSeuilKm(TDATA& d, ChampsFrais& c);
bool ValiderAutresFrais(TDATA& d, ChampsFrais& c, const std::string& dernier);
bool ValiderRepartitions(TDATA& d, ChampsFrais& c);
// Before save, print, PDF and mail, in order; false at the first failure.
bool ControlerFrais(TDATA& d, ChampsFrais& c);
// The row written and the binder saved ("Les données ont été sauvegardées").
bool EnregistrerFrais(TDATA& d, const ChampsFrais& c);
int NombreSignaturesFrais(TDATA& d);
// The three signatures deleted and the binder saved at once.
void SupprimerSignaturesFrais(TDATA& d);
// TALVOpdf/feuilleDeFrais_PH..._J..._div_poule_home_visitors.pdf
std::filesystem::path CheminPDFFrais(TDATA& d);
// The tail shared by the PDF names of the sheet's expenses and JA report: "_" + division + "_" +
// pool + "_" + the receiving team's label + "_" + the other's (every "." of a label as "_").
std::string SuffixePDFRencontre(TDATA& d);

}  // namespace talvo
