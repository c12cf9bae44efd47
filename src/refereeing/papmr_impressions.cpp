/*
 * Builds the text grids printed for a match day and marks the receiving side on its sheets, from
 * the plan in use and the open binder. Each routine starts from row numbers of a plan table,
 * filtered on the plan and sorted by match or frame number. A match number is then turned into a
 * sheet id, where 0 means that no sheet carries the match. Labels and games are read through the
 * current sheet, so the road sheet loads one sheet after another while a guard object reloads the
 * caller's sheet at the end.
 */
#include "refereeing/papmr_impressions.h"

#include <algorithm>
#include <map>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/journee_papmr.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

std::vector<int> LignesDuPlan(const Table& t, int plan, const char* ordre) {
  std::vector<int> lignes;
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierDe(t.Get(r, "ID_PAPMR")) == plan) lignes.push_back(r);
  // The sort is stable, so rows with the same number keep their table order.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [&](int a, int b) { return EntierDe(t.Get(a, ordre)) < EntierDe(t.Get(b, ordre)); });
  return lignes;
}

// The current sheet of the caller comes back whatever the job made current.
class FeuilleRemise {
 public:
  explicit FeuilleRemise(TDATA& d) : d_(d), avant_(d.FeuilleCourante.IDFEUILLE) {}
  ~FeuilleRemise() {
    // Reloads only when another sheet became current, so an unchanged sheet is not read again.
    if (d_.FeuilleCourante.IDFEUILLE != avant_) ChargerFeuille(d_, avant_);
  }
  FeuilleRemise(const FeuilleRemise&) = delete;
  FeuilleRemise& operator=(const FeuilleRemise&) = delete;

 private:
  TDATA& d_;
  int avant_;
};

std::string Deux(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

std::string SansAssociation(std::string s) {
  const std::string a = "Association : ";
  for (size_t p; (p = s.find(a)) != std::string::npos;) s.erase(p, a.size());
  return s;
}

std::string NomJoueurRoute(const typeJoueur& j) { return NomPrenomAffiches(j.NOM, j.PRENOM); }
std::string NomCourtRoute(const typeJoueur& j) {
  return NomPersonneAffiche(j.NOM) + " " + Majuscules(Initiales(j.PRENOM));
}

// The players of one side of binder game `partie` of the current sheet.
std::string JoueursCoteRoute(TDATA& d, int partie, int cote) {
  // The game key is built from the current sheet's id, so the match's sheet must be loaded before
  // the call.
  const typePartie p = LirePartie(d, ClePartie(d.FeuilleCourante.IDFEUILLE, partie));
  const int joueur = cote == 0 ? p.IDJOUEURA : p.IDJOUEURX;
  const int partenaire = cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX;
  if (joueur == 0 && partenaire == 0) return {};
  // A partner id is enough for the pair form, even when GENRE is not "D".
  if (p.GENRE == "D" || partenaire != 0)
    return NomCourtRoute(LireJoueur(d, joueur)) + " / " + NomCourtRoute(LireJoueur(d, partenaire));
  return NomJoueurRoute(LireJoueur(d, joueur));
}

std::string LibelleCadre(TDATA& d, int r) {
  const Table& t = d.CDSpapmrElem;
  return LibelleArbitrePAPMR(d, EntierDe(t.Get(r, "ARB_EQUIPE")), EntierDe(t.Get(r, "ARB_RANG")),
                             TexteDe(t.Get(r, "ARBEXT_NOM")), TexteDe(t.Get(r, "ARBEXT_PRENOM")));
}

}  // namespace

std::vector<int> RencontresJourneePAPMR(TDATA& d) {
  return LignesDuPlan(d.CDSpapmrOrdre, d.IdPAPMRCourant, "NRO_RENCONTRE");
}

std::vector<int> CadresJourneePAPMR(TDATA& d) {
  return LignesDuPlan(d.CDSpapmrElem, d.IdPAPMRCourant, "NRO_CADRE");
}

bool JourneeDuClasseurPAPMR(TDATA& d) {
  const std::vector<int> lignes = RencontresJourneePAPMR(d);
  // Tested apart because all_of is true on an empty list: a plan without matches would otherwise
  // pass for a day of this binder.
  if (lignes.empty()) return false;
  return std::all_of(lignes.begin(), lignes.end(), [&](int r) {
    return FeuilleRencontrePAPMR(d, EntierDe(d.CDSpapmrOrdre.Get(r, "NRO_RENCONTRE"))) != 0;
  });
}

int MarquerCotesRecevantsPAPMR(TDATA& d) {
  int marquees = 0;
  bool change = false;
  for (int r : RencontresJourneePAPMR(d)) {
    const int F = FeuilleRencontrePAPMR(d, EntierDe(d.CDSpapmrOrdre.Get(r, "NRO_RENCONTRE")));
    typeFeuille f;
    if (F == 0 || !LireFeuille(d, F, f)) continue;
    const std::string lettre = f.IDequipe1 == EntierDe(d.CDSpapmrOrdre.Get(r, "ID_RECOIT_ZUNO")) ? "A" : "X";
    // Counts the sheets that were read, including those whose letter was already right; matches
    // without a sheet are left out.
    ++marquees;
    if (f.LETTRECLUBRECEVANT == lettre) continue;
    f.LETTRECLUBRECEVANT = lettre;
    EcrireFeuille(d, f, F);
    // The current sheet is a separate copy in memory; a later save of it would put the old letter
    // back.
    if (d.FeuilleCourante.IDFEUILLE == F) d.FeuilleCourante.LETTRECLUBRECEVANT = lettre;
    change = true;
  }
  if (change && !d.CheminClasseur.empty()) EnregistrerClasseur(d);
  return marquees;
}

editions::GrilleTextes FeuilleDeRoutePAPMR(TDATA& d, bool libellesComplets) {
  FeuilleRemise remise(d);
  editions::GrilleTextes g{
      {cp("N°"), "Tour", "Table", "heure", "Equipes", "Joueur 1", "Joueur 2", "Arbitre"}};
  const Table& t = d.CDSpapmrElem;
  int numero = 0;
  for (int r : CadresJourneePAPMR(d)) {
    std::vector<std::string> ligne{std::to_string(++numero), TexteDe(t.Get(r, "TOUR")),
                                   TexteDe(t.Get(r, "TABLE")),
                                   Deux(EntierDe(t.Get(r, "HH"))) + "h" + Deux(EntierDe(t.Get(r, "MN")))};
    const int F = FeuilleRencontrePAPMR(d, EntierDe(t.Get(r, "PARTIE_RENCONTRE")));
    std::string equipes, j1, j2;
    if (F != 0) {
      // Loaded before the labels and players are read, since these come from FeuilleCourante.
      ChargerFeuille(d, F);
      equipes = SansAssociation(libellesComplets ? LibelleRencontre(d) : d.FeuilleCourante.ONGLET);
      const int partie = EntierDe(t.Get(r, "PARTIE_PARTIE"));
      j1 = JoueursCoteRoute(d, partie, 0);
      j2 = JoueursCoteRoute(d, partie, 1);
    }
    ligne.insert(ligne.end(), {equipes, j1, j2, LibelleCadre(d, r)});
    g.push_back(std::move(ligne));
  }
  return g;
}

editions::GrilleTextes RecapArbitragesJoueursPAPMR(TDATA& d) {
  FeuilleRemise remise(d);
  editions::GrilleTextes g{{"Arbitre", "nb arbitrages"}};
  const std::vector<int> cadres = CadresJourneePAPMR(d);
  const Table& t = d.CDSpapmrElem;
  const int plan = cadres.empty() ? d.IdPAPMRCourant : EntierDe(t.Get(cadres.front(), "ID_PAPMR"));
  const int rp = d.CDSpapmr.FindRow("ID_PAPMR", Value(plan));
  if (rp < 0) return g;
  // The two limits keep the product between 0 and 990, so an odd count in the plan cannot ask for
  // a negative or huge size.
  const int equipes = std::clamp(EntierDe(d.CDSpapmr.Get(rp, "NB_EQUIPES")), 0, 99);
  const int p = std::clamp(JoueursParEquipe(EntierDe(d.CDSpapmr.Get(rp, "CODE_FEUILLE"))), 0, 10);
  std::vector<std::pair<std::string, int>> cases(static_cast<size_t>(equipes * p));
  for (int r : cadres) {
    const int e = EntierDe(t.Get(r, "ARB_EQUIPE")), rang = EntierDe(t.Get(r, "ARB_RANG"));
    // Frames whose referee is not a player of the plan, such as team 0, are passed over; this also
    // keeps the index below inside the list.
    if (e < 1 || e > equipes || rang < 1 || rang > p) continue;
    // Slots run team by team: with 3 players per team, team 2 rank 1 gives 3 * 1 + 1 - 1 = 3, the
    // fourth slot.
    auto& c = cases[static_cast<size_t>(p * (e - 1) + rang - 1)];
    c.first = LibelleCadre(d, r);
    ++c.second;
  }
  // A slot that no frame points at still gives a row, with an empty label and 0.
  for (const auto& [libelle, n] : cases) g.push_back({libelle, std::to_string(n)});
  return g;
}

editions::GrilleTextes RecapArbitragesExternesPAPMR(TDATA& d) {
  editions::GrilleTextes g{{"Arbitre", "nb arbitrages"}};
  const Table& t = d.CDSpapmrElem;
  // one person per licence; the people without one ("NL") each by name and first name
  std::map<std::string, std::pair<std::string, int>> parPersonne;
  for (int r : CadresJourneePAPMR(d)) {
    const std::string licence = Rogner(TexteDe(t.Get(r, "ARBEXT_NUMEROLICENCE")));
    const std::string nom = NomPersonneAffiche(Rogner(TexteDe(t.Get(r, "ARBEXT_NOM"))));
    const std::string prenom = PrenomAffiche(TexteDe(t.Get(r, "ARBEXT_PRENOM")));
    // a cell refereed by a player of the day, or by nobody
    if (licence.empty() && (EntierDe(t.Get(r, "ARB_EQUIPE")) > 0 || Rogner(nom + prenom).empty())) continue;
    const bool sansLicence = licence.empty() || Majuscules(licence) == "NL";
    const std::string cle = sansLicence ? "NL\t" + nom + "\t" + prenom : licence;
    auto& [libelle, n] = parPersonne[cle];
    libelle = nom + "  " + prenom;
    ++n;
  }
  // The map yields its keys in text order, so licence "10" comes before "9", and the "NL" keys
  // follow those that begin with a digit.
  for (const auto& [cle, v] : parPersonne) g.push_back({v.first, std::to_string(v.second)});
  return g;
}

}  // namespace talvo
