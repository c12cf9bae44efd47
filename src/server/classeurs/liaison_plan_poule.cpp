/*
 * Links the sheets of a multi-match plan to server matches once those are known. The plan rows in
 * CDSpapmrOrdre and the sheets in CDSfeuilles meet through a shared key, the encounter id
 * (ID_RENCONTRE_ZUNO against IDrencontre), so a new id has to reach both tables. Sheets still
 * lacking a match are offered as tabs, a pool answer becomes link rows, and LierFeuilles does the
 * linking; the new ids are then read back from the sheets and copied into the plan. IdPAPMRCourant
 * must already name the plan.
 */
#include "server/classeurs/liaison_plan_poule.h"

#include <algorithm>

#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "server/classeurs/poules.h"
#include "server/reponse.h"

namespace talvo {

namespace {

// The rows of the plan in use in CDSpapmrOrdre, in NRO_RENCONTRE order.
std::vector<int> RencontresDuPlan(TDATA& d) {
  const Table& o = d.CDSpapmrOrdre;
  std::vector<int> rangs;
  // Row positions are collected, not copies: callers may set cells through them but must not add
  // or remove rows meanwhile.
  for (int i = 0; i < o.RowCount(); ++i)
    if (EntierDe(o.Get(i, "ID_PAPMR")) == d.IdPAPMRCourant) rangs.push_back(i);
  std::stable_sort(rangs.begin(), rangs.end(), [&](int a, int b) {
    return EntierDe(o.Get(a, "NRO_RENCONTRE")) < EntierDe(o.Get(b, "NRO_RENCONTRE"));
  });
  return rangs;
}

}  // namespace

std::vector<OngletPlanPoule> OngletsSansServeurPlanPoule(TDATA& d) {
  std::vector<OngletPlanPoule> v;
  const Table& f = d.CDSfeuilles;
  for (int i : RencontresDuPlan(d)) {
    const int id = EntierDe(d.CDSpapmrOrdre.Get(i, "ID_RENCONTRE_ZUNO"));
    if (id > 0) continue;
    const int r = f.FindRow("IDrencontre", Value(static_cast<int32_t>(id)));
    if (r < 0) continue;
    const int place = EntierDe(f.Get(r, "PLACEonglet"));
    // Two encounters can lead to the same sheet; the tab number decides, and the first in plan
    // order keeps its place.
    if (std::any_of(v.begin(), v.end(), [&](const OngletPlanPoule& o) { return o.place == place; })) continue;
    v.push_back({place, TexteDe(f.Get(r, "ONGLET"))});
  }
  return v;
}

bool ClasseurDuPlanPoule(TDATA& d) {
  for (int i : RencontresDuPlan(d)) {
    const int id = EntierDe(d.CDSpapmrOrdre.Get(i, "ID_RENCONTRE_ZUNO"));
    // A negative id still counts here; 0 is left out, as it would match a sheet that carries no
    // encounter.
    if (id != 0 && d.CDSfeuilles.FindRow("IDrencontre", Value(static_cast<int32_t>(id))) >= 0) return true;
  }
  return false;
}

std::vector<typeRencontreXML> LireRencontresLiaisonPoule(std::string_view reponse,
                                                         const PouleLiaisonPlan& poule) {
  std::vector<typeRencontreXML> v;
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) return v;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    const std::string lien = r.Champ(i, "lien");
    const std::string apres = TexteApres("renc_id=", lien);
    // "renc_id=5012&x=1" gives 5012; an item without a positive id has nothing to link to and is
    // dropped.
    const int id = apres.empty() ? 0 : ExtraireEntierSur(apres, 1, 0);
    if (id <= 0) continue;
    typeRencontreXML m;
    m.idrencontre = std::to_string(id);
    m.libelleR = Rogner(r.Champ(i, "equa"));
    m.libelleD = Rogner(r.Champ(i, "equb"));
    m.division = poule.divisionPoule;
    m.date = DateLibellePoule(r.Champ(i, "libelle"));
    m.iddivision = std::to_string(poule.idDivision);
    m.idpoule = std::to_string(poule.idPoule);
    if (std::none_of(v.begin(), v.end(),
                     [&](const typeRencontreXML& x) { return x.idrencontre == m.idrencontre; }))
      v.push_back(std::move(m));
  }
  return v;
}

BilanLiaison LierFeuillesPlanPoule(
    TDATA& d, ClientZuno& client, const std::vector<LigneLiaison>& lignes,
    const std::function<void(int onglet)>& activer,
    const std::function<std::optional<std::string>(int, const std::string&)>& lire) {
  // the server id each linked sheet had before
  struct Avant {
    int feuille, id;
  };
  // Taken before LierFeuilles runs, because the linking replaces IDrencontre and the old id is
  // what ties a sheet to its encounter. A sheet going from -3 to 5012 means the encounter holding
  // -3 must take 5012.
  std::vector<Avant> avant;
  const Table& f = d.CDSfeuilles;
  for (const LigneLiaison& l : lignes) {
    if (l.onglet <= 0) continue;
    const int F = IdFeuilleOnglet(d, l.onglet);
    const int r = F > 0 ? f.FindRow("IDFEUILLE", Value(static_cast<int32_t>(F))) : -1;
    if (r >= 0) avant.push_back({F, EntierDe(f.Get(r, "IDrencontre"))});
  }
  VarianteLiaison v;
  v.lire = lire;
  v.poule = true;
  const BilanLiaison b = LierFeuilles(d, client, lignes, activer, v);
  bool change = false;
  Table& o = d.CDSpapmrOrdre;
  const std::vector<int> rangs = RencontresDuPlan(d);
  for (const Avant& a : avant) {
    // Looked up again by IDFEUILLE, so nothing depends on row positions surviving the linking.
    const int r = f.FindRow("IDFEUILLE", Value(static_cast<int32_t>(a.feuille)));
    if (r < 0) continue;
    const int id = EntierDe(f.Get(r, "IDrencontre"));
    // No server match was obtained, or the sheet already had this one: the plan keeps its ids.
    if (id <= 0 || id == a.id) continue;
    const int e1 = EntierDe(f.Get(r, "IDequipe1")), e2 = EntierDe(f.Get(r, "IDequipe2"));
    // Any letter other than "X", an empty one included, counts as team A receiving.
    const bool aRecoit = TexteDe(f.Get(r, "LETTRECLUBRECEVANT")) != "X";
    for (int i : rangs) {
      if (EntierDe(o.Get(i, "ID_RENCONTRE_ZUNO")) != a.id) continue;
      o.Set(i, "ID_RENCONTRE_ZUNO", Value(static_cast<int32_t>(id)));
      // the sheet keeps team A's server id first: the plan's side A and X, and its receiving team
      o.Set(i, "ID_EQUIPER_ZUNO", Value(static_cast<int32_t>(e1)));
      o.Set(i, "ID_EQUIPED_ZUNO", Value(static_cast<int32_t>(e2)));
      o.Set(i, "ID_RECOIT_ZUNO", Value(static_cast<int32_t>(aRecoit ? e1 : e2)));
      change = true;
    }
  }
  // Without a day file in use the new ids stay in the table alone.
  if (change && !d.FichierPAPMRCourant.empty()) EnregistrerFichierPAPMR(d, d.FichierPAPMRCourant);
  return b;
}

}  // namespace talvo
