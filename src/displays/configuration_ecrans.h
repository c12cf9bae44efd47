#pragma once
// Screen configurations of the public displays: the configuration of a binder on a monitor, its
// match rows and slides, written by the display settings, purged, swapped between two monitors.
// Monitors are numbered 0 to 4 in every record and call.
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

inline constexpr const char* kDescriptionAuto = "auto";
inline constexpr int kCouleurDiapoDefaut = 2603261;  // $27B8FD

// One row of CDScfgEcranSecondaire.
struct ConfigEcran {
  int idFicheEcranSecondaire = 0;
  int nroEcran = 0;
  std::string nomCourtClasseur;
  int tabHyper = 0;
  int nbColonnes = 1;
  int nbRencontresG = 0;
  int nbRencontresD = 0;
  int NBrencontres = 0;
  int NBcadresES = 0;
  int hauteurLigneEquipe = 30;
  int hauteurLigneScore = 24;
  int taillePoliceEquipe = 3;
  int taillePoliceScore = 1;
  int vainqueurEnGras = 1;
  int entete = 0;
  int victoire = 0;
  int typeAffichage = 0;  // 0 detailed, 1 simplified, 2 slideshow
  int ASnbRencontresLargeur = 1;
  int ASnbRencontresHauteur = 1;
  int AScouleur = 1;
  int AStailleTexte = 10;
  int AStailleScore = 40;
  int RGimg = 0;
  int hauteurIMG = 0;
  int largeurIMG = 0;
  int couleurFondIMG = 0xFFFFFF;
  std::string nomCourtIMG;
  int tempsDiapo = 4;
  int nbDiapo = 0;
  double DATE_CREATION = 0;
  std::string description = kDescriptionAuto;
  int RGmode = 0;  // 0 light, 1 dark
};

// One row of CDScadreEcranSecondaire.
struct CadreEcran {
  int idCadreEcranSecondaire = 0;
  int idFicheEcranSecondaire = 0;
  int NroCadreES = 0;
  int IDclasseur = 0;
  int IDfeuille = 0;  // tab place
  int RGes = 2;       // 0 left, 1 right, 2 not shown
  int NroRencontreG = 0;
  int NroRencontreD = 0;
  int NroRencontre = 0;
  int NBparties = 0;
  int NBsets = 0;
  int CouleurCadre = 0;
};

// One row of CDSdiapo.
struct Diapo {
  int idDiapo = 0;
  int idFicheEcranSecondaire = 0;
  int ordreDiapo = 0;
  int couleurDiapo = kCouleurDiapoDefaut;
  std::string nomDiapo;
  int nroEcran = 0;
  std::string descriptionDiapo;
};

// The short name of the open binder: the file name of the open hyper-binder's container, else of the
// binder, without folder and extension, made safe for a file name; the one name every look-up,
// write and swap uses.
std::string NomCourtClasseur(const TDATA& d);

// The newest configuration (largest id) of the short name on monitor n; with auto, only those
// whose description is "auto".
std::optional<ConfigEcran> ConfigurationEcran(TDATA& d, const std::string& nom, int n,
                                              bool autoSeule = false);
std::optional<ConfigEcran> ConfigurationParId(TDATA& d, int id);
// The newest configuration of monitor n, whatever its binder.
std::optional<ConfigEcran> ConfigurationDuMoniteur(TDATA& d, int n);

// The match rows of a configuration in (configuration, frame id, match number) order.
std::vector<CadreEcran> CadresConfiguration(TDATA& d, int idConfig);
std::optional<CadreEcran> CadreParId(TDATA& d, int idCadre);
// The shown row of a configuration for the sheet at that binder tab and tab place.
std::optional<CadreEcran> CadreDeLaFeuille(TDATA& d, int idConfig, int idClasseur, int place);
// The slides of a configuration on monitor n, in increasing order (then id).
std::vector<Diapo> DiaposConfiguration(TDATA& d, int idConfig, int n);
// The slides of monitor n, whatever their configuration.
std::vector<Diapo> DiaposEcran(TDATA& d, int n);

// Deletes a configuration, its match rows and its slides (not saved here).
void SupprimerConfiguration(TDATA& d, int idConfig);
// The slideshow's stop: the configuration shown on monitor n goes only when it has slides there.
void SupprimerConfigurationDiaporama(TDATA& d, int n, int idConfig);

// "auto" configurations saved 15 days ago or earlier, with their rows and slides; how many.
int PurgerConfigurations(TDATA& d, double maintenant);

// Ranks of the frames of the settings' list by their choice (0 left, 1 right, 2 hidden).
struct RangsCadres {
  std::vector<int> gauche, droite, affiche;  // one per frame, 0 when not of that kind
  int nbRencontresG = 0, nbRencontresD = 0, NBrencontres = 0, nbColonnes = 1;
};
RangsCadres CalculerRangs(const std::vector<int>& choix);

// A sheet listed by the settings.
struct FeuilleListee {
  std::string libelle;     // the tab caption
  int numeroClasseur = 1;  // index in the hyper-binder + 1
  int place = 0;           // tab place
  int nbParties = 0;
  int nbSets = 0;
  int couleur = 0xFFFFFF;
  int choix = 2;      // 0 left, 1 right, 2 hidden
  int IDepreuve = 0;  // 0 while the sheet is not finished
};

// The "auto" configuration of the short name on monitor n written from the settings (found and
// edited, or added), with a frame row per listed sheet and, for a slideshow, the slides given.
// cfg carries every field but the id, the monitor, the name, the date and the description. Gives
// the id. Not saved here.
int EcrireConfiguration(TDATA& d, const std::string& nom, int n, ConfigEcran cfg,
                        const std::vector<FeuilleListee>& feuilles, const std::vector<Diapo>& diapos);

// The two monitors of a swap answer ("1/2", any two numbers); a refusal gives its message
// (code page 1252).
struct ReponsePermutation {
  int a = -1, b = -1;
  std::string refus;
};
ReponsePermutation LirePermutation(const std::string& reponse, int nombreEcrans);
// Moves the configuration of monitor a to b and that of b to a (new ids, their rows and slides
// with them). Not saved here.
void PermuterConfigurations(TDATA& d, const std::string& nom, int a, int b);

// The binders of the open hyper-binder renumbered (nouveaux[i]: the new index of binder i, -1 when
// it left): the match rows of the short name's configurations follow their binders, those of a
// binder that left are hidden, the ranks and counts are made again, and a match display left with
// no match goes. Whether anything changed. Not saved here.
bool RenumeroterClasseurs(TDATA& d, const std::string& nom, const std::vector<int>& nouveaux);

// The point size of a detailed display's index (8 ... 36); another index keeps the previous.
int TaillePoliceIndex(int index, int precedente);

}  // namespace talvo
