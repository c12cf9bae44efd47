/*
 * Compares the running version with the published ones and, when it is older and the user agrees,
 * prepares and starts a separate updater program. VerifierVersion drives the sequence: fetch
 * param.ini, compare, confirm, then Recuperer brings the updater and the archive into the program
 * folder. Downloads first land in a staging folder and are copied on only after their signature
 * verifies. Refused files are deleted, so later steps can ask simply whether a file exists.
 * Network access, dialogs and process start come in as callbacks of the context, and a missing one
 * counts as a failure or a refusal.
 */
#include "mainwindow/mise_a_jour.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <array>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/reseau.h"
#include "platform/signature.h"
#include "platform/zip/archive_zip.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

constexpr char kCheminParametres[] = "/sportif/talvo/param/param.ini";
// File names are appended to this as they are, which relies on NomFichierNu having refused any
// separator in them.
constexpr char kDossierDistant[] = "/telechargements/";

// Splits a version at its dots into three numbers, so that parts compare as numbers and not as
// text. "1.12" gives {1, 12, 0}; an empty or non-numeric part stays 0. After the last part, debut
// passes the end of the string and stops the loop.
std::array<long, 3> Parties(const std::string& v) {
  std::array<long, 3> p{0, 0, 0};
  size_t debut = 0;
  for (size_t k = 0; k < 3 && debut <= v.size(); ++k) {
    const size_t fin = std::min(v.find('.', debut), v.size());
    long n = 0;
    const std::string morceau = Rogner(v.substr(debut, fin - debut));
    std::from_chars(morceau.data(), morceau.data() + morceau.size(), n);
    p[k] = n;
    debut = fin + 1;
  }
  return p;
}

fs::path Staging(const TDATA& d) { return d.Racine / "TALVOtemporaire" / "miseAJour"; }

// Appends to the whole name instead of replacing the extension: "a.zip" gives "a.zip.sig".
fs::path Sig(const fs::path& p) {
  fs::path s = p;
  s += ".sig";
  return s;
}

// Removes the signature along with its file, so that neither stays behind without the other.
// Errors are ignored, since either may not exist.
void Supprimer(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  fs::remove(Sig(p), ec);
}

// The warnings of an update. When the application ends after them (below the minimum version),
// each one is held until the next comes, so that the last one can say that TALVO closes.
class Avis {
 public:
  Avis(MessageService& m, bool fin) : m_(m), fin_(fin) {}
  Avis(const Avis&) = delete;
  Avis& operator=(const Avis&) = delete;
  // The last held warning appears when the object goes out of scope, so its lifetime decides when
  // that box is shown.
  ~Avis() { Montrer(); }

  void Avertir(std::string texte) {
    if (!fin_) {
      m_.Avertir(std::move(texte));
      return;
    }
    // Shows the previous warning before holding the new one, which keeps the boxes in order and
    // leaves one at most waiting.
    Montrer();
    enAttente_ = std::move(texte);
    attend_ = true;
  }
  // No update made: the last warning, or a box of its own, says that the application ends.
  void Fermeture() {
    const std::string phrase = cp("La version minimum du logiciel n'est pas installée : TALVO va se fermer.");
    if (!attend_) {
      m_.Avertir(phrase);
      return;
    }
    // Sets the closing sentence off by a blank line whether or not the held text already ends with
    // '\r': "x" and "x\r" both become "x\r\r" plus the sentence.
    if (enAttente_.empty() || enAttente_.back() != '\r') enAttente_ += '\r';
    enAttente_ += '\r' + phrase;
    Montrer();
  }

 private:
  void Montrer() {
    if (attend_) m_.Avertir(std::move(enAttente_));
    enAttente_.clear();
    attend_ = false;
  }
  MessageService& m_;
  const bool fin_;
  // a plain string and a flag: gcc 12 at -O3 sees an optional<string> here as maybe uninitialised
  std::string enAttente_;
  // Kept apart from the text so that an empty warning still counts as one waiting.
  bool attend_ = false;
};

// A file and its signature moved from the staging folder into the program folder.
Status Installer(const fs::path& source, const fs::path& cible) {
  // Copies the file first and its signature second, stopping at the first error. A failure may
  // therefore leave a target without its matching signature, which is why both callers delete the
  // target when this fails. The sources stay in place for the callers to remove.
  for (const auto& [de, vers] : {std::pair{source, cible}, std::pair{Sig(source), Sig(cible)}}) {
    std::string octets;
    if (Status s = LireFichier(de, octets); !s) return s;
    if (Status s = EcrireFichierAtomique(vers, octets); !s) return s;
  }
  return Status::Ok();
}

// A file of the program folder kept only when its signature verifies; else it is deleted.
bool FichierVerifie(Avis& avis, const ContexteMiseAJour& c, const fs::path& f) {
  // A missing file is an ordinary case and gives false without a warning; a file that fails the
  // check is deleted and reported.
  std::error_code ec;
  if (!fs::exists(f, ec)) return false;
  const Status s = VerifierFichierSigne(f, Sig(f), c.clePublique);
  if (s) return true;
  Supprimer(f);
  avis.Avertir(cp("Le fichier ") + TexteChemin(f.filename()) + cp(" n'est pas signé par la Fédération : ") +
               s.message + cp("\rIl a été supprimé."));
  return false;
}

// A remote file and its signature fetched into the staging folder, checked; the error text.
std::string TelechargerSigne(const ContexteMiseAJour& c, const std::string& nom, const fs::path& local,
                             const std::string& legende) {
  // Any error once the download has begun removes both local files, so an empty result means that
  // the file at local has been verified. Callers test only for emptiness; the user learns of a
  // failure from the later warning that the file is absent.
  if (!c.telechargerSftp) return cp("aucun serveur de fichiers");
  std::string err = c.telechargerSftp(kDossierDistant + nom, local, legende);
  if (err.empty()) err = c.telechargerSftp(kDossierDistant + nom + ".sig", Sig(local), legende);
  if (err.empty())
    if (const Status s = VerifierFichierSigne(local, Sig(local), c.clePublique); !s) err = s.message;
  if (!err.empty()) Supprimer(local);
  return err;
}

std::string Avertissement1(const ParametresVersions& p) {
  return cp("le fichier ") + p.nomLogicielMAJ + cp(" est absent et n'a pas pu être téléchargé.") + "\r" +
         cp("1 - Téléchargez le programme ") + p.nomZipLogicielMAJ + cp(" sur le site de la Fédération") +
         "\r" + cp("2 - Placez ce fichier dans le même dossier que ") + p.nomLogicielTALVO + "\r" +
         cp("3 - Décompressez le fichier pour obtenir le fichier ") + p.nomLogicielMAJ + "\r" +
         cp("4 - Détruisez le fichier archive ") + p.nomZipLogicielMAJ + "\r" + "\r" +
         cp("Cette action est interrompue") + "\r";
}

std::string Avertissement2(const ParametresVersions& p) {
  const std::string& z = p.nomZipDerniereVersion;
  return cp("le fichier ") + z + cp(" est absent et n'a pas pu être téléchargé.") + "\r" +
         cp("1 - Téléchargez le fichier ") + z + cp(" sur le site de la Fédération") + "\r" +
         cp("2 - Placez ce fichier dans le même dossier que ") + p.nomLogicielTALVO + "\r" +
         cp("3 - Détruisez le fichier ") + p.nomLogicielTALVO + "\r" +
         cp("4 - Décompressez le fichier archive ") + z + "\r" + "\r" +
         cp("5 - Détruisez le fichier archive ") + z + "\r" + "\r" + cp("Cette action est interrompue") +
         "\r";
}

// The updater's archive fetched and checked, unpacked into the staging folder, the updater in it
// checked by the signature it carries, then both moved into the program folder.
void ObtenirProgrammeMAJ(TDATA& d, Avis& avis, const ContexteMiseAJour& c, const ParametresVersions& p) {
  const fs::path stage = Staging(d);
  const fs::path zip = stage / p.nomZipLogicielMAJ;
  if (!TelechargerSigne(c, p.nomZipLogicielMAJ, zip, cp("logiciel de mise à jour")).empty()) return;
  // Caps what the archive may unpack to: 64 entries, 64 MiB for one entry (64 << 20 bytes) and 128
  // MiB in total.
  zip::Limites l;
  l.entreesMax = 64;
  l.tailleEntreeMax = 64ull << 20;
  l.tailleTotaleMax = 128ull << 20;
  zip::Archive a;
  const fs::path extrait = stage / "extrait";
  std::error_code ec;
  // Clears what an earlier run may have left, so that the updater checked below comes from this
  // archive.
  fs::remove_all(extrait, ec);
  // Each step runs only if the one before succeeded, so s keeps the first error for the warning
  // below, while the cleaning up in between happens either way.
  Status s = a.OuvrirFichier(zip, l);
  if (s) s = a.ExtraireTout(extrait);
  Supprimer(zip);
  const fs::path programme = extrait / p.nomLogicielMAJ;
  if (s) s = VerifierFichierSigne(programme, Sig(programme), c.clePublique);
  if (s) s = Installer(programme, c.dossierProgramme / p.nomLogicielMAJ);
  fs::remove_all(extrait, ec);
  if (!s) {
    // Installer may have failed halfway, so the copy in the program folder goes too.
    Supprimer(c.dossierProgramme / p.nomLogicielMAJ);
    avis.Avertir(cp("Le logiciel de mise à jour a été refusé : ") + s.message);
    return;
  }
  // Installer copies bytes and not permissions, so the execute bits are added here.
  fs::permissions(c.dossierProgramme / p.nomLogicielMAJ,
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);
}

}  // namespace

// Arrays compare element by element from the left: "1.10" against "1.9.5" is {1, 10, 0} against
// {1, 9, 5} and gives 1.
int ComparerVersions(const std::string& a, const std::string& b) {
  const auto x = Parties(a), y = Parties(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// These names come from a downloaded file and are joined to folder paths, where a separator or an
// absolute path would lead out of the folder.
bool NomFichierNu(std::string_view nom) {
  if (nom.empty() || nom == "." || nom == ".." || nom.size() > 128) return false;
  for (const char ch : nom)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
          ch == '_' || ch == '-'))
      return false;
  return true;
}

Status LireParametresVersions(const fs::path& paramIni, ParametresVersions& p) {
  IniFile f(paramIni);
  auto lire = [&](const char* cle) { return Rogner(f.ReadString("versions", cle, "")); };
  p.versionvork = lire("versionvork");
  p.versionmini = lire("versionmini");
  p.nomLogicielMAJ = lire("nomLogicielMAJ");
  p.nomLogicielTALVO = lire("nomLogicielTALVO");
  p.nomZipLogicielMAJ = lire("nomZipLogicielMAJ");
  p.nomZipDerniereVersion = lire("nomZipDerniereVersion");
  // A missing key reads as "" and is refused as well, so all four names must be present. The two
  // version strings are not checked; an empty one compares as 0.0.0.
  for (const auto& [cle, valeur] :
       {std::pair{"nomLogicielMAJ", &p.nomLogicielMAJ}, std::pair{"nomLogicielTALVO", &p.nomLogicielTALVO},
        std::pair{"nomZipLogicielMAJ", &p.nomZipLogicielMAJ},
        std::pair{"nomZipDerniereVersion", &p.nomZipDerniereVersion}})
    if (!NomFichierNu(*valeur))
      return Status::Fail(cp("le fichier des versions donne un nom de fichier refusé pour ") + cle + " : \"" +
                          *valeur + "\"");
  return Status::Ok();
}

std::string ClePubliqueMiseAJour(const fs::path& racine) {
  IniFile f(CheminReglages(racine));
  const std::string nom = Rogner(f.ReadString("SERVEUR_ZUNO", kCleMiseAJour, ""));
  if (nom.empty()) return {};
  fs::path chemin = CheminSysteme(nom);
  if (chemin.is_relative()) chemin = racine / "TALVOconfig" / chemin;
  std::string pem;
  if (!LireFichier(chemin, pem)) return {};
  return pem;
}

// The arguments are passed as a list, so a path with spaces needs no quoting, and the started
// process outlives this one.
bool LancerProgrammeDetache(const fs::path& programme, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(programme.string()), args);
}

const char* LigneVersion(int r) {
  switch (r) {
    case 1:
      return "la version de votre logiciel n'est pas au niveau et on ne peut pas faire une MAJ";
    case 2:
      return "la version n'est pas la dernière mais est valide";
    case 3:
      return "la version est à jour";
    case 4:
      return "la mise à jour est en cours";
    default:
      return "le fichier des versions n'a pas pu être téléchargé";
  }
}

namespace {

// Handles the updater and the archive independently: a missing updater is remembered in resultat
// but the archive is still tried, so one run can report both. Without a public key it stops before
// anything is fetched.
bool Recuperer(TDATA& d, Avis& avis, const ContexteMiseAJour& c, const ParametresVersions& p) {
  if (c.clePublique.empty()) {
    avis.Avertir(cp("Aucune clé publique de mise à jour n'est configurée sur cette installation\r(réglage ") +
                 kCleMiseAJour + cp(")\rLa mise à jour est impossible"));
    return false;
  }
  std::error_code ec;
  fs::create_directories(Staging(d), ec);
  bool resultat = true;
  const fs::path programme = c.dossierProgramme / p.nomLogicielMAJ;
  // A copy already in the program folder that still verifies is kept and saves the download.
  if (!FichierVerifie(avis, c, programme)) ObtenirProgrammeMAJ(d, avis, c, p);
  if (!fs::exists(programme, ec)) {
    avis.Avertir(Avertissement1(p));
    resultat = false;
  }
  const fs::path archive = c.dossierProgramme / p.nomZipDerniereVersion;
  if (!FichierVerifie(avis, c, archive)) {
    const fs::path telechargee = Staging(d) / p.nomZipDerniereVersion;
    // The second condition is reached only after a verified download; if the copy then fails,
    // whatever reached the program folder is removed.
    if (TelechargerSigne(c, p.nomZipDerniereVersion, telechargee, cp("dernière version de TALVO")).empty() &&
        !Installer(telechargee, archive))
      Supprimer(archive);
    Supprimer(telechargee);
  }
  if (fs::exists(archive, ec)) return resultat;
  avis.Avertir(Avertissement2(p));
  return false;
}

}  // namespace

// With false, warnings are shown at once and none speaks of TALVO closing.
bool RecupererMiseAJour(TDATA& d, const ContexteMiseAJour& c, const ParametresVersions& p) {
  Avis avis(d.Messages, false);
  return Recuperer(d, avis, c, p);
}

int VerifierVersion(TDATA& d, const ContexteMiseAJour& c) {
  if (!c.reseau || !c.reseau->ConnexionInternet()) return 0;
  const fs::path param = DossierConfig(d) / "param.ini";
  std::error_code ec;
  // The previous copy goes first, so that a failed download cannot be mistaken for fresh version
  // data.
  fs::remove(param, ec);
  const Status s = c.telechargerHttps ? c.telechargerHttps(kCheminParametres, param)
                                      : Status::Fail(cp("aucun site de la Fédération"));
  if (!s) {
    fs::remove(param, ec);
    d.Messages.Avertir(cp("Erreur :\r") + s.message);
    return 0;
  }
  if (!fs::exists(param, ec)) return 0;
  ParametresVersions p;
  if (const Status l = LireParametresVersions(param, p); !l) {
    d.Messages.Avertir(cp("Erreur :\r") + l.message);
    return 0;
  }
  // With 2.5.0 current and 2.4.0 as minimum, 2.5.0 or newer returns 3, 2.4.1 is offered the update
  // and falls back to 2, and 2.3.0 falls back to 1.
  if (ComparerVersions(Rogner(c.version), p.versionvork) >= 0) return 3;
  const bool sousMinimum = ComparerVersions(Rogner(c.version), p.versionmini) < 0;
  if (sousMinimum)
    d.Messages.Avertir(
        cp("Vous ne disposez pas de la version minimum du logiciel\rvous devez effectuer une mise à jour"));
  else
    d.Messages.Informer(cp("Il existe une version plus récente du logiciel"));
  const int echec = sousMinimum ? 1 : 2;
  // Declared before the lambda that uses it, and alive until the function returns, when a warning
  // still held is shown.
  Avis avis(d.Messages, sousMinimum);
  // below the minimum, no update made: the application ends, and its last box says so
  auto sansMiseAJour = [&] {
    if (sousMinimum) avis.Fermeture();
    return echec;
  };
  if (!c.confirmer || c.confirmer() != 1) return sansMiseAJour();
  if (!Recuperer(d, avis, c, p)) return sansMiseAJour();

  // hand-over: the updater checked once more, just before it runs
  const fs::path programme = c.dossierProgramme / p.nomLogicielMAJ;
  if (!FichierVerifie(avis, c, programme)) return sansMiseAJour();
  // Starts from an empty file, so that no entry of an earlier update remains beside the two
  // written here: the name of the running executable and that of the archive.
  fs::remove(c.dossierProgramme / "majauto.ini", ec);
  IniFile ini(c.dossierProgramme / "majauto.ini");
  ini.WriteString("1", "1", TexteChemin(c.executable.filename()));
  ini.WriteString("2", "2", p.nomZipDerniereVersion);
  // Called before the start, so a failed start must be answered by lancementEchoue, which also
  // happens when no lancer is set.
  if (c.avantLancement) c.avantLancement();
  if (!c.lancer || !c.lancer(programme, {c.executable.string(), Rogner(c.version)})) {
    if (c.lancementEchoue) c.lancementEchoue();
    // Below the minimum this text is held, and sansMiseAJour adds the closing sentence to it, so
    // the user gets a single box.
    avis.Avertir(cp("Le logiciel de mise à jour ") + p.nomLogicielMAJ +
                 cp(" n'a pas pu être démarré\rLa mise à jour est interrompue"));
    return sansMiseAJour();
  }
  return 4;
}

}  // namespace talvo
