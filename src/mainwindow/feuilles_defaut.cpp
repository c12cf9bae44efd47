/*
 * Moves the default sheet settings of teams between CDSconfig, the grid rows of 23 texts and the
 * configuration dialog, and fills the grid from a club search on the server. Each column index has
 * one fixed meaning throughout: column 22 holds the team id that ties a grid row to its stored
 * row. The search asks for the club, then for its teams, and merges them into the grid alone; a
 * found team reaches the table and its file once EnregistrerConfigEquipe stores its row. Functions
 * that walk or search the table first drop its filter.
 */
#include "mainwindow/feuilles_defaut.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"

namespace talvo {

namespace {

constexpr const char* kFichier = "feuillesDefaut.kcfg";

// The position is the stored SEXE value: 0, 1 or 2. Reordering the list would change the meaning
// of rows already saved. The texts go through cp before they are shown or compared.
const char* const kSexes[] = {"Masculin", "Féminin", "Mixte"};

// Gives 0 when column 22 holds no number, which the save and the deletion both treat as "no team".
int IdEquipeDe(const LigneDefaut& l) { return ExtraireEntierSur(l[22], 1, 0); }

std::string Texte(const Table& t, int r, const char* c) { return TexteDe(t.Get(r, c)); }

// Columns 1 to 22 from a stored row; column 1 cut before " ** " unless entier.
void RemplirDepuisStocke(TDATA& d, int r, LigneDefaut& l, bool entier) {
  const Table& t = d.CDSconfig;
  l[0] = NumeroClubStocke(Texte(t, r, "NUMEROCLUB"));
  std::string division = Texte(t, r, "DIVISIONZUNO");
  // "D1 ** Nord" gives "D1" in the grid. The search for the marker comes first because TexteAvant
  // alone would not keep a text that lacks it.
  if (!entier && division.find(" ** ") != std::string::npos) division = TexteAvant(" ** ", division);
  l[1] = division;
  // One stored field feeds two columns: the code itself in column 5, which SaisieDeLigne reads
  // back, and the text derived from it in column 4, which is for display.
  const int code = EntierDe(t.Get(r, "CODEFEUILLE"));
  l[4] = OrdrePartiesCode(code);
  l[5] = std::to_string(code);
  // the columns that show a stored field as it is
  static const std::pair<int, const char*> kDirectes[] = {
      {2, "POULEZUNO"},      {3, "DIVISIONRENCONTRE"}, {6, "COULEURFEUILLE"},   {7, "DECALAGEDATE"},
      {8, "HEURERENCONTRE"}, {9, "MINUTESRENCONTRE"},  {10, "IDDIVISION"},      {11, "IDPOULE"},
      {12, "COMPTAGE"},      {13, "MANCHESGAGNANTES"}, {14, "POINTSRENCONTRE"}, {17, "TITREGENERAL"},
      {18, "SCOREACQUIS"},   {19, "IDORGA"},           {20, "LIBEQUIPE"},       {21, "IDCONFIG"},
      {22, "IDEQUIPE"}};
  for (const auto& [colonne, champ] : kDirectes) l[static_cast<size_t>(colonne)] = Texte(t, r, champ);
  // Column 15 has no title and a width of 0; it is cleared so that a reused row keeps nothing
  // there.
  l[15].clear();
  const int sexe = EntierDe(t.Get(r, "SEXE"));
  // The dialog's "no choice" is stored as -1 and shows as an empty text. The null test keeps an
  // unset field from passing for value 0, "Masculin".
  l[16] = sexe >= 0 && sexe <= 2 && !t.IsNull(r, t.FieldIndex("SEXE")) ? cp(kSexes[sexe]) : std::string();
}

}  // namespace

// Titles are matched to LigneDefaut by position alone, so moving one means moving the same index
// in the widths, RemplirDepuisStocke, SaisieDeLigne and FusionnerEquipes.
const std::array<const char*, kColonnesGrilleDefaut>& TitresGrilleDefaut() {
  static const std::array<const char*, kColonnesGrilleDefaut> t{"N° club",
                                                                "Division ZUNO",
                                                                "Poule",
                                                                "Division affichage",
                                                                "feuille",
                                                                "Code feuille",
                                                                "Couleur",
                                                                "Décalage",
                                                                "Heure",
                                                                "Min.",
                                                                "idDiv",
                                                                "idPou",
                                                                "cpt",
                                                                "sets",
                                                                "PR",
                                                                "",
                                                                "Sexe",
                                                                "Titre compétition",
                                                                "S.A.",
                                                                "Orga",
                                                                "Libellé équipe ZUNO",
                                                                "ID cfg",
                                                                "ID équ"};
  return t;
}

// Same order as the titles. The 0 at index 15 leaves the untitled column without any width.
const std::array<int, kColonnesGrilleDefaut>& LargeursGrilleDefaut() {
  static const std::array<int, kColonnesGrilleDefaut> l{70, 250, 30, 100, 300, 70,  50, 50, 50,  50, 40, 40,
                                                        30, 30,  30, 0,   30,  200, 30, 30, 250, 50, 50};
  return l;
}

std::string NumeroClubStocke(const std::string& stocke) {
  const std::string n = Rogner(stocke);
  // "1234567" becomes "01234567", while "123456" and "A123456" are returned as they are, only
  // trimmed.
  if (n.size() == 7 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "0" + n;
  return n;
}

std::vector<LigneDefaut> GrilleFeuillesDefaut(TDATA& d) {
  Table& t = d.CDSconfig;
  // The filter is switched off and emptied before RowCount is read, so that the grid is sized for
  // the whole table and grid row r is table row r.
  t.SetFiltered(false);
  t.SetFilter({});
  std::vector<LigneDefaut> v(static_cast<size_t>(t.RowCount()));
  for (int r = 0; r < t.RowCount(); ++r) RemplirDepuisStocke(d, r, v[static_cast<size_t>(r)], false);
  return v;
}

SaisieConfig SaisieDeLigne(const LigneDefaut& l) {
  SaisieConfig s;
  s.numeroClub = l[0];
  s.idDivision = l[10];
  s.idEquipe = l[22];
  s.libelleEquipe = l[20];
  s.titre = l[17];
  s.divisionZuno = l[1];
  s.divisionRencontre = l[3];
  s.codeFeuille = l[5];
  s.couleur = l[6];
  s.decalage = l[7];
  s.heure = l[8];
  s.minutes = l[9];
  // For the fields picked from a list, -1 means "nothing chosen"; a value outside the list is
  // brought back to it. Here 0 to 2 are accepted.
  s.comptage = ExtraireEntierSur(l[12], 1, -1);
  if (s.comptage < 0 || s.comptage > 2) s.comptage = -1;
  s.points = l[14];
  const int manches = ExtraireEntierSur(l[13], 1, -1);
  // The grid holds a count from 1 to 4, the dialog a 0-based index: "3" gives 2.
  // EnregistrerConfigEquipe adds the 1 back, so no choice (-1) is stored as 0, which is read here
  // as -1 again.
  s.manches = manches >= 1 && manches <= 4 ? manches - 1 : -1;
  const int acquis = ExtraireEntierSur(l[18], 1, -1);
  s.scoreAcquis = acquis == 0 || acquis == 1 ? acquis : -1;
  s.sexe = -1;
  // Column 16 holds the converted label and not the number, so the comparison converts each label
  // too. An empty cell matches none and leaves -1.
  for (int k = 0; k < 3; ++k)
    if (l[16] == cp(kSexes[k])) s.sexe = k;
  s.idOrganisme = ExtraireEntierSur(l[19], 1, 0);
  return s;
}

// Most values come from the dialog's answer s, but the pool text and the division and pool ids are
// taken from columns 2, 10 and 11 of l. The row passed must therefore be the one the dialog was
// filled from.
bool EnregistrerConfigEquipe(TDATA& d, const SaisieConfig& s, LigneDefaut& l) {
  const int idEquipe = ExtraireEntierSur(s.idEquipe, 1, 0);
  // Tested before the table is touched: without a positive id there is no key to find the row
  // again.
  if (idEquipe <= 0) return false;
  Table& t = d.CDSconfig;
  t.SetFiltered(false);
  t.SetFilter({});
  // The filter is already off here; a row hidden by it could otherwise be missed and the team
  // appended a second time.
  int r = t.FindRow("IDEQUIPE", Value(idEquipe));
  if (r < 0) r = t.AppendRow();
  auto entier = [&](const char* c, int v) { t.Set(r, c, Value(v)); };
  // the club number as text: a leading 0 is kept
  t.Set(r, "NUMEROCLUB", Value(Rogner(s.numeroClub)));
  entier("IDDIVISION", ExtraireEntierSur(l[10], 1, -1));
  entier("IDPOULE", ExtraireEntierSur(l[11], 1, -1));
  entier("CODEFEUILLE", ExtraireEntierSur(s.codeFeuille, 1, 0));
  entier("COULEURFEUILLE", ExtraireEntierSur(s.couleur, 1, 16777215));
  entier("DECALAGEDATE", ExtraireEntierSur(s.decalage, 1, 0));
  entier("HEURERENCONTRE", ExtraireEntierSur(s.heure, 1, 0));
  entier("MINUTESRENCONTRE", ExtraireEntierSur(s.minutes, 1, 0));
  entier("COMPTAGE", s.comptage);
  entier("MANCHESGAGNANTES", s.manches + 1);
  entier("POINTSRENCONTRE", ExtraireEntierSur(Rogner(s.points), 1, 0));
  entier("IDORGA", s.idOrganisme);
  t.Set(r, "DIVISIONZUNO", Value(s.divisionZuno));
  t.Set(r, "POULEZUNO", Value(Rogner(l[2])));
  t.Set(r, "DIVISIONRENCONTRE", Value(s.divisionRencontre));
  entier("SEXE", s.sexe);
  t.Set(r, "TITREGENERAL", Value(s.titre));
  entier("SCOREACQUIS", s.scoreAcquis);
  t.Set(r, "LIBEQUIPE", Value(s.libelleEquipe));
  t.Set(r, "SEL", Value(std::string()));
  entier("IDEQUIPE", idEquipe);
  if (!EnregistrerFichierConfig(d, t, kFichier)) return false;
  // Read back from the table rather than copied from s, so the row shows what was stored, with the
  // derived sheet text and the whole division. It comes after the write: when that fails, l keeps
  // its former texts.
  RemplirDepuisStocke(d, r, l, true);
  d.Messages.Informer(cp("Enregistrement effectué.\r"));
  return true;
}

bool DetruireConfigsEquipes(TDATA& d, std::vector<LigneDefaut>& grille) {
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Confirmez-vous vouloir détruire les configurations existantes?.\r");
  m.buttons = {MsgButton::Yes, MsgButton::No};
  // Any answer other than Yes leaves the table, the file and the grid untouched.
  if (d.Messages.Show(m) != MsgButton::Yes) return false;
  Table& t = d.CDSconfig;
  t.SetFiltered(false);
  t.SetFilter({});
  bool change = false;
  // every stored row is listed, so every one goes
  for (int i = static_cast<int>(grille.size()) - 1; i >= 0; --i) {
    const int id = IdEquipeDe(grille[static_cast<size_t>(i)]);
    if (id <= 0) continue;
    // The search restarts after each deletion, since row numbers may shift and a team may have
    // several rows. With team 12 stored twice, its first grid row removes both and the second
    // finds nothing.
    for (int r; (r = t.FindRow("IDEQUIPE", Value(id))) >= 0;) {
      t.DeleteRow(r);
      change = true;
    }
  }
  // a file that could not be written says so (the save's warning), never "Terminé."
  const bool ecrit = !change || EnregistrerFichierConfig(d, t, kFichier);
  // Refilled from the table even when the write failed. Teams that a search had added without
  // being saved disappear from the grid here.
  grille = GrilleFeuillesDefaut(d);
  if (!ecrit) return false;
  d.Messages.Informer(cp("Terminé.\r"));
  return true;
}

void FusionnerEquipes(std::vector<LigneDefaut>& grille, const std::string& numeroClub,
                      const std::vector<EquipeTrouvee>& equipes, bool typeA, std::vector<int>& vus) {
  for (const EquipeTrouvee& e : equipes) {
    const bool dejaVue = std::find(vus.begin(), vus.end(), e.idEquipe) != vus.end();
    // Type A has priority: if it brought team 40, the same team in the other answer is skipped and
    // keeps its type A caption and division. Within the type A answer a repeated id is handled
    // again and rewrites its row.
    if (!typeA && dejaVue) continue;
    if (typeA && !dejaVue) vus.push_back(e.idEquipe);
    // cut before "- Phase"; a caption without it is kept whole, not emptied
    const bool phase = typeA && e.libEquipe.find("- Phase") != std::string::npos;
    // In a type A answer, "Dames 1 - Phase 2" becomes "Dames 1".
    const std::string legende = Rogner(phase ? TexteAvant("- Phase", e.libEquipe) : e.libEquipe);
    int ligne = -1;
    // An empty column 22 also reads as 0, so the second test keeps a blank row from matching a
    // team whose id is 0. If several rows match, the last one is taken.
    for (int i = 0; i < static_cast<int>(grille.size()); ++i)
      if (IdEquipeDe(grille[static_cast<size_t>(i)]) == e.idEquipe &&
          !grille[static_cast<size_t>(i)][22].empty())
        ligne = i;
    if (ligne < 0) {
      grille.emplace_back();
      ligne = static_cast<int>(grille.size()) - 1;
    }
    // Only the columns given by the search are rewritten. The sheet code, colour, time and other
    // settings of a listed team stay, and a new row has them empty.
    LigneDefaut& l = grille[static_cast<size_t>(ligne)];
    l[0] = Rogner(numeroClub);
    // "Régionale 2 Poule B" gives "Régionale 2" and "B". Without the word, the pool is cleared so
    // that a rewritten row does not keep its former one.
    if (e.libDivision.find("Poule") != std::string::npos) {
      l[1] = Rogner(TexteAvant("Poule", e.libDivision));
      l[2] = Rogner(TexteApres("Poule", e.libDivision));
    } else {
      l[1] = Rogner(e.libDivision);
      l[2].clear();
    }
    l[19] = std::to_string(e.idOrganisme);
    l[20] = legende;
    l[22] = std::to_string(e.idEquipe);
    l[10] = std::to_string(e.idDivision);
    l[11] = std::to_string(e.idPoule);
  }
  // Leaves the ids in ascending order for the caller; the linear search above does not depend on
  // it.
  std::sort(vus.begin(), vus.end());
}

void RechercherEquipesClub(TDATA& d, std::vector<LigneDefaut>& grille, const std::string& numero,
                           const RequeteServeur& requete) {
  // The length is taken before trimming, so surrounding blanks count towards the 8.
  if (numero.size() != 8) {
    d.Messages.Erreur(cp("Il ne peut y avoir que 8 caractères (n° club)"));
    return;
  }
  if (!requete) return;
  const std::string club = Rogner(numero);
  const std::string illisible = cp("La réponse du serveur n'est pas lisible.\rAbandon\r");
  const std::optional<std::string> r1 = requete("xml_recup_club", Parametre("numero", club) + "&rmode=XML");
  if (!r1) return;
  std::vector<ClubTrouve> clubs;
  if (!LireReponseClubs(*r1, clubs)) {
    d.Messages.Erreur(illisible);
    return;
  }
  if (clubs.empty()) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return;
  }
  // Only the first club of the answer is named for confirmation.
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = clubs.front().nom + "\r" + cp("Confirmez-vous?");
  m.buttons = {MsgButton::Yes, MsgButton::No};
  if (d.Messages.Show(m) != MsgButton::Yes) return;
  std::vector<int> vus;
  // Type A must come first, because it fills vus, which the second pass uses to skip teams. If the
  // second request fails, the type A teams already merged stay in the grid and the closing message
  // is not shown.
  for (const bool typeA : {true, false}) {
    const std::optional<std::string> r =
        requete("xml_equipe", Parametre("numclu", club) + (typeA ? "&type=A" : "&type="));
    if (!r) return;
    std::vector<EquipeTrouvee> equipes;
    if (!LireReponseEquipes(*r, equipes)) {
      d.Messages.Erreur(illisible);
      return;
    }
    FusionnerEquipes(grille, club, equipes, typeA, vus);
  }
  d.Messages.Informer(cp("Recherche terminée"));
}

RequeteServeur RequeteMobile(TDATA& d, ClientZuno& client) {
  // The returned function keeps references to d and client, so both must outlive it.
  return [&d, &client](const std::string& service, const std::string& params) -> std::optional<std::string> {
    if (const std::string refus = client.Refus(); !refus.empty()) {
      d.Messages.Avertir(refus);
      return std::nullopt;
    }
    // params is joined directly to the authentication text; no separator is added here.
    const std::string url = "https://" + client.Reglages().adresse + "/mobile/pxml/" + service + ".php?" +
                            client.ConstruireAuthentification() + params;
    const EchangeHttp e = client.Executer(url, nullptr);
    if (!e.ok) {
      d.Messages.Avertir("Attention erreur : " + e.erreur);
      return std::nullopt;
    }
    // Tested before the XML check, which this bare word could not pass.
    if (Rogner(e.corps) == "erreur2") return e.corps;
    if (Contient("attention erreur", Minuscules(e.corps))) {
      d.Messages.Avertir(e.corps);
      return std::nullopt;
    }
    if (!client.EstXMLvalide(e.corps)) return std::nullopt;
    return e.corps;
  };
}

bool ConnecteAuWeb(TDATA& d, const EtatReseau& reseau) {
  if (reseau.ConnexionInternet()) return true;
  d.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
  return false;
}

}  // namespace talvo
