/*
 * Downloads the licensee base of one or several clubs into files, and renews bases on disk or
 * inside the open binder. ChargerBaseClub does the work for one club, using CDSjoueurs as its work
 * table, so whatever that table held is lost. ChargerBasesListe runs it over ClubsACharger and
 * returns one path per club, in the same order, an empty path meaning no new file. The two update
 * methods rely on that order to match new files with old ones, and delete an old file only once
 * its replacement exists.
 */
#include "bases/telechargement_bases.h"

#include <map>

#include "bases/bases_clubs.h"
#include "bases/licencies_serveur.h"
#include "core/classeur.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

namespace {

const char* const kLegendeBases = "Les bases de licenciés par club";

// The caller of a download has seen the connection already.
class EnLigne : public EtatReseau {
 public:
  bool ConnexionInternet() const override { return true; }
};

// The link status is read without following, so a symbolic link is refused. The parent folder is
// resolved and compared part by part: a subfolder of dossier is accepted, whereas "bases2" is not
// taken for "bases" as a plain text prefix would be.
bool FichierOrdinaireDansDossier(const std::filesystem::path& fichier, const std::filesystem::path& dossier) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(fichier, ec))) return false;
  const auto racine = std::filesystem::weakly_canonical(dossier, ec);
  if (ec) return false;
  const auto parent = std::filesystem::weakly_canonical(fichier.parent_path(), ec);
  if (ec) return false;
  auto r = racine.begin();
  auto p = parent.begin();
  for (; r != racine.end(); ++r, ++p)
    if (p == parent.end() || *p != *r) return false;
  return true;
}

// Resolving both paths first makes two spellings of one file equal, which keeps RetirerAnciennes
// from deleting a file just written.
bool MemeFichier(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

bool ChargerBaseClub(TDATA& d, ClientZuno& client, const std::string& numeroClub,
                     std::filesystem::path& fichier) {
  TelechargementBases t(d, client);
  return t.ChargerBaseClub(numeroClub, fichier);
}

// Returns the clubs still without a base. What blocks every request is checked once, giving one
// warning for the whole list; after that, a club that fails does not stop the next ones.
std::vector<std::string> ChargerBasesClubs(TDATA& d, ClientZuno& client, const EtatReseau& reseau,
                                           const std::vector<std::string>& clubs) {
  std::string raison = client.Refus();
  if (raison.empty() && !reseau.ConnexionInternet()) raison = cp("Pas de connexion internet détectée.");
  if (!raison.empty()) {
    const std::string abandon = "\rAbandon";
    // The ending is cut because the text goes on with the list of missing clubs.
    if (raison.ends_with(abandon)) raison.resize(raison.size() - abandon.size());
    std::string texte =
        raison +
        cp("\r\rAucune base n'a pu être téléchargée ; la ou les bases suivantes restent manquantes :\r");
    for (const std::string& club : clubs) texte += cp("club n° ") + club + "\r";
    d.Messages.Avertir(texte);
    return clubs;
  }
  std::vector<std::string> manquants;
  for (const std::string& club : clubs) {
    std::filesystem::path fichier;
    if (!ChargerBaseClub(d, client, club, fichier)) manquants.push_back(club);
  }
  return manquants;
}

TelechargementBases::TelechargementBases(TDATA& d, ClientZuno& client) : d_(d), client_(client) {}

void TelechargementBases::Legende(const std::string& texte) {
  if (suivi.legende) suivi.legende(texte);
}

std::string TelechargementBases::Requete(const std::string& service, const std::string& parametres) {
  const Horloge& h = chrono ? *chrono : Horloge::Systeme();
  const uint32_t debut = h.TickCount();
  std::string reponse = client_.RequeteAPI("M", service, parametres);
  // the request under way is never cut; the list stops after the club under way
  if (!ArretDemande && h.TickCount() - debut >= delaiServeurLentMs) {
    ArretDemande = true;
    d_.Messages.Informer(
        cp("La connexion au serveur ZUNO est anormalement longue. \rLe serveur est certainement encombré "
           "\rAbandonnez et retentez ultérieurement "));
  }
  return reponse;
}

// Gives 0 for an invalid licence and for any answer that cannot be used, so a missing value does
// not interrupt the club's download.
int TelechargementBases::PointsMensuelsServeur(const std::string& licence) {
  if (licence.empty() || !EstNumerique(licence)) return 0;
  const std::string reponse = Requete("xml_licence_b", Parametre("licence", licence));
  if (reponse.size() <= 4 || Rogner(reponse) == "erreur4") return 0;
  ReponseServeur r;
  if (!r.Lire(reponse) || r.NombreItems() == 0) return 0;
  return ExtraireEntierSur(r.Champ(0, "pointm"), 1, 0);
}

// The path stays empty unless the file was saved, which lets ChargerBasesListe ignore the result
// and look at the path alone.
bool TelechargementBases::ChargerBaseClub(const std::string& numero, std::filesystem::path& fichier) {
  fichier.clear();
  if (numero.size() != 8) return false;
  const EnLigne enLigne;
  const ContexteRecherche c(enLigne, client_);
  typeClub club;
  ChercherClubServeur(d_, numero, club, c);
  Legende(cp("chargement des licenciés du club ") + club.nomcourt);
  const std::string reponse = Requete("xml_licence_c", Parametre("club", numero));
  ReponseServeur r;
  bool ok = false;
  // A very short answer is reported as an unavailable base, the error word or broken XML as a
  // reading error; the parse must come last because it fills r for the branch below.
  if (reponse.size() <= 4) {
    d_.Messages.Erreur(
        cp("Cette base n'est pas disponible.\rou ce club n'existe plus.\rAvez-vous effectué correctement la "
           "saisie?"));
  } else if (Rogner(reponse) == "erreur4" || !r.Lire(reponse)) {
    d_.Messages.Erreur(cp("Erreur de lecture de la base du club ") + (club.nom.empty() ? numero : club.nom));
  } else {
    Table& t = d_.CDSjoueurs;
    t.SetFiltered(false);
    t.EmptyDataSet();
    const int total = static_cast<int>(r.NombreItems());
    std::string nomClub;
    for (int i = 0; i < total; ++i) {
      if (suivi.progression) suivi.progression(i, total);
      const size_t item = static_cast<size_t>(i);
      OptionsLicencieServeur o;
      // With MajParLicence at 1 each player costs one more request, so a club of 40 licensees
      // takes 41 for its licences; otherwise the points come from the answer already read.
      o.mensuels =
          MajParLicence == 1 ? PointsMensuelsServeur(r.Champ(item, "nolicence")) : MensuelsServeur(r, item);
      o.clubCourt = club.nomcourt;
      o.maintenant = d_.Horloge.Maintenant();
      const typeJoueur j = LicencieServeur(r, item, o);
      // A licensee listed twice rewrites the same row, so an id appears once in the base.
      int ligne = t.FindRow("IDLICENCIE", Value(int32_t{j.IDLICENCIE}));
      if (ligne < 0) ligne = t.AppendRow();
      EcrireJoueurBase(t, ligne, j);
      // Overwritten at each turn: the last player's club name decides the file's name.
      nomClub = j.NOMCLUB;
    }
    if (suivi.progression) suivi.progression(0, 0);
    const std::filesystem::path chemin = CheminBaseClub(d_, nomClub);
    std::error_code ec;
    // The error is not tested here, since a folder that could not be made shows up as a failed
    // save.
    std::filesystem::create_directories(chemin.parent_path(), ec);
    const auto s = t.SaveToFile(chemin);
    // The work table is emptied whether or not the save succeeded.
    t.EmptyDataSet();
    if (s.ok) {
      fichier = chemin;
      ok = true;
    } else {
      d_.Messages.Avertir(cp("Le fichier ") + TexteChemin(chemin) +
                          cp(" n'a pas pu être enregistré.\rAbandon"));
    }
  }
  Legende(cp(kLegendeBases));
  return ok;
}

std::vector<std::filesystem::path> TelechargementBases::ChargerBasesListe(bool quiet) {
  if (suivi.boutons) suivi.boutons(false);
  ArretDemande = false;
  const int total = static_cast<int>(ClubsACharger.size());
  // Sized in advance so that index i stays tied to club i even when the loop stops early; clubs
  // not reached keep an empty path.
  std::vector<std::filesystem::path> ecrits(ClubsACharger.size());
  for (int i = 0; i < total; ++i) {
    if (suivi.progression) suivi.progression(i, total);
    ChargerBaseClub(ClubsACharger[static_cast<size_t>(i)], ecrits[static_cast<size_t>(i)]);
    if (ArretDemande) break;
  }
  if (suivi.progression) suivi.progression(0, 0);  // hidden again
  // The caller's own display replaces the default rebuilding of the list.
  if (suivi.afficherBases)
    suivi.afficherBases();
  else
    ConstruireListeBases(d_);
  if (!quiet) d_.Messages.Informer(cp("Terminé"));
  if (suivi.boutons) suivi.boutons(true);
  return ecrits;
}

namespace {

bool BaseNonLicencies(const typeBase& b) { return b.FICHIER.find("NonLicencies") != std::string::npos; }

// The older files of the clubs whose new file has another name.
void RetirerAnciennes(TDATA& d, const std::vector<std::string>& clubs,
                      const std::multimap<std::string, std::string>& anciennes,
                      const std::vector<std::filesystem::path>& ecrits) {
  std::vector<std::string> aRetirer;
  // clubs and ecrits are read by the same index, so neither may be sorted or filtered in between.
  for (size_t i = 0; i < clubs.size() && i < ecrits.size(); ++i) {
    if (ecrits[i].empty()) continue;  // a failed download keeps the old base
    // One club may have several old files: with "A" and "B" on disk and the new base written to
    // "B", only "A" is removed.
    auto [de, a] = anciennes.equal_range(clubs[i]);
    for (auto it = de; it != a; ++it)
      if (!MemeFichier(it->second, ecrits[i])) aRetirer.push_back(it->second);
  }
  SupprimerBasesDisque(d, aRetirer);
}

}  // namespace

// True means that at least one club was chosen, not that its download succeeded.
bool TelechargementBases::MettreAJourBasesDisque(const std::vector<typeBase>& cochees) {
  MajParLicence = 1;
  ClubsACharger.clear();
  std::multimap<std::string, std::string> anciennes;
  for (const typeBase& b : cochees) {
    if (b.ORIGINE != "D" || BaseNonLicencies(b)) continue;
    anciennes.emplace(b.NUMEROCLUB, b.FICHIER);
    bool deja = false;
    // Two ticked files of one club give a single download, yet both are in anciennes and can be
    // removed afterwards.
    for (const std::string& c : ClubsACharger) deja = deja || c == b.NUMEROCLUB;
    if (!deja) ClubsACharger.push_back(b.NUMEROCLUB);
  }
  // The copy outlives the clearing of ClubsACharger and still serves the return value.
  const std::vector<std::string> clubs = ClubsACharger;
  const auto ecrits = ChargerBasesListe(false);
  RetirerAnciennes(d_, clubs, anciennes, ecrits);
  // ChargerBasesListe has already refreshed the list, but the deletions since then have changed
  // the folder.
  if (suivi.afficherBases)
    suivi.afficherBases();
  else
    ConstruireListeBases(d_);
  ClubsACharger.clear();
  MajParLicence = 0;
  return !clubs.empty();
}

bool TelechargementBases::MettreAJourBasesClasseur(const std::vector<typeBase>& classeur) {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return false;
  }
  ClubsACharger.clear();
  std::vector<std::string> R;
  std::multimap<std::string, std::string> anciennes;
  for (const typeBase& b : classeur) {
    if (b.ORIGINE != "C") continue;
    // The question is put only for a base from another phase; a refusal skips that base and the
    // others go on.
    if (!EstDePhaseCourante(b.MAJ, d_.Horloge) &&
        !d_.Messages.Confirmer(cp("la base ") + b.NOMCLUB +
                               cp(" incluse dans le classeur n'est pas de cette phase.") + "\r" +
                               cp("Attention : vous risquez de modifier le nombre de points des joueurs.") +
                               "\r" + cp("Confirmez-vous la mise à jour de cette base?")))
      continue;
    if (BaseNonLicencies(b)) continue;
    anciennes.emplace(b.NUMEROCLUB, b.FICHIER);
    ClubsACharger.push_back(b.NUMEROCLUB);
    // R runs parallel to ecrits. A club listed twice is downloaded twice, but its rows are not
    // doubled, since each pass below first removes that club's rows.
    R.push_back(b.NUMEROCLUB);
  }
  MajParLicence = 1;
  const auto ecrits = ChargerBasesListe(true);
  MajParLicence = 0;
  // the registered licensees are replaced in a copy, kept only when every club's new base was read
  Table inscrits = d_.CDSinscrits;
  inscrits.SetFiltered(false);
  bool complet = true;
  for (size_t i = 0; i < R.size(); ++i) {
    std::filesystem::path chemin = i < ecrits.size() ? ecrits[i] : std::filesystem::path();
    Table base;
    if (chemin.empty() || !LireBaseClub(d_, chemin, base)) {
      // Without a new file, the warning names the binder's own base for that club, or a default
      // path when it has none.
      if (chemin.empty()) {
        typeBase b;
        for (const typeBase& c : classeur)
          if (c.NUMEROCLUB == R[i] && c.ORIGINE == "C") b = c;
        chemin = b.FICHIER.empty() ? CheminBaseClub(d_, "") : std::filesystem::path(b.FICHIER);
      }
      AvertirPasUneBase(d_, chemin);
      complet = false;
      break;
    }
    // Going backwards, a deletion does not shift the rows still to be visited.
    for (int r = inscrits.RowCount() - 1; r >= 0; --r)
      if (TexteDe(inscrits.Get(r, "NUMEROCLUB")) == R[i]) inscrits.DeleteRow(r);
    const int nb = inscrits.FieldCount();
    for (int r = 0; r < base.RowCount(); ++r) {
      const int cible = inscrits.AppendRow();
      // Columns are copied by index, so a base must have its fields in the order of CDSinscrits.
      for (int f = 0; f < nb; ++f) inscrits.Set(cible, f, base.Get(r, f));
    }
  }
  // One unreadable base keeps all the old files, including those of clubs already handled.
  if (complet) RetirerAnciennes(d_, R, anciennes, ecrits);
  d_.CDSjoueurs.EmptyDataSet();
  ClubsACharger.clear();
  if (!complet) {
    if (suivi.afficherBases)
      suivi.afficherBases();
    else
      ConstruireListeBases(d_);
    return false;
  }
  // Until this point CDSinscrits is untouched, so an incomplete update leaves the registered
  // licensees as they were.
  d_.CDSinscrits = std::move(inscrits);
  if (suivi.afficherBases)
    suivi.afficherBases();
  else
    ConstruireListeBases(d_);
  // a binder that could not be written says so (its save's warning), never "Terminé"
  if (!EnregistrerClasseur(d_)) return false;
  d_.Messages.Informer(cp("Terminé"));
  return true;
}

// Returns how many files were really removed. Paths outside the bases folder and files that cannot
// be deleted are passed over without a message.
int SupprimerBasesDisque(TDATA& d, const std::vector<std::string>& fichiers) {
  int n = 0;
  const std::filesystem::path dossier = DossierBasesClubs(d);
  for (const std::string& f : fichiers) {
    const std::filesystem::path p(f);
    if (!FichierOrdinaireDansDossier(p, dossier)) continue;
    std::error_code ec;
    if (std::filesystem::remove(p, ec)) ++n;
  }
  return n;
}

}  // namespace talvo
