// Layouts of the configuration tables after start-up, checked against an independent description:
// "NAME:K" with K = A auto-increment, I integer, B boolean, F float, D date-time, Tn text of width n;
// indexes "name=fields" with a trailing "-" for descending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/tables_configuration.h"
#include "core/tdata.h"

namespace {

using talvo::FieldKind;
using T = TablesConfiguration;

// One expected table. The table is held as a pointer to member, so a row can be applied to the
// TDATA of whichever test is running, as d.*a.table.
struct Attendu {
  talvo::Table T::*table;
  // Compared with the table's own name, and also printed in failures to tell which row broke.
  const char* nom;
  // Fields in table order, separated by one space. The comparison is on the whole string, so
  // order, letter case and text width all count. The last test also counts the colons here to get
  // the number of fields, so a field name must not contain one.
  const char* colonnes;
  // Several indexes are separated by a space and the fields of one index by a semicolon. Empty
  // when the table defines no index.
  const char* index;
  // Name of the index in force right after creation, empty for none. Defining an index does not
  // select it: CDScfgEcranSecondaireBis is the one row that expects a selected index.
  const char* courant;
};

// A new table needs a row here and a higher count in the first test. Watch the first column of the
// Bis tables: four of them take a plain integer where the original has an auto-increment, so they
// can hold ids copied from it, while CDSpapmrOrdreBis and CDSpapmrElemBis keep the auto-increment.
const Attendu kAttendus[] = {
    {&T::CDSproxy, "CDSproxy", "IDPROXY:A SEL:B DEFAUT:B SERVEUR:T50 MDP:T50 LOGIN:T50 PORT:I",
     "idxSERVEURcfg=SERVEUR", ""},
    {&T::CDSsmtp, "CDSsmtp", "IDSMTP:A SEL:B DEFAUT:B AUTH:B SSL:B SERVEUR:T50 MDP:T50 PORT:I EMAIL:T120",
     "idxSERVEURcfg=SERVEUR", ""},
    {&T::CDSftp, "CDSftp",
     "IDFTP:A SEL:B DEFAUT:B PASSIF:B SERVEUR:T50 MDP:T50 LOGIN:T50 PORT:I REPERTOIRE:T200",
     "idxSERVEURcfg=SERVEUR", ""},
    {&T::CDSnumclub, "CDSnumclub", "IDNUMCLUB:A NUMEROCLUB:T10 NOMCLUB:T50", "idxNOMCLUB=NOMCLUB", ""},
    {&T::CDScfgEquipe, "CDScfgEquipe",
     "IDEQUIPE:A SEL:B DESCRIPTION:T50 NUMEROCLUB:T10 NOMCLUB:T40 NUMEROENTENTE:T10 NOMENTENTE:T40 NOM1:T32 "
     "PRENOM1:T20 LICENCE1:T10 POINTSCLASSEMENTS1:T8 NOM2:T32 PRENOM2:T20 LICENCE2:T10 POINTSCLASSEMENTS2:T8 "
     "NOM3:T32 PRENOM3:T20 LICENCE3:T10 POINTSCLASSEMENTS3:T8 NOM4:T32 PRENOM4:T20 LICENCE4:T10 "
     "POINTSCLASSEMENTS4:T8 NOM5:T32 PRENOM5:T20 LICENCE5:T10 POINTSCLASSEMENTS5:T8 NOM6:T32 PRENOM6:T20 "
     "LICENCE6:T10 POINTSCLASSEMENTS6:T8 NOM7:T32 PRENOM7:T20 LICENCE7:T10 POINTSCLASSEMENTS7:T8 NOM8:T32 "
     "PRENOM8:T20 LICENCE8:T10 POINTSCLASSEMENTS8:T8 NOM9:T32 PRENOM9:T20 LICENCE9:T10 POINTSCLASSEMENTS9:T8 "
     "NOM10:T32 PRENOM10:T20 LICENCE10:T10 POINTSCLASSEMENTS10:T8 TYPERENCONTRE:I",
     "idxDESCRIPTIONcfg=TYPERENCONTRE;DESCRIPTION", ""},
    {&T::CDScontacts, "CDScontacts",
     "IDcontact:A SEL:B NOM:T32 PRENOM:T20 NUMEROLICENCE:T8 NOMCLUB:T32 NUMEROCLUB:T8 VILLE:T100 "
     "CODEPOSTAL:T50 ARBITRE:I JA1:B JA2:B JA3:B JAN:B JAI:B TELDOM:T20 TELMOB:T20 EMAIL:T120 JADEFAUT:I "
     "FAVORI:B",
     "idxNomPrenom=NOM;PRENOM", ""},
    {&T::CDScfgEcranSecondaire, "CDScfgEcranSecondaire",
     "idFicheEcranSecondaire:A nroEcran:I nomCourtClasseur:T80 tabHyper:I nbColonnes:I nbRencontresG:I "
     "nbRencontresD:I NBrencontres:I NBcadresES:I hauteurLigneEquipe:I hauteurLigneScore:I "
     "taillePoliceEquipe:I taillePoliceScore:I vainqueurEnGras:I entete:I victoire:I typeAffichage:I "
     "ASnbRencontresLargeur:I ASnbRencontresHauteur:I AScouleur:I AStailleTexte:I AStailleScore:I RGimg:I "
     "hauteurIMG:I largeurIMG:I couleurFondIMG:I nomCourtIMG:T80 tempsDiapo:I nbDiapo:I DATE_CREATION:D "
     "description:T100 RGmode:I",
     "idxES=idFicheEcranSecondaire-", ""},
    {&T::CDScadreEcranSecondaire, "CDScadreEcranSecondaire",
     "idCadreEcranSecondaire:A idFicheEcranSecondaire:I NroCadreES:I IDclasseur:I IDfeuille:I RGes:I "
     "NroRencontreG:I NroRencontreD:I NroRencontre:I NBparties:I NBsets:I CouleurCadre:I",
     "idxCadreES=idFicheEcranSecondaire;idCadreEcranSecondaire;NroRencontre", ""},
    {&T::CDSdiapo, "CDSdiapo",
     "idDiapo:A idFicheEcranSecondaire:I ordreDiapo:I couleurDiapo:I nomDiapo:T50 nroEcran:T50 "
     "descriptionDiapo:T180",
     "idxDiapo=ordreDiapo;idDiapo", ""},
    {&T::CDScfgEcranSecondaireBis, "CDScfgEcranSecondaireBis",
     "idFicheEcranSecondaire:I nroEcran:I nomCourtClasseur:T80 tabHyper:I nbColonnes:I nbRencontresG:I "
     "nbRencontresD:I NBrencontres:I NBcadresES:I hauteurLigneEquipe:I hauteurLigneScore:I "
     "taillePoliceEquipe:I taillePoliceScore:I vainqueurEnGras:I entete:I victoire:I typeAffichage:I "
     "ASnbRencontresLargeur:I ASnbRencontresHauteur:I AScouleur:I AStailleTexte:I AStailleScore:I RGimg:I "
     "hauteurIMG:I largeurIMG:I couleurFondIMG:I nomCourtIMG:T80 tempsDiapo:I nbDiapo:I DATE_CREATION:D "
     "description:T100 RGmode:I",
     "idxES=idFicheEcranSecondaire-", "idxES"},
    {&T::CDScadreEcranSecondaireBis, "CDScadreEcranSecondaireBis",
     "idCadreEcranSecondaire:I idFicheEcranSecondaire:I NroCadreES:I IDclasseur:I IDfeuille:I RGes:I "
     "NroRencontreG:I NroRencontreD:I NroRencontre:I NBparties:I NBsets:I CouleurCadre:I",
     "idxCadreES=idFicheEcranSecondaire;idCadreEcranSecondaire;NroRencontre", ""},
    {&T::CDSdiapoBis, "CDSdiapoBis",
     "idDiapo:I idFicheEcranSecondaire:I ordreDiapo:I couleurDiapo:I nomDiapo:T50 nroEcran:T50 "
     "descriptionDiapo:T180",
     "idxDiapo=ordreDiapo;idDiapo", ""},
    {&T::CDScompo, "CDScompo",
     "ID_TMP:A NOM_CLUB:T32 NRO_CLUB:T18 NRO_EQUIPE:I DIVISION:T30 POULE:T20 NOM_CLUB_ADV:T32 "
     "NOM_JOUEUR:T50 PRENOM:T15 NRO_LICENCE:T8",
     "idxCompo=NRO_CLUB;NRO_EQUIPE;DIVISION;POULE", ""},
    {&T::CDSconfig, "CDSconfig",
     "IDCONFIG:A NUMEROCLUB:T8 IDDIVISION:I IDPOULE:I CODEFEUILLE:I COULEURFEUILLE:I DECALAGEDATE:I "
     "HEURERENCONTRE:I MINUTESRENCONTRE:I COMPTAGE:I MANCHESGAGNANTES:I POINTSRENCONTRE:I DIVISIONZUNO:T50 "
     "POULEZUNO:T50 DIVISIONRENCONTRE:T20 SEXE:I TITREGENERAL:T50 SCOREACQUIS:I SEL:T3 LIBEQUIPE:T64 "
     "IDEQUIPE:I IDORGA:I",
     "idxconfig=NUMEROCLUB", ""},
    {&T::CDSarbitrageCfg, "CDSarbitrageCfg",
     "IDARBITRAGECFG:A SEL:B DESCRIPTION:T100 CODEFEUILLE:I P1:T5 P2:T5 P3:T5 P4:T5 P5:T5 P6:T5 P7:T5 P8:T5 "
     "P9:T5 P10:T5 P11:T5 P12:T5 P13:T5 P14:T5 P15:T5 P16:T5 P17:T5 P18:T5 P19:T5 P20:T5",
     "idxArbitrageCfg=DESCRIPTION", ""},
    {&T::CDSorganismes, "CDSorganismes", "ORGANISME:T20 LIBELLE:T100 ID:I CODE:T5", "idxOrganismes=LIBELLE",
     ""},
    {&T::CDScfgFrais, "CDScfgFrais", "VACATION:F KM:F SEUIL:I", "", ""},
    {&T::CDScfgFichiers, "CDScfgFichiers", "1:I 2:I 3:I 4:I 5:I 6:I 7:I 8:I 9:I 10:I NBITEMS:I", "", ""},
    {&T::CDSpapmr, "CDSpapmr",
     "ID_PAPMR:A ID_REF:I DESCRIPTION:T200 CODE_FEUILLE:I NB_EQUIPES:I DUREE_TOUR:I NB_TABLES:I "
     "NB_JOURNEES:I NRO_JOURNEE:I NB_TOURS:I JOUEURS_ARB:I PAS_ARBITRE_EXTERIEUR:I NOTE:T200 AIDE:T100",
     "idxPapMR=NB_EQUIPES;NB_JOURNEES;NRO_JOURNEE", ""},
    {&T::CDSpapmrOrdre, "CDSpapmrOrdre",
     "ID_PAPMR_ORDRE:A ID_PAPMR:I NRO_RENCONTRE:I EQUIPE_R:I EQUIPE_D:I ID_RENCONTRE_ZUNO:I "
     "ID_EQUIPER_ZUNO:I ID_EQUIPED_ZUNO:I ID_RECOIT_ZUNO:I",
     "idxPapMRordre=NRO_RENCONTRE", ""},
    {&T::CDSparametragePAPMR, "CDSparametragePAPMR",
     "ID_PAPMR_PARAMETRAGE:A NB_EQUIPES:I CODE_FEUILLE:I NB_JOURNEES:I INDEX_ARBITRAGE:I NB_TABLES:I "
     "NRO_JOURNEE:I INDEX_SELECTION:T200 PAS_ARBITRE_EXTERIEUR:I NOTE:T200 AIDE:T200",
     "", ""},
    {&T::CDSconstructionPAPMR, "CDSconstructionPAPMR",
     "ID_PAPMR_CONSTRUCTION:A TOUR:I TABLE:I PARTIE:I JOUEUR_A:T20 JOUEUR_X:T20 JOUEURS:T20 ARBITRE:T2 "
     "ARBITRETAG:I",
     "idxPapMRconstruction=TABLE idxPapMRconstructionTour=TOUR", ""},
    {&T::CDSpapmrElem, "CDSpapmrElem",
     "ID_PAPMR_ELEM:A ID_PAPMR:I NRO_CADRE:I PARTIE_RENCONTRE:I PARTIE_PARTIE:I ARB_EQUIPE:I ARB_RANG:I "
     "TOUR:I HH:I MN:I TABLE:I ARBEXT_NUMEROLICENCE:T8 ARBEXT_NOM:T64 ARBEXT_PRENOM:T15",
     "idxPapMRelem=NRO_CADRE", ""},
    {&T::CDSpapmrEquipes, "CDSpapmrEquipes",
     "ID_PAPMR_EQUIPES:A ID_PAPMR:I NRO_EQUIPE:I ID_EQUIPE:I DATE_CREATION:T20", "idxPapMRequipes=NRO_EQUIPE",
     ""},
    {&T::CDSpapmrBis, "CDSpapmrBis",
     "ID_PAPMR:I ID_REF:I DESCRIPTION:T200 CODE_FEUILLE:I NB_EQUIPES:I DUREE_TOUR:I NB_TABLES:I "
     "NB_JOURNEES:I NRO_JOURNEE:I NB_TOURS:I JOUEURS_ARB:I PAS_ARBITRE_EXTERIEUR:I NOTE:T200 AIDE:T100",
     "idxPapMR=NB_EQUIPES;NB_JOURNEES;NRO_JOURNEE", ""},
    {&T::CDSpapmrOrdreBis, "CDSpapmrOrdreBis",
     "ID_PAPMR_ORDRE:A ID_PAPMR:I NRO_RENCONTRE:I EQUIPE_R:I EQUIPE_D:I ID_RENCONTRE_ZUNO:I "
     "ID_EQUIPER_ZUNO:I ID_EQUIPED_ZUNO:I ID_RECOIT_ZUNO:I",
     "idxPapMRordre=NRO_RENCONTRE", ""},
    {&T::CDSpapmrElemBis, "CDSpapmrElemBis",
     "ID_PAPMR_ELEM:A ID_PAPMR:I NRO_CADRE:I PARTIE_RENCONTRE:I PARTIE_PARTIE:I ARB_EQUIPE:I ARB_RANG:I "
     "TOUR:I HH:I MN:I TABLE:I ARBEXT_NUMEROLICENCE:T8 ARBEXT_NOM:T64 ARBEXT_PRENOM:T15",
     "idxPapMRelem=NRO_CADRE", ""},
    {&T::CDStableauParam, "CDStableauParam",
     "ID_TABLEAU:A NOM_FICHIER_COURT:T50 RG_TYPE_TABLEAU:I RG_CLASSEMENT_INTEGRAL:I NRO_TABLEAU:I "
     "DATE_CREATION:D CODE_FEUILLE:I NB_JOUEURS_EQUIPE:I PARAMETRAGE_OK:I SAISIE_EQUIPES_OK:I "
     "PLACEMENT_EQUIPES_OK:I PARTIES_INITIALISEES_OK:I NB_EQUIPES:I TITRE:T200 NOMCLUBJA:T32 NUMEROCLUBJA:T8 "
     "NOMJA:T64 PRENOMJA:T15 NUMEROLICENCEJA:T8 EMAILJA:T100 LIEURENCONTRE:T64 LIGUERENCONTRE:T40 "
     "DATERENCONTRE:T25 HEURERENCONTRE:T10 DIVISIONRENCONTRE:T30 POULERENCONTRE:T20 NIVEAURENCONTRE:T15 "
     "GENRERENCONTRE:T15 NUMEROJOURNEE:T20 PHASE:T20 COMPTAGE:I MANCHESGAGNANTES:I POINTSRENCONTRE:I "
     "ORGANISME:T10 IDorganisme:I SCOREACQUIS:I COULEURT1:I COULEURT2:I COULEURT3:I COULEURT4:I COULEURT5:I "
     "RG_PTS:I",
     "idxTableau=NOM_FICHIER_COURT", ""},
    {&T::CDStableauEquipes, "CDStableauEquipes",
     "ID_EQUIPE:I NUMERO_CLUB:T8 NUMERO_EQUIPE:I CAPITAINE:T8 JOUEUR1:T8 JOUEUR2:T8 JOUEUR3:T8 JOUEUR4:T8 "
     "JOUEUR5:T8 JOUEUR6:T8 JOUEUR7:T8 JOUEUR8:T8 JOUEUR9:T8 JOUEUR10:T8 POINTS:I PLACE:I NOM_CLUB:T32 "
     "NUMERO_ENTENTE:T8 NOM_ENTENTE:T32 ABSENT:I",
     "idxTableauEquipes=ID_EQUIPE idxTableauEquipesPoints=POINTS- idxTableauEquipesPlace=PLACE", ""},
    {&T::CDStableauParties, "CDStableauParties",
     "ID_PARTIE:I NUMERO_TABLEAU:I NOM_PARTIE:T8 ID_EQUIPE_R:I ID_EQUIPE_D:I ETAT_PARTIE:I ID_VAINQUEUR:I "
     "ID_PERDANT:I OKV:I OKP:I NUMERO_TOUR:I RESULTAT_R:T30 RESULTAT_D:T30 HH:I MN:I TABLE:I "
     "ID_RENCONTRE_ZUNO:I ID_EQUIPE_R_ZUNO:I ID_EQUIPE_D_ZUNO:I",
     "idxTableauPartie=ID_PARTIE", ""},
    {&T::CDSonglets, "CDSonglets",
     "ID_ONGLET:A RG_POSITION:I CB_ANGLE:B CB_LARGEUR_VARIABLE:B CB_ESPACE:B CB_MULTILIGNES:B CB_CENTRER:B "
     "ESPACE_ONGLET:I LARGEUR_ONGLET:I LARGEUR_GAUCHE:I",
     "", ""},
    {&T::CDSrencontrePoule, "CDSrencontrePoule",
     "ID_RENCONTREPOULE:A TYPE_ORGANISME:T150 ORGANISME:T150 ID_EPREUVE:I EPREUVE:T150 DIVISION:T150 "
     "POULE:T150 ID_DIVISION:I ID_POULE:I LIEN:T200",
     "", ""},
    {&T::CDSinscriptions, "CDSinscriptions",
     "ID_INSCRIPTIONS:I NIVEAU:T10 NUMERO_CLUB:T8 NUMERO_ENTENTE:T8 NOM_CLUB:T50 NOM_ENTENTE:T50 "
     "NUMERO_EQUIPE:I POULE:T10 NB_JOUEURS:I ID_PAPMR:I PLACE_POULE:I",
     "idxInscriptions=ID_INSCRIPTIONS idxInscriptionsNiveau=NIVEAU;NUMERO_CLUB;NUMERO_EQUIPE;POULE "
     "idxInscriptionsNiveauBis=NIVEAU;POULE;NUMERO_CLUB;NUMERO_EQUIPE",
     ""},
    {&T::CDSfichesDeParties, "CDSfichesDeParties",
     "IDFICHEDEPARTIE:A RENCONTRE:I PARTIE:I MANCHE1:T3 MANCHE2:T3 MANCHE3:T3 MANCHE4:T3 MANCHE5:T3 "
     "MANCHE6:T3 MANCHE7:T3 PARTIEJOUEE:I PARTIEENREGISTREE:I",
     "idxFicheDePArtie=IDFICHEDEPARTIE", ""},
    {&T::CDSarbitresJA, "CDSarbitresJA",
     "ID_ARB_JA:A ORGANISME:T3 NUMEROLICENCE:T8 NOM:T64 PRENOM:T15 ARB:T5 JA:T5 CLUBCOURT:T24 NUMEROCLUB:T10",
     "", ""},
    {&T::CDSnonLicencies, "CDSnonLicencies",
     "ID_NON_LICENCIE:A ID_CLUB_NL:I NOM_NL:T32 PRENOM_NL:T15 NRO_LICENCE_NL:T12 DATE_LICENCE_NL:T10 "
     "DATE_NAISSANCE_NL:T10",
     "idxNL=ID_CLUB_NL;NOM_NL;PRENOM_NL", ""},
    {&T::CDSclubNL, "CDSclubNL", "ID_CLUB_NL:A CLUB_NL:T32", "idxClubNL=CLUB_NL", ""},
};

// Writes one field in the notation of the expected layouts. The width is written for text alone,
// so a text field SERVEUR of width 50 gives "SERVEUR:T50" while a width set on another kind would
// go unnoticed.
std::string Decrire(const talvo::FieldDef& f) {
  switch (f.kind) {
    case FieldKind::AutoInc:
      return f.name + ":A";
    case FieldKind::Integer:
      return f.name + ":I";
    case FieldKind::Boolean:
      return f.name + ":B";
    case FieldKind::Float:
      return f.name + ":F";
    case FieldKind::DateTime:
      return f.name + ":D";
    case FieldKind::Text:
      return f.name + ":T" + std::to_string(f.width);
    // No expected layout contains a question mark, so a field of a kind not listed above makes the
    // comparison fail and shows which field it was.
    default:
      return f.name + ":?";
  }
}

// Builds the string compared with Attendu::colonnes. For CDScfgFrais it gives "VACATION:F KM:F
// SEUIL:I", with no space at either end.
std::string Colonnes(const talvo::Table& t) {
  std::string s;
  // The parentheses matter: without them the conditional would take the whole sum as its second
  // branch, and s would stay empty for ever.
  for (const auto& f : t.Fields()) s += (s.empty() ? "" : " ") + Decrire(f);
  return s;
}

// Builds the string compared with Attendu::index, in the order in which the indexes were defined.
// The minus sign comes once, after the whole field list, because the direction belongs to the
// index and not to a field. An index on POINTS in descending order gives
// "idxTableauEquipesPoints=POINTS-".
std::string Index(const talvo::Table& t) {
  std::string s;
  for (const auto& i : t.IndexDefs())
    s += (s.empty() ? "" : " ") + i.name + "=" + i.fields + (i.descending ? "-" : "");
  // Still empty when the table has no index, which is what the rows for CDScfgFrais or CDSonglets
  // expect.
  return s;
}

// GoogleTest builds a new fixture for each test, so rows, filters and index choices made in one
// test do not reach the next.
class ConfigTables : public ::testing::Test {
 protected:
  // Must stay above d: members are built in declaration order and d's constructor receives this
  // object. It is also destroyed after d.
  talvo::RecordingMessageService messages;
  TDATA d{"/nonexistent", messages};
  // Runs before each test body, so the tests start from freshly created tables with no rows.
  void SetUp() override { CreerTablesConfiguration(d); }
};

// Compares the created tables with kAttendus, both their structure and their state: open, without
// rows, and with the expected index selected.
TEST_F(ConfigTables, EveryTableHasItsLayoutEmptyAndOpen) {
  // Guards the list itself. A row dropped from kAttendus would otherwise leave its table unchecked
  // while the loop still passed. It is an ASSERT because the rest proves little if the list is
  // incomplete.
  ASSERT_EQ(std::size(kAttendus), 37u);
  for (const auto& a : kAttendus) {
    const talvo::Table& t = d.*a.table;
    // Adds the table name to failures up to the end of this loop pass; the layout strings alone do
    // not say which table they belong to.
    SCOPED_TRACE(a.nom);
    EXPECT_EQ(t.Name(), a.nom);
    EXPECT_EQ(Colonnes(t), a.colonnes);
    EXPECT_EQ(Index(t), a.index);
    // IndexDefs, read above, tells which indexes exist; IndexName tells which one is in force.
    EXPECT_EQ(t.IndexName(), a.courant);
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RowCount(), 0);
  }
}

TEST_F(ConfigTables, NumberedColumnsAreFoundByName) {
  // Seven columns come before the players, then four per player, so NOMk is at 7 + 4 x (k - 1).
  // For k = 10 that is 43, and POINTSCLASSEMENTS10 comes three later, at 46. TYPERENCONTRE follows
  // at 47.
  EXPECT_EQ(d.CDScfgEquipe.FieldIndex("POINTSCLASSEMENTS10"), 46);
  EXPECT_EQ(d.CDScfgEquipe.FieldIndex("TYPERENCONTRE"), 47);
  // The columns are really named "1" to "10", so a name made of digits must be looked up as a name
  // and not taken as a position: "1" is at 0 and "10" at 9.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(d.CDScfgFichiers.FieldIndex(std::to_string(k)), k - 1);
}

// Posts the same ids into tables with and without an auto-increment first column. A plain integer
// column must keep what it was given, since other copied rows refer to those ids; an
// auto-increment column must replace it with its own count.
TEST_F(ConfigTables, CopiesKeepGivenIdsOriginalsNumberRows) {
  struct Cas {
    talvo::Table T::*table;
    // True when the posted ids must survive, false when the table numbers its rows itself.
    bool garde;
  };
  // The name does not decide the case: CDSpapmrOrdreBis is a Bis table but has an auto-increment
  // key, so it is expected to number its rows.
  for (const Cas& c :
       {Cas{&T::CDScfgEcranSecondaire, false}, Cas{&T::CDScfgEcranSecondaireBis, true},
        Cas{&T::CDSpapmrBis, true}, Cas{&T::CDSpapmrOrdreBis, false}, Cas{&T::CDSclubNL, false}}) {
    talvo::Table& t = d.*c.table;
    SCOPED_TRACE(t.Name());
    // The repeated 7 shows that a plain id column accepts duplicates, and the jump to 9 that gaps
    // are not closed. A numbering table turns the same input into 1, 2, 3.
    for (int id : {7, 7, 9}) {
      t.Append();
      t.Fields(0).SetInteger(id);
      t.Post();
    }
    std::vector<int> ids;
    // Get takes a row number and reads in order of insertion, whatever index is selected.
    // CDScfgEcranSecondaireBis has its descending index in force here and still must give 7, 7, 9
    // and not 9, 7, 7.
    for (int r = 0; r < t.RowCount(); ++r) ids.push_back(std::get<int32_t>(t.Get(r, 0)));
    EXPECT_EQ(ids, c.garde ? std::vector<int>({7, 7, 9}) : std::vector<int>({1, 2, 3}));
  }
}

// Rows posted as 3, 8, 5 must be visited as 8, 5, 3. One table has its descending index selected
// from the start, the other gets it after its rows were posted, so both sorting on insertion and
// sorting existing rows are covered.
TEST_F(ConfigTables, DescendingIndexesOrderRows) {
  for (int id : {3, 8, 5}) {
    d.CDScfgEcranSecondaireBis.Append();
    d.CDScfgEcranSecondaireBis.FieldByName("idFicheEcranSecondaire").SetInteger(id);
    d.CDScfgEcranSecondaireBis.Post();
    d.CDStableauEquipes.Append();
    d.CDStableauEquipes.FieldByName("POINTS").SetInteger(id);
    d.CDStableauEquipes.Post();
  }
  // Needed because this table starts with no index selected. CDScfgEcranSecondaireBis needs no
  // such call.
  d.CDStableauEquipes.SetIndexName("idxTableauEquipesPoints");
  // std::pair deduces a plain const char* from the column names, so both pairs have one type
  // despite the different literal lengths, and the braced list compiles.
  for (auto [t, col] : {std::pair{&d.CDScfgEcranSecondaireBis, "idFicheEcranSecondaire"},
                        std::pair{&d.CDStableauEquipes, "POINTS"}}) {
    std::vector<int> vus;
    // First, Next and Eof follow the selected index, unlike the access by row number used in the
    // previous test.
    for (t->First(); !t->Eof(); t->Next()) vus.push_back(t->FieldByName(col).AsInteger());
    EXPECT_EQ(vus, std::vector<int>({8, 5, 3})) << t->Name();
  }
}

// Gives all the tables a row and an active filter, empties the configuration, then checks that the
// rows are gone, that the columns are intact, and that two tables kept their row.
TEST_F(ConfigTables, EmptyingKeepsRefereesAndUnlicensedClubs) {
  for (const auto& a : kAttendus) {
    talvo::Table& t = d.*a.table;
    t.AppendRow();
    // The test puts -5 in no row, so emptying has to reach rows that a filter leaves out. The same
    // integer is used even where the first column is text or a float, as in CDSorganismes and
    // CDScfgFrais.
    t.SetFilter({{t.Fields().front().name, talvo::FilterOp::Eq, talvo::Value(int32_t{-5})}});
    t.SetFiltered(true);
  }
  ViderTablesConfiguration(d);
  for (const auto& a : kAttendus) {
    const talvo::Table& t = d.*a.table;
    // These two tables must come through ViderTablesConfiguration with their row. A further table
    // to be kept has to be added here as well.
    const bool garde = a.table == &T::CDSarbitresJA || a.table == &T::CDSclubNL;
    EXPECT_EQ(t.RowCount(), garde ? 1 : 0) << a.nom;
    // For the two kept tables nothing is required of the filter, so it is not checked.
    if (!garde) {
      EXPECT_TRUE(t.GetFilter().empty()) << a.nom;
    }
    const std::string_view cols = a.colonnes;
    // The notation has one colon per column, so their number is the expected field count, for
    // instance 3 for CDScfgFrais. This catches an emptying that would drop the columns with the
    // rows.
    EXPECT_EQ(t.FieldCount(), std::count(cols.begin(), cols.end(), ':')) << a.nom;
  }
}

}  // namespace
