#pragma once
// The small settings windows' rules, on the settings file: the second backup folder, mailing after
// an upload, the default organism and the number of copies of the prints.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

struct Reglages;

// Removable drives, where the second backup folder is first looked for.
class LecteursAmovibles {
 public:
  virtual ~LecteursAmovibles() = default;
  virtual std::vector<std::filesystem::path> Liste() const = 0;
  // The mounted removable drives of the system.
  static const LecteursAmovibles& Systeme();
};
// Where the folder chooser starts: the first removable drive, nothing when there is none.
std::optional<std::filesystem::path> DossierDepartDoubleSauvegarde(const LecteursAmovibles& l);

// A folder chosen (stored with one trailing separator and said), or the chooser cancelled (warned).
void ChoisirDoubleSauvegarde(TDATA& d, Reglages& r, const std::optional<std::filesystem::path>& choix);
// "Pas de double sauvegarde": the key and the run-wide folder emptied.
void SansDoubleSauvegarde(TDATA& d, Reglages& r);

struct ExpeditionResultats {
  std::array<bool, 6> options{};
  std::string texte;  // lines ended by CR LF, as the text area shows them
};
ExpeditionResultats LireExpeditionResultats(TDATA& d);
// Writes the six options, the trimmed text line by line and its count, and says it; the trimmed
// text is given back in e.
void EnregistrerExpeditionResultats(TDATA& d, ExpeditionResultats& e);

// One organism of a default-organism list.
struct OrganismeChoisi {
  std::string code, libelle;
  int id = 0;
};
// The organisms whose CODE begins with the letter ("D" committees, "L" leagues, "Z" zones), in
// table order.
std::vector<OrganismeChoisi> OrganismesDuNiveau(TDATA& d, char lettre);
// Writes ORGA1 to ORGA3 for the three levels; a level without a choice refuses ("Erreur de saisie").
bool EnregistrerOrganismesDefaut(TDATA& d, const std::array<std::optional<OrganismeChoisi>, 3>& choix);
// Erases the three sections, nothing else, and says so.
void DetruireOrganismesDefaut(TDATA& d);

constexpr int kNombreExemplaires = 33;
// The 33 boxes as the file gives them ("1" each without the file).
std::array<std::string, kNombreExemplaires> LireNombresExemplaires(TDATA& d);
// Each box holds one digit, from 1 to this.
constexpr char kExemplairesMaxi = '9';
// The index of the first box that is not one such digit (blanks around it aside), -1 when none.
int ExemplairesRefuses(const std::array<std::string, kNombreExemplaires>& boites);
// Refuses ("Erreur de saisie.") when a box is not one digit from 1 to 9; writes the 33 keys
// otherwise.
bool EnregistrerNombresExemplaires(TDATA& d, const std::array<std::string, kNombreExemplaires>& boites);

}  // namespace talvo
