/*
 * Keeps a contact book in d.CDScontacts, loaded from contacts.kcfg in the configuration folder.
 * OuvrirCarnet reads the table and builds the EtatCarnet (list choice, captions, club numbers)
 * that the listing, selection and favourite-club functions then rely on. Cards are addressed by
 * row index: ContactListe decides whether a row belongs to the chosen list, and LignesListees
 * gives the sorted indexes that the selection toggle and the export can take. Cards are filled
 * from a form, a licensee record, an Excel workbook, the licence server or a club base, the last
 * one passing through d.CDSjoueurs as a working table. Accented literals go through cp() and file
 * names through Utf8VersCp1252 before they are shown.
 */
#include "bases/carnet_contacts.h"

#include <algorithm>

#include "bases/bases_clubs.h"
#include "bases/lecture_excel.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"

using talvo::cp;
using talvo::Table;
using talvo::Value;

// These strings are at once the table's field names and the texts a licensee's JA is compared
// with. Their order is that of FicheContact::ja and of worksheet columns 9 to 13, and the export's
// header row spells it out again, so a change here has to be carried to those places.
const std::array<const char*, 5> kCasesJA = {"JA1", "JA2", "JA3", "JAN", "JAI"};

namespace {

constexpr const char* kFichier = "contacts.kcfg";

std::string T(const Table& t, int r, const char* f) { return talvo::TexteDe(t.Get(r, f)); }
int E(const Table& t, int r, const char* f) { return talvo::EntierDe(t.Get(r, f)); }
// A value that is not a bool is converted to an integer, and anything but 0 counts as ticked. This
// lets OuvrirCarnet rewrite the boxes as real bools whatever kind the loaded value had.
bool B(const Table& t, int r, const char* f) {
  const Value v = t.Get(r, f);
  return std::holds_alternative<bool>(v) ? std::get<bool>(v) : talvo::EntierDe(v) != 0;
}

bool ArbitreOuJA(const Table& t, int r) {
  if (E(t, r, "ARBITRE") > 0) return true;
  for (const char* c : kCasesJA)
    if (B(t, r, c)) return true;
  return false;
}

// The empty tab is tested before the empty name, so a card without a name is accepted when no tab
// is chosen but under no particular tab. "0" stands for all ten digits: "3 Rivières" is accepted
// by it. For other tabs just the first byte of each text is compared.
bool CommenceParOnglet(const std::string& nom, const std::string& onglet) {
  if (onglet.empty()) return true;
  if (nom.empty()) return false;
  if (onglet == "0") return nom[0] >= '0' && nom[0] <= '9';
  return nom[0] == onglet[0];
}

// Grade and referee boxes from a licensee's texts.
void GradesDepuis(Table& t, int r, const std::string& arb, const std::string& ja) {
  // A text that is no known grade gives 0, so an earlier referee grade is cleared rather than
  // kept.
  t.Set(r, "ARBITRE", int32_t{CodeGradeArbitre(arb)});
  // Each of the five boxes is written, so at most one stays ticked: "JA2" ticks JA2 and unticks
  // the other four, and an empty text unticks them all.
  for (const char* c : kCasesJA) t.Set(r, c, ja == c);
}

// The card of that licence number (first one), or a new card.
int LigneDeLicence(Table& t, const std::string& licence) {
  const int r = t.FindRow("NUMEROLICENCE", Value(licence));
  // An appended row does not carry the licence yet. The caller must set NUMEROLICENCE on it, or a
  // later search for the same licence would not find the card and would append another.
  return r >= 0 ? r : t.AppendRow();
}

}  // namespace

// The code is the position in the list plus one: "AN" gives 3 and "AC st" gives 5. The match is
// exact, and any other text, the empty one included, gives 0, which the lists treat as no referee.
// The codes are stored in ARBITRE, so reordering the list would change the meaning of saved cards;
// the import's upper limit of 6 also depends on its length.
int CodeGradeArbitre(const std::string& arb) {
  static const char* grades[] = {"AC", "AR", "AN", "AI", "AC st", "AR st"};
  for (int i = 0; i < 6; ++i)
    if (arb == grades[i]) return i + 1;
  return 0;
}

// The captions differ from the field names in two places: VILLE is presented as the street, and
// CODEPOSTAL as the postcode together with the town.
std::string LegendeColonneContact(const std::string& champ) {
  static const std::pair<const char*, const char*> legendes[] = {{"IDcontact", "Code"},
                                                                 {"SEL", "Sél."},
                                                                 {"NOM", "Nom"},
                                                                 {"PRENOM", "Prénom"},
                                                                 {"NUMEROLICENCE", "N° licence"},
                                                                 {"NOMCLUB", "Nom Club"},
                                                                 {"NUMEROCLUB", "N° club"},
                                                                 {"VILLE", "Rue ..."},
                                                                 {"CODEPOSTAL", "Code postal et Ville"},
                                                                 {"ARBITRE", "Arbitre"},
                                                                 {"TELDOM", "Téléphone domicile"},
                                                                 {"TELMOB", "Téléphone mobile"},
                                                                 {"EMAIL", "Email"},
                                                                 {"JADEFAUT", "JA par défaut"},
                                                                 {"FAVORI", "Favori"}};
  for (const auto& [nom, legende] : legendes)
    if (champ == nom) return cp(legende);
  return champ;  // the referee grades JA1 ... JAI read as they are
}

// A tag outside 0 to 9 falls back to list 0. The ten captions share their index with the list
// choices tested in ContactListe, so both must be changed together.
EtatCarnet OuvrirCarnet(TDATA& d, int tag) {
  Table& t = d.CDScontacts;
  t.SetFiltered(false);
  // When there is no file yet, the table as it stands is saved instead of being loaded.
  if (std::filesystem::exists(talvo::DossierConfig(d) / kFichier))
    talvo::ChargerFichierConfig(d, t, kFichier);
  else
    EnregistrerContacts(d);
  EtatCarnet e;
  e.selection = tag < 0 || tag > 9 ? 0 : tag;
  // The loop does not stop at the first match, so if several cards are marked the last one gives
  // the id. It is an IDcontact, not a row index, and it is a snapshot: EnregistrerFiche does not
  // receive this state and cannot update it.
  for (int r = 0; r < t.RowCount(); ++r)
    if (E(t, r, "JADEFAUT") == 1) e.idJADefaut = E(t, r, "IDcontact");
  e.classeurOuvert = !d.CheminClasseur.empty();
  static const char* legendes[] = {"Toutes les fiches", "Arbitres",     "Juges-Arbitres", "Emails",
                                   "Téléphones",        "Favoris mails"};
  for (int i = 0; i < 6; ++i) e.legendes[static_cast<size_t>(i)] = cp(legendes[i]);
  if (!e.classeurOuvert) {
    // each item its own caption, so that the choice can be told apart
    e.legendes[6] = cp("JA et Arbitres du club qui reçoit (pas de feuille chargée)");
    e.legendes[7] = cp("JA et Arbitres du club qui se déplace (pas de feuille chargée)");
  } else {
    // Letter "A" makes team 0 the receiving one, and any other value makes it team 1. The visitor
    // is the remaining index, so "B" gives receiver 1 and visitor 0.
    const int recevant = d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? 0 : 1;
    const typeEquipe& rec = d.EquipesCourantes[static_cast<size_t>(recevant)];
    const typeEquipe& vis = d.EquipesCourantes[static_cast<size_t>(1 - recevant)];
    e.numeroRecevant = rec.NUMEROENTENTE;
    e.numeroVisiteur = vis.NUMEROENTENTE;
    e.legendes[6] = "JA et Arbitres de " + rec.NOMENTENTE;
    e.legendes[7] = "JA et Arbitres de " + vis.NOMENTENTE;
  }
  LireClubFavori(d, e);
  // Loaded values are brought to one kind per field: bools for the boxes and FAVORI, 0 or 1 for
  // JADEFAUT. SEL is reset on each card so that ticks saved earlier do not disagree with the new
  // state's selection list.
  for (int r = 0; r < t.RowCount(); ++r) {
    t.Set(r, "SEL", false);
    for (const char* c : kCasesJA) t.Set(r, c, B(t, r, c));
    t.Set(r, "FAVORI", B(t, r, "FAVORI"));
    t.Set(r, "JADEFAUT", int32_t{E(t, r, "JADEFAUT") == 1 ? 1 : 0});
  }
  return e;
}

// Clearing both texts first means that a missing settings file leaves no favourite club behind,
// even when the state held one. The captions depend on the label, whereas ContactListe and the
// club actions depend on the number. DefinirClubFavori does not touch the state, so this has to
// run after it for a new choice to appear.
void LireClubFavori(TDATA& d, EtatCarnet& e) {
  e.numeroClubFavori.clear();
  e.libelleClubFavori.clear();
  if (std::filesystem::exists(talvo::CheminReglages(d.Racine))) {
    talvo::FichierReglages f(d.Racine);
    e.numeroClubFavori = f.LireTexte({"CLUB_FAVORI", "numero", talvo::GenreReglage::Texte, ""});
    e.libelleClubFavori = f.LireTexte({"CLUB_FAVORI", "libelle", talvo::GenreReglage::Texte, ""});
  }
  if (!e.libelleClubFavori.empty()) {
    e.legendes[8] = "JA et Arbitres de " + e.libelleClubFavori;
    e.legendes[9] = cp("Licenciés de ") + e.libelleClubFavori;
  } else {
    e.legendes[8] = "JA et Arbitres du club favori (pas de club favori)";
    e.legendes[9] = cp("Licenciés du club favori (pas de club favori)");
  }
}

// The tab narrows most choices, but not the favourites of choice 5. It is also ignored when
// choices 6 to 9 have no club to compare with: 6 to 8 then list the referees and JAs of every
// club, and 9 lists every card.
bool ContactListe(TDATA& d, int r, const EtatCarnet& e, const std::string& onglet) {
  const Table& t = d.CDScontacts;
  const std::string nom = T(t, r, "NOM");
  const bool lettre = CommenceParOnglet(nom, onglet);
  switch (e.selection) {
    case 1:
      return E(t, r, "ARBITRE") > 0 && lettre;
    case 2: {
      bool ja = false;
      for (const char* c : kCasesJA) ja = ja || B(t, r, c);
      return ja && lettre;
    }
    case 3:
      return !T(t, r, "EMAIL").empty() && lettre;
    case 4:
      // One telephone number, home or mobile, is enough.
      return (!T(t, r, "TELDOM").empty() || !T(t, r, "TELMOB").empty()) && lettre;
    case 5:
      return B(t, r, "FAVORI");
    case 6:
    case 7:
      if (!e.classeurOuvert) return ArbitreOuJA(t, r);
      return ArbitreOuJA(t, r) &&
             T(t, r, "NUMEROCLUB") == (e.selection == 6 ? e.numeroRecevant : e.numeroVisiteur) && lettre;
    case 8:
      if (e.numeroClubFavori.empty()) return ArbitreOuJA(t, r);
      return ArbitreOuJA(t, r) && T(t, r, "NUMEROCLUB") == e.numeroClubFavori && lettre;
    case 9:
      if (e.numeroClubFavori.empty()) return true;
      return T(t, r, "NUMEROCLUB") == e.numeroClubFavori && lettre;
    default:
      return lettre;
  }
}

std::vector<int> LignesListees(TDATA& d, const EtatCarnet& e, const std::string& onglet) {
  const Table& t = d.CDScontacts;
  std::vector<int> r;
  for (int i = 0; i < t.RowCount(); ++i)
    if (ContactListe(d, i, e, onglet)) r.push_back(i);
  // Names are compared byte by byte, then first names; cards equal in both keep their table order.
  // The result holds row indexes, so it must be rebuilt once rows are added or removed.
  std::stable_sort(r.begin(), r.end(), [&](int a, int b) {
    const std::string na = T(t, a, "NOM"), nb = T(t, b, "NOM");
    if (na != nb) return na < nb;
    return T(t, a, "PRENOM") < T(t, b, "PRENOM");
  });
  return r;
}

// Slots 0 to 25 are A to Z and slot 26 gathers all digits. A small letter counts as its capital,
// so "martin" adds one to slot 12. An empty name, or one starting with any other character such as
// an accented letter, is counted nowhere.
std::array<int, 27> CompterInitiales(TDATA& d) {
  std::array<int, 27> n{};
  const Table& t = d.CDScontacts;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string nom = T(t, r, "NOM");
    char c = nom.empty() ? ' ' : nom[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= '0' && c <= '9')
      ++n[26];
    else if (c >= 'A' && c <= 'Z')
      ++n[static_cast<size_t>(c - 'A')];
  }
  return n;
}

// The count itself is not shown, only whether there is one: 'M' with 3 gives "M * *", and with 0
// just "M".
std::string LegendeOnglet(char lettre, int compte) {
  return std::string(1, lettre) + (compte > 0 ? " * *" : "");
}

// Each row is toggled on its own, so a partly selected list is inverted rather than made uniform.
// SEL in the table and the name in listeSelection are changed together to keep them in step.
// Whether the list is empty is the caller's word; lignes is not tested for it.
void BasculerSelection(TDATA& d, EtatCarnet& e, const std::vector<int>& lignes, bool listeVide) {
  if (listeVide) {
    d.Messages.Avertir("Il n'existe aucune fiche !");
    return;
  }
  Table& t = d.CDScontacts;
  for (int r : lignes) {
    const bool sel = !B(t, r, "SEL");
    t.Set(r, "SEL", sel);
    const std::string texte = T(t, r, "NOM") + " " + T(t, r, "PRENOM");
    if (sel)
      e.listeSelection.insert(texte);
    else
      e.listeSelection.erase(texte);
  }
}

// An index outside the table gives a blank card. EnregistrerFiche applies the same range test and
// appends, so -1 can go through both to create a new card.
FicheContact FicheDeLigne(TDATA& d, int r) {
  const Table& t = d.CDScontacts;
  FicheContact f;
  if (r < 0 || r >= t.RowCount()) return f;
  f.NOM = T(t, r, "NOM");
  f.PRENOM = T(t, r, "PRENOM");
  f.NUMEROLICENCE = T(t, r, "NUMEROLICENCE");
  f.NOMCLUB = T(t, r, "NOMCLUB");
  f.NUMEROCLUB = T(t, r, "NUMEROCLUB");
  f.VILLE = T(t, r, "VILLE");
  f.CODEPOSTAL = T(t, r, "CODEPOSTAL");
  f.ARBITRE = E(t, r, "ARBITRE");
  for (size_t i = 0; i < kCasesJA.size(); ++i) f.ja[i] = B(t, r, kCasesJA[i]);
  f.TELDOM = T(t, r, "TELDOM");
  f.TELMOB = T(t, r, "TELMOB");
  f.EMAIL = T(t, r, "EMAIL");
  f.jaDefaut = E(t, r, "JADEFAUT") == 1;
  f.favori = B(t, r, "FAVORI");
  f.sel = B(t, r, "SEL");
  return f;
}

// The names are normalised in the caller's card before they are stored, so the form can show
// exactly what was kept. The returned row is the one written, which differs from r when a new card
// was appended.
int EnregistrerFiche(TDATA& d, FicheContact& f, int r) {
  Table& t = d.CDScontacts;
  f.PRENOM = CapitaliserMots(f.PRENOM);
  f.NOM = MajusculesAccentuees(f.NOM);
  if (r < 0 || r >= t.RowCount()) r = t.AppendRow();
  t.Set(r, "NOM", f.NOM);
  t.Set(r, "PRENOM", f.PRENOM);
  t.Set(r, "NUMEROLICENCE", f.NUMEROLICENCE);
  t.Set(r, "NOMCLUB", f.NOMCLUB);
  t.Set(r, "NUMEROCLUB", f.NUMEROCLUB);
  t.Set(r, "VILLE", f.VILLE);
  t.Set(r, "CODEPOSTAL", f.CODEPOSTAL);
  t.Set(r, "ARBITRE", int32_t{f.ARBITRE});
  for (size_t i = 0; i < kCasesJA.size(); ++i) t.Set(r, kCasesJA[i], f.ja[i]);
  t.Set(r, "TELDOM", f.TELDOM);
  t.Set(r, "TELMOB", f.TELMOB);
  t.Set(r, "EMAIL", f.EMAIL);
  t.Set(r, "JADEFAUT", int32_t{f.jaDefaut ? 1 : 0});
  t.Set(r, "FAVORI", f.favori);
  t.Set(r, "SEL", f.sel);
  EnregistrerContacts(d);
  return r;
}

// Only the id held in the state is consulted, not the table; an id of 0 or less means that no
// default was recorded.
bool AccepterJADefaut(TDATA& d, const EtatCarnet& e) {
  if (e.idJADefaut <= 0) return true;
  d.Messages.Erreur(cp("Il existe déjà un JA par défaut.\rCommencez par supprimer l'autre"));
  return false;
}

namespace {

// With licence false the number already on the card is left alone, which suits a search that
// started from it. The first name is copied as it comes; EnregistrerFiche capitalises it on
// saving.
void FicheDepuisLicencie(FicheContact& f, const typeJoueur& j, bool licence) {
  f.NOM = MajusculesAccentuees(j.NOM);
  f.PRENOM = j.PRENOM;
  if (licence) f.NUMEROLICENCE = j.NUMEROLICENCE;
  f.NUMEROCLUB = j.NUMEROCLUB;
  f.NOMCLUB = j.NOMCLUB;
  f.ARBITRE = CodeGradeArbitre(j.ARB);
  for (size_t i = 0; i < kCasesJA.size(); ++i)
    if (j.JA == kCasesJA[i]) f.ja[i] = true;
}

}  // namespace

// IDLICENCIE 0 marks the blank record that the look-ups give when nothing is found. The card is
// then left as it was.
bool RemplirFicheParLicence(TDATA& d, FicheContact& f, const typeJoueur& j) {
  if (j.IDLICENCIE == 0) {
    d.Messages.Erreur(cp("Aucun personne ne correspond à ce n° de licence"));
    return false;
  }
  FicheDepuisLicencie(f, j, false);
  return true;
}

// A blank record is refused without a message here. A club number already on the card acts as a
// check: if it differs from the licensee's, the user is warned and nothing is copied, while an
// empty one accepts any club.
bool RemplirFicheParRecherche(TDATA& d, FicheContact& f, const typeJoueur& j) {
  if (j.IDLICENCIE == 0) return false;
  if (!Rogner(f.NUMEROCLUB).empty() && Rogner(f.NUMEROCLUB) != j.NUMEROCLUB) {
    d.Messages.Avertir(cp("Une fiche a été trouvée, mais le n° du club ne correspond pas !"));
    return false;
  }
  FicheDepuisLicencie(f, j, true);
  return true;
}

// The short name found in the bases serves as proof that the club is known, so nothing is written
// when it is empty. Cancelling or entering blanks ends silently.
bool DefinirClubFavori(TDATA& d, const std::string& legende) {
  const auto r =
      d.Messages.Demander(legende, cp("N° du club favori : ?\rLa base du club doit être téléchargée"));
  if (!r || Rogner(*r).empty()) return false;
  const std::string libelle = NomCourtClubBase(d, *r);
  if (libelle.empty()) {
    d.Messages.Informer(cp("La base du club n'a pas été trouvée."));
    return false;
  }
  talvo::FichierReglages f(d.Racine);
  // The label is written only once the number has been, because && stops at the first failure.
  const bool ok = f.Ecrire({"CLUB_FAVORI", "numero", talvo::GenreReglage::Texte, ""}, *r) &&
                  f.Ecrire({"CLUB_FAVORI", "libelle", talvo::GenreReglage::Texte, ""}, libelle);
  if (!ok) {
    d.Messages.Avertir(cp("Le fichier des réglages n'a pas pu être écrit.\rAbandon"));
    return false;
  }
  d.Messages.Informer(cp("Enregistrement terminé."));
  return true;
}

// ---- imports and exports

namespace {

// Only name, first name and email (columns 1, 2 and 16) are looked at. A row holding nothing but a
// licence number therefore counts as empty and ends an import. Rows and columns are numbered from
// 1.
bool LigneVide(const talvo::excel::Feuille& f, int r) {
  return Rogner(f.Cellule(r, 1)).empty() && Rogner(f.Cellule(r, 2)).empty() &&
         Rogner(f.Cellule(r, 16)).empty();
}

// The export's header row ("nom", "prénom", ... "email").
bool EnteteExport(const talvo::excel::Feuille& f) {
  return Minuscules(Rogner(f.Cellule(1, 1))) == "nom" &&
         Minuscules(Rogner(f.Cellule(1, 2))) == cp("prénom") &&
         Minuscules(Rogner(f.Cellule(1, 16))) == "email";
}

}  // namespace

// Returns -1 when the workbook cannot be opened, 0 when it holds no contact, otherwise the number
// of cards added. Each row becomes a new card; existing cards are not searched for the same
// licence.
int ImporterContacts(TDATA& d, const std::filesystem::path& chemin) {
  talvo::excel::Classeur c;
  if (!OuvrirClasseurExcel(d, chemin, c)) return -1;
  Table& t = d.CDScontacts;
  // the first worksheet; when it is empty, the contacts of an export (a later worksheet under its
  // header row)
  const talvo::excel::Feuille* f = c.Numero(1);
  // A plain sheet has data from row 1. A file from ExporterContacts has an empty first sheet and
  // its header on the second, so it is read from sheet 2, row 2.
  int premiere = 1;
  if (f && LigneVide(*f, 1))
    for (int i = 2; i <= c.NombreFeuilles(); ++i)
      if (const talvo::excel::Feuille* g = c.Numero(i); g && EnteteExport(*g) && !LigneVide(*g, 2)) {
        f = g;
        premiere = 2;
        break;
      }
  int n = 0;
  std::string incomprises;  // "ligne 3 (JA2)": boxes left unticked for a text that is no tick
  // Reading stops at the first empty row, so contacts below a gap are not taken. Without a first
  // worksheet f is null, the loop does not run and the "no contact" warning follows.
  for (int r = premiere; f && !LigneVide(*f, r); ++r) {
    auto cell = [&](int col) { return f->Cellule(r, col); };
    const int l = t.AppendRow();
    t.Set(l, "NOM", MajusculesAccentuees(cell(1)));
    t.Set(l, "PRENOM", cell(2));
    t.Set(l, "NUMEROLICENCE", cell(3));
    t.Set(l, "NOMCLUB", cell(4));
    t.Set(l, "NUMEROCLUB", cell(5));
    t.Set(l, "VILLE", cell(6));
    t.Set(l, "CODEPOSTAL", cell(7));
    const int grade = ExtraireEntierSur(cell(8), 1, 0);
    // A negative result leaves ARBITRE unset, and a number above the highest grade code is lowered
    // to it: 9 is stored as 6.
    if (grade >= 0) t.Set(l, "ARBITRE", int32_t{std::min(grade, 6)});
    // The five boxes sit in columns 9 (JA1) to 13 (JAI). An unreadable text does not reject the
    // row: the box is left unticked and its place is added to the closing message.
    for (size_t i = 0; i < kCasesJA.size(); ++i) {
      const std::optional<bool> coche = talvo::excel::CaseCochee(cell(9 + static_cast<int>(i)));
      if (!coche)
        incomprises +=
            (incomprises.empty() ? "" : ", ") + ("ligne " + std::to_string(r) + " (" + kCasesJA[i] + ")");
      t.Set(l, kCasesJA[i], coche.value_or(false));
    }
    t.Set(l, "TELDOM", cell(14));
    t.Set(l, "TELMOB", cell(15));
    t.Set(l, "EMAIL", cell(16));
    ++n;
  }
  if (n == 0) {
    d.Messages.Avertir(cp("Aucun contact n'a été trouvé dans le fichier ") +
                       talvo::Utf8VersCp1252(chemin.filename().string()) +
                       cp(" : la première feuille est lue à partir de la ligne 1 (nom en A, prénom en B, "
                          "email en P), ou la feuille d'un export sous sa ligne d'en-tête.\rAbandon"));
    return 0;
  }
  std::string fin = cp("Import terminé.");
  if (!incomprises.empty()) fin += cp("\rCases JA non comprises, laissées décochées : ") + incomprises;
  d.Messages.Informer(fin);
  return n;
}

// The rows in lignes are used without a range check, so they must be current indexes of the
// contact table. The sixteen columns follow the order ImporterContacts reads, and ARBITRE goes out
// as its code, not as the grade's text.
bool ExporterContacts(TDATA& d, const std::filesystem::path& chemin, const std::vector<int>& lignes) {
  const Table& t = d.CDScontacts;
  std::vector<talvo::excel::FeuilleEcrite> f(2);
  // This sheet stays empty on purpose: ImporterContacts looks for the header row on later sheets
  // only when the first one is empty. With the contacts placed first, the header would be read
  // back as a person.
  f[0].nom = "Feuil1";
  f[1].nom = "CDSversEXCEL";
  f[1].lignes.push_back({"nom", cp("prénom"), cp("n° licence"), "nom club", cp("n° club"), "ville",
                         "code postal", "arbitre", "JA1", "JA2", "JA3", "JAN", "JAI", "tel Dom", "tel Mob ",
                         "email"});
  for (int r : lignes) {
    std::vector<std::string> l = {T(t, r, "NOM"),           T(t, r, "PRENOM"),
                                  T(t, r, "NUMEROLICENCE"), T(t, r, "NOMCLUB"),
                                  T(t, r, "NUMEROCLUB"),    T(t, r, "VILLE"),
                                  T(t, r, "CODEPOSTAL"),    std::to_string(E(t, r, "ARBITRE"))};
    for (const char* c : kCasesJA) l.push_back(B(t, r, c) ? "Vrai" : "Faux");
    l.push_back(T(t, r, "TELDOM"));
    l.push_back(T(t, r, "TELMOB"));
    l.push_back(T(t, r, "EMAIL"));
    f[1].lignes.push_back(std::move(l));
  }
  const talvo::Status s = talvo::excel::EcrireClasseur(chemin, f);
  if (!s) {
    d.Messages.Avertir("Le fichier " + talvo::Utf8VersCp1252(chemin.filename().string()) +
                       cp(" n'a pas pu être écrit :\r") + s.message + "\rAbandon");
    return false;
  }
  d.Messages.Informer("le fichier " + talvo::Utf8VersCp1252(chemin.filename().string()) +
                      cp(" est à récupérer dans le dossier ") +
                      talvo::Utf8VersCp1252(chemin.parent_path().string()));
  return true;
}

// The server's availability is checked once, then each card with a licence number causes one
// request. Only grades and club are replaced; names, address, telephones and email stay. With 10
// cards, 2 without a licence and 1 unanswered, it returns 7 and the message mentions 1.
int RafraichirContacts(TDATA& d, ServeurLicences& serveur) {
  if (const std::string refus = serveur.Indisponible(); !refus.empty()) {
    d.Messages.Avertir(refus);  // nothing asked, every card as it was
    return 0;
  }
  Table& t = d.CDScontacts;
  t.SetFiltered(false);
  int faites = 0, sansReponse = 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string licence = T(t, r, "NUMEROLICENCE");
    if (Rogner(licence).empty()) continue;
    const auto reponses = LireReponseLicences(serveur.ReponseLicence(licence));
    // This test has to come before GradesDepuis, which would clear the grades if given a blank
    // record.
    if (reponses.empty() || reponses.front().joueur.IDLICENCIE == 0) {
      ++sansReponse;  // no answer: the card keeps its club and grades
      continue;
    }
    const typeJoueur& j = reponses.front().joueur;
    GradesDepuis(t, r, j.ARB, j.JA);
    t.Set(r, "NOMCLUB", j.NOMCLUB);
    t.Set(r, "NUMEROCLUB", j.NUMEROCLUB);
    ++faites;
  }
  std::string m = cp("Terminé");
  if (sansReponse > 0)
    m += "\r" + std::to_string(sansReponse) +
         cp(sansReponse == 1 ? " fiche sans réponse du serveur n'a pas été modifiée."
                             : " fiches sans réponse du serveur n'ont pas été modifiées.");
  d.Messages.Informer(m);
  return faites;
}

namespace {

bool ClubFavoriDefini(TDATA& d, const EtatCarnet& e) {
  if (!e.numeroClubFavori.empty()) return true;
  d.Messages.Informer(cp("Aucun club favori n'a été défini."));
  return false;
}

}  // namespace

// The contact table is emptied and read again from disk first, so changes not yet saved are
// dropped. The licensees of the favourite club's base are then merged by licence number, and
// CDSjoueurs is emptied before and after use, whatever it held.
void PlacerArbitresClubFavori(TDATA& d, const EtatCarnet& e) {
  if (!ClubFavoriDefini(d, e)) return;
  Table& t = d.CDScontacts;
  t.SetFiltered(false);
  t.EmptyDataSet();
  if (std::filesystem::exists(talvo::DossierConfig(d) / kFichier))
    talvo::ChargerFichierConfig(d, t, kFichier);
  Table& j = d.CDSjoueurs;
  j.SetFiltered(false);
  j.EmptyDataSet();
  const std::string fichier = FichierBaseClub(d, e.numeroClubFavori);
  if (!fichier.empty() && std::filesystem::exists(fichier) && LireBaseClub(d, fichier, j)) {
    for (int r = 0; r < j.RowCount(); ++r) {
      const std::string licence = T(j, r, "NUMEROLICENCE");
      // One grade is enough to be taken: a licensee with JA "JA2" and no ARB gets a card with that
      // box ticked and ARBITRE 0. Without a licence number there is no key to merge on.
      if (licence.empty() || (T(j, r, "ARB").empty() && T(j, r, "JA").empty())) continue;
      const int c = LigneDeLicence(t, licence);
      GradesDepuis(t, c, T(j, r, "ARB"), T(j, r, "JA"));
      t.Set(c, "NOMCLUB", T(j, r, "NOMCLUB"));
      t.Set(c, "NUMEROCLUB", T(j, r, "NUMEROCLUB"));
      t.Set(c, "NOM", T(j, r, "NOM"));
      t.Set(c, "PRENOM", T(j, r, "PRENOM"));
      t.Set(c, "NUMEROLICENCE", licence);
    }
  }
  const bool ecrit = EnregistrerContacts(d);  // a refusal was told
  j.EmptyDataSet();
  if (ecrit) d.Messages.Informer(cp("Enregistrement terminé."));
}

// An empty result means that the user has already been told why, either no favourite club or no
// base file on disk, so the caller need not add a message.
std::string BaseClubFavori(TDATA& d, const EtatCarnet& e) {
  if (!ClubFavoriDefini(d, e)) return {};
  const std::string fichier = FichierBaseClub(d, e.numeroClubFavori);
  if (fichier.empty() || !std::filesystem::exists(fichier)) {
    d.Messages.Informer(cp("Vous devez commencer par télécharger la base de ") + e.libelleClubFavori);
    return {};
  }
  return fichier;
}

// CDSjoueurs must already hold the licensees to choose from, since nothing is loaded here; a
// licence not found in it is skipped. Unlike PlacerArbitresClubFavori, it takes players without
// any grade and keeps the contact table as it is in memory, so pending changes are saved with the
// new cards.
void PlacerJoueursChoisis(TDATA& d, const std::vector<std::string>& licences) {
  Table& t = d.CDScontacts;
  Table& j = d.CDSjoueurs;
  t.SetFiltered(false);
  j.SetFiltered(false);
  for (const std::string& licence : licences) {
    const int r = j.FindRow("NUMEROLICENCE", Value(licence));
    if (r < 0) continue;
    const int c = LigneDeLicence(t, licence);
    GradesDepuis(t, c, T(j, r, "ARB"), T(j, r, "JA"));
    t.Set(c, "NOMCLUB", T(j, r, "NOMCLUB"));
    t.Set(c, "NUMEROCLUB", T(j, r, "NUMEROCLUB"));
    t.Set(c, "NOM", MajusculesAccentuees(T(j, r, "NOM")));
    t.Set(c, "PRENOM", CapitaliserMots(T(j, r, "PRENOM")));
    t.Set(c, "NUMEROLICENCE", licence);
  }
  const bool ecrit = EnregistrerContacts(d);  // a refusal was told
  // The working table is emptied whether or not the save succeeded, so it must be filled again
  // before another call.
  j.EmptyDataSet();
  if (ecrit) d.Messages.Informer(cp("Enregistrement terminé."));
}
