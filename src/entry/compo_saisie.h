#pragma once
// A team's line-up as the team dialog holds it (club, captain, ten player frames, absent marks)
// and the save of that line-up: the general checks, the checks of the sheet code and of the
// division's composition rule, then the writing of the players, the team and the sheet header.
// Every refusal runs before anything is written: a refused save leaves the tables as they were.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

class TDATA;
namespace talvo {
class MessageService;
}

// The boxes of one player frame, as typed.
struct CadreJoueur {
  std::string Nom, Prenom, NumeroLicence, ValidationLicence, Type, Certificat, Sexe, Nationalite,
      DateNaissance, Categ, CategAdm, Mutation, Points, Mensuels, Echelon, Place, PointsPhase1, MAJ,
      IDnational, JA, ARB, NumeroClub, NomClub, ClubCourt, RDE;
};

// Empties every box of the frame (its reset button).
void ViderCadre(CadreJoueur& c);
// The frame's boxes from a stored player line.
CadreJoueur CadreDepuisJoueur(const typeJoueur& j);
// A line typed by hand (no licensee id: "0", or nothing after its erase button).
bool SaisieALaMain(const CadreJoueur& c);
// The stored player of a frame, as both team windows store it (marqueAbsent: position marked absent).
typeJoueur JoueurDepuisCadre(const CadreJoueur& c, bool marqueAbsent);

// True when leaving a team window would lose players typed since `avant`: a line whose name,
// first name or licence differs.
bool JoueursModifies(const std::array<CadreJoueur, 10>& avant, const std::array<CadreJoueur, 10>& apres);
// Échap or the frame's close button in a team window: true when it may close without saving, that
// is when no typed player would be lost or when the user confirms.
bool AbandonnerSaisieJoueurs(TDATA& d, bool joueursModifies);

struct SaisieEquipe {
  int EquipeSaisie = 0;  // 0 team A, 1 team X
  std::string NumeroClub, NomClub, NumeroEntente, NomEntente, NumeroEquipe, LibelleEquipe;
  std::string NomCapitaine, PrenomCapitaine, NumeroLicenceCapitaine;
  int EquipeRecevante = -1;  // 0 "oui", 1 "non", -1 nothing chosen
  bool Forfait = false, Exempt = false, ClubsMultiples = false;
  std::array<CadreJoueur, 10> Cadres;
  std::array<int, 10> JoueursAbsents{};  // 1: position k+1 marked absent
  // Work the dialog defers to the save: lines erased with their erase button (stored row
  // deleted), and a forfeit taken back (the side's stored lines and the sheet's scores wiped).
  std::array<bool, 10> LignesEffacees{};
  bool ForfaitRetire = false;
};

// What the licensee bases of the binder answer during a save (federation matches). The save asks
// before writing whether a club's base is already in the binder and, after writing, imports the
// ones that are not.
class BasesEquipe {
 public:
  virtual ~BasesEquipe() = default;
  // True when the binder includes the club's base; maj: its update date "dd/mm/yyyy[ hh:nn:ss]".
  virtual bool BaseIncluse(const std::string& numeroClub, std::string& maj) = 0;
  // Imports the club's base file into the binder; false when it could not.
  virtual bool ImporterBase(const std::string& numeroClub) = 0;
  // True when both dates lie in the same phase (year and half-year).
  virtual bool MemePhase(const std::string& date1, const std::string& date2) = 0;
};

struct OptionsCompo {
  bool SansValidationDates = false;  // the setting for entry without date validation
  BasesEquipe* bases = nullptr;      // nullptr: no base step
};

// Players per team the checks and the writing cover for the current sheet.
int JoueursControles(TDATA& d);

// What a check found, for the caller to show: warnings in order, then the refusal that stops the
// save (none: the save goes on).
struct Constats {
  std::vector<std::string> avertissements;
  std::optional<std::string> refus;
  bool Accepte() const { return !refus; }
};
// Each warning, then the refusal, as warning boxes.
void MontrerConstats(talvo::MessageService& messages, const Constats& c);

// Checks of the sheet code; nothing is shown here.
Constats VerifierReglesCodeFeuille(TDATA& d, const SaisieEquipe& s, int n, const OptionsCompo& o);
// Notices of the division's rule (warnings, in order; nothing is shown here); may set empty point
// boxes to "0".
std::vector<std::string> VerifierRegleDivision(TDATA& d, SaisieEquipe& s, int n, const OptionsCompo& o);

// The save button: true (Tag 1) when the team has been written; false leaves the tables as they
// were and the dialog open. The caller saves the binder file.
bool VerifierEtEnregistrerJoueurs(TDATA& d, SaisieEquipe& s, const OptionsCompo& o = {});
