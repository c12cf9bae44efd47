#pragma once
// Configuration, base, display, plan and tournament tables, their layouts, and the state of the
// side files (display settings path, current plan file).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/table.h"

class TDATA;

struct TablesConfiguration {
  talvo::Table CDSproxy{"CDSproxy"};
  talvo::Table CDSsmtp{"CDSsmtp"};
  talvo::Table CDSftp{"CDSftp"};
  talvo::Table CDSnumclub{"CDSnumclub"};
  talvo::Table CDScfgEquipe{"CDScfgEquipe"};
  talvo::Table CDScontacts{"CDScontacts"};
  talvo::Table CDSconfig{"CDSconfig"};
  talvo::Table CDSarbitrageCfg{"CDSarbitrageCfg"};
  talvo::Table CDScfgFrais{"CDScfgFrais"};
  talvo::Table CDScfgFichiers{"CDScfgFichiers"};
  talvo::Table CDSonglets{"CDSonglets"};
  talvo::Table CDSorganismes{"CDSorganismes"};
  talvo::Table CDSclubNL{"CDSclubNL"};
  talvo::Table CDSnonLicencies{"CDSnonLicencies"};
  talvo::Table CDScompo{"CDScompo"};
  talvo::Table CDSarbitresJA{"CDSarbitresJA"};
  talvo::Table CDSfichesDeParties{"CDSfichesDeParties"};
  bool FichesDePartiesChargees = false;  // read from its file in this run
  talvo::Table CDSrencontrePoule{"CDSrencontrePoule"};
  talvo::Table CDScfgEcranSecondaire{"CDScfgEcranSecondaire"};
  talvo::Table CDScfgEcranSecondaireBis{"CDScfgEcranSecondaireBis"};
  talvo::Table CDScadreEcranSecondaire{"CDScadreEcranSecondaire"};
  talvo::Table CDScadreEcranSecondaireBis{"CDScadreEcranSecondaireBis"};
  talvo::Table CDSdiapo{"CDSdiapo"};
  talvo::Table CDSdiapoBis{"CDSdiapoBis"};
  talvo::Table CDSpapmr{"CDSpapmr"};
  talvo::Table CDSpapmrBis{"CDSpapmrBis"};
  talvo::Table CDSpapmrElem{"CDSpapmrElem"};
  talvo::Table CDSpapmrElemBis{"CDSpapmrElemBis"};
  talvo::Table CDSpapmrOrdre{"CDSpapmrOrdre"};
  talvo::Table CDSpapmrOrdreBis{"CDSpapmrOrdreBis"};
  talvo::Table CDSpapmrEquipes{"CDSpapmrEquipes"};
  talvo::Table CDSparametragePAPMR{"CDSparametragePAPMR"};
  talvo::Table CDSconstructionPAPMR{"CDSconstructionPAPMR"};
  talvo::Table CDSinscriptions{"CDSinscriptions"};
  talvo::Table CDStableauEquipes{"CDStableauEquipes"};
  talvo::Table CDStableauParam{"CDStableauParam"};
  talvo::Table CDStableauParties{"CDStableauParties"};

  // side files
  std::filesystem::path CheminMultiEcrans;    // display settings file (set by the main window)
  int32_t IdPAPMRCourant = 0;                 // plan id at the head of the plan file last read
  int32_t CodeFeuillePAPMR = 0;               // sheet code of that plan
  std::filesystem::path FichierPAPMRCourant;  // plan file last opened, empty when none
};

namespace talvo {

// Layout of one table, as data.
struct ColonneSchema {
  std::string nom;
  FieldKind kind = FieldKind::Integer;
  int largeur = 0;  // text only
};
struct IndexSchema {
  std::string nom;
  std::string champs;  // "NOM;PRENOM"
  bool descendant = false;
};
struct SchemaTable {
  Table TablesConfiguration::*table = nullptr;
  std::vector<ColonneSchema> colonnes;
  std::vector<IndexSchema> index;
  std::string indexCourant;  // made current on creation, empty: none
};

// By family: configuration and bases, displays and slides, plans and tournament tables.
std::vector<SchemaTable> SchemasConfiguration();
std::vector<SchemaTable> SchemasAffichage();
std::vector<SchemaTable> SchemasPlans();

// Column shorthands for the layout files.
inline ColonneSchema Texte(std::string nom, int largeur) {
  return {std::move(nom), FieldKind::Text, largeur};
}
inline ColonneSchema Entier(std::string nom) { return {std::move(nom), FieldKind::Integer, 0}; }
inline ColonneSchema AutoInc(std::string nom) { return {std::move(nom), FieldKind::AutoInc, 0}; }
inline ColonneSchema Booleen(std::string nom) { return {std::move(nom), FieldKind::Boolean, 0}; }
inline ColonneSchema Reel(std::string nom) { return {std::move(nom), FieldKind::Float, 0}; }
inline ColonneSchema DateHeure(std::string nom) { return {std::move(nom), FieldKind::DateTime, 0}; }

// Gives a table its layout and creates it empty and open.
void CreerTable(Table& t, const SchemaTable& s);

}  // namespace talvo

// The 37 tables above, in their creation order, each empty and open.
void CreerTablesConfiguration(TDATA& d);
// Empties every table above except the referee base and the clubs of the unlicensed base.
void ViderTablesConfiguration(TDATA& d);
