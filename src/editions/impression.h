#pragma once
// Sheet prints of the main window: the front, the back, both on one two-sided job, the sheet without
// scores and the blank forms. Checks before printing, the copies query, the drawing modes, the
// orientation by sheet code, the copies and two-sided setting of the printer, and the progress.
#include <optional>
#include <string>

#include "drawing/etat_dessin.h"
#include "editions/document.h"

class TDATA;

namespace talvo {
class MessageService;
}

namespace talvo::editions {

enum class GenreImpression {
  Recto = 1,
  Verso,
  RectoVerso,
  SansScores,
  ViergeRecto,
  ViergeVerso,
  ViergeRectoVerso,
};

// What a sheet print needs of the main window (the copies are asked through the message service).
class HoteImpression {
 public:
  virtual ~HoteImpression() = default;
  // The print dialog before a two-sided job: the printer or file chosen there takes the job.
  virtual void ReglerImprimante() {}
  virtual void AvantImpression() {}  // hourglass, progress bar shown
  virtual void Progression(int /*imprimees*/, int /*total*/) {}
  virtual void ApresImpression() {}  // progress bar hidden, cursor back
  // The binder read again from its file after a blank or score-less print; false when refused.
  virtual bool RouvrirClasseur(TDATA& d);
  virtual void AfficherFeuilleActive() {}  // the front drawn again on screen
};

struct Impression {
  TDATA& d;
  dessin::EtatDessin& etat;  // its blank and score-less modes are switched on for the job only
  Imprimante& imprimante;
  HoteImpression& hote;
  int echelle = 100;  // printer scale setting, in percent
};

// Copies edition and query of a print (document 13 to 19, caption, prompt, maximum).
struct RequeteExemplaires {
  int edition;
  std::string titre, invite;
  int maximum;
  bool premierNombre;  // the first run of digits of the answer; else the whole answer
};
RequeteExemplaires RequeteDe(GenreImpression g, const std::string& onglet);
// Asks until the count is between 0 and the maximum; a cancelled query counts as 0.
int DemanderExemplaires(MessageService& messages, const RequeteExemplaires& r, int defaut);

// The pages of the print drawn into the document (cleared first): front, back or both.
void DessinerPages(Impression& job, GenreImpression g, DocumentApercu& doc);

// Runs the print command; the result says what was sent (no page: nothing printed).
ResultatImpression ImprimerFeuille(Impression& job, GenreImpression g);

// The name a print to a PDF file offers for a document other than the sheet itself, so that each
// document of a day gets its own file: its kind, "_", then the current sheet's file name
// (deLaFeuille) or the open binder's (the kind alone without a binder).
std::string NomDocument(TDATA& d, const std::string& sorte, bool deLaFeuille);

// Copies asked but no page went out: the printer refused the job. The warning says so.
bool ImpressionRefusee(const ResultatImpression& r);
void SignalerImpressionRefusee(TDATA& d);

// Composition-sheet commands of the editions menu: the print window's tag and mode, after the
// checks (an open binder; the team swap question for the separate forms). Nothing: abandoned.
enum class MenuCompo { MemeFeuille, Separes, SansNoms, Vierges, SeparesA5, ToutesRencontres };
struct CommandeEditions {
  int tag = 0;
  int mode = 0;
};
std::optional<CommandeEditions> CommandeFicheComposition(TDATA& d, MenuCompo m);

}  // namespace talvo::editions
