#pragma once
// Folder scanner: walks a folder depth first and reports each file matching its masks, then each
// sub-folder followed at once by its own contents. Links to folders are neither reported nor
// followed.
#include <filesystem>
#include <functional>
#include <string>

namespace talvo {

// Windows-style mask ("*", "?"; "*.*" matches every name), ASCII letters of any case.
bool CorrespondMasque(const std::string& nom, const std::string& masque);

}  // namespace talvo

class TScruteDossier;

using TScruteEvent = std::function<void(TScruteDossier& Sender, const std::filesystem::path& Nom)>;
using TNotifyEvent = std::function<void(TScruteDossier& Sender)>;

class TScruteDossier {
 public:
  std::filesystem::path Dossier = "/";  // a trailing "/" is ignored
  std::string Filtre = "*.*";           // masks separated by ";", tried in order
  bool SousDossier = true;              // also scan sub-folders
  TScruteEvent OnFichier;               // each matching file, full path
  TScruteEvent OnDossier;               // each sub-folder, full path
  TNotifyEvent OnExecute;               // first thing of Execute: may set Dossier and Filtre
  TNotifyEvent OnFinExecute;            // when the scan ends
  int MaxPenetration = 10000;           // deepest level scanned (Dossier is 0); negative: no limit

  // Runs a scan; a call from a handler while a scan runs does nothing and returns false.
  bool Execute();
  bool EnCours() const { return enCours_; }

 private:
  void ParcourirDossier(int niveau, const std::filesystem::path& dossier);
  void ParcourirFichiers(const std::filesystem::path& dossier);
  bool enCours_ = false;
};
