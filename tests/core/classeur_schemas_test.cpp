// Layouts of the binder tables, written out column by column, checked against the created tables.
#include <gtest/gtest.h>

#include <sstream>

#include "core/classeur.h"
#include "core/tdata.h"
#include "support/classeur_builder.h"
#include "support/temp_root.h"

namespace {

using talvo::FieldKind;

// name:kind per column; kinds i integer, b boolean, m memo, o blob, p picture, tN text of width N
const char* const kLicencies =
    "IDLICENCIE:i IDJOUEUREQUIPE:i NUMEROLICENCE:t8 NOM:t64 PRENOM:t15 POINTSCLASSEMENTS:t8 "
    "DATEMUTATION:t10 NATIONALITE:t20 CATEGORIE:t5 CATEGORIEADMINISTRATIVE:t5 "
    "DATEVALIDATIONLICENCE:t10 TYPELICENCE:t5 ECHELON:t1 PLACE:t8 SEXE:t1 MENSUELS:t8 CERTIFICAT:t1 "
    "NUMEROCLUB:t8 NOMCLUB:t32 NAISSANCE:t10 RANGDANSEQUIPE:i MAJ:t20 POINTSPHASE1:t8 ARB:t5 JA:t5 "
    "CLUBCOURT:t24 ";

// One expected table. The column and index texts are compared whole with what Decrire and
// DecrireIndex build, so a change of name, order, kind or text width makes them differ.
struct Attendu {
  // Name in the main set; the second set's table has the same name with a 1 added, and the same
  // layout.
  const char* table;
  // Checked apart from the column text, so a lost or added column shows as a plain number beside
  // two long strings.
  int colonnes;
  const char* champs;
  // Columns of one index are joined by semicolons, as in idxNomPrenom=NOM;PRENOM. An empty text
  // means that the table must have no index at all.
  const char* index;  // name=columns, space separated
};

// Row k must describe the table at kTablesClasseur[k], so the order here is checked as well as the
// content. There are sixteen tables against the fifteen blocks of a saved binder, so a table
// listed here does not necessarily have a block. A new column needs its count and its text changed
// together, and in kLicencies it reaches the three tables that share that layout.
const Attendu kAttendus[] = {
    {"CDSjoueurs", 26, kLicencies, "idxNom=NOM idxNomPrenom=NOM;PRENOM idxID=IDLICENCIE"},
    {"CDSinscrits", 26, kLicencies, "idxNom=NOM"},
    {"CDSfeuilles", 57,
     "IDFEUILLE:i ONGLET:t30 NUMEROJOURNEE:t20 PHASE:t20 LETTRECLUBRECEVANT:t1 ARBITRAGEPARTAGE:i "
     "GENREFEUILLE:i BASE_CHARGEE:i SCOREACQUIS:i PARTIESCOREACQUIS:i IDREGLECOMPO:i COMPTAGE:i "
     "POINTSRENCONTRE:i TITREGENERAL:t50 PAP:i VERROU:i MANCHESGAGNANTES:i NOMJA:t64 PRENOMJA:t15 "
     "EMAILJA:t100 TELDOMJA:t14 TELMOBJA:t14 EXPORTMAILJA:i NUMEROLICENCEJA:t8 NUMEROCLUBJA:t8 "
     "NOMCLUBJA:t32 LIEURENCONTRE:t64 LIGUERENCONTRE:t40 DATERENCONTRE:t25 HEURERENCONTRE:t10 "
     "DIVISIONRENCONTRE:t30 POULERENCONTRE:t20 NIVEAURENCONTRE:t15 GENRERENCONTRE:t15 IDrencontre:i "
     "IDequipe1:i IDequipe2:i RGjourTour:i IDorganisme:i IDepreuve:i IDdivision:i IDpoule:t12 tour:i "
     "ECRANSECONDAIREG:i ECRANSECONDAIRED:i PLACEonglet:i COULEURonglet:i VERSION:t20 LIVE:i "
     "DATELIVE:t40 HEURELIVE:t10 PASSLIVE:t50 ORGANISME:t10 LANGUE:t10 DIVISIONCOURT:t10 VORK:i "
     "DATETHEORIQUE:t25 ",
     "idxPlaceFeuille=PLACEonglet"},
    {"CDSequipes", 27,
     "IDEQUIPE:i LETTRE:t1 NUMEROCLUB:t20 NOMCLUB:t70 NUMEROENTENTE:t20 NOMENTENTE:t40 NUMEROEQUIPE:i "
     "TOTALPOINTS:i NOMCAPITAINE:t64 PRENOMCAPITAINE:t15 NUMEROLICENCECAPITAINE:t8 DOUBLE1:t4 "
     "DOUBLE2:t4 DOUBLE3:t4 SETS:i DETAILPOINTS:i FORFAIT:i NOMCOR:t64 PRENOMCOR:t15 MAILCOR:t100 "
     "TELCOR:t14 RESP_ORGA:t14 LIBELLE:t32 INDEXLONGCOURT:i AUTRE:t80 CLUBCOURT:t24 ENTENTECOURT:t24 ",
     ""},
    {"CDSjoueurEquipe", 26, kLicencies, ""},
    {"CDSpartie", 15,
     "IDPARTIE:i IDJOUEURA:i IDREMPLACANTA:i IDJOUEURX:i IDREMPLACANTX:i LETTREA:t10 LETTREX:t10 "
     "LETTREREMPLACANTA:t10 LETTREREMPLACANTX:t10 IDJOUEURDBLA:i IDJOUEURDBLX:i GENRE:t1 TMA:i TMX:i "
     "TABLE:i ",
     ""},
    {"CDSscores", 11,
     "IDSCORE:t5 SCORE0:t5 SCORE1:t5 SCORE2:t5 SCORE3:t5 SCORE4:t5 SCORE5:t5 SCORE6:t5 POINTSA:i "
     "POINTSX:i PARTIEJOUEE:i ",
     ""},
    {"CDScartons", 13,
     "IDCARTON:i NOMPRENOM:t80 ASSOCIATION:t15 JAUNE:i JAUNEROUGE1:i JAUNEROUGE2:i ROUGE:i MOTIF:t100 "
     "NROEQUIPE:i NROJOUEUR:i NROPARTIE:i NROMANCHE:i IDJOUEUR:i ",
     ""},
    {"CDSarbitres", 7, "IDARBITRE:i NOM:t64 PRENOM:t15 NUMLICENCE:t8 GRADE:t5 VERSO:i GRADEJA:t5 ",
     "idxIDARBITRE=IDARBITRE"},
    {"CDSreserves", 10,
     "IDRESERVE:i HEURE:i MINUTE:i SCOREA:i SCOREX:i NOTERESERVE:m GENRERESERVE:i DEPOT:i REMARQUE_A:i "
     "REMARQUE_X:i ",
     ""},
    {"CDSverso", 2, "IDVERSO:i RAPPORTJA:m ", ""},
    {"CDSpap", 16,
     "IDPAP:i lettre1:t100 Joueur1:t100 double1:t20 points1:t20 place1:t20 lettre2:t100 Joueur2:t100 "
     "double2:t100 points2:t20 place2:t20 Arbitre:t100 NUMLICENCE:t8 GRADE:t5 VERSO:i GRADEJA:t5 ",
     ""},
    {"CDSsignatures", 3, "IDfeuille:i CODE:i SIGNATURE:p ", ""},
    {"CDSrapportRencontre", 2, "IDrapportRencontre:i RAPPORTCOMPLEMENTAIRE:o ", ""},
    {"CDSfrais", 15,
     "IDFRAIS:i TARIFVACATION:t12 TARIFKM:t12 NBKM:t12 SEUIL:t12 VACATION:t12 AUTRES:t12 "
     "REPARTITION1:t12 REPARTITION2:t12 REPARTITION3:t12 REPARTITION4:t12 REPARTITION5:t12 "
     "REPARTITION6:t12 PAYELOCAL:t100 PAYEVISITEUR:t100 ",
     ""},
    {"CDSregleCompo", 81,
     "IDREGLECOMPO:i DESCRIPTIONREGLE:t100 IDDIVISION:i RGCLASSEMENTMINIMUM:i "
     "NBJOUEURSCLASSEMENTMINIMUM:i CLASSEMENTMINIMUM:i RGNOMBREFEMININES:i NOMBREFEMININES:i "
     "RGNOMBREMUTES:i NOMBREMUTES:i RGNOMBREMUTESPHASE2:i NOMBREMUTESPHASE2:i RGCATEGORIES:i POUM:b "
     "BENM:b MINM:b CADM:b JUNM:b SENM:b VETM:b POUF:b BENF:b MINF:b CADF:b JUNF:b SENF:b VETF:b "
     "RGNOMBREETRANGERS:i NOMBREETRANGERS:i RGNOMBREMINIMUMJOUEURS:i NOMBREMINIMUMJOUEURS:i "
     "RGDOUBLE1COMPLET:i RGPOSITIONMEILLEURCLASSESIMPLE:i PMCS1:b PMCS2:b PMCS3:b PMCS4:b PMCS5:b "
     "PMCS6:b RGPOSITIONMEILLEURCLASSEDOUBLE:i POSITIONMEILLEURCLASSEDOUBLE:i "
     "DEUXMEILLEURSJOUEURSENA:i MOINSBONENB:i RGPOSITIONMOINSBONCLASSESIMPLE:i PMBCS1:b PMBCS2:b "
     "PMBCS3:b PMBCS4:b PMBCS5:b PMBCS6:b RGPOSITIONMOINSBONCLASSEDOUBLE:i "
     "POSITIONMOINSBONCLASSEDOUBLE:i RGCLASSEMENTMAXIMUM:i NBJOUEURSCLASSEMENTMAXIMUM:i "
     "CLASSEMENTMAXIMUM:i CODEORGA:t5 EMETTEUR:t100 RGNATIONALE:i NBJOUEURSNATIONALE:i "
     "NBJOUEURSNATIONALEPHASE:i RGOPPOSENATIONALE:i OPPOSENBJOUEURSNATIONALE:i "
     "OPPOSENBJOUEURSNATIONALEPHASE:i RGPHASE1:i RGHEURERENCONTRE:i HEURERENCONTRE:i "
     "MINUTESRENCONTRE:i RGSCOREACQUIS:i RGDIVISIONRENCONTRE:i DIVISIONRENCONTRE:t20 RGCOMPTAGE:i "
     "COMPTAGE:i LIMEQUIPEMAX:i RGSETS:i SETS:i RGGENRE:i SEXE:i GENREFEUILLE:i TITREGENERAL:t50 "
     "POINTSRENCONTRE:i SCOREACQUIS:i ",
     "idxregle=DESCRIPTIONREGLE"},
};

// Width appears for texts alone: NOM of width 64 gives t64, while an integer gives i whatever its
// width. A changed width on another kind would therefore pass unnoticed.
std::string Code(const talvo::FieldDef& f) {
  switch (f.kind) {
    case FieldKind::Text:
      return "t" + std::to_string(f.width);
    case FieldKind::Integer:
      return "i";
    case FieldKind::Boolean:
      return "b";
    case FieldKind::Memo:
      return "m";
    case FieldKind::Blob:
      return "o";
    case FieldKind::Picture:
      return "p";
    default:
      // No expected text contains a question mark, so a column of a kind not listed above makes
      // the comparison fail instead of slipping through.
      return "?";
  }
}

// A space follows each column, the last one included, which is why the expected texts end with
// one. The verso table gives "IDVERSO:i RAPPORTJA:m ".
std::string Decrire(const talvo::Table& t) {
  std::string s;
  for (const auto& f : t.Fields()) s += f.name + ":" + Code(f) + " ";
  return s;
}

// Here the space goes between entries, so the text has none at its end and is empty for a table
// without indexes. A descending index gets an exclamation mark; none of the expected ones has it,
// so an index turned descending fails the comparison.
std::string DecrireIndex(const talvo::Table& t) {
  std::string s;
  for (const auto& i : t.IndexDefs())
    s += (s.empty() ? "" : " ") + i.name + "=" + i.fields + (i.descending ? "!" : "");
  return s;
}

// The tables are created afresh for each test, which sees them empty and with no index chosen
// until it fills them itself.
class ClasseurSchemas : public ::testing::Test {
 protected:
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  void SetUp() override { CreerTablesClasseur(d); }
  // Finds a table of either set by the name it carries, not by its member in TDATA. One index runs
  // over both arrays, so kTablesClasseurBis must be at least as long as kTablesClasseur.
  talvo::Table& Table(const std::string& nom) {
    for (size_t k = 0; k < talvo::kTablesClasseur.size(); ++k) {
      if ((d.*talvo::kTablesClasseur[k]).Name() == nom) return d.*talvo::kTablesClasseur[k];
      if ((d.*talvo::kTablesClasseurBis[k]).Name() == nom) return d.*talvo::kTablesClasseurBis[k];
    }
    // The function returns a reference and has no table to give for an unknown name. The exception
    // ends the test as a failure and carries the name sought.
    throw std::out_of_range(nom);
  }
};

TEST_F(ClasseurSchemas, BothSetsHaveTheLayoutsColumnByColumn) {
  // Stops the test if a row is added or lost in the expected list. The loop runs over that list,
  // so a missing row would otherwise leave a table unchecked without any sign.
  ASSERT_EQ(std::size(kAttendus), 16u);
  for (size_t k = 0; k < std::size(kAttendus); ++k) {
    const Attendu& a = kAttendus[k];
    // Both sets are held to the same row, for example CDSverso and then CDSverso1, and the trace
    // tells which of the two differs.
    for (const std::string& nom : {std::string(a.table), std::string(a.table) + "1"}) {
      SCOPED_TRACE(nom);
      const talvo::Table& t = Table(nom);
      EXPECT_TRUE(t.Active());
      EXPECT_EQ(t.RowCount(), 0);
      EXPECT_EQ(t.FieldCount(), a.colonnes);
      EXPECT_EQ(Decrire(t), a.champs);
      EXPECT_EQ(DecrireIndex(t), a.index);
      // Indexes are defined at creation but none is selected, so rows come in their stored order
      // until a caller picks one.
      EXPECT_EQ(t.IndexName(), "");
    }
    // creation order
    EXPECT_EQ((d.*talvo::kTablesClasseur[k]).Name(), a.table);
  }
}

TEST_F(ClasseurSchemas, TextsAreCutToTheirWidthAndSurviveARenumbering) {
  talvo::test::AjouterFeuille(d, 4, 1);
  // These lengths are exactly the widths of DATELIVE (40) and PASSLIVE (50), so the tests stand on
  // the limit.
  const std::string live(40, 'L'), pass(50, 'P');
  // 42 characters go in and the last two must be cut. The password below fills its column to the
  // last character and must lose nothing.
  d.CDSfeuilles.Set(0, "DATELIVE", talvo::Value(live + "xx"));
  d.CDSfeuilles.Set(0, "PASSLIVE", talvo::Value(pass));
  // Six characters in a column of five: the cut happens when the value is set, before any save or
  // renumbering.
  d.CDSscores.Set(0, "IDSCORE", talvo::Value(std::string("400000")));
  EXPECT_EQ(std::get<std::string>(d.CDSscores.Get(0, "IDSCORE")), "40000");
  // A valid key is put back before renumbering. The cut text 40000 would point to a sheet that
  // does not exist, and rows of that sort are dropped.
  d.CDSscores.Set(0, "IDSCORE", talvo::Value(std::string("400")));
  RenumeroterClasseur(d);
  ASSERT_EQ(d.CDSfeuilles.RowCount(), 1);
  EXPECT_EQ(std::get<std::string>(d.CDSfeuilles.Get(0, "DATELIVE")), live);
  EXPECT_EQ(std::get<std::string>(d.CDSfeuilles.Get(0, "PASSLIVE")), pass);
  // Sheet 4 stands at place 1, so its score key 400 becomes 100, still as text.
  EXPECT_EQ(std::get<std::string>(d.CDSscores.Get(0, "IDSCORE")), "100");
}

}  // namespace
