// Life cycle of a table: the state, the grid of teams, saving and loading the .ktab file.
#include "brackets/tableau.h"

#include <algorithm>

#include "brackets/codes_tableau.h"
#include "brackets/parties_tableau.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo::tableaux {

namespace {

int Entier(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

// A table name: letters, digits and "_", at least one letter; it names files in the data folders.
bool NomValide(const std::string& nom) {
  // Returns false for an empty name or one of digits and "_" only: "2024_1" fails, "T2024_1"
  // passes. Dots, slashes and spaces fail too, so the result can be joined to a folder path. The
  // bytes are read unsigned, and an accented letter falls outside the ranges and is refused.
  bool lettre = false;
  for (unsigned char c : nom) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      lettre = true;
    } else if (!((c >= '0' && c <= '9') || c == '_')) {
      return false;
    }
  }
  return lettre;
}

// The tables of a table file keep the columns the program gives them (a table image brings its
// own columns).
bool MemesColonnes(const talvo::Table& t, const talvo::Table& modele) {
  // The counts are compared first so that the loop can index both field lists. Fields are matched
  // by position, so the same columns in another order fail; letter case in names is ignored, the
  // kind must be equal.
  if (t.FieldCount() != modele.FieldCount()) return false;
  for (int f = 0; f < t.FieldCount(); ++f) {
    const FieldDef &a = t.Fields()[static_cast<size_t>(f)], &b = modele.Fields()[static_cast<size_t>(f)];
    if (Majuscules(a.name) != Majuscules(b.name) || a.kind != b.kind) return false;
  }
  return true;
}

}  // namespace

// All or nothing over the three tables: either all were loaded with the expected columns, or all
// three are set back to the skeletons taken before the load. A caller never sees one table from
// the file beside another that was refused.
bool ChargerTablesDuTableau(TDATA& d, const fs::path& fichier) {
  talvo::Table* tables[] = {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties};
  std::vector<talvo::Table> modeles;
  // Taken before the load, because a table image brings its own columns and afterwards there would
  // be nothing left to compare them with.
  for (talvo::Table* t : tables) modeles.push_back(SqueletteDe(*t));
  bool ok = ChargerFichierTableau(d, fichier);
  // Stops at the first mismatch through ok. modeles was filled in the order of tables, so index k
  // means the same table in both.
  for (size_t k = 0; k < 3 && ok; ++k) ok = MemesColonnes(*tables[k], modeles[k]);
  if (!ok)
    for (size_t k = 0; k < 3; ++k) *tables[k] = std::move(modeles[k]);
  return ok;
}

// Built once, at the first call, then shared by reference. The literals fill the first eight
// columns by position, so their order has to follow the COL_ constants; the players go from
// COL_JOUEUR1 ("joueur 1") to COL_JOUEUR1 + 9 ("joueur 10").
const std::array<std::string, NB_COLONNES_GRILLE>& EntetesGrille() {
  static const std::array<std::string, NB_COLONNES_GRILLE> e = [] {
    std::array<std::string, NB_COLONNES_GRILLE> t{"Ordre",         "ID",     "Nom club", cp("N° club"),
                                                  cp("N° équipe"), "Points", "Place",    "Capitaine"};
    for (int k = 1; k <= 10; ++k) t[static_cast<size_t>(COL_JOUEUR1 + k - 1)] = "joueur " + std::to_string(k);
    t[COL_NOM_ENTENTE] = "Nom entente";
    t[COL_NUMERO_ENTENTE] = cp("N° entente");
    return t;
  }();
  return e;
}

// Row 0 holds the headings and is refused in both tests. The ranges rely on the column order: this
// one starts at the team number and so takes in points and place, the next starts at the captain
// and leaves them out.
bool CelluleSaisissable(int l, int c) { return l >= 1 && c >= COL_NUMERO_EQUIPE && c <= COL_JOUEUR1 + 9; }
bool CelluleCorrigeable(int l, int c) { return l >= 1 && c >= COL_CAPITAINE && c <= COL_JOUEUR1 + 9; }

std::array<int, 5> CouleursToursDefaut() {
  // Red sits in the low byte, as in a Windows COLORREF: (248, 196, 209) gives 248 + 50176 +
  // 13697024 = 13747448.
  auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  return {rgb(248, 196, 209), rgb(252, 138, 111), rgb(253, 217, 74), rgb(209, 223, 123), rgb(184, 191, 175)};
}

Tableau::Tableau(TDATA& d, PorteClasseur& porte) : d_(d), porte_(porte) {
  // Whoever resets p has to see to the colours as well: ReinitialiserTableau sets these defaults
  // again, FermerTableau puts the current ones back, ChargerTableau reads them from the file.
  p.COULEURT = CouleursToursDefaut();
  InitialiserGrilleEquipes();
}

fs::path Tableau::FichierTableau() const {
  // The .ktab and the .zvq of a table are paired by this trimmed short name alone, so changing
  // NOM_FICHIER_COURT moves both paths at once.
  return d_.Racine / "TALVOtableaux" / (Rogner(p.NOM_FICHIER_COURT) + ".ktab");
}
fs::path Tableau::FichierClasseur() const {
  return d_.Racine / "TALVOclasseur" / (Rogner(p.NOM_FICHIER_COURT) + ".zvq");
}

void Tableau::ReinitialiserTableau(int conserver) {
  // Copied before p is reset, since the fields to keep are read back from it below. The tables are
  // emptied in memory only; the file on disk is not touched here.
  const ParametresTableau avant = p;
  p = ParametresTableau{};
  p.DATE_CREATION = d_.Horloge.Maintenant();
  p.COULEURT = CouleursToursDefaut();
  PanneauxEquipesCrees = false;
  panneaux.clear();
  CheminClasseurTableau.clear();
  for (talvo::Table* t : {&d_.CDStableauParam, &d_.CDStableauEquipes, &d_.CDStableauParties})
    t->EmptyDataSet();
  // conserver picks two groups of fields: 0 keeps neither, 1 keeps the JA fields, 2 keeps the
  // match fields, any other value keeps both.
  if (conserver != 0 && conserver != 2) {
    for (auto champ :
         {&ParametresTableau::NOMCLUBJA, &ParametresTableau::NUMEROCLUBJA, &ParametresTableau::NOMJA,
          &ParametresTableau::PRENOMJA, &ParametresTableau::NUMEROLICENCEJA, &ParametresTableau::EMAILJA})
      p.*champ = avant.*champ;
  }
  // The cast turns a negative value into a large one, so -1 passes here as well as above and keeps
  // both groups, as 3 does.
  if (static_cast<unsigned>(conserver) >= 2) {
    for (auto champ : {&ParametresTableau::LIEURENCONTRE, &ParametresTableau::LIGUERENCONTRE,
                       &ParametresTableau::DATERENCONTRE, &ParametresTableau::HEURERENCONTRE,
                       &ParametresTableau::DIVISIONRENCONTRE, &ParametresTableau::POULERENCONTRE,
                       &ParametresTableau::NIVEAURENCONTRE, &ParametresTableau::GENRERENCONTRE,
                       &ParametresTableau::NUMEROJOURNEE, &ParametresTableau::PHASE,
                       &ParametresTableau::ORGANISME, &ParametresTableau::TITRE})
      p.*champ = avant.*champ;
    for (auto champ : {&ParametresTableau::COMPTAGE, &ParametresTableau::MANCHESGAGNANTES,
                       &ParametresTableau::POINTSRENCONTRE, &ParametresTableau::IDorganisme,
                       &ParametresTableau::SCOREACQUIS})
      p.*champ = avant.*champ;
  }
  InitialiserGrilleEquipes();
}

void Tableau::InitialiserGrilleEquipes() {
  // The grid is never smaller than the headings and one empty row, so row 1 exists even with no
  // team.
  grille.lignes.assign(2, {});
  grille.lignes[0] = EntetesGrille();
}

namespace {

// COL_ORDRE is left empty: the order number depends on the sort, and LignesEquipesVersGrille
// writes it.
std::array<std::string, NB_COLONNES_GRILLE> LigneDeLEquipe(const talvo::Table& t, int r) {
  std::array<std::string, NB_COLONNES_GRILLE> l;
  auto texte = [&](const char* c) { return TexteDe(t.Get(r, c)); };
  l[COL_ID] = texte("ID_EQUIPE");
  l[COL_NOM_CLUB] = texte("NOM_CLUB");
  l[COL_NUMERO_CLUB] = texte("NUMERO_CLUB");
  l[COL_NUMERO_EQUIPE] = std::to_string(EntierDe(t.Get(r, "NUMERO_EQUIPE")));
  l[COL_POINTS] = std::to_string(EntierDe(t.Get(r, "POINTS")));
  l[COL_PLACE] = std::to_string(EntierDe(t.Get(r, "PLACE")));
  l[COL_CAPITAINE] = texte("CAPITAINE");
  for (int k = 0; k < 10; ++k)
    l[static_cast<size_t>(COL_JOUEUR1 + k)] = texte(("JOUEUR" + std::to_string(k + 1)).c_str());
  l[COL_NOM_ENTENTE] = texte("NOM_ENTENTE");
  l[COL_NUMERO_ENTENTE] = texte("NUMERO_ENTENTE");
  return l;
}

}  // namespace

// Rows of CDStableauEquipes, in points order (descending, ties in table order) or in place order.
std::vector<int> LignesEquipes(TDATA& d, bool parPoints) {
  // Sorts row numbers and leaves the table itself as it is. With POINTS 500, 800, 500 in rows 0,
  // 1, 2 the result by points is 1, 0, 2.
  talvo::Table& t = d.CDStableauEquipes;
  std::vector<int> l(static_cast<size_t>(t.RowCount()));
  for (size_t i = 0; i < l.size(); ++i) l[i] = static_cast<int>(i);
  const char* champ = parPoints ? "POINTS" : "PLACE";
  // The stable sort keeps equal teams in table order in both modes; ChargerTableau builds on this
  // to rank ties by place. In place order, teams still at place 0 come first.
  std::stable_sort(l.begin(), l.end(), [&](int a, int b) {
    const int x = EntierDe(t.Get(a, champ)), y = EntierDe(t.Get(b, champ));
    return parPoints ? x > y : x < y;
  });
  return l;
}

void Tableau::LignesEquipesVersGrille(const std::vector<int>& lignes, bool parPoints) {
  // Row 0 is the headings, so grid row n takes lignes[n - 1]. The shorter of the two lists ends
  // the loop: surplus teams are not shown, surplus grid rows stay as they were.
  for (size_t n = 1; n <= lignes.size() && n < grille.lignes.size(); ++n) {
    auto l = LigneDeLEquipe(d_.CDStableauEquipes, lignes[n - 1]);
    l[COL_ORDRE] = std::to_string(n);
    // In points mode the stored place is replaced by the one PlaceParRang gives for rank n. It
    // changes the grid only; EnregistrerTableau carries it into the table.
    if (parPoints) l[COL_PLACE] = std::to_string(PlaceParRang(p.NRO_TABLEAU, static_cast<int>(n)));
    grille.lignes[n] = l;
  }
}

void Tableau::AfficherGrilleEquipes() {
  InitialiserGrilleEquipes();
  // One row per team plus the headings. With 0 or 1 team the two rows of InitialiserGrilleEquipes
  // already suffice.
  if (p.NB_EQUIPES > 1) grille.lignes.resize(static_cast<size_t>(p.NB_EQUIPES) + 1);
  // Sorted by points but passed on with false, so the places shown are the stored ones and
  // displaying the grid seeds nothing.
  LignesEquipesVersGrille(LignesEquipes(d_, true), false);
}

void Tableau::TrierGrilleEquipes() {
  // Column 0 keeps its order numbers. The other cells are refilled from CDStableauEquipes, not
  // from the grid, so an edit has to be saved into the table before sorting or it is lost.
  for (size_t r = 1; r < grille.lignes.size(); ++r)
    for (size_t c = 1; c < NB_COLONNES_GRILLE; ++c) grille.lignes[r][c].clear();
  // a confirmed placement has made the games: its places are never seeded again
  const bool parPoints = RGordre == 1 && p.PLACEMENT_EQUIPES_OK != 1;
  // The save that follows rewrites the table from the grid, so the rows of CDStableauEquipes take
  // the new order too.
  LignesEquipesVersGrille(LignesEquipes(d_, parPoints), parPoints);
  EnregistrerTableau();
}

// Copies p into the parameter row and the grid into the team rows, then writes the file. The games
// table is not changed here. With an invalid name it returns before touching any table, which lets
// FermerTableau call it when no table is open.
bool Tableau::EnregistrerTableau() {
  const std::string nom = Rogner(p.NOM_FICHIER_COURT);
  if (!NomValide(nom)) return false;  // it names files: nothing is written outside the data folders
  talvo::Table& tp = d_.CDStableauParam;
  // The filter is dropped before the rows are counted and addressed by number.
  tp.SetFiltered(false);
  // the table's one row is written over, every column: its number stays the file's
  if (tp.RowCount() != 1) {
    tp.EmptyDataSet();
    tp.AppendRow();
  }
  const int r = 0;
  auto texte = [&](const char* c, const std::string& v) { tp.Set(r, c, Value{v}); };
  auto entier = [&](const char* c, int v) { tp.Set(r, c, Value{v}); };
  texte("NOM_FICHIER_COURT", nom);
  entier("RG_TYPE_TABLEAU", p.RG_TYPE_TABLEAU);
  entier("RG_CLASSEMENT_INTEGRAL", p.RG_CLASSEMENT_INTEGRAL);
  entier("RG_PTS", p.RG_PTS);
  entier("NRO_TABLEAU", p.NRO_TABLEAU);
  entier("CODE_FEUILLE", p.CODE_FEUILLE);
  entier("NB_JOUEURS_EQUIPE", p.NB_JOUEURS_EQUIPE);
  entier("PARAMETRAGE_OK", p.PARAMETRAGE_OK);
  entier("SAISIE_EQUIPES_OK", p.SAISIE_EQUIPES_OK);
  entier("PLACEMENT_EQUIPES_OK", p.PLACEMENT_EQUIPES_OK);
  entier("PARTIES_INITIALISEES_OK", p.PARTIES_INITIALISEES_OK);
  entier("NB_EQUIPES", p.NB_EQUIPES);
  tp.Set(r, "DATE_CREATION", Value{p.DATE_CREATION});
  texte("TITRE", Rogner(p.TITRE));
  // ChargerTableau reads each of these columns back by name in its own list. A column added on one
  // side only is lost at the next load.
  const std::pair<const char*, const std::string*> textes[] = {
      {"NOMCLUBJA", &p.NOMCLUBJA},
      {"NUMEROCLUBJA", &p.NUMEROCLUBJA},
      {"NOMJA", &p.NOMJA},
      {"PRENOMJA", &p.PRENOMJA},
      {"NUMEROLICENCEJA", &p.NUMEROLICENCEJA},
      {"EMAILJA", &p.EMAILJA},
      {"LIEURENCONTRE", &p.LIEURENCONTRE},
      {"LIGUERENCONTRE", &p.LIGUERENCONTRE},
      {"DATERENCONTRE", &p.DATERENCONTRE},
      {"HEURERENCONTRE", &p.HEURERENCONTRE},
      {"DIVISIONRENCONTRE", &p.DIVISIONRENCONTRE},
      {"POULERENCONTRE", &p.POULERENCONTRE},
      {"NIVEAURENCONTRE", &p.NIVEAURENCONTRE},
      {"GENRERENCONTRE", &p.GENRERENCONTRE},
      {"NUMEROJOURNEE", &p.NUMEROJOURNEE},
      {"PHASE", &p.PHASE},
      {"ORGANISME", &p.ORGANISME},
  };
  for (const auto& [c, v] : textes) texte(c, *v);
  entier("COMPTAGE", p.COMPTAGE);
  entier("MANCHESGAGNANTES", p.MANCHESGAGNANTES);
  entier("POINTSRENCONTRE", p.POINTSRENCONTRE);
  entier("IDorganisme", p.IDorganisme);
  entier("SCOREACQUIS", p.SCOREACQUIS);
  for (int k = 0; k < 5; ++k)
    entier(("COULEURT" + std::to_string(k + 1)).c_str(), p.COULEURT[static_cast<size_t>(k)]);

  talvo::Table& te = d_.CDStableauEquipes;
  te.SetFiltered(false);
  // The team rows are rebuilt entirely from the grid, so the grid has to hold the teams before a
  // save; an empty grid row would be saved as an empty team.
  te.EmptyDataSet();
  // Names beyond the players per team are written empty: with 3 players, JOUEUR4 to JOUEUR10 are
  // cleared whatever the grid holds.
  const int joueurs = std::clamp(p.NB_JOUEURS_EQUIPE, 0, 10);
  for (int n = 1; n <= p.NB_EQUIPES && n < grille.Lignes(); ++n) {
    const auto& l = grille.lignes[static_cast<size_t>(n)];
    const int e = te.AppendRow();
    te.Set(e, "ID_EQUIPE", Value{Entier(l[COL_ID])});
    te.Set(e, "NOM_CLUB", Value{l[COL_NOM_CLUB]});
    // The flag is derived from the club name, which must be exactly "absent" in lower case.
    te.Set(e, "ABSENT", Value{l[COL_NOM_CLUB] == "absent" ? 1 : 0});
    te.Set(e, "NUMERO_CLUB", Value{l[COL_NUMERO_CLUB]});
    te.Set(e, "NUMERO_EQUIPE", Value{Entier(l[COL_NUMERO_EQUIPE])});
    te.Set(e, "CAPITAINE", Value{l[COL_CAPITAINE]});
    for (int k = 0; k < 10; ++k)
      te.Set(e, "JOUEUR" + std::to_string(k + 1),
             Value{k < joueurs ? l[static_cast<size_t>(COL_JOUEUR1 + k)] : std::string()});
    te.Set(e, "POINTS", Value{Entier(l[COL_POINTS])});
    te.Set(e, "PLACE", Value{Entier(l[COL_PLACE])});
    te.Set(e, "NOM_ENTENTE", Value{l[COL_NOM_ENTENTE]});
    te.Set(e, "NUMERO_ENTENTE", Value{l[COL_NUMERO_ENTENTE]});
  }
  // With ec a folder that cannot be made does not throw; the result returned is that of writing
  // the file.
  std::error_code ec;
  fs::create_directories(FichierTableau().parent_path(), ec);
  return EnregistrerFichierTableau(d_, FichierTableau());
}

bool Tableau::ChargerTableau(const fs::path& fichier, bool sansClasseur) {
  // The open table is saved and closed first, because the load reuses the same three data tables
  // and would overwrite it.
  if (p.NRO_TABLEAU > 0) {
    FermerTableau();
    ReinitialiserTableau(0);
  }
  // Tells the two failures apart: it stays false when the file is refused and becomes true only
  // when the table was read but its binder is gone.
  ClasseurPerdu = false;
  const std::string refus = cp("Impossible de charger le fichier correspondant.\rAbandon");
  if (!ChargerTablesDuTableau(d_, fichier)) {
    d_.Messages.Avertir(refus);
    return false;
  }
  talvo::Table& tp = d_.CDStableauParam;
  const std::string nom =
      tp.RowCount() == 1 ? Rogner(TexteDe(tp.Get(0, "NOM_FICHIER_COURT"))) : std::string();
  if (!NomValide(nom)) {
    // a file of no table, or whose name would lead out of the data folders
    for (talvo::Table* t : {&d_.CDStableauParam, &d_.CDStableauEquipes, &d_.CDStableauParties})
      t->EmptyDataSet();
    d_.Messages.Avertir(refus);
    return false;
  }
  auto entier = [&](const char* c) { return EntierDe(tp.Get(0, c)); };
  auto texte = [&](const char* c) { return TexteDe(tp.Get(0, c)); };
  p = ParametresTableau{};
  RGordre = 0;  // the order chosen for another table is not this one's
  p.NOM_FICHIER_COURT = nom;
  p.RG_TYPE_TABLEAU = entier("RG_TYPE_TABLEAU");
  p.RG_CLASSEMENT_INTEGRAL = entier("RG_CLASSEMENT_INTEGRAL");
  p.RG_PTS = entier("RG_PTS");
  // An unknown genre becomes 0, which the test at the top of this function treats as no table
  // open.
  p.NRO_TABLEAU = GenreValide(entier("NRO_TABLEAU")) ? entier("NRO_TABLEAU") : 0;
  const Value date = tp.Get(0, "DATE_CREATION");
  // A date cell holding anything but a double is read as 0.
  p.DATE_CREATION = std::holds_alternative<double>(date) ? std::get<double>(date) : 0;
  p.CODE_FEUILLE = entier("CODE_FEUILLE");
  p.NB_JOUEURS_EQUIPE = std::clamp(entier("NB_JOUEURS_EQUIPE"), 0, 10);
  p.PARAMETRAGE_OK = entier("PARAMETRAGE_OK");
  p.SAISIE_EQUIPES_OK = entier("SAISIE_EQUIPES_OK");
  p.PLACEMENT_EQUIPES_OK = entier("PLACEMENT_EQUIPES_OK");
  p.PARTIES_INITIALISEES_OK = entier("PARTIES_INITIALISEES_OK");
  // more teams than rows or than a table holds would only make empty grid rows
  p.NB_EQUIPES = std::clamp(entier("NB_EQUIPES"), 0, std::min(32, d_.CDStableauEquipes.RowCount()));
  p.TITRE = texte("TITRE");
  p.NOMCLUBJA = texte("NOMCLUBJA");
  p.NUMEROCLUBJA = texte("NUMEROCLUBJA");
  p.NOMJA = texte("NOMJA");
  p.PRENOMJA = texte("PRENOMJA");
  p.NUMEROLICENCEJA = texte("NUMEROLICENCEJA");
  p.EMAILJA = texte("EMAILJA");
  p.LIEURENCONTRE = texte("LIEURENCONTRE");
  p.LIGUERENCONTRE = texte("LIGUERENCONTRE");
  p.DATERENCONTRE = texte("DATERENCONTRE");
  p.HEURERENCONTRE = texte("HEURERENCONTRE");
  p.DIVISIONRENCONTRE = texte("DIVISIONRENCONTRE");
  p.POULERENCONTRE = texte("POULERENCONTRE");
  p.NIVEAURENCONTRE = texte("NIVEAURENCONTRE");
  p.GENRERENCONTRE = texte("GENRERENCONTRE");
  p.NUMEROJOURNEE = texte("NUMEROJOURNEE");
  p.PHASE = texte("PHASE");
  p.ORGANISME = texte("ORGANISME");
  p.COMPTAGE = entier("COMPTAGE");
  p.MANCHESGAGNANTES = entier("MANCHESGAGNANTES");
  p.POINTSRENCONTRE = entier("POINTSRENCONTRE");
  p.IDorganisme = entier("IDorganisme");
  p.SCOREACQUIS = entier("SCOREACQUIS");
  for (int k = 0; k < 5; ++k)
    p.COULEURT[static_cast<size_t>(k)] = entier(("COULEURT" + std::to_string(k + 1)).c_str());
  AfficherGrilleEquipes();
  CheminClasseurTableau = FichierClasseur();
  // RGordre is 0 here, so TrierGrilleEquipes saves the rows in place order. The stable points sort
  // of AfficherGrilleEquipes then leaves ties in that order, and the last save keeps it: of two
  // teams with 500 points at places 4 and 3, the one at place 3 comes first.
  if (p.SAISIE_EQUIPES_OK == 1) {
    TrierGrilleEquipes();
    AfficherGrilleEquipes();
    EnregistrerTableau();
  }
  // The panels serve only the stage between the confirmed team entry and the confirmed placement.
  if (p.SAISIE_EQUIPES_OK == 1 && p.PLACEMENT_EQUIPES_OK == 0) CreerPanneauxEquipes();
  if (p.PLACEMENT_EQUIPES_OK == 1) {
    std::error_code ec;
    // Checked even with sansClasseur: a placed table without its binder is closed again and not
    // returned half loaded.
    if (!fs::exists(CheminClasseurTableau, ec)) {
      d_.Messages.Avertir(cp("Le classeur correspondant est introuvable.\rAbandon"));
      FermerTableau();
      ClasseurPerdu = true;
      return false;
    }
    // inside an open hyper-binder the table's binder is one of its members: its tab is selected
    if (!sansClasseur && !porte_.SelectionnerMembre(d_, CheminClasseurTableau)) {
      // Set before the reopening, which is handed only d_ and no path of its own.
      d_.CheminClasseur = CheminClasseurTableau;
      porte_.RouvrirClasseur(d_);
      const int F = IdFeuilleOnglet(d_, 1);
      // With no sheet behind the first tab, nothing is activated.
      if (F > 0) porte_.ActiverFeuille(d_, F);
    }
  }
  return true;
}

void Tableau::FermerTableau() {
  panneaux.clear();
  PanneauxEquipesCrees = false;
  // Has to come before the tables, p and the grid are cleared below, since the save reads p and
  // the grid.
  EnregistrerTableau();
  CheminClasseurTableau.clear();
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
  for (talvo::Table* t : {&d_.CDStableauParam, &d_.CDStableauEquipes, &d_.CDStableauParties})
    t->EmptyDataSet();
  // The colours are the one part of p that outlives the table; the next one starts with them
  // unless it is reset or loaded from a file.
  const std::array<int, 5> couleurs = p.COULEURT;
  p = ParametresTableau{};
  p.COULEURT = couleurs;
  InitialiserGrilleEquipes();
  RechercheLicencies = 1;
  ModeCouplage = 0;
}

int Tableau::PageDuTableau() const {
  // The flags are read in order: until the settings are confirmed the page is 0, even if the entry
  // flag is set. Then it is 1 during the team entry and 2 once that is confirmed.
  if (p.PARAMETRAGE_OK != 1) return 0;
  return p.SAISIE_EQUIPES_OK == 1 ? 2 : 1;
}

std::vector<std::string> ListeTableaux(const TDATA& d) {
  std::vector<std::string> noms;
  std::error_code ec;
  // With ec a missing folder gives an empty list instead of an exception. The extension is
  // compared exactly, so "X.KTAB" is not listed.
  for (const auto& e : fs::directory_iterator(d.Racine / "TALVOtableaux", ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".ktab") noms.push_back(e.path().stem().string());
  // Directory order is unspecified, hence the sort; it goes by byte value, capitals before small
  // letters.
  std::sort(noms.begin(), noms.end());
  return noms;
}

void Tableau::AttacherClasseur() {
  // The binder is emptied before d_ gets the new path. From then on FermerTableau, which saves the
  // binder whenever that path is not empty, saves it for this table.
  porte_.ViderClasseur(d_);
  CheminClasseurTableau = FichierClasseur();
  std::error_code ec;
  fs::create_directories(CheminClasseurTableau.parent_path(), ec);
  d_.CheminClasseur = CheminClasseurTableau;
}

// The full qualification is needed: inside the class the bare name finds this member, which hides
// the free function.
void Tableau::InitialiserParties() { ::talvo::tableaux::InitialiserParties(d_, p.NRO_TABLEAU); }

}  // namespace talvo::tableaux
