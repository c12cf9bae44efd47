/*
 * Turns a server pool into the day file and grid rows of a multi-match plan. PreparerPlanPoule
 * drives the sequence: load a base, choose plan and pool, read the pool's matches, number its
 * teams, link the encounters, then save. The numbering is the hinge: the plan speaks of slots 1,
 * 2, 3 and the server of team ids, and the vector from NumeroterEquipesPlanPoule translates
 * between them for both the team table and the linking. The tag must be the same in numbering and
 * linking, since it selects the tours and the side swap.
 */
#include "server/classeurs/plan_poule.h"

#include <algorithm>
#include <numeric>

#include "core/dates.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/messages.h"
#include "server/classeurs/construction_classeur.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

// The first integer after a mark of the pool link; 0 without.
int EntierApres(const std::string& texte, const std::string& marque) {
  const std::string apres = TexteApres(marque, texte);
  return apres.empty() ? 0 : ExtraireEntierSur(apres, 1, 0);
}

}  // namespace

RecensementPlanPoule LireRencontresPlanPoule(std::string_view reponse) {
  RecensementPlanPoule r;
  ReponseServeur rep;
  if (reponse.empty() || !rep.Lire(reponse)) return r;
  for (size_t i = 0; i < rep.NombreItems(); ++i) {
    RencontrePlanPoule m;
    const std::string libelle = Rogner(rep.Champ(i, "libelle"));
    // "Tour n°3 du 12/10/2024" gives tour 3; stopping at "du" keeps the figures of the date out
    // when the number is missing.
    m.tour = ExtraireEntierSur(Rogner(TexteEntre(cp("n°"), "du", libelle)), 1, 0);
    m.date = DateLibellePoule(libelle);
    const LienRencontrePoule lien = LireLienRencontrePoule(rep.Champ(i, "lien"));
    m.idRencontre = lien.idRencontre;
    m.equipe1 = std::max(lien.equipe1, 0);  // a team id is never negative
    m.equipe2 = std::max(lien.equipe2, 0);
    m.phase = lien.phase;
    m.equa = Rogner(rep.Champ(i, "equa"));
    m.equb = Rogner(rep.Champ(i, "equb"));
    r.dernierTour = std::max(r.dernierTour, m.tour);
    // An absent team has id 0 and stays out of the list, so equipes counts real teams and can be
    // odd.
    for (int e : {m.equipe1, m.equipe2})
      if (e > 0) r.equipes.push_back(e);
    r.rencontres.push_back(std::move(m));
  }
  // unique removes neighbours only, hence the sort first.
  std::sort(r.equipes.begin(), r.equipes.end());
  r.equipes.erase(std::unique(r.equipes.begin(), r.equipes.end()), r.equipes.end());
  return r;
}

ToursPlanPoule ToursDuTagPlanPoule(int tag, int dernierTour) {
  // Integer division gives the odd tour to the second half: with 7 tours, tag 4 takes 1 to 3 and
  // tag 5 takes 4 to 7. With no tour at all the range is 1 to 0, which contains nothing.
  if (tag == 4) return {1, dernierTour / 2};
  if (tag == 5) return {dernierTour / 2 + 1, dernierTour};
  return {1, dernierTour};
}

std::vector<int> NumeroterEquipesPlanPoule(const RecensementPlanPoule& r, int tag) {
  const int n = static_cast<int>(r.equipes.size());
  // The empty result makes the linking skip each encounter, as no slot number is within range.
  if (n < 3) return {};
  const ToursPlanPoule tours = ToursDuTagPlanPoule(tag, r.dernierTour);
  if (n == 3) {
    std::vector<int> places(3, 0);
    bool premier = true;
    for (const RencontrePlanPoule& m : r.rencontres) {
      // With three teams one is idle in a tour, so a match lacking a side says nothing about the
      // pairing.
      if (m.equipe1 == 0 || m.equipe2 == 0) continue;
      if ((tag == 4 || tag == 5) && !tours.Contient(m.tour)) continue;
      if (premier) {
        // The first full match fixes slots 1 and 3. For tag 5 its sides are exchanged, which
        // matches the swap of EQUIPE_R and EQUIPE_D made in the linking.
        places[0] = tag == 5 ? m.equipe2 : m.equipe1;
        places[2] = tag == 5 ? m.equipe1 : m.equipe2;
        premier = false;
      }
      // The team that is in neither slot 1 nor slot 3 takes slot 2: a first match 11 against 13,
      // then 12 against 11, gives 11, 12, 13.
      for (int e : {m.equipe1, m.equipe2})
        if (e != places[0] && e != places[2]) places[1] = e;
    }
    return places;
  }
  // Five teams need six slots; the slot facing the idle team keeps 0.
  const int s = n + n % 2;
  std::vector<int> places(static_cast<size_t>(s), 0);
  int k = 0;
  for (const RencontrePlanPoule& m : r.rencontres) {
    if (m.tour != tours.premier) continue;
    if (++k > s / 2) break;
    // The matches of the first tour fill the slots from both ends: with four teams, match 1 gives
    // slots 1 and 4, match 2 gives slots 2 and 3. The answer's order within that tour therefore
    // decides the numbering.
    places[static_cast<size_t>(k - 1)] = m.equipe1;
    places[static_cast<size_t>(s - k)] = m.equipe2;
  }
  return places;
}

PoulePlanPoule PouleChoisiePlanPoule(TDATA& d) {
  PoulePlanPoule p;
  const Table& t = d.CDSrencontrePoule;
  // Without a chosen pool the fields stay empty.
  if (t.RowCount() == 0) return p;
  p.divisionPoule = TexteDe(t.Get(0, "DIVISION")) + " / " + TexteDe(t.Get(0, "POULE"));
  p.lien = TexteDe(t.Get(0, "LIEN"));
  p.idEpreuve = std::to_string(EntierDe(t.Get(0, "ID_EPREUVE")));
  p.epreuve = TexteDe(t.Get(0, "EPREUVE"));
  return p;
}

std::vector<RencontrePoule> LierRencontresPlanPoule(TDATA& d, const RecensementPlanPoule& r,
                                                    const std::vector<int>& equipes, int tag, int idPlan,
                                                    const PoulePlanPoule& poule,
                                                    const std::function<std::string(int)>& journee) {
  std::vector<RencontrePoule> lignes;
  Table& o = d.CDSpapmrOrdre;
  std::vector<int> rangs;
  for (int i = 0; i < o.RowCount(); ++i)
    if (EntierDe(o.Get(i, "ID_PAPMR")) == idPlan) rangs.push_back(i);
  std::stable_sort(rangs.begin(), rangs.end(), [&](int a, int b) {
    return EntierDe(o.Get(a, "NRO_RENCONTRE")) < EntierDe(o.Get(b, "NRO_RENCONTRE"));
  });
  const ToursPlanPoule tours = ToursDuTagPlanPoule(tag, r.dernierTour);
  const int s = static_cast<int>(equipes.size());
  for (int i : rangs) {
    int pr = EntierDe(o.Get(i, "EQUIPE_R")), pd = EntierDe(o.Get(i, "EQUIPE_D"));
    if (tag == 5) std::swap(pr, pd);
    // Slot numbers are 1-based and come from the base, so they are checked before being used as
    // indexes.
    if (pr < 1 || pr > s || pd < 1 || pd > s) continue;
    const int R = equipes[static_cast<size_t>(pr - 1)], D = equipes[static_cast<size_t>(pd - 1)];
    if (R <= 0 || D <= 0) continue;  // an empty slot plays no server match
    for (const RencontrePlanPoule& m : r.rencontres) {
      if (!tours.Contient(m.tour)) continue;
      // The pair is accepted either way round, as the server may have the plan's visiting team at
      // home.
      if (!((m.equipe1 == R && m.equipe2 == D) || (m.equipe1 == D && m.equipe2 == R))) continue;
      if (m.idRencontre <= 0 || m.equa.empty() || m.equb.empty()) continue;
      const std::string id = std::to_string(m.idRencontre);
      // A server match already given to an earlier encounter is not listed twice.
      const bool deja = std::any_of(lignes.begin(), lignes.end(),
                                    [&](const RencontrePoule& l) { return Rogner(l.idRencontre) == id; });
      if (deja) continue;
      RencontrePoule l;
      // The names follow the plan's sides. If the plan has 11 receiving 14 but the server lists 14
      // first, equa still holds the name of 11.
      l.equa = m.equipe1 == R ? m.equa : m.equb;
      l.equb = m.equipe1 == R ? m.equb : m.equa;
      l.idRencontre = id;
      l.divisionPoule = poule.divisionPoule;
      l.journee = journee ? journee(m.idRencontre) : std::string();
      l.tour = std::to_string(m.tour);
      l.phase = m.phase;
      l.date = m.date;
      l.dateTri = DateEnAAMMJJ(m.date);
      l.idEquipe1 = std::to_string(m.equipe1);
      l.idEquipe2 = std::to_string(m.equipe2);
      l.idPoule = std::to_string(ExtraireEntierSur(poule.lien, 1, 0));
      l.idDivision = std::to_string(IdDivisionDeLien(poule.lien));
      l.idOrganisme = std::to_string(EntierApres(poule.lien, "organisme_pere="));
      l.idEpreuve = poule.idEpreuve;
      l.epreuve = poule.epreuve;
      l.choisie = true;
      lignes.push_back(std::move(l));
      // The encounter takes the match and its teams in plan order, while the receiving team is the
      // one the server lists first.
      o.Set(i, "ID_RENCONTRE_ZUNO", Value(static_cast<int32_t>(m.idRencontre)));
      o.Set(i, "ID_EQUIPER_ZUNO", Value(static_cast<int32_t>(R)));
      o.Set(i, "ID_EQUIPED_ZUNO", Value(static_cast<int32_t>(D)));
      o.Set(i, "ID_RECOIT_ZUNO", Value(static_cast<int32_t>(m.equipe1)));
    }
  }
  return lignes;
}

void EcrireEquipesPlanPoule(TDATA& d, int idPlan, const std::vector<int>& equipes) {
  Table& t = d.CDSpapmrEquipes;
  t.EmptyDataSet();
  const std::string dh = DateHeureEnTexte(d.Horloge.Maintenant());  // dd/mm/yyyy hh:nn:ss
  // Packs day, month, two-digit year, hour, minute and second: "05/03/2024 14:07:09" becomes
  // "050324140709". The offsets rely on the fixed width of the text.
  const std::string creation = dh.substr(0, 2) + dh.substr(3, 2) + dh.substr(8, 2) + dh.substr(11, 2) +
                               dh.substr(14, 2) + dh.substr(17, 2);
  for (size_t k = 0; k < equipes.size(); ++k) {
    const int r = t.AppendRow();
    t.Set(r, "ID_PAPMR", Value(static_cast<int32_t>(idPlan)));
    // Slot numbers start at 1; an empty slot still gets its row, with ID_EQUIPE 0.
    t.Set(r, "NRO_EQUIPE", Value(static_cast<int32_t>(k + 1)));
    t.Set(r, "ID_EQUIPE", Value(static_cast<int32_t>(equipes[k])));
    t.Set(r, "DATE_CREATION", Value(creation));
  }
}

// The issue field tells how far the work went: ResteOuverte until a plan is chosen, Fermer from
// then on, Construire once the file is saved. Callers must go by it, because lignes can be filled
// although the save was abandoned.
PreparationPlanPoule PreparerPlanPoule(TDATA& d, ClientZuno& client, int tag, FenetresPlanPoule& f) {
  PreparationPlanPoule p;
  MessageService& msg = d.Messages;
  const auto base = msg.ChoisirFichier(ModeFichier::Ouvrir, "Charger une base PAPMR", d.Racine / "TALVOpapmr",
                                       "Bases PAPMR |*.kpap");
  if (!base) {
    msg.Avertir(cp("La base n'a pas été chargée"));
    return p;
  }
  if (!ChargerTablesBasePAPMR(d, *base)) {
    msg.Avertir(cp("La base n'a pas été chargée"));
    return p;
  }
  const int idPlan = f.ChoisirPlan();
  if (idPlan <= 0) return p;
  // A cancelled colour choice does not stop the preparation; white is used.
  p.plan.couleur = f.ChoisirCouleur().value_or(0xFFFFFF);
  p.issue = IssuePlanPoule::Fermer;
  if (f.ChoisirPoule() == 0 || d.CDSrencontrePoule.RowCount() == 0) return p;
  const Table& rp = d.CDSrencontrePoule;
  f.AfficherPoule(TexteDe(rp.Get(0, "TYPE_ORGANISME")) + TexteDe(rp.Get(0, "ORGANISME")) + "\r" +
                  TexteDe(rp.Get(0, "EPREUVE")) + "\r" + TexteDe(rp.Get(0, "DIVISION")) + "\r" +
                  TexteDe(rp.Get(0, "POULE")));
  const PoulePlanPoule poule = PouleChoisiePlanPoule(d);
  const int rangPlan = d.CDSpapmr.FindRow("ID_PAPMR", Value(static_cast<int32_t>(idPlan)));
  if (rangPlan < 0) {
    msg.Avertir(cp("Le plan d'arbitrage n'a pas été trouvé\rAbandon\r"));
    return p;
  }
  const int nbEquipes = EntierDe(d.CDSpapmr.Get(rangPlan, "NB_EQUIPES"));
  const RecensementPlanPoule r = LireRencontresPlanPoule(
      RequeteRepetee(client, "M", "xml_result_equ", "&action=&" + LienServeur(poule.lien)));
  const int n = static_cast<int>(r.equipes.size());
  // The slots of the plan make sense only for the team count it was drawn for, so the check comes
  // before any table is changed.
  if (n != nbEquipes) {
    msg.Avertir(cp("Le nombre d'équipes trouvées dans la poule (") + std::to_string(n) +
                cp(") n'est pas égal à celui qui est déclaré dans le plan.(") + std::to_string(nbEquipes) +
                ")" + "\r" + "Abandon" + "\r");
    return p;
  }
  if (n == 2) {
    msg.Avertir(cp("Seules 2 équipes ont été trouvées, ce n'est pas une poule.\rAbandon\r"));
    return p;
  }
  if (n < 2) {
    msg.Avertir(cp("Aucune équipe n'a été trouvée dans la poule.\rAbandon\r"));
    return p;
  }
  const std::vector<int> equipes = NumeroterEquipesPlanPoule(r, tag);
  EcrireEquipesPlanPoule(d, idPlan, equipes);
  // Runs once for each match kept by the linking, so each costs a request; a missing or unreadable
  // answer leaves the day number empty.
  p.lignes = LierRencontresPlanPoule(d, r, equipes, tag, idPlan, poule, [&](int id) {
    ReponseServeur ri;
    const std::string t = RequeteRepetee(client, "S", "info_rencontre", "&idrencontre=" + std::to_string(id));
    return !t.empty() && ri.Lire(t) && ri.NombreItems() > 0 ? ri.Champ(0, "journee") : std::string();
  });
  msg.Informer(
      cp("Les renseignements fournis concernant le plan multi-rencontres vont être sauvegardés \rdans un "
         "fichier "
         "temporaire que vous pourrez effacer en fin de compétition\r(dossier TALVOtemporaire)\r\rpensez à "
         "saisir les horaires et les tables pour compléter ce plan d'arbitrage"));
  const fs::path dossier = d.Racine / "TALVOtemporaire";
  std::error_code ec;
  // The error code form does not throw; its result is not tested and the dialog opens regardless.
  fs::create_directories(dossier, ec);
  const auto choix = msg.ChoisirFichier(ModeFichier::Enregistrer, "Sauvegarde du plan multi-rencontres",
                                        dossier, "Fichier rencontres multiples |*.kprm");
  if (!choix || choix->filename().empty()) {
    msg.Avertir("Abandon");
    return p;
  }
  fs::path fichier = *choix;
  // The extension is forced before the overwrite question, so that the question concerns the file
  // really written: "jour.txt" becomes "jour.kprm".
  fichier.replace_extension(".kprm");
  if (!talvo::AccepterEcrasement(msg, fichier)) {
    msg.Avertir("Abandon");
    return p;
  }
  // The plan is made current before the save, but the path only after it succeeds, so a failed
  // save leaves the former day file in use.
  d.IdPAPMRCourant = idPlan;
  if (!EnregistrerFichierPAPMR(d, fichier)) return p;  // the save said why
  d.FichierPAPMRCourant = fichier;
  p.fichier = fichier;
  p.plan.code = d.CodeFeuillePAPMR;
  std::string info = cp("Le plan a été sauvegardé... La construction du classeur va se poursuivre ...\r");
  if (d.CheminClasseur.empty())
    info += cp("classeur que vous devrez sauvegarder normalement (dossier TALVOclasseur)");
  msg.Informer(info);
  p.issue = IssuePlanPoule::Construire;
  return p;
}

}  // namespace talvo
