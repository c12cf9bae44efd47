// Layouts of the binder tables as data: one column list per table, one loop builds both sets.
#include <span>
#include <string>

#include "core/tables_classeur.h"
#include "core/tdata.h"

namespace talvo {

using T = TablesClasseur;

// Pointers to members, so that one loop can reach these tables in whichever TDATA it is given.
// Position is the link with kSchemas: entry 5, CDSpartie, is built from kSchemas[5], kPartie.
// Adding, removing or moving a table here means doing the same in kSchemas and in
// kTablesClasseurBis.
const std::array<MembreClasseur, 16> kTablesClasseur{
    &T::CDSjoueurs,      &T::CDSinscrits,         &T::CDSfeuilles, &T::CDSequipes,
    &T::CDSjoueurEquipe, &T::CDSpartie,           &T::CDSscores,   &T::CDScartons,
    &T::CDSarbitres,     &T::CDSreserves,         &T::CDSverso,    &T::CDSpap,
    &T::CDSsignatures,   &T::CDSrapportRencontre, &T::CDSfrais,    &T::CDSregleCompo};
// Entry k is the counterpart of kTablesClasseur[k] and gets the same schema. The entries share one
// type, so two swapped names would still compile and each table would receive the other's columns.
const std::array<MembreClasseur, 16> kTablesClasseurBis{
    &T::CDSjoueurs1,      &T::CDSinscrits1,         &T::CDSfeuilles1, &T::CDSequipes1,
    &T::CDSjoueurEquipe1, &T::CDSpartie1,           &T::CDSscores1,   &T::CDScartons1,
    &T::CDSarbitres1,     &T::CDSreserves1,         &T::CDSverso1,    &T::CDSpap1,
    &T::CDSsignatures1,   &T::CDSrapportRencontre1, &T::CDSfrais1,    &T::CDSregleCompo1};

// The same tables without CDSjoueurs, in another order: CDSpartie is last and CDSinscrits follows
// CDSverso. Positions here do not match kSchemas and must not be used to index it.
const std::array<MembreClasseur, 15> kBlocsClasseur{
    &T::CDSfeuilles,   &T::CDSequipes,          &T::CDSjoueurEquipe, &T::CDSscores,     &T::CDScartons,
    &T::CDSarbitres,   &T::CDSreserves,         &T::CDSverso,        &T::CDSinscrits,   &T::CDSpap,
    &T::CDSsignatures, &T::CDSrapportRencontre, &T::CDSfrais,        &T::CDSregleCompo, &T::CDSpartie};
// Position k names the same kind of table as in kBlocsClasseur, so a change of order in one list
// belongs in the other too.
const std::array<MembreClasseur, 15> kBlocsClasseurBis{
    &T::CDSfeuilles1,   &T::CDSequipes1,          &T::CDSjoueurEquipe1, &T::CDSscores1,     &T::CDScartons1,
    &T::CDSarbitres1,   &T::CDSreserves1,         &T::CDSverso1,        &T::CDSinscrits1,   &T::CDSpap1,
    &T::CDSsignatures1, &T::CDSrapportRencontre1, &T::CDSfrais1,        &T::CDSregleCompo1, &T::CDSpartie1};

namespace {

// One column of a layout. Just the pointer to the name is held, which suits the string literals
// used below.
struct Col {
  const char* nom;
  FieldKind kind;
  int largeur;
};
// Text is the one kind given a width; the makers for the other kinds set it to 0.
constexpr Col Tx(const char* n, int w) { return {n, FieldKind::Text, w}; }
constexpr Col In(const char* n) { return {n, FieldKind::Integer, 0}; }
constexpr Col Bo(const char* n) { return {n, FieldKind::Boolean, 0}; }
constexpr Col Me(const char* n) { return {n, FieldKind::Memo, 0}; }
constexpr Col Bl(const char* n) { return {n, FieldKind::Blob, 0}; }
constexpr Col Pi(const char* n) { return {n, FieldKind::Picture, 0}; }

// champs holds one or more field names separated by semicolons, the first being the main sort key.
// Each must be a column of the table that gets the index.
struct Idx {
  const char* nom;
  const char* champs;
};

// DATERENCONTRE and HEURERENCONTRE are texts, so comparing them directly compares characters, not
// moments. PLACEonglet is named again in kIdxFeuilles and has to be renamed in both places.
constexpr Col kFeuilles[] = {
    In("IDFEUILLE"),
    Tx("ONGLET", 30),
    Tx("NUMEROJOURNEE", 20),
    Tx("PHASE", 20),
    Tx("LETTRECLUBRECEVANT", 1),
    In("ARBITRAGEPARTAGE"),
    In("GENREFEUILLE"),
    In("BASE_CHARGEE"),
    In("SCOREACQUIS"),
    In("PARTIESCOREACQUIS"),
    In("IDREGLECOMPO"),
    In("COMPTAGE"),
    In("POINTSRENCONTRE"),
    Tx("TITREGENERAL", 50),
    In("PAP"),
    In("VERROU"),
    In("MANCHESGAGNANTES"),
    Tx("NOMJA", 64),
    Tx("PRENOMJA", 15),
    Tx("EMAILJA", 100),
    Tx("TELDOMJA", 14),
    Tx("TELMOBJA", 14),
    In("EXPORTMAILJA"),
    Tx("NUMEROLICENCEJA", 8),
    Tx("NUMEROCLUBJA", 8),
    Tx("NOMCLUBJA", 32),
    Tx("LIEURENCONTRE", 64),
    Tx("LIGUERENCONTRE", 40),
    Tx("DATERENCONTRE", 25),
    Tx("HEURERENCONTRE", 10),
    Tx("DIVISIONRENCONTRE", 30),
    Tx("POULERENCONTRE", 20),
    Tx("NIVEAURENCONTRE", 15),
    Tx("GENRERENCONTRE", 15),
    In("IDrencontre"),
    In("IDequipe1"),
    In("IDequipe2"),
    In("RGjourTour"),
    In("IDorganisme"),
    In("IDepreuve"),
    In("IDdivision"),
    Tx("IDpoule", 12),
    In("tour"),
    In("ECRANSECONDAIREG"),
    In("ECRANSECONDAIRED"),
    In("PLACEonglet"),
    In("COULEURonglet"),
    Tx("VERSION", 20),
    In("LIVE"),
    Tx("DATELIVE", 40),
    Tx("HEURELIVE", 10),
    Tx("PASSLIVE", 50),
    Tx("ORGANISME", 10),
    Tx("LANGUE", 10),
    Tx("DIVISIONCOURT", 10),
    In("VORK"),
    Tx("DATETHEORIQUE", 25),
};

// NUMEROCLUB and NOMCLUB are 20 and 70 wide here but 8 and 32 in kLicencies, so a club copied from
// a team to a player row has less room there.
constexpr Col kEquipes[] = {
    In("IDEQUIPE"),
    Tx("LETTRE", 1),
    Tx("NUMEROCLUB", 20),
    Tx("NOMCLUB", 70),
    Tx("NUMEROENTENTE", 20),
    Tx("NOMENTENTE", 40),
    In("NUMEROEQUIPE"),
    In("TOTALPOINTS"),
    Tx("NOMCAPITAINE", 64),
    Tx("PRENOMCAPITAINE", 15),
    Tx("NUMEROLICENCECAPITAINE", 8),
    Tx("DOUBLE1", 4),
    Tx("DOUBLE2", 4),
    Tx("DOUBLE3", 4),
    In("SETS"),
    In("DETAILPOINTS"),
    In("FORFAIT"),
    Tx("NOMCOR", 64),
    Tx("PRENOMCOR", 15),
    Tx("MAILCOR", 100),
    Tx("TELCOR", 14),
    Tx("RESP_ORGA", 14),
    Tx("LIBELLE", 32),
    In("INDEXLONGCOURT"),
    Tx("AUTRE", 80),
    Tx("CLUBCOURT", 24),
    Tx("ENTENTECOURT", 24),
};

// Shared by CDSjoueurs, CDSinscrits and CDSjoueurEquipe, which differ in their indexes alone; a
// column added here appears in the three tables of both sets. Points are texts, so "1000" sorts
// before "900" unless they are converted first.
constexpr Col kLicencies[] = {
    In("IDLICENCIE"),
    In("IDJOUEUREQUIPE"),
    Tx("NUMEROLICENCE", 8),
    Tx("NOM", 64),
    Tx("PRENOM", 15),
    Tx("POINTSCLASSEMENTS", 8),
    Tx("DATEMUTATION", 10),
    Tx("NATIONALITE", 20),
    Tx("CATEGORIE", 5),
    Tx("CATEGORIEADMINISTRATIVE", 5),
    Tx("DATEVALIDATIONLICENCE", 10),
    Tx("TYPELICENCE", 5),
    Tx("ECHELON", 1),
    Tx("PLACE", 8),
    Tx("SEXE", 1),
    Tx("MENSUELS", 8),
    Tx("CERTIFICAT", 1),
    Tx("NUMEROCLUB", 8),
    Tx("NOMCLUB", 32),
    Tx("NAISSANCE", 10),
    In("RANGDANSEQUIPE"),
    Tx("MAJ", 20),
    Tx("POINTSPHASE1", 8),
    Tx("ARB", 5),
    Tx("JA", 5),
    Tx("CLUBCOURT", 24),
};

// The columns ending in A and X go in pairs, one for each side. LETTREA and LETTREX take up to 10
// characters, against 1 for the LETTRE of a team.
constexpr Col kPartie[] = {
    In("IDPARTIE"),
    In("IDJOUEURA"),
    In("IDREMPLACANTA"),
    In("IDJOUEURX"),
    In("IDREMPLACANTX"),
    Tx("LETTREA", 10),
    Tx("LETTREX", 10),
    Tx("LETTREREMPLACANTA", 10),
    Tx("LETTREREMPLACANTX", 10),
    In("IDJOUEURDBLA"),
    In("IDJOUEURDBLX"),
    Tx("GENRE", 1),
    In("TMA"),
    In("TMX"),
    In("TABLE"),
};

// IDSCORE is a text of at most 5 characters, whereas the first column of the other layouts is an
// integer, IDPARTIE included.
constexpr Col kScores[] = {
    Tx("IDSCORE", 5), Tx("SCORE0", 5), Tx("SCORE1", 5), Tx("SCORE2", 5), Tx("SCORE3", 5),   Tx("SCORE4", 5),
    Tx("SCORE5", 5),  Tx("SCORE6", 5), In("POINTSA"),   In("POINTSX"),   In("PARTIEJOUEE"),
};

constexpr Col kCartons[] = {
    In("IDCARTON"),    Tx("NOMPRENOM", 80), Tx("ASSOCIATION", 15), In("JAUNE"),     In("JAUNEROUGE1"),
    In("JAUNEROUGE2"), In("ROUGE"),         Tx("MOTIF", 100),      In("NROEQUIPE"), In("NROJOUEUR"),
    In("NROPARTIE"),   In("NROMANCHE"),     In("IDJOUEUR"),
};

constexpr Col kArbitres[] = {
    In("IDARBITRE"), Tx("NOM", 64), Tx("PRENOM", 15), Tx("NUMLICENCE", 8),
    Tx("GRADE", 5),  In("VERSO"),   Tx("GRADEJA", 5),
};

// One table holds both reserves and claims, told apart by GENRERESERVE: 1 for a reserve, 2 for a
// claim. NOTERESERVE is a memo and so has no width declared.
constexpr Col kReserves[] = {
    In("IDRESERVE"),   In("HEURE"),        In("MINUTE"), In("SCOREA"),     In("SCOREX"),
    Me("NOTERESERVE"), In("GENRERESERVE"), In("DEPOT"),  In("REMARQUE_A"), In("REMARQUE_X"),
};

// A non-empty RAPPORTJA is what makes FeuilleARapportJA answer yes; a row with an empty memo
// counts as no report.
constexpr Col kVerso[] = {
    In("IDVERSO"),
    Me("RAPPORTJA"),
};

constexpr Col kPap[] = {
    In("IDPAP"),         Tx("lettre1", 100), Tx("Joueur1", 100), Tx("double1", 20),
    Tx("points1", 20),   Tx("place1", 20),   Tx("lettre2", 100), Tx("Joueur2", 100),
    Tx("double2", 100),  Tx("points2", 20),  Tx("place2", 20),   Tx("Arbitre", 100),
    Tx("NUMLICENCE", 8), Tx("GRADE", 5),     In("VERSO"),        Tx("GRADEJA", 5),
};

constexpr Col kSignatures[] = {
    In("IDfeuille"),
    In("CODE"),
    Pi("SIGNATURE"),
};

constexpr Col kRapportRencontre[] = {
    In("IDrapportRencontre"),
    Bl("RAPPORTCOMPLEMENTAIRE"),
};

// Apart from the id these columns are texts, so a sum over them needs a conversion first.
constexpr Col kFrais[] = {
    In("IDFRAIS"),          Tx("TARIFVACATION", 12), Tx("TARIFKM", 12),       Tx("NBKM", 12),
    Tx("SEUIL", 12),        Tx("VACATION", 12),      Tx("AUTRES", 12),        Tx("REPARTITION1", 12),
    Tx("REPARTITION2", 12), Tx("REPARTITION3", 12),  Tx("REPARTITION4", 12),  Tx("REPARTITION5", 12),
    Tx("REPARTITION6", 12), Tx("PAYELOCAL", 100),    Tx("PAYEVISITEUR", 100),
};

// HEURERENCONTRE is an integer here, with the minutes in a column of their own, while kFeuilles
// has a text of the same name: the two cannot be compared as they stand. DIVISIONRENCONTRE is also
// narrower, 20 against 30. Choices by category or by position take one Boolean column each, as
// PMCS1 to PMCS6.
constexpr Col kRegleCompo[] = {
    In("IDREGLECOMPO"),
    Tx("DESCRIPTIONREGLE", 100),
    In("IDDIVISION"),
    In("RGCLASSEMENTMINIMUM"),
    In("NBJOUEURSCLASSEMENTMINIMUM"),
    In("CLASSEMENTMINIMUM"),
    In("RGNOMBREFEMININES"),
    In("NOMBREFEMININES"),
    In("RGNOMBREMUTES"),
    In("NOMBREMUTES"),
    In("RGNOMBREMUTESPHASE2"),
    In("NOMBREMUTESPHASE2"),
    In("RGCATEGORIES"),
    Bo("POUM"),
    Bo("BENM"),
    Bo("MINM"),
    Bo("CADM"),
    Bo("JUNM"),
    Bo("SENM"),
    Bo("VETM"),
    Bo("POUF"),
    Bo("BENF"),
    Bo("MINF"),
    Bo("CADF"),
    Bo("JUNF"),
    Bo("SENF"),
    Bo("VETF"),
    In("RGNOMBREETRANGERS"),
    In("NOMBREETRANGERS"),
    In("RGNOMBREMINIMUMJOUEURS"),
    In("NOMBREMINIMUMJOUEURS"),
    In("RGDOUBLE1COMPLET"),
    In("RGPOSITIONMEILLEURCLASSESIMPLE"),
    Bo("PMCS1"),
    Bo("PMCS2"),
    Bo("PMCS3"),
    Bo("PMCS4"),
    Bo("PMCS5"),
    Bo("PMCS6"),
    In("RGPOSITIONMEILLEURCLASSEDOUBLE"),
    In("POSITIONMEILLEURCLASSEDOUBLE"),
    In("DEUXMEILLEURSJOUEURSENA"),
    In("MOINSBONENB"),
    In("RGPOSITIONMOINSBONCLASSESIMPLE"),
    Bo("PMBCS1"),
    Bo("PMBCS2"),
    Bo("PMBCS3"),
    Bo("PMBCS4"),
    Bo("PMBCS5"),
    Bo("PMBCS6"),
    In("RGPOSITIONMOINSBONCLASSEDOUBLE"),
    In("POSITIONMOINSBONCLASSEDOUBLE"),
    In("RGCLASSEMENTMAXIMUM"),
    In("NBJOUEURSCLASSEMENTMAXIMUM"),
    In("CLASSEMENTMAXIMUM"),
    Tx("CODEORGA", 5),
    Tx("EMETTEUR", 100),
    In("RGNATIONALE"),
    In("NBJOUEURSNATIONALE"),
    In("NBJOUEURSNATIONALEPHASE"),
    In("RGOPPOSENATIONALE"),
    In("OPPOSENBJOUEURSNATIONALE"),
    In("OPPOSENBJOUEURSNATIONALEPHASE"),
    In("RGPHASE1"),
    In("RGHEURERENCONTRE"),
    In("HEURERENCONTRE"),
    In("MINUTESRENCONTRE"),
    In("RGSCOREACQUIS"),
    In("RGDIVISIONRENCONTRE"),
    Tx("DIVISIONRENCONTRE", 20),
    In("RGCOMPTAGE"),
    In("COMPTAGE"),
    In("LIMEQUIPEMAX"),
    In("RGSETS"),
    In("SETS"),
    In("RGGENRE"),
    In("SEXE"),
    In("GENREFEUILLE"),
    Tx("TITREGENERAL", 50),
    In("POINTSRENCONTRE"),
    In("SCOREACQUIS"),
};

// idxNom exists for both CDSjoueurs and CDSinscrits. CDSjoueurEquipe has the same columns but no
// index, so selecting idxNom is not possible there.
constexpr Idx kIdxJoueurs[] = {{"idxNom", "NOM"}, {"idxNomPrenom", "NOM;PRENOM"}, {"idxID", "IDLICENCIE"}};
constexpr Idx kIdxInscrits[] = {{"idxNom", "NOM"}};
// Sorts the sheets by the place of their tab, not by id.
constexpr Idx kIdxFeuilles[] = {{"idxPlaceFeuille", "PLACEonglet"}};
constexpr Idx kIdxArbitres[] = {{"idxIDARBITRE", "IDARBITRE"}};
constexpr Idx kIdxRegleCompo[] = {{"idxregle", "DESCRIPTIONREGLE"}};

// Both spans point into the constant arrays above, which last for the whole run, and take their
// lengths from them, so no count has to be maintained. An empty index span is valid: the index
// loop of Creer then does nothing.
struct Schema {
  std::span<const Col> colonnes;
  std::span<const Idx> index;
};

// in the creation order of kTablesClasseur
const Schema kSchemas[16] = {
    {kLicencies, kIdxJoueurs},
    {kLicencies, kIdxInscrits},
    {kFeuilles, kIdxFeuilles},
    {kEquipes, {}},
    {kLicencies, {}},
    {kPartie, {}},
    {kScores, {}},
    {kCartons, {}},
    {kArbitres, kIdxArbitres},
    {kReserves, {}},
    {kVerso, {}},
    {kPap, {}},
    {kSignatures, {}},
    {kRapportRencontre, {}},
    {kFrais, {}},
    {kRegleCompo, kIdxRegleCompo},
};

// Fields are added before the indexes that name them, and CreateDataSet comes last, once the
// layout is complete. Columns keep the order of their array.
void Creer(Table& t, const Schema& s) {
  // A new table under the same name replaces the old one, so a second call starts from an empty
  // layout instead of adding the columns again. The rows held until then are lost.
  t = Table(t.Name());
  for (const Col& c : s.colonnes) t.AddField(c.nom, c.kind, c.largeur);
  for (const Idx& i : s.index) t.AddIndex(i.nom, i.champs);
  t.CreateDataSet();
}

}  // namespace

}  // namespace talvo

// Rebuilds both sets, so whatever must survive has to be saved or copied out of either one
// beforehand.
void CreerTablesClasseur(TDATA& d) {
  for (size_t k = 0; k < talvo::kTablesClasseur.size(); ++k)
    talvo::Creer(d.*talvo::kTablesClasseur[k], talvo::kSchemas[k]);
  CreerTablesClasseurBis(d);
}

// Can be called alone: it empties the second set and leaves the main tables untouched. It reads
// the same kSchemas, which keeps the columns and indexes of the two sets identical.
void CreerTablesClasseurBis(TDATA& d) {
  for (size_t k = 0; k < talvo::kTablesClasseurBis.size(); ++k)
    talvo::Creer(d.*talvo::kTablesClasseurBis[k], talvo::kSchemas[k]);
}
