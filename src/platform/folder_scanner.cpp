/*
 * Lists a folder, reports its files that match the masks, then goes down into its sub-folders,
 * calling the owner's handlers as it goes. Execute runs the start handler, then ParcourirDossier,
 * which hands each level's files to ParcourirFichiers before recursing. Both take sorted lists
 * from Entrees, and names are compared in code page 1252.
 */
#include "platform/folder_scanner.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo {

bool CorrespondMasque(const std::string& nom, const std::string& masque) {
  if (masque == "*.*") return true;
  auto minuscule = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  // iterative match with backtracking on the last "*"
  size_t n = 0, m = 0, etoile = std::string::npos, reprise = 0;
  // For "abab" against "*ab", the star first takes nothing and "ab" matches at 0, but name is left
  // over; the star is then widened until "ab" matches at 2 and both ends meet.
  while (n < nom.size()) {
    if (m < masque.size() && (masque[m] == '?' || minuscule(masque[m]) == minuscule(nom[n]))) {
      ++n, ++m;
    } else if (m < masque.size() && masque[m] == '*') {
      etoile = m++;
      reprise = n;
    } else if (etoile != std::string::npos) {
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < masque.size() && masque[m] == '*') ++m;
  return m == masque.size();
}

}  // namespace talvo

namespace {

struct Entree {
  std::string nom;  // code page 1252, for the masks and the order
  fs::path chemin;
  bool dossier;  // a real folder, not a link to one
  bool lienDossier;
};

// Entries of a folder in name order; an unreadable folder has none.
std::vector<Entree> Entrees(const fs::path& dossier) {
  std::vector<Entree> r;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const bool lien = it->is_symlink(e2);
    const bool dossierReel = !lien && it->is_directory(e2);
    const bool lienDossier = lien && fs::is_directory(it->path(), e2);
    r.push_back(
        {talvo::Utf8VersCp1252(it->path().filename().string()), it->path(), dossierReel, lienDossier});
  }
  // The file system gives entries in no set order; sorting by byte value makes scans repeatable.
  std::sort(r.begin(), r.end(), [](const Entree& a, const Entree& b) { return a.nom < b.nom; });
  return r;
}

}  // namespace

bool TScruteDossier::Execute() {
  if (enCours_) return false;
  if (OnExecute) OnExecute(*this);
  {
    // The destructor lowers the flag even if a handler throws, and before OnFinExecute runs.
    struct EnCours {
      bool& b;
      explicit EnCours(bool& x) : b(x) { b = true; }
      ~EnCours() { b = false; }
    } garde{enCours_};
    ParcourirDossier(0, Dossier.empty() ? fs::path("/") : Dossier);
  }
  if (OnFinExecute) OnFinExecute(*this);
  return true;
}

void TScruteDossier::ParcourirDossier(int niveau, const fs::path& dossier) {
  // With a limit of 0, direct sub-folders are still reported, but not entered.
  if (MaxPenetration >= 0 && niveau > MaxPenetration) return;
  ParcourirFichiers(dossier);
  for (const Entree& e : Entrees(dossier)) {
    if (!e.dossier) continue;
    if (OnDossier) OnDossier(*this, e.chemin);
    if (SousDossier) ParcourirDossier(niveau + 1, e.chemin);
  }
}

void TScruteDossier::ParcourirFichiers(const fs::path& dossier) {
  const std::vector<Entree> entrees = Entrees(dossier);
  std::string reste = Filtre;
  while (!reste.empty()) {
    const size_t fin = reste.find(';');
    // Without a ';' left, fin is npos and substr takes the whole rest; an empty Filtre reports no
    // file.
    const std::string masque = reste.substr(0, fin);
    reste = fin == std::string::npos ? std::string() : reste.substr(fin + 1);
    if (masque.empty()) continue;
    for (const Entree& e : entrees)
      if (!e.dossier && !e.lienDossier && talvo::CorrespondMasque(e.nom, masque) && OnFichier)
        OnFichier(*this, e.chemin);
  }
}
