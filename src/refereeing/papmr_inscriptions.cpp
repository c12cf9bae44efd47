/*
 * Turns registration rows into ready match binders. The rows are grouped into teams in
 * CDSinscriptions, the teams into pools, each pool gets a plan for exactly its number of teams,
 * and each team a place in the pool; the creation then makes one sheet per plan match. These steps
 * must run in that order, since each reads what the former left in CDSinscriptions and in the
 * session. The id of a team ties its table row to its source rows through lignesEquipe. Names,
 * sheet counts and replacements are settled before the open binder is closed.
 */
#include "refereeing/papmr_inscriptions.h"

#include <algorithm>
#include <set>

#include "bases/bases_clubs.h"
#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/hyperclasseur.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/entete.h"
#include "entry/juge_arbitre.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace talvo::inscriptions_papmr {

namespace {

std::string SansCasse(const std::string& s) { return Minuscules(s); }

bool EgalSansCasse(const std::string& a, const std::string& b) { return EgalSansCasseInscriptions(a, b); }

// The rows of the registrations in the order of idxInscriptionsNiveau.
std::vector<int> RangsOrdonnes(Table& t) {
  // The walk uses the table's own cursor, so a filter left on would hide teams. The table stays
  // unfiltered and on this index afterwards, with the cursor at the end.
  t.SetFiltered(false);
  t.SetIndexName("idxInscriptionsNiveau");
  std::vector<int> v;
  for (t.First(); !t.Eof(); t.Next()) v.push_back(t.CurrentRow());
  return v;
}

std::string Texte(const Table& t, int r, const char* c) { return TexteDe(t.Get(r, c)); }
int Entier(const Table& t, int r, const char* c) { return EntierDe(t.Get(r, c)); }

bool DeLaPoule(const Table& t, int r, const std::string& niveau, const std::string& poule) {
  return EgalSansCasse(Texte(t, r, "NIVEAU"), niveau) && EgalSansCasse(Texte(t, r, "POULE"), poule);
}

// Ids the open binder's sheets or the day file's teams already use.
std::set<int> IdsEquipesUtilises(TDATA& d) {
  std::set<int> ids;
  for (int r = 0; r < d.CDSfeuilles.RowCount(); ++r) {
    ids.insert(EntierDe(d.CDSfeuilles.Get(r, "IDequipe1")));
    ids.insert(EntierDe(d.CDSfeuilles.Get(r, "IDequipe2")));
  }
  for (int r = 0; r < d.CDSpapmrEquipes.RowCount(); ++r)
    ids.insert(EntierDe(d.CDSpapmrEquipes.Get(r, "ID_EQUIPE")));
  // 0 is written for a side without a team, so it is not an id in use.
  ids.erase(0);
  return ids;
}

std::string Libelle(const std::string& nomClub, const std::string& nomEntente, int equipe) {
  if (nomEntente.empty()) return nomClub + " " + std::to_string(equipe);
  return nomClub + " - " + nomEntente + " " + std::to_string(equipe);
}

std::string MomentCreation(double maintenant) {
  const std::string s = DateHeureEnTexte(maintenant);  // dd/mm/yyyy hh:nn:ss
  // A shorter text is returned as it is, because the cuts below need all 19 characters.
  if (s.size() < 19) return s;
  // Keeps two digits of each part: "05/03/2024 14:07:09" becomes "050324140709".
  return s.substr(0, 2) + s.substr(3, 2) + s.substr(8, 2) + s.substr(11, 2) + s.substr(14, 2) +
         s.substr(17, 2);
}

bool DansLeDossier(const fs::path& chemin, const fs::path& dossier) {
  std::error_code ec;
  // Both folders are resolved first, so a name holding ".." or a subfolder is seen as leaving the
  // folder. The weak form accepts a path whose file does not exist yet.
  return fs::weakly_canonical(chemin.parent_path(), ec) == fs::weakly_canonical(dossier, ec) &&
         !chemin.filename().empty();
}

bool Existe(const fs::path& p) {
  std::error_code ec;
  // With the error code, a query that fails counts as "not there" instead of throwing.
  return fs::exists(p, ec);
}

}  // namespace

std::vector<std::string> ClubsSansBaseInscriptions(TDATA& d, const std::vector<LigneInscription>& lignes) {
  // The set names a club once however many rows carry it, and returns the list in text order.
  std::set<std::string> clubs;
  for (const LigneInscription& l : lignes) {
    if (!ClubAUneBase(d, l.club) && !ClubNonLicencies(l.club)) clubs.insert(l.club);
    // The partner club is optional, so it is looked at only when it is filled.
    if (!Rogner(l.entente).empty() && !ClubAUneBase(d, l.entente) && !ClubNonLicencies(l.entente))
      clubs.insert(l.entente);
  }
  return {clubs.begin(), clubs.end()};
}

bool ClubsNonLicenciesManquants(TDATA& d, const std::vector<LigneInscription>& lignes) {
  ChargerBaseNonLicencies(d);
  for (const LigneInscription& l : lignes) {
    std::string nom;
    NomClubNonLicencie(d, ExtraireEntierSur(l.club, 1, 0), nom);
    // One club number without a name is enough to answer true; the remaining rows are not looked
    // at.
    if (nom.empty()) return true;
  }
  return false;
}

void ConstruireInscriptions(TDATA& d, SessionInscriptions& s) {
  ConstruireListeBases(d);
  const std::vector<EquipeInscrite> equipes =
      GrouperInscriptions(s.lignes, [&](const std::string& club) { return NomCourtClubBase(d, club); });
  const std::set<int> utilises = IdsEquipesUtilises(d);
  Table& t = d.CDSinscriptions;
  t.SetFiltered(false);
  t.EmptyDataSet();
  // Cleared together with the table, because its keys are the ids of the rows just removed.
  s.lignesEquipe.clear();
  // Ids run downwards from the stored counter. From a counter of 0 with no id in use, two teams
  // get -1 and -2, and -3 is stored at the end, so the next run starts lower and does not give the
  // same ids again.
  int id = LireCompteurTableau(d) - 1;
  for (const EquipeInscrite& e : equipes) {
    while (utilises.count(id) != 0) --id;
    const int r = t.AppendRow();
    t.Set(r, "ID_INSCRIPTIONS", Value(id));
    t.Set(r, "NIVEAU", Value(e.niveau));
    t.Set(r, "NUMERO_CLUB", Value(e.club));
    t.Set(r, "NUMERO_ENTENTE", Value(e.entente));
    t.Set(r, "NOM_CLUB", Value(e.nomClub));
    t.Set(r, "NOM_ENTENTE", Value(e.nomEntente));
    t.Set(r, "NUMERO_EQUIPE", Value(e.equipe));
    t.Set(r, "POULE", Value(e.poule));
    t.Set(r, "NB_JOUEURS", Value(e.joueurs));
    // 0 means no plan yet; ValiderPlansInscriptions fills it in.
    t.Set(r, "ID_PAPMR", Value(0));
    // Keeps the positions of the team's rows in s.lignes; EcrireCote follows them later to find
    // the players.
    s.lignesEquipe[id] = e.lignes;
    --id;
  }
  EcrireCompteurTableau(d, id);
  // The order shown depends on the last team alone: when its club is kClubSansNumero, the second
  // index is used.
  t.SetIndexName(!equipes.empty() && Rogner(equipes.back().club) == kClubSansNumero
                     ? "idxInscriptionsNiveauBis"
                     : "idxInscriptionsNiveau");
  t.First();
}

bool ValiderPoulesInscriptions(TDATA& d) {
  Table& t = d.CDSinscriptions;
  bool vide = false;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string p = Majuscules(Rogner(Texte(t, r, "POULE")));
    t.Set(r, "POULE", Value(p));
    // The loop does not stop at the first empty pool, so every row gets its trimmed upper-case
    // value and the user is warned once.
    vide = vide || p.empty();
  }
  if (vide) d.Messages.Avertir(cp("Toutes les poules ne sont pas saisies"));
  return !vide;
}

std::vector<PouleInscriptions> PoulesDesInscriptions(TDATA& d) {
  const Table& t = d.CDSinscriptions;
  std::map<std::string, PouleInscriptions> poules;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string niveau = Texte(t, r, "NIVEAU"), poule = Majuscules(Texte(t, r, "POULE"));
    // The key ignores case, so "R1" and "r1" with the same pool letter fall into one pool.
    PouleInscriptions& p = poules[SansCasse(niveau + "|" + poule)];
    // A count of 0 shows an entry the map has just made; the first row met gives the spelling kept
    // for the level.
    if (p.equipes == 0) p.niveau = niveau, p.poule = poule;
    ++p.equipes;
  }
  std::vector<PouleInscriptions> v;
  // Keys share the prefix "level|", so in map order the pools of one level follow each other.
  // Preparer counts on this when it starts a new binder at each change of level.
  for (auto& [cle, p] : poules) v.push_back(p);
  return v;
}

bool PoulePeutAvoirPlan(TDATA& d, const PouleInscriptions& p) {
  if (p.equipes > 2) return true;
  d.Messages.Avertir(cp("Le nombre d'équipes de la poule\rne peut pas être inférieur à 3\rAbandon"));
  return false;
}

bool AffecterPlanPoule(TDATA& d, PouleInscriptions& p, int idPapmr) {
  // No plan chosen: refused without a message, unlike a wrong number of teams.
  if (idPapmr == 0) return false;
  const int r = d.CDSpapmr.FindRow("ID_PAPMR", Value(idPapmr));
  // An unknown plan counts as 0 teams, which differs from the count of a real pool and so is
  // refused below.
  const int n = r < 0 ? 0 : Entier(d.CDSpapmr, r, "NB_EQUIPES");
  if (n != p.equipes) {
    d.Messages.Avertir(cp("Le nombre d'équipes de la poule\rest différent de celui du PAPMR\rAbandon"));
    return false;
  }
  // Reached only when the counts agree, so a refusal leaves the pool's former plan as it was.
  p.idPapmr = idPapmr;
  p.equipesPlan = n;
  return true;
}

bool ValiderPlansInscriptions(TDATA& d, SessionInscriptions& s) {
  const bool tous = std::all_of(s.poules.begin(), s.poules.end(),
                                [](const PouleInscriptions& p) { return p.idPapmr != 0; });
  // The empty list needs its own test, since all_of is true for it.
  if (!tous || s.poules.empty()) {
    d.Messages.Avertir(cp("Touts les PAPMR ne sont pas saisie"));
    return false;
  }
  Table& t = d.CDSinscriptions;
  // Runs only once every pool has its plan, so a refusal leaves no row half assigned.
  for (const PouleInscriptions& p : s.poules)
    for (int r = 0; r < t.RowCount(); ++r)
      if (DeLaPoule(t, r, p.niveau, p.poule)) t.Set(r, "ID_PAPMR", Value(p.idPapmr));
  t.SetFiltered(false);
  t.SetIndexName("idxInscriptionsNiveau");
  t.First();
  return true;
}

std::vector<int> EquipesDeLaPoule(TDATA& d, const PouleInscriptions& p) {
  Table& t = d.CDSinscriptions;
  std::vector<int> ids;
  for (int r : RangsOrdonnes(t))
    if (DeLaPoule(t, r, p.niveau, p.poule)) ids.push_back(Entier(t, r, "ID_INSCRIPTIONS"));
  // The ids come in index order, which is a starting order only: the places count once a list of
  // ids goes through AppliquerOrdrePoule.
  return ids;
}

std::string LegendeEquipeInscrite(TDATA& d, int id) {
  const Table& t = d.CDSinscriptions;
  const int r = t.FindRow("ID_INSCRIPTIONS", Value(id));
  if (r < 0) return {};
  // IdDeLaLegende reads the id back from the end of this text, so the "ID =" mark must stay the
  // same in both.
  return "  " + Texte(t, r, "NOM_CLUB") + "  " + Texte(t, r, "NOM_ENTENTE") + " " +
         std::to_string(Entier(t, r, "NUMERO_EQUIPE")) + "  ID = " + std::to_string(id);
}

int IdDeLaLegende(const std::string& legende) {
  // The last mark is taken, so a club name that holds "ID =" itself does not mislead the reading.
  // Without a mark the answer is 0.
  const size_t p = legende.rfind("ID =");
  return p == std::string::npos ? 0 : ExtraireEntierSur(legende.substr(p + 4), 1, 0);
}

std::vector<std::string> RencontresOrdre(TDATA& d, int idPapmr, const std::vector<int>& ordre) {
  const Table& o = d.CDSpapmrOrdre;
  const Table& t = d.CDSinscriptions;
  auto libelle = [&](int place) {
    // Places count from 1, so place 1 reads ordre[0]; a place beyond the list gives an empty name
    // instead of a read outside it.
    if (place < 1 || place > static_cast<int>(ordre.size())) return std::string();
    const int r = t.FindRow("ID_INSCRIPTIONS", Value(ordre[static_cast<size_t>(place) - 1]));
    return r < 0 ? std::string()
                 : Texte(t, r, "NOM_CLUB") + " " + std::to_string(Entier(t, r, "NUMERO_EQUIPE"));
  };
  std::vector<std::pair<int, int>> rangs;
  for (int r = 0; r < o.RowCount(); ++r)
    if (Entier(o, r, "ID_PAPMR") == idPapmr) rangs.push_back({Entier(o, r, "NRO_RENCONTRE"), r});
  // Pairs sort by match number first, then by row, so the matches are listed in playing order
  // whatever their place in the table.
  std::sort(rangs.begin(), rangs.end());
  std::vector<std::string> lignes;
  for (const auto& [n, r] : rangs) {
    // An empty line goes before each match, so 3 matches give 6 lines.
    lignes.emplace_back();
    lignes.push_back(libelle(Entier(o, r, "EQUIPE_R")) + " / " + libelle(Entier(o, r, "EQUIPE_D")));
  }
  return lignes;
}

void AppliquerOrdrePoule(TDATA& d, PouleInscriptions& p, const std::vector<int>& ordre) {
  Table& t = d.CDSinscriptions;
  for (size_t n = 0; n < ordre.size(); ++n) {
    const int r = t.FindRow("ID_INSCRIPTIONS", Value(ordre[n]));
    // The first id gets place 1. The plan names its teams by these places, and the creation finds
    // the registration of a side through them.
    if (r >= 0) t.Set(r, "PLACE_POULE", Value(static_cast<int>(n) + 1));
  }
  p.ordonnee = true;
}

namespace {

// The match header fields the day's settings give every sheet.
void EntetesReglagesInscriptions(typeFeuille& f, const ReglagesRencontreInscriptions& r) {
  // Shared by PreparerFeuilleRencontreInscriptions and CreerPoule, so both give a sheet the same
  // header. Division and pool are left out because each caller sets its own.
  f.LIEURENCONTRE = r.lieu;
  f.LIGUERENCONTRE = r.ligue;
  f.DATERENCONTRE = r.date;
  f.HEURERENCONTRE = r.heure;
  f.NIVEAURENCONTRE = r.niveau;
  f.GENRERENCONTRE = r.genre;
  f.NUMEROJOURNEE = r.journee;
  f.PHASE = r.phase;
  f.ORGANISME = r.organisme;
  f.TITREGENERAL = r.titre;
  f.COMPTAGE = ExtraireEntierSur(r.comptage, 1, 0);
  f.MANCHESGAGNANTES = ExtraireEntierSur(r.manches, 1, 0);
  f.POINTSRENCONTRE = ExtraireEntierSur(r.points, 1, 0);
  f.SCOREACQUIS = ExtraireEntierSur(r.scoreAcquis, 1, 0);
  f.IDorganisme = ExtraireEntierSur(r.idOrganisme, 1, 0);
}

}  // namespace

void PreparerFeuilleRencontreInscriptions(TDATA& d, const ReglagesRencontreInscriptions& r, int code,
                                          const std::string& division, const std::string& poule, int mode) {
  // Must come first: it resets the current sheet, and fields set earlier would be lost.
  InitialiserFeuilleCourante(d);
  typeFeuille& f = d.FeuilleCourante;
  f.GENREFEUILLE = code;
  EntetesReglagesInscriptions(f, r);
  f.DIVISIONRENCONTRE = division;
  f.POULERENCONTRE = poule;
  f.VORK = mode == 0 ? 1 : 0;
}

void ReglagesDeLEntete(TDATA& d, const ChampsEntete& c, ReglagesRencontreInscriptions& r) {
  static const char* const niveaux[] = {"National", "Zone", "Régional", "Départemental"};
  static const char* const genres[] = {"Masculin", "Féminin", "Mixte"};
  r.lieu = Rogner(c.lieu);
  r.ligue = Rogner(c.libelleOrganisme);
  r.division = Rogner(c.division);
  r.poule = Rogner(c.poule);
  r.journee = Rogner(c.journee);
  r.phase = Rogner(c.phase);
  r.points = Rogner(c.points);
  // A date of 0 or less means none was entered and leaves the text empty.
  r.date = c.date > 0 ? DateEnTexte(c.date) : std::string();
  r.heure = c.heures + "H" + c.minutes;
  // An index outside the list, such as -1, gives an empty text rather than a read beyond the
  // array.
  r.niveau = c.niveau >= 0 && c.niveau < 4 ? cp(niveaux[c.niveau]) : std::string();
  r.genre = c.genre >= 0 && c.genre < 3 ? cp(genres[c.genre]) : std::string();
  r.comptage = std::to_string(c.comptage);
  // The field holds a position counted from 0, so 2 becomes "3" sets to win.
  r.manches = std::to_string(c.manches + 1);
  r.organisme = c.motOrganisme;
  r.scoreAcquis = std::to_string(c.scoreAcquis);
  // A negative answer from the lookup is brought to 0.
  r.idOrganisme = std::to_string(std::max(0, IdOrganismeParLibelle(d, c.libelleOrganisme)));
  r.titre = c.titre;
}

void ReglagesDuJA(const ChampsJA& c, ReglagesRencontreInscriptions& r) {
  r.jaClub = c.club;
  r.jaEmail = c.email;
  r.jaNom = c.nom;
  r.jaNumeroClub = c.numeroClub;
  r.jaLicence = c.licence;
  r.jaPrenom = c.prenom;
}

fs::path CheminClasseurDivision(TDATA& d, const SessionInscriptions& s, const std::string& niveau) {
  const fs::path dossier = DossierClasseurs(d);
  const std::string div = NomFichierValide(niveau);
  // An empty path tells Preparer that the level leaves no usable file name.
  if (div.empty()) return {};
  // With the base name "Open" and the level "R1" the file is "Open_DIV_R1.zvq".
  const fs::path p = dossier / CheminSysteme(s.nomFichier + "_DIV_" + div + ".zvq");
  return DansLeDossier(p, dossier) ? p : fs::path();
}

fs::path CheminJourneePoule(TDATA& d, const SessionInscriptions& s, const PouleInscriptions& p) {
  const fs::path dossier = d.Racine / "TALVOtemporaire";
  const std::string div = NomFichierValide(p.niveau), poule = NomFichierValide(p.poule);
  if (div.empty() || poule.empty()) return {};
  // Level and pool both enter the name, so pool A of two levels gives two files, such as
  // "Open_NIV_R1_Poule_A.kprm" and "Open_NIV_R2_Poule_A.kprm".
  const fs::path c = dossier / CheminSysteme(s.nomFichier + "_NIV_" + div + "_Poule_" + poule + ".kprm");
  return DansLeDossier(c, dossier) ? c : fs::path();
}

fs::path CheminOrdreEquipes(TDATA& d, const SessionInscriptions& s) {
  return d.Racine / "TALVOtemporaire" / CheminSysteme(s.nomFichier + "ordreEquipes.txt");
}

namespace {

// One binder to make and its pools, in grid order.
struct ClasseurACreer {
  fs::path chemin;
  // These point into the session's pool list, which must not grow or shrink while the creation
  // runs.
  std::vector<const PouleInscriptions*> poules;
  int feuilles = 0;
};

int MatchsDuPlan(TDATA& d, int idPapmr) {
  int n = 0;
  // The comparison adds 1 for a row of the plan and 0 for another.
  for (int r = 0; r < d.CDSpapmrOrdre.RowCount(); ++r) n += Entier(d.CDSpapmrOrdre, r, "ID_PAPMR") == idPapmr;
  return n;
}

// The mode-2 binder, named by the user: its base name, ".zvq" added; nothing when cancelled.
std::optional<fs::path> DemanderNomClasseur(TDATA& d, const SessionInscriptions& s) {
  // Needs at least one pool; Executer has already turned an empty list away.
  const PouleInscriptions& derniere = s.poules.back();
  const std::string proposition =
      s.nomFichier + "_DIV_" + derniere.niveau + "_POULE_" + Majuscules(derniere.poule) + ".zvq";
  const fs::path dossier = DossierClasseurs(d);
  // Asks again until the name is valid and free, or the user cancels.
  for (;;) {
    const std::optional<std::string> r = d.Messages.Demander("", cp("Nom du classeur: "), proposition);
    if (!r) return std::nullopt;
    // Only the last part of what was typed is kept, so a folder typed before the name has no
    // effect.
    std::string nom = TexteChemin(CheminSysteme(Rogner(*r)).filename());
    // Compared in lower case, so "Open.ZVQ" does not become "Open.ZVQ.zvq".
    if (!nom.empty() && !FinitPar(Minuscules(nom), ".zvq")) nom += ".zvq";
    const fs::path p = dossier / CheminSysteme(nom);
    if (Rogner(nom).empty() || nom == ".zvq" || !NomMembreSur(nom) || !DansLeDossier(p, dossier)) {
      d.Messages.Avertir(cp("Le nom du classeur n'est pas valide.\rrecommencez"));
      continue;
    }
    // An existing binder is refused here, not offered for replacement, which is why Preparer
    // leaves this name out of its list of targets.
    if (Existe(p)) {
      d.Messages.Avertir(cp("Le fichier existe déjà.\rrecommencez"));
      continue;
    }
    return p;
  }
}

// The open hyper-binder's container is off the disk while its binders are out of it, but closing
// the open binder writes it back: it counts as there.
bool ExisteOuOuvert(TDATA& d, const fs::path& p) {
  if (Existe(p)) return true;
  std::error_code ec;
  return !d.CheminHyperClasseur.empty() &&
         fs::weakly_canonical(p, ec) == fs::weakly_canonical(d.CheminHyperClasseur, ec);
}

// A file already there is replaced only when the user says so (no by default).
bool AccepterRemplacements(TDATA& d, const std::vector<fs::path>& chemins) {
  std::string liste;
  for (const fs::path& p : chemins)
    if (ExisteOuOuvert(d, p)) liste += TexteChemin(p.filename()) + "\r";
  // Nothing would be replaced, so no question is asked.
  if (liste.empty()) return true;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Ces fichiers existent déjà :\r") + liste + cp("\rVoulez-vous les remplacer ?");
  m.buttons = {MsgButton::Yes, MsgButton::No};
  m.defaultButton = MsgButton::No;
  return d.Messages.Show(m) == MsgButton::Yes;
}

class CreationInscriptions {
 public:
  CreationInscriptions(TDATA& d, SessionInscriptions& s, const ReglagesRencontreInscriptions& r,
                       const HoteCreationInscriptions& h)
      : d_(d), s_(s), r_(r), h_(h) {}

  bool Executer() {
    if (s_.poules.empty()) return false;
    std::vector<ClasseurACreer> classeurs;
    // Comes before the closing: a refusal or a cancel here leaves the open binder as it was.
    if (!Preparer(classeurs)) return false;
    // The host's calls are optional; when this one is given, false stops the creation before a
    // file is written.
    if (h_.fermerClasseur && !h_.fermerClasseur()) return false;
    std::error_code ec;
    for (const fs::path& dossier : {DossierClasseurs(d_), d_.Racine / "TALVOtemporaire", DossierConfig(d_)})
      fs::create_directories(dossier, ec);
    std::vector<std::string> ordre;
    for (ClasseurACreer& c : classeurs) {
      // Emptied for each binder, otherwise the sheets of the former one would be saved into the
      // next as well. The path is set next because CreerPoule saves the binder while it works.
      ViderTablesClasseur(d_);
      d_.CheminClasseur = c.chemin;
      Progres("");
      Progres(cp("création du classeur ") + TexteChemin(c.chemin.stem()));
      // Runs on through the pools of one binder and restarts with the next, so tab places go 1, 2,
      // 3 without repeating.
      int k = 0;
      for (const PouleInscriptions* p : c.poules) CreerPoule(*p, k, ordre);
      EnregistrerClasseur(d_, 0);
    }
    Terminer(classeurs, ordre);
    return true;
  }

 private:
  void Progres(const std::string& t) {
    if (h_.progres) h_.progres(t);
  }

  bool Preparer(std::vector<ClasseurACreer>& classeurs) {
    std::vector<fs::path> cibles;
    // Mode 2 puts all the pools in one binder named by the user; the other modes make one binder
    // per level.
    if (s_.mode == 2) {
      const std::optional<fs::path> nom = DemanderNomClasseur(d_, s_);
      if (!nom) return false;
      classeurs.push_back({*nom, {}, 0});
      for (const PouleInscriptions& p : s_.poules) classeurs.back().poules.push_back(&p);
    } else {
      for (const PouleInscriptions& p : s_.poules) {
        // The test for an empty list comes first so that back() has an element to read. Levels R1,
        // R1, R2 give two binders, the first with two pools.
        if (classeurs.empty() || !EgalSansCasse(classeurs.back().poules.back()->niveau, p.niveau)) {
          const fs::path c = CheminClasseurDivision(d_, s_, p.niveau);
          if (c.empty()) {
            d_.Messages.Avertir(cp("La division \"") + p.niveau +
                                cp("\" ne peut pas nommer un fichier.\rAbandon"));
            return false;
          }
          classeurs.push_back({c, {}, 0});
          cibles.push_back(c);
        }
        classeurs.back().poules.push_back(&p);
      }
      // A hyper-binder is made only when there are several binders to group.
      if (classeurs.size() > 1)
        cibles.push_back(DossierClasseurs(d_) / CheminSysteme(s_.nomFichier + ".zvqH"));
    }
    for (ClasseurACreer& c : classeurs) {
      for (const PouleInscriptions* p : c.poules) {
        const fs::path j = CheminJourneePoule(d_, s_, *p);
        if (j.empty()) {
          d_.Messages.Avertir(cp("La poule \"") + p->poule +
                              cp("\" ne peut pas nommer un fichier.\rAbandon"));
          return false;
        }
        cibles.push_back(j);
        c.feuilles += MatchsDuPlan(d_, p->idPapmr);
      }
      // The limit applies to the whole binder: three pools of 21 matches make 63 sheets and are
      // refused, though each pool alone would fit.
      if (c.feuilles > kFeuillesParClasseur) {
        d_.Messages.Avertir(cp("Impossible, vous avez atteint les limites du logiciel\r") +
                            TexteChemin(c.chemin.filename()) + cp(" compterait ") +
                            std::to_string(c.feuilles) + cp(" feuilles (50 au plus).\rAbandon"));
        return false;
      }
    }
    // Asked last, so the user faces a single question, and only for a job that can go on.
    return AccepterRemplacements(d_, cibles);
  }

  // The row of the registration at that place of the pool; -1 when none holds it.
  int Inscription(const PouleInscriptions& p, int place) const {
    const Table& t = d_.CDSinscriptions;
    // The first row at that place wins; a place never given by AppliquerOrdrePoule is not found.
    for (int r = 0; r < t.RowCount(); ++r)
      if (DeLaPoule(t, r, p.niveau, p.poule) && Entier(t, r, "PLACE_POULE") == place) return r;
    return -1;
  }

  // The side's team and its first p licensed players, from the registration's own rows.
  void EcrireCote(int F, int s, int rang, int joueurs, std::string& libelle) {
    const Table& t = d_.CDSinscriptions;
    // The record belongs to one sheet and one side (0 is A, 1 is X), so a team has a copy on every
    // sheet where it plays.
    typeEquipe e = LireEquipe(d_, CleEquipe(F, s));
    e.IDEQUIPE = CleEquipe(F, s);
    e.LETTRE = s == 0 ? "A" : "X";
    e.NUMEROCLUB = Texte(t, rang, "NUMERO_CLUB");
    const std::string nomClub = Texte(t, rang, "NOM_CLUB"), nomEntente = Texte(t, rang, "NOM_ENTENTE");
    e.NOMCLUB = nomClub;
    if (nomClub.empty()) NomClubNonLicencie(d_, ExtraireEntierSur(e.NUMEROCLUB, 1, 0), e.NOMCLUB);
    e.CLUBCOURT = nomClub;
    e.NUMEROEQUIPE = Entier(t, rang, "NUMERO_EQUIPE");
    if (!nomEntente.empty()) {
      e.NUMEROENTENTE = Texte(t, rang, "NUMERO_ENTENTE");
      e.NOMENTENTE = e.ENTENTECOURT = nomEntente;
    } else {
      // Emptied on purpose, so that a partner club already in the record read above does not stay.
      e.NUMEROENTENTE.clear();
      e.NOMENTENTE.clear();
      e.ENTENTECOURT.clear();
    }
    libelle = Libelle(nomClub, nomEntente, e.NUMEROEQUIPE);
    e.LIBELLE = libelle;
    const auto it = s_.lignesEquipe.find(Entier(t, rang, "ID_INSCRIPTIONS"));
    int i = 0;
    if (it != s_.lignesEquipe.end())
      for (int l : it->second) {
        // Stops at the number of players of the sheet type, and at 10 in any case; further rows of
        // the team are not written.
        if (i >= joueurs || i >= 10) break;
        const std::string licence = Rogner(s_.lignes[static_cast<size_t>(l)].licence);
        // A row without a licence takes no place: rows "", "L1", "L2" fill player places 0 and 1.
        if (licence.empty()) continue;
        typeJoueur j = JoueurVide();
        // The session decides where players are looked up: the base of non-licensed players, or
        // the host's own search when it gives one.
        if (!s_.LicenciesFederation())
          ChercherNonLicencie(d_, licence, j);
        else if (h_.chercherLicencie)
          h_.chercherLicencie(licence, j);
        EcrireJoueur(d_, j, CleJoueur(F, s, i));
        // The first player written becomes the captain.
        if (i == 0) {
          e.NOMCAPITAINE = j.NOM;
          e.PRENOMCAPITAINE = j.PRENOM;
          e.NUMEROLICENCECAPITAINE = j.NUMEROLICENCE;
        }
        ++i;
      }
    // Written after the loop, because the captain's fields are filled inside it.
    EcrireEquipe(d_, e, e.IDEQUIPE);
  }

  int ProchainIdRencontre() {
    std::set<int> utilises;
    for (int r = 0; r < d_.CDSfeuilles.RowCount(); ++r)
      utilises.insert(EntierDe(d_.CDSfeuilles.Get(r, "IDrencontre")));
    // Goes down from the stored counter and past ids still on a sheet: with a counter of 0 and -1
    // in use, the result is -2. CreerPoule stores that value, so the next search starts at -3.
    int m = LireCompteurPAPMR(d_) - 1;
    while (utilises.count(m) != 0) --m;
    return m;
  }

  void CreerPoule(const PouleInscriptions& p, int& k, std::vector<std::string>& ordre) {
    // Taken once, so that all the teams of the pool carry the same moment.
    const std::string moment = MomentCreation(d_.Horloge.Maintenant());
    const int couleur = p.couleur.value_or(0xFFFFFF);
    const std::string poule = Majuscules(p.poule);
    d_.IdPAPMRCourant = p.idPapmr;
    Table& eq = d_.CDSpapmrEquipes;
    eq.SetFiltered(false);
    // Holds the teams of one pool at a time; the day file relies on this.
    eq.EmptyDataSet();
    Table& ins = d_.CDSinscriptions;
    for (int r : RangsOrdonnes(ins)) {
      if (!DeLaPoule(ins, r, p.niveau, p.poule)) continue;
      eq.AppendRow({Value{}, Value(p.idPapmr), Value(Entier(ins, r, "PLACE_POULE")),
                    Value(Entier(ins, r, "ID_INSCRIPTIONS")), Value(moment)});
      std::string l = std::to_string(Entier(ins, r, "PLACE_POULE")) + " : DIVISION : " + p.niveau +
                      " / POULE :" + poule + " / " + Texte(ins, r, "NOM_CLUB") + " (" +
                      Texte(ins, r, "NUMERO_CLUB") + ") ";
      if (!Texte(ins, r, "NOM_ENTENTE").empty())
        l += " - " + Texte(ins, r, "NOM_ENTENTE") + " (" + Texte(ins, r, "NUMERO_ENTENTE") + ") ";
      ordre.push_back(l + std::to_string(Entier(ins, r, "NUMERO_EQUIPE")));
    }
    // An empty line parts the pools in the text of the team order.
    ordre.emplace_back();

    const int rp = d_.CDSpapmr.FindRow("ID_PAPMR", Value(p.idPapmr));
    const int code = rp < 0 ? 0 : Entier(d_.CDSpapmr, rp, "CODE_FEUILLE");
    d_.CodeFeuillePAPMR = code;
    const int joueurs = JoueursParEquipe(code);
    const int base = IdFeuilleMax(d_);
    Table& o = d_.CDSpapmrOrdre;
    std::vector<std::pair<int, int>> matchs;
    for (int r = 0; r < o.RowCount(); ++r)
      if (Entier(o, r, "ID_PAPMR") == p.idPapmr) matchs.push_back({Entier(o, r, "NRO_RENCONTRE"), r});
    // Sorted by match number, so the tabs follow the order of the plan.
    std::sort(matchs.begin(), matchs.end());
    const fs::path journee = CheminJourneePoule(d_, s_, p);
    for (const auto& [nro, r] : matchs) {
      ++k;
      const int F = base + k;
      InitialiserFeuilleCourante(d_);
      typeFeuille& f = d_.FeuilleCourante;
      f.IDFEUILLE = F;
      f.GENREFEUILLE = code;
      f.DIVISIONRENCONTRE = p.niveau;
      f.POULERENCONTRE = poule;
      f.VERSION = VersionProgramme();
      const int m = ProchainIdRencontre();
      f.IDrencontre = m;
      f.PLACEonglet = k;
      std::string libA, libX;
      int idA = 0, idX = 0;
      // When no team holds the place, the id stays 0 and the side is not written.
      if (const int ra = Inscription(p, Entier(o, r, "EQUIPE_R")); ra >= 0) {
        idA = Entier(ins, ra, "ID_INSCRIPTIONS");
        EcrireCote(F, 0, ra, joueurs, libA);
      }
      if (const int rx = Inscription(p, Entier(o, r, "EQUIPE_D")); rx >= 0) {
        idX = Entier(ins, rx, "ID_INSCRIPTIONS");
        EcrireCote(F, 1, rx, joueurs, libX);
      }
      typeFeuille& g = d_.FeuilleCourante;
      // Pool A with "Club 1" and "Other 2" gives "A / Club 1 / Other 2"; without a first team only
      // " / Other 2" is left.
      g.ONGLET = (idA != 0 ? poule + " / " + libA : std::string()) + " / " + libX;
      g.IDequipe1 = idA;
      g.IDequipe2 = idX;
      Progres(g.ONGLET);
      // The plan row is tied to the match before the day file is written, so the file carries
      // these ids. It is rewritten after each match, and the last writing holds them all.
      o.Set(r, "ID_RENCONTRE_ZUNO", Value(m));
      o.Set(r, "ID_EQUIPER_ZUNO", Value(idA));
      o.Set(r, "ID_EQUIPED_ZUNO", Value(idX));
      o.Set(r, "ID_RECOIT_ZUNO", Value(idA));
      EcrireJournee(journee, p.idPapmr);

      // Agrees with ID_RECOIT_ZUNO above, which names the team of side A as the receiving one.
      g.LETTRECLUBRECEVANT = "A";
      g.ECRANSECONDAIREG = 1;
      g.ECRANSECONDAIRED = 0;
      g.IDepreuve = 0;
      g.IDdivision = 0;
      g.IDpoule.clear();
      EntetesReglagesInscriptions(g, r_);
      g.COULEURonglet = couleur;
      g.NOMCLUBJA = r_.jaClub;
      g.NUMEROCLUBJA = r_.jaNumeroClub;
      g.NOMJA = r_.jaNom;
      g.PRENOMJA = r_.jaPrenom;
      g.NUMEROLICENCEJA = r_.jaLicence;
      g.EMAILJA = r_.jaEmail;
      // Must follow the header settings, which fill SCOREACQUIS. When that is 0 the value lies one
      // past the last game, so 14 games give 15.
      g.PARTIESCOREACQUIS = g.SCOREACQUIS == 0 ? NombreParties(code) + 1 : 0;
      g.VORK = s_.mode == 0 ? 1 : 0;
      // The sheet is stored before its games are made and its players assigned, then stored again
      // once its teams have been loaded.
      EnregistrerFeuille(d_, F);
      SupprimerFeuillesSansId(d_);
      CreerParties(d_, code);
      AffecterJoueursParties(d_);
      ChargerEquipesCourantes(d_, F);
      EnregistrerFeuille(d_, F);
      EnregistrerClasseur(d_, 0);
      // Stored after each match, so that ProchainIdRencontre goes on below this id for the next
      // one.
      EcrireCompteurPAPMR(d_, m);
    }
  }

  // The day file: the pool's plan and its rows only.
  void EcrireJournee(const fs::path& chemin, int idPapmr) {
    // The save call takes its data from TDATA and not from arguments, so these tables are replaced
    // for a moment by copies holding the pool's plan alone. CDSpapmrEquipes needs no copy:
    // CreerPoule has already reduced it to the pool.
    Table* tables[] = {&d_.CDSpapmr, &d_.CDSpapmrOrdre, &d_.CDSpapmrElem};
    Table copies[3];
    for (int i = 0; i < 3; ++i) {
      copies[i] = SqueletteDe(*tables[i]);
      for (int r = 0; r < tables[i]->RowCount(); ++r) {
        if (Entier(*tables[i], r, "ID_PAPMR") != idPapmr) continue;
        const int c = copies[i].AppendRow();
        for (int f = 0; f < tables[i]->FieldCount(); ++f) copies[i].Set(c, f, tables[i]->Get(r, f));
      }
      // From here the copy holds the full table and TDATA the reduced one.
      std::swap(copies[i], *tables[i]);
    }
    std::error_code ec;
    fs::create_directories(chemin.parent_path(), ec);
    EnregistrerFichierPAPMR(d_, chemin);
    // Puts the full tables back. CreerPoule goes on using its row numbers, which are valid only in
    // these.
    for (int i = 0; i < 3; ++i) std::swap(copies[i], *tables[i]);
  }

  void Terminer(const std::vector<ClasseurACreer>& classeurs, const std::vector<std::string>& ordre) {
    Progres("");
    Progres(cp("Configuration des onglets"));
    Table& o = d_.CDSonglets;
    o.SetFiltered(false);
    const bool existe = Existe(DossierConfig(d_) / "onglets.kcfg");
    // Mode 2 or a missing file starts from an empty table; otherwise the saved settings are
    // loaded, and only the fields set below are replaced.
    if (s_.mode == 2 || !existe) o.EmptyDataSet();
    if (existe && s_.mode != 2) ChargerFichierConfig(d_, o, "onglets.kcfg");
    // The settings below go to row 0, which must exist.
    if (o.RowCount() == 0) o.AppendRow();
    o.Set(0, "RG_POSITION", Value(1));
    for (const char* c : {"CB_ANGLE", "CB_LARGEUR_VARIABLE", "CB_ESPACE", "CB_MULTILIGNES", "CB_CENTRER"})
      o.Set(0, c, Value(true));
    o.Set(0, "ESPACE_ONGLET", Value(30));
    o.Set(0, "LARGEUR_ONGLET", Value(200));
    o.Set(0, "LARGEUR_GAUCHE", Value(300));
    o.First();
    EnregistrerFichierConfig(d_, o, "onglets.kcfg");

    Progres("");
    Progres(cp("Ordre des équipes"));
    std::string texte;
    for (const std::string& l : ordre) texte += l + "\r\n";
    const fs::path fichierOrdre = CheminOrdreEquipes(d_, s_);
    std::error_code ec;
    fs::create_directories(fichierOrdre.parent_path(), ec);
    // A failed writing only warns: the binders are already saved and the job goes on to open them.
    if (!EcrireFichierAtomique(fichierOrdre, texte))
      d_.Messages.Avertir(cp("Le fichier ") + TexteChemin(fichierOrdre) + cp(" n'a pas pu être écrit."));

    if (classeurs.size() == 1) {
      // With a single binder the hyper-binder state is closed, and the host opens the binder from
      // this path.
      d_.CheminClasseur = classeurs.front().chemin;
      FermerEtatHyperClasseur(d_);
      ViderTablesClasseur(d_);
      if (h_.ouvrirClasseur) h_.ouvrirClasseur();
      return;
    }
    Progres("");
    Progres(cp("Création de l'hyperclasseur") + s_.nomFichier);
    ViderTablesClasseur(d_);
    // No binder is open at this point: the hyper-binder lists its binders by file name, with no
    // active tab, and the host opens it from there.
    d_.CheminClasseur.clear();
    d_.CheminHyperClasseur = DossierClasseurs(d_) / CheminSysteme(s_.nomFichier + ".zvqH");
    d_.DateHyperClasseur = d_.Horloge.Maintenant();
    d_.ListeOngletsClasseurs.clear();
    for (size_t j = 0; j < classeurs.size(); ++j) {
      const std::string nom = TexteChemin(classeurs[j].chemin.filename());
      d_.ListeOngletsClasseurs.push_back({nom, nom, CouleurOngletClasseur(static_cast<int>(j))});
    }
    d_.OngletClasseurActif = -1;
    if (h_.ouvrirHyperClasseur) h_.ouvrirHyperClasseur();
  }

  // Held by reference, so the object must not outlive the call that made it;
  // CreerClasseursInscriptions uses it as a temporary.
  TDATA& d_;
  SessionInscriptions& s_;
  const ReglagesRencontreInscriptions& r_;
  const HoteCreationInscriptions& h_;
};

}  // namespace

bool CreerClasseursInscriptions(TDATA& d, SessionInscriptions& s, const ReglagesRencontreInscriptions& r,
                                const HoteCreationInscriptions& h) {
  return CreationInscriptions(d, s, r, h).Executer();
}

}  // namespace talvo::inscriptions_papmr
