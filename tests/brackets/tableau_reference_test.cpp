// A table file written by an earlier version reads back with every field and is written again
// the same.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/fichiers_annexes.h"
#include "platform/atomic_file.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;
namespace fs = std::filesystem;

// Lies in the source tree rather than under the fixture's temporary root, so it outlives the run;
// only EcrireReference writes it.
const fs::path kReference = fs::path(TALVO_SOURCE_DIR) / "tests" / "data" / "tableau_reference.ktab";

struct TableauReference : TableauFixture {
  void EcrireReference() {
    Parametrer(1, kQuatreSimples, "reference");
    t.p.DATE_CREATION = 46000.5;
    t.p.NOMJA = "JUGE";
    t.p.LIEURENCONTRE = "SALLE DES SPORTS";
    t.p.DATERENCONTRE = "14/03/2026";
    t.p.RG_PTS = 1;
    // Three teams for four places: CompleterEquipes below adds the fourth, which the test reads
    // back as id -4 with club "absent".
    Equipes(3);
    t.grille(2, COL_NOM_ENTENTE) = "VOISINS";
    // Grid row 2 is the second team, id -2 once read back; NumeroClub(9) pads 1750009 to
    // "01750009".
    t.grille(2, COL_NUMERO_ENTENTE) = NumeroClub(9);
    t.CompleterEquipes();
    ASSERT_TRUE(t.ValiderSaisieEquipes());
    // Set straight into the game rows, with no sheet played, so that the schedule, table and
    // result columns hold values to compare.
    d.CDStableauParties.Set(Ligne("1_4"), "HH", Value{14});
    d.CDStableauParties.Set(Ligne("1_4"), "MN", Value{30});
    d.CDStableauParties.Set(Ligne("1_2"), "TABLE", Value{3});
    d.CDStableauParties.Set(Ligne("1_4"), "RESULTAT_R", Value{std::string("4  0")});
    ASSERT_TRUE(t.EnregistrerTableau());
    std::string octets;
    ASSERT_TRUE(talvo::LireFichier(t.FichierTableau(), octets).ok);
    ASSERT_TRUE(talvo::EcrireFichierAtomique(kReference, octets).ok);
  }
};

// The three tables of a table file's bytes.
struct Blocs {
  // Declared before d, whose constructor takes a reference to it.
  talvo::RecordingMessageService messages;
  TDATA d{fs::temp_directory_path(), messages};
  explicit Blocs(const std::string& octets) {
    CreerTablesConfiguration(d);
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a constructor.
    EXPECT_TRUE(talvo::LireOctetsConteneur(d, talvo::Conteneur::Tableau, octets).ok);
  }
};

// TALVO_ECRIRE_REFERENCES=1 writes the reference file again from today's code (a format change only).
TEST_F(TableauReference, SeRelitEtSeReecritPareil) {
  // Only the variable's presence counts: any value, even 0, rewrites the reference before it is
  // read below.
  if (std::getenv("TALVO_ECRIRE_REFERENCES")) EcrireReference();
  std::string avant;
  ASSERT_TRUE(talvo::LireFichier(kReference, avant).ok);
  // The load works on a copy, so whatever it writes never reaches the reference.
  const fs::path p = c.racine / "TALVOtableaux" / "reference.ktab";
  ASSERT_TRUE(talvo::EcrireFichierAtomique(p, avant).ok);
  // Shares the fixture's d, so Champ, Texte and LireFicheEquipeTableau below read the tables
  // loaded here.
  Tableau relu(d, porte);
  ASSERT_TRUE(relu.ChargerTableau(p, true));
  EXPECT_EQ(relu.p.NRO_TABLEAU, 1);
  EXPECT_EQ(relu.p.NB_EQUIPES, 4);
  EXPECT_EQ(relu.p.SAISIE_EQUIPES_OK, 1);
  EXPECT_EQ(relu.p.NOMJA, "JUGE");
  EXPECT_EQ(relu.p.LIEURENCONTRE, "SALLE DES SPORTS");
  EXPECT_EQ(relu.p.RG_PTS, 1);
  EXPECT_EQ(relu.p.COULEURT, CouleursToursDefaut());
  // Page 2 is the placement step: teams validated, placement not yet confirmed.
  EXPECT_EQ(relu.PageDuTableau(), 2);
  EXPECT_EQ(LireFicheEquipeTableau(d, -2).NOM_ENTENTE, "VOISINS");
  EXPECT_EQ(LireFicheEquipeTableau(d, -4).NOM_CLUB, "absent");
  EXPECT_EQ(Champ("1_4", "HH"), 14);
  EXPECT_EQ(Champ("1_2", "TABLE"), 3);
  EXPECT_EQ(Texte("1_4", "RESULTAT_R"), "4  0");
  EXPECT_EQ(d.CDStableauParties.RowCount(), 8);
  std::string apres;
  ASSERT_TRUE(talvo::LireFichier(p, apres).ok);
  // written again the same, the parameters' row number included
  Blocs a(avant), b(apres);
  EXPECT_EQ(b.d.CDStableauEquipes.SaveToImage(), a.d.CDStableauEquipes.SaveToImage());
  EXPECT_EQ(b.d.CDStableauParties.SaveToImage(), a.d.CDStableauParties.SaveToImage());
  ASSERT_EQ(b.d.CDStableauParam.RowCount(), 1);
  // Compared field by field, so that a failure prints the index of the field that differs.
  for (int f = 0; f < a.d.CDStableauParam.FieldCount(); ++f)
    EXPECT_EQ(b.d.CDStableauParam.Get(0, f), a.d.CDStableauParam.Get(0, f)) << f;
}

}  // namespace
