// Layouts of the configuration tables, the small local bases and the work lists; creation and
// emptying of every configuration table.
#include <algorithm>
#include <stdexcept>

#include "core/tables_configuration.h"
#include "core/tdata.h"

namespace talvo {

namespace {

using T = TablesConfiguration;

// Seven fixed columns, four for each of ten player slots, then TYPERENCONTRE: 7 + 40 + 1 = 48
// columns.
std::vector<ColonneSchema> ColonnesEquipeType() {
  std::vector<ColonneSchema> c{AutoInc("IDEQUIPE"),     Booleen("SEL"),       Texte("DESCRIPTION", 50),
                               Texte("NUMEROCLUB", 10), Texte("NOMCLUB", 40), Texte("NUMEROENTENTE", 10),
                               Texte("NOMENTENTE", 40)};
  // Slots count from 1, and a slot's four columns stay together: k = 2 gives NOM2, PRENOM2,
  // LICENCE2, POINTSCLASSEMENTS2. Changing the bound changes the table's layout.
  for (int k = 1; k <= 10; ++k) {
    const std::string n = std::to_string(k);
    c.push_back(Texte("NOM" + n, 32));
    c.push_back(Texte("PRENOM" + n, 20));
    c.push_back(Texte("LICENCE" + n, 10));
    c.push_back(Texte("POINTSCLASSEMENTS" + n, 8));
  }
  // Added after the slots although idxDESCRIPTIONcfg puts it first: that index finds its fields by
  // name, so a rename here must be repeated in SchemasConfiguration.
  c.push_back(Entier("TYPERENCONTRE"));
  return c;
}

std::vector<ColonneSchema> ColonnesPlanArbitrage() {
  std::vector<ColonneSchema> c{AutoInc("IDARBITRAGECFG"), Booleen("SEL"), Texte("DESCRIPTION", 100),
                               Entier("CODEFEUILLE")};
  for (int k = 1; k <= 20; ++k) c.push_back(Texte("P" + std::to_string(k), 5));
  return c;
}

// A table with neither an id column nor an index. The first ten column names are bare digits,
// which are names and not positions: column "3" is at position 2 when counting from 0.
std::vector<ColonneSchema> ColonnesNomsFichiers() {
  std::vector<ColonneSchema> c;
  for (int k = 1; k <= 10; ++k) c.push_back(Entier(std::to_string(k)));
  c.push_back(Entier("NBITEMS"));
  return c;
}

// 3 + 7 + 2 = 12 columns. MANCHE1 to MANCHE7 are text of width 3, not numbers, and the two closing
// columns are integers, not Booleen.
std::vector<ColonneSchema> ColonnesFichesDeParties() {
  std::vector<ColonneSchema> c{AutoInc("IDFICHEDEPARTIE"), Entier("RENCONTRE"), Entier("PARTIE")};
  for (int k = 1; k <= 7; ++k) c.push_back(Texte("MANCHE" + std::to_string(k), 3));
  c.push_back(Entier("PARTIEJOUEE"));
  c.push_back(Entier("PARTIEENREGISTREE"));
  return c;
}

}  // namespace

// Ties 18 table members to their columns and indexes. The order of the entries is free, because
// CreerTablesConfiguration looks a layout up by its member pointer. A new table needs both a
// layout and a place in kOrdreCreation.
std::vector<SchemaTable> SchemasConfiguration() {
  // An index on several fields separates them with semicolons, as in NOM;PRENOM, and the names
  // must match columns of the same entry. idxSERVEURcfg can appear three times because CreerTable
  // adds an index to one table at a time.
  return {
      {&T::CDSproxy,
       {AutoInc("IDPROXY"), Booleen("SEL"), Booleen("DEFAUT"), Texte("SERVEUR", 50), Texte("MDP", 50),
        Texte("LOGIN", 50), Entier("PORT")},
       {{"idxSERVEURcfg", "SERVEUR"}}},
      {&T::CDSsmtp,
       {AutoInc("IDSMTP"), Booleen("SEL"), Booleen("DEFAUT"), Booleen("AUTH"), Booleen("SSL"),
        Texte("SERVEUR", 50), Texte("MDP", 50), Entier("PORT"), Texte("EMAIL", 120)},
       {{"idxSERVEURcfg", "SERVEUR"}}},
      {&T::CDSftp,
       {AutoInc("IDFTP"), Booleen("SEL"), Booleen("DEFAUT"), Booleen("PASSIF"), Texte("SERVEUR", 50),
        Texte("MDP", 50), Texte("LOGIN", 50), Entier("PORT"), Texte("REPERTOIRE", 200)},
       {{"idxSERVEURcfg", "SERVEUR"}}},
      {&T::CDSnumclub,
       {AutoInc("IDNUMCLUB"), Texte("NUMEROCLUB", 10), Texte("NOMCLUB", 50)},
       {{"idxNOMCLUB", "NOMCLUB"}}},
      {&T::CDScfgEquipe, ColonnesEquipeType(), {{"idxDESCRIPTIONcfg", "TYPERENCONTRE;DESCRIPTION"}}},
      {&T::CDScontacts,
       {AutoInc("IDcontact"),
        Booleen("SEL"),
        Texte("NOM", 32),
        Texte("PRENOM", 20),
        Texte("NUMEROLICENCE", 8),
        Texte("NOMCLUB", 32),
        Texte("NUMEROCLUB", 8),
        Texte("VILLE", 100),
        Texte("CODEPOSTAL", 50),
        Entier("ARBITRE"),
        Booleen("JA1"),
        Booleen("JA2"),
        Booleen("JA3"),
        Booleen("JAN"),
        Booleen("JAI"),
        Texte("TELDOM", 20),
        Texte("TELMOB", 20),
        Texte("EMAIL", 120),
        Entier("JADEFAUT"),
        Booleen("FAVORI")},
       {{"idxNomPrenom", "NOM;PRENOM"}}},
      {&T::CDScompo,
       {AutoInc("ID_TMP"), Texte("NOM_CLUB", 32), Texte("NRO_CLUB", 18), Entier("NRO_EQUIPE"),
        Texte("DIVISION", 30), Texte("POULE", 20), Texte("NOM_CLUB_ADV", 32), Texte("NOM_JOUEUR", 50),
        Texte("PRENOM", 15), Texte("NRO_LICENCE", 8)},
       {{"idxCompo", "NRO_CLUB;NRO_EQUIPE;DIVISION;POULE"}}},
      {&T::CDSconfig,
       {AutoInc("IDCONFIG"),
        Texte("NUMEROCLUB", 8),
        Entier("IDDIVISION"),
        Entier("IDPOULE"),
        Entier("CODEFEUILLE"),
        Entier("COULEURFEUILLE"),
        Entier("DECALAGEDATE"),
        Entier("HEURERENCONTRE"),
        Entier("MINUTESRENCONTRE"),
        Entier("COMPTAGE"),
        Entier("MANCHESGAGNANTES"),
        Entier("POINTSRENCONTRE"),
        Texte("DIVISIONZUNO", 50),
        Texte("POULEZUNO", 50),
        Texte("DIVISIONRENCONTRE", 20),
        Entier("SEXE"),
        Texte("TITREGENERAL", 50),
        Entier("SCOREACQUIS"),
        Texte("SEL", 3),
        Texte("LIBEQUIPE", 64),
        Entier("IDEQUIPE"),
        Entier("IDORGA")},
       {{"idxconfig", "NUMEROCLUB"}}},
      {&T::CDSarbitrageCfg, ColonnesPlanArbitrage(), {{"idxArbitrageCfg", "DESCRIPTION"}}},
      {&T::CDSorganismes,
       {Texte("ORGANISME", 20), Texte("LIBELLE", 100), Entier("ID"), Texte("CODE", 5)},
       {{"idxOrganismes", "LIBELLE"}}},
      {&T::CDScfgFrais, {Reel("VACATION"), Reel("KM"), Entier("SEUIL")}, {}},
      {&T::CDScfgFichiers, ColonnesNomsFichiers(), {}},
      {&T::CDSonglets,
       {AutoInc("ID_ONGLET"), Entier("RG_POSITION"), Booleen("CB_ANGLE"), Booleen("CB_LARGEUR_VARIABLE"),
        Booleen("CB_ESPACE"), Booleen("CB_MULTILIGNES"), Booleen("CB_CENTRER"), Entier("ESPACE_ONGLET"),
        Entier("LARGEUR_ONGLET"), Entier("LARGEUR_GAUCHE")},
       {}},
      {&T::CDSrencontrePoule,
       {AutoInc("ID_RENCONTREPOULE"), Texte("TYPE_ORGANISME", 150), Texte("ORGANISME", 150),
        Entier("ID_EPREUVE"), Texte("EPREUVE", 150), Texte("DIVISION", 150), Texte("POULE", 150),
        Entier("ID_DIVISION"), Entier("ID_POULE"), Texte("LIEN", 200)},
       {}},
      {&T::CDSfichesDeParties, ColonnesFichesDeParties(), {{"idxFicheDePArtie", "IDFICHEDEPARTIE"}}},
      {&T::CDSarbitresJA,
       {AutoInc("ID_ARB_JA"), Texte("ORGANISME", 3), Texte("NUMEROLICENCE", 8), Texte("NOM", 64),
        Texte("PRENOM", 15), Texte("ARB", 5), Texte("JA", 5), Texte("CLUBCOURT", 24),
        Texte("NUMEROCLUB", 10)},
       {}},
      {&T::CDSnonLicencies,
       {AutoInc("ID_NON_LICENCIE"), Entier("ID_CLUB_NL"), Texte("NOM_NL", 32), Texte("PRENOM_NL", 15),
        Texte("NRO_LICENCE_NL", 12), Texte("DATE_LICENCE_NL", 10), Texte("DATE_NAISSANCE_NL", 10)},
       {{"idxNL", "ID_CLUB_NL;NOM_NL;PRENOM_NL"}}},
      {&T::CDSclubNL, {AutoInc("ID_CLUB_NL"), Texte("CLUB_NL", 32)}, {{"idxClubNL", "CLUB_NL"}}},
  };
}

// Fields are added before the indexes that name them, the current index is chosen once it exists,
// and CreateDataSet comes last, when the definition is complete.
void CreerTable(Table& t, const SchemaTable& s) {
  for (const auto& c : s.colonnes) t.AddField(c.nom, c.kind, c.largeur);
  for (const auto& i : s.index) t.AddIndex(i.nom, i.champs, i.descendant);
  if (!s.indexCourant.empty()) t.SetIndexName(s.indexCourant);
  t.CreateDataSet();
}

}  // namespace talvo

namespace {

using T = TablesConfiguration;

// Creation order of the 37 tables.
constexpr talvo::Table T::*kOrdreCreation[] = {
    &T::CDSproxy,
    &T::CDSsmtp,
    &T::CDSftp,
    &T::CDSnumclub,
    &T::CDScfgEquipe,
    &T::CDScontacts,
    &T::CDScfgEcranSecondaire,
    &T::CDScadreEcranSecondaire,
    &T::CDSdiapo,
    &T::CDScfgEcranSecondaireBis,
    &T::CDScadreEcranSecondaireBis,
    &T::CDSdiapoBis,
    &T::CDScompo,
    &T::CDSconfig,
    &T::CDSarbitrageCfg,
    &T::CDSorganismes,
    &T::CDScfgFrais,
    &T::CDScfgFichiers,
    &T::CDSpapmr,
    &T::CDSpapmrOrdre,
    &T::CDSparametragePAPMR,
    &T::CDSconstructionPAPMR,
    &T::CDSpapmrElem,
    &T::CDSpapmrEquipes,
    &T::CDSpapmrBis,
    &T::CDSpapmrOrdreBis,
    &T::CDSpapmrElemBis,
    &T::CDStableauParam,
    &T::CDStableauEquipes,
    &T::CDStableauParties,
    &T::CDSonglets,
    &T::CDSrencontrePoule,
    &T::CDSinscriptions,
    &T::CDSfichesDeParties,
    &T::CDSarbitresJA,
    &T::CDSnonLicencies,
    &T::CDSclubNL,
};

// Leaves the table with filtering on and an empty filter, whatever its state before. The old
// filter is switched off and cleared before the rows are removed, so a caller that still needs it
// must set it again.
void Vider(talvo::Table& t) {
  t.SetFiltered(false);
  t.SetFilter({});
  t.SetFiltered(true);
  t.EmptyDataSet();
}

}  // namespace

// Gathers the layouts of three functions, then creates the tables in the order of kOrdreCreation.
// SchemasConfiguration gives 18 and SchemasPlans 13, so the other six have to come from
// SchemasAffichage. A layout whose member is not in kOrdreCreation is ignored without an error.
void CreerTablesConfiguration(TDATA& d) {
  std::vector<talvo::SchemaTable> schemas = talvo::SchemasConfiguration();
  // The returned vector lives until the loop ends, so its elements can be moved out instead of
  // copied.
  for (auto& s : talvo::SchemasAffichage()) schemas.push_back(std::move(s));
  for (auto& s : talvo::SchemasPlans()) schemas.push_back(std::move(s));
  for (auto membre : kOrdreCreation) {
    auto it = std::find_if(schemas.begin(), schemas.end(), [&](const auto& s) { return s.table == membre; });
    // Reached when a listed member has no layout. Tables earlier in the order have already been
    // created by then.
    if (it == schemas.end()) throw std::logic_error("configuration table without a layout");
    talvo::CreerTable(d.*membre, *it);
  }
  d.FichesDePartiesChargees = false;  // a new, empty table: its file is read again before use
}

void ViderTablesConfiguration(TDATA& d) {
  for (auto membre : kOrdreCreation) {
    // These two tables keep their rows and their filters, so 35 of the 37 are emptied.
    // CDSnonLicencies is emptied although CDSclubNL, which has an ID_CLUB_NL column too, stays
    // filled.
    if (membre == &T::CDSarbitresJA || membre == &T::CDSclubNL) continue;
    Vider(d.*membre);
  }
}
