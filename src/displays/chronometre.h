#pragma once
// Table chronometers 1 to 4: their settings in TALVO.kcfg, the start / stop / reset cycle with
// pause, the one-second tick with its colours and beeps, the texts, sizes and the place of the
// repeater window around the centre of a monitor.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "displays/cadres_rencontre.h"
#include "platform/ecrans.h"

namespace talvo {

class FichierReglages;

inline constexpr uint32_t kChronoNormal = 0xEEDDCC;
inline constexpr uint32_t kChronoJaune = 0x00FFFF;  // clYellow
inline constexpr uint32_t kChronoRouge = 0x8080FF;

// The settings of chronometer n as the chronometer reads them (absent keys: its defaults).
struct ReglagesChrono {
  int taille = 3;           // 1 small, 2 medium, 3 large
  int table = 0;            // 0: none
  std::string motif;        // code page 1252
  int choixEcran = 0;       // 0 second monitor when there is one, 1 main monitor
  int choixRepetiteur = 1;  // 0 shown while counting, 1 never
  int dureeSecondes = 0;    // 0: no limit
  std::string onglet;       // caption of a sheet tab
};
ReglagesChrono LireReglagesChrono(const FichierReglages& f, int n);

// The fields of the chronometer settings form (absent keys: the form's defaults).
struct SaisieChrono {
  int indexMotif = -1;
  int choixEcran = 0;
  int choixRepetiteur = 0;
  int indexTaille = 1;  // 0 small, 1 medium, 2 large
  std::string motif;    // code page 1252
  std::string duree = "0";
  std::string table;
  std::string onglet;
};
SaisieChrono LireSaisieChrono(const FichierReglages& f, int n);
// Writes the eight keys of chronometer n (duration: first integer of the text, 0 when none;
// motive and table trimmed). False when the file cannot be written.
bool EcrireSaisieChrono(FichierReglages& f, int n, const SaisieChrono& s);

struct MotifChrono {
  const char* texte;  // UTF-8
  const char* minutes;
};
// The eight motives of the form, in order ("autre cas" last, with an empty text).
const std::array<MotifChrono, 8>& MotifsChrono();

enum class EtatChrono { Pret = 0, Encours = 1, Arrete = 2 };

// What the window shows after a step.
struct AffichageChrono {
  std::string minutes = "00", secondes = "00";
  std::string rappel;                // the reminder's time text
  uint32_t couleur = kChronoNormal;  // window and reminder
  bool bip = false;
  bool visible = false;
};

class Chronometre {
 public:
  explicit Chronometre(int numero) : numero_(numero) {}
  int Numero() const { return numero_; }

  void AppliquerReglages(const ReglagesChrono& r);
  const ReglagesChrono& Reglages() const { return reglages_; }

  // BTNchronoClick, BTNpauseClick, one tick of the one-second timer.
  void BoutonChrono();
  void BoutonPause();
  void Seconde();

  EtatChrono Etat() const { return etat_; }
  bool Compte() const { return etat_ == EtatChrono::Encours; }  // its timer runs (paused or not)
  bool EnPause() const { return pause_; }
  int Ecoule() const { return ecoule_; }
  int Duree() const { return duree_; }
  // The close button does nothing while the timer runs.
  bool PeutFermer() const { return !Compte(); }
  const AffichageChrono& Affichage() const { return affichage_; }
  bool Visible() const { return affichage_.visible; }

  // Picture numbers of the reminder's buttons (23 ready, 27 running, 24 stopped; 26 / 25 pause).
  int ImageBoutonChrono() const;
  int ImageBoutonPause() const { return tagPause_ == 0 ? 26 : 25; }
  bool BoutonPauseVisible() const { return Compte(); }
  // Duration panel text (UTF-8).
  std::string TexteDuree() const;

 private:
  void Visibilite();
  int numero_;
  ReglagesChrono reglages_;
  int duree_ = 0, dureeConfig_ = 0, ecoule_ = 0;
  bool pause_ = false;
  int tagPause_ = 0;
  EtatChrono etat_ = EtatChrono::Pret;
  AffichageChrono affichage_;
};

// Minutes and seconds within the hour of an elapsed time: 3725 gives "02" and "05".
std::array<std::string, 2> MinutesSecondes(int ecoule);

struct TailleChrono {
  int policeTable, policeChiffres, largeurTable, largeurChiffres, largeur, hauteur;
};
TailleChrono DimensionsChrono(int taille);
// Where the repeater window of chronometer n goes (quadrant around the reference monitor's centre).
Rectangle PlacerChrono(int numero, int taille, int choixEcran, const std::vector<Ecran>& ecrans);

}  // namespace talvo
