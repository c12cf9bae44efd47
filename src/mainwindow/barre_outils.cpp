/*
 * Works out the state of buttons and menu items by writing it in layers into two maps, where a
 * later write to a name replaces the earlier one. The layers run from the complete-mode set
 * through the defaults without a binder, then the open binder and its lock, to the light mode,
 * which has the last word on what it hides. Moving a layer therefore changes the result. A name
 * that no layer writes stays out of the maps.
 */
#include "mainwindow/barre_outils.h"

#include "core/catalogue.h"

namespace talvo {

// Built on the first call and returned by reference afterwards. Both mode branches of
// MettreAJourBarreOutils walk this one list, so an item added here is shown and hidden in step.
// The strings are map keys, so their odd spellings have to be kept letter for letter.
const std::vector<std::string>& EnsembleModeComplet() {
  static const std::vector<std::string> v{"AffichageHorloge",
                                          "Listedescodesdesfeuilles1",
                                          "ListedesclubsnayantpassaisidansZUNOladressedeleursalle1",
                                          "ListedesclubsnayantpassaisidansZUNOlescoordonnesdcorrespondant1",
                                          "N24",
                                          "IdentificationZUDORUD1",
                                          "N25",
                                          "MenuCfgReglesCompoEquipes",
                                          "Insrerunautreclasseur1",
                                          "N14",
                                          "Dcomposerrecomposerunclasseur1",
                                          "N23",
                                          "Crerunhyperclasseur1",
                                          "decomposerHyperClasseur",
                                          "Listedesarbitresnonjoueurs1",
                                          "N8",
                                          "Slectiondunesriedefeuilles1",
                                          "blocageParLot",
                                          "Duplication1",
                                          "ransformeruneRencontrehorsZUNOenrencontreZUNO1",
                                          "MontrerCacherlabarredestaches1",
                                          "identifiantsRencontres",
                                          "N19",
                                          "IDFexcel2talvo",
                                          "N28",
                                          "ExportauformatExcelpourstatistiques1",
                                          "exportExcelARB",
                                          "N9",
                                          "ExporterlesrsultatssousformedepartiesseulesZUNOD1",
                                          "SelectionExporterCSV",
                                          "N16",
                                          "ChangerTypeFeuille",
                                          "RencontreNonZuno"};
  return v;
}

EtatBarre MettreAJourBarreOutils(const EntreeBarre& e) {
  EtatBarre s;
  // Visibility and enabling are separate maps: hiding an item here does not disable it, and an
  // enabled item may be hidden.
  const auto montrer = [&](std::initializer_list<const char*> noms, bool v) {
    for (const char* n : noms) s.visible[n] = v;
  };
  const auto activer = [&](std::initializer_list<const char*> noms, bool v) {
    for (const char* n : noms) s.actif[n] = v;
  };
  if (e.ModeLight == 0) {
    // BTNchrono is written again by the defaults below, so in the end it shows only for an open
    // binder whose sheet is not locked.
    montrer({"BTNbases", "BTNchrono", "BTNetoile"}, true);
    for (const auto& n : EnsembleModeComplet()) s.visible[n] = true;
  }
  s.petitesImages = e.TailleBoutons != 0;
  // The bar is 2 larger than its buttons in both sizes: 34 for 32, 42 for 40.
  s.hauteurBarre = s.petitesImages ? 34 : 42;
  s.tailleBouton = s.petitesImages ? 32 : 40;

  montrer(
      {"BTNaide", "BTNbases", "BTNclasseur", "BTNnouvelleFeuille", "BTNetoile", "BTNbluetooth", "BTNfermer"},
      true);
  // Starting point without a binder; the open-binder branch turns most of these back on, so this
  // has to come before it.
  montrer({"BTNparametrage", "BTNinverser", "BTNarbitres", "BTNrectoVerso", "BTNeditions", "BTNsignatures",
           "BTNbloquerFeuille", "BTNzuno", "BTNchrono", "BTNeffacerPartie", "BTNzoomPlus", "BTNzoomMoins",
           "BTNscoreAcquis", "BTNmontrerCacherFN", "BTNmajTableau", "BTNcoupler"},
          false);
  activer(
      {"Arbitrage1", "Bloquerlafeuille1", "CartoucheJugeArbitre1", "CartoucheRencontre1", "CartouchequipeA1",
       "CartouchequipeX1", "Dtruirelafeuille1", "Enregistrerleclasseursous1", "Inverserles2quipes1",
       "RapportJA1", "Rclamationsrserves1", "Saisiedesdoubles1", "Saisiecartons1", "SaisiePartie"},
      false);
  activer({"echange1"}, true);

  if (e.classeurOuvert) {
    montrer({"BTNarbitres", "BTNinverser", "BTNeditions", "BTNeffacerPartie", "BTNparametrage",
             "BTNrectoVerso", "BTNzoomPlus", "BTNzoomMoins", "BTNsignatures", "BTNbloquerFeuille",
             "BTNchrono", "BTNmontrerCacherFN"},
            true);
    // Stays hidden while the sheet is unlocked; the lock branch below is what shows it.
    s.visible["BTNzuno"] = false;
    s.visible["BTNscoreAcquis"] = Traits(e.codeFeuille).scoreAcquis;
    activer({"Arbitrage1", "Bloquerlafeuille1", "CartoucheJugeArbitre1", "CartoucheRencontre1",
             "CartouchequipeA1", "CartouchequipeX1", "Dtruirelafeuille1", "Enregistrerleclasseursous1",
             "Inverserles2quipes1", "RapportJA1", "Rclamationsrserves1", "Saisiedesdoubles1",
             "Saisiecartons1", "SaisiePartie", "ProGestionRemplacants"},
            true);
    s.visible["BTNmajTableau"] = e.fichierTableau;
    s.visible["BTNcoupler"] = e.fichierTableau;
    // The lock takes back what the open binder has just enabled, except Dtruirelafeuille1 and
    // Enregistrerleclasseursous1, which stay enabled. It has to follow that block, or the sheet's
    // entries would be enabled again.
    if (e.verrou) {
      activer({"Bloquerlafeuille1", "RapportJA1", "CartoucheJugeArbitre1", "CartoucheRencontre1",
               "CartouchequipeA1", "CartouchequipeX1", "Saisiedesdoubles1", "ProGestionRemplacants",
               "Inverserles2quipes1", "Saisiecartons1", "Rclamationsrserves1", "Arbitrage1", "SaisiePartie"},
              false);
      montrer({"BTNarbitres", "BTNchrono"}, false);
      s.visible["BTNzuno"] = true;
    }
  }
  // Comes after the binder rules because those may have shown BTNchrono, BTNmajTableau and
  // BTNcoupler; in light mode they end up hidden even when the table file exists.
  if (e.ModeLight == 1) {
    montrer({"BTNbases", "BTNchrono", "BTNetoile", "BTNbluetooth", "BTNmajTableau", "BTNcoupler"}, false);
    for (const auto& n : EnsembleModeComplet()) s.visible[n] = false;
  }
  // Exactly one of the two is enabled: with 0 tabs the first, with 1 or more the second. Whether
  // they are visible was settled by the mode.
  s.actif["Crerunhyperclasseur1"] = e.ongletsClasseurs == 0;
  s.actif["decomposerHyperClasseur"] = e.ongletsClasseurs != 0;
  return s;
}

}  // namespace talvo
