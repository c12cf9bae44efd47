// Registrations of a tournament table from a worksheet.
#include "brackets/inscriptions_excel.h"

#include <set>

#include "bases/bases_clubs.h"
#include "bases/lecture_excel.h"
#include "brackets/codes_tableau.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"

namespace talvo::tableaux {

namespace {

constexpr int kColonnesLues = 18;  // A to R

// The grid column of each worksheet column A to R, and whether its text is trimmed.
struct ColonneInscription {
  // Index in the team grid, one of the COL_ constants.
  int grille;
  bool rognee;
};
// The array index is the worksheet column minus 1: A is the club name, G to P are the ten players,
// R is the last entry. Changing the order here changes which worksheet column feeds which grid
// column.
constexpr ColonneInscription kColonnes[kColonnesLues] = {
    {COL_NOM_CLUB, false},    {COL_NUMERO_CLUB, false}, {COL_NUMERO_EQUIPE, false},
    {COL_POINTS, true},       {COL_PLACE, true},        {COL_CAPITAINE, false},
    {COL_JOUEUR1, false},     {COL_JOUEUR1 + 1, false}, {COL_JOUEUR1 + 2, false},
    {COL_JOUEUR1 + 3, false}, {COL_JOUEUR1 + 4, false}, {COL_JOUEUR1 + 5, false},
    {COL_JOUEUR1 + 6, false}, {COL_JOUEUR1 + 7, false}, {COL_JOUEUR1 + 8, false},
    {COL_JOUEUR1 + 9, false}, {COL_NOM_ENTENTE, false}, {COL_NUMERO_ENTENTE, true},
};

// The first eight headings are placed by position and must follow the order of the grid columns;
// the others are placed through their COL_ constants.
std::array<std::string, NB_COLONNES_GRILLE> EntetesInscriptions() {
  std::array<std::string, NB_COLONNES_GRILLE> t{"",       "ID",    "Nom club", cp("N° club"), cp("n° équipe"),
                                                "points", "place", "Capitaine"};
  for (int k = 1; k <= 10; ++k) t[static_cast<size_t>(COL_JOUEUR1 + k - 1)] = "joueur " + std::to_string(k);
  t[COL_NOM_ENTENTE] = "Nom entente";
  t[COL_NUMERO_ENTENTE] = cp("N° entente");
  return t;
}

// Rows of the grid that hold a team (an import never leaves an empty club name).
int EquipesDeLaGrille(const GrilleEquipes& g) {
  // Counting starts at row 1 because row 0 holds the headings; a name made only of spaces does not
  // count.
  int n = 0;
  for (int r = 1; r < g.Lignes(); ++r)
    if (!Rogner(g(r, COL_NOM_CLUB)).empty()) ++n;
  return n;
}

}  // namespace

GrilleEquipes GrilleInscriptionsVide() {
  GrilleEquipes g;
  g.lignes.assign(2, {});
  g.lignes[0] = EntetesInscriptions();
  return g;
}

// Rows are gathered in a separate grid that replaces g at the very end, which is why each early
// return can leave g alone.
bool ImporterInscriptionsExcel(TDATA& d, const ParametresInscriptions& p, GrilleEquipes& g) {
  if (p.debut == 0) {
    d.Messages.Avertir(cp("Le n° de début est invalide.\rAbandon"));
    return false;
  }
  if (p.fin == 0) {
    d.Messages.Avertir(cp("Le n° de fin est invalide.\rAbandon"));
    return false;
  }
  // Equal bounds are refused too, so a range covers at least two rows; a negative end is caught
  // here since it lies below any accepted start.
  if (p.debut >= p.fin || p.debut < 0) {
    d.Messages.Avertir(cp("Incompatibilité entre n° de début et n° de fin.\rAbandon"));
    return false;
  }
  talvo::excel::Classeur classeur;
  const talvo::excel::Feuille* f = FeuilleExcelNommee(d, p.fichier, p.feuille, classeur);
  if (!f) return false;
  GrilleEquipes lue;
  lue.lignes.assign(1, EntetesInscriptions());
  // rows beyond the sheet's last one are empty: the reading stops there at the latest
  const int fin = std::min(p.fin, std::max(p.debut, f->DerniereLigne()));
  // If the start lies past the last row, for example start 50 and last row 40, fin becomes 50: the
  // loop looks at one row and stops at its empty column A.
  for (int r = p.debut; r <= fin; ++r) {
    if (Rogner(f->Cellule(r, 1)).empty()) break;
    std::array<std::string, NB_COLONNES_GRILLE> l{};
    for (int c = 0; c < kColonnesLues; ++c) {
      const std::string& t = f->Cellule(r, c + 1);
      l[static_cast<size_t>(kColonnes[c].grille)] = kColonnes[c].rognee ? Rogner(t) : t;
    }
    // The heading row is already counted, so the first team gets "1".
    l[COL_ORDRE] = std::to_string(lue.Lignes());
    // Ids run downwards: a counter at 0 gives -1, then -2. It is written back for each row because
    // the next row reads it again.
    const int id = LireCompteurTableau(d) - 1;
    EcrireCompteurTableau(d, id);
    l[COL_ID] = std::to_string(id);
    lue.lignes.push_back(std::move(l));
  }
  // Without any team, one empty row is kept under the headings, as in GrilleInscriptionsVide.
  if (lue.Lignes() == 1) lue.lignes.emplace_back();
  g = std::move(lue);
  return true;
}

// Works in two stages: entry errors are collected over all rows and the user may accept them, then
// the team count and the duplicates are checked, and a failure there is final.
bool ValiderInscriptions(TDATA& d, const GrilleEquipes& g, int kind, int licencies) {
  ConstruireListeBases(d);
  std::string erreurs;
  for (int r = 1; r < g.Lignes(); ++r) {
    if (Rogner(g(r, COL_NOM_CLUB)).empty()) continue;
    const std::string& nom = g(r, COL_NOM_CLUB);
    const std::string& club = g(r, COL_NUMERO_CLUB);
    const std::string& entente = g(r, COL_NUMERO_ENTENTE);
    // The 8-character rule holds only for the licensed bases. An error here or in the team number
    // skips the rest of the row, so its licences are not looked up.
    if (licencies == 1 && club.size() != 8) {
      erreurs += nom + cp(" : erreur de n° de club (8 caractères)") + "\r";
      continue;
    }
    if (ExtraireEntierSur(g(r, COL_NUMERO_EQUIPE), 1, 0) == 0) {
      erreurs += nom + cp(" : erreur de n° équipe") + "\r";
      continue;
    }
    // Runs from the captain to the tenth player, which needs these grid columns to be contiguous;
    // empty cells are passed over.
    for (int c = COL_CAPITAINE; c <= COL_JOUEUR1 + 9; ++c) {
      const std::string& licence = g(r, c);
      if (licence.empty()) continue;
      // A fresh record for each licence: an empty NOM is the sign of "not found", so a name left
      // from the previous player would hide a miss.
      typeJoueur j;
      if (licencies == 1) {
        ChercherLicencieDansBaseClub(d, club, licence, j);
        // A player missing from the team's own club is looked up in the club of the entente, if
        // one is given.
        if (j.NOM.empty() && !entente.empty()) ChercherLicencieDansBaseClub(d, entente, licence, j);
      } else {
        ChercherNonLicencie(d, licence, j);
      }
      if (j.NOM.empty())
        erreurs += "ligne : " + std::to_string(r) + cp(", le licencié ") + licence +
                   cp(" n'a pas été trouvé") + "\r";
    }
  }
  if (!erreurs.empty()) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Warning;
    m.text = cp("Erreur de saisie.\r\r") + erreurs + "\r" + cp("veuillez vérifier.") + "\r" +
             "Voulez-vous continuer?";
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
    // Any answer but Yes stops the confirmation.
    if (d.Messages.Show(m) != talvo::MsgButton::Yes) return false;
  }
  const int n = EquipesDeLaGrille(g);
  // The kind is tested before Genre is read. Fewer teams than the kind holds are accepted, more
  // are not.
  if (!GenreValide(kind) || n < 1 || n > Genre(kind).equipes) {
    d.Messages.Avertir(cp("Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon"));
    return false;
  }
  std::set<std::string> cles;
  for (int r = 1; r < g.Lignes(); ++r) {
    if (Rogner(g(r, COL_NOM_CLUB)).empty()) continue;
    const std::string& club = g(r, COL_NUMERO_CLUB);
    // Club and team number together identify a team. Under 99999999 the club name takes the place
    // of the number, so two clubs entered with it can both have a team 1.
    const std::string cle = (club == "99999999" ? g(r, COL_NOM_CLUB) : club) + g(r, COL_NUMERO_EQUIPE);
    if (!cles.insert(cle).second) {
      d.Messages.Avertir(cp("Au moins une équipe est en double\rabandon"));
      return false;
    }
  }
  return true;
}

}  // namespace talvo::tableaux
