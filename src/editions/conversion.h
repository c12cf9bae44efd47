#pragma once
// Sheets of the open binder written as files (one-sheet binder, PDF, XML, XHTML page) into the data
// folders, and what the mailing and the FTP publication of sheets build on: the grid of the sheet
// tabs with their output names and marks, the receiving and visiting labels, the club detail of
// the central server (correspondent) and the standard mail body.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/detail_club.h"
#include "platform/status.h"

class TDATA;

namespace talvo::dessin {
struct EtatDessin;
}

namespace talvo::editions {

enum FormatSortie : int { FormatZVQ = 1, FormatPDF = 2, FormatXML = 4, FormatHTML = 8 };
inline constexpr FormatSortie kFormats[] = {FormatZVQ, FormatPDF, FormatXML, FormatHTML};

// "TALVOtalvo", ".zvq" ... of a format.
const char* DossierFormat(FormatSortie f);
const char* ExtensionFormat(FormatSortie f);
// The output file of a name typed or proposed in the grid; nothing when the name, once made safe,
// is empty or still holds a separator or "..".
std::optional<std::filesystem::path> CheminSortie(const TDATA& d, FormatSortie f, const std::string& nom);

// The sheet tabs of the main window as the grid sees them.
class OngletsFeuilles {
 public:
  virtual ~OngletsFeuilles() = default;
  virtual int Nombre() const = 0;
  virtual std::string Legende(int i) const = 0;  // code page 1252
  virtual int Actif() const = 0;
  // Makes tab i active: its sheet becomes the current sheet.
  virtual void Activer(int i) = 0;
};

struct LigneGrille {
  std::string feuille;  // the tab's caption
  std::string nom;      // output name without folder or extension (editable)
  int idFeuille = 0;
  bool marquee = false;
  bool verrouillee = false;
};

// One row per tab in tab order: the default name, or the match id when identifiant is set and the
// sheet has one. The last sheet stays current.
std::vector<LigneGrille> RemplirGrilleFeuilles(TDATA& d, OngletsFeuilles& onglets, bool identifiant);

// What marking a row needs: formats chosen and the identifier question answered, and for an
// unlocked row a confirmation. False when the row stays as it was (the reason shown).
bool BasculerMarque(TDATA& d, LigneGrille& l, bool formatChoisi, bool identifiantRepondu);

// The files of the current sheet in the formats asked (order ZVQ, PDF, XML, HTML) under the name;
// the paths written are appended. A failure is reported to the user and stops there.
bool EcrireFichiersFeuille(TDATA& d, const dessin::EtatDessin& e, int formats, const std::string& nom,
                           std::vector<std::filesystem::path>& ecrits);

// Receiving label first, then the visiting one: LibelleEquipe with "." turned into "_".
std::pair<std::string, std::string> LibellesRencontre(TDATA& d);
int EquipeQuiRecoit(const TDATA& d);  // 0 team A, 1 team X

// The standard body of a mail: the lines of MESSAGERIE_TEXTE, else the default text of the sheet.
std::string CorpsCourrier(TDATA& d);

// A request to the central server: mode, service and parameters in, answer out ("" on failure,
// the warning already shown).
using RequeteServeur = std::function<std::string(const std::string&, const std::string&, const std::string&)>;
// Fills the correspondent of each team whose MAILCOR is empty from its club number, for the time of
// the current sheet (nothing is saved).
void CompleterCorrespondants(TDATA& d, const RequeteServeur& requete);

}  // namespace talvo::editions
