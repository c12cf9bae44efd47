/*
 * Turns the game cells of the plan in use into editable text rows and back. LignesHorairesPAPMR
 * reads the cells, the Calculer functions fill times and tables downwards from one typed row, and
 * SauvegarderHorairesPAPMR runs the three checks before writing cells and day file. The two
 * referee functions change only the row they are given, so their choice reaches the plan at the
 * next save. Rows are tied to cells by position, row k standing for NRO_CADRE k + 1, so the list
 * must not be reordered between reading and saving.
 */
#include "refereeing/papmr_horaires.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/etat_rencontre.h"
#include "core/fichiers_annexes.h"
#include "core/journee_papmr.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// Passed to Nombre as the default where a blank or unreadable text must be told apart from a typed
// 0. Being the lowest int, it also fails every lower-bound test in the checks.
constexpr int kSansNombre = INT_MIN;

int Nombre(const std::string& s, int defaut = 0) { return ExtraireEntierSur(s, 1, defaut); }

// Pads without cutting: 7 gives "07" and 123 stays "123". Sixteen bytes hold any int with its
// sign.
std::string DeuxChiffres(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

bool DuPlan(const TDATA& d, const Table& t, int r) {
  return EntierDe(t.Get(r, "ID_PAPMR")) == d.IdPAPMRCourant;
}

// Rows of the plan in use, by the value of `cle`.
std::map<int, int> LignesDuPlan(const TDATA& d, const Table& t, const char* cle) {
  // The values are row indexes, so the map is good only while no row is added or removed. If two
  // rows share a key, emplace keeps the first.
  std::map<int, int> m;
  for (int r = 0; r < t.RowCount(); ++r)
    if (DuPlan(d, t, r)) m.emplace(EntierDe(t.Get(r, cle)), r);
  return m;
}

int Compter(const TDATA& d, const Table& t) {
  int n = 0;
  for (int r = 0; r < t.RowCount(); ++r) n += DuPlan(d, t, r) ? 1 : 0;
  return n;
}

// Returns false so that a check can warn and fail in one statement; PlanRefuseParLeClasseur, where
// true means refused, negates it.
bool Refuser(TDATA& d, const std::string& texte) {
  d.Messages.Avertir(texte);
  return false;
}

std::string NomPrenom(const typeJoueur& j) { return NomPrenomAffiches(j.NOM, j.PRENOM); }

// A side of a binder game: singles "NOM Prénom", doubles "NOM I / NOM I".
std::string CotePartie(TDATA& d, int joueur, int partenaire, bool double_) {
  const typeJoueur j = LireJoueur(d, joueur);
  if (!double_) return NomPrenom(j);
  const typeJoueur p = LireJoueur(d, partenaire);
  return NomPersonneAffiche(j.NOM) + " " + Initiales(j.PRENOM) + " / " + NomPersonneAffiche(p.NOM) + " " +
         Initiales(p.PRENOM);
}

// The plan does not name the binder's sheets, or their line-ups are not entered: said, true.
bool PlanRefuseParLeClasseur(TDATA& d) {
  // The whole plan is scanned before anything is said, so that one message at most is shown.
  bool manquante = false, incomplete = false;
  const Table& o = d.CDSpapmrOrdre;
  for (int r = 0; r < o.RowCount(); ++r) {
    if (!DuPlan(d, o, r)) continue;
    // the ids follow the teams when a sheet's two teams are swapped: either order is its sheet
    const Value rencontre = o.Get(r, "ID_RENCONTRE_ZUNO");
    const Value er = o.Get(r, "ID_EQUIPER_ZUNO"), ed = o.Get(r, "ID_EQUIPED_ZUNO");
    int F = d.CDSfeuilles.FindRow({"IDrencontre", "IDequipe1", "IDequipe2"}, {rencontre, er, ed});
    if (F < 0) F = d.CDSfeuilles.FindRow({"IDrencontre", "IDequipe1", "IDequipe2"}, {rencontre, ed, er});
    // F is a row index here, not a sheet id, hence the IDFEUILLE read before the line-ups are
    // examined. Any state other than 3 counts as incomplete.
    if (F < 0)
      manquante = true;
    else if (EtatCompositionEquipes(d, EntierDe(d.CDSfeuilles.Get(F, "IDFEUILLE"))) != 3)
      incomplete = true;
  }
  // An incomplete line-up is reported ahead of a missing sheet when the plan has both.
  if (incomplete) return !Refuser(d, cp("Il y a au moins une équipe qui n'est pas saisie.\rAbandon\r"));
  if (manquante) return !Refuser(d, cp("Le PAPMR ne correspond pas à ce classeur.\rAbandon\r"));
  return false;
}

}  // namespace

std::vector<LigneHorairePAPMR> LignesHorairesPAPMR(TDATA& d) {
  const Table& e = d.CDSpapmrElem;
  const std::map<int, int> cellules = LignesDuPlan(d, e, "NRO_CADRE");
  // One row is made per cell of the plan. Rows start with the defaults of LigneHorairePAPMR, and
  // one whose number matches no cell keeps them, with figee false.
  std::vector<LigneHorairePAPMR> lignes(static_cast<size_t>(Compter(d, e)));
  for (size_t k = 0; k < lignes.size(); ++k) {
    const auto it = cellules.find(static_cast<int>(k) + 1);
    if (it == cellules.end()) continue;
    const int r = it->second;
    LigneHorairePAPMR& l = lignes[k];
    auto texte = [&](const char* c) { return TexteDe(e.Get(r, c)); };
    auto nombre = [&](const char* c) { return std::to_string(EntierDe(e.Get(r, c))); };
    l.figee = true;
    l.tour = nombre("TOUR");
    l.rencontre = nombre("PARTIE_RENCONTRE");
    l.partie = nombre("PARTIE_PARTIE");
    l.arbEquipe = nombre("ARB_EQUIPE");
    l.arbRang = nombre("ARB_RANG");
    l.extLicence = texte("ARBEXT_NUMEROLICENCE");
    l.extNom = texte("ARBEXT_NOM");
    l.extPrenom = texte("ARBEXT_PRENOM");
    l.hh = DeuxChiffres(EntierDe(e.Get(r, "HH")));
    l.mn = DeuxChiffres(EntierDe(e.Get(r, "MN")));
    l.table = nombre("TABLE");
  }
  return lignes;
}

int DureeTourPAPMR(TDATA& d) {
  const int r = d.CDSpapmr.FindRow("ID_PAPMR", Value(int32_t{d.IdPAPMRCourant}));
  return r < 0 ? 30 : EntierDe(d.CDSpapmr.Get(r, "DUREE_TOUR"));
}

// Tours must start at 1 and then stay equal or rise by one from row to row: 1, 1, 2, 2, 3 passes,
// while 1, 3 and 2, 1 are refused. An empty list passes.
bool VerifierToursPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes) {
  if (lignes.empty()) return true;
  if (Nombre(lignes[0].tour, kSansNombre) != 1)
    return Refuser(d, cp("le tour de la première partie doit être 1"));
  for (size_t k = 1; k < lignes.size(); ++k) {
    // The previous row has already passed, so its plain default of 0 is not reached. An unreadable
    // tour on this row becomes the lowest int and is reported as smaller than the one before.
    const int p = Nombre(lignes[k - 1].tour), t = Nombre(lignes[k].tour, kSansNombre);
    // Messages count games from 1, so index k is game k + 1 and the game before it is k.
    const std::string n = std::to_string(k + 1), avant = std::to_string(k);
    if (t < p)
      return Refuser(d, "le tour de la partie " + n + " est plus petit que celui de la partie " + avant);
    if (t > p + 1)
      return Refuser(
          d, cp("le tour de la partie ") + n + cp(" n'est pas consécutif à celui de la partie ") + avant);
  }
  return true;
}

bool VerifierHorairesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes) {
  for (size_t k = 0; k < lignes.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    const int h = Nombre(lignes[k].hh, kSansNombre), m = Nombre(lignes[k].mn, kSansNombre);
    // The lower bound also catches a blank or unreadable field, through kSansNombre.
    if (h < 0 || h > 24) return Refuser(d, "l'heure de la partie " + n + " n'est pas conforme ");
    if (m < 0 || m > 59) return Refuser(d, "les minutes de la partie " + n + " ne sont pas conformes ");
  }
  return true;
}

// Any readable number passes, 0 included; only text without a number is refused.
bool VerifierTablesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes) {
  for (size_t k = 0; k < lignes.size(); ++k)
    if (Nombre(lignes[k].table, kSansNombre) == kSansNombre)
      return Refuser(d, cp("le n° de table de la partie ") + std::to_string(k + 1) + " n'est pas conforme ");
  return true;
}

// Row k keeps its time, merely padded, and the rows below it are overwritten. With 30 minutes and
// 09:45 on row k in tour 1, another row of tour 1 gets 09:45, tour 2 gets 10:15 and tour 3 gets
// 10:45.
void CalculerHorairesPAPMR(std::vector<LigneHorairePAPMR>& lignes, size_t k, int duree) {
  if (k >= lignes.size()) return;
  int h = Nombre(lignes[k].hh), m = Nombre(lignes[k].mn), t = Nombre(lignes[k].tour);
  lignes[k].hh = DeuxChiffres(h);
  lignes[k].mn = DeuxChiffres(m);
  for (size_t j = k + 1; j < lignes.size(); ++j) {
    const int tour = Nombre(lignes[j].tour);
    // The clock moves only when the tour exceeds the highest seen so far, and by one duration
    // whatever the gap. A row with a lower or unreadable tour takes the current time.
    if (tour > t) {
      const int total = duree + m;
      // The carry goes into the hour before m is replaced: 45 + 30 = 75 adds one hour and leaves
      // 15 minutes.
      h += total / 60;
      m = total % 60;
      h %= 24;  // past midnight (a long duration never gives an hour the check refuses)
      t = tour;
    }
    lignes[j].hh = DeuxChiffres(h);
    lignes[j].mn = DeuxChiffres(m);
  }
}

// With table 5 on row k and tours 1, 1, 2, 2 from there, the tables become 5, 6, 5, 6. An
// unreadable table on row k counts as 0 and is rewritten as such.
void CalculerTablesPAPMR(std::vector<LigneHorairePAPMR>& lignes, size_t k) {
  if (k >= lignes.size()) return;
  const int s = Nombre(lignes[k].table);
  lignes[k].table = std::to_string(s);
  int table = s;
  for (size_t j = k + 1; j < lignes.size(); ++j) {
    // The comparison is with the row just above, so games of one tour must be adjacent to get
    // consecutive tables.
    table = Nombre(lignes[j].tour) == Nombre(lignes[j - 1].tour) ? table + 1 : s;
    lignes[j].table = std::to_string(table);
  }
}

bool SauvegarderHorairesPAPMR(TDATA& d, const std::vector<LigneHorairePAPMR>& lignes) {
  // All checks run before the first write, so a refused list leaves the cells untouched, and the
  // first failing check stops the others so that one warning is shown.
  if (!VerifierToursPAPMR(d, lignes) || !VerifierHorairesPAPMR(d, lignes) || !VerifierTablesPAPMR(d, lignes))
    return false;
  Table& e = d.CDSpapmrElem;
  const std::map<int, int> cellules = LignesDuPlan(d, e, "NRO_CADRE");
  for (size_t k = 0; k < lignes.size(); ++k) {
    const auto it = cellules.find(static_cast<int>(k) + 1);
    if (it == cellules.end()) continue;
    const LigneHorairePAPMR& l = lignes[k];
    const int r = it->second;
    // Tour, match and game numbers are not written back: they belong to the plan, and edits to
    // them in the rows are not kept.
    e.Set(r, "TABLE", Value(int32_t{Nombre(l.table)}));
    e.Set(r, "HH", Value(int32_t{Nombre(l.hh)}));
    e.Set(r, "MN", Value(int32_t{Nombre(l.mn)}));
    e.Set(r, "ARB_EQUIPE", Value(int32_t{Nombre(l.arbEquipe)}));
    e.Set(r, "ARB_RANG", Value(int32_t{Nombre(l.arbRang)}));
    e.Set(r, "ARBEXT_NUMEROLICENCE", Value(Rogner(l.extLicence)));
    e.Set(r, "ARBEXT_NOM", Value(Rogner(l.extNom)));
    e.Set(r, "ARBEXT_PRENOM", Value(Rogner(l.extPrenom)));
  }
  // The cells already hold the new values at this point, so false here means that the day file was
  // not written, not that the tables are unchanged.
  if (d.FichierPAPMRCourant.empty() || !EnregistrerFichierPAPMR(d, d.FichierPAPMRCourant)) return false;
  d.Messages.Informer(cp("Les modifications du plan ont été sauvegardées\r"));
  return true;
}

std::vector<CandidatArbitrePAPMR> CandidatsArbitresPAPMR(TDATA& d) {
  std::vector<CandidatArbitrePAPMR> c;
  for (const auto& [numero, r] : LignesDuPlan(d, d.CDSpapmrEquipes, "NRO_EQUIPE")) {
    const Value id = d.CDSpapmrEquipes.Get(r, "ID_EQUIPE");
    if (EntierDe(id) == 0) continue;
    // One sheet is enough to read the line-up. The team is sought first as IDequipe1, then as
    // IDequipe2, and the side found goes into the player key.
    int cote = 0, f = d.CDSfeuilles.FindRow("IDequipe1", id);
    if (f < 0) cote = 1, f = d.CDSfeuilles.FindRow("IDequipe2", id);
    if (f < 0) continue;
    const int F = EntierDe(d.CDSfeuilles.Get(f, "IDFEUILLE"));
    const int p = JoueursParEquipe(EntierDe(d.CDSfeuilles.Get(f, "GENREFEUILLE")));
    for (int rang = 1; rang <= std::min(p, 10); ++rang) {
      // Ranks shown to the user start at 1, player keys at 0. Unnamed places are left out.
      const std::string nom = NomPrenom(LireJoueur(d, CleJoueur(F, cote, rang - 1)));
      if (nom.empty()) continue;
      c.push_back({nom + " (Eq" + std::to_string(numero) + " J" + std::to_string(rang) + ")", numero, rang});
    }
  }
  // The comparison is by bytes, so in code page 1252 an accented capital sorts after Z. This order
  // also fixes the numbers offered in the question.
  std::sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.libelle < b.libelle; });
  return c;
}

void RemplacerArbitrePAPMR(TDATA& d, LigneHorairePAPMR& ligne) {
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  // The plan is checked before any name is read, since the question is built from the binder's
  // sheets and line-ups.
  if (PlanRefuseParLeClasseur(d)) return;
  const int F = FeuilleRencontrePAPMR(d, Nombre(ligne.rencontre));
  const typePartie p = LirePartie(d, ClePartie(F, Nombre(ligne.partie)));
  const bool double_ = p.GENRE == "D";
  const std::string coteA = CotePartie(d, p.IDJOUEURA, p.IDJOUEURDBLA, double_);
  const std::string coteX = CotePartie(d, p.IDJOUEURX, p.IDJOUEURDBLX, double_);
  const std::string actuel =
      LibelleArbitrePAPMR(d, Nombre(ligne.arbEquipe), Nombre(ligne.arbRang), ligne.extNom, ligne.extPrenom);

  const std::vector<CandidatArbitrePAPMR> candidats = CandidatsArbitresPAPMR(d);
  std::string question =
      "Rencontre " + coteA + " contre " + coteX + "\r\r" + "arbitre : " + actuel + "\r\r\r";
  for (size_t i = 0; i < candidats.size(); ++i)
    question += std::to_string(i + 1) + " " + candidats[i].libelle + "\r";
  question += "\r" + cp("Votre choix (1 à ") + std::to_string(candidats.size()) + ")";
  const auto reponse = d.Messages.Demander("Remplacement de l'arbitre", question);
  if (!reponse) return;  // cancelled: the row stays as it was
  // An answer without a number reads as 0, which falls outside the candidates.
  const int choix = Nombre(*reponse);
  // A row has either a pool referee or an outside one, so the outside fields are emptied whatever
  // the answer.
  ligne.extLicence.clear();
  ligne.extNom.clear();
  ligne.extPrenom.clear();
  // The list is numbered from 1, so answer 3 picks candidats[2]; the team and rank stored are
  // those of the candidate, not the number typed.
  if (choix >= 1 && choix <= static_cast<int>(candidats.size())) {
    ligne.arbEquipe = std::to_string(candidats[static_cast<size_t>(choix) - 1].equipe);
    ligne.arbRang = std::to_string(candidats[static_cast<size_t>(choix) - 1].rang);
  } else {
    ligne.arbEquipe = ligne.arbRang = "0";
  }
}

void ChoisirArbitreExternePAPMR(TDATA& d, LigneHorairePAPMR& ligne, int idArbitre) {
  if (idArbitre <= 0) return;
  const Table& a = d.CDSarbitresJA;
  const int r = a.FindRow("ID_ARB_JA", Value(int32_t{idArbitre}));
  // Only the outside fields are emptied here; a pool referee already on the row stays.
  if (r < 0) {
    ligne.extLicence.clear();
    ligne.extNom.clear();
    ligne.extPrenom.clear();
    return;
  }
  // Zero team and rank mean no pool referee, which leaves the outside referee as the only one on
  // the row.
  ligne.arbEquipe = ligne.arbRang = "0";
  ligne.extLicence = std::string(TexteDe(a.Get(r, "NUMEROLICENCE")));
  ligne.extNom = Majuscules(std::string(TexteDe(a.Get(r, "NOM"))));
  ligne.extPrenom = CapitaliserMots(std::string(TexteDe(a.Get(r, "PRENOM"))));
}

}  // namespace talvo

namespace talvo {

bool OuvrirJourneePAPMR(TDATA& d) {
  std::filesystem::path nom;
  OuvrirFichierPAPMR(d, nom);
  bool correspond = !d.FichierPAPMRCourant.empty();
  const Table& o = d.CDSpapmrOrdre;
  // Stops at the first match of the plan without a sheet in the binder; rows of other plans are
  // passed over.
  for (int r = 0; correspond && r < o.RowCount(); ++r)
    if (DuPlan(d, o, r) && FeuilleRencontrePAPMR(d, EntierDe(o.Get(r, "NRO_RENCONTRE"))) == 0)
      correspond = false;
  if (correspond) return true;
  d.Messages.Avertir(cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur"));
  return false;
}

}  // namespace talvo
