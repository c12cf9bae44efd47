/*
 * Copies binders, club bases and configuration files to a transfer folder and takes them back in.
 * Both directions gather their failures in one list of texts, which ends in a single message to
 * the user and decides the returned result. File copies go through one helper that accepts regular
 * files only and swaps the finished copy into place; settings kept in TALVO.kcfg travel instead as
 * small ini files under the same section and key. The import checks and test-loads a binder or
 * base before it touches the disk's own copy. The last function finds a removable disk among the
 * mounted volumes.
 */
#include "editions/transferts.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"
#include "platform/ini.h"

namespace fs = std::filesystem;

namespace talvo::editions {

// Built once, on the first call, and kept for the whole run, so the pointers FichierConfigNomme
// gives into it stay valid. Export and import both look names up here, and a file name outside the
// table is not carried as configuration.
const std::vector<FichierConfigTransfert>& FichiersConfigTransfert() {
  static const std::vector<FichierConfigTransfert> v = {
      {"Les contacts", "contacts.kcfg", "Le fichier des contacts n'existe pas.\rAbandon",
       "Fichier des contacts", false},
      {"serveur FTP", "ftp.kcfg", "Le fichier de configuration FTP n'existe pas.\rAbandon", "Fichier FTP",
       true},
      {"serveur SMTP", "smtp.kcfg", "Le fichier SMTP n'existe pas.\rAbandon", "Fichier SMTP", true},
      {"Proxy", "proxy.kcfg", "Le fichier de configuration du proxy n'existe pas.\rAbandon", "Fichier PROXY",
       true},
      {"Les équipes types", "equipesTypes.kcfg", "Le fichier des équipes n'existe pas.\rAbandon",
       "Fichier Equipes", false},
      {"Les feuilles par défaut", "feuillesDefaut.kcfg",
       "Le fichier de configuration des feuilles n'existe pas.\rAbandon", "Fichier configuration feuilles",
       false},
      {"Les plans d'arbitrage", "planArbitrage.kcfg",
       "Le fichier de configuration du plan d'arbitrage n'existe pas.\rAbandon",
       "Fichier configuration plan d'arbitrage", false},
      {"La liste des Ligues et Comités", "comitesLigues.kcfg", "Le fichier des ligues n'existe pas.\rAbandon",
       "Fichier des Ligues", false},
      {"Les noms de fichiers", "nomsFichiers.kcfg",
       "Le fichier de configuration des noms de fichiers n'existe pas.\rAbandon",
       "Fichier configuration des noms de fichiers", false},
      {"Paramètres de la feuille de frais", "paramFrais.kcfg",
       "Le fichier de configuration de la feuille de frais n'existe pas.\rAbandon",
       "Fichier paramétrage feuille de frais", false},
      {"Les clubs usuels", "clubsUsuels.kcfg", "Le fichier des clubs usuels n'existe pas.\rAbandon",
       "Fichier configuration des clubs usuels", false},
      {"Double sauvegarde", "paramDoubleSauvegarde.kcfg",
       "Le fichier du paramétrage de la double sauvegarde n'existe pas.\rAbandon",
       "Fichier configuration double sauvegarde", false},
      {"Les règles de composition", "cfgReglesCompos.kcfg",
       "Le fichier des règles de compositions des équipes n'existe pas.\rAbandon",
       "Fichier configuration règles compo", false},
      {"le fichier multi-rencontres", "papMR.kcfg",
       "Le fichier de configuration multi-rencontres n'existe pas.\rAbandon",
       "Fichier configuration multi-rencontres", false},
      {"Taille des boutons", "tailleBoutonsMenu.kcfg",
       "Le fichier de configuration de la taille des boutons n'existe pas.\rAbandon",
       "Fichier configuration taille des boutons", false, &kTailleBoutons},
      {"Fichier des mots de passe", "ssai.kcfg",
       "Le fichier de configuration des mots de passe n'existe pas.\rAbandon",
       "Fichier configuration des mots de passe", true},
      {"Fichier des onglets", "onglets.kcfg", "Le fichier des onglets n'existe pas.\rAbandon",
       "Fichier configuration des onglets", false},
      {"Tour / Journée", "jourTour.kcfg", "Le choix Tour / Journée n'a pas été configuré.\rAbandon",
       "Fichier configuration jour/tour", false, &kJourTour},
  };
  return v;
}

const FichierConfigTransfert* FichierConfigNomme(const std::string& nom) {
  for (const auto& f : FichiersConfigTransfert())
    if (nom == f.fichier) return &f;
  return nullptr;
}

bool ConfigATransferer(const TDATA& d, const FichierConfigTransfert& f) {
  std::error_code ec;
  // With the error code, a folder that cannot be read counts as nothing to carry instead of
  // throwing.
  if (f.reglage == nullptr) return fs::exists(DossierConfig(d) / f.fichier, ec);
  return FichierReglages(d.Racine).Ini().ValueExists(f.reglage->section, f.reglage->cle);
}

namespace {

// lstat looks at the name itself and not at what it points to, so a symbolic link is refused even
// when its target is a regular file. A missing path gives false too.
bool FichierOrdinaire(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies one file, creating the destination's folders as needed. A failure adds the source path to
// echecs, which is why callers can ignore the result and leave the reporting to Bilan.
bool Copier(const fs::path& de, const fs::path& vers, std::vector<std::string>& echecs) {
  std::error_code ec;
  if (!FichierOrdinaire(de)) {
    echecs.push_back(Utf8VersCp1252(de.string()));
    return false;
  }
  fs::create_directories(vers.parent_path(), ec);
  // An error in creating the folders is dropped here because the copy into a missing folder fails
  // in turn and is reported then.
  ec.clear();
  // through a temporary name beside the destination, so that a failed copy leaves it as it was
  const fs::path tmp = vers.parent_path() / (vers.filename().string() + ".tmp-transfert");
  fs::copy_file(de, tmp, fs::copy_options::overwrite_existing, ec);
  // The temporary file is in the destination's own folder, so the rename stays on one file system
  // and replaces the old file in a single step.
  if (!ec) fs::rename(tmp, vers, ec);
  if (ec) {
    fs::remove(tmp, ec);
    echecs.push_back(Utf8VersCp1252(de.string()));
    return false;
  }
  return true;
}

// Ends an export or an import: success is announced only for an empty list, otherwise the entries
// are shown one per line.
bool Bilan(TDATA& d, const std::vector<std::string>& echecs, const std::string& succes) {
  if (echecs.empty()) {
    d.Messages.Informer(succes);
    return true;
  }
  std::string t = cp("Les fichiers suivants n'ont pas pu être copiés :\r");
  for (const auto& e : echecs) t += e + "\r";
  d.Messages.Avertir(t);
  return false;
}

// A date "dd/mm/yyyy hh:nn:ss" as a text that sorts in time order.
std::string CleDate(const std::string& maj) {
  // "05/03/2024 14:30:00" becomes "20240305 14:30:00". A text under 10 characters is returned
  // trimmed but not reordered, and an empty one sorts before any date.
  const std::string m = Rogner(maj);
  if (m.size() < 10) return m;
  return m.substr(6, 4) + m.substr(3, 2) + m.substr(0, 2) + (m.size() > 10 ? m.substr(10) : std::string());
}

// The licensee base of a file; false when it does not load.
bool LireBase(TDATA& d, const fs::path& p, std::string& maj) {
  // The file is loaded into a local table, so the base in use is not replaced by the trial. The
  // date is that of the first row; a base with no row or no MAJ field still counts as read, with
  // an empty date.
  Table t = SqueletteDe(d.CDSjoueurs);
  if (!t.LoadFromFile(p)) return false;
  maj = t.RowCount() > 0 && t.FieldIndex("MAJ") >= 0 ? TexteDe(t.Get(0, "MAJ")) : std::string();
  return true;
}

bool ClasseurLisible(TDATA& d, const fs::path& p) {
  std::string octets;
  if (!LireFichier(p, octets)) return false;
  // A .zvqH file only has to hold something; other binders are parsed in full.
  if (p.extension() == ".zvqH") return !octets.empty();
  const bool ok = static_cast<bool>(LireOctetsClasseur(d, octets, true));
  // Done whether the trial read worked or not, so that nothing of it stays in those tables.
  ViderTablesClasseurBis(d);
  return ok;
}

// Accepts a name that can be joined to a folder without leaving it: no separator, no control
// character, and no leading dot (which also rules out "..") or dash.
bool NomNu(const std::string& nom) {
  if (nom.empty() || nom[0] == '.' || nom[0] == '-') return false;
  for (const char c : nom)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// The regular files of the folder that match the masks, down to 20 levels when asked.
void Scruter(const fs::path& dossier, const char* filtre, bool sousDossiers,
             const std::function<void(const fs::path&)>& f) {
  TScruteDossier s;
  s.Dossier = dossier;
  s.Filtre = filtre;
  s.SousDossier = sousDossiers;
  s.MaxPenetration = sousDossiers ? 20 : 0;
  // The filter runs on each file found, so callers never receive a link.
  s.OnFichier = [&](TScruteDossier&, const fs::path& p) {
    if (FichierOrdinaire(p)) f(p);
  };
  s.Execute();
}

// A setting's file of the medium written back into TALVO.kcfg; a different value already there is
// replaced only at the user's word. The reason when it could not be.
std::optional<std::string> ImporterReglage(TDATA& d, const CleReglage& r, const fs::path& p,
                                           const std::string& libelle) {
  const IniFile source(p);
  // -1 stands for a missing key, so a file without the setting is refused just like one with a
  // value other than 0 or 1.
  const int valeur = source.ReadInteger(r.section, r.cle, -1);
  if (valeur != 0 && valeur != 1) return cp("le réglage ne peut pas être lu");
  FichierReglages reglages(d.Racine);
  // The question comes only for a value that is already written and differs; an equal one is
  // written again silently.
  if (reglages.Ini().ValueExists(r.section, r.cle) && reglages.LireEntier(r) != valeur) {
    Message m{
        MsgKind::Warning, cp("Les fichiers de configuration"), libelle, {MsgButton::Yes, MsgButton::Abort}};
    m.style.buttonCaptions = {"Ecraser", "Abandon"};
    // A refusal returns the same as a success: the user's choice is not listed as a failure.
    if (d.Messages.Show(m) != MsgButton::Yes) return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(DossierConfig(d), ec);
  if (!reglages.Ecrire(r, valeur)) return cp("TALVO.kcfg ne peut pas être écrit");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ClasseursDuDisque(const TDATA& d, bool sousDossiers) {
  const fs::path racine = d.Racine / "TALVOclasseur";
  std::vector<std::string> v;
  Scruter(racine, "*.zvq*", sousDossiers, [&](const fs::path& p) {
    // The path is made relative to the binder folder, so "TALVOclasseur/2024/a.zvq" is listed as
    // "2024/a.zvq", the form ExporterVersSupport expects.
    v.push_back(Utf8VersCp1252(p.lexically_relative(racine).generic_string()));
  });
  std::sort(v.begin(), v.end());
  return v;
}

// With transfertTalvo0 and transfertTalvo1 present, the result is transfertTalvo2. A first
// creation failure stops the search, since the next number would most likely meet the same
// obstacle.
fs::path CreerDossierTransfert(TDATA& d, const fs::path& choisi) {
  for (int n = 0; n < 100000; ++n) {
    const fs::path p = choisi / ("transfertTalvo" + std::to_string(n));
    std::error_code ec;
    // The status of the name itself is read, so a link whose target is gone still counts as taken.
    if (fs::exists(fs::symlink_status(p, ec))) continue;
    if (fs::create_directory(p, ec) && !ec) return p;
    d.Messages.Avertir(cp("Impossible de créer le dossier ") + Utf8VersCp1252(p.string()));
    return {};
  }
  return {};
}

bool ExporterVersSupport(TDATA& d, const DemandeExportTransfert& q, std::vector<std::string>* absents) {
  if (q.destination.empty()) {
    d.Messages.Avertir(cp("Vous n'avez pas choisi le dossier de destination \rAbandon"));
    return false;
  }
  std::vector<std::string> echecs;
  // Binders and bases go only with tag 1; the configuration files below are handled for every tag.
  if (q.tag == 1) {
    const fs::path racine = d.Racine / "TALVOclasseur";
    for (const std::string& rel : q.classeurs) {
      // Normalising first brings any climb to the front: "a/../../x.zvq" becomes "../x.zvq" and is
      // refused, while "a/../b.zvq" becomes "b.zvq" and passes. The empty test must precede the
      // look at the first element.
      const fs::path r = fs::path(Cp1252VersUtf8(rel)).lexically_normal();
      if (r.empty() || r.is_absolute() || *r.begin() == "..") {
        echecs.push_back(rel);
        continue;
      }
      Copier(racine / r, q.destination / r, echecs);
    }
    for (const fs::path& b : q.bases) Copier(b, q.destination / b.filename(), echecs);
  }
  const fs::path config = DossierConfig(d);
  for (const std::string& nom : q.configs) {
    const FichierConfigTransfert* f = FichierConfigNomme(nom);
    // An unknown name is treated like a missing file: it goes to absents, not to the failures, and
    // does not prevent the success message.
    if (f == nullptr || !ConfigATransferer(d, *f)) {
      if (absents) absents->push_back(nom);
      continue;
    }
    if (f->reglage == nullptr) {
      Copier(config / f->fichier, q.destination / f->fichier, echecs);
      continue;
    }
    const CleReglage& r = *f->reglage;
    const int valeur = FichierReglages(d.Racine).LireEntier(r);
    // The setting gets an ini file of its own, under the section and key that ImporterReglage
    // reads back.
    if (!IniFile(q.destination / f->fichier).WriteInteger(r.section, r.cle, valeur)) echecs.push_back(nom);
  }
  return Bilan(d, echecs, cp("Les fichiers ont été tranférés sur le dossier de destination "));
}

bool DossierTransfertValide(const fs::path& p) {
  std::string nom = Rogner(Utf8VersCp1252(p.lexically_normal().filename().string()));
  // A path ending in a separator has an empty file name: for "/media/cle/transfertTalvo0/" the
  // folder's name is found through the parent path.
  if (nom.empty()) nom = Rogner(Utf8VersCp1252(p.lexically_normal().parent_path().filename().string()));
  return CommencePar(nom, "transfertTalvo");
}

std::vector<fs::path> FichiersTransfert(const fs::path& source, bool sousDossiers) {
  std::vector<fs::path> v;
  Scruter(source, "*.*", sousDossiers, [&](const fs::path& p) {
    const std::string nom = Utf8VersCp1252(p.filename().string());
    if (CorrespondMasque(nom, "*.zvq*") || CorrespondMasque(nom, "*.cds") || FichierConfigNomme(nom))
      v.push_back(p);
  });
  return v;
}

// For "ftp.kcfg" it tries "ftp (2).kcfg", then "ftp (3).kcfg". The name is only found, not
// reserved, and it no longer matches the table's exact names.
fs::path NomLibre(const fs::path& existant) {
  const fs::path dossier = existant.parent_path();
  const std::string souche = existant.stem().string();
  const std::string ext = existant.extension().string();
  for (int n = 2;; ++n) {
    const fs::path p = dossier / (souche + " (" + std::to_string(n) + ")" + ext);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

// Takes the ticked files in separate passes: binders, then bases, then configuration files. Each
// pass picks its own kind from the whole list and skips the rest. What the user declines is passed
// over without being counted as a failure.
bool ImporterDepuisSupport(TDATA& d, int tag, const std::vector<fs::path>& coches) {
  std::vector<std::string> echecs;
  auto refuser = [&](const fs::path& p, const std::string& pourquoi) {
    echecs.push_back(Utf8VersCp1252(p.filename().string()) + " : " + pourquoi);
  };
  auto nomDe = [](const fs::path& p) { return Utf8VersCp1252(p.filename().string()); };
  std::error_code ec;
  if (tag == 1) {
    for (const fs::path& p : coches) {
      const std::string nom = nomDe(p);
      if (!FinitPar(nom, ".zvq") && !FinitPar(nom, ".zvqH")) continue;
      if (!NomNu(nom) || !FichierOrdinaire(p)) {
        refuser(p, cp("nom ou fichier refusé"));
        continue;
      }
      // Loaded before the overwrite question, so the user is not asked about a binder that could
      // not be imported anyway.
      if (!ClasseurLisible(d, p)) {
        refuser(p, cp("le classeur ne peut pas être lu"));
        continue;
      }
      // Only the file name is kept: a binder from a sub-folder of the medium lands directly in
      // TALVOclasseur.
      const fs::path dest = d.Racine / "TALVOclasseur" / p.filename();
      if (fs::exists(dest, ec) &&
          d.Messages.Show({MsgKind::Warning,
                           {},
                           nom + cp("\rle classeur existe déjà sur le disque dur\récraser le classeur?"),
                           {MsgButton::Yes, MsgButton::No}}) != MsgButton::Yes) {
        continue;
      }
      Copier(p, dest, echecs);
    }
    for (const fs::path& p : coches) {
      const std::string nom = nomDe(p);
      if (!FinitPar(nom, ".cds")) continue;
      std::string majNouvelle, majDisque;
      if (!NomNu(nom) || !FichierOrdinaire(p)) {
        refuser(p, cp("nom ou fichier refusé"));
        continue;
      }
      if (!LireBase(d, p, majNouvelle)) {
        refuser(p, cp("la base ne peut pas être lue"));
        continue;
      }
      const fs::path dest = d.Racine / "TALVObasesClubs" / p.filename();
      // A strictly newer base on the disk is kept without a word; an equal date, or a disk base
      // that does not load, lets the copy go on. With 05/03/2024 on disk and 28/02/2024 on the
      // medium, "20240305" is greater than "20240228" and the disk wins, where the raw texts would
      // compare the other way.
      if (fs::exists(dest, ec) && LireBase(d, dest, majDisque) && CleDate(majDisque) > CleDate(majNouvelle))
        continue;
      Copier(p, dest, echecs);
    }
  }
  const fs::path config = DossierConfig(d);
  for (const fs::path& p : coches) {
    const FichierConfigTransfert* f = FichierConfigNomme(nomDe(p));
    if (f == nullptr || !FichierOrdinaire(p)) continue;
    const std::string libelle = cp(f->libelleImport);
    if (f->reglage != nullptr) {
      if (const auto pourquoi = ImporterReglage(d, *f->reglage, p, libelle)) refuser(p, *pourquoi);
      continue;
    }
    // Asked even when no such file exists yet, since merely adding it can change where mail or
    // files are sent.
    if (f->identifiants &&
        !d.Messages.Confirmer(
            libelle + cp(" (") + f->fichier +
            cp(") contient des identifiants de connexion : il peut envoyer vos courriers ou vos "
               "fichiers vers un autre serveur.\rL'importer ?")))
      continue;
    const fs::path dest = config / f->fichier;
    if (!fs::exists(dest, ec)) {
      Copier(p, dest, echecs);
      continue;
    }
    Message m{MsgKind::Warning,
              cp("Les fichiers de configuration"),
              libelle,
              {MsgButton::Yes, MsgButton::Retry, MsgButton::Abort}};
    m.style.buttonCaptions = {"Ecraser", "Renommer", "Abandon"};
    const MsgButton b = d.Messages.Show(m);
    // "Ecraser" replaces the file, "Renommer" puts the copy beside it under a free name, and any
    // other answer leaves the disk unchanged.
    if (b == MsgButton::Yes)
      Copier(p, dest, echecs);
    else if (b == MsgButton::Retry)
      Copier(p, NomLibre(dest), echecs);
  }
  return Bilan(d, echecs, cp("Transfert terminé."));
}

}  // namespace talvo::editions

namespace talvo::editions {

std::optional<fs::path> PremierSupportAmovible(const std::vector<Volume>& volumes, const fs::path& sys) {
  for (const Volume& v : volumes) {
    if (!v.peripherique.starts_with("/dev/")) continue;
    std::string nom = v.peripherique.substr(5);
    // The name becomes part of a path under sys, so one with a separator, such as "mapper/x", or
    // with ".." is passed over.
    if (nom.empty() || nom.find('/') != std::string::npos || nom.find("..") != std::string::npos) continue;
    // the disk of a partition: "sdb1" -> "sdb", "mmcblk0p1" -> "mmcblk0"
    std::vector<std::string> disques{nom};
    std::string s = nom;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
    // The full name stays first for a disk mounted without partitions. "mmcblk0p1" gives
    // "mmcblk0p1", "mmcblk0p" and "mmcblk0"; the "p" goes only after a digit, so "sdp1" correctly
    // stops at "sdp".
    if (s != nom && !s.empty()) {
      disques.push_back(s);
      if (s.back() == 'p' && s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[s.size() - 2])))
        disques.push_back(s.substr(0, s.size() - 1));
    }
    for (const std::string& disque : disques) {
      std::string octets;
      // A candidate that is not a disk has no such file, and the next one is tried. The value ends
      // with a line break, hence the trim.
      if (LireFichier(sys / "block" / disque / "removable", octets) && Rogner(octets) == "1") return v.racine;
    }
  }
  return std::nullopt;
}

}  // namespace talvo::editions
