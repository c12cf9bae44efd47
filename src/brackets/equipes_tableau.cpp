// The team list of a table and the placement of its teams on the bracket.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "bases/bases_clubs.h"
#include "brackets/codes_tableau.h"
#include "brackets/tableau.h"
#include "core/classeur.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo::tableaux {

// Used in two orders: SupprimerEquipe takes the rows by points to hand out places again, and
// CreerPanneauxEquipes takes the other order to number its panels.
std::vector<int> LignesEquipes(TDATA& d, bool parPoints);  // tableau.cpp

namespace {

const char* kIncoherence = "Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon";
const char* kACompleter =
    "Veuillez compléter votre tableau avec des équipes absentes si nécessaire\rUtilisez le bouton du "
    "menu\rAbandon";
const char* kDoublon = "Au moins une équipe est en double\rabandon";

// What the user does about places that are not 1 to N: in the teams' grid, or back at team entry.
std::string CommentCorrigerPlaces(bool grilleEquipes) {
  return grilleEquipes ? cp("Saisissez les places dans la colonne Place de la grille\rou choisissez le "
                            "classement automatique par points.")
                       : cp("Revenez à la saisie des équipes pour les corriger.");
}

int Entier(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

// A team and its place as the organiser reads them: club, entente and team number; a team without a
// club number (an absent one) also by its id.
struct PlaceEquipe {
  std::string nom;
  int place = 0;
};
PlaceEquipe Placee(const std::string& club, const std::string& entente, int numero,
                   const std::string& numeroClub, const std::string& id, int place) {
  // Gives for example "Club - Entente 2". An absent team with number 0 and id -3 reads "absent (ID
  // -3)": the id is what tells several absent teams apart.
  std::string nom = club + (entente.empty() ? "" : " - " + entente);
  if (numero != 0) nom += " " + std::to_string(numero);
  if (numeroClub.empty()) nom += " (ID " + id + ")";
  return {nom, place};
}

std::string Liste(const std::vector<std::string>& l) {
  std::string s;
  for (const std::string& x : l) s += (s.empty() ? "" : ", ") + x;
  return s;
}

// What keeps the places of the teams from being 1 to n once each, one line per fault; empty when
// they are.
std::string FautesDePlaces(int n, const std::vector<PlaceEquipe>& equipes) {
  std::vector<std::string> sansPlace;
  // An ordered map, so the faults are listed by increasing place.
  std::map<int, std::vector<std::string>> parPlace;
  for (const PlaceEquipe& e : equipes) {
    if (e.place == 0) {
      sansPlace.push_back(e.nom);
    } else {
      parPlace[e.place].push_back(e.nom);
    }
  }
  std::string fautes;
  if (!sansPlace.empty()) fautes += "sans place : " + Liste(sansPlace) + "\r";
  for (const auto& [place, noms] : parPlace) {
    // Being out of range comes before being a duplicate: two teams at place 20 of an 8-team table
    // give one line, "hors du tableau", with both names.
    if (place < 1 || place > n) {
      fautes += "place " + std::to_string(place) + " hors du tableau : " + Liste(noms) + "\r";
    } else if (noms.size() > 1) {
      fautes += "place " + std::to_string(place) + " en double : " + Liste(noms) + "\r";
    }
  }
  // the free places, a run of three or more as "a à b"
  std::vector<std::string> libres;
  int nombre = 0;
  // With n = 8 and places 1, 2 and 6 taken, k = 3 finds the run up to 5 and writes "3 à 5", then 7
  // and 8 are written singly because two places do not make a run. The text is "3 à 5, 7, 8" and
  // `nombre` is 5.
  for (int k = 1; k <= n; ++k) {
    if (parPlace.count(k)) continue;
    ++nombre;
    int fin = k;
    while (fin < n && !parPlace.count(fin + 1)) ++fin;
    if (fin - k >= 2) {
      libres.push_back(std::to_string(k) + cp(" à ") + std::to_string(fin));
      // The first place of the run is already counted, so the rest of it is added here; `nombre`
      // counts places, not list entries, and a lone run still gets the plural.
      nombre += fin - k;
      k = fin;
    } else {
      libres.push_back(std::to_string(k));
    }
  }
  if (nombre > 0) fautes += (nombre > 1 ? "places libres : " : "place libre : ") + Liste(libres) + "\r";
  return fautes;
}

}  // namespace

// Checks the grid while teams are being entered, or the stored table before the placement is
// locked. On a fault it shows the list to the user and returns false.
bool Tableau::PlacesCompletes(bool grilleEquipes) {
  std::vector<PlaceEquipe> equipes;
  if (grilleEquipes) {
    // Row 0 of the grid holds the headings, so teams start at row 1.
    for (int r = 1; r <= p.NB_EQUIPES && r < grille.Lignes(); ++r) {
      const auto& l = grille.lignes[static_cast<size_t>(r)];
      equipes.push_back(Placee(l[COL_NOM_CLUB], l[COL_NOM_ENTENTE], Entier(l[COL_NUMERO_EQUIPE]),
                               l[COL_NUMERO_CLUB], l[COL_ID], Entier(l[COL_PLACE])));
    }
  } else {
    talvo::Table& t = d_.CDStableauEquipes;
    // A filter left on would hide rows, and their places would be reported as free.
    t.SetFiltered(false);
    for (int r = 0; r < t.RowCount(); ++r) {
      auto texte = [&](const char* c) { return TexteDe(t.Get(r, c)); };
      equipes.push_back(Placee(texte("NOM_CLUB"), texte("NOM_ENTENTE"), EntierDe(t.Get(r, "NUMERO_EQUIPE")),
                               texte("NUMERO_CLUB"), texte("ID_EQUIPE"), EntierDe(t.Get(r, "PLACE"))));
    }
  }
  // The size of the bracket, not the number of teams entered: with too few teams the missing
  // places show up as free.
  const int n = Genre(p.NRO_TABLEAU).equipes;
  const std::string fautes = FautesDePlaces(n, equipes);
  if (fautes.empty()) return true;
  d_.Messages.Avertir(cp("Les places des équipes dans le tableau doivent aller de 1 à ") + std::to_string(n) +
                      ", une fois chacune.\r\r" + fautes + "\r" + CommentCorrigerPlaces(grilleEquipes) +
                      "\rAbandon");
  return false;
}

// Ids count downwards from a stored counter: 0 gives -1, then -2. The new value is written back at
// once, so the next call cannot return the same id.
int Tableau::NouvelIdEquipe() {
  const int id = LireCompteurTableau(d_) - 1;
  EcrireCompteurTableau(d_, id);
  return id;
}

int Tableau::PlaceLibre() const {
  // the next place, or the first free one when a removed team left a gap and a later one was taken
  std::set<int> prises;
  // Expects NB_EQUIPES to count the new team already; its own row, the last, is left out. With
  // four teams and places 1, 3 and 4 taken, 4 is not free and the search returns 2.
  for (int r = 1; r < p.NB_EQUIPES && r < grille.Lignes(); ++r) prises.insert(Entier(grille(r, COL_PLACE)));
  if (!prises.count(p.NB_EQUIPES)) return p.NB_EQUIPES;
  int place = 1;
  while (prises.count(place)) ++place;
  return place;
}

bool Tableau::TableauComplet() const {
  const int n = Genre(p.NRO_TABLEAU).equipes;
  // A kind without a size counts as complete, which makes AjouterEquipe refuse it. ChoisirOrdre
  // has to test that case separately.
  return n == 0 || p.NB_EQUIPES >= n;
}

// Returns the new team's id, or 0 when the table takes no more teams. The count and the row must
// grow before PlaceLibre is called, since it relies on both.
int Tableau::AjouterEquipe(const EquipeSaisie& e) {
  if (TableauComplet()) return 0;
  p.NB_EQUIPES += 1;
  grille.lignes.resize(static_cast<size_t>(p.NB_EQUIPES) + 1);
  auto& l = grille.lignes[static_cast<size_t>(p.NB_EQUIPES)];
  // Wipes the row in case the grid was already longer than the team count and held old text there.
  l = {};
  const int id = NouvelIdEquipe();
  l[COL_ORDRE] = std::to_string(p.NB_EQUIPES);
  l[COL_ID] = std::to_string(id);
  l[COL_NOM_CLUB] = e.nomClub;
  l[COL_NUMERO_CLUB] = e.numeroClub;
  l[COL_NUMERO_EQUIPE] = e.numeroEquipe;
  l[COL_CAPITAINE] = e.capitaine;
  int points = 0;
  // The grid has ten player columns, so the clamp keeps the loop from writing into the columns
  // beyond them.
  const int joueurs = std::clamp(p.NB_JOUEURS_EQUIPE, 0, 10);
  for (int k = 0; k < joueurs; ++k) {
    // A seat with no entered player is treated as an empty player, which leaves its licence column
    // blank.
    const EquipeSaisie::Joueur j = static_cast<size_t>(k) < e.joueurs.size()
                                       ? e.joueurs[static_cast<size_t>(k)]
                                       : EquipeSaisie::Joueur{};
    l[static_cast<size_t>(COL_JOUEUR1 + k)] = j.licence;
    points += ExtraireEntierSur(p.RG_PTS == 1 ? j.mensuels : j.pointsLicence, 1, 500);
  }
  l[COL_POINTS] = std::to_string(points);
  l[COL_PLACE] = std::to_string(PlaceLibre());
  l[COL_NOM_ENTENTE] = e.nomEntente;
  l[COL_NUMERO_ENTENTE] = e.numeroEntente;
  d_.NumeroClubRecherche = e.numeroClub;
  EnregistrerTableau();
  InscrireJoueurs(e.fiches);
  return id;
}

void Tableau::SupprimerEquipe() {
  if (p.NB_EQUIPES < 1) return;
  // With a single team left there is nothing to choose: the table is emptied without asking for an
  // id.
  if (p.NB_EQUIPES == 1) {
    d_.CDStableauEquipes.EmptyDataSet();
    p.NB_EQUIPES = 0;
    AfficherGrilleEquipes();
    p.SAISIE_EQUIPES_OK = 0;
    EnregistrerTableau();
    return;
  }
  // Cancel and an empty answer stop; any id may be given, -1 included
  int id = 0;
  for (;;) {
    const std::optional<std::string> r = d_.Messages.Demander("", cp("ID de l'équipe à supprimer ?: "));
    if (!r || Rogner(*r).empty()) return;
    id = Entier(*r);
    // Team ids are negative, so 0, a positive number or text without a number asks again.
    if (id < 0) break;
  }
  talvo::Table& t = d_.CDStableauEquipes;
  t.SetFiltered(false);
  const int ligne = t.FindRow("ID_EQUIPE", Value{id});
  // An unknown id ends the call with nothing changed.
  if (ligne < 0) return;
  t.DeleteRow(ligne);
  // In order by points, removing a team moves up those behind it, so each remaining team gets the
  // place of its new rank. The place is written to the stored row and to the grid row with the
  // same id, so the two agree.
  if (RGordre == 1) {
    int rang = 0;
    for (int r : LignesEquipes(d_, true)) {
      const int place = PlaceParRang(p.NRO_TABLEAU, ++rang);
      t.Set(r, "PLACE", Value{place});
      const std::string idLigne = TexteDe(t.Get(r, "ID_EQUIPE"));
      for (size_t g = 1; g < grille.lignes.size(); ++g)
        if (grille.lignes[g][COL_ID] == idLigne) grille.lignes[g][COL_PLACE] = std::to_string(place);
    }
  }
  p.NB_EQUIPES -= 1;
  p.SAISIE_EQUIPES_OK = 0;
  // The deletion was made in the stored table, so the grid is refreshed before the save;
  // AjouterEquipe works the other way, from the grid.
  AfficherGrilleEquipes();
  EnregistrerTableau();
  TrierGrilleEquipes();
}

void Tableau::ImporterInscriptions(const GrilleEquipes* importee) {
  // A null or empty import leaves the current list as it is. Otherwise the import replaces the
  // whole list.
  if (!importee || importee->Lignes() < 1) return;
  grille.lignes = importee->lignes;
  // The imported first row is taken as headings and replaced by the grid's own, which is why the
  // team count is one less than the rows.
  grille.lignes[0] = EntetesGrille();
  p.NB_EQUIPES = grille.Lignes() - 1;
  EnregistrerTableau();
  TrierGrilleEquipes();
}

// Builds one key per team and stops at the first key seen twice. Two teams of one club are allowed
// as long as their team numbers differ.
bool Tableau::DoublonEquipes() {
  std::set<std::string> cles;
  for (int r = 1; r <= p.NB_EQUIPES && r < grille.Lignes(); ++r) {
    const auto& l = grille.lignes[static_cast<size_t>(r)];
    std::string cle;
    if (l[COL_NUMERO_CLUB].empty()) {
      cle = std::string(1, '\x01') + std::to_string(r);  // an absent team is like no other
    } else if (l[COL_NUMERO_CLUB] == "99999999") {
      // Teams under this club number are told apart by their club name instead.
      cle = l[COL_NOM_CLUB] + l[COL_NUMERO_EQUIPE];
    } else {
      cle = l[COL_NUMERO_CLUB] + l[COL_NUMERO_EQUIPE];
    }
    if (!cles.insert(cle).second) return true;
  }
  return false;
}

// Fills the bracket up to its size with absent teams. Wrong counts and duplicates are refused
// first, before the grid is touched.
void Tableau::CompleterEquipes() {
  const int n = Genre(p.NRO_TABLEAU).equipes;
  if (!NombreEquipesCoherent(p.NRO_TABLEAU, p.NB_EQUIPES)) {
    d_.Messages.Avertir(cp(kIncoherence));
    return;
  }
  if (p.NB_EQUIPES >= n) {
    d_.Messages.Avertir(cp("Votre tableau est complet\rAbandon"));
    return;
  }
  if (DoublonEquipes()) {
    d_.Messages.Avertir(cp(kDoublon));
    return;
  }
  // Cuts the grid to the headings plus the counted teams, so the rows appended below follow
  // directly.
  grille.lignes.resize(static_cast<size_t>(p.NB_EQUIPES) + 1);
  for (int k = p.NB_EQUIPES + 1; k <= n; ++k) {
    std::set<int> prises;
    for (size_t r = 1; r < grille.lignes.size(); ++r) prises.insert(Entier(grille.lignes[r][COL_PLACE]));
    // Absent teams take the highest free places: with 8 places and 1 to 6 taken, the first gets 8
    // and the next 7. The set is rebuilt on each turn because the row just added took a place.
    // Fewer than n rows are present at this point, so a free place exists.
    int libre = n;
    while (libre > 1 && prises.count(libre)) --libre;
    std::array<std::string, NB_COLONNES_GRILLE> l{};
    l[COL_ORDRE] = std::to_string(k);
    l[COL_ID] = std::to_string(NouvelIdEquipe());
    l[COL_NOM_CLUB] = "absent";
    l[COL_NUMERO_EQUIPE] = "0";
    l[COL_POINTS] = "0";
    l[COL_PLACE] = std::to_string(libre);
    grille.lignes.push_back(l);
  }
  d_.NumeroClubRecherche.clear();
  p.NB_EQUIPES = n;
  EnregistrerTableau();
}

void Tableau::CalculerPoints() {
  int n = 0;
  for (;;) {
    const std::optional<std::string> r =
        d_.Messages.Demander(cp("Calcul des points \"équipes\""),
                             cp("prendre en compte les n meilleurs classés ? (de 0 à 10)"), "1");
    // Cancelling counts as 0, which leaves without changing any points; a number outside 0 to 10
    // asks again.
    n = Entier(r.value_or("0"));
    if (n >= 0 && n <= 10) break;
  }
  if (n == 0) return;
  bool manquant = false;
  for (size_t r = 1; r < grille.lignes.size(); ++r) {
    auto& l = grille.lignes[r];
    std::vector<int> valeurs;
    for (int k = 0; k < 10; ++k) {
      const std::string& licence = l[static_cast<size_t>(COL_JOUEUR1 + k)];
      // An empty seat adds 0 but does not raise the final warning, which concerns licences whose
      // points were not found.
      if (licence.empty()) {
        valeurs.push_back(0);
        continue;
      }
      typeJoueur j;
      ChercherLicencieLocal(d_, licence, j);
      const std::string& pts = p.RG_PTS == 1 ? j.MENSUELS : j.POINTSCLASSEMENTS;
      if (pts.empty()) manquant = true;
      valeurs.push_back(pts.empty() ? 0 : Entier(pts));
    }
    // Ten values are pushed for each team, so summing the first n, at most 10, stays inside the
    // list. With 900, 750 and 600 and n = 2 the team gets 1650.
    std::sort(valeurs.begin(), valeurs.end(), std::greater<>());
    int somme = 0;
    for (int k = 0; k < n; ++k) somme += valeurs[static_cast<size_t>(k)];
    l[COL_POINTS] = std::to_string(somme);
  }
  EnregistrerTableau();
  AfficherGrilleEquipes();
  if (manquant)
    d_.Messages.Avertir(
        cp("il existe au moins un joueur pour lequel le nombre de points n'a pas pu être trouvé."));
}

bool Tableau::ChoisirOrdre(int ordre) {
  // The second test is needed because TableauComplet answers true for a kind without a size.
  if (!TableauComplet() || Genre(p.NRO_TABLEAU).equipes == 0) {
    RGordre = 0;
    d_.Messages.Avertir(cp(kACompleter));
    return false;
  }
  // Any value other than 1 becomes 0, and SupprimerEquipe later relies on this to know whether to
  // hand out places by rank.
  RGordre = ordre == 1 ? 1 : 0;
  TrierGrilleEquipes();
  return true;
}

// The checks go from the number of teams to duplicates and then places, and the first failure
// gives its message and stops before any flag is set.
bool Tableau::ValiderSaisieEquipes() {
  if (!NombreEquipesCoherent(p.NRO_TABLEAU, p.NB_EQUIPES)) {
    d_.Messages.Avertir(cp(kIncoherence));
    return false;
  }
  if (p.NB_EQUIPES != Genre(p.NRO_TABLEAU).equipes) {
    d_.Messages.Avertir(cp(kACompleter));
    return false;
  }
  if (DoublonEquipes()) {
    d_.Messages.Avertir(cp(kDoublon));
    return false;
  }
  if (!PlacesCompletes(true)) return false;
  p.SAISIE_EQUIPES_OK = 1;
  // The flag and teams are saved before the games are set up, and saved again once the games
  // exist.
  EnregistrerTableau();
  InitialiserParties();
  EnregistrerTableau();
  AfficherGrilleEquipes();
  EnregistrerTableau();
  // CreerPanneauxEquipes returns at once while this flag is set, so it is cleared to force a
  // rebuild with the new places.
  PanneauxEquipesCrees = false;
  CreerPanneauxEquipes();
  return true;
}

// Writes one text per team. DeposerPanneau reads these texts back, so the " - " after the number
// and the "ID =" before the id are a format that both methods must share.
void Tableau::CreerPanneauxEquipes() {
  if (PanneauxEquipesCrees) return;
  panneaux.clear();
  talvo::Table& t = d_.CDStableauEquipes;
  int n = 0;
  for (int r : LignesEquipes(d_, false)) {
    auto texte = [&](const char* c) { return TexteDe(t.Get(r, c)); };
    const std::string debut = "  " + std::to_string(++n) + "  -  ";
    const std::string id = texte("ID_EQUIPE");
    if (texte("NUMERO_CLUB").empty()) {
      panneaux.push_back(debut + "absent  0 pt ID = " + id);
    } else {
      const std::string equipe = std::to_string(EntierDe(t.Get(r, "NUMERO_EQUIPE")));
      const std::string fin = "  (" + std::to_string(EntierDe(t.Get(r, "POINTS"))) + ")   ID = " + id;
      const std::string entente = texte("NOM_ENTENTE");
      panneaux.push_back(debut + texte("NOM_CLUB") +
                         (entente.empty() ? "  " + equipe : " - " + entente + " " + equipe) + fin);
    }
  }
  PanneauxEquipesCrees = true;
}

// Swaps two teams between their positions: the number in front stays with the panel and the rest
// of the text changes sides. Positions count from 1, and nothing moves once the placement is
// locked.
void Tableau::DeposerPanneau(int cible, int source) {
  const int n = static_cast<int>(panneaux.size());
  if (p.PLACEMENT_EQUIPES_OK == 1 || cible < 1 || source < 1 || cible > n || source > n || cible == source)
    return;
  std::string& a = panneaux[static_cast<size_t>(cible) - 1];
  std::string& b = panneaux[static_cast<size_t>(source) - 1];
  if (!Contient(" - ", a) || !Contient(" - ", b)) return;
  const std::string na = TexteAvant(" - ", a) + " - " + TexteApres(" - ", b);
  const std::string nb = TexteAvant(" - ", b) + " - " + TexteApres(" - ", a);
  a = na;
  b = nb;
  talvo::Table& t = d_.CDStableauEquipes;
  t.SetFiltered(false);
  // The position of a panel is the place of its team, so every panel is written back: the team
  // whose id stands in the third panel gets place 3.
  for (int k = 1; k <= p.NB_EQUIPES && k <= n; ++k) {
    const int id = Entier(TexteApres("ID =", panneaux[static_cast<size_t>(k) - 1]));
    const int r = t.FindRow("ID_EQUIPE", Value{id});
    if (r >= 0) t.Set(r, "PLACE", Value{k});
  }
  // The games follow from the places, so they are set up again after the swap.
  InitialiserParties();
  AfficherGrilleEquipes();
  EnregistrerTableau();
}

// Locks the placement. The place check and both questions come before the first change, so a
// refusal at any of them leaves the table as it was.
bool Tableau::ConfirmerPlacement() {
  if (p.SAISIE_EQUIPES_OK != 1 || p.PLACEMENT_EQUIPES_OK == 1) return false;
  // the games of round 1 are drawn between places: a table locked without them has no team
  if (!PlacesCompletes(false)) return false;
  if (!d_.Messages.Confirmer(
          cp("Confirmez-vous le placement des équipes\rPlus aucune modification ne sera possible.")))
    return false;
  std::error_code ec;
  // The error code keeps the test from throwing; if the file cannot be examined, it counts as
  // absent and the question is skipped.
  if (fs::exists(FichierClasseur(), ec) &&
      !d_.Messages.Confirmer(cp("Un classeur du même nom existe déjà :\r") +
                             FichierClasseur().filename().string() +
                             cp("\rIl sera remplacé par le classeur du tableau.\rVoulez-vous continuer?")))
    return false;
  p.PLACEMENT_EQUIPES_OK = 1;
  panneaux.clear();
  PanneauxEquipesCrees = false;
  InitialiserParties();
  AfficherGrilleEquipes();
  EnregistrerTableau();
  JouerLesPremiersTours();
  return true;
}

// The workbook is attached before the results are updated, and the flag is raised after both, so a
// saved flag means these steps were gone through.
void Tableau::JouerLesPremiersTours() {
  AttacherClasseur();
  MettreAJourResultatsTableau();
  p.PARTIES_INITIALISEES_OK = 1;
  EnregistrerTableau();
  // With no workbook path there is no file to write.
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
}

void Tableau::ViderParties() { d_.CDStableauParties.EmptyDataSet(); }

void Tableau::SupprimerAbsents() {
  talvo::Table& t = d_.CDStableauEquipes;
  t.SetFiltered(false);
  // Walks the grid and finds each stored row by its id, so deleting rows does not disturb the
  // loop. It must run before the grid is refreshed; the grid itself keeps the absent teams until
  // then.
  for (size_t g = 1; g < grille.lignes.size(); ++g) {
    if (grille.lignes[g][COL_NOM_CLUB] != "absent") continue;
    const int r = t.FindRow("ID_EQUIPE", Value{Entier(grille.lignes[g][COL_ID])});
    if (r < 0) continue;
    t.DeleteRow(r);
    p.NB_EQUIPES = std::max(0, p.NB_EQUIPES - 1);
  }
}

// Goes back to team entry: games and absent teams are removed, the real teams stay. Declining the
// question changes nothing.
bool Tableau::RevenirSaisie() {
  if (!d_.Messages.Confirmer(cp("Confirmez-vous vouloir revenir à la saisie des équipes?"))) return false;
  panneaux.clear();
  PanneauxEquipesCrees = false;
  p.SAISIE_EQUIPES_OK = p.PLACEMENT_EQUIPES_OK = 0;
  ViderParties();
  SupprimerAbsents();
  AfficherGrilleEquipes();
  EnregistrerTableau();
  TrierGrilleEquipes();
  return true;
}

bool Tableau::RevenirParametrage() {
  if (!d_.Messages.Confirmer(cp("Confirmez-vous vouloir revenir au paramétrage?"))) return false;
  panneaux.clear();
  PanneauxEquipesCrees = false;
  // One step further back than RevenirSaisie: the settings flag is cleared as well, so all three
  // steps are open again.
  p.SAISIE_EQUIPES_OK = p.PLACEMENT_EQUIPES_OK = p.PARAMETRAGE_OK = 0;
  ParametrageDejaValide = true;
  ViderParties();
  SupprimerAbsents();
  AfficherGrilleEquipes();
  EnregistrerTableau();
  return true;
}

}  // namespace talvo::tableaux
