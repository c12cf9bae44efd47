#pragma once
// Rules of the display settings window: the sheet list, quick and incomplete-sheet selections,
// the checks of a test, the advertiser picture and the slide files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/feuille_hyper.h"
#include "displays/configuration_ecrans.h"

class TDATA;

namespace talvo {

// The sheets of the open binder in tab order, frame k starting left when k is odd, right when even.
std::vector<FeuilleListee> FeuillesDuClasseur(TDATA& d);
// The sheets of every member of an open hyper-binder, in the list's order, numbered by binder tab.
std::vector<FeuilleListee> FeuillesDeLHyperClasseur(const std::vector<typeFeuilleHyper>& liste);
// "Oui" when more than 10 frames were built.
inline bool SelectionRapideParDefaut(size_t nombre) { return nombre > 10; }
// Frame k (from 0) takes the choice; with the quick selection the frames after it take it too.
void ChoisirCadre(std::vector<FeuilleListee>& v, size_t k, int choix, bool rapide);
// Every frame hidden, then the unfinished sheets placed right, left, right ...
void SelectionnerIncompletes(std::vector<FeuilleListee>& v);

// The refusal (code page 1252) of entering a display page with no match placed; empty when some is.
std::string RefusAucuneFeuille(const std::vector<FeuilleListee>& v);
// The refusal of the advertiser choice and its picture name disagreeing.
std::string RefusPanneau(bool afficher, const std::string& nomImage);
// The refusal of a simplified test whose grid holds fewer boxes than the matches placed.
std::string RefusSimplifie(int largeur, int hauteur, int total);
// The refusal of a chosen advertiser file (not a BMP, or outside TALVOconfig); empty when taken.
std::string RefusImageChoisie(const std::filesystem::path& racine, const std::filesystem::path& choisi);

// A file of TALVOdiapos offered as a slide.
struct FichierDiapo {
  std::string nom;          // code page 1252
  std::string description;  // the name without extension
  std::string creation;     // last write "dd/mm/yyyy"
};
// The files of TALVOdiapos (no subfolder) matching "*.jpg;*.bmp;*png;*.jpeg;*.gif", by name.
std::vector<FichierDiapo> FichiersDiapos(const std::filesystem::path& racine);

// The first integer of a typed text, or the fallback when it holds none.
int EntierSaisi(const std::string& texte, int sinon);

}  // namespace talvo
