// A binder file written by an earlier version (tests/data) opens with its sheets and is written
// back to the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

using talvo::cp;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

const fs::path kReference = fs::path(TALVO_SOURCE_DIR) / "tests" / "data" / "classeur_reference.zvq";

std::string Octets(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(talvo::LireFichier(p, s).ok) << p;
  return s;
}

// The binder of the reference file: two sheets, players, pairs, scores, accented names.
void EcrireReference() {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b(d);
  typeJoueur j = talvo::test::JoueurExemple(1, 0, 1);
  j.NOM = cp("LÉVÊQUE");
  j.PRENOM = cp("Zoé");
  b.Feuille(1, 4014).Joueurs(0).Joueurs(1).Joueur(0, 1, j).Doubles(0, "AB", "CD").Doubles(1, "WX", "YZ");
  b.Affecter().Score(1, {"5", "-9", "11", "8"}, 1, 0).Score(2, {"-3", "-4", "-5"}, 0, 1);
  d.FeuilleCourante.ONGLET = cp("Régionale 1");
  EnregistrerFeuille(d, 1);
  FeuilleBuilder(d).Feuille(2, 205, "X").Joueurs(0).Joueurs(1).Affecter().Score(3, {"7", "7", "7"}, 1, 0);
  ASSERT_TRUE(talvo::EcrireFichierAtomique(kReference, talvo::OctetsClasseur(d)).ok);
}

// TALVO_ECRIRE_REFERENCES=1 writes the reference file again from today's code (a format change only).
TEST(ClasseurReference, SeRelitEtSeReecritOctetPourOctet) {
  if (std::getenv("TALVO_ECRIRE_REFERENCES")) EcrireReference();
  const std::string avant = Octets(kReference);
  ASSERT_FALSE(avant.empty());

  // opened from a copy, as the program opens a binder, and saved again at once
  Classeur c;
  TDATA& d = c.d;
  const fs::path ouvert = c.racine / "ouvert.zvq", copie = c.racine / "copie.zvq";
  ASSERT_TRUE(talvo::EcrireFichierAtomique(ouvert, avant).ok);
  d.CheminClasseur = ouvert.string();
  ASSERT_TRUE(ChargerClasseur(d));
  ASSERT_TRUE(EnregistrerClasseurSous(d, copie, 3));
  EXPECT_EQ(Octets(copie), avant);

  EXPECT_EQ(NombreFeuilles(d), 2);
  ChargerFeuille(d, 1);
  EXPECT_EQ(d.FeuilleCourante.GENREFEUILLE, 4014);
  EXPECT_EQ(d.FeuilleCourante.ONGLET, cp("Régionale 1"));
  EXPECT_EQ(NomJoueurLettre(d, 1, 4014, "A"), cp("LÉVÊQUE  Zoé"));
  EXPECT_EQ(d.EquipesCourantes[1].DOUBLE2, "YZ");
  EXPECT_EQ(LireScore(d, ClePartie(1, 1)).SCORE3, "8");
  EXPECT_EQ(LireScore(d, ClePartie(1, 2)).POINTSX, 1);
  ChargerFeuille(d, 2);
  EXPECT_EQ(d.FeuilleCourante.GENREFEUILLE, 205);
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  EXPECT_EQ(LireScore(d, ClePartie(2, 3)).SCORE2, "7");
}

}  // namespace
