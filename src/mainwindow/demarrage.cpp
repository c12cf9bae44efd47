/*
 * Brings the application from launch to a usable window. SequenceDemarrage runs the steps in a
 * fixed order: window placement, data folders, tables, then the configuration files that fill
 * those tables, and last the binder named on the command line and the club databases. What depends
 * on the window or the network comes in through ActionsDemarrage, whose callbacks are tested
 * before use. The version check and the organism download may be postponed through
 * EtapesReportees; SuiteDemarrage then carries them out.
 */
#include "mainwindow/demarrage.h"

#include <algorithm>
#include <system_error>

#include "bases/bases_clubs.h"
#include "bases/organismes.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/onglets.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "editions/courrier.h"
#include "entry/administration.h"
#include "mainwindow/mise_a_jour.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"

namespace talvo {

// Stops at the first folder that fails and returns its name; folders already made stay, later ones
// are not tried. An empty result means that all of them exist.
std::optional<std::string> CreerDossiers(const std::filesystem::path& racine) {
  namespace fs = std::filesystem;
  for (const char* nom : kDossiersDonnees) {
    const fs::path dossier = racine / nom;
    std::error_code ec;
    if (fs::is_directory(dossier, ec)) continue;
    ec.clear();
    fs::create_directories(dossier, ec);
    // anything but a folder under that name (a file, a dangling link) is a failure
    if (ec || !fs::is_directory(dossier, ec)) return std::string(nom);
  }
  return std::nullopt;
}

IssueDossiers SignalerDossiers(TDATA& d, const std::optional<std::string>& echec) {
  if (!echec) return IssueDossiers::Ok;
  d.Messages.Avertir(cp("impossible de créer le dossier ") + *echec);
  // Without TALVOconfig the application ends; another missing folder only stops the startup
  // sequence.
  return *echec == "TALVOconfig" ? IssueDossiers::FinApplication : IssueDossiers::Arret;
}

IssueDossiers CreationDossiers(TDATA& d) { return SignalerDossiers(d, CreerDossiers(d.Racine)); }

std::string LegendeFenetre(const std::string& version) {
  return "      T.A.L.V.O.   logiciel version  " + version;
}

Placement PlacerFenetre(int nroEcranLu, const std::vector<Ecran>& ecrans) {
  Placement p;
  p.NombreEcrans = std::min<int>(static_cast<int>(ecrans.size()), 5);
  int n = std::min(nroEcranLu, 5);
  // The stored number is held to the screens present: 4 with three screens becomes 3, index 2.
  // Without a screen it is at most 1 and the index is 0. This bound is what keeps the access to
  // ecrans below in range.
  n = std::min(n, std::max(p.NombreEcrans, 1));
  p.NumeroEcranDepart = n;
  p.indexEcran = n > 1 ? n - 1 : 0;
  if (!ecrans.empty()) {
    p.zone = ecrans[static_cast<size_t>(p.indexEcran)];
    // Only a secondary screen gets its top forced to 0 and its left edge moved 1 to the right; the
    // first one keeps its zone as given.
    if (n > 1) {
      p.zone.haut = 0;
      p.zone.gauche += 1;
    }
  }
  return p;
}

void IdentifierEcrans(int m, const std::function<bool(int)>& montrer) {
  // Without this the loop below would never end, since no screen would be there to set identifie.
  if (m <= 0) return;
  bool identifie = false;
  while (!identifie)
    for (int i = 1; i <= m; ++i) identifie = montrer(i) || identifie;
}

std::vector<std::filesystem::path> FichiersBasesClubs(const std::filesystem::path& racine) {
  namespace fs = std::filesystem;
  std::vector<fs::path> v;
  std::error_code ec;
  // The error code versions do not throw: a missing folder gives an empty list, and an error while
  // advancing ends the walk with what was found so far.
  for (fs::directory_iterator it(racine / "TALVObasesClubs", ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    // links are not followed: only plain files of the folder itself are offered for deletion
    if (!it->is_symlink(ec) && it->is_regular_file(ec) && talvo::CorrespondMasque(nom, "baseClub_*.cds"))
      v.push_back(it->path());
  }
  // Directory order is unspecified, so the list is sorted to be the same at each start.
  std::sort(v.begin(), v.end());
  return v;
}

std::string QuestionBasesClubs(size_t nombre) {
  return "Il y a " + std::to_string(nombre) + cp(" bases de licenciés dans le dossier TALVObasesClubs") +
         "\r" + "\r" + cp("Les bases de licenciés ne sont utiles que dans les cas suivants :") + "\r" +
         cp("1 - la compétition n'a pas été préparée sur ZUNO") + "\r" + "  ET" + "\r" +
         cp("2 - il n'y a pas de connexion internet dans la salle,") + "\r" +
         cp("  ce qui peut être le cas pour des compétitions spécifiques (regroupements d'équipes, PAPMR, "
            "tableaux, inter-comités, etc)") +
         "\r" + "\r" +
         cp("Dans tous les autres cas, il est recommandé de supprimer toutes ces bases qui sont dans le "
            "dossier "
            "TALVObasesClubs,") +
         "\r" +
         cp("notamment pour le championnat par équipes où les bases sont incluses dans le classeur lors de "
            "sa "
            "construction.") +
         "\r" + "\r" + "voulez-vous les supprimer ?";
}

namespace {

ContexteOrganismes ContexteDemarrage(const ActionsDemarrage& a) {
  ContexteOrganismes c;
  c.reseau = a.reseau;
  c.serveur = a.organismes;
  // Holds a reference to the actions, so the context must not outlive them.
  c.journal = [&a](const std::string& ligne) {
    if (a.journal) a.journal(ligne);
  };
  return c;
}

// "Recherche des versions" and its answer; false when the application ends.
bool RechercheVersions(const ActionsDemarrage& a) {
  if (a.journal) a.journal("Recherche des versions");
  // Without a check function the result is 0, which lets the startup go on.
  const int versions = a.verifierVersion ? a.verifierVersion() : 0;
  if (a.journal) a.journal(LigneVersion(versions));
  return versions != 1 && versions != 4;
}

void TestOrganismes(const ActionsDemarrage& a, bool charges) {
  if (a.journal) a.journal("Test organismes : " + std::to_string(charges ? 1 : 0));
}

}  // namespace

IssueDemarrage SuiteDemarrage(TDATA& d, const ActionsDemarrage& a, const EtapesReportees& e) {
  // The version check goes first, so when it ends the application no organism list is downloaded.
  if (e.versions && !RechercheVersions(a)) return IssueDemarrage::Fin;
  if (e.organismes) TestOrganismes(a, ChargerOrganismes(d, ContexteDemarrage(a)));
  return IssueDemarrage::Pret;
}

IssueDemarrage SequenceDemarrage(TDATA& d, Reglages& r, const std::string& version, const ActionsDemarrage& a,
                                 const std::string& argument, EtapesReportees* reportees) {
  namespace fs = std::filesystem;
  const auto journal = [&](const char* ligne) {
    if (a.journal) a.journal(ligne);
  };
  const fs::path config = d.Racine / "TALVOconfig";
  FichierReglages reglages(d.Racine);
  // The starting screen is read ahead of the other settings because the window is placed before
  // they are loaded.
  r.EcranDepartLu = reglages.LireEntier(kEcranDepart);
  const Placement p = PlacerFenetre(r.EcranDepartLu, a.ecrans);
  r.NumeroEcranDepart = p.NumeroEcranDepart;
  r.NombreEcrans = p.NombreEcrans;
  if (a.placer) a.placer(p);
  if (a.legende) a.legende(LegendeFenetre(version));
  LireReglagesDemarrage(reglages, r);

  journal("Initialisation des variables");
  d.CheminClasseur.clear();
  d.DossierDoubleSauvegarde = r.DossierDoubleSauvegarde;

  journal("Création des dossiers");
  // The later steps read and write files in these folders, so a failure leaves here, before any
  // table is created.
  switch (CreationDossiers(d)) {
    case IssueDossiers::Ok:
      break;
    case IssueDossiers::Arret:
      return IssueDemarrage::Arret;
    case IssueDossiers::FinApplication:
      return IssueDemarrage::Fin;
  }
  // administration logins written in clear by the installation: their digest instead
  if (!ChiffrerIdentifiantsAdmin(reglages))
    d.Messages.Avertir(cp("Les identifiants d'administration de TALVO.kcfg n'ont pas pu être enregistrés."));
  journal("Création des bases");
  // The tables must exist before the loaders further down fill them.
  CreerTablesClasseur(d);
  journal("Création de la configuration");
  CreerTablesConfiguration(d);

  journal("Chargement du tableau des bases");
  ConstruireListeBases(d);
  d.ArbitresFeuille.clear();
  if (a.maximiser) a.maximiser();

  // the update check asks the federation's site: it may wait until the window is usable
  if (reportees && a.versionsApresPret)
    reportees->versions = true;
  else if (!RechercheVersions(a))
    return IssueDemarrage::Fin;

  journal("Création de la base des contacts");
  std::error_code ec;
  // On a first start there is nothing to read, so the file is created from the contacts table as
  // it stands.
  if (fs::exists(config / "contacts.kcfg", ec))
    ChargerContacts(d);
  else
    EnregistrerContacts(d);

  const editions::ComposantMail mail = editions::ComposantMessagerie();
  if (a.journal)
    a.journal("Présence du composant de messagerie : " + mail.nom + (mail.smtp ? " (SMTP)" : " sans SMTP"));
  if (!mail.smtp)
    d.Messages.Informer(cp("Attention : la bibliothèque ") + mail.nom +
                        cp(" de ce système ne sait pas envoyer de courrier (SMTP)\rvous ne pourrez pas "
                           "utiliser la messagerie."));

  journal("Initialisation du multifenêtrage");
  fs::remove(config / "multiEcrans.kcfg", ec);
  d.CheminMultiEcrans = config / "multiEcransHC.kcfg";
  if (!fs::exists(d.CheminMultiEcrans, ec)) {
    // Without a file the three screen tables start empty.
    for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo}) t->EmptyDataSet();
  } else {
    ChargerConfigEcrans(d);
  }

  journal("Police : calcul de l'échelle");
  // If the font is missing the user is warned and PoliceFeuille keeps its value. Without a test
  // function the font is taken as present.
  if (a.policeArialPresente && !a.policeArialPresente())
    d.Messages.Avertir(
        cp("Attention :\rTALVO utilise la police Arial\rVous devez l'installer sur votre ordinateur"));
  else
    r.PoliceFeuille = "Arial";
  r.EchelleImprimante = reglages.LireEntier(kEchelleImprimante);

  journal("Initialisation des chronomètres");
  journal("Vérification imprimante");
  journal("Création des menus");
  if (a.creerMenus) a.creerMenus();

  journal("Détection web");
  if (a.web) a.web->ConnexionInternet();
  journal("Chargement des organismes");
  const ContexteOrganismes organismes = ContexteDemarrage(a);
  // Postponing makes sense only when a server is given and the connection is up; otherwise the
  // full load runs here at once.
  if (reportees && a.organismesApresPret && a.organismes && a.reseau && a.reseau->ConnexionInternet()) {
    // the cache file now; a download from the server waits, the built-in list meanwhile
    ContexteOrganismes local = organismes;
    local.serveur = nullptr;
    local.journal = nullptr;  // the download says what it found of the cache
    // If the cache was enough, nothing is postponed and the result is logged now; otherwise
    // SuiteDemarrage loads again with the server and logs it then.
    if (ChargerOrganismes(d, local))
      TestOrganismes(a, true);
    else
      reportees->organismes = true;
  } else {
    TestOrganismes(a, ChargerOrganismes(d, organismes));
  }

  journal("Création des onglets");
  if (fs::exists(config / "onglets.kcfg", ec) && ChargerFichierConfig(d, d.CDSonglets, "onglets.kcfg") &&
      a.appliquerLookOnglets)
    a.appliquerLookOnglets();

  journal("chargement d'un classeur si double clic sur le nom d'un classeur");
  // The argument is read as UTF-8, so accented file names need that encoding from the caller.
  const fs::path fichier = fs::u8path(argument);
  if (!argument.empty() && fs::is_regular_file(fichier, ec) && a.ouvrirFichier)
    a.ouvrirFichier(fichier, static_cast<int>(GenreFichierClasseur(fichier)));

  journal("configuration des feuilles par défaut");
  if (fs::exists(config / "feuillesDefaut.kcfg", ec)) {
    // Emptied only when the file exists; without it the table keeps what it had from its creation.
    d.CDSconfig.EmptyDataSet();
    ChargerFichierConfig(d, d.CDSconfig, "feuillesDefaut.kcfg");
  }

  journal("vérification du nombre de bases dans TALVObasesClubs");
  const std::vector<fs::path> bases = FichiersBasesClubs(d.Racine);
  // One or two databases are accepted without a question; the third brings it up.
  if (bases.size() > 2) {
    Message m;
    m.kind = MsgKind::Confirmation;
    m.caption = cp("Bases de licenciés");
    m.text = QuestionBasesClubs(bases.size());
    m.buttons = {MsgButton::Yes, MsgButton::No};
    m.style.background = 0xFF4040;
    m.style.textColour = 0xFFFFFF;
    m.style.bold = true;
    m.style.handCursor = true;
    if (d.Messages.Show(m) == MsgButton::Yes)
      for (const fs::path& b : bases) fs::remove(b, ec);
  }
  d.FichiersBases.clear();

  // the screen configurations loaded above stay: a binder or hyper-binder opened finds its screens
  for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire}) t->SetFiltered(false);
  d.CDScadreEcranSecondaireBis.SetFiltered(false);
  // Unlike the two tables above, which only lose their filter, this one is also emptied.
  d.CDScadreEcranSecondaireBis.EmptyDataSet();
  if (a.attendre) a.attendre();
  // Last call before returning: by now the caller's EtapesReportees is complete.
  if (a.pret) a.pret();
  return IssueDemarrage::Pret;
}

}  // namespace talvo
