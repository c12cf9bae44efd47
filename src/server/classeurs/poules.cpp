/*
 * Carries the pool search from server answers to sheets. Organisations, events, divisions and
 * pools are read from successive answers; the ticked pools go to CDSrencontrePoule, their matches
 * are gathered within a date range, and each chosen match becomes a sheet description for the
 * binder's construction. A pool's link is the thread: its pool and division ids are parsed out of
 * it wherever they are needed. Sheet headers are filled late, through a callback that queries the
 * server and writes FeuilleCourante and EquipesCourantes, the state shared with the construction.
 */
#include "server/classeurs/poules.h"

#include <algorithm>

#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/dates.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

namespace {

// Case-insensitive order of the joined texts, those equal but for case once.
template <class T, class Cle>
void TrierSansCasse(std::vector<T>& v, Cle cle) {
  // The stable sort keeps equal keys in answer order, so the spelling that came first is the one
  // that survives below.
  std::stable_sort(v.begin(), v.end(),
                   [&](const T& a, const T& b) { return Minuscules(cle(a)) < Minuscules(cle(b)); });
  // Relies on the sort above, because unique compares neighbours only.
  v.erase(std::unique(v.begin(), v.end(),
                      [&](const T& a, const T& b) { return Minuscules(cle(a)) == Minuscules(cle(b)); }),
          v.end());
}

// The first integer of s, negative when a "-" stands just before its digits; 0 when none.
int PremierEntierSigne(const std::string& s) {
  const size_t p = s.find_first_of("0123456789");
  if (p == std::string::npos) return 0;
  size_t q = p;
  // Reading stops once the value reaches 1000000000, which then counts as 0: 999999999 is kept,
  // 1234567890 gives 0. The result therefore fits an int with either sign.
  long long v = 0;
  while (q < s.size() && s[q] >= '0' && s[q] <= '9' && v < 1000000000) v = v * 10 + (s[q++] - '0');
  if (v >= 1000000000) v = 0;
  // Just the character before the digits is looked at, so "D1=-7" gives -7, but so does "a-7".
  return static_cast<int>(p > 0 && s[p - 1] == '-' ? -v : v);
}

std::string Apres(const std::string& s, const std::string& marque) {
  const size_t p = s.find(marque);
  // A missing mark and a mark at the very end both give an empty text.
  return p == std::string::npos ? std::string() : s.substr(p + marque.size());
}

std::string Entre(const std::string& s, const std::string& a, const std::string& b) {
  const std::string apres = Apres(s, a);
  const size_t p = apres.find(b);
  // Without the closing mark the whole remainder is returned.
  return p == std::string::npos ? apres : apres.substr(0, p);
}

}  // namespace

std::string LettreTypeOrganisme(int item) {
  // Same item order as the words in MotTypeOrganisme; the two tables must stay aligned.
  static const char* const l[] = {"F", "Z", "L", "D"};
  return item >= 0 && item < 4 ? l[item] : "";
}

std::string MotTypeOrganisme(int item) {
  // The trailing space lets a name be appended directly.
  static const char* const m[] = {"Fédération ", "Zone ", "Ligue ", "Département "};
  return item >= 0 && item < 4 ? cp(m[item]) : "";
}

std::vector<ItemOrganisme> LireOrganismesPoule(std::string_view reponse) {
  std::vector<ItemOrganisme> v;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return v;
  for (size_t i = 0; i < r.NombreItems(); ++i)
    v.push_back({r.Champ(i, "libelle"), r.Champ(i, "id"), r.Champ(i, "code")});
  return v;
}

std::vector<ItemEpreuve> LireEpreuvesPoule(std::string_view reponse) {
  std::vector<ItemEpreuve> v;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return v;
  for (size_t i = 0; i < r.NombreItems(); ++i) v.push_back({r.Champ(i, "libelle"), r.Champ(i, "idepreuve")});
  return v;
}

std::vector<ItemDivision> LireDivisionsPoule(std::string_view reponse, const std::string& epreuve) {
  std::vector<ItemDivision> v;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return v;
  for (size_t i = 0; i < r.NombreItems(); ++i)
    v.push_back({epreuve, r.Champ(i, "libelle"), r.Champ(i, "iddivision")});
  // The id is part of the key, so two divisions with the same name but different ids both remain.
  TrierSansCasse(v, [](const ItemDivision& d) { return d.epreuve + " | " + d.libelle + " | " + d.id; });
  return v;
}

void AjouterPoules(std::vector<ItemPoule>& liste, std::string_view reponse, const ItemDivision& division,
                   const std::string& idEpreuve) {
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return;
  std::vector<ItemPoule> v;
  for (size_t i = 0; i < r.NombreItems(); ++i)
    v.push_back({division.epreuve, division.libelle, r.Champ(i, "libelle"), idEpreuve, r.Champ(i, "lien")});
  // Only the new batch is sorted; pools added by earlier calls keep their order in front of it.
  TrierSansCasse(v, [](const ItemPoule& p) {
    return p.epreuve + " | " + p.division + " | " + p.poule + " | " + p.idEpreuve + " | " + p.lien;
  });
  for (ItemPoule& p : v)
    if (std::find(liste.begin(), liste.end(), p) == liste.end()) liste.push_back(std::move(p));
}

// Takes the first integer of the link, so the pool id must come before other figures:
// "poule=12&D1=34" gives 12.
int IdPouleDeLien(const std::string& lien) { return PremierEntierSigne(lien); }

int IdDivisionDeLien(const std::string& lien) {
  const size_t p = lien.find("D1=");
  // Skips the three characters of the mark, otherwise the 1 of "D1=" would be read as the id.
  return p == std::string::npos ? 0 : PremierEntierSigne(lien.substr(p + 3));
}

bool EnregistrerPoules(TDATA& d, int tag, const std::vector<ItemPoule>& liste,
                       const std::string& typeOrganisme, const std::string& organisme) {
  // The checks all come before the table is emptied, so a refusal leaves the previous choice
  // intact.
  const auto cochees = std::count_if(liste.begin(), liste.end(), [](const ItemPoule& p) { return p.coche; });
  if (cochees == 0) {
    d.Messages.Avertir(cp("Aucune poule sélectionnée.\rAbandon\r"));
    return false;
  }
  if (tag == -1 && cochees > 1) {
    d.Messages.Avertir(cp("Pour la recherche par papMR, une seule poule est autorisée.\rAbandon\r"));
    return false;
  }
  if (tag == -2 && cochees > 1) {
    d.Messages.Avertir(cp("Pour la construction d'un papMR, une seule poule est autorisée.\rAbandon\r"));
    return false;
  }
  Table& t = d.CDSrencontrePoule;
  t.EmptyDataSet();
  for (const ItemPoule& p : liste) {
    if (!p.coche) continue;
    const int r = t.AppendRow();
    t.Set(r, "TYPE_ORGANISME", Value(typeOrganisme));
    t.Set(r, "ORGANISME", Value(organisme));
    // The event id comes from the list item, whereas the division and pool ids below are parsed
    // from the link.
    t.Set(r, "ID_EPREUVE", Value(static_cast<int32_t>(ExtraireEntierSur(p.idEpreuve, 1, 0))));
    t.Set(r, "EPREUVE", Value(p.epreuve));
    t.Set(r, "DIVISION", Value(p.division));
    t.Set(r, "POULE", Value(p.poule));
    t.Set(r, "ID_DIVISION", Value(static_cast<int32_t>(IdDivisionDeLien(p.lien))));
    t.Set(r, "ID_POULE", Value(static_cast<int32_t>(IdPouleDeLien(p.lien))));
    t.Set(r, "LIEN", Value(p.lien));
  }
  return true;
}

std::string EntetePoules(const Table& t) {
  std::vector<std::string> lignes[4];
  // Keeps the first occurrence of a text, in row order.
  auto ajouter = [](std::vector<std::string>& v, const std::string& texte) {
    if (std::find(v.begin(), v.end(), texte) == v.end()) v.push_back(texte);
  };
  for (int r = 0; r < t.RowCount(); ++r) {
    ajouter(lignes[0], TexteDe(t.Get(r, "TYPE_ORGANISME")) + TexteDe(t.Get(r, "ORGANISME")));
    ajouter(lignes[1], TexteDe(t.Get(r, "EPREUVE")));
    ajouter(lignes[2], TexteDe(t.Get(r, "DIVISION")));
  }
  // A second pass is needed because the division prefix depends on the final number of divisions.
  // With D1 and D2 each having a pool A the line reads "D1 / A, D2 / A"; without the prefix the
  // two would merge into one.
  for (int r = 0; r < t.RowCount(); ++r)
    ajouter(lignes[3], (lignes[2].size() > 1 ? TexteDe(t.Get(r, "DIVISION")) + " / " : std::string()) +
                           TexteDe(t.Get(r, "POULE")));
  std::string texte;
  // The four lines are kept even when empty, so an empty table gives three line breaks.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) texte += "\n";
    for (size_t k = 0; k < lignes[i].size(); ++k) texte += (k > 0 ? ", " : "") + lignes[i][k];
  }
  return texte;
}

LienRencontrePoule LireLienRencontrePoule(const std::string& lien) {
  LienRencontrePoule l;
  // The match id must be the first integer in the link.
  l.idRencontre = ExtraireEntierSur(lien, 1, 0);
  const std::string phase = Apres(lien, "phase");
  // A link without "phase" leaves the field empty, which differs from a phase 0.
  if (!phase.empty()) l.phase = std::to_string(ExtraireEntierSur(phase, 1, 0));
  // Bounded by the next mark, so that with an empty first id the 2 of "equip_id2" is not taken for
  // a team.
  l.equipe1 = ExtraireEntierSur(Entre(lien, "equip_id1=", "&equip_id2"), 1, 0);
  l.equipe2 = ExtraireEntierSur(Apres(lien, "equip_id2="), 1, 0);
  return l;
}

// Cuts at the first "du": "Tour n°3 du 12/10/2024" gives "12/10/2024", and a label without it
// gives an empty date.
std::string DateLibellePoule(const std::string& libelle) { return Rogner(Apres(libelle, "du")); }

void AjouterRencontresPoule(std::vector<RencontrePoule>& liste, std::string_view reponse,
                            const PoulePourRecherche& poule, const std::string& debut, const std::string& fin,
                            const std::function<std::string(const std::string& idRencontre)>& info) {
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    RencontrePoule m;
    m.date = DateLibellePoule(r.Champ(i, "libelle"));
    m.dateTri = DateEnAAMMJJ(m.date);
    // The keys are compared as texts, both bounds included, so debut and fin must have the same
    // year-month-day form as dateTri. Filtering here also spares a request for matches out of
    // range.
    if (m.dateTri < debut || m.dateTri > fin) continue;
    const LienRencontrePoule lien = LireLienRencontrePoule(r.Champ(i, "lien"));
    if (lien.idRencontre <= 0) continue;
    m.idRencontre = std::to_string(lien.idRencontre);
    m.phase = lien.phase;
    m.idEquipe1 = std::to_string(lien.equipe1);
    m.idEquipe2 = std::to_string(lien.equipe2);
    m.equa = Rogner(r.Champ(i, "equa"));
    m.equb = Rogner(r.Champ(i, "equb"));
    // A side without a name is shown as exempt and the match stays listed.
    if (m.equa.empty()) m.equa = "Exempt";
    if (m.equb.empty()) m.equb = "Exempt";
    // The list is shared between calls, so a match found through an earlier pool is not added
    // again.
    const bool deja = std::any_of(liste.begin(), liste.end(), [&](const RencontrePoule& l) {
      return Rogner(l.idRencontre) == m.idRencontre;
    });
    if (deja) continue;
    // The lookup is optional; without it, or when its answer cannot be read, the tour and day
    // number keep their initial values.
    if (info) {
      ReponseServeur ri;
      const std::string t = info(m.idRencontre);
      if (!t.empty() && ri.Lire(t) && ri.NombreItems() > 0) {
        m.tour = ri.Champ(0, "tour");
        m.journee = ri.Champ(0, "journee");
      }
    }
    m.divisionPoule = poule.divisionPoule;
    m.idPoule = std::to_string(ExtraireEntierSur(poule.lien, 1, 0));
    m.idDivision = std::to_string(IdDivisionDeLien(poule.lien));
    m.idOrganisme = poule.idOrganisme;
    m.idEpreuve = poule.idEpreuve;
    m.epreuve = poule.epreuve;
    liste.push_back(std::move(m));
  }
}

bool RemplirEnteteRencontrePoule(TDATA& d, ServicesConstruction& s, const RencontrePoule& m,
                                 const std::string& genre) {
  typeFeuille& f = d.FeuilleCourante;
  ReponseServeur r;
  const std::string texte = s.client.RequeteAPI("S", "info_rencontre", "&idrencontre=" + m.idRencontre);
  if (!texte.empty()) r.Lire(texte);
  // Item 0 of the answer describes the match, items 1 and 2 teams A and X.
  auto champ = [&](size_t i, const char* n) { return r.Champ(i, n); };
  f.IDorganisme = ExtraireEntierSur(champ(0, "idorga"), 1, 0);
  f.ORGANISME = champ(0, "orgacd");
  f.LIGUERENCONTRE = LibelleOrganismeParId(d, f.IDorganisme);
  f.NIVEAURENCONTRE = NiveauDeCode(f.ORGANISME);
  f.GENRERENCONTRE = genre == "F" ? cp("Féminin") : "Masculin";
  f.DIVISIONRENCONTRE = champ(0, "division");
  f.DIVISIONCOURT = champ(0, "divisionc");
  f.POULERENCONTRE = PouleSansMot(champ(0, "poule"));
  const std::string date = champ(0, "date");
  f.DATERENCONTRE = date.empty() ? std::string() : DateServeur(date);
  f.NUMEROJOURNEE = champ(0, "journee");
  // The tour is the second integer of the day and tour text.
  f.tour = ExtraireEntierSur(m.JourTour(), 2, 0);
  f.LETTRECLUBRECEVANT = "A";
  for (int cote = 0; cote < 2; ++cote) {
    typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(cote)];
    const size_t i = static_cast<size_t>(cote) + 1;
    e.LETTRE = cote == 0 ? "A" : "X";
    e.NUMEROCLUB = champ(i, "club");
    e.NUMEROENTENTE = champ(i, "clubentente");
    // Cleared before the name lookups below; an emptied NUMEROENTENTE also changes how
    // NUMEROEQUIPE is chosen.
    if (e.NUMEROCLUB == "99999999") e.NUMEROCLUB.clear();
    if (e.NUMEROENTENTE == "99999999") e.NUMEROENTENTE.clear();
    e.LIBELLE = champ(i, "libelle");
    int n = NumeroEquipeLibelle(e.LIBELLE);
    // 99 and 0 are not kept as team numbers; the team then counts as number 1.
    if (n == 99 || n == 0) n = 1;
    const std::string numero = std::to_string(n);
    // The number is cut off the end of the label because the tab caption adds it again: a label
    // ending in 2 for team 2 loses that 2.
    if (FinitPar(e.LIBELLE, numero)) e.LIBELLE.erase(e.LIBELLE.size() - numero.size());
    // A joint team is numbered 1 whatever its label says.
    e.NUMEROEQUIPE = e.NUMEROENTENTE.empty() ? n : 1;
    NomsClubServeur(d, s.recherche, e.NUMEROCLUB, e.NOMCLUB, e.CLUBCOURT);
    NomsClubServeur(d, s.recherche, e.NUMEROENTENTE, e.NOMENTENTE, e.ENTENTECOURT);
  }
  typeEquipe& a = d.EquipesCourantes[0];
  typeEquipe& x = d.EquipesCourantes[1];
  f.LIEURENCONTRE.clear();
  // Only the call for team A receives the venue field, matching the "A" set as receiving letter
  // above.
  DetailClubServeur(s.client, a.NUMEROCLUB, a, &f.LIEURENCONTRE);
  DetailClubServeur(s.client, x.NUMEROCLUB, x, nullptr);
  f.ONGLET.clear();
  // Builds one half of the tab caption; an empty text means the name this setting needs is
  // missing, or the setting is outside 1 to 4.
  auto cote = [&](int cas, const typeEquipe& e) -> std::string {
    const std::string n = std::to_string(e.NUMEROEQUIPE);
    switch (cas) {
      case 1:
        return e.NOMCLUB.empty() ? "" : e.NOMCLUB + " " + n;
      case 2:
        return e.CLUBCOURT.empty() ? "" : e.CLUBCOURT + " " + n;
      case 3:
        return e.LIBELLE.empty() ? "" : e.LIBELLE + " " + n;
      case 4:
        return e.CLUBCOURT.empty() ? "" : f.POULERENCONTRE + " - " + e.CLUBCOURT + " " + n;
      default:
        return "";
    }
  };
  const int cas = FichierReglages(d.Racine).LireEntier(kLibelleOnglets);
  const std::string ta = cote(cas, a), tx = cote(cas, x);
  // The caption needs both halves. With setting 2 and clubs Nord and Sud, each team 1, it is "Nord
  // 1 / Sud 1"; otherwise ONGLET stays empty.
  if (!ta.empty() && !tx.empty()) f.ONGLET = ta + " / " + tx;
  const int idA = ExtraireEntierSur(champ(1, "idequipe"), 1, 0),
            idX = ExtraireEntierSur(champ(2, "idequipe"), 1, 0);
  // A team facing no opponent gets 2; when both ids are present, or both absent, the two sides get
  // 0.
  a.FORFAIT = idA > 0 && idX <= 0 ? 2 : 0;
  x.FORFAIT = idX > 0 && idA <= 0 ? 2 : 0;
  // Writes the two teams under keys derived from the sheet id, 1200 and 1201 for sheet 12. It must
  // follow the changes to a and x above, and IDFEUILLE must already be set.
  EcrireEquipeCourante(d, f.IDFEUILLE * 100, 0);
  EcrireEquipeCourante(d, f.IDFEUILLE * 100 + 1, 1);
  f.IDequipe1 = idA;
  f.IDequipe2 = idX;
  return true;
}

BilanConstruction ConstruireClasseurPoule(TDATA& d, ServicesConstruction& s,
                                          std::vector<std::pair<int, RencontrePoule>> choisies,
                                          PlanConstructionPoule plan) {
  std::vector<DescriptionFeuille> feuilles;
  for (auto& [ligne, m] : choisies) {
    DescriptionFeuille e;
    e.ligne = ligne;
    e.idRencontre = ExtraireEntierSur(m.idRencontre, 1, 0);
    e.poule = true;
    e.phase = m.phase;
    e.idOrganisme = ExtraireEntierSur(m.idOrganisme, 1, 0);
    e.idEquipeR = ExtraireEntierSur(m.idEquipe1, 1, 0);
    e.idEquipeD = ExtraireEntierSur(m.idEquipe2, 1, 0);
    e.date = DateServeur(m.date);
    e.legende = Rogner(m.Texte());
    e.questionRencontre = m.Texte() + "     ";
    e.questionDivision = m.divisionPoule;
    e.rencontrePicker = m.Texte() + "\r\r" + m.divisionPoule;
    e.titre = m.epreuve;
    e.codePlan = plan.code;
    e.couleurPlan = plan.couleur;
    // The callback holds its own copy of the match, so it does not depend on the list; the
    // services are captured by reference and must outlive the construction.
    const RencontrePoule copie = m;
    e.remplirEntete = [&s, copie](TDATA& dd) {
      typeFeuille& f = dd.FeuilleCourante;
      // The ids known from the search are set first, then the server fills the rest of the header.
      f.IDepreuve = ExtraireEntierSur(copie.idEpreuve, 1, 0);
      f.IDrencontre = ExtraireEntierSur(copie.idRencontre, 1, 0);
      f.IDpoule = copie.idPoule;
      f.IDdivision = ExtraireEntierSur(copie.idDivision, 1, 0);
      f.RGjourTour = 0;
      f.VORK = 0;
      return RemplirEnteteRencontrePoule(dd, s, copie);
    };
    feuilles.push_back(std::move(e));
  }
  // Without a plan code the binder is built with 4014.
  return ConstruireClasseurDescrit(d, s, feuilles, plan.code > 0 ? plan.code : 4014);
}

}  // namespace talvo
