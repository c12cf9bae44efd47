/*
 * Spreads each team's line-up from the first sheet it plays on to its other sheets of the day,
 * then gives the first sheet's header and referees to the rest. DupliquerEquipesPAPMR works in
 * passes: it finds a source sheet for each team, gives up before writing anything if one of those
 * line-ups is blank, copies teams and players, then copies headers. The header pass comes last so
 * that AffecterJoueursParties runs on sheets already holding the copied line-ups. Sheets are
 * tested with FeuilleProtegeePAPMR before they are written, and those held back end up in the
 * result.
 */
#include "refereeing/papmr_duplication.h"

#include <algorithm>
#include <map>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/journee_papmr.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_impressions.h"

namespace talvo {

namespace {

struct EquipeDuplication {
  int numero = 0;
  int idServeur = 0;
  int feuille = 0;
  int cote = 0;  // 0 receiving (team A), 1 visiting (team X)
  std::string libelle, onglet;
  int etat = -1;  // -1 not met, 0 met but not entered, 1 entered, 2 copied
};

// Only the fields describing the meeting are copied. The sheet's id, team ids, tab caption and
// lock stay those of T, which is why the caller passes a T it has just read.
void CopierEntete(const typeFeuille& r, typeFeuille& t) {
  t.NOMJA = r.NOMJA;
  t.PRENOMJA = r.PRENOMJA;
  t.EMAILJA = r.EMAILJA;
  t.TELDOMJA = r.TELDOMJA;
  t.TELMOBJA = r.TELMOBJA;
  t.EXPORTMAILJA = r.EXPORTMAILJA;
  t.NUMEROLICENCEJA = r.NUMEROLICENCEJA;
  t.NUMEROCLUBJA = r.NUMEROCLUBJA;
  t.NOMCLUBJA = r.NOMCLUBJA;
  t.LIEURENCONTRE = r.LIEURENCONTRE;
  t.LIGUERENCONTRE = r.LIGUERENCONTRE;
  t.DATERENCONTRE = r.DATERENCONTRE;
  t.HEURERENCONTRE = r.HEURERENCONTRE;
  t.DIVISIONRENCONTRE = r.DIVISIONRENCONTRE;
  t.POULERENCONTRE = r.POULERENCONTRE;
  t.NIVEAURENCONTRE = r.NIVEAURENCONTRE;
  t.GENRERENCONTRE = r.GENRERENCONTRE;
  t.NUMEROJOURNEE = r.NUMEROJOURNEE;
  t.PHASE = r.PHASE;
  t.COMPTAGE = r.COMPTAGE;
  t.POINTSRENCONTRE = r.POINTSRENCONTRE;
  t.TITREGENERAL = r.TITREGENERAL;
  t.MANCHESGAGNANTES = r.MANCHESGAGNANTES;
  t.ORGANISME = r.ORGANISME;
  t.IDorganisme = r.IDorganisme;
}

// The back-of-sheet referees of R written on T (rows of the same rank edited, else added).
void CopierArbitresVerso(TDATA& d, int R, int T) {
  Table& a = d.CDSarbitres;
  // The source rows are collected before anything is written, because the second loop can append
  // rows to the very table being scanned.
  std::vector<int> sources;
  for (int r = 0; r < a.RowCount(); ++r) {
    const int id = EntierDe(a.Get(r, "IDARBITRE"));
    if (id >= CleArbitre(R, 0) && id <= CleArbitre(R, 98) && EntierDe(a.Get(r, "VERSO")) == 1)
      sources.push_back(r);
  }
  for (int r : sources) {
    // The offset from CleArbitre(R, 0) is the referee's rank, and the same offset on T gives the
    // target key: the referee at offset 2 on R lands at offset 2 on T.
    const int cle = CleArbitre(T, EntierDe(a.Get(r, "IDARBITRE")) - CleArbitre(R, 0));
    int t = a.FindRow("IDARBITRE", Value(cle));
    if (t < 0) t = a.AppendRow();
    a.Set(t, "IDARBITRE", Value(cle));
    a.Set(t, "NOM", Value(Majuscules(TexteDe(a.Get(r, "NOM")))));
    a.Set(t, "PRENOM", Value(CapitaliserMots(TexteDe(a.Get(r, "PRENOM")))));
    for (const char* champ : {"NUMLICENCE", "GRADE", "GRADEJA"}) a.Set(t, champ, a.Get(r, champ));
    a.Set(t, "VERSO", Value(1));
  }
}

}  // namespace

// Any signature row for the sheet is enough, whoever signed. A signature table without an
// IDfeuille field counts as holding no signature and is not searched.
bool FeuilleProtegeePAPMR(TDATA& d, int F) {
  typeFeuille f;
  if (LireFeuille(d, F, f) && f.VERROU != 0) return true;
  const Table& s = d.CDSsignatures;
  if (s.FieldIndex("IDfeuille") < 0) return false;
  return s.FindRow("IDfeuille", Value(F)) >= 0;
}

std::string TraduireDoublePAPMR(const std::string& valeur, int de, int vers, int joueurs, int code) {
  if (valeur.size() != 2) return valeur;
  // The result is built apart from the input, so a letter already translated is never matched
  // again. If ranks 1 and 2 have letters A and B on one side and X and Y on the other, "BA"
  // becomes "YX": the order within the pair is kept.
  std::string r = "  ";
  for (int m = 1; m <= joueurs; ++m) {
    const std::string a = LettreJoueur(de, m, code), b = LettreJoueur(vers, m, code);
    if (a.empty() || b.empty()) continue;
    if (a[0] == valeur[0]) r[0] = b[0];
    if (a[0] == valeur[1]) r[1] = b[0];
  }
  return r;
}

DuplicationPAPMR DupliquerEquipesPAPMR(TDATA& d) {
  DuplicationPAPMR res;
  const int rp = d.CDSpapmr.FindRow("ID_PAPMR", Value(d.IdPAPMRCourant));
  if (rp < 0) {
    d.Messages.Avertir(cp("Les renseignements nécessaires n'ont pas été trouvés"));
    return res;
  }
  const int code = EntierDe(d.CDSpapmr.Get(rp, "CODE_FEUILLE"));
  const typeFormatFeuille format = LireFormatFeuille(code);
  const int p = std::clamp(format.nbJoueurs, 0, 10);
  const std::vector<int> ordre = RencontresJourneePAPMR(d);
  const Table& o = d.CDSpapmrOrdre;

  // the teams of the day, by plan number
  std::map<int, EquipeDuplication> equipes;
  const Table& te = d.CDSpapmrEquipes;
  for (int r = 0; r < te.RowCount(); ++r)
    if (EntierDe(te.Get(r, "ID_PAPMR")) == d.IdPAPMRCourant && EntierDe(te.Get(r, "ID_EQUIPE")) != 0)
      equipes[EntierDe(te.Get(r, "NRO_EQUIPE"))].numero = EntierDe(te.Get(r, "NRO_EQUIPE"));
  for (int r : ordre) {
    const int F = FeuilleRencontrePAPMR(d, EntierDe(o.Get(r, "NRO_RENCONTRE")));
    if (F == 0) continue;
    for (int cote = 0; cote < 2; ++cote) {
      const auto it = equipes.find(EntierDe(o.Get(r, cote == 0 ? "EQUIPE_R" : "EQUIPE_D")));
      // The first match that has a sheet fixes the team's source, and later matches leave it
      // alone. A team that meets no sheet stays at -1 and neither blocks the copy nor takes part
      // in it.
      if (it == equipes.end() || it->second.etat != -1) continue;
      EquipeDuplication& e = it->second;
      const typeEquipe eq = LireEquipe(d, CleEquipe(F, cote));
      typeFeuille f;
      LireFeuille(d, F, f);
      e.idServeur = EntierDe(o.Get(r, cote == 0 ? "ID_EQUIPER_ZUNO" : "ID_EQUIPED_ZUNO"));
      e.feuille = F;
      e.cote = cote;
      e.libelle = eq.NOMCLUB + " " + std::to_string(eq.NUMEROEQUIPE);
      e.onglet = f.ONGLET;
      // The name of the player at index 0 stands for the whole line-up: blank means not entered.
      e.etat = Rogner(LireJoueur(d, CleJoueur(F, cote, 0)).NOM).empty() ? 0 : 1;
    }
  }
  std::string nonSaisies;
  for (const auto& [k, e] : equipes)
    if (e.etat == 0) nonSaisies += e.onglet + cp(" : équipe ") + e.libelle + cp(" non saisie.") + "\r";
  if (!nonSaisies.empty()) {
    d.Messages.Avertir(nonSaisies + "\r" + "Abandon");
    return res;
  }

  for (int r : ordre)
    if (const int F = FeuilleRencontrePAPMR(d, EntierDe(o.Get(r, "NRO_RENCONTRE"))))
      res.feuilles.push_back(F);
  std::vector<int> laissees;
  // Besides answering, this notes the sheet for the final list, once even if several teams ask
  // about it.
  const auto protegee = [&](int T) {
    if (!FeuilleProtegeePAPMR(d, T)) return false;
    if (std::find(laissees.begin(), laissees.end(), T) == laissees.end()) laissees.push_back(T);
    return true;
  };

  const int avant = d.FeuilleCourante.IDFEUILLE;
  for (auto& [k, e] : equipes) {
    if (e.etat != 1) continue;
    const int S = e.feuille;
    for (int T : res.feuilles) {
      // Later is judged by sheet id, not by position in the match order, and this also keeps a
      // sheet from being copied onto itself.
      if (T <= S) continue;
      typeFeuille ft;
      if (!LireFeuille(d, T, ft)) continue;
      // The team is looked up by its id because it may change sides from one sheet to the next; -1
      // means it does not play on T.
      const int t = e.idServeur == ft.IDequipe1 ? 0 : e.idServeur == ft.IDequipe2 ? 1 : -1;
      if (t < 0 || protegee(T)) continue;
      typeEquipe eq = LireEquipe(d, CleEquipe(S, e.cote));
      // The scores belong to the source match, so only the identity and the line-up travel.
      eq.TOTALPOINTS = eq.SETS = eq.DETAILPOINTS = 0;
      // Player letters depend on the side, so doubles need translating only when the side changes,
      // and only those the sheet format has.
      if (t != e.cote) {
        if (format.partieDouble1 > 0) eq.DOUBLE1 = TraduireDoublePAPMR(eq.DOUBLE1, e.cote, t, p, code);
        if (format.partieDouble2 > 0) eq.DOUBLE2 = TraduireDoublePAPMR(eq.DOUBLE2, e.cote, t, p, code);
      }
      eq.LETTRE = t == 0 ? "A" : "X";
      EcrireEquipe(d, eq, CleEquipe(T, t));
      for (int i = 0; i < p; ++i) EcrireJoueur(d, LireJoueur(d, CleJoueur(S, e.cote, i)), CleJoueur(T, t, i));
      // The state is tested before the sheet loop only, so the team still reaches its remaining
      // sheets after this, and it is counted once however many it got.
      e.etat = 2;
    }
    if (e.etat == 2) ++res.equipesCopiees;
  }

  // the header of the day's first sheet onto the others
  if (ordre.size() >= 2 && !res.feuilles.empty()) {
    const int R = res.feuilles.front();
    typeFeuille fr;
    if (LireFeuille(d, R, fr)) {
      // A protected first sheet is listed and keeps its letter, but it still serves as the source
      // of the header.
      if (!protegee(R) && fr.LETTRECLUBRECEVANT != "A") {
        fr.LETTRECLUBRECEVANT = "A";
        EcrireFeuille(d, fr, R);
      }
      for (size_t i = 1; i < res.feuilles.size(); ++i) {
        const int T = res.feuilles[i];
        typeFeuille ft;
        if (T == R || !LireFeuille(d, T, ft) || protegee(T)) continue;
        CopierArbitresVerso(d, R, T);
        CopierEntete(fr, ft);
        EcrireFeuille(d, ft, T);
        // The sheet is written before it is loaded, so that the current sheet includes the new
        // header when the players are assigned to the games.
        ChargerFeuille(d, T);
        AffecterJoueursParties(d);
      }
    }
  }
  ChargerFeuille(d, avant);
  for (int T : laissees) {
    typeFeuille f;
    LireFeuille(d, T, f);
    res.laissees.push_back(f.ONGLET);
  }
  if (!d.CheminClasseur.empty()) EnregistrerClasseur(d);
  res.faite = true;
  return res;
}

}  // namespace talvo
