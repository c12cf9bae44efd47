/*
 * Maintains the base of unlicensed players held in two tables, CDSclubNL and CDSnonLicencies,
 * linked by ID_CLUB_NL. Construction reads worksheets into both tables, matching existing rows
 * before adding new ones, then saves them. The listing functions sort row numbers and return text
 * copies, leaving the tables' order alone. Deleting a club and emptying the base ask for
 * confirmation first, then change both tables and save.
 */
#include "bases/non_licencies.h"

#include <algorithm>

#include "bases/lecture_excel.h"
#include "core/dates.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;
using talvo::Table;
using talvo::Value;

namespace {

std::string T(const Table& t, int r, const char* f) { return talvo::TexteDe(t.Get(r, f)); }
int E(const Table& t, int r, const char* f) { return talvo::EntierDe(t.Get(r, f)); }

// The common form of club and player names, both stored and searched: " dupont " becomes "DUPONT",
// so spacing and case do not create a second entry.
std::string Nom(const std::string& s) { return Majuscules(Rogner(s)); }

}  // namespace

std::filesystem::path FichierErreursNL(const TDATA& d) {
  return DossierExcel(d) / "Erreur_construction_base_NL.txt";
}

std::optional<std::vector<std::string>> FeuillesDuClasseur(TDATA& d, const std::filesystem::path& chemin) {
  talvo::excel::Classeur c;
  if (!OuvrirClasseurExcel(d, chemin, c)) return std::nullopt;
  std::vector<std::string> noms;
  for (const auto& f : c.feuilles) noms.push_back(f.nom);
  return noms;
}

int LigneNonLicencie(TDATA& d, int id) {
  return d.CDSnonLicencies.FindRow("ID_NON_LICENCIE", Value(int32_t{id}));
}

bool ConstruireBaseNonLicencies(TDATA& d, const std::filesystem::path& chemin,
                                const std::vector<std::string>& feuilles) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) {
    d.Messages.Avertir("Le fichier n'existe pas");
    return false;
  }
  talvo::excel::Classeur c;
  if (!OuvrirClasseurExcel(d, chemin, c)) return false;
  Table& clubs = d.CDSclubNL;
  Table& joueurs = d.CDSnonLicencies;
  clubs.SetFiltered(false);
  joueurs.SetFiltered(false);
  std::vector<std::string> erreurs;
  std::vector<std::string> absentes;
  for (const std::string& nomFeuille : feuilles) {
    // The trimmed name is tried first, then the name exactly as given, for a worksheet whose own
    // name carries outer spaces.
    const talvo::excel::Feuille* f = c.Nommee(Rogner(nomFeuille));
    if (!f) f = c.Nommee(nomFeuille);
    if (!f) {
      absentes.push_back(Rogner(nomFeuille));
      continue;
    }
    const std::string club = Nom(nomFeuille);
    int rc = clubs.FindRow("CLUB_NL", Value(club));
    // A club already in the table keeps its row and id, so importing its worksheet again updates
    // it instead of duplicating it.
    if (rc < 0) rc = clubs.AppendRow();
    clubs.Set(rc, "CLUB_NL", club);
    const int idClub = E(clubs, rc, "ID_CLUB_NL");
    // Data starts at row 1, with no header skipped, and ends at the first row whose column A is
    // blank; rows below such a gap are not read. Columns A to E are name, first name, licence,
    // licence date and birth date.
    for (int r = 1;; ++r) {
      const std::string a = Nom(f->Cellule(r, 1));
      const std::string b = Rogner(CapitaliserMots(f->Cellule(r, 2)));
      const std::string cc = Rogner(f->Cellule(r, 3)), dd = Rogner(f->Cellule(r, 4)),
                        ee = Rogner(f->Cellule(r, 5));
      for (const std::string* date : {&dd, &ee})
        if (!date->empty() && !EstDateValide(*date))
          erreurs.push_back(a + " " + b + " " + *date + " n'est pas une date correcte.");
      if (a.empty()) break;
      // A player is identified by club, name and first name. Two rows with the same three values
      // in one worksheet therefore end as one player, holding the licence and dates of the later
      // row.
      int rj = joueurs.FindRow({"ID_CLUB_NL", "NOM_NL", "PRENOM_NL"},
                               {Value(int32_t{idClub}), Value(a), Value(b)});
      if (rj < 0) rj = joueurs.AppendRow();
      joueurs.Set(rj, "ID_CLUB_NL", int32_t{idClub});
      joueurs.Set(rj, "NOM_NL", a);
      joueurs.Set(rj, "PRENOM_NL", b);
      joueurs.Set(rj, "NRO_LICENCE_NL", cc);
      joueurs.Set(rj, "DATE_LICENCE_NL", dd);
      joueurs.Set(rj, "DATE_NAISSANCE_NL", ee);
    }
  }
  if (!absentes.empty()) {
    std::string m = cp("Ces feuilles ne sont plus dans le classeur, elles ont été ignorées :");
    for (const std::string& n : absentes) m += "\r" + n;
    d.Messages.Avertir(m);
  }
  const auto fichierErreurs = FichierErreursNL(d);
  // The previous report goes first, so an import without date errors does not leave an old list
  // behind.
  std::filesystem::remove(fichierErreurs, ec);
  if (!erreurs.empty()) {
    std::string texte;
    for (const std::string& l : erreurs) texte += l + "\r\n";
    std::filesystem::create_directories(fichierErreurs.parent_path(), ec);
    if (talvo::EnregistrerFichier(d, fichierErreurs, texte))
      d.Messages.Informer(cp("La liste des erreurs a été sauvegardée dans le fichier \r") +
                          talvo::Utf8VersCp1252(fichierErreurs.string()));
  }
  // Runs after the import because an empty licence cell has just overwritten any number stored
  // earlier. It covers the whole table, not only the imported clubs: a player with id 12 and no
  // licence gets "12".
  for (int r = 0; r < joueurs.RowCount(); ++r)
    if (T(joueurs, r, "NRO_LICENCE_NL").empty())
      joueurs.Set(r, "NRO_LICENCE_NL", std::to_string(E(joueurs, r, "ID_NON_LICENCIE")));
  if (EnregistrerBaseNonLicencies(d)) d.Messages.Informer(cp("Base sauvegardée"));
  return true;
}

std::vector<LigneNL> ClubsNonLicencies(TDATA& d) {
  const Table& t = d.CDSclubNL;
  std::vector<int> ordre;
  for (int r = 0; r < t.RowCount(); ++r) ordre.push_back(r);
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](int a, int b) { return T(t, a, "CLUB_NL") < T(t, b, "CLUB_NL"); });
  std::vector<LigneNL> l;
  for (int r : ordre) {
    LigneNL x;
    x.id = std::to_string(E(t, r, "ID_CLUB_NL"));
    x.club = T(t, r, "CLUB_NL");
    l.push_back(std::move(x));
  }
  return l;
}

// Rows are chosen by club and name prefix, then ordered by name and, for equal names, by first
// name. The club's name is looked up once and repeated on every line returned.
std::vector<LigneNL> JoueursNonLicencies(TDATA& d, int idClub, const std::string& prefixe) {
  const Table& t = d.CDSnonLicencies;
  const std::string debut = Rogner(prefixe);
  std::vector<int> ordre;
  for (int r = 0; r < t.RowCount(); ++r)
    if (E(t, r, "ID_CLUB_NL") == idClub && CommencePar(T(t, r, "NOM_NL"), debut)) ordre.push_back(r);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    const std::string na = T(t, a, "NOM_NL"), nb = T(t, b, "NOM_NL");
    return na != nb ? na < nb : T(t, a, "PRENOM_NL") < T(t, b, "PRENOM_NL");
  });
  std::string club;
  NomClubNonLicencie(d, idClub, club);
  std::vector<LigneNL> l;
  for (int r : ordre)
    l.push_back({std::to_string(E(t, r, "ID_NON_LICENCIE")), Rogner(club),
                 Rogner(Majuscules(T(t, r, "NOM_NL"))), Rogner(CapitaliserMots(T(t, r, "PRENOM_NL"))),
                 Rogner(T(t, r, "NRO_LICENCE_NL")), Rogner(T(t, r, "DATE_LICENCE_NL")),
                 Rogner(T(t, r, "DATE_NAISSANCE_NL"))});
  return l;
}

// Cells are normalised as in the construction, so the preview shows names as they would be stored,
// but no table is touched and the id stays empty. A missing file returns an empty list without a
// warning, whereas an unreadable workbook gives one.
std::vector<LigneNL> ApercuFeuilleNonLicencies(TDATA& d, const std::filesystem::path& chemin,
                                               const std::string& feuille) {
  std::vector<LigneNL> l;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return l;
  talvo::excel::Classeur c;
  if (!OuvrirClasseurExcel(d, chemin, c)) return l;
  const talvo::excel::Feuille* f = nullptr;
  // No break: when several names match, the last worksheet is kept.
  for (const auto& x : c.feuilles)
    if (Nom(x.nom) == Nom(feuille)) f = &x;
  if (!f) return l;
  for (int r = 1; !Nom(f->Cellule(r, 1)).empty(); ++r)
    l.push_back({"", Rogner(feuille), Nom(f->Cellule(r, 1)), Rogner(CapitaliserMots(f->Cellule(r, 2))),
                 Rogner(f->Cellule(r, 3)), Rogner(f->Cellule(r, 4)), Rogner(f->Cellule(r, 5))});
  return l;
}

std::vector<std::string> LignesClubsNonLicencies(TDATA& d) {
  std::vector<std::string> l;
  for (const LigneNL& c : ClubsNonLicencies(d)) l.push_back(c.club + "  (id = " + c.id + ")");
  return l;
}

int IdClubDeLigne(const std::string& ligne) {
  // Searching from the end skips the same text inside a club name: "TT (id = 9)  (id = 3)" gives
  // 3. The 5 added below is the length of "id = ".
  const size_t p = ligne.rfind("id = ");
  if (p == std::string::npos) return 0;
  return ExtraireEntierSur(ligne.substr(p + 5), 1, 0);
}

bool SupprimerClubNonLicencie(TDATA& d, int idClub) {
  std::string nom;
  // The name is fetched first because the confirmation shows it.
  NomClubNonLicencie(d, idClub, nom);
  if (!d.Messages.Confirmer("Confirmez-vous vouloir supprimer le club " + nom + " et ses joueurs"))
    return false;
  Table& clubs = d.CDSclubNL;
  Table& joueurs = d.CDSnonLicencies;
  clubs.SetFiltered(false);
  joueurs.SetFiltered(false);
  // Going from the last row down keeps the numbers of the rows still to be visited valid after a
  // deletion; going up would skip the row that moves into the freed place.
  for (int r = clubs.RowCount() - 1; r >= 0; --r)
    if (E(clubs, r, "ID_CLUB_NL") == idClub) clubs.DeleteRow(r);
  for (int r = joueurs.RowCount() - 1; r >= 0; --r)
    if (E(joueurs, r, "ID_CLUB_NL") == idClub) joueurs.DeleteRow(r);
  if (EnregistrerBaseNonLicencies(d)) d.Messages.Informer(cp("club supprimé"));
  return true;
}

bool ViderBaseNonLicencies(TDATA& d) {
  if (!d.Messages.Confirmer(cp("Confirmez-vous vouloir vider la base des non licenciés"))) return false;
  // Both tables are emptied together, so no player is left pointing to a club that is gone.
  d.CDSclubNL.EmptyDataSet();
  d.CDSnonLicencies.EmptyDataSet();
  if (EnregistrerBaseNonLicencies(d)) d.Messages.Informer(cp("Base vidée"));
  return true;
}
