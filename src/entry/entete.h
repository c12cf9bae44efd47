#pragma once
// What the match header dialog does, without its window: filling the fields from the current
// sheet, the organism code look-up, the counting modes and their totals, the time checks, the
// checks of a save with their messages, the normalised values stored into the sheet, the creation
// of the binder file when the binder has none, and the text of the division's composition rule.
// The window copies its controls into ChampsEntete and back, and does what the results say.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {
class MessageService;
}

// Items of the radio groups (code page 1252).
const std::vector<std::string>& NiveauxRencontre();  // "National", "Zone", "Régional", "Départemental"
const std::vector<std::string>& GenresRencontre();   // "Masculin", "Féminin", "Mixte"

constexpr uint32_t COULEUR_BLANC = 0xFFFFFF;
constexpr uint32_t COULEUR_ORANGE = 0xFDB827;        // division too long for the printed sheet
constexpr uint32_t COULEUR_ORANGE_CLAIR = 0xFF9933;  // long pool, or a long text being typed

// The controls of the dialog. Index fields are radio-group selections, -1 for none.
struct ChampsEntete {
  std::string lieu;
  std::string codeOrganisme;               // EsaisieOrganisme
  std::string libelleOrganisme;            // champLigueRencontre
  std::string motOrganisme = "Organisme";  // LBorganisme
  std::vector<std::string> raccourcis;     // RGorga items, empty: group hidden
  int vork = 0;                            // RGrencontreVORK: 0 managed by the federation
  double date = 0;                         // date-time of the day, 0 empty
  std::string heures, minutes = "00";
  std::string division, poule, journee, tour, phase;
  int jourTour = 0;  // RGjourTour: 0 journée, 1 tour
  int niveau = -1;   // RadioGroupNiveau
  int genre = -1;    // RadioGroupTypeRencontre
  std::string titre = "Championnat par Equipes";
  int manches = 2;     // RGmanches: winning sets - 1
  int comptage = -1;   // RGcomptage
  std::string points;  // champPointsRencontre
  bool pointsActif = false;
  int scoreAcquis = -1;  // RGscoreAcquis: 0 non, 1 oui
  std::string idRencontre;
  std::string regle;          // Eregle
  bool regleChargee = false;  // BTNlireRegle shown, the eleven controls disabled
  uint32_t couleurDivision = COULEUR_BLANC;
  uint32_t couleurPoule = COULEUR_BLANC;

  bool Federation() const { return vork == 0; }
  bool RaccourcisVisibles() const { return Federation() && !raccourcis.empty(); }
};

// Values of the last sheets built from the server in this run (empty when none).
struct DernieresRencontres {
  std::string lieu;
  std::string date;  // "dd/mm/yyyy"
};

// Fills the controls from the current sheet (c keeps its former level and gender when the sheet's
// are none of the items; no date: today by the data store's clock). May change the current sheet's
// title, counting and total as the sheet code requires.
void RemplirCartoucheRencontre(TDATA& d, ChampsEntete& c, const DernieresRencontres& dernieres = {});

// The federation choice: item 0 shows the federation-only controls, another loads the base of
// players without a licence.
void ChoisirVork(TDATA& d, ChampsEntete& c, int item);

enum class FocusEntete { Rien, Raccourcis, CodeOrganisme, Date };
// The organism code look-up on leaving the code field; where the focus goes.
FocusEntete CompleterOrga(TDATA& d, ChampsEntete& c);

// The counting mode clicked.
void ChoisirComptage(TDATA& d, ChampsEntete& c, int item);
// The total field left: an integer, "0" for a text that is not one.
void QuitterPointsRencontre(ChampsEntete& c);

// The hours (minutes false) or minutes field left: the value on two digits, or nothing after the
// message (focus back to the field).
std::optional<std::string> VerifierHeure(talvo::MessageService& messages, const std::string& texte,
                                         bool minutes);

// Colour of the division, pool, day or tour field while it is typed.
uint32_t CouleurSaisie(const std::string& texte);

// The pool as stored: upper case, without the word POULE, trimmed.
std::string NormaliserPoule(const std::string& poule);
// Level "Régional" of a code starting with L ..., -1 for another letter.
int NiveauOrganisme(const std::string& code);
// Organism look-ups in CDSorganismes (code trimmed and upper-cased; "FED" is the federation).
std::string InfoOrganisme(TDATA& d, const std::string& code, int genre);  // 1 level word, 2 label
int IdOrganisme(TDATA& d, const std::string& code);

// The checks of a save, in order, each with its message; the fields are normalised when all pass
// (hours and minutes on two digits, the pool as stored). False: the window stays open.
bool ValiderEntete(talvo::MessageService& messages, ChampsEntete& c);
// The fields into the current sheet.
void StockerEntete(TDATA& d, const ChampsEntete& c);

// What the save needs from the main window: the open hyper-binder's binder tabs (the file of a new
// binder is asked through the message service).
class ContexteEntete {
 public:
  virtual ~ContexteEntete() = default;
  // Binders of the hyper-binder strip (0 when none is open).
  virtual int NombreClasseursHyper() = 0;
  // After the save: the active binder tab captioned "classeur vide" takes this file name.
  virtual void NommerOngletClasseurVide(const std::string& nomFichier) = 0;
};

enum class IssueEntete { Rester, Enregistre };
// "Enregistrer": the checks, then with tag 2 nothing more; otherwise the binder file chosen when
// the binder has none, the fields stored, the sheet row and the binder file written and the sheet
// reloaded. Rester: a refusal, the file dialog cancelled or the binder not written.
IssueEntete EnregistrerEntete(TDATA& d, ChampsEntete& c, int tag, ContexteEntete& contexte);

// The composition rule of the current sheet's division, as the rule button shows it; nothing when
// the binder has no rule for it.
std::optional<std::string> TexteRegleEntete(TDATA& d);
// The rule button: the text in an information box, nothing without a rule.
void LireRegleEntete(TDATA& d);
