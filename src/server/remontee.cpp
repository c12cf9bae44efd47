/*
 * Sends the results and the PDF of the ticked match sheets to the server and builds the request
 * bodies for it. The grid gets one row per sheet tab; the export then takes each ticked row
 * through certificate, results, PDF and the optional mail, and stops that row at the first step
 * that fails. The data comes from the current sheet held in TDATA, so a row's tab has to be
 * selected before anything is read or sent for it. Rows bring the outcome back to the grid, while
 * the connection state remembers which sheet last sent each match.
 */
#include "server/remontee.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/table.h"
#include "server/client_zuno.h"
#include "server/identification.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {
namespace {

const char* kCrlf = "\r\n";

std::string EnTete(const typeFeuille& f) { return "feuille : " + f.ONGLET + "\r\r"; }

// An id of 0 stands for no id and goes out as an empty value, not as "0".
std::string SansZero(int id) { return id == 0 ? std::string() : std::to_string(id); }

// A player line of the current sheet by its key: the loaded line when it is one of the sheet's.
const typeJoueur& Joueur(TDATA& d, int idJoueur, typeJoueur& lu) {
  // CleJoueur(F, 0, 0) is the key of the sheet's first player, so the difference is the index in
  // the loaded lines. It is taken in 64 bits so that it cannot overflow. A key outside 0 to
  // NB_JOUEURS - 1 belongs elsewhere and is read into lu; the returned reference may then point to
  // lu, which must outlive it.
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int64_t k = int64_t{idJoueur} - int64_t{CleJoueur(F, 0, 0)};
  if (IdFeuilleValide(F) && k >= 0 && k < TDATA::NB_JOUEURS) return d.JoueursCourants[static_cast<size_t>(k)];
  lu = LireJoueur(d, idJoueur);
  return lu;
}

std::string Licence(TDATA& d, int idJoueur) {
  typeJoueur lu;
  return Rogner(Joueur(d, idJoueur, lu).NUMEROLICENCE);
}

// The licence of one side of a game, a for side A and otherwise X. A substitute with an id above 0
// takes the place of the first player; in a doubles game (GENRE "D") the partner follows after a
// bar, as in "123|456".
std::string CotePartie(TDATA& d, const typePartie& p, bool a) {
  const int remplacant = a ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  std::string v = Licence(d, remplacant > 0 ? remplacant : (a ? p.IDJOUEURA : p.IDJOUEURX));
  if (p.GENRE == "D") v += "|" + Licence(d, a ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
  return v;
}

// Result seen from side A: "1" when A has more points, otherwise "0". Abandoned games are judged
// by their points like played ones, and a forfeit has its own code whatever the points. The space
// in "3 " is part of the value and is sent with it. A state not listed gives an empty text.
std::string ResultatPartie(const typeScore& s) {
  const std::string gagne = s.POINTSA > s.POINTSX ? "1" : "0";
  switch (s.PARTIEJOUEE) {
    case PARTIE_JOUEE:
    case PARTIE_ABANDON_A:
    case PARTIE_ABANDON_X:
    case PARTIE_ABANDON_DEUX:
      return gagne;
    case PARTIE_FORFAIT_A:
      return "2";
    case PARTIE_FORFAIT_X:
      return "3 ";
    default:
      return {};
  }
}

// "-1" marks a set without a score. It is skipped without ending the loop, so "5", "-7", "8"
// followed by four "-1" gives "5 -7 8".
std::string Manches(const typeScore& s) {
  std::string t;
  for (const std::string* m : {&s.SCORE0, &s.SCORE1, &s.SCORE2, &s.SCORE3, &s.SCORE4, &s.SCORE5, &s.SCORE6}) {
    if (*m == "-1") continue;
    if (!t.empty()) t += ' ';
    t += *m;
  }
  return t;
}

// Back referees of the sheet in the table's own order, whatever filter a window left.
std::vector<std::string> ArbitresVerso(TDATA& d, int F) {
  std::vector<std::string> l;
  Table& t = d.CDSarbitres;
  const int id = t.FieldIndex("IDARBITRE"), verso = t.FieldIndex("VERSO"), lic = t.FieldIndex("NUMLICENCE");
  // FieldIndex is negative for a column that is not there; without all three columns the list is
  // empty.
  if (id < 0 || verso < 0 || lic < 0) return l;
  // Rows are read by number, so the filter must be off first or hidden referees would be missed.
  // It is left off afterwards.
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r) {
    if (EntierDe(t.Get(r, verso)) != 1) continue;
    // The sheet number is the referee's id without its last two digits: 1203 belongs to sheet 12.
    if (EntierDe(t.Get(r, id)) / 100 != F) continue;
    const std::string n = Rogner(TexteDe(t.Get(r, lic)));
    if (!n.empty()) l.push_back(n);
  }
  return l;
}

// A card counts only when it bears a name that is not blank. PairesRemontee applies the same test
// to each of the ten cards, so the "carton" flag and the card lines agree.
bool CartonsNommes(TDATA& d, int F) {
  for (int k = 0; k < 10; ++k)
    if (!Rogner(LireCarton(d, CleCarton(F, k)).NOMPRENOM).empty()) return true;
  return false;
}

}  // namespace

// Converts to UTF-8 before escaping, so one character may give several escapes: é is the single
// byte E9 in code page 1252, becomes C3 A9 and goes out as %C3%A9. Control codes, bytes from 127
// up and the characters with a meaning in a form body are escaped; a space is passed through. The
// loop needs unsigned char, since a signed byte above 127 would be negative and give a wrong index
// into the digits.
std::string ValeurFormulaire(const std::string& cp1252) {
  static const char* chiffres = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Cp1252VersUtf8(cp1252)) {
    if (c < 32 || c >= 127 || c == '%' || c == '&' || c == '=' || c == '+' || c == '#') {
      out += '%';
      out += chiffres[c >> 4];
      out += chiffres[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// "****" is what CertificatRequete returns when there is no certificate. It is passed through as
// it is, so that a request built without one still shows the gap instead of a digest.
std::string ControleCertificat(const std::string& certificat, const std::string& cleApplication) {
  if (certificat == "****") return "****";
  return HmacSha1Hexa(Md5Hexa(cleApplication), certificat);
}

// Expects the sheet to be sent to be the current one. The result is an ordered list and not a map
// because names such as "tabpartiea[]" repeat, and the position of a value is what links the nth
// players to the nth result and the nth set scores.
Paires PairesRemontee(TDATA& d, const ContexteRemontee& c) {
  const typeFeuille& f = d.FeuilleCourante;
  const int F = f.IDFEUILLE;
  const typeEquipe& A = d.EquipesCourantes[0];
  const typeEquipe& X = d.EquipesCourantes[1];
  Paires p;
  auto ajouter = [&p](const char* nom, std::string v) { p.emplace_back(nom, std::move(v)); };
  ajouter("idrencontre", std::to_string(f.IDrencontre));
  ajouter("ja", f.NUMEROLICENCEJA);
  ajouter("daterencontre", f.DATERENCONTRE);
  ajouter("idcontrole", c.certificat);
  ajouter("idapplication", c.idApplication);
  ajouter("ccontrole", ControleCertificat(c.certificat, c.cleApplication));
  // each team under its own server team id, whichever side the receiving tick is on
  ajouter("idequipea", SansZero(f.IDequipe1));
  ajouter("idequipex", SansZero(f.IDequipe2));
  ajouter("capitaineA", A.NUMEROLICENCECAPITAINE);
  ajouter("capitaineX", X.NUMEROLICENCECAPITAINE);
  // The totals go out as numbers unless a side has a FORFAIT value. A 1 puts "F" in the place of
  // that side's score, a 2 on either side empties both. X is tested before A, so it decides when
  // both are set: with X at 1 and A on 10 points the values are "10" and "F".
  std::string sa = std::to_string(A.TOTALPOINTS), sx = std::to_string(X.TOTALPOINTS);
  if (X.FORFAIT == 2)
    sa = sx = "";
  else if (X.FORFAIT == 1)
    sx = "F";
  else if (A.FORFAIT == 2)
    sa = sx = "";
  else if (A.FORFAIT == 1)
    sa = "F";
  ajouter("scorea", sa);
  ajouter("scorex", sx);
  // The number of lines follows the format of the sheet but stops at 10 per team.
  const int n = LireFormatFeuille(f.GENREFEUILLE).nbJoueurs;
  for (int i = 1; i <= n && i <= 10; ++i) {
    const std::string a = Licence(d, CleJoueur(F, 0, i - 1));
    const std::string x = Licence(d, CleJoueur(F, 1, i - 1));
    // A side with FORFAIT 1 has its licences blanked, while a side with 2 keeps its own and the
    // other side's are blanked. The blanked side still gets one empty value per line, so both
    // lists keep the same length. If both conditions hold, this first branch wins and A's licences
    // are sent.
    if (A.FORFAIT == 2 || X.FORFAIT == 1) {
      ajouter("tabcompoa[]", a);
      ajouter("tabcompox[]", "");
    } else if (X.FORFAIT == 2 || A.FORFAIT == 1) {
      ajouter("tabcompox[]", x);
      ajouter("tabcompoa[]", "");
    } else {
      ajouter("tabcompoa[]", a);
      ajouter("tabcompox[]", x);
    }
  }
  // With a forfeit by either team no game is sent at all; only the scores and line-ups above tell
  // the result.
  const bool forfait = A.FORFAIT == 1 || A.FORFAIT == 2 || X.FORFAIT == 1 || X.FORFAIT == 2;
  if (!forfait) {
    for (int k = 1; k <= NombreParties(f.GENREFEUILLE); ++k) {
      const typeScore s = LireScore(d, ClePartie(F, k));
      // Equal points, 0 to 0 for instance, mean that there is no winner to report. The test comes
      // before the four lists are filled, so a skipped game leaves a hole in none of them.
      // ResultatPartie therefore never sees a tie from here, and its "0" means that X won.
      if (s.POINTSA == s.POINTSX) continue;
      const typePartie g = LirePartie(d, ClePartie(F, k));
      ajouter("tabpartiea[]", CotePartie(d, g, true));
      ajouter("tabpartiex[]", CotePartie(d, g, false));
      ajouter("tabresult[]", ResultatPartie(s));
      ajouter("tabmanche[]", Manches(s));
    }
  }
  for (const std::string& l : ArbitresVerso(d, F)) ajouter("tabarbitre[]", l);
  const bool cartons = CartonsNommes(d, F);
  if (cartons) {
    for (int k = 0; k < 10; ++k) {
      const typeCarton ct = LireCarton(d, CleCarton(F, k));
      if (Rogner(ct.NOMPRENOM).empty()) continue;
      // Team and player are folded into one number to check them together and split again for the
      // key: team 1, player 3 gives 13, then CleJoueur(F, 1, 3). Outside 0 to 19 there is no
      // player line to look up and the licence is sent empty.
      const int ligne = ct.NROEQUIPE * 10 + ct.NROJOUEUR;
      typeJoueur lu;
      const std::string lic =
          ligne >= 0 && ligne < 20 ? Joueur(d, CleJoueur(F, ligne / 10, ligne % 10), lu).NUMEROLICENCE : "";
      ajouter("tabcartonlicence[]", lic);
      if (ct.JAUNE == 1) ajouter("tabcartoncouleur[]", "JAUNE");
      // Two flags stand for the same colour, and one entry is sent even when both are set.
      if (ct.JAUNEROUGE1 == 1 || ct.JAUNEROUGE2 == 1) ajouter("tabcartoncouleur[]", "JAUNEROUGE");
      if (ct.ROUGE == 1) ajouter("tabcartoncouleur[]", "ROUGE");
      ajouter("tabcartonmotif[]", ct.MOTIF);
    }
  }
  const bool reserve = FeuilleAReserveGenre1(d, F), reclamation = FeuilleAReserveGenre2(d, F);
  const bool rapport = FeuilleARapportJA(d, F);
  // "verso" sums up the four flags that follow it and is "1" as soon as one of them is.
  ajouter("verso", reserve || reclamation || cartons || rapport ? "1" : "0");
  ajouter("reserve", reserve ? "1" : "0");
  ajouter("reclamation", reclamation ? "1" : "0");
  ajouter("carton", cartons ? "1" : "0");
  ajouter("rapportJA", rapport ? "1" : "0");
  // 3 is the state that the grid shows as "oui"; a sheet signed in part is sent as not signed.
  ajouter("feuille_signee", EtatSignatures(d) == 3 ? "1" : "0");
  ajouter("origine", "TALVO " + f.VERSION);
  ajouter("adminorga", c.adminOrga ? "1" : "0");
  return p;
}

// Only values are escaped; names are constants and keep their brackets. Since an ampersand inside
// a value is escaped, each one left in the body separates two pairs, and EcrireRequeteRemontee
// relies on this to split it again.
std::string ConstruireRequeteRemontee(TDATA& d, const ContexteRemontee& c) {
  std::string corps;
  for (const auto& [nom, valeur] : PairesRemontee(d, c)) {
    if (!corps.empty()) corps += '&';
    corps += nom + "=" + ValeurFormulaire(valeur);
  }
  return corps;
}

// Each part opens with two dashes, the boundary and a line end, and an empty line divides its
// headers from its content. The bytes of the PDF are appended unchanged, as std::string also holds
// zero bytes. The boundary must be the one that Envoyer announces in the content type, or the
// server cannot find the parts.
std::string ConstruireMultipart(const std::string& pdf, const std::string& nomFichier, int idRencontre,
                                const ContexteRemontee& c) {
  const std::string delim = std::string("--") + kFrontiereMultipart + kCrlf;
  std::string b;
  // Room for the whole PDF plus the headers and fields, so that the buffer need not grow and copy
  // the file again.
  b.reserve(pdf.size() + 1024);
  b += delim;
  b += "Content-Disposition: form-data; name=\"feuillerencontre\"; filename=\"" + nomFichier + "\"" + kCrlf;
  b += std::string("Content-Type: application/pdf") + kCrlf + kCrlf;
  b += pdf;
  b += kCrlf;
  auto champ = [&](const char* nom, const std::string& v) {
    b += delim + "Content-Disposition: form-data; name=\"" + nom + "\"" + kCrlf + kCrlf + v + kCrlf;
  };
  champ("idrencontre", std::to_string(idRencontre));
  champ("adminorga", c.adminOrga ? "1" : "0");
  champ("idcontrole", c.certificat);
  champ("idapplication", c.idApplication);
  champ("ccontrole", HmacSha1Hexa(Md5Hexa(c.cleApplication), c.certificat));
  // The two dashes after the boundary mark the end of the whole body.
  b += std::string(kCrlf) + "--" + kFrontiereMultipart + "--" + kCrlf;
  return b;
}

// Only letters and digits among the first ten characters of the certificate enter the name, so no
// separator in it can change the path. Match 12345 with "AB-12/CD34XY" keeps "AB-12/CD34" and
// gives "12345_AB12CD34.pdf". A negative match id is written as 0.
fs::path FichierPDFRemontee(const fs::path& racine, int idRencontre, const std::string& certificat) {
  std::string court;
  for (unsigned char ch : certificat.substr(0, 10))
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
      court += static_cast<char>(ch);
  return racine / "TALVOzuno" / (std::to_string(idRencontre > 0 ? idRencontre : 0) + "_" + court + ".pdf");
}

// The box for a step that went well, shown between the steps of a row. Both colour values read the
// same from either end, so red-first and blue-first order give the same greens.
void BoiteEtapeVerte(TDATA& d, const std::string& legende, const std::string& texte) {
  Message m;
  m.kind = MsgKind::Information;
  m.caption = legende;
  m.text = texte;
  m.style.background = 0x90EE90;
  m.style.textColour = 0x006400;
  m.style.bold = true;
  m.style.handCursor = true;
  d.Messages.Show(m);
}

namespace {

// The receiving and visiting clubs of the current sheet, by its receiving tick.
void ClubsDeLaLigne(const TDATA& d, LigneRemontee& l) {
  // Any letter other than "A" makes X the receiving side.
  const bool recevantA = d.FeuilleCourante.LETTRECLUBRECEVANT == "A";
  l.clubRecevant = d.EquipesCourantes[recevantA ? 0 : 1].NUMEROCLUB;
  l.clubVisiteur = d.EquipesCourantes[recevantA ? 1 : 0].NUMEROCLUB;
}

}  // namespace

// Builds the rows by going through the tabs one after the other. The selectionner hook has to make
// tab t current before the row is filled, because every value is taken from the current sheet; the
// last tab visited stays selected.
std::vector<LigneRemontee> RemplirGrilleRemontee(TDATA& d, int nombreOnglets, const HotesRemontee& h) {
  std::vector<LigneRemontee> lignes;
  if (h.info) h.info({});
  for (int t = 0; t < nombreOnglets; ++t) {
    if (h.selectionner) h.selectionner(t);
    const typeFeuille& f = d.FeuilleCourante;
    LigneRemontee l;
    l.onglet = t;
    l.idFeuille = f.IDFEUILLE;
    l.feuille = f.ONGLET;
    const int sig = EtatSignatures(d);
    // States 1, 2 and 3 are none, incomplete and complete; another value leaves the cell blank.
    l.signee = sig == 1 ? "non" : sig == 2 ? "inc." : sig == 3 ? "oui" : "";
    l.idRencontre = f.IDrencontre;
    const int etat = EtatRencontre(d);
    l.saisie = etat == 1 || etat == 2 ? "inc." : "ok";
    ClubsDeLaLigne(d, l);
    if (h.codeOrganisme) l.orga = h.codeOrganisme(f.IDorganisme);
    l.sel.bloquee = f.VERROU == 1 ? "*" : "";
    // Until an export, these two columns show the live date and time kept in the sheet.
    // ExporterLignes empties them and writes "ok" as the steps succeed.
    l.resultats = f.DATELIVE;
    l.pdf = f.HEURELIVE;
    lignes.push_back(std::move(l));
  }
  if (h.info) h.info({});
  return lignes;
}

// Flips the tick of a row that is not refused. A refused row keeps its state, and the reasons that
// apply are gathered in one warning, so the user sees them together.
void BasculerLigne(TDATA& d, LigneRemontee& l) {
  if (!l.Refusee()) {
    l.sel.selection = l.Selectionnee() ? "" : "Sel.";
    return;
  }
  const std::string fin = "\r" + cp("Remontée des résultats impossible") + "\r\r";
  std::string t;
  if (l.idRencontre == 0)
    t += l.feuille + "\r" + cp("La feuille n'a pas été préparée à partir de ZUNO") + fin;
  if (l.sel.bloquee.empty()) t += l.feuille + "\r" + cp("La feuille n'est pas bloquée") + fin;
  // A reason recorded with the missing certificate is shown by itself; the list of possible causes
  // below serves only when none was recorded.
  if (l.sel.certifiee == "non" && !l.sel.raison.empty())
    t += l.feuille + "\r" + l.sel.raison + "\r" + fin;
  else if (l.sel.certifiee == "non")
    t += l.feuille + "\r" +
         cp("Le certificat n'a pas été récupéré\r- avez-vous le droit de remonter les résultats ?\r- date de "
            "traitement dépassée ?\r- version limitée où il est impossible de remonter la feuille d'une "
            "équipe "
            "exempte?\r") +
         fin;
  if (!t.empty()) d.Messages.Avertir(t);
}

// Mode 1 ticks, 0 unticks and any other value inverts. Rows that carry a refusal are left as they
// are in every mode.
void CocherLignes(std::vector<LigneRemontee>& lignes, int mode) {
  for (LigneRemontee& l : lignes) {
    if (!l.sel.refus.empty()) continue;
    const bool sel = mode == 1 ? true : mode == 0 ? false : !l.Selectionnee();
    l.sel.selection = sel ? "Sel." : "";
  }
}

// The number given to CleExpedition links a field to its saved option; swapping two of them would
// give the user's saved choices another meaning.
OptionsExpedition LireOptionsExpedition(TDATA& d) {
  FichierReglages r(d.Racine);
  OptionsExpedition o;
  o.mail = r.LireBooleen(CleExpedition(1));
  o.pdf = r.LireBooleen(CleExpedition(2));
  o.classeur = r.LireBooleen(CleExpedition(3));
  o.ja = r.LireBooleen(CleExpedition(4));
  o.recevant = r.LireBooleen(CleExpedition(5));
  o.visiteur = r.LireBooleen(CleExpedition(6));
  return o;
}

namespace {

// The texts of the root's children from the second on, each followed by "\r", empty ones left out.
std::string TextesSuivants(const ReponseServeur& r) {
  std::string t;
  for (size_t i = 1; i < r.NombreItems(); ++i) {
    const std::string v = r.TexteItem(i);
    if (!v.empty()) t += v + "\r";
  }
  return t;
}

// Runs the sending steps of a row: Resultats posts the form, then calls PDF, which creates the
// file and has Envoyer post it. Each step shows its own red box before it returns a failure, so
// the caller adds no message. The members are references, so the objects passed in must outlive
// the instance, and one instance serves all rows.
class Expedition {
 public:
  Expedition(TDATA& d, ClientZuno& c, EtatConnexion& e, const HotesRemontee& h)
      : d_(d), c_(c), e_(e), h_(h) {}

  // The steps of one selected row after its certificate; 1 when the results and the PDF were
  // accepted, else 0.
  int Resultats(LigneRemontee& l) {
    const typeFeuille& f = d_.FeuilleCourante;
    Info(f.ONGLET + cp(" : expédition des résultats"));
    // The certificate is read from the connection state, where ExporterLignes puts it just before
    // calling; the order of those two steps matters. A missing application key becomes an empty
    // text.
    ContexteRemontee cx{e_.CertificatRencontre, e_.AdminOrga, c_.Reglages().idApplication,
                        c_.Reglages().cleApplication.value_or("")};
    const EchangeHttp e =
        c_.PosterOctets("/sportif/apirencontre/traitement_rencontre.php", ConstruireRequeteRemontee(d_, cx),
                        "application/x-www-form-urlencoded");
    ReponseServeur r;
    // The answer is parsed only when the exchange went well. The same flag then picks the text of
    // the box: the transport's error, or the reason drawn from the body.
    if (!e.ok || !r.Lire(e.corps)) {
      // the transport's reason, or why the answer is of no use, said in the box
      Info(f.ONGLET + cp(" : erreur lors de la remontée des résultats"));
      BoiteEtapeRouge(d_, cp("Remontée des résultats"),
                      EnTete(f) + cp(" n'a pas pu être remontée") + "\r" +
                          (e.ok ? RaisonReponse(e.corps) : e.erreur) + "\r");
      return 0;
    }
    // Accepted means a root named "rencontre" whose "traitement" reads as 1. Another root counts
    // as 0, even if it has such a field.
    const int issue = r.NomRacine() == "rencontre" ? ExtraireEntierSur(r.ChampRacine("traitement"), 1, 0) : 0;
    if (issue != 1) {
      Info(f.ONGLET + cp(" : erreur lors de la remontée des résultats"));
      std::string raison = Rogner(r.ChampRacine("erreur"));
      if (raison.empty()) raison = cp("Le serveur a refusé les résultats sans en donner la raison.");
      BoiteEtapeRouge(d_, cp("Remontée des résultats"), EnTete(f) + raison + "\r");
      // The caller only compares with 1, so any other number from the server ends the row in the
      // same way.
      return issue;
    }
    Info(f.ONGLET + cp(" : résultats remontés"));
    // Set before the PDF step and not undone if that step fails, since the server already has the
    // results. ExporterLignes relies on it to record which sheet sent the match.
    l.resultats = "ok";
    Rafraichir();
    BoiteEtapeVerte(d_, cp("Remontée des résultats"),
                    EnTete(f) + cp("Résultats remontés\r\r") + TextesSuivants(r) + "\r" +
                        cp("la remontée va se poursuivre avec l'export du PDF") + "\r");
    return PDF(l, cx);
  }

 private:
  int PDF(LigneRemontee& l, const ContexteRemontee& cx) {
    const typeFeuille& f = d_.FeuilleCourante;
    const fs::path F = FichierPDFRemontee(d_.Racine, f.IDrencontre, cx.certificat);
    std::error_code ec;
    fs::create_directories(F.parent_path(), ec);
    Info(f.ONGLET + cp(" : création du PDF"));
    // Without a hook to create the PDF the step fails like a creation that went wrong, with a box
    // for the user.
    const Status cree = h_.creerPDF ? h_.creerPDF(F) : Status::Fail(cp("pas de PDF"));
    int issue = 0;
    if (!cree) {
      BoiteEtapeRouge(
          d_, cp("Remontée du PDF"),
          EnTete(f) + cp("PDF non sauvegardé, il faudra recommencer") + "\r\r" + cree.message + "\r");
    } else {
      if (h_.pause) h_.pause();
      Info(f.ONGLET + cp(" : expédition du PDF"));
      issue = Envoyer(l, cx, F);
    }
    // The file is only needed for the upload, and Envoyer has read it whole by now. It is removed
    // after success and failure alike, and an error in removing it is ignored.
    fs::remove(F, ec);
    // a failed PDF, whatever the reason, ends the sheet at its red box: no mail, no read-back
    return issue;
  }

  // 1 accepted, else 0 (its red box shown).
  int Envoyer(LigneRemontee& l, const ContexteRemontee& cx, const fs::path& F) {
    const typeFeuille& f = d_.FeuilleCourante;
    std::string octets;
    if (Status s = LireFichier(F, octets); !s) {
      BoiteEtapeRouge(
          d_, cp("Remontée du PDF"),
          EnTete(f) + cp("PDF non sauvegardé, il faudra recommencer") + "\r\r" + s.message + "\r");
      return 0;
    }
    const EchangeHttp e =
        c_.PosterOctets("/sportif/apirencontre/file_upload.php",
                        ConstruireMultipart(octets, F.filename().string(), f.IDrencontre, cx),
                        std::string("multipart/form-data; boundary=") + kFrontiereMultipart,
                        "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8");
    // Status 0 means that no HTTP answer came back at all. An error that does have a status goes
    // on to the test further down, where the user is told its text.
    if (!e.ok && e.statut == 0) {
      BoiteEtapeRouge(
          d_, cp("Remontée du PDF"),
          EnTete(f) + cp("Aucune réponse du serveur\ril faut recommencer") + "\r" + e.erreur + "\r");
      return 0;
    }
    // A successful exchange with an empty body confirms nothing, so it is treated as no answer and
    // the row does not get its "ok".
    if (e.ok && e.corps.empty()) {
      BoiteEtapeRouge(d_, cp("Remontée du PDF"),
                      EnTete(f) + cp("Aucune réponse du serveur\ril faut recommencer"));
      return 0;
    }
    ReponseServeur r;
    if (!e.ok || !r.Lire(e.corps)) {
      const std::string raison = e.ok ? RaisonReponse(e.corps) : "Erreur : " + e.erreur + "  ";
      BoiteEtapeRouge(d_, cp("Remontée du PDF"),
                      EnTete(f) + cp("PDF non sauvegardé, il faudra recommencer") + "\r\r" + raison + "\r");
      return 0;
    }
    const int issue = r.NomRacine() == "rencontre" ? ExtraireEntierSur(r.ChampRacine("traitement"), 1, 0) : 0;
    if (issue == 1) {
      l.pdf = "ok";
      Rafraichir();
      BoiteEtapeVerte(d_, cp("Remontée du PDF"),
                      EnTete(f) + cp("Feuille au format PDF sauvegardée sur le serveur\r"));
      return 1;
    }
    // the red box even when the server said nothing more
    BoiteEtapeRouge(d_, cp("Remontée du PDF"),
                    EnTete(f) + cp("PDF non sauvegardé, il faudra recommencer") + "\r\r" + TextesSuivants(r));
    return issue;
  }

  // The screen is refreshed even when there is no info hook, so that progress shows during the
  // long calls that follow.
  void Info(const std::string& t) {
    if (h_.info) h_.info(t);
    Rafraichir();
  }
  void Rafraichir() {
    if (h_.rafraichir) h_.rafraichir();
  }

  TDATA& d_;
  ClientZuno& c_;
  EtatConnexion& e_;
  const HotesRemontee& h_;
};

std::string Remplacer(std::string s, char de, char par) {
  for (char& ch : s)
    if (ch == de) ch = par;
  return s;
}

// Prepares subject, recipients and attachments and hands them to the messagerie hook; nothing is
// sent from here. Without an smtp hook the check is skipped, and without a messagerie hook the
// function ends with no message.
void Courrier(TDATA& d, const LigneRemontee& l, const HotesRemontee& h, const OptionsExpedition& o) {
  if (h.smtp && !h.smtp()) {
    d.Messages.Avertir(
        cp("aucun serveur SMTP par défaut détecté, vous ne pourrez pas utiliser la messagerie"));
    return;
  }
  if (!l.Selectionnee() || l.sel.certificat.empty()) return;
  if (!h.messagerie) return;
  const typeFeuille& f = d.FeuilleCourante;
  // Index of the receiving team, 0 for A and 1 for X, so 1 - recevant is the visitor. The same
  // index decides below which of the two options applies to each team's address.
  const int recevant = f.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  const std::string sujet = "envoi rencontre " + Remplacer(LibelleEquipe(d, recevant), '.', '_') + " / " +
                            Remplacer(LibelleEquipe(d, 1 - recevant), '.', '_');
  std::vector<std::string> dest;
  auto ajouter = [&dest](const std::string& m) {
    if (!Rogner(m).empty()) dest.push_back(Rogner(m));
  };
  for (int cote = 0; cote < 2; ++cote)
    if (cote == recevant ? o.recevant : o.visiteur)
      ajouter(d.EquipesCourantes[static_cast<size_t>(cote)].MAILCOR);
  if (o.ja) ajouter(f.EMAILJA);
  std::vector<fs::path> pieces;
  std::string nom;
  NomClasseurParDefaut(d, nom);
  std::error_code ec;
  if (o.classeur) {
    fs::create_directories(d.Racine / "TALVOtalvo", ec);
    // The extracted binder is attached only if the extraction gave a path and the file is really
    // there; otherwise the mail is prepared without it.
    if (auto p = ExtraireFeuille(d, f.IDFEUILLE, d.Racine / "TALVOtalvo" / NomFichierSur(nom + ".zvq"));
        p && fs::exists(*p))
      pieces.push_back(*p);
  }
  if (o.pdf && h.creerPDF) {
    // This PDF is created anew in its own folder, because the uploaded one is already deleted.
    // ExporterLignes clears only TALVOzuno, so the attachment stays available to the mail program.
    const fs::path p = d.Racine / "TALVOpdf" / NomFichierSur(NomFichierValide(nom) + ".pdf");
    fs::create_directories(p.parent_path(), ec);
    if (h.creerPDF(p) && fs::exists(p)) pieces.push_back(p);
  }
  h.messagerie(sujet, dest, pieces);
}

// The row's sheet is the one named (same binder, same sheet).
bool MemeFeuille(const TDATA& d, const LigneRemontee& l, const FeuilleRemontee& r) {
  return r.classeur == d.CheminClasseur && r.idFeuille == l.idFeuille;
}

}  // namespace

// Makes sure that at most one ticked row per match goes on to the export, by asking the user and
// unticking the others. It changes nothing but the ticks, and has to run before the first row is
// sent.
void UneFeuilleParRencontre(TDATA& d, const EtatConnexion& e, std::vector<LigneRemontee>& lignes) {
  // one answer per sheet listed: "1" to "9", then "Aucune"
  static constexpr MsgButton kBoutons[] = {MsgButton::Yes,      MsgButton::No,      MsgButton::Ok,
                                           MsgButton::Retry,    MsgButton::Ignore,  MsgButton::All,
                                           MsgButton::YesToAll, MsgButton::NoToAll, MsgButton::Abort};
  constexpr size_t kMaxi = sizeof(kBoutons) / sizeof(kBoutons[0]);
  std::vector<int> vues;
  for (const LigneRemontee& l : lignes) {
    const int id = l.idRencontre;
    // vues holds the matches already dealt with, so a match listed on three rows is asked about
    // once. Rows without a match id are not compared with each other.
    if (!l.Selectionnee() || id <= 0 || std::find(vues.begin(), vues.end(), id) != vues.end()) continue;
    vues.push_back(id);
    std::vector<LigneRemontee*> cochees;
    for (LigneRemontee& autre : lignes)
      if (autre.Selectionnee() && autre.idRencontre == id) cochees.push_back(&autre);
    const auto avant = e.Remontees.find(id);
    // The list has at least the row l itself, so front() is valid here. An earlier sending by this
    // same sheet is no conflict: it may be sent again without a question.
    const bool dejaAutre = avant != e.Remontees.end() && !MemeFeuille(d, *cochees.front(), avant->second);
    // A single ticked sheet still leads to the question when another one has already sent this
    // match, since it would replace those results.
    if (cochees.size() == 1 && !dejaAutre) continue;
    std::string t =
        cp("La rencontre ZUNO n° ") + std::to_string(id) + cp(" est celle de plusieurs feuilles.\r");
    if (dejaAutre)
      t += cp("Ses résultats ont déjà été remontés par la feuille ") + avant->second.onglet + ".\r";
    t += cp(
        "Le serveur ne garde que les derniers résultats reçus : une seule feuille peut être remontée.\r\r");
    Message m;
    m.kind = MsgKind::Confirmation;
    m.caption = cp("Remontée des résultats");
    m.buttons.clear();
    // There are only nine buttons to tell the sheets apart. Beyond that the box becomes a plain
    // warning and all the rows concerned are unticked.
    if (cochees.size() > kMaxi) {
      t += cp("Plus de ") + std::to_string(kMaxi) +
           cp(" feuilles cochées portent cette rencontre : aucune n'est remontée.\rCochez seulement celle à "
              "remonter.\r");
      m.kind = MsgKind::Warning;
    } else {
      for (size_t k = 0; k < cochees.size(); ++k) {
        t += std::to_string(k + 1) + " - " + cochees[k]->feuille + "\r";
        // The button codes serve only as distinct answers; the captions replace their usual
        // meaning. The order must be that of kBoutons, because the answer is matched by position
        // below.
        m.buttons.push_back(kBoutons[k]);
        m.style.buttonCaptions.push_back(std::to_string(k + 1));
      }
      t += cp("\rQuelle feuille remonter ? (Aucune : aucune de ces feuilles)");
      m.buttons.push_back(MsgButton::Cancel);
      m.style.buttonCaptions.push_back("Aucune");
      // Closing the box counts as "Aucune", so no sheet is sent without an explicit choice.
      m.fermeture = MsgButton::Cancel;
    }
    if (m.buttons.empty()) m.buttons = {MsgButton::Ok};
    m.text = t;
    const MsgButton b = d.Messages.Show(m);
    const bool choix = cochees.size() <= kMaxi;
    // Unticks every row whose button is not the answer: with three sheets and the answer "2",
    // which is kBoutons[1], rows 0 and 2 lose their tick. Cancel is not in kBoutons, so it unticks
    // them all.
    for (size_t k = 0; k < cochees.size(); ++k)
      if (!choix || kBoutons[k] != b) cochees[k]->sel.selection.clear();
  }
}

// Takes the ticked rows one at a time, with each row's tab selected first. A failed row does not
// stop the next ones. The order is fixed: conflicts between sheets are settled before any sending,
// the certificate is obtained before the results, and the mail comes only after the PDF was
// accepted.
void ExporterLignes(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& passEquipe,
                    const std::string& cleBrouillage, std::vector<LigneRemontee>& lignes,
                    const HotesRemontee& h) {
  std::error_code ec;
  const fs::path zuno = d.Racine / "TALVOzuno";
  // Each upload removes its own PDF, so those still found here were left behind; they are cleared
  // before anything else, even if no row turns out to be ticked.
  if (fs::is_directory(zuno, ec))
    for (auto it = fs::recursive_directory_iterator(zuno, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && Minuscules(it->path().extension().string()) == ".pdf")
        fs::remove(it->path(), ec);
  bool une = false;
  for (const LigneRemontee& l : lignes) une = une || l.Selectionnee();
  if (!une) {
    d.Messages.Avertir(cp("Aucune feuille sélectionnée.\rAbandon\r"));
    return;
  }
  UneFeuilleParRencontre(d, e, lignes);
  if (h.rafraichir) h.rafraichir();
  const OptionsExpedition o = LireOptionsExpedition(d);
  Expedition x(d, c, e, h);
  for (LigneRemontee& l : lignes) {
    // Cleared for unticked rows too, so that after the run an "ok" in the grid always comes from
    // this run.
    l.resultats.clear();
    l.pdf.clear();
    if (h.info) h.info({});
    if (h.rafraichir) h.rafraichir();
    if (!l.Selectionnee()) continue;
    if (h.selectionner) h.selectionner(l.onglet);
    const IssueCertificat ic = RechercherCertificat(d, c, e, passEquipe, cleBrouillage, l.sel, h.info);
    // a tick put back on the server's receiving club shows in the grid at once
    ClubsDeLaLigne(d, l);
    if (h.rafraichir) h.rafraichir();
    // An empty message means that there is nothing to show; the row is then passed over without a
    // box.
    if (!ic.succes) {
      if (!ic.message.empty())
        BoiteEtapeRouge(d, cp("Recherche du certificat"), EnTete(d.FeuilleCourante) + ic.message + "\r");
      continue;
    }
    e.CertificatRencontre = l.sel.certificat;
    BoiteEtapeVerte(d, cp("Recherche du certificat"),
                    EnTete(d.FeuilleCourante) +
                        cp("Le certificat de la rencontre a été récupéré\rla remontée va se poursuivre avec "
                           "l'export des résultats") +
                        "\r");
    const int issue = x.Resultats(l);
    // Tests the column and not issue, because the results may be accepted while the PDF fails, and
    // the server holds them in both cases.
    if (l.resultats == "ok") {
      // the server now holds this sheet's results for the match, and no other row's
      e.Remontees[l.idRencontre] = {d.CheminClasseur, d.FeuilleCourante.IDFEUILLE, d.FeuilleCourante.ONGLET};
      for (LigneRemontee& autre : lignes)
        if (&autre != &l && autre.idRencontre == l.idRencontre) {
          autre.resultats.clear();
          autre.pdf.clear();
        }
      if (h.rafraichir) h.rafraichir();
    }
    if (issue != 1) continue;
    if (o.mail) Courrier(d, l, h, o);
    if (d.Messages.Confirmer(cp("Voulez-voir la vérification de la transmission des résultats")) &&
        h.relecture)
      h.relecture();
  }
  d.Messages.Informer(cp("Terminé"));
}

// The extension is replaced by "_.txt": "envoi.txt" becomes "envoi_.txt", and so does "envoi"
// without one.
fs::path NomFichierRequete(const fs::path& choisi) {
  fs::path p = choisi;
  p.replace_extension();
  p += "_.txt";
  return p;
}

// Writes one pair per line, then the note. For "a=1&b=2" the first cut is at 3 and the search
// restarts at 4; finding no further separator, it writes the rest as the last line. An empty body
// gives no line at all.
Status EcrireRequeteRemontee(const fs::path& fichier, const std::string& corps, const std::string& note) {
  std::string texte;
  size_t debut = 0;
  while (!corps.empty() && debut <= corps.size()) {
    const size_t fin = corps.find('&', debut);
    texte += corps.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut) + "\r\n";
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  // The blank line only separates the note from the pairs, so it is left out when the note stands
  // alone.
  if (!note.empty()) texte += (texte.empty() ? "" : "\r\n") + note + "\r\n";
  return EcrireFichierAtomique(fichier, texte);
}

// Gives the body that would be sent, without sending it. With no server answer to check against,
// the body comes with a note saying so; when the receiving side cannot be settled, the body is
// empty and the note tells why.
RequeteSimulee SimulerRequeteRemontee(TDATA& d, const ContexteRemontee& c, const std::string* reponse,
                                      const ListeEquipesServeur& liste) {
  if (reponse == nullptr)
    return {ConstruireRequeteRemontee(d, c),
            cp("Simulation sans identification : l'équipe qui reçoit n'a pas été contrôlée avec ZUNO, ce "
               "n'est pas forcément ce que l'envoi des résultats enverrait.")};
  const CoteRecevantServeur cr =
      LireCoteRecevant(d.FeuilleCourante, d.EquipesCourantes[0], d.EquipesCourantes[1], *reponse, liste);
  if (cr.cote < 0) {
    std::string raison = cr.raison;
    // Line breaks of the message box become spaces, which keeps the note on one line.
    for (char& ch : raison)
      if (ch == '\r') ch = ' ';
    return {{}, cp("L'envoi des résultats n'enverrait rien : ") + raison};
  }
  typeFeuille& f = d.FeuilleCourante;
  // The crossed team ids are swapped only while the body is built and then swapped back, so the
  // request carries the server's order and the sheet keeps its own.
  if (cr.idsCroises) std::swap(f.IDequipe1, f.IDequipe2);
  RequeteSimulee s{ConstruireRequeteRemontee(d, c), {}};
  if (cr.idsCroises) std::swap(f.IDequipe1, f.IDequipe2);
  return s;
}

// Asks for the certificate of the current sheet's match with the login held in the connection
// state. Any failure gives a message and "****", never an empty text, so the caller can still
// build a request to look at.
std::string CertificatRequete(TDATA& d, ClientZuno& c, EtatConnexion& e, std::string* lue) {
  const typeFeuille& f = d.FeuilleCourante;
  const std::string reponse = c.RequeteCertificat("&idrencontre=" + std::to_string(f.IDrencontre) +
                                                      Parametre("login", Rogner(e.LoginZuno)) +
                                                      Parametre("password", Rogner(e.MotDePasseZuno)) +
                                                      Parametre("passequipe", Rogner(e.PassEquipeSaisi)),
                                                  f.ONGLET);
  // The raw answer is handed over before it is judged, so the caller gets it even when it is empty
  // or unreadable. lue may be null.
  if (lue) *lue = reponse;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) {
    d.Messages.Informer("pas de certificat");
    return "****";
  }
  const std::string id = r.Champ(0, "idcontrole");
  if (id.empty()) {
    d.Messages.Informer("ID_CONTROLE_STR vide");
    return "****";
  }
  return id;
}

}  // namespace talvo
