/*
 * Walks a folder tree in name order and reports what it finds through callbacks. Execute brackets
 * the walk with OnExecute and OnFinExecute; for each folder, files matching Filtre are reported
 * before its subfolders are announced and, if SousDossier is set, entered.
 */
#include "core/scruteur.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/fichiers.h"
#include "core/texte.h"

namespace fs = std::filesystem;

namespace {

struct Entree {
  std::string nom;
  bool dossier;  // a real folder, not a link to one
  bool lienDossier;
};

// Entries of a folder in name order; an unreadable folder has none.
std::vector<Entree> Entrees(const std::string& dossier) {
  std::vector<Entree> r;
  std::error_code ec;
  const fs::path p = CheminSysteme(dossier.empty() ? "/" : dossier);
  // The error code replaces exceptions: a failure partway ends the loop and keeps the entries read
  // so far.
  for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const bool lien = it->is_symlink(e2);
    // Links to folders are not entered, so a link to a parent cannot cause an endless walk.
    const bool dossierReel = !lien && it->is_directory(e2);
    const bool lienDossier = lien && fs::is_directory(it->path(), e2);
    r.push_back({TexteChemin(it->path().filename()), dossierReel, lienDossier});
  }
  std::sort(r.begin(), r.end(), [](const Entree& a, const Entree& b) { return a.nom < b.nom; });
  return r;
}

}  // namespace

bool TScruteDossier::Execute() {
  if (enCours_) return false;
  if (OnExecute) OnExecute(*this);
  {
    struct EnCours {
      bool& b;
      explicit EnCours(bool& x) : b(x) { b = true; }
      // Also runs when a callback throws, so a later Execute is not refused.
      ~EnCours() { b = false; }
    } garde{enCours_};
    ParcourirDossier(0, Dossier);
  }
  if (OnFinExecute) OnFinExecute(*this);
  return true;
}

void TScruteDossier::ParcourirDossier(int niveau, std::string dossier) {
  // A negative limit means no limit; 0 stops at the starting folder.
  if (MaxPenetration >= 0 && niveau > MaxPenetration) return;
  RetirerSuffixe("/", dossier);
  ParcourirFichiers(dossier);
  for (const Entree& e : Entrees(dossier)) {
    if (!e.dossier) continue;
    const std::string chemin = dossier + "/" + e.nom;
    if (OnDossier) OnDossier(*this, chemin);
    if (SousDossier) ParcourirDossier(niveau + 1, chemin);
  }
}

void TScruteDossier::ParcourirFichiers(const std::string& dossier) {
  const std::vector<Entree> entrees = Entrees(dossier);
  std::string reste = Filtre;
  while (!reste.empty()) {
    const bool dernier = !Contient(";", reste);
    const std::string masque = dernier ? reste : TexteAvant(";", reste);
    reste = dernier ? std::string() : TexteApres(";", reste);
    if (masque.empty()) continue;
    // A file is reported once per matching mask: with "*.txt;a*", a.txt comes twice.
    for (const Entree& e : entrees)
      if (!e.dossier && !e.lienDossier && CorrespondMasque(e.nom, masque) && OnFichier)
        OnFichier(*this, dossier + "/" + e.nom);
  }
}
