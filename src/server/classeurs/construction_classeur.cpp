/*
 * Turns a list of chosen matches into sheets of the current binder, then merges the licence bases
 * of the clubs involved. Both public builders end in Construire, which runs ConstruireFeuille once
 * per description: header callback, division rule, settings, games, header dialog, save. The work
 * goes through the shared current sheet and current teams of TDATA, so a step that needs a sheet's
 * data must run before the next sheet resets them. Run carries the proposed sheet type and the
 * last date, time and hall from one sheet to the next. A match the user abandons is withdrawn from
 * the binder and the run goes on with the next one.
 */
#include "server/classeurs/construction_classeur.h"

#include <set>

#include "bases/bases_clubs.h"
#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/onglets.h"
#include "core/parties.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/fichier_regles.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

// Compared with the highest sheet id, not with the number of sheets: at 49 one more sheet is built
// with id 50, at 50 the run stops.
constexpr int kFeuillesMax = 50;
constexpr int kEssais = 3;

// The error_code form of remove keeps a missing or locked file from throwing, so callers can erase
// without testing first.
void Effacer(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// substr throws when the start is past the end; here a short text gives an empty piece instead,
// which the fixed-column readers below rely on.
std::string Sous(const std::string& s, size_t debut, size_t n) {
  return debut < s.size() ? s.substr(debut, n) : std::string();
}

// Pads to two digits for the "20H00" form: 7 gives "07", 30 stays "30".
std::string DeuxChiffres(int v) {
  const std::string t = std::to_string(v);
  return t.size() < 2 ? "0" + t : t;
}

// The date text moved by some days ("dd/mm/yyyy"); unchanged when it does not read as a date.
std::string Decaler(const std::string& date, int jours) {
  if (jours == 0 || !EstDateValide(date)) return date;
  const int j = ExtraireEntierSur(date, 1, 1), m = ExtraireEntierSur(date, 2, 1),
            a = ExtraireEntierSur(date, 3, 2000);
  return DateEnTexte(EncoderDate(a, m, j) + jours);
}

// A code outside 0 to 2 keeps the text already on the sheet, such as the "Masculin" set by the
// club header.
std::string Genre(int sexe, const std::string& avant) {
  switch (sexe) {
    case 0:
      return "Masculin";
    case 1:
      return cp("Féminin");
    case 2:
      return "Mixte";
    default:
      return avant;
  }
}

// The team number of a label, asked when the label does not end with one; nothing when the
// user gave up.
std::optional<int> NumeroEquipe(TDATA& d, const std::string& libelle) {
  // An empty label counts as team number 0 and asks nothing, so a match with one side missing does
  // not open the question.
  if (libelle.empty()) return 0;
  const int n = NumeroEquipeLibelle(libelle);
  // 99 is the result treated as "no number found"; any other value is taken as it is.
  if (n != 99) return n;
  while (true) {
    const auto r = d.Messages.Demander(libelle, cp("Talvo n'a pas pu trouver le n° de l'équipe"), {});
    if (!r) return std::nullopt;
    // Blank text, letters, zero and negative numbers ask again; the loop ends on a whole number of
    // at least 1 or on a cancelled question.
    if (const auto v = EntierStrict(Rogner(*r)); v && *v >= 1) return *v;
  }
}

}  // namespace

// Sends the same request up to kEssais times, with no pause between, and returns the first answer
// that is valid XML. An empty result therefore means that no attempt gave usable XML, and callers
// test for it before parsing.
std::string RequeteRepetee(ClientZuno& client, const std::string& mode, const std::string& service,
                           const std::string& parametres) {
  std::string texte;
  for (int essai = 0; essai < kEssais; ++essai) {
    texte = client.RequeteAPI(mode, service, parametres);
    if (EstXMLvalide(texte)) return texte;
  }
  return {};
}

// The correspondent's fields and the hall are written only once the answer has been parsed and
// holds at least one item. On false they keep their former values, so a caller that wants blanks
// must clear them before the call. lieu may be null when the hall is not wanted.
bool DetailClubServeur(ClientZuno& client, const std::string& numero, typeEquipe& e, std::string* lieu) {
  if (numero.empty()) return false;
  ReponseServeur r;
  const std::string texte = RequeteRepetee(client, "M", "xml_club_detail", Parametre("club", numero));
  if (texte.empty() || !r.Lire(texte) || r.NombreItems() == 0) return false;
  if (lieu) *lieu = r.Champ(0, "villesalle");
  e.NOMCOR = r.Champ(0, "nomcor");
  e.PRENOMCOR = r.Champ(0, "prenomcor");
  e.MAILCOR = r.Champ(0, "mailcor");
  e.TELCOR = r.Champ(0, "telcor");
  return true;
}

// Both names are emptied before anything else, so a missing club number leaves blanks and not the
// names of an earlier sheet.
void NomsClubServeur(TDATA& d, const ContexteRecherche& recherche, const std::string& numero,
                     std::string& nom, std::string& court) {
  nom.clear();
  court.clear();
  if (numero.empty()) return;
  typeClub c;
  ChercherClubServeur(d, numero, c, recherche);
  nom = c.nom;
  court = c.nomcourt;
}

// Reads day, month and year at fixed columns, whatever the separators, and rebuilds them with
// slashes. Ten characters or more mean a four-digit year; a shorter text gets "20" in front of its
// two digits: "05-10-24" becomes "05/10/2024". An empty date gives "//20", which is not a usable
// date.
std::string DateServeur(const std::string& date) {
  const std::string annee = date.size() > 9 ? Sous(date, 6, 4) : "20" + Sous(date, 6, 2);
  return Sous(date, 0, 2) + "/" + Sous(date, 3, 2) + "/" + annee;
}

// The position is found in a lowercase copy and applied to the original, so Minuscules must keep
// the length. It is searched afresh after each removal because the text has moved: "Poule 3" gives
// "3", and "Poule" alone gives an empty text.
std::string PouleSansMot(const std::string& poule) {
  std::string s = poule;
  for (size_t p = Minuscules(s).find("poule"); p != std::string::npos; p = Minuscules(s).find("poule"))
    s.erase(p, 5);
  return Rogner(s);
}

// Only the first letter of the organisation code decides; an empty code falls to the departmental
// level like any other letter.
std::string NiveauDeCode(const std::string& orgacd) {
  const char c = orgacd.empty() ? ' ' : orgacd[0];
  if (c == 'F') return "National";
  if (c == 'Z') return "Zone";
  if (c == 'L') return cp("Régional");
  return cp("Départemental");
}

// The entente text holds numbers of eight characters at columns 0, 9 and 18, with one separator
// between them. A length of 8 stops after the first and 17 (8 + 1 + 8) after the second; other
// lengths try all three places. Blank pieces are dropped, so an empty text gives an empty list.
std::vector<std::string> NumerosEntente(const std::string& entente) {
  std::vector<std::string> v;
  auto ajouter = [&](size_t debut) {
    if (const std::string n = Rogner(Sous(entente, debut, 8)); !n.empty()) v.push_back(n);
  };
  ajouter(0);
  if (entente.size() == 8) return v;
  ajouter(9);
  if (entente.size() != 17) ajouter(18);
  return v;
}

// Builds "A side / X side" from the club names (1), short names (2), labels (3) or labels with the
// pool in front (4). If either side is empty, or the mode is another number, the result is empty,
// and ConstruireFeuille then asks the user for a tab name.
std::string NomOngletServeur(TDATA& d, int cas, const std::string& separateurPoule) {
  const typeEquipe& a = d.EquipesCourantes[0];
  const typeEquipe& x = d.EquipesCourantes[1];
  auto texte = [&](const std::string& nom, const typeEquipe& e) {
    // An empty name must not become a bare team number, otherwise the test for an empty side at
    // the end would let it through.
    return nom.empty() ? std::string() : nom + " " + std::to_string(e.NUMEROEQUIPE);
  };
  std::string premier, second;
  switch (cas) {
    case 1:
      premier = texte(a.NOMCLUB, a), second = texte(x.NOMCLUB, x);
      break;
    case 2:
      premier = texte(a.CLUBCOURT, a), second = texte(x.CLUBCOURT, x);
      break;
    case 3:
      premier = texte(a.LIBELLE, a), second = texte(x.LIBELLE, x);
      break;
    case 4: {
      const std::string& poule = d.FeuilleCourante.POULERENCONTRE;
      // "/" is what the header stores for a match without a pool, so it gets no prefix. With pool
      // "3" and separator " -- ", label "ABC 1" becomes "3 -- ABC 1".
      premier = poule != "/" && !a.LIBELLE.empty() ? poule + separateurPoule + a.LIBELLE : a.LIBELLE;
      second = x.LIBELLE;
      break;
    }
    default:
      break;
  }
  return premier.empty() || second.empty() ? std::string() : premier + " / " + second;
}

// Fills the current sheet and both current teams from one server match. The caller must have set
// IDFEUILLE already, as the team rows are keyed on it.
bool RemplirEnteteRencontreClub(TDATA& d, ServicesConstruction& s, const typeRencontreXML& m) {
  typeFeuille& f = d.FeuilleCourante;
  f.ORGANISME = m.orgacd;
  f.IDorganisme = ExtraireEntierSur(m.idorga, 1, 0);
  f.LIGUERENCONTRE = LibelleOrganismeParId(d, f.IDorganisme);
  f.NIVEAURENCONTRE = NiveauDeCode(m.orgacd);
  f.GENRERENCONTRE = "Masculin";
  f.DIVISIONRENCONTRE = m.division;
  f.DIVISIONCOURT = m.divisionc;
  f.POULERENCONTRE = PouleSansMot(m.poule);
  if (f.POULERENCONTRE.empty()) f.POULERENCONTRE = "/";
  f.DATERENCONTRE = DateServeur(m.date);
  f.NUMEROJOURNEE = m.journee;
  f.tour = ExtraireEntierSur(m.tour, 1, 0);
  // The receiving team is placed as team A throughout this function, hence the fixed letter.
  f.LETTRECLUBRECEVANT = "A";

  const std::string libR = Rogner(m.libelleR), libD = Rogner(m.libelleD);
  const auto numR = NumeroEquipe(d, libR);
  // The second team's number is looked for only when the first was obtained, so giving up once
  // does not bring a second question.
  const auto numD = numR ? NumeroEquipe(d, libD) : std::nullopt;
  if (!numR || !numD) {
    d.Messages.Avertir(cp("la réponse est obligatoire\rLa rencontre ") + libR + "  /  " + libD +
                       cp(" n'est pas construite."));
    // This exit comes before any team row is written, so the caller has nothing to remove from the
    // binder.
    return false;
  }
  typeEquipe& a = d.EquipesCourantes[0];
  typeEquipe& x = d.EquipesCourantes[1];
  a.LETTRE = "A", a.NUMEROCLUB = m.clubR, a.NUMEROENTENTE = m.clubententeR, a.LIBELLE = m.libelleR;
  x.LETTRE = "X", x.NUMEROCLUB = m.clubD, x.NUMEROENTENTE = m.clubententeD, x.LIBELLE = m.libelleD;
  a.NUMEROEQUIPE = *numR;
  x.NUMEROEQUIPE = *numD;

  auto aide = [&](const char* texte, int position) { s.fenetres.Aide(cp(texte), position); };
  aide("   récupération du nom du club qui reçoit", 1);
  NomsClubServeur(d, s.recherche, m.clubR, a.NOMCLUB, a.CLUBCOURT);
  aide("   récupération du nom du club qui se déplace", 3);
  NomsClubServeur(d, s.recherche, m.clubD, x.NOMCLUB, x.CLUBCOURT);
  // Cleared first because DetailClubServeur leaves the hall alone when it fails; the hall of
  // another club would otherwise remain.
  f.LIEURENCONTRE.clear();
  aide("   recherche du correspondant du club qui reçoit", 5);
  a.NOMCOR.clear(), a.PRENOMCOR.clear(), a.MAILCOR.clear();
  DetailClubServeur(s.client, m.clubR, a, &f.LIEURENCONTRE);
  aide("   recherche du correspondant du club qui se déplace", 6);
  DetailClubServeur(s.client, m.clubD, x, nullptr);
  aide("   recherche des renseignements du club entente qui reçoit", 7);
  NomsClubServeur(d, s.recherche, m.clubententeR, a.NOMENTENTE, a.ENTENTECOURT);
  aide("   recherche des renseignements du club entente qui se déplace", 8);
  NomsClubServeur(d, s.recherche, m.clubententeD, x.NOMENTENTE, x.ENTENTECOURT);
  s.fenetres.Aide({}, 8);

  // Must come after the name look-ups and the team numbers, since modes 1 and 2 are built from
  // them.
  f.ONGLET = NomOngletServeur(d, FichierReglages(d.Racine).LireEntier(kLibelleOnglets), " -- ");

  const int idR = ExtraireEntierSur(m.idequipeR, 1, 0), idD = ExtraireEntierSur(m.idequipeD, 1, 0);
  // The team that has a server id while the other has none gets 2. With idR 1234 and idD 0, team A
  // gets 2 and team X 0; with both ids present, or neither, both get 0.
  a.FORFAIT = idR > 0 && idD <= 0 ? 2 : 0;
  x.FORFAIT = idD > 0 && idR <= 0 ? 2 : 0;
  // Team rows are keyed by sheet id times 100, plus 1 for team X: sheet 7 owns rows 700 and 701.
  EcrireEquipeCourante(d, f.IDFEUILLE * 100, 0);
  EcrireEquipeCourante(d, f.IDFEUILLE * 100 + 1, 1);
  f.IDequipe1 = idR;
  f.IDequipe2 = idD;
  return true;
}

// Fetches the organisation's rule file and adds the rule of one division to the binder's rules.
// True only when a row was added; a rule already there, a failed download or an absent division
// gives false.
bool CopierRegleDivision(TDATA& d, ClientZuno& client, const std::string& codeOrganisme, int idDivision) {
  // The code becomes part of a file name and of a web address, so its form is checked before
  // either is built.
  if (!CodeOrganismeValide(codeOrganisme) || client.Reglages().siteWeb.empty()) return false;
  const fs::path fichier = DossierConfig(d) / (codeOrganisme + ".Rcfg");
  // An earlier copy is removed first, so that what is read afterwards can only come from this
  // download.
  Effacer(fichier);
  std::error_code ec;
  fs::create_directories(fichier.parent_path(), ec);
  const std::string adresse =
      "https://" + client.Reglages().siteWeb + "/sportif/talvo/reglesCompo/" + codeOrganisme + ".Rcfg";
  const bool recu = static_cast<bool>(client.TelechargerFichierHTTPS(adresse, fichier));
  bool ajoute = false;
  std::string octets;
  Table& lu = d.CDSregleCompo1;
  if (recu && LireFichier(fichier, octets) && LireImageRegles(octets, d.CDSregleCompo, lu)) {
    const int ligne = lu.FindRow("IDDIVISION", Value(idDivision));
    Table& regles = d.CDSregleCompo;
    // The filter is lifted before the search so that a rule hidden by it is found and not added a
    // second time.
    regles.SetFiltered(false);
    // A rule the binder already holds for the division wins: it is neither replaced nor updated by
    // the downloaded one.
    if (ligne >= 0 && regles.FindRow("IDDIVISION", Value(idDivision)) < 0) {
      const int cible = regles.AppendRow();
      // Values are copied by column position, up to the shorter of the two tables, so both must
      // keep the same column order.
      for (int c = 0; c < lu.FieldCount() && c < regles.FieldCount(); ++c)
        regles.Set(cible, c, lu.Get(ligne, c));
      // TrouverSources looks rules up by IDREGLECOMPO, not by IDDIVISION; without this the row
      // just added might not be found.
      regles.Set(cible, "IDREGLECOMPO", Value(idDivision));
      ajoute = true;
    }
  }
  // The file and the work table are only a passage, so both are emptied whether or not a rule was
  // added.
  Effacer(fichier);
  lu = SqueletteDe(d.CDSregleCompo);
  return ajoute;
}

namespace {

// The settings of a sheet from its division's rule, the team's default sheet or the user (the
// "neither" case); false when the user chose no sheet type.
struct Sources {
  // Each row is -1 when absent. Both can be present: the rule then leads, and the default sheet
  // still supplies the colour, the time and the date shift.
  int regle = -1;   // CDSregleCompo row
  int defaut = -1;  // CDSconfig row
};

// Must run after CopierRegleDivision, which may add the very rule searched for here. The receiving
// team's default sheet is preferred, and the visiting team's is used only when there is none; ids
// of zero or less are not searched.
Sources TrouverSources(TDATA& d, int idDivision, int idEquipeR, int idEquipeD) {
  Sources s;
  d.CDSregleCompo.SetFiltered(false);
  d.CDSconfig.SetFiltered(false);
  s.regle = d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(idDivision));
  s.defaut = idEquipeR > 0 ? d.CDSconfig.FindRow("IDEQUIPE", Value(idEquipeR)) : -1;
  if (s.defaut < 0 && idEquipeD > 0) s.defaut = d.CDSconfig.FindRow("IDEQUIPE", Value(idEquipeD));
  return s;
}

// State passed from one built sheet to the next. It is updated only after the header dialog has
// been accepted, except propose, which changes as soon as a type is chosen.
struct Run {
  int propose = 4014;
  DernieresRencontres dernieres;
  std::string heure;
  std::string dateServeur;  // the server's date of the previous sheet
};

std::string QuestionNiLuiNi(const std::string& l1, const std::string& l2, int propose) {
  const std::string b = "     ";
  return cp("      rencontre :\r\r") + b + l1 + "\r\r" + b + l2 + b + "\r\r" + b +
         cp("feuille proposée par défaut:") + b + "\r\r" + b + OrdrePartiesCode(propose) + "\r";
}

// Any answer other than Yes counts as a refusal, which leads the caller to the sheet type picker.
bool DemanderOui(TDATA& d, const std::string& texte) {
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = texte;
  m.buttons = {MsgButton::Yes, MsgButton::No};
  m.style.background = 0xFDB827;
  m.style.textColour = 0x000000;
  m.style.bold = true;
  m.style.handCursor = true;
  return d.Messages.Show(m) == MsgButton::Yes;
}

// Fills the sheet's settings; the sheet code, 0 when the user chose none.
int AppliquerSources(TDATA& d, ServicesConstruction& s, Run& run, const Sources& src,
                     const DescriptionFeuille& e) {
  typeFeuille& f = d.FeuilleCourante;
  const Table& r = d.CDSregleCompo;
  const Table& c = d.CDSconfig;
  // These four readers use the rows of src directly, so ri and rt may be called only when regle is
  // not negative, ci and ct only when defaut is not.
  auto ri = [&](const char* n) { return EntierDe(r.Get(src.regle, n)); };
  auto rt = [&](const char* n) { return TexteDe(r.Get(src.regle, n)); };
  auto ci = [&](const char* n) { return EntierDe(c.Get(src.defaut, n)); };
  auto ct = [&](const char* n) { return TexteDe(c.Get(src.defaut, n)); };
  const std::string& date = e.date;
  int code = 0;
  if (src.regle >= 0) {
    code = ri("GENREFEUILLE");
    f.COMPTAGE = ri("COMPTAGE");
    f.MANCHESGAGNANTES = ri("SETS");
    f.POINTSRENCONTRE = ri("POINTSRENCONTRE");
    f.TITREGENERAL = rt("TITREGENERAL");
    f.GENRERENCONTRE = Genre(ri("SEXE"), f.GENRERENCONTRE);
    f.SCOREACQUIS = ri("RGSCOREACQUIS");
    f.DIVISIONRENCONTRE = rt("DIVISIONRENCONTRE");
    f.COULEURonglet = src.defaut >= 0 ? ci("COULEURFEUILLE") : CouleurPalette(e.ligne);
    // Even under a division rule, the team's own default sheet decides the time and shifts the
    // date: a match on 05/10/2024 with a shift of 1 is set on 06/10/2024.
    if (src.defaut >= 0) {
      f.HEURERENCONTRE = DeuxChiffres(ci("HEURERENCONTRE")) + "H" + DeuxChiffres(ci("MINUTESRENCONTRE"));
      f.DATERENCONTRE = Decaler(date, ci("DECALAGEDATE"));
    } else {
      f.HEURERENCONTRE = DeuxChiffres(ri("HEURERENCONTRE")) + "H" + DeuxChiffres(ri("MINUTESRENCONTRE"));
      f.DATERENCONTRE = date;
    }
  } else if (src.defaut >= 0) {
    code = ci("CODEFEUILLE");
    f.COULEURonglet = ci("COULEURFEUILLE");
    f.COMPTAGE = ci("COMPTAGE");
    f.MANCHESGAGNANTES = ci("MANCHESGAGNANTES");
    f.POINTSRENCONTRE = ci("POINTSRENCONTRE");
    f.TITREGENERAL = ct("TITREGENERAL");
    f.GENRERENCONTRE = Genre(ci("SEXE"), f.GENRERENCONTRE);
    f.SCOREACQUIS = ci("SCOREACQUIS");
    f.DIVISIONRENCONTRE = ct("DIVISIONRENCONTRE");
    f.HEURERENCONTRE = DeuxChiffres(ci("HEURERENCONTRE")) + "H" + DeuxChiffres(ci("MINUTESRENCONTRE"));
    f.DATERENCONTRE = Decaler(date, ci("DECALAGEDATE"));
  } else {
    code = run.propose;
    if (!DemanderOui(d, QuestionNiLuiNi(e.questionRencontre, e.questionDivision, run.propose))) {
      code = s.fenetres.ChoisirTypeFeuille(e.rencontrePicker);
      // Zero or less means the picker was left without a choice; the caller then withdraws the
      // sheet.
      if (code <= 0) return 0;
    }
    // The accepted type becomes the proposal for the next match that has neither rule nor default
    // sheet.
    run.propose = code;
    f.COULEURonglet = CouleurPalette(e.ligne);
    f.COMPTAGE = 0;
    f.MANCHESGAGNANTES = 3;
    f.POINTSRENCONTRE = NombreParties(code);
    f.TITREGENERAL = e.titre;
    f.SCOREACQUIS = 0;
    if (e.poule) {
      // the previous sheet's date and time for a match the server dates on the same day; the
      // match's own server date otherwise (the first sheet of the run, a later day of the pool)
      const bool memeJour = !run.dernieres.date.empty() && run.dateServeur == date;
      // The comparison uses the server's date, not the one the user may have typed: if a match of
      // 05/10/2024 was moved to 06/10/2024, the next one dated 05/10/2024 by the server is
      // proposed on 06/10/2024 too.
      f.HEURERENCONTRE = memeJour && !run.heure.empty() ? run.heure : "20H00";
      f.DATERENCONTRE = memeJour ? run.dernieres.date : date;
    } else {
      f.HEURERENCONTRE = Traits(code).blocs > 0 ? "20H30" : "20H00";
      f.DATERENCONTRE = date;
    }
  }
  // A multi-match refereeing plan has the last word on colour and sheet type, whatever the sources
  // above gave; the user is warned only when the types differ.
  if (e.codePlan > 0) {
    f.COULEURonglet = e.couleurPlan;
    if (code != e.codePlan) {
      d.Messages.Avertir(
          src.regle >= 0
              ? cp("Attention : le type de feuille utilisé par le plan d'arbitrage multi-rencontres\rest "
                   "différent de celui sélectionné par le responsable de l'épreuve.\rLa feuille du plan "
                   "multi-rencontres sera utilisée !")
              : cp("Attention : le type de feuille utilisé par le plan d'arbitrage multi-rencontres\rest "
                   "différent de celui sélectionné localement.\rLa feuille du plan multi-rencontres sera "
                   "utilisée !"));
      code = e.codePlan;
      // The proposal follows the plan only in the case where a proposal was used, not when a rule
      // or a default sheet gave the type.
      if (src.regle < 0 && src.defaut < 0) run.propose = code;
    }
  }
  f.GENREFEUILLE = code;
  return code;
}

// PASSLIVE from the division's parameters: the categ of the root param; empty for any other answer.
std::string CategorieDivision(ClientZuno& client, int idDivision) {
  const std::string texte =
      RequeteRepetee(client, "M", "xml_param_division", "&division=" + std::to_string(idDivision));
  ReponseServeur r;
  if (texte.empty() || !r.Lire(texte) || r.NomRacine() != "param") return {};
  return r.ChampRacine("categ");
}

// Builds one sheet; its id, 0 when the match was left out.
int ConstruireFeuille(TDATA& d, ServicesConstruction& s, Run& run, const DescriptionFeuille& e) {
  // Starts from a blank current sheet, so nothing of the previous match remains in it. From the
  // header callback on, each way out that returns 0 after rows may have been written removes them
  // under id F.
  InitialiserFeuilleCourante(d);
  s.fenetres.Plage(9);
  typeFeuille& f = d.FeuilleCourante;
  const int F = IdFeuilleMax(d) + 1;
  f.IDFEUILLE = F;
  if (!e.remplirEntete(d)) return 0;
  // The callback receives the whole TDATA and may have replaced the current sheet, so the id is
  // put back before anything is saved under it.
  f.IDFEUILLE = F;

  s.fenetres.Aide(cp("   recherche du fichier de configuration TALVO de l'organisme"), 9);
  // Comes after the header callback, which supplies the organisation code and the division, and
  // before TrouverSources, which reads the rule this may add. Its result is not needed: without a
  // rule, the other sources serve.
  CopierRegleDivision(d, s.client, f.ORGANISME, f.IDdivision);
  s.fenetres.Aide("   ", 9);

  f.PHASE = e.phase;
  f.IDorganisme = e.idOrganisme;
  f.IDREGLECOMPO = f.IDdivision;
  const Sources src = TrouverSources(d, f.IDdivision, e.idEquipeR, e.idEquipeD);
  const int code = AppliquerSources(d, s, run, src, e);
  if (code <= 0) {
    d.Messages.Avertir(cp("Aucun type de feuille choisi : la rencontre ") + e.legende +
                       cp(" n'est pas construite."));
    SupprimerFeuilleEtAnnexes(d, F);
    return 0;
  }
  // Empty when a side of the match had no name to build the tab from. Cancelling the question or
  // giving only spaces leaves the match out.
  if (Rogner(f.ONGLET).empty()) {
    const std::string defaut = cp("Nom de l'onglet");
    const auto nom = DemanderNomOnglet(d, InviteNomOnglet(), defaut);
    if (!nom || Rogner(*nom).empty()) {
      d.Messages.Avertir(cp("Aucun nom d'onglet : la rencontre ") + e.legende + cp(" n'est pas construite."));
      SupprimerFeuilleEtAnnexes(d, F);
      return 0;
    }
    f.ONGLET = Rogner(*nom);
  }
  CreerParties(d, code);
  f.VERROU = 0;
  f.VERSION = VersionProgramme();
  f.ECRANSECONDAIREG = 1;
  f.ECRANSECONDAIRED = 0;
  // Counted before EnregistrerFeuille records this sheet, hence the plus one: with three sheets in
  // the binder it takes place 4.
  f.PLACEonglet = NombreFeuilles(d) + 1;
  f.DATETHEORIQUE = e.date;
  // Written here again because not every header callback need have done it; the keys are the same
  // as in RemplirEnteteRencontreClub.
  EcrireEquipeCourante(d, F * 100, 0);
  EcrireEquipeCourante(d, F * 100 + 1, 1);
  // Sheet types with this trait impose their own counting over the one read from the sources, and
  // this must be set before the sheet is saved.
  if (Traits(code).paris) f.COMPTAGE = 2;
  EnregistrerFeuille(d, F);

  // a hall the server did not give (the club's look-up refused) stays empty: the previous sheet's
  // belongs to another club
  DernieresRencontres dernieres = run.dernieres;
  // Only the local copy loses its hall; run.dernieres keeps it for the following sheets.
  if (Rogner(f.LIEURENCONTRE).empty()) dernieres.lieu.clear();
  if (s.fenetres.SaisirEntete(e.legende, f.IDrencontre, dernieres) == 0) {
    d.Messages.Avertir(cp("L'en-tête n'a pas été enregistré : la rencontre ") + e.legende +
                       cp(" n'est pas construite."));
    SupprimerFeuilleEtAnnexes(d, F);
    return 0;
  }
  typeFeuille& g = d.FeuilleCourante;  // reloaded by the header dialog
  const int parties = NombreParties(g.GENREFEUILLE);
  // With SCOREACQUIS at 1 the threshold is the first game count above half: 18 games give 10.
  // Otherwise it is one more than the number of games, 19 here, which the sheet cannot reach.
  g.PARTIESCOREACQUIS = g.SCOREACQUIS == 1 ? parties / 2 + 1 : parties + 1;
  if (!e.poule) g.PASSLIVE = CategorieDivision(s.client, g.IDdivision);
  EnregistrerFeuille(d, F);
  // Taken after the dialog so that the user's corrections are proposed for the next match, while
  // dateServeur keeps the undisturbed server date used to compare days.
  run.dernieres = {g.LIEURENCONTRE, g.DATERENCONTRE};
  run.heure = g.HEURERENCONTRE;
  run.dateServeur = e.date;
  s.fenetres.AjouterOnglet(Onglet{F, g.ONGLET, g.COULEURonglet, -1});
  // The binder is saved after each sheet, so the sheets already built are kept if a later one is
  // abandoned.
  EnregistrerClasseur(d, 0);
  return F;
}

// The bases of the clubs into the binder; the summary.
std::string ChargerBases(TDATA& d, ServicesConstruction& s, std::set<std::string> clubs) {
  // The clubs already among the binder's registered players are added to those of the new sheets,
  // so their bases are refreshed as well. The set holds each number once, and blank numbers are
  // left out.
  Table& inscrits = d.CDSinscrits;
  for (int r = 0; r < inscrits.RowCount(); ++r)
    if (const std::string n = Majuscules(Rogner(TexteDe(inscrits.Get(r, "NUMEROCLUB")))); !n.empty())
      clubs.insert(n);
  std::string noms;
  // the bases the user had before the build stay on disk; only the downloads the build brought in
  // are removed once merged
  std::set<fs::path> avant;
  std::error_code ec;
  // Lists the files present before any download; paths are normalised here and below so that two
  // spellings of one path compare equal. An unreadable folder simply ends the listing.
  for (fs::directory_iterator it(DossierBasesClubs(d), ec), fin; !ec && it != fin; it.increment(ec))
    avant.insert(it->path().lexically_normal());
  std::vector<fs::path> fusionnes;
  int k = 0;
  // one step per club, and the referee base after them
  s.fenetres.Plage(static_cast<int>(clubs.size()) + 1);
  for (const std::string& club : clubs) {
    s.fenetres.Aide(cp("   chargement de la base des licenciés du club ") + club, ++k);
    fs::path fichier;
    // A base counts as updated only when the loader is supplied, succeeds, names a file and that
    // file is merged; a failure skips this club and the loop goes on.
    if (s.chargerBaseClub && s.chargerBaseClub(d, s.client, club, fichier) && !fichier.empty() &&
        ImporterBaseDansClasseur(d, fichier.string())) {
      noms += NomClubBase(d, club) + "\r";
      if (!avant.contains(fichier.lexically_normal())) fusionnes.push_back(fichier);
    }
    s.fenetres.Aide({}, k);
  }
  // Removal waits until the loop is over, so no file is erased while other clubs are still being
  // loaded.
  for (const fs::path& p : fusionnes) Effacer(p);
  if (noms.empty()) return cp("Aucune base n'a été mise à jour");
  return cp("Bases mises à jour dans le classeur\r\r") + noms;
}

}  // namespace

namespace {

// False when a sheet of the binder carries the match already and the user does not want a second.
bool ConstruireEncore(TDATA& d, const DescriptionFeuille& e) {
  // Without a server match id there is nothing to compare, so the sheet is built without a
  // question.
  if (e.idRencontre <= 0) return true;
  const Table& t = d.CDSfeuilles;
  const int r = t.FindRow("IDrencontre", Value(static_cast<int32_t>(e.idRencontre)));
  return r < 0 ||
         d.Messages.Confirmer(cp("La rencontre ") + e.legende + cp(" est déjà celle de la feuille ") +
                              TexteDe(t.Get(r, "ONGLET")) +
                              cp(" du classeur.\rElle pourrait être remontée deux fois.\r\rLa construire "
                                 "quand même ?"));
}

// The run over the described sheets; clubs(i) gives the club numbers of sheet i once built.
BilanConstruction Construire(TDATA& d, ServicesConstruction& s,
                             const std::vector<DescriptionFeuille>& feuilles, int propose) {
  BilanConstruction b;
  // The default sheets must be loaded before the loop, because TrouverSources searches CDSconfig
  // for each match.
  ChargerFichierConfig(d, d.CDSconfig, "feuillesDefaut.kcfg");
  Run run;
  run.propose = propose;
  std::set<std::string> clubs;
  for (const DescriptionFeuille& e : feuilles) {
    if (IdFeuilleMax(d) >= kFeuillesMax) {
      d.Messages.Avertir(
          cp("Le classeur a atteint les limites du logiciel (50 feuilles).\rLes rencontres "
             "suivantes ne sont pas construites."));
      break;
    }
    if (!ConstruireEncore(d, e)) continue;
    const int F = ConstruireFeuille(d, s, run, e);
    // A match left out contributes no club to the bases loaded at the end.
    if (F == 0) continue;
    b.feuilles.push_back(F);
    for (const std::string& n : e.clubs) clubs.insert(n);
    // For a pool the clubs are read from the current teams, so this must happen before the next
    // turn resets them. The entente numbers are split so that each partner club is included.
    if (e.poule)  // the clubs of the built sheet's teams
      for (const typeEquipe& eq : d.EquipesCourantes) {
        if (!Rogner(eq.NUMEROCLUB).empty()) clubs.insert(Rogner(eq.NUMEROCLUB));
        for (const std::string& n : NumerosEntente(eq.NUMEROENTENTE)) clubs.insert(n);
      }
  }
  b.rapport = ChargerBases(d, s, clubs);
  s.fenetres.Aide(cp("   mise à jour de la base des arbitres"), static_cast<int>(clubs.size()) + 1);
  // Optional service: with no function supplied the referee base is left as it is.
  if (s.mettreAJourArbitres) s.mettreAJourArbitres(d);
  s.fenetres.Aide({}, 0);
  d.Messages.Informer(b.rapport);
  return b;
}

}  // namespace

// Turns the matches picked from a club's list into descriptions, then hands them to the common
// run.
BilanConstruction ConstruireClasseurClub(TDATA& d, ServicesConstruction& s,
                                         const std::vector<RencontreChoisie>& choisies) {
  std::vector<DescriptionFeuille> feuilles;
  for (const RencontreChoisie& c : choisies) {
    const typeRencontreXML& m = c.m;
    // A match whose id is missing or not positive is passed over without a message.
    if (ExtraireEntierSur(m.idrencontre, 1, 0) <= 0) continue;
    DescriptionFeuille e;
    e.ligne = c.ligne;
    e.idRencontre = ExtraireEntierSur(m.idrencontre, 1, 0);
    e.phase = m.phase;
    e.idOrganisme = ExtraireEntierSur(m.idorga, 1, 0);
    e.idEquipeR = ExtraireEntierSur(m.idequipeR, 1, 0);
    e.idEquipeD = ExtraireEntierSur(m.idequipeD, 1, 0);
    e.date = DateServeur(m.date);
    e.legende = m.libelleR + "  /   " + m.libelleD;
    e.questionRencontre = m.libelleR + "     " + m.libelleD;
    e.questionDivision = m.division;
    e.rencontrePicker = m.epreuve + "\r\r" + m.division + " / " + m.poule;
    e.titre = m.libelleR + "  /  " + m.libelleD;
    for (const std::string& n : {m.clubR, m.clubD})
      if (!Rogner(n).empty()) e.clubs.push_back(Rogner(n));
    for (const std::string& en : {m.clubententeR, m.clubententeD})
      for (const std::string& n : NumerosEntente(en)) e.clubs.push_back(n);
    // The match is copied into the callback because it runs later, from ConstruireFeuille; s is
    // held by reference and must outlive the run. The match and division ids are set here since
    // the common header function does not fill them, and the rule look-up depends on the division.
    e.remplirEntete = [&s, m](TDATA& dd) {
      typeFeuille& f = dd.FeuilleCourante;
      f.IDrencontre = ExtraireEntierSur(m.idrencontre, 1, 0);
      f.IDpoule = m.idpoule;
      f.IDdivision = ExtraireEntierSur(m.iddivision, 1, 0);
      f.DIVISIONRENCONTRE = m.division;
      f.DIVISIONCOURT = m.divisionc;
      f.ORGANISME = m.orgacd;
      f.VORK = 0;
      return RemplirEnteteRencontreClub(dd, s, m);
    };
    feuilles.push_back(std::move(e));
  }
  return Construire(d, s, feuilles, 4014);
}

// Entry for descriptions prepared by the caller. Each must carry a callable remplirEntete, as
// ConstruireFeuille invokes it without a test; propose is the sheet type offered first.
BilanConstruction ConstruireClasseurDescrit(TDATA& d, ServicesConstruction& s,
                                            const std::vector<DescriptionFeuille>& feuilles, int propose) {
  return Construire(d, s, feuilles, propose);
}

}  // namespace talvo
