/*
 * Keeps a base of referees and JA as a file under the program's root, with its copy in memory in
 * d.CDSarbitresJA. Changes follow one path: the file is loaded, the table is copied into a vector
 * of lines, the vector is edited, and the whole base is written back and read again. Lines come
 * from the players of a binder, the clubs of a committee, a single licence or an Excel sheet, and
 * a refresh asks the server again about the lines held. Licensees from all these sources are put
 * into the same form by one conversion. The end of the code works on lines already read, for the
 * selections shown and the Excel export.
 */
#include "refereeing/base_arbitres.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

// The order is shared with Champ, which maps the same index to the member of the line. ID_ARB_JA
// is left out on purpose of these loops and is handled apart.
constexpr const char* kChamps[] = {"ORGANISME", "NUMEROLICENCE", "NOM",       "PRENOM", "ARB",
                                   "JA",        "CLUBCOURT",     "NUMEROCLUB"};

// Gives a pointer into l, so the same loop serves to fill a line and to read it. The index must
// stay within 0..7, since nothing checks it here.
std::string* Champ(LigneBaseArbitre& l, int i) {
  std::string* c[] = {&l.ORGANISME, &l.NUMEROLICENCE, &l.NOM,       &l.PRENOM, &l.ARB,
                      &l.JA,        &l.CLUBCOURT,     &l.NUMEROCLUB};
  return c[i];
}

// One grade of the two is enough, and a grade made of blanks counts as none.
bool Gradee(const std::string& arb, const std::string& ja) {
  return !Rogner(arb).empty() || !Rogner(ja).empty();
}

// Digits only, 1 to 8 of them: the only licence sent to the server.
bool LicenceInterrogeable(const std::string& licence) {
  return !licence.empty() && licence.size() <= 8 && EstNumerique(licence);
}

std::string BaseSauvegardee() {
  return cp("Le fichier ") + kFichierBaseArbitres + cp(" a été créé et sauvegardé");
}

// An empty list is written too, so a base can end up with no line. The reading back makes the
// table follow what is on the disk.
void Enregistrer(TDATA& d, const std::vector<LigneBaseArbitre>& lignes, bool message) {
  EnregistrerBaseArbitres(d, lignes, !message, true);
  ChargerBaseArbitres(d);
}

}  // namespace

fs::path CheminBaseArbitres(const TDATA& d) { return d.Racine / "TALVOarbitres" / kFichierBaseArbitres; }

// The table is emptied first, so after a failure it holds no line of an earlier load. A file that
// does not exist yet is no failure: the result is true with an empty base. False means a file that
// is there but could not be read, and callers that must not overwrite it stop on that.
bool ChargerBaseArbitres(TDATA& d) {
  Table& t = d.CDSarbitresJA;
  t = SqueletteDe(t);
  const fs::path chemin = CheminBaseArbitres(d);
  std::error_code ec;
  if (!fs::exists(chemin, ec)) return true;
  std::string octets;
  Status s = LireFichier(chemin, octets);
  // Decoded into a table apart, so that an image that fails halfway leaves nothing of itself in
  // the shared table.
  Table lu = SqueletteDe(t);
  if (s) s = lu.LoadFromImage(octets);
  if (!s) {
    SignalerFichierIllisible(d, chemin, s);
    return false;
  }
  t = std::move(lu);
  t.SetFiltered(false);
  return true;
}

// The lines are copies: changing them does nothing to the table until they are saved. A table that
// is not active gives an empty list, without any message.
std::vector<LigneBaseArbitre> LignesBaseArbitres(TDATA& d) {
  std::vector<LigneBaseArbitre> lignes;
  Table& t = d.CDSarbitresJA;
  if (!t.Active()) return lignes;
  for (int r = 0; r < t.RowCount(); ++r) {
    LigneBaseArbitre l;
    l.ID_ARB_JA = EntierDe(t.Get(r, "ID_ARB_JA"));
    for (int i = 0; i < 8; ++i) *Champ(l, i) = TexteDe(t.Get(r, kChamps[i]));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Replaces the whole base by the given lines, so a caller must pass the lines to keep along with
// the new ones. An empty list without vider returns true and leaves the file alone, which keeps a
// base from being emptied by accident.
bool EnregistrerBaseArbitres(TDATA& d, const std::vector<LigneBaseArbitre>& lignes, bool silencieux,
                             bool vider) {
  if (lignes.empty() && !vider) return true;
  Table t = SqueletteDe(d.CDSarbitresJA);
  // Each line is copied because Champ needs one it may modify. The ID_ARB_JA of the line is not
  // carried into the new table.
  for (LigneBaseArbitre l : lignes) {
    const int r = t.AppendRow();
    for (int i = 0; i < 8; ++i) t.Set(r, kChamps[i], Value(*Champ(l, i)));
  }
  std::error_code ec;
  // The error code is not looked at: a directory that could not be made shows up as a failed write
  // just below.
  fs::create_directories(CheminBaseArbitres(d).parent_path(), ec);
  if (!EnregistrerFichier(d, CheminBaseArbitres(d), t.SaveToImage())) return false;
  // Only reached once the file is written, so a failed write leaves the table in memory as it was.
  d.CDSarbitresJA = std::move(t);
  if (!silencieux) d.Messages.Informer(BaseSauvegardee());
  return true;
}

// The two characters after the first two of the club number: "08751234" gives "D75". A number
// shorter than four characters gives "D" alone.
std::string OrganismeDuClub(const std::string& numeroClub) {
  return "D" + (numeroClub.size() >= 4 ? numeroClub.substr(2, 2) : std::string());
}

namespace {

// Quotes doubled once, whether the source had them doubled already (the server's look-up) or not.
std::string Apostrophes(const std::string& s) { return DoublerApostrophes(ApostrophesSimples(Rogner(s))); }

}  // namespace

// The licence is trimmed here because the merge compares it as it stands. Names are trimmed and
// their quotes doubled before the case is set: " d'Arc " becomes "D''ARC" as NOM. Grades and club
// are copied unchanged.
LigneBaseArbitre LigneDuLicencie(const typeJoueur& j, const std::string& organisme) {
  LigneBaseArbitre l;
  l.ORGANISME = organisme;
  l.NUMEROLICENCE = Rogner(j.NUMEROLICENCE);
  l.NOM = Majuscules(Apostrophes(j.NOM));
  l.PRENOM = CapitaliserMots(Apostrophes(j.PRENOM));
  l.ARB = j.ARB;
  l.JA = j.JA;
  l.CLUBCOURT = j.CLUBCOURT;
  l.NUMEROCLUB = j.NUMEROCLUB;
  return l;
}

// Merges by licence: a known licence has its whole line replaced, an unknown one is added. People
// without a grade or without a licence are passed over. If the same licence comes twice in the
// list, the later one wins. An unreadable base stops everything before the save, so it is not
// overwritten.
bool IntegrerLicenciesBaseArbitres(TDATA& d, const std::vector<typeJoueur>& licencies) {
  if (!ChargerBaseArbitres(d)) return false;
  std::vector<LigneBaseArbitre> lignes = LignesBaseArbitres(d);
  bool change = false;
  for (const typeJoueur& j : licencies) {
    if (!Gradee(j.ARB, j.JA) || Rogner(j.NUMEROLICENCE).empty()) continue;
    const LigneBaseArbitre nouvelle = LigneDuLicencie(j, OrganismeDuClub(j.NUMEROCLUB));
    auto it = std::find_if(lignes.begin(), lignes.end(), [&](const LigneBaseArbitre& l) {
      return l.NUMEROLICENCE == nouvelle.NUMEROLICENCE;
    });
    if (it != lignes.end())
      *it = nouvelle;
    else
      lignes.push_back(nouvelle);
    change = true;
  }
  // Nothing graded came in, so the file is not rewritten.
  if (!change) return true;
  const bool ok = EnregistrerBaseArbitres(d, lignes, true);
  ChargerBaseArbitres(d);
  return ok;
}

// A table that is not active gives an empty list; the merge then merely loads the base and its
// result is that of the load.
bool IntegrerInscritsBaseArbitres(TDATA& d) {
  std::vector<typeJoueur> licencies;
  Table& t = d.CDSinscrits;
  if (t.Active())
    for (int r = 0; r < t.RowCount(); ++r) {
      typeJoueur j;
      j.NUMEROLICENCE = TexteDe(t.Get(r, "NUMEROLICENCE"));
      j.NOM = TexteDe(t.Get(r, "NOM"));
      j.PRENOM = TexteDe(t.Get(r, "PRENOM"));
      j.ARB = TexteDe(t.Get(r, "ARB"));
      j.JA = TexteDe(t.Get(r, "JA"));
      j.CLUBCOURT = TexteDe(t.Get(r, "CLUBCOURT"));
      j.NUMEROCLUB = TexteDe(t.Get(r, "NUMEROCLUB"));
      licencies.push_back(j);
    }
  return IntegrerLicenciesBaseArbitres(d, licencies);
}

// Appends the graded licensees of one club to lignes and saves nothing; the caller writes once at
// the end. A bad club number, an error reply or an unreadable one adds nothing and is not
// reported, so one club cannot stop a build over many.
void AjouterArbitresClub(ClientZuno& client, const std::string& numero, const std::string& nomCourt,
                         const std::string& code, std::vector<LigneBaseArbitre>& lignes) {
  if (numero.size() != 8 || !EstNumerique(numero)) return;
  const std::string reponse = client.RequeteAPI("M", "xml_licence_c", Parametre("club", numero));
  if (reponse.size() <= 4 || Rogner(reponse) == "erreur4" || !EstXMLvalide(reponse)) return;
  ReponseServeur r;
  if (!r.Lire(reponse)) return;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    const std::string arb = r.Champ(i, "arb"), ja = r.Champ(i, "ja");
    if (!Gradee(arb, ja)) continue;
    typeJoueur j;
    j.NUMEROLICENCE = r.Champ(i, "nolicence");
    j.NOM = r.Champ(i, "nom");
    j.PRENOM = r.Champ(i, "prenom");
    j.ARB = arb;
    j.JA = ja;
    // The reply is used for the club number only; the short name and the organisme code are those
    // the caller already holds.
    j.CLUBCOURT = nomCourt;
    j.NUMEROCLUB = r.Champ(i, "numclub");
    lignes.push_back(LigneDuLicencie(j, code));
  }
}

// The code is trimmed and put in upper case before the checks, so "d75" is accepted as "D75". It
// must also exist in CDSorganismes, and the server is asked only after that.
bool ConstruireBaseComite(TDATA& d, const ContexteRecherche& contexte, const std::string& saisie) {
  const std::string code = Majuscules(Rogner(saisie));
  if (code.size() != 3 || code[0] != 'D') {
    d.Messages.Avertir(
        cp("Le code organisme ne peut commencer que par D et est composé de 3 caractères\rRecommencez."));
    return false;
  }
  Table& org = d.CDSorganismes;
  // A filter left on the table could hide the code from the search.
  org.SetFiltered(false);
  if (!org.Active() || org.FindRow("CODE", Value(code)) < 0) {
    d.Messages.Erreur(code + cp(" ne peut pas être un code Comité!"));
    return false;
  }
  if (!EstConnecteInternet(contexte)) {
    d.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return false;
  }
  // the whole base, whatever the selection shown
  ChargerBaseArbitres(d);
  std::vector<LigneBaseArbitre> lignes = LignesBaseArbitres(d);
  // The server wants the code without its letter: "D75" is asked as "75".
  const std::string reponse = contexte.Serveur().RequeteAPI(
      "M", "xml_recup_club", Parametre("dep", code.substr(1, 2)) + Parametre("rmode", "XML"));
  if (Rogner(reponse) == "erreur2") {
    d.Messages.Erreur(cp("trop de résultat.\rModifiez votre saisie"));
    Enregistrer(d, lignes, true);
    return false;
  }
  if (reponse.empty()) return false;
  ReponseServeur r;
  if (!r.Lire(reponse) || r.NombreItems() == 0) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return false;
  }
  // One request per club, in the order of the reply; the lines pile up in memory and the base is
  // written once after the last club.
  for (size_t i = 0; i < r.NombreItems(); ++i)
    AjouterArbitresClub(contexte.Serveur(), r.Champ(i, "numero"), r.Champ(i, "nomcourt"), code, lignes);
  Enregistrer(d, lignes, true);
  return true;
}

namespace {

// A licence looked up as the base's builds do: the server when it can be asked (then the binder
// and the club bases when it gives nothing), else the binder and the club bases. Empty when found;
// otherwise why not, in words.
std::string ChercherLicence(TDATA& d, const std::string& licence, typeJoueur& j, const ContexteRecherche& r) {
  // Success is judged below on the licence found in j, so a value left by an earlier search would
  // pass for a find.
  j = typeJoueur{};
  // "NL" or a number of nine digits stops here, before any search.
  if (!LicenceInterrogeable(licence)) return cp("ce n'est pas un n° de licence (de 1 à 8 chiffres)");
  const bool sansServeur = !r.Serveur().Refus().empty();
  const bool connecte = EstConnecteInternet(r);
  if (!sansServeur && connecte) ChercherLicencieServeur(d, licence, j, r);
  // Tried whenever the server gave no licence, whether it was not asked, failed or did not know
  // the number.
  if (Rogner(j.NUMEROLICENCE).empty()) ChercherLicencieLocal(d, licence, j);
  if (!Rogner(j.NUMEROLICENCE).empty()) return {};
  const std::string local = cp("ni dans le classeur ouvert, ni dans les bases des clubs");
  if (sansServeur)
    return cp("introuvable ") + local + cp(", et le serveur ZUNO n'est pas configuré sur cette installation");
  if (!connecte)
    return cp("introuvable ") + local + cp(", et pas de connexion internet pour demander au serveur ZUNO");
  return cp("inconnu du serveur ZUNO (ou sa réponse a échoué), ") + local;
}

}  // namespace

// A blank entry returns false without a message. Unlike the merge of licensees, no grade is
// required: whoever is found is added.
bool AjouterLicenceBaseArbitres(TDATA& d, const std::string& saisie, const ContexteRecherche& r) {
  const std::string licence = Rogner(saisie);
  if (licence.empty()) return false;
  ConstruireListeBases(d);  // the club bases as they are on disk now
  typeJoueur j;
  const std::string raison = ChercherLicence(d, licence, j, r);
  if (!raison.empty()) {
    d.Messages.Informer(cp("Ce licencié n'a pas été trouvé") + "\r" + licence + " : " + raison);
    return false;
  }
  ChargerBaseArbitres(d);
  std::vector<LigneBaseArbitre> lignes = LignesBaseArbitres(d);
  lignes.push_back(LigneDuLicencie(j, OrganismeDuClub(j.NUMEROCLUB)));
  Enregistrer(d, lignes, true);
  return true;
}

// Reads the first sheet from row 2, the first row being taken as headings, and adds its rows to
// the base. Column 1 holds the licence and decides how a row is treated. Rows whose licence is not
// found do not stop the import; they are gathered with their reason for the final message.
bool ConstruireBaseExcel(TDATA& d, const fs::path& fichier, const ContexteRecherche& r) {
  excel::Classeur c;
  const Status s = excel::LireClasseur(fichier, c);
  if (!s || c.NombreFeuilles() == 0) {
    d.Messages.Avertir(cp("Le classeur ") + TexteChemin(fichier) + cp(" n'a pas pu être lu :\r") + s.message +
                       "\rAbandon");
    return false;
  }
  const excel::Feuille& f = *c.Numero(1);
  ConstruireListeBases(d);  // the club bases as they are on disk now
  ChargerBaseArbitres(d);
  std::vector<LigneBaseArbitre> lignes = LignesBaseArbitres(d);
  std::string laissees;  // the rows left out, one line each
  for (int ligne = 2;; ++ligne) {
    const std::string a = Rogner(f.Cellule(ligne, 1));
    // The first empty cell in column 1 ends the reading: with row 5 blank there, row 6 is not read
    // even if it is filled.
    if (a.empty()) break;
    // "NL" has no licence to look up, so the person is taken from columns 2 to 7 of the sheet
    // itself. ORGANISME stays empty for such a row.
    if (Majuscules(a) == "NL") {
      LigneBaseArbitre l;
      l.NUMEROLICENCE = a;
      l.NOM = Majuscules(Apostrophes(f.Cellule(ligne, 2)));
      l.PRENOM = CapitaliserMots(Apostrophes(f.Cellule(ligne, 3)));
      l.ARB = Rogner(f.Cellule(ligne, 4));
      l.JA = Rogner(f.Cellule(ligne, 5));
      l.CLUBCOURT = Rogner(f.Cellule(ligne, 6));
      l.NUMEROCLUB = Rogner(f.Cellule(ligne, 7));
      lignes.push_back(l);
      continue;
    }
    typeJoueur j;
    const std::string raison = ChercherLicence(d, a, j, r);
    if (raison.empty())
      lignes.push_back(LigneDuLicencie(j, OrganismeDuClub(j.NUMEROCLUB)));
    else
      laissees += cp("ligne ") + std::to_string(ligne) + " (" + a + ") : " + raison + "\r";
  }
  // Saved silently, because the message to show depends on whether rows were left out.
  const bool ok = EnregistrerBaseArbitres(d, lignes, true, true);
  ChargerBaseArbitres(d);
  if (!ok) return false;
  if (laissees.empty())
    d.Messages.Informer(BaseSauvegardee());
  else
    d.Messages.Avertir(BaseSauvegardee() +
                       cp("\r\rLes lignes suivantes n'ont pas été ajoutées à la base :\r") + laissees);
  return true;
}

// Asks the server about each line in turn and rewrites the base with the lines kept. A line leaves
// the base when the server answers that the licence is unknown, has no item or carries no grade
// any more. A line stays as it was when it cannot be asked about or when the reply is empty or
// unreadable, so a network failure removes nobody.
bool MettreAJourBaseArbitres(TDATA& d, ClientZuno& client, const ContexteRecherche& contexte) {
  if (!EstConnecteInternet(contexte)) {
    d.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return false;
  }
  if (!ChargerBaseArbitres(d)) return false;
  // What is not pushed here disappears at the save, so each way out of the loop must decide
  // whether the line is kept.
  std::vector<LigneBaseArbitre> gardees;
  for (LigneBaseArbitre& l : LignesBaseArbitres(d)) {
    const std::string licence = Rogner(l.NUMEROLICENCE);
    if (!LicenceInterrogeable(licence)) {  // "NL" and rows without licence are nobody the server knows
      gardees.push_back(l);
      continue;
    }
    const std::string reponse = client.RequeteAPI("M", "xml_licence_c", Parametre("licence", licence));
    if (reponse.empty()) {  // failed: the row stays as it was
      gardees.push_back(l);
      continue;
    }
    if (Rogner(reponse) == "erreur4") continue;  // unknown licence
    ReponseServeur r;
    if (!r.Lire(reponse)) {
      gardees.push_back(l);
      continue;
    }
    if (r.NombreItems() == 0) continue;
    // With several items in the reply, the last one is used.
    const size_t i = r.NombreItems() - 1;
    if (!Gradee(r.Champ(i, "arb"), r.Champ(i, "ja"))) continue;
    // Only grades and club are refreshed; the name and the organisme keep their stored values.
    l.ARB = r.Champ(i, "arb");
    l.JA = r.Champ(i, "ja");
    l.NUMEROCLUB = r.Champ(i, "numclub");
    typeClub club;
    if (l.NUMEROCLUB.size() == 8) ChercherClubServeur(d, l.NUMEROCLUB, club, contexte);
    // When the club look-up gives no short name, the old one is kept rather than blanked.
    if (!club.nomcourt.empty()) l.CLUBCOURT = club.nomcourt;
    gardees.push_back(l);
  }
  Enregistrer(d, gardees, true);
  return true;
}

// The position of each caption is the item number tested in DansSelectionBase, so both must be
// changed together.
const std::vector<std::string>& LibellesSelectionBase() {
  static const std::vector<std::string> l{"Arbitres",
                                          "Juges-Arbitres",
                                          "Ja et Arb du club recevant",
                                          "Ja et Arb du club visiteur",
                                          "JA et arb du Club favori",
                                          cp("Licenciés du club favori"),
                                          cp("Non licenciés (NL)"),
                                          "Toutes les fiches"};
  return l;
}

// Without an open binder or a current sheet only the favourite club is set, and the other two stay
// empty.
ClubsSelection ClubsSelectionBase(TDATA& d, const std::string& favori) {
  ClubsSelection c;
  c.favori = Rogner(favori);
  if (d.CheminClasseur.empty() || d.FeuilleCourante.IDFEUILLE <= 0) return c;
  // Team 0 goes with the letter A. If the receiving letter is "B", team 1 gives the receiving club
  // and team 0 the visiting one.
  const bool aRecoit = d.FeuilleCourante.LETTRECLUBRECEVANT == "A";
  c.recevant = Rogner(d.EquipesCourantes[aRecoit ? 0 : 1].NUMEROCLUB);
  c.visiteur = Rogner(d.EquipesCourantes[aRecoit ? 1 : 0].NUMEROCLUB);
  return c;
}

bool DansSelectionBase(const LigneBaseArbitre& l, int item, const ClubsSelection& c) {
  const bool gradee = !l.JA.empty() || !l.ARB.empty();
  auto duClub = [&](const std::string& club) {
    return gradee && (club.empty() || Rogner(l.NUMEROCLUB) == club);
  };
  switch (item) {
    case 0:
      return !l.ARB.empty();
    case 1:
      return !l.JA.empty();
    case 2:
      return duClub(c.recevant);
    case 3:
      return duClub(c.visiteur);
    case 4:
      return duClub(c.favori);
    case 5:
      return c.favori.empty() || Rogner(l.NUMEROCLUB) == c.favori;
    case 6:
      return l.NUMEROLICENCE == "NL" || l.NUMEROLICENCE.empty();
    default:
      return true;
  }
}

// The nine columns are the ID followed by the eight fields in the order of kChamps. The widths and
// the headings follow that order by position, so a new field must be added to each of them.
bool ExporterBaseArbitres(TDATA& d, const std::vector<LigneBaseArbitre>& lignes, const fs::path& fichier) {
  excel::FeuilleEcrite f;
  f.nom = "Feuil1";
  const double largeurs[] = {5, 15, 10, 25, 15, 10, 5, 20, 10};
  for (int c = 0; c < 9; ++c) f.largeurs.push_back({c + 1, largeurs[c]});
  excel::StyleEcrit entete;
  entete.police = "Arial";
  entete.taille = 9;
  entete.gras = true;
  entete.centre = true;
  entete.fond = (166u << 16) | (202u << 8) | 240u;
  f.styles.push_back({1, entete});
  f.lignes.push_back({"ID", "ORGANISME", "LICENCE", "NOM", "PRENOM", "ARBITRE", "JA", "CLUB", cp("N° CLUB")});
  // Works on a copy, so the doubled quotes stay in the caller's lines while the sheet shows
  // "D'ARC" for "D''ARC".
  for (LigneBaseArbitre l : lignes) {
    l.NOM = ApostrophesSimples(l.NOM);  // the names as a person reads them
    l.PRENOM = ApostrophesSimples(l.PRENOM);
    std::vector<std::string> ligne{std::to_string(l.ID_ARB_JA)};
    for (int i = 0; i < 8; ++i) ligne.push_back(*Champ(l, i));
    f.lignes.push_back(std::move(ligne));
  }
  const Status s = excel::EcrireClasseur(fichier, {f});
  if (!s) {
    d.Messages.Avertir(cp("Le fichier n'a pas pu être écrit :\r") + s.message + "\rAbandon");
    return false;
  }
  d.Messages.Informer(cp("Terminé"));
  return true;
}

}  // namespace talvo
