#pragma once
// The hyper-binder: several binder files kept in one container file (".zvqH"). While it is open,
// its members are ordinary binder files of TALVOclasseur, one binder tab each; packing writes them
// back into the container and deletes them, unpacking writes them out and deletes the container.
//
// Container: count N, then per member the label (caption " // " file name), the tab colour, the
// member's size and bytes; integers 32-bit signed little-endian, texts code page 1252.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/etat_classeur.h"
#include "platform/status.h"

class TDATA;

namespace talvo {

struct MembreHyperClasseur {
  typeOngletClasseur onglet;
  std::string octets;  // the whole binder file
};

// Caption of an empty binder tab (a new binder with no sheet and no file yet).
inline constexpr const char* kClasseurVide = "classeur vide";

// The label of a member: caption and file name split at the last " // " (a file name holds no
// "/"); without it, the whole label is both.
typeOngletClasseur OngletDuLibelle(std::string_view libelle);
std::string LibelleDeLOnglet(const typeOngletClasseur& o);
// A member's file name: bare (no folder, no "..", no control character) and ending ".zvq".
bool NomMembreSur(std::string_view nom);

std::string OctetsHyperClasseur(const std::vector<MembreHyperClasseur>& membres);
// Every length and name checked before anything is given back; the French reason otherwise.
Status LireOctetsHyperClasseur(std::string_view octets, std::vector<MembreHyperClasseur>& membres);

// TALVOclasseur under the data root.
std::filesystem::path DossierClasseurs(const TDATA& d);
// Palette colour of the k-th new binder tab (k modulo 8), stored value.
int CouleurOngletClasseur(int k);
bool EstOngletVide(const typeOngletClasseur& o);

enum class IssueEmballage {
  Rien,     // every tab is an empty binder tab (or none): nothing written, the state kept
  Emballe,  // container written and checked, members deleted, no hyper-binder open any more
  Echec,    // reported; every member file, the tabs and the container's path kept
};
// Packs the binder tabs into CheminHyperClasseur: the container is written to a temporary file,
// renamed, read back and compared, dated DateHyperClasseur; only then are the members deleted.
IssueEmballage EmballerHyperClasseur(TDATA& d);

// Unpacks CheminHyperClasseur into TALVOclasseur (an existing member file is first copied beside
// itself, with a warning), fills ListeOngletsClasseurs and DateHyperClasseur and deletes the
// container. A container that does not read is reported ("... n'est pas un hyperclasseur
// lisible."), nothing written, the container kept, the hyper-binder state emptied: false.
bool DeballerHyperClasseur(TDATA& d);

// The container at that path reads as a hyper-binder; else the reason is shown (nothing changes).
bool HyperClasseurLisible(TDATA& d, const std::filesystem::path& chemin);

// No hyper-binder open any more: path, date, tabs emptied.
void FermerEtatHyperClasseur(TDATA& d);

// A binder of TALVOclasseur chosen for a new tab: refused (reported) outside the folder itself or
// when a tab already holds that file; else the tab is appended (caption = file name, palette
// colour) and becomes the active one: true.
bool AjouterOngletClasseur(TDATA& d, const std::filesystem::path& fichier);
// An empty binder tab appended and made active.
void AjouterOngletVide(TDATA& d);
// The entry of tab i taken out (later ones move down); the active tab becomes -1.
void RetirerOngletClasseur(TDATA& d, int i);
// The empty active binder tab renamed after the binder file it now has, once that file exists
// (its first sheet made); true when it was renamed.
bool NommerOngletVide(TDATA& d);

}  // namespace talvo
