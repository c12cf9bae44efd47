/*
 * Keeps the display configurations in three tables of TDATA: the configurations, their frames and
 * their slides, tied together by idFicheEcranSecondaire. Rows are read into structs and written
 * back from them, so a change to a struct reaches the table only through the matching write
 * function. EcrireConfiguration saves a display's setup, PermuterConfigurations exchanges two
 * displays, and RenumeroterClasseurs follows binders that moved or went away. Saving and
 * renumbering both take their match ranks from CalculerRangs. Deleting rows shifts row numbers, so
 * the code holds on to ids and looks the row up again.
 */
#include "displays/configuration_ecrans.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// Ties a column name to the member holding it. LireConfig and EcrireConfig both walk the list
// below, so one new entry is read and written alike; the name must match the column.
struct ChampEntier {
  const char* nom;
  int ConfigEcran::*membre;
};
const ChampEntier kEntiersConfig[] = {
    {"nroEcran", &ConfigEcran::nroEcran},
    {"tabHyper", &ConfigEcran::tabHyper},
    {"nbColonnes", &ConfigEcran::nbColonnes},
    {"nbRencontresG", &ConfigEcran::nbRencontresG},
    {"nbRencontresD", &ConfigEcran::nbRencontresD},
    {"NBrencontres", &ConfigEcran::NBrencontres},
    {"NBcadresES", &ConfigEcran::NBcadresES},
    {"hauteurLigneEquipe", &ConfigEcran::hauteurLigneEquipe},
    {"hauteurLigneScore", &ConfigEcran::hauteurLigneScore},
    {"taillePoliceEquipe", &ConfigEcran::taillePoliceEquipe},
    {"taillePoliceScore", &ConfigEcran::taillePoliceScore},
    {"vainqueurEnGras", &ConfigEcran::vainqueurEnGras},
    {"entete", &ConfigEcran::entete},
    {"victoire", &ConfigEcran::victoire},
    {"typeAffichage", &ConfigEcran::typeAffichage},
    {"ASnbRencontresLargeur", &ConfigEcran::ASnbRencontresLargeur},
    {"ASnbRencontresHauteur", &ConfigEcran::ASnbRencontresHauteur},
    {"AScouleur", &ConfigEcran::AScouleur},
    {"AStailleTexte", &ConfigEcran::AStailleTexte},
    {"AStailleScore", &ConfigEcran::AStailleScore},
    {"RGimg", &ConfigEcran::RGimg},
    {"hauteurIMG", &ConfigEcran::hauteurIMG},
    {"largeurIMG", &ConfigEcran::largeurIMG},
    {"couleurFondIMG", &ConfigEcran::couleurFondIMG},
    {"tempsDiapo", &ConfigEcran::tempsDiapo},
    {"nbDiapo", &ConfigEcran::nbDiapo},
    {"RGmode", &ConfigEcran::RGmode},
};

struct ChampCadre {
  const char* nom;
  int CadreEcran::*membre;
};
// The link to the configuration is in this list, but the frame's own key is not: LireCadre reads
// that apart and EcrireCadre leaves it as the row has it.
const ChampCadre kChampsCadre[] = {
    {"idFicheEcranSecondaire", &CadreEcran::idFicheEcranSecondaire},
    {"NroCadreES", &CadreEcran::NroCadreES},
    {"IDclasseur", &CadreEcran::IDclasseur},
    {"IDfeuille", &CadreEcran::IDfeuille},
    {"RGes", &CadreEcran::RGes},
    {"NroRencontreG", &CadreEcran::NroRencontreG},
    {"NroRencontreD", &CadreEcran::NroRencontreD},
    {"NroRencontre", &CadreEcran::NroRencontre},
    {"NBparties", &CadreEcran::NBparties},
    {"NBsets", &CadreEcran::NBsets},
    {"CouleurCadre", &CadreEcran::CouleurCadre},
};

int Entier(const Table& t, int r, const char* champ) { return EntierDe(t.Get(r, champ)); }
std::string Texte(const Table& t, int r, const char* champ) { return TexteDe(t.Get(r, champ)); }

ConfigEcran LireConfig(const Table& t, int r) {
  ConfigEcran c;
  c.idFicheEcranSecondaire = Entier(t, r, "idFicheEcranSecondaire");
  for (const ChampEntier& f : kEntiersConfig) c.*f.membre = Entier(t, r, f.nom);
  c.nomCourtClasseur = Texte(t, r, "nomCourtClasseur");
  c.nomCourtIMG = Texte(t, r, "nomCourtIMG");
  c.description = Texte(t, r, "description");
  // Content other than a double counts as date 0.0, which PurgerConfigurations takes as very old.
  const Value v = t.Get(r, "DATE_CREATION");
  c.DATE_CREATION = std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0;
  return c;
}

// The key idFicheEcranSecondaire is not written; callers that append a row read it back from the
// row afterwards.
void EcrireConfig(Table& t, int r, const ConfigEcran& c) {
  for (const ChampEntier& f : kEntiersConfig) t.Set(r, f.nom, Value(int32_t{c.*f.membre}));
  t.Set(r, "nomCourtClasseur", Value(c.nomCourtClasseur));
  t.Set(r, "nomCourtIMG", Value(c.nomCourtIMG));
  t.Set(r, "description", Value(c.description));
  t.Set(r, "DATE_CREATION", Value(c.DATE_CREATION));
}

CadreEcran LireCadre(const Table& t, int r) {
  CadreEcran c;
  c.idCadreEcranSecondaire = Entier(t, r, "idCadreEcranSecondaire");
  for (const ChampCadre& f : kChampsCadre) c.*f.membre = Entier(t, r, f.nom);
  return c;
}

void EcrireCadre(Table& t, int r, const CadreEcran& c) {
  for (const ChampCadre& f : kChampsCadre) t.Set(r, f.nom, Value(int32_t{c.*f.membre}));
}

Diapo LireDiapo(const Table& t, int r) {
  Diapo s;
  s.idDiapo = Entier(t, r, "idDiapo");
  s.idFicheEcranSecondaire = Entier(t, r, "idFicheEcranSecondaire");
  s.ordreDiapo = Entier(t, r, "ordreDiapo");
  s.couleurDiapo = Entier(t, r, "couleurDiapo");
  s.nomDiapo = Texte(t, r, "nomDiapo");
  // This column is text in the slide table; -1 stands for a text without an integer, so such a
  // slide matches no real display.
  s.nroEcran = ExtraireEntierSur(Texte(t, r, "nroEcran"), 1, -1);
  s.descriptionDiapo = Texte(t, r, "descriptionDiapo");
  return s;
}

void EcrireDiapo(Table& t, int r, const Diapo& s) {
  t.Set(r, "idFicheEcranSecondaire", Value(int32_t{s.idFicheEcranSecondaire}));
  t.Set(r, "ordreDiapo", Value(int32_t{s.ordreDiapo}));
  t.Set(r, "couleurDiapo", Value(int32_t{s.couleurDiapo}));
  t.Set(r, "nomDiapo", Value(s.nomDiapo));
  t.Set(r, "nroEcran", Value(std::to_string(s.nroEcran)));
  t.Set(r, "descriptionDiapo", Value(s.descriptionDiapo));
}

// Rows of a table whose integer column holds v, last first so deleting keeps the others' numbers.
std::vector<int> RangeesOu(const Table& t, const char* champ, int v) {
  std::vector<int> r;
  for (int i = t.RowCount() - 1; i >= 0; --i)
    if (Entier(t, i, champ) == v) r.push_back(i);
  return r;
}

// Gives -1 when no row has the id. The number holds only until rows are deleted.
int RangeeConfig(const Table& t, int id) {
  for (int i = 0; i < t.RowCount(); ++i)
    if (Entier(t, i, "idFicheEcranSecondaire") == id) return i;
  return -1;
}

// Finds the accepted row with the highest id, whatever the row order: accepted ids 4, 9, 7 give 9.
// The meilleure < 0 test lets the first accepted row in even if its id is 0 or less.
template <class Garder>
std::optional<ConfigEcran> Plus(TDATA& d, Garder garder) {
  const Table& t = d.CDScfgEcranSecondaire;
  int meilleure = -1, id = 0;
  for (int i = 0; i < t.RowCount(); ++i) {
    const int v = Entier(t, i, "idFicheEcranSecondaire");
    if ((meilleure < 0 || v > id) && garder(i)) {
      meilleure = i;
      id = v;
    }
  }
  if (meilleure < 0) return std::nullopt;
  return LireConfig(t, meilleure);
}

}  // namespace

// The hyper-binder's path wins over the binder's when both are set. The result is compared for
// equality with the nomCourtClasseur column, so changing how it is built would cut existing
// configurations off from their binder.
std::string NomCourtClasseur(const TDATA& d) {
  if (!d.CheminHyperClasseur.empty()) return NomFichierValide(TexteChemin(d.CheminHyperClasseur.stem()));
  if (d.CheminClasseur.empty()) return {};
  return NomFichierValide(TexteChemin(d.CheminClasseur.stem()));
}

std::optional<ConfigEcran> ConfigurationEcran(TDATA& d, const std::string& nom, int n, bool autoSeule) {
  const Table& t = d.CDScfgEcranSecondaire;
  return Plus(d, [&](int i) {
    return Entier(t, i, "nroEcran") == n && Texte(t, i, "nomCourtClasseur") == nom &&
           (!autoSeule || Texte(t, i, "description") == kDescriptionAuto);
  });
}

std::optional<ConfigEcran> ConfigurationParId(TDATA& d, int id) {
  const int r = RangeeConfig(d.CDScfgEcranSecondaire, id);
  if (r < 0) return std::nullopt;
  return LireConfig(d.CDScfgEcranSecondaire, r);
}

// Looks at the display number alone, so the result may belong to another binder than the current
// one.
std::optional<ConfigEcran> ConfigurationDuMoniteur(TDATA& d, int n) {
  const Table& t = d.CDScfgEcranSecondaire;
  return Plus(d, [&](int i) { return Entier(t, i, "nroEcran") == n; });
}

std::vector<CadreEcran> CadresConfiguration(TDATA& d, int idConfig) {
  const Table& t = d.CDScadreEcranSecondaire;
  std::vector<CadreEcran> v;
  for (int i = 0; i < t.RowCount(); ++i)
    if (Entier(t, i, "idFicheEcranSecondaire") == idConfig) v.push_back(LireCadre(t, i));
  std::sort(v.begin(), v.end(), [](const CadreEcran& a, const CadreEcran& b) {
    return std::tie(a.idCadreEcranSecondaire, a.NroRencontre) <
           std::tie(b.idCadreEcranSecondaire, b.NroRencontre);
  });
  return v;
}

std::optional<CadreEcran> CadreParId(TDATA& d, int idCadre) {
  const Table& t = d.CDScadreEcranSecondaire;
  for (int i = 0; i < t.RowCount(); ++i)
    if (Entier(t, i, "idCadreEcranSecondaire") == idCadre) return LireCadre(t, i);
  return std::nullopt;
}

// A frame with RGes 2 is passed over since it is not shown; if several others fit, the one with
// the lowest key is returned.
std::optional<CadreEcran> CadreDeLaFeuille(TDATA& d, int idConfig, int idClasseur, int place) {
  for (const CadreEcran& c : CadresConfiguration(d, idConfig))
    if (c.IDclasseur == idClasseur && c.IDfeuille == place && c.RGes != 2) return c;
  return std::nullopt;
}

std::vector<Diapo> DiaposEcran(TDATA& d, int n) {
  const Table& t = d.CDSdiapo;
  std::vector<Diapo> v;
  for (int i = 0; i < t.RowCount(); ++i) {
    Diapo s = LireDiapo(t, i);
    if (s.nroEcran == n) v.push_back(std::move(s));
  }
  std::stable_sort(v.begin(), v.end(), [](const Diapo& a, const Diapo& b) {
    return std::tie(a.ordreDiapo, a.idDiapo) < std::tie(b.ordreDiapo, b.idDiapo);
  });
  return v;
}

// Filtering keeps the slide order set by DiaposEcran.
std::vector<Diapo> DiaposConfiguration(TDATA& d, int idConfig, int n) {
  std::vector<Diapo> v = DiaposEcran(d, n);
  std::erase_if(v, [&](const Diapo& s) { return s.idFicheEcranSecondaire != idConfig; });
  return v;
}

// Filters are lifted first so that hidden rows go too, and they are not put back. Slides and
// frames are deleted before the configuration they depend on. Row numbers held by a caller are no
// longer valid afterwards.
void SupprimerConfiguration(TDATA& d, int idConfig) {
  for (Table* t : {&d.CDSdiapo, &d.CDScadreEcranSecondaire, &d.CDScfgEcranSecondaire}) {
    t->SetFiltered(false);
    for (int r : RangeesOu(*t, "idFicheEcranSecondaire", idConfig)) t->DeleteRow(r);
  }
}

// Leaves the configuration alone unless it has at least one slide on display n.
void SupprimerConfigurationDiaporama(TDATA& d, int n, int idConfig) {
  if (DiaposConfiguration(d, idConfig, n).empty()) return;
  SupprimerConfiguration(d, idConfig);
}

// Ids are gathered before deleting because deletions would shift the rows under the loop. With
// maintenant at 100.0, a date of 85.0 goes and 86.0 stays. Configurations whose description is not
// kDescriptionAuto are kept whatever their age.
int PurgerConfigurations(TDATA& d, double maintenant) {
  const Table& t = d.CDScfgEcranSecondaire;
  std::vector<int> ids;
  for (int i = 0; i < t.RowCount(); ++i) {
    const ConfigEcran c = LireConfig(t, i);
    if (c.description == kDescriptionAuto && c.DATE_CREATION <= maintenant - 15.0)
      ids.push_back(c.idFicheEcranSecondaire);
  }
  for (int id : ids) SupprimerConfiguration(d, id);
  return static_cast<int>(ids.size());
}

// Numbers the left, right and shown frames separately from 1, with 0 for a frame outside the
// series. Choices {0, 1, 2, 0} give left {1, 0, 0, 2}, right {0, 1, 0, 0} and shown {1, 2, 0, 3},
// with two columns because both sides are used. The three lists are as long as the input, and
// callers index them in parallel with it.
RangsCadres CalculerRangs(const std::vector<int>& choix) {
  RangsCadres r;
  for (int c : choix) {
    r.gauche.push_back(c == 0 ? ++r.nbRencontresG : 0);
    r.droite.push_back(c == 1 ? ++r.nbRencontresD : 0);
    r.affiche.push_back(c == 0 || c == 1 ? ++r.NBrencontres : 0);
  }
  r.nbColonnes = r.nbRencontresG > 0 && r.nbRencontresD > 0 ? 2 : 1;
  return r;
}

int EcrireConfiguration(TDATA& d, const std::string& nom, int n, ConfigEcran cfg,
                        const std::vector<FeuilleListee>& feuilles, const std::vector<Diapo>& diapos) {
  Table& t = d.CDScfgEcranSecondaire;
  // A filtered table could hide the row to be rewritten, and a duplicate would be appended
  // instead.
  for (Table* x : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo}) x->SetFiltered(false);
  cfg.nroEcran = n;
  cfg.nomCourtClasseur = nom;
  cfg.description = kDescriptionAuto;
  // The fraction is dropped, so the purge limit counts from the start of the day of saving.
  cfg.DATE_CREATION = std::floor(d.Horloge.Maintenant());
  cfg.NBcadresES = static_cast<int>(feuilles.size());
  // Saving again reuses the latest automatic configuration of this binder and display; one with
  // another description is not overwritten.
  const std::optional<ConfigEcran> avant = ConfigurationEcran(d, nom, n, true);
  const int r = avant ? RangeeConfig(t, avant->idFicheEcranSecondaire) : t.AppendRow();
  EcrireConfig(t, r, cfg);
  // Read from the row because cfg does not carry the id of an appended one; the frames and slides
  // below need it as their link.
  const int id = Entier(t, r, "idFicheEcranSecondaire");

  Table& cadres = d.CDScadreEcranSecondaire;
  std::vector<int> choix;
  for (const FeuilleListee& f : feuilles) choix.push_back(f.choix);
  const RangsCadres rangs = CalculerRangs(choix);
  for (size_t k = 0; k < feuilles.size(); ++k) {
    const FeuilleListee& f = feuilles[k];
    // A frame is recognised by its configuration and its place in the list, counted from 1. If
    // found, it is rewritten in place and keeps its key.
    int rc = -1;
    for (int i = 0; i < cadres.RowCount() && rc < 0; ++i)
      if (Entier(cadres, i, "idFicheEcranSecondaire") == id && Entier(cadres, i, "NroCadreES") == int(k) + 1)
        rc = i;
    if (rc < 0) rc = cadres.AppendRow();
    CadreEcran c;
    c.idFicheEcranSecondaire = id;
    c.NroCadreES = static_cast<int>(k) + 1;
    // Binder numbers start at 1 in the list but at 0 in the table, where RenumeroterClasseurs uses
    // them as an index.
    c.IDclasseur = f.numeroClasseur - 1;
    c.IDfeuille = f.place;
    c.RGes = f.choix;
    c.CouleurCadre = f.couleur;
    c.NBparties = f.nbParties;
    c.NBsets = f.nbSets;
    c.NroRencontreG = rangs.gauche[k];
    c.NroRencontreD = rangs.droite[k];
    c.NroRencontre = rangs.affiche[k];
    EcrireCadre(cadres, rc, c);
  }
  Table& slides = d.CDSdiapo;
  for (Diapo s : diapos) {
    s.idFicheEcranSecondaire = id;
    s.nroEcran = n;
    // Trimmed before the search, since the stored names it is compared with were trimmed when
    // saved here.
    s.nomDiapo = Rogner(s.nomDiapo);
    int rs = -1;
    for (int i = 0; i < slides.RowCount() && rs < 0; ++i) {
      const Diapo x = LireDiapo(slides, i);
      // A slide is recognised by configuration, name and display, so two entries with the same
      // name share one row and the later one wins.
      if (x.idFicheEcranSecondaire == id && x.nomDiapo == s.nomDiapo && x.nroEcran == n) rs = i;
    }
    if (rs < 0) rs = slides.AppendRow();
    EcrireDiapo(slides, rs, s);
  }
  return id;
}

// Takes the first two integers of the answer as display numbers counted from 0. With two displays,
// "0 1" is accepted, "0 5" is refused for the second number, and "3 3" fails the range checks but
// ends with the message about equal numbers.
ReponsePermutation LirePermutation(const std::string& reponse, int nombreEcrans) {
  ReponsePermutation p;
  p.a = ExtraireEntierSur(reponse, 1, -1);
  p.b = ExtraireEntierSur(reponse, 2, -1);
  // a later check that applies replaces the message of an earlier one
  if (p.a < 0 || p.a > nombreEcrans - 1) p.refus = cp("erreur n° écran 1");
  if (p.b < 0 || p.b > nombreEcrans - 1) p.refus = cp("erreur n° écran 2");
  if (p.a == p.b) p.refus = cp("n° écran 1 = n° écran 2");
  // The other default tells a missing integer from a number that is out of range. This test stays
  // last so that an empty answer, which also fails the three checks above, ends as "saisie
  // incorrecte".
  if (ExtraireEntierSur(reponse, 1, -9999) == -9999 || ExtraireEntierSur(reponse, 2, -9999) == -9999)
    p.refus = "saisie incorrecte";
  return p;
}

void PermuterConfigurations(TDATA& d, const std::string& nom, int a, int b) {
  struct Copie {
    std::optional<ConfigEcran> cfg;
    std::vector<CadreEcran> cadres;
    std::vector<Diapo> diapos;
  };
  // Copies a display's configuration into memory with its frames, and its slides for type 2, then
  // deletes it from the tables. The copying has to come first, as the deletion takes the frames
  // and slides along.
  auto prendre = [&](int n) {
    Copie c;
    c.cfg = ConfigurationEcran(d, nom, n);
    if (!c.cfg) return c;
    c.cadres = CadresConfiguration(d, c.cfg->idFicheEcranSecondaire);
    if (c.cfg->typeAffichage == 2) c.diapos = DiaposConfiguration(d, c.cfg->idFicheEcranSecondaire, n);
    SupprimerConfiguration(d, c.cfg->idFicheEcranSecondaire);
    return c;
  };
  // Both are taken out before either is put back. Otherwise the search for display b could find
  // the configuration of a that had just been written there.
  const Copie ca = prendre(a);
  const Copie cb = prendre(b);
  // Appends the copy under a new id and relinks its frames and slides to it. Without a
  // configuration it does nothing, so exchanging with an empty display simply moves the other one.
  // Description and creation date are carried over unchanged.
  auto remettre = [&](const Copie& c, int vers) {
    if (!c.cfg) return;
    Table& t = d.CDScfgEcranSecondaire;
    const int r = t.AppendRow();
    ConfigEcran cfg = *c.cfg;
    cfg.nroEcran = vers;
    EcrireConfig(t, r, cfg);
    const int id = Entier(t, r, "idFicheEcranSecondaire");
    for (CadreEcran x : c.cadres) {
      x.idFicheEcranSecondaire = id;
      EcrireCadre(d.CDScadreEcranSecondaire, d.CDScadreEcranSecondaire.AppendRow(), x);
    }
    for (Diapo s : c.diapos) {
      s.idFicheEcranSecondaire = id;
      s.nroEcran = vers;
      EcrireDiapo(d.CDSdiapo, d.CDSdiapo.AppendRow(), s);
    }
  };
  remettre(ca, b);
  remettre(cb, a);
}

// nouveaux gives the new index of each old binder index, both from 0, and a negative value for a
// binder that is gone. With {1, -1, 0}, frames of binder 0 move to 1, those of binder 1 are hidden
// and those of binder 2 move to 0. Returns true if at least one configuration was affected.
bool RenumeroterClasseurs(TDATA& d, const std::string& nom, const std::vector<int>& nouveaux) {
  Table& configs = d.CDScfgEcranSecondaire;
  Table& cadres = d.CDScadreEcranSecondaire;
  configs.SetFiltered(false);
  cadres.SetFiltered(false);
  // Ids rather than rows, because the loop below may delete configurations.
  std::vector<int> ids;
  for (int i = 0; i < configs.RowCount(); ++i)
    if (Texte(configs, i, "nomCourtClasseur") == nom)
      ids.push_back(Entier(configs, i, "idFicheEcranSecondaire"));
  bool change = false;
  for (int id : ids) {
    std::vector<int> rangees;
    for (int i = 0; i < cadres.RowCount(); ++i)
      if (Entier(cadres, i, "idFicheEcranSecondaire") == id) rangees.push_back(i);
    // Ranks depend on the order of the frames, so they are put back in the NroCadreES order used
    // when saving.
    std::stable_sort(rangees.begin(), rangees.end(), [&](int a, int b) {
      return Entier(cadres, a, "NroCadreES") < Entier(cadres, b, "NroCadreES");
    });
    std::vector<CadreEcran> v;
    bool ici = false;
    for (int r : rangees) {
      CadreEcran c = LireCadre(cadres, r);
      // An index outside nouveaux is left as it is.
      const int apres = c.IDclasseur >= 0 && c.IDclasseur < static_cast<int>(nouveaux.size())
                            ? nouveaux[c.IDclasseur]
                            : c.IDclasseur;
      if (apres != c.IDclasseur) {
        ici = true;
        // The frame of a binder that is gone stays in the table as not shown and keeps its old
        // index.
        if (apres < 0)
          c.RGes = 2;
        else
          c.IDclasseur = apres;
      }
      v.push_back(c);
    }
    // Untouched configurations are not rewritten.
    if (!ici) continue;
    change = true;
    std::vector<int> choix;
    for (const CadreEcran& c : v) choix.push_back(c.RGes);
    const RangsCadres k = CalculerRangs(choix);
    // Hiding one frame moves the ranks of those after it, so the whole list is rewritten. No row
    // has been deleted since rangees was filled, so its numbers still hold.
    for (size_t j = 0; j < v.size(); ++j) {
      v[j].NroRencontreG = k.gauche[j];
      v[j].NroRencontreD = k.droite[j];
      v[j].NroRencontre = k.affiche[j];
      EcrireCadre(cadres, rangees[j], v[j]);
    }
    // Looked up again, since deleting an earlier configuration may have shifted the rows.
    const int rc = RangeeConfig(configs, id);
    ConfigEcran cfg = LireConfig(configs, rc);
    // With no match left to show, the configuration is deleted, except for type 2, which can have
    // slides to show without matches.
    if (cfg.typeAffichage != 2 && k.NBrencontres == 0) {
      SupprimerConfiguration(d, id);
      continue;
    }
    cfg.nbRencontresG = k.nbRencontresG;
    cfg.nbRencontresD = k.nbRencontresD;
    cfg.NBrencontres = k.NBrencontres;
    cfg.nbColonnes = k.nbColonnes;
    EcrireConfig(configs, rc, cfg);
  }
  return change;
}

// Turns a list position into a point size: 0 gives 8 and 8 gives 36. A position outside the list,
// such as -1, keeps the previous size.
int TaillePoliceIndex(int index, int precedente) {
  static const int kTailles[] = {8, 10, 12, 14, 16, 18, 20, 24, 36};
  if (index < 0 || index > 8) return precedente;
  return kTailles[index];
}

}  // namespace talvo
