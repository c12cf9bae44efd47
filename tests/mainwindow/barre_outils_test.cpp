/*
 * Fills an EntreeBarre by hand, passes it to MettreAJourBarreOutils and compares the returned
 * EtatBarre with expected values, without creating a window. The result holds two maps keyed by
 * component name, one for visibility and one for enabling, plus the bar's sizes. Visibles flattens
 * the first map into one text so that a whole toolbar is compared at once; the other tests look up
 * single names.
 */
#include "mainwindow/barre_outils.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace talvo;

namespace {

// The order here fixes the order of the words in the expected texts below. Each name must start
// with a three-letter prefix, which Visibles cuts off, and a button left out of this list is not
// checked by it.
const char* const kBoutons[] = {
    "BTNaide",          "BTNbases",           "BTNclasseur",       "BTNnouvelleFeuille",
    "BTNparametrage",   "BTNinverser",        "BTNarbitres",       "BTNrectoVerso",
    "BTNeditions",      "BTNsignatures",      "BTNbloquerFeuille", "BTNzuno",
    "BTNeffacerPartie", "BTNzoomPlus",        "BTNzoomMoins",      "BTNscoreAcquis",
    "BTNetoile",        "BTNchrono",          "BTNbluetooth",      "BTNmajTableau",
    "BTNcoupler",       "BTNmontrerCacherFN", "BTNfermer"};

// The visible buttons, in toolbar order, as one text.
std::string Visibles(const EtatBarre& s) {
  std::ostringstream o;
  for (const char* b : kBoutons) {
    // A name absent from the map counts as hidden, so the lookup neither throws nor adds an entry.
    const auto it = s.visible.find(b);
    // The addition binds tighter than the shift, so "BTNaide" is written from its fourth character
    // as "aide ". The space follows every name, hence the trailing one in each expected text.
    if (it != s.visible.end() && it->second) o << b + 3 << ' ';
  }
  return o.str();
}

}  // namespace

TEST(BarreOutils, BoutonsVisiblesParModeEtEtat) {
  struct Cas {
    int mode;
    bool ouvert, verrou;
    int code;
    bool tableau;
    const char* visibles;
  };
  // From the third row to the fourth, code 7000 with a tableau file loses scoreAcquis and gains
  // majTableau and coupler. In the fifth, the lock removes arbitres and chrono and zuno appears.
  // The last has a tableau file too, but mode 1 shows neither majTableau nor coupler.
  const Cas cas[] = {
      {0, false, false, 0, false, "aide bases classeur nouvelleFeuille etoile bluetooth fermer "},
      {1, false, false, 0, false, "aide classeur nouvelleFeuille fermer "},
      {0, true, false, 4014, false,
       "aide bases classeur nouvelleFeuille parametrage inverser arbitres rectoVerso editions signatures "
       "bloquerFeuille effacerPartie zoomPlus zoomMoins scoreAcquis etoile chrono bluetooth montrerCacherFN "
       "fermer "},
      {0, true, false, 7000, true,
       "aide bases classeur nouvelleFeuille parametrage inverser arbitres rectoVerso editions signatures "
       "bloquerFeuille effacerPartie zoomPlus zoomMoins etoile chrono bluetooth majTableau coupler "
       "montrerCacherFN "
       "fermer "},
      {0, true, true, 6999, false,
       "aide bases classeur nouvelleFeuille parametrage inverser rectoVerso editions signatures "
       "bloquerFeuille zuno "
       "effacerPartie zoomPlus zoomMoins scoreAcquis etoile bluetooth montrerCacherFN fermer "},
      {1, true, false, 4014, true,
       "aide classeur nouvelleFeuille parametrage inverser arbitres rectoVerso editions signatures "
       "bloquerFeuille "
       "effacerPartie zoomPlus zoomMoins scoreAcquis montrerCacherFN fermer "},
  };
  for (const Cas& c : cas) {
    EntreeBarre e;
    e.ModeLight = c.mode;
    e.classeurOuvert = c.ouvert;
    e.verrou = c.verrou;
    e.codeFeuille = c.code;
    e.fichierTableau = c.tableau;
    EXPECT_EQ(Visibles(MettreAJourBarreOutils(e)), c.visibles)
        << c.mode << " " << c.ouvert << " " << c.verrou << " " << c.code;
  }
}

TEST(BarreOutils, ElementsActifsParEtat) {
  struct Cas {
    bool ouvert, verrou;
    bool saisie, destruction, remplacants;  // SaisiePartie, Dtruirelafeuille1, ProGestionRemplacants
  };
  // With the binder open, the lock turns off SaisiePartie and the replacements but leaves the
  // sheet's destruction enabled.
  for (const Cas& c : {Cas{false, false, false, false, false}, Cas{true, false, true, true, true},
                       Cas{true, true, false, true, false}}) {
    EntreeBarre e;
    e.classeurOuvert = c.ouvert;
    e.verrou = c.verrou;
    e.codeFeuille = 4014;
    const EtatBarre s = MettreAJourBarreOutils(e);
    EXPECT_EQ(s.actif.at("SaisiePartie"), c.saisie);
    EXPECT_EQ(s.actif.at("Dtruirelafeuille1"), c.destruction);
    // This key may be missing, and at() would then throw; absent is read as disabled. The other
    // names are read with at() directly, so they must be present in every state.
    EXPECT_EQ(s.actif.count("ProGestionRemplacants") ? s.actif.at("ProGestionRemplacants") : false,
              c.remplacants);
    EXPECT_TRUE(s.actif.at("echange1"));
    EXPECT_EQ(s.actif.at("Enregistrerleclasseursous1"), c.ouvert);
  }
}

TEST(BarreOutils, EnsembleModeCompletEtHyperClasseur) {
  // The loop value serves both as mode and as number of tabs: 0 gives mode 0 without tabs, 2 gives
  // mode 2 with two tabs.
  for (int mode : {0, 1, 2}) {
    EntreeBarre e;
    e.ModeLight = mode;
    e.ongletsClasseurs = mode;  // 0 or some binder tabs
    const EtatBarre s = MettreAJourBarreOutils(e);
    for (const std::string& n : EnsembleModeComplet()) {
      // another mode value leaves them as they were
      if (mode == 2)
        EXPECT_EQ(s.visible.count(n), 0u) << n;
      else
        EXPECT_EQ(s.visible.at(n), mode == 0) << n;
    }
    EXPECT_EQ(s.actif.at("Crerunhyperclasseur1"), mode == 0);
    EXPECT_EQ(s.actif.at("decomposerHyperClasseur"), mode != 0);
  }
}

// One input is reused and only TailleBoutons changes, so the differences come from that setting:
// the bar goes from 42 to 34.
TEST(BarreOutils, TailleDesBoutons) {
  EntreeBarre e;
  e.TailleBoutons = 0;
  EXPECT_EQ(MettreAJourBarreOutils(e).hauteurBarre, 42);
  EXPECT_EQ(MettreAJourBarreOutils(e).tailleBouton, 40);
  e.TailleBoutons = 1;
  EXPECT_EQ(MettreAJourBarreOutils(e).hauteurBarre, 34);
  EXPECT_TRUE(MettreAJourBarreOutils(e).petitesImages);
}
