#pragma once
// Printed composition sheets: the form on which each captain declares his team's line-up, one block
// per team, drawn in millimetres from the current sheet; the three professional forms, the general
// form and the sub-team pages of the split sheets. The dispatch by sheet code and the page set-up.
#include <optional>
#include <string>

#include "core/types.h"
#include "drawing/canevas.h"
#include "editions/document.h"

class TDATA;

namespace talvo::editions {

// Composition modes of the print window.
enum ModeCompo : int {
  COMPO_MEME_FEUILLE = 0,
  COMPO_SEPARES = 1,
  COMPO_SANS_NOMS = 3,
  COMPO_VIERGES = 6,
  COMPO_TOUTES_FEUILLES = 8,
  COMPO_A5 = 10,
};

class TcompoJoueurs {
 public:
  explicit TcompoJoueurs(TDATA& d) : d_(d) {}

  int numeroPage = 1;  // sub-team drawn for the split sheets (1 to 3)
  // Index + 1 of the active binder of an open hyper-binder; 0 when none is open.
  int classeurHyper = 0;

  using C = dessin::Canevas;
  void ImprimerCompoPro(C& c, const std::string& titre, const std::string& rencontre, int mode, int joueurs,
                        int cote, double y0, int code, const std::string& libelle);
  void ImprimerCompoProB(C& c, const std::string& titre, const std::string& rencontre, int mode, int joueurs,
                         int cote, double y0, int code, const std::string& libelle);
  void ImprimerCompoFranceRegions(C& c, const std::string& titre, const std::string& rencontre, int mode,
                                  int joueurs, int cote, double y0, int code, const std::string& libelle);
  void ImprimerCompoEquipes(C& c, const std::string& titre, const std::string& rencontre, int mode,
                            int joueurs, int cote, double y0, int code, const std::string& libelle);
  // The form of a multi-match day: the general frame without letters nor captain, the player
  // lines blank for handwriting; then its doubles lines.
  void ImprimerCompoEquipesPAPMR(C& c, const std::string& titre, const std::string& rencontre, int joueurs,
                                 int cote, double y0, int code, const std::string& libelle);
  void ImprimerDoublesCompo(C& c, int code, double y0, int cote);
  void ImprimerJoueursCompo(C& c, int code, double y0, int mode, int bloc);
  void ImprimerJoueursCompoSimple(C& c, int code, double y0, int mode, int bloc);
  void ImprimerMentionsCompo(C& c, int code, double y0);
  void ImprimerOrdreParties(C& c, int code, double y0);

 private:
  enum class Forme { Pro, ProB, Regions };
  void ImprimerCadreCompo(C& c, const std::string& rencontre, int mode, int joueurs, int cote, double y0,
                          int code, const std::string& libelle, bool plan);
  void ImprimerFormePro(C& c, Forme f, const std::string& rencontre, int mode, int cote, double y0,
                        const std::string& libelle);
  void CellulesJoueur(C& c, const typeJoueur& j, double t, double h);
  void Lettres(C& c, int mode, int bloc, int rang, int code, double haut);
  TDATA& d_;
};

// Code handed to the form and players per team for a sheet code; nothing outside the table.
struct CodeCompo {
  int code = 0;
  int joueurs = 0;
  bool sousEquipes = false;  // 8006 and 8009: one page per sub-team
};
std::optional<CodeCompo> CodeFicheComposition(int genreFeuille);

// Copies edition of a mode (0, 1, 3, 6 give 1 to 4); 0 when the mode keeps the counter.
int EditionMode(int mode);

// Receiving team's label, " / ", the other's, without the association and entente prefixes;
// empty when nothing else is left.
std::string LigneEquipes(TDATA& d);

// The composition sheet of the current sheet in the mode. Within a job over every tab the
// document is neither cleared nor set up nor ended.
void EditerFicheComposition(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc, int code, int joueurs,
                            int mode, bool toutesFeuilles);
void EditerFichesCompositionSousEquipes(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc, int mode,
                                        bool toutesFeuilles);

}  // namespace talvo::editions
