// The team window's Excel button (one workbook row fills the team) and its non-federation roads
// through the non-licensed base picker.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "bases/bases_clubs.h"
#include "bases/ui/TFbaseNL.h"
#include "bases/ui/TFsaisieJoueursExcel.h"
#include "core/catalogue.h"
#include "core/tables_configuration.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

using talvo::cp;

namespace {

// Drives the team entry window's Excel import and its non-licensed picker through replaceable
// hooks, so no dialog is shown. The fixture writes one club base to disk and lists it. A test lays
// out a sheet, prepares side 0, sets the hook that plays the user, calls the window's method, then
// reads the boxes back. Preparation comes before the boxes are read or typed, and the hook must be
// in place before the call that uses it.
constexpr int kSixJoueurs = 6020;

struct EquipeExcel : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::test::RechercheHorsLigne horsLigne{d};
  TFsaisieJoueurs f{d, horsLigne};

  // Writes seven licensees, ids 11 to 17 and licences 751 to 757, one more than the six-player
  // sheet takes. The failure check is an EXPECT because a constructor cannot hold gtest's ASSERT,
  // which returns a value-less result.
  EquipeExcel() {
    CreerTablesConfiguration(d);
    talvo::Table t = d.CDSinscrits;
    t.EmptyDataSet();
    for (int i = 1; i <= 7; ++i) {
      const int r = t.AppendRow();
      t.Set(r, "IDLICENCIE", int32_t{10 + i});
      t.Set(r, "NUMEROLICENCE", "75" + std::to_string(i));
      t.Set(r, "NOM", "NOM" + std::to_string(i));
      t.Set(r, "PRENOM", std::string("anne"));
      t.Set(r, "NUMEROCLUB", std::string("01750001"));
      t.Set(r, "NOMCLUB", std::string("PPC NORD"));
      t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
      t.Set(r, "DATEVALIDATIONLICENCE", std::string("01/09/2025"));
      // Licence 752 is the one row with "N", which gives the import a certificate message to raise
      // while the other players stay ordinary.
      t.Set(r, "CERTIFICAT", std::string(i == 2 ? "N" : "C"));
    }
    std::filesystem::create_directories(DossierBasesClubs(d));
    EXPECT_TRUE(t.SaveToFile(CheminBaseClub(d, "PPC NORD")).ok);
    // The list is built after the file is saved, so that the club is there when a licence is
    // looked up.
    ConstruireListeBases(d);
  }
};

TEST_F(EquipeExcel, OneRowFillsTheTeamSheetCaseIgnoredEntenteKept) {
  ASSERT_EQ(JoueursParEquipe(kSixJoueurs), 6);
  talvo::test::FeuilleBuilder(d).Feuille(1, kSixJoueurs);
  const auto p = c.racine / "equipes.xlsx";
  // Semicolons separate rows and bars separate cells. In row 2, B is the club, C the team number,
  // F the captain's licence and G to L the six players. M holds a seventh licence, 757, and R is
  // empty.
  talvo::test::FaireClasseur("feuilles", p,
                             {"Feuil1=ligne un;x|01750001|3|||751|751|752|753|754|755|756|757|||||"});
  f.PreparerSaisieJoueurs(0);
  f.champNumeroEntente->setText("01750002");
  int montres = 0;
  // Plays the parameter dialog: the sheet name differs in letter case from the workbook's, row "2"
  // counts from 1, and Tag 1 confirms.
  f.montrerParametresExcel = [&](TFsaisieJoueursExcel& x) {
    ++montres;
    x.EfichierExcel->setText(talvo::CheminEcran(p));
    x.EnomFeuille->setText("FEUIL1");
    x.EnroLigne->setText("2");
    x.Tag = 1;
  };
  f.ExcelLicenciesClick();
  EXPECT_EQ(montres, 1);
  EXPECT_EQ(talvo::Stocke(f.champNumeroClub->text()), "01750001");
  EXPECT_EQ(talvo::Stocke(f.champNomClub->text()), "PPC NORD");
  EXPECT_EQ(talvo::Stocke(f.champNumeroEntente->text()), "01750002");  // empty R: kept
  EXPECT_EQ(talvo::Stocke(f.champNumeroEquipe->text()), "3");
  EXPECT_EQ(talvo::Stocke(f.champNomCapitaine->text()), "NOM1");
  EXPECT_EQ(talvo::Stocke(f.champPrenomCapitaine->text()), "Anne");
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(talvo::Stocke(f.lignes[k].nom->text()), "NOM" + std::to_string(k + 1));
  EXPECT_EQ(talvo::Stocke(f.lignes[6].nom->text()), "");  // column M is not read
  EXPECT_TRUE(c.messages.Contient(cp("Certificat : ni entrainement ni compétition")));
}

// Of several worksheets with the name (letter case aside), the last one is read.
TEST_F(EquipeExcel, TheLastWorksheetOfTheNameIsRead) {
  talvo::test::FeuilleBuilder(d).Feuille(1, kSixJoueurs);
  const auto p = c.racine / "equipes.xlsx";
  // The three sheets differ in team number, so the result tells which was read: 3 for the first
  // match, 5 for the other name, 4 for the last match.
  talvo::test::FaireClasseur(
      "homonymes", p,
      {"Feuil1=ligne un;x|01750001|3", "Autre=ligne un;x|01750001|5", "FEUIL1=ligne un;x|01750001|4"});
  f.PreparerSaisieJoueurs(0);
  f.montrerParametresExcel = [&](TFsaisieJoueursExcel& x) {
    x.EfichierExcel->setText(talvo::CheminEcran(p));
    x.EnomFeuille->setText("feuil1");
    x.EnroLigne->setText("2");
    x.Tag = 1;
  };
  f.ExcelLicenciesClick();
  EXPECT_EQ(talvo::Stocke(f.champNumeroEquipe->text()), "4");
}

TEST_F(EquipeExcel, NothingReadWithoutFileSheetOrRow) {
  talvo::test::FeuilleBuilder(d).Feuille(1, kSixJoueurs);
  const auto p = c.racine / "equipes.xlsx";
  talvo::test::FaireClasseur("feuilles", p, {"Feuil1=x|01750001"});
  f.PreparerSaisieJoueurs(0);
  const QString club = f.champNumeroClub->text();
  // Tag 0 is a cancelled dialog and an empty row number counts as nothing to read: both stay
  // silent. A missing file or sheet is reported by a message.
  const struct {
    std::string fichier, feuille, ligne;
    int tag;
    const char* message;  // nullptr: nothing said
  } cas[] = {{p.string(), "Feuil1", "1", 0, nullptr},
             {p.string(), "Feuil1", "", 1, nullptr},
             {(c.racine / "absent.xlsx").string(), "Feuil1", "1", 1,
              "Le fichier Excel n'a pas été trouvé.\rAbandon"},
             {p.string(), "Autre", "1", 1, "La feuille Autre n'a pas été trouvée.\rAbandon"}};
  for (const auto& k : cas) {
    // Messages accumulate, so they are cleared for each case before being counted.
    c.messages.shown.clear();
    f.montrerParametresExcel = [&](TFsaisieJoueursExcel& x) {
      x.EfichierExcel->setText(QString::fromStdString(k.fichier));
      x.EnomFeuille->setText(QString::fromStdString(k.feuille));
      x.EnroLigne->setText(QString::fromStdString(k.ligne));
      x.Tag = k.tag;
    };
    f.ExcelLicenciesClick();
    if (k.message) {
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, cp(k.message));
    } else {
      EXPECT_TRUE(c.messages.shown.empty());
    }
    EXPECT_EQ(f.champNumeroClub->text(), club);  // nothing changed
  }
}

TEST_F(EquipeExcel, NonFederationLayoutPicksClubAndPlayersInTheNonLicensedBase) {
  talvo::test::FeuilleBuilder(d).Feuille(1, 307);
  d.FeuilleCourante.VORK = 1;
  // The id is left empty in the new row and read back, so the test relies on no fixed number.
  const int club = d.CDSclubNL.AppendRow({talvo::Value(), std::string("OUEST")});
  const int idClub = talvo::EntierDe(d.CDSclubNL.Get(club, "ID_CLUB_NL"));
  // MARTIN goes in first on purpose: when DUPONT comes out at row 0 without a prefix, the picker's
  // list is in name order and not in insertion order.
  for (const char* nom : {"MARTIN", "DUPONT", "DURAND"})
    d.CDSnonLicencies.AppendRow({talvo::Value(), int32_t{idClub}, std::string(nom), std::string("jean"),
                                 std::string("NL") + nom, std::string("01/09/2025"),
                                 std::string("02/02/2010")});
  f.PreparerSaisieJoueurs(0);
  std::vector<std::pair<int, std::string>> demandes;
  // Records what the window asked for, then fills the grid and double-clicks its first row as a
  // user would.
  f.montrerBaseNL = [&](TFbaseNL& b) {
    demandes.emplace_back(b.Tag, b.PrefixeNom);
    b.Remplir();
    b.Grille->setCurrentCell(0, 0);
    b.GrilleDblClick();
  };
  f.BTNclubClick();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), std::to_string(idClub));
  EXPECT_EQ(talvo::Stocke(f.champNomClub->text()), "OUEST");
  f.lignes[0].nom->setText("du");
  f.ChercherParNom(0);
  EXPECT_EQ(talvo::Stocke(f.lignes[0].nom->text()), "DUPONT");  // the first of DU...
  // Searching by name fills the name but leaves the licence empty, whereas the line's button below
  // brings "NLDUPONT" as well.
  EXPECT_EQ(talvo::Stocke(f.lignes[0].licence->text()), "");
  f.BTNlancerRechercheZunoJAMouseDown(1, Qt::LeftButton);
  EXPECT_EQ(talvo::Stocke(f.lignes[1].nom->text()), "DUPONT");
  EXPECT_EQ(talvo::Stocke(f.lignes[1].prenom->text()), "Jean");
  EXPECT_EQ(talvo::Stocke(f.lignes[1].licence->text()), "NLDUPONT");
  f.BTNzunoCapitaineMouseDown(Qt::LeftButton);
  EXPECT_EQ(talvo::Stocke(f.champNumeroLicenceCapitaine->text()), "NLDUPONT");
  ASSERT_EQ(demandes.size(), 4u);
  // The club request carries Tag 0. Player requests carry the chosen club's id, with the typed
  // "du" upper-cased as prefix, or an empty prefix from the button.
  EXPECT_EQ(demandes[0], (std::pair<int, std::string>{0, ""}));
  EXPECT_EQ(demandes[1], (std::pair<int, std::string>{idClub, "DU"}));
  EXPECT_EQ(demandes[2], (std::pair<int, std::string>{idClub, ""}));
}

}  // namespace
