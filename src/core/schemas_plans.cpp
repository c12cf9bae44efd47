// Layouts of the multi-match plan tables, the registrations and the tournament tables.
#include "core/tables_configuration.h"

namespace talvo {

namespace {

using T = TablesConfiguration;

// 4 + 10 + 6 = 20 columns. ID_EQUIPE is a plain integer, not an AutoInc, so the code that adds a
// team has to supply its number.
std::vector<ColonneSchema> ColonnesEquipesTableau() {
  std::vector<ColonneSchema> c{Entier("ID_EQUIPE"), Texte("NUMERO_CLUB", 8), Entier("NUMERO_EQUIPE"),
                               Texte("CAPITAINE", 8)};
  for (int k = 1; k <= 10; ++k) c.push_back(Texte("JOUEUR" + std::to_string(k), 8));
  // These six are added in a second step so that they follow JOUEUR1 to JOUEUR10. The elements of
  // a braced list are const, so the loop takes a copy of each column and moves that copy into the
  // vector.
  for (auto col : {Entier("POINTS"), Entier("PLACE"), Texte("NOM_CLUB", 32), Texte("NUMERO_ENTENTE", 8),
                   Texte("NOM_ENTENTE", 32), Entier("ABSENT")})
    c.push_back(std::move(col));
  return c;
}

// 36 fixed columns, five colours and RG_PTS make 42. DATE_CREATION is a real date and time, while
// DATERENCONTRE and HEURERENCONTRE are text and so compare as text. The four columns ending in _OK
// are integers, not Booleen.
std::vector<ColonneSchema> ColonnesParamTableau() {
  std::vector<ColonneSchema> c{AutoInc("ID_TABLEAU"),
                               Texte("NOM_FICHIER_COURT", 50),
                               Entier("RG_TYPE_TABLEAU"),
                               Entier("RG_CLASSEMENT_INTEGRAL"),
                               Entier("NRO_TABLEAU"),
                               DateHeure("DATE_CREATION"),
                               Entier("CODE_FEUILLE"),
                               Entier("NB_JOUEURS_EQUIPE"),
                               Entier("PARAMETRAGE_OK"),
                               Entier("SAISIE_EQUIPES_OK"),
                               Entier("PLACEMENT_EQUIPES_OK"),
                               Entier("PARTIES_INITIALISEES_OK"),
                               Entier("NB_EQUIPES"),
                               Texte("TITRE", 200),
                               Texte("NOMCLUBJA", 32),
                               Texte("NUMEROCLUBJA", 8),
                               Texte("NOMJA", 64),
                               Texte("PRENOMJA", 15),
                               Texte("NUMEROLICENCEJA", 8),
                               Texte("EMAILJA", 100),
                               Texte("LIEURENCONTRE", 64),
                               Texte("LIGUERENCONTRE", 40),
                               Texte("DATERENCONTRE", 25),
                               Texte("HEURERENCONTRE", 10),
                               Texte("DIVISIONRENCONTRE", 30),
                               Texte("POULERENCONTRE", 20),
                               Texte("NIVEAURENCONTRE", 15),
                               Texte("GENRERENCONTRE", 15),
                               Texte("NUMEROJOURNEE", 20),
                               Texte("PHASE", 20),
                               Entier("COMPTAGE"),
                               Entier("MANCHESGAGNANTES"),
                               Entier("POINTSRENCONTRE"),
                               Texte("ORGANISME", 10),
                               Entier("IDorganisme"),
                               Entier("SCOREACQUIS")};
  // Gives COULEURT1 to COULEURT5, placed between SCOREACQUIS and RG_PTS.
  for (int k = 1; k <= 5; ++k) c.push_back(Entier("COULEURT" + std::to_string(k)));
  c.push_back(Entier("RG_PTS"));
  return c;
}

}  // namespace

// Gives 13 layouts. The three plan tables are built as named variables because each also serves as
// the model for its Bis twin, which takes over the same columns, widths and index names. A column
// added to a plan table therefore reaches its twin without further work.
std::vector<SchemaTable> SchemasPlans() {
  SchemaTable papmr{&T::CDSpapmr,
                    {AutoInc("ID_PAPMR"), Entier("ID_REF"), Texte("DESCRIPTION", 200), Entier("CODE_FEUILLE"),
                     Entier("NB_EQUIPES"), Entier("DUREE_TOUR"), Entier("NB_TABLES"), Entier("NB_JOURNEES"),
                     Entier("NRO_JOURNEE"), Entier("NB_TOURS"), Entier("JOUEURS_ARB"),
                     Entier("PAS_ARBITRE_EXTERIEUR"), Texte("NOTE", 200), Texte("AIDE", 100)},
                    {{"idxPapMR", "NB_EQUIPES;NB_JOURNEES;NRO_JOURNEE"}}};
  // ID_PAPMR is a plain integer here and in the elem layout: it holds the number of a plan, while
  // the AutoInc in front numbers the table's own rows.
  SchemaTable ordre{&T::CDSpapmrOrdre,
                    {AutoInc("ID_PAPMR_ORDRE"), Entier("ID_PAPMR"), Entier("NRO_RENCONTRE"),
                     Entier("EQUIPE_R"), Entier("EQUIPE_D"), Entier("ID_RENCONTRE_ZUNO"),
                     Entier("ID_EQUIPER_ZUNO"), Entier("ID_EQUIPED_ZUNO"), Entier("ID_RECOIT_ZUNO")},
                    {{"idxPapMRordre", "NRO_RENCONTRE"}}};
  SchemaTable elem{&T::CDSpapmrElem,
                   {AutoInc("ID_PAPMR_ELEM"), Entier("ID_PAPMR"), Entier("NRO_CADRE"),
                    Entier("PARTIE_RENCONTRE"), Entier("PARTIE_PARTIE"), Entier("ARB_EQUIPE"),
                    Entier("ARB_RANG"), Entier("TOUR"), Entier("HH"), Entier("MN"), Entier("TABLE"),
                    Texte("ARBEXT_NUMEROLICENCE", 8), Texte("ARBEXT_NOM", 64), Texte("ARBEXT_PRENOM", 15)},
                   {{"idxPapMRelem", "NRO_CADRE"}}};

  SchemaTable papmrBis = papmr;  // copied plans keep their ids
  // A copy still points to the table of its model. Without this line CreerTablesConfiguration
  // would find no layout for CDSpapmrBis and would throw.
  papmrBis.table = &T::CDSpapmrBis;
  // front() is ID_PAPMR only as long as that column stays first in the papmr layout; a column put
  // before it would be changed in its place. With an AutoInc, plan 12 could get another number in
  // the copy, and the order and elem rows that carry 12 would lose their plan.
  papmrBis.colonnes.front().kind = FieldKind::Integer;
  SchemaTable ordreBis = ordre;
  // Only the table changes. The first column stays an AutoInc, so copied rows may be renumbered,
  // but their link to the plan is in ID_PAPMR, which is already a plain integer.
  ordreBis.table = &T::CDSpapmrOrdreBis;
  SchemaTable elemBis = elem;
  elemBis.table = &T::CDSpapmrElemBis;

  // The moves empty the six local layouts, so the Bis copies have to be made before this point.
  // Where a table has several indexes, they are alternative orders of the same rows: registrations
  // of one NIVEAU can be read by club first or by POULE first, and teams by id, by PLACE, or by
  // POINTS with the highest first.
  return {
      std::move(papmr),
      std::move(ordre),
      std::move(elem),
      std::move(papmrBis),
      std::move(ordreBis),
      std::move(elemBis),
      {&T::CDSpapmrEquipes,
       {AutoInc("ID_PAPMR_EQUIPES"), Entier("ID_PAPMR"), Entier("NRO_EQUIPE"), Entier("ID_EQUIPE"),
        Texte("DATE_CREATION", 20)},
       {{"idxPapMRequipes", "NRO_EQUIPE"}}},
      {&T::CDSparametragePAPMR,
       {AutoInc("ID_PAPMR_PARAMETRAGE"), Entier("NB_EQUIPES"), Entier("CODE_FEUILLE"), Entier("NB_JOURNEES"),
        Entier("INDEX_ARBITRAGE"), Entier("NB_TABLES"), Entier("NRO_JOURNEE"), Texte("INDEX_SELECTION", 200),
        Entier("PAS_ARBITRE_EXTERIEUR"), Texte("NOTE", 200), Texte("AIDE", 200)},
       {}},
      {&T::CDSconstructionPAPMR,
       {AutoInc("ID_PAPMR_CONSTRUCTION"), Entier("TOUR"), Entier("TABLE"), Entier("PARTIE"),
        Texte("JOUEUR_A", 20), Texte("JOUEUR_X", 20), Texte("JOUEURS", 20), Texte("ARBITRE", 2),
        Entier("ARBITRETAG")},
       {{"idxPapMRconstruction", "TABLE"}, {"idxPapMRconstructionTour", "TOUR"}}},
      {&T::CDSinscriptions,
       {Entier("ID_INSCRIPTIONS"), Texte("NIVEAU", 10), Texte("NUMERO_CLUB", 8), Texte("NUMERO_ENTENTE", 8),
        Texte("NOM_CLUB", 50), Texte("NOM_ENTENTE", 50), Entier("NUMERO_EQUIPE"), Texte("POULE", 10),
        Entier("NB_JOUEURS"), Entier("ID_PAPMR"), Entier("PLACE_POULE")},
       {{"idxInscriptions", "ID_INSCRIPTIONS"},
        {"idxInscriptionsNiveau", "NIVEAU;NUMERO_CLUB;NUMERO_EQUIPE;POULE"},
        {"idxInscriptionsNiveauBis", "NIVEAU;POULE;NUMERO_CLUB;NUMERO_EQUIPE"}}},
      {&T::CDStableauParam, ColonnesParamTableau(), {{"idxTableau", "NOM_FICHIER_COURT"}}},
      {&T::CDStableauEquipes,
       ColonnesEquipesTableau(),
       {{"idxTableauEquipes", "ID_EQUIPE"},
        {"idxTableauEquipesPoints", "POINTS", true},
        {"idxTableauEquipesPlace", "PLACE"}}},
      {&T::CDStableauParties,
       {Entier("ID_PARTIE"), Entier("NUMERO_TABLEAU"), Texte("NOM_PARTIE", 8), Entier("ID_EQUIPE_R"),
        Entier("ID_EQUIPE_D"), Entier("ETAT_PARTIE"), Entier("ID_VAINQUEUR"), Entier("ID_PERDANT"),
        Entier("OKV"), Entier("OKP"), Entier("NUMERO_TOUR"), Texte("RESULTAT_R", 30), Texte("RESULTAT_D", 30),
        Entier("HH"), Entier("MN"), Entier("TABLE"), Entier("ID_RENCONTRE_ZUNO"), Entier("ID_EQUIPE_R_ZUNO"),
        Entier("ID_EQUIPE_D_ZUNO")},
       {{"idxTableauPartie", "ID_PARTIE"}}},
  };
}

}  // namespace talvo
