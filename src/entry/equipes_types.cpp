/*
 * Manages ready-made teams of up to ten players kept in CDScfgEquipe, and carries a chosen one
 * into a team entry. Saving or deleting a row rewrites the configuration file at once, while a
 * click changes the SEL mark in memory only. For placement, PanneauxEquipeType looks up the marked
 * row's players and builds captions, PlacementEquipeType moves captions between panels and team
 * places, and ChargerPlacementDansEquipe reads each licence number back out of its caption. The
 * parentheses in the caption are therefore the link between these steps.
 */
#include "entry/equipes_types.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_saisie.h"
#include "entry/saisie_equipe.h"
#include "platform/cp1252.h"

using talvo::cp;

const char* const kFichierEquipesTypes = "equipesTypes.kcfg";

namespace {

// Player slots count from 0 in the code and from 1 in the column names, so slot 0 reads "NOM1" and
// slot 9 "NOM10".
std::string N(int k) { return std::to_string(k + 1); }

std::string Texte(const talvo::Table& t, int ligne, const std::string& champ) {
  return talvo::TexteDe(t.Get(ligne, champ));
}

void Refuser(TDATA& d, const char* texte) { d.Messages.Avertir(cp(texte)); }

}  // namespace

bool ChargerEquipesTypes(TDATA& d) {
  return talvo::ChargerFichierConfig(d, d.CDScfgEquipe, kFichierEquipesTypes, true);
}

bool EnregistrerEquipesTypes(TDATA& d) {
  return talvo::EnregistrerFichierConfig(d, d.CDScfgEquipe, kFichierEquipesTypes);
}

void DeselectionnerEquipesTypes(TDATA& d) {
  talvo::Table& t = d.CDScfgEquipe;
  // The filter goes off before the rows are counted, so that it cannot hide a marked row from the
  // loop.
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r) t.Set(r, "SEL", talvo::Value{false});
}

std::vector<int> LignesEquipesTypes(TDATA& d) {
  talvo::Table& t = d.CDScfgEquipe;
  std::vector<int> lignes;
  for (int r = 0; r < t.RowCount(); ++r) lignes.push_back(r);
  // Row numbers are sorted, not the table, so each value returned can be passed as ligne to the
  // other functions until a row is deleted. Rows equal in type and description keep their table
  // order.
  std::stable_sort(lignes.begin(), lignes.end(), [&](int a, int b) {
    const int ta = talvo::EntierDe(t.Get(a, "TYPERENCONTRE")),
              tb = talvo::EntierDe(t.Get(b, "TYPERENCONTRE"));
    if (ta != tb) return ta < tb;
    return Texte(t, a, "DESCRIPTION") < Texte(t, b, "DESCRIPTION");
  });
  return lignes;
}

FicheEquipeType LireFicheEquipeType(TDATA& d, int ligne) {
  FicheEquipeType f;
  const talvo::Table& t = d.CDScfgEquipe;
  // A row number out of range gives a blank card instead of an error.
  if (ligne < 0 || ligne >= t.RowCount()) return f;
  f.DESCRIPTION = Texte(t, ligne, "DESCRIPTION");
  f.NUMEROCLUB = Texte(t, ligne, "NUMEROCLUB");
  f.NOMCLUB = Texte(t, ligne, "NOMCLUB");
  f.NUMEROENTENTE = Texte(t, ligne, "NUMEROENTENTE");
  f.NOMENTENTE = Texte(t, ligne, "NOMENTENTE");
  for (int k = 0; k < 10; ++k) {
    JoueurType& j = f.joueurs[size_t(k)];
    j.NOM = Texte(t, ligne, "NOM" + N(k));
    j.PRENOM = Texte(t, ligne, "PRENOM" + N(k));
    j.LICENCE = Texte(t, ligne, "LICENCE" + N(k));
    j.POINTSCLASSEMENTS = Texte(t, ligne, "POINTSCLASSEMENTS" + N(k));
  }
  // A null type becomes -1, which stays distinct from type 0 and is refused on saving until the
  // user chooses one.
  f.TYPERENCONTRE =
      t.IsNull(ligne, t.FieldIndex("TYPERENCONTRE")) ? -1 : talvo::EntierDe(t.Get(ligne, "TYPERENCONTRE"));
  return f;
}

int EnregistrerFicheEquipeType(TDATA& d, FicheEquipeType& f, bool clubsMultiples, int ligne) {
  // Each licence is compared with the later slots only, so the outer loop can stop at slot 8.
  // Blank slots are skipped, otherwise two empty ones would count as the same player.
  for (int i = 0; i < 9; ++i) {
    const std::string a = Rogner(f.joueurs[size_t(i)].LICENCE);
    if (a.empty()) continue;
    for (int j = i + 1; j < 10; ++j)
      if (a == Rogner(f.joueurs[size_t(j)].LICENCE)) {
        Refuser(d, "Joueur en double\rRecommencez\r");
        return -1;
      }
  }
  if (Rogner(f.DESCRIPTION).empty()) {
    Refuser(d, "Champ description vide\rRecommencez\r");
    return -1;
  }
  if (clubsMultiples) {
    // The caller's card is changed too. The blank club number matters later: it makes
    // PanneauxEquipeType search by licence alone.
    f.NUMEROCLUB.clear();
    f.NOMCLUB = "MULTICLUBS";
  } else if (Rogner(f.NUMEROCLUB).empty()) {
    Refuser(d, "Champ n° club vide\rRecommencez\r");
    return -1;
  } else if (Rogner(f.NOMCLUB).empty()) {
    Refuser(d, "Champ nom club vide\rRecommencez\r");
    return -1;
  }
  if (f.TYPERENCONTRE < 0 || f.TYPERENCONTRE > 2) {
    Refuser(d, "Choisissez le type de rencontre\rRecommencez\r");
    return -1;
  }
  // Remembers that an empty slot was passed. Licences A, blank, B are refused at the third slot,
  // while A, B, blank are accepted.
  bool vide = false;
  for (const JoueurType& j : f.joueurs) {
    const bool rempli = !Rogner(j.LICENCE).empty();
    if (rempli && vide) {
      Refuser(d, "Champ vide avant un joueur\rRecommencez\r");
      return -1;
    }
    vide = vide || !rempli;
  }
  talvo::Table& t = d.CDScfgEquipe;
  // A row number out of range, such as -1, means a new card. The table is reached only after all
  // checks have passed, so a refusal adds no row.
  if (ligne < 0 || ligne >= t.RowCount()) {
    ligne = t.AppendRow();
    t.Set(ligne, "SEL", talvo::Value{false});
  }
  using V = talvo::Value;
  t.Set(ligne, "DESCRIPTION", V{f.DESCRIPTION});
  t.Set(ligne, "NUMEROCLUB", V{f.NUMEROCLUB});
  t.Set(ligne, "NOMCLUB", V{f.NOMCLUB});
  t.Set(ligne, "NUMEROENTENTE", V{f.NUMEROENTENTE});
  t.Set(ligne, "NOMENTENTE", V{f.NOMENTENTE});
  for (int k = 0; k < 10; ++k) {
    const JoueurType& j = f.joueurs[size_t(k)];
    t.Set(ligne, "NOM" + N(k), V{j.NOM});
    t.Set(ligne, "PRENOM" + N(k), V{j.PRENOM});
    t.Set(ligne, "LICENCE" + N(k), V{j.LICENCE});
    t.Set(ligne, "POINTSCLASSEMENTS" + N(k), V{j.POINTSCLASSEMENTS});
  }
  t.Set(ligne, "TYPERENCONTRE", V{int32_t{f.TYPERENCONTRE}});
  EnregistrerEquipesTypes(d);
  return ligne;
}

void CliquerEquipeType(TDATA& d, int ligne) {
  talvo::Table& t = d.CDScfgEquipe;
  if (t.RowCount() == 0) {
    d.Messages.Avertir("Il n'existe aucune fiche !");
    return;
  }
  if (ligne < 0 || ligne >= t.RowCount()) return;
  const bool avant = talvo::EntierDe(t.Get(ligne, "SEL")) != 0;
  // With several rows the click acts as a radio button and leaves just this row marked; a single
  // row is toggled instead, so it can be unmarked.
  if (t.RowCount() > 1) DeselectionnerEquipesTypes(d);
  t.Set(ligne, "SEL", talvo::Value{t.RowCount() > 1 ? true : !avant});
}

bool SupprimerEquipeType(TDATA& d, int ligne) {
  talvo::Table& t = d.CDScfgEquipe;
  if (ligne < 0 || ligne >= t.RowCount()) return false;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.text = "Voulez vous vraiment supprimer cet enregistrement ?\r" + Texte(t, ligne, "DESCRIPTION");
  m.buttons = {talvo::MsgButton::Ok, talvo::MsgButton::Cancel};
  if (d.Messages.Show(m) != talvo::MsgButton::Ok) return false;
  t.DeleteRow(ligne);
  EnregistrerEquipesTypes(d);
  return true;
}

bool ClubsRechercheEquipeType(TDATA& d, const FicheEquipeType& f, bool clubsMultiples, std::string& clubs) {
  clubs.clear();
  // An empty club list with a true result means a search not limited to a club. Otherwise the list
  // is the club alone, or both numbers joined as in "111/222" when there is a partner club.
  if (clubsMultiples) return true;
  if (Rogner(f.NUMEROCLUB).empty()) {
    d.Messages.Avertir(cp("Le club n'a pas été choisi\rRecommencez."));
    return false;
  }
  clubs = Rogner(f.NUMEROCLUB);
  if (!Rogner(f.NUMEROENTENTE).empty()) clubs += "/" + Rogner(f.NUMEROENTENTE);
  return true;
}

void LicenceChoisieEquipeType(TDATA& d, FicheEquipeType& f, bool clubsMultiples, int k,
                              const std::string& licence, const ContexteRecherche& c) {
  if (k < 0 || k >= 10) return;
  if (licence.empty()) {
    d.Messages.Avertir(cp("Aucune fiche trouvée"));
    return;
  }
  typeJoueur j;
  if (clubsMultiples) {
    ChercherLicencieParLicence(d, licence, j, c);
  } else {
    ChercherLicencieParLicenceEtClub(d, f.NUMEROCLUB, licence, j, c);
    // The partner club is tried only if the first search left no player id, so the main club has
    // priority.
    if (j.IDLICENCIE == 0 && !Rogner(f.NUMEROENTENTE).empty())
      ChercherLicencieParLicenceEtClub(d, f.NUMEROENTENTE, licence, j, c);
  }
  f.joueurs[size_t(k)] = {j.NOM, j.PRENOM, j.NUMEROLICENCE, j.POINTSCLASSEMENTS};
}

std::string LegendeJoueurType(const typeJoueur& j) {
  // The licence number must stay between the parentheses, as in "NOM  Prenom   (123456) 1250"; it
  // is cut out there when the placement is loaded.
  return j.NOM + "  " + j.PRENOM + "   (" + j.NUMEROLICENCE + ") " + j.POINTSCLASSEMENTS;
}

void PlacementEquipeType::PoserJoueur(int j, int k, const std::string& legende) {
  if (j < 0 || j >= 10 || k < 1 || k > 10) return;
  // TagPanneau holds the panel's place counted from 1, below 1 for none. Moving a panel from place
  // 2 to 5 clears entry 1 and fills entry 4. Clearing comes first, or dropping a panel on its own
  // place would erase its caption.
  const int m = TagPanneau[size_t(j)];
  if (m >= 1) JoueursType[size_t(m - 1)].clear();
  JoueursType[size_t(k - 1)] = legende;
  TagPanneau[size_t(j)] = k;
}

void PlacementEquipeType::RetirerJoueur(int j) {
  if (j < 0 || j >= 10) return;
  const int m = TagPanneau[size_t(j)];
  // A panel without a place has nothing to clear, and its tag would give an index below zero.
  if (m < 1) return;
  JoueursType[size_t(m - 1)].clear();
  TagPanneau[size_t(j)] = -1;
}

std::array<PanneauType, 10> PanneauxEquipeType(TDATA& d, const ContexteRecherche& c) {
  std::array<PanneauType, 10> p{};
  talvo::Table& t = d.CDScfgEquipe;
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r) {
    if (talvo::EntierDe(t.Get(r, "SEL")) == 0) continue;
    const std::string club = Rogner(Texte(t, r, "NUMEROCLUB")),
                      entente = Rogner(Texte(t, r, "NUMEROENTENTE"));
    for (int k = 0; k < 10; ++k) {
      const std::string licence = Rogner(Texte(t, r, "LICENCE" + N(k)));
      // Each marked row resets the ten panels, so if several rows are marked the last one decides
      // what is shown.
      p[size_t(k)] = {};
      if (licence.empty()) continue;
      typeJoueur j;
      if (!club.empty()) {
        ChercherLicencieParLicenceEtClub(d, club, licence, j, c);
        if (j.IDLICENCIE == 0) ChercherLicencieParLicenceEtClub(d, entente, licence, j, c);
      } else {
        ChercherLicencieParLicence(d, licence, j, c);
      }
      // The panel shows even when the licence finds nobody; only the caption depends on a player
      // being found.
      p[size_t(k)].visible = true;
      if (j.IDLICENCIE != 0) p[size_t(k)].legende = LegendeJoueurType(j);
    }
  }
  return p;
}

int EquipeTypeSelectionnee(TDATA& d) {
  talvo::Table& t = d.CDScfgEquipe;
  t.SetFiltered(false);
  int n = 0, ligne = -1;
  for (int r = 0; r < t.RowCount(); ++r)
    if (talvo::EntierDe(t.Get(r, "SEL")) != 0) {
      ++n;
      ligne = r;
    }
  // The caller gets a row only when exactly one is marked; none and several each have their own
  // message and return -1.
  if (n == 0) {
    d.Messages.Avertir(cp("Aucune équipe n'est sélectionnée"));
    return -1;
  }
  if (n > 1) {
    d.Messages.Avertir(cp("Vous ne devez sélectionner qu'une seule équipe"));
    return -1;
  }
  return ligne;
}

void ChargerPlacementDansEquipe(TDATA& d, SaisieEquipe& s, const PlacementEquipeType& p,
                                const ContexteRecherche& c) {
  // The team size of the sheet is capped at 10, the number of places a ready-made team holds.
  const int n = std::min(JoueursParEquipe(d.FeuilleCourante.GENREFEUILLE), 10);
  for (int k = 0; k < n; ++k) {
    const std::string licence = Rogner(TexteEntre("(", ")", p.JoueursType[size_t(k)]));
    // An empty place, or a licence that finds nobody, leaves the matching frame of the team as it
    // was.
    if (licence.empty()) continue;
    const typeJoueur j = ChercherLicencieEquipe(d, s, licence, false, c);
    if (j.IDLICENCIE < 1) continue;
    RemplirCadre(s.Cadres[size_t(k)], j);
    const std::string libelle = NomLicencieAffiche(j.NOM) + "  " + CapitaliserMots(j.PRENOM);
    // These messages only inform: the player is already in the frame and stays there whatever is
    // reported.
    if (j.CERTIFICAT == "N")
      d.Messages.Avertir(libelle + " : Certificat : ni entrainement ni " + cp("compétition"));
    if (j.TYPELICENCE == "P") d.Messages.Avertir(libelle + " : Licence loisir");
    if (j.TYPELICENCE == "E")
      d.Messages.Avertir(cp("Licence Evénementiel, le joueur n'a pas le droit de participer"));
    if (j.TYPELICENCE == "I")
      d.Messages.Avertir(cp("Licence Découverte, le joueur n'a pas le droit de participer"));
    if (Rogner(j.DATEVALIDATIONLICENCE).empty()) d.Messages.Avertir(libelle + cp(" : Licence non validée"));
  }
  const std::string licence = Rogner(TexteEntre("(", ")", p.CapitaineType));
  // Without a captain's caption, or if the search fails, the captain already entered in the team
  // is kept.
  if (licence.empty()) return;
  const typeJoueur j = ChercherLicencieEquipe(d, s, licence, true, c);
  if (j.IDLICENCIE < 1) return;
  s.NumeroLicenceCapitaine = j.NUMEROLICENCE;
  s.NomCapitaine = NomLicencieAffiche(j.NOM);
  s.PrenomCapitaine = CapitaliserMots(j.PRENOM);
  if (Rogner(j.DATEVALIDATIONLICENCE).empty()) d.Messages.Avertir(cp("Capitaine : licence non validée"));
}
