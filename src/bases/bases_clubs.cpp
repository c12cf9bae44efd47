/*
 * Keeps d.ListeBases, the index of the licensee bases known to the program, and finds licensees
 * through it. An entry of origin "D" is a file on disk, one of origin "C" a club already
 * registered in the workbook (d.CDSinscrits). Look-ups by licence generally try the registered
 * licensees, then the disk files, and some of them the server last. They read the index as it
 * stands, so ConstruireListeBases has to run again after a base file or the registered licensees
 * change. That rebuild invalidates pointers, references and indices into the list.
 */
#include "bases/bases_clubs.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "bases/licencies_serveur.h"
#include "bases/telechargement_bases.h"
#include "core/accesseurs.h"
#include "core/dates.h"
#include "core/fichiers.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"
#include "platform/paths.h"
#include "server/client_zuno.h"
#include "server/reponse.h"
#include "server/services_serveur.h"

namespace {

// The one club number whose entry stays in ListeBases without a full time stamp.
const char* const kNumeroNonLicencies = "00NL0001";

// Ties a text column to its member of typeJoueur. The same table drives both reading and writing,
// so a text field added to it is handled in both directions; the three integer columns are handled
// by hand.
struct ChampTexte {
  const char* nom;
  std::string typeJoueur::*membre;
};
const ChampTexte kTextes[] = {
    {"NUMEROLICENCE", &typeJoueur::NUMEROLICENCE},
    {"NOM", &typeJoueur::NOM},
    {"PRENOM", &typeJoueur::PRENOM},
    {"POINTSCLASSEMENTS", &typeJoueur::POINTSCLASSEMENTS},
    {"DATEMUTATION", &typeJoueur::DATEMUTATION},
    {"NATIONALITE", &typeJoueur::NATIONALITE},
    {"CATEGORIE", &typeJoueur::CATEGORIE},
    {"CATEGORIEADMINISTRATIVE", &typeJoueur::CATEGORIEADMINISTRATIVE},
    {"DATEVALIDATIONLICENCE", &typeJoueur::DATEVALIDATIONLICENCE},
    {"TYPELICENCE", &typeJoueur::TYPELICENCE},
    {"ECHELON", &typeJoueur::ECHELON},
    {"PLACE", &typeJoueur::PLACE},
    {"SEXE", &typeJoueur::SEXE},
    {"MENSUELS", &typeJoueur::MENSUELS},
    {"CERTIFICAT", &typeJoueur::CERTIFICAT},
    {"NUMEROCLUB", &typeJoueur::NUMEROCLUB},
    {"NOMCLUB", &typeJoueur::NOMCLUB},
    {"NAISSANCE", &typeJoueur::NAISSANCE},
    {"MAJ", &typeJoueur::MAJ},
    {"POINTSPHASE1", &typeJoueur::POINTSPHASE1},
    {"ARB", &typeJoueur::ARB},
    {"JA", &typeJoueur::JA},
    {"CLUBCOURT", &typeJoueur::CLUBCOURT},
};

std::string Texte(const talvo::Table& t, int row, const char* champ) {
  return talvo::TexteDe(t.Get(row, champ));
}
int Entier(const talvo::Table& t, int row, const char* champ) { return talvo::EntierDe(t.Get(row, champ)); }

}  // namespace

// The row must already exist. JoueurDeLigne is the reverse operation and has to cover the same
// columns.
void EcrireJoueurBase(talvo::Table& t, int row, const typeJoueur& j) {
  t.Set(row, "IDLICENCIE", int32_t{j.IDLICENCIE});
  t.Set(row, "IDJOUEUREQUIPE", int32_t{j.IDJOUEUREQUIPE});
  t.Set(row, "RANGDANSEQUIPE", int32_t{j.RANGDANSEQUIPE});
  for (const ChampTexte& c : kTextes) t.Set(row, c.nom, j.*c.membre);
}

namespace {

// Starts from JoueurVide, so a member without a column here keeps its blank value.
typeJoueur JoueurDeLigne(const talvo::Table& t, int row) {
  typeJoueur j = JoueurVide();
  j.IDLICENCIE = Entier(t, row, "IDLICENCIE");
  j.IDJOUEUREQUIPE = Entier(t, row, "IDJOUEUREQUIPE");
  j.RANGDANSEQUIPE = Entier(t, row, "RANGDANSEQUIPE");
  for (const ChampTexte& c : kTextes) j.*c.membre = Texte(t, row, c.nom);
  return j;
}

// A registered licensee keeps a transfer date of at most 365 days.
typeJoueur InscritDeLigne(TDATA& d, int row, const talvo::Horloge& h) {
  typeJoueur j = JoueurDeLigne(d.CDSinscrits, row);
  if (!j.DATEMUTATION.empty()) {
    // Starts above the limit, so a date that cannot be converted is treated as too old and
    // cleared. A transfer 365 days old is kept, one of 366 is cleared; only the returned copy
    // changes, not the row.
    int jours = 366;
    try {
      jours = JoursDepuisDate(j.DATEMUTATION, h);
    } catch (const ErreurConversion&) {
    }
    if (jours > 365) j.DATEMUTATION.clear();
  }
  return j;
}

}  // namespace

void AvertirPasUneBase(TDATA& d, const std::filesystem::path& chemin) {
  d.Messages.Avertir(TexteChemin(chemin) + talvo::cp(" n'est pas une base de licenciés.") + "\r" + "Abandon" +
                     "\r");
}

namespace {

// Six runs of digits: a time stamp "dd/mm/yyyy hh:nn:ss".
bool SixNombres(const std::string& s) {
  // Counts where a run of digits starts: "12/03/2024 08:15:00" has six, a date alone has three.
  // The values themselves are not checked.
  int runs = 0;
  bool dans = false;
  for (char c : s) {
    const bool chiffre = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (chiffre && !dans) ++runs;
    dans = chiffre;
  }
  return runs >= 6;
}

// Year and month of a "dd/mm/yyyy" text, read by position: "05/09/2024" gives 2024 and 9. Text
// after the tenth character is ignored, and neither the separators nor the range of the month are
// checked. A shorter text or a non-digit in those places gives nothing.
std::optional<std::pair<int, int>> AnneeMois(const std::string& date) {
  if (date.size() < 10) return std::nullopt;
  auto nombre = [&](size_t de, size_t n) -> std::optional<int> {
    int v = 0;
    for (size_t i = de; i < de + n; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(date[i]))) return std::nullopt;
      v = v * 10 + (date[i] - '0');
    }
    return v;
  };
  const auto mois = nombre(3, 2), annee = nombre(6, 4);
  if (!mois || !annee) return std::nullopt;
  return std::pair{*annee, *mois};
}

// The first entry of the club whose asked field is filled, so an entry with a blank field does not
// hide a later one. The list is sorted by club name and the sort is stable: with equal names the
// disk entry, added first, comes before the workbook's. The pointer holds only until the list is
// rebuilt.
const typeBase* PremiereEntree(TDATA& d, const std::string& numero, std::string typeBase::*champ,
                               const char* origine = nullptr) {
  for (const typeBase& b : d.ListeBases)
    if (b.NUMEROCLUB == numero && !(b.*champ).empty() && (!origine || b.ORIGINE == origine)) return &b;
  return nullptr;
}

bool Existe(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && std::filesystem::is_regular_file(chemin, ec);
}

// A base file named in the code page by an older version takes the UTF-8 name of the same
// characters; it keeps its name when that one is taken or the folder is read-only.
void NommerEnUtf8(std::filesystem::path& chemin) {
  const std::string nom = chemin.filename().string();
  if (talvo::EstUtf8(nom)) return;
  const std::filesystem::path nouveau = chemin.parent_path() / talvo::Utf8Lisible(nom);
  std::error_code ec;
  // rename can replace an existing file, so the new name must be free. symlink_status does not
  // follow links, which makes a dangling link count as taken; a failed query also yields another
  // type than not_found and leaves the file alone.
  if (std::filesystem::symlink_status(nouveau, ec).type() != std::filesystem::file_type::not_found) return;
  std::filesystem::rename(chemin, nouveau, ec);
  // The caller's path changes only once the rename has succeeded, so it points at the file in both
  // cases.
  if (!ec) chemin = nouveau;
}

}  // namespace

std::filesystem::path DossierBasesClubs(const TDATA& d) { return d.Racine / "TALVObasesClubs"; }

// Punctuation and spaces are dropped from the name: "S.C. Test-Nord" gives
// baseClub_SCTestNord.cds. Names that differ only by those characters therefore share one file.
std::filesystem::path CheminBaseClub(const TDATA& d, const std::string& nomClub) {
  std::string nom;
  for (char c : nomClub)
    if (std::string_view("'*/\\-.;:, ()_").find(c) == std::string_view::npos) nom += c;
  const std::string stocke = "baseClub_" + nom + ".cds";
  const std::filesystem::path chemin = DossierBasesClubs(d) / talvo::NomFichierSur(stocke);
  // a base written by an older version under the code page's bytes of the name
  const std::filesystem::path ancien = DossierBasesClubs(d) / stocke;
  // The old file is used only while no file has the new name, so a save goes back into it instead
  // of leaving two bases for one club.
  if (ancien != chemin && !Existe(chemin.string()) && Existe(ancien.string())) return ancien;
  return chemin;
}

// Compares the table with the layout of CDSinscrits: same number of columns, same names in the
// same order whatever their case, and text or integer in the same places. The order matters
// because ImporterBaseDansClasseur copies by column index. While CDSinscrits has no fields, every
// table is refused.
bool EstTableLicencies(const TDATA& d, const talvo::Table& t) {
  const auto& attendu = d.CDSinscrits.Fields();
  const auto& lu = t.Fields();
  if (attendu.empty() || lu.size() != attendu.size()) return false;
  for (size_t i = 0; i < lu.size(); ++i) {
    if (Majuscules(lu[i].name) != Majuscules(attendu[i].name)) return false;
    const bool texteAttendu = attendu[i].kind == talvo::FieldKind::Text;
    // A memo column passes for text and, below, an auto-increment one for an integer; other kinds
    // are refused.
    const bool texteLu = lu[i].kind == talvo::FieldKind::Text || lu[i].kind == talvo::FieldKind::Memo;
    if (texteAttendu != texteLu) return false;
    if (!texteAttendu && lu[i].kind != talvo::FieldKind::Integer && lu[i].kind != talvo::FieldKind::AutoInc)
      return false;
  }
  return true;
}

// Loads into a local table first, so the caller's table is replaced only by a base that was read
// and recognised.
bool LireOctetsBaseClub(const TDATA& d, std::string_view octets, talvo::Table& t) {
  talvo::Table lu("base");
  if (!lu.LoadFromImage(octets).ok || !EstTableLicencies(d, lu)) return false;
  t = std::move(lu);
  return true;
}

// Same rule as LireOctetsBaseClub: on failure t is left as it was.
bool LireBaseClub(const TDATA& d, const std::filesystem::path& chemin, talvo::Table& t) {
  talvo::Table lu("base");
  if (!lu.LoadFromFile(chemin).ok || !EstTableLicencies(d, lu)) return false;
  t = std::move(lu);
  return true;
}

// Compares bytes as unsigned, so accented letters of the code page come after the ASCII ones. The
// stable sort keeps the disk entry ahead of the workbook's for the same name, which PremiereEntree
// relies on.
void TrierListeBases(TDATA& d) {
  std::stable_sort(d.ListeBases.begin(), d.ListeBases.end(), [](const typeBase& a, const typeBase& b) {
    return std::lexicographical_compare(
        a.NOMCLUB.begin(), a.NOMCLUB.end(), b.NOMCLUB.begin(), b.NOMCLUB.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
}

// Rebuilds the index from nothing: the disk files, then the registered clubs, then the sort and
// the removal of undated entries. It reads every base file found, renames some of them and warns
// about each one that is not a licensee base.
void ConstruireListeBases(TDATA& d) {
  d.ListeBases.clear();
  const std::filesystem::path dossier = DossierBasesClubs(d);
  std::error_code ec;
  if (std::filesystem::is_directory(dossier, ec)) {
    TScruteDossier scrute;
    scrute.Dossier = dossier;
    scrute.Filtre = "baseClub_*.cds";
    scrute.SousDossier = true;
    scrute.MaxPenetration = 10;
    // The paths are gathered first and handled after the scan, because NommerEnUtf8 may rename
    // files in the folders being walked.
    std::vector<std::filesystem::path> trouves;
    scrute.OnFichier = [&trouves](TScruteDossier&, const std::filesystem::path& nom) {
      trouves.push_back(nom);
    };
    scrute.Execute();
    for (std::filesystem::path nom : trouves) {
      NommerEnUtf8(nom);
      talvo::Table t;
      if (!LireBaseClub(d, nom, t)) {
        AvertirPasUneBase(d, nom);
        continue;
      }
      typeBase b;
      // The first row speaks for the whole file. A base without rows keeps a blank number and
      // date, and the last step drops it.
      if (t.RowCount() > 0) {
        b.NUMEROCLUB = Texte(t, 0, "NUMEROCLUB");
        b.NOMCLUB = ApostrophesSimples(Texte(t, 0, "NOMCLUB"));
        b.CLUBCOURT = ApostrophesSimples(Texte(t, 0, "CLUBCOURT"));
        b.MAJ = Texte(t, 0, "MAJ");
      }
      b.NBLICENCIES = t.RowCount();
      b.FICHIER = nom.string();
      b.ORIGINE = "D";
      d.ListeBases.push_back(b);
    }
  }
  if (d.CDSinscrits.Active()) {
    // A filter left on could hide registered clubs from the loops and look-ups below.
    d.CDSinscrits.SetFiltered(false);
    std::set<std::string> numeros;
    for (int r = 0; r < d.CDSinscrits.RowCount(); ++r) {
      const std::string n = Majuscules(Rogner(Texte(d.CDSinscrits, r, "NUMEROCLUB")));
      // Only numbers of eight characters get an entry; the set keeps one of each.
      if (n.size() == 8) numeros.insert(n);
    }
    for (const std::string& n : numeros) {
      typeBase b;
      // The search uses the trimmed, upper-cased number. If no row holds it in that form, the
      // entry stays blank and is removed at the end.
      const int r = d.CDSinscrits.FindRow("NUMEROCLUB", talvo::Value{n});
      if (r >= 0) {
        b.NOMCLUB = ApostrophesSimples(Texte(d.CDSinscrits, r, "NOMCLUB"));
        b.CLUBCOURT = ApostrophesSimples(Texte(d.CDSinscrits, r, "CLUBCOURT"));
        b.NUMEROCLUB = Texte(d.CDSinscrits, r, "NUMEROCLUB");
        b.MAJ = Texte(d.CDSinscrits, r, "MAJ");
        b.NBLICENCIES = CompterInscritsClub(d, n);
        // Where the club's disk base belongs, whether or not that file exists.
        b.FICHIER = CheminBaseClub(d, Majuscules(b.NOMCLUB)).string();
        b.ORIGINE = "C";
      }
      d.ListeBases.push_back(b);
    }
  }
  TrierListeBases(d);
  // An entry must have a date and a time in MAJ to stay, except that of the unlicensed club, which
  // may lack them.
  std::erase_if(d.ListeBases,
                [](const typeBase& b) { return b.NUMEROCLUB != kNumeroNonLicencies && !SixNombres(b.MAJ); });
}

// A club can have an entry of each origin, so this and BaseSurDisque can both be true.
bool BaseIncluseDansClasseur(TDATA& d, const std::string& n) {
  return std::any_of(d.ListeBases.begin(), d.ListeBases.end(),
                     [&](const typeBase& b) { return b.NUMEROCLUB == n && b.ORIGINE == "C"; });
}
bool BaseSurDisque(TDATA& d, const std::string& n) {
  return std::any_of(d.ListeBases.begin(), d.ListeBases.end(),
                     [&](const typeBase& b) { return b.NUMEROCLUB == n && b.ORIGINE == "D"; });
}
bool ClubAUneBase(TDATA& d, const std::string& n) {
  return std::any_of(d.ListeBases.begin(), d.ListeBases.end(),
                     [&](const typeBase& b) { return b.NUMEROCLUB == n; });
}
// This is the pseudo-club number that ConstruireBaseComite writes in its rows.
bool ClubNonLicencies(const std::string& n) { return Rogner(n) == "99999999"; }
std::string NomClubBase(TDATA& d, const std::string& n) {
  const typeBase* b = PremiereEntree(d, n, &typeBase::NOMCLUB);
  return b ? b->NOMCLUB : std::string();
}
std::string NomCourtClubBase(TDATA& d, const std::string& n) {
  const typeBase* b = PremiereEntree(d, n, &typeBase::CLUBCOURT);
  return b ? b->CLUBCOURT : std::string();
}
std::string FichierBaseClub(TDATA& d, const std::string& n) {
  const typeBase* b = PremiereEntree(d, n, &typeBase::FICHIER);
  return b ? b->FICHIER : std::string();
}
// Restricted to the workbook's entry; the disk base of the same club may have another date.
std::string DateBaseClasseur(TDATA& d, const std::string& n) {
  const typeBase* b = PremiereEntree(d, n, &typeBase::MAJ, "C");
  return b ? b->MAJ : std::string();
}

// The list is rebuilt first, and the index holds only until the next rebuild. Entries sharing one
// name count as one match and the first index is returned; two different names make the search
// ambiguous and give -1, as does no match. The search text is upper-cased but the club names are
// compared as stored.
int IndiceBaseParNom(TDATA& d, const std::string& partieNom) {
  ConstruireListeBases(d);
  const std::string cherche = Majuscules(partieNom);
  std::string trouve;
  int indice = -1;
  for (size_t i = 0; i < d.ListeBases.size(); ++i) {
    const std::string& nom = d.ListeBases[i].NOMCLUB;
    if (nom.find(cherche) == std::string::npos) continue;
    if (indice < 0) {
      trouve = nom;
      indice = static_cast<int>(i);
    } else if (nom != trouve) {
      return -1;
    }
  }
  return indice;
}

// Exact comparison, without trimming or change of case. It leaves the table's filter as it is;
// ConstruireListeBases switches it off before calling.
int CompterInscritsClub(TDATA& d, const std::string& n) {
  int count = 0;
  for (int r = 0; r < d.CDSinscrits.RowCount(); ++r)
    if (Texte(d.CDSinscrits, r, "NUMEROCLUB") == n) ++count;
  return count;
}

// A phase is half a calendar year, January to June or July to December. With the clock at
// 15/08/2024, "01/07/2024" is in the current phase and "30/06/2024" is not; an unreadable date is
// in none.
bool EstDePhaseCourante(const std::string& date, const talvo::Horloge& h) {
  const auto am = AnneeMois(date);
  if (!am) return false;
  int annee = 0, mois = 0, jour = 0;
  DecoderDate(h.Maintenant(), annee, mois, jour);
  return am->first == annee && (am->second < 7) == (mois < 7);
}

// False as soon as one date is unreadable, even when both texts are identical.
bool MemePhase(const std::string& date1, const std::string& date2) {
  const auto a = AnneeMois(date1), b = AnneeMois(date2);
  return a && b && a->first == b->first && (a->second < 7) == (b->second < 7);
}

// Merges a base file into the registered licensees: a row with the same IDLICENCIE is overwritten,
// another is appended, and registered licensees absent from the file stay. False for a missing,
// foreign or empty base; only the foreign one brings a warning.
bool ImporterBaseDansClasseur(TDATA& d, const std::string& chemin) {
  if (Rogner(chemin).empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return false;
  talvo::Table t;
  if (!LireBaseClub(d, chemin, t)) {
    AvertirPasUneBase(d, chemin);
    return false;
  }
  if (t.RowCount() == 0) return false;
  talvo::Table& ins = d.CDSinscrits;
  ins.SetFiltered(false);
  const int nb = ins.FieldCount();
  for (int r = 0; r < t.RowCount(); ++r) {
    // Column 0 of the file is taken as IDLICENCIE. The layout check made by LireBaseClub is what
    // allows this and the copy by index below. If an id occurs twice in the file, its last row
    // wins.
    int cible = ins.FindRow("IDLICENCIE", t.Get(r, 0));
    if (cible < 0) cible = ins.AppendRow();
    for (int f = 0; f < nb; ++f) ins.Set(cible, f, t.Get(r, f));
  }
  // The merged clubs now need their "C" entries. Callers must not hold on to entries of ListeBases
  // across this call.
  ConstruireListeBases(d);
  return true;
}

// Returns the clubs of the workbook that could not be loaded. A club without an index entry has an
// empty path, which the import refuses quietly. Each successful import rebuilds the list, so a
// later club brought in by the same file is skipped. The pseudo-club 99999999 is not reported.
std::vector<std::string> ChargerBasesDuClasseur(TDATA& d) {
  ConstruireListeBases(d);
  std::vector<std::string> manquants;
  for (const std::string& club : talvo::ClubsDuClasseur(d)) {
    if (BaseIncluseDansClasseur(d, club)) continue;
    if (!ImporterBaseDansClasseur(d, FichierBaseClub(d, club)) && !ClubNonLicencies(club))
      manquants.push_back(club);
  }
  return manquants;
}

// Warns only when the list of missing clubs differs from the one already told; the same clubs in
// another order count as a difference. The returned list can be passed back on the next call to
// avoid repeating the warning.
std::vector<std::string> ImporterBasesDuClasseur(TDATA& d, const std::vector<std::string>& dejaSignales) {
  const std::vector<std::string> manquants = ChargerBasesDuClasseur(d);
  if (!manquants.empty() && manquants != dejaSignales) {
    std::string texte = talvo::cp(
        "la ou les bases suivantes n'ont pas pu être chargées dans le classeur.\r"
        "elles ne sont pas présentes dans le dossier TALVObasesClubs.\r\r"
        "1 - vous devez les télécharger\r"
        "2 - recharger ce classeur pour qu'elles y soient incluses automatiquement.\r\r");
    for (const std::string& club : manquants) texte += talvo::cp("club n° ") + club + "\r";
    d.Messages.Avertir(texte);
  }
  return manquants;
}

// ---------------------------------------------------------------- look-ups

namespace {

// Returns its argument so that the settings can be read inside the constructor's initialiser list.
talvo::ServicesServeur& Configure(talvo::ServicesServeur& s) {
  s.Configurer();
  return s;
}

}  // namespace

// reseau_ is set first: the client is taken once the settings are read again
ContexteRecherche::ContexteRecherche(talvo::ServicesServeur& s)
    : reseau_(&Configure(s).Reseau()), serveur_(&s.Client()) {}

bool EstConnecteInternet(const ContexteRecherche& c) { return c.Reseau().ConnexionInternet(); }

// The club is blanked first, so each early return means "not found". No request is sent for a
// number that is not eight characters long, when the client refuses, or offline; the reply must
// hold exactly one item.
void ChercherClubServeur(TDATA&, const std::string& numero, typeClub& club, const ContexteRecherche& c) {
  club = typeClub{};
  if (numero.size() != 8 || !c.Serveur().Refus().empty() || !EstConnecteInternet(c)) return;
  const std::string reponse =
      c.Serveur().RequeteAPI("M", "xml_recup_club", talvo::Parametre("numero", numero) + "&rmode=XML");
  if (reponse.empty() || Rogner(reponse) == "erreur2") return;
  talvo::ReponseServeur r;
  if (!r.Lire(reponse) || r.NombreItems() != 1) return;
  club.idclub = ExtraireEntierSur(r.Champ(0, "idclub"), 1, 0);
  club.numero = r.Champ(0, "numero");
  club.nom = r.Champ(0, "nom");
  club.nomcourt = r.Champ(0, "nomcourt");
}

// Leaves j blank when there is no answer. If the reply holds several items, each overwrites the
// one before and the last is kept.
void ChercherLicencieServeur(TDATA& d, const std::string& licence, typeJoueur& j,
                             const ContexteRecherche& c) {
  j = JoueurVide();
  // an installation without the server's settings does not ask it
  if (!c.Serveur().Refus().empty() || !EstConnecteInternet(c)) return;
  const std::string reponse =
      c.Serveur().RequeteAPI("M", "xml_licence_c", talvo::Parametre("licence", licence));
  // A reply of four characters or fewer counts as no answer.
  if (reponse.size() <= 4 || Rogner(reponse) == "erreur4") return;
  talvo::ReponseServeur r;
  if (!r.Lire(reponse)) return;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    OptionsLicencieServeur o;
    o.mensuels = MensuelsServeur(r, i);
    o.maintenant = d.Horloge.Maintenant();
    o.nomClubTel = true;
    typeClub club;
    // A second request, per item, for the short name of the club; if it fails the short name is
    // simply blank.
    ChercherClubServeur(d, r.Champ(i, "numclub"), club, c);
    o.clubCourt = club.nomcourt;
    j = LicencieServeur(r, i, o);
  }
}

namespace {

// A null club accepts any club. j is written only on a match, so callers blank it beforehand.
bool ChercherDansFichier(TDATA& d, const std::string& fichier, const std::string& licence,
                         const std::string* club, typeJoueur& j) {
  if (!Existe(fichier)) return false;
  talvo::Table t;
  if (!LireBaseClub(d, fichier, t)) return false;
  for (int r = 0; r < t.RowCount(); ++r)
    if (Texte(t, r, "NUMEROLICENCE") == licence && (!club || Texte(t, r, "NUMEROCLUB") == *club)) {
      j = JoueurDeLigne(t, r);
      return true;
    }
  return false;
}

}  // namespace

// Registered licensees first, then the disk, then the server. When the club has its own base file
// only that file is read; otherwise every disk base is tried.
void ChercherLicencieParLicenceEtClub(TDATA& d, const std::string& club, const std::string& licence,
                                      typeJoueur& j, const ContexteRecherche& c) {
  j = JoueurVide();
  d.CDSinscrits.SetFiltered(false);
  const int r =
      d.CDSinscrits.FindRow({"NUMEROLICENCE", "NUMEROCLUB"}, {talvo::Value{licence}, talvo::Value{club}});
  if (r >= 0) {
    j = InscritDeLigne(d, r, d.Horloge);
    return;
  }
  const std::string p = FichierBaseClub(d, club);
  if (Existe(p)) {
    if (ChercherDansFichier(d, p, licence, &club, j)) return;
  } else {
    bool trouve = false;
    // A copy, so a rebuild of d.ListeBases while the files are read cannot invalidate the loop.
    const std::vector<typeBase> liste = d.ListeBases;
    for (const typeBase& b : liste) {
      if (b.ORIGINE != "D") continue;
      typeJoueur lu;
      // Each base is searched under its own club number, so the licensee found may belong to
      // another club than the one asked. The loop runs to the end: the last match wins.
      if (ChercherDansFichier(d, FichierBaseClub(d, b.NUMEROCLUB), licence, &b.NUMEROCLUB, lu)) {
        j = lu;
        trouve = true;
      }
    }
    if (trouve) return;
  }
  ChercherLicencieServeur(d, licence, j, c);
}

// Stops at the first match, registered licensees before files. A match in the workbook goes
// through InscritDeLigne and may lose an old transfer date; one from a file keeps it.
bool ChercherLicencieLocal(TDATA& d, const std::string& licence, typeJoueur& j) {
  j = JoueurVide();
  if (Rogner(licence).empty()) return false;
  d.CDSinscrits.SetFiltered(false);
  const int r = d.CDSinscrits.FindRow("NUMEROLICENCE", talvo::Value{licence});
  if (r >= 0) {
    j = InscritDeLigne(d, r, d.Horloge);
    return true;
  }
  const std::vector<typeBase> liste = d.ListeBases;
  for (const typeBase& b : liste)
    if (ChercherDansFichier(d, b.FICHIER, licence, nullptr, j)) return true;
  return false;
}

// A blank licence ends here with a blank licensee and does not reach the server.
void ChercherLicencieParLicence(TDATA& d, const std::string& licence, typeJoueur& j,
                                const ContexteRecherche& c) {
  if (Rogner(licence).empty()) {
    j = JoueurVide();
    return;
  }
  if (!ChercherLicencieLocal(d, licence, j)) ChercherLicencieServeur(d, licence, j, c);
}

// Unlike ChercherLicencieLocal, it looks only among the registered licensees and warns the user
// when the licence is not there.
typeJoueur LireInscritParLicence(TDATA& d, const std::string& licence) {
  const std::string l = Rogner(licence);
  if (l.empty()) return JoueurVide();
  d.CDSinscrits.SetFiltered(false);
  const int r = d.CDSinscrits.FindRow("NUMEROLICENCE", talvo::Value{l});
  if (r >= 0) return InscritDeLigne(d, r, d.Horloge);
  d.Messages.Avertir(std::to_string(l.size()) + "\r" + l + "\r" + l + "\r" + talvo::cp("non trouvée"));
  return JoueurVide();
}

// Reads only the file indexed for the club: neither the registered licensees nor the server are
// tried.
void ChercherLicencieDansBaseClub(TDATA& d, const std::string& club, const std::string& licence,
                                  typeJoueur& j) {
  j = JoueurVide();
  const std::string p = FichierBaseClub(d, club);
  if (!ChercherDansFichier(d, p, licence, &club, j)) j = JoueurVide();
}

// Local sources only. The registered licensees are read before the files, so when a licence is in
// both, the workbook's version is the one kept. An empty club means all clubs.
std::vector<typeJoueur> ChercherLicenciesParNom(TDATA& d, const std::string& debutNom,
                                                const std::string& club) {
  const std::string debut = NomPersonneAffiche(Rogner(debutNom));
  std::vector<typeJoueur> r;
  std::set<std::string> licences;
  auto garder = [&](const typeJoueur& j) {
    if (!CommencePar(NomPersonneAffiche(j.NOM), debut)) return;
    if (!club.empty() && j.NUMEROCLUB != club) return;
    // Tested last on purpose: a licence is noted only for a row that passed the name and club
    // tests, so a rejected row cannot hide a good one. Rows without a licence are all kept.
    if (!j.NUMEROLICENCE.empty() && !licences.insert(j.NUMEROLICENCE).second) return;
    r.push_back(j);
  };
  d.CDSinscrits.SetFiltered(false);
  for (int i = 0; i < d.CDSinscrits.RowCount(); ++i) garder(InscritDeLigne(d, i, d.Horloge));
  // Two index entries can name the same file; it is read once.
  std::set<std::string> lus;
  const std::vector<typeBase> liste = d.ListeBases;
  for (const typeBase& b : liste) {
    if (b.ORIGINE != "D" || (!club.empty() && b.NUMEROCLUB != club) || !lus.insert(b.FICHIER).second)
      continue;
    talvo::Table t;
    if (!Existe(b.FICHIER) || !LireBaseClub(d, b.FICHIER, t)) continue;
    for (int i = 0; i < t.RowCount(); ++i) garder(JoueurDeLigne(t, i));
  }
  std::stable_sort(r.begin(), r.end(), [](const typeJoueur& a, const typeJoueur& b) {
    return a.NOM != b.NOM ? a.NOM < b.NOM : a.PRENOM < b.PRENOM;
  });
  return r;
}

// ---------------------------------------------------------------- search forms

void SeparerClubsRecherche(const std::string& clubsRecherche, std::string& club, std::string& entente) {
  // "12345678/87654321" gives the club and its partner club. Without a slash substr takes the
  // whole text and entente is empty; a second slash stays in entente.
  const size_t barre = clubsRecherche.find('/');
  club = Rogner(clubsRecherche.substr(0, barre));
  entente = barre == std::string::npos ? std::string() : Rogner(clubsRecherche.substr(barre + 1));
}

// A result line is name, tab, first name, tab, licence; what follows the second tab is returned,
// or nothing when there are fewer than two tabs. ListeRecherche::Ajouter writes this layout, so
// both must change together.
std::string LicenceLigneRecherche(const std::string& ligne) {
  const size_t a = ligne.find('\t');
  const size_t b = a == std::string::npos ? a : ligne.find('\t', a + 1);
  return b == std::string::npos ? std::string() : ligne.substr(b + 1);
}

namespace {

// The rows of one search, each licence listed once when asked.
class ListeRecherche {
 public:
  // The prefix goes through the same conversion as the names it is compared with, otherwise they
  // might not match.
  ListeRecherche(TDATA& d, const std::string& debutNom, bool toutLeClub)
      : d_(d), debut_(NomPersonneAffiche(Rogner(debutNom))), tout_(toutLeClub) {}
  // Open to the callers: they set raisonDite on it, and return it directly, unsorted, when a file
  // interrupts the search.
  ResultatRechercheZuno r;

  // Rows of the table (club: its NUMEROCLUB; empty: any) whose name begins with the prefix, the
  // name as a person reads it.
  void Ajouter(const talvo::Table& t, const std::string& club, bool unique) {
    for (int i = 0; i < t.RowCount(); ++i) {
      const std::string nom = NomPersonneAffiche(Texte(t, i, "NOM"));
      if (!tout_ && !CommencePar(nom, debut_)) continue;
      if (!club.empty() && Texte(t, i, "NUMEROCLUB") != club) continue;
      const std::string licence = Texte(t, i, "NUMEROLICENCE");
      // Blank licences are compared too: with unique set, only the first row without a licence is
      // listed.
      if (unique && DejaListee(licence)) continue;
      r.lignes.push_back(nom + "\t" + Texte(t, i, "PRENOM") + "\t" + licence);
    }
  }
  void AjouterInscrits(const std::string& club, bool unique) {
    d_.CDSinscrits.SetFiltered(false);
    Ajouter(d_.CDSinscrits, club, unique);
  }
  // The disk base file; false after the warning when it is not a licensee base.
  bool AjouterFichier(const std::string& fichier, const std::string& club, bool unique) {
    // A file that is not there is no failure: the search goes on with the other sources.
    if (fichier.empty() || !Existe(fichier)) return true;
    talvo::Table t;
    if (!LireBaseClub(d_, fichier, t)) {
      AvertirPasUneBase(d_, fichier);
      r.interrompue = true;
      return false;
    }
    // When whole clubs are listed, the file is taken entire, whatever club number its rows hold.
    Ajouter(t, tout_ ? std::string() : club, unique);
    return true;
  }
  // One club: its registered licensees, else its disk base.
  bool AjouterClub(const std::string& club, bool unique) {
    // The workbook has priority: when the club is registered its disk base is not read, even if it
    // holds more licensees.
    if (BaseIncluseDansClasseur(d_, club)) {
      AjouterInscrits(club, unique);
      return true;
    }
    if (!BaseSurDisque(d_, club)) return true;
    return AjouterFichier(FichierBaseClub(d_, club), club, unique);
  }
  // Sorting the whole lines orders them by name, then first name, then licence.
  ResultatRechercheZuno Trier() {
    std::sort(r.lignes.begin(), r.lignes.end());
    return r;
  }

 private:
  bool DejaListee(const std::string& licence) const {
    return std::any_of(r.lignes.begin(), r.lignes.end(),
                       [&](const std::string& l) { return LicenceLigneRecherche(l) == licence; });
  }
  TDATA& d_;
  std::string debut_;
  bool tout_;
};

}  // namespace

// Looks in one club, or two separated by a slash, and fetches the bases that are in neither the
// workbook nor the disk before searching. A blank club field turns into a search through all local
// sources.
ResultatRechercheZuno RechercherParClub(TDATA& d, const std::string& debutNom,
                                        const std::string& clubsRecherche, const ContexteRecherche& c) {
  if (Rogner(clubsRecherche).empty()) return RechercherSansClub(d, debutNom);
  std::string club, entente;
  SeparerClubsRecherche(clubsRecherche, club, entente);
  std::vector<std::string> manquants;
  for (const std::string& n : {club, entente})
    if (!n.empty() && !BaseIncluseDansClasseur(d, n) && !BaseSurDisque(d, n)) manquants.push_back(n);
  // online, or with no server to ask, the missing bases are fetched or told in one warning; a
  // failed download has told the user why; the search goes on with the local sources
  const bool sansServeur = !c.Serveur().Refus().empty();
  if (!manquants.empty() && (sansServeur || EstConnecteInternet(c))) {
    talvo::ChargerBasesClubs(d, c.Serveur(), c.Reseau(), manquants);
    // Without this rebuild AjouterClub would not know the files just downloaded.
    ConstruireListeBases(d);
  }
  ListeRecherche l(d, debutNom, false);
  // Tells TerminerRecherche that the user already knows why nothing was found, so that it does not
  // warn a second time.
  l.r.raisonDite = sansServeur && !manquants.empty();
  if (!club.empty() && !l.AjouterClub(club, true)) return l.r;
  if (!entente.empty() && !l.AjouterClub(entente, true)) return l.r;
  return l.Trier();
}

// Registered licensees, then the disk bases, each licence listed once; the server is not asked.
// The first file that is not a licensee base ends the search with interrompue set.
ResultatRechercheZuno RechercherSansClub(TDATA& d, const std::string& debutNom) {
  ListeRecherche l(d, debutNom, false);
  l.AjouterInscrits({}, true);
  const std::vector<typeBase> liste = d.ListeBases;
  for (const typeBase& b : liste)
    if (b.ORIGINE == "D" && !l.AjouterFichier(FichierBaseClub(d, b.NUMEROCLUB), {}, true)) return l.r;
  return l.Trier();
}

// Lists whole clubs without a name prefix. Repeats are not removed, so a licence present in both
// clubs appears twice; a blank field gives an empty result without a warning.
ResultatRechercheZuno ListerLicenciesClubs(TDATA& d, const std::string& clubsRecherche) {
  ListeRecherche l(d, {}, true);
  if (Rogner(clubsRecherche).empty()) return l.r;
  std::string club, entente;
  SeparerClubsRecherche(clubsRecherche, club, entente);
  for (const std::string& n : {club, entente})
    if (!n.empty() && !l.AjouterClub(n, false)) return l.r;
  return l.Trier();
}

// True means the search is over, false that it was interrupted or that several lines remain to
// choose from. A single line fills choisie with its licence. With no line the user is warned,
// unless raisonDite says it was already explained; a single line without a licence brings the same
// warning.
bool TerminerRecherche(TDATA& d, const ResultatRechercheZuno& r, std::string& choisie) {
  choisie.clear();
  if (r.interrompue) return false;
  if (r.lignes.size() > 1) return false;
  if (r.lignes.size() == 1) choisie = LicenceLigneRecherche(r.lignes.front());
  if (choisie.empty() && !(r.lignes.empty() && r.raisonDite))
    d.Messages.Avertir(talvo::cp("Aucune fiche trouvée.\rAbandon"));
  return true;
}
