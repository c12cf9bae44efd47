#pragma once
// The open hyper-binder as one document: its container, its member binders in tab order (caption,
// file, colour, path) and the sheets of every member, kept in one list that the screens, the
// tournament tables and the match header read. The active member's sheets come from the binder
// tables; the others from their files in TALVOclasseur, read again only when a file changed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/etat_classeur.h"
#include "core/feuille_hyper.h"

class TDATA;

namespace talvo {

struct MembreHyperOuvert {
  std::string legende;  // tab caption, code page 1252
  std::string fichier;  // bare file name, empty for an empty binder tab
  int couleur = 0;
  std::filesystem::path chemin;  // TALVOclasseur/fichier, empty for an empty binder tab
};

class HyperClasseurOuvert {
 public:
  // True while a hyper-binder is open.
  static bool Ouvert(const TDATA& d);

  // Members and sheet list rebuilt from the binder tabs (nothing when no hyper-binder is open).
  void Actualiser(TDATA& d);

  const std::vector<MembreHyperOuvert>& Membres() const { return membres_; }
  // Every sheet of every member: members in tab order, each one's sheets in tab-place order.
  std::vector<typeFeuilleHyper>& Feuilles() { return feuilles_; }
  const std::vector<typeFeuilleHyper>& Feuilles() const { return feuilles_; }
  // The member whose file has that bare name (case as stored); -1 when none.
  int MembreDuFichier(const std::string& fichier) const;

 private:
  struct Lecture {
    std::filesystem::file_time_type date;
    std::uintmax_t taille = 0;
    std::vector<typeFeuilleHyper> feuilles;
  };
  std::vector<typeFeuilleHyper> FeuillesDuFichier(TDATA& d, const std::filesystem::path& chemin);

  std::vector<MembreHyperOuvert> membres_;
  std::vector<typeFeuilleHyper> feuilles_;
  std::map<std::filesystem::path, Lecture> lectures_;
};

// The sheets of the binder tables in tab-place order, as entries of binder tab `onglet`.
std::vector<typeFeuilleHyper> FeuillesDesTables(TDATA& d, int onglet);

}  // namespace talvo
