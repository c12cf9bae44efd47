#pragma once
// A sheet with a composition rule in the binder, and line-ups typed as the team dialog holds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entry/compo_regle.h"
#include "entry/compo_saisie.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace talvo::test {

struct CompoFixture : ::testing::Test {
  Classeur c;
  TDATA& d = c.d;
  HorlogeTest& horloge = c.horloge;  // 46000.5: 9 December 2025
  OptionsCompo options;

  // Sheet 1 of the code, division 77 with its rule id, match of 10/12/2025, first phase.
  void Feuille(int code, int idRegle = 77) {
    FeuilleBuilder(d).Feuille(1, code);
    d.FeuilleCourante.IDREGLECOMPO = idRegle;
    d.FeuilleCourante.IDdivision = idRegle;
    d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    d.FeuilleCourante.PHASE = "1";
    EnregistrerFeuille(d, 1);
  }

  // A rule row of division 77: every switch off; reglage sets the fields by name.
  void Regle(const std::function<void(talvo::Table&, int)>& reglage = {}) {
    talvo::Table& t = d.CDSregleCompo;
    const int row = t.AppendRow();
    t.Set(row, "IDREGLECOMPO", int32_t{77});
    t.Set(row, "IDDIVISION", int32_t{77});
    t.Set(row, "DESCRIPTIONREGLE", cp("Championnat - Régionale 1"));
    t.Set(row, "EMETTEUR", std::string("DUPONT J"));
    t.Set(row, "DIVISIONRENCONTRE", std::string("R1"));
    t.Set(row, "HEURERENCONTRE", int32_t{9});
    t.Set(row, "MINUTESRENCONTRE", int32_t{5});
    t.Set(row, "COMPTAGE", int32_t{1});
    t.Set(row, "SEXE", int32_t{0});
    t.Set(row, "SETS", int32_t{3});
    if (reglage) reglage(t, row);
  }

  // A complete team: club 01750001, team 2, captain, n players with valid licences of the club.
  SaisieEquipe Equipe(int cote, int n) {
    SaisieEquipe s;
    s.EquipeSaisie = cote;
    s.NumeroClub = cote == 0 ? "01750001" : "01750002";
    s.NomClub = cote == 0 ? "PPC NORD" : "ASL SUD";
    s.NumeroEquipe = "2";
    s.LibelleEquipe = s.NomClub + " 2";
    s.NomCapitaine = "martin";
    s.PrenomCapitaine = "paul";
    s.NumeroLicenceCapitaine = "751234";
    s.EquipeRecevante = cote == 0 ? 0 : 1;
    for (int k = 0; k < n; ++k) {
      CadreJoueur& j = s.Cadres[k];
      j.Nom = "nom" + std::to_string(k + 1);
      j.Prenom = "jean-luc";
      j.NumeroLicence = std::to_string(7500 + 10 * cote + k);
      j.ValidationLicence = "01/09/2025";
      j.Certificat = "C";
      j.Type = "T";
      j.Sexe = "M";
      j.Points = std::to_string(1500 - 100 * k);
      j.PointsPhase1 = j.Points;
      j.NumeroClub = s.NumeroClub;
      j.IDnational = std::to_string(300 + 10 * cote + k);
    }
    return s;
  }

  std::string Textes() const {
    std::string t;
    for (const auto& m : c.messages.shown) t += m.text + "|";
    return t;
  }
};

}  // namespace talvo::test
