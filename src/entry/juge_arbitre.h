#pragma once
// The referee-judge (JA) block of the current sheet: the fields of its dialog, the licence look-up,
// the contact book pick, saving and erasing; the default JA of the contact book; the referees of
// the back of the professional sheets.
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/types.h"

class TDATA;

// The dialog's fields, as typed.
struct ChampsJA {
  std::string nom, prenom, licence, numeroClub, club, email, gradeArb, gradeJA;
};

// A stored name as the block keeps it: ASCII upper case, doubled quotes single (its box shows it as
// a person reads it, core/ui/champ_nom.h).
std::string NomJA(const std::string& nom);

// Tag 0: the fields of the current sheet (grades empty).
ChampsJA ChampsJAFeuille(const TDATA& d);

// The look-up of the trimmed licence field: the binder's registered licensees (any club), then the
// server when connected. Empty licence: warned, fields unchanged. Not in the binder and offline:
// error, fields unchanged. Not on the server: error, licence emptied. The e-mail is then taken from
// the contact book. True when a licensee was found.
bool RechercherJAParLicence(TDATA& d, ChampsJA& c, const ContexteRecherche& r);

// The selected rows of the contact book (the last one wins; none: unchanged).
void ChampsJADuCarnet(TDATA& d, ChampsJA& c);

// The save checks in order (warnings, the e-mail question); true when the fields may be kept.
bool ControlerChampsJA(TDATA& d, const ChampsJA& c);
// Writes the block into the current sheet's header row, phones taken from the contact book when
// the sheet has none. Nothing is written when no sheet is current.
void EcrireJA(TDATA& d, const ChampsJA& c);
// Empties the sheet's block and writes its header row (nothing without a current sheet).
void EffacerJA(TDATA& d);

// The default JA of the contact book into the sheet and its row; "aucun JA par défaut" and false
// when there is none. The binder file is not written here.
bool PrendreJADefaut(TDATA& d);
// The licence of the visiting team's captain, or empty after the warning that it is not known.
std::string LicenceCapitaineVisiteur(TDATA& d);

// The referee card of the refereeing subsystem: opened on entry `index` of the list; returns -2 to
// give up the whole command, -1 to remove the entry, else keeps it (its grade and verso chosen).
class FicheArbitre {
 public:
  virtual ~FicheArbitre() = default;
  virtual int Ouvrir(std::vector<typeArbitre>& liste, int index) = 0;
};

// The referees of the sheet (keys sheet x 100 + 0..99, in key order).
std::vector<typeArbitre> LireArbitresFeuille(TDATA& d, int F);
// Replaces them by the list, keys sheet x 100 + i in list order.
void EcrireArbitresFeuille(TDATA& d, int F, const std::vector<typeArbitre>& liste);

// The JA listed among the back referees of a professional sheet, then other referees asked one at
// a time. Other sheet codes: nothing. The binder file is saved after each change.
void SaisirArbitresPro(TDATA& d, FicheArbitre& fiche, const ContexteRecherche& r);
