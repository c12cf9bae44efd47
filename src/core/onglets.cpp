/*
 * Runs the sheet tabs of the open binder on the tables held by TDATA: loading, listing, ordering,
 * renaming, colouring, duplicating and destroying sheets, then saving or closing. Tab order lives
 * in PLACEonglet, read through one index walk and written again as 1..n after a load, a reorder or
 * a deletion. FeuilleCourante is a working copy of one sheet kept beside the tables, so a command
 * that touches that sheet must keep both in step. An empty CheminClasseur means that no binder is
 * open, and opening, saving on request and closing test it first.
 */
#include "core/onglets.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/messages.h"

namespace talvo {

namespace {

constexpr int kPalette[8][3] = {{248, 196, 209}, {252, 138, 111}, {253, 217, 74},  {209, 223, 123},
                                {184, 191, 175}, {204, 183, 200}, {237, 219, 207}, {208, 235, 234}};

Value Int(int v) { return Value(static_cast<int32_t>(v)); }

// Rows of CDSfeuilles in tab order.
std::vector<int> LignesOrdonnees(TDATA& d) {
  // The table is left unfiltered and on idxPlaceFeuille on return. Row numbers are gathered before
  // anything is written, so a caller can change PLACEonglet without disturbing a walk that follows
  // it.
  Table& t = d.CDSfeuilles;
  t.SetFiltered(false);
  t.SetIndexName("idxPlaceFeuille");
  std::vector<int> lignes;
  for (t.First(); !t.Eof(); t.Next()) lignes.push_back(t.CurrentRow());
  return lignes;
}

// Places follow the position in the list: rows {4, 0, 2} get 1, 2 and 3. A row left out would keep
// its old place and could share it with another, so the list must hold every sheet.
void Renumeroter(TDATA& d, const std::vector<int>& lignes) {
  int place = 1;
  for (int r : lignes) d.CDSfeuilles.Set(r, "PLACEonglet", Int(place++));
}

}  // namespace

// The double modulo keeps the index in 0..7 for negative entries too: -1 gives 7 and 8 gives 0.
// Entry 0 is 248 + 256 x 196 + 65536 x 209 = 13747448.
int CouleurPalette(int entree) {
  const auto& c = kPalette[((entree % 8) + 8) % 8];
  return c[0] + 256 * c[1] + 65536 * c[2];
}

// Pictures are numbered one below the states; any other state, such as 0 or the -1 of a fresh
// duplicate, has none.
int ImageEtat(int etat) { return etat == 1 ? 0 : etat == 2 ? 1 : -1; }

std::vector<Onglet> ListeOnglets(TDATA& d) {
  std::vector<Onglet> v;
  const Table& t = d.CDSfeuilles;
  for (int r : LignesOrdonnees(d)) {
    Onglet o;
    o.IDFEUILLE = EntierDe(t.Get(r, "IDFEUILLE"));
    o.ONGLET = TexteDe(t.Get(r, "ONGLET"));
    o.COULEURonglet = EntierDe(t.Get(r, "COULEURonglet"));
    o.image = ImageEtat(EntierDe(t.Get(r, "IDepreuve")));
    v.push_back(std::move(o));
  }
  return v;
}

// The set removes duplicates and gives the sorted order that the binary search in
// OuvrirClasseurTables depends on. An empty NUMEROENTENTE fails the length test and adds nothing.
std::vector<std::string> ClubsDuClasseur(TDATA& d) {
  std::set<std::string> clubs;
  const Table& t = d.CDSequipes;
  for (int r = 0; r < t.RowCount(); ++r)
    for (const char* col : {"NUMEROCLUB", "NUMEROENTENTE"}) {
      const std::string n = Rogner(TexteDe(t.Get(r, col)));
      if (n.size() == 8) clubs.insert(n);
    }
  return {clubs.begin(), clubs.end()};
}

// Parses into a temporary TDATA, whose tables must be created before the bytes are read and which
// is destroyed on return.
bool ClasseurLisible(TDATA& d, const std::filesystem::path& chemin) {
  std::string octets;
  if (!LireFichier(chemin, octets)) return false;
  auto essai = std::make_unique<TDATA>(d.Racine, d.Messages);
  CreerTablesClasseur(*essai);
  return LireOctetsClasseur(*essai, octets).ok;
}

IssueOuverture OuvrirClasseurTables(TDATA& d) {
  namespace fs = std::filesystem;
  if (d.CheminClasseur.empty() || !d.CheminClasseur.has_filename()) return IssueOuverture::Rien;
  if (d.SuppressionOngletEnCours) return IssueOuverture::Rien;
  const fs::path p = d.CheminClasseur;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) {
    ChargerClasseur(d);  // says the file is gone
    return IssueOuverture::Rien;
  }
  std::string octets;
  Status s = LireFichier(p, octets);
  if (s) s = LireOctetsClasseur(d, octets);
  // The bytes were read straight into the tables of d, so after a failure the path and the tables
  // are emptied together; otherwise a partial load could pass for an open binder.
  if (!s) {
    d.Messages.Avertir(cp("Ceci n'est pas un  classeur de feuilles de rencontres.\rAbandon\r"));
    d.CheminClasseur.clear();
    ViderTablesClasseur(d);
    return IssueOuverture::PasUnClasseur;
  }
  Renumeroter(d, LignesOrdonnees(d));

  const std::vector<std::string> clubs = ClubsDuClasseur(d);
  Table& inscrits = d.CDSinscrits;
  inscrits.SetFiltered(false);
  // Going backwards, a deletion does not move the rows still to be visited. The club list holds
  // 8-character numbers only, so a line with a blank or shorter club number goes too.
  for (int r = inscrits.RowCount() - 1; r >= 0; --r) {
    const std::string n = Rogner(TexteDe(inscrits.Get(r, "NUMEROCLUB")));
    if (!std::binary_search(clubs.begin(), clubs.end(), n)) inscrits.DeleteRow(r);
  }
  return IssueOuverture::Ouvert;
}

int EtatDeLaFeuille(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  const int g = NombreParties(f.GENREFEUILLE);
  // A strict majority decides here: 14 games give a threshold of 8, so 8 points for either team
  // return 2 while 7 to 7 returns 0. The games themselves are not read in this mode.
  if (f.SCOREACQUIS == 1) {
    const int seuil = g / 2 + 1;
    return (d.EquipesCourantes[0].TOTALPOINTS >= seuil || d.EquipesCourantes[1].TOTALPOINTS >= seuil) ? 2 : 0;
  }
  for (int n = 1; n <= g; ++n) {
    // The values 0, 2 and -1 count as no result, and the first game holding one settles the
    // answer.
    const int e = LireScore(d, ClePartie(f.IDFEUILLE, n)).PARTIEJOUEE;
    if (e == 0 || e == 2 || e == -1) return 0;
  }
  return 1;
}

// The largest id counts, not the number of sheets: a binder holding only ids 1 and 50 is already
// refused.
bool PlacepourUneFeuille(TDATA& d) { return IdFeuilleMax(d) < 50; }

// The index starts at 0 and places at 1. When no sheet has that place, the current sheet stays
// loaded.
int ActiverOnglet(TDATA& d, int index) {
  const int F = IdFeuilleOnglet(d, index + 1);
  if (F > 0) ChargerFeuille(d, F);
  return F;
}

std::string InviteNomOnglet() {
  return cp("Veuillez renommer l'onglet du classeur: \rexemple  : Pomarez 2 / SM 4\r20 caractères maximum.");
}

// The limit is tested on the trimmed text but the answer is returned untrimmed, so trimming is
// left to the caller. A 25-character answer brings the warning, then the question again with its
// first 20 characters.
std::optional<std::string> DemanderNomOnglet(TDATA& d, const std::string& invite, const std::string& defaut) {
  std::string propose = defaut;
  for (;;) {
    std::optional<std::string> r = d.Messages.Demander({}, invite, propose);
    if (!r || *r == defaut) return r;
    const std::string n = Rogner(*r);
    if (n.size() <= kLongueurNomOnglet) return r;
    d.Messages.Avertir(cp("20 caractères maximum."));
    propose = n.substr(0, kLongueurNomOnglet);
  }
}

std::string RenommerOnglet(TDATA& d, const std::string& saisie) {
  const std::string n = Rogner(saisie);
  // a caption kept as it was is not cut (an older or a built one may be longer)
  if (!n.empty() && n != Rogner(d.FeuilleCourante.ONGLET))
    d.FeuilleCourante.ONGLET = n.substr(0, kLongueurNomOnglet);
  // Saved even when the caption was blank or unchanged, so other pending changes of the current
  // sheet are written as well.
  EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
  return d.FeuilleCourante.ONGLET;
}

// Unknown and repeated ids are skipped, then the remaining sheets are appended in their present
// order: with tabs 1, 2, 3 and ids {3, 1, 3}, the result is 3, 1, 2.
void OrdonnerOnglets(TDATA& d, const std::vector<int>& ids) {
  std::vector<int> lignes;
  const Table& t = d.CDSfeuilles;
  for (int id : ids) {
    const int r = t.FindRow("IDFEUILLE", Int(id));
    if (r >= 0 && std::find(lignes.begin(), lignes.end(), r) == lignes.end()) lignes.push_back(r);
  }
  for (int r : LignesOrdonnees(d))
    if (std::find(lignes.begin(), lignes.end(), r) == lignes.end()) lignes.push_back(r);
  Renumeroter(d, lignes);
  // The working copy takes its new place from the table; with the old one, the next save of the
  // sheet would undo the move.
  if (d.FeuilleCourante.IDFEUILLE > 0) {
    const int r = t.FindRow("IDFEUILLE", Int(d.FeuilleCourante.IDFEUILLE));
    if (r >= 0) d.FeuilleCourante.PLACEonglet = EntierDe(t.Get(r, "PLACEonglet"));
  }
}

void ChangerCouleurOnglet(TDATA& d, int F, int couleur) {
  const int r = d.CDSfeuilles.FindRow("IDFEUILLE", Int(F));
  if (r >= 0) d.CDSfeuilles.Set(r, "COULEURonglet", Int(couleur));
  if (d.FeuilleCourante.IDFEUILLE == F) d.FeuilleCourante.COULEURonglet = couleur;
}

// Reads each record under a key of the source and writes it under the matching key of the new id:
// header, then teams from choice 2, players at choice 3, and games for every choice.
int DupliquerFeuille(TDATA& d, int choix, const std::string& legende) {
  const int src = d.FeuilleCourante.IDFEUILLE;
  if (src <= 0 || !PlacepourUneFeuille(d)) return 0;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const int g = NombreParties(code), p = JoueursParEquipe(code);
  const typeEquipe A = LireEquipe(d, CleEquipe(src, 0)), X = LireEquipe(d, CleEquipe(src, 1));

  typeFeuille f = d.FeuilleCourante;
  const int n = IdFeuilleMax(d) + 1;
  f.ONGLET = Rogner(legende).substr(0, kLongueurNomOnglet);
  f.VERROU = 0;
  f.IDFEUILLE = n;
  // Places run 1..n, so the count plus one is the last tab. The id comes from the largest id
  // instead and may differ from the place.
  f.PLACEonglet = NombreFeuilles(d) + 1;
  f.ECRANSECONDAIREG = 1;
  f.ECRANSECONDAIRED = 0;
  f.IDrencontre = 0;
  f.IDequipe1 = 0;
  f.IDequipe2 = 0;
  f.IDorganisme = 0;
  f.IDepreuve = -1;  // the state of a sheet just duplicated
  f.IDdivision = 0;
  f.IDpoule.clear();
  EcrireFeuille(d, f, n);

  if (choix >= 2)
    for (int s = 0; s < 2; ++s) {
      typeEquipe e = s == 0 ? A : X;
      // the scores stay with the source: nothing is won yet on the copy
      e.TOTALPOINTS = 0;
      e.SETS = 0;
      e.DETAILPOINTS = 0;
      EcrireEquipe(d, e, CleEquipe(n, s));
    }
  if (choix == 3)
    for (int j = 0; j < p; ++j)
      for (int s = 0; s < 2; ++s) EcrireJoueur(d, LireJoueur(d, CleJoueur(src, s, j)), CleJoueur(n, s, j));
  for (int k = 1; k <= g; ++k) {
    typePartie pa = LirePartie(d, ClePartie(src, k));
    // The last two digits of a reference are kept and the sheet part replaced: 305 becomes 705
    // when n is 7. Zero must stay 0, or it would turn into 700 and point at a line. Substitutes
    // depend on this step, since AffecterJoueursParties does not set them.
    for (int* ref : {&pa.IDJOUEURA, &pa.IDREMPLACANTA, &pa.IDJOUEURX, &pa.IDREMPLACANTX, &pa.IDJOUEURDBLA,
                     &pa.IDJOUEURDBLX})
      *ref = (choix == 3 && *ref != 0) ? *ref % 100 + n * 100 : 0;
    EcrirePartie(d, pa, ClePartie(n, k));
  }
  // AffecterJoueursParties works on the current sheet, so the copy is loaded for that call and the
  // source loaded again afterwards.
  ChargerFeuille(d, n);
  AffecterJoueursParties(d);
  ChargerFeuille(d, src);
  return n;
}

bool DetruireFeuilleCourante(TDATA& d) {
  if (NombreFeuilles(d) < 2 || d.FeuilleCourante.IDFEUILLE <= 0) return false;
  SupprimerFeuille(d, d.FeuilleCourante.IDFEUILLE);
  Renumeroter(d, LignesOrdonnees(d));
  RenumeroterClasseur(d);
  InitialiserFeuilleCourante(d);
  return true;
}

void DetruireClasseur(TDATA& d) {
  // The path is copied first because clearing it comes before the deletion, which still needs it.
  const std::filesystem::path p = d.CheminClasseur;
  d.CheminClasseur.clear();
  ViderTablesClasseur(d);
  InitialiserFeuilleCourante(d);
  std::error_code ec;
  if (!p.empty()) std::filesystem::remove(p, ec);
}

namespace {

// The chosen file with the extension ".zvq"; nothing when it is another file the user does not
// want replaced.
std::optional<std::filesystem::path> NomAccepte(TDATA& d, std::filesystem::path chemin) {
  if (chemin.empty() || !chemin.has_filename()) return std::nullopt;
  // The extension is set before the overwrite check, so the question concerns the file that will
  // really be written.
  chemin.replace_extension(".zvq");
  std::error_code ec;
  // The binder's own file needs no question. When the comparison fails, for instance on a missing
  // file, the result is false and the path is treated as another file.
  const bool lui = std::filesystem::equivalent(chemin, CheminFichierClasseur(d), ec);
  if (!lui && !talvo::AccepterEcrasement(d.Messages, chemin)) return std::nullopt;
  return chemin;
}

bool EcrireSousNom(TDATA& d, const std::filesystem::path& chemin) {
  if (!EnregistrerClasseurSous(d, chemin, 0)) return false;
  d.CheminClasseur = chemin;
  return true;
}

}  // namespace

bool EnregistrerClasseurSousNom(TDATA& d, std::filesystem::path chemin) {
  const auto accepte = NomAccepte(d, std::move(chemin));
  return accepte && EcrireSousNom(d, *accepte);
}

namespace {

std::optional<std::filesystem::path> DemanderNomClasseur(TDATA& d) {
  return d.Messages.ChoisirFichier(ModeFichier::Enregistrer, "Enregistrer sous", d.Racine / "TALVOclasseur",
                                   "Fichier classeur |*.zvq", d.CheminClasseur.filename().string());
}

enum class ApresEchec { Reessayer, EnregistrerSous, SansEnregistrer, Garder };

// The choice after a failed save of the binder being closed.
ApresEchec DemanderApresEchec(TDATA& d) {
  Message m;
  m.kind = MsgKind::Confirmation;
  m.caption = cp("Classeur non enregistré");
  m.text = cp("Le classeur ") + Utf8VersCp1252(CheminFichierClasseur(d).filename().string()) +
           cp(" n'a pas été enregistré.\rQue voulez-vous faire ?");
  // Captions go with the buttons by position, so Yes stands for saving under another name and
  // Abort for closing without saving.
  m.buttons = {MsgButton::Retry, MsgButton::Yes, MsgButton::Abort};
  m.style.buttonCaptions = {cp("Réessayer"), cp("Enregistrer sous ..."), cp("Fermer sans enregistrer")};
  m.defaultButton = MsgButton::Retry;
  m.style.handCursor = true;
  switch (d.Messages.Show(m)) {
    case MsgButton::Retry:
      return ApresEchec::Reessayer;
    case MsgButton::Yes:
      return ApresEchec::EnregistrerSous;
    case MsgButton::Abort:
      return ApresEchec::SansEnregistrer;
    default:
      return ApresEchec::Garder;
  }
}

}  // namespace

// The fallback to the binder's own file covers a cancelled dialog or a refused replacement only; a
// failed write under an accepted name returns false.
bool EnregistrerClasseurSousDemande(TDATA& d) {
  if (d.CheminClasseur.empty()) return false;
  // another binder not to be replaced: saved under its own file, as when the dialog is cancelled
  if (const auto p = DemanderNomClasseur(d))
    if (const auto accepte = NomAccepte(d, *p)) return EcrireSousNom(d, *accepte);
  return EnregistrerClasseur(d, 0);
}

bool FermerClasseur(TDATA& d) {
  if (!d.CheminClasseur.empty()) {
    // The working copy goes into the tables before the binder is written, or its latest changes
    // would miss the file.
    if (d.FeuilleCourante.IDFEUILLE > 0) EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
    bool fini = EnregistrerClasseur(d, 0);
    // Only a successful save or the choice to close without saving leaves the loop normally.
    // Cancelling the file dialog keeps fini false, so the question returns.
    while (!fini) {
      switch (DemanderApresEchec(d)) {
        case ApresEchec::Reessayer:
          fini = EnregistrerClasseur(d, 0);
          break;
        case ApresEchec::EnregistrerSous:
          if (const auto p = DemanderNomClasseur(d)) fini = EnregistrerClasseurSousNom(d, *p);
          break;
        case ApresEchec::SansEnregistrer:
          fini = true;
          break;
        case ApresEchec::Garder:
          return false;
      }
    }
  }
  d.CheminClasseur.clear();
  if (d.CDSfeuilles.Active()) ViderTablesClasseur(d);
  InitialiserFeuilleCourante(d);
  d.FeuilleCourante = typeFeuille{};
  return true;
}

void OublierAffichagesSecondaires(TDATA& d) {
  for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire}) {
    t->SetFiltered(false);
    t->EmptyDataSet();
  }
  std::error_code ec;
  const std::filesystem::path fichier = d.Racine / "TALVOconfig" / "multiEcrans.kcfg";
  std::filesystem::remove(fichier, ec);
  // until the next start the settings go to this file, not over those of the other binders
  d.CheminMultiEcrans = fichier;
}

bool RefuserSansClasseur(TDATA& d) {
  if (!d.CheminClasseur.empty()) return false;
  d.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
  return true;
}

// The extension is compared in lower case, so ".ZVQ" and ".zvqH" are recognised; the content is
// not read.
GenreFichier GenreFichierClasseur(const std::filesystem::path& chemin) {
  const std::string ext = Minuscules(chemin.extension().string());
  if (ext == ".zvq") return GenreFichier::Classeur;
  if (ext == ".zvqh") return GenreFichier::HyperClasseur;
  return GenreFichier::Autre;
}

}  // namespace talvo
